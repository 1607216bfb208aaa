// InfoBar and the notification layout: line and stacked layouts, the action
// list text, clicks on actions and the close button through real SDL events,
// the eased closing animation, reopening a closed bar, and the layout it is
// attached to following its height.
#include "vxControls/vxInfoBar/vxInfoBar.h"

#include <cmath>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "vxControls/vxLayout/vxLayout.h"

namespace ctltest {
namespace infobar_test {

using InfoBar = ControlTest;

// The callbacks record here; the lists are global, so a test that compares them clears them first.
std::vector<int32_t> g_actions, g_closed, g_heights;
void OnAction(VX_WIDGET*, int32_t id) { g_actions.push_back(id); }
void OnClosed(VX_WIDGET*, int32_t reason) { g_closed.push_back(reason); }
void OnHeight(VX_WIDGET*, int32_t h) { g_heights.push_back(h); }
bool g_allowClose = true;
// The bar asks this before it closes; false keeps it open.
bool OnClosing(VX_WIDGET*, int32_t) { return g_allowClose; }

bool NoHandler(VX_WIDGET*, VX_EVENT*) { return false; }

TEST(NotifyLayout, LineAndStackedModes) {
  VXNOTIFY_CONTENT c{};
  c.Title = u"Build";
  c.Message = u"finished";
  c.Closable = true;
  c.IconVisible = true;
  c.Progress = -1;
  c.Actions = {u"Open"};
  VXNOTIFY_LAYOUT l{};
  // Without fonts the line height is 16 at scale 1: content = max(16, 16 + 8, 28).
  EXPECT_EQ(vxNotify_Layout(c, VXN_LAYOUT_LINE, 600, 1.0f, nullptr, nullptr, 3, &l), 28 + 16);
  EXPECT_EQ(l.CloseRect.right, 600 - 12);
  EXPECT_EQ(vxNotify_HitTest(l, l.CloseRect.left + 1, l.CloseRect.top + 1), 1);
  // Hit codes count the close button as 1 and the actions from 2 on, while the action callback
  // gets ids from 1 on.
  EXPECT_EQ(vxNotify_HitTest(l, l.ActionRects[0].left + 1, l.ActionRects[0].top + 1), 2);
  EXPECT_EQ(vxNotify_HitTest(l, 600, 5), -1);
  vxNotify_Layout(c, VXN_LAYOUT_STACKED, 600, 1.0f, nullptr, nullptr, 3, &l);
  EXPECT_EQ(l.Mode, VXN_LAYOUT_STACKED);
  EXPECT_GT(l.ActionRects[0].top, l.CloseRect.bottom - 1);
  std::vector<int32_t> parts;
  c.ActionDisabled = {true};
  // A disabled action takes no focus, so only the close button, part 1, is left.
  EXPECT_EQ(vxNotify_FocusParts(c, &parts), 1);
  EXPECT_EQ(parts, (std::vector<int32_t>{1}));
  c.Severity = 7;
  EXPECT_EQ(vxNotify_GlyphText(c), u"\uF4A3");
}

TEST_F(InfoBar, ActionListIgnoresEmptyPieces) {
  VX_HOST* h = MakeHost(500, 300);
  VX_WIDGET* b = vxInfoBar_Create(vxHost_Root(h), 5, true);
  vxInfoBar_SetActionList(b, u"Retry||Details|");
  EXPECT_EQ(vxInfoBar_GetActionList(b), u"Retry|Details");
  vxInfoBar_SetProgress(b, -3);
  // Negative progress is raised to 0 by the setter.
  EXPECT_EQ(vxInfoBar_GetProgress(b), 0);
  vxInfoBar_SetClosable(b, false);
  vxInfoBar_SetActionList(b, u"");
  // With no close button and no actions there is nothing to focus, so the bar leaves the tab
  // order.
  EXPECT_FALSE(b->tabStop);
}

TEST_F(InfoBar, ClicksCloseAndReopenWithTheLayoutFollowing) {
  VX_HOST* h = MakeHost(500, 300);
  VX_WIDGET* form = vxWidget_Create(vxHost_Root(h), 1, NoHandler, nullptr);
  vxWidget_SetBounds(form, 0, 0, 500, 300);
  VX_WIDGET* bar = vxInfoBar_Create(form, 5, true);
  VX_WIDGET* body = vxWidget_Create(form, 6, NoHandler, nullptr);
  vxInfoBar_SetTitle(bar, u"Saved");
  vxInfoBar_SetMessage(bar, u"All files were written.");
  vxInfoBar_SetActionList(bar, u"Undo");
  vxInfoBar_SetActionCallback(bar, OnAction);
  vxInfoBar_SetClosedCallback(bar, OnClosed);
  vxInfoBar_SetClosingCallback(bar, OnClosing);
  vxInfoBar_SetHeightChangedCallback(bar, OnHeight);
  g_actions.clear();
  g_closed.clear();
  g_heights.clear();
  VX_LAYOUT* l = vxLayout_Create();
  vxLayout_AddContainer(l, form, 500, 300, nullptr);
  vxLayout_Add(l, bar, 0, 0, 500, 44, 3, VX_DOCK_TOP);
  vxLayout_Add(l, body, 0, 0, 0, 0, 3, VX_DOCK_FILL);
  // From here on the bar lays out its container again when its height changes; the test applies
  // the layout by hand only once, below, and later checks of the body's position depend on this
  // link.
  vxInfoBar_AttachLayout(bar, l);
  vxLayout_Apply(l);
  const int32_t full = vxInfoBar_PreferredHeight(bar, 500);
  ASSERT_GT(full, 0);
  EXPECT_EQ(bar->height, full);
  // The body fills what the docked bar leaves, so its top equals the bar's height throughout the
  // animation.
  EXPECT_EQ(body->y, full);
  vxHost_Render(h, true);
  Shot(h, "infobar");
  // The action button, then the close button, through real clicks.
  VXNOTIFY_LAYOUT lay{};
  // The bar's rectangles are worked out again from the same texts, width, fonts and scale. A text
  // changed above must be changed here too, or the clicks below miss. The bar sits at 0,0, so the
  // results serve as host coordinates.
  vxNotify_Layout({0, u"Saved", u"All files were written.", u"", true, {u"Undo"}, {}, true, -1}, 0, 500, 1.0f,
                  h->defaultFont, vxNotify_TitleFont(h), 3, &lay);
  const VXRECT a = lay.ActionRects[0];
  Click(h, static_cast<float>(a.left + 3), static_cast<float>(a.top + 3));
  EXPECT_EQ(g_actions, (std::vector<int32_t>{1}));
  g_allowClose = false;
  const VXRECT c = lay.CloseRect;
  Click(h, static_cast<float>(c.left + 3), static_cast<float>(c.top + 3));
  EXPECT_TRUE(vxInfoBar_IsOpen(bar));
  g_allowClose = true;
  // The clock is set before the click because the closing animation takes its start time from it;
  // the later steps are then exact and need no waiting.
  vxInfoBar_SetClock(bar, 1000);
  Click(h, static_cast<float>(c.left + 3), static_cast<float>(c.top + 3));
  EXPECT_FALSE(vxInfoBar_IsOpen(bar));
  // The bar counts as closed, and the callback has run, as soon as the animation starts, not when
  // it ends.
  EXPECT_EQ(g_closed, (std::vector<int32_t>{VXINFOBAR_CLOSE_BUTTON}));
  // Eased: half the time gives three quarters of the way.
  vxInfoBar_SetClock(bar, 1075);
  VX_EVENT tick{};
  tick.kind = VX_EV_TIMER;
  tick.timerId = kInfoBarTimerId;
  // The timer event is sent by hand, so the bar reads the new clock value and moves one step.
  vxWidget_Send(bar, &tick);
  // A quarter of the height is left, rounded to whole units: a full height of 44 would give 11.
  EXPECT_EQ(vxInfoBar_PreferredHeight(bar, 500), static_cast<int32_t>(std::lround(full * 0.25f)));
  EXPECT_EQ(body->y, vxInfoBar_PreferredHeight(bar, 500));
  vxInfoBar_SetClock(bar, 1150);
  vxWidget_Send(bar, &tick);
  // The animation lasts 150 ms, so at 1150 the bar is hidden and the body moves to the top.
  EXPECT_FALSE(bar->visible);
  EXPECT_EQ(body->y, 0);
  EXPECT_EQ(g_heights.back(), 0);
  // Reopening slides it back in.
  vxInfoBar_SetClock(bar, 2000);
  vxInfoBar_Open(bar);
  EXPECT_TRUE(vxInfoBar_IsOpen(bar));
  EXPECT_TRUE(bar->visible);
  // The bar is visible at once, but its height still grows with the timer, which must stop at the
  // end.
  EXPECT_TRUE(vxWidget_HasTimer(bar, kInfoBarTimerId));
  vxInfoBar_SetClock(bar, 2150);
  vxWidget_Send(bar, &tick);
  EXPECT_EQ(vxInfoBar_PreferredHeight(bar, 500), full);
  EXPECT_EQ(body->y, full);
  EXPECT_FALSE(vxWidget_HasTimer(bar, kInfoBarTimerId));
  // Reopening does not call the closed callback.
  EXPECT_EQ(g_closed.size(), 1u);
  // Without animation the bar closes in one step; Escape closes it too.
  vxInfoBar_SetAnimate(bar, false);
  vxHost_SetFocus(h, bar);
  // The key reaches the bar only because it has the focus; no timer step is needed before it is
  // hidden.
  Press(h, SDLK_ESCAPE);
  EXPECT_FALSE(bar->visible);
  EXPECT_EQ(g_closed.back(), VXINFOBAR_CLOSE_ESCAPE);
  vxLayout_Free(l);
}

}  // namespace infobar_test
}  // namespace ctltest
