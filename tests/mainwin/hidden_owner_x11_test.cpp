// A question asked over a form that has not been shown yet, as a program
// asks one before its main window first shows: the message box, and a
// designed dialog run with vxForm_ShowModal, come up on the screen, so the
// user can answer them with Escape. Both once stayed hidden with their
// owner, SDL showing a window's child only with the window, and the run
// waited for ever. Needs a real X server: the offscreen driver keeps no
// parents.
#include <gtest/gtest.h>

#include "tests/mainwin/x11_fixture.h"
#include "tests/support/sdl_events.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxMessageBox/vxMessageBox.h"

namespace hidden_owner_x11_test {

class HiddenOwner : public mwtest::X11WindowTest {
 protected:
  // Runs on turns of the dialog's own loop: once its window shows, Escape
  // is pressed in it; should it stay hidden for 3 s, its run is ended so
  // that the fault fails the test instead of hanging it.
  static void Step(void* data) {
    auto* t = static_cast<HiddenOwner*>(data);
    if (!t->started) t->started = SDL_GetTicks();
    VX_HOST* d = t->dialog;
    if (d && d->window && !(SDL_GetWindowFlags(d->window) & SDL_WINDOW_HIDDEN)) {
      t->shown = true;
      sdltest::Push(sdltest::KeyEvent(d->windowId, true, SDLK_ESCAPE));
      return;
    }
    if (SDL_GetTicks() - t->started > 3000) {
      vxHost_EndModal(d, -1);
      return;
    }
    vxApp_Post(Step, t);
  }
  void Reset(VX_HOST* running) {
    dialog = running;
    shown = false;
    started = 0;
  }
  VX_HOST* dialog = nullptr;
  bool shown = false;
  Uint64 started = 0;
};

TEST_F(HiddenOwner, DialogsOverAFormNotYetShownComeUpAndAnswerEscape) {
  VX_FORM* main = vxForm_Create(u"not shown yet", 400, 300, nullptr, 1.0f);
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(SDL_GetWindowFlags(vxForm_Host(main)->window) & SDL_WINDOW_HIDDEN);

  VX_WIDGET* box = vxMessageBox_Create(vxForm_Widget(main));
  ASSERT_NE(box, nullptr);
  vxMessageBox_SetTitle(box, u"Start");
  vxMessageBox_SetText(box, u"Restore the last session?");
  vxMessageBox_AddButton(box, u"Yes", 6);
  vxMessageBox_AddButton(box, u"No", 7);
  vxMessageBox_SetCancelResult(box, 2);
  vxMessageBox_FitWindow(box);  // the window the run shows
  Reset(box->host);
  ASSERT_TRUE(vxApp_Post(Step, this));
  EXPECT_EQ(vxMessageBox_ShowModal(box), 2);
  EXPECT_TRUE(shown) << "the message box stayed hidden";

  // A dialog form, twice: the second run shows it again, also still
  // without its owner on the screen.
  VX_FORM* dlg = vxForm_Create(u"Log in", 240, 120, main, 0);
  ASSERT_NE(dlg, nullptr);
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    Reset(vxForm_Host(dlg));
    ASSERT_TRUE(vxApp_Post(Step, this));
    EXPECT_EQ(vxForm_ShowModal(dlg), VXFORM_RESULT_CANCEL);
    EXPECT_TRUE(shown) << "the dialog stayed hidden";
  }
  // The owner stays as the program left it, and a later show brings the
  // owner alone: the ended dialog does not come back with it.
  EXPECT_TRUE(SDL_GetWindowFlags(vxForm_Host(main)->window) & SDL_WINDOW_HIDDEN);
  vxForm_Show(main);
  PumpFor(200);
  EXPECT_FALSE(SDL_GetWindowFlags(vxForm_Host(main)->window) & SDL_WINDOW_HIDDEN);
  EXPECT_TRUE(SDL_GetWindowFlags(vxForm_Host(dlg)->window) & SDL_WINDOW_HIDDEN);
  vxForm_Destroy(main);
}

}  // namespace hidden_owner_x11_test
