// Bounds on the values that set adapters pass to setters whose controls
// allocate, loop or lay out by the value (counts, sizes, indexes): a form
// file is input from outside, and one hostile number must not hang or
// exhaust the designer that opens it.
#pragma once

#include <cstdint>
#include <string_view>

struct ApiValue;

struct SetterLimitRow {
  std::string_view setApi;
  int32_t argument;  // 1 is the first value after the widget
  int64_t min, max;
};

extern const SetterLimitRow kSetterLimitRows[];
extern const int32_t kSetterLimitRowCount;

// Clamps the integer arguments that the table bounds for this setter.
void ClampSetterArguments(std::string_view setApi, ApiValue* args);
