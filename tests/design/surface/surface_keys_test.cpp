// Keys on the canvas through real SDL key events (nudging by the grid or by
// one unit, resizing with Shift, Tab through the controls, Escape's order),
// the selection operations, inserting from the toolbox at the cascade
// positions with the per-type defaults, and ApplyFormDoc adopting or
// refusing a changed document. Every change is one .vxform text.
#include "surface_fixture.h"

#include "design/surface/formedit.h"
#include "vxControls/vxCatalog/vxCatalog.h"

namespace surftest {
namespace surface_keys_test {

class SurfaceKeys : public SurfaceTest {};

TEST_F(SurfaceKeys, ArrowsNudgeByTheGridOrOneUnitAndShiftResizes) {
  MakeSurface();
  ASSERT_TRUE(Load(FormText(ControlText(u"a", u"Button", 8, 8, 5, 24) +
                            ControlText(u"top", u"Panel", 0, 0, 100, 40, u"dock = \"top\"\n") +
                            ControlText(u"fixed", u"Button", 50, 50, 80, 24, u"locked = true\n"))));
  SelectOnly(&surface, u"a");
  Key(SDLK_RIGHT);
  EXPECT_EQ(Control(u"a").x, 16);
  Key(SDLK_RIGHT, SDL_KMOD_LCTRL);
  EXPECT_EQ(Control(u"a").x, 17);
  Key(SDLK_UP);
  EXPECT_EQ(Control(u"a").y, 0);
  EXPECT_EQ(rec.texts.size(), 3u);
  EXPECT_EQ(LastText().controls[0].y, 0);
  // Shift+Left on a 5-unit-wide control with step 8 leaves it 4 wide.
  Key(SDLK_LEFT, SDL_KMOD_LSHIFT);
  EXPECT_EQ(Control(u"a").w, 4);
  EXPECT_EQ(Control(u"a").x, 17);
  // Docked to the top: Shift+Down grows the height, Shift+Right does nothing, Right does not move it.
  SelectOnly(&surface, u"top");
  Key(SDLK_DOWN, SDL_KMOD_LSHIFT);
  EXPECT_EQ(Control(u"top").h, 48);
  Key(SDLK_RIGHT, SDL_KMOD_LSHIFT);
  EXPECT_EQ(Control(u"top").w, 100);
  Key(SDLK_RIGHT);
  EXPECT_EQ(Control(u"top").x, 0);
  SelectOnly(&surface, u"fixed");
  Key(SDLK_RIGHT);
  EXPECT_EQ(Control(u"fixed").x, 50);
}

TEST_F(SurfaceKeys, TabWalksTheControlsAndEscapeUndoesOneThingAtATime) {
  MakeSurface();
  ASSERT_TRUE(Load(FormText(ControlText(u"a", u"Button", 8, 8, 80, 24) + ControlText(u"b", u"Button", 8, 40, 80, 24) +
                            ControlText(u"c", u"Button", 8, 80, 80, 24))));
  Key(SDLK_TAB);
  EXPECT_EQ(surface.Selection, (std::vector<std::u16string>{u"a"}));
  surface.Selection = {u"c", u"a"};  // continues after the last selected one
  Key(SDLK_TAB);
  EXPECT_EQ(surface.Selection, (std::vector<std::u16string>{u"b"}));
  surface.Selection.clear();
  Key(SDLK_TAB, SDL_KMOD_LSHIFT);
  EXPECT_EQ(surface.Selection, (std::vector<std::u16string>{u"c"}));
  Key(SDLK_TAB);
  EXPECT_EQ(surface.Selection, (std::vector<std::u16string>{u"a"}));
  surface.PlaceType = u"Button";
  Key(SDLK_ESCAPE);
  EXPECT_TRUE(surface.PlaceType.empty());
  EXPECT_EQ(surface.Selection.size(), 1u);
  Key(SDLK_ESCAPE);
  EXPECT_TRUE(surface.Selection.empty());
  EXPECT_TRUE(rec.texts.empty());
}

TEST_F(SurfaceKeys, SelectionOperations) {
  MakeSurface();
  ASSERT_TRUE(Load(FormText(ControlText(u"pnl", u"Panel", 8, 8, 200, 200) +
                            ControlText(u"in1", u"Button", 8, 8, 80, 24, u"parent = \"pnl\"\n") +
                            ControlText(u"tmr", u"Timer", 0, 0, 0, 0))));
  SelectAll(&surface);
  EXPECT_EQ(surface.Selection, (std::vector<std::u16string>{u"pnl", u"tmr"}));
  const int32_t before = rec.changes;
  MakePrimary(&surface, u"pnl");  // already first: nothing, no callback
  MakePrimary(&surface, u"nothere");
  EXPECT_EQ(rec.changes, before);
  MakePrimary(&surface, u"TMR");
  EXPECT_EQ(surface.Selection, (std::vector<std::u16string>{u"tmr", u"pnl"}));
  EXPECT_EQ(rec.changes, before + 1);
  ClearSelection(&surface);
  EXPECT_TRUE(surface.Selection.empty());
}

TEST_F(SurfaceKeys, InsertedControlsCascadeAndTakeTheirTypeDefaults) {
  MakeSurface();
  ASSERT_TRUE(Load(FormText(u"")));
  static std::vector<std::u16string> asked;
  asked.clear();
  surface.EditItemsHook = [](void*, DesignSurface*, std::u16string_view control, std::u16string_view mode, bool) {
    asked.push_back(std::u16string(control) + u":" + std::u16string(mode));
  };
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(InsertControl(&surface, u"Button"));
  ASSERT_EQ(surface.Form.controls.size(), 3u);
  const std::pair<int32_t, int32_t> at[] = {{16, 16}, {32, 32}, {48, 48}};
  for (int i = 0; i < 3; ++i) {
    const vx::FormControl& c = surface.Form.controls[static_cast<size_t>(i)];
    EXPECT_EQ(c.name, u"Button" + vx::Utf16FromUtf8(std::to_string(i + 1)));
    EXPECT_EQ(c.x, at[i].first);
    EXPECT_EQ(c.y, at[i].second);
  }
  // One whole text per insertion, each the form as it then stood.
  ASSERT_EQ(rec.texts.size(), 3u);
  EXPECT_EQ(LastText().controls.size(), 3u);
  EXPECT_EQ(surface.Selection, (std::vector<std::u16string>{u"Button3"}));
  EXPECT_TRUE(asked.empty());
  EXPECT_FALSE(InsertControl(&surface, u"Gizmo"));
  EXPECT_EQ(rec.texts.size(), 3u);

  ASSERT_TRUE(InsertControl(&surface, u"MenuBar"));
  EXPECT_EQ(Control(u"MenuBar1").dock, 1);
  ASSERT_TRUE(InsertControl(&surface, u"StatusBar"));
  EXPECT_EQ(Control(u"StatusBar1").dock, 2);
  ASSERT_TRUE(InsertControl(&surface, u"TabControl"));
  EXPECT_EQ(Control(u"TabControl1").pages, (std::vector<std::u16string>{u"Page1"}));
  ASSERT_TRUE(InsertControl(&surface, u"Timer"));
  EXPECT_EQ(ControlWidget(&surface, u"Timer1")->parent, surface.TrayWidget);
  EXPECT_EQ(asked, (std::vector<std::u16string>{u"MenuBar1:new", u"StatusBar1:", u"TabControl1:"}));
  // With the TabControl selected, an insertion goes onto its shown page.
  SelectOnly(&surface, u"TabControl1");
  ASSERT_TRUE(InsertControl(&surface, u"Label"));
  EXPECT_EQ(Control(u"Label1").parent, u"TabControl1");
  EXPECT_EQ(Control(u"Label1").page, 0);
  EXPECT_EQ(ControlWidget(&surface, u"Label1")->parent->parent, ControlWidget(&surface, u"TabControl1"));
}

TEST_F(SurfaceKeys, TheCascadeStartsOverWhenTheNextPlaceDoesNotFit) {
  MakeSurface();
  const ControlDef* button = FindControlDef(u"Button");
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(Load(FormText(ControlText(u"tabs", u"TabControl", 0, 0, 10, 10), button->DefaultWidth + 32,
                            button->DefaultHeight + 32)));
  // A selected TabControl without pages leaves the new controls to the form.
  SelectOnly(&surface, u"tabs");
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(InsertControl(&surface, u"Button"));
  EXPECT_TRUE(Control(u"Button1").parent.empty());
  EXPECT_EQ(Control(u"Button1").x, 16);
  EXPECT_EQ(Control(u"Button2").x, 32);
  EXPECT_EQ(Control(u"Button3").x, 16);
  EXPECT_EQ(Control(u"Button3").y, 16);
}

TEST_F(SurfaceKeys, ApplyFormDocAdoptsAChangeUnlessItAddsAProblem) {
  MakeSurface();
  ASSERT_TRUE(Load(FormText(ControlText(u"a", u"Button", 8, 8, 80, 24) + ControlText(u"b", u"Button", 8, 40, 80, 24))));
  SelectOnly(&surface, u"a");
  vx::FormDoc changed = surface.Form;
  changed.controls[0].name = u"renamed";
  EXPECT_EQ(ApplyFormDoc(&surface, changed, false, u"renamed"), u"");
  EXPECT_EQ(surface.Form.controls[0].name, u"renamed");
  EXPECT_EQ(surface.Selection, (std::vector<std::u16string>{u"renamed"}));
  ASSERT_EQ(rec.texts.size(), 1u);
  EXPECT_EQ(LastText().controls[0].name, u"renamed");
  // Two controls of one name is a new problem: refused, nothing changes.
  vx::FormDoc clash = surface.Form;
  clash.controls[1].name = u"renamed";
  const vx::FormDoc before = surface.Form;
  const std::vector<VX_WIDGET*> live = surface.LiveWidgets;
  EXPECT_NE(ApplyFormDoc(&surface, clash, true, u""), u"");
  EXPECT_EQ(surface.Form, before);
  EXPECT_EQ(surface.LiveWidgets, live);
  EXPECT_EQ(rec.texts.size(), 1u);
}

// A form loaded with a child before its container already has the
// checker's "must come before it" problem; a change that closes a ring of
// parents adds no other message, but the text it would hand the owner
// could never be loaded again.
TEST_F(SurfaceKeys, AFirstDocumentHandedInIsShownLive) {
  MakeSurface();
  vx::FormDoc doc;
  vx::InitFormDoc(doc);
  ASSERT_GE(vx::AddControl(doc, u"Button", u"", -1, 8, 8, 80, 24), 0);
  EXPECT_EQ(ApplyFormDoc(&surface, doc, false, u""), u"");
  ASSERT_EQ(surface.LiveWidgets.size(), 1u);
  EXPECT_NE(surface.LiveWidgets[0], nullptr);
}

TEST_F(SurfaceKeys, ApplyFormDocRefusesARingOfParents) {
  MakeSurface();
  ASSERT_TRUE(Load(FormText(ControlText(u"a", u"Panel", 8, 8, 80, 80, u"parent = \"p\"\n") +
                            ControlText(u"p", u"Panel", 100, 8, 200, 200))));
  vx::FormDoc ring = surface.Form;
  ring.controls[1].parent = u"a";
  const vx::FormDoc before = surface.Form;
  EXPECT_EQ(ApplyFormDoc(&surface, ring, true, u""), u"a: parent 'p' lies inside it");
  EXPECT_EQ(surface.Form, before);
  EXPECT_TRUE(rec.texts.empty());
}

}  // namespace surface_keys_test
}  // namespace surftest
