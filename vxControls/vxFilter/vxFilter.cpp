/*
 * Matches items against a typed pattern, scores and ranks the hits, and finds the characters to
 * highlight. vxFilter_Init prepares a filter; the tests then compare its folded pattern with an
 * item folded by the same rule, while the unfolded item supplies word starts and bonuses.
 * vxFilter_MatchPos decides whether an item matches, and ScoreAt relies on that verdict, so it
 * must run second. In fuzzy mode vxFilter_FuzzyScore fills the tables of a VXFUZZY_WORK, which
 * vxFilter_FuzzyPositions walks backwards. Callers may share one work record between successive
 * calls, but not between simultaneous ones.
 */
#include "vxControls/vxFilter/vxFilter.h"

#include <algorithm>
#include <array>

#include "vxControls/vxFilter/vxFuzzy.h"

namespace {

bool IsAsciiLower(char16_t c) { return c >= u'a' && c <= u'z'; }
bool IsAsciiUpper(char16_t c) { return c >= u'A' && c <= u'Z'; }
bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsAsciiAlnum(char16_t c) { return IsAsciiLower(c) || IsAsciiUpper(c) || IsAsciiDigit(c); }
// Units of 128 and more count as word characters, so non-Latin words split as Latin ones do.
bool IsWordChar(char16_t c) { return IsAsciiAlnum(c) || c >= 128; }

// Taking the earliest occurrence of each character never loses a match, since it leaves the most
// text for the rest. An empty pattern matches everything.
bool Subsequence(std::u16string_view p, std::u16string_view t) {
  size_t i = 0;
  for (size_t j = 0; i < p.size() && j < t.size(); ++j)
    if (t[j] == p[i]) ++i;
  return i == p.size();
}

// Character classes for the bonuses; everything outside ASCII is "other".
enum : uint8_t { kOther, kLower, kUpper, kDigit, kSlash, kSeparator, kDot, kClasses };

constexpr auto kClassOf = [] {
  std::array<uint8_t, 128> table{};
  for (int c = 'a'; c <= 'z'; ++c) table[size_t(c)] = kLower;
  for (int c = 'A'; c <= 'Z'; ++c) table[size_t(c)] = kUpper;
  for (int c = '0'; c <= '9'; ++c) table[size_t(c)] = kDigit;
  table['/'] = kSlash;
  table[' '] = table['-'] = table['_'] = kSeparator;
  table['.'] = kDot;
  return table;
}();

// The bonus of a matched character by the class of the one before it and its own:
// only letters and digits get one, the highest right after a path separator.
constexpr auto kBonus = [] {
  // The first index is the class before, the second the character's own: the B of "fooBar" follows
  // a lower-case letter and gets 0.7, the b of "foo_bar" gets 0.8.
  std::array<std::array<double, kClasses>, kClasses> table{};
  for (int c : {kLower, kUpper, kDigit}) {
    table[kSlash][size_t(c)] = 0.9;
    table[kSeparator][size_t(c)] = 0.8;
    table[kDot][size_t(c)] = 0.6;
  }
  table[kLower][kUpper] = 0.7;
  return table;
}();

// The range check must come first: the table has only 128 entries.
uint8_t ClassOf(char16_t c) { return c < 128 ? kClassOf[c] : uint8_t(kOther); }

// The score of an item already known to match at `pos`.
double ScoreAt(const VXFILTER& f, std::u16string_view item, std::u16string_view folded, int32_t pos,
               VXFUZZY_WORK& work) {
  if (f.Mode == VXFILTER_FUZZY) {
    // vxFilter_MatchPos lets an empty pattern match, but the fuzzy scorer would answer
    // VXFILTER_NO_MATCH for it.
    if (f.Folded.empty()) return 0;
    double score = VXFILTER_NO_MATCH;
    vxFilter_FuzzyScore(f.Folded, folded, item, work, false, &score);
    return score;
  }
  if (pos == 0) return 3;
  if (vxFilter_IsWordStart(item, size_t(pos))) return 2;
  // The first occurrence is not always the best one: "bar" in "rebar bar" is found at 2, inside a
  // word, yet the one at 6 starts a word and earns 2. Word-prefix mode needs no such search, as
  // its position is a word start already.
  if (f.Mode == VXFILTER_CONTAINS) {
    for (size_t at = folded.find(f.Folded, size_t(pos) + 1); at != std::u16string_view::npos;
         at = folded.find(f.Folded, at + 1))
      if (vxFilter_IsWordStart(item, at)) return 2;
  }
  return 1;
}

// Heap order: a "less than" b when a is the better hit, so the heap's top is the worst kept.
bool BetterHit(const VXFILTER_HIT& a, const VXFILTER_HIT& b) {
  // The index breaks ties, so different items never compare equal and the cut at maxResults does
  // not depend on heap order.
  return a.Score > b.Score || (a.Score == b.Score && a.Index < b.Index);
}

}  // namespace

void vxFilter_Init(VXFILTER* filter, int32_t mode, std::u16string_view pattern, bool caseSensitive) {
  if (!filter) return;
  filter->Mode = mode;
  filter->Pattern = std::u16string(pattern);
  filter->CaseSensitive = caseSensitive;
  // Folded is derived here once, so a later change to Pattern or CaseSensitive needs another call.
  filter->Folded = caseSensitive ? filter->Pattern : vxFilter_Fold(pattern);
}

std::u16string vxFilter_FoldFor(const VXFILTER& filter, std::u16string_view text) {
  return filter.CaseSensitive ? std::u16string(text) : vxFilter_Fold(text);
}

// When this is true, the complete matches of the older filter can serve as the candidates of
// vxFilter_Run for the newer one. False only means that the inclusion is not established, and the
// caller has to filter all items again.
bool vxFilter_Refines(const VXFILTER& newer, const VXFILTER& older) {
  if (newer.Mode != older.Mode || newer.CaseSensitive != older.CaseSensitive) return false;
  if (older.Folded.empty()) return true;
  std::u16string_view n = newer.Folded, o = older.Folded;
  switch (newer.Mode) {
    case VXFILTER_PREFIX:
    case VXFILTER_WORD_PREFIX:
      // Typing on from "ab" to "abc" refines; a newer pattern shorter than the older one compares
      // unequal, because substr stops at the end.
      return n.substr(0, o.size()) == o;
    case VXFILTER_CONTAINS:
      return n.find(o) != std::u16string_view::npos;
    case VXFILTER_FUZZY:
      return Subsequence(o, n);
  }
  return false;
}

bool vxFilter_IsWordStart(std::u16string_view text, size_t i) {
  if (i == 0) return true;
  if (i >= text.size()) return false;
  char16_t c = text[i], b = text[i - 1];
  if (!IsWordChar(c)) return false;
  // A word starts after a non-word character, at a lower-to-upper step, or where digits and
  // non-digits meet. In "HTTPServer" the S starts none, since the P before it is upper case too.
  return !IsWordChar(b) || (IsAsciiLower(b) && IsAsciiUpper(c)) || (IsAsciiDigit(b) != IsAsciiDigit(c));
}

int32_t vxFilter_MatchPos(const VXFILTER& filter, std::u16string_view item, std::u16string_view folded) {
  std::u16string_view p = filter.Folded, t = folded;
  if (p.empty()) return 0;
  switch (filter.Mode) {
    case VXFILTER_PREFIX:
      return t.substr(0, p.size()) == p ? 0 : -1;
    case VXFILTER_WORD_PREFIX:
      // Occurrences inside words are passed over one unit at a time, so overlapping ones are tried
      // too. The position found in the folded text is used on the unfolded one, which requires
      // both to line up unit by unit.
      for (size_t at = t.find(p); at != std::u16string_view::npos; at = t.find(p, at + 1))
        if (vxFilter_IsWordStart(item, at)) return int32_t(at);
      return -1;
    case VXFILTER_CONTAINS: {
      size_t at = t.find(p);
      return at == std::u16string_view::npos ? -1 : int32_t(at);
    }
    case VXFILTER_FUZZY:
      // Here 0 means only "matches"; it is no position, so ScoreAt must deal with fuzzy mode
      // before it looks at pos.
      return Subsequence(p, t) ? 0 : -1;
  }
  return -1;
}

bool vxFilter_Matches(const VXFILTER& filter, std::u16string_view item, std::u16string_view folded) {
  return vxFilter_MatchPos(filter, item, folded) >= 0;
}

double vxFilter_Score(const VXFILTER& filter, std::u16string_view item, std::u16string_view folded,
                      VXFUZZY_WORK* work) {
  int32_t pos = vxFilter_MatchPos(filter, item, folded);
  if (pos < 0) return VXFILTER_NO_MATCH;
  VXFUZZY_WORK own;
  return ScoreAt(filter, item, folded, pos, work ? *work : own);
}

int32_t vxFilter_MatchRanges(const VXFILTER& filter, std::u16string_view item, std::u16string_view folded,
                             std::vector<VXFILTER_RANGE>& ranges, VXFUZZY_WORK* work) {
  ranges.clear();
  if (filter.Folded.empty()) return 0;
  if (filter.Mode != VXFILTER_FUZZY) {
    int32_t pos = vxFilter_MatchPos(filter, item, folded);
    if (pos < 0) return 0;
    ranges.push_back(VXFILTER_RANGE{pos, int32_t(filter.Folded.size())});
    return 1;
  }
  // This test uses the filter's own case rule. vxFilter_FuzzyPositions folds both texts and could
  // otherwise highlight an item that a case-sensitive filter rejects.
  if (!Subsequence(filter.Folded, folded)) return 0;
  // Highlights follow the case-insensitive positions, also for a case-sensitive filter.
  std::vector<int32_t> positions;
  vxFilter_FuzzyPositions(filter.Pattern, item, positions, work);
  for (int32_t p : positions) {
    // Neighbouring positions grow the last range: 0, 1, 4 become (0, 2) and (4, 1).
    if (!ranges.empty() && p == ranges.back().Start + ranges.back().Length)
      ++ranges.back().Length;
    else
      ranges.push_back(VXFILTER_RANGE{p, 1});
  }
  return int32_t(ranges.size());
}

int32_t vxFilter_Run(const VXFILTER& filter, std::span<const std::u16string> items,
                     std::span<const std::u16string> folded, const int32_t* candidates, int32_t candidateCount,
                     std::vector<int32_t>& matches, std::vector<VXFILTER_HIT>& hits, int32_t maxResults,
                     bool rank, VXFUZZY_WORK* work, int32_t itemCount) {
  matches.clear();
  hits.clear();
  if (filter.Mode == VXFILTER_FUZZY) rank = true;
  // Indices outside both item lists are skipped rather than read.
  int32_t count = itemCount < 0 ? int32_t(items.size()) : itemCount;
  // The count is cut to the shorter list, so one index can be used on both, even if itemCount is
  // larger.
  count = std::min<int32_t>(count, int32_t(std::min(items.size(), folded.size())));
  bool all = candidateCount < 0;
  int32_t total = all ? count : (candidates ? candidateCount : 0);
  // With an empty pattern all scores stay 0, and ranking falls back to index order.
  bool scored = rank && !filter.Folded.empty();
  VXFUZZY_WORK own;
  VXFUZZY_WORK& w = work ? *work : own;
  for (int32_t c = 0; c < total; ++c) {
    int32_t index = all ? c : candidates[c];
    if (index < 0 || index >= count) continue;
    std::u16string_view item = items[size_t(index)], fold = folded[size_t(index)];
    int32_t pos = vxFilter_MatchPos(filter, item, fold);
    if (pos < 0) continue;
    matches.push_back(index);
    hits.push_back(VXFILTER_HIT{index, scored ? ScoreAt(filter, item, fold, pos, w) : 0.0});
  }
  int32_t n = int32_t(matches.size());
  if (n == 0) return 0;
  int32_t k = (maxResults > 0 && maxResults < n) ? maxResults : n;
  if (rank) {
    // Keeps the best k in a heap whose front is the worst of them, so only k hits need sorting.
    // With k = 2 and scores 1, 3, 2, the heap starts as 1 and 3; the 2 then replaces the 1.
    if (k < n) {
      std::vector<VXFILTER_HIT> heap(hits.begin(), hits.begin() + k);
      std::make_heap(heap.begin(), heap.end(), BetterHit);
      for (int32_t i = k; i < n; ++i) {
        if (!BetterHit(hits[size_t(i)], heap.front())) continue;
        std::pop_heap(heap.begin(), heap.end(), BetterHit);
        heap.back() = hits[size_t(i)];
        std::push_heap(heap.begin(), heap.end(), BetterHit);
      }
      std::copy(heap.begin(), heap.end(), hits.begin());  // hits keeps its capacity for the next run
      hits.resize(size_t(k));
    }
    vxFilter_SortHits(hits.data(), int32_t(hits.size()));
  }
  // For an unranked run this is the cut, keeping the first k in candidate order. The return value
  // still counts all matches.
  hits.resize(size_t(k));
  return n;
}

// Fills one row per pattern character from the row before it. It does not test for a subsequence:
// a pattern that is none can end near VXFILTER_NO_MATCH rather than exactly on it, which is why
// the filter functions test first.
bool vxFilter_FuzzyScore(std::u16string_view p, std::u16string_view t, std::u16string_view text,
                         VXFUZZY_WORK& work, bool keepAllRows, double* score) {
  size_t n = p.size(), m = t.size();
  double dummy;
  if (!score) score = &dummy;
  if (n == 0 || m < n) {
    *score = VXFILTER_NO_MATCH;
    return false;
  }
  if (m == n && p == t) {
    *score = VXFILTER_EXACT;
    return false;
  }
  // A row reads only its predecessor, so two alternating rows are enough for the score alone.
  size_t rows = keepAllRows ? n : 2;
  // Old values may remain in the arrays; they do no harm, because each row is written in full
  // before it is read.
  if (work.Match.size() < rows * m) work.Match.resize(rows * m);
  if (work.Best.size() < rows * m) work.Best.resize(rows * m);
  if (work.Bonus.size() < m) work.Bonus.resize(m);
  double* bonus = work.Bonus.data();
  uint8_t before = kSlash;  // the text's start counts as a path separator
  for (size_t j = 0; j < m; ++j) {
    uint8_t c = ClassOf(j < text.size() ? text[j] : t[j]);
    bonus[j] = kBonus[before][c];
    before = c;
  }
  const double* prevD = nullptr;
  const double* prevM = nullptr;
  for (size_t i = 0; i < n; ++i) {
    size_t row = keepAllRows ? i : (i & 1);
    double* D = work.Match.data() + row * m;
    double* M = work.Best.data() + row * m;
    // Skipped characters cost 0.01 between matches, but 0.005 before the first and after the last.
    double g = (i == n - 1) ? -0.005 : -0.01;
    double r = VXFILTER_NO_MATCH;
    char16_t pc = p[i];
    for (size_t j = 0; j < m; ++j) {
      r += g;
      double d = VXFILTER_NO_MATCH;
      // For "fb" in "fooBar", f scores 0.9 at 0 and decays to 0.88 at 2. B adds 0.7, giving 1.58,
      // and the two trailing characters bring the result to 1.57.
      if (t[j] == pc) {
        if (i == 0)
          d = double(j) * -0.005 + bonus[j];
        else if (j > 0)
          d = std::max(prevM[j - 1] + bonus[j], prevD[j - 1] + 1.0);  // a run gains 1.0 per character
        r = std::max(r, d);
      }
      D[j] = d;
      M[j] = r;
    }
    prevD = D;
    prevM = M;
  }
  *score = prevM[m - 1];
  return true;
}

double vxFilter_FuzzyPositions(std::u16string_view pattern, std::u16string_view text,
                               std::vector<int32_t>& positions, VXFUZZY_WORK* work) {
  positions.clear();
  std::u16string p = vxFilter_Fold(pattern), t = vxFilter_Fold(text);
  VXFUZZY_WORK own;
  VXFUZZY_WORK& w = work ? *work : own;
  double score = VXFILTER_NO_MATCH;
  if (!vxFilter_FuzzyScore(p, t, text, w, true, &score)) {
    if (score == VXFILTER_EXACT)
      for (size_t i = 0; i < p.size(); ++i) positions.push_back(int32_t(i));
    return score;
  }
  size_t n = p.size(), m = t.size();
  positions.assign(n, 0);
  auto D = [&](size_t i, size_t j) { return w.Match[i * m + j]; };
  auto M = [&](size_t i, size_t j) { return w.Best[i * m + j]; };
  long j = long(m) - 1;
  long demandedAt = -1;  // a run continues: the next character must match exactly here
  // Goes from the last pattern character to the first, taking the rightmost column where the best
  // score ends exactly on a match. For "fb" in "fooBar" that gives 3, then 0.
  for (size_t ii = n; ii-- > 0;) {
    while (j >= 0) {
      double d = D(ii, size_t(j));
      if (d != VXFILTER_NO_MATCH && (j == demandedAt || d == M(ii, size_t(j)))) break;
      --j;
    }
    if (j < 0) {  // only for a pattern that is no subsequence: no positions to give
      positions.clear();
      return score;
    }
    positions[ii] = int32_t(j);
    // If the run bonus produced this score, the previous character must sit directly before, even
    // where its own D is below M. The sum is formed as in the scorer, so comparing doubles for
    // equality works.
    demandedAt = (ii > 0 && j > 0 && M(ii, size_t(j)) == D(ii - 1, size_t(j) - 1) + 1.0) ? j - 1 : -1;
    --j;
  }
  return score;
}

void vxFilter_SortHits(VXFILTER_HIT* hits, int32_t count) {
  if (!hits || count < 2) return;
  std::vector<VXFILTER_HIT> buffer(static_cast<size_t>(count));
  VXFILTER_HIT* from = hits;
  VXFILTER_HIT* to = buffer.data();
  // Bottom-up merge sort; taking from the left run on ties keeps it stable.
  for (int32_t width = 1; width < count; width *= 2) {
    for (int32_t lo = 0; lo < count; lo += 2 * width) {
      // The limits clamp the last runs; a left run without a partner is just copied.
      int32_t mid = std::min(lo + width, count), hi = std::min(lo + 2 * width, count);
      int32_t a = lo, b = mid, o = lo;
      while (a < mid && b < hi) to[o++] = BetterHit(from[b], from[a]) ? from[b++] : from[a++];
      while (a < mid) to[o++] = from[a++];
      while (b < hi) to[o++] = from[b++];
    }
    std::swap(from, to);
  }
  // The buffers swap roles after each pass, so after an odd number of passes the result lies in
  // the temporary one.
  if (from != hits) std::copy(from, from + count, hits);
}

bool vxFilter_IsSubsequence(std::u16string_view pattern, std::u16string_view text) {
  return Subsequence(vxFilter_Fold(pattern), vxFilter_Fold(text));
}

double vxFilter_FuzzyScoreNoCase(std::u16string_view pattern, std::u16string_view text, VXFUZZY_WORK* work) {
  VXFUZZY_WORK own;
  double score = VXFILTER_NO_MATCH;
  vxFilter_FuzzyScore(vxFilter_Fold(pattern), vxFilter_Fold(text), text, work ? *work : own, false, &score);
  return score;
}

bool vxFuzzy_Matches(std::u16string_view query, std::u16string_view text) {
  return vxFilter_IsSubsequence(query, text);
}

// An empty query passes vxFuzzy_Matches but scores VXFILTER_NO_MATCH here. Each call allocates its
// own work arrays.
double vxFuzzy_Score(std::u16string_view query, std::u16string_view text) {
  return vxFilter_FuzzyScoreNoCase(query, text);
}
