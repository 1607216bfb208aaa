// The one-line description texts that report items and grid cells keep for
// gauges and sparklines ("key=value;key=value" with "%XX" escapes), the
// number reading they share with the runtime's Val, and the number texts both
// controls write. Pure functions, no state.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct VXDESC_ITEM {
  std::u16string Key;    // spaces trimmed, lower case
  std::u16string Value;  // spaces trimmed, then "%XX" escapes decoded
};

// The items of a description text that hold a "=", in text order; empty items and
// items without "=" are dropped.
std::vector<VXDESC_ITEM> vxDesc_Items(std::u16string_view text);
// The text without the space characters at both ends (tabs stay).
std::u16string_view vxDesc_TrimSpaces(std::u16string_view text);
// ASCII letters to lower case.
std::u16string vxDesc_Lower(std::u16string_view text);
// "%" and two hexadecimal digits become the character of that code.
std::u16string vxDesc_DecodePercent(std::u16string_view text);
// The runtime's Val: leading spaces skipped, the longest leading number
// (sign, digits, point, exponent; "&h" hexadecimal) or 0.
double vxDesc_Val(std::u16string_view text);
// A flag value: a non-zero number or the word "true".
bool vxDesc_Flag(std::u16string_view value);
// Nearest whole number, a half to the even neighbour, kept inside the int32
// range; NaN gives 0.
int32_t vxDesc_RoundInt(double x);
// The shortest text that reads back (vxDesc_Val) to the same double.
std::u16string vxDesc_ShortestNumber(double x);
// The gauge's and sparkline's number text: decimals < 0 means at most two
// with trailing zeros dropped, otherwise min(decimals, 9) digits; rounding
// half to even; no sign for a value that rounds to zero.
std::u16string vxDesc_FormatNumber(double x, int32_t decimals);
