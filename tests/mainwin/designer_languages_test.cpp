// The Languages command through the real main window: the files it makes on
// first use, the dialog it runs (driven with real events while it runs),
// what saving writes, deletes and patches, the form designer's way in, and
// the language files' upkeep after a build and a control's rename.
#include "mw_fixture.h"

#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "tests/support/as_user.h"
#include "base/text.h"
#include "core/docio/docio.h"
#include "core/commands/commands.h"
#include "design/formdesigner/palettes.h"
#include "design/formdesigner/properties_rows.h"
#include "design/surface/surface.h"
#include "dialogs/languages_dialog.h"
#include "documents/documents.h"
#include "mainwin/buffer_save.h"
#include "mainwin/buffers.h"
#include "mainwin/build_cmds.h"
#include "mainwin/commands.h"
#include "mainwin/designer_files.h"
#include "mainwin/designer_languages.h"
#include "mainwin/projects.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace mwtest {
namespace designer_languages_test {

std::string FormText(const char* caption, bool translate) {
  return std::string("format = 1\n\n[form]\ncaption = \"") + caption + "\"\nwidth = 320\nheight = 200\n" +
         (translate ? "translate = true\n" : "") +
         "\n[[control]]\nname = \"btnGo\"\ntype = \"Button\"\nx = 20\ny = 20\nw = 100\nh = 30\n"
         "[control.props]\nText = \"Go\"\n"
         "\n[[control]]\nname = \"lblOut\"\ntype = \"Label\"\nx = 20\ny = 70\nw = 200\nh = 24\n"
         "[control.props]\nText = \"Waiting\"\n";
}

constexpr char kDefaultList[] = "format = 1\nbase = \"en\"\nbase_name = \"English\"\n";

class DesignerLanguages : public MainWindowTest {
 protected:
  // A GUI project app/ with main.vexa and the translatable form frmMain.
  void MakeProject(bool translate = true) {
    WriteFile("app/project.toml", vx::U8(vx::NewGuiProjectToml(u"app")));
    WriteFile("app/main.vexa", vx::U8(vx::MainProgramText(u"app", u"frmMain")));
    WriteFile("app/frmMain/frmMain.vxform", FormText("Greeter", translate));
    ASSERT_TRUE(vx::OpenProject(window, Root() + "/app/project.toml"));
  }
  std::string Path(const std::string& name) const { return Root() + "/app/" + name; }
  bool Exists(const std::string& name) const { return vx::IsRegularFile(Path(name)); }
  std::string Read(const std::string& name) const { return ReadFile(Path(name)); }

  // Runs `act` on the dialog once its modal loop runs; `act` queues the
  // events that end it.
  void WhileOpen(std::function<void(LanguagesDialog&)> act) {
    act_ = std::move(act);
    ran_ = false;
    vxApp_SetTimer(20, OnTimer, this);
  }
  static void OnTimer(int32_t id, void* data) {
    auto* self = static_cast<DesignerLanguages*>(data);
    vxApp_KillTimer(id);
    LanguagesDialog* d = self->window.LanguagesDialog;
    if (!d || !d->form || !d->modalRunning) return;
    self->ran_ = true;
    self->act_(*d);
  }

  // Events for the dialog's window, queued for its modal loop.
  static void QueueClick(VX_WIDGET* w) {
    VXRECT r{};
    vxWidget_WindowRect(w, &r);
    uint32_t win = 0;
    float x = 0, y = 0;
    vxHost_ToWindowPoint(w->host, (r.left + r.right) / 2.0f, (r.top + r.bottom) / 2.0f, &win, &x, &y);
    sdltest::Push(sdltest::MotionEvent(win, x, y));
    for (bool down : {true, false}) sdltest::Push(sdltest::ButtonEvent(win, down, SDL_BUTTON_LEFT, x, y));
  }
  static void QueueKey(LanguagesDialog& d, SDL_Keycode key) {
    for (bool down : {true, false}) sdltest::Push(sdltest::KeyEvent(d.form->Host->windowId, down, key));
  }
  // The text must outlive the dispatch: pass literals.
  static void QueueText(LanguagesDialog& d, const char* text) {
    sdltest::Push(sdltest::TextEvent(d.form->Host->windowId, text));
  }

  // Builds go through this build's compiler; a run is not spawned by hand.
  void UseThisBuildsCompiler() {
    window.Config.Settings.vexa = vx::U16(std::string(VX_BINARY_DIR) + "/toolchain/bin/vexa");
    window.SpawnHook = [](const std::vector<std::u16string>&, const std::u16string&,
                          const std::vector<std::u16string>&) { return true; };
  }
  // What the program built last prints for a user of the locale.
  std::string RunBuiltProgram(const char* locale) {
    const std::string out = Root() + "/run.out";
    const std::string command =
        "cd / && timeout -s KILL 120 env -u LD_LIBRARY_PATH SDL_VIDEO_DRIVER=offscreen SDL_RENDER_DRIVER=software "
        "SDL_AUDIO_DRIVER=dummy LC_ALL=" + std::string(locale) + " LANGUAGE= '" + vx::U8(window.Build.LastProgram) +
        "' >'" + out + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << ReadFile(out);
    return ReadFile(out);
  }

  bool ran_ = false;

 private:
  std::function<void(LanguagesDialog&)> act_;
};

TEST_F(DesignerLanguages, WithoutAProjectTheCommandSaysSoAndOpensNothing) {
  Create();
  EXPECT_FALSE(vx::OpenLanguagesDialog(window, nullptr));
  EXPECT_EQ(window.StatusMessage, u"Languages belong to a project: open or make one first");
  EXPECT_EQ(window.LanguagesDialog, nullptr);
  EXPECT_EQ(vx::LanguagesFilePath(window), u"");
  EXPECT_TRUE(vx::RegenerateLanguagesCode(window));
}

TEST_F(DesignerLanguages, FirstUseMakesTheListItsFolderAndModuleAndCancelWritesNothingMore) {
  Create();
  MakeProject();
  bool filesBeforeDialog = false;
  WhileOpen([&](LanguagesDialog& d) {
    filesBeforeDialog = Exists("appLanguages/appLanguages.vxlang") && vx::IsDirectory(Path("appLanguages/lang")) &&
                        Exists("appLanguages/appLanguages.design.vexa");
    // The project's form texts, the base row current.
    EXPECT_EQ(SelectedLanguage(d), -1);
    EXPECT_EQ(d.rowKeys,
              (std::vector<std::u16string>{u"frmMain.Caption", u"frmMain.btnGo.Text", u"frmMain.lblOut.Text"}));
    // One dialog at a time: the command does nothing while it runs.
    EXPECT_FALSE(vx::OpenLanguagesDialog(window, nullptr));
    EXPECT_EQ(window.LanguagesDialog, &d);
    QueueClick(d.addButton);
    QueueClick(d.cancelButton);
  });
  EXPECT_TRUE(vx::IsCommandEnabled(window, vx::kCmdFormLanguages));
  vx::RunCommand(window, vx::kCmdFormLanguages);
  EXPECT_TRUE(ran_);
  EXPECT_TRUE(filesBeforeDialog);
  EXPECT_EQ(window.LanguagesDialog, nullptr);
  EXPECT_EQ(Read("appLanguages/appLanguages.vxlang"), kDefaultList);
  const std::string module = Read("appLanguages/appLanguages.design.vexa");
  EXPECT_EQ(module.rfind("' GENERATED by the vxEdit Form Designer from appLanguages.vxlang. Do not edit.\n", 0), 0u)
      << module;
  EXPECT_NE(module.find("#module \"appLanguages\"\n"), std::string::npos);
  EXPECT_FALSE(Exists("appLanguages/lang/xx.toml"));
  EXPECT_EQ(Read("main.vexa"), vx::U8(vx::MainProgramText(u"app", u"frmMain")));
}

TEST_F(DesignerLanguages, ATranslationTypedInTheDialogLandsInTheLanguagesTable) {
  Create();
  MakeProject();
  WriteFile("app/appLanguages/appLanguages.vxlang",
            std::string(kDefaultList) + "\n[[language]]\ncode = \"fr\"\nname = \"Français\"\n");
  // The project opened its main program; closed, the file itself is patched.
  if (vx::EditBuffer* main = vx::FindOpenBuffer(window, vx::U16(Path("main.vexa")))) {
    ASSERT_TRUE(vx::CloseBuffer(window, main));
  }
  WhileOpen([&](LanguagesDialog& d) {
    EXPECT_EQ(SelectedLanguage(d), 0);
    QueueClick(d.translationBox);
    QueueText(d, "Accueil");
    QueueKey(d, SDLK_RETURN);
    QueueText(d, "Aller");
    QueueKey(d, SDLK_RETURN);
    QueueClick(d.okButton);
  });
  EXPECT_TRUE(vx::OpenLanguagesDialog(window, nullptr));
  EXPECT_TRUE(ran_);
  EXPECT_EQ(Read("appLanguages/lang/fr.toml"),
            "format = 1\n"
            "name = \"Français\"\n"
            "\n[frmMain]\n"
            "Caption = \"Accueil\"\n"
            "\"btnGo.Text\" = \"Aller\"\n"
            "\n[_source.frmMain]\n"
            "Caption = \"Greeter\"\n"
            "\"btnGo.Text\" = \"Go\"\n");
  EXPECT_EQ(window.StatusMessage, u"Languages saved");
  const std::string module = Read("appLanguages/appLanguages.design.vexa");
  EXPECT_NE(module.find("#embed gLang0_ \"lang/fr.toml\"\n"), std::string::npos) << module;
  const std::string main = Read("main.vexa");
  EXPECT_NE(main.find("#import \"./appLanguages\"\n"), std::string::npos) << main;
  EXPECT_NE(main.find("appLanguages.Register( )\n"), std::string::npos) << main;
}

// Translations with what translators type: a "{0}" placeholder, a sign
// outside the basic plane, a Windows path with backslashes and quotes.
// Saved with OK, the table holds them quoted; opened again, the dialog
// shows each exactly as typed, and Escape then leaves the table alone.
TEST_F(DesignerLanguages, PlaceholdersSignsAndBackslashesComeBackAsTyped) {
  Create();
  MakeProject();
  WriteFile("app/appLanguages/appLanguages.vxlang",
            std::string(kDefaultList) + "\n[[language]]\ncode = \"fr\"\nname = \"Français\"\n");
  static constexpr char kCaption[] = "Salut {0} \xF0\x9F\x91\x8B";  // U+1F44B
  static constexpr char kButton[] = "C:\\dossier\\\"x\" {1}";
  WhileOpen([&](LanguagesDialog& d) {
    QueueClick(d.translationBox);
    QueueText(d, kCaption);
    QueueKey(d, SDLK_RETURN);
    QueueText(d, kButton);
    QueueKey(d, SDLK_RETURN);
    QueueClick(d.okButton);
  });
  EXPECT_TRUE(vx::OpenLanguagesDialog(window, nullptr));
  EXPECT_TRUE(ran_);
  EXPECT_EQ(window.StatusMessage, u"Languages saved");
  const std::string table = Read("appLanguages/lang/fr.toml");
  EXPECT_EQ(table,
            "format = 1\n"
            "name = \"Français\"\n"
            "\n[frmMain]\n"
            "Caption = \"Salut {0} \xF0\x9F\x91\x8B\"\n"
            "\"btnGo.Text\" = \"C:\\\\dossier\\\\\\\"x\\\" {1}\"\n"
            "\n[_source.frmMain]\n"
            "Caption = \"Greeter\"\n"
            "\"btnGo.Text\" = \"Go\"\n");
  std::vector<std::string> shown;
  WhileOpen([&](LanguagesDialog& d) {
    for (int64_t row = 0; row < vxListTree_GetCount(d.rowList); ++row)
      shown.push_back(vx::U8(vxListTree_GetCellText(d.rowList, row, 2)));
    vxHost_SetFocus(d.form->Host, d.translationBox);
    QueueText(d, "x");
    QueueKey(d, SDLK_ESCAPE);
  });
  EXPECT_FALSE(vx::OpenLanguagesDialog(window, nullptr));
  EXPECT_TRUE(ran_);
  EXPECT_EQ(shown, (std::vector<std::string>{kCaption, kButton, ""}));
  EXPECT_EQ(Read("appLanguages/lang/fr.toml"), table);
}

// A form whose file does not read for a while (a slip made by hand), or
// that the form checks refuse, gives no texts: its translations are not
// unused, and Delete unused followed by OK leaves them in the table.
TEST_F(DesignerLanguages, DeleteUnusedKeepsTheTranslationsOfAFormThatDoesNotRead) {
  const std::string table =
      "format = 1\nname = \"Fran\u00e7ais\"\n\n[frmAbout]\n\"lblInfo.Text\" = \"Infos\"\n"
      "\n[frmMain]\n\"Old.Text\" = \"Vieux\"\n\"btnGo.Text\" = \"Aller\"\n";
  const std::string about = FormText("About", true);
  const std::string twice = about + about.substr(about.find("\n[[control]]"));
  const struct {
    const char* name;
    std::string form;
  } cases[] = {{"not TOML", "format = 1\n[form\ncaption = \"About\"\n"},
               {"refused by the form checks", twice}};
  Create();
  MakeProject();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile("app/frmAbout/frmAbout.vxform", c.form);
    WriteFile("app/appLanguages/appLanguages.vxlang",
              std::string(kDefaultList) + "\n[[language]]\ncode = \"fr\"\nname = \"Fran\u00e7ais\"\n");
    WriteFile("app/appLanguages/lang/fr.toml", table);
    WhileOpen([&](LanguagesDialog& d) {
      // Only frmMain's old text is unused; frmAbout's row is not offered.
      for (int64_t row = 0; row < vxListTree_GetCount(d.rowList); ++row)
        EXPECT_NE(vxListTree_GetCellText(d.rowList, row, 0), u"frmAbout.lblInfo.Text");
      QueueClick(d.deleteUnusedButton);
      QueueClick(d.okButton);
    });
    EXPECT_TRUE(vx::OpenLanguagesDialog(window, nullptr));
    EXPECT_TRUE(ran_);
    EXPECT_EQ(Read("appLanguages/lang/fr.toml"),
              "format = 1\nname = \"Fran\u00e7ais\"\n\n[frmAbout]\n\"lblInfo.Text\" = \"Infos\"\n"
              "\n[frmMain]\n\"btnGo.Text\" = \"Aller\"\n");
    EXPECT_EQ(window.StatusMessage, u"Languages saved");
  }
}

// Saving rewrites the tables the dialog changed; a table it left as it was
// keeps its file byte for byte: the translator's comments, a table of notes
// the reader passes over, its CR LF line ends; so does an unchanged list.
TEST_F(DesignerLanguages, ATableTheDialogLeftAloneKeepsItsHandWrittenFile) {
  Create();
  MakeProject();
  const std::string list = std::string(kDefaultList) + "# de first: most users read German\n" +
                           "\n[[language]]\ncode = \"de\"\nname = \"Deutsch\"\n" +
                           "\n[[language]]\ncode = \"fr\"\nname = \"Fran\u00e7ais\"\n";
  WriteFile("app/appLanguages/appLanguages.vxlang", list);
  const std::string french =
      "format = 1\r\nname = \"Fran\u00e7ais\"\r\n\r\n# checked by Marie, 12 May\r\n[frmMain]\r\n"
      "Caption = \"Accueil\"  # the window's title\r\n\r\n[_notes]\r\nCaption = \"short: the title bar is narrow\"\r\n";
  WriteFile("app/appLanguages/lang/fr.toml", french);
  WriteFile("app/appLanguages/lang/de.toml", "format = 1\nname = \"Deutsch\"\n");
  WhileOpen([&](LanguagesDialog& d) {
    EXPECT_EQ(SelectedLanguage(d), 0);  // Deutsch
    QueueClick(d.translationBox);
    QueueText(d, "Begr\u00fc\u00dfer");
    QueueKey(d, SDLK_RETURN);
    QueueClick(d.okButton);
  });
  EXPECT_TRUE(vx::OpenLanguagesDialog(window, nullptr));
  EXPECT_TRUE(ran_);
  EXPECT_EQ(window.StatusMessage, u"Languages saved");
  EXPECT_EQ(Read("appLanguages/lang/de.toml"),
            "format = 1\nname = \"Deutsch\"\n\n[frmMain]\nCaption = \"Begr\u00fc\u00dfer\"\n"
            "\n[_source.frmMain]\nCaption = \"Greeter\"\n");
  EXPECT_EQ(Read("appLanguages/lang/fr.toml"), french);
  EXPECT_EQ(Read("appLanguages/appLanguages.vxlang"), list);
}

// A table the dialog changes, and a list it adds a language to, keep the
// comments a translator wrote by the texts that are still there.
TEST_F(DesignerLanguages, ATableTheDialogChangesKeepsItsTranslatorsComments) {
  Create();
  MakeProject();
  const std::string list = std::string(kDefaultList) + "\n# French first: most users read it\n" +
                           "[[language]]\ncode = \"fr\"\nname = \"Fran\u00e7ais\"\n";
  WriteFile("app/appLanguages/appLanguages.vxlang", list);
  WriteFile("app/appLanguages/lang/fr.toml",
            "format = 1\nname = \"Fran\u00e7ais\"\n\n# checked by Marie, 12 May\n[frmMain]\n"
            "Caption = \"Accueil\"  # the window's title\n\"btnGo.Text\" = \"Aller\"\n");
  WhileOpen([&](LanguagesDialog& d) {
    EXPECT_EQ(SelectedLanguage(d), 0);
    EXPECT_EQ(CurrentRow(d), 0);  // frmMain.Caption
    QueueClick(d.translationBox);
    for (bool down : {true, false})
      sdltest::Push(sdltest::KeyEvent(d.form->Host->windowId, down, SDLK_A, SDL_KMOD_LCTRL));
    QueueText(d, "Bienvenue");
    QueueKey(d, SDLK_RETURN);
    QueueClick(d.addButton);
    QueueText(d, "es");
    QueueKey(d, SDLK_TAB);
    QueueText(d, "Espa\u00f1ol");
    QueueKey(d, SDLK_RETURN);
    QueueClick(d.okButton);
  });
  EXPECT_TRUE(vx::OpenLanguagesDialog(window, nullptr));
  EXPECT_TRUE(ran_);
  EXPECT_EQ(window.StatusMessage, u"Languages saved");
  EXPECT_EQ(Read("appLanguages/lang/fr.toml"),
            "format = 1\nname = \"Fran\u00e7ais\"\n\n# checked by Marie, 12 May\n[frmMain]\n"
            "Caption = \"Bienvenue\"  # the window's title\n\"btnGo.Text\" = \"Aller\"\n"
            "\n[_source.frmMain]\nCaption = \"Greeter\"\n");
  EXPECT_EQ(Read("appLanguages/appLanguages.vxlang"),
            list + "\n[[language]]\ncode = \"es\"\nname = \"Espa\u00f1ol\"\n");
  EXPECT_TRUE(Exists("appLanguages/lang/es.toml"));
  // The module is made from the list as written: it is current.
  const std::string module = Read("appLanguages/appLanguages.design.vexa");
  EXPECT_NE(module.find("\"es\""), std::string::npos) << module;
  vx::RegenerateLanguagesCode(window);
  EXPECT_EQ(Read("appLanguages/appLanguages.design.vexa"), module);
}

// A closed main.vexa that is not plain UTF-8 (an ANSI file with accented
// letters, one with a byte-order mark, a UTF-16 one) gets the lines in its
// own encoding: its other characters come through unchanged.
TEST_F(DesignerLanguages, AClosedMainKeepsItsEncodingWhenItGetsTheLines) {
  const int64_t encodings[] = {vx::kEncodingAnsi, vx::kEncodingUtf8Bom, vx::kEncodingUtf16Bom};
  Create();
  MakeProject();
  for (const int64_t& encoding : encodings) {
    SCOPED_TRACE(vx::U8(vx::EncodingName(encoding)));
    if (vx::EditBuffer* main = vx::FindOpenBuffer(window, vx::U16(Path("main.vexa")))) {
      ASSERT_TRUE(vx::CloseBuffer(window, main));
    }
    const std::u16string text = u"' Caf\u00E9 cr\u00E8me\n" + vx::MainProgramText(u"app", u"frmMain");
    WriteFile("app/main.vexa", vx::EncodeDocumentText(text, encoding).bytes);
    WriteFile("app/appLanguages/appLanguages.vxlang",
              std::string(kDefaultList) + "\n[[language]]\ncode = \"fr\"\nname = \"Fran\xC3\xA7\x61is\"\n");
    static const char* const kTyped[] = {"Accueil", "Bienvenue", "Salut"};
    const char* typed = kTyped[&encoding - encodings];
    WhileOpen([&](LanguagesDialog& d) {
      QueueClick(d.translationBox);
      QueueText(d, typed);
      QueueKey(d, SDLK_RETURN);
      QueueClick(d.okButton);
    });
    EXPECT_TRUE(vx::OpenLanguagesDialog(window, nullptr));
    EXPECT_TRUE(ran_);
    auto doc = vx::ReadDocument(Path("main.vexa"));
    ASSERT_TRUE(doc.Ok());
    EXPECT_EQ(doc.Value().encoding, encoding);
    const std::u16string patched = doc.Value().text;
    EXPECT_EQ(patched.rfind(u"' Caf\u00E9 cr\u00E8me\n", 0), 0u) << vx::U8(patched);
    EXPECT_NE(patched.find(u"appLanguages.Register( )\n"), std::u16string::npos) << vx::U8(patched);
  }
}

// The list's comments stay by their languages: a removed one takes its
// own along, and the recoded one that took its place keeps its own.
TEST_F(DesignerLanguages, RemovedAndRecodedLanguagesLoseTheirOldTablesAndAnOpenMainGetsTheLines) {
  Create();
  MakeProject();
  WriteFile("app/appLanguages/appLanguages.vxlang",
            std::string(kDefaultList) + "\n# French: Marie\n[[language]]\ncode = \"fr\"\nname = \"Français\"\n" +
                "\n# Portuguese: Jo\u00e3o\n[[language]]\ncode = \"pt\"  # Brazil's\nname = \"Português\"\n"
                "embed = false\n");
  WriteFile("app/appLanguages/lang/fr.toml", "format = 1\nname = \"Français\"\n\n[frmMain]\nCaption = \"Salut\"\n");
  WriteFile("app/appLanguages/lang/pt.toml", "format = 1\nname = \"Português\"\n\n[frmMain]\nCaption = \"Olá\"\n");
  ASSERT_NE(vx::FindOpenBuffer(window, vx::U16(Path("main.vexa"))), nullptr);  // the project opened it
  askAnswers.push_back(vx::kIdYes);
  WhileOpen([&](LanguagesDialog& d) {
    QueueClick(d.removeButton);  // fr, the first language
    QueueClick(d.codeBox);       // pt took its place
    QueueKey(d, SDLK_END);
    QueueText(d, "_BR");
    QueueKey(d, SDLK_RETURN);
    QueueClick(d.okButton);
  });
  EXPECT_TRUE(vx::OpenLanguagesDialog(window, nullptr));
  ASSERT_EQ(asks.size(), 1u);
  EXPECT_EQ(asks[0].text, u"Remove Français and its 1 translations?");
  EXPECT_EQ(asks[0].buttons, vx::kAskYesNo);
  EXPECT_FALSE(Exists("appLanguages/lang/fr.toml"));
  EXPECT_FALSE(Exists("appLanguages/lang/pt.toml"));
  EXPECT_EQ(Read("appLanguages/lang/pt_BR.toml"),
            "format = 1\nname = \"Português\"\n\n[frmMain]\nCaption = \"Olá\"\n");
  EXPECT_EQ(Read("appLanguages/appLanguages.vxlang"),
            std::string(kDefaultList) +
                "\n# Portuguese: Jo\u00e3o\n[[language]]\ncode = \"pt_BR\"  # Brazil's\nname = \"Português\"\n"
                "embed = false\n");
  // The open main program gets the registration in its tab, unsaved.
  vx::EditBuffer* main = vx::FindOpenBuffer(window, vx::U16(Path("main.vexa")));
  ASSERT_NE(main, nullptr);
  EXPECT_NE(vx::GetBufferText(*main).find(u"appLanguages.Register( )"), std::u16string::npos);
  EXPECT_TRUE(vx::IsBufferModified(*main));
  EXPECT_EQ(Read("main.vexa"), vx::U8(vx::MainProgramText(u"app", u"frmMain")));
  EXPECT_EQ(window.StatusMessage, u"Languages saved");
}

// The list is written before any table is given up: when it cannot be
// written, the old list still names the language, so its table stays.
TEST_F(DesignerLanguages, ARemovedLanguagesTableStaysWhenTheListCannotBeWritten) {
  Create();
  MakeProject();
  WriteFile("app/appLanguages/appLanguages.vxlang",
            std::string(kDefaultList) + "\n[[language]]\ncode = \"fr\"\nname = \"Français\"\n");
  const std::string table = "format = 1\nname = \"Français\"\n\n[frmMain]\nCaption = \"Salut\"\n";
  WriteFile("app/appLanguages/lang/fr.toml", table);
  askAnswers.push_back(vx::kIdYes);
  WhileOpen([&](LanguagesDialog& d) {
    EXPECT_TRUE(RemoveLanguage(d));
    // Something now stands where the list is written, so the write fails.
    ASSERT_TRUE(vx::RemoveFile(Path("appLanguages/appLanguages.vxlang")).Ok());
    WriteFile("app/appLanguages/appLanguages.vxlang/blocker", "x");
    QueueClick(d.okButton);
  });
  EXPECT_TRUE(vx::OpenLanguagesDialog(window, nullptr));
  EXPECT_TRUE(ran_);
  EXPECT_EQ(window.StatusMessage, u"appLanguages.vxlang: can't be created");
  EXPECT_EQ(Read("appLanguages/lang/fr.toml"), table);
}

// The tables and the list are written, but the module beside them cannot
// be: the status line says so instead of "Languages saved", and the old
// module is left as it was.
TEST_F(DesignerLanguages, AModuleThatCannotBeWrittenIsNotReportedAsSaved) {
  Create();
  MakeProject();
  WriteFile("app/appLanguages/appLanguages.vxlang",
            std::string(kDefaultList) + "\n[[language]]\ncode = \"fr\"\nname = \"Français\"\n");
  // A folder stands where the module goes, so it cannot be written.
  WriteFile("app/appLanguages/appLanguages.design.vexa/blocker", "x");
  WhileOpen([&](LanguagesDialog& d) {
    QueueClick(d.translationBox);
    QueueText(d, "Accueil");
    QueueKey(d, SDLK_RETURN);
    QueueClick(d.okButton);
  });
  EXPECT_TRUE(vx::OpenLanguagesDialog(window, nullptr));
  ASSERT_TRUE(ran_);
  EXPECT_NE(Read("appLanguages/lang/fr.toml").find("Caption = \"Accueil\""), std::string::npos);
  EXPECT_EQ(vx::U8(window.StatusMessage).rfind("appLanguages.design.vexa: can't be created", 0), 0u)
      << vx::U8(window.StatusMessage);
  EXPECT_EQ(Read("appLanguages/appLanguages.design.vexa/blocker"), "x");
}

// main.vexa in a project folder the user may not write: the save says it
// can't be created rather than "Languages saved", and leaves it as it was.
// Root may write anything, so the save runs with the file system seeing
// another user, who may write only the languages' and the form's folders.
TEST_F(DesignerLanguages, AMainFileThatCannotBeWrittenIsReportedAndLeftAsItWas) {
  Create();
  MakeProject();
  WriteFile("app/appLanguages/appLanguages.vxlang",
            std::string(kDefaultList) + "\n[[language]]\ncode = \"fr\"\nname = \"Français\"\n");
  WriteFile("app/appLanguages/lang/fr.toml", "format = 1\nname = \"Français\"\n");
  if (vx::EditBuffer* main = vx::FindOpenBuffer(window, vx::U16(Path("main.vexa")))) {
    ASSERT_TRUE(vx::CloseBuffer(window, main));
  }
  const std::string before = Read("main.vexa");
  for (const std::string& folder : {Root(), Path("")}) ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
  for (const char* folder : {"appLanguages", "appLanguages/lang", "frmMain"})
    ASSERT_EQ(chmod(Path(folder).c_str(), 0777), 0);
  testsupport::FilesAsOtherUser asOther;
  WhileOpen([&](LanguagesDialog& d) {
    QueueClick(d.translationBox);
    QueueText(d, "Accueil");
    QueueKey(d, SDLK_RETURN);
    asOther.Begin();
    QueueClick(d.okButton);
  });
  EXPECT_TRUE(vx::OpenLanguagesDialog(window, nullptr));
  asOther.End();
  ASSERT_TRUE(ran_);
  ASSERT_TRUE(asOther.active());
  EXPECT_EQ(window.StatusMessage, u"main.vexa: can't be created");
  EXPECT_EQ(Read("main.vexa"), before);
  EXPECT_NE(Read("appLanguages/lang/fr.toml").find("Caption = \"Accueil\""), std::string::npos);
}

// A code in the list is a code, never a path: a table outside the lang
// folder is neither read nor deleted.
TEST_F(DesignerLanguages, ACodeThatIsAPathReachesNoFile) {
  Create();
  MakeProject();
  WriteFile("app/appLanguages/appLanguages.vxlang",
            std::string(kDefaultList) + "\n[[language]]\ncode = \"../../victim\"\nname = \"Victim\"\n");
  const std::string victim = "format = 1\nname = \"Victim\"\n\n[frmMain]\nCaption = \"Kept\"\n";
  WriteFile("app/victim.toml", victim);
  askAnswers.push_back(vx::kIdYes);
  WhileOpen([&](LanguagesDialog& d) {
    EXPECT_TRUE(d.catalogs[0].entries.empty());
    QueueClick(d.removeButton);
    QueueClick(d.okButton);
  });
  EXPECT_TRUE(vx::OpenLanguagesDialog(window, nullptr));
  ASSERT_EQ(asks.size(), 1u);
  EXPECT_EQ(asks[0].text, u"Remove Victim?");
  EXPECT_EQ(Read("victim.toml"), victim);
  EXPECT_EQ(Read("appLanguages/appLanguages.vxlang"), kDefaultList);
}

TEST_F(DesignerLanguages, OkWithoutChangesWritesNothing) {
  Create();
  MakeProject();
  const std::string list =
      std::string("# kept as written\n") + kDefaultList + "\n[[language]]\ncode = \"fr\"\nname = \"Français\"\n";
  WriteFile("app/appLanguages/appLanguages.vxlang", list);
  WhileOpen([&](LanguagesDialog& d) { QueueClick(d.okButton); });
  EXPECT_TRUE(vx::OpenLanguagesDialog(window, nullptr));
  EXPECT_EQ(Read("appLanguages/appLanguages.vxlang"), list);
  EXPECT_FALSE(Exists("appLanguages/lang/fr.toml"));
  EXPECT_NE(window.StatusMessage, u"Languages saved");
}

TEST_F(DesignerLanguages, TheDesignersButtonMakesTheFormTranslatableAndFiltersToIt) {
  Create();
  MakeProject(false);
  WriteFile("app/frmOther/frmOther.vxform", FormText("Other", true));
  ASSERT_TRUE(vx::OpenFile(window, vx::U16(Path("frmMain/frmMain.vxform"))));
  vx::EditBuffer* form = vx::FindOpenBuffer(window, vx::U16(Path("frmMain/frmMain.vxform")));
  ASSERT_NE(form, nullptr);
  ASSERT_NE(form->FormDesigner, nullptr);
  ASSERT_NE(form->FormDesigner->EditLanguagesHook, nullptr);
  EXPECT_FALSE(vx::IsBufferModified(*form));
  WhileOpen([&](LanguagesDialog& d) {
    EXPECT_EQ(d.currentForm, u"frmMain");
    EXPECT_EQ(d.formTexts.size(), 6u);  // both forms
    for (const std::u16string& key : d.rowKeys) EXPECT_EQ(key.rfind(u"frmMain.", 0), 0u) << vx::U8(key);
    EXPECT_EQ(d.rowKeys.size(), 3u);
    QueueClick(d.cancelButton);
  });
  form->FormDesigner->EditLanguagesHook(form->FormDesigner->HookData, form->FormDesigner);
  EXPECT_TRUE(ran_);
  EXPECT_TRUE(form->FormDesigner->Form.translate);
  EXPECT_TRUE(vx::IsBufferModified(*form));
}

// A caption typed into the inspector and not yet entered, then the
// Translatable row's button clicked: the dialog lists the caption the user
// sees, and a translation typed for it is made for that text.
TEST_F(DesignerLanguages, TheDesignersButtonTakesTheTextTypedIntoTheInspectorFirst) {
  Create();
  MakeProject();
  WriteFile("app/appLanguages/appLanguages.vxlang",
            std::string(kDefaultList) + "\n[[language]]\ncode = \"fr\"\nname = \"Français\"\n");
  ASSERT_TRUE(vx::OpenFile(window, vx::U16(Path("frmMain/frmMain.vxform"))));
  vx::EditBuffer* form = vx::FindOpenBuffer(window, vx::U16(Path("frmMain/frmMain.vxform")));
  ASSERT_TRUE(form && form->FormDesigner);
  VX_WIDGET* caption = nullptr;
  ASSERT_TRUE(PumpUntil([&] {
    const int32_t row = vx::RowOfKey(window.FormPalettes, u"@Caption");
    caption = row < 0 ? nullptr : window.FormPalettes.Rows[static_cast<size_t>(row)].Editor;
    return caption && vxTextBox_GetText(caption) == u"Greeter";
  }));
  ClickWidget(caption);
  Ctrl(SDLK_A);
  Type("Welcome");
  const int32_t translatable = vx::RowOfKey(window.FormPalettes, u"@Translate");
  ASSERT_GE(translatable, 0);
  std::u16string listed;
  WhileOpen([&](LanguagesDialog& d) {
    for (const vx::FormText& t : d.formTexts)
      if (t.key == u"frmMain.Caption") listed = t.text;
    QueueClick(d.translationBox);  // the caption's row
    QueueText(d, "Bienvenue");
    QueueKey(d, SDLK_RETURN);
    QueueClick(d.okButton);
  });
  ClickWidget(window.FormPalettes.Rows[static_cast<size_t>(translatable)].Tool);
  ASSERT_TRUE(PumpUntil([&] { return ran_ && !window.LanguagesDialog; }));
  EXPECT_EQ(listed, u"Welcome");
  EXPECT_EQ(form->FormDesigner->Form.caption, u"Welcome");
  EXPECT_EQ(Read("appLanguages/lang/fr.toml"),
            "format = 1\nname = \"Français\"\n\n[frmMain]\nCaption = \"Bienvenue\"\n"
            "\n[_source.frmMain]\nCaption = \"Welcome\"\n");
}

TEST_F(DesignerLanguages, AListWithAProblemIsRefusedAndItsModuleLeftAlone) {
  Create();
  MakeProject();
  const std::u16string list = vx::U16(Path("appLanguages/appLanguages.vxlang"));
  const std::u16string twice = vx::U16(std::string(kDefaultList) +
                                       "\n[[language]]\ncode = \"fr\"\nname = \"Français\"\n"
                                       "\n[[language]]\ncode = \"FR\"\nname = \"Français\"\n");
  WriteFile("app/appLanguages/appLanguages.design.vexa", "old");
  WriteFile("app/appLanguages/lang/fr.toml", "format = 1\n");
  EXPECT_FALSE(vx::GenerateLanguagesCode(window, list, twice));
  EXPECT_EQ(window.StatusMessage, u"appLanguages.vxlang: language 'FR': listed twice");
  EXPECT_EQ(Read("appLanguages/appLanguages.design.vexa"), "old");
  // Without the table the check names the missing file.
  const std::u16string once = vx::U16(std::string(kDefaultList) + "\n[[language]]\ncode = \"de\"\nname = \"D\"\n");
  EXPECT_FALSE(vx::GenerateLanguagesCode(window, list, once));
  EXPECT_EQ(window.StatusMessage, u"appLanguages.vxlang: language 'de': lang/de.toml is not there");
  // A list without problems writes the module, once.
  const std::u16string good = vx::U16(kDefaultList);
  EXPECT_TRUE(vx::GenerateLanguagesCode(window, list, good));
  const std::string module = Read("appLanguages/appLanguages.design.vexa");
  EXPECT_NE(module.find("    vxLanguage_SetBase( \"en\", \"English\" )\n"), std::string::npos) << module;
}

TEST_F(DesignerLanguages, WritingTheTextAnOpenTabHoldsLeavesTheTabUnsaved) {
  Create();
  MakeProject();
  const std::string file = WriteFile("app/notes.toml", "a = 1\r\n");
  ASSERT_TRUE(vx::OpenFile(window, vx::U16(file)));
  vx::EditBuffer* b = vx::FindOpenBuffer(window, vx::U16(file));
  ASSERT_NE(b, nullptr);
  vx::ReplaceBufferText(*b, u"a = 2\n");
  EXPECT_TRUE(vx::WriteTextThroughBuffer(window, vx::U16(file), u"a = 2\n"));
  EXPECT_TRUE(vx::IsBufferModified(*b));
  EXPECT_EQ(ReadFile(file), "a = 1\r\n");
  EXPECT_EQ(vx::ReadTextPreferBuffer(window, vx::U16(file)), u"a = 2\n");
  // A file no tab holds is written whole, its folder made.
  EXPECT_TRUE(vx::WriteTextThroughBuffer(window, vx::U16(Path("new/dir/x.toml")), u"b = 3\n"));
  EXPECT_EQ(Read("new/dir/x.toml"), "b = 3\n");
}

// A table written with CR LF and open in a tab: the dialog's save goes
// through the tab and the file keeps its CR LF, with no bare line feeds.
TEST_F(DesignerLanguages, ATextWrittenThroughACrLfTabKeepsItsLineEnds) {
  Create();
  MakeProject();
  const std::string file = WriteFile("app/appLanguages/lang/fr.toml", "format = 1\r\nname = \"Fr\"\r\n");
  ASSERT_TRUE(vx::OpenFile(window, vx::U16(file)));
  ASSERT_NE(vx::FindOpenBuffer(window, vx::U16(file)), nullptr);
  EXPECT_TRUE(vx::WriteTextThroughBuffer(window, vx::U16(file),
                                         u"format = 1\nname = \"Fr\"\n\n[frmMain]\nCaption = \"Accueil\"\n"));
  EXPECT_EQ(ReadFile(file), "format = 1\r\nname = \"Fr\"\r\n\r\n[frmMain]\r\nCaption = \"Accueil\"\r\n");
}

TEST_F(DesignerLanguages, TablesNotBuiltInGoBesideTheBuiltProgram) {
  Create();
  MakeProject();
  WriteFile("app/appLanguages/appLanguages.vxlang",
            std::string(kDefaultList) + "\n[[language]]\ncode = \"de\"\nname = \"Deutsch\"\nembed = false\n" +
                "\n[[language]]\ncode = \"fr\"\nname = \"Français\"\n" +
                "\n[[language]]\ncode = \"es\"\nname = \"Español\"\nembed = false\n");
  WriteFile("app/appLanguages/lang/de.toml", "format = 1\nname = \"Deutsch\"\n");
  WriteFile("app/appLanguages/lang/fr.toml", "format = 1\nname = \"Français\"\n");
  WriteFile("app/out/lang/de.toml", "old");
  vx::CopyBuildLanguages(window, vx::U16(Path("out/app")));
  EXPECT_EQ(Read("out/lang/de.toml"), "format = 1\nname = \"Deutsch\"\n");
  EXPECT_FALSE(Exists("out/lang/fr.toml"));
  EXPECT_FALSE(Exists("out/lang/es.toml"));
}

// A table beside the program is read over the built-in one. French was
// first read from a file, so a build put its table beside the program;
// built in since and translated anew, the next build must not leave the
// old copy there to show the old texts.
TEST_F(DesignerLanguages, ABuiltInTablesCopyLeftBesideTheProgramFollowsTheTable) {
  Create();
  MakeProject();
  const std::string oldTable = "format = 1\nname = \"Français\"\n\n[frmMain]\n\"btnGo.Text\" = \"Aller\"\n";
  const std::string newTable = "format = 1\nname = \"Français\"\n\n[frmMain]\n\"btnGo.Text\" = \"Partir\"\n";
  WriteFile("app/appLanguages/appLanguages.vxlang",
            std::string(kDefaultList) + "\n[[language]]\ncode = \"fr\"\nname = \"Français\"\nembed = false\n");
  WriteFile("app/appLanguages/lang/fr.toml", oldTable);
  vx::CopyBuildLanguages(window, vx::U16(Path("out/app")));
  ASSERT_EQ(Read("out/lang/fr.toml"), oldTable);

  WriteFile("app/appLanguages/appLanguages.vxlang",
            std::string(kDefaultList) + "\n[[language]]\ncode = \"fr\"\nname = \"Français\"\n");
  WriteFile("app/appLanguages/lang/fr.toml", newTable);
  vx::CopyBuildLanguages(window, vx::U16(Path("out/app")));
  EXPECT_EQ(Read("out/lang/fr.toml"), newTable);
}

// The whole road with this build's compiler: French added and translated
// in the dialog, read from a file first; the program built by the window
// shows the translations to a French user and the forms' own texts to
// others. Then built in, with one text translated anew: the next build
// shows the new text, and so does the next one after a hand edit of the
// table in its tab.
TEST_F(DesignerLanguages, TranslationsTypedInTheDialogShowInTheBuiltProgram) {
  Create();
  UseThisBuildsCompiler();
  WriteFile("app/project.toml", vx::U8(vx::NewGuiProjectToml(u"app")));
  WriteFile("app/main.vexa",
            "#import \"vendor/vxControls/vxApp\"\n#import \"./frmMain\"\nusing vxApp\n\n"
            "dim as VXAPP_OPTIONS o\nif vxApp_Init( o ) = false then end 98\n"
            "dim as frmMain.Form f\nf.Build( )\nprint f.btnGo.Text; \" | \"; f.lblOut.Text\nvxApp_Quit( )\n");
  WriteFile("app/frmMain/frmMain.vxform", FormText("Greeter", true));
  ASSERT_TRUE(vx::OpenProject(window, Root() + "/app/project.toml"));
  ASSERT_TRUE(vx::OpenFile(window, vx::U16(Path("frmMain/frmMain.vxform"))));
  const auto buildAndRun = [&](const char* locale) {
    EXPECT_TRUE(vx::StartBuild(window, 0, false));
    EXPECT_TRUE(PumpUntil([&] { return !vx::IsBuildRunning(window); }, 300000));
    EXPECT_TRUE(window.Build.LastBuildOK) << vx::U8(window.Build.BuildLog);
    return RunBuiltProgram(locale);
  };
  // The Languages command, the dialog driven by `act` and saved with OK.
  const auto saveThroughDialog = [&](std::function<void(LanguagesDialog&)> act) {
    WhileOpen(std::move(act));
    vx::RunCommand(window, vx::kCmdFormLanguages);
    EXPECT_TRUE(ran_);
    EXPECT_EQ(window.StatusMessage, u"Languages saved");
  };

  saveThroughDialog([&](LanguagesDialog& d) {
    QueueClick(d.addButton);
    QueueText(d, "fr");
    QueueKey(d, SDLK_TAB);
    QueueText(d, "Fran\u00e7ais");
    QueueKey(d, SDLK_RETURN);
    QueueClick(d.builtInCheck);  // read from a file
    QueueClick(d.translationBox);
    QueueKey(d, SDLK_RETURN);  // the caption stays the form's
    QueueText(d, "&Aller \"vite\"");
    QueueKey(d, SDLK_RETURN);
    QueueText(d, "En attente");
    QueueKey(d, SDLK_RETURN);
    QueueClick(d.okButton);
  });
  EXPECT_EQ(buildAndRun("fr_FR.UTF-8"), "&Aller \"vite\" | En attente\n");
  EXPECT_EQ(buildAndRun("de_DE.UTF-8"), "Go | Waiting\n");

  saveThroughDialog([&](LanguagesDialog& d) {
    QueueClick(d.builtInCheck);  // built in now
    QueueClick(d.translationBox);
    QueueKey(d, SDLK_RETURN);  // on to the button's row
    for (bool down : {true, false})
      sdltest::Push(sdltest::KeyEvent(d.form->Host->windowId, down, SDLK_A, SDL_KMOD_LCTRL));
    QueueText(d, "Partir");
    QueueKey(d, SDLK_RETURN);
    QueueClick(d.okButton);
  });
  EXPECT_EQ(buildAndRun("fr_FR.UTF-8"), "Partir | En attente\n");

  // A translation edited by hand in the table's tab and not saved: the
  // build saves the tab with the sources, and the program shows the edit.
  const std::u16string table = vx::U16(Path("appLanguages/lang/fr.toml"));
  ASSERT_TRUE(vx::OpenFile(window, table));
  vx::EditBuffer* tab = vx::FindOpenBuffer(window, table);
  ASSERT_NE(tab, nullptr);
  std::u16string text = vx::GetBufferText(*tab);
  const size_t at = text.find(u"\"Partir\"");
  ASSERT_NE(at, std::u16string::npos) << vx::U8(text);
  text.replace(at, 8, u"\"D\u00e9marrer\"");
  vx::ReplaceBufferText(*tab, text);
  ASSERT_TRUE(vx::IsBufferModified(*tab));
  EXPECT_EQ(buildAndRun("fr_FR.UTF-8"), "D\u00e9marrer | En attente\n");
  EXPECT_FALSE(vx::IsBufferModified(*tab));
}

TEST_F(DesignerLanguages, ARenamedControlsKeysMoveInEveryTableThatHasThem) {
  Create();
  MakeProject();
  WriteFile("app/appLanguages/appLanguages.vxlang",
            std::string(kDefaultList) + "\n[[language]]\ncode = \"fr\"\nname = \"Français\"\n" +
                "\n[[language]]\ncode = \"de\"\nname = \"Deutsch\"\n");
  WriteFile("app/appLanguages/lang/fr.toml",
            "format = 1\nname = \"Français\"\n\n[frmMain]\n\"btnGo.Text\" = \"Aller\"\n\"btnGo2.Text\" = \"Deux\"\n"
            "\n[_source.frmMain]\n\"btnGo.Text\" = \"Go\"\n");
  const std::string german = "format = 1\nname = \"Deutsch\"\n# no btnGo here\n[frmMain]\nCaption = \"Hallo\"\n";
  WriteFile("app/appLanguages/lang/de.toml", german);
  ASSERT_TRUE(vx::OpenFile(window, vx::U16(Path("frmMain/frmMain.vxform"))));
  vx::EditBuffer* form = vx::FindOpenBuffer(window, vx::U16(Path("frmMain/frmMain.vxform")));
  ASSERT_TRUE(form && form->FormDesigner);
  vx::RenameControlInLanguages(window, form->FormDesigner, u"btnGo", u"btnStart");
  EXPECT_EQ(Read("appLanguages/lang/fr.toml"),
            "format = 1\nname = \"Français\"\n\n[frmMain]\n\"btnGo2.Text\" = \"Deux\"\n"
            "\"btnStart.Text\" = \"Aller\"\n\n[_source.frmMain]\n\"btnStart.Text\" = \"Go\"\n");
  EXPECT_EQ(Read("appLanguages/lang/de.toml"), german);
}

// The tables follow a rename at once, but the form's file only when it is
// saved: a form closed with Don't Save, or whose edits are given up for the
// file another program changed, puts its translations back under the names
// its file still has (through every name it was given), where the Languages
// dialog would otherwise list them as unused. Saved, they stay. Saved As
// another form, the file left behind keeps its names, and so do its keys:
// the new form's keys bear its own name.
TEST_F(DesignerLanguages, ARenameClosedWithoutSavingLeavesTheTranslationsWhereTheyWere) {
  Create();
  MakeProject();
  WriteFile("app/appLanguages/appLanguages.vxlang",
            std::string(kDefaultList) + "\n[[language]]\ncode = \"fr\"\nname = \"Français\"\n");
  const auto table = [](const char* control) {
    return std::string("format = 1\nname = \"Français\"\n\n[frmMain]\n\"") + control +
           ".Text\" = \"Aller\"\n\n[_source.frmMain]\n\"" + control + ".Text\" = \"Go\"\n";
  };
  enum class Then { DontSave, Save, Reload, SaveAs };
  struct Case {
    std::vector<std::string> names;  // typed into the Name row, one after another
    Then then;
    const char* keptUnder;
  };
  const Case cases[] = {
      {{"btnX"}, Then::DontSave, "btnGo"},
      {{"btnX", "btnY"}, Then::DontSave, "btnGo"},
      {{"btnX", "btnGo", "btnZ"}, Then::DontSave, "btnGo"},
      {{"btnX"}, Then::Save, "btnX"},
      {{"btnX"}, Then::Reload, "btnGo"},
      {{"btnX"}, Then::SaveAs, "btnGo"},
  };
  const std::u16string formPath = vx::U16(Path("frmMain/frmMain.vxform"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names.back() + " then " + std::to_string(static_cast<int>(c.then)));
    WriteFile("app/frmMain/frmMain.vxform", FormText("Greeter", true));
    WriteFile("app/appLanguages/lang/fr.toml", table("btnGo"));
    ASSERT_TRUE(vx::OpenFile(window, formPath));
    vx::EditBuffer* form = vx::FindOpenBuffer(window, formPath);
    ASSERT_TRUE(form && form->FormDesigner);
    DesignSurface* s = form->FormDesigner;
    Pump();
    const VXRECT b = ::WidgetRectInCanvas(s, ::ControlWidget(s, u"btnGo"));
    VXRECT canvas{};
    vxWidget_WindowRect(s->CanvasWidget, &canvas);
    Click(static_cast<float>(canvas.left + (b.left + b.right) / 2), static_cast<float>(canvas.top + (b.top + b.bottom) / 2));
    ASSERT_EQ(s->Selection, std::vector<std::u16string>{u"btnGo"});
    std::u16string shown = u"btnGo";
    for (const std::string& name : c.names) {
      VX_WIDGET* box = nullptr;
      PumpUntil([&] {
        const int32_t row = vx::RowOfKey(window.FormPalettes, u"@Name");
        box = row < 0 ? nullptr : window.FormPalettes.Rows[static_cast<size_t>(row)].Editor;
        return box && vxTextBox_GetText(box) == shown;
      });
      ASSERT_NE(box, nullptr);
      ClickWidget(box);
      Ctrl(SDLK_A);
      Type(name);
      Press(SDLK_RETURN);
      shown = vx::U16(name);
      ASSERT_EQ(s->Form.controls[0].name, shown);
      EXPECT_EQ(Read("appLanguages/lang/fr.toml"), table(name.c_str()));
    }
    if (c.then == Then::Save) {
      Ctrl(SDLK_S);
      EXPECT_FALSE(vx::IsBufferModified(*form));
    } else if (c.then == Then::SaveAs) {
      fileAnswers.push_back(vx::U16(Path("frmMain/frmOther.vxform")));
      Press(SDLK_S, static_cast<SDL_Keymod>(SDL_KMOD_LCTRL | SDL_KMOD_LALT));
      EXPECT_EQ(form->Path, vx::U16(Path("frmMain/frmOther.vxform")));
      EXPECT_NE(Read("frmMain/frmOther.vxform").find("name = \"btnX\""), std::string::npos);
      EXPECT_EQ(Read("appLanguages/lang/fr.toml"), table(c.keptUnder));
    } else if (c.then == Then::Reload) {
      WriteFile("app/frmMain/frmMain.vxform", "# changed elsewhere\n" + FormText("Greeter", true));
      askAnswers.push_back(vx::kIdYes);
      vx::CheckFilesOnDisk(window);
      EXPECT_FALSE(vx::IsBufferModified(*form));
      EXPECT_EQ(Read("appLanguages/lang/fr.toml"), table(c.keptUnder));
    } else {
      askAnswers.push_back(vx::kIdDontSave);
    }
    Ctrl(SDLK_W);
    EXPECT_EQ(vx::FindOpenBuffer(window, formPath), nullptr);
    EXPECT_EQ(Read("appLanguages/lang/fr.toml"), table(c.keptUnder));
    EXPECT_NE(Read("frmMain/frmMain.vxform").find(std::string("name = \"") + c.keptUnder + "\""), std::string::npos);
  }
}

// A table another editor saved in Latin-1 ("Français" with the single
// byte E7) is not taken in with its letters replaced: the command says the
// file is not UTF-8 and opens nothing, and a control's rename leaves the
// file's bytes alone. A list in Latin-1 is refused the same way; a table
// with a UTF-8 byte-order mark reads.
TEST_F(DesignerLanguages, ATableThatIsNotUtf8IsNeitherShownNorWrittenBack) {
  Create();
  MakeProject();
  const std::string list = std::string(kDefaultList) + "\n[[language]]\ncode = \"fr\"\nname = \"Fran\xC3\xA7" "ais\"\n";
  WriteFile("app/appLanguages/appLanguages.vxlang", list);
  const std::string latin1 = "format = 1\nname = \"Fran\xE7" "ais\"\n\n[frmMain]\n\"btnGo.Text\" = \"\xC7" "a va\"\n";
  WriteFile("app/appLanguages/lang/fr.toml", latin1);
  WhileOpen([&](LanguagesDialog& d) { QueueClick(d.cancelButton); });
  EXPECT_FALSE(vx::OpenLanguagesDialog(window, nullptr));
  EXPECT_FALSE(ran_) << "the dialog opened";
  EXPECT_EQ(window.StatusMessage, u"lang/fr.toml: not UTF-8 text: save it as UTF-8, then try again");
  ASSERT_TRUE(vx::OpenFile(window, vx::U16(Path("frmMain/frmMain.vxform"))));
  vx::EditBuffer* form = vx::FindOpenBuffer(window, vx::U16(Path("frmMain/frmMain.vxform")));
  ASSERT_TRUE(form && form->FormDesigner);
  vx::RenameControlInLanguages(window, form->FormDesigner, u"btnGo", u"btnStart");
  EXPECT_EQ(Read("appLanguages/lang/fr.toml"), latin1);

  WriteFile("app/appLanguages/lang/fr.toml", "\xEF\xBB\xBF" "format = 1\nname = \"Fran\xC3\xA7" "ais\"\n");
  WriteFile("app/appLanguages/appLanguages.vxlang",
            std::string(kDefaultList) + "\n[[language]]\ncode = \"fr\"\nname = \"Fran\xE7" "ais\"\n");
  WhileOpen([&](LanguagesDialog& d) { QueueClick(d.cancelButton); });
  EXPECT_FALSE(vx::OpenLanguagesDialog(window, nullptr));
  EXPECT_FALSE(ran_) << "the dialog opened";
  EXPECT_EQ(window.StatusMessage, u"appLanguages.vxlang: not UTF-8 text: save it as UTF-8, then try again");
  WriteFile("app/appLanguages/appLanguages.vxlang", list);
  std::u16string shown;
  WhileOpen([&](LanguagesDialog& d) {
    shown = d.catalogs.empty() ? u"" : d.catalogs[0].name;
    QueueClick(d.cancelButton);
  });
  EXPECT_FALSE(vx::OpenLanguagesDialog(window, nullptr));
  EXPECT_TRUE(ran_);
  EXPECT_EQ(shown, u"Fran\u00E7ais");
}


// UTF-16 text as a Windows editor saves it ("Unicode"): a byte-order mark,
// then two bytes per unit in the order asked for.
std::string Utf16Bytes(std::u16string_view text, bool bigEndian) {
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t c : text) {
    const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
    out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
  }
  return out;
}

// A translator saved the tables in another editor, in UTF-16 with CR LF
// line ends. The dialog shows their translations; so must the program built
// with them, the built-in table and the one it reads beside itself alike.
TEST_F(DesignerLanguages, TablesSavedAsUtf16ShowInTheBuiltProgram) {
  Create();
  UseThisBuildsCompiler();
  WriteFile("app/project.toml", vx::U8(vx::NewGuiProjectToml(u"app")));
  WriteFile("app/main.vexa",
            "#import \"vendor/vxControls/vxApp\"\n#import \"./frmMain\"\n#import \"./appLanguages\"\nusing vxApp\n\n"
            "dim as VXAPP_OPTIONS o\nif vxApp_Init( o ) = false then end 98\n"
            "appLanguages.Register( )\nappLanguages.UseSystem( )\n"
            "dim as frmMain.Form f\nf.Build( )\nprint f.btnGo.Text; \" | \"; f.lblOut.Text\nvxApp_Quit( )\n");
  WriteFile("app/frmMain/frmMain.vxform", FormText("Greeter", true));
  WriteFile("app/appLanguages/appLanguages.vxlang",
            std::string(kDefaultList) + "\n[[language]]\ncode = \"fr\"\nname = \"Fran\xC3\xA7" "ais\"\n" +
                "\n[[language]]\ncode = \"he\"\nname = \"\xD7\xA2\xD7\x91\xD7\xA8\xD7\x99\xD7\xAA\"\nembed = false\n");
  WriteFile("app/appLanguages/lang/fr.toml",
            Utf16Bytes(u"format = 1\r\nname = \"Fran\u00e7ais\"\r\n\r\n[frmMain]\r\n\"btnGo.Text\" = \"Aller \u00e0 \u00e9t\u00e9\"\r\n"
                       u"\"lblOut.Text\" = \"En attente \U0001F600\"\r\n",
                       false));
  WriteFile("app/appLanguages/lang/he.toml",
            Utf16Bytes(u"format = 1\r\nname = \"\u05E2\u05D1\u05E8\u05D9\u05EA\"\r\n\r\n[frmMain]\r\n"
                       u"\"btnGo.Text\" = \"\u05E7\u05D3\u05D9\u05DE\u05D4\"\r\n",
                       true));
  ASSERT_TRUE(vx::OpenProject(window, Root() + "/app/project.toml"));
  ASSERT_TRUE(vx::OpenFile(window, vx::U16(Path("frmMain/frmMain.vxform"))));

  std::u16string shown;
  WhileOpen([&](LanguagesDialog& d) {
    shown = d.catalogs.size() == 2 && !d.catalogs[0].entries.empty() ? d.catalogs[0].entries[0].text : u"";
    QueueClick(d.cancelButton);
  });
  vx::RunCommand(window, vx::kCmdFormLanguages);
  ASSERT_TRUE(ran_);
  EXPECT_EQ(shown, u"Aller \u00e0 \u00e9t\u00e9");

  EXPECT_TRUE(vx::StartBuild(window, 0, false));
  EXPECT_TRUE(PumpUntil([&] { return !vx::IsBuildRunning(window); }, 300000));
  ASSERT_TRUE(window.Build.LastBuildOK) << vx::U8(window.Build.BuildLog);
  const struct {
    const char* locale;
    const char* out;
  } cases[] = {
      {"fr_FR.UTF-8", "Aller \xC3\xA0 \xC3\xA9t\xC3\xA9 | En attente \xF0\x9F\x98\x80\n"},
      {"he_IL.UTF-8", "\xD7\xA7\xD7\x93\xD7\x99\xD7\x9E\xD7\x94 | Waiting\n"},  // read beside the program
      {"de_DE.UTF-8", "Go | Waiting\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(RunBuiltProgram(c.locale), c.out) << c.locale;
}

// Runs STEPS one after another while the dialog's modal loop runs, each on
// its own tick so that it sees what the keys of the step before did; a step
// that returns false runs again on the next tick (up to 40 times). A dialog
// still open long after the last step is cancelled, so a test never hangs.
class LanguagesJourney : public DesignerLanguages {
 protected:
  using Step = std::function<bool(LanguagesDialog&)>;
  void RunSteps(std::vector<Step> steps) {
    steps_ = std::move(steps);
    next_ = 0;
    tries_ = 0;
    timer_ = vxApp_SetTimer(40, OnTick, this);
  }
  bool Finished() const { return next_ >= steps_.size(); }
  void Stop() { vxApp_KillTimer(timer_); }
  static void OnTick(int32_t, void* data) {
    auto* self = static_cast<LanguagesJourney*>(data);
    LanguagesDialog* d = self->window.LanguagesDialog;
    if (!d || !d->form || !d->modalRunning) return;
    if (self->Finished()) {
      if (++self->tries_ > 80) {
        ADD_FAILURE() << "the dialog was still open after the last step";
        CloseLanguagesDialog(*d, false);
      }
      return;
    }
    if (self->steps_[self->next_](*d) || ++self->tries_ >= 40) {
      EXPECT_LT(self->tries_, 40) << "step " << self->next_ << " never came about";
      ++self->next_;
      self->tries_ = 0;
    }
  }
  static VX_WIDGET* Focused(LanguagesDialog& d) { return vxHost_Focus(d.form->Host); }
  // Tab, once per tick, until the keyboard focus is on W.
  static Step TabTo(VX_WIDGET* LanguagesDialog::* w) {
    return [w](LanguagesDialog& d) {
      VX_WIDGET* target = d.*w;
      VX_WIDGET* f = Focused(d);
      const bool list = target == d.rowList || target == d.languageList;
      if (f == target || (list && f == vxListTree_GetRowsWidget(target))) return true;
      QueueKey(d, SDLK_TAB);
      return false;
    };
  }
  static Step Keys(std::vector<SDL_Keycode> keys) {
    return [keys](LanguagesDialog& d) {
      for (SDL_Keycode k : keys) QueueKey(d, k);
      return true;
    };
  }
  static Step Text(const char* text) {
    return [text](LanguagesDialog& d) {
      QueueText(d, text);
      return true;
    };
  }
  static Step Check(std::function<void(LanguagesDialog&)> check) {
    return [check](LanguagesDialog& d) {
      check(d);
      return true;
    };
  }

 private:
  std::vector<Step> steps_;
  size_t next_ = 0;
  int tries_ = 0;
  int32_t timer_ = 0;
};

// Languages... chosen from the Design menu opened with the mouse and walked
// with the keys; in the dialog only the keyboard: Tab to Add and Space, the
// code and name typed with Tab between them and Enter, Tab on to the rows,
// Down, Tab to the translation box, translations with accents and a
// right-to-left script typed with Enter after each, Tab to OK and Space.
// Opened again, the dialog shows what was saved; Escape then leaves it.
TEST_F(LanguagesJourney, ALanguageAddedAndTranslatedWithTheKeysIsThereWhenOpenedAgain) {
  Create();
  MakeProject();
  const auto chooseLanguages = [&] {
    VX_MENU* menu = OpenMenuWithTheMouse(u"Design");
    ASSERT_NE(menu, nullptr);
    VX_MENU* owner = nullptr;
    const int32_t at = vxPopupMenu_FindItem(menu, vx::kCmdFormLanguages, &owner);
    ASSERT_GE(at, 0);
    ASSERT_EQ(owner, menu);
    VX_HOST* popup = vxPopupMenu_GetWindow(menu);
    ASSERT_NE(popup, nullptr);
    for (int i = 0; i < 60 && vxPopupMenu_GetHotItem(menu) != at; ++i) {
      for (bool down : {true, false}) Push(sdltest::KeyEvent(popup->windowId, down, SDLK_DOWN));
      PumpFor(20);
    }
    ASSERT_EQ(vxPopupMenu_GetHotItem(menu), at);
    for (bool down : {true, false}) Push(sdltest::KeyEvent(popup->windowId, down, SDLK_RETURN));
    EXPECT_TRUE(PumpUntil([&] { return Finished() && !window.LanguagesDialog; }, 20000));
  };
  const auto rowIs = [](LanguagesDialog& d, int64_t row, const char* key, const char* translation,
                        const char* state) {
    SCOPED_TRACE(key);
    ASSERT_LT(row, vxListTree_GetCount(d.rowList));
    EXPECT_EQ(vx::U8(vxListTree_GetCellText(d.rowList, row, 0)), key);
    EXPECT_EQ(vx::U8(vxListTree_GetCellText(d.rowList, row, 2)), translation);
    EXPECT_EQ(vx::U8(vxListTree_GetCellText(d.rowList, row, 3)), state);
  };

  RunSteps({
      TabTo(&LanguagesDialog::addButton),
      Keys({SDLK_SPACE}),
      Check([](LanguagesDialog& d) {
        ASSERT_EQ(d.langs.languages.size(), 1u);
        EXPECT_EQ(Focused(d), d.codeBox) << "a new language's code is typed next";
      }),
      Text("he"),
      Keys({SDLK_TAB}),
      Text("\xD7\xA2\xD7\x91\xD7\xA8\xD7\x99\xD7\xAA"),  // its name in Hebrew
      Keys({SDLK_RETURN}),
      Check([](LanguagesDialog& d) {
        ASSERT_EQ(d.langs.languages.size(), 1u);
        EXPECT_EQ(vx::U8(d.langs.languages[0].code), "he");
        EXPECT_EQ(vx::U8(d.langs.languages[0].name), "\xD7\xA2\xD7\x91\xD7\xA8\xD7\x99\xD7\xAA");
        EXPECT_EQ(vx::U8(vxLabel_GetText(d.messageLabel)), "");
      }),
      TabTo(&LanguagesDialog::rowList),
      Keys({SDLK_HOME, SDLK_DOWN}),
      Check([](LanguagesDialog& d) { EXPECT_EQ(vxListTree_GetCurSel(d.rowList), 1); }),
      TabTo(&LanguagesDialog::translationBox),
      Text("\xD7\xA6\xD7\x90 \"now\""),
      Keys({SDLK_RETURN}),
      Check([](LanguagesDialog& d) {
        EXPECT_EQ(vxListTree_GetCurSel(d.rowList), 2);
        EXPECT_EQ(Focused(d), d.translationBox);
      }),
      Text("\xD7\x9E\xD7\x9E\xD7\xAA\xD7\x99\xD7\x9F\xE2\x80\xA6"),
      Keys({SDLK_RETURN}),
      Check([&](LanguagesDialog& d) {
        rowIs(d, 0, "frmMain.Caption", "", "Missing");
        rowIs(d, 1, "frmMain.btnGo.Text", "\xD7\xA6\xD7\x90 \"now\"", "");
        rowIs(d, 2, "frmMain.lblOut.Text", "\xD7\x9E\xD7\x9E\xD7\xAA\xD7\x99\xD7\x9F\xE2\x80\xA6", "");
      }),
      TabTo(&LanguagesDialog::okButton),
      Keys({SDLK_SPACE}),
  });
  chooseLanguages();
  Stop();
  EXPECT_EQ(window.StatusMessage, u"Languages saved");
  const std::string table = Read("appLanguages/lang/he.toml");
  EXPECT_EQ(table,
            "format = 1\nname = \"\xD7\xA2\xD7\x91\xD7\xA8\xD7\x99\xD7\xAA\"\n"
            "\n[frmMain]\n\"btnGo.Text\" = \"\xD7\xA6\xD7\x90 \\\"now\\\"\"\n"
            "\"lblOut.Text\" = \"\xD7\x9E\xD7\x9E\xD7\xAA\xD7\x99\xD7\x9F\xE2\x80\xA6\"\n"
            "\n[_source.frmMain]\n\"btnGo.Text\" = \"Go\"\n\"lblOut.Text\" = \"Waiting\"\n");
  EXPECT_NE(Read("appLanguages/appLanguages.vxlang").find("code = \"he\""), std::string::npos);

  // Opened again: the language and its translations as saved; Escape
  // leaves every file as it was.
  RunSteps({
      Check([&](LanguagesDialog& d) {
        ASSERT_EQ(d.langs.languages.size(), 1u);
        EXPECT_EQ(vx::U8(d.langs.languages[0].name), "\xD7\xA2\xD7\x91\xD7\xA8\xD7\x99\xD7\xAA");
      }),
      TabTo(&LanguagesDialog::languageList),
      Keys({SDLK_HOME, SDLK_DOWN}),
      Check([&](LanguagesDialog& d) {
        rowIs(d, 1, "frmMain.btnGo.Text", "\xD7\xA6\xD7\x90 \"now\"", "");
        rowIs(d, 2, "frmMain.lblOut.Text", "\xD7\x9E\xD7\x9E\xD7\xAA\xD7\x99\xD7\x9F\xE2\x80\xA6", "");
      }),
      TabTo(&LanguagesDialog::translationBox),
      Text("x"),
      Keys({SDLK_ESCAPE}),
  });
  chooseLanguages();
  Stop();
  EXPECT_EQ(Read("appLanguages/lang/he.toml"), table);
}

}  // namespace designer_languages_test
}  // namespace mwtest
