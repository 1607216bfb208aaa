// Host windows: kinds, closing and freeing, popups, scale, placement, the
// resize listeners and the in-window mode (run in fresh processes, since the
// mode is read once per run).
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "host_fixture.h"
#include "vxControls/vxHost/vxHostInternal.h"
#include "vxControls/vxHost/vxScreenshot.h"
#include "vxControls/vxPaint/vxPaint.h"

namespace hosttest {
namespace host_test {

using HostWindows = HostTest;

// Calls vxHost_Create directly because MakeHost fixes the scale at 1 and pumps events, while this
// test wants scale 1.5 and the state before any frame, with dirty still set.
TEST_F(HostWindows, MainWindowRootCoversTheClientArea) {
  VX_HOST* h = vxHost_Create(u"main", 320, 200, u"", 1.5f);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->kind, VX_HOST_MAIN);
  EXPECT_EQ(h->background, 0xFF21252Bu);
  EXPECT_EQ(h->scale, 1.5f);
  EXPECT_TRUE(h->dirty);
  int32_t w = 0, ht = 0;
  vxHost_ClientSize(h, &w, &ht);
  EXPECT_EQ(w, 480);  // 320 design units at scale 1.5
  EXPECT_EQ(ht, 300);
  EXPECT_EQ(vxHost_Root(h)->width, 480);
  EXPECT_EQ(vxHost_Root(h)->height, 300);
  EXPECT_EQ(vxHost_Root(h)->host, h);
  EXPECT_EQ(vxHost_FromWindowId(vxHost_WindowId(h)), h);
  EXPECT_TRUE(vxHost_IsOpen(h));
  EXPECT_FALSE(vxHost_IsInWindow(h));
  EXPECT_FALSE(vxHost_IsVirtual());
}

// The software renderer's window keeps where its framebuffer lies, for the
// first show to fault its pages in while the window maps; that show uses it
// up, so showing again starts no thread. The frame is painted as ever.
TEST_F(HostWindows, TheFirstShowTakesTheFramebufferOnce) {
  // Not MakeHost, which would show the window and so use up the framebuffer note before it can be
  // checked.
  VX_HOST* h = vxHost_Create(u"main", 640, 400, u"", 1.0f);
  ASSERT_NE(h, nullptr);
  h->background = 0xFF3060A0;
  SDL_Surface* frame = SDL_GetWindowSurface(h->window);
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(h->framePixels, frame->pixels) << "not the software renderer";
  EXPECT_EQ(h->frameBytes, static_cast<size_t>(frame->pitch) * static_cast<size_t>(frame->h));
  // At least four bytes for each of 640 x 400 pixels; a pitch with padding may make it more.
  EXPECT_GE(h->frameBytes, 640u * 400u * 4u);
  vxHost_Show(h);
  EXPECT_EQ(h->framePixels, nullptr);
  // Pumps until a pump presents nothing new. Starting from -1 makes sure the loop runs at least
  // once.
  for (int frames = -1; frames != h->framesPresented;) {
    frames = h->framesPresented;
    vxHost_PumpEvents(h);
  }
  ASSERT_GT(h->framesPresented, 0);
  const VXRECT all{0, 0, 640, 400};
  SDL_Surface* shown = vxHost_ReadPixels(h, &all);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(vxScreenshot_Pixel(shown, 320, 200), 0xFF3060A0u);
  SDL_DestroySurface(shown);
  vxHost_Hide(h);
  vxHost_Show(h);
  EXPECT_EQ(h->framePixels, nullptr);
}

// The products 12.5 and 4.5 go down to 12 and 4, while 13.5 and 7.5 go up to 14 and 8: a half
// always goes to the even neighbour. Without a host the value comes back unscaled.
TEST_F(HostWindows, ScaleRoundsHalfToEven) {
  VX_HOST* h = MakeHost();
  struct Case {
    float scale;
    int32_t value, want;
  } cases[] = {{1.25f, 10, 12}, {1.35f, 10, 14}, {1.5f, 3, 4}, {1.5f, 5, 8}, {2.0f, -3, -6}, {1.0f, 7, 7}};
  for (const Case& c : cases) {
    h->scale = c.scale;
    EXPECT_EQ(vxHost_Scale(h, c.value), c.want) << c.scale << " x " << c.value;
  }
  EXPECT_EQ(vxHost_Scale(nullptr, 13), 13);
}

TEST_F(HostWindows, ResizeListenersUseFourSlots) {
  VX_HOST* h = MakeHost();
  // Logs its data value as the kind, so the log shows which registrations ran and in what order.
  auto l1 = [](VX_HOST*, uint64_t d) {
    Seen s{};
    s.kind = static_cast<int32_t>(d);
    Log().push_back(s);
  };
  // Does nothing, but as a different function it makes a different pair with the same data: a slot
  // is identified by function and data together.
  auto l2 = [](VX_HOST*, uint64_t) {};
  EXPECT_TRUE(vxHost_AddResizeListener(h, l1, 1));
  EXPECT_TRUE(vxHost_AddResizeListener(h, l1, 1));  // already there: one slot
  EXPECT_TRUE(vxHost_AddResizeListener(h, l1, 2));
  EXPECT_TRUE(vxHost_AddResizeListener(h, l2, 1));
  EXPECT_TRUE(vxHost_AddResizeListener(h, l2, 2));
  EXPECT_FALSE(vxHost_AddResizeListener(h, l2, 3));  // a fifth pair
  // The four slots hold l1 with 1 and 2 and l2 with 1 and 2. Removing one pair frees its slot, so
  // the add refused just before now succeeds.
  vxHost_RemoveResizeListener(h, l2, 1);
  EXPECT_TRUE(vxHost_AddResizeListener(h, l2, 3));
  // The listeners follow a size change in slot order.
  Log().clear();
  Send(h, Window(h, SDL_EVENT_WINDOW_PIXEL_SIZE_CHANGED));
  // Only the two l1 registrations write to the log; the l2 ones run silently.
  ASSERT_EQ(Log().size(), 2u);
  EXPECT_EQ(Log()[0].kind, 1);
  EXPECT_EQ(Log()[1].kind, 2);
}

// Counted at namespace scope because onClose is set from a lambda without captures, which can
// reach no local variable.
int g_closeCalls = 0;

// MakePopup makes dialog windows and changes their kind afterwards, so what sets these apart from
// the real dialog when the owner closes is the kind field, not how the window was made.
TEST_F(HostWindows, ClosingClosesOwnedPopupsButNotDialogs) {
  VX_HOST* h = MakeHost();
  VX_HOST* popup = MakePopup(h);
  VX_HOST* tip = MakePopup(h, VX_HOST_TOOLTIP);
  VX_HOST* dialog = vxHost_CreateDialog(h, u"dialog", 200, 100, false);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(popup->kind, VX_HOST_POPUP);
  EXPECT_EQ(tip->kind, VX_HOST_TOOLTIP);
  EXPECT_EQ(popup->owner, h);
  // A popup without width or without an owner is refused with null.
  EXPECT_EQ(vxHost_CreatePopup(h, 0, 0, 0, 10, VX_HOST_POPUP, 0), nullptr);
  EXPECT_EQ(vxHost_CreatePopup(nullptr, 0, 0, 10, 10, VX_HOST_POPUP, 0), nullptr);

  g_closeCalls = 0;
  // The callback's return value becomes the result of vxHost_Close, hence the unusual 42.
  h->onClose = [](VX_HOST*) {
    ++g_closeCalls;
    return 42;
  };
  EXPECT_EQ(vxHost_Close(h), 42);
  EXPECT_FALSE(vxHost_IsOpen(popup));
  EXPECT_FALSE(vxHost_IsOpen(tip));
  EXPECT_TRUE(vxHost_IsOpen(dialog));
  EXPECT_FALSE(popup->hidden);  // closing does not mark a popup hidden
  EXPECT_EQ(vxHost_Count(), 4);  // closed hosts stay listed until freed
  // Although still listed, a closed host is no longer found by its window id, so late events for
  // that window reach no host.
  EXPECT_EQ(vxHost_FromWindowId(h->windowId), nullptr);
  // Closing again returns 0 and calls nothing.
  EXPECT_EQ(vxHost_Close(h), 0);
  EXPECT_EQ(g_closeCalls, 1);
  // Freeing takes the dialogs too.
  EXPECT_EQ(vxHost_DestroyClosed(), 0);
}

TEST_F(HostWindows, DialogIsCentredOverItsOwner) {
  VX_HOST* h = MakeHost(400, 300);
  SDL_SetWindowPosition(h->window, 100, 80);
  vxHost_PumpEvents(h);
  // The owner's position is read back instead of assumed, since a window system need not place a
  // window exactly where it was asked to.
  int ox = 0, oy = 0;
  SDL_GetWindowPosition(h->window, &ox, &oy);
  VX_HOST* d = vxHost_CreateDialog(h, u"centred", 200, 100, false);
  ASSERT_NE(d, nullptr);
  int dx = 0, dy = 0;
  SDL_GetWindowPosition(d->window, &dx, &dy);
  // Both offsets are half the difference in size: (400 - 200) / 2 and (300 - 100) / 2 are each
  // 100.
  EXPECT_EQ(dx, ox + 100);
  EXPECT_EQ(dy, oy + 100);
  EXPECT_EQ(d->kind, VX_HOST_DIALOG);
  EXPECT_EQ(d->background, h->background);
  int32_t w = 0, ht = 0;
  vxHost_ClientSize(d, &w, &ht);
  EXPECT_EQ(w, 200);
  EXPECT_EQ(ht, 100);
  VXRECT drag{0, 0, 200, 24};
  vxHost_SetDragRect(d, &drag);
  EXPECT_EQ(d->dragRect.bottom, 24);
}

// The hosts are destroyed inside the test, not left to TearDown, because Record logs nothing while
// the fixture tears down. The owned dialog's tree goes first, then the owner's own.
TEST_F(HostWindows, DestroyFreesOwnedHostsAndTheirTrees) {
  VX_HOST* h = MakeHost();
  VX_HOST* dialog = vxHost_CreateDialog(h, u"dialog", 200, 100, true);
  ASSERT_NE(dialog, nullptr);
  VX_WIDGET* inDialog = Node(vxHost_Root(dialog), 0, 0, 10, 10);
  VX_WIDGET* inMain = Node(vxHost_Root(h), 0, 0, 10, 10);
  Log().clear();
  vxHost_Destroy(h);
  EXPECT_EQ(NodesOf(VX_EV_DESTROY), (std::vector<VX_WIDGET*>{inDialog, inMain}));
  EXPECT_EQ(vxHost_Count(), 0);
}

TEST_F(HostWindows, PopupPlacementFlipsAtTheDisplayEdge) {
  VX_HOST* h = MakeHost();
  SDL_Rect u{};
  ASSERT_TRUE(SDL_GetDisplayUsableBounds(SDL_GetDisplayForWindow(h->window), &u));
  // Puts the window at the corner of the usable area, then reads back where it really is. The
  // distances below start from that position, because placement works in the window's own pixels.
  SDL_SetWindowPosition(h->window, u.x, u.y);
  vxHost_PumpEvents(h);
  int wx = 0, wy = 0;
  SDL_GetWindowPosition(h->window, &wx, &wy);
  const int32_t bottom = u.y + u.h - wy;  // the display's bottom in host pixels (density 1)
  const int32_t right = u.x + u.w - wx;
  int32_t x = 0, y = 0;
  VXRECT a{10, 10, 60, 30};
  // With false the popup opens below the anchor, aligned to its left edge; with true it opens
  // beside it, aligned to its top.
  vxHost_PlacePopup(h, &a, 100, 50, false, &x, &y);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 30);
  vxHost_PlacePopup(h, &a, 100, 50, true, &x, &y);
  EXPECT_EQ(x, 60);
  EXPECT_EQ(y, 10);
  // The anchor ends 5 pixels above the display's bottom, so a popup 50 high would stick out by 45
  // and has to go above.
  VXRECT low{10, bottom - 20, 60, bottom - 5};
  vxHost_PlacePopup(h, &low, 100, 50, false, &x, &y);
  EXPECT_EQ(y, low.top - 50);  // opens upwards
  // Beside this anchor a popup 100 wide would pass the display's right edge by 95, so it goes to
  // the other side.
  VXRECT edge{right - 30, 10, right - 5, 30};
  vxHost_PlacePopup(h, &edge, 100, 50, true, &x, &y);
  EXPECT_EQ(x, edge.left - 100);  // opens to the left
  // Opening below from the left edge would also overrun, by 70. The popup stays below but moves
  // left until its right edge meets the anchor's.
  vxHost_PlacePopup(h, &edge, 100, 50, false, &x, &y);
  EXPECT_EQ(x, edge.right - 100);  // right edges aligned

  VXRECT bounds;
  // The bounds are the usable area seen from the window's origin, so left is zero or negative when
  // the window lies inside the area.
  vxHost_PopupBounds(h, &bounds);
  EXPECT_EQ(bounds.left, u.x - wx);
  EXPECT_EQ(bounds.bottom, bottom);
}

// The usable area as the system gives it, and how often it was asked.
SDL_Rect g_usable{};
int g_usableAsked = 0;
// Takes the place of the system's query, handing out g_usable and counting the calls, so the test
// can change the area and see whether it was asked for again.
bool GiveUsable(uint32_t, SDL_Rect* out) {
  ++g_usableAsked;
  *out = g_usable;
  return true;
}

// Placing a popup asks the system for the display's usable area (on X a
// round trip) once, not on every placement; a display event of any kind
// has it asked again, and the next placement follows the new area.
TEST_F(HostWindows, UsableAreaIsAskedAgainAfterADisplayEvent) {
  VX_HOST* h = MakeHost();
  const SDL_DisplayID display = SDL_GetDisplayForWindow(h->window);
  ASSERT_NE(display, 0u);
  int wx = 0, wy = 0;
  SDL_GetWindowPosition(h->window, &wx, &wy);
  // Puts the real query back however the test ends, also when an ASSERT returns early; otherwise
  // later tests would be placed by the fake area.
  struct Restore {
    ~Restore() { vxhost::SetUsableBoundsForTests(nullptr); }
  } restore;
  const VXRECT a{10, 100, 60, 120};
  for (const SDL_EventType kind :
       {SDL_EVENT_DISPLAY_CURRENT_MODE_CHANGED, SDL_EVENT_DISPLAY_ADDED, SDL_EVENT_DISPLAY_MOVED,
        SDL_EVENT_DISPLAY_CONTENT_SCALE_CHANGED}) {
    // The area starts at the window's own position, so its edges in host pixels are simply 0 and
    // 2000.
    g_usable = SDL_Rect{wx, wy, 2000, 2000};
    g_usableAsked = 0;
    // Installing the query also drops the area kept from the previous turn, which was only 150
    // high; the first placement therefore asks again and finds room below.
    vxhost::SetUsableBoundsForTests(&GiveUsable);
    int32_t x = 0, y = 0;
    vxHost_PlacePopup(h, &a, 100, 50, false, &x, &y);
    EXPECT_EQ(y, 120) << kind;  // room below the anchor
    g_usable.h = 150;           // a panel now covers the window's bottom: what the system says from here on
    vxHost_PlacePopup(h, &a, 100, 50, false, &x, &y);
    EXPECT_EQ(y, 120) << kind;  // placed by the area kept
    VXRECT bounds;
    vxHost_PopupBounds(h, &bounds);
    EXPECT_EQ(bounds.bottom, 2000) << kind;
    // Two placements and one bounds call have shared a single query.
    EXPECT_EQ(g_usableAsked, 1) << kind;

    // A bare display event is enough to discard the kept area. It must be pumped through the host
    // before the next placement can see the change.
    SDL_Event e{};
    e.type = kind;
    e.display.displayID = display;
    ASSERT_TRUE(SDL_PushEvent(&e));
    vxHost_PumpEvents(h);
    vxHost_PlacePopup(h, &a, 100, 50, false, &x, &y);
    // Below the anchor the popup would end at 120 + 50 = 170, past the new bottom of 150, so it
    // goes to 100 - 50 = 50.
    EXPECT_EQ(y, a.top - 50) << kind;  // no room below now: above the anchor
    vxHost_PopupBounds(h, &bounds);
    EXPECT_EQ(bounds.bottom, 150) << kind;
    EXPECT_EQ(g_usableAsked, 2) << kind;
  }
}

TEST_F(HostWindows, ScaleChangeResizesFontsAndNotifiesTheTree) {
  VX_HOST* h = vxHost_Create(u"scaled", 200, 100, u"", 0.0f);
  ASSERT_NE(h, nullptr);
  VX_WIDGET* n = Node(vxHost_Root(h), 0, 0, 10, 10);
  // The event carries no scale; the host works it out again when the event arrives and takes this
  // requested value.
  h->requestedScale = 2.0f;
  int scaleCalls = 0;
  // onScale is set from a lambda without captures, so the counter is reached through a static
  // pointer, set afresh on each run because the counter itself is a local.
  static int* calls = nullptr;
  calls = &scaleCalls;
  h->onScale = [](VX_HOST*) { ++*calls; };
  Log().clear();
  Send(h, Window(h, SDL_EVENT_WINDOW_DISPLAY_SCALE_CHANGED));
  EXPECT_EQ(h->scale, 2.0f);
  EXPECT_EQ(scaleCalls, 1);
  // Only n logs, since the root is not a recording node. One entry means the notice went through
  // the tree once.
  ASSERT_EQ(NodesOf(VX_EV_SCALE), (std::vector<VX_WIDGET*>{n}));
  EXPECT_EQ(Log().back().kind, VX_EV_SCALE);
  // The same scale again changes nothing.
  Send(h, Window(h, SDL_EVENT_WINDOW_DISPLAY_SCALE_CHANGED));
  EXPECT_EQ(scaleCalls, 1);
}

// Without an owner each dialog stands alone, so the list fills with independent hosts.
TEST_F(HostWindows, HostsBeyondSixtyFourAreMadeButNotListed) {
  std::vector<VX_HOST*> made;
  for (int i = 0; i < kMaxHosts; ++i) {
    VX_HOST* h = vxHost_CreateDialog(nullptr, u"d", 20, 20, true);
    ASSERT_NE(h, nullptr);
    made.push_back(h);
  }
  EXPECT_EQ(vxHost_Count(), kMaxHosts);
  VX_HOST* extra = vxHost_CreateDialog(nullptr, u"extra", 20, 20, true);
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(vxHost_Count(), kMaxHosts);
  // Being open is judged by the list: a host that found no slot counts as not open and is not
  // found by its window id, although it was created.
  EXPECT_FALSE(vxHost_IsOpen(extra));
  EXPECT_EQ(vxHost_FromWindowId(extra->windowId), nullptr);
  // The fixture frees only hosts it can reach through the list, so this one has to be destroyed
  // here.
  vxHost_Destroy(extra);
}

// In-window mode: each case runs in a fresh process with VX_VIRTUAL set.
void InWindowChild(void (*body)(HostTest*), HostTest* t) {
  SDL_SetEnvironmentVariable(SDL_GetEnvironment(), "VX_VIRTUAL", "1", true);
  body(t);
  std::exit(::testing::Test::HasFailure() ? 1 : 0);
}

// Makes MakeHost public, because the test bodies are lambdas without captures that get the fixture
// as a plain pointer and could not call a protected member through it.
class HostInWindowLayout : public HostTest {
 public:
  using HostTest::MakeHost;
};

TEST_F(HostInWindowLayout, PopupsPlaceInsideTheRealRoot) {
  // The threadsafe style starts the test binary again for the child, so the mode is not yet read
  // there. A plain fork would inherit whatever earlier tests had already settled.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(InWindowChild(
                  [](HostTest* self) {
                    VX_HOST* real = static_cast<HostInWindowLayout*>(self)->MakeHost(1000, 800);
                    ASSERT_TRUE(vxHost_IsVirtual());
                    ASSERT_FALSE(real->inWindow);
                    ASSERT_EQ(vxHost_Root(real)->width, 1000);
                    // The first main window is the real one; a further one lives inside it. It
                    // shares the real SDL window, so it needs an id of its own, taken from
                    // kFirstInWindowId upwards.
                    VX_HOST* main2 = vxHost_Create(u"second", 300, 300, u"", 0.0f);
                    ASSERT_NE(main2, nullptr);
                    EXPECT_TRUE(main2->inWindow);
                    EXPECT_EQ(main2->realHost, real);
                    EXPECT_EQ(main2->window, real->window);
                    EXPECT_GE(main2->windowId, kFirstInWindowId);
                    EXPECT_EQ(vxHost_Root(main2)->width, 1000);  // the real root's whole size
                    // The root is 1000 x 800 and the popup 300 x 200. At 900 it would end at 1200,
                    // so the right edges align at 920 - 300 = 620. An anchor at -20 is held at 0.
                    // Below 720 it would end at 920, so it goes above, to 700 - 200 = 500.
                    struct Case {
                      VXRECT anchor;
                      int32_t x, y;
                    } cases[] = {
                        {{900, 100, 920, 120}, 620, 120},
                        {{-20, 100, 40, 120}, 0, 120},
                        {{100, 700, 200, 720}, 100, 500},
                    };
                    for (const Case& c : cases) {
                      int32_t x = -1, y = -1;
                      vxHost_PlacePopup(real, &c.anchor, 300, 200, false, &x, &y);
                      EXPECT_EQ(x, c.x);
                      EXPECT_EQ(y, c.y);
                    }
                    VX_HOST* popup = vxHost_CreatePopup(main2, 50, 60, 300, 200, VX_HOST_POPUP, 0);
                    ASSERT_NE(popup, nullptr);
                    EXPECT_TRUE(popup->inWindow);
                    VXRECT b;
                    // Measured from the popup's own corner at x 50, the root runs from -50 to 950.
                    vxHost_PopupBounds(popup, &b);
                    EXPECT_EQ(b.left, -50);
                    EXPECT_EQ(b.right, 950);
                    VX_HOST* dialog = vxHost_CreateDialog(real, u"d", 2000, 400, false);
                    ASSERT_NE(dialog, nullptr);
                    EXPECT_EQ(dialog->width, 1000);  // clamped to the root
                    EXPECT_EQ(dialog->y, 200);       // centred

                    // A dialog drawn inside the real window shows in its pixels.
                    dialog->background = 0xFF00FF00;
                    vxHost_Show(dialog);
                    SDL_Surface* shot = vxScreenshot_Capture(real);
                    ASSERT_NE(shot, nullptr);
                    // The dialog covers rows 200 to 600 of the window, so row 400 shows its colour
                    // and row 100 still shows the real window's background.
                    EXPECT_EQ(vxScreenshot_Pixel(shot, 500, 400), 0xFF00FF00u);
                    EXPECT_EQ(vxScreenshot_Pixel(shot, 500, 100), real->background);
                    SDL_DestroySurface(shot);
                    // Its own pixels read back through its rectangle.
                    VX_WIDGET* mark = vxWidget_Create(vxHost_Root(dialog), 0, [](VX_WIDGET* n, VX_EVENT* e) {
                      if (e->kind == VX_EV_PAINT) {
                        vxPaint_SetFillColor(e->painter, 0xFFFF0000);
                        VXRECT r{0, 0, n->width, n->height};
                        vxPaint_FillRect(e->painter, &r);
                      }
                      return false;
                    }, nullptr);
                    vxWidget_SetBounds(mark, 0, 0, 10, 10);
                    SDL_Surface* own = vxScreenshot_Capture(dialog);
                    ASSERT_NE(own, nullptr);
                    EXPECT_EQ(own->w, 1000);
                    EXPECT_EQ(own->h, 400);
                    // The capture starts at the dialog's corner, so the mark is at 5, 5 here
                    // although it lies 200 rows further down in the window.
                    EXPECT_EQ(vxScreenshot_Pixel(own, 5, 5), 0xFFFF0000u);
                    EXPECT_EQ(vxScreenshot_Pixel(own, 50, 5), 0xFF00FF00u);
                    SDL_DestroySurface(own);

                    // The real window shrinks: main windows follow, dialogs are
                    // clamped and centred again, popups close.
                    vxHost_Root(real)->width = 800;
                    vxHost_Root(real)->height = 300;
                    vxHost_LayoutInWindowHosts(real);
                    EXPECT_EQ(vxHost_Root(main2)->width, 800);
                    EXPECT_EQ(vxHost_Root(main2)->height, 300);
                    // The dialog shrinks from 1000 x 400 to 800 x 300, filling the root, so
                    // centring puts it at 0.
                    EXPECT_EQ(dialog->width, 800);
                    EXPECT_EQ(dialog->height, 300);
                    EXPECT_EQ(dialog->x, 0);
                    EXPECT_EQ(vxHost_Root(dialog)->width, 800);
                    EXPECT_FALSE(vxHost_IsOpen(popup));
                  },
                  this),
              ::testing::ExitedWithCode(0), "");
}

TEST_F(HostInWindowLayout, SafeInsetNarrowsTheRoot) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(InWindowChild(
                  [](HostTest* self) {
                    // Must be set before MakeHost, which already lays the root out with it. The
                    // numbers are left, top, right and bottom: 1000 - 10 - 30 = 960 wide and 800 -
                    // 20 - 40 = 740 high.
                    SDL_SetEnvironmentVariable(SDL_GetEnvironment(), "VX_SAFE_INSET", "10,20,30,40", true);
                    VX_HOST* real = static_cast<HostInWindowLayout*>(self)->MakeHost(1000, 800);
                    EXPECT_EQ(real->safeInsetX, 10);
                    EXPECT_EQ(real->safeInsetY, 20);
                    EXPECT_EQ(vxHost_Root(real)->width, 960);
                    EXPECT_EQ(vxHost_Root(real)->height, 740);
                    // The variable is read again on each layout. With only three numbers the whole
                    // inset is ignored, not filled up with a zero, so the root gets its full width
                    // back.
                    SDL_SetEnvironmentVariable(SDL_GetEnvironment(), "VX_SAFE_INSET", "10,20,30", true);
                    vxHost_UpdateLayout(real);
                    EXPECT_EQ(vxHost_Root(real)->width, 1000);
                    uint32_t id = 0;
                    float wx = 0, wy = 0;
                    vxHost_ToWindowPoint(real, 5, 5, &id, &wx, &wy);
                    EXPECT_EQ(id, real->windowId);
                  },
                  this),
              ::testing::ExitedWithCode(0), "");
}

TEST_F(HostWindows, ScreenshotSavesAPng) {
  VX_HOST* h = MakeHost(120, 80);
  // Set without an invalidation: the capture paints a frame of its own and does not copy the one
  // already shown, so it picks up the new colour.
  h->background = 0xFF336699;
  const std::string path = std::string(VX_BINARY_DIR) + "/host_screenshot_test.png";
  std::string error;
  ASSERT_TRUE(vxScreenshot_SaveHost(h, path, &error)) << error;
  SDL_Surface* back = SDL_LoadBMP("/nonexistent");  // keep SDL's error state clean
  (void)back;
  SDL_Surface* shot = vxScreenshot_Capture(h);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->w, 120);
  EXPECT_EQ(vxScreenshot_Pixel(shot, 60, 40), 0xFF336699u);
  // A point outside the picture reads as 0.
  EXPECT_EQ(vxScreenshot_Pixel(shot, 500, 40), 0u);
  SDL_DestroySurface(shot);
  // A file that cannot be written gives false and a message, not a crash.
  EXPECT_FALSE(vxScreenshot_SaveHost(h, "/nonexistent-dir/x.png", &error));
  EXPECT_FALSE(error.empty());
}

// The libraries of a GPU stack mapped into this process.
std::string GpuLibrariesMapped() {
  std::ifstream maps("/proc/self/maps");
  std::stringstream all;
  all << maps.rdbuf();
  std::string found;
  for (const char* lib : {"libGL.so", "libEGL.so", "libGLX.so", "swrast_dri", "libLLVM", "libvulkan"})
    if (all.str().find(lib) != std::string::npos) found += std::string(lib) + " ";
  return found;
}

// With the software renderer the frame is presented from the window's own
// framebuffer: no GL stack is loaded for it (that took most of a start-up).
TEST_F(HostWindows, SoftwareRendererPresentsWithoutAGpuStack) {
  // Libraries loaded by an earlier test may stay mapped, and then the check at the end would say
  // nothing about this host.
  if (!GpuLibrariesMapped().empty()) GTEST_SKIP() << "an earlier test in this process loaded GL";
  const char* before = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  // Copied because the pointer from SDL_GetHint is only good until the hint changes, which happens
  // on the next line.
  const std::string driver = before ? before : "";
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  VX_HOST* h = MakeHost(120, 80);
  // The hint matters while the host's renderer is created, so it is put back at once, before an
  // ASSERT can return and leave it set for other tests. A hint that was not set is reset rather
  // than set to an empty text.
  if (driver.empty()) SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
  else SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver.c_str());
  ASSERT_NE(h, nullptr);
  h->background = 0xFF336699;
  // background is a plain field, so changing it asks for no frame by itself.
  vxHost_Invalidate(h);
  vxHost_PumpEvents(h);
  EXPECT_GT(h->framesPresented, 0);
  EXPECT_STREQ(SDL_GetRendererName(h->renderer), "software");
  // Checked after a frame was presented, so it covers libraries loaded when the window was made as
  // well as those loaded on presenting.
  EXPECT_EQ(GpuLibrariesMapped(), "");
  SDL_Surface* shot = vxScreenshot_Capture(h);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(vxScreenshot_Pixel(shot, 60, 40), 0xFF336699u);
  SDL_DestroySurface(shot);
}

}  // namespace host_test
}  // namespace hosttest
