// Lexer for vexa source (and its "vbscript" variant without type characters):
// styles, multi-line strings carried across lines by line states, and
// indentation-based folding.

#include <cstdlib>
#include <iterator>
#include <cassert>
#include <cstring>
#include <string>
#include <string_view>
#include <map>
#include <vector>

#include "ILexer.h"
#include "Scintilla.h"
#include "SciLexer.h"

#include "WordList.h"
#include "LexAccessor.h"
#include "Accessor.h"
#include "PropSetSimple.h"
#include "StyleContext.h"
#include "LexerModule.h"
#include "OptionSet.h"
#include "DefaultLexer.h"

#include "vxControls/vxCodeEdit/lexers/LexerCatalogue.h"

using namespace Lexilla;

namespace {

const char *const vbWordListDesc[] = {
	"Keywords",
	"user1",
	"user2",
	"user3",
	nullptr,
};

const LexicalClass lexicalClasses[] = {
	{0, "SCE_B_DEFAULT", "default", "White space"},
	{1, "SCE_B_COMMENT", "comment", "Comment: '"},
	{2, "SCE_B_NUMBER", "literal numeric", "Number"},
	{3, "SCE_B_KEYWORD", "keyword", "Keyword"},
	{4, "SCE_B_STRING", "literal string", "Double quoted string"},
	{5, "SCE_B_PREPROCESSOR", "preprocessor", "Preprocessor"},
	{6, "SCE_B_OPERATOR", "operator", "Operators"},
	{7, "SCE_B_IDENTIFIER", "identifier", "Identifiers"},
	{8, "SCE_B_DATE", "literal date", "Date"},
	{9, "SCE_B_STRINGEOL", "error literal string", "End of line where string is not closed"},
	{10, "SCE_B_KEYWORD2", "identifier", "Keywords2"},
	{11, "SCE_B_KEYWORD3", "identifier", "Keywords3"},
	{12, "SCE_B_KEYWORD4", "identifier", "Keywords4"},
};

struct OptionsVB {
	bool fold = false;
	bool allowMultilineStr = false;
};

struct OptionSetVB : public OptionSet<OptionsVB> {
	OptionSetVB() {
		DefineProperty("fold", &OptionsVB::fold);
		DefineProperty("lexer.vb.strings.multiline", &OptionsVB::allowMultilineStr,
			"Set to 1 to allow strings to continue over line ends.");
		DefineWordListSets(vbWordListDesc);
	}
};

constexpr bool IsAsciiLetter(int ch) noexcept {
	return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

constexpr bool IsAsciiDigit(int ch) noexcept {
	return ch >= '0' && ch <= '9';
}

constexpr bool IsBlank(int ch) noexcept {
	return ch == ' ' || ch == '\t';
}

// Characters (or bytes, when looking at raw text) that continue a word.
constexpr bool IsWordChar(int ch) noexcept {
	return IsAsciiLetter(ch) || IsAsciiDigit(ch) || ch == '_' || ch == '.' || ch > 127;
}

constexpr bool IsWordByte(char ch) noexcept {
	return IsWordChar(static_cast<unsigned char>(ch));
}

constexpr bool IsOperatorChar(int ch) noexcept {
	switch (ch) {
	case '!': case '%': case '&': case '*': case '+': case ',': case '-': case '.':
	case '/': case ':': case ';': case '<': case '=': case '>': case '?': case '^':
	case '|': case '~': case '\\':
		return true;
	default:
		return false;
	}
}

constexpr bool IsBracketChar(int ch) noexcept {
	return ch == '(' || ch == ')' || ch == '[' || ch == ']' || ch == '{' || ch == '}' || ch == '@';
}

constexpr bool IsTypeChar(int ch) noexcept {
	return ch == '!' || ch == '#' || ch == '$' || ch == '%' || ch == '&' || ch == '@';
}

constexpr bool IsNumberChar(int ch) noexcept {
	return IsAsciiDigit(ch) || ch == '-' || ch == '.' || ch == '+' || ch == '_' ||
		(ch >= 'A' && ch <= 'F') || (ch >= 'a' && ch <= 'f');
}

constexpr char LowerAscii(char ch) noexcept {
	return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
}

// Position of the first non-blank at or before pos (-1 when none).
Sci_Position SkipBlanksBack(LexAccessor &styler, Sci_Position pos) {
	while (pos >= 0 && IsBlank(styler.SafeGetCharAt(pos, '\0')))
		pos--;
	return pos;
}

// Whether the word ending at pos is `word` (ASCII case ignored) and no word
// character comes before it.
bool WordEndsAt(LexAccessor &styler, Sci_Position pos, std::string_view word) {
	const Sci_Position len = static_cast<Sci_Position>(word.size());
	const Sci_Position start = pos - len + 1;
	if (start < 0)
		return false;
	for (Sci_Position i = 0; i < len; i++) {
		if (LowerAscii(styler.SafeGetCharAt(start + i)) != word[i])
			return false;
	}
	return start == 0 || !IsWordByte(styler.SafeGetCharAt(start - 1));
}

bool IsCommentLeader(Accessor &styler, Sci_Position pos, Sci_Position) {
	return styler[pos] == '\'';
}

class LexerVB : public DefaultLexer {
	bool vbScriptSyntax;
	WordList keywordlists[4];
	OptionsVB options;
	OptionSetVB osVB;

	// Keyword test for set and init in a property's accessor list
	// ("Get, Set", "Get, Private Set").
	bool IsAccessorKeyword(LexAccessor &styler, Sci_Position wordStart) const;
	// Keyword test for set closing ("End Set") or opening a block on its own line.
	bool IsSetBlockKeyword(LexAccessor &styler, Sci_Position wordStart, Sci_Position wordEnd) const;
	// Gives the identifier that ends at the current character its style.
	void ClassifyIdentifier(StyleContext &sc, LexAccessor &styler, bool atRangeEnd);
public:
	explicit LexerVB(bool vbScriptSyntax_) :
		DefaultLexer(vbScriptSyntax_ ? "vbscript" : "vb", vbScriptSyntax_ ? SCLEX_VBSCRIPT : SCLEX_VB,
			lexicalClasses, std::size(lexicalClasses)),
		vbScriptSyntax(vbScriptSyntax_) {
	}
	int SCI_METHOD Version() const override {
		return Scintilla::lvRelease5;
	}
	void SCI_METHOD Release() override {
		delete this;
	}
	const char *SCI_METHOD PropertyNames() override {
		return osVB.PropertyNames();
	}
	int SCI_METHOD PropertyType(const char *name) override {
		return osVB.PropertyType(name);
	}
	const char *SCI_METHOD DescribeProperty(const char *name) override {
		return osVB.DescribeProperty(name);
	}
	Sci_Position SCI_METHOD PropertySet(const char *key, const char *val) override {
		return osVB.PropertySet(&options, key, val) ? 0 : -1;
	}
	const char *SCI_METHOD PropertyGet(const char *key) override {
		return osVB.PropertyGet(key);
	}
	const char *SCI_METHOD DescribeWordListSets() override {
		return osVB.DescribeWordListSets();
	}
	Sci_Position SCI_METHOD WordListSet(int n, const char *wl) override;
	void SCI_METHOD Lex(Sci_PositionU startPos, Sci_Position length, int initStyle, Scintilla::IDocument *pAccess) override;
	void SCI_METHOD Fold(Sci_PositionU startPos, Sci_Position length, int initStyle, Scintilla::IDocument *pAccess) override;
	void *SCI_METHOD PrivateCall(int, void *) override {
		return nullptr;
	}

	static Scintilla::ILexer5 *LexerFactoryVB() {
		return new LexerVB(false);
	}
	static Scintilla::ILexer5 *LexerFactoryVBScript() {
		return new LexerVB(true);
	}
};

Sci_Position SCI_METHOD LexerVB::WordListSet(int n, const char *wl) {
	if (n < 0 || n > 3)
		return -1;
	// Identifiers are looked up lowered, so the lists are kept lowered too.
	std::string lowered(wl ? wl : "");
	for (char &ch : lowered)
		ch = LowerAscii(ch);
	return keywordlists[n].Set(lowered.c_str()) ? 0 : -1;
}

bool LexerVB::IsAccessorKeyword(LexAccessor &styler, Sci_Position wordStart) const {
	Sci_Position pos = SkipBlanksBack(styler, wordStart - 1);
	for (const std::string_view modifier : {"private", "protected", "public"}) {
		if (WordEndsAt(styler, pos, modifier)) {
			pos = SkipBlanksBack(styler, pos - static_cast<Sci_Position>(modifier.size()));
			break;
		}
	}
	if (pos < 0 || styler.SafeGetCharAt(pos) != ',')
		return false;
	pos = SkipBlanksBack(styler, pos - 1);
	return WordEndsAt(styler, pos, "get");
}

bool LexerVB::IsSetBlockKeyword(LexAccessor &styler, Sci_Position wordStart, Sci_Position wordEnd) const {
	const Sci_Position before = SkipBlanksBack(styler, wordStart - 1);
	if (before < wordStart - 1 && WordEndsAt(styler, before, "end"))
		return true;
	const char chBefore = before < 0 ? '\n' : styler.SafeGetCharAt(before);
	if (chBefore != '\n' && chBefore != '\r')
		return false;
	const Sci_Position length = styler.Length();
	Sci_Position after = wordEnd;
	while (after < length && IsBlank(styler.SafeGetCharAt(after)))
		after++;
	if (after >= length)
		return true;
	const char chAfter = styler.SafeGetCharAt(after);
	return chAfter == '\n' || chAfter == '\r' || chAfter == '\'';
}

void LexerVB::ClassifyIdentifier(StyleContext &sc, LexAccessor &styler, bool atRangeEnd) {
	bool skipType = false;
	if (!atRangeEnd && !vbScriptSyntax && IsTypeChar(sc.ch)) {
		sc.Forward();
		skipType = true;
	}
	char s[100];
	sc.GetCurrentLowered(s, sizeof(s));
	if (skipType) {
		const size_t len = strlen(s);
		if (len > 0)
			s[len - 1] = '\0';
	}
	const Sci_Position wordStart = styler.GetStartSegment();
	const Sci_Position wordEnd = static_cast<Sci_Position>(sc.currentPos) - (skipType ? 1 : 0);
	if (strcmp(s, "rem") == 0) {
		sc.ChangeState(SCE_B_COMMENT);
		return;
	}
	const bool isSet = strcmp(s, "set") == 0;
	const bool isInit = strcmp(s, "init") == 0;
	if (keywordlists[0].InList(s)) {
		sc.ChangeState(SCE_B_KEYWORD);
	} else if ((isSet || isInit) && IsAccessorKeyword(styler, wordStart)) {
		sc.ChangeState(SCE_B_KEYWORD);
	} else if (isSet && IsSetBlockKeyword(styler, wordStart, wordEnd)) {
		sc.ChangeState(SCE_B_KEYWORD);
	} else if (keywordlists[1].InList(s)) {
		sc.ChangeState(SCE_B_KEYWORD2);
	} else if (keywordlists[2].InList(s)) {
		sc.ChangeState(SCE_B_KEYWORD3);
	} else if (keywordlists[3].InList(s)) {
		sc.ChangeState(SCE_B_KEYWORD4);
	}
	if (!atRangeEnd)
		sc.SetState(SCE_B_DEFAULT);
}

void SCI_METHOD LexerVB::Lex(Sci_PositionU startPos, Sci_Position length, int initStyle, Scintilla::IDocument *pAccess) {
	LexAccessor styler(pAccess);

	if (initStyle == SCE_B_COMMENT || initStyle == SCE_B_PREPROCESSOR || initStyle == SCE_B_STRINGEOL)
		initStyle = SCE_B_DEFAULT;
	bool inMultiline = false;
	const Sci_Position lineStart = styler.GetLine(startPos);
	if (lineStart > 0 && styler.GetLineState(lineStart - 1) == 1) {
		initStyle = SCE_B_STRING;
		inMultiline = true;
	} else if (initStyle == SCE_B_STRING) {
		initStyle = SCE_B_DEFAULT;
	}

	int visibleChars = 0;
	Sci_Position closeEnd = -1;

	StyleContext sc(startPos, length, initStyle, styler);
	for (; sc.More(); sc.Forward()) {
		if (inMultiline) {
			if (sc.atLineStart) {
				const Sci_Position length = styler.Length();
				Sci_Position pos = sc.currentPos;
				while (pos < length && IsBlank(styler.SafeGetCharAt(pos)))
					pos++;
				if (styler.SafeGetCharAt(pos) == '"' && styler.SafeGetCharAt(pos + 1) == '"' &&
					styler.SafeGetCharAt(pos + 2) == '"')
					closeEnd = pos + 3;
				else
					closeEnd = -1;
			}
			if (closeEnd >= 0 && static_cast<Sci_Position>(sc.currentPos) >= closeEnd) {
				sc.SetState(SCE_B_DEFAULT);
				inMultiline = false;
				closeEnd = -1;
			} else {
				if (sc.atLineEnd) {
					styler.SetLineState(sc.currentLine, 1);
					visibleChars = 0;
				}
				continue;
			}
		}

		switch (sc.state) {
		case SCE_B_NUMBER:
			if (!IsNumberChar(sc.ch))
				sc.SetState(SCE_B_DEFAULT);
			break;
		case SCE_B_STRING:
			if (sc.ch == '"') {
				if (sc.chNext == '"') {
					sc.Forward();
				} else if (sc.chNext == 'c' || sc.chNext == 'C') {
					sc.Forward();
					sc.ForwardSetState(SCE_B_DEFAULT);
				} else {
					sc.ForwardSetState(SCE_B_DEFAULT);
				}
			} else if (sc.atLineEnd && !options.allowMultilineStr) {
				sc.ChangeState(SCE_B_STRINGEOL);
				visibleChars = 0;
				styler.SetLineState(sc.currentLine, 0);
				sc.ForwardSetState(SCE_B_DEFAULT);
			}
			break;
		case SCE_B_OPERATOR:
		case SCE_B_DATE:
			sc.SetState(SCE_B_DEFAULT);
			break;
		case SCE_B_IDENTIFIER:
			if (!IsWordChar(sc.ch))
				ClassifyIdentifier(sc, styler, false);
			break;
		case SCE_B_COMMENTBLOCK:
			if (sc.ch == '\'' && sc.chNext == '/') {
				sc.Forward();
				sc.ForwardSetState(SCE_B_DEFAULT);
			}
			break;
		default:
			break;
		}

		// A comment also ends at the line end that closes the word rem.
		if ((sc.state == SCE_B_COMMENT || sc.state == SCE_B_PREPROCESSOR) && sc.atLineEnd) {
			// This line's state is written here: the line end is stepped over.
			styler.SetLineState(sc.currentLine, 0);
			visibleChars = 0;
			sc.ForwardSetState(SCE_B_DEFAULT);
		}

		if (sc.state == SCE_B_DEFAULT) {
			if (sc.ch == '/' && sc.chNext == '\'') {
				sc.SetState(SCE_B_COMMENTBLOCK);
				sc.Forward();
			} else if (sc.ch == '"') {
				bool triple = sc.chNext == '"' && sc.GetRelative(2) == '"';
				if (triple) {
					// Only blanks may follow the opening quotes on their line.
					const Sci_Position length = styler.Length();
					for (Sci_Position pos = sc.currentPos + 3; pos < length; pos++) {
						const char ch = styler.SafeGetCharAt(pos);
						if (ch == '\n' || ch == '\r')
							break;
						if (!IsBlank(ch)) {
							triple = false;
							break;
						}
					}
				}
				sc.SetState(SCE_B_STRING);
				if (triple) {
					inMultiline = true;
					closeEnd = -1;
				}
			} else if (sc.ch == '\'') {
				sc.SetState(SCE_B_COMMENT);
			} else if (sc.ch == '#' && visibleChars == 0) {
				sc.SetState(SCE_B_PREPROCESSOR);
			} else if (IsBracketChar(sc.ch)) {
				sc.SetState(SCE_B_DATE);
			} else if (sc.ch == '&' && (sc.chNext == 'b' || sc.chNext == 'B' || sc.chNext == 'h' ||
				sc.chNext == 'H' || sc.chNext == 'o' || sc.chNext == 'O')) {
				sc.SetState(SCE_B_NUMBER);
				sc.Forward();
			} else if (IsAsciiDigit(sc.ch) || (sc.ch == '.' && IsAsciiDigit(sc.chNext))) {
				sc.SetState(SCE_B_NUMBER);
			} else if (sc.ch > 127 || sc.ch == '_' || IsAsciiLetter(sc.ch)) {
				sc.SetState(SCE_B_IDENTIFIER);
			} else if (IsOperatorChar(sc.ch)) {
				sc.SetState(SCE_B_OPERATOR);
			}
		}

		if (sc.atLineEnd) {
			styler.SetLineState(sc.currentLine, inMultiline ? 1 : 0);
			visibleChars = 0;
		}
		if (!(sc.ch == ' ' || (sc.ch >= 9 && sc.ch <= 13)))
			visibleChars++;
	}

	if (sc.state == SCE_B_IDENTIFIER)
		ClassifyIdentifier(sc, styler, true);
	sc.Complete();
}

void SCI_METHOD LexerVB::Fold(Sci_PositionU startPos, Sci_Position length, int, Scintilla::IDocument *pAccess) {
	if (!options.fold)
		return;
	PropSetSimple props;
	Accessor styler(pAccess, &props);
	Sci_Position endPos = startPos + length;

	// The line before may become a header through what was typed here.
	Sci_Position lineCurrent = styler.GetLine(startPos);
	if (startPos > 0 && lineCurrent > 0) {
		lineCurrent--;
		startPos = styler.LineStart(lineCurrent);
	}
	int spaceFlags = 0;
	int indentCurrent = styler.IndentAmount(lineCurrent, &spaceFlags, IsCommentLeader);
	char chNext = styler[startPos];
	for (Sci_Position i = startPos; i < endPos; i++) {
		const char ch = chNext;
		chNext = styler.SafeGetCharAt(i + 1);
		// The last line of the document has no line end and is levelled too.
		if ((ch == '\r' && chNext != '\n') || ch == '\n' || i + 1 == styler.Length()) {
			int lev = indentCurrent;
			const int indentNext = styler.IndentAmount(lineCurrent + 1, &spaceFlags, IsCommentLeader);
			if (!(indentCurrent & SC_FOLDLEVELWHITEFLAG)) {
				if ((indentCurrent & SC_FOLDLEVELNUMBERMASK) < (indentNext & SC_FOLDLEVELNUMBERMASK)) {
					lev |= SC_FOLDLEVELHEADERFLAG;
				} else if (indentNext & SC_FOLDLEVELWHITEFLAG) {
					const int indentNext2 = styler.IndentAmount(lineCurrent + 2, &spaceFlags, IsCommentLeader);
					if ((indentCurrent & SC_FOLDLEVELNUMBERMASK) < (indentNext2 & SC_FOLDLEVELNUMBERMASK))
						lev |= SC_FOLDLEVELHEADERFLAG;
				}
			}
			indentCurrent = indentNext;
			styler.SetLevel(lineCurrent, lev);
			lineCurrent++;
		}
	}
}

}

LexerModule lmVexa(SCLEX_VB, LexerVB::LexerFactoryVB, "vexa", vbWordListDesc);
LexerModule lmVBScript(SCLEX_VBSCRIPT, LexerVB::LexerFactoryVBScript, "vbscript", vbWordListDesc);
