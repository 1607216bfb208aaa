// The tab strip self-test: its setting and default, its place under the menu
// bar, a tab per buffer in open order with " *" for a modified one, the close
// buttons (asking for a modified buffer), moving a tab, the strip above a
// split and the bars that close it, the overflow buttons with click and
// wheel scrolling, no accent bar on a selected tab, and the setting off.
#include <SDL3/SDL.h>

#include <cmath>
#include <sstream>

#include "base/text.h"
#include "documents/documents.h"
#include "mainwin/buffer_save.h"
#include "mainwin/buffers.h"
#include "mainwin/layout.h"
#include "mainwin/settings_apply.h"
#include "mainwin/status.h"
#include "panels/output_pane.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "tests/selftest/selftest.h"
#include "tests/selftest/test_input.h"
#include "tests/selftest/tests.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxTabBar/vxTabBar.h"
#include "vxControls/vxToolbar/vxToolbar.h"

namespace vx::selftest {
namespace {

// SDL modifier masks covering the left and right keys together: 0x00C0 is either Ctrl, and the
// added 0x0003 is either Shift.
constexpr uint16_t kCtrl = 0x00C0, kCtrlShift = 0x00C3;

// Clicks a tab of the strip, or its close button; the pump's time.
double ClickTab(MainWindow& w, int32_t index, bool closeButton) {
  VX_HOST* host = w.MainForm ? vxForm_Host(w.MainForm) : nullptr;
  VXRECT inner{0, 0, 0, 0}, text{0, 0, 0, 0}, icon{0, 0, 0, 0}, close{0, 0, 0, 0};
  // A missing strip or tab returns 0 without a click, and the caller's next check then fails on
  // the unchanged state.
  if (!w.TabStrip || !vxTabBar_GetTabParts(w.TabStrip, index, &inner, &text, &icon, &close)) return 0;
  // Both rectangles are relative to the strip, so its position is added to the centre of the
  // chosen one.
  const VXRECT& r = closeButton ? close : inner;
  SimClick(host, float(w.TabStrip->x + (r.left + r.right) / 2), float(w.TabStrip->y + (r.top + r.bottom) / 2), 1, 1);
  return PumpEventsFor(host, 60);
}

// Sends a first click and then one with a click count of 2. The centre is worked out once
// beforehand, and the bar must not be used after the pump, since a double click on a split bar
// removes that bar.
void DoubleClickCentre(VX_HOST* host, VX_WIDGET* bar) {
  const float x = float(bar->x + bar->width / 2), y = float(bar->y + bar->height / 2);
  SimClick(host, x, y, 1, 1);
  SimClick(host, x, y, 1, 2);
  PumpEventsFor(host, 60);
}

}  // namespace

// The phases run in one window and depend on each other: the edit in phase 4 gives phase 5 its
// modified tab, and the order set in phase 6 carries into the splits.
void TestTabs(SelfTestCounters& c, float scale) {
  auto check = [&](bool ok, std::string_view text) { return SelfTestCheck(c, scale, ok, text); };
  AskQueue = {};
  TestWindow tw;
  if (!OpenTestWindow(tw, c, scale, "tabs: main window created", MakeTestConfigDir(true), true, 150)) return;
  MainWindow& w = tw.record;
  VX_HOST* host = tw.host;
  VX_WIDGET* client = vxForm_Widget(w.MainForm);
  const int32_t W = client ? client->width : 0, H = client ? client->height : 0, B = StatusBarHeight(w);
  auto S = [&](int32_t n) { return vxForm_Scale(w.MainForm, n); };
  // The scaled gap between an editor's bottom edge and the end of its pane, added to the editor's
  // height in the layout checks below.
  const int32_t R = S(12);
  auto shown = [](VX_WIDGET* x) { return x && vxWidget_IsVisible(x); };
  // A missing strip gives -1, which can't be confused with a strip that has no tabs.
  auto tabs = [&] { return w.TabStrip ? vxTabBar_GetCount(w.TabStrip) : -1; };
  auto sel = [&] { return w.TabStrip ? vxTabBar_GetCurSel(w.TabStrip) : -1; };
  auto caption = [&](int32_t i) { return w.TabStrip ? Utf8FromUtf16(vxTabBar_GetTabText(w.TabStrip, i)) : ""; };
  // The layout checks need the editor widget inside a buffer's view, and a null buffer gives null
  // so that they fail instead of crashing.
  auto editorOf = [](EditBuffer* b) { return b ? CodeView_GetEditor(&b->View) : nullptr; };
  auto activeEditor = [&] {
    CodeView* v = GetActiveEditor(w);
    return v ? CodeView_GetEditor(v) : nullptr;
  };

  // Phase 2: three files.
  const std::string F = MakeTestFilesDir();
  const std::string a = JoinPath(F, "a.vexa"), b = JoinPath(F, "b.vexa"), cPath = JoinPath(F, "c.vexa");
  WriteTestFile(a, "dim a as long\n");
  WriteTestFile(b, "dim b as long\n");
  WriteTestFile(cPath, "dim c as long\n");
  for (const std::string& p : {a, b, cPath}) OpenFile(w, Utf16FromUtf8(p));
  {
    // The newline in the search text ties the key to the start of a line, so a longer key that
    // merely ends in tab_strip doesn't match.
    auto settings = ReadFileBytes(SettingsFilePath(w));
    check(settings.Ok() && settings.Value().find("\ntab_strip = true") != std::string::npos,
          "a new settings.toml says tab_strip = true");
  }
  // Top is where the editors must start while the strip is shown. With a menu bar of 30 and a
  // strip of 28, that is 58.
  const int32_t T = S(28), M = MenuBarHeight(w), Top = M + T;
  VX_WIDGET* strip = w.TabStrip;
  check(!shown(w.TabScrollButtons), "three tabs fit: no < > buttons");
  check(shown(strip) && strip->x == 0 && strip->y == M && strip->width == W && strip->height == T,
        "tab_strip on: the strip at 0," + N(strip ? strip->y : -1) + " " + N(strip ? strip->width : -1) + "x" +
            N(strip ? strip->height : -1) + " (under the menu bar)");
  {
    VX_WIDGET* ed = activeEditor();
    // The editor and its gap must fill the space down to the status bar. With H 600, B 20, Top 58
    // and R 12, that space is 522 and the editor is 510 high.
    check(ed && ed->y == Top && H - B - Top == ed->height + R && w.StatusBar1 && w.StatusBar1->y == H - B,
          "the editor below it: y " + N(ed ? ed->y : -1) + " height " + N(ed ? ed->height + R : -1));
  }
  check(tabs() == 3 && caption(0) == "a.vexa" && caption(2) == "c.vexa" && sel() == 2,
        "a tab per buffer in open order, the active selected (" + N(tabs()) + " tabs, sel " + N(sel()) + ")");
  check(strip && vxTabBar_GetTabClosable(strip, 0) && vxTabBar_GetTabIcon(strip, 0).empty(), "every tab has its X");

  // Phase 3: no accent bars.
  if (strip) {
    VXTABBAR_COLORS colours{};
    vxTabBar_GetColors(strip, &colours);
    VXRECT inner{0, 0, 0, 0}, text{0, 0, 0, 0}, icon{0, 0, 0, 0}, close{0, 0, 0, 0};
    vxTabBar_GetTabParts(strip, sel(), &inner, &text, &icon, &close);
    // The window is pumped and drawn first, so the pixels read below come from a frame that shows
    // the selected tab.
    PumpEventsFor(host, 30);
    vxHost_Render(host, false);
    const int32_t x = strip->x + (inner.left + inner.right) / 2;
    // Compares the tab's first row with one near its bottom in the same column; an accent bar
    // would make them differ. The mask drops the top byte and leaves the colour.
    const uint32_t top = ReadPixelAt(host, x, strip->y + inner.top) & 0xFFFFFF;
    const uint32_t fill = ReadPixelAt(host, x, strip->y + inner.bottom - S(4)) & 0xFFFFFF;
    check(colours.TabBackColorSelected == colours.AccentColor && top == fill &&
              top == (colours.TabBackColorSelected & 0xFFFFFF),
          "the selected tab has no accent bar: top &h" + Hex(top) + ", fill &h" + Hex(fill));
  } else {
    check(false, "the selected tab has no accent bar (no strip)");
  }
  {
    // The output pane is judged by its colours alone: an accent equal to the selected background
    // can't be seen.
    VXTABBAR_COLORS colours{};
    const bool have = w.OutputPane && w.OutputPane->Tabs;
    if (have) vxTabBar_GetColors(w.OutputPane->Tabs, &colours);
    check(have && colours.AccentColor == colours.TabBackColorSelected,
          "the output pane's selected tab has no accent bar");
  }

  // Phase 4: selecting, editing, adding and closing.
  ClickTab(w, 0, false);
  check(SamePath(GetActivePath(w), a) && sel() == 0,
        "a click on a.vexa's tab shows a.vexa: " + Utf8FromUtf16(GetActivePath(w)));
  // The typed letter leaves a.vexa modified, which the close button test in phase 5 relies on.
  SimTextInput(host, u"x");
  PumpEventsFor(host, 30);
  check(caption(0) == "a.vexa *", "an edit marks the tab: " + caption(0));
  PressKey(host, 110, kCtrl, 17);
  PressKey(host, 13, 0, 40);
  check(tabs() == 4 && sel() == 3, "Ctrl+N adds a tab, selected");
  // Closes the buffer directly and not through the strip, so the tab count shows that the strip
  // follows the buffers.
  if (EditBuffer* active = GetActiveBuffer(w)) CloseBuffer(w, active);
  PumpEventsFor(host, 30);
  check(tabs() == 3, "closing it some other way takes its tab");

  // Phase 5: the close buttons.
  AskCallCount = 0;
  // The answer, Cancel, must be queued before the click, because the question comes up while the
  // click is handled.
  QueueAskAnswer(2);
  ClickTab(w, 0, true);
  check(AskCallCount == 1 && FindOpenBuffer(w, Utf16FromUtf8(a)) && tabs() == 3,
        "the X on a modified tab asks; Cancel keeps it (" + N(AskCallCount) + " asked, " + N(tabs()) + " tabs)");
  // Empties the queue and the counter, so the next click is judged by its own questions only.
  AskQueue = {};
  AskCallCount = 0;
  // Tab 1 is b.vexa. Once it closes, c.vexa moves from index 2 to 1.
  ClickTab(w, 1, true);
  check(AskCallCount == 0 && !FindOpenBuffer(w, Utf16FromUtf8(b)) && tabs() == 2 && caption(1) == "c.vexa",
        "the X on an unmodified tab closes it without asking");

  // Phase 6: moving a tab.
  if (strip) vxTabBar_MoveTab(strip, 0, 1);
  // The call above moves only the tab; this carries the new order over to the buffers, from a, c
  // to c, a.
  ReorderBuffersFromTabs(w);
  {
    EditBuffer* first = At(w.Docs.Buffers, 0);
    EditBuffer* second = At(w.Docs.Buffers, 1);
    check(first && second && SamePath(first->Path, cPath) && SamePath(second->Path, a),
          "a moved tab moves its buffer in open order");
  }
  // A full update must leave the tabs in their new order, which shows that the strip and the
  // buffers agree.
  UpdateMainWindow(w);
  check(caption(0) == "c.vexa" && tabs() == 2, "and the tabs stay as moved");

  // Phase 7: splits.
  OpenFile(w, Utf16FromUtf8(b));
  PressKey(host, 92, kCtrl, 49);
  {
    VX_WIDGET* e1 = editorOf(w.Docs.Pane1Buffer);
    VX_WIDGET* e2 = editorOf(w.Docs.Pane2Buffer);
    VX_WIDGET* bar = w.SplitBar;
    check(w.Docs.SplitMode == PaneSplit::LeftRight && e1 && e2 && bar && e1->y == Top && e2->y == Top &&
              bar->y == Top && H - B - Top == e1->height + R,
          "left/right: both panes below the strip (" + N(e1 ? e1->y : -1) + " " + N(e2 ? e2->y : -1) + " bar " +
              N(bar ? bar->y : -1) + ")");
    // Tabs and buffers are in the same order, so the active buffer's position can be compared with
    // the selected tab.
    int32_t index = -1;
    for (size_t i = 0; i < w.Docs.Buffers.size(); ++i)
      if (w.Docs.Buffers[i] == GetActiveBuffer(w)) index = static_cast<int32_t>(i);
    check(index == sel(), "the focused pane's buffer is the selected tab");
  }
  // The bar is read from the window again for each step, since closing a split removes it and a
  // kept pointer would go stale.
  if (VX_WIDGET* bar = w.SplitBar) {
    SimClick(host, float(bar->x + bar->width / 2), float(bar->y + bar->height / 2), 1, 1);
    PumpEventsFor(host, 60);
  }
  check(w.Docs.SplitMode == PaneSplit::LeftRight, "one click on the left/right bar keeps the split");
  if (VX_WIDGET* bar = w.SplitBar) DoubleClickCentre(host, bar);
  check(w.Docs.SplitMode == PaneSplit::None && !w.Docs.Pane2Buffer && !w.SplitBar && !w.StatusSplitBar &&
            !shown(w.StatusBar2),
        "a double click on the left/right bar closed the split");
  PressKey(host, 92, kCtrl, 49);
  // The second split is closed through the other piece of the bar, the one in the status row,
  // which has to act like the main one.
  if (VX_WIDGET* piece = w.StatusSplitBar) DoubleClickCentre(host, piece);
  check(w.Docs.SplitMode == PaneSplit::None, "so does one on its part through the status row");
  PressKey(host, 92, kCtrl, 49);
  // Turns the left/right split just made into a top/bottom one.
  PressKey(host, 92, kCtrlShift, 49);
  {
    VX_WIDGET* e1 = editorOf(w.Docs.Pane1Buffer);
    VX_WIDGET* e2 = editorOf(w.Docs.Pane2Buffer);
    const int32_t G = w.SplitBar ? w.SplitBar->height : 0;
    // The ratio shares out what is left after the top, two status bars and the split bar. With H
    // 600, Top 58, B 20, G 4 and ratio 0.5, that is 498, so p is 249; the first status bar is at
    // 307, the second pane starts at 331 and ends at 580, which is H - B.
    const double p = (H - Top - 2 * B - G) * w.Docs.SplitRatio;
    // The range test comes before the cast, because converting a NaN or a value too large for the
    // integer is undefined. In the default rounding mode, nearbyint takes halves to the even
    // number, so 248.5 gives 248.
    const int32_t P = std::isfinite(p) && p >= 0 && p <= H ? static_cast<int32_t>(std::nearbyint(p)) : 0;
    const int32_t s1 = w.StatusBar1 ? w.StatusBar1->y : -1;
    check(w.Docs.SplitMode == PaneSplit::TopBottom && e1 && e2 && e1->y == Top && e1->height + R == P &&
              s1 == Top + P && e2->y == Top + P + B + G && e2->y + e2->height + R == H - B,
          "top/bottom under the strip: " + N(e1 ? e1->y : -1) + " " + N(e1 ? e1->height + R : -1) + " / status " +
              N(s1) + " / " + N(e2 ? e2->y : -1) + " " + N(e2 ? e2->height + R : -1));
  }
  // Kept in thousandths, so 0.5 is 500 and tiny floating-point differences don't count as a move.
  const int64_t K = std::llround(w.Docs.SplitRatio * 1000);
  if (VX_WIDGET* bar = w.SplitBar) DoubleClickCentre(host, bar);
  check(w.Docs.SplitMode == PaneSplit::None && !w.Docs.Pane2Buffer && !w.SplitBar,
        "a double click on the top/bottom bar closed the split");
  check(std::llround(w.Docs.SplitRatio * 1000) == K, "and moved nothing on the way (the ratio kept)");

  // Phase 8: overflow.
  std::vector<std::string> many;
  // Twenty-four long names make the tabs wider than the strip, which is what brings up the scroll
  // buttons.
  for (int i = 0; i < 24; ++i) {
    many.push_back(JoinPath(F, "a_rather_long_file_name_" + std::to_string(i) + ".vexa"));
    WriteTestFile(many.back(), "dim x as long\n");
    OpenFile(w, Utf16FromUtf8(many.back()));
  }
  PumpEventsFor(host, 60);
  VX_WIDGET* scroll = w.TabScrollButtons;
  {
    // The strip gives up exactly the width the buttons ask for, so together they still span the
    // window.
    const int32_t I = scroll ? vxToolbar_GetIdealWidth(scroll) : -1;
    check(shown(scroll) && scroll->x == W - I && scroll->y == M && scroll->height == T && strip &&
              strip->width == W - I,
          N(tabs()) + " tabs overflow: the buttons at " + N(scroll ? scroll->x : -1) + " (" + N(I) +
              " wide), the tabs " + N(strip ? strip->width : -1) + " wide");
    // The tab rectangle is relative to the strip, so being in view means lying between 0 and the
    // strip's width.
    VXRECT r{0, 0, 0, 0};
    const bool have = strip && vxTabBar_GetTabRect(strip, sel(), &r);
    check(have && sel() == static_cast<int32_t>(w.Docs.Buffers.size()) - 1 && r.left >= 0 && r.right <= strip->width,
          "the last opened is selected and in view (" + N(r.left) + "-" + N(r.right) + " of " +
              N(strip ? strip->width : -1) + ")");
    check(scroll && vxToolbar_IsButtonEnabled(scroll, 0) && !vxToolbar_IsButtonEnabled(scroll, 1),
          "scrolled to the end: < works, > greyed");
  }
  // Taken before any scrolling: the click must lower it by one, and the wheel step after that by
  // two in all.
  const int32_t first = strip ? vxTabBar_GetFirstVisible(strip) : -1;
  if (scroll) {
    VXRECT r{0, 0, 0, 0};
    if (vxToolbar_GetButtonRect(scroll, 0, &r)) {
      SimClick(host, float(scroll->x + (r.left + r.right) / 2), float(scroll->y + (r.top + r.bottom) / 2), 1, 1);
      PumpEventsFor(host, 60);
    }
  }
  {
    const int32_t now = strip ? vxTabBar_GetFirstVisible(strip) : -1;
    check(now == first - 1 && scroll && vxToolbar_IsButtonEnabled(scroll, 1),
          "a click on < scrolls one tab left (" + N(first) + " -> " + N(now) + "), > works again");
  }
  if (strip) {
    SimWheel(host, float(strip->x + strip->width / 2), float(strip->y + strip->height / 2), 0, 1);
    PumpEventsFor(host, 60);
  }
  {
    const int32_t now = strip ? vxTabBar_GetFirstVisible(strip) : -1;
    check(now == first - 2, "the wheel up scrolls one more left (" + N(now) + ")");
  }
  if (strip) vxTabBar_SetFirstVisible(strip, 0);
  // Called after the direct scroll, so that the buttons' enabled state is checked against the new
  // position.
  PlaceTabStrip(w);
  check(scroll && !vxToolbar_IsButtonEnabled(scroll, 0) && vxToolbar_IsButtonEnabled(scroll, 1),
        "at the start: < greyed, > works");
  // Buffers are looked up by path, since indexes shift with each close. None of these files was
  // edited.
  for (const std::string& p : many)
    if (EditBuffer* buf = FindOpenBuffer(w, Utf16FromUtf8(p))) CloseBuffer(w, buf);
  UpdateMainWindow(w);
  check(!shown(scroll) && strip && strip->width == W, "closed again, all fit: the buttons gone, the tabs full width");

  // Phase 9: the setting off.
  WriteTestFile(SettingsFilePath(w), "version = 1\n[ui]\ntab_strip = false\n");
  // The file on disk is replaced first and then read again. With the strip gone, the editor must
  // start at M instead of Top and gain the strip's height.
  ReloadSettings(w);
  PumpEventsFor(host, 60);
  {
    VX_WIDGET* ed = activeEditor();
    check(!shown(w.TabStrip) && !shown(w.TabScrollButtons) && ed && ed->y == M && H - B - M == ed->height + R,
          "tab_strip off: the strip gone, the editor under the menu bar");
  }

  // Nothing asks on the way out.
  for (EditBuffer* buf : w.Docs.Buffers)
    if (buf) CodeView_SetSavePoint(&buf->View);
  EndTestWindow(tw);
}

}  // namespace vx::selftest
