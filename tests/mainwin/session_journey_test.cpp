// The IDE closed and started again on the same configuration folder, with
// real keys in between: what comes back is what was left, whatever other
// programs did to the files meanwhile.
#include <string>

#include "base/text.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/session.h"
#include "tests/mainwin/mw_fixture.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"

namespace session_journey_test {

using namespace vx;

class SessionJourney : public mwtest::MainWindowTest {
 protected:
  void Restart() {
    Destroy();
    InitMainWindowRecord(window);
    Create();
    RestoreWindowSession(window, true);
    Pump();
  }
};

// The session keeps each tab's caret as a place in the file's bytes. A file
// changed by another program before the next start can put that place
// inside a character or between the CR and the LF of a line end; the caret
// was put there as it was, and what the user typed split the character
// (saved as broken bytes) or the line end.
TEST_F(SessionJourney, ACaretKeptInAFileChangedMeanwhileLandsOnACharacterBoundary) {
  const std::string notes = WriteFile("Notes.vexa", "Print \"Caf\xC3\xA9\"\r\nPrint 2\r\n");
  const std::string other = WriteFile("Other.vexa", "A\r\nB\r\n");
  Create();
  ASSERT_TRUE(OpenFile(window, U16(notes)));
  Press(SDLK_END);  // after the closing quote: byte 13
  ASSERT_TRUE(OpenFile(window, U16(other)));
  Press(SDLK_DOWN);
  Press(SDLK_END);  // after B: byte 4
  ASSERT_EQ(CodeView_GetCaretPos(GetActiveEditor(window)), 4);
  Press(SDLK_TAB, SDL_KMOD_LCTRL);
  ASSERT_EQ(GetActivePath(window), U16(notes));
  ASSERT_EQ(CodeView_GetCaretPos(GetActiveEditor(window)), 13);
  RequestClose();

  // Byte 13 is now inside the second é, byte 4 between CR and LF.
  WriteFile("Notes.vexa", "Print \"Caf\xC3\xA9\xC3\xA9\"\r\n");
  WriteFile("Other.vexa", "ABC\r\nD\r\n");
  Restart();
  ASSERT_EQ(window.Docs.Buffers.size(), 2u);
  ASSERT_EQ(GetActivePath(window), U16(notes));
  Type("!");
  Ctrl(SDLK_S);
  EXPECT_EQ(ReadFile(notes), "Print \"Caf\xC3\xA9\xC3\xA9!\"\r\n");
  Press(SDLK_TAB, SDL_KMOD_LCTRL);
  ASSERT_EQ(GetActivePath(window), U16(other));
  Type("!");
  Ctrl(SDLK_S);
  EXPECT_EQ(ReadFile(other), "ABC\r\n!D\r\n");
}

// Several tabs, a split, carets in each, an untitled tab and an edited file
// whose changes the user lets go at the close: the next start has each
// file once in tab order with its caret, the split with pane 1's file in
// front, the edited file as it is on disk and no untitled tab.
TEST_F(SessionJourney, TabsSplitAndCaretsComeBackOnceEachWithoutWhatWasLetGo) {
  const std::string a = WriteFile("Alpha.vexa", "Sub Main()\n  Print 1\nEnd Sub\n");
  const std::string b = WriteFile("Beta.vexa", "Print 2\nPrint 3\n");
  const std::string c = WriteFile("Gamma.vexa", "Print 4\n");
  Create();
  Ctrl(SDLK_N);  // the New picker; Enter takes its empty file
  Press(SDLK_RETURN);
  Type("' a note");
  for (const std::string* f : {&a, &b, &c}) ASSERT_TRUE(OpenFile(window, U16(*f)));
  ASSERT_EQ(window.Docs.Buffers.size(), 4u) << "the untitled tab with text stays";
  Type("zz");
  const SDL_Keymod ctrlShift = SDL_Keymod(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT);
  Press(SDLK_TAB, ctrlShift);
  ASSERT_EQ(GetActivePath(window), U16(b));
  Press(SDLK_TAB, ctrlShift);
  ASSERT_EQ(GetActivePath(window), U16(a));
  Press(SDLK_DOWN);
  Press(SDLK_END);  // Alpha: line 2, after "  Print 1"
  Press(SDLK_BACKSLASH, ctrlShift);  // top and bottom; Beta, shown last before, in pane 2
  ASSERT_EQ(window.Docs.SplitMode, PaneSplit::TopBottom);
  ASSERT_EQ(window.Docs.Pane2Buffer, FindOpenBuffer(window, U16(b)));
  ASSERT_EQ(GetActivePath(window), U16(b));
  Press(SDLK_DOWN);  // Beta: line 2
  askAnswers = {kIdDontSave, kIdDontSave};
  RequestClose();
  ASSERT_EQ(asks.size(), 2u) << "Gamma.vexa and the untitled tab";

  Restart();
  ASSERT_EQ(window.Docs.Buffers.size(), 3u);
  EXPECT_EQ(window.Docs.Buffers[0]->Path, U16(a));
  EXPECT_EQ(window.Docs.Buffers[1]->Path, U16(b));
  EXPECT_EQ(window.Docs.Buffers[2]->Path, U16(c));
  EXPECT_EQ(window.Docs.SplitMode, PaneSplit::TopBottom);
  ASSERT_NE(window.Docs.Pane1Buffer, nullptr);
  EXPECT_EQ(window.Docs.Pane1Buffer->Path, U16(a));
  ASSERT_NE(window.Docs.Pane2Buffer, nullptr);
  EXPECT_EQ(window.Docs.Pane2Buffer->Path, U16(b));
  EXPECT_EQ(GetActivePath(window), U16(a)) << "pane 1 has the focus";
  EXPECT_EQ(CodeView_GetCaretLine(&window.Docs.Buffers[0]->View), 2);
  EXPECT_EQ(CodeView_GetCaretColumn(&window.Docs.Buffers[0]->View), 10);
  EXPECT_EQ(CodeView_GetCaretLine(&window.Docs.Buffers[1]->View), 2);
  EXPECT_EQ(CodeView_GetText(&window.Docs.Buffers[2]->View), u"Print 4\n");
  EXPECT_FALSE(IsBufferModified(*window.Docs.Buffers[2]));
  Type("' x");
  EXPECT_EQ(CodeView_GetLineText(&window.Docs.Buffers[0]->View, 1), u"  Print 1' x") << "the keys go to pane 1";
}

}  // namespace session_journey_test
