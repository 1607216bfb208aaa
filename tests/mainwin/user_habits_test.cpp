// Features a user of other editors reaches for, driven by keys through the
// real main window: go to line, bookmarks across tabs, tab switching and the
// close question, save all, replace all with undo and redo.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "base/text.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/buffer_save.h"
#include "mainwin/findbar.h"
#include "mainwin/commands.h"
#include "mainwin/hooks.h"
#include "mainwin/picker.h"
#include "vxControls/vxMessageBox/vxMessageBox.h"
#include "vxControls/vxStatusBar/vxStatusBar.h"
#include "vxControls/vxTabBar/vxTabBar.h"
#include "mainwin/layout.h"
#include "mainwin/status.h"
#include "panels/find_bar.h"
#include "panels/output_pane.h"
#include "panels/explorer.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "tests/mainwin/mw_fixture.h"
#include "Scintilla.h"
#include "vxControls/vxCodeEdit/vxCodeEdit.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxHost/vxHost.h"

namespace user_habits_test {

using namespace vx;

// Keys a user presses in the next message box, sent once its loop runs.
struct BoxKeys {
  // Set by the hook in AnswerWithKeys before it starts the timer, because PressInBox follows
  // box->host to find the window the keys belong to.
  VX_WIDGET* box = nullptr;
  // Sent in this order, each key as a press and a release. One BoxKeys serves several questions in
  // a test, so the keys are assigned anew before the step that raises the next question.
  std::vector<SDL_Keycode> keys;
};
// SDL runs timer callbacks on a thread of its own while vxMessageBox_ShowModal loops on the main
// one. The callback therefore reads the window id and queues events, which SDL_PushEvent allows
// from any thread, and leaves the handling to the modal loop.
Uint32 PressInBox(void* data, SDL_TimerID, Uint32) {
  auto* k = static_cast<BoxKeys*>(data);
  for (SDL_Keycode key : k->keys)
    for (bool down : {true, false}) {
      SDL_Event e = sdltest::KeyEvent(k->box->host->windowId, down, key);
      // Fills in the scancode that belongs to the key, so that code reading either field of the
      // event sees the same key.
      e.key.scancode = SDL_GetScancodeFromKey(key, nullptr);
      SDL_PushEvent(&e);
    }
  // A zero interval ends an SDL timer, so the keys are sent once per question.
  return 0;
}

// Active() and Editor() ask the window again on each call, so after a tab switch the same
// expression names another buffer. A test that has to follow one buffer keeps the pointer that
// Open returned.
class UserHabits : public mwtest::MainWindowTest {
 protected:
  EditBuffer* Active() { return GetActiveBuffer(window); }
  CodeView* Editor() { return GetActiveEditor(window); }
  FindBar* Bar() { return window.FindBar.get(); }
  static std::string Lines(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i) text += "line " + std::to_string(i) + "\n";
    return text;
  }
  // Writes the file under the test's root, then opens it. A failed open is recorded but does not
  // stop the test, and what comes back is then whichever buffer is active.
  EditBuffer* Open(const std::string& name, const std::string& bytes) {
    EXPECT_TRUE(OpenDocument(window, U16(WriteFile(name, bytes))));
    return Active();
  }
  // Questions go to a real message box, answered by PRESSED's keys.
  void AnswerWithKeys(BoxKeys& pressed, std::vector<int32_t>& answers) {
    // The hook holds references to both arguments, so they have to outlive the questions the
    // window asks. It must be installed before the step that raises the first one.
    window.AskHook = [&](VX_FORM* form, const std::u16string& text, int32_t buttons) {
      VX_WIDGET* box = CreateMessageBox(vxForm_Widget(form), text, buttons, window.MessageIconFont);
      pressed.box = box;
      // Started before ShowModal because that call does not return until the box is answered. The
      // 100 ms give its loop time to begin, so that the keys meet a box that is ready for them.
      SDL_AddTimer(100, PressInBox, &pressed);
      const int32_t answer = vxMessageBox_ShowModal(box);
      vxMessageBox_Destroy(box);
      // Recorded after the box has closed, so the size of `answers` is the number of questions
      // answered so far. Tests use it to tell a new question from an earlier one.
      answers.push_back(answer);
      return answer;
    };
  }
  // Another program writes the file anew, with a later time.
  void Rewrite(const std::string& name, const std::string& bytes) {
    namespace fs = std::filesystem;
    const std::string path = Root() + "/" + name;
    // Read before the write, so that the new time is three seconds past the old one however
    // quickly the two writes follow each other; a check by modification time could otherwise miss
    // the change. The file must exist already, since last_write_time throws for a missing path.
    // Nothing is pumped in between, so the window cannot look at a half-made state.
    const auto before = fs::last_write_time(path);
    WriteFile(name, bytes);
    fs::last_write_time(path, before + std::chrono::seconds(3));
  }
  // Takes what a user would type, "120" or "12:5" for line and column, both counted from 1. It
  // does not check that the bar closed, because a refused number leaves it open. The ASSERT
  // returns from this helper only, and the test itself goes on.
  void GoToLine(const std::string& typed) {
    Ctrl(SDLK_G);
    ASSERT_TRUE(Bar()->Visible);
    Type(typed);
    Press(SDLK_RETURN);
  }
};

TEST_F(UserHabits, GoToLineByKeys) {
  Create();
  Open("long.vexa", Lines(200));
  GoToLine("120");
  EXPECT_FALSE(Bar()->Visible);
  EXPECT_EQ(CodeView_GetCaretLine(Editor()), 120);
  EXPECT_EQ(vxHost_Focus(Host()), Editor()->Editor) << "typing goes on in the editor";
  GoToLine("12:5");
  EXPECT_EQ(CodeView_GetCaretLine(Editor()), 12);
  EXPECT_EQ(CodeView_GetCaretColumn(Editor()), 5);
  GoToLine("500");
  EXPECT_TRUE(Bar()->Visible);
  EXPECT_EQ(CodeView_GetCaretLine(Editor()), 12);
  Press(SDLK_ESCAPE);
  EXPECT_FALSE(Bar()->Visible);
  Type("x");
  EXPECT_EQ(CodeView_GetLineText(Editor(), 11).substr(0, 5), u"linex");
}

TEST_F(UserHabits, BookmarksAcrossTabs) {
  Create();
  EditBuffer* a = Open("a.vexa", Lines(30));
  CodeView_GotoLine(Editor(), 2, 0, 0);
  Press(SDLK_F2, SDL_KMOD_LCTRL);
  CodeView_GotoLine(Editor(), 9, 0, 0);
  Press(SDLK_F2, SDL_KMOD_LCTRL);
  EXPECT_EQ(CodeView_GetBookmarkLines(Editor()), (std::vector<int32_t>{2, 9}));
  CodeView_GotoLine(Editor(), 0, 0, 0);
  Press(SDLK_F2);
  EXPECT_EQ(CodeView_GetCaretLine(Editor()), 3);
  Press(SDLK_F2);
  EXPECT_EQ(CodeView_GetCaretLine(Editor()), 10);
  Press(SDLK_F2);
  EXPECT_EQ(CodeView_GetCaretLine(Editor()), 3) << "wraps round";
  Press(SDLK_F2, SDL_KMOD_LSHIFT);
  EXPECT_EQ(CodeView_GetCaretLine(Editor()), 10);
  EditBuffer* b = Open("b.vexa", Lines(5));
  ASSERT_NE(a, b);
  CodeView_GotoLine(Editor(), 4, 0, 0);
  Press(SDLK_F2, SDL_KMOD_LCTRL);
  // With two tabs open, Ctrl+Tab goes from b to a and the next one back to b. Each buffer must
  // show its own bookmarks, not those of the tab left behind.
  Press(SDLK_TAB, SDL_KMOD_LCTRL);
  EXPECT_EQ(Active(), a);
  EXPECT_EQ(CodeView_GetBookmarkLines(Editor()), (std::vector<int32_t>{2, 9}));
  Press(SDLK_TAB, SDL_KMOD_LCTRL);
  EXPECT_EQ(Active(), b);
  EXPECT_EQ(CodeView_GetBookmarkLines(Editor()), (std::vector<int32_t>{4}));
  // b's caret is still on its bookmarked line after the two switches, so the same key takes the
  // bookmark off again.
  Press(SDLK_F2, SDL_KMOD_LCTRL);
  EXPECT_TRUE(CodeView_GetBookmarkLines(Editor()).empty());
}

TEST_F(UserHabits, ClosingAModifiedTabAsks) {
  Create();
  EditBuffer* a = Open("a.vexa", "one\n");
  Type("x");
  // The fixture answers from askAnswers and records each question in `asks`, so no box opens here.
  // The answer must be in place before Ctrl+W asks for it.
  askAnswers = {kIdCancel};
  Ctrl(SDLK_W);
  ASSERT_EQ(asks.size(), 1u);
  EXPECT_EQ(asks[0].buttons, kAskSaveDontSaveCancel);
  EXPECT_EQ(Active(), a);
  askAnswers = {kIdSave};
  Ctrl(SDLK_W);
  EXPECT_EQ(ReadFile(Root() + "/a.vexa"), "xone\n");
  EXPECT_EQ(window.Docs.Buffers.size(), 1u);
  // Once its tab is closed, the old pointer is compared and not followed, since the buffer behind
  // it may be gone.
  EXPECT_NE(Active(), a);
  EditBuffer* b = Open("b.vexa", "two\n");
  Type("y");
  askAnswers = {kIdDontSave};
  Ctrl(SDLK_W);
  EXPECT_EQ(ReadFile(Root() + "/b.vexa"), "two\n");
  EXPECT_NE(Active(), b);
}

TEST_F(UserHabits, SaveAllWritesEveryModifiedTab) {
  Create();
  Open("a.vexa", "one\n");
  Type("a");
  // Opening b puts a in the background with its edit unsaved, so Save All has to reach past the
  // active tab.
  Open("b.vexa", "two\n");
  Type("b");
  Press(SDLK_S, SDL_Keymod(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT));
  EXPECT_EQ(ReadFile(Root() + "/a.vexa"), "aone\n");
  EXPECT_EQ(ReadFile(Root() + "/b.vexa"), "btwo\n");
  for (EditBuffer* e : window.Docs.Buffers) EXPECT_FALSE(IsBufferModified(*e));
}

TEST_F(UserHabits, ReplaceAllThenUndoAndRedo) {
  Create();
  Open("r.vexa", "cat cat\ncat\n");
  Ctrl(SDLK_H);
  ASSERT_TRUE(Bar()->Visible);
  Type("cat");
  vxHost_SetFocus(Host(), Bar()->ReplaceBox);
  Type("dog");
  Press(SDLK_RETURN, SDL_Keymod(SDL_KMOD_LCTRL | SDL_KMOD_LALT));
  EXPECT_EQ(GetBufferText(*Active()), u"dog dog\ndog\n");
  // Escape closes the bar and hands the keys back to the editor, so that the Ctrl+Z after it
  // undoes the document's text and not what was typed in a box.
  Press(SDLK_ESCAPE);
  Ctrl(SDLK_Z);
  EXPECT_EQ(GetBufferText(*Active()), u"cat cat\ncat\n");
  Press(SDLK_Z, SDL_Keymod(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT));
  EXPECT_EQ(GetBufferText(*Active()), u"dog dog\ndog\n");
  // This second undo returns to the text as it was opened, and the buffer must then count as
  // unmodified, not merely look the same.
  Ctrl(SDLK_Z);
  EXPECT_FALSE(IsBufferModified(*Active()));
}


TEST_F(UserHabits, FindInFilesByKeysAndOpeningResults) {
  Create();
  EditBuffer* a = Open("a.vexa", "x\nneedle one\n");
  EditBuffer* b = Open("b.vexa", "y\ny\n  needle two\n");
  Press(SDLK_F, SDL_Keymod(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT));
  ASSERT_TRUE(Bar()->Visible);
  Type("needle");
  Press(SDLK_RETURN);
  EXPECT_FALSE(Bar()->Visible);
  EXPECT_EQ(Active(), b) << "the active buffer's match comes first";
  EXPECT_EQ(CodeView_GetCaretLine(Editor()), 3);
  EXPECT_EQ(CodeView_GetSelectedText(Editor()), u"needle");
  VX_WIDGET* list = window.OutputPane->SearchList;
  // Two rows per file, a heading and its match, with the active buffer first: row 0 heads b, row 1
  // is b's match, row 2 heads a and row 3 is a's match.
  ASSERT_EQ(vxListTree_GetCount(list), 4);
  // Double-click on a's match row.
  VX_WIDGET* rows = vxListTree_GetRowsWidget(list);
  VXRECT r{};
  vxWidget_WindowRect(rows, &r);
  const float rowH = static_cast<float>(vxListTree_GetRowHeightPx(list));
  // Three and a half row heights down is the middle of row 3, a's match. This holds while the list
  // is not scrolled and its rows are equally high.
  const float y = r.top + rowH * 3.5f;
  const float x = r.left + 40.0f;
  MouseMove(x, y);
  // A double click arrives as two press and release pairs, the first with click count 1 and the
  // second with 2.
  for (int clicks : {1, 2})
    for (bool down : {true, false})
      Push(sdltest::ButtonEvent(WindowId(), down, SDL_BUTTON_LEFT, x, y, static_cast<uint8_t>(clicks)));
  Pump();
  EXPECT_EQ(Active(), a);
  EXPECT_EQ(CodeView_GetCaretLine(Editor()), 2);
  EXPECT_EQ(CodeView_GetSelectedText(Editor()), u"needle");
  // Enter on b's row from the keyboard.
  vxHost_SetFocus(Host(), list);
  vxListTree_SetCurSel(list, 1);
  Press(SDLK_RETURN);
  EXPECT_EQ(Active(), b);
  EXPECT_EQ(CodeView_GetCaretLine(Editor()), 3);
  EXPECT_EQ(CodeView_GetSelectedText(Editor()), u"needle");
  // Escape in the bar closes it and returns to the editor.
  Press(SDLK_F, SDL_Keymod(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT));
  ASSERT_TRUE(Bar()->Visible);
  Press(SDLK_ESCAPE);
  EXPECT_FALSE(Bar()->Visible);
  EXPECT_EQ(vxHost_Focus(Host()), Editor()->Editor);
}

TEST_F(UserHabits, CtrlTabCyclesThroughThreeTabs) {
  Create();
  EditBuffer* a = Open("a.vexa", "a\n");
  EditBuffer* b = Open("b.vexa", "b\n");
  EditBuffer* c = Open("c.vexa", "c\n");
  // c was opened last and is active, so the first Ctrl+Tab wraps from the last tab to the first.
  // The second Ctrl+Shift+Tab below wraps the other way, from a to c.
  Press(SDLK_TAB, SDL_KMOD_LCTRL);
  EXPECT_EQ(Active(), a);
  Press(SDLK_TAB, SDL_KMOD_LCTRL);
  EXPECT_EQ(Active(), b);
  Press(SDLK_TAB, SDL_Keymod(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT));
  EXPECT_EQ(Active(), a);
  Press(SDLK_TAB, SDL_Keymod(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT));
  EXPECT_EQ(Active(), c);
  Type("z");
  EXPECT_EQ(GetBufferText(*c), u"zc\n");
}

TEST_F(UserHabits, AFileChangedOnDiskIsTakenInByTheTimer) {
  Create();
  EditBuffer* d = Open("d.vexa", "old\n");
  Rewrite("d.vexa", "new text\n");
  // The buffer has no edits of its own, so the new text is taken in without a question, and it
  // arrives while the window is pumped.
  EXPECT_TRUE(PumpUntil([&] { return GetBufferText(*d) == u"new text\n"; }, 3000));
  Type("q");
  EXPECT_EQ(GetBufferText(*d), u"qnew text\n");
  Ctrl(SDLK_Z);
  EXPECT_EQ(GetBufferText(*d), u"new text\n");
  // The first undo took back the "q". If the reload had left older steps in the history, this one
  // would bring back "old".
  Ctrl(SDLK_Z);
  EXPECT_EQ(GetBufferText(*d), u"new text\n") << "the reload empties the undo history";
}


TEST_F(UserHabits, TheCloseQuestionIsAnsweredWithKeys) {
  Create();
  BoxKeys pressed;
  std::vector<int32_t> answers;
  AnswerWithKeys(pressed, answers);
  EditBuffer* a = Open("a.vexa", "one\n");
  Type("x");
  pressed.keys = {SDLK_ESCAPE};
  Ctrl(SDLK_W);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers.back(), kIdCancel);
  EXPECT_EQ(Active(), a);
  // The box opens with the focus on Save, as the lone Enter further down shows. One Tab moves it
  // to Don't Save, which Enter then presses.
  pressed.keys = {SDLK_TAB, SDLK_RETURN};
  Ctrl(SDLK_W);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers.back(), kIdDontSave) << "Enter presses the button with the focus";
  EXPECT_EQ(ReadFile(Root() + "/a.vexa"), "one\n");
  EditBuffer* b = Open("b.vexa", "two\n");
  Type("y");
  pressed.keys = {SDLK_RETURN};
  Ctrl(SDLK_W);
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers.back(), kIdSave);
  EXPECT_EQ(ReadFile(Root() + "/b.vexa"), "ytwo\n");
  EXPECT_NE(Active(), b);
}


TEST_F(UserHabits, GoToLineNeverPutsTheCaretInsideACharacter) {
  Create();
  Open("c.vexa", "ab\n\xF0\x9F\x98\x80x\nthird\n");
  // A column past the end of the line is cut back to the end: after "ab", which is column 3.
  GoToLine("1:99");
  EXPECT_EQ(CodeView_GetCaretLine(Editor()), 1);
  EXPECT_EQ(CodeView_GetCaretColumn(Editor()), 3);
  // Column 2 falls between the halves of the emoji: the caret goes after it
  // rather than into it, so what is typed there keeps the emoji whole.
  GoToLine("2:2");
  EXPECT_EQ(CodeView_GetCaretLine(Editor()), 2);
  Type("-");
  EXPECT_EQ(CodeView_GetLineText(Editor(), 1), u"\U0001F600-x");
  // The file is compared before and after Ctrl+S, to show that the emoji's four bytes reach the
  // disk unbroken and that the "-" is written by the save, not earlier.
  EXPECT_EQ(ReadFile(Root() + "/c.vexa"), "ab\n\xF0\x9F\x98\x80x\nthird\n");
  Ctrl(SDLK_S);
  EXPECT_EQ(ReadFile(Root() + "/c.vexa"), "ab\n\xF0\x9F\x98\x80-x\nthird\n");
  GoToLine("4");
  EXPECT_EQ(CodeView_GetCaretLine(Editor()), 4) << "the empty last line counts";
}


TEST_F(UserHabits, ASearchResultOfAClosedFileOpensItAgain) {
  Create();
  Open("a.vexa", "x\nneedle one\n");
  EditBuffer* b = Open("b.vexa", "needle two\n");
  Press(SDLK_F, SDL_Keymod(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT));
  Type("needle");
  Press(SDLK_RETURN);
  ASSERT_EQ(Active(), b);
  // Closes b while its results stay listed, so the row must find the file by its path. The check
  // below compares paths too, because the reopened buffer need not be the old object.
  Ctrl(SDLK_W);
  VX_WIDGET* list = window.OutputPane->SearchList;
  ASSERT_EQ(vxListTree_GetCount(list), 4);
  vxHost_SetFocus(Host(), list);
  vxListTree_SetCurSel(list, 1);
  Press(SDLK_RETURN);
  ASSERT_NE(Active(), nullptr);
  EXPECT_EQ(U8(Active()->Path), Root() + "/b.vexa");
  EXPECT_EQ(CodeView_GetSelectedText(Editor()), u"needle");
}

TEST_F(UserHabits, ARecentFileDeletedBeforeItIsChosen) {
  Create();
  Open("a.vexa", "a\n");
  Open("b.vexa", "b\n");
  Ctrl(SDLK_W);
  Ctrl(SDLK_W);
  const size_t before = window.Docs.Buffers.size();
  std::filesystem::remove(Root() + "/b.vexa");
  window.OpenPickerKind = 2;
  // The choice's tag is the path's place in the recent files. -1 stands for not found, and the
  // assertion below stops the test before such a tag reaches RunPickerChoice.
  int32_t tag = -1;
  for (size_t i = 0; i < window.Docs.RecentFiles.paths.size(); ++i)
    if (U8(window.Docs.RecentFiles.paths[i]) == Root() + "/b.vexa") tag = static_cast<int32_t>(i);
  ASSERT_GE(tag, 0);
  RunPickerChoice(window, tag);
  Pump();
  EXPECT_EQ(window.Docs.Buffers.size(), before) << "no buffer for a file that is gone";
  for (EditBuffer* e : window.Docs.Buffers) EXPECT_NE(U8(e->Path), Root() + "/b.vexa");
  EXPECT_NE(window.StatusMessage.find(u"b.vexa"), std::u16string::npos) << U8(window.StatusMessage);
}


TEST_F(UserHabits, ReplaceAllEdgeCasesEndAndUndoInOneStep) {
  Create();
  // The cases are those where a replace-all loop can run on or miss a place. "a" to "aa" must not
  // search its own output again. "x*" on "xx y" matches "xx", then the empty places before the
  // blank, before "y", after "y" and on the last line, which gives "-- -y-" and a final "-". "^"
  // and "$" match without taking a character, also on the empty last line. The emoji is two UTF-16
  // units that have to go together.
  struct Case {
    const char* text;
    const char16_t* find;
    const char16_t* repl;
    bool regex;
    const char16_t* expected;
  } cases[] = {
      {"a ab\n", u"a", u"aa", false, u"aa aab\n"},
      {"xx y\n", u"x*", u"-", true, u"-- -y-\n-"},
      {"ab\nab\n", u"^", u"> ", true, u"> ab\n> ab\n> "},
      {"ab\nab\n", u"$", u";", true, u"ab;\nab;\n;"},
      {"a\xF0\x9F\x98\x80" "b\n", u"\U0001F600", u"+", false, u"a+b\n"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Open("r" + std::to_string(n++) + ".vexa", c.text);
    const std::u16string original = GetBufferText(*Active());
    // The cases share one window and one find bar, so the mode, both texts and the options are set
    // afresh each time and nothing carries over from the case before.
    ShowFindBar(window, kFindModeReplace);
    SetFindText(Bar(), c.find);
    SetReplaceText(Bar(), c.repl);
    SearchOptions o;
    o.Regex = c.regex;
    SetFindOptions(Bar(), o);
    FindBarAction(window, kFindActionReplaceAll);
    EXPECT_EQ(GetBufferText(*Active()), c.expected);
    Press(SDLK_ESCAPE);
    // A single undo has to restore the whole text, however many matches were replaced.
    Ctrl(SDLK_Z);
    EXPECT_EQ(GetBufferText(*Active()), original);
  }
}


TEST_F(UserHabits, TheLineCellOpensGoToLineThenKeysFinishIt) {
  Create();
  Open("s.vexa", Lines(40));
  VXRECT cell{}, bar{};
  ASSERT_TRUE(vxStatusBar_GetPanelRect(window.StatusBar1, 2, &cell));
  vxWidget_WindowRect(window.StatusBar1, &bar);
  // The panel's rectangle is relative to the status bar, so the bar's own place in the window is
  // added to get the point to click.
  const float x = bar.left + (cell.left + cell.right) / 2.0f, y = bar.top + (cell.top + cell.bottom) / 2.0f;
  Click(x, y);
  ASSERT_TRUE(Bar()->Visible);
  EXPECT_EQ(Bar()->Mode, kFindModeGoToLine);
  Type("33");
  Press(SDLK_RETURN);
  EXPECT_FALSE(Bar()->Visible);
  EXPECT_EQ(CodeView_GetCaretLine(Editor()), 33);
  Click(x, y);
  ASSERT_TRUE(Bar()->Visible);
  Click(x, y);
  EXPECT_FALSE(Bar()->Visible) << "a second click closes it";
  Type("k");
  EXPECT_EQ(CodeView_GetLineText(Editor(), 32), u"kline 33");
}


TEST_F(UserHabits, TheCloseButtonOfAnotherTabAsksAboutThatTab) {
  Create();
  Open("a.vexa", "a\n");
  EditBuffer* b = Open("b.vexa", "b\n");
  Type("x");
  EditBuffer* c = Open("c.vexa", "c\n");
  ASSERT_EQ(vxTabBar_GetCount(window.TabStrip), 3);
  // Clicks the middle of a tab's close button, whose rectangle is relative to the strip. Tabs
  // count from 0 in the order they were opened, so tab 1 is b while c stays active.
  auto clickClose = [&](int32_t tab) {
    VXRECT inner{}, text{}, icon{}, close{}, at{};
    ASSERT_TRUE(vxTabBar_GetTabParts(window.TabStrip, tab, &inner, &text, &icon, &close));
    vxWidget_WindowRect(window.TabStrip, &at);
    Click(at.left + (close.left + close.right) / 2.0f, at.top + (close.top + close.bottom) / 2.0f);
  };
  askAnswers = {kIdCancel};
  clickClose(1);
  ASSERT_EQ(asks.size(), 1u);
  EXPECT_EQ(asks[0].text, u"b.vexa: save the changes?");
  EXPECT_EQ(window.Docs.Buffers.size(), 3u);
  askAnswers = {kIdDontSave};
  clickClose(1);
  EXPECT_EQ(window.Docs.Buffers.size(), 2u);
  for (EditBuffer* e : window.Docs.Buffers) EXPECT_NE(e, b);
  EXPECT_EQ(Active(), c) << "closing a tab in the background leaves the active one";
  EXPECT_EQ(ReadFile(Root() + "/b.vexa"), "b\n");
  Type("y");
  EXPECT_EQ(GetBufferText(*c), u"yc\n");
}


TEST_F(UserHabits, GoToLineAndBookmarksOpenAFoldedBlock) {
  // Written before Create, so that the settings are there when the window starts.
  WriteFile("config/settings.toml", "[editor]\nfold_margin = true\n");
  Create();
  Open("f.vexa", "Sub Main()\n  Dim a As Int32\n  a = 1\nEnd Sub\n\nSub Other()\n  Print 1\nEnd Sub\n");
  Press(SDLK_F8, SDL_KMOD_LSHIFT);
  // Takes a line counted from 0, so visible(2) asks about the line that GoToLine("3") goes to.
  auto visible = [&](int64_t line) { return vxCodeEdit_Send(Editor()->Editor, SCI_GETLINEVISIBLE, line) != 0; };
  ASSERT_FALSE(visible(2)) << "the blocks fold";
  GoToLine("3");
  EXPECT_EQ(CodeView_GetCaretLine(Editor()), 3);
  EXPECT_TRUE(visible(2));
  Type("b");
  EXPECT_EQ(CodeView_GetLineText(Editor(), 2), u"b  a = 1");
  CodeView_FoldAll(Editor(), true);
  CodeView_ToggleBookmark(Editor(), 6);
  CodeView_GotoLine(Editor(), 0, 0, 0);
  CodeView_FoldAll(Editor(), true);
  Press(SDLK_F2);
  EXPECT_EQ(CodeView_GetCaretLine(Editor()), 7);
  EXPECT_TRUE(visible(6));
  Type("c");
  EXPECT_EQ(CodeView_GetLineText(Editor(), 6), u"c  Print 1") << "the bookmarked line is shown and typed on";
}


TEST_F(UserHabits, SaveAllWritesAgainAFileDeletedWhileOpen) {
  Create();
  Open("gone.vexa", "keep me\n");
  EditBuffer* g = Active();
  std::filesystem::remove(Root() + "/gone.vexa");
  ASSERT_TRUE(PumpUntil([&] { return !window.StatusMessage.empty(); }, 3000));
  EXPECT_EQ(window.StatusMessage, u"gone.vexa: the file was deleted by another program");
  // The text has not changed, yet the buffer must count as modified: the disk no longer holds it,
  // and Save All writes modified buffers.
  EXPECT_TRUE(IsBufferModified(*g));
  Press(SDLK_S, SDL_Keymod(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT));
  EXPECT_EQ(ReadFile(Root() + "/gone.vexa"), "keep me\n");
  EXPECT_FALSE(IsBufferModified(*g));
  // Leaves time for the disk to be looked at again. The file just written must not be taken for
  // another program's change.
  PumpFor(1200);
  EXPECT_EQ(GetBufferText(*g), u"keep me\n");
  EXPECT_FALSE(IsBufferModified(*g));
}


TEST_F(UserHabits, TheReloadQuestionKeepsEditsOnEnter) {
  Create();
  BoxKeys pressed;
  std::vector<int32_t> answers;
  AnswerWithKeys(pressed, answers);
  const std::string path = WriteFile("w.vexa", "disk\n");
  Open("w.vexa", "disk\n");
  EditBuffer* w = Active();
  Type("mine ");
  Rewrite("w.vexa", "other\n");
  // The question comes up while PumpUntil runs, so the keys must be set before it. Rewrite does
  // not pump, so nothing can be asked earlier.
  pressed.keys = {SDLK_RETURN};
  ASSERT_TRUE(PumpUntil([&] { return !answers.empty(); }, 3000));
  EXPECT_EQ(answers[0], kIdNo) << "Enter keeps the edits";
  EXPECT_EQ(GetBufferText(*w), u"mine disk\n");
  PumpFor(1200);
  EXPECT_EQ(answers.size(), 1u) << "asked once";
  Ctrl(SDLK_S);
  EXPECT_EQ(ReadFile(path), "mine disk\n");
  Ctrl(SDLK_Z);
  EXPECT_EQ(GetBufferText(*w), u"disk\n") << "the kept edits can still be undone";
}


TEST_F(UserHabits, ReplaceAllInASelectionUndoneAndDoneAgainStaysInside) {
  Create();
  Open("sel.vexa", "a a\na a\na a\n");
  CodeView* v = Editor();
  // Each line is four characters with its line feed, so 0 to 8 ends right where the third line
  // begins.
  CodeView_SetSelection(v, 0, 8);  // the first two lines
  Ctrl(SDLK_H);
  ASSERT_TRUE(Bar()->Visible);
  Type("a");
  vxHost_SetFocus(Host(), Bar()->ReplaceBox);
  Type("bb");
  Press(SDLK_RETURN, SDL_Keymod(SDL_KMOD_LCTRL | SDL_KMOD_LALT));
  EXPECT_EQ(GetBufferText(*Active()), u"bb bb\nbb bb\na a\n");
  // Undo is run as a command so that the focus stays in the replace box, and the same keys can
  // replace again straight away.
  RunCommand(window, kCmdUndo);
  EXPECT_EQ(GetBufferText(*Active()), u"a a\na a\na a\n");
  Press(SDLK_RETURN, SDL_Keymod(SDL_KMOD_LCTRL | SDL_KMOD_LALT));
  EXPECT_EQ(GetBufferText(*Active()), u"bb bb\nbb bb\na a\n") << "the third line was never selected";
  RunCommand(window, kCmdUndo);
  // Typing above the selection moves it down with its text.
  CodeView_GotoPos(v, 0);
  // The focus is moved by hand, leaving the bar open with the range it searches. The four typed
  // characters shift that range from 0 to 8 to 4 to 12, so the third line still lies outside it.
  vxHost_SetFocus(Host(), v->Editor);
  Type("xyz ");
  vxHost_SetFocus(Host(), Bar()->ReplaceBox);
  Press(SDLK_RETURN, SDL_Keymod(SDL_KMOD_LCTRL | SDL_KMOD_LALT));
  EXPECT_EQ(GetBufferText(*Active()), u"xyz bb bb\nbb bb\na a\n");
}


TEST_F(UserHabits, SaveAllPassesOverUntitledTabsAndFindBarKeysSwitchTabs) {
  Create();
  EditBuffer* a = Open("a.vexa", "one\n");
  Type("a");
  NewFile(window);
  Pump();
  EditBuffer* u = Active();
  ASSERT_NE(u, a);
  Type("draft");
  Press(SDLK_S, SDL_Keymod(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT));
  EXPECT_TRUE(fileDialogs.empty()) << "no path asked for an untitled tab";
  EXPECT_EQ(ReadFile(Root() + "/a.vexa"), "aone\n");
  EXPECT_TRUE(IsBufferModified(*u));
  // Ctrl+Tab from inside the find box.
  Ctrl(SDLK_F);
  ASSERT_TRUE(Bar()->Visible);
  // The bar stays open over the switch, and the Escape after it has to return the keys to a's
  // editor, not to the untitled tab's where the search began.
  Press(SDLK_TAB, SDL_KMOD_LCTRL);
  EXPECT_EQ(Active(), a);
  Press(SDLK_ESCAPE);
  EXPECT_FALSE(Bar()->Visible);
  Type("z");
  EXPECT_EQ(GetBufferText(*a), u"azone\n") << "the caret stayed where it was";
}


TEST_F(UserHabits, GoToLineAfterSwitchingTabsUsesTheTabShown) {
  Create();
  EditBuffer* a = Open("a.vexa", Lines(200));
  EditBuffer* b = Open("b.vexa", Lines(5));
  Ctrl(SDLK_G);
  EXPECT_EQ(Bar()->StatusText, u"1 - 6");
  Press(SDLK_TAB, SDL_KMOD_LCTRL);
  ASSERT_EQ(Active(), a);
  EXPECT_EQ(vxHost_Focus(Host()), a->View.Editor) << "the tab's editor takes the keys";
  // The switch gave the focus to a's editor, so without this click the number would be typed into
  // the text.
  ClickWidget(Bar()->FindBox);
  Type("150");
  Press(SDLK_RETURN);
  EXPECT_FALSE(Bar()->Visible);
  EXPECT_EQ(CodeView_GetCaretLine(&a->View), 150);
  Ctrl(SDLK_G);
  Press(SDLK_TAB, SDL_KMOD_LCTRL);
  ASSERT_EQ(Active(), b);
  ClickWidget(Bar()->FindBox);
  Type("150");
  Press(SDLK_RETURN);
  EXPECT_TRUE(Bar()->Visible);
  // The range must be that of the tab now shown. 150 is a line of a but not of b, so a range left
  // over from a would have let it through.
  EXPECT_EQ(Bar()->StatusText, u"1 - 6: no line '150'");
  EXPECT_EQ(CodeView_GetCaretLine(&b->View), 1);
}


TEST_F(UserHabits, BookmarksAndBreakpointsOutliveAReloadFromDisk) {
  Create();
  EditBuffer* d = Open("bm.vexa", Lines(10));
  CodeView_GotoLine(Editor(), 3, 0, 0);
  Press(SDLK_F2, SDL_KMOD_LCTRL);
  CodeView_GotoLine(Editor(), 7, 0, 0);
  Press(SDLK_F2, SDL_KMOD_LCTRL);
  CodeView_SetBreakpointLines(&d->View, {5, 9});
  Rewrite("bm.vexa", Lines(8));
  // Eight lines and the empty one after them make nine, which tells the new text from the old
  // eleven lines.
  ASSERT_TRUE(PumpUntil([&] { return CodeView_GetLineCount(&d->View) == 9; }, 3000));
  EXPECT_EQ(CodeView_GetBookmarkLines(&d->View), (std::vector<int32_t>{3, 7}));
  EXPECT_EQ(CodeView_GetBreakpointLines(&d->View), (std::vector<int32_t>{5})) << "line 10 is gone";
  CodeView_GotoLine(Editor(), 0, 0, 0);
  Press(SDLK_F2);
  EXPECT_EQ(CodeView_GetCaretLine(Editor()), 4);
}


// Up and Down go on from the column a jump put the caret in (a match found
// with the find bar, Go to Line, a bookmark), not from the column the
// arrow keys chose before the jump.
TEST_F(UserHabits, UpAndDownKeepTheColumnAJumpLeftTheCaretIn) {
  enum Jump { kFound, kGoneToLine, kGoneToColumn, kNextBookmark };
  struct Case {
    const char* name;
    Jump jump;
    SDL_Keycode arrow;
  } cases[] = {
      {"a match found, the bar closed", kFound, SDLK_DOWN},
      {"go to line", kGoneToLine, SDLK_DOWN},
      {"go to line and column", kGoneToColumn, SDLK_DOWN},
      {"the next bookmark", kNextBookmark, SDLK_UP},
  };
  Create();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The three indented lines are equally long, so moving between them never forces the caret to
    // a shorter line's end. The first line is much shorter, so a column remembered from there
    // would show.
    Open("j" + std::to_string(n++) + ".vexa",
         "' top\nSub Main()\n    total = total + 1\n"
         "    count = count + 1\n    other = other + 1\nEnd Sub\n");
    Press(SDLK_END);  // the column the arrow keys chose: the end of the short first line
    switch (c.jump) {
      case kFound:
        Ctrl(SDLK_F);
        Type("+ 1");
        Press(SDLK_RETURN);
        Press(SDLK_ESCAPE);
        break;
      case kGoneToLine: GoToLine("3"); break;
      case kGoneToColumn: GoToLine("3:9"); break;
      case kNextBookmark:
        // Sets the bookmark without moving the caret, so the jump under test is made by F2 alone.
        CodeView_ToggleBookmark(Editor(), 4);
        Press(SDLK_F2);
        break;
    }
    ASSERT_EQ(vxHost_Focus(Host()), Editor()->Editor);
    // Each jump lands somewhere else, so the place is read after it and the arrow is judged
    // against that. The check that follows makes sure the caret really left the first line.
    const int32_t line = CodeView_GetCaretLine(Editor()), column = CodeView_GetCaretColumn(Editor());
    ASSERT_GT(line, 2);
    Press(c.arrow);
    EXPECT_EQ(CodeView_GetCaretLine(Editor()), c.arrow == SDLK_DOWN ? line + 1 : line - 1);
    EXPECT_EQ(CodeView_GetCaretColumn(Editor()), column);
  }
}


// Folding the block the caret is in (F8, Ctrl+F8, Shift+F8 or a click in
// the fold margin) leaves the caret at the end of the block's header: what
// is typed next lands on a line in sight, never in the hidden lines, and
// the status bar names the line shown.
TEST_F(UserHabits, FoldingTheCaretsBlockLeavesTheCaretOnItsHeader) {
  enum Fold { kToggle, kBelow, kAll, kMarginClick };
  struct Case {
    const char* name;
    Fold fold;
    int64_t header;  // the shown line the caret goes to
  } cases[] = {
      {"f8", kToggle, 2},
      {"ctrl+f8", kBelow, 2},
      {"shift+f8", kAll, 0},
      {"a click in the fold margin beside the sub", kMarginClick, 0},
  };
  WriteFile("config/settings.toml", "[editor]\nfold_margin = true\n");
  Create();
  const std::u16string text =
      u"Sub Main()\n    For i = 1 To 3\n        If i > 1 Then\n            Print i\n        End If\n    Next\nEnd Sub\n";
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open("fold" + std::to_string(n++) + ".vexa", U8(text));
    CodeView* v = Editor();
    CodeView_GotoLine(v, 3, 12, 0);  // inside "Print i"
    Pump();
    switch (c.fold) {
      case kToggle: Press(SDLK_F8); break;
      case kBelow: Press(SDLK_F8, SDL_KMOD_LCTRL); break;
      case kAll: Press(SDLK_F8, SDL_KMOD_LSHIFT); break;
      case kMarginClick: {
        VXRECT r{};
        vxWidget_WindowRect(v->Editor, &r);
        int32_t px = 0, py = 0;
        CodeView_PointFromPosition(v, 0, &px, &py);
        // The full widths of margins 0 and 1 plus half of margin 2 give the middle of the fold
        // margin. The height comes from position 0, the first line, and four pixels down is inside
        // its row.
        const int32_t x = CodeView_GetMarginWidth(v, 0) + CodeView_GetMarginWidth(v, 1) + CodeView_GetMarginWidth(v, 2) / 2;
        Click(static_cast<float>(r.left + x), static_cast<float>(r.top + py + 4));
        break;
      }
    }
    ASSERT_FALSE(vxCodeEdit_Send(v->Editor, SCI_GETLINEVISIBLE, 3)) << "the block folds";
    EXPECT_EQ(CodeView_GetCaretLine(v), c.header + 1);
    // The caret belongs after the header's last character: "Sub Main()" has 10, so the cell reads
    // "Ln 1, Col 11", and the indented If line has 21, giving "Ln 3, Col 22".
    EXPECT_EQ(vxStatusBar_GetPanelText(window.StatusBar1, kCellPosition),
              u"Ln " + U16(std::to_string(c.header + 1)) + u", Col " +
                  U16(std::to_string(CodeView_GetLineText(v, c.header).size() + 1)));
    Type("x");
    EXPECT_EQ(CodeView_GetLineText(v, c.header).back(), u'x') << "typed on the header";
    EXPECT_EQ(CodeView_GetLineText(v, 3), u"            Print i") << "the hidden lines are as they were";
  }
}

}  // namespace user_habits_test
