// Typing at full speed while the completion list and call tips come and go:
// every character reaches the buffer. This needs what only a real X server
// gives: popups that are windows of their own and take SDL's keyboard focus
// when shown (call tips, and the list where it does not fit inside the
// window), and text input that SDL delivers only to a window that asked
// for it; the keys come through the server from xdotool, as a user's do.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/text.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "panels/find_bar.h"
#include "mainwin/intel_window.h"
#include "platform/process.h"
#include "tests/mainwin/x11_fixture.h"
#include "vxControls/vxCodeEdit/vxCodeEdit.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxCodeEdit/vxCompletionPopup.h"

namespace intel_typing_test {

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
  // meanwhile; then lets the last events arrive. With a delay between keys
  // the keys go in runs of at most ten seconds each, the longest a run may
  // take.
  void TypeFast(const std::vector<std::string>& lines, bool returnAfterEach, int delayMs = 0) {
    const std::vector<std::string> start{"/usr/bin/xdotool", "key", "--delay", std::to_string(delayMs)};
    std::vector<std::string> command = start;
    for (const std::string& line : lines) {
      if (delayMs > 0 && static_cast<int>(command.size() + line.size()) * delayMs > 10000) {
        RunWhilePumping(command);
        command = start;
      }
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
      case '<': return "less";
      case '-': return "minus";
      case ';': return "semicolon";
      case ',': return "comma";
      case '$': return "dollar";
      case '*': return "asterisk";
      default: return std::string(1, c);
    }
  }
  void PressKey(const char* name) {
    RunWhilePumping({"/usr/bin/xdotool", "key", name});
    PumpFor(200);
  }
};

// Twelve names for a list of nine rows, then a line of spaces to type on.
std::string TwelveNames() {
  std::string text;
  for (int i = 0; i < 12; ++i) text += "dim shared value" + std::to_string(i) + " as integer\n";
  return text + std::string(200, ' ');
}

// Where it fits, the list is drawn inside the editor's window: the mouse
// on the window reaches its rows, Escape hides it, and the next word opens
// it again in its place; nearer the window's edge it is a window of its own.
TEST_F(IntelTyping, TheListIsDrawnInTheWindowWhereItFits) {
  EditBuffer* b = OpenSource(TwelveNames());
  ASSERT_NE(b, nullptr);
  CodeView* v = &b->View;
  const int64_t lineStart = CodeView_GetLength(v) - 200;
  CodeView_GotoPos(v, lineStart);
  TypeFast({"val"}, false);
  CompletionPopup& list = window.Completion;
  ASSERT_TRUE(CompletionPopup_IsVisible(&list));
  ASSERT_EQ(CompletionPopup_GetCount(&list), 12);
  VX_HOST* popup = list.PopupHost;
  ASSERT_TRUE(popup->inWindow);
  EXPECT_EQ(popup->realHost, Host());
  const int32_t x = popup->x, y = popup->y;
  int32_t wordX = 0, wordY = 0;
  CodeView_PointFromPosition(v, lineStart, &wordX, &wordY);
  VXRECT editor{};
  vxWidget_WindowRect(b->View.Editor, &editor);
  EXPECT_LT(x, editor.left + wordX);  // the icons' column left of the word
  EXPECT_GT(y, editor.top + wordY);   // below the line
  Shot("completion_in_window");
  // A click on the third row, on the main window where the list is drawn.
  int32_t rowX = 0, rowY = 0;
  CompletionPopup_RowPoint(&list, 2, &rowX, &rowY);
  Click(static_cast<float>(x + rowX + 40), static_cast<float>(y + rowY));
  EXPECT_EQ(CompletionPopup_GetSelectedText(&list), CompletionPopup_GetRow(&list, 2).Text);
  EXPECT_TRUE(CompletionPopup_IsVisible(&list));
  PressKey("Escape");
  EXPECT_FALSE(CompletionPopup_IsVisible(&list));
  EXPECT_EQ(U8(CodeView_GetLineText(v, 12)).substr(0, 4), "val ");
  // Another word at the same place: the same list, where it was.
  PressKey("BackSpace");
  PressKey("BackSpace");
  PressKey("BackSpace");
  TypeFast({"Val"}, false);
  ASSERT_TRUE(CompletionPopup_IsVisible(&list));
  EXPECT_EQ(list.PopupHost, popup);
  EXPECT_EQ(popup->x, x);
  EXPECT_EQ(popup->y, y);
  EXPECT_EQ(CompletionPopup_GetRow(&list, 0).Text, u"value0");
  // A double click on a row puts its name in place of the word.
  CompletionPopup_RowPoint(&list, 1, &rowX, &rowY);
  Click(static_cast<float>(x + rowX + 40), static_cast<float>(y + rowY), SDL_BUTTON_LEFT, 2);
  EXPECT_FALSE(CompletionPopup_IsVisible(&list));
  EXPECT_EQ(U8(CodeView_GetLineText(v, 12)).substr(0, 7), "value1 ");
  // Near the window's right edge the list would pass it.
  int32_t w = 0, h = 0;
  vxHost_ClientSize(Host(), &w, &h);
  int64_t at = lineStart + 8;
  for (int32_t px = 0, py = 0; at < lineStart + 200; ++at) {
    CodeView_PointFromPosition(v, at, &px, &py);
    if (editor.left + px > w - 120) break;
  }
  CodeView_GotoPos(v, at);
  TypeFast({"val"}, false);
  ASSERT_TRUE(CompletionPopup_IsVisible(&list));
  EXPECT_FALSE(list.PopupHost->inWindow);
  EXPECT_NE(list.PopupHost->window, nullptr);
  Shot("completion_own_window");
  PressKey("Escape");
  EXPECT_FALSE(CompletionPopup_IsVisible(&list));
}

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

// The string functions are written with their "$" as often as without it:
// both spellings show the keyword's tip.
TEST_F(IntelTyping, AStringFunctionWrittenWithItsDollarShowsItsCallTip) {
  EditBuffer* b = OpenEmptySource();
  ASSERT_NE(b, nullptr);
  for (const char* typed : {"print Mid(", "print MID$(", "s = Left$(", "Print Chr$("}) {
    SCOPED_TRACE(typed);
    TypeFast({typed}, false);
    EXPECT_TRUE(CodeView_IsCallTipActive(&b->View));
    PressKey("Escape");
    TypeFast({""}, true);
  }
}

// The call tip's window is reused for the next tip and resized, which the
// window system does after the tip is shown: the tip then fills the window
// at its new size, not at the size of the shorter tip before it.
TEST_F(IntelTyping, ALongerCallTipFillsTheWindowOfAShorterOneBeforeIt) {
  EditBuffer* b = OpenSource(
      "function Ab() as integer\n  return 1\nend function\n"
      "sub LongerProcedureName(first as integer, second as string, third as double)\nend sub\n");
  ASSERT_NE(b, nullptr);
  TypeFast({"Ab("}, false);
  VX_HOST* tip = vxCodeEdit_GetCallTipWindow();
  ASSERT_NE(tip, nullptr);
  int32_t shortWidth = 0, shortHeight = 0;
  vxHost_ClientSize(tip, &shortWidth, &shortHeight);
  TypeFast({")"}, true);
  EXPECT_EQ(vxCodeEdit_GetCallTipWindow(), nullptr);
  TypeFast({"LongerProcedureName("}, false);
  ASSERT_EQ(vxCodeEdit_GetCallTipWindow(), tip);
  int32_t width = 0, height = 0;
  EXPECT_TRUE(PumpUntil([&] {
    vxHost_ClientSize(tip, &width, &height);
    return width > shortWidth && height > shortHeight;
  }));
  PumpFor(200);
  const VX_WIDGET* node = vxHost_Focus(tip);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->width, width);
  EXPECT_EQ(node->height, height);
  Shot("call_tip_after_a_shorter_one");
}

// A shortcut the user made of Shift and Space, pressed on the keyboard:
// SDL sends the space it types behind the press, which must not land in
// the code beside what the command did, also when the completion list was
// open and passed the press on to the window.
TEST_F(IntelTyping, AShiftSpaceShortcutRunsItsCommandAndTypesNoSpace) {
  ASSERT_TRUE(
      WriteAtomic(ConfigDir() + "/keybindings.toml", "format = 1\n[bindings]\nDuplicateLine = 'Shift+Spacebar'\n"));
  EditBuffer* b = OpenEmptySource();
  ASSERT_NE(b, nullptr);
  CodeView* v = &b->View;
  TypeFast({"x = 1"}, false);
  PressKey("shift+space");
  EXPECT_EQ(U8(CodeView_GetText(v)), "x = 1\nx = 1");
  PressKey("space");  // the caret stayed on the line it was on
  EXPECT_EQ(U8(CodeView_GetText(v)), "x = 1 \nx = 1");
  PressKey("BackSpace");
  PressKey("Return");
  TypeFast({"dim n as inte"}, false);
  ASSERT_TRUE(CompletionPopup_IsVisible(&window.Completion));
  PressKey("shift+space");
  EXPECT_FALSE(CompletionPopup_IsVisible(&window.Completion));
  EXPECT_EQ(U8(CodeView_GetText(v)), "x = 1\ndim n as inte\ndim n as inte\nx = 1");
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

// Typing the closer that Enter already put below the block leaves one, in
// line with its opener, and one undo brings back the state before that Enter.
TEST_F(IntelTyping, ATypedCloserTakesThePlaceOfTheInsertedOne) {
  EditBuffer* b = OpenEmptySource();
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(window.Config.Settings.auto_end);
  TypeFast({"For i = 1 To 3", "Print i", "Next"}, true);
  EXPECT_EQ(U8(CodeView_GetText(&b->View)), "For i = 1 To 3\n    Print i\nNext\n");
  PressKey("ctrl+z");
  EXPECT_EQ(U8(CodeView_GetText(&b->View)), "For i = 1 To 3\n    Print i\n    Next\nnext");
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
  EXPECT_EQ(U8(CodeView_GetText(&b->View)), "sub Work()\nend sub\n\nend sub sub");
}

// A whole program typed as people type it, keywords with capitals or
// without, at full speed, quickly and slowly, with Enter after each line
// and no indentation of its own: the editor indents it by block depth,
// every closer typed takes the place of the one Enter put below its block,
// the saved file is what was typed, and this build's vexa compiles it.
struct Pace {
  int delayMs;
  bool capitals;
};
void PrintTo(const Pace& p, std::ostream* os) {
  *os << p.delayMs << " ms, " << (p.capitals ? "capitals" : "lower case");
}

// A line of a typed program: its block depth and its text.
struct ProgramLine {
  int depth;
  const char* text;
};

class TypedProgram : public IntelTyping, public ::testing::WithParamInterface<Pace> {
 protected:
  // Types the lines at the pace given, in small letters unless capitals,
  // with Enter after each and no indentation; saves the file, checks it
  // holds the lines indented by depth, builds it with this build's vexa
  // and checks what it prints.
  template <size_t N>
  void TypeSaveAndRun(const ProgramLine (&program)[N], const Pace& pace, const std::string& printed) {
    EditBuffer* b = OpenEmptySource();
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(window.Config.Settings.auto_indent && window.Config.Settings.auto_end);
    std::vector<std::string> typed;
    std::string expected;
    for (const ProgramLine& row : program) {
      std::string line = row.text;
      if (!pace.capitals)
        for (char& c : line) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      typed.push_back(line);
      expected += std::string(static_cast<size_t>(4 * row.depth), ' ') + line + "\n";
    }
    TypeFast(typed, true, pace.delayMs);
    EXPECT_FALSE(CompletionPopup_IsVisible(&window.Completion));
    PressKey("ctrl+s");
    ASSERT_TRUE(PumpUntil([&] { return !IsBufferModified(*b); }, 5000));
    ASSERT_EQ(ReadFile(Root() + "/main.vexa"), expected);
    const std::string command = "cd '" + Root() + "' && env XDG_CACHE_HOME='" + Root() + "/cache' VEXA_CLANG= '" +
                                VEXA_EXE + "' main.vexa -o prog >build.txt 2>&1 && ./prog >run.txt 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << ReadFile(Root() + "/build.txt") << ReadFile(Root() + "/run.txt");
    EXPECT_EQ(ReadFile(Root() + "/run.txt"), printed);
  }
};

const ProgramLine kProgram[] = {
    {0, "Dim total As Integer"},
    {0, "Dim word As String"},
    {0, "Dim i As Integer"},
    {0, "For i = 1 To 4"},
    {1, "If i Mod 2 = 0 Then"},
    {2, "total = total + i"},
    {1, "ElseIf i = 3 Then"},
    {2, "total = total + 10"},
    {1, "Else"},
    {2, "total = total - 1"},
    {1, "End If"},
    {0, "Next"},
    {0, "Select Case total"},
    {0, "Case 15"},
    {1, "word = \"fifteen\""},
    {0, "Case Else"},
    {1, "word = \"other\""},
    {0, "End Select"},
    {0, "Dim n As Integer = 0"},
    {0, "Do"},
    {1, "n = n + 1"},
    {0, "Loop Until n >= 3"},
    {0, "While n > 0"},
    {1, "n = n - 1"},
    {1, "If n = 1 Then"},
    {2, "Print \"one left\""},
    {1, "End If"},
    {0, "Wend"},
    {0, "Print word; total"},
};

TEST_P(TypedProgram, SavesWhatWasTypedIndentedByDepthAndCompiles) {
  // i = 1 takes 1 away, 2 and 4 add themselves, 3 adds 10: 15.
  TypeSaveAndRun(kProgram, GetParam(), "one left\nfifteen 15\n");
}

INSTANTIATE_TEST_SUITE_P(Paces, TypedProgram,
                         ::testing::Values(Pace{0, true}, Pace{0, false}, Pace{15, true}, Pace{15, false},
                                         Pace{80, true}, Pace{80, false}),
                         [](const ::testing::TestParamInfo<Pace>& info) {
                           return (info.param.capitals ? "Capitals" : "LowerCase") +
                                  std::to_string(info.param.delayMs) + "ms";
                         });

// Enter after a word whose list row differs only in letter case breaks the
// line and keeps the word as typed.
TEST_F(IntelTyping, EnterAfterAWordTheListHasInAnotherCaseBreaksTheLine) {
  EditBuffer* b = OpenEmptySource();
  ASSERT_NE(b, nullptr);
  TypeFast({"Dim s As String", "If s = \"\" Then", "Print 1"}, true);
  EXPECT_EQ(U8(CodeView_GetText(&b->View)), "Dim s As String\nIf s = \"\" Then\n    Print 1\n    \nend if");
  EXPECT_FALSE(CompletionPopup_IsVisible(&window.Completion));
}

// A call tip left open does not keep the keys once the user goes on to
// something else: after Ctrl+Tab the letters land in the file now shown,
// after Ctrl+F in the find bar, never in the file with the tip.
TEST_F(IntelTyping, ACallTipLeftOpenGivesUpTheKeysWhenTheUserMovesOn) {
  EditBuffer* other = OpenEmptySource();
  ASSERT_NE(other, nullptr);
  ASSERT_TRUE(OpenFile(window, U16(WriteFile("second.vexa", ""))));
  EditBuffer* b = GetActiveBuffer(window);
  ASSERT_NE(b, other);
  TypeFast({"print Len("}, false);
  ASSERT_TRUE(CodeView_IsCallTipActive(&b->View));
  PressKey("ctrl+Tab");
  ASSERT_EQ(GetActiveBuffer(window), other);
  TypeFast({"x = 1"}, false);
  EXPECT_EQ(U8(CodeView_GetText(&other->View)), "x = 1");
  EXPECT_EQ(U8(CodeView_GetText(&b->View)), "print Len(");
  TypeFast({"", "print Len("}, false);
  ASSERT_TRUE(CodeView_IsCallTipActive(&other->View));
  PressKey("ctrl+f");
  TypeFast({"abc"}, false);
  EXPECT_EQ(GetFindText(window.FindBar.get()), u"abc");
  EXPECT_EQ(U8(CodeView_GetText(&other->View)), "x = 1print Len(");
}

// Blocks of every other kind, nested, typed at full speed without a stop
// and without indentation of its own, in capitals or in small letters: a
// type with its fields, a function and a sub with a With block, Select
// Case nested in a Case, Do inside For. The lists that "As ", "." and "("
// open while typing take nothing of it, each closer typed takes the place
// of the one Enter put below its block, and the saved file runs.
const ProgramLine kBlocks[] = {
    {0, "Type Point"},
    {1, "x As Integer"},
    {1, "y As Integer"},
    {0, "End Type"},
    {0, "Function Twice(n As Integer) As Integer"},
    {1, "Return n * 2"},
    {0, "End Function"},
    {0, "Sub Show(p As Point)"},
    {1, "With p"},
    {2, "If .x = 4 Then Print \"four\""},
    {1, "End With"},
    {0, "End Sub"},
    {0, "Dim q As Point"},
    {0, "q.x = Twice(2)"},
    {0, "q.y = 3"},
    {0, "Select Case q.x"},
    {0, "Case 4"},
    {1, "Select Case q.y"},
    {1, "Case 3"},
    {2, "Print \"both\""},
    {1, "Case Else"},
    {2, "Print \"x only\""},
    {1, "End Select"},
    {0, "Case Else"},
    {1, "Print \"neither\""},
    {0, "End Select"},
    {0, "For i As Integer = 1 To 2"},
    {1, "Do While q.y > 0"},
    {2, "q.y = q.y - 1"},
    {1, "Loop"},
    {0, "Next"},
    {0, "If q.y = 0 Then Print \"done\""},
    {0, "Show q"},
};

class TypedBlocks : public TypedProgram {};

// q.x is twice 2 and q.y 3; the loop brings q.y down to 0.
TEST_P(TypedBlocks, SaveIndentedByDepthAndRun) {
  TypeSaveAndRun(kBlocks, GetParam(), "both\ndone\nfour\n");
}

INSTANTIATE_TEST_SUITE_P(FullSpeed, TypedBlocks, ::testing::Values(Pace{0, true}, Pace{0, false}),
                         [](const ::testing::TestParamInfo<Pace>& info) {
                           return std::string(info.param.capitals ? "Capitals" : "LowerCase");
                         });

}  // namespace intel_typing_test
