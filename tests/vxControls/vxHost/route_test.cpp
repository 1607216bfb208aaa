// Routing of real SDL events: the focus chain, bubbling of keys, wheel and
// drops, capture and hover, double clicks, context menus, popups and close
// requests.
#include <cstdlib>

#include "host_fixture.h"

namespace hosttest {
namespace route_test {

using HostRoute = HostTest;

std::vector<int32_t> g_keyCallback;
bool KeyCallback(VX_HOST*, VX_EVENT* e) {
  g_keyCallback.push_back(e->key);
  return e->key == SDLK_F5;  // the application's own command key
}

TEST_F(HostRoute, KeysBubbleAlongTheFocusChain) {
  VX_HOST* h = MakeHost();
  Rec handlesKeys{Bit(VX_EV_KEYDOWN)};
  VX_WIDGET* outer = Node(vxHost_Root(h), 0, 0, 200, 200);
  VX_WIDGET* panel = Node(outer, 0, 0, 100, 100, &handlesKeys);
  VX_WIDGET* box = Node(panel, 0, 0, 50, 50);
  vxHost_SetFocus(h, box);
  g_keyCallback.clear();
  h->onKey = KeyCallback;
  Log().clear();
  Press(h, SDLK_A);
  // The press stops at the panel, which handles it; the release, which nobody
  // handles, goes up the whole chain.
  EXPECT_EQ(KindsOf(box), (std::vector<int32_t>{VX_EV_KEYDOWN, VX_EV_KEYUP}));
  EXPECT_EQ(KindsOf(panel), (std::vector<int32_t>{VX_EV_KEYDOWN, VX_EV_KEYUP}));
  EXPECT_EQ(KindsOf(outer), (std::vector<int32_t>{VX_EV_KEYUP}));
  EXPECT_EQ(g_keyCallback, (std::vector<int32_t>{SDLK_A}));  // presses only

  Log().clear();
  Press(h, SDLK_F5);  // taken by the host's key callback
  EXPECT_EQ(KindsOf(box), (std::vector<int32_t>{VX_EV_KEYUP}));
  h->onKey = nullptr;
}

TEST_F(HostRoute, TabMovesTheFocusUnlessAHandlerChangesTheKind) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* a = Node(vxHost_Root(h), 0, 0, 10, 10);
  VX_WIDGET* b = Node(vxHost_Root(h), 20, 0, 10, 10);
  a->tabStop = b->tabStop = 1;
  vxHost_SetFocus(h, a);
  Press(h, SDLK_TAB);
  EXPECT_EQ(h->focus, b);
  Press(h, SDLK_TAB, SDL_KMOD_LSHIFT);
  EXPECT_EQ(h->focus, a);

  Rec swallowTab;
  swallowTab.extra = [](VX_WIDGET*, VX_EVENT* e) {
    if (e->kind == VX_EV_KEYDOWN && e->key == SDLK_TAB) e->kind = 0;
    return false;
  };
  a->state = &swallowTab;
  Press(h, SDLK_TAB);
  EXPECT_EQ(h->focus, a);
}

TEST_F(HostRoute, EscapeGoesFirstToACaptureHolderOtherThanTheFocus) {
  VX_HOST* h = MakeHost();
  Rec cancelDrag;
  cancelDrag.extra = [](VX_WIDGET*, VX_EVENT* e) {
    if (e->kind == VX_EV_KEYDOWN) e->kind = 0;  // not handled, but no longer a key press
    return false;
  };
  VX_WIDGET* focus = Node(vxHost_Root(h), 0, 0, 10, 10);
  VX_WIDGET* dragger = Node(vxHost_Root(h), 20, 0, 10, 10, &cancelDrag);
  vxHost_SetFocus(h, focus);
  vxWidget_SetCapture(dragger);
  g_keyCallback.clear();
  h->onKey = KeyCallback;
  Log().clear();
  Send(h, Key(h, true, SDLK_ESCAPE));
  EXPECT_EQ(KindsOf(dragger), (std::vector<int32_t>{VX_EV_KEYDOWN}));
  EXPECT_TRUE(g_keyCallback.empty());  // the kind changed in the first step
  // The focus chain still sees it, with the changed kind.
  EXPECT_EQ(KindsOf(focus), (std::vector<int32_t>{0}));
  h->onKey = nullptr;
}

TEST_F(HostRoute, ContextMenuFromTheKeyboard) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* menu = Node(vxHost_Root(h), 0, 0, 1, 1);
  VX_WIDGET* panel = Node(vxHost_Root(h), 10, 20, 200, 200);
  VX_WIDGET* list = Node(panel, 5, 5, 100, 50);
  VX_WIDGET* item = Node(list, 0, 0, 10, 10);
  list->contextMenu = menu;
  vxHost_SetFocus(h, item);
  struct Case {
    SDL_Keycode key;
    SDL_Keymod mod;
    bool menu;
  } cases[] = {
      {SDLK_F10, SDL_KMOD_LSHIFT, true},
      {SDLK_F10, SDL_KMOD_RSHIFT, true},
      {SDLK_APPLICATION, SDL_KMOD_NONE, true},
      {SDLK_F10, SDL_KMOD_NONE, false},
  };
  for (const Case& c : cases) {
    Log().clear();
    Send(h, Key(h, true, c.key, c.mod));
    std::vector<Seen> got;
    for (const Seen& s : Log())
      if (s.kind == VX_EV_CONTEXTMENU) got.push_back(s);
    if (!c.menu) {
      EXPECT_TRUE(got.empty());
      EXPECT_EQ(KindsOf(item), (std::vector<int32_t>{VX_EV_KEYDOWN}));
      continue;
    }
    ASSERT_EQ(got.size(), 1u) << c.key;
    EXPECT_EQ(got[0].node, menu);
    EXPECT_EQ(got[0].other, list);
    EXPECT_EQ(got[0].x, 15.0f);  // the list's window left ...
    EXPECT_EQ(got[0].y, 75.0f);  // ... and bottom
    EXPECT_EQ(got[0].flag, 1);
    EXPECT_TRUE(KindsOf(item).empty());
  }
  // With the focus inside a disabled panel nothing is sent and no node of the
  // chain is enabled to take the key.
  panel->enabled = 0;
  Log().clear();
  Send(h, Key(h, true, SDLK_F10, SDL_KMOD_LSHIFT));
  EXPECT_TRUE(Log().empty());
}

TEST_F(HostRoute, RightClickAsksTheNearestContextMenu) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* menu = Node(vxHost_Root(h), 0, 0, 1, 1);
  VX_WIDGET* parent = Node(vxHost_Root(h), 10, 10, 100, 100);
  VX_WIDGET* child = Node(parent, 10, 10, 20, 20);
  parent->contextMenu = menu;
  Click(h, 25, 25, SDL_BUTTON_RIGHT);
  EXPECT_EQ(KindsOf(child, {VX_EV_RBUTTONDOWN, VX_EV_RBUTTONUP}), (std::vector<int32_t>{VX_EV_RBUTTONDOWN}));
  std::vector<Seen> got;
  for (const Seen& s : Log())
    if (s.kind == VX_EV_CONTEXTMENU) got.push_back(s);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].node, menu);
  EXPECT_EQ(got[0].other, parent);
  EXPECT_EQ(got[0].x, 25.0f);  // window pixels
  EXPECT_EQ(got[0].flag, 0);
}

TEST_F(HostRoute, DoubleClickNeedsBothPressesOnOneNode) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* a = Node(vxHost_Root(h), 0, 0, 10, 10);
  VX_WIDGET* b = Node(vxHost_Root(h), 20, 0, 10, 10);
  Push(Button(h, true, SDL_BUTTON_LEFT, 5, 5, 1));
  Push(Button(h, false, SDL_BUTTON_LEFT, 5, 5, 1));
  Push(Button(h, true, SDL_BUTTON_LEFT, 25, 5, 2));
  Push(Button(h, true, SDL_BUTTON_LEFT, 25, 5, 2));
  vxHost_PumpEvents(h);
  std::vector<std::pair<VX_WIDGET*, int32_t>> presses;
  for (const Seen& s : Log())
    if (s.kind == VX_EV_LBUTTONDOWN) presses.push_back({s.node, s.clicks});
  using P = std::pair<VX_WIDGET*, int32_t>;
  EXPECT_EQ(presses, (std::vector<P>{P{a, 1}, P{b, 1}, P{b, 2}}));
  EXPECT_EQ(h->lastPress, b);
  EXPECT_EQ(h->buttonsHeld, 1u);
  EXPECT_GE(vxHost_PressSerial(), 3);
}

TEST_F(HostRoute, WheelBubblesWithPositionRelativeToEachNode) {
  VX_HOST* h = MakeHost();
  Rec scrolls{Bit(VX_EV_WHEEL)};
  VX_WIDGET* parent = Node(vxHost_Root(h), 10, 10, 100, 100, &scrolls);
  VX_WIDGET* child = Node(parent, 20, 20, 30, 30);
  Send(h, Wheel(h, 35, 35, 2.0f));
  std::vector<Seen> got;
  for (const Seen& s : Log())
    if (s.kind == VX_EV_WHEEL) got.push_back(s);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].node, child);
  EXPECT_EQ(got[0].x, 5.0f);
  EXPECT_EQ(got[1].node, parent);
  EXPECT_EQ(got[1].x, 25.0f);
  EXPECT_EQ(got[1].y, 25.0f);
  // A disabled child passes the wheel on to its enabled ancestor.
  vxWidget_SetEnabled(child, false);
  Log().clear();
  Send(h, Wheel(h, 35, 35, 1.0f));
  EXPECT_EQ(NodesOf(VX_EV_WHEEL), (std::vector<VX_WIDGET*>{parent}));
}

std::string g_dropText;
float g_dropX = -1;
void DropCallback(VX_HOST*, VX_EVENT* e) {
  g_dropText = e->text ? e->text : "";
  g_dropX = e->x;
}

TEST_F(HostRoute, DropsGoToTheNodeUnderThePointOrTheHost) {
  VX_HOST* h = MakeHost();
  Rec takesDrops{Bit(VX_EV_DROPFILES) | Bit(VX_EV_DROPTEXT)};
  VX_WIDGET* target = Node(vxHost_Root(h), 10, 10, 50, 50, &takesDrops);
  VX_WIDGET* inner = Node(target, 0, 0, 20, 20);
  h->onDrop = DropCallback;
  auto drop = [&](SDL_EventType type, const char* data, float x = 0, float y = 0) {
    SDL_Event e{};
    e.type = type;
    e.drop.windowID = h->windowId;
    e.drop.data = data;
    e.drop.x = x;
    e.drop.y = y;
    Push(e);
  };
  drop(SDL_EVENT_DROP_BEGIN, nullptr);
  drop(SDL_EVENT_DROP_FILE, "/tmp/a");
  drop(SDL_EVENT_DROP_FILE, "/tmp/b");
  drop(SDL_EVENT_DROP_COMPLETE, nullptr, 15, 15);
  vxHost_PumpEvents(h);
  std::vector<Seen> got;
  for (const Seen& s : Log())
    if (s.kind == VX_EV_DROPFILES) got.push_back(s);
  ASSERT_EQ(got.size(), 2u);  // the inner node declines, its parent takes it
  EXPECT_EQ(got[0].node, inner);
  EXPECT_EQ(got[1].node, target);
  EXPECT_EQ(got[1].text, "/tmp/a\n/tmp/b");
  EXPECT_EQ(got[1].number, 2);
  EXPECT_EQ(got[1].x, 5.0f);
  EXPECT_EQ(h->droppedFileCount, 0);

  g_dropText.clear();
  drop(SDL_EVENT_DROP_BEGIN, nullptr);
  drop(SDL_EVENT_DROP_TEXT, "hello ");
  drop(SDL_EVENT_DROP_TEXT, "world");
  drop(SDL_EVENT_DROP_COMPLETE, nullptr, 300, 200);  // empty space
  vxHost_PumpEvents(h);
  EXPECT_EQ(g_dropText, "hello world");
  EXPECT_EQ(g_dropX, 300.0f);
  h->onDrop = nullptr;
}

int g_moveCalls = 0;
int32_t g_moveX = 0, g_moveY = 0;

TEST_F(HostRoute, PointerHoverCaptureAndMouseMoveCallback) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* form = Node(vxHost_Root(h), 0, 0, 300, 300);
  VX_WIDGET* a = Node(form, 10, 10, 50, 50);
  VX_WIDGET* b = Node(form, 100, 10, 50, 50);
  vxWidget_SetMouseMoveCallback(form, [](VX_WIDGET*, int32_t x, int32_t y, int32_t, int32_t) {
    ++g_moveCalls;
    g_moveX = x;
    g_moveY = y;
  });
  Log().clear();
  Send(h, Motion(h, 20.5f, 30));
  EXPECT_EQ(h->hover, a);
  EXPECT_EQ(KindsOf(a), (std::vector<int32_t>{VX_EV_ENTER, VX_EV_MOUSEMOVE}));
  EXPECT_EQ(Log().back().x, 10.5f);
  EXPECT_EQ(g_moveCalls, 1);
  EXPECT_EQ(g_moveX, 20);  // 20.5 rounds to even
  EXPECT_EQ(g_moveY, 30);

  Log().clear();
  Send(h, Motion(h, 110, 20));
  EXPECT_EQ(KindsOf(a), (std::vector<int32_t>{VX_EV_LEAVE}));
  EXPECT_EQ(KindsOf(b), (std::vector<int32_t>{VX_EV_ENTER, VX_EV_MOUSEMOVE}));

  // The capture holder gets every motion, relative to itself; hover stays.
  vxWidget_SetCapture(a);
  Log().clear();
  Send(h, Motion(h, 200, 200));
  EXPECT_EQ(KindsOf(a), (std::vector<int32_t>{VX_EV_MOUSEMOVE}));
  EXPECT_EQ(Log().back().x, 190.0f);
  EXPECT_EQ(h->hover, b);
  Send(h, Window(h, SDL_EVENT_WINDOW_MOUSE_LEAVE));
  EXPECT_EQ(h->hover, b);
  Click(h, 120, 20);  // buttons go to the capture holder too
  EXPECT_EQ(KindsOf(a, {VX_EV_LBUTTONDOWN, VX_EV_LBUTTONUP}),
            (std::vector<int32_t>{VX_EV_LBUTTONDOWN, VX_EV_LBUTTONUP}));
  Log().clear();
  vxHost_ReleaseCapture(h);
  EXPECT_EQ(KindsOf(a), (std::vector<int32_t>{VX_EV_CAPTURELOST}));  // also when released by itself
  Send(h, Window(h, SDL_EVENT_WINDOW_MOUSE_LEAVE));
  EXPECT_EQ(h->hover, nullptr);

  // A disabled node under the pointer becomes the hover but gets no enter or motion.
  vxWidget_SetEnabled(b, false);
  Log().clear();
  Send(h, Motion(h, 110, 20));
  EXPECT_EQ(h->hover, b);
  EXPECT_TRUE(KindsOf(b).empty());
  Click(h, 110, 20);
  EXPECT_TRUE(KindsOf(b).empty());

  // Capture moves from one node to another with a capture-lost.
  vxWidget_SetCapture(a);
  Log().clear();
  vxWidget_SetCapture(form);
  EXPECT_EQ(KindsOf(a), (std::vector<int32_t>{VX_EV_CAPTURELOST}));
  EXPECT_EQ(vxHost_Capture(h), form);
}

TEST_F(HostRoute, TextGoesToTheEnabledFocusNodeAlone) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* parent = Node(vxHost_Root(h), 0, 0, 100, 100);
  VX_WIDGET* box = Node(parent, 0, 0, 10, 10);
  box->acceptsText = 1;
  vxHost_SetFocus(h, box);
  SDL_Event t{};
  t.type = SDL_EVENT_TEXT_INPUT;
  t.text.windowID = h->windowId;
  t.text.text = "é!";
  SDL_Event c{};
  c.type = SDL_EVENT_TEXT_EDITING;
  c.edit.windowID = h->windowId;
  c.edit.text = "ni";
  c.edit.start = 1;
  c.edit.length = 2;
  Log().clear();
  Push(t);
  Push(c);
  vxHost_PumpEvents(h);
  ASSERT_EQ(Log().size(), 2u);
  EXPECT_EQ(Log()[0].kind, VX_EV_TEXT);
  EXPECT_EQ(Log()[0].text, "é!");
  EXPECT_EQ(Log()[1].kind, VX_EV_TEXTEDITING);
  EXPECT_EQ(Log()[1].text, "ni");
  EXPECT_EQ(Log()[1].number, 1);
  EXPECT_TRUE(KindsOf(parent).empty());
}

// A keyboard sends a press, the character it types, then the release. The
// character of a press the host's key callback took (a chord bound to a
// command) is typed nowhere; other presses' characters, and text that a
// taken press of a key that types nothing lets through (an input method's),
// reach the focus node. The same holds for a press an event filter takes
// before routing, as a program's key map does.
bool TakesShiftChords(VX_HOST*, VX_EVENT* e) {
  return e->key == SDLK_F5 || (e->modifiers & SDL_KMOD_SHIFT) != 0 || (e->modifiers & SDL_KMOD_CTRL) != 0;
}

bool FilterTakesShiftChords(SDL_Event* e) {
  if (e->type != SDL_EVENT_KEY_DOWN) return false;
  VX_EVENT press{};
  press.key = static_cast<int32_t>(e->key.key);
  press.modifiers = static_cast<int32_t>(e->key.mod);
  if (!TakesShiftChords(nullptr, &press)) return false;
  vxHost_TakePressText(e);
  return true;
}

TEST_F(HostRoute, TheCharacterOfAPressTheKeyCallbackTookIsTypedNowhere) {
  for (const bool byFilter : {false, true}) {
    SCOPED_TRACE(byFilter ? "taken by an event filter" : "taken by the key callback");
    VX_HOST* h = MakeHost();
    VX_WIDGET* box = Node(vxHost_Root(h), 0, 0, 10, 10);
    box->acceptsText = 1;
    vxHost_SetFocus(h, box);
    if (byFilter)
      vxHost_SetEventFilter(FilterTakesShiftChords);
    else
      h->onKey = TakesShiftChords;
    auto text = [h](const char* typed) {
      SDL_Event t{};
      t.type = SDL_EVENT_TEXT_INPUT;
      t.text.windowID = h->windowId;
      t.text.text = typed;
      return t;
    };
    struct Case {
      const char* what;
      SDL_Keycode key;
      SDL_Keymod mod;
      const char* typed;
      std::vector<std::string> reached;
    } cases[] = {
        {"a taken Shift+Space", SDLK_SPACE, SDL_KMOD_LSHIFT, " ", {}},
        {"a taken Shift+A", SDLK_A, SDL_KMOD_RSHIFT, "A", {}},
        {"a press the callback leaves", SDLK_X, SDL_KMOD_NONE, "x", {"x"}},
        {"an input method's text after a taken F5", SDLK_F5, SDL_KMOD_NONE, "\xE4\xBD\xA0", {"\xE4\xBD\xA0"}},
        {"text after a taken Ctrl chord", SDLK_K, SDL_KMOD_LCTRL, "k", {"k"}},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      Log().clear();
      Push(Key(h, true, c.key, c.mod));
      Push(text(c.typed));
      Push(Key(h, false, c.key, c.mod));
      vxHost_PumpEvents(h);
      std::vector<std::string> reached;
      for (const Seen& seen : Log())
        if (seen.kind == VX_EV_TEXT) reached.push_back(seen.text);
      EXPECT_EQ(reached, c.reached);
    }
    // The press after a taken one types as ever.
    Log().clear();
    Push(Key(h, true, SDLK_SPACE, SDL_KMOD_LSHIFT));
    Push(text(" "));
    Push(Key(h, true, SDLK_B, SDL_KMOD_NONE));
    Push(text("b"));
    vxHost_PumpEvents(h);
    std::vector<std::string> reached;
    for (const Seen& seen : Log())
      if (seen.kind == VX_EV_TEXT) reached.push_back(seen.text);
    EXPECT_EQ(reached, (std::vector<std::string>{"b"}));
    h->onKey = nullptr;
    vxHost_SetEventFilter(nullptr);
  }
}

TEST_F(HostRoute, FocusSendsOutThenInAndIgnoresHiddenOrCurrent) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* a = Node(vxHost_Root(h), 0, 0, 10, 10);
  VX_WIDGET* b = Node(vxHost_Root(h), 0, 0, 10, 10);
  vxHost_SetFocus(h, a);
  Log().clear();
  vxHost_SetFocus(h, b);
  ASSERT_EQ(Log().size(), 2u);
  EXPECT_EQ(Log()[0].node, a);
  EXPECT_EQ(Log()[0].kind, VX_EV_FOCUSOUT);
  EXPECT_EQ(Log()[0].other, b);
  EXPECT_EQ(Log()[1].node, b);
  EXPECT_EQ(Log()[1].kind, VX_EV_FOCUSIN);
  EXPECT_EQ(Log()[1].other, a);
  Log().clear();
  vxHost_SetFocus(h, b);
  EXPECT_TRUE(Log().empty());
  vxWidget_SetVisible(a, false);
  Log().clear();
  vxHost_SetFocus(h, a);
  EXPECT_EQ(h->focus, b);
  EXPECT_TRUE(Log().empty());
}

TEST_F(HostRoute, CloseButtonOfMainWindowAndDialog) {
  VX_HOST* h = MakeHost();
  Send(h, Window(h, SDL_EVENT_WINDOW_CLOSE_REQUESTED));
  EXPECT_TRUE(h->closeRequested);
  EXPECT_TRUE(vxHost_IsOpen(h));

  VX_HOST* d = vxHost_CreateDialog(h, u"dialog", 200, 100, false);
  ASSERT_NE(d, nullptr);
  vxHost_Show(d);
  d->modalResult = 7;
  Send(h, Window(d, SDL_EVENT_WINDOW_CLOSE_REQUESTED));
  EXPECT_TRUE(d->endModal);
  EXPECT_EQ(d->modalResult, 0);
  EXPECT_FALSE(d->closeRequested);

  // A close-request callback that returns true keeps the window as it is.
  d->endModal = 0;
  d->onCloseRequest = [](VX_HOST*) { return true; };
  Send(h, Window(d, SDL_EVENT_WINDOW_CLOSE_REQUESTED));
  EXPECT_FALSE(d->endModal);
}

int g_asked = 0;

TEST_F(HostRoute, QuitAsksEveryWindowThroughItsCloseRequest) {
  VX_HOST* keeps = MakeHost();
  VX_HOST* plain = MakeHost();
  g_asked = 0;
  // The application asks about unsaved work and refuses.
  keeps->onCloseRequest = [](VX_HOST*) {
    ++g_asked;
    return true;
  };
  SDL_Event quit{};
  quit.type = SDL_EVENT_QUIT;
  Send(plain, quit);
  EXPECT_EQ(g_asked, 1);
  EXPECT_FALSE(keeps->closeRequested);
  EXPECT_TRUE(plain->closeRequested);
  EXPECT_TRUE(vxHost_IsOpen(keeps));
  EXPECT_TRUE(vxHost_IsOpen(plain));
}

TEST_F(HostRoute, TraceLinePerDispatchedEvent) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // A fresh process: the variable is read once, at the first dispatch.
  EXPECT_EXIT(
      {
        SDL_SetEnvironmentVariable(SDL_GetEnvironment(), "VX_TRACE", "1", true);
        VX_HOST* h = MakeHost();
        Drain();
        ::testing::internal::CaptureStdout();
        Send(h, Motion(h, 12.5f, 30));
        Send(h, Key(h, true, SDLK_A));
        // The offscreen driver makes no popup windows: the popup is drawn
        // inside its owner's window instead of failing.
        VX_HOST* popup = vxHost_CreatePopup(h, 0, 0, 10, 10, VX_HOST_POPUP, 0);
        const std::string out = ::testing::internal::GetCapturedStdout();
        if (!popup || !popup->inWindow || popup->realHost != h) std::exit(2);
        if (out.find("SDL_CreatePopupWindow failed: ") != std::string::npos) std::exit(3);
        char want[128];
        std::snprintf(want, sizeof want, "ev 400 win=%u host=0 xy=12.5,30\nev 300 win=%u host=0\n",
                      h->windowId, h->windowId);
        std::fprintf(stderr, "%s", out.c_str());
        std::exit(out.find(want) != std::string::npos ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace route_test
}  // namespace hosttest

namespace hosttest {
namespace route_test {

using HostPopups = HostTest;

TEST_F(HostPopups, KeysGoToTheTopMostOpenPopup) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* mainFocus = Node(vxHost_Root(h), 0, 0, 10, 10);
  vxHost_SetFocus(h, mainFocus);
  VX_HOST* p = MakePopup(h);
  VX_WIDGET* a = Node(vxHost_Root(p), 0, 0, 10, 10);
  VX_WIDGET* b = Node(vxHost_Root(p), 20, 0, 10, 10);
  a->tabStop = b->tabStop = 1;
  vxHost_SetFocus(p, a);
  Log().clear();
  Press(h, SDLK_X);  // comes with the main window's id
  EXPECT_EQ(KindsOf(a), (std::vector<int32_t>{VX_EV_KEYDOWN, VX_EV_KEYUP}));
  EXPECT_TRUE(KindsOf(mainFocus).empty());
  Press(h, SDLK_TAB);
  EXPECT_EQ(p->focus, b);
  Press(h, SDLK_ESCAPE);
  EXPECT_FALSE(vxHost_IsOpen(p));
  // With the popup gone the main window has its keys back.
  Log().clear();
  Press(h, SDLK_X);
  EXPECT_EQ(KindsOf(mainFocus), (std::vector<int32_t>{VX_EV_KEYDOWN, VX_EV_KEYUP}));
}

TEST_F(HostPopups, PressOutsideClosesAndSwallowsUnlessPassingThrough) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* button = Node(vxHost_Root(h), 0, 0, 50, 50);
  VX_HOST* p = MakePopup(h);
  Log().clear();
  Click(h, 10, 10);
  EXPECT_FALSE(vxHost_IsOpen(p));
  EXPECT_EQ(KindsOf(button), (std::vector<int32_t>{VX_EV_LBUTTONUP}));  // the press was swallowed

  VX_HOST* through = MakePopup(h);
  through->clickPassesThrough = 1;
  Log().clear();
  Click(h, 10, 10);
  EXPECT_FALSE(vxHost_IsOpen(through));
  EXPECT_EQ(KindsOf(button), (std::vector<int32_t>{VX_EV_LBUTTONDOWN, VX_EV_LBUTTONUP}));

  // A click inside a popup's own child popup closes neither.
  VX_HOST* menu = MakePopup(h);
  VX_HOST* submenu = MakePopup(menu);
  VX_WIDGET* item = Node(vxHost_Root(submenu), 0, 0, 50, 50);
  Log().clear();
  Click(submenu, 10, 10);
  EXPECT_TRUE(vxHost_IsOpen(menu));
  EXPECT_TRUE(vxHost_IsOpen(submenu));
  EXPECT_EQ(KindsOf(item), (std::vector<int32_t>{VX_EV_LBUTTONDOWN, VX_EV_LBUTTONUP}));
  // A hidden popup is left alone.
  vxHost_Hide(submenu);
  EXPECT_TRUE(submenu->hidden);
  Click(h, 10, 10);
  EXPECT_FALSE(vxHost_IsOpen(menu));
  EXPECT_FALSE(vxHost_IsOpen(submenu));  // closed with its owner
}

TEST_F(HostPopups, LosingTheApplicationFocusClosesPopupsLater) {
  VX_HOST* h = MakeHost();
  VX_HOST* p = MakePopup(h);
  VX_HOST* stays = MakePopup(h);
  stays->staysOpen = 1;
  // The focus moving between our own windows closes nothing.
  ASSERT_NE(SDL_GetKeyboardFocus(), nullptr);
  Send(h, Window(h, SDL_EVENT_WINDOW_FOCUS_LOST));
  SDL_Delay(200);
  vxHost_PumpEvents(h);
  EXPECT_TRUE(vxHost_IsOpen(p));
  // With every window of ours hidden the application has lost the focus.
  for (VX_HOST* x : {h, p, stays}) SDL_HideWindow(x->window);
  vxHost_PumpEvents(h);
  ASSERT_EQ(SDL_GetKeyboardFocus(), nullptr);
  Send(h, Window(h, SDL_EVENT_WINDOW_FOCUS_LOST));
  EXPECT_TRUE(vxHost_IsOpen(p));  // not at once
  EXPECT_TRUE(PumpUntil(h, [&] { return !vxHost_IsOpen(p); }));
  EXPECT_TRUE(vxHost_IsOpen(stays));
}

}  // namespace route_test
}  // namespace hosttest

namespace hosttest {
namespace route_test {

using HostFilters = HostTest;

// The filter slots cannot be emptied again, so the filters stay harmless
// after this test: they record and consume only while it runs.
std::vector<int> g_filterCalls;
bool g_filtersOn = false;
template <int N>
bool Filter(SDL_Event* e) {
  if (!g_filtersOn) return false;
  g_filterCalls.push_back(N);
  return N == 0 && e->type == SDL_EVENT_KEY_DOWN && e->key.key == SDLK_Q;
}

std::vector<std::pair<VX_HOST*, VX_WIDGET*>> g_hovers;

TEST_F(HostFilters, FiltersSeeEventsFirstAndHooksFollowHover) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* box = Node(vxHost_Root(h), 0, 0, 50, 50);
  vxHost_SetFocus(h, box);
  vxHost_SetEventFilter(Filter<0>);
  vxHost_AddEventFilter(Filter<1>);
  vxHost_AddEventFilter(Filter<1>);  // already present
  vxHost_AddEventFilter(nullptr);
  vxHost_AddEventFilter(Filter<2>);
  vxHost_AddEventFilter(Filter<3>);
  vxHost_AddEventFilter(Filter<4>);
  vxHost_AddEventFilter(Filter<5>);
  vxHost_AddEventFilter(Filter<6>);
  vxHost_AddEventFilter(Filter<7>);
  vxHost_AddEventFilter(Filter<8>);
  vxHost_AddEventFilter(Filter<9>);  // a ninth: no slot left
  g_filtersOn = true;
  g_filterCalls.clear();
  Log().clear();
  Send(h, Key(h, true, SDLK_Q));  // consumed by the primary filter
  EXPECT_EQ(g_filterCalls, (std::vector<int>{0}));
  EXPECT_TRUE(KindsOf(box).empty());
  g_filterCalls.clear();
  Send(h, Key(h, true, SDLK_W));
  EXPECT_EQ(g_filterCalls, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(KindsOf(box), (std::vector<int32_t>{VX_EV_KEYDOWN}));
  vxHost_SetEventFilter(nullptr);
  g_filtersOn = false;

  g_hovers.clear();
  vxHost_SetHoverHook([](VX_HOST* host, VX_WIDGET* n) { g_hovers.push_back({host, n}); });
  Send(h, Motion(h, 10, 10));
  Send(h, Motion(h, 12, 10));  // same node: no change
  Send(h, Motion(h, 300, 200));
  vxHost_SetHoverHook(nullptr);
  using P = std::pair<VX_HOST*, VX_WIDGET*>;
  EXPECT_EQ(g_hovers, (std::vector<P>{P{h, box}, P{h, nullptr}}));
}

}  // namespace route_test
}  // namespace hosttest
