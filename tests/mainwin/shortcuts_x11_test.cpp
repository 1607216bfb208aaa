// The Keyboard Shortcuts dialog driven by keys from a real X server, as a
// keyboard sends them: each dialog takes the keyboard when it opens, gives
// it back to the one below when it closes, and Escape twice leaves the keys
// as they were with the code's editor taking keys again. Needs a real X
// server with openbox.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "documents/documents.h"
#include "keysdlg/keys_dialog.h"
#include "mainwin/buffers.h"
#include "tests/mainwin/x11_fixture.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"

namespace shortcuts_x11_test {

using namespace vx;

class ShortcutsX11 : public mwtest::X11WindowTest {
 protected:
  // One step of the user's: once `ready` holds, the keys (xdotool's words) are sent.
  struct Step {
    std::function<bool()> ready;
    std::string keys;
  };
  // Runs on turns of the dialogs' loops; a step not ready for long ends the dialogs.
  static void Drive(void* data) {
    auto* t = static_cast<ShortcutsX11*>(data);
    if (t->next >= t->steps.size()) return;
    const Uint64 now = SDL_GetTicks();
    if (t->since == 0) t->since = now;
    if (t->steps[t->next].ready()) {
      if (!t->steps[t->next].keys.empty()) mwtest::PrivateDisplay::Xdotool(t->steps[t->next].keys);
      ++t->next;
      t->since = now;
    } else if (now - t->since > 10000) {
      t->stuck = true;
      KeysDialog* keys = t->window.KeysDialog;
      if (keys && keys->Assign && keys->Assign->Running) vxForm_EndModal(keys->Assign->Form, 0);
      else if (keys) EndKeysDialog(*keys, false);
      t->since = now;
    }
    SDL_Delay(2);
    vxApp_Post(Drive, t);
  }
  bool HasKeyboard(VX_FORM* form) { return form && SDL_GetKeyboardFocus() == form->Host->window; }
  std::vector<Step> steps;
  size_t next = 0;
  Uint64 since = 0;
  bool stuck = false;
};

TEST_F(ShortcutsX11, EachDialogTakesTheKeysAndEscapeTwiceGivesThemBackToTheCode) {
  if (access("/usr/bin/openbox", X_OK) != 0) VX_SKIP_FOR_TOOL("/usr/bin/openbox is not installed");
  Create();
  ASSERT_TRUE(OpenDocument(window, U16(WriteFile("a.vexa", "one\n"))));
  CodeView* view = GetActiveEditor(window);
  CodeView_GotoPos(view, 0);
  CodeView_Focus(view);
  PumpFor(300);
  KeysDialog*& keys = window.KeysDialog;
  auto duplicateLine = [&] {
    const int32_t n = SelectedBinding(*keys);
    return n >= 0 && DescriptionText(*keys, static_cast<size_t>(n)) == u"Duplicate Line";
  };
  steps = {
      {[&] { return keys && HasKeyboard(keys->Form); }, "type --delay 0 LINE"},
      // Select Line, Delete Line, Duplicate Line: the third row.
      {[&] { return keys->FilterText == u"LINE"; }, "key --delay 0 Tab Down Down Return"},
      {[&] { return keys->Assign && HasKeyboard(keys->Assign->Form); }, "key alt+shift+F12"},
      {[&] { return keys->Assign->ShortcutText == u"Alt+Shift+F12"; }, "key Escape"},
      {[&] { return !keys->Assign && HasKeyboard(keys->Form) && duplicateLine(); }, "key Escape"},
      {[&] { return !keys; }, ""},
  };
  ASSERT_TRUE(vxApp_Post(Drive, this));
  RunWhilePumping({"/usr/bin/xdotool", "key", "ctrl+k"});
  ASSERT_TRUE(PumpUntil([&] { return next >= steps.size(); }, 30000)) << "the keys stopped at step " << next;
  EXPECT_FALSE(stuck) << "a step waited in vain";
  PumpFor(300);
  RunWhilePumping({"/usr/bin/xdotool", "key", "ctrl+d", "alt+shift+F12"});
  PumpFor(300);
  EXPECT_EQ(U8(CodeView_GetText(view)), "one\none\n") << "Ctrl+D still duplicates; the cancelled chord does nothing";
}

}  // namespace shortcuts_x11_test
