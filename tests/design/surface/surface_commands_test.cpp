// The Edit and Format commands on the surface: the controls clipboard
// (paste at a point and beside the selection), delete with the handlers
// that lose their last user, locking, stacking order, centring beside a
// docked control, the grid and the preview variant; tab-order mode; and the
// overlay's frames and handles, with a screenshot.
#include "surface_fixture.h"

#include "core/commands/commands.h"
#include "vxControls/vxCatalog/vxCatalog.h"
#include "vxControls/vxHost/vxImage.h"
#include "vxControls/vxTabContainer/vxTabContainer.h"

namespace surftest {
namespace surface_commands_test {

class SurfaceCommands : public SurfaceTest {};

constexpr int32_t kCut = vx::kCmdCut, kCopy = vx::kCmdCopy, kPaste = vx::kCmdPaste,
                  kBringToFront = vx::kCmdFormBringToFront, kSnap = vx::kCmdFormSnapToGrid,
                  kPreviewVariant = vx::kCmdFormPreviewVariant, kCenterHorz = vx::kCmdFormCenterHorz,
                  kLock = vx::kCmdFormLockControls, kTabOrder = vx::kCmdFormTabOrder;

TEST_F(SurfaceCommands, PasteLandsAtThePointOrOneGridStepFromTheCopy) {
  MakeSurface();
  ASSERT_TRUE(
      Load(FormText(ControlText(u"a", u"Button", 40, 60, 50, 24) + ControlText(u"b", u"Button", 100, 60, 50, 24))));
  surface.Selection = {u"a", u"b"};
  EXPECT_TRUE(RunSurfaceCommand(&surface, kCopy));
  ASSERT_TRUE(CanPasteControls());
  rec = Recorder{};
  // At a form point: the block's top-left corner lands on it, on the grid.
  PasteAt(&surface, 16 + 203, 16 + 198);
  ASSERT_EQ(surface.Form.controls.size(), 4u);
  EXPECT_EQ(surface.Form.controls[2].x, 200);
  EXPECT_EQ(surface.Form.controls[2].y, 200);
  EXPECT_EQ(surface.Form.controls[3].x, 260);
  EXPECT_EQ(surface.Form.controls[3].y, 200);
  EXPECT_EQ(surface.Selection,
            (std::vector<std::u16string>{surface.Form.controls[2].name, surface.Form.controls[3].name}));
  EXPECT_EQ(surface.LiveWidgets.size(), 4u);
  EXPECT_EQ(rec.texts.size(), 1u);
  // Without the pointer over the canvas and several selected: the form, one grid step on.
  surface.MouseInside = false;
  EXPECT_TRUE(RunSurfaceCommand(&surface, kPaste));
  ASSERT_EQ(surface.Form.controls.size(), 6u);
  EXPECT_EQ(surface.Form.controls[4].x, 48);
  EXPECT_EQ(surface.Form.controls[4].y, 68);
  EXPECT_EQ(surface.Form.controls[5].x, 108);
  EXPECT_EQ(surface.Form.controls[5].y, 68);
  EXPECT_EQ(rec.texts.size(), 2u);
  // A clipboard without controls changes nothing.
  vxClipboard_SetText(u"just words");
  PasteIntoSelection(&surface);
  EXPECT_EQ(surface.Form.controls.size(), 6u);
  EXPECT_EQ(rec.texts.size(), 2u);
}

// Each paste of the same copy moves on by a grid step past the copies
// already there, for at most 64 steps: the paste that runs out of them
// stays where its last step put it, and what it selects is on the form.
TEST_F(SurfaceCommands, APasteThatRunsOutOfStepsSelectsWhatItPasted) {
  MakeSurface();
  ASSERT_TRUE(Load(FormText(ControlText(u"a", u"Button", 8, 8, 50, 24))));
  SelectOnly(&surface, u"a");
  CopySelection(&surface);
  surface.MouseInside = false;
  for (int paste = 1; paste <= 66; ++paste) {
    SelectOnly(&surface, u"a");
    ASSERT_TRUE(RunSurfaceCommand(&surface, kPaste)) << paste;
    ASSERT_EQ(surface.Form.controls.size(), static_cast<size_t>(paste) + 1) << paste;
    ASSERT_EQ(surface.Selection.size(), 1u) << paste;
    EXPECT_EQ(surface.Selection[0], surface.Form.controls.back().name) << paste;
  }
}

TEST_F(SurfaceCommands, PasteIntoATabControlGoesOntoItsShownPage) {
  MakeSurface();
  ASSERT_TRUE(Load(FormText(ControlText(u"a", u"Button", 8, 8, 50, 24) +
                            ControlText(u"tabs", u"TabControl", 100, 8, 250, 200, u"pages = [\"One\", \"Two\"]\n"))));
  SelectOnly(&surface, u"a");
  CopySelection(&surface);
  ShowTabPage(&surface, u"tabs", 1);
  SelectOnly(&surface, u"tabs");
  PasteIntoSelection(&surface);
  ASSERT_EQ(surface.Form.controls.size(), 3u);
  EXPECT_EQ(surface.Form.controls[2].parent, u"tabs");
  EXPECT_EQ(surface.Form.controls[2].page, 1);
}

TEST_F(SurfaceCommands, DeleteKeepsTheCodeOfHandlersThatLoseTheirLastUser) {
  MakeSurface();
  ASSERT_TRUE(Load(FormText(
      ControlText(u"pnl", u"Panel", 8, 8, 200, 200) +
      ControlText(u"inner", u"Button", 8, 8, 80, 24, u"parent = \"pnl\"\n[control.events]\nClick = \"inner_Click\"\n") +
      ControlText(u"shared", u"Button", 8, 220, 80, 24, u"[control.events]\nClick = \"Shared_Click\"\n") +
      ControlText(u"mnu", u"MenuBar", 0, 0, 400, 24,
                  u"dock = \"top\"\n[[control.items]]\ntext = \"File\"\nhandler = \"Shared_Click\"\n") +
      ControlText(u"sb", u"StatusBar", 0, 0, 400, 24,
                  u"dock = \"bottom\"\n[[control.items]]\ntext = \"Ready\"\nhandler = \"Panel_Click\"\n") +
      ControlText(u"empty", u"Button", 100, 220, 80, 24, u"[control.events]\nClick = \"empty_Click\"\n"))));
  static std::vector<std::u16string> asked;
  asked.clear();
  surface.HandlerExistsHook = [](void*, DesignSurface*, std::u16string_view handler) {
    asked.emplace_back(handler);
    return handler != u"empty_Click";  // that sub is empty: the main window removes it
  };
  surface.Selection = {u"pnl", u"shared", u"sb", u"empty"};
  rec = Recorder{};
  EXPECT_TRUE(RunSurfaceCommand(&surface, kCut));
  ASSERT_EQ(surface.Form.controls.size(), 1u);
  EXPECT_EQ(surface.Form.controls[0].name, u"mnu");
  EXPECT_TRUE(surface.Selection.empty());
  // Shared_Click still serves the menu item: not asked, not orphaned.
  EXPECT_EQ(asked, (std::vector<std::u16string>{u"inner_Click", u"Panel_Click", u"empty_Click"}));
  const std::u16string clickParams = FindEventDef(FindControlDef(u"Button"), u"Click")->HandlerParams;
  EXPECT_EQ(surface.Form.orphans, (std::vector<vx::OrphanHandler>{{u"inner_Click", clickParams},
                                                                   {u"Panel_Click", u"byval clicks as int32"}}));
  EXPECT_EQ(rec.texts.size(), 1u);
  EXPECT_EQ(LastText().orphans.size(), 2u);
  EXPECT_EQ(surface.LiveWidgets.size(), 1u);
  // Pasting the cut controls brings them back.
  surface.MouseInside = false;
  PasteControls(&surface);
  EXPECT_EQ(surface.Form.controls.size(), 6u);
}

// A cut and a paste move controls: they come back under their own names
// with the handlers whose code the cut kept, which are no orphans any more.
// Pasting the same text again copies (new names, no handlers), and each
// further paste lands a grid step on instead of on top of the last.
TEST_F(SurfaceCommands, CutAndPasteMovesControlsAndRepeatedPastesStepOn) {
  MakeSurface();
  const std::u16string text = FormText(
      ControlText(u"btnOK", u"Button", 40, 40, 80, 24, u"[control.events]\nClick = \"btnOK_Click\"\n") +
      ControlText(u"btnEmpty", u"Button", 40, 80, 80, 24, u"[control.events]\nClick = \"btnEmpty_Click\"\n") +
      ControlText(u"sbMain", u"StatusBar", 0, 0, 400, 24,
                  u"dock = \"bottom\"\n[[control.items]]\ntext = \"Ready\"\nhandler = \"sbMain_Click\"\n"));
  ASSERT_TRUE(Load(text));
  surface.HandlerExistsHook = [](void*, DesignSurface*, std::u16string_view handler) {
    return handler != u"btnEmpty_Click";  // an empty sub: the code half drops it
  };
  surface.Selection = {u"btnOK", u"btnEmpty", u"sbMain"};
  EXPECT_TRUE(RunSurfaceCommand(&surface, kCut));
  ASSERT_TRUE(surface.Form.controls.empty());
  EXPECT_EQ(surface.Form.orphans.size(), 2u);  // btnOK_Click and sbMain_Click keep their code
  surface.MouseInside = false;
  EXPECT_TRUE(RunSurfaceCommand(&surface, kPaste));
  ASSERT_EQ(surface.Form.controls.size(), 3u);
  EXPECT_EQ(surface.Selection, (std::vector<std::u16string>{u"btnOK", u"btnEmpty", u"sbMain"}));
  EXPECT_EQ(Control(u"btnOK").events, (ValueList{{u"Click", u"btnOK_Click", 0}}));
  EXPECT_EQ(Control(u"btnOK").x, 48);
  EXPECT_TRUE(Control(u"btnEmpty").events.empty());  // its sub went with the cut
  ASSERT_EQ(Control(u"sbMain").items.size(), 1u);
  EXPECT_EQ(Control(u"sbMain").items[0].handler, u"sbMain_Click");
  EXPECT_TRUE(surface.Form.orphans.empty());
  EXPECT_EQ(LastText().controls[0].events.size(), 1u);

  // Again: the names are taken, so these are copies, one grid step further.
  surface.Selection = {u"btnOK"};
  EXPECT_TRUE(RunSurfaceCommand(&surface, kPaste));
  ASSERT_EQ(surface.Form.controls.size(), 6u);
  EXPECT_EQ(surface.Form.controls[3].name, u"Button1");
  EXPECT_TRUE(surface.Form.controls[3].events.empty());
  EXPECT_EQ(surface.Form.controls[3].x, 56);
  EXPECT_EQ(surface.Form.controls[3].y, 56);
  EXPECT_TRUE(surface.Form.controls[5].items[0].handler.empty());
  EXPECT_TRUE(RunSurfaceCommand(&surface, kPaste));
  ASSERT_EQ(surface.Form.controls.size(), 9u);
  EXPECT_EQ(surface.Form.controls[6].x, 64);

  // At the pointer: the first paste lands on the point, the next one a step on.
  SelectOnly(&surface, u"btnOK");
  CopySelection(&surface);
  PasteAt(&surface, 16 + 200, 16 + 200);
  ASSERT_EQ(surface.Form.controls.size(), 10u);
  EXPECT_EQ(surface.Form.controls[9].x, 200);
  PasteAt(&surface, 16 + 200, 16 + 200);
  ASSERT_EQ(surface.Form.controls.size(), 11u);
  EXPECT_EQ(surface.Form.controls[10].x, 208);
  EXPECT_EQ(surface.Form.controls[10].y, 208);

  // A cut whose names were taken again before the paste (undo brings the
  // controls back) pastes copies.
  ASSERT_TRUE(Load(text));
  surface.Selection = {u"btnOK"};
  EXPECT_TRUE(RunSurfaceCommand(&surface, kCut));
  ASSERT_TRUE(Load(text));
  surface.Selection.clear();
  EXPECT_TRUE(RunSurfaceCommand(&surface, kPaste));
  ASSERT_EQ(surface.Form.controls.size(), 4u);
  EXPECT_EQ(surface.Form.controls[3].name, u"Button1");
  EXPECT_TRUE(surface.Form.controls[3].events.empty());
}

TEST_F(SurfaceCommands, LockingFrontOrderCentringAndTheGrid) {
  MakeSurface();
  ASSERT_TRUE(
      Load(FormText(ControlText(u"side", u"Panel", 0, 0, 100, 300, u"dock = \"left\"\n") +
                    ControlText(u"a", u"Button", 120, 8, 80, 24) + ControlText(u"b", u"Button", 120, 40, 80, 24))));
  rec = Recorder{};
  // Nothing selected: every control; again: all unlocked; mixed: all locked.
  RunSurfaceCommand(&surface, kLock);
  for (const vx::FormControl& c : surface.Form.controls) EXPECT_TRUE(c.locked);
  RunSurfaceCommand(&surface, kLock);
  for (const vx::FormControl& c : surface.Form.controls) EXPECT_FALSE(c.locked);
  surface.Form.controls[1].locked = 1;
  surface.Selection = {u"a", u"b"};
  RunSurfaceCommand(&surface, kLock);
  EXPECT_TRUE(surface.Form.controls[1].locked && surface.Form.controls[2].locked);
  EXPECT_EQ(rec.texts.size(), 3u);
  surface.Form.controls[1].locked = surface.Form.controls[2].locked = 0;
  // Centred between the docked panel's right edge (100) and the form's (400).
  SelectOnly(&surface, u"a");
  RunSurfaceCommand(&surface, kCenterHorz);
  EXPECT_EQ(Control(u"a").x, 100 + (300 - 80) / 2);
  // Front order rebuilds the preview in the new order.
  SelectOnly(&surface, u"side");
  RunSurfaceCommand(&surface, kBringToFront);
  EXPECT_EQ(surface.Form.controls.back().name, u"side");
  EXPECT_EQ(surface.FormWidget->firstChild, ControlWidget(&surface, u"side"));
  const size_t texts = rec.texts.size();
  ClearSelection(&surface);
  RunSurfaceCommand(&surface, kBringToFront);
  EXPECT_EQ(rec.texts.size(), texts);
  RunSurfaceCommand(&surface, kSnap);
  EXPECT_FALSE(surface.SnapToGrid);
  EXPECT_FALSE(RunSurfaceCommand(&surface, vx::kCmdUndo));  // Undo belongs to the buffer
}

TEST_F(SurfaceCommands, ThePreviewVariantIsTheIdesUntilChosen) {
  MakeSurface();
  ASSERT_TRUE(Load(FormText(ControlText(u"a", u"Button", 8, 8, 80, 24))));
  EXPECT_TRUE(PreviewIsDark(&surface));
  EXPECT_TRUE(vxWidget_Theme(surface.FormWidget).IsDark);
  const VXTHEME_COLORS light = vxTheme_Light();
  vxTheme_SetCurrent(&light);
  EXPECT_FALSE(PreviewIsDark(&surface));
  // The IDE's switch reaches the preview while no variant is chosen...
  vxHost_BroadcastAll(VX_EV_THEME, 0);
  EXPECT_FALSE(vxWidget_Theme(surface.FormWidget).IsDark);
  RunSurfaceCommand(&surface, kPreviewVariant);
  EXPECT_TRUE(surface.PreviewVariantSet);
  EXPECT_TRUE(PreviewIsDark(&surface));
  EXPECT_TRUE(vxWidget_Theme(surface.FormWidget).IsDark);
  // ... and no longer once one is.
  vxTheme_SetCurrent(&light);
  vxHost_BroadcastAll(VX_EV_THEME, 0);
  EXPECT_TRUE(vxWidget_Theme(surface.FormWidget).IsDark);
  // A missing theme file leaves the presets.
  surface.ThemePath = u"/nonexistent/app.vxtheme";
  ApplyPreviewTheme(&surface);
  EXPECT_TRUE(vxWidget_Theme(surface.FormWidget).IsDark);
  // Glyph fonts: the default family in any case needs no cache; unknown families are not cached.
  EXPECT_EQ(PreviewGlyphFont(&surface, u"FLUENT", false), surface.GlyphFont);
  EXPECT_EQ(PreviewGlyphFont(&surface, u"Nowhere", false), nullptr);
  EXPECT_TRUE(surface.GlyphFontCache.empty());
}

TEST_F(SurfaceCommands, TabOrderModeNumbersClicksPerSiblingGroup) {
  MakeSurface();
  ASSERT_TRUE(Load(FormText(ControlText(u"a", u"Button", 8, 8, 80, 24) + ControlText(u"b", u"Button", 8, 40, 80, 24) +
                            ControlText(u"c", u"Button", 8, 72, 80, 24) +
                            ControlText(u"p", u"Panel", 200, 8, 150, 150) +
                            ControlText(u"in1", u"Button", 8, 8, 80, 24, u"parent = \"p\"\n") +
                            ControlText(u"in2", u"Button", 8, 40, 80, 24, u"parent = \"p\"\n"))));
  surface.Selection = {u"a"};
  surface.PlaceType = u"Label";
  RunSurfaceCommand(&surface, kTabOrder);
  EXPECT_TRUE(surface.TabOrderMode);
  EXPECT_TRUE(surface.Selection.empty());
  EXPECT_TRUE(surface.PlaceType.empty());
  rec = Recorder{};
  auto clickOn = [&](std::u16string_view name) {
    const VXRECT r = RectOf(name);
    Click(static_cast<float>(r.left + 4), static_cast<float>(r.top + 4));
  };
  clickOn(u"c");
  clickOn(u"in2");
  clickOn(u"a");
  clickOn(u"in1");
  EXPECT_EQ(Control(u"c").tabindex, 1);
  EXPECT_EQ(Control(u"a").tabindex, 2);
  EXPECT_EQ(Control(u"in2").tabindex, 1);
  EXPECT_EQ(Control(u"in1").tabindex, 2);
  clickOn(u"b");  // third of a, b, c, p: 3
  EXPECT_EQ(Control(u"b").tabindex, 3);
  EXPECT_EQ(rec.texts.size(), 5u);
  Click(16 + 100, 16 + 250);  // empty form: nothing
  EXPECT_EQ(rec.texts.size(), 5u);
  Shot("tab_order");
  Key(SDLK_ESCAPE);
  EXPECT_FALSE(surface.TabOrderMode);
}

TEST_F(SurfaceCommands, TheOverlayFramesTheSelectionWithHandles) {
  MakeSurface(520, 400);
  ASSERT_TRUE(Load(FormText(
      ControlText(u"btn", u"Button", 24, 24, 120, 32, u"[control.props]\nText = \"Save\"\n") +
      ControlText(u"lbl", u"Label", 24, 80, 120, 24, u"[control.props]\nText = \"Name\"\n") +
      ControlText(u"top", u"Panel", 0, 0, 400, 16, u"dock = \"bottom\"\n") +
      ControlText(u"chk", u"CheckBox", 180, 24, 120, 24, u"locked = true\n[control.props]\nText = \"Locked\"\n"))));
  surface.Selection = {u"btn", u"lbl", u"chk", u"top"};
  Pump();
  Shot("selection_handles");
  const VXTHEME_COLORS theme = vxTheme_Current();
  // The primary control's corner handle is filled with the accent, another's with the window colour.
  const VXRECT b = RectOf(u"btn");
  EXPECT_EQ(sdltest::PixelAt(host, b.left, b.top) & 0xFFFFFF, theme.Accent & 0xFFFFFF);
  const VXRECT l = RectOf(u"lbl");
  EXPECT_EQ(sdltest::PixelAt(host, l.left, l.top) & 0xFFFFFF, theme.Window & 0xFFFFFF);
  // A locked control is framed in the warning colour.
  const VXRECT c = RectOf(u"chk");
  EXPECT_EQ(sdltest::PixelAt(host, (c.left + c.right) / 2 + 10, c.top) & 0xFFFFFF, theme.Warning & 0xFFFFFF);
}

TEST_F(SurfaceCommands, GridDotsNeedSnappingAndAStepOfFourPixels) {
  MakeSurface();
  ASSERT_TRUE(Load(FormText(u"")));
  const uint32_t divider = vxWidget_Theme(surface.FormWidget).Divider & 0xFFFFFF;
  const uint32_t window = vxWidget_Theme(surface.FormWidget).Window & 0xFFFFFF;
  auto at = [&](int32_t x, int32_t y) {
    vxHost_Render(host, false);
    return sdltest::PixelAt(host, 16 + x, 16 + y) & 0xFFFFFF;
  };
  EXPECT_EQ(at(8, 8), divider);
  EXPECT_EQ(at(9, 8), window);
  EXPECT_EQ(at(0, 0) == divider, false);  // none on the left and top edges
  surface.GridSize = 3;
  vxWidget_Invalidate(surface.FormWidget);
  EXPECT_EQ(at(3, 3), window);
  surface.GridSize = 8;
  RunSurfaceCommand(&surface, kSnap);
  EXPECT_EQ(at(8, 8), window);
}

}  // namespace surface_commands_test
}  // namespace surftest
