// The editor scroll-bar self-test: no vertical bar for a text that fits,
// the reserved horizontal strip, the bars' colours, the vertical bar of a
// long text with its range, Ctrl+End, a track click, a thumb drag and a
// wheel notch; the horizontal bar under the mouse with its range, a track
// click and hiding again; Ctrl+Home; the bar going and coming with the
// text; zoom; and a bar per pane while split.
#include <SDL3/SDL.h>

#include <cmath>

#include "base/text.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/commands.h"
#include "mainwin/layout.h"
#include "platform/path.h"
#include "tests/selftest/selftest.h"
#include "tests/selftest/test_input.h"
#include "tests/selftest/tests.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxScrollBar/vxScrollBar.h"

namespace vx::selftest {
namespace {

// Both SDL Ctrl modifier bits, left 0x0040 and right 0x0080.
constexpr uint16_t kCtrl = 0x00C0;
constexpr int32_t kCmdZoomIn = 65, kCmdZoomReset = 67;

// The thumb colour the checks expect: each channel a fifth of the way from bg to fg, rounded, with
// full alpha. A channel of 30 in bg and 212 in fg gives 30 + 182 * 0.2 = 66.4, so 66. The channels
// are floats because f - b is negative when the text is darker than the background, which unsigned
// arithmetic would wrap.
uint32_t TowardFifth(uint32_t bg, uint32_t fg) {
  uint32_t out = 0xFF000000u;
  for (int shift : {16, 8, 0}) {
    const float b = float((bg >> shift) & 0xFF), f = float((fg >> shift) & 0xFF);
    const float v = std::nearbyint(b + (f - b) * 0.2f);
    out |= (static_cast<uint32_t>(v) & 0xFF) << shift;
  }
  return out;
}

}  // namespace

void TestScroll(SelfTestCounters& c, float scale) {
  auto check = [&](bool ok, std::string_view text) { return SelfTestCheck(c, scale, ok, text); };
  // The queue is global to all tests, so answers left by an earlier one would otherwise go to this
  // window's questions.
  AskQueue = {};
  TestWindow tw;
  // On false OpenTestWindow has already ended the window, so a bare return leaks nothing.
  if (!OpenTestWindow(tw, c, scale, "scroll: main window created", MakeTestConfigDir(true), true, 150)) return;
  MainWindow& w = tw.record;
  VX_HOST* host = tw.host;
  NewFile(w);
  VX_WIDGET* client = vxForm_Widget(w.MainForm);
  const int32_t W = client ? client->width : 0;
  // The bars' thickness at this form's scale: s13 is the vertical bar's width, s12 the horizontal
  // bar's height.
  const int32_t s13 = vxForm_Scale(w.MainForm, 13), s12 = vxForm_Scale(w.MainForm, 12);
  VX_WIDGET* V1 = w.PaneVScroll[0];
  VX_WIDGET* H1 = w.PaneHScroll[0];
  VX_WIDGET* V2 = w.PaneVScroll[1];
  VX_WIDGET* H2 = w.PaneHScroll[1];
  auto shown = [](VX_WIDGET* x) { return x && vxWidget_IsVisible(x); };
  // Looked up on each call, not kept: opening files and splitting change which editor is active.
  // The readers below give -1 for a missing view or bar, so a check fails with a printable number
  // instead of crashing on null.
  auto view = [&] { return GetActiveEditor(w); };
  auto E = [&] {
    CodeView* v = view();
    return v ? CodeView_GetEditor(v) : nullptr;
  };
  auto state = [](VX_WIDGET* bar) { return bar ? vxScrollBar_State(bar) : nullptr; };
  auto total = [](VX_WIDGET* bar) { return bar ? vxScrollBar_GetTotal(bar) : int64_t(-1); };
  auto page = [](VX_WIDGET* bar) { return bar ? vxScrollBar_GetPage(bar) : int64_t(-1); };
  auto pos = [](VX_WIDGET* bar) { return bar ? vxScrollBar_GetPos(bar) : int64_t(-1); };
  auto first = [&] { return view() ? CodeView_GetFirstVisibleLine(view()) : int64_t(-1); };
  auto xOffset = [&] { return view() ? CodeView_GetXOffset(view()) : -1; };
  auto ew = [&] { return E() ? E()->width : -1; };

  {
    VX_WIDGET* e = E();
    check(!shown(V1) && e && e->width == W, "one line: no vertical bar, the view " + N(ew()) + " wide");
    // The strip's place is checked while the bar is hidden: its height stays reserved, so showing
    // the bar later need not resize the view.
    check(e && H1 && H1->x == e->x && H1->y == e->y + e->height && H1->width == e->width && H1->height == s12 &&
              !shown(H1),
          "the horizontal bar's strip under the view: " + N(H1 ? H1->x : -1) + "," + N(H1 ? H1->y : -1) + " " +
              N(H1 ? H1->width : -1) + "x" + N(H1 ? H1->height : -1));
  }
  {
    // The top byte of the theme colours is dropped here and set to FF below, so that only red,
    // green and blue decide the comparison.
    const uint32_t bg = static_cast<uint32_t>(w.Config.EditorTheme.bg) & 0xFFFFFF;
    const uint32_t fg = static_cast<uint32_t>(w.Config.EditorTheme.fg) & 0xFFFFFF;
    const uint32_t track = 0xFF000000u | bg, thumb = TowardFifth(bg, fg);
    const uint32_t divider = 0xFF000000u | (vxApp_ThemeColors().Border & 0xFFFFFF);
    const VXSCROLLBAR_STATE* v = state(V1);
    const VXSCROLLBAR_STATE* h = state(H1);
    // Flat means that the thumb keeps its colour under the mouse: ForeHot equals Fore.
    check(v && h && v->Back == track && v->Fore == thumb && v->ForeHot == v->Fore && v->dividerShown &&
              v->dividerColor == divider && h->Back == v->Back && h->Fore == v->Fore,
          "the bars in the editor's colours, flat");
  }

  // A long text.
  const std::string F = MakeTestFilesDir();
  std::string T;
  for (int i = 1; i <= 300; ++i) T += i == 10 ? "' " + std::string(400, 'x') + "\n" : "dim x" + N(i) + " as long\n";
  WriteTestFile(JoinPath(F, "long.vexa"), T);
  WriteTestFile(JoinPath(F, "short.vexa"), "dim b as long\n");
  // The long file is opened last, as the checks below read the active editor.
  OpenFile(w, Utf16FromUtf8(JoinPath(F, "short.vexa")));
  OpenFile(w, Utf16FromUtf8(JoinPath(F, "long.vexa")));
  PumpEventsFor(host, 100);
  {
    VX_WIDGET* e = E();
    // The vertical bar takes its width from the view and runs down past it, beside the horizontal
    // strip, hence the extra s12 in its height.
    check(shown(V1) && e && V1->x == e->x + e->width && V1->y == e->y && V1->width == s13 &&
              V1->height == e->height + s12 && e->width == W - s13,
          "the vertical bar at " + N(V1 ? V1->x : -1) + "," + N(V1 ? V1->y : -1) + " " + N(V1 ? V1->width : -1) + "x" +
              N(V1 ? V1->height : -1) + ", the view " + N(ew()) + " wide");
    CodeView* v = view();
    check(total(V1) == 301 && v && CodeView_GetDisplayLineCount(v) == 301 && page(V1) == CodeView_LinesOnScreen(v) &&
              page(V1) > 10 && pos(V1) == 0,
          "its range: " + N(total(V1)) + " rows, " + N(page(V1)) + " a page, at " + N(pos(V1)));
  }
  PressKey(host, SDLK_END, kCtrl, 77);
  PumpEventsFor(host, 60);
  // The last page starts at total minus page: with 301 rows and 40 a page, the first visible line
  // would be 261.
  check(first() == total(V1) - page(V1) && pos(V1) == first(),
        "Ctrl+End: view and bar at the last page (" + N(first()) + " " + N(pos(V1)) + ")");
  {
    const int64_t t = first();
    // Two pixels below the bar's top edge. After Ctrl+End the thumb is at the other end, so this
    // point is on the track above it.
    const float x = V1 ? float(V1->x + V1->width / 2) : 0, y = V1 ? float(V1->y + 2) : 0;
    SimMouseMove(host, x, y);
    SimClick(host, x, y, 1, 1);
    PumpEventsFor(host, 60);
    // One click moves exactly one page, and the bar must have given the mouse capture back once
    // the button is up.
    check(first() == t - page(V1) && pos(V1) == first() && !vxHost_Capture(host),
          "a click above the thumb paged the view up: " + N(first()));
  }
  float cx = 0, cy = 0;
  // The thumb's rectangle is relative to the bar, so the bar's own position is added to get window
  // coordinates. It is read only now because the page up has just moved the thumb.
  if (V1) {
    const VXRECT r = vxScrollBar_GetThumbRect(V1);
    cx = float((r.left + r.right) / 2 + V1->x);
    cy = float((r.top + r.bottom) / 2 + V1->y);
  }
  SimMouseMove(host, cx, cy);
  SimMouseButton(host, true, cx, cy, 1, 1);
  // The thumb is held at its middle, so moving the mouse to the bar's top edge asks for more than
  // the top position; the view must stop at 0.
  SimMouseMove(host, cx, V1 ? float(V1->y) : 0);
  PumpEventsFor(host, 30);
  // Tracking can only be seen while the button is down, so this check comes before the release.
  check(V1 && vxScrollBar_IsTracking(V1) && first() == 0 && pos(V1) == 0,
        "the thumb dragged to the top: the view at " + N(first()));
  SimMouseButton(host, false, cx, V1 ? float(V1->y) : 0, 1, 1);
  SimWheel(host, cx, V1 ? float(V1->y + V1->height / 2) : 0, 0, -1.0f);
  PumpEventsFor(host, 30);
  check(first() == 3 && pos(V1) == 3, "a wheel notch on the bar: three lines, at " + N(first()));
  check(!shown(H1), "the mouse on the vertical bar: no horizontal bar");

  // The horizontal bar.
  if (VX_WIDGET* e = E()) SimMouseMove(host, float(e->x + e->width / 2), float(e->y + e->height / 2));
  PumpEventsFor(host, 30);
  {
    const int32_t n = view() ? CodeView_CharWidth(view()) : -1;
    const int64_t step = H1 ? vxScrollBar_GetWheelStep(H1) : -1;
    // This bar counts in pixels, not characters. With characters 8 px wide the total must be at
    // least 3200 and a wheel notch 24.
    check(shown(H1) && H1->width == ew() && pos(H1) == 0 && total(H1) >= 400LL * n && page(H1) >= 1 &&
              page(H1) < H1->width && step == 3LL * n,
          "the mouse over the view: the horizontal bar, " + N(page(H1)) + " px of " + N(total(H1)) + ", 3 x " + N(n) +
              " a notch");
  }
  if (H1) {
    // Four pixels from the right end: with the position at 0 the thumb is at the left, so this
    // hits the track after it.
    const float x = float(H1->x + H1->width - 4), y = float(H1->y + H1->height / 2);
    SimMouseMove(host, x, y);
    SimClick(host, x, y, 1, 1);
    PumpEventsFor(host, 60);
  }
  check(shown(H1) && page(H1) == xOffset() && pos(H1) == page(H1),
        "a click right of the thumb: the view a page sideways, x " + N(xOffset()));
  // The status bar lies outside the view and both bars, so this takes the mouse off all of them.
  if (VX_WIDGET* S = w.StatusBar1) SimMouseMove(host, float(S->x + 10), float(S->y + S->height / 2));
  PumpEventsFor(host, 30);
  check(!shown(H1), "the mouse gone: the horizontal bar too");
  PressKey(host, SDLK_HOME, kCtrl, 74);
  PumpEventsFor(host, 60);
  check(xOffset() == 0 && pos(H1) == 0 && pos(V1) == 0, "Ctrl+Home: both bars back at 0");

  // The bar goes and comes with the text; zoom.
  if (CodeView* v = view()) CodeView_LoadText(v, u"short");
  PumpEventsFor(host, 100);
  check(!shown(V1) && ew() == W, "cut to one line: the vertical bar gone, the view full width");
  if (CodeView* v = view()) CodeView_LoadText(v, Utf16FromUtf8(T));
  PumpEventsFor(host, 100);
  check(shown(V1) && ew() == W - s13 && total(V1) == 301, "300 lines again: the bar back");
  {
    // Larger rows mean fewer of them on a page; the bar has to follow the view's new count.
    const int64_t p0 = page(V1);
    RunCommand(w, kCmdZoomIn);
    RunCommand(w, kCmdZoomIn);
    PumpEventsFor(host, 60);
    check(page(V1) < p0 && view() && page(V1) == CodeView_LinesOnScreen(view()),
          "zoomed in: " + N(page(V1)) + " rows a page, was " + N(p0));
  }

  // Split.
  RunCommand(w, kCmdZoomReset);
  // The same key splits here and unsplits further down.
  PressKey(host, 92, kCtrl, 49);
  PumpEventsFor(host, 60);
  // Read again from the record, so that the checks use the bars it holds after the split.
  V2 = w.PaneVScroll[1];
  H2 = w.PaneHScroll[1];
  if (w.Docs.Pane2Buffer && w.Docs.Pane1Buffer) {
    VX_WIDGET* E1 = CodeView_GetEditor(&w.Docs.Pane1Buffer->View);
    VX_WIDGET* E2 = CodeView_GetEditor(&w.Docs.Pane2Buffer->View);
    // Each bar touches the right edge of its own editor, and pane 2's bar ends at the window's
    // right edge.
    check(shown(V1) && shown(V2) && E1 && E2 && V1->x == E1->x + E1->width && V2->x == E2->x + E2->width &&
              V2->x + V2->width == W && H2 && H2->y == E2->y + E2->height && H2->x == E2->x,
          "split: a vertical bar beside each pane (" + N(V1 ? V1->x : -1) + " " + N(V2 ? V2->x : -1) + ")");
    check(total(V2) == CodeView_GetDisplayLineCount(&w.Docs.Pane2Buffer->View),
          "pane 2's bar holds pane 2's rows");
    PressKey(host, 92, kCtrl, 49);
    PumpEventsFor(host, 60);
  }
  V2 = w.PaneVScroll[1];
  H2 = w.PaneHScroll[1];
  check(!w.Docs.Pane2Buffer && !shown(V2) && !shown(H2), "unsplit: pane 2's bars gone");

  // Marks every buffer's text as saved before the teardown, since the loads above replaced a
  // file's text.
  for (EditBuffer* buf : w.Docs.Buffers)
    if (buf) CodeView_SetSavePoint(&buf->View);
  EndTestWindow(tw);
}

}  // namespace vx::selftest
