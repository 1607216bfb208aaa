// Typing at full speed while the completion list and call tips come and go:
// every character reaches the buffer. This needs what only a real X server
// gives: popups that are windows of their own and take SDL's keyboard focus
// when shown, and text input that SDL delivers only to a window that asked
// for it; the keys come through the server from xdotool, as a user's do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/intel_window.h"
#include "platform/process.h"
#include "tests/mainwin/x11_fixture.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxCodeEdit/vxCompletionPopup.h"

namespace {

using namespace vx;

class IntelTyping : public mwtest::X11WindowTest {
 protected:
  EditBuffer* OpenEmptySource() { return OpenSource(""); }
  // Opens main.vexa with this text, scanned, the caret at its end.
  EditBuffer* OpenSource(const std::string& text) {
    Create();
    EXPECT_TRUE(StartCodeIntelligence(window));
    EXPECT_TRUE(OpenFile(window, U16(WriteFile("main.vexa", text))));
    if (!text.empty()) {
      EXPECT_TRUE(PumpUntil([&] { return window.Intel.ScansCompleted >= 1; }, 20000));
      EditBuffer* b = GetActiveBuffer(window);
      if (b) CodeView_GotoPos(&b->View, CodeView_GetLength(&b->View));
    }
    SDL_RaiseWindow(Host()->window);
    vx::RunChild({"/usr/bin/xdotool", "mousemove", "1270", "890"}, vx::ChildOutput::Discard);
    PumpFor(300);
    return GetActiveBuffer(window);
  }
  // Types the lines through the X server in one run of keys with no delay
  // between them (Return after each line), the event loop running
  // meanwhile; then lets the last events arrive.
  void TypeFast(const std::vector<std::string>& lines, bool returnAfterEach) {
    std::vector<std::string> command{"/usr/bin/xdotool", "key", "--delay", "0"};
    for (const std::string& line : lines) {
      for (char c : line) command.push_back(KeyName(c));
      if (returnAfterEach) command.push_back("Return");
    }
    RunWhilePumping(command);
    PumpFor(300);
  }
  // The X key name that types `c`.
  static std::string KeyName(char c) {
    switch (c) {
      case ' ': return "space";
      case '"': return "quotedbl";
      case '(': return "parenleft";
      case ')': return "parenright";
      case '+': return "plus";
      case '=': return "equal";
      case '.': return "period";
      case '>': return "greater";
      default: return std::string(1, c);
    }
  }
  void PressKey(const char* name) {
    RunWhilePumping({"/usr/bin/xdotool", "key", name});
    PumpFor(200);
  }
};

TEST_F(IntelTyping, AWholeProgramTypedAtFullSpeedArrivesIntact) {
  EditBuffer* b = OpenEmptySource();
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(window.Config.Settings.codetips);
  // "dim", "tot", "pri" open the word list by themselves, "as " the type
  // list, "Len(" a call tip; every later letter, digit and mark must still
  // reach the text, and a space, a quote or ")" closes what is open.
  const std::vector<std::string> lines{"dim total as integer = 3", "print \"hello\"", "print Len(\"abc\") + total + 1"};
  TypeFast(lines, true);
  std::string program;
  for (const std::string& line : lines) program += line + "\n";
  EXPECT_EQ(U8(CodeView_GetText(&b->View)), program);
  EXPECT_FALSE(CompletionPopup_IsVisible(&window.Completion));
  Shot("typing_at_full_speed");
}

// Enter accepts the highlighted row; letters typed meanwhile narrow the list.
TEST_F(IntelTyping, LettersNarrowTheListAndEnterAcceptsTheRow) {
  EditBuffer* b = OpenEmptySource();
  ASSERT_NE(b, nullptr);
  TypeFast({"dim n as inte"}, false);
  ASSERT_TRUE(CompletionPopup_IsVisible(&window.Completion));
  EXPECT_EQ(CompletionPopup_GetSelectedText(&window.Completion), u"integer");
  Shot("typing_type_list_narrowed");
  PressKey("Return");
  EXPECT_EQ(U8(CodeView_GetText(&b->View)), "dim n as integer");
  EXPECT_FALSE(CompletionPopup_IsVisible(&window.Completion));
}

// A row that only repeats the typed word has nothing to add: Enter breaks
// the line instead of being spent on the list ("then" and a one-row member
// list of "x" are both on the list while Enter comes).
TEST_F(IntelTyping, EnterAfterAWordTheListRepeatsBreaksTheLine) {
  EditBuffer* b = OpenEmptySource();
  ASSERT_NE(b, nullptr);
  TypeFast({"if x > 1 then", "print \"big\""}, true);
  // Enter after the opening line indents the next and closes the block below it.
  EXPECT_EQ(U8(CodeView_GetText(&b->View)), "if x > 1 then\n    print \"big\"\n    \nend if");
}

TEST_F(IntelTyping, EnterAfterTheOnlyMemberRowBreaksTheLine) {
  const std::string declared = "type Point\n  x as integer\n  y as integer\nend type\ndim here as Point\n";
  EditBuffer* b = OpenSource(declared);
  ASSERT_NE(b, nullptr);
  TypeFast({"here.", "x"}, false);
  ASSERT_TRUE(CompletionPopup_IsVisible(&window.Completion));
  EXPECT_EQ(CompletionPopup_GetCount(&window.Completion), 1);
  EXPECT_EQ(CompletionPopup_GetSelectedText(&window.Completion), u"x");
  TypeFast({"", "print here.y"}, true);
  EXPECT_EQ(U8(CodeView_GetText(&b->View)), declared + "here.x\nprint here.y\n");
  EXPECT_FALSE(CompletionPopup_IsVisible(&window.Completion));
}

// Typing the closer that Enter already put below the block leaves one, and
// one undo brings back the state before that Enter.
TEST_F(IntelTyping, ATypedCloserTakesThePlaceOfTheInsertedOne) {
  EditBuffer* b = OpenEmptySource();
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(window.Config.Settings.auto_end);
  TypeFast({"for i = 1 to 3", "print i", "next"}, true);
  EXPECT_EQ(U8(CodeView_GetText(&b->View)), "for i = 1 to 3\n    print i\n    next\n    ");
  PressKey("ctrl+z");
  EXPECT_EQ(U8(CodeView_GetText(&b->View)), "for i = 1 to 3\n    print i\n    next\nnext");
  // Another block's closer, or an inserted closer the user changed, stays.
  CodeView_LoadText(&b->View, u"");
  TypeFast({"while more", "loop"}, true);
  EXPECT_EQ(U8(CodeView_GetText(&b->View)), "while more\n    loop\n    \nwend");
  CodeView_LoadText(&b->View, u"");
  TypeFast({"sub Work()"}, true);
  const int64_t closer = CodeView_GetLineCount(&b->View) - 1;
  CodeView_GotoLine(&b->View, closer, 7, 0);
  TypeFast({" sub"}, false);  // "end sub sub": no longer what was inserted
  CodeView_GotoLine(&b->View, 1, 4, 0);
  TypeFast({"end sub"}, true);
  EXPECT_EQ(U8(CodeView_GetText(&b->View)), "sub Work()\n    end sub\n    \nend sub sub");
}

}  // namespace
