// The main window's quick pickers: one popup list (the window's Picker)
// filled for a kind (open buffers, recent files, encodings, line endings,
// build configurations, bookmarks, symbols and files, functions, new items),
// placed above a status-bar cell or at the top centre, and the step that
// carries out the chosen row.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mainwin/main_window.h"
#include "panels/picker_popup.h"

namespace vx {

enum : int64_t {
  kPickerBuffers = 1,
  kPickerRecentFiles = 2,
  kPickerEncodings = 3,
  kPickerLineEndings = 4,
  kPickerBuildConfigs = 5,
  kPickerBookmarks = 6,
  kPickerSymbols = 7,
  kPickerFunctions = 8,
  kPickerNewItems = 9,
};

// Tag of the "Build Configurations..." row of the build-configuration picker.
inline constexpr int32_t kPickerBuildConfigsRowTag = 0x7FFF0000;

// Fills the picker for `kind` and opens it; with no rows (but for the
// functions picker) the status bar says "nothing to choose from" instead.
void ShowPicker(MainWindow& window, int64_t kind, bool centred);
// Carries out the chosen row of the picker last shown.
void RunPickerChoice(MainWindow& window, int32_t tag);
// The picker's commit callback (user data: the window).
void OnPickerChosen(void* window, int32_t tag);
// The usual three-cell row: the filter matches the second cell.
PickerItem MakePickerRow(const std::u16string& c0, const std::u16string& c1, const std::u16string& c2, int32_t tag);
// The shortcut of a command becomes the picker's close key.
void SetPickerCloseKey(MainWindow& window, int32_t commandId);
// The status bar's picker cells: build configuration, encoding, line ends.
void ShowStatusCellPicker(MainWindow& window, int32_t cell);
// The symbols-and-files (7) and functions (8) pickers, whose rows come
// from code intelligence (the places go to window.Intel.JumpTargets).
struct IntelPickerFill {
  std::vector<PickerItem> rows;
  std::vector<int32_t> columns;
  int32_t width = 0;
  // Rows shown at once, which is also the Page Up and Page Down step.
  int32_t visibleRows = 12;
  std::u16string cue;
};
void FillIntelPicker(MainWindow& window, int64_t kind, IntelPickerFill& fill);
// Tab in the functions picker: this file's functions or every open file's.
void OnPickerTab(void* window, int32_t value);
// The picker record of the window, made on first use.
PickerPopup& WindowPicker(MainWindow& window);

}  // namespace vx
