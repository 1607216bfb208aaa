/*
 * Builds and runs the debugger's panel: a toolbar of session commands on top, variables and
 * watches on the left, call stack and breakpoints on the right, each side one list above a tab
 * strip. The lists share one index, 0 to 2 on the left and 3 and 4 on the right, which tab
 * selection, layout and callbacks rely on. A control's callback finds the panel's record through
 * the negative id of the panel's node, changes the record or asks the owner through its optional
 * function pointers, then refills what depends on it. Stack frames are read from the session under
 * its lock, while watches and breakpoints are kept in the record. CreateDebugPanel must come
 * first; the other entry points do nothing for a null record, and those that rebuild lists also
 * return once the node is gone.
 */
#include "panels/debug_panel.h"

#include <SDL3/SDL_keycode.h>

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "core/commands/commands.h"
#include "core/i18n/i18n.h"
#include "debugger/session.h"
#include "debugger/view_helpers.h"
#include "documents/documents.h"
#include "panels/composite.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxKeys/vxKeys.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxSplitter/vxSplitter.h"
#include "vxControls/vxTabBar/vxTabBar.h"
#include "vxControls/vxTextBox/vxTextBox.h"
#include "vxControls/vxToolbar/vxToolbar.h"

namespace vx {
namespace {

// One button of the main toolbar: a character of the glyph font and the command it sends to the
// owner.
struct ToolItem {
  char16_t glyph;
  int32_t id;  // 0: a separator
};
// The session commands, in toolbar order.
constexpr ToolItem kToolItems[] = {
    {0xF605, kCmdStartDebugging}, {0xF5A1, kCmdDebugBreak}, {0xF72A, kCmdStopDebugging}, {0, 0},
    {0xF181, kCmdStepInto},       {0xF16E, kCmdStepOver},   {0xF19B, kCmdStepOut},       {0, 0},
    {0xF16A, kCmdRunToCursor},
};

// Design units of the layout.
constexpr int32_t kToolbarHeight = 30, kStripHeight = 24, kDividerWidth = 5, kMinSide = 120;

// Turns design units into the pixels of the form the panel stands in. Without a node or a form the
// value comes back as it is, so sizes can be asked for at any time.
int32_t Scaled(DebugPanel* p, int32_t v) {
  VX_FORM* form = p->Node ? vxForm_FromWidget(p->Node) : nullptr;
  return form ? vxForm_Scale(form, v) : v;
}

// The command table for the buttons' captions, built at the first call and kept for the life of
// the program. The static's initialiser runs once, so later calls only return the reference.
const CommandCatalogue& Catalogue() {
  static const CommandCatalogue catalogue = [] {
    CommandCatalogue c;
    BuildCommandCatalogue(c);
    return c;
  }();
  return catalogue;
}

// Remove Breakpoint: the Breakpoints list's current row, when it has one.
void RemoveCurrentBreakpoint(DebugPanel* p) {
  // The row number is the breakpoint's index, as SetBreakpointList adds one row per entry in
  // order. The test for 0 or more matters: OnRemoveBreakpoint takes -1 as all breakpoints, so "no
  // current row" must not reach it.
  const int64_t row = vxListTree_GetCurSel(p->Lists[kDebugListBreakpoints]);
  if (row >= 0 && p->OnRemoveBreakpoint) p->OnRemoveBreakpoint(p->Owner, static_cast<int32_t>(row));
}

// The Watch list's current row when it is a top-level watch row; its record's watch index, else -1.
int32_t CurrentWatchIndex(DebugPanel* p) {
  VX_WIDGET* list = p->Lists[kDebugListWatch];
  const int64_t row = vxListTree_GetCurSel(list);
  // Rows below level 0 are the parts of an opened record. They belong to a watch but are none
  // themselves, so they cannot be deleted or edited as one.
  if (row < 0 || vxListTree_GetItemLevel(list, row) != 0) return -1;
  const DebugViewRow* r = ViewRowOf(p, kDebugListWatch, row);
  return r ? r->WatchIndex : -1;
}

// Del in the Breakpoints list is Remove Breakpoint and in the Watch list
// Delete Watch, as in any list of things one may delete, and Ins in the
// Watch list Add Watch, whose button the keys cannot reach; the lists leave
// the keys to their parents (a watch being typed keeps them: its edit box
// takes them first).
bool ListKey(DebugPanel* p, VX_WIDGET* node, const VX_EVENT* e) {
  const bool del = e->key == static_cast<int32_t>(SDLK_DELETE), ins = e->key == static_cast<int32_t>(SDLK_INSERT);
  // Only the bare keys count: with Ctrl, Shift or Alt held the event is left to others.
  if ((!del && !ins) || vxKeys_ModsFromSDL(e->modifiers) != 0 || !node->host) return false;
  VX_WIDGET* focus = vxHost_Focus(node->host);
  // The focus sits on the list's inner rows widget, not on the list's own node, hence the test for
  // containment instead of equality.
  if (del && p->Lists[kDebugListBreakpoints] && vxWidget_Contains(p->Lists[kDebugListBreakpoints], focus)) {
    RemoveCurrentBreakpoint(p);
    return true;
  }
  // Ins with the focus in the Breakpoints list passes the test above and fails this one, so it
  // stays unhandled. In the Watch list both keys are taken even when there is nothing to delete:
  // the index is then -1, which DeleteWatch ignores.
  if (p->Lists[kDebugListWatch] && vxWidget_Contains(p->Lists[kDebugListWatch], focus)) {
    if (del) DeleteWatch(p, CurrentWatchIndex(p));
    else AddWatch(p, u"");
    return true;
  }
  return false;
}

// The window procedure of the panel's own node; its children paint and handle themselves. The
// state is null after VX_EV_DESTROY, and later events then go unhandled.
bool DebugPanelProc(VX_WIDGET* node, VX_EVENT* e) {
  auto* panel = static_cast<DebugPanel*>(node->state);
  if (!panel) return false;
  switch (e->kind) {
    case VX_EV_KEYDOWN:
      return ListKey(panel, node, e);
    case VX_EV_PAINT: {
      const VXTHEME_COLORS theme = vxWidget_ControlTheme(node);
      vxPaint_SetFillColor(e->painter, theme.Window);
      const VXRECT r{0, 0, node->width, node->height};
      vxPaint_FillRect(e->painter, &r);
      return true;
    }
    case VX_EV_RESIZED:
      // The children have no anchoring of their own here, so each change of the node's size places
      // them all again.
      LayoutDebugPanel(panel);
      return true;
    case VX_EV_THEME:
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_DESTROY:
      // The record belongs to its owner and may outlive the widgets: work
      // posted for later (a watch edit's refresh) then finds no panel.
      node->state = nullptr;
      panel->Node = nullptr;
      return false;
    default:
      return false;
  }
}

// Serves all three toolbars, told apart by the button's id alone. The panel's own ids are dealt
// with here; any other id is taken for a command and handed to the owner, so a new private button
// needs its branch before the last one.
void OnToolbarClick(VX_WIDGET* toolbar, int32_t, int32_t id) {
  DebugPanel* p = FindCompositePanel<DebugPanel>(toolbar);
  if (!p) return;
  if (id == kDebugAddWatch) {
    AddWatch(p, u"");
  } else if (id == kDebugDeleteWatch) {
    DeleteWatch(p, CurrentWatchIndex(p));
  } else if (id == kDebugRemoveBreakpoint) {
    RemoveCurrentBreakpoint(p);
  } else if (id == kDebugDeleteAllBreakpoints) {
    // Row -1 stands for all breakpoints.
    if (p->OnRemoveBreakpoint) p->OnRemoveBreakpoint(p->Owner, -1);
  } else if (p->OnCommand) {
    p->OnCommand(p->Owner, id);
  }
}

void OnLeftTab(VX_WIDGET* tabs, int32_t, int32_t now) {
  if (DebugPanel* p = FindCompositePanel<DebugPanel>(tabs)) SelectDebugLeftTab(p, now);
}
void OnRightTab(VX_WIDGET* tabs, int32_t, int32_t now) {
  // The right strip counts its tabs from 0 while the panel counts on from the left side: its tab
  // 1, Breakpoints, is list 4.
  if (DebugPanel* p = FindCompositePanel<DebugPanel>(tabs)) SelectDebugRightTab(p, now + 3);
}

// Keeps the divider's place as a share of the width and not in pixels, so both sides grow with the
// panel. With a width of 805, a divider of 5 and a position of 320 the ratio is 320 / 800 = 0.4,
// from which LayoutDebugPanel gets 320 again.
void OnDividerMoved(VX_WIDGET* splitter, int32_t position, int32_t) {
  DebugPanel* p = FindCompositePanel<DebugPanel>(splitter);
  if (!p || !p->Node) return;
  const int32_t room = p->Node->width - Scaled(p, kDividerWidth);
  // A panel no wider than its divider would divide by zero or turn the ratio negative; the old
  // ratio is kept then.
  if (room > 0) p->SplitRatio = static_cast<float>(position) / static_cast<float>(room);
  LayoutDebugPanel(p);
}

// The 1-based line at which the editor shows the frame's statement.
int64_t ShownLine(DebugPanel* p, const StackFrame& frame) {
  return p->AskShownLine ? p->AskShownLine(p->Owner, frame.Path, frame.Line) : frame.Line;
}

// A copy of the session's frame n; false when it has none such.
bool FrameAt(int64_t n, StackFrame& frame) {
  DebugSession& s = TheDebugSession();
  // The lock is held just for the copy. Callers work on their own frame afterwards and may call
  // into the owner without holding the session's tables.
  std::lock_guard lock(s.Tables);
  if (n < 0 || n >= static_cast<int64_t>(s.Frames.size())) return false;
  frame = s.Frames[static_cast<size_t>(n)];
  return true;
}

// Walking the stack with the arrow keys shows each frame's line and locals,
// but the keys stay with the list: the owner's go-to puts the focus into
// the editor, where the next Down would move the caret and Enter split the
// line. Only Enter or a double click goes to the frame (OnStackActivated).
void OnStackSelection(VX_WIDGET* list, int64_t row) {
  DebugPanel* p = FindCompositePanel<DebugPanel>(list);
  if (!p || row < 0) return;
  VX_HOST* host = p->Node ? p->Node->host : nullptr;
  VX_WIDGET* rows = vxListTree_GetRowsWidget(list);
  // Has to be read before SelectStackFrame, whose go-to may move the focus.
  const bool listHadFocus = host && vxHost_Focus(host) == rows;
  // The item data holds the frame's number, which differs from the row once frames are folded:
  // with frames 1 to 3 in one row, row 2 is frame 4.
  SelectStackFrame(p, static_cast<int32_t>(vxListTree_GetItemData(list, row)));
  if (listHadFocus && vxHost_Focus(host) != rows) vxHost_SetFocus(host, rows);
}

// Enter or a double click on a frame: its line in the editor, which takes the keys.
void OnStackActivated(VX_WIDGET* list, int64_t row) {
  DebugPanel* p = FindCompositePanel<DebugPanel>(list);
  if (!p || row < 0 || !p->OnGoToLine) return;
  StackFrame frame;
  // A frame without a path has no line to go to, so activating its row does nothing.
  if (FrameAt(vxListTree_GetItemData(list, row), frame) && !frame.Path.empty())
    p->OnGoToLine(p->Owner, U16(frame.Path), static_cast<int32_t>(ShownLine(p, frame)));
}

void OnBreakpointActivated(VX_WIDGET* list, int64_t row) {
  DebugPanel* p = FindCompositePanel<DebugPanel>(list);
  // Rows and entries match one to one, so the row indexes the record's breakpoints directly; the
  // upper bound covers a row the record no longer has.
  if (!p || row < 0 || row >= static_cast<int64_t>(p->Breakpoints.size()) || !p->OnGoToLine) return;
  const BreakpointRow& b = p->Breakpoints[static_cast<size_t>(row)];
  p->OnGoToLine(p->Owner, b.Path, b.Line);
}

// Delete Watch and Remove Breakpoint are enabled by the current row, so a new selection has to
// update the buttons.
void OnListSelection(VX_WIDGET* list, int64_t) {
  if (DebugPanel* p = FindCompositePanel<DebugPanel>(list)) RefreshDebugToolbar(p);
}

// The watch index of a top-level Watch row, else -1.
int32_t WatchIndexOfRow(DebugPanel* p, int64_t row) {
  // Accepts a null panel, so the callbacks below can pass on the result of FindCompositePanel
  // unchecked and need to test only for a negative index.
  if (!p || row < 0 || vxListTree_GetItemLevel(p->Lists[kDebugListWatch], row) != 0) return -1;
  const DebugViewRow* r = ViewRowOf(p, kDebugListWatch, row);
  return r ? r->WatchIndex : -1;
}

// Allows typing only in the row of a watch itself; the parts of an opened record show the
// program's data and have no expression to edit.
bool OnWatchBeginEdit(VX_WIDGET* list, int64_t row) {
  return WatchIndexOfRow(FindCompositePanel<DebugPanel>(list), row) >= 0;
}

// Takes over a finished edit: the trimmed text replaces the watch, and an empty one deletes it.
// The negative index also covers a missing panel.
bool OnWatchEndEdit(VX_WIDGET* list, int64_t row, const std::u16string& text) {
  DebugPanel* p = FindCompositePanel<DebugPanel>(list);
  const int32_t i = WatchIndexOfRow(p, row);
  if (i < 0 || i >= static_cast<int32_t>(p->Watches.size())) return false;
  // Blanks and tabs are cut at both ends: in "  a + b " the first kept character is 2 and the last
  // 6, so 5 characters stay, "a + b". A text of blanks alone finds none and becomes empty.
  const size_t first = text.find_first_not_of(u" \t"), last = text.find_last_not_of(u" \t");
  const std::u16string trimmed = first == std::u16string::npos ? u"" : text.substr(first, last - first + 1);
  // The list is rebuilt after the edit has closed: the edit box belongs to the row.
  if (trimmed.empty()) {
    // The watches after this one move down by one index, and the rows still carry the old numbers
    // until the posted refresh has run.
    p->Watches.erase(p->Watches.begin() + i);
  } else {
    p->Watches[static_cast<size_t>(i)] = trimmed;
  }
  vxApp_Post([](void* data) { RefreshWatchList(static_cast<DebugPanel*>(data)); }, p);
  return true;
}

// Add Watch opens an empty row for typing; an edit of it that ends without
// a text (Escape, or the list refilled under it) leaves no watch behind.
// Dropped once the edit has closed, as after a finished edit.
void OnWatchCancelEdit(VX_WIDGET* list, int64_t row) {
  DebugPanel* p = FindCompositePanel<DebugPanel>(list);
  const int32_t i = WatchIndexOfRow(p, row);
  // TakeWatchTyping ends the edit itself in order to open it again after a rebuild. The watch
  // being typed may still be empty and has to survive that.
  if (!p || p->KeepingWatchTyping) return;
  // Only a watch that never got a text is dropped. Escape while changing an existing one leaves
  // its old expression in place.
  if (i < 0 || i >= static_cast<int32_t>(p->Watches.size()) || !p->Watches[static_cast<size_t>(i)].empty()) return;
  vxApp_Post(
      [](void* data) {
        auto* panel = static_cast<DebugPanel*>(data);
        // Another Add Watch may have opened a new edit before this runs. Its watch is still empty
        // too and would be erased under the typing.
        if (vxListTree_IsEditing(panel->Lists[kDebugListWatch])) return;
        const size_t before = panel->Watches.size();
        // Removes by emptiness and not by the row's index, which may have changed between the
        // cancel and this call.
        std::erase_if(panel->Watches, [](const std::u16string& e) { return e.empty(); });
        if (panel->Watches.size() != before) RefreshWatchList(panel);
      },
      p);
}

void OnWatchActivated(VX_WIDGET* list, int64_t row) {
  // Enter or a double click on a watch starts editing its expression in column 0; on a part of a
  // record it does nothing.
  if (WatchIndexOfRow(FindCompositePanel<DebugPanel>(list), row) >= 0) vxListTree_EditLabel(list, row, 0);
}

// Returns an empty text for each tab, in place of whatever the strip would show without a
// callback.
std::u16string NoTooltip(VX_WIDGET*, int32_t) { return {}; }

// Tabs of the panel's two strips: an accent bar under the selected one.
void PaintDebugTab(VXTABBAR_PAINTINFO* info) {
  if (!info || !info->painter) return;
  const VXTHEME_COLORS t = vxWidget_ControlTheme(info->hTabBar);
  vxPaint_SetFillColor(info->painter, t.Window);
  vxPaint_FillRect(info->painter, &info->inner);
  // The selected state is applied after the hot one and wins: a selected tab under the mouse keeps
  // the strong text colour.
  uint32_t fore = info->hot ? t.TextHot : t.TextDim;
  if (info->selected) {
    const int32_t bar = vxForm_Scale(vxForm_FromWidget(info->hTabBar), 2);
    const VXRECT r{info->inner.left, info->inner.bottom - bar, info->inner.right, info->inner.bottom};
    vxPaint_SetFillColor(info->painter, t.Accent);
    vxPaint_FillRect(info->painter, &r);
    fore = t.TextStrong;
  }
  vxPaint_SetTextColor(info->painter, fore);
  vxPaint_DrawText(info->painter, info->caption, &info->text, VX_TEXT_CENTER | VX_TEXT_VCENTER | VX_TEXT_ELLIPSIS);
  // The strip has the keys: its tab is framed, as a focused control is.
  if (info->focused && info->selected) {
    const int32_t in = vxForm_Scale(vxForm_FromWidget(info->hTabBar), 2);
    const VXRECT r{info->inner.left + in, info->inner.top + in, info->inner.right - in, info->inner.bottom - in};
    vxPaint_SetLineColor(info->painter, t.FocusRing);
    // The ring is set in by the same two units on each side, so a tab narrower or lower than both
    // insets leaves no rectangle to frame.
    if (r.right > r.left && r.bottom > r.top) vxPaint_FrameRoundRect(info->painter, &r, 0, 1);
  }
}

// Creates the tabs without captions and not closable; SetDebugPanelTexts fills in the texts, at
// creation and after a change of language.
VX_WIDGET* CreateDebugTabStrip(VX_WIDGET* parent, int32_t id, int32_t count) {
  VX_WIDGET* strip = vxTabBar_Create(parent, id);
  for (int32_t i = 0; i < count; ++i) vxTabBar_SetTabClosable(strip, vxTabBar_AddTab(strip, u"", static_cast<uint64_t>(i)), false);
  vxTabBar_SetBorderWidth(strip, 0);
  vxTabBar_SetPaintCallback(strip, PaintDebugTab);
  vxTabBar_SetTooltipCallback(strip, NoTooltip);
  // Left and Right choose a tab: the Watch and Breakpoints lists are
  // reached by the keys too.
  vxTabBar_SetKeyboard(strip, true);
  return strip;
}

void AddGlyphButton(VX_WIDGET* toolbar, char16_t glyph, int32_t id) {
  // The toolbar takes the glyph as a zero-ended string. One char16_t is enough, since the glyphs
  // used here lie below 0x10000.
  const char16_t text[2] = {glyph, 0};
  vxToolbar_AddItem(toolbar, TBR_KIND_COMMAND, text, u"", id, 0);
}

// A frame of the program's own vexa code, which the call stack shows row by row.
bool HasVexaSource(const StackFrame& f) { return !f.Path.empty() && IsSourceFileName(U16(f.Path)); }

// A module as people name it: "libvxcontrols.so.1" is vxcontrols.
std::u16string ModuleShortName(const std::string& file) {
  // Cuts from the first ending found, which drops a version behind it as well:
  // "libvxcontrols.so.1" becomes "libvxcontrols", then "vxcontrols". The prefix goes only from
  // names of six characters or more, so "libc.so.6" stays "libc" and does not shrink to "c". A
  // name that starts with an ending is not cut to nothing.
  std::string name = file;
  for (const char* ending : {".so", ".dylib", ".dll", ".exe"})
    if (const size_t at = name.find(ending); at != std::string::npos && at > 0) name.resize(at);
  if (name.rfind("lib", 0) == 0 && name.size() >= 6) name.erase(0, 3);
  return U16(name);
}

// Rebuilds the stack list from a copy of the session's frames, one row for each frame or folded
// run. Frames own, A, A, own, where A is a library without vexa source, give three rows with the
// item data 0, 1 and 3.
void RefreshCallStack(DebugPanel* p) {
  VX_WIDGET* list = p->Lists[kDebugListStack];
  std::vector<StackFrame> frames;
  {
    DebugSession& s = TheDebugSession();
    // The lock ends with this block, before the list is filled, because ShownLine calls the owner
    // for each line.
    std::lock_guard lock(s.Tables);
    frames = s.Frames;
  }
  vxListTree_BeginUpdate(list);
  vxListTree_Clear(list);
  for (size_t i = 0; i < frames.size();) {
    // Frames without vexa source (the toolkit's, the system's, code without
    // a symbol) fold into one row per library; a single named one keeps its
    // own row. The row stands for the run's first frame.
    size_t end = i + 1;
    if (!HasVexaSource(frames[i]))
      while (end < frames.size() && !HasVexaSource(frames[end]) && frames[end].Module == frames[i].Module) ++end;
    const size_t n = end - i;
    // A single frame is folded as well when it has neither source nor name, as its row would be
    // blank; it shows its module, or else its address.
    const bool folded = n > 1 || (!HasVexaSource(frames[i]) && frames[i].Name.empty());
    const std::u16string count = U16(std::to_string(n));
    std::u16string name;
    if (!folded) name = U16(frames[i].Name);
    else if (!frames[i].Module.empty() && n == 1)
      name = FormatText(Translate(u"debug.frame_in", u"1 frame in {}"), {ModuleShortName(frames[i].Module)});
    else if (!frames[i].Module.empty())
      name = FormatText(Translate(u"debug.frames_in", u"{0} frames in {1}"), {count, ModuleShortName(frames[i].Module)});
    else if (n == 1) name = CodeAddressText(frames[i].Address);
    else name = FormatText(Translate(u"debug.frames_no_source", u"{0} frames without source"), {count});
    // The item data is the number of the run's first frame. Selection, activation and
    // RefreshCallStackLines find the frame by it and not by the row.
    const int64_t row = vxListTree_AddString(list, name, i, 0);
    if (row < 0) break;
    // Folded rows keep their line and file cells empty, and RefreshCallStackLines tells them by
    // the empty line cell.
    if (!folded && !frames[i].Path.empty()) {
      vxListTree_SetCellText(list, row, 1, U16(std::to_string(ShownLine(p, frames[i]))));
      vxListTree_SetCellText(list, row, 2, FileNameOf(U16(frames[i].Path)));
    }
    // The loop has no step of its own: it goes on behind the run just shown. As the run holds at
    // least one frame, it always moves forward.
    i = end;
  }
  vxListTree_EndUpdate(list);
  // (Setting the current row raises no selection callback.)
  if (vxListTree_GetCount(list) > 0) vxListTree_SetCurSel(list, 0);
}

}  // namespace

// Creates the controls, connects their callbacks and fills them for the first time. The record
// stays the owner's and must outlive the node, which holds a bare pointer to it. `id` must be
// positive.
void CreateDebugPanel(DebugPanel* p, VX_WIDGET* parent, int32_t id, MainWindow* owner) {
  if (!p || !parent) return;
  p->Owner = owner;
  // The id is negated so that FindCompositePanel stops at this node. The children get positive
  // ids, or the walk would end at one of them and take its state for the panel's record.
  p->Node = vxWidget_Create(parent, -id, DebugPanelProc, p);
  if (!p->Node) return;
  p->Toolbar = vxToolbar_Create(p->Node, 1);
  for (const ToolItem& t : kToolItems) {
    if (t.id == 0) vxToolbar_AddSeparator(p->Toolbar);
    else AddGlyphButton(p->Toolbar, t.glyph, t.id);
  }
  vxToolbar_SetClickCallback(p->Toolbar, OnToolbarClick);
  p->Splitter = vxSplitter_Create(p->Node, 2, VXSPLITTER_VERTICAL);
  vxSplitter_SetPosChangedCallback(p->Splitter, OnDividerMoved);
  // Column widths in design units for the five lists, and the column that takes up the remaining
  // width: Value for the variables, File for the stack and Text for the breakpoints.
  struct ListSpec {
    int32_t widths[3];
    int32_t fill;
  } specs[5] = {{{180, 220, 140}, 1}, {{180, 220, 140}, 1}, {{180, 220, 140}, 1}, {{220, 60, 160}, 2}, {{160, 60, 220}, 2}};
  for (int i = 0; i < 5; ++i) {
    VX_WIDGET* list = vxListTree_Create(p->Node, 10 + i);
    p->Lists[i] = list;
    vxListTree_ShowHeader(list, true);
    vxListTree_SetBorderWidth(list, 0);
    // The columns start without titles; SetDebugPanelTexts sets them below and again whenever the
    // texts change.
    for (int32_t w : specs[i].widths) vxListTree_AddColumn(list, u"", Scaled(p, w), 0, 0);
    vxListTree_SetFillColumn(list, specs[i].fill);
    vxListTree_SetPaintCallback(list, i < 3 ? PaintVariableRow : vxListTree_PaintRowDefault);
    // The variable lists are trees: a record's mark shows it opens, and
    // opens it under the mouse.
    vxListTree_SetTreeIndent(list, i < 3);
    vxListTree_ShowTwisty(list, i < 3);
  }
  p->LeftTabs = CreateDebugTabStrip(p->Node, 3, 3);
  p->RightTabs = CreateDebugTabStrip(p->Node, 4, 2);
  // Tab goes from a side's list to its tab strip, then to the other side.
  for (int32_t i = 0; i < 5; ++i) vxWidget_SetTabIndex(p->Lists[i], i < 3 ? 1 : 3);
  vxWidget_SetTabIndex(p->LeftTabs, 2);
  vxWidget_SetTabIndex(p->RightTabs, 4);
  vxTabBar_SetSelChangeCallback(p->LeftTabs, OnLeftTab);
  vxTabBar_SetSelChangeCallback(p->RightTabs, OnRightTab);
  p->WatchToolbar = vxToolbar_Create(p->Node, 5);
  AddGlyphButton(p->WatchToolbar, 0xF109, kDebugAddWatch);
  AddGlyphButton(p->WatchToolbar, 0xF34C, kDebugDeleteWatch);
  p->BreakpointToolbar = vxToolbar_Create(p->Node, 6);
  AddGlyphButton(p->BreakpointToolbar, 0xF34C, kDebugRemoveBreakpoint);
  AddGlyphButton(p->BreakpointToolbar, 0xE47E, kDebugDeleteAllBreakpoints);
  for (VX_WIDGET* tb : {p->WatchToolbar, p->BreakpointToolbar}) vxToolbar_SetClickCallback(tb, OnToolbarClick);
  if (vxForm_FromWidget(p->Node)) ApplyDebugPanelFonts(p);
  for (int i : {kDebugListLocals, kDebugListGlobals, kDebugListWatch})
    vxListTree_SetExpandCollapseCallback(p->Lists[i], OnVariableRowExpanded);
  // Locals and Globals can be sorted by a column; the Watch list gets no such callback and has no
  // sort mark in its titles.
  for (int i : {kDebugListLocals, kDebugListGlobals}) vxListTree_SetColumnClickCallback(p->Lists[i], OnVariableColumnClick);
  vxListTree_SetSelChangeCallback(p->Lists[kDebugListStack], OnStackSelection);
  vxListTree_SetActivateCallback(p->Lists[kDebugListStack], OnStackActivated);
  vxListTree_SetActivateCallback(p->Lists[kDebugListBreakpoints], OnBreakpointActivated);
  vxListTree_SetSelChangeCallback(p->Lists[kDebugListBreakpoints], OnListSelection);
  VX_WIDGET* watch = p->Lists[kDebugListWatch];
  vxListTree_EnableLabelEdit(watch, true);
  vxListTree_SetEditColumn(watch, 0);
  vxListTree_SetBeginLabelEditCallback(watch, OnWatchBeginEdit);
  vxListTree_SetEndLabelEditCallback(watch, OnWatchEndEdit);
  vxListTree_SetCancelLabelEditCallback(watch, OnWatchCancelEdit);
  vxListTree_SetActivateCallback(watch, OnWatchActivated);
  vxListTree_SetSelChangeCallback(watch, OnListSelection);
  // The first filling comes last because it touches every control: the texts end in a layout that
  // asks all three toolbars for their width.
  SetDebugPanelTexts(p);
  ApplyDebugToolbarColors(p);
  // Each of these two calls sets both small toolbars from LeftTab and RightTab, so their
  // visibility is settled only after the second, when both fields are set.
  SelectDebugLeftTab(p, 0);
  SelectDebugRightTab(p, 3);
  RefreshWatchList(p);
  RefreshDebugToolbar(p);
}

void SetDebugPanelTexts(DebugPanel* p) {
  if (!p || !p->Node) return;
  const std::u16string variableColumns[3] = {Translate(u"debug.col_name", u"Name"), Translate(u"debug.col_value", u"Value"),
                                             Translate(u"debug.col_type", u"Type")};
  for (int i = 0; i < 3; ++i)
    for (int c = 0; c < 3; ++c) {
      std::u16string title = variableColumns[c];
      // The titles are set afresh here, so the sort mark has to be added again or a change of
      // language would lose it. Only the first two lists have a sort order.
      if (i < 2 && p->Sort[i].Column == c) title += SortMarkSuffix(p->Sort[i].Descending);
      vxListTree_SetColumnText(p->Lists[i], c, title);
    }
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
  for (int32_t i = 0, n = vxToolbar_GetCount(p->Toolbar); i < n; ++i) {
    const int32_t id = vxToolbar_GetButtonId(p->Toolbar, i);
    // Separators are counted among the buttons but carry no command.
    if (id <= 0) continue;
    const CommandDef& def = CommandById(Catalogue(), id);
    // The first button continues a stopped program; it starts one only when none runs.
    const std::u16string label =
        id == kCmdStartDebugging ? Translate(u"debug.continue", u"Continue") : Translate(u"commands." + def.name, def.caption);
    vxToolbar_SetButtonText(p->Toolbar, i, label);
    // The button already shows its caption, so the tooltip gives the shortcut; it is empty when
    // the owner offers no way to ask.
    vxToolbar_SetButtonTooltip(p->Toolbar, i, p->AskShortcutText ? p->AskShortcutText(p->Owner, id) : u"");
  }
  vxToolbar_SetButtonTooltip(p->WatchToolbar, 0, Translate(u"debug.add_watch", u"Add Watch"));
  vxToolbar_SetButtonTooltip(p->WatchToolbar, 1, Translate(u"debug.delete_watch", u"Delete Watch"));
  vxToolbar_SetButtonTooltip(p->BreakpointToolbar, 0, Translate(u"debug.delete_breakpoint", u"Remove Breakpoint"));
  vxToolbar_SetButtonTooltip(p->BreakpointToolbar, 1,
                             Translate(u"commands.DeleteAllBreakpoints", u"Delete All Breakpoints"));
  // New captions change the ideal width of the main toolbar, from which the layout takes its
  // bounds.
  LayoutDebugPanel(p);
}

void ApplyDebugToolbarColors(DebugPanel* p) {
  if (!p || !p->Node) return;
  const VXTHEME_COLORS theme = vxWidget_ControlTheme(p->Node);
  const VXTOOLBAR_COLORS colors = vxToolbar_ThemeColors(&theme);
  for (VX_WIDGET* tb : {p->Toolbar, p->WatchToolbar, p->BreakpointToolbar})
    if (tb) vxToolbar_SetColors(tb, &colors);
  vxWidget_Invalidate(p->Node);
}

// Gives the toolbars the form's glyph font, without which the buttons' symbols cannot be drawn as
// meant. The layout follows because the ideal widths depend on the font.
void ApplyDebugPanelFonts(DebugPanel* p) {
  if (!p || !p->Node) return;
  VX_FORM* form = vxForm_FromWidget(p->Node);
  if (!form) return;
  for (VX_WIDGET* tb : {p->Toolbar, p->WatchToolbar, p->BreakpointToolbar})
    if (tb) vxToolbar_SetGlyphFont(tb, vxForm_Font(form, VXFONT_GLYPH));
  LayoutDebugPanel(p);
}

void RefreshDebugToolbar(DebugPanel* p) {
  if (!p || !p->Node || !p->Toolbar) return;
  for (int32_t i = 0, n = vxToolbar_GetCount(p->Toolbar); i < n; ++i) {
    const int32_t id = vxToolbar_GetButtonId(p->Toolbar, i);
    // Without AskCommandEnabled no command can be confirmed, so all of these buttons are off.
    if (id > 0) vxToolbar_EnableButton(p->Toolbar, i, p->AskCommandEnabled && p->AskCommandEnabled(p->Owner, id));
  }
  // The positions 0 and 1 follow the order in which CreateDebugPanel adds the buttons; a button
  // put in front would shift them here and in SetDebugPanelTexts.
  vxToolbar_EnableButton(p->WatchToolbar, 0, true);
  vxToolbar_EnableButton(p->WatchToolbar, 1, CurrentWatchIndex(p) >= 0);
  vxToolbar_EnableButton(p->BreakpointToolbar, 0, vxListTree_GetCurSel(p->Lists[kDebugListBreakpoints]) >= 0);
  vxToolbar_EnableButton(p->BreakpointToolbar, 1, !p->Breakpoints.empty());
}

void ShowDebugStop(DebugPanel* p) {
  if (!p || !p->Node) return;
  CommitValueChanges(p->ValueMemory);
  // A new stop begins at the first frame, whatever frame was chosen before. This agrees with the
  // stack list, whose row 0 stands for frame 0 and becomes current. It is set before
  // RefreshVariables runs.
  p->CurrentFrame = 0;
  RefreshCallStack(p);
  RefreshVariables(p);
  RefreshDebugToolbar(p);
}

// Empties the lists at the end of a session but keeps the watches, and a watch being typed goes on
// with its text and caret.
void ClearDebugSession(DebugPanel* p) {
  if (!p || !p->Node) return;
  const WatchTyping typing = TakeWatchTyping(p);  // before its row's record goes
  // The view states are saved while the rows and their records still exist; after the clearing
  // below there is nothing left to read them from.
  for (int i : {kDebugListLocals, kDebugListGlobals, kDebugListWatch}) SaveListViewState(p, i);
  // The Watch list is not cleared here, since RefreshWatchList rebuilds it from the watches, which
  // outlive the session.
  for (int i : {kDebugListStack, kDebugListLocals, kDebugListGlobals}) vxListTree_Clear(p->Lists[i]);
  p->ViewRows.clear();
  p->ShownStop = -1;
  p->GlobalsShownStop = -1;
  RefreshWatchList(p);
  ResumeWatchTyping(p, typing);
  RefreshDebugToolbar(p);
}

void SetBreakpointList(DebugPanel* p, const std::vector<BreakpointRow>& breakpoints) {
  if (!p || !p->Node) return;
  // The record is replaced before the rows, as activation looks up a row's breakpoint in it.
  p->Breakpoints = breakpoints;
  VX_WIDGET* list = p->Lists[kDebugListBreakpoints];
  const int64_t current = vxListTree_GetCurSel(list);
  vxListTree_BeginUpdate(list);
  vxListTree_Clear(list);
  for (size_t i = 0; i < breakpoints.size(); ++i) {
    const int64_t row = vxListTree_AddString(list, FileNameOf(breakpoints[i].Path), i, 0);
    if (row < 0) break;
    vxListTree_SetCellText(list, row, 1, U16(std::to_string(breakpoints[i].Line)));
    vxListTree_SetCellText(list, row, 2, breakpoints[i].Text);
  }
  vxListTree_EndUpdate(list);
  const int64_t count = vxListTree_GetCount(list);
  // Keeps the current row by its number, so Del can be pressed repeatedly: with row 2 of three
  // removed, two are left and min(2, 1) selects row 1. A list without a current row stays without
  // one.
  if (current >= 0 && count > 0) vxListTree_SetCurSel(list, std::min(current, count - 1));
  RefreshDebugToolbar(p);
}

void SelectDebugLeftTab(DebugPanel* p, int32_t tab) {
  if (!p || !p->Node || tab < 0 || tab >= 3) return;
  p->LeftTab = tab;
  // Globals are filled when their tab is shown and not at each stop, which spares the work while
  // nobody looks at them.
  if (tab == kDebugListGlobals) FillGlobalsOnce(p);
  for (int i = 0; i < 3; ++i) vxWidget_SetVisible(p->Lists[i], i == tab);
  // This function also runs from the strip's own callback. The strip is set only when it differs,
  // so a click on a tab does not start another change.
  if (vxTabBar_GetCurSel(p->LeftTabs) != tab) vxTabBar_SetCurSel(p->LeftTabs, tab);
  vxWidget_SetVisible(p->WatchToolbar, p->LeftTab == 2);
  vxWidget_SetVisible(p->BreakpointToolbar, p->RightTab == 4);
  RefreshDebugToolbar(p);
}

// `tab` is the panel's number, 3 for the call stack and 4 for the breakpoints; the strip itself
// knows them as 0 and 1.
void SelectDebugRightTab(DebugPanel* p, int32_t tab) {
  if (!p || !p->Node || (tab != 3 && tab != 4)) return;
  p->RightTab = tab;
  vxWidget_SetVisible(p->Lists[3], tab == 3);
  vxWidget_SetVisible(p->Lists[4], tab == 4);
  if (vxTabBar_GetCurSel(p->RightTabs) != tab - 3) vxTabBar_SetCurSel(p->RightTabs, tab - 3);
  vxWidget_SetVisible(p->WatchToolbar, p->LeftTab == 2);
  vxWidget_SetVisible(p->BreakpointToolbar, p->RightTab == 4);
  RefreshDebugToolbar(p);
}

// Makes frame `n` of the session, not row `n` of the list, the current one. A number the session
// does not have leaves everything as it was.
void SelectStackFrame(DebugPanel* p, int32_t n) {
  StackFrame frame;
  if (!p || !FrameAt(n, frame)) return;
  p->CurrentFrame = n;
  if (!frame.Path.empty() && p->OnGoToLine)
    p->OnGoToLine(p->Owner, U16(frame.Path), static_cast<int32_t>(ShownLine(p, frame)));
  // Locals and watches depend on the chosen frame and are read again, after CurrentFrame is set.
  // Globals are the same in every frame and stay.
  FillScopeList(p, kDebugListLocals);
  RefreshWatchList(p);
}

// Updates only the line cells, so the current row and the scroll position are not disturbed by a
// rebuild. A row with an empty line cell is a folded one and must not get the number of its first
// frame.
void RefreshCallStackLines(DebugPanel* p) {
  if (!p || !p->Node) return;
  VX_WIDGET* list = p->Lists[kDebugListStack];
  StackFrame frame;
  for (int64_t row = 0, n = vxListTree_GetCount(list); row < n; ++row)
    if (FrameAt(static_cast<int64_t>(vxListTree_GetItemData(list, row)), frame) && !frame.Path.empty() &&
        !vxListTree_GetCellText(list, row, 1).empty())
      vxListTree_SetCellText(list, row, 1, U16(std::to_string(ShownLine(p, frame))));
}

void AddWatch(DebugPanel* p, const std::u16string& expression) {
  if (!p || !p->Node) return;
  p->Watches.push_back(expression);
  // The Watch tab is shown before the row is opened, so the edit box and the focus go to a visible
  // list.
  SelectDebugLeftTab(p, 2);
  RefreshWatchList(p);
  if (!expression.empty()) return;
  VX_WIDGET* list = p->Lists[kDebugListWatch];
  const int32_t wanted = static_cast<int32_t>(p->Watches.size()) - 1;
  // The row has to be searched for, because opened records put rows in between: with watch 0
  // showing three parts in rows 1 to 3, watch 1 is row 4 and a new watch 2 is row 5.
  for (int64_t row = 0, n = vxListTree_GetCount(list); row < n; ++row)
    if (WatchIndexOfRow(p, row) == wanted) {
      vxListTree_SetCurSel(list, row);
      if (p->Node->host) vxHost_SetFocus(p->Node->host, vxListTree_GetRowsWidget(list));
      vxListTree_EditLabel(list, row, 0);
      break;
    }
}

// Closes an open watch edit and returns its index, text and caret for ResumeWatchTyping. To be
// called before the list is rebuilt, while the editing row still has its record.
WatchTyping TakeWatchTyping(DebugPanel* p) {
  WatchTyping typing;
  VX_WIDGET* list = p && p->Node ? p->Lists[kDebugListWatch] : nullptr;
  if (!list || !vxListTree_IsEditing(list)) return typing;
  // The watch's index is kept and not its row, since rows may be added or vanish in the rebuild.
  typing.Index = WatchIndexOfRow(p, vxListTree_GetEditingRow(list));
  if (typing.Index < 0) return typing;
  VX_WIDGET* box = vxListTree_GetEditBox(list);
  typing.Text = vxTextBox_GetText(box);
  typing.Caret = vxTextBox_GetCaretPos(box);
  // Set only around the closing, whose cancel callback would otherwise drop a watch that is still
  // empty. The text and caret are read before, while the edit box exists.
  p->KeepingWatchTyping = true;
  vxListTree_EndLabelEdit(list, false);
  p->KeepingWatchTyping = false;
  return typing;
}

// Counterpart of TakeWatchTyping for after the rebuild: finds the watch's row again and puts the
// typed text back. Does nothing when no watch was being typed or its row is gone.
void ResumeWatchTyping(DebugPanel* p, const WatchTyping& typing) {
  if (!p || !p->Node || typing.Index < 0) return;
  VX_WIDGET* list = p->Lists[kDebugListWatch];
  for (int64_t row = 0, n = vxListTree_GetCount(list); row < n; ++row)
    if (WatchIndexOfRow(p, row) == typing.Index) {
      vxListTree_SetCurSel(list, row);
      if (!vxListTree_EditLabel(list, row, 0)) return;
      VX_WIDGET* box = vxListTree_GetEditBox(list);
      // The new edit opens with the stored expression, so the typed text replaces it first; only
      // then does the caret position fit.
      vxTextBox_SetText(box, typing.Text);
      vxTextBox_SetSel(box, typing.Caret, typing.Caret);
      return;
    }
}

void DeleteWatch(DebugPanel* p, int32_t index) {
  // A negative index is an ordinary case: the key and the button pass on CurrentWatchIndex, which
  // is -1 without a watch row.
  if (!p || index < 0 || index >= static_cast<int32_t>(p->Watches.size())) return;
  p->Watches.erase(p->Watches.begin() + index);
  RefreshWatchList(p);
}

void LayoutDebugPanel(DebugPanel* p) {
  if (!p || !p->Node) return;
  const int32_t W = p->Node->width, H = p->Node->height;
  const int32_t T = Scaled(p, kToolbarHeight), S = Scaled(p, kStripHeight), D = Scaled(p, kDividerWidth),
                M = Scaled(p, kMinSide);
  vxWidget_SetBounds(p->Toolbar, 0, 0, std::min(vxToolbar_GetIdealWidth(p->Toolbar), W), T);
  // The ratio applies to the width without the divider. It is not changed by the limits below, so
  // a panel made narrow and wide again gets its old division back.
  const int32_t x = static_cast<int32_t>(std::lround((W - D) * p->SplitRatio));
  // The left side's minimum is applied last and wins when there is no room for both: with a width
  // of 200, a divider of 5 and a minimum of 120 the upper limit is 75, yet the left side gets 120.
  const int32_t L = std::max(std::min(x, W - D - M), M);
  // The height of the lists, never negative: a height of 300 less toolbar 30 and strip 24 leaves
  // 246, and a height of 40 gives max(24, 10) - 24 = 0.
  const int32_t A = std::max(S, H - T) - S;
  if (p->Splitter) {
    // The divider runs along the list and the tab strip below it, hence both heights.
    vxWidget_SetBounds(p->Splitter, L, T, D, A + S);
    vxSplitter_SetRange(p->Splitter, M, W - D - M);
    vxSplitter_SetPos(p->Splitter, L);
  }
  for (int i = 0; i < 3; ++i) vxWidget_SetBounds(p->Lists[i], 0, T, L, A);
  for (int i = 3; i < 5; ++i) vxWidget_SetBounds(p->Lists[i], L + D, T, std::max(0, W - L - D), A);
  const int32_t wW = vxToolbar_GetIdealWidth(p->WatchToolbar);
  // The strip leaves room for the small toolbar at the right end of its side, even while that
  // toolbar is hidden, so the tabs keep their width when another one is chosen.
  vxWidget_SetBounds(p->LeftTabs, 0, T + A, std::max(0, L - wW), S);
  vxWidget_SetBounds(p->WatchToolbar, L - wW, T + A, wW, S);
  const int32_t wB = vxToolbar_GetIdealWidth(p->BreakpointToolbar);
  vxWidget_SetBounds(p->RightTabs, L + D, T + A, std::max(0, W - L - D - wB), S);
  vxWidget_SetBounds(p->BreakpointToolbar, W - wB, T + A, wB, S);
}

}  // namespace vx
