// What the configuration readers found at start-up reaches the user: a
// settings file that does not parse and shortcuts that are not understood
// are named in the status bar and the Log tab, and survive the session's
// restore; opening the broken settings file puts the caret on its fault.
// Each holds for a window that reads its files itself and for one whose
// start read them on a worker while the toolkit started.
#include "mw_fixture.h"

#include "core/settings/settings.h"
#include "documents/documents.h"
#include "documents/preload.h"
#include "mainwin/buffers.h"
#include "mainwin/layout.h"
#include "mainwin/session.h"
#include "mainwin/keys.h"
#include "mainwin/settings_apply.h"
#include "mainwin/startup_config.h"
#include "panels/output_pane.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"

namespace mwtest {
namespace startup_notes_test {

// How the start reads the configuration: the window itself, or the start's
// worker before the window is built (as the program's start does).
enum class Reading { ByTheWindow, Early };
void PrintTo(Reading reading, std::ostream* os) { *os << (reading == Reading::Early ? "read early" : "read by the window"); }

class StartupWindow : public MainWindowTest {
 protected:
  void Start(Reading reading) {
    vx::StartupConfig early;
    vx::DocumentPreload worker;
    if (reading == Reading::Early) {
      vx::StartPreload(worker, {}, vx::StartStartupConfig(early, ConfigDir()));
      window.Config.Startup = &early;
    }
    Create();
    window.Config.Startup = nullptr;
    vx::RestoreWindowSession(window, true);
  }
  std::u16string Log() { return vx::GetLogText(window.OutputPane.get()); }
};

class StartupNotes : public StartupWindow, public ::testing::WithParamInterface<Reading> {
 protected:
  void Start() { StartupWindow::Start(GetParam()); }
};

TEST_P(StartupNotes, ASettingsFileThatDoesNotParseIsNamedWithItsLine) {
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
TEST_P(StartupNotes, IllTypedSettingsAreNamedWithLineAndKey) {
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

TEST_P(StartupNotes, ShortcutsThatAreNotUnderstoodAreNamed) {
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

TEST_P(StartupNotes, AGoodConfigurationSaysNothing) {
  Start();
  EXPECT_EQ(window.StatusMessage, u"");
  EXPECT_EQ(Log(), u"");
}

// Notes made with the interface language in force: the settings file names
// the language, and the shared shortcut is reported in it.
TEST_P(StartupNotes, ASharedShortcutIsNamedInTheLanguageOfTheSettings) {
  ASSERT_TRUE(vx::WriteAtomic(ConfigDir() + "/settings.toml", "[ui]\nlanguage = 'de'\n").Ok());
  ASSERT_TRUE(vx::WriteAtomic(ConfigDir() + "/keybindings.toml", "format = 1\n[bindings]\nFileOpen = 'Primary+N'\n").Ok());
  Start();
  EXPECT_EQ(window.StatusMessage, u"keybindings.toml: FileNew und FileOpen teilen sich Primary+N");
  EXPECT_NE(Log().find(u"keybindings.toml: FileNew und FileOpen teilen sich Primary+N\n"), std::u16string::npos)
      << vx::Utf8FromUtf16(Log());
}

// Both files are kept complete at start: a missing one is written in full,
// a readable one gains what it lacks and keeps what it says.
TEST_P(StartupNotes, TheFilesAreCompletedAndWhatTheySayIsInForce) {
  ASSERT_TRUE(vx::WriteAtomic(ConfigDir() + "/settings.toml", "[editor]\nfont_size = 13\n").Ok());
  Start();
  EXPECT_EQ(window.Config.Settings.font_size, 13);
  const std::string settings = ReadFile(ConfigDir() + "/settings.toml");
  EXPECT_NE(settings.find("font_size = 13"), std::string::npos) << settings;
  EXPECT_NE(settings.find("tab_size = "), std::string::npos) << settings;
  const std::string keys = ReadFile(ConfigDir() + "/keybindings.toml");
  EXPECT_NE(keys.find("FileOpen = "), std::string::npos) << keys;
  // The key map is the bindings': the default chord opens a file.
  EXPECT_EQ(vx::ShortcutOf(window.Config.KeyBindings, vx::kCmdFileOpen), u"Primary+O");
}

INSTANTIATE_TEST_SUITE_P(Readings, StartupNotes, ::testing::Values(Reading::ByTheWindow, Reading::Early),
                         [](const ::testing::TestParamInfo<Reading>& info) {
                           return info.param == Reading::Early ? std::string("ReadEarly") : std::string("ReadByTheWindow");
                         });

// The same configuration gives the same window and files whichever way it
// was read: status line, Log, settings, shortcuts and both files' bytes.
class StartupReadings : public StartupWindow {
 protected:
  struct Outcome {
    std::u16string status, log;
    int64_t fontSize = 0;
    std::u16string undo, language;
    std::string settingsFile, keysFile;
  };
  // kFolder for a file's text puts a folder in its place: a name the
  // readers cannot read as a file.
  static constexpr const char* kFolder = "(a folder)";
  Outcome StartWith(Reading reading, const std::string& settings, const std::string& keys) {
    for (const auto& [name, text] : {std::pair{std::string("settings.toml"), settings},
                                     std::pair{std::string("keybindings.toml"), keys}}) {
      const std::string path = ConfigDir() + "/" + name;
      std::filesystem::remove_all(path);
      if (text == kFolder) {
        EXPECT_TRUE(std::filesystem::create_directory(path));
      } else if (!text.empty()) {
        EXPECT_TRUE(vx::WriteAtomic(path, text).Ok());
      }
    }
    Start(reading);
    Outcome o{window.StatusMessage, Log(), window.Config.Settings.font_size,
              vx::ShortcutOf(window.Config.KeyBindings, vx::kCmdUndo), window.Config.Settings.language,
              ReadFile(ConfigDir() + "/settings.toml"), ReadFile(ConfigDir() + "/keybindings.toml")};
    Destroy();
    vx::InitMainWindowRecord(window);
    return o;
  }
};

TEST_F(StartupReadings, AnEarlyReadStartsTheWindowAsItsOwnReadDoes) {
  struct Case {
    const char* what;
    std::string settings, keys;
  } cases[] = {
      {"no files", "", ""},
      {"a partial settings file", "[editor]\nfont_size = 14\n", ""},
      {"settings that do not parse", "[editor]\ntab_size = = 3\n", ""},
      {"ill-typed settings", "[editor]\nfont_size = 'huge'\n", ""},
      {"settings that are not UTF-8", "[editor]\nfont_size = \xFF\n", ""},
      {"a rebound command", "", "format = 1\n[bindings]\nUndo = 'Primary+Shift+U'\n"},
      {"shortcuts not understood", "", "format = 1\n[bindings]\nUndo = 'Hyper+Banana'\n"},
      {"bindings that are not UTF-8", "", "format = 1\n[bindings]\nUndo = '\xFE'\n"},
      {"a shared shortcut in French", "[ui]\nlanguage = 'fr'\n", "format = 1\n[bindings]\nFileOpen = 'Primary+N'\n"},
      {"a folder for the settings file", kFolder, ""},
      {"a folder for the key file", "", kFolder},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome own = StartWith(Reading::ByTheWindow, c.settings, c.keys);
    const Outcome early = StartWith(Reading::Early, c.settings, c.keys);
    EXPECT_EQ(early.status, own.status) << vx::Utf8FromUtf16(own.status);
    EXPECT_EQ(early.log, own.log);
    EXPECT_EQ(early.fontSize, own.fontSize);
    EXPECT_EQ(early.undo, own.undo);
    EXPECT_EQ(early.language, own.language);
    EXPECT_EQ(early.settingsFile, own.settingsFile);
    EXPECT_EQ(early.keysFile, own.keysFile);
  }
  std::filesystem::remove_all(ConfigDir() + "/keybindings.toml");
}

// A record read for another folder is not applied: the window reads its own.
TEST_F(StartupReadings, ARecordOfAnotherFolderIsNotApplied) {
  const std::string other = Root() + "/other";
  ASSERT_TRUE(vx::CreateDirAll(other).Ok());
  ASSERT_TRUE(vx::WriteAtomic(other + "/settings.toml", "[editor]\nfont_size = 20\n").Ok());
  ASSERT_TRUE(vx::WriteAtomic(ConfigDir() + "/settings.toml", "[editor]\nfont_size = 11\n").Ok());
  vx::StartupConfig early;
  vx::DocumentPreload worker;
  vx::StartPreload(worker, {}, vx::StartStartupConfig(early, other));
  window.Config.Startup = &early;
  Create();
  window.Config.Startup = nullptr;
  EXPECT_EQ(window.Config.Settings.font_size, 11);
  EXPECT_NE(ReadFile(ConfigDir() + "/keybindings.toml"), "") << "the window completed its own folder";
  // A record is applied once: taking it again gives nothing.
  vx::StartupConfig once;
  vx::StartStartupConfig(once, ConfigDir())();
  EXPECT_TRUE(vx::TakeStartupConfig(&once, ConfigDir()));
  EXPECT_FALSE(vx::TakeStartupConfig(&once, ConfigDir()));
}

// A job dropped unrun (no worker took it) does not hold the window: the
// window reads and completes its files itself.
TEST_F(StartupReadings, AJobNeverRunLeavesTheReadingToTheWindow) {
  ASSERT_TRUE(vx::WriteAtomic(ConfigDir() + "/settings.toml", "[editor]\nfont_size = 15\n").Ok());
  vx::StartupConfig early;
  (void)vx::StartStartupConfig(early, ConfigDir());
  window.Config.Startup = &early;
  Create();
  window.Config.Startup = nullptr;
  EXPECT_EQ(window.Config.Settings.font_size, 15);
  EXPECT_NE(ReadFile(ConfigDir() + "/settings.toml").find("tab_size = "), std::string::npos);
  EXPECT_NE(ReadFile(ConfigDir() + "/keybindings.toml"), "");
}

}  // namespace startup_notes_test
}  // namespace mwtest
