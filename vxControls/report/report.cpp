/*
 * Builds a VX_REPORT piece by piece, then ties it to a print document that calls PaginateReport
 * for its pages. The report owns its bands and each band its items through unique_ptr, so the
 * pointers handed out here stay valid while more are added. Changing the source, groups,
 * calculated fields, filter or parameter list clears `prepared`, and a new source or sort key
 * clears `sorted`, so that work derived from the old definition is not reused. The value
 * comparison, number text and band names at the end read no report state.
 */
#include "vxControls/report/report.h"

#include <cmath>

#include "vxControls/vxPrint/vxPage.h"

// Program pointers, totals positions and `deferral` keep their defaults, so two items never share
// a compiled program. The rules go through AddItemRule for the same reason: it strips each rule's
// program and totals position.
VXREPORT_ITEM::VXREPORT_ITEM(const VXREPORT_ITEM& o)
    : kind(o.kind), rect(o.rect), text(o.text), column(o.column), format(o.format),
      summaryFunction(o.summaryFunction), summaryReset(o.summaryReset), font(o.font), fore(o.fore), back(o.back),
      lineColor(o.lineColor), pen(o.pen), border(o.border), align(o.align), canGrow(o.canGrow), tag(o.tag),
      summaryIndex(o.summaryIndex), opts(o.opts), id(o.id), expr(o.expr), visible(o.visible), reset(o.reset),
      running(o.running), incr(o.incr) {
  for (const VXREPORT_RULE& r : o.rules) AddItemRule(this, r);
}

VX_REPORT* NewReport(std::u16string_view title) {
  VX_REPORT* r = new VX_REPORT;
  r->title = std::u16string(title);
  // The setup is completed in place by PageSetup_Resolve, here and in SetReportPageSetup, so later
  // readers such as NewReportPrintDoc find the resolved form.
  r->pageSetup = PageSetup{VXPAPER_LOCALE, 0, 0, false, kDefaultMargin, kDefaultMargin, kDefaultMargin, kDefaultMargin};
  PageSetup_Resolve(&r->pageSetup);
  r->context.PageNumber = 1;
  r->context.PageCount = 1;
  return r;
}

// Compiled programs hang on raw pointers that deleting the report does not release. They go first,
// while the bands and items leading to them still exist. The host's `userData` is left alone.
void FreeReport(VX_REPORT* report) {
  if (!report) return;
  FreeReportPrograms(report);
  delete report;
}

void SetReportPageSetup(VX_REPORT* report, const PageSetup& setup) {
  if (!report) return;
  report->pageSetup = setup;
  PageSetup_Resolve(&report->pageSetup);
}

void SetReportBoolText(VX_REPORT* report, std::u16string_view text) {
  if (report) report->boolText = std::u16string(text);
}

void SetReportSource(VX_REPORT* report, const VXREPORT_SOURCE& source) {
  if (!report) return;
  // The record is copied, but `p` is copied only as a pointer: what it points to must live as long
  // as the report reads rows.
  report->source = source;
  report->hasSource = true;
  report->prepared = false;
  report->sorted = false;
}

VX_RBAND* FindOrAddReportBand(VX_REPORT* report, uint32_t kind, uint32_t level) {
  if (!report) return nullptr;
  // Only group bands are told apart by level. For other kinds it becomes 0, so asking for a detail
  // band at level 3 finds the one at level 0.
  if (kind != kBandGroupHeader && kind != kBandGroupFooter) level = 0;
  for (auto& b : report->bands)
    if (b->kind == kind && b->level == level) return b.get();
  auto band = std::make_unique<VX_RBAND>();
  band->kind = kind;
  band->level = level;
  report->bands.push_back(std::move(band));
  return report->bands.back().get();
}

// The band stores its own copy and returns a pointer to that copy, so later changes to the
// caller's item have no effect on the report.
VXREPORT_ITEM* AddBandItem(VX_RBAND* band, const VXREPORT_ITEM& item) {
  if (!band) return nullptr;
  band->items.push_back(std::make_unique<VXREPORT_ITEM>(item));
  return band->items.back().get();
}

void AddItemRule(VXREPORT_ITEM* item, const VXREPORT_RULE& rule) {
  if (!item) return;
  VXREPORT_RULE r = rule;
  // A rule taken from a prepared item would bring that item's program along. It starts uncompiled
  // here, with -1 for no totals registered.
  r.program = nullptr;
  r.firstTotal = -1;
  item->rules.push_back(std::move(r));
}

int32_t AddReportGroup(VX_REPORT* report, int32_t keyColumn) {
  if (!report) return -1;
  // The three vectors and `groupCount` grow together, so the returned level indexes all of them.
  // The first group gets level 0.
  report->groupColumns.push_back(keyColumn);
  report->groupExprs.emplace_back();
  report->groupSources.emplace_back();
  report->prepared = false;
  return report->groupCount++;
}

int32_t AddReportGroupExpr(VX_REPORT* report, std::u16string_view expression, std::u16string_view source) {
  // Key column -1 stands for a group keyed by an expression. The slots AddReportGroup left empty
  // are then filled in. A null report already yields -1 there, before anything is indexed.
  const int32_t level = AddReportGroup(report, -1);
  if (level < 0) return -1;
  report->groupExprs[size_t(level)] = std::u16string(expression);
  report->groupSources[size_t(level)] = std::u16string(source);
  return level;
}

int32_t AddReportCalc(VX_REPORT* report, std::u16string_view name, std::u16string_view expression,
                      std::u16string_view source) {
  if (!report) return -1;
  // Hidden group fields of an earlier preparation go; preparation adds them again.
  const size_t keep = size_t(report->userCalcCount);
  // With two user fields and one hidden field, `keep` is 2: the hidden one is cut off, the new
  // field takes index 2 and both counts become 3. Without the cut the new field would land behind
  // the hidden one, and the returned index would be wrong.
  report->calcNames.resize(keep);
  report->calcExprs.resize(keep);
  report->calcSources.resize(keep);
  report->calcNames.emplace_back(name);
  report->calcExprs.emplace_back(expression);
  report->calcSources.emplace_back(source);
  report->userCalcCount = int32_t(keep) + 1;
  report->calcCount = report->userCalcCount;
  report->prepared = false;
  return int32_t(keep);
}

void SetReportFilter(VX_REPORT* report, std::u16string_view expression, std::u16string_view source) {
  if (!report) return;
  report->filter = std::u16string(expression);
  report->filterSource = std::u16string(source);
  report->prepared = false;
}

int32_t AddReportParam(VX_REPORT* report, std::u16string_view name, int32_t kind) {
  if (!report) return -1;
  report->paramNames.emplace_back(name);
  report->paramKinds.push_back(kind);
  // An empty value holds the place until SetReportParamValue fills it, keeping names, kinds and
  // values on one index.
  report->paramValues.emplace_back();
  report->prepared = false;
  return int32_t(report->paramNames.size()) - 1;
}

// The value is stored as given, without conversion to the kind declared in AddReportParam. An
// unknown index is ignored.
void SetReportParamValue(VX_REPORT* report, int32_t index, const VX_VALUE& value) {
  if (!report || index < 0 || size_t(index) >= report->paramValues.size()) return;
  report->paramValues[size_t(index)] = value;
}

void AddReportSortKey(VX_REPORT* report, int32_t column, bool descending) {
  if (!report) return;
  report->sortKeys.push_back(VXREPORT_SORTKEY{column, descending});
  report->sorted = false;
}

// The document keeps a plain pointer to the report as its user data, so the report must outlive
// page generation. Setup, user data and callback are all in place before the restart.
VX_PRINTDOC* NewReportPrintDoc(VX_REPORT* report) {
  if (!report) return nullptr;
  VX_PRINTDOC* doc = NewPrintDoc(report->title);
  vxPrintDoc_SetPageSetup(doc, &report->pageSetup);
  vxPrintDoc_SetUserData(doc, report);
  vxPrintDoc_SetPageCallback(doc, PaginateReport);
  vxPrintDoc_Restart(doc);  // arms generation from page 0
  return doc;
}

void* vxReport_GetUserData(VX_REPORT* report) { return report ? report->userData : nullptr; }
void vxReport_SetUserData(VX_REPORT* report, void* data) {
  if (report) report->userData = data;
}
void vxReport_SetBeforePrintCallback(VX_REPORT* report, ReportBeforePrintFunc callback) {
  if (report) report->BeforePrint = callback;
}
void vxReport_SetPaintItemCallback(VX_REPORT* report, ReportPaintItemSub callback) {
  if (report) report->PaintItem = callback;
}

namespace {
bool IsNumberKind(int32_t k) { return k == kKindWhole || k == kKindNumber; }
// Compares instead of subtracting, because a difference of two 64-bit values can overflow.
int32_t Sign(int64_t a, int64_t b) { return a < b ? -1 : (a > b ? 1 : 0); }
}  // namespace

int32_t CompareReportValues(const VX_VALUE& a, const VX_VALUE& b) {
  const bool ea = a.kind == kKindEmpty, eb = b.kind == kKindEmpty;
  // Empty values sort before all others and equal each other, so they can form a group of their
  // own.
  if (ea || eb) return ea && eb ? 0 : (ea ? -1 : 1);
  if (a.kind == kKindWhole && b.kind == kKindWhole) return Sign(a.i, b.i);
  // Two whole numbers were compared exactly above. A mixed pair goes through double, where wholes
  // beyond 2^53 may lose their last digits.
  if (IsNumberKind(a.kind) && IsNumberKind(b.kind)) {
    const double x = a.kind == kKindWhole ? double(a.i) : a.f;
    const double y = b.kind == kKindWhole ? double(b.i) : b.f;
    if (x < y) return -1;
    if (x > y) return 1;
    return x == y ? 0 : 1;
  }
  if (a.kind != b.kind) return a.kind < b.kind ? -1 : 1;
  switch (a.kind) {
    case kKindText: {
      const int c = a.s.compare(b.s);
      return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    case kKindBool: return Sign(a.b ? 1 : 0, b.b ? 1 : 0);
    case kKindDate:
      // The factors 13 and 32 exceed the largest month and day, so the key orders by year, month,
      // then day: 2024-12-31 gives 842399 and 2025-01-01 gives 842433. The weekday takes no part.
      return Sign((int64_t(a.d.Year) * 13 + a.d.Month) * 32 + a.d.Day, (int64_t(b.d.Year) * 13 + b.d.Month) * 32 + b.d.Day);
    case kKindTime:
      return Sign(int64_t(a.t.Hour) * 3600 + a.t.Minute * 60 + a.t.Second,
                  int64_t(b.t.Hour) * 3600 + b.t.Minute * 60 + b.t.Second);
    default: return 0;
  }
}

std::u16string FormatReportNumber(double x, int32_t decimals, bool thousands) {
  if (decimals < 0) decimals = 0;
  // 10^18 is the largest power of ten that fits the 64-bit divisor below.
  if (decimals > 18) decimals = 18;
  double scale = 1;
  for (int32_t i = 0; i < decimals; ++i) scale *= 10;
  const double scaled = std::floor(std::fabs(x) * scale + 0.5);
  // Past 2^63 the scaled value has no 64-bit form: there is no text to give.
  if (!std::isfinite(scaled) || scaled >= 9223372036854775808.0) return u"";
  const int64_t m = int64_t(scaled);
  int64_t d = int64_t(scale);
  if (d == 0) d = 1;
  std::string whole = std::to_string(m / d);
  std::string out;
  if (thousands) {
    const size_t n = whole.size();
    for (size_t i = 0; i < n; ++i) {
      // A comma goes in wherever the digits still to come are a multiple of three: in 1234567,
      // before the 2 and the 5.
      if (i > 0 && (n - i) % 3 == 0) out += ',';
      out += whole[i];
    }
  } else {
    out = whole;
  }
  if (decimals > 0) {
    std::string frac = std::to_string(m % d);
    out += '.';
    // The remainder has lost its leading zeros: 1.05 leaves 5, which is padded to "05".
    out += std::string(size_t(decimals) - std::min(frac.size(), size_t(decimals)), '0');
    out += frac;
  }
  // The test on `m` keeps a minus off values that round to zero: -0.001 with two decimals is
  // "0.00".
  if (x < 0 && m != 0) out.insert(out.begin(), '-');
  return std::u16string(out.begin(), out.end());
}

std::u16string ReportValueText(const VX_VALUE& value, std::u16string_view format, std::u16string_view boolText) {
  return FormatReportValue(value, format, boolText);
}

std::u16string ReportBandName(const VX_RBAND* band) {
  if (!band) return u"band";
  switch (band->kind) {
    case kBandReportHeader: return u"report header";
    case kBandPageHeader: return u"page header";
    case kBandDetail: return u"detail";
    case kBandReportFooter: return u"report footer";
    case kBandPageFooter: return u"page footer";
    case kBandNoData: return u"no-data band";
    case kBandGroupHeader:
    case kBandGroupFooter: {
      const std::string n = std::to_string(band->level);
      return u"group " + std::u16string(n.begin(), n.end()) + (band->kind == kBandGroupHeader ? u" header" : u" footer");
    }
    default: return u"band";
  }
}
