// Reports for programs: definitions loaded from a report's embedded file,
// their parameters and data sources, the running report's handlers, and
// print documents with their PDF output.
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
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "vxControls/values/values.h"
#include "vxControls/vxPdf/vxPdf.h"
#include "vxControls/vxReportDef/vxReportDef.h"
#include "vxControls/vxReportGrid/vxReportGrid.h"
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
}  // namespace capi

extern "C" capi::VXUSTRING* vx_UStrAssign(void* dst, intptr_t dstSize, const void* src, intptr_t srcSize,
                                          int32_t fill);

static_assert(sizeof(capi::VX_VALUE) == 88 && offsetof(capi::VX_VALUE, s) == 8 && offsetof(capi::VX_VALUE, i) == 32 &&
              offsetof(capi::VX_VALUE, f) == 40 && offsetof(capi::VX_VALUE, b) == 48 &&
              offsetof(capi::VX_VALUE, d) == 52 && offsetof(capi::VX_VALUE, t) == 68);
static_assert(sizeof(capi::VXRECTF) == sizeof(::VXRECTF) && offsetof(capi::VXRECTF, bottom) == offsetof(::VXRECTF, bottom));
static_assert(sizeof(capi::VXREPORT_SOURCE) == 10 * sizeof(void*));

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

// A running report of a live definition, or null.
::VX_REPORT* Report(capi::VX_REPORT* handle) {
  auto* r = reinterpret_cast<::VX_REPORT*>(handle);
  if (!r) return nullptr;
  for (const auto& [def, state] : Defs())
    if (def->report == r) return r;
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
