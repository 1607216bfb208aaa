// A user who translates the IDE by hand: a language table in the
// configuration folder written with a byte-order mark and CR LF, holding a
// text without one of its fields, one with a field too many, a section in
// other letter case and an empty text; the table edited and saved in the
// IDE's own editor, a slip that makes it unreadable and its mending.
#include "mw_fixture.h"

#include <cstdio>
#include <string>

#include <functional>

#include "base/text.h"
#include "core/commands/commands.h"
#include "core/i18n/i18n.h"
#include "core/project/project.h"
#include "design/reportdesigner/palettelists.h"
#include "design/resources/resources.h"
#include "dialogs/languages_dialog.h"
#include "dialogs/theme_center.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/commands.h"
#include "mainwin/designer_files.h"
#include "mainwin/designer_themes.h"
#include "mainwin/find_in_files.h"
#include "mainwin/findbar.h"
#include "mainwin/layout.h"
#include "mainwin/projects.h"
#include "mainwin/status.h"
#include "panels/find_bar.h"
#include "panels/output_pane.h"
#include "platform/fs.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxMenuBar/vxMenuBar.h"
#include "vxControls/vxStatusBar/vxStatusBar.h"

namespace mwtest {
namespace user_language_test {

class UserLanguage : public MainWindowTest {
 protected:
  void TearDown() override {
    MainWindowTest::TearDown();
    vx::SetLanguage(vx::LanguageTable{});
  }
  std::u16string MenuTitle(int32_t i) { return vxMenuBar_GetItemText(window.Menus.MenuBar, i); }
  std::u16string Position() { return vxStatusBar_GetPanelText(window.StatusBar1, vx::kCellPosition); }
  std::string LangFile() { return ConfigDir() + "/lang/de.toml"; }
  // The settings file opened in the IDE, its language set and saved.
  void ChooseLanguage(const std::string& code) {
    const std::string path = ConfigDir() + "/settings.toml";
    ASSERT_TRUE(vx::OpenFile(window, vx::U16(path)));
    Pump();
    CodeView* view = vx::GetActiveEditor(window);
    ASSERT_NE(view, nullptr);
    CodeView_ReplaceAllText(view, vx::U16("[ui]\nlanguage = '" + code + "'\n"));
    Ctrl(SDLK_S);
  }
  // Runs `act` once the Languages dialog's modal loop runs.
  void WhileOpen(std::function<void(LanguagesDialog&)> act) {
    act_ = std::move(act);
    vxApp_SetTimer(20, OnTimer, this);
  }
  static void OnTimer(int32_t id, void* data) {
    auto* self = static_cast<UserLanguage*>(data);
    vxApp_KillTimer(id);
    LanguagesDialog* d = self->window.LanguagesDialog;
    if (d && d->form && d->modalRunning) self->act_(*d);
  }
  static void QueueClick(VX_WIDGET* w) {
    VXRECT r{};
    vxWidget_WindowRect(w, &r);
    uint32_t win = 0;
    float x = 0, y = 0;
    vxHost_ToWindowPoint(w->host, (r.left + r.right) / 2.0f, (r.top + r.bottom) / 2.0f, &win, &x, &y);
    sdltest::Push(sdltest::MotionEvent(win, x, y));
    for (bool down : {true, false}) sdltest::Push(sdltest::ButtonEvent(win, down, SDL_BUTTON_LEFT, x, y));
  }
  std::function<void(LanguagesDialog&)> act_;
};

TEST_F(UserLanguage, AHandWrittenTableIsWornAndASaveInTheEditorAppliesIt) {
  WriteFile("config/lang/de.toml",
            "\xEF\xBB\xBF# mine\r\nformat = 1\r\nname = \"Mein Deutsch\"\r\n\r\n[menubar]\r\nFile = \"Datei!\"\r\n"
            "Edit = \"\"\r\n\r\n[Menubar]\r\nSearch = \"Suche!\"\r\n\r\n[status]\r\nposition = \"Z {0}\"\r\n"
            "more = \"(+{} weitere {})\"\r\n");
  WriteFile("config/settings.toml", "[ui]\nlanguage = 'de'\n");
  Create();
  EXPECT_EQ(vx::CurrentLanguage(), u"de");
  EXPECT_TRUE(window.StatusMessage.empty()) << vx::U8(window.StatusMessage);
  window.Config.Settings.show_menu = true;
  EXPECT_EQ(MenuTitle(0), u"Datei!");
  EXPECT_EQ(MenuTitle(1), u"") << "an empty text is the text";
  EXPECT_EQ(MenuTitle(2), u"Search") << "section names are matched exactly";
  vx::NewBufferWithText(window, u"one\ntwo\n");
  Pump();
  EXPECT_EQ(Position(), u"Z 1");
  EXPECT_EQ(vx::FormatText(vx::Translate(u"status.more", u"(+{} more)"), {u"2"}), u"(+2 weitere {})");

  // Edited in the IDE and saved: the menus follow at once.
  ASSERT_TRUE(vx::OpenFile(window, vx::U16(LangFile())));
  Pump();
  CodeView* view = vx::GetActiveEditor(window);
  ASSERT_NE(view, nullptr);
  std::u16string text = CodeView_GetText(view);
  const size_t at = text.find(u"Datei!");
  ASSERT_NE(at, std::u16string::npos);
  text.replace(at, 6, u"Akte");
  CodeView_ReplaceAllText(view, text);
  Ctrl(SDLK_S);
  EXPECT_EQ(MenuTitle(0), u"Akte");
  const std::string saved = ReadFile(LangFile());
  EXPECT_EQ(saved.rfind("\xEF\xBB\xBF# mine\r\n", 0), 0u) << "its mark and line ends stay";

  // A key written twice does not read: English, and the note says why.
  text = CodeView_GetText(view);
  const size_t pos = text.find(u"position");
  text.insert(pos, u"position = \"Zeile {0}\"\r\n");
  CodeView_ReplaceAllText(view, text);
  Ctrl(SDLK_S);
  EXPECT_EQ(MenuTitle(0), u"File");
  EXPECT_EQ(vx::CurrentLanguage(), u"en");
  const std::u16string note = window.StatusMessage;
  EXPECT_EQ(note.rfind(vx::U16(LangFile()) + u": ", 0), 0u) << vx::U8(note);
  EXPECT_NE(note.find(u"; English"), std::u16string::npos) << vx::U8(note);
}

// A table saved by hand as De.toml, not de.toml: the IDE wears it, not the
// German it ships, and a save of it in the IDE's editor applies it at once,
// also when the table was made while the shipped one was in use.
TEST_F(UserLanguage, ATableNamedInOtherLettersIsWornAndItsSaveApplied) {
  const std::string mine = ConfigDir() + "/lang/De.toml";
  WriteFile("config/lang/De.toml", "format = 1\n[menubar]\nFile = \"Datei (meine)\"\n");
  WriteFile("config/settings.toml", "[ui]\nlanguage = 'de'\n");
  Create();
  window.Config.Settings.show_menu = true;
  EXPECT_EQ(window.Config.LangFile, mine);
  EXPECT_EQ(MenuTitle(0), u"Datei (meine)");
  EXPECT_EQ(MenuTitle(1), u"Edit") << "the user's table stands in for the shipped one whole";

  ASSERT_TRUE(vx::OpenFile(window, vx::U16(mine)));
  Pump();
  CodeView* view = vx::GetActiveEditor(window);
  ASSERT_NE(view, nullptr);
  CodeView_ReplaceAllText(view, u"format = 1\n[menubar]\nFile = \"Akte\"\n");
  Ctrl(SDLK_S);
  EXPECT_EQ(MenuTitle(0), u"Akte");

  // Made anew beside the shipped table in use: its first save applies it.
  vx::RunCommand(window, vx::kCmdFileClose);
  Pump();
  ASSERT_EQ(std::remove(mine.c_str()), 0);
  ChooseLanguage("de");
  ASSERT_EQ(window.Config.LangFile, "bundled:lang/de.toml");
  ASSERT_EQ(MenuTitle(0), u"Datei");
  const std::string made = ConfigDir() + "/lang/DE.toml";
  WriteFile("config/lang/DE.toml", "");
  ASSERT_TRUE(vx::OpenFile(window, vx::U16(made)));
  Pump();
  view = vx::GetActiveEditor(window);
  ASSERT_NE(view, nullptr);
  CodeView_ReplaceAllText(view, u"[menubar]\nFile = \"Ablage\"\n");
  Ctrl(SDLK_S);
  EXPECT_EQ(window.Config.LangFile, made);
  EXPECT_EQ(MenuTitle(0), u"Ablage");
}

// The IDE switched to German in its settings file: menus, the Languages
// dialog and the Theme Center speak German, a translation typed in the
// dialog is saved, and switching back to English re-texts the menus.
TEST_F(UserLanguage, SwitchedToGermanTheMenusAndDialogsSpeakIt) {
  WriteFile("app/project.toml", vx::U8(vx::NewGuiProjectToml(u"app")));
  WriteFile("app/main.vexa", vx::U8(vx::MainProgramText(u"app", u"frmMain")));
  WriteFile("app/frmMain/frmMain.vxform",
            "format = 1\n\n[form]\ncaption = \"Greeter\"\nwidth = 320\nheight = 200\ntranslate = true\n");
  WriteFile("app/appLanguages/appLanguages.vxlang",
            "format = 1\nbase = \"en\"\nbase_name = \"English\"\n\n[[language]]\ncode = \"fr\"\nname = \"Fr\"\n");
  Create();
  window.Config.Settings.show_menu = true;
  ASSERT_TRUE(vx::OpenProject(window, Root() + "/app/project.toml"));
  EXPECT_EQ(MenuTitle(0), u"File");
  ChooseLanguage("de");
  EXPECT_EQ(vx::CurrentLanguage(), u"de");
  EXPECT_EQ(MenuTitle(0), u"Datei");
  EXPECT_EQ(MenuTitle(1), u"Bearbeiten");

  std::string title, column;
  WhileOpen([&](LanguagesDialog& d) {
    title = SDL_GetWindowTitle(d.form->Host->window);
    column = vx::U8(vxLabel_GetText(d.translationLabel));
    QueueClick(d.translationBox);
    sdltest::Push(sdltest::TextEvent(d.form->Host->windowId, "Accueil"));
    for (bool down : {true, false}) sdltest::Push(sdltest::KeyEvent(d.form->Host->windowId, down, SDLK_RETURN));
    QueueClick(d.okButton);
  });
  ASSERT_TRUE(vx::RunCommand(window, vx::kCmdFormLanguages));
  EXPECT_EQ(title, "Sprachen");
  EXPECT_EQ(column, "\xC3\x9C" "bersetzung");
  EXPECT_EQ(window.StatusMessage, u"Sprachen gespeichert");
  EXPECT_NE(ReadFile(Root() + "/app/appLanguages/lang/fr.toml").find("Caption = \"Accueil\""), std::string::npos);

  ASSERT_TRUE(vx::RunCommand(window, vx::kCmdThemeFile));
  ASSERT_NE(window.ThemeEditor, nullptr);
  EXPECT_STREQ(SDL_GetWindowTitle(window.ThemeEditor->form->Host->window), "vxEdit-Design");
  ThemeCenterClick(*window.ThemeEditor, window.ThemeEditor->cloneButton);
  EXPECT_EQ(window.ThemeEditor->doc.name, u"Default Kopie");
  EXPECT_EQ(vxLabel_GetText(window.ThemeEditor->statusLabel), u"'Default Kopie' angelegt: geben Sie ihm einen Namen");
  vx::CloseThemeEditor(window);

  ChooseLanguage("en");
  EXPECT_EQ(vx::CurrentLanguage(), u"en");
  EXPECT_EQ(MenuTitle(0), u"File");
}

// A hand-made table may number its fields, and put them in the order its
// language needs: every message fills them, not only those that happen to
// go through the common formatter. A file whose name holds braces is named
// as it is.
TEST_F(UserLanguage, NumberedAndReorderedFieldsAreFilledInEveryMessage) {
  WriteFile("config/lang/fr.toml",
            "format = 1\nname = \"Mon fran\xC3\xA7" "ais\"\n\n[designer]\nres_name_taken = \"{0} est d\xC3\xA9j\xC3\xA0 pris\"\n"
            "\n[report]\nband_exists = \"Ce rapport a d\xC3\xA9j\xC3\xA0 un {0}\"\n"
            "\n[find]\nmatches_in_files = \"{1} fichiers, {0} r\xC3\xA9sultats\"\n");
  WriteFile("config/settings.toml", "[ui]\nlanguage = 'fr'\n");
  Create();
  ASSERT_EQ(vx::CurrentLanguage(), u"fr") << vx::U8(window.StatusMessage);

  vx::ResourceDoc doc;
  doc.entries = {{u"logo", u"image", u"logo.png", true}, {u"icon", u"image", u"icon.png", true}};
  EXPECT_EQ(vx::ResourceNameProblem(doc, 1, u"Logo"), u"Logo est d\u00E9j\u00E0 pris");

  const std::string report = WriteFile("R/Sales.vxreport",
                                       "format = 1\n[report]\ntitle = \"Sales\"\n"
                                       "[[band]]\nid = \"title\"\nkind = \"report_header\"\nheight = 30\n"
                                       "[[band]]\nid = \"detail\"\nkind = \"detail\"\nheight = 16\n");
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(report)));
  Pump();
  vx::EditBuffer* buffer = vx::FindOpenBuffer(window, vx::U16(report));
  ASSERT_TRUE(buffer && buffer->ReportDesigner);
  std::u16string status;
  ToolboxPicked(buffer->ReportDesigner, 100, &status, nullptr);  // "+ report_header"
  EXPECT_EQ(status, u"Ce rapport a d\u00E9j\u00E0 un report_header");

  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(WriteFile("a{}b.txt", "pomme\npomme\n"))));
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(WriteFile("c.txt", "pomme\n"))));
  vx::SetFindText(window.FindBar.get(), u"pomme");
  EXPECT_EQ(vx::FindInFiles(window), 3);
  EXPECT_EQ(window.StatusMessage, u"2 fichiers, 3 r\u00E9sultats");
  VX_WIDGET* list = window.OutputPane->SearchList;
  std::vector<std::u16string> groups;
  for (int64_t i = 0; i < vxListTree_GetCount(list); ++i)
    if (vxListTree_GetItemData(list, i) == ~uint64_t(0)) groups.push_back(vxListTree_GetItemText(list, i));
  EXPECT_EQ(groups, (std::vector<std::u16string>{u"c.txt  (1)", u"a{}b.txt  (2)"}));
}

}  // namespace user_language_test
}  // namespace mwtest
