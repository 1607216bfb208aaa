// Habits of people typing in the main window's editor, with keys queued
// as fast as a keyboard gives them: what they type lands in the file shown,
// whatever popped up on the way.

#include <gtest/gtest.h>

#include "base/text.h"
#include "core/instance/instance.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/instance.h"
#include "mainwin/intel_window.h"
#include "panels/find_bar.h"
#include "tests/mainwin/popup_fixture.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxCodeEdit/vxCompletionPopup.h"

namespace typing_habits_test {

using namespace vx;

// Queues every key of `typed` for the window before it handles any: Enter
// for a line feed, Tab, Escape and Down for \t, \x1b and \x02, one text
// event for every other character.
void QueueKeys(uint32_t windowId, const std::string& typed) {
  for (char c : typed) {
    const SDL_Keycode key = c == '\n' ? SDLK_RETURN : c == '\t' ? SDLK_TAB : c == '\x1b' ? SDLK_ESCAPE : c == '\x02' ? SDLK_DOWN : 0;
    if (key == 0) {
      sdltest::Push(sdltest::TextEvent(windowId, SDL_strdup(std::string(1, c).c_str())));
      continue;
    }
    for (bool down : {true, false}) {
      SDL_Event e = sdltest::KeyEvent(windowId, down, key);
      e.key.scancode = SDL_GetScancodeFromKey(key, nullptr);
      sdltest::Push(e);
    }
  }
}

class TypingHabits : public mwtest::MainWindowTest {
 protected:
  EditBuffer* Open(const std::string& name, const std::string& bytes) {
    EXPECT_TRUE(OpenDocument(window, U16(WriteFile(name, bytes))));
    return GetActiveBuffer(window);
  }
  // An empty LF file, shown, the caret in it.
  EditBuffer* Blank(const std::string& name) {
    EditBuffer* b = Open(name, "");
    if (b) CodeView_SetEOLMode(&b->View, 2, false);
    return b;
  }
  void Burst(const std::string& typed) {
    QueueKeys(WindowId(), typed);
    Pump(10);
  }
  // One key at a time, the window handling each before the next.
  void Keys(const std::string& typed) {
    for (char c : typed) {
      if (c == '\n') Press(SDLK_RETURN);
      else Type(std::string(1, c));
    }
  }
  // A click on the place of a position in the editor, with MOD held.
  void ClickAt(CodeView* v, int64_t position, SDL_Keymod mod = SDL_KMOD_NONE) {
    VXRECT r{};
    vxWidget_WindowRect(CodeView_GetEditor(v), &r);
    int32_t x = 0, y = 0;
    CodeView_PointFromPosition(v, position, &x, &y);
    SDL_SetModState(mod);
    Click(r.left + x + 1.0f, r.top + y + 4.0f);
    SDL_SetModState(SDL_KMOD_NONE);
  }
  static std::string Text(EditBuffer* b) { return U8(CodeView_GetText(&b->View)); }
};

// A file that another launch hands over (or any other way a buffer comes
// to the front without a key or a click) takes the keys typed next, also
// when the list of keywords was open in the file before it.
TEST_F(TypingHabits, AFileBroughtToTheFrontTakesTheKeysFromAnOpenList) {
  Create();
  EditBuffer* a = Open("a.vexa", "");
  CodeView_SetEOLMode(&a->View, 2, false);
  Burst("For i = 1 To 2\nNext");
  ASSERT_TRUE(CompletionPopup_IsVisible(&window.Completion)) << "the keyword list \"Next\" opens";
  const std::string b = WriteFile("b.vexa", "");
  ASSERT_FALSE(WriteInboxMessage(ConfigDir(), {U16(b)}).empty());
  ASSERT_EQ(DrainInboxIntoWindow(window, 0), 1);  // what the inbox timer does
  EditBuffer* shown = GetActiveBuffer(window);
  ASSERT_NE(shown, a);
  EXPECT_FALSE(CompletionPopup_IsVisible(&window.Completion));
  Burst("Do");
  EXPECT_EQ(Text(shown), "Do");
  EXPECT_EQ(Text(a), "For i = 1 To 2\n    Next\nnext");
  // Shown again, the first file takes its keys where its caret was.
  ShowBuffer(window, a);
  Burst(" i");
  EXPECT_EQ(Text(a), "For i = 1 To 2\nNext i") << "the typed closer takes the place of the inserted one";
  EXPECT_EQ(Text(shown), "Do");
}

// Enter taken back and done again (Ctrl+Z, Ctrl+Shift+Z) leaves the caret
// where Enter left it, on the new line's indentation above the closer Enter
// put below: what is typed next goes there, not onto the closer's line.
TEST_F(TypingHabits, RedoneEnterLeavesTheCaretOnTheNewLine) {
  struct Case {
    const char* name;
    std::string typed;  // then Enter, undo, redo, and the statement
    std::string after;
  } cases[] = {
      {"for", "For i = 1 To 3", "For i = 1 To 3\n    Print i\nnext"},
      {"nested in capitals", "SUB MAIN()\nIF X THEN", "SUB MAIN()\n    IF X THEN\n        Print i\n    end if\nend sub"},
      {"select", "select case x", "select case x\n    Print i\nend select"},
  };
  Create();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditBuffer* b = Open("r" + std::to_string(n++) + ".vexa", "");
    ASSERT_NE(b, nullptr);
    CodeView_SetEOLMode(&b->View, 2, false);
    Burst(c.typed + "\n");
    const std::string entered = Text(b);
    Ctrl(SDLK_Z);
    Press(SDLK_Z, SDL_Keymod(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT));
    ASSERT_EQ(Text(b), entered);
    Burst("Print i");
    EXPECT_EQ(Text(b), c.after);
  }
}

// Whole blocks typed without a stop: each line indented by its depth, every
// closer typed by habit in the place of the one Enter put below its block,
// in capitals or not, with spaces or tabs.
TEST_F(TypingHabits, BlocksTypedWithoutAStopComeOutIndentedByDepth) {
  struct Case {
    const char* name;
    bool useTabs;
    std::string typed;
    std::string after;
  } cases[] = {
      {"if in capitals", false, "IF X THEN\nPRINT 1\nEND IF\n", "IF X THEN\n    PRINT 1\nEND IF\n"},
      {"if capitalised, closer left to enter", false, "If x Then\nPrint 1\n",
       "If x Then\n    Print 1\n    \nend if"},
      {"nested for loops", false, "Sub Main()\nFor i = 1 To 3\nFor j = 1 To 3\nPrint i * j\nNext j\nNext i\nEnd Sub\n",
       "Sub Main()\n    For i = 1 To 3\n        For j = 1 To 3\n            Print i * j\n        Next j\n    Next i\nEnd Sub\n"},
      {"do in do", false, "do\ndo while y < 3\ny = y + 1\nloop\nloop until x\n",
       "do\n    do while y < 3\n        y = y + 1\n    loop\nloop until x\n"},
      {"select in a case", false,
       "Select Case x\nCase 1\nSelect Case y\nCase 2\nPrint 2\nEnd Select\nCase Else\nPrint 3\nEnd Select\n",
       "Select Case x\nCase 1\n    Select Case y\n    Case 2\n        Print 2\n    End Select\nCase Else\n    Print 3\nEnd "
       "Select\n"},
      {"type and with", false, "Type Point\nx As Integer\nEnd Type\nWith p\n.x = 1\nEnd With\n",
       "Type Point\n    x As Integer\nEnd Type\nWith p\n    .x = 1\nEnd With\n"},
      {"function and sub", false, "Function F() As Integer\nReturn 1\nEnd Function\nSub S()\nPrint F()\nEnd Sub\n",
       "Function F() As Integer\n    Return 1\nEnd Function\nSub S()\n    Print F()\nEnd Sub\n"},
      {"tabs", true, "Sub Main()\nIf a Then\nx = 1\nElse\nx = 2\nEnd If\nEnd Sub\n",
       "Sub Main()\n\tIf a Then\n\t\tx = 1\n\tElse\n\t\tx = 2\n\tEnd If\nEnd Sub\n"},
  };
  Create();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window.Config.Settings.use_tabs = c.useTabs;
    EditBuffer* b = Blank("b" + std::to_string(n++) + ".vexa");
    ASSERT_NE(b, nullptr);
    Burst(c.typed);
    EXPECT_EQ(Text(b), c.after);
  }
}

// A call tip takes the keys while it shows. Moving on with Ctrl+Tab to
// another file, or with Ctrl+F to the find bar, ends it: what is typed
// next goes there, not into the file the tip was shown in.
TEST_F(TypingHabits, ACallTipLeftOpenGivesUpTheKeysWhenTheUserMovesOn) {
  Create();
  EditBuffer* other = Blank("other.vexa");
  EditBuffer* b = Blank("tip.vexa");
  ASSERT_TRUE(other && b);
  Keys("print len(");
  ASSERT_TRUE(CodeView_IsCallTipActive(&b->View));
  Press(SDLK_TAB, SDL_KMOD_LCTRL);
  ASSERT_EQ(GetActiveBuffer(window), other);
  EXPECT_FALSE(CodeView_IsCallTipActive(&b->View));
  Keys("x = 1");
  EXPECT_EQ(Text(other), "x = 1");
  EXPECT_EQ(Text(b), "print len(");
  Keys("\nprint len(");
  ASSERT_TRUE(CodeView_IsCallTipActive(&other->View));
  Ctrl(SDLK_F);
  Keys("abc");
  EXPECT_EQ(GetFindText(window.FindBar.get()), u"abc");
  EXPECT_EQ(Text(other), "x = 1\nprint len(");
}

// Carets added with Ctrl and a click all take what is typed, Enter too:
// each line breaks, the new line is indented as auto-indent indents it,
// every caret stays on its new line, and one undo takes the Enter back.
TEST_F(TypingHabits, EnterAtSeveralCaretsKeepsThemAllAndIndentsEachLine) {
  Create();
  EditBuffer* b = Blank("carets.vexa");
  ASSERT_NE(b, nullptr);
  CodeView* v = &b->View;
  CodeView_LoadText(v, u"Sub A()\n    a\n    b\nEnd Sub\n");
  ClickAt(v, CodeView_GetLineEndPosition(v, 1));
  ClickAt(v, CodeView_GetLineEndPosition(v, 2), SDL_KMOD_LCTRL);
  ASSERT_EQ(CodeView_GetCaretCount(v), 2);
  Keys("x\n");
  EXPECT_EQ(Text(b), "Sub A()\n    ax\n    \n    bx\n    \nEnd Sub\n");
  EXPECT_EQ(CodeView_GetCaretCount(v), 2);
  Keys("If q Then\ny");
  EXPECT_EQ(Text(b), "Sub A()\n    ax\n    If q Then\n        y\n    bx\n    If q Then\n        y\nEnd Sub\n");
  Ctrl(SDLK_Z);  // the typed "y"
  Ctrl(SDLK_Z);
  EXPECT_EQ(Text(b), "Sub A()\n    ax\n    If q Then\n    bx\n    If q Then\nEnd Sub\n");
}

// An Enter taken back and done again still counts as the one that put the
// closer below its block: the closer typed by habit afterwards takes its
// place. An Enter taken back and pressed anew puts one closer there.
TEST_F(TypingHabits, ATypedCloserAfterAnEnterUndoneAndRedoneTakesThePlaceOfTheInsertedOne) {
  constexpr char kUndo = '\x01', kRedo = '\x03';
  struct Case {
    const char* name;
    std::string typed;  // kUndo and kRedo for Ctrl+Z and Ctrl+Shift+Z
    std::string after;
  } cases[] = {
      {"for", "For i = 1 To 3\n\x01\x03Print i\nNext\n", "For i = 1 To 3\n    Print i\nNext\n"},
      {"the enter and the line after it", "If x Then\nPrint 1\x01\x01\x03\x03\nEnd If\n",
       "If x Then\n    Print 1\nEnd If\n"},
      {"nested in capitals", "SUB MAIN()\nIF X THEN\n\x01\x03PRINT 1\nEND IF\nEND SUB\n",
       "SUB MAIN()\n    IF X THEN\n        PRINT 1\n    END IF\nEND SUB\n"},
      {"pressed anew", "If x Then\n\x01\nPrint 1\nEnd If\n", "If x Then\n    Print 1\nEnd If\n"},
  };
  Create();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditBuffer* b = Blank("u" + std::to_string(n++) + ".vexa");
    ASSERT_NE(b, nullptr);
    for (char k : c.typed) {
      if (k == kUndo) Ctrl(SDLK_Z);
      else if (k == kRedo) Press(SDLK_Z, SDL_Keymod(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT));
      else Keys(std::string(1, k));
    }
    EXPECT_EQ(Text(b), c.after);
  }
}

// Code intelligence with its lists drawn inside the window.
class TypingWithLists : public mwtest::InWindowPopupsTest {
 protected:
  // The window with `text` open as main.vexa and scanned once; null when
  // that failed.
  EditBuffer* OpenScanned(const std::string& text) {
    const std::string path = WriteFile("main.vexa", text);
    Create();
    if (!StartCodeIntelligence(window) || !OpenFile(window, U16(path))) return nullptr;
    EditBuffer* b = GetActiveBuffer(window);
    if (!PumpUntil([&] { return window.Intel.ScansCompleted >= 1; }, 20000)) {
      ADD_FAILURE() << "no scan came: " << U8(window.Intel.LastScanError);
      return nullptr;
    }
    CodeView_SetEOLMode(&b->View, 2, false);
    return b;
  }
  void Burst(const std::string& typed) {
    QueueKeys(WindowId(), typed);
    Pump(10);
  }
  bool ListShown() { return CompletionPopup_IsVisible(&window.Completion); }
};

// An argument begun inside a call whose tip is showing is completed from
// the list as anywhere else: Tab and Enter take the row Down chose, Escape
// closes the list, and the tip stays until the ")"; typed at full speed,
// the ")" and the Enter after it stay in the text.
TEST_F(TypingWithLists, AnArgumentIsCompletedFromTheListUnderTheCallTip) {
  EditBuffer* b = OpenScanned(
      "Dim Shared myVar As Integer\n"
      "Sub PrintAll(ByVal count As Integer)\n  Print count\nEnd Sub\n"
      "Function Twice(ByVal v As Integer) As Integer\n  Return v * 2\nEnd Function\n"
      "Sub Main()\n  \nEnd Sub\n");
  ASSERT_NE(b, nullptr);
  CodeView* v = &b->View;
  struct Case {
    const char* name;
    std::string typed;  // on line 8 after its blanks
    bool listAfter, tipAfter;
    std::string line;
  } cases[] = {
      {"tab", "x = Twice(mYv\t", false, true, "  x = Twice(myVar"},
      {"enter", "x = Twice(MYV\n", false, true, "  x = Twice(myVar"},
      {"down then tab", "x = Twice(pri\x02\t", false, true, "  x = Twice(PrintAll"},
      {"escape", "x = Twice(myv\x1b", false, true, "  x = Twice(myv"},
      {"tab, then the rest", "x = Twice(myv\t)", false, false, "  x = Twice(myVar)"},
      {"letters after the word", "PRINTALL(MYVAR)", false, false, "  PrintAll(MYVAR)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CodeView_ReplaceRange(v, CodeView_GetLineStartPosition(v, 8), CodeView_GetLineEndPosition(v, 8), u"  ");
    CodeView_GotoLine(v, 8, 2, 0);
    Burst(c.typed);
    EXPECT_EQ(ListShown(), c.listAfter);
    EXPECT_EQ(CodeView_IsCallTipActive(v), c.tipAfter);
    EXPECT_EQ(U8(CodeView_GetLineText(v, 8)), c.line);
    EXPECT_EQ(U8(CodeView_GetLineText(v, 9)), "End Sub");
    Press(SDLK_ESCAPE);
    CodeView_CancelCallTip(v);
  }
  // The whole line at once, Enter at its end: nothing typed is lost.
  CodeView_ReplaceRange(v, CodeView_GetLineStartPosition(v, 8), CodeView_GetLineEndPosition(v, 8), u"  ");
  CodeView_GotoLine(v, 8, 2, 0);
  Burst("PrintAll(Twice(myv\t))\n");
  EXPECT_FALSE(ListShown());
  EXPECT_EQ(U8(CodeView_GetLineText(v, 8)), "  PrintAll(Twice(myVar))");
  EXPECT_EQ(U8(CodeView_GetLineText(v, 9)), "  ");
  EXPECT_EQ(U8(CodeView_GetLineText(v, 10)), "End Sub");
}

// The same with the tip drawn inside the window.
TEST_F(TypingWithLists, ACallTipLeftOpenGivesUpTheKeysWhenTheUserMovesOn) {
  Create();
  EditBuffer* other = nullptr;
  for (const char* name : {"other.vexa", "tip.vexa"}) {
    ASSERT_TRUE(OpenDocument(window, U16(WriteFile(name, ""))));
    if (!other) other = GetActiveBuffer(window);
  }
  EditBuffer* b = GetActiveBuffer(window);
  ASSERT_NE(b, other);
  Burst("print len(");
  ASSERT_TRUE(CodeView_IsCallTipActive(&b->View));
  Press(SDLK_TAB, SDL_KMOD_LCTRL);
  ASSERT_EQ(GetActiveBuffer(window), other);
  Burst("x = 1");
  EXPECT_EQ(U8(CodeView_GetText(&other->View)), "x = 1");
  EXPECT_EQ(U8(CodeView_GetText(&b->View)), "print len(");
}

}  // namespace typing_habits_test
