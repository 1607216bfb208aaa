// The tooltip engine on a plain owner node: hover delay measured on the
// toolkit's timers, movement tolerance, auto-pop, suppression by a press,
// one tooltip at a time, placement near the bottom of the area. The clock
// and the timers are the test's, so every time below is exact.
#include "vxControls/vxTooltip/vxTooltip.h"

#include "../vxControl/control_fixture.h"
#include "tests/support/fake_clock.h"

namespace ctltest {
namespace tooltip_test {

struct Owner {
  VX_TOOLTIPSLOT slot;
};

bool OwnerHandler(VX_WIDGET* n, VX_EVENT* e) {
  auto* o = static_cast<Owner*>(n->state);
  if (o && e->kind == VX_EV_DESTROY) {
    vxTooltip_Detach(&o->slot);
    n->state = nullptr;
  }
  return false;
}

std::u16string g_text = u"Save the document";
std::u16string Text(VX_TOOLTIP*, VX_WIDGET*, int32_t item) { return item == 2 ? u"" : g_text; }

class Tooltip : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    if (!UseInWindowPopups()) GTEST_SKIP() << "needs a process of its own (in-window popups)";
  }
  VX_WIDGET* MakeOwner(VX_HOST* h, Owner* o, int32_t x, int32_t y) {
    VX_WIDGET* n = vxWidget_Create(vxHost_Root(h), 1, OwnerHandler, o);
    vxWidget_SetBounds(n, x, y, 100, 40);
    vxTooltip_InitSlot(&o->slot);
    EXPECT_TRUE(vxTooltip_Attach(&o->slot, n, Text));
    return n;
  }
  // Owners outlive the test body: the hosts (and the nodes that point at
  // them) are freed in TearDown.
  Owner owners[2]{};
};

TEST_F(Tooltip, ShowsAfterTheHoverDelayAndAutoPops) {
  VX_HOST* h = MakeHost(500, 400);
  Owner& o = owners[0];
  MakeOwner(h, &o, 20, 20);
  VX_TOOLTIP* t = vxTooltip_GetPopup(&o.slot);
  ASSERT_NE(t, nullptr);
  vxTooltip_SetDelay(&o.slot, 1, 600);
  sdltest::FakeClock clock;
  const uint64_t start = vxHost_Ticks();
  MoveTo(h, 50, 30);
  ASSERT_TRUE(clock.AdvanceUntil(h, [&] { return vxTooltip_IsShown(t); }, 3000));
  // The first poll tick (100 ms polls) sees the pointer at rest; the tip
  // shows on the tick 500 ms after it.
  EXPECT_EQ(t->hoverStart - start, 100u);
  EXPECT_EQ(t->showTime - start, 600u);
  EXPECT_EQ(vxTooltip_Current(), t);
  ASSERT_NE(t->popup, nullptr);
  EXPECT_EQ(t->popup->x, 50);
  EXPECT_EQ(t->popup->y, 30 + 22);
  EXPECT_TRUE(clock.AdvanceUntil(h, [&] { return t->alpha == 255; }, 1000));  // faded in
  Shot(h, "tooltip_dark");
  ASSERT_TRUE(clock.AdvanceUntil(h, [&] { return !vxTooltip_IsShown(t); }, 2000));
  EXPECT_GE(t->lastHide - t->showTime, 600u);
  EXPECT_TRUE(t->suppressed);  // no second show until the pointer leaves
  clock.Advance(h, 700);
  EXPECT_FALSE(vxTooltip_IsShown(t));
}

TEST_F(Tooltip, SmallMovesKeepTheWaitAndAPressSuppresses) {
  VX_HOST* h = MakeHost(500, 400);
  Owner& o = owners[0];
  MakeOwner(h, &o, 20, 20);
  VX_TOOLTIP* t = vxTooltip_GetPopup(&o.slot);
  vxTooltip_SetDelay(&o.slot, 0, 300);
  sdltest::FakeClock clock;
  MoveTo(h, 50, 30);
  clock.Advance(h, 150);
  const uint64_t hoverStart = t->hoverStart;
  ASSERT_NE(hoverStart, 0u);
  MoveTo(h, 53, 32);  // within 3 px
  clock.Advance(h, 120);
  EXPECT_EQ(t->hoverStart, hoverStart);
  MoveTo(h, 70, 32);  // further: the wait starts again
  clock.Advance(h, 120);
  EXPECT_GT(t->hoverStart, hoverStart);
  ASSERT_TRUE(clock.AdvanceUntil(h, [&] { return vxTooltip_IsShown(t); }, 3000));
  Down(h, 70, 32);
  ASSERT_TRUE(clock.AdvanceUntil(h, [&] { return !vxTooltip_IsShown(t); }, 3000));
  Up(h, 70, 32);
  clock.Advance(h, 600);
  EXPECT_FALSE(vxTooltip_IsShown(t));
  // A new item clears the suppression; an empty text shows nothing.
  vxTooltip_SetHotItem(&o.slot, 2);
  clock.Advance(h, 600);
  EXPECT_FALSE(vxTooltip_IsShown(t));
  EXPECT_TRUE(t->suppressed);
  vxTooltip_SetHotItem(&o.slot, 3);
  ASSERT_TRUE(clock.AdvanceUntil(h, [&] { return vxTooltip_IsShown(t); }, 3000));
}

// A tooltip must not stay over what covers its window: it goes when the
// window loses the focus and when a modal dialog opens over it, and does not
// come back while the pointer rests where it was.
TEST_F(Tooltip, FocusLossAndAModalDialogHideIt) {
  VX_HOST* h = MakeHost(500, 400);
  Owner& o = owners[0];
  MakeOwner(h, &o, 20, 20);
  VX_TOOLTIP* t = vxTooltip_GetPopup(&o.slot);
  sdltest::FakeClock clock;
  MoveTo(h, 50, 30);
  ASSERT_TRUE(clock.AdvanceUntil(h, [&] { return vxTooltip_IsShown(t); }, 3000));
  SDL_Event lost{};
  lost.type = SDL_EVENT_WINDOW_FOCUS_LOST;
  lost.window.windowID = h->windowId;
  Send(h, lost);
  EXPECT_FALSE(vxTooltip_IsShown(t));
  clock.Advance(h, 1500);
  EXPECT_FALSE(vxTooltip_IsShown(t)) << "the pointer has not moved on";
  // Out and back in: it shows again, then a modal dialog opens over it.
  MoveTo(h, 300, 300);
  clock.Advance(h, 300);
  MoveTo(h, 50, 30);
  ASSERT_TRUE(clock.AdvanceUntil(h, [&] { return vxTooltip_IsShown(t); }, 3000));
  VX_HOST* d = vxHost_CreateDialog(h, u"modal", 200, 150, false);
  ASSERT_NE(d, nullptr);
  SDL_Event quit{};
  quit.type = SDL_EVENT_QUIT;
  SDL_PushEvent(&quit);  // ends the dialog's loop at once
  vxHost_RunModal(d);
  SDL_FlushEvent(SDL_EVENT_QUIT);
  EXPECT_FALSE(vxTooltip_IsShown(t));
  clock.Advance(h, 1500);
  EXPECT_FALSE(vxTooltip_IsShown(t));
}

TEST_F(Tooltip, OneTooltipAtATimeAndPlacementNearTheBottom) {
  VX_HOST* h = MakeHost(500, 400);
  Owner& a = owners[0];
  Owner& b = owners[1];
  VX_WIDGET* na = MakeOwner(h, &a, 20, 20);
  MakeOwner(h, &b, 20, 370);
  const VXRECT r{0, 0, 100, 40};
  vxTooltip_ShowText(&a.slot, &r, u"first", VX_TIP_BELOW);
  VX_TOOLTIP* ta = vxTooltip_GetPopup(&a.slot);
  VX_TOOLTIP* tb = vxTooltip_GetPopup(&b.slot);
  ASSERT_TRUE(vxTooltip_IsShown(ta));
  EXPECT_EQ(ta->popup->y, 60);  // below the owner's rectangle
  vxTooltip_ShowText(&b.slot, &r, u"second", VX_TIP_AT_POINTER);
  EXPECT_FALSE(vxTooltip_IsShown(ta));
  ASSERT_TRUE(vxTooltip_IsShown(tb));
  // Near the bottom a pointer tooltip goes above the anchor.
  EXPECT_EQ(tb->popup->y, 370 - tb->popupHeight);
  int32_t x = 0, y = 0;
  const VXRECT low{480, 390, 480, 390};
  vxTooltip_Place(tb, &low, VX_TIP_AT_POINTER, 80, 30, &x, &y);
  EXPECT_EQ(x, 500 - 80);
  EXPECT_EQ(y, 390 - 30);
  // Empty text hides at once; destroying the owner frees the record.
  vxTooltip_ShowText(&b.slot, &r, u"", 0);
  EXPECT_FALSE(vxTooltip_IsShown(tb));
  vxWidget_Destroy(na);
  EXPECT_EQ(a.slot.tooltip, nullptr);
}

}  // namespace tooltip_test
}  // namespace ctltest
