// What the window shows about its state, refreshed in one call after every
// command: the nine cells of each pane's status bar, the status message
// (cleared by the next key unless sticky), the window title and the buffer
// tab strip, and the explorer's list.
#pragma once

#include <cstdint>
#include <string>

#include "mainwin/main_window.h"

struct VX_WIDGET;

namespace vx {

// Status cells.
enum : int32_t {
  kCellName = 0,
  kCellMessage = 1,
  kCellPosition = 2,
  kCellBuild = 3,
  kCellProject = 4,
  kCellSettings = 5,
  kCellKeys = 6,
  kCellEncoding = 7,
  kCellLineEnds = 8,
  kStatusCellCount = 9,
};

void UpdateMainWindow(MainWindow& window);
// What follows the editor in front whenever the window shows its state (the
// find bar's hint, counted in that editor), set by the parts above the
// status line when the window is made; none at first.
using EditorInFrontProc = void (*)(MainWindow& window);
EditorInFrontProc& EditorInFrontHook();
void UpdateStatusBar(MainWindow& window, VX_WIDGET* bar, EditBuffer* buffer, bool showsMessage);
// Shows the cells the settings ask for, less those (Keys, Settings, Project,
// then the build, in that order) that would push the last cell off the bar.
void FitStatusBarCells(MainWindow& window, VX_WIDGET* bar);
void UpdateWindowTitle(MainWindow& window);
// The title the window would get now.
std::u16string ComputeWindowTitle(const MainWindow& window);
void SetStatusMessage(MainWindow& window, const std::u16string& text);
void SetStickyStatusMessage(MainWindow& window, const std::u16string& text);
std::u16string GetStatusText(const MainWindow& window, int32_t cell);
std::u16string GetStatusTooltip(const MainWindow& window, int32_t cell, bool secondBar);
// "CRLF", "CR", "LF".
std::u16string LineEndingName(int64_t mode);
// (status bar, cell, clicks): what a click on a cell does.
using StatusClickProc = void (*)(VX_WIDGET* bar, int32_t cell, int32_t clicks);
// A status bar with its nine cells whose clicks go to `onClick`.
VX_WIDGET* CreateStatusBar(VX_WIDGET* parent, int32_t id, StatusClickProc onClick);

// Tab strip.
void SyncTabStrip(MainWindow& window);
void PlaceTabStrip(MainWindow& window);
void ReorderBuffersFromTabs(MainWindow& window);
// Scrolls the tab strip one tab back (direction < 0) or on, then places it again.
void ScrollTabStrip(MainWindow& window, int32_t direction);

void UpdateExplorer(MainWindow& window);

}  // namespace vx
