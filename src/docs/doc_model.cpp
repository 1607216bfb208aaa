#include "src/docs/doc_model.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

#include "platform/fs.h"
#include "src/base/text.h"

namespace vexa {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsIdentByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  return s;
}
std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}
std::string_view Trim(std::string_view s) { return TrimRight(TrimLeft(s)); }
std::string_view TrimSpaces(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}
std::string_view TrimLeadingSpaces(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return s;
}

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

std::string KeyOf(const std::string& path) {
  std::string k = AsciiLower(path);
  for (char& c : k)
    if (c == '\\') c = '/';
  return k;
}

bool IsRuleLine(std::string_view line) {
  if (!IsCommentLine(line)) return false;
  const std::string text = CommentText(line);
  std::string_view t = TrimSpaces(text);
  if (t.size() <= 2) return false;
  for (const char* p : {"---", "===", "***", "~~~", "___"})
    if (StartsWith(t, p)) return true;
  return false;
}

bool IsProcKind(std::string_view kind) {
  return kind == "function" || kind == "sub" || kind == "operator" || kind == "property";
}

std::string ProcItemKey(std::string_view name, std::string_view nameSpace) {
  return AsciiLower(nameSpace) + "\n" + AsciiLower(name);
}

// Brings the index of procedure items and anchors up to the items list.
void IndexItems(DocModule& module) {
  for (; module.indexedItems < module.items.size(); ++module.indexedItems) {
    const DocItem& it = module.items[module.indexedItems];
    if (IsProcKind(it.kind))
      module.procItems.emplace(ProcItemKey(it.name, it.nameSpace), static_cast<int32_t>(module.indexedItems));
    module.anchors.insert(it.anchor);
  }
}

std::string MakeAnchor(const DocModule& module, const std::string& name, const std::string& nameSpace) {
  const std::string source = nameSpace.empty() ? name : nameSpace + "." + name;
  std::string a;
  for (char c : source) {
    if (IsIdentByte(c)) a += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    else if (!a.empty() && a.back() != '-') a += '-';
  }
  if (a.empty()) a = "item";
  auto taken = [&](const std::string& candidate) { return module.anchors.count(candidate) != 0; };
  if (!taken(a)) return a;
  for (int n = 2;; ++n) {
    const std::string candidate = a + "-" + std::to_string(n);
    if (!taken(candidate)) return candidate;
  }
}

// The rest of a line after a keyword and its blanks; empty when the line is
// the keyword alone (the blank after it may be missing at the end of a line).
std::string AfterWord(std::string_view text, size_t length) {
  if (length >= text.size()) return std::string();
  return std::string(TrimLeadingSpaces(text.substr(length)));
}

}  // namespace

// ---- Text helpers -------------------------------------------------------

int DocGroupOf(std::string_view kind) {
  if (kind == "type" || kind == "class" || kind == "union" || kind == "interface") return 0;
  if (kind == "enum") return 1;
  if (IsProcKind(kind)) return 2;
  if (kind == "const") return 3;
  if (kind == "variable") return 4;
  if (kind == "alias") return 5;
  if (kind == "macro") return 6;
  return 7;
}

std::string DocGroupTitle(int group) {
  static const char* const kTitles[] = {"Types", "Enums", "Procedures", "Constants", "Variables", "Type aliases",
                                        "Macros"};
  return group >= 0 && group <= 6 ? kTitles[group] : "Other";
}

std::string DocQualifiedName(const DocItem& item) {
  return item.nameSpace.empty() ? item.name : item.nameSpace + "." + item.name;
}

std::string DocBaseName(std::string_view path) {
  const size_t cut = path.find_last_of("\\/");
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

std::string DocSummary(std::string_view doc) {
  std::string summary;
  size_t pos = 0;
  while (pos <= doc.size()) {
    size_t eol = doc.find('\n', pos);
    if (eol == std::string_view::npos) eol = doc.size();
    std::string_view line = doc.substr(pos, eol - pos);
    const bool last = eol >= doc.size();
    pos = eol + 1;
    const bool blank = TrimSpaces(line).empty();
    if (blank || StartsWith(line, "    ")) {
      if (!summary.empty()) break;
    } else {
      if (!summary.empty()) summary += ' ';
      summary += TrimSpaces(line);
      const size_t stop = summary.find(". ");
      if (stop != std::string::npos) return summary.substr(0, stop + 1);
    }
    if (last) break;
  }
  if (summary.size() > 240) {
    // Cut between characters: a UTF-8 sequence cut short is no text.
    size_t cut = 237;
    while (cut > 0 && (static_cast<unsigned char>(summary[cut]) & 0xC0) == 0x80) --cut;
    summary = summary.substr(0, cut) + "...";
  }
  return summary;
}

std::string OneLineText(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return out;
}

// ---- Source lookup ------------------------------------------------------

int32_t LoadDocSource(DocSourceCache& cache, const std::string& path) {
  const std::string key = KeyOf(path);
  for (size_t i = 0; i < cache.keys.size(); ++i)
    if (cache.keys[i] == key) return static_cast<int32_t>(i);
  auto read = vx::ReadFileBytes(path);
  if (!read) return -1;
  // The lines the compiler numbered: read as it reads a source, without a
  // byte-order mark, UTF-16 and UTF-32 files as UTF-8.
  const std::string& bytes = read.Value();
  std::string text;
  DecodeToUtf8(bytes, text, DetectEncoding(reinterpret_cast<const uint8_t*>(bytes.data()),
                                           static_cast<int64_t>(bytes.size())));
  // A line ends at LF, CR LF or a CR alone, as the compiler counts them: a
  // file of CR line ends is otherwise one line, and every comment in it is
  // lost.
  const int32_t first = static_cast<int32_t>(cache.lines.size());
  size_t pos = 0;
  while (pos < text.size()) {
    size_t eol = text.find_first_of("\r\n", pos);
    if (eol == std::string::npos) eol = text.size();
    cache.lines.push_back(text.substr(pos, eol - pos));
    pos = eol + (text.compare(eol, 2, "\r\n") == 0 ? 2 : 1);
  }
  cache.keys.push_back(key);
  cache.firstLine.push_back(first);
  cache.lineCount.push_back(static_cast<int32_t>(cache.lines.size()) - first);
  return static_cast<int32_t>(cache.keys.size()) - 1;
}

std::string DocSourceLine(DocSourceCache& cache, const std::string& path, int32_t line) {
  if (path.empty()) return "";
  const int32_t f = LoadDocSource(cache, path);
  if (f < 0 || line < 1 || line > cache.lineCount[static_cast<size_t>(f)]) return "";
  return cache.lines[static_cast<size_t>(cache.firstLine[static_cast<size_t>(f)] + line - 1)];
}

static int32_t LineCountOf(DocSourceCache& cache, const std::string& path) {
  const int32_t f = path.empty() ? -1 : LoadDocSource(cache, path);
  return f < 0 ? 0 : cache.lineCount[static_cast<size_t>(f)];
}

bool IsCommentLine(std::string_view line) {
  std::string_view t = TrimLeft(line);
  return StartsWith(t, "'") || AsciiLower(t.substr(0, 4)) == "rem ";
}

std::string CommentText(std::string_view line) {
  std::string_view t = TrimLeft(line);
  if (StartsWith(t, "'")) {
    while (StartsWith(t, "'")) t.remove_prefix(1);
    if (StartsWith(t, " ")) t.remove_prefix(1);
  } else if (AsciiLower(t.substr(0, 4)) == "rem ") {
    t.remove_prefix(4);
  }
  return std::string(TrimRight(t));
}

std::string DocBlockText(DocSourceCache& cache, const std::string& path, int32_t first, int32_t last) {
  std::string text;
  for (int32_t l = first; l <= last; ++l) {
    const std::string line = DocSourceLine(cache, path, l);
    if (IsRuleLine(line)) continue;
    text += CommentText(line) + "\n";
  }
  size_t a = 0;
  while (a < text.size() && text[a] == '\n') ++a;
  size_t b = text.size();
  while (b > a && text[b - 1] == '\n') --b;
  return text.substr(a, b - a);
}

std::string DocCommentAbove(DocSourceCache& cache, const std::string& path, int32_t line) {
  if (path.empty() || line <= 1 || line - 1 > LineCountOf(cache, path)) return "";
  if (!IsCommentLine(DocSourceLine(cache, path, line - 1))) return "";
  int32_t first = line - 1;
  while (first > 1 && IsCommentLine(DocSourceLine(cache, path, first - 1))) --first;
  if (!cache.moduleDocKey.empty() && cache.moduleDocKey == KeyOf(path) && !(cache.moduleDocLast < first) &&
      !(cache.moduleDocFirst >= line))
    return "";
  if (first > 1 && StartsWith(AsciiLower(TrimLeft(DocSourceLine(cache, path, first - 1))), "#module")) return "";
  return DocBlockText(cache, path, first, line - 1);
}

std::string TrailingComment(DocSourceCache& cache, const std::string& path, int32_t line) {
  const std::string text = DocSourceLine(cache, path, line);
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') inString = !inString;
    else if (text[i] == '\'' && !inString) return i == 0 ? std::string() : CommentText(text.substr(i));
  }
  return "";
}

std::string ModuleDocComment(DocSourceCache& cache, const std::string& path) {
  const int32_t count = LineCountOf(cache, path);
  int32_t at = 0;
  for (int32_t l = 1; l <= count && at == 0; ++l)
    if (StartsWith(AsciiLower(TrimLeft(DocSourceLine(cache, path, l))), "#module")) at = l;
  if (at == 0) return "";
  int32_t first = at + 1;
  while (first <= count && Trim(DocSourceLine(cache, path, first)).empty()) ++first;
  if (first > count || !IsCommentLine(DocSourceLine(cache, path, first))) return "";
  int32_t last = first;
  while (last + 1 <= count && IsCommentLine(DocSourceLine(cache, path, last + 1))) ++last;
  cache.moduleDocKey = KeyOf(path);
  cache.moduleDocFirst = first;
  cache.moduleDocLast = last;
  return DocBlockText(cache, path, first, last);
}

// A body head of a generic type's member names the type with its
// parameters (pile(of t).push(...)); the member is known by the type's
// name alone (pile.push), so the list is left out.
static std::string WithoutTypeParameters(std::string text) {
  const size_t open = text.find('(');
  if (open == std::string::npos || open == 0 || !IsIdentByte(text[open - 1]) ||
      !StartsWith(TrimLeft(std::string_view(text).substr(open + 1)), "of "))
    return text;
  const size_t close = text.find(')', open);
  if (close == std::string::npos || close + 1 >= text.size() || text[close + 1] != '.') return text;
  return text.erase(open, close + 1 - open);
}

static const std::vector<DocProcHead>& ProcHeads(DocSourceCache& cache, const std::vector<std::string>& files) {
  if (cache.headsRead && cache.headFiles == files) return cache.heads;
  cache.headsRead = true;
  cache.headFiles = files;
  cache.heads.clear();
  cache.headsByName.clear();
  for (const std::string& file : files) {
    const int32_t count = LineCountOf(cache, file);
    for (int32_t l = 1; l <= count; ++l) {
      std::string line = AsciiLower(TrimLeft(DocSourceLine(cache, file, l)));
      for (const char* word : {"public ", "private ", "static "})
        if (StartsWith(line, word)) line = AfterWord(line, std::string_view(word).size());
      const size_t space = line.find(' ');
      if (space == std::string::npos) continue;
      std::string lead = line.substr(0, space);
      if (lead != "function" && lead != "sub" && lead != "property" && lead != "operator" && lead != "constructor" &&
          lead != "destructor")
        continue;
      std::string rest = WithoutTypeParameters(AfterWord(line, space + 1));
      std::string name = rest.substr(0, rest.find_first_of(" \t("));
      cache.headsByName[name].push_back(static_cast<int32_t>(cache.heads.size()));
      cache.heads.push_back({std::move(lead), std::move(rest), file, l});
    }
  }
  return cache.heads;
}

std::string FindDocByName(DocSourceCache& cache, const std::vector<std::string>& files, const std::string& name,
                          std::string_view keyword) {
  const std::string want = AsciiLower(name);
  const std::vector<DocProcHead>& heads = ProcHeads(cache, files);
  auto docOf = [&](const DocProcHead& h) {
    return !keyword.empty() && h.keyword != keyword ? std::string() : DocCommentAbove(cache, h.file, h.line);
  };
  // A name without a space, TAB or "(" is the whole of what a body line
  // starts with, so only the bodies of that name are looked at.
  if (want.find_first_of(" \t(") == std::string::npos) {
    const auto found = cache.headsByName.find(want);
    if (found == cache.headsByName.end()) return "";
    for (const int32_t k : found->second)
      if (std::string doc = docOf(heads[static_cast<size_t>(k)]); !doc.empty()) return doc;
    return "";
  }
  for (const DocProcHead& h : heads) {
    if (!StartsWith(h.rest, want)) continue;
    const char next = h.rest.size() > want.size() ? h.rest[want.size()] : '\0';
    if (next != '\0' && next != '\t' && next != ' ' && next != '(') continue;
    if (std::string doc = docOf(h); !doc.empty()) return doc;
  }
  return "";
}

// ---- Items and declaration lines ----------------------------------------

int32_t AddDocItem(DocModule& module, const std::string& kind, const std::string& name, const std::string& nameSpace) {
  IndexItems(module);
  // The first procedure item of this name and namespace takes every
  // declaration of it, whatever its procedure keyword.
  if (IsProcKind(kind)) {
    const auto found = module.procItems.find(ProcItemKey(name, nameSpace));
    if (found != module.procItems.end()) return found->second;
  }
  DocItem item;
  item.kind = kind;
  item.name = name;
  item.nameSpace = nameSpace;
  item.anchor = MakeAnchor(module, name, nameSpace);
  module.items.push_back(std::move(item));
  IndexItems(module);
  return static_cast<int32_t>(module.items.size()) - 1;
}

void AddDeclaration(std::vector<DocDeclaration>& list, const std::string& text, const std::string& file, int32_t line) {
  for (const DocDeclaration& d : list)
    if (d.text == text) return;
  list.push_back({text, file, line});
}

std::string ItemDocComment(DocModule& module, const std::string& file, int32_t line, const std::string& name) {
  std::string doc = DocCommentAbove(module.sources, file, line);
  return doc.empty() ? FindDocByName(module.sources, module.files, name) : doc;
}

std::string LeadingIdentifier(std::string_view text) {
  size_t n = 0;
  while (n < text.size() && (IsIdentByte(text[n]) || text[n] == '.')) ++n;
  return std::string(text.substr(0, n));
}

std::string StripLeadingWord(std::string_view text, std::string_view word, bool& found) {
  found = text.size() > word.size() && AsciiLower(text.substr(0, word.size())) == word && text[word.size()] == ' ';
  if (!found) return std::string(text);
  return std::string(TrimLeft(text.substr(word.size() + 1)));
}

void ParseDeclHead(std::string_view line, std::string& kind, std::string& name) {
  bool found = false;
  std::string rest = StripLeadingWord(line, "declare", found);
  rest = StripLeadingWord(rest, "static", found);
  const size_t space = rest.find(' ');
  kind = AsciiLower(rest.substr(0, space));
  std::string after = space == std::string::npos ? std::string() : std::string(TrimLeadingSpaces(rest.substr(space + 1)));
  if (kind != "operator") {
    name = LeadingIdentifier(after);
    return;
  }
  const size_t end = after.find_first_of(" (");
  name = "operator " + std::string(TrimSpaces(after.substr(0, end)));
}

std::string StripModulePrefixes(const DocModule& module, std::string_view text, std::string_view own) {
  std::string out(text);
  size_t pos = 0;
  for (;;) {
    const size_t at = out.find("__vxa_mod_", pos);
    if (at == std::string::npos) return out;
    size_t end = at;
    while (end < out.size() && IsIdentByte(out[end])) ++end;
    const std::string ident = out.substr(at, end - at);
    const size_t qualifierEnd = end < out.size() && out[end] == '.' ? end + 1 : end;
    if (EqualNoCase(ident, own)) {
      out.erase(at, qualifierEnd - at);
      pos = at;
      continue;
    }
    std::string replacement = ident.substr(10);
    for (size_t m = 0; m < module.buildNamespaces.size(); ++m)
      if (EqualNoCase(module.buildNamespaces[m], ident)) {
        replacement = module.buildShortNames[m];
        break;
      }
    out.replace(at, qualifierEnd - at, replacement + ".");
    pos = at + replacement.size() + 1;
  }
}

// ---- Members ------------------------------------------------------------

namespace {

void AddDerivedMember(DocItem& type, const std::string& kind, const std::string& name, const std::string& text,
                      const std::string& visibility, const std::string& source, const std::string& file, int32_t line) {
  for (const DocMember& m : type.members)
    if (m.kind == kind && EqualNoCase(m.name, name)) return;
  DocMember m;
  m.kind = kind;
  m.name = name;
  m.visibility = visibility;
  m.doc = "Written by the compiler: '" + source + "'.";
  m.declarations.push_back({text, file, line});
  type.members.push_back(std::move(m));
}

}  // namespace

void AddMemberLine(DocModule& module, int32_t item, std::string_view line, const std::string& visibility,
                   const std::string& file, int32_t lineNumber, std::string_view own) {
  const std::string trimmed(Trim(line));
  if (visibility == "private" || trimmed.empty()) return;
  const std::string lower = AsciiLower(trimmed);
  const std::string shown = StripModulePrefixes(module, trimmed, own);
  DocItem& type = module.items[static_cast<size_t>(item)];
  if (StartsWith(lower, "inherits ") || StartsWith(lower, "implements ")) {
    AddDeclaration(type.declarations, shown, file, lineNumber);
    return;
  }
  if (StartsWith(lower, "derive ")) {
    const std::string_view after = Trim(std::string_view(lower).substr(7));
    if (!after.empty() && !StartsWith(after, "as ") && (IsIdentByte(after[0]) && !(after[0] >= '0' && after[0] <= '9'))) {
      AddDeclaration(type.declarations, shown, file, lineNumber);
      const std::string t = type.name;
      const std::string sig = "( byref a as " + t + ", byref b as " + t + " ) as boolean";
      std::string_view names = Trim(std::string_view(trimmed).substr(7));
      size_t pos = 0;
      while (pos <= names.size()) {
        size_t comma = names.find(',', pos);
        if (comma == std::string_view::npos) comma = names.size();
        const std::string word = AsciiLower(Trim(names.substr(pos, comma - pos)));
        if (word == "equal") {
          for (const char* op : {"=", "<>"})
            AddDerivedMember(type, "operator", op, std::string("operator ") + op + " " + sig, "public",
                             "derive equal", file, lineNumber);
        } else if (word == "order") {
          for (const char* op : {"<", ">", "<=", ">="})
            AddDerivedMember(type, "operator", op, std::string("operator ") + op + " " + sig, "public",
                             "derive order", file, lineNumber);
        } else if (word == "text") {
          AddDerivedMember(type, "method", "ToText", "declare function ToText( ) as ustring", "public", "derive text",
                           file, lineNumber);
        }
        pos = comma + 1;
      }
      return;
    }
  }
  std::string kind, name, text = shown;
  if (StartsWith(lower, "declare ")) {
    text = AfterWord(shown, 8);
    // The modifiers a member procedure may have in front of its keyword.
    std::string rest = text;
    for (bool found = true; found;) {
      found = false;
      for (const char* modifier : {"static", "virtual", "abstract", "const"}) {
        bool stripped = false;
        rest = StripLeadingWord(rest, modifier, stripped);
        found = found || stripped;
      }
    }
    const size_t space = rest.find(' ');
    // A constructor or destructor names no member after its keyword, so its
    // parameter list usually follows the word with no space between.
    const std::string word = AsciiLower(rest.substr(0, rest.find_first_of(" (")));
    const std::string after = space == std::string::npos ? std::string() : AfterWord(rest, space + 1);
    if (word == "constructor" || word == "destructor") {
      kind = word;
      name = word;
    } else if (word == "function" || word == "sub") {
      kind = "method";
      name = LeadingIdentifier(after);
    } else if (word == "property") {
      kind = "property";
      name = LeadingIdentifier(after);
    } else if (word == "operator") {
      std::string k;
      kind = "operator";
      ParseDeclHead(rest, k, name);
    } else {
      return;
    }
  } else if (StartsWith(lower, "const ")) {
    kind = "const";
    name = LeadingIdentifier(AfterWord(trimmed, 6));
  } else {
    kind = "field";
    // A field may be written after "dim", and a shared one after "static":
    // the name follows those words.
    bool found = false;
    std::string field = StripLeadingWord(trimmed, "static", found);
    field = StripLeadingWord(field, "dim", found);
    if (StartsWith(AsciiLower(field), "as ")) {
      name = field.substr(field.rfind(' ') + 1);
    } else {
      name = LeadingIdentifier(field);
      if (name.empty()) return;
    }
  }
  for (DocMember& m : type.members)
    if (m.kind == kind && EqualNoCase(m.name, name)) {
      AddDeclaration(m.declarations, text, file, lineNumber);
      if (m.doc.empty()) m.doc = ItemDocComment(module, file, lineNumber, type.name + "." + name);
      return;
    }
  DocMember m;
  m.kind = kind;
  m.name = name;
  m.visibility = visibility;
  m.declarations.push_back({text, file, lineNumber});
  m.doc = DocCommentAbove(module.sources, file, lineNumber);
  if (m.doc.empty()) {
    if (kind == "field") {
      m.doc = TrailingComment(module.sources, file, lineNumber);
    } else {
      const bool special = kind == "constructor" || kind == "destructor";
      m.doc = FindDocByName(module.sources, module.files, type.name + "." + (special ? type.name : name));
      // A constructor's or destructor's body names the type alone after
      // its keyword (Constructor Box(...)).
      if (m.doc.empty() && special) m.doc = FindDocByName(module.sources, module.files, type.name, kind);
    }
  }
  // The lookups above may have grown the item list's storage; the item is
  // looked up again.
  module.items[static_cast<size_t>(item)].members.push_back(std::move(m));
}

void AddEnumValues(DocModule& module, int32_t item, std::string_view line, const std::string& file, int32_t lineNumber) {
  size_t pos = 0;
  while (pos <= line.size()) {
    size_t comma = line.find(',', pos);
    if (comma == std::string_view::npos) comma = line.size();
    const std::string part(TrimSpaces(line.substr(pos, comma - pos)));
    pos = comma + 1;
    if (part.empty()) continue;
    DocMember m;
    m.kind = "value";
    m.name = LeadingIdentifier(part);
    m.visibility = "public";
    m.declarations.push_back({part, file, lineNumber});
    m.doc = DocCommentAbove(module.sources, file, lineNumber);
    if (m.doc.empty()) m.doc = TrailingComment(module.sources, file, lineNumber);
    module.items[static_cast<size_t>(item)].members.push_back(std::move(m));
  }
}

// ---- Reading the interface ----------------------------------------------

namespace {

struct ExportedMacro {
  std::string name, head, file;
  int32_t line = 0;
};

std::vector<ExportedMacro> CollectExportedMacros(DocSourceCache& cache, const std::vector<std::string>& files) {
  std::vector<std::string> exported;
  for (const std::string& file : files)
    for (int32_t l = 1, n = LineCountOf(cache, file); l <= n; ++l) {
      const std::string line(TrimLeft(DocSourceLine(cache, file, l)));
      if (AsciiLower(line.substr(0, 8)) != "#export ") continue;
      std::string list = line.substr(8);
      list = list.substr(0, list.find('\''));
      size_t pos = 0;
      while (pos <= list.size()) {
        size_t comma = list.find(',', pos);
        if (comma == std::string::npos) comma = list.size();
        const std::string part = AsciiLower(TrimSpaces(std::string_view(list).substr(pos, comma - pos)));
        if (!part.empty()) exported.push_back(part);
        pos = comma + 1;
      }
    }
  std::vector<ExportedMacro> out;
  if (exported.empty()) return out;
  for (const std::string& file : files)
    for (int32_t l = 1, n = LineCountOf(cache, file); l <= n; ++l) {
      const std::string line(TrimLeft(DocSourceLine(cache, file, l)));
      const std::string lower = AsciiLower(line);
      size_t skip = 0;
      if (StartsWith(lower, "#define ")) skip = 8;
      else if (StartsWith(lower, "#macro ")) skip = 7;
      else continue;
      const std::string rest(TrimLeadingSpaces(std::string_view(line).substr(skip)));
      size_t end = 0;
      while (end < rest.size() && IsIdentByte(rest[end])) ++end;
      const std::string name = rest.substr(0, end);
      auto it = std::find(exported.begin(), exported.end(), AsciiLower(name));
      if (name.empty() || it == exported.end()) continue;
      exported.erase(it);
      std::string params;
      if (end < rest.size() && rest[end] == '(') {
        const size_t close = rest.find(')', end);
        if (close != std::string::npos) params = rest.substr(end, close - end + 1);
      }
      out.push_back({name, name + params, file, l});
    }
  return out;
}

bool AnyOf(std::string_view s, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (s == w) return true;
  return false;
}

bool StartsWithAny(std::string_view s, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (StartsWith(s, w)) return true;
  return false;
}

// The namespace a module's own names are made in: its chain with each byte
// that is no identifier byte spelled as _x and two hex digits.
std::string OwnNamespaceOf(const std::string& chain) {
  std::string id;
  static const char kHex[] = "0123456789abcdef";
  for (unsigned char c : chain) {
    if (c == '.') id += '_';
    else if (IsIdentByte(static_cast<char>(c))) id += static_cast<char>(c);
    else {
      id += "_x";
      id += kHex[c >> 4];
      id += kHex[c & 15];
    }
  }
  return "__vxa_mod_" + id;
}

// The module's names and paths, and its doc comment from its main file (the
// one named as the module, else the first).
void NameDocModule(DocModule& module, const std::string& chain, const std::string& directory,
                   const std::vector<std::string>& files) {
  module.chain = chain;
  module.importPath = chain;
  for (char& c : module.importPath)
    if (c == '.') c = '/';
  const size_t dot = chain.rfind('.');
  module.name = dot == std::string::npos ? chain : chain.substr(dot + 1);
  module.directory = directory;
  module.files = files;
  std::string mainFile;
  for (const std::string& f : files) {
    const std::string base = AsciiLower(DocBaseName(f));
    if (base == AsciiLower(module.name) + ".vexa" || base == AsciiLower(module.name) + ".bas") mainFile = f;
  }
  if (mainFile.empty() && !files.empty()) mainFile = files.front();
  if (!mainFile.empty()) module.doc = ModuleDocComment(module.sources, mainFile);
}

// Where a scan of the interface text stands: the source place of the line,
// the namespaces open, a procedure body being passed over, and the block
// (type, union, class, interface, enum) whose members are being read.
struct InterfaceScan {
  std::string file;
  int32_t line = 0;
  std::vector<std::string> spaces;
  int32_t bodyDepth = 0, nesting = 0, open = -1;
  std::string awaited, visibility, blockKind;
  bool skipping = false;
  std::string NsPath() const {
    std::string p;
    for (const std::string& s : spaces)
      if (!s.empty()) p += (p.empty() ? "" : ".") + s;
    return p;
  }
};

// Whether a body line (lower case) holds an anonymous procedure: "function"
// or "sub" before "(" or "[" (blanks between kept as written: sub [byref
// total](n as integer)), as a word of its own, outside string
// literals and not after "as". A call of a procedure whose name ends in
// those letters (Doublesub(n)) and a procedure pointer type (dim f as
// function(byval n as integer) as integer) open nothing.
bool OpensAnonymousProcedure(std::string_view s) {
  bool inString = false;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '"') inString = !inString;
    if (inString || (i > 0 && IsIdentByte(s[i - 1]))) continue;
    for (std::string_view word : {"function", "sub"}) {
      if (s.substr(i, word.size()) != word) continue;
      const std::string_view after = TrimLeft(s.substr(i + word.size()));
      if (after.empty() || (after[0] != '(' && after[0] != '[')) continue;
      const std::string_view before = TrimRight(s.substr(0, i));
      const bool afterAs = before.size() >= 2 && before.substr(before.size() - 2) == "as" &&
                           (before.size() == 2 || !IsIdentByte(before[before.size() - 3]));
      if (!afterAs) return true;
    }
  }
  return false;
}

// A line inside a procedure body: only its nesting counts. A head names
// what it defines after its keyword; "function = x" (the BASIC way to set
// a function's result) is a statement of the body.
void SkipBodyLine(InterfaceScan& st, const std::string& text) {
  bool found = false;
  std::string s = StripLeadingWord(text, "public", found);
  s = StripLeadingWord(s, "private", found);
  s = AsciiLower(StripLeadingWord(s, "static", found));
  if (AnyOf(s, {"end function", "end sub", "end operator", "end property", "end constructor", "end destructor"})) {
    --st.bodyDepth;
  } else if (StartsWith(s, "operator ")) {
    ++st.bodyDepth;
  } else if (StartsWithAny(s, {"function ", "sub ", "property ", "constructor ", "destructor "})) {
    const std::string_view rest = TrimLeft(std::string_view(s).substr(s.find(' ')));
    if (!rest.empty() && IsIdentByte(rest[0]) && !(rest[0] >= '0' && rest[0] <= '9')) ++st.bodyDepth;
  }
  if (OpensAnonymousProcedure(s) && s.find("end function") == std::string::npos && s.find("end sub") == std::string::npos)
    ++st.bodyDepth;
}

// A line inside a block: its end, a visibility, a nested union or type, or
// a member (an enum's values).
void ReadBlockLine(DocModule& module, InterfaceScan& st, const std::string& text, const std::string& lower,
                   int32_t here, const std::string& own) {
  if (st.nesting == 0 && lower == st.awaited) {
    st.awaited.clear();
    st.open = -1;
    st.skipping = false;
    st.nesting = 0;
    return;
  }
  if (st.skipping) return;
  if (st.blockKind == "enum") {
    AddEnumValues(module, st.open, text, st.file, here);
    return;
  }
  if (lower == "private:" || lower == "protected:" || lower == "public:") {
    st.visibility = lower.substr(0, lower.size() - 1);
    return;
  }
  if (lower == "union" || lower == "type") {
    ++st.nesting;
    return;
  }
  if ((lower == "end union" || lower == "end type") && st.nesting >= 1) {
    --st.nesting;
    return;
  }
  AddMemberLine(module, st.open, text, st.visibility, st.file, here, own);
}

// Namespaces open and close; extern blocks only wrap declarations. True
// when the line was one of these. A namespace or extern block of the
// module's own keeps the "public" it was written with, as its
// declarations do.
bool ReadNamespaceLine(InterfaceScan& st, const std::string& text, const std::string& lower) {
  bool found = false;
  std::string head = StripLeadingWord(text, "public", found);
  head = StripLeadingWord(head, "private", found);
  const std::string lowerHead = AsciiLower(head);
  if (StartsWith(lowerHead, "namespace ")) {
    const std::string name(TrimLeadingSpaces(std::string_view(head).substr(10)));
    st.spaces.push_back(StartsWith(AsciiLower(name), "__vxa_mod_") ? std::string() : name);
    return true;
  }
  if (lower == "end namespace") {
    if (!st.spaces.empty()) st.spaces.pop_back();
    return true;
  }
  if ((StartsWith(lowerHead, "extern ") && TrimLeadingSpaces(std::string_view(lowerHead).substr(7)).substr(0, 1) == "\"") ||
      lower == "end extern")
    return true;
  return false;
}

// The comma-separated parts of a declaration that names several things,
// each trimmed; commas inside brackets and string literals (bounds, a
// procedure type's parameters, a text value) separate nothing.
std::vector<std::string_view> DeclaredParts(std::string_view text) {
  std::vector<std::string_view> parts;
  int depth = 0;
  bool inString = false;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] == '"') inString = !inString;
    if (inString && i < text.size()) continue;
    if (i < text.size() && text[i] == '(') ++depth;
    if (i < text.size() && text[i] == ')' && depth > 0) --depth;
    if (i == text.size() || (text[i] == ',' && depth == 0)) {
      parts.push_back(Trim(text.substr(start, i - start)));
      start = i + 1;
    }
  }
  return parts;
}

// The constants a const line declares (the shown text of the line), each
// with its own declaration: the line itself when it declares one, else
// the keyword with that constant's part ("const B = 2" of "const A = 1,
// B = 2"), the type in front when the line gives one type for all
// ("const as integer P = 1, Q = 2").
std::vector<std::pair<std::string, std::string>> DeclaredConstants(const std::string& shown) {
  const std::string keyword = shown.substr(0, std::min<size_t>(shown.size(), 5));
  const std::string after = AfterWord(shown, 6);
  bool typeFirst = false;
  std::string rest = StripLeadingWord(after, "as", typeFirst);
  std::string typePrefix;
  if (typeFirst) {
    // "as <type> <name> = value": the name is the last word before "=".
    const std::string_view head = TrimRight(std::string_view(rest).substr(0, rest.find('=')));
    size_t nameStart = head.size();
    while (nameStart > 0 && IsIdentByte(head[nameStart - 1])) --nameStart;
    typePrefix = after.substr(0, 2) + " " + std::string(Trim(head.substr(0, nameStart))) + " ";
    rest = rest.substr(nameStart);
  } else {
    rest = after;
  }
  const std::vector<std::string_view> parts = DeclaredParts(rest);
  std::vector<std::pair<std::string, std::string>> out;
  for (std::string_view part : parts) {
    const std::string name = LeadingIdentifier(part);
    if (name.empty() && parts.size() > 1) continue;
    out.emplace_back(name, parts.size() == 1 ? shown : keyword + " " + typePrefix + std::string(part));
  }
  return out;
}

// One module variable of an extern line: its name, its array bounds as
// written ("" for a scalar) and its type.
struct ExternVariable {
  std::string name, bounds, type;
};

// The parenthesised group at the start of `text` (up to its matching ")"),
// or "" when it does not start with one.
std::string LeadingGroup(std::string_view text) {
  if (text.empty() || text[0] != '(') return "";
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '(') ++depth;
    else if (text[i] == ')' && --depth == 0) return std::string(text.substr(0, i + 1));
  }
  return "";
}

// The text after an alias string ("alias \"...\"") at its start, or the
// text itself when it has none.
std::string_view AfterAlias(std::string_view text) {
  bool found = false;
  const std::string rest = StripLeadingWord(text, "alias", found);
  if (!found || rest.empty() || rest[0] != '"') return text;
  const size_t close = text.find('"', text.size() - rest.size() + 1);
  return close == std::string_view::npos ? std::string_view() : TrimLeft(text.substr(close + 1));
}

// The variables an extern line (the text after "extern") declares, each
// with its own type: "a alias \"..\" as integer, b(1 to 9) alias \"..\"
// as string", or with one type for all written first: "as double r alias
// \"..\", s alias \"..\"". Commas inside brackets and strings (bounds, a
// procedure type's parameters) separate nothing.
std::vector<ExternVariable> ExternVariables(std::string_view text) {
  const std::vector<std::string_view> parts = DeclaredParts(text);
  std::vector<ExternVariable> out;
  bool typeFirst = false;
  std::string shared;
  for (size_t p = 0; p < parts.size(); ++p) {
    std::string_view part = parts[p];
    if (p == 0) {
      bool found = false;
      const std::string rest = StripLeadingWord(part, "as", found);
      if (found) {
        // "as <type> <name>[(bounds)] alias ...": the name is the last word
        // before the alias and its bounds, the type what comes before it.
        typeFirst = true;
        std::string_view head = TrimRight(std::string_view(rest).substr(0, AsciiLower(rest).find(" alias ")));
        std::string_view bounds;
        if (!head.empty() && head.back() == ')') {
          int level = 0;
          for (size_t i = head.size(); i-- > 0;) {
            if (head[i] == ')') ++level;
            else if (head[i] == '(' && --level == 0) {
              bounds = head.substr(i);
              head = TrimRight(head.substr(0, i));
              break;
            }
          }
        }
        size_t nameStart = head.size();
        while (nameStart > 0 && IsIdentByte(head[nameStart - 1])) --nameStart;
        shared = std::string(Trim(head.substr(0, nameStart)));
        const std::string name(head.substr(nameStart));
        if (!name.empty()) out.push_back({name, std::string(bounds), shared});
        continue;
      }
    }
    const std::string name = LeadingIdentifier(part);
    if (name.empty()) continue;
    std::string_view rest = TrimLeft(part.substr(name.size()));
    const std::string bounds = LeadingGroup(rest);
    rest = AfterAlias(TrimLeft(rest.substr(bounds.size())));
    std::string type = shared;
    if (!typeFirst) {
      bool found = false;
      type = StripLeadingWord(rest, "as", found);
      if (!found) type.clear();
    }
    out.push_back({name, bounds, std::string(Trim(type))});
  }
  return out;
}

// A declaration at namespace level: a block's head, a public procedure,
// alias, constant or variable; a private procedure's body is passed over.
void ReadDeclarationLine(DocModule& module, InterfaceScan& st, const std::string& text, int32_t here,
                         const std::string& own) {
  bool isPublic = false, wasPrivate = false;
  std::string rest = StripLeadingWord(text, "public", isPublic);
  rest = StripLeadingWord(rest, "private", wasPrivate);
  const std::string shown = StripModulePrefixes(module, rest, own);
  std::string keyword = AsciiLower(LeadingIdentifier(rest));
  std::string remainder(TrimLeadingSpaces(std::string_view(rest).substr(std::min(rest.size(), keyword.size()))));
  const std::string lowRem = AsciiLower(remainder);
  const bool alias = keyword == "type" && lowRem.find(" as ") != std::string::npos &&
                     !(lowRem.size() >= 8 && lowRem.compare(lowRem.size() - 8, 8, " as view") == 0);
  if (keyword == "partial") {
    const std::string next = AsciiLower(LeadingIdentifier(remainder));
    keyword = next;
    remainder = std::string(TrimLeadingSpaces(std::string_view(remainder).substr(next.size())));
  }
  if (!alias && AnyOf(keyword, {"type", "union", "class", "interface", "enum"})) {
    st.awaited = "end " + keyword;
    st.blockKind = keyword;
    st.nesting = 0;
    if (isPublic) {
      st.open = AddDocItem(module, keyword, LeadingIdentifier(remainder), st.NsPath());
      DocItem& item = module.items[static_cast<size_t>(st.open)];
      AddDeclaration(item.declarations, shown, st.file, here);
      st.visibility = "public";
      item.doc = DocCommentAbove(module.sources, st.file, here);
      st.skipping = false;
    } else {
      st.skipping = true;
    }
    return;
  }
  if (!isPublic) {
    if (AnyOf(keyword, {"function", "sub", "operator"})) st.bodyDepth = 1;
    return;
  }
  if (alias) {
    const int32_t k = AddDocItem(module, "alias", LeadingIdentifier(remainder), st.NsPath());
    DocItem& item = module.items[static_cast<size_t>(k)];
    AddDeclaration(item.declarations, shown, st.file, here);
    if (item.doc.empty()) item.doc = DocCommentAbove(module.sources, st.file, here);
    return;
  }
  bool declared = false;
  const std::string body = StripLeadingWord(rest, "declare", declared);
  const std::string first = AsciiLower(body.substr(0, body.find(' ')));
  if (AnyOf(first, {"function", "sub", "operator", "property", "static"})) {
    std::string kind, name;
    ParseDeclHead(body, kind, name);
    if (!declared) {
      st.bodyDepth = 1;
      if (name.find('.') != std::string::npos) return;
    }
    const int32_t k = AddDocItem(module, kind, name, st.NsPath());
    AddDeclaration(module.items[static_cast<size_t>(k)].declarations,
                   declared ? StripModulePrefixes(module, body, own) : shown, st.file, here);
    if (module.items[static_cast<size_t>(k)].doc.empty()) {
      std::string doc = ItemDocComment(module, st.file, here, name);
      module.items[static_cast<size_t>(k)].doc = doc;
    }
  } else if (first == "const") {
    for (const auto& [name, declaration] : DeclaredConstants(shown)) {
      const int32_t k = AddDocItem(module, "const", name, st.NsPath());
      DocItem& item = module.items[static_cast<size_t>(k)];
      AddDeclaration(item.declarations, declaration, st.file, here);
      if (item.doc.empty()) item.doc = DocCommentAbove(module.sources, st.file, here);
      if (item.doc.empty()) item.doc = TrailingComment(module.sources, st.file, here);
    }
  } else if (first == "extern") {
    for (const ExternVariable& v : ExternVariables(AfterWord(body, 7))) {
      const int32_t k = AddDocItem(module, "variable", v.name, st.NsPath());
      DocItem& item = module.items[static_cast<size_t>(k)];
      AddDeclaration(item.declarations,
                     "dim shared " + v.name + v.bounds + " as " + StripModulePrefixes(module, v.type, own), st.file,
                     here);
      if (item.doc.empty()) item.doc = DocCommentAbove(module.sources, st.file, here);
    }
  }
}

// The interface text line by line; "#line" lines say where the next line
// stands in the sources.
void ReadInterfaceText(DocModule& module, std::string_view interfaceText, const std::string& own) {
  InterfaceScan st;
  size_t pos = 0;
  while (pos < interfaceText.size()) {
    size_t eol = interfaceText.find('\n', pos);
    if (eol == std::string_view::npos) eol = interfaceText.size();
    std::string_view raw = interfaceText.substr(pos, eol - pos);
    pos = eol + 1;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    const std::string text(Trim(raw));
    const std::string lower = AsciiLower(text);
    if (StartsWith(text, "#line ")) {
      st.line = std::atoi(text.c_str() + 6) + 1;
      const size_t q1 = text.find('"'), q2 = text.rfind('"');
      if (q1 != std::string::npos && q2 > q1) st.file = text.substr(q1 + 1, q2 - q1 - 1);
      continue;
    }
    st.line = st.line > 0 ? st.line + 1 : 0;
    // The line number a "#line" names belongs to the line after it.
    const int32_t here = st.line > 0 ? st.line - 1 : 0;
    if (text.empty() || StartsWith(text, "'") || StartsWith(text, "#")) continue;
    if (st.bodyDepth > 0) {
      SkipBodyLine(st, text);
      continue;
    }
    if (!st.awaited.empty()) {
      ReadBlockLine(module, st, text, lower, here, own);
      continue;
    }
    if (ReadNamespaceLine(st, text, lower)) continue;
    ReadDeclarationLine(module, st, text, here, own);
  }
}

void AddExportedMacros(DocModule& module, const std::vector<std::string>& files) {
  for (const ExportedMacro& m : CollectExportedMacros(module.sources, files)) {
    const int32_t k = AddDocItem(module, "macro", m.name, "");
    DocItem& item = module.items[static_cast<size_t>(k)];
    AddDeclaration(item.declarations, module.name + "." + m.head, m.file, m.line);
    item.doc = DocCommentAbove(module.sources, m.file, m.line);
  }
}

}  // namespace

void BuildDocModule(DocModule& module, std::string_view interfaceText, const std::string& chain,
                    const std::string& directory, const std::vector<std::string>& files) {
  NameDocModule(module, chain, directory, files);
  ReadInterfaceText(module, interfaceText, OwnNamespaceOf(chain));
  AddExportedMacros(module, files);
}

}  // namespace vexa
