/*
 * Runs report work in the main window: designer commands, dialogs, preview, a separate test
 * window, generated code, and the search for report files. Most entry points go through
 * ReportBuffer to reach the active buffer's ReportSurface; many surface calls return a message,
 * empty when there is nothing to say, which ends in the status line. The wizard, table and
 * expression dialogs are locals of the function that runs them, so the MainWindow's pointer to
 * them is valid just for that run, while ModalDepth is raised. The test window has a ReportSurface
 * of its own, loaded from the buffer's text, and its callbacks find the MainWindow through the
 * form's Tag.
 */
#include "mainwin/designer_reports.h"

#include "mainwin/designer_files.h"

#include <algorithm>
#include <string>

#include "base/text.h"
#include "core/commands/commands.h"
#include "core/i18n/i18n.h"
#include "core/project/project.h"
#include "core/textcase/textcase.h"
#include "design/formtree/formtree.h"
#include "design/report/reportcheck.h"
#include "design/report/reportgen.h"
#include "design/reportdesigner/newreportwizard.h"
#include "design/reportdesigner/reportdialogs.h"
#include "design/reportdesigner/reportpalettes.h"
#include "design/reportdesigner/reportprops.h"
#include "design/reportdesigner/reportsurface.h"
#include "design/reportdesigner/reporttable.h"
#include "design/surface/surface.h"
#include "documents/documents.h"
#include "mainwin/buffer_save.h"
#include "mainwin/buffers.h"
#include "mainwin/command_calls.h"
#include "mainwin/window_state.h"
#include "mainwin/designer_common.h"
#include "mainwin/designer_files.h"
#include "mainwin/designer_surface.h"
#include "mainwin/layout.h"
#include "mainwin/main_window.h"
#include "mainwin/status.h"
#include "platform/folder_trail.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"
#include "vxControls/vxPrint/vxPrintDoc.h"
#include "vxControls/vxPrintDialog/vxPrintDialog.h"
#include "vxControls/vxPrintPreview/vxPrintPreview.h"
#include "vxControls/vxReportDef/vxReportDef.h"
#include "vxControls/vxReportViewer/vxReportViewer.h"

namespace vx {
namespace {

bool InRange(int32_t id, int32_t first, int32_t last) { return id >= first && id <= last; }

// Null also while the start page is showing, even if the active buffer holds a report, so callers
// can treat that case as having no report.
EditBuffer* ReportBuffer(const MainWindow& w) {
  EditBuffer* b = GetActiveBuffer(w);
  return b && b->ReportDesigner && !IsStartPageShowing(w) ? b : nullptr;
}

// The report's file name and ": " before a designer's message.
std::u16string AboutReport(const EditBuffer& b, const std::u16string& message) {
  return FileNameOf(b.Path.empty() ? b.UntitledName : b.Path) + u": " + message;
}

void Refresh(MainWindow& w) {
  UpdateWindowTitle(w);
  UpdateMainWindow(w);
}

// Undo and redo work on the report's text, which the canvas then shows.
void UndoInText(EditBuffer& b, bool redo) {
  CodeView* v = &b.View;
  // With nothing to undo or redo the canvas is not reloaded, as a reload would be work for an
  // unchanged text.
  if (redo ? !CodeView_CanRedo(v) : !CodeView_CanUndo(v)) return;
  if (redo) CodeView_Redo(v);
  else CodeView_Undo(v);
  ReportSurface_LoadText(b.ReportDesigner, GetBufferText(b));
}

// The project folder of a report file: the open project's when the report
// lies inside it, else the nearest folder above the report that holds a
// project file, else, for a report in a folder of its own (as New Report
// makes it), the folder around that one; "" when there is none.
std::u16string ReportProjectFolder(const MainWindow& w, std::u16string_view reportPath) {
  if (reportPath.empty()) return u"";
  const std::string folder = ParentDir(U8(reportPath));
  if (w.ProjectOpen) {
    const std::string project = ProjectDir(w.CurrentProject.path);
    const auto inside = RelativePath(project, folder);
    // A result of ".." or one that begins with "../" leads out of the project folder; a folder
    // whose own name merely starts with two dots still counts as inside.
    if (inside && inside.Value() != ".." && !inside.Value().starts_with("../")) return U16(project);
  }
  std::string at = folder;
  // Looks at four folders at most: the report's own and three above it. For a/b/c/d/e these are e,
  // d, c and b.
  for (int32_t up = 0; up < 4 && !at.empty(); ++up) {
    if (!FindProjectFile(at).empty()) return U16(at);
    const std::string parent = ParentDir(at);
    // A root can be its own parent; without this test the remaining tries would look at the same
    // folder again.
    if (parent == at) break;
    at = parent;
  }
  // For sales/rptTotals/rptTotals.vxreport the folder's name equals the file's stem, so the answer
  // is sales. A report lying loose in a folder of another name gets "".
  if (SameNameIgnoringCase(U16(LastName(folder)), FileStem(reportPath))) return U16(ParentDir(folder));
  return u"";
}

void TogglePreview(MainWindow& w, EditBuffer& b) {
  ReportSurface* s = b.ReportDesigner;
  // Both paths are set again at each toggle and before the preview starts, because the buffer's
  // path or the open project may have changed since the last one.
  s->report_path = b.Path;
  s->project_folder = ReportProjectFolder(w, b.Path);
  const std::u16string message = ReportSurface_SetPreview(s, !s->preview);
  LayoutMainWindow(w);
  // The preview flag is read again after the switch, so the focus follows the state the call left,
  // whatever was asked for. The layout has run by then.
  VX_WIDGET* focus = s->preview ? s->viewer : s->canvas;
  if (focus) vxHost_SetFocus(focus->host, focus);
  if (!message.empty()) w.StatusMessage = AboutReport(b, message);
}

// ---- The report test window ----

void ReleaseTestViewer(MainWindow& w) {
  if (ReportSurface* v = w.ReportTestViewer) {
    // The field is cleared before the surface is torn down, so a resize callback arriving
    // meanwhile finds no viewer. It also makes a second call do nothing, which matters because
    // closing and destroying the form both end up here.
    w.ReportTestViewer = nullptr;
    ReportSurface_Destroy(v);
    delete v;
  }
}

MainWindow* TestWindowOwner(VX_FORM* form) {
  auto* w = form ? static_cast<MainWindow*>(form->Tag) : nullptr;
  // The Tag alone is not enough: the form must still be the one the main window names.
  // CloseReportTestWindow clears that field before it destroys the form, and the callbacks then
  // find no owner and do nothing.
  return w && w->ReportTestWindow == form ? w : nullptr;
}

void OnReportTestResize(VX_FORM* form, int32_t width, int32_t height) {
  MainWindow* w = TestWindowOwner(form);
  if (w && w->ReportTestViewer && w->ReportTestViewer->outer) {
    vxWidget_SetBounds(w->ReportTestViewer->outer, 0, 0, width, height);
    // The surface's parts are arranged after its outer widget has the new size, since they are
    // laid out within it.
    ReportSurface_Arrange(w->ReportTestViewer);
  }
}

bool OnReportTestClose(VX_FORM* form) {
  // Frees the viewer but leaves ReportTestWindow set; OnReportTestDestroy clears it, and its own
  // release then finds nothing left to free.
  if (MainWindow* w = TestWindowOwner(form)) ReleaseTestViewer(*w);
  return true;
}

void OnReportTestDestroy(VX_FORM* form) {
  MainWindow* w = TestWindowOwner(form);
  if (!w) return;
  ReleaseTestViewer(*w);
  w->ReportTestWindow = nullptr;
}

bool OnReportTestKey(VX_HOST* host, VX_EVENT* event) {
  if (!event || event->key != 27) return false;  // Escape
  if (VX_FORM* form = vxForm_FromHost(host)) vxForm_Close(form);
  return true;
}

// ---- New reports ----

// The New Report wizard; true with the report's text when it was accepted.
bool RunWizard(MainWindow& w, const std::u16string& target, std::u16string& text) {
  // The file's stem serves as both the suggested title and the report's name, so
  // reports/rptSales.vxreport starts the wizard with rptSales.
  const std::u16string name = FileStem(target);
  NewReportWizard wizard;
  wizard.report_folder = U16(ParentDir(U8(target)));
  wizard.project_folder = ReportProjectFolder(w, target);
  wizard.choices.title = name;
  wizard.choices.source = u"Rows";
  wizard.choices.kind = u"host";
  wizard.choices.layout = u"tabular";
  OpenNewReportWizard(&wizard, w.MainForm, StripEllipsis(Translate(u"commands.FormNewReport", u"New Report...")), name);
  // A wizard that could not be built looks like a cancelled one to the caller, and `text` stays
  // untouched in both cases.
  if (!wizard.form) return false;
  w.ReportWizardState = &wizard;
  ++w.ModalDepth;
  const bool accepted = RunNewReportWizard(&wizard);
  --w.ModalDepth;
  // The pointer refers to a local of this function, so it has to be cleared before returning;
  // otherwise the main window would keep the address of a dead object.
  w.ReportWizardState = nullptr;
  // Copied before the wizard is closed, so the text does not depend on what closing does to the
  // wizard's state.
  if (accepted) text = wizard.result;
  CloseNewReportWizard(&wizard);
  return accepted;
}

// One table dialog: the kind it is requested by, the table it edits, and the translation key with
// the English fallback for its title. The text may end in dots like a menu row, as RunTableDialog
// strips them.
struct PageKind {
  std::u16string_view kind;
  int32_t table;
  const char16_t* key;
  const char16_t* english;
};
// The kinds must differ, as ShowReportDialog runs a dialog for each row that matches. "expr" and
// "page" are absent because they have branches of their own there.
constexpr PageKind kPageKinds[] = {
    {u"sources", TableSources, u"report.dlg_sources", u"Data sources..."},
    {u"params", TableParameters, u"report.dlg_params", u"Parameters..."},
    {u"groups", TableGroups, u"report.dlg_groups", u"Group and sort..."},
    {u"rules", TableRules, u"report.rules", u"Conditional styles"},
    {u"calcs", TableCalcs, u"report.dlg_calcs", u"Calculated fields..."},
};

// One of the table dialogs; "" or the designer's message about the result.
std::u16string RunTableDialog(MainWindow& w, ReportSurface* s, const PageKind& page, std::u16string_view target) {
  // Only the rules table starts at a particular item. The first five characters are the prefix, so
  // "item:total" gives "total"; a shorter target or another table gives no item.
  const std::u16string item = page.table == TableRules && target.size() >= 5 ? std::u16string(target.substr(5)) : u"";
  ReportTableDialog dialog;
  OpenReportTableDialog(&dialog, w.MainForm, StripEllipsis(Translate(page.key, page.english)), s->def, page.table,
                        item);
  if (!dialog.form) return dialog.open_error;
  w.ReportDialogState = &dialog;
  ++w.ModalDepth;
  const bool accepted = RunReportTableDialog(&dialog);
  --w.ModalDepth;
  w.ReportDialogState = nullptr;
  // The edited definition is taken out before the dialog closes and reaches the surface
  // afterwards. Null, as after Cancel, leaves the report as it was and yields no message.
  VX_REPORTDEF* edited = accepted ? TakeEditedReport(&dialog) : nullptr;
  CloseReportTableDialog(&dialog);
  return edited ? ReportSurface_ReplaceDef(s, edited) : u"";
}

// The expression editor for a property of an item or a band.
std::u16string RunExpressionEditor(MainWindow& w, ReportSurface* s, std::u16string_view target,
                                   std::u16string_view property) {
  // The band gives the expression its fields: an item's own band, or the band named.
  std::u16string band;
  if (target.starts_with(u"item:")) {
    // A negative index means that the definition has no such item; the band then stays empty, and
    // the editor opens without one.
    const int32_t at = vxReportDef_FindItem(s->def, target.substr(5));
    if (at >= 0) band = s->def->items[static_cast<size_t>(at)].band;
  } else if (target.size() >= 5) {
    band = std::u16string(target.substr(5));
  }
  bool groupKey = false;
  // Just the groupKey output is wanted here; the editor opens for the property whatever the
  // function returns.
  IsExpressionProperty(target, property, &groupKey);
  ExpressionDialog dialog;
  OpenExpressionDialog(&dialog, w.MainForm, s->def, band, groupKey, GetPropertyText(s->def, target, property));
  if (!dialog.form) return u"";
  w.ExpressionDialogState = &dialog;
  ++w.ModalDepth;
  const bool accepted = RunExpressionDialog(&dialog);
  --w.ModalDepth;
  w.ExpressionDialogState = nullptr;
  const std::u16string text = dialog.result;
  CloseExpressionDialog(&dialog);
  return accepted ? ReportSurface_SetProperty(s, target, property, text) : u"";
}

// ---- Report choices ----

bool LessOrEqualLower(const std::u16string& a, const std::u16string& b) { return LowerText(a) <= LowerText(b); }

// The dialog shows a report without paper as the locale's paper and its
// margins rounded to the fields' step, and hands those back on OK. Every
// value still as the dialog showed it keeps the report's own, so an OK
// without a change leaves the report (and its file) as it was.
PageSetup KeepUnchangedPage(const PageSetup& own, const PageSetup& shown, const PageSetup& chosen) {
  PageSetup out = chosen;
  // Kind, width and height are kept or taken together, so that a changed width is not paired with
  // the paper kind of the old size. Margins and orientation are judged one by one.
  if (chosen.PaperKind == shown.PaperKind && chosen.Width == shown.Width && chosen.Height == shown.Height) {
    out.PaperKind = own.PaperKind;
    out.Width = own.Width;
    out.Height = own.Height;
  }
  if (chosen.Landscape == shown.Landscape) out.Landscape = own.Landscape;
  // With an own margin of 1003 shown as 1000, a returned 1000 gives 1003 back, while a returned
  // 1200 is taken as the user's change.
  if (chosen.MarginLeft == shown.MarginLeft) out.MarginLeft = own.MarginLeft;
  if (chosen.MarginTop == shown.MarginTop) out.MarginTop = own.MarginTop;
  if (chosen.MarginRight == shown.MarginRight) out.MarginRight = own.MarginRight;
  if (chosen.MarginBottom == shown.MarginBottom) out.MarginBottom = own.MarginBottom;
  return out;
}

bool SamePage(const PageSetup& a, const PageSetup& b) {
  return a.PaperKind == b.PaperKind && a.Width == b.Width && a.Height == b.Height && a.Landscape == b.Landscape &&
         a.MarginLeft == b.MarginLeft && a.MarginTop == b.MarginTop && a.MarginRight == b.MarginRight &&
         a.MarginBottom == b.MarginBottom;
}

}  // namespace

// The dots go first, then the spaces, so "Test ..." becomes "Test". Dots followed by a space are
// not at the end and stay: "Test... " becomes "Test...". A text of nothing but dots gives "".
std::u16string StripEllipsis(std::u16string_view text) {
  size_t end = text.size();
  while (end > 0 && (text[end - 1] == u'.' || text[end - 1] == u'\u2026')) --end;
  size_t start = 0;
  while (start < end && text[start] == u' ') ++start;
  while (end > start && text[end - 1] == u' ') --end;
  return std::u16string(text.substr(start, end - start));
}

bool IsReportCommandApplicable(const MainWindow& w, int32_t id) {
  EditBuffer* b = ReportBuffer(w);
  if (!b) return false;
  // Neither branch settles every id: what is not answered here, in preview or in design, is
  // decided by the command's menu at the end.
  if (b->ReportDesigner->preview) {
    // A preview has nothing to lay out, but a new design or the project's
    // files are as much at hand as anywhere.
    if (id == kCmdFormToggleView || NeedsNoDesign(id)) return true;
  } else {
    // The ranges rely on the numeric order of the command ids: an id added between two ends
    // becomes applicable here without further notice.
    if (InRange(id, kCmdUndo, kCmdSelectAll) || id == kCmdSearchSymbol || id == kCmdFindInProject ||
        id == kCmdGoBack || id == kCmdGoForward || InRange(id, kCmdFormAlignLefts, kCmdFormLanguages) ||
        id == kCmdFormHSpaceEqual || id == kCmdFormVSpaceEqual || id == kCmdFormNewReport)
      return true;
    // Must come before the menu test, which would let the View menu's zoom through although the
    // design canvas does not handle it.
    if (InRange(id, kCmdZoomIn, kCmdFoldAll)) return false;
  }
  // By menu: File, View, Build, Debug and Help stay; Edit, Search and Design don't.
  const int64_t menu = CommandMenu(w, id);
  return menu == 0 || menu == 3 || menu == 4 || menu == 5 || menu == 7;
}

// False means the command was not handled, and then no refresh has been done here. Handled
// commands leave the switch by break, so the title and window are brought up to date once at the
// end.
bool RunReportCommand(MainWindow& w, int32_t id) {
  EditBuffer* b = ReportBuffer(w);
  if (!b) return false;
  ReportSurface* s = b->ReportDesigner;
  switch (id) {
    case kCmdUndo: UndoInText(*b, false); break;
    case kCmdRedo: UndoInText(*b, true); break;
    case kCmdCut: ReportSurface_Cut(s); break;
    case kCmdCopy: ReportSurface_Copy(s); break;
    case kCmdPaste: ReportSurface_Paste(s); break;
    case kCmdSelectAll: ReportSurface_SelectAll(s); break;
    case kCmdFormAlignLefts: case kCmdFormAlignCenters: case kCmdFormAlignRights:
    case kCmdFormAlignTops: case kCmdFormAlignMiddles: case kCmdFormAlignBottoms:
    case kCmdFormSameWidth: case kCmdFormSameHeight: case kCmdFormSameSize:
      // The distance from kCmdFormAlignLefts selects the operation, 0 for that command itself.
      // Renumbering these ids would change what the surface is told to do.
      ReportSurface_Align(s, id - kCmdFormAlignLefts);
      break;
    case kCmdFormBringToFront: ReportSurface_BringToFront(s); break;
    case kCmdFormSendToBack: ReportSurface_SendToBack(s); break;
    case kCmdFormSnapToGrid:
      s->snap_to_grid = !s->snap_to_grid;
      // Snapping is a flag on the surface and changes no report text, so the canvas is asked to
      // repaint instead of being loaded again.
      if (s->canvas) vxWidget_Invalidate(s->canvas);
      break;
    case kCmdFormToggleView: TogglePreview(w, *b); break;
    case kCmdFormFloatToolbox: RequestSideToggle(&w.ReportPalettes, 0); break;
    case kCmdFormFloatProperties: RequestSideToggle(&w.ReportPalettes, 1); break;
    case kCmdFormTest: OpenReportTestWindow(w); break;
    case kCmdFormHSpaceEqual: ReportSurface_Distribute(s, false); break;
    case kCmdFormVSpaceEqual: ReportSurface_Distribute(s, true); break;
    case kCmdZoomIn: case kCmdZoomOut: case kCmdZoomReset:
      // In preview the View menu's zoom is the pages' (the text view the
      // report also has is not shown); the steps are the viewer's buttons'.
      if (!s->preview || !s->viewer) return false;
      // Without a page view there is nothing to zoom, yet the command still counts as handled.
      if (VX_WIDGET* pages = vxReportViewer_Preview(s->viewer)) {
        const float zoom = vxPrintPreview_GetZoom(pages);
        // The two steps undo each other: 1.0 zoomed in is 1.25, and zoomed out again is 1.0. Reset
        // returns to fitting the page width, not to a fixed factor.
        if (id == kCmdZoomReset) vxPrintPreview_SetZoomMode(pages, VXPV_ZOOM_FITWIDTH);
        else vxPrintPreview_SetZoom(pages, id == kCmdZoomIn ? zoom * 1.25f : zoom / 1.25f);
        UpdateViewerStatus(s->viewer);
      }
      break;
    default: return false;
  }
  Refresh(w);
  return true;
}

void RunReportMenuCommand(MainWindow& w, int32_t id) {
  EditBuffer* b = ReportBuffer(w);
  switch (id) {
    case kReportMenuDelete:
      // The buffer is looked up when the choice arrives; if no report is in front by then, nothing
      // is deleted and only the refresh runs.
      if (b) ReportSurface_DeleteSelection(b->ReportDesigner);
      Refresh(w);
      break;
    case kReportMenuSources: ShowReportDialog(w, u"sources", u"", u""); break;
    case kReportMenuGroups: ShowReportDialog(w, u"groups", u"", u""); break;
    case kReportMenuPage: ShowReportDialog(w, u"page", u"", u""); break;
    default: CallCommand(w, id); break;
  }
}

void ShowReportDialog(MainWindow& w, std::u16string_view kind, std::u16string_view target,
                      std::u16string_view property) {
  EditBuffer* b = ReportBuffer(w);
  // The dialogs all work on the surface's definition, so none opens for a report that has none.
  if (!b || !b->ReportDesigner->def) return;
  ReportSurface* s = b->ReportDesigner;
  // Stays empty for an unknown kind, a cancelled dialog or an edit without complaint; the status
  // line then keeps its earlier text.
  std::u16string message;
  for (const PageKind& page : kPageKinds)
    if (kind == page.kind) message = RunTableDialog(w, s, page, target);
  if (kind == u"expr") {
    message = RunExpressionEditor(w, s, target, property);
  } else if (kind == u"page") {
    PageSetup own{};
    vxReportDef_PageSetup(s->def, &own);
    VX_HOST* dialog = CreatePageSetupDialog(w.MainForm ? vxForm_Host(w.MainForm) : nullptr, &own);
    if (dialog) {
      const PrintDialogRecord* record = PrintDialogOf(dialog);
      // Read before the dialog runs, because afterwards the controls may hold the user's values.
      // KeepUnchangedPage needs this starting state to tell a real change from rounding; without a
      // record the report's own setup stands in for it.
      const PageSetup shown = record ? ReadPageSetupControls(record) : own;
      PageSetup setup = own;
      w.PageSetupDialog = dialog;
      ++w.ModalDepth;
      const bool accepted = RunPageSetupDialog(dialog, &setup);
      --w.ModalDepth;
      w.PageSetupDialog = nullptr;
      if (accepted) setup = KeepUnchangedPage(own, shown, setup);
      // An exact comparison is enough, since KeepUnchangedPage has copied the report's own values
      // back wherever nothing changed. An equal setup is not applied, so the report is not
      // touched.
      if (accepted && !SamePage(setup, own)) message = ReportSurface_ApplyPageSetup(s, setup);
    }
  }
  if (!message.empty()) w.StatusMessage = message;
  Refresh(w);
}

void OnReportDialogRequest(void* owner, std::u16string_view kind, std::u16string_view target,
                           std::u16string_view property) {
  if (owner) ShowReportDialog(*static_cast<MainWindow*>(owner), kind, target, property);
}

void EnableReportMenuRows(VX_MENU* menu, ReportSurface* surface) {
  // The clipboard and stacking rows act on items only; a picked band can
  // only be deleted.
  const bool items = surface && !surface->selected_items.empty();
  for (int32_t id : {int32_t(kCmdCut), int32_t(kCmdCopy), int32_t(kCmdFormBringToFront), int32_t(kCmdFormSendToBack)})
    vxPopupMenu_EnableItem(menu, id, items);
  vxPopupMenu_EnableItem(menu, kReportMenuDelete, ReportSurface_HasSelection(surface));
  vxPopupMenu_EnableItem(menu, kCmdPaste, ReportSurface_CanPaste(surface));
}

void ShowReportPaletteMenu(void* owner, VX_HOST* window, int32_t x, int32_t y) {
  auto* w = static_cast<MainWindow*>(owner);
  EditBuffer* b = w ? ReportBuffer(*w) : nullptr;
  VX_MENU* menu = w ? w->Menus.ReportDesignerMenu : nullptr;
  if (!b || !menu || !window) return;
  // Done right before showing, as the selection and the clipboard may have changed since the menu
  // was last up.
  EnableReportMenuRows(menu, b->ReportDesigner);
  // An empty rectangle whose corners are both the press point, so that the menu is anchored to
  // that point.
  const VXRECT at{x, y, x, y};
  vxPopupMenu_ShowAnchored(menu, window, &at, VX_MENU_AT_POINT);
}

void CommitReportPropertyTyping(MainWindow& w) {
  // Only into a report that is still open: a reload that could not show
  // the report frees its surface before the palettes let go of it.
  ReportPropertySheet& sheet = w.ReportPalettes.sheet;
  // The sheet's surface is compared by address until a buffer is found that owns it. The null test
  // is needed as well: a buffer without a report has a null designer, which would match a sheet
  // bound to nothing.
  for (EditBuffer* b : w.Docs.Buffers)
    if (b && sheet.surface && b->ReportDesigner == sheet.surface) {
      PropertySheet_CommitTyping(&sheet);
      return;
    }
}

// The order matters: first drop a freed surface, then commit typing into the old one, then bind
// the new one, and last show or hide the palettes. Binding earlier would lose the link between the
// typed value and its report.
void SyncReportPalettes(MainWindow& w) {
  ReportPalettes& p = w.ReportPalettes;
  ReportSurface* surface = FrontReportSurface(w);
  // A surface its buffer has freed is only forgotten, never looked at.
  bool known = p.surface == nullptr;
  for (EditBuffer* b : w.Docs.Buffers) known = known || (b && b->ReportDesigner == p.surface);
  // The sheet keeps its own pointer to the surface, so both are cleared; a later commit then has
  // nothing to write to.
  if (!known) p.surface = p.sheet.surface = nullptr;
  // A value being typed for the report that goes out of front is its own:
  // it is applied before the rows follow the other document.
  if (p.surface && p.surface != surface) CommitReportPropertyTyping(w);
  // The layout running this places what binding builds; the palettes' own
  // request for a layout is not needed meanwhile.
  const ReportPaletteRelayoutSub relayout = p.relayout;
  // The callback is put back at the end of this function, so a return added between here and there
  // would leave the palettes unable to ask for a layout.
  p.relayout = nullptr;
  // The surface may be null when no report canvas is in front; the palettes are then bound to
  // nothing and hidden by the next line.
  if (p.surface != surface) BindReportSurface(&p, surface);
  if (p.visible != (surface != nullptr)) ShowReportPalettes(&p, surface != nullptr);
  p.relayout = relayout;
}

void CloseReportTestWindow(MainWindow& w) {
  ReleaseTestViewer(w);
  if (VX_FORM* form = w.ReportTestWindow) {
    // Cleared before the form is destroyed, so that OnReportTestDestroy no longer recognises the
    // form and leaves the main window alone.
    w.ReportTestWindow = nullptr;
    vxForm_Destroy(form);
  }
}

void OpenReportTestWindow(MainWindow& w) {
  EditBuffer* b = ReportBuffer(w);
  if (!b || !w.MainForm) return;
  // The main window has one field each for the test form and its viewer, so the old pair must be
  // released before new ones are stored.
  CloseReportTestWindow(w);
  VX_HOST* mainHost = vxForm_Host(w.MainForm);
  const float scale = mainHost && mainHost->scale > 0 ? static_cast<float>(mainHost->scale) : 1.0f;
  VX_FORM* form = vxForm_Create(FileNameOf(b->Path.empty() ? b->UntitledName : b->Path), 820, 720, w.MainForm, scale);
  if (!form) return;
  // The Tag and ReportTestWindow must both be set before a callback can work, as TestWindowOwner
  // checks one against the other.
  form->Tag = &w;
  w.ReportTestWindow = form;
  VX_WIDGET* client = vxForm_Widget(form);
  std::u16string message;
  auto* viewer = new ReportSurface;
  if (ReportSurface_Create(viewer, client, 0)) {
    w.ReportTestViewer = viewer;
    // The first size is given by hand because the resize callback is not connected yet.
    vxWidget_SetBounds(viewer->outer, 0, 0, client->width, client->height);
    viewer->report_path = b->Path;
    viewer->project_folder = ReportProjectFolder(w, b->Path);
    // The buffer's text, so that unsaved edits are part of the test.
    if (ReportSurface_LoadText(viewer, GetBufferText(*b))) message = ReportSurface_SetPreview(viewer, true);
  } else {
    // A surface that could not be created never reached ReportTestViewer, so it is freed here. The
    // window still opens, empty, and the callbacks cope with the missing viewer.
    delete viewer;
  }
  vxForm_OnResize(form, OnReportTestResize);
  vxForm_OnClose(form, OnReportTestClose);
  vxForm_OnDestroy(form, OnReportTestDestroy);
  if (VX_HOST* host = vxForm_Host(form)) host->onKey = OnReportTestKey;
  vxForm_Show(form);
  if (!message.empty()) {
    w.StatusMessage = AboutReport(*b, message);
    UpdateMainWindow(w);
  }
}

bool WriteReportDesignCode(MainWindow& w, EditBuffer* b, bool* refused) {
  // Reset first, so the caller can tell the two failures apart: false with `refused` unset means
  // the report did not validate, false with it set means the file could not be written.
  if (refused) *refused = false;
  if (!b || !b->ReportDesigner || !b->ReportDesigner->def || b->Path.empty()) return true;
  const std::string path = U8(b->Path);
  const std::u16string name = FileNameOf(b->Path);
  const std::u16string stem = FileStem(b->Path);
  std::vector<std::u16string> problems;
  // Checked before any code is generated, so an invalid report leaves the existing generated file
  // as it is. Several problems may be found; the first one is shown.
  ValidateReport(*b->ReportDesigner->def, stem, problems);
  if (!problems.empty()) {
    ShowDesignerMessage(w, name + u": " + problems.front());
    return false;
  }
  const std::u16string code = GenerateReportDesign(*b->ReportDesigner->def, stem, name, GetBufferText(*b));
  const std::string target = GeneratedFilePath(path);
  // A file that already matches is not written again.
  if (IsGeneratedFileCurrent(target, code)) return true;
  auto written = WriteGeneratedFile(target, code);
  if (written) return true;
  if (refused) *refused = true;
  // The report is saved but not whole: the reason stays until the user acts.
  SetStickyStatusMessage(w, CannotCreateMessage(FileNameOf(U16(target)), written.Failure()));
  return false;
}

bool NewReport(MainWindow& w, std::u16string_view given) {
  const std::u16string target = NewDesignFilePath(w, given, u"rptNew", u".vxreport");
  if (target.empty()) return false;
  const std::u16string name = FileStem(target);
  const std::string file = U8(target);
  const std::string folder = ParentDir(file);
  std::u16string text;
  // The wizard runs before the folder and the file are made, so cancelling it leaves neither
  // behind.
  if (!RunWizard(w, target, text)) return false;
  (void)CreateDirAll(folder);  // a failure shows as the failed write below
  if (!WriteAtomic(file, U8(text)).Ok()) {
    ShowDesignerMessage(w, CannotCreateMessage(FileNameOf(U16(file))));
    return false;
  }
  RefreshExplorerPanel(w);  // the new report's row, chosen as it opens
  // If the file does not open, the written report stays on disk and the function returns false
  // without generating code.
  if (!OpenFile(w, U16(file))) return false;
  // The generated half goes beside the report at once, as a new form's
  // does: a program that imports the report then builds before any save.
  WriteReportDesignCode(w, FindOpenBuffer(w, U16(file)));
  return true;
}

namespace {

void CollectReportFilesBelow(const std::u16string& folder, std::vector<std::u16string>& list, int32_t depth,
                             FolderTrail& trail) {
  // Depth 0 is the starting folder, so the limit admits it and eight levels below. The 500 is
  // tested on entering a folder, not per file, so a folder entered below that count adds all its
  // reports and the list can end above 500.
  if (depth >= 9 || list.size() >= 500 || !EnterFolder(trail, U8(folder))) return;
  auto entries = ListDirectory(U8(folder));
  if (entries)
    for (const DirEntry& e : entries.Value()) {
      const std::u16string name = U16(e.name);
      if (e.isDirectory) {
        // The name "out" is matched in any case, so "Out" is skipped too.
        if (!name.empty() && name[0] != u'.' && !SameNameIgnoringCase(name, u"out"))
          CollectReportFilesBelow(U16(JoinPath(U8(folder), e.name)), list, depth + 1, trail);
      } else if (e.isFile && HasEndingIgnoringCase(name, u".vxreport")) {
        list.push_back(U16(JoinPath(U8(folder), e.name)));
      }
    }
  // Pairs with the EnterFolder that succeeded above and is reached even when the listing failed; a
  // return added in between would leave the folder on the trail.
  LeaveFolder(trail);
}

}  // namespace

// Each call starts a new trail, while `depth` counts against the limit: a caller passing 1
// searches one level less than one passing 0.
void CollectReportFiles(const std::u16string& folder, std::vector<std::u16string>& list, int32_t depth) {
  FolderTrail trail;
  CollectReportFilesBelow(folder, list, depth, trail);
}

std::u16string ReportChoices(MainWindow& w, const DesignSurface* surface) {
  EditBuffer* b = BufferOfSurface(w, surface);
  if (!b || b->Path.empty()) return u"";
  const std::string formFolder = ParentDir(U8(b->Path));
  // Without an open project the search starts in the folder around the form's own: for
  // shop/frmMain/frmMain.vxform that is shop.
  std::string root = ParentDir(formFolder);
  if (w.ProjectOpen && !w.CurrentProject.path.empty()) root = ProjectDir(w.CurrentProject.path);
  std::vector<std::u16string> reports;
  CollectReportFiles(U16(root), reports, 0);
  std::vector<std::u16string> choices;
  for (const std::u16string& r : reports) {
    const std::string reportFolder = ParentDir(U8(r));
    const std::u16string stem = FileStem(r);
    // A report in a folder of its own name is named by the folder, any other by its path without
    // the extension. Thus shop/rptSales/rptSales.vxreport gives shop/rptSales, and
    // shop/lists/day.vxreport gives shop/lists/day.
    const std::string module =
        SameNameIgnoringCase(U16(LastName(reportFolder)), stem) ? reportFolder : JoinPath(reportFolder, U8(stem));
    Optional<std::string> relative = RelativePath(formFolder, module);
    // Besides paths that cannot be made relative, this drops the empty one, as the code below
    // reads the first character.
    if (!relative || relative.Value().empty()) continue;
    std::u16string choice = U16(relative.Value());
    std::replace(choice.begin(), choice.end(), u'\\', u'/');
    // A path below the form's folder gets the prefix, so "rptSales" becomes "./rptSales";
    // "../rptSales" already starts with a dot and is kept.
    if (choice[0] != u'.') choice = u"./" + choice;
    auto at = choices.begin();
    // Finds the place behind the last choice that does not sort after the new one, ignoring case.
    // The list is kept sorted by each insertion: "./b" goes between "./A" and "./C".
    for (auto it = choices.begin(); it != choices.end(); ++it)
      if (LessOrEqualLower(*it, choice)) at = it + 1;
    choices.insert(at, choice);
  }
  std::u16string joined;
  for (const std::u16string& c : choices) joined += (joined.empty() ? u"" : u",") + c;
  return joined;
}

}  // namespace vx
