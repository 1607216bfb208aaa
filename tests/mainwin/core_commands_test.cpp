// The dispatcher's rules: which commands may run on the start page, with a
// document, without a project; commands of later parts stay disabled; ids
// outside the catalogue; the menu bar built from the catalogue; and the
// close request asking about every modified buffer.
#include "mw_fixture.h"

#include <algorithm>
#include <filesystem>

#include "core/i18n/i18n.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/commands.h"
#include "mainwin/hooks.h"
#include "mainwin/layout.h"
#include "mainwin/menus.h"
#include "mainwin/startpage.h"
#include "mainwin/status.h"
#include "panels/picker_popup.h"
#include "panels/start_page.h"
#include "panels/find_bar.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxMenuBar/vxMenuBar.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"

namespace mwtest {
namespace core_commands_test {

class Dispatch : public MainWindowTest {};

TEST_F(Dispatch, StartPageAllowsOnlyItsOwnCommands) {
  Create();
  ASSERT_TRUE(vx::IsStartPageShowing(window));
  struct Case {
    int32_t id;
    bool enabled;
  } cases[] = {
      {vx::kCmdFileNew, true},        {vx::kCmdFileOpen, true},          {vx::kCmdSettings, true},
      {vx::kCmdHelpAbout, true},      {vx::kCmdAppExit, true},           {vx::kCmdUndo, false},
      {vx::kCmdFind, false},          {vx::kCmdSplitLeftRight, false},   {vx::kCmdFileSave, false},
      {vx::kCmdFileRecent, false},    // nothing recent yet
      {vx::kCmdProjectFile, false},   {vx::kCmdFormTheme, false},        {vx::kCmdCycleFocus, false},
  };
  for (const Case& c : cases) EXPECT_EQ(vx::IsCommandEnabled(window, c.id), c.enabled) << c.id;
  vx::AddRecent(window.Docs.RecentFiles, u"/tmp/a.vexa");
  EXPECT_TRUE(vx::IsCommandEnabled(window, vx::kCmdFileRecent));
  // A disabled command is refused without a word.
  window.StatusMessage.clear();
  EXPECT_FALSE(vx::RunCommand(window, vx::kCmdUndo));
  EXPECT_EQ(window.StatusMessage, u"");
}

TEST_F(Dispatch, CommandsOfLaterPartsStayDisabledWithADocument) {
  Create();
  vx::NewFile(window);
  ASSERT_FALSE(vx::IsStartPageShowing(window));
  EXPECT_FALSE(vx::IsCommandEnabled(window, vx::kCmdFormAlignLefts));
  // A new form or report needs no open form.
  EXPECT_TRUE(vx::IsCommandEnabled(window, vx::kCmdFormNewForm));
  EXPECT_TRUE(vx::IsCommandEnabled(window, vx::kCmdFormNewReport));
  // Build, run and debug work with a document; stepping waits for a stopped session.
  EXPECT_FALSE(vx::IsCommandEnabled(window, vx::kCmdStepOver));
  for (int32_t id : {vx::kCmdUndo, vx::kCmdFind, vx::kCmdSplitLeftRight, vx::kCmdFileSave, vx::kCmdZoomIn,
                     vx::kCmdBookmarkToggle, vx::kCmdBuildExecute, vx::kCmdCompile, vx::kCmdRunExe,
                     vx::kCmdStartDebugging, vx::kCmdToggleBreakpoint, vx::kCmdCompleteWord, vx::kCmdGoToDefinition,
                     vx::kCmdFunctionList})
    EXPECT_TRUE(vx::IsCommandEnabled(window, id)) << id;
  // Rename and duplicate need a file on disk.
  EXPECT_FALSE(vx::IsCommandEnabled(window, vx::kCmdFileRename));
  EXPECT_FALSE(vx::IsCommandEnabled(window, vx::kCmdFileDuplicate));
  vx::GetActiveBuffer(window)->Path = u"/tmp/x.vexa";
  EXPECT_TRUE(vx::IsCommandEnabled(window, vx::kCmdFileRename));
  EXPECT_TRUE(vx::IsCommandEnabled(window, vx::kCmdFileDuplicate));
  // ...but not the open project's own file.
  window.ProjectOpen = true;
  window.CurrentProject.path = "/tmp/x.vexa";
  EXPECT_FALSE(vx::IsCommandEnabled(window, vx::kCmdFileRename));
  EXPECT_TRUE(vx::IsCommandEnabled(window, vx::kCmdFileDuplicate));
  window.ProjectOpen = false;
}

TEST_F(Dispatch, EditCommandsActOnTheActiveEditor) {
  Create();
  vx::NewFile(window);
  CodeView* view = vx::GetActiveEditor(window);
  ASSERT_NE(view, nullptr);
  CodeView_LoadText(view, u"first\nsecond\n");
  CodeView_GotoPos(view, 0);
  EXPECT_TRUE(vx::RunCommand(window, vx::kCmdDeleteLine));
  EXPECT_EQ(CodeView_GetText(view), u"second\n");
  EXPECT_TRUE(vx::RunCommand(window, vx::kCmdUndo));
  EXPECT_EQ(CodeView_GetText(view), u"first\nsecond\n");
  CodeView_GotoPos(view, 0);
  EXPECT_TRUE(vx::RunCommand(window, vx::kCmdBookmarkToggle));
  EXPECT_EQ(CodeView_GetBookmarkLines(view), std::vector<int32_t>{0});
  EXPECT_TRUE(vx::RunCommand(window, vx::kCmdBookmarkClearAll));
  EXPECT_TRUE(CodeView_GetBookmarkLines(view).empty());
}

TEST_F(Dispatch, UnknownIdSaysNotAvailable) {
  Create();
  EXPECT_FALSE(vx::RunCommand(window, 0));
  EXPECT_EQ(window.StatusMessage, u"New...: not available yet");
  EXPECT_FALSE(vx::RunCommand(window, 129));
  EXPECT_FALSE(vx::RunCommand(window, vx::kSubmenuIdBase + 8));
}

TEST_F(Dispatch, EveryIdOfTheCatalogueIsImplementedAndNoOtherIs) {
  Create();
  for (int32_t id = 1; id <= 128; ++id) EXPECT_TRUE(vx::IsCommandImplemented(window, id)) << id;
  for (int32_t id : {0, -1, 129, vx::kSubmenuIdBase + 8}) EXPECT_FALSE(vx::IsCommandImplemented(window, id)) << id;
}

// A command of the catalogue that the dispatch table has no handler for is
// not implemented, whether its row is missing or has no handler.
TEST(CommandRoutes, AnIdWithoutAHandlerIsNotImplemented) {
  vx::CommandCatalogue catalogue;
  vx::BuildCommandCatalogue(catalogue);
  const vx::CommandHandler count = [](const vx::CommandCall&) {};
  const vx::CommandRoute routes[] = {{vx::kCmdFileNew, count}, {vx::kCmdFileOpen, nullptr}, {vx::kCmdFileClose, count}};
  EXPECT_TRUE(vx::IsCommandImplementedBy(catalogue, routes, vx::kCmdFileNew));
  EXPECT_FALSE(vx::IsCommandImplementedBy(catalogue, routes, vx::kCmdFileOpen));
  EXPECT_FALSE(vx::IsCommandImplementedBy(catalogue, routes, vx::kCmdFileRecent));
  EXPECT_TRUE(vx::IsCommandImplementedBy(catalogue, routes, vx::kCmdFileClose));
  EXPECT_EQ(vx::FindCommandRoute(routes, vx::kCmdFileOpen), nullptr);
  ASSERT_NE(vx::FindCommandRoute(routes, vx::kCmdFileClose), nullptr);
  EXPECT_EQ(vx::FindCommandRoute(routes, vx::kCmdFileClose)->run, count);
  // An id the catalogue does not define counts as not implemented, handler or not.
  const vx::CommandRoute outside[] = {{129, count}};
  EXPECT_FALSE(vx::IsCommandImplementedBy(catalogue, outside, 129));
  // The window's own table has a handler for every id of the catalogue.
  for (int32_t id = 1; id <= 128; ++id) EXPECT_NE(vx::FindCommandRoute(vx::CommandRoutes(), id), nullptr) << id;
}

class Menus : public MainWindowTest {
 protected:
  // Ids of a menu's rows, 0 for separators, submenus as -(number).
  static std::vector<int32_t> Rows(VX_MENU* menu) {
    std::vector<int32_t> out;
    for (const PopupMenuItem& item : menu->items)
      out.push_back(item.separator ? 0 : item.id >= vx::kSubmenuIdBase ? -(item.id - vx::kSubmenuIdBase) : item.id);
    return out;
  }
};

TEST_F(Menus, MenuBarFollowsTheCatalogue) {
  Create();
  ASSERT_EQ(vxMenuBar_GetCount(window.Menus.MenuBar), 8);
  const char16_t* names[] = {u"File", u"Edit", u"Search", u"View", u"Build", u"Debug", u"Design", u"Help"};
  for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(vxMenuBar_GetItemText(window.Menus.MenuBar, i), names[i]);
  EXPECT_EQ(Rows(vx::MenuBarMenu(window, 0)),
            (std::vector<int32_t>{1, 2, 3, 4, 5, 0, 6, 7, 8, 105, 0, 9, 10, 0, -8, 0, 15}));
  VX_MENU* options = vxPopupMenu_GetItemSubMenu(vx::MenuBarMenu(window, 0), vx::kSubmenuIdBase + 8);
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(Rows(options), (std::vector<int32_t>{11, 12, 13, 14}));
  // Align holds a separator between Rights and Tops; Make Same Size follows without one.
  VX_MENU* design = vx::MenuBarMenu(window, 6);
  VX_MENU* align = vxPopupMenu_GetItemSubMenu(design, vx::kSubmenuIdBase + 1);
  ASSERT_NE(align, nullptr);
  EXPECT_EQ(Rows(align), (std::vector<int32_t>{71, 72, 73, 0, 74, 75, 76}));
  EXPECT_EQ(align->items[0].text, u"Lefts");
  const std::vector<int32_t> designRows = Rows(design);
  auto at = std::find(designRows.begin(), designRows.end(), -1);
  ASSERT_NE(at, designRows.end());
  EXPECT_EQ(*(at + 1), -2);
  // Commands reachable only by key appear nowhere.
  for (int32_t id : {61, 83, 84, 91}) {
    VX_MENU* owner = nullptr;
    for (int32_t m = 0; m < 8; ++m)
      EXPECT_LT(vxPopupMenu_FindItem(vx::MenuBarMenu(window, m), id, &owner), 0) << id;
  }
  // Rebuilding (a language change) keeps eight menus and the shortcut texts.
  vx::BuildMenuBar(window);
  EXPECT_EQ(vxMenuBar_GetCount(window.Menus.MenuBar), 8);
  VX_MENU* owner = nullptr;
  const int32_t row = vxPopupMenu_FindItem(vx::MenuBarMenu(window, 2), vx::kCmdFind, &owner);
  ASSERT_GE(row, 0);
  EXPECT_EQ(owner->items[row].shortcut, u"Ctrl+F");
}

TEST_F(Menus, OpeningAMenuGreysWhatCannotRun) {
  Create();
  VX_MENU* edit = vx::MenuBarMenu(window, 1);
  vx::UpdateMenuStates(window, 1, edit);
  EXPECT_FALSE(vxPopupMenu_IsItemEnabled(edit, vx::kCmdUndo));  // start page
  vx::NewFile(window);
  vx::UpdateMenuStates(window, 1, edit);
  EXPECT_TRUE(vxPopupMenu_IsItemEnabled(edit, vx::kCmdUndo));
  VX_MENU* build = vx::MenuBarMenu(window, 4);
  vx::UpdateMenuStates(window, 4, build);
  EXPECT_TRUE(vxPopupMenu_IsItemEnabled(build, vx::kCmdBuildExecute));
  EXPECT_FALSE(vxPopupMenu_IsItemEnabled(build, vx::kCmdStepInto));
  VX_MENU* debug = vx::MenuBarMenu(window, 5);
  vx::UpdateMenuStates(window, 5, debug);
  VX_MENU* owner = nullptr;
  const int32_t row = vxPopupMenu_FindItem(debug, vx::kCmdStartDebugging, &owner);
  ASSERT_GE(row, 0);
  EXPECT_EQ(owner->items[row].text, u"Start Debugging");
  // Design's Align submenu holds only form-designer commands: with none able
  // to run, its row is grey, and the File menu's Options row is not.
  VX_MENU* design = vx::MenuBarMenu(window, 6);
  vx::UpdateMenuStates(window, 6, design);
  VX_MENU* align = vxPopupMenu_GetItemSubMenu(design, vx::kSubmenuIdBase + 1);
  ASSERT_NE(align, nullptr);
  for (const PopupMenuItem& item : align->items) {
    if (!item.separator) {
      EXPECT_TRUE(item.disabled) << item.id;
    }
  }
  EXPECT_FALSE(vxPopupMenu_IsItemEnabled(design, vx::kSubmenuIdBase + 1));
  VX_MENU* file = vx::MenuBarMenu(window, 0);
  vx::UpdateMenuStates(window, 0, file);
  EXPECT_TRUE(vxPopupMenu_IsItemEnabled(file, vx::kSubmenuIdBase + 8));
}

TEST_F(Menus, ContextMenusHaveTheirRowsAndTexts) {
  Create();
  EXPECT_EQ(Rows(window.Menus.EditorMenu), (std::vector<int32_t>{16, 17, 0, 18, 19, 20, 0, 30, 31, 0, 28, 29, 0, 21}));
  EXPECT_EQ(Rows(window.Menus.TabMenu), (std::vector<int32_t>{4, 0, 6, 7, 0, 9, 10, 0, 9004, 9001, 9002, 9003}));
  EXPECT_EQ(window.Menus.EditorMenu->items[7].text, u"Indent Block");
  EXPECT_EQ(window.Menus.TabMenu->items[11].text, u"Close Tabs on the Right");
}

class CloseRequest : public MainWindowTest {
 protected:
  vx::EditBuffer* ModifiedBuffer(const std::u16string& text) {
    vx::NewFile(window);
    vx::EditBuffer* b = vx::GetActiveBuffer(window);
    CodeView_ReplaceAllText(&b->View, text);
    return b;
  }
};

TEST_F(CloseRequest, CancelOnTheSecondQuestionKeepsTheWindowAndTheFirstAnswer) {
  Create();
  vx::EditBuffer* first = ModifiedBuffer(u"one");
  vx::EditBuffer* second = ModifiedBuffer(u"two");
  ASSERT_NE(first, second);
  askAnswers = {vx::kIdDontSave, vx::kIdCancel};
  EXPECT_FALSE(vx::OnMainWindowClose(window.MainForm));
  ASSERT_EQ(asks.size(), 2u);
  EXPECT_EQ(asks[0].buttons, vx::kAskSaveDontSaveCancel);
  // The last buffer was asked first and discarded; the other stays open.
  EXPECT_EQ(vx::BufferIndex(window, second), -1);
  EXPECT_GE(vx::BufferIndex(window, first), 0);
}

TEST_F(CloseRequest, QuietBuffersAndOnesBeforeTheStartBufferAreAskedToo) {
  Create();
  vx::EditBuffer* quiet = vx::NewUntitledBuffer(window);  // opened, never shown
  ASSERT_NE(quiet, nullptr);
  CodeView_ReplaceAllText(&quiet->View, u"unsaved");
  // The blank start buffer now stands after it in the list.
  std::swap(window.Docs.Buffers.front(), window.Docs.Buffers.back());
  ASSERT_EQ(window.Docs.Buffers.back(), window.Docs.BlankStartBuffer);
  askAnswers = {vx::kIdCancel};
  EXPECT_FALSE(vx::OnMainWindowClose(window.MainForm));
  ASSERT_EQ(asks.size(), 1u);
  EXPECT_GE(vx::BufferIndex(window, quiet), 0);
  // Without changes nothing is asked and the window may close.
  CodeView_SetSavePoint(&quiet->View);
  asks.clear();
  EXPECT_TRUE(vx::OnMainWindowClose(window.MainForm));
  EXPECT_TRUE(asks.empty());
}

TEST_F(CloseRequest, EscapeClosesFindBarAndOutputPaneTogether) {
  Create();
  vx::NewFile(window);
  window.Panes.OutputShown = true;
  vx::OpenFindBar(window.FindBar.get(), vx::kFindModeFind, u"", false);
  vx::LayoutMainWindow(window);
  Press(SDLK_ESCAPE);
  EXPECT_FALSE(window.Panes.OutputShown);
  EXPECT_FALSE(window.FindBar->Visible);
}

TEST_F(CloseRequest, CloseAllFromTheTabMenuEndsAtTheStartPage) {
  Create();
  for (int i = 0; i < 3; ++i) vx::NewFile(window);
  ASSERT_EQ(window.Docs.Buffers.size(), 3u);
  vx::OnTabMenuCommand(window.Menus.TabMenu, vx::kMenuCloseAll);
  ASSERT_EQ(window.Docs.Buffers.size(), 1u);
  EXPECT_EQ(window.Docs.Buffers[0], window.Docs.BlankStartBuffer);
  EXPECT_TRUE(vx::IsStartPageShowing(window));
  EXPECT_TRUE(asks.empty());
}

// The user closes the window with a file unsaved and, while the save
// question is up, clicks the close button and presses Exit's key again:
// the window the question blocks takes neither, so the question stays the
// only one, and its one Escape (Cancel) keeps the window and the file.
class CloseWhileAsking : public CloseRequest {
 protected:
  // Runs on turns of the question's own loop.
  static void Step(void* data) {
    auto* t = static_cast<CloseWhileAsking*>(data);
    const std::vector<VX_HOST*> boxes = OpenDialogs(t->Host());
    t->mostOpen = std::max(t->mostOpen, static_cast<int>(boxes.size()));
    const Uint64 now = SDL_GetTicks();
    if (t->phase == 0 && !boxes.empty()) {
      t->RequestAgain();
      t->phase = 1;
      t->since = now;
    } else if (t->phase >= 1 && !boxes.empty() && now - t->since > 300) {
      // Escape to the newest question, again while one is up; after a few
      // the question is ended so the test ends.
      if (++t->escapes > 4) {
        vxHost_EndModal(boxes.back(), 0);
        return;
      }
      for (bool down : {true, false}) {
        SDL_Event e = sdltest::KeyEvent(boxes.back()->windowId, down, SDLK_ESCAPE);
        e.key.scancode = SDL_SCANCODE_ESCAPE;
        t->Push(e);
      }
      t->phase = 2;
      t->since = now;
    }
    if (t->phase < 2 || !boxes.empty() || now - t->since < 300) vxApp_Post(Step, t);
  }
  void RequestAgain() {
    if (quit) {
      // As SIGTERM or the session's log-out gives it.
      SDL_Event e{};
      e.type = SDL_EVENT_QUIT;
      Push(e);
      return;
    }
    SDL_Event close{};
    close.type = SDL_EVENT_WINDOW_CLOSE_REQUESTED;
    close.window.windowID = WindowId();
    Push(close);
    for (bool down : {true, false}) {
      SDL_Event e = sdltest::KeyEvent(WindowId(), down, SDLK_F4, SDL_KMOD_LALT);
      e.key.scancode = SDL_SCANCODE_F4;
      Push(e);
    }
  }
  int phase = 0, escapes = 0, questions = 0, mostOpen = 0;
  Uint64 since = 0;
  bool quit = false;  // the second request is a quit, not the window's close
  void AskedOnceAndCancelled();
};

TEST_F(CloseWhileAsking, ASecondCloseRequestWaitsForTheQuestionUp) { AskedOnceAndCancelled(); }

// A quit while the question is up is the same request again: the question
// stays, and its Cancel keeps the window (no second question after it).
TEST_F(CloseWhileAsking, AQuitWaitsForTheQuestionUp) {
  quit = true;
  AskedOnceAndCancelled();
}

void CloseWhileAsking::AskedOnceAndCancelled() {
  window.AskHook = [this](VX_FORM* form, const std::u16string& text, int32_t buttons) {
    ++questions;
    return vx::DefaultAsk(form, text, buttons);
  };
  Create();
  vx::EditBuffer* b = ModifiedBuffer(u"unsaved");
  ASSERT_TRUE(vxApp_Post(Step, this));
  RequestClose();
  ASSERT_TRUE(PumpUntil([&] { return phase == 2 && OpenDialogs(Host()).empty(); }));
  PumpFor(200);  // anything the second request left behind
  EXPECT_EQ(questions, 1);
  EXPECT_EQ(mostOpen, 1);
  EXPECT_EQ(escapes, 1) << "one Escape answers the one question";
  EXPECT_TRUE(OpenDialogs(Host()).empty());
  ASSERT_NE(window.MainForm, nullptr);
  EXPECT_FALSE(Host()->closeRequested);  // cancelled: the window stays
  ASSERT_GE(vx::BufferIndex(window, b), 0);
  EXPECT_EQ(vx::GetBufferText(*b), u"unsaved");
  // Answered, the next close asks again.
  window.AskHook = [this](VX_FORM*, const std::u16string&, int32_t) {
    ++questions;
    return int32_t(vx::kIdCancel);
  };
  EXPECT_FALSE(vx::OnMainWindowClose(window.MainForm));
  EXPECT_EQ(questions, 2);
}

TEST_F(Dispatch, StartPageRecentEntryWithNothingRecentSaysSo) {
  Create();
  vx::OnStartPageAction(window, vx::kCmdFileRecent);
  EXPECT_EQ(window.StatusMessage, u"nothing to choose from");
}

// The start page by keys: Down to a row, Enter. Open Recent offers only
// the recent files still on disk; with every one deleted outside the IDE it
// says so and the page keeps the keys; Escape from a picker gives them back.
TEST_F(Dispatch, StartPageByKeysOffersOnlyRecentFilesStillOnDisk) {
  const std::string alpha = WriteFile("Alpha.vexa", "Print 1\n");
  const std::string beta = WriteFile("Beta.vexa", "Print 2\n");
  Create();
  vx::StartPage* page = window.StartPage.get();
  const auto pageHasTheKeys = [&] { return vxHost_Focus(Host()) == page->Node && vx::IsStartPageShown(window); };
  const auto enterOnRow = [&](int32_t row) {
    while (page->CurrentRow != row) Press(SDLK_DOWN);
    Press(SDLK_RETURN);
  };
  for (const std::string* f : {&alpha, &beta}) ASSERT_TRUE(vx::OpenFile(window, vx::U16(*f)));
  Ctrl(SDLK_W);
  Ctrl(SDLK_W);
  ASSERT_TRUE(pageHasTheKeys());
  enterOnRow(0);
  ASSERT_TRUE(vx::IsPickerOpen(window.Picker.get())) << "New File opens the New picker";
  Press(SDLK_ESCAPE);
  EXPECT_FALSE(vx::IsPickerOpen(window.Picker.get()));
  EXPECT_TRUE(pageHasTheKeys());

  std::filesystem::remove(alpha);
  enterOnRow(2);
  ASSERT_TRUE(vx::IsPickerOpen(window.Picker.get()));
  ASSERT_EQ(vx::GetPickerCount(window.Picker.get()), 1);
  Press(SDLK_RETURN);
  EXPECT_EQ(vx::GetActivePath(window), vx::U16(beta));

  Ctrl(SDLK_W);
  std::filesystem::remove(beta);
  ASSERT_TRUE(pageHasTheKeys());
  ASSERT_EQ(window.Docs.RecentFiles.paths.size(), 2u);
  enterOnRow(2);
  EXPECT_FALSE(vx::IsPickerOpen(window.Picker.get()));
  EXPECT_EQ(window.StatusMessage, u"nothing to choose from");
  EXPECT_TRUE(pageHasTheKeys());
  EXPECT_EQ(page->CurrentRow, 2);
}

TEST_F(CloseRequest, ExitWithNothingUnsavedTakesTheWindowDownCleanly) {
  Create();
  vx::NewFile(window);
  VX_HOST* host = Host();
  vx::RunCommand(window, vx::kCmdAppExit);
  EXPECT_TRUE(host->closeRequested);  // the application loop destroys the form next
  vxForm_Destroy(window.MainForm);
  EXPECT_EQ(window.MainForm, nullptr);
  EXPECT_TRUE(window.Docs.Buffers.empty());  // released while the form still stood
  EXPECT_EQ(window.SecondTimer, 0);
}

TEST(DroppedFiles, NamesAreSplitAndTrimmed) {
  EXPECT_EQ(vx::SplitDroppedFiles("/a/one.vexa\n/b/two.vexa"),
            (std::vector<std::string>{"/a/one.vexa", "/b/two.vexa"}));
  EXPECT_EQ(vx::SplitDroppedFiles(" \r/a/x \r \r\n\n"), (std::vector<std::string>{"/a/x"}));
  EXPECT_TRUE(vx::SplitDroppedFiles("").empty());
}

}  // namespace core_commands_test
}  // namespace mwtest
