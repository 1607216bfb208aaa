// Variables of a stopped program, read from the adapter one request at a
// time into a flat row table that lives until the program runs again.
#include <algorithm>
#include <cctype>
#include <climits>
#include <string_view>

#include "debugger/dap.h"
#include "debugger/session.h"
#include "platform/fs.h"
#include "platform/path.h"

namespace vx {
namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

std::string Trim(std::string t) {
  while (!t.empty() && t.front() == ' ') t.erase(0, 1);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

std::string Lower(std::string t) {
  for (auto& c : t)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return t;
}

bool Stopped() {
  DebugSession& s = TheDebugSession();
  return s.Active && !s.Running;
}

bool ParseInt64(const std::string& t, int64_t& out) {
  const std::string v = Trim(t);
  if (v.empty()) return false;
  size_t i = 0;
  bool neg = false;
  if (v[0] == '-' || v[0] == '+') neg = v[i++] == '-';
  if (i >= v.size()) return false;
  // A number past the 64-bit range names no element: wrapped, it would
  // land on a small index and show that element's value instead.
  uint64_t r = 0;
  const uint64_t limit = neg ? uint64_t{1} << 63 : static_cast<uint64_t>(INT64_MAX);
  for (; i < v.size(); ++i) {
    if (v[i] < '0' || v[i] > '9') return false;
    const uint64_t digit = static_cast<uint64_t>(v[i] - '0');
    if (r > (limit - digit) / 10) return false;
    r = r * 10 + digit;
  }
  out = neg ? static_cast<int64_t>(0 - r) : static_cast<int64_t>(r);
  return true;
}

VariableRow& Row(int32_t i) { return TheDebugSession().Rows[static_cast<size_t>(i)]; }
bool ValidRow(int32_t i) { return i >= 0 && i < static_cast<int32_t>(TheDebugSession().Rows.size()); }

// Fixed-size arrays: "long (1 to 3, 0 to 4)".
bool ParseFixedBounds(const std::string& t, VariableRow& row) {
  if (t.size() < 2 || t.back() != ')' || t.find('(', 1) == std::string::npos || t.find(" to ") == std::string::npos)
    return false;
  const size_t open = t.find('(');
  std::string inner = t.substr(open + 1, t.size() - open - 2) + ",";
  int dims = 0;
  int64_t count = 1;
  int64_t lower[8], upper[8];
  size_t start = 0;
  for (size_t comma; (comma = inner.find(',', start)) != std::string::npos; start = comma + 1) {
    const std::string part = Trim(inner.substr(start, comma - start));
    const size_t to = part.find(" to ");
    if (to == std::string::npos || dims == 8) return false;
    if (!ParseInt64(part.substr(0, to), lower[dims]) || !ParseInt64(part.substr(to + 4), upper[dims])) return false;
    count *= upper[dims] - lower[dims] + 1;
    ++dims;
  }
  if (dims == 0) return false;
  row.Kind = 1;
  row.Dimensions = dims;
  std::copy(lower, lower + dims, row.LowerBounds);
  std::copy(upper, upper + dims, row.UpperBounds);
  row.ElementCount = count < 0 ? 0 : count;
  return true;
}

// The further globals and the filter of the scope's (below).
void ListGlobalNames(int32_t frameId);
void KeepProgramGlobals();
void BuildExtraGlobals(int32_t frameId);

}  // namespace

int32_t AddVariableRow() {
  DebugSession& s = TheDebugSession();
  Lock lock(s.Tables);
  s.Rows.emplace_back();
  return static_cast<int32_t>(s.Rows.size() - 1);
}

std::string FormatArrayBounds(const VariableRow& row) {
  std::string r = "(";
  for (int32_t i = 0; i < row.Dimensions; ++i) {
    if (i) r += ", ";
    r += std::to_string(row.LowerBounds[i]) + " to " + std::to_string(row.UpperBounds[i]);
  }
  return r + ")";
}

std::string DisplayTypeOf(const std::string& typeText) {
  std::string t = Trim(typeText);
  if (t.size() >= 2 && t.ends_with(" &")) t = Trim(t.substr(0, t.size() - 2));
  if (t.starts_with("VXARRAY(") && t.size() > 8) return t.substr(8, t.size() - 9) + "()";
  if (t.find("(*)") == std::string::npos && !t.empty() && t.back() == '*') {
    int stars = 0;
    while (!t.empty() && t.back() == '*') {
      t.pop_back();
      t = Trim(t);
      ++stars;
    }
    if (t == "char" || t == "const char") t = "zstring";
    // A wstring's character is 32 bits where wchar_t is (LLDB names it
    // char32_t), 16 where it is not (wchar_t).
    else if (t == "wchar_t" || t == "const wchar_t" || t == "char32_t") t = "wstring";
    else if (t == "char16_t") t = "ustring";
    else if (t == "void" || t == "const void") t = "any";
    for (int i = 0; i < stars; ++i) t += " ptr";
  }
  return t;
}

namespace {

// A long text that lldb cut short may end inside a character: the bytes
// of it that were kept come as \x escapes before the closing quote. They
// are no character of the text and go; `quoted` ends with the quote.
std::string WithoutCutCharacter(std::string quoted) {
  auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
  std::vector<size_t> at;  // where each trailing escape starts, last first
  size_t end = quoted.size() - 1;
  while (at.size() < 3 && end >= 5 && quoted[end - 4] == '\\' && quoted[end - 3] == 'x' && hex(quoted[end - 2]) &&
         hex(quoted[end - 1])) {
    size_t slashes = 0;  // an escaped backslash followed by "x" is text
    for (size_t i = end - 4; i > 0 && quoted[i] == '\\'; --i) ++slashes;
    if (slashes % 2 == 0) break;
    at.push_back(end - 4);
    end -= 4;
  }
  for (size_t k = 1; k <= at.size(); ++k) {
    const size_t from = at[k - 1];
    const auto byte = [&](size_t j) { return std::stoi(quoted.substr(at[j] + 2, 2), nullptr, 16); };
    const int lead = byte(k - 1);
    const size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
    bool following = true;
    for (size_t j = 0; j + 1 < k; ++j) following = following && byte(j) >= 0x80 && byte(j) <= 0xBF;
    if (following && length > k) return quoted.erase(from, quoted.size() - 1 - from);
  }
  return quoted;
}

}  // namespace

namespace {

// lldb writes a text it read in quotes, after a prefix for its width.
bool IsQuotedText(const std::string& value) {
  for (const char* open : {"\"", "u8\"", "u\"", "U\"", "L\""})
    if (value.starts_with(open)) return true;
  return false;
}

}  // namespace

std::string LanguageTextValue(const std::string& value) {
  // lldb cuts a long text short and says so with "..." after its quote:
  // the text is written as any other, and still shown as cut.
  if (value.ends_with("\"..."))
    return LanguageTextValue(WithoutCutCharacter(value.substr(0, value.size() - 3))) + "...";
  size_t open = 0;
  if (value.starts_with("u8\"")) open = 2;
  else if (value.size() >= 2 && (value[0] == 'u' || value[0] == 'U' || value[0] == 'L') && value[1] == '"') open = 1;
  if (value.size() < open + 2 || value[open] != '"' || value.back() != '"') return value;
  std::string text = "\"";
  for (size_t i = open + 1; i + 1 < value.size(); ++i) {
    const char c = value[i];
    if (c == '\\' && i + 2 < value.size() && (value[i + 1] == '"' || value[i + 1] == '\\')) {
      text += value[i + 1] == '"' ? "\"\"" : "\\";
      ++i;
    } else {
      text += c;
    }
  }
  return text + "\"";
}

int32_t MakeVariableRow(const std::string& name, const std::string& value, const std::string& type,
                        const std::string& evaluateName, int32_t reference, int32_t frameId) {
  DebugSession& s = TheDebugSession();
  Lock lock(s.Tables);
  const int32_t index = AddVariableRow();
  VariableRow row;
  row.Name = name;
  row.EvaluateName = evaluateName;
  row.Type = type;
  row.Value = value;
  row.VariablesReference = reference;
  row.FrameId = frameId;
  std::string t = Trim(type);
  if (t.ends_with(" &") && reference >= 1) {
    JsonDocument doc;
    if (DapRequest("variables", "{\"variablesReference\":" + std::to_string(reference) + "}", doc, 10000)) {
      const int32_t list = JsonMember(doc, JsonMember(doc, 0, "body"), "variables");
      if (JsonCount(doc, list) == 1) {
        const int32_t e = JsonItem(doc, list, 0);
        row.Value = JsonMemberText(doc, e, "value");
        row.VariablesReference = static_cast<int32_t>(RoundJsonNumber(JsonMemberNumber(doc, e, "variablesReference")));
        t = Trim(JsonMemberText(doc, e, "type"));
        if (t.empty()) t = Trim(Trim(type).substr(0, Trim(type).size() - 2));
        row.Type = t;
      }
    }
  }
  row.DisplayType = DisplayTypeOf(t);
  if (t.starts_with("VXARRAY(")) {
    row.Kind = 2;
    JsonDocument doc;
    const uint64_t data = DapEvaluate(evaluateName + ".data", frameId, doc)
                              ? HexAddressValue(JsonMemberText(doc, JsonMember(doc, 0, "body"), "result"))
                              : 0;
    bool ok = false;
    const int64_t dims = EvaluateInteger(evaluateName + ".dimensions", frameId, ok);
    if (ok && data != 0 && dims >= 1 && dims <= 8) {
      row.Dimensions = static_cast<int32_t>(dims);
      int64_t count = 1;
      for (int32_t i = 0; i < row.Dimensions; ++i) {
        const std::string d = evaluateName + ".dimtb[" + std::to_string(i) + "]";
        row.LowerBounds[i] = EvaluateInteger(d + ".lbound", frameId, ok);
        row.UpperBounds[i] = EvaluateInteger(d + ".ubound", frameId, ok);
        count *= row.UpperBounds[i] - row.LowerBounds[i] + 1;
      }
      row.ElementCount = count < 0 ? 0 : count;
      row.Value = FormatArrayBounds(row);
    } else {
      row.Value = "<not allocated>";
      row.ElementCount = 0;
    }
  } else if (ParseFixedBounds(t, row)) {
    row.Value = FormatArrayBounds(row);
  } else if (t == "string" || t == "ustring" || t.starts_with("zstring * ") || t.starts_with("wstring * ") ||
             t.starts_with("string * ") || t.starts_with("ustring * ")) {
    row.Kind = 3;
    // lldb has no summary for a text that was never given one (no data
    // yet) and says so in words; a text it could read comes quoted, and
    // the word in it is the program's own.
    if ((t == "string" || t == "ustring") && !IsQuotedText(row.Value) &&
        Lower(row.Value).find("summary") != std::string::npos)
      row.Value = "\"\"";
    row.Value = LanguageTextValue(row.Value);
  } else {
    row.Kind = 0;
    row.IsPointer = !t.empty() && t.back() == '*';
    // A pointer to a text shows the text after its address, and writes it
    // as the text itself is written, not in lldb's C spelling.
    const size_t blank = row.Value.find(' ');
    if (row.IsPointer && row.Value.starts_with("0x") && blank != std::string::npos)
      row.Value = row.Value.substr(0, blank + 1) + LanguageTextValue(row.Value.substr(blank + 1));
    if (row.VariablesReference >= 1 && !row.IsPointer && t.find("(*)") == std::string::npos) row.Value = "{...}";
  }
  s.Rows[static_cast<size_t>(index)] = std::move(row);
  return index;
}

// A field's name as the structure declares it, so that parent + "." + name
// denotes it; a base part is named by its type, which no such path reaches.
namespace {
bool IsFieldName(const std::string& name, const std::string& type) {
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])) || name == Trim(type)) return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}
}  // namespace

int32_t DapReadVariables(int32_t reference, int32_t frameId, const std::string& parent, int32_t& count, bool fields) {
  DebugSession& s = TheDebugSession();
  count = 0;
  JsonDocument doc;
  if (reference <= 0 ||
      !DapRequest("variables", "{\"variablesReference\":" + std::to_string(reference) + "}", doc, 10000)) {
    Lock lock(s.Tables);
    return static_cast<int32_t>(s.ChildList.size());
  }
  const int32_t list = JsonMember(doc, JsonMember(doc, 0, "body"), "variables");
  std::vector<int32_t> rows;
  for (int32_t i = 0, n = JsonCount(doc, list); i < n; ++i) {
    const int32_t e = JsonItem(doc, list, i);
    const std::string name = JsonMemberText(doc, e, "name");
    const std::string type = JsonMemberText(doc, e, "type");
    std::string evaluate = JsonMemberText(doc, e, "evaluateName");
    // LLDB's path of a field of an element reached through a pointer, as
    // every element of a dynamic array is (items.data[2]), loses the index:
    // "*(items.data).Tags" names the field of another element. The field's
    // own path from its structure's is the one that denotes it.
    if (fields && !parent.empty() && IsFieldName(name, type)) evaluate = parent + "." + name;
    if (evaluate.empty()) evaluate = parent.empty() ? name : parent + "." + name;
    rows.push_back(MakeVariableRow(name, JsonMemberText(doc, e, "value"), type, evaluate,
                                   static_cast<int32_t>(RoundJsonNumber(JsonMemberNumber(doc, e, "variablesReference"))),
                                   frameId));
  }
  // The run is appended in one piece, after the rows (whose own reads may add runs) are made.
  Lock lock(s.Tables);
  const int32_t start = static_cast<int32_t>(s.ChildList.size());
  s.ChildList.insert(s.ChildList.end(), rows.begin(), rows.end());
  count = static_cast<int32_t>(rows.size());
  return start;
}

namespace {

// The run of the scope named `scope` of the frame with id `frameId` (an
// empty run when the frame has no such scope); false when the adapter did
// not answer, and nothing was read.
bool ReadScopeRun(int32_t frameId, const std::string& scope, int32_t& start, int32_t& count) {
  start = count = 0;
  JsonDocument doc;
  if (!DapRequest("scopes", "{\"frameId\":" + std::to_string(frameId) + "}", doc, 10000)) return false;
  const int32_t list = JsonMember(doc, JsonMember(doc, 0, "body"), "scopes");
  for (int32_t i = 0, n = JsonCount(doc, list); i < n; ++i) {
    const int32_t e = JsonItem(doc, list, i);
    if (Lower(JsonMemberText(doc, e, "name")) != scope) continue;
    start = DapReadVariables(static_cast<int32_t>(RoundJsonNumber(JsonMemberNumber(doc, e, "variablesReference"))),
                             frameId, "", count);
  }
  return true;
}

}  // namespace

void DapReadScopes(int32_t k, bool globals) {
  DebugSession& s = TheDebugSession();
  int32_t frameId;
  {
    Lock lock(s.Tables);
    if (k < 0 || k >= static_cast<int32_t>(s.Frames.size()) || k >= kMaxFrameCaches) return;
    if (globals ? s.GlobalsRead : s.LocalsRead[k]) return;
    frameId = s.Frames[static_cast<size_t>(k)].Id;
  }
  int32_t start = 0, count = 0;
  if (!ReadScopeRun(frameId, globals ? "globals" : "locals", start, count)) return;
  {
    Lock lock(s.Tables);
    if (globals) {
      s.GlobalsStart = start;
      s.GlobalsCount = count;
      s.GlobalsRead = true;
    } else {
      s.LocalsStart[k] = start;
      s.LocalsCount[k] = count;
      s.LocalsRead[k] = true;
    }
  }
  if (!globals) return;
  ListGlobalNames(frameId);
  KeepProgramGlobals();
  BuildExtraGlobals(frameId);
}

void ListLibraryFiles(const std::string& folder, std::string& text) {
  auto listed = ListDirectory(folder);
  if (!listed) return;
  for (const DirEntry& e : listed.Value()) {
    if (e.isDirectory) ListLibraryFiles(JoinPath(folder, e.name), text);
    else text += Lower(e.name) + "|";
  }
}

std::vector<GlobalDeclaration> ParseTargetVariables(const std::string& listing, const std::string& programFile) {
  std::vector<GlobalDeclaration> out;
  size_t start = 0;
  while (start < listing.size()) {
    size_t end = listing.find('\n', start);
    if (end == std::string::npos) end = listing.size();
    std::string line = listing.substr(start, end - start);
    start = end + 1;
    while (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t tick = line.find('`');
    if (tick == std::string::npos || Lower(line.substr(0, tick)) != Lower(programFile)) continue;
    const size_t typeAt = line.find(": (", tick);
    if (typeAt == std::string::npos) continue;
    const size_t colon = typeAt > 0 ? line.rfind(':', typeAt - 1) : std::string::npos;
    if (colon == std::string::npos || colon <= tick) continue;
    int depth = 0;
    size_t close = std::string::npos;
    for (size_t i = typeAt + 2; i < line.size(); ++i) {
      if (line[i] == '(') ++depth;
      else if (line[i] == ')' && --depth == 0) {
        close = i;
        break;
      }
    }
    if (close == std::string::npos || close + 2 > line.size()) continue;
    const size_t eq = line.find(" = ", close + 2);
    std::string name = line.substr(close + 2, eq == std::string::npos ? std::string::npos : eq - close - 2);
    if (name.empty()) continue;
    out.push_back({name, line.substr(tick + 1, colon - tick - 1)});
  }
  return out;
}

namespace {

// A file of the language, not one of another language's (the runtime's C
// sources, whose statics share the program's module).
bool IsProgramSource(const std::string& file) {
  const size_t dot = file.find_last_of('.');
  if (dot == std::string::npos) return true;
  const std::string ext = Lower(file.substr(dot + 1));
  for (const char* foreign : {"c", "h", "cc", "cpp", "cxx", "hpp", "s"})
    if (ext == foreign) return false;
  return true;
}

// A path as one word of an LLDB command line.
std::string QuotedForLldb(const std::string& path) {
  std::string out = "\"";
  for (char c : path) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

bool IsNameUnit(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The spelling of `name` in the source text: the first whole word equal to
// it ignoring case (the debug information carries the language's folded
// upper case); the name itself when the text has none.
std::string SpellingIn(const std::string& text, const std::string& name) {
  const std::string want = Lower(name);
  if (want.empty()) return name;
  for (size_t at = 0; at + want.size() <= text.size(); ++at) {
    if (at > 0 && IsNameUnit(text[at - 1])) continue;
    if (at + want.size() < text.size() && IsNameUnit(text[at + want.size()])) continue;
    if (Lower(text.substr(at, want.size())) == want) return text.substr(at, want.size());
  }
  return name;
}

// The declaring file of a listing's "file:line".
std::string WithoutLine(const std::string& file) {
  const size_t colon = file.rfind(':');
  if (colon == std::string::npos || colon + 1 >= file.size()) return file;
  for (size_t i = colon + 1; i < file.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(file[i]))) return file;
  return file.substr(0, colon);
}

// Whether a global of a "globals" scope is the program's own: not one
// declared in another language's file (the runtime's C statics share the
// program's module).
bool DeclaredByTheProgram(const std::string& name, const std::vector<GlobalDeclaration>& declared) {
  const auto it = std::find_if(declared.begin(), declared.end(),
                               [&](const GlobalDeclaration& g) { return Lower(g.name) == Lower(name); });
  return !name.empty() && (it == declared.end() || IsProgramSource(WithoutLine(it->file)));
}

// Keeps, of the "globals" scope's rows, those not declared in another
// language's file (the runtime's C statics share the program's module),
// each named as the program's sources spell it.
void KeepProgramGlobals() {
  DebugSession& s = TheDebugSession();
  std::vector<GlobalDeclaration> declared;
  std::vector<int32_t> rows;
  std::vector<std::string> sources;
  {
    Lock lock(s.Tables);
    declared = s.GlobalDeclarations;
    sources = s.SourceFiles;
    for (int32_t i = 0; i < s.GlobalsCount; ++i) rows.push_back(s.ChildList[static_cast<size_t>(s.GlobalsStart + i)]);
  }
  std::vector<std::string> texts;
  for (const std::string& path : sources) {
    std::string text;
    if (IsProgramSource(path))
      if (auto bytes = ReadFileBytes(path)) text = bytes.Value();
    texts.push_back(std::move(text));
  }
  std::vector<int32_t> kept;
  std::vector<std::pair<int32_t, std::string>> renamed;
  for (int32_t row : rows) {
    std::string name;
    {
      Lock lock(s.Tables);
      name = s.Rows[static_cast<size_t>(row)].Name;
    }
    if (!DeclaredByTheProgram(name, declared)) continue;
    kept.push_back(row);
    for (const std::string& text : texts) {
      const std::string spelling = SpellingIn(text, name);
      if (spelling == name) continue;
      renamed.emplace_back(row, spelling);
      break;
    }
  }
  Lock lock(s.Tables);
  for (size_t i = 0; i < kept.size(); ++i) s.ChildList[static_cast<size_t>(s.GlobalsStart) + i] = kept[i];
  s.GlobalsCount = static_cast<int32_t>(kept.size());
  for (const auto& [row, spelling] : renamed) s.Rows[static_cast<size_t>(row)].Name = spelling;
}

// Globals that the "globals" scope leaves out, found once per session through
// LLDB's own listing; those declared in the language's package folder are not
// the program's and stay hidden.
void ListGlobalNames(int32_t frameId) {
  DebugSession& s = TheDebugSession();
  {
    Lock lock(s.Tables);
    if (s.GlobalNamesListed) return;
    s.GlobalNamesListed = true;
  }
  auto repl = [&](const std::string& expression, JsonDocument& doc, int timeoutMs) {
    return DapRequest("evaluate",
                      "{\"expression\":" + JsonQuote(expression) + ",\"frameId\":" + std::to_string(frameId) +
                          ",\"context\":\"repl\"}",
                      doc, timeoutMs);
  };
  JsonDocument doc;
  // Only the program's own module: the C library's and the loader's globals
  // would be read and formatted for nothing.
  if (!repl("`target variable -c --shlib " + QuotedForLldb(s.ProgramPath) + " -r .*", doc, 15000)) return;
  std::string library = "|";
  if (!s.LibraryFolder.empty()) ListLibraryFiles(s.LibraryFolder, library);
  const size_t slash = s.ProgramPath.find_last_of("/\\");
  const std::string programFile = slash == std::string::npos ? s.ProgramPath : s.ProgramPath.substr(slash + 1);
  const std::vector<GlobalDeclaration> declared =
      ParseTargetVariables(JsonMemberText(doc, JsonMember(doc, 0, "body"), "result"), programFile);
  {
    Lock lock(s.Tables);
    s.GlobalDeclarations = declared;
  }
  for (const GlobalDeclaration& g : declared) {
    if (!IsProgramSource(WithoutLine(g.file))) continue;  // the runtime's own statics
    bool known = false;
    {
      Lock lock(s.Tables);
      for (const auto& n : s.GlobalNames) known = known || Lower(n) == Lower(g.name);
    }
    if (known) continue;
    if (library.find("|" + Lower(g.file) + "|") != std::string::npos) {
      JsonDocument info;
      if (!repl("`source info -f " + g.file + " -c 1", info, 5000)) continue;
      std::string text = JsonMemberText(info, JsonMember(info, 0, "body"), "result");
      while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) text.pop_back();
      const size_t at = text.rfind("): ");
      if (at == std::string::npos) continue;
      const std::string source = text.substr(at + 3);
      const std::string folder = s.LibraryFolder;
      if (source == folder || (source.size() > folder.size() && source.starts_with(folder) &&
                               (source[folder.size()] == '/' || source[folder.size()] == '\\')))
        continue;
    }
    Lock lock(s.Tables);
    s.GlobalNames.push_back(g.name);
  }
}

void BuildExtraGlobals(int32_t frameId) {
  DebugSession& s = TheDebugSession();
  std::vector<std::string> names, scopeNames;
  {
    Lock lock(s.Tables);
    names = s.GlobalNames;
    for (int32_t i = 0; i < s.GlobalsCount; ++i)
      scopeNames.push_back(Lower(s.Rows[static_cast<size_t>(s.ChildList[static_cast<size_t>(s.GlobalsStart + i)])].Name));
  }
  std::vector<int32_t> rows;
  for (const std::string& name : names) {
    if (std::find(scopeNames.begin(), scopeNames.end(), Lower(name)) != scopeNames.end()) continue;
    JsonDocument doc;
    if (!DapEvaluate("::" + name, frameId, doc)) continue;
    const int32_t body = JsonMember(doc, 0, "body");
    const std::string result = JsonMemberText(doc, body, "result");
    if (result.ends_with("@ 0x0")) continue;
    rows.push_back(MakeVariableRow(name, result, JsonMemberText(doc, body, "type"), "::" + name,
                                   static_cast<int32_t>(RoundJsonNumber(JsonMemberNumber(doc, body, "variablesReference"))),
                                   frameId));
  }
  Lock lock(s.Tables);
  s.ExtraGlobalsStart = static_cast<int32_t>(s.ChildList.size());
  s.ExtraGlobalsCount = static_cast<int32_t>(rows.size());
  s.ChildList.insert(s.ChildList.end(), rows.begin(), rows.end());
}

// The row of the global named `lower` (lower-cased) that frame k's own
// source file declares, when that is another file than frame 0's: frame
// 0's globals are the first the watches look at, and a module may declare
// a global of the same name as the file of a caller's frame. -1 otherwise.
int32_t FileGlobalNamed(int32_t k, const std::string& lower) {
  DebugSession& s = TheDebugSession();
  DapReadScopes(0, true);  // the program's declarations, listed once a session
  int32_t frameId;
  bool read;
  {
    Lock lock(s.Tables);
    if (k <= 0 || k >= kMaxFrameCaches || k >= static_cast<int32_t>(s.Frames.size())) return -1;
    const StackFrame& frame = s.Frames[static_cast<size_t>(k)];
    if (frame.Path.empty() || frame.Path == s.Frames[0].Path) return -1;
    frameId = frame.Id;
    read = s.FileGlobalsRead[k];
  }
  if (!read) {
    int32_t start = 0, count = 0;
    if (!ReadScopeRun(frameId, "globals", start, count)) return -1;
    Lock lock(s.Tables);
    s.FileGlobalsStart[k] = start;
    s.FileGlobalsCount[k] = count;
    s.FileGlobalsRead[k] = true;
  }
  Lock lock(s.Tables);
  for (int32_t i = 0; i < s.FileGlobalsCount[k]; ++i) {
    const int32_t row = s.ChildList[static_cast<size_t>(s.FileGlobalsStart[k] + i)];
    const std::string& name = s.Rows[static_cast<size_t>(row)].Name;
    if (Lower(name) == lower && DeclaredByTheProgram(name, s.GlobalDeclarations)) return row;
  }
  return -1;
}

}  // namespace

int32_t ProgramHasLinesOf(const std::string& path) {
  DebugSession& s = TheDebugSession();
  if (!Stopped()) return -1;
  int32_t frameId = 0;
  {
    Lock lock(s.Tables);
    if (s.Frames.empty()) return -1;
    frameId = s.Frames[0].Id;
  }
  JsonDocument doc;
  if (!DapRequest("evaluate",
                  "{\"expression\":" + JsonQuote("`source info -f " + QuotedForLldb(path) + " -c 1") +
                      ",\"frameId\":" + std::to_string(frameId) + ",\"context\":\"repl\"}",
                  doc, 5000))
    return -1;
  // LLDB's own words: any other answer tells nothing either way.
  const std::string result = JsonMemberText(doc, JsonMember(doc, 0, "body"), "result");
  if (result.find("Lines found for file") != std::string::npos) return 1;
  if (result.find("error: No source filenames matched") != std::string::npos) return 0;
  return -1;
}

int32_t LocalCount(int32_t k) {
  DebugSession& s = TheDebugSession();
  if (!Stopped() || k < 0 || k >= kMaxFrameCaches) return 0;
  DapReadScopes(k, false);
  Lock lock(s.Tables);
  if (k >= static_cast<int32_t>(s.Frames.size())) return 0;
  return s.LocalsCount[k];
}

int32_t LocalRow(int32_t k, int32_t position) {
  DebugSession& s = TheDebugSession();
  if (position < 0 || position >= LocalCount(k)) return -1;
  Lock lock(s.Tables);
  return s.ChildList[static_cast<size_t>(s.LocalsStart[k] + position)];
}

int32_t GlobalCount() {
  DebugSession& s = TheDebugSession();
  if (!Stopped()) return 0;
  DapReadScopes(0, true);
  Lock lock(s.Tables);
  return s.Frames.empty() ? 0 : s.GlobalsCount + s.ExtraGlobalsCount;
}

int32_t GlobalRow(int32_t position) {
  DebugSession& s = TheDebugSession();
  if (position < 0 || position >= GlobalCount()) return -1;
  Lock lock(s.Tables);
  if (position < s.GlobalsCount) return s.ChildList[static_cast<size_t>(s.GlobalsStart + position)];
  return s.ChildList[static_cast<size_t>(s.ExtraGlobalsStart + position - s.GlobalsCount)];
}

int32_t ChildCount(int32_t r) {
  DebugSession& s = TheDebugSession();
  VariableRow row;
  {
    Lock lock(s.Tables);
    if (!ValidRow(r)) return 0;
    row = Row(r);
  }
  // Element counts are 64-bit; a list position is not, so a huge array is
  // capped rather than wrapped to a small or negative count.
  if (row.Kind == 1 || row.Kind == 2) return static_cast<int32_t>(std::min<int64_t>(row.ElementCount, INT32_MAX));
  if (row.Kind == 3 || row.VariablesReference <= 0) return 0;
  if (row.IsPointer && HexAddressValue(row.Value) == 0) return 0;
  if (!row.ChildrenRead) {
    int32_t count = 0;
    const int32_t start = DapReadVariables(row.VariablesReference, row.FrameId, row.EvaluateName, count, !row.IsPointer);
    Lock lock(s.Tables);
    Row(r).ChildRunStart = start;
    Row(r).ChildRunCount = count;
    Row(r).ChildrenRead = true;
    return count;
  }
  return row.ChildRunCount;
}

bool ElementIndices(const VariableRow& row, int64_t position, int64_t (&index)[8]) {
  if (row.Dimensions < 1 || row.Dimensions > 8 || position < 0) return false;
  uint64_t p = static_cast<uint64_t>(position);
  for (int32_t d = row.Dimensions - 1; d >= 0; --d) {
    const int64_t span = row.UpperBounds[d] - row.LowerBounds[d];
    if (span < 0 || span == INT64_MAX) return false;
    const uint64_t length = static_cast<uint64_t>(span) + 1;
    index[d] = row.LowerBounds[d] + static_cast<int64_t>(p % length);
    p /= length;
  }
  return true;
}

std::string ElementIndexText(const VariableRow& row, int64_t position) {
  int64_t index[8];
  if (!ElementIndices(row, position, index)) return "";
  std::string text;
  for (int32_t d = 0; d < row.Dimensions; ++d) text += (d ? ", " : "") + std::to_string(index[d]);
  return text;
}

int32_t ChildRow(int32_t r, int32_t position) {
  DebugSession& s = TheDebugSession();
  if (position < 0 || position >= ChildCount(r)) return -1;
  VariableRow row;
  {
    Lock lock(s.Tables);
    row = Row(r);
    if (row.Kind != 1 && row.Kind != 2) return s.ChildList[static_cast<size_t>(row.ChildRunStart + position)];
  }
  int64_t index[8];
  if (!ElementIndices(row, position, index)) return -1;
  const std::string indexText = ElementIndexText(row, position);
  std::string expression = row.EvaluateName;
  if (row.Kind == 1) {
    for (int32_t d = 0; d < row.Dimensions; ++d) expression += "[" + std::to_string(index[d] - row.LowerBounds[d]) + "]";
  } else {
    int64_t offset = 0, stride = 1;
    for (int32_t d = row.Dimensions - 1; d >= 0; --d) {
      offset += index[d] * stride;
      stride *= row.UpperBounds[d] - row.LowerBounds[d] + 1;
    }
    expression += ".data[" + std::to_string(offset) + "]";
  }
  const std::string name = row.Name + "(" + indexText + ")";
  JsonDocument doc;
  if (DapEvaluate(expression, row.FrameId, doc)) {
    const int32_t body = JsonMember(doc, 0, "body");
    return MakeVariableRow(name, JsonMemberText(doc, body, "result"), JsonMemberText(doc, body, "type"), expression,
                           static_cast<int32_t>(RoundJsonNumber(JsonMemberNumber(doc, body, "variablesReference"))),
                           row.FrameId);
  }
  return MakeVariableRow(name, "<unreadable>", "", expression, 0, row.FrameId);
}

int32_t FindChildByName(int32_t r, const std::string& name) {
  // An array's children are its elements, named with their indices, so no
  // member name is one of theirs; reading every element (an evaluation
  // each) only to find that out held the window for as long as a large
  // array takes. Only a lone element can be looked into (below).
  const VariableRow self = RowAt(r);
  if ((self.Kind == 1 || self.Kind == 2) && self.ElementCount != 1) return -1;
  const int32_t n = ChildCount(r);
  const std::string wanted = Lower(name);
  for (int32_t i = 0; i < n; ++i) {
    const int32_t c = ChildRow(r, i);
    if (Lower(RowAt(c).Name) == wanted) return c;
  }
  for (int32_t i = 0; i < n; ++i) {
    const int32_t c = ChildRow(r, i);
    const VariableRow row = RowAt(c);
    // A derived type holds its base type's fields in a part named base:
    // d.Legs is d.base.Legs, as the language writes it.
    if (row.Kind == 0 && row.VariablesReference >= 1 && !row.IsPointer &&
        (n == 1 || Lower(row.DisplayType) == Lower(row.Name) || Lower(row.Name) == "base")) {
      const int32_t hit = FindChildByName(c, name);
      if (hit >= 0) return hit;
    }
  }
  return -1;
}

std::string WithoutTypeSigil(std::string name) {
  if (name.size() > 1 && std::string_view("$%&!#").find(name.back()) != std::string_view::npos) {
    const char before = name[name.size() - 2];
    if (before == '_' || (before >= '0' && before <= '9') || ((before | 32) >= 'a' && (before | 32) <= 'z'))
      name.pop_back();
  }
  return name;
}

int32_t ResolveWatch(const std::string& expression, int32_t k) {
  DebugSession& s = TheDebugSession();
  if (!Stopped()) return -1;
  const std::string e = Trim(expression);
  static constexpr const char* kDelims = ".-([ ";
  size_t end = e.find_first_of(kDelims);
  if (end == std::string::npos) end = e.size();
  const std::string first = Lower(WithoutTypeSigil(e.substr(0, end)));
  if (first.empty()) return -1;
  int32_t current = -1;
  int32_t frames;
  {
    Lock lock(s.Tables);
    frames = static_cast<int32_t>(s.Frames.size());
  }
  if (k >= 0 && k < kMaxFrameCaches && k < frames) {
    int32_t self = -1;
    for (int32_t i = 0, n = LocalCount(k); i < n && current < 0; ++i) {
      const std::string local = Lower(RowAt(LocalRow(k, i)).Name);
      if (local == first) current = LocalRow(k, i);
      if (local == "this") self = LocalRow(k, i);
    }
    // Inside a method the object's fields are named bare, as its body
    // writes them, before the program's globals.
    if (current < 0 && self >= 0) current = FindChildByName(self, first);
    if (current < 0) current = FileGlobalNamed(k, first);
  }
  for (int32_t i = 0, n = GlobalCount(); i < n && current < 0; ++i)
    if (Lower(RowAt(GlobalRow(i)).Name) == first) current = GlobalRow(i);
  if (current < 0) return -1;
  size_t i = end;
  while (i < e.size() && current >= 0) {
    const char c = e[i];
    if (c == ' ') {
      ++i;
    } else if (c == '.' || (c == '-' && i + 1 < e.size() && e[i + 1] == '>')) {
      i += c == '.' ? 1 : 2;
      size_t stop = e.find_first_of(kDelims, i);
      if (stop == std::string::npos) stop = e.size();
      // A field may carry a sigil too (p.x%), which the language ignores.
      current = FindChildByName(current, WithoutTypeSigil(e.substr(i, stop - i)));
      i = stop;
    } else if (c == '(' || c == '[') {
      // The matching close: an index may itself be an element, a(b(1)).
      size_t close = i + 1;
      for (int depth = 1; close < e.size(); ++close) {
        if (e[close] == '(' || e[close] == '[') ++depth;
        if ((e[close] == ')' || e[close] == ']') && --depth == 0) break;
      }
      if (close >= e.size()) return -1;
      const VariableRow row = RowAt(current);
      if (row.Kind != 1 && row.Kind != 2) return -1;
      // The indexes at the top level of the list, each a number or a
      // variable (an element, a field) that holds one, as in items(j).
      std::vector<std::string> indexes(1);
      for (size_t at = i + 1, depth = 0; at < close; ++at) {
        if (e[at] == '(' || e[at] == '[') ++depth;
        if (e[at] == ')' || e[at] == ']') --depth;
        if (e[at] == ',' && depth == 0) indexes.emplace_back();
        else indexes.back() += e[at];
      }
      int64_t p = 0;
      int32_t d = 0;
      for (const std::string& index : indexes) {
        int64_t v;
        if (d >= row.Dimensions) return -1;
        if (!ParseInt64(index, v)) {
          const int32_t named = Trim(index).empty() ? -1 : ResolveWatch(index, k);
          if (named < 0) return -1;
          const VariableRow held = RowAt(named);
          if (held.Kind != 0 || !ParseInt64(held.Value, v)) return -1;
        }
        if (v < row.LowerBounds[d] || v > row.UpperBounds[d]) return -1;
        p = p * (row.UpperBounds[d] - row.LowerBounds[d] + 1) + (v - row.LowerBounds[d]);
        ++d;
      }
      if (d != row.Dimensions || p > INT32_MAX) return -1;
      current = ChildRow(current, static_cast<int32_t>(p));
      i = close + 1;
    } else {
      return -1;
    }
  }
  if (current < 0) return -1;
  Lock lock(s.Tables);
  const int32_t copy = AddVariableRow();
  s.Rows[static_cast<size_t>(copy)] = s.Rows[static_cast<size_t>(current)];
  s.Rows[static_cast<size_t>(copy)].Name = expression;
  return copy;
}

bool GlobalDeclaredOnlyIn(const std::string& name, const std::string& fileName) {
  DebugSession& s = TheDebugSession();
  Lock lock(s.Tables);
  bool here = false, elsewhere = false;
  for (const GlobalDeclaration& g : s.GlobalDeclarations) {
    if (Lower(g.name) != Lower(name)) continue;
    (Lower(WithoutLine(g.file)) == Lower(fileName) ? here : elsewhere) = true;
  }
  return here && !elsewhere;
}

VariableRow RowAt(int32_t r, bool* found) {
  DebugSession& s = TheDebugSession();
  Lock lock(s.Tables);
  if (found) *found = ValidRow(r);
  return ValidRow(r) ? Row(r) : VariableRow{};
}

bool RowHasChildren(int32_t r) {
  bool found = false;
  const VariableRow row = RowAt(r, &found);
  if (!found) return false;
  if (row.Kind == 1 || row.Kind == 2) return row.ElementCount > 0;
  if (row.Kind == 3 || row.VariablesReference <= 0) return false;
  if (row.IsPointer) return HexAddressValue(row.Value) != 0;
  return true;
}

}  // namespace vx
