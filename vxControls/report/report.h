// Running reports: the run-time form of a compiled report definition. A
// report holds its bands with their items and rules, the group levels, the
// calculated fields, the row filter, the parameters and the sort keys, reads
// its rows through one row cursor (VXREPORT_SOURCE) and lays itself out one
// page at a time into a print document (PaginateReport). Everything runs on
// the thread that generates the document's pages.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vxControls/expressions/expressions.h"
#include "vxControls/vxPrint/vxPrintDoc.h"

struct VX_PAGE;
struct VX_PRINTDOC;

// ---- The row cursor -----------------------------------------------------------

struct VXREPORT_SORTKEY {
  int32_t field = 0;
  bool desc = false;
};

// The record of host procedures a report reads its rows through; generated
// report code fills it, so the first nine fields keep this order. Every
// procedure gets `p` first. `Sort` and `Error` may be null.
struct VXREPORT_SOURCE {
  void* p = nullptr;
  int32_t (*FieldCount)(void* p) = nullptr;
  std::u16string (*FieldName)(void* p, int32_t field) = nullptr;
  int32_t (*FieldKind)(void* p, int32_t field) = nullptr;
  int64_t (*RowCount)(void* p) = nullptr;
  bool (*Next)(void* p) = nullptr;
  void (*Value)(void* p, int32_t field, VX_VALUE* out) = nullptr;
  bool (*Open)(void* p) = nullptr;
  bool (*Sort)(void* p, const VXREPORT_SORTKEY* keys, int32_t count) = nullptr;
  // Why the rows ended before the last one (a database that failed while it
  // was read); empty when Next ran out of rows normally. A report never
  // passes a shortened run off as complete.
  std::u16string (*Error)(void* p) = nullptr;
};

// ---- Records ------------------------------------------------------------------

enum : uint32_t {
  kBandReportHeader = 0,
  kBandPageHeader = 1,
  kBandGroupHeader = 2,
  kBandDetail = 3,
  kBandGroupFooter = 4,
  kBandReportFooter = 5,
  kBandPageFooter = 6,
  kBandNoData = 7,
};

enum : uint32_t {
  kItemStatic = 0,
  kItemColumn = 1,
  kItemSummary = 2,
  kItemPageText = 3,
  kItemLine = 4,
  kItemBox = 5,
  kItemImage = 6,
  kItemCheck = 7,
  kItemCustom = 8,
  kItemField = 10,
  kItemText = 11,
  kItemGauge = 12,
  kItemSparkline = 13,
};

// Deferral bits of an item's text.
enum : uint32_t {
  kWaitPageCount = 1,
  kWaitGroupEnd = 2,
  kWaitReportEnd = 4,
  kWaitPageEnd = 8,
};

struct VXREPORT_RULE {
  std::u16string when;
  bool hasFore = false;
  uint32_t fore = 0;
  bool hasBack = false;
  uint32_t back = 0;
  bool hasBold = false;
  bool bold = false;
  bool hasItalic = false;
  bool italic = false;
  bool hide = false;
  ExprProgram* program = nullptr;
  int32_t firstTotal = -1;
};

struct VXREPORT_ITEM {
  uint32_t kind = kItemStatic;
  VXRECTF rect{0, 0, 0, 0};
  std::u16string text;
  int32_t column = -1;
  std::u16string format;
  int32_t summaryFunction = 0;
  int32_t summaryReset = -1;
  PageFontSpec font{"", 0, 10, false, false};
  uint32_t fore = 0xFF000000;
  uint32_t back = 0;
  uint32_t lineColor = 0xFF000000;
  float pen = 0.5f;
  uint32_t border = 0;
  uint32_t align = 0;
  bool canGrow = false;
  int64_t tag = 0;
  int32_t summaryIndex = -1;
  std::u16string opts;
  std::u16string id;
  std::u16string expr;
  std::u16string visible;
  std::vector<VXREPORT_RULE> rules;
  int32_t reset = -3;
  bool running = false;
  int32_t incr = -1;
  ExprProgram* exprProgram = nullptr;
  ExprProgram* visibleProgram = nullptr;
  int32_t exprTotals = -1;
  int32_t visibleTotals = -1;
  uint32_t deferral = 0;

  VXREPORT_ITEM() = default;
  VXREPORT_ITEM(const VXREPORT_ITEM& other);  // copies the texts and rules, never the programs
  VXREPORT_ITEM& operator=(const VXREPORT_ITEM&) = delete;
};

struct VX_RBAND {
  uint32_t kind = kBandDetail;
  uint32_t level = 0;
  float height = 20;
  bool canGrow = true;
  bool pageBreakBefore = false;
  bool pageBreakAfter = false;
  bool repeat = false;
  bool printOnFirstPage = true;
  bool enabled = true;
  uint32_t back = 0;
  std::vector<std::unique_ptr<VXREPORT_ITEM>> items;
  std::u16string visible;
  std::u16string source;
  bool printAtBottom = false;
  ExprProgram* visibleProgram = nullptr;
  int32_t visibleTotals = -1;
};

struct TotalSlot {
  const ExprProgram* program = nullptr;
  uint32_t index = 0;
  int32_t resetLevel = -1;
  int32_t incrLevel = -1;
  TotalAccumulator acc;
};

struct BandInstance {
  VX_RBAND* band = nullptr;
  std::vector<VX_VALUE> row;
  std::vector<double> summaries;
  int32_t groupLevel = -1;
  std::vector<VX_VALUE> totals;
  int64_t rowNumber = 0;
  int64_t groupRowNumber = 0;
};

struct DeferredText {
  int32_t slot = -1;
  const VXREPORT_ITEM* item = nullptr;
  int32_t groupLevel = -1;
  int32_t pageIndex = 0;
  uint32_t waiting = 0;
  std::vector<VX_VALUE> row;
  std::vector<VX_VALUE> totals;
  int64_t rowNumber = 0;
  int64_t groupRowNumber = 0;
};

struct ReportSummary {
  double count = 0, sum = 0, minimum = 0, maximum = 0;
};

struct VX_REPORT;
using ReportBeforePrintFunc = bool (*)(VX_REPORT* report, VX_RBAND* band, VX_VALUE* row);
using ReportPaintItemSub = void (*)(VX_REPORT* report, VXREPORT_ITEM* item, VX_PAGE* page, VXRECTF& rect,
                                    VX_VALUE* row);

struct VX_REPORT {
  std::u16string title;
  PageSetup pageSetup{};
  VXREPORT_SOURCE source;
  bool hasSource = false;
  std::vector<int32_t> groupColumns;
  int32_t groupCount = 0;
  std::vector<std::unique_ptr<VX_RBAND>> bands;
  ReportBeforePrintFunc BeforePrint = nullptr;
  ReportPaintItemSub PaintItem = nullptr;
  void* userData = nullptr;
  std::u16string boolText = u"Yes|No";
  std::deque<BandInstance> queue;
  std::vector<VX_VALUE> currentRow;
  std::vector<ReportSummary> summaries;
  std::vector<int32_t> summaryResets, summaryColumns, summaryFunctions;
  std::vector<VX_VALUE> previousKeys;
  int32_t openGroupDepth = 0;
  bool ended = false;
  bool rowsOpened = false;
  int64_t rowNumber = 0;
  std::vector<std::u16string> groupExprs;
  std::vector<std::u16string> groupSources;
  std::vector<std::u16string> calcNames, calcExprs, calcSources;
  std::vector<ExprProgram*> calcPrograms;
  int32_t calcCount = 0;
  int32_t userCalcCount = 0;
  int32_t sourceFieldCount = 0;
  std::u16string filter, filterSource;
  ExprProgram* filterProgram = nullptr;
  std::vector<std::u16string> paramNames;
  std::vector<int32_t> paramKinds;
  std::vector<VX_VALUE> paramValues;
  std::vector<VXREPORT_SORTKEY> sortKeys;
  bool sorted = false;
  ExprSchema schema;
  EvalContext context;
  bool prepared = false;
  std::u16string preparationMessages;
  std::vector<TotalSlot> totals;
  std::vector<DeferredText> deferred;
  // Deferred texts that wait for nothing but the page count, kept apart
  // from the others: a page footer's "of n" adds one on every page, and the
  // list is looked through at every page and group end.
  std::vector<DeferredText> awaitingPageCount;
  VX_PRINTDOC* doc = nullptr;
  int32_t pageIndex = 0;
  int64_t groupRowNumber = 0;
  int64_t filteredOut = 0;
  // The placed header of each open group level: a header repeated on a
  // later page shows its own group, not the row read ahead of it.
  std::vector<BandInstance> openHeaders;
};

// ---- Building --------------------------------------------------------------------
VX_REPORT* NewReport(std::u16string_view title);
void FreeReport(VX_REPORT* report);
void SetReportPageSetup(VX_REPORT* report, const PageSetup& setup);
void SetReportBoolText(VX_REPORT* report, std::u16string_view text);
void SetReportSource(VX_REPORT* report, const VXREPORT_SOURCE& source);
VX_RBAND* FindOrAddReportBand(VX_REPORT* report, uint32_t kind, uint32_t level);
VXREPORT_ITEM* AddBandItem(VX_RBAND* band, const VXREPORT_ITEM& item);
void AddItemRule(VXREPORT_ITEM* item, const VXREPORT_RULE& rule);
int32_t AddReportGroup(VX_REPORT* report, int32_t keyColumn);
int32_t AddReportGroupExpr(VX_REPORT* report, std::u16string_view expression, std::u16string_view source);
int32_t AddReportCalc(VX_REPORT* report, std::u16string_view name, std::u16string_view expression,
                      std::u16string_view source);
void SetReportFilter(VX_REPORT* report, std::u16string_view expression, std::u16string_view source);
int32_t AddReportParam(VX_REPORT* report, std::u16string_view name, int32_t kind);
void SetReportParamValue(VX_REPORT* report, int32_t index, const VX_VALUE& value);
void AddReportSortKey(VX_REPORT* report, int32_t column, bool descending);
VX_PRINTDOC* NewReportPrintDoc(VX_REPORT* report);

// ---- Accessors of generated code ---------------------------------------------------
void* vxReport_GetUserData(VX_REPORT* report);
void vxReport_SetUserData(VX_REPORT* report, void* data);
void vxReport_SetBeforePrintCallback(VX_REPORT* report, ReportBeforePrintFunc callback);
void vxReport_SetPaintItemCallback(VX_REPORT* report, ReportPaintItemSub callback);

// ---- Shared functions ----------------------------------------------------------------
int32_t CompareReportValues(const VX_VALUE& a, const VX_VALUE& b);
// Empty for NaN, infinities and magnitudes whose scaled value leaves 64 bits.
std::u16string FormatReportNumber(double x, int32_t decimals, bool thousands);
std::u16string ReportValueText(const VX_VALUE& value, std::u16string_view format, std::u16string_view boolText);
// The name preparation messages give a band ("group 0 header", "detail" ...).
std::u16string ReportBandName(const VX_RBAND* band);

// ---- Preparation -------------------------------------------------------------------------
bool PrepareReport(VX_REPORT* report, std::u16string* messages);
ExprProgram* CompileReportPart(VX_REPORT* report, std::u16string_view text, std::u16string_view where,
                               std::u16string* messages);
int32_t RegisterTotals(VX_REPORT* report, const ExprProgram* program, int32_t resetLevel, int32_t incrLevel);
void FreeReportPrograms(VX_REPORT* report);
bool TextTemplateToExpression(std::u16string_view text, std::u16string* expression);
std::u16string QuoteExpressionText(std::u16string_view text);

// ---- Layout ----------------------------------------------------------------------------------
bool PaginateReport(VX_PRINTDOC* doc, VX_PAGE* page, int32_t index);
bool ReadNextRow(VX_REPORT* report);
void ComputeCalculatedFields(VX_REPORT* report);
void AdvanceRow(VX_REPORT* report);
void QueueBandInstance(VX_REPORT* report, uint32_t kind, uint32_t level, const std::vector<VX_VALUE>& row,
                       int32_t groupLevel, int64_t rowNumber, int64_t groupRowNumber);
BandInstance MakeBandInstance(VX_REPORT* report, VX_RBAND* band, const std::vector<VX_VALUE>& row);
bool BandInstanceVisible(VX_REPORT* report, const BandInstance& instance);
void AddToSummaries(VX_REPORT* report);
void AddPageTotals(VX_REPORT* report, const BandInstance& instance);
// The report's evaluation context set up for an instance's expressions.
EvalContext& InstanceContext(VX_REPORT* report, const std::vector<VX_VALUE>& row, const std::vector<VX_VALUE>& totals,
                             int32_t firstTotal, int32_t pageIndex, int64_t rowNumber, int64_t groupRowNumber);

// ---- Drawing ----------------------------------------------------------------------------------
struct ItemStyle {
  PageFontSpec font;
  uint32_t fore = 0xFF000000;
  uint32_t back = 0;
};
void RenderBandInstance(VX_REPORT* report, VX_PAGE* page, const BandInstance& instance, float x, float y, float width,
                        float height);
float MeasureBandInstance(VX_REPORT* report, VX_PAGE* page, const BandInstance& instance);
bool ResolveItemStyle(VX_REPORT* report, const VXREPORT_ITEM* item, const BandInstance& instance, ItemStyle* style);
std::u16string ItemText(VX_REPORT* report, const VXREPORT_ITEM* item, const BandInstance& instance);
void PaintItemContent(VX_PAGE* page, const VXREPORT_ITEM* item, const VXRECTF& rect, const PageFontSpec& font,
                      uint32_t fore, uint32_t back, std::u16string_view text, bool ticked);
void PaintItemBack(VX_PAGE* page, const VXREPORT_ITEM* item, const VXRECTF& rect, uint32_t back);
void PaintGaugeOrSparkline(VX_PAGE* page, const VXREPORT_ITEM* item, const VXRECTF& rect, const PageFontSpec& font,
                           const VX_VALUE& value);
void PaintItemSample(VX_PAGE* page, const VXREPORT_ITEM* item, const VXRECTF& rect, const PageFontSpec& font);
void PlaceDeferredText(VX_REPORT* report, VX_PAGE* page, const VXREPORT_ITEM* item, const BandInstance& instance,
                       const VXRECTF& rect, uint32_t alignment);
void EvaluateDeferredText(VX_REPORT* report, DeferredText& text);
void ResolveDeferredTexts(VX_REPORT* report, uint32_t bit, int32_t level, int32_t pageIndex);
void FinishDeferredTexts(VX_REPORT* report, int32_t pageCount);
