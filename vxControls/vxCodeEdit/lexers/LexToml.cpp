// Lexer for TOML documents (project.toml, settings.toml and the like): keys,
// table headers, strings of the four kinds, numbers, booleans, dates and
// times, comments and punctuation. It styles with the style numbers of the
// vexa lexer that mean the same thing (comment 1, number 2, keyword 3,
// string 4, header 5, operator 6, identifier 7), so an editor configured
// for vexa colours TOML without a style table of its own; dates and times
// take 17, which is coloured as a number.
//
// Lines are styled whole. What a line leaves open for the next one, a
// multi-line string or the arrays and inline tables around a value, is its
// line state, so styling can restart at any line.

#include <algorithm>
#include <cstdlib>
#include <cassert>
#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ILexer.h"
#include "Scintilla.h"
#include "SciLexer.h"

#include "WordList.h"
#include "LexAccessor.h"
#include "Accessor.h"
#include "PropSetSimple.h"
#include "LexerModule.h"
#include "DefaultLexer.h"

#include "vxControls/vxCodeEdit/lexers/LexerCatalogue.h"

using namespace Lexilla;

namespace {

// Not one of Lexilla's language numbers.
constexpr int kLanguageToml = 200;

enum TomlStyle : char {
	kDefault = 0,
	kComment = 1,
	kNumber = 2,
	kBoolean = 3,
	kString = 4,
	kTable = 5,
	kOperator = 6,
	kKey = 7,
	kStringEol = 9,
	kDate = 17,
};

const LexicalClass lexicalClasses[] = {
	{kDefault, "SCE_TOML_DEFAULT", "default", "White space and unknown text"},
	{kComment, "SCE_TOML_COMMENT", "comment", "Comment: #"},
	{kNumber, "SCE_TOML_NUMBER", "literal numeric", "Integer or float"},
	{kBoolean, "SCE_TOML_BOOLEAN", "keyword", "true or false"},
	{kString, "SCE_TOML_STRING", "literal string", "String of any of the four kinds"},
	{kTable, "SCE_TOML_TABLE", "preprocessor", "Table header [name] or [[name]]"},
	{kOperator, "SCE_TOML_OPERATOR", "operator", "= . , [ ] { }"},
	{kKey, "SCE_TOML_KEY", "identifier", "Key, bare or quoted"},
	{kStringEol, "SCE_TOML_STRINGEOL", "error literal string", "End of line where a string is not closed"},
	{kDate, "SCE_TOML_DATETIME", "literal date", "Date, time or date-time"},
};

// What a line leaves open: a multi-line string ("""  or ''') and the arrays
// ('[') and inline tables ('{') the next line is inside, innermost last.
struct Carry {
	int multiline = 0;  // 0 none, 1 basic """, 2 literal '''
	std::string open;
};

// Deeper nesting than this is still counted but taken for arrays.
constexpr size_t kKindBits = 20;
constexpr size_t kMaxDepth = 31;

int Pack(const Carry &c) {
	int kinds = 0;
	for (size_t i = 0; i < c.open.size() && i < kKindBits; i++)
		if (c.open[i] == '{')
			kinds |= 1 << i;
	return c.multiline | (static_cast<int>(c.open.size()) << 2) | (kinds << 7);
}

Carry Unpack(int state) {
	Carry c;
	c.multiline = state & 3;
	const size_t depth = static_cast<size_t>((state >> 2) & 31);
	const int kinds = state >> 7;
	for (size_t i = 0; i < depth; i++)
		c.open.push_back(i < kKindBits && (kinds & (1 << i)) ? '{' : '[');
	return c;
}

constexpr bool IsDigit(char ch) noexcept {
	return ch >= '0' && ch <= '9';
}

constexpr bool IsBareKeyChar(char ch) noexcept {
	return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || IsDigit(ch) || ch == '_' || ch == '-';
}

// Characters of a number, date or time token (a date and its time may also
// be parted by one blank; see ValueToken).
constexpr bool IsValueChar(char ch) noexcept {
	return IsBareKeyChar(ch) || ch == '+' || ch == '.' || ch == ':';
}

constexpr bool IsBlank(char ch) noexcept {
	return ch == ' ' || ch == '\t';
}

constexpr bool IsLineEnd(char ch) noexcept {
	return ch == '\r' || ch == '\n';
}

bool DigitsAt(std::string_view s, size_t at, size_t n) {
	if (at + n > s.size())
		return false;
	for (size_t i = at; i < at + n; i++)
		if (!IsDigit(s[i]))
			return false;
	return true;
}

// 1979-05-27 (a date, maybe with its time) or 07:32:00 (a time of day).
bool LooksLikeDateTime(std::string_view token) {
	const bool date = DigitsAt(token, 0, 4) && token.size() >= 10 && token[4] == '-' && DigitsAt(token, 5, 2) &&
		token[7] == '-' && DigitsAt(token, 8, 2);
	const bool time = DigitsAt(token, 0, 2) && token.size() >= 5 && token[2] == ':' && DigitsAt(token, 3, 2);
	return date || time;
}

// The end of the number, date or time that starts at `at`.
size_t ValueToken(std::string_view line, size_t at) {
	size_t end = at;
	while (end < line.size() && IsValueChar(line[end]))
		end++;
	// A date-time may part its date and time with a blank: 1979-05-27 07:32:00.
	const std::string_view token = line.substr(at, end - at);
	if (token.size() == 10 && LooksLikeDateTime(token) && end + 3 < line.size() && line[end] == ' ' &&
		DigitsAt(line, end + 1, 2) && line[end + 3] == ':') {
		end++;
		while (end < line.size() && IsValueChar(line[end]))
			end++;
	}
	return end;
}

bool WordAt(std::string_view line, size_t at, std::string_view word) {
	if (line.substr(at, word.size()) != word)
		return false;
	const size_t after = at + word.size();
	return after >= line.size() || !IsBareKeyChar(line[after]);
}

// Styles one line (with its line end) into `styles` and carries what it
// leaves open to the next line.
void LexLine(std::string_view line, Carry &carry, std::vector<char> &styles) {
	styles.assign(line.size(), kDefault);
	size_t i = 0;
	auto fill = [&](size_t from, size_t to, char style) {
		for (size_t k = from; k < to && k < styles.size(); k++)
			styles[k] = style;
	};
	// The end of a multi-line string whose body starts at `from` (the line's
	// end when it goes on), setting carry.multiline.
	auto multiline = [&](size_t from) {
		const char quote = carry.multiline == 1 ? '"' : '\'';
		size_t k = from;
		while (k < line.size() && !IsLineEnd(line[k])) {
			if (quote == '"' && line[k] == '\\') {
				k += 2;
				continue;
			}
			if (line.substr(k, 3) == std::string_view(quote == '"' ? "\"\"\"" : "'''")) {
				k += 3;
				// Up to two more quotes belong to the string's text.
				for (int extra = 0; extra < 2 && k < line.size() && line[k] == quote; extra++)
					k++;
				carry.multiline = 0;
				return k;
			}
			k++;
		}
		return line.size();
	};
	if (carry.multiline) {
		const size_t end = multiline(0);
		fill(0, end, kString);
		i = end;
	}
	// Outside brackets a line starts with a key or a table header; inside an
	// array it goes on with values; inside an inline table with keys.
	bool expectKey = carry.open.empty() || carry.open.back() == '{';
	bool lineStart = carry.open.empty();
	while (i < line.size()) {
		const char ch = line[i];
		if (IsLineEnd(ch))
			break;
		if (IsBlank(ch)) {
			i++;
			continue;
		}
		if (ch == '#') {
			const size_t end = line.find_first_of("\r\n", i);
			fill(i, end == std::string_view::npos ? line.size() : end, kComment);
			break;
		}
		if (lineStart && ch == '[') {
			// [table] or [[array of tables]], with quoted parts; the rest of
			// the line may hold a comment.
			size_t k = i + 1;
			char quote = 0;
			while (k < line.size() && !IsLineEnd(line[k])) {
				if (quote) {
					if (quote == '"' && line[k] == '\\')
						k++;
					else if (line[k] == quote)
						quote = 0;
				} else if (line[k] == '"' || line[k] == '\'') {
					quote = line[k];
				} else if (line[k] == ']') {
					k++;
					if (k < line.size() && line[k] == ']' && i + 1 < line.size() && line[i + 1] == '[')
						k++;
					break;
				} else if (line[k] == '#') {
					break;
				}
				k++;
			}
			fill(i, k, kTable);
			i = k;
			lineStart = false;
			expectKey = false;
			continue;
		}
		lineStart = false;
		if (ch == '"' || ch == '\'') {
			const bool triple = !expectKey && line.substr(i, 3) == std::string_view(ch == '"' ? "\"\"\"" : "'''");
			if (triple) {
				carry.multiline = ch == '"' ? 1 : 2;
				const size_t end = multiline(i + 3);
				fill(i, end, kString);
				i = end;
				continue;
			}
			size_t k = i + 1;
			bool closed = false;
			while (k < line.size() && !IsLineEnd(line[k])) {
				if (ch == '"' && line[k] == '\\') {
					k += 2;
					continue;
				}
				if (line[k] == ch) {
					k++;
					closed = true;
					break;
				}
				k++;
			}
			k = std::min(k, line.size());
			fill(i, k, closed ? (expectKey ? kKey : kString) : kStringEol);
			i = k;
			continue;
		}
		if (expectKey) {
			if (IsBareKeyChar(ch)) {
				size_t k = i;
				while (k < line.size() && IsBareKeyChar(line[k]))
					k++;
				fill(i, k, kKey);
				i = k;
			} else {
				if (ch == '=' || ch == '.' || ch == '}' || ch == ',')
					styles[i] = kOperator;
				if (ch == '=')
					expectKey = false;
				if (ch == '}' && !carry.open.empty() && carry.open.back() == '{') {
					carry.open.pop_back();
					expectKey = carry.open.empty() || carry.open.back() == '{';
				}
				i++;
			}
			continue;
		}
		// A value.
		if (ch == '[' || ch == '{') {
			styles[i++] = kOperator;
			if (carry.open.size() < kMaxDepth)
				carry.open.push_back(ch);
			expectKey = ch == '{';
			continue;
		}
		if (ch == ']' || ch == '}') {
			styles[i++] = kOperator;
			if (!carry.open.empty())
				carry.open.pop_back();
			continue;
		}
		if (ch == ',') {
			styles[i++] = kOperator;
			expectKey = !carry.open.empty() && carry.open.back() == '{';
			continue;
		}
		if (WordAt(line, i, "true") || WordAt(line, i, "false")) {
			const size_t k = i + (line[i] == 't' ? 4 : 5);
			fill(i, k, kBoolean);
			i = k;
			continue;
		}
		if (IsValueChar(ch)) {
			const size_t k = ValueToken(line, i);
			const std::string_view token = line.substr(i, k - i);
			const std::string_view unsigned_ = token.substr(token[0] == '+' || token[0] == '-' ? 1 : 0);
			const bool number = !unsigned_.empty() && (IsDigit(unsigned_[0]) || unsigned_ == "inf" || unsigned_ == "nan");
			fill(i, k, LooksLikeDateTime(token) ? kDate : number ? kNumber : kDefault);
			i = k;
			continue;
		}
		i++;
	}
	if (carry.multiline)
		fill(i, line.size(), kString);
}

class LexerToml : public DefaultLexer {
public:
	LexerToml() : DefaultLexer("toml", kLanguageToml, lexicalClasses, std::size(lexicalClasses)) {
	}
	int SCI_METHOD Version() const override {
		return Scintilla::lvRelease5;
	}
	void SCI_METHOD Release() override {
		delete this;
	}
	// No properties.
	const char *SCI_METHOD PropertyGet(const char *) override {
		return "";
	}
	void SCI_METHOD Lex(Sci_PositionU startPos, Sci_Position length, int initStyle, Scintilla::IDocument *pAccess) override;
	void SCI_METHOD Fold(Sci_PositionU, Sci_Position, int, Scintilla::IDocument *) override {
	}
	void *SCI_METHOD PrivateCall(int, void *) override {
		return nullptr;
	}
	static Scintilla::ILexer5 *LexerFactoryToml() {
		return new LexerToml();
	}
};

void SCI_METHOD LexerToml::Lex(Sci_PositionU startPos, Sci_Position length, int, Scintilla::IDocument *pAccess) {
	LexAccessor styler(pAccess);
	const Sci_Position end = static_cast<Sci_Position>(startPos) + length;
	Sci_Position line = styler.GetLine(static_cast<Sci_Position>(startPos));
	Sci_Position pos = styler.LineStart(line);
	Carry carry = line > 0 ? Unpack(styler.GetLineState(line - 1)) : Carry{};
	styler.StartAt(pos);
	styler.StartSegment(pos);
	std::string text;
	std::vector<char> styles;
	while (pos < end) {
		const Sci_Position next = styler.LineStart(line + 1);
		if (next <= pos)
			break;
		text.resize(static_cast<size_t>(next - pos));
		for (Sci_Position k = pos; k < next; k++)
			text[static_cast<size_t>(k - pos)] = styler.SafeGetCharAt(k, ' ');
		LexLine(text, carry, styles);
		for (size_t k = 0; k < styles.size(); k++) {
			if (k + 1 == styles.size() || styles[k + 1] != styles[k])
				styler.ColourTo(pos + static_cast<Sci_Position>(k), styles[k]);
		}
		styler.SetLineState(line, Pack(carry));
		pos = next;
		line++;
	}
	styler.Flush();
}

}  // namespace

LexerModule lmToml(kLanguageToml, LexerToml::LexerFactoryToml, "toml", nullptr);
