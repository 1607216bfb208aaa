/*
 * Runs a report viewer widget: a toolbar, a strip of parameter editors, a page preview and a
 * status bar around one shown document. The state can hold two documents, reportDoc made from a
 * report definition and rowsDoc made from rows that form code adds; shownDoc points to the one in
 * the preview. Setting a definition builds the strip and runs the report, which copies the editors
 * into the definition, makes a document and its first page, and hands it to the preview. Further
 * pages come later, or all at once before printing and export. ReportDocGone has to run before the
 * definition's document is used, as the definition can change or go away behind the viewer.
 */
#include "vxControls/vxReportViewer/vxReportViewer.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "base/text.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxCheckBox/vxCheckBox.h"
#include "vxControls/vxComboBox/vxComboBox.h"
#include "vxControls/vxDatePicker/vxDatePicker.h"
#include "vxControls/vxFileDialog/vxFileDialog.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxHost/vxResource.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxPdf/vxPdf.h"
#include "vxControls/vxPrintDialog/vxPrintDialog.h"
#include "vxControls/vxPrintPreview/vxPrintPreview.h"
#include "vxControls/vxStatusBar/vxStatusBar.h"
#include "vxControls/vxTextBox/vxTextBox.h"
#include "vxControls/vxTimePanel/vxTime.h"
#include "vxControls/vxTimePicker/vxTimePicker.h"
#include "vxControls/vxToolbar/vxToolbar.h"

namespace {

ReportViewerState* S(VX_WIDGET* w) { return vxWidget_StateOf<ReportViewerState>(w, ReportViewerProc); }

std::u16string Dec(int64_t n) { return vx::U16(std::to_string(n)); }

int32_t Px(ReportViewerState* s, int32_t v) { return vxHost_Scale(s->node->host, v); }

// Text boxes start without margins; these keep their text off the border.
void SetBoxMargins(ReportViewerState* s, VX_WIDGET* box) { vxTextBox_SetMargins(box, Px(s, 4), Px(s, 4)); }

// Starts at w itself and climbs until it meets a widget whose kind is the viewer's; null when
// there is none. The page box needs two steps, through the toolbar, so a callback can't just take
// its parent.
VX_WIDGET* ViewerAbove(VX_WIDGET* w) {
  while (w && vxWidget_KindHandler(w) != ReportViewerProc) w = vxWidget_Parent(w);
  return w;
}

void SetStatus(ReportViewerState* s, int32_t panel, std::u16string_view text) {
  vxStatusBar_SetPanelText(s->statusBar, panel, text);
}

// Drops the document made from the definition: off the preview first.
void DropReportDoc(ReportViewerState* s) {
  if (!s->reportDoc) return;
  // The preview may be showing rowsDoc instead, and then it keeps what it shows.
  if (s->shownDoc == s->reportDoc) {
    vxPrintPreview_SetDocument(s->preview, nullptr);
    s->shownDoc = nullptr;
  }
  vxPrintDoc_Destroy(s->reportDoc);
  s->reportDoc = nullptr;
}

// A document whose definition has been compiled again, rebound or destroyed
// draws a report that no longer exists: it is dropped before anything can
// ask it for pages.
bool ReportDocGone(ReportViewerState* s) {
  // docRun is the run number noted when the document was made, so a definition that has moved on
  // since then no longer matches it. The result is true just when a document was dropped here.
  if (!s->reportDoc || vxReportDef_RunIsCurrent(s->def, s->docRun)) return false;
  DropReportDoc(s);
  // A definition that is no longer live is forgotten, so that a later Run stops at its null test.
  if (!vxReportDef_IsLive(s->def)) s->def = nullptr;
  UpdateViewerStatus(s->node);
  return true;
}

// Makes the remaining pages in batches of 100 for as long as GeneratePages asks for more. Printing
// and export call it first, so that they work on the whole report and the status shows the final
// count.
void FinishPages(ReportViewerState* s) {
  if (!s->shownDoc) return;
  while (GeneratePages(s->shownDoc, 100)) {
  }
  vxPrintPreview_Reload(s->preview);
  // Now, not at the next paint: that would put the note back over what
  // the caller shows next (Saved ..., Printed).
  UpdateViewerStatus(s->node);
}

// Stands in front of the preview's own handler, whose timer asks the
// document for further pages.
bool GuardedPreviewProc(VX_WIDGET* node, VX_EVENT* event) {
  // Dropping the document calls into the preview, so a preview that is being destroyed is left out
  // of the check.
  if (event && event->kind != VX_EV_DESTROY) {
    VX_WIDGET* viewer = ViewerAbove(vxWidget_Parent(node));
    if (ReportViewerState* s = S(viewer)) ReportDocGone(s);
  }
  return vxPrintPreview_Handler(node, event);
}

void OnViewerPreviewChanged(VX_WIDGET* preview, int32_t) { UpdateViewerStatus(ViewerAbove(preview)); }
void OnViewerZoomChanged(VX_WIDGET* preview, float) { UpdateViewerStatus(ViewerAbove(preview)); }

// Takes a page counted from 0; the callers have already brought it into range.
void GoToPage(VX_WIDGET* viewer, int32_t page) {
  ReportViewerState* s = S(viewer);
  vxPrintPreview_SetPage(s->preview, page);
  UpdateViewerStatus(viewer);
}

// The command numbers are those given to the toolbar items in vxReportViewer_Create; the two lists
// must agree. A command without a case, such as the 0 of the page count item, does nothing.
void OnViewerToolbarClick(VX_WIDGET* toolbar, int32_t, int32_t command) {
  VX_WIDGET* viewer = ViewerAbove(toolbar);
  ReportViewerState* s = S(viewer);
  if (!s) return;
  ReportDocGone(s);
  const int32_t n = vxPrintPreview_GetPageCount(s->preview);
  const int32_t c = vxPrintPreview_GetPage(s->preview);
  // Keeps a step inside the document: on the last of 3 pages c is 2, next asks for 3 and gets 2.
  // With no pages it would give -1, so the cases test n first.
  auto clamp = [&](int32_t p) { return p < 0 ? 0 : (p > n - 1 ? n - 1 : p); };
  switch (command) {
    case 1: vxReportViewer_Print(viewer, true); break;
    case 2: vxReportViewer_PageSetup(viewer); break;
    // An empty path makes the export ask for a file name.
    case 3: vxReportViewer_ExportPdf(viewer, u""); break;
    case 4:
      if (n > 0) GoToPage(viewer, 0);
      break;
    case 5:
      if (n > 0) GoToPage(viewer, clamp(c - 1));
      break;
    case 6:
      if (n > 0) GoToPage(viewer, clamp(c + 1));
      break;
    case 7:
      if (n > 0) GoToPage(viewer, n - 1);
      break;
    case 8:
      // Divides by the factor that zooming in multiplies by, so one step out asks for 80% from
      // 100% and one step in asks for 100% again.
      vxPrintPreview_SetZoom(s->preview, vxPrintPreview_GetZoom(s->preview) / 1.25f);
      UpdateViewerStatus(viewer);
      break;
    case 9:
      vxPrintPreview_SetZoom(s->preview, vxPrintPreview_GetZoom(s->preview) * 1.25f);
      UpdateViewerStatus(viewer);
      break;
    default: break;
  }
}

void OnViewerPageEntered(VX_WIDGET* box) {
  VX_WIDGET* viewer = ViewerAbove(box);
  ReportViewerState* s = S(viewer);
  if (!s) return;
  const std::u16string text(TrimSpaces(vxTextBox_GetText(box)));
  int64_t n = 0;
  bool number = !text.empty();
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') {
      number = false;
      break;
    }
    // The cap keeps a long row of digits from overflowing: n is at most 1000000000 before each
    // step, so n * 10 + 9 still fits in 64 bits.
    n = std::min<int64_t>(n * 10 + (c - u'0'), 1000000000);
  }
  if (!number || n <= 0) {
    // Text that is no page number is replaced by the number of the current page.
    UpdateViewerStatus(viewer);
    return;
  }
  const int32_t count = vxPrintPreview_GetPageCount(s->preview);
  if (count == 0) return;
  // The box counts from 1 and the preview from 0. Past the end means the last page: 12 typed in a
  // report of 5 pages gives 5, then index 4.
  GoToPage(viewer, int32_t(std::min<int64_t>(n, count)) - 1);
}

void OnViewerZoomSelected(VX_WIDGET* combo, int32_t, int32_t index) {
  VX_WIDGET* viewer = ViewerAbove(combo);
  ReportViewerState* s = S(viewer);
  if (!s) return;
  // The entries from the third on have fixed zooms, so index 3, "100%", reads zooms[1]. The order
  // must stay that of the items added in vxReportViewer_Create.
  static const float zooms[] = {0.5f, 1.0f, 1.5f, 2.0f};
  if (index == 0) vxPrintPreview_SetZoomMode(s->preview, VXPV_ZOOM_FITWIDTH);
  else if (index == 1) vxPrintPreview_SetZoomMode(s->preview, VXPV_ZOOM_FITPAGE);
  else if (index >= 2 && index <= 5) vxPrintPreview_SetZoom(s->preview, zooms[index - 2]);
  UpdateViewerStatus(viewer);
}

void OnViewerRunClick(VX_WIDGET* button, int32_t) { RunViewerReport(ViewerAbove(button)); }

// Enter in a parameter's box is Run, as a value is typed there to be used.
void OnViewerParamEntered(VX_WIDGET* box) { RunViewerReport(ViewerAbove(box)); }

// A date parameter's field takes a date typed in the form it shows
// (yyyy-mm-dd); the picker keeps its last date for any other text.
bool OnViewerDateParse(VX_WIDGET*, const std::u16string& text, VXDATE* out) {
  const std::u16string t = vxTime_Trim(text);
  int32_t y = 0, m = 0, d = 0;
  // The length test asks for the full form with its leading zeros: 2024-01-05 has ten characters,
  // while 2024-1-5 has eight and is refused.
  if (t.size() != 10 || !vxDateTime_ParseIsoDate(t, &y, &m, &d)) return false;
  *out = vxDate_Make(y, m, d);
  return true;
}

// Gets the viewer's state through the job's UserData and renders the host at once, so that the
// count is seen while the job is still going on.
bool ShowPrintProgress(VX_PRINTDOC*, int32_t done, int32_t total, void* user) {
  ReportViewerState* s = static_cast<ReportViewerState*>(user);
  SetStatus(s, 2, u"Printing " + Dec(done) + u" of " + Dec(total));
  vxHost_Render(s->node->host, true);
  return true;
}

// labels, editors and kinds run in parallel, one entry for each parameter at the same index, so
// they are emptied together with the count. A strip that is already empty is no problem.
void ClearStrip(ReportViewerState* s) {
  for (VX_WIDGET* w : s->labels) vxWidget_Destroy(w);
  for (VX_WIDGET* w : s->editors) vxWidget_Destroy(w);
  if (s->runButton) vxWidget_Destroy(s->runButton);
  s->labels.clear();
  s->editors.clear();
  s->kinds.clear();
  s->paramCount = 0;
  s->runButton = nullptr;
}

// Widths before scaling; LayoutParamStrip passes them through Px.
int32_t EditorWidth(int32_t kind) {
  switch (kind) {
    case kKindWhole:
    case kKindNumber: return 90;
    case kKindBool: return 24;
    case kKindDate: return 130;
    case kKindTime: return 100;
    default: return 150;
  }
}

// A whole number or number as typed in a parameter box; false when the text is neither.
bool ReadNumberText(std::u16string_view t, bool isFloat, VX_VALUE* out) {
  // A sign may stand first, and one point is taken for a number but not for a whole number:
  // "-12.5" is a number and no whole number, "1e5" is neither. Spaces are refused too, so the
  // caller trims the text.
  bool point = false, digit = false;
  for (size_t i = 0; i < t.size(); ++i) {
    const char16_t c = t[i];
    if (c >= u'0' && c <= u'9') digit = true;
    else if ((c == u'-' || c == u'+') && i == 0) continue;
    else if (c == u'.' && isFloat && !point) point = true;
    else return false;
  }
  // Without this test a lone "-" or "." would pass the loop.
  if (!digit) return false;
  const std::string ascii = vx::U8(t);
  if (isFloat) {
    out->SetFloat(ReadDecimalNumber(ascii));
    return true;
  }
  // strtoll leaves errno alone when it succeeds, so an old ERANGE would make a good number look
  // too large.
  errno = 0;
  const long long v = std::strtoll(ascii.c_str(), nullptr, 10);
  // Out of range, strtoll returns the nearest limit; 9223372036854775808 is refused here and not
  // quietly turned into a value one smaller.
  if (errno == ERANGE) return false;
  out->SetInt(v);
  return true;
}

}  // namespace

bool ReportViewerProc(VX_WIDGET* node, VX_EVENT* event) {
  // The state is null once the destroy event has been handled, and further events are then
  // ignored.
  ReportViewerState* s = static_cast<ReportViewerState*>(node->state);
  if (!s || !event) return false;
  switch (event->kind) {
    case VX_EV_PAINT:
      ReportDocGone(s);
      // The preview can gain pages between paints. Comparing with what UpdateViewerStatus last
      // recorded rewrites the texts when the count or completeness has changed, and not at each
      // paint.
      if (s->shownDoc && (vxPrintPreview_GetPageCount(s->preview) != s->knownPageCount ||
                          vxPrintDoc_IsComplete(s->shownDoc) != s->knownComplete))
        UpdateViewerStatus(node);
      return false;
    case VX_EV_RESIZED:
    case VX_EV_SCALE: LayoutReportViewer(node); return true;
    case VX_EV_FOCUSIN:
      // The viewer itself takes no keys: a host that hands it the focus
      // means its pages, so that the page and zoom keys work at once.
      if (node->host && s->preview) vxHost_SetFocus(node->host, s->preview);
      return true;
    case VX_EV_DESTROY:
      // The children (the preview among them) are gone already.
      vxPrintDoc_Destroy(s->rowsDoc);
      vxPrintDoc_Destroy(s->reportDoc);
      // Goes after rowsDoc, which was made from this report. The definition is not freed here: the
      // viewer just borrows it.
      FreeReport(s->rowsReport);
      delete s;
      node->state = nullptr;
      return true;
    default: return false;
  }
}

VX_WIDGET* vxReportViewer_Create(VX_WIDGET* parent, int32_t id) {
  if (!parent) return nullptr;
  ReportViewerState* s = new ReportViewerState;
  s->id = id;
  s->printJob.Copies = 1;
  s->printJob.Collate = true;
  s->printJob.Duplex = 0;
  s->printJob.Color = true;
  VX_WIDGET* node = vxWidget_Create(parent, id, ReportViewerProc, s);
  // The state is normally freed by the destroy event, which needs a widget; without one it is
  // freed here.
  if (!node) {
    delete s;
    return nullptr;
  }
  // Has to be set before the first scaled size is asked for, as Px finds the host through s->node.
  s->node = node;
  s->preview = vxPrintPreview_Create(node, id);
  vxPrintPreview_SetPageChangedCallback(s->preview, OnViewerPreviewChanged);
  vxPrintPreview_SetZoomChangedCallback(s->preview, OnViewerZoomChanged);
  // Put in front once the preview exists, so that its events pass the check for a stale document
  // first.
  vxWidget_PutHandlerInFront(s->preview, GuardedPreviewProc);
  s->toolbar = vxToolbar_Create(node, id);
  vxToolbar_SetClickCallback(s->toolbar, OnViewerToolbarClick);
  // The icons are Fluent's: the whole font beside a program's other fonts,
  // else the application's own glyph font (the IDE embeds Fluent's icons it
  // uses, these among them, and no font folder).
  TTF_Font* icons = vxHost_OpenFont(node->host, vxHost_FontDir() + u"FluentSystemIcons-Regular.ttf", 12);
  if (!icons && !vxApp_GlyphFace().empty()) icons = vxHost_OpenFont(node->host, vxApp_GlyphFace(), 12);
  // With neither font the buttons still have their captions.
  if (icons) vxToolbar_SetGlyphFont(s->toolbar, icons);
  vxToolbar_AddItem(s->toolbar, 0, u"\uE557", u"Print", 1, 0);
  vxToolbar_AddItem(s->toolbar, 0, u"\uF6A9", u"Page setup", 2, 0);
  vxToolbar_AddItem(s->toolbar, 0, u"\uF67F", u"PDF", 3, 0);
  vxToolbar_AddSeparator(s->toolbar);
  vxToolbar_AddItem(s->toolbar, 0, u"", u"\u00AB", 4, 0);
  vxToolbar_AddItem(s->toolbar, 0, u"", u"\u2039", 5, 0);
  // The page box shows the page and takes the one to go to: reached with Tab
  // it holds its number selected, so a 2 typed over "1" is page 2, not 12.
  s->pageBox = vxTextBox_Create(s->toolbar, id, false);
  SetBoxMargins(s, s->pageBox);
  vxTextBox_SetSelectOnFocus(s->pageBox, true);
  vxTextBox_SetEnterPressedCallback(s->pageBox, OnViewerPageEntered);
  vxTextBox_SetKeepsEnter(s->pageBox, true);
  vxToolbar_AddControl(s->toolbar, s->pageBox, Px(s, 44), 0, 0);
  // The item's index is kept because UpdateViewerStatus rewrites this text as pages are made.
  s->ofItem = vxToolbar_AddItem(s->toolbar, 0, u"", u"of 0", 0, 0);
  vxToolbar_AddItem(s->toolbar, 0, u"", u"\u203A", 6, 0);
  vxToolbar_AddItem(s->toolbar, 0, u"", u"\u00BB", 7, 0);
  vxToolbar_AddSeparator(s->toolbar);
  vxToolbar_AddItem(s->toolbar, 0, u"", u"\u2212", 8, 0);
  s->zoomBox = vxComboBox_Create(s->toolbar, id);
  for (const char16_t* item : {u"Fit width", u"Fit page", u"50%", u"100%", u"150%", u"200%"})
    vxComboBox_AddItem(s->zoomBox, item, 0, nullptr);
  vxComboBox_SetCurSel(s->zoomBox, 0);
  // Attached after the first selection is made, so that setting up the box can't call it.
  vxComboBox_SetSelChangeCallback(s->zoomBox, OnViewerZoomSelected);
  vxToolbar_AddControl(s->toolbar, s->zoomBox, Px(s, 110), 0, 0);
  vxToolbar_AddItem(s->toolbar, 0, u"", u"+", 9, 0);
  s->statusBar = vxStatusBar_Create(node, id);
  // Panels are addressed by the order they are added in: 0 for the page, 1 for the zoom, 2 for
  // notes, warnings and the outcome of print, export and run.
  vxStatusBar_AddPanel(s->statusBar, u"No pages", 0);
  vxStatusBar_AddPanel(s->statusBar, u"", 0);
  vxStatusBar_AddPanel(s->statusBar, u"", 0);
  return node;
}

// Places each label with its editor from left to right, breaking into rows as the width demands,
// and the Run button after the last. Returns the height used, which is 0 without parameters, so
// that the preview can start below.
int32_t LayoutParamStrip(VX_WIDGET* viewer, int32_t top) {
  ReportViewerState* s = S(viewer);
  if (!s || s->paramCount == 0) {
    if (s) s->stripHeight = 0;
    return 0;
  }
  const int32_t W = viewer->width;
  const int32_t m = Px(s, 6), row = Px(s, 28), eh = Px(s, 24), lh = Px(s, 18), gap = Px(s, 14), runW = Px(s, 70);
  int32_t x = m, y = top + m;
  TTF_Font* font = viewer->host ? viewer->host->defaultFont : nullptr;
  for (int32_t i = 0; i < s->paramCount; ++i) {
    const int32_t lw = (font ? vxFont_UTextWidth(font, vxLabel_GetText(s->labels[size_t(i)])) : 0) + Px(s, 6);
    const int32_t ew = Px(s, EditorWidth(s->kinds[size_t(i)]));
    // A label and its editor never part. With W 400 at scale 1 and pairs 156 wide, the first
    // starts at 6, the second at 176, and a third at 346 would end at 502, past 394, so it starts
    // the next row. The test x > m keeps a pair wider than the strip from leaving an empty row
    // above it.
    if (x > m && x + lw + ew > W - m) {
      x = m;
      y += row;
    }
    vxWidget_SetBounds(s->labels[size_t(i)], x, y + (eh - lh) / 2, lw, lh);
    vxWidget_SetBounds(s->editors[size_t(i)], x + lw, y, ew, eh);
    x += lw + ew + gap;
  }
  if (s->runButton) {
    if (x > m && x + runW > W - m) {
      x = m;
      y += row;
    }
    vxWidget_SetBounds(s->runButton, x, y, runW, eh);
  }
  // y is the top of the last row, so this is the rows plus a margin above and below: at scale 1
  // one row gives 6 + 6 + 28 = 40, two give 68.
  s->stripHeight = y - top + m + row;
  return s->stripHeight;
}

// The toolbar takes the top and the status bar the bottom, the strip comes below the toolbar, and
// the preview gets what is left. A hidden bar takes no room.
void LayoutReportViewer(VX_WIDGET* viewer) {
  ReportViewerState* s = S(viewer);
  if (!s) return;
  const int32_t W = viewer->width, H = viewer->height;
  int32_t y = 0, bottom = H;
  if (s->ShowToolbar) {
    vxWidget_SetBounds(s->toolbar, 0, 0, W, Px(s, 34));
    y = Px(s, 34);
  }
  if (s->ShowStatus) {
    vxWidget_SetBounds(s->statusBar, 0, H - Px(s, 24), W, Px(s, 24));
    bottom = H - Px(s, 24);
  }
  vxWidget_SetVisible(s->toolbar, s->ShowToolbar);
  vxWidget_SetVisible(s->statusBar, s->ShowStatus);
  y += LayoutParamStrip(viewer, y);
  // In a very low window the bars can meet or overlap; the height then becomes 0 and not negative.
  // With H 50 at scale 1, y is 34 and bottom is 26.
  vxWidget_SetBounds(s->preview, 0, y, W, y < bottom ? bottom - y : 0);
}

void UpdateViewerStatus(VX_WIDGET* viewer) {
  ReportViewerState* s = S(viewer);
  if (!s) return;
  const int32_t n = vxPrintPreview_GetPageCount(s->preview);
  const int32_t c = vxPrintPreview_GetPage(s->preview);
  // No document counts as complete, so that the texts get no plus. With pages still to come they
  // read "Page 3 of 20+".
  const bool complete = !s->shownDoc || vxPrintDoc_IsComplete(s->shownDoc);
  // Recorded for the paint event, which compares them to see whether the texts are out of date.
  s->knownPageCount = n;
  s->knownComplete = complete;
  const std::u16string plus = complete ? u"" : u"+";
  vxTextBox_SetText(s->pageBox, n <= 0 ? std::u16string() : Dec(c + 1));
  vxToolbar_SetButtonText(s->toolbar, s->ofItem, u"of " + Dec(n) + plus);
  SetStatus(s, 0, n <= 0 ? std::u16string(u"No pages") : u"Page " + Dec(c + 1) + u" of " + Dec(n) + plus);
  SetStatus(s, 1, Dec(std::lround(vxPrintPreview_GetZoom(s->preview) * 100.0f)) + u"%");
  const std::u16string warnings = s->shownDoc ? vxPrintDoc_Messages(s->shownDoc) : std::u16string();
  // Overwrites the last panel each time, so a caller with a message of its own for that panel must
  // set it after this call, as RunViewerReport does with its errors.
  SetStatus(s, 2, warnings.empty() ? s->Note : u"Warnings: " + warnings);
}

void vxReportViewer_SetReportDef(VX_WIDGET* viewer, VX_REPORTDEF* def) {
  ReportViewerState* s = S(viewer);
  if (!s) return;
  ClearStrip(s);
  // docRun belongs to the old definition. Its document must go before def changes, or
  // ReportDocGone would compare that run with another definition.
  DropReportDoc(s);
  s->def = def;
  // Null just empties the viewer of its definition; a document made from rows stays in the
  // preview.
  if (!def) {
    LayoutReportViewer(viewer);
    UpdateViewerStatus(viewer);
    vxWidget_Invalidate(viewer);
    return;
  }
  for (size_t i = 0; i < def->params.size(); ++i) {
    const VXREPORTDEF_PARAM& p = def->params[i];
    s->kinds.push_back(p.type);
    VX_WIDGET* label = vxLabel_Create(viewer, s->id);
    vxLabel_SetText(label, p.prompt.empty() ? p.name : p.prompt);
    VX_VALUE v;
    // The editors start with the values the definition holds now. A value of another kind than the
    // parameter's shows as unchecked, as no date or as no time.
    vxReportDef_GetParam(def, int32_t(i), &v);
    VX_WIDGET* editor = nullptr;
    switch (p.type) {
      case kKindBool:
        editor = vxCheckBox_Create(viewer, s->id);
        vxCheckBox_SetChecked(editor, v.kind == kKindBool && v.b);
        break;
      case kKindDate:
        editor = vxDatePicker_Create(viewer, s->id);
        vxDatePicker_SetParseCallback(editor, OnViewerDateParse);
        vxDatePicker_SetDateValue(editor, v.kind == kKindDate ? v.d : VXDATE{0, 0, 0, 0});
        break;
      case kKindTime:
        editor = vxTimePicker_Create(viewer, s->id);
        // Hour -1 stands for no time; RunViewerReport passes on a time when its hour is 0 or more.
        vxTimePicker_SetTimeValue(editor, v.kind == kKindTime ? v.t : VXTIME{-1, 0, 0, 0});
        break;
      default:
        // Reached with Tab the box holds its value selected, as the page box
        // does, so 25 typed over the default 1 is 25, not 125.
        editor = vxTextBox_Create(viewer, s->id, false);
        SetBoxMargins(s, editor);
        vxTextBox_SetSelectOnFocus(editor, true);
        vxTextBox_SetEnterPressedCallback(editor, OnViewerParamEntered);
        // No value shows as an empty box, and an empty box is read back as no value.
        vxTextBox_SetText(editor, v.kind == kKindEmpty ? std::u16string() : ReportValueText(v, u"", u"Yes|No"));
        break;
    }
    s->labels.push_back(label);
    s->editors.push_back(editor);
  }
  s->paramCount = int32_t(def->params.size());
  if (s->paramCount > 0) {
    s->runButton = vxButton_Create(viewer, s->id);
    vxButton_SetText(s->runButton, u"Run");
    vxButton_SetClickCallback(s->runButton, OnViewerRunClick);
  }
  LayoutReportViewer(viewer);
  vxWidget_Invalidate(viewer);
  // The report is shown at once with the values in the strip, without waiting for Run.
  RunViewerReport(viewer);
}

bool RunViewerReport(VX_WIDGET* viewer) {
  ReportViewerState* s = S(viewer);
  if (!s || !s->def) return false;
  // Bounded by both lists, as a definition compiled again may have fewer parameters than the strip
  // was built for.
  for (int32_t i = 0; i < s->paramCount && size_t(i) < s->def->params.size(); ++i) {
    VX_WIDGET* editor = s->editors[size_t(i)];
    const int32_t kind = s->kinds[size_t(i)];
    // A fresh value for each parameter: an empty box sets nothing in it, and it is passed on as it
    // is, so that clearing a box also clears the parameter.
    VX_VALUE v;
    switch (kind) {
      case kKindBool: v.SetBool(vxCheckBox_GetChecked(editor)); break;
      case kKindDate: v.SetDate(vxDatePicker_GetDateValue(editor)); break;
      case kKindTime: {
        const VXTIME t = vxTimePicker_GetTimeValue(editor);
        if (t.Hour >= 0) v.SetTime(t);
        break;
      }
      case kKindWhole:
      case kKindNumber: {
        const std::u16string text(TrimSpaces(vxTextBox_GetText(editor)));
        if (text.empty()) break;
        if (!ReadNumberText(text, kind == kKindNumber, &v)) {
          SetStatus(s, 2, vxLabel_GetText(s->labels[size_t(i)]) + u" is not " +
                              (kind == kKindWhole ? u"a whole number" : u"a number"));
          // The old document is dropped further down, so this return does not take it off the
          // preview. The parameters before this one have already been set.
          return false;
        }
        break;
      }
      default: {
        const std::u16string text = vxTextBox_GetText(editor);
        if (!text.empty()) v.SetText(text);
        break;
      }
    }
    vxReportDef_SetParam(s->def, s->def->params[size_t(i)].name, v);
  }
  DropReportDoc(s);
  std::u16string errors;
  VX_PRINTDOC* doc = vxReportDef_CreateDoc(s->def, &errors);
  if (!doc) {
    UpdateViewerStatus(viewer);
    SetStatus(s, 2, errors);
    return false;
  }
  s->reportDoc = doc;
  // Noted after the document is made, as the run that ReportDocGone later compares with.
  s->docRun = vxReportDef_RunGeneration(s->def);
  // One page is made before the preview gets the document, so that the report shows quickly and a
  // long one does not hold up the window.
  GeneratePages(doc, 1);
  s->shownDoc = doc;
  vxPrintPreview_SetDocument(s->preview, doc);
  UpdateViewerStatus(viewer);
  return true;
}

bool vxReportViewer_Print(VX_WIDGET* viewer, bool ask) {
  ReportViewerState* s = S(viewer);
  if (!s) return false;
  ReportDocGone(s);
  if (!s->shownDoc) return false;
  // Before the dialog, so that it is offered the complete document and not just the pages seen so
  // far.
  FinishPages(s);
  if (ask && !ShowPrintDialog(viewer->host, s->shownDoc, &s->printJob, vxPrintPreview_GetPage(s->preview)))
    return false;
  // Called after the dialog, so the callback sees the settings chosen there; false gives up the
  // print.
  if (s->BeforePrint && !s->BeforePrint(viewer, s->printJob)) return false;
  s->printJob.Progress = ShowPrintProgress;
  s->printJob.UserData = s;
  const bool ok = PrintDocument(s->shownDoc, &s->printJob);
  SetStatus(s, 2, ok ? std::u16string(u"Printed") : u"Not printed: " + PrintLastError());
  // Told of a failed print as well as a good one, but not of one given up in the dialog or by
  // BeforePrint.
  if (s->AfterPrint) s->AfterPrint(viewer, ok);
  return ok;
}

bool vxReportViewer_PageSetup(VX_WIDGET* viewer) {
  ReportViewerState* s = S(viewer);
  if (!s) return false;
  ReportDocGone(s);
  if (!s->shownDoc) return false;
  // The dialog edits a copy, so cancelling leaves the document as it was.
  PageSetup setup = vxPrintDoc_GetPageSetup(s->shownDoc);
  if (!ShowPageSetupDialog(viewer->host, &setup)) return false;
  vxPrintDoc_SetPageSetup(s->shownDoc, &setup);
  // Pages already made follow the old paper and margins, so they have to be made again.
  vxPrintDoc_Restart(s->shownDoc);
  // The report is laid out anew from its first page, and that is the page
  // shown: the page the preview showed belongs to the old layout, which may
  // not have as many pages.
  GeneratePages(s->shownDoc, 1);
  vxPrintPreview_Reload(s->preview);
  vxPrintPreview_SetPage(s->preview, 0);
  UpdateViewerStatus(viewer);
  return true;
}

bool vxReportViewer_ExportPdf(VX_WIDGET* viewer, std::u16string_view pathIn) {
  ReportViewerState* s = S(viewer);
  if (!s) return false;
  ReportDocGone(s);
  if (!s->shownDoc) return false;
  std::u16string path(pathIn);
  if (path.empty()) {
    // The title is the report's own text: "Sales 2024/25" must not suggest
    // a file in a folder "Sales 2024".
    const std::u16string title = vxFileDialog_PlainFileName(vxPrintDoc_Title(s->shownDoc));
    const std::u16string name = title.empty() ? std::u16string(u"document.pdf") : title + u".pdf";
    path = vxFileDialog_Save(viewer->host, u"PDF files|*.pdf|All files|*.*", name);
    if (path.empty()) {
      // A chooser that could not be shown is no cancel: without a word the
      // button would seem to do nothing. The pages are made first, as for an
      // export, so that the word stays past the paints that show new pages.
      const std::u16string failure = vxFileDialog_LastFailureText();
      if (!failure.empty()) {
        FinishPages(s);
        SetStatus(s, 2, u"No file dialog could be shown: " + failure);
      }
      return false;
    }
  }
  // An export holds the pages made so far, so the rest are made first. This also has to come
  // before the message below, as it rewrites the status.
  FinishPages(s);
  const bool ok = vxPrintDoc_ExportPdf(s->shownDoc, path, nullptr);
  SetStatus(s, 2, (ok ? u"Saved " : u"Could not save ") + path);
  // Called with ok false for a file that could not be written; a cancelled file dialog returns
  // earlier and does not get here.
  if (s->Exported) s->Exported(viewer, path, ok);
  return ok;
}

VX_PRINTDOC* vxReportViewer_GetDoc(VX_WIDGET* viewer) {
  ReportViewerState* s = S(viewer);
  if (!s) return nullptr;
  // Keeps a caller from getting a document whose definition has changed. The viewer owns what it
  // returns and destroys it at a later run or refresh, so it is not to be kept.
  ReportDocGone(s);
  return s->shownDoc;
}
// Gives the check box, picker or text box made for the parameter's type. The next
// vxReportViewer_SetReportDef destroys it; an index out of range gives null.
VX_WIDGET* vxReportViewer_GetParamEditor(VX_WIDGET* viewer, int32_t index) {
  ReportViewerState* s = S(viewer);
  return s && index >= 0 && index < s->paramCount ? s->editors[size_t(index)] : nullptr;
}
// Null when the definition has no parameters.
VX_WIDGET* vxReportViewer_GetRunButton(VX_WIDGET* viewer) {
  ReportViewerState* s = S(viewer);
  return s ? s->runButton : nullptr;
}
std::u16string vxReportViewer_GetTitle(VX_WIDGET* viewer) {
  ReportViewerState* s = S(viewer);
  return s ? s->Title : std::u16string();
}
void vxReportViewer_SetNote(VX_WIDGET* viewer, std::u16string_view note) {
  ReportViewerState* s = S(viewer);
  if (!s) return;
  // The note shows while the document has no warnings, which take its place.
  s->Note = std::u16string(note);
  UpdateViewerStatus(viewer);
}

void vxReportViewer_SetTitle(VX_WIDGET* viewer, std::u16string_view title) {
  ReportViewerState* s = S(viewer);
  if (!s) return;
  s->Title = std::u16string(title);
  // A rows report that exists already gets the new title as well; its pages are not made again
  // here.
  if (s->rowsReport) s->rowsReport->title = s->Title;
}
bool vxReportViewer_GetShowToolbar(VX_WIDGET* viewer) {
  ReportViewerState* s = S(viewer);
  return s && s->ShowToolbar;
}
void vxReportViewer_SetShowToolbar(VX_WIDGET* viewer, bool show) {
  if (ReportViewerState* s = S(viewer)) {
    s->ShowToolbar = show;
    LayoutReportViewer(viewer);
  }
}
bool vxReportViewer_GetShowStatus(VX_WIDGET* viewer) {
  ReportViewerState* s = S(viewer);
  return s && s->ShowStatus;
}
void vxReportViewer_SetShowStatus(VX_WIDGET* viewer, bool show) {
  if (ReportViewerState* s = S(viewer)) {
    s->ShowStatus = show;
    LayoutReportViewer(viewer);
  }
}
void vxReportViewer_SetBeforePrintCallback(VX_WIDGET* viewer, RV_BeforePrintFunc cb) {
  if (ReportViewerState* s = S(viewer)) s->BeforePrint = cb;
}
void vxReportViewer_SetAfterPrintCallback(VX_WIDGET* viewer, RV_AfterPrintSub cb) {
  if (ReportViewerState* s = S(viewer)) s->AfterPrint = cb;
}
void vxReportViewer_SetExportedCallback(VX_WIDGET* viewer, RV_ExportedSub cb) {
  if (ReportViewerState* s = S(viewer)) s->Exported = cb;
}
void vxReportViewer_SetBuildReportCallback(VX_WIDGET* viewer, RV_BuildReportSub cb) {
  if (ReportViewerState* s = S(viewer)) s->BuildReport = cb;
}
VX_WIDGET* vxReportViewer_Preview(VX_WIDGET* viewer) {
  ReportViewerState* s = S(viewer);
  return s ? s->preview : nullptr;
}
VX_WIDGET* vxReportViewer_Toolbar(VX_WIDGET* viewer) {
  ReportViewerState* s = S(viewer);
  return s ? s->toolbar : nullptr;
}
VX_WIDGET* vxReportViewer_StatusBar(VX_WIDGET* viewer) {
  ReportViewerState* s = S(viewer);
  return s ? s->statusBar : nullptr;
}

// ---- Rows given by form code ----------------------------------------------------------

namespace {

// The functions below are the row source of vxReportViewer_RefreshReport; p is the viewer's state,
// so they read fieldCaptions and cells directly.
ReportViewerState* RowsOf(void* p) { return static_cast<ReportViewerState*>(p); }
int32_t RwFieldCount(void* p) { return int32_t(RowsOf(p)->fieldCaptions.size()); }
std::u16string RwFieldName(void* p, int32_t f) {
  const ReportViewerState* s = RowsOf(p);
  // Named by position, f0, f1 and so on, so that two fields with the same caption still have
  // different names.
  return f >= 0 && size_t(f) < s->fieldCaptions.size() ? u"f" + Dec(f) : std::u16string();
}
int32_t RwFieldKind(void* p, int32_t f) { return f >= 0 && size_t(f) < RowsOf(p)->fieldCaptions.size() ? kKindText : 0; }
int64_t RwRowCount(void* p) { return int64_t(RowsOf(p)->cells.size()); }
bool RwNext(void* p) {
  ReportViewerState* s = RowsOf(p);
  // The cursor stops at the row count, so further calls at the end keep returning false. With 2
  // rows it goes from -1 to 0, 1 and then 2, where the rows are over.
  s->rowCursor = std::min<int64_t>(s->rowCursor + 1, int64_t(s->cells.size()));
  return s->rowCursor < int64_t(s->cells.size());
}
void RwValue(void* p, int32_t f, VX_VALUE* out) {
  // Cleared first, so that a cursor outside the rows or a field the row lacks gives an empty value
  // and not the one before.
  out->Clear();
  ReportViewerState* s = RowsOf(p);
  if (s->rowCursor < 0 || s->rowCursor >= int64_t(s->cells.size())) return;
  const std::vector<VX_VALUE>& row = s->cells[size_t(s->rowCursor)];
  if (f >= 0 && size_t(f) < row.size()) *out = row[size_t(f)];
}
bool RwOpen(void* p) {
  // Stands before the first row, as the report calls Next before it reads a value; opening again
  // starts the rows over.
  RowsOf(p)->rowCursor = -1;
  return true;
}

}  // namespace

void vxReportViewer_AddField(VX_WIDGET* viewer, std::u16string_view caption, int32_t width) {
  ReportViewerState* s = S(viewer);
  if (!s) return;
  s->fieldCaptions.emplace_back(caption);
  s->fieldWidths.push_back(width > 0 ? width : 100);
  // Rows added earlier get an empty cell for the new field, so each row stays as long as the list
  // of captions.
  for (std::vector<VX_VALUE>& row : s->cells) row.resize(s->fieldCaptions.size());
}

// Removes the rows and keeps the fields. The shown pages stay until vxReportViewer_RefreshReport.
void vxReportViewer_ClearRows(VX_WIDGET* viewer) {
  if (ReportViewerState* s = S(viewer)) s->cells.clear();
}

int32_t vxReportViewer_AddRow(VX_WIDGET* viewer) {
  ReportViewerState* s = S(viewer);
  if (!s) return -1;
  // Makes a row of empty values, one for each field so far; its index is what vxReportViewer_Cell
  // takes.
  s->cells.emplace_back(s->fieldCaptions.size());
  return int32_t(s->cells.size()) - 1;
}

// Points into the row itself, so that form code can fill the cell in place. Adding a field or
// clearing the rows can leave the pointer invalid.
VX_VALUE* vxReportViewer_Cell(VX_WIDGET* viewer, int32_t row, int32_t field) {
  ReportViewerState* s = S(viewer);
  if (!s || row < 0 || size_t(row) >= s->cells.size() || field < 0) return nullptr;
  std::vector<VX_VALUE>& r = s->cells[size_t(row)];
  return size_t(field) < r.size() ? &r[size_t(field)] : nullptr;
}

void vxReportViewer_RefreshReport(VX_WIDGET* viewer) {
  ReportViewerState* s = S(viewer);
  if (!s) return;
  // The preview lets go of the old document before it is destroyed; if it shows the definition's
  // document, that one stays until the new one is ready.
  if (s->shownDoc && s->shownDoc == s->rowsDoc) {
    vxPrintPreview_SetDocument(s->preview, nullptr);
    s->shownDoc = nullptr;
  }
  vxPrintDoc_Destroy(s->rowsDoc);
  s->rowsDoc = nullptr;
  // After rowsDoc, which was made from this report.
  FreeReport(s->rowsReport);
  VX_REPORT* r = NewReport(s->Title);
  s->rowsReport = r;
  VXREPORT_SOURCE src;
  src.p = s;
  src.FieldCount = RwFieldCount;
  src.FieldName = RwFieldName;
  src.FieldKind = RwFieldKind;
  src.RowCount = RwRowCount;
  src.Next = RwNext;
  src.Value = RwValue;
  src.Open = RwOpen;
  SetReportSource(r, src);
  VX_RBAND* header = FindOrAddReportBand(r, kBandPageHeader, 0);
  VX_RBAND* detail = FindOrAddReportBand(r, kBandDetail, 0);
  header->height = detail->height = 18;
  float x = 0;
  for (size_t f = 0; f < s->fieldCaptions.size(); ++f) {
    // Widths are pixels at 96 per inch; the page is in points.
    const float w = float(s->fieldWidths[f]) * 0.75f;
    VXREPORT_ITEM caption;
    caption.kind = kItemStatic;
    caption.text = s->fieldCaptions[f];
    // The 4 points taken off the width are the gap between columns: two fields of 100 pixels
    // become 75 points each, the first from 0 to 71 and the second from 75 to 146.
    caption.rect = VXRECTF{x, 2, x + w - 4, 16};
    caption.font.Bold = true;
    caption.border = 8;
    AddBandItem(header, caption);
    VXREPORT_ITEM cell;
    cell.kind = kItemColumn;
    // The field's index in the source, so columns follow the order in which the fields were added.
    cell.column = int32_t(f);
    cell.rect = VXRECTF{x, 2, x + w - 4, 16};
    AddBandItem(detail, cell);
    x += w;
  }
  // Called between the standard bands and PrepareReport, so form code can add to the layout or
  // change it before pages are made.
  if (s->BuildReport) s->BuildReport(viewer, r);
  std::u16string messages;
  PrepareReport(r, &messages);
  s->rowsDoc = NewReportPrintDoc(r);
  GeneratePages(s->rowsDoc, 1);
  // A document from the definition is not destroyed here, just no longer shown; DropReportDoc
  // later frees it without touching the preview.
  s->shownDoc = s->rowsDoc;
  vxPrintPreview_SetDocument(s->preview, s->rowsDoc);
  UpdateViewerStatus(viewer);
}
