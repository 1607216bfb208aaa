// DataGrid: storage and data modes, layout and hit testing, sorting, the
// filter row, summaries, the clipboard format, and the user's gestures,
// keys, editors and row edits through real SDL events.
#include "vxControls/vxDataGrid/vxDataGrid.h"

#include <string>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "datagrid_fixture.h"
#include "vxControls/vxDataGrid/vxDataGridInternal.h"
#include "vxControls/vxHost/vxImage.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace ctltest {
namespace datagrid_test {

// Widens byte by byte, so it is right for ASCII only; a UTF-8 sequence of two bytes would become
// two wrong characters.
std::u16string U(const std::string& s) { return std::u16string(s.begin(), s.end()); }

struct Events {
  std::vector<std::string> log;
  int layoutsBefore = 0;
};
// Global because the callbacks are plain functions that carry no test pointer. SetUp replaces it,
// so entries of one test do not reach the next.
Events g_ev;
void Log(const std::string& s) { g_ev.log.push_back(s); }
// Row comes first, then column: what "end+", r 1 and c 0 give "end+(1,0)". The expected logs rely
// on this exact form.
std::string Cell(const char* what, int64_t r, int64_t c) {
  return std::string(what) + "(" + std::to_string(r) + "," + std::to_string(c) + ")";
}
// A plus marks an edit that ended with ok set, a minus one that was given up, so a single log
// entry shows both the cell and the outcome.
void OnEndEdit(VX_WIDGET*, int64_t r, int64_t c, bool ok) { Log(Cell(ok ? "end+" : "end-", r, c)); }
void OnValueChanged(VX_WIDGET*, int64_t r, int64_t c) { Log(Cell("changed", r, c)); }
void OnColumnClick(VX_WIDGET*, int64_t c) { Log("click " + std::to_string(c)); }
void OnReordered(VX_WIDGET*, int64_t c, int64_t p) { Log("moved " + std::to_string(c) + ">" + std::to_string(p)); }
// Live entries come while the drag goes on and the done entry when it ends, each with the width at
// that moment, as in "done 0=24".
void OnResize(VX_WIDGET*, int64_t c, int64_t w, bool live) {
  Log((live ? "live " : "done ") + std::to_string(c) + "=" + std::to_string(w));
}
void OnRowAdded(VX_WIDGET*, int64_t r) { Log("added " + std::to_string(r)); }
void OnCancelRow(VX_WIDGET*, int64_t r) { Log("cancel " + std::to_string(r)); }
// The answer OnRowValidating returns. Tests switch it in the middle of a run to refuse a row and
// then let it through.
bool g_allowRow = true;
bool OnRowValidating(VX_WIDGET*, int64_t r) {
  Log("validate " + std::to_string(r));
  return g_allowRow;
}
void OnRowCommitted(VX_WIDGET*, int64_t r) { Log("committed " + std::to_string(r)); }
// Returning true lets the edit go ahead; the log entry shows when the question came relative to
// the other callbacks.
bool OnBeginEdit(VX_WIDGET*, int64_t r, int64_t c) {
  Log(Cell("begin", r, c));
  return true;
}

// Tests drive the grid through real input on a host window and then check the result through the
// public functions or straight in the internal state from S.
class DataGrid : public ControlTest {
 protected:
  // The default leaves 18 pixels free to the right of and below the 402 x 302 grid, so a drag can
  // end outside the grid and still be inside the window.
  VX_HOST* MakeHost(int32_t w = 420, int32_t h = 320) { return ControlTest::MakeHost(w, h); }
  void SetUp() override {
    ControlTest::SetUp();
    g_ev = {};
    g_allowRow = true;
  }
  // 402 x 302 at the origin: a 1-pixel border, a 26-pixel header, rows of
  // 24 pixels and columns of 100 pixels.
  VX_WIDGET* MakeGrid(VX_HOST* h, int cols, int rows, int32_t kind = VXDG_COL_TEXT) {
    // The id 50 matters to the filter test, which expects the filter editor's id to be counted
    // from it.
    VX_WIDGET* g = vxDataGrid_Create(vxHost_Root(h), 50);
    vxWidget_SetBounds(g, 0, 0, 402, 302);
    for (int c = 0; c < cols; ++c) vxDataGrid_AddColumnEx(g, U("C" + std::to_string(c)), kind, 100);
    // Columns and rows must exist before the cells are filled, since SetCellText refuses a row or
    // column out of range. With a kind other than text the cells stay empty.
    vxDataGrid_SetRowCount(g, rows);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c)
        if (kind == VXDG_COL_TEXT) vxDataGrid_SetCellText(g, r, c, U("r" + std::to_string(r) + "c" + std::to_string(c)));
    vxDataGrid_SetCellEndEditCallback(g, OnEndEdit);
    vxDataGrid_SetCellValueChangedCallback(g, OnValueChanged);
    vxHost_PumpEvents(h);
    return g;
  }
  // Gives the grid's internal state, where tests read what the public functions do not tell and
  // sometimes set the selection or current cell directly.
  static DataGridState* S(VX_WIDGET* g) { return vxdg::State(g); }
  // Window x of the middle of a column, so CellX(1) is 151. Holds while the columns are 100 pixels
  // wide, in their first order and not scrolled.
  static float CellX(int col) { return 1.0f + 100.0f * float(col) + 50.0f; }
  // Window y of the middle of a row line, so CellY(2) is 87. With the filter row shown, CellY(0)
  // would land in that row instead, because it sits right under the header.
  static float CellY(int row) { return 1.0f + 26.0f + 24.0f * float(row) + 12.0f; }
  // Sends the whole string as one text event, without key presses. Typing that must arrive
  // character by character needs one call per character.
  static void Type(VX_HOST* h, const char* text) {
    Push(sdltest::TextEvent(h->windowId, text));
    vxHost_PumpEvents(h);
  }
  static void PressWith(VX_HOST* h, SDL_Keycode key, SDL_Keymod mod) {
    // The modifier goes both into SDL's global state and into the key event, so code that reads
    // either one sees it. It is reset afterwards so that later input is unmodified.
    SDL_SetModState(mod);
    Press(h, key, mod);
    SDL_SetModState(SDL_KMOD_NONE);
  }
  static void ClickWith(VX_HOST* h, float x, float y, SDL_Keymod mod) {
    // SDL mouse button events carry no modifiers, so the global state is the one way to make this
    // a Shift or Ctrl click.
    SDL_SetModState(mod);
    Click(h, x, y);
    SDL_SetModState(SDL_KMOD_NONE);
  }
  static void Drag(VX_HOST* h, float x0, float y0, float x1, float y1) {
    MoveTo(h, x0, y0);
    Down(h, x0, y0);
    // The stop halfway gives the grid a move between press and release that is not yet the end
    // point, as a real drag would.
    MoveTo(h, (x0 + x1) / 2, (y0 + y1) / 2);
    MoveTo(h, x1, y1);
    Up(h, x1, y1);
  }
  // Walks the rows in view order and maps each to its model row before reading, so the result
  // shows what sorting and filtering did to the order.
  static std::vector<std::u16string> ColumnTexts(VX_WIDGET* g, int64_t col) {
    std::vector<std::u16string> out;
    DataGridState* s = S(g);
    for (int64_t v = 0; v < vxdg::ViewCount(s); ++v) out.push_back(vxdg::DataGrid_DisplayText(s, vxdg::ViewToModel(s, v), col));
    return out;
  }
};

TEST_F(DataGrid, DefaultsAndClampedSetters) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* g = vxDataGrid_Create(vxHost_Root(h), 50);
  EXPECT_EQ(vxDataGrid_GetColumnCount(g), 0);
  EXPECT_EQ(vxDataGrid_GetRowCount(g), 0);
  EXPECT_EQ(vxDataGrid_GetRowHeight(g), 24);
  EXPECT_EQ(vxDataGrid_GetHeaderHeight(g), 26);
  EXPECT_EQ(vxDataGrid_GetScrollBarWidth(g), 12);
  EXPECT_EQ(vxDataGrid_GetRowHeaderWidth(g), 24);
  EXPECT_EQ(vxDataGrid_GetEditMode(g), VXDG_EDIT_ONKEYSTROKEORF2);
  EXPECT_EQ(vxDataGrid_GetSelectionUnit(g), VXDG_SEL_CELLORROW);
  EXPECT_TRUE(vxDataGrid_GetMultiSelect(g));
  EXPECT_TRUE(vxDataGrid_GetAllowDeleteRows(g));
  EXPECT_TRUE(vxDataGrid_GetAllowColumnResize(g));
  EXPECT_TRUE(vxDataGrid_GetAllowColumnReorder(g));
  EXPECT_EQ(vxDataGrid_GetSortMode(g), VXDG_SORT_AUTO);
  // A row of -1 means there is no current cell, which is how a fresh grid starts.
  EXPECT_EQ(S(g)->sel.currentRow, -1);
  // Null widgets give the built-in values.
  EXPECT_EQ(vxDataGrid_GetEditMode(nullptr), VXDG_EDIT_ONKEYSTROKEORF2);
  EXPECT_EQ(vxDataGrid_GetSortMode(nullptr), VXDG_SORT_AUTO);
  EXPECT_EQ(vxDataGrid_GetSelectionUnit(nullptr), VXDG_SEL_CELLORROW);

  // Each line pairs a setter with its getter, a value that is too small and the value that must
  // come back. Heights and widths of rows, headers and bars stop at 1, while frozen counts and the
  // border may be 0.
  struct {
    void (*set)(VX_WIDGET*, int64_t);
    int64_t (*get)(VX_WIDGET*);
    int64_t in, out;
  } sizes[] = {{vxDataGrid_SetRowHeight, vxDataGrid_GetRowHeight, 0, 1},
               {vxDataGrid_SetHeaderHeight, vxDataGrid_GetHeaderHeight, -4, 1},
               {vxDataGrid_SetScrollBarWidth, vxDataGrid_GetScrollBarWidth, 1, 1},
               {vxDataGrid_SetRowHeaderWidth, vxDataGrid_GetRowHeaderWidth, 0, 1},
               {vxDataGrid_SetFrozenColumns, vxDataGrid_GetFrozenColumns, -3, 0},
               {vxDataGrid_SetFrozenRows, vxDataGrid_GetFrozenRows, -1, 0},
               {vxDataGrid_SetBorderWidth, vxDataGrid_GetBorderWidth, -2, 0}};
  for (const auto& c : sizes) {
    c.set(g, c.in);
    EXPECT_EQ(c.get(g), c.out);
  }
  // A mode outside the known values must not be stored; the grid still reports the mode it had
  // before.
  vxDataGrid_SetEditMode(g, 5);
  EXPECT_EQ(vxDataGrid_GetEditMode(g), VXDG_EDIT_ONKEYSTROKEORF2);
  vxDataGrid_SetSortMode(g, 7);
  EXPECT_EQ(vxDataGrid_GetSortMode(g), VXDG_SORT_AUTO);
}

TEST_F(DataGrid, OwnStorageGrowsByDoublingAndChecksValueTypes) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* g = vxDataGrid_Create(vxHost_Root(h), 50);
  vxDataGrid_AddColumnEx(g, u"N", VXDG_COL_NUMBER, 80);
  vxDataGrid_SetRowCount(g, 16);
  EXPECT_EQ(S(g)->data.rowCapacity, 16);
  // One row more than the capacity doubles it from 16 to 32. The second grid asks for 100 rows at
  // once and gets 128, from 16 by way of 32 and 64.
  vxDataGrid_SetRowCount(g, 17);
  EXPECT_EQ(S(g)->data.rowCapacity, 32);
  VX_WIDGET* g2 = vxDataGrid_Create(vxHost_Root(h), 60);
  vxDataGrid_AddColumnEx(g2, u"T", VXDG_COL_TEXT, 80);
  vxDataGrid_SetRowCount(g2, 100);
  EXPECT_EQ(S(g2)->data.rowCapacity, 128);

  EXPECT_TRUE(vxDataGrid_SetCellText(g, 3, 0, u"2.5"));
  // The text must be a number as a whole. "12a" is refused and the 2.5 stored before stays, as the
  // next line checks.
  EXPECT_FALSE(vxDataGrid_SetCellText(g, 3, 0, u"12a"));
  EXPECT_EQ(vxDataGrid_GetCellFloat(g, 3, 0), 2.5);
  // Empty text is accepted even in a number column and makes the cell empty, not zero.
  EXPECT_TRUE(vxDataGrid_SetCellText(g, 3, 0, u""));
  EXPECT_EQ(vxdg::GetCellValue(S(g), 3, 0).kind, kKindEmpty);
  // With 17 rows and one column the last valid cell is (16,0), so row 17 and column 1 are both
  // just past the end.
  EXPECT_FALSE(vxDataGrid_SetCellText(g, 17, 0, u"1"));
  EXPECT_FALSE(vxDataGrid_SetCellText(g, 0, 1, u"1"));
  // Rows removed from the middle close up.
  vxDataGrid_SetCellFloat(g, 5, 0, 5);
  // Takes a first row and a count: rows 2 and 3 go, the value in row 5 moves up to row 3, and 17
  // rows become 15.
  vxdg::StoreRemoveRows(S(g), 2, 2);
  EXPECT_EQ(vxDataGrid_GetCellFloat(g, 3, 0), 5);
  EXPECT_EQ(vxDataGrid_GetRowCount(g), 15);
}

int g_pushed = 0;
// Counts the calls and returns true, which makes the grid report the write as accepted.
bool Pushed(VX_WIDGET*, int64_t, int64_t, VXDG_VALUE*) { return ++g_pushed, true; }
// Answers with the row number, so a cell read back shows which row was asked for.
void Needed(VX_WIDGET*, int64_t row, int64_t, VXDG_VALUE* v) { v->SetFloat(double(row)); }

// In virtual mode the program owns the values. Reads come from the needed callback and a write
// succeeds only once a push callback is there to take it.
TEST_F(DataGrid, VirtualModeWritesOnlyThroughThePushCallback) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* g = MakeGrid(h, 1, 0, VXDG_COL_NUMBER);
  vxDataGrid_SetVirtual(g, true);
  vxDataGrid_SetRowCount(g, 5);
  vxDataGrid_SetAllowAddRows(g, true);
  // Allowing new rows is not enough here: without a push callback there would be nowhere to put
  // what is typed, so the new-row line stays away.
  EXPECT_FALSE(vxdg::NewRowAvailable(S(g)));
  EXPECT_FALSE(vxDataGrid_SetCellText(g, 0, 0, u"1"));
  vxDataGrid_SetCellValuePushedCallback(g, Pushed);
  vxDataGrid_SetCellValueNeededCallback(g, Needed);
  EXPECT_TRUE(vxdg::NewRowAvailable(S(g)));
  g_pushed = 0;
  // The text is checked against the column's value type before the program is asked, so bad text
  // never reaches the push callback and the count stays 0.
  EXPECT_FALSE(vxDataGrid_SetCellText(g, 0, 0, u"abc"));
  EXPECT_EQ(g_pushed, 0);
  EXPECT_TRUE(vxDataGrid_SetCellText(g, 0, 0, u"3"));
  EXPECT_EQ(g_pushed, 1);
  EXPECT_EQ(vxDataGrid_GetCellFloat(g, 4, 0), 4);
  vxDataGrid_SetReadOnly(g, true);
  EXPECT_FALSE(vxdg::NewRowAvailable(S(g)));
}

TEST_F(DataGrid, UpdateBatchLaysOutOnceAtTheLastEnd) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* g = MakeGrid(h, 2, 3);
  const uint64_t before = S(g)->layout.layoutCount;
  // An end without a begin must do nothing. It neither lays out nor upsets the nesting count that
  // the following begins rely on.
  vxDataGrid_EndUpdate(g);
  EXPECT_EQ(S(g)->layout.layoutCount, before);
  vxDataGrid_BeginUpdate(g);
  vxDataGrid_BeginUpdate(g);
  for (int n : {10, 20, 30}) vxDataGrid_SetRowCount(g, n);
  // The inner end only lowers the nesting. Three row counts were set by now, yet the layout waits
  // for the outer end and then runs once.
  vxDataGrid_EndUpdate(g);
  EXPECT_EQ(S(g)->layout.layoutCount, before);
  vxDataGrid_EndUpdate(g);
  EXPECT_EQ(S(g)->layout.layoutCount, before + 1);
}

TEST_F(DataGrid, ColumnInsertionKeepsSortFilterAndValueTypes) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* g = MakeGrid(h, 2, 3);
  // Value types 0 and 6 lie just outside the accepted range. The insertion returns -1 and leaves
  // the column count as it was.
  VXDATAGRID_COLUMN bad;
  for (int32_t t : {0, 6}) {
    bad.valueType = t;
    EXPECT_EQ(vxDataGrid_InsertColumn(g, 0, &bad), -1);
  }
  EXPECT_EQ(vxDataGrid_GetColumnCount(g), 2);
  // No value type is passed for the check column; the grid derives the boolean one from the column
  // kind.
  const int64_t check = vxDataGrid_AddColumnEx(g, u"Done", VXDG_COL_CHECK, 40);
  VXDATAGRID_COLUMN info;
  ASSERT_TRUE(vxDataGrid_GetColumnInfo(g, check, &info));
  EXPECT_EQ(info.valueType, kKindBool);
  vxdg::ToggleSort(S(g), 0, false);
  vxdg::ApplyFilterText(S(g), 1, u"r1", false);
  VXDATAGRID_COLUMN fresh;
  fresh.header = u"New";
  // Inserting at 0 pushes the columns up by one, and what refers to them by index must follow: the
  // sort key goes from 0 to 1 and the filter from 1 to 2.
  EXPECT_EQ(vxDataGrid_InsertColumn(g, 0, &fresh), 0);
  ASSERT_EQ(S(g)->view.sortKeys.size(), 1u);
  EXPECT_EQ(S(g)->view.sortKeys[0].column, 1);
  EXPECT_EQ(S(g)->view.filterTexts[2], u"r1");
  EXPECT_EQ(S(g)->view.filters[2].op, 1);
  EXPECT_EQ(S(g)->data.columns[0].displayIndex, 0);
  // Row 1 is a model row here. The filter leaves a single row in the view, yet the cell is still
  // found, now one column to the right.
  EXPECT_EQ(vxDataGrid_GetCellText(g, 1, 1), u"r1c0");
}

TEST_F(DataGrid, FillWeightsShareTheSpareWidth) {
  VX_HOST* h = MakeHost(600, 300);
  VX_WIDGET* g = vxDataGrid_Create(vxHost_Root(h), 50);
  vxDataGrid_SetBorderWidth(g, 0);
  vxWidget_SetBounds(g, 0, 0, 300, 200);
  // Two columns of 100 leave 100 of the 300 pixels spare. Weights 1 and 2 split that into 33 and
  // 67, giving 133 and 167 with no pixel lost.
  for (int64_t w : {1, 2}) {
    VXDATAGRID_COLUMN c;
    c.width = 100;
    c.fillWeight = w;
    // An index of -1 appends the column at the end.
    vxDataGrid_InsertColumn(g, -1, &c);
  }
  EXPECT_EQ(S(g)->data.columns[0].pixelWidth, 133);
  EXPECT_EQ(S(g)->data.columns[1].pixelWidth, 167);
  VXDATAGRID_COLUMN c;
  vxDataGrid_GetColumnInfo(g, 1, &c);
  // The limit cuts column 1 from 167 to 120. The freed 47 pixels are not handed to column 0, so
  // the content is 133 + 120 = 253 wide and no longer fills the grid.
  c.maxWidth = 120;
  vxDataGrid_SetColumnInfo(g, 1, &c);
  EXPECT_EQ(S(g)->data.columns[0].pixelWidth, 133);
  EXPECT_EQ(S(g)->data.columns[1].pixelWidth, 120);
  EXPECT_EQ(S(g)->layout.contentWidth, 253);
}

TEST_F(DataGrid, BothScrollBarsAfterTheSecondPass) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* g = vxDataGrid_Create(vxHost_Root(h), 50);
  vxDataGrid_SetBorderWidth(g, 0);
  // Three rows fit exactly under the header; the horizontal bar then takes
  // 12 pixels, and the rows need the vertical bar as well.
  vxWidget_SetBounds(g, 0, 0, 250, 26 + 3 * 24);
  // Together the columns need 300 pixels of the 250 available, which is what brings up the
  // horizontal bar in the first place.
  vxDataGrid_AddColumnEx(g, u"A", VXDG_COL_TEXT, 150);
  vxDataGrid_AddColumnEx(g, u"B", VXDG_COL_TEXT, 150);
  vxDataGrid_SetRowCount(g, 3);
  EXPECT_TRUE(S(g)->layout.hBarShown);
  EXPECT_TRUE(S(g)->layout.vBarShown);
}

TEST_F(DataGrid, HitTestGripsAndEmptyHeader) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* g = MakeGrid(h, 2, 3);
  DataGridState* s = S(g);
  // Hit testing counts from inside the border, unlike CellX and CellY. Column 0 ends at 100, so 99
  // is on its grip, and 250 is past the last column, which ends at 200.
  EXPECT_EQ(vxdg::HitTest(s, 99, 10).part, kPartGrip);
  EXPECT_EQ(vxdg::HitTest(s, 99, 10).col, 0);
  EXPECT_EQ(vxdg::HitTest(s, 250, 10).part, kPartEmpty);
  // With resizing off the grip strip goes back to the header, so 99 belongs to column 0 and 101 to
  // column 1.
  vxDataGrid_SetAllowColumnResize(g, false);
  EXPECT_EQ(vxdg::HitTest(s, 99, 10).part, kPartHeader);
  EXPECT_EQ(vxdg::HitTest(s, 99, 10).col, 0);
  EXPECT_EQ(vxdg::HitTest(s, 101, 10).col, 1);
  // Row 1 covers y from 50 to 74, below the 26-pixel header and row 0, so 55 falls inside it.
  const HitResult cell = vxdg::HitTest(s, 150, 26 + 24 + 5);
  EXPECT_EQ(cell.part, kPartCell);
  EXPECT_EQ(cell.row, 1);
  EXPECT_EQ(cell.col, 1);
  VXRECT r;
  EXPECT_TRUE(vxDataGrid_GetCellRect(g, 1, 1, &r));
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.top, 50);
  // A column scrolled out of view has no rectangle.
  for (int i = 0; i < 6; ++i) vxDataGrid_AddColumnEx(g, u"x", VXDG_COL_TEXT, 100);
  // Eight columns make 800 pixels of content; scrolled by 400, column 0 lies wholly to the left of
  // the view.
  vxdg::SetScroll(s, 400, 0);
  EXPECT_FALSE(vxDataGrid_GetCellRect(g, 0, 0, &r));
  // The rectangle still held the earlier cell, so a right edge of 0 shows that a failed call
  // clears it.
  EXPECT_EQ(r.right, 0);
}

TEST_F(DataGrid, BestFitOfACheckColumnCountsTheHeaderGlyph) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* g = MakeGrid(h, 0, 2);
  VXDATAGRID_COLUMN c;
  c.kind = VXDG_COL_CHECK;
  c.valueType = kKindBool;
  // A minimum this small cannot be what sets the width expected below.
  c.minWidth = 1;
  vxDataGrid_InsertColumn(g, 0, &c);
  EXPECT_EQ(vxdg::BestFitWidth(S(g), 0, 200), 28);
}

// A plain click takes a column through ascending, descending and unsorted and drops the other
// keys, while a Shift click adds its column as a further key.
TEST_F(DataGrid, HeaderClicksCycleTheSortAndShiftAddsKeys) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* g = MakeGrid(h, 2, 3);
  vxDataGrid_SetColumnClickCallback(g, OnColumnClick);
  vxDataGrid_SetCellText(g, 0, 0, u"b");
  vxDataGrid_SetCellText(g, 1, 0, u"C");
  vxDataGrid_SetCellText(g, 2, 0, u"a");
  Click(h, CellX(0), 14);
  // Case is ignored: by character code the capital C would come before a and b.
  EXPECT_EQ(ColumnTexts(g, 0), (std::vector<std::u16string>{u"a", u"b", u"C"}));
  Click(h, CellX(0), 14);
  EXPECT_EQ(ColumnTexts(g, 0), (std::vector<std::u16string>{u"C", u"b", u"a"}));
  Click(h, CellX(0), 14);
  // The third click removes the sort, so the rows are back in model order and the grid needs no
  // row map. The callback still reports that click.
  EXPECT_FALSE(S(g)->view.viewActive);
  EXPECT_EQ(g_ev.log, (std::vector<std::string>{"click 0", "click 0", "click 0"}));
  Click(h, CellX(0), 14);
  ClickWith(h, CellX(1), 14, SDL_KMOD_LSHIFT);
  ASSERT_EQ(S(g)->view.sortKeys.size(), 2u);
  // Column 1 was already the second, ascending key. A plain click makes it the sole key and starts
  // over at ascending instead of turning it to descending.
  Click(h, CellX(1), 14);
  ASSERT_EQ(S(g)->view.sortKeys.size(), 1u);
  EXPECT_EQ(S(g)->view.sortKeys[0].column, 1);
  EXPECT_FALSE(S(g)->view.sortKeys[0].descending);
}

// Gives whole numbers for rows 0 and 2, nothing for row 1 and text for row 3, so a number column
// gets both an empty value and one of the wrong type.
void MixedNeeded(VX_WIDGET*, int64_t row, int64_t, VXDG_VALUE* v) {
  if (row == 0) v->SetInt(10);
  else if (row == 2) v->SetInt(2);
  else if (row == 3) v->SetText(u"x");
}

TEST_F(DataGrid, InternalSortOfVirtualRowsPutsMissingKeysFirst) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* g = MakeGrid(h, 1, 0, VXDG_COL_NUMBER);
  vxDataGrid_SetVirtual(g, true);
  vxDataGrid_SetCellValueNeededCallback(g, MixedNeeded);
  vxDataGrid_SetRowCount(g, 4);
  // The key is recorded although no row moves, because the program is expected to sort. Switching
  // to internal sorting below applies that same key without another toggle.
  vxdg::ToggleSort(S(g), 0, false);
  EXPECT_FALSE(S(g)->view.viewActive);  // Auto is the host's sort in virtual mode
  vxDataGrid_SetSortMode(g, VXDG_SORT_INTERNAL);
  // Rows 1 and 3 have no usable number and come first, then 2 and 10 in numeric order.
  EXPECT_EQ(S(g)->view.viewToRow, (std::vector<int64_t>{1, 3, 2, 0}));
  vxdg::ToggleSort(S(g), 0, false);
  // Descending puts the missing keys last, but rows 1 and 3 keep their order: equal keys stay in
  // row order and are not reversed with the rest.
  EXPECT_EQ(S(g)->view.viewToRow, (std::vector<int64_t>{0, 2, 1, 3}));
}

TEST_F(DataGrid, FilterTextSyntax) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* g = MakeGrid(h, 0, 0);
  vxDataGrid_AddColumnEx(g, u"N", VXDG_COL_NUMBER, 80);
  vxDataGrid_AddColumnEx(g, u"T", VXDG_COL_TEXT, 80);
  const double nums[] = {4, 5, 7, 10, 11};
  const char16_t* texts[] = {u"Xabcx", u"ABC", u"abc", u"a..10", u""};
  vxDataGrid_SetRowCount(g, 5);
  for (int r = 0; r < 5; ++r) vxDataGrid_SetCellFloat(g, r, 0, nums[r]), vxDataGrid_SetCellText(g, r, 1, texts[r]);
  // The expected rows are model rows. An invalid text is flagged and filters nothing, hence the
  // full lists beside true. Ranges include both ends: 5..10 keeps 5, 7 and 10. The same "..10" is
  // an error in a number column but plain text to search for in a text column, where it finds
  // "a..10".
  struct Case {
    int col;
    std::u16string text;
    bool invalid;
    std::vector<int64_t> rows;
  } cases[] = {
      {0, u"5..10", false, {1, 2, 3}},   {0, u"..10", true, {0, 1, 2, 3, 4}}, {1, u"..10", false, {3}},
      {1, u"abc", false, {0, 1, 2}},      {1, u"=abc", false, {1, 2}},          {0, u">x", true, {0, 1, 2, 3, 4}},
      {0, u">=7", false, {2, 3, 4}},      {0, u"<> 7", false, {0, 1, 3, 4}},    {1, u"^ab", false, {1, 2}},
      {1, u"\"\"", false, {4}},           {1, u"!\"\"", false, {0, 1, 2, 3}},   {0, u"<", true, {0, 1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    // Filters stay set and those of different columns work together, so both are cleared before
    // each case or the last one would narrow the next.
    vxdg::ApplyFilterText(S(g), 0, u"", false);
    vxdg::ApplyFilterText(S(g), 1, u"", false);
    vxdg::ApplyFilterText(S(g), c.col, c.text, false);
    std::vector<int64_t> rows;
    for (int64_t v = 0; v < vxdg::ViewCount(S(g)); ++v) rows.push_back(vxdg::ViewToModel(S(g), v));
    EXPECT_EQ(rows, c.rows) << std::string(c.text.begin(), c.text.end());
    EXPECT_EQ(S(g)->view.filterInvalid[size_t(c.col)] != 0, c.invalid) << std::string(c.text.begin(), c.text.end());
  }
}

int g_filterChanged = 0;
void OnFilterChanged(VX_WIDGET*) { ++g_filterChanged; }

TEST_F(DataGrid, FilterRowEditorAppliesTypedTextOnEnter) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* g = MakeGrid(h, 2, 4);
  vxDataGrid_ShowFilterRow(g, true);
  vxDataGrid_SetFilterChangedCallback(g, OnFilterChanged);
  g_filterChanged = 0;
  // The filter row lies directly below the header, so this y is near its middle.
  Click(h, CellX(1), 26 + 12);
  ASSERT_EQ(S(g)->view.filterColumn, 1);
  ASSERT_NE(S(g)->view.filterEditor, nullptr);
  // The editor's id is counted from the grid's own, 50.
  EXPECT_EQ(S(g)->view.filterEditor->id, 50 + 14);
  Type(h, "r2");
  Press(h, SDLK_RETURN);
  // Matching is by containing text, and "r2" occurs in one of the four cells of column 1.
  EXPECT_EQ(vxdg::ViewCount(S(g)), 1);
  EXPECT_EQ(g_filterChanged, 1);
  // Down leaves the filter editor for the first visible row. The view holds a single row, so a
  // current row of 2 shows that the selection stores model rows.
  Press(h, SDLK_DOWN);
  EXPECT_EQ(S(g)->view.filterColumn, -1);
  EXPECT_EQ(S(g)->sel.currentRow, 2);
  EXPECT_EQ(S(g)->sel.currentColumn, 1);
}

std::vector<std::u16string> g_sumTexts;
// Notes the text the grid proposes and leaves the value and text untouched.
void OnSummary(VX_WIDGET*, int64_t, int32_t, VXDG_VALUE*, std::u16string* text) { g_sumTexts.push_back(*text); }

TEST_F(DataGrid, SummariesAndTheirKinds) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* g = MakeGrid(h, 0, 0);
  const int32_t kinds[] = {VXDG_SUM_SUM, VXDG_SUM_COUNT, VXDG_SUM_AVG, VXDG_SUM_MIN, VXDG_SUM_SUM};
  for (int i = 0; i < 5; ++i) {
    VXDATAGRID_COLUMN c;
    // The columns become: whole-number sum, count and average, the minimum of dates, and a sum
    // over text cells.
    c.valueType = i == 3 ? kKindDate : i == 4 ? kKindText : kKindWhole;
    c.summary = kinds[i];
    vxDataGrid_InsertColumn(g, -1, &c);
  }
  DataGridState* s = S(g);
  // With no rows a sum is still a whole number and a count is 0, but an average has nothing to
  // divide and stays empty.
  vxdg::ComputeSummaries(s);
  EXPECT_EQ(s->view.summaryValues[0].kind, kKindWhole);
  EXPECT_EQ(s->view.summaryValues[1].i, 0);
  EXPECT_EQ(s->view.summaryValues[2].kind, kKindEmpty);
  vxDataGrid_SetRowCount(g, 4);
  vxDataGrid_SetCellText(g, 0, 0, u"1");
  vxDataGrid_SetCellText(g, 1, 0, u"2");
  vxDataGrid_SetCellDate(g, 0, 3, vxDate_Make(2024, 5, 1));
  vxDataGrid_SetCellDate(g, 2, 3, vxDate_Make(2023, 5, 1));
  const char16_t* texts[] = {u"1", u"2.5", u"x", u"   "};
  for (int r = 0; r < 4; ++r) vxDataGrid_SetCellText(g, r, 4, texts[r]);
  vxdg::ComputeSummaries(s);
  EXPECT_EQ(s->view.summaryValues[0].kind, kKindWhole);
  EXPECT_EQ(s->view.summaryTexts[0], u"3");
  // The count is of filled cells, not of rows: there are four rows, and column 1 has no value in
  // them.
  EXPECT_EQ(s->view.summaryTexts[1], u"0");
  EXPECT_EQ(s->view.summaryTexts[3], u"2023-05-01");
  // Text cells that read as numbers are added, 1 + 2.5 = 3.5, and "x" and the blanks are skipped.
  // The fraction makes the result a number instead of a whole.
  EXPECT_EQ(s->view.summaryValues[4].kind, kKindNumber);
  EXPECT_EQ(s->view.summaryTexts[4], u"3.5");
  // A whole sum past 64 bits becomes a number instead of wrapping.
  vxDataGrid_SetCellText(g, 0, 0, u"9223372036854775807");
  // The largest 64-bit value plus the 2 in row 1 does not fit. A wrapped sum would be negative,
  // which the comparison with 9.2e18 rules out.
  vxdg::ComputeSummaries(s);
  EXPECT_EQ(s->view.summaryValues[0].kind, kKindNumber);
  EXPECT_GT(s->view.summaryValues[0].f, 9.2e18);
  // Selection scope with nothing selected.
  vxDataGrid_SetSummaryScope(g, VXDG_SUMSCOPE_SELECTION);
  s->sel.selection.Clear();
  vxdg::ComputeSummaries(s);
  // An empty selection gives the same results as a grid without rows: a sum of 0, and no average
  // or minimum.
  EXPECT_EQ(s->view.summaryTexts[0], u"0");
  EXPECT_EQ(s->view.summaryValues[2].kind, kKindEmpty);
  EXPECT_EQ(s->view.summaryValues[3].kind, kKindEmpty);
}

TEST_F(DataGrid, SummariesInVirtualModeReadNoCell) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* g = MakeGrid(h, 0, 0);
  VXDATAGRID_COLUMN c;
  c.summary = VXDG_SUM_SUM;
  c.valueType = kKindNumber;
  vxDataGrid_InsertColumn(g, -1, &c);
  vxDataGrid_SetVirtual(g, true);
  vxDataGrid_SetCellValueNeededCallback(g, Needed);
  vxDataGrid_SetRowCount(g, 3);
  vxDataGrid_SetSummaryFormattingCallback(g, OnSummary);
  // Clearing here keeps calls made while the grid was set up out of the count below.
  g_sumTexts.clear();
  vxdg::ComputeSummaries(S(g));
  // Reading the cells would have given 0 + 1 + 2 = 3. The value stays empty, yet the formatting
  // callback is still called, so the program can supply its own total.
  EXPECT_EQ(S(g)->view.summaryValues[0].kind, kKindEmpty);
  EXPECT_EQ(g_sumTexts.size(), 1u);
}

TEST_F(DataGrid, CopyWritesTabsCrLfAndQuotes) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* g = MakeGrid(h, 3, 2);
  vxDataGrid_SetCellText(g, 0, 0, u"a\"b");
  vxDataGrid_SetCellText(g, 0, 2, u"c\td");
  DataGridState* s = S(g);
  s->sel.selection.Clear();
  // A rectangle is first row, last row, first column, last column. These two select (0,0) and
  // (0,2); column 1 has no selected cell and is left out altogether, not copied as a blank.
  s->sel.selection.rects = {{0, 0, 0, 0}, {0, 0, 2, 2}};
  ASSERT_TRUE(vxDataGrid_CopyToClipboard(g, false));
  // A cell containing a quote or a tab is put in quotes, with inner quotes doubled, so that the
  // tabs between cells stay unambiguous. The last row ends in CR LF as well.
  EXPECT_EQ(vxClipboard_GetText(), u"\"a\"\"b\"\t\"c\td\"\r\n");
  // Now (0,0) and (1,2) are selected. The copy spans both rows and both columns, and the two
  // unselected cells where they cross are written empty to keep the columns aligned.
  s->sel.selection.rects = {{0, 0, 0, 0}, {1, 1, 2, 2}};
  ASSERT_TRUE(vxDataGrid_CopyToClipboard(g, true));
  EXPECT_EQ(vxClipboard_GetText(), u"C0\tC2\r\n\"a\"\"b\"\t\r\n\tr1c2\r\n");
  s->sel.selection.Clear();
  EXPECT_FALSE(vxDataGrid_CopyToClipboard(g, false));
}

TEST_F(DataGrid, PasteParsesQuotesAndNeverAddsRows) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* g = MakeGrid(h, 3, 2);
  vxDataGrid_SetAllowAddRows(g, true);
  DataGridState* s = S(g);
  s->sel.currentRow = 1;
  s->sel.currentColumn = 2;
  vxClipboard_SetText(u"p\tq\r\nlost\r\n");
  // Pasting starts at (1,2), the last cell. "q" would fall past the last column and "lost" past
  // the last row, so one cell is written, even though adding rows is allowed.
  EXPECT_EQ(vxDataGrid_PasteFromClipboard(g), 1);
  EXPECT_EQ(vxDataGrid_GetCellText(g, 1, 2), u"p");
  EXPECT_EQ(vxDataGrid_GetRowCount(g), 2);
  s->sel.currentRow = 0;
  s->sel.currentColumn = 0;
  // A bare LF ends a row too, and the last row needs no line end. The quoted tab stays inside its
  // cell, so three cells are written.
  vxClipboard_SetText(u"\"x\"\"y\"\t\"t\tu\"\nz");
  EXPECT_EQ(vxDataGrid_PasteFromClipboard(g), 3);
  EXPECT_EQ(vxDataGrid_GetCellText(g, 0, 0), u"x\"y");
  EXPECT_EQ(vxDataGrid_GetCellText(g, 0, 1), u"t\tu");
  EXPECT_EQ(vxDataGrid_GetCellText(g, 1, 0), u"z");
  vxDataGrid_SetReadOnly(g, true);
  EXPECT_EQ(vxDataGrid_PasteFromClipboard(g), 0);
}

// Each pasted row is a row edit of its own: a program that checks or saves
// rows in RowValidating and RowCommitted sees every one of them.
TEST_F(DataGrid, PastedRowsAreEachValidatedAndCommitted) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* g = MakeGrid(h, 2, 4);
  vxDataGrid_SetRowValidatingCallback(g, OnRowValidating);
  vxDataGrid_SetRowCommittedCallback(g, OnRowCommitted);
  DataGridState* s = S(g);
  // Makes (0,0) the current cell, where the paste starts, and gives the grid the keyboard for
  // Ctrl+V.
  Click(h, CellX(0), CellY(0));
  g_ev.log.clear();
  vxClipboard_SetText(u"Ann\t1\r\nBob\t2\r\nCy\t3\r\n");
  Press(h, SDLK_V, SDL_KMOD_LCTRL);
  // A row is validated and committed when the paste moves on to the next one. The last row is not
  // left, so it has no such entries and stays pending.
  EXPECT_EQ(g_ev.log, (std::vector<std::string>{"changed(0,0)", "changed(0,1)", "validate 0", "committed 0",
                                                "changed(1,0)", "changed(1,1)", "validate 1", "committed 1",
                                                "changed(2,0)", "changed(2,1)"}));
  EXPECT_EQ(s->edit.pendingRow, 2);
  // Escape takes back only the row still pending.
  Press(h, SDLK_ESCAPE);
  EXPECT_EQ(vxDataGrid_GetCellText(g, 1, 0), u"Bob");
  EXPECT_EQ(vxDataGrid_GetCellText(g, 2, 0), u"r2c0");
  // A row the program refuses stops the paste there, still pending.
  g_allowRow = false;
  g_ev.log.clear();
  vxClipboard_SetText(u"Dee\nEd\n");
  // The current cell is still (0,0), so "Dee" lands there. The refusal of row 0 comes before "Ed"
  // is written, hence a count of 1 and "Bob" unchanged.
  EXPECT_EQ(vxDataGrid_PasteFromClipboard(g), 1);
  EXPECT_EQ(g_ev.log, (std::vector<std::string>{"changed(0,0)", "validate 0"}));
  EXPECT_EQ(vxDataGrid_GetCellText(g, 1, 0), u"Bob");
  EXPECT_EQ(s->edit.pendingRow, 0);
}

TEST_F(DataGrid, RejectedCommitKeepsTheEditorOpenUntilEscape) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* g = MakeGrid(h, 2, 3);
  VXDATAGRID_COLUMN c;
  vxDataGrid_GetColumnInfo(g, 1, &c);
  c.kind = VXDG_COL_NUMBER;
  c.valueType = kKindNumber;
  vxDataGrid_SetColumnInfo(g, 1, &c);
  // This sum differs from 0.3 in its last digits, so a round trip through a shorter displayed text
  // would show as a changed value further down.
  vxDataGrid_SetCellFloat(g, 0, 1, 0.1 + 0.2);
  Click(h, CellX(1), CellY(0));
  Type(h, "x");
  ASSERT_TRUE(S(g)->edit.editing);
  // Typing opened the editor with the typed character in place of the old value, not added to it.
  EXPECT_EQ(vxTextBox_GetText(S(g)->edit.activeEditor), u"x");
  Press(h, SDLK_RETURN);
  EXPECT_TRUE(S(g)->edit.editing);
  EXPECT_EQ(S(g)->edit.editError, u"Not a number");
  EXPECT_TRUE(S(g)->edit.editorShowsError);
  Press(h, SDLK_ESCAPE);
  EXPECT_FALSE(S(g)->edit.editing);
  // The refused Return left no entry, since the edit had not ended; Escape is the one thing
  // reported.
  EXPECT_EQ(g_ev.log, (std::vector<std::string>{"end-(0,1)"}));
  // F2 and Return without typing leave the number exactly as it was.
  g_ev.log.clear();
  Press(h, SDLK_F2);
  ASSERT_TRUE(S(g)->edit.editing);
  Press(h, SDLK_RETURN);
  EXPECT_FALSE(S(g)->edit.editing);
  // An exact comparison on purpose. Unchanged text is not parsed and written back, so the edit
  // ends with ok but without a changed entry.
  EXPECT_EQ(vxDataGrid_GetCellFloat(g, 0, 1), 0.1 + 0.2);
  EXPECT_EQ(g_ev.log, (std::vector<std::string>{"end+(0,1)"}));
  // Return moves the current cell one row down after it ends the edit.
  EXPECT_EQ(S(g)->sel.currentRow, 1);
  EXPECT_EQ(S(g)->edit.pendingRow, -1);
}

TEST_F(DataGrid, TypedValueCommitsAndRowValidatingGuardsLeavingTheRow) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* g = MakeGrid(h, 2, 3);
  vxDataGrid_SetRowValidatingCallback(g, OnRowValidating);
  Click(h, CellX(0), CellY(1));
  Type(h, "new");
  // Tab commits the cell and moves right within the same row, so the row itself stays pending and
  // is not validated yet.
  Press(h, SDLK_TAB);
  EXPECT_EQ(vxDataGrid_GetCellText(g, 1, 0), u"new");
  EXPECT_EQ(S(g)->edit.pendingRow, 1);
  EXPECT_EQ(S(g)->sel.currentColumn, 1);
  g_allowRow = false;
  // Leaving the row asks RowValidating first. A refusal keeps the current cell where it is, and
  // the next try asks again, hence two validate entries in the log.
  Press(h, SDLK_DOWN);
  EXPECT_EQ(S(g)->sel.currentRow, 1);
  g_allowRow = true;
  Press(h, SDLK_DOWN);
  EXPECT_EQ(S(g)->sel.currentRow, 2);
  EXPECT_EQ(S(g)->edit.pendingRow, -1);
  EXPECT_EQ(g_ev.log, (std::vector<std::string>{"changed(1,0)", "end+(1,0)", "validate 1", "validate 1"}));
}

// A user's typing arrives one character per text event: the first opens the
// editor and every later one must land after it, in each kind of editor and
// in the filter editor reopened on a filter already typed.
TEST_F(DataGrid, TypingKeyByKeyKeepsEveryCharacter) {
  // One text event per character, unlike a single Type call with the whole word.
  const auto typeKeys = [](VX_HOST* h, const char* text) {
    for (const char* c = text; *c; ++c) Type(h, std::string(1, *c).c_str());
  };
  struct Case {
    int32_t kind;
    const char* typed;
    const char16_t* stored;
  };
  for (const Case& c : {Case{VXDG_COL_TEXT, "Figs", u"Figs"}, Case{VXDG_COL_NUMBER, "125", u"125"},
                        Case{VXDG_COL_DATE, "2026-01-05", u"2026-01-05"}}) {
    SCOPED_TRACE(c.typed);
    VX_HOST* h = MakeHost();
    VX_WIDGET* g = MakeGrid(h, 2, 3, c.kind);
    // Cell (1,1) is empty for numbers and dates and filled for text, so the text case also shows
    // that typing replaces the old value.
    Click(h, CellX(1), CellY(1));
    typeKeys(h, c.typed);
    Press(h, SDLK_RETURN);
    EXPECT_FALSE(S(g)->edit.editing);
    EXPECT_EQ(vxdg::DataGrid_DisplayText(S(g), 1, 1), c.stored);
    if (c.kind == VXDG_COL_DATE) {
      // A typed text that is no date keeps the editor open and the cell as it was.
      Click(h, CellX(1), CellY(2));
      typeKeys(h, "5/1/2026");
      Press(h, SDLK_RETURN);
      EXPECT_TRUE(S(g)->edit.editing);
      EXPECT_EQ(S(g)->edit.editError, u"Not a date (yyyy-mm-dd)");
      EXPECT_EQ(vxdg::DataGrid_DisplayText(S(g), 2, 1), u"");
    }
    // Each kind gets a host and grid of its own. In the date round the editor is still open when
    // its host goes away.
    vxHost_Destroy(h);
  }
  VX_HOST* h = MakeHost();
  VX_WIDGET* g = MakeGrid(h, 2, 4);
  vxDataGrid_ShowFilterRow(g, true);
  Click(h, CellX(1), 26 + 12);
  typeKeys(h, "r");
  Press(h, SDLK_RETURN);
  Click(h, CellX(1), 26 + 12);
  // The reopened editor must hold "r" with the caret behind it. If the old text were selected, the
  // "1" would replace it and the filter would not become "r1".
  typeKeys(h, "1");
  Press(h, SDLK_RETURN);
  EXPECT_EQ(S(g)->view.filterTexts[1], u"r1");
  EXPECT_EQ(vxdg::ViewCount(S(g)), 1);
}

TEST_F(DataGrid, NewRowLineAddsARowAndEscapeTwiceRemovesIt) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* g = MakeGrid(h, 2, 2);
  vxDataGrid_SetAllowAddRows(g, true);
  vxDataGrid_SetRowAddedCallback(g, OnRowAdded);
  vxDataGrid_SetCancelRowEditCallback(g, OnCancelRow);
  vxDataGrid_SetCellBeginEditCallback(g, OnBeginEdit);
  Click(h, CellX(0), CellY(2));
  EXPECT_EQ(S(g)->sel.currentRow, 2);
  Type(h, "z");
  EXPECT_EQ(vxDataGrid_GetRowCount(g), 3);
  EXPECT_TRUE(S(g)->edit.pendingRowIsNew);
  // The first Escape gives up the cell edit and keeps the new row pending; the second cancels the
  // row edit and takes the row away again.
  Press(h, SDLK_ESCAPE);
  EXPECT_FALSE(S(g)->edit.editing);
  Press(h, SDLK_ESCAPE);
  EXPECT_EQ(vxDataGrid_GetRowCount(g), 2);
  EXPECT_EQ(S(g)->edit.pendingRow, -1);
  // The program is asked about the edit before the row is added.
  EXPECT_EQ(g_ev.log, (std::vector<std::string>{"begin(2,0)", "added 2", "end-(2,0)", "cancel 2"}));
}

// First row of the range RefuseRange turns down; -1 matches no range.
int64_t g_refuse = -1;
bool RefuseRange(VX_WIDGET*, int64_t row, int64_t count) {
  Log("deleting " + std::to_string(row) + "+" + std::to_string(count));
  return row != g_refuse;
}

TEST_F(DataGrid, DeleteKeyRemovesRowRangesLastFirst) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* g = MakeGrid(h, 1, 8);
  vxDataGrid_SetRowsDeletingCallback(g, RefuseRange);
  g_refuse = 3;
  // The click gives the grid the keyboard so that Delete reaches it. The selection it makes is
  // then replaced by hand.
  Click(h, CellX(0), CellY(0));
  DataGridState* s = S(g);
  s->sel.selection.Clear();
  vxdg::AddRowRange(s->sel.selection, 0, 0);
  // Takes first and last row, both included, while the callback gets a first row and a count, so 3
  // to 4 is logged as "3+2".
  vxdg::AddRowRange(s->sel.selection, 3, 4);
  vxdg::AddRowRange(s->sel.selection, 6, 6);
  Press(h, SDLK_DELETE);
  // Working from the end keeps the row numbers of the ranges still to come valid. A refusal skips
  // its own range and does not stop the others.
  EXPECT_EQ(g_ev.log, (std::vector<std::string>{"deleting 6+1", "deleting 3+2", "deleting 0+1"}));
  // Rows 6 and 0 are gone and 3 and 4 were kept, so the old rows 1, 2, 3, 4, 5 and 7 remain in
  // that order.
  EXPECT_EQ(vxDataGrid_GetRowCount(g), 6);
  EXPECT_EQ(vxDataGrid_GetCellText(g, 0, 0), u"r1c0");
  EXPECT_EQ(vxDataGrid_GetCellText(g, 5, 0), u"r7c0");
  // Cells only: editable ones are emptied.
  s->sel.selection.Clear();
  // Covers the grid's one column in rows 0 and 1, yet counts as cells and not as whole rows, so
  // Delete clears the text and removes no row.
  s->sel.selection.rects = {{0, 1, 0, 0}};
  Press(h, SDLK_DELETE);
  EXPECT_EQ(vxDataGrid_GetCellText(g, 0, 0), u"");
  EXPECT_EQ(vxDataGrid_GetCellText(g, 2, 0), u"r3c0");
}

TEST_F(DataGrid, DragSelectsCellsAndShiftExtends) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* g = MakeGrid(h, 3, 6);
  Drag(h, CellX(0), CellY(0), CellX(1), CellY(2));
  DataGridState* s = S(g);
  ASSERT_EQ(s->sel.selection.rects.size(), 1u);
  // Rows 0 to 2 and columns 0 to 1. The current cell stays where the drag began and is the anchor
  // for the Shift click that follows.
  EXPECT_EQ(s->sel.selection.rects[0], (CellRect{0, 2, 0, 1}));
  EXPECT_EQ(s->sel.currentRow, 0);
  ClickWith(h, CellX(2), CellY(3), SDL_KMOD_LSHIFT);
  EXPECT_EQ(s->sel.selection.rects[0], (CellRect{0, 3, 0, 2}));
  // A Ctrl click on a selected cell takes out just that cell and leaves its neighbours in the row
  // selected.
  ClickWith(h, CellX(1), CellY(1), SDL_KMOD_LCTRL);
  EXPECT_FALSE(vxdg::IsCellSelected(s, 1, 1));
  EXPECT_TRUE(vxdg::IsCellSelected(s, 1, 0));
  EXPECT_TRUE(vxdg::IsCellSelected(s, 1, 2));
  PressWith(h, SDLK_A, SDL_KMOD_LCTRL);
  EXPECT_TRUE(s->sel.selection.all);
}

TEST_F(DataGrid, DragBelowTheRowsAutoScrolls) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* g = MakeGrid(h, 2, 60);
  MoveTo(h, CellX(0), CellY(0));
  Down(h, CellX(0), CellY(0));
  // Below the grid's lower edge at 302 but still inside the 320-pixel window. The pointer then
  // rests, so further scrolling has to come from the timer.
  MoveTo(h, CellX(0), 310);
  EXPECT_TRUE(PumpUntil(h, [&] { return S(g)->layout.scrollY >= 48; }));
  Up(h, CellX(0), 310);
  // The release must stop the timer, or the grid would go on scrolling with no button held.
  EXPECT_FALSE(vxWidget_HasTimer(S(g)->nodes.bodyNode, kDataGridAutoScrollTimerId));
  EXPECT_GT(S(g)->sel.selection.rects[0].row1, 10);
}

TEST_F(DataGrid, ResizeMoveAndClickOnTheHeader) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* g = MakeGrid(h, 3, 2);
  vxDataGrid_SetColumnResizeCallback(g, OnResize);
  vxDataGrid_SetColumnReorderedCallback(g, OnReordered);
  vxDataGrid_SetColumnClickCallback(g, OnColumnClick);
  // Three pixels is a click (and a sort), five a move.
  Drag(h, 150, 10, 153, 10);
  EXPECT_EQ(g_ev.log, (std::vector<std::string>{"click 1"}));
  g_ev.log.clear();
  // Far enough to count as a move, but the column is dropped on its own place, so neither a click
  // nor a reorder is reported.
  Drag(h, 150, 10, 155, 10);
  EXPECT_TRUE(g_ev.log.empty());
  Drag(h, 150, 10, 290, 10);
  EXPECT_EQ(g_ev.log, (std::vector<std::string>{"moved 1>2"}));
  // The list gives the column at each position. The model indexes do not change, which is why the
  // callback speaks of column 1 at position 2.
  EXPECT_EQ(S(g)->data.displayOrder, (std::vector<int64_t>{0, 2, 1}));
  g_ev.log.clear();
  // Window x 100 is 99 inside the border, the grip of column 0. Pulling it 90 pixels to the left
  // would leave a width of 10, but it is held at 24.
  Drag(h, 100, 10, 10, 10);
  EXPECT_EQ(S(g)->data.columns[0].width, 24);
  ASSERT_FALSE(g_ev.log.empty());
  EXPECT_EQ(g_ev.log.front().substr(0, 5), "live ");
  EXPECT_EQ(g_ev.log.back(), "done 0=24");
}

TEST_F(DataGrid, WheelScrollsThreeRowsANotch) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* g = MakeGrid(h, 5, 50);
  DataGridState* s = S(g);
  VX_EVENT e{};
  e.kind = VX_EV_WHEEL;
  e.x = 50;
  e.y = 60;
  e.wheelY = 1;
  // Returning false tells the caller that the wheel had no effect here, so it can be used
  // elsewhere.
  EXPECT_FALSE(vxWidget_Send(s->nodes.bodyNode, &e));  // at the top already
  e.wheelY = -0.5f;
  EXPECT_TRUE(vxWidget_Send(s->nodes.bodyNode, &e));
  // Half a notch is taken and remembered, but nothing scrolls yet. The second half completes the
  // notch and moves three rows of 24 pixels, 72 in all.
  EXPECT_EQ(s->layout.scrollY, 0);
  EXPECT_TRUE(vxWidget_Send(s->nodes.bodyNode, &e));
  EXPECT_EQ(s->layout.scrollY, 72);
  e.wheelY = -1;
  // Shift turns the wheel sideways, where one notch is 48 pixels. Five columns of 100 leave enough
  // to scroll in the 400-pixel view.
  e.modifiers = SDL_KMOD_LSHIFT;
  EXPECT_TRUE(vxWidget_Send(s->nodes.bodyNode, &e));
  EXPECT_EQ(s->layout.scrollX, 48);
}

TEST_F(DataGrid, KeyboardMapMovesTheCurrentCell) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* g = MakeGrid(h, 3, 20);
  DataGridState* s = S(g);
  Click(h, CellX(0), CellY(0));
  // Each step starts where the one before ended, so the order matters. Tab at the row's end goes
  // on to the next row and Shift+Tab comes back. Page Down moves 11 rows, the whole rows that fit
  // in the 274 pixels below the header.
  struct Step {
    SDL_Keycode key;
    SDL_Keymod mod;
    int64_t row, col;
  } steps[] = {{SDLK_RIGHT, SDL_KMOD_NONE, 0, 1},  {SDLK_END, SDL_KMOD_NONE, 0, 2},
               {SDLK_TAB, SDL_KMOD_NONE, 1, 0},    {SDLK_TAB, SDL_KMOD_LSHIFT, 0, 2},
               {SDLK_DOWN, SDL_KMOD_LCTRL, 19, 2}, {SDLK_HOME, SDL_KMOD_LCTRL, 0, 0},
               {SDLK_PAGEDOWN, SDL_KMOD_NONE, 11, 0}, {SDLK_UP, SDL_KMOD_NONE, 10, 0}};
  for (const Step& st : steps) {
    PressWith(h, st.key, st.mod);
    EXPECT_EQ(s->sel.currentRow, st.row) << SDL_GetKeyName(st.key);
    EXPECT_EQ(s->sel.currentColumn, st.col) << SDL_GetKeyName(st.key);
  }
  PressWith(h, SDLK_END, SDL_KMOD_LCTRL);
  // On the last cell the grid declines Tab when it does not wrap, which leaves the key free for
  // others. With wrapping on, the same call carries the key out and moves to (0,0).
  EXPECT_FALSE(BodyKeyHandled(s, SDLK_TAB));
  vxDataGrid_SetTabWraps(g, true);
  EXPECT_TRUE(BodyKeyHandled(s, SDLK_TAB));
  EXPECT_EQ(s->sel.currentRow, 0);
  EXPECT_EQ(s->sel.currentColumn, 0);
}

}  // namespace datagrid_test
}  // namespace ctltest
