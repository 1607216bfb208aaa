// Pointer editing through real SDL events: selecting by click, Shift-click
// and rubber band, the drag threshold, moving with and without the grid,
// resizing by a handle and the form by its handle, cancelling by a lost
// capture, placing a toolbox type, and the drop into a container (whose
// confirmation runs after the canvas gave up the mouse capture). Every
// finished edit reaches the owner as exactly one .vxform text.
#include "surface_fixture.h"

#include "design/surface/arrange.h"

namespace surftest {
namespace surface_pointer_test {

class SurfacePointer : public SurfaceTest {
 protected:
  // btn at (8, 8) 80 x 24 and lbl at (120, 8) 60 x 20 in a 400 x 300 form;
  // the form's top-left corner is at (16, 16) in the window.
  void LoadTwo() {
    MakeSurface();
    ReloadTwo();
  }
  // The same form loaded again into the surface made already.
  void ReloadTwo() {
    ASSERT_TRUE(Load(FormText(ControlText(u"btn", u"Button", 8, 8, 80, 24) +
                              ControlText(u"lbl", u"Label", 120, 8, 60, 20) +
                              ControlText(u"box", u"Panel", 200, 100, 150, 120))));
    rec = Recorder{};
  }
};

TEST_F(SurfacePointer, ClicksSelectAndShiftClicksToggle) {
  LoadTwo();
  Click(40, 30);
  EXPECT_EQ(surface.Selection, (std::vector<std::u16string>{u"btn"}));
  Click(150, 30, SDL_KMOD_LSHIFT);
  EXPECT_EQ(surface.Selection, (std::vector<std::u16string>{u"btn", u"lbl"}));
  // A plain click without drag on a selected control makes it the primary one.
  Click(150, 30);
  EXPECT_EQ(surface.Selection, (std::vector<std::u16string>{u"lbl", u"btn"}));
  // Shift on a selected control removes it and starts no drag.
  Click(40, 30, SDL_KMOD_LSHIFT);
  EXPECT_EQ(surface.Selection, (std::vector<std::u16string>{u"lbl"}));
  EXPECT_EQ(surface.Gesture, 0);
  // Empty form area clears the selection.
  Click(100, 250);
  EXPECT_TRUE(surface.Selection.empty());
  EXPECT_TRUE(rec.texts.empty());
  EXPECT_GT(rec.changes, 0);
}

// At scale 2 a design unit is two pixels: the margin, the controls and the
// pointer's offsets all convert.
TEST_F(SurfacePointer, PixelsAndDesignUnitsConvertAtScaleTwo) {
  MakeSurface(400, 300, 2.0f);
  ASSERT_EQ(host->scale, 2.0f);
  ASSERT_TRUE(Load(FormText(ControlText(u"btn", u"Button", 8, 8, 80, 24))));
  EXPECT_EQ(FormRectInCanvas(&surface).left, 32);
  EXPECT_EQ(RectOf(u"btn").left, 48);
  EXPECT_EQ(RectOf(u"btn").right - RectOf(u"btn").left, 160);
  Drag(60, 60, 86, 70);  // by 13 and 5 units: 21 and 13 snap to 24 and 16
  EXPECT_EQ(Control(u"btn").x, 24);
  EXPECT_EQ(Control(u"btn").y, 16);
  EXPECT_EQ(RectOf(u"btn").left, 32 + 48);
}

TEST_F(SurfacePointer, AMoveOfThreePixelsIsAClick) {
  LoadTwo();
  Drag(40, 30, 43, 27);
  EXPECT_EQ(Control(u"btn").x, 8);
  EXPECT_EQ(Control(u"btn").y, 8);
  EXPECT_TRUE(rec.texts.empty());
}

TEST_F(SurfacePointer, DraggingMovesOnTheGridUnlessAltIsHeld) {
  LoadTwo();
  Drag(40, 30, 53, 35);  // by (13, 5): 8 + 13 = 21 and 8 + 5 = 13 snap to 24 and 16
  EXPECT_EQ(Control(u"btn").x, 24);
  EXPECT_EQ(Control(u"btn").y, 16);
  ASSERT_EQ(rec.texts.size(), 1u);
  EXPECT_EQ(LastText().controls[0].x, 24);
  EXPECT_EQ(RectOf(u"btn").left, 16 + 24);
  SDL_SetModState(SDL_KMOD_LALT);
  Drag(50, 40, 63, 45);
  SDL_SetModState(SDL_KMOD_NONE);
  EXPECT_EQ(Control(u"btn").x, 37);
  EXPECT_EQ(Control(u"btn").y, 21);
  EXPECT_EQ(rec.texts.size(), 2u);
}

TEST_F(SurfacePointer, ASelectionMovesTogetherAndOnlyTheFirstLandsOnTheGrid) {
  MakeSurface();
  ASSERT_TRUE(Load(FormText(ControlText(u"a", u"Button", 8, 8, 80, 24) + ControlText(u"b", u"Button", 101, 43, 80, 24) +
                            ControlText(u"c", u"Button", 200, 200, 80, 24, u"locked = true\n"))));
  surface.Selection = {u"a", u"b", u"c"};
  Drag(40, 30, 50, 40);  // by (10, 10): a goes to (16, 16)
  EXPECT_EQ(Control(u"a").x, 16);
  EXPECT_EQ(Control(u"b").x, 109);
  EXPECT_EQ(Control(u"b").y, 51);
  EXPECT_EQ(Control(u"c").x, 200);  // locked
}

TEST_F(SurfacePointer, AContainerAndItsSelectedChildMoveOnce) {
  LoadTwo();
  ASSERT_TRUE(Load(FormText(ControlText(u"box", u"Panel", 40, 40, 200, 150) +
                            ControlText(u"in", u"Button", 8, 8, 80, 24, u"parent = \"box\"\n"))));
  surface.Selection = {u"in", u"box"};
  const VXRECT r = RectOf(u"box");
  Drag(static_cast<float>(r.left + 150), static_cast<float>(r.top + 100), static_cast<float>(r.left + 166),
       static_cast<float>(r.top + 116));
  EXPECT_EQ(Control(u"box").x, 56);
  EXPECT_EQ(Control(u"box").y, 56);
  EXPECT_EQ(Control(u"in").x, 8);  // follows through its parent
  EXPECT_EQ(RectOf(u"in").left, RectOf(u"box").left + 8);
}

TEST_F(SurfacePointer, ResizingByHandlesKeepsAMinimumOfFour) {
  LoadTwo();
  Click(40, 30);
  // btn spans (24, 24) to (104, 48) in the window; its bottom-right handle.
  EXPECT_EQ(ControlHandleAt(&surface, 104, 48), 12);
  EXPECT_EQ(ControlHandleAt(&surface, 64, 36), 0);
  Drag(104, 48, 124, 58);  // right 88 + 20 = 108 -> 112, bottom 32 + 10 = 42 -> 40
  EXPECT_EQ(Control(u"btn").w, 104);
  EXPECT_EQ(Control(u"btn").h, 32);
  EXPECT_EQ(rec.texts.size(), 1u);
  // The left edge dragged past the right one stops four short of it.
  const int32_t right = Control(u"btn").x + Control(u"btn").w;
  Drag(24, 40, 400, 40);
  EXPECT_EQ(Control(u"btn").w, 4);
  EXPECT_EQ(Control(u"btn").x + Control(u"btn").w, right);
}

TEST_F(SurfacePointer, TheFormResizesByItsHandleWithinLimits) {
  LoadTwo();
  // Form corner at (416, 316).
  EXPECT_EQ(FormHandleAt(&surface, 416, 316), 12);
  Drag(416, 316, 50, 50);
  EXPECT_EQ(surface.Form.width, 80);
  EXPECT_EQ(surface.Form.height, 60);
  EXPECT_EQ(rec.texts.size(), 1u);
}

TEST_F(SurfacePointer, ARubberBandSelectsTheTopLevelControlsItOverlaps) {
  LoadTwo();
  // From empty form area over btn and lbl; box is not reached.
  Drag(30, 200, 140, 28);
  EXPECT_EQ(surface.Selection, (std::vector<std::u16string>{u"btn", u"lbl"}));
  // Touching lbl's left edge (x 136) only selects btn.
  Drag(30, 200, 136, 28);
  EXPECT_EQ(surface.Selection, (std::vector<std::u16string>{u"btn"}));
  EXPECT_TRUE(rec.texts.empty());
}

TEST_F(SurfacePointer, LosingTheCaptureRestoresTheFormAsAtThePress) {
  LoadTwo();
  MoveTo(40, 30);
  Down(40, 30);
  MoveTo(90, 80);
  EXPECT_NE(Control(u"btn").x, 8);
  vxHost_ReleaseCapture(host);
  EXPECT_EQ(Control(u"btn").x, 8);
  EXPECT_EQ(Control(u"btn").y, 8);
  EXPECT_EQ(surface.Gesture, 0);
  Up(90, 80);
  EXPECT_TRUE(rec.texts.empty());
}

// Escape with the button still held gives up a move, a resize by a
// control's handle and one of the form: the form is as at the press again
// before the release, which then hands nothing on; the selection stays.
TEST_F(SurfacePointer, EscapeWithTheButtonHeldGivesTheDragUp) {
  struct Case {
    const char* what;
    float x0, y0, x1, y1;
  };
  // btn spans (24, 24) to (104, 48) in the window, the form's corner is at (416, 316).
  const Case cases[] = {{"a move", 40, 30, 90, 80}, {"a control's handle", 104, 48, 150, 90},
                        {"the form's handle", 416, 316, 300, 250}};
  LoadTwo();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReloadTwo();
    Click(40, 30);
    ASSERT_EQ(surface.Selection, (std::vector<std::u16string>{u"btn"}));
    const vx::FormControl before = Control(u"btn");
    MoveTo(c.x0, c.y0);
    Down(c.x0, c.y0);
    MoveTo((c.x0 + c.x1) / 2, (c.y0 + c.y1) / 2);
    MoveTo(c.x1, c.y1);
    const bool moved = Control(u"btn").x != before.x || Control(u"btn").w != before.w || surface.Form.width != 400;
    EXPECT_TRUE(moved);
    Key(SDLK_ESCAPE);
    EXPECT_EQ(surface.Gesture, 0);
    EXPECT_EQ(Control(u"btn").x, before.x);
    EXPECT_EQ(Control(u"btn").y, before.y);
    EXPECT_EQ(Control(u"btn").w, before.w);
    EXPECT_EQ(Control(u"btn").h, before.h);
    EXPECT_EQ(surface.Form.width, 400);
    EXPECT_EQ(surface.Form.height, 300);
    EXPECT_EQ(RectOf(u"btn").left, 16 + before.x);
    EXPECT_EQ(surface.Selection, (std::vector<std::u16string>{u"btn"}));
    MoveTo(c.x1 + 10, c.y1 + 10);
    Up(c.x1 + 10, c.y1 + 10);
    EXPECT_EQ(Control(u"btn").x, before.x);
    EXPECT_EQ(Control(u"btn").w, before.w);
    EXPECT_EQ(surface.Form.width, 400);
    EXPECT_TRUE(rec.texts.empty());
  }
  // Without a drag, Escape clears the selection as before.
  Key(SDLK_ESCAPE);
  EXPECT_TRUE(surface.Selection.empty());
}

TEST_F(SurfacePointer, ARightPressDisarmsTheToolboxAndAsksForTheMenu) {
  LoadTwo();
  static std::vector<std::pair<int32_t, int32_t>> points;
  points.clear();
  surface.ContextMenuHook = [](void*, DesignSurface*, int32_t x, int32_t y) { points.emplace_back(x, y); };
  surface.PlaceType = u"Button";
  MoveTo(150, 30);
  Down(150, 30, SDL_BUTTON_RIGHT);
  Up(150, 30, SDL_BUTTON_RIGHT);
  EXPECT_TRUE(surface.PlaceType.empty());
  EXPECT_EQ(surface.Selection, (std::vector<std::u16string>{u"lbl"}));
  EXPECT_EQ(points, (std::vector<std::pair<int32_t, int32_t>>{{150, 30}}));
  EXPECT_EQ(surface.MenuPointX, 150);
}

TEST_F(SurfacePointer, AToolboxTypeIsPlacedByClickOrByADrawnRectangle) {
  LoadTwo();
  surface.PlaceType = u"Button";
  Click(16 + 61, 16 + 250);  // snaps to (64, 248) with the default size
  ASSERT_EQ(surface.Form.controls.size(), 4u);
  const vx::FormControl& placed = surface.Form.controls[3];
  EXPECT_EQ(placed.type, u"Button");
  EXPECT_EQ(placed.x, 64);
  EXPECT_EQ(placed.y, 248);
  EXPECT_EQ(surface.Selection, (std::vector<std::u16string>{placed.name}));
  EXPECT_TRUE(surface.PlaceType.empty());
  EXPECT_EQ(rec.texts.size(), 1u);
  // Drawn up and to the left, into the panel: its rectangle, inside the panel.
  surface.PlaceType = u"Label";
  Drag(16 + 200 + 100, 16 + 100 + 90, 16 + 200 + 20, 16 + 100 + 30);
  ASSERT_EQ(surface.Form.controls.size(), 5u);
  const vx::FormControl& drawn = surface.Form.controls[4];
  EXPECT_EQ(drawn.parent, u"box");
  EXPECT_EQ(drawn.x, 24);
  EXPECT_EQ(drawn.y, 32);
  EXPECT_EQ(drawn.w, 80);
  EXPECT_EQ(drawn.h, 56);
  EXPECT_EQ(rec.texts.size(), 2u);
}

// The confirmation of a drop is a modal dialog in the IDE: it must find the
// canvas no longer holding the mouse, or the dialog's own loop would route
// every pointer event of the dialog to the canvas.
TEST_F(SurfacePointer, TheDropIsConfirmedAfterTheCaptureIsReleased) {
  LoadTwo();
  struct Seen {
    bool asked = false;
    VX_WIDGET* capture = nullptr;
    std::u16string single, container;
    int32_t count = 0;
  };
  static Seen seen;
  seen = Seen{};
  surface.HookData = host;
  surface.ConfirmReparentHook = [](void* data, DesignSurface*, std::u16string_view single, int32_t count,
                                   std::u16string_view container, std::u16string_view) {
    seen.asked = true;
    seen.capture = vxHost_Capture(static_cast<VX_HOST*>(data));
    seen.single = single;
    seen.count = count;
    seen.container = container;
    return true;
  };
  Drag(40, 30, 16 + 230, 16 + 130);
  ASSERT_TRUE(seen.asked);
  EXPECT_EQ(seen.capture, nullptr);
  EXPECT_EQ(seen.single, u"btn");
  EXPECT_EQ(seen.count, 1);
  EXPECT_EQ(seen.container, u"box");
  EXPECT_EQ(surface.Gesture, 0);
  // It stays where it was dropped, now inside the panel.
  EXPECT_EQ(Control(u"btn").parent, u"box");
  EXPECT_EQ(RectOf(u"btn").left, 232);
  EXPECT_EQ(Control(u"btn").x, 16);
  EXPECT_EQ(rec.texts.size(), 1u);
}

TEST_F(SurfacePointer, TheCursorFollowsTheHandleUnderThePointer) {
  LoadTwo();
  Click(40, 30);
  MoveTo(104, 48);
  EXPECT_EQ(surface.CanvasWidget->cursorKind, VX_CURSOR_SIZENWSE);
  MoveTo(104, 36);
  EXPECT_EQ(surface.CanvasWidget->cursorKind, VX_CURSOR_SIZEWE);
  MoveTo(64, 48);
  EXPECT_EQ(surface.CanvasWidget->cursorKind, VX_CURSOR_SIZENS);
  MoveTo(416, 166);  // the form's right handle
  EXPECT_EQ(surface.CanvasWidget->cursorKind, VX_CURSOR_SIZEWE);
  MoveTo(64, 36);
  EXPECT_EQ(surface.CanvasWidget->cursorKind, VX_CURSOR_ARROW);
}

// Off a tab page onto the empty form: the control leaves the page without
// a question; a panel's child dragged outside stays the panel's.
TEST_F(SurfacePointer, AControlDraggedOffATabPageBecomesTopLevel) {
  MakeSurface();
  ASSERT_TRUE(Load(FormText(ControlText(u"tabs", u"TabControl", 8, 8, 200, 150, u"pages = [\"One\"]\n") +
                            ControlText(u"onPage", u"Button", 8, 8, 60, 24, u"parent = \"tabs\"\npage = 0\n") +
                            ControlText(u"pnl", u"Panel", 220, 8, 150, 150) +
                            ControlText(u"inPnl", u"Button", 8, 8, 60, 24, u"parent = \"pnl\"\n"))));
  static int32_t asked = 0;
  asked = 0;
  surface.ConfirmReparentHook = [](void*, DesignSurface*, std::u16string_view, int32_t, std::u16string_view,
                                   std::u16string_view) {
    ++asked;
    return true;
  };
  VXRECT r = RectOf(u"onPage");
  Drag(static_cast<float>(r.left + 5), static_cast<float>(r.top + 5), static_cast<float>(r.left + 5),
       static_cast<float>(r.top + 5 + 200));
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(Control(u"onPage").parent.empty());
  EXPECT_EQ(Control(u"onPage").page, -1);
  EXPECT_EQ(RectOf(u"onPage").top, r.top + 200);
  r = RectOf(u"inPnl");
  Drag(static_cast<float>(r.left + 5), static_cast<float>(r.top + 5), static_cast<float>(r.left + 5),
       static_cast<float>(r.top + 5 + 200));
  EXPECT_EQ(Control(u"inPnl").parent, u"pnl");
  EXPECT_EQ(asked, 0);
}

}  // namespace surface_pointer_test
}  // namespace surftest
