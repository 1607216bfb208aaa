// The checked-text value shared by the checked list, the checked combo box
// and the token box: entries joined by the control's value separator. An
// item enters by its value, or by its text when it has no value; reading a
// text back trims each entry and skips empty ones.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The entry an item stands for in the checked text.
inline std::u16string_view CheckedText_KeyOf(std::u16string_view value, std::u16string_view text) {
  return value.empty() ? text : value;
}
std::u16string CheckedText_Join(const std::vector<std::u16string>& entries, std::u16string_view separator);
// The trimmed, non-empty entries of a checked text.
std::vector<std::u16string> CheckedText_Split(std::u16string_view text, std::u16string_view separator);
bool CheckedText_Contains(const std::vector<std::u16string>& entries, std::u16string_view key);
