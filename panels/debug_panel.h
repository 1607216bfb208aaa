// The debugger panel, the content of the output pane's Debug tab: the debug
// toolbar, the Locals, Globals and Watch lists on the left, the Call Stack
// and Breakpoints lists on the right. It reads the debug session's state and
// hands every command to its owner through callbacks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct VX_WIDGET;

namespace vx {

struct MainWindow;

struct BreakpointRow {
  std::u16string Path;
  int32_t Line = 0;  // 1-based
  std::u16string Text;
};

struct DebugPanel {
  MainWindow* Owner = nullptr;
  void (*OnCommand)(MainWindow* owner, int32_t id) = nullptr;
  bool (*AskCommandEnabled)(MainWindow* owner, int32_t id) = nullptr;
  void (*OnGoToLine)(MainWindow* owner, const std::u16string& path, int32_t line) = nullptr;
  void (*OnRemoveBreakpoint)(MainWindow* owner, int32_t index) = nullptr;
  VX_WIDGET* Node = nullptr;  // id -13
  VX_WIDGET* Toolbar = nullptr;
  VX_WIDGET* LeftTabs = nullptr;
  VX_WIDGET* RightTabs = nullptr;
  VX_WIDGET* WatchToolbar = nullptr;
  VX_WIDGET* BreakpointToolbar = nullptr;
  VX_WIDGET* Lists[5] = {};  // Locals, Globals, Watch, Call Stack, Breakpoints
  int32_t LeftTab = 0;
  int32_t RightTab = 3;
  float SplitRatio = 0.6f;
  int32_t CurrentFrame = 0;
  int32_t ShownStop = -1;
  std::vector<std::u16string> Watches;
  std::vector<BreakpointRow> Breakpoints;
};

enum : int32_t { kDebugListLocals = 0, kDebugListGlobals, kDebugListWatch, kDebugListStack, kDebugListBreakpoints };

void CreateDebugPanel(DebugPanel* panel, VX_WIDGET* parent, int32_t id, MainWindow* owner);
void RefreshDebugToolbar(DebugPanel* panel);
// A new stop: frame 0, its call stack and variables.
void ShowDebugStop(DebugPanel* panel);
// The session ended: stack and variables go, the breakpoints stay.
void ClearDebugSession(DebugPanel* panel);
void SetBreakpointList(DebugPanel* panel, const std::vector<BreakpointRow>& breakpoints);
void SetDebugPanelTexts(DebugPanel* panel);
void SelectDebugLeftTab(DebugPanel* panel, int32_t tab);
void SelectDebugRightTab(DebugPanel* panel, int32_t tab);
// Shows frame n's locals and its source line.
void SelectStackFrame(DebugPanel* panel, int32_t n);
void LayoutDebugPanel(DebugPanel* panel);
// Appends a watch expression; an empty one opens a row for typing it.
void AddWatch(DebugPanel* panel, const std::u16string& expression);
void DeleteWatch(DebugPanel* panel, int32_t index);
// The watch rows with their values while the program is stopped.
void RefreshWatchList(DebugPanel* panel);

}  // namespace vx
