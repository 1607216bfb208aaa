// The default hooks: the question box's buttons and cancel results, the file
// dialogs' filters, the detached process start with its environment, and
// the texts new files start with.
#include "mw_fixture.h"

#include <sys/stat.h>

#include <cstdio>

#include "core/i18n/i18n.h"
#include "core/textcase/textcase.h"
#include "mainwin/buffers.h"
#include "mainwin/commands.h"
#include "mainwin/hooks.h"
#include "mainwin/window_state.h"
#include "platform/fs.h"
#include "vxControls/vxMessageBox/vxMessageBox.h"

namespace mwtest {
namespace core_hooks_test {

class Hooks : public MainWindowTest {
 protected:
  void TearDown() override {
    if (zenity_) {
      SDL_ResetHint(SDL_HINT_FILE_DIALOG_DRIVER);
      SDL_setenv_unsafe("PATH", oldPath_.c_str(), 1);
    }
    MainWindowTest::TearDown();
  }
  // Puts a chooser in zenity's place on the PATH for the rest of the test:
  // it writes the arguments it is told, one a line, for ToldArgs, then runs
  // the shell text `answer`, whose output is the path chosen.
  void UseRecordingZenity(const std::string& answer) {
    WriteFile("bin/zenity", "#!/bin/sh\n[ \"$1\" = --version ] && { echo 3.44; exit 0; }\nprintf '%s\\n' \"$@\" > '" +
                                ArgsFile() + "'\n" + answer);
    ASSERT_EQ(chmod((Root() + "/bin/zenity").c_str(), 0755), 0);
    const char* path = SDL_getenv("PATH");
    oldPath_ = path ? std::string(path) : std::string();
    SDL_setenv_unsafe("PATH", (Root() + "/bin:" + oldPath_).c_str(), 1);
    SDL_SetHint(SDL_HINT_FILE_DIALOG_DRIVER, "zenity");
    zenity_ = true;
  }
  std::string ArgsFile() const { return Root() + "/args"; }
  std::string ToldArgs() const { return ReadFile(ArgsFile()); }
  void ForgetToldArgs() const { std::remove(ArgsFile().c_str()); }
  // The filters the chooser was told, in order.
  std::vector<std::string> ToldFilters() const {
    std::vector<std::string> out;
    const std::string told = ToldArgs();
    for (size_t at = 0; (at = told.find("--file-filter=", at)) != std::string::npos; at += 14)
      out.push_back(told.substr(at + 14, told.find('\n', at) - at - 14));
    return out;
  }

 private:
  bool zenity_ = false;
  std::string oldPath_;
};

TEST_F(Hooks, QuestionBoxHasTheSetsButtonsAndEscapeGivesTheSafeAnswer) {
  Create();
  struct Case {
    int32_t set;
    std::vector<int32_t> ids;
    int32_t cancel;
  } cases[] = {
      {vx::kAskOk, {1}, 1},
      {vx::kAskOkCancel, {1, 2}, 2},
      {vx::kAskYesNo, {6, 7}, 7},
      {vx::kAskYesNoCancel, {6, 7, 2}, 2},
      {vx::kAskRetryCancel, {4, 2}, 2},
      {vx::kAskSaveDontSaveCancel, {6, 7, 2}, 2},  // never "Don't Save"
      {vx::kAskYesNoDefaultNo, {6, 7}, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    VX_WIDGET* box = vx::CreateMessageBox(Client(), u"x.vexa: save the changes?", c.set, window.MessageIconFont);
    ASSERT_NE(box, nullptr);
    auto* state = static_cast<VXMESSAGEBOX_STATE*>(box->state);
    ASSERT_EQ(vxMessageBox_GetButtonCount(box), static_cast<int32_t>(c.ids.size()));
    for (size_t i = 0; i < c.ids.size(); ++i) EXPECT_EQ(state->results[i], c.ids[i]);
    EXPECT_EQ(vxMessageBox_GetCancelResult(box), c.cancel);
    EXPECT_EQ(vxMessageBox_GetDefaultButton(box), c.set == vx::kAskYesNoDefaultNo ? 1 : 0);
    EXPECT_EQ(state->title, u"vxEdit");
    vxMessageBox_Destroy(box);
  }
}

TEST(FileDialogFilters, KindsOfferTheirFilters) {
  EXPECT_EQ(vx::FileDialogFilter(vx::kFileDialogOpen),
            u"vexa sources and projects|vexa;ve;bas;vh;bi;inc;vxform;toml|vexa sources|vexa;ve;bas;vh;bi;inc;vxform|"
            u"TOML|toml|All files|*");
  EXPECT_EQ(vx::FileDialogFilter(vx::kFileDialogSave), vx::FileDialogFilter(vx::kFileDialogOpen));
  EXPECT_EQ(vx::FileDialogFilter(vx::kFileDialogCompiler), u"");  // every file
  EXPECT_EQ(vx::FileDialogFilter(vx::kFileDialogFonts), u"Fonts|ttf;otf|All files|*");
  EXPECT_EQ(vx::FileDialogFilter(vx::kFileDialogOpenResources).substr(0, 12), u"All files|*|");
}

// A header or any other source the explorer lists must not vanish from the
// Open and Rename dialogs while their source filter is chosen.
TEST_F(Hooks, SourceFiltersOfferEverySourceTheExplorerLists) {
  const char* names[] = {"Main.VEXA", "util.ve", "old.bas", "api.vh", "Shapes.VH"};
  for (const char* name : names) WriteFile(std::string("src/") + name, "print 1\n");
  WriteFile("src/notes.txt", "not a source\n");
  std::vector<std::u16string> listed;
  vx::CollectSourceFiles(Root() + "/src", listed, 0);
  ASSERT_EQ(listed.size(), std::size(names));

  // Label and pattern list alternate; 1 is "vexa sources and projects", 3 is "vexa sources".
  std::vector<std::u16string> parts;
  const std::u16string filter = vx::FileDialogFilter(vx::kFileDialogOpen);
  for (size_t from = 0;;) {
    const size_t bar = filter.find(u'|', from);
    parts.push_back(filter.substr(from, bar == std::u16string::npos ? std::u16string::npos : bar - from));
    if (bar == std::u16string::npos) break;
    from = bar + 1;
  }
  ASSERT_GE(parts.size(), 4u);
  for (const std::u16string& path : listed) {
    const std::u16string ext = vx::LowerText(path.substr(path.rfind(u'.') + 1));
    for (size_t list : {1u, 3u})
      EXPECT_NE((u";" + parts[list] + u";").find(u";" + ext + u";"), std::u16string::npos)
          << vx::Utf8FromUtf16(path) << " missing from " << vx::Utf8FromUtf16(parts[list]);
  }
}

TEST_F(Hooks, AFileDialogThatCannotBeShownSaysWhatToInstall) {
  Create();
  // A driver name SDL does not know stands for a machine without portal or zenity.
  SDL_SetHint(SDL_HINT_FILE_DIALOG_DRIVER, "none");
  const std::u16string chosen = vx::DefaultFileDialog(window.MainForm, vx::kFileDialogOpen, u"");
  SDL_ResetHint(SDL_HINT_FILE_DIALOG_DRIVER);
  EXPECT_EQ(chosen, u"");
  ASSERT_EQ(asks.size(), 1u);
  EXPECT_EQ(asks[0].buttons, vx::kAskOk);
  EXPECT_NE(asks[0].text.find(u"zenity"), std::u16string::npos) << vx::Utf8FromUtf16(asks[0].text);
  EXPECT_EQ(asks[0].text,
            u"No file dialog could be shown: no desktop file chooser was found. Install zenity (or a desktop portal, "
            u"xdg-desktop-portal) to choose files by name.");
  EXPECT_EQ(asks[0].text.find(u"SDL_HINT"), std::u16string::npos);
}

// Open is offered in the folder it is given, not in that folder's parent
// with the folder picked out (GTK's choosers take a folder path without a
// trailing "/" as a file to select). A chooser that records what it is
// told stands in for zenity.
TEST_F(Hooks, TheOpenDialogStartsInsideTheFolderItIsGiven) {
  const std::string folder = Root() + "/proj";
  WriteFile("proj/main.vexa", "print 1\n");
  UseRecordingZenity("echo '" + folder + "/main.vexa'\n");
  Create();
  struct Case {
    int32_t kind;
    std::string initial, filename;  // the folder or file given, the --filename zenity gets
  };
  const Case cases[] = {
      {vx::kFileDialogOpen, folder, folder + "/"},
      {vx::kFileDialogOpen, folder + "/", folder + "/"},
      {vx::kFileDialogOpenMany, folder, folder + "/"},
      {vx::kFileDialogSave, folder + "/new.vexa", folder + "/new.vexa"},  // a name to suggest stays as it is
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.initial);
    ForgetToldArgs();
    const std::u16string chosen = vx::DefaultFileDialog(window.MainForm, c.kind, vx::U16(c.initial));
    EXPECT_EQ(vx::U8(chosen), folder + "/main.vexa");
    const std::string told = ToldArgs();
    const size_t at = told.find("--filename\n");
    ASSERT_NE(at, std::string::npos) << told;
    EXPECT_EQ(told.substr(at + 11, told.find('\n', at + 11) - at - 11), c.filename) << told;
  }
  EXPECT_TRUE(asks.empty());
}

// The filters a save dialog shows follow the file it proposes: New Form
// asks for a form, not for "vexa sources and projects"; saving a source
// keeps the sources' filters. A chooser that records what it is told
// stands in for zenity and answers with the path it was given.
TEST_F(Hooks, ASaveDialogFiltersForTheKindOfFileItProposes) {
  const std::string folder = Root() + "/app";
  WriteFile("app/main.vexa", "print 1\n");
  UseRecordingZenity("while [ $# -gt 0 ]; do [ \"$1\" = --filename ] && echo \"$2\"; shift; done\n");
  window.FileDialogHook = vx::DefaultFileDialog;
  Create();
  ASSERT_TRUE(vx::OpenFile(window, vx::U16(folder + "/main.vexa")));
  Pump();

  vx::RunCommand(window, vx::kCmdFormNewForm);
  Pump();
  EXPECT_TRUE(vx::IsRegularFile(folder + "/frmNew/frmNew.vxform"));  // the proposal, taken as it is
  std::vector<std::string> told = ToldFilters();
  ASSERT_EQ(told.size(), 2u) << ToldArgs();
  EXPECT_EQ(told[0].substr(0, told[0].find('|')), "Forms ");
  EXPECT_NE(told[0].find("*.vxform"), std::string::npos) << told[0];
  EXPECT_EQ(told[0].find("*.vexa"), std::string::npos) << told[0];
  EXPECT_EQ(told[1].substr(0, told[1].find('|')), "All files ");

  ForgetToldArgs();
  EXPECT_EQ(vx::DefaultFileDialog(window.MainForm, vx::kFileDialogSave, vx::U16(folder + "/main.vexa")),
            vx::U16(folder + "/main.vexa"));
  told = ToldFilters();
  ASSERT_EQ(told.size(), 4u) << ToldArgs();
  EXPECT_EQ(told[0].substr(0, told[0].find('|')), "vexa sources and projects ");
}

// A hand-made language table that names a filter with a bar in it ("|"
// also parts names from patterns): Open still shows the chooser, with each
// filter under its own name and over its own files, and the file the user
// picks opens. A chooser that records what it is told stands in for zenity.
class TranslatedHooks : public Hooks {
 protected:
  void TearDown() override {
    Hooks::TearDown();
    vx::SetLanguage(vx::LanguageTable{});
  }
};

TEST_F(TranslatedHooks, FilterNamesWithABarInTheirTranslationStillOpenTheChooser) {
  const std::string picked = WriteFile("app/main.vexa", "print 1\n");
  UseRecordingZenity("echo '" + picked + "'\n");
  WriteFile("config/lang/de.toml",
            "format = 1\nname = \"Deutsch\"\n\n[dialog]\nfilter_sources_projects = \"Quelltexte | Projekte\"\n"
            "filter_sources = \"Quelltexte\"\nfilter_all = \"Alle Dateien\"\nfilter_fonts = \"Schriften|Fonts\"\n");
  WriteFile("config/settings.toml", "[ui]\nlanguage = 'de'\n");
  window.FileDialogHook = vx::DefaultFileDialog;
  Create();

  Ctrl(SDLK_O);
  Pump();
  EXPECT_TRUE(asks.empty()) << vx::U8(asks.empty() ? u"" : asks[0].text);
  EXPECT_EQ(vx::GetActivePath(window), vx::U16(picked));
  std::vector<std::string> told = ToldFilters();
  ASSERT_EQ(told.size(), 4u) << ToldArgs();
  const std::string bar = "\xC2\xA6";  // the broken bar the name shows in place of "|"
  EXPECT_EQ(told[0].substr(0, told[0].find('|')), "Quelltexte " + bar + " Projekte ") << told[0];
  EXPECT_NE(told[0].find("*.vexa"), std::string::npos) << told[0];
  EXPECT_NE(told[0].find("*.toml"), std::string::npos) << told[0];
  EXPECT_EQ(told[1].substr(0, told[1].find('|')), "Quelltexte ") << told[1];
  EXPECT_EQ(told[2].substr(0, told[2].find('|')), "TOML ") << told[2];
  EXPECT_EQ(told[3].substr(0, told[3].find('|')), "Alle Dateien ") << told[3];

  // The fonts' dialog of the Settings dialog, whose first name has a bar too.
  ForgetToldArgs();
  EXPECT_EQ(vx::DefaultFileDialog(window.MainForm, vx::kFileDialogFonts, u""), vx::U16(picked));
  told = ToldFilters();
  ASSERT_EQ(told.size(), 2u) << ToldArgs();
  EXPECT_EQ(told[0].substr(0, told[0].find('|')), "Schriften" + bar + "Fonts ") << told[0];
  EXPECT_NE(told[0].find("*.ttf"), std::string::npos) << told[0];
  EXPECT_EQ(told[1].substr(0, told[1].find('|')), "Alle Dateien ") << told[1];
  EXPECT_TRUE(asks.empty());
}

class Spawn : public MainWindowTest {};

TEST_F(Spawn, StartsDetachedWithItsFolderAndEnvironment) {
  const std::string marker = Root() + "/marker";
  const std::vector<std::u16string> env = {u"=skipped", u"no_equals", u"X=from env", u"VXTEST_EMPTY="};
  ASSERT_TRUE(vx::DefaultSpawn({u"sh", u"-c", u"printf '%s|%s' \"$X\" \"$(pwd)\" > marker"}, vx::U16(Root()), env));
  ASSERT_TRUE(PumpUntil([&] { return ReadFile(marker).find('|') != std::string::npos; }));
  EXPECT_EQ(ReadFile(marker), "from env|" + Root());
  EXPECT_FALSE(vx::DefaultSpawn({}, u"", {}));
  EXPECT_FALSE(vx::DefaultSpawn({u"/nonexistent/program"}, u"", {}));
  EXPECT_FALSE(vx::DefaultSpawn({u"true"}, u"/nonexistent/folder", {}));
  const auto pairs = vx::SplitEnvironment(env);
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0].first, u"X");
  EXPECT_EQ(pairs[1].second, u"");
}

TEST(NewFileTemplates, KindsGiveTheirLines) {
  EXPECT_EQ(vx::NewFileTemplate(1), u"' A console program.\n\nprint \"Hello from vexa\"\n");
  const std::u16string module = vx::NewFileTemplate(2);
  EXPECT_EQ(std::count(module.begin(), module.end(), u'\n'), 6);  // six lines, the third empty
  EXPECT_TRUE(module.ends_with(u"end sub\n"));
  EXPECT_EQ(vx::NewFileTemplate(3), u"' A header: what #include brings in.\n#pragma once\n\ndeclare sub Hello( )\n");
  EXPECT_EQ(vx::NewFileTemplate(0), u"");
  EXPECT_EQ(vx::NewFileTemplate(9), u"");
}

}  // namespace core_hooks_test
}  // namespace mwtest
