/*
 * Forwards to vxFilter_MatchRanges, which clears the caller's vector before it adds any range.
 */
#include "vxControls/vxFilter/vxFilterSpans.h"

int32_t vxFilter_Spans(const VXFILTER& filter, std::u16string_view item, std::u16string_view folded,
                       std::vector<VXFILTER_RANGE>& spans, VXFUZZY_WORK* work) {
  return vxFilter_MatchRanges(filter, item, folded, spans, work);
}
