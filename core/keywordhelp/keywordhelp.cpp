/*
 * Turns editor text into the address of a help page. A word is cut from a line at the caret or
 * cleaned out of a selection, looked up in a table read from tab-separated text, and the page
 * found, or failing that the word's first letter, goes into the address. The table keeps its keys
 * as they were read, while the page search lower-cases the word first, so only keywords written in
 * lower case can match. An empty page means that nothing matched.
 */
#include "core/keywordhelp/keywordhelp.h"

#include "core/textcase/textcase.h"

namespace vx {

namespace {

bool IsWordUnit(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

}  // namespace

// A caret at either edge of a word finds it, since the unit after the caret is tried first, then
// the one before it, then a '#' that a word follows. In `p->Left$(3)` with caret 7 the anchor is
// the 't' at index 6, the word grows to "Left$", and the "->" before it sets `member`.
HelpWord ExtractHelpWord(std::u16string_view line, int32_t caret) {
  const int64_t len = static_cast<int64_t>(line.size());
  const int64_t c = caret < 0 ? 0 : (caret > len ? len : caret);
  // 0-based index of the anchor.
  int64_t anchor = -1;
  if (c < len && IsWordUnit(line[static_cast<size_t>(c)])) anchor = c;
  else if (c >= 1 && IsWordUnit(line[static_cast<size_t>(c - 1)])) anchor = c - 1;
  else if (c < len && line[static_cast<size_t>(c)] == u'#' && c + 1 < len && IsWordUnit(line[static_cast<size_t>(c + 1)]))
    anchor = c + 1;
  if (anchor < 0) return {};
  int64_t a = anchor, b = anchor;
  while (a > 0 && IsWordUnit(line[static_cast<size_t>(a - 1)])) --a;
  while (b + 1 < len && IsWordUnit(line[static_cast<size_t>(b + 1)])) ++b;
  // Just one '$' behind and one '#' in front join the word; IsWordUnit refuses both, so the loops
  // above stop at them.
  if (b + 1 < len && line[static_cast<size_t>(b + 1)] == u'$') ++b;
  if (a > 0 && line[static_cast<size_t>(a - 1)] == u'#') --a;
  HelpWord w;
  w.word = std::u16string(line.substr(static_cast<size_t>(a), static_cast<size_t>(b - a + 1)));
  int64_t k = a - 1;
  while (k >= 0 && line[static_cast<size_t>(k)] == u' ') --k;
  if (k >= 0) {
    const char16_t ch = line[static_cast<size_t>(k)];
    // A second dot in front rules out a member: in `a..b` the word b stays a plain one.
    if (ch == u'.' && (k == 0 || line[static_cast<size_t>(k - 1)] != u'.')) w.member = true;
    else if (ch == u'>' && k >= 1 && line[static_cast<size_t>(k - 1)] == u'-') w.member = true;
  }
  return w;
}

HelpWord CleanHelpSelection(std::u16string_view text) {
  std::u16string s(text.substr(0, text.find(u'\n')));
  for (char16_t& c : s)
    if (c == u'\t') c = u' ';
  auto trim = [](std::u16string& t) {
    size_t a = 0, b = t.size();
    while (a < b && t[a] == u' ') ++a;
    while (b > a && t[b - 1] == u' ') --b;
    t = t.substr(a, b - a);
  };
  trim(s);
  // A closing carriage return shields the blanks before it from the first trim, hence the second.
  if (!s.empty() && s.back() == u'\r') {
    s.pop_back();
    trim(s);
  }
  // Each pass drops one space of a pair, so three in a row take two passes to become one.
  for (size_t at; (at = s.find(u"  ")) != std::u16string::npos;) s.erase(at, 1);
  return {s, false};
}

// A line holds keyword, page and an optional member page, parted by tabs. Lines without a tab, a
// keyword or a page are skipped, and a repeated keyword takes the later page.
void LoadKeywordHelp(KeywordHelpTable& table, std::u16string_view text) {
  table.general.clear();
  table.member.clear();
  size_t from = 0;
  while (from < text.size()) {
    size_t lf = text.find(u'\n', from);
    if (lf == std::u16string_view::npos) lf = text.size();
    std::u16string_view line = text.substr(from, lf - from);
    from = lf + 1;
    if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
    const size_t t1 = line.find(u'\t');
    if (t1 == std::u16string_view::npos) continue;
    const size_t t2 = line.find(u'\t', t1 + 1);
    const std::u16string key(line.substr(0, t1));
    const std::u16string page(line.substr(t1 + 1, t2 == std::u16string_view::npos ? std::u16string_view::npos : t2 - t1 - 1));
    if (key.empty() || page.empty()) continue;
    table.general[key] = page;
    if (t2 != std::u16string_view::npos) {
      std::u16string_view third = line.substr(t2 + 1);
      third = third.substr(0, third.find(u'\t'));
      if (!third.empty()) table.member[key] = std::u16string(third);
    }
  }
}

// A member without a page of its own falls back to the general one.
std::u16string LookupHelpPage(const KeywordHelpTable& table, const std::u16string& key, bool member) {
  if (member) {
    auto m = table.member.find(key);
    if (m != table.member.end()) return m->second;
  }
  auto g = table.general.find(key);
  return g == table.general.end() ? std::u16string() : g->second;
}

// Each fallback runs only while no page is found: without the final '$', then the part after the
// last dot as a member, then the first word, so "end if" can end at "end".
std::u16string HelpPageFor(const KeywordHelpTable& table, const HelpWord& word) {
  const std::u16string key = LowerText(word.word);
  if (key.empty()) return u"";
  std::u16string page = LookupHelpPage(table, key, word.member);
  if (page.empty() && key.back() == u'$') page = LookupHelpPage(table, key.substr(0, key.size() - 1), word.member);
  const size_t dot = key.rfind(u'.');
  if (page.empty() && dot != std::u16string::npos && dot + 1 < key.size())
    page = LookupHelpPage(table, key.substr(dot + 1), true);
  const size_t space = key.find(u' ');
  if (page.empty() && space != std::u16string::npos) page = LookupHelpPage(table, key.substr(0, space), word.member);
  return page;
}

std::u16string HelpUrl(std::u16string_view page, std::u16string_view word) {
  const std::u16string base(kWikiBase);
  if (!page.empty()) return base + u"/" + std::u16string(page);
  if (word.empty()) return base;
  // "#Include" leads to the index at letter i; a word starting with a digit or '_' gets the index
  // without a letter.
  size_t k = 0;
  while (k < word.size() && word[k] == u'#') ++k;
  if (k < word.size()) {
    char16_t c = word[k];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    if (c >= u'a' && c <= u'z') return base + u"/Keyword-Index#" + std::u16string(1, c);
  }
  return base + u"/Keyword-Index";
}

}  // namespace vx
