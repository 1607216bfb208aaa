/*
 * Reads, writes and checks the list of a program's languages. ReadLangToml is lenient: it fails
 * only when the text doesn't parse as format 1, and it keeps unknown keys as notes and bad codes
 * as they stand. CheckLangTable later turns these into messages, so a list with faults can still
 * be loaded and mended.
 */
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/text.h"
#include "core/textcase/textcase.h"
#include "base/toml/tomlget.h"
#include "core/tomledit/tomledit.h"
#include "design/formgen/gentext.h"
#include "design/languages/languages.h"
#include "platform/fs.h"
#include "platform/path.h"

namespace vx {
namespace {

// Begins with the quote that closes the code, which the messages in CheckLangTable open.
constexpr char16_t kCodeRule[] = u"': a code is a letter, then letters, digits, _ and -";

bool IsAsciiLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

void ReadLanguage(const TomlNode& element, int64_t number, LangTable& table) {
  LangEntry entry;
  if (element.IsTable()) {
    for (const std::string& key : element.keys)
      if (key != "code" && key != "name" && key != "embed")
        table.notes.push_back(u"language " + U16(std::to_string(number)) + u": unknown key '" + U16(key) + u"'");
    entry.code = TomlTextAt(element, "code");
    entry.name = TomlTextAt(element, "name");
    const TomlNode* embed = element.Find("embed");
    if (embed && embed->kind == TomlKind::Boolean) entry.embed = embed->boolean;
  }
  // An element that is not a table still gets an entry with nothing read into it, so positions
  // stay in step with the file and the check can report its code.
  table.languages.push_back(std::move(entry));
}

}  // namespace

// Codes end up as file names, hence the narrow set of ASCII characters. "pt-BR" passes; "1a" and a
// code of 21 characters don't.
bool IsLangCode(std::u16string_view code) {
  if (code.empty() || code.size() > 20 || !IsAsciiLetter(code[0])) return false;
  for (char16_t c : code)
    if (!IsAsciiLetter(c) && !(c >= u'0' && c <= u'9') && c != u'_' && c != u'-') return false;
  return true;
}

int32_t FindLanguage(const LangTable& table, std::u16string_view code) {
  const std::u16string wanted = LowerText(code);
  for (size_t i = 0; i < table.languages.size(); ++i)
    if (LowerText(table.languages[i].code) == wanted) return static_cast<int32_t>(i);
  return -1;
}

bool ReadLangToml(std::u16string_view text, LangTable& table, std::u16string& failure) {
  TomlNode root;
  if (!ParseVersionedToml(text, 1, root, failure)) return false;
  for (const std::string& key : root.keys)
    if (key != "format" && key != "base" && key != "base_name" && key != "language")
      table.notes.push_back(u"file: unknown key '" + U16(key) + u"'");
  // The defaults stand in only for keys that are missing. A base given as "" stays empty, so
  // CheckLangTable reports it and doesn't take it for English.
  table.base = u"en";
  table.base_name = u"English";
  if (root.Find("base")) table.base = TomlTextAt(root, "base");
  if (root.Find("base_name")) table.base_name = TomlTextAt(root, "base_name");
  if (const TomlNode* list = root.Find("language")) {
    // Tables such as [language.de] are accepted beside the usual [[language]] form; their own key
    // is not used, only what they hold.
    const std::vector<TomlNode>& elements = list->IsArray() ? list->items : list->values;
    if (list->IsArray() || list->IsTable())
      for (size_t i = 0; i < elements.size(); ++i) ReadLanguage(elements[i], static_cast<int64_t>(i) + 1, table);
  }
  return true;
}

std::u16string WriteLangToml(const LangTable& table) {
  std::u16string out;
  Line(out, u"format = 1");
  Line(out, u"base = " + QuoteTomlText(table.base));
  Line(out, u"base_name = " + QuoteTomlText(table.base_name));
  for (const LangEntry& e : table.languages) {
    Line(out, u"");
    Line(out, u"[[language]]");
    Line(out, u"code = " + QuoteTomlText(e.code));
    Line(out, u"name = " + QuoteTomlText(e.name));
    // Only false is written, so reading a list back relies on LangEntry's own default for an entry
    // without the key.
    if (!e.embed) Line(out, u"embed = false");
  }
  return out;
}

std::u16string KeepLangListComments(std::u16string_view previous, std::u16string_view written,
                                    std::vector<std::pair<std::u16string, std::u16string>> recoded) {
  return KeepTomlComments(previous, written, {{.array = u"language", .key = u"code", .renamed = std::move(recoded)}});
}

// Follows the defaults of LangTable itself, not those set in ReadLangToml.
std::u16string DefaultLangToml() { return WriteLangToml(LangTable{}); }

void CheckLangTable(const LangTable& table, const std::string& folder, std::vector<std::u16string>& out) {
  for (const std::u16string& note : table.notes) out.push_back(note);
  if (!IsLangCode(table.base)) out.push_back(u"base '" + table.base + kCodeRule);
  const std::u16string base = LowerText(table.base);
  for (size_t i = 0; i < table.languages.size(); ++i) {
    const std::u16string& code = table.languages[i].code;
    if (!IsLangCode(code)) {
      out.push_back(u"language '" + code + kCodeRule);
    } else if (static_cast<size_t>(FindLanguage(table, code)) < i) {
      out.push_back(u"language '" + code + u"': listed twice");
    } else if (LowerText(code) == base) {
      out.push_back(u"language '" + code + u"': is the forms' own language");
    } else if (!folder.empty() && !IsRegularFile(LangCatalogFile(folder, code))) {
      out.push_back(u"language '" + code + u"': " + LangCatalogPath(code) + u" is not there");
    }
  }
}

}  // namespace vx
