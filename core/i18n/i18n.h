// Message-key translation. Every interface text is fetched by a key
// ("section.entry") with its English text passed along; the current language
// table gives the translation, or the English text when it has none. There
// is no English table: an empty table means English.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/result.h"

namespace vx {

struct LanguageTable {
  std::u16string code = u"en";  // as asked for, not lower-cased
  std::u16string name;          // the language's own name
  std::string path;             // a disk path or "bundled:lang/<code>.toml"; "" for the empty table
  std::unordered_map<std::u16string, std::u16string> texts;
  std::vector<std::u16string> warnings;  // in file order
};

// The current table's text for `key`, or `english`.
std::u16string Translate(std::u16string_view key, std::u16string_view english);
// The table's text for the key when present (even when empty), else the fallback.
std::u16string LookupMessage(const LanguageTable& table, std::u16string_view key, std::u16string_view fallback);
// Makes a copy of `table` the current one.
void SetLanguage(const LanguageTable& table);
// The current table's code ("en" for the empty table).
std::u16string CurrentLanguage();
// Whether `fileName` names the table of `code`: the code and ".toml", in
// any letter case.
bool IsLanguageFileName(std::string_view fileName, std::u16string_view code);
// lang/<code lower-cased>.toml in `userFolder` when it exists (else a file
// there whose name differs from it only in letter case), else the same in
// `programFolder`, else the built-in table's "bundled:" path, else "".
std::string FindLanguageFile(std::u16string_view code, const std::string& userFolder,
                             const std::string& programFolder = "");
// Reads (disk or "bundled:") and parses a table; `path` is set to the given path.
Result<LanguageTable> LoadLanguageFile(const std::string& path, std::u16string_view code);
// Parses the text of a table, collecting warnings for entries it skips.
Result<LanguageTable> ParseLanguageText(std::u16string_view text, std::u16string_view code);

// What applying the language setting did: the table now current, the file
// it came from, and a one-line notice for the status bar ("" when all went well).
struct AppliedLanguage {
  std::string path;
  std::u16string notice;
};
// Loads and sets the table the `[ui] language` setting names; anything that
// goes wrong leaves English in force and says why in the notice.
AppliedLanguage ApplyLanguage(std::u16string_view setting, const std::string& userFolder);

// The IDE's text formatter: "{}" takes the next argument, "{0}", "{1}" ...
// one by number, "{{" and "}}" stand for braces. A field without an argument
// is left as written, so a hand-made table cannot break a message.
std::u16string FormatText(std::u16string_view pattern, std::initializer_list<std::u16string_view> args);

}  // namespace vx
