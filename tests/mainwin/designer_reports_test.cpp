// The main window's report commands through the real window: which commands
// a report takes in and out of preview, the report test window, the
// generated half written on save, New Report's names and folders, the
// report dialogs held in the window while they run, and the reports a
// form's ReportViewer is offered; the report palettes placed beside the
// canvas, floated and docked, and kept in the session.
#include "mw_fixture.h"

#include <algorithm>
#include <string>

#include "tests/dialogs/dialog_fixture.h"
#include "base/text.h"
#include "core/commands/commands.h"
#include "core/session/session.h"
#include "core/textcase/textcase.h"
#include "design/reportdesigner/newreportwizard.h"
#include "design/reportdesigner/reportedit.h"
#include "design/reportdesigner/reportpalettes.h"
#include "design/reportdesigner/reportdialogs.h"
#include "design/reportdesigner/reportsurface.h"
#include "design/reportdesigner/reporttable.h"
#include "design/surface/surface.h"
#include "documents/documents.h"
#include "mainwin/buffer_save.h"
#include "mainwin/buffers.h"
#include "mainwin/commands.h"
#include "mainwin/designer_files.h"
#include "mainwin/designer_reports.h"
#include "mainwin/layout.h"
#include "mainwin/menus.h"
#include "mainwin/projects.h"
#include "core/project/project.h"
#include "mainwin/session.h"
#include "mainwin/settings_apply.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "tests/support/sdl_events.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxHost/vxScreenshot.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"
#include "vxControls/vxPrintDialog/vxPrintDialog.h"
#include "vxControls/vxPrintPreview/vxPrintPreview.h"
#include "vxControls/vxReportViewer/vxReportViewer.h"
#include "vxControls/vxToolbar/vxToolbar.h"
#include "vxControls/vxReportDef/vxReportDef.h"
#include "vxControls/vxScrollPanel/vxScrollPanel.h"
#include "vxControls/vxTabBar/vxTabBar.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace mwtest {
namespace designer_reports_test {

constexpr const char* kReport =
    "format = 1\n"
    "[report]\ntitle = \"Sales\"\n"
    "[[source]]\nname = \"Orders\"\n"
    "[[source.field]]\nname = \"Customer\"\n"
    "[[band]]\nid = \"title\"\nkind = \"report_header\"\nheight = 30\n"
    "[[item]]\nid = \"t\"\nband = \"title\"\nkind = \"text\"\ntext = \"Sales report\"\nrect = [10, 4, 200, 20]\n"
    "[[band]]\nid = \"detail\"\nkind = \"detail\"\nsource = \"Orders\"\nheight = 16\n"
    "[[item]]\nid = \"a\"\nband = \"detail\"\nkind = \"field\"\nexpr = \"[Customer]\"\nrect = [10, 1, 150, 14]\n"
    "[[item]]\nid = \"b\"\nband = \"detail\"\nkind = \"text\"\ntext = \"x\"\nrect = [200, 1, 100, 14]\n";

constexpr const char* kForm = "format = 1\n\n[form]\ncaption = \"F\"\nwidth = 200\nheight = 120\n";

class DesignerReports : public MainWindowTest {
 protected:
  ReportSurface* OpenReport(const std::string& name = "R/Sales.vxreport", const char* text = kReport) {
    path = WriteFile(name, text);
    if (!window.MainForm) Create();
    EXPECT_TRUE(vx::OpenDocument(window, vx::U16(path)));
    Pump();
    buffer = vx::FindOpenBuffer(window, vx::U16(path));
    EXPECT_EQ(window.StatusMessage, u"");
    return buffer ? buffer->ReportDesigner : nullptr;
  }
  std::u16string At(const std::string& name) const { return vx::U16(Root() + "/" + name); }
  bool Exists(const std::string& name) const { return vx::IsRegularFile(Root() + "/" + name); }
  std::string path;
  vx::EditBuffer* buffer = nullptr;
};

bool RowEnabled(VX_MENU* menu, int32_t id) {
  for (const PopupMenuItem& item : menu->items)
    if (item.id == id) return !item.disabled;
  return false;
}

struct Applicable {
  int32_t id;
  bool outsidePreview;
  bool inPreview;
};

TEST_F(DesignerReports, WhichCommandsAReportTakesInAndOutOfPreview) {
  ReportSurface* s = OpenReport();
  ASSERT_NE(s, nullptr);
  const Applicable rows[] = {
      {vx::kCmdUndo, true, false},           {vx::kCmdCopy, true, false},
      {vx::kCmdSelectAll, true, false},      {vx::kCmdSearchSymbol, true, false},
      {vx::kCmdFindInProject, true, false},  {vx::kCmdGoBack, true, false},
      {vx::kCmdFormAlignLefts, true, false}, {vx::kCmdFormSameSize, true, false},
      {vx::kCmdFormSnapToGrid, true, false}, {vx::kCmdFormToggleView, true, true},
      {vx::kCmdFormTest, true, false},       {vx::kCmdFormHSpaceEqual, true, false},
      {vx::kCmdFormVSpaceEqual, true, false}, {vx::kCmdFormNewReport, true, true},
      {vx::kCmdZoomIn, false, true},         {vx::kCmdFoldAll, false, true},
      {vx::kCmdFind, false, false},          {vx::kCmdSelectLine, false, false},
      {vx::kCmdFormTabOrder, false, false},  {vx::kCmdFileSave, true, true},
      {vx::kCmdShowExplorer, true, true},    {vx::kCmdBuildExecute, true, true},
      {vx::kCmdToggleBreakpoint, true, true}, {vx::kCmdHelpAbout, true, true},
  };
  for (const Applicable& r : rows)
    EXPECT_EQ(vx::IsCommandApplicable(window, r.id), r.outsidePreview) << "outside preview, command " << r.id;
  ASSERT_TRUE(vx::RunCommand(window, vx::kCmdFormToggleView));
  ASSERT_TRUE(s->preview);
  for (const Applicable& r : rows)
    EXPECT_EQ(vx::IsCommandApplicable(window, r.id), r.inPreview) << "in preview, command " << r.id;
  ASSERT_TRUE(vx::RunCommand(window, vx::kCmdFormToggleView));
  EXPECT_FALSE(s->preview);
  EXPECT_EQ(vx::IsCommandApplicable(window, vx::kCmdCopy), true);
}

// Shift+F7 shows the preview, and its page and zoom keys work at once,
// with no click on a page first; Shift+F7 again gives the keys back
// to the canvas, where the arrows move the selected item again.
TEST_F(DesignerReports, PageAndZoomKeysWorkInThePreviewShiftF7Shows) {
  // Five made-up rows in a detail band of 300 points give a page a row.
  std::string tall = kReport;
  tall.replace(tall.find("source = \"Orders\"\nheight = 16"), 29, "source = \"Orders\"\nheight = 300");
  ReportSurface* s = OpenReport("R/Sales.vxreport", tall.c_str());
  ASSERT_NE(s, nullptr);
  Press(SDLK_F7, SDL_KMOD_LSHIFT);
  ASSERT_TRUE(s->preview);
  VX_WIDGET* pages = vxReportViewer_Preview(s->viewer);
  ASSERT_TRUE(PumpUntil([&] { return vxPrintPreview_GetPageCount(pages) >= 3; }));
  EXPECT_EQ(vxPrintPreview_GetPage(pages), 0);
  Press(SDLK_END);
  EXPECT_EQ(vxPrintPreview_GetPage(pages), vxPrintPreview_GetPageCount(pages) - 1);
  Press(SDLK_HOME);
  EXPECT_EQ(vxPrintPreview_GetPage(pages), 0);
  const float fitted = vxPrintPreview_GetZoom(pages);
  Press(SDLK_EQUALS);
  EXPECT_NEAR(vxPrintPreview_GetZoom(pages), fitted * 1.25f, 1e-4);
  // The View menu's zoom keys zoom the pages, not the report's hidden text.
  Ctrl(SDLK_EQUALS);
  EXPECT_NEAR(vxPrintPreview_GetZoom(pages), fitted * 1.25f * 1.25f, 1e-4);
  Ctrl(SDLK_MINUS);
  EXPECT_NEAR(vxPrintPreview_GetZoom(pages), fitted * 1.25f, 1e-4);
  Ctrl(SDLK_0);
  EXPECT_EQ(vxPrintPreview_GetZoomMode(pages), VXPV_ZOOM_FITWIDTH);
  Pump();
  EXPECT_NEAR(vxPrintPreview_GetZoom(pages), fitted, 1e-4);
  Press(SDLK_F7, SDL_KMOD_LSHIFT);
  ASSERT_FALSE(s->preview);
  EXPECT_EQ(vxHost_Focus(s->canvas->host), s->canvas);
}

// A report's preview in front leaves the Design menu's rows that need no
// design: New Form, New Report and the project's theme, resources and
// languages; the rows that work on the report's layout stay grey.
TEST_F(DesignerReports, APreviewInFrontKeepsTheDesignRowsThatNeedNoDesign) {
  WriteFile("project.toml", vx::U8(vx::NewGuiProjectToml(u"App")));
  ASSERT_NE(OpenReport(), nullptr);
  ASSERT_TRUE(vx::OpenProject(window, Root() + "/project.toml"));
  ASSERT_TRUE(vx::OpenFile(window, vx::U16(path)));
  Pump();
  // Opening the project closed every buffer: the report is a new one now.
  buffer = vx::FindOpenBuffer(window, vx::U16(path));
  ASSERT_TRUE(buffer && buffer->ReportDesigner);
  ReportSurface* s = buffer->ReportDesigner;
  ASSERT_TRUE(vx::RunCommand(window, vx::kCmdFormToggleView));
  ASSERT_TRUE(s->preview);
  VX_MENU* design = vx::MenuBarMenu(window, 6);
  vx::UpdateMenuStates(window, 6, design);
  for (const int32_t id : {vx::kCmdFormNewForm, vx::kCmdFormNewReport, vx::kCmdFormTheme, vx::kCmdFormResources,
                           vx::kCmdFormLanguages})
    EXPECT_TRUE(RowEnabled(design, id)) << "command " << id;
  for (const int32_t id : {vx::kCmdFormAlignLefts, vx::kCmdFormTest, vx::kCmdFormSnapToGrid})
    EXPECT_FALSE(RowEnabled(design, id)) << "command " << id;
}

// The Design menu says Test Report and the View menu Toggle Design /
// Preview while a report is in front, and go back to Test Form and Toggle
// Form / Code for any other document.
TEST_F(DesignerReports, TheMenuRowsFollowTheDocumentInFront) {
  auto rowText = [&](int32_t menu, int32_t id) {
    VX_MENU* owner = nullptr;
    const int32_t at = vxPopupMenu_FindItem(vx::MenuBarMenu(window, menu), id, &owner);
    return at >= 0 && owner ? owner->items[static_cast<size_t>(at)].text : std::u16string();
  };
  const std::string text = WriteFile("notes.vexa", "print 1\n");
  ReportSurface* s = OpenReport();
  ASSERT_NE(s, nullptr);
  vx::RelayoutWindow(window);
  EXPECT_EQ(rowText(6, vx::kCmdFormTest), u"Test Report");
  EXPECT_EQ(rowText(3, vx::kCmdFormToggleView), u"Toggle Design / Preview");
  ASSERT_TRUE(vx::OpenFile(window, vx::U16(text)));
  Pump();
  EXPECT_EQ(rowText(6, vx::kCmdFormTest), u"Test Form");
  EXPECT_EQ(rowText(3, vx::kCmdFormToggleView), u"Toggle Form / Code");
}

TEST_F(DesignerReports, CommandsActOnTheCanvasAndAnUndoWithNothingToUndoIsStillHandled) {
  ReportSurface* s = OpenReport();
  ASSERT_NE(s, nullptr);
  const std::u16string before = vx::GetBufferText(*buffer);
  EXPECT_TRUE(vx::RunReportCommand(window, vx::kCmdUndo));
  EXPECT_EQ(vx::GetBufferText(*buffer), before);
  EXPECT_FALSE(vx::IsBufferModified(*buffer));

  const bool snap = s->snap_to_grid;
  EXPECT_TRUE(vx::RunReportCommand(window, vx::kCmdFormSnapToGrid));
  EXPECT_EQ(s->snap_to_grid, !snap);
  EXPECT_FALSE(vx::RunReportCommand(window, vx::kCmdFind)) << "not a report command";
  EXPECT_FALSE(vx::RunReportCommand(window, vx::kCmdFormNewForm));

  ReportSurface_SelectAll(s);
  ASSERT_TRUE(vx::RunCommand(window, vx::kCmdFormBringToFront));
  ReportSurface_SelectItem(s, u"a");
  ReportSurface_ToggleItem(s, u"b");
  ASSERT_TRUE(vx::RunCommand(window, vx::kCmdFormAlignTops));
  const int32_t a = vxReportDef_FindItem(s->def, u"a"), b = vxReportDef_FindItem(s->def, u"b");
  EXPECT_EQ(s->def->items[static_cast<size_t>(a)].rect[1], s->def->items[static_cast<size_t>(b)].rect[1]);
  EXPECT_TRUE(vx::IsBufferModified(*buffer));
}


TEST_F(DesignerReports, TheCanvasContextMenuFollowsTheSelectionAndDeleteRemovesIt) {
  ReportSurface* s = OpenReport();
  ASSERT_NE(s, nullptr);
  ASSERT_NE(s->on_context_menu, nullptr);
  VX_MENU* menu = window.Menus.ReportDesignerMenu;
  ASSERT_NE(menu, nullptr);
  ReportSurface_ClearSelection(s);
  s->on_context_menu(s->context_data, s, 20, 20);
  Pump();
  EXPECT_FALSE(RowEnabled(menu, vx::kReportMenuDelete));
  EXPECT_FALSE(RowEnabled(menu, vx::kCmdCopy));
  EXPECT_TRUE(RowEnabled(menu, vx::kReportMenuSources));
  vxPopupMenu_CloseAll(menu);
  ReportSurface_SelectItem(s, u"b");
  s->on_context_menu(s->context_data, s, 20, 20);
  Pump();
  EXPECT_TRUE(RowEnabled(menu, vx::kReportMenuDelete));
  EXPECT_TRUE(RowEnabled(menu, vx::kCmdCopy));
  vxPopupMenu_CloseAll(menu);
  vx::RunReportMenuCommand(window, vx::kReportMenuDelete);
  EXPECT_LT(vxReportDef_FindItem(s->def, u"b"), 0);
  EXPECT_EQ(vx::GetBufferText(*buffer).find(u"id = \"b\""), std::u16string::npos) << "gone from the text too";
}

TEST_F(DesignerReports, TheTestWindowPreviewsTheUnsavedReportAndIsReplacedAndClosedByEscape) {
  ReportSurface* s = OpenReport();
  ASSERT_NE(s, nullptr);
  // An unsaved edit is part of the test.
  ReportSurface_SetProperty(s, u"item:t", u"text", u"Unsaved title");
  ASSERT_TRUE(vx::RunCommand(window, vx::kCmdFormTest));
  ASSERT_NE(window.ReportTestWindow, nullptr);
  ASSERT_NE(window.ReportTestViewer, nullptr);
  EXPECT_TRUE(window.ReportTestViewer->preview);
  EXPECT_NE(window.ReportTestViewer->viewer, nullptr);
  const int32_t t = vxReportDef_FindItem(window.ReportTestViewer->def, u"t");
  ASSERT_GE(t, 0);
  EXPECT_EQ(window.ReportTestViewer->def->items[static_cast<size_t>(t)].text, u"Unsaved title");
  VX_HOST* host = vxForm_Host(window.ReportTestWindow);
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->window ? std::string(SDL_GetWindowTitle(host->window)) : vx::U8(host->title), "Sales.vxreport");
  int32_t cw = 0, ch = 0;
  vxHost_ClientSize(host, &cw, &ch);
  EXPECT_EQ(window.ReportTestViewer->outer->width, cw);
  EXPECT_EQ(window.ReportTestViewer->outer->height, ch);
  PumpFor(300);
  vxScreenshot_SaveHost(host, "/tmp/mwcmds/report_test_window.png");

  VX_FORM* first = window.ReportTestWindow;
  ASSERT_TRUE(vx::RunCommand(window, vx::kCmdFormTest));
  ASSERT_NE(window.ReportTestWindow, nullptr);
  EXPECT_NE(window.ReportTestWindow, first) << "a second test replaces the first window";

  for (bool down : {true, false})
    Push(sdltest::KeyEvent(vxForm_Host(window.ReportTestWindow)->windowId, down, SDLK_ESCAPE, SDL_KMOD_NONE));
  EXPECT_TRUE(PumpUntil([&] { return window.ReportTestWindow == nullptr; }));
  EXPECT_EQ(window.ReportTestViewer, nullptr);

  // Closing when none is open does nothing.
  vx::CloseReportTestWindow(window);
  ASSERT_TRUE(vx::RunCommand(window, vx::kCmdFormTest));
  vx::CloseReportTestWindow(window);
  EXPECT_EQ(window.ReportTestWindow, nullptr);
  EXPECT_EQ(window.ReportTestViewer, nullptr);

  // The main window's end takes an open test window with it.
  ASSERT_TRUE(vx::RunCommand(window, vx::kCmdFormTest));
  ASSERT_NE(window.ReportTestWindow, nullptr);
  Destroy();
  EXPECT_EQ(window.ReportTestWindow, nullptr);
  EXPECT_EQ(window.ReportTestViewer, nullptr);
}

TEST_F(DesignerReports, SavingWritesTheGeneratedHalfOnlyWhenItsCodeChanged) {
  ReportSurface* s = OpenReport();
  ASSERT_NE(s, nullptr);
  const std::string half = Root() + "/R/Sales.design.vexa";
  ASSERT_TRUE(vx::SaveBuffer(window, buffer, false));
  const std::string first = ReadFile(half);
  ASSERT_NE(first.find("Sales.vxreport"), std::string::npos) << first;
  EXPECT_EQ(first.find('\r'), std::string::npos);

  // The same code with carriage returns: left as it is.
  std::string crlf;
  for (char c : first) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  ASSERT_TRUE(vx::WriteAtomic(half, crlf).Ok());
  EXPECT_TRUE(vx::WriteReportDesignCode(window, buffer));
  EXPECT_EQ(ReadFile(half), crlf);

  // Other code: rewritten.
  ASSERT_TRUE(vx::WriteAtomic(half, "stale\n").Ok());
  EXPECT_TRUE(vx::WriteReportDesignCode(window, buffer));
  EXPECT_EQ(ReadFile(half), first);

  // Nothing to do: no buffer, or a buffer without a report designer.
  EXPECT_TRUE(vx::WriteReportDesignCode(window, nullptr));
}

TEST_F(DesignerReports, AReportThatDoesNotCheckOrCannotBeWrittenLeavesTheHalfAlone) {
  // A module name that is no identifier does not check.
  ReportSurface* s = OpenReport("R/my-report.vxreport");
  ASSERT_NE(s, nullptr);
  window.StatusMessage.clear();
  EXPECT_FALSE(vx::WriteReportDesignCode(window, buffer));
  EXPECT_EQ(window.StatusMessage.rfind(u"my-report.vxreport: ", 0), 0u) << vx::U8(window.StatusMessage);
  EXPECT_GT(window.StatusMessage.size(), std::u16string(u"my-report.vxreport: ").size());
  EXPECT_FALSE(Exists("R/my-report.design.vexa"));

  // The half's place is taken by a folder.
  ASSERT_NE(OpenReport("S/Stock.vxreport"), nullptr);
  ASSERT_TRUE(vx::CreateDirAll(Root() + "/S/Stock.design.vexa").Ok());
  window.StatusMessage.clear();
  EXPECT_FALSE(vx::WriteReportDesignCode(window, buffer));
  // The message says why after the file name and what failed.
  EXPECT_EQ(window.StatusMessage, u"Stock.design.vexa: can't be created (is a directory)");
}

TEST_F(DesignerReports, NewReportRefusesNamesAndTakenFilesAndCancelsQuietly) {
  Create();
  // Cancelled from the menu: nothing, not even a message.
  ASSERT_TRUE(vx::RunCommand(window, vx::kCmdFormNewReport));
  ASSERT_EQ(fileDialogs.size(), 1u);
  EXPECT_EQ(fileDialogs[0].kind, vx::kFileDialogSave);
  EXPECT_EQ(fileDialogs[0].initialPath, u"rptNew.vxreport");
  EXPECT_EQ(window.StatusMessage, u"");

  for (const char* name : {"2024Sales", "print", "my-report", "r\xc3\xa9port", "a b"}) {
    window.StatusMessage.clear();
    EXPECT_FALSE(vx::NewReport(window, At(std::string("N/") + name + ".vxreport"))) << name;
    EXPECT_EQ(window.StatusMessage, vx::U16(name) + u": a form's name has to be an identifier") << name;
  }
  EXPECT_FALSE(vx::PathExists(Root() + "/N"));

  WriteFile("W/Sales/Sales.vxreport", kReport);
  for (const char* chosen : {"W/Sales.vxreport", "W/Sales/Sales.vxreport"}) {
    window.StatusMessage.clear();
    EXPECT_FALSE(vx::NewReport(window, At(chosen))) << chosen;
    EXPECT_EQ(window.StatusMessage, u"Sales already exists") << chosen;
  }
  // The proposal sits beside the active file.
  ASSERT_NE(OpenReport("P/Stock/Stock.vxreport"), nullptr);
  fileDialogs.clear();
  EXPECT_FALSE(vx::NewReport(window, u""));
  ASSERT_EQ(fileDialogs.size(), 1u);
  EXPECT_EQ(fileDialogs[0].initialPath, vx::U16(vx::JoinPath(vx::ParentDir(vx::U8(buffer->Path)), "rptNew.vxreport")));
}

TEST_F(DesignerReports, TheStripEllipsisOfDialogTitles) {
  const std::pair<std::u16string, std::u16string> rows[] = {
      {u"Data sources...", u"Data sources"}, {u"Group and sort\u2026", u"Group and sort"},
      {u"  Page setup . . ", u"Page setup . ."}, {u"Conditional styles", u"Conditional styles"},
      {u"...", u""}, {u"", u""},
  };
  for (const auto& [in, out] : rows) EXPECT_EQ(vx::StripEllipsis(in), out) << vx::U8(in);
}

TEST_F(DesignerReports, ThePageSetupDialogIsHeldInTheWindowWhileItRunsAndOkAppliesIt) {
  ReportSurface* s = OpenReport();
  ASSERT_NE(s, nullptr);
  static vx::MainWindow* win = nullptr;
  static bool seen = false;
  win = &window;
  seen = false;
  struct Steps {
    static void Accept(void*) {
      if (!win->PageSetupDialog) {
        vxApp_Post(Accept, nullptr);
        return;
      }
      seen = true;
      PrintDialogRecord* r = PrintDialogOf(win->PageSetupDialog);
      if (!r) return;
      // Landscape, then OK.
      r->Setup.Landscape = true;
      vxHost_EndModal(win->PageSetupDialog, 1);
    }
  };
  vxApp_Post(Steps::Accept, nullptr);
  ASSERT_FALSE(s->def->landscape);
  vx::RunReportMenuCommand(window, vx::kReportMenuPage);
  EXPECT_TRUE(seen);
  EXPECT_TRUE(s->def->landscape);
  EXPECT_NE(vx::GetBufferText(*buffer).find(u"landscape = true"), std::u16string::npos) << "the edit reached the text";
  EXPECT_EQ(window.PageSetupDialog, nullptr);
  EXPECT_EQ(window.ModalDepth, 0);
}

// Page Setup's OK used to write the locale's paper and the margins rounded
// to the fields' step into a report that names no paper, so an OK with
// nothing changed made the report modified.
struct PageSetupSteps {
  static inline vx::MainWindow* win = nullptr;
  static inline bool landscape = false, seen = false;
  static void Arm(vx::MainWindow& w, bool clickLandscape) {
    win = &w;
    landscape = clickLandscape;
    seen = false;
    vxApp_Post(Tick, nullptr);
  }
  static void Tick(void*) {
    VX_HOST* d = win->PageSetupDialog;
    if (!d) {
      vxApp_Post(Tick, nullptr);
      return;
    }
    seen = true;
    if (landscape) {
      VX_WIDGET* option = PrintDialogControl(d, PS_LANDSCAPE);
      ASSERT_NE(option, nullptr);
      const float x = float(option->x + option->width / 2), y = float(option->y + option->height / 2);
      sdltest::Push(sdltest::MotionEvent(d->windowId, x, y));
      sdltest::Push(sdltest::ButtonEvent(d->windowId, true, SDL_BUTTON_LEFT, x, y));
      sdltest::Push(sdltest::ButtonEvent(d->windowId, false, SDL_BUTTON_LEFT, x, y));
    }
    sdltest::Push(sdltest::KeyEvent(d->windowId, true, SDLK_RETURN));
    sdltest::Push(sdltest::KeyEvent(d->windowId, false, SDLK_RETURN));
  }
};

TEST_F(DesignerReports, PageSetupOkKeepsWhatTheUserDidNotChange) {
  std::string text = kReport;
  const std::string title = "title = \"Sales\"\n";
  text.insert(text.find(title) + title.size(), "margins = [10, 20, 30, 40]\n");
  ReportSurface* s = OpenReport("R/Sales.vxreport", text.c_str());
  ASSERT_NE(s, nullptr);
  const std::u16string before = vx::GetBufferText(*buffer);

  PageSetupSteps::Arm(window, false);
  vx::RunReportMenuCommand(window, vx::kReportMenuPage);
  ASSERT_TRUE(PageSetupSteps::seen);
  EXPECT_EQ(window.PageSetupDialog, nullptr) << "Return closed the dialog";
  EXPECT_EQ(s->def->paper, u"");
  EXPECT_EQ(vx::GetBufferText(*buffer), before);
  EXPECT_FALSE(vx::IsBufferModified(*buffer));

  // A changed orientation is written; the margins the user left alone keep
  // their points instead of the millimetres the fields show.
  PageSetupSteps::Arm(window, true);
  vx::RunReportMenuCommand(window, vx::kReportMenuPage);
  ASSERT_TRUE(PageSetupSteps::seen);
  EXPECT_TRUE(s->def->landscape);
  const std::u16string after = vx::GetBufferText(*buffer);
  EXPECT_NE(after.find(u"landscape = true"), std::u16string::npos) << vx::U8(after);
  EXPECT_NE(after.find(u"margins = [10, 20, 30, 40]"), std::u16string::npos) << vx::U8(after);
  EXPECT_EQ(after.find(u"paper ="), std::u16string::npos) << vx::U8(after);
  EXPECT_TRUE(vx::IsBufferModified(*buffer));
}

// Runs `step` on the dialog the window holds once the modal loop shows it.
template <class T>
struct WhenHeld {
  static inline vx::MainWindow* win = nullptr;
  static inline T* vx::MainWindow::*field = nullptr;
  static inline void (*step)(T*) = nullptr;
  static inline bool seen = false;
  static void Arm(vx::MainWindow& w, T* vx::MainWindow::*f, void (*s)(T*)) {
    win = &w;
    field = f;
    step = s;
    seen = false;
    vxApp_Post(Tick, nullptr);
  }
  static void Tick(void*) {
    T* d = win->*field;
    if (!d || !d->in_modal_loop) {
      vxApp_Post(Tick, nullptr);
      return;
    }
    seen = true;
    step(d);
  }
};

std::string FormTitle(VX_FORM* form) {
  VX_HOST* host = form ? vxForm_Host(form) : nullptr;
  if (!host) return "";
  return host->window ? std::string(SDL_GetWindowTitle(host->window)) : vx::U8(host->title);
}

std::string g_title;
int32_t g_kind = -1;
std::u16string g_item;

TEST_F(DesignerReports, TheTableDialogsOpenOnTheirPageAndOnlyOkChangesTheReport) {
  ReportSurface* s = OpenReport();
  ASSERT_NE(s, nullptr);
  const size_t sources = s->def->sources.size();
  using Held = WhenHeld<ReportTableDialog>;
  // Rules of an item: page 3 for that item; Cancel changes nothing.
  Held::Arm(window, &vx::MainWindow::ReportDialogState, [](ReportTableDialog* d) {
    g_title = FormTitle(d->form);
    g_kind = d->context.kind;
    g_item = d->context.item_id;
    EndReportTableDialog(d, false);
  });
  vx::ShowReportDialog(window, u"rules", u"item:a", u"");
  EXPECT_TRUE(Held::seen);
  EXPECT_EQ(g_title, "Conditional styles");
  EXPECT_EQ(g_kind, TableRules);
  EXPECT_EQ(g_item, u"a");
  EXPECT_EQ(window.ReportDialogState, nullptr);
  EXPECT_FALSE(vx::IsBufferModified(*buffer));

  // Data sources from the context menu: a new source, then OK.
  Held::Arm(window, &vx::MainWindow::ReportDialogState, [](ReportTableDialog* d) {
    g_title = FormTitle(d->form);
    g_kind = d->context.kind;
    g_item = d->context.item_id;
    AddTableEntry(&d->context);
    EndReportTableDialog(d, true);
  });
  vx::RunReportMenuCommand(window, vx::kReportMenuSources);
  EXPECT_TRUE(Held::seen);
  EXPECT_EQ(g_title, "Data sources");
  EXPECT_EQ(g_kind, TableSources);
  EXPECT_EQ(g_item, u"");
  EXPECT_EQ(s->def->sources.size(), sources + 1);
  EXPECT_TRUE(vx::IsBufferModified(*buffer)) << "the edit is in the report's text";
  EXPECT_EQ(window.ModalDepth, 0);

  const std::pair<const char16_t*, std::pair<const char*, int32_t>> pages[] = {
      {u"params", {"Parameters", TableParameters}},
      {u"groups", {"Group and sort", TableGroups}},
      {u"calcs", {"Calculated fields", TableCalcs}},
  };
  for (const auto& [kind, expected] : pages) {
    Held::Arm(window, &vx::MainWindow::ReportDialogState, [](ReportTableDialog* d) {
      g_title = FormTitle(d->form);
      g_kind = d->context.kind;
      EndReportTableDialog(d, false);
    });
    vx::ShowReportDialog(window, kind, u"", u"");
    EXPECT_TRUE(Held::seen) << vx::U8(kind);
    EXPECT_EQ(g_title, expected.first);
    EXPECT_EQ(g_kind, expected.second);
  }
  // An unknown kind opens nothing.
  vx::ShowReportDialog(window, u"colours", u"", u"");
  EXPECT_EQ(window.ReportDialogState, nullptr);
}

// Group and sort driven as a user does: "+" adds a level, its group is
// typed into its box, and Enter ends the dialog as OK, as in the other
// dialogs; Escape after the same typing ends it as Cancel.
struct TypedGroup {
  static inline ReportTableDialog* dialog = nullptr;
  static inline SDL_Keycode last = SDLK_RETURN;
  static inline bool typed = false;
  static void Key(SDL_Keycode key) {
    for (bool down : {true, false}) {
      SDL_Event e = sdltest::KeyEvent(dialog->form->Host->windowId, down, key);
      e.key.scancode = SDL_GetScancodeFromKey(key, nullptr);
      sdltest::Push(e);
    }
  }
  static void Click(VX_WIDGET* w) { dlgtest::DialogTest::QueueClick(w); }
  static void Start(ReportTableDialog* d) {
    dialog = d;
    typed = false;
    Click(d->add_button);
    vxApp_SetTimer(40, TypeGroup, nullptr);
  }
  static void TypeGroup(int32_t id, void*) {
    vxApp_KillTimer(id);
    VX_WIDGET* box = nullptr;
    for (const TableEditor& e : dialog->editors)
      if (e.entry >= 0 && e.key == u"group") box = e.editor;
    if (!box) {
      EndReportTableDialog(dialog, false);
      return;
    }
    typed = true;
    Click(box);
    vxTextBox_SelectAll(box);
    sdltest::Push(sdltest::TextEvent(dialog->form->Host->windowId, "[Customer]"));
    Key(last);
    vxApp_SetTimer(400, Stop, nullptr);
  }
  // A dialog the key left open is ended, so the test goes on.
  static void Stop(int32_t id, void*) {
    vxApp_KillTimer(id);
    if (dialog && dialog->in_modal_loop && dialog->form) {
      ADD_FAILURE() << "the key left the dialog open";
      EndReportTableDialog(dialog, false);
    }
  }
};

TEST_F(DesignerReports, GroupAndSortTakesEnterAsOkAndEscapeAsCancel) {
  ReportSurface* s = OpenReport();
  ASSERT_NE(s, nullptr);
  const std::u16string before = vx::GetBufferText(*buffer);
  auto groupBands = [&] {
    int n = 0;
    for (const auto& band : s->def->bands) n += band.kind == u"group_header" && band.group == u"[Customer]";
    return n;
  };
  using Held = WhenHeld<ReportTableDialog>;
  TypedGroup::last = SDLK_ESCAPE;
  Held::Arm(window, &vx::MainWindow::ReportDialogState, TypedGroup::Start);
  vx::RunReportMenuCommand(window, vx::kReportMenuGroups);
  ASSERT_TRUE(Held::seen && TypedGroup::typed);
  EXPECT_EQ(window.ReportDialogState, nullptr);
  EXPECT_EQ(vx::GetBufferText(*buffer), before) << "Escape changes nothing";

  TypedGroup::last = SDLK_RETURN;
  Held::Arm(window, &vx::MainWindow::ReportDialogState, TypedGroup::Start);
  vx::RunReportMenuCommand(window, vx::kReportMenuGroups);
  ASSERT_TRUE(Held::seen && TypedGroup::typed);
  EXPECT_EQ(window.ReportDialogState, nullptr);
  EXPECT_EQ(groupBands(), 1) << vx::U8(vx::GetBufferText(*buffer));
  EXPECT_EQ(vx::U8(window.StatusMessage), "");
  // One step: Ctrl+Z takes the level back, Ctrl+Shift+Z brings it again.
  vxHost_SetFocus(s->canvas->host, s->canvas);
  Ctrl(SDLK_Z);
  EXPECT_EQ(vx::GetBufferText(*buffer), before);
  Press(SDLK_Z, static_cast<SDL_Keymod>(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT));
  EXPECT_EQ(groupBands(), 1);
}

// A renamed parameter used to stay in the text item as {@MinAmt}, and the
// preview then failed with "'MinAmt' is not known".
TEST_F(DesignerReports, RenamingAParameterKeepsThePreviewWorkingAndUndoesInOneStep) {
  std::string text = kReport;
  const std::string title = "title = \"Sales\"\n";
  text.insert(text.find(title) + title.size(), "[[parameter]]\nname = \"MinAmt\"\ntype = \"int\"\ndefault = \"5\"\n");
  const std::string x = "text = \"x\"";
  text.replace(text.find(x), x.size(), "text = \"from {@MinAmt}\"");
  ReportSurface* s = OpenReport("R/Sales.vxreport", text.c_str());
  ASSERT_NE(s, nullptr);
  const std::u16string before = vx::GetBufferText(*buffer);
  using Held = WhenHeld<ReportTableDialog>;
  Held::Arm(window, &vx::MainWindow::ReportDialogState, [](ReportTableDialog* d) {
    g_title = vx::U8(SetTableValue(&d->context, 0, u"name", u"Floor"));
    EndReportTableDialog(d, true);
  });
  vx::ShowReportDialog(window, u"params", u"", u"");
  ASSERT_TRUE(Held::seen);
  EXPECT_EQ(g_title, "");
  const std::u16string after = vx::GetBufferText(*buffer);
  EXPECT_NE(after.find(u"text = \"from {@Floor}\""), std::u16string::npos) << vx::U8(after);
  EXPECT_EQ(ReportSurface_SetPreview(s, true), u"");
  EXPECT_EQ(ReportSurface_SetPreview(s, false), u"");

  EXPECT_TRUE(vx::RunReportCommand(window, vx::kCmdUndo));
  EXPECT_EQ(vx::GetBufferText(*buffer), before) << "the rename and its references are one step";
}

TEST_F(DesignerReports, TheExpressionEditorStoresTheAcceptedText) {
  ReportSurface* s = OpenReport();
  ASSERT_NE(s, nullptr);
  using Held = WhenHeld<ExpressionDialog>;
  Held::Arm(window, &vx::MainWindow::ExpressionDialogState, [](ExpressionDialog* d) {
    g_item = d->band_id;
    vxTextBox_SetText(d->text_box, u"  [Customer] & \"!\"  ");
    EndExpressionDialog(d, true);
  });
  vx::ShowReportDialog(window, u"expr", u"item:a", u"expr");
  EXPECT_TRUE(Held::seen);
  EXPECT_EQ(g_item, u"detail") << "the item's band gives the fields";
  EXPECT_EQ(window.ExpressionDialogState, nullptr);
  const int32_t a = vxReportDef_FindItem(s->def, u"a");
  EXPECT_EQ(s->def->items[static_cast<size_t>(a)].expr, u"[Customer] & \"!\"");

  Held::Arm(window, &vx::MainWindow::ExpressionDialogState, [](ExpressionDialog* d) {
    g_item = d->band_id;
    EndExpressionDialog(d, false);
  });
  vx::ShowReportDialog(window, u"expr", u"band:detail", u"visible");
  EXPECT_TRUE(Held::seen);
  EXPECT_EQ(g_item, u"detail");
}

TEST_F(DesignerReports, NewReportFromTheMenuRunsTheWizardAndOpensTheReport) {
  Create();
  using Held = WhenHeld<NewReportWizard>;
  // Cancelled: nothing written, no message.
  fileAnswers.push_back(At("work/Sales.vxreport"));
  Held::Arm(window, &vx::MainWindow::ReportWizardState, [](NewReportWizard* w) {
    g_title = FormTitle(w->form);
    g_item = w->choices.title + u"|" + w->choices.source + u"|" + w->choices.kind + u"|" + w->choices.layout;
    EndNewReportWizard(w, false);
  });
  ASSERT_TRUE(vx::RunCommand(window, vx::kCmdFormNewReport));
  EXPECT_TRUE(Held::seen);
  EXPECT_EQ(g_title, "New Report");
  EXPECT_EQ(g_item, u"Sales|Rows|host|tabular");
  EXPECT_EQ(window.StatusMessage, u"");
  EXPECT_FALSE(vx::PathExists(Root() + "/work/Sales"));
  EXPECT_EQ(window.ReportWizardState, nullptr);

  // Accepted: the report in a folder of its name, opened in the designer.
  fileAnswers.push_back(At("work/Sales.vxreport"));
  Held::Arm(window, &vx::MainWindow::ReportWizardState, [](NewReportWizard* w) {
    vxTextBox_SetText(WizardControl(w, u"fields"), u"Customer, Amount:int");
    EndNewReportWizard(w, true);
  });
  ASSERT_TRUE(vx::RunCommand(window, vx::kCmdFormNewReport));
  EXPECT_TRUE(Held::seen);
  EXPECT_TRUE(Exists("work/Sales/Sales.vxreport")) << vx::U8(window.StatusMessage);
  vx::EditBuffer* shown = vx::GetActiveBuffer(window);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(vx::FileNameOf(shown->Path), u"Sales.vxreport");
  EXPECT_NE(shown->ReportDesigner, nullptr);
  EXPECT_NE(ReadFile(Root() + "/work/Sales/Sales.vxreport").find("Customer"), std::string::npos);
  // Its generated half stands beside it at once, as a new form's does, so
  // a program that imports the report builds before any save.
  EXPECT_NE(ReadFile(Root() + "/work/Sales/Sales.design.vexa").find("#module \"Sales\"\n"), std::string::npos);
  EXPECT_FALSE(vx::IsBufferModified(*shown));
  Shot("new_report_opened");
  vxScreenshot_SaveHost(Host(), "/tmp/mwcmds/new_report_opened.png");

  // Chosen inside a folder of its own name (letter case aside): not nested.
  fileAnswers.push_back(At("work/Stock/stock.vxreport"));
  Held::Arm(window, &vx::MainWindow::ReportWizardState, [](NewReportWizard* w) {
    vxTextBox_SetText(WizardControl(w, u"fields"), u"Item");
    EndNewReportWizard(w, true);
  });
  ASSERT_TRUE(vx::RunCommand(window, vx::kCmdFormNewReport));
  EXPECT_TRUE(Exists("work/Stock/stock.vxreport"));
  EXPECT_FALSE(vx::PathExists(Root() + "/work/Stock/stock"));
}

// The wizard as a keyboard user fills it in, opened from the Design menu
// with the mouse: the title box holds the keys at once, Tab walks the
// fields in their order, Down moves a drop-down list to its next choice,
// Space checks the box, and Enter on OK makes the report. Escape, typed
// anywhere, leaves nothing behind.
struct TypedWizard {
  static inline std::vector<std::string> script;
  static inline NewReportWizard* wizard = nullptr;
  static inline int32_t timer = 0;
  static void Key(SDL_Keycode key) {
    for (bool down : {true, false}) {
      SDL_Event e = sdltest::KeyEvent(wizard->form->Host->windowId, down, key);
      e.key.scancode = SDL_GetScancodeFromKey(key, nullptr);
      sdltest::Push(e);
    }
  }
  static void Start(NewReportWizard* w) {
    wizard = w;
    for (const std::string& step : script) {
      if (step == "Tab") Key(SDLK_TAB);
      else if (step == "Down") Key(SDLK_DOWN);
      else if (step == "Space") Key(SDLK_SPACE);
      else if (step == "Enter") Key(SDLK_RETURN);
      else if (step == "Escape") Key(SDLK_ESCAPE);
      else sdltest::Push(sdltest::TextEvent(w->form->Host->windowId, step.c_str()));
    }
    timer = vxApp_SetTimer(1000, Stop, nullptr);
  }
  // A wizard the keys left open is ended, so the test goes on.
  static void Stop(int32_t id, void*) {
    vxApp_KillTimer(id);
    timer = 0;
    if (wizard && wizard->in_modal_loop && wizard->form) {
      ADD_FAILURE() << "the keys left the wizard open: " << vx::U8(vxLabel_GetText(wizard->message_label));
      EndNewReportWizard(wizard, false);
    }
  }
};

TEST_F(DesignerReports, TheWizardFilledInByKeyboardMakesTheReport) {
  Create();
  using Held = WhenHeld<NewReportWizard>;
  auto run = [&](const char* file, std::vector<std::string> script) {
    VX_MENU* menu = OpenMenuWithTheMouse(u"Design");
    ASSERT_NE(menu, nullptr);
    fileAnswers.push_back(At(file));
    TypedWizard::script = std::move(script);
    Held::Arm(window, &vx::MainWindow::ReportWizardState, TypedWizard::Start);
    ASSERT_TRUE(QueueMenuRowClick(menu, vx::kCmdFormNewReport));
    ASSERT_TRUE(PumpUntil([&] { return Held::seen && !window.ReportWizardState; }, 5000));
    if (TypedWizard::timer) vxApp_KillTimer(TypedWizard::timer);
    TypedWizard::timer = 0;
    TypedWizard::wizard = nullptr;
  };
  run("work/Gone.vxreport", {"Tab", "Tab", "Down", "Tab", "Tab", "Tab", "Tab", "Customer", "Escape"});
  EXPECT_FALSE(vx::PathExists(Root() + "/work/Gone"));
  EXPECT_EQ(window.StatusMessage, u"");

  // title, source, kind, item_type, sql, design_db, fields, parameters,
  // group_by, layout, paper, landscape, then OK.
  run("work/Umsatz.vxreport", {"Umsätze nach Kunde", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab",
                               "Kunde, Betrag:float, Datum:date", "Tab", "Ab:date", "Tab", "kunde", "Tab", "Down",
                               "Tab", "Down", "Tab", "Space", "Tab", "Enter"});
  const std::string file = Root() + "/work/Umsatz/Umsatz.vxreport";
  ASSERT_TRUE(vx::IsRegularFile(file)) << vx::U8(window.StatusMessage);
  vx::EditBuffer* shown = vx::GetActiveBuffer(window);
  ASSERT_TRUE(shown && shown->ReportDesigner);
  const VX_REPORTDEF* d = shown->ReportDesigner->def;
  EXPECT_EQ(d->title, u"Umsätze nach Kunde");
  EXPECT_EQ(d->paper, u"A4");
  EXPECT_TRUE(d->landscape);
  ASSERT_EQ(d->params.size(), 1u);
  EXPECT_EQ(d->params[0].name, u"Ab");
  ASSERT_EQ(d->sources.size(), 1u);
  EXPECT_EQ(d->sources[0].name, u"Rows");
  EXPECT_EQ(d->sources[0].kind, u"host");
  EXPECT_EQ(d->sources[0].sort, u"[Kunde]");
  ASSERT_EQ(d->sources[0].fields.size(), 3u);
  EXPECT_EQ(d->sources[0].fields[2].name, u"Datum");
  // Grouped on Kunde, laid out a line per field: no page header, a detail
  // band two lines high.
  std::vector<std::u16string> kinds;
  for (const VXREPORTDEF_BAND& b : d->bands) kinds.push_back(b.kind);
  EXPECT_EQ(kinds, (std::vector<std::u16string>{u"report_header", u"group_header", u"detail", u"group_footer",
                                                u"report_footer", u"page_footer"}));
  EXPECT_EQ(d->bands[1].group, u"[Kunde]");
  EXPECT_FLOAT_EQ(d->bands[2].height, 36);
  const int32_t heading = vxReportDef_FindItem(d, u"text1");
  ASSERT_GE(heading, 0);
  EXPECT_EQ(d->items[size_t(heading)].text, u"Umsätze nach Kunde  Ab: {@Ab}");
}

// The reports a form can name, relative to the form's folder.
TEST_F(DesignerReports, ReportChoicesOfAFormInAProject) {
  WriteFile("P/project.toml", "[project]\nname = \"P\"\n");
  WriteFile("P/frmMain/frmMain.vxform", kForm);
  for (const char* r : {"P/rptSales/rptSales.vxreport", "P/frmMain/rptList.vxreport", "P/reports/rptA.vxreport",
                        "P/out/rptOut/rptOut.vxreport", "P/.git/rptGit.vxreport", "P/a/.hidden/rptH.vxreport",
                        "P/deep/1/2/3/4/5/6/7/8/rptDeep.vxreport", "P/deep/1/2/3/4/5/6/7/rptSeven.vxreport",
                        "P/Zed/Z.vxreport", "P/notes.txt"})
    WriteFile(r, kReport);
  Create();
  ASSERT_TRUE(vx::OpenFile(window, At("P/project.toml")));
  ASSERT_TRUE(vx::OpenDocument(window, At("P/frmMain/frmMain.vxform")));
  vx::EditBuffer* form = vx::FindOpenBuffer(window, At("P/frmMain/frmMain.vxform"));
  ASSERT_NE(form, nullptr);
  ASSERT_NE(form->FormDesigner, nullptr);
  EXPECT_EQ(vx::ReportChoices(window, form->FormDesigner),
            u"../deep/1/2/3/4/5/6/7/rptSeven,../reports/rptA,../rptSales,../Zed/Z,./rptList");
  // The surface's hook gives the same list.
  ASSERT_NE(form->FormDesigner->ListReportsHook, nullptr);
  EXPECT_EQ(form->FormDesigner->ListReportsHook(form->FormDesigner->HookData, form->FormDesigner, u""),
            vx::ReportChoices(window, form->FormDesigner));
  // A surface no buffer shows gets nothing.
  DesignSurface other;
  EXPECT_EQ(vx::ReportChoices(window, &other), u"");
}

TEST_F(DesignerReports, WithoutAProjectTheFormsParentFolderIsSearched) {
  WriteFile("X/frmA/frmA.vxform", kForm);
  WriteFile("X/rptB/rptB.vxreport", kReport);
  WriteFile("X/frmA/rpta.vxreport", kReport);
  WriteFile("elsewhere/rptC.vxreport", kReport);
  Create();
  ASSERT_TRUE(vx::OpenDocument(window, At("X/frmA/frmA.vxform")));
  vx::EditBuffer* form = vx::FindOpenBuffer(window, At("X/frmA/frmA.vxform"));
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(vx::ReportChoices(window, form->FormDesigner), u"../rptB,./rpta");
}

// ---- The report palettes in the main window ----

class ReportPalettesInWindow : public DesignerReports {
 protected:
  ReportPalettes& P() { return window.ReportPalettes; }
  static std::vector<std::u16string> Rows(VX_WIDGET* list, int64_t column = 0) {
    std::vector<std::u16string> out;
    for (int64_t r = 0; list && r < vxListTree_GetCount(list); ++r)
      out.push_back(column == 0 ? vxListTree_GetItemText(list, r) : vxListTree_GetCellText(list, r, column));
    return out;
  }
  static int64_t RowOf(VX_WIDGET* list, std::u16string_view text, int64_t column = 0) {
    const std::vector<std::u16string> rows = Rows(list, column);
    for (size_t r = 0; r < rows.size(); ++r)
      if (rows[r] == text) return int64_t(r);
    return -1;
  }
  // A real click on a (visible, unscrolled) row of a palette list.
  void ClickRow(VX_WIDGET* list, int64_t row, uint8_t button = SDL_BUTTON_LEFT) {
    ASSERT_GE(row, 0);
    VX_WIDGET* rows = vxListTree_GetRowsWidget(list);
    ASSERT_NE(rows, nullptr);
    const int64_t h = vxListTree_GetRowHeightPx(list);
    const int64_t top = vxListTree_GetTopItem(list);
    if (row < top || (row - top + 1) * h > rows->height) {  // scrolled into view first
      vxListTree_SetTopIndex(list, row);
      Pump(1);
    }
    VXRECT r{};
    vxWidget_WindowRect(rows, &r);
    const float y = float(r.top + (row - vxListTree_GetTopItem(list)) * h + h / 2);
    const float x = float(r.left + 40);
    if (rows->host == Host()) {
      Click(x, y, button);
    } else {  // a floating side's window
      const uint32_t id = rows->host->windowId;
      sdltest::Push(sdltest::MotionEvent(id, x, y));
      for (bool down : {true, false}) Push(sdltest::ButtonEvent(id, down, button, x, y, 1));
      Pump();
    }
  }
  static bool Shown(VX_WIDGET* w) { return w && w->visible; }
  // The Properties row of that name, or null.
  const SheetRow* SheetRowNamed(std::u16string_view name) {
    for (const SheetRow& row : P().sheet.rows)
      if (row.name == name) return &row;
    return nullptr;
  }
  VX_WIDGET* SheetEditor(std::u16string_view name) {
    const SheetRow* row = SheetRowNamed(name);
    return row ? row->editor : nullptr;
  }
  // Shift+F7 shows the report's preview with its first page and no
  // message; Shift+F7 again gives the keys back to the canvas.
  void ShowPreviewAndBack(ReportSurface* s) {
    window.StatusMessage.clear();
    Press(SDLK_F7, SDL_KMOD_LSHIFT);
    ASSERT_TRUE(s->preview);
    EXPECT_TRUE(PumpUntil([&] { return vxPrintPreview_GetPageCount(vxReportViewer_Preview(s->viewer)) >= 1; }));
    EXPECT_EQ(window.StatusMessage, u"");
    Press(SDLK_F7, SDL_KMOD_LSHIFT);
    ASSERT_FALSE(s->preview);
    EXPECT_EQ(vxHost_Focus(s->canvas->host), s->canvas);
  }
  bool WaitFloating(int32_t side, bool floating) {
    return PumpUntil([&] { return IsSideFloating(&P(), side) == floating && P().containers[side]; });
  }
};

TEST_F(ReportPalettesInWindow, AnOpenReportShowsBothSidesBoundToItsCanvas) {
  ReportSurface* s = OpenReport();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(P().surface, s);
  EXPECT_TRUE(P().visible);
  ASSERT_TRUE(Shown(P().containers[0]));
  ASSERT_TRUE(Shown(P().containers[1]));
  // The sides flank the canvas: toolbox side left of it, tree side right of it.
  VXRECT left{}, canvas{}, right{};
  vxWidget_WindowRect(P().containers[0], &left);
  vxWidget_WindowRect(s->outer, &canvas);
  vxWidget_WindowRect(P().containers[1], &right);
  EXPECT_EQ(left.right - left.left, 190);
  EXPECT_EQ(right.right - right.left, 290);
  EXPECT_LE(left.right, canvas.left);
  EXPECT_LE(canvas.right, right.left);
  EXPECT_GT(canvas.right - canvas.left, 200);
  // The Fields list holds the report's source with its field; the Object Tree its bands and items.
  const std::vector<std::u16string> fields = Rows(P().fields_list);
  EXPECT_NE(std::find(fields.begin(), fields.end(), u"Orders"), fields.end());
  EXPECT_NE(std::find(fields.begin(), fields.end(), u"Customer"), fields.end());
  EXPECT_EQ(Rows(P().object_tree, 1), (std::vector<std::u16string>{u"", u"title", u"t", u"detail", u"a", u"b"}));
  EXPECT_EQ(Rows(P().toolbox_list).at(0), u"Pointer");

  // A click on the item row selects it on the canvas and Properties shows it.
  ClickRow(P().object_tree, RowOf(P().object_tree, u"a", 1));
  // Properties follows on the palettes' deferred refresh, which a loaded
  // machine may run later than a fixed pause.
  PumpUntil([&] { return P().sheet.key == u"item:a"; });
  EXPECT_EQ(s->selected_items, std::vector<std::u16string>{u"a"});
  EXPECT_EQ(P().sheet.key, u"item:a");
  EXPECT_FALSE(P().sheet.rows.empty());
  // Selecting on the canvas side moves the tree's row.
  ReportSurface_SelectAll(s);
  ReportSurface_ClearSelection(s);
  PumpUntil([&] { return P().sheet.key.empty() && vxListTree_GetCurSel(P().object_tree) == 0; });
  EXPECT_EQ(vxListTree_GetCurSel(P().object_tree), 0);
  EXPECT_EQ(P().sheet.key, u"");
  // A field picked in the Fields list arms the canvas with it.
  ClickRow(P().fields_list, RowOf(P().fields_list, u"Customer"));
  EXPECT_EQ(s->tool, u"field:f|Orders|Customer");
  // "Parameters..." in the Toolbox opens its dialog through the window: held there while it runs.
  using Held = WhenHeld<ReportTableDialog>;
  Held::Arm(window, &vx::MainWindow::ReportDialogState, [](ReportTableDialog* d) {
    g_title = FormTitle(d->form);
    g_kind = d->context.kind;
    EndReportTableDialog(d, false);
  });
  ClickRow(P().toolbox_list, RowOf(P().toolbox_list, u"Parameters..."));
  EXPECT_TRUE(Held::seen);
  EXPECT_EQ(g_kind, TableParameters);
  EXPECT_EQ(window.ReportDialogState, nullptr);
  EXPECT_EQ(s->tool, u"");
  ClickRow(P().object_tree, RowOf(P().object_tree, u"detail", 1));
  PumpFor(20);
  std::filesystem::create_directories("/tmp/reportwire");
  vxScreenshot_SaveHost(Host(), "/tmp/reportwire/report_palettes_docked.png");
}

TEST_F(ReportPalettesInWindow, ARefusedBandGoesToTheStatusBarAndARightClickOpensTheMenuThere) {
  ReportSurface* s = OpenReport();
  ASSERT_NE(s, nullptr);
  const size_t bands = s->def->bands.size();
  ClickRow(P().toolbox_list, RowOf(P().toolbox_list, u"+ page_header"));
  PumpFor(20);
  ASSERT_EQ(s->def->bands.size(), bands + 1);
  EXPECT_EQ(window.StatusMessage, u"");
  ClickRow(P().toolbox_list, RowOf(P().toolbox_list, u"+ page_header"));
  PumpFor(20);
  EXPECT_EQ(s->def->bands.size(), bands + 1);
  EXPECT_EQ(window.StatusMessage, u"page_header: the report has one already");
  EXPECT_EQ(vxListTree_GetCurSel(P().toolbox_list), 0);  // back on Pointer
  // The new band is in the Object Tree; a right click selects a band and opens the menu.
  ASSERT_TRUE(PumpUntil([&] { return RowOf(P().object_tree, u"page_header") >= 0; }));
  const int64_t detail = RowOf(P().object_tree, u"detail", 1);
  ASSERT_GE(detail, 0);
  static VX_HOST* g_menuHost;
  static int32_t g_menuX, g_menuY;
  g_menuHost = nullptr;
  P().context_menu = [](void* owner, VX_HOST* host, int32_t x, int32_t y) {
    g_menuHost = host;
    g_menuX = x;
    g_menuY = y;
    vx::ShowReportPaletteMenu(owner, host, x, y);
  };
  ClickRow(P().object_tree, detail, SDL_BUTTON_RIGHT);
  EXPECT_EQ(s->selected_band, u"detail");
  EXPECT_TRUE(s->selected_items.empty());
  // The menu opens at the press: inside the row, in the main window.
  VXRECT rows{};
  vxWidget_WindowRect(vxListTree_GetRowsWidget(P().object_tree), &rows);
  const int64_t h = vxListTree_GetRowHeightPx(P().object_tree);
  EXPECT_EQ(g_menuHost, Host());
  EXPECT_EQ(g_menuX, rows.left + 40);
  EXPECT_GE(g_menuY, rows.top + detail * h);
  EXPECT_LT(g_menuY, rows.top + (detail + 1) * h);
  VX_MENU* menu = window.Menus.ReportDesignerMenu;
  EXPECT_TRUE(RowEnabled(menu, vx::kReportMenuDelete));  // the selected band
  EXPECT_TRUE(RowEnabled(menu, vx::kReportMenuSources));
  // A band can't be cut, copied or restacked: the rows are those of the canvas's menu.
  for (int32_t id : {int32_t(vx::kCmdCut), int32_t(vx::kCmdCopy), int32_t(vx::kCmdFormBringToFront)})
    EXPECT_FALSE(RowEnabled(menu, id)) << id;
  vxPopupMenu_CloseAll(menu);
  Pump();
}

// A keyboard user walks the Toolbox with the arrows: item rows arm their
// tool, band and dialog rows wait, and the keys stay in the list, so the
// walk reaches every row; Enter picks the row it stands on. Passing a band
// row used to add that band, and the list went back to Pointer, so only the
// first band row could ever be reached; the Fields list walks the same way.
TEST_F(ReportPalettesInWindow, ArrowsWalkTheToolboxAndEnterPicksTheRow) {
  ReportSurface* s = OpenReport();
  ASSERT_NE(s, nullptr);
  const size_t bands = s->def->bands.size();
  VX_WIDGET* list = P().toolbox_list;
  VX_WIDGET* rows = vxListTree_GetRowsWidget(list);
  auto walkTo = [&](std::u16string_view text) {
    const int64_t target = RowOf(list, text);
    ASSERT_GT(target, vxListTree_GetCurSel(list)) << vx::U8(text);
    while (vxListTree_GetCurSel(list) < target) {
      const int64_t before = vxListTree_GetCurSel(list);
      Press(SDLK_DOWN);
      ASSERT_EQ(vxListTree_GetCurSel(list), before + 1);
      ASSERT_EQ(vxHost_Focus(Host()), rows) << "the keys left the list at row " << before + 1;
      const int64_t data = int64_t(vxListTree_GetItemData(list, before + 1));
      EXPECT_EQ(s->tool, data < 100 ? vx::U16(vx::U8(vxListTree_GetItemText(list, before + 1))) : u"")
          << vx::U8(vxListTree_GetItemText(list, before + 1));
    }
  };
  vxHost_SetFocus(Host(), rows);
  walkTo(u"Group and sort...");
  Pump();
  EXPECT_EQ(s->def->bands.size(), bands) << "a band row walked past is not added";
  EXPECT_EQ(window.ReportDialogState, nullptr) << "a dialog row walked to is not opened";
  EXPECT_EQ(window.StatusMessage, u"");
  EXPECT_EQ(vx::GetBufferText(*buffer), vx::U16(kReport));

  // Home, then down to a band row: Enter adds it and hands the keys to the canvas.
  Press(SDLK_HOME);
  ASSERT_EQ(vxListTree_GetCurSel(list), 0);
  walkTo(u"+ page_header");
  Press(SDLK_RETURN);
  PumpFor(20);
  ASSERT_EQ(s->def->bands.size(), bands + 1);
  EXPECT_EQ(s->def->bands.back().kind, u"page_header");
  EXPECT_EQ(vxListTree_GetCurSel(list), 0);  // back on Pointer
  EXPECT_EQ(vxHost_Focus(Host()), s->canvas);
  EXPECT_EQ(window.StatusMessage, u"");
  // The same row again is refused in the status bar; Ctrl+Z on the canvas takes the band back.
  vxHost_SetFocus(Host(), rows);
  walkTo(u"+ page_header");
  Press(SDLK_RETURN);
  PumpFor(20);
  EXPECT_EQ(s->def->bands.size(), bands + 1);
  EXPECT_EQ(window.StatusMessage, u"page_header: the report has one already");
  ASSERT_EQ(vxHost_Focus(Host()), s->canvas);
  Ctrl(SDLK_Z);
  EXPECT_EQ(vx::GetBufferText(*buffer), vx::U16(kReport));
  EXPECT_EQ(s->def->bands.size(), bands);

  // A dialog row picked with Enter opens its dialog.
  using Held = WhenHeld<ReportTableDialog>;
  Held::Arm(window, &vx::MainWindow::ReportDialogState, [](ReportTableDialog* d) {
    g_kind = d->context.kind;
    EndReportTableDialog(d, false);
  });
  vxHost_SetFocus(Host(), rows);
  walkTo(u"Parameters...");
  Press(SDLK_RETURN);
  EXPECT_TRUE(Held::seen);
  EXPECT_EQ(g_kind, TableParameters);
  EXPECT_EQ(window.ReportDialogState, nullptr);

  // The Fields list: a field walked to arms it, the keys stay; Enter hands them to the canvas.
  VX_WIDGET* fields = P().fields_list;
  VX_WIDGET* fieldRows = vxListTree_GetRowsWidget(fields);
  const int64_t customer = RowOf(fields, u"Customer");
  ASSERT_GT(customer, 0);
  vxHost_SetFocus(Host(), fieldRows);
  Press(SDLK_HOME);
  while (vxListTree_GetCurSel(fields) < customer) {
    Press(SDLK_DOWN);
    ASSERT_EQ(vxHost_Focus(Host()), fieldRows);
  }
  EXPECT_EQ(s->tool, u"field:f|Orders|Customer");
  Press(SDLK_RETURN);
  EXPECT_EQ(vxHost_Focus(Host()), s->canvas);
  EXPECT_EQ(s->tool, u"field:f|Orders|Customer");
}

// The palettes refresh on a timer after the report changes. A keyboard user
// who stands on a row that arms nothing (a band or dialog row of the
// Toolbox, the source's row of the Fields list) when it fires stays there
// and walks on; a row whose tool has gone still goes back.
TEST_F(ReportPalettesInWindow, ARefreshWhileTheKeysStandOnARowThatArmsNothingLeavesThemThere) {
  ReportSurface* s = OpenReport();
  ASSERT_NE(s, nullptr);
  VX_WIDGET* list = P().toolbox_list;
  VX_WIDGET* rows = vxListTree_GetRowsWidget(list);
  vxHost_SetFocus(Host(), rows);
  for (std::u16string_view text : {u"+ page_header", u"Parameters..."}) {
    const int64_t target = RowOf(list, text);
    ASSERT_GT(target, 0);
    while (vxListTree_GetCurSel(list) < target) Press(SDLK_DOWN);
    ASSERT_EQ(vxListTree_GetCurSel(list), target);
    RefreshReportPalettes(&P());
    EXPECT_EQ(vxListTree_GetCurSel(list), target) << vx::U8(text);
  }
  Press(SDLK_DOWN);
  EXPECT_EQ(vxListTree_GetCurSel(list), RowOf(list, u"Parameters...") + 1);

  VX_WIDGET* fields = P().fields_list;
  ASSERT_GT(RowOf(fields, u"Customer"), 0);
  vxHost_SetFocus(Host(), vxListTree_GetRowsWidget(fields));
  Press(SDLK_HOME);
  ASSERT_EQ(vxListTree_GetCurSel(fields), 0);
  ASSERT_EQ(s->tool, u"");  // the source's row arms nothing
  RefreshReportPalettes(&P());
  EXPECT_EQ(vxListTree_GetCurSel(fields), 0);

  // An item row whose tool the canvas has let go goes back to Pointer.
  vxHost_SetFocus(Host(), rows);
  Press(SDLK_HOME);
  Press(SDLK_DOWN);
  ASSERT_EQ(vxListTree_GetCurSel(list), 1);
  ASSERT_NE(s->tool, u"");
  s->tool.clear();
  RefreshReportPalettes(&P());
  EXPECT_EQ(vxListTree_GetCurSel(list), 0);
}

// Undo and Redo pressed in the palettes take back the report's last change,
// as Edit > Undo does: after Enter in a property box, after a click on a
// check box row or on the Object Tree. A box holding typing takes back its
// typing first.
TEST_F(ReportPalettesInWindow, UndoKeysInThePalettesActOnTheReport) {
  ReportSurface* s = OpenReport();
  ASSERT_NE(s, nullptr);
  auto item = [&]() -> const VXREPORTDEF_ITEM& { return s->def->items[size_t(vxReportDef_FindItem(s->def, u"a"))]; };
  auto editor = [&](std::u16string_view name) -> VX_WIDGET* {
    for (const SheetRow& row : P().sheet.rows)
      if (row.name == name) return row.editor;
    return nullptr;
  };
  ClickRow(P().object_tree, RowOf(P().object_tree, u"a", 1));
  ASSERT_TRUE(PumpUntil([&] { return P().sheet.key == u"item:a" && editor(u"x"); }));
  VX_WIDGET* x = editor(u"x");
  ClickWidget(x);
  Ctrl(SDLK_A);
  Type("42");
  Press(SDLK_RETURN);
  ASSERT_FLOAT_EQ(item().rect[0], 42);
  ASSERT_EQ(vxHost_Focus(Host()), x);

  Ctrl(SDLK_Z);
  EXPECT_FLOAT_EQ(item().rect[0], 10);
  EXPECT_TRUE(PumpUntil([&] { return vxTextBox_GetText(editor(u"x")) == u"10"; }));
  Press(SDLK_Z, SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT);
  EXPECT_FLOAT_EQ(item().rect[0], 42);
  EXPECT_TRUE(PumpUntil([&] { return vxTextBox_GetText(editor(u"x")) == u"42"; }));

  // Typing not yet committed is what Undo takes back first.
  x = editor(u"x");
  Ctrl(SDLK_A);
  Type("99");
  const std::u16string text = vx::GetBufferText(*buffer);
  Ctrl(SDLK_Z);
  EXPECT_EQ(vxTextBox_GetText(x), u"42");
  EXPECT_EQ(vx::GetBufferText(*buffer), text);
  EXPECT_FLOAT_EQ(item().rect[0], 42);

  // A check box row changed with the mouse, after a pause: the sheet
  // follows a newly focused box on its own tick, and the Undo above gave
  // the focus to a rebuilt box, so a scroll made before that tick would be
  // taken back under the mouse.
  PumpFor(250);
  vxScrollPanel_ScrollIntoView(P().sheet.panel, editor(u"bold"), 0);
  Pump();
  ClickWidget(editor(u"bold"));
  ASSERT_TRUE(item().bold);
  Ctrl(SDLK_Z);
  EXPECT_FALSE(item().bold);
  // The Object Tree in front: the move to 42 goes back too.
  ClickRow(P().object_tree, RowOf(P().object_tree, u"b", 1));
  Ctrl(SDLK_Z);
  EXPECT_FLOAT_EQ(item().rect[0], 10);
}

// A value typed in a property box and not committed yet (no Enter, the
// box still has the focus) is not lost: Ctrl+S saves it, a click on another
// document's tab applies it to its own report, and the close box of the
// report's tab asks about it.
TEST_F(ReportPalettesInWindow, AValueBeingTypedIsSavedSwitchedFromAndAskedAbout) {
  const std::string code = WriteFile("main.vexa", "print 1\n");
  ReportSurface* s = OpenReport();
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(code)));
  vx::EditBuffer* source = vx::FindOpenBuffer(window, vx::U16(code));
  auto x = [&] { return s->def->items[size_t(vxReportDef_FindItem(s->def, u"a"))].rect[0]; };
  auto clickTab = [&](vx::EditBuffer* b, bool closeBox) {
    VXRECT tab{}, strip{};
    ASSERT_TRUE(vxTabBar_GetTabRect(window.TabStrip, vx::BufferIndex(window, b), &tab));
    vxWidget_WindowRect(window.TabStrip, &strip);
    const float cx = closeBox ? float(tab.right - 10) : (tab.left + tab.right) / 2.0f;
    Click(strip.left + cx, strip.top + (tab.top + tab.bottom) / 2.0f);
    PumpFor(20);
  };
  auto typeX = [&](const char* value) {
    ClickRow(P().object_tree, RowOf(P().object_tree, u"a", 1));
    ASSERT_TRUE(PumpUntil([&] { return P().sheet.key == u"item:a" && !P().sheet.rows.empty(); }));
    for (const SheetRow& row : P().sheet.rows)
      if (row.name == u"x") ClickWidget(row.editor);
    Ctrl(SDLK_A);
    Type(value);
  };

  clickTab(buffer, false);
  typeX("42");
  Ctrl(SDLK_S);
  EXPECT_FLOAT_EQ(x(), 42);
  EXPECT_NE(ReadFile(path).find("rect = [42, "), std::string::npos);
  EXPECT_FALSE(vx::IsBufferModified(*buffer));

  typeX("43");
  clickTab(source, false);
  ASSERT_EQ(vx::GetActiveBuffer(window), source);
  EXPECT_FLOAT_EQ(x(), 43);
  EXPECT_TRUE(vx::IsBufferModified(*buffer));

  clickTab(buffer, false);
  Ctrl(SDLK_S);
  typeX("44");
  asks.clear();
  clickTab(buffer, true);  // its close box: Cancel to the question
  ASSERT_EQ(asks.size(), 1u);
  EXPECT_FLOAT_EQ(x(), 44);
  EXPECT_EQ(vx::FindOpenBuffer(window, vx::U16(path)), buffer);
}

// A report written by hand, with comments at its head, before and in its
// bands and items and at its end; the rest as the designer writes it.
constexpr const char* kCommentedReport =
    "# Sales by customer, kept by hand.\n"
    "format = 1\n"
    "\n"
    "[report]\n"
    "title = \"Sales\"  # printed on the first page\n"
    "\n"
    "[[source]]\n"
    "name = \"Orders\"\n"
    "\n"
    "  [[source.field]]\n"
    "  # who bought\n"
    "  name = \"Customer\"\n"
    "\n"
    "# The title strip.\n"
    "[[band]]\n"
    "id = \"title\"\n"
    "kind = \"report_header\"\n"
    "height = 30\n"
    "\n"
    "[[band]]\n"
    "id = \"detail\"\n"
    "kind = \"detail\"\n"
    "source = \"Orders\"\n"
    "height = 16\n"
    "\n"
    "# The report's title line.\n"
    "[[item]]\n"
    "id = \"t\"\n"
    "band = \"title\"\n"
    "rect = [10, 4, 200, 20]\n"
    "text = \"Sales report\"\n"
    "\n"
    "# The customer, one per row.\n"
    "[[item]]\n"
    "id = \"a\"\n"
    "band = \"detail\"\n"
    "kind = \"field\"\n"
    "rect = [10, 1, 150, 14]\n"
    "expr = \"[Customer]\"\n"
    "\n"
    "# A note that goes.\n"
    "[[item]]\n"
    "id = \"b\"\n"
    "band = \"detail\"\n"
    "rect = [200, 1, 100, 14]\n"
    "text = \"x\"  # a placeholder\n"
    "\n"
    "# The end of the report.\n";

// The user's comments stay through the canvas's and the sheet's edits and
// saves: each by the band, item or field it was written in or before, the
// head's and the end's where they were; a deleted item's go with it, a
// renamed one's stay, and undo and redo keep them.
TEST_F(ReportPalettesInWindow, AHandWrittenReportKeepsItsCommentsThroughEditsAndSaves) {
  ReportSurface* s = OpenReport("R/Sales.vxreport", kCommentedReport);
  ASSERT_NE(s, nullptr) << vx::U8(window.StatusMessage);
  auto text = [&] { return vx::U8(vx::GetBufferText(*buffer)); };
  ASSERT_EQ(text(), kCommentedReport);
  auto clickItem = [&](const char16_t* id) {
    VXRECT canvas{};
    vxWidget_WindowRect(s->canvas, &canvas);
    const VXRECT r = ReportSurface_ItemRect(s, vxReportDef_FindItem(s->def, id));
    // Near its left edge: the canvas beside the palettes shows the page's left part.
    Click(float(canvas.left + r.left + 8), float(canvas.top + (r.top + r.bottom) / 2));
    ASSERT_TRUE(ReportSurface_IsSelected(s, id)) << vx::U8(id);
  };
  auto typeInto = [&](const char16_t* id, const char16_t* name, const char* value) {
    ClickRow(P().object_tree, RowOf(P().object_tree, id, 1));
    ASSERT_TRUE(PumpUntil([&] { return P().sheet.key == u"item:" + std::u16string(id) && !P().sheet.rows.empty(); }));
    VX_WIDGET* editor = nullptr;
    for (const SheetRow& row : P().sheet.rows)
      if (row.name == name) editor = row.editor;
    ASSERT_NE(editor, nullptr) << vx::U8(name);
    ClickWidget(editor);
    Ctrl(SDLK_A);
    Type(value);
    Press(SDLK_RETURN);
    Pump();
  };

  // Ctrl+Right moves a by a tenth of a point.
  clickItem(u"a");
  Press(SDLK_RIGHT, SDL_KMOD_LCTRL);
  std::string expected = Replaced(kCommentedReport, "rect = [10, 1, 150, 14]", "rect = [10.1, 1, 150, 14]");
  EXPECT_EQ(text(), expected);
  // A text typed into the sheet, and a rename.
  typeInto(u"b", u"text", "note");
  expected = Replaced(expected, "text = \"x\"", "text = \"note\"");
  EXPECT_EQ(text(), expected);
  typeInto(u"a", u"id", "customer");
  ASSERT_GE(vxReportDef_FindItem(s->def, u"customer"), 0);
  expected = Replaced(expected, "id = \"a\"", "id = \"customer\"");
  EXPECT_EQ(text(), expected);
  Ctrl(SDLK_S);
  EXPECT_FALSE(vx::IsBufferModified(*buffer));
  EXPECT_EQ(ReadFile(path), expected);

  // Brought to the front, the title line goes last with its comment.
  clickItem(u"t");
  ASSERT_TRUE(vx::RunCommand(window, vx::kCmdFormBringToFront));
  const std::string title = "# The report's title line.\n[[item]]\nid = \"t\"\nband = \"title\"\n"
                            "rect = [10, 4, 200, 20]\ntext = \"Sales report\"\n\n";
  const std::string fronted = Replaced(Replaced(expected, title, ""), "\n# The end", "\n" + title + "# The end");
  EXPECT_EQ(text(), fronted);
  Ctrl(SDLK_Z);
  EXPECT_EQ(text(), expected);

  // b, beyond the canvas's right edge, reached with Tab from the item
  // before it and deleted with the keyboard, takes its comments along.
  clickItem(u"customer");
  Press(SDLK_TAB);
  ASSERT_TRUE(ReportSurface_IsSelected(s, u"b"));
  Press(SDLK_DELETE);
  ASSERT_EQ(vxReportDef_FindItem(s->def, u"b"), -1);
  const std::string deleted = Replaced(
      expected, "# A note that goes.\n[[item]]\nid = \"b\"\nband = \"detail\"\nrect = [200, 1, 100, 14]\n"
                "text = \"note\"  # a placeholder\n\n", "");
  EXPECT_EQ(text(), deleted);
  Ctrl(SDLK_Z);
  EXPECT_EQ(text(), expected);
  Press(SDLK_Z, SDL_Keymod(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT));
  EXPECT_EQ(text(), deleted);
  Ctrl(SDLK_S);
  EXPECT_FALSE(vx::IsBufferModified(*buffer));
  EXPECT_EQ(ReadFile(path), deleted);
}

TEST_F(ReportPalettesInWindow, OtherDocumentsAndThePreviewHideThePalettesAndBackShowsThem) {
  const std::string form = WriteFile("F.vxform", kForm);
  const std::string text = WriteFile("t.vexa", "x\n");
  ReportSurface* s = OpenReport();
  ASSERT_NE(s, nullptr);
  const int64_t tree = vxListTree_GetCount(P().object_tree);
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(form)));
  Pump();
  EXPECT_FALSE(P().visible);
  EXPECT_EQ(P().surface, nullptr);
  EXPECT_FALSE(Shown(P().containers[0]) || Shown(P().containers[1]));
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(text)));
  Pump();
  EXPECT_FALSE(P().visible);
  vx::ShowOpenBuffer(window, vx::U16(path));
  Pump();
  EXPECT_EQ(P().surface, s);
  EXPECT_TRUE(Shown(P().containers[0]) && Shown(P().containers[1]));
  EXPECT_EQ(vxListTree_GetCount(P().object_tree), tree);
  // The preview has no bands to work on.
  EXPECT_TRUE(vx::RunCommand(window, vx::kCmdFormToggleView));
  Pump();
  EXPECT_FALSE(P().visible);
  EXPECT_TRUE(vx::RunCommand(window, vx::kCmdFormToggleView));
  Pump();
  EXPECT_TRUE(P().visible);
  // Closing the report forgets its canvas.
  EXPECT_TRUE(vx::CloseBuffer(window, buffer));
  Pump();
  EXPECT_EQ(P().surface, nullptr);
}

// A language switch re-texts the report palettes as it does the form's: the
// four captions, the Toolbox's own rows (the chosen tool stays), the Dock
// button's tooltip and a floating side's window caption.
TEST_F(ReportPalettesInWindow, ALanguageSwitchRetextsBothSidesAndAFloatingCaption) {
  ReportSurface* s = OpenReport();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(vx::RunCommand(window, vx::kCmdFormFloatProperties));
  ASSERT_TRUE(WaitFloating(1, true));
  VX_HOST* host = vxForm_Host(P().sides[1].floating_form);
  ASSERT_NE(host, nullptr);
  ASSERT_STREQ(SDL_GetWindowTitle(host->window), "Object Tree");
  const int64_t tool = RowOf(P().toolbox_list, u"field");
  ASSERT_GT(tool, 0);
  ClickRow(P().toolbox_list, tool);
  ASSERT_EQ(vxListTree_GetCurSel(P().toolbox_list), tool);

  ASSERT_TRUE(vx::WriteAtomic(ConfigDir() + "/settings.toml", "[ui]\nlanguage = 'de'\n").Ok());
  vx::ReloadSettings(window);
  Pump();
  EXPECT_EQ(vxLabel_GetText(P().titles[0]), u"Werkzeugkasten");
  EXPECT_EQ(vxLabel_GetText(P().titles[1]), u"Felder");
  EXPECT_EQ(vxLabel_GetText(P().titles[2]), u"Objektbaum");
  EXPECT_EQ(vxLabel_GetText(P().titles[3]), u"Eigenschaften");
  EXPECT_EQ(vxListTree_GetItemText(P().toolbox_list, 0), u"Zeiger");
  EXPECT_EQ(vxListTree_GetCurSel(P().toolbox_list), tool) << "the tool the user chose";
  EXPECT_STREQ(SDL_GetWindowTitle(host->window), "Objektbaum");
  EXPECT_EQ(vxToolbar_GetButtonTooltip(P().sides[1].header_toolbar, 0), u"Andocken");
  EXPECT_EQ(vxToolbar_GetButtonTooltip(P().sides[0].header_toolbar, 0), u"Lösen");

  ASSERT_TRUE(vx::WriteAtomic(ConfigDir() + "/settings.toml", "[ui]\nlanguage = 'en'\n").Ok());
  vx::ReloadSettings(window);
  Pump();
  EXPECT_EQ(vxLabel_GetText(P().titles[0]), u"Toolbox");
  EXPECT_STREQ(SDL_GetWindowTitle(host->window), "Object Tree");
}

TEST_F(ReportPalettesInWindow, FloatAndDockBothSidesByCommandAndTheCloseBoxDocks) {
  ReportSurface* s = OpenReport();
  ASSERT_NE(s, nullptr);
  VXRECT before{};
  vxWidget_WindowRect(s->outer, &before);
  EXPECT_TRUE(vx::RunCommand(window, vx::kCmdFormFloatProperties));
  ASSERT_TRUE(WaitFloating(1, true));
  VX_FORM* tree = P().sides[1].floating_form;
  VX_HOST* host = vxForm_Host(tree);
  ASSERT_NE(host, nullptr);
  EXPECT_STREQ(SDL_GetWindowTitle(host->window), "Object Tree");
  int w = 0, h = 0;
  SDL_GetWindowSize(host->window, &w, &h);
  EXPECT_EQ(w, 290);
  EXPECT_EQ(h, 480);
  // The floating tree still lists the report; the canvas took the tree side's room.
  EXPECT_EQ(vxListTree_GetCount(P().object_tree), 6);
  VXRECT after{};
  vxWidget_WindowRect(s->outer, &after);
  EXPECT_GT(after.right - after.left, before.right - before.left);
  // A click in the floating window selects on the canvas.
  ClickRow(P().object_tree, RowOf(P().object_tree, u"t", 1));
  PumpFor(20);
  EXPECT_EQ(s->selected_items, std::vector<std::u16string>{u"t"});
  vxScreenshot_SaveHost(host, "/tmp/reportwire/report_tree_floating.png");
  // The close box docks the side.
  SDL_Event close{};
  close.type = SDL_EVENT_WINDOW_CLOSE_REQUESTED;
  close.window.windowID = host->windowId;
  Push(close);
  ASSERT_TRUE(WaitFloating(1, false));
  EXPECT_TRUE(Shown(P().containers[1]));
  EXPECT_EQ(P().containers[1]->parent, Client());
  // The toolbox side floats and docks by its command.
  EXPECT_TRUE(vx::RunCommand(window, vx::kCmdFormFloatToolbox));
  ASSERT_TRUE(WaitFloating(0, true));
  EXPECT_EQ(vxListTree_GetItemText(P().toolbox_list, 0), u"Pointer");
  EXPECT_TRUE(vx::RunCommand(window, vx::kCmdFormFloatToolbox));
  ASSERT_TRUE(WaitFloating(0, false));
  VXRECT docked{};
  vxWidget_WindowRect(s->outer, &docked);
  EXPECT_EQ(docked.left, before.left);
  EXPECT_EQ(docked.right, before.right);
}

TEST_F(ReportPalettesInWindow, TheSessionKeepsFloatingGeometryWidthsAndSplits) {
  ReportSurface* s = OpenReport();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(vx::RunCommand(window, vx::kCmdFormFloatProperties));
  ASSERT_TRUE(WaitFloating(1, true));
  SDL_Window* tree = vxForm_Host(P().sides[1].floating_form)->window;
  SDL_SetWindowSize(tree, 300, 400);
  SDL_SetWindowPosition(tree, 40, 50);
  Pump();
  P().left_width = 220;
  P().sides[0].split = 600;
  vx::SaveWindowSession(window);
  auto saved = vx::LoadSession(vx::SessionFilePath(window));
  ASSERT_TRUE(saved.Ok());
  const vx::ReportDesignerPlacement& d = saved.Value().report_designer;
  EXPECT_FALSE(d.toolbox_float);
  EXPECT_TRUE(d.tree_float);
  EXPECT_EQ(d.tree_w, 300);
  EXPECT_EQ(d.tree_h, 400);
  EXPECT_EQ(d.toolbox_cx, 220);
  EXPECT_EQ(d.tree_cx, 0);
  EXPECT_EQ(d.toolbox_split, 600);
  EXPECT_NE(ReadFile(vx::SessionFilePath(window)).find("[report_designer]"), std::string::npos);

  Destroy();
  vx::InitMainWindowRecord(window);
  Create();
  vx::RestoreWindowSession(window, true);
  Pump();
  EXPECT_EQ(P().left_width, 220);
  EXPECT_EQ(P().sides[0].split, 600);
  buffer = vx::FindOpenBuffer(window, vx::U16(path));
  ASSERT_NE(buffer, nullptr);
  vx::ShowOpenBuffer(window, vx::U16(path));
  Pump();
  // The tree side comes back floating at its size; the toolbox side docked at its width.
  ASSERT_TRUE(IsSideFloating(&P(), 1));
  int w = 0, h = 0;
  SDL_GetWindowSize(vxForm_Host(P().sides[1].floating_form)->window, &w, &h);
  EXPECT_EQ(w, 300);
  EXPECT_EQ(h, 400);
  EXPECT_EQ(P().containers[0]->width, 220);
  EXPECT_EQ(vxListTree_GetCount(P().object_tree), 6);
}

// A floating Object Tree kept at a place no display shows (its monitor
// unplugged, the session file edited by hand) opens in sight at the size of
// a first float; one kept on a display keeps its place and size.
TEST_F(ReportPalettesInWindow, AFloatingSideKeptOffEveryDisplayOpensInSight) {
  struct Case {
    const char* x;  // the place written into the session, "" to keep the stored one
    const char* y;
  };
  for (const Case& c : {Case{"60000", "60000"}, Case{"-60000", "40"}, Case{"", ""}}) {
    SCOPED_TRACE(std::string(c.x) + "," + c.y);
    const bool kept = !*c.x;
    ReportSurface* s = OpenReport();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(vx::RunCommand(window, vx::kCmdFormFloatProperties));
    ASSERT_TRUE(WaitFloating(1, true));
    SDL_SetWindowSize(vxForm_Host(P().sides[1].floating_form)->window, 300, 400);
    Pump();
    vx::SaveWindowSession(window);
    const std::string file = vx::SessionFilePath(window);
    std::string text = ReadFile(file);
    for (const auto& [key, value] : {std::pair<std::string, const char*>{"\ntree_x = ", c.x}, {"\ntree_y = ", c.y}}) {
      if (kept) break;
      const size_t at = text.find(key);
      ASSERT_NE(at, std::string::npos) << text;
      const size_t end = text.find('\n', at + key.size());
      text.replace(at + key.size(), end - at - key.size(), value);
    }
    ASSERT_TRUE(vx::WriteAtomic(file, text).Ok());
    Destroy();

    vx::InitMainWindowRecord(window);
    Create();
    vx::RestoreWindowSession(window, true);
    Pump();
    buffer = vx::FindOpenBuffer(window, vx::U16(path));
    ASSERT_NE(buffer, nullptr);
    vx::ShowOpenBuffer(window, vx::U16(path));
    Pump();
    ASSERT_TRUE(IsSideFloating(&P(), 1));
    SDL_Window* again = vxForm_Host(P().sides[1].floating_form)->window;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(again, &x, &y);
    SDL_GetWindowSize(again, &w, &h);
    EXPECT_TRUE(vx::IsOnSomeDisplay(x, y, w)) << x << "," << y;
    EXPECT_EQ(w, kept ? 300 : 290);
    EXPECT_EQ(h, kept ? 400 : 480);
    Destroy();
    vx::InitMainWindowRecord(window);
  }
}


// A field taken from the Fields list and put in the detail band, then moved
// by the arrow keys and sized by Shift+arrows, a number the sheet refuses,
// the field copied and pasted twice, saved, closed and opened again.
TEST_F(ReportPalettesInWindow, AFieldPlacedNudgedPastedTwiceAndSavedComesBackWhole) {
  ReportSurface* s = OpenReport();
  ASSERT_NE(s, nullptr);
  auto item = [&](std::u16string_view id) -> const VXREPORTDEF_ITEM* {
    const int32_t at = vxReportDef_FindItem(s->def, id);
    return at < 0 ? nullptr : &s->def->items[size_t(at)];
  };
  ClickRow(P().fields_list, RowOf(P().fields_list, u"Customer"));
  ASSERT_EQ(s->tool, u"field:f|Orders|Customer");
  VXRECT canvas{};
  vxWidget_WindowRect(s->canvas, &canvas);
  // In the detail band, left of its first item.
  const VXRECT a = ReportSurface_ItemRect(s, vxReportDef_FindItem(s->def, u"a"));
  const size_t items = s->def->items.size();
  Click(float(canvas.left + (ReportSurface_PageLeft(s) + a.left) / 2), float(canvas.top + (a.top + a.bottom) / 2));
  ASSERT_EQ(s->tool, u"");
  ASSERT_EQ(s->selected_items.size(), 1u);
  const std::u16string placed = s->selected_items[0];
  ASSERT_NE(item(placed), nullptr);
  EXPECT_EQ(item(placed)->band, u"detail");
  EXPECT_EQ(item(placed)->kind, u"field");
  EXPECT_EQ(item(placed)->expr, u"[Customer]");
  // Its bold label in the report header above, at the field's x and width.
  ASSERT_EQ(s->def->items.size(), items + 2);
  const VXREPORTDEF_ITEM& label = s->def->items.back();
  EXPECT_EQ(label.band, u"title");
  EXPECT_EQ(label.kind, u"text");
  EXPECT_EQ(label.text, u"Customer");
  EXPECT_TRUE(label.bold);
  EXPECT_FLOAT_EQ(label.rect[0], item(placed)->rect[0]);
  EXPECT_FLOAT_EQ(label.rect[2], item(placed)->rect[2]);
  EXPECT_FLOAT_EQ(label.rect[1], std::max(0.0f, 30 - item(placed)->rect[3] - 2));
  ASSERT_TRUE(PumpUntil([&] { return P().sheet.key == u"item:" + placed; }));

  const float g = ReportGridStep(s->def);
  const VXREPORTDEF_ITEM start = *item(placed);
  vxHost_SetFocus(s->canvas->host, s->canvas);
  Press(SDLK_RIGHT);
  Press(SDLK_RIGHT);
  Press(SDLK_DOWN);
  EXPECT_FLOAT_EQ(item(placed)->rect[0], RoundToHundredths(RoundToHundredths(start.rect[0] + g) + g));
  EXPECT_FLOAT_EQ(item(placed)->rect[1], RoundToHundredths(start.rect[1] + g));
  Press(SDLK_RIGHT, SDL_KMOD_LSHIFT);
  Press(SDLK_UP, SDL_KMOD_LSHIFT);
  EXPECT_FLOAT_EQ(item(placed)->rect[2], RoundToHundredths(start.rect[2] + g));
  EXPECT_FLOAT_EQ(item(placed)->rect[3], std::max(1.0f, RoundToHundredths(start.rect[3] - g)));
  EXPECT_FLOAT_EQ(item(placed)->rect[1], RoundToHundredths(start.rect[1] + g)) << "sizing does not move";
  const VXREPORTDEF_ITEM nudged = *item(placed);
  // The sheet follows the keys.
  ASSERT_TRUE(PumpUntil([&] { return SheetEditor(u"w") && vxTextBox_GetText(SheetEditor(u"w")) == FormatPoints(nudged.rect[2]); }));

  // A refused number: the status bar names it, the box shows the old value.
  ClickWidget(SheetEditor(u"w"));
  Ctrl(SDLK_A);
  Type("wide");
  Press(SDLK_RETURN);
  EXPECT_EQ(window.StatusMessage, u"w: a number, please");
  EXPECT_EQ(vxTextBox_GetText(SheetEditor(u"w")), FormatPoints(nudged.rect[2]));
  EXPECT_FLOAT_EQ(item(placed)->rect[2], nudged.rect[2]);

  // Copied once, pasted twice: two new ids, each one grid step from the copy.
  vxHost_SetFocus(s->canvas->host, s->canvas);
  Ctrl(SDLK_C);
  ASSERT_TRUE(ReportSurface_CanPaste(s));
  Ctrl(SDLK_V);
  ASSERT_EQ(s->selected_items.size(), 1u);
  const std::u16string first = s->selected_items[0];
  Ctrl(SDLK_V);
  ASSERT_EQ(s->selected_items.size(), 1u);
  const std::u16string second = s->selected_items[0];
  std::vector<std::u16string> ids;
  for (const VXREPORTDEF_ITEM& it : s->def->items) ids.push_back(vx::LowerAscii(it.id));
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "every id once";
  for (const std::u16string& id : {first, second}) {
    SCOPED_TRACE(vx::U8(id));
    ASSERT_NE(item(id), nullptr);
    EXPECT_NE(id, placed);
    EXPECT_EQ(item(id)->band, u"detail");
    EXPECT_EQ(item(id)->expr, u"[Customer]");
    EXPECT_FLOAT_EQ(item(id)->rect[0], RoundToHundredths(nudged.rect[0] + g));
    EXPECT_FLOAT_EQ(item(id)->rect[1], RoundToHundredths(nudged.rect[1] + g));
    EXPECT_FLOAT_EQ(item(id)->rect[2], nudged.rect[2]);
  }
  EXPECT_NE(first, second);
  // Undo takes the second paste back alone, Redo brings it again.
  Ctrl(SDLK_Z);
  EXPECT_EQ(item(second), nullptr);
  EXPECT_NE(item(first), nullptr);
  Press(SDLK_Z, SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT);
  EXPECT_NE(item(second), nullptr);

  // Saved, closed and opened again: the same items where they were.
  const std::u16string text = vx::GetBufferText(*buffer);
  Ctrl(SDLK_S);
  EXPECT_FALSE(vx::IsBufferModified(*buffer));
  EXPECT_EQ(vx::U16(ReadFile(path)), text);
  // Each pasted field is written as an item table of the file: id, band,
  // kind, its rect in points, then its expression.
  for (const std::u16string& id : {first, second}) {
    const VXREPORTDEF_ITEM& it = *item(id);
    const std::u16string table = u"\n[[item]]\nid = \"" + id + u"\"\nband = \"detail\"\nkind = \"field\"\nrect = [" +
                                 FormatPoints(it.rect[0]) + u", " + FormatPoints(it.rect[1]) + u", " +
                                 FormatPoints(it.rect[2]) + u", " + FormatPoints(it.rect[3]) +
                                 u"]\nexpr = \"[Customer]\"\n";
    EXPECT_NE(text.find(table), std::u16string::npos) << vx::U8(table) << "\nin\n" << vx::U8(text);
  }
  std::vector<VXREPORTDEF_ITEM> saved(s->def->items.begin(), s->def->items.end());
  ASSERT_TRUE(vx::CloseBuffer(window, buffer));
  Pump();
  ASSERT_EQ(vx::FindOpenBuffer(window, vx::U16(path)), nullptr);
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(path)));
  Pump();
  buffer = vx::FindOpenBuffer(window, vx::U16(path));
  ASSERT_NE(buffer, nullptr);
  s = buffer->ReportDesigner;
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->def->items.size(), saved.size());
  for (size_t i = 0; i < saved.size(); ++i) {
    SCOPED_TRACE(vx::U8(saved[i].id));
    EXPECT_EQ(s->def->items[i].id, saved[i].id);
    EXPECT_EQ(s->def->items[i].band, saved[i].band);
    EXPECT_EQ(s->def->items[i].expr, saved[i].expr);
    for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(s->def->items[i].rect[k], saved[i].rect[k]);
  }
  EXPECT_FALSE(vx::IsBufferModified(*buffer));
  ShowPreviewAndBack(s);
}


// The "..." of a field's expr row opens the Expression dialog on the
// current text: a bad expression typed there and Enter keep the dialog open
// with the check's message, Escape then leaves the old expression; a good one
// and Enter store it as one undo step.
struct TypedExpression {
  static inline std::u16string message;
  static inline bool stayedOpen = false;
  static inline const char* typed = nullptr;
  static inline SDL_Keycode last = SDLK_ESCAPE;
  static void Step(ExpressionDialog* d) {
    using dlgtest::DialogTest;
    VX_HOST* h = d->form->Host;
    DialogTest::Key(h, SDLK_A, SDL_KMOD_LCTRL);
    DialogTest::Type(h, "[Nope] * 2");
    DialogTest::Key(h, SDLK_RETURN);
    stayedOpen = d->in_modal_loop && !d->accepted;
    message = vxLabel_GetText(d->message_label);
    if (typed) {
      DialogTest::Key(h, SDLK_A, SDL_KMOD_LCTRL);
      DialogTest::Type(h, typed);
    }
    DialogTest::QueueKey(h, last);
  }
};

TEST_F(ReportPalettesInWindow, TheExpressionDialogRefusesABadExpressionAndEscapeKeepsTheOld) {
  ReportSurface* s = OpenReport();
  ASSERT_NE(s, nullptr);
  auto expr = [&] { return s->def->items[size_t(vxReportDef_FindItem(s->def, u"a"))].expr; };
  ClickRow(P().object_tree, RowOf(P().object_tree, u"a", 1));
  ASSERT_TRUE(PumpUntil([&] { return P().sheet.key == u"item:a" && SheetRowNamed(u"expr") && SheetRowNamed(u"expr")->dots; }));
  const std::u16string before = vx::GetBufferText(*buffer);
  using Held = WhenHeld<ExpressionDialog>;
  struct Case {
    const char* typed;
    SDL_Keycode last;
    std::u16string expected;
  } cases[] = {
      {nullptr, SDLK_ESCAPE, u"[Customer]"},
      {"[Customer] & \"!\"", SDLK_RETURN, u"[Customer] & \"!\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed ? c.typed : "escape");
    TypedExpression::typed = c.typed;
    TypedExpression::last = c.last;
    TypedExpression::message.clear();
    Held::Arm(window, &vx::MainWindow::ExpressionDialogState, TypedExpression::Step);
    vxScrollPanel_ScrollIntoView(P().sheet.panel, SheetRowNamed(u"expr")->dots, 0);
    Pump();
    ClickWidget(SheetRowNamed(u"expr")->dots);
    ASSERT_TRUE(Held::seen);
    EXPECT_TRUE(TypedExpression::stayedOpen);
    EXPECT_NE(TypedExpression::message.find(u"Nope"), std::u16string::npos) << vx::U8(TypedExpression::message);
    EXPECT_EQ(window.ExpressionDialogState, nullptr);
    EXPECT_EQ(expr(), c.expected);
    ASSERT_TRUE(PumpUntil([&] { return SheetRowNamed(u"expr") && vxTextBox_GetText(SheetRowNamed(u"expr")->editor) == c.expected; }));
  }
  vxHost_SetFocus(s->canvas->host, s->canvas);
  Ctrl(SDLK_Z);
  EXPECT_EQ(expr(), u"[Customer]");
  EXPECT_EQ(vx::GetBufferText(*buffer), before);
}

// The parameters table driven by its buttons: two entries added, the second
// renamed, moved up, the first deleted, all taken by OK as one step; then
// a long chain of undo and redo over the report's edits.
struct ParamsByButtons {
  static inline std::vector<std::u16string> labels;
  static void Step(ReportTableDialog* d) {
    using dlgtest::DialogTest;
    VX_HOST* h = d->form->Host;
    DialogTest::Click(d->add_button);
    DialogTest::Click(d->add_button);
    VX_WIDGET* name = nullptr;
    for (const TableEditor& e : d->editors)
      if (e.key == u"name") name = e.editor;
    if (!name) {
      EndReportTableDialog(d, false);
      return;
    }
    DialogTest::Click(name);
    DialogTest::Key(h, SDLK_A, SDL_KMOD_LCTRL);
    DialogTest::Type(h, "MinAmt");
    DialogTest::Click(d->up_button);
    labels.clear();
    for (int32_t i = 0; i < TableRowCount(&d->context); ++i) labels.push_back(TableEntryLabel(&d->context, i));
    labels.push_back(u"current " + vx::U16(std::to_string(d->current_entry)));
    DialogTest::Click(d->down_button);
    DialogTest::Click(d->delete_button);
    for (int32_t i = 0; i < TableRowCount(&d->context); ++i) labels.push_back(TableEntryLabel(&d->context, i));
    DialogTest::QueueClick(d->ok_button);
  }
};

TEST_F(ReportPalettesInWindow, TableEntriesAddedMovedAndDeletedByTheButtonsUndoInAChain) {
  ReportSurface* s = OpenReport();
  ASSERT_NE(s, nullptr);
  std::vector<std::u16string> texts{vx::GetBufferText(*buffer)};
  using Held = WhenHeld<ReportTableDialog>;
  Held::Arm(window, &vx::MainWindow::ReportDialogState, ParamsByButtons::Step);
  ClickRow(P().toolbox_list, RowOf(P().toolbox_list, u"Parameters..."));
  ASSERT_TRUE(Held::seen);
  EXPECT_EQ(window.ReportDialogState, nullptr);
  // Up moved the renamed second entry first and kept it selected.
  EXPECT_EQ(ParamsByButtons::labels,
            (std::vector<std::u16string>{u"@MinAmt", u"@Param1", u"current 0", u"@Param1"}));
  ASSERT_EQ(s->def->params.size(), 1u);
  EXPECT_EQ(s->def->params[0].name, u"Param1");
  texts.push_back(vx::GetBufferText(*buffer));
  ASSERT_NE(texts[1], texts[0]);

  // Two more edits on the canvas, then back through all of them and forth.
  ClickRow(P().object_tree, RowOf(P().object_tree, u"a", 1));
  vxHost_SetFocus(s->canvas->host, s->canvas);
  Press(SDLK_RIGHT);
  texts.push_back(vx::GetBufferText(*buffer));
  Press(SDLK_DELETE);
  texts.push_back(vx::GetBufferText(*buffer));
  ASSERT_EQ(vxReportDef_FindItem(s->def, u"a"), -1);
  for (size_t i = texts.size() - 1; i > 0; --i) {
    Ctrl(SDLK_Z);
    EXPECT_EQ(vx::GetBufferText(*buffer), texts[i - 1]) << "undo to " << i - 1;
  }
  EXPECT_TRUE(s->def->params.empty());
  EXPECT_FALSE(vx::IsBufferModified(*buffer));
  for (size_t i = 1; i < texts.size(); ++i) {
    Press(SDLK_Z, SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT);
    EXPECT_EQ(vx::GetBufferText(*buffer), texts[i]) << "redo to " << i;
  }
  EXPECT_EQ(vxReportDef_FindItem(s->def, u"a"), -1);
  ASSERT_EQ(s->def->params.size(), 1u);
  ShowPreviewAndBack(s);
}


// Group levels reordered and removed in Group and sort: the second level
// moved up takes level 0 with its footer and its descending key, the main
// source's sort follows, and deleting the new first level leaves one level
// whose bands and sort are whole.
constexpr const char* kGroupedReport =
    "format = 1\n"
    "[report]\ntitle = \"Sales\"\n"
    "[[source]]\nname = \"Orders\"\nsort = \"[Customer], [Region] desc, [Amount]\"\n"
    "[[source.field]]\nname = \"Customer\"\n"
    "[[source.field]]\nname = \"Region\"\n"
    "[[source.field]]\nname = \"Amount\"\nkind = \"int\"\n"
    "[[band]]\nid = \"gh1\"\nkind = \"group_header\"\nlevel = 0\ngroup = \"[Customer]\"\nheight = 16\n"
    "[[band]]\nid = \"gh2\"\nkind = \"group_header\"\nlevel = 1\ngroup = \"[Region]\"\nheight = 16\n"
    "[[band]]\nid = \"detail\"\nkind = \"detail\"\nsource = \"Orders\"\nheight = 16\n"
    "[[band]]\nid = \"gf2\"\nkind = \"group_footer\"\nlevel = 1\nheight = 16\n"
    "[[item]]\nid = \"c\"\nband = \"gh1\"\nkind = \"field\"\nexpr = \"[Customer]\"\nrect = [10, 1, 150, 14]\n"
    "[[item]]\nid = \"r\"\nband = \"gh2\"\nkind = \"field\"\nexpr = \"[Region]\"\nrect = [10, 1, 150, 14]\n"
    "[[item]]\nid = \"a\"\nband = \"detail\"\nkind = \"field\"\nexpr = \"[Amount]\"\nrect = [10, 1, 150, 14]\n";

struct GroupsReordered {
  static inline std::u16string sortAfterUp, sortAfterDelete;
  static inline int32_t currentAfterUp = -2;
  static void Step(ReportTableDialog* d) {
    using dlgtest::DialogTest;
    VX_HOST* h = d->form->Host;
    // The second level, picked with a click on its row.
    VX_WIDGET* rows = vxListTree_GetRowsWidget(d->entry_list);
    VXRECT r{};
    vxWidget_WindowRect(rows, &r);
    const int64_t rh = vxListTree_GetRowHeightPx(d->entry_list);
    uint32_t win = 0;
    float x = 0, y = 0;
    vxHost_ToWindowPoint(h, float(r.left + 30), float(r.top + rh + rh / 2), &win, &x, &y);
    DialogTest::Push(sdltest::MotionEvent(win, x, y));
    for (bool down : {true, false}) DialogTest::Push(sdltest::ButtonEvent(win, down, SDL_BUTTON_LEFT, x, y, 1));
    DialogTest::Pump();
    if (d->current_entry != 1) {
      EndReportTableDialog(d, false);
      return;
    }
    DialogTest::Click(d->up_button);
    currentAfterUp = d->current_entry;
    sortAfterUp = d->working_copy->sources[0].sort;
    DialogTest::Click(d->delete_button);
    sortAfterDelete = d->working_copy->sources[0].sort;
    DialogTest::QueueClick(d->ok_button);
  }
};

TEST_F(ReportPalettesInWindow, GroupLevelsMovedUpAndRemovedKeepTheirBandsAndTheSort) {
  ReportSurface* s = OpenReport("R/Sales.vxreport", kGroupedReport);
  ASSERT_NE(s, nullptr);
  const std::u16string before = vx::GetBufferText(*buffer);
  // The Region level's item is selected and shown in Properties.
  ClickRow(P().object_tree, RowOf(P().object_tree, u"r", 1));
  ASSERT_TRUE(PumpUntil([&] { return P().sheet.key == u"item:r"; }));
  using Held = WhenHeld<ReportTableDialog>;
  GroupsReordered::currentAfterUp = -2;
  Held::Arm(window, &vx::MainWindow::ReportDialogState, GroupsReordered::Step);
  ClickRow(P().toolbox_list, RowOf(P().toolbox_list, u"Group and sort..."));
  ASSERT_TRUE(Held::seen);
  EXPECT_EQ(window.ReportDialogState, nullptr);
  EXPECT_EQ(GroupsReordered::currentAfterUp, 0);
  EXPECT_EQ(GroupsReordered::sortAfterUp, u"[Region] desc, [Customer], [Amount]");
  EXPECT_EQ(GroupsReordered::sortAfterDelete, u"[Customer], [Amount]");
  // Left: the Customer level as level 0 with its item; the Region level's
  // header, footer and item went with it.
  auto band = [&](const char16_t* id) { return vxReportDef_FindBand(s->def, id); };
  ASSERT_GE(band(u"gh1"), 0);
  EXPECT_EQ(s->def->bands[size_t(band(u"gh1"))].level, 0);
  EXPECT_EQ(band(u"gh2"), -1);
  EXPECT_EQ(band(u"gf2"), -1);
  EXPECT_EQ(vxReportDef_FindItem(s->def, u"r"), -1);
  EXPECT_GE(vxReportDef_FindItem(s->def, u"c"), 0);
  EXPECT_EQ(s->def->sources[0].sort, u"[Customer], [Amount]");
  // The removed item is no longer selected, nor in Properties or the tree.
  EXPECT_TRUE(s->selected_items.empty());
  EXPECT_TRUE(PumpUntil([&] { return P().sheet.key.empty(); })) << vx::U8(P().sheet.key);
  EXPECT_EQ(RowOf(P().object_tree, u"r", 1), -1);
  EXPECT_EQ(RowOf(P().object_tree, u"gh2", 1), -1);
  ShowPreviewAndBack(s);
  vxHost_SetFocus(s->canvas->host, s->canvas);
  Ctrl(SDLK_Z);
  EXPECT_EQ(vx::GetBufferText(*buffer), before) << "the dialog's edits are one step";
}


// Keys on the canvas as a user presses them: Tab and Shift+Tab walk the
// items and wrap, Ctrl+arrows step by a tenth of a point, an item at the
// left edge stays there, Escape clears the selection.
TEST_F(ReportPalettesInWindow, CanvasKeysWalkStepFinelyAndStopAtTheEdge) {
  ReportSurface* s = OpenReport();
  ASSERT_NE(s, nullptr);
  auto rect = [&](const char16_t* id) { return s->def->items[size_t(vxReportDef_FindItem(s->def, id))].rect; };
  VXRECT canvas{};
  vxWidget_WindowRect(s->canvas, &canvas);
  const VXRECT a = ReportSurface_ItemRect(s, vxReportDef_FindItem(s->def, u"a"));
  Click(float(canvas.left + a.left + 10), float(canvas.top + (a.top + a.bottom) / 2));
  ASSERT_EQ(s->selected_items, std::vector<std::u16string>{u"a"});
  struct Step {
    SDL_Keycode key;
    SDL_Keymod mod;
    const char16_t* selected;
  } walk[] = {{SDLK_TAB, SDL_KMOD_NONE, u"b"},
              {SDLK_TAB, SDL_KMOD_NONE, u"t"},
              {SDLK_TAB, SDL_KMOD_LSHIFT, u"b"},
              {SDLK_TAB, SDL_KMOD_LSHIFT, u"a"}};
  for (const Step& st : walk) {
    Press(st.key, st.mod);
    ASSERT_EQ(s->selected_items, std::vector<std::u16string>{st.selected});
    EXPECT_EQ(vxHost_Focus(Host()), s->canvas);
  }
  Press(SDLK_RIGHT, SDL_KMOD_LCTRL);
  Press(SDLK_RIGHT, SDL_KMOD_LCTRL);
  Press(SDLK_DOWN, SDL_KMOD_LCTRL);
  EXPECT_FLOAT_EQ(rect(u"a")[0], 10.2f);
  EXPECT_FLOAT_EQ(rect(u"a")[1], 1.1f);
  for (int i = 0; i < 40; ++i) Press(SDLK_LEFT);
  EXPECT_FLOAT_EQ(rect(u"a")[0], 0);
  Press(SDLK_ESCAPE);
  EXPECT_TRUE(s->selected_items.empty());
  EXPECT_FLOAT_EQ(rect(u"a")[0], 0);
}


// Cut from one report and pasted into another one's selected band: the
// item lands on that band under an id the second report does not have, and
// each report undoes its own step.
TEST_F(ReportPalettesInWindow, AnItemCutFromOneReportIsPastedOnTheBandSelectedInAnother) {
  ReportSurface* first = OpenReport("R/Sales.vxreport");
  ASSERT_NE(first, nullptr);
  vx::EditBuffer* firstBuffer = buffer;
  const std::string firstPath = path;
  const std::u16string firstText = vx::GetBufferText(*firstBuffer);
  ClickRow(P().object_tree, RowOf(P().object_tree, u"a", 1));
  ASSERT_EQ(first->selected_items, std::vector<std::u16string>{u"a"});
  vxHost_SetFocus(first->canvas->host, first->canvas);
  Ctrl(SDLK_X);
  EXPECT_EQ(vxReportDef_FindItem(first->def, u"a"), -1);
  ASSERT_TRUE(ReportSurface_CanPaste(first));

  ReportSurface* second = OpenReport("R/Other.vxreport");
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, first);
  const std::u16string secondText = vx::GetBufferText(*buffer);
  ASSERT_TRUE(PumpUntil([&] { return P().surface == second; }));
  ClickRow(P().object_tree, RowOf(P().object_tree, u"title", 1));
  ASSERT_EQ(second->selected_band, u"title");
  vxHost_SetFocus(second->canvas->host, second->canvas);
  Ctrl(SDLK_V);
  ASSERT_EQ(second->selected_items.size(), 1u);
  const std::u16string pasted = second->selected_items[0];
  EXPECT_EQ(pasted, u"a1") << "the second report has an item a";
  const int32_t at = vxReportDef_FindItem(second->def, pasted);
  ASSERT_GE(at, 0);
  EXPECT_EQ(second->def->items[size_t(at)].band, u"title");
  EXPECT_EQ(second->def->items[size_t(at)].expr, u"[Customer]");
  EXPECT_FLOAT_EQ(second->def->items[size_t(at)].rect[0], RoundToHundredths(10 + ReportGridStep(second->def)));
  // The tree is refilled on the palettes' next timer tick.
  EXPECT_TRUE(PumpUntil([&] { return RowOf(P().object_tree, pasted, 1) >= 0; }));
  ShowPreviewAndBack(second);

  Ctrl(SDLK_Z);
  EXPECT_EQ(vx::GetBufferText(*buffer), secondText);
  EXPECT_NE(vx::GetBufferText(*firstBuffer), firstText) << "the cut stays in the first report";
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(firstPath)));
  ASSERT_EQ(vx::GetActiveBuffer(window), firstBuffer);
  ASSERT_TRUE(PumpUntil([&] { return P().surface == first; }));
  vxHost_SetFocus(first->canvas->host, first->canvas);
  Ctrl(SDLK_Z);
  EXPECT_EQ(vx::GetBufferText(*firstBuffer), firstText);
  EXPECT_GE(vxReportDef_FindItem(first->def, u"a"), 0);
}


// The rules row's "..." opens the item's Conditional styles: a rule added
// with "+" and its condition typed, OK; the row counts it, the file holds
// it, and Undo takes it back.
struct RuleAdded {
  static inline std::u16string title;
  static void Step(ReportTableDialog* d) {
    using dlgtest::DialogTest;
    title = vx::U16(FormTitle(d->form));
    DialogTest::Click(d->add_button);
    VX_WIDGET* when = nullptr;
    for (const TableEditor& e : d->editors)
      if (e.key == u"when") when = e.editor;
    if (!when) {
      EndReportTableDialog(d, false);
      return;
    }
    DialogTest::Click(when);
    DialogTest::Type(d->form->Host, "[Customer] = \"Ann\"");
    DialogTest::QueueClick(d->ok_button);
  }
};

TEST_F(ReportPalettesInWindow, ARuleAddedInConditionalStylesIsCountedSavedAndUndone) {
  ReportSurface* s = OpenReport();
  ASSERT_NE(s, nullptr);
  const std::u16string before = vx::GetBufferText(*buffer);
  ClickRow(P().object_tree, RowOf(P().object_tree, u"a", 1));
  ASSERT_TRUE(PumpUntil([&] { return P().sheet.key == u"item:a" && SheetRowNamed(u"rules") && SheetRowNamed(u"rules")->dots; }));
  EXPECT_EQ(vxLabel_GetText(SheetRowNamed(u"rules")->editor), u"0");
  using Held = WhenHeld<ReportTableDialog>;
  Held::Arm(window, &vx::MainWindow::ReportDialogState, RuleAdded::Step);
  vxScrollPanel_ScrollIntoView(P().sheet.panel, SheetRowNamed(u"rules")->dots, 0);
  Pump();
  ClickWidget(SheetRowNamed(u"rules")->dots);
  ASSERT_TRUE(Held::seen);
  EXPECT_EQ(RuleAdded::title, u"Conditional styles");
  EXPECT_EQ(window.ReportDialogState, nullptr);
  const VXREPORTDEF_ITEM& a = s->def->items[size_t(vxReportDef_FindItem(s->def, u"a"))];
  ASSERT_EQ(a.rules.size(), 1u);
  EXPECT_EQ(a.rules[0].when, u"[Customer] = \"Ann\"");
  ASSERT_TRUE(PumpUntil([&] { return SheetRowNamed(u"rules") && vxLabel_GetText(SheetRowNamed(u"rules")->editor) == u"1"; }));
  EXPECT_NE(vx::GetBufferText(*buffer).find(u"  [[item.rule]]\n  when = \"[Customer] = \\\"Ann\\\"\"\n"),
            std::u16string::npos)
      << vx::U8(vx::GetBufferText(*buffer));
  ShowPreviewAndBack(s);
  Ctrl(SDLK_Z);
  EXPECT_EQ(vx::GetBufferText(*buffer), before);
  EXPECT_TRUE(PumpUntil([&] { return SheetRowNamed(u"rules") && vxLabel_GetText(SheetRowNamed(u"rules")->editor) == u"0"; }));
}


// Ids typed into the sheet: another item's id in other letters and a
// non-name are refused with the status line's message and the old id comes
// back; the item's own id in capitals is taken and stays selected; a band
// renamed takes its items along, and one Undo takes each rename back.
TEST_F(ReportPalettesInWindow, IdsTypedIntoTheSheetAreRefusedOrTakenWithTheSelection) {
  ReportSurface* s = OpenReport();
  ASSERT_NE(s, nullptr);
  auto typeId = [&](const char* value) {
    ClickWidget(SheetEditor(u"id"));
    Ctrl(SDLK_A);
    Type(value);
    Press(SDLK_RETURN);
  };
  ClickRow(P().object_tree, RowOf(P().object_tree, u"b", 1));
  ASSERT_TRUE(PumpUntil([&] { return P().sheet.key == u"item:b" && SheetEditor(u"id"); }));
  const std::u16string before = vx::GetBufferText(*buffer);
  struct Refused {
    const char* typed;
    const char16_t* message;
  } refused[] = {{"A", u"id: A: an item has that id"}, {"1x", u"id: 1x: not a name"}, {"t x", u"id: t x: not a name"}};
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.typed);
    window.StatusMessage.clear();
    typeId(r.typed);
    EXPECT_EQ(window.StatusMessage, r.message);
    EXPECT_EQ(vxTextBox_GetText(SheetEditor(u"id")), u"b");
    EXPECT_GE(vxReportDef_FindItem(s->def, u"b"), 0);
    EXPECT_EQ(vx::GetBufferText(*buffer), before);
  }
  typeId("B");
  EXPECT_EQ(s->selected_items, std::vector<std::u16string>{u"B"});
  EXPECT_TRUE(PumpUntil([&] { return P().sheet.key == u"item:B"; }));
  const std::u16string renamedItem = vx::GetBufferText(*buffer);
  EXPECT_NE(renamedItem.find(u"id = \"B\""), std::u16string::npos);

  ClickRow(P().object_tree, RowOf(P().object_tree, u"detail", 1));
  ASSERT_TRUE(PumpUntil([&] { return P().sheet.key == u"band:detail" && SheetEditor(u"id"); }));
  typeId("Rows");
  EXPECT_EQ(s->selected_band, u"Rows");
  for (const VXREPORTDEF_ITEM& it : s->def->items) {
    if (it.id == u"t") continue;
    EXPECT_EQ(it.band, u"Rows") << vx::U8(it.id);
  }
  ShowPreviewAndBack(s);
  Ctrl(SDLK_Z);
  EXPECT_EQ(vx::GetBufferText(*buffer), renamedItem);
  Ctrl(SDLK_Z);
  EXPECT_EQ(vx::GetBufferText(*buffer), before);
}


// Data sources through their dialog: the source a band shows is not
// deleted and the label says which band; a new source named as the old one
// in other letters is refused; Escape after all of it changes nothing, and
// the same steps with OK keep the new source and its fields.
struct SourcesEdited {
  static inline std::vector<std::u16string> messages;
  static inline SDL_Keycode last = SDLK_ESCAPE;
  static VX_WIDGET* Editor(ReportTableDialog* d, std::u16string_view key) {
    for (const TableEditor& e : d->editors)
      if (e.key == key) return e.editor;
    return nullptr;
  }
  static void TypeInto(ReportTableDialog* d, std::u16string_view key, const char* text) {
    using dlgtest::DialogTest;
    DialogTest::Click(Editor(d, key));
    DialogTest::Key(d->form->Host, SDLK_A, SDL_KMOD_LCTRL);
    DialogTest::Type(d->form->Host, text);
    DialogTest::Key(d->form->Host, SDLK_TAB);
  }
  static void Step(ReportTableDialog* d) {
    using dlgtest::DialogTest;
    messages.clear();
    DialogTest::Click(d->delete_button);
    messages.push_back(vxLabel_GetText(d->message_label));
    DialogTest::Click(d->add_button);
    if (!Editor(d, u"name") || !Editor(d, u"fields")) {
      EndReportTableDialog(d, false);
      return;
    }
    TypeInto(d, u"name", "ORDERS");
    messages.push_back(vxLabel_GetText(d->message_label));
    TypeInto(d, u"name", "Returns");
    // The fields box is the last row, below the panel's fold: the Tab key
    // walks down to it from the kind row the name's Tab went to.
    for (int i = 0; i < 10 && vxHost_Focus(d->form->Host) != Editor(d, u"fields"); ++i)
      DialogTest::Key(d->form->Host, SDLK_TAB);
    messages.push_back(vxHost_Focus(d->form->Host) == Editor(d, u"fields") ? u"at fields" : u"not at fields");
    DialogTest::Type(d->form->Host, "Customer, Amount:int");
    DialogTest::Key(d->form->Host, SDLK_TAB);
    messages.push_back(vxLabel_GetText(d->message_label));
    messages.push_back(GetTableValue(&d->context, 1, u"fields"));
    for (int32_t i = 0; i < TableRowCount(&d->context); ++i) messages.push_back(TableEntryLabel(&d->context, i));
    DialogTest::Click(d->entry_list);
    DialogTest::QueueKey(d->form->Host, last);
  }
};

TEST_F(ReportPalettesInWindow, SourcesKeepTheOneABandShowsAndRefuseATakenName) {
  ReportSurface* s = OpenReport();
  ASSERT_NE(s, nullptr);
  const std::u16string before = vx::GetBufferText(*buffer);
  using Held = WhenHeld<ReportTableDialog>;
  for (SDL_Keycode last : {SDLK_ESCAPE, SDLK_RETURN}) {
    SCOPED_TRACE(last == SDLK_ESCAPE ? "Escape" : "Enter");
    SourcesEdited::last = last;
    Held::Arm(window, &vx::MainWindow::ReportDialogState, SourcesEdited::Step);
    ClickRow(P().toolbox_list, RowOf(P().toolbox_list, u"Data sources..."));
    ASSERT_TRUE(Held::seen);
    EXPECT_EQ(window.ReportDialogState, nullptr);
    EXPECT_EQ(SourcesEdited::messages,
              (std::vector<std::u16string>{u"Orders: band 'detail' shows it", u"name: ORDERS: a source has that name",
                                           u"at fields", u"", u"Customer, Amount:int", u"Orders  host",
                                           u"Returns  host"}));
    if (last == SDLK_ESCAPE) {
      EXPECT_EQ(vx::GetBufferText(*buffer), before);
      continue;
    }
    ASSERT_EQ(s->def->sources.size(), 2u);
    EXPECT_EQ(s->def->sources[1].name, u"Returns");
    ASSERT_EQ(s->def->sources[1].fields.size(), 2u);
    EXPECT_EQ(s->def->sources[1].fields[1].name, u"Amount");
    EXPECT_EQ(s->def->sources[1].fields[1].kind, 2);
  }
  ShowPreviewAndBack(s);
  vxHost_SetFocus(s->canvas->host, s->canvas);
  Ctrl(SDLK_Z);
  EXPECT_EQ(vx::GetBufferText(*buffer), before);
}


// The descending box of a level clicked and the table-wide sort keys typed
// in Group and sort: the main source's sort follows each, and OK keeps it.
struct GroupOrderEdited {
  static inline std::vector<std::u16string> sorts;
  static VX_WIDGET* Editor(ReportTableDialog* d, std::u16string_view key, int32_t entry) {
    for (const TableEditor& e : d->editors)
      if (e.key == key && e.entry == entry) return e.editor;
    return nullptr;
  }
  static void Step(ReportTableDialog* d) {
    using dlgtest::DialogTest;
    sorts.clear();
    VX_WIDGET* descending = Editor(d, u"descending", 0);
    VX_WIDGET* sort = Editor(d, u"sort", -1);
    if (!descending || !sort) {
      EndReportTableDialog(d, false);
      return;
    }
    sorts.push_back(vxTextBox_GetText(sort));
    vxScrollPanel_ScrollIntoView(d->editors_panel, descending, 0);
    DialogTest::Click(descending);
    sorts.push_back(d->working_copy->sources[0].sort);
    vxScrollPanel_ScrollIntoView(d->editors_panel, sort, 0);
    DialogTest::Pump();
    DialogTest::Click(sort);
    DialogTest::Key(d->form->Host, SDLK_A, SDL_KMOD_LCTRL);
    DialogTest::Type(d->form->Host, " [Amount] desc ");
    DialogTest::Key(d->form->Host, SDLK_RETURN);
    sorts.push_back(d->working_copy->sources[0].sort);
  }
};

TEST_F(ReportPalettesInWindow, GroupOrderAndExtraSortKeysWriteTheMainSourcesSort) {
  ReportSurface* s = OpenReport("R/Sales.vxreport", kGroupedReport);
  ASSERT_NE(s, nullptr);
  using Held = WhenHeld<ReportTableDialog>;
  Held::Arm(window, &vx::MainWindow::ReportDialogState, GroupOrderEdited::Step);
  ClickRow(P().toolbox_list, RowOf(P().toolbox_list, u"Group and sort..."));
  ASSERT_TRUE(Held::seen);
  EXPECT_EQ(window.ReportDialogState, nullptr) << "Enter in the sort box ends the dialog as OK";
  EXPECT_EQ(GroupOrderEdited::sorts,
            (std::vector<std::u16string>{u"[Amount]", u"[Customer] desc, [Region] desc, [Amount]",
                                         u"[Customer] desc, [Region] desc, [Amount] desc"}));
  EXPECT_EQ(s->def->sources[0].sort, u"[Customer] desc, [Region] desc, [Amount] desc");
  EXPECT_NE(vx::GetBufferText(*buffer).find(u"sort = \"[Customer] desc, [Region] desc, [Amount] desc\""),
            std::u16string::npos);
  ShowPreviewAndBack(s);
}

}  // namespace designer_reports_test
}  // namespace mwtest
