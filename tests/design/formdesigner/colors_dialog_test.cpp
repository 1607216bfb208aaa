// The Colors dialog: its pages per slot and state, the style list, dark and
// light values of pairs, theme roles, where each slot's colour comes from,
// the live sample, and OK against Cancel and the close box.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "base/text.h"
#include "design/formdesigner/colorsdlg.h"
#include "design/formfile/formfile.h"
#include "tests/dialogs/dialog_fixture.h"
#include "vxControls/vxCatalog/vxCatalog.h"
#include "vxControls/vxCheckBox/vxCheckBox.h"
#include "vxControls/vxComboBox/vxComboBox.h"
#include "vxControls/vxHost/vxScreenshot.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxSelectBar/vxSelectBar.h"
#include "vxControls/vxTabContainer/vxTabContainer.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace colorstest {
namespace colors_dialog_test {

constexpr char kTheme[] =
    "format = 1\n"
    "accent = \"#3366CC\"\n"
    "[controls.Button]\n"
    "BorderColor = \"#445566\"\n"
    "[styles.Primary]\n"
    "Accent = \"#FF8800\"\n"
    "[styles.Primary.Button]\n"
    "ForeColor = \"#FFFFFF\"\n"
    "[styles.Danger]\n"
    "Accent = \"#CC0000\"\n";

ValueList Colors(std::initializer_list<std::pair<const char16_t*, const char16_t*>> entries) {
  ValueList list;
  for (const auto& [key, value] : entries) ValueList_Set(list, key, value, 0);
  return list;
}

std::u16string Value(const ValueList& list, std::u16string_view key) {
  return ValueList_Get(list, key, u"(unset)");
}

class ColorsTest : public dlgtest::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // A folder of this test's own: ctest runs the tests of this suite as
    // processes side by side, and one rewriting a shared theme file while
    // another reads it gave the reader a theme without its styles.
    char folder[] = "/tmp/vx-colors-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    themeFolder = folder;
    themePath = vx::Utf16FromUtf8(themeFolder + "/colors-test.vxtheme");
    std::ofstream(vx::Utf8FromUtf16(themePath)) << kTheme;
    SDL_CreateDirectory("/tmp/itemsdlg");
  }
  void TearDown() override {
    vx::CloseColorsDialog(dialog);
    DialogTest::TearDown();
    std::remove(vx::Utf8FromUtf16(themePath).c_str());
    rmdir(themeFolder.c_str());
  }
  void Open(std::u16string_view type, std::u16string_view style, const ValueList& colors) {
    vx::OpenColorsDialog(dialog, owner, type, style, colors, themePath, u"Button1 - Colors");
    ASSERT_NE(dialog.form, nullptr);
    Pump();
  }
  int32_t Slot(std::u16string_view property) const { return FindColorSlot(dialog.def, property); }
  // The Simple row of a Normal slot.
  const vx::ColorSimpleRow& SimpleRow(std::u16string_view property) const {
    for (size_t i = 0; i < dialog.simpleSlots.size(); ++i)
      if (dialog.simpleSlots[i] == Slot(property)) return dialog.simpleRows[i];
    ADD_FAILURE() << "no Simple row";
    return dialog.simpleRows[0];
  }
  void Retype(VX_WIDGET* box, const char* text) {
    Click(box);
    Key(box->host, SDLK_A, SDL_KMOD_CTRL);
    if (*text) Type(box->host, text);
    else Key(box->host, SDLK_DELETE);
  }
  void ShowPage(int32_t page) {
    vxTabControl_SetCurSel(dialog.tabs, page);
    Pump();
  }
  // A real click on a segment of the Dark/Light bar.
  void ClickVariant(int segment) {
    VXRECT bar{}, seg{};
    vxWidget_WindowRect(dialog.variantBar, &bar);
    ASSERT_TRUE(vxSelectBar_GetItemRect(dialog.variantBar, segment, &seg));
    uint32_t win = 0;
    float x = 0, y = 0;
    vxHost_ToWindowPoint(dialog.variantBar->host, bar.left + (seg.left + seg.right) / 2.0f,
                         bar.top + (seg.top + seg.bottom) / 2.0f, &win, &x, &y);
    Push(sdltest::MotionEvent(win, x, y));
    for (bool down : {true, false}) Push(sdltest::ButtonEvent(win, down, SDL_BUTTON_LEFT, x, y, 1));
    Pump();
  }
  void SelectStateRow(std::u16string_view property) {
    ShowPage(1);
    vxListTree_SetCurSel(dialog.slotList, Slot(property));
    Pump();
    vx::RefreshStateDetails(dialog);
  }
  void SaveShot(const std::string& name) {
    vxHost_Render(dialog.form->Host, false);
    vxScreenshot_SaveHost(dialog.form->Host, "/tmp/itemsdlg/" + name + ".png");
  }
  std::string themeFolder;
  std::u16string themePath;
  vx::ColorsDialog dialog;
};

TEST_F(ColorsTest, TheSimplePageShowsNormalSlotsAndAllStatesEverySlot) {
  Open(u"Button", u"", {});
  std::vector<std::u16string> roles;
  for (const vx::ColorSimpleRow& row : dialog.simpleRows) roles.push_back(vxLabel_GetText(row.label));
  EXPECT_EQ(roles, (std::vector<std::u16string>{u"Back", u"Fore", u"Border", u"Icon"}));
  EXPECT_EQ(vxListTree_GetCount(dialog.slotList), 18);
  EXPECT_EQ(vxListTree_GetItemText(dialog.slotList, 0), u"BackColor");
  EXPECT_EQ(vxListTree_GetCurSel(dialog.slotList), 0);
  EXPECT_EQ(vxTabControl_GetPageCount(dialog.tabs), 2);
  ASSERT_NE(dialog.sample, nullptr);
  ASSERT_NE(dialog.disabledSample, nullptr);
  EXPECT_TRUE(vxWidget_IsEnabled(dialog.sample));
  EXPECT_FALSE(vxWidget_IsEnabled(dialog.disabledSample));
  // Unset slots show the sample's colour now.
  EXPECT_EQ(vxTextBox_GetText(SimpleRow(u"BorderColor").textBox), u"#445566");
  SaveShot("colors-button");
  vx::CloseColorsDialog(dialog);

  // More than eight Normal slots: the first eight on the Simple page.
  Open(u"DateTimePicker", u"", {});
  EXPECT_EQ(dialog.simpleSlots.size(), 8u);
  EXPECT_EQ(vxListTree_GetCount(dialog.slotList), 45);
  vx::CloseColorsDialog(dialog);

  // A type without colour slots gives no dialog.
  vx::OpenColorsDialog(dialog, owner, u"Picture", u"", {}, themePath, u"Picture1 - Colors");
  EXPECT_EQ(dialog.form, nullptr);
  EXPECT_FALSE(vx::RunColorsDialog(dialog));
}

TEST_F(ColorsTest, TheStyleListHoldsTheThemesStylesAndTheControlsOwn) {
  const struct {
    const char16_t* style;
    std::vector<std::u16string> items;
    int32_t selected;
  } cases[] = {
      {u"", {u"(none)", u"Primary", u"Danger"}, 0},
      {u"Danger", {u"(none)", u"Primary", u"Danger"}, 2},
      {u"Missing", {u"(none)", u"Primary", u"Danger", u"Missing"}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(vx::Utf8FromUtf16(c.style));
    Open(u"Button", c.style, {});
    std::vector<std::u16string> items;
    for (int32_t i = 0; i < vxComboBox_GetCount(dialog.styleCombo); ++i)
      items.push_back(vxComboBox_GetItemText(dialog.styleCombo, i));
    EXPECT_EQ(items, c.items);
    EXPECT_EQ(vxComboBox_GetCurSel(dialog.styleCombo), c.selected);
    vx::CloseColorsDialog(dialog);
  }
  // Choosing a style (keys on the combo) sets it; the first item clears it.
  Open(u"Button", u"", {});
  Focus(dialog.styleCombo);
  Key(dialog.styleCombo->host, SDLK_DOWN);
  EXPECT_EQ(dialog.style, u"Primary");
  EXPECT_EQ(vx::SlotSourceText(dialog, Slot(u"ForeColor")), u"from the style");
  Key(dialog.styleCombo->host, SDLK_HOME);
  EXPECT_EQ(dialog.style, u"");
}

TEST_F(ColorsTest, TypingIntoAPairChangesTheHalfOfTheShownVariant) {
  Open(u"Button", u"", Colors({{u"BackColor", u"#000000|#FFFFFF"}}));
  VX_WIDGET* back = SimpleRow(u"BackColor").textBox;
  EXPECT_EQ(vxTextBox_GetText(back), u"#000000");
  Retype(back, "#112233");
  EXPECT_EQ(Value(dialog.colors, u"BackColor"), u"#112233|#FFFFFF");
  EXPECT_EQ(vx::PreviewSlotColor(dialog, Slot(u"BackColor")), 0xFF112233u);
  ClickVariant(1);
  EXPECT_FALSE(dialog.dark);
  EXPECT_EQ(vxTextBox_GetText(back), u"#FFFFFF");
  EXPECT_EQ(vx::PreviewSlotColor(dialog, Slot(u"BackColor")), 0xFFFFFFFFu);
  Retype(back, "#445566");
  EXPECT_EQ(Value(dialog.colors, u"BackColor"), u"#112233|#445566");
  ClickVariant(0);
  EXPECT_TRUE(dialog.dark);
  EXPECT_EQ(vxTextBox_GetText(back), u"#112233");
}

// From one Simple row to the next with the keys: Tab past the row's Pick...
// button to the next row's box, which holds the colour it shows selected,
// so the colour typed there replaces it and is that slot's value; Shift+Tab
// back the same way. The slot left behind keeps what was typed into it.
TEST_F(ColorsTest, AColourTypedIntoARowReachedWithTabReplacesTheOneShown) {
  Open(u"Button", u"", ValueList{});
  ASSERT_GE(dialog.simpleRows.size(), 2u);
  VX_WIDGET* first = dialog.simpleRows[0].textBox;
  VX_WIDGET* second = dialog.simpleRows[1].textBox;
  const int32_t firstSlot = dialog.simpleSlots[0], secondSlot = dialog.simpleSlots[1];
  const std::u16string firstProperty = dialog.def->ColorSlots[static_cast<size_t>(firstSlot)].Property;
  const std::u16string secondProperty = dialog.def->ColorSlots[static_cast<size_t>(secondSlot)].Property;
  ASSERT_EQ(vxTextBox_GetText(second).size(), 7u) << "an unset slot shows the sample's colour";

  Retype(first, "#102030");
  EXPECT_EQ(Value(dialog.colors, firstProperty), u"#102030");
  VX_HOST* h = first->host;
  Key(h, SDLK_TAB);
  Key(h, SDLK_TAB);
  ASSERT_EQ(h->focus, second);
  Type(h, "#405060");
  EXPECT_EQ(vxTextBox_GetText(second), u"#405060");
  EXPECT_EQ(Value(dialog.colors, secondProperty), u"#405060");

  Key(h, SDLK_TAB, SDL_KMOD_LSHIFT);
  Key(h, SDLK_TAB, SDL_KMOD_LSHIFT);
  ASSERT_EQ(h->focus, first);
  Type(h, "#708090");
  EXPECT_EQ(Value(dialog.colors, firstProperty), u"#708090");
  EXPECT_EQ(Value(dialog.colors, secondProperty), u"#405060");
}

TEST_F(ColorsTest, RolesReplaceAPairAndBadTextsChangeNothing) {
  Open(u"Button", u"", Colors({{u"BackColor", u"#000000|#FFFFFF"}}));
  VX_WIDGET* back = SimpleRow(u"BackColor").textBox;
  for (const char* bad : {"112233", "@NoSuchRole", "#12"}) {
    Retype(back, bad);
    EXPECT_EQ(Value(dialog.colors, u"BackColor"), u"#000000|#FFFFFF") << bad;
  }
  Retype(back, "@Accent");
  EXPECT_EQ(Value(dialog.colors, u"BackColor"), u"@Accent");
  // The sample takes the theme's accent.
  EXPECT_EQ(vx::PreviewSlotColor(dialog, Slot(u"BackColor")), vx::BuildThemeColors(dialog.theme, true).Accent);
  Retype(back, "#aabbcc80");
  EXPECT_EQ(Value(dialog.colors, u"BackColor"), u"#AABBCC80");
  EXPECT_EQ(dialog.colors[0].kind, 0);
  // Letter case is the user's: a role and a colour typed in small letters
  // are stored as the form file writes them.
  Retype(back, "@accentHot");
  EXPECT_EQ(Value(dialog.colors, u"BackColor"), u"@AccentHot");
  Retype(back, " #ff0000 ");
  EXPECT_EQ(Value(dialog.colors, u"BackColor"), u"#FF0000");
}

TEST_F(ColorsTest, ResetAndClearingGiveTheSlotBackToTheTheme) {
  Open(u"Button", u"", Colors({{u"BackColor", u"#102030"}, {u"BorderColor", u"#405060"}}));
  SelectStateRow(u"BackColor");
  EXPECT_EQ(vxTextBox_GetText(dialog.stateBox), u"#102030");
  EXPECT_EQ(vxLabel_GetText(dialog.stateSource), u"set on this control");
  Click(dialog.stateReset);
  EXPECT_EQ(Value(dialog.colors, u"BackColor"), u"(unset)");
  const std::u16string shown = vx::FormatHexColor(vx::PreviewSlotColor(dialog, Slot(u"BackColor")));
  EXPECT_NE(shown, u"#102030");
  EXPECT_EQ(vxTextBox_GetText(dialog.stateBox), shown);
  EXPECT_EQ(vxLabel_GetText(dialog.stateSource), u"from the theme");
  // Cleared by typing: the entry goes, the focused box stays empty.
  ShowPage(0);
  VX_WIDGET* border = SimpleRow(u"BorderColor").textBox;
  Retype(border, "");
  EXPECT_EQ(Value(dialog.colors, u"BorderColor"), u"(unset)");
  EXPECT_EQ(vxTextBox_GetText(border), u"");
  // The theme's recipe for buttons sets the border.
  EXPECT_EQ(vxLabel_GetText(SimpleRow(u"BorderColor").sourceLabel), u"from the theme, for this type");
}

TEST_F(ColorsTest, WhereEachSlotsColourComesFrom) {
  Open(u"Button", u"Primary", Colors({{u"BackColor", u"#102030"}}));
  const struct {
    const char16_t* property;
    const char16_t* text;
  } cases[] = {
      {u"BackColor", u"set on this control"},
      {u"BackColorHot", u"follows this control's Normal color"},
      {u"ForeColor", u"from the style"},
      {u"BorderColor", u"from the theme, for this type"},
      {u"FocusRingColor", u"from the theme"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(vx::SlotSourceText(dialog, Slot(c.property)), c.text) << vx::Utf8FromUtf16(c.property);
  EXPECT_EQ(vx::ColorSlotSource(dialog.theme, dialog.def, u"Primary", dialog.colors, 99, true), 0);
}

TEST_F(ColorsTest, DifferentInLightModeMakesAPairOfTheColourShownNow) {
  Open(u"Button", u"", Colors({{u"BackColor", u"@Accent"}, {u"BorderColor", u"#405060"}}));
  SelectStateRow(u"BackColor");
  const std::u16string accent = vx::FormatHexColor(vx::PreviewSlotColor(dialog, Slot(u"BackColor")));
  Click(dialog.pairCheck);
  EXPECT_EQ(Value(dialog.colors, u"BackColor"), accent + u"|" + accent);
  EXPECT_TRUE(vxCheckBox_GetChecked(dialog.pairCheck));
  // Unchecked, the half of the shown variant stays.
  ClickVariant(1);
  vx::SetSlotValue(dialog, Slot(u"BackColor"), u"#0A0B0C");
  EXPECT_EQ(Value(dialog.colors, u"BackColor"), accent + u"|#0A0B0C");
  Click(dialog.pairCheck);
  EXPECT_EQ(Value(dialog.colors, u"BackColor"), u"#0A0B0C");
  SaveShot("colors-allstates-light");
  // A single colour becomes that colour twice.
  SelectStateRow(u"BorderColor");
  Click(dialog.pairCheck);
  EXPECT_EQ(Value(dialog.colors, u"BorderColor"), u"#405060|#405060");
}

TEST_F(ColorsTest, OkAndEnterHandBackTheColoursCancelEscapeAndTheCloseBoxDoNot) {
  // 0 OK, 1 Cancel, 2 close box, 3 Enter and 4 Escape in the colour's box
  for (int way : {0, 1, 2, 3, 4}) {
    SCOPED_TRACE(way);
    Open(u"Button", u"", {});
    Retype(SimpleRow(u"BackColor").textBox, "#123456");
    if (way == 0) QueueClick(dialog.okButton);
    else if (way == 1) QueueClick(dialog.cancelButton);
    else if (way == 2) QueueClose(dialog.form->Host);
    else QueueKey(dialog.form->Host, way == 3 ? SDLK_RETURN : SDLK_ESCAPE);
    // A key that ends nothing leaves the run to the close box, not hanging.
    if (way >= 3) QueueClose(dialog.form->Host);
    EXPECT_EQ(vx::RunColorsDialog(dialog), way == 0 || way == 3);
    EXPECT_FALSE(dialog.modal);
    EXPECT_EQ(Value(dialog.colors, u"BackColor"), u"#123456");  // the caller applies only after OK
    vx::CloseColorsDialog(dialog);
    EXPECT_EQ(dialog.form, nullptr);
  }
}

TEST_F(ColorsTest, TheLayoutKeepsItsPlacesWhenResized) {
  Open(u"Button", u"", {});
  for (auto [w, h] : {std::pair{760, 520}, std::pair{1000, 700}}) {
    SCOPED_TRACE(w);
    vxWidget_SetBounds(vxForm_Widget(dialog.form), 0, 0, w, h);
    Pump();
    const int32_t A = h - 4 * 8 - 2 * 28;
    EXPECT_EQ(dialog.tabs->width, w - 220 - 24);
    EXPECT_EQ(dialog.tabs->height, A);
    EXPECT_EQ(dialog.previewPanel->x, w - 220 - 8);
    EXPECT_EQ(dialog.okButton->x, w - 2 * (90 + 8));
    EXPECT_EQ(dialog.cancelButton->y, h - 8 - 28);
    EXPECT_EQ(dialog.sample->height, dialog.def->DefaultHeight);
    EXPECT_EQ(dialog.disabledSample->y, 4 * 8 + dialog.def->DefaultHeight);
  }
}

TEST(ColorsTheme, BuildThemeStylesTakesRecipesAndStyles) {
  vx::ThemeDoc doc;
  std::u16string failure;
  ASSERT_TRUE(vx::ReadThemeToml(vx::Utf16FromUtf8(kTheme), doc, failure));
  vx::ThemeStyles styles;
  vx::BuildThemeStyles(doc, styles);
  ASSERT_EQ(styles.recipes.size(), 2u);
  EXPECT_STREQ(styles.recipes[0].TypeName, "Button");
  EXPECT_STREQ(styles.recipes[0].StyleName, "");
  ASSERT_EQ(styles.recipes[0].n, 1);
  EXPECT_EQ(styles.recipes[0].pSrc[0].Kind, VXSRC_FIXED);
  EXPECT_EQ(styles.recipes[0].pSrc[0].Value, 0xFF445566u);
  EXPECT_STREQ(styles.recipes[1].StyleName, "Primary");
  ASSERT_EQ(styles.styles.size(), 2u);
  EXPECT_STREQ(styles.styles[1].Name, "Danger");
  const int32_t accent = vxTheme_RoleIndex("Accent");
  EXPECT_EQ(styles.styles[1].remap[accent].Value, 0xFFCC0000u);
}

}  // namespace colors_dialog_test
}  // namespace colorstest
