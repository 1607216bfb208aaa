// The Glyph Picker: the start glyph selected and shown, code search, keys and
// clicks on the grid, fonts switched, added and removed, the results of
// Select, "(none)", Close and Escape, the layout's whole cells; screenshots.
#include "dialogs/glyph_picker.h"

#include <algorithm>

#include "base/text.h"
#include "dialog_fixture.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace dlgtest {
namespace glyph_picker_test {

int32_t g_added = -1;
int32_t AddFont(void*, GlyphPicker& p) {
  if (g_added < 0) return -1;
  p.Fonts.push_back(p.Fonts.front());
  p.Fonts.back().Name = u"Added";
  return static_cast<int32_t>(p.Fonts.size()) - 1;
}
bool RemoveFont(void*, GlyphPicker& p, int32_t font) {
  p.Fonts.erase(p.Fonts.begin() + font);
  return true;
}

class GlyphPickerTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    g_added = -1;
    icons = {u"Icons", u"icons", vxApp_ResolveFontFile(u"QmIcons.ttf")};
    mono = {u"Mono", u"mono", vxApp_ResolveFontFile(u"JetBrainsMono-Regular.ttf")};
  }
  void TearDown() override {
    DestroyGlyphPicker(picker);
    DialogTest::TearDown();
  }
  GlyphPicker& Open(const std::u16string& glyph, int32_t initial = 0) {
    picker.InitialFont = initial;
    OpenGlyphPicker(picker, owner, glyph);
    EXPECT_NE(picker.Form, nullptr);
    Pump();
    return picker;
  }
  uint32_t SelectedCode() const {
    return picker.Selected >= 0 ? picker.Codes[static_cast<size_t>(picker.Selected)] : 0;
  }
  int32_t IndexOf(uint32_t code) const {
    auto at = std::find(picker.Codes.begin(), picker.Codes.end(), code);
    return at == picker.Codes.end() ? -1 : static_cast<int32_t>(at - picker.Codes.begin());
  }
  // The centre of cell `index` in the grid's window coordinates, as a click.
  void ClickCell(int32_t index, int clicks = 1) {
    const int32_t C = vxForm_Scale(picker.Form, 40), columns = GlyphColumns(picker);
    VXRECT r{};
    vxWidget_WindowRect(picker.Grid, &r);
    const float x = r.left + (index % columns) * C + C / 2.0f;
    const float y = r.top + (index / columns - picker.TopRow) * C + C / 2.0f;
    uint32_t win = 0;
    float wx = 0, wy = 0;
    vxHost_ToWindowPoint(picker.Grid->host, x, y, &win, &wx, &wy);
    Push(sdltest::MotionEvent(win, wx, wy));
    for (bool down : {true, false}) Push(sdltest::ButtonEvent(win, down, SDL_BUTTON_LEFT, wx, wy, static_cast<uint8_t>(clicks)));
  }

  GlyphFontEntry icons, mono;
  GlyphPicker picker;
};

TEST_F(GlyphPickerTest, CodeTextsAndParsing) {
  EXPECT_EQ(GlyphCodeText(0xE824), u"U+E824");
  EXPECT_EQ(GlyphCodeText(0x41), u"U+0041");
  EXPECT_EQ(GlyphCodeText(0x1F600), u"U+01F600");
  struct Case {
    const char16_t* text;
    uint32_t code;
  } cases[] = {{u"E824", 0xE824}, {u" u+e8 ", 0xE8}, {u"0x1F600", 0x1F600}, {u"xyz", 0},
               {u"1234567", 0},   {u"0", 0},         {u"U+", 0},           {u"", 0}};
  for (const Case& c : cases) EXPECT_EQ(ParseGlyphCode(c.text), c.code) << vx::U8(c.text);
}

TEST_F(GlyphPickerTest, StartGlyphIsSelectedShownAndScrolledIntoView) {
  // The text font's last visible character lies far down the grid.
  GlyphPicker probe;
  probe.Fonts = {mono};
  OpenGlyphPicker(probe, owner, u"");
  ASSERT_GT(probe.Codes.size(), 1000u);
  const uint32_t last = probe.Codes.back();
  DestroyGlyphPicker(probe);
  picker.Fonts = {icons, mono};
  std::u16string glyph(1, static_cast<char16_t>(last));
  GlyphPicker& p = Open(glyph, 1);
  EXPECT_EQ(p.CurrentFont, 1);
  EXPECT_EQ(SelectedCode(), last);
  EXPECT_EQ(vxLabel_GetText(p.CodeText), GlyphCodeText(last));
  EXPECT_EQ(vxLabel_GetText(p.Preview), glyph);
  EXPECT_TRUE(vxWidget_IsEnabled(p.SelectButton));
  const int32_t row = p.Selected / GlyphColumns(p);
  EXPECT_EQ(p.TopRow, row - GlyphVisibleRows(p) + 1);
  EXPECT_GT(p.TopRow, 0);
  EXPECT_EQ(vxHost_Focus(p.Form->Host), p.Grid);
  QueueKey(p.Form->Host, SDLK_RETURN);
  EXPECT_TRUE(RunGlyphPicker(p));
  EXPECT_EQ(p.SelectedText, glyph);
  EXPECT_EQ(p.SelectedFont, 1);
}

TEST_F(GlyphPickerTest, SearchSelectsOnlyCodesTheFontHas) {
  picker.Fonts = {mono};
  GlyphPicker& p = Open(u"");
  EXPECT_EQ(p.Selected, -1);
  EXPECT_FALSE(vxWidget_IsEnabled(p.SelectButton));
  EXPECT_TRUE(std::is_sorted(p.Codes.begin(), p.Codes.end()));
  EXPECT_EQ(IndexOf(u' '), -1);  // blanks are not listed
  VX_HOST* h = p.Form->Host;
  Focus(p.CodeBox);
  Type(h, "u+e8");
  EXPECT_EQ(SelectedCode(), 0xE8u);
  for (const char* text : {"xyz", "1234567", "0"}) {
    vxTextBox_SetText(p.CodeBox, u"");
    Type(h, text);
    EXPECT_EQ(SelectedCode(), 0xE8u) << text;
  }
  EXPECT_EQ(vxLabel_GetText(p.CodeText), u"U+00E8");
}

// A code typed in capitals, then Enter, chooses the glyph found, as Select
// does; Escape there cancels. The same keys on the font list.
TEST_F(GlyphPickerTest, EnterAfterASearchChoosesAndEscapeCancels) {
  struct Case {
    const char* name;
    bool inCodeBox;
    SDL_Keycode key;
    bool result;
  } cases[] = {
      {"Enter in the code box", true, SDLK_RETURN, true},
      {"Escape in the code box", true, SDLK_ESCAPE, false},
      {"Enter on the font list", false, SDLK_RETURN, true},
      {"Escape on the font list", false, SDLK_ESCAPE, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    picker = GlyphPicker{};
    picker.Fonts = {mono};
    GlyphPicker& p = Open(u"");
    VX_HOST* h = p.Form->Host;
    Focus(p.CodeBox);
    Type(h, "U+00E8");
    ASSERT_EQ(SelectedCode(), 0xE8u);
    if (!c.inCodeBox) Focus(vxListTree_GetRowsWidget(p.FontList));
    QueueKey(h, c.key);
    // Should the key be lost, a button of the other result ends the run.
    QueueClick(c.result ? p.CloseButton : p.NoneButton);
    EXPECT_EQ(RunGlyphPicker(p), c.result);
    EXPECT_EQ(p.SelectedText, c.result ? u"\u00E8" : u"");
    SDL_FlushEvents(SDL_EVENT_FIRST, SDL_EVENT_LAST);
    DestroyGlyphPicker(p);
  }
}

// The picker opens on the grid, and Tab leads out of it. Back in the code
// box with Shift+Tab from the grid, the code shown is selected, so the next
// code typed replaces it and finds its glyph, which Enter chooses; a click
// into the box still places the caret.
TEST_F(GlyphPickerTest, ACodeTypedAfterShiftTabReplacesTheOneShown) {
  picker.Fonts = {mono};
  GlyphPicker& p = Open(u"");
  VX_HOST* h = p.Form->Host;
  ASSERT_EQ(vxHost_Focus(h), p.Grid);
  Key(h, SDLK_TAB);
  EXPECT_NE(vxHost_Focus(h), p.Grid);
  Focus(p.CodeBox);
  Type(h, "U+00E8");
  ASSERT_EQ(SelectedCode(), 0xE8u);
  ExpectClickPlacesTheCaret(p.CodeBox);
  TabInto(p.CodeBox, true);
  Type(h, "U+00E9");
  EXPECT_EQ(vxTextBox_GetText(p.CodeBox), u"U+00E9");
  EXPECT_EQ(SelectedCode(), 0xE9u);
  QueueKey(h, SDLK_RETURN);
  QueueClick(p.NoneButton);  // ends the run should Enter be lost
  EXPECT_TRUE(RunGlyphPicker(p));
  EXPECT_EQ(p.SelectedText, u"\u00E9");
}

TEST_F(GlyphPickerTest, KeysMoveTheSelectionWithinTheCodes) {
  picker.Fonts = {mono};
  GlyphPicker& p = Open(u"A");
  VX_HOST* h = p.Form->Host;
  const int32_t a = p.Selected, columns = GlyphColumns(p), count = static_cast<int32_t>(p.Codes.size());
  ASSERT_GE(a, 0);
  Key(h, SDLK_RIGHT);
  EXPECT_EQ(p.Selected, a + 1);
  Key(h, SDLK_DOWN);
  EXPECT_EQ(p.Selected, a + 1 + columns);
  Key(h, SDLK_HOME);
  EXPECT_EQ(p.Selected, 0);
  Key(h, SDLK_LEFT);
  EXPECT_EQ(p.Selected, 0);
  Key(h, SDLK_END);
  EXPECT_EQ(p.Selected, count - 1);
  Key(h, SDLK_PAGEDOWN);
  EXPECT_EQ(p.Selected, count - 1);
  Key(h, SDLK_PAGEUP);
  EXPECT_EQ(p.Selected, std::max(0, count - 1 - columns * GlyphVisibleRows(p)));
  // A click selects, a double click chooses (Escape behind it ends a loop
  // that the double click failed to end).
  Key(h, SDLK_HOME);
  ClickCell(2);
  Pump();
  EXPECT_EQ(p.Selected, 2);
  ClickCell(3, 2);
  QueueKey(h, SDLK_ESCAPE);
  EXPECT_TRUE(RunGlyphPicker(p));
  EXPECT_EQ(p.SelectedText, std::u16string(1, static_cast<char16_t>(p.Codes[3])));
}

TEST_F(GlyphPickerTest, SwitchingFontsKeepsTheCodePoint) {
  GlyphFontEntry again = mono;
  again.Name = u"Mono again";
  picker.Fonts = {mono, again, icons};
  GlyphPicker& p = Open(u"Q");
  ASSERT_EQ(SelectedCode(), static_cast<uint32_t>(u'Q'));
  Focus(p.FontList);
  Key(p.Form->Host, SDLK_DOWN);  // the user moves to the second font
  EXPECT_EQ(p.CurrentFont, 1);
  EXPECT_EQ(SelectedCode(), static_cast<uint32_t>(u'Q'));
  Key(p.Form->Host, SDLK_DOWN);  // the icon font has no Q
  EXPECT_EQ(p.CurrentFont, 2);
  EXPECT_EQ(p.Selected, -1);
  EXPECT_FALSE(p.Codes.empty());
}

TEST_F(GlyphPickerTest, WithoutCallbacksTheIconButtonsAreDisabled) {
  picker.Fonts = {mono};
  GlyphPicker& p = Open(u"");
  EXPECT_TRUE(vxWidget_IsVisible(p.AddButton));
  EXPECT_TRUE(vxWidget_IsVisible(p.RemoveButton));
  EXPECT_FALSE(vxWidget_IsEnabled(p.AddButton));
  EXPECT_FALSE(vxWidget_IsEnabled(p.RemoveButton));
  const int32_t M = 10, L = 32;
  EXPECT_EQ(p.AddButton->y + p.AddButton->height, p.NoneButton->y - M);
  EXPECT_EQ(p.NoneButton->y, vxForm_Widget(p.Form)->height - M - L);
  EXPECT_EQ(p.Grid->width % 40, 0);
  EXPECT_GT(p.Grid->width, 0);
}

TEST_F(GlyphPickerTest, AddingAndRemovingFonts) {
  picker.Fonts = {mono};
  picker.OnAddFont = AddFont;
  picker.OnRemoveFont = RemoveFont;
  GlyphPicker& p = Open(u"");
  ASSERT_TRUE(vxWidget_IsVisible(p.AddButton));
  EXPECT_LT(p.FontList->y + p.FontList->height, p.AddButton->y);
  Click(p.AddButton);  // the callback declines
  EXPECT_EQ(vxListTree_GetCount(p.FontList), 1);
  g_added = 1;
  Click(p.AddButton);
  EXPECT_EQ(vxListTree_GetCount(p.FontList), 2);
  EXPECT_EQ(p.CurrentFont, 1);
  Click(p.RemoveButton);
  Click(p.RemoveButton);
  EXPECT_EQ(vxListTree_GetCount(p.FontList), 0);
  EXPECT_EQ(p.CurrentFont, -1);
  EXPECT_TRUE(p.Codes.empty());
  EXPECT_FALSE(vxWidget_IsEnabled(p.SelectButton));
  EXPECT_FALSE(vxWidget_IsEnabled(p.RemoveButton));
  // Enter with nothing selected leaves it open; Escape cancels.
  Focus(p.Grid);
  QueueKey(p.Form->Host, SDLK_RETURN);
  QueueKey(p.Form->Host, SDLK_ESCAPE);
  EXPECT_FALSE(RunGlyphPicker(p));
}

TEST_F(GlyphPickerTest, NoneCloseAndTheCloseBox) {
  picker.Fonts = {mono};
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    GlyphPicker& p = Open(u"A");
    if (way == 0) QueueClick(p.NoneButton);
    else if (way == 1) QueueClick(p.CloseButton);
    else QueueClose(p.Form->Host);
    EXPECT_EQ(RunGlyphPicker(p), way == 0);
    EXPECT_EQ(p.SelectedText, u"");
    EXPECT_EQ(p.SelectedFont, -1);
    DestroyGlyphPicker(p);
  }
}

TEST_F(GlyphPickerTest, UnreadableFontShowsAnEmptyGrid) {
  picker.Fonts = {{u"Broken", u"", u"/no/such/font.ttf"}};
  GlyphPicker& p = Open(u"A");
  EXPECT_TRUE(p.Codes.empty());
  EXPECT_EQ(p.Selected, -1);
  EXPECT_FALSE(vxWidget_IsEnabled(p.SelectButton));
}

TEST_F(GlyphPickerTest, ScreenshotsInBothThemes) {
  for (bool light : {false, true}) {
    vxApp_SetTheme(light ? vxTheme_Light() : vxTheme_Dark());
    picker.Fonts = {mono, icons};
    picker.OnAddFont = AddFont;
    picker.OnRemoveFont = RemoveFont;
    GlyphPicker& p = Open(u"A");
    ClickCell(p.Selected + 1);
    Pump();
    Shot(p.Form->Host, std::string("glyph_picker") + (light ? "_light" : ""));
    DestroyGlyphPicker(p);
  }
}

}  // namespace glyph_picker_test
}  // namespace dlgtest
