// System text input follows the focus; the vxedit program runs its main
// window until asked to close and ends with exit code 0.
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "host_fixture.h"

namespace hosttest {
namespace vxHost_program_test {

using HostTextInput = HostTest;

TEST_F(HostTextInput, IsOnWhileATextNodeHasTheFocus) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* box = Node(vxHost_Root(h), 0, 0, 10, 10);
  VX_WIDGET* button = Node(vxHost_Root(h), 20, 0, 10, 10);
  box->acceptsText = 1;
  vxWidget_SetInputKind(box, VX_INPUT_DECIMAL);
  EXPECT_FALSE(SDL_TextInputActive(h->window));
  vxHost_SetFocus(h, box);
  EXPECT_TRUE(h->textInputOn);
  EXPECT_EQ(h->textInputKind, VX_INPUT_DECIMAL);
  EXPECT_TRUE(SDL_TextInputActive(h->window));
  // A new kind while focused restarts text input with it (no on-screen
  // keyboard here, so without the delay).
  vxWidget_SetInputKind(box, VX_INPUT_PASSWORD);
  EXPECT_EQ(h->textInputKind, VX_INPUT_PASSWORD);
  EXPECT_TRUE(SDL_TextInputActive(h->window));
  EXPECT_FALSE(vxWidget_HasTimer(vxHost_Root(h), kTextInputTimerId));
  vxHost_SetFocus(h, button);
  EXPECT_FALSE(h->textInputOn);
  EXPECT_FALSE(SDL_TextInputActive(h->window));
  // The caret area may be set at any time.
  vxHost_SetFocus(h, box);
  VXRECT caret{2, 1, 3, 9};
  vxWidget_SetTextInputRect(box, &caret, 1);
  SDL_Rect area{};
  int cursor = -1;
  ASSERT_TRUE(SDL_GetTextInputArea(h->window, &area, &cursor));
  EXPECT_EQ(area.x, 2);
  EXPECT_EQ(area.h, 8);
  EXPECT_EQ(cursor, 1);
}

// A popup is typed into through its owner's window: its filter box turns
// text input on there even while the owner's focus takes no text (a picker
// over the start page or the explorer), hands the typed text to the box,
// and hiding or closing the popup gives the owner its own state back.
TEST_F(HostTextInput, APopupsTextFieldTakesTextThroughItsOwnersWindow) {
  struct Case {
    const char* what;
    bool ownerTakesText;
  };
  for (const Case c : {Case{"owner focus takes no text", false}, Case{"owner focus is a text box", true}}) {
    SCOPED_TRACE(c.what);
    VX_HOST* h = MakeHost();
    VX_WIDGET* ownFocus = Node(vxHost_Root(h), 0, 0, 10, 10);
    ownFocus->acceptsText = c.ownerTakesText ? 1 : 0;
    vxHost_SetFocus(h, ownFocus);
    EXPECT_EQ(SDL_TextInputActive(h->window), c.ownerTakesText);
    VX_HOST* p = MakePopup(h);
    VX_WIDGET* filter = Node(vxHost_Root(p), 0, 0, 10, 10);
    filter->acceptsText = 1;
    vxHost_SetFocus(p, filter);
    EXPECT_TRUE(SDL_TextInputActive(h->window));
    Log().clear();
    Push(sdltest::TextEvent(h->windowId, "dbg"));
    vxHost_PumpEvents(h);
    EXPECT_EQ(KindsOf(filter), std::vector<int32_t>{VX_EV_TEXT});
    ASSERT_FALSE(Log().empty());
    EXPECT_EQ(Log().back().text, "dbg");
    vxHost_Hide(p);
    EXPECT_EQ(SDL_TextInputActive(h->window), c.ownerTakesText);
    vxHost_Show(p);
    EXPECT_TRUE(SDL_TextInputActive(h->window));
    vxHost_Close(p);
    EXPECT_EQ(SDL_TextInputActive(h->window), c.ownerTakesText);
    vxHost_Destroy(h);
  }
}

TEST(HostProgram, VxeditRunsUntilAQuitRequestAndExitsWithZero) {
  // SIGTERM reaches the program as a quit request, which asks the main
  // window to close like its close button does.
  const std::string cmd = std::string("SDL_VIDEO_DRIVER=offscreen SDL_RENDER_DRIVER=software "
                                      "timeout --preserve-status -s TERM 3 '") +
                          VXEDIT_EXE + "' >/dev/null 2>&1";
  const int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc)) << rc;
  EXPECT_EQ(WEXITSTATUS(rc), 0);
}

}  // namespace vxHost_program_test
}  // namespace hosttest
