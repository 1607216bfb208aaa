// The program's languages behind vxLanguage_ and vxForms_Tr: the registered
// languages, and the chosen one's table flattened into key -> text, the key
// being the form's name, "." and the text's key within the form, as the
// forms' generated code asks for it.
#include <SDL3/SDL.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "base/text.h"
#include "core/tomlget/tomlget.h"
#include "vxcapi/shim.h"

namespace capi {
#include "vxcapi/vxLanguage.h"
}  // namespace capi

using namespace vxcapi;

namespace {

// One registered language; its text table comes from the file or from the memory block, and is
// read only when the language is chosen.
struct Language {
  std::string code, name;
  // Only the pointer is kept, so the memory must stay valid as long as the language can be chosen.
  const void* data = nullptr;
  int64_t size = 0;
  std::string file;
};

struct Languages {
  std::string baseCode = "en", baseName = "English";
  std::vector<Language> list;
  std::string current = "en";
  // Empty while the base language is in use, so lookups then find nothing.
  std::unordered_map<std::string, std::string> texts;  // of the chosen language
};

Languages& State() {
  static Languages state;
  return state;
}

// Folds ASCII letters only, whatever the C locale; other UTF-8 bytes pass unchanged.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

Language* Find(std::string_view code) {
  for (Language& l : State().list)
    if (Lower(l.code) == Lower(code)) return &l;
  return nullptr;
}

// Registering a code again, in whatever case, renames the existing entry and keeps its first
// spelling. The reference points into the vector, so it holds only until another language is
// added.
Language& Entry(const std::string& code, const std::string& name) {
  Language* found = Find(code);
  if (!found) {
    State().list.push_back({});
    found = &State().list.back();
    found->code = code;
  }
  found->name = name;
  return *found;
}

// Nested tables extend the path: a string "open" in table "menu" under prefix "Main" is stored as
// "Main.menu.open". Values that are neither table nor string are skipped.
void Flatten(const vx::TomlNode& table, const std::string& prefix,
             std::unordered_map<std::string, std::string>& out) {
  for (size_t i = 0; i < table.keys.size(); ++i) {
    const std::string path = prefix + "." + table.keys[i];
    const vx::TomlNode& value = table.values[i];
    if (value.IsTable()) Flatten(value, path, out);
    else if (value.kind == vx::TomlKind::String) out.emplace(path, value.text);
  }
}

// The table's texts; false when it does not read as a table of format 1.
bool ReadTable(const Language& l, std::unordered_map<std::string, std::string>& out) {
  std::string bytes;
  // A file path takes precedence over a memory block when an entry has both.
  if (!l.file.empty()) {
    size_t size = 0;
    void* data = SDL_LoadFile(l.file.c_str(), &size);
    if (!data) return false;
    bytes.assign(static_cast<const char*>(data), size);
    SDL_free(data);
  } else if (l.data && l.size > 0) {
    bytes.assign(static_cast<const char*>(l.data), static_cast<size_t>(l.size));
  } else {
    return false;
  }
  auto parsed = vx::ParseToml(bytes);
  if (!parsed || vx::GetInt(parsed.Value(), "format", 0) != 1) return false;
  const vx::TomlNode& root = parsed.Value();
  // Only tables at the top level supply texts; loose values such as "format" and tables whose name
  // starts with "_" are left out.
  for (size_t i = 0; i < root.keys.size(); ++i)
    if (root.values[i].IsTable() && !root.keys[i].starts_with('_')) Flatten(root.values[i], root.keys[i], out);
  return true;
}

// The new table is read into a local map first, so an unknown code or unreadable table returns
// false and leaves the current language untouched.
bool Choose(std::string_view code) {
  Languages& s = State();
  // The base language needs no table, and is matched before the list, so an entry registered under
  // its code is not read.
  if (Lower(code) == Lower(s.baseCode)) {
    s.texts.clear();
    s.current = s.baseCode;
    return true;
  }
  const Language* l = Find(code);
  std::unordered_map<std::string, std::string> texts;
  if (!l || !ReadTable(*l, texts)) return false;
  s.texts = std::move(texts);
  s.current = l->code;
  return true;
}

}  // namespace

namespace vxcapi {

// The chosen language's text of a form text's key, or null for none.
const std::string* TranslatedText(std::string_view key) {
  const Languages& s = State();
  if (s.texts.empty()) return nullptr;
  const auto it = s.texts.find(std::string(key));
  // The pointer goes into the live table and is good only until the language is next changed.
  return it == s.texts.end() ? nullptr : &it->second;
}

}  // namespace vxcapi

namespace capi {

// Also makes the base language current, dropping a choice made earlier; registered languages stay.
void vxLanguage_SetBase(const VXSTRING* code, const VXSTRING* name) {
  Languages& s = State();
  s.baseCode = InUtf8(code);
  s.baseName = InUtf8(name);
  s.current = s.baseCode;
  s.texts.clear();
}

void vxLanguage_AddData(const VXSTRING* code, const VXSTRING* name, const void* data, int64_t size) {
  Language& l = Entry(InUtf8(code), InUtf8(name));
  l.data = data;
  l.size = size;
}

void vxLanguage_AddFile(const VXSTRING* code, const VXSTRING* name, const VXSTRING* path) {
  Entry(InUtf8(code), InUtf8(name)).file = InUtf8(path);
}

VXBOOL vxLanguage_UseSystem(void) {
  int count = 0;
  SDL_Locale** locales = SDL_GetPreferredLocales(&count);
  bool chosen = false;
  for (int i = 0; locales && i < count && !chosen; ++i) {
    const std::string language = locales[i]->language ? locales[i]->language : "";
    const std::string country = locales[i]->country ? locales[i]->country : "";
    if (language.empty()) continue;
    // For "pt" with country "BR" the tries are "pt-BR", "pt_BR", then plain "pt", before the next
    // preferred locale.
    if (!country.empty()) chosen = Choose(language + "-" + country) || Choose(language + "_" + country);
    if (!chosen) chosen = Choose(language);
  }
  SDL_free(locales);
  // With no match the base language is put in use, yet the result is still false.
  if (!chosen) Choose(State().baseCode);
  return R(chosen);
}

VXBOOL vxLanguage_Use(const VXSTRING* code) { return R(Choose(InUtf8(code))); }

VXSTRING* vxLanguage_Current(void) { return OutUtf8(State().current); }

}  // namespace capi
