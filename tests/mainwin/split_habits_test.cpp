// The split editor view used the way people use it, by real keys and
// clicks: what each pane shows after a split, where the keys go, switching
// panes, typing, saving and undoing in either pane, opening and closing
// files in the focused pane, the status lines and the find bar following
// the focused pane, unsplitting and splitting again.
#include "mw_fixture.h"

#include <utility>

#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/commands.h"
#include "mainwin/layout.h"
#include "mainwin/output_window.h"
#include "mainwin/session.h"
#include "mainwin/status.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxStatusBar/vxStatusBar.h"
#include "vxControls/vxScrollBar/vxScrollBar.h"
#include "vxControls/vxTabBar/vxTabBar.h"

namespace mwtest {
namespace split_habits_test {

class SplitHabits : public MainWindowTest {
 protected:
  vx::EditBuffer* Open(const std::string& name, const std::string& text) {
    vx::EditBuffer* b = OpenWithCtrlO(name, text);
    EXPECT_EQ(vx::GetActiveBuffer(window), b) << name << " is shown in the focused pane";
    return b;
  }
  static VX_WIDGET* EditorOf(vx::EditBuffer* b) { return CodeView_GetEditor(&b->View); }
  static std::u16string TextOf(vx::EditBuffer* b) { return CodeView_GetText(&b->View); }
  VX_WIDGET* Focused() { return vxHost_Focus(Host()); }
  static std::u16string Position(VX_WIDGET* bar) { return vxStatusBar_GetPanelText(bar, vx::kCellPosition); }
  static std::u16string Name(VX_WIDGET* bar) { return vxStatusBar_GetPanelText(bar, vx::kCellName); }
  VXRECT RectOf(vx::EditBuffer* b) {
    VXRECT r{};
    vxWidget_WindowRect(EditorOf(b), &r);
    return r;
  }
  // Split Left/Right is Ctrl+\, Split Top/Bottom Ctrl+Shift+\.
  void SplitKey(vx::PaneSplit mode) {
    Press(SDLK_BACKSLASH, mode == vx::PaneSplit::LeftRight ? SDL_KMOD_LCTRL
                                                          : SDL_Keymod(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT));
  }
  // a.vexa and b.vexa opened in that order, then split in MODE: b stays in
  // pane 1, a (used before it) comes into pane 2 with the keys.
  std::pair<vx::EditBuffer*, vx::EditBuffer*> OpenTwoAndSplit(vx::PaneSplit mode) {
    vx::EditBuffer* a = Open("a.vexa", "print \"a\"\n");
    vx::EditBuffer* b = Open("b.vexa", "print \"b\"\n");
    SplitKey(mode);
    EXPECT_EQ(window.Docs.Pane1Buffer, b);
    EXPECT_EQ(window.Docs.Pane2Buffer, a);
    EXPECT_EQ(Focused(), a ? EditorOf(a) : nullptr);
    return {a, b};
  }
  // The middle of the buffer's tab (the tab itself when the button is the
  // middle one, else what a click there selects).
  void ClickTab(vx::EditBuffer* b, uint8_t button = SDL_BUTTON_LEFT) {
    VXRECT r{}, s{};
    ASSERT_TRUE(vxTabBar_GetTabRect(window.TabStrip, vx::BufferIndex(window, b), &r));
    vxWidget_WindowRect(window.TabStrip, &s);
    Click(s.left + (r.left + r.right) / 2.0f, s.top + (r.top + r.bottom) / 2.0f, button);
  }
  // Next Pane is Ctrl+Tilde.
  void NextPane() { Ctrl(SDLK_GRAVE); }
  // The two panes sit side by side (left/right) or one above the other.
  void ExpectPanesApart(vx::PaneSplit mode) {
    const VXRECT one = RectOf(window.Docs.Pane1Buffer), two = RectOf(window.Docs.Pane2Buffer);
    EXPECT_TRUE(EditorOf(window.Docs.Pane1Buffer)->visible);
    EXPECT_TRUE(EditorOf(window.Docs.Pane2Buffer)->visible);
    if (mode == vx::PaneSplit::LeftRight) {
      EXPECT_LE(one.right, two.left) << "pane 1 is on the left";
      EXPECT_EQ(one.top, two.top);
    } else {
      EXPECT_LE(one.bottom, two.top) << "pane 1 is on top";
      EXPECT_EQ(one.left, two.left);
    }
  }
};

// After a split pane 1 keeps the buffer that was shown, pane 2 shows the one
// used before it and takes the keys; typing, clicks, Next Pane, saving and
// undoing each reach the pane they are meant for, in both split modes.
TEST_F(SplitHabits, EachPaneKeepsItsBufferAndTheKeysGoToTheFocusedOne) {
  for (vx::PaneSplit mode : {vx::PaneSplit::LeftRight, vx::PaneSplit::TopBottom}) {
    SCOPED_TRACE(mode == vx::PaneSplit::LeftRight ? "left/right" : "top/bottom");
    Create();
    const std::string tag = mode == vx::PaneSplit::LeftRight ? "lr" : "tb";
    vx::EditBuffer* a = Open(tag + "-a.vexa", "print 1\nprint 2\n");
    vx::EditBuffer* b = Open(tag + "-b.vexa", "dim x\ndim y\n");
    ASSERT_TRUE(a && b);
    ASSERT_EQ(Focused(), EditorOf(b));
    CodeView_GotoPos(&b->View, 6);  // line 2 of b
    Pump();

    SplitKey(mode);
    ASSERT_EQ(window.Docs.SplitMode, mode);
    EXPECT_EQ(window.Docs.Pane1Buffer, b) << "pane 1 keeps the shown buffer";
    EXPECT_EQ(window.Docs.Pane2Buffer, a) << "pane 2 shows the buffer used before";
    EXPECT_TRUE(window.Docs.SecondPaneFocused);
    EXPECT_EQ(vx::GetActiveBuffer(window), a);
    EXPECT_EQ(Focused(), EditorOf(a)) << "the keys go to pane 2";
    ExpectPanesApart(mode);
    EXPECT_EQ(CodeView_GetCaretPos(&b->View), 6) << "pane 1's caret stays where it was";
    EXPECT_EQ(Position(window.StatusBar1), u"Ln 2, Col 1");
    EXPECT_EQ(Name(window.StatusBar1), vx::U16(tag) + u"-b.vexa (+1 more)");
    EXPECT_EQ(Name(window.StatusBar2), vx::U16(tag) + u"-a.vexa (+1 more)");

    // Typing reaches pane 2's buffer only; its status line follows the caret.
    CodeView_GotoPos(&a->View, 0);
    Pump();
    Type("' ");
    EXPECT_EQ(TextOf(a), u"' print 1\nprint 2\n");
    EXPECT_EQ(TextOf(b), u"dim x\ndim y\n");
    EXPECT_EQ(Position(window.StatusBar2), u"Ln 1, Col 3");
    EXPECT_EQ(Position(window.StatusBar1), u"Ln 2, Col 1");

    // A click into pane 1 moves the focus there; typing goes to b.
    ClickWidget(EditorOf(b));
    EXPECT_FALSE(window.Docs.SecondPaneFocused);
    EXPECT_EQ(vx::GetActiveBuffer(window), b);
    EXPECT_EQ(Focused(), EditorOf(b));
    CodeView_GotoPos(&b->View, 0);
    Pump();
    Type("z");
    EXPECT_EQ(TextOf(b), u"zdim x\ndim y\n");
    EXPECT_EQ(TextOf(a), u"' print 1\nprint 2\n");
    EXPECT_EQ(Position(window.StatusBar1), u"Ln 1, Col 2");

    // Next Pane goes back to pane 2; Ctrl+S saves pane 2's file only.
    NextPane();
    EXPECT_TRUE(window.Docs.SecondPaneFocused);
    EXPECT_EQ(Focused(), EditorOf(a));
    Ctrl(SDLK_S);
    EXPECT_EQ(ReadFile(Root() + "/" + tag + "-a.vexa"), "' print 1\nprint 2\n");
    EXPECT_FALSE(vx::IsBufferModified(*a));
    EXPECT_TRUE(vx::IsBufferModified(*b));
    EXPECT_EQ(ReadFile(Root() + "/" + tag + "-b.vexa"), "dim x\ndim y\n");

    // Next Pane to pane 1 and undo there: b's edit goes, a's stays.
    NextPane();
    EXPECT_FALSE(window.Docs.SecondPaneFocused);
    EXPECT_EQ(Focused(), EditorOf(b));
    Ctrl(SDLK_Z);
    EXPECT_EQ(TextOf(b), u"dim x\ndim y\n");
    EXPECT_EQ(TextOf(a), u"' print 1\nprint 2\n");
    EXPECT_FALSE(vx::IsBufferModified(*b));

    // Splitting the other way keeps both panes and the focus.
    const vx::PaneSplit other = mode == vx::PaneSplit::LeftRight ? vx::PaneSplit::TopBottom : vx::PaneSplit::LeftRight;
    SplitKey(other);
    EXPECT_EQ(window.Docs.SplitMode, other);
    EXPECT_EQ(window.Docs.Pane1Buffer, b);
    EXPECT_EQ(window.Docs.Pane2Buffer, a);
    EXPECT_FALSE(window.Docs.SecondPaneFocused);
    EXPECT_EQ(Focused(), EditorOf(b));
    ExpectPanesApart(other);
    SplitKey(mode);
    ExpectPanesApart(mode);
    Destroy();
    vx::InitMainWindowRecord(window);
  }
}

// Opening a file puts it into the focused pane; showing the buffer of the
// other pane moves the focus there; closing a pane's tab puts the buffer
// used most recently (not the other pane's) in its place; unsplitting with
// pane 2 focused keeps pane 2's buffer; a second split after an edit brings
// the edited buffer back unchanged.
TEST_F(SplitHabits, OpenCloseUnsplitAndSplitAgainKeepEveryEdit) {
  Create();
  auto [a, b] = OpenTwoAndSplit(vx::PaneSplit::LeftRight);
  ASSERT_TRUE(a && b && window.Docs.Pane2Buffer == a);

  // Pane 2 has the focus: the opened file goes there, pane 1 keeps b.
  vx::EditBuffer* c = Open("c.vexa", "print \"c\"\n");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(window.Docs.Pane1Buffer, b);
  EXPECT_EQ(window.Docs.Pane2Buffer, c);
  EXPECT_TRUE(window.Docs.SecondPaneFocused);
  EXPECT_EQ(Focused(), EditorOf(c));
  EXPECT_FALSE(EditorOf(a)->visible) << "a is in no pane now";
  ExpectPanesApart(vx::PaneSplit::LeftRight);
  CodeView_GotoPos(&c->View, 0);
  Pump();
  Type("'");
  EXPECT_EQ(TextOf(c), u"'print \"c\"\n");

  // Opening the file pane 1 shows moves the focus there and no pane changes.
  fileAnswers = {vx::U16(Root() + "/b.vexa")};
  Ctrl(SDLK_O);
  EXPECT_EQ(window.Docs.Pane1Buffer, b);
  EXPECT_EQ(window.Docs.Pane2Buffer, c);
  EXPECT_FALSE(window.Docs.SecondPaneFocused);
  EXPECT_EQ(Focused(), EditorOf(b));

  // Back in pane 2, Ctrl+W closes c (asked to save: don't). The buffer used
  // most recently other than pane 1's takes its place: a.
  NextPane();
  ASSERT_EQ(Focused(), EditorOf(c));
  askAnswers = {vx::kIdDontSave};
  Ctrl(SDLK_W);
  EXPECT_EQ(vx::FindOpenBuffer(window, vx::U16(Root() + "/c.vexa")), nullptr);
  EXPECT_EQ(window.Docs.Pane1Buffer, b);
  EXPECT_EQ(window.Docs.Pane2Buffer, a);
  EXPECT_EQ(window.Docs.SplitMode, vx::PaneSplit::LeftRight);
  EXPECT_EQ(Focused(), EditorOf(vx::GetActiveBuffer(window))) << "the keys stay in an editor that is shown";
  EXPECT_TRUE(EditorOf(vx::GetActiveBuffer(window))->visible);
  EXPECT_EQ(ReadFile(Root() + "/c.vexa"), "print \"c\"\n");
  ExpectPanesApart(vx::PaneSplit::LeftRight);

  // Edit a in pane 2, then unsplit with pane 2 focused: a fills the window.
  ClickWidget(EditorOf(a));
  ASSERT_TRUE(window.Docs.SecondPaneFocused);
  CodeView_GotoPos(&a->View, 0);
  Pump();
  Type("rem ");
  EXPECT_EQ(TextOf(a), u"rem print \"a\"\n");
  SplitKey(vx::PaneSplit::LeftRight);
  EXPECT_EQ(window.Docs.SplitMode, vx::PaneSplit::None);
  EXPECT_EQ(window.Docs.Pane1Buffer, a);
  EXPECT_EQ(window.Docs.Pane2Buffer, nullptr);
  EXPECT_FALSE(window.Docs.SecondPaneFocused);
  EXPECT_EQ(Focused(), EditorOf(a));
  EXPECT_FALSE(EditorOf(b)->visible);
  EXPECT_EQ(TextOf(a), u"rem print \"a\"\n");
  EXPECT_EQ(CodeView_GetCaretPos(&a->View), 4) << "the caret stays after the typed text";

  // Split again: a stays in pane 1, b (used before) comes into pane 2.
  SplitKey(vx::PaneSplit::TopBottom);
  EXPECT_EQ(window.Docs.Pane1Buffer, a);
  EXPECT_EQ(window.Docs.Pane2Buffer, b);
  EXPECT_EQ(Focused(), EditorOf(b));
  EXPECT_EQ(TextOf(a), u"rem print \"a\"\n");
  EXPECT_TRUE(vx::IsBufferModified(*a));
  EXPECT_EQ(TextOf(b), u"print \"b\"\n");
  ExpectPanesApart(vx::PaneSplit::TopBottom);

  // Closing pane 1's buffer with no third buffer left unsplits with b.
  ClickWidget(EditorOf(a));
  ASSERT_FALSE(window.Docs.SecondPaneFocused);
  askAnswers = {vx::kIdDontSave};
  Ctrl(SDLK_W);
  EXPECT_EQ(window.Docs.SplitMode, vx::PaneSplit::None);
  EXPECT_EQ(window.Docs.Pane1Buffer, b);
  EXPECT_EQ(Focused(), EditorOf(b));
  EXPECT_EQ(ReadFile(Root() + "/a.vexa"), "print \"a\"\n");
}

// Ctrl+G and Ctrl+F act in the focused pane's editor, also when that is
// pane 1 after a click.
TEST_F(SplitHabits, GoToLineAndFindWorkInTheFocusedPane) {
  Create();
  vx::EditBuffer* a = Open("a.vexa", "one\ntwo\nthree\nfour\n");
  vx::EditBuffer* b = Open("b.vexa", "alpha\nbeta\ngamma\ndelta\n");
  ASSERT_TRUE(a && b);
  CodeView_GotoPos(&b->View, 0);
  SplitKey(vx::PaneSplit::LeftRight);
  ASSERT_EQ(Focused(), EditorOf(a));
  CodeView_GotoPos(&a->View, 0);
  Pump();

  Ctrl(SDLK_G);
  Type("3");
  Press(SDLK_RETURN);
  EXPECT_EQ(CodeView_GetCaretPos(&a->View), 8) << "pane 2's caret is on line 3";
  EXPECT_EQ(CodeView_GetCaretPos(&b->View), 0) << "pane 1's caret stays";
  EXPECT_EQ(Position(window.StatusBar2), u"Ln 3, Col 1");
  EXPECT_EQ(Position(window.StatusBar1), u"Ln 1, Col 1");
  EXPECT_EQ(Focused(), EditorOf(a)) << "the keys are back in pane 2";

  ClickWidget(EditorOf(b));
  ASSERT_FALSE(window.Docs.SecondPaneFocused);
  CodeView_GotoPos(&b->View, 0);
  Pump();
  Ctrl(SDLK_F);
  Type("gamma");
  Press(SDLK_RETURN);
  Press(SDLK_ESCAPE);
  EXPECT_EQ(CodeView_GetSelectionStart(&b->View), 11) << "found in pane 1's buffer";
  EXPECT_EQ(CodeView_GetSelectionEnd(&b->View), 16);
  EXPECT_EQ(CodeView_GetCaretPos(&a->View), 8) << "pane 2 is left alone";
  EXPECT_EQ(Focused(), EditorOf(b));
  EXPECT_EQ(Position(window.StatusBar1).substr(0, 5), u"Ln 3,");
}

// With one file open the split makes an untitled buffer for pane 2, which
// takes the keys. Its tab, the other pane's status bar, Next Buffer and a
// double click on the divider move the focus or the buffers as the user
// meant; unsplitting keeps the untitled text for the next split.
TEST_F(SplitHabits, OneBufferSplitsWithANewUntitledOneThatKeepsItsText) {
  Create();
  vx::EditBuffer* a = Open("a.vexa", "print \"a\"\n");
  ASSERT_NE(a, nullptr);
  SplitKey(vx::PaneSplit::LeftRight);
  vx::EditBuffer* u = window.Docs.Pane2Buffer;
  ASSERT_NE(u, nullptr);
  EXPECT_NE(u, a);
  EXPECT_EQ(Focused(), EditorOf(u));
  Type("hello");
  EXPECT_EQ(TextOf(u), u"hello");
  EXPECT_EQ(TextOf(a), u"print \"a\"\n");
  // A click on the tab of pane 1's buffer moves the focus there.
  ClickTab(a);
  EXPECT_FALSE(window.Docs.SecondPaneFocused);
  EXPECT_EQ(Focused(), EditorOf(a));
  // A click on pane 2's status bar (its position cell opens go to line)
  // moves the focus to pane 2 first; Escape gives the keys back to it.
  VXRECT r{}, s{};
  ASSERT_TRUE(vxStatusBar_GetPanelRect(window.StatusBar2, vx::kCellPosition, &r));
  vxWidget_WindowRect(window.StatusBar2, &s);
  Click(s.left + (r.left + r.right) / 2.0f, s.top + (r.top + r.bottom) / 2.0f);
  EXPECT_TRUE(window.Docs.SecondPaneFocused);
  Press(SDLK_ESCAPE);
  EXPECT_EQ(Focused(), EditorOf(u));
  // Unsplit with pane 1 focused: a stays, the untitled text is kept.
  ClickWidget(EditorOf(a));
  SplitKey(vx::PaneSplit::LeftRight);
  EXPECT_EQ(window.Docs.SplitMode, vx::PaneSplit::None);
  EXPECT_EQ(window.Docs.Pane1Buffer, a);
  EXPECT_EQ(Focused(), EditorOf(a));
  EXPECT_NE(vx::BufferIndex(window, u), -1);
  EXPECT_EQ(TextOf(u), u"hello");
  // Split again: the untitled buffer, used last, comes back into pane 2.
  SplitKey(vx::PaneSplit::TopBottom);
  EXPECT_EQ(window.Docs.Pane2Buffer, u);
  EXPECT_EQ(Focused(), EditorOf(u));
  // A third file opens in pane 2; Next Buffer (Ctrl+Tab) from it wraps past
  // pane 1's a to the untitled buffer.
  vx::EditBuffer* c = Open("c.vexa", "print \"c\"\n");
  EXPECT_EQ(window.Docs.Pane2Buffer, c);
  Ctrl(SDLK_TAB);
  EXPECT_EQ(window.Docs.Pane1Buffer, a);
  EXPECT_EQ(window.Docs.Pane2Buffer, u);
  EXPECT_EQ(Focused(), EditorOf(u));
  // A double click on the divider unsplits; pane 2 had the focus, so its
  // buffer fills the window.
  ASSERT_NE(window.SplitBar, nullptr);
  VXRECT sb{};
  vxWidget_WindowRect(window.SplitBar, &sb);
  const float x = (sb.left + sb.right) / 2.0f, y = (sb.top + sb.bottom) / 2.0f;
  Click(x, y, SDL_BUTTON_LEFT, 1);
  Click(x, y, SDL_BUTTON_LEFT, 2);
  Pump();
  EXPECT_EQ(window.Docs.SplitMode, vx::PaneSplit::None);
  EXPECT_EQ(window.SplitBar, nullptr);
  EXPECT_EQ(window.Docs.Pane1Buffer, u);
  EXPECT_EQ(Focused(), EditorOf(u));
  // Closing the window while split asks about the untitled text; Cancel
  // keeps it.
  SplitKey(vx::PaneSplit::LeftRight);
  askAnswers = {vx::kIdCancel};
  RequestClose();
  EXPECT_EQ(asks.size(), 1u);
  EXPECT_NE(window.MainForm, nullptr);
  EXPECT_EQ(TextOf(u), u"hello");
}

// Ctrl+W on pane 2's modified buffer, cancelled, changes nothing; saved and
// closed with no third buffer, the split ends with pane 1's buffer. A split
// saved with the session comes back with the focus in pane 1.
TEST_F(SplitHabits, CancelledCloseKeepsThePaneAndTheSessionBringsTheSplitBack) {
  Create();
  auto [a, b] = OpenTwoAndSplit(vx::PaneSplit::TopBottom);
  ASSERT_TRUE(a && b && window.Docs.Pane2Buffer == a);
  Type("x");
  askAnswers = {vx::kIdCancel};
  Ctrl(SDLK_W);
  EXPECT_EQ(asks.size(), 1u);
  EXPECT_EQ(window.Docs.SplitMode, vx::PaneSplit::TopBottom);
  EXPECT_EQ(window.Docs.Pane2Buffer, a);
  EXPECT_EQ(TextOf(a), u"xprint \"a\"\n");
  EXPECT_EQ(Focused(), EditorOf(a));
  Ctrl(SDLK_S);
  EXPECT_EQ(ReadFile(Root() + "/a.vexa"), "xprint \"a\"\n");
  Ctrl(SDLK_W);
  EXPECT_EQ(asks.size(), 1u) << "a saved buffer closes without a question";
  EXPECT_EQ(window.Docs.SplitMode, vx::PaneSplit::None);
  EXPECT_EQ(window.Docs.Pane1Buffer, b);
  EXPECT_EQ(Focused(), EditorOf(b));
  EXPECT_EQ(window.SplitBar, nullptr);
  EXPECT_FALSE(window.StatusBar2->visible);
  a = Open("a.vexa", "xprint \"a\"\n");
  SplitKey(vx::PaneSplit::LeftRight);
  EXPECT_EQ(window.Docs.Pane1Buffer, a);
  EXPECT_EQ(window.Docs.Pane2Buffer, b);
  EXPECT_TRUE(vx::OnMainWindowClose(window.MainForm));
  Destroy();
  vx::InitMainWindowRecord(window);
  Create();
  vx::RestoreWindowSession(window, true);
  Pump();
  EXPECT_EQ(window.Docs.SplitMode, vx::PaneSplit::LeftRight);
  ASSERT_NE(window.Docs.Pane1Buffer, nullptr);
  ASSERT_NE(window.Docs.Pane2Buffer, nullptr);
  EXPECT_EQ(window.Docs.Pane1Buffer->Path, vx::U16(Root() + "/a.vexa"));
  EXPECT_EQ(window.Docs.Pane2Buffer->Path, vx::U16(Root() + "/b.vexa"));
  EXPECT_FALSE(window.Docs.SecondPaneFocused);
  EXPECT_EQ(Focused(), EditorOf(window.Docs.Pane1Buffer));
  EXPECT_TRUE(EditorOf(window.Docs.Pane2Buffer)->visible);
  CodeView_GotoPos(&window.Docs.Pane1Buffer->View, 0);
  Type("q");
  EXPECT_EQ(TextOf(window.Docs.Pane1Buffer), u"qxprint \"a\"\n");
  EXPECT_EQ(TextOf(window.Docs.Pane2Buffer), u"print \"b\"\n");
}

// Each pane's scroll bar follows its own editor: the wheel over pane 2 and
// go to line there scroll pane 2 only; unsplitting keeps the scroll.
TEST_F(SplitHabits, EachPaneScrollsOnItsOwnAndUnsplittingKeepsTheScroll) {
  Create();
  std::string longText;
  for (int i = 1; i <= 300; ++i) longText += "print " + std::to_string(i) + "\n";
  vx::EditBuffer* a = Open("a.vexa", longText);
  vx::EditBuffer* b = Open("b.vexa", longText);
  SplitKey(vx::PaneSplit::LeftRight);
  ASSERT_EQ(window.Docs.Pane2Buffer, a);
  Pump();
  ASSERT_TRUE(PumpUntil([&] { return window.PaneVScroll[1]->visible != 0; }));
  // The wheel over pane 2 scrolls it and its bar, not pane 1.
  VXRECT r = RectOf(a);
  MouseMove((r.left + r.right) / 2.0f, (r.top + r.bottom) / 2.0f);
  SDL_Event e{};
  e.type = SDL_EVENT_MOUSE_WHEEL;
  e.wheel.windowID = WindowId();
  e.wheel.y = -5;
  e.wheel.mouse_x = (r.left + r.right) / 2.0f;
  e.wheel.mouse_y = (r.top + r.bottom) / 2.0f;
  Push(e);
  Pump();
  const int64_t first = CodeView_GetFirstVisibleLine(&a->View);
  EXPECT_GT(first, 0);
  EXPECT_EQ(CodeView_GetFirstVisibleLine(&b->View), 0);
  EXPECT_EQ(vxScrollBar_GetPos(window.PaneVScroll[1]), first);
  EXPECT_EQ(vxScrollBar_GetPos(window.PaneVScroll[0]), 0);
  // Go to line 250 in pane 2 brings the line into view there.
  Ctrl(SDLK_G);
  Type("250");
  Press(SDLK_RETURN);
  Pump();
  EXPECT_EQ(CodeView_LineFromPosition(&a->View, CodeView_GetCaretPos(&a->View)), 249);
  EXPECT_EQ(vxScrollBar_GetPos(window.PaneVScroll[1]), CodeView_GetFirstVisibleLine(&a->View));
  EXPECT_GT(CodeView_GetFirstVisibleLine(&a->View), 150);
  EXPECT_EQ(CodeView_GetFirstVisibleLine(&b->View), 0);
  // Unsplit with pane 2 focused: a moves to pane 1 with its scroll.
  const int64_t keep = CodeView_GetFirstVisibleLine(&a->View);
  SplitKey(vx::PaneSplit::LeftRight);
  Pump();
  EXPECT_EQ(CodeView_GetFirstVisibleLine(&a->View), keep);
  EXPECT_EQ(vxScrollBar_GetPos(window.PaneVScroll[0]), keep);
  EXPECT_FALSE(window.PaneVScroll[1]->visible);
}

// The find bar stays open while the focus goes from pane to pane: its count
// and F3 follow the focused pane's text. Duplicate in pane 2 shows the copy
// in pane 2.
TEST_F(SplitHabits, TheOpenFindBarSearchesThePaneThatTakesTheFocus) {
  Create();
  vx::EditBuffer* a = Open("a.vexa", "one\ntwo\nthree\ntwo\n");
  vx::EditBuffer* b = Open("b.vexa", "two\nx\n");
  SplitKey(vx::PaneSplit::LeftRight);
  CodeView_GotoPos(&a->View, 0);
  Pump();
  Ctrl(SDLK_F);
  Type("two");
  EXPECT_EQ(window.FindBar->StatusText, u"1 of 2");
  EXPECT_EQ(CodeView_GetSelectionStart(&a->View), 4);
  // A click into pane 1 with the bar open: the count is pane 1's.
  ClickWidget(EditorOf(b));
  EXPECT_FALSE(window.Docs.SecondPaneFocused);
  EXPECT_EQ(window.FindBar->StatusText.substr(1), u" of 1");
  CodeView_GotoPos(&b->View, 0);
  Pump();
  Press(SDLK_F3);
  EXPECT_EQ(CodeView_GetSelectionStart(&b->View), 0);
  EXPECT_EQ(CodeView_GetSelectionEnd(&b->View), 3);
  EXPECT_EQ(CodeView_GetSelectionStart(&a->View), 4);
  // Next Pane back to a; F3 goes on from a's match to its next one.
  NextPane();
  EXPECT_EQ(window.FindBar->StatusText, u"1 of 2");
  Press(SDLK_F3);
  EXPECT_EQ(CodeView_GetSelectionStart(&a->View), 14);
  // With two buffers, both shown, Next Buffer has nothing to bring.
  Ctrl(SDLK_TAB);
  EXPECT_EQ(window.Docs.Pane2Buffer, a);
  EXPECT_EQ(window.Docs.Pane1Buffer, b);
  ASSERT_TRUE(vx::RunCommand(window, vx::kCmdFileDuplicate));
  EXPECT_EQ(window.Docs.Pane1Buffer, b);
  ASSERT_NE(window.Docs.Pane2Buffer, a);
  EXPECT_EQ(Focused(), EditorOf(window.Docs.Pane2Buffer));
  EXPECT_EQ(TextOf(window.Docs.Pane2Buffer), TextOf(a));
}

// Closing the tab of the pane without the focus, by its close button or a
// middle click, fills that pane with the buffer used last (or ends the
// split) and leaves the keys in the focused pane.
TEST_F(SplitHabits, ClosingTheOtherPanesTabByMouseKeepsTheFocusedPane) {
  Create();
  vx::EditBuffer* a = Open("a.vexa", "print \"a\"\n");
  vx::EditBuffer* b = Open("b.vexa", "print \"b\"\n");
  SplitKey(vx::PaneSplit::LeftRight);
  vx::EditBuffer* c = Open("c.vexa", "print \"c\"\n");
  ASSERT_EQ(window.Docs.Pane2Buffer, c);
  ClickWidget(EditorOf(b));
  CodeView_GotoPos(&b->View, 0);
  Type("'");
  NextPane();
  ASSERT_EQ(Focused(), EditorOf(c));
  // b, modified, closed by its tab's close button: asked, not saved.
  VXRECT close{}, s{};
  ASSERT_TRUE(vxTabBar_GetTabParts(window.TabStrip, vx::BufferIndex(window, b), nullptr, nullptr, nullptr, &close));
  vxWidget_WindowRect(window.TabStrip, &s);
  askAnswers = {vx::kIdDontSave};
  Click(s.left + (close.left + close.right) / 2.0f, s.top + (close.top + close.bottom) / 2.0f);
  Pump();
  EXPECT_EQ(asks.size(), 1u);
  EXPECT_EQ(vx::BufferIndex(window, b), -1);
  EXPECT_EQ(ReadFile(Root() + "/b.vexa"), "print \"b\"\n");
  EXPECT_EQ(window.Docs.Pane1Buffer, a);
  EXPECT_EQ(window.Docs.Pane2Buffer, c);
  EXPECT_TRUE(EditorOf(a)->visible);
  EXPECT_EQ(vx::GetActiveBuffer(window), c);
  EXPECT_EQ(Focused(), EditorOf(c));
  Type("z");
  EXPECT_EQ(TextOf(c), u"zprint \"c\"\n");
  // A middle click on a's tab: no buffer is left for pane 1, the split ends.
  ClickTab(a, SDL_BUTTON_MIDDLE);
  EXPECT_EQ(vx::BufferIndex(window, a), -1);
  EXPECT_EQ(window.Docs.SplitMode, vx::PaneSplit::None);
  EXPECT_EQ(window.Docs.Pane1Buffer, c);
  EXPECT_EQ(Focused(), EditorOf(c));
  Type("y");
  EXPECT_EQ(TextOf(c), u"zyprint \"c\"\n");
}

// Save As from pane 2 onto the file pane 1 shows (the user agrees to close
// that tab) writes the file and ends the split with the saved buffer.
TEST_F(SplitHabits, SaveAsOntoTheOtherPanesFileLeavesOneBufferInView) {
  Create();
  auto [a, b] = OpenTwoAndSplit(vx::PaneSplit::LeftRight);
  ASSERT_TRUE(a && b && window.Docs.Pane2Buffer == a);
  Type("'");
  fileAnswers = {vx::U16(Root() + "/b.vexa")};
  askAnswers = {vx::kIdOk};
  Press(SDLK_S, SDL_Keymod(SDL_KMOD_LCTRL | SDL_KMOD_LALT));
  EXPECT_EQ(ReadFile(Root() + "/b.vexa"), "'print \"a\"\n");
  EXPECT_EQ(vx::BufferIndex(window, b), -1);
  EXPECT_EQ(window.Docs.SplitMode, vx::PaneSplit::None);
  EXPECT_EQ(window.Docs.Pane1Buffer, a);
  EXPECT_EQ(a->Path, vx::U16(Root() + "/b.vexa"));
  EXPECT_EQ(Focused(), EditorOf(a));
  EXPECT_EQ(window.SplitBar, nullptr);
  EXPECT_FALSE(window.StatusBar2->visible);
  Type("x");
  EXPECT_EQ(TextOf(a), u"'xprint \"a\"\n");
}


// Next Pane walks from the output pane to pane 1, to pane 2 and back to the
// output pane; hiding the output pane leaves the keys in the editor. The
// divider dragged by the mouse sets the share of pane 1, which an unsplit and
// a new split keep.
TEST_F(SplitHabits, NextPaneWalksThePanesAndTheDraggedShareSurvivesUnsplit) {
  Create();
  auto [a, b] = OpenTwoAndSplit(vx::PaneSplit::LeftRight);
  ASSERT_TRUE(a && b);
  Ctrl(SDLK_F9);  // the output pane; the keys stay in pane 2
  ASSERT_TRUE(window.Panes.OutputShown);
  EXPECT_EQ(Focused(), EditorOf(a));
  NextPane();
  EXPECT_TRUE(vx::IsOutputPaneFocused(window));
  NextPane();
  EXPECT_FALSE(window.Docs.SecondPaneFocused);
  EXPECT_EQ(Focused(), EditorOf(b));
  NextPane();
  EXPECT_TRUE(window.Docs.SecondPaneFocused);
  EXPECT_EQ(Focused(), EditorOf(a));
  NextPane();
  EXPECT_TRUE(vx::IsOutputPaneFocused(window));
  NextPane();
  EXPECT_EQ(Focused(), EditorOf(b));
  NextPane();
  EXPECT_EQ(Focused(), EditorOf(a));
  Ctrl(SDLK_F9);
  EXPECT_FALSE(window.Panes.OutputShown);
  EXPECT_EQ(Focused(), EditorOf(a));
  // The divider dragged halfway towards pane 1's left edge.
  VXRECT sb{}, cl{};
  vxWidget_WindowRect(window.SplitBar, &sb);
  vxWidget_WindowRect(Client(), &cl);
  const float x = (sb.left + sb.right) / 2.0f, y = (sb.top + sb.bottom) / 2.0f;
  MouseMove(x, y);
  Push(sdltest::ButtonEvent(WindowId(), true, SDL_BUTTON_LEFT, x, y));
  Pump();
  const float to = (sb.left + RectOf(b).left) / 2.0f;
  MouseMove(to, y);
  Push(sdltest::ButtonEvent(WindowId(), false, SDL_BUTTON_LEFT, to, y));
  Pump();
  const double ratio = window.Docs.SplitRatio;
  VXRECT sb2{};
  vxWidget_WindowRect(window.SplitBar, &sb2);
  // The share of the editor column (from pane 1's left edge to the window's
  // right edge, less the divider) left of the divider.
  const int32_t x0 = RectOf(b).left;
  EXPECT_DOUBLE_EQ(ratio, double(sb2.left - x0) / double(cl.right - x0 - 5));
  EXPECT_GT(ratio, 0.2);
  EXPECT_LT(ratio, 0.3);
  const int w1 = RectOf(b).right - RectOf(b).left;
  SplitKey(vx::PaneSplit::LeftRight);
  EXPECT_EQ(window.Docs.SplitMode, vx::PaneSplit::None);
  EXPECT_EQ(window.Docs.Pane1Buffer, a);
  EXPECT_EQ(window.Docs.SplitRatio, ratio);
  SplitKey(vx::PaneSplit::LeftRight);
  EXPECT_EQ(window.Docs.Pane1Buffer, a);
  EXPECT_EQ(window.Docs.Pane2Buffer, b);
  EXPECT_EQ(window.Docs.SplitRatio, ratio);
  EXPECT_EQ(RectOf(a).right - RectOf(a).left, w1) << "pane 1 is as wide as after the drag";
  EXPECT_EQ(Focused(), EditorOf(b));
}

}  // namespace split_habits_test
}  // namespace mwtest
