// List filtering: which items match what the user typed (prefix, word start,
// contains, fuzzy), how well, in what order, and which characters to
// highlight. Texts are UTF-16; positions and lengths count UTF-16 units.
// Nothing here keeps state: the caller owns every record and array.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Match modes; the auto-complete control's FilterMode uses the same numbers.
inline constexpr int32_t VXFILTER_PREFIX = 0;       // the item starts with the pattern
inline constexpr int32_t VXFILTER_WORD_PREFIX = 1;  // the pattern occurs at a word start
inline constexpr int32_t VXFILTER_CONTAINS = 2;     // the pattern occurs anywhere
inline constexpr int32_t VXFILTER_FUZZY = 3;        // the pattern's characters occur in order

inline constexpr double VXFILTER_NO_MATCH = -9999999999.0;
inline constexpr double VXFILTER_EXACT = 9999999999.0;  // a fuzzy pattern equal to the whole item

struct VXFILTER {
  int32_t Mode = VXFILTER_PREFIX;
  std::u16string Pattern;  // as typed
  std::u16string Folded;   // as compared: Pattern when CaseSensitive, else lower-cased
  bool CaseSensitive = false;
};

struct VXFILTER_HIT {
  int32_t Index;
  double Score;
};

// A highlighted run of an item: start and length in UTF-16 units.
struct VXFILTER_RANGE {
  int32_t Start;
  int32_t Length;
  bool operator==(const VXFILTER_RANGE&) const = default;
};

// Arrays the fuzzy scorer reuses between calls; they only grow.
struct VXFUZZY_WORK {
  std::vector<double> Match;  // D: best score with the pattern character matched exactly here
  std::vector<double> Best;   // M: best score ending at or before here
  std::vector<double> Bonus;  // one per text position
};

// Lower case by the simple Unicode mapping of each UTF-16 unit on its own.
std::u16string vxFilter_Fold(std::u16string_view text);
char16_t vxFilter_FoldUnit(char16_t unit);

void vxFilter_Init(VXFILTER* filter, int32_t mode, std::u16string_view pattern, bool caseSensitive);
// The text folded as the filter compares it (unchanged when case-sensitive).
std::u16string vxFilter_FoldFor(const VXFILTER& filter, std::u16string_view text);
// Whether every item the new filter matches was matched by the old one.
bool vxFilter_Refines(const VXFILTER& newer, const VXFILTER& older);
// Whether position i of an unfolded text starts a word (fooBar: f and B; file2name: f, 2, n).
bool vxFilter_IsWordStart(std::u16string_view text, size_t i);

// Match position in the folded item, -1 for no match.
int32_t vxFilter_MatchPos(const VXFILTER& filter, std::u16string_view item, std::u16string_view folded);
bool vxFilter_Matches(const VXFILTER& filter, std::u16string_view item, std::u16string_view folded);
// 3 at position 0, 2 at a word start, 1 elsewhere; the fuzzy score in fuzzy mode;
// VXFILTER_NO_MATCH when the item does not match.
double vxFilter_Score(const VXFILTER& filter, std::u16string_view item, std::u16string_view folded,
                      VXFUZZY_WORK* work = nullptr);
// Ranges to highlight; returns their count.
int32_t vxFilter_MatchRanges(const VXFILTER& filter, std::u16string_view item, std::u16string_view folded,
                             std::vector<VXFILTER_RANGE>& ranges, VXFUZZY_WORK* work = nullptr);

// Filters the candidates (all items when candidateCount < 0) into `matches`
// (every match, candidate order) and `hits` (at most maxResults when that is
// above 0; best first when ranked, and always ranked in fuzzy mode). Returns
// the number of matches. itemCount < 0 means items.size().
int32_t vxFilter_Run(const VXFILTER& filter, std::span<const std::u16string> items,
                     std::span<const std::u16string> folded, const int32_t* candidates, int32_t candidateCount,
                     std::vector<int32_t>& matches, std::vector<VXFILTER_HIT>& hits, int32_t maxResults,
                     bool rank, VXFUZZY_WORK* work = nullptr, int32_t itemCount = -1);

// Fuzzy score of a folded pattern in a folded text, with the unfolded text
// for the bonuses. Returns whether the table was computed; *score is set
// either way. keepAllRows keeps one row per pattern character for positions.
bool vxFilter_FuzzyScore(std::u16string_view foldedPattern, std::u16string_view foldedText,
                         std::u16string_view text, VXFUZZY_WORK& work, bool keepAllRows, double* score);
// Score, and one text position per pattern character (none when no table was computed).
double vxFilter_FuzzyPositions(std::u16string_view pattern, std::u16string_view text,
                               std::vector<int32_t>& positions, VXFUZZY_WORK* work = nullptr);
// Stable: score high to low, equal scores by index low to high.
void vxFilter_SortHits(VXFILTER_HIT* hits, int32_t count);
// Case-insensitive tests: both texts are folded first.
bool vxFilter_IsSubsequence(std::u16string_view pattern, std::u16string_view text);
double vxFilter_FuzzyScoreNoCase(std::u16string_view pattern, std::u16string_view text,
                                 VXFUZZY_WORK* work = nullptr);
