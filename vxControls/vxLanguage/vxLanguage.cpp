#include "vxControls/vxLanguage/vxLanguage.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/text.h"
#include "base/toml/tomlget.h"
#include "platform/fs.h"
#include "platform/os.h"

namespace {

// One table of a language: the file's bytes, or its path.
struct TableSource {
  bool isFile = false;
  std::string bytes;
  std::string path;
};

struct Language {
  std::u16string code;
  std::u16string name;
  std::vector<TableSource> tables;
};

struct State {
  std::u16string baseCode;
  std::u16string baseName;
  std::vector<Language> languages;
  std::u16string current;  // empty: the base
  std::unordered_map<std::string, std::u16string> texts;
};

State& S() {
  static State state;
  return state;
}

// A table file is at most this large; a bigger one is not a table of texts.
constexpr size_t kMaxTableBytes = 64 * 1024 * 1024;

// A code as compared: ASCII case folded, and "_" taken as "-", since a
// program's codes are written pt_BR while systems name the language pt-BR.
std::u16string FoldCode(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out)
    if (c >= u'A' && c <= u'Z') c = char16_t(c - u'A' + u'a');
    else if (c == u'_') c = u'-';
  return out;
}

bool SameCode(std::u16string_view a, std::u16string_view b) { return FoldCode(a) == FoldCode(b); }

Language* Find(std::u16string_view code) {
  for (Language& l : S().languages)
    if (SameCode(l.code, code)) return &l;
  return nullptr;
}

Language& Register(std::u16string_view code, std::u16string_view name) {
  if (Language* l = Find(code)) return *l;
  S().languages.push_back(Language{std::u16string(code), std::u16string(name), {}});
  return S().languages.back();
}

// Empty or only spaces and tabs: a form text the tables never translate,
// and a translation that is none (the form keeps its own text rather than
// show a title with nothing in it).
bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

// Every text of a form's table, under the form's name and the dotted path of
// its keys (a quoted key holding dots and dotted keys come to the same).
// A hand-written table may so hold one path twice: the first text stays, as
// in the Languages dialog, which shows and keeps only that one.
void Flatten(const vx::TomlNode& table, const std::string& prefix, std::unordered_map<std::string, std::string>& out) {
  for (size_t i = 0; i < table.keys.size() && i < table.values.size(); ++i) {
    const std::string path = prefix + "." + table.keys[i];
    const vx::TomlNode& v = table.values[i];
    if (v.IsTable()) Flatten(v, path, out);
    else if (v.kind == vx::TomlKind::String) out.emplace(path, v.text);
  }
}

// A table saved as UTF-16 by an editor on Windows ("Unicode"), told by its
// byte-order mark, as the UTF-8 that TOML is read from: the IDE shows such a
// table's translations, so the program shows them too.
std::string TableText(std::string_view bytes) {
  const bool little = bytes.starts_with("\xFF\xFE"), big = bytes.starts_with("\xFE\xFF");
  if (!little && !big) return std::string(bytes);
  std::u16string units;
  units.reserve(bytes.size() / 2);
  for (size_t at = 2; at + 1 < bytes.size(); at += 2) {
    const auto first = static_cast<unsigned char>(bytes[at]), second = static_cast<unsigned char>(bytes[at + 1]);
    units.push_back(static_cast<char16_t>(little ? (second << 8 | first) : (first << 8 | second)));
  }
  return vx::U8(units);
}

void LoadTable(std::string_view bytes, std::unordered_map<std::string, std::u16string>& out) {
  auto parsed = vx::ParseToml(TableText(bytes));
  if (!parsed) return;
  const vx::TomlNode& root = parsed.Value();
  const vx::TomlNode* format = root.Find("format");
  if (!format || format->kind != vx::TomlKind::Integer || format->integer != 1) return;
  std::unordered_map<std::string, std::string> table;
  for (size_t i = 0; i < root.keys.size() && i < root.values.size(); ++i) {
    const std::string& key = root.keys[i];
    if (key == "format" || key == "name" || key.empty() || key[0] == '_' || !root.values[i].IsTable()) continue;
    Flatten(root.values[i], key, table);
  }
  // A later table replaces the texts it has; a blank one is no text.
  for (const auto& [path, text] : table)
    if (!IsBlank(text)) out[path] = vx::U16(text);
}

void Choose(Language* language) {
  State& s = S();
  s.texts.clear();
  if (!language) {
    s.current.clear();
    return;
  }
  s.current = language->code;
  for (const TableSource& t : language->tables) {
    if (!t.isFile) {
      LoadTable(t.bytes, s.texts);
      continue;
    }
    auto bytes = vx::ReadRegularFile(t.path, kMaxTableBytes);
    if (bytes) LoadTable(bytes.Value(), s.texts);
  }
}

#if defined(__unix__) && !defined(__ANDROID__) && !defined(__APPLE__)
#define VX_LANGUAGE_FROM_LOCALE_VARIABLES 1
// Adds the codes of one locale name ("fr_FR.UTF-8@euro": "fr-FR", then
// "fr"); the codeset and modifier say nothing of the language, and "C" and
// "POSIX" name none.
void AddLocaleCodes(std::string_view name, std::vector<std::u16string>& out) {
  name = name.substr(0, name.find_first_of(".@"));
  if (name.empty() || name == "C" || name == "POSIX") return;
  const size_t cut = name.find_first_of("_-");
  const std::u16string language = vx::U16(name.substr(0, cut));
  if (language.empty()) return;
  if (cut != std::string_view::npos && cut + 1 < name.size())
    out.push_back(language + u"-" + vx::U16(name.substr(cut + 1)));
  out.push_back(language);
}
#endif

// The languages the system prefers, best first. On Unix the language of
// messages is the first of LC_ALL, LC_MESSAGES and LANG that is set, so a
// user who sets LC_ALL for a session gets it over the LANG of the login;
// the colon-separated LANGUAGE list follows as further choices. Elsewhere
// the system's own list of preferred languages.
std::vector<std::u16string> SystemLanguages() {
  std::vector<std::u16string> wanted;
#ifdef VX_LANGUAGE_FROM_LOCALE_VARIABLES
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::string value = vx::GetEnvVar(variable);
    if (value.empty()) continue;
    AddLocaleCodes(value, wanted);
    break;
  }
  const std::string list = vx::GetEnvVar("LANGUAGE");
  for (size_t at = 0; at <= list.size();) {
    const size_t end = std::min(list.find(':', at), list.size());
    AddLocaleCodes(std::string_view(list).substr(at, end - at), wanted);
    at = end + 1;
  }
#else
  int count = 0;
  SDL_Locale** list = SDL_GetPreferredLocales(&count);
  for (int i = 0; list && i < count; ++i) {
    if (!list[i] || !list[i]->language) continue;
    const std::u16string language = vx::U16(list[i]->language);
    if (list[i]->country) wanted.push_back(language + u"-" + vx::U16(list[i]->country));
    wanted.push_back(language);
  }
  SDL_free(list);
#endif
  return wanted;
}

}  // namespace

void vxLanguage_SetBase(std::u16string_view code, std::u16string_view name) {
  S().baseCode = std::u16string(code);
  S().baseName = std::u16string(name);
  Choose(nullptr);
}

void vxLanguage_AddData(std::u16string_view code, std::u16string_view name, const uint8_t* bytes, int64_t count) {
  if (code.empty()) return;
  TableSource t;
  if (bytes && count > 0) t.bytes.assign(reinterpret_cast<const char*>(bytes), size_t(count));
  Register(code, name).tables.push_back(std::move(t));
}

void vxLanguage_AddFile(std::u16string_view code, std::u16string_view name, std::u16string_view path) {
  if (code.empty()) return;
  TableSource t;
  t.isFile = true;
  t.path = vx::U8(path);
  Register(code, name).tables.push_back(std::move(t));
}

bool vxLanguage_Use(std::u16string_view code) {
  if (!S().baseCode.empty() && SameCode(code, S().baseCode)) {
    Choose(nullptr);
    return true;
  }
  Language* l = Find(code);
  if (!l || code.empty()) return false;
  Choose(l);
  return true;
}

bool vxLanguage_UseSystem() {
  const std::vector<std::u16string> wanted = SystemLanguages();
  for (const std::u16string& code : wanted) {
    if (!S().baseCode.empty() && SameCode(code, S().baseCode)) break;
    if (Language* l = Find(code)) {
      Choose(l);
      return true;
    }
  }
  Choose(nullptr);
  return false;
}

std::u16string vxLanguage_Current() { return S().current.empty() ? S().baseCode : S().current; }

std::u16string vxLanguage_Translate(std::u16string_view key, std::u16string_view text) {
  if (S().current.empty()) return std::u16string(text);
  auto it = S().texts.find(vx::U8(key));
  return it == S().texts.end() ? std::u16string(text) : it->second;
}
