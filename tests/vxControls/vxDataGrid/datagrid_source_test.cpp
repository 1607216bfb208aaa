// DataGrid over a bound source, the column chooser, and the painted grid in
// both themes (screenshots under the build folder).
#include <string>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "vxControls/vxDataGrid/vxDataGrid.h"
#include "vxControls/vxDataGrid/vxDataGridInternal.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"

namespace ctltest {
namespace datagrid_source_test {

// A list of texts in one column that can refuse filters, writes and deletes.
struct Source {
  std::vector<std::u16string> rows;
  std::vector<std::u16string> shown;  // what RowCount/GetCell answer while filtered
  bool filtered = false;
  bool refuseFilter = false, refuseWrites = false, refuseDelete = false;
  std::vector<std::string> calls;
  const std::vector<std::u16string>& Rows() const { return filtered ? shown : rows; }
};

Source* Src(void* p) { return static_cast<Source*>(p); }
int64_t RowCount(void* p) { return int64_t(Src(p)->Rows().size()); }
void GetCell(void* p, int64_t row, int64_t, VXDG_VALUE* v) {
  if (row >= 0 && row < RowCount(p)) v->SetText(Src(p)->Rows()[size_t(row)]);
}
bool SetCell(void* p, int64_t row, int64_t, VXDG_VALUE* v) {
  if (Src(p)->refuseWrites || row < 0 || row >= RowCount(p)) return false;
  Src(p)->rows[size_t(row)] = v->s;
  return true;
}
bool InsertRows(void* p, int64_t row, int64_t n) {
  Src(p)->rows.insert(Src(p)->rows.begin() + row, size_t(n), u"");
  return true;
}
bool DeleteRows(void* p, int64_t row, int64_t n) {
  Src(p)->calls.push_back("delete " + std::to_string(row) + "+" + std::to_string(n));
  if (Src(p)->refuseDelete) return false;
  Src(p)->rows.erase(Src(p)->rows.begin() + row, Src(p)->rows.begin() + row + n);
  return true;
}
bool Filter(void* p, const ColumnFilter* filters, int64_t count) {
  Source* s = Src(p);
  s->calls.push_back(filters ? "filter" : "filter off");
  if (!filters || count == 0) {
    s->filtered = false;
    return true;
  }
  if (s->refuseFilter) return false;
  s->shown.clear();
  for (const auto& r : s->rows)
    if (r.find(filters[0].first.s) != std::u16string::npos) s->shown.push_back(r);
  s->filtered = true;
  return true;
}

class DataGridSource : public ControlTest {
 protected:
  VX_WIDGET* MakeBound(VX_HOST* h, Source* src) {
    VX_WIDGET* g = vxDataGrid_Create(vxHost_Root(h), 70);
    vxWidget_SetBounds(g, 0, 0, 300, 200);
    vxDataGrid_AddColumnEx(g, u"Name", VXDG_COL_TEXT, 120);
    VXDATAGRID_SOURCE rec;
    rec.pCtx = src;
    rec.RowCount = RowCount;
    rec.GetCell = GetCell;
    rec.SetCell = SetCell;
    rec.InsertRows = InsertRows;
    rec.DeleteRows = DeleteRows;
    rec.Filter = Filter;
    vxDataGrid_SetSource(g, &rec);
    return g;
  }
};

TEST_F(DataGridSource, RefusedFilterDropsTheSourcesEarlierOne) {
  VX_HOST* h = MakeHost();
  Source src;
  src.rows = {u"apple", u"pear", u"plum"};
  VX_WIDGET* g = MakeBound(h, &src);
  DataGridState* s = vxdg::State(g);
  EXPECT_EQ(vxDataGrid_GetRowCount(g), 3);
  vxdg::ApplyFilterText(s, 0, u"p", false);
  EXPECT_TRUE(s->view.hostFilterActive);
  vxdg::ApplyFilterText(s, 0, u"pl", false);
  EXPECT_TRUE(s->view.hostFilterActive);
  EXPECT_EQ(vxDataGrid_GetRowCount(g), 2);
  // The source refuses the next filter: it is told to drop the one in force,
  // so all its rows come back and the grid filters them itself.
  src.refuseFilter = true;
  vxdg::ApplyFilterText(s, 0, u"ea", false);
  EXPECT_FALSE(s->view.hostFilterActive);
  EXPECT_EQ(src.calls, (std::vector<std::string>{"filter", "filter", "filter", "filter off"}));
  EXPECT_EQ(vxDataGrid_GetRowCount(g), 3);
  ASSERT_TRUE(s->view.viewActive);
  EXPECT_EQ(s->view.viewToRow, (std::vector<int64_t>{1}));
}

TEST_F(DataGridSource, RefusedDeleteKeepsThePendingRow) {
  VX_HOST* h = MakeHost();
  Source src;
  src.rows = {u"a", u"b", u"c", u"d"};
  VX_WIDGET* g = MakeBound(h, &src);
  DataGridState* s = vxdg::State(g);
  VXDG_VALUE v;
  v.SetText(u"B");
  ASSERT_TRUE(vxdg::DataGrid_SetCellFromUser(s, 1, 0, v, true));
  ASSERT_EQ(s->edit.pendingRow, 1);
  src.refuseDelete = true;
  s->sel.selection.Clear();
  vxdg::AddRowRange(s->sel.selection, 0, 0);
  EXPECT_FALSE(vxdg::DataGrid_DeleteSelection(s));
  EXPECT_EQ(s->edit.pendingRow, 1);
  EXPECT_EQ(vxDataGrid_GetRowCount(g), 4);
  src.refuseDelete = false;
  EXPECT_TRUE(vxdg::DataGrid_DeleteSelection(s));
  EXPECT_EQ(s->edit.pendingRow, 0);
  EXPECT_EQ(vxDataGrid_GetCellText(g, 0, 0), u"B");
}

int g_cancelled = 0;
void OnCancel(VX_WIDGET*, int64_t) { ++g_cancelled; }

TEST_F(DataGridSource, CancelRowEditReportsAFailedWriteBack) {
  VX_HOST* h = MakeHost();
  Source src;
  src.rows = {u"a", u"b"};
  VX_WIDGET* g = MakeBound(h, &src);
  DataGridState* s = vxdg::State(g);
  vxDataGrid_SetCancelRowEditCallback(g, OnCancel);
  g_cancelled = 0;
  VXDG_VALUE v;
  v.SetText(u"changed");
  ASSERT_TRUE(vxdg::DataGrid_SetCellFromUser(s, 0, 0, v, true));
  src.refuseWrites = true;
  vxdg::DataGrid_CancelRowEdit(s);
  EXPECT_EQ(g_cancelled, 0);
  EXPECT_EQ(s->edit.pendingRow, 0);
  src.refuseWrites = false;
  vxdg::DataGrid_CancelRowEdit(s);
  EXPECT_EQ(g_cancelled, 1);
  EXPECT_EQ(s->edit.pendingRow, -1);
  EXPECT_EQ(src.rows[0], u"a");
}

int g_validations = 0;
DataGridState* g_state = nullptr;
bool ReentrantValidating(VX_WIDGET*, int64_t) {
  ++g_validations;
  // A validator that pumps events (a message box, say) sees the deferred
  // commit tick again; it must not be asked a second time meanwhile.
  EXPECT_FALSE(vxdg::DataGrid_CommitPendingRow(g_state));
  return true;
}

TEST_F(DataGridSource, RowValidatingIsNotAskedAgainWhileRunning) {
  VX_HOST* h = MakeHost();
  Source src;
  src.rows = {u"a", u"b"};
  VX_WIDGET* g = MakeBound(h, &src);
  g_state = vxdg::State(g);
  vxDataGrid_SetRowValidatingCallback(g, ReentrantValidating);
  VXDG_VALUE v;
  v.SetText(u"x");
  vxdg::DataGrid_SetCellFromUser(g_state, 1, 0, v, true);
  g_validations = 0;
  EXPECT_TRUE(vxdg::DataGrid_CommitPendingRow(g_state));
  EXPECT_EQ(g_validations, 1);
}

TEST_F(DataGridSource, ColumnChooserListsAndHidesColumns) {
  if (!UseInWindowPopups()) GTEST_SKIP() << "popups are in-window only in a process of their own";
  VX_HOST* h = MakeHost();
  VX_WIDGET* g = vxDataGrid_Create(vxHost_Root(h), 70);
  vxWidget_SetBounds(g, 0, 0, 380, 200);
  vxDataGrid_AddColumnEx(g, u"A", VXDG_COL_TEXT, 100);
  vxDataGrid_AddColumnEx(g, u"B", VXDG_COL_TEXT, 100);
  VXDATAGRID_COLUMN blank;
  vxDataGrid_InsertColumn(g, -1, &blank);
  vxDataGrid_SetRowCount(g, 3);
  vxDataGrid_SetColumnChooser(g, true);
  DataGridState* s = vxdg::State(g);
  Click(h, 350, 10, SDL_BUTTON_RIGHT);
  ASSERT_NE(s->view.chooserMenu, nullptr);
  ASSERT_TRUE(vxPopupMenu_IsOpen(s->view.chooserMenu));
  VX_MENU* m = s->view.chooserMenu;
  EXPECT_EQ(m->items[2].text, u"Column 3");
  EXPECT_FALSE(vxPopupMenu_IsItemEnabled(m, 1));  // no column under the pointer
  EXPECT_TRUE(vxPopupMenu_IsItemEnabled(m, 2));
  EXPECT_FALSE(vxPopupMenu_IsItemEnabled(m, 3));
  vxdg::ChooserCommand(1001);
  EXPECT_FALSE(s->data.columns[1].visible);
  s->sel.currentRow = 0;
  s->sel.currentColumn = 2;
  vxdg::SetColumnVisible(s, 2, false);
  EXPECT_EQ(s->sel.currentColumn, 0);
  EXPECT_FALSE(vxdg::SetColumnVisible(s, 0, false));  // the last visible column stays
  vxdg::OpenColumnChooser(s, 0, 10, 10);
  EXPECT_FALSE(vxPopupMenu_IsItemEnabled(m, 1000));
  EXPECT_TRUE(vxPopupMenu_IsItemEnabled(m, 3));
  vxdg::ChooserCommand(3);
  EXPECT_TRUE(s->data.columns[1].visible && s->data.columns[2].visible);
}

// Pixels of the error colour's hue: anti-aliased text has few exact ones.
int32_t Reddish(VX_HOST* h, const VXRECT& r) {
  SDL_Surface* shot = vxScreenshot_Capture(h);
  int32_t n = 0;
  for (int32_t y = r.top; y < r.bottom; ++y)
    for (int32_t x = r.left; x < r.right; ++x) {
      const uint32_t p = vxScreenshot_Pixel(shot, x, y);
      const int32_t red = (p >> 16) & 255, green = (p >> 8) & 255, blue = p & 255;
      if (red > green + 60 && red > blue + 60) ++n;
    }
  SDL_DestroySurface(shot);
  return n;
}

std::u16string Spark(int64_t row) { return row % 2 ? u"1,4,2,6,3,7" : u"5;3;4 1 2"; }

VX_WIDGET* PaintedGrid(VX_HOST* h) {
  VX_WIDGET* g = vxDataGrid_Create(vxHost_Root(h), 80);
  vxWidget_SetBounds(g, 10, 10, 620, 300);
  vxDataGrid_AddColumnEx(g, u"Name", VXDG_COL_TEXT, 110);
  const int64_t qty = vxDataGrid_AddColumnEx(g, u"Qty", VXDG_COL_NUMBER, 60);
  vxDataGrid_AddColumnEx(g, u"Done", VXDG_COL_CHECK, 50);
  vxDataGrid_AddColumnEx(g, u"Due", VXDG_COL_DATE, 100);
  vxDataGrid_AddColumnEx(g, u"Progress", VXDG_COL_PROGRESS, 100);
  vxDataGrid_AddColumnEx(g, u"Trend", VXDG_COL_SPARKLINE, 90);
  vxDataGrid_AddColumnEx(g, u"Link", VXDG_COL_LINK, 70);
  vxDataGrid_AddColumnEx(g, u"Act", VXDG_COL_BUTTON, 70);
  VXDATAGRID_COLUMN c;
  vxDataGrid_GetColumnInfo(g, qty, &c);
  c.summary = VXDG_SUM_SUM;
  vxDataGrid_SetColumnInfo(g, qty, &c);
  vxDataGrid_SetRowCount(g, 14);
  for (int64_t r = 0; r < 14; ++r) {
    vxDataGrid_SetCellText(g, r, 0, u"Item " + std::u16string(1, char16_t(u'A' + r)));
    vxDataGrid_SetCellFloat(g, r, 1, double(r) * 1.5);
    vxDataGrid_SetCellBool(g, r, 2, r % 3 == 0);
    vxDataGrid_SetCellDate(g, r, 3, vxDate_Make(2024, 1 + int32_t(r % 12), 3));
    vxDataGrid_SetCellFloat(g, r, 4, double(r * 9));
    vxDataGrid_SetCellText(g, r, 5, Spark(r));
    vxDataGrid_SetCellText(g, r, 6, u"open");
    vxDataGrid_SetCellText(g, r, 7, u"Go");
  }
  vxDataGrid_ShowRowHeaders(g, true);
  vxDataGrid_SetFrozenColumns(g, 1);
  vxDataGrid_ShowFooter(g, true);
  vxDataGrid_ShowFilterRow(g, true);
  vxDataGrid_SetAlternateRows(g, true);
  vxdg::ApplyFilterText(vxdg::State(g), 1, u">x", false);
  vxdg::ToggleSort(vxdg::State(g), 0, false);
  vxdg::ToggleSort(vxdg::State(g), 1, true);
  return g;
}

TEST_F(DataGridSource, PaintsEveryColumnKindInBothThemes) {
  for (int dark = 0; dark < 2; ++dark) {
    const VXTHEME_COLORS theme = dark ? vxTheme_Dark() : vxTheme_Light();
    vxTheme_SetCurrent(&theme);
    VX_HOST* h = MakeHost(640, 320);
    VX_WIDGET* g = PaintedGrid(h);
    DataGridState* s = vxdg::State(g);
    Click(h, 10 + 1 + 24 + 110 + 30, 10 + 1 + 26 + 24 + 24 + 12);
    vxHost_Render(h, true);
    Shot(h, dark ? "datagrid_dark" : "datagrid_light");
    EXPECT_EQ(s->colors.BackColor, theme.Window);
    // The current cell's frame, the checked box and the filter text in error.
    EXPECT_GT(CountColor(h, {10, 10, 630, 310}, s->colors.CurrentBorder), 20);
    EXPECT_GT(CountColor(h, {10, 10, 630, 310}, s->colors.AccentColor), 20);
    EXPECT_GT(Reddish(h, {145, 38, 205, 61}), 3);
    vxHost_Destroy(h);
  }
}

}  // namespace datagrid_source_test
}  // namespace ctltest
