/*
 * Parses a folder's project file, a line-by-line subset of TOML, into a ProjectManifest and
 * reports refused lines under kVXA0144. ReadManifestText cuts the text into lines and feeds them
 * to one Reader, which remembers the current table: a header sets it, and the keys below are
 * checked against that table's rules and appended to the manifest's parallel vectors. Keys and
 * values are read by ManifestReadKey and ManifestReadValue, which move a 1-based cursor and leave
 * a reason in its error field. Within Reader a reason travels up as a string, "" meaning accepted.
 * ReadProjectManifestShared puts a process-wide memo in front, checked against the file's present
 * text.
 */
#include "src/driver/modresolve/project.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "platform/fs.h"
#include "platform/path.h"
#include "src/run/context.h"
#include "src/base/diag_catalogue.h"
#include "src/base/diagnostics.h"
#include "src/driver/modresolve/packages.h"
#include "src/base/paths.h"
#include "src/base/text.h"
#include "src/lexer/keywords.h"

namespace vexa {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// `position` is 1-based, so the character it names is line[position - 1], and size + 1 means the
// end. The bound is tested first because the index would otherwise run past the text.
void SkipBlanks(ManifestLineReader& r) {
  while (r.position <= static_cast<int32_t>(r.line.size()) && IsBlank(r.line[static_cast<size_t>(r.position - 1)]))
    ++r.position;
}

bool AtEnd(const ManifestLineReader& r) { return r.position > static_cast<int32_t>(r.line.size()); }
// Needs !AtEnd(r); it does no bounds check of its own.
char Cur(const ManifestLineReader& r) { return r.line[static_cast<size_t>(r.position - 1)]; }

// Moves the cursor past blanks even when the answer is false, so a caller goes on at the next real
// character.
bool AtEndOrComment(ManifestLineReader& r) {
  SkipBlanks(r);
  return AtEnd(r) || Cur(r) == '#';
}

// The cast matters: isalnum is undefined for negative values, which bytes above 127 are where char
// is signed.
bool IsKeyChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; }

// Matches whole words by putting bars around both sides: "ex" in "exe|dll" looks for "|ex|" in
// "|exe|dll|" and fails. A list that starts with a bar also admits the empty value, since "||" is
// then found.
bool AllowedIn(std::string_view list, std::string_view value) {
  std::string hay = "|" + std::string(list) + "|";
  std::string needle = "|" + std::string(value) + "|";
  return hay.find(needle) != std::string::npos;
}

// Why no #import can reach a dependency of this name ("" when one can):
// an import path's first segment names the package, and a segment is a
// name that is no keyword.
std::string UnimportableDependency(const std::string& name) {
  const std::string head = "no #import can name the dependency '" + name + "': ";
  if (!IsImportName(name)) return head + "a package name begins with a letter and goes on with letters, digits and '_'";
  if (IsKeywordText(name)) return head + "'" + name + "' is a keyword";
  return "";
}

const char* KindName(ManifestValueKind k) {
  switch (k) {
    case kMvString: return "a string";
    case kMvArray: return "an array of strings";
    case kMvInteger: return "an integer";
    case kMvBoolean: return "true or false";
    default: return "a value";
  }
}

}  // namespace

// Gives project.toml precedence when both files exist; the reading functions test for that pair
// themselves and refuse it.
std::string ProjectFileName(const std::string& dir) {
  if (vx::IsRegularFile(JoinPath(dir, "project.toml"))) return "project.toml";
  if (vx::IsRegularFile(JoinPath(dir, "vexa.toml"))) return "vexa.toml";
  return "";
}

bool HasProjectFile(const std::string& dir) { return !ProjectFileName(dir).empty(); }

// Leaves the cursor just past the key, with blanks before '=' still unread. A dot is no bare key
// character, so `a.b = "x"` yields the key "a" and the caller then misses its '='.
bool ManifestReadKey(ManifestLineReader& r, std::string& key) {
  SkipBlanks(r);
  key.clear();
  if (!AtEnd(r) && (Cur(r) == '"' || Cur(r) == '\'')) {
    char q = Cur(r);
    // `position` is 1-based, so used as an index it already points one past the opening quote. For
    // `"a b" =` the search starts at 1, finds the quote at 4, takes 3 characters and leaves
    // position 6, just after the closing quote.
    size_t close = r.line.find(q, static_cast<size_t>(r.position));
    if (close == std::string::npos) {
      r.error = "unterminated quoted key";
      return false;
    }
    key = r.line.substr(static_cast<size_t>(r.position), close - static_cast<size_t>(r.position));
    r.position = static_cast<int32_t>(close) + 2;
    return true;
  }
  while (!AtEnd(r) && IsKeyChar(Cur(r))) {
    key.push_back(Cur(r));
    ++r.position;
  }
  if (key.empty()) {
    r.error = "expected a key";
    return false;
  }
  return true;
}

// Reads one value at the cursor and leaves the cursor just after it. On failure r.error holds the
// reason, `value` may hold a partial string and `kind` may be unset, so callers must test the
// result first. Arrays recurse into this function for their items.
bool ManifestReadValue(ManifestLineReader& r, std::string& value, ManifestValueKind& kind) {
  SkipBlanks(r);
  value.clear();
  if (AtEnd(r)) {
    r.error = "expected a value";
    return false;
  }
  const std::string& s = r.line;
  size_t i = static_cast<size_t>(r.position - 1);
  char c = s[i];
  if (c == '"') {
    // Tested before the plain string, or `"""` would read as an empty string followed by stray
    // text. `""` alone does not match, as fewer than three characters are left to compare.
    if (s.compare(i, 3, "\"\"\"") == 0) {
      r.error = "multi-line strings are not in the subset vexa reads";
      return false;
    }
    ++i;
    while (i < s.size() && s[i] != '"') {
      if (s[i] == '\\') {
        if (i + 1 >= s.size()) {
          r.error = "unterminated string";
          return false;
        }
        char e = s[i + 1];
        if (e == '"') value.push_back('"');
        else if (e == '\\') value.push_back('\\');
        else if (e == 'n') value.push_back('\n');
        else if (e == 't') value.push_back('\t');
        else if (e == 'u' && i + 6 <= s.size()) {
          std::string hex = s.substr(i + 2, 4);
          bool okHex = std::all_of(hex.begin(), hex.end(), [](char h) { return std::isxdigit(static_cast<unsigned char>(h)); });
          if (!okHex) {
            r.error = "unknown escape in a string";
            return false;
          }
          long code = std::stol(hex, nullptr, 16);
          value.push_back(code <= 127 ? static_cast<char>(code) : '?');
          i += 6;
          continue;
        } else {
          r.error = "unknown escape in a string";
          return false;
        }
        i += 2;
        continue;
      }
      value.push_back(s[i]);
      ++i;
    }
    if (i >= s.size()) {
      r.error = "unterminated string";
      return false;
    }
    // `i` is the 0-based index of the closing quote; one step past it and one for the 1-based
    // cursor make the 2.
    r.position = static_cast<int32_t>(i) + 2;
    kind = kMvString;
    return true;
  }
  // Single quotes make a literal string: backslashes stay as they are, which suits Windows paths.
  if (c == '\'') {
    size_t close = s.find('\'', i + 1);
    if (close == std::string::npos) {
      r.error = "unterminated string";
      return false;
    }
    value = s.substr(i + 1, close - i - 1);
    r.position = static_cast<int32_t>(close) + 2;
    kind = kMvString;
    return true;
  }
  if (c == '[') {
    // Items are read by a second reader over the text after '[', so its positions count from there
    // and its errors must be copied to the outer reader.
    ManifestLineReader inner;
    inner.line = s.substr(i + 1);
    inner.position = 1;
    std::vector<std::string> items;
    for (;;) {
      SkipBlanks(inner);
      if (AtEnd(inner)) {
        r.error = "unterminated array (arrays are single-line)";
        return false;
      }
      if (Cur(inner) == ']') break;
      std::string item;
      ManifestValueKind k;
      if (!ManifestReadValue(inner, item, k)) {
        r.error = inner.error;
        return false;
      }
      // A nested array comes back as kMvArray and is refused here as well.
      if (k != kMvString) {
        r.error = "only arrays of strings are in the subset vexa reads";
        return false;
      }
      // An empty array is handed on as an empty value, so [""] could not be told from [] once the
      // items are joined.
      if (item.empty()) {
        r.error = "an empty string in an array names nothing (the manifest's own directory is \".\")";
        return false;
      }
      items.push_back(item);
      SkipBlanks(inner);
      // The comma is skipped when it is there and not demanded, so a trailing one as in ["a",] is
      // accepted.
      if (!AtEnd(inner) && Cur(inner) == ',') ++inner.position;
    }
    // Items travel as one string with '\n' between them and none at the end; readers of the value
    // split it at '\n'.
    for (size_t k = 0; k < items.size(); ++k) {
      if (k) value.push_back('\n');
      value += items[k];
    }
    // Turns the inner position of ']' into the outer position after it. For `x = ["a"]`, i is 4
    // and inner.position is 4, giving 10, one past the line's 9 characters.
    r.position = static_cast<int32_t>(i) + 1 + inner.position + 1;
    kind = kMvArray;
    return true;
  }
  if (c == '{') {
    size_t close = s.find('}', i + 1);
    if (close == std::string::npos) {
      r.error = "unterminated inline table";
      return false;
    }
    // The text between the braces is passed on unread; Reader::Rules takes it apart with a reader
    // of its own.
    value = s.substr(i + 1, close - i - 1);
    r.position = static_cast<int32_t>(close) + 2;
    kind = kMvInlineTable;
    return true;
  }
  // A bare token also ends at ',' and '}', so it can stand inside an inline table's text. A value
  // that starts with '#', as in `x = # note`, gives an empty token and is refused below.
  size_t end = i;
  while (end < s.size() && !IsBlank(s[end]) && s[end] != '#' && s[end] != ',' && s[end] != '}') ++end;
  std::string token = s.substr(i, end - i);
  r.position = static_cast<int32_t>(end) + 1;
  if (token == "true" || token == "false") {
    value = token;
    kind = kMvBoolean;
    return true;
  }
  bool integer = !token.empty();
  // A sign counts only as the first character and '_' anywhere, so -1_000 passes and 1-2 does not.
  // The token stays text and is not converted, so its size cannot overflow.
  for (size_t k = 0; k < token.size() && integer; ++k) {
    char t = token[k];
    integer = (t >= '0' && t <= '9') || t == '_' || (k == 0 && (t == '+' || t == '-'));
  }
  if (!integer) {
    r.error = "'" + token + "' is not a value vexa reads (floats and dates are not in the subset)";
    return false;
  }
  value = token;
  kind = kMvInteger;
  return true;
}

// Tests the raw entry first, then the normalised one: a drive letter is caught by its ':', while
// sub/../../x shows that it climbs out only once it becomes ../x. An entry that names the folder
// itself is refused too.
bool RuntimeEntryIsContained(std::string_view entry) {
  if (entry.empty() || entry[0] == '/' || entry[0] == '\\' || entry.find(':') != std::string_view::npos) return false;
  std::string n = NormalizePath(entry);
  return !(n == "." || n == ".." || n.compare(0, 3, "../") == 0 || n[0] == '/');
}

// Expects `table` to start with "vendor." and `value` to be the '\n'-joined form of an array.
// Nothing is recorded until each entry has passed, so a refused key adds nothing to the manifest.
std::string ManifestVendorRuntime(ProjectManifest& m, const std::string& table, const std::string& value,
                                  ManifestValueKind kind) {
  if (kind != kMvArray) return "'runtime' in [" + table + "] is an array of strings";
  if (value.empty()) return "'runtime' in [" + table + "] is empty";
  size_t from = 0;
  // The added '\n' ends the last entry like the others, so find succeeds on every round.
  std::string v = value + "\n";
  while (from < v.size()) {
    size_t lf = v.find('\n', from);
    std::string e = v.substr(from, lf - from);
    from = lf + 1;
    // Entries name files inside the module's folder; after normalising, none
    // may climb out of it or name an absolute place.
    if (!RuntimeEntryIsContained(e))
      return "'runtime' in [" + table + "] holds paths relative to the module's directory, not '" + e + "'";
  }
  // The two vectors run in parallel: the module path after "vendor." and, at the same index, its
  // joined entries.
  m.runtimeModules.push_back(table.substr(7));
  m.runtimePaths.push_back(value);
  return "";
}

namespace {

struct TargetKey {
  const char* key;
  ManifestValueKind kind;
  const char* allowed;  // nullptr: any value
};

// The keys a plain [target.<name>] table takes, with the kind and, where given, the permitted
// words. TargetRules walks this table, so a new plain key needs no code of its own there.
constexpr TargetKey kTargetKeys[] = {
    {"kind", kMvString, "exe|dll|lib|app"}, {"subsystem", kMvString, "gui|console"}, {"main", kMvString, nullptr},
    {"output", kMvString, nullptr},         {"sources", kMvArray, nullptr},           {"resources", kMvArray, nullptr},
    {"libs", kMvArray, nullptr},            {"libpaths", kMvArray, nullptr},          {"options", kMvArray, nullptr},
    {"copy_to", kMvArray, nullptr},
};
// This list and the next serve the messages for a key put under the wrong sort of table. "options"
// is in neither because targets and profiles both take it. A target key missing from kTargetOnly
// would still be refused in a profile, but with the plain unknown-key message.
constexpr const char* kProfileOnly[] = {"inherits", "errors", "opt", "debug"};
constexpr const char* kTargetOnly[] = {"main", "output", "kind", "subsystem", "sources", "resources", "libs", "libpaths", "copy_to"};
constexpr const char* kOsNames[] = {"windows", "linux", "macos", "android"};

template <size_t N>
bool In(const char* const (&list)[N], std::string_view s) {
  for (const char* x : list)
    if (s == x) return true;
  return false;
}

// Lower case suffices here and in IsTargetNameChar because ReadHeader lowers the whole header name
// before testing it.
bool IsModulePathChar(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.'; }
bool IsTargetNameChar(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'; }

// Holds what must last from one line to the next. For each line, SetLine comes first, then Header
// or KeyLine; the line number is stored with new tables and keys, so a late SetLine would make the
// "first on line" messages wrong. It writes into the caller's manifest, which must outlive it.
class Reader {
 public:
  Reader(ProjectManifest& m, const std::string& path) : m_(m), path_(path) {}

  // Returns the reason a header line is refused, "" when it is taken.
  std::string ReadHeader(const std::string& line) {
    if (line.compare(0, 2, "[[") == 0) return "arrays of tables are not in the subset vexa reads";
    size_t close = line.find(']');
    if (close == std::string::npos) return "unterminated table header";
    // TOML lets blanks stand around the dots of a header ([target . app]);
    // the name is the same without them. A blank inside a part stays, for
    // the name rules below to refuse.
    std::string name;
    const std::string written = line.substr(1, close - 1);
    for (size_t from = 0;;) {
      const size_t dot = written.find('.', from);
      const std::string part = written.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
      const size_t b = part.find_first_not_of(" \t"), e = part.find_last_not_of(" \t");
      // A part of blanks alone becomes "", which also keeps substr from being called with npos,
      // where it would throw.
      name += b == std::string::npos ? "" : part.substr(b, e - b + 1);
      if (dot == std::string::npos) break;
      name += '.';
      from = dot + 1;
    }
    name = AsciiLower(name);
    // The table is taken over before the name is judged. After a refused header, the keys below
    // therefore belong to that header and not to the table before it.
    table_ = name;
    haveTable_ = true;
    keyLines_.clear();
    // `close` is 0-based and the cursor 1-based, so + 2 starts just after ']': in `[package] # x`
    // that is position 10.
    ManifestLineReader r{line, static_cast<int32_t>(close) + 2, ""};
    if (!AtEndOrComment(r)) return "text after a table header";
    // TOML gives a table once; read on, a second [target.app] copied from
    // the first would quietly change the target's keys.
    if (const auto [first, added] = tableLines_.emplace(name, line_); !added)
      return "[" + name + "] is given a second time (first on line " + std::to_string(first->second) + ")";
    // These names are accepted without a look at what follows the dot. A wrong third part under
    // dependencies comes to light in Rules, at the table's first key.
    if (name == "package" || name == "dependencies" || name == "defines" || name == "run" ||
        name.compare(0, 4, "run.") == 0 || name.compare(0, 13, "dependencies.") == 0)
      return "";
    if (name.compare(0, 7, "vendor.") == 0) {
      std::string mod = name.substr(7);
      if (mod.empty() || !std::all_of(mod.begin(), mod.end(), IsModulePathChar))
        return "'" + mod + "' in [vendor.<module>] is not a module path";
      return "";
    }
    bool target = name.compare(0, 7, "target.") == 0;
    bool profile = name.compare(0, 8, "profile.") == 0;
    if (!target && !profile) return "unknown table [" + name + "]";
    // [target.app.linux] leaves "app.linux" here, split into base "app" and sub "linux". Only the
    // first dot splits, so "linux.x" would be the sub of a deeper name and is refused. Profiles
    // take no sub-table.
    std::string rest = name.substr(target ? 7 : 8);
    std::string base = rest, sub;
    size_t dot = rest.find('.');
    if (dot != std::string::npos) {
      base = rest.substr(0, dot);
      sub = rest.substr(dot + 1);
      if (profile || !(sub == "defines" || sub == "app" || In(kOsNames, sub))) return "unknown table [" + name + "]";
    }
    if (!base.empty() && !std::all_of(base.begin(), base.end(), IsTargetNameChar))
      return "'" + base + "' is not a name a target or profile may have (letters, digits, '_' and '-')";
    // A name is listed once, at its first header; the set keeps that check
    // from growing with the number of targets.
    std::vector<std::string>& names = target ? m_.targetNames : m_.profileNames;
    // [target.app] and [target.app.linux] share the base "app", so the name enters the list once,
    // in order of first appearance. A target is listed even when its table holds no keys.
    if ((target ? seenTargets_ : seenProfiles_).insert(base).second) names.push_back(base);
    return "";
  }

  // Lines under [run] and [run.*] are passed over before any parsing, so they may hold syntax that
  // the readers above would refuse.
  bool SkipsKeys() const { return table_ == "run" || table_.compare(0, 4, "run.") == 0; }

  // The line about to be read, for the reasons that name an earlier one.
  void SetLine(int line) { line_ = line; }

  // Syntax is judged before meaning: only a line that parses whole, up to a comment or the end,
  // reaches the table and duplicate checks and then Rules.
  std::string KeyLine(const std::string& line) {
    ManifestLineReader r{line, 1, ""};
    std::string key, value;
    ManifestValueKind kind = kMvString;
    std::string reason;
    if (!ManifestReadKey(r, key)) {
      reason = r.error;
    } else {
      SkipBlanks(r);
      if (AtEnd(r) || Cur(r) != '=') {
        reason = "expected '=' after '" + key + "'";
      } else {
        ++r.position;
        if (!ManifestReadValue(r, value, kind)) reason = r.error;
        else if (!AtEndOrComment(r)) reason = "text after the value of '" + key + "'";
      }
    }
    if (reason.empty()) {
      // A flag of its own is needed because table_ can be empty after a header too, as with [].
      if (!haveTable_) return "'" + key + "' is outside any table";
      // As for tables: the later of two values would win without a word.
      if (const auto [first, added] = keyLines_.emplace(key, line_); !added && !headerRejected_)
        return "'" + key + "' in [" + table_ + "] is given a second time (first on line " +
               std::to_string(first->second) + ")";
      // The header above was said to be wrong already: its keys measured
      // against a table that is none ([targt.app] read as a dependency)
      // would only add reasons that mislead.
      if (!headerRejected_) reason = Rules(key, value, kind);
    }
    return reason;
  }

  // A table header, noting whether it was rejected.
  std::string Header(const std::string& line) {
    std::string reason = ReadHeader(line);
    headerRejected_ = !reason.empty();
    return reason;
  }

 private:
  // Dispatches on the table name. Checks come before the push_backs in each branch, so a refused
  // key leaves the parallel vectors equal in length.
  std::string Rules(const std::string& key, const std::string& value, ManifestValueKind kind) {
    const std::string& t = table_;
    if (t == "package") {
      if (key == "name") {
        if (kind != kMvString) return "[package] name is a string";
        m_.packageName = AsciiLower(value);
        return "";
      }
      // Accepted and dropped: neither the value nor its kind is looked at.
      if (key == "version" || key == "description" || key == "license" || key == "authors" || key == "repository")
        return "";
      return "unknown key '" + key + "' in [package]";
    }
    if (t == "dependencies") {
      if (kind != kMvInlineTable) return "a dependency is an inline table: " + key + " = { path = \"...\" }";
      // Reads the pairs between the braces: { path = "../json" } arrives as ` path = "../json" `.
      // "version" is parsed and ignored, and a pair's trailing comma may be left out.
      ManifestLineReader r{value, 1, ""};
      std::string path;
      bool havePath = false;
      for (;;) {
        SkipBlanks(r);
        if (AtEnd(r)) break;
        std::string k, v;
        ManifestValueKind vk;
        if (!ManifestReadKey(r, k)) return r.error;
        SkipBlanks(r);
        if (AtEnd(r) || Cur(r) != '=') return "expected '=' after '" + k + "'";
        ++r.position;
        if (!ManifestReadValue(r, v, vk)) return r.error;
        if (k == "path") {
          if (vk != kMvString) return "a dependency's path is a string";
          path = v;
          havePath = true;
        } else if (k != "version") {
          return "a dependency takes 'path' in v1, not '" + k + "'";
        }
        SkipBlanks(r);
        if (!AtEnd(r) && Cur(r) == ',') ++r.position;
      }
      if (!havePath) return "a dependency needs 'path' in v1";
      // Tests the name as written, while the stored one is lowered, in line with the names that
      // come from lowered [dependencies.<name>] headers.
      if (std::string why = UnimportableDependency(key); !why.empty()) return why;
      m_.depNames.push_back(AsciiLower(key));
      m_.depPaths.push_back(JoinProjectPath(m_.dir, path));
      return "";
    }
    if (t == "defines") {
      if (kind != kMvString) return "a define's value is a string";
      // Stored in the form NAME=value: `LEVEL = "2"` becomes "LEVEL=2". The key keeps its letter
      // case, unlike table names.
      m_.defines.push_back(key + "=" + value);
      return "";
    }
    if (t.compare(0, 7, "vendor.") == 0) {
      if (key == "runtime") return ManifestVendorRuntime(m_, t, value, kind);
      if (key == "links") {
        if (kind != kMvArray) return "'links' in [" + t + "] is an array of strings";
        if (value.empty()) return "'links' in [" + t + "] is empty";
        // Bars stand around each word, so ["static", "dynamic"] becomes "|static|dynamic|" and a
        // search for "|static|" finds whole words.
        std::string kinds = "|", wrong;
        size_t from = 0;
        std::string v = value + "\n";
        while (from < v.size()) {
          size_t lf = v.find('\n', from);
          std::string e = v.substr(from, lf - from);
          from = lf + 1;
          if (e != "static" && e != "dynamic") wrong = e;
          kinds += e + "|";
        }
        if (!wrong.empty()) return "'links' in [" + t + "] holds \"static\" and \"dynamic\", not '" + wrong + "'";
        m_.linkModules.push_back(t.substr(7));
        m_.linkKinds.push_back(kinds);
        return "";
      }
      return "unknown key '" + key + "' in [" + t + "]";
    }
    bool target = t.compare(0, 7, "target.") == 0;
    bool profile = t.compare(0, 8, "profile.") == 0;
    if (target || profile) return TargetRules(key, value, kind, target);
    // [dependencies.<name>] and [dependencies.<name>.defines], and rejected headers.
    std::string rest = t.size() > 13 ? t.substr(13) : "";
    // A plain name is a dependency given as its own table. In "json.defines" the dot splits off
    // the scope "json", and the key becomes a define of that dependency.
    size_t dot = rest.find('.');
    if (dot == std::string::npos) {
      if (key != "path") return "a dependency takes 'path' in v1, not '" + key + "'";
      if (kind != kMvString) return "a dependency's path is a string";
      if (std::string why = UnimportableDependency(rest); !why.empty()) return why;
      m_.depNames.push_back(rest);
      m_.depPaths.push_back(JoinProjectPath(m_.dir, value));
      return "";
    }
    if (rest.substr(dot + 1) != "defines") return "unknown table [" + t + "]";
    if (kind != kMvString) return "a define's value is a string";
    // Scope and define share an index. The scope is not checked against depNames, because its
    // table may come earlier in the file than the dependency itself.
    m_.depDefineScopes.push_back(rest.substr(0, dot));
    m_.depDefines.push_back(key + "=" + value);
    return "";
  }

  // Entries are stored flat, as name, key and value at one index of three vectors. What a
  // sub-table adds is folded into the key, so a reader of the entries must look for the spellings
  // made here.
  std::string TargetRules(const std::string& key, const std::string& value, ManifestValueKind kind, bool target) {
    const std::string& t = table_;
    std::string rest = t.substr(target ? 7 : 8);
    size_t dot = rest.find('.');
    std::string name = dot == std::string::npos ? rest : rest.substr(0, dot);
    std::string sub = dot == std::string::npos ? "" : rest.substr(dot + 1);
    // Returns "", so `return record(...)` both stores the entry and reports acceptance.
    auto record = [&](const std::string& recordedKey, const std::string& recordedValue) {
      if (target) {
        m_.targetEntryTargets.push_back(name);
        m_.targetEntryKeys.push_back(recordedKey);
        m_.targetEntryValues.push_back(recordedValue);
      } else {
        m_.profileEntryProfiles.push_back(name);
        m_.profileEntryKeys.push_back(recordedKey);
        m_.profileEntryValues.push_back(recordedValue);
      }
      return std::string();
    };
    auto wrongKind = [&](const char* expected) { return "'" + key + "' in [" + t + "] is " + expected; };
    auto notAllowed = [&](const char* list) {
      return "'" + key + "' in [" + t + "] is one of " + list + ", not '" + value + "'";
    };
    if (target && sub == "defines") {
      if (kind != kMvString) return "a define's value is a string";
      // The defines of a target share the key "define", one entry for each; the define's own name
      // moves into the value.
      return record("define", key + "=" + value);
    }
    if (target && sub == "app") {
      if (key == "id" || key == "label" || key == "assets" || key == "version" || key == "icon" || key == "key") {
        if (kind != kMvString) return wrongKind("a string");
        return record("app." + key, value);
      }
      if (key == "bundle") {
        if (kind != kMvBoolean) return wrongKind("true or false");
        return record("app." + key, value);
      }
      if (key == "permissions") {
        if (kind != kMvArray) return wrongKind("an array of strings");
        return record("app." + key, value);
      }
      return "unknown key '" + key + "' in [" + t + "]: it holds id, label, assets, version, icon, key, permissions and bundle";
    }
    if (target && !sub.empty()) {
      if (key == "sources" || key == "resources" || key == "libs" || key == "libpaths" || key == "options") {
        if (kind != kMvArray) return wrongKind("an array of strings");
        // The system becomes a suffix: libs under [target.app.linux] is stored as "libs@linux",
        // apart from the plain "libs" of [target.app].
        return record(key + "@" + sub, value);
      }
      return "unknown key '" + key + "' in [" + t + "]: an OS table holds sources, resources, libs, libpaths and options";
    }
    if (target) {
      // Must come before the table walk, whose final message would not tell the user which sort of
      // table the key belongs to.
      if (In(kProfileOnly, key))
        return "unknown key '" + key + "' in [" + t + "]: it is a [profile.<name>] key, and a key belongs to the table header above it";
      for (const TargetKey& tk : kTargetKeys) {
        if (key != tk.key) continue;
        // The kind is checked before the permitted words, so `kind = 1` is told that a string is
        // wanted instead of being given the list of words.
        if (kind != tk.kind) return wrongKind(KindName(tk.kind));
        if (tk.allowed && !AllowedIn(tk.allowed, value)) return notAllowed(tk.allowed);
        return record(key, value);
      }
      return "unknown key '" + key + "' in [" + t + "]";
    }
    if (In(kTargetOnly, key))
      return "unknown key '" + key + "' in [" + t + "]: it is a [target.<name>] key, and a key belongs to the table header above it";
    if (key == "inherits") {
      if (kind != kMvString) return wrongKind("a string");
      return record(key, value);
    }
    if (key == "errors") {
      if (kind != kMvString) return wrongKind("a string");
      // The leading bar admits `errors = ""` as a setting of its own beside e, ex and exx.
      if (!AllowedIn("|e|ex|exx", value)) return notAllowed("|e|ex|exx");
      return record(key, value);
    }
    if (key == "opt") {
      // The level is an integer or the string "s": `opt = 2` is taken and `opt = "2"` is refused.
      // The recorded value is plain text in both cases.
      if (kind == kMvInteger) {
        if (!AllowedIn("0|1|2|3", value)) return notAllowed("0|1|2|3");
        return record(key, value);
      }
      if (kind == kMvString) {
        if (!AllowedIn("s", value)) return notAllowed("s");
        return record(key, value);
      }
      return wrongKind("an integer");
    }
    if (key == "debug") {
      if (kind != kMvBoolean) return wrongKind("true or false");
      return record(key, value);
    }
    if (key == "options") {
      if (kind != kMvArray) return wrongKind("an array of strings");
      return record(key, value);
    }
    return "unknown key '" + key + "' in [" + t + "]";
  }

  ProjectManifest& m_;
  std::string path_;
  std::string table_;
  bool haveTable_ = false;
  bool headerRejected_ = false;  // the last header line was refused
  // Kept apart so that a target and a profile of the same name are each listed.
  std::unordered_set<std::string> seenTargets_, seenProfiles_;
  int line_ = 0;
  // Lasts for the whole file, whereas keyLines_ is emptied at each header; the same key may thus
  // appear in different tables.
  std::unordered_map<std::string, int> tableLines_;  // each header's first line
  std::unordered_map<std::string, int> keyLines_;    // the current table's keys' lines
};

// The project file `path` of the folder `dir`, its text being `bytes`.
bool ReadManifestText(DiagnosticSink& sink, const std::string& dir, const std::string& path, std::string_view bytes,
                      ProjectManifest& m) {
  const int row = kVXA0144;
  // Set before any line is read, because Reader joins dependency paths to it as it meets them.
  m.dir = NormalizePath(dir);
  // Only the name is reset. The vectors are appended to, so the caller passes a manifest that
  // holds no entries yet.
  m.packageName.clear();
  Reader reader(m, path);
  // Editors on Windows save a byte-order mark before the first table; it
  // is no part of the text, as every other TOML reader of the IDE takes it.
  std::string_view text = bytes;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  // A refused line does not stop the loop, so one run reports the faults of the whole file.
  bool bad = false;
  size_t from = 0;
  int lineNo = 0;
  // `<=` lets an empty file, or the empty piece after a final '\n', go through once as a blank
  // line; the breaks on `lf` then end the loop.
  while (from <= text.size()) {
    size_t lf = text.find('\n', from);
    if (lf == std::string::npos) lf = text.size();
    std::string line(text.substr(from, lf - from));
    from = lf + 1;
    ++lineNo;
    // Files with CRLF ends leave a '\r' before the '\n'; kept, it would count as text after a
    // value or header.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t b = line.find_first_not_of(" \t");
    if (b == std::string::npos) {
      if (lf >= text.size()) break;
      continue;
    }
    line = line.substr(b);
    std::string reason;
    reader.SetLine(lineNo);
    if (line[0] == '#') reason = "";
    else if (line[0] == '[') reason = reader.Header(line);
    else if (!reader.SkipsKeys()) reason = reader.KeyLine(line);
    if (!reason.empty()) {
      ReportDiagNoRange(sink, row, path + "(" + std::to_string(lineNo) + "): " + reason);
      bad = true;
    }
    if (lf >= text.size()) break;
  }
  if (bad) return false;
  // Reached only when no line was refused, so a name line with an error of its own does not also
  // bring "name is required". An explicit empty name is refused here.
  if (m.packageName.empty()) {
    ReportDiagNoRange(sink, row, path + ": [package] name is required");
    return false;
  }
  return true;
}

}  // namespace

// False comes without a diagnostic when the folder has no project file or the file cannot be read;
// other failures have been reported. After false, `m` may be partly filled.
bool ReadProjectManifestInto(DiagnosticSink& sink, const std::string& dir, ProjectManifest& m) {
  std::string name = ProjectFileName(dir);
  if (name.empty()) return false;
  std::string path = JoinPath(dir, name);
  const int row = kVXA0144;
  if (name == "project.toml" && vx::IsRegularFile(JoinPath(dir, "vexa.toml"))) {
    ReportDiagNoRange(sink, row, path + ": its directory also holds vexa.toml -- keep one of the two");
    return false;
  }
  auto bytes = vx::ReadFileBytes(path);
  if (!bytes) return false;
  return ReadManifestText(sink, dir, path, bytes.Value(), m);
}

bool ReadProjectManifest(CompilerContext& c, const std::string& dir, ProjectManifest& m) {
  return ReadProjectManifestInto(c.diagnostics, dir, m);
}

namespace {

// The project files read in this process, by folder as named. An entry
// holds only a file that was accepted, and is replaced as soon as the file
// at its path holds other text. It is known by its text, not its size and
// time: two saves within the file system's time step (a second on some)
// can leave both as they were, and the file is small.
struct ManifestMemo {
  struct Entry {
    std::string name;  // project.toml or vexa.toml
    std::string text;
    std::shared_ptr<const ProjectManifest> manifest;
  };
  // Guards `entries`. The manifests themselves are const and shared, so a caller may go on using
  // one without the lock, even after its entry is replaced.
  std::mutex lock;
  std::unordered_map<std::string, Entry> entries;
};

ManifestMemo& TheManifestMemo() {
  // A function-local static is initialised once even when several threads arrive together.
  static ManifestMemo memo;
  return memo;
}

}  // namespace

// Returns null for a missing, unreadable or refused file. The file is read on each call, and a
// match saves the parsing. A refused text is not stored, so its diagnostics appear again at each
// request.
std::shared_ptr<const ProjectManifest> ReadProjectManifestShared(CompilerContext& c, const std::string& dir) {
  const std::string name = ProjectFileName(dir);
  if (name.empty()) return nullptr;
  const std::string path = JoinPath(dir, name);
  // Both files present is refused at every read, so it is never taken from the memo.
  if (name == "project.toml" && vx::IsRegularFile(JoinPath(dir, "vexa.toml"))) {
    // Called for its diagnostic alone; it meets the same pair of files and refuses them.
    ProjectManifest refused;
    (void)ReadProjectManifestInto(c.diagnostics, dir, refused);
    return nullptr;
  }
  auto bytes = vx::ReadFileBytes(path);
  if (!bytes) return nullptr;
  ManifestMemo& memo = TheManifestMemo();
  {
    // Held for the lookup only and released before parsing. Two threads may then parse the same
    // new text; the later one replaces the entry, and both hold valid manifests.
    std::lock_guard<std::mutex> hold(memo.lock);
    const auto it = memo.entries.find(dir);
    if (it != memo.entries.end() && it->second.name == name && it->second.text == bytes.Value())
      return it->second.manifest;
  }
  auto m = std::make_shared<ProjectManifest>();
  if (!ReadManifestText(c.diagnostics, dir, path, bytes.Value(), *m)) return nullptr;
  std::lock_guard<std::mutex> hold(memo.lock);
  // The text is moved into the entry only now, since the parser was reading it through a view.
  memo.entries[dir] = ManifestMemo::Entry{name, std::move(bytes.Value()), m};
  return m;
}

// Changes the separators written in the manifest to the platform's before joining, so one project
// file can serve several systems. Both ways of giving a dependency's path come through here.
std::string JoinProjectPath(std::string_view dir, std::string_view written) {
  return JoinPath(dir, vx::NativeSeparators(written));
}

}  // namespace vexa
