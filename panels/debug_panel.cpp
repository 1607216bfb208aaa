#include "panels/debug_panel.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "core/i18n/i18n.h"
#include "debugger/session.h"
#include "panels/composite.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxForms/vxForms.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxTabBar/vxTabBar.h"
#include "vxControls/vxToolbar/vxToolbar.h"

namespace vx {
namespace {

struct ToolItem {
  char16_t glyph;
  int32_t id;  // 0: a separator
};
// The session commands, in toolbar order.
constexpr ToolItem kToolItems[] = {
    {0xF605, 115}, {0xF5A1, 116}, {0xF72A, 117}, {0, 0}, {0xF181, 118}, {0xF16E, 119}, {0xF19B, 120}, {0, 0},
    {0xF16A, 121},
};
constexpr int32_t kAddWatch = 100, kDeleteWatch = 101, kRemoveBreakpoint = 102, kDeleteAllBreakpoints = 103;

int32_t Scaled(DebugPanel* p, int32_t v) {
  VX_FORM* form = p->Node ? vxForm_FromWidget(p->Node) : nullptr;
  return form ? vxForm_Scale(form, v) : v;
}

std::u16string FileNameOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return U16(slash == std::string::npos ? path : path.substr(slash + 1));
}

bool DebugPanelProc(VX_WIDGET* node, VX_EVENT* e) {
  auto* panel = static_cast<DebugPanel*>(node->state);
  if (!panel) return false;
  switch (e->kind) {
    case VX_EV_PAINT: {
      const VXTHEME_COLORS theme = vxWidget_ControlTheme(node);
      vxPaint_SetFillColor(e->painter, theme.Window);
      const VXRECT r{0, 0, node->width, node->height};
      vxPaint_FillRect(e->painter, &r);
      return true;
    }
    case VX_EV_RESIZED:
      LayoutDebugPanel(panel);
      return true;
    case VX_EV_THEME:
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_DESTROY:
      node->state = nullptr;  // the record belongs to the main window
      return false;
    default:
      return false;
  }
}

void OnToolbarClick(VX_WIDGET* toolbar, int32_t, int32_t id) {
  DebugPanel* p = FindCompositePanel<DebugPanel>(toolbar);
  if (!p) return;
  if (id == kAddWatch) {
    AddWatch(p, u"");
  } else if (id == kDeleteWatch) {
    VX_WIDGET* list = p->Lists[kDebugListWatch];
    const int64_t row = vxListTree_GetCurSel(list);
    if (row >= 0 && vxListTree_GetItemLevel(list, row) == 0)
      DeleteWatch(p, static_cast<int32_t>(vxListTree_GetItemData(list, row)));
  } else if (id == kRemoveBreakpoint) {
    const int64_t row = vxListTree_GetCurSel(p->Lists[kDebugListBreakpoints]);
    if (row >= 0 && p->OnRemoveBreakpoint) p->OnRemoveBreakpoint(p->Owner, static_cast<int32_t>(row));
  } else if (id == kDeleteAllBreakpoints) {
    if (p->OnRemoveBreakpoint) p->OnRemoveBreakpoint(p->Owner, -1);
  } else if (p->OnCommand) {
    p->OnCommand(p->Owner, id);
  }
}

void OnLeftTab(VX_WIDGET* tabs, int32_t, int32_t now) {
  if (DebugPanel* p = FindCompositePanel<DebugPanel>(tabs)) SelectDebugLeftTab(p, now);
}
void OnRightTab(VX_WIDGET* tabs, int32_t, int32_t now) {
  if (DebugPanel* p = FindCompositePanel<DebugPanel>(tabs)) SelectDebugRightTab(p, now + 3);
}

void OnStackSelection(VX_WIDGET* list, int64_t row) {
  DebugPanel* p = FindCompositePanel<DebugPanel>(list);
  if (p && row >= 0) SelectStackFrame(p, static_cast<int32_t>(vxListTree_GetItemData(list, row)));
}

void OnBreakpointActivated(VX_WIDGET* list, int64_t row) {
  DebugPanel* p = FindCompositePanel<DebugPanel>(list);
  if (!p || row < 0 || row >= static_cast<int64_t>(p->Breakpoints.size()) || !p->OnGoToLine) return;
  const BreakpointRow& b = p->Breakpoints[static_cast<size_t>(row)];
  p->OnGoToLine(p->Owner, b.Path, b.Line);
}

void OnBreakpointSelection(VX_WIDGET* list, int64_t) {
  if (DebugPanel* p = FindCompositePanel<DebugPanel>(list)) RefreshDebugToolbar(p);
}

bool OnWatchBeginEdit(VX_WIDGET* list, int64_t row) { return row >= 0 && vxListTree_GetItemLevel(list, row) == 0; }

bool OnWatchEndEdit(VX_WIDGET* list, int64_t row, const std::u16string& text) {
  DebugPanel* p = FindCompositePanel<DebugPanel>(list);
  if (!p || row < 0 || vxListTree_GetItemLevel(list, row) != 0) return false;
  const size_t i = static_cast<size_t>(vxListTree_GetItemData(list, row));
  if (i >= p->Watches.size()) return false;
  const size_t first = text.find_first_not_of(u" \t"), last = text.find_last_not_of(u" \t");
  const std::u16string trimmed = first == std::u16string::npos ? u"" : text.substr(first, last - first + 1);
  // The list is rebuilt after the edit has closed.
  if (trimmed.empty()) {
    p->Watches.erase(p->Watches.begin() + static_cast<long>(i));
  } else {
    p->Watches[i] = trimmed;
  }
  vxApp_Post([](void* data) { RefreshWatchList(static_cast<DebugPanel*>(data)); }, p);
  return true;
}

void OnWatchActivated(VX_WIDGET* list, int64_t row) {
  if (row >= 0 && vxListTree_GetItemLevel(list, row) == 0) vxListTree_EditLabel(list, row, 0);
}

void OnWatchSelection(VX_WIDGET* list, int64_t) {
  if (DebugPanel* p = FindCompositePanel<DebugPanel>(list)) RefreshDebugToolbar(p);
}

// Rows of a variable list carry their session row; a row with children gets
// one placeholder child until it is first expanded, so children are read
// from the adapter only when the user asks for them.
constexpr uint64_t kPlaceholderRow = UINT64_MAX;
constexpr int32_t kMaxChildRows = 1000;

int64_t AddVariableRow(VX_WIDGET* list, int64_t parent, int32_t r) {
  const VariableRow row = RowAt(r);
  const uint64_t data = static_cast<uint64_t>(r);
  // (Inserting as a child of -1 keeps a row at the top level; adding a string
  // would put it at the level of the row before it.)
  const int64_t item = vxListTree_InsertChild(list, parent, U16(row.Name), data, 0);
  if (item < 0) return item;
  vxListTree_SetCellText(list, item, 1, U16(row.Value));
  vxListTree_SetCellText(list, item, 2, U16(row.DisplayType));
  if (RowHasChildren(r)) {
    vxListTree_InsertChild(list, item, u"", kPlaceholderRow, 0);
    vxListTree_SetCollapsed(list, item, true);
  }
  return item;
}

void AddVariableRows(VX_WIDGET* list, int32_t count, int32_t (*rowAt)(int32_t, int32_t), int32_t frame) {
  for (int32_t i = 0; i < count; ++i)
    if (AddVariableRow(list, -1, rowAt(frame, i)) < 0) break;
}

void OnVariableExpanded(VX_WIDGET* list, int64_t row, bool expanded) {
  DebugPanel* p = FindCompositePanel<DebugPanel>(list);
  // Rows of an earlier stop name rows the session no longer has.
  if (!expanded || !p || p->ShownStop != TheDebugSession().StopGeneration) return;
  const int64_t first = row + 1;
  if (vxListTree_GetChildCount(list, row) != 1 || first >= vxListTree_GetCount(list) ||
      vxListTree_GetItemLevel(list, first) != vxListTree_GetItemLevel(list, row) + 1 ||
      vxListTree_GetItemData(list, first) != kPlaceholderRow)
    return;
  vxListTree_BeginUpdate(list);
  vxListTree_DeleteItem(list, first);
  const int32_t r = static_cast<int32_t>(vxListTree_GetItemData(list, row));
  const int32_t n = std::min(ChildCount(r), kMaxChildRows);
  for (int32_t c = 0; c < n; ++c)
    if (AddVariableRow(list, row, ChildRow(r, c)) < 0) break;
  vxListTree_EndUpdate(list);
}

int32_t LocalAt(int32_t frame, int32_t i) { return LocalRow(frame, i); }
int32_t GlobalAt(int32_t, int32_t i) { return GlobalRow(i); }

void FillLocals(DebugPanel* p) {
  VX_WIDGET* list = p->Lists[kDebugListLocals];
  vxListTree_BeginUpdate(list);
  vxListTree_Clear(list);
  AddVariableRows(list, LocalCount(p->CurrentFrame), LocalAt, p->CurrentFrame);
  vxListTree_EndUpdate(list);
}

void FillGlobals(DebugPanel* p) {
  VX_WIDGET* list = p->Lists[kDebugListGlobals];
  vxListTree_BeginUpdate(list);
  vxListTree_Clear(list);
  AddVariableRows(list, GlobalCount(), GlobalAt, 0);
  vxListTree_EndUpdate(list);
}

void RefreshCallStack(DebugPanel* p) {
  VX_WIDGET* list = p->Lists[kDebugListStack];
  std::vector<StackFrame> frames;
  {
    DebugSession& s = TheDebugSession();
    std::lock_guard lock(s.Tables);
    frames = s.Frames;
  }
  vxListTree_BeginUpdate(list);
  vxListTree_Clear(list);
  for (size_t i = 0; i < frames.size(); ++i) {
    const int64_t row = vxListTree_AddString(list, U16(frames[i].Name), i, 0);
    if (row < 0) break;
    if (!frames[i].Path.empty()) {
      vxListTree_SetCellText(list, row, 1, U16(std::to_string(frames[i].Line)));
      vxListTree_SetCellText(list, row, 2, FileNameOf(frames[i].Path));
    }
  }
  vxListTree_EndUpdate(list);
}

}  // namespace

void CreateDebugPanel(DebugPanel* p, VX_WIDGET* parent, int32_t id, MainWindow* owner) {
  if (!p || !parent) return;
  p->Owner = owner;
  p->Node = vxWidget_Create(parent, -id, DebugPanelProc, p);
  if (!p->Node) return;
  VX_FORM* form = vxForm_FromWidget(p->Node);
  p->Toolbar = vxToolbar_Create(p->Node, 1);
  for (const ToolItem& t : kToolItems) {
    if (t.id == 0) {
      vxToolbar_AddSeparator(p->Toolbar);
      continue;
    }
    const char16_t glyph[2] = {t.glyph, 0};
    vxToolbar_AddItem(p->Toolbar, TBR_KIND_COMMAND, glyph, u"", t.id, 0);
  }
  vxToolbar_SetClickCallback(p->Toolbar, OnToolbarClick);
  struct ListSpec {
    int32_t widths[3];
    int32_t fill;
  } specs[5] = {{{180, 220, 140}, 1}, {{180, 220, 140}, 1}, {{180, 220, 140}, 1}, {{220, 60, 160}, 2}, {{160, 60, 220}, 2}};
  for (int i = 0; i < 5; ++i) {
    VX_WIDGET* list = vxListTree_Create(p->Node, 10 + i);
    p->Lists[i] = list;
    vxListTree_ShowHeader(list, true);
    vxListTree_SetBorderWidth(list, 0);
    for (int32_t w : specs[i].widths) vxListTree_AddColumn(list, u"", Scaled(p, w), 0, 0);
    vxListTree_SetFillColumn(list, specs[i].fill);
    vxListTree_SetPaintCallback(list, vxListTree_PaintRowDefault);
    vxListTree_SetTreeIndent(list, i < 3);
  }
  vxListTree_SetSelChangeCallback(p->Lists[kDebugListStack], OnStackSelection);
  for (int i : {kDebugListLocals, kDebugListGlobals}) vxListTree_SetExpandCollapseCallback(p->Lists[i], OnVariableExpanded);
  vxListTree_SetActivateCallback(p->Lists[kDebugListBreakpoints], OnBreakpointActivated);
  vxListTree_SetSelChangeCallback(p->Lists[kDebugListBreakpoints], OnBreakpointSelection);
  VX_WIDGET* watch = p->Lists[kDebugListWatch];
  vxListTree_EnableLabelEdit(watch, true);
  vxListTree_SetEditColumn(watch, 0);
  vxListTree_SetBeginLabelEditCallback(watch, OnWatchBeginEdit);
  vxListTree_SetEndLabelEditCallback(watch, OnWatchEndEdit);
  vxListTree_SetActivateCallback(watch, OnWatchActivated);
  vxListTree_SetSelChangeCallback(watch, OnWatchSelection);
  p->WatchToolbar = vxToolbar_Create(p->Node, 5);
  const char16_t addGlyph[2] = {0xF109, 0}, deleteGlyph[2] = {0xF34C, 0};
  vxToolbar_AddItem(p->WatchToolbar, TBR_KIND_COMMAND, addGlyph, u"", kAddWatch, 0);
  vxToolbar_AddItem(p->WatchToolbar, TBR_KIND_COMMAND, deleteGlyph, u"", kDeleteWatch, 0);
  vxToolbar_SetClickCallback(p->WatchToolbar, OnToolbarClick);
  p->LeftTabs = vxTabBar_Create(p->Node, 3);
  p->RightTabs = vxTabBar_Create(p->Node, 4);
  for (int i = 0; i < 3; ++i) vxTabBar_SetTabClosable(p->LeftTabs, vxTabBar_AddTab(p->LeftTabs, u"", i), false);
  for (int i = 0; i < 2; ++i) vxTabBar_SetTabClosable(p->RightTabs, vxTabBar_AddTab(p->RightTabs, u"", i), false);
  vxTabBar_SetSelChangeCallback(p->LeftTabs, OnLeftTab);
  vxTabBar_SetSelChangeCallback(p->RightTabs, OnRightTab);
  p->BreakpointToolbar = vxToolbar_Create(p->Node, 6);
  const char16_t removeGlyph[2] = {0xF34C, 0}, clearGlyph[2] = {0xE47E, 0};
  vxToolbar_AddItem(p->BreakpointToolbar, TBR_KIND_COMMAND, removeGlyph, u"", kRemoveBreakpoint, 0);
  vxToolbar_AddItem(p->BreakpointToolbar, TBR_KIND_COMMAND, clearGlyph, u"", kDeleteAllBreakpoints, 0);
  vxToolbar_SetClickCallback(p->BreakpointToolbar, OnToolbarClick);
  if (form)
    for (VX_WIDGET* tb : {p->Toolbar, p->WatchToolbar, p->BreakpointToolbar}) vxToolbar_SetGlyphFont(tb, vxForm_Font(form, VXFONT_GLYPH));
  SetDebugPanelTexts(p);
  SelectDebugLeftTab(p, 0);
  SelectDebugRightTab(p, 3);
  RefreshDebugToolbar(p);
}

void SetDebugPanelTexts(DebugPanel* p) {
  if (!p || !p->Node) return;
  const std::u16string variableColumns[3] = {Translate(u"debug.col_name", u"Name"), Translate(u"debug.col_value", u"Value"),
                                             Translate(u"debug.col_type", u"Type")};
  for (int i = 0; i < 3; ++i)
    for (int c = 0; c < 3; ++c) vxListTree_SetColumnText(p->Lists[i], c, variableColumns[c]);
  vxListTree_SetColumnText(p->Lists[kDebugListStack], 0, Translate(u"debug.col_function", u"Function"));
  vxListTree_SetColumnText(p->Lists[kDebugListStack], 1, Translate(u"debug.col_line", u"Line"));
  vxListTree_SetColumnText(p->Lists[kDebugListStack], 2, Translate(u"debug.col_file", u"File"));
  vxListTree_SetColumnText(p->Lists[kDebugListBreakpoints], 0, Translate(u"debug.col_file", u"File"));
  vxListTree_SetColumnText(p->Lists[kDebugListBreakpoints], 1, Translate(u"debug.col_line", u"Line"));
  vxListTree_SetColumnText(p->Lists[kDebugListBreakpoints], 2, Translate(u"debug.col_text", u"Text"));
  vxTabBar_SetTabText(p->LeftTabs, 0, Translate(u"debug.tab_locals", u"Locals"));
  vxTabBar_SetTabText(p->LeftTabs, 1, Translate(u"debug.tab_globals", u"Globals"));
  vxTabBar_SetTabText(p->LeftTabs, 2, Translate(u"debug.tab_watch", u"Watch"));
  vxTabBar_SetTabText(p->RightTabs, 0, Translate(u"debug.tab_stack", u"Call Stack"));
  vxTabBar_SetTabText(p->RightTabs, 1, Translate(u"debug.tab_breakpoints", u"Breakpoints"));
  vxToolbar_SetButtonTooltip(p->WatchToolbar, 0, Translate(u"debug.add_watch", u"Add Watch"));
  vxToolbar_SetButtonTooltip(p->WatchToolbar, 1, Translate(u"debug.delete_watch", u"Delete Watch"));
  vxToolbar_SetButtonTooltip(p->BreakpointToolbar, 0, Translate(u"debug.delete_breakpoint", u"Remove Breakpoint"));
  vxToolbar_SetButtonTooltip(p->BreakpointToolbar, 1,
                             Translate(u"commands.DeleteAllBreakpoints", u"Delete All Breakpoints"));
  LayoutDebugPanel(p);
}

void RefreshDebugToolbar(DebugPanel* p) {
  if (!p || !p->Toolbar) return;
  for (int32_t i = 0, n = vxToolbar_GetCount(p->Toolbar); i < n; ++i) {
    const int32_t id = vxToolbar_GetButtonId(p->Toolbar, i);
    if (id > 0) vxToolbar_EnableButton(p->Toolbar, i, p->AskCommandEnabled && p->AskCommandEnabled(p->Owner, id));
  }
  VX_WIDGET* watch = p->Lists[kDebugListWatch];
  const int64_t watchRow = vxListTree_GetCurSel(watch);
  vxToolbar_EnableButton(p->WatchToolbar, 1, watchRow >= 0 && vxListTree_GetItemLevel(watch, watchRow) == 0);
  vxToolbar_EnableButton(p->BreakpointToolbar, 0, vxListTree_GetCurSel(p->Lists[kDebugListBreakpoints]) >= 0);
  vxToolbar_EnableButton(p->BreakpointToolbar, 1, !p->Breakpoints.empty());
}

void ShowDebugStop(DebugPanel* p) {
  if (!p || !p->Node) return;
  p->CurrentFrame = 0;
  p->ShownStop = TheDebugSession().StopGeneration;
  RefreshCallStack(p);
  if (vxListTree_GetCount(p->Lists[kDebugListStack]) > 0) vxListTree_SetCurSel(p->Lists[kDebugListStack], 0);
  FillLocals(p);
  FillGlobals(p);
  RefreshWatchList(p);
  RefreshDebugToolbar(p);
}

void ClearDebugSession(DebugPanel* p) {
  if (!p || !p->Node) return;
  for (int i : {kDebugListLocals, kDebugListGlobals, kDebugListStack}) vxListTree_Clear(p->Lists[i]);
  p->ShownStop = -1;
  RefreshWatchList(p);
  RefreshDebugToolbar(p);
}

void SetBreakpointList(DebugPanel* p, const std::vector<BreakpointRow>& breakpoints) {
  if (!p || !p->Node) return;
  p->Breakpoints = breakpoints;
  VX_WIDGET* list = p->Lists[kDebugListBreakpoints];
  const int64_t current = vxListTree_GetCurSel(list);
  vxListTree_BeginUpdate(list);
  vxListTree_Clear(list);
  for (size_t i = 0; i < breakpoints.size(); ++i) {
    const int64_t row = vxListTree_AddString(list, FileNameOf(U8(breakpoints[i].Path)), i, 0);
    if (row < 0) break;
    vxListTree_SetCellText(list, row, 1, U16(std::to_string(breakpoints[i].Line)));
    vxListTree_SetCellText(list, row, 2, breakpoints[i].Text);
  }
  vxListTree_EndUpdate(list);
  const int64_t count = vxListTree_GetCount(list);
  if (current >= 0 && count > 0) vxListTree_SetCurSel(list, std::min(current, count - 1));
  RefreshDebugToolbar(p);
}

void SelectDebugLeftTab(DebugPanel* p, int32_t tab) {
  if (!p || !p->Node || tab < 0 || tab >= 3) return;
  p->LeftTab = tab;
  for (int i = 0; i < 3; ++i) vxWidget_SetVisible(p->Lists[i], i == tab);
  if (vxTabBar_GetCurSel(p->LeftTabs) != tab) vxTabBar_SetCurSel(p->LeftTabs, tab);
  vxWidget_SetVisible(p->WatchToolbar, tab == 2);
  RefreshDebugToolbar(p);
}

void SelectDebugRightTab(DebugPanel* p, int32_t tab) {
  if (!p || !p->Node || (tab != 3 && tab != 4)) return;
  p->RightTab = tab;
  vxWidget_SetVisible(p->Lists[3], tab == 3);
  vxWidget_SetVisible(p->Lists[4], tab == 4);
  vxWidget_SetVisible(p->BreakpointToolbar, tab == 4);
  if (vxTabBar_GetCurSel(p->RightTabs) != tab - 3) vxTabBar_SetCurSel(p->RightTabs, tab - 3);
  RefreshDebugToolbar(p);
}

void SelectStackFrame(DebugPanel* p, int32_t n) {
  StackFrame frame;
  {
    DebugSession& s = TheDebugSession();
    std::lock_guard lock(s.Tables);
    if (n < 0 || n >= static_cast<int32_t>(s.Frames.size())) return;
    frame = s.Frames[static_cast<size_t>(n)];
  }
  p->CurrentFrame = n;
  if (!frame.Path.empty() && p->OnGoToLine) p->OnGoToLine(p->Owner, U16(frame.Path), static_cast<int32_t>(frame.Line));
  FillLocals(p);
  RefreshWatchList(p);
}

void AddWatch(DebugPanel* p, const std::u16string& expression) {
  if (!p || !p->Node) return;
  p->Watches.push_back(expression);
  SelectDebugLeftTab(p, 2);
  RefreshWatchList(p);
  if (!expression.empty()) return;
  VX_WIDGET* list = p->Lists[kDebugListWatch];
  for (int64_t row = 0, n = vxListTree_GetCount(list); row < n; ++row)
    if (vxListTree_GetItemLevel(list, row) == 0 && vxListTree_GetItemData(list, row) == p->Watches.size() - 1) {
      vxListTree_SetCurSel(list, row);
      if (VX_FORM* form = vxForm_FromWidget(list)) vxHost_SetFocus(vxForm_Host(form), vxListTree_GetRowsWidget(list));
      vxListTree_EditLabel(list, row, 0);
      break;
    }
}

void DeleteWatch(DebugPanel* p, int32_t index) {
  if (!p || index < 0 || index >= static_cast<int32_t>(p->Watches.size())) return;
  p->Watches.erase(p->Watches.begin() + index);
  RefreshWatchList(p);
}

void RefreshWatchList(DebugPanel* p) {
  if (!p || !p->Node) return;
  VX_WIDGET* list = p->Lists[kDebugListWatch];
  const DebugSession& s = TheDebugSession();
  // Values only for the stop the panel shows: rows of an older stop are gone.
  const bool stopped = s.Active && !s.Running && p->ShownStop == s.StopGeneration;
  vxListTree_BeginUpdate(list);
  vxListTree_Clear(list);
  for (size_t i = 0; i < p->Watches.size(); ++i) {
    const int64_t row = vxListTree_AddString(list, p->Watches[i], i, 0);
    if (row < 0) break;
    if (!stopped || p->Watches[i].empty()) continue;
    const int32_t r = ResolveWatch(U8(p->Watches[i]), p->CurrentFrame);
    if (r < 0) continue;
    const VariableRow v = RowAt(r);
    vxListTree_SetCellText(list, row, 1, U16(v.Value));
    vxListTree_SetCellText(list, row, 2, U16(v.DisplayType));
  }
  vxListTree_EndUpdate(list);
  RefreshDebugToolbar(p);
}

void LayoutDebugPanel(DebugPanel* p) {
  if (!p || !p->Node) return;
  const int32_t W = p->Node->width, H = p->Node->height;
  const int32_t T = Scaled(p, 30), S = Scaled(p, 24), D = Scaled(p, 5), M = Scaled(p, 120);
  vxWidget_SetBounds(p->Toolbar, 0, 0, std::min(vxToolbar_GetIdealWidth(p->Toolbar), W), T);
  const int32_t x = static_cast<int32_t>(std::lround((W - D) * p->SplitRatio));
  const int32_t L = std::max(std::min(x, W - D - M), M);
  const int32_t A = std::max(S, H - T) - S;
  for (int i = 0; i < 3; ++i) vxWidget_SetBounds(p->Lists[i], 0, T, L, A);
  for (int i = 3; i < 5; ++i) vxWidget_SetBounds(p->Lists[i], L + D, T, std::max(0, W - L - D), A);
  const int32_t wW = vxToolbar_GetIdealWidth(p->WatchToolbar);
  vxWidget_SetBounds(p->LeftTabs, 0, T + A, std::max(0, L - wW), S);
  vxWidget_SetBounds(p->WatchToolbar, L - wW, T + A, wW, S);
  const int32_t wB = vxToolbar_GetIdealWidth(p->BreakpointToolbar);
  vxWidget_SetBounds(p->RightTabs, L + D, T + A, std::max(0, W - L - D - wB), S);
  vxWidget_SetBounds(p->BreakpointToolbar, W - wB, T + A, wB, S);
}

}  // namespace vx
