// The vexa lexer driven over Scintilla's own document: styles per byte,
// line states of multi-line strings, fold levels, properties and the lexer
// catalogue.

#include <gtest/gtest.h>

#include <cassert>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include <optional>
#include <set>
#include <forward_list>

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

namespace {

// Keyword lists used by the tables below.
constexpr const char *kKeywords = "If Then Else End EndIf Property As Integer Get Private Sub Dim Function";
// User lists 1, 2 and 3 show as A, B and C in the masks. One word in each is enough to tell which
// list a word was found in.
constexpr const char *kUser1 = "Print";
constexpr const char *kUser2 = "Len";
constexpr const char *kUser3 = "WinApi";

// A lexer is given back through its own Release(), not deleted through the interface pointer, so
// LexerPtr needs this deleter.
struct LexerDeleter {
	void operator()(Scintilla::ILexer5 *lexer) const { lexer->Release(); }
};
using LexerPtr = std::unique_ptr<Scintilla::ILexer5, LexerDeleter>;

// Builds a lexer with all four word lists filled and both properties written explicitly, so no
// test that uses it depends on their defaults. A name the catalogue does not know gives an empty
// pointer with nothing set up.
LexerPtr MakeLexer(const char *name, bool multiline = false, bool fold = false) {
	LexerPtr lexer(CreateLexer(name));
	if (!lexer)
		return lexer;
	lexer->WordListSet(0, kKeywords);
	lexer->WordListSet(1, kUser1);
	lexer->WordListSet(2, kUser2);
	lexer->WordListSet(3, kUser3);
	lexer->PropertySet("lexer.vb.strings.multiline", multiline ? "1" : "0");
	lexer->PropertySet("fold", fold ? "1" : "0");
	return lexer;
}

// Owns a document and takes the lexer from outside, so one lexer can style several documents in a
// test, and one document can be styled again from a later position.
struct LexedDocument {
	std::unique_ptr<Document> doc;

	explicit LexedDocument(std::string_view text) : doc(std::make_unique<Document>(Scintilla::DocumentOption::Default)) {
		doc->SetDBCSCodePage(SC_CP_UTF8);
		doc->InsertString(0, text.data(), static_cast<Sci::Position>(text.size()));
	}
	// Styles from start to the end of the text. The lexer is told initStyle as the style in force
	// just before start; when the pass begins at 0 there is nothing before it and the default
	// style fits.
	void Lex(Scintilla::ILexer5 &lexer, Sci::Position start = 0, int initStyle = 0) {
		lexer.Lex(start, doc->Length() - start, initStyle, doc.get());
	}
	void Fold(Scintilla::ILexer5 &lexer, Sci::Position start = 0) {
		lexer.Fold(start, doc->Length() - start, 0, doc.get());
	}
	// One character per byte: 0-9 for styles 0 to 9, A B C for 10 to 12,
	// X for the block comment (19).
	std::string StyleMask(Sci::Position start = 0, Sci::Position end = -1) const {
		if (end < 0)
			end = doc->Length();
		// The mask counts bytes, not characters: the é of "café" takes two bytes in UTF-8, so that
		// word gives five 7s. A style outside the known ones becomes '?', which no expected mask
		// contains, so it fails the comparison.
		std::string mask;
		for (Sci::Position i = start; i < end; i++) {
			const int style = doc->StyleAt(i);
			if (style < 10)
				mask.push_back(static_cast<char>('0' + style));
			else if (style <= 12)
				mask.push_back(static_cast<char>('A' + style - 10));
			else if (style == SCE_B_COMMENTBLOCK)
				mask.push_back('X');
			else
				mask.push_back('?');
		}
		return mask;
	}
	// A text that ends in a line end has one more, empty line after it, and that line is counted:
	// two lines of text give three states.
	std::vector<int> LineStates() const {
		std::vector<int> states;
		for (Sci::Line line = 0; line < doc->LinesTotal(); line++)
			states.push_back(doc->GetLineState(line));
		return states;
	}
};

// Lexer and document are new for each call, so no line state or property carries over from one
// table row to the next.
std::string Lexed(const char *lexerName, std::string_view text, bool multiline = false) {
	LexerPtr lexer = MakeLexer(lexerName, multiline);
	LexedDocument doc(text);
	doc.Lex(*lexer);
	return doc.StyleMask();
}

// Both strings must have the same length in bytes, one style character for each byte of text.
struct StyleCase {
	const char *text;
	const char *styles;
};

// Every style the lexer writes, with the rules that choose between them.
const StyleCase kVexaStyles[] = {
	{"If x Then",
	 "330703333"},
	{"if x THEN endif",
	 "330703333033333"},
	{"x = 1 + y",
	 "706020607"},
	{"' a comment",
	 "11111111111"},
	{"x = 1 ' tail",
	 "706020111111"},
	{"rem the rest",
	 "111111111111"},
	{"x rem y",
	 "7011111"},
	{"remark = 1",
	 "7777770602"},
	{"s = \"a\"\"b\"",
	 "7060444444"},
	{"s = \"red\"c",
	 "7060444444"},
	{"s = \"open",
	 "706099999"},
	{"s = \"\"\"x\"",
	 "706044444"},
	{"#If DEBUG",
	 "555555555"},
	{"  #Region x",
	 "00555555555"},
	{"x # y",
	 "70007"},
	{"f(a)",
	 "7878"},
	{"a[1] {b}",
	 "78280878"},
	{"@attr",
	 "87777"},
	{"&HFF &b101 &o17",
	 "222202222202222"},
	{"&x",
	 "67"},
	{"&b101 x",
	 "2222207"},
	{"&b1 &o17",
	 "22202222"},
	{"1.5e+10",
	 "2222222"},
	{"1.2.3",
	 "22222"},
	{".5",
	 "22"},
	{"obj.method",
	 "7777777777"},
	{"name$ = Len$(a)",
	 "77777060BBBB878"},
	{"Print x",
	 "AAAAA07"},
	{"WinApi",
	 "CCCCCC"},
	{"_under9",
	 "7777777"},
	{"a $ `",
	 "70000"},
	{"/' block '/ x",
	 "XXXXXXXXXXX07"},
	{"Property X As Integer Get, Set",
	 "333333330703303333333033360333"},
	{"Property X As Integer Get, Private Set",
	 "33333333070330333333303336033333330333"},
	{"Get, init",
	 "333603333"},
	{"x, Set",
	 "760777"},
	{"End Set",
	 "3330333"},
	{"EndSet",
	 "777777"},
	{"  Set  ",
	 "0033300"},
	{"Set ' comment",
	 "3330111111111"},
	{"x = Set(y)",
	 "7060777878"},
	{"Set(value As String)",
	 "77787777703307777778"},
	{"café = 1",
	 "777770602"},
	{"a: b; c",
	 "7607607"},
};

TEST(VexaLexer, StylesEachLexicalClass) {
	for (const StyleCase &c : kVexaStyles) {
		// Set and init are in no word list, so wherever they show as 3 the lexer chose it from
		// context: Set alone on its line, before a comment, after End, or in an accessor list such
		// as "Get, Private Set". In "x, Set", "x = Set(y)" and "Set(value As String)" it stays an
		// identifier, 7.
		EXPECT_EQ(Lexed("vexa", c.text), c.styles) << "text: " << c.text;
	}
}

TEST(VexaLexer, ScriptVariantHasNoTypeCharacters) {
	// In vbscript the $ after a name is styled 0, separately from the word. In vexa it belongs to
	// the word and takes its style, so "Len$" is BBBB there and BBB0 here.
	EXPECT_EQ(Lexed("vbscript", "name$ = 1"), "777700602");
	EXPECT_EQ(Lexed("vbscript", "Len$"), "BBB0");
	EXPECT_EQ(Lexed("vexa", "Len$"), "BBBB");
}

TEST(VexaLexer, UnclosedStringEndsAtItsLine) {
	LexerPtr lexer = MakeLexer("vexa");
	LexedDocument doc("s = \"ab\nx\n");
	doc.Lex(*lexer);
	// The error style covers the string from its opening quote through the line end: quote, a, b
	// and the newline give 9999. The next line starts afresh, and the line state stays 0.
	EXPECT_EQ(doc.StyleMask(), "70609999" "70");
	EXPECT_EQ(doc.LineStates(), (std::vector<int>{0, 0, 0}));
}

TEST(VexaLexer, StringsContinueOverLinesWhenAllowed) {
	// With the multiline property on, the same kind of open string keeps style 4 over the line end
	// and closes at the next quote, here after x. What follows is lexed normally again.
	EXPECT_EQ(Lexed("vexa", "s = \"ab\nx\" y", true), "70604444" "4407");
}

TEST(VexaLexer, MultiLineStringsCarryLineStates) {
	LexerPtr lexer = MakeLexer("vexa");
	// Three quotes open a multi-line string only when nothing but blanks follows them; the table
	// row with x right after the quotes is an ordinary string holding a doubled quote. To close,
	// the quotes must come first on their line, after blanks at most.
	const std::string text =
		"s = \"\"\"  \n"          // opens: only blanks after the quotes
		"text \"\"\" more\n"      // quotes inside a line do not close
		"  \"\"\" ' after\n"      // closes; the rest of the line is lexed normally
		"x\n";
	LexedDocument doc(text);
	doc.Lex(*lexer);
	// The blanks after the opening quotes, the line end and the indentation before the closing
	// quotes all belong to the string. The closing line therefore begins with five 4s: two blanks
	// and three quotes.
	EXPECT_EQ(doc.StyleMask(),
		"7060444444"
		"44444444444444"
		"44444011111111"
		"70");
	// State 1 means that the string is still open at the end of that line. The closing line is
	// back at 0, and the fifth value is the empty line after the last line end.
	EXPECT_EQ(doc.LineStates(), (std::vector<int>{1, 1, 0, 0, 0}));
}

TEST(VexaLexer, UnclosedMultiLineStringRunsToTheEnd) {
	LexerPtr lexer = MakeLexer("vexa");
	LexedDocument doc("\"\"\"\nIf x\n");
	doc.Lex(*lexer);
	EXPECT_EQ(doc.StyleMask(), "4444" "44444");
	// With no closing quotes even the empty last line is marked 1, so text added there later would
	// still be taken as part of the string.
	EXPECT_EQ(doc.LineStates(), (std::vector<int>{1, 1, 1}));
}

TEST(VexaLexer, RestylingInsideMultiLineStringResumesTheString) {
	const std::string text =
		"If a\n"
		"s = \"\"\"\n"
		"one ' not a comment\n"
		"two\n"
		"\"\"\"\n"
		"Then\n";
	LexerPtr lexer = MakeLexer("vexa");
	LexedDocument whole(text);
	whole.Lex(*lexer);
	const std::string expected = whole.StyleMask();

	// Restart at the start of line 3 as Scintilla does after an edit there:
	// the style before is a string, the line before is in state 1.
	LexedDocument part(text);
	part.Lex(*lexer);
	const Sci::Position start = part.doc->LineStart(3);
	part.doc->StartStyling(start);
	// Clears the styles from the restart on, so that a match can only come from the second pass.
	// The line states of the first pass stay, because the lexer reads the state of the line
	// before.
	const std::string zeros(text.size() - start, '\0');
	part.doc->SetStyles(zeros.size(), zeros.data());
	part.Lex(*lexer, start, part.doc->StyleAt(start - 1));
	EXPECT_EQ(part.StyleMask(), expected);
	EXPECT_EQ(part.LineStates(), whole.LineStates());
	EXPECT_EQ(expected.substr(start - 1), "4" "4444" "4440" "33330");
}

TEST(VexaLexer, RestartOutsideMultiLineStringDropsStringAndCommentStyles) {
	LexerPtr lexer = MakeLexer("vexa");
	const std::string text = "x\ny\n";
	// These styles end with their line. The line before has state 0, so no multi-line string is
	// open and the initial style must be dropped; otherwise y would be styled as string or
	// comment.
	for (int initStyle : {SCE_B_STRING, SCE_B_COMMENT, SCE_B_PREPROCESSOR, SCE_B_STRINGEOL}) {
		LexedDocument doc(text);
		doc.Lex(*lexer, 2, initStyle);
		EXPECT_EQ(doc.StyleMask(2), "70") << initStyle;
	}
	// A block comment is the exception: it does go on over line ends, and here initStyle is the
	// only sign that one is open. The comment runs through '/ and the rest of the line is lexed
	// normally.
	LexedDocument block("a\nb '/ c\n");
	block.Lex(*lexer, 2, SCE_B_COMMENTBLOCK);
	EXPECT_EQ(block.StyleMask(2), "XXXX070");
}

TEST(VexaLexer, BlockCommentsSpanLines) {
	LexerPtr lexer = MakeLexer("vexa");
	LexedDocument doc("/' one\ntwo '/ x\n/' open\nrest");
	doc.Lex(*lexer);
	EXPECT_EQ(doc.StyleMask(), "XXXXXXX" "XXXXXX070" "XXXXXXXX" "XXXX");
}

TEST(VexaLexer, RemCommentEndsAtItsLine) {
	LexerPtr lexer = MakeLexer("vexa");
	LexedDocument doc("rem\nIf\n");
	doc.Lex(*lexer);
	EXPECT_EQ(doc.StyleMask(), "1111" "330");
}

TEST(VexaLexer, CommentAfterStaleLineStateClearsIt) {
	LexerPtr lexer = MakeLexer("vexa");
	LexedDocument doc("' note\nx\n");
	doc.doc->SetLineState(0, 1);
	doc.Lex(*lexer);
	EXPECT_EQ(doc.LineStates(), (std::vector<int>{0, 0, 0}));
	EXPECT_EQ(doc.StyleMask(), "1111111" "70");
}

// What folding should give for one line: indent is added to the base level, white marks a blank or
// comment-only line, and header marks a line whose next line that is not white is indented deeper.
struct FoldCase {
	const char *line;
	int indent;
	bool white;
	bool header;
};

TEST(VexaLexer, FoldsByIndentation) {
	const FoldCase lines[] = {
		{"Sub Main\n", 0, false, true},
		{"    If x Then\n", 4, false, true},
		{"        y = 1\n", 8, false, false},
		{"\n", 0, true, false},
		{"    ' note\n", 4, true, false},
		{"    End If\n", 4, false, false},
		{"Dim a\n", 0, false, true},       // the blank line after it decides nothing,
		{"\n", 0, true, false},            // the line after that does
		{"  b\n", 2, false, false},
		{"End Sub", 0, false, false},
	};
	std::string text;
	for (const FoldCase &c : lines)
		text += c.line;
	LexerPtr lexer = MakeLexer("vexa", false, true);
	LexedDocument doc(text);
	doc.Fold(*lexer);
	// A fold level packs the number and both flags into one int, so each part is masked out and
	// checked alone. Blank lines keep their own indentation of 0 rather than taking that of their
	// neighbours.
	for (size_t i = 0; i < std::size(lines); i++) {
		const int level = doc.doc->GetLevel(static_cast<Sci::Line>(i));
		EXPECT_EQ(level & SC_FOLDLEVELNUMBERMASK, SC_FOLDLEVELBASE + lines[i].indent) << i;
		EXPECT_EQ((level & SC_FOLDLEVELWHITEFLAG) != 0, lines[i].white) << i;
		EXPECT_EQ((level & SC_FOLDLEVELHEADERFLAG) != 0, lines[i].header) << i;
	}
}

TEST(VexaLexer, FoldFromLaterLineRevisitsTheLineBefore) {
	LexerPtr lexer = MakeLexer("vexa", false, true);
	LexedDocument doc("a\nb\n  c\n");
	const Sci::Position start = doc.doc->LineStart(2);
	doc.Fold(*lexer, start);
	EXPECT_TRUE(doc.doc->GetLevel(1) & SC_FOLDLEVELHEADERFLAG);
	EXPECT_EQ(doc.doc->GetLevel(2) & SC_FOLDLEVELNUMBERMASK, SC_FOLDLEVELBASE + 2);
}

TEST(VexaLexer, NoFoldLevelsUnlessFoldIsOn) {
	LexerPtr lexer = MakeLexer("vexa");
	LexedDocument doc("Sub x\n  y\nEnd Sub\n");
	const int before = doc.doc->GetLevel(0);
	doc.Fold(*lexer);
	for (Sci::Line line = 0; line < doc.doc->LinesTotal(); line++)
		EXPECT_EQ(doc.doc->GetLevel(line), before);
}

TEST(VexaLexer, PropertiesAndWordLists) {
	LexerPtr lexer(CreateLexer("vexa"));
	ASSERT_TRUE(lexer);
	EXPECT_EQ(lexer->Version(), Scintilla::lvRelease5);
	EXPECT_STREQ(lexer->PropertyNames(), "fold\nlexer.vb.strings.multiline");
	EXPECT_EQ(lexer->PropertyType("fold"), SC_TYPE_BOOLEAN);
	EXPECT_EQ(lexer->PropertyType("nothing"), SC_TYPE_BOOLEAN);
	EXPECT_STREQ(lexer->DescribeProperty("fold"), "");
	EXPECT_STREQ(lexer->DescribeProperty("lexer.vb.strings.multiline"),
		"Set to 1 to allow strings to continue over line ends.");
	EXPECT_STREQ(lexer->DescribeProperty("nothing"), "");
	// A known property that was never set reads as an empty string, an unknown one as a null
	// pointer.
	EXPECT_STREQ(lexer->PropertyGet("fold"), "");
	EXPECT_EQ(lexer->PropertyGet("nothing"), nullptr);
	// 0 means the setting changed and the text must be styled again from the start; -1 means
	// nothing changed, either because the value was the same or because the name or list number is
	// unknown.
	EXPECT_EQ(lexer->PropertySet("fold", "1"), 0);
	EXPECT_EQ(lexer->PropertySet("fold", "1"), -1);
	EXPECT_STREQ(lexer->PropertyGet("fold"), "1");
	EXPECT_EQ(lexer->PropertySet("nothing", "1"), -1);
	EXPECT_STREQ(lexer->DescribeWordListSets(), "Keywords\nuser1\nuser2\nuser3");
	EXPECT_EQ(lexer->WordListSet(0, "If Then"), 0);
	EXPECT_EQ(lexer->WordListSet(0, "If Then"), -1);
	EXPECT_EQ(lexer->WordListSet(0, "if then"), -1);  // lists are kept lowered
	EXPECT_EQ(lexer->WordListSet(4, "x"), -1);
	EXPECT_EQ(lexer->PrivateCall(0, nullptr), nullptr);
}

TEST(VexaLexer, StyleMetadataAndIdentity) {
	LexerPtr vexa(CreateLexer("vexa"));
	LexerPtr script(CreateLexer("vbscript"));
	ASSERT_TRUE(vexa && script);
	// The lexer created as "vexa" calls itself "vb", so the catalogue name and GetName() are not
	// interchangeable: CreateLexer("vb") finds nothing.
	EXPECT_STREQ(vexa->GetName(), "vb");
	EXPECT_EQ(vexa->GetIdentifier(), SCLEX_VB);
	EXPECT_STREQ(script->GetName(), "vbscript");
	EXPECT_EQ(script->GetIdentifier(), SCLEX_VBSCRIPT);
	// The count covers styles 0 to 12 and leaves out the block comment style, 19, although the
	// lexer writes it.
	EXPECT_EQ(vexa->NamedStyles(), 13);
	EXPECT_STREQ(vexa->NameOfStyle(0), "SCE_B_DEFAULT");
	EXPECT_STREQ(vexa->NameOfStyle(8), "SCE_B_DATE");
	EXPECT_STREQ(vexa->TagsOfStyle(9), "error literal string");
	EXPECT_STREQ(vexa->DescriptionOfStyle(12), "Keywords4");
	EXPECT_STREQ(vexa->DescriptionOfStyle(1), "Comment: '");
}

TEST(LexerCatalogue, HoldsExactlyTheOwnLexers) {
	EXPECT_EQ(GetLexerCount(), 3);
	char name[32];
	GetLexerName(0, name, sizeof(name));
	EXPECT_STREQ(name, "vexa");
	GetLexerName(1, name, sizeof(name));
	EXPECT_STREQ(name, "vbscript");
	GetLexerName(2, name, sizeof(name));
	EXPECT_STREQ(name, "toml");
	// An index past the end writes an empty string over the "toml" still in the buffer, so a
	// caller does not read the previous name again.
	GetLexerName(3, name, sizeof(name));
	EXPECT_STREQ(name, "");
	GetLexerName(0, name, 4);  // too small: nothing rather than a cut name
	EXPECT_STREQ(name, "");
	EXPECT_EQ(CreateLexer("vb"), nullptr);
	EXPECT_EQ(CreateLexer("cpp"), nullptr);
	EXPECT_EQ(CreateLexer(nullptr), nullptr);
	ASSERT_NE(GetLexerFactory(0), nullptr);
	// The catalogue hands out a factory function; calling it makes a new lexer, which the LexerPtr
	// then owns and releases.
	LexerPtr made(GetLexerFactory(1)());
	EXPECT_STREQ(made->GetName(), "vbscript");
	EXPECT_EQ(GetLexerFactory(3), nullptr);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
	EXPECT_STREQ(LexerNameFromID(SCLEX_VB), "vexa");
	EXPECT_STREQ(LexerNameFromID(SCLEX_VBSCRIPT), "vbscript");
	// An identifier that Scintilla defines but this catalogue has no lexer for gives a null
	// pointer, not the empty string that GetLexerName writes for a bad index.
	EXPECT_EQ(LexerNameFromID(SCLEX_CPP), nullptr);
#pragma GCC diagnostic pop
	EXPECT_STREQ(GetLibraryPropertyNames(), "");
	EXPECT_STREQ(GetNameSpace(), "lexilla");
}

}
