/*
 * Finds declarations by walking the text once, line by line, without building tokens or a tree.
 * ParseDeclarationLines cuts the lines, blanks out what it finds to be block comment or
 * triple-quoted string, and hands the rest to RecogniseLine, which skips modifiers and matches the
 * next word against kWords. Three flags carry over from line to line: open comment, open string
 * and open interface. The public parsing functions at the end only choose the character type.
 */
#include "core/declscan/declscan.h"

#include <algorithm>

#include "base/text.h"
#include "core/textcase/textcase.h"

namespace vx {

namespace {

// The scan runs on UTF-16 text and, in place, on the editor's UTF-8 bytes:
// everything it tells apart is ASCII, and a UTF-8 byte of a character
// beyond ASCII is never an ASCII byte, so both give the same declarations.
template <typename Char>
using TextView = std::basic_string_view<Char>;

// The index is the DeclLineKind value, so the order must match the enum: "enum" stands at 8, as
// kDeclLineEnum does.
constexpr std::string_view kWords[] = {"sub",   "function", "property",  "constructor", "destructor",
                                       "operator", "type", "union", "enum", "namespace", "class",
                                       "interface", "#macro"};
constexpr std::string_view kModifiers[] = {"public", "private", "protected", "static", "virtual", "abstract",
                                           "override"};

template <typename Char>
bool IsAsciiLetter(Char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
template <typename Char>
bool IsWordUnit(Char c) { return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_'; }
template <typename Char>
bool IsBlank(Char c) { return c == ' ' || c == '\t'; }

// The ASCII text as UTF-16.
template <typename Char>
std::u16string WidenAscii(TextView<Char> text) { return std::u16string(text.begin(), text.end()); }
// Operator names go through these and not WidenAscii, since they may hold characters beyond ASCII,
// which take several bytes in UTF-8.
std::u16string ToUtf16(std::u16string_view text) { return std::u16string(text); }
std::u16string ToUtf16(std::string_view text) { return Utf16FromUtf8(text); }

// Where the ASCII `what` starts in `text` at or after `from`.
template <typename Char>
size_t FindAscii(TextView<Char> text, std::string_view what, size_t from = 0) {
  for (size_t at = from; at + what.size() <= text.size(); ++at) {
    size_t n = 0;
    while (n < what.size() && text[at + n] == static_cast<Char>(what[n])) ++n;
    if (n == what.size()) return at;
  }
  return TextView<Char>::npos;
}

// Whether `text` begins with the lower-case ASCII `what`, in any case.
template <typename Char>
bool StartsWithLower(TextView<Char> text, std::string_view what) {
  if (text.size() < what.size()) return false;
  for (size_t n = 0; n < what.size(); ++n) {
    Char c = text[n];
    if (c >= 'A' && c <= 'Z') c = static_cast<Char>(c - 'A' + 'a');
    if (c != static_cast<Char>(what[n])) return false;
  }
  return true;
}

// Whether the word is the ASCII `what`, unit for unit.
bool EqualsAscii(const std::u16string& word, std::string_view what) {
  return std::equal(word.begin(), word.end(), what.begin(), what.end(),
                    [](char16_t a, char b) { return a == static_cast<unsigned char>(b); });
}

// Returns "" when no word stands at `pos`, though blanks there are still skipped; an empty word
// also ends the modifier loop in RecogniseLine.
template <typename Char>
std::u16string ReadLowerWordOf(TextView<Char> line, size_t& pos) {
  std::u16string word;
  for (; pos < line.size() && IsWordUnit(line[pos]); ++pos)
    word += static_cast<char16_t>(line[pos] >= 'A' && line[pos] <= 'Z' ? line[pos] - 'A' + 'a' : line[pos]);
  while (pos < line.size() && IsBlank(line[pos])) ++pos;
  return word;
}

template <typename Char>
std::u16string ReadDottedNameOf(TextView<Char> line, size_t pos) {
  if (pos >= line.size() || !(IsAsciiLetter(line[pos]) || line[pos] == '_')) return u"";
  size_t end = pos;
  for (;;) {
    while (end < line.size() && IsWordUnit(line[end])) ++end;
    // A dot is taken only with a name start after it: "Foo.Bar(" gives "Foo.Bar", while "Foo." and
    // "Foo.1" give "Foo".
    if (end + 1 < line.size() && line[end] == '.' && (IsAsciiLetter(line[end + 1]) || line[end + 1] == '_')) {
      ++end;
      continue;
    }
    break;
  }
  return WidenAscii(line.substr(pos, end - pos));
}

bool IsModifier(const std::u16string& w) {
  return std::any_of(std::begin(kModifiers), std::end(kModifiers), [&](std::string_view m) { return EqualsAscii(w, m); });
}

// The declaration a code line makes: kind, or -1 for none.
template <typename Char>
int64_t RecogniseLine(TextView<Char> line, std::u16string& name) {
  // Expects a line whose leading blanks are already removed. `name` may be filled even when the
  // result is -1, so it counts only with a kind of 0 or more.
  size_t pos = 0;
  if (!line.empty() && line[0] == '#') {
    pos = 1;
    if (ReadLowerWordOf(line, pos) != u"macro") return -1;
    name = ReadDottedNameOf(line, pos);
    return name.empty() ? -1 : static_cast<int64_t>(kDeclLineMacro);
  }
  // "End Sub" makes no declaration, because "end" is neither a modifier nor in kWords.
  std::u16string word = ReadLowerWordOf(line, pos);
  while (IsModifier(word)) word = ReadLowerWordOf(line, pos);
  int64_t kind = -1;
  for (int64_t k = 0; k < 12; ++k)
    if (EqualsAscii(word, kWords[k])) kind = k;
  if (kind < 0) return -1;
  // An operator's name may consist of symbols, so it is taken as all the text up to the "(":
  // "Operator Vec.+ (" gives "Vec.+".
  if (kind == kDeclLineOperator) {
    const size_t open = line.find(static_cast<Char>('('), pos);
    if (open == TextView<Char>::npos) return -1;
    name = TrimSpaces(ToUtf16(line.substr(pos, open - pos)));
    return name.empty() ? -1 : kind;
  }
  name = ReadDottedNameOf(line, pos);
  if (name.empty()) return -1;
  const std::u16string lower = LowerAscii(name);
  // In "Enum Explicit" the second word is taken as an option and not as a name, so nothing is
  // listed.
  if (kind == kDeclLineEnum && lower == u"explicit") return -1;
  if ((kind == kDeclLineClass || kind == kDeclLineInterface) && lower == u"as") return -1;
  if (kind == kDeclLineType || kind == kDeclLineUnion) {
    // Leaves out a line such as "Type Foo As Integer": `after` moves from 8 to 9, where "As"
    // stands with a blank behind it at 11.
    size_t after = pos + name.size();
    while (after < line.size() && IsBlank(line[after])) ++after;
    if (after + 2 < line.size() && StartsWithLower(line.substr(after), "as") && IsBlank(line[after + 2])) return -1;
  }
  return kind;
}

template <typename Char>
std::vector<DeclLine> ParseDeclarationLines(TextView<Char> text) {
  std::vector<DeclLine> out;
  bool inComment = false, inTriple = false, inInterface = false;
  int32_t number = 0;
  size_t from = 0;
  const auto npos = TextView<Char>::npos;
  while (from <= text.size()) {
    size_t end = from;
    while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
    TextView<Char> line = text.substr(from, end - from);
    const bool last = end >= text.size();
    size_t next = end + 1;
    // Without this step "\r\n" would count as two line breaks and the later line numbers would be
    // too high.
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') next = end + 2;
    const int32_t lineNo = number++;
    from = next;

    // Text after the closing mark is scanned as code, so "'/ Sub Foo" still yields Foo. This flag
    // and inTriple are never both set, since each is set only on text outside the other.
    if (inComment) {
      const size_t close = FindAscii(line, "'/");
      if (close == npos) line = {};
      else {
        line = line.substr(close + 2);
        inComment = false;
      }
    }
    if (inTriple) {
      const size_t close = FindAscii(line, "\"\"\"");
      if (close == npos) line = {};
      else {
        line = line.substr(close + 3);
        inTriple = false;
      }
    }
    size_t lead = 0;
    while (lead < line.size() && IsBlank(line[lead])) ++lead;
    line = line.substr(lead);
    if (StartsWithLower(line, "/'")) {
      // The search starts at 2 so that the quote of the opening mark is not used twice: "/'/"
      // stays open.
      if (FindAscii(line, "'/", 2) == npos) inComment = true;
      line = {};
    }
    const bool skipped = line.empty() || line[0] == '\'' || StartsWithLower(line, "rem ");
    if (!skipped) {
      std::u16string name;
      const int64_t kind = RecogniseLine(line, name);
      if (kind >= 0) {
        // Procedures inside an interface are left out, while other kinds found there are still
        // listed.
        if (!(inInterface && IsProcedureDeclKind(kind))) out.push_back({kind, name, lineNo});
        if (kind == kDeclLineInterface) inInterface = true;
      } else if (inInterface) {
        // RecogniseLine finds nothing in "End Interface", so it is looked for here; until it
        // comes, procedures stay left out.
        size_t pos = 0;
        const std::u16string w1 = ReadLowerWordOf(line, pos);
        const std::u16string w2 = ReadLowerWordOf(line, pos);
        if (w1 == u"end" && w2 == u"interface") inInterface = false;
      }
      // A """ without a second one after it opens a string that runs on to later lines. Comment
      // lines do not get here, so quotes in them open nothing.
      const size_t triple = FindAscii(line, "\"\"\"");
      if (triple != npos && FindAscii(line, "\"\"\"", triple + 3) == npos) inTriple = true;
    }
    if (last) break;
  }
  return out;
}

}  // namespace

std::u16string DeclKindWord(int64_t kind) {
  return kind >= 0 && kind <= 12 ? WidenAscii(kWords[kind]) : u"";
}
// Relies on the procedure kinds being 0 to 5 in DeclLineKind.
bool IsProcedureDeclKind(int64_t kind) { return kind >= 0 && kind <= 5; }

std::u16string ReadLowerWord(std::u16string_view line, size_t& pos) { return ReadLowerWordOf(line, pos); }

std::u16string ReadDottedName(std::u16string_view line, size_t pos) { return ReadDottedNameOf(line, pos); }

std::vector<DeclLine> ParseDeclarationLine(std::u16string_view text) { return ParseDeclarationLines(text); }

std::vector<DeclLine> ParseDeclarationLine(std::string_view utf8) { return ParseDeclarationLines(utf8); }

}  // namespace vx
