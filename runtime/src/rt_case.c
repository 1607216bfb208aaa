/* Letter case of UTF-16 and wide text: every letter that has a one-to-one
 * upper- or lower-case partner in Unicode, not only the Latin ones. Narrow
 * text keeps its ASCII-only mapping (its bytes are not decoded). */
#include "rt_internal.h"

typedef struct {
  uint32_t first, last;
  uint8_t stride;
  int32_t delta;
} VxCaseRun;

#include "rt_case_runs.h"

static uint32_t MapBy(const VxCaseRun* runs, size_t count, uint32_t c) {
  size_t lo = 0, hi = count;
  while (lo < hi) {
    size_t mid = lo + (hi - lo) / 2;
    if (runs[mid].first <= c) lo = mid + 1;
    else hi = mid;
  }
  if (lo == 0) return c;
  const VxCaseRun* r = &runs[lo - 1];
  if (c > r->last || (c - r->first) % r->stride) return c;
  return (uint32_t)((int64_t)c + r->delta);
}

uint32_t vxh_CaseOf(uint32_t c, int upper) {
  if (c < 128) {
    if (upper && c >= 'a' && c <= 'z') return c - 32;
    if (!upper && c >= 'A' && c <= 'Z') return c + 32;
    return c;
  }
  return upper ? MapBy(kUpperRuns, sizeof kUpperRuns / sizeof kUpperRuns[0], c)
               : MapBy(kLowerRuns, sizeof kLowerRuns / sizeof kLowerRuns[0], c);
}
