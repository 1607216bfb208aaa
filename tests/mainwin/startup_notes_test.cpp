// What the configuration readers found at start-up reaches the user: a
// settings file that does not parse and shortcuts that are not understood
// are named in the status bar and the Log tab, and survive the session's
// restore; opening the broken settings file puts the caret on its fault.
#include "mw_fixture.h"

#include "core/settings/settings.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/layout.h"
#include "mainwin/session.h"
#include "mainwin/settings_apply.h"
#include "panels/output_pane.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"

namespace mwtest {
namespace startup_notes_test {

class StartupNotes : public MainWindowTest {
 protected:
  void Start() {
    Create();
    vx::RestoreWindowSession(window, true);
  }
  std::u16string Log() { return vx::GetLogText(window.OutputPane.get()); }
};

TEST_F(StartupNotes, ASettingsFileThatDoesNotParseIsNamedWithItsLine) {
  ASSERT_TRUE(vx::WriteAtomic(ConfigDir() + "/settings.toml", "[editor]\nfont_size = 12\ntab_size = = 3\n").Ok());
  Start();
  EXPECT_EQ(window.StatusMessage.rfind(u"settings.toml:3: ", 0), 0u) << vx::Utf8FromUtf16(window.StatusMessage);
  EXPECT_NE(Log().find(u"settings.toml:3: "), std::u16string::npos);
  // Options opens the file as text, with the caret on the line named.
  vx::OpenSettingsDialog(window, 0);
  vx::EditBuffer* b = vx::GetActiveBuffer(window);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(vx::FileNameOf(b->Path), u"settings.toml");
  EXPECT_EQ(CodeView_GetCaretLine(&b->View), 3);  // 1-based
}

// Values of the wrong type or range fall back to their defaults or are
// clamped, and the user is told which, where: file, line and key.
TEST_F(StartupNotes, IllTypedSettingsAreNamedWithLineAndKey) {
  ASSERT_TRUE(vx::WriteAtomic(ConfigDir() + "/settings.toml",
                              "[editor]\nfont_size = 'huge'\nwrap = true\ntab_size = -3\n[ui]\nexplorer = 1\n")
                  .Ok());
  Start();
  EXPECT_EQ(window.Config.Settings.font_size, vx::DefaultSettings().font_size);
  EXPECT_EQ(window.Config.Settings.tab_size, 1);
  EXPECT_EQ(window.StatusMessage, u"settings.toml:2: font_size: expected a whole number from 6 to 72 (+2 more)");
  const std::u16string log = Log();
  for (const char16_t* line : {u"settings.toml:2: font_size: expected a whole number from 6 to 72\n",
                               u"settings.toml:4: tab_size: -3 is out of range: expected 1 to 16\n",
                               u"settings.toml:6: explorer: expected true or false\n"})
    EXPECT_NE(log.find(line), std::u16string::npos) << vx::Utf8FromUtf16(log);
}

TEST_F(StartupNotes, ShortcutsThatAreNotUnderstoodAreNamed) {
  ASSERT_TRUE(vx::WriteAtomic(ConfigDir() + "/keybindings.toml",
                              "format = 1\n[bindings]\nUndo = 'Hyper+Banana'\nNoSuchCommand = 'Ctrl+J'\n")
                  .Ok());
  Start();
  // Both are named with the file and the line, the status bar shows the
  // first and counts the rest, the Log lists every one.
  EXPECT_EQ(window.StatusMessage,
            u"keybindings.toml:3: Undo: unknown modifier \"Hyper\" in \"Hyper+Banana\"; ignored (+1 more)");
  const std::u16string log = Log();
  for (const char16_t* line : {u"keybindings.toml:3: Undo: unknown modifier \"Hyper\" in \"Hyper+Banana\"; ignored\n",
                               u"keybindings.toml:4: NoSuchCommand: no such command; ignored\n"})
    EXPECT_NE(log.find(line), std::u16string::npos) << vx::Utf8FromUtf16(log);
}

TEST_F(StartupNotes, AGoodConfigurationSaysNothing) {
  Start();
  EXPECT_EQ(window.StatusMessage, u"");
  EXPECT_EQ(Log(), u"");
}

}  // namespace startup_notes_test
}  // namespace mwtest
