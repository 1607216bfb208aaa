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

// One-time flag handed to vxControl_BeginInit; it makes repeated vxDataGrid_InitModule calls, one
// per created grid, cheap.
bool g_init = false;

// Views the colour record as a flat array so that styles can address colours by slot number. This
// holds only while VXDATAGRID_COLORS consists of nothing but uint32_t members in slot order and
// kDataGridColorSlots equals their count.
uint32_t* Slots(DataGridState* s) { return reinterpret_cast<uint32_t*>(&s->colors); }

// Positional values in the member order of VXDATAGRID_COLORS, so a member inserted there needs its
// value at the same place here. They serve when there is no theme and as the starting colours of a
// new grid.
constexpr VXDATAGRID_COLORS kDarkDefaults = {
    0xFF21252B, 0xFF262A31, 0xFFC8CDD6, 0xFF373C45, 0xFF373D48, 0xFF264F78, 0xFFFFFFFF, 0xFF2E3A4A,
    0xFF61AFEF, 0xFF969CA6, 0xFF444A56, 0xFF569CD6, 0xFF61AFEF, 0xFF2C313A, 0xFFC8CDD6, 0xFF444A56,
    0xFF2C313A, 0xFF969CA6, 0xFF569CD6, 0xFFE06C75, 0xFF2C313A, 0xFFE6E9EF, 0xFF262A31};

// The bar reports a new pixel offset. The sender is the bar and not the grid node, so the state is
// looked up through StateFromInner. An open cell editor is a separate thing from the painted body
// and has to be moved after it.
void OnVScroll(VX_WIDGET* bar, int64_t pos) {
  if (DataGridState* s = StateFromInner(bar)) {
    s->layout.scrollY = pos;
    RepaintBody(s);
    PlaceEditor(s);
  }
}
void OnHScroll(VX_WIDGET* bar, int64_t pos) {
  if (DataGridState* s = StateFromInner(bar)) {
    s->layout.scrollX = pos;
    RepaintBody(s);
    PlaceEditor(s);
    // The filter editor sits under a column, so it follows sideways scrolling; vertical scrolling
    // leaves it where it is.
    PlaceFilterEditor(s);
  }
}

// Passes a theme through the whole grid: border width, then the child controls, then the grid's
// own colours. It needs the scroll bars and the header to exist already, so vxDataGrid_Create
// calls it last.
void ApplyTheme(DataGridState* s, const VXTHEME_COLORS& theme) {
  // The theme decides the border only until vxDataGrid_SetBorderWidth has been called. A negative
  // width in the shape counts as unspecified and becomes 1.
  if (!s->look.borderWidthSet) {
    const VXTHEME_SHAPE shape = vxWidget_Shape(s->nodes.gridNode);
    const int64_t b = shape.BorderWidth < 0 ? 1 : shape.BorderWidth;
    // Layout is redone only for a real change, so a theme that differs just in colour costs no
    // more than a repaint.
    if (b != s->look.borderWidth) {
      s->look.borderWidth = b;
      Relayout(s);
    }
  }
  const VXTHEME_COLORS recipe = vxWidget_RecipeTheme(s->nodes.gridNode, &theme);
  vxScrollBar_ApplyTheme(s->nodes.vScrollBar, &recipe);
  vxScrollBar_ApplyTheme(s->nodes.hScrollBar, &recipe);
  vxColumnHeader_ApplyTheme(s->nodes.headerControl, &recipe);
  // A grid with its own colours keeps its whole record, although its scroll bars and header have
  // still taken the theme. Otherwise the record is rebuilt from the recipe first and the styles go
  // on top; the other order would wipe the styles out.
  if (!s->ownColors) {
    s->colors = vxDataGrid_ThemeColors(&recipe);
    vxTheme_ApplyStyles(s->nodes.gridNode, &recipe, Slots(s), kDataGridColorSlots, "DataGrid");
  }
  vxWidget_Invalidate(s->nodes.gridNode);
}

// Clears the spec completely before setting the starting values, so nothing from an earlier use of
// it survives.
void InitSpark(VXSPARK_SPEC& spec) {
  spec = VXSPARK_SPEC{};
  spec.Kind = VXSPARK_LINE;
  spec.AutoRange = true;
  spec.MarkerSize = 5;
  spec.LineWidth = 1.5f;
  spec.ColumnGap = 1;
}

// Assigns only the VXDATAGRID_COLUMN part of the column. What the grid adds to it, such as the
// combo items, the spark spec and the display index, keeps its value.
void CopyInfo(DataGridColumn& c, const VXDATAGRID_COLUMN& d) { static_cast<VXDATAGRID_COLUMN&>(c) = d; }

// Drops the selected rectangles after columns were inserted or moved, since they would then cover
// other cells than the user picked. Only the rects are cleared, and an anchor set by row selection
// stays, because the rows have not moved.
void ResetCellSelection(DataGridState* s) {
  s->sel.selection.rects.clear();
  s->sel.baseSelection.rects.clear();
  if (!s->sel.anchorRows) s->sel.anchorRow = s->sel.anchorColumn = -1;
}

// Restores the rule that displayIndex is the inverse of displayOrder. With displayOrder {2, 0, 1},
// column 2 gets display index 0, column 0 gets 1 and column 1 gets 2. It must run after each
// change of displayOrder, because moving and inserting columns use displayIndex as a position in
// that list.
void RenumberDisplay(DataGridState* s) {
  for (size_t p = 0; p < s->data.displayOrder.size(); ++p)
    s->data.columns[size_t(s->data.displayOrder[p])].displayIndex = int64_t(p);
}

}  // namespace

// Events of the outer node; the body node has its own handler. Without a state, as after
// destruction, each event is reported as unhandled.
bool vxDataGrid_Handler(VX_WIDGET* node, VX_EVENT* e) {
  DataGridState* s = State(node);
  if (!s || !e) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      SettleRefill(s);
      if (e->painter) PaintGrid(s, e->painter);
      return true;
    case VX_EV_RESIZED:
      Arrange(s);
      return true;
    case VX_EV_FOCUSIN:
      // The outer node never keeps the focus: the body is the tab stop and the one that accepts
      // text.
      if (node->host) vxHost_SetFocus(node->host, s->nodes.bodyNode);
      return true;
    // Scroll offsets are pixels and have to follow the scale. The horizontal one is simply
    // multiplied, while the vertical one is converted through a row count so that the view stays
    // on a row boundary.
    case VX_EV_SCALE: {
      const double oldScale = e->oldScale > 0 ? e->oldScale : 1.0;
      if (e->oldScale > 0 && e->newScale > 0)
        s->layout.scrollX = std::llround(double(s->layout.scrollX) * e->newScale / e->oldScale);
      // The row height in old pixels, at least 1 because it is the divisor below. With 24 units
      // going from 1x to 1.5x, an offset of 240 is 10 rows, and 10 rows of 36 pixels give 360.
      const int64_t oldRH = std::max<int64_t>(1, std::llround(double(s->layout.rowHeight) * oldScale));
      const int64_t rows = std::llround(double(s->layout.scrollY) / double(oldRH));
      // Scale has to answer with the new scale by this time, since the old height was worked out
      // by hand from the event.
      s->layout.scrollY = rows * std::max<int64_t>(1, Scale(s, s->layout.rowHeight));
      Relayout(s);
      return true;
    }
    case VX_EV_THEME:
      // Asks for the theme in force at the node instead of using anything carried by the event,
      // the same way as at creation.
      ApplyTheme(s, vxWidget_Theme(node));
      return true;
    case VX_EV_DESTROY:
      // The timer, the tooltip and the chooser are let go while the state is still alive, because
      // they refer to it or to its nodes. The node's pointer is cleared before the delete, so a
      // later accessor finds no state instead of freed memory.
      if (s->nodes.bodyNode) vxWidget_KillTimer(s->nodes.bodyNode, kDataGridRowCommitTimerId);
      vxTooltip_Detach(&s->basics.tooltip);
      ForgetChooser(s);
      node->state = nullptr;
      delete s;
      return true;
    default:
      return false;
  }
}

// The modules the grid builds on are initialised before the grid pushes its finaliser. As the
// stack is run last pushed first, the grid's entry comes off before any that they pushed.
void vxDataGrid_InitModule() {
  if (!vxControl_BeginInit(&g_init)) return;
  vxColumnHeader_InitModule();
  vxScrollBar_InitModule();
  vxTooltip_InitModule();
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}

// Maps theme roles to the grid's slots without looking at styles, which ApplyTheme adds
// afterwards. A null theme gives the dark defaults.
VXDATAGRID_COLORS vxDataGrid_ThemeColors(const VXTHEME_COLORS* t) {
  if (!t) return kDarkDefaults;
  VXDATAGRID_COLORS c{};
  c.BackColor = t->Window;
  // A half-way blend of window and surface keeps alternate rows distinct from plain rows in both
  // light and dark themes without a role of their own; the filter row uses the same mix.
  c.AltBackColor = vxColor_Blend(t->Window, t->Surface, 0.5f);
  c.ForeColor = t->Text;
  c.GridLineColor = t->Divider;
  c.HotBackColor = t->SurfaceHot;
  c.SelBackColor = t->Selected;
  c.SelForeColor = t->SelectedText;
  // Half selection and half window colour, so that a selection in a grid without focus looks paler
  // but stays recognisable.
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

// Builds the state, the outer node and its children, and returns the outer node, which is the
// handle for all other calls. The body shares the caller's id and the next three go to the inner
// controls: with id 100 the scroll bars get 101 and 102 and the header 103.
VX_WIDGET* vxDataGrid_Create(VX_WIDGET* parent, int32_t id) {
  if (!parent) return nullptr;
  vxDataGrid_InitModule();
  auto* s = new DataGridState{};
  s->colors = kDarkDefaults;
  vxBasics_Init(s);
  // From here on the node owns the state and the handler deletes it on VX_EV_DESTROY. Only when no
  // node was made does it have to be deleted here.
  VX_WIDGET* node = vxWidget_Create(parent, id, vxDataGrid_Handler, s);
  if (!node) {
    delete s;
    return nullptr;
  }
  s->nodes.gridNode = node;
  // The body is created without a state of its own, so the record has a single owner, the outer
  // node.
  s->nodes.bodyNode = vxWidget_Create(node, id, BodyHandler, nullptr);
  s->nodes.bodyNode->tabStop = 1;
  s->nodes.bodyNode->acceptsText = 1;
  s->nodes.vScrollBar = vxVScrollBar_Create(node, id + 1);
  s->nodes.hScrollBar = vxHScrollBar_Create(node, id + 2);
  vxWidget_SetVisible(s->nodes.vScrollBar, false);
  vxWidget_SetVisible(s->nodes.hScrollBar, false);
  vxVScrollBar_SetScrollCallback(s->nodes.vScrollBar, OnVScroll);
  vxHScrollBar_SetScrollCallback(s->nodes.hScrollBar, OnHScroll);
  s->nodes.headerControl = vxColumnHeader_Create(node, id + 3);
  // The header control stays hidden and disabled for the user, yet it is needed: it holds the
  // header font and receives the theme.
  vxWidget_SetVisible(s->nodes.headerControl, false);
  vxWidget_SetEnabled(s->nodes.headerControl, false);
  vxTooltip_Attach(&s->basics.tooltip, s->nodes.bodyNode, TooltipText);
  vxTooltip_SetHotItem(&s->basics.tooltip, -1);
  vxBasics_SetTooltipTime(s, VX_TIPTIME_HOVER, 400);
  // Comes last because it reads gridNode and passes the theme to the scroll bars and the header.
  ApplyTheme(s, vxWidget_Theme(node));
  return node;
}

void vxDataGrid_GetColors(VX_WIDGET* grid, VXDATAGRID_COLORS* out) { vxBasics_GetColors(State(grid), out); }
uint32_t vxDataGrid_GetBackColor(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s ? s->colors.BackColor : 0;
}
void vxDataGrid_SetBackColor(VX_WIDGET* grid, uint32_t color) { vxBasics_SetBackColor(grid, State(grid), color); }

// Opens a batch. Batches nest by counting, so two calls need two vxDataGrid_EndUpdate calls before
// the layout catches up.
void vxDataGrid_BeginUpdate(VX_WIDGET* grid) {
  if (DataGridState* s = State(grid)) ++s->layout.updateDepth;
}
void vxDataGrid_EndUpdate(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  // A surplus call is ignored, which keeps the depth from going below zero and unbalancing the
  // next batch.
  if (!s || s->layout.updateDepth <= 0) return;
  if (--s->layout.updateDepth > 0) return;
  // Layout requests made during the batch were only noted in this flag, so however many there
  // were, they cost one Arrange here. The repaint follows even if none was noted.
  if (s->layout.relayoutPending) {
    s->layout.relayoutPending = 0;
    Arrange(s);
  }
  vxWidget_Invalidate(grid);
}

// Inserts a column at model index p and returns the index it really got; a position outside 0 to
// the count appends. Everything that stores a column index is shifted along, so it goes on meaning
// the same column.
int64_t vxDataGrid_InsertColumn(VX_WIDGET* grid, int64_t p, const VXDATAGRID_COLUMN* d) {
  DataGridState* s = State(grid);
  if (!s || !d || d->valueType < 1 || d->valueType > 5) return -1;
  // Edits are dropped first, because an open editor refers to its cell by a column index that is
  // about to change.
  DataGrid_AbandonEdits(s);
  const int64_t n = Count(s);
  if (p < 0 || p > n) p = n;
  // The new column is shown just before the column that held index p, wherever the user has moved
  // that one. With columns A, B, C shown as C, A, B, inserting at 1 takes B's display position 2
  // and gives C, A, new, B. The position must be read before the insertion moves the entries.
  const int64_t dispPos = p < n ? s->data.columns[size_t(p)].displayIndex : int64_t(s->data.displayOrder.size());
  DataGridColumn c;
  CopyInfo(c, *d);
  InitSpark(c.spark);
  StoreInitColumn(s, c);
  s->data.columns.insert(s->data.columns.begin() + p, std::move(c));
  // Existing entries are shifted before the new index is added; the other way round the new entry
  // would be raised as well. In the example {2, 0, 1} becomes {3, 0, 2} and then {3, 0, 1, 2}.
  for (int64_t& col : s->data.displayOrder)
    if (col >= p) ++col;
  for (DataGridSortKey& k : s->view.sortKeys)
    if (k.column >= p) ++k.column;
  // A value of -1 means none and is never shifted, as p is at least 0 here.
  if (s->sel.currentColumn >= p) ++s->sel.currentColumn;
  if (s->pointer.hotHeaderColumn >= p) ++s->pointer.hotHeaderColumn;
  // The filter row, the chooser and the open filter editor follow the
  // columns too, so a filter stays on the column it was typed for.
  if (s->view.filterColumn >= p) ++s->view.filterColumn;
  if (s->view.chooserColumn >= p) ++s->view.chooserColumn;
  s->data.displayOrder.insert(s->data.displayOrder.begin() + dispPos, p);
  RenumberDisplay(s);
  // The three filter lists run in parallel and must grow at the same place. They can be empty
  // while no filter is in use, and they may be shorter than the column list, hence the limit on
  // the position.
  if (!s->view.filters.empty()) {
    const size_t at = size_t(std::min<int64_t>(p, int64_t(s->view.filters.size())));
    s->view.filters.insert(s->view.filters.begin() + at, ColumnFilter{});
    s->view.filterTexts.insert(s->view.filterTexts.begin() + at, std::u16string());
    s->view.filterInvalid.insert(s->view.filterInvalid.begin() + at, 0);
  }
  ResetCellSelection(s);
  Relayout(s);
  return p;
}

// Appends a column described by a few values and leaves the rest at the defaults of
// VXDATAGRID_COLUMN. The caption serves as both name and header.
int64_t vxDataGrid_AddColumnEx(VX_WIDGET* grid, std::u16string_view caption, int32_t kind, int64_t width,
                               int32_t valueType) {
  DataGridState* s = State(grid);
  if (!s) return -1;
  VXDATAGRID_COLUMN d;
  d.name = caption;
  d.header = caption;
  d.kind = kind;
  d.width = width;
  // Only a negative type is derived from the kind: numbers and progress bars store numbers, checks
  // store truth values, dates store dates and the remaining kinds store text. A type of 0 or above
  // 5 is passed on and makes vxDataGrid_InsertColumn return -1.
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

// Copies out only the descriptive part of the column; the grid's own additions to it are not part
// of the result.
bool vxDataGrid_GetColumnInfo(VX_WIDGET* grid, int64_t col, VXDATAGRID_COLUMN* out) {
  DataGridState* s = State(grid);
  if (!ValidColumn(s, col) || !out) return false;
  *out = s->data.columns[size_t(col)];
  return true;
}

// Replaces a column's description. With an unchanged value type the cells are left alone; with a
// new one they are read out, the storage is set up again and they are written back.
bool vxDataGrid_SetColumnInfo(VX_WIDGET* grid, int64_t col, const VXDATAGRID_COLUMN* d) {
  DataGridState* s = State(grid);
  if (!ValidColumn(s, col) || !d || d->valueType < 1 || d->valueType > 5) return false;
  DataGridColumn& c = s->data.columns[size_t(col)];
  if (d->valueType != c.valueType) {
    // The stored cells are kept by converting them to the new kind; cells
    // that do not convert become empty.
    DataGrid_AbandonEdits(s);
    // The cells have to be read before CopyInfo changes the value type they are interpreted by.
    // Only data mode 0 keeps cells in the grid, so in other modes the list stays empty and nothing
    // is written back.
    std::vector<VXDG_VALUE> old;
    if (s->data.dataMode == 0)
      for (int64_t r = 0; r < s->data.rowCount; ++r) old.push_back(GetCellValue(s, r, col));
    CopyInfo(c, *d);
    // Needs the new value type, so it follows CopyInfo, and it has to precede the loop that writes
    // the old values back.
    StoreInitColumn(s, c);
    for (int64_t r = 0; r < int64_t(old.size()); ++r)
      if (!SetCellValue(s, r, col, old[size_t(r)])) SetCellValue(s, r, col, VXDG_VALUE{});
  } else {
    // An editor open in this column was set up for the old description, so it is closed without
    // committing. Editors in other columns stay open.
    if (s->edit.editing && s->edit.editColumn == col) DataGrid_EndEdit(s, false);
    CopyInfo(c, *d);
  }
  Relayout(s);
  return true;
}

// Replaces the choices by splitting at each bar, keeping empty pieces: "A||B" gives A, an empty
// choice and B.
bool vxDataGrid_SetColumnItems(VX_WIDGET* grid, int64_t col, std::u16string_view items) {
  DataGridState* s = State(grid);
  if (!ValidColumn(s, col)) return false;
  auto& list = s->data.columns[size_t(col)].items;
  list.clear();
  // Without this test an empty string would give one empty choice instead of none.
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

// Moves a column to another display position without touching its model index. The position is
// clamped to the existing ones instead of being refused.
bool vxDataGrid_SetColumnDisplayIndex(VX_WIDGET* grid, int64_t col, int64_t p) {
  DataGridState* s = State(grid);
  if (!ValidColumn(s, col)) return false;
  p = std::clamp<int64_t>(p, 0, Count(s) - 1);
  const int64_t from = s->data.columns[size_t(col)].displayIndex;
  // Because the entry is taken out first, p is the column's final position: moving column 0 to 2
  // in {0, 1, 2} leaves {1, 2} and then gives {1, 2, 0}.
  s->data.displayOrder.erase(s->data.displayOrder.begin() + from);
  s->data.displayOrder.insert(s->data.displayOrder.begin() + p, col);
  RenumberDisplay(s);
  ResetCellSelection(s);
  Relayout(s);
  return true;
}

// ---- Sizes, fonts, flags ----

int64_t vxDataGrid_GetRowHeight(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s ? s->layout.rowHeight : 0;
}
// Changes the row height and keeps the same row at the top. At scale 1, an offset of 250 with rows
// of 24 is 10 full rows, so a height of 30 gives 300; the part of a row scrolled past is dropped.
void vxDataGrid_SetRowHeight(VX_WIDGET* grid, int64_t units) {
  DataGridState* s = State(grid);
  if (!s) return;
  const int64_t oldRH = std::max<int64_t>(1, Scale(s, s->layout.rowHeight));
  const int64_t rows = s->layout.scrollY / oldRH;
  // Heights below 2, including zero and negative ones, become 1, so the row height never reaches
  // zero.
  s->layout.rowHeight = units < 2 ? 1 : units;
  s->layout.scrollY = rows * std::max<int64_t>(1, Scale(s, s->layout.rowHeight));
  Relayout(s);
}
int64_t vxDataGrid_GetHeaderHeight(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s ? s->layout.headerHeight : 0;
}
void vxDataGrid_SetHeaderHeight(VX_WIDGET* grid, int64_t units) {
  if (DataGridState* s = State(grid)) s->layout.headerHeight = units < 2 ? 1 : units, Relayout(s);
}
void vxDataGrid_ShowHeader(VX_WIDGET* grid, bool on) {
  DataGridState* s = State(grid);
  if (!s) return;
  s->layout.showHeader = on;
  // A hidden header cannot be under the pointer, so its hot column is forgotten; otherwise it
  // would reappear highlighted.
  if (!on) s->pointer.hotHeaderColumn = -1;
  Relayout(s);
}
bool vxDataGrid_IsHeaderVisible(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s && s->layout.showHeader;
}
void vxDataGrid_SetGridLines(VX_WIDGET* grid, int32_t lines) {
  // Keeps only the two bits in use, 1 for horizontal and 2 for vertical lines, so a value of 7 is
  // stored as 3.
  if (DataGridState* s = State(grid)) s->look.gridLines = uint32_t(lines) & 3u, RepaintBody(s);
}
int32_t vxDataGrid_GetGridLines(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s ? int32_t(s->look.gridLines) : 0;
}
void vxDataGrid_SetAlternateRows(VX_WIDGET* grid, bool on) {
  if (DataGridState* s = State(grid)) s->look.alternateRows = on, RepaintBody(s);
}
bool vxDataGrid_GetAlternateRows(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s && s->look.alternateRows;
}
void vxDataGrid_SetScrollBarWidth(VX_WIDGET* grid, int64_t units) {
  if (DataGridState* s = State(grid)) s->layout.scrollBarWidth = units < 2 ? 1 : units, Relayout(s);
}
int64_t vxDataGrid_GetScrollBarWidth(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s ? s->layout.scrollBarWidth : 0;
}
int64_t vxDataGrid_GetBorderWidth(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s ? s->look.borderWidth : 0;
}
// Takes pixels, not design units. Calling it also marks the width as chosen by the program, after
// which theme changes no longer alter it.
void vxDataGrid_SetBorderWidth(VX_WIDGET* grid, int64_t px) {
  if (DataGridState* s = State(grid))
    s->look.borderWidth = std::max<int64_t>(0, px), s->look.borderWidthSet = 1, Relayout(s);
}
void vxDataGrid_SetFont(VX_WIDGET* grid, TTF_Font* font) {
  DataGridState* s = State(grid);
  // Repaints only when vxBasics_StoreFont reports success; row height and layout are not
  // recalculated for the new font.
  if (vxBasics_StoreFont(s, font)) RepaintBody(s);
}
TTF_Font* vxDataGrid_GetFont(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s ? s->font : nullptr;
}
void vxDataGrid_SetHeaderFont(VX_WIDGET* grid, TTF_Font* font) {
  // The header font is kept by the hidden header control and not in the grid's state, which is why
  // the getter asks that control too.
  if (DataGridState* s = State(grid)) vxColumnHeader_SetFont(s->nodes.headerControl, font), RepaintBody(s);
}
TTF_Font* vxDataGrid_GetHeaderFont(VX_WIDGET* grid) {
  if (const auto* s = State(grid)) return vxColumnHeader_GetFont(s->nodes.headerControl);
  return nullptr;
}

// ---- Behaviour properties ----

void vxDataGrid_SetEditMode(VX_WIDGET* grid, int32_t mode) {
  // A mode outside 0 to 4 is ignored and the current one stays in force.
  DataGridState* s = State(grid);
  if (s && mode >= 0 && mode <= 4) s->edit.editMode = uint32_t(mode);
}
int32_t vxDataGrid_GetEditMode(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s ? int32_t(s->edit.editMode) : VXDG_EDIT_ONKEYSTROKEORF2;
}
void vxDataGrid_SetReadOnly(VX_WIDGET* grid, bool on) {
  DataGridState* s = State(grid);
  if (!s) return;
  // An open editor is closed without committing before the flag is set, so no text typed earlier
  // can be written to a grid that has become read-only.
  if (on && s->edit.editing) DataGrid_EndEdit(s, false);
  s->edit.readOnly = on;
  Invalidate(s);
}
bool vxDataGrid_GetReadOnly(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s && s->edit.readOnly;
}
void vxDataGrid_SetAllowAddRows(VX_WIDGET* grid, bool on) {
  if (DataGridState* s = State(grid)) s->edit.allowAddRows = on, Invalidate(s);
}
bool vxDataGrid_GetAllowAddRows(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s && s->edit.allowAddRows;
}
void vxDataGrid_SetAllowDeleteRows(VX_WIDGET* grid, bool on) {
  if (DataGridState* s = State(grid)) s->edit.allowDeleteRows = on;
}
bool vxDataGrid_GetAllowDeleteRows(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s && s->edit.allowDeleteRows;
}
void vxDataGrid_SetEditSelectAll(VX_WIDGET* grid, bool on) {
  if (DataGridState* s = State(grid)) s->edit.editSelectAll = on;
}
bool vxDataGrid_GetEditSelectAll(VX_WIDGET* grid) {
  if (const auto* s = State(grid)) return s->edit.editSelectAll;
  return false;
}
void vxDataGrid_SetVirtual(VX_WIDGET* grid, bool on) {
  DataGridState* s = State(grid);
  if (!s) return;
  // Goes through ResetDataMode instead of writing the field. Switching off selects mode 0, the
  // grid's own cells, whichever mode was active before.
  ResetDataMode(s, on ? 1 : 0);
  Invalidate(s);
}
bool vxDataGrid_IsVirtual(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  // Only mode 1 counts as virtual; any other data mode gives false.
  return s && s->data.dataMode == 1;
}
// Empties the selection and forgets the anchor, since what was selected by one unit need not be
// valid under another. This happens even if the unit is the one already set.
void vxDataGrid_SetSelectionUnit(VX_WIDGET* grid, int32_t unit) {
  DataGridState* s = State(grid);
  if (!s || unit < 0 || unit > 2) return;
  s->sel.selectionUnit = uint32_t(unit);
  s->sel.selection.Clear();
  s->sel.baseSelection.Clear();
  s->sel.anchorRow = s->sel.anchorColumn = -1;
  s->sel.anchorRows = 0;
  RepaintBody(s);
}
int32_t vxDataGrid_GetSelectionUnit(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s ? int32_t(s->sel.selectionUnit) : VXDG_SEL_CELLORROW;
}
void vxDataGrid_SetMultiSelect(VX_WIDGET* grid, bool on) {
  DataGridState* s = State(grid);
  if (!s) return;
  s->sel.multiSelect = on;
  // Switching to single selection reduces what is selected to the current cell. Without a current
  // cell nothing stays selected.
  if (!on) {
    s->sel.selection.Clear();
    s->sel.baseSelection.Clear();
    s->sel.anchorRow = s->sel.anchorColumn = -1;
    s->sel.anchorRows = 0;
    // SelectCell takes a display position while the current column is a model index, so it is
    // converted with DisplayPosOf.
    if (s->sel.currentRow >= 0 && ValidColumn(s, s->sel.currentColumn))
      SelectCell(s, s->sel.currentRow, DisplayPosOf(s, s->sel.currentColumn));
  }
  RepaintBody(s);
}
bool vxDataGrid_GetMultiSelect(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s && s->sel.multiSelect;
}
void vxDataGrid_SetTabWraps(VX_WIDGET* grid, bool on) {
  if (DataGridState* s = State(grid)) s->sel.tabWraps = on;
}
bool vxDataGrid_GetTabWraps(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s && s->sel.tabWraps;
}
void vxDataGrid_SetColumnHeaderSelects(VX_WIDGET* grid, bool on) {
  if (DataGridState* s = State(grid)) s->sel.columnHeaderSelects = on;
}
bool vxDataGrid_GetColumnHeaderSelects(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s && s->sel.columnHeaderSelects;
}
void vxDataGrid_SetAllowColumnResize(VX_WIDGET* grid, bool on) {
  if (DataGridState* s = State(grid)) s->pointer.allowColumnResize = on;
}
bool vxDataGrid_GetAllowColumnResize(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s && s->pointer.allowColumnResize;
}
void vxDataGrid_SetAllowColumnReorder(VX_WIDGET* grid, bool on) {
  if (DataGridState* s = State(grid)) s->pointer.allowColumnReorder = on;
}
bool vxDataGrid_GetAllowColumnReorder(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s && s->pointer.allowColumnReorder;
}
void vxDataGrid_SetFrozenColumns(VX_WIDGET* grid, int64_t n) {
  // A negative count is stored as 0, meaning nothing is frozen; frozen rows follow the same rule.
  if (DataGridState* s = State(grid)) s->layout.frozenColumns = std::max<int64_t>(0, n), Invalidate(s);
}
int64_t vxDataGrid_GetFrozenColumns(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s ? s->layout.frozenColumns : 0;
}
void vxDataGrid_SetFrozenRows(VX_WIDGET* grid, int64_t n) {
  if (DataGridState* s = State(grid)) s->layout.frozenRows = std::max<int64_t>(0, n), Invalidate(s);
}
int64_t vxDataGrid_GetFrozenRows(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s ? s->layout.frozenRows : 0;
}
void vxDataGrid_ShowRowHeaders(VX_WIDGET* grid, bool on) {
  if (DataGridState* s = State(grid)) s->layout.showRowHeaders = on, Invalidate(s);
}
bool vxDataGrid_AreRowHeadersVisible(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s && s->layout.showRowHeaders;
}
void vxDataGrid_SetRowHeaderWidth(VX_WIDGET* grid, int64_t units) {
  if (DataGridState* s = State(grid)) s->layout.rowHeaderWidth = units < 2 ? 1 : units, Invalidate(s);
}
int64_t vxDataGrid_GetRowHeaderWidth(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s ? s->layout.rowHeaderWidth : 0;
}
void vxDataGrid_SetColumnChooser(VX_WIDGET* grid, bool on) {
  if (DataGridState* s = State(grid)) s->view.columnChooser = on;
}
bool vxDataGrid_GetColumnChooser(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s && s->view.columnChooser;
}
// The time is kept with the shared tooltip settings; a new grid starts with 400 milliseconds.
void vxDataGrid_SetHoverTime(VX_WIDGET* grid, int32_t ms) {
  vxBasics_SetTooltipTime(State(grid), VX_TIPTIME_HOVER, ms);
}
int32_t vxDataGrid_GetHoverTime(VX_WIDGET* grid) { return vxBasics_GetTooltipTime(State(grid), VX_TIPTIME_HOVER); }

// ---- Callbacks ----

#define VXDG_CALLBACK(Name, Type, field) \
  void vxDataGrid_Set##Name##Callback(VX_WIDGET* grid, Type cb) { \
    if (DataGridState* s = State(grid)) s->field = cb;              \
  }
// Each line defines one setter that stores the function pointer in the state, replacing the
// previous one, and does nothing without a state. No repaint follows, so a new formatting or paint
// callback shows its effect when the cells are next drawn. The tooltip and message callbacks are
// set through the vxBasics helpers instead.
VXDG_CALLBACK(CurrentCellChanged, DG_CellSub, events.onCurrentCellChanged)
VXDG_CALLBACK(SelChange, DG_GridSub, events.onSelChange)
VXDG_CALLBACK(CellClick, DG_CellSub, events.onCellClick)
VXDG_CALLBACK(CellActivate, DG_CellSub, events.onCellActivate)
VXDG_CALLBACK(CellValueChanged, DG_CellSub, events.onCellValueChanged)
VXDG_CALLBACK(ButtonClick, DG_CellSub, events.onButtonClick)
VXDG_CALLBACK(ColumnClick, DG_ColumnSub, events.onColumnClick)
VXDG_CALLBACK(ColumnResize, DG_ColumnResizeSub, events.onColumnResize)
VXDG_CALLBACK(ColumnReordered, DG_ColumnReorderedSub, events.onColumnReordered)
VXDG_CALLBACK(SortChanged, DG_GridSub, events.onSortChanged)
VXDG_CALLBACK(FilterChanged, DG_GridSub, events.onFilterChanged)
VXDG_CALLBACK(ColumnVisibilityChanged, DG_ColumnVisibleSub, events.onColumnVisibilityChanged)
VXDG_CALLBACK(SummaryFormatting, DG_SummarySub, events.onSummaryFormatting)
VXDG_CALLBACK(ContextMenu, DG_ContextMenuSub, events.onContextMenu)
VXDG_CALLBACK(CellBeginEdit, DG_CellBeginEditFunc, events.onCellBeginEdit)
VXDG_CALLBACK(CellEndEdit, DG_CellEndEditSub, events.onCellEndEdit)
VXDG_CALLBACK(RowValidating, DG_RowFunc, events.onRowValidating)
VXDG_CALLBACK(RowCommitted, DG_RowSub, events.onRowCommitted)
VXDG_CALLBACK(CancelRowEdit, DG_RowSub, events.onCancelRowEdit)
VXDG_CALLBACK(RowAdded, DG_RowSub, events.onRowAdded)
VXDG_CALLBACK(RowsDeleting, DG_RowsDeletingFunc, events.onRowsDeleting)
VXDG_CALLBACK(CellValueNeeded, DG_CellValueNeededSub, events.onCellValueNeeded)
VXDG_CALLBACK(CellValuePushed, DG_CellValuePushedFunc, events.onCellValuePushed)
VXDG_CALLBACK(CellFormatting, DG_CellFormattingSub, events.onCellFormatting)
VXDG_CALLBACK(CellPaint, DG_CellPaintFunc, events.onCellPaint)
VXDG_CALLBACK(HeaderPaint, HDR_PaintCallbackSub, events.onHeaderPaint)
#undef VXDG_CALLBACK
void vxDataGrid_SetTooltipCallback(VX_WIDGET* grid, DG_TooltipFunc cb) { vxBasics_SetTooltipCallback(State(grid), cb); }
void vxDataGrid_SetMessageCallback(VX_WIDGET* grid, DG_MessageFunc cb) { vxBasics_SetMessageCallback(State(grid), cb); }
