// Toolbar: layout with overflow at narrow widths, separators at the ends,
// embedded controls, clicks, toggles and radio groups through real SDL
// events, drop-down and overflow menus, and screenshots in both themes.
#include "vxControls/vxToolbar/vxToolbar.h"

#include <vector>

#include "../vxControl/control_fixture.h"

namespace ctltest {
namespace toolbar_test {

struct Log {
  std::vector<std::pair<int32_t, int32_t>> clicks;  // index, id
  std::vector<std::pair<int32_t, bool>> selections;
  std::vector<std::pair<int32_t, bool>> dropDowns;
} g_log;
bool g_fillMenus = true;

void OnClick(VX_WIDGET*, int32_t index, int32_t id) { g_log.clicks.emplace_back(index, id); }
void OnSel(VX_WIDGET*, int32_t index, bool on) { g_log.selections.emplace_back(index, on); }
void OnDropDown(VX_WIDGET*, int32_t index, VX_MENU* menu, bool open) {
  g_log.dropDowns.emplace_back(index, open);
  if (open && index >= 0 && g_fillMenus && vxPopupMenu_GetCount(menu) == 0)
    vxPopupMenu_AddItem(menu, 500, u"Recent", u"", false, false);
}

class Toolbar : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    g_log = {};
    g_fillMenus = true;
  }
  // New, Open, Save | Bold (toggle), Left/Right (radio group 1), Find (drop-down), Run (split).
  VX_WIDGET* MakeToolbar(VX_HOST* h, int32_t width) {
    VX_WIDGET* tb = vxToolbar_Create(vxHost_Root(h), 4);
    glyphs = vxHost_OpenFont(h, u"mem:QmIcons.ttf", 10.0f);
    vxToolbar_SetGlyphFont(tb, glyphs);
    vxToolbar_AddItem(tb, TBR_KIND_COMMAND, u"\uE206", u"New", 10, 0);
    vxToolbar_AddItem(tb, TBR_KIND_COMMAND, u"", u"Open", 11, 0);
    vxToolbar_AddItem(tb, TBR_KIND_COMMAND, u"", u"Save", 12, 0);
    vxToolbar_AddSeparator(tb);
    vxToolbar_AddItem(tb, TBR_KIND_TOGGLE, u"", u"Bold", 13, 0);
    const int32_t left = vxToolbar_AddItem(tb, TBR_KIND_TOGGLE, u"", u"Left", 14, 0);
    const int32_t right = vxToolbar_AddItem(tb, TBR_KIND_TOGGLE, u"", u"Right", 15, 0);
    auto* s = static_cast<VXTOOLBAR_STATE*>(tb->state);
    s->items[left].group = s->items[right].group = 1;
    vxToolbar_AddItem(tb, TBR_KIND_DROPDOWN, u"", u"Find", 16, 0);
    vxToolbar_AddItem(tb, TBR_KIND_SPLIT, u"", u"Run", 17, 0);
    vxToolbar_SetClickCallback(tb, OnClick);
    vxToolbar_SetSelChangeCallback(tb, OnSel);
    vxToolbar_SetDropDownCallback(tb, OnDropDown);
    int32_t iw = 0, ih = 0;
    vxToolbar_GetIdealSize(tb, &iw, &ih);
    vxWidget_SetBounds(tb, 0, 0, width > 0 ? width : iw, ih);
    return tb;
  }
  static VXRECT Rect(VX_WIDGET* tb, int32_t i) {
    VXRECT r;
    vxToolbar_GetButtonRect(tb, i, &r);
    return r;
  }
  static void ClickItem(VX_HOST* h, VX_WIDGET* tb, int32_t i) {
    const VXRECT r = Rect(tb, i);
    Click(h, r.left + 3.0f, (r.top + r.bottom) / 2.0f);
  }
  TTF_Font* glyphs = nullptr;
};

TEST_F(Toolbar, NarrowWidthsMoveItemsFromTheEndIntoTheOverflow) {
  VX_HOST* h = MakeHost(800, 200);
  VX_WIDGET* tb = MakeToolbar(h, 0);
  const int32_t ideal = vxToolbar_GetIdealWidth(tb);
  EXPECT_EQ(tb->width, ideal);
  EXPECT_FALSE(vxToolbar_HasChevron(tb));
  // Widths of the row: the overflowed items are always a tail of the row, and
  // what stays fits next to the chevron.
  auto* s = static_cast<VXTOOLBAR_STATE*>(tb->state);
  const int32_t chevron = s->chevronWidth + s->padBefore + s->padAfter;
  for (int32_t w : {ideal - 1, ideal * 3 / 4, ideal / 2, 60, 10}) {
    SCOPED_TRACE(w);
    vxWidget_SetBounds(tb, 0, 0, w, tb->height);
    ASSERT_TRUE(vxToolbar_HasChevron(tb));
    bool seenOverflow = false;
    int32_t kept = 0;
    for (int32_t i = 0; i < vxToolbar_GetCount(tb); ++i) {
      const bool over = vxToolbar_IsOverflowed(tb, i);
      if (seenOverflow) {
        EXPECT_TRUE(over) << i;
      }
      seenOverflow = seenOverflow || over;
      if (!over) kept += s->items[i].width;
    }
    EXPECT_TRUE(seenOverflow);
    EXPECT_LE(kept, std::max(0, w - chevron));
    EXPECT_EQ(s->chevronRect.right, w);
  }
  // A separator left last on its side is not drawn.
  vxWidget_SetBounds(tb, 0, 0, Rect(tb, 0).right * 0 + s->items[0].width + s->items[1].width +
                                   s->items[2].width + s->items[3].width + chevron, tb->height);
  EXPECT_FALSE(vxToolbar_IsOverflowed(tb, 3));
  EXPECT_TRUE(s->items[3].suppressed);
  // Embedded controls never move into the overflow.
  VX_WIDGET* box = vxWidget_Create(tb, 0, nullptr, nullptr);
  const int32_t ci = vxToolbar_AddControl(tb, box, 80, 0, 99);
  vxWidget_SetBounds(tb, 0, 0, 150, tb->height);
  EXPECT_FALSE(vxToolbar_IsOverflowed(tb, ci));
  EXPECT_TRUE(box->visible);
  EXPECT_EQ(box->width, 80);
  EXPECT_EQ(box->height, tb->height);
  // A drop-down button without icon and text is the paddings plus the chevron.
  const int32_t bare = vxToolbar_AddItem(tb, TBR_KIND_DROPDOWN, u"", u"", 1, 0);
  vxToolbar_Layout(tb);
  EXPECT_EQ(s->items[bare].width, s->padBefore + s->chevronWidth + s->padAfter);
  // Width 0: the layout stays dirty but the ideal size is known.
  vxWidget_SetBounds(tb, 0, 0, 0, 0);
  EXPECT_GT(vxToolbar_GetIdealWidth(tb), 0);
  EXPECT_TRUE(s->layoutDirty);
}

TEST_F(Toolbar, ClicksTogglesAndRadioGroupsThroughRealEvents) {
  VX_HOST* h = MakeHost(800, 200);
  VX_WIDGET* tb = MakeToolbar(h, 0);
  ClickItem(h, tb, 1);
  EXPECT_EQ(g_log.clicks, (std::vector<std::pair<int32_t, int32_t>>{{1, 11}}));
  // Released elsewhere: no click; a right click never activates.
  const VXRECT save = Rect(tb, 2);
  Down(h, save.left + 3.0f, 10);
  MoveTo(h, 700, 150);
  Up(h, 700, 150);
  Click(h, save.left + 3.0f, 10, SDL_BUTTON_RIGHT);
  EXPECT_EQ(g_log.clicks.size(), 1u);
  // A toggle flips; a radio member selects and reports the others first.
  ClickItem(h, tb, 4);
  EXPECT_TRUE(vxToolbar_IsButtonSelected(tb, 4));
  ClickItem(h, tb, 5);
  ClickItem(h, tb, 6);
  ClickItem(h, tb, 6);  // already selected: nothing
  EXPECT_EQ(g_log.selections, (std::vector<std::pair<int32_t, bool>>{{4, true}, {5, true}, {5, false}, {6, true}}));
  EXPECT_FALSE(vxToolbar_IsButtonSelected(tb, 5));
  // Split body clicks; a disabled item does nothing.
  ClickItem(h, tb, 8);
  EXPECT_EQ(g_log.clicks.back(), (std::pair<int32_t, int32_t>{8, 17}));
  vxToolbar_EnableButton(tb, 1, false);
  ClickItem(h, tb, 1);
  EXPECT_EQ(g_log.clicks.size(), 2u);
  EXPECT_FALSE(vxToolbar_ClickButton(tb, 1));
  EXPECT_FALSE(vxToolbar_ClickButton(tb, 3));  // separator
}

TEST_F(Toolbar, DropDownOpensOnThePressAndTheClosingPressDoesNotReopen) {
  if (!UseInWindowPopups()) GTEST_SKIP() << "needs a process of its own (in-window popups)";
  VX_HOST* h = MakeHost(800, 300);
  VX_WIDGET* tb = MakeToolbar(h, 0);
  const VXRECT find = Rect(tb, 7);
  Down(h, find.left + 3.0f, 10);
  VX_MENU* menu = vxToolbar_GetItemMenu(tb, 7);
  ASSERT_TRUE(vxPopupMenu_IsOpen(menu));
  Up(h, find.left + 3.0f, 10);
  Shot(h, "toolbar_menu_dark");
  // Pressing it again closes the menu (a press outside it) and does not reopen it.
  Down(h, find.left + 3.0f, 10);
  Up(h, find.left + 3.0f, 10);
  EXPECT_FALSE(vxPopupMenu_IsOpen(menu));
  EXPECT_EQ(g_log.dropDowns, (std::vector<std::pair<int32_t, bool>>{{7, true}, {7, false}}));
  // After a motion it opens again.
  MoveTo(h, find.left + 4.0f, 11);
  Down(h, find.left + 4.0f, 11);
  EXPECT_TRUE(vxPopupMenu_IsOpen(menu));
  vxPopupMenu_CloseAll(menu);
  MoveTo(h, find.left + 5.0f, 12);  // the toolbar notices the menu closed and reports it
  EXPECT_EQ(g_log.dropDowns.back(), (std::pair<int32_t, bool>{7, false}));
  // A drop-down callback that adds nothing keeps the menu shut.
  g_fillMenus = false;
  g_log.dropDowns.clear();
  const VXRECT run = Rect(tb, 8);
  MoveTo(h, run.right - 3.0f, 10);
  Down(h, run.right - 3.0f, 10);
  EXPECT_FALSE(vxPopupMenu_IsOpen(vxToolbar_GetItemMenu(tb, 8)));
  EXPECT_EQ(g_log.dropDowns, (std::vector<std::pair<int32_t, bool>>{{8, true}, {8, false}}));
  Up(h, run.right - 3.0f, 10);
}

TEST_F(Toolbar, OverflowMenuEntriesActLikeTheirItems) {
  if (!UseInWindowPopups()) GTEST_SKIP() << "needs a process of its own (in-window popups)";
  VX_HOST* h = MakeHost(800, 300);
  VX_WIDGET* tb = MakeToolbar(h, 0);
  auto* s = static_cast<VXTOOLBAR_STATE*>(tb->state);
  vxWidget_SetBounds(tb, 0, 0, s->items[0].width + s->items[1].width + s->chevronWidth + s->padBefore + s->padAfter,
                     tb->height);
  ASSERT_TRUE(vxToolbar_HasChevron(tb));
  ASSERT_TRUE(vxToolbar_IsOverflowed(tb, 2));
  Click(h, s->chevronRect.left + 3.0f, 10);
  VX_MENU* over = vxToolbar_GetOverflowMenu(tb);
  ASSERT_TRUE(vxPopupMenu_IsOpen(over));
  // Save, separator, Bold, Left, Right, Find, Run.
  ASSERT_EQ(vxPopupMenu_GetCount(over), 7);
  EXPECT_EQ(over->items[0].id, 3);
  EXPECT_TRUE(over->items[1].separator);
  Press(vxPopupMenu_GetWindow(over), SDLK_DOWN);
  Press(vxPopupMenu_GetWindow(over), SDLK_RETURN);
  EXPECT_EQ(g_log.clicks, (std::vector<std::pair<int32_t, int32_t>>{{2, 12}}));
  EXPECT_FALSE(vxPopupMenu_IsOpen(over));
  // An overflowed drop-down button opens its own menu below the chevron.
  ASSERT_TRUE(vxToolbar_ClickButton(tb, 7));
  VX_MENU* find = vxToolbar_GetItemMenu(tb, 7);
  ASSERT_TRUE(vxPopupMenu_IsOpen(find));
  EXPECT_EQ(vxPopupMenu_GetWindow(find)->x, s->chevronRect.left);
}

TEST_F(Toolbar, ScreenshotsInBothThemes) {
  for (bool darkTheme : {true, false}) {
    const VXTHEME_COLORS t = darkTheme ? vxTheme_Dark() : vxTheme_Light();
    vxTheme_SetCurrent(&t);
    VX_HOST* h = MakeHost(500, 60);
    h->background = t.Window;
    VX_WIDGET* tb = MakeToolbar(h, 0);
    vxWidget_SetBounds(tb, 0, 10, 300, tb->height);
    vxToolbar_SelectButton(tb, 4, true);
    MoveTo(h, Rect(tb, 1).left + 3.0f, 15);
    Shot(h, darkTheme ? "toolbar_dark" : "toolbar_light");
    // The hot item's background is drawn in BackColorHot, the selected one in BackColorSelect.
    const VXRECT open = Rect(tb, 1), bold = Rect(tb, 4);
    EXPECT_GT(CountColor(h, {open.left + 3, 12, open.right - 3, 10 + open.bottom - 3}, t.SurfaceHot), 20);
    if (!vxToolbar_IsOverflowed(tb, 4)) {
      EXPECT_GT(CountColor(h, {bold.left + 3, 12, bold.right - 3, 10 + bold.bottom - 3}, t.Selected), 20);
    }
    vxHost_Destroy(h);
  }
}

}  // namespace toolbar_test
}  // namespace ctltest
