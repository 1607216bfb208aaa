// Dialogs open centred on the main window, wherever that window is, under a
// real window manager (which places a window at the position it is handed
// when it is mapped).
#include <gtest/gtest.h>

#include "dialogs/about_dialog.h"
#include "dialogs/settings_dialog.h"
#include "mainwin/help.h"
#include "mainwin/settings_apply.h"
#include "platform/fs.h"
#include "tests/mainwin/x11_fixture.h"
#include "vxControls/vxApp/vxForms.h"

namespace dialog_place_test {

struct Box {
  int x = 0, y = 0, w = 0, h = 0;
};

Box WindowBox(SDL_Window* w) {
  Box b;
  SDL_GetWindowPosition(w, &b.x, &b.y);
  SDL_GetWindowSize(w, &b.w, &b.h);
  return b;
}

class DialogPlace : public mwtest::X11WindowTest {
 protected:
  // A screen where a window the manager places itself does not land near
  // the main window's centre by chance.
  static void SetUpTestSuite() { StartDisplay("1600x1000x24", true); }
  // Creates the main window off the screen's centre (the top left of a
  // 1600 x 1000 screen) and gives its place.
  Box PlaceMainWindow() {
    Create();
    SDL_Window* main = Host()->window;
    if (!main) return {};
    SDL_SetWindowSize(main, 1000, 700);
    SDL_SetWindowPosition(main, 20, 30);
    SDL_SyncWindow(main);
    PumpFor(300);
    return WindowBox(main);
  }
  // The dialog's place once mapped and settled; its centre is the main
  // window's within a few pixels (the frame the manager adds). The window
  // manager may place a window again a good while after it was mapped
  // (when it grew just after), so the check waits well past that.
  Box ExpectCentred(SDL_Window* dialog, const Box& main) {
    SDL_SyncWindow(dialog);
    PumpFor(1500);
    const Box d = WindowBox(dialog);
    EXPECT_NEAR(d.x + d.w / 2, main.x + main.w / 2, 40) << "main " << main.x << "," << main.y << " " << main.w << "x"
                                                        << main.h << "  dialog " << d.x << "," << d.y << " " << d.w
                                                        << "x" << d.h;
    EXPECT_NEAR(d.y + d.h / 2, main.y + main.h / 2, 40);
    return d;
  }
};

TEST_F(DialogPlace, TheSettingsDialogIsCentredOnTheMainWindow) {
  const Box main = PlaceMainWindow();
  ASSERT_GT(main.w, 0);
  vx::OpenSettingsDialog(window, 0);
  ASSERT_NE(window.SettingsDialog, nullptr);
  ExpectCentred(vxForm_Host(window.SettingsDialog->form)->window, main);
  vx::FinishSettingsDialog(window, 0);
}

// The About box grows when a translation wraps: it is still centred. (A
// box grown just after being mapped was placed again by the window manager,
// at its own place, on most openings but not all: the box is opened a few
// times.)
TEST_F(DialogPlace, TheGrownAboutBoxIsCentredOnTheMainWindow) {
  ASSERT_TRUE(vx::WriteAtomic(ConfigDir() + "/settings.toml", "[ui]\nlanguage = 'de'\n").Ok());
  const Box main = PlaceMainWindow();
  ASSERT_GT(main.w, 0);
  for (int opening = 1; opening <= 4; ++opening) {
    SCOPED_TRACE("opening " + std::to_string(opening));
    vx::OpenAboutDialog(window);
    ASSERT_NE(window.AboutBox, nullptr);
    const Box d = ExpectCentred(vxForm_Host(window.AboutBox->Form)->window, main);
    EXPECT_GT(d.h, 270);  // grown for the German rows
    vx::CloseAboutDialog(window);
    PumpFor(100);
  }
}

}  // namespace dialog_place_test
