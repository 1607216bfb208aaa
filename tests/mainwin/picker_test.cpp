// The main window's pickers through the real window: rows of each kind,
// the row marked and selected for the value in force, placement above the
// status bar, the nothing-to-choose message, and what choosing a row does.
// The popup is an in-window host here, so every case needs a process of its
// own (as ctest runs them).
#include "mainwin/picker.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>

#include "base/text.h"
#include "core/project/project.h"
#include "core/recent/recent.h"
#include "core/settings/settings.h"
#include "dialogs/list_editor.h"
#include "dialogs/new_project_dialog.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/designer_codehalf.h"
#include "mainwin/designer_files.h"
#include "mainwin/hooks.h"
#include "mainwin/layout.h"
#include "mainwin/projects.h"
#include "mainwin/startpage.h"
#include "mainwin/status.h"
#include "platform/fs.h"
#include "tests/mainwin/popup_fixture.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxStatusBar/vxStatusBar.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace picker_test {

using namespace vx;

class Picker : public mwtest::InWindowPopupsTest {
 protected:
  PickerPopup& P() { return WindowPicker(window); }
  bool Open() { return IsPickerOpen(&P()); }
  // Each shown row's cells joined with "|".
  std::vector<std::u16string> Rows() {
    std::vector<std::u16string> rows;
    for (int32_t item : P().Display) {
      std::u16string line;
      for (const std::u16string& c : P().Items[static_cast<size_t>(item)].Cells) line += (line.empty() ? u"" : u"|") + c;
      rows.push_back(line);
    }
    return rows;
  }
  int64_t Selected() { return P().List ? vxListTree_GetCurSel(P().List) : -1; }
  void KeyToPicker(SDL_Keycode key) {
    for (bool down : {true, false}) {
      SDL_Event e{};
      e.type = down ? SDL_EVENT_KEY_DOWN : SDL_EVENT_KEY_UP;
      e.key.windowID = vxHost_WindowId(P().Popup);
      e.key.key = key;
      e.key.down = down;
      Push(e);
    }
    Pump();
  }
  EditBuffer* OpenText(const std::string& name, const std::string& bytes) {
    EXPECT_TRUE(OpenDocument(window, U16(WriteFile(name, bytes))));
    return GetActiveBuffer(window);
  }
};

TEST_F(Picker, RecentFilesLeaveOutMissingOnesAndKeepTheirIndex) {
  Create();
  ShowPicker(window, kPickerRecentFiles, true);
  EXPECT_FALSE(Open());
  EXPECT_EQ(window.StatusMessage, u"nothing to choose from");
  const std::string kept = WriteFile("kept.vexa", "a\n");
  const std::string project = WriteFile("demo/project.toml", "[package]\nname = \"demo\"\n");
  SetRecentList(window.Docs.RecentFiles, {U16(Root() + "/gone.vexa"), U16(kept), U16(project)});
  ShowPicker(window, kPickerRecentFiles, true);
  ASSERT_TRUE(Open());
  const std::u16string root = U16(Root());
  EXPECT_EQ(Rows(), (std::vector<std::u16string>{u" |kept.vexa|" + root, u" |project.toml  [project]|" + root + u"/demo"}));
  EXPECT_EQ(P().Items[0].Value, 1);
  EXPECT_EQ(P().Placeholder, u"Open recent file");
  // Typing "project" finds the project row.
  SDL_Event e{};
  e.type = SDL_EVENT_TEXT_INPUT;
  e.text.windowID = vxHost_WindowId(P().Popup);
  e.text.text = "project";
  Push(e);
  Pump();
  ASSERT_EQ(Rows().size(), 1u);
  KeyToPicker(SDLK_RETURN);
  EXPECT_FALSE(Open());
  EXPECT_TRUE(window.ProjectOpen || GetActivePath(window).ends_with(u"project.toml"));
}

TEST_F(Picker, ChoosingARecentRowOpensThatFile) {
  Create();
  const std::string a = WriteFile("a.vexa", "a\n"), b = WriteFile("b.vexa", "b\n");
  SetRecentList(window.Docs.RecentFiles, {U16(Root() + "/gone.vexa"), U16(a), U16(b)});
  ShowPicker(window, kPickerRecentFiles, true);
  ASSERT_TRUE(Open());
  KeyToPicker(SDLK_DOWN);
  KeyToPicker(SDLK_RETURN);
  EXPECT_EQ(GetActivePath(window), U16(b));
  EXPECT_EQ(window.OpenPickerKind, 0);
}

// Names that are not UTF-8 (Latin-1 bytes): from the start page, the
// recent-files picker opens that very file, and the project in such a
// folder, as it opens any other.
TEST_F(Picker, RecentRowsWhoseNamesAreNotUtf8OpenThoseFiles) {
  const std::string file = WriteFile("caf\xe9.vexa", "Print 1\n");
  WriteFile("\xe9t\xe9/main.vexa", "Print 2\n");
  const std::string project =
      WriteFile("\xe9t\xe9/project.toml", "[package]\nname = 'p'\n\n[target.app]\nmain = 'main.vexa'\n");
  Create();
  ASSERT_TRUE(IsStartPageShown(window));
  SetRecentList(window.Docs.RecentFiles, {PathFromNative(file), PathFromNative(project)});
  ShowPicker(window, kPickerRecentFiles, true);
  ASSERT_TRUE(Open());
  ASSERT_EQ(Rows().size(), 2u) << "both exist";
  KeyToPicker(SDLK_RETURN);
  EXPECT_EQ(U8(GetActivePath(window)), file);
  EXPECT_EQ(CodeView_GetText(&GetActiveBuffer(window)->View), u"Print 1\n");
  ShowPicker(window, kPickerRecentFiles, true);
  ASSERT_TRUE(Open());
  KeyToPicker(SDLK_DOWN);
  KeyToPicker(SDLK_RETURN);
  EXPECT_TRUE(window.ProjectOpen);
  EXPECT_EQ(window.CurrentProject.path, project);
  EXPECT_EQ(U8(RecentItem(window.Docs.RecentFiles, 0)), project);
}

TEST_F(Picker, EncodingsMarkAndSelectTheBuffersEncodingAndSitAboveItsCell) {
  Create();
  EditBuffer* b = OpenText("u.vexa", "print 1\n");
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(b->Encoding, 1);
  ShowPicker(window, kPickerEncodings, false);
  ASSERT_TRUE(Open());
  EXPECT_EQ(Rows(), (std::vector<std::u16string>{u" |ANSI|", u"\u2713|UTF-8|", u" |UTF-8 (BOM)|", u" |UTF-16 (BOM)|"}));
  EXPECT_EQ(Selected(), 1);
  // Placed on top of the encoding cell of the focused pane's status bar.
  VXRECT bar{}, cell{};
  vxWidget_WindowRect(window.StatusBar1, &bar);
  vxStatusBar_GetPanelRect(window.StatusBar1, kCellEncoding, &cell);
  int32_t w = 0, h = 0;
  vxHost_ClientSize(P().Popup, &w, &h);
  EXPECT_EQ(w, 280);
  EXPECT_EQ(P().Popup->y + h, bar.top);
  EXPECT_EQ(P().Popup->x, std::max(0, std::min(bar.left + cell.left, Client()->width - w)));
  Shot("mainwin_encoding_picker");
  KeyToPicker(SDLK_DOWN);
  KeyToPicker(SDLK_DOWN);
  KeyToPicker(SDLK_RETURN);
  EXPECT_EQ(b->Encoding, 3);
}

TEST_F(Picker, LineEndingsComeCrlfLfCrAndChoosingOneConvertsTheText) {
  Create();
  EditBuffer* b = OpenText("l.vexa", "a\nb\nc\n");
  ShowPicker(window, kPickerLineEndings, false);
  ASSERT_TRUE(Open());
  EXPECT_EQ(Rows(), (std::vector<std::u16string>{u" |CRLF|Windows", u"\u2713|LF|Linux, macOS", u" |CR|classic Mac"}));
  EXPECT_EQ(P().Items[1].Value, 2);
  EXPECT_EQ(P().Items[2].Value, 1);
  EXPECT_EQ(Selected(), 1);
  KeyToPicker(SDLK_DOWN);
  KeyToPicker(SDLK_RETURN);
  EXPECT_EQ(b->LineEnding, 1);
  EXPECT_EQ(GetBufferText(*b), u"a\rb\rc\r");
}

TEST_F(Picker, BuildConfigurationsStartWithTheDialogRowAndMarkTheOneInForce) {
  Create();
  ShowPicker(window, kPickerBuildConfigs, false);
  ASSERT_TRUE(Open());
  const std::vector<std::u16string> rows = Rows();
  ASSERT_EQ(rows.size(), 1 + window.Config.Settings.builds.size());
  EXPECT_EQ(rows[0], u" |Build Configurations...|");
  EXPECT_TRUE(P().Items[0].Separator);
  EXPECT_EQ(P().Items[0].Value, kPickerBuildConfigsRowTag);
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows[1], u"\u2713|Debug|-g -exx");
  EXPECT_EQ(Selected(), 1);
  KeyToPicker(SDLK_DOWN);
  KeyToPicker(SDLK_RETURN);
  EXPECT_EQ(window.CurrentBuild, u"Release");
  ShowPicker(window, kPickerBuildConfigs, false);
  EXPECT_EQ(Selected(), 2);
  EXPECT_EQ(Rows()[2], u"\u2713|Release|-O2");
}

TEST_F(Picker, BookmarksAreGroupedByBufferUsedLastFirst) {
  Create();
  EditBuffer* a = OpenText("a.vexa", "one\n  two  \nthree\n");
  CodeView_ToggleBookmark(&a->View, 2);
  CodeView_ToggleBookmark(&a->View, 1);
  EditBuffer* b = OpenText("b.vexa", "x\ny\n");
  CodeView_ToggleBookmark(&b->View, 0);
  ShowPicker(window, kPickerBookmarks, false);
  ASSERT_TRUE(Open());
  EXPECT_EQ(Rows(), (std::vector<std::u16string>{u" |b.vexa:1|x", u" |a.vexa:2|two", u" |a.vexa:3|three"}));
  ASSERT_EQ(window.Find.BookmarkTargets.size(), 3u);
  KeyToPicker(SDLK_DOWN);
  KeyToPicker(SDLK_RETURN);
  EXPECT_EQ(GetActiveBuffer(window), a);
  EXPECT_EQ(CodeView_GetCaretLine(&a->View), 2);
}

TEST_F(Picker, ABookmarkOfABufferClosedMeanwhileIsIgnored) {
  Create();
  EditBuffer* a = OpenText("a.vexa", "one\ntwo\n");
  CodeView_ToggleBookmark(&a->View, 1);
  EditBuffer* b = OpenText("b.vexa", "x\n");
  ShowPicker(window, kPickerBookmarks, false);
  ASSERT_TRUE(Open());
  ASSERT_EQ(window.Find.BookmarkTargets.size(), 1u);
  ClosePicker(&P());
  ReleaseBuffer(window, a);  // the tag now names a buffer that is gone
  window.OpenPickerKind = kPickerBookmarks;
  RunPickerChoice(window, 0);
  EXPECT_EQ(GetActiveBuffer(window), b);
  EXPECT_EQ(window.OpenPickerKind, 0);
}

TEST_F(Picker, NoBookmarksMeansNothingToChoose) {
  Create();
  OpenText("a.vexa", "one\n");
  window.StatusMessage.clear();
  ShowPicker(window, kPickerBookmarks, false);
  EXPECT_FALSE(Open());
  EXPECT_EQ(window.StatusMessage, u"nothing to choose from");
}

TEST_F(Picker, NewItemsHaveNoFilterAndOfferEveryKind) {
  Create();
  ShowPicker(window, kPickerNewItems, true);
  ASSERT_TRUE(Open());
  EXPECT_EQ(P().FilterBox, nullptr);
  EXPECT_EQ(Rows(), (std::vector<std::u16string>{
                        u" |Blank File|an empty untitled buffer",
                        u" |Console Program|a main with Hello, in an untitled buffer",
                        u" |Module|#module and a public sub, in an untitled buffer",
                        u" |Header (.ve)|#pragma once and a declare, in an untitled buffer",
                        u" |Form...|a form in a folder of its own",
                        u" |GUI Application...|a new folder: project.toml, main.vexa and a form, opened as a project",
                        u" |Console Project...|a new folder: project.toml and main.vexa, opened as a project",
                    }));
  int32_t w = 0, h = 0;
  vxHost_ClientSize(P().Popup, &w, &h);
  EXPECT_GE(w, std::min(640, Client()->width));  // wider where a row asks for it
  EXPECT_LE(w, Client()->width);
  EXPECT_EQ(P().Popup->x, (Client()->width - w) / 2);
  KeyToPicker(SDLK_DOWN);
  KeyToPicker(SDLK_RETURN);
  EditBuffer* made = GetActiveBuffer(window);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->Path.empty());
  EXPECT_NE(GetBufferText(*made).find(u"console program"), std::u16string::npos);
}

// The pickers of the IDE's own texts show every row whole in each language
// of the interface: no cell is cut to an ellipsis, and the popup stays inside
// the window. (The French details of the new items were cut at the popup's
// width of 640.) One window per process, so one language per case.
struct Language {
  const char* code;
  float scale;
};
void PrintTo(const Language& l, std::ostream* os) { *os << l.code << " at " << l.scale; }
class PickerInLanguage : public Picker, public ::testing::WithParamInterface<Language> {};

TEST_P(PickerInLanguage, TheIdesOwnRowsAreShownWhole) {
  ASSERT_TRUE(WriteAtomic(ConfigDir() + "/settings.toml", std::string("[ui]\nlanguage = '") + GetParam().code + "'\n").Ok());
  Create(GetParam().scale);
  OpenText("a.vexa", "print 1\n");
  struct Opening {
    const char* name;
    std::function<void()> open;
  };
  const Opening openings[] = {
      {"new items (Ctrl+N)", [&] { Ctrl(SDLK_N); }},
      {"line endings", [&] { ShowPicker(window, kPickerLineEndings, false); }},
      {"build configurations", [&] { ShowPicker(window, kPickerBuildConfigs, false); }},
  };
  for (const Opening& o : openings) {
    SCOPED_TRACE(o.name);
    o.open();
    Pump();
    ASSERT_TRUE(Open());
    VX_HOST* popup = P().Popup;
    TTF_Font* font = popup->defaultFont;
    ASSERT_NE(font, nullptr);
    const auto s = [popup](int32_t units) { return vxHost_Scale(popup, units); };
    // The cells as the rows draw them: each column as wide as it was given,
    // the last one to the list's end; a cell followed only by empty cells
    // reaches the list's end too; 6 units inside on both sides.
    const int32_t listWidth = P().List->width;
    for (int32_t item : P().Display) {
      const std::vector<std::u16string>& cells = P().Items[static_cast<size_t>(item)].Cells;
      int32_t left = 0;
      for (size_t i = 0; i < cells.size(); ++i) {
        const bool last = i + 1 >= P().Columns.size();
        bool restEmpty = true;
        for (size_t j = i + 1; j < cells.size(); ++j)
          if (cells[j].find_first_not_of(u' ') != std::u16string::npos) restEmpty = false;
        const int32_t right = last || restEmpty ? listWidth : left + s(P().Columns[i]);
        if (cells[i].find_first_not_of(u' ') != std::u16string::npos && cells[i] != u"\u2713") {
          EXPECT_LE(vxFont_UTextWidth(font, cells[i]) + 2 * s(6), right - left) << U8(cells[i]);
        }
        if (!last) left += s(P().Columns[i]);
      }
    }
    int32_t w = 0, h = 0;
    vxHost_ClientSize(popup, &w, &h);
    EXPECT_LE(w, Client()->width);
    KeyToPicker(SDLK_ESCAPE);
    EXPECT_FALSE(Open());
  }
  EXPECT_EQ(GetBufferText(*GetActiveBuffer(window)), u"print 1\n");  // no key reached the editor
}

INSTANTIATE_TEST_SUITE_P(Languages, PickerInLanguage,
                         ::testing::Values(Language{"en", 1.0f}, Language{"de", 1.0f}, Language{"fr", 1.0f},
                                           Language{"es", 1.0f}, Language{"zh", 1.0f}, Language{"fr", 1.5f}),
                         [](const ::testing::TestParamInfo<Language>& info) {
                           return std::string(info.param.code) + (info.param.scale > 1 ? "_scaled" : "");
                         });

// Console Project asks for the new project's folder ("myapp" proposed),
// writes the project file and a console main.vexa there and opens both; a
// folder that holds a project already is refused with that file's path.
TEST_F(Picker, ConsoleProjectAsksForAFolderAndOpensTheNewProject) {
  Create();
  const std::string folder = Root() + "/hello";
  fileAnswers.push_back(U16(folder));
  ShowPicker(window, kPickerNewItems, true);
  ASSERT_TRUE(Open());
  for (int i = 0; i < 6; ++i) KeyToPicker(SDLK_DOWN);  // the last row
  KeyToPicker(SDLK_RETURN);
  ASSERT_EQ(fileDialogs.size(), 1u);
  EXPECT_EQ(fileDialogs[0].kind, kFileDialogSave);
  EXPECT_EQ(fileDialogs[0].initialPath, u"myapp");
  ASSERT_TRUE(window.ProjectOpen);
  EXPECT_EQ(window.CurrentProject.path, folder + "/project.toml");
  EXPECT_EQ(ReadFile(folder + "/main.vexa"), U8(NewFileTemplate(1)));
  EXPECT_EQ(ReadFile(folder + "/project.toml"), U8(NewProjectToml(u"hello", u"hello", u"main.vexa")));
  ASSERT_NE(GetActiveBuffer(window), nullptr);
  EXPECT_EQ(GetActiveBuffer(window)->Path, CanonicalPath(U16(folder + "/main.vexa")));
  EXPECT_FALSE(NewConsoleProject(window, U16(folder)));
  EXPECT_EQ(window.StatusMessage, U16(folder + "/project.toml") + u" already exists");
}

// A folder chosen for a new project that holds a main.vexa of the user's
// own (and no project file) is refused: the file is not written over.
TEST_F(Picker, ANewProjectIsNotWrittenOverAnExistingMainFile) {
  struct Case {
    const char* name;
    int downs;
  };
  const Case cases[] = {{"GUI Application", 5}, {"Console Project", 6}};
  Create();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = Root() + "/mine";
    const std::string main = folder + "/main.vexa";
    ASSERT_TRUE(CreateDirAll(folder).Ok());
    ASSERT_TRUE(WriteAtomic(main, "Print \"my own program\"\n").Ok());
    fileAnswers.push_back(U16(folder));
    ShowPicker(window, kPickerNewItems, true);
    ASSERT_TRUE(Open());
    for (int i = 0; i < c.downs; ++i) KeyToPicker(SDLK_DOWN);
    KeyToPicker(SDLK_RETURN);
    EXPECT_TRUE(fileAnswers.empty()) << "the folder was asked for";
    EXPECT_FALSE(window.ProjectOpen);
    EXPECT_EQ(ReadFile(main), "Print \"my own program\"\n");
    EXPECT_FALSE(PathExists(folder + "/project.toml"));
    EXPECT_EQ(window.StatusMessage, U16(main) + u" already exists");
  }
}

TEST_F(Picker, OpenBuffersInRecentOrderAndChoosingShowsOne) {
  Create();
  EditBuffer* a = OpenText("a.vexa", "a\n");
  EditBuffer* b = OpenText("b.vexa", "b\n");
  ASSERT_EQ(GetActiveBuffer(window), b);
  ShowPicker(window, kPickerBuffers, true);
  ASSERT_TRUE(Open());
  const std::u16string root = U16(Root());
  EXPECT_EQ(Rows(), (std::vector<std::u16string>{u" |b.vexa|" + root, u" |a.vexa|" + root}));
  KeyToPicker(SDLK_DOWN);
  KeyToPicker(SDLK_RETURN);
  EXPECT_EQ(GetActiveBuffer(window), a);
}

// The designer opened a form's code half behind the scenes (to write a
// handler into it): the name cell counts it, "(+1 more)", and the buffers
// picker that a click on the cell opens names it; Enter on its row shows it.
TEST_F(Picker, TheBufferTheNameCellCountsIsOneThePickerNames) {
  const std::string form = WriteFile("F/frmA/frmA.vxform", "format = 1\n\n[form]\ncaption = \"A\"\n");
  WriteFile("F/frmA/frmA.vexa", "#module \"frmA\"\n");
  Create();
  ASSERT_TRUE(OpenDocument(window, U16(form)));
  EditBuffer* formBuffer = GetActiveBuffer(window);
  ASSERT_NE(formBuffer, nullptr);
  EditBuffer* half = OpenCodeHalf(window, *formBuffer);
  ASSERT_NE(half, nullptr);
  ASSERT_EQ(GetActiveBuffer(window), formBuffer);
  UpdateMainWindow(window);
  EXPECT_EQ(GetStatusText(window, kCellName), u"frmA.vxform (+1 more)");
  VX_WIDGET* bar = window.StatusBar1;
  VXRECT barRect{}, r{};
  vxWidget_WindowRect(bar, &barRect);
  ASSERT_TRUE(vxStatusBar_GetPanelRect(bar, kCellName, &r));
  Click(barRect.left + (r.left + r.right) / 2.0f, barRect.top + (r.top + r.bottom) / 2.0f);
  ASSERT_TRUE(Open()) << "a click on the name cell opens the buffers picker";
  const std::u16string folder = U16(Root() + "/F/frmA");
  EXPECT_EQ(Rows(), (std::vector<std::u16string>{u" |frmA.vxform|" + folder, u" |frmA.vexa|" + folder}));
  KeyToPicker(SDLK_DOWN);
  KeyToPicker(SDLK_RETURN);
  EXPECT_EQ(GetActiveBuffer(window), half);
}

TEST_F(Picker, EscapeKeepsTheKindAndOutOfRangeTagsOnlyRefocus) {
  Create();
  OpenText("a.vexa", "a\n");
  ShowPicker(window, kPickerBuffers, true);
  ASSERT_TRUE(Open());
  KeyToPicker(SDLK_ESCAPE);
  EXPECT_FALSE(Open());
  EXPECT_EQ(window.OpenPickerKind, kPickerBuffers);
  RunPickerChoice(window, 99);
  EXPECT_EQ(window.OpenPickerKind, 0);
  window.OpenPickerKind = kPickerBookmarks;
  RunPickerChoice(window, 5);  // no such bookmark: nothing but the refocus
  EXPECT_NE(GetActiveBuffer(window), nullptr);
}

}  // namespace picker_test

namespace picker_test {

// A project opened through a link to its folder lists its files under the
// link's path; one of them open in a tab by the folder's own path is still
// one file: one row, and choosing it shows that tab.
TEST_F(Picker, AFileOfAProjectOpenedThroughALinkHasOneRow) {
  WriteFile("proj/project.toml", U8(NewProjectToml(u"proj", u"app", u"main.vexa")));
  WriteFile("proj/main.vexa", "print 1\n");
  const std::u16string helper = U16(WriteFile("proj/helper.vexa", "' helper\n"));
  ASSERT_EQ(symlink((Root() + "/proj").c_str(), (Root() + "/link").c_str()), 0);
  Create();
  ASSERT_TRUE(OpenProject(window, Root() + "/link/project.toml"));
  ASSERT_TRUE(OpenDocument(window, helper));
  EditBuffer* tab = GetActiveBuffer(window);
  const size_t tabs = window.Docs.Buffers.size();
  ShowBuffer(window, FindOpenBuffer(window, U16(Root() + "/proj/main.vexa")));
  Press(SDLK_P, SDL_KMOD_LCTRL);
  ASSERT_TRUE(Open());
  ASSERT_EQ(window.OpenPickerKind, kPickerSymbols);
  Push(sdltest::TextEvent(vxHost_WindowId(P().Popup), SDL_strdup("HELPER")));
  Pump();
  EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"file|helper.vexa|" + U16(Root() + "/link")}));
  KeyToPicker(SDLK_RETURN);
  EXPECT_EQ(GetActiveBuffer(window), tab);
  EXPECT_EQ(window.Docs.Buffers.size(), tabs);
}

}  // namespace picker_test
