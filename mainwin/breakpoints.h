// The breakpoints of the open buffers: markers in the editors' margin, the
// rows of the debugger panel's list that follow them, and, while a debug
// session runs, the debugger told of each change. Buffers and editing set
// and clear them, so they stand below the build and run commands that start
// the session.
#pragma once

#include <cstdint>

namespace vx {

struct MainWindow;
struct EditBuffer;
struct DebugPanel;

// The output pane's debugger panel once it is made; none before.
DebugPanel* ShownDebugPanel(MainWindow& window);
// The panel's breakpoint rows from the editors' markers.
void RefreshBreakpointList(MainWindow& window);
// `line` is 0-based.
void ToggleBreakpoint(MainWindow& window, EditBuffer* buffer, int64_t line);
// After an edit added or removed lines of `buffer` during a session: the
// debugger's breakpoints of its file move to where the markers moved, so
// the program stops at the lines they show and F9 on one takes it away.
void FollowBreakpointMarkers(MainWindow& window, EditBuffer* buffer);
void DeleteAllBreakpoints(MainWindow& window);
int32_t BreakpointCount(const MainWindow& window);

}  // namespace vx
