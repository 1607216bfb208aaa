/*
 * Lays out the main window by hand: one pass in LayoutMainWindow takes the explorer's width off
 * one side, then the find bar and output pane off the bottom and the menu bar and tab strip off
 * the top, and gives what is left to one or two editor panes or the start page. The pass ends by
 * refreshing the scroll bars. That refresh also runs from editor notifications, where nothing may
 * be placed, so when it finds the layout out of date it sets a timer on the first pane's
 * horizontal bar, and the timer's handler runs the pass again. Editor events are matched to their
 * window and buffer here and handed on through optional hooks shared by all windows.
 */
#include "mainwin/layout.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "design/formdesigner/palettes.h"
#include "design/formdesigner/properties.h"
#include "design/reportdesigner/reportpalettes.h"
#include "design/reportdesigner/reportsurface.h"
#include "documents/documents.h"
#include "mainwin/breakpoints.h"
#include "mainwin/window_ids.h"
#include "mainwin/status.h"
#include "panels/explorer.h"
#include "panels/find_bar.h"
#include "panels/output_pane.h"
#include "panels/start_page.h"
#include "vxControls/vxCodeEdit/vxCodeEdit.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxCodeEdit/vxEditorConfig.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxMenuBar/vxMenuBar.h"
#include "vxControls/vxScrollBar/vxScrollBar.h"
#include "vxControls/vxSplitter/vxSplitter.h"
#include "vxControls/vxTheme/vxTheme.h"

namespace vx {
namespace {

// This is the timer's id, not its delay; the interval given where it is set is 1.
constexpr int32_t kRelayoutTimer = 1000;

VX_WIDGET* Client(const MainWindow& w) { return w.MainForm ? vxForm_Widget(w.MainForm) : nullptr; }

// Both sizes are 0 when the window has no form, so the callers need no check of their own.
void ClientSize(const MainWindow& w, int32_t* width, int32_t* height) {
  *width = *height = 0;
  if (VX_WIDGET* c = Client(w)) {
    *width = c->width;
    *height = c->height;
  }
}

VX_WIDGET* ExplorerNode(const MainWindow& w) { return w.ExplorerPanel ? w.ExplorerPanel->Panel : nullptr; }
VX_WIDGET* OutputNode(const MainWindow& w) { return w.OutputPane ? w.OutputPane->Node : nullptr; }
VX_WIDGET* FindBarNode(const MainWindow& w) { return w.FindBar ? w.FindBar->Node : nullptr; }
VX_WIDGET* StartPageNode(const MainWindow& w) { return w.StartPage ? w.StartPage->Node : nullptr; }

// Calls the widget only when its visibility really changes, so repeated layouts cause no needless
// work, and a null node is accepted. Callers can therefore pass optional parts without testing
// them.
void Show(VX_WIDGET* node, bool visible) {
  if (node && (node->visible != 0) != visible) vxWidget_SetVisible(node, visible);
}

// A window made smaller than its bars and least pane sizes leaves some
// rectangles with less than no room: they are placed empty, never with a
// negative size that the widgets would have to make sense of.
void Place(VX_WIDGET* node, int32_t x, int32_t y, int32_t width, int32_t height) {
  vxWidget_SetBounds(node, x, y, std::max(0, width), std::max(0, height));
}

// Rounds a double to the nearest integer, ties to even; 0 outside the 64-bit range.
int32_t RoundEven(double value) {
  if (!std::isfinite(value) || value > 9.2e18 || value < -9.2e18) return 0;
  // nearbyint follows the current rounding mode, by default nearest with ties to even: 346.5 gives
  // 346 and 347.5 gives 348.
  return static_cast<int32_t>(std::nearbyint(value));
}

// The widget a buffer shows in its pane: its designer's surface, else its editor.
VX_WIDGET* PaneWidget(EditBuffer* b) {
  if (!b) return nullptr;
  if (VX_WIDGET* d = DesignerWidget(*b)) return d;
  return b->View.Editor;
}

bool ShownInDesigner(EditBuffer* b) { return b && (b->FormDesigner || b->ReportDesigner); }

// Whether a pane's vertical bar should be shown for a pane of this height.
bool WantsVerticalBar(const MainWindow& w, EditBuffer* b, int32_t height) {
  // A split always has both vertical bars, whatever the length of the text.
  if (IsSplit(w)) return true;
  if (!b || !b->View.Editor) return false;
  const int32_t hs = ScaleUnits(w, 12);
  // At least 1, because the height is divided by it below. With a pane 612 high, a strip of 12 and
  // lines of 20, (612 - 12) / 20 gives 30 full lines: 30 display lines need no bar, 31 do.
  // `height` must therefore be the height of the whole pane, strip included, and not that of the
  // editor alone.
  const int32_t lineHeight = std::max(1, CodeView_GetTextHeight(&b->View));
  return (height - hs) / lineHeight < CodeView_GetDisplayLineCount(&b->View);
}

// The second pane has a buffer only while the window is really split; a Pane2Buffer left set with
// the split mode off is not returned.
EditBuffer* PaneBuffer(const MainWindow& w, int32_t pane) {
  if (pane == 0) return w.Docs.Pane1Buffer;
  return IsSplit(w) ? w.Docs.Pane2Buffer : nullptr;
}

// One callback serves all four bars, so the bar is found by comparing it with each pane's pair.
// The position counts lines for a vertical bar and is the horizontal offset of the view for the
// other.
void OnPaneScroll(VX_WIDGET* bar, int64_t position) {
  MainWindow* w = WindowOfWidget(bar);
  if (!w || IsStartPageShowing(*w)) return;
  for (int32_t pane = 0; pane < 2; ++pane) {
    EditBuffer* b = PaneBuffer(*w, pane);
    if (!b || !b->View.Editor) continue;
    if (bar == w->PaneVScroll[pane]) CodeView_SetFirstVisibleLine(&b->View, position);
    if (bar == w->PaneHScroll[pane]) CodeView_SetXOffset(&b->View, static_cast<int32_t>(position));
  }
}

bool InFrontHandler(VX_WIDGET* node, VX_EVENT* event, bool (*previous)(VX_WIDGET*, VX_EVENT*)) {
  MainWindow* w = WindowOfWidget(node);
  if (w && event->kind == VX_EV_TIMER && event->timerId == kRelayoutTimer && node == w->PaneHScroll[0]) {
    // The timer is ended before the layout runs, because the layout's own scroll bar refresh may
    // set it again; ending it afterwards would throw that new request away.
    vxWidget_KillTimer(node, kRelayoutTimer);
    LayoutMainWindow(*w);
    return true;
  }
  // The bar's own handler goes first, so that the visibility below is judged by the bar's state
  // after the event, such as whether it is still being dragged.
  const bool taken = previous ? previous(node, event) : false;
  if (w) {
    switch (event->kind) {
      case VX_EV_ENTER:
      case VX_EV_LEAVE:
      case VX_EV_LBUTTONUP:
      case VX_EV_CAPTURELOST: UpdateHorizontalScrollBars(*w); break;
      default: break;
    }
  }
  return taken;
}

// The handler of the first horizontal bar made is kept; every bar has the same one.
bool (*g_hscrollHandler)(VX_WIDGET*, VX_EVENT*) = nullptr;

// The code editors know themselves by their handler, so nothing is put in
// front of them; instead pointer moves over a main window are watched here,
// before they are routed, to show or hide the horizontal bars.
bool WatchPointer(SDL_Event* e) {
  // Only watches: each path returns false, so the event goes on to its normal routing. Events of
  // windows that are not main windows are left alone.
  uint32_t id = 0;
  if (e->type == SDL_EVENT_MOUSE_MOTION) id = e->motion.windowID;
  else if (e->type == SDL_EVENT_MOUSE_BUTTON_UP) id = e->button.windowID;
  else if (e->type == SDL_EVENT_WINDOW_MOUSE_LEAVE) id = e->window.windowID;
  else return false;
  VX_HOST* host = vxHost_FromWindowId(id);
  MainWindow* w = host ? WindowOfHost(host) : nullptr;
  if (!w) return false;
  // Stays null when the pointer leaves the window, which clears PointerWidget and lets the
  // horizontal bars hide.
  VX_WIDGET* under = nullptr;
  // SDL gives the pointer in window coordinates while the hit test takes pixels: at a density of
  // 2, x = 100 is looked up at 200.
  if (e->type == SDL_EVENT_MOUSE_MOTION) under = vxHost_HitTest(host, e->motion.x * host->density, e->motion.y * host->density);
  else if (e->type == SDL_EVENT_MOUSE_BUTTON_UP) under = vxHost_HitTest(host, e->button.x * host->density, e->button.y * host->density);
  if (under != w->PointerWidget) {
    w->PointerWidget = under;
    UpdateHorizontalScrollBars(*w);
  } else if (e->type == SDL_EVENT_MOUSE_BUTTON_UP) {
    // A released button can end a drag without the pointer changing widgets, and the bar kept
    // visible by the drag may then have to hide.
    UpdateHorizontalScrollBars(*w);
  }
  return false;
}

// A handler is a plain function with no state of its own, so the one it stands in front of is
// reached through the global.
bool HScrollFront(VX_WIDGET* node, VX_EVENT* event) { return InFrontHandler(node, event, g_hscrollHandler); }

// False means the key was not taken, which is also the answer when no hook is set or the editor
// belongs to no open buffer.
bool OnEditorKey(VX_WIDGET* editor, const VX_EVENT* event) {
  MainWindow* w = WindowOfWidget(editor);
  if (!w || !EditorHooks().Key) return false;
  EditBuffer* b = FindBufferOfWidget(*w, editor);
  return b && EditorHooks().Key(*w, b, event);
}

// `b` is null when the editor belongs to no open buffer. Only the Dwell and LinesMoved hooks are
// spared that; the others get it as found and must cope with null.
void OnEditorNotify(VX_WIDGET* editor, const VXCE_NOTIFICATION* n) {
  MainWindow* w = WindowOfWidget(editor);
  if (!w || !n) return;
  EditBuffer* b = FindBufferOfWidget(*w, editor);
  switch (n->code) {
    case 2001:  // character added
      if (EditorHooks().CharAdded) EditorHooks().CharAdded(*w, b, n->ch);
      if (EditorHooks().CodeIntelChar) EditorHooks().CodeIntelChar(*w, b, n->ch);
      break;
    case 2007:  // view updated
      if (EditorHooks().ViewUpdated) EditorHooks().ViewUpdated(*w, b);
      if (EditorHooks().CodeIntelViewUpdated) EditorHooks().CodeIntelViewUpdated(*w, b);
      [[fallthrough]];
    // Also reached from the view update above, so a caret move or scroll and a gain of focus
    // refresh the same things. Only the scroll bars' ranges and visibility change here; a needed
    // layout is put off to the timer.
    case 2028:  // focus gained
      UpdateMainWindow(*w);
      UpdatePaneScrollBars(*w);
      if (w->Completion.Owner && w->Completion.Owner->Editor == editor && CompletionPopup_IsVisible(&w->Completion))
        CompletionPopup_Update(&w->Completion);
      break;
    case 2008: {  // modified
      constexpr int32_t kInsertText = 0x1, kDeleteText = 0x2;
      // Modifications that neither insert nor delete text are passed over, so they do not count as
      // edits or queue a rescan.
      if (n->modificationType & (kInsertText | kDeleteText)) {
        // A path is queued once however many edits arrive before the queue is emptied, and a
        // buffer without a path is not queued.
        if (b && !b->Path.empty() &&
            std::find(w->Intel.RescanPending.begin(), w->Intel.RescanPending.end(), b->Path) ==
                w->Intel.RescanPending.end())
          w->Intel.RescanPending.push_back(b->Path);
        w->Intel.LastEditTicks = static_cast<int64_t>(SDL_GetTicks());
        ++w->Debug.EditCount;
        if (EditorHooks().TextModified) EditorHooks().TextModified(*w, b, n->linesAdded != 0);
        if (EditorHooks().TextEdited)
          EditorHooks().TextEdited(*w, editor, (n->modificationType & kInsertText) != 0, n->position, n->length);
        // Breakpoint markers move with their lines: the debugger's list and
        // the session's breakpoints follow.
        if (n->linesAdded != 0 && b) {
          if (EditorHooks().LinesMoved)
            EditorHooks().LinesMoved(*w, b, (n->modificationType & kInsertText) != 0, n->position, n->length,
                                     n->linesAdded);
          // The list is refreshed only if this buffer has breakpoint markers, while NoteLinesMoved
          // is told of each change in the number of lines.
          if (!CodeView_GetBreakpointLines(&b->View).empty()) RefreshBreakpointList(*w);
          NoteLinesMoved(*w, b);
        }
      }
      break;
    }
    case 2010:  // margin click
      if (EditorHooks().MarginClick) EditorHooks().MarginClick(*w, b, n->margin, n->position);
      break;
    case 2016:  // dwell start
    case 2017:  // dwell end
      // A buffer can own other widgets than its code editor, so the dwell is passed on only if it
      // comes from the view's own editor.
      if (EditorHooks().Dwell && b && CodeView_GetEditor(&b->View) == editor) {
        // The editor names the gap between characters nearest the pointer:
        // over the right half of a name's last letter that is the gap after
        // the name. The character the pointer is over is what it rests on
        // (-1 off the text).
        constexpr uint32_t kCharPositionFromPointClose = 2562;
        int64_t position = n->position;
        // Only the start of a dwell looks the position up again; its end passes on the one in the
        // notification. A negative x is caught first because the cast to unsigned would turn it
        // into a huge coordinate.
        if (n->code == 2016)
          position = n->x < 0 ? -1 : vxCodeEdit_Send(editor, kCharPositionFromPointClose, static_cast<uint64_t>(n->x), n->y);
        EditorHooks().Dwell(*w, b, position, n->code == 2016);
      }
      break;
    case 2018:  // zoom
      UpdatePaneScrollBars(*w);
      break;
    default: break;
  }
}

// Declared ahead of its definition at the end so that CreateBufferEditor can install it.
void OnEditorContextMenu(VX_WIDGET* editor, int32_t x, int32_t y);

}  // namespace

// One set of hooks serves all main windows, which is why each hook is given the window. It is
// built on first use, so it can be filled in at any time without depending on the order of static
// initialisation.
EditorNotifyHooks& EditorHooks() {
  static EditorNotifyHooks hooks;
  return hooks;
}

// Turns layout units into the form's scaled units; before the form exists they are returned
// unscaled.
int32_t ScaleUnits(const MainWindow& window, int32_t units) {
  if (!window.MainForm) return units;
  return vxForm_Scale(window.MainForm, units);
}

int32_t StatusBarHeight(const MainWindow& window) { return ScaleUnits(window, 24); }

// A height of 0 means hidden: the layout uses the same number to hide the bar and to give its room
// to the panes.
int32_t MenuBarHeight(const MainWindow& window) {
  return window.Menus.MenuBar && window.Config.Settings.show_menu ? ScaleUnits(window, 26) : 0;
}

// 0 while the start page shows, even with the strip switched on in the settings, so the page gets
// that room as well.
int32_t TabStripHeight(const MainWindow& window) {
  return window.TabStrip && window.Config.Settings.tab_strip && !IsStartPageShowing(window) ? ScaleUnits(window, 28) : 0;
}

// The start page stands for a special blank buffer in the first pane. The null test matters: with
// no buffers at all both pointers are null and would compare equal.
bool IsStartPageShowing(const MainWindow& window) {
  return window.Docs.BlankStartBuffer && window.Docs.BlankStartBuffer == window.Docs.Pane1Buffer;
}

// Both conditions are needed: a split mode without a second buffer is laid out as a single pane.
bool IsSplit(const MainWindow& window) { return window.Docs.SplitMode != PaneSplit::None && window.Docs.Pane2Buffer; }

// The focus flag alone is not trusted: if the split has gone since it was set, the first pane's
// buffer is the active one. The result can be null.
EditBuffer* GetActiveBuffer(const MainWindow& window) {
  if (window.Docs.SecondPaneFocused && window.Docs.Pane2Buffer && window.Docs.SplitMode != PaneSplit::None) return window.Docs.Pane2Buffer;
  return window.Docs.Pane1Buffer;
}

CodeView* GetActiveEditor(const MainWindow& window) {
  EditBuffer* b = GetActiveBuffer(window);
  return b ? &b->View : nullptr;
}

// An empty result means either no active buffer or one whose path is empty; callers who must tell
// them apart need GetActiveBuffer.
std::u16string GetActivePath(const MainWindow& window) {
  EditBuffer* b = GetActiveBuffer(window);
  return b ? b->Path : std::u16string();
}

EditBuffer* FindBufferOfWidget(const MainWindow& window, VX_WIDGET* widget) {
  if (!widget) return nullptr;
  for (EditBuffer* b : window.Docs.Buffers)
    if (b && BufferOwnsWidget(*b, widget)) return b;
  return nullptr;
}

// Focus outside both panes, as in the explorer or find bar, leaves the flag as it was, so commands
// still act on the pane last used. If both panes show the same buffer the second test wins.
void RefreshFocusedPane(MainWindow& window) {
  VX_HOST* host = window.MainForm ? vxForm_Host(window.MainForm) : nullptr;
  VX_WIDGET* focus = host ? vxHost_Focus(host) : nullptr;
  if (!focus) return;
  if (window.Docs.Pane1Buffer && BufferOwnsWidget(*window.Docs.Pane1Buffer, focus)) window.Docs.SecondPaneFocused = false;
  if (window.Docs.Pane2Buffer && BufferOwnsWidget(*window.Docs.Pane2Buffer, focus)) window.Docs.SecondPaneFocused = true;
}

int32_t ComputeExplorerWidth(const MainWindow& window) {
  if (!ExplorerNode(window) || !window.Config.Settings.explorer) return 0;
  int32_t width = 0, height = 0;
  ClientSize(window, &width, &height);
  int32_t e = ScaleUnits(window, window.Panes.ExplorerWidth);
  // Leaves 200 units for the editors. The upper limit is applied before the lower one, so in a
  // narrow window the explorer's minimum wins: unscaled, a client width of 300 gives 300 - 5 - 200
  // = 95, which is then raised to 120.
  const int32_t most = width - ScaleUnits(window, 5) - ScaleUnits(window, 200);
  if (e > most) e = most;
  if (e < ScaleUnits(window, 120)) e = ScaleUnits(window, 120);
  return e;
}

void PlaceExplorer(MainWindow& window) {
  VX_WIDGET* node = ExplorerNode(window);
  const int32_t e = ComputeExplorerWidth(window);
  Show(node, e > 0);
  Show(window.Panes.ExplorerSplitter, e > 0);
  if (e <= 0) return;
  int32_t W = 0, H = 0;
  ClientSize(window, &W, &H);
  const int32_t m = MenuBarHeight(window);
  const int32_t t = ScaleUnits(window, 5);
  const int32_t h = H - m - StatusBarHeight(window);
  const bool right = window.Config.Settings.explorer_side;
  Place(node, right ? W - e : 0, m, e, h);
  if (window.Panes.ExplorerSplitter) {
    Place(window.Panes.ExplorerSplitter, right ? W - e - t : e, m, t, h);
    // The splitter's position is its left edge in the client area, so the limits swap with the
    // side. Unscaled with W = 1000, the right side allows 200 to 875 and the left 120 to 795; both
    // mean an explorer 120 to 795 wide, in agreement with ComputeExplorerWidth.
    if (right) vxSplitter_SetRange(window.Panes.ExplorerSplitter, ScaleUnits(window, 200), W - ScaleUnits(window, 120) - t);
    else vxSplitter_SetRange(window.Panes.ExplorerSplitter, ScaleUnits(window, 120), W - ScaleUnits(window, 200) - t);
    vxSplitter_SetPos(window.Panes.ExplorerSplitter, right ? W - e - t : e);
  }
}

// 0 when the pane is hidden or floating, since it then takes no room in this window. Otherwise 60
// units are kept for the editors, unless the pane's own minimum of 80, applied last, needs them:
// unscaled, 62 left over still gives 80.
int32_t ComputeOutputHeight(const MainWindow& window) {
  if (!window.Panes.OutputShown || window.Panes.OutputFloating || !OutputNode(window)) return 0;
  int32_t W = 0, H = 0;
  ClientSize(window, &W, &H);
  const int32_t find = window.FindBar ? FindBarHeight(window.FindBar.get()) : 0;
  int32_t o = ScaleUnits(window, window.Panes.OutputPaneHeight);
  const int32_t most = H - TabStripHeight(window) - ScaleUnits(window, 60) - (StatusBarHeight(window) + find) -
                       MenuBarHeight(window);
  if (o > most) o = most;
  if (o < ScaleUnits(window, 80)) o = ScaleUnits(window, 80);
  return o;
}

void PlacePane(MainWindow& window, int32_t pane, int32_t x, int32_t y, int32_t width, int32_t height) {
  if (IsStartPageShowing(window)) return;
  if (pane == 1 && window.Docs.SplitMode == PaneSplit::None) return;
  EditBuffer* b = pane == 0 ? window.Docs.Pane1Buffer : window.Docs.Pane2Buffer;
  if (!b) return;
  VX_WIDGET* vbar = window.PaneVScroll[pane];
  VX_WIDGET* hbar = window.PaneHScroll[pane];
  // A designer fills the pane without the code view's scroll bars. The palettes are placed first
  // because they shrink x, width and height through the pointers, and the surface then gets what
  // remains.
  if (ShownInDesigner(b)) {
    // The active form's docked palettes take their sides of the pane; the surface the rest.
    if (b->FormDesigner && b == GetActiveBuffer(window) && window.FormPalettes.Surface == b->FormDesigner)
      PlacePalettes(window.FormPalettes, &x, y, &width, height);
    if (b->ReportDesigner && b == GetActiveBuffer(window) && window.ReportPalettes.surface == b->ReportDesigner)
      LayoutReportPalettes(&window.ReportPalettes, &x, y, &width, height);
    Place(PaneWidget(b), x, y, width, height);
    Show(vbar, false);
    Show(hbar, false);
    return;
  }
  // The strip for the horizontal bar is kept free even while that bar is hidden, so showing it
  // under the pointer never resizes the editor. Unscaled, a pane of 800 by 600 with a vertical bar
  // has an editor of 787 by 588. Whether the horizontal bar shows is decided in
  // UpdateHorizontalScrollBars.
  const int32_t hs = ScaleUnits(window, 12);
  const int32_t vs = WantsVerticalBar(window, b, height) ? ScaleUnits(window, 13) : 0;
  if (b->View.Editor) Place(b->View.Editor, x, y, std::max(0, width - vs), std::max(0, height - hs));
  if (hbar) Place(hbar, x, y + height - hs, std::max(0, width - vs), hs);
  if (vbar) {
    Place(vbar, x + width - vs, y, vs, height);
    Show(vbar, vs > 0);
  }
}

// Remembers where the floating output window is. A size under 50 either way is not stored, so the
// last usable geometry is kept.
void StoreOutputFloatGeometry(MainWindow& w) {
  VX_HOST* host = w.Panes.OutputFloatWindow ? vxForm_Host(w.Panes.OutputFloatWindow) : nullptr;
  if (!host || !host->window) return;
  int x = 0, y = 0, width = 0, height = 0;
  SDL_GetWindowPosition(host->window, &x, &y);
  SDL_GetWindowSize(host->window, &width, &height);
  if (width >= 50 && height >= 50) w.Panes.OutputFloatGeometry = {x, y, width, height};
}

// The order of the steps matters: each uses the heights and widths worked out before it, and the
// designers must be in step before the panes are placed. Without a form nothing is done.
void LayoutMainWindow(MainWindow& window) {
  VX_WIDGET* client = Client(window);
  if (!client) return;
  const int32_t W = client->width, H = client->height;
  const int32_t sbh = StatusBarHeight(window);
  // 1. Explorer and the editor column.
  PlaceExplorer(window);
  const int32_t E = ComputeExplorerWidth(window);
  const int32_t t5 = ScaleUnits(window, 5);
  const bool explorerLeft = E > 0 && !window.Config.Settings.explorer_side;
  // The editor column starts after an explorer on the left and at 0 otherwise; its width is the
  // same either way. With W = 1200, E = 240 and a splitter of 5, x0 is 245 or 0 and w0 is 955.
  const int32_t x0 = explorerLeft ? E + t5 : 0;
  const int32_t w0 = E > 0 ? std::max(0, W - E - t5) : W;
  // 2. Status row.
  const int32_t ys = H - sbh;
  // 3. Find bar.
  int32_t F = 0;
  if (VX_WIDGET* fb = FindBarNode(window)) {
    F = FindBarHeight(window.FindBar.get());
    if (F > 0) Place(fb, x0, ys - F, w0, F);
  }
  // 4. Output pane.
  int32_t O = 0;
  if (VX_WIDGET* out = OutputNode(window)) {
    // A floating pane stays visible although its height here is 0; its bounds are then left alone
    // and the panes get the room.
    Show(out, window.Panes.OutputShown);
    O = ComputeOutputHeight(window);
    if (O > 0) {
      Place(out, x0, ys - F - O, w0, O);
      if (window.Panes.OutputSplitter) {
        // The splitter has no room of its own: it lies over the top edge of the output pane, which
        // is why it must be brought to the front.
        Place(window.Panes.OutputSplitter, x0, ys - F - O, w0, ScaleUnits(window, 4));
        vxSplitter_SetRange(window.Panes.OutputSplitter,
                            MenuBarHeight(window) + TabStripHeight(window) + ScaleUnits(window, 60),
                            ys - F - ScaleUnits(window, 80));
        vxSplitter_SetPos(window.Panes.OutputSplitter, ys - F - O);
        vxWidget_BringToFront(window.Panes.OutputSplitter);
      }
    }
  }
  Show(window.Panes.OutputSplitter, O > 0);
  // 5. Menu bar across the whole width.
  const int32_t m = MenuBarHeight(window);
  if (window.Menus.MenuBar) {
    Show(window.Menus.MenuBar, m > 0);
    if (m > 0) Place(window.Menus.MenuBar, 0, 0, W, m);
  }
  // 6. Tab strip.
  PlaceTabStrip(window);
  // 7. Designers.
  SyncDesignerPanels(window);
  // 8. Which pane widgets are visible.
  const bool start = IsStartPageShowing(window);
  const bool split = IsSplit(window);
  VX_WIDGET* p1 = start ? nullptr : PaneWidget(window.Docs.Pane1Buffer);
  VX_WIDGET* p2 = split ? PaneWidget(window.Docs.Pane2Buffer) : nullptr;
  // Goes through all open buffers and not just the two shown, so that editors and designers that
  // have left the panes are hidden. A buffer with a designer in a pane has its editor hidden too,
  // as PaneWidget names only one of them.
  for (EditBuffer* b : window.Docs.Buffers) {
    if (!b) continue;
    VX_WIDGET* editor = b->View.Editor;
    VX_WIDGET* designer = DesignerWidget(*b);
    Show(editor, editor && (editor == p1 || editor == p2));
    Show(designer, designer && (designer == p1 || designer == p2));
  }
  Show(window.StatusBar2, split);
  Show(window.SplitBar, split);
  Show(window.StatusSplitBar, split && window.Docs.SplitMode == PaneSplit::LeftRight);
  Show(StartPageNode(window), start);
  // 9. The editor area.
  const int32_t T = m + TabStripHeight(window);
  // What is left between the top rows and the bottom ones. With H = 800, a status row of 24, a
  // menu bar of 26, tabs of 28 and nothing else open, ys is 776, T is 54 and A is 722.
  const int32_t A = ys - F - O - T;
  if (start) {
    if (VX_WIDGET* sp = StartPageNode(window)) Place(sp, x0, T, w0, A);
    if (window.StatusBar1) Place(window.StatusBar1, 0, ys, W, sbh);
  } else if (window.Docs.Pane1Buffer) {
    if (!split) {
      PlacePane(window, 0, x0, T, w0, A);
      if (window.StatusBar1) Place(window.StatusBar1, 0, ys, W, sbh);
    } else if (window.Docs.SplitMode == PaneSplit::LeftRight) {
      // The ratio divides the width without the splitter: with w0 = 955, t5 = 5 and a ratio of
      // 0.5, C is 475, the bar covers the next 5 and the second pane gets the remaining 475.
      const int32_t C = RoundEven(window.Docs.SplitRatio * static_cast<double>(w0 - t5));
      PlacePane(window, 0, x0, T, C, A);
      // With no find bar or output pane in between, the split bar runs on through the status row.
      // Otherwise it ends with the panes, since those two span the whole column.
      const bool barToBottom = F == 0 && O == 0;
      if (window.SplitBar) Place(window.SplitBar, x0 + C, T, t5, barToBottom ? H - T : A);
      PlacePane(window, 1, x0 + C + t5, T, w0 - t5 - C, A);
      if (window.StatusBar1) Place(window.StatusBar1, 0, ys, x0 + C, sbh);
      if (window.StatusSplitBar) Place(window.StatusSplitBar, x0 + C, ys, t5, sbh);
      if (window.StatusBar2) Place(window.StatusBar2, x0 + C + t5, ys, W - (x0 + C + t5), sbh);
      // Both bars get the same range and position, so that either one describes the same split.
      // Each pane keeps at least 60 units within that range.
      for (VX_WIDGET* bar : {window.SplitBar, window.StatusSplitBar}) {
        if (!bar) continue;
        vxSplitter_SetRange(bar, x0 + ScaleUnits(window, 60), x0 + w0 - t5 - ScaleUnits(window, 60));
        vxSplitter_SetPos(bar, x0 + C);
        vxWidget_BringToFront(bar);
      }
    } else {
      const int32_t s = sbh;
      // Here the first pane's status bar lies between the panes, so its height comes off along
      // with the splitter. With A = 722, s = 24, t5 = 5 and a ratio of 0.5, 346.5 rounds to 346
      // and the second pane gets 722 - 24 - 346 - 5 = 347.
      const int32_t C = RoundEven(window.Docs.SplitRatio * static_cast<double>(A - t5 - s));
      PlacePane(window, 0, x0, T, w0, C);
      if (window.StatusBar1) Place(window.StatusBar1, x0, T + C, w0, s);
      if (window.SplitBar) {
        Place(window.SplitBar, x0, T + C + s, w0, t5);
        vxSplitter_SetRange(window.SplitBar, T + s + ScaleUnits(window, 40), ys - F - O - t5 - ScaleUnits(window, 40));
        vxSplitter_SetPos(window.SplitBar, T + C + s);
      }
      PlacePane(window, 1, x0, T + C + s + t5, w0, A - s - C - t5);
      // The second pane's status bar takes the window's bottom row, under the explorer as well.
      if (window.StatusBar2) Place(window.StatusBar2, 0, ys, W, s);
    }
  }
  // Done once the bars have their final bounds; hidden ones are skipped.
  for (VX_WIDGET* bar : {window.StatusBar1, window.StatusBar2})
    if (bar && bar->visible) FitStatusBarCells(window, bar);
  // 12. Scroll bars.
  UpdatePaneScrollBars(window);
  if (window.MainForm) vxForm_Invalidate(window.MainForm);
}

void CreatePaneScrollBars(MainWindow& window, VX_WIDGET* client) {
  vxHost_AddEventFilter(WatchPointer);
  for (int32_t pane = 0; pane < 2; ++pane) {
    VX_WIDGET* v = vxScrollBar_Create(client, kIdPane1VScroll + pane, true);
    VX_WIDGET* h = vxScrollBar_Create(client, kIdPane1HScroll + pane, false);
    window.PaneVScroll[pane] = v;
    window.PaneHScroll[pane] = h;
    for (VX_WIDGET* bar : {v, h}) {
      if (!bar) continue;
      // The bars start hidden, and the later layout and scroll bar updates decide which of them
      // show.
      vxWidget_SetVisible(bar, false);
      vxScrollBar_SetScrollCallback(bar, OnPaneScroll);
    }
    if (h) {
      // The call hands back the handler it displaced, which must be kept: HScrollFront passes
      // events on to it, and without it the bar would not work.
      const VX_HANDLER own = vxWidget_PutHandlerInFront(h, HScrollFront);
      if (!g_hscrollHandler) g_hscrollHandler = own;
      window.HScrollHandler = g_hscrollHandler;
    }
  }
}

// Brings the ranges, positions and visibility of the bars in line with the views without placing
// anything, so it may be called from inside an editor's notification.
void UpdatePaneScrollBars(MainWindow& window) {
  const bool start = IsStartPageShowing(window);
  bool relayout = false;
  for (int32_t pane = 0; pane < 2; ++pane) {
    VX_WIDGET* v = window.PaneVScroll[pane];
    VX_WIDGET* h = window.PaneHScroll[pane];
    EditBuffer* b = PaneBuffer(window, pane);
    if (start || !b || !b->View.Editor || ShownInDesigner(b)) {
      Show(v, false);
      Show(h, false);
      continue;
    }
    CodeView* view = &b->View;
    if (v) vxScrollBar_SetRange(v, CodeView_GetDisplayLineCount(view), CodeView_LinesOnScreen(view),
                                CodeView_GetFirstVisibleLine(view));
    if (h) {
      int32_t scrollWidth = 0, textWidth = 0;
      CodeView_GetViewport(view, &scrollWidth, &textWidth);
      vxScrollBar_SetRange(h, scrollWidth, textWidth, CodeView_GetXOffset(view));
      // One wheel step moves three characters, and never less than 3 even if the character width
      // comes back as 0.
      vxScrollBar_SetWheelStep(h, 3 * std::max(1, CodeView_CharWidth(view)));
    }
    if (v) {
      // PlacePane took the strip of 12 units off the editor's height, so it is added back:
      // WantsVerticalBar has to see the same pane height in both places, or the two would disagree
      // and keep asking for a new layout.
      const int32_t paneHeight = view->Editor->height + ScaleUnits(window, 12);
      const bool want = WantsVerticalBar(window, b, paneHeight);
      // Showing or hiding the vertical bar changes the editor's width, which only a layout can do.
      if (want != (v->visible != 0)) relayout = true;
    }
  }
  // The focus moved to the other pane from inside an editor's notification,
  // where nothing may be placed anew: the palettes follow on the next turn.
  if (!DesignerPanelsFollowFront(window)) relayout = true;
  // A timer already waiting is left to run, so a burst of notifications leads to one layout.
  if (relayout && window.PaneHScroll[0] && !vxWidget_HasTimer(window.PaneHScroll[0], kRelayoutTimer))
    vxWidget_SetTimer(window.PaneHScroll[0], kRelayoutTimer, 1);
  UpdateHorizontalScrollBars(window);
}

void UpdateHorizontalScrollBars(MainWindow& window) {
  VX_WIDGET* hover = window.PointerWidget;
  const bool start = IsStartPageShowing(window);
  for (int32_t pane = 0; pane < 2; ++pane) {
    VX_WIDGET* h = window.PaneHScroll[pane];
    if (!h) continue;
    EditBuffer* b = PaneBuffer(window, pane);
    bool visible = false;
    if (!start && b && b->View.Editor && !ShownInDesigner(b)) {
      const bool inUse = vxScrollBar_IsTracking(h);
      const bool over = hover && (hover == b->View.Editor || hover == h);
      // Under the pointer a bar shows if there is something to scroll; elsewhere it shows only
      // during a drag, so it does not vanish when the pointer slips off it.
      visible = over ? (vxScrollBar_IsScrollable(h) || inUse) : inUse;
      // A bar may be under the pointer only while it shows; over it, it stays.
      if (hover == h && h->visible) visible = true;
    }
    Show(h, visible);
  }
}

void ApplyScrollBarTheme(MainWindow& window) {
  const VXTHEME_COLORS theme = vxApp_ThemeColors();
  // A negative colour in the default style counts as not set, and a fixed one is used in its
  // place.
  const StyleColors& def = window.Config.EditorStyle.DefaultStyle;
  const EditorChrome chrome =
      EditorColors_Chrome(def.Back >= 0 ? def.Back : 0x252526, def.Fore >= 0 ? def.Fore : 0xD4D4D4, &theme);
  for (int32_t pane = 0; pane < 2; ++pane) {
    for (VX_WIDGET* bar : {window.PaneVScroll[pane], window.PaneHScroll[pane]}) {
      if (bar) vxScrollBar_SetColors(bar, chrome.Background, chrome.Raised, chrome.Raised);
    }
    if (window.PaneVScroll[pane]) vxScrollBar_SetDividerColor(window.PaneVScroll[pane], chrome.Border, true);
  }
}

bool CreateBufferEditor(MainWindow& window, CodeView* view) {
  VX_WIDGET* client = Client(window);
  if (!client || !view) return false;
  const int32_t id = kIdFirstEditor + window.Docs.EditorIdCounter;
  // Counted up before the creation is tried, so an id is not used again even if it fails.
  ++window.Docs.EditorIdCounter;
  if (!CodeView_Create(view, client, id)) return false;
  CodeView_Configure(view, &window.Config.EditorStyle);
  vxCodeEdit_SetNotifyCallback(view->Editor, OnEditorNotify);
  vxCodeEdit_SetKeyCallback(view->Editor, OnEditorKey);
  vxCodeEdit_SetContextMenuCallback(view->Editor, OnEditorContextMenu);
  // Hidden until a layout finds the buffer in a pane; otherwise the new editor would show without
  // having been placed.
  vxWidget_SetVisible(view->Editor, false);
  return true;
}

// A buffer appears once in the list: it is taken out wherever it stands and put first. One not yet
// in the list is simply added.
void MoveToRecentFront(MainWindow& window, EditBuffer* buffer) {
  if (!buffer) return;
  auto& order = window.Docs.RecentOrder;
  order.erase(std::remove(order.begin(), order.end(), buffer), order.end());
  order.insert(order.begin(), buffer);
}

// Null for the start page as well as for a document without a form designer, so that in both cases
// the palettes hide.
DesignSurface* FrontFormSurface(const MainWindow& window) {
  EditBuffer* active = IsStartPageShowing(window) ? nullptr : GetActiveBuffer(window);
  return active ? active->FormDesigner : nullptr;
}

ReportSurface* FrontReportSurface(const MainWindow& window) {
  EditBuffer* active = IsStartPageShowing(window) ? nullptr : GetActiveBuffer(window);
  ReportSurface* surface = active ? active->ReportDesigner : nullptr;
  return surface && surface->preview ? nullptr : surface;  // the preview has no bands to work on
}

// Tells whether the palettes match the document in front, without changing anything.
// UpdatePaneScrollBars asks for a layout on false, and that layout reaches SyncDesignerPanels,
// which brings them in step.
bool DesignerPanelsFollowFront(const MainWindow& window) {
  const DesignSurface* form = FrontFormSurface(window);
  if (window.FormPalettes.Surface != form || (window.FormPalettes.Shown != 0) != (form != nullptr)) return false;
  // The report palettes follow only through the document-in-front hook; a
  // layout without it could never bring them in step.
  if (!DocumentInFrontHook()) return true;
  const ReportSurface* report = FrontReportSurface(window);
  return window.ReportPalettes.surface == report && window.ReportPalettes.visible == (report != nullptr);
}

void SyncDesignerPanels(MainWindow& window) {
  // The palettes follow the active pane's form document and hide for any
  // other document. This layout places what attaching builds, so the
  // palettes' own request for a layout is not needed meanwhile.
  FormPalettes& palettes = window.FormPalettes;
  DesignSurface* surface = FrontFormSurface(window);
  // A surface its buffer has freed is only forgotten, never looked at.
  bool known = false;
  // Only the pointers are compared, which is allowed even if the surface is gone. This must come
  // before the typed value is applied, as that step uses the surface.
  for (EditBuffer* b : window.Docs.Buffers) known = known || (b && b->FormDesigner == palettes.Surface);
  if (!known) palettes.Surface = nullptr;
  // A value being typed for the form that goes out of front is its own: it
  // is applied before the rows follow the other document.
  if (palettes.Surface && palettes.Surface != surface) CommitTypedRow(palettes);
  // The hook is set aside while the palettes change and put back afterwards; left in place, it
  // would ask for a layout in the middle of one.
  const PaletteLayoutHook relayout = palettes.OnLayoutChanged;
  palettes.OnLayoutChanged = nullptr;
  if (palettes.Surface != surface) AttachSurface(palettes, surface);
  if ((palettes.Shown != 0) != (surface != nullptr)) ShowPalettes(palettes, surface != nullptr);
  palettes.OnLayoutChanged = relayout;
  // The report palettes and the Design menu's rows ("Test Form" or "Test
  // Report", "Toggle Form / Code" or "Design / Preview") follow too.
  if (DocumentInFrontHook()) DocumentInFrontHook()(window);
}

// One hook shared by all windows, null until it is set; its callers test it first.
DocumentInFrontProc& DocumentInFrontHook() {
  static DocumentInFrontProc hook = nullptr;
  return hook;
}

void FocusActiveView(MainWindow& window) {
  VX_HOST* host = window.MainForm ? vxForm_Host(window.MainForm) : nullptr;
  if (!host) return;
  // The keys follow the focus out of the floating output window, else what
  // is typed next would still go there (Next Pane from the pane, say).
  if (VX_HOST* out = window.Panes.OutputFloatWindow ? vxForm_Host(window.Panes.OutputFloatWindow) : nullptr;
      out && out->window && host->window && SDL_GetKeyboardFocus() == out->window)
    SDL_RaiseWindow(host->window);
  // A completion list still open for a view no longer in front (a file
  // opened from outside, a buffer shown by a command) would take the next
  // keys to that view's buffer: it goes.
  EditBuffer* b = IsStartPageShowing(window) ? nullptr : GetActiveBuffer(window);
  // The list also goes when the start page or a designer is in front, not only when another editor
  // is.
  if (CompletionPopup_IsVisible(&window.Completion) &&
      (!b || DesignerFocusWidget(*b) || window.Completion.Owner != &b->View))
    CompletionPopup_Close(&window.Completion);
  if (IsStartPageShowing(window)) {
    if (VX_WIDGET* sp = StartPageNode(window)) vxHost_SetFocus(host, sp);
    return;
  }
  if (!b) return;
  // A designer takes the focus before the editor, since the editor of such a buffer is hidden.
  if (VX_WIDGET* d = DesignerFocusWidget(*b)) vxHost_SetFocus(host, d);
  else if (b->View.Editor) CodeView_Focus(&b->View);
}

void ShowMainWindow(MainWindow& window) {
  if (!window.MainForm) return;
  vxForm_Show(window.MainForm);
  VX_HOST* host = vxForm_Host(window.MainForm);
  if (window.Session.StartMaximized && host && host->window) SDL_MaximizeWindow(host->window);
  // The layout must come before the focus, because it decides which editor, designer or start page
  // is visible.
  LayoutMainWindow(window);
  FocusActiveView(window);
}

namespace {
void OnEditorContextMenu(VX_WIDGET* editor, int32_t x, int32_t y) {
  MainWindow* w = WindowOfWidget(editor);
  if (!w) return;
  if (EditorHooks().ContextMenu) EditorHooks().ContextMenu(*w, editor, x, y);
}
}  // namespace

}  // namespace vx
