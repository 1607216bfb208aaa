// A question box up while the user goes back to the window it blocks (Alt+Tab,
// the task bar): the box takes the keyboard, so Escape answers it. The box
// once stayed deaf to every key until it was clicked, the main window's
// keys being dropped while the box ran. Needs a real X server with openbox.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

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

// What xprop says of a window's WM_TRANSIENT_FOR: the owner's window id,
// or "" when the window has none.
std::string TransientFor(SDL_Window* w) {
  const auto id = SDL_GetNumberProperty(SDL_GetWindowProperties(w), SDL_PROP_WINDOW_X11_WINDOW_NUMBER, 0);
  std::string out;
  if (FILE* p = popen(("xprop -id " + std::to_string(id) + " WM_TRANSIENT_FOR 2>/dev/null").c_str(), "r")) {
    char buf[256];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  const size_t hash = out.find("# 0x");
  if (hash == std::string::npos) return "";
  return std::to_string(std::stoul(out.substr(hash + 2), nullptr, 16));
}

class DialogOwner : public mwtest::X11WindowTest {
 protected:
  // Runs on a turn of the dialog's loop: reads what the window manager
  // is told of the dialog's owner, then ends the run.
  static void Look(void* data) {
    auto* t = static_cast<DialogOwner*>(data);
    t->seen.push_back(TransientFor(t->dialog->window));
    vxHost_EndModal(t->dialog, 1);
  }
  VX_HOST* dialog = nullptr;
  std::vector<std::string> seen;
};

// A dialog is shown modally as often as it is needed. Each run, the second
// too, tells the window manager that it is the owner's dialog: without it
// the window is a top-level one of its own, which the window manager may
// place below its owner and lists on the task bar. Ending a run once took
// the owner off it for good.
TEST_F(DialogOwner, ADialogShownAgainIsStillItsOwnersDialog) {
  Create();
  if (access("/usr/bin/xprop", X_OK) != 0) VX_SKIP_FOR_TOOL("/usr/bin/xprop is not installed");
  const std::string owner = std::to_string(
      SDL_GetNumberProperty(SDL_GetWindowProperties(Host()->window), SDL_PROP_WINDOW_X11_WINDOW_NUMBER, 0));
  dialog = vxHost_CreateDialog(Host(), u"Twice", 200, 100, false);
  ASSERT_NE(dialog, nullptr);
  for (int run = 0; run < 2; ++run) {
    ASSERT_TRUE(vxApp_Post(Look, this));
    EXPECT_EQ(vxHost_RunModal(dialog), 1);
    vxHost_Hide(dialog);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{owner, owner}));
  vxHost_Destroy(dialog);
}

}  // namespace modal_focus_x11_test
