// The highlight spans of a filter match under the name the auto-complete
// list calls it by.
#pragma once

#include "vxControls/vxFilter/vxFilter.h"

// (start, length) runs to highlight: one at the match for prefix, word-prefix
// and contains; the runs of the best fuzzy alignment; none for an empty query
// or no match. Returns their count.
int32_t vxFilter_Spans(const VXFILTER& filter, std::u16string_view item, std::u16string_view folded,
                       std::vector<VXFILTER_RANGE>& spans, VXFUZZY_WORK* work = nullptr);
