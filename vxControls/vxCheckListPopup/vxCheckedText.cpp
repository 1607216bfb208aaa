/*
 * Joins entries into one separated string, splits such a string back into trimmed entries, and
 * finds an entry by exact match. Nothing is escaped, so an entry that contains the separator comes
 * back as several.
 */
#include "vxControls/vxCheckListPopup/vxCheckedText.h"

#include <algorithm>

#include "vxControls/values/values.h"

std::u16string CheckedText_Join(const std::vector<std::u16string>& entries, std::u16string_view separator) {
  std::u16string out;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) out += separator;
    out += entries[i];
  }
  return out;
}

std::vector<std::u16string> CheckedText_Split(std::u16string_view text, std::u16string_view separator) {
  std::vector<std::u16string> out;
  if (separator.empty()) separator = u";";
  size_t start = 0;
  // With separator ";", the text "a; ;b" gives "a" and "b": the middle part trims to nothing and
  // is dropped.
  while (start <= text.size()) {
    const size_t at = text.find(separator, start);
    const size_t end = at == std::u16string_view::npos ? text.size() : at;
    const std::u16string_view entry = TrimSpaces(text.substr(start, end - start));
    if (!entry.empty()) out.emplace_back(entry);
    if (at == std::u16string_view::npos) break;
    start = at + separator.size();
  }
  return out;
}

bool CheckedText_Contains(const std::vector<std::u16string>& entries, std::u16string_view key) {
  return std::find(entries.begin(), entries.end(), key) != entries.end();
}
