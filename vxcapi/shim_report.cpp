// Reports for programs: definitions loaded from a report's embedded file,
// their parameters and data sources (SQLite databases among them), the
// running report's handlers, print documents with their PDF output, and the
// report viewer's own rows and handlers.
//
// Values cross as the C record VX_VALUE, whose text is a ustring of the
// program's: values going in are read from it; values going out are copied
// into it through the runtime (which frees what it held), or, for a row lent
// to a handler, lent as a buffer of ours that the handler may replace.
//
// Handles: definitions, documents and running reports are looked up in
// tables of what the library handed out; a document also remembers its
// definition's run, so one whose report a later run (or the definition's
// end) has freed is refused instead of read.
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "vxControls/values/values.h"
#include "vxControls/vxPdf/vxPdf.h"
#include "vxControls/vxPrint/vxPrintDoc.h"
#include "vxControls/vxReportDef/vxReportDef.h"
#include "vxControls/vxReportGrid/vxReportGrid.h"
#include "vxControls/vxReportSqlite/vxReportSqlite.h"
#include "vxControls/vxReportViewer/vxReportViewer.h"
#include "vxcapi/shim.h"
#include "vxcapi/shim_events.h"

namespace capi {
#include "vxcapi/vxReportViewer_more.h"
}  // namespace capi

namespace capi {
#include "vxcapi/vxPdf.h"
#include "vxcapi/vxPrint.h"
#include "vxcapi/vxReport.h"
#include "vxcapi/vxReportDef.h"
#include "vxcapi/vxReportGrid.h"
#include "vxcapi/vxReportSqlite.h"
}  // namespace capi

extern "C" capi::VXUSTRING* vx_UStrAssign(void* dst, intptr_t dstSize, const void* src, intptr_t srcSize,
                                          int32_t fill);

static_assert(sizeof(capi::VX_VALUE) == 88 && offsetof(capi::VX_VALUE, s) == 8 && offsetof(capi::VX_VALUE, i) == 32 &&
              offsetof(capi::VX_VALUE, f) == 40 && offsetof(capi::VX_VALUE, b) == 48 &&
              offsetof(capi::VX_VALUE, d) == 52 && offsetof(capi::VX_VALUE, t) == 68);
static_assert(sizeof(capi::VXRECTF) == sizeof(::VXRECTF) && offsetof(capi::VXRECTF, bottom) == offsetof(::VXRECTF, bottom));
static_assert(sizeof(capi::VXREPORT_SOURCE) == 10 * sizeof(void*));
static_assert(offsetof(capi::VXPRINTJOB, Copies) == 24 && offsetof(capi::VXPRINTJOB, Collate) == 28 &&
              offsetof(capi::VXPRINTJOB, PageRange) == 32 && offsetof(capi::VXPRINTJOB, Duplex) == 56 &&
              offsetof(capi::VXPRINTJOB, Color) == 60 && offsetof(capi::VXPRINTJOB, DocumentName) == 64 &&
              offsetof(capi::VXPRINTJOB, OutputFile) == 88 && sizeof(capi::VXPRINTJOB) == 112);

using namespace vxcapi;

namespace {


std::u16string UIn(const capi::VXUSTRING* text) { return text ? LentUText(*text) : std::u16string(); }

// Copies the text into the program's ustring, freeing what it held.
void UOut(capi::VXUSTRING* to, std::u16string_view text) {
  if (!to) return;
  std::u16string copy(text);
  capi::VXUSTRING lent{reinterpret_cast<char*>(copy.data()), static_cast<int64_t>(copy.size()), 0};
  vx_UStrAssign(to, -1, &lent, -1, 0);
}

// Takes a ustring result of the program's procedure (a pooled temporary).
std::u16string TakeUResult(capi::VXUSTRING* r) {
  if (!r) return {};
  std::u16string text = UIn(r);
  vx_hStrDelTemp(r);
  return text;
}

void ValueOut(const ::VX_VALUE& v, capi::VX_VALUE* c) {
  ScalarsOut(v, c);
  UOut(&c->s, v.s);
}

// A value the program fills for the library: zeroed (the empty text), read
// back and its text buffer (the runtime's, if the program set one) freed.
class FilledValue {
 public:
  FilledValue() { std::memset(&c_, 0, sizeof c_); }
  ~FilledValue() { std::free(c_.s.data); }
  FilledValue(const FilledValue&) = delete;
  FilledValue& operator=(const FilledValue&) = delete;
  capi::VX_VALUE* ptr() { return &c_; }
  void Into(::VX_VALUE* out) const {
    if (out) *out = ValueIn(c_);
  }

 private:
  capi::VX_VALUE c_;
};

// A row lent to a handler for one call: texts are buffers of ours (capacity
// 0); a text the handler assigned is the runtime's and is freed after.
class LentRow {
 public:
  LentRow(const ::VX_VALUE* row, int32_t count) {
    if (!row || count <= 0) return;
    texts_.reserve(size_t(count));
    values_.resize(size_t(count));
    for (int32_t k = 0; k < count; ++k) {
      texts_.push_back(row[k].s);
      capi::VX_VALUE& c = values_[size_t(k)];
      std::memset(&c, 0, sizeof c);
      ScalarsOut(row[k], &c);
      c.s = capi::VXUSTRING{reinterpret_cast<char*>(texts_.back().data()), int64_t(texts_.back().size()), 0};
    }
  }
  ~LentRow() {
    for (size_t k = 0; k < values_.size(); ++k)
      if (values_[k].s.data != reinterpret_cast<char*>(texts_[k].data())) std::free(values_[k].s.data);
  }
  LentRow(const LentRow&) = delete;
  LentRow& operator=(const LentRow&) = delete;
  capi::VX_VALUE* get() { return values_.empty() ? nullptr : values_.data(); }

 private:
  std::vector<std::u16string> texts_;
  std::vector<capi::VX_VALUE> values_;
};

// ---- What the library handed out -------------------------------------------

// A program's array binding: its rows pointer and procedures.
struct ArrayBinding {
  void* rows = nullptr;
  capi::RPTDEF_CountFunc count = nullptr;
  capi::RPTDEF_ValueSub value = nullptr;
  capi::RPTDEF_ChildCountFunc childCount = nullptr;
  capi::RPTDEF_ChildValueSub childValue = nullptr;
};

struct HostSource {
  capi::VXREPORT_SOURCE proc{};
};

struct DefState {
  capi::RPTDEF_MadeSub made = nullptr;
  void* madeUser = nullptr;
  // By source index: the toolkit keeps a pointer to the record for as long
  // as the definition lives, so records are never moved or freed before it.
  std::map<int32_t, std::unique_ptr<ArrayBinding>> arrays;
  std::map<int32_t, std::unique_ptr<HostSource>> hosts;
};

std::unordered_map<::VX_REPORTDEF*, DefState>& Defs() {
  static std::unordered_map<::VX_REPORTDEF*, DefState> table;
  return table;
}

::VX_REPORTDEF* Def(capi::VX_REPORTDEF* handle) {
  auto* d = reinterpret_cast<::VX_REPORTDEF*>(handle);
  return d && Defs().count(d) ? d : nullptr;
}

// Documents handed out, with the definition and run they belong to.
struct DocRun {
  ::VX_REPORTDEF* def = nullptr;
  uint64_t generation = 0;
};

std::unordered_map<::VX_PRINTDOC*, DocRun>& Docs() {
  static std::unordered_map<::VX_PRINTDOC*, DocRun> table;
  return table;
}

// The document while its report still runs; null otherwise.
::VX_PRINTDOC* Doc(capi::VX_PRINTDOC* handle) {
  auto* doc = reinterpret_cast<::VX_PRINTDOC*>(handle);
  auto it = Docs().find(doc);
  if (it == Docs().end()) return nullptr;
  return Defs().count(it->second.def) && vxReportDef_RunIsCurrent(it->second.def, it->second.generation) ? doc
                                                                                                         : nullptr;
}

// ---- The report viewer's rows and handlers -----------------------------------

// The cells a program fills, per viewer: C records whose texts are the
// program's (the runtime's buffers), copied into the viewer's own cells when
// the rows are shown. Rows and cells live in deques, which never move what
// they hold as they grow, so a cell handed out stays put until ClearRows.
struct ViewerRows {
  std::deque<std::deque<capi::VX_VALUE>> cells;
};

void FreeCells(ViewerRows& rows) {
  for (std::deque<capi::VX_VALUE>& row : rows.cells)
    for (capi::VX_VALUE& c : row) std::free(c.s.data);
  rows.cells.clear();
}

struct ViewerProcs {
  capi::RV_BeforePrintFunc beforePrint = nullptr;
  capi::RV_BuildReportSub buildReport = nullptr;
};

std::unordered_map<::VX_WIDGET*, ViewerRows>& ViewerCells() {
  static std::unordered_map<::VX_WIDGET*, ViewerRows> table;
  return table;
}

std::unordered_map<::VX_WIDGET*, ViewerProcs>& ViewerHandlers() {
  static std::unordered_map<::VX_WIDGET*, ViewerProcs> table;
  return table;
}

void ViewerForgotten(::VX_WIDGET* widget) {
  auto it = ViewerCells().find(widget);
  if (it != ViewerCells().end()) {
    FreeCells(it->second);
    ViewerCells().erase(it);
  }
  ViewerHandlers().erase(widget);
}

// A live report viewer behind a handle, or null (another control's handle
// among them); the first one seen registers the tables' cleaning.
::VX_WIDGET* Viewer(capi::VX_WIDGET* handle) {
  ::VX_WIDGET* w = W(handle);
  if (!w || !vxWidget_StateOf<ReportViewerState>(w, ReportViewerProc)) return nullptr;
  static const bool registered = (OnWidgetForgotten(ViewerForgotten), true);
  (void)registered;
  return w;
}

// A running report of a live definition, or the list report of a viewer
// the program set rows or handlers on; null otherwise.
::VX_REPORT* Report(capi::VX_REPORT* handle) {
  auto* r = reinterpret_cast<::VX_REPORT*>(handle);
  if (!r) return nullptr;
  for (const auto& [def, state] : Defs())
    if (def->report == r) return r;
  auto listed = [r](::VX_WIDGET* viewer) {
    const ReportViewerState* s = vxWidget_StateOf<ReportViewerState>(viewer, ReportViewerProc);
    return s && s->rowsReport == r;
  };
  for (const auto& [viewer, rows] : ViewerCells())
    if (listed(viewer)) return r;
  for (const auto& [viewer, procs] : ViewerHandlers())
    if (listed(viewer)) return r;
  return nullptr;
}

// The handlers of running reports, and the band and item a handler is
// running for (the only ones their accessors answer for).
struct ReportHandlers {
  capi::RPT_BeforePrintFunc beforePrint = nullptr;
  capi::RPT_PaintItemSub paintItem = nullptr;
};

std::unordered_map<::VX_REPORT*, ReportHandlers>& Handlers() {
  static std::unordered_map<::VX_REPORT*, ReportHandlers> table;
  return table;
}

::VX_RBAND* g_band = nullptr;
::VXREPORT_ITEM* g_item = nullptr;

int32_t RowSize(const ::VX_REPORT* r) { return std::max(0, r->sourceFieldCount + r->calcCount); }

bool BeforePrintTrampoline(::VX_REPORT* r, ::VX_RBAND* band, ::VX_VALUE* row) {
  auto it = Handlers().find(r);
  if (it == Handlers().end() || !it->second.beforePrint) return true;
  LentRow lent(row, row ? RowSize(r) : 0);
  ::VX_RBAND* outer = g_band;
  g_band = band;
  bool keep;
  {
    ProgramCall guard;
    keep = B(it->second.beforePrint(reinterpret_cast<capi::VX_REPORT*>(r), reinterpret_cast<capi::VX_RBAND*>(band),
                                    lent.get()));
  }
  g_band = outer;
  return keep;
}

void PaintItemTrampoline(::VX_REPORT* r, ::VXREPORT_ITEM* item, ::VX_PAGE* page, ::VXRECTF& rect, ::VX_VALUE* row) {
  auto it = Handlers().find(r);
  if (it == Handlers().end() || !it->second.paintItem) return;
  LentRow lent(row, row ? RowSize(r) : 0);
  capi::VXRECTF rc{rect.left, rect.top, rect.right, rect.bottom};
  ::VXREPORT_ITEM* outer = g_item;
  g_item = item;
  {
    ProgramCall guard;
    it->second.paintItem(reinterpret_cast<capi::VX_REPORT*>(r), reinterpret_cast<capi::VXREPORT_ITEM*>(item),
                         reinterpret_cast<capi::VX_PAGE*>(page), &rc, lent.get());
  }
  g_item = outer;
}

void MadeTrampoline(::VX_REPORTDEF* def, ::VX_REPORT* r, void*) {
  auto it = Defs().find(def);
  if (it == Defs().end() || !it->second.made) return;
  Handlers().erase(r);  // a report made at the address of a freed one starts without handlers
  ProgramCall guard;
  it->second.made(reinterpret_cast<capi::VX_REPORTDEF*>(def), reinterpret_cast<capi::VX_REPORT*>(r),
                  it->second.madeUser);
}

// ---- Array sources --------------------------------------------------------------

ArrayBinding* A(void* p) { return static_cast<ArrayBinding*>(p); }

int32_t ArrayCount(void* p) {
  if (!A(p)->count) return 0;
  ProgramCall guard;
  return A(p)->count(A(p)->rows);
}

void ArrayValue(void* p, int32_t row, int32_t field, ::VX_VALUE* out) {
  if (!A(p)->value) return;
  FilledValue v;
  {
    ProgramCall guard;
    A(p)->value(A(p)->rows, row, field, v.ptr());
  }
  v.Into(out);
}

int32_t ChildCount(void* p, int32_t master) {
  if (!A(p)->childCount) return 0;
  ProgramCall guard;
  return A(p)->childCount(A(p)->rows, master);
}

void ChildValue(void* p, int32_t master, int32_t row, int32_t field, ::VX_VALUE* out) {
  if (!A(p)->childValue) return;
  FilledValue v;
  {
    ProgramCall guard;
    A(p)->childValue(A(p)->rows, master, row, field, v.ptr());
  }
  v.Into(out);
}

// The binding record of the named source, made on first use; null when the
// definition has no such source.
ArrayBinding* ArrayRecord(::VX_REPORTDEF* def, std::u16string_view name) {
  const int32_t index = ::vxReportDef_FindSource(def, name);
  if (index < 0) return nullptr;
  auto& slot = Defs()[def].arrays[index];
  if (!slot) slot = std::make_unique<ArrayBinding>();
  return slot.get();
}

// ---- Host sources -------------------------------------------------------------------

const capi::VXREPORT_SOURCE& S(void* p) { return static_cast<HostSource*>(p)->proc; }

int32_t SrcFieldCount(void* p) {
  if (!S(p).FieldCount) return 0;
  ProgramCall guard;
  return S(p).FieldCount(S(p).p);
}
std::u16string SrcFieldName(void* p, int32_t field) {
  if (!S(p).FieldName) return {};
  ProgramCall guard;
  return TakeUResult(S(p).FieldName(S(p).p, field));
}
int32_t SrcFieldKind(void* p, int32_t field) {
  if (!S(p).FieldKind) return kKindText;
  ProgramCall guard;
  return S(p).FieldKind(S(p).p, field);
}
int64_t SrcRowCount(void* p) {
  if (!S(p).RowCount) return -1;
  ProgramCall guard;
  return S(p).RowCount(S(p).p);
}
bool SrcNext(void* p) {
  if (!S(p).Next) return false;
  ProgramCall guard;
  return B(S(p).Next(S(p).p));
}
void SrcValue(void* p, int32_t field, ::VX_VALUE* out) {
  if (!S(p).Value) return;
  FilledValue v;
  {
    ProgramCall guard;
    S(p).Value(S(p).p, field, v.ptr());
  }
  v.Into(out);
}
bool SrcOpen(void* p) {
  if (!S(p).Open) return true;
  ProgramCall guard;
  return B(S(p).Open(S(p).p));
}
bool SrcSort(void* p, const VXREPORT_SORTKEY* keys, int32_t count) {
  if (!S(p).Sort) return false;
  std::vector<int32_t> pairs;
  for (int32_t k = 0; k < count; ++k) {
    pairs.push_back(keys[k].field);
    pairs.push_back(keys[k].desc ? 1 : 0);
  }
  ProgramCall guard;
  return B(S(p).Sort(S(p).p, pairs.empty() ? nullptr : pairs.data(), count));
}
std::u16string SrcError(void* p) {
  if (!S(p).Error) return {};
  ProgramCall guard;
  return TakeUResult(S(p).Error(S(p).p));
}

// The definition's end, for the tables: its documents, handlers and bindings.
void Forget(::VX_REPORTDEF* def) {
  if (def->report) Handlers().erase(def->report);
  for (auto it = Docs().begin(); it != Docs().end(); ++it)
    if (it->second.def == def) it->second.def = nullptr;
}

}  // namespace

namespace capi {

// ---- Values and definitions ------------------------------------------------------------

capi::VX_REPORTDEF* vxReportDef_LoadBytes(const void* bytes, int64_t count, capi::VXUSTRING* errors) {
  std::u16string why;
  ::VX_REPORTDEF* def = ::vxReportDef_LoadBytes(static_cast<const uint8_t*>(bytes), count, &why);
  UOut(errors, why);
  if (!def) return nullptr;
  Defs()[def];
  return reinterpret_cast<capi::VX_REPORTDEF*>(def);
}

void vxReportDef_Destroy(capi::VX_REPORTDEF* handle) {
  ::VX_REPORTDEF* def = Def(handle);
  if (!def) return;
  Forget(def);
  ::vxReportDef_Destroy(def);
  Defs().erase(def);
}

capi::VXBOOL vxReportDef_GetParam(capi::VX_REPORTDEF* handle, int32_t index, capi::VX_VALUE* v) {
  ::VX_VALUE value;
  ::VX_REPORTDEF* def = Def(handle);
  const bool ok = def && ::vxReportDef_GetParam(def, index, &value);
  if (!ok) value.Clear();
  if (v) ValueOut(value, v);
  return R(ok);
}

void vxReportDef_SetParam(capi::VX_REPORTDEF* handle, const capi::VXSTRING* name, const capi::VX_VALUE* v) {
  ::VX_REPORTDEF* def = Def(handle);
  if (!def || !v) return;
  ::vxReportDef_SetParam(def, In(name), ValueIn(*v));
}

capi::VXBOOL vxReportDef_BindArray(capi::VX_REPORTDEF* handle, const capi::VXSTRING* name, void* rows,
                                          capi::RPTDEF_CountFunc count, capi::RPTDEF_ValueSub value) {
  ::VX_REPORTDEF* def = Def(handle);
  if (!def || !count || !value) return R(false);
  const std::u16string n = In(name);
  ArrayBinding* b = ArrayRecord(def, n);
  if (!b) return R(false);
  *b = ArrayBinding{rows, count, value, nullptr, nullptr};
  return R(::vxReportDef_BindArray(def, n, b, ArrayCount, ArrayValue));
}

capi::VXBOOL vxReportDef_BindArrayChild(capi::VX_REPORTDEF* handle, const capi::VXSTRING* name, void* rows,
                                               capi::RPTDEF_ChildCountFunc count, capi::RPTDEF_ChildValueSub value) {
  ::VX_REPORTDEF* def = Def(handle);
  if (!def || !count || !value) return R(false);
  const std::u16string n = In(name);
  ArrayBinding* b = ArrayRecord(def, n);
  if (!b) return R(false);
  *b = ArrayBinding{rows, nullptr, nullptr, count, value};
  return R(::vxReportDef_BindArrayChild(def, n, b, ChildCount, ChildValue));
}

capi::VXBOOL vxReportDef_BindSource(capi::VX_REPORTDEF* handle, const capi::VXSTRING* name,
                                           const capi::VXREPORT_SOURCE* source) {
  ::VX_REPORTDEF* def = Def(handle);
  if (!def || !source) return R(false);
  const std::u16string n = In(name);
  const int32_t index = ::vxReportDef_FindSource(def, n);
  if (index < 0) return R(false);
  auto& slot = Defs()[def].hosts[index];
  if (!slot) slot = std::make_unique<HostSource>();
  slot->proc = *source;
  ::VXREPORT_SOURCE cursor;
  cursor.p = slot.get();
  cursor.FieldCount = SrcFieldCount;
  cursor.FieldName = SrcFieldName;
  cursor.FieldKind = SrcFieldKind;
  cursor.RowCount = SrcRowCount;
  cursor.Next = SrcNext;
  cursor.Value = SrcValue;
  cursor.Open = SrcOpen;
  cursor.Sort = source->Sort ? SrcSort : nullptr;
  cursor.Error = source->Error ? SrcError : nullptr;
  return R(::vxReportDef_BindSource(def, n, cursor));
}

void vxReportDef_SetReportMadeCallback(capi::VX_REPORTDEF* handle, capi::RPTDEF_MadeSub callback, void* user) {
  ::VX_REPORTDEF* def = Def(handle);
  if (!def) return;
  DefState& state = Defs()[def];
  state.made = callback;
  state.madeUser = user;
  ::vxReportDef_SetReportMadeCallback(def, callback ? MadeTrampoline : nullptr, nullptr);
}

capi::VX_PRINTDOC* vxReportDef_CreateDoc(capi::VX_REPORTDEF* handle, capi::VXUSTRING* errors) {
  ::VX_REPORTDEF* def = Def(handle);
  std::u16string why;
  ::VX_PRINTDOC* doc = def ? ::vxReportDef_CreateDoc(def, &why) : nullptr;
  if (!def) why = u"no report";
  UOut(errors, why);
  if (!doc) return nullptr;
  Docs()[doc] = DocRun{def, ::vxReportDef_RunGeneration(def)};
  return reinterpret_cast<capi::VX_PRINTDOC*>(doc);
}

capi::VX_REPORT* vxReportDef_GetReport(capi::VX_REPORTDEF* handle) {
  ::VX_REPORTDEF* def = Def(handle);
  return def ? reinterpret_cast<capi::VX_REPORT*>(def->report) : nullptr;
}

// ---- Running reports ------------------------------------------------------------------------

void* vxReport_GetUserData(capi::VX_REPORT* handle) {
  ::VX_REPORT* r = Report(handle);
  return r ? ::vxReport_GetUserData(r) : nullptr;
}

void vxReport_SetUserData(capi::VX_REPORT* handle, void* data) {
  if (::VX_REPORT* r = Report(handle)) ::vxReport_SetUserData(r, data);
}

void vxReport_SetBeforePrintCallback(capi::VX_REPORT* handle, capi::RPT_BeforePrintFunc callback) {
  ::VX_REPORT* r = Report(handle);
  if (!r) return;
  Handlers()[r].beforePrint = callback;
  ::vxReport_SetBeforePrintCallback(r, callback ? BeforePrintTrampoline : nullptr);
}

void vxReport_SetPaintItemCallback(capi::VX_REPORT* handle, capi::RPT_PaintItemSub callback) {
  ::VX_REPORT* r = Report(handle);
  if (!r) return;
  Handlers()[r].paintItem = callback;
  ::vxReport_SetPaintItemCallback(r, callback ? PaintItemTrampoline : nullptr);
}

int32_t vxRBand_GetKind(capi::VX_RBAND* band) {
  auto* b = reinterpret_cast<::VX_RBAND*>(band);
  return b && b == g_band ? int32_t(b->kind) : -1;
}

capi::VXSTRING* vxReportItem_GetId(capi::VXREPORT_ITEM* item) {
  auto* i = reinterpret_cast<::VXREPORT_ITEM*>(item);
  return vxcapi::Out(i && i == g_item ? std::u16string_view(i->id) : std::u16string_view());
}

// ---- Print documents -------------------------------------------------------------------------

int32_t vxPrintDoc_Generate(capi::VX_PRINTDOC* handle) {
  ::VX_PRINTDOC* doc = Doc(handle);
  return doc ? ::vxPrintDoc_Generate(doc) : 0;
}

int32_t vxPrintDoc_PageCount(capi::VX_PRINTDOC* handle) {
  ::VX_PRINTDOC* doc = Doc(handle);
  return doc ? ::vxPrintDoc_PageCount(doc) : 0;
}

capi::VXSTRING* vxPrintDoc_Messages(capi::VX_PRINTDOC* handle) {
  ::VX_PRINTDOC* doc = Doc(handle);
  return vxcapi::Out(doc ? ::vxPrintDoc_Messages(doc) : std::u16string());
}

void vxPrintDoc_Destroy(capi::VX_PRINTDOC* handle) {
  auto* doc = reinterpret_cast<::VX_PRINTDOC*>(handle);
  auto it = Docs().find(doc);
  if (it == Docs().end()) return;
  Docs().erase(it);
  ::vxPrintDoc_Destroy(doc);
}

capi::VXBOOL vxPrintDoc_ExportPdf(capi::VX_PRINTDOC* handle, const capi::VXUSTRING* path) {
  ::VX_PRINTDOC* doc = Doc(handle);
  if (!doc) return R(false);
  if (::vxPrintDoc_PageCount(doc) == 0) ::vxPrintDoc_Generate(doc);
  return R(::vxPrintDoc_ExportPdf(doc, UIn(path), nullptr));
}

// ---- The grid as a source, and the viewer --------------------------------------------------------

capi::VXBOOL vxReportGrid_BindDef(capi::VX_REPORTDEF* handle, const capi::VXSTRING* name,
                                         capi::VX_WIDGET* grid) {
  ::VX_REPORTDEF* def = Def(handle);
  ::VX_WIDGET* w = W(grid);
  return R(def && w && ::vxReportGrid_BindDef(def, In(name), w));
}

void vxReportViewer_SetReportDef(capi::VX_WIDGET* viewer, capi::VX_REPORTDEF* handle) {
  ::VX_WIDGET* w = W(viewer);
  if (!w) return;
  ::vxReportViewer_SetReportDef(w, Def(handle));
}

}  // namespace capi

// ---- SQLite sources ------------------------------------------------------------------------------

namespace capi {

capi::VXBOOL vxReportSqlite_BindDef(capi::VX_REPORTDEF* handle, const capi::VXSTRING* name, struct capi::sqlite3* db) {
  ::VX_REPORTDEF* def = Def(handle);
  if (!def || !db) return R(false);
  return R(::vxReportSqlite_BindDef(def, In(name), reinterpret_cast<::sqlite3*>(db)));
}

}  // namespace capi

// ---- What a page records ---------------------------------------------------------------------

namespace {

// Operation op of page number page of a live document, or false.
bool RecordedOp(capi::VX_PRINTDOC* handle, int32_t page, int32_t op, PageOpInfo* info) {
  ::VX_PRINTDOC* doc = Doc(handle);
  return doc && ::vxPrintDoc_GetOp(doc, page, op, info);
}

}  // namespace

namespace capi {

int32_t vxPrintDoc_OpCount(capi::VX_PRINTDOC* handle, int32_t page) {
  ::VX_PRINTDOC* doc = Doc(handle);
  return doc ? std::max(0, ::vxPrintDoc_OpCount(doc, page)) : 0;
}

int32_t vxPrintDoc_OpKind(capi::VX_PRINTDOC* handle, int32_t page, int32_t op) {
  PageOpInfo info;
  return RecordedOp(handle, page, op, &info) ? info.Kind : 0;
}

capi::VXSTRING* vxPrintDoc_OpText(capi::VX_PRINTDOC* handle, int32_t page, int32_t op) {
  PageOpInfo info;
  if (!RecordedOp(handle, page, op, &info)) return vxcapi::OutUtf8("");
  if (info.Kind == PageOpKind::Text) return vxcapi::OutUtf8(info.Text);
  if (info.Kind == PageOpKind::PageText) {
    ::VX_PRINTDOC* doc = Doc(handle);
    return vxcapi::OutUtf8(::ExpandPageText(info.Text, page, ::vxPrintDoc_PageCount(doc), doc));
  }
  return vxcapi::OutUtf8("");
}

}  // namespace capi

// ---- The report viewer's rows and handlers ---------------------------------------------------------

namespace {

bool ViewerBeforePrint(::VX_WIDGET* viewer, ::VXPRINTJOB& job) {
  auto it = ViewerHandlers().find(viewer);
  if (it == ViewerHandlers().end() || !it->second.beforePrint) return true;
  // The texts are lent over copies, so the job itself holds what it held
  // until the handler has returned.
  std::u16string printer = job.Printer, range = job.PageRange, name = job.DocumentName, file = job.OutputFile;
  capi::VXPRINTJOB c{};
  c.Printer = LendText(printer);
  c.Copies = job.Copies;
  c.Collate = R(job.Collate);
  c.PageRange = LendText(range);
  c.Duplex = job.Duplex;
  c.Color = R(job.Color);
  c.DocumentName = LendText(name);
  c.OutputFile = LendText(file);
  bool allow;
  {
    ProgramCall guard;
    allow = B(it->second.beforePrint(H(viewer), &c));
  }
  TakeBackText(c.Printer, printer);
  TakeBackText(c.PageRange, range);
  TakeBackText(c.DocumentName, name);
  TakeBackText(c.OutputFile, file);
  job.Printer = printer;
  job.Copies = c.Copies;
  job.Collate = B(c.Collate);
  job.PageRange = range;
  job.Duplex = c.Duplex;
  job.Color = B(c.Color);
  job.DocumentName = name;
  job.OutputFile = file;
  return allow;
}

void ViewerBuildReport(::VX_WIDGET* viewer, ::VX_REPORT* r) {
  auto it = ViewerHandlers().find(viewer);
  if (it == ViewerHandlers().end() || !it->second.buildReport) return;
  Handlers().erase(r);  // a list report made at the address of a freed one starts without handlers
  ProgramCall guard;
  it->second.buildReport(H(viewer), reinterpret_cast<capi::VX_REPORT*>(r));
}

}  // namespace

namespace capi {

void vxReportViewer_ClearRows(capi::VX_WIDGET* handle) {
  ::VX_WIDGET* w = Viewer(handle);
  if (!w) return;
  FreeCells(ViewerCells()[w]);
  ::vxReportViewer_ClearRows(w);
}

int32_t vxReportViewer_AddRow(capi::VX_WIDGET* handle) {
  ::VX_WIDGET* w = Viewer(handle);
  if (!w) return -1;
  ViewerRows& rows = ViewerCells()[w];
  const int32_t row = ::vxReportViewer_AddRow(w);
  // The program's rows follow the viewer's one for one.
  while (rows.cells.size() <= size_t(row)) rows.cells.emplace_back();
  return row;
}

capi::VX_VALUE* vxReportViewer_Cell(capi::VX_WIDGET* handle, int32_t row, int32_t field) {
  ::VX_WIDGET* w = Viewer(handle);
  if (!w || !::vxReportViewer_Cell(w, row, field)) return nullptr;
  ViewerRows& rows = ViewerCells()[w];
  if (size_t(row) >= rows.cells.size()) return nullptr;
  std::deque<capi::VX_VALUE>& cells = rows.cells[size_t(row)];
  // The row's cells are made as fields are asked for, empty.
  while (cells.size() <= size_t(field)) {
    cells.emplace_back();
    std::memset(&cells.back(), 0, sizeof cells.back());
  }
  return &cells[size_t(field)];
}

void vxReportViewer_RefreshReport(capi::VX_WIDGET* handle) {
  ::VX_WIDGET* w = Viewer(handle);
  if (!w) return;
  ViewerRows& rows = ViewerCells()[w];
  for (size_t r = 0; r < rows.cells.size(); ++r)
    for (size_t f = 0; f < rows.cells[r].size(); ++f)
      if (::VX_VALUE* cell = ::vxReportViewer_Cell(w, int32_t(r), int32_t(f))) *cell = ValueIn(rows.cells[r][f]);
  ::vxReportViewer_RefreshReport(w);
}

void vxReportViewer_SetBeforePrintCallback(capi::VX_WIDGET* handle, capi::RV_BeforePrintFunc callback) {
  ::VX_WIDGET* w = Viewer(handle);
  if (!w) return;
  ViewerHandlers()[w].beforePrint = callback;
  ::vxReportViewer_SetBeforePrintCallback(w, callback ? ViewerBeforePrint : nullptr);
}

void vxReportViewer_SetBuildReportCallback(capi::VX_WIDGET* handle, capi::RV_BuildReportSub callback) {
  ::VX_WIDGET* w = Viewer(handle);
  if (!w) return;
  ViewerHandlers()[w].buildReport = callback;
  ::vxReportViewer_SetBuildReportCallback(w, callback ? ViewerBuildReport : nullptr);
}

}  // namespace capi
