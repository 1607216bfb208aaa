// The window session: what session.toml keeps of the main window (geometry,
// output pane and explorer sizes, designer panels, recent files, the build
// in force, and the open project or else the open files) and how the window
// puts it back at start. The per-file part serves the projects' own sessions
// too. Paths compare exactly (letter case counts).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/session/session.h"

namespace vx {

struct MainWindow;

// What the window knows of one open buffer that has a path.
struct OpenBufferState {
  std::u16string path;
  int32_t firstLine = 0;
  int64_t caret = 0;
  std::vector<int32_t> bookmarks;
  std::vector<int32_t> breakpoints;
};

// The [[files]] part of a session from the open buffers in tab order: one
// open entry per distinct path (made relative to `base`), the later buffer's
// state winning; entries already in the list are marked not open first.
void GatherFileEntries(Session& session, const std::u16string& base, const std::vector<OpenBufferState>& buffers);
// True when the middle of the window's top edge lies on some display.
bool IsOnSomeDisplay(int32_t x, int32_t y, int32_t width);

void GatherSessionFiles(MainWindow& window, Session& session, const std::u16string& base);
void ApplySessionFiles(MainWindow& window, const Session& session, const std::u16string& base);
// Refreshes the window's normal geometry unless it is maximized, minimized
// or fullscreen, or smaller than 200 by 150.
void RememberNormalGeometry(MainWindow& window);
void SaveWindowSession(MainWindow& window);
// The paths of the modified buffers: the files whose close asks first.
std::vector<std::u16string> ModifiedFilePaths(MainWindow& window);
// A session is written before its files close, as it lists them. Of the
// files in `asked` (ModifiedFilePaths then), those closed since had their
// edits saved or let go: what their bookmarks, breakpoints, caret and top
// line became (ClosedBookmarks, ClosedBreakpoints, ClosedPlaces: those of
// edits let go back on the lines of the saved file) replaces what the
// session took from the editor,
// in the project's session while a project is open, else in the window's.
void KeepClosedMarkers(MainWindow& window, const std::vector<std::u16string>& asked);
// Reads session.toml and applies it; `reopen` (no files on the command line)
// also reopens the session's project or files. The recent-files list is put
// back before anything is reopened, so a session written meanwhile (opening
// the project writes one) keeps it. `placed`, when given, runs once the
// window has the size and place the session gave it, before anything is
// reopened; it is told whether the session set the window's place (else
// the window manager chooses it).
void RestoreWindowSession(MainWindow& window, bool reopen, const std::function<void(bool positioned)>& placed = {});

}  // namespace vx
