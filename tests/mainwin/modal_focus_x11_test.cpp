// A question box up while the user goes back to the window it blocks (Alt+Tab,
// the task bar): the box takes the keyboard, so Escape answers it. The box
// once stayed deaf to every key until it was clicked, the main window's
// keys being dropped while the box ran. Needs a real X server with openbox.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/commands.h"
#include "mainwin/hooks.h"
#include "tests/mainwin/x11_fixture.h"
#include "vxControls/vxApp/vxApp.h"

namespace modal_focus_x11_test {

using namespace vx;

std::string Xdotool(const std::string& args) { return mwtest::PrivateDisplay::Xdotool(args); }

// The shown dialog window other than the main window, or none.
VX_HOST* OpenDialog(VX_HOST* main) {
  for (int32_t i = 0; i < vxHost_Count(); ++i) {
    VX_HOST* h = vxHost_At(i);
    if (h != main && h->kind == VX_HOST_DIALOG && !h->closed && h->window &&
        !(SDL_GetWindowFlags(h->window) & SDL_WINDOW_HIDDEN))
      return h;
  }
  return nullptr;
}

class ModalFocus : public mwtest::X11WindowTest {
 protected:
  // Runs on turns of the box's own loop: once the box is up, the main window
  // is made active as the user makes it; a while later Escape is pressed;
  // should the box still be open long after, it is ended to end the test.
  static void Step(void* data) {
    auto* t = static_cast<ModalFocus*>(data);
    VX_HOST* box = OpenDialog(t->Host());
    const Uint64 now = SDL_GetTicks();
    if (t->phase == 0 && box) {
      Xdotool("windowactivate --sync " + t->ide);
      t->phase = 1;
      t->since = now;
    } else if (t->phase == 1 && now - t->since > 700) {
      Xdotool("key Escape");
      t->phase = 2;
      t->since = now;
    } else if (t->phase == 2 && box && now - t->since > 5000) {
      t->stuck = true;
      vxHost_EndModal(box, 0);
      return;
    }
    if (t->phase < 2 || box) vxApp_Post(Step, t);
  }
  std::string ide;
  int phase = 0;
  Uint64 since = 0;
  bool stuck = false;
};

TEST_F(ModalFocus, EscapeReachesTheSaveQuestionAfterTheUserWentBackToTheMainWindow) {
  if (access("/usr/bin/openbox", X_OK) != 0) VX_SKIP_FOR_TOOL("/usr/bin/openbox is not installed");
  window.AskHook = DefaultAsk;  // the real box, not the recorder
  Create();
  ASSERT_TRUE(OpenDocument(window, U16(WriteFile("a.vexa", "print 1\n"))));
  Type("x");
  PumpFor(300);
  ide = std::to_string(
      SDL_GetNumberProperty(SDL_GetWindowProperties(Host()->window), SDL_PROP_WINDOW_X11_WINDOW_NUMBER, 0));
  ASSERT_NE(ide, "0");
  ASSERT_TRUE(vxApp_Post(Step, this));
  RunCommand(window, kCmdFileClose);  // asks whether to save; Escape is Cancel
  EXPECT_FALSE(stuck) << "Escape never reached the box";
  EXPECT_EQ(phase, 2);
  ASSERT_NE(GetActiveBuffer(window), nullptr);  // cancelled: the buffer stays open
  EXPECT_EQ(GetBufferText(*GetActiveBuffer(window)), u"xprint 1\n");
}

}  // namespace modal_focus_x11_test
