// What the configuration readers found at start-up reaches the user: a
// settings file that does not parse and shortcuts that are not understood
// are named in the status bar and the Log tab, and survive the session's
// restore; opening the broken settings file puts the caret on its fault.
// Each holds for a window that reads its files itself and for one whose
// start read them on a worker while the toolkit started.
#include "mw_fixture.h"
#include "tests/support/fifo_rescuer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "core/settings/settings.h"
#include "dialogs/settings_dialog.h"
#include "documents/documents.h"
#include "documents/preload.h"
#include "mainwin/buffers.h"
#include "mainwin/entry.h"
#include "mainwin/layout.h"
#include "mainwin/session.h"
#include "mainwin/keys.h"
#include "mainwin/settings_apply.h"
#include "mainwin/startup_config.h"
#include "panels/output_pane.h"
#include "vxControls/vxHost/vxHost.h"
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

// A FIFO where a configuration file belongs (left by a script, or made on
// purpose) is not read: reading it would wait for a writer that never comes
// and the window would never appear. The settings say what is wrong.
TEST_P(StartupNotes, AFifoInPlaceOfAConfigurationFileIsNotWaitedOn) {
  for (const char* name : {"settings.toml", "keybindings.toml", "session.toml"}) {
    SCOPED_TRACE(name);
    const std::string path = ConfigDir() + "/" + name;
    ::unlink(path.c_str());  // an earlier start may have written it
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    testsupport::FifoRescuer writer(path);
    Start();
    EXPECT_FALSE(writer.Stop()) << "the FIFO was opened to be read";
    if (std::string(name) == "settings.toml") {
      EXPECT_EQ(window.StatusMessage, u"settings.toml: not a regular file");
    }
    Destroy();
    ::unlink(path.c_str());
    vx::InitMainWindowRecord(window);
  }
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

// A file saved with a byte-order mark and CR LF line ends (as Notepad
// saves one) names the same lines: the mark before the first header hid
// it, and the values under it were named on line 0.
TEST_P(StartupNotes, AByteOrderMarkAndCrLfLeaveTheLinesNamedAsTheyAre) {
  ASSERT_TRUE(vx::WriteAtomic(ConfigDir() + "/settings.toml", "\xEF\xBB\xBF[editor]\r\ntab_size = 99\r\n").Ok());
  Start();
  EXPECT_EQ(window.Config.Settings.tab_size, 16);
  EXPECT_EQ(window.StatusMessage, u"settings.toml:2: tab_size: 99 is out of range: expected 1 to 16");
  ASSERT_TRUE(vx::WriteAtomic(ConfigDir() + "/settings.toml", "\xEF\xBB\xBF" "editor.tab_size = 0\r\n").Ok());
  vx::ReloadSettings(window);
  EXPECT_EQ(window.Config.Settings.tab_size, 1);
  EXPECT_EQ(window.StatusMessage, u"settings.toml:1: tab_size: 0 is out of range: expected 1 to 16");
}

// A table or key the reader does not know is passed by, so the user is
// told: misspelt, or in other letters than the ones it is read in. What a
// file may hold besides the settings (version, profiles, older include
// paths) is not named.
TEST_P(StartupNotes, TablesAndKeysTheReaderDoesNotKnowAreNamed) {
  ASSERT_TRUE(vx::WriteAtomic(ConfigDir() + "/settings.toml",
                              "version = 1\n[Editor]\nfont_size = 14\n[ui]\nexplorer_sde = 'right'\nFont_Size = 12\n"
                              "[edtor]\n[compiler]\nincludes = ['inc']\n[[builds]]\nname = 'Fast'\noptions = '-O1'\n")
                  .Ok());
  Start();
  // Names are still read exactly as written.
  EXPECT_EQ(window.Config.Settings.font_size, vx::DefaultSettings().font_size);
  EXPECT_EQ(window.Config.Settings.ui_font_size, vx::DefaultSettings().ui_font_size);
  EXPECT_EQ(window.Config.Settings.explorer_side, vx::DefaultSettings().explorer_side);
  EXPECT_EQ(window.StatusMessage,
            u"settings.toml:2: [Editor]: not used: names are read letter for letter; this one is [editor] (+3 more)");
  const std::u16string log = Log();
  for (const char16_t* line :
       {u"settings.toml:2: [Editor]: not used: names are read letter for letter; this one is [editor]\n",
        u"settings.toml:5: explorer_sde: not a setting vxEdit reads, so it is not used\n",
        u"settings.toml:6: Font_Size: not used: names are read letter for letter; this one is font_size\n",
        u"settings.toml:7: [edtor]: not a setting vxEdit reads, so it is not used\n"})
    EXPECT_NE(log.find(line), std::u16string::npos) << vx::Utf8FromUtf16(log);
  for (const char16_t* allowed : {u"version", u"includes", u"builds", u"name", u"options"})
    EXPECT_EQ(log.find(std::u16string(u": ") + allowed + u":"), std::u16string::npos) << vx::Utf8FromUtf16(log);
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

// The same files saved from the editor with several slips: the status bar
// shows the first and counts the rest, and the Log lists every one, as at
// the start, so none of them is lost.
TEST_F(StartupWindow, EveryNoteOfAConfigurationFileSavedLaterReachesTheLog) {
  Start(Reading::ByTheWindow);
  ASSERT_EQ(window.StatusMessage, u"");
  const std::string keys = ConfigDir() + "/keybindings.toml";
  ASSERT_TRUE(vx::WriteAtomic(keys, "format = 1\n[bindings]\nUndo = 'Hyper+Banana'\nNoSuchCommand = 'Ctrl+J'\n"
                                    "FileOpen = 'Primary+Q+'\n")
                  .Ok());
  vx::OnConfigFileSaved(window, vx::Utf16FromUtf8(keys));
  EXPECT_EQ(window.StatusMessage,
            u"keybindings.toml:3: Undo: unknown modifier \"Hyper\" in \"Hyper+Banana\"; ignored (+2 more)");
  std::u16string log = Log();
  for (const char16_t* line : {u"keybindings.toml:3: Undo: unknown modifier \"Hyper\" in \"Hyper+Banana\"; ignored\n",
                               u"keybindings.toml:4: NoSuchCommand: no such command; ignored\n",
                               u"keybindings.toml:5: FileOpen: unknown key \"Q+\" in \"Primary+Q+\"; ignored\n"})
    EXPECT_NE(log.find(line), std::u16string::npos) << vx::Utf8FromUtf16(log);

  const std::string settings = ConfigDir() + "/settings.toml";
  ASSERT_TRUE(vx::WriteAtomic(settings, "[editor]\nfont_size = 'huge'\ntab_size = -3\n").Ok());
  vx::OnConfigFileSaved(window, vx::Utf16FromUtf8(settings));
  EXPECT_EQ(window.StatusMessage, u"settings.toml:2: font_size: expected a whole number from 6 to 72 (+1 more)");
  log = Log();
  for (const char16_t* line : {u"settings.toml:2: font_size: expected a whole number from 6 to 72\n",
                               u"settings.toml:3: tab_size: -3 is out of range: expected 1 to 16\n"})
    EXPECT_NE(log.find(line), std::u16string::npos) << vx::Utf8FromUtf16(log);
}

// A project named on the command line whose file does not read is said so
// beside what the configuration readers found, and so is a named file that
// is not there: none of the three hides another.
TEST_P(StartupNotes, AProjectThatDoesNotOpenIsNamedBesideTheConfigurationsNotes) {
  ASSERT_TRUE(vx::WriteAtomic(ConfigDir() + "/keybindings.toml", "format = 1\n[bindings]\nNoSuchCommand = 'Ctrl+J'\n").Ok());
  const std::string project = WriteFile("p/project.toml", "[package]\nname = 'p'\nname = 'q'\n");
  Start();
  const std::u16string config = u"keybindings.toml:3: NoSuchCommand: no such command; ignored";
  ASSERT_EQ(window.StatusMessage, config);
  vx::OpenStartFiles(window, {vx::U16(project)}, {vx::U16(Root() + "/gone.vexa")});
  EXPECT_FALSE(window.ProjectOpen);
  const std::u16string& status = window.StatusMessage;
  EXPECT_EQ(status.rfind(config + u"; project.toml: line 3, ", 0), 0u) << vx::Utf8FromUtf16(status);
  const std::u16string gone = u"; gone.vexa: no such file or directory";
  ASSERT_GE(status.size(), gone.size());
  EXPECT_EQ(status.substr(status.size() - gone.size()), gone) << vx::Utf8FromUtf16(status);
}

// A session file that does not read (a hand edit gone wrong) reopens
// nothing, and the user is told so with its line, beside the notes of the
// configuration readers, rather than finding the last files gone.
TEST_P(StartupNotes, ASessionFileThatDoesNotParseIsNamedBesideTheConfigurationsNotes) {
  ASSERT_TRUE(vx::WriteAtomic(ConfigDir() + "/keybindings.toml", "format = 1\n[bindings]\nNoSuchCommand = 'Ctrl+J'\n").Ok());
  const std::string kept = WriteFile("kept.vexa", "print 1\n");
  ASSERT_TRUE(vx::WriteAtomic(ConfigDir() + "/session.toml",
                              "version = 1\n[session]\nactive = '" + kept + "\n[[files]]\npath = '" + kept + "'\n")
                  .Ok());
  Start();
  EXPECT_EQ(vx::FindOpenBuffer(window, vx::U16(kept)), nullptr);
  const std::u16string start = u"keybindings.toml:3: NoSuchCommand: no such command; ignored; session.toml: line 3, ";
  EXPECT_EQ(window.StatusMessage.rfind(start, 0), 0u) << vx::Utf8FromUtf16(window.StatusMessage);
  const std::u16string log = Log();
  EXPECT_NE(log.find(u"keybindings.toml:3: NoSuchCommand: no such command; ignored\n"), std::u16string::npos);
  EXPECT_NE(log.find(u"\nsession.toml: line 3, "), std::u16string::npos) << vx::Utf8FromUtf16(log);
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


// On a fresh folder the start writes both files whole and syncs them, which
// took up to 900 ms: the window is shown, painted and typed in, and the
// named file is read, while those writes are held; the files are complete
// once they are let go.
class StartupWrites : public StartupWindow {
 protected:
  // One start's record and worker, its writes held at the gate until LetGo.
  // (The record is the last member: its end joins the writes while the
  // gate still stands.)
  struct Held {
    std::promise<void> letGo;
    std::shared_future<void> released = letGo.get_future().share();
    std::atomic<bool> reached{false};  // the writes' thread waits at the gate
    bool let = false;
    vx::DocumentPreload worker;
    vx::StartupConfig early;
    void LetGo() {
      if (!std::exchange(let, true)) letGo.set_value();
    }
    ~Held() { LetGo(); }
  };

  // The start as the program makes it, on a fresh folder, with `named` open.
  void StartHeld(const std::string& named) {
    for (const char* name : {"/settings.toml", "/keybindings.toml"}) std::filesystem::remove(ConfigDir() + name);
    held = std::make_unique<Held>();
    Held* h = held.get();
    h->early.WriteGate = [h, released = h->released] {
      h->reached = true;
      // Never for ever: a start that waits for the writes shows as files
      // written before the window was.
      (void)released.wait_for(std::chrono::seconds(10));
    };
    vx::StartPreload(h->worker, {vx::Utf16FromUtf8(named)}, vx::StartStartupConfig(h->early, ConfigDir()));
    window.Config.Startup = &h->early;
    window.Docs.Preload = &h->worker;
    Create();
    ASSERT_TRUE(vx::OpenFile(window, vx::Utf16FromUtf8(named)));
    window.Docs.Preload = nullptr;
    vx::FinishPreload(h->worker);
    vx::StartStartupConfigWrites(h->early);
    ASSERT_TRUE(PumpUntil([h] { return h->reached.load(); })) << "the writes never started";
  }
  // The window gone and its record ended (which joins the writes).
  void End() {
    if (held) held->LetGo();
    Destroy();
    window.Config.Startup = nullptr;
    held.reset();
    vx::InitMainWindowRecord(window);
  }
  void TearDown() override {
    End();
    StartupWindow::TearDown();
  }
  bool Exists(const char* name) { return std::filesystem::exists(ConfigDir() + "/" + name); }
  void ExpectComplete() {
    EXPECT_NE(ReadFile(ConfigDir() + "/settings.toml").find("tab_size = "), std::string::npos);
    EXPECT_NE(ReadFile(ConfigDir() + "/keybindings.toml").find("FileOpen = "), std::string::npos);
  }

  std::unique_ptr<Held> held;
};

TEST_F(StartupWrites, TheWindowIsShownAndUsedBeforeTheFilesAreWritten) {
  StartHeld(WriteFile("main.vexa", "PRINT \"Hello\"\n"));
  ASSERT_NE(Host(), nullptr);
  EXPECT_GT(Host()->framesPresented, 0);
  vx::EditBuffer* b = vx::GetActiveBuffer(window);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(CodeView_GetText(&b->View), u"PRINT \"Hello\"\n");
  EXPECT_FALSE(Exists("settings.toml"));
  EXPECT_FALSE(Exists("keybindings.toml"));
  // Typed text is painted while the writes are still held.
  const int frames = Host()->framesPresented;
  Type("x");
  PumpFor(50);
  EXPECT_EQ(CodeView_GetText(&b->View), u"xPRINT \"Hello\"\n");
  EXPECT_GT(Host()->framesPresented, frames);
  EXPECT_FALSE(Exists("settings.toml"));
  held->LetGo();
  vx::FinishStartupConfigWrites(&held->early);
  ExpectComplete();
  // What the window read is in force and nothing was said about it.
  EXPECT_EQ(vx::ShortcutOf(window.Config.KeyBindings, vx::kCmdFileOpen), u"Primary+O");
  EXPECT_EQ(window.StatusMessage, u"");
  EXPECT_EQ(Log(), u"");
}

// What reads or writes either file after the start meets it complete: it
// waits for the held writes, let go a moment later.
TEST_F(StartupWrites, WhatTouchesTheFilesWaitsForTheWrites) {
  struct Case {
    const char* what;
    std::function<void(vx::MainWindow&, const std::string&)> act;
  } cases[] = {
      {"the Options dialog",
       [](vx::MainWindow& w, const std::string&) {
         vx::OpenSettingsDialog(w, 0);
         EXPECT_NE(w.SettingsDialog, nullptr);
       }},
      {"the Keyboard Shortcuts dialog, accepted",
       [](vx::MainWindow& w, const std::string&) {
         vx::OpenKeysDialog(w);
         ASSERT_NE(w.KeysDialog, nullptr);
         vx::CloseKeysDialog(w, true);
         EXPECT_EQ(w.StatusMessage, u"");
       }},
      {"settings.toml opened",
       [](vx::MainWindow& w, const std::string& configDir) {
         ASSERT_TRUE(vx::OpenFile(w, vx::Utf16FromUtf8(configDir + "/settings.toml")));
         vx::EditBuffer* b = vx::GetActiveBuffer(w);
         ASSERT_NE(b, nullptr);
         EXPECT_NE(CodeView_GetText(&b->View).find(u"tab_size = "), std::u16string::npos);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartHeld(WriteFile("main.vexa", "PRINT 1\n"));
    EXPECT_FALSE(Exists("settings.toml"));
    Held* h = held.get();
    std::thread later([h] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      h->LetGo();
    });
    c.act(window, ConfigDir());
    // Written by the time it is done: it waited.
    ExpectComplete();
    later.join();
    if (window.SettingsDialog) vx::FinishSettingsDialog(window, kSettingsCancel);
    End();
  }
}

}  // namespace startup_notes_test
}  // namespace mwtest
