// DataGrid editing details: masked columns and their messages, combo and
// date editors, check toggles, the edit modes, the behaviour properties that
// reset the selection, row headers, deferred row commits, context menus and
// tooltips.
#include <string>
#include <vector>

#include "base/text.h"
#include "../vxControl/control_fixture.h"
#include "datagrid_fixture.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxComboBox/vxComboBox.h"
#include "vxControls/vxDataGrid/vxDataGrid.h"
#include "vxControls/vxDataGrid/vxDataGridInternal.h"
#include "vxControls/vxDatePicker/vxDatePicker.h"
#include "vxControls/vxHost/vxImage.h"
#include "vxControls/vxHost/vxVirtual.h"
#include "vxControls/vxMaskEdit/vxMaskEdit.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace ctltest {
namespace datagrid_edit_test {

// The grid's callbacks are plain functions with no user pointer, so they report through these
// file-level globals, and SetUp empties them before each test. The log holds short text entries in
// call order, which lets a test compare the whole sequence at once.
std::vector<std::string> g_log;
// Puts the outcome and the cell into one string: a commit in row 0, column 1 logs "end+0,1", and a
// cancelled edit there logs "end-0,1".
void OnEndEdit(VX_WIDGET*, int64_t r, int64_t c, bool ok) {
  g_log.push_back((ok ? "end+" : "end-") + std::to_string(r) + "," + std::to_string(c));
}
int g_validations = 0;
bool g_allow = true;
// The comma expression counts the call first and then answers with g_allow, so refused requests
// are counted too. A test can therefore see how often the grid asks while the answer stays no.
bool OnValidating(VX_WIDGET*, int64_t) { return ++g_validations, g_allow; }
// One record per call of the context menu callback. The tests compare x and y with window pixels,
// and a row of -1 stands for the column header.
struct Menu {
  int64_t row, col;
  int32_t x, y;
  bool keyboard;
};
std::vector<Menu> g_menus;
void OnMenu(VX_WIDGET*, int64_t r, int64_t c, int32_t x, int32_t y, bool k) { g_menus.push_back({r, c, x, y, k}); }

class DataGridEdit : public ControlTest {
 protected:
  // The base set-up must run as well: it drains the event queue and makes the dark theme current.
  // Hosts a test leaves open are destroyed by the base TearDown.
  void SetUp() override {
    ControlTest::SetUp();
    g_log.clear();
    g_validations = 0;
    g_allow = true;
    g_menus.clear();
  }
  // 420 by 320 leaves a margin around the usual grid, which covers 10 to 412 across and 10 to 312
  // down.
  VX_HOST* Host() { return MakeHost(420, 320); }
  // Grid at (10, 10): cell (row, col) centre in window pixels.
  static float X(int col) { return 10.0f + 1.0f + 100.0f * float(col) + 50.0f; }
  // Adds the grid's position, its 1 pixel border, the 26 pixel header and 24 pixels a row, then
  // half a row: Y(2) = 10 + 1 + 26 + 48 + 12 = 97. X and Y hold only for an unscrolled grid with
  // 100 pixel columns and no row headers; tests that differ work out their own points.
  static float Y(int row) { return 10.0f + 1.0f + 26.0f + 24.0f * float(row) + 12.0f; }
  // Builds the usual grid with id 40, one column for each kind given, all 100 wide because X()
  // counts on that width. The id matters, since the masked editor's id is checked as 40 + 13.
  VX_WIDGET* Grid(VX_HOST* h, std::initializer_list<int32_t> kinds, int rows) {
    VX_WIDGET* g = vxDataGrid_Create(vxHost_Root(h), 40);
    vxWidget_SetBounds(g, 10, 10, 402, 302);
    for (int32_t k : kinds) vxDataGrid_AddColumnEx(g, u"Col", k, 100);
    vxDataGrid_SetRowCount(g, rows);
    vxDataGrid_SetCellEndEditCallback(g, OnEndEdit);
    vxHost_PumpEvents(h);
    return g;
  }
  // Tests fetch this pointer once and go on reading it after later events, so they rely on the
  // state staying at one address while the grid lives.
  static DataGridState* S(VX_WIDGET* g) { return vxdg::State(g); }
  // Reads the whole column record, changes the two mask fields and writes it back, so that the
  // column's title, width and kind are kept.
  static void SetMask(VX_WIDGET* g, int64_t col, int32_t kind, std::u16string_view pattern) {
    VXDATAGRID_COLUMN c;
    vxDataGrid_GetColumnInfo(g, col, &c);
    c.maskKind = kind;
    c.mask = pattern;
    vxDataGrid_SetColumnInfo(g, col, &c);
  }
  // One text column under the mask 000-000, its first cell holding 123456.
  VX_WIDGET* MaskedGrid(VX_HOST* h) {
    // The cell stores the bare digits. The dash belongs to the mask and appears only in what is
    // displayed or edited, as 123-456.
    VX_WIDGET* g = Grid(h, {VXDG_COL_TEXT}, 3);
    SetMask(g, 0, vxMask::VXMASK_FIXED, u"000-000");
    vxDataGrid_SetCellText(g, 0, 0, u"123456");
    return g;
  }
  // Sends a text event with no key-down or key-up, and the whole string arrives as one event. The
  // queue is dispatched before returning, so the caller's text need only live through the call.
  static void Type(VX_HOST* h, const char* text) {
    Push(sdltest::TextEvent(h->windowId, text));
    vxHost_PumpEvents(h);
  }
  // The first cell of a date column holds 2024-02-29; a click on it and the
  // typed text start an edit there.
  void TypeIntoFirstDateCell(VX_HOST* h, VX_WIDGET* g, const char* typed) {
    // The date is written again on each call, so a case in a loop starts from the same value
    // whatever the case before it stored.
    vxDataGrid_SetCellDate(g, 0, 0, vxDate_Make(2024, 2, 29));
    vxHost_PumpEvents(h);
    Click(h, X(0), Y(0));
    Type(h, typed);
  }
};

TEST_F(DataGridEdit, MaskedColumnsShowAndCheckTheirText) {
  VX_HOST* h = Host();
  VX_WIDGET* g = Grid(h, {VXDG_COL_TEXT, VXDG_COL_TEXT}, 3);
  SetMask(g, 0, vxMask::VXMASK_FIXED, u"000-000");
  DataGridState* s = S(g);
  vxDataGrid_SetCellText(g, 0, 0, u"123456");
  vxDataGrid_SetCellText(g, 1, 0, u"abc");
  EXPECT_EQ(vxdg::DataGrid_DisplayText(s, 0, 0), u"123-456");
  // A stored text that does not fit the mask is shown as it stands, neither blanked nor forced
  // into the pattern.
  EXPECT_EQ(vxdg::DataGrid_DisplayText(s, 1, 0), u"abc");
  struct Case {
    std::u16string text;
    bool ok;
    std::u16string result;
  } cases[] = {{u"12", false, u"Incomplete"},
               {u"xyz", false, u"Does not fit the mask"},
               {u"123456", true, u"123456"},
               {u"  ", true, u"  "}};
  // The result column has two meanings: the parsed value when the text is accepted, the message
  // when it is refused. Two blanks are accepted and kept as they are, although "12" is refused as
  // incomplete.
  for (const Case& c : cases) {
    VXDG_VALUE v;
    std::u16string message;
    EXPECT_EQ(vxdg::DataGrid_ParseCellText(s, 0, c.text, &v, &message), c.ok);
    EXPECT_EQ(c.ok ? vxdg::ValueText(v) : message, c.result);
  }
  // The masked editor has its own id, apart from the filter row's editor.
  Click(h, X(0), Y(0));
  Press(h, SDLK_F2);
  ASSERT_TRUE(s->edit.editing);
  EXPECT_EQ(s->edit.activeEditor, s->edit.maskEditor);
  EXPECT_EQ(s->edit.maskEditor->id, 40 + 13);
  EXPECT_EQ(vxMaskEdit_GetText(s->edit.maskEditor), u"123-456");
  Press(h, SDLK_ESCAPE);
  // Typing over the closed cell starts afresh instead of adding to 123456. Two of six places are
  // filled, so Return must keep the editor open with its message.
  Type(h, "98");
  ASSERT_TRUE(s->edit.editing);
  Press(h, SDLK_RETURN);
  EXPECT_TRUE(s->edit.editing);
  EXPECT_EQ(s->edit.editError, u"Incomplete");
  // The refused editor still holds 98, and the typing goes on from there: 98 followed by 7654
  // gives 987654.
  Type(h, "7654");
  Press(h, SDLK_RETURN);
  EXPECT_FALSE(s->edit.editing);
  EXPECT_EQ(vxDataGrid_GetCellText(g, 0, 0), u"987654");
}

// All four columns are edited through the same maskEditor field, one after another, so each pass
// also shows that nothing is left over from the column before. Column 2 must be left-aligned
// straight after column 1 was right-aligned.
TEST_F(DataGridEdit, MaskedEditorIsAMaskEditSetUpFromItsColumn) {
  VX_HOST* h = Host();
  VX_WIDGET* g = Grid(h, {VXDG_COL_TEXT, VXDG_COL_NUMBER, VXDG_COL_NUMBER, VXDG_COL_TEXT}, 3);
  DataGridState* s = S(g);
  struct Case {
    int32_t kind;
    std::u16string pattern;
    int32_t align;  // the column's
    int32_t boxAlign;
  } cases[] = {{vxMask::VXMASK_FIXED, u"000-000", VXDG_ALIGN_AUTO, TXT_ALIGN_LEFT},
               {vxMask::VXMASK_NUMERIC, u"0", VXDG_ALIGN_AUTO, TXT_ALIGN_RIGHT},
               // A numeric mask aligns its box right by itself; the column's alignment wins.
               {vxMask::VXMASK_NUMERIC, u"0.00", VXDG_ALIGN_LEFT, TXT_ALIGN_LEFT},
               {vxMask::VXMASK_DATE, u"yyyy-mm-dd", VXDG_ALIGN_CENTER, TXT_ALIGN_CENTER}};
  for (int col = 0; col < 4; ++col) {
    const Case& c = cases[col];
    VXDATAGRID_COLUMN info;
    vxDataGrid_GetColumnInfo(g, col, &info);
    info.maskKind = c.kind;
    info.mask = c.pattern;
    info.align = c.align;
    vxDataGrid_SetColumnInfo(g, col, &info);
  }
  vxHost_PumpEvents(h);
  for (int col = 0; col < 4; ++col) {
    SCOPED_TRACE(col);
    const Case& c = cases[col];
    Click(h, X(col), Y(0));
    Press(h, SDLK_F2);
    ASSERT_TRUE(s->edit.editing);
    VX_WIDGET* me = s->edit.activeEditor;
    ASSERT_EQ(me, s->edit.maskEditor);
    VX_WIDGET* box = vxMaskEdit_GetTextBox(me);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(me->id, 40 + 13);
    // The inner text box carries the same id as the mask edit around it.
    EXPECT_EQ(box->id, 40 + 13);
    EXPECT_EQ(vxMaskEdit_GetMaskKind(me), uint32_t(c.kind));
    EXPECT_EQ(vxMaskEdit_GetMask(me), c.pattern);
    // The mask edit's own error display is off because the grid colours the editor itself when a
    // commit is refused.
    EXPECT_FALSE(vxMaskEdit_GetShowError(me));
    EXPECT_EQ(vxMaskEdit_GetBorderWidth(me), 1);
    EXPECT_FALSE(vxTextBox_GetSelectOnFocus(box));
    EXPECT_EQ(vxMaskEdit_GetTextAlign(me), c.boxAlign);
    EXPECT_EQ(vxMaskEdit_GetFont(me), vxdg::GridFont(s));
    const auto* bs = vxWidget_StateOf<VXTEXTBOX_STATE>(box, vxTextBox_Handler);
    ASSERT_NE(bs, nullptr);
    EXPECT_EQ(bs->marginLeft, 5);
    EXPECT_EQ(bs->marginRight, 5);
    // The focus must be on the inner text box, not on the mask edit that holds it, or typed text
    // would not reach the field.
    EXPECT_EQ(vxHost_Focus(h), box);
    EXPECT_EQ(me->x, vxdg::ColumnLeft(s, vxdg::GetMetrics(s), col));
    EXPECT_EQ(me->width, 100);
    EXPECT_EQ(box->width, 100);
    Press(h, SDLK_ESCAPE);
    EXPECT_FALSE(s->edit.editing);
    EXPECT_FALSE(vxWidget_IsVisible(me));
    // Cancelling hands the focus back to the grid's body, so that keys reach the grid again and
    // the next F2 can open an editor.
    EXPECT_EQ(vxHost_Focus(h), s->nodes.bodyNode);
  }
}

// An empty error in a case means that Return commits, closes the editor and moves to row 1. A
// message means that the editor stays open on row 0 and the cell keeps its old text. The year
// separates the two full dates: 2023 has no 29 February, 2024 has one.
TEST_F(DataGridEdit, TypingIntoAClosedMaskedCellFeedsTheMaskEdit) {
  struct Case {
    int32_t column;  // 0 text, 1 number
    int32_t kind;
    std::u16string pattern;
    const char* typed;
    std::u16string shown;   // the editor's text after the typing
    std::u16string error;   // after Return; empty: committed and moved down
    std::u16string stored;  // the cell's text afterwards
  } cases[] = {
      {0, vxMask::VXMASK_FIXED, u"000-000", "98", u"98_-___", u"Incomplete", u"123456"},
      {0, vxMask::VXMASK_FIXED, u"000-000", "987654", u"987-654", u"", u"987654"},
      // A refused first key leaves nothing entered: the cell is emptied, as
      // typing over a cell replaces what it held.
      {0, vxMask::VXMASK_FIXED, u"000-000", "x", u"___-___", u"", u""},
      {0, vxMask::VXMASK_DATE, u"yyyy-mm-dd", "2024", u"2024-__-__", u"Incomplete", u"123456"},
      {0, vxMask::VXMASK_DATE, u"yyyy-mm-dd", "20230229", u"2023-02-29", u"Not a real date", u"123456"},
      {0, vxMask::VXMASK_DATE, u"yyyy-mm-dd", "20240229", u"2024-02-29", u"", u"2024-02-29"},
      {1, vxMask::VXMASK_NUMERIC, u"0", "42", u"42", u"", u"42"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    VX_HOST* h = Host();
    VX_WIDGET* g = Grid(h, {VXDG_COL_TEXT, VXDG_COL_NUMBER}, 3);
    SetMask(g, c.column, c.kind, c.pattern);
    // The text goes into column 0 even when the case edits column 1, so the number cell starts out
    // empty.
    vxDataGrid_SetCellText(g, 0, 0, u"123456");
    DataGridState* s = S(g);
    Click(h, X(c.column), Y(0));
    Type(h, c.typed);
    ASSERT_TRUE(s->edit.editing);
    ASSERT_EQ(s->edit.activeEditor, s->edit.maskEditor);
    VX_WIDGET* box = vxMaskEdit_GetTextBox(s->edit.maskEditor);
    EXPECT_EQ(vxHost_Focus(h), box);
    EXPECT_EQ(vxMaskEdit_GetText(s->edit.maskEditor), c.shown);
    Press(h, SDLK_RETURN);
    EXPECT_EQ(s->edit.editError, c.error);
    EXPECT_EQ(s->edit.editing != 0, !c.error.empty());
    EXPECT_EQ(s->sel.currentRow, c.error.empty() ? 1 : 0);
    // What is stored depends on the kind of mask: the fixed mask drops its dash (987-654 is stored
    // as 987654), while the date mask keeps its dashes (2024-02-29).
    EXPECT_EQ(vxDataGrid_GetCellText(g, 0, c.column), c.stored);
    // Destroys the case's window here; otherwise the windows of all the cases would stay open
    // together until TearDown.
    vxHost_Destroy(h);
  }
}

TEST_F(DataGridEdit, RejectedMaskedCommitColoursTheInnerTextBox) {
  VX_HOST* h = Host();
  VX_WIDGET* g = MaskedGrid(h);
  DataGridState* s = S(g);
  Click(h, X(0), Y(0));
  Type(h, "12");
  ASSERT_EQ(s->edit.activeEditor, s->edit.maskEditor);
  VX_WIDGET* box = vxMaskEdit_GetTextBox(s->edit.maskEditor);
  VXTEXTBOX_COLORS before{};
  vxTextBox_GetColors(box, &before);
  // If the normal border already had the error colour, the comparisons after the refused commit
  // would prove nothing, so the test stops here.
  ASSERT_NE(before.BorderColor, s->colors.ErrorColor);
  Press(h, SDLK_RETURN);
  ASSERT_TRUE(s->edit.editing);
  EXPECT_EQ(s->edit.editError, u"Incomplete");
  EXPECT_TRUE(s->edit.editorShowsError);
  VXTEXTBOX_COLORS c{};
  vxTextBox_GetColors(box, &c);
  EXPECT_EQ(c.BorderColor, s->colors.ErrorColor);
  // The box still has the focus, so the focused border has to change as well as the plain one.
  EXPECT_EQ(c.FocusBorderColor, s->colors.ErrorColor);
  // With ShowError off the MaskEdit adds no error look of its own: the
  // grid's colours are the only sign, and they go with the edit.
  const auto* bs = vxWidget_StateOf<VXTEXTBOX_STATE>(box, vxTextBox_Handler);
  ASSERT_NE(bs, nullptr);
  EXPECT_FALSE(bs->error);
  EXPECT_EQ(vxHost_Focus(h), box);
  Press(h, SDLK_ESCAPE);
  EXPECT_FALSE(s->edit.editing);
  EXPECT_FALSE(s->edit.editorShowsError);
  vxTextBox_GetColors(box, &c);
  // The colours saved before the error must come back; an editor left in the error colour would
  // look refused the next time it opens.
  EXPECT_EQ(c.BorderColor, before.BorderColor);
  EXPECT_EQ(c.FocusBorderColor, before.FocusBorderColor);
  EXPECT_EQ(vxDataGrid_GetCellText(g, 0, 0), u"123456");
}

TEST_F(DataGridEdit, MaskedEditorSelectsAllOnlyWhenAskedAndNotTyping) {
  VX_HOST* h = Host();
  VX_WIDGET* g = MaskedGrid(h);
  DataGridState* s = S(g);
  for (bool selectAll : {false, true}) {
    SCOPED_TRACE(selectAll);
    vxDataGrid_SetEditSelectAll(g, selectAll);
    Click(h, X(0), Y(0));
    Press(h, SDLK_F2);
    ASSERT_EQ(s->edit.activeEditor, s->edit.maskEditor);
    int32_t a = -1, b = -1;
    vxTextBox_GetSel(vxMaskEdit_GetTextBox(s->edit.maskEditor), &a, &b);
    // The text in the box is 123-456, seven characters with the dash, so selecting all means 0 to
    // 7. With the option off, any other selection passes.
    EXPECT_EQ(a == 0 && b == 7, selectAll);
    Press(h, SDLK_ESCAPE);
  }
}

TEST_F(DataGridEdit, DateMasksSpinWithUpAndDownWhereOtherMasksMove) {
  struct Case {
    int32_t kind;
    std::u16string pattern;
    std::u16string value;
    std::u16string afterDown;  // the editor's text; empty: the edit closed and the cell below is current
  } cases[] = {{vxMask::VXMASK_FIXED, u"000-000", u"123456", u""},
               {vxMask::VXMASK_DATE, u"yyyy-mm-dd", u"2024-02-29", u"2024-02-28"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    VX_HOST* h = Host();
    VX_WIDGET* g = Grid(h, {VXDG_COL_TEXT}, 3);
    SetMask(g, 0, c.kind, c.pattern);
    vxDataGrid_SetCellText(g, 0, 0, c.value);
    DataGridState* s = S(g);
    Click(h, X(0), Y(0));
    Press(h, SDLK_F2);
    ASSERT_EQ(s->edit.activeEditor, s->edit.maskEditor);
    // Down means two things here. Under the fixed mask it commits and moves to row 1; under the
    // date mask it takes the day from 29 to 28 and the editor stays open until Return stores the
    // new date.
    Press(h, SDLK_DOWN);
    EXPECT_EQ(s->edit.editing != 0, !c.afterDown.empty());
    EXPECT_EQ(s->sel.currentRow, c.afterDown.empty() ? 1 : 0);
    if (!c.afterDown.empty()) {
      EXPECT_EQ(vxMaskEdit_GetText(s->edit.maskEditor), c.afterDown);
      Press(h, SDLK_RETURN);
      EXPECT_EQ(vxDataGrid_GetCellText(g, 0, 0), c.afterDown);
    }
    vxHost_Destroy(h);
  }
}

TEST_F(DataGridEdit, MaskedEditorPaintsInBothThemes) {
  for (int dark = 0; dark < 2; ++dark) {
    SCOPED_TRACE(dark);
    const VXTHEME_COLORS theme = dark ? vxTheme_Dark() : vxTheme_Light();
    // The theme is made current before the host and the grid exist, so both are created under it.
    vxTheme_SetCurrent(&theme);
    VX_HOST* h = Host();
    VX_WIDGET* g = Grid(h, {VXDG_COL_TEXT, VXDG_COL_NUMBER, VXDG_COL_TEXT}, 4);
    SetMask(g, 0, vxMask::VXMASK_FIXED, u"(000) 000-0000");
    SetMask(g, 1, vxMask::VXMASK_NUMERIC, u"0.00");
    for (int r = 0; r < 4; ++r) {
      // Nine digits plus the row number make ten, which is what the three digit groups of (000)
      // 000-0000 hold: row 1 stores 5550123401.
      vxDataGrid_SetCellText(g, r, 0, u"555012340" + std::u16string(1, char16_t(u'0' + r)));
      vxDataGrid_SetCellFloat(g, r, 1, 1.5 * r);
      vxDataGrid_SetCellText(g, r, 2, u"Row " + std::u16string(1, char16_t(u'A' + r)));
    }
    VXDATAGRID_COLUMN info;
    vxDataGrid_GetColumnInfo(g, 0, &info);
    // Widening column 0 puts X() out of step with this grid, so the click below uses the middle of
    // the 140 pixel cell, 70 from its left edge.
    info.width = 140;
    vxDataGrid_SetColumnInfo(g, 0, &info);
    DataGridState* s = S(g);
    vxHost_PumpEvents(h);
    Click(h, 10 + 1 + 70, Y(1));
    Type(h, "555");
    ASSERT_EQ(s->edit.activeEditor, s->edit.maskEditor);
    EXPECT_EQ(vxMaskEdit_GetText(s->edit.maskEditor), u"(555) ___-____");
    VX_WIDGET* me = s->edit.maskEditor;
    VXRECT cell{};
    // The rectangle has to be in window coordinates because CountColor reads the host's pixels.
    vxWidget_WindowRect(me, &cell);
    vxHost_Render(h, true);
    Shot(h, dark ? "datagrid_maskedit_dark" : "datagrid_maskedit_light");
    EXPECT_EQ(CountColor(h, cell, s->colors.ErrorColor), 0);
    Press(h, SDLK_RETURN);
    ASSERT_TRUE(s->edit.editing);
    vxHost_Render(h, true);
    Shot(h, dark ? "datagrid_maskedit_error_dark" : "datagrid_maskedit_error_light");
    // Two lines across the editor account for 2 * 140 = 280 pixels. Asking for more than that
    // means the error colour must show beyond a top and a bottom edge.
    EXPECT_GT(CountColor(h, cell, s->colors.ErrorColor), 2 * me->width);
    vxHost_Destroy(h);
  }
}

TEST_F(DataGridEdit, ComboColumnsStoreTheIndexForWholeNumbers) {
  VX_HOST* h = Host();
  VX_WIDGET* g = vxDataGrid_Create(vxHost_Root(h), 40);
  vxWidget_SetBounds(g, 10, 10, 402, 302);
  // With whole numbers as its value kind, the column stores the index of the item and not its
  // text.
  vxDataGrid_AddColumnEx(g, u"Pick", VXDG_COL_COMBO, 100, kKindWhole);
  vxDataGrid_SetColumnItems(g, 0, u"red|green|blue");
  vxDataGrid_SetRowCount(g, 2);
  DataGridState* s = S(g);
  VXDG_VALUE v;
  v.SetInt(1);
  vxdg::SetCellValue(s, 0, 0, v);
  // Index 7 lies beyond the three items, so the display falls back to the number itself.
  v.SetInt(7);
  vxdg::SetCellValue(s, 1, 0, v);
  EXPECT_EQ(vxdg::DataGrid_DisplayText(s, 0, 0), u"green");
  EXPECT_EQ(vxdg::DataGrid_DisplayText(s, 1, 0), u"7");
  vxHost_PumpEvents(h);
  Click(h, X(0), Y(0));
  Press(h, SDLK_F2);
  ASSERT_EQ(s->edit.activeEditor, s->edit.comboEditor);
  EXPECT_EQ(vxComboBox_GetCurSel(s->edit.comboEditor), 1);
  // Sets the choice on the editor directly, without opening its list; Return must then read the
  // index from the editor and store 2.
  vxComboBox_SetCurSel(s->edit.comboEditor, 2);
  Press(h, SDLK_RETURN);
  EXPECT_FALSE(s->edit.editing);
  EXPECT_EQ(vxdg::GetCellValue(s, 0, 0).i, 2);
  EXPECT_EQ(s->sel.currentRow, 1);
}

// A combo cell whose value is none of its items, or whose column has no
// items, opens its box with nothing chosen. Looking at it and leaving it,
// by Enter, a click elsewhere or Tab, keeps the value; a choice made in the
// box still goes into the cell.
void OnComboChanged(VX_WIDGET*, int64_t r, int64_t c) {
  g_log.push_back("changed" + std::to_string(r) + "," + std::to_string(c));
}

TEST_F(DataGridEdit, ComboCellsKeepAValueThatIsNoneOfTheItems) {
  VX_HOST* h = Host();
  VX_WIDGET* g = Grid(h, {VXDG_COL_COMBO, VXDG_COL_COMBO, VXDG_COL_TEXT}, 3);
  vxDataGrid_SetColumnItems(g, 0, u"red|green|blue");
  vxDataGrid_SetCellValueChangedCallback(g, OnComboChanged);
  DataGridState* s = S(g);
  struct Case {
    const char* how;
    int col;
  } cases[] = {{"F2 Enter", 0}, {"double click, click", 0}, {"typed, Tab", 0},
               {"F2 Enter", 1}, {"double click, click", 1}, {"typed, Tab", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.how) + " in column " + std::to_string(c.col));
    // Purple is not among column 0's items, and column 1 has no items at all. It is written again
    // for each case, so that a value lost in one case does not spoil the next.
    vxDataGrid_SetCellText(g, 0, c.col, u"purple");
    vxHost_PumpEvents(h);
    Click(h, X(c.col), Y(0));
    // Cleared after the text is set and the cell is clicked, so that the log covers the edit
    // alone.
    g_log.clear();
    const std::string how = c.how;
    if (how == "F2 Enter") {
      Press(h, SDLK_F2);
      ASSERT_EQ(s->edit.activeEditor, s->edit.comboEditor);
      EXPECT_EQ(vxComboBox_GetCurSel(s->edit.comboEditor), -1);
      Press(h, SDLK_RETURN);
    } else if (how == "typed, Tab") {
      // The typed letter opens the editor but must choose nothing, even though "green" begins with
      // it.
      Type(h, "g");
      ASSERT_TRUE(s->edit.editing);
      Press(h, SDLK_TAB);
    } else {
      DoubleClick(h, X(c.col), Y(0));
      ASSERT_TRUE(s->edit.editing);
      // The third column is plain text and row 2 is away from the edited cell, so this click ends
      // the edit without opening another combo.
      Click(h, X(2), Y(2));
    }
    EXPECT_FALSE(s->edit.editing);
    EXPECT_EQ(vxDataGrid_GetCellText(g, 0, c.col), u"purple");
    // Both callbacks write to the same log, so a list with the single "end+" entry also shows that
    // no value change was reported.
    EXPECT_EQ(g_log, (std::vector<std::string>{"end+0," + std::to_string(c.col)}));
  }
  // A choice is stored: Down in the closed box picks the first item.
  Click(h, X(0), Y(0));
  Press(h, SDLK_F2);
  // Nothing is chosen when the box opens (-1), so one Down lands on index 0, "red".
  Press(h, SDLK_DOWN);
  Press(h, SDLK_RETURN);
  EXPECT_EQ(vxDataGrid_GetCellText(g, 0, 0), u"red");
}

// A copied combo cell holds its item's text; pasting it back picks the item.
TEST_F(DataGridEdit, ComboCellsPasteBackAsTheirItems) {
  VX_HOST* h = Host();
  VX_WIDGET* g = vxDataGrid_Create(vxHost_Root(h), 40);
  vxWidget_SetBounds(g, 10, 10, 402, 302);
  vxDataGrid_AddColumnEx(g, u"Pick", VXDG_COL_COMBO, 100, kKindWhole);
  vxDataGrid_AddColumnEx(g, u"Name", VXDG_COL_COMBO, 100);
  vxDataGrid_SetColumnItems(g, 0, u"red|green|blue");
  vxDataGrid_SetColumnItems(g, 1, u"Ann|Bob");
  vxDataGrid_SetRowCount(g, 4);
  DataGridState* s = S(g);
  VXDG_VALUE v;
  v.SetInt(1);
  vxdg::SetCellValue(s, 0, 0, v);
  vxDataGrid_SetCellText(g, 0, 1, u"Bob");
  vxHost_PumpEvents(h);
  Click(h, X(0), Y(0));
  // The fixture's mouse events carry no modifier, so Shift has to be held in SDL's own state
  // during the click, and released afterwards or it would affect later events.
  SDL_SetModState(SDL_KMOD_LSHIFT);
  Click(h, X(1), Y(0));
  SDL_SetModState(SDL_KMOD_NONE);
  Press(h, SDLK_C, SDL_KMOD_LCTRL);
  // Cells are separated by a tab and the row ends with a carriage return and line feed. Column 0
  // stores 1 but copies as "green".
  EXPECT_EQ(vxClipboard_GetText(), u"green\tBob\r\n");
  Click(h, X(0), Y(1));
  Press(h, SDLK_V, SDL_KMOD_LCTRL);
  EXPECT_EQ(vxdg::GetCellValue(s, 1, 0).kind, kKindWhole);
  // The pasted "green" has to become index 1 again, as a whole number and not as text.
  EXPECT_EQ(vxdg::GetCellValue(s, 1, 0).i, 1);
  EXPECT_EQ(vxDataGrid_GetCellText(g, 1, 1), u"Bob");
  struct Case {
    const char16_t* text;
    int64_t index;                // -1: nothing stored
    const char16_t* name;
  } cases[] = {{u" BLUE \tann", 2, u"Ann"},  // the item's own spelling
               {u"2\tCarl", 2, u"Carl"},     // a number is an index; a text is kept
               {u"pink\t", -1, u""}};
  const int row = 2;  // emptied again for each case
  for (const Case& c : cases) {
    vxDataGrid_SetRowCount(g, 2);
    // Cutting the grid to two rows and growing it again discards row 2, so the refused "pink" is
    // judged on an empty cell and not on what an earlier case stored.
    vxDataGrid_SetRowCount(g, 4);
    vxClipboard_SetText(c.text);
    Click(h, X(0), Y(row));
    Press(h, SDLK_V, SDL_KMOD_LCTRL);
    const VXDG_VALUE got = vxdg::GetCellValue(s, row, 0);
    if (c.index < 0) {
      // A text that is no item cannot become an index, so the whole-number cell stays empty. The
      // text column beside it accepts "Carl" although that is no item either.
      EXPECT_EQ(got.kind, kKindEmpty);
    } else {
      EXPECT_EQ(got.kind, kKindWhole);
      EXPECT_EQ(got.i, c.index);
    }
    EXPECT_EQ(vxDataGrid_GetCellText(g, row, 1), c.name);
  }
}

TEST_F(DataGridEdit, DateEditorIsWideEnoughInANarrowColumn) {
  VX_HOST* h = Host();
  VX_WIDGET* g = vxDataGrid_Create(vxHost_Root(h), 40);
  vxWidget_SetBounds(g, 10, 10, 402, 302);
  vxDataGrid_AddColumnEx(g, u"Due", VXDG_COL_DATE, 40);
  vxDataGrid_SetRowCount(g, 2);
  vxDataGrid_SetCellDate(g, 0, 0, vxDate_Make(2024, 2, 29));
  DataGridState* s = S(g);
  vxHost_PumpEvents(h);
  Click(h, 10 + 1 + 20, Y(0));
  Press(h, SDLK_F2);
  ASSERT_EQ(s->edit.activeEditor, s->edit.dateEditor);
  // The editor needs room for a full date, the calendar icon and 24 pixels more. The column is
  // only 40 wide, so the editor has to be wider than its cell.
  const int32_t need = vxFont_UTextWidth(vxdg::GridFont(s), u"0000-00-00") + vxDatePicker_GetIconWidth(s->edit.dateEditor) + 24;
  EXPECT_GE(s->edit.dateEditor->width, need);
  VXDATE d{};
  ASSERT_TRUE(vxDatePicker_GetDate(s->edit.dateEditor, &d));
  EXPECT_EQ(d.Day, 29);
  Press(h, SDLK_ESCAPE);
  EXPECT_FALSE(s->edit.editing);
}

// The date field reads its own text when it loses the focus; a click away
// from the cell must still leave the grid what was typed.
TEST_F(DataGridEdit, DateTypedIntoACellSurvivesAClickElsewhere) {
  VX_HOST* h = Host();
  VX_WIDGET* g = vxDataGrid_Create(vxHost_Root(h), 40);
  // This grid ends at y = 212, which leaves room below it for the text box at 240 to 268; the
  // click at (50, 254) lands in the middle of that box.
  vxWidget_SetBounds(g, 10, 10, 402, 202);
  vxDataGrid_AddColumnEx(g, u"Due", VXDG_COL_DATE, 100);
  vxDataGrid_AddColumnEx(g, u"Note", VXDG_COL_TEXT, 100);
  vxDataGrid_SetRowCount(g, 3);
  vxDataGrid_SetCellEndEditCallback(g, OnEndEdit);
  VX_WIDGET* other = vxTextBox_Create(vxHost_Root(h), 41, false);
  vxWidget_SetBounds(other, 10, 240, 200, 28);
  DataGridState* s = S(g);
  VX_WIDGET* inner = nullptr;
  struct Case {
    const char* typed;
    bool clickOther;  // on the text box outside the grid, else on another cell
    std::u16string cell;
    std::u16string error;  // the editor stays open with it
  } cases[] = {{"2027-01-02", false, u"2027-01-02", u""},
               {"2028-02-29", true, u"2028-02-29", u""},
               {"1/2/2027", false, u"2024-02-29", u"Not a date (yyyy-mm-dd)"},
               {"31.12.2026", true, u"2024-02-29", u"Not a date (yyyy-mm-dd)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TypeIntoFirstDateCell(h, g, c.typed);
    ASSERT_EQ(s->edit.activeEditor, s->edit.dateEditor);
    inner = vxDatePicker_GetTextBox(s->edit.dateEditor);
    if (c.clickOther) {
      Click(h, 50, 254);
      // The focus has left the grid altogether, and what follows from that may come on a later
      // tick, so events are pumped for a while before checking.
      PumpFor(h, 150);
    } else {
      Click(h, X(1), Y(1));
    }
    EXPECT_EQ(vxDataGrid_GetCellText(g, 0, 0), c.cell);
    EXPECT_EQ(s->edit.editError, c.error);
    if (c.error.empty()) {
      EXPECT_FALSE(s->edit.editing);
      continue;
    }
    // What was refused is still there to be put right.
    ASSERT_TRUE(s->edit.editing);
    EXPECT_EQ(vxTextBox_GetText(inner), vx::U16(c.typed));
    EXPECT_EQ(vxHost_Focus(h), inner);
    // Closes the refused editor, so that the next case can click the cell and type into it from a
    // closed state.
    Press(h, SDLK_ESCAPE);
    EXPECT_FALSE(s->edit.editing);
  }
}

// The calendar opened from a date typed into a cell starts on that date,
// and Enter there puts it into the cell; after a text the column refuses,
// the day picked is what the cell gets, not the refused text.
TEST_F(DataGridEdit, CalendarOpenedFromATypedDateKeepsItOrThePickedDay) {
  if (!UseInWindowPopups()) GTEST_SKIP() << "needs a process of its own (in-window popups)";
  // Runs before the host is created, once the process is known to use in-window popups.
  vxVirtual_InitModule();
  VX_HOST* h = Host();
  VX_WIDGET* g = Grid(h, {VXDG_COL_DATE}, 3);
  DataGridState* s = S(g);
  struct Case {
    const char* typed;
    const char* keys;  // in the calendar, before Enter
    std::u16string cell;
  } cases[] = {{"2027-01-02", "", u"2027-01-02"}, {"1/2/2027", "r", u"2024-03-01"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TypeIntoFirstDateCell(h, g, c.typed);
    ASSERT_EQ(s->edit.activeEditor, s->edit.dateEditor);
    Press(h, SDLK_F4);
    ASSERT_TRUE(vxDatePicker_IsDropDownOpen(s->edit.dateEditor));
    // The letter r stands for Right. The refused 1/2/2027 leaves the calendar on the cell's own
    // date, so one step from 29 February 2024 gives 1 March.
    for (const char* k = c.keys; *k; ++k) Press(h, *k == 'r' ? SDLK_RIGHT : SDLK_LEFT);
    // Two Returns are needed: the first picks the day and closes the calendar, the second commits
    // the cell's editor.
    Press(h, SDLK_RETURN);
    EXPECT_FALSE(vxDatePicker_IsDropDownOpen(s->edit.dateEditor));
    Press(h, SDLK_RETURN);
    EXPECT_FALSE(s->edit.editing);
    EXPECT_EQ(s->edit.editError, u"");
    EXPECT_EQ(vxDataGrid_GetCellText(g, 0, 0), c.cell);
    // Normally does nothing; after a failed check it closes the editor, so that the next case does
    // not type into it.
    if (s->edit.editing) Press(h, SDLK_ESCAPE);
  }
}

// A press on a button outside the grid takes the focus from the cell's
// editor, and the button clicks on the release, which a quick click or a
// tap on a touchpad sends at once: the OK of a dialog must find in the cell
// what was typed, whatever the editor, and not the value before it. A value
// the column refuses stays out of the cell, and the editor takes the focus
// back to have it put right.
VX_WIDGET* g_clickedGrid = nullptr;
std::u16string g_cellAtClick;
// Reads the cell from inside the click callback, the moment at which a dialog's OK would read it.
// A check made after the dispatch could pass although the commit came too late.
void OnOkClick(VX_WIDGET*, int32_t) { g_cellAtClick = vxDataGrid_GetCellText(g_clickedGrid, 0, 0); }

TEST_F(DataGridEdit, WhatWasTypedIsInTheCellWhenAButtonOutsideClicks) {
  struct Case {
    const char* name;
    int32_t kind;
    const char16_t* mask;  // null: none
    const char* typed;     // null: F2 and Down in the combo editor
    std::u16string cell;   // when the button's click runs
    bool refused;
  } cases[] = {{"text", VXDG_COL_TEXT, nullptr, "Tea", u"Tea", false},
               {"number", VXDG_COL_NUMBER, nullptr, "42", u"42", false},
               {"masked", VXDG_COL_TEXT, u"000-000", "123456", u"123456", false},
               {"date", VXDG_COL_DATE, nullptr, "2027-01-02", u"2027-01-02", false},
               {"combo", VXDG_COL_COMBO, nullptr, nullptr, u"green", false},
               {"refused number", VXDG_COL_NUMBER, nullptr, "abc", u"", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VX_HOST* h = Host();
    // The click callback is not told about the grid, so the pointer is set again for each case; it
    // is valid only until that case's host is destroyed.
    VX_WIDGET* g = g_clickedGrid = vxDataGrid_Create(vxHost_Root(h), 40);
    vxWidget_SetBounds(g, 10, 10, 402, 202);
    vxDataGrid_AddColumnEx(g, u"Col", c.kind, 100);
    if (c.mask) SetMask(g, 0, vxMask::VXMASK_FIXED, c.mask);
    if (c.kind == VXDG_COL_COMBO) vxDataGrid_SetColumnItems(g, 0, u"red|green|blue");
    vxDataGrid_SetRowCount(g, 2);
    if (c.kind == VXDG_COL_COMBO) vxDataGrid_SetCellText(g, 0, 0, u"red");
    VX_WIDGET* ok = vxButton_Create(vxHost_Root(h), 41);
    vxWidget_SetBounds(ok, 10, 240, 100, 30);
    vxButton_SetText(ok, u"OK");
    vxButton_SetClickCallback(ok, OnOkClick);
    DataGridState* s = S(g);
    vxHost_PumpEvents(h);
    Click(h, X(0), Y(0));
    if (c.typed) {
      Type(h, c.typed);
    } else {
      Press(h, SDLK_F2);
      // The cell holds "red", index 0, so Down in the closed box moves to index 1, "green".
      Press(h, SDLK_DOWN);
    }
    ASSERT_TRUE(s->edit.editing);
    // The marker tells a button that did not click from a click that found an empty cell, which is
    // what the refused number expects.
    g_cellAtClick = u"(no click)";
    // The button covers 10 to 110 by 240 to 270, so this is its centre. Press and release are
    // queued together and dispatched in one go, which leaves no pause in which a delayed commit
    // could run.
    Click(h, 60, 255);
    EXPECT_EQ(g_cellAtClick, c.cell);
    if (c.refused) {
      // The focus may come back some time after the click, so the test waits for it instead of
      // checking at once.
      EXPECT_TRUE(PumpUntil(h, [&] { return vxdg::FocusWithin(s->edit.activeEditor); }));
      EXPECT_TRUE(s->edit.editing);
      EXPECT_EQ(s->edit.editError, u"Not a number");
    } else {
      EXPECT_FALSE(s->edit.editing);
      EXPECT_EQ(vxHost_Focus(h), ok);
    }
    vxHost_Destroy(h);
  }
}

TEST_F(DataGridEdit, SpaceTogglesACheckCellAndNoSpaceReachesAnEditor) {
  VX_HOST* h = Host();
  VX_WIDGET* g = Grid(h, {VXDG_COL_TEXT, VXDG_COL_CHECK}, 3);
  DataGridState* s = S(g);
  Click(h, X(0), Y(1));
  // The check cell is reached by key, because a click on it would already toggle it.
  Press(h, SDLK_RIGHT);
  Push(Key(h, true, SDLK_SPACE));
  // A real space bar sends a text event as well as the key. The key has toggled the cell by then,
  // and the text must not go on to open an editor.
  Push(sdltest::TextEvent(h->windowId, " "));
  Push(Key(h, false, SDLK_SPACE));
  vxHost_PumpEvents(h);
  EXPECT_TRUE(vxDataGrid_GetCellBool(g, 1, 1));
  EXPECT_FALSE(s->edit.editing);
  // The toggle counts as a change to row 1, which then waits for its row commit just as a typed
  // value would.
  EXPECT_EQ(s->edit.pendingRow, 1);
  // A plain click on a check cell toggles it back.
  Click(h, X(1), Y(1));
  EXPECT_FALSE(vxDataGrid_GetCellBool(g, 1, 1));
}

TEST_F(DataGridEdit, EditModesDecideWhatStartsAnEdit) {
  VX_HOST* h = Host();
  VX_WIDGET* g = Grid(h, {VXDG_COL_TEXT}, 3);
  DataGridState* s = S(g);
  Click(h, X(0), Y(0));
  vxDataGrid_SetEditMode(g, VXDG_EDIT_ONF2);
  Type(h, "a");
  EXPECT_FALSE(s->edit.editing);
  vxDataGrid_SetEditMode(g, VXDG_EDIT_ONKEYSTROKE);
  // Asks the body directly whether it took the key, which says more than that no edit began.
  EXPECT_FALSE(BodyKeyHandled(s, SDLK_F2));
  EXPECT_FALSE(s->edit.editing);
  vxDataGrid_SetEditMode(g, VXDG_EDIT_ONENTER);
  // In this mode moving the current cell is enough: Down goes to row 1 and the editor opens there
  // with no further key.
  Press(h, SDLK_DOWN);
  EXPECT_TRUE(s->edit.editing);
  EXPECT_EQ(s->edit.editRow, 1);
}

TEST_F(DataGridEdit, ReadOnlyCancelsTheEditAndRemovesTheNewRowLine) {
  VX_HOST* h = Host();
  VX_WIDGET* g = Grid(h, {VXDG_COL_TEXT}, 2);
  vxDataGrid_SetAllowAddRows(g, true);
  DataGridState* s = S(g);
  // Two data rows and the line for adding a new one make three.
  EXPECT_EQ(vxdg::ShownRowCount(s), 3);
  Click(h, X(0), Y(0));
  Type(h, "typed");
  ASSERT_TRUE(s->edit.editing);
  // The edit is cancelled, not committed: the log gets "end-0,0", the typed text is dropped and
  // the extra line goes away.
  vxDataGrid_SetReadOnly(g, true);
  EXPECT_FALSE(s->edit.editing);
  EXPECT_EQ(g_log, (std::vector<std::string>{"end-0,0"}));
  EXPECT_EQ(vxDataGrid_GetCellText(g, 0, 0), u"");
  EXPECT_EQ(vxdg::ShownRowCount(s), 2);
}

TEST_F(DataGridEdit, SelectionPropertiesResetTheSelection) {
  VX_HOST* h = Host();
  VX_WIDGET* g = Grid(h, {VXDG_COL_TEXT, VXDG_COL_TEXT, VXDG_COL_TEXT}, 6);
  DataGridState* s = S(g);
  Click(h, X(1), Y(1));
  // Puts a block of several cells straight into the state, so that the next call has something to
  // shrink. With multiple selection off, only the current cell (1, 1) may remain.
  s->sel.selection.rects = {{0, 4, 0, 1}};
  vxDataGrid_SetMultiSelect(g, false);
  ASSERT_EQ(s->sel.selection.rects.size(), 1u);
  EXPECT_EQ(s->sel.selection.rects[0], (CellRect{1, 1, 1, 1}));
  // Setting the unit it already has still clears the selection; it is not skipped as a change to
  // nothing.
  vxDataGrid_SetSelectionUnit(g, vxDataGrid_GetSelectionUnit(g));
  EXPECT_TRUE(s->sel.selection.Empty());
  vxDataGrid_SetMultiSelect(g, true);
  vxDataGrid_SetSelectionUnit(g, VXDG_SEL_ROW);
  SDL_SetModState(SDL_KMOD_LCTRL);
  // Ctrl is given both in SDL's state and in the key event, so it is seen whichever of the two is
  // read. With rows as the unit, no cell rectangle may appear.
  Press(h, SDLK_SPACE, SDL_KMOD_LCTRL);
  SDL_SetModState(SDL_KMOD_NONE);
  EXPECT_TRUE(s->sel.selection.rects.empty());
}

TEST_F(DataGridEdit, RowHeadersSelectRowsAndTheCornerSelectsAll) {
  VX_HOST* h = Host();
  VX_WIDGET* g = Grid(h, {VXDG_COL_TEXT, VXDG_COL_TEXT}, 6);
  vxDataGrid_ShowRowHeaders(g, true);
  DataGridState* s = S(g);
  // Row headers take the space at the left edge, so x = 23 falls on a header; X() leaves them out
  // of its sum.
  Click(h, 10 + 1 + 12, Y(2));
  ASSERT_EQ(s->sel.selection.rowRanges.size(), 1u);
  EXPECT_EQ(s->sel.selection.rowRanges[0], (RowRange{2, 2}));
  EXPECT_EQ(s->sel.currentRow, 2);
  SDL_SetModState(SDL_KMOD_LSHIFT);
  // Shift extends from the row clicked first, so the single range grows from 2 to 2 up to 2 to 4
  // and no second range is added.
  Click(h, 10 + 1 + 12, Y(4));
  SDL_SetModState(SDL_KMOD_NONE);
  EXPECT_EQ(s->sel.selection.rowRanges[0], (RowRange{2, 4}));
  // The same x, but 13 pixels down the 26 pixel column header: the corner where the two headers
  // meet.
  Click(h, 10 + 1 + 12, 10 + 1 + 13);
  EXPECT_TRUE(s->sel.selection.all);
}

TEST_F(DataGridEdit, FocusLeavingTheGridAsksRowValidatingOnEveryTick) {
  VX_HOST* h = Host();
  VX_WIDGET* g = Grid(h, {VXDG_COL_TEXT, VXDG_COL_TEXT}, 3);
  VX_WIDGET* other = vxTextBox_Create(vxHost_Root(h), 90, false);
  vxWidget_SetBounds(other, 0, 0, 10, 10);
  vxDataGrid_SetRowValidatingCallback(g, OnValidating);
  DataGridState* s = S(g);
  Click(h, X(0), Y(0));
  Type(h, "v");
  Press(h, SDLK_TAB);
  // Tab stores the cell but stays in row 0, so the row is still waiting and its validation has not
  // been asked for yet.
  ASSERT_EQ(s->edit.pendingRow, 0);
  EXPECT_EQ(g_validations, 0);
  g_validations = 0;
  g_allow = false;
  vxHost_SetFocus(h, other);
  // A refusal must not drop the row: the grid has to ask again by itself, at least three times
  // within two seconds, with the row still pending.
  EXPECT_TRUE(PumpUntil(h, [] { return g_validations >= 3; }, 2000));
  EXPECT_EQ(s->edit.pendingRow, 0);
  g_allow = true;
  // Once the callback agrees, the next request commits the row, and a negative pendingRow means
  // that none is waiting.
  EXPECT_TRUE(PumpUntil(h, [&] { return s->edit.pendingRow < 0; }, 2000));
}

TEST_F(DataGridEdit, ContextMenusAndTooltips) {
  VX_HOST* h = Host();
  VX_WIDGET* g = Grid(h, {VXDG_COL_TEXT, VXDG_COL_TEXT}, 3);
  vxDataGrid_SetContextMenuCallback(g, OnMenu);
  DataGridState* s = S(g);
  vxDataGrid_SetCellText(g, 1, 1, u"a rather long text that does not fit");
  Click(h, X(1), Y(1), SDL_BUTTON_RIGHT);
  Click(h, X(0), 10 + 1 + 13, SDL_BUTTON_RIGHT);
  ASSERT_EQ(g_menus.size(), 2u);
  EXPECT_EQ(g_menus[0].row, 1);
  EXPECT_EQ(g_menus[0].col, 1);
  EXPECT_EQ(g_menus[0].x, int32_t(X(1)));
  EXPECT_FALSE(g_menus[0].keyboard);
  EXPECT_EQ(g_menus[1].row, -1);
  EXPECT_EQ(g_menus[1].col, 0);
  Click(h, X(0), Y(2));
  Press(h, SDLK_F10, SDL_KMOD_LSHIFT);
  ASSERT_EQ(g_menus.size(), 3u);
  EXPECT_TRUE(g_menus[2].keyboard);
  EXPECT_EQ(g_menus[2].row, 2);
  // The keyboard menu opens just below the current cell: Y(2) is 97, and 97 + 12 - 1 + 1 = 109 is
  // where row 2 ends.
  EXPECT_EQ(g_menus[2].y, int32_t(Y(2) + 12 - 1) + 1);
  MoveTo(h, X(1), Y(1));
  // Calls the tooltip function directly with the current generation, so the test need not wait for
  // a tip to appear. The long text gets a tip, the empty cell in column 0 an empty string.
  EXPECT_EQ(vxdg::TooltipText(nullptr, s->nodes.bodyNode, s->pointer.tipGeneration), u"a rather long text that does not fit");
  MoveTo(h, X(0), Y(1));
  EXPECT_EQ(vxdg::TooltipText(nullptr, s->nodes.bodyNode, s->pointer.tipGeneration), u"");
}

// Destroying a grid that is mid-edit, with a row commit pending and the
// pointer over a cell, must not touch the body or editors already gone.
TEST_F(DataGridEdit, DestroyMidEditWithACommitPending) {
  VX_HOST* h = Host();
  VX_WIDGET* g = Grid(h, {VXDG_COL_TEXT, VXDG_COL_TEXT}, 3);
  VX_WIDGET* other = vxTextBox_Create(vxHost_Root(h), 90, false);
  vxWidget_SetBounds(other, 0, 0, 10, 10);
  vxDataGrid_SetRowValidatingCallback(g, OnValidating);
  // With validation refused, the row commit stays pending until the grid is destroyed.
  g_allow = false;
  Click(h, X(0), Y(0));
  Type(h, "v");
  Press(h, SDLK_TAB);
  vxHost_SetFocus(h, other);
  vxHost_PumpEvents(h);
  // Going back to the body lets F2 open an editor again, so the grid is destroyed with an open
  // edit, a waiting row and a hovered cell all at once.
  vxHost_SetFocus(h, vxdg::State(g)->nodes.bodyNode);
  Press(h, SDLK_F2);
  ASSERT_TRUE(vxdg::State(g)->edit.editing);
  MoveTo(h, X(1), Y(1));
  vxWidget_Destroy(g);
  // The condition is never met, so this simply pumps for 100 ms and then gives false as expected.
  // In that time leftover timers or queued events that still refer to the grid would run.
  EXPECT_TRUE(PumpUntil(h, [] { return false; }, 100) == false);
  EXPECT_EQ(vxWidget_Parent(other), vxHost_Root(h));
}

}  // namespace datagrid_edit_test
}  // namespace ctltest
