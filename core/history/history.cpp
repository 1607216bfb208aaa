/*
 * Keeps a list of visited positions with an index on the current one; a push cuts off what lies
 * ahead of the index, while going back or forward only moves it. Before moving, both directions
 * store the caller's present position in the current entry if it is in the same file, so a return
 * trip lands where the user left.
 */
#include "core/history/history.h"

#include "core/recent/recent.h"

namespace vx {

namespace {

void UpdateCurrentNavPosition(NavHistory& h, const NavPosition& p) {
  if (h.index >= 0 && !p.path.empty() && SameFile(h.entries[static_cast<size_t>(h.index)].path, p.path))
    h.entries[static_cast<size_t>(h.index)] = p;
}

}  // namespace

NavPosition MakeNavPosition(std::u16string_view path, int32_t line, int32_t position, int32_t length,
                            int32_t firstLine) {
  // The braces follow the field order of NavPosition, not the parameter order: position comes
  // before line here.
  return NavPosition{std::u16string(path), position, line, firstLine, length};
}

bool NavLengthMatches(const NavPosition& position, int32_t length) { return position.length == length; }

bool CanGoBack(const NavHistory& h) { return h.index > 0; }

bool CanGoForward(const NavHistory& h) { return h.index >= 0 && h.index < static_cast<int32_t>(h.entries.size()) - 1; }

bool PushNavPosition(NavHistory& h, const NavPosition& p) {
  if (p.path.empty()) return false;
  // With index 1 of four entries this keeps two; with an empty history, -1 + 1 keeps none.
  h.entries.resize(static_cast<size_t>(h.index + 1));
  if (h.index >= 0) {
    NavPosition& cur = h.entries[static_cast<size_t>(h.index)];
    if (SameFile(cur.path, p.path) && cur.line == p.line) {
      cur = p;
      return false;
    }
  }
  h.entries.push_back(p);
  if (h.entries.size() > kNavHistoryLimit) h.entries.erase(h.entries.begin());
  h.index = static_cast<int32_t>(h.entries.size()) - 1;
  return true;
}

void RecordNavPosition(NavHistory& h, const NavPosition& p) {
  if (h.suspended == 0) PushNavPosition(h, p);
}

void SuspendNavRecording(NavHistory& h) { ++h.suspended; }

void ResumeNavRecording(NavHistory& h) {
  // A surplus resume must not reach -1, as recording runs only at exactly zero.
  if (h.suspended > 0) --h.suspended;
}

NavPosition GoBack(NavHistory& h, const NavPosition& current) {
  if (h.index <= 0) return {};
  UpdateCurrentNavPosition(h, current);
  --h.index;
  return h.entries[static_cast<size_t>(h.index)];
}

NavPosition GoForward(NavHistory& h, const NavPosition& current) {
  if (h.index < 0 || h.index >= static_cast<int32_t>(h.entries.size()) - 1) return {};
  UpdateCurrentNavPosition(h, current);
  ++h.index;
  return h.entries[static_cast<size_t>(h.index)];
}

}  // namespace vx
