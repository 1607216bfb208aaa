#include "design/surface/linerange.h"

#include <algorithm>
#include <vector>

#include "design/formgen/source_hash.h"

namespace vx {

namespace {

// The lines of a text without CRs; the text after the last LF is the last
// line, so "" is one empty line and "a\n" is "a" and "".
std::vector<std::u16string> SplitLines(std::u16string_view text) {
  const std::u16string plain = RemoveCarriageReturns(text);
  std::vector<std::u16string> lines;
  size_t start = 0;
  for (;;) {
    const size_t lf = plain.find(u'\n', start);
    if (lf == plain.npos) break;
    lines.push_back(plain.substr(start, lf - start));
    start = lf + 1;
  }
  lines.push_back(plain.substr(start));
  return lines;
}

}  // namespace

LineChange ChangedLineRange(std::u16string_view oldText, std::u16string_view newText, std::u16string_view lineBreak) {
  const std::vector<std::u16string> before = SplitLines(oldText);
  const std::vector<std::u16string> after = SplitLines(newText);
  const int32_t a = static_cast<int32_t>(before.size());
  const int32_t b = static_cast<int32_t>(after.size());
  const int32_t m = std::min(a, b);

  int32_t p = 0;
  while (p < m && before[static_cast<size_t>(p)] == after[static_cast<size_t>(p)]) ++p;
  if (p == a && p == b) return LineChange{0, 0, {}, true};
  int32_t s = 0;
  while (s < m - p && before[static_cast<size_t>(a - 1 - s)] == after[static_cast<size_t>(b - 1 - s)]) ++s;

  // With no equal tail, the replaced block runs to the end of the text, and
  // the last line of the text has no line break after it. When one text is
  // the other's start in whole lines, the block would begin just after the
  // shorter text's last line and so could not reach the line break after
  // it: on growth that break would be missing, on shrinkage it would stay.
  // Taking that last equal line into the block puts the break right.
  if (s == 0 && p > 0 && (p == a || p == b)) --p;

  LineChange change;
  change.first = p;
  change.last = a - s - 1;
  for (int32_t i = p; i <= b - s - 1; ++i) {
    change.text += after[static_cast<size_t>(i)];
    if (s > 0 || i < b - 1) change.text += lineBreak;
  }
  return change;
}

}  // namespace vx
