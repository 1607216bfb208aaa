// The block of lines that changed between two versions of a text, so that a
// file open in an editor is updated by replacing only that block in one
// undo step, keeping the position, markers and undo history of the rest.
// Line breaks are compared without their CRs. Pure function.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vx {

struct LineChange {
  int32_t first = 0;       // first old line (from 0) to replace
  int32_t last = 0;        // last old line replaced, inclusive; first - 1 when none goes
  std::u16string text;     // replaces old lines first to last, their line breaks included
  bool unchanged = false;  // equal line for line; then 0, 0 and ""
};

// The old lines first to last are the span from the start of line first to
// the start of line last + 1, or to the end of the text when last is the
// final line. `lineBreak` is the open document's line break ("\r\n").
LineChange ChangedLineRange(std::u16string_view oldText, std::u16string_view newText, std::u16string_view lineBreak);

}  // namespace vx
