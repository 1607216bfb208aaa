// The TOML lexer driven over Scintilla's own document: the style of every
// byte of keys, headers, the four kinds of string, numbers, booleans, dates
// and comments; what a line leaves open (a multi-line string, an array)
// carried to the next, also when styling restarts in the middle.

#include <gtest/gtest.h>

#include <cassert>
#include <cstring>
#include <forward_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ScintillaTypes.h"
#include "ILoader.h"
#include "ILexer.h"
#include "Scintilla.h"
#include "SciLexer.h"
#include "Lexilla.h"

#include "Debugging.h"
#include "Geometry.h"
#include "Position.h"
#include "SplitVector.h"
#include "Partitioning.h"
#include "RunStyles.h"
#include "CellBuffer.h"
#include "CharClassify.h"
#include "Decoration.h"
#include "CaseFolder.h"
#include "CharacterCategoryMap.h"
#include "Document.h"

using Scintilla::Internal::Document;

namespace TomlLexerTest {

struct LexerDeleter {
	void operator()(Scintilla::ILexer5 *lexer) const { lexer->Release(); }
};
using LexerPtr = std::unique_ptr<Scintilla::ILexer5, LexerDeleter>;

// The text in a document of its own, styled from `start` (a line start) to
// the end; one character per byte: the style's digit, D for a date (17).
std::string StylesOf(Document &doc, Scintilla::ILexer5 &lexer, Sci::Position start = 0) {
	lexer.Lex(start, doc.Length() - start, 0, &doc);
	std::string mask;
	for (Sci::Position i = 0; i < doc.Length(); i++) {
		const int style = doc.StyleAt(i);
		mask.push_back(style < 10 ? static_cast<char>('0' + style) : style == 17 ? 'D' : '?');
	}
	return mask;
}

std::unique_ptr<Document> MakeDocument(std::string_view text) {
	auto doc = std::make_unique<Document>(Scintilla::DocumentOption::Default);
	doc->SetDBCSCodePage(SC_CP_UTF8);
	doc->InsertString(0, text.data(), static_cast<Sci::Position>(text.size()));
	return doc;
}

std::string Lexed(std::string_view text) {
	LexerPtr lexer(CreateLexer("toml"));
	if (!lexer)
		return "no lexer";
	auto doc = MakeDocument(text);
	return StylesOf(*doc, *lexer);
}

struct StyleCase {
	const char *text;
	const char *styles;
};

// 0 blank, 1 comment, 2 number, 3 boolean, 4 string, 5 table header,
// 6 operator, 7 key, 9 string not closed, D date or time.
const StyleCase kLines[] = {
	{"# a comment", "11111111111"},
	{"[package]", "555555555"},
	{"[[target.bin]]  # tail", "5555555555555500111111"},
	{"[ \"a.b\".'c' ]", "5555555555555"},
	{"name = \"demo\"", "7777060444444"},
	{"version = 1", "77777770602"},
	{"a.b = true # c", "76706033330111"},
	{"\"quoted key\" = false", "77777777777706033333"},
	{"bare-key_2 = 'x'", "7777777777060444"},
	// A literal string has no escapes: its backslash ends nothing.
	{"p = 'C:\\dir\\'", "7060444444444"},
	{"s = \"a\\\"b\" # c", "70604444440111"},
	{"n = [1, -2.5e3, 0x1F, +inf, nan, 1_000]", "706062602222226022226022226022260222226"},
	{"d = 1979-05-27T07:32:00Z", "7060DDDDDDDDDDDDDDDDDDDD"},
	{"t = 07:32:00.999", "7060DDDDDDDDDDDD"},
	{"dt = 1979-05-27 07:32:00-08:00", "77060DDDDDDDDDDDDDDDDDDDDDDDDD"},
	{"day = 1979-05-27", "777060DDDDDDDDDD"},
	{"point = { x = 1, y = \"s\" }", "77777060607060260706044406"},
	{"bad = \"open", "77706099999"},
	{"word = yes", "7777060000"},
	{"key=1", "77762"},
};

TEST(TomlLexer, StylesEveryKindOfToken) {
	for (const StyleCase &c : kLines) {
		SCOPED_TRACE(c.text);
		EXPECT_EQ(Lexed(c.text), c.styles);
	}
}

// Multi-line strings and arrays go on over line ends; the key after them
// is a key again.
TEST(TomlLexer, CarriesMultiLineStringsAndArraysToTheNextLines) {
	const StyleCase cases[] = {
		{"m = \"\"\"\nline \"quoted\" \\\"\"\"\nend\"\"\"\"\nk = 1",
		 "70604444" "4444444444444444444" "44444440" "70602"},
		{"re = '''\n\\d+\n'''\nk = 1",
		 "770604444" "4444" "4440" "70602"},
		{"deps = [\n  \"a\", # first\n  'b',\n]\nx = 2",
		 "777706060" "004446011111110" "0044460" "60" "70602"},
		{"t = [[1, 2],\n  [3]]\nk = true",
		 "7060662602660" "0062660" "70603333"},
	};
	for (const StyleCase &c : cases) {
		SCOPED_TRACE(c.text);
		EXPECT_EQ(Lexed(c.text), c.styles);
	}
}

// Scintilla restyles from the line of an edit: the line states of the lines
// before it give the same styles as a whole pass.
TEST(TomlLexer, RestartingAtAnyLineGivesTheSameStyles) {
	const char *text = "[a]\ns = \"\"\"\none\ntwo\"\"\"\nv = [\n  1,\n  \"x\",\n]\nk = 'v' # c\n";
	LexerPtr lexer(CreateLexer("toml"));
	ASSERT_TRUE(lexer);
	auto doc = MakeDocument(text);
	const std::string whole = StylesOf(*doc, *lexer);
	for (Sci::Line line = 1; line < doc->LinesTotal(); line++) {
		SCOPED_TRACE(line);
		const Sci::Position start = doc->LineStart(line);
		// Wrong styles from here on, as an edit leaves them.
		doc->StartStyling(start);
		doc->SetStyleFor(doc->Length() - start, 4);
		EXPECT_EQ(StylesOf(*doc, *lexer, start), whole);
	}
}

TEST(TomlLexer, IsInTheCatalogueAndTakesNoKeywords) {
	LexerPtr lexer(CreateLexer("toml"));
	ASSERT_TRUE(lexer);
	EXPECT_STREQ(lexer->GetName(), "toml");
	EXPECT_EQ(lexer->WordListSet(0, "if then"), -1);
	bool listed = false;
	char name[32];
	for (int i = 0; i < GetLexerCount(); i++) {
		GetLexerName(static_cast<unsigned int>(i), name, sizeof name);
		listed = listed || std::strcmp(name, "toml") == 0;
	}
	EXPECT_TRUE(listed);
}

}  // namespace TomlLexerTest
