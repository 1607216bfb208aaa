// Loops, repaint and widget timers: ticks through SDL's timer thread, stale
// ticks dropped, the slot table's limit, the modal loop with blocked windows,
// deferred freeing of closed hosts and the paint order with overlays.
#include "host_fixture.h"
#include "vxControls/vxHost/vxHostInternal.h"
#include "vxControls/vxHost/vxScreenshot.h"
#include "vxControls/vxPaint/vxPaint.h"

namespace hosttest {
namespace loop_test {

using HostLoop = HostTest;

int TicksOf(VX_WIDGET* n, int32_t id) {
  int count = 0;
  for (const Seen& s : Log())
    if (s.node == n && s.kind == VX_EV_TIMER && s.timerId == id) ++count;
  return count;
}

TEST_F(HostLoop, TimerTicksReachTheNode) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* n = Node(vxHost_Root(h), 0, 0, 10, 10);
  EXPECT_NE(vxWidget_SetTimer(n, 5, 10), 0u);
  EXPECT_TRUE(vxWidget_HasTimer(n, 5));
  EXPECT_FALSE(vxWidget_HasTimer(n, 6));
  EXPECT_TRUE(PumpUntil(h, [&] { return TicksOf(n, 5) >= 2; }));
  EXPECT_TRUE(vxWidget_KillTimer(n, 5));
  EXPECT_FALSE(vxWidget_HasTimer(n, 5));
  EXPECT_FALSE(vxWidget_KillTimer(n, 5));
  EXPECT_EQ(vxWidget_SetTimer(nullptr, 1, 10), 0u);
}

TEST_F(HostLoop, IntervalZeroTicksEveryMillisecond) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* n = Node(vxHost_Root(h), 0, 0, 10, 10);
  ASSERT_NE(vxWidget_SetTimer(n, 1, 0), 0u);
  // An SDL timer of interval 0 would stop after its first tick.
  EXPECT_TRUE(PumpUntil(h, [&] { return TicksOf(n, 1) >= 20; }));
}

TEST_F(HostLoop, TicksQueuedBeforeAStopOrRestartAreDropped) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* n = Node(vxHost_Root(h), 0, 0, 10, 10);
  ASSERT_NE(vxWidget_SetTimer(n, 3, 1), 0u);
  for (int i = 0; i < 2000 && !SDL_HasEvent(vxHost_TimerEventType()); ++i) SDL_Delay(1);
  SDL_Delay(5);  // ticks pile up in the queue
  ASSERT_TRUE(SDL_HasEvent(vxHost_TimerEventType()));
  vxWidget_KillTimer(n, 3);
  vxHost_PumpEvents(h);
  EXPECT_EQ(TicksOf(n, 3), 0);

  // Restarted with the same id it takes the same slot; old ticks stay stale.
  ASSERT_NE(vxWidget_SetTimer(n, 3, 1), 0u);
  for (int i = 0; i < 2000 && !SDL_HasEvent(vxHost_TimerEventType()); ++i) SDL_Delay(1);
  ASSERT_TRUE(SDL_HasEvent(vxHost_TimerEventType())) << "a tick of the first start waits in the queue";
  ASSERT_NE(vxWidget_SetTimer(n, 3, 100000), 0u);
  vxHost_PumpEvents(h);
  EXPECT_EQ(TicksOf(n, 3), 0);
  EXPECT_TRUE(vxWidget_HasTimer(n, 3));
}

TEST_F(HostLoop, TheTableHoldsTwoHundredFiftySixTimers) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* n = Node(vxHost_Root(h), 0, 0, 10, 10);
  for (int i = 0; i < kWidgetTimerSlots; ++i) ASSERT_NE(vxWidget_SetTimer(n, 1000 + i, 100000), 0u) << i;
  EXPECT_EQ(vxWidget_SetTimer(n, 5000, 100000), 0u);
  EXPECT_FALSE(vxWidget_HasTimer(n, 5000));
  vxWidget_KillTimer(n, 1000);
  EXPECT_NE(vxWidget_SetTimer(n, 5000, 100000), 0u);
  // A node destroyed with all of them gives every slot back.
  vxWidget_Destroy(n);
  VX_WIDGET* m = Node(vxHost_Root(h), 0, 0, 10, 10);
  for (int i = 0; i < kWidgetTimerSlots; ++i) ASSERT_NE(vxWidget_SetTimer(m, i, 100000), 0u) << i;
}

TEST_F(HostLoop, ARefusedSdlTimerFreesItsSlot) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* n = Node(vxHost_Root(h), 0, 0, 10, 10);
  vxhost::SetAddTimerForTests([](uint32_t, uint32_t (*)(void*, uint32_t, uint32_t), void*) -> uint32_t { return 0; });
  EXPECT_EQ(vxWidget_SetTimer(n, 9, 10), 0u);
  EXPECT_FALSE(vxWidget_HasTimer(n, 9));
  // Every refusal gave its slot back: the full table is still available.
  for (int i = 0; i < kWidgetTimerSlots + 10; ++i) EXPECT_EQ(vxWidget_SetTimer(n, i, 10), 0u);
  vxhost::SetAddTimerForTests(nullptr);
  for (int i = 0; i < kWidgetTimerSlots; ++i) ASSERT_NE(vxWidget_SetTimer(n, i, 100000), 0u) << i;
}

// A scripted dialog: each timer tick runs the next step.
struct Script {
  VX_HOST* main = nullptr;
  VX_HOST* dialog = nullptr;
  VX_HOST* popup = nullptr;
  int step = 0;
  int mainFramesAtStep1 = 0;
};
Script g_script;

bool DialogScript(VX_WIDGET*, VX_EVENT* e) {
  if (e->kind != VX_EV_TIMER) return false;
  Script& s = g_script;
  switch (s.step++) {
    case 0: {
      // Input for the blocked main window, an exposure of it, and a click in
      // the dialog's own popup.
      SDL_Event press{};
      press.type = SDL_EVENT_MOUSE_BUTTON_DOWN;
      press.button.windowID = s.main->windowId;
      press.button.button = SDL_BUTTON_LEFT;
      press.button.clicks = 1;
      press.button.x = press.button.y = 5;
      SDL_PushEvent(&press);
      SDL_Event key{};
      key.type = SDL_EVENT_KEY_DOWN;
      key.key.windowID = s.main->windowId;
      key.key.key = SDLK_A;
      SDL_PushEvent(&key);
      SDL_Event exposed{};
      exposed.type = SDL_EVENT_WINDOW_EXPOSED;
      exposed.window.windowID = s.main->windowId;
      SDL_PushEvent(&exposed);
      press.button.windowID = s.popup->windowId;
      SDL_PushEvent(&press);
      s.mainFramesAtStep1 = s.main->framesPresented;
      break;
    }
    case 1:
      vxHost_EndModal(s.dialog, 5);
      break;
    default:
      break;
  }
  return false;
}

TEST_F(HostLoop, ModalDialogBlocksItsOwnerButPaintsIt) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* mainNode = Node(vxHost_Root(h), 0, 0, 100, 100);
  vxHost_SetFocus(h, mainNode);
  VX_HOST* d = vxHost_CreateDialog(h, u"modal", 200, 150, false);
  ASSERT_NE(d, nullptr);
  VX_HOST* p = MakePopup(d);
  p->staysOpen = 1;
  p->clickPassesThrough = 1;
  VX_WIDGET* popupNode = Node(vxHost_Root(p), 0, 0, 50, 50);
  VX_WIDGET* first = Node(vxHost_Root(d), 0, 0, 10, 10);
  first->tabStop = 1;
  Rec script;
  script.extra = DialogScript;
  VX_WIDGET* driver = Node(vxHost_Root(d), 0, 0, 1, 1, &script);
  g_script = Script{h, d, p};
  ASSERT_NE(vxWidget_SetTimer(driver, 1, 20), 0u);
  Log().clear();
  EXPECT_EQ(vxHost_RunModal(d), 5);
  EXPECT_EQ(d->focus, first);  // the first tab stop got the focus
  EXPECT_TRUE(KindsOf(mainNode).empty());  // its click and key were dropped
  EXPECT_EQ(KindsOf(popupNode, {VX_EV_LBUTTONDOWN}), (std::vector<int32_t>{VX_EV_LBUTTONDOWN}));
  EXPECT_GT(h->framesPresented, g_script.mainFramesAtStep1);  // the exposure repainted it
  EXPECT_TRUE(vxHost_IsOpen(d));  // its creator closes it
}

TEST_F(HostLoop, QuitEndsTheModalLoopAndIsSeenAgain) {
  VX_HOST* h = MakeHost();
  VX_HOST* d = vxHost_CreateDialog(h, u"modal", 200, 150, false);
  ASSERT_NE(d, nullptr);
  Rec quitter;
  quitter.extra = [](VX_WIDGET*, VX_EVENT* e) {
    if (e->kind == VX_EV_TIMER) {
      SDL_Event q{};
      q.type = SDL_EVENT_QUIT;
      SDL_PushEvent(&q);
    }
    return false;
  };
  VX_WIDGET* n = Node(vxHost_Root(d), 0, 0, 1, 1, &quitter);
  ASSERT_NE(vxWidget_SetTimer(n, 1, 10), 0u);
  d->modalResult = 0;
  EXPECT_EQ(vxHost_RunModal(d), 0);
  vxWidget_KillTimer(n, 1);
  EXPECT_TRUE(SDL_HasEvent(SDL_EVENT_QUIT));
  // The application loop then asks its windows to close.
  vxHost_PumpEvents(h);
  EXPECT_TRUE(h->closeRequested);
}

TEST_F(HostLoop, ClosingYourOwnHostInAClickFreesItAfterTheDispatch) {
  VX_HOST* h = MakeHost();
  VX_HOST* d = vxHost_CreateDialog(h, u"closing", 200, 150, false);
  ASSERT_NE(d, nullptr);
  vxHost_Show(d);
  static int listedInHandler = -1;
  listedInHandler = -1;
  Rec closer;
  closer.extra = [](VX_WIDGET* n, VX_EVENT* e) {
    if (e->kind == VX_EV_LBUTTONDOWN) {
      VX_HOST* own = n->host;
      vxHost_Close(own);
      vxHost_DestroyClosed();  // refused while the dispatch runs
      listedInHandler = vxHost_Count();
      EXPECT_EQ(n->host, own);  // the node and its host are still there
    }
    return false;
  };
  Node(vxHost_Root(d), 0, 0, 100, 100, &closer);
  Click(d, 10, 10);
  EXPECT_EQ(listedInHandler, 2);
  EXPECT_EQ(vxHost_Count(), 1);  // freed by the pump once the dispatch returned
}

TEST_F(HostLoop, DialogCloseButtonEndsTheLoopWithZero) {
  VX_HOST* h = MakeHost();
  VX_HOST* d = vxHost_CreateDialog(h, u"modal", 200, 150, false);
  ASSERT_NE(d, nullptr);
  d->modalResult = 9;
  SDL_Event close = Window(d, SDL_EVENT_WINDOW_CLOSE_REQUESTED);
  Push(close);
  EXPECT_EQ(vxHost_RunModal(d), 0);
}

// Paint order and pixels.
uint32_t g_fill[8];
bool Painter(VX_WIDGET* n, VX_EVENT* e) {
  if (e->kind == VX_EV_PAINT) {
    vxPaint_SetFillColor(e->painter, g_fill[n->id]);
    VXRECT r{0, 0, n->width, n->height};
    vxPaint_FillRect(e->painter, &r);
  }
  if (e->kind == VX_EV_OVERLAY) {
    vxWidget_SetBounds(n, n->x, n->y, n->width, n->height);  // positions itself (dirties the host)
  }
  return false;
}

TEST_F(HostLoop, RepaintPaintsOverlaysAboveAndSkipsClippedNodes) {
  VX_HOST* h = MakeHost(200, 120);
  h->background = 0xFF000000;
  Rec paints;
  paints.extra = Painter;
  g_fill[1] = 0xFF0000FF;  // button: blue
  g_fill[2] = 0xFFFF0000;  // badge: red
  g_fill[3] = 0xFF00FF00;  // far-away child: green
  g_fill[4] = 0xFFFFFFFF;  // button's own child: white
  VX_WIDGET* button = Node(vxHost_Root(h), 20, 20, 60, 40, &paints, 1);
  VX_WIDGET* badge = Node(button, 50, -10, 20, 20, &paints, 2);  // sticks out of the button
  VX_WIDGET* inner = Node(button, 40, 0, 20, 20, &paints, 4);
  vxWidget_SetOverlay(badge, true);
  VX_WIDGET* far = Node(button, 100, 100, 10, 10, &paints, 3);  // wholly outside the button's clip
  VX_WIDGET* farChild = Node(far, 0, 0, 5, 5, &paints, 3);
  static int paintCalls = 0;
  paintCalls = 0;
  h->onPaint = [](VX_HOST*, VX_PAINT* p) {
    ++paintCalls;
    vxPaint_FillRectF(p, 0, 0, 10, 10, 0xFF808080);
  };
  Log().clear();
  LogPaint() = true;
  SDL_Surface* shot = vxScreenshot_Capture(h);
  LogPaint() = false;
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(paintCalls, 1);
  std::vector<VX_WIDGET*> order;
  for (const Seen& s : Log())
    if (s.kind == VX_EV_PAINT || s.kind == VX_EV_OVERLAY) order.push_back(s.node);
  // The button, its ordinary child, then the badge's layout and paint; the far
  // child and its own child receive nothing.
  EXPECT_EQ(order, (std::vector<VX_WIDGET*>{button, inner, badge, badge}));
  EXPECT_TRUE(KindsOf(far).empty());
  EXPECT_TRUE(KindsOf(farChild).empty());
  EXPECT_FALSE(h->dirty);  // the badge's layout caused no further repaint
  EXPECT_EQ(vxScreenshot_Pixel(shot, 5, 5), 0xFF808080u);    // paint callback
  EXPECT_EQ(vxScreenshot_Pixel(shot, 25, 50), 0xFF0000FFu);  // button
  EXPECT_EQ(vxScreenshot_Pixel(shot, 75, 25), 0xFFFF0000u);  // badge over the inner child
  EXPECT_EQ(vxScreenshot_Pixel(shot, 75, 15), 0xFFFF0000u);  // badge outside the button
  EXPECT_EQ(vxScreenshot_Pixel(shot, 65, 35), 0xFFFFFFFFu);  // inner child
  EXPECT_EQ(vxScreenshot_Pixel(shot, 150, 100), 0xFF000000u);
  const std::string path = std::string(VX_BINARY_DIR) + "/host_overlay_test.png";
  EXPECT_TRUE(vxScreenshot_SavePng(shot, path));
  SDL_DestroySurface(shot);
}

TEST_F(HostLoop, ForegroundRepaintsTwiceAndLiveResizePaintsAtOnce) {
  VX_HOST* h = MakeHost();
  vxHost_PumpEvents(h);
  const int before = h->framesPresented;
  SDL_Event fg{};
  fg.type = SDL_EVENT_DID_ENTER_FOREGROUND;
  Send(h, fg);
  EXPECT_EQ(h->framesPresented, before + 2);
  // An exposure while the system's resize loop holds the thread is painted
  // by the event watch as it is queued.
  SDL_Event live = Window(h, SDL_EVENT_WINDOW_EXPOSED);
  live.window.data1 = 1;
  const int beforeLive = h->framesPresented;
  Push(live);
  EXPECT_EQ(h->framesPresented, beforeLive + 1);
  Drain();
}

// What a host leaves for its first frame runs once that frame is on the
// screen, with the frame counted, and never again with later frames; a host
// already past its first frame does not run one set afterwards.
TEST_F(HostLoop, TheFirstFrameHookRunsOnceAfterThatFrame) {
  static int runs = 0, framesSeen = -1;
  runs = 0;
  VX_HOST* h = vxHost_Create(u"first", 300, 200, u"", 1.0f);
  ASSERT_NE(h, nullptr) << SDL_GetError();
  h->onFirstFrame = [](VX_HOST* host) {
    ++runs;
    framesSeen = host->framesPresented;
  };
  vxHost_Show(h);
  vxHost_PumpEvents(h);
  ASSERT_GT(h->framesPresented, 0);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(framesSeen, 1);
  vxHost_Invalidate(h);
  vxHost_PumpEvents(h);
  EXPECT_EQ(runs, 1);
  VX_HOST* later = MakeHost();
  later->onFirstFrame = [](VX_HOST*) { ++runs; };
  vxHost_Invalidate(later);
  vxHost_PumpEvents(later);
  EXPECT_EQ(runs, 1);
  vxHost_Destroy(later);
  vxHost_Destroy(h);
}

}  // namespace loop_test
}  // namespace hosttest
