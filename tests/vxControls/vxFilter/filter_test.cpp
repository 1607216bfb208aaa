/*
 * Checks the filter with small texts whose results can be worked out by hand, from the single text
 * up to the whole list. A filter is built from a mode, a pattern and a case setting, then asked
 * whether a text matches, how well, and which parts to highlight. Further tests cover word starts,
 * whether a changed pattern only narrows the old one, and case folding. The list tests keep each
 * item beside its folded form and look at two results of a run: the matching indices and the hits
 * picked from them.
 */
#include "vxControls/vxFilter/vxFilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "vxControls/vxFilter/vxFuzzy.h"

namespace filter_test {

constexpr double NO = VXFILTER_NO_MATCH;

VXFILTER MakeFilter(int32_t mode, std::u16string_view pattern, bool caseSensitive = false) {
  VXFILTER f;
  vxFilter_Init(&f, mode, pattern, caseSensitive);
  return f;
}

// The folded text has to come from the same filter. For a case-sensitive filter FoldFor leaves the
// text as it is, so the rows with that flag set compare the letters unchanged.
double ScoreOf(const VXFILTER& f, std::u16string_view item) {
  return vxFilter_Score(f, item, vxFilter_FoldFor(f, item));
}

struct ScoreCase {
  int32_t mode;
  const char16_t* pattern;
  const char16_t* text;
  bool caseSensitive;
  double score;  // NO for no match
};

// In the first three modes the score tells where the pattern sits: 3 at the start of the text, 2
// at a later word start, 1 inside a word. The best place counts, not the first: "ba" in "xba_ba"
// scores 2 although it is first found inside a word. Fuzzy rows lose 0.005 for each unit before
// the first or after the last matched letter and 0.01 for each unit skipped between two, so "fb"
// in "fabulous" pays 0.01 for the a and 0.025 for "ulous".
const ScoreCase kScoreCases[] = {
    {VXFILTER_PREFIX, u"ba", u"bar", false, 3},
    {VXFILTER_PREFIX, u"ba", u"foobar", false, NO},
    {VXFILTER_PREFIX, u"BA", u"bar", false, 3},
    {VXFILTER_PREFIX, u"Ba", u"bar", true, NO},
    {VXFILTER_PREFIX, u"Ba", u"Bar", true, 3},
    {VXFILTER_WORD_PREFIX, u"ba", u"fooBar", false, 2},
    {VXFILTER_WORD_PREFIX, u"ba", u"foo_bar", false, 2},
    {VXFILTER_WORD_PREFIX, u"ba", u"foobar", false, NO},
    {VXFILTER_WORD_PREFIX, u"na", u"file2name", false, 2},
    {VXFILTER_WORD_PREFIX, u"ba", u"foobar_bay", false, 2},
    {VXFILTER_CONTAINS, u"ba", u"bar", false, 3},
    {VXFILTER_CONTAINS, u"ba", u"foo_bar", false, 2},
    {VXFILTER_CONTAINS, u"ba", u"foobar", false, 1},
    {VXFILTER_CONTAINS, u"ba", u"xbar", false, 1},
    {VXFILTER_CONTAINS, u"ba", u"xba_ba", false, 2},
    {VXFILTER_CONTAINS, u"ba", u"xyz", false, NO},
    {VXFILTER_CONTAINS, u"", u"xyz", false, 3},
    // fuzzy: bonus 0.9 at the start, 0.7 at the B of fooBar, gap penalties per row
    {VXFILTER_FUZZY, u"fb", u"fooBar", false, 0.9 - 0.02 + 0.7 - 0.01},
    {VXFILTER_FUZZY, u"fb", u"fabulous", false, 0.9 - 0.01 - 0.025},
    {VXFILTER_FUZZY, u"ab", u"xab", false, -0.005 + 1.0},  // a run gains 1.0
    {VXFILTER_FUZZY, u"fooBar", u"FOOBAR", false, VXFILTER_EXACT},
    {VXFILTER_FUZZY, u"abcd", u"abc", false, NO},
    {VXFILTER_FUZZY, u"ba", u"abc", false, NO},
    {VXFILTER_FUZZY, u"", u"abc", false, 0},
};

TEST(FilterScore, MatchAndScoreByMode) {
  // The loop variable has to be a reference: the trace message gets the row number by subtracting
  // the table's address from that of the row.
  for (const ScoreCase& c : kScoreCases) {
    VXFILTER f = MakeFilter(c.mode, c.pattern, c.caseSensitive);
    std::u16string text = c.text;
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " pattern #" << (&c - kScoreCases));
    // Matching and scoring are separate calls that must agree: a row marked NO has to fail the
    // match as well as return the no-match score.
    EXPECT_EQ(vxFilter_Matches(f, text, vxFilter_FoldFor(f, text)), c.score != NO);
    EXPECT_NEAR(ScoreOf(f, text), c.score, 1e-9);
  }
}

TEST(FilterScore, FuzzyPrefersWordStarts) {
  VXFILTER f = MakeFilter(VXFILTER_FUZZY, u"fb");
  EXPECT_GT(ScoreOf(f, u"fooBar"), ScoreOf(f, u"fabulous"));
  // These functions take a pattern and a text without a filter or a prepared folded text, and
  // still ignore case. Order matters: "bf" fails on "fooBar" because no f follows the B.
  EXPECT_GT(vxFuzzy_Score(u"FB", u"fooBar"), vxFuzzy_Score(u"fb", u"fabulous"));
  EXPECT_TRUE(vxFuzzy_Matches(u"FB", u"fooBar"));
  EXPECT_FALSE(vxFuzzy_Matches(u"bf", u"fooBar"));
  EXPECT_TRUE(vxFuzzy_Matches(u"", u"x"));
  EXPECT_EQ(vxFuzzy_Score(u"abc", u"ABC"), VXFILTER_EXACT);
  EXPECT_EQ(vxFuzzy_Score(u"abcd", u"abc"), NO);
}

// Each range is a start and a length in UTF-16 units, so {3, 2} covers units 3 and 4. An empty
// list is expected for a failed match and for an empty pattern alike.
struct RangeCase {
  int32_t mode;
  const char16_t* pattern;
  const char16_t* text;
  bool caseSensitive;
  std::vector<VXFILTER_RANGE> ranges;
};

TEST(FilterRanges, HighlightsFollowTheMatch) {
  // Neighbouring fuzzy positions are joined: "fba" takes units 0, 3 and 4 of "fooBar", which gives
  // {0, 1} and {3, 2}. In "a_ab" the a at 0 would earn 0.9 less 0.02 for the gap, 0.88 in all,
  // while the run at 2 has 1.0 for its b and loses only 0.01 for the two units before it.
  const RangeCase cases[] = {
      {VXFILTER_FUZZY, u"fb", u"fooBar", false, {{0, 1}, {3, 1}}},
      {VXFILTER_FUZZY, u"fba", u"fooBar", false, {{0, 1}, {3, 2}}},
      {VXFILTER_FUZZY, u"foo", u"foobar", false, {{0, 3}}},
      {VXFILTER_FUZZY, u"ab", u"a_ab", false, {{2, 2}}},  // the scoring run, not the earlier a
      {VXFILTER_FUZZY, u"abc", u"ABC", false, {{0, 3}}},
      {VXFILTER_FUZZY, u"fb", u"FooBar", true, {}},  // case-sensitive: f is not in FooBar
      {VXFILTER_FUZZY, u"Fb", u"FooBar", true, {}},
      {VXFILTER_FUZZY, u"FB", u"FooBar", true, {{0, 1}, {3, 1}}},
      {VXFILTER_FUZZY, u"xyz", u"fooBar", false, {}},
      {VXFILTER_FUZZY, u"", u"fooBar", false, {}},
      {VXFILTER_CONTAINS, u"bar", u"foobar", false, {{3, 3}}},
      {VXFILTER_WORD_PREFIX, u"ba", u"fooBar", false, {{3, 2}}},
      {VXFILTER_PREFIX, u"fo", u"fooBar", false, {{0, 2}}},
      {VXFILTER_PREFIX, u"ba", u"fooBar", false, {}},
  };
  for (const RangeCase& c : cases) {
    VXFILTER f = MakeFilter(c.mode, c.pattern, c.caseSensitive);
    std::u16string text = c.text;
    std::vector<VXFILTER_RANGE> got;
    int32_t n = vxFilter_MatchRanges(f, text, vxFilter_FoldFor(f, text), got);
    EXPECT_EQ(n, int32_t(got.size()));
    EXPECT_EQ(got, c.ranges) << "case #" << (&c - cases);
  }
}

TEST(FilterPositions, WalkBackFindsTheBestAlignment) {
  std::vector<int32_t> pos;
  vxFilter_FuzzyPositions(u"abc", u"ABC", pos);
  EXPECT_EQ(pos, (std::vector<int32_t>{0, 1, 2}));
  // The run "bar" beats scattered letters.
  vxFilter_FuzzyPositions(u"bar", u"b_a_r_bar", pos);
  EXPECT_EQ(pos, (std::vector<int32_t>{6, 7, 8}));
  // The vector still holds three positions from the call before, so the function has to empty it
  // when the pattern cannot be matched.
  vxFilter_FuzzyPositions(u"abcd", u"abc", pos);
  EXPECT_TRUE(pos.empty());
}

TEST(FilterWordStart, CaseChangesDigitsAndSeparators) {
  auto starts = [](std::u16string_view t) {
    std::vector<size_t> out;
    for (size_t i = 0; i < t.size(); ++i)
      if (vxFilter_IsWordStart(t, i)) out.push_back(i);
    return out;
  };
  // A capital after a small letter starts a word, and so does each change between letter and
  // digit: in "file2name" both the 2 and the n count. The unit after a separator counts but the
  // separator does not, and a capital after a capital does not either.
  EXPECT_EQ(starts(u"fooBar"), (std::vector<size_t>{0, 3}));
  EXPECT_EQ(starts(u"file2name"), (std::vector<size_t>{0, 4, 5}));
  EXPECT_EQ(starts(u"x.y"), (std::vector<size_t>{0, 2}));
  EXPECT_EQ(starts(u"ABC"), (std::vector<size_t>{0}));
}

// A filter refines an older one when whatever it matches was matched before, so the old matches
// are enough to search. For fuzzy patterns the older one must be a subsequence of the newer: "fob"
// still holds f then b, "bf" does not.
TEST(FilterRefines, OnlyNarrowingChangesRefine) {
  // The newer filter comes first in each row. The row with "foob" case-sensitive expects false
  // although the longer pattern alone would narrow, so a changed case setting is enough to refuse.
  // The last row changes the mode: "xfoob" contains "foob" but does not begin with "foo".
  struct Case {
    int32_t newMode;
    const char16_t* newer;
    bool newCase;
    int32_t oldMode;
    const char16_t* older;
    bool oldCase;
    bool refines;
  } cases[] = {
      {VXFILTER_PREFIX, u"foob", false, VXFILTER_PREFIX, u"foo", false, true},
      {VXFILTER_PREFIX, u"fo", false, VXFILTER_PREFIX, u"foo", false, false},
      {VXFILTER_PREFIX, u"x", false, VXFILTER_PREFIX, u"", false, true},
      {VXFILTER_WORD_PREFIX, u"FooB", false, VXFILTER_WORD_PREFIX, u"foo", false, true},
      {VXFILTER_CONTAINS, u"xfoo", false, VXFILTER_CONTAINS, u"foo", false, true},
      {VXFILTER_CONTAINS, u"fxoo", false, VXFILTER_CONTAINS, u"foo", false, false},
      {VXFILTER_FUZZY, u"fob", false, VXFILTER_FUZZY, u"fb", false, true},
      {VXFILTER_FUZZY, u"bf", false, VXFILTER_FUZZY, u"fb", false, false},
      {VXFILTER_FUZZY, u"foob", true, VXFILTER_FUZZY, u"foo", false, false},
      {VXFILTER_CONTAINS, u"foob", false, VXFILTER_PREFIX, u"foo", false, false},
  };
  for (const Case& c : cases) {
    VXFILTER n = MakeFilter(c.newMode, c.newer, c.newCase), o = MakeFilter(c.oldMode, c.older, c.oldCase);
    EXPECT_EQ(vxFilter_Refines(n, o), c.refines) << "case #" << (&c - cases);
  }
}

// The two string vectors run in parallel, so a test calls Use before Run. Since Use folds every
// item, the lists suit filters that ignore case, as those run here do. The result vectors are
// shared by successive runs, and each run has to replace what the last one left.
struct RunFixture : ::testing::Test {
  std::vector<std::u16string> items, folded;
  std::vector<int32_t> matches;
  std::vector<VXFILTER_HIT> hits;
  void Use(std::vector<std::u16string> list) {
    items = std::move(list);
    folded.clear();
    for (const auto& s : items) folded.push_back(vxFilter_Fold(s));
  }
  // A count of -1 stands for searching the whole list. The count has to carry this, not the
  // pointer: an empty vector may also give a null pointer, but its count of 0 means there is
  // nothing to search.
  int32_t Run(const VXFILTER& f, int32_t maxResults, bool rank, const std::vector<int32_t>* cand = nullptr) {
    return vxFilter_Run(f, items, folded, cand ? cand->data() : nullptr, cand ? int32_t(cand->size()) : -1, matches,
                        hits, maxResults, rank);
  }
};

TEST_F(RunFixture, RankedTopKKeepsBestAndEarliest) {
  Use({u"xbax", u"bar", u"x_ba", u"baz"});  // contains "ba": scores 1, 3, 2, 3
  VXFILTER f = MakeFilter(VXFILTER_CONTAINS, u"ba");
  // The limit cuts only the hits; the return value and the matches still cover all four items.
  // Items 1 and 3 tie at 3, and the lower index goes first.
  EXPECT_EQ(Run(f, 2, true), 4);
  EXPECT_EQ(matches, (std::vector<int32_t>{0, 1, 2, 3}));
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].Index, 1);
  EXPECT_EQ(hits[1].Index, 3);
  EXPECT_EQ(hits[0].Score, 3);

  // A limit of 0 means no limit.
  EXPECT_EQ(Run(f, 0, true), 4);
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_EQ(hits[2].Index, 2);
  EXPECT_EQ(hits[3].Index, 0);

  EXPECT_EQ(Run(f, 2, false), 4);  // unranked: candidate order, score 0
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].Index, 0);
  EXPECT_EQ(hits[1].Index, 1);
  EXPECT_EQ(hits[0].Score, 0);
}

// Every item scores 0, so the order rests on the index alone, even with ranking on.
TEST_F(RunFixture, EmptyPatternMatchesAllInOrder) {
  Use({u"c", u"b", u"a"});
  VXFILTER f = MakeFilter(VXFILTER_FUZZY, u"");
  EXPECT_EQ(Run(f, 0, true), 3);
  ASSERT_EQ(hits.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(hits[size_t(i)].Index, i);
    EXPECT_EQ(hits[size_t(i)].Score, 0);
  }
}

TEST_F(RunFixture, FuzzyIsAlwaysRankedAndCandidatesRestrict) {
  Use({u"fabulous", u"fooBar", u"xyz", u"fb"});
  VXFILTER f = MakeFilter(VXFILTER_FUZZY, u"fb");
  // Ranking is switched off here, yet the hits come by score: the exact "fb", then "fooBar" with
  // 1.57, then "fabulous" with 0.865.
  EXPECT_EQ(Run(f, 0, false), 3);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].Index, 3);  // exact
  EXPECT_EQ(hits[1].Index, 1);
  EXPECT_EQ(hits[2].Index, 0);

  // Of the two valid candidates, item 2 is "xyz" and does not match, which leaves item 0 as the
  // one result.
  std::vector<int32_t> cand{2, 0, 99, -1};  // out-of-range indices are skipped
  EXPECT_EQ(Run(f, 0, true, &cand), 1);
  EXPECT_EQ(matches, (std::vector<int32_t>{0}));

  std::vector<int32_t> noCandidates;
  EXPECT_EQ(Run(f, 0, true, &noCandidates), 0);  // the old matches were none: nothing to search
  EXPECT_TRUE(hits.empty());

  VXFILTER none = MakeFilter(VXFILTER_FUZZY, u"qq");
  EXPECT_EQ(Run(none, 0, true), 0);
  EXPECT_TRUE(matches.empty());
  EXPECT_TRUE(hits.empty());
}

TEST(FilterSort, StableByScoreThenIndex) {
  // The fixed seed gives the same data on each run. With 100 indices and 5 scores there are at
  // most 500 different pairs, so 1000 hits are sure to contain ties and duplicates.
  std::mt19937 rng(7);
  std::vector<VXFILTER_HIT> hits;
  for (int i = 0; i < 1000; ++i) hits.push_back(VXFILTER_HIT{int32_t(rng() % 100), double(rng() % 5)});
  std::vector<VXFILTER_HIT> expect = hits;
  std::stable_sort(expect.begin(), expect.end(), [](const VXFILTER_HIT& a, const VXFILTER_HIT& b) {
    return a.Score > b.Score || (a.Score == b.Score && a.Index < b.Index);
  });
  vxFilter_SortHits(hits.data(), int32_t(hits.size()));
  for (size_t i = 0; i < hits.size(); ++i) {
    EXPECT_EQ(hits[i].Index, expect[i].Index);
    EXPECT_EQ(hits[i].Score, expect[i].Score);
  }
}

// Folding maps one unit to one unit, so a position in the folded text is also valid in the
// original. That is why U+0130 becomes a plain i without a combining dot, and why a letter stored
// as a surrogate pair keeps its case.
TEST(FilterFold, SimpleLowerCasePerUnit) {
  EXPECT_EQ(vxFilter_Fold(u"ABC xyz"), u"abc xyz");
  EXPECT_EQ(vxFilter_Fold(u"\u00C4\u00D6\u00DC\u00DF"), u"\u00E4\u00F6\u00FC\u00DF");
  EXPECT_EQ(vxFilter_Fold(u"\u0130"), u"i");
  EXPECT_EQ(vxFilter_Fold(u"\u03A3\u0416\u0100\u0101"), u"\u03C3\u0436\u0101\u0101");
  EXPECT_EQ(vxFilter_Fold(u"\U00010400"), u"\U00010400");  // surrogates stay as they are
  VXFILTER f = MakeFilter(VXFILTER_PREFIX, u"ABC", true);
  EXPECT_EQ(f.Folded, u"ABC");
  EXPECT_EQ(vxFilter_FoldFor(f, u"Xy"), u"Xy");
}

}  // namespace filter_test
