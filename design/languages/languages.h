// An application's languages: the list in appLanguages/appLanguages.vxlang
// (the forms' own language and every further one), one table of translated
// form texts per further language in lang/<code>.toml beside the list, and
// the generated appLanguages module that registers them with the program's
// language support.
//
// The readers fail only on text that is not TOML and on a `format` other
// than 1; everything else they notice becomes a note kept with the record,
// and the checks report the notes first. The writers' texts start with
// "format = 1", have a fixed key order and end every line with a line feed.
// UI thread only (or the command-line form run).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vx {

// ---- The language list ----------------------------------------------------------

struct LangEntry {
  std::u16string code;  // as in lang/<code>.toml and the generated module
  std::u16string name;  // the language's own name for itself ("Français")
  bool embed = true;    // the table is built into the program
};

struct LangTable {
  std::u16string base = u"en";            // code of the forms' own language
  std::u16string base_name = u"English";  // its name
  std::vector<LangEntry> languages;       // in file order; duplicates are left to the checks
  std::vector<std::u16string> notes;      // keys the reader did not know, in the order met
};

// Reads a .vxlang text into a fresh list; false with `failure` set for text
// that is not TOML or a wrong format (the list is not to be used then).
bool ReadLangToml(std::u16string_view text, LangTable& table, std::u16string& failure);
std::u16string WriteLangToml(const LangTable& table);
// `written`, made afresh by WriteLangToml, with the comments of `previous`:
// a language's comments go with it, known by its code (`recoded` gives the
// codes changed since `previous`: old, new); a language removed takes them
// along.
std::u16string KeepLangListComments(std::u16string_view previous, std::u16string_view written,
                                    std::vector<std::pair<std::u16string, std::u16string>> recoded);
// The text of a list with base en (English) and no further language.
std::u16string DefaultLangToml();
// Appends the notes, then one text per problem: bad codes, codes listed
// twice or equal to the base and, when `folder` (the list's folder) is not
// empty, tables that are not there. Nothing appended: the list may be
// generated from.
void CheckLangTable(const LangTable& table, const std::string& folder, std::vector<std::u16string>& out);
// 1 to 20 characters: an ASCII letter, then ASCII letters, digits, _ and -.
// Such a code can stand in a file name: it has no separator, no dot.
bool IsLangCode(std::u16string_view code);
// The first language whose code equals `code` ignoring case, or -1.
int32_t FindLanguage(const LangTable& table, std::u16string_view code);

// ---- The language tables --------------------------------------------------------

// One translated text: the key is the form's name, "." and the text's own
// key within the form; the source is the form text the translation was
// made from ("" when none was recorded).
struct CatalogEntry {
  std::u16string key;
  std::u16string text;
  std::u16string source;
};

struct LangCatalog {
  std::u16string name;                 // the language's name as the table states it
  std::vector<CatalogEntry> entries;   // sorted by key (UTF-16 units, case-sensitive)
  std::vector<std::u16string> notes;   // what the reader passed over, in the order met
};

// One translatable text of a form: its key (the form's name, "." and the
// text's own key) and the form's current text.
struct FormText {
  std::u16string key;
  std::u16string text;
};

// The state of one form text in one language.
enum KeyState : int32_t {
  KEY_CURRENT = 0,
  KEY_MISSING = 1,
  KEY_CHANGED = 2,
  KEY_UNUSED = 3,  // the Languages dialog's: no form text has the key
};

// "lang/<code>.toml", relative to the list's folder.
std::u16string LangCatalogPath(std::u16string_view code);
// The table file of a language below the list's folder, or "" when the code
// is not a language code: a code never leads out of the lang folder.
std::string LangCatalogFile(const std::string& listFolder, std::u16string_view code);
// Deletes the table file of a code given up; only a valid code's file in the
// lang folder is touched, never one a link leads to. True when no such file
// is left (also when there was none).
bool DeleteLangCatalogFile(const std::string& listFolder, std::u16string_view code);

bool ReadLangCatalog(std::u16string_view text, LangCatalog& catalog, std::u16string& failure);
std::u16string WriteLangCatalog(const LangCatalog& catalog);
int32_t FindCatalogEntry(const LangCatalog& catalog, std::u16string_view key);
// Sets, replaces or (with an empty text) removes a translation, keeping the
// entries sorted. A form whose name begins with "_" cannot be translated:
// the table reserves such section names for itself, so the text would be
// lost on reading; the call then changes nothing and answers false.
bool SetTranslation(LangCatalog& catalog, std::u16string_view key, std::u16string_view text,
                    std::u16string_view source);
// Whether a form of this name can have translations (its name does not begin with "_").
bool IsTranslatableFormName(std::u16string_view formName);
KeyState KeyStateOf(const LangCatalog& catalog, std::u16string_view key, std::u16string_view currentText);
// Moves the entries under `oldPrefix` to `newPrefix`; an entry whose new key
// is taken is dropped. The number moved to a free key.
int32_t RenameCatalogKeys(LangCatalog& catalog, std::u16string_view oldPrefix, std::u16string_view newPrefix);
// The key up to its first "." (the whole key when it has none).
std::u16string FormOfKey(std::u16string_view key);

// ---- The generated module -------------------------------------------------------

// The appLanguages module for a list that passed the checks; `fileName` goes
// into the first line, the hash of `listText` into the second.
std::u16string GenerateAppLanguages(const LangTable& table, std::u16string_view moduleName,
                                    std::u16string_view fileName, std::u16string_view listText);

}  // namespace vx
