// The theme commands of the main window: Project Theme... and Theme... open
// the Theme Center in their modes, one at a time; saving in project mode
// writes the theme, its generated module and the calls in main.vexa; saving
// in IDE mode renames the library file and makes it the IDE's theme, never
// over another theme's file; closing falls back to Default when the chosen
// theme is gone.
#include "mw_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/text.h"
#include "core/commands/commands.h"
#include "design/formgen/source_hash.h"
#include "design/surface/surface.h"
#include "design/theme/theme.h"
#include "design/theme/themegen.h"
#include "dialogs/theme_center.h"
#include "documents/documents.h"
#include "mainwin/buffer_save.h"
#include "mainwin/buffers.h"
#include "mainwin/commands.h"
#include "mainwin/designer_files.h"
#include "mainwin/designer_themes.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxSelectBar/vxSelectBar.h"
#include "vxControls/vxTabContainer/vxTabContainer.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace mwtest {
namespace designer_themes_test {

constexpr char kMain[] =
    "#import \"vendor/vxControls/vxApp\"\n"
    "dim as VXAPP_OPTIONS options\n"
    "if vxApp_Init( options ) = false then end 1\n";

class DesignerThemes : public MainWindowTest {
 protected:
  void OpenProject() {
    WriteFile("p/project.toml", "[package]\nname = 'p'\n");
    window.ProjectOpen = true;
    window.CurrentProject.path = Root() + "/p/project.toml";
  }
  void CloseProject() { window.ProjectOpen = false; }
  std::string ThemeFile(const std::string& name) { return ConfigDir() + "/themes/" + name; }
  void WriteTheme(const std::string& file, const std::string& text) {
    ASSERT_TRUE(vx::CreateDirAll(ConfigDir() + "/themes").Ok());
    ASSERT_TRUE(vx::WriteAtomic(ThemeFile(file), text).Ok());
  }
  void TearDown() override {
    CloseProject();
    vx::CloseThemeEditor(window);
    MainWindowTest::TearDown();
  }
  ThemeCenter& Editor() { return *window.ThemeEditor; }
  static int FilesIn(const std::string& folder) {
    auto entries = vx::ListDirectory(folder);
    return entries ? static_cast<int>(entries.Value().size()) : -1;
  }
};

TEST_F(DesignerThemes, ProjectThemeNeedsAProjectAndOpensOneEditorAtATime) {
  Create();
  EXPECT_FALSE(vx::IsCommandEnabled(window, vx::kCmdFormTheme));
  vx::EditProjectTheme(window);
  EXPECT_EQ(window.ThemeEditor, nullptr);
  OpenProject();
  ASSERT_TRUE(vx::RunCommand(window, vx::kCmdFormTheme));
  ASSERT_NE(window.ThemeEditor, nullptr);
  ThemeCenter* first = window.ThemeEditor;
  EXPECT_FALSE(first->editorMode);
  EXPECT_EQ(first->destPath, vx::U16(Root() + "/p/appTheme/appTheme.vxtheme"));
  EXPECT_EQ(first->doc.name, u"Default");  // no file yet
  EXPECT_EQ(vxSelectBar_GetCurSel(first->variantBar), 0);
  EXPECT_STREQ(SDL_GetWindowTitle(first->form->Host->window), "Project Theme");
  // Asked again, in either mode, the open one is shown.
  vx::RunCommand(window, vx::kCmdThemeFile);
  vx::EditProjectTheme(window);
  EXPECT_EQ(window.ThemeEditor, first);
  // Font files come from the project's resources.
  for (VX_WIDGET* browse : first->fontBrowse) EXPECT_TRUE(browse->visible);
  CloseProject();
  vxTextBox_SetText(first->fontBoxes[0], u"My.ttf");
  PickFontFile(*first, 0);
  EXPECT_EQ(window.StatusMessage, u"Resources belong to a project: open or make one first");
  EXPECT_EQ(vxTextBox_GetText(first->fontBoxes[0]), u"My.ttf");  // nothing chosen
  vx::CloseThemeEditor(window);
  EXPECT_EQ(window.ThemeEditor, nullptr);
}

TEST_F(DesignerThemes, ProjectSaveWritesTheThemeItsModuleAndTheMainFileCalls) {
  Create();
  OpenProject();
  WriteFile("p/main.vexa", kMain);
  vx::EditProjectTheme(window);
  ASSERT_NE(window.ThemeEditor, nullptr);
  Editor().doc.name = u"Sea";
  Editor().doc.cornerRadius = 6;
  SaveThemeCenter(Editor());
  EXPECT_EQ(window.ThemeEditor, nullptr);  // saved and closed
  const std::string folder = Root() + "/p/appTheme";
  const std::string theme = ReadFile(folder + "/appTheme.vxtheme");
  EXPECT_EQ(theme, "format = 1\nname = \"Sea\"\n\n[dark]\n\n[light]\n\n[shape]\nCornerRadius = 6\n");
  vx::ThemeDoc doc;
  std::u16string failure;
  ASSERT_TRUE(vx::ReadThemeToml(vx::U16(theme), doc, failure));
  EXPECT_EQ(ReadFile(folder + "/appTheme.design.vexa"),
            vx::U8(vx::GenerateAppTheme(doc, u"appTheme", u"appTheme.vxtheme", vx::U16(theme))));
  EXPECT_EQ(FilesIn(folder), 2);  // no temporary file left beside them
  const std::string main = ReadFile(Root() + "/p/main.vexa");
  EXPECT_NE(main.find("#import \"./appTheme\"\n"), std::string::npos) << main;
  EXPECT_NE(main.find("appTheme.ApplyOptions( options )\n"), std::string::npos) << main;
  EXPECT_NE(main.find("appTheme.Install( )\n"), std::string::npos) << main;
  EXPECT_EQ(window.StatusMessage, vx::U16(folder + "/appTheme.vxtheme") + u" saved");
}

// A colour typed into the Colors page and saved with Enter lands in the
// file and is shown again when the Theme Center opens next; a slip that is
// no colour is not stored, and Escape leaves without saving.
TEST_F(DesignerThemes, AColourTypedAndSavedWithEnterIsThereWhenOpenedAgain) {
  Create();
  OpenProject();
  WriteFile("p/main.vexa", kMain);
  const std::string file = Root() + "/p/appTheme/appTheme.vxtheme";
  auto key = [&](VX_HOST* host, SDL_Keycode k) {
    for (bool down : {true, false}) {
      SDL_Event e = sdltest::KeyEvent(host->windowId, down, k);
      e.key.scancode = SDL_GetScancodeFromKey(k, nullptr);
      Push(e);
    }
  };
  auto typeColour = [&](const char* text, SDL_Keycode end) {
    vx::EditProjectTheme(window);
    ASSERT_NE(window.ThemeEditor, nullptr);
    ThemeCenter& r = Editor();
    VX_HOST* host = r.form->Host;
    vxTabControl_SetCurSel(r.tabs, 1);
    Pump();
    // The role picked with the keys in the list, then the box clicked.
    vxHost_SetFocus(host, r.roleList);
    key(host, SDLK_HOME);
    for (uint32_t i = 0; i < VXROLE_Accent; ++i) key(host, SDLK_DOWN);
    Pump();
    vxHost_SetFocus(host, r.roleBox);
    Pump();
    ASSERT_EQ(host->focus, r.roleBox);
    for (bool down : {true, false}) Push(sdltest::KeyEvent(host->windowId, down, SDLK_A, SDL_KMOD_LCTRL));
    Push(sdltest::TextEvent(host->windowId, SDL_strdup(text)));
    key(host, end);
    Pump(6);
    EXPECT_EQ(window.ThemeEditor, nullptr) << text;
  };
  auto shown = [&] {
    vx::EditProjectTheme(window);
    std::u16string out = u"(none)";
    if (window.ThemeEditor) {
      vxTabControl_SetCurSel(Editor().tabs, 1);
      vxHost_SetFocus(Editor().form->Host, Editor().roleList);
      key(Editor().form->Host, SDLK_HOME);
      for (uint32_t i = 0; i < VXROLE_Accent; ++i) key(Editor().form->Host, SDLK_DOWN);
      Pump();
      out = vxTextBox_GetText(Editor().roleBox);
      vx::CloseThemeEditor(window);
    }
    return vx::U8(out);
  };
  typeColour("#1a2B3c", SDLK_RETURN);
  std::string theme = ReadFile(file);
  EXPECT_NE(theme.find("Accent = \"#1A2B3C\""), std::string::npos) << theme;
  EXPECT_EQ(shown(), "#1A2B3C");
  typeColour("#1A2B3", SDLK_RETURN);
  EXPECT_EQ(ReadFile(file), theme) << "no colour: nothing stored";
  typeColour("#445566", SDLK_ESCAPE);
  EXPECT_EQ(ReadFile(file), theme) << "Escape saves nothing";
  EXPECT_EQ(shown(), "#1A2B3C");
}

// The theme file is open in a tab with edits not yet saved: the Theme
// Center starts from what the tab shows, and its Save (which writes through
// the tab) keeps them.
TEST_F(DesignerThemes, TheThemeCenterStartsFromTheOpenTabsUnsavedEdits) {
  Create();
  OpenProject();
  WriteFile("p/main.vexa", kMain);
  WriteFile("p/appTheme/appTheme.vxtheme", "format = 1\nname = \"Sea\"\n");
  const std::string path = Root() + "/p/appTheme/appTheme.vxtheme";
  ASSERT_TRUE(vx::OpenFile(window, vx::U16(path)));
  Pump();
  vx::EditBuffer* tab = vx::FindOpenBuffer(window, vx::U16(path));
  ASSERT_NE(tab, nullptr);
  CodeView_ReplaceAllText(&tab->View, u"# typed\nformat = 1\nname = \"Sea\"\n[shape]\nCornerRadius = 6\n");
  ASSERT_TRUE(vx::IsBufferModified(*tab));
  vx::EditProjectTheme(window);
  ASSERT_NE(window.ThemeEditor, nullptr);
  EXPECT_EQ(Editor().doc.cornerRadius, 6) << "the tab's text, not the file's";
  Editor().doc.borderWidth = 1;
  SaveThemeCenter(Editor());
  EXPECT_EQ(window.ThemeEditor, nullptr);
  const std::string saved =
      "# typed\nformat = 1\nname = \"Sea\"\n\n[dark]\n\n[light]\n\n[shape]\nCornerRadius = 6\nBorderWidth = 1\n";
  EXPECT_EQ(ReadFile(path), saved);
  EXPECT_EQ(vx::GetBufferText(*tab), vx::U16(saved));
  // Unedited, the tab is the file: the dialog reads the file.
  WriteFile("p/appTheme/appTheme.vxtheme", "format = 1\nname = \"Dune\"\n");
  (void)vx::ReloadBuffer(*tab);
  vx::EditProjectTheme(window);
  ASSERT_NE(window.ThemeEditor, nullptr);
  EXPECT_EQ(Editor().doc.name, u"Dune");
  EXPECT_FALSE(Editor().openText.has_value());
}

// The theme file edited in its tab to build a font into the program, then
// saved with Ctrl+S: the font is copied into fonts/ beside the theme, as the
// Theme Center's Save does, so the module's #embed line finds it when the
// program is built. A font that is nowhere is named in the status bar and
// the module is left as it was.
TEST_F(DesignerThemes, SavingTheThemesTabCopiesTheFontsItBuildsIn) {
  struct Case {
    const char* font;
    bool there;  // the font file lies in the project folder
    const char* status;
  };
  const Case cases[] = {
      {"My.ttf", true, ""},
      {"Gone.ttf", false, "appTheme.vxtheme: fonts: Gone.ttf not found to embed"},
  };
  Create();
  OpenProject();
  WriteFile("p/main.vexa", kMain);
  const std::string folder = Root() + "/p/appTheme";
  const std::string path = folder + "/appTheme.vxtheme";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.font);
    WriteFile("p/appTheme/appTheme.vxtheme", "format = 1\nname = \"Sea\"\n");
    WriteFile("p/appTheme/appTheme.design.vexa", "' before\n");
    if (c.there) WriteFile(std::string("p/") + c.font, "font bytes");
    ASSERT_TRUE(vx::OpenFile(window, vx::U16(path)));
    Pump();
    vx::EditBuffer* tab = vx::FindOpenBuffer(window, vx::U16(path));
    ASSERT_NE(tab, nullptr);
    const std::string text = std::string("format = 1\nname = \"Sea\"\n\n[fonts]\nembed = true\nui = { file = \"") +
                             c.font + "\" }\n";
    CodeView_ReplaceAllText(&tab->View, vx::U16(text));
    window.StatusMessage.clear();
    Ctrl(SDLK_S);
    EXPECT_FALSE(vx::IsBufferModified(*tab));
    EXPECT_EQ(ReadFile(path), text);
    EXPECT_EQ(vx::U8(window.StatusMessage), c.status);
    const std::string module = ReadFile(folder + "/appTheme.design.vexa");
    if (c.there) {
      EXPECT_EQ(ReadFile(folder + "/fonts/" + c.font), "font bytes");
      EXPECT_NE(module.find(std::string("#embed gFont0_ \"fonts/") + c.font + "\"\n"), std::string::npos) << module;
    } else {
      EXPECT_FALSE(vx::IsRegularFile(folder + "/fonts/" + c.font));
      EXPECT_EQ(module, "' before\n");
    }
    ASSERT_TRUE(vx::CloseBuffer(window, tab));
  }
}

// A form open in its designer while the project's theme changes: saved
// from the theme's tab with Ctrl+S, or from the Theme Center with Enter, the
// preview wears the colour just saved. Closing the tab without saving
// leaves the preview with the theme on disk.
TEST_F(DesignerThemes, AnOpenFormWearsTheThemeAsSoonAsItIsSaved) {
  Create();
  OpenProject();
  WriteFile("p/main.vexa", kMain);
  const std::string path = Root() + "/p/appTheme/appTheme.vxtheme";
  auto theme = [](const char* surface) {
    return std::string("format = 1\nname = \"Sea\"\n\n[dark]\nSurface = \"") + surface + "\"\n\n[light]\nSurface = \"" +
           surface + "\"\n";
  };
  WriteFile("p/appTheme/appTheme.vxtheme", theme("#102030"));
  const std::string formPath = WriteFile("p/frmMain/frmMain.vxform",
                                         "format = 1\n\n[form]\ncaption = \"Main\"\nwidth = 320\nheight = 200\n");
  ASSERT_TRUE(vx::OpenFile(window, vx::U16(formPath)));
  Pump();
  vx::EditBuffer* form = vx::FindOpenBuffer(window, vx::U16(formPath));
  ASSERT_TRUE(form && form->FormDesigner && form->FormDesigner->FormWidget);
  auto previewSurface = [&] { return vxWidget_Theme(form->FormDesigner->FormWidget).Surface; };
  EXPECT_EQ(previewSurface(), 0xFF102030u);

  // The theme's tab, edited and saved with Ctrl+S.
  ASSERT_TRUE(vx::OpenFile(window, vx::U16(path)));
  Pump();
  vx::EditBuffer* tab = vx::FindOpenBuffer(window, vx::U16(path));
  ASSERT_NE(tab, nullptr);
  CodeView_ReplaceAllText(&tab->View, vx::U16(theme("#405060")));
  Ctrl(SDLK_S);
  ASSERT_FALSE(vx::IsBufferModified(*tab));
  EXPECT_EQ(previewSurface(), 0xFF405060u) << "saved from the tab";

  // Edited again and closed without saving: the file's colour stays.
  CodeView_ReplaceAllText(&tab->View, vx::U16(theme("#708090")));
  askAnswers.push_back(vx::kIdDontSave);
  ASSERT_TRUE(vx::CloseBuffer(window, tab));
  EXPECT_EQ(ReadFile(path), theme("#405060"));
  EXPECT_EQ(previewSurface(), 0xFF405060u) << "not saved";

  // The Theme Center: a colour typed into the role box, Enter.
  vx::EditProjectTheme(window);
  ASSERT_NE(window.ThemeEditor, nullptr);
  ThemeCenter& r = Editor();
  VX_HOST* host = r.form->Host;
  // The variant the preview shows, chosen on the Dark/Light bar.
  if (!PreviewIsDark(form->FormDesigner)) {
    vxHost_SetFocus(host, r.variantBar);
    for (bool down : {true, false}) Push(sdltest::KeyEvent(host->windowId, down, SDLK_RIGHT));
    Pump();
    ASSERT_FALSE(r.dark);
  }
  vxTabControl_SetCurSel(r.tabs, 1);
  Pump();
  vxHost_SetFocus(host, r.roleList);
  for (SDL_Keycode k : {SDLK_HOME, SDLK_DOWN})
    for (bool down : {true, false}) Push(sdltest::KeyEvent(host->windowId, down, k));
  Pump();
  ASSERT_EQ(vxListTree_GetCurSel(r.roleList), VXROLE_Surface);
  vxHost_SetFocus(host, r.roleBox);
  Pump();
  for (bool down : {true, false}) Push(sdltest::KeyEvent(host->windowId, down, SDLK_A, SDL_KMOD_LCTRL));
  Push(sdltest::TextEvent(host->windowId, SDL_strdup("#a0b0c0")));
  for (bool down : {true, false}) Push(sdltest::KeyEvent(host->windowId, down, SDLK_RETURN));
  Pump(6);
  ASSERT_EQ(window.ThemeEditor, nullptr);
  EXPECT_NE(ReadFile(path).find("Surface = \"#A0B0C0\""), std::string::npos) << ReadFile(path);
  EXPECT_EQ(previewSurface(), 0xFFA0B0C0u) << "saved from the Theme Center";
}

// The Theme Center on a theme that builds its fonts into the program: the
// ui font typed into its box and Enter pressed. The file is written either
// way, so the dialog closes as saved; a font that is nowhere is named in the
// status bar and the module is left as it was.
TEST_F(DesignerThemes, SaveWithAFontThatIsNowhereClosesAsSavedAndSaysWhy) {
  struct Case {
    const char* font;
    bool there;  // the font file lies in the project folder
    const char* status;  // "" for the saved message
  };
  const Case cases[] = {
      {"My.ttf", true, ""},
      {"Gone.ttf", false, "appTheme.vxtheme: fonts: Gone.ttf not found to embed"},
  };
  Create();
  OpenProject();
  WriteFile("p/main.vexa", kMain);
  // The other fonts it builds in are beside the theme's folder.
  for (const char* font : {"Inter-Bold.ttf", "FluentSystemIcons-Regular.ttf", "JetBrainsMono-Regular.ttf"})
    WriteFile(std::string("p/") + font, "font bytes");
  const std::string folder = Root() + "/p/appTheme";
  const std::string path = folder + "/appTheme.vxtheme";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.font);
    WriteFile("p/appTheme/appTheme.vxtheme", "format = 1\nname = \"Sea\"\n\n[fonts]\nembed = true\n");
    WriteFile("p/appTheme/appTheme.design.vexa", "' before\n");
    if (c.there) WriteFile(std::string("p/") + c.font, "font bytes");
    vx::EditProjectTheme(window);
    ASSERT_NE(window.ThemeEditor, nullptr);
    ThemeCenter& tc = Editor();
    const uint32_t id = tc.form->Host->windowId;
    auto press = [&](SDL_Keycode key, SDL_Keymod mod) {
      for (bool down : {true, false}) {
        SDL_Event e = sdltest::KeyEvent(id, down, key, mod);
        e.key.scancode = SDL_GetScancodeFromKey(key, nullptr);
        Push(e);
      }
      Pump();
    };
    vxTabControl_SetCurSel(tc.tabs, 2);
    Pump();
    VXRECT r{};
    vxWidget_WindowRect(tc.fontBoxes[0], &r);
    const float x = (r.left + r.right) / 2.0f, y = (r.top + r.bottom) / 2.0f;
    Push(sdltest::MotionEvent(id, x, y));
    for (bool down : {true, false}) Push(sdltest::ButtonEvent(id, down, SDL_BUTTON_LEFT, x, y, 1));
    Pump();
    press(SDLK_A, SDL_KMOD_LCTRL);
    Push(sdltest::TextEvent(id, SDL_strdup(c.font)));
    Pump();
    ASSERT_EQ(vx::U8(vxTextBox_GetText(tc.fontBoxes[0])), c.font);
    window.StatusMessage.clear();
    press(SDLK_RETURN, SDL_KMOD_NONE);
    EXPECT_EQ(window.ThemeEditor, nullptr) << "the file was written: the dialog closes as saved";
    EXPECT_NE(ReadFile(path).find(std::string("ui = { file = \"") + c.font + "\" }"), std::string::npos)
        << ReadFile(path);
    const std::string module = ReadFile(folder + "/appTheme.design.vexa");
    if (c.there) {
      EXPECT_EQ(window.StatusMessage, vx::U16(path) + u" saved");
      EXPECT_NE(module.find(std::string("#embed gFont0_ \"fonts/") + c.font + "\"\n"), std::string::npos) << module;
    } else {
      EXPECT_EQ(vx::U8(window.StatusMessage), c.status);
      EXPECT_EQ(module, "' before\n");
    }
    vx::CloseThemeEditor(window);
  }
}

// A theme file mended by hand with a slip in it (a colour that is not
// one): the Theme Center names the file's line, leaves the value out so the
// rest can be edited and saved, and asks before it saves without it. The
// save keeps the file's comments.
TEST_F(DesignerThemes, AValueThatDoesNotReadIsNamedAndTheSaveKeepsTheComments) {
  Create();
  OpenProject();
  WriteFile("p/main.vexa", kMain);
  const std::string path = Root() + "/p/appTheme/appTheme.vxtheme";
  const std::string mine =
      "# My colours\nformat = 1\nname = \"Mine\"   # shown in the gallery\n\n"
      "[dark]\nWindow = \"#GG0000\"\nText = \"#FFFFFF\"   # white ink\n";
  WriteFile("p/appTheme/appTheme.vxtheme", mine);
  vx::EditProjectTheme(window);
  ASSERT_NE(window.ThemeEditor, nullptr);
  const std::u16string slip =
      u"appTheme.vxtheme, line 6: dark.Window: '#GG0000' is not a colour (#RRGGBB, #RRGGBBAA, @Role, or { dark, "
      u"light })";
  EXPECT_EQ(vxLabel_GetText(Editor().statusLabel), slip);
  EXPECT_TRUE(ThemeProblems(Editor()).empty()) << "the rest of the theme can be saved";
  askAnswers = {vx::kIdNo};
  SaveThemeCenter(Editor());
  ASSERT_EQ(asks.size(), 1u);
  EXPECT_EQ(asks[0].text, slip + u". Save the theme without it?");
  ASSERT_NE(window.ThemeEditor, nullptr) << "No keeps the dialog open";
  EXPECT_EQ(ReadFile(path), mine);
  EXPECT_EQ(vxLabel_GetText(Editor().statusLabel), slip);
  askAnswers = {vx::kIdYes};
  SaveThemeCenter(Editor());
  EXPECT_EQ(window.ThemeEditor, nullptr);
  EXPECT_EQ(ReadFile(path),
            "# My colours\nformat = 1\nname = \"Mine\"   # shown in the gallery\n\n"
            "[dark]\nText = \"#FFFFFF\"   # white ink\n\n[light]\n");
  EXPECT_EQ(window.StatusMessage, vx::U16(path) + u" saved");
  // Saved from its tab or built, the file with the slip makes no module,
  // and the status line names the line too.
  EXPECT_FALSE(vx::RegenerateThemeCode(window, vx::U16(path), vx::U16(mine)));
  EXPECT_EQ(window.StatusMessage, slip);
}

TEST_F(DesignerThemes, AMainFileWithoutTheStartLineIsLeftToTheUser) {
  Create();
  OpenProject();
  WriteFile("p/main.vexa", "print \"no toolkit\"\n");
  vx::EditProjectTheme(window);
  ASSERT_NE(window.ThemeEditor, nullptr);
  EXPECT_TRUE(vx::SaveThemeFromEditor(window, Editor()));
  EXPECT_EQ(window.StatusMessage, u"main.vexa: add appTheme.ApplyOptions and appTheme.Install around vxApp_Init");
  EXPECT_EQ(ReadFile(Root() + "/p/main.vexa"), "print \"no toolkit\"\n");
  EXPECT_TRUE(vx::IsRegularFile(Root() + "/p/appTheme/appTheme.design.vexa"));
}

// A main file written with CR LF gets the calls with CR LF, and every other
// line keeps its own.
TEST_F(DesignerThemes, AMainFileWithCrLfKeepsItsLineEnds) {
  Create();
  OpenProject();
  WriteFile("p/main.vexa",
            "#import \"vendor/vxControls/vxApp\"\r\ndim as VXAPP_OPTIONS options\r\n"
            "if vxApp_Init( options ) = false then end 1\r\n");
  vx::EditProjectTheme(window);
  ASSERT_NE(window.ThemeEditor, nullptr);
  EXPECT_TRUE(vx::SaveThemeFromEditor(window, Editor()));
  EXPECT_EQ(ReadFile(Root() + "/p/main.vexa"),
            "#import \"vendor/vxControls/vxApp\"\r\n#import \"./appTheme\"\r\ndim as VXAPP_OPTIONS options\r\n"
            "appTheme.ApplyOptions( options )\r\nif vxApp_Init( options ) = false then end 1\r\n"
            "appTheme.Install( )\r\n");
}

// A closed main file whose bytes are not all text of its encoding (a stray
// ANSI byte in a marked UTF-8 file, half a UTF-16 character at its end)
// would lose them to a write of its text: it is left as it was and the
// user is told which lines to add.
TEST_F(DesignerThemes, AMainFileWithBytesItsTextDoesNotHoldIsLeftToTheUser) {
  const std::string marked = std::string("\xEF\xBB\xBF' caf\xE9\n") + kMain;
  std::string odd = "\xFF\xFE";
  for (char c : std::string(kMain)) odd += std::string{c, '\0'};
  odd += 'x';
  Create();
  OpenProject();
  for (const std::string& bytes : {marked, odd}) {
    SCOPED_TRACE(bytes.size());
    WriteFile("p/main.vexa", bytes);
    window.StatusMessage.clear();
    vx::EditProjectTheme(window);
    ASSERT_NE(window.ThemeEditor, nullptr);
    EXPECT_TRUE(vx::SaveThemeFromEditor(window, Editor()));
    EXPECT_EQ(window.StatusMessage, u"main.vexa: add appTheme.ApplyOptions and appTheme.Install around vxApp_Init");
    EXPECT_EQ(ReadFile(Root() + "/p/main.vexa"), bytes);
    vx::CloseThemeEditor(window);
  }
}

TEST_F(DesignerThemes, AThemeWithAProblemIsNotSaved) {
  Create();
  OpenProject();
  vx::EditProjectTheme(window);
  ASSERT_NE(window.ThemeEditor, nullptr);
  vx::ThemeStyle style;
  style.name = u"My Style";
  Editor().doc.styles.push_back(style);
  SaveThemeCenter(Editor());
  ASSERT_NE(window.ThemeEditor, nullptr);  // stays open
  EXPECT_EQ(window.StatusMessage, u"appTheme.vxtheme: styles: 'My Style' is not a style name");
  EXPECT_FALSE(vx::IsRegularFile(Root() + "/p/appTheme/appTheme.vxtheme"));
}

TEST_F(DesignerThemes, IdeModeRenamesTheLibraryFileAndWearsIt) {
  WriteTheme("Mine.vxtheme", "format = 1\nname = \"Mine\"\n");
  WriteFile("config/settings.toml", "[ui]\ntheme = 'Mine'\ntheme_mode = 'dark'\n");
  Create();
  ASSERT_TRUE(vx::RunCommand(window, vx::kCmdThemeFile));
  ASSERT_NE(window.ThemeEditor, nullptr);
  EXPECT_TRUE(Editor().editorMode);
  EXPECT_EQ(Editor().destPath, vx::U16(ThemeFile("Mine.vxtheme")));
  EXPECT_STREQ(SDL_GetWindowTitle(Editor().form->Host->window), "vxEdit Theme");
  Editor().doc.name = u"Sea";
  ASSERT_TRUE(vx::SaveThemeFromEditor(window, Editor()));
  EXPECT_EQ(ReadFile(ThemeFile("Sea.vxtheme")), "format = 1\nname = \"Sea\"\n\n[dark]\n\n[light]\n");
  EXPECT_FALSE(vx::IsRegularFile(ThemeFile("Mine.vxtheme")));
  EXPECT_EQ(window.Config.Settings.theme, u"Sea");
  EXPECT_EQ(window.Config.Settings.theme_mode, u"dark");
  EXPECT_EQ(Editor().entryPath, vx::U16(ThemeFile("Sea.vxtheme")));
  // A name made only of forbidden characters is saved as Theme.vxtheme.
  Editor().doc.name = u"<>";
  ASSERT_TRUE(vx::SaveThemeFromEditor(window, Editor()));
  EXPECT_TRUE(vx::IsRegularFile(ThemeFile("Theme.vxtheme")));
  EXPECT_FALSE(vx::IsRegularFile(ThemeFile("Sea.vxtheme")));
}

// Saving the IDE's theme used to record it in settings.toml and leave the
// running IDE in the colours it had before.
TEST_F(DesignerThemes, IdeModeSaveWearsTheSavedThemeAtOnce) {
  WriteFile("config/settings.toml", "[ui]\ntheme = 'light'\n");
  Create();
  vx::EditIdeTheme(window);
  ASSERT_NE(window.ThemeEditor, nullptr);
  ASSERT_EQ(Editor().destPath, vx::U16(ThemeFile("Default.vxtheme")));
  EXPECT_FALSE(Editor().dark);
  ASSERT_NE(vxApp_ThemeColors().Surface, 0xFF123456u);
  vxListTree_SetCurSel(Editor().roleList, 1);  // Surface
  SetRoleColor(Editor(), u"#123456");
  SaveThemeCenter(Editor());
  EXPECT_EQ(window.ThemeEditor, nullptr);
  EXPECT_EQ(vxApp_ThemeColors().Surface, 0xFF123456u);
  EXPECT_FALSE(vxApp_ThemeColors().IsDark);
  EXPECT_EQ(window.Config.EditorTheme.Path, ThemeFile("Default.vxtheme"));
  EXPECT_EQ(window.Config.Settings.theme, u"Default");
  EXPECT_EQ(window.Config.Settings.theme_mode, u"light");
}

// Renaming a theme to a name whose library file holds another theme used to
// write over that theme.
TEST_F(DesignerThemes, IdeModeNeverSavesOverAnotherThemesFile) {
  WriteTheme("Mine.vxtheme", "format = 1\nname = \"Mine\"\n");
  WriteTheme("Bar.vxtheme", "format = 1\nname = \"Baz\"\n");
  WriteFile("config/settings.toml", "[ui]\ntheme = 'Mine'\ntheme_mode = 'dark'\n");
  Create();
  vx::EditIdeTheme(window);
  ASSERT_NE(window.ThemeEditor, nullptr);
  Editor().doc.name = u"Bar";
  EXPECT_FALSE(vx::SaveThemeFromEditor(window, Editor()));
  EXPECT_EQ(ReadFile(ThemeFile("Bar.vxtheme")), "format = 1\nname = \"Baz\"\n");
  EXPECT_EQ(ReadFile(ThemeFile("Mine.vxtheme")), "format = 1\nname = \"Mine\"\n");
  EXPECT_EQ(window.StatusMessage,
            u"Bar.vxtheme: There is already a theme named 'Bar': give this one another name");
  EXPECT_EQ(window.Config.Settings.theme, u"Mine");
  // On a case-sensitive file system "bar" is a file of its own.
  Editor().doc.name = u"bar";
  EXPECT_TRUE(vx::SaveThemeFromEditor(window, Editor()));
  EXPECT_EQ(ReadFile(ThemeFile("Bar.vxtheme")), "format = 1\nname = \"Baz\"\n");
  EXPECT_TRUE(vx::IsRegularFile(ThemeFile("bar.vxtheme")));
}

TEST_F(DesignerThemes, ClosingAfterTheChosenThemeWentFallsBackToDefault) {
  WriteTheme("Mine.vxtheme", "format = 1\nname = \"Mine\"\n");
  WriteFile("config/settings.toml", "[ui]\ntheme = 'Mine'\ntheme_mode = 'light'\n");
  Create();
  vx::EditIdeTheme(window);
  ASSERT_NE(window.ThemeEditor, nullptr);
  EXPECT_FALSE(Editor().dark);  // the variant the IDE wears
  ASSERT_TRUE(vx::RemoveFile(ThemeFile("Mine.vxtheme")).Ok());
  vx::CloseThemeEditor(window);
  EXPECT_EQ(window.ThemeEditor, nullptr);
  EXPECT_EQ(window.Config.Settings.theme, u"Default");
  EXPECT_EQ(window.Config.Settings.theme_mode, u"light");
}

// A new application's theme made with the keys in the Theme Center, opened
// from the Design menu: a library theme chosen with the arrows, an accent typed in lower case, the
// Light variant's window colour typed, saved with Enter on Save. Opened
// again, a style is added and renamed and the font size raised with the
// arrows: Escape keeps the file as it was, Save writes them. The program
// built from the project's modules wears the theme.
TEST_F(DesignerThemes, AThemeMadeWithTheKeysIsWornByTheProgram) {
  if (!vx::IsRegularFile(VEXA_EXE)) GTEST_SKIP() << "the compiler is not built";
  Create();
  window.Config.Settings.vexa = vx::U16(VEXA_EXE);
  const std::string folder = Root() + "/hello";
  const std::string file = folder + "/appTheme/appTheme.vxtheme";
  ASSERT_TRUE(vx::NewGuiProject(window, vx::U16(folder)));
  Pump();
  VX_HOST* host = nullptr;
  auto key = [&](SDL_Keycode k, SDL_Keymod mod = SDL_KMOD_NONE) {
    for (bool down : {true, false}) {
      SDL_Event e = sdltest::KeyEvent(host->windowId, down, k, mod);
      e.key.scancode = SDL_GetScancodeFromKey(k, nullptr);
      Push(e);
    }
    Pump();
  };
  auto type = [&](VX_WIDGET* box, const char* text) {
    vxHost_SetFocus(host, box);
    Pump();
    key(SDLK_A, SDL_KMOD_LCTRL);
    Push(sdltest::TextEvent(host->windowId, SDL_strdup(text)));
    Pump();
  };
  auto open = [&]() -> ThemeCenter* {
    if (!vx::RunCommand(window, vx::kCmdFormTheme) || !window.ThemeEditor) return nullptr;
    host = Editor().form->Host;
    return &Editor();
  };
  auto closed = [&] { return PumpUntil([&] { return window.ThemeEditor == nullptr; }, 5000); };

  // The first time through the Design menu with the mouse.
  VX_MENU* menu = OpenMenuWithTheMouse(u"Design");
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(QueueMenuRowClick(menu, vx::kCmdFormTheme));
  ASSERT_TRUE(PumpUntil([&] { return window.ThemeEditor != nullptr; }, 5000)) << vx::U8(window.StatusMessage);
  ThemeCenter* r = &Editor();
  host = r->form->Host;
  vxHost_SetFocus(host, r->gallery);
  key(SDLK_HOME);
  key(SDLK_DOWN);
  key(SDLK_DOWN);
  EXPECT_EQ(vx::U8(r->doc.name), "Ocean");
  EXPECT_EQ(vx::U8(r->doc.accent), "#0277BD");
  type(r->accentBox, "#ff8800");
  EXPECT_EQ(vx::U8(r->doc.accent), "#FF8800");
  type(r->accentBox, "#f80");
  EXPECT_EQ(vx::U8(r->doc.accent), "#FF8800") << "three digits are no colour here";
  SetThemeVariant(*r, false);
  vxTabControl_SetCurSel(r->tabs, 1);
  Pump();
  vxHost_SetFocus(host, r->roleList);
  key(SDLK_HOME);
  type(r->roleBox, "#FAFAFA");
  EXPECT_EQ(vx::U8(ValueList_Get(r->doc.light.roles, u"Window", u"")), "#FAFAFA");
  EXPECT_EQ(ValueList_IndexOf(r->doc.dark.roles, u"Window"), -1);
  vxHost_SetFocus(host, r->saveButton);
  key(SDLK_RETURN);
  ASSERT_TRUE(closed());
  const std::string first = ReadFile(file);
  EXPECT_EQ(first, "format = 1\nname = \"Ocean\"\naccent = \"#FF8800\"\n\n[dark]\n\n[light]\nWindow = \"#FAFAFA\"\n");

  int32_t size = 0;
  for (bool save : {false, true}) {
    r = open();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(vx::U8(r->doc.accent), "#FF8800");
    vxTabControl_SetCurSel(r->tabs, 3);
    Pump();
    vxHost_SetFocus(host, r->styleAdd);
    key(SDLK_SPACE);
    ASSERT_EQ(r->doc.styles.size(), 1u);
    EXPECT_EQ(vx::U8(vxTextBox_GetText(r->styleNameBox)), "Style1");
    type(r->styleNameBox, "Brand");
    EXPECT_EQ(vx::U8(r->doc.styles[0].name), "Brand");
    vxTabControl_SetCurSel(r->tabs, 2);
    Pump();
    vxHost_SetFocus(host, r->systemSizeCheck);
    key(SDLK_SPACE);
    const int32_t shown = r->doc.uiFontSize;
    EXPECT_GT(shown, 0) << "unticking System keeps the size shown";
    vxHost_SetFocus(host, r->sizeUpDown);
    key(SDLK_UP);
    key(SDLK_UP);
    EXPECT_EQ(r->doc.uiFontSize, shown + 2);
    size = r->doc.uiFontSize;
    if (save) {
      vxHost_SetFocus(host, r->saveButton);
      key(SDLK_RETURN);
    } else {
      key(SDLK_ESCAPE);
    }
    ASSERT_TRUE(closed());
    if (!save) {
      EXPECT_EQ(ReadFile(file), first) << "Escape saves nothing";
    }
  }
  const std::string saved = ReadFile(file);
  EXPECT_NE(saved.find("[styles.Brand]\nSurface = \"@Accent\"\nText = \"@SelectedText\"\n"), std::string::npos)
      << saved;
  EXPECT_NE(saved.find("[fonts]\nui = { size = " + std::to_string(size) + " }\n"), std::string::npos) << saved;

  // The program starts as the new project's main file does and prints what
  // the theme made of its options and colours.
  const std::string program = WriteFile("hello/probe.vexa",
                                        "#import \"vendor/vxControls/vxApp\"\n"
                                        "#import \"./appTheme\"\n"
                                        "using vxApp\n"
                                        "using vxTheme\n"
                                        "dim as VXAPP_OPTIONS options\n"
                                        "appTheme.ApplyOptions( options )\n"
                                        "print hex( options.FontUISize )\n"
                                        "options.ThemeMode = VXAPP_THEME_LIGHT\n"
                                        "if vxApp_Init( options ) = false then end 98\n"
                                        "appTheme.Install( )\n"
                                        "dim as VXTHEME_COLORS t\n"
                                        "vxTheme_Current( t )\n"
                                        "print hex( t.Window ); \" \"; hex( t.Accent )\n"
                                        "vxApp_Quit( )\n");
  std::string printed;
  ASSERT_EQ(RunVexaProgram(program, printed), 0) << printed;
  // Light preset window #F3F3F3: the accent is darkened in 10% steps until
  // it reaches 3:1 against it, two steps for #FF8800.
  char hexSize[16];
  std::snprintf(hexSize, sizeof hexSize, "%X", static_cast<unsigned>(size));
  EXPECT_EQ(printed, std::string(hexSize) + "\nFFFAFAFA FFCF6E00\n");
}

}  // namespace designer_themes_test
}  // namespace mwtest
