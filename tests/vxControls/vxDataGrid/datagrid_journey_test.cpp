// DataGrid used from the keyboard as a data-entry form: a grid of a text, a
// number, a check and a date column, typed into at full speed (every key's
// down, text and up events queued before one dispatch), F2, Enter, Escape,
// Tab across the row ends, the page and end keys, refused values, Delete on
// a selection, the filter row, a sorted view walked with the arrows, and
// rows added from the new-row line.
#include <string>
#include <vector>

#include "base/text.h"
#include "../vxControl/control_fixture.h"
#include "datagrid_fixture.h"
#include "vxControls/vxDataGrid/vxDataGrid.h"
#include "vxControls/vxDataGrid/vxDataGridInternal.h"
#include "vxControls/vxDatePicker/vxDatePicker.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace ctltest {
namespace datagrid_journey_test {

std::vector<std::string> g_log;
std::string Cell(const char* what, int64_t r, int64_t c) {
  return std::string(what) + "(" + std::to_string(r) + "," + std::to_string(c) + ")";
}
void OnEndEdit(VX_WIDGET*, int64_t r, int64_t c, bool ok) { g_log.push_back(Cell(ok ? "end+" : "end-", r, c)); }
void OnChanged(VX_WIDGET*, int64_t r, int64_t c) { g_log.push_back(Cell("changed", r, c)); }
void OnCurrent(VX_WIDGET*, int64_t r, int64_t c) { g_log.push_back(Cell("current", r, c)); }
void OnRowAdded(VX_WIDGET*, int64_t r) { g_log.push_back("added " + std::to_string(r)); }
void OnRowCommitted(VX_WIDGET*, int64_t r) { g_log.push_back("committed " + std::to_string(r)); }
void OnCancelRow(VX_WIDGET*, int64_t r) { g_log.push_back("cancel " + std::to_string(r)); }
void OnFilter(VX_WIDGET*) { g_log.push_back("filter"); }
void OnSel(VX_WIDGET*) { g_log.push_back("sel"); }

enum { kName, kQty, kDone, kDue };

class DataGridJourney : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    g_log.clear();
    h = MakeHost(460, 340);
    g = vxDataGrid_Create(vxHost_Root(h), 60);
    vxWidget_SetBounds(g, 10, 10, 422, 302);
    vxDataGrid_AddColumnEx(g, u"Name", VXDG_COL_TEXT, 100);
    vxDataGrid_AddColumnEx(g, u"Qty", VXDG_COL_NUMBER, 100);
    vxDataGrid_AddColumnEx(g, u"Done", VXDG_COL_CHECK, 60);
    vxDataGrid_AddColumnEx(g, u"Due", VXDG_COL_DATE, 120);
    const char16_t* names[] = {u"pear", u"Apple", u"fig", u"banana", u"Cherry"};
    const double qty[] = {4, 12, 7, 1, 30};
    vxDataGrid_SetRowCount(g, 5);
    for (int r = 0; r < 5; ++r) {
      vxDataGrid_SetCellText(g, r, kName, names[r]);
      vxDataGrid_SetCellFloat(g, r, kQty, qty[r]);
      vxDataGrid_SetCellBool(g, r, kDone, r % 2 == 1);
      vxDataGrid_SetCellDate(g, r, kDue, VXDATE{2026, 3, 0, r + 1});
    }
    vxDataGrid_SetCellEndEditCallback(g, OnEndEdit);
    vxDataGrid_SetCellValueChangedCallback(g, OnChanged);
    vxDataGrid_SetCurrentCellChangedCallback(g, OnCurrent);
    vxDataGrid_SetRowCommittedCallback(g, OnRowCommitted);
    vxDataGrid_SetCancelRowEditCallback(g, OnCancelRow);
    vxDataGrid_SetRowAddedCallback(g, OnRowAdded);
    vxHost_PumpEvents(h);
  }
  DataGridState* S() { return vxdg::State(g); }
  // The centre of a cell in window pixels.
  VXPOINT At(int64_t row, int64_t col) {
    VXRECT r{}, body{};
    EXPECT_TRUE(vxDataGrid_GetCellRect(g, row, col, &r));
    vxWidget_WindowRect(S()->nodes.bodyNode, &body);
    return {body.left + (r.left + r.right) / 2, body.top + (r.top + r.bottom) / 2};
  }
  void ClickCell(int64_t row, int64_t col) {
    const VXPOINT p = At(row, col);
    Click(h, float(p.x), float(p.y));
  }
  void TypeFast(const std::string& text) { ControlTest::TypeFast(h, text); }
  void PressWith(SDL_Keycode key, SDL_Keymod mod) {
    SDL_SetModState(mod);
    Press(h, key, mod);
    SDL_SetModState(SDL_KMOD_NONE);
  }
  std::u16string EditorText() {
    DataGridState* s = S();
    if (!s->edit.editing) return u"<closed>";
    if (s->edit.activeEditor == s->edit.dateEditor) return vxTextBox_GetText(vxDatePicker_GetTextBox(s->edit.dateEditor));
    return vxTextBox_GetText(s->edit.activeEditor);
  }
  std::vector<std::u16string> ViewNames() {
    std::vector<std::u16string> out;
    for (int64_t v = 0; v < vxDataGrid_GetViewRowCount(g); ++v)
      out.push_back(vxDataGrid_GetCellText(g, vxDataGrid_GetViewRow(g, v), kName));
    return out;
  }
  // The current cell, the new-row line included.
  std::pair<int64_t, int64_t> Current() { return {S()->sel.currentRow, S()->sel.currentColumn}; }
  using RC = std::pair<int64_t, int64_t>;

  VX_HOST* h = nullptr;
  VX_WIDGET* g = nullptr;
};

using Log = std::vector<std::string>;

// A letter typed on a cell opens its editor with that letter and the rest
// of a quick word after it; Enter stores it and goes one row down, and the
// row is committed as the current cell leaves it.
TEST_F(DataGridJourney, TypedWordIsStoredAndEnterGoesDown) {
  ClickCell(1, kName);
  g_log.clear();
  TypeFast("Quince");
  EXPECT_EQ(EditorText(), u"Quince");
  Press(h, SDLK_RETURN);
  EXPECT_EQ(EditorText(), u"<closed>");
  EXPECT_EQ(vxDataGrid_GetCellText(g, 1, kName), u"Quince");
  EXPECT_EQ(Current(), RC(2, kName));
  EXPECT_EQ(g_log, (Log{"changed(1,0)", "end+(1,0)", "committed 1", "current(2,0)"}));
  // The same on a number cell, a decimal typed with its point.
  ClickCell(3, kQty);
  g_log.clear();
  TypeFast("2.5");
  EXPECT_EQ(EditorText(), u"2.5");
  PressWith(SDLK_RETURN, SDL_KMOD_LSHIFT);
  EXPECT_DOUBLE_EQ(vxDataGrid_GetCellFloat(g, 3, kQty), 2.5);
  EXPECT_EQ(Current(), RC(2, kQty));
  EXPECT_EQ(g_log, (Log{"changed(3,1)", "end+(3,1)", "committed 3", "current(2,1)"}));
}

// F2 opens the editor on the cell's own text; Escape puts everything back
// without a changed event, also after a whole new text was typed.
TEST_F(DataGridJourney, EscapeLeavesTheOldValueAndNoChange) {
  ClickCell(0, kName);
  g_log.clear();
  Press(h, SDLK_F2);
  EXPECT_EQ(EditorText(), u"pear");
  TypeFast("s");
  EXPECT_EQ(EditorText(), u"pears");
  Press(h, SDLK_ESCAPE);
  EXPECT_EQ(EditorText(), u"<closed>");
  EXPECT_EQ(vxDataGrid_GetCellText(g, 0, kName), u"pear");
  EXPECT_EQ(g_log, (Log{"end-(0,0)"}));
  EXPECT_EQ(S()->edit.pendingRow, -1);
  // A second Escape with nothing pending is the grid's to pass on.
  EXPECT_FALSE(BodyKeyHandled(S(), SDLK_ESCAPE));
  // Typed over a number cell and over a date cell and escaped: both stay.
  ClickCell(0, kQty);
  g_log.clear();
  TypeFast("99");
  Press(h, SDLK_ESCAPE);
  EXPECT_DOUBLE_EQ(vxDataGrid_GetCellFloat(g, 0, kQty), 4);
  EXPECT_EQ(g_log, (Log{"end-(0,1)"}));
  ClickCell(0, kDue);
  g_log.clear();
  TypeFast("2027-12-31");
  EXPECT_EQ(EditorText(), u"2027-12-31");
  Press(h, SDLK_ESCAPE);
  EXPECT_EQ(vxDataGrid_GetCellText(g, 0, kDue), u"2026-03-01");
  EXPECT_EQ(g_log, (Log{"end-(0,3)"}));
}

// Tab and Shift+Tab run along the row and over its ends; Ctrl+End and
// Ctrl+Home go to the corners; Page Down by a page, clamped at the end.
TEST_F(DataGridJourney, TabAndTheEndKeysWalkTheCells) {
  ClickCell(0, kDue);
  struct Step {
    SDL_Keycode key;
    SDL_Keymod mod;
    RC where;
  } steps[] = {
      {SDLK_TAB, SDL_KMOD_NONE, {1, kName}},       {SDLK_TAB, SDL_KMOD_LSHIFT, {0, kDue}},
      {SDLK_TAB, SDL_KMOD_LSHIFT, {0, kDone}},     {SDLK_END, SDL_KMOD_LCTRL, {4, kDue}},
      {SDLK_HOME, SDL_KMOD_LCTRL, {0, kName}},     {SDLK_PAGEDOWN, SDL_KMOD_NONE, {4, kName}},
      {SDLK_PAGEUP, SDL_KMOD_NONE, {0, kName}},    {SDLK_END, SDL_KMOD_NONE, {0, kDue}},
      {SDLK_HOME, SDL_KMOD_NONE, {0, kName}},
  };
  for (const Step& st : steps) {
    PressWith(st.key, st.mod);
    EXPECT_EQ(Current(), st.where) << SDL_GetKeyName(st.key) << " mod " << st.mod;
    // The current cell is the one cell selected.
    EXPECT_TRUE(vxdg::IsCellSelected(S(), st.where.first, st.where.second));
  }
  // Tab out of the last cell of the last row leaves the grid to the form.
  PressWith(SDLK_END, SDL_KMOD_LCTRL);
  EXPECT_FALSE(BodyKeyHandled(S(), SDLK_TAB));
}

// A number cell refuses a text that is no number: the editor stays with the
// message, keys that would move away do nothing, and Escape gives back the
// value.
TEST_F(DataGridJourney, RefusedNumberKeepsTheEditorUntilMendedOrEscaped) {
  ClickCell(2, kQty);
  g_log.clear();
  TypeFast("12x");
  Press(h, SDLK_RETURN);
  EXPECT_EQ(EditorText(), u"12x");
  EXPECT_EQ(S()->edit.editError, u"Not a number");
  EXPECT_TRUE(S()->edit.editorShowsError);
  // On screen: the editor's frame in the error colour.
  VXRECT frame{};
  vxWidget_WindowRect(S()->edit.activeEditor, &frame);
  const uint32_t error = S()->colors.ErrorColor;
  vxHost_Render(h, false);
  EXPECT_GT(CountColor(h, frame, error), 2 * (frame.right - frame.left));
  for (SDL_Keycode k : {SDLK_DOWN, SDLK_UP, SDLK_TAB, SDLK_PAGEDOWN}) {
    Press(h, k);
    EXPECT_EQ(Current(), RC(2, kQty)) << SDL_GetKeyName(k);
    EXPECT_EQ(EditorText(), u"12x");
  }
  // Backspace mends it; Tab then stores it and moves on.
  Press(h, SDLK_BACKSPACE);
  Press(h, SDLK_TAB);
  EXPECT_EQ(EditorText(), u"<closed>");
  EXPECT_DOUBLE_EQ(vxDataGrid_GetCellFloat(g, 2, kQty), 12);
  EXPECT_EQ(Current(), RC(2, kDone));
  EXPECT_FALSE(S()->edit.editorShowsError);
  vxHost_Render(h, false);
  EXPECT_EQ(CountColor(h, frame, error), 0);
  // Refused again and escaped: the 12 is kept and no second change fires.
  PressWith(SDLK_TAB, SDL_KMOD_LSHIFT);
  g_log.clear();
  TypeFast("abc");
  Press(h, SDLK_RETURN);
  EXPECT_EQ(S()->edit.editError, u"Not a number");
  Press(h, SDLK_ESCAPE);
  EXPECT_DOUBLE_EQ(vxDataGrid_GetCellFloat(g, 2, kQty), 12);
  EXPECT_EQ(g_log, (Log{"end-(2,1)"}));
  // The row edit made by the first commit is still pending: Escape again
  // puts the row back as it was before it.
  Press(h, SDLK_ESCAPE);
  EXPECT_DOUBLE_EQ(vxDataGrid_GetCellFloat(g, 2, kQty), 7);
  EXPECT_EQ(S()->edit.pendingRow, -1);
}

// Delete on a block of cells empties the ones the user may edit, each with
// its changed event and without starting a row edit; a read-only column
// keeps its values. Delete on a whole row selected with Shift+Space removes it.
TEST_F(DataGridJourney, DeleteEmptiesTheSelectedCellsOrRemovesRows) {
  vxDataGrid_SetColumnReadOnly(g, kQty, true);
  ClickCell(0, kName);
  PressWith(SDLK_RIGHT, SDL_KMOD_LSHIFT);
  PressWith(SDLK_RIGHT, SDL_KMOD_LSHIFT);
  PressWith(SDLK_DOWN, SDL_KMOD_LSHIFT);
  EXPECT_EQ(Current(), RC(1, kDone));
  g_log.clear();
  Press(h, SDLK_DELETE);
  EXPECT_EQ(g_log, (Log{"changed(0,0)", "changed(0,2)", "changed(1,0)", "changed(1,2)"}));
  for (int64_t r : {0, 1}) {
    EXPECT_EQ(vxDataGrid_GetCellValue(g, r, kName).kind, kKindEmpty) << r;
    EXPECT_EQ(vxDataGrid_GetCellValue(g, r, kDone).kind, kKindEmpty) << r;
    EXPECT_EQ(vxDataGrid_GetCellValue(g, r, kDue).kind, kKindDate) << r;
  }
  EXPECT_DOUBLE_EQ(vxDataGrid_GetCellFloat(g, 0, kQty), 4);
  EXPECT_DOUBLE_EQ(vxDataGrid_GetCellFloat(g, 1, kQty), 12);
  EXPECT_EQ(S()->edit.pendingRow, -1);
  // Nothing left to empty: the key is not the grid's.
  EXPECT_FALSE(BodyKeyHandled(S(), SDLK_DELETE));
  // A whole row goes; the rows under it move up.
  ClickCell(2, kName);
  PressWith(SDLK_SPACE, SDL_KMOD_LSHIFT);
  Press(h, SDLK_DELETE);
  EXPECT_EQ(vxDataGrid_GetRowCount(g), 4);
  EXPECT_EQ(vxDataGrid_GetCellText(g, 2, kName), u"banana");
}

// Space on a check cell flips it once, and the space typed with it reaches
// no editor; the row is then pending until the current cell leaves it.
TEST_F(DataGridJourney, SpaceFlipsACheckCellOnce) {
  ClickCell(0, kDone);
  // The click itself flips it.
  EXPECT_TRUE(vxDataGrid_GetCellBool(g, 0, kDone));
  g_log.clear();
  TypeFast(" ");
  EXPECT_FALSE(vxDataGrid_GetCellBool(g, 0, kDone));
  EXPECT_EQ(EditorText(), u"<closed>");
  EXPECT_EQ(g_log, (Log{"changed(0,2)"}));
  EXPECT_EQ(S()->edit.pendingRow, 0);
  // Then a name typed on the next cell starts with the letter, not a space.
  PressWith(SDLK_TAB, SDL_KMOD_LSHIFT);
  PressWith(SDLK_TAB, SDL_KMOD_LSHIFT);
  TypeFast("Plum");
  EXPECT_EQ(EditorText(), u"Plum");
  Press(h, SDLK_DOWN);
  EXPECT_EQ(vxDataGrid_GetCellText(g, 0, kName), u"Plum");
  EXPECT_EQ(Current(), RC(1, kName));
  EXPECT_EQ(S()->edit.pendingRow, -1);
}

// The filter row: Up on the first row opens its editor, with Num Lock or
// Caps Lock on too, but not with a modifier key held; a filter typed in
// capitals keeps the rows holding it in any case; Escape puts back the text
// the editor opened with; emptied, every row is back, and Down leads into
// the rows.
TEST_F(DataGridJourney, FilterRowTypedInCapitalsAndCleared) {
  vxDataGrid_SetFilterChangedCallback(g, OnFilter);
  vxDataGrid_ShowFilterRow(g, true);
  vxHost_PumpEvents(h);
  ClickCell(0, kName);
  for (SDL_Keymod held : {SDL_KMOD_LSHIFT, SDL_KMOD_LCTRL, SDL_KMOD_LALT}) {
    PressWith(SDLK_UP, held);
    EXPECT_EQ(S()->view.filterColumn, -1) << held;
    EXPECT_EQ(Current(), RC(0, kName)) << held;
  }
  PressWith(SDLK_UP, SDL_KMOD_NUM);
  ASSERT_EQ(S()->view.filterColumn, kName);
  g_log.clear();
  TypeFast("AN");
  Press(h, SDLK_RETURN);
  EXPECT_EQ(ViewNames(), (std::vector<std::u16string>{u"banana"}));
  // pear, the current row, is filtered out: banana takes its place, and a
  // handler following the current record hears of it.
  EXPECT_EQ(g_log, (Log{"filter", "current(3,0)"}));
  // Down leaves the editor for the first row left.
  Press(h, SDLK_DOWN);
  EXPECT_EQ(S()->view.filterColumn, -1);
  EXPECT_EQ(Current(), RC(3, kName));
  // Opened again, typed on, then Escape: back to AN, the text it opened with.
  PressWith(SDLK_UP, SDL_Keymod(SDL_KMOD_CAPS | SDL_KMOD_NUM));
  ASSERT_EQ(S()->view.filterColumn, kName);
  TypeFast("X");
  Press(h, SDLK_RETURN);
  EXPECT_EQ(ViewNames(), (std::vector<std::u16string>{}));
  Press(h, SDLK_ESCAPE);
  EXPECT_EQ(S()->view.filterColumn, -1);
  EXPECT_EQ(S()->view.filterTexts[kName], u"AN");
  EXPECT_EQ(ViewNames(), (std::vector<std::u16string>{u"banana"}));
  // Opened again from the first row, emptied with Backspace, left with Down.
  Press(h, SDLK_UP);
  ASSERT_EQ(S()->view.filterColumn, kName);
  Press(h, SDLK_BACKSPACE);
  Press(h, SDLK_BACKSPACE);
  g_log.clear();
  Press(h, SDLK_DOWN);
  EXPECT_EQ(S()->view.filterColumn, -1);
  EXPECT_EQ(ViewNames(), (std::vector<std::u16string>{u"pear", u"Apple", u"fig", u"banana", u"Cherry"}));
  EXPECT_EQ(Current(), RC(0, kName));
  EXPECT_EQ(g_log.front(), "filter");
  // A comparison typed on the number column, Tab to the next column's filter.
  Press(h, SDLK_RIGHT);
  Press(h, SDLK_UP);
  ASSERT_EQ(S()->view.filterColumn, kQty);
  TypeFast(">=7");
  Press(h, SDLK_TAB);
  EXPECT_EQ(S()->view.filterColumn, kDone);
  EXPECT_EQ(ViewNames(), (std::vector<std::u16string>{u"Apple", u"fig", u"Cherry"}));
}

// A click on a header sorts by it; the arrows and the end keys then walk
// the rows in the order shown, and a cell edited in the sorted view keeps
// its place.
TEST_F(DataGridJourney, KeysWalkTheSortedOrder) {
  const VXPOINT name = At(0, kName);
  VXRECT body{};
  vxWidget_WindowRect(S()->nodes.bodyNode, &body);
  Click(h, float(name.x), float(body.top + 10));
  ASSERT_EQ(ViewNames(), (std::vector<std::u16string>{u"Apple", u"banana", u"Cherry", u"fig", u"pear"}));
  ClickCell(1, kName);  // Apple, the first row shown
  struct Step {
    SDL_Keycode key;
    SDL_Keymod mod;
    int64_t row;
  } steps[] = {{SDLK_DOWN, SDL_KMOD_NONE, 3},     {SDLK_DOWN, SDL_KMOD_NONE, 4},  {SDLK_END, SDL_KMOD_LCTRL, 0},
               {SDLK_UP, SDL_KMOD_NONE, 2},       {SDLK_HOME, SDL_KMOD_LCTRL, 1}, {SDLK_PAGEDOWN, SDL_KMOD_NONE, 0},
               {SDLK_TAB, SDL_KMOD_LSHIFT, 2}};
  for (const Step& st : steps) {
    PressWith(st.key, st.mod);
    EXPECT_EQ(Current().first, st.row) << SDL_GetKeyName(st.key);
  }
  // fig renamed to Aubergine stays fourth until the next sort.
  PressWith(SDLK_HOME, SDL_KMOD_NONE);
  EXPECT_EQ(Current(), RC(2, kName));
  TypeFast("Aubergine");
  Press(h, SDLK_RETURN);
  EXPECT_EQ(ViewNames(), (std::vector<std::u16string>{u"Apple", u"banana", u"Cherry", u"Aubergine", u"pear"}));
  EXPECT_EQ(Current().first, 0);
}

// Rows added by typing on the new-row line: the row appears with the first
// letter, Tab stays in it, Enter at its end commits it and goes on to the
// next new-row line; Escape on a new row not yet committed takes it away.
TEST_F(DataGridJourney, NewRowsTypedAndOneTakenBack) {
  vxDataGrid_SetAllowAddRows(g, true);
  vxHost_PumpEvents(h);
  ClickCell(4, kName);
  PressWith(SDLK_END, SDL_KMOD_LCTRL);
  EXPECT_EQ(Current(), RC(5, kDue));
  Press(h, SDLK_HOME);
  g_log.clear();
  TypeFast("Kiwi");
  EXPECT_EQ(vxDataGrid_GetRowCount(g), 6);
  Press(h, SDLK_TAB);
  TypeFast("3");
  Press(h, SDLK_RETURN);
  EXPECT_EQ(vxDataGrid_GetCellText(g, 5, kName), u"Kiwi");
  EXPECT_DOUBLE_EQ(vxDataGrid_GetCellFloat(g, 5, kQty), 3);
  EXPECT_EQ(Current(), RC(6, kQty));
  EXPECT_EQ(g_log, (Log{"added 5", "changed(5,0)", "end+(5,0)", "current(5,1)", "changed(5,1)", "end+(5,1)",
                        "committed 5", "current(6,1)"}));
  // A second row typed, then taken back before it is committed.
  Press(h, SDLK_HOME);
  TypeFast("Lime");
  Press(h, SDLK_TAB);
  EXPECT_EQ(vxDataGrid_GetRowCount(g), 7);
  g_log.clear();
  Press(h, SDLK_ESCAPE);
  EXPECT_EQ(vxDataGrid_GetRowCount(g), 6);
  EXPECT_EQ(g_log, (Log{"cancel 6"}));
  EXPECT_EQ(vxDataGrid_GetCellText(g, 5, kName), u"Kiwi");
}

// A row edited cell by cell, a check flipped on the way, is taken back whole
// by Escape once no editor is open: every cell has its old value again,
// without changed events, and leaving the row then commits nothing.
TEST_F(DataGridJourney, EscapeTakesBackTheWholeRow) {
  ClickCell(2, kName);
  TypeFast("Grape");
  Press(h, SDLK_TAB);
  TypeFast("70");
  Press(h, SDLK_TAB);
  Press(h, SDLK_SPACE);
  EXPECT_EQ(vxDataGrid_GetCellText(g, 2, kName), u"Grape");
  EXPECT_DOUBLE_EQ(vxDataGrid_GetCellFloat(g, 2, kQty), 70);
  EXPECT_TRUE(vxDataGrid_GetCellBool(g, 2, kDone));
  ASSERT_EQ(S()->edit.pendingRow, 2);
  g_log.clear();
  Press(h, SDLK_ESCAPE);
  EXPECT_EQ(vxDataGrid_GetCellText(g, 2, kName), u"fig");
  EXPECT_DOUBLE_EQ(vxDataGrid_GetCellFloat(g, 2, kQty), 7);
  EXPECT_FALSE(vxDataGrid_GetCellBool(g, 2, kDone));
  EXPECT_EQ(g_log, (Log{"cancel 2"}));
  EXPECT_EQ(S()->edit.pendingRow, -1);
  Press(h, SDLK_DOWN);
  EXPECT_EQ(g_log, (Log{"cancel 2", "current(3,2)"}));
}

// In a grid too small for its cells (a frozen first column, row headers,
// room for less than a row), the cell moved to shows its far edges, and
// opening the editor on it and committing leave the grid where it is: the
// editor covers the cell exactly.
TEST_F(DataGridJourney, ACellLargerThanTheViewStaysPutWhileEdited) {
  vxWidget_SetBounds(g, 10, 10, 222, 50);
  vxDataGrid_SetFrozenColumns(g, 1);
  vxDataGrid_ShowRowHeaders(g, true);
  vxHost_PumpEvents(h);
  VX_WIDGET* body = S()->nodes.bodyNode;
  vxHost_SetFocus(h, body);
  ASSERT_EQ(Current(), RC(0, kName));
  const auto cellRect = [&] {
    VXRECT r{};
    EXPECT_TRUE(vxDataGrid_GetCellRect(g, S()->sel.currentRow, S()->sel.currentColumn, &r));
    return r;
  };
  // Qty of row 1 and then of row 2: both wider and taller than the room left.
  Press(h, SDLK_TAB);
  Press(h, SDLK_DOWN);
  for (int64_t row : {1, 2}) {
    SCOPED_TRACE(row);
    ASSERT_EQ(Current(), RC(row, kQty));
    const VXRECT before = cellRect();
    EXPECT_EQ(before.right, body->width);
    EXPECT_EQ(before.bottom, body->height);
    const int64_t sx = S()->layout.scrollX, sy = S()->layout.scrollY;
    TypeFast("5");
    ASSERT_TRUE(S()->edit.editing);
    EXPECT_EQ(S()->layout.scrollX, sx);
    EXPECT_EQ(S()->layout.scrollY, sy);
    VX_WIDGET* ed = S()->edit.activeEditor;
    EXPECT_EQ(ed->x, before.left);
    EXPECT_EQ(ed->y, before.top);
    EXPECT_EQ(ed->x + ed->width, before.right);
    EXPECT_EQ(ed->y + ed->height, before.bottom);
    Press(h, SDLK_RETURN);
    EXPECT_DOUBLE_EQ(vxDataGrid_GetCellFloat(g, row, kQty), 5);
    EXPECT_EQ(S()->layout.scrollX, sx);
  }
}

// A sort keeps the current record where the view puts it, and drops the
// selected cell; a filter that leaves the current record out moves the
// current cell to the first row it shows. A handler that follows the
// current record or the selection hears of each, and reads the same cell
// the grid then shows as current.
TEST_F(DataGridJourney, SortAndFilterTellWhatTheyMoved) {
  vxDataGrid_SetSelChangeCallback(g, OnSel);
  vxDataGrid_SetFilterChangedCallback(g, OnFilter);
  vxDataGrid_ShowFilterRow(g, true);
  vxHost_PumpEvents(h);
  ClickCell(2, kName);  // fig
  const VXPOINT name = At(2, kName);
  VXRECT body{};
  vxWidget_WindowRect(S()->nodes.bodyNode, &body);
  g_log.clear();
  Click(h, float(name.x), float(body.top + 10));
  ASSERT_EQ(ViewNames(), (std::vector<std::u16string>{u"Apple", u"banana", u"Cherry", u"fig", u"pear"}));
  EXPECT_EQ(Current(), RC(2, kName));
  EXPECT_EQ(g_log, (Log{"sel"}));
  g_log.clear();
  Press(h, SDLK_DOWN);
  EXPECT_EQ(Current(), RC(0, kName));  // pear, after fig in the order shown
  EXPECT_EQ(g_log, (Log{"current(0,0)", "sel"}));
  PressWith(SDLK_HOME, SDL_KMOD_LCTRL);  // Apple
  Press(h, SDLK_UP);
  ASSERT_EQ(S()->view.filterColumn, kName);
  g_log.clear();
  TypeFast("an");
  Press(h, SDLK_RETURN);
  ASSERT_EQ(ViewNames(), (std::vector<std::u16string>{u"banana"}));
  EXPECT_EQ(g_log, (Log{"filter", "current(3,0)", "sel"}));
  int64_t row = -1, col = -1;
  EXPECT_TRUE(vxDataGrid_GetCurrentCell(g, &row, &col));
  EXPECT_EQ(RC(row, col), RC(3, kName));
}

// A column the user narrows to nothing (its program allows a width of 0)
// can still be reached by Tab, but a quick number typed there opens no
// editor: it would close at once for want of room, keep the first digit
// and let the next one start over. The cell keeps its value.
TEST_F(DataGridJourney, AColumnNarrowedToNothingTakesNoTyping) {
  VXDATAGRID_COLUMN info;
  ASSERT_TRUE(vxDataGrid_GetColumnInfo(g, kQty, &info));
  info.minWidth = 0;
  ASSERT_TRUE(vxDataGrid_SetColumnInfo(g, kQty, &info));
  vxHost_PumpEvents(h);
  VXRECT cell{}, body{};
  ASSERT_TRUE(vxDataGrid_GetCellRect(g, 0, kQty, &cell));
  vxWidget_WindowRect(S()->nodes.bodyNode, &body);
  const float headerY = float(body.top + 10), gripX = float(body.left + cell.right - 1);
  MoveTo(h, gripX, headerY);
  Down(h, gripX, headerY);
  MoveTo(h, gripX - 60, headerY);
  MoveTo(h, float(body.left + cell.left - 20), headerY);
  Up(h, float(body.left + cell.left - 20), headerY);
  ASSERT_TRUE(vxDataGrid_GetColumnInfo(g, kQty, &info));
  ASSERT_EQ(info.width, 0);
  ClickCell(0, kName);
  Press(h, SDLK_TAB);
  ASSERT_EQ(Current(), RC(0, kQty));
  g_log.clear();
  TypeFast("42");
  EXPECT_EQ(EditorText(), u"<closed>");
  EXPECT_DOUBLE_EQ(vxDataGrid_GetCellFloat(g, 0, kQty), 4);
  EXPECT_EQ(g_log, Log{});
  // The next column is typed into as ever.
  Press(h, SDLK_TAB);
  Press(h, SDLK_TAB);
  TypeFast("2027-05-06");
  Press(h, SDLK_RETURN);
  EXPECT_EQ(vxDataGrid_GetCellText(g, 0, kDue), u"2027-05-06");
}

// Rows removed by Delete take the selection with them and move the current
// cell: from inside the removed block to the row that now stands there,
// or to none once no row is left. A handler following the current record
// hears of both and reads the record the grid marks.
TEST_F(DataGridJourney, DeletedRowsMoveTheCurrentCellAndSaySo) {
  vxDataGrid_SetSelChangeCallback(g, OnSel);
  vxDataGrid_SetAllowDeleteRows(g, true);
  vxDataGrid_ShowRowHeaders(g, true);
  vxHost_PumpEvents(h);
  VXRECT body{};
  vxWidget_WindowRect(S()->nodes.bodyNode, &body);
  const auto rowHeader = [&](int64_t row) { return std::pair<float, float>(float(body.left + 5), float(At(row, kName).y)); };
  Click(h, rowHeader(1).first, rowHeader(1).second);
  SDL_SetModState(SDL_KMOD_LSHIFT);
  Click(h, rowHeader(2).first, rowHeader(2).second);
  SDL_SetModState(SDL_KMOD_NONE);
  ASSERT_EQ(Current(), RC(2, kName));
  g_log.clear();
  Press(h, SDLK_DELETE);
  ASSERT_EQ(vxDataGrid_GetRowCount(g), 3);
  EXPECT_EQ(Current(), RC(1, kName));
  EXPECT_EQ(vxDataGrid_GetCellText(g, 1, kName), u"banana");
  EXPECT_EQ(g_log, (Log{"current(1,0)", "sel"}));
  PressWith(SDLK_A, SDL_KMOD_LCTRL);
  g_log.clear();
  Press(h, SDLK_DELETE);
  EXPECT_EQ(vxDataGrid_GetRowCount(g), 0);
  EXPECT_EQ(Current(), RC(-1, -1));
  EXPECT_EQ(g_log, (Log{"current(-1,-1)", "sel"}));
  // A row begun on the new-row line and taken back by Escape goes with the
  // cell selected in it.
  vxDataGrid_SetAllowAddRows(g, true);
  vxHost_PumpEvents(h);
  TypeFast("Kiwi");
  Press(h, SDLK_TAB);
  ASSERT_EQ(vxDataGrid_GetRowCount(g), 1);
  ASSERT_EQ(Current(), RC(0, kQty));
  g_log.clear();
  Press(h, SDLK_ESCAPE);
  EXPECT_EQ(vxDataGrid_GetRowCount(g), 0);
  EXPECT_EQ(g_log, (Log{"cancel 0", "sel"}));
}

// A filter typed and, before it applies by itself, a click on a row: the
// click takes the filter editor's focus, which applies the filter, and the
// row it lands on is the one under the pointer in the filtered rows, not
// the one shown there a moment before and now filtered out. What is typed
// next goes into that row.
TEST_F(DataGridJourney, AClickJustAfterAFilterLandsOnTheFilteredRows) {
  vxDataGrid_ShowFilterRow(g, true);
  vxHost_PumpEvents(h);
  ClickCell(0, kName);
  Press(h, SDLK_UP);
  ASSERT_EQ(S()->view.filterColumn, kName);
  TypeFast("e");
  const VXPOINT third = At(2, kName);  // fig until the filter applies
  Click(h, float(third.x), float(third.y));
  ASSERT_EQ(ViewNames(), (std::vector<std::u16string>{u"pear", u"Apple", u"Cherry"}));
  EXPECT_EQ(Current(), RC(4, kName));
  TypeFast("Damson");
  Press(h, SDLK_RETURN);
  EXPECT_EQ(vxDataGrid_GetCellText(g, 4, kName), u"Damson");
  EXPECT_EQ(vxDataGrid_GetCellText(g, 2, kName), u"fig");
}

// A block copied with Ctrl+C goes into a text box as lines of tab-separated
// fields; a line typed on there, Tab and all, and the box's whole text
// copied back, Ctrl+V on a cell fills the block from that cell down.
TEST_F(DataGridJourney, ABlockGoesToATextBoxAndBack) {
  vxWidget_SetBounds(g, 10, 10, 422, 200);
  VX_WIDGET* box = vxTextBox_Create(vxHost_Root(h), 61, true);
  vxWidget_SetBounds(box, 10, 220, 422, 110);
  vxHost_PumpEvents(h);
  ClickCell(1, kName);  // Apple, 12
  PressWith(SDLK_DOWN, SDL_KMOD_LSHIFT);
  PressWith(SDLK_RIGHT, SDL_KMOD_LSHIFT);
  PressWith(SDLK_C, SDL_KMOD_LCTRL);
  Click(h, 200, 270);
  ASSERT_EQ(vxHost_Focus(h), box);
  PressWith(SDLK_V, SDL_KMOD_LCTRL);
  std::u16string text = vxTextBox_GetText(box);
  std::erase(text, u'\r');
  EXPECT_EQ(text, u"Apple\t12\nfig\t7\n");
  PressWith(SDLK_END, SDL_KMOD_LCTRL);
  TypeFast("kiwi\t3");
  PressWith(SDLK_A, SDL_KMOD_LCTRL);
  PressWith(SDLK_C, SDL_KMOD_LCTRL);
  ClickCell(2, kName);
  PressWith(SDLK_V, SDL_KMOD_LCTRL);
  const std::vector<std::u16string> names{u"pear", u"Apple", u"Apple", u"fig", u"kiwi"};
  const std::vector<double> qty{4, 12, 12, 7, 3};
  for (int64_t r = 0; r < 5; ++r) {
    EXPECT_EQ(vxDataGrid_GetCellText(g, r, kName), names[size_t(r)]) << r;
    EXPECT_DOUBLE_EQ(vxDataGrid_GetCellFloat(g, r, kQty), qty[size_t(r)]) << r;
  }
}

// A virtual grid of a million rows walked from the keyboard and the mouse:
// Ctrl+End reaches the last row and shows it, a click two rows above it
// lands on that row, Page Up and Page Down come back to it, and Ctrl+Home
// goes back to the top.
void MillionNeeded(VX_WIDGET*, int64_t row, int64_t, VXDG_VALUE* v) { v->SetText(u"r" + vx::U16(std::to_string(row))); }

TEST_F(DataGridJourney, AMillionRowsWalkedToTheEndAndBack) {
  vxDataGrid_SetVirtual(g, true);
  vxDataGrid_SetCellValueNeededCallback(g, MillionNeeded);
  vxDataGrid_SetRowCount(g, 1000000);
  vxHost_PumpEvents(h);
  ClickCell(0, kName);
  PressWith(SDLK_END, SDL_KMOD_LCTRL);
  EXPECT_EQ(Current(), RC(999999, kDue));
  VXRECT cell{}, body{};
  ASSERT_TRUE(vxDataGrid_GetCellRect(g, 999999, kName, &cell));
  vxWidget_WindowRect(S()->nodes.bodyNode, &body);
  EXPECT_GE(cell.top, 0);
  EXPECT_LE(cell.bottom, body.bottom - body.top);
  ClickCell(999997, kName);
  EXPECT_EQ(Current(), RC(999997, kName));
  EXPECT_EQ(vxDataGrid_GetCellText(g, 999997, kName), u"r999997");
  Press(h, SDLK_PAGEUP);
  const int64_t up = Current().first;
  EXPECT_LT(up, 999997);
  Press(h, SDLK_PAGEDOWN);
  EXPECT_EQ(Current(), RC(999997, kName));
  PressWith(SDLK_HOME, SDL_KMOD_LCTRL);
  EXPECT_EQ(Current(), RC(0, kName));
  EXPECT_EQ(S()->layout.scrollY, 0);
}

}  // namespace datagrid_journey_test
}  // namespace ctltest
