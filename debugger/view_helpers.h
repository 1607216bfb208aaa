// Small helpers for showing debugger data: paging of large arrays, sort
// order, rows kept expanded across a refresh, values changed since the last
// stop, the expression under the caret, and telling a permission failure.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

struct ValueChangeTracker {
  std::map<std::u16string, std::u16string> Previous;
  std::map<std::u16string, std::u16string> Current;
};

struct ExpandedState {
  std::vector<std::u16string> Keys;
  int32_t TopRow = 0;
};

struct SortState {
  int32_t Column = 0;
  bool Descending = false;
};

int64_t ElementGroupSize(int64_t n);
bool ElementGroupRange(int64_t b, int64_t n, int64_t s, int64_t g, int64_t& first, int64_t& last);
bool TextComesBefore(std::u16string_view a, std::u16string_view b, bool descending);
void ToggleSortColumn(SortState& state, int32_t column);
// What a sorted column's title gets appended: a blank and an arrow down or up.
std::u16string SortMarkSuffix(bool descending);
bool TrackValueChange(ValueChangeTracker& tracker, const std::u16string& key, const std::u16string& value);
void CommitValueChanges(ValueChangeTracker& tracker);
void ClearExpandedState(ExpandedState& state);
void AddExpandedKey(ExpandedState& state, const std::u16string& key);
bool IsExpandedKey(const ExpandedState& state, const std::u16string& key);
// `column` is 1-based.
std::u16string ExpressionAtCaret(std::u16string_view line, int32_t column);
// The same for line lineIndex (0-based) of a text whose lines lineAt
// gives: a member written with a lone "." takes the object of the With
// block around it ("pts(2)" + ".Y"); empty when no With block is open.
std::u16string ExpressionAtCaretInText(std::u16string_view line, int32_t column,
                                       const std::function<std::u16string(int64_t)>& lineAt, int64_t lineIndex);
// The object of the With block that a member written with a lone "." at
// index dot of that line belongs to ("pts(2)" for .Y inside "With pts(2)");
// empty when no With block is open there.
std::u16string WithObjectAt(std::u16string_view line, size_t dot,
                            const std::function<std::u16string(int64_t)>& lineAt, int64_t lineIndex);
bool IsDebugPermissionError(std::string_view text);
// A code address as the language writes it: "&h" and upper-case hex digits.
std::u16string CodeAddressText(uint64_t address);

}  // namespace vx
