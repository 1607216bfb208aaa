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
#include "vxControls/vxForms/vxForms.h"

namespace {

class DialogPlace : public mwtest::X11WindowTest {};

TEST_F(DialogPlace, TheSettingsDialogIsCentredOnTheMainWindow) {
  Create();
  SDL_Window* main = Host()->window;
  ASSERT_NE(main, nullptr);
  // Off the screen's centre: the top left quarter of a 1280 x 900 screen.
  SDL_SetWindowSize(main, 1000, 700);
  SDL_SetWindowPosition(main, 20, 30);
  SDL_SyncWindow(main);
  PumpFor(300);
  int mx = 0, my = 0, mw = 0, mh = 0;
  SDL_GetWindowPosition(main, &mx, &my);
  SDL_GetWindowSize(main, &mw, &mh);
  vx::OpenSettingsDialog(window, 0);
  ASSERT_NE(window.SettingsDialog, nullptr);
  SDL_Window* dialog = vxForm_Host(window.SettingsDialog->form)->window;
  SDL_SyncWindow(dialog);
  PumpFor(300);
  int dx = 0, dy = 0, dw = 0, dh = 0;
  SDL_GetWindowPosition(dialog, &dx, &dy);
  SDL_GetWindowSize(dialog, &dw, &dh);
  // Centres within a few pixels (the frame the manager adds).
  EXPECT_NEAR(dx + dw / 2, mx + mw / 2, 40) << "main " << mx << "," << my << " " << mw << "x" << mh << "  dialog " << dx
                                            << "," << dy << " " << dw << "x" << dh;
  EXPECT_NEAR(dy + dh / 2, my + mh / 2, 40);
  vx::FinishSettingsDialog(window, 0);
}

// The About box grows when a translation wraps: it is still centred (it
// was grown just after being mapped, and the window manager placed it
// at the screen's edge).
TEST_F(DialogPlace, TheGrownAboutBoxIsCentredOnTheMainWindow) {
  ASSERT_TRUE(vx::WriteAtomic(ConfigDir() + "/settings.toml", "[ui]\nlanguage = 'de'\n").Ok());
  Create();
  SDL_Window* main = Host()->window;
  ASSERT_NE(main, nullptr);
  SDL_SetWindowSize(main, 1000, 700);
  SDL_SetWindowPosition(main, 20, 30);
  SDL_SyncWindow(main);
  PumpFor(300);
  int mx = 0, my = 0, mw = 0, mh = 0;
  SDL_GetWindowPosition(main, &mx, &my);
  SDL_GetWindowSize(main, &mw, &mh);
  vx::OpenAboutDialog(window);
  ASSERT_NE(window.AboutBox, nullptr);
  SDL_Window* dialog = vxForm_Host(window.AboutBox->Form)->window;
  SDL_SyncWindow(dialog);
  PumpFor(300);
  int dx = 0, dy = 0, dw = 0, dh = 0;
  SDL_GetWindowPosition(dialog, &dx, &dy);
  SDL_GetWindowSize(dialog, &dw, &dh);
  EXPECT_GT(dh, 270);  // grown for the German rows
  EXPECT_NEAR(dx + dw / 2, mx + mw / 2, 40) << "main " << mx << "," << my << " " << mw << "x" << mh << "  dialog " << dx
                                            << "," << dy << " " << dw << "x" << dh;
  EXPECT_NEAR(dy + dh / 2, my + mh / 2, 40);
  vx::CloseAboutDialog(window);
}

}  // namespace
