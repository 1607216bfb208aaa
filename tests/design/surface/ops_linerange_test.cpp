// The changed block of lines between two texts: growth and shrinkage at the
// start, in the middle and at the end, and every result applied to the old
// text as an editor applies it gives the new text.
#include <gtest/gtest.h>

#include "design/surface/linerange.h"
#include "tests/design/surface/ops_fixtures.h"

namespace vx {
namespace ops_linerange_test {

// Replaces old lines first to last of `text` (lines joined by `lineBreak`)
// as the documents module does: from the start of line first to the start
// of line last + 1, or to the end of the text when last is the final line.
std::u16string Apply(const std::u16string& text, const LineChange& change, std::u16string_view lineBreak) {
  if (change.unchanged) return text;
  std::vector<size_t> starts{0};
  for (size_t at = text.find(lineBreak); at != text.npos; at = text.find(lineBreak, at + lineBreak.size()))
    starts.push_back(at + lineBreak.size());
  const int32_t count = static_cast<int32_t>(starts.size());
  EXPECT_GE(change.first, 0);
  EXPECT_LE(change.first, count);
  EXPECT_GE(change.last, change.first - 1);
  EXPECT_LT(change.last, count);
  const size_t from =
      static_cast<size_t>(change.first) < starts.size() ? starts[static_cast<size_t>(change.first)] : text.size();
  const size_t to = change.last + 1 < count ? starts[static_cast<size_t>(change.last + 1)] : text.size();
  return text.substr(0, from) + change.text + text.substr(to);
}

std::u16string Join(const std::vector<std::u16string>& lines, std::u16string_view lineBreak) {
  std::u16string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) out += lineBreak;
    out += lines[i];
  }
  return out;
}

TEST(OpsLineRange, TheChangedBlock) {
  struct Case {
    const char* what;
    std::vector<std::u16string> before, after;
    int32_t first, last;
    std::u16string_view text;  // with "|" for the line break
  };
  const Case cases[] = {
      {"one line changes", {u"x", u"y", u"z"}, {u"x", u"Y", u"z"}, 1, 1, u"Y|"},
      {"growth at the end", {u"a", u"b"}, {u"a", u"b", u"c"}, 1, 1, u"b|c"},
      {"growth in the middle", {u"a", u"c"}, {u"a", u"b", u"c"}, 1, 0, u"b|"},
      {"growth at the start", {u"b", u"c"}, {u"a", u"b", u"c"}, 0, -1, u"a|"},
      {"shrinkage in the middle", {u"a", u"b", u"c"}, {u"a", u"c"}, 1, 1, u""},
      {"shrinkage at the start", {u"a", u"b", u"c"}, {u"b", u"c"}, 0, 0, u""},
      {"shrinkage at the end", {u"a", u"b", u"c"}, {u"a", u"b"}, 1, 2, u"b"},
      {"shrinkage at the end by two", {u"a", u"b", u"c", u"d"}, {u"a", u"b"}, 1, 3, u"b"},
      {"a repeated line goes at the end", {u"a", u"a"}, {u"a"}, 0, 1, u"a"},
      {"the final line break goes", {u"a", u""}, {u"a"}, 0, 1, u"a"},
      {"a final line break comes", {u"a"}, {u"a", u""}, 0, 0, u"a|"},
      {"one line for another", {u"a"}, {u"b"}, 0, 0, u"b"},
      {"the last line changes", {u"a", u"b"}, {u"a", u"c"}, 1, 1, u"c"},
      {"everything goes", {u"a", u"b"}, {u""}, 0, 1, u""},
      {"from nothing", {u""}, {u"a", u"b"}, 0, 0, u"a|b"},
  };
  for (const Case& c : cases) {
    const LineChange change = ChangedLineRange(Join(c.before, u"\n"), Join(c.after, u"\n"), u"\r\n");
    std::u16string text(c.text);
    for (size_t at = text.find(u'|'); at != text.npos; at = text.find(u'|', at + 2)) text.replace(at, 1, u"\r\n");
    EXPECT_FALSE(change.unchanged) << c.what;
    EXPECT_EQ(change.first, c.first) << c.what;
    EXPECT_EQ(change.last, c.last) << c.what;
    EXPECT_EQ(change.text, text) << c.what;
    // The open document holds the old text with its own line breaks.
    EXPECT_EQ(Apply(Join(c.before, u"\r\n"), change, u"\r\n"), Join(c.after, u"\r\n")) << c.what;
  }
}

TEST(OpsLineRange, EqualTextsAreUnchanged) {
  const std::u16string_view pairs[][2] = {{u"a\r\nb\r\n", u"a\nb\n"}, {u"", u""}, {u"a\rb", u"ab"}, {u"x\ny", u"x\ny"}};
  for (const auto& pair : pairs) {
    const LineChange change = ChangedLineRange(pair[0], pair[1], u"\n");
    EXPECT_TRUE(change.unchanged);
    EXPECT_EQ(change.first, 0);
    EXPECT_EQ(change.last, 0);
    EXPECT_EQ(change.text, u"");
  }
}

TEST(OpsLineRange, EveryChangeAppliedGivesTheNewText) {
  // Every pair of short texts over the lines a, b and the empty line,
  // with and without a final line break.
  std::vector<std::vector<std::u16string>> texts{{u""}};
  for (size_t round = 0; round < 3; ++round) {
    const size_t n = texts.size();
    for (size_t i = 0; i < n; ++i)
      for (const char16_t* line : {u"a", u"b", u""}) {
        if (texts[i].size() != round + 1) continue;
        std::vector<std::u16string> longer = texts[i];
        longer.push_back(line);
        texts.push_back(longer);
      }
  }
  for (const auto& before : texts)
    for (const auto& after : texts) {
      const std::u16string oldText = Join(before, u"\r\n");
      const std::u16string newText = Join(after, u"\r\n");
      const LineChange change = ChangedLineRange(oldText, newText, u"\r\n");
      EXPECT_EQ(Apply(oldText, change, u"\r\n"), newText)
          << Narrow(Join(before, u"/")) << " -> " << Narrow(Join(after, u"/"));
    }
}

}  // namespace ops_linerange_test
}  // namespace vx
