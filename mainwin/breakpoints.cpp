#include "mainwin/breakpoints.h"

#include <algorithm>

#include "base/text.h"
#include "core/i18n/i18n.h"
#include "debugger/session.h"
#include "documents/documents.h"
#include "mainwin/main_window.h"
#include "panels/debug_panel.h"
#include "panels/output_pane.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"

namespace vx {

DebugPanel* ShownDebugPanel(MainWindow& w) {
  return w.OutputPane && w.OutputPane->Debug.Node ? &w.OutputPane->Debug : nullptr;
}

void RefreshBreakpointList(MainWindow& w) {
  DebugPanel* panel = ShownDebugPanel(w);
  if (!panel) return;
  std::vector<BreakpointRow> rows;
  for (EditBuffer* b : w.Docs.Buffers) {
    if (!b || b->Path.empty()) continue;
    std::vector<int32_t> lines = CodeView_GetBreakpointLines(&b->View);
    std::sort(lines.begin(), lines.end());
    for (int32_t line : lines) {
      std::u16string text = CodeView_GetLineText(&b->View, line);
      const size_t first = text.find_first_not_of(u" \t\r\n");
      const size_t last = text.find_last_not_of(u" \t\r\n");
      text = first == std::u16string::npos ? u"" : text.substr(first, last - first + 1);
      rows.push_back({b->Path, line + 1, text});
    }
  }
  SetBreakpointList(panel, rows);
}

void ToggleBreakpoint(MainWindow& w, EditBuffer* buffer, int64_t line) {
  if (!buffer) return;
  // Only a vexa source has lines a program runs: a breakpoint in a text or
  // settings file could never be reached. One already there (from an older
  // session) can still be taken away.
  if (!IsSourceFileName(buffer->Path) && !CodeView_HasBreakpoint(&buffer->View, line)) {
    // The callers (a command, a margin click) repaint the status bar.
    w.StatusMessage = FormatText(Translate(u"debug.not_source", u"{}: breakpoints go only in vexa source files"),
                                 {FileNameOf(buffer->Path)});
    return;
  }
  CodeView_ToggleBreakpoint(&buffer->View, line);
  RefreshBreakpointList(w);
  if (w.Debug.DebugActive && !buffer->Path.empty()) {
    const int32_t file = DapSourceIndex(U8(buffer->Path));
    if (CodeView_HasBreakpoint(&buffer->View, line)) DapAddBreakpoint(file, static_cast<int32_t>(line + 1));
    else DapRemoveBreakpoint(file, static_cast<int32_t>(line + 1));
  }
}

void FollowBreakpointMarkers(MainWindow& w, EditBuffer* buffer) {
  if (!w.Debug.DebugActive || !buffer || buffer->Path.empty()) return;
  std::vector<int32_t> lines = CodeView_GetBreakpointLines(&buffer->View);
  for (int32_t& line : lines) ++line;
  DapReplaceFileBreakpoints(DapSourceIndex(U8(buffer->Path)), lines);
}

void DeleteAllBreakpoints(MainWindow& w) {
  for (EditBuffer* b : w.Docs.Buffers)
    if (b) CodeView_ClearBreakpoints(&b->View);
  if (w.Debug.DebugActive) DapClearBreakpoints();
  RefreshBreakpointList(w);
}

int32_t BreakpointCount(const MainWindow& w) {
  int32_t n = 0;
  for (EditBuffer* b : w.Docs.Buffers)
    if (b) n += static_cast<int32_t>(CodeView_GetBreakpointLines(&b->View).size());
  return n;
}

}  // namespace vx
