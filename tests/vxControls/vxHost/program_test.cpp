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
