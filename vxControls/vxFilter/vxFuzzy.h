// Case-insensitive fuzzy test and score of two texts, for pickers that only
// need to keep and order rows.
#pragma once

#include <string_view>

bool vxFuzzy_Matches(std::u16string_view query, std::u16string_view text);
double vxFuzzy_Score(std::u16string_view query, std::u16string_view text);
