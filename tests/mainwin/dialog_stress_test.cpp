// Every dialog of the main window opened and closed many times through its
// command, with real key events sent to the dialog's own window while its
// modal loop runs, and the main window used in between: nothing may be left
// that refers to a closed window (no host, no open-dialog field), and the
// window keeps working. Under the X11 driver with a window manager, the same
// sequence raced SDL's wake-up event against the destroyed dialog.
#include "mw_fixture.h"

#include "dialogs/about_dialog.h"
#include "documents/documents.h"
#include "dialogs/settings_dialog.h"
#include "keysdlg/keys_dialog.h"
#include "mainwin/buffers.h"
#include "mainwin/commands.h"
#include "mainwin/layout.h"
#include "vxControls/vxApp/vxApp.h"

namespace mwtest {
namespace dialog_stress_test {

class DialogStress : public MainWindowTest {
 protected:
  // The window of the dialog now open, or none.
  using DialogHost = VX_HOST* (*)(vx::MainWindow&);
  struct Closer {
    vx::MainWindow* window;
    DialogHost host;
    SDL_Keycode key;
    int tries;
  };
  // Runs the command; once its dialog is up, the key goes to the dialog.
  void RunWithKey(int32_t command, DialogHost host, SDL_Keycode key) {
    closer_ = {&window, host, key, 0};
    ASSERT_TRUE(vxApp_Post(SendWhenUp, &closer_));
    vx::RunCommand(window, command);
    EXPECT_EQ(host(window), nullptr) << "command " << command << " left its dialog open";
  }
  static void SendWhenUp(void* data) {
    auto* c = static_cast<Closer*>(data);
    VX_HOST* h = c->host(*c->window);
    if (!h) {
      // Not up yet: ask again on a later turn of the loop.
      if (++c->tries < 500) vxApp_Post(SendWhenUp, c);
      return;
    }
    for (bool down : {true, false}) sdltest::Push(sdltest::KeyEvent(h->windowId, down, c->key, SDL_KMOD_NONE));
  }
  Closer closer_{};
};

VX_HOST* AboutHost(vx::MainWindow& w) { return w.AboutBox && w.AboutBox->Form ? w.AboutBox->Form->Host : nullptr; }
VX_HOST* SettingsHost(vx::MainWindow& w) {
  return w.SettingsDialog && w.SettingsDialog->form ? vxForm_Host(w.SettingsDialog->form) : nullptr;
}
VX_HOST* KeysHost(vx::MainWindow& w) { return w.KeysDialog && w.KeysDialog->Form ? vxForm_Host(w.KeysDialog->Form) : nullptr; }

TEST_F(DialogStress, EveryDialogOpensAndClosesManyTimesAndTheWindowKeepsWorking) {
  Create();
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(WriteFile("a.vexa", "print 1\n"))));
  for (int round = 0; round < 25; ++round) {
    SCOPED_TRACE(round);
    RunWithKey(vx::kCmdHelpAbout, AboutHost, SDLK_RETURN);
    Press(SDLK_F7);  // the build picker, straight after the About box closed
    Press(SDLK_ESCAPE);
    RunWithKey(vx::kCmdSettings, SettingsHost, SDLK_ESCAPE);
    RunWithKey(vx::kCmdKeyboardShortcuts, KeysHost, SDLK_ESCAPE);
    RunWithKey(vx::kCmdHelpAbout, AboutHost, SDLK_ESCAPE);
    Type("x");
  }
  Pump();
  vxHost_DestroyClosed();
  EXPECT_EQ(vx::GetBufferText(*vx::GetActiveBuffer(window)).substr(0, 25), std::u16string(25, u'x'));
  EXPECT_EQ(window.ModalDepth, 0);
}

}  // namespace dialog_stress_test
}  // namespace mwtest
