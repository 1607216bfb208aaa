#include "core/declscan/declscan.h"

#include "core/textcase/textcase.h"

namespace vx {

namespace {

const char16_t* const kWords[] = {u"sub",   u"function", u"property",  u"constructor", u"destructor",
                                  u"operator", u"type", u"union", u"enum", u"namespace", u"class",
                                  u"interface", u"#macro"};

bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsWordUnit(char16_t c) { return IsAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u'_'; }
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

bool IsModifier(const std::u16string& w) {
  return w == u"public" || w == u"private" || w == u"protected" || w == u"static" || w == u"virtual" ||
         w == u"abstract" || w == u"override";
}

// The declaration a code line makes: kind, or -1 for none.
int64_t RecogniseLine(std::u16string_view line, std::u16string& name) {
  size_t pos = 0;
  if (!line.empty() && line[0] == u'#') {
    pos = 1;
    if (ReadLowerWord(line, pos) != u"macro") return -1;
    name = ReadDottedName(line, pos);
    return name.empty() ? -1 : static_cast<int64_t>(kDeclLineMacro);
  }
  std::u16string word = ReadLowerWord(line, pos);
  while (IsModifier(word)) word = ReadLowerWord(line, pos);
  int64_t kind = -1;
  for (int64_t k = 0; k < 12; ++k)
    if (word == kWords[k]) kind = k;
  if (kind < 0) return -1;
  if (kind == kDeclLineOperator) {
    const size_t open = line.find(u'(', pos);
    if (open == std::u16string_view::npos) return -1;
    name = TrimSpaces(line.substr(pos, open - pos));
    return name.empty() ? -1 : kind;
  }
  name = ReadDottedName(line, pos);
  if (name.empty()) return -1;
  const std::u16string lower = LowerAscii(name);
  if (kind == kDeclLineEnum && lower == u"explicit") return -1;
  if ((kind == kDeclLineClass || kind == kDeclLineInterface) && lower == u"as") return -1;
  if (kind == kDeclLineType || kind == kDeclLineUnion) {
    size_t after = pos + name.size();
    while (after < line.size() && IsBlank(line[after])) ++after;
    if (after + 2 < line.size() && LowerAscii(line.substr(after, 2)) == u"as" && IsBlank(line[after + 2])) return -1;
  }
  return kind;
}

}  // namespace

std::u16string DeclKindWord(int64_t kind) { return kind >= 0 && kind <= 12 ? kWords[kind] : u""; }
bool IsProcedureDeclKind(int64_t kind) { return kind >= 0 && kind <= 5; }

std::u16string ReadLowerWord(std::u16string_view line, size_t& pos) {
  const size_t start = pos;
  while (pos < line.size() && IsWordUnit(line[pos])) ++pos;
  std::u16string word = LowerAscii(line.substr(start, pos - start));
  while (pos < line.size() && IsBlank(line[pos])) ++pos;
  return word;
}

std::u16string ReadDottedName(std::u16string_view line, size_t pos) {
  if (pos >= line.size() || !(IsAsciiLetter(line[pos]) || line[pos] == u'_')) return u"";
  size_t end = pos;
  for (;;) {
    while (end < line.size() && IsWordUnit(line[end])) ++end;
    if (end + 1 < line.size() && line[end] == u'.' && (IsAsciiLetter(line[end + 1]) || line[end + 1] == u'_')) {
      ++end;
      continue;
    }
    break;
  }
  return std::u16string(line.substr(pos, end - pos));
}

std::vector<DeclLine> ParseDeclarationLine(std::u16string_view text) {
  std::vector<DeclLine> out;
  bool inComment = false, inTriple = false, inInterface = false;
  int32_t number = 0;
  size_t from = 0;
  while (from <= text.size()) {
    size_t end = from;
    while (end < text.size() && text[end] != u'\n' && text[end] != u'\r') ++end;
    std::u16string_view line = text.substr(from, end - from);
    const bool last = end >= text.size();
    size_t next = end + 1;
    if (end < text.size() && text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n') next = end + 2;
    const int32_t lineNo = number++;
    from = next;

    if (inComment) {
      const size_t close = line.find(u"'/");
      if (close == std::u16string_view::npos) line = {};
      else {
        line = line.substr(close + 2);
        inComment = false;
      }
    }
    if (inTriple) {
      const size_t close = line.find(u"\"\"\"");
      if (close == std::u16string_view::npos) line = {};
      else {
        line = line.substr(close + 3);
        inTriple = false;
      }
    }
    size_t lead = 0;
    while (lead < line.size() && IsBlank(line[lead])) ++lead;
    line = line.substr(lead);
    if (line.substr(0, 2) == u"/'") {
      if (line.find(u"'/", 2) == std::u16string_view::npos) inComment = true;
      line = {};
    }
    const bool skipped = line.empty() || line[0] == u'\'' || LowerAscii(line.substr(0, 4)) == u"rem ";
    if (!skipped) {
      std::u16string name;
      const int64_t kind = RecogniseLine(line, name);
      if (kind >= 0) {
        if (!(inInterface && IsProcedureDeclKind(kind))) out.push_back({kind, name, lineNo});
        if (kind == kDeclLineInterface) inInterface = true;
      } else if (inInterface) {
        size_t pos = 0;
        const std::u16string w1 = ReadLowerWord(line, pos);
        const std::u16string w2 = ReadLowerWord(line, pos);
        if (w1 == u"end" && w2 == u"interface") inInterface = false;
      }
      const size_t triple = line.find(u"\"\"\"");
      if (triple != std::u16string_view::npos && line.find(u"\"\"\"", triple + 3) == std::u16string_view::npos)
        inTriple = true;
    }
    if (last) break;
  }
  return out;
}

}  // namespace vx
