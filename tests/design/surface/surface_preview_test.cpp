// The live preview's details and the canvas's other input: sample items of
// list-like controls, badges attached to their targets, a tray label picked
// by the pointer, tab strips in the preview, the double-click, the wheel,
// glyph fonts opened once per family and size, and a form whose parents run
// in a ring handed straight to the preview and to the walks up the chain.
#include "surface_fixture.h"

#include "vxControls/vxAutoComplete/vxAutoComplete.h"
#include "vxControls/vxAvatarGroup/vxAvatarGroup.h"
#include "vxControls/vxBadge/vxBadge.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxCheckBox/vxCheckBox.h"
#include "vxControls/vxCheckedList/vxCheckedList.h"
#include "vxControls/vxComboBox/vxComboBox.h"
#include "vxControls/vxDataGrid/vxDataGrid.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxMenuBar/vxMenuBar.h"
#include "vxControls/vxScrollBar/vxScrollBar.h"
#include "vxControls/vxSelectBar/vxSelectBar.h"
#include "vxControls/vxTabBar/vxTabBar.h"
#include "vxControls/vxTabContainer/vxTabContainer.h"

namespace surftest {
namespace surface_preview_test {

class SurfacePreview : public SurfaceTest {};

TEST_F(SurfacePreview, ListControlsShowTheirItemsAndAGridSampleRows) {
  MakeSurface();
  ASSERT_TRUE(Load(FormText(
      ControlText(u"mnu", u"MenuBar", 0, 0, 400, 24,
                  u"dock = \"top\"\n[[control.items]]\ntext = \"File\"\n[[control.items]]\ntext = \"Open\"\nlevel = 1\n"
                  u"[[control.items]]\ntext = \"Edit\"\n") +
      ControlText(u"grid", u"DataGrid", 8, 40, 380, 150,
                  u"[[control.items]]\ntext = \"Qty\"\nkind = \"number\"\n[[control.items]]\ntext = \"Done\"\nkind = "
                  u"\"check\"\n"
                  u"[[control.items]]\ntext = \"When\"\nkind = \"date\"\n[[control.items]]\ntext = \"Name\"\n"))));
  VX_WIDGET* bar = ControlWidget(&surface, u"mnu");
  ASSERT_EQ(vxMenuBar_GetCount(bar), 2);
  EXPECT_EQ(vxMenuBar_GetItemText(bar, 1), u"Edit");
  EXPECT_EQ(vxMenuBar_GetItemMenu(bar, 0), nullptr);  // no drop-downs outside the interactive preview
  VX_WIDGET* grid = ControlWidget(&surface, u"grid");
  EXPECT_EQ(vxDataGrid_GetColumnCount(grid), 4);
  ASSERT_EQ(vxDataGrid_GetRowCount(grid), 3);
  EXPECT_EQ(vxDataGrid_GetCellText(grid, 0, 3), u"Name 1");
  EXPECT_EQ(vxDataGrid_GetCellText(grid, 2, 3), u"Name 3");
  // Interactive: the menu entries open drop-downs.
  surface.Interactive = true;
  BuildLiveControls(&surface);
  EXPECT_NE(vxMenuBar_GetItemMenu(ControlWidget(&surface, u"mnu"), 0), nullptr);
}

TEST_F(SurfacePreview, EveryPlainListShowsItsSampleItems) {
  // Each list takes its items through its own add routine, whatever else
  // an item of it may carry (a value, item data, an image).
  const std::u16string items = u"[[control.items]]\ntext = \"Ann\"\n[[control.items]]\ntext = \"Bob\"\n";
  MakeSurface();
  ASSERT_TRUE(Load(FormText(ControlText(u"cbo", u"ComboBox", 8, 8, 160, 28, items) +
                            ControlText(u"sel", u"SelectBar", 8, 40, 240, 28, items) +
                            ControlText(u"chk", u"CheckedList", 8, 72, 160, 90, items) +
                            ControlText(u"auto", u"AutoComplete", 200, 72, 160, 28, items) +
                            ControlText(u"ava", u"AvatarGroup", 200, 110, 160, 40, items))));
  VX_WIDGET* combo = ControlWidget(&surface, u"cbo");
  ASSERT_EQ(vxComboBox_GetCount(combo), 2);
  EXPECT_EQ(vxComboBox_GetItemText(combo, 1), u"Bob");
  EXPECT_EQ(vxSelectBar_GetCount(ControlWidget(&surface, u"sel")), 2);
  EXPECT_EQ(vxListTree_GetCount(vxCheckedList_GetList(ControlWidget(&surface, u"chk"))), 2);
  VX_WIDGET* suggest = ControlWidget(&surface, u"auto");
  ASSERT_EQ(vxAutoComplete_GetCount(suggest), 2);
  EXPECT_EQ(vxAutoComplete_GetItemText(suggest, 0), u"Ann");
  EXPECT_EQ(vxAvatarGroup_ItemCount(ControlWidget(&surface, u"ava")), 2);
}

TEST_F(SurfacePreview, AnAttachedBadgeFloatsOverItsTargetAndWinsTheHitTest) {
  MakeSurface();
  ASSERT_TRUE(Load(FormText(ControlText(u"btn", u"Button", 40, 40, 100, 32) +
                            ControlText(u"bdg", u"Badge", 0, 0, 20, 20, u"attach_to = \"btn\"\n"))));
  VX_WIDGET* badge = ControlWidget(&surface, u"bdg");
  EXPECT_EQ(vxBadge_AttachedTo(badge), ControlWidget(&surface, u"btn"));
  const VXRECT r = RectOf(u"bdg");
  EXPECT_EQ(HitTestControl(&surface, (r.left + r.right) / 2, (r.top + r.bottom) / 2), 1);
  // A re-layout does not take it back.
  NudgeSelection(&surface, 0, 0, false);
  RelayoutLiveControls(&surface);
  EXPECT_EQ(vxBadge_AttachedTo(ControlWidget(&surface, u"bdg")), ControlWidget(&surface, u"btn"));
}

TEST_F(SurfacePreview, ATrayLabelIsPickedLikeAnyControl) {
  MakeSurface();
  ASSERT_TRUE(
      Load(FormText(ControlText(u"btn", u"Button", 8, 8, 80, 24) + ControlText(u"tick", u"Timer", 0, 0, 0, 0))));
  VXRECT label{0, 0, 0, 0};
  vxWidget_WindowRect(ControlWidget(&surface, u"tick"), &label);
  Click(static_cast<float>(label.left + 5), static_cast<float>(label.top + 5));
  EXPECT_EQ(surface.Selection, (std::vector<std::u16string>{u"tick"}));
  // A component is not moved by a drag.
  Drag(static_cast<float>(label.left + 5), static_cast<float>(label.top + 5), 200, 200);
  EXPECT_EQ(Control(u"tick").x, 0);
}

TEST_F(SurfacePreview, ClickingATabShowsItsPageAndSelectsTheTabControl) {
  MakeSurface();
  ASSERT_TRUE(Load(FormText(ControlText(u"tabs", u"TabControl", 8, 8, 300, 200, u"pages = [\"One\", \"Two\"]\n"))));
  VX_WIDGET* tabs = ControlWidget(&surface, u"tabs");
  VX_WIDGET* strip = vxTabControl_GetTabBar(tabs);
  VXRECT tab{0, 0, 0, 0}, stripRect{0, 0, 0, 0};
  ASSERT_TRUE(vxTabBar_GetTabRect(strip, 1, &tab));
  vxWidget_WindowRect(strip, &stripRect);
  Click(static_cast<float>(stripRect.left + (tab.left + tab.right) / 2),
        static_cast<float>(stripRect.top + (tab.top + tab.bottom) / 2));
  EXPECT_EQ(vxTabControl_GetCurSel(tabs), 1);
  EXPECT_EQ(surface.Selection, (std::vector<std::u16string>{u"tabs"}));
  EXPECT_EQ(ValueList_Get(surface.PageMemory, u"tabs", u""), u"1");
  EXPECT_TRUE(rec.texts.empty());
}

TEST_F(SurfacePreview, ADoubleClickOpensTheDefaultHandler) {
  MakeSurface();
  ASSERT_TRUE(Load(FormText(ControlText(u"btn", u"Button", 8, 8, 80, 24))));
  static std::vector<std::u16string> opened;
  opened.clear();
  surface.OpenHandlerHook = [](void*, DesignSurface*, std::u16string_view control, std::u16string_view event,
                               bool show) {
    opened.push_back(std::u16string(control) + u"/" + std::u16string(event) + (show ? u"/show" : u""));
  };
  MoveTo(40, 30);
  Down(40, 30);
  Up(40, 30);
  Down(40, 30, SDL_BUTTON_LEFT, 2);
  Up(40, 30);
  MoveTo(200, 200);
  Down(200, 200);
  Up(200, 200);
  Down(200, 200, SDL_BUTTON_LEFT, 2);
  Up(200, 200);
  MoveTo(600, 500);  // outside the form: nothing
  Down(600, 500);
  Up(600, 500);
  Down(600, 500, SDL_BUTTON_LEFT, 2);
  Up(600, 500);
  EXPECT_EQ(opened, (std::vector<std::u16string>{u"btn//show", u"//show"}));
}

TEST_F(SurfacePreview, TheWheelScrollsAndShiftTurnsItSideways) {
  MakeSurface(300, 200);
  ASSERT_TRUE(Load(FormText(u"", 600, 400)));
  ASSERT_TRUE(surface.VScrollBar->visible && surface.HScrollBar->visible);
  auto wheel = [&](float dy) {
    SDL_Event e{};
    e.type = SDL_EVENT_MOUSE_WHEEL;
    e.wheel.windowID = host->windowId;
    e.wheel.mouse_x = 100;
    e.wheel.mouse_y = 100;
    e.wheel.y = dy;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    Push(e);
    Pump();
  };
  wheel(-2);
  EXPECT_EQ(vxScrollBar_GetPos(surface.VScrollBar), 48);
  EXPECT_EQ(FormRectInCanvas(&surface).top, 16 - 48);
  SDL_SetModState(SDL_KMOD_LSHIFT);
  wheel(-1);
  SDL_SetModState(SDL_KMOD_NONE);
  EXPECT_EQ(vxScrollBar_GetPos(surface.HScrollBar), 24);
  EXPECT_EQ(vxScrollBar_GetPos(surface.VScrollBar), 48);
}

TEST_F(SurfacePreview, GlyphFontsOpenOncePerFamilyAndSize) {
  MakeSurface();
  surface.GlyphFonts = {{u"Icons", u"mem:Inter-Regular.ttf", 0}};
  ASSERT_TRUE(Load(FormText(ControlText(u"btn", u"Button", 8, 8, 80, 24))));
  // The default family is the icon font the program carries.
  EXPECT_NE(surface.GlyphFont, nullptr);
  EXPECT_NE(surface.GlyphFontLarge, nullptr);
  EXPECT_EQ(PreviewGlyphFont(&surface, u"", true), surface.GlyphFontLarge);
  TTF_Font* normal = PreviewGlyphFont(&surface, u"icons", false);
  ASSERT_NE(normal, nullptr);
  EXPECT_EQ(PreviewGlyphFont(&surface, u"ICONS", false), normal);
  EXPECT_NE(PreviewGlyphFont(&surface, u"Icons", true), normal);
  EXPECT_EQ(surface.GlyphFontCache.size(), 1u);
  TTF_Font* sized = PreviewGlyphFontSized(&surface, u"Icons", 14);
  ASSERT_NE(sized, nullptr);
  EXPECT_EQ(PreviewGlyphFontSized(&surface, u"icons", 14), sized);
  EXPECT_EQ(surface.GlyphFontSizeCache.size(), 1u);
  EXPECT_EQ(PreviewGlyphFontSized(&surface, u"Other", 14), nullptr);
  EXPECT_EQ(surface.GlyphFontSizeCache.size(), 1u);
  // A new family changes the signature: the caches go and the preview is made once more.
  // (A rebuild is the one thing here that runs the change callback.)
  const int32_t changes = rec.changes;
  surface.GlyphFonts.push_back({u"More", u"mem:Inter-Bold.ttf", 0});
  ApplyPreviewTheme(&surface);
  EXPECT_TRUE(surface.GlyphFontCache.empty());
  EXPECT_TRUE(surface.GlyphFontSizeCache.empty());
  EXPECT_EQ(rec.changes, changes + 1);
  ApplyPreviewTheme(&surface);
  EXPECT_EQ(rec.changes, changes + 1);
}

// A document handed in (not loaded) may hold a ring of parents: the preview
// leaves those controls without widgets, and every walk up the chain ends.
TEST_F(SurfacePreview, ARingOfParentsHandedInStillEnds) {
  MakeSurface();
  ASSERT_TRUE(Load(FormText(ControlText(u"p", u"Panel", 8, 8, 100, 100) + ControlText(u"q", u"Panel", 8, 8, 80, 80) +
                            ControlText(u"ok", u"Button", 200, 8, 80, 24))));
  surface.Form.controls[0].parent = u"q";
  surface.Form.controls[1].parent = u"p";
  BuildLiveControls(&surface);
  EXPECT_EQ(surface.LiveWidgets[0], nullptr);
  EXPECT_EQ(surface.LiveWidgets[1], nullptr);
  EXPECT_NE(surface.LiveWidgets[2], nullptr);
  RevealControl(&surface, u"p");
  EXPECT_EQ(HitTestContainer(&surface, 300, 30, {u"q"}), -1);
  surface.Selection = {u"p", u"q", u"ok"};
  NudgeSelection(&surface, 8, 0, false);
  DeleteSelection(&surface);
  EXPECT_TRUE(surface.Form.controls.empty());
}

}  // namespace surface_preview_test
}  // namespace surftest

namespace surftest {
namespace surface_preview_test {

// AutoSize measures the live control and writes the design size that
// covers its natural size back into the form.
TEST_F(SurfacePreview, AutoSizeTakesTheNaturalSizeIntoTheForm) {
  MakeSurface();
  ASSERT_TRUE(Load(FormText(ControlText(u"btn", u"Button", 8, 8, 300, 90,
                                        u"[control.props]\nText = \"OK\"\nAutoSize = \"true\"\n"))));
  int32_t w = 0, h = 0;
  vxButton_GetIdealSize(ControlWidget(&surface, u"btn"), &w, &h);
  ASSERT_GT(w, 0);
  EXPECT_EQ(Control(u"btn").w, w);  // scale 1: the pixels are the design units
  EXPECT_EQ(Control(u"btn").h, h);
  EXPECT_EQ(RectOf(u"btn").right - RectOf(u"btn").left, w);
}

// In the interactive preview the live controls take the pointer themselves.
TEST_F(SurfacePreview, TheInteractivePreviewPassesThePointerToTheControls) {
  MakeSurface();
  surface.Interactive = true;
  ASSERT_TRUE(Load(FormText(ControlText(u"chk", u"CheckBox", 8, 8, 120, 24, u"[control.props]\nText = \"Try\"\n"))));
  const VXRECT r = RectOf(u"chk");
  Click(static_cast<float>(r.left + 8), static_cast<float>(r.top + 8));
  EXPECT_TRUE(vxCheckBox_GetChecked(ControlWidget(&surface, u"chk")));
  EXPECT_TRUE(surface.Selection.empty());
  EXPECT_TRUE(rec.texts.empty());
}

}  // namespace surface_preview_test
}  // namespace surftest
