// The grid's widget tree, its outer node's events, theme colours and the
// programming interface for columns, update batching, sizes, fonts, colours,
// behaviour properties and callbacks.
#include <algorithm>
#include <cmath>

#include "vxControls/vxDataGrid/vxDataGridInternal.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"
#include "vxControls/vxScrollBar/vxScrollBar.h"

using namespace vxdg;

namespace {

bool g_init = false;

uint32_t* Slots(DataGridState* s) { return reinterpret_cast<uint32_t*>(&s->colors); }

constexpr VXDATAGRID_COLORS kDarkDefaults = {
    0xFF21252B, 0xFF262A31, 0xFFC8CDD6, 0xFF373C45, 0xFF373D48, 0xFF264F78, 0xFFFFFFFF, 0xFF2E3A4A,
    0xFF61AFEF, 0xFF969CA6, 0xFF444A56, 0xFF569CD6, 0xFF61AFEF, 0xFF2C313A, 0xFFC8CDD6, 0xFF444A56,
    0xFF2C313A, 0xFF969CA6, 0xFF569CD6, 0xFFE06C75, 0xFF2C313A, 0xFFE6E9EF, 0xFF262A31};

void OnVScroll(VX_WIDGET* bar, int64_t pos) {
  if (DataGridState* s = StateFromInner(bar)) {
    s->scrollY = pos;
    RepaintBody(s);
    PlaceEditor(s);
  }
}
void OnHScroll(VX_WIDGET* bar, int64_t pos) {
  if (DataGridState* s = StateFromInner(bar)) {
    s->scrollX = pos;
    RepaintBody(s);
    PlaceEditor(s);
    PlaceFilterEditor(s);
  }
}

void ApplyTheme(DataGridState* s, const VXTHEME_COLORS& theme) {
  if (!s->borderWidthSet) {
    const VXTHEME_SHAPE shape = vxWidget_Shape(s->gridNode);
    const int64_t b = shape.BorderWidth < 0 ? 1 : shape.BorderWidth;
    if (b != s->borderWidth) {
      s->borderWidth = b;
      Relayout(s);
    }
  }
  const VXTHEME_COLORS recipe = vxWidget_RecipeTheme(s->gridNode, &theme);
  vxScrollBar_ApplyTheme(s->vScrollBar, &recipe);
  vxScrollBar_ApplyTheme(s->hScrollBar, &recipe);
  vxColumnHeader_ApplyTheme(s->headerControl, &recipe);
  if (!s->ownColors) {
    s->colors = vxDataGrid_ThemeColors(&recipe);
    vxTheme_ApplyStyles(s->gridNode, &recipe, Slots(s), kDataGridColorSlots, "DataGrid");
  }
  vxWidget_Invalidate(s->gridNode);
}

void InitSpark(VXSPARK_SPEC& spec) {
  spec = VXSPARK_SPEC{};
  spec.Kind = VXSPARK_LINE;
  spec.AutoRange = true;
  spec.MarkerSize = 5;
  spec.LineWidth = 1.5f;
  spec.ColumnGap = 1;
}

void CopyInfo(DataGridColumn& c, const VXDATAGRID_COLUMN& d) { static_cast<VXDATAGRID_COLUMN&>(c) = d; }

void ResetCellSelection(DataGridState* s) {
  s->selection.rects.clear();
  s->baseSelection.rects.clear();
  if (!s->anchorRows) s->anchorRow = s->anchorColumn = -1;
}

void RenumberDisplay(DataGridState* s) {
  for (size_t p = 0; p < s->displayOrder.size(); ++p) s->columns[size_t(s->displayOrder[p])].displayIndex = int64_t(p);
}

}  // namespace

bool vxDataGrid_Handler(VX_WIDGET* node, VX_EVENT* e) {
  DataGridState* s = State(node);
  if (!s || !e) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      if (e->painter) PaintGrid(s, e->painter);
      return true;
    case VX_EV_RESIZED:
      Arrange(s);
      return true;
    case VX_EV_FOCUSIN:
      if (node->host) vxHost_SetFocus(node->host, s->bodyNode);
      return true;
    case VX_EV_SCALE: {
      const double oldScale = e->oldScale > 0 ? e->oldScale : 1.0;
      if (e->oldScale > 0 && e->newScale > 0) s->scrollX = std::llround(double(s->scrollX) * e->newScale / e->oldScale);
      const int64_t oldRH = std::max<int64_t>(1, std::llround(double(s->rowHeight) * oldScale));
      const int64_t rows = std::llround(double(s->scrollY) / double(oldRH));
      s->scrollY = rows * std::max<int64_t>(1, Scale(s, s->rowHeight));
      Relayout(s);
      return true;
    }
    case VX_EV_THEME:
      ApplyTheme(s, vxWidget_Theme(node));
      return true;
    case VX_EV_DESTROY:
      if (s->bodyNode) vxWidget_KillTimer(s->bodyNode, kDataGridRowCommitTimerId);
      vxTooltip_Detach(&s->basics.tooltip);
      ForgetChooser(s);
      node->state = nullptr;
      delete s;
      return true;
    default:
      return false;
  }
}

void vxDataGrid_InitModule() {
  if (!vxControl_BeginInit(&g_init)) return;
  vxColumnHeader_InitModule();
  vxScrollBar_InitModule();
  vxTooltip_InitModule();
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}

VXDATAGRID_COLORS vxDataGrid_ThemeColors(const VXTHEME_COLORS* t) {
  if (!t) return kDarkDefaults;
  VXDATAGRID_COLORS c{};
  c.BackColor = t->Window;
  c.AltBackColor = vxColor_Blend(t->Window, t->Surface, 0.5f);
  c.ForeColor = t->Text;
  c.GridLineColor = t->Divider;
  c.HotBackColor = t->SurfaceHot;
  c.SelBackColor = t->Selected;
  c.SelForeColor = t->SelectedText;
  c.SelBackInactive = vxColor_Blend(t->Selected, t->Window, 0.5f);
  c.CurrentBorder = t->FocusRing;
  c.ReadOnlyForeColor = t->TextDim;
  c.FrozenLineColor = t->Border;
  c.AccentColor = t->Accent;
  c.LinkColor = t->AccentHot;
  c.ButtonBackColor = t->Surface;
  c.ButtonForeColor = t->Text;
  c.BorderColor = t->Border;
  c.RowHeaderBackColor = t->Surface;
  c.RowHeaderForeColor = t->TextDim;
  c.DropMarkColor = t->Accent;
  c.ErrorColor = t->Error;
  c.FooterBackColor = t->Surface;
  c.FooterForeColor = t->TextStrong;
  c.FilterBackColor = vxColor_Blend(t->Window, t->Surface, 0.5f);
  return c;
}

VX_WIDGET* vxDataGrid_Create(VX_WIDGET* parent, int32_t id) {
  if (!parent) return nullptr;
  vxDataGrid_InitModule();
  auto* s = new DataGridState{};
  s->colors = kDarkDefaults;
  vxBasics_Init(s);
  VX_WIDGET* node = vxWidget_Create(parent, id, vxDataGrid_Handler, s);
  if (!node) {
    delete s;
    return nullptr;
  }
  s->gridNode = node;
  s->bodyNode = vxWidget_Create(node, id, BodyHandler, nullptr);
  s->bodyNode->tabStop = 1;
  s->bodyNode->acceptsText = 1;
  s->vScrollBar = vxVScrollBar_Create(node, id + 1);
  s->hScrollBar = vxHScrollBar_Create(node, id + 2);
  vxWidget_SetVisible(s->vScrollBar, false);
  vxWidget_SetVisible(s->hScrollBar, false);
  vxVScrollBar_SetScrollCallback(s->vScrollBar, OnVScroll);
  vxHScrollBar_SetScrollCallback(s->hScrollBar, OnHScroll);
  s->headerControl = vxColumnHeader_Create(node, id + 3);
  vxWidget_SetVisible(s->headerControl, false);
  vxWidget_SetEnabled(s->headerControl, false);
  vxTooltip_Attach(&s->basics.tooltip, s->bodyNode, TooltipText);
  vxTooltip_SetHotItem(&s->basics.tooltip, -1);
  vxBasics_SetTooltipTime(s, VX_TIPTIME_HOVER, 400);
  ApplyTheme(s, vxWidget_Theme(node));
  return node;
}

void vxDataGrid_GetColors(VX_WIDGET* grid, VXDATAGRID_COLORS* out) { vxBasics_GetColors(State(grid), out); }
uint32_t vxDataGrid_GetBackColor(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s ? s->colors.BackColor : 0;
}
void vxDataGrid_SetBackColor(VX_WIDGET* grid, uint32_t color) { vxBasics_SetBackColor(grid, State(grid), color); }

void vxDataGrid_BeginUpdate(VX_WIDGET* grid) {
  if (DataGridState* s = State(grid)) ++s->updateDepth;
}
void vxDataGrid_EndUpdate(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  if (!s || s->updateDepth <= 0) return;
  if (--s->updateDepth > 0) return;
  if (s->relayoutPending) {
    s->relayoutPending = 0;
    Arrange(s);
  }
  vxWidget_Invalidate(grid);
}

int64_t vxDataGrid_InsertColumn(VX_WIDGET* grid, int64_t p, const VXDATAGRID_COLUMN* d) {
  DataGridState* s = State(grid);
  if (!s || !d || d->valueType < 1 || d->valueType > 5) return -1;
  DataGrid_AbandonEdits(s);
  const int64_t n = Count(s);
  if (p < 0 || p > n) p = n;
  const int64_t dispPos = p < n ? s->columns[size_t(p)].displayIndex : int64_t(s->displayOrder.size());
  DataGridColumn c;
  CopyInfo(c, *d);
  InitSpark(c.spark);
  StoreInitColumn(s, c);
  s->columns.insert(s->columns.begin() + p, std::move(c));
  for (int64_t& col : s->displayOrder)
    if (col >= p) ++col;
  for (DataGridSortKey& k : s->sortKeys)
    if (k.column >= p) ++k.column;
  if (s->currentColumn >= p) ++s->currentColumn;
  if (s->hotHeaderColumn >= p) ++s->hotHeaderColumn;
  // The filter row, the chooser and the open filter editor follow the
  // columns too, so a filter stays on the column it was typed for.
  if (s->filterColumn >= p) ++s->filterColumn;
  if (s->chooserColumn >= p) ++s->chooserColumn;
  s->displayOrder.insert(s->displayOrder.begin() + dispPos, p);
  RenumberDisplay(s);
  if (!s->filters.empty()) {
    const size_t at = size_t(std::min<int64_t>(p, int64_t(s->filters.size())));
    s->filters.insert(s->filters.begin() + at, ColumnFilter{});
    s->filterTexts.insert(s->filterTexts.begin() + at, std::u16string());
    s->filterInvalid.insert(s->filterInvalid.begin() + at, 0);
  }
  ResetCellSelection(s);
  Relayout(s);
  return p;
}

int64_t vxDataGrid_AddColumnEx(VX_WIDGET* grid, std::u16string_view caption, int32_t kind, int64_t width,
                               int32_t valueType) {
  DataGridState* s = State(grid);
  if (!s) return -1;
  VXDATAGRID_COLUMN d;
  d.name = caption;
  d.header = caption;
  d.kind = kind;
  d.width = width;
  if (valueType < 0) {
    if (kind == VXDG_COL_NUMBER || kind == VXDG_COL_PROGRESS) valueType = kKindNumber;
    else if (kind == VXDG_COL_CHECK) valueType = kKindBool;
    else if (kind == VXDG_COL_DATE) valueType = kKindDate;
    else valueType = kKindText;
  }
  d.valueType = valueType;
  return vxDataGrid_InsertColumn(grid, Count(s), &d);
}

int64_t vxDataGrid_GetColumnCount(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s ? Count(s) : 0;
}

bool vxDataGrid_GetColumnInfo(VX_WIDGET* grid, int64_t col, VXDATAGRID_COLUMN* out) {
  DataGridState* s = State(grid);
  if (!ValidColumn(s, col) || !out) return false;
  *out = s->columns[size_t(col)];
  return true;
}

bool vxDataGrid_SetColumnInfo(VX_WIDGET* grid, int64_t col, const VXDATAGRID_COLUMN* d) {
  DataGridState* s = State(grid);
  if (!ValidColumn(s, col) || !d || d->valueType < 1 || d->valueType > 5) return false;
  DataGridColumn& c = s->columns[size_t(col)];
  if (d->valueType != c.valueType) {
    // The stored cells are kept by converting them to the new kind; cells
    // that do not convert become empty.
    DataGrid_AbandonEdits(s);
    std::vector<VXDG_VALUE> old;
    if (s->dataMode == 0)
      for (int64_t r = 0; r < s->rowCount; ++r) old.push_back(GetCellValue(s, r, col));
    CopyInfo(c, *d);
    StoreInitColumn(s, c);
    for (int64_t r = 0; r < int64_t(old.size()); ++r)
      if (!SetCellValue(s, r, col, old[size_t(r)])) SetCellValue(s, r, col, VXDG_VALUE{});
  } else {
    if (s->editing && s->editColumn == col) DataGrid_EndEdit(s, false);
    CopyInfo(c, *d);
  }
  Relayout(s);
  return true;
}

bool vxDataGrid_SetColumnItems(VX_WIDGET* grid, int64_t col, std::u16string_view items) {
  DataGridState* s = State(grid);
  if (!ValidColumn(s, col)) return false;
  auto& list = s->columns[size_t(col)].items;
  list.clear();
  if (!items.empty()) {
    size_t start = 0;
    for (;;) {
      const size_t bar = items.find(u'|', start);
      list.emplace_back(items.substr(start, bar == std::u16string_view::npos ? std::u16string_view::npos : bar - start));
      if (bar == std::u16string_view::npos) break;
      start = bar + 1;
    }
  }
  RepaintBody(s);
  return true;
}

bool vxDataGrid_SetColumnDisplayIndex(VX_WIDGET* grid, int64_t col, int64_t p) {
  DataGridState* s = State(grid);
  if (!ValidColumn(s, col)) return false;
  p = std::clamp<int64_t>(p, 0, Count(s) - 1);
  const int64_t from = s->columns[size_t(col)].displayIndex;
  s->displayOrder.erase(s->displayOrder.begin() + from);
  s->displayOrder.insert(s->displayOrder.begin() + p, col);
  RenumberDisplay(s);
  ResetCellSelection(s);
  Relayout(s);
  return true;
}

// ---- Sizes, fonts, flags ----

int64_t vxDataGrid_GetRowHeight(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s ? s->rowHeight : 0;
}
void vxDataGrid_SetRowHeight(VX_WIDGET* grid, int64_t units) {
  DataGridState* s = State(grid);
  if (!s) return;
  const int64_t oldRH = std::max<int64_t>(1, Scale(s, s->rowHeight));
  const int64_t rows = s->scrollY / oldRH;
  s->rowHeight = units < 2 ? 1 : units;
  s->scrollY = rows * std::max<int64_t>(1, Scale(s, s->rowHeight));
  Relayout(s);
}
int64_t vxDataGrid_GetHeaderHeight(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s ? s->headerHeight : 0;
}
void vxDataGrid_SetHeaderHeight(VX_WIDGET* grid, int64_t units) {
  if (DataGridState* s = State(grid)) s->headerHeight = units < 2 ? 1 : units, Relayout(s);
}
void vxDataGrid_ShowHeader(VX_WIDGET* grid, bool on) {
  DataGridState* s = State(grid);
  if (!s) return;
  s->showHeader = on;
  if (!on) s->hotHeaderColumn = -1;
  Relayout(s);
}
bool vxDataGrid_IsHeaderVisible(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s && s->showHeader;
}
void vxDataGrid_SetGridLines(VX_WIDGET* grid, int32_t lines) {
  if (DataGridState* s = State(grid)) s->gridLines = uint32_t(lines) & 3u, RepaintBody(s);
}
int32_t vxDataGrid_GetGridLines(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s ? int32_t(s->gridLines) : 0;
}
void vxDataGrid_SetAlternateRows(VX_WIDGET* grid, bool on) {
  if (DataGridState* s = State(grid)) s->alternateRows = on, RepaintBody(s);
}
bool vxDataGrid_GetAlternateRows(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s && s->alternateRows;
}
void vxDataGrid_SetScrollBarWidth(VX_WIDGET* grid, int64_t units) {
  if (DataGridState* s = State(grid)) s->scrollBarWidth = units < 2 ? 1 : units, Relayout(s);
}
int64_t vxDataGrid_GetScrollBarWidth(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s ? s->scrollBarWidth : 0;
}
int64_t vxDataGrid_GetBorderWidth(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s ? s->borderWidth : 0;
}
void vxDataGrid_SetBorderWidth(VX_WIDGET* grid, int64_t px) {
  if (DataGridState* s = State(grid)) s->borderWidth = std::max<int64_t>(0, px), s->borderWidthSet = 1, Relayout(s);
}
void vxDataGrid_SetFont(VX_WIDGET* grid, TTF_Font* font) {
  DataGridState* s = State(grid);
  if (vxBasics_StoreFont(s, font)) RepaintBody(s);
}
TTF_Font* vxDataGrid_GetFont(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s ? s->font : nullptr;
}
void vxDataGrid_SetHeaderFont(VX_WIDGET* grid, TTF_Font* font) {
  if (DataGridState* s = State(grid)) vxColumnHeader_SetFont(s->headerControl, font), RepaintBody(s);
}
TTF_Font* vxDataGrid_GetHeaderFont(VX_WIDGET* grid) {
  if (const auto* s = State(grid)) return vxColumnHeader_GetFont(s->headerControl);
  return nullptr;
}

// ---- Behaviour properties ----

void vxDataGrid_SetEditMode(VX_WIDGET* grid, int32_t mode) {
  DataGridState* s = State(grid);
  if (s && mode >= 0 && mode <= 4) s->editMode = uint32_t(mode);
}
int32_t vxDataGrid_GetEditMode(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s ? int32_t(s->editMode) : VXDG_EDIT_ONKEYSTROKEORF2;
}
void vxDataGrid_SetReadOnly(VX_WIDGET* grid, bool on) {
  DataGridState* s = State(grid);
  if (!s) return;
  if (on && s->editing) DataGrid_EndEdit(s, false);
  s->readOnly = on;
  Invalidate(s);
}
bool vxDataGrid_GetReadOnly(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s && s->readOnly;
}
void vxDataGrid_SetAllowAddRows(VX_WIDGET* grid, bool on) {
  if (DataGridState* s = State(grid)) s->allowAddRows = on, Invalidate(s);
}
bool vxDataGrid_GetAllowAddRows(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s && s->allowAddRows;
}
void vxDataGrid_SetAllowDeleteRows(VX_WIDGET* grid, bool on) {
  if (DataGridState* s = State(grid)) s->allowDeleteRows = on;
}
bool vxDataGrid_GetAllowDeleteRows(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s && s->allowDeleteRows;
}
void vxDataGrid_SetEditSelectAll(VX_WIDGET* grid, bool on) {
  if (DataGridState* s = State(grid)) s->editSelectAll = on;
}
bool vxDataGrid_GetEditSelectAll(VX_WIDGET* grid) {
  if (const auto* s = State(grid)) return s->editSelectAll;
  return false;
}
void vxDataGrid_SetVirtual(VX_WIDGET* grid, bool on) {
  DataGridState* s = State(grid);
  if (!s) return;
  ResetDataMode(s, on ? 1 : 0);
  Invalidate(s);
}
bool vxDataGrid_IsVirtual(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s && s->dataMode == 1;
}
void vxDataGrid_SetSelectionUnit(VX_WIDGET* grid, int32_t unit) {
  DataGridState* s = State(grid);
  if (!s || unit < 0 || unit > 2) return;
  s->selectionUnit = uint32_t(unit);
  s->selection.Clear();
  s->baseSelection.Clear();
  s->anchorRow = s->anchorColumn = -1;
  s->anchorRows = 0;
  RepaintBody(s);
}
int32_t vxDataGrid_GetSelectionUnit(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s ? int32_t(s->selectionUnit) : VXDG_SEL_CELLORROW;
}
void vxDataGrid_SetMultiSelect(VX_WIDGET* grid, bool on) {
  DataGridState* s = State(grid);
  if (!s) return;
  s->multiSelect = on;
  if (!on) {
    s->selection.Clear();
    s->baseSelection.Clear();
    s->anchorRow = s->anchorColumn = -1;
    s->anchorRows = 0;
    if (s->currentRow >= 0 && ValidColumn(s, s->currentColumn))
      SelectCell(s, s->currentRow, DisplayPosOf(s, s->currentColumn));
  }
  RepaintBody(s);
}
bool vxDataGrid_GetMultiSelect(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s && s->multiSelect;
}
void vxDataGrid_SetTabWraps(VX_WIDGET* grid, bool on) {
  if (DataGridState* s = State(grid)) s->tabWraps = on;
}
bool vxDataGrid_GetTabWraps(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s && s->tabWraps;
}
void vxDataGrid_SetColumnHeaderSelects(VX_WIDGET* grid, bool on) {
  if (DataGridState* s = State(grid)) s->columnHeaderSelects = on;
}
bool vxDataGrid_GetColumnHeaderSelects(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s && s->columnHeaderSelects;
}
void vxDataGrid_SetAllowColumnResize(VX_WIDGET* grid, bool on) {
  if (DataGridState* s = State(grid)) s->allowColumnResize = on;
}
bool vxDataGrid_GetAllowColumnResize(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s && s->allowColumnResize;
}
void vxDataGrid_SetAllowColumnReorder(VX_WIDGET* grid, bool on) {
  if (DataGridState* s = State(grid)) s->allowColumnReorder = on;
}
bool vxDataGrid_GetAllowColumnReorder(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s && s->allowColumnReorder;
}
void vxDataGrid_SetFrozenColumns(VX_WIDGET* grid, int64_t n) {
  if (DataGridState* s = State(grid)) s->frozenColumns = std::max<int64_t>(0, n), Invalidate(s);
}
int64_t vxDataGrid_GetFrozenColumns(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s ? s->frozenColumns : 0;
}
void vxDataGrid_SetFrozenRows(VX_WIDGET* grid, int64_t n) {
  if (DataGridState* s = State(grid)) s->frozenRows = std::max<int64_t>(0, n), Invalidate(s);
}
int64_t vxDataGrid_GetFrozenRows(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s ? s->frozenRows : 0;
}
void vxDataGrid_ShowRowHeaders(VX_WIDGET* grid, bool on) {
  if (DataGridState* s = State(grid)) s->showRowHeaders = on, Invalidate(s);
}
bool vxDataGrid_AreRowHeadersVisible(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s && s->showRowHeaders;
}
void vxDataGrid_SetRowHeaderWidth(VX_WIDGET* grid, int64_t units) {
  if (DataGridState* s = State(grid)) s->rowHeaderWidth = units < 2 ? 1 : units, Invalidate(s);
}
int64_t vxDataGrid_GetRowHeaderWidth(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s ? s->rowHeaderWidth : 0;
}
void vxDataGrid_SetColumnChooser(VX_WIDGET* grid, bool on) {
  if (DataGridState* s = State(grid)) s->columnChooser = on;
}
bool vxDataGrid_GetColumnChooser(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s && s->columnChooser;
}
void vxDataGrid_SetHoverTime(VX_WIDGET* grid, int32_t ms) {
  vxBasics_SetTooltipTime(State(grid), VX_TIPTIME_HOVER, ms);
}
int32_t vxDataGrid_GetHoverTime(VX_WIDGET* grid) { return vxBasics_GetTooltipTime(State(grid), VX_TIPTIME_HOVER); }

// ---- Callbacks ----

#define VXDG_CALLBACK(Name, Type, field) \
  void vxDataGrid_Set##Name##Callback(VX_WIDGET* grid, Type cb) { \
    if (DataGridState* s = State(grid)) s->field = cb;              \
  }
VXDG_CALLBACK(CurrentCellChanged, DG_CellSub, onCurrentCellChanged)
VXDG_CALLBACK(SelChange, DG_GridSub, onSelChange)
VXDG_CALLBACK(CellClick, DG_CellSub, onCellClick)
VXDG_CALLBACK(CellActivate, DG_CellSub, onCellActivate)
VXDG_CALLBACK(CellValueChanged, DG_CellSub, onCellValueChanged)
VXDG_CALLBACK(ButtonClick, DG_CellSub, onButtonClick)
VXDG_CALLBACK(ColumnClick, DG_ColumnSub, onColumnClick)
VXDG_CALLBACK(ColumnResize, DG_ColumnResizeSub, onColumnResize)
VXDG_CALLBACK(ColumnReordered, DG_ColumnReorderedSub, onColumnReordered)
VXDG_CALLBACK(SortChanged, DG_GridSub, onSortChanged)
VXDG_CALLBACK(FilterChanged, DG_GridSub, onFilterChanged)
VXDG_CALLBACK(ColumnVisibilityChanged, DG_ColumnVisibleSub, onColumnVisibilityChanged)
VXDG_CALLBACK(SummaryFormatting, DG_SummarySub, onSummaryFormatting)
VXDG_CALLBACK(ContextMenu, DG_ContextMenuSub, onContextMenu)
VXDG_CALLBACK(CellBeginEdit, DG_CellBeginEditFunc, onCellBeginEdit)
VXDG_CALLBACK(CellEndEdit, DG_CellEndEditSub, onCellEndEdit)
VXDG_CALLBACK(RowValidating, DG_RowFunc, onRowValidating)
VXDG_CALLBACK(RowCommitted, DG_RowSub, onRowCommitted)
VXDG_CALLBACK(CancelRowEdit, DG_RowSub, onCancelRowEdit)
VXDG_CALLBACK(RowAdded, DG_RowSub, onRowAdded)
VXDG_CALLBACK(RowsDeleting, DG_RowsDeletingFunc, onRowsDeleting)
VXDG_CALLBACK(CellValueNeeded, DG_CellValueNeededSub, onCellValueNeeded)
VXDG_CALLBACK(CellValuePushed, DG_CellValuePushedFunc, onCellValuePushed)
VXDG_CALLBACK(CellFormatting, DG_CellFormattingSub, onCellFormatting)
VXDG_CALLBACK(CellPaint, DG_CellPaintFunc, onCellPaint)
VXDG_CALLBACK(HeaderPaint, HDR_PaintCallbackSub, onHeaderPaint)
#undef VXDG_CALLBACK
void vxDataGrid_SetTooltipCallback(VX_WIDGET* grid, DG_TooltipFunc cb) { vxBasics_SetTooltipCallback(State(grid), cb); }
void vxDataGrid_SetMessageCallback(VX_WIDGET* grid, DG_MessageFunc cb) { vxBasics_SetMessageCallback(State(grid), cb); }
