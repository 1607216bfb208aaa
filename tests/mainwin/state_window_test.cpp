// Settings, key bindings, themes, language, sessions, the inbox and projects
// through the real main window offscreen.
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "core/datafiles/datafiles.h"
#include "core/i18n/i18n.h"
#include "dialogs/settings_dialog.h"
#include "keysdlg/keys_dialog.h"
#include "mainwin/commands.h"
#include "core/instance/instance.h"
#include "core/session/session.h"
#include "documents/documents.h"
#include "mainwin/buffer_save.h"
#include "mainwin/buffers.h"
#include "mainwin/instance.h"
#include "mainwin/keys.h"
#include "core/commands/commands.h"
#include "panels/output_pane.h"
#include "platform/fs.h"
#include "tests/support/sdl_events.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "mainwin/layout.h"
#include "mw_fixture.h"
#include "mainwin/status.h"
#include "tests/support/as_user.h"
#include "tests/support/test_mount.h"
#include "vxControls/vxNumericUpDown/vxNumericUpDown.h"
#include "vxControls/vxTextBox/vxTextBox.h"
#include "mainwin/projects.h"
#include "mainwin/session.h"
#include "mainwin/settings_apply.h"
#include "mainwin/startpage.h"
#include "mainwin/themes.h"
#include "panels/start_page.h"
#include "vxControls/vxKeys/vxKeys.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxMenuBar/vxMenuBar.h"

namespace state_window_test {

using mwtest::MainWindowTest;
using vx::U16;
using vx::U8;

class StateWindow : public MainWindowTest {
 protected:
  // A test ends a dialog's run with Enter and queues an Escape behind it
  // that ends the run should Enter be ignored. Left over once Enter has
  // answered, it would reach the main window as the user's next key (and
  // clear the status line under test): it is dropped.
  static void DropTheSpareEscape() { SDL_FlushEvents(SDL_EVENT_KEY_DOWN, SDL_EVENT_KEY_UP); }
  std::string ConfigFile(const char* name) { return ConfigDir() + "/" + name; }
  // The window as the running IDE: it holds the lock in the folder where a
  // later launch of the real program looks ($XDG_CONFIG_HOME/vxEdit) and
  // polls its inbox.
  void CreateAsTheRunningIde(vx::InstanceLock& lock) {
    window.ConfigDir = Root() + "/vxEdit";
    ASSERT_TRUE(vx::CreateDirAll(window.ConfigDir).Ok());
    Create();
    ASSERT_TRUE(vx::TryLockInstance(lock.Lock, window.ConfigDir));
    vx::StartInboxPolling(window, &lock);
  }
  // Runs the real program with these arguments (quoted for sh, each after
  // a blank) while the window runs, until `opened` holds; its exit status.
  int LaunchLater(const std::string& arguments, const std::function<bool()>& opened) {
    const std::string command = "timeout 20 env XDG_CONFIG_HOME='" + Root() + "' SDL_VIDEO_DRIVER=offscreen '" +
                                std::string(VXEDIT_EXE) + "'" + arguments + " >/dev/null 2>&1";
    std::atomic<int> status{-1};
    std::thread later([&] { status = system(command.c_str()); });
    EXPECT_TRUE(PumpUntil(opened, 15000));
    later.join();
    return status.load();
  }
  void WriteConfig(const char* name, const std::string& text) {
    ASSERT_TRUE(vx::WriteAtomic(ConfigFile(name), text).Ok());
  }
  // Starts a second window on the same configuration folder.
  void Restart() {
    Destroy();
    vx::InitMainWindowRecord(window);
    Create();
  }
  // settings.toml opened in a tab from the menu's command and "# my note"
  // typed into it, not saved: the tab.
  vx::EditBuffer* SettingsTabWithAnUnsavedNote() {
    vx::RunCommand(window, vx::kCmdSettingsFile);
    Pump();
    const std::u16string settings = U16(ConfigFile("settings.toml"));
    EXPECT_EQ(vx::GetActivePath(window), settings);
    Type("# my note");
    Press(SDLK_RETURN);
    return vx::FindOpenBuffer(window, settings);
  }
  // Ctrl with the key, and `answer` queued behind it: were the key to open
  // a modal dialog, its loop would run the answer, which ends the dialog.
  void CtrlKeyThen(SDL_Keycode key, SDL_Scancode scancode, VXAPP_POST_PROC answer, void* data) {
    for (bool down : {true, false}) {
      SDL_Event e = sdltest::KeyEvent(WindowId(), down, key, SDL_KMOD_LCTRL);
      e.key.scancode = scancode;
      Push(e);
    }
    ASSERT_TRUE(vxApp_Post(answer, data));
    Pump();
  }
  vx::EditBuffer* Open(const std::string& path) {
    EXPECT_TRUE(vx::OpenFile(window, U16(path)));
    Pump();
    return vx::FindOpenBuffer(window, U16(path));
  }
};

TEST_F(StateWindow, FirstStartWritesTheConfigurationFilesAndASecondStartLeavesThemAlone) {
  Create();
  const std::string settings = ReadFile(ConfigFile("settings.toml"));
  const std::string keys = ReadFile(ConfigFile("keybindings.toml"));
  EXPECT_EQ(settings, U8(vx::SettingsToText(vx::DefaultSettings())));
  vx::KeyBindings fresh;
  vx::InitKeyBindings(fresh);
  EXPECT_EQ(keys, U8(vx::WriteKeyBindingsText(fresh)));
  EXPECT_EQ(window.StatusMessage, u"");
  Restart();
  EXPECT_EQ(ReadFile(ConfigFile("settings.toml")), settings);
  EXPECT_EQ(ReadFile(ConfigFile("keybindings.toml")), keys);
}

TEST_F(StateWindow, SwitchingTheExplorerOffChangesOnlyThatLineOfTheUsersFile) {
  const std::string mine = "# mine\n[ui]\nexplorer = true   # I want it\nsomething_new = 1\n";
  WriteConfig("settings.toml", mine);
  Create();
  // A hand edit the window has not read yet survives the one-key save.
  std::string edited = mine + "[editor]\ntab_size = 3\n";
  WriteConfig("settings.toml", edited);
  vx::SetShowExplorer(window, false);
  EXPECT_FALSE(window.Config.Settings.explorer);
  const std::string got = ReadFile(ConfigFile("settings.toml"));
  EXPECT_NE(got.find("# mine\n[ui]\nexplorer = false   # I want it\nsomething_new = 1\n"), std::string::npos) << got;
  EXPECT_NE(got.find("tab_size = 3\n"), std::string::npos);
  EXPECT_EQ(window.Config.Settings.tab_size, 4);  // not re-read by the toggle
}

TEST_F(StateWindow, SettingsThatDoNotParseAreNeverWrittenAndSaySo) {
  const std::string broken = "[ui]\nshow_menu = true\n\n\n\n\ntheme = \n";
  WriteConfig("settings.toml", broken);
  Create();
  vx::ReloadSettings(window);
  EXPECT_EQ(window.StatusMessage.substr(0, 16), u"settings.toml:7:") << U8(window.StatusMessage);
  EXPECT_TRUE(window.Config.Settings.show_menu);
  vx::SetShowMenu(window, false);
  EXPECT_FALSE(window.Config.Settings.show_menu);
  EXPECT_EQ(window.StatusMessage, u"settings.toml does not parse: show_menu is not saved");
  EXPECT_FALSE(vx::SaveThemeChoice(window, u"Ocean", u"dark"));
  EXPECT_EQ(window.StatusMessage, u"settings.toml does not parse: the theme is not kept for next time");
  EXPECT_EQ(ReadFile(ConfigFile("settings.toml")), broken);
}

TEST_F(StateWindow, SharedShortcutsAreReportedAndTheFirstCommandKeepsTheChord) {
  WriteConfig("keybindings.toml", "format = 1\n[bindings]\nFileOpen = 'Primary+N'\n");
  Create();
  EXPECT_EQ(window.StatusMessage, u"keybindings.toml: FileNew and FileOpen share Primary+N");
  VX_CHORD chord{};
  ASSERT_TRUE(vxKeys_Parse(std::u16string_view(u"Primary+N"), &chord));
  EXPECT_EQ(vxKeys_MapGet(window.KeyMap, chord), 1);
}

TEST_F(StateWindow, SavingKeybindingsInTheEditorAppliesThemAtOnce) {
  Create();
  vx::EditBuffer* b = Open(ConfigFile("keybindings.toml"));
  ASSERT_NE(b, nullptr);
  std::u16string text = vx::GetBufferText(*b);
  const size_t at = text.find(u"FileNew = 'Primary+N'");
  ASSERT_NE(at, std::u16string::npos);
  text.replace(at, 21, u"FileNew = 'Primary+Alt+J'");
  vx::ReplaceBufferText(*b, text);
  ASSERT_TRUE(vx::SaveBuffer(window, b, false));
  Pump();
  EXPECT_EQ(vx::GetShortcutText(window, 1), u"Ctrl+Alt+J");
  ASSERT_TRUE(window.StartPage);
  EXPECT_EQ(window.StartPage->Rows.at(0).Keys, (std::vector<std::u16string>{u"Ctrl", u"Alt", u"J"}));
}

TEST_F(StateWindow, ThemeVariantsRecolourTheWindow) {
  Create();
  const std::string file = WriteFile("hello.vexa", "' greeting\nsub main()\n  print \"hello\"\nend sub\n");
  ASSERT_NE(Open(file), nullptr);
  struct Case {
    const char16_t* variant;
    bool dark;
    const char* shot;
  };
  for (const Case& c : {Case{u"light", false, "state_theme_light"}, Case{u"dark", true, "state_theme_dark"}}) {
    ASSERT_TRUE(vx::SaveThemeChoice(window, u"Default", c.variant));
    vx::ApplyTheme(window, false);
    Pump();
    EXPECT_EQ(window.Config.EditorTheme.IsDark, c.dark);
    EXPECT_EQ(vxApp_ThemeColors().IsDark, c.dark);
    Shot(c.shot);
  }
  EXPECT_EQ(vx::LoadSettings(ConfigFile("settings.toml")).settings.theme_mode, u"dark");
}

TEST_F(StateWindow, AThemeThatCannotBeFoundFallsBackToDefaultWithAMessage) {
  WriteConfig("settings.toml", "[ui]\ntheme = 'Nowhere'\n");
  Create();
  vx::ReloadSettings(window);
  EXPECT_EQ(window.Config.EditorTheme.Name, u"Default");
  EXPECT_EQ(window.StatusMessage, u"theme 'Nowhere' not found; using Default");
}

// A theme named in settings.toml in other letters than its file's name is
// the theme in force, and the Theme command edits that same file instead of
// starting a copy of Default beside it.
TEST_F(StateWindow, AThemeNamedInOtherLettersIsFoundAndEditedInPlace) {
  WriteConfig("settings.toml", "[ui]\ntheme = 'ocean'\n");
  Create();
  EXPECT_EQ(window.Config.EditorTheme.Path, "bundled:themes/Ocean.vxtheme");
  EXPECT_EQ(window.StatusMessage, u"");

  ASSERT_TRUE(vx::CreateDirAll(ConfigFile("themes")).Ok());
  std::string_view ocean;
  ASSERT_TRUE(vx::FindDataFile("themes/Ocean.vxtheme", &ocean));
  WriteConfig("themes/Sunset.vxtheme", std::string(ocean));
  WriteConfig("settings.toml", "[ui]\ntheme = 'SUNSET'\n");
  vx::ReloadSettings(window);
  EXPECT_EQ(window.Config.EditorTheme.Path, ConfigFile("themes/Sunset.vxtheme"));
  EXPECT_EQ(window.StatusMessage, u"");
  EXPECT_EQ(vx::UserThemeFile(window), ConfigFile("themes/Sunset.vxtheme"));
  auto listed = vx::ListDirectory(ConfigFile("themes"));
  ASSERT_TRUE(listed.Ok());
  EXPECT_EQ(listed.Value().size(), 1u);
}

TEST_F(StateWindow, TheInterfaceLanguageSwitchesAndAMissingOneStaysEnglish) {
  WriteConfig("settings.toml", "[ui]\nlanguage = 'fr'\n");
  Create();
  EXPECT_EQ(vx::CurrentLanguage(), u"fr");
  // Captions carry no access markers, which the menu bar would draw as they stand.
  EXPECT_EQ(vx::Translate(u"menubar.File", u"File"), u"Fichier");
  if (window.Menus.MenuBar) {
    EXPECT_EQ(vxMenuBar_GetItemText(window.Menus.MenuBar, 0), u"Fichier");
  }
  ASSERT_TRUE(window.StartPage);
  EXPECT_EQ(window.StartPage->Rows.at(0).Caption, u"Nouveau fichier") << "the start page is translated too";
  WriteConfig("settings.toml", "[ui]\nlanguage = 'xx'\n");
  vx::ReloadSettings(window);
  EXPECT_EQ(window.StatusMessage, u"settings.toml: no lang/xx.toml; English");
  EXPECT_EQ(window.StartPage->Rows.at(0).Caption, u"New File");
  WriteConfig("settings.toml", "[ui]\nlanguage = 'en'\n");
  vx::ReloadSettings(window);
}

// The user's own table (written by an editor that puts a byte-order mark
// and CRLF line ends), made and saved while the shipped one is in use,
// takes over at once; a broken save leaves English, says where, and the
// file stays as the user wrote it.
TEST_F(StateWindow, TheUsersTableSavedWhileTheShippedOneIsInUseTakesOver) {
  WriteConfig("settings.toml", "[ui]\nlanguage = 'DE'\n");
  Create();
  EXPECT_EQ(window.Config.LangFile, "bundled:lang/de.toml");
  ASSERT_TRUE(vx::CreateDirAll(ConfigFile("lang")).Ok());
  const std::string mine = ConfigFile("lang/de.toml");
  WriteConfig("lang/de.toml", "\xEF\xBB\xBF" "format = 1\r\n[menubar]\r\nFile = 'Meine Datei'\r\n");
  vx::OnConfigFileSaved(window, U16(mine));
  EXPECT_EQ(window.Config.LangFile, mine);
  EXPECT_EQ(vx::Translate(u"menubar.File", u"File"), u"Meine Datei");
  EXPECT_EQ(vx::Translate(u"menubar.Edit", u"Edit"), u"Edit") << "a key the user's table lacks is English";
  const std::string broken = "format = 1\n[menubar]\nFile = 'Meine\n";
  WriteConfig("lang/de.toml", broken);
  window.StatusMessage.clear();
  vx::OnConfigFileSaved(window, U16(mine));
  EXPECT_EQ(vx::Translate(u"menubar.File", u"File"), u"File");
  EXPECT_EQ(window.StatusMessage.rfind(U16(mine) + u": line 3", 0), 0u) << U8(window.StatusMessage);
  EXPECT_TRUE(window.StatusMessage.ends_with(u"; English")) << U8(window.StatusMessage);
  EXPECT_EQ(ReadFile(mine), broken);
  WriteConfig("settings.toml", "[ui]\nlanguage = 'en'\n");
  vx::ReloadSettings(window);
}

// The start page's row for Ctrl+K names the command as the File menu does,
// in every language the program brings.
TEST_F(StateWindow, TheStartPageNamesKeyboardShortcutsAsTheMenuDoes) {
  Create();
  for (const char* code : {"de", "fr", "es", "zh", "en"}) {
    WriteConfig("settings.toml", std::string("[ui]\nlanguage = '") + code + "'\n");
    vx::ReloadSettings(window);
    ASSERT_TRUE(window.StartPage);
    const vx::StartPageRow* row = nullptr;
    for (const vx::StartPageRow& r : window.StartPage->Rows)
      if (r.CommandId == vx::kCmdKeyboardShortcuts) row = &r;
    ASSERT_NE(row, nullptr) << code;
    std::u16string menu = vx::Translate(u"commands.KeyboardShortcuts", u"Keyboard Shortcuts...");
    if (menu.ends_with(u"...")) menu.resize(menu.size() - 3);
    EXPECT_EQ(row->Caption, menu) << code;
  }
  EXPECT_EQ(window.StartPage->Rows.at(1).Caption, u"Keyboard Shortcuts");
}

TEST_F(StateWindow, TheSessionIsSavedOnCloseAndRestoredAtTheNextStart) {
  const std::string a = WriteFile("a.vexa", "sub a()\nend sub\n");
  const std::string b = WriteFile("b.vexa", "sub b()\nend sub\n");
  Create();
  ASSERT_NE(Open(a), nullptr);
  ASSERT_NE(Open(b), nullptr);
  window.Panes.ExplorerWidth = 260;
  vx::SaveWindowSession(window);
  auto saved = vx::LoadSession(ConfigFile("session.toml"));
  ASSERT_TRUE(saved.Ok());
  ASSERT_EQ(saved.Value().files.size(), 2u);
  EXPECT_EQ(saved.Value().files[0].path, U16(a));
  EXPECT_EQ(saved.Value().active, U16(b));
  EXPECT_EQ(saved.Value().explorer_width, 260);
  const std::vector<std::u16string> recent = window.Docs.RecentFiles.paths;

  Restart();
  vx::RestoreWindowSession(window, true);
  Pump();
  EXPECT_NE(vx::FindOpenBuffer(window, U16(a)), nullptr);
  EXPECT_NE(vx::FindOpenBuffer(window, U16(b)), nullptr);
  EXPECT_EQ(vx::GetActivePath(window), U16(b));
  EXPECT_EQ(window.Panes.ExplorerWidth, 260);
  EXPECT_EQ(window.Docs.RecentFiles.paths, recent);
}

// The output pane floated in its window of its own is part of the layout
// the session keeps: whichever way the IDE is quit, the next start shows
// the pane floating again. A quit from outside (a signal, the desktop's
// session) asks the main window's question about unsaved work; the user
// who cancels it keeps the window as it was, the pane still floating.
TEST_F(StateWindow, AFloatingOutputPaneFloatsAgainWhicheverWayTheIdeIsQuit) {
  enum Way { kCloseButton, kExitKeysInThePane, kQuitFromOutside, kQuitFromOutsideCancelledFirst };
  const struct {
    const char* name;
    Way way;
  } cases[] = {
      {"the main window's close button", kCloseButton},
      {"Alt+F4 pressed in the floating pane", kExitKeysInThePane},
      {"a quit from outside", kQuitFromOutside},
      {"a quit from outside, cancelled, then the close button", kQuitFromOutsideCancelledFirst},
  };
  const std::string a = WriteFile("a.vexa", "print 1\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::remove(ConfigFile("session.toml").c_str());
    Restart();
    ASSERT_NE(Open(a), nullptr);
    vx::RunCommand(window, vx::kCmdOutputFloat);
    Pump();
    ASSERT_NE(window.Panes.OutputFloatWindow, nullptr);
    VX_HOST* floating = vxForm_Host(window.Panes.OutputFloatWindow);
    auto closeRequest = [](uint32_t id) {
      SDL_Event e{};
      e.type = SDL_EVENT_WINDOW_CLOSE_REQUESTED;
      e.window.windowID = id;
      return e;
    };
    if (c.way == kCloseButton) {
      RequestClose();
    } else if (c.way == kExitKeysInThePane) {
      for (bool down : {true, false}) {
        SDL_Event e = sdltest::KeyEvent(floating->windowId, down, SDLK_F4, SDL_KMOD_LALT);
        e.key.scancode = SDL_SCANCODE_F4;
        Push(e);
      }
      Pump();
    } else {
      if (c.way == kQuitFromOutsideCancelledFirst) {
        vx::EditBuffer* b = vx::GetActiveBuffer(window);
        ASSERT_NE(b, nullptr);
        CodeView_ReplaceAllText(&b->View, u"print 2\n");
        ASSERT_TRUE(vx::IsBufferModified(*b));
        askAnswers = {vx::kIdCancel, vx::kIdDontSave};
      }
      SDL_Event quit{};
      quit.type = SDL_EVENT_QUIT;
      Push(quit);
      Pump();
      if (c.way == kQuitFromOutsideCancelledFirst) {
        ASSERT_EQ(asks.size(), 1u);
        EXPECT_TRUE(window.Panes.OutputFloating) << "the cancelled quit left the layout alone";
        EXPECT_NE(window.Panes.OutputFloatWindow, nullptr);
        EXPECT_EQ(vxHost_IsOpen(floating), true);
        Push(closeRequest(WindowId()));
        Pump();
        EXPECT_EQ(asks.size(), 2u);
      }
    }
    auto saved = vx::LoadSession(ConfigFile("session.toml"));
    ASSERT_TRUE(saved.Ok());
    EXPECT_TRUE(saved.Value().output_float);
    EXPECT_GT(saved.Value().output_w, 0);

    Restart();
    vx::RestoreWindowSession(window, true);
    Pump();
    Ctrl(SDLK_F9);
    EXPECT_TRUE(window.Panes.OutputShown);
    ASSERT_NE(window.Panes.OutputFloatWindow, nullptr);
    EXPECT_EQ(window.OutputPane->Node->host, vxForm_Host(window.Panes.OutputFloatWindow));
    asks.clear();
    askAnswers.clear();
  }
}

TEST_F(StateWindow, ASessionOnlyGeometryRestoreWithFilesOnTheCommandLineOpensNothing) {
  const std::string a = WriteFile("a.vexa", "x\n");
  vx::Session s;
  s.files.push_back({U16(a), true, 0, 0, {}, {}, {}});
  s.recent = {U16(a)};
  s.width = 900;
  s.height = 600;
  s.output_height = 240;
  ASSERT_TRUE(vx::SaveSession(ConfigFile("session.toml"), s).Ok());
  Create();
  vx::RestoreWindowSession(window, false);
  EXPECT_EQ(vx::FindOpenBuffer(window, U16(a)), nullptr);
  EXPECT_EQ(window.Panes.OutputPaneHeight, 240);
  EXPECT_EQ(window.Docs.RecentFiles.paths, s.recent);
}

TEST_F(StateWindow, RestoringAProjectSessionKeepsTheRecentListInTheSessionWrittenMeanwhile) {
  const std::string main = WriteFile("proj/main.vexa", "sub main()\nend sub\n");
  const std::string project = WriteFile("proj/project.toml", U8(vx::NewProjectToml(u"proj", u"main", u"main.vexa")));
  vx::Session s;
  s.project = U16(project);
  s.recent = {U16(main), u"/somewhere/else.vexa"};
  ASSERT_TRUE(vx::SaveSession(ConfigFile("session.toml"), s).Ok());
  Create();
  vx::RestoreWindowSession(window, true);
  Pump();
  EXPECT_TRUE(window.ProjectOpen);
  // Opening the project wrote session.toml; the list must already be in it.
  auto written = vx::LoadSession(ConfigFile("session.toml"));
  ASSERT_TRUE(written.Ok());
  EXPECT_EQ(written.Value().recent, s.recent);
}

// The status line names a project by its folder, as the explorer and the
// project commands do, even when project.toml gives the package another name.
TEST_F(StateWindow, AnOpenedProjectIsNamedByItsFolder) {
  WriteFile("Space Game/main.vexa", "print 1\n");
  const std::string project =
      WriteFile("Space Game/project.toml", U8(vx::NewProjectToml(u"asteroids", u"main", u"main.vexa")));
  ASSERT_NE(ReadFile(project).find("asteroids"), std::string::npos);
  Create();
  ASSERT_TRUE(vx::OpenProject(window, project));
  EXPECT_EQ(window.StatusMessage, u"project Space Game");
}

TEST_F(StateWindow, ProjectsOpenWithTheirOwnSessionAndCloseBackToTheStartPage) {
  const std::string main = WriteFile("proj/main.vexa", "sub main()\nend sub\n");
  const std::string other = WriteFile("proj/lib/other.vexa", "sub other()\nend sub\n");
  const std::string project = WriteFile("proj/project.toml", U8(vx::NewProjectToml(u"proj", u"main", u"main.vexa")));
  Create();
  ASSERT_TRUE(vx::OpenProject(window, project));
  EXPECT_EQ(window.StatusMessage, u"project proj");
  EXPECT_NE(vx::FindOpenBuffer(window, U16(main)), nullptr);  // no session yet: the main file
  EXPECT_EQ(window.ProjectSources.size(), 2u);
  ASSERT_NE(Open(other), nullptr);
  ASSERT_TRUE(vx::CloseProject(window));
  EXPECT_FALSE(window.ProjectOpen);
  EXPECT_TRUE(vx::IsStartPageShown(window));

  auto session = vx::LoadSession(vx::ProjectSessionPath(window.ConfigDir, project));
  ASSERT_TRUE(session.Ok());
  ASSERT_EQ(session.Value().files.size(), 2u);
  EXPECT_EQ(session.Value().files[1].path, u"lib/other.vexa");  // relative to the project folder

  ASSERT_TRUE(vx::OpenProject(window, project));
  EXPECT_NE(vx::FindOpenBuffer(window, U16(other)), nullptr);
  EXPECT_EQ(vx::GetActivePath(window), U16(other));
}

// A project's session file that does not read opens the project with its
// main file, as a first opening does, and says why its files are not back.
TEST_F(StateWindow, AProjectSessionThatDoesNotReadIsNamedAndTheMainFileOpens) {
  const std::string main = WriteFile("proj/main.vexa", "sub main()\nend sub\n");
  const std::string other = WriteFile("proj/lib/other.vexa", "sub other()\nend sub\n");
  const std::string project = WriteFile("proj/project.toml", U8(vx::NewProjectToml(u"proj", u"main", u"main.vexa")));
  Create();
  ASSERT_TRUE(vx::OpenProject(window, project));
  ASSERT_NE(Open(other), nullptr);
  ASSERT_TRUE(vx::CloseProject(window));
  const std::string sessionFile = vx::ProjectSessionPath(window.ConfigDir, project);
  ASSERT_TRUE(vx::WriteAtomic(sessionFile, "version = 1\n[[files]\npath = 'lib/other.vexa'\n").Ok());

  ASSERT_TRUE(vx::OpenProject(window, project));
  EXPECT_EQ(window.StatusMessage.rfind(u"project proj; the project's session: line 2, ", 0), 0u)
      << U8(window.StatusMessage);
  EXPECT_EQ(vx::FindOpenBuffer(window, U16(other)), nullptr);
  EXPECT_NE(vx::FindOpenBuffer(window, U16(main)), nullptr);
}

// The configuration folder's projects folder cannot be written (a medium
// made read-only). Going from one project to another saves the first one's
// open files in vain: the status line says so beside the second one's
// name, which used to cover it, so the user does not expect them back. The
// folder is a small memory file system, which only a user allowed to mount
// one can make.
TEST_F(StateWindow, AProjectLeftWhoseSessionCannotBeKeptSaysSoBesideTheNext) {
  WriteFile("one/main.vexa", "sub main()\nend sub\n");
  const std::string other = WriteFile("one/lib/other.vexa", "sub other()\nend sub\n");
  const std::string one = WriteFile("one/project.toml", U8(vx::NewProjectToml(u"one", u"main", u"main.vexa")));
  WriteFile("two/main.vexa", "sub main()\nend sub\n");
  const std::string two = WriteFile("two/project.toml", U8(vx::NewProjectToml(u"two", u"main", u"main.vexa")));
  ASSERT_TRUE(vx::CreateDirAll(ConfigDir() + "/projects").Ok());
  testsupport::TestMount disk;
  VX_MOUNT_OR_SKIP(disk.Memory(ConfigDir() + "/projects"));
  ASSERT_TRUE(disk.MakeReadOnly()) << std::strerror(errno);
  Create();
  ASSERT_TRUE(vx::OpenProject(window, one));
  ASSERT_NE(Open(other), nullptr);
  ASSERT_TRUE(vx::OpenProject(window, two));
  EXPECT_EQ(window.StatusMessage.rfind(u"project two; the project's session: ", 0), 0u) << U8(window.StatusMessage);
  EXPECT_EQ(vx::FindOpenBuffer(window, U16(other)), nullptr);
  Destroy();
  disk.Unmount();
}

TEST_F(StateWindow, ASecondLaunchHandsItsFilesToTheRunningWindow) {
  const std::string a = WriteFile("a.vexa", "a\n");
  const std::string p = WriteFile("p/project.toml", U8(vx::NewProjectToml(u"p", u"main", u"main.vexa")));
  Create();
  vx::InstanceLock lock;
  ASSERT_TRUE(vx::TryLockInstance(lock.Lock, ConfigDir()));
  vx::StartInboxPolling(window, &lock);
  ASSERT_NE(window.Session.InboxTimer, 0);
  ASSERT_FALSE(vx::WriteInboxMessage(ConfigDir(), {U16(a), U16(p)}).empty());
  EXPECT_TRUE(PumpUntil([&] { return vx::FindOpenBuffer(window, U16(a)) != nullptr; }, 2000));
  EXPECT_TRUE(window.ProjectOpen);  // the project file opened first
  EXPECT_TRUE(vx::DrainInbox(ConfigDir(), vx::NowUnixMs(), 0).empty());

  // While a dialog of the window is open the messages wait.
  window.ModalDepth = 1;
  const std::string b = WriteFile("b.vexa", "b\n");
  ASSERT_FALSE(vx::WriteInboxMessage(ConfigDir(), {U16(b)}).empty());
  PumpFor(450);
  EXPECT_EQ(vx::FindOpenBuffer(window, U16(b)), nullptr);
  window.ModalDepth = 0;
  EXPECT_TRUE(PumpUntil([&] { return vx::FindOpenBuffer(window, U16(b)) != nullptr; }, 2000));

  // Turning the setting off lets go of the lock; on again takes it back.
  window.Config.Settings.single_instance = false;
  vx::ApplySingleInstanceSetting(window);
  EXPECT_FALSE(lock.Lock.Held());
  EXPECT_EQ(window.Session.InboxTimer, 0);
  window.Config.Settings.single_instance = true;
  vx::ApplySingleInstanceSetting(window);
  EXPECT_TRUE(lock.Lock.Held());
  vx::StopInboxPolling(window);
  vx::UnlockFile(lock.Lock);
}

// The real program as a later launch names a file that is there and one
// that is not: the running window opens the first and names the second.
TEST_F(StateWindow, ASecondLaunchsMissingFileIsNamedInTheRunningWindow) {
  const std::string a = WriteFile("a.vexa", "a\n");
  const std::string gone = Root() + "/gone.vexa";
  vx::InstanceLock lock;
  ASSERT_NO_FATAL_FAILURE(CreateAsTheRunningIde(lock));
  EXPECT_EQ(LaunchLater(" '" + a + "' '" + gone + "'", [&] { return vx::FindOpenBuffer(window, U16(a)) != nullptr; }), 0);
  EXPECT_EQ(window.StatusMessage, u"gone.vexa: no such file or directory");
  vx::StopInboxPolling(window);
  vx::UnlockFile(lock.Lock);
}

// A file name on Linux need not be UTF-8 (a Latin-1 name from an old
// archive): the real program as a later launch hands such a file over, and
// the running window opens that very file, as it opens one named in UTF-8.
TEST_F(StateWindow, ASecondLaunchHandsOverAFileWhoseNameIsNotUtf8) {
  struct Named {
    std::string name, text;
  } named[] = {{"caf\xe9.vexa", "latin\n"}, {"na\xc3\xafve.vexa", "utf8\n"}};
  std::string arguments;
  for (const Named& n : named) arguments += " '" + WriteFile(n.name, n.text) + "'";
  vx::InstanceLock lock;
  ASSERT_NO_FATAL_FAILURE(CreateAsTheRunningIde(lock));
  auto buffer = [&](const Named& n) { return vx::FindOpenBuffer(window, vx::PathFromNative(Root() + "/" + n.name)); };
  EXPECT_EQ(LaunchLater(arguments, [&] { return buffer(named[0]) && buffer(named[1]); }), 0);
  for (const Named& n : named) {
    SCOPED_TRACE(n.name);
    vx::EditBuffer* b = buffer(n);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(U8(CodeView_GetText(&b->View)), n.text);
  }
  EXPECT_EQ(window.StatusMessage.find(u"no such file"), std::u16string::npos) << U8(window.StatusMessage);
  vx::StopInboxPolling(window);
  vx::UnlockFile(lock.Lock);
}

TEST_F(StateWindow, StaleMessagesFoundAtStartAreDropped) {
  const std::string a = WriteFile("a.vexa", "a\n");
  const std::string inbox = ConfigDir() + "/inbox";
  ASSERT_TRUE(vx::CreateDirAll(inbox).Ok());
  const std::string old = "version = 1\ntime = " + std::to_string(vx::NowUnixMs() - 60000) + "\nfiles = ['" + a + "']\n";
  ASSERT_TRUE(vx::WriteAtomic(inbox + "/1-1.toml", old).Ok());
  Create();
  vx::InstanceLock lock;
  ASSERT_TRUE(vx::TryLockInstance(lock.Lock, ConfigDir()));
  vx::StartInboxPolling(window, &lock);
  EXPECT_EQ(vx::FindOpenBuffer(window, U16(a)), nullptr);
  EXPECT_TRUE(vx::DrainInbox(ConfigDir(), vx::NowUnixMs(), 0).empty());
  vx::StopInboxPolling(window);
  vx::UnlockFile(lock.Lock);
}

// The dialogs run modally; a posted call answers them from inside their loop:
// Keyboard Shortcuts gives FileNew Primary+Alt+J and is accepted.
void AcceptNewShortcutForFileNew(vx::MainWindow& window) {
  ASSERT_TRUE(vxApp_Post(
      [](void* data) {
        auto* w = static_cast<vx::MainWindow*>(data);
        if (!w->KeysDialog) return;
        (void)vx::SetUserShortcut(w->KeysDialog->Bindings, 1, u"Primary+Alt+J");
        EndKeysDialog(*w->KeysDialog, true);
      },
      &window));
  vx::RunCommand(window, vx::kCmdKeyboardShortcuts);
}

TEST_F(StateWindow, AcceptedKeyboardShortcutsAreWrittenInPlaceAndTheOpenFileIsReread) {
  WriteConfig("keybindings.toml", "# my keys\nformat = 1\n[bindings]\nFileOpen = 'Primary+O'  # mine\n");
  Create();
  vx::EditBuffer* file = Open(ConfigFile("keybindings.toml"));
  ASSERT_NE(file, nullptr);
  AcceptNewShortcutForFileNew(window);
  Pump();
  EXPECT_EQ(window.KeysDialog, nullptr);
  const std::string got = ReadFile(ConfigFile("keybindings.toml"));
  EXPECT_EQ(got.find("# my keys\nformat = 1\n[bindings]\nFileOpen = 'Primary+O'  # mine\n"), 0u) << got;
  EXPECT_NE(got.find("FileNew = 'Primary+Alt+J'"), std::string::npos);
  EXPECT_EQ(vx::GetShortcutText(window, 1), u"Ctrl+Alt+J");
  EXPECT_EQ(vx::GetBufferText(*file), U16(got));
}

// keybindings.toml open in a tab with edits not yet saved: OK in Keyboard
// Shortcuts would write the file under the tab, and the next save of either
// would lose the other's shortcuts. Ctrl+K brings the tab forward and says
// so, as the Settings key does for settings.toml; once the tab is saved the
// dialog opens and its shortcut joins the user's typed line.
TEST_F(StateWindow, KeyboardShortcutsWaitForAnUnsavedKeyFileTabToBeSaved) {
  WriteConfig("keybindings.toml", "format = 1\n[bindings]\n");
  Create();
  const std::u16string keys = U16(ConfigFile("keybindings.toml"));
  vx::EditBuffer* tab = Open(ConfigFile("keybindings.toml"));
  ASSERT_NE(tab, nullptr);
  ASSERT_EQ(vx::GetActivePath(window), keys);
  Type("# my note");
  Press(SDLK_RETURN);
  ASSERT_TRUE(vx::IsBufferModified(*tab));
  const std::string onDisk = ReadFile(ConfigFile("keybindings.toml"));
  const std::string other = WriteFile("notes.txt", "notes\n");
  ASSERT_TRUE(vx::OpenDocument(window, U16(other)));
  Pump();
  ASSERT_EQ(vx::GetActivePath(window), U16(other));

  // Ctrl+K with an answer behind it that gives FileNew a shortcut and accepts.
  struct Answer {
    vx::MainWindow* window;
    bool opened = false;
  };
  auto pressKeysKey = [&](Answer& answer) {
    CtrlKeyThen(
        SDLK_K, SDL_SCANCODE_K,
        [](void* data) {
          auto* a = static_cast<Answer*>(data);
          if (!a->window->KeysDialog) return;
          a->opened = true;
          (void)vx::SetUserShortcut(a->window->KeysDialog->Bindings, vx::kCmdFileNew, u"Primary+Alt+J");
          EndKeysDialog(*a->window->KeysDialog, true);
        },
        &answer);
  };
  Answer refused{&window};
  pressKeysKey(refused);
  EXPECT_FALSE(refused.opened);
  EXPECT_EQ(window.KeysDialog, nullptr);
  EXPECT_EQ(window.StatusMessage, u"keybindings.toml has unsaved changes: save it first");
  EXPECT_EQ(vx::GetStatusText(window, vx::kCellMessage), window.StatusMessage);
  EXPECT_EQ(vx::GetActivePath(window), keys);
  EXPECT_TRUE(vx::IsBufferModified(*tab));
  EXPECT_EQ(vx::GetBufferText(*tab).find(u"# my note\n"), 0u) << "the edits are not thrown away";
  EXPECT_EQ(ReadFile(ConfigFile("keybindings.toml")), onDisk);
  EXPECT_EQ(vx::GetShortcutText(window, vx::kCmdFileNew), u"Ctrl+N");

  // Saved, the tab's edit is the file; the dialog's shortcut is written into it.
  Ctrl(SDLK_S);
  ASSERT_FALSE(vx::IsBufferModified(*tab));
  Answer accepted{&window};
  pressKeysKey(accepted);
  EXPECT_TRUE(accepted.opened);
  EXPECT_EQ(window.KeysDialog, nullptr);
  const std::string got = ReadFile(ConfigFile("keybindings.toml"));
  EXPECT_EQ(got.find("# my note\n"), 0u) << got;
  EXPECT_NE(got.find("FileNew = 'Primary+Alt+J'"), std::string::npos) << got;
  EXPECT_EQ(vx::GetShortcutText(window, vx::kCmdFileNew), u"Ctrl+Alt+J");
  EXPECT_EQ(vx::GetBufferText(*tab), U16(got));
  EXPECT_FALSE(vx::IsBufferModified(*tab));
}

// A key file that does not read still holds every shortcut the user made;
// OK in the dialog must not put the defaults over them unseen.
TEST_F(StateWindow, AcceptedKeyboardShortcutsNeverReplaceAKeyFileThatDoesNotRead) {
  struct Case {
    const char* what;
    std::string file;
    std::u16string status;
  };
  const std::string mine = "format = 1\n[bindings]\nFileNew = 'Primary+Alt+N'\nKeyboardShortcuts = 'Primary+Alt+K'\n";
  const Case cases[] = {
      {"not UTF-8", mine + "# caf\xE9\n", u"keybindings.toml: not UTF-8"},
      {"a command bound twice", mine + "FileNew = 'Primary+J'\n", u"keybindings.toml: line 5, column "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteConfig("keybindings.toml", c.file);
    if (window.MainForm) Restart();
    else Create();
    ASSERT_TRUE(vxApp_Post(
        [](void* data) {
          auto* w = static_cast<vx::MainWindow*>(data);
          if (!w->KeysDialog) return;
          (void)vx::SetUserShortcut(w->KeysDialog->Bindings, vx::kCmdFileRename, u"Primary+Alt+R");
          const uint32_t id = w->KeysDialog->Form->Host->windowId;
          for (SDL_Keycode code : {SDLK_RETURN, SDLK_ESCAPE})  // Escape ends the loop should Enter be ignored
            for (bool down : {true, false}) sdltest::Push(sdltest::KeyEvent(id, down, code, SDL_KMOD_NONE));
        },
        &window));
    vx::RunCommand(window, vx::kCmdKeyboardShortcuts);
    DropTheSpareEscape();
    Pump();
    EXPECT_EQ(window.KeysDialog, nullptr);
    EXPECT_EQ(ReadFile(ConfigFile("keybindings.toml")), c.file);
    EXPECT_EQ(window.StatusMessage.substr(0, c.status.size()), c.status) << U8(window.StatusMessage);
    // Shown whole, or, when longer than the bar has room for, its start.
    const std::u16string shown = vx::GetStatusText(window, vx::kCellMessage);
    if (shown != window.StatusMessage) {
      ASSERT_FALSE(shown.empty());
      EXPECT_EQ(shown.back(), u'\u2026');
      EXPECT_EQ(window.StatusMessage.rfind(shown.substr(0, shown.size() - 1), 0), 0u) << U8(shown);
    }
    EXPECT_EQ(vx::GetShortcutText(window, vx::kCmdFileRename), u"");  // the bindings in force stay
  }
}

TEST_F(StateWindow, TheSettingsDialogsEditAsTextKeepsTheFileAndOpensIt) {
  Create();
  const std::string complete = ReadFile(ConfigFile("settings.toml"));
  const std::string mine = "# my own note\n" + complete + "unknown_key = 1\n";
  WriteConfig("settings.toml", mine);
  ASSERT_TRUE(vxApp_Post(
      [](void* data) {
        auto* w = static_cast<vx::MainWindow*>(data);
        if (w->SettingsDialog) CloseSettingsDialog(*w->SettingsDialog, kSettingsEditText);
      },
      &window));
  vx::RunCommand(window, vx::kCmdSettings);
  Pump();
  EXPECT_EQ(window.SettingsDialog, nullptr);
  EXPECT_EQ(ReadFile(ConfigFile("settings.toml")), mine);
  EXPECT_EQ(vx::GetActivePath(window), U16(ConfigFile("settings.toml")));
}

// settings.toml open in a tab with edits not yet saved: the Settings
// dialog would write the file under the tab, and the next save of either
// would lose the other's changes. The Settings key brings the tab forward
// and says so, as Project Options does for project.toml; once the tab is
// saved the dialog opens and OK keeps the user's edit.
TEST_F(StateWindow, TheSettingsKeyWaitsForAnUnsavedSettingsTabToBeSaved) {
  Create();
  const std::u16string settings = U16(ConfigFile("settings.toml"));
  vx::EditBuffer* tab = SettingsTabWithAnUnsavedNote();
  ASSERT_NE(tab, nullptr);
  ASSERT_TRUE(vx::IsBufferModified(*tab));
  const std::string other = WriteFile("notes.txt", "notes\n");
  ASSERT_TRUE(vx::OpenDocument(window, U16(other)));
  Pump();
  ASSERT_EQ(vx::GetActivePath(window), U16(other));

  // The key, then a closer queued behind it: were the dialog to open, its
  // loop would run the closer, which notes that it did.
  struct Closer {
    vx::MainWindow* window;
    int32_t result;
    bool opened = false;
  };
  auto pressSettingsKey = [&](Closer& closer) {
    CtrlKeyThen(
        SDLK_COMMA, SDL_SCANCODE_COMMA,
        [](void* data) {
          auto* c = static_cast<Closer*>(data);
          if (!c->window->SettingsDialog) return;
          c->opened = true;
          CloseSettingsDialog(*c->window->SettingsDialog, c->result);
        },
        &closer);
  };
  Closer refused{&window, kSettingsOk};
  pressSettingsKey(refused);
  EXPECT_FALSE(refused.opened);
  EXPECT_EQ(window.SettingsDialog, nullptr);
  EXPECT_EQ(window.StatusMessage, u"settings.toml has unsaved changes: save it first");
  EXPECT_EQ(vx::GetActivePath(window), settings);
  EXPECT_TRUE(vx::IsBufferModified(*tab));

  Ctrl(SDLK_S);
  ASSERT_FALSE(vx::IsBufferModified(*tab));
  ASSERT_NE(ReadFile(ConfigFile("settings.toml")).find("# my note\n"), std::string::npos);
  Closer accepted{&window, kSettingsOk};
  pressSettingsKey(accepted);
  EXPECT_TRUE(accepted.opened);
  EXPECT_EQ(window.SettingsDialog, nullptr);
  EXPECT_NE(ReadFile(ConfigFile("settings.toml")).find("# my note\n"), std::string::npos);
}

// The commands that change one setting write settings.toml too: under a
// tab with unsaved edits of it the file and the tab would part, and the
// tab's save would drop the value. Each leaves the file alone, brings the
// tab forward and says why; once the tab is saved the same command writes.
TEST_F(StateWindow, OneKeySettingsWaitForAnUnsavedSettingsTabToBeSaved) {
  Create();
  const std::u16string settings = U16(ConfigFile("settings.toml"));
  vx::EditBuffer* tab = SettingsTabWithAnUnsavedNote();
  ASSERT_NE(tab, nullptr);
  ASSERT_TRUE(vx::IsBufferModified(*tab));
  const std::string onDisk = ReadFile(ConfigFile("settings.toml"));
  const std::string other = WriteFile("notes.txt", "notes\n");

  struct Case {
    const char* what;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"View > Explorer", [&] { vx::RunCommand(window, vx::kCmdShowExplorer); }},
      {"View > Menu Bar", [&] { vx::RunCommand(window, vx::kCmdShowMenu); }},
      {"theme choice", [&] { vx::SaveThemeChoice(window, u"Default", u"dark"); }},
      {"default build", [&] { vx::SaveDefaultBuild(window, u"Release"); }},
      {"compiler path", [&] { vx::SaveCompilerPath(window, u"/opt/vexa/bin/vexa"); }},
      {"program arguments", [&] { vx::SetProgramArguments(window, u"-v"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(vx::OpenDocument(window, U16(other)));
    Pump();
    window.StatusMessage.clear();
    c.run();
    Pump();
    EXPECT_EQ(ReadFile(ConfigFile("settings.toml")), onDisk);
    EXPECT_EQ(window.StatusMessage, u"settings.toml has unsaved changes: save it first");
    EXPECT_EQ(vx::GetActivePath(window), settings);
    EXPECT_TRUE(vx::IsBufferModified(*tab));
  }

  // Saved, the tab's edit is the file; the next toggle is written into it.
  ASSERT_EQ(vx::GetActivePath(window), settings);
  Ctrl(SDLK_S);
  ASSERT_FALSE(vx::IsBufferModified(*tab));
  const bool explorer = window.Config.Settings.explorer;
  vx::RunCommand(window, vx::kCmdShowExplorer);
  Pump();
  EXPECT_EQ(window.Config.Settings.explorer, !explorer);
  const vx::LoadedSettings back = vx::LoadSettings(ConfigFile("settings.toml"));
  EXPECT_EQ(back.settings.explorer, !explorer);
  EXPECT_NE(ReadFile(ConfigFile("settings.toml")).find("# my note\n"), std::string::npos);
  EXPECT_FALSE(vx::IsBufferModified(*tab));
}

TEST_F(StateWindow, TheDebuggerPageNamesTheAdapterTheSearchFindsWhenTheSettingIsEmpty) {
  // A folder on the PATH with an lldb-dap of a versioned name, as LLVM's packages install it.
  const std::string bin = Root() + "/bin";
  ASSERT_TRUE(vx::CreateDirAll(bin).Ok());
  const std::string adapter = bin + "/lldb-dap-19";
  ASSERT_TRUE(vx::WriteAtomic(adapter, "#!/bin/sh\n").Ok());
  const char* oldPath = SDL_getenv("PATH");
  const std::string keep = oldPath ? oldPath : "";
  SDL_setenv_unsafe("PATH", bin.c_str(), 1);
  Create();
  vx::OpenSettingsDialog(window, 6);
  SDL_setenv_unsafe("PATH", keep.c_str(), 1);
  ASSERT_NE(window.SettingsDialog, nullptr);
  EXPECT_EQ(window.SettingsDialog->adapterInForce, U16(adapter));
  EXPECT_EQ(vxLabel_GetText(window.SettingsDialog->adapterInfo), U16(adapter));
  vx::FinishSettingsDialog(window, 0);
}

TEST_F(StateWindow, TheSettingsCommandOnAFileThatDoesNotParseOpensTheFileInstead) {
  Create();
  WriteConfig("settings.toml", "[ui\n");
  vx::RunCommand(window, vx::kCmdSettings);
  Pump();
  EXPECT_EQ(window.SettingsDialog, nullptr);
  EXPECT_EQ(vx::GetActivePath(window), U16(ConfigFile("settings.toml")));
  EXPECT_EQ(window.StatusMessage.substr(0, 16), u"settings.toml:1:");
  EXPECT_EQ(ReadFile(ConfigFile("settings.toml")), "[ui\n");
}

// OK in the Settings dialog over a configuration folder the user may not
// write: the file keeps its values, the answer holds for this run, and the
// status line says why it will not come back at the next start. Root may write anywhere,
// so a child that has become another user drives the window.
TEST_F(StateWindow, SettingsTheFolderDoesNotTakeAreReportedNotLostUnseen) {
  Create();
  const std::string before = ReadFile(ConfigFile("settings.toml"));
  ASSERT_FALSE(before.empty());
  ASSERT_EQ(chmod(Root().c_str(), 0755), 0);
  ASSERT_EQ(chmod(ConfigFile("settings.toml").c_str(), 0444), 0);
  ASSERT_EQ(chmod(ConfigFile("keybindings.toml").c_str(), 0444), 0);
  ASSERT_EQ(chmod(ConfigDir().c_str(), 0555), 0);
  const int outcome = testsupport::RunAsOtherUser([&] {
    vx::OpenSettingsDialog(window, 0);
    if (!window.SettingsDialog) return 50;
    SettingsDialog& d = *window.SettingsDialog;
    VX_HOST* h = d.form->Host;
    VX_WIDGET* box = vxNumericUpDown_GetValueBox(d.fontSize);
    vxHost_SetFocus(h, box);
    auto key = [h](SDL_Keycode k, SDL_Keymod mod) {
      for (bool down : {true, false}) sdltest::Push(sdltest::KeyEvent(h->windowId, down, k, mod));
    };
    key(SDLK_A, SDL_KMOD_LCTRL);
    sdltest::Push(sdltest::TextEvent(h->windowId, SDL_strdup("14")));
    Pump();
    if (vxTextBox_GetText(box) != u"14") return 51;
    key(SDLK_RETURN, SDL_KMOD_NONE);
    key(SDLK_ESCAPE, SDL_KMOD_NONE);  // ends the loop should Enter be ignored
    const int32_t result = RunSettingsDialog(d);
    DropTheSpareEscape();
    vx::FinishSettingsDialog(window, result);
    Pump();
    int bits = 0;
    if (result == kSettingsOk) bits |= 1;
    if (ReadFile(ConfigFile("settings.toml")) == before) bits |= 2;
    if (window.Config.Settings.font_size == 14) bits |= 4;
    if (window.StatusMessage == u"settings.toml: access denied") bits |= 8;
    if (vx::GetStatusText(window, vx::kCellMessage) == window.StatusMessage) bits |= 16;
    // The same for a shortcut changed in the Keyboard Shortcuts dialog.
    vx::OpenKeysDialog(window);
    if (!window.KeysDialog) return 52;
    ::KeysDialog& keys = *window.KeysDialog;
    if (!vx::SetUserShortcut(keys.Bindings, vx::kCmdFileRename, u"Primary+Alt+J")) return 53;
    VX_HOST* k = keys.Form->Host;
    for (SDL_Keycode code : {SDLK_RETURN, SDLK_ESCAPE})
      for (bool down : {true, false}) sdltest::Push(sdltest::KeyEvent(k->windowId, down, code, SDL_KMOD_NONE));
    const bool accepted = RunKeysDialog(keys);
    DropTheSpareEscape();
    vx::CloseKeysDialog(window, accepted);
    Pump();
    if (window.StatusMessage == u"keybindings.toml: access denied") bits |= 32;
    if (vx::ShortcutOf(window.Config.KeyBindings, vx::kCmdFileRename) == u"Primary+Alt+J") bits |= 64;
    return bits;
  });
  ASSERT_EQ(chmod(ConfigDir().c_str(), 0755), 0);
  EXPECT_EQ(outcome, 127) << "1 Enter answered OK, 2 the file is unchanged, 4 the answer is in force, "
                             "8 the status line names the file once and why, 16 and shows it, "
                             "32 a shortcut that is not saved is told the same way, 64 and holds for the run";
}

TEST_F(StateWindow, TheUsersThemeCopyIsMadeOnceAndSavingItReappliesTheTheme) {
  Create();
  const std::string copy = vx::UserThemeFile(window);
  EXPECT_EQ(copy, ConfigDir() + "/themes/Default.vxtheme");
  const std::string first = ReadFile(copy);
  ASSERT_FALSE(first.empty());
  WriteConfig("themes/Default.vxtheme", first + "\n# mine\n");
  EXPECT_EQ(vx::UserThemeFile(window), copy);
  EXPECT_EQ(ReadFile(copy), first + "\n# mine\n");  // an existing copy is never replaced
  vx::OnConfigFileSaved(window, U16(copy));
  EXPECT_EQ(window.Config.EditorTheme.Path, copy);
}

TEST_F(StateWindow, DefaultBuildAndCompilerPathAreSavedOneKeyAtATime) {
  WriteConfig("settings.toml", "# note\n[build]\ndefault = 'Debug'\n");
  Create();
  vx::SaveDefaultBuild(window, u"Release");
  EXPECT_EQ(window.CurrentBuild, u"Release");
  EXPECT_EQ(vx::ActiveBuildName(window.Config.Settings), u"Release");
  vx::SaveCompilerPath(window, u"/opt/vexa/bin/vexa");
  const std::string got = ReadFile(ConfigFile("settings.toml"));
  EXPECT_NE(got.find("# note\n[build]\ndefault = 'Release'\n"), std::string::npos) << got;
  const vx::LoadedSettings back = vx::LoadSettings(ConfigFile("settings.toml"));
  EXPECT_EQ(back.settings.vexa, u"/opt/vexa/bin/vexa");
  EXPECT_EQ(vx::ActiveBuildName(back.settings), u"Release");
}

TEST_F(StateWindow, CancellingAQuestionWhileOpeningAProjectLeavesNoProjectOpen) {
  const std::string a = WriteFile("a.vexa", "a\n");
  const std::string b = WriteFile("b.vexa", "b\n");
  const std::string project = WriteFile("proj/project.toml", U8(vx::NewProjectToml(u"proj", u"main", u"main.vexa")));
  Create();
  vx::EditBuffer* first = Open(a);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(Open(b), nullptr);
  vx::ReplaceBufferText(*first, u"changed\n");
  askAnswers.push_back(vx::kIdCancel);
  EXPECT_FALSE(vx::OpenProject(window, project));
  EXPECT_FALSE(window.ProjectOpen);
  EXPECT_NE(vx::FindOpenBuffer(window, U16(a)), nullptr);
  EXPECT_EQ(vx::FindOpenBuffer(window, U16(b)), nullptr);
  EXPECT_EQ(asks.size(), 1u);
}

TEST_F(StateWindow, SaveAsProjectWithAnUntitledBufferAsksForAPathFirst) {
  Create();
  vx::NewFile(window);
  Pump();
  vx::RunCommand(window, vx::kCmdProjectSaveAs);
  EXPECT_EQ(fileDialogs.size(), 1u);  // the save dialog; cancelled
  EXPECT_FALSE(window.ProjectOpen);

  const std::string src = WriteFile("p/tool.vexa", "sub main()\nend sub\n");
  ASSERT_NE(Open(src), nullptr);
  vx::RunCommand(window, vx::kCmdProjectSaveAs);
  EXPECT_TRUE(window.ProjectOpen);
  EXPECT_EQ(window.CurrentProject.path, Root() + "/p/project.toml");
  ASSERT_EQ(window.CurrentProject.targets.size(), 1u);
  EXPECT_EQ(window.CurrentProject.targets[0].name, u"tool");
}

// The file reopens as the new project's main file: the user goes on where
// the caret was, with the bookmark set before, not back at line 1.
TEST_F(StateWindow, SaveAsProjectKeepsTheCaretAndBookmarksOfTheFileItWasMadeOf) {
  const std::string src = WriteFile("q/tool.vexa", "' tool\nsub main()\n    print 1\n    print 2\nend sub\n");
  Create();
  vx::EditBuffer* b = Open(src);
  ASSERT_NE(b, nullptr);
  for (int i = 0; i < 3; ++i) Press(SDLK_DOWN);
  Press(SDLK_END);
  Pump();
  ASSERT_EQ(CodeView_GetCaretLine(&b->View), 4);
  Ctrl(SDLK_F2);  // Toggle Bookmark on line 4
  Pump();
  Press(SDLK_N, static_cast<SDL_Keymod>(SDL_KMOD_LCTRL | SDL_KMOD_LALT));  // Save As Project
  Pump();
  ASSERT_TRUE(window.ProjectOpen);
  vx::EditBuffer* reopened = vx::FindOpenBuffer(window, U16(src));
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(vx::GetActiveBuffer(window), reopened);
  EXPECT_EQ(CodeView_GetCaretLine(&reopened->View), 4);
  EXPECT_EQ(CodeView_GetCaretColumn(&reopened->View), 12);  // after "    print 2"
  EXPECT_TRUE(CodeView_HasBookmark(&reopened->View, 3));
}

}  // namespace state_window_test

namespace state_window_test {

// Closing the IDE and starting it again brings back the tabs in their order,
// the file in front and the caret in each file. A session.toml the user made
// read-only (to start with the same files every time) is theirs: closing
// leaves it as it is, and the next start brings back the session they kept.
TEST_F(StateWindow, ClosingKeepsTabsAndCaretsUnlessTheSessionFileIsReadOnly) {
  const std::string a = WriteFile("a.vexa", "sub a()\n  print 1\nend sub\n");
  const std::string b = WriteFile("b.vexa", "print 2\nprint 3\n");
  const std::string c = WriteFile("c.vexa", "print 4\n");
  Create();
  ASSERT_NE(Open(a), nullptr);
  Press(SDLK_DOWN);
  for (int i = 0; i < 3; ++i) Press(SDLK_RIGHT);
  ASSERT_NE(Open(b), nullptr);
  Press(SDLK_DOWN);
  Press(SDLK_END);
  Press(SDLK_TAB, SDL_KMOD_LCTRL);  // a.vexa in front again
  ASSERT_EQ(vx::GetActivePath(window), U16(a));
  RequestClose();

  const auto reopened = [&] {
    Restart();
    vx::RestoreWindowSession(window, true);
    Pump();
    ASSERT_EQ(window.Docs.Buffers.size(), 2u);
    EXPECT_EQ(window.Docs.Buffers[0]->Path, U16(a));
    EXPECT_EQ(window.Docs.Buffers[1]->Path, U16(b));
    EXPECT_EQ(vx::GetActivePath(window), U16(a));
    EXPECT_EQ(CodeView_GetCaretLine(&window.Docs.Buffers[0]->View), 2);
    EXPECT_EQ(CodeView_GetCaretColumn(&window.Docs.Buffers[0]->View), 4);
    EXPECT_EQ(CodeView_GetCaretLine(&window.Docs.Buffers[1]->View), 2);
    EXPECT_EQ(CodeView_GetCaretColumn(&window.Docs.Buffers[1]->View), 8);
  };
  reopened();

  const std::string session = ConfigFile("session.toml");
  const std::string kept = ReadFile(session);
  ASSERT_EQ(chown(session.c_str(), testsupport::kOtherUser, testsupport::kOtherUser), 0);
  ASSERT_EQ(chmod(session.c_str(), 0444), 0);
  ASSERT_EQ(chmod(Root().c_str(), 0755), 0);
  ASSERT_EQ(chmod(ConfigDir().c_str(), 0777), 0);
  ASSERT_NE(Open(c), nullptr);
  Type("' note");
  testsupport::FilesAsOtherUser asOther;
  asOther.Begin();
  ASSERT_TRUE(asOther.active());
  askAnswers = {vx::kIdCancel};
  RequestClose();
  asOther.End();
  ASSERT_EQ(asks.size(), 1u);
  EXPECT_EQ(ReadFile(session), kept);
  struct stat st {};
  ASSERT_EQ(stat(session.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0444u);
  askAnswers = {vx::kIdDontSave};
  asOther.Begin();
  RequestClose();
  asOther.End();
  EXPECT_EQ(ReadFile(session), kept);
  reopened();
}

}  // namespace state_window_test
