// Where everything in the main window sits: explorer, editor panes (one, or
// two side by side or stacked), the panes' own scroll bars, find bar, output
// pane, menu bar, tab strip and status rows, all computed from the client
// size, the UI scale and what is shown. Also the accessors every part uses
// to find the active buffer, the order of activation, the code editors made
// per buffer, and showing the window.
#pragma once

#include <cstdint>
#include <string>

#include "mainwin/main_window.h"

struct CodeView;
struct DesignSurface;
struct ReportSurface;
struct VX_WIDGET;

namespace vx {

// Design units to pixels at the window's scale (ties to even).
int32_t ScaleUnits(const MainWindow& window, int32_t units);
// Scaled heights of the status row, the menu bar and the tab strip (0 when not shown).
int32_t StatusBarHeight(const MainWindow& window);
int32_t MenuBarHeight(const MainWindow& window);
int32_t TabStripHeight(const MainWindow& window);
// The start page covers pane 1 exactly when the blank start buffer is pane 1's.
bool IsStartPageShowing(const MainWindow& window);
bool IsSplit(const MainWindow& window);

// The focused pane's buffer, its code view and its file path ("" when untitled or none).
EditBuffer* GetActiveBuffer(const MainWindow& window);
CodeView* GetActiveEditor(const MainWindow& window);
std::u16string GetActivePath(const MainWindow& window);
// The buffer whose editor or designer surface is the widget (or holds it), or none.
EditBuffer* FindBufferOfWidget(const MainWindow& window, VX_WIDGET* widget);
// Brings SecondPaneFocused in step with the widget that has the keyboard focus.
void RefreshFocusedPane(MainWindow& window);

// Scaled width of the explorer, 0 when hidden; places it and its divider.
int32_t ComputeExplorerWidth(const MainWindow& window);
void PlaceExplorer(MainWindow& window);
// Scaled height of the docked output pane, 0 when hidden or floating.
int32_t ComputeOutputHeight(const MainWindow& window);
// Where the output pane's floating window is now, when it is big enough to
// be worth keeping (the session keeps it).
void StoreOutputFloatGeometry(MainWindow& window);
// The whole layout.
void LayoutMainWindow(MainWindow& window);
void PlacePane(MainWindow& window, int32_t pane, int32_t x, int32_t y, int32_t width, int32_t height);

// The panes' own scroll bars.
void CreatePaneScrollBars(MainWindow& window, VX_WIDGET* client);
void UpdatePaneScrollBars(MainWindow& window);
void UpdateHorizontalScrollBars(MainWindow& window);
void ApplyScrollBarTheme(MainWindow& window);

// A code editor for a new buffer's view, hidden, wired to the window; false when it cannot be made.
bool CreateBufferEditor(MainWindow& window, CodeView* view);
// Records an activation: the buffer moves to the front of RecentOrder.
void MoveToRecentFront(MainWindow& window, EditBuffer* buffer);
// The form palettes follow the document in front, then whatever the
// document-in-front hook makes follow it.
void SyncDesignerPanels(MainWindow& window);
// The surfaces the designer palettes are to work on: the active pane's form,
// or its report unless that is in preview; none otherwise.
DesignSurface* FrontFormSurface(const MainWindow& window);
ReportSurface* FrontReportSurface(const MainWindow& window);
// False while the form or report palettes still serve another document than
// the one in front (the focus went to the other pane): a layout is due.
bool DesignerPanelsFollowFront(const MainWindow& window);
// What follows the document in front beyond the form palettes (the report
// palettes, the Design menu's rows), set by the parts above the layout when
// the window is made; none at first.
using DocumentInFrontProc = void (*)(MainWindow& window);
DocumentInFrontProc& DocumentInFrontHook();
// Shows the form (maximised when the session asked for it) and focuses the active view.
void ShowMainWindow(MainWindow& window);
// Keyboard focus to the active buffer's editor or designer.
void FocusActiveView(MainWindow& window);

// Editor notification hooks other parts install (auto indent, completion,
// breakpoints); none at first.
struct EditorNotifyHooks {
  void (*CharAdded)(MainWindow& window, EditBuffer* buffer, int32_t ch) = nullptr;
  void (*MarginClick)(MainWindow& window, EditBuffer* buffer, int32_t margin, int64_t position) = nullptr;
  void (*TextModified)(MainWindow& window, EditBuffer* buffer, bool linesChanged) = nullptr;
  // `length` characters inserted (or deleted) at `position` of the editor node `editor`.
  void (*TextEdited)(MainWindow& window, VX_WIDGET* editor, bool inserted, int64_t position, int64_t length) = nullptr;
  // Code intelligence's typing triggers, after CharAdded.
  void (*CodeIntelChar)(MainWindow& window, EditBuffer* buffer, int32_t ch) = nullptr;
  // Code intelligence's part of ViewUpdated, after it.
  void (*CodeIntelViewUpdated)(MainWindow& window, EditBuffer* buffer) = nullptr;
  // Lines were added (linesAdded > 0) or taken away by an edit of `length`
  // characters inserted (or deleted) at `position`.
  void (*LinesMoved)(MainWindow& window, EditBuffer* buffer, bool inserted, int64_t position, int64_t length,
                     int64_t linesAdded) = nullptr;
  // The pointer rested over `position` (start true) or moved on.
  void (*Dwell)(MainWindow& window, EditBuffer* buffer, int64_t position, bool start) = nullptr;
  // A key press or typed text in a buffer's editor before the editor sees
  // it; true takes it.
  bool (*Key)(MainWindow& window, EditBuffer* buffer, const VX_EVENT* event) = nullptr;
  // The editor redrew after a change of its text, selection or scrolling.
  void (*ViewUpdated)(MainWindow& window, EditBuffer* buffer) = nullptr;
  // A right click at (x, y) in the editor node `editor`: its context menu.
  void (*ContextMenu)(MainWindow& window, VX_WIDGET* editor, int32_t x, int32_t y) = nullptr;
};
EditorNotifyHooks& EditorHooks();

}  // namespace vx
