// The window's open buffers: making them (empty, from a template, from a
// file), matching a path to an open buffer, showing a buffer in the focused
// pane, stepping through buffers, and the split view with its second pane.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "mainwin/main_window.h"

struct VX_WIDGET;

namespace vx {

// A new buffer appended to Buffers (not shown, not in RecentOrder), or none
// when its editor could not be made.
EditBuffer* NewUntitledBuffer(MainWindow& window);
// An empty buffer shown and focused; the blank start buffer is taken over when it stands in pane 1.
void NewFile(MainWindow& window);
// NewFile, then the template (line feeds turned into the buffer's line ends) as its text.
void NewBufferWithText(MainWindow& window, std::u16string_view text);
// The open buffer of a path (compared in canonical form, letter case kept), or none.
EditBuffer* FindOpenBuffer(const MainWindow& window, std::u16string_view path);
// The canonical form of a path: absolute, its existing part as the file
// system names it; the path unchanged when that fails.
std::u16string CanonicalPath(std::u16string_view path);
// True when the path is open afterwards; a project file opens its project first.
bool OpenFile(MainWindow& window, std::u16string_view path);
// True when the file is shown afterwards.
bool OpenDocument(MainWindow& window, std::u16string_view path);
// A file just read into a buffer, in front or not: the breakpoints it had
// when it was closed in this run come back, and while a program is
// debugged the file is taken as one of its sources (for the lines and
// breakpoints edits move, and the question to build again).
void TakeInOpenedFile(MainWindow& window, EditBuffer& buffer);
// Shows the buffer in the focused pane, or moves the focus to the pane that shows it.
void ShowBuffer(MainWindow& window, EditBuffer* buffer);
// The next or previous buffer of Buffers, passing over the other pane's.
void CycleBuffer(MainWindow& window, bool forward);
// Mode 1 left/right, 2 top/bottom; the mode in force again unsplits.
void SetSplitMode(MainWindow& window, PaneSplit mode);
void FocusPane(MainWindow& window, bool second);
// Destroys the split bars (the window is no longer split).
void RemoveSplitBars(MainWindow& window);
// The split bar's position callback (position in window pixels).
void OnSplitBarMoved(VX_WIDGET* splitter, int32_t position, int32_t phase);
// Index of a buffer in Buffers, -1 when it is not there.
int32_t BufferIndex(const MainWindow& window, const EditBuffer* buffer);
// Takes a buffer out of Buffers and RecentOrder and frees it with its views.
void ReleaseBuffer(MainWindow& window, EditBuffer* buffer);
// What opening a file asks of the parts above the buffers: a project file's
// project is opened first, a form's or a report's new designer gets the
// window's hooks, and a configuration file is read only once the start has
// completed it. The window's construction sets them before anything
// opens; none at first.
struct OpenFileHooks {
  bool (*OpenProject)(MainWindow& window, const std::string& projectFile) = nullptr;
  void (*FormDesignerOpened)(MainWindow& window, EditBuffer& buffer) = nullptr;
  void (*ReportDesignerOpened)(MainWindow& window, EditBuffer& buffer) = nullptr;
  void (*BeforeReading)(MainWindow& window, std::u16string_view path) = nullptr;
  // A file read into a new buffer: the last build's marks for it go on.
  void (*DocumentOpened)(MainWindow& window, EditBuffer& buffer) = nullptr;
};
OpenFileHooks& BufferOpenHooks();
// Opens the project of a project file through the hook; false when it did not open.
bool OpenProjectFile(MainWindow& window, const std::string& projectFile);
// Frees every buffer and the find-in-files scratch editor (the window's
// tear-down, before the form goes).
void ReleaseAllBuffers(MainWindow* window);

}  // namespace vx
