// What happens to an open buffer after it was opened: saving it (under its
// path or a new one, one buffer or all), closing it with the question about
// unsaved changes and the choice of what the panes show next, closing
// groups of buffers from the tab menu, renaming and duplicating its file,
// changing its encoding or line ends, and taking in changes other programs
// made to its file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mainwin/main_window.h"

namespace vx {

// True when the buffer was written; save-as (or an untitled buffer) asks for a path.
bool SaveBuffer(MainWindow& window, EditBuffer* buffer, bool saveAs);
// True when every modified buffer with a path was written; stops at the first failure.
bool SaveAllBuffers(MainWindow& window);
// True when the buffer is gone (also for none); a modified one is asked about.
bool CloseBuffer(MainWindow& window, EditBuffer* buffer);
// The 0-based lines of the bookmarks and of the breakpoints of `buffer`
// that its file keeps once the buffer goes, its caret and its view's top
// line: with edits not saved, where the markers' lines stand in the file as
// saved (those on lines typed since are left out), so the file opened again
// has each on its own statement; the caret on its line there (at the line's
// start unless that line reads as it did), the top line likewise.
struct SavedFileMarkers {
  std::vector<int32_t> bookmarks;
  std::vector<int32_t> breakpoints;
  int64_t caret = 0;  // a byte of the file's text as the editor reads it
  int32_t firstLine = 0;
};
SavedFileMarkers MarkersInSavedFile(EditBuffer* buffer);
// CloseBuffer, but a modified buffer that no pane shows is shown first, so
// the question about its changes comes with the file in view.
bool CloseBufferInView(MainWindow& window, EditBuffer* buffer);
// Closes every buffer from the last tab on; true when only the blank start
// buffer is left. The first one the user keeps stops the loop.
bool CloseAllBuffers(MainWindow& window);
// 9001 the buffers other than the active one, 9002 those before it, 9003 those after it.
void CloseOtherBuffers(MainWindow& window, int32_t which);
// Shows tab n's buffer, enables the tab menu's rows and opens it at x, y
// (window coordinates: the tab strip's mouse hook has added its position).
void ShowTabMenu(MainWindow& window, int32_t tab, int32_t x, int32_t y);
// Enables the tab menu's rows for tab n of the current tabs.
void EnableTabMenuRows(MainWindow& window, int32_t tab);
// Rescans the project folder the explorer shows, after the IDE itself wrote,
// moved or made files there.
void RefreshExplorerPanel(MainWindow& window);
// Gives the active buffer's file a new name.
void RenameBuffer(MainWindow& window);
// Writes the active buffer's text to a new numbered file beside it and opens that.
void DuplicateBuffer(MainWindow& window);
// "<stem>-<n><extension>" for the first n from 1 on whose file does not exist.
std::u16string DuplicatePath(std::u16string_view path);
void SetBufferEncoding(MainWindow& window, int64_t encoding);
// The line-end picker's choice: the mode, and every line end of the text converted.
void SetBufferLineEnding(MainWindow& window, int64_t mode);
// After `buffer` was loaded: when a save written in place did not end, the
// file may be incomplete and the text the save replaced was kept; the user
// is asked whether to take it back, which makes it an unsaved edit.
void OfferInterruptedSave(MainWindow& window, EditBuffer& buffer);
// The one-second check: reloads buffers whose files changed on disk, asking
// first when the buffer has unsaved edits.
void CheckFilesOnDisk(MainWindow& window);

// What the window does after a buffer was saved (configuration files take
// effect, designers are told); set by the settings module, none at first.
using BufferSavedProc = void (*)(MainWindow& window, EditBuffer* buffer);
BufferSavedProc& BufferSavedHook();
// What a save asks of the designers: a form drops the events whose sub the
// user deleted before it is written, and a design's generated half is
// rewritten after it (false: the design is not saved whole, so the tab stays
// modified), a design closed without saving takes back what it already
// wrote into other files, and so does one saved under another name, for the
// file it left behind at `oldPath`. Set by the window's construction; none
// at first.
struct DesignSaveProcs {
  void (*BeforeFormWrite)(MainWindow& window, EditBuffer& buffer) = nullptr;
  bool (*AfterDesignWritten)(MainWindow& window, EditBuffer& buffer) = nullptr;
  void (*DesignDiscarded)(MainWindow& window, EditBuffer& buffer) = nullptr;
  void (*DesignLeftBehind)(MainWindow& window, EditBuffer& buffer, const std::u16string& oldPath) = nullptr;
};
DesignSaveProcs& DesignSaveHooks();

}  // namespace vx
