// The Back/Forward navigation history: positions recorded around jumps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vx {

// A place in a document; an empty path stands for no position.
struct NavPosition {
  std::u16string path;
  int32_t position = 0;    // caret byte offset
  int32_t line = 0;        // 0-based
  int32_t first_line = 0;  // first visible line
  int32_t length = 0;      // document length in bytes when taken
};

inline constexpr size_t kNavHistoryLimit = 50;

// Invariant: index is -1 exactly when entries is empty, else in range.
struct NavHistory {
  std::vector<NavPosition> entries;  // oldest first
  int32_t index = -1;
  int32_t suspended = 0;
};

NavPosition MakeNavPosition(std::u16string_view path, int32_t line, int32_t position, int32_t length,
                            int32_t firstLine);
// The document still has the recorded length (so the byte offset still fits).
bool NavLengthMatches(const NavPosition& position, int32_t length);
bool CanGoBack(const NavHistory& history);
bool CanGoForward(const NavHistory& history);
// Drops the forward part and appends (or updates the current entry when on its line).
bool PushNavPosition(NavHistory& history, const NavPosition& position);
void RecordNavPosition(NavHistory& history, const NavPosition& position);
void SuspendNavRecording(NavHistory& history);
void ResumeNavRecording(NavHistory& history);
// The position to go to, or one with an empty path.
NavPosition GoBack(NavHistory& history, const NavPosition& current);
NavPosition GoForward(NavHistory& history, const NavPosition& current);

}  // namespace vx
