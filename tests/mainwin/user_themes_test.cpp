// A user who customises the IDE's colours: a theme file mended by hand
// (a byte-order mark, CR LF line ends, keys in other letter case, a bad
// colour), the Theme Center driven with the mouse and the keyboard (a hex
// value typed, the colour dialog, Enter and Escape, a clone saved under a
// new name), the contrast line, and a second start on the same
// configuration folder that wears what was saved.
#include "mw_fixture.h"

#include <string>

#include "base/text.h"
#include "core/commands/commands.h"
#include "design/theme/theme.h"
#include "dialogs/theme_center.h"
#include "mainwin/buffers.h"
#include "mainwin/commands.h"
#include "mainwin/designer_themes.h"
#include "mainwin/settings_apply.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxTabContainer/vxTabContainer.h"
#include "vxControls/vxTextBox/vxTextBox.h"
#include "vxControls/vxTheme/vxTheme.h"

namespace mwtest {
namespace user_themes_test {

class UserThemes : public MainWindowTest {
 protected:
  void TearDown() override {
    vx::CloseThemeEditor(window);
    MainWindowTest::TearDown();
  }
  std::string ThemeFile(const std::string& name) { return ConfigDir() + "/themes/" + name; }
  ThemeCenter& Editor() { return *window.ThemeEditor; }
  VX_HOST* EditorHost() { return window.ThemeEditor->form->Host; }

  // Events sent to the window that holds the widget.
  void ClickOn(VX_WIDGET* w) {
    ASSERT_NE(w, nullptr);
    VXRECT r{};
    vxWidget_WindowRect(w, &r);
    uint32_t win = 0;
    float x = 0, y = 0;
    vxHost_ToWindowPoint(w->host, (r.left + r.right) / 2.0f, (r.top + r.bottom) / 2.0f, &win, &x, &y);
    Push(sdltest::MotionEvent(win, x, y));
    for (bool down : {true, false}) Push(sdltest::ButtonEvent(win, down, SDL_BUTTON_LEFT, x, y));
    Pump();
  }
  void ClickRow(VX_WIDGET* list, int64_t row) {
    vxListTree_SetTopIndex(list, row);
    Pump();
    VX_WIDGET* rows = vxListTree_GetRowsWidget(list);
    VXRECT r{};
    vxWidget_WindowRect(rows, &r);
    const int64_t top = vxListTree_GetTopItem(list);
    const float y = static_cast<float>(r.top) +
                    (static_cast<float>(row - top) + 0.5f) * static_cast<float>(vxListTree_GetRowHeightPx(list));
    uint32_t win = 0;
    float x = 0, wy = 0;
    vxHost_ToWindowPoint(list->host, (r.left + r.right) / 2.0f, y, &win, &x, &wy);
    Push(sdltest::MotionEvent(win, x, wy));
    for (bool down : {true, false}) Push(sdltest::ButtonEvent(win, down, SDL_BUTTON_LEFT, x, wy));
    Pump();
  }
  void KeyIn(VX_HOST* host, SDL_Keycode key, SDL_Keymod mod = SDL_KMOD_NONE) {
    for (bool down : {true, false}) {
      SDL_Event e = sdltest::KeyEvent(host->windowId, down, key, mod);
      e.key.scancode = SDL_GetScancodeFromKey(key, nullptr);
      Push(e);
    }
    Pump();
  }
  void TypeIn(VX_HOST* host, const std::string& utf8) {
    Push(sdltest::TextEvent(host->windowId, SDL_strdup(utf8.c_str())));
    Pump();
  }
  void ShowPage(int32_t page) {
    vxTabControl_SetCurSel(Editor().tabs, page);
    Pump();
  }
};

// Hand-edited: a byte-order mark, CR LF, a key in capitals and a colour of
// five digits. The rest of the file is worn, the first slip is named, and a
// save from the Theme Center keeps every line the user wrote.
TEST_F(UserThemes, AHandEditedThemeIsWornAndItsEditorTableSurvivesASave) {
  const std::string mine =
      "\xEF\xBB\xBF# mine\r\nformat = 1\r\nname = \"Mine\"\r\n\r\n[dark]\r\nWindow = \"#101010\"\r\n\r\n"
      "[dark.editor]\r\nBG = \"#112233\"\r\ncaret = \"#12345\"\r\nfg = \"#ABCDEF\"\r\n";
  WriteFile("config/themes/Mine.vxtheme", mine);
  WriteFile("config/settings.toml", "[ui]\ntheme = 'Mine'\ntheme_mode = 'dark'\n");
  Create();
  EXPECT_EQ(window.Config.EditorTheme.Name, u"Mine");
  EXPECT_EQ(window.Config.EditorTheme.fg, 0xABCDEF);
  EXPECT_EQ(window.Config.EditorTheme.bg, vx::DefaultEditorTheme(true).bg) << "BG is not bg";
  EXPECT_EQ(window.Config.EditorTheme.caret, vx::DefaultEditorTheme(true).caret);
  EXPECT_EQ(window.StatusMessage, u"Mine.vxtheme: dark.editor.caret: not a \"#rrggbb\" colour; ignored");
  EXPECT_EQ(vxApp_ThemeColors().Window & 0xFFFFFFu, 0x101010u);

  ASSERT_TRUE(vx::RunCommand(window, vx::kCmdThemeFile));
  ASSERT_NE(window.ThemeEditor, nullptr);
  EXPECT_EQ(Editor().doc.name, u"Mine");
  ShowPage(1);
  ClickRow(Editor().roleList, 1);  // Surface
  ClickOn(Editor().roleBox);
  KeyIn(EditorHost(), SDLK_A, SDL_KMOD_LCTRL);
  TypeIn(EditorHost(), "#203040");
  EXPECT_EQ(Editor().doc.dark.roles.size(), 2u);
  KeyIn(EditorHost(), SDLK_RETURN);  // Enter saves
  EXPECT_EQ(window.ThemeEditor, nullptr);
  const std::string saved = ReadFile(ThemeFile("Mine.vxtheme"));
  EXPECT_NE(saved.find("Surface = \"#203040\""), std::string::npos) << saved;
  EXPECT_NE(saved.find("BG = \"#112233\""), std::string::npos) << saved;
  EXPECT_NE(saved.find("caret = \"#12345\""), std::string::npos) << saved;
  EXPECT_NE(saved.find("fg = \"#ABCDEF\""), std::string::npos) << saved;
  EXPECT_NE(saved.find("# mine"), std::string::npos) << saved;
  EXPECT_EQ(vxApp_ThemeColors().Surface & 0xFFFFFFu, 0x203040u);
}

// Save As: Clone makes "Default Copy", the user names it, saves, and the
// next start on the same configuration folder wears it; a contrast slip
// shows in the status line while editing.
TEST_F(UserThemes, AClonedThemeNamedAndSavedIsWornAfterARestart) {
  WriteFile("config/settings.toml", "[ui]\ntheme = 'Default'\ntheme_mode = 'dark'\n");
  Create();
  ASSERT_TRUE(vx::RunCommand(window, vx::kCmdThemeFile));
  ASSERT_NE(window.ThemeEditor, nullptr);
  ClickOn(Editor().cloneButton);
  EXPECT_EQ(Editor().doc.name, u"Default Copy");
  EXPECT_TRUE(vx::IsRegularFile(ThemeFile("Default Copy.vxtheme")));
  EXPECT_EQ(vxLabel_GetText(Editor().statusLabel), u"'Default Copy' made: give it a name");
  ClickOn(Editor().nameBox);
  KeyIn(EditorHost(), SDLK_A, SDL_KMOD_LCTRL);
  TypeIn(EditorHost(), "Sunset");
  EXPECT_EQ(Editor().doc.name, u"Sunset");
  ShowPage(1);
  ClickRow(Editor().roleList, 4);  // Text
  EXPECT_EQ(vxListTree_GetItemText(Editor().roleList, 4), u"Text");
  ClickOn(Editor().roleBox);
  KeyIn(EditorHost(), SDLK_A, SDL_KMOD_LCTRL);
  TypeIn(EditorHost(), "#2A2A2A");
  const std::u16string status = vxLabel_GetText(Editor().statusLabel);
  EXPECT_EQ(status, u"Text on Surface: 1.1:1 (needs 4.5) (1 more)");
  KeyIn(EditorHost(), SDLK_A, SDL_KMOD_LCTRL);
  TypeIn(EditorHost(), "#F0E0D0");
  ClickOn(Editor().saveButton);
  EXPECT_EQ(window.ThemeEditor, nullptr);
  EXPECT_TRUE(vx::IsRegularFile(ThemeFile("Sunset.vxtheme")));
  EXPECT_FALSE(vx::IsRegularFile(ThemeFile("Default Copy.vxtheme")));
  EXPECT_TRUE(vx::IsRegularFile(ThemeFile("Default.vxtheme"))) << "the theme cloned from stays";
  EXPECT_EQ(window.Config.Settings.theme, u"Sunset");
  EXPECT_EQ(vxApp_ThemeColors().Text & 0xFFFFFFu, 0xF0E0D0u);
  const std::string settings = ReadFile(ConfigDir() + "/settings.toml");
  EXPECT_NE(settings.find("Sunset"), std::string::npos) << settings;

  // A second start on the same folder.
  Destroy();
  vx::InitMainWindowRecord(window);
  vxApp_SetThemePair(vxTheme_Dark(), vxTheme_Light());
  Create();
  EXPECT_EQ(window.Config.Settings.theme, u"Sunset");
  EXPECT_EQ(window.Config.EditorTheme.Name, u"Sunset");
  EXPECT_EQ(vxApp_ThemeColors().Text & 0xFFFFFFu, 0xF0E0D0u);
  EXPECT_TRUE(window.StatusMessage.empty()) << vx::U8(window.StatusMessage);
  ASSERT_TRUE(vx::RunCommand(window, vx::kCmdThemeFile));
  ASSERT_NE(window.ThemeEditor, nullptr);
  EXPECT_EQ(Editor().doc.name, u"Sunset");
  EXPECT_EQ(Editor().destPath, vx::U16(ThemeFile("Sunset.vxtheme")));
  KeyIn(EditorHost(), SDLK_ESCAPE);
  EXPECT_EQ(window.ThemeEditor, nullptr);
}

// The theme file open in a tab, written with CR LF: a save from the Theme
// Center goes through the tab, whose line ends stay the file's.
TEST_F(UserThemes, ASaveThroughAnOpenCrLfTabKeepsItsLineEnds) {
  WriteFile("config/themes/Mine.vxtheme", "format = 1\r\nname = \"Mine\"\r\n\r\n[dark]\r\nWindow = \"#101010\"\r\n");
  WriteFile("config/settings.toml", "[ui]\ntheme = 'Mine'\ntheme_mode = 'dark'\n");
  Create();
  ASSERT_TRUE(vx::OpenFile(window, vx::U16(ThemeFile("Mine.vxtheme"))));
  Pump();
  ASSERT_TRUE(vx::RunCommand(window, vx::kCmdThemeFile));
  ASSERT_NE(window.ThemeEditor, nullptr);
  ShowPage(1);
  ClickRow(Editor().roleList, 1);  // Surface
  ClickOn(Editor().roleBox);
  KeyIn(EditorHost(), SDLK_A, SDL_KMOD_LCTRL);
  TypeIn(EditorHost(), "#203040");
  ClickOn(Editor().saveButton);
  EXPECT_EQ(window.ThemeEditor, nullptr);
  EXPECT_EQ(ReadFile(ThemeFile("Mine.vxtheme")),
            "format = 1\r\nname = \"Mine\"\r\n\r\n[dark]\r\nWindow = \"#101010\"\r\nSurface = \"#203040\"\r\n\r\n[light]\r\n");
}

// Hand edits that make the file unreadable as the IDE's theme: the IDE
// says so and wears Default; the Theme Center, in the variant the IDE
// wears, says at once why the file does not read or what it leaves out,
// and a Save answered No to its question leaves the user's file as it was.
TEST_F(UserThemes, AThemeThatDoesNotReadIsNamedAndKeptUntilTheUserSaysReplace) {
  struct Case {
    const char* text;
    const char16_t* status;  // the whole status line, or how it begins
  };
  const Case cases[] = {
      {"name = \"Mine\"\n[dark]\nWindow = \"#101010\"\n",
       u"Mine.vxtheme does not read: format 0 is not one this version reads (expected 1)"},
      {"format = 1\nname = \"Mine\n[dark]\n", u"Mine.vxtheme does not read: "},
      {"format = 1\n[Dark]\nWindow = \"#101010\"\n[editor]\nbg = \"#000000\"\n",
       u"Mine.vxtheme, line 2: file: unknown key 'Dark' (+1 more)"},
  };
  WriteFile("config/settings.toml", "[ui]\ntheme = 'Mine'\ntheme_mode = 'light'\n");
  Create();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    WriteFile("config/themes/Mine.vxtheme", c.text);
    window.StatusMessage.clear();
    vx::ReloadSettings(window);
    EXPECT_EQ(window.StatusMessage, u"Mine.vxtheme: not a .vxtheme theme; using Default");
    EXPECT_EQ(window.Config.EditorTheme.Name, u"Default");
    ASSERT_TRUE(vx::RunCommand(window, vx::kCmdThemeFile));
    ASSERT_NE(window.ThemeEditor, nullptr);
    EXPECT_EQ(Editor().destPath, vx::U16(ThemeFile("Mine.vxtheme")));
    EXPECT_FALSE(Editor().dark);
    const std::u16string status = vxLabel_GetText(Editor().statusLabel);
    EXPECT_EQ(status.substr(0, std::u16string_view(c.status).size()), c.status) << vx::U8(status);
    askAnswers = {vx::kIdNo};
    KeyIn(EditorHost(), SDLK_RETURN);
    EXPECT_EQ(asks.size(), 1u);
    asks.clear();
    ASSERT_NE(window.ThemeEditor, nullptr) << "No keeps the dialog open";
    EXPECT_EQ(ReadFile(ThemeFile("Mine.vxtheme")), c.text);
    KeyIn(EditorHost(), SDLK_ESCAPE);
    EXPECT_EQ(window.ThemeEditor, nullptr);
    EXPECT_EQ(ReadFile(ThemeFile("Mine.vxtheme")), c.text);
  }
}

// Edits dropped with Escape: the file and the colours the IDE wears stay.
TEST_F(UserThemes, EscapeAfterEditsLeavesTheFileAndTheIdeAsTheyWere) {
  const std::string mine = "format = 1\nname = \"Mine\"\n\n[dark]\nSurface = \"#101820\"\n";
  WriteFile("config/themes/Mine.vxtheme", mine);
  WriteFile("config/settings.toml", "[ui]\ntheme = 'Mine'\ntheme_mode = 'dark'\n");
  Create();
  ASSERT_EQ(vxApp_ThemeColors().Surface & 0xFFFFFFu, 0x101820u);
  ASSERT_TRUE(vx::RunCommand(window, vx::kCmdThemeFile));
  ASSERT_NE(window.ThemeEditor, nullptr);
  ShowPage(1);
  ClickRow(Editor().roleList, 1);  // Surface
  EXPECT_EQ(vxTextBox_GetText(Editor().roleBox), u"#101820");
  ClickOn(Editor().roleBox);
  KeyIn(EditorHost(), SDLK_A, SDL_KMOD_LCTRL);
  TypeIn(EditorHost(), "#ff0000");
  EXPECT_EQ(Editor().doc.dark.roles.size(), 1u);
  ClickOn(Editor().nameBox);
  KeyIn(EditorHost(), SDLK_A, SDL_KMOD_LCTRL);
  TypeIn(EditorHost(), "Other");
  KeyIn(EditorHost(), SDLK_ESCAPE);
  EXPECT_EQ(window.ThemeEditor, nullptr);
  EXPECT_EQ(ReadFile(ThemeFile("Mine.vxtheme")), mine);
  EXPECT_FALSE(vx::IsRegularFile(ThemeFile("Other.vxtheme")));
  EXPECT_EQ(vxApp_ThemeColors().Surface & 0xFFFFFFu, 0x101820u);
  EXPECT_EQ(window.Config.Settings.theme, u"Mine");
}

// The colour dialog of "Pick...": Escape leaves the role as it was, digits
// typed into its red field and Enter store the colour picked.
TEST_F(UserThemes, ThePickersEscapeKeepsTheColourAndEnterTakesTheTypedOne) {
  WriteFile("config/themes/Mine.vxtheme", "format = 1\nname = \"Mine\"\n\n[dark]\nSurface = \"#001020\"\n");
  WriteFile("config/settings.toml", "[ui]\ntheme = 'Mine'\ntheme_mode = 'dark'\n");
  Create();
  ASSERT_TRUE(vx::RunCommand(window, vx::kCmdThemeFile));
  ASSERT_NE(window.ThemeEditor, nullptr);
  ShowPage(1);
  ClickRow(Editor().roleList, 1);  // Surface
  const auto pickWith = [&](std::initializer_list<SDL_Keycode> keys) {
    VXRECT r{};
    vxWidget_WindowRect(Editor().rolePick, &r);
    uint32_t win = 0;
    float x = 0, y = 0;
    vxHost_ToWindowPoint(Editor().rolePick->host, (r.left + r.right) / 2.0f, (r.top + r.bottom) / 2.0f, &win, &x, &y);
    Push(sdltest::MotionEvent(win, x, y));
    for (bool down : {true, false}) Push(sdltest::ButtonEvent(win, down, SDL_BUTTON_LEFT, x, y));
    // Queued behind the click, for the dialog's own loop.
    for (SDL_Keycode k : keys)
      for (bool down : {true, false}) {
        SDL_Event e = sdltest::KeyEvent(win, down, k);
        e.key.scancode = SDL_GetScancodeFromKey(k, nullptr);
        Push(e);
      }
    Pump();
  };
  pickWith({SDLK_2, SDLK_5, SDLK_5, SDLK_ESCAPE});
  EXPECT_EQ(vxTextBox_GetText(Editor().roleBox), u"#001020");
  EXPECT_EQ(Editor().doc.dark.roles.size(), 1u);
  pickWith({SDLK_2, SDLK_5, SDLK_5, SDLK_RETURN});
  EXPECT_EQ(vxTextBox_GetText(Editor().roleBox), u"#FF1020");
  ASSERT_EQ(Editor().doc.dark.roles.size(), 1u);
  EXPECT_EQ(Editor().doc.dark.roles[0].value, u"#FF1020");
  ASSERT_NE(window.ThemeEditor, nullptr) << "Enter in the colour dialog is not the Theme Center's Save";
}

}  // namespace user_themes_test
}  // namespace mwtest
