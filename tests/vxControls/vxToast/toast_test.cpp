// Toasts: showing requests through the window's toaster, the queue by
// priority, deadlines by severity and actions, timeouts, clicks on the close
// and action buttons through real SDL events, hover pausing, stacking and
// the history.
#include "vxControls/vxToast/vxToast.h"

#include <cmath>
#include <string>
#include <vector>

#include "../vxControl/control_fixture.h"

namespace ctltest {
namespace toast_test {

using Toast = ControlTest;

struct Call {
  int32_t id, value;
};
std::vector<Call> g_dismissed, g_actions;
void OnDismissed(VX_WIDGET*, int32_t id, int32_t reason, uint64_t) { g_dismissed.push_back({id, reason}); }
void OnAction(VX_WIDGET*, int32_t id, int32_t n, uint64_t) { g_actions.push_back({id, n}); }

VXTOAST_REQUEST Req(const char16_t* message, int32_t severity = 0, int32_t priority = 0) {
  VXTOAST_REQUEST r;
  r.Message = message;
  r.Severity = severity;
  r.Priority = priority;
  return r;
}

int32_t Shown(VX_WIDGET* w) {
  int32_t n = 0;
  for (const auto& e : *vxToast_Entries(w)) n += e.State == 2;
  return n;
}

// Moves the toaster's clock on and runs its timer, so animations finish.
void Settle(VX_WIDGET* root, int64_t ms) {
  vxToast_SetClock(root, ms);
  VX_EVENT tick{};
  tick.kind = VX_EV_TIMER;
  tick.timerId = kToasterTimerId;
  vxWidget_Send(vxToast_Create(root, 77), &tick);
}

VX_WIDGET* MakeToaster(VX_HOST* h) {
  VX_WIDGET* root = vxHost_Root(h);
  VX_WIDGET* t = vxToast_Create(root, 77);
  EXPECT_EQ(vxToast_Create(root, 78), t);  // one toaster per window
  vxToast_SetClock(root, 10000);
  vxToast_SetPauseOnWindowBlur(root, false);
  vxToast_SetDismissedCallback(root, OnDismissed);
  vxToast_SetActionCallback(root, OnAction);
  g_dismissed.clear();
  g_actions.clear();
  return root;
}

TEST_F(Toast, QueueByPriorityAndDeadlines) {
  VX_HOST* h = MakeHost(800, 600);
  VX_WIDGET* root = MakeToaster(h);
  EXPECT_EQ(vxToast_Show(nullptr, Req(u"x")), 0);
  std::vector<int32_t> ids;
  ids.push_back(vxToast_Show(root, Req(u"one")));
  ids.push_back(vxToast_Show(root, Req(u"two", VXN_WARNING)));
  VXTOAST_REQUEST withAction = Req(u"three");
  withAction.Action2 = u"Undo";
  ids.push_back(vxToast_Show(root, withAction));
  ids.push_back(vxToast_Show(root, Req(u"low", 0, 0)));
  ids.push_back(vxToast_Show(root, Req(u"high", 0, 5)));
  EXPECT_EQ(Shown(root), 3);
  const auto& entries = *vxToast_Entries(root);
  EXPECT_EQ(entries[0].RemainingMs, 5000);
  EXPECT_EQ(entries[1].RemainingMs, 8000);
  EXPECT_EQ(entries[2].RemainingMs, -1);  // actions: stays until dismissed
  // The first toast times out; the high-priority one takes its place.
  vxToast_SetClock(root, 15000);
  VX_EVENT tick{};
  tick.kind = VX_EV_TIMER;
  tick.timerId = kToasterTimerId;
  vxWidget_Send(vxToast_Create(root, 77), &tick);
  ASSERT_EQ(g_dismissed.size(), 1u);
  EXPECT_EQ(g_dismissed[0].id, ids[0]);
  EXPECT_EQ(g_dismissed[0].value, TST_REASON_TIMEOUT);
  EXPECT_NE(vxToast_GetToastWidget(root, ids[4]), nullptr);
  EXPECT_EQ(vxToast_GetToastWidget(root, ids[3]), nullptr);
  ASSERT_EQ(vxToast_History(root)->size(), 1u);
  EXPECT_EQ(vxToast_History(root)->at(0).Message, u"one");
  // Time scale halves later deadlines; timeouts off keeps toasts.
  vxToast_SetTimeScale(root, 0.5f);
  vxToast_SetTimeScale(root, 0.0f);
  EXPECT_FLOAT_EQ(vxToast_GetTimeScale(root), 0.5f);
  vxToast_SetMaxVisible(root, 5);
  bool found = false;
  for (const auto& e : *vxToast_Entries(root))
    if (e.Id == ids[3]) found = e.RemainingMs == 2500;
  EXPECT_TRUE(found);
  vxToast_SetTimeouts(root, false);
  vxToast_SetClock(root, 60000);
  vxWidget_Send(vxToast_Create(root, 77), &tick);
  EXPECT_EQ(g_dismissed.size(), 1u);
}

TEST_F(Toast, ButtonsAndKeysDismissWithTheirReasons) {
  VX_HOST* h = MakeHost(800, 600);
  VX_WIDGET* root = MakeToaster(h);
  VXTOAST_REQUEST r = Req(u"Saved", VXN_SUCCESS);
  r.Title = u"Done";
  r.Action1 = u"Open";
  const int32_t a = vxToast_Show(root, r);
  const int32_t b = vxToast_Show(root, Req(u"Second"));
  Settle(root, 10200);  // the older toast glides up above the new one
  vxHost_Render(h, true);
  Shot(h, "toasts");
  VX_WIDGET* wa = vxToast_GetToastWidget(root, a);
  VX_WIDGET* wb = vxToast_GetToastWidget(root, b);
  // Bottom right, newest at the edge.
  EXPECT_GT(wb->y, wa->y);
  EXPECT_EQ(wa->x + wa->width - 4, 800 - 16);
  // Hovering pauses all toasts.
  MoveTo(h, static_cast<float>(wb->x + 30), static_cast<float>(wb->y + 30));
  EXPECT_TRUE(vxToast_IsPaused(root));
  MoveTo(h, 10, 10);
  EXPECT_FALSE(vxToast_IsPaused(root));
  // The action button: action first, then the dismissal with reason 2.
  VXRECT ar{};
  {
    VXNOTIFY_CONTENT c{1, u"Done", u"Saved", u"", true, {u"Open"}, {}, true, -1};
    VXNOTIFY_LAYOUT l{};
    vxNotify_Layout(c, VXN_LAYOUT_STACKED, wa->width - 8, 1.0f, h->defaultFont, vxNotify_TitleFont(h), 3, &l);
    ar = l.ActionRects[0];
  }
  Click(h, static_cast<float>(wa->x + 4 + ar.left + 3), static_cast<float>(wa->y + 4 + ar.top + 3));
  ASSERT_EQ(g_actions.size(), 1u);
  EXPECT_EQ(g_actions[0].id, a);
  EXPECT_EQ(g_actions[0].value, 1);
  ASSERT_EQ(g_dismissed.size(), 1u);
  EXPECT_EQ(g_dismissed[0].value, TST_REASON_ACTION);
  // Escape on a focused toast.
  wb = vxToast_GetToastWidget(root, b);
  wb->tabStop = 1;
  vxHost_SetFocus(h, wb);
  Press(h, SDLK_ESCAPE);
  EXPECT_EQ(g_dismissed.back().id, b);
  EXPECT_EQ(g_dismissed.back().value, TST_REASON_KEY);
  EXPECT_TRUE(vxToast_Entries(root)->empty());
  vxToast_SetWidth(root, 30);
  EXPECT_EQ(vxToast_GetWidth(root), 360);
}

TEST_F(Toast, NarrowWindowsStackFullWidthAtTheBottomCentre) {
  VX_HOST* h = MakeHost(500, 400);
  VX_WIDGET* root = MakeToaster(h);
  vxToast_SetPosition(root, TST_POS_TOP_LEFT);
  const int32_t id = vxToast_Show(root, Req(u"narrow"));
  VX_WIDGET* w = vxToast_GetToastWidget(root, id);
  // It enters from below the bottom edge it is anchored to, then settles.
  EXPECT_GT(w->y + w->height - 4, 400 - 16);
  Settle(root, 10090);
  EXPECT_GT(w->y + w->height - 4, 400 - 16);
  EXPECT_LT(w->y + w->height - 4, 400 - 16 + 24);
  Settle(root, 10200);
  EXPECT_EQ(w->x + 4, 16);
  EXPECT_EQ(w->width - 8, 500 - 32);
  EXPECT_EQ(w->y + w->height - 4, 400 - 16);
}

TEST_F(Toast, RepeatedRequestsCountOnOneToast) {
  VX_HOST* h = MakeHost(800, 600);
  VX_WIDGET* root = MakeToaster(h);
  const int32_t first = vxToast_Show(root, Req(u"saved"));
  EXPECT_EQ(vxToast_Show(root, Req(u"saved")), first);
  EXPECT_EQ(vxToast_Show(root, Req(u"saved")), first);
  EXPECT_NE(vxToast_Show(root, Req(u"saved", VXN_WARNING)), first) << "another severity is another toast";
  ASSERT_EQ(vxToast_Entries(root)->size(), 2u);
  EXPECT_EQ(vxToast_Entries(root)->front().RepeatCount, 3);
  vxToast_SetCoalesceRepeats(root, false);
  EXPECT_NE(vxToast_Show(root, Req(u"saved")), first);
  EXPECT_EQ(vxToast_Entries(root)->size(), 3u);
  vxHost_Render(h, true);
  Shot(h, "toast_repeats");
}

TEST_F(Toast, WindowResizeMovesTheStack) {
  VX_HOST* h = MakeHost(800, 600);
  VX_WIDGET* root = MakeToaster(h);
  vxToast_Show(root, Req(u"hello"));
  VX_WIDGET* w = vxToast_Entries(root)->front().Widget;
  ASSERT_NE(w, nullptr);
  const int32_t before = w->x;
  SDL_SetWindowSize(h->window, 700, 500);
  PumpUntil(h, [&] { return w->x != before; }, 2000);
  EXPECT_EQ(w->x, before - 100) << "the bottom-right stack follows the right edge";
}


// Losing window focus or going to the background pauses the countdown; the
// way back resumes it with at least a second left on a nearly due toast.
TEST_F(Toast, WindowFocusAndBackgroundPauseTheCountdown) {
  VX_HOST* h = MakeHost(800, 600);
  VX_WIDGET* root = MakeToaster(h);
  auto SendWindowEvent = [](VX_HOST* host, SDL_EventType type) {
    SDL_Event e{};
    e.type = type;
    e.window.windowID = host->windowId;
    Send(host, e);
  };
  vxToast_SetPauseOnWindowBlur(root, true);
  SendWindowEvent(h, SDL_EVENT_WINDOW_FOCUS_GAINED);
  EXPECT_FALSE(vxToast_IsPaused(root));
  struct Case {
    const char* name;
    SDL_EventType away, back;
    bool blurPauses;
    bool pausedAway;
  } cases[] = {
      {"window focus", SDL_EVENT_WINDOW_FOCUS_LOST, SDL_EVENT_WINDOW_FOCUS_GAINED, true, true},
      {"window focus, blur pause off", SDL_EVENT_WINDOW_FOCUS_LOST, SDL_EVENT_WINDOW_FOCUS_GAINED, false, false},
      {"background", SDL_EVENT_DID_ENTER_BACKGROUND, SDL_EVENT_WILL_ENTER_FOREGROUND, false, true},
  };
  int64_t clock = 10000;
  for (const Case& c : cases) {
    vxToast_SetPauseOnWindowBlur(root, c.blurPauses);
    vxToast_SetClock(root, clock);
    const int32_t id = vxToast_Show(root, Req(u"saved"));
    vxToast_SetClock(root, clock + 4500);
    SendWindowEvent(h, c.away);
    EXPECT_EQ(vxToast_IsPaused(root), c.pausedAway) << c.name;
    vxToast_SetClock(root, clock + 20000);
    SendWindowEvent(h, c.back);
    EXPECT_FALSE(vxToast_IsPaused(root)) << c.name;
    int32_t remaining = -2;
    for (const auto& e : *vxToast_Entries(root))
      if (e.Id == id) remaining = e.RemainingMs;
    if (c.pausedAway) EXPECT_EQ(remaining, 1000) << c.name << ": paused with 500 ms left, resumed with the floor";
    else EXPECT_TRUE(remaining == 0 || remaining == -2) << c.name << ": not paused, so it ran out (" << remaining << ")";
    clock += 100000;
  }
}

// Dragging a toast sideways: a short slow drag snaps back over the next
// frames, a long drag or a quick flick towards the edge dismisses it, and a
// drag towards the window's middle does not move a right-anchored toast.
TEST_F(Toast, SwipeDismissesOrSnapsBack) {
  VX_HOST* h = MakeHost(800, 600);
  VX_WIDGET* root = MakeToaster(h);
  struct Case {
    const char* name;
    int32_t distance;  // pixels, in steps of 10
    int32_t msPerStep;
    bool dismissed;
  } cases[] = {
      {"slow short drag snaps back", 30, 100, false},
      {"long drag dismisses", 60, 100, true},
      {"quick flick dismisses", 20, 10, true},
      {"towards the middle stays", -60, 100, false},
  };
  int64_t clock = 20000;
  for (const Case& c : cases) {
    g_dismissed.clear();
    vxToast_SetClock(root, clock);
    const int32_t id = vxToast_Show(root, Req(u"drag me"));
    VX_WIDGET* w = vxToast_GetToastWidget(root, id);
    ASSERT_NE(w, nullptr) << c.name;
    VXRECT home;
    vxWidget_WindowRect(w, &home);
    const float y = static_cast<float>(home.top + 12), x0 = static_cast<float>(home.left + 40);
    MoveTo(h, x0, y);
    Down(h, x0, y);
    const int32_t steps = std::abs(c.distance) / 10, dir = c.distance < 0 ? -1 : 1;
    for (int32_t i = 1; i <= steps; ++i) {
      clock += c.msPerStep;
      vxToast_SetClock(root, clock);
      MoveTo(h, x0 + static_cast<float>(dir * 10 * i), y);
    }
    VXRECT dragged;
    vxWidget_WindowRect(w, &dragged);
    EXPECT_EQ(dragged.left - home.left, dir > 0 ? c.distance : 0) << c.name;
    Up(h, x0 + static_cast<float>(c.distance), y);
    if (c.dismissed) {
      ASSERT_EQ(g_dismissed.size(), 1u) << c.name;
      EXPECT_EQ(g_dismissed[0].id, id);
      EXPECT_EQ(g_dismissed[0].value, TST_REASON_SWIPE);
    } else {
      EXPECT_TRUE(g_dismissed.empty()) << c.name;
      VX_EVENT tick{};
      tick.kind = VX_EV_TIMER;
      tick.timerId = kToasterTimerId;
      // Half-way the toast is between, at the end it is home.
      clock += 75;
      vxToast_SetClock(root, clock);
      vxWidget_Send(vxToast_Create(root, 77), &tick);
      VXRECT mid;
      vxWidget_WindowRect(w, &mid);
      if (dir > 0) {
        EXPECT_GT(mid.left, home.left) << c.name;
        EXPECT_LT(mid.left, dragged.left) << c.name;
      }
      clock += 100;
      vxToast_SetClock(root, clock);
      vxWidget_Send(vxToast_Create(root, 77), &tick);
      VXRECT back;
      vxWidget_WindowRect(w, &back);
      EXPECT_EQ(back.left, home.left) << c.name;
      vxToast_SetClock(root, clock + 100000);  // let it time out before the next case
      vxWidget_Send(vxToast_Create(root, 77), &tick);
    }
    clock += 200000;
  }
}

// When a toast goes, it keeps flying off the way it was swiped while the one
// above glides down into its place; both are stepped by the toaster's clock.
TEST_F(Toast, LeavingAndMovingToastsAnimate) {
  VX_HOST* h = MakeHost(800, 600);
  VX_WIDGET* root = MakeToaster(h);
  int64_t clock = 50000;
  vxToast_SetClock(root, clock);
  const int32_t older = vxToast_Show(root, Req(u"older"));
  const int32_t newer = vxToast_Show(root, Req(u"newer"));
  // The toaster sat idle since 10000: none of that is charged to new toasts.
  for (const auto& e : *vxToast_Entries(root)) EXPECT_EQ(e.RemainingMs, 5000);
  clock += 200;
  Settle(root, clock);
  VX_WIDGET* a = vxToast_GetToastWidget(root, older);
  VX_WIDGET* b = vxToast_GetToastWidget(root, newer);
  ASSERT_TRUE(a && b);
  const int32_t aTop = a->y, bTop = b->y, bLeft = b->x;
  ASSERT_LT(aTop, bTop) << "the newest sits at the bottom edge";
  // Swipe the newer one away.
  const float y = static_cast<float>(b->y + 12), x0 = static_cast<float>(b->x + 40);
  MoveTo(h, x0, y);
  Down(h, x0, y);
  for (int i = 1; i <= 6; ++i) {
    clock += 100;
    vxToast_SetClock(root, clock);
    MoveTo(h, x0 + static_cast<float>(10 * i), y);
  }
  Up(h, x0 + 60, y);
  ASSERT_EQ(g_dismissed.size(), 1u);
  VX_EVENT tick{};
  tick.kind = VX_EV_TIMER;
  tick.timerId = kToasterTimerId;
  clock += 75;
  vxToast_SetClock(root, clock);
  vxWidget_Send(vxToast_Create(root, 77), &tick);
  EXPECT_TRUE(vxWidget_IsVisible(b)) << "still leaving";
  EXPECT_GT(b->x, bLeft + 60) << "it keeps flying sideways";
  EXPECT_GT(a->y, aTop);
  EXPECT_LT(a->y, bTop) << "half-way down";
  clock += 100;
  vxToast_SetClock(root, clock);
  vxWidget_Send(vxToast_Create(root, 77), &tick);
  EXPECT_EQ(a->y, bTop) << "it took the newer one's place";
  // Animate off ends everything at once.
  const int32_t third = vxToast_Show(root, Req(u"third"));
  ASSERT_NE(vxToast_GetToastWidget(root, third), nullptr);
  vxToast_SetAnimate(root, false);
  EXPECT_EQ(vxToast_GetToastWidget(root, third)->y, bTop);
}

// The keyboard inside the toasts: it starts at the top of the stack, Tab
// walks the parts and then the toasts below, Down and Up step between
// toasts, past the end Tab returns to the widget that had it; a focused
// toast that goes hands focus to the newest one left.
TEST_F(Toast, KeyboardFocusModeWalksTheToastsAndReturns) {
  VX_HOST* h = MakeHost(800, 600);
  VX_WIDGET* root = MakeToaster(h);
  VX_WIDGET* editor = vxWidget_Create(root, 5, [](VX_WIDGET*, VX_EVENT*) { return false; }, nullptr);
  vxWidget_SetBounds(editor, 10, 10, 100, 30);
  editor->tabStop = 1;
  vxHost_SetFocus(h, editor);
  EXPECT_FALSE(vxToast_FocusToasts(root)) << "nothing shown";
  const int32_t older = vxToast_Show(root, Req(u"older"));
  const int32_t newer = vxToast_Show(root, Req(u"newer"));
  Settle(root, 10200);
  VX_WIDGET* a = vxToast_GetToastWidget(root, older);
  VX_WIDGET* b = vxToast_GetToastWidget(root, newer);
  ASSERT_LT(a->y, b->y) << "bottom stack: the newest at the edge";
  ASSERT_TRUE(vxToast_FocusToasts(root));
  EXPECT_EQ(vxHost_Focus(h), a) << "the top of the stack";
  EXPECT_TRUE(vxToast_IsPaused(root)) << "a focused toast holds the countdown";
  // Each toast has one focusable part (its close button): Tab moves on.
  Press(h, SDLK_TAB);
  EXPECT_EQ(vxHost_Focus(h), b);
  Press(h, SDLK_TAB, SDL_KMOD_LSHIFT);
  EXPECT_EQ(vxHost_Focus(h), a);
  Press(h, SDLK_DOWN);
  EXPECT_EQ(vxHost_Focus(h), b);
  Press(h, SDLK_DOWN);
  EXPECT_EQ(vxHost_Focus(h), b) << "nothing below the last";
  Press(h, SDLK_UP);
  EXPECT_EQ(vxHost_Focus(h), a);
  Press(h, SDLK_TAB);
  Press(h, SDLK_TAB);
  EXPECT_EQ(vxHost_Focus(h), editor) << "past the last toast: back where it was";
  EXPECT_EQ(a->tabStop, 0);
  // A toast shown in focus mode joins the tab order.
  ASSERT_TRUE(vxToast_FocusToasts(root));
  const int32_t third = vxToast_Show(root, Req(u"third"));
  EXPECT_EQ(vxToast_GetToastWidget(root, third)->tabStop, 1);
  vxToast_SetAnimate(root, false);
  // Dismissing the focused toast moves focus to the newest one left.
  ASSERT_EQ(vxHost_Focus(h), a);
  Press(h, SDLK_ESCAPE);
  EXPECT_EQ(vxHost_Focus(h), vxToast_GetToastWidget(root, third));
  Press(h, SDLK_ESCAPE);
  EXPECT_EQ(vxHost_Focus(h), b);
  Press(h, SDLK_ESCAPE);
  EXPECT_EQ(vxHost_Focus(h), editor) << "the last one gone: focus restored";
}

// A source pixel over a destination, as the renderer blends (alpha ignored
// in the result).
uint32_t Over(uint32_t dst, uint32_t src) {
  const double a = static_cast<double>(src >> 24) / 255.0;
  uint32_t out = 0xFF000000u;
  for (int shift = 0; shift <= 16; shift += 8) {
    const double d = (dst >> shift) & 0xFF, c = (src >> shift) & 0xFF;
    out |= static_cast<uint32_t>(std::lround(c * a + d * (1.0 - a))) << shift;
  }
  return out;
}

// Entering and leaving toasts fade over the window's content: a half-way
// frame shows the toast's body blended with what lies under it (through its
// own soft shadow), at the opacity of the eased curve; a toast pushed
// sideways is fainter the further it goes; without animation a toast is
// drawn fully opaque from its first frame.
TEST_F(Toast, EnteringAndLeavingToastsFade) {
  struct Case {
    const char* name;
    bool animate;
    int64_t enterMs;    // time since shown when the frame is drawn
    bool leave;         // dismissed with Escape at 200 ms, drawn 75 ms later
    int32_t dragPx;     // swiped this far to the right and held
    double opacity;
  } cases[] = {
      {"entering, half-way", true, 90, false, 0, 0.75},  // 1 - (1 - 0.5)^2
      {"entering, settled", true, 200, false, 0, 1.0},
      {"leaving, half-way", true, 200, true, 0, 0.25},
      {"held 90 px to the side", true, 200, false, 90, 0.75},  // 360 wide
      {"animation off", false, 0, false, 0, 1.0},
  };
  for (const Case& c : cases) {
    VX_HOST* h = MakeHost(800, 600);
    VX_WIDGET* root = MakeToaster(h);
    vxToast_SetAnimate(root, c.animate);
    vxToast_SetPosition(root, TST_POS_BOTTOM_CENTER);  // room to swipe either way
    vxHost_Render(h, true);
    const int32_t id = vxToast_Show(root, Req(u"fading"));
    VX_WIDGET* w = vxToast_GetToastWidget(root, id);
    ASSERT_NE(w, nullptr) << c.name;
    int64_t clock = 10000 + c.enterMs;
    Settle(root, clock);
    // A point of the body's plain fill, away from the icon, text and the
    // close button, and the window colour under it before the toast came.
    auto bodyPoint = [&](int32_t* x, int32_t* y) {
      VXRECT r;
      vxWidget_WindowRect(w, &r);
      *x = r.right - 4 - 24;
      *y = r.bottom - 4 - 4;
    };
    if (c.dragPx > 0) {
      VXRECT r;
      vxWidget_WindowRect(w, &r);
      const float y = static_cast<float>(r.top + 12), x0 = static_cast<float>(r.left + 40);
      MoveTo(h, x0, y);
      Down(h, x0, y);
      for (int32_t d = 10; d <= c.dragPx; d += 10) {
        clock += 100;
        vxToast_SetClock(root, clock);
        MoveTo(h, x0 + static_cast<float>(d), y);
      }
    }
    if (c.leave) {
      w->tabStop = 1;
      vxHost_SetFocus(h, w);
      Press(h, SDLK_ESCAPE);
      ASSERT_EQ(g_dismissed.size(), 1u) << c.name;
      Settle(root, clock + 75);
      ASSERT_TRUE(vxWidget_IsVisible(w)) << c.name << ": still leaving";
    }
    int32_t x = 0, y = 0;
    bodyPoint(&x, &y);
    vxHost_Render(h, true);
    if (c.leave || c.enterMs == 90) Shot(h, std::string("toast_fade_") + (c.leave ? "leaving" : "entering"));
    const uint32_t got = PixelAt(h, x, y) & 0xFFFFFF;
    // What the frame should show: the window colour, the shadow's layers
    // and the body's fill, each at the toast's opacity.
    const VXTHEME_COLORS theme = vxTheme_Current();
    const VXNOTIFY_COLORS colors = vxNotify_ThemeColors(&theme);
    auto faded = [&](uint32_t color, double alpha) {
      return (color & 0xFFFFFFu) | (static_cast<uint32_t>(std::lround(alpha)) << 24);
    };
    uint32_t want = h->background;
    for (int j = 1; j <= 4; ++j) want = Over(want, faded(colors.Shadow, (colors.Shadow >> 24) * c.opacity * j / 12.0));
    want = Over(want, faded(colors.InfoBack, 255.0 * c.opacity)) & 0xFFFFFF;
    for (int shift = 0; shift <= 16; shift += 8) {
      const int g = static_cast<int>((got >> shift) & 0xFF), e = static_cast<int>((want >> shift) & 0xFF);
      EXPECT_NEAR(g, e, 3) << c.name << std::hex << ": got 0x" << got << ", want 0x" << want;
    }
    if (c.opacity < 1.0) EXPECT_NE(got, colors.InfoBack & 0xFFFFFF) << c.name << ": blended, not opaque";
    else EXPECT_EQ(got, colors.InfoBack & 0xFFFFFF) << c.name;
    if (c.leave) {
      // The focus went with the toast: no ring around its close button.
      VXRECT r;
      vxWidget_WindowRect(w, &r);
      VXNOTIFY_CONTENT content{0, u"", u"fading", u"", true, {}, {}, true, -1};
      VXNOTIFY_LAYOUT l{};
      vxNotify_Layout(content, VXN_LAYOUT_STACKED, r.right - r.left - 8, 1.0f, h->defaultFont, vxNotify_TitleFont(h), 3, &l);
      const uint32_t edge = PixelAt(h, r.left + 4 + l.CloseRect.left, r.top + 4 + (l.CloseRect.top + l.CloseRect.bottom) / 2);
      EXPECT_EQ(edge & 0xFFFFFF, got) << c.name;
    }
    if (c.dragPx > 0) Up(h, static_cast<float>(x), static_cast<float>(y));
    vxHost_Destroy(h);
  }
}

// A toast with nothing to focus inside it (no close button, no actions)
// shows the keyboard focus as a ring around the whole notification.
TEST_F(Toast, FocusOnAToastWithoutPartsRingsTheWholeToast) {
  VX_HOST* h = MakeHost(800, 600);
  VX_WIDGET* root = MakeToaster(h);
  VXTOAST_REQUEST r = Req(u"no parts");
  r.Closable = false;
  const int32_t id = vxToast_Show(root, r);
  Settle(root, 10200);
  VX_WIDGET* w = vxToast_GetToastWidget(root, id);
  ASSERT_NE(w, nullptr);
  VXRECT at;
  vxWidget_WindowRect(w, &at);
  const int32_t x = at.left + 4, y = (at.top + at.bottom) / 2;  // the left edge
  const VXTHEME_COLORS theme = vxTheme_Current();
  const VXNOTIFY_COLORS colors = vxNotify_ThemeColors(&theme);
  vxHost_Render(h, true);
  EXPECT_NE(PixelAt(h, x, y) & 0xFFFFFF, colors.FocusRing & 0xFFFFFF);
  ASSERT_TRUE(vxToast_FocusToasts(root));
  vxHost_Render(h, true);
  EXPECT_EQ(PixelAt(h, x, y) & 0xFFFFFF, colors.FocusRing & 0xFFFFFF);
}

}  // namespace toast_test
}  // namespace ctltest
