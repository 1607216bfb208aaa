// The items editor's field rows: the rows of each kind, how a current item
// is shown in them and how typed, chosen and checked values are stored, the
// glyph row, menu separators, and the DataGrid rows that scroll inside the
// field box instead of running off the dialog.
#include <gtest/gtest.h>

#include "base/text.h"
#include "core/i18n/i18n.h"
#include "design/formfile/tables.h"
#include "design/surface/surface.h"
#include "items_fixture.h"
#include "vxControls/vxCheckBox/vxCheckBox.h"
#include "vxControls/vxComboBox/vxComboBox.h"
#include "vxControls/vxGroupBox/vxGroupBox.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxScrollPanel/vxScrollPanel.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace itemstest {
namespace items_fields_test {

// A check box carries its caption itself, while the other rows have it in the label beside the
// editor. The label pointer is set for check rows too, so testing it for null would not tell the
// two apart.
std::u16string Caption(const vx::ItemFieldRow& row) {
  return row.isCheck ? vxCheckBox_GetText(row.editor) : vxLabel_GetText(row.label);
}

class ItemFieldsTest : public ItemsTest {
 protected:
  // The language set with vx::SetLanguage outlives the editor, so it goes back to an empty table
  // here. Otherwise the translated captions of one test would reach the tests that run after it.
  void TearDown() override {
    vx::SetLanguage(vx::LanguageTable{});
    ItemsTest::TearDown();
  }
  // Picks a combo option with the keys a user presses (Home: first, End: last).
  void ChooseWithKey(VX_WIDGET* combo, SDL_Keycode key) {
    // The key is sent to the host, which passes it to the focused widget, so the combo needs the
    // focus first.
    Focus(combo);
    Key(combo->host, key);
  }
};

TEST_F(ItemFieldsTest, EachKindHasItsRowsInOrderWithTheirCaptions) {
  struct Case {
    int32_t kind;
    std::vector<std::u16string> keys;
    std::vector<std::u16string> captions;
  } cases[] = {
      {vx::ITEMS_MENUBAR, {u"Text", u"Key", u"Handler"}, {u"Text", u"Shortcut", u"Handler"}},
      {vx::ITEMS_POPUPMENU, {u"Text", u"Key", u"Handler"}, {u"Text", u"Shortcut", u"Handler"}},
      {vx::ITEMS_TOOLBAR, {u"Kind", u"Text", u"Glyph", u"Handler"}, {u"Kind", u"Text", u"Glyph", u"Handler"}},
      {vx::ITEMS_STATUSBAR, {u"Text", u"Width", u"Handler", u"Stretch"}, {u"Text", u"Width", u"Handler", u"Stretch"}},
      {vx::ITEMS_ROWS, {u"Text", u"Width", u"Field"}, {u"Text", u"Width", u"Field"}},
      {vx::ITEMS_LIST, {u"Text"}, {u"Text"}},
      {vx::ITEMS_PAGES, {u"Text", u"Glyph"}, {u"Text", u"Glyph"}},
      {vx::ITEMS_ICONPANEL, {u"Kind", u"Glyph", u"Handler"}, {u"Kind", u"Glyph", u"Handler"}},
      {vx::ITEMS_TABBAR, {u"Text", u"Glyph"}, {u"Text", u"Glyph"}},
      {vx::ITEMS_GRID,
       {u"Text", u"Width", u"Kind", u"Field", u"Align", u"MinWidth", u"Fill", u"ReadOnly", u"Visible", u"Summary",
        u"MaskKind", u"Mask"},
       {u"Text", u"Width", u"Kind", u"Field", u"Align", u"MinWidth", u"Fill", u"ReadOnly", u"Visible", u"Summary",
        u"MaskKind", u"Mask"}},
      {vx::ITEMS_LINKS, {u"Text", u"Url"}, {u"Words", u"URL"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Open(c.kind, {Item(u"One")});
    std::vector<std::u16string> keys, captions;
    for (size_t i = 0; i < editor.rows.size(); ++i) {
      keys.push_back(editor.rows[i].key);
      captions.push_back(Caption(editor.rows[i]));
      // The editors are numbered from 20 in row order, so the twelfth column row, Mask, has id 31,
      // while the labels share id 1. Inserting a row shifts the ids of the rows behind it.
      EXPECT_EQ(editor.rows[i].editor->id, 20 + static_cast<int32_t>(i));
      EXPECT_EQ(editor.rows[i].label->id, 1);
    }
    EXPECT_EQ(keys, c.keys);
    EXPECT_EQ(captions, c.captions);
    // The extra widgets depend on the rows: a Handler row brings the button that opens the code,
    // and a Glyph row brings the preview and the pick button. For other kinds these pointers are
    // null.
    const bool handler = Row(u"Handler") != nullptr, glyph = Row(u"Glyph") != nullptr;
    EXPECT_EQ(editor.openCodeButton != nullptr, handler);
    EXPECT_EQ(editor.glyphPreview != nullptr, glyph);
    EXPECT_EQ(editor.pickGlyphButton != nullptr, glyph);
    vx::CloseItemsEditor(editor);
  }
}

TEST_F(ItemFieldsTest, ColumnCaptionsStayEnglishWhileTheOthersAreTranslated) {
  vx::LanguageTable table;
  table.code = u"de";
  table.texts[u"designer.item_text"] = u"Beschriftung";
  table.texts[u"designer.width"] = u"Breite";
  // Set before Open, so that the rows are built with this table in force.
  vx::SetLanguage(table);
  Open(vx::ITEMS_GRID, {Item(u"Name")});
  std::vector<std::u16string> captions;
  for (const vx::ItemFieldRow& row : editor.rows) captions.push_back(Caption(row));
  EXPECT_EQ(captions, (std::vector<std::u16string>{u"Beschriftung", u"Breite", u"Kind", u"Field", u"Align",
                                                     u"MinWidth", u"Fill", u"ReadOnly", u"Visible", u"Summary",
                                                     u"MaskKind", u"Mask"}));
}

TEST_F(ItemFieldsTest, AColumnShowsAndStoresItsValues) {
  vx::FormItem column = Item(u"Name");
  // The item stores the opposite of what the row shows: hidden 1 is an unchecked Visible box, and
  // checking it stores 0.
  column.hidden = 1;
  column.kind = u"number";
  column.summary = u"sum";
  Open(vx::ITEMS_GRID, {column});
  VX_WIDGET* align = Row(u"Align")->editor;
  // Empty values have a visible name in the combos: an empty align shows as "auto" and an empty
  // mask_kind as "none". A width of 0 shows as an empty box.
  EXPECT_EQ(vxComboBox_GetText(align), u"auto");
  EXPECT_EQ(vxComboBox_GetText(Row(u"Kind")->editor), u"number");
  EXPECT_EQ(vxComboBox_GetText(Row(u"Summary")->editor), u"sum");
  EXPECT_EQ(vxComboBox_GetText(Row(u"MaskKind")->editor), u"none");
  EXPECT_FALSE(vxCheckBox_GetChecked(Row(u"Visible")->editor));
  EXPECT_EQ(vxTextBox_GetText(Row(u"Width")->editor), u"");

  ChooseWithKey(align, SDLK_END);
  EXPECT_EQ(editor.items[0].align, u"right");
  ChooseWithKey(align, SDLK_HOME);
  // Choosing the first option stores the empty string, not the word "auto" that the combo
  // displays.
  EXPECT_EQ(editor.items[0].align, u"");
  ChooseWithKey(Row(u"Summary")->editor, SDLK_HOME);
  EXPECT_EQ(editor.items[0].summary, u"");
  ChooseWithKey(Row(u"MaskKind")->editor, SDLK_END);
  EXPECT_EQ(editor.items[0].mask_kind, u"regex");

  // The twelve rows do not fit into the box, and a real click reaches a row only where it is
  // visible, so the row is scrolled into view first.
  vxScrollPanel_ScrollIntoView(editor.fieldsScroll, Row(u"Visible")->editor, 0);
  Pump();
  Click(Row(u"Visible")->editor);
  EXPECT_EQ(editor.items[0].hidden, 0);
  vxScrollPanel_ScrollIntoView(editor.fieldsScroll, Row(u"ReadOnly")->editor, 0);
  Pump();
  Click(Row(u"ReadOnly")->editor);
  EXPECT_EQ(editor.items[0].read_only, 1);

  // Back to the top, because Width and Field are among the first rows and Retype clicks into them.
  vxScrollPanel_ScrollTo(editor.fieldsScroll, 0);
  Pump();
  Retype(Row(u"Width")->editor, "120");
  EXPECT_EQ(editor.items[0].width, 120);
  Retype(Row(u"Width")->editor, "abc");
  // A text without a number is stored as 0. The box is refilled by ShowItem below, which shows
  // that 0 as empty.
  EXPECT_EQ(editor.items[0].width, 0);
  Retype(Row(u"Field")->editor, " Name ");
  // Blanks around the name are cut off when it is stored.
  EXPECT_EQ(editor.items[0].field, u"Name");
  // Shown again, the stored values come back as the rows show them.
  vx::ShowItem(editor, 0);
  EXPECT_EQ(vxTextBox_GetText(Row(u"Width")->editor), u"");
  EXPECT_EQ(vxTextBox_GetText(Row(u"Field")->editor), u"Name");
  EXPECT_TRUE(vxCheckBox_GetChecked(Row(u"Visible")->editor));
}

// A status bar panel's fields filled from the keyboard: its text typed
// over, Tab to its width, which holds its value selected, so the number
// typed there replaces it; Shift+Tab back to the text, typed over the same
// way. Each field keeps what was typed into it.
TEST_F(ItemFieldsTest, AFieldReachedWithTabTakesTheTypedValueInPlaceOfItsOwn) {
  vx::FormItem panel = Item(u"Ready");
  panel.width = 80;
  Open(vx::ITEMS_STATUSBAR, {panel});
  VX_WIDGET* text = Row(u"Text")->editor;
  VX_WIDGET* width = Row(u"Width")->editor;
  ASSERT_EQ(vxTextBox_GetText(width), u"80");
  Retype(text, "Saved");
  EXPECT_EQ(editor.items[0].text, u"Saved");
  VX_HOST* h = text->host;
  Key(h, SDLK_TAB);
  ASSERT_EQ(h->focus, width);
  // Typed without selecting anything first. If Tab did not select the old value, the box would
  // hold both numbers, such as 80120 or 12080, instead of 120.
  Type(h, "120");
  EXPECT_EQ(vxTextBox_GetText(width), u"120");
  EXPECT_EQ(editor.items[0].width, 120);
  Key(h, SDLK_TAB, SDL_KMOD_LSHIFT);
  ASSERT_EQ(h->focus, text);
  Type(h, "Done");
  EXPECT_EQ(editor.items[0].text, u"Done");
  EXPECT_EQ(editor.items[0].width, 120);
}

TEST_F(ItemFieldsTest, TheIntegerOfAFieldText) {
  // Leading blanks are skipped, a sign is accepted and reading stops at the first character that
  // is no digit, so "  -12px" gives -12. The prefixes &h, &o and &b select base 16, 8 and 2: &o17
  // is 8 + 7 = 15 and &b101 is 4 + 1 = 5. Text with no number gives 0, and a number too large for
  // 32 bits is held at INT32_MAX.
  const struct {
    const char16_t* text;
    int32_t value;
  } cases[] = {{u"120", 120}, {u"  -12px", -12}, {u"+7", 7}, {u"&hFF", 255}, {u"&HfF", 255}, {u"&o17", 15},
               {u"&b101", 5},  {u"abc", 0},       {u"", 0},   {u"99999999999", INT32_MAX}};
  for (const auto& c : cases) EXPECT_EQ(vx::ItemFieldInteger(c.text), c.value) << vx::Utf8FromUtf16(c.text);
}

TEST_F(ItemFieldsTest, TheGlyphRowTakesTheCodePart) {
  vx::FormItem button = Item(u"Pick");
  button.kind = u"command";
  button.glyph = u"Fluent:E824";
  Open(vx::ITEMS_TOOLBAR, {button, Item(u"Plain")});
  VX_WIDGET* glyph = Row(u"Glyph")->editor;
  // The item stores family and code joined by a colon, but the box shows the code alone. The
  // preview label holds the one character with that code.
  EXPECT_EQ(vxTextBox_GetText(glyph), u"E824");
  EXPECT_EQ(vxLabel_GetText(editor.glyphPreview), std::u16string(1, char16_t{0xE824}));
  // A leading "U+" is dropped in either case and the hex digits are stored in capitals, so both
  // spellings give the same glyph.
  for (const char* typed : {"U+E824", "u+e824"}) {
    Retype(glyph, typed);
    EXPECT_EQ(editor.items[0].glyph, u"Fluent:E824") << typed;
  }
  Retype(glyph, "");
  // Emptying the box clears the whole value; no "Fluent:" without a code remains.
  EXPECT_EQ(editor.items[0].glyph, u"");
  // ShowItem refills the existing rows and does not build new ones, so the glyph pointer taken
  // above stays usable for the next item.
  ShowItem(editor, 1);
  EXPECT_EQ(vxTextBox_GetText(glyph), u"");
  Retype(glyph, "E4DB");
  // This item had no glyph and so no family to keep; a code typed into it gets the family Fluent.
  EXPECT_EQ(editor.items[1].glyph, u"Fluent:E4DB");
  EXPECT_EQ(vxLabel_GetText(editor.glyphPreview), std::u16string(1, char16_t{0xE4DB}));
  // Without a design surface there is no picker: the glyph stays.
  Click(editor.pickGlyphButton);
  EXPECT_EQ(editor.items[1].glyph, u"Fluent:E4DB");
}

// These two globals link the test to the hook: PickerAnswer sets what the next pick returns, and
// PickerSaw keeps the glyph the hook was handed.
bool PickerAnswer = false;
std::u16string PickerSaw;
// On false the out string is left untouched, as after a cancelled pick. On true it holds the
// complete value, family included.
bool TestPicker(void*, DesignSurface*, std::u16string_view current, std::u16string& out) {
  PickerSaw = std::u16string(current);
  if (PickerAnswer) out = u"Other:F0A1";
  return PickerAnswer;
}

TEST_F(ItemFieldsTest, TheGlyphPickerOfTheSurfaceSetsTheGlyph) {
  DesignSurface surface;
  surface.PickGlyphHook = TestPicker;
  vx::FormItem button = Item(u"Pick");
  button.glyph = u"Fluent:E824";
  Open(vx::ITEMS_TOOLBAR, {button});
  // Set after Open, which is enough because the pick button looks at the editor's surface when it
  // is clicked.
  editor.surface = &surface;
  PickerAnswer = false;  // cancelled: nothing changes
  Click(editor.pickGlyphButton);
  // The picker is given the stored value with its family, not the bare code from the box.
  EXPECT_EQ(PickerSaw, u"Fluent:E824");
  EXPECT_EQ(editor.items[0].glyph, u"Fluent:E824");
  PickerAnswer = true;
  Click(editor.pickGlyphButton);
  EXPECT_EQ(editor.items[0].glyph, u"Other:F0A1");
  EXPECT_EQ(vxTextBox_GetText(Row(u"Glyph")->editor), u"F0A1");
  EXPECT_EQ(vxLabel_GetText(editor.glyphPreview), std::u16string(1, char16_t{0xF0A1}));
  // Typed digits keep the picked family.
  Retype(Row(u"Glyph")->editor, "F0A2");
  EXPECT_EQ(editor.items[0].glyph, u"Other:F0A2");
}

TEST_F(ItemFieldsTest, AMenuSeparatorHasNoShortcutOrHandler) {
  vx::FormItem entry = Item(u"Save", 1);
  entry.key = u"Primary+S";
  entry.handler = u"Menu1_Save";
  Open(vx::ITEMS_MENUBAR, {Item(u"File"), entry});
  ShowItem(editor, 1);
  // A single "-" turns the entry into a separator. Its shortcut and handler are cleared in the
  // item, not just hidden, and their rows are disabled together with the button that opens the
  // code.
  Retype(Row(u"Text")->editor, "-");
  EXPECT_EQ(editor.items[1].key, u"");
  EXPECT_EQ(editor.items[1].handler, u"");
  EXPECT_EQ(vxTextBox_GetText(Row(u"Key")->editor), u"");
  for (const char16_t* key : {u"Key", u"Handler"}) {
    EXPECT_FALSE(vxWidget_IsEnabled(Row(key)->editor));
    EXPECT_FALSE(vxWidget_IsEnabled(Row(key)->label));
  }
  EXPECT_FALSE(vxWidget_IsEnabled(editor.openCodeButton));
  // Giving the entry a text again enables the rows, but the old shortcut and handler do not come
  // back: both boxes stay empty.
  Retype(Row(u"Text")->editor, "Save");
  for (const char16_t* key : {u"Key", u"Handler"}) {
    EXPECT_TRUE(vxWidget_IsEnabled(Row(key)->editor));
    EXPECT_EQ(vxTextBox_GetText(Row(key)->editor), u"");
  }
  EXPECT_TRUE(vxWidget_IsEnabled(editor.openCodeButton));
  EXPECT_EQ(vxListTree_GetItemText(editor.list, 1), u"    Save");
  EXPECT_EQ(vxGroupBox_GetText(editor.fieldsBox), u"Save");
}

TEST_F(ItemFieldsTest, NoCurrentItemLeavesEveryRowEmpty) {
  vx::FormItem column = Item(u"Name");
  // Align and read_only are given values so that anything left in the rows from the item shown
  // before would be noticed below.
  column.align = u"left";
  column.read_only = 1;
  Open(vx::ITEMS_GRID, {column});
  vx::ShowItem(editor, -1);
  for (const vx::ItemFieldRow& row : editor.rows) {
    SCOPED_TRACE(vx::Utf8FromUtf16(row.key));
    if (row.isCheck) EXPECT_FALSE(vxCheckBox_GetChecked(row.editor));
    else if (row.isCombo) EXPECT_EQ(vxComboBox_GetCurSel(row.editor), -1);
    else EXPECT_EQ(vxTextBox_GetText(row.editor), u"");
  }
  // An edit without a current item is dropped.
  Retype(Row(u"Text")->editor, "Lost");
  EXPECT_EQ(editor.items[0].text, u"Name");
}

// The twelve rows of a DataGrid column are taller than the 420-unit dialog
// leaves room for: the box must stop above the OK row and its rows scroll.
TEST_F(ItemFieldsTest, DataGridRowsScrollInsideTheFieldBox) {
  Open(vx::ITEMS_GRID, {Item(u"Name")});
  // In a dialog 420 high the OK button starts at 420 - 28 - 8 = 384, so the box must end at 376 or
  // above. It starts at 44, which leaves it at most 332 for rows that need 12 * 32 = 384.
  const int32_t boxBottom = editor.fieldsBox->y + editor.fieldsBox->height;
  EXPECT_LE(boxBottom, editor.okButton->y - 8);
  ASSERT_NE(editor.fieldsScroll, nullptr);
  EXPECT_EQ(vxScrollPanel_GetContentHeight(editor.fieldsScroll), 12 * 32);
  EXPECT_LT(editor.fieldsScroll->height, 12 * 32);
  // The last row is reached by the wheel over the rows, then typed into.
  VX_WIDGET* mask = Row(u"Mask")->editor;
  VXRECT r{};
  vxWidget_WindowRect(editor.fieldsScroll, &r);
  uint32_t win = 0;
  float x = 0, y = 0;
  vxHost_ToWindowPoint(editor.fieldsScroll->host, (r.left + r.right) / 2.0f, (r.top + r.bottom) / 2.0f, &win, &x,
                       &y);
  // The pointer is moved over the middle of the rows first, so that the wheel events at the same
  // point are meant for the scroll panel.
  Push(sdltest::MotionEvent(win, x, y));
  for (int i = 0; i < 10; ++i) {
    SDL_Event w{};
    w.type = SDL_EVENT_MOUSE_WHEEL;
    w.wheel.windowID = win;
    // A negative y is a turn toward the user and scrolls down. Ten events of three steps go well
    // past the small overhang, so the panel has to stop at its end with the last row in view.
    w.wheel.y = -3;
    w.wheel.mouse_x = x;
    w.wheel.mouse_y = y;
    Push(w);
  }
  Pump();
  EXPECT_GT(vxScrollPanel_GetScrollPos(editor.fieldsScroll), 0);
  VXRECT m{};
  vxWidget_WindowRect(mask, &m);
  // The Mask box must lie wholly between the panel's top and bottom edge, or the click in Retype
  // could miss it.
  EXPECT_GE(m.top, r.top);
  EXPECT_LE(m.bottom, r.bottom);
  Retype(mask, "000-00");
  EXPECT_EQ(editor.items[0].mask, u"000-00");
  SaveShot(editor.dialog->Host, "items-datagrid");
  // A kind with few rows keeps the box exactly as tall as its rows.
  vx::CloseItemsEditor(editor);
  Open(vx::ITEMS_MENUBAR, {Item(u"File")});
  EXPECT_EQ(vxScrollPanel_GetContentHeight(editor.fieldsScroll), 3 * 32);
  // Three rows need 96 units, and the panel must be at least that high, so nothing is left to
  // scroll.
  EXPECT_GE(editor.fieldsScroll->height, 3 * 32);
}

}  // namespace items_fields_test
}  // namespace itemstest
