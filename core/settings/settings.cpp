#include "core/settings/settings.h"

#include <algorithm>

#include "base/text.h"
#include "core/i18n/i18n.h"
#include "core/textcase/textcase.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "platform/platform.h"

namespace vx {

namespace {

int32_t Clamp(int64_t v, int32_t lo, int32_t hi) { return static_cast<int32_t>(std::clamp<int64_t>(v, lo, hi)); }

std::u16string TrimLower(const std::u16string& s) { return LowerText(TrimSpaces(s)); }

std::u16string Bool(bool b) { return b ? u"true" : u"false"; }
std::u16string Int(int64_t v) { return U16(std::to_string(v)); }

std::u16string ActiveBuildNameOf(const std::vector<BuildProfile>& builds) {
  for (const auto& b : builds)
    if (b.isDefault) return b.name;
  return builds.empty() ? std::u16string() : builds.front().name;
}

}  // namespace

void InitSettings(Settings& settings) { settings = Settings(); }

std::vector<BuildProfile> DefaultBuilds() {
  return {{u"Debug", u"-g -exx", true}, {u"Release", u"-O2", false}, {u"MinSizeRel", u"-Os", false}};
}

Settings DefaultSettings() {
  Settings s;
  s.builds = DefaultBuilds();
  return s;
}

std::u16string ActiveBuildName(const Settings& settings) { return ActiveBuildNameOf(settings.builds); }

Result<std::string> DefaultSettingsPath() {
  auto dir = AppConfigDir();
  if (!dir) return Failed{dir.Failure()};
  return JoinPath(dir.Value(), "settings.toml");
}

LoadedSettings LoadSettings(const std::string& path) {
  LoadedSettings out;
  if (!PathExists(path)) {
    out.settings = DefaultSettings();
    return out;
  }
  auto bytes = ReadRegularFile(path, SIZE_MAX);
  if (!bytes) {
    out.ok = false;
    out.message = U16(bytes.Failure());
    return out;
  }
  auto doc = ParseToml(bytes.Value());
  if (!doc) {
    out.ok = false;
    out.line = doc.Failure().line;
    out.message = U16(doc.Failure().message);
    return out;
  }
  out.settings = SettingsFromToml(doc.Value());
  out.notes = SettingsValueNotes(doc.Value(), U16(bytes.Value()));
  out.text = std::move(bytes).Value();
  return out;
}

std::vector<std::u16string> SettingsTextNotes(const std::string& text) {
  auto doc = ParseToml(text);
  return doc ? SettingsValueNotes(doc.Value(), U16(text)) : std::vector<std::u16string>{};
}

namespace {

enum class SettingKind { Bool, Int, Text, Word, Choice, ChoiceUntrimmed, List, IncludeList, Pairs, BuildDefault };

// A key of settings.toml with the kind of value it takes and, for
// integers, the range it clamps to.
struct ValueRule {
  const char* table;
  const char* key;
  SettingKind kind;
  int32_t min = 0, max = 0;
};
constexpr ValueRule kValueRules[] = {
#define VX_SETTING(table, key, kind, member, lo, hi, words, comment) {#table, #key, SettingKind::kind, lo, hi},
#include "core/settings/settings_keys.def"
#undef VX_SETTING
};

// What is wrong with a value under its rule, "" when nothing is.
std::u16string ValueFault(const ValueRule& rule, const TomlNode& value) {
  switch (rule.kind) {
    case SettingKind::Bool:
      return value.kind == TomlKind::Boolean ? u"" : Translate(u"settings.want_bool", u"expected true or false");
    case SettingKind::Text:
    case SettingKind::Word:
    case SettingKind::Choice:
    case SettingKind::ChoiceUntrimmed:
    case SettingKind::BuildDefault:
      return value.kind == TomlKind::String ? u"" : Translate(u"settings.want_text", u"expected a text in quotes");
    case SettingKind::Int: {
      const std::u16string lo = U16(std::to_string(rule.min)), hi = U16(std::to_string(rule.max));
      if (value.kind != TomlKind::Integer)
        return FormatText(Translate(u"settings.want_number", u"expected a whole number from {0} to {1}"), {lo, hi});
      if (value.integer < rule.min || value.integer > rule.max)
        return FormatText(Translate(u"settings.out_of_range", u"{0} is out of range: expected {1} to {2}"),
                          {U16(std::to_string(value.integer)), lo, hi});
      return u"";
    }
    case SettingKind::List:
    case SettingKind::IncludeList:
    case SettingKind::Pairs:
      return u"";
  }
  return u"";
}

// The words of a blank-separated list.
std::vector<std::u16string_view> Words(std::u16string_view list) {
  std::vector<std::u16string_view> words;
  for (size_t at = 0; at < list.size();) {
    size_t end = list.find(u' ', at);
    if (end == std::u16string_view::npos) end = list.size();
    if (end > at) words.push_back(list.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

// The index of `word` among the blank-separated `words`, -1 when it is none.
int32_t WordIndex(std::u16string_view words, std::u16string_view word) {
  const std::vector<std::u16string_view> all = Words(words);
  const auto it = std::find(all.begin(), all.end(), word);
  return it == all.end() ? -1 : static_cast<int32_t>(it - all.begin());
}

// The word at `index` of the blank-separated `words`, "" when there is none.
std::u16string WordAt(std::u16string_view words, int64_t index) {
  const std::vector<std::u16string_view> all = Words(words);
  return index >= 0 && index < static_cast<int64_t>(all.size()) ? std::u16string(all[static_cast<size_t>(index)])
                                                                : std::u16string();
}

// Reading a key by the kind of its row; a key that is missing or of no use
// leaves the value it had (the default).
void ReadBool(const TomlNode& t, const char* key, bool& v, int32_t, int32_t, std::u16string_view) {
  v = GetBool(t, key, v);
}
void ReadInt(const TomlNode& t, const char* key, int32_t& v, int32_t lo, int32_t hi, std::u16string_view) {
  v = Clamp(GetInt(t, key, v), lo, hi);
}
void ReadText(const TomlNode& t, const char* key, std::u16string& v, int32_t, int32_t, std::u16string_view) {
  v = GetString(t, key, v);
}
void ReadWord(const TomlNode& t, const char* key, std::u16string& v, int32_t, int32_t, std::u16string_view words) {
  const std::u16string w = TrimLower(GetString(t, key, v));
  if (!w.empty() && (words.empty() || WordIndex(words, w) >= 0)) v = w;
}
template <class T>
void ReadChoice(const TomlNode& t, const char* key, T& v, int32_t, int32_t, std::u16string_view words) {
  const int32_t index = WordIndex(words, TrimLower(GetString(t, key, u"")));
  if (index >= 0) v = static_cast<T>(index);
}
template <class T>
void ReadChoiceUntrimmed(const TomlNode& t, const char* key, T& v, int32_t, int32_t, std::u16string_view words) {
  const int32_t index = WordIndex(words, LowerText(GetString(t, key, u"")));
  if (index >= 0) v = static_cast<T>(index);
}
void ReadList(const TomlNode& t, const char* key, std::vector<std::u16string>& v, int32_t, int32_t,
              std::u16string_view) {
  v = GetStringArray(t, key);
}
void ReadPairs(const TomlNode& t, const char* key, std::vector<StringPair>& v, int32_t, int32_t,
               std::u16string_view) {
  v = GetStringPairs(t, key);
}
// The build in force is chosen once the [[builds]] entries are read.
void ReadBuildDefault(const TomlNode&, const char*, std::vector<BuildProfile>&, int32_t, int32_t,
                      std::u16string_view) {}

// The table a key is read from: its own; the include paths of [build]
// fall back to those of [compiler], where older files kept them.
TomlNode KeyTable(const TomlNode& doc, const char* table, const char* key, SettingKind kind) {
  TomlNode t = GetTable(doc, table);
  if (kind == SettingKind::IncludeList && !t.Find(key)) return GetTable(doc, "compiler");
  return t;
}
void ReadIncludeList(const TomlNode& t, const char* key, std::vector<std::u16string>& v, int32_t lo, int32_t hi,
                     std::u16string_view words) {
  ReadList(t, key, v, lo, hi, words);
}

// Writing a key by the kind of its row, with its comment.
void OpenSection(std::u16string& t, const char*& section, const char* table) {
  if (section && std::string_view(section) == table) return;
  t += (section ? u"\n[" : u"[") + U16(table) + u"]\n";
  section = table;
}
void WriteBool(std::u16string& t, std::u16string_view key, bool v, bool, std::u16string_view,
               std::u16string_view comment) {
  t += KeyValueLine(key, Bool(v), comment);
}
void WriteInt(std::u16string& t, std::u16string_view key, int32_t v, int32_t, std::u16string_view,
              std::u16string_view comment) {
  t += KeyValueLine(key, Int(v), comment);
}
void WriteText(std::u16string& t, std::u16string_view key, const std::u16string& v, const std::u16string&,
               std::u16string_view, std::u16string_view comment) {
  t += KeyValueLine(key, TomlString(v), comment);
}
void WriteWord(std::u16string& t, std::u16string_view key, const std::u16string& v, const std::u16string& d,
               std::u16string_view words, std::u16string_view comment) {
  WriteText(t, key, v, d, words, comment);
}
// A value that names no word is written as the default's word.
template <class T>
void WriteChoice(std::u16string& t, std::u16string_view key, T v, T d, std::u16string_view words,
                 std::u16string_view comment) {
  std::u16string word = WordAt(words, static_cast<int64_t>(v));
  if (word.empty()) word = WordAt(words, static_cast<int64_t>(d));
  t += KeyValueLine(key, u"'" + word + u"'", comment);
}
template <class T>
void WriteChoiceUntrimmed(std::u16string& t, std::u16string_view key, T v, T d, std::u16string_view words,
                          std::u16string_view comment) {
  WriteChoice(t, key, v, d, words, comment);
}
void WriteList(std::u16string& t, std::u16string_view key, const std::vector<std::u16string>& v,
               const std::vector<std::u16string>&, std::u16string_view, std::u16string_view comment) {
  t += KeyValueLine(key, TomlStringArray(v), comment);
}
void WriteIncludeList(std::u16string& t, std::u16string_view key, const std::vector<std::u16string>& v,
                      const std::vector<std::u16string>& d, std::u16string_view words, std::u16string_view comment) {
  WriteList(t, key, v, d, words, comment);
}
void WritePairs(std::u16string& t, std::u16string_view key, const std::vector<StringPair>& v,
                const std::vector<StringPair>&, std::u16string_view, std::u16string_view comment) {
  t += KeyValueLine(key, TomlInlineTable(v), comment);
}
void WriteBuildDefault(std::u16string& t, std::u16string_view key, const std::vector<BuildProfile>& v,
                       const std::vector<BuildProfile>&, std::u16string_view, std::u16string_view comment) {
  t += u"# a file built WITHOUT a project; with one, the project file says all of this\n";
  t += KeyValueLine(key, TomlString(ActiveBuildNameOf(v)), comment);
}

// Names the reader passes by: a table or key it does not know, most often
// misspelt or written in other letters ([Editor] for [editor]), would
// otherwise leave the user's value unused without a word. Names are still
// matched exactly; the note says which one was meant when only the letter
// case differs. The [[builds]] tables, `version` and the include paths older
// files kept in [compiler] are read or allowed elsewhere.
void AddNameNotes(const TomlNode& doc, std::u16string_view text,
                  std::vector<std::pair<int64_t, std::u16string>>& found) {
  auto known = [](std::string_view table, std::string_view key) {
    for (const ValueRule& rule : kValueRules)
      if (table == rule.table && (key.empty() || key == rule.key)) return true;
    return table == "compiler" && key == "includes";
  };
  // The known name written in other letters, "" when there is none.
  auto otherCase = [](std::string_view table, std::string_view key) -> std::u16string {
    const std::u16string want = LowerText(U16(key.empty() ? table : key));
    for (const ValueRule& rule : kValueRules) {
      if (key.empty() && LowerText(U16(rule.table)) == want) return u"[" + U16(rule.table) + u"]";
      if (!key.empty() && table == rule.table && LowerText(U16(rule.key)) == want) return U16(rule.key);
    }
    return u"";
  };
  auto note = [&](int64_t line, const std::u16string& name, const std::u16string& meant) {
    std::u16string why = Translate(u"settings.unknown_name", u"not a setting vxEdit reads, so it is not used");
    if (!meant.empty())
      why = FormatText(Translate(u"settings.name_case", u"not used: names are read letter for letter; this one is {0}"),
                       {meant});
    found.emplace_back(line, u"settings.toml:" + U16(std::to_string(line)) + u": " + name + u": " + why);
  };
  for (size_t i = 0; i < doc.keys.size(); ++i) {
    const std::string& name = doc.keys[i];
    const TomlNode& value = doc.values[i];
    if (name == "version" || name == "builds") continue;
    if (!value.IsTable()) {
      if (!known(name, "")) note(value.line > 0 ? value.line : LineOfKey(text, "", name), U16(name), u"");
      continue;
    }
    if (!known(name, "")) {
      note(value.line, u"[" + U16(name) + u"]", otherCase(name, ""));
      continue;
    }
    for (size_t k = 0; k < value.keys.size(); ++k) {
      const std::string& key = value.keys[k];
      if (known(name, key)) continue;
      const int64_t line = value.values[k].line > 0 ? value.values[k].line : LineOfKey(text, name, key);
      note(line, U16(key), otherCase(name, key));
    }
  }
}

}  // namespace

std::vector<std::u16string> SettingsValueNotes(const TomlNode& doc, std::u16string_view text) {
  std::vector<std::pair<int64_t, std::u16string>> found;
  for (const ValueRule& rule : kValueRules) {
    const TomlNode* table = doc.Find(rule.table);
    const TomlNode* value = table && table->IsTable() ? table->Find(rule.key) : nullptr;
    if (!value) continue;
    const std::u16string fault = ValueFault(rule, *value);
    if (fault.empty()) continue;
    const int64_t line = LineOfKey(text, rule.table, rule.key);
    found.emplace_back(line, u"settings.toml:" + U16(std::to_string(line)) + u": " + U16(rule.key) + u": " + fault);
  }
  AddNameNotes(doc, text, found);
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::u16string> notes;
  for (auto& f : found) notes.push_back(std::move(f.second));
  return notes;
}

Settings SettingsFromToml(const TomlNode& doc) {
  Settings s = DefaultSettings();
#define VX_SETTING(table, key, kind, member, lo, hi, words, comment) \
  Read##kind(KeyTable(doc, #table, #key, SettingKind::kind), #key, s.member, lo, hi, words);
#include "core/settings/settings_keys.def"
#undef VX_SETTING

  const auto tables = GetTableArray(doc, "builds");
  if (!tables.empty()) {
    s.builds.clear();
    for (const auto& t : tables) {
      BuildProfile p;
      p.name = GetString(t, "name", u"");
      if (p.name.empty()) continue;
      p.options = GetString(t, "options", u"");
      p.isDefault = GetBool(t, "default", false);
      s.builds.push_back(std::move(p));
    }
    if (s.builds.empty()) s.builds = DefaultBuilds();
  }
  const std::u16string inForce = TrimSpaces(GetString(GetTable(doc, "build"), "default", u""));
  if (std::any_of(s.builds.begin(), s.builds.end(), [&](const BuildProfile& p) { return p.name == inForce; }))
    for (auto& p : s.builds) p.isDefault = p.name == inForce;
  return s;
}

std::u16string KeyValueLine(std::u16string_view key, std::u16string_view value, std::u16string_view comment) {
  std::u16string line = std::u16string(key) + u" = " + std::u16string(value);
  if (!comment.empty()) {
    if (line.size() < 24) line.append(24 - line.size(), u' ');
    line += u" # " + std::u16string(comment);
  }
  return line + u"\n";
}

std::u16string SettingsToText(const Settings& s) {
  std::u16string t = u"# vxEdit settings. Saving this file in vxEdit applies it at once.\n";
  t += SavedInComment(u"settings.toml");
  t += u"\n" + KeyValueLine(u"version", u"1", u"") + u"\n";
  const Settings defaults = DefaultSettings();
  const char* section = nullptr;
#define VX_SETTING(table, key, kind, member, lo, hi, words, comment) \
  OpenSection(t, section, #table);                                   \
  Write##kind(t, u"" #key, s.member, defaults.member, words, comment);
#include "core/settings/settings_keys.def"
#undef VX_SETTING

  for (const auto& b : s.builds) {
    t += u"\n[[builds]]\n";
    t += KeyValueLine(u"name", TomlString(b.name), u"");
    t += KeyValueLine(u"options", TomlString(b.options), u"");
  }
  return t;
}

SettingsSave SaveSettings(const std::string& path, const Settings& settings) {
  SettingsSave out;
  const std::string text = U8(SettingsToText(settings));
  if (PathExists(path)) {
    auto old = ReadRegularFile(path, SIZE_MAX);
    if (old && old.Value() == text) {
      out.outcome = SettingsSave::Unchanged;
      return out;
    }
  } else {
    const std::string dir = ParentDir(path);
    if (!dir.empty() && !IsDirectory(dir)) {
      auto made = CreateDirAll(dir);
      if (!made) {
        out.failure = U16(made.Failure());
        return out;
      }
    }
  }
  auto written = WriteAtomic(path, text);
  if (!written) {
    out.failure = U16(written.Failure());
    return out;
  }
  out.outcome = SettingsSave::Written;
  return out;
}

}  // namespace vx
