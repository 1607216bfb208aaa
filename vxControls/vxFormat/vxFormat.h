// Value formats: numbers, truth values, dates and times as display text under
// short patterns ("#,##0.00", "On|Off", "dd.mm.yyyy", "hh:nn"). Pure functions.
// Patterns come as UTF-16; results are UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A parsed number pattern. The digit run is the first unbroken sequence of
// "#", "0", "," and "."; "#" and "0" mean the same and any comma groups by threes.
struct VXNUMBER_FORMAT {
  std::u16string Pattern;  // unchanged
  std::u16string Prefix;   // before the digit run
  std::u16string Suffix;   // after the digit run
  int32_t Decimals = 0;    // characters of the run after its first point
  bool Grouping = false;   // the run holds a comma
  bool Percent = false;    // the pattern holds "%" anywhere
  bool HasDigits = false;  // the pattern has a digit run
};

VXNUMBER_FORMAT vxFormat_ParseNumber(std::u16string_view pattern);
// Prefix, the fixed-point value (times 100 for a percent pattern), suffix;
// general notation ("%.16g") when the pattern is empty or has no digit run.
std::string vxFormat_Number(double value, const VXNUMBER_FORMAT& format);
// Rounded half away from zero in binary floating point; no sign when it rounds to 0.
std::string vxFormat_Fixed(double value, int32_t decimals, bool grouping);
// The digits of `magnitude` (at least 0) rounded to `places` decimals with
// the point, half-way values up after a tiny nudge; empty when the rounded
// value is past 64 bits or not a number, for the caller to write otherwise.
std::string vxFormat_RoundedDigits(double magnitude, int32_t places);
// "Yes|No": true gives the text before the first "|", false the text after it.
std::string vxFormat_Bool(bool value, std::u16string_view pattern, std::u16string_view defaultPattern);
// "yyyy", "mm" and "dd" replaced once each; the empty pattern is "yyyy-mm-dd".
std::string vxFormat_Date(int64_t year, int64_t month, int64_t day, std::u16string_view pattern);
// "hh", "nn" (minutes) and "ss" replaced once each; the empty pattern is "hh:nn".
std::string vxFormat_Time(int64_t seconds, std::u16string_view pattern);
