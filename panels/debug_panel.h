// The debugger panel, the content of the output pane's Debug tab: the debug
// toolbar, the Locals, Globals and Watch lists on the left, the Call Stack
// and Breakpoints lists on the right, with a movable divider between them.
// It reads the debug session's state and hands every command to its owner
// through callbacks; it never talks to the debug adapter itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "debugger/view_helpers.h"

struct VX_WIDGET;
struct VXLISTTREE_PAINTINFO;

namespace vx {

struct MainWindow;

struct BreakpointRow {
  std::u16string Path;
  int32_t Line = 0;  // 1-based
  std::u16string Text;
};

// The record behind one row of the Locals, Globals or Watch list (the row's
// item data is its index in ViewRows).
enum : int32_t { kViewRowVariable = 0, kViewRowRange = 1, kViewRowPlaceholder = 2 };
struct DebugViewRow {
  int32_t RowKind = kViewRowVariable;
  int32_t SessionRow = -1;  // the session's variable row; for a range row the array's
  int64_t First = 0;        // range rows: the page's first and last child index
  int64_t Last = -1;
  bool Loaded = false;   // the children have been fetched
  bool Changed = false;  // the value differs from the previous stop's under the same key
  std::u16string Key;    // identity of the row across refreshes
  int32_t WatchIndex = -1;
};

struct DebugPanel {
  MainWindow* Owner = nullptr;
  void (*OnCommand)(MainWindow* owner, int32_t id) = nullptr;
  bool (*AskCommandEnabled)(MainWindow* owner, int32_t id) = nullptr;
  std::u16string (*AskShortcutText)(MainWindow* owner, int32_t id) = nullptr;
  void (*OnGoToLine)(MainWindow* owner, const std::u16string& path, int32_t line) = nullptr;
  void (*OnRemoveBreakpoint)(MainWindow* owner, int32_t index) = nullptr;
  // Where the editor now shows a frame's 1-based line of the program (an
  // edit since the build may have moved it); without it, the line itself.
  int64_t (*AskShownLine)(MainWindow* owner, const std::string& path, int64_t line) = nullptr;
  // A watch's variable in a frame, as ResolveWatch gives it or, for what
  // the debugger alone cannot place (a module's variable after its
  // import's alias), as the owner finds it; without it, ResolveWatch.
  int32_t (*ResolveExpression)(MainWindow* owner, const std::string& expression, int32_t frame) = nullptr;
  VX_WIDGET* Node = nullptr;  // id -13: children's callbacks find the panel through it
  VX_WIDGET* Toolbar = nullptr;
  VX_WIDGET* Splitter = nullptr;
  VX_WIDGET* LeftTabs = nullptr;
  VX_WIDGET* RightTabs = nullptr;
  VX_WIDGET* WatchToolbar = nullptr;
  VX_WIDGET* BreakpointToolbar = nullptr;
  VX_WIDGET* Lists[5] = {};  // Locals, Globals, Watch, Call Stack, Breakpoints
  int32_t LeftTab = 0;
  int32_t RightTab = 3;
  float SplitRatio = 0.6f;
  int32_t CurrentFrame = 0;
  int32_t ShownStop = -1;  // the stop the variable rows belong to; -1 none
  // The stop the Globals list was filled for: listing a program's globals
  // costs LLDB a second or more, so a stop fills it after the rest is shown.
  int32_t GlobalsShownStop = -1;
  std::vector<DebugViewRow> ViewRows;
  std::vector<std::u16string> Watches;
  std::vector<BreakpointRow> Breakpoints;
  SortState Sort[2] = {{-1, false}, {-1, false}};  // Locals, Globals
  ValueChangeTracker ValueMemory;
  ExpandedState ViewState[3];
  // Each variable list's current row across its refills (a stop, another
  // frame, a watch edited or deleted): its key, and for a top-level watch
  // row its watch index, since an edit changes the key and after a delete
  // the next watch takes the deleted one's place.
  std::u16string CurrentKey[3];
  int32_t CurrentWatch = -1;
  bool KeepingWatchTyping = false;  // a watch being typed is closed only to be opened again
};

// A watch being typed in the Watch list: which watch, what is typed and
// where the caret is; Index -1 when none is being typed.
struct WatchTyping {
  int32_t Index = -1;
  std::u16string Text;
  int32_t Caret = 0;
};

enum : int32_t { kDebugListLocals = 0, kDebugListGlobals, kDebugListWatch, kDebugListStack, kDebugListBreakpoints };
// Ids of the small toolbars' buttons.
enum : int32_t { kDebugAddWatch = 100, kDebugDeleteWatch = 101, kDebugRemoveBreakpoint = 102, kDebugDeleteAllBreakpoints = 103 };
// Children of a structure shown at most; large arrays are paged instead.
inline constexpr int32_t kDebugMaxChildRows = 200;

void CreateDebugPanel(DebugPanel* panel, VX_WIDGET* parent, int32_t id, MainWindow* owner);
void RefreshDebugToolbar(DebugPanel* panel);
// A new stop: frame 0, its call stack and variables.
void ShowDebugStop(DebugPanel* panel);
// The session ended: stack and variables go, the breakpoints and the value memory stay.
void ClearDebugSession(DebugPanel* panel);
void SetBreakpointList(DebugPanel* panel, const std::vector<BreakpointRow>& breakpoints);
void SetDebugPanelTexts(DebugPanel* panel);
void SelectDebugLeftTab(DebugPanel* panel, int32_t tab);
void SelectDebugRightTab(DebugPanel* panel, int32_t tab);
// Shows frame n's locals and its source line.
void SelectStackFrame(DebugPanel* panel, int32_t n);
// The Call Stack's Line column asked again of the owner, after an edit.
void RefreshCallStackLines(DebugPanel* panel);
void LayoutDebugPanel(DebugPanel* panel);
void ApplyDebugToolbarColors(DebugPanel* panel);
// The toolbars take the icon font of the form that now holds the panel.
void ApplyDebugPanelFonts(DebugPanel* panel);
// Appends a watch expression; an empty one opens a row for typing it.
void AddWatch(DebugPanel* panel, const std::u16string& expression);
void DeleteWatch(DebugPanel* panel, int32_t index);
// Closes a watch being typed, neither taking nor dropping what is typed, so
// that the list can be refilled or the focus moved under it; Resume opens
// it again as it was, with the keys.
WatchTyping TakeWatchTyping(DebugPanel* panel);
void ResumeWatchTyping(DebugPanel* panel, const WatchTyping& typing);

// The variable lists (debug_panel_vars.cpp).
void RefreshVariables(DebugPanel* panel);
// list 0 Locals of CurrentFrame, 1 Globals.
void FillScopeList(DebugPanel* panel, int32_t list);
// Fills the Globals list for the stop shown, once per stop.
void FillGlobalsOnce(DebugPanel* panel);
// The watch rows, with their values while the program is stopped.
void RefreshWatchList(DebugPanel* panel);
// Fetches a row's children once.
void ExpandVariableRow(DebugPanel* panel, int32_t list, int64_t row);
void SaveListViewState(DebugPanel* panel, int32_t list);
void RestoreListViewState(DebugPanel* panel, int32_t list);
// Callbacks of the variable lists.
void PaintVariableRow(VXLISTTREE_PAINTINFO* info);
void OnVariableRowExpanded(VX_WIDGET* list, int64_t row, bool expanded);
void OnVariableColumnClick(VX_WIDGET* header, int64_t column);
// The record behind a row of a variable list, or null.
const DebugViewRow* ViewRowOf(const DebugPanel* panel, int32_t list, int64_t row);

}  // namespace vx
