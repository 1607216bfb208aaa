/*
 * Joins a main cursor and, when there is a child source, its rows per master into one flat stream
 * behind the VXREPORT_SOURCE callbacks. RsNext does the work: it takes a main row, buffers its
 * values together with the filtered and sorted child rows, and later calls walk that buffer before
 * the main cursor moves again. RsValue reads these buffers and not the cursors. RsOpen resets the
 * position for a new pass, so it comes before the first RsNext.
 */
#include "vxControls/vxReportDef/rowsource.h"

#include <algorithm>

#include "base/text.h"

namespace {

ReportRowSource* R(void* p) { return static_cast<ReportRowSource*>(p); }

int32_t RsFieldCount(void* p) {
  ReportRowSource* r = R(p);
  // Main fields come first, then child fields, then two made-up ones. With 3 main and 2 child
  // fields the total is 7: 0-2 main, 3-4 child, 5 the master number, 6 the has-child flag.
  return r->mainCount + (r->joined ? r->childCount + 2 : 0);
}

std::u16string RsFieldName(void* p, int32_t f) {
  ReportRowSource* r = R(p);
  if (f < 0) return u"";
  if (f < r->mainCount) return r->mainName + u"." + (r->main.FieldName ? r->main.FieldName(r->main.p, f) : u"");
  if (!r->joined) return u"";
  if (f < r->mainCount + r->childCount)
    return r->childName + u"." +
           (r->child.source.FieldName ? r->child.source.FieldName(r->child.source.p, f - r->mainCount) : u"");
  if (f == r->mainCount + r->childCount) return u"__master";
  if (f == r->mainCount + r->childCount + 1) return u"__has_" + r->childName;
  return u"";
}

int32_t RsFieldKind(void* p, int32_t f) {
  ReportRowSource* r = R(p);
  if (f < 0) return 0;
  if (f < r->mainCount) return r->main.FieldKind ? r->main.FieldKind(r->main.p, f) : 0;
  if (!r->joined) return 0;
  if (f < r->mainCount + r->childCount)
    return r->child.source.FieldKind ? r->child.source.FieldKind(r->child.source.p, f - r->mainCount) : 0;
  if (f == r->mainCount + r->childCount) return kKindWhole;
  if (f == r->mainCount + r->childCount + 1) return kKindBool;
  return 0;
}

// How many rows come out depends on each master's filtered children, so no count is given up
// front.
int64_t RsRowCount(void*) { return -1; }

bool RsOpen(void* p) {
  ReportRowSource* r = R(p);
  r->masterNumber = 0;
  r->childPosition = -1;
  r->kept = 0;
  r->started = false;
  r->childError.clear();
  return r->main.Open ? r->main.Open(r->main.p) : false;
}

bool RsSort(void* p, const VXREPORT_SORTKEY* keys, int32_t count) {
  ReportRowSource* r = R(p);
  if (!r->main.Sort) return false;
  // The main cursor knows just its own fields, so a key on a child or made-up field refuses the
  // whole sort before anything is reordered.
  for (int32_t i = 0; i < count; ++i)
    if (keys[i].field >= r->mainCount || keys[i].field < 0) return false;
  return r->main.Sort(r->main.p, keys, count);
}

// a and b are row numbers in the flat childRows buffer, where field f of row a sits at a * n + f.
// The first key that differs decides.
int32_t CompareChildRows(const void* data, int32_t a, int32_t b) {
  const ReportRowSource* r = static_cast<const ReportRowSource*>(data);
  const size_t n = size_t(r->childCount);
  for (const VXREPORT_SORTKEY& k : r->childSortKeys) {
    const size_t f = size_t(k.field);
    int32_t d = CompareReportValues(r->childRows[size_t(a) * n + f], r->childRows[size_t(b) * n + f]);
    if (k.desc) d = -d;
    if (d != 0) return d;
  }
  return 0;
}

bool RsNext(void* p) {
  ReportRowSource* r = R(p);
  // With 3 kept rows the position goes 0, 1, 2; then 2 + 1 < 3 fails and the next master is
  // fetched.
  if (r->joined && r->started && r->childPosition >= 0 && r->childPosition + 1 < r->kept) {
    ++r->childPosition;
    return true;
  }
  if (!r->main.Next || !r->main.Next(r->main.p)) return false;
  r->started = true;
  r->mainValues.resize(size_t(r->mainCount));
  for (int32_t f = 0; f < r->mainCount; ++f) {
    // Cleared first so that no value of the previous master survives.
    r->mainValues[size_t(f)].Clear();
    if (r->main.Value) r->main.Value(r->main.p, f, &r->mainValues[size_t(f)]);
  }
  ++r->masterNumber;
  if (!r->joined) return true;
  r->kept = 0;
  const size_t n = size_t(r->childCount);
  VXREPORT_SOURCE& c = r->child.source;
  if (r->child.OpenForMaster &&
      r->child.OpenForMaster(r->child.p, r->mainValues.empty() ? nullptr : r->mainValues.data(), r->mainCount)) {
    while (c.Next && c.Next(c.p)) {
      // A row the filter rejects does not raise kept, so the next child row overwrites its slot.
      const size_t at = size_t(r->kept) * n;
      // Growing past the need keeps resizes rare: with 4 fields the first row makes 24 slots, and
      // the seventh kept row, needing 28, makes 72.
      if (r->childRows.size() < at + n) r->childRows.resize((at + n) * 2 + 16);
      for (size_t f = 0; f < n; ++f) {
        r->childRows[at + f].Clear();
        if (c.Value) c.Value(c.p, int32_t(f), &r->childRows[at + f]);
      }
      bool keep = true;
      if (r->childFilter) {
        r->joinedRow.resize(size_t(r->mainCount) + n);
        for (size_t f = 0; f < size_t(r->mainCount); ++f) r->joinedRow[f] = r->mainValues[f];
        for (size_t f = 0; f < n; ++f) r->joinedRow[size_t(r->mainCount) + f] = r->childRows[at + f];
        // Taken after the resize above, which may move the storage.
        r->filterContext.rowValues = r->joinedRow.data();
        r->filterContext.paramValues = r->params && !r->params->empty() ? r->params->data() : nullptr;
        r->filterContext.totalValues = nullptr;
        keep = EvalReportCondition(r->childFilter, r->filterContext);
      }
      if (keep) ++r->kept;
    }
    // The loop ends alike on the last row and on a failure, so the cursor is asked which it was.
    // Rows read before a failure stay in the report.
    if (c.Error && r->childError.empty()) r->childError = c.Error(c.p);
  }
  r->childOrder.resize(size_t(r->kept));
  for (int32_t i = 0; i < r->kept; ++i) r->childOrder[size_t(i)] = i;
  // A master row may have as many child rows as a whole report has rows.
  if (!r->childSortKeys.empty() && r->kept >= 2) StableSortRowOrder(r->childOrder, CompareChildRows, r);
  // A master without kept children still yields one row; position -1 leaves its child fields empty
  // and its has-child flag false.
  r->childPosition = r->kept >= 1 ? 0 : -1;
  return true;
}

void RsValue(void* p, int32_t f, VX_VALUE* out) {
  out->Clear();
  ReportRowSource* r = R(p);
  if (f < 0) return;
  if (f < r->mainCount) {
    if (size_t(f) < r->mainValues.size()) *out = r->mainValues[size_t(f)];
    return;
  }
  if (!r->joined) return;
  if (f < r->mainCount + r->childCount) {
    if (r->childPosition < 0) return;
    // The position goes through childOrder because sorting moves row numbers, not values. With 3
    // main and 4 child fields, field 5 at a position whose order entry is 2 reads slot 2 * 4 + 2 =
    // 10.
    const size_t at = size_t(r->childOrder[size_t(r->childPosition)]) * size_t(r->childCount) + size_t(f - r->mainCount);
    if (at < r->childRows.size()) *out = r->childRows[at];
    return;
  }
  if (f == r->mainCount + r->childCount) {
    out->SetInt(r->masterNumber);
    return;
  }
  if (f == r->mainCount + r->childCount + 1) out->SetBool(r->childPosition >= 0);
}

std::u16string RsError(void* p) {
  ReportRowSource* r = R(p);
  std::u16string why = r->main.Error ? r->main.Error(r->main.p) : std::u16string();
  if (why.empty() && r->joined) why = r->childError;
  return why;
}

}  // namespace

void StableSortRowOrder(std::vector<int32_t>& order, RowCompareFunc compare, const void* data) {
  const size_t n = order.size();
  std::vector<int32_t> merged(n);
  // Sorted runs double each pass: 5 rows take widths 1, 2 and 4.
  for (size_t width = 1; width < n; width *= 2) {
    for (size_t lo = 0; lo < n; lo += 2 * width) {
      // Clamping to n gives a last run without a partner an empty right side, so it is copied
      // through unchanged.
      const size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
      size_t i = lo, j = mid, o = lo;
      // The right run's row goes first only when it is strictly before:
      // equal rows keep the order they came in.
      while (i < mid && j < hi) merged[o++] = compare(data, order[j], order[i]) < 0 ? order[j++] : order[i++];
      while (i < mid) merged[o++] = order[i++];
      while (j < hi) merged[o++] = order[j++];
    }
    // The merged rows become the next pass's input, and after the last pass the result is in
    // order.
    order.swap(merged);
  }
}

VXREPORT_SOURCE RowSourceCursor(ReportRowSource* rows) {
  VXREPORT_SOURCE s;
  s.p = rows;
  s.FieldCount = RsFieldCount;
  s.FieldName = RsFieldName;
  s.FieldKind = RsFieldKind;
  s.RowCount = RsRowCount;
  s.Next = RsNext;
  s.Value = RsValue;
  s.Open = RsOpen;
  s.Sort = RsSort;
  s.Error = RsError;
  return s;
}

// The record owns its filter program, so both go together; the parameter values it points to are
// left alone.
void FreeRowSource(ReportRowSource* rows) {
  if (!rows) return;
  FreeReportExpression(rows->childFilter);
  delete rows;
}
