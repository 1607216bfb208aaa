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

}  // namespace session_journey_test
