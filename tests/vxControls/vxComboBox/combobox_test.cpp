// ComboBox through real SDL events: the selection rules of the model, the
// closed box's keys, wheel and clicks, the drop-down list (rows, scroll bar,
// highlight, choice, closing from outside without reopening), the editable
// field, scale and theme changes, pixels and screenshots in both themes.
#include <string>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxComboBox/vxComboBox.h"
#include "vxControls/vxHost/vxVirtual.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace ctltest {
namespace combobox_test {

std::vector<std::string> g_log;
void OnSel(VX_WIDGET*, int32_t o, int32_t n) { g_log.push_back("sel " + std::to_string(o) + ">" + std::to_string(n)); }
void OnDrop(VX_WIDGET*, bool open) { g_log.push_back(open ? "open" : "close"); }
void OnEditChange(VX_WIDGET*) { g_log.push_back("edit"); }
void OnEditEnter(VX_WIDGET*) { g_log.push_back("enter"); }
bool SwallowPress(VXCOMBOBOX_MESSAGEINFO* m) { return m->Kind == VX_EV_LBUTTONDOWN; }

class ComboBoxes : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    g_log.clear();
    popups_ = UseInWindowPopups();
    // Pointer events reach in-window popups through the in-window hooks, as in the program.
    vxVirtual_InitModule();
  }
  VX_WIDGET* Make(VX_HOST* h, int32_t items, int32_t x = 20, int32_t y = 20) {
    VX_WIDGET* cb = vxComboBox_Create(vxHost_Root(h), 7);
    for (int32_t i = 0; i < items; ++i) vxComboBox_AddItem(cb, u"Item " + Num(i), i * 10, nullptr);
    vxWidget_SetBounds(cb, x, y, 160, 34);
    vxComboBox_SetSelChangeCallback(cb, OnSel);
    vxComboBox_SetDropDownCallback(cb, OnDrop);
    return cb;
  }
  static std::u16string Num(int32_t i) {
    std::u16string out;
    for (char c : std::to_string(i)) out += static_cast<char16_t>(c);
    return out;
  }
  static VXCOMBOBOX_STATE* S(VX_WIDGET* cb) { return static_cast<VXCOMBOBOX_STATE*>(cb->state); }
  // Window point of a list row's middle.
  static void RowPoint(VX_WIDGET* cb, int32_t index, float* x, float* y) {
    VXCOMBOBOX_STATE* s = S(cb);
    *x = static_cast<float>(s->popup->x + 40);
    *y = static_cast<float>(s->popup->y + 1 + (index - s->topRow) * s->listItemHeight + s->listItemHeight / 2);
  }
  bool popups_ = false;
};

TEST_F(ComboBoxes, SelectionRulesOfTheModel) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* cb = Make(h, 0);
  EXPECT_TRUE(vxComboBox_SetCurSel(cb, -1));
  EXPECT_EQ(vxComboBox_GetCurSel(cb), -1);
  EXPECT_EQ(vxComboBox_AddItem(cb, u"Apple", 1, nullptr), 0);
  EXPECT_EQ(vxComboBox_AddItem(cb, u"apple", 2, nullptr), 1);
  EXPECT_EQ(vxComboBox_AddItem(cb, u"Pear", 3, nullptr), 2);
  EXPECT_FALSE(vxComboBox_SetCurSel(cb, 3));
  EXPECT_FALSE(vxComboBox_SetCurSel(cb, -2));
  EXPECT_EQ(vxComboBox_FindItem(cb, u"APPLE"), 0);
  EXPECT_EQ(vxComboBox_FindItem(cb, u"pEAR"), 2);
  EXPECT_EQ(vxComboBox_FindItem(cb, u"Plum"), -1);
  vxComboBox_SetItemEnabled(cb, 1, false);
  EXPECT_FALSE(vxComboBox_SetCurSel(cb, 1));
  // Placeholder while nothing is selected; the item's text once it is.
  EXPECT_EQ(vxComboBox_GetText(cb), u"");
  vxComboBox_SetPlaceholderText(cb, u"Choose");
  EXPECT_EQ(vxComboBox_GetText(cb), u"Choose");
  EXPECT_TRUE(vxComboBox_SetCurSel(cb, 2));
  EXPECT_EQ(vxComboBox_GetText(cb), u"Pear");
  EXPECT_EQ(vxComboBox_GetItemData(cb, 2), 3);
  EXPECT_FALSE(vxComboBox_SetItemText(cb, 5, u"x"));
  // Clear drops the selection without telling anyone.
  vxComboBox_Clear(cb);
  EXPECT_EQ(vxComboBox_GetCurSel(cb), -1);
  EXPECT_EQ(vxComboBox_GetCount(cb), 0);
  EXPECT_TRUE(g_log.empty());
  // Text-shown rule.
  vxComboBox_AddItem(cb, u"One", 0, nullptr);
  vxComboBox_SetTextMode(cb, CBO_TEXT_WHENSELECTED);
  EXPECT_FALSE(vxComboBox_GetShowText(cb));
  vxComboBox_SetCurSel(cb, 0);
  EXPECT_TRUE(vxComboBox_GetShowText(cb));
  vxComboBox_SetCurSel(cb, -1);
  vxComboBox_SetEditable(cb, true);
  EXPECT_TRUE(vxComboBox_GetShowText(cb));
  vxComboBox_SetEditable(cb, false);
  vxComboBox_SetEditText(cb, u"ignored");
  EXPECT_EQ(vxComboBox_GetText(cb), u"Choose");
  // Clamps.
  vxComboBox_SetChevronSize(cb, 1, 0);
  int32_t cw = 0, ch = 0;
  vxComboBox_GetChevronSize(cb, &cw, &ch);
  EXPECT_EQ(cw, 2);
  EXPECT_EQ(ch, 2);
  vxComboBox_SetListMaxRows(cb, 0);
  EXPECT_EQ(vxComboBox_GetListMaxRows(cb), 1);
  // The program's curvature survives a theme change.
  vxComboBox_SetCornerCurvature(cb, 5);
  const VXTHEME_COLORS light = vxTheme_Light();
  vxTheme_SetCurrent(&light);
  EXPECT_EQ(vxComboBox_GetCornerCurvature(cb), 5);
  VXCOMBOBOX_COLORS c{};
  vxComboBox_GetColors(cb, &c);
  EXPECT_EQ(c.BackColor, light.Surface);
  EXPECT_EQ(c.ForeColorOpen, light.Accent);
  // A handle of another kind is not read as a combo box.
  EXPECT_EQ(vxComboBox_GetCount(vxHost_Root(h)), 0);
  EXPECT_EQ(vxComboBox_AddItem(nullptr, u"x", 0, nullptr), -1);
}

TEST_F(ComboBoxes, LayoutWithoutTextAndWhenTooSmall) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* cb = Make(h, 3);
  vxComboBox_SetTextMode(cb, CBO_TEXT_NEVER);
  VXCOMBOBOX_STATE* s = S(cb);
  int32_t w = 0, hh = 0;
  vxComboBox_GetIdealSize(cb, &w, &hh);
  EXPECT_EQ(w, 2 * (s->focusGap + s->focusThickness) + s->padLeft + s->chevronWidth + s->padRight);
  vxHost_Render(h, false);
  EXPECT_TRUE(vxRect_IsEmpty(&s->textRect));
  vxComboBox_SetTextMode(cb, CBO_TEXT_ALWAYS);
  vxComboBox_SetCurSel(cb, 0);
  vxWidget_SetSize(cb, 30, 30);
  vxHost_Render(h, false);
  EXPECT_GE(s->textRect.right, s->textRect.left);
  vxComboBox_SetAutoSize(cb, true);
  vxComboBox_GetIdealSize(cb, &w, &hh);
  EXPECT_EQ(cb->width, w);
  EXPECT_EQ(cb->height, hh);
  vxComboBox_AddItem(cb, u"A much longer item than before", 0, nullptr);
  EXPECT_GT(cb->width, w);
}

TEST_F(ComboBoxes, KeysAndWheelOfTheClosedBox) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* cb = Make(h, 4);
  vxComboBox_SetItemEnabled(cb, 3, false);
  vxHost_SetFocus(h, cb);
  Press(h, SDLK_UP);  // nothing selected: the last enabled item
  EXPECT_EQ(vxComboBox_GetCurSel(cb), 2);
  Press(h, SDLK_HOME);
  EXPECT_EQ(vxComboBox_GetCurSel(cb), 0);
  Press(h, SDLK_END);
  EXPECT_EQ(vxComboBox_GetCurSel(cb), 2);
  g_log.clear();
  Press(h, SDLK_DOWN);  // no wrap, no callback, but handled
  EXPECT_EQ(vxComboBox_GetCurSel(cb), 2);
  EXPECT_TRUE(g_log.empty());
  VX_EVENT key{};
  key.kind = VX_EV_KEYDOWN;
  key.key = SDLK_DOWN;
  EXPECT_TRUE(vxWidget_Send(cb, &key));
  key.key = SDLK_A;
  EXPECT_FALSE(vxWidget_Send(cb, &key));
  vxComboBox_SetCurSel(cb, -1);
  Press(h, SDLK_DOWN);
  EXPECT_EQ(vxComboBox_GetCurSel(cb), 0);
  // The wheel: one notch up from 1 goes to 0, down goes forward; unfocused boxes pass it on.
  vxComboBox_SetCurSel(cb, 1);
  VX_EVENT wheel{};
  wheel.kind = VX_EV_WHEEL;
  wheel.wheelY = -1.0f;
  EXPECT_TRUE(vxWidget_Send(cb, &wheel));
  EXPECT_EQ(vxComboBox_GetCurSel(cb), 2);
  wheel.wheelY = 0.5f;
  EXPECT_TRUE(vxWidget_Send(cb, &wheel));
  EXPECT_EQ(vxComboBox_GetCurSel(cb), 2);
  EXPECT_TRUE(vxWidget_Send(cb, &wheel));
  EXPECT_EQ(vxComboBox_GetCurSel(cb), 1);
  vxHost_SetFocus(h, nullptr);
  EXPECT_FALSE(vxWidget_Send(cb, &wheel));
  EXPECT_EQ(g_log, (std::vector<std::string>{"sel -1>0", "sel 1>2", "sel 2>1"}));
}

TEST_F(ComboBoxes, EmptyBoxDoesNotOpen) {
  if (!popups_) GTEST_SKIP() << "needs a process of its own (in-window popups)";
  VX_HOST* h = MakeHost();
  VX_WIDGET* cb = Make(h, 0);
  Click(h, 60, 35);
  EXPECT_FALSE(vxComboBox_IsOpen(cb));
  EXPECT_EQ(g_log, (std::vector<std::string>{"open", "close"}));
}

// An item double-clicked is chosen by the first click, which closes the
// list; the second click does not press the button the list covered.
int32_t g_buttonClicks = 0;
void CountClick(VX_WIDGET*, int32_t) { ++g_buttonClicks; }

TEST_F(ComboBoxes, DoubleClickedItemPressesNothingUnderTheList) {
  if (!popups_) GTEST_SKIP() << "needs a process of its own (in-window popups)";
  VX_HOST* h = MakeHost(400, 400);
  VX_WIDGET* cb = Make(h, 5);
  VX_WIDGET* button = vxButton_Create(vxHost_Root(h), 9);
  vxWidget_SetBounds(button, 10, 60, 380, 300);
  vxButton_SetClickCallback(button, CountClick);
  g_buttonClicks = 0;
  Click(h, 60, 35);
  ASSERT_TRUE(vxComboBox_IsOpen(cb));
  float x = 0, y = 0;
  RowPoint(cb, 2, &x, &y);
  DoubleClick(h, x, y);
  EXPECT_FALSE(vxComboBox_IsOpen(cb));
  EXPECT_EQ(vxComboBox_GetCurSel(cb), 2);
  EXPECT_EQ(g_buttonClicks, 0);
  // The button still takes a click of its own.
  Click(h, x + 100, y + 100);
  EXPECT_EQ(g_buttonClicks, 1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"open", "close", "sel -1>2"}));
}

TEST_F(ComboBoxes, ListRowsScrollBarAndHighlight) {
  if (!popups_) GTEST_SKIP() << "needs a process of its own (in-window popups)";
  VX_HOST* h = MakeHost(400, 500);
  VX_WIDGET* cb = Make(h, 20);
  vxComboBox_SetCurSel(cb, 15);
  Click(h, 60, 35);
  ASSERT_TRUE(vxComboBox_IsOpen(cb));
  VXCOMBOBOX_STATE* s = S(cb);
  EXPECT_EQ(s->popup->height, 12 * s->listItemHeight + 2);
  ASSERT_NE(s->listScroll, nullptr);
  EXPECT_EQ(s->listScroll->width, 12);
  EXPECT_GE(s->popup->width, s->content.right - s->content.left);
  // The selected item beyond the first page is the last visible row.
  EXPECT_EQ(s->topRow, 15 - 11);
  EXPECT_EQ(vxComboBox_GetHighlighted(cb), 15);
  // Keys in the open list wrap; the pointer highlights.
  Press(h, SDLK_END);
  EXPECT_EQ(vxComboBox_GetHighlighted(cb), 19);
  Press(h, SDLK_DOWN);
  EXPECT_EQ(vxComboBox_GetHighlighted(cb), 0);
  EXPECT_EQ(s->topRow, 0);
  Press(h, SDLK_PAGEDOWN);
  EXPECT_EQ(vxComboBox_GetHighlighted(cb), 11);
  float x = 0, y = 0;
  RowPoint(cb, 3, &x, &y);
  MoveTo(h, x, y);
  EXPECT_EQ(vxComboBox_GetHighlighted(cb), 3);
  vxHost_Render(h, false);
  Shot(h, "combobox_list_dark");
  // Highlighted row colour under the pointer.
  const uint32_t hot = s->listHotBack;
  EXPECT_EQ(PixelAt(h, static_cast<int>(x) + 60, static_cast<int>(y)) & 0xFFFFFF, hot & 0xFFFFFF);
  // The wheel scrolls three rows per notch without moving the highlight.
  SDL_Event wheel{};
  wheel.type = SDL_EVENT_MOUSE_WHEEL;
  wheel.wheel.windowID = h->windowId;
  wheel.wheel.y = -1.0f;
  wheel.wheel.mouse_x = x;
  wheel.wheel.mouse_y = y;
  Send(h, wheel);
  EXPECT_EQ(s->topRow, 3);
  EXPECT_EQ(vxComboBox_GetHighlighted(cb), 3);
  // Escape closes without a change.
  Press(h, SDLK_ESCAPE);
  EXPECT_FALSE(vxComboBox_IsOpen(cb));
  EXPECT_EQ(vxComboBox_GetCurSel(cb), 15);
}

TEST_F(ComboBoxes, ChoosingClosesFirstAndOutsidePressDoesNotReopen) {
  if (!popups_) GTEST_SKIP() << "needs a process of its own (in-window popups)";
  VX_HOST* h = MakeHost(400, 400);
  VX_WIDGET* cb = Make(h, 5);
  vxComboBox_SetItemEnabled(cb, 2, false);
  vxComboBox_SetCurSel(cb, 2);  // refused: disabled
  vxComboBox_SetCurSel(cb, 1);
  vxComboBox_SetItemEnabled(cb, 1, false);
  Click(h, 60, 35);
  ASSERT_TRUE(vxComboBox_IsOpen(cb));
  EXPECT_EQ(vxComboBox_GetHighlighted(cb), -1);  // disabled selection is not highlighted
  float x = 0, y = 0;
  RowPoint(cb, 2, &x, &y);
  Click(h, x, y);  // disabled: neither chooses nor closes
  EXPECT_TRUE(vxComboBox_IsOpen(cb));
  RowPoint(cb, 3, &x, &y);
  Down(h, x, y);
  EXPECT_TRUE(vxComboBox_IsOpen(cb));  // chosen on the release only
  Up(h, x, y);
  EXPECT_FALSE(vxComboBox_IsOpen(cb));
  EXPECT_EQ(g_log, (std::vector<std::string>{"open", "close", "sel 1>3"}));
  // Choosing the selected item again: no SelChange.
  g_log.clear();
  Press(h, SDLK_F4);
  ASSERT_TRUE(vxComboBox_IsOpen(cb));
  Press(h, SDLK_RETURN);
  EXPECT_EQ(g_log, (std::vector<std::string>{"open", "close"}));
  // A press on the box while open closes it and does not reopen it.
  g_log.clear();
  Press(h, SDLK_SPACE);
  ASSERT_TRUE(vxComboBox_IsOpen(cb));
  Click(h, 60, 35);
  EXPECT_FALSE(vxComboBox_IsOpen(cb));
  EXPECT_EQ(g_log, (std::vector<std::string>{"open", "close"}));
  // A press elsewhere closes it too.
  Press(h, SDLK_SPACE);
  Click(h, 300, 350);
  EXPECT_FALSE(vxComboBox_IsOpen(cb));
  // One list open program-wide; disabling an open box closes its list.
  VX_WIDGET* other = Make(h, 2, 200, 20);
  vxComboBox_OpenDropDown(cb);
  vxComboBox_OpenDropDown(other);
  EXPECT_FALSE(vxComboBox_IsOpen(cb));
  EXPECT_TRUE(vxComboBox_IsOpen(other));
  vxWidget_SetEnabled(other, false);
  EXPECT_FALSE(vxComboBox_IsOpen(other));
  // A message hook that handles the press keeps the list closed.
  vxComboBox_SetMessageCallback(cb, SwallowPress);
  Click(h, 60, 35);
  EXPECT_FALSE(vxComboBox_IsOpen(cb));
  // Destroying an open box reports nothing.
  vxComboBox_SetMessageCallback(cb, nullptr);
  vxComboBox_OpenDropDown(cb);
  g_log.clear();
  vxWidget_Destroy(cb);
  vxHost_PumpEvents(h);
  EXPECT_TRUE(g_log.empty());
}

TEST_F(ComboBoxes, EditableFieldTakesTheChosenText) {
  if (!popups_) GTEST_SKIP() << "needs a process of its own (in-window popups)";
  VX_HOST* h = MakeHost();
  VX_WIDGET* cb = Make(h, 3);
  vxComboBox_SetEditable(cb, true);
  vxComboBox_SetEditChangeCallback(cb, OnEditChange);
  vxComboBox_SetEditEnterCallback(cb, OnEditEnter);
  VX_WIDGET* edit = vxComboBox_GetEditField(cb);
  ASSERT_NE(edit, nullptr);
  EXPECT_FALSE(cb->tabStop);
  vxHost_Render(h, false);
  EXPECT_GT(edit->width, 0);
  vxHost_SetFocus(h, cb);
  EXPECT_EQ(vxHost_Focus(h), edit);
  EXPECT_TRUE(S(cb)->focused);
  // Keys the field leaves alone reach the box.
  Press(h, SDLK_DOWN);
  EXPECT_EQ(vxComboBox_GetCurSel(cb), 0);
  EXPECT_EQ(vxComboBox_GetText(cb), u"Item 0");
  int32_t a = 0, b = 0;
  vxTextBox_GetSel(edit, &a, &b);
  EXPECT_EQ(b - a, 6);
  Send(h, sdltest::TextEvent(h->windowId, "Z"));
  EXPECT_EQ(vxComboBox_GetText(cb), u"Z");
  Press(h, SDLK_RETURN);
  EXPECT_EQ(g_log, (std::vector<std::string>{"sel -1>0", "edit", "enter"}));
  Shot(h, "combobox_editable_dark");
}

TEST_F(ComboBoxes, PaintsInBothThemesAndRescales) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* cb = Make(h, 3);
  vxComboBox_SetCurSel(cb, 1);
  vxHost_SetFocus(h, cb);
  vxHost_Render(h, false);
  VXCOMBOBOX_COLORS c{};
  vxComboBox_GetColors(cb, &c);
  EXPECT_EQ(PixelAt(h, 20 + 8, 20 + 17) & 0xFFFFFF, c.BackColor & 0xFFFFFF);
  EXPECT_GT(CountColor(h, VXRECT{20, 20, 180, 54}, c.FocusRingColor), 40);
  Shot(h, "combobox_dark");
  const VXTHEME_COLORS light = vxTheme_Light();
  vxTheme_SetCurrent(&light);
  vxHost_Render(h, false);
  vxComboBox_GetColors(cb, &c);
  EXPECT_EQ(PixelAt(h, 20 + 8, 20 + 17) & 0xFFFFFF, light.Surface & 0xFFFFFF);
  Shot(h, "combobox_light");
  VXCOMBOBOX_STATE* s = S(cb);
  VX_EVENT scale{};
  scale.kind = VX_EV_SCALE;
  scale.oldScale = 1.0f;
  scale.newScale = 2.0f;
  vxWidget_Send(cb, &scale);
  EXPECT_EQ(s->padLeft, 24);
  EXPECT_EQ(s->listItemHeight, 48);
  EXPECT_EQ(s->chevronThickness, 1);
  EXPECT_EQ(s->listMaxRows, 12);
}

}  // namespace combobox_test
}  // namespace ctltest
