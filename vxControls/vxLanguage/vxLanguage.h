// The language support of applications: the forms' own language (the base),
// the further languages a program registers with their tables of translated
// form texts (lang/<code>.toml: per form a table of texts by key, sources
// under "_source" passed over), the language in use and the lookup that
// translatable forms make for each text. UI thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Records the forms' own language; the language in use becomes it.
void vxLanguage_SetBase(std::u16string_view code, std::u16string_view name);
// Registers a language (codes compare ignoring ASCII case, "_" equal to
// "-") whose table is the bytes (copied) of a table file; registering a
// code again adds the table after the ones it has, whose texts it replaces
// key by key.
void vxLanguage_AddData(std::u16string_view code, std::u16string_view name, const uint8_t* bytes, int64_t count);
// The same with the table file at the path, read when the language is used.
void vxLanguage_AddFile(std::u16string_view code, std::u16string_view name, std::u16string_view path);
// Uses the language of the code (the base code: the forms' own); false,
// changing nothing, for a code that is neither. A table that does not read
// (no file, not TOML, a format other than 1) adds nothing.
bool vxLanguage_Use(std::u16string_view code);
// Uses the first of the system's preferred languages (language-REGION, then
// language) that is the base or registered, else the base; true when a
// registered language was chosen.
bool vxLanguage_UseSystem();
// The code of the language in use (the base code when none is registered).
std::u16string vxLanguage_Current();
// The translation of the text of that key in the language in use; the text
// itself for the base language and for a key the table lacks.
std::u16string vxLanguage_Translate(std::u16string_view key, std::u16string_view text);
