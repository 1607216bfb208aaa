// Helpers shared by the mask engine's source files; not part of its interface.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vxControls/vxMask/vxMask.h"

namespace vxmask {

// Fixed and date/time masks are built on slots.
inline bool IsSlotKind(int32_t kind) {
  return kind == vxMask::VXMASK_FIXED || kind == vxMask::VXMASK_DATE || kind == vxMask::VXMASK_TIME || kind == vxMask::VXMASK_DATETIME;
}
inline bool IsDateKind(int32_t kind) {
  return kind == vxMask::VXMASK_DATE || kind == vxMask::VXMASK_TIME || kind == vxMask::VXMASK_DATETIME;
}
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

struct Range {
  int32_t min;
  int32_t max;
};
// The range of a part code; the day up to 31.
Range PartRange(int32_t code);
// Days of a month by the Gregorian rule; 31 for a month outside 1..12.
int32_t DaysInMonth(int32_t year, int32_t month);
bool IsLeapYear(int32_t year);

// Index of the first placeholder at or after `from`, or -1.
int32_t FirstPlaceholderFrom(const VXMASK& mask, int32_t from);
// Index of the first placeholder after `slot`, or the slot count.
int32_t NextPlaceholderAfter(const VXMASK& mask, int32_t slot);
// The number in a part's slots: -1 when a slot is empty, -2 when one holds no digit.
int32_t ReadPart(const VXMASK& mask, const std::vector<std::string>& values, const VXMASK_PART& part);
// Byte length of the joined display's slots before `slot`.
int32_t OffsetOfSlot(const VXMASK& mask, const std::vector<std::string>& values, int32_t slot);
// The slot whose characters hold byte `offset` of the display made of `chars`; the count past the end.
int32_t SlotAtOffset(const std::vector<std::string>& chars, int32_t offset);

}  // namespace vxmask
