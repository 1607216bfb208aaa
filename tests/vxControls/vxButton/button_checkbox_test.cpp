// Button and CheckBox through real SDL events: clicks by mouse and keys (one
// press, one click, however long the key is held), drags out and back in,
// message hooks, disabled state, layout and AutoSize, scale and theme
// changes, the box painter, and screenshots in both themes.
#include <algorithm>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxCheckBox/vxCheckBox.h"
#include "vxControls/vxPaint/vxPaint.h"

namespace ctltest {
namespace button_checkbox_test {

std::vector<int32_t> g_clicks;
void OnClick(VX_WIDGET*, int32_t id) { g_clicks.push_back(id); }
std::vector<bool> g_changes;
void OnChange(VX_WIDGET*, bool on) { g_changes.push_back(on); }
bool g_swallow = false;
bool SwallowPress(VXBUTTON_MESSAGEINFO* m) {
  return g_swallow && (m->Kind == VX_EV_LBUTTONDOWN || m->Kind == VX_EV_KEYDOWN || m->Kind == VX_EV_MOUSEMOVE);
}
bool SwallowKeys(VXCHECKBOX_MESSAGEINFO* m) { return m->Kind == VX_EV_KEYDOWN; }

class Buttons : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    g_clicks.clear();
    g_changes.clear();
    g_swallow = false;
  }
  VX_WIDGET* MakeButton(VX_HOST* h, const std::u16string& text, int32_t x, int32_t y) {
    VX_WIDGET* b = vxButton_Create(vxHost_Root(h), 30);
    vxButton_SetText(b, text);
    vxWidget_SetBounds(b, x, y, 100, 32);
    vxButton_SetClickCallback(b, OnClick);
    return b;
  }
};

TEST_F(Buttons, ClickByMouseNeedsPressAndReleaseInside) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* b = MakeButton(h, u"OK", 10, 10);
  vxButton_SetId(b, 77);
  Click(h, 50, 20);
  EXPECT_EQ(g_clicks, (std::vector<int32_t>{77}));
  EXPECT_EQ(b->id, 30);
  EXPECT_EQ(vxHost_Focus(h), b);
  auto* s = static_cast<VXBUTTON_STATE*>(b->state);
  // Out and released outside: no click, hover and pressed cleared.
  Down(h, 50, 20);
  MoveTo(h, 300, 200);
  EXPECT_TRUE(s->pressed);
  Up(h, 300, 200);
  EXPECT_FALSE(s->pressed);
  EXPECT_FALSE(s->hover);
  EXPECT_EQ(g_clicks.size(), 1u);
  // Out and back in: one click.
  Down(h, 50, 20);
  MoveTo(h, 300, 200);
  MoveTo(h, 60, 22);
  Up(h, 60, 22);
  EXPECT_EQ(g_clicks.size(), 2u);
  // A message hook that handles the press: no pressed look, no click.
  g_swallow = true;
  vxButton_SetMessageCallback(b, SwallowPress);
  Click(h, 50, 20);
  EXPECT_EQ(g_clicks.size(), 2u);
  EXPECT_FALSE(s->pressed);
  g_swallow = false;
  // Disabled while held: the release clicks nothing.
  Down(h, 50, 20);
  vxWidget_SetEnabled(b, false);
  EXPECT_FALSE(s->pressed);
  Up(h, 50, 20);
  Click(h, 50, 20);
  EXPECT_EQ(g_clicks.size(), 2u);
  EXPECT_FALSE(s->hover);
}

TEST_F(Buttons, KeysClickOncePerPressEvenWhenHeld) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* b = MakeButton(h, u"Save", 10, 10);
  vxHost_SetFocus(h, b);
  for (SDL_Keycode k : {SDLK_RETURN, SDLK_SPACE, SDLK_KP_ENTER}) Press(h, k);
  EXPECT_EQ(g_clicks.size(), 3u);
  // A held Enter: one press, then the system's repeats, then the release.
  Push(Key(h, true, SDLK_RETURN));
  for (int i = 0; i < 5; ++i) Push(Key(h, true, SDLK_RETURN, true));
  Push(Key(h, false, SDLK_RETURN));
  vxHost_PumpEvents(h);
  EXPECT_EQ(g_clicks.size(), 4u);
  // Other keys travel on; a hook that handles the key stops the click.
  g_swallow = true;
  vxButton_SetMessageCallback(b, SwallowPress);
  Press(h, SDLK_RETURN);
  EXPECT_EQ(g_clicks.size(), 4u);
  VX_EVENT key{};
  key.kind = VX_EV_KEYDOWN;
  key.key = SDLK_A;
  g_swallow = false;
  EXPECT_FALSE(vxWidget_Send(b, &key));
}

TEST_F(Buttons, LayoutAutoSizeScaleAndTheme) {
  VX_HOST* h = MakeHost();
  EXPECT_EQ(vxButton_GetTextAlign(nullptr), BTN_ALIGN_CENTER);
  VX_WIDGET* b = vxButton_Create(vxHost_Root(h), 1);
  int32_t w = 0, ht = 0;
  vxButton_GetIdealSize(b, &w, &ht);  // no size yet, still an ideal size
  EXPECT_EQ(w, 12 + 12 + 2 * 3);
  EXPECT_EQ(ht, 6 + 6 + 2 * 3);
  vxButton_SetAutoSize(b, true);
  EXPECT_EQ(b->width, w);
  vxButton_SetText(b, u"A much longer caption");
  vxButton_GetIdealSize(b, &w, &ht);
  EXPECT_EQ(b->width, w);
  EXPECT_EQ(w, vxFont_UTextWidth(h->defaultFont, u"A much longer caption") + 30);
  // Icons on both sides without text sit side by side, no gap.
  VX_WIDGET* icons = vxButton_Create(vxHost_Root(h), 2);
  vxButton_SetGlyphLeft(icons, u"\uE206");
  vxButton_SetGlyphRight(icons, u"\uE206");
  vxButton_GetIdealSize(icons, &w, &ht);
  EXPECT_EQ(w, 16 + 16 + 30);
  // Scale 1 to 1.5: padding 12 becomes 18, the border stays 1; scale 0 does nothing.
  VX_EVENT sc{};
  sc.kind = VX_EV_SCALE;
  sc.oldScale = 1.0f;
  sc.newScale = 0.0f;
  vxWidget_Send(b, &sc);
  auto* s = static_cast<VXBUTTON_STATE*>(b->state);
  EXPECT_EQ(s->padLeft, 12);
  sc.newScale = 1.5f;
  vxWidget_Send(b, &sc);
  EXPECT_EQ(s->padLeft, 18);
  EXPECT_EQ(s->borderWidth, 1);
  // Own colours survive a theme change; the shape still follows the theme.
  VXBUTTON_COLORS c{};
  vxButton_GetColors(b, &c);
  c.BackColor = 0xFF123456;
  vxButton_SetColors(b, &c);
  vxTheme_SetShape(VXTHEME_SHAPE{4, -1});
  const VXTHEME_COLORS light = vxTheme_Light();
  vxTheme_SetCurrent(&light);
  vxButton_GetColors(b, &c);
  EXPECT_EQ(c.BackColor, 0xFF123456u);
  EXPECT_EQ(vxButton_GetCornerCurvature(b), 8);
  VXBUTTON_COLORS other{};
  vxButton_GetColors(icons, &other);
  EXPECT_EQ(other.BackColor, light.Surface);
  vxButton_SetCornerCurvature(icons, 3);
  vxTheme_SetShape(VXTHEME_SHAPE{-1, -1});
  EXPECT_EQ(vxButton_GetCornerCurvature(icons), 3);
  EXPECT_EQ(vxButton_GetCornerCurvature(b), 12);
}

TEST_F(Buttons, CheckBoxTogglesByMouseAndKeysOnlyFromTheUser) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* c = vxCheckBox_Create(vxHost_Root(h), 5);
  vxCheckBox_SetText(c, u"Show line numbers");
  vxWidget_SetBounds(c, 10, 10, 200, 24);
  vxCheckBox_SetCheckChangedCallback(c, OnChange);
  Click(h, 20, 20);
  EXPECT_TRUE(vxCheckBox_GetChecked(c));
  vxCheckBox_SetChecked(c, false);  // the program's change is not reported
  Press(h, SDLK_SPACE);
  Press(h, SDLK_RETURN);
  Press(h, SDLK_KP_ENTER);
  EXPECT_EQ(g_changes, (std::vector<bool>{true, true, false, true}));
  // Held Space flips once.
  Push(Key(h, true, SDLK_SPACE));
  for (int i = 0; i < 4; ++i) Push(Key(h, true, SDLK_SPACE, true));
  Push(Key(h, false, SDLK_SPACE));
  vxHost_PumpEvents(h);
  EXPECT_EQ(g_changes.size(), 5u);
  // Press, drag out, release: no toggle, not hot. Back in: toggles.
  auto* s = static_cast<VXCHECKBOX_STATE*>(c->state);
  Down(h, 20, 20);
  MoveTo(h, 350, 250);
  Up(h, 350, 250);
  EXPECT_EQ(g_changes.size(), 5u);
  EXPECT_FALSE(s->hot);
  Down(h, 20, 20);
  MoveTo(h, 350, 250);
  MoveTo(h, 30, 20);
  Up(h, 30, 20);
  EXPECT_EQ(g_changes.size(), 6u);
  vxCheckBox_SetMessageCallback(c, SwallowKeys);
  Press(h, SDLK_SPACE);
  EXPECT_EQ(g_changes.size(), 6u);
  // Disabled: no toggles at all.
  vxWidget_SetEnabled(c, false);
  Click(h, 20, 20);
  EXPECT_EQ(g_changes.size(), 6u);
}

TEST_F(Buttons, CheckBoxLayoutAndBoxPainter) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* c = vxCheckBox_Create(vxHost_Root(h), 5);
  int32_t w = 0, ht = 0;
  vxCheckBox_GetIdealSize(c, &w, &ht);  // empty caption: box, padding and ring
  EXPECT_EQ(w, 4 + 16 + 4 + 2 * 3);
  EXPECT_EQ(ht, 2 + 2 + 2 * 3 + 16);
  vxCheckBox_SetText(c, u"Caption");
  vxCheckBox_SetBoxAlign(c, CHK_BOXALIGN_RIGHT);
  vxWidget_SetBounds(c, 0, 0, 30, 24);  // narrower than the ideal width
  vxCheckBox_GetIdealSize(c, &w, &ht);
  auto* s = static_cast<VXCHECKBOX_STATE*>(c->state);
  EXPECT_EQ(s->textRect.right, s->textRect.left);
  vxCheckBox_SetFocusCurvature(c, 9);
  const VXTHEME_COLORS light = vxTheme_Light();
  vxTheme_SetCurrent(&light);
  EXPECT_EQ(vxCheckBox_GetFocusCurvature(c), 9);
  VXCHECKBOX_COLORS col{};
  vxCheckBox_GetColors(c, &col);
  EXPECT_EQ(col.BoxColorChecked, light.Accent);

  // The box painter on its own: unchecked outline, checked fill with a
  // cut-out tick, mixed with a bar, all in the state's colours.
  const VXCHECKBOX_COLORS colors = vxCheckBox_ThemeColors(&light);
  VX_WIDGET* canvas = vxWidget_Create(vxHost_Root(h), 9,
                                      [](VX_WIDGET* n, VX_EVENT* e) {
                                        if (e->kind != VX_EV_PAINT) return false;
                                        const auto* cc = static_cast<const VXCHECKBOX_COLORS*>(n->state);
                                        for (int32_t st = 0; st < 3; ++st) {
                                          const VXRECT r{10 + st * 40, 10, 42 + st * 40, 42};
                                          vxCheckBox_DrawBox(e->painter, &r, st, cc, 0, 0, nullptr, u"", u"");
                                        }
                                        return true;
                                      },
                                      const_cast<VXCHECKBOX_COLORS*>(&colors));
  vxWidget_SetBounds(canvas, 0, 100, 200, 60);
  h->background = light.Window;
  Shot(h, "checkbox_boxes_light");
  // Unchecked: the centre is the window; checked: box colour at a corner
  // area and the mark colour on the tick; mixed: the bar's middle is the mark.
  EXPECT_EQ(PixelAt(h, 26, 126) & 0xFFFFFF, light.Window & 0xFFFFFF);
  EXPECT_EQ(PixelAt(h, 56, 114) & 0xFFFFFF, colors.BoxColorChecked & 0xFFFFFF);
  EXPECT_EQ(PixelAt(h, 50 + 32 * 42 / 100, 110 + 32 * 78 / 100) & 0xFFFFFF, colors.BackColor & 0xFFFFFF);
  EXPECT_EQ(PixelAt(h, 106, 126) & 0xFFFFFF, colors.BackColor & 0xFFFFFF);
  EXPECT_EQ(PixelAt(h, 106, 116) & 0xFFFFFF, colors.BoxColorChecked & 0xFFFFFF);
  canvas->state = nullptr;
}

TEST_F(Buttons, ScreenshotsInBothThemes) {
  for (bool darkTheme : {true, false}) {
    const VXTHEME_COLORS t = darkTheme ? vxTheme_Dark() : vxTheme_Light();
    vxTheme_SetCurrent(&t);
    VX_HOST* h = MakeHost(360, 120);
    h->background = t.Window;
    VX_WIDGET* ok = MakeButton(h, u"OK", 10, 10);
    vxButton_SetDefault(ok, true);
    VX_WIDGET* cancel = MakeButton(h, u"Cancel", 120, 10);
    vxHost_SetFocus(h, cancel);
    VX_WIDGET* off = MakeButton(h, u"Disabled", 230, 10);
    vxWidget_SetEnabled(off, false);
    VX_WIDGET* c1 = vxCheckBox_Create(vxHost_Root(h), 1);
    vxCheckBox_SetText(c1, u"Word wrap");
    vxWidget_SetBounds(c1, 10, 60, 150, 26);
    vxCheckBox_SetChecked(c1, true);
    VX_WIDGET* c2 = vxCheckBox_Create(vxHost_Root(h), 2);
    vxCheckBox_SetText(c2, u"Line numbers");
    vxWidget_SetBounds(c2, 170, 60, 150, 26);
    Shot(h, darkTheme ? "buttons_dark" : "buttons_light");
    // The default button's border and the focus ring use the focus colour.
    EXPECT_GT(CountColor(h, {10, 10, 110, 42}, t.FocusRing), 50);
    EXPECT_GT(CountColor(h, {120, 10, 220, 42}, t.FocusRing), 50);
    EXPECT_GT(CountColor(h, {230, 10, 330, 42}, t.SurfaceDisabled), 500);
    vxHost_Destroy(h);
  }
}

// A window has one default button: marking another takes the mark, and
// with it the default border, from the first; Enter reaching the window
// presses the one marked.
TEST_F(Buttons, MarkingAnotherDefaultTakesTheBorderFromTheFirst) {
  const VXTHEME_COLORS t = vxTheme_Dark();
  vxTheme_SetCurrent(&t);
  VX_HOST* h = MakeHost(240, 60);
  h->background = t.Window;
  VX_WIDGET* save = MakeButton(h, u"Save", 10, 10);
  VX_WIDGET* find = MakeButton(h, u"Find", 120, 10);
  vxButton_SetDefault(save, true);
  vxButton_SetDefault(find, true);
  Shot(h, "buttons_default_moved");
  EXPECT_FALSE(vxButton_GetDefault(save));
  EXPECT_TRUE(vxButton_GetDefault(find));
  EXPECT_EQ(CountColor(h, {10, 10, 110, 42}, t.FocusRing), 0) << "Save is drawn as a plain button";
  EXPECT_GT(CountColor(h, {120, 10, 220, 42}, t.FocusRing), 50) << "Find is drawn as the default";
  EXPECT_EQ(h->defaultButton, find);
  vxButton_SetDefault(find, false);
  vxButton_SetDefault(save, true);
  EXPECT_EQ(h->defaultButton, save) << "marked again, Save is the default once more";
  EXPECT_GT(CountColor(h, {10, 10, 110, 42}, t.FocusRing), 50);
  vxHost_Destroy(h);
}

// The columns of the ink inside a widget: the first and last column whose
// pixels differ from the colour at (inset, inset).
void InkColumns(VX_HOST* h, VX_WIDGET* w, int32_t inset, int32_t* first, int32_t* last) {
  VXRECT r{0, 0, 0, 0};
  vxWidget_WindowRect(w, &r);
  SDL_Surface* s = vxScreenshot_Capture(h);
  const uint32_t back = vxScreenshot_Pixel(s, r.left + inset, r.top + inset) & 0xFFFFFF;
  *first = r.right;
  *last = r.left - 1;
  for (int32_t y = r.top + inset; y < r.bottom - inset; ++y)
    for (int32_t x = r.left + inset; x < r.right - inset; ++x)
      if ((vxScreenshot_Pixel(s, x, y) & 0xFFFFFF) != back) {
        *first = std::min(*first, x);
        *last = std::max(*last, x);
      }
  SDL_DestroySurface(s);
}

// A centred caption's ink sits in the button's middle, also for an icon
// font's glyph whose ink lies to one side of its advance (the "..." glyph:
// 3 px left of the middle when its advance box was centred), at rest and
// under the mouse.
TEST_F(Buttons, ACentredCaptionsInkSitsInTheMiddle) {
  VX_HOST* h = MakeHost(420, 120);
  TTF_Font* glyphs = vxHost_OpenFont(h, u"mem:QmIcons.ttf", 10.0f);
  ASSERT_NE(glyphs, nullptr);
  TTF_Font* large = vxHost_OpenFont(h, u"mem:QmIcons.ttf", 17.5f);
  ASSERT_NE(large, nullptr);
  struct Case {
    std::u16string text;
    TTF_Font* font;  // null: the interface font
    int32_t width, height;
  } cases[] = {
      {u"\uE824", glyphs, 28, 28}, {u"\uE824", large, 49, 49}, {u"\uE206", glyphs, 28, 28},
      {u"...", nullptr, 28, 28},     {u"OK", nullptr, 88, 28},   {u"Cancel", nullptr, 100, 32},
  };
  std::vector<VX_WIDGET*> buttons;
  int32_t x = 10;
  for (const Case& c : cases) {
    VX_WIDGET* b = vxButton_Create(vxHost_Root(h), 1);
    if (c.font) vxButton_SetFont(b, c.font);
    vxButton_SetText(b, c.text);
    vxButton_SetPadding(b, 0, 6, 0, 6);
    vxWidget_SetBounds(b, x, 10, c.width, c.height);
    buttons.push_back(b);
    x += c.width + 10;
  }
  for (bool hot : {false, true}) {
    for (size_t i = 0; i < buttons.size(); ++i) {
      SCOPED_TRACE(::testing::Message() << "case " << i << (hot ? ", under the mouse" : ""));
      VX_WIDGET* b = buttons[i];
      VXRECT r{0, 0, 0, 0};
      vxWidget_WindowRect(b, &r);
      if (hot) MoveTo(h, static_cast<float>(r.left + 2), static_cast<float>(r.top + 2));
      vxHost_Render(h, false);
      int32_t first = 0, last = 0;
      InkColumns(h, b, 6, &first, &last);
      ASSERT_LE(first, last) << "no ink";
      // Twice the middles, so that half pixels count: at most one pixel apart.
      EXPECT_LE(std::abs((first + last) - (r.left + r.right - 1)), 2)
          << "ink " << first << ".." << last << " in " << r.left << ".." << r.right - 1;
    }
  }
  Shot(h, "button_ink");
}

}  // namespace button_checkbox_test
}  // namespace ctltest
