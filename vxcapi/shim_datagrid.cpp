// The data grid's column record, its live source and the callbacks whose
// records hold a value and a text (vxDataGrid_more.h).
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "base/text.h"
#include "vxControls/vxDataGrid/vxDataGrid.h"
#include "vxcapi/shim_events.h"

namespace capi {
#include "vxcapi/vxDataGrid_more.h"
}  // namespace capi

// The layout programs are compiled against.
static_assert(sizeof(capi::VXDATAGRID_COLUMN) == 128 && offsetof(capi::VXDATAGRID_COLUMN, header) == 24 &&
              offsetof(capi::VXDATAGRID_COLUMN, kind) == 48 && offsetof(capi::VXDATAGRID_COLUMN, width) == 56 &&
              offsetof(capi::VXDATAGRID_COLUMN, fillWeight) == 80 && offsetof(capi::VXDATAGRID_COLUMN, align) == 88 &&
              offsetof(capi::VXDATAGRID_COLUMN, readOnly) == 92 && offsetof(capi::VXDATAGRID_COLUMN, resizable) == 95 &&
              offsetof(capi::VXDATAGRID_COLUMN, summary) == 96 && offsetof(capi::VXDATAGRID_COLUMN, maskKind) == 100 &&
              offsetof(capi::VXDATAGRID_COLUMN, mask) == 104);

// The constants must be the toolkit's.
constexpr int32_t I(int32_t v) { return v; }
// Both headers declare these names, one set inside capi and one at global scope; I() brings each
// side to int32_t, so constants of unlike types can be compared.
static_assert(I(capi::VXDG_COL_PROGRESS) == I(::VXDG_COL_PROGRESS) &&
              I(capi::VXDG_COL_SPARKLINE) == I(::VXDG_COL_SPARKLINE) && I(capi::VXDG_COL_LINK) == I(::VXDG_COL_LINK) &&
              I(capi::VXDG_ALIGN_AUTO) == I(::VXDG_ALIGN_AUTO) && I(capi::VXDG_ALIGN_RIGHT) == I(::VXDG_ALIGN_RIGHT) &&
              I(capi::VXDG_SUM_MAX) == I(::VXDG_SUM_MAX));

// The records the callbacks hand over: every field the program reads.
static_assert(sizeof(capi::VXDATAGRID_SOURCE) == 48 && offsetof(capi::VXDATAGRID_SOURCE, RowCount) == 8 &&
              offsetof(capi::VXDATAGRID_SOURCE, DeleteRows) == 40);
static_assert(sizeof(capi::VXDATAGRID_FORMATINFO) == 72 && offsetof(capi::VXDATAGRID_FORMATINFO, value) == 24 &&
              offsetof(capi::VXDATAGRID_FORMATINFO, text) == 32 && offsetof(capi::VXDATAGRID_FORMATINFO, foreColor) == 56 &&
              offsetof(capi::VXDATAGRID_FORMATINFO, alignment) == 64);
static_assert(sizeof(capi::VXDATAGRID_CELLPAINTINFO) == 112 && offsetof(capi::VXDATAGRID_CELLPAINTINFO, kind) == 24 &&
              offsetof(capi::VXDATAGRID_CELLPAINTINFO, painter) == 32 &&
              offsetof(capi::VXDATAGRID_CELLPAINTINFO, left) == 40 &&
              offsetof(capi::VXDATAGRID_CELLPAINTINFO, value) == 56 && offsetof(capi::VXDATAGRID_CELLPAINTINFO, text) == 64 &&
              offsetof(capi::VXDATAGRID_CELLPAINTINFO, alignment) == 96 &&
              offsetof(capi::VXDATAGRID_CELLPAINTINFO, alternateRow) == 100 &&
              offsetof(capi::VXDATAGRID_CELLPAINTINFO, gridFocused) == 104);

using namespace vxcapi;

namespace {

// Puts a text into a descriptor the program's record owns: its buffer, if it
// had one of its own, is freed first; the new one is the runtime's kind (malloc).
void PutText(capi::VXSTRING& field, std::u16string_view text) {
  // A capacity of 0 marks a borrowed or empty text, which is left alone. The field must therefore
  // be initialised before the call: stray bytes here would be taken for a buffer and freed.
  if (field.data && field.cap > 0) std::free(field.data);
  // Cleared before anything can return early, so an empty text or a failed allocation leaves a
  // null descriptor and not a pointer to the freed buffer.
  field = capi::VXSTRING{};
  const std::string utf8 = vx::Utf8FromUtf16(text);
  if (utf8.empty()) return;
  // The extra byte holds the terminating zero, which cap counts and len does not: "Name" gives len
  // 4 and cap 5.
  field.data = static_cast<char*>(std::malloc(utf8.size() + 1));
  // A failed allocation is not reported; the field just reads as empty.
  if (!field.data) return;
  std::memcpy(field.data, utf8.c_str(), utf8.size() + 1);
  field.len = static_cast<int64_t>(utf8.size());
  field.cap = static_cast<int64_t>(utf8.size() + 1);
}

// The program's live sources, one per grid, each the record the toolkit's
// source points to (pCtx): the grid keeps a copy of the toolkit's record,
// whose procedures are ours and call the program's with its own pCtx.
struct ProgramSource {
  capi::VXDATAGRID_SOURCE program{};
};

// Toolkit records hold the address of an entry as their pCtx. An unordered_map keeps its elements
// in place when it rehashes, so adding grids leaves those addresses valid; a container that moves
// its elements would not do here.
std::unordered_map<const ::VX_WIDGET*, ProgramSource>& Sources() {
  static std::unordered_map<const ::VX_WIDGET*, ProgramSource> table;
  return table;
}

void GridGone(::VX_WIDGET* widget) { Sources().erase(widget); }

// ctx is the entry address that vxDataGrid_SetSource stored in pCtx. It is not checked, so the
// entry has to outlive the toolkit's use of the source.
const capi::VXDATAGRID_SOURCE& Of(void* ctx) { return static_cast<ProgramSource*>(ctx)->program; }

// The procedure is called without a null test, here and in the four functions below, because
// SetSource installs each of them just when the program supplied its counterpart.
int64_t SourceRowCount(void* ctx) {
  ProgramCall guard;
  return Of(ctx).RowCount(Of(ctx).pCtx);
}
// The cell's content comes back through v: its destructor copies what the program wrote into
// *value. As v is declared before guard, that copy happens after the guard has ended.
void SourceGetCell(void* ctx, int64_t row, int64_t col, ::VXDG_VALUE* value) {
  LentValue v(value);
  ProgramCall guard;
  Of(ctx).GetCell(Of(ctx).pCtx, row, col, v);
}
// The result is computed before v is destroyed, and the value is copied back whether the program
// accepted the edit or refused it.
bool SourceSetCell(void* ctx, int64_t row, int64_t col, ::VXDG_VALUE* value) {
  LentValue v(value);
  ProgramCall guard;
  return B(Of(ctx).SetCell(Of(ctx).pCtx, row, col, v));
}
bool SourceInsertRows(void* ctx, int64_t row, int64_t n) {
  ProgramCall guard;
  return B(Of(ctx).InsertRows(Of(ctx).pCtx, row, n));
}
bool SourceDeleteRows(void* ctx, int64_t row, int64_t n) {
  ProgramCall guard;
  return B(Of(ctx).DeleteRows(Of(ctx).pCtx, row, n));
}

// A record the toolkit hands a callback, lent to the program for the call as
// C has it: the value through a lent value, the text as a descriptor over the
// toolkit's string; what the handler leaves in the text, colours and
// alignment goes back (a text it assigned is copied and the runtime's freed).
template <class Info, class CInfo>
class LentCell {
 public:
  // The text is lent without a copy, so the toolkit's string must stay unchanged while the handler
  // runs. A null t.value reaches the program as a null pointer.
  explicit LentCell(Info& t) : t_(t), value_(t.value) {
    c_.hGrid = H(t.hGrid);
    c_.row = t.row;
    c_.col = t.col;
    c_.value = value_;
    c_.text = LendText(t.text);
    c_.foreColor = t.foreColor;
    c_.backColor = t.backColor;
    c_.alignment = t.alignment;
  }
  // A text counts as assigned when its data pointer differs from the lent one; a length changed in
  // place is ignored. The value follows after this body, when value_ is destroyed.
  ~LentCell() {
    TakeBackText(c_.text, t_.text);
    t_.foreColor = c_.foreColor;
    t_.backColor = c_.backColor;
    t_.alignment = c_.alignment;
  }
  LentCell(const LentCell&) = delete;
  LentCell& operator=(const LentCell&) = delete;
  CInfo* operator&() { return &c_; }
  CInfo& c() { return c_; }

 private:
  Info& t_;
  // Declared before c_, whose value member points into it; both last until the handler has
  // returned.
  LentValue value_;
  // Zeroed, so members the constructor does not fill, such as the paint record's rectangle, start
  // at 0 until CellPaint sets them.
  CInfo c_{};
};

void CellFormatting(::VXDATAGRID_FORMATINFO* info) {
  if (!info) return;
  ::VX_WIDGET* grid = info->hGrid;
  // The table is chosen by setter and procedure type together. Both must match what Install was
  // given, or this lookup would search a different, empty table.
  auto& table = Handlers<&::vxDataGrid_SetCellFormattingCallback, capi::DG_CellFormattingSub>();
  auto it = FindProc(table, grid);
  if (it == table.end()) return;
  LentCell<::VXDATAGRID_FORMATINFO, capi::VXDATAGRID_FORMATINFO> cell(*info);
  // FindProc may have replaced grid by its parent when the callback named a part of the control,
  // so the handle set by LentCell is overwritten with the one the program registered.
  cell.c().hGrid = H(grid);
  ProgramCall guard;
  it->second(&cell.c());
}

// False is also the answer when no handler is found. Of the record, the value, text, colours and
// alignment go back to the toolkit; changes a handler makes to the rectangle or the row flags are
// dropped.
bool CellPaint(::VXDATAGRID_CELLPAINTINFO* info) {
  if (!info) return false;
  ::VX_WIDGET* grid = info->hGrid;
  auto& table = Handlers<&::vxDataGrid_SetCellPaintCallback, capi::DG_CellPaintFunc>();
  auto it = FindProc(table, grid);
  if (it == table.end()) return false;
  LentCell<::VXDATAGRID_CELLPAINTINFO, capi::VXDATAGRID_CELLPAINTINFO> cell(*info);
  capi::VXDATAGRID_CELLPAINTINFO& c = cell.c();
  c.hGrid = H(grid);
  c.kind = info->kind;
  c.painter = reinterpret_cast<capi::VX_PAINT*>(info->painter);
  c.left = info->left;
  c.top = info->top;
  c.right = info->right;
  c.bottom = info->bottom;
  c.alternateRow = R(info->alternateRow != 0);
  c.hotRow = R(info->hotRow != 0);
  c.selected = R(info->selected != 0);
  c.currentCell = R(info->currentCell != 0);
  c.gridFocused = R(info->gridFocused != 0);
  LentPainter lent(info->painter);
  ProgramCall guard;
  // The handler's answer is converted first; then guard, lent and cell end in that order, so the
  // copy back comes last.
  return B(it->second(&c));
}

void SummaryFormatting(::VX_WIDGET* grid, int64_t col, int32_t kind, ::VXDG_VALUE* value, std::u16string* text) {
  auto& table = Handlers<&::vxDataGrid_SetSummaryFormattingCallback, capi::DG_SummarySub>();
  auto it = FindProc(table, grid);
  if (it == table.end()) return;
  // Stands in when the toolkit passes no string: the handler still gets a valid text descriptor,
  // and whatever it assigns lands here and is discarded.
  std::u16string none;
  LentValue v(value);
  LentText t(text ? *text : none, text ? text : &none);
  ProgramCall guard;
  it->second(H(grid), col, kind, v, t);
}

}  // namespace

namespace capi {

VXBOOL vxDataGrid_SetSource(VX_WIDGET* grid, const VXDATAGRID_SOURCE* source) {
  ::VX_WIDGET* w = W(grid);
  if (!w) return R(false);
  OnWidgetForgotten(GridGone);
  ::VXDATAGRID_SOURCE ours;
  if (source) {
    // Setting a source again reuses the grid's entry, so its address stays the same and a context
    // the grid already holds leads to the new procedures at once.
    ProgramSource& kept = Sources()[w];
    // The record is copied, so the caller's may go away after the call; what its pCtx points to
    // must live as long as the source.
    kept.program = *source;
    ours.pCtx = &kept;
    // An absent procedure gets no trampoline, so the toolkit's record shows the same gaps as the
    // program's: without DeleteRows, ours.DeleteRows is left as it was.
    if (source->RowCount) ours.RowCount = SourceRowCount;
    if (source->GetCell) ours.GetCell = SourceGetCell;
    if (source->SetCell) ours.SetCell = SourceSetCell;
    if (source->InsertRows) ours.InsertRows = SourceInsertRows;
    if (source->DeleteRows) ours.DeleteRows = SourceDeleteRows;
  }
  // A null source is passed on too, as a record with nothing filled in here. The entry is erased
  // after this call, so an earlier source's context is still valid while the toolkit replaces it.
  const bool ok = ::vxDataGrid_SetSource(w, &ours);
  // The grid now holds our record or none (another control's handle: none).
  if (!source || !ok) Sources().erase(w);
  return R(ok);
}

void* vxDataGrid_GetSourceContext(VX_WIDGET* grid) {
  ::VX_WIDGET* w = W(grid);
  if (!w) return nullptr;
  // The grid holds our record; the program knows its own context.
  auto it = Sources().find(w);
  // Comparing addresses confirms that the grid's present source is the one kept here; otherwise
  // the program gets null and not a pointer it does not know.
  if (it == Sources().end() || ::vxDataGrid_GetSourceContext(w) != &it->second) return nullptr;
  return it->second.program.pCtx;
}
void vxDataGrid_InvalidateCells(VX_WIDGET* grid, int64_t row0, int64_t col0, int64_t row1, int64_t col1) {
  ::vxDataGrid_InvalidateCells(W(grid), row0, col0, row1, col1);
}
VXBOOL vxDataGrid_GetCurrentCell(VX_WIDGET* grid, int64_t* row, int64_t* col) {
  return R(::vxDataGrid_GetCurrentCell(W(grid), row, col));
}
VXBOOL vxDataGrid_SetCurrentCell(VX_WIDGET* grid, int64_t row, int64_t col) {
  return R(::vxDataGrid_SetCurrentCell(W(grid), row, col));
}
VXBOOL vxDataGrid_IsEditing(VX_WIDGET* grid) { return R(::vxDataGrid_IsEditing(W(grid))); }
VXBOOL vxDataGrid_EndEdit(VX_WIDGET* grid, VXBOOL commit) { return R(::vxDataGrid_EndEdit(W(grid), B(commit))); }
VXBOOL vxDataGrid_SetColumnReadOnly(VX_WIDGET* grid, int64_t col, VXBOOL readOnly) {
  return R(::vxDataGrid_SetColumnReadOnly(W(grid), col, B(readOnly)));
}

// Install records the procedure and gives the toolkit CellFormatting; a null callback removes
// both. The two setters below work alike with their own trampolines.
void vxDataGrid_SetCellFormattingCallback(VX_WIDGET* grid, DG_CellFormattingSub callback) {
  Install<&::vxDataGrid_SetCellFormattingCallback>(W(grid), callback, CellFormatting);
}
void vxDataGrid_SetCellPaintCallback(VX_WIDGET* grid, DG_CellPaintFunc callback) {
  Install<&::vxDataGrid_SetCellPaintCallback>(W(grid), callback, CellPaint);
}
void vxDataGrid_SetSummaryFormattingCallback(VX_WIDGET* grid, DG_SummarySub callback) {
  Install<&::vxDataGrid_SetSummaryFormattingCallback>(W(grid), callback, SummaryFormatting);
}

// On failure out is left untouched. On success its three texts are replaced and their old buffers
// freed, so one record can be reused over a loop of columns, provided it was initialised before
// the first call.
VXBOOL vxDataGrid_GetColumnInfo(VX_WIDGET* grid, int64_t col, VXDATAGRID_COLUMN* out) {
  ::VXDATAGRID_COLUMN c;
  if (!out || !::vxDataGrid_GetColumnInfo(W(grid), col, &c)) return R(false);
  PutText(out->name, c.name);
  PutText(out->header, c.header);
  out->kind = c.kind;
  out->valueType = c.valueType;
  out->width = c.width;
  out->minWidth = c.minWidth;
  out->maxWidth = c.maxWidth;
  out->fillWeight = c.fillWeight;
  out->align = c.align;
  out->readOnly = R(c.readOnly != 0);
  out->visible = R(c.visible != 0);
  out->sortable = R(c.sortable != 0);
  out->resizable = R(c.resizable != 0);
  out->summary = c.summary;
  out->maskKind = c.maskKind;
  PutText(out->mask, c.mask);
  return R(true);
}

// Takes the same members that vxDataGrid_GetColumnInfo fills, so a program can read a column,
// change one member and pass the record back with the rest kept. The texts stay the program's to
// free.
VXBOOL vxDataGrid_SetColumnInfo(VX_WIDGET* grid, int64_t col, const VXDATAGRID_COLUMN* column) {
  if (!column) return R(false);
  ::VXDATAGRID_COLUMN c;
  c.name = In(&column->name);
  c.header = In(&column->header);
  c.kind = column->kind;
  c.valueType = column->valueType;
  c.width = column->width;
  c.minWidth = column->minWidth;
  c.maxWidth = column->maxWidth;
  c.fillWeight = column->fillWeight;
  c.align = column->align;
  c.readOnly = B(column->readOnly);
  c.visible = B(column->visible);
  c.sortable = B(column->sortable);
  c.resizable = B(column->resizable);
  c.summary = column->summary;
  c.maskKind = column->maskKind;
  c.mask = In(&column->mask);
  return R(::vxDataGrid_SetColumnInfo(W(grid), col, &c));
}

}  // namespace capi
