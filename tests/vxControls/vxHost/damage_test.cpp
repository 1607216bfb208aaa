// Frames of only what changed: with the software renderer the window's
// surface keeps the last frame, so a frame after widget invalidations paints
// and sends only their rectangles. What the window then shows must be what a
// whole frame paints, and widgets away from the damage get no paint.
#include "host_fixture.h"
#include "vxControls/vxHost/vxScreenshot.h"
#include "vxControls/vxPaint/vxPaint.h"

namespace hosttest {
namespace damage_test {

uint32_t g_colour[8];
VX_WIDGET* g_alsoInvalidate = nullptr;  // invalidated by node 5 while it paints

bool Filler(VX_WIDGET* n, VX_EVENT* e) {
  if (e->kind != VX_EV_PAINT) return false;
  vxPaint_SetFillColor(e->painter, g_colour[n->id]);
  VXRECT r{0, 0, n->width, n->height};
  vxPaint_FillRect(e->painter, &r);
  if (n->id == 5 && g_alsoInvalidate) {
    VX_WIDGET* other = g_alsoInvalidate;
    g_alsoInvalidate = nullptr;
    vxWidget_Invalidate(other);
  }
  return false;
}

class HostDamage : public HostTest {
 protected:
  VX_HOST* h = nullptr;
  Rec paints;
  VX_WIDGET* a = nullptr;  // left
  VX_WIDGET* b = nullptr;  // right
  VX_WIDGET* c = nullptr;  // over the lower half of a
  VX_WIDGET* mid = nullptr;

  void SetUp() override {
    HostTest::SetUp();
    g_alsoInvalidate = nullptr;
    LogPaint() = true;  // the recording handler paints only while it logs paints
    h = MakeHost(200, 120);
    h->background = 0xFF000000;
    paints.extra = Filler;
    g_colour[1] = 0xFF0000FF;
    g_colour[2] = 0xFF00FF00;
    g_colour[3] = 0xFFFF0000;
    g_colour[4] = 0xFF808080;
    a = Node(vxHost_Root(h), 10, 10, 60, 60, &paints, 1);
    b = Node(vxHost_Root(h), 120, 10, 60, 60, &paints, 2);
    c = Node(vxHost_Root(h), 20, 40, 30, 40, &paints, 3);  // made last: on top
    mid = Node(vxHost_Root(h), 90, 90, 10, 10, &paints, 4);
    // The whole first frames, until the window's own events have settled.
    for (int frames = -1; frames != h->framesPresented;) {
      frames = h->framesPresented;
      vxHost_PumpEvents(h);
    }
    ASSERT_EQ(h->keptWidth, 200) << "no frame kept: not the software renderer";
  }

  // What the window's surface holds now.
  uint32_t Shown(int32_t x, int32_t y) {
    const VXRECT all{0, 0, 200, 120};
    SDL_Surface* s = vxHost_ReadPixels(h, &all);
    const uint32_t pixel = vxScreenshot_Pixel(s, x, y);
    SDL_DestroySurface(s);
    return pixel;
  }

  // The surface against a whole frame painted now.
  int DifferingPixels() {
    const VXRECT all{0, 0, 200, 120};
    SDL_Surface* shown = vxHost_ReadPixels(h, &all);
    SDL_Surface* whole = vxScreenshot_Capture(h);
    int differ = 0;
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 200; ++x) differ += vxScreenshot_Pixel(shown, x, y) != vxScreenshot_Pixel(whole, x, y);
    SDL_DestroySurface(shown);
    SDL_DestroySurface(whole);
    return differ;
  }

  // Pumps one frame, logging which nodes painted.
  std::vector<VX_WIDGET*> Frame() {
    Log().clear();
    const int before = h->framesPresented;
    vxHost_PumpEvents(h);
    EXPECT_EQ(h->framesPresented, before + 1);
    std::vector<VX_WIDGET*> painted = NodesOf(VX_EV_PAINT);
    std::sort(painted.begin(), painted.end());
    painted.erase(std::unique(painted.begin(), painted.end()), painted.end());
    return painted;
  }

  static std::vector<VX_WIDGET*> Sorted(std::vector<VX_WIDGET*> v) {
    std::sort(v.begin(), v.end());
    return v;
  }
};

TEST_F(HostDamage, AFramePaintsOnlyTheInvalidatedWidgetAndWhatOverlapsIt) {
  g_colour[1] = 0xFFFFFF00;
  g_colour[2] = 0xFFFFFFFF;  // changed, but not invalidated: must stay as shown
  vxWidget_Invalidate(a);
  EXPECT_EQ(Frame(), Sorted({a, c}));
  EXPECT_EQ(Shown(15, 15), 0xFFFFFF00u);  // a's new colour
  EXPECT_EQ(Shown(30, 60), 0xFFFF0000u);  // c stays over a
  EXPECT_EQ(Shown(150, 30), 0xFF00FF00u);  // b as it was
  EXPECT_EQ(Shown(5, 5), 0xFF000000u);
  vxWidget_Invalidate(b);
  EXPECT_EQ(Frame(), Sorted({b}));
  EXPECT_EQ(DifferingPixels(), 0);
}

TEST_F(HostDamage, APartOfAWidgetRepaintsOnlyThatPart) {
  g_colour[2] = 0xFFFFFFFF;
  const VXRECT top{0, 0, 60, 10};
  vxWidget_InvalidateRect(b, &top);
  EXPECT_EQ(Frame(), Sorted({b}));
  EXPECT_EQ(Shown(150, 15), 0xFFFFFFFFu);
  EXPECT_EQ(Shown(150, 40), 0xFF00FF00u);  // below the part: the old paint
}

TEST_F(HostDamage, AWholeInvalidationAfterPartsPaintsEverything) {
  g_colour[2] = 0xFFFFFFFF;
  vxWidget_Invalidate(a);
  vxHost_Invalidate(h);
  vxWidget_Invalidate(a);  // a part after the whole changes nothing
  EXPECT_EQ(Frame(), Sorted({a, b, c, mid}));
  EXPECT_EQ(Shown(150, 30), 0xFFFFFFFFu);
}

TEST_F(HostDamage, StripsMeetingAtACornerStayApart) {
  // Along the top edge and down the right edge: their bounding box would
  // hold mid, which neither touches.
  const VXRECT topStrip{0, 0, 200, 4};
  const VXRECT rightStrip{196, 0, 200, 120};
  vxWidget_InvalidateRect(vxHost_Root(h), &topStrip);
  vxWidget_InvalidateRect(vxHost_Root(h), &rightStrip);
  const std::vector<VX_WIDGET*> painted = Frame();
  EXPECT_EQ(std::count(painted.begin(), painted.end(), mid), 0);
  EXPECT_EQ(DifferingPixels(), 0);
}

TEST_F(HostDamage, WhatPaintingInvalidatesIsShownInTheSameFrame) {
  VX_WIDGET* painter = Node(vxHost_Root(h), 80, 10, 20, 20, &paints, 5);
  g_colour[5] = 0xFF00FFFF;
  vxHost_PumpEvents(h);
  g_colour[2] = 0xFFFFFFFF;
  g_alsoInvalidate = b;
  vxWidget_Invalidate(painter);
  EXPECT_EQ(Frame(), Sorted({b, painter}));
  EXPECT_FALSE(h->dirty);
  EXPECT_EQ(Shown(150, 30), 0xFFFFFFFFu);
}

TEST_F(HostDamage, AFrameRenderedWithoutPresentingMakesTheNextOneWhole) {
  g_colour[2] = 0xFFFFFFFF;
  SDL_DestroySurface(vxScreenshot_Capture(h));  // b's new colour painted, not sent
  vxWidget_Invalidate(a);
  EXPECT_EQ(Frame(), Sorted({a, b, c, mid}));
}

// The system losing the window's pixels (uncovered by a closed popup, say)
// costs no painting while the surface holds the frame: it is sent again,
// with whatever damage is due painted into it.
TEST_F(HostDamage, AnExposureSendsTheKeptFrameAgain) {
  Push(Window(h, SDL_EVENT_WINDOW_EXPOSED));
  EXPECT_EQ(Frame(), Sorted({}));
  EXPECT_EQ(Shown(15, 15), 0xFF0000FFu);
  g_colour[2] = 0xFFFFFFFF;
  vxWidget_Invalidate(b);
  Push(Window(h, SDL_EVENT_WINDOW_EXPOSED));
  EXPECT_EQ(Frame(), Sorted({b}));
  // The capture paints without presenting: then the exposure paints everything.
  EXPECT_EQ(DifferingPixels(), 0);
  Push(Window(h, SDL_EVENT_WINDOW_EXPOSED));
  EXPECT_EQ(Frame(), Sorted({a, b, c, mid}));
}

// A popup drawn inside its window: its frames cost the pixels it covers.
// Shown over the tree it paints alone (it hides what lies under it),
// hidden or moved away the tree paints again only where it was.
TEST_F(HostDamage, APopupDrawnInTheWindowPaintsOnlyWhereItIsAndWas) {
  VX_HOST* popup = vxHost_CreateCarriedPopup(h, 100, 50, 60, 40, VX_HOST_POPUP);
  ASSERT_NE(popup, nullptr);
  popup->background = 0xFF202020;
  g_colour[6] = 0xFFFF00FF;
  VX_WIDGET* inside = Node(vxHost_Root(popup), 10, 10, 20, 20, &paints, 6);
  vxHost_Show(popup);
  EXPECT_EQ(Frame(), Sorted({inside}));  // b, under it, is not painted
  EXPECT_EQ(Shown(115, 65), 0xFFFF00FFu);
  EXPECT_EQ(Shown(140, 80), 0xFF202020u);  // the popup's own background
  EXPECT_EQ(Shown(150, 30), 0xFF00FF00u);  // b above the popup, as it was
  EXPECT_EQ(Shown(95, 60), 0xFF000000u);
  vxWidget_Invalidate(inside);
  EXPECT_EQ(Frame(), Sorted({inside}));
  vxHost_Hide(popup);
  EXPECT_EQ(Frame(), Sorted({b}));
  EXPECT_EQ(Shown(140, 60), 0xFF00FF00u);  // b where the popup was
  EXPECT_EQ(Shown(115, 65), 0xFF000000u);
  vxHost_Show(popup);
  EXPECT_EQ(Frame(), Sorted({inside}));
  vxHost_MoveCarried(popup, 0, 0);  // over a's top left: b, where it was, paints
  EXPECT_EQ(Frame(), Sorted({b, inside}));
  EXPECT_EQ(Shown(15, 15), 0xFFFF00FFu);
  EXPECT_EQ(Shown(140, 60), 0xFF00FF00u);
  EXPECT_EQ(Shown(65, 35), 0xFF0000FFu);  // a beside the popup
  vxHost_SetClientSize(popup, 30, 30);  // a's part it uncovers is painted again
  EXPECT_EQ(Frame(), Sorted({a, inside}));
  EXPECT_EQ(Shown(45, 35), 0xFF0000FFu);
  vxHost_Close(popup);
  Frame();
  EXPECT_EQ(Shown(15, 15), 0xFF0000FFu);
  EXPECT_EQ(DifferingPixels(), 0);
}

// A popup is drawn inside its window only where all of it fits there.
TEST_F(HostDamage, APopupIsDrawnInTheWindowOnlyWhereItFits) {
  struct Case {
    int32_t x, y, w, ht;
    bool fits;
  } cases[] = {{0, 0, 200, 120, true}, {150, 100, 50, 20, true}, {151, 100, 50, 20, false},
               {150, 101, 50, 20, false}, {-1, 0, 10, 10, false}, {0, -1, 10, 10, false},
               {10, 10, 0, 10, false}};
  for (const Case& k : cases) {
    EXPECT_EQ(vxHost_FitsInWindow(h, k.x, k.y, k.w, k.ht), k.fits) << k.x << "," << k.y << " " << k.w << "x" << k.ht;
    VX_HOST* popup = vxHost_CreateCarriedPopup(h, k.x, k.y, k.w, k.ht, VX_HOST_POPUP);
    EXPECT_EQ(popup != nullptr, k.fits);
    if (popup) {
      EXPECT_TRUE(popup->inWindow);
      EXPECT_EQ(popup->realHost, h);
      vxHost_Destroy(popup);
    }
  }
}

}  // namespace damage_test
}  // namespace hosttest
