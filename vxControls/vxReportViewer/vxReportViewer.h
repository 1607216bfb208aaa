// The ReportViewer control: a toolbar (print, page setup, PDF, pages,
// zoom), a strip of parameter editors with a Run button, a print preview of
// the report's document and a status bar.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "vxControls/vxPrinter/vxPrinter.h"
#include "vxControls/vxReportDef/vxReportDef.h"

struct VX_WIDGET;
struct VX_EVENT;

using RV_BeforePrintFunc = bool (*)(VX_WIDGET* viewer, VXPRINTJOB& job);
using RV_AfterPrintSub = void (*)(VX_WIDGET* viewer, bool ok);
using RV_ExportedSub = void (*)(VX_WIDGET* viewer, std::u16string_view path, bool ok);
using RV_BuildReportSub = void (*)(VX_WIDGET* viewer, VX_REPORT* report);

struct ReportViewerState {
  VX_WIDGET* node = nullptr;
  int32_t id = 0;
  VX_WIDGET* toolbar = nullptr;
  VX_WIDGET* pageBox = nullptr;
  int32_t ofItem = -1;
  VX_WIDGET* zoomBox = nullptr;
  VX_WIDGET* preview = nullptr;
  VX_WIDGET* statusBar = nullptr;
  VX_PRINTDOC* shownDoc = nullptr;
  VXPRINTJOB printJob;
  bool ShowToolbar = true;
  bool ShowStatus = true;
  RV_BeforePrintFunc BeforePrint = nullptr;
  RV_AfterPrintSub AfterPrint = nullptr;
  RV_ExportedSub Exported = nullptr;
  VX_REPORT* rowsReport = nullptr;
  VX_PRINTDOC* rowsDoc = nullptr;
  RV_BuildReportSub BuildReport = nullptr;
  std::u16string Title;
  std::u16string Note;
  std::vector<int32_t> rows;
  VX_REPORTDEF* def = nullptr;
  VX_PRINTDOC* reportDoc = nullptr;
  std::vector<VX_WIDGET*> labels;
  std::vector<VX_WIDGET*> editors;
  std::vector<int32_t> kinds;
  int32_t paramCount = 0;
  VX_WIDGET* runButton = nullptr;
  int32_t stripHeight = 0;
  int32_t knownPageCount = -1;
  bool knownComplete = false;
  // The run of the definition the report document was made from: when the
  // definition is compiled again, rebound or destroyed, its report is gone
  // and the document must not be asked for pages any more.
  uint64_t docRun = 0;
  // The rows operations' fields and cells (one vector of cells per row;
  // rows never move, so a cell handed out stays valid until ClearRows).
  std::vector<std::u16string> fieldCaptions;
  std::vector<int32_t> fieldWidths;
  std::deque<std::vector<VX_VALUE>> cells;
  int64_t rowCursor = -1;
};

VX_WIDGET* vxReportViewer_Create(VX_WIDGET* parent, int32_t id);
bool ReportViewerProc(VX_WIDGET* node, VX_EVENT* event);
void vxReportViewer_SetReportDef(VX_WIDGET* viewer, VX_REPORTDEF* def);
bool RunViewerReport(VX_WIDGET* viewer);
bool vxReportViewer_Print(VX_WIDGET* viewer, bool ask);
bool vxReportViewer_PageSetup(VX_WIDGET* viewer);
bool vxReportViewer_ExportPdf(VX_WIDGET* viewer, std::u16string_view path);
VX_PRINTDOC* vxReportViewer_GetDoc(VX_WIDGET* viewer);
VX_WIDGET* vxReportViewer_GetParamEditor(VX_WIDGET* viewer, int32_t index);
VX_WIDGET* vxReportViewer_GetRunButton(VX_WIDGET* viewer);
std::u16string vxReportViewer_GetTitle(VX_WIDGET* viewer);
void vxReportViewer_SetTitle(VX_WIDGET* viewer, std::u16string_view title);
// A note about the shown rows that the status bar's message panel keeps
// while no warning or error takes its place ("" for none).
void vxReportViewer_SetNote(VX_WIDGET* viewer, std::u16string_view note);
bool vxReportViewer_GetShowToolbar(VX_WIDGET* viewer);
void vxReportViewer_SetShowToolbar(VX_WIDGET* viewer, bool show);
bool vxReportViewer_GetShowStatus(VX_WIDGET* viewer);
void vxReportViewer_SetShowStatus(VX_WIDGET* viewer, bool show);
void vxReportViewer_SetBeforePrintCallback(VX_WIDGET* viewer, RV_BeforePrintFunc callback);
void vxReportViewer_SetAfterPrintCallback(VX_WIDGET* viewer, RV_AfterPrintSub callback);
void vxReportViewer_SetExportedCallback(VX_WIDGET* viewer, RV_ExportedSub callback);
void vxReportViewer_SetBuildReportCallback(VX_WIDGET* viewer, RV_BuildReportSub callback);
void LayoutReportViewer(VX_WIDGET* viewer);
int32_t LayoutParamStrip(VX_WIDGET* viewer, int32_t top);
void UpdateViewerStatus(VX_WIDGET* viewer);
// Rows given by generated form code, shown as a report of their own: a
// header of the captions and one detail line per row, titled with Title.
void vxReportViewer_AddField(VX_WIDGET* viewer, std::u16string_view caption, int32_t width);
void vxReportViewer_ClearRows(VX_WIDGET* viewer);
int32_t vxReportViewer_AddRow(VX_WIDGET* viewer);
VX_VALUE* vxReportViewer_Cell(VX_WIDGET* viewer, int32_t row, int32_t field);
void vxReportViewer_RefreshReport(VX_WIDGET* viewer);
// The child widgets, for tests and the designer's preview.
VX_WIDGET* vxReportViewer_Preview(VX_WIDGET* viewer);
VX_WIDGET* vxReportViewer_Toolbar(VX_WIDGET* viewer);
VX_WIDGET* vxReportViewer_StatusBar(VX_WIDGET* viewer);
