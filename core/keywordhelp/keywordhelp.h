// Keyword help: the word under the caret (or a cleaned selection), the table
// that maps keywords to pages of the language's online wiki, the lookup
// with its fallbacks, and the address to open.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace vx {

inline constexpr std::u16string_view kWikiBase = u"https://vexa-lang.org/wiki";

struct HelpWord {
  std::u16string word;
  bool member = false;  // used after "." or "->"
};

struct KeywordHelpTable {
  std::unordered_map<std::u16string, std::u16string> general;
  std::unordered_map<std::u16string, std::u16string> member;
};

// `caret` is the number of characters before the caret.
HelpWord ExtractHelpWord(std::u16string_view line, int32_t caret);
HelpWord CleanHelpSelection(std::u16string_view text);
void LoadKeywordHelp(KeywordHelpTable& table, std::u16string_view text);
std::u16string LookupHelpPage(const KeywordHelpTable& table, const std::u16string& key, bool member);
std::u16string HelpPageFor(const KeywordHelpTable& table, const HelpWord& word);
std::u16string HelpUrl(std::u16string_view page, std::u16string_view word);

}  // namespace vx
