// The split view, the tab strip and the buffers walked the way people use
// them: the window made tiny while split, the divider dragged past its
// ends, Next and Previous Buffer wrapping in a split, many tabs, the tab
// menu's closes answered Cancel, and the title and status bars after each.
#include "mw_fixture.h"

#include "mainwin/buffers.h"
#include "mainwin/commands.h"
#include "mainwin/layout.h"
#include "mainwin/status.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxStatusBar/vxStatusBar.h"
#include "vxControls/vxTabBar/vxTabBar.h"
#include "vxControls/vxToolbar/vxToolbar.h"

namespace mwtest {
namespace split_tabs_walk_test {

class SplitTabsWalk : public MainWindowTest {
 protected:
  vx::EditBuffer* Open(const std::string& name, const std::string& text) { return OpenWithCtrlO(name, text); }
  static VX_WIDGET* EditorOf(vx::EditBuffer* b) { return CodeView_GetEditor(&b->View); }
  VX_WIDGET* Focused() { return vxHost_Focus(Host()); }
  void SplitKey(vx::PaneSplit mode) {
    Press(SDLK_BACKSLASH, mode == vx::PaneSplit::LeftRight ? SDL_KMOD_LCTRL
                                                          : SDL_Keymod(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT));
  }
  std::u16string Title() { return vx::U16(SDL_GetWindowTitle(Host()->window)); }
  // Every shown widget of the client area has a size of at least zero.
  void ExpectNothingNegative(const std::string& when) {
    std::vector<VX_WIDGET*> todo{Client()};
    while (!todo.empty()) {
      VX_WIDGET* w = todo.back();
      todo.pop_back();
      if (!w->visible) continue;
      EXPECT_GE(w->width, 0) << when << ": widget " << w->id << " in " << (w->parent ? w->parent->id : -1) << " in " << (w->parent && w->parent->parent ? w->parent->parent->id : -1);
      EXPECT_GE(w->height, 0) << when << ": widget " << w->id;
      for (VX_WIDGET* c = w->firstChild; c; c = c->next) todo.push_back(c);
    }
  }
  void ClickTab(vx::EditBuffer* b, uint8_t button = SDL_BUTTON_LEFT) {
    VXRECT r{}, s{};
    ASSERT_TRUE(vxTabBar_GetTabRect(window.TabStrip, vx::BufferIndex(window, b), &r));
    vxWidget_WindowRect(window.TabStrip, &s);
    Click(s.left + (r.left + r.right) / 2.0f, s.top + (r.top + r.bottom) / 2.0f, button);
  }
  void RightClickTab(vx::EditBuffer* b) {
    ClickTab(b, SDL_BUTTON_RIGHT);
    ASSERT_TRUE(PumpUntil([&] { return vxPopupMenu_IsOpen(window.Menus.TabMenu); }));
  }
  void NextPane() { Ctrl(SDLK_GRAVE); }
  void Resize(int w, int h) {
    SDL_SetWindowSize(Host()->window, w, h);
    PumpFor(60);
  }
};

TEST_F(SplitTabsWalk, ATinyWindowWhileSplitLeavesNothingNegative) {
  Create();
  vx::EditBuffer* a = Open("a.vexa", "print \"a\"\n");
  vx::EditBuffer* b = Open("b.vexa", "print \"b\"\n");
  for (vx::PaneSplit mode : {vx::PaneSplit::LeftRight, vx::PaneSplit::TopBottom}) {
    SplitKey(mode);
    ASSERT_EQ(window.Docs.SplitMode, mode);
    if (mode == vx::PaneSplit::TopBottom) {
      Ctrl(SDLK_F9);  // the output pane
      Ctrl(SDLK_F);   // and the find bar take their rows too
      ASSERT_TRUE(window.Panes.OutputShown);
    }
    for (auto [w, h] : {std::pair{200, 150}, {60, 40}, {8, 6}, {1, 1}}) {
      Resize(w, h);
      ExpectNothingNegative(std::to_string(w) + "x" + std::to_string(h));
    }
    Resize(960, 640);
    EXPECT_EQ(window.Docs.SplitRatio, 0.5) << "the share of pane 1 is the user's, not the tiny window's";
    Shot("split_tiny_back_" + std::to_string(int(mode)));
    VXRECT one{}, two{};
    vxWidget_WindowRect(EditorOf(window.Docs.Pane1Buffer), &one);
    vxWidget_WindowRect(EditorOf(window.Docs.Pane2Buffer), &two);
    EXPECT_GT(one.right - one.left, 300);
    EXPECT_GT(two.right - two.left, 300);
    Type("x");
    SplitKey(mode);
    ASSERT_EQ(window.Docs.SplitMode, vx::PaneSplit::None);
  }
  (void)a;
  (void)b;
}


// Next Buffer (Ctrl+Tab) and Previous Buffer (Ctrl+Shift+Tab) wrap around
// the tabs and pass over the buffer the other pane shows; the active tab is
// kept in view of a strip too narrow for all of them.
TEST_F(SplitTabsWalk, NextAndPreviousBufferWrapAndPassOverTheOtherPane) {
  Create();
  std::vector<vx::EditBuffer*> open;
  for (int i = 0; i < 14; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "quite-a-long-name-%02d.vexa", i);
    open.push_back(Open(name, "print 1\n"));
  }
  VX_WIDGET* strip = window.TabStrip;
  ASSERT_TRUE(vxTabBar_CanScroll(strip, -1) || vxTabBar_CanScroll(strip, 1));
  // Pane 1 shows 13, pane 2 (focused) 12 after the split.
  SplitKey(vx::PaneSplit::LeftRight);
  ASSERT_EQ(window.Docs.Pane1Buffer, open[13]);
  ASSERT_EQ(window.Docs.Pane2Buffer, open[12]);
  auto visible = [&](int32_t tab) {
    VXRECT r{};
    if (!vxTabBar_GetTabRect(strip, tab, &r)) return false;
    return r.left >= 0 && r.right <= strip->width;
  };
  struct Step {
    bool forward;
    int expect;  // index in `open` of the buffer pane 2 shows next
  } steps[] = {{true, 0}, {true, 1}, {false, 0}, {false, 12}, {false, 11}, {true, 12}, {true, 0}};
  for (const Step& st : steps) {
    if (st.forward) Press(SDLK_TAB, SDL_KMOD_LCTRL);
    else Press(SDLK_TAB, SDL_Keymod(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT));
    ASSERT_EQ(window.Docs.Pane2Buffer, open[st.expect]) << st.expect;
    EXPECT_EQ(window.Docs.Pane1Buffer, open[13]);
    EXPECT_EQ(Focused(), EditorOf(open[st.expect]));
    EXPECT_EQ(vxTabBar_GetCurSel(strip), st.expect);
    EXPECT_TRUE(visible(st.expect)) << "tab " << st.expect << " is in view";
  }
  Shot("split_tabs_many");
}

// The tab menu's Close All Files from the last tab backwards stops at a
// modified buffer answered Cancel: that buffer and every one before it stay.
TEST_F(SplitTabsWalk, CloseAllFromTheTabMenuStopsAtCancel) {
  Create();
  vx::EditBuffer* a = Open("a.vexa", "print 1\n");
  vx::EditBuffer* b = Open("b.vexa", "print 1\n");
  vx::EditBuffer* c = Open("c.vexa", "print 1\n");
  Open("d.vexa", "print 1\n");
  SplitKey(vx::PaneSplit::LeftRight);  // d | c, c focused
  ClickTab(b);
  Type("x");
  ASSERT_TRUE(vx::IsBufferModified(*b));
  VX_MENU* menu = window.Menus.TabMenu;
  RightClickTab(c);
  askAnswers = {vx::kIdCancel};
  ASSERT_TRUE(QueueMenuRowClick(menu, vx::kMenuCloseAll));
  Pump();
  EXPECT_TRUE(PumpUntil([&] { return !vxPopupMenu_IsOpen(menu); }));
  EXPECT_EQ(asks.size(), 1u);
  std::vector<vx::EditBuffer*> left(window.Docs.Buffers.begin(), window.Docs.Buffers.end());
  EXPECT_EQ(left, (std::vector<vx::EditBuffer*>{a, b}));
  // d went from pane 1 (b, used last, took its place), c from pane 2 (a
  // took its place); the keys stay in pane 2.
  EXPECT_EQ(window.Docs.SplitMode, vx::PaneSplit::LeftRight);
  EXPECT_EQ(window.Docs.Pane1Buffer, b);
  EXPECT_EQ(window.Docs.Pane2Buffer, a);
  EXPECT_EQ(Focused(), EditorOf(a));
  Shot("split_close_all_cancel");
}

// The divider dragged to either end of the window and past it stops where
// each pane keeps its least size (60 wide side by side, 40 high stacked),
// and a drag back to the middle gives both panes room again.
TEST_F(SplitTabsWalk, TheDividerDraggedPastItsEndsKeepsBothPanes) {
  Create();
  Open("a.vexa", "print \"a\"\n");
  Open("b.vexa", "print \"b\"\n");
  for (vx::PaneSplit mode : {vx::PaneSplit::LeftRight, vx::PaneSplit::TopBottom}) {
    SplitKey(mode);
    const bool across = mode == vx::PaneSplit::LeftRight;
    VXRECT cl{};
    vxWidget_WindowRect(Client(), &cl);
    const float ends[] = {-40.0f, 0.0f, float(across ? cl.right : cl.bottom) + 40.0f,
                          float(across ? cl.right : cl.bottom) / 2.0f};
    for (float to : ends) {
      VXRECT sb{};
      vxWidget_WindowRect(window.SplitBar, &sb);
      const float x = (sb.left + sb.right) / 2.0f, y = (sb.top + sb.bottom) / 2.0f;
      MouseMove(x, y);
      Push(sdltest::ButtonEvent(WindowId(), true, SDL_BUTTON_LEFT, x, y));
      Pump();
      const float tx = across ? to : x, ty = across ? y : to;
      MouseMove(tx, ty);
      Push(sdltest::ButtonEvent(WindowId(), false, SDL_BUTTON_LEFT, tx, ty));
      Pump();
      VXRECT one{}, two{};
      vxWidget_WindowRect(EditorOf(window.Docs.Pane1Buffer), &one);
      vxWidget_WindowRect(EditorOf(window.Docs.Pane2Buffer), &two);
      const int32_t least = across ? 60 : 40;
      // The editor's size less its scroll bars (13 beside, 12 below).
      if (across) {
        EXPECT_GE(one.right - one.left + 13, least) << "drag to " << to;
        EXPECT_GE(two.right - two.left + 13, least) << "drag to " << to;
      } else {
        EXPECT_GE(one.bottom - one.top + 12, least) << "drag to " << to;
        EXPECT_GE(two.bottom - two.top + 12, least) << "drag to " << to;
      }
      EXPECT_GT(window.Docs.SplitRatio, 0.0);
      EXPECT_LT(window.Docs.SplitRatio, 1.0);
      Shot("split_drag_" + std::to_string(int(mode)) + "_" + std::to_string(int(to)));
    }
    SplitKey(mode);
    ASSERT_EQ(window.Docs.SplitMode, vx::PaneSplit::None);
  }
}

// Closing pane 2's buffer and then the last buffer while split: the split
// ends, the start page comes back, and the title and status bar say so.
TEST_F(SplitTabsWalk, ClosingEveryBufferWhileSplitEndsAtTheStartPage) {
  Create();
  const std::u16string startTitle = Title();
  vx::EditBuffer* a = Open("a.vexa", "print \"a\"\n");
  SplitKey(vx::PaneSplit::TopBottom);  // a | untitled, the untitled focused
  ASSERT_NE(window.Docs.Pane2Buffer, nullptr);
  ASSERT_NE(window.Docs.Pane2Buffer, a);
  EXPECT_EQ(Title().find(vx::U16(Root() + "/a.vexa")), std::u16string::npos)
      << "the title names the untitled buffer of the focused pane";
  Ctrl(SDLK_W);
  EXPECT_EQ(window.Docs.SplitMode, vx::PaneSplit::None);
  EXPECT_EQ(window.Docs.Pane1Buffer, a);
  EXPECT_EQ(Focused(), EditorOf(a));
  EXPECT_NE(Title().find(vx::U16(Root() + "/a.vexa")), std::u16string::npos);
  EXPECT_EQ(vxStatusBar_GetPanelText(window.StatusBar1, vx::kCellName), u"a.vexa");
  SplitKey(vx::PaneSplit::LeftRight);
  ASSERT_EQ(window.Docs.SplitMode, vx::PaneSplit::LeftRight);
  NextPane();  // to a in pane 1
  ASSERT_EQ(Focused(), EditorOf(a));
  Ctrl(SDLK_W);  // a goes; the untitled buffer of pane 2 stays alone
  EXPECT_EQ(window.Docs.SplitMode, vx::PaneSplit::None);
  ASSERT_EQ(window.Docs.Buffers.size(), 1u);
  Ctrl(SDLK_W);
  EXPECT_TRUE(vx::IsStartPageShowing(window));
  EXPECT_EQ(window.Docs.SplitMode, vx::PaneSplit::None);
  EXPECT_EQ(Title(), startTitle);
  EXPECT_EQ(vxStatusBar_GetPanelText(window.StatusBar1, vx::kCellName), u"");
  EXPECT_FALSE(window.StatusBar2 && window.StatusBar2->visible);
  Shot("split_all_closed");
}

// Files changed behind the window's back while split, the focus in pane 2:
// a file of pane 1 changed while edited is asked about and reloaded in
// pane 1 only; one renamed away is marked as unsaved in its tab, title
// and status bar, and Ctrl+W on it asks, Don't Save leaving the renamed
// file alone.
TEST_F(SplitTabsWalk, FilesChangedOnDiskWhileSplitAreAskedAboutInPlace) {
  Create();
  vx::EditBuffer* a = Open("a.vexa", "print \"a\"\n");
  vx::EditBuffer* b = Open("b.vexa", "print \"b\"\n");
  SplitKey(vx::PaneSplit::LeftRight);  // b | a, a focused
  ASSERT_EQ(window.Docs.Pane1Buffer, b);
  NextPane();
  Type("x");  // b edited in pane 1
  NextPane();
  ASSERT_EQ(Focused(), EditorOf(a));
  const std::string bPath = Root() + "/b.vexa";
  const auto stamp = std::filesystem::last_write_time(bPath);
  WriteFile("b.vexa", "print \"B\"\n");
  std::filesystem::last_write_time(bPath, stamp + std::chrono::seconds(3));
  askAnswers = {vx::kIdYes};
  ASSERT_TRUE(PumpUntil([&] { return !asks.empty(); }, 2500));
  ASSERT_TRUE(PumpUntil([&] { return CodeView_GetText(&b->View) == u"print \"B\"\n"; }, 2500));
  EXPECT_EQ(asks.size(), 1u);
  EXPECT_NE(asks[0].text.find(u"b.vexa"), std::u16string::npos);
  EXPECT_EQ(CodeView_GetText(&a->View), u"print \"a\"\n");
  EXPECT_EQ(window.Docs.Pane1Buffer, b);
  EXPECT_EQ(window.Docs.Pane2Buffer, a);
  EXPECT_EQ(Focused(), EditorOf(a)) << "the keys stay in pane 2";
  EXPECT_EQ(vxStatusBar_GetPanelText(window.StatusBar1, vx::kCellName), u"b.vexa (+1 more)");

  // a.vexa moved away by another program.
  const std::string aPath = Root() + "/a.vexa";
  std::filesystem::rename(aPath, Root() + "/moved.vexa");
  ASSERT_TRUE(PumpUntil([&] { return vx::IsBufferModified(*a); }, 2500));
  Pump();
  EXPECT_EQ(vxTabBar_GetTabText(window.TabStrip, vx::BufferIndex(window, a)), u"a.vexa *");
  EXPECT_EQ(vxStatusBar_GetPanelText(window.StatusBar2, vx::kCellName), u"a.vexa * (+1 more)");
  EXPECT_NE(Title().find(vx::U16(aPath)), std::u16string::npos);
  Shot("split_file_moved_away");
  asks.clear();
  askAnswers = {vx::kIdDontSave};
  Ctrl(SDLK_W);
  ASSERT_EQ(asks.size(), 1u);
  EXPECT_EQ(asks[0].text, u"a.vexa: save the changes?");
  EXPECT_EQ(vx::BufferIndex(window, a), -1);
  EXPECT_FALSE(std::filesystem::exists(aPath));
  EXPECT_EQ(ReadFile(Root() + "/moved.vexa"), "print \"a\"\n");
  EXPECT_EQ(window.Docs.SplitMode, vx::PaneSplit::None);
  EXPECT_EQ(window.Docs.Pane1Buffer, b);
  EXPECT_EQ(Focused(), EditorOf(b));
  EXPECT_NE(Title().find(vx::U16(bPath)), std::u16string::npos);
}

// A window made narrower keeps the active tab of many in view, with the
// scroll buttons beside the strip; View > Split Left/Right by the mouse and
// Ctrl+\ to undo it leave the tab strip on the active buffer.
TEST_F(SplitTabsWalk, ANarrowerWindowKeepsTheActiveTabInView) {
  Create();
  std::vector<vx::EditBuffer*> open;
  for (int i = 0; i < 10; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "name-%02d.vexa", i);
    open.push_back(Open(name, "print 1\n"));
  }
  VX_WIDGET* strip = window.TabStrip;
  auto inView = [&](int32_t tab) {
    VXRECT r{};
    if (!vxTabBar_GetTabRect(strip, tab, &r)) return false;
    // A tab wider than the strip shows from its left end.
    return r.left >= 0 && (r.right <= strip->width || r.left == 0);
  };
  for (int w : {520, 380, 960}) {
    Resize(w, 640);
    EXPECT_EQ(vxTabBar_GetCurSel(strip), 9);
    EXPECT_TRUE(inView(9)) << w << " wide";
    const bool scrolls = vxTabBar_CanScroll(strip, -1) || vxTabBar_CanScroll(strip, 1);
    EXPECT_EQ(window.TabScrollButtons->visible != 0, scrolls) << w << " wide";
    if (scrolls) {
      VXRECT s{}, b{};
      vxWidget_WindowRect(strip, &s);
      vxWidget_WindowRect(window.TabScrollButtons, &b);
      EXPECT_LE(s.right, b.left) << "the buttons sit beside the strip";
    }
    Shot("tabs_narrow_" + std::to_string(w));
  }
  Resize(380, 640);
  VX_MENU* view = OpenMenuWithTheMouse(u"View");
  ASSERT_NE(view, nullptr);
  VX_MENU* split = vxPopupMenu_GetItemSubMenu(view, vx::kSubmenuIdBase + 14);
  ASSERT_NE(split, nullptr);
  ASSERT_TRUE(QueueMenuRowClick(view, vx::kSubmenuIdBase + 14));
  ASSERT_TRUE(PumpUntil([&] { return vxPopupMenu_IsOpen(split); }));
  ASSERT_TRUE(QueueMenuRowClick(split, vx::kCmdSplitLeftRight));
  Pump();
  ASSERT_EQ(window.Docs.SplitMode, vx::PaneSplit::LeftRight);
  EXPECT_EQ(vxTabBar_GetCurSel(strip), 8) << "pane 2 shows the buffer used before";
  EXPECT_TRUE(inView(8));
  EXPECT_EQ(Focused(), EditorOf(open[8]));
  SplitKey(vx::PaneSplit::LeftRight);
  EXPECT_EQ(window.Docs.SplitMode, vx::PaneSplit::None);
  EXPECT_EQ(window.Docs.Pane1Buffer, open[8]);
  EXPECT_EQ(vxTabBar_GetCurSel(strip), 8);
  EXPECT_EQ(Focused(), EditorOf(open[8]));
}

// The strip's scroll buttons, clicked with the mouse, scroll one tab at a
// time and grey out at either end; the keys then bring the tab they show
// into view again.
TEST_F(SplitTabsWalk, TheScrollButtonsStopAtEitherEnd) {
  Create();
  for (int i = 0; i < 12; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "some-file-%02d.vexa", i);
    Open(name, "print 1\n");
  }
  VX_WIDGET* strip = window.TabStrip;
  VX_WIDGET* arrows = window.TabScrollButtons;
  ASSERT_TRUE(arrows->visible);
  ASSERT_EQ(vxTabBar_GetCurSel(strip), 11);
  auto clickArrow = [&](int32_t button) {
    VXRECT r{}, a{};
    ASSERT_TRUE(vxToolbar_GetButtonRect(arrows, button, &r));
    vxWidget_WindowRect(arrows, &a);
    Click(a.left + (r.left + r.right) / 2.0f, a.top + (r.top + r.bottom) / 2.0f);
  };
  int clicks = 0;
  int32_t first = vxTabBar_GetFirstVisible(strip);
  ASSERT_GT(first, 0);
  while (vxToolbar_IsButtonEnabled(arrows, 0) && clicks < 20) {
    clickArrow(0);
    ++clicks;
    EXPECT_EQ(vxTabBar_GetFirstVisible(strip), first - 1) << "one tab a click";
    first = vxTabBar_GetFirstVisible(strip);
  }
  EXPECT_EQ(first, 0);
  EXPECT_FALSE(vxToolbar_IsButtonEnabled(arrows, 0));
  EXPECT_TRUE(vxToolbar_IsButtonEnabled(arrows, 1));
  clickArrow(0);  // greyed: nothing moves
  EXPECT_EQ(vxTabBar_GetFirstVisible(strip), 0);
  EXPECT_EQ(vxTabBar_GetCurSel(strip), 11) << "scrolling shows no other buffer";
  Press(SDLK_TAB, SDL_Keymod(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT));
  ASSERT_EQ(vxTabBar_GetCurSel(strip), 10);
  VXRECT r{};
  ASSERT_TRUE(vxTabBar_GetTabRect(strip, 10, &r));
  EXPECT_GE(r.left, 0);
  EXPECT_LE(r.right, strip->width) << "the tab of the buffer shown is in view";
  clicks = 0;
  while (vxToolbar_IsButtonEnabled(arrows, 1) && clicks < 20) {
    clickArrow(1);
    ++clicks;
  }
  EXPECT_FALSE(vxToolbar_IsButtonEnabled(arrows, 1));
  ASSERT_TRUE(vxTabBar_GetTabRect(strip, 11, &r));
  EXPECT_LE(r.right, strip->width) << "the last tab is in view at the right end";
  Shot("tabs_scrolled_to_end");
}

// The divider's piece across the status row drags like the divider itself,
// with the explorer on either side, and a double click on it ends the split.
TEST_F(SplitTabsWalk, TheDividersPieceInTheStatusRowDragsAndUnsplits) {
  Create();
  Open("a.vexa", "print \"a\"\n");
  Open("b.vexa", "print \"b\"\n");
  for (bool right : {false, true}) {
    SCOPED_TRACE(right ? "explorer on the right" : "explorer on the left");
    window.Config.Settings.explorer_side = right;
    vx::LayoutMainWindow(window);
    Pump();
    SplitKey(vx::PaneSplit::LeftRight);
    ASSERT_NE(window.StatusSplitBar, nullptr);
    ASSERT_TRUE(window.StatusSplitBar->visible);
    VXRECT piece{}, one{};
    vxWidget_WindowRect(window.StatusSplitBar, &piece);
    vxWidget_WindowRect(EditorOf(window.Docs.Pane1Buffer), &one);
    const float x = float(piece.left + 2), y = float(piece.top + 10);
    const float to = x - 100.0f;
    MouseMove(x, y);
    Push(sdltest::ButtonEvent(WindowId(), true, SDL_BUTTON_LEFT, x, y));
    Pump();
    MouseMove(to, y);
    Push(sdltest::ButtonEvent(WindowId(), false, SDL_BUTTON_LEFT, to, y));
    Pump();
    VXRECT bar{}, piece2{}, one2{}, two2{};
    vxWidget_WindowRect(window.SplitBar, &bar);
    vxWidget_WindowRect(window.StatusSplitBar, &piece2);
    vxWidget_WindowRect(EditorOf(window.Docs.Pane1Buffer), &one2);
    vxWidget_WindowRect(EditorOf(window.Docs.Pane2Buffer), &two2);
    EXPECT_EQ(piece2.left, piece.left - 100) << "the piece follows the pointer";
    EXPECT_EQ(bar.left, piece2.left) << "the divider above moves with it";
    EXPECT_EQ(one2.left, one.left) << "pane 1 keeps its left edge";
    EXPECT_EQ(one2.right - one2.left, one.right - one.left - 100);
    EXPECT_EQ(two2.left, bar.right);
    Shot(std::string("split_status_piece_") + (right ? "right" : "left"));
    const float px = float(piece2.left + 2);
    Click(px, y, SDL_BUTTON_LEFT, 1);
    Click(px, y, SDL_BUTTON_LEFT, 2);
    EXPECT_EQ(window.Docs.SplitMode, vx::PaneSplit::None);
    EXPECT_EQ(window.StatusSplitBar, nullptr);
  }
}

// Keys typed faster than the window repaints, all queued before the first
// is handled: each text lands in the pane that the keys before it chose.
TEST_F(SplitTabsWalk, KeysQueuedAtFullSpeedReachThePaneTheyWereMeantFor) {
  Create();
  vx::EditBuffer* a = Open("a.vexa", "");
  vx::EditBuffer* b = Open("b.vexa", "");
  vx::EditBuffer* c = Open("c.vexa", "");
  auto key = [&](SDL_Keycode k, SDL_Keymod mod) {
    for (bool down : {true, false}) {
      SDL_Event e = sdltest::KeyEvent(WindowId(), down, k, mod);
      e.key.scancode = SDL_GetScancodeFromKey(k, nullptr);
      Push(e);
    }
  };
  auto text = [&](const char* t) { Push(sdltest::TextEvent(WindowId(), SDL_strdup(t))); };
  key(SDLK_BACKSLASH, SDL_KMOD_LCTRL);  // c | b, b focused
  text("1");
  key(SDLK_TAB, SDL_KMOD_LCTRL);  // passes over c to a in pane 2
  text("2");
  key(SDLK_GRAVE, SDL_KMOD_LCTRL);  // to pane 1
  text("3");
  key(SDLK_BACKSLASH, SDL_KMOD_LCTRL);  // unsplit from pane 1
  text("4");
  Pump(6);
  EXPECT_EQ(CodeView_GetText(&b->View), u"1");
  EXPECT_EQ(CodeView_GetText(&a->View), u"2");
  EXPECT_EQ(CodeView_GetText(&c->View), u"34");
  EXPECT_EQ(window.Docs.SplitMode, vx::PaneSplit::None);
  EXPECT_EQ(window.Docs.Pane1Buffer, c);
  EXPECT_EQ(Focused(), EditorOf(c));
  EXPECT_EQ(vxTabBar_GetCurSel(window.TabStrip), 2);
  EXPECT_EQ(vxStatusBar_GetPanelText(window.StatusBar1, vx::kCellName), u"c.vexa * (+2 more)");
  EXPECT_NE(Title().find(vx::U16(Root() + "/c.vexa")), std::u16string::npos);
}

// Rename from the tab menu of the pane without the keys: that pane takes
// them, and its tab, its status bar and the title show the new name at
// once; the other pane is left as it was.
TEST_F(SplitTabsWalk, RenameFromTheOtherPanesTabRenamesThatBuffer) {
  Create();
  vx::EditBuffer* a = Open("a.vexa", "print \"a\"\n");
  vx::EditBuffer* b = Open("b.vexa", "print \"b\"\n");
  SplitKey(vx::PaneSplit::LeftRight);  // b | a, a focused
  ASSERT_EQ(Focused(), EditorOf(a));
  RightClickTab(b);
  const std::string renamed = Root() + "/renamed.vexa";
  fileAnswers = {vx::U16(renamed)};
  ASSERT_TRUE(QueueMenuRowClick(window.Menus.TabMenu, vx::kCmdFileRename));
  Pump();
  ASSERT_TRUE(PumpUntil([&] { return !vxPopupMenu_IsOpen(window.Menus.TabMenu); }));
  Pump();
  EXPECT_EQ(ReadFile(renamed), "print \"b\"\n");
  EXPECT_FALSE(std::filesystem::exists(Root() + "/b.vexa"));
  EXPECT_EQ(window.Docs.Pane1Buffer, b);
  EXPECT_EQ(window.Docs.Pane2Buffer, a);
  EXPECT_EQ(Focused(), EditorOf(b));
  EXPECT_EQ(vxTabBar_GetTabText(window.TabStrip, vx::BufferIndex(window, b)), u"renamed.vexa");
  EXPECT_EQ(vxTabBar_GetCurSel(window.TabStrip), vx::BufferIndex(window, b));
  EXPECT_EQ(vxStatusBar_GetPanelText(window.StatusBar1, vx::kCellName), u"renamed.vexa (+1 more)");
  EXPECT_EQ(vxStatusBar_GetPanelText(window.StatusBar2, vx::kCellName), u"a.vexa (+1 more)");
  EXPECT_NE(Title().find(vx::U16(renamed)), std::u16string::npos);
  PumpFor(1200);  // the next look at the disk takes nothing for a change
  EXPECT_TRUE(asks.empty());
  EXPECT_FALSE(vx::IsBufferModified(*b));
}

}  // namespace split_tabs_walk_test
}  // namespace mwtest
