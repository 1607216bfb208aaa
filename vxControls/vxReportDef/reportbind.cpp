// Host arrays as report sources, and the evaluation of a source's query
// parameters.
#include <algorithm>

#include "base/text.h"
#include "vxControls/vxReportDef/rowsource.h"
#include "vxControls/vxReportDef/vxReportDef.h"

namespace {

// Lets a report read rows that live in the host's memory, reached through count and value
// callbacks. Binding stores an ArrayBinder in the definition as a SourceBinding; opening the
// source makes an ArrayCursor from it, and FillSource exposes that cursor as a table of functions
// to step through. A detail cursor made by ArrayOpenChild follows the position of its master's
// cursor, so the master has to be opened first. ArrayRelease drops the cursors and, on the final
// call, the binder too. The last two functions evaluate a source's query parameters, without and
// with a master row.
struct ArrayCursor;

// One per bound source, living until the final ArrayRelease. It uses either CountRows and RowValue
// for rows of its own, or CountChildRows and ChildValue for rows under a master, depending on
// which function bound it.
struct ArrayBinder {
  void* rows = nullptr;
  ArrayCountFunc CountRows = nullptr;
  ArrayValueSub RowValue = nullptr;
  ArrayChildCountFunc CountChildRows = nullptr;
  ArrayChildValueSub ChildValue = nullptr;
  int32_t masterSource = -1;
  std::vector<ArrayCursor*> cursors;
  // The cursor opened last. ArrayOpenChild takes its master from here, so the pointer has to be
  // reset whenever the cursors are deleted.
  ArrayCursor* recent = nullptr;
  ArrayPrepareFunc Prepare = nullptr;
  ArrayFreeSub FreeRows = nullptr;
};

// position counts in report order; while orderValid is set, order turns it into the host's row
// index. A position of -1 stands before the first row.
struct ArrayCursor {
  std::vector<std::u16string> names;
  std::vector<int32_t> kinds;
  int32_t fieldCount = 0;
  void* rows = nullptr;
  ArrayCountFunc CountRows = nullptr;
  ArrayValueSub RowValue = nullptr;
  ArrayChildCountFunc CountChildRows = nullptr;
  ArrayChildValueSub ChildValue = nullptr;
  // Set for a cursor made by ArrayOpenChild; with a null master the cursor walks the CountRows
  // rows itself. The master belongs to its own binder, not to this cursor.
  ArrayCursor* master = nullptr;
  int32_t rowCount = 0;
  std::vector<int32_t> order;
  bool orderValid = false;
  int32_t position = -1;
  int32_t masterRow = -1;
};

ArrayCursor* C(void* p) { return static_cast<ArrayCursor*>(p); }

int32_t AcFieldCount(void* p) { return C(p)->fieldCount; }
std::u16string AcFieldName(void* p, int32_t f) {
  return f >= 0 && f < C(p)->fieldCount ? C(p)->names[size_t(f)] : std::u16string();
}
int32_t AcFieldKind(void* p, int32_t f) { return f >= 0 && f < C(p)->fieldCount ? C(p)->kinds[size_t(f)] : 0; }
int64_t AcRowCount(void* p) { return C(p)->rowCount; }
// The rows the host holds right now. A viewer pages through a run while the
// program goes on (it may clear or shrink the array without showing the
// report again), so the count read at open may promise rows that are gone.
int32_t LiveRowCount(const ArrayCursor* c) {
  if (!c->master) return std::max(0, c->CountRows(c->rows));
  return c->masterRow < 0 ? 0 : std::max(0, c->CountChildRows(c->rows, c->masterRow));
}
// With order {2, 0, 1}, position 0 is host row 2. Without a valid order the two numbers are the
// same, and a position past the order gives -1.
int32_t HostRowAt(const ArrayCursor* c, int32_t position) {
  if (!c->orderValid) return position;
  return size_t(position) < c->order.size() ? c->order[size_t(position)] : -1;
}
bool AcNext(void* p) {
  ArrayCursor* c = C(p);
  c->position = std::min(c->position + 1, c->rowCount);
  if (c->position >= c->rowCount) return false;
  // Rows past the host's end are never asked for; with a sorted order the
  // rows that still exist keep their places and the gone ones are skipped.
  const int32_t live = LiveRowCount(c);
  // Unsorted rows vanish from the end, so cutting rowCount is enough. In a sorted order they lie
  // scattered: with order {2, 0, 1} and two live rows, the loop steps over position 0 and lands on
  // position 1, host row 0.
  if (!c->orderValid && live < c->rowCount) c->rowCount = live;
  while (c->position < c->rowCount && HostRowAt(c, c->position) >= live) ++c->position;
  return c->position < c->rowCount;
}
void AcValue(void* p, int32_t f, VX_VALUE* out) {
  // Cleared first, so that the early returns below leave an empty value and not one from an
  // earlier row.
  out->Clear();
  ArrayCursor* c = C(p);
  if (f < 0 || f >= c->fieldCount || c->position < 0 || c->position >= c->rowCount) return;
  if (c->master) {
    if (c->masterRow < 0) return;
    c->ChildValue(c->rows, c->masterRow, c->position, f, out);
    return;
  }
  int32_t row = c->position;
  if (c->orderValid) {
    if (size_t(row) >= c->order.size()) return;
    row = c->order[size_t(row)];
    if (row < 0) return;
  }
  c->RowValue(c->rows, row, f, out);
}
bool AcOpen(void* p) {
  ArrayCursor* c = C(p);
  c->position = -1;
  if (c->master) return true;
  const int32_t n = std::max(0, c->CountRows(c->rows));
  // An unchanged count keeps the order made by AcSort, so opening a sorted source still yields
  // sorted rows. After a changed count the order could name rows past the end or miss new ones.
  if (n != c->rowCount) c->orderValid = false;
  c->rowCount = n;
  return true;
}
// Sorts row numbers, not rows, so the host's array stays as it is. A detail cursor or a key field
// out of range gives false; with fewer than two rows or no keys it succeeds in the host's order,
// before the keys are looked at.
bool AcSort(void* p, const VXREPORT_SORTKEY* keys, int32_t count) {
  ArrayCursor* c = C(p);
  if (c->master) return false;
  c->rowCount = std::max(0, c->CountRows(c->rows));
  c->orderValid = false;
  if (c->rowCount < 2 || count <= 0) return true;
  for (int32_t k = 0; k < count; ++k)
    if (keys[k].field < 0 || keys[k].field >= c->fieldCount) return false;
  const size_t n = size_t(c->rowCount), kc = size_t(count);
  // One flat table, row after row: with 2 keys, key 1 of row 2 is at 2 * 2 + 1 = 5. Comparisons
  // read from here and do not call the host.
  std::vector<VX_VALUE> values(n * kc);
  for (size_t r = 0; r < n; ++r)
    for (size_t k = 0; k < kc; ++k) c->RowValue(c->rows, int32_t(r), keys[k].field, &values[r * kc + k]);
  struct Keys {
    const std::vector<VX_VALUE>& values;
    const VXREPORT_SORTKEY* keys;
    size_t count;
  } sortBy{values, keys, kc};
  // Captures nothing and gets its table through the data pointer handed to the sort. The first key
  // that differs decides; a full tie returns 0, and the stable sort then keeps the host's order.
  auto compare = [](const void* data, int32_t a, int32_t b) {
    const Keys& s = *static_cast<const Keys*>(data);
    for (size_t k = 0; k < s.count; ++k) {
      int32_t d = CompareReportValues(s.values[size_t(a) * s.count + k], s.values[size_t(b) * s.count + k]);
      if (s.keys[k].desc) d = -d;
      if (d != 0) return d;
    }
    return 0;
  };
  std::vector<int32_t> a(n);
  for (size_t i = 0; i < n; ++i) a[i] = int32_t(i);
  StableSortRowOrder(a, compare, &sortBy);
  c->order = std::move(a);
  c->orderValid = true;
  return true;
}
// The master values passed in are ignored, because the child rows follow from where the master
// cursor stands. Without a current master row the call still succeeds, with no rows.
bool AcOpenForMaster(void* p, const VX_VALUE*, int32_t) {
  ArrayCursor* c = C(p);
  ArrayCursor* m = c->master;
  c->masterRow = -1;
  c->rowCount = 0;
  c->position = -1;
  const int32_t r = m ? m->position : -1;
  if (!m || r < 0 || r >= m->rowCount) return true;
  int32_t row = r;
  // CountChildRows and ChildValue take the host's row index, so the position of a sorted master
  // goes through its order first.
  if (m->orderValid) row = size_t(r) < m->order.size() ? m->order[size_t(r)] : -1;
  if (row < 0) return true;
  c->masterRow = row;
  c->rowCount = std::max(0, c->CountChildRows(c->rows, row));
  return true;
}

// A detail cursor over the whole of an owned array: every master row sees
// all the rows as they are now (the row source filters and sorts them).
bool AcOpenWholeForMaster(void* p, const VX_VALUE*, int32_t) {
  ArrayCursor* c = C(p);
  c->position = -1;
  c->rowCount = std::max(0, c->CountRows(c->rows));
  return true;
}

void FillSource(ArrayCursor* c, VXREPORT_SOURCE* out, bool withSort) {
  *out = VXREPORT_SOURCE{};
  out->p = c;
  out->FieldCount = AcFieldCount;
  out->FieldName = AcFieldName;
  out->FieldKind = AcFieldKind;
  out->RowCount = AcRowCount;
  out->Next = AcNext;
  out->Value = AcValue;
  out->Open = AcOpen;
  out->Sort = withSort ? AcSort : nullptr;
}

// The caller has to add the new cursor to binder->cursors, since ArrayRelease deletes from that
// list. A source that declares no fields gives null.
ArrayCursor* MakeCursor(VX_REPORTDEF* def, int32_t source, ArrayBinder* binder) {
  const VXREPORTDEF_SOURCE& s = def->sources[size_t(source)];
  if (s.fields.empty()) return nullptr;
  ArrayCursor* c = new ArrayCursor;
  for (const VXREPORTDEF_FIELD& f : s.fields) {
    c->names.push_back(f.name);
    c->kinds.push_back(f.kind);
  }
  c->fieldCount = int32_t(s.fields.size());
  c->rows = binder->rows;
  c->CountRows = binder->CountRows;
  c->RowValue = binder->RowValue;
  c->CountChildRows = binder->CountChildRows;
  c->ChildValue = binder->ChildValue;
  return c;
}

// A cursor over the binder's own rows, once `Prepare` has accepted them.
ArrayCursor* OpenOwnRows(VX_REPORTDEF* def, int32_t source, ArrayBinder* b) {
  if (!def || !b || source < 0 || size_t(source) >= def->sources.size()) return nullptr;
  const VXREPORTDEF_SOURCE& s = def->sources[size_t(source)];
  std::u16string why;
  // Prepare runs before a cursor is made, so a refusal leaves nothing to undo. Its reason goes to
  // bindingErrors, which OpenMainSource and OpenChildSource add after their own message.
  if (b->Prepare && !s.fields.empty() && !b->Prepare(b->rows, s, &why)) {
    if (!why.empty()) AppendErrorLine(def->bindingErrors, u"source '" + s.name + u"': " + why);
    return nullptr;
  }
  ArrayCursor* c = MakeCursor(def, source, b);
  if (!c) return nullptr;
  b->cursors.push_back(c);
  b->recent = c;
  c->rowCount = std::max(0, b->CountRows(b->rows));
  return c;
}

bool ArrayOpen(VX_REPORTDEF* def, int32_t source, void* data, VXREPORT_SOURCE* out) {
  ArrayCursor* c = OpenOwnRows(def, source, static_cast<ArrayBinder*>(data));
  if (!c) return false;
  FillSource(c, out, true);
  return true;
}

bool ArrayOpenWhole(VX_REPORTDEF* def, int32_t source, void* data, VXREPORT_CHILDSOURCE* out) {
  ArrayCursor* c = OpenOwnRows(def, source, static_cast<ArrayBinder*>(data));
  if (!c) return false;
  FillSource(c, &out->source, false);
  out->p = c;
  out->OpenForMaster = AcOpenWholeForMaster;
  return true;
}

// Succeeds when the parent source is bound to an array as well and already has a cursor, which
// becomes the master; otherwise it returns false.
bool ArrayOpenChild(VX_REPORTDEF* def, int32_t source, void* data, VXREPORT_CHILDSOURCE* out) {
  ArrayBinder* b = static_cast<ArrayBinder*>(data);
  if (!def || source < 0 || size_t(source) >= def->sources.size() || b->masterSource < 0) return false;
  if (size_t(b->masterSource) >= def->bindings.size()) return false;
  const SourceBinding& mb = def->bindings[size_t(b->masterSource)];
  // Comparing the Open function shows that mb.data is an ArrayBinder before it is cast; another
  // kind of binding may keep something else behind that pointer.
  if (mb.Open != ArrayOpen || !mb.data) return false;
  ArrayCursor* master = static_cast<ArrayBinder*>(mb.data)->recent;
  if (!master) return false;
  ArrayCursor* c = MakeCursor(def, source, b);
  if (!c) return false;
  c->master = master;
  b->cursors.push_back(c);
  b->recent = c;
  FillSource(c, &out->source, false);
  out->p = c;
  out->OpenForMaster = AcOpenForMaster;
  return true;
}

// Cursors go first, as they hold a plain pointer to the rows that FreeRows may free. With final
// false the binder stays, so the same binding can be opened for another run.
void ArrayRelease(void* data, bool final) {
  ArrayBinder* b = static_cast<ArrayBinder*>(data);
  if (!b) return;
  for (ArrayCursor* c : b->cursors) delete c;
  b->cursors.clear();
  b->recent = nullptr;
  if (!final) return;
  if (b->FreeRows) b->FreeRows(b->rows);
  delete b;
}

}  // namespace

// Passes no FreeRows, so the rows stay the host's: they have to outlive the binding, and releasing
// it leaves them alone.
bool vxReportDef_BindArray(VX_REPORTDEF* def, std::u16string_view name, void* rows, ArrayCountFunc CountRows,
                           ArrayValueSub RowValue) {
  return BindOwnedArray(def, name, rows, CountRows, RowValue, nullptr, nullptr);
}

// When FreeRows is given, the rows are taken over even on failure: after success ArrayRelease
// frees them, otherwise they are freed here, so a caller must not free them after false either.
bool BindOwnedArray(VX_REPORTDEF* def, std::u16string_view name, void* rows, ArrayCountFunc CountRows,
                    ArrayValueSub RowValue, ArrayPrepareFunc Prepare, ArrayFreeSub FreeRows, bool detailRows) {
  ArrayBinder* b = def && CountRows && RowValue ? new ArrayBinder : nullptr;
  SourceBinding sb;
  if (b) {
    b->rows = rows;
    b->CountRows = CountRows;
    b->RowValue = RowValue;
    b->Prepare = Prepare;
    b->FreeRows = FreeRows;
    sb.data = b;
    sb.Open = ArrayOpen;
    if (detailRows) sb.OpenChild = ArrayOpenWhole;
    sb.Release = ArrayRelease;
  }
  if (!b || !AttachSourceBinding(def, name, sb)) {
    if (FreeRows) FreeRows(rows);
    delete b;
    return false;
  }
  return true;
}

// Sets OpenChild but no Open, so a source bound this way can serve as a detail but not as the
// report's main source. The rows stay the host's.
bool vxReportDef_BindArrayChild(VX_REPORTDEF* def, std::u16string_view name, void* rows,
                                ArrayChildCountFunc CountChildRows, ArrayChildValueSub ChildValue) {
  if (!def || !CountChildRows || !ChildValue) return false;
  const int32_t index = vxReportDef_FindSource(def, name);
  if (index < 0) return false;
  ArrayBinder* b = new ArrayBinder;
  b->rows = rows;
  b->CountChildRows = CountChildRows;
  b->ChildValue = ChildValue;
  const std::u16string& parent = def->sources[size_t(index)].parent;
  // Looked up once, at binding. A source without a parent gets -1, which makes ArrayOpenChild
  // refuse it.
  b->masterSource = parent.empty() ? -1 : vxReportDef_FindSource(def, parent);
  SourceBinding sb;
  sb.data = b;
  sb.OpenChild = ArrayOpenChild;
  sb.Release = ArrayRelease;
  if (!AttachSourceBinding(def, name, sb)) {
    delete b;
    return false;
  }
  return true;
}

// Returns the number of parameters, 0 when the source has none (names and values are then left as
// they were), or -1 on a bad index or at the first expression that fails to compile.
int32_t vxReportDef_SourceParams(VX_REPORTDEF* def, int32_t source, std::vector<std::u16string>* names,
                                 std::vector<VX_VALUE>* values, std::u16string* errors) {
  if (!def || source < 0 || size_t(source) >= def->sources.size()) return -1;
  const VXREPORTDEF_SOURCE& s = def->sources[size_t(source)];
  if (s.paramNames.empty()) return 0;
  names->assign(s.paramNames.size(), std::u16string());
  values->assign(s.paramNames.size(), VX_VALUE{});
  ExprSchema schema;
  AddParamsToSchema(def, schema);
  schema.noTotals = true;
  std::vector<VX_VALUE> params(def->params.size());
  // Filled in the order in which AddParamsToSchema adds the names, so that a parameter's place in
  // the schema finds its own value.
  for (size_t i = 0; i < def->params.size(); ++i) vxReportDef_GetParam(def, int32_t(i), &params[i]);
  EvalContext context;
  context.paramValues = params.empty() ? nullptr : params.data();
  for (size_t i = 0; i < s.paramNames.size(); ++i) {
    (*names)[i] = s.paramNames[i];
    ExprError error;
    ExprProgram* p = CompileReportExpression(i < s.paramExprs.size() ? s.paramExprs[i] : u"", schema, &error);
    if (!p) {
      if (errors) AppendErrorLine(*errors, u"source '" + s.name + u"': params." + s.paramNames[i] + u": " + error.message);
      return -1;
    }
    EvalReportValue(p, context, &(*values)[i]);
    FreeReportExpression(p);
  }
  return int32_t(s.paramNames.size());
}

// Evaluates the programs that OpenChildSource compiled, instead of compiling again for another
// master row. A source other than paramsSource gets -1, since the programs belong to that one.
int32_t vxReportDef_ChildSourceParams(VX_REPORTDEF* def, int32_t source, const VX_VALUE* master, int32_t masterCount,
                                      std::vector<std::u16string>* names, std::vector<VX_VALUE>* values) {
  if (!def || source < 0 || source != def->paramsSource || size_t(source) >= def->sources.size()) return -1;
  const VXREPORTDEF_SOURCE& s = def->sources[size_t(source)];
  if (s.paramNames.empty()) return 0;
  names->assign(s.paramNames.size(), std::u16string());
  values->assign(s.paramNames.size(), VX_VALUE{});
  std::vector<VX_VALUE> row;
  if (master && masterCount > 0) row.assign(master, master + masterCount);
  std::vector<VX_VALUE> params(def->params.size());
  for (size_t i = 0; i < def->params.size(); ++i) vxReportDef_GetParam(def, int32_t(i), &params[i]);
  EvalContext& context = def->paramContext;
  context.paramValues = params.empty() ? nullptr : params.data();
  context.rowValues = row.empty() ? nullptr : row.data();
  context.totalValues = nullptr;
  for (size_t i = 0; i < s.paramNames.size(); ++i) {
    (*names)[i] = s.paramNames[i];
    const ExprProgram* p = i < def->sourceParamPrograms.size() ? def->sourceParamPrograms[i] : nullptr;
    // A missing program leaves the empty value assigned above, so names and values keep the same
    // length.
    if (p) EvalReportValue(p, context, &(*values)[i]);
  }
  return int32_t(s.paramNames.size());
}
