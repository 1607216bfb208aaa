#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxHost/vxVirtual.h"

namespace virtual_test {

std::vector<int32_t> g_kinds;
std::vector<float> g_wheel;

float g_releaseX = 0;

bool Record(VX_WIDGET* node, VX_EVENT* ev) {
  if (ev->kind == VX_EV_LBUTTONDOWN) vxWidget_SetCapture(node);  // as a button does
  if (ev->kind == VX_EV_LBUTTONUP) g_releaseX = ev->x;
  if (ev->kind == VX_EV_LBUTTONDOWN || ev->kind == VX_EV_LBUTTONUP || ev->kind == VX_EV_RBUTTONDOWN ||
      ev->kind == VX_EV_RBUTTONUP || ev->kind == VX_EV_CONTEXTMENU) {
    g_kinds.push_back(ev->kind);
  }
  if (ev->kind == VX_EV_WHEEL) g_wheel.push_back(ev->wheelY);
  return ev->kind == VX_EV_WHEEL;
}

void Push(SDL_Event e) { SDL_PushEvent(&e); }

SDL_Event TouchMouse(SDL_EventType type, SDL_WindowID w, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.button.windowID = w;
  e.button.which = SDL_TOUCH_MOUSEID;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.down = type == SDL_EVENT_MOUSE_BUTTON_DOWN;
  e.button.clicks = 1;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event Finger(SDL_EventType type, SDL_WindowID w, float fx, float fy) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.windowID = w;
  e.tfinger.fingerID = 7;
  e.tfinger.x = fx;
  e.tfinger.y = fy;
  return e;
}

void PumpFor(VX_HOST* h, int ms) {
  const Uint64 end = SDL_GetTicks() + static_cast<Uint64>(ms);
  do {
    vxHost_PumpEvents(h);
    SDL_Delay(5);
  } while (SDL_GetTicks() < end);
}

// The in-window mode is fixed at its first query, so these checks run in a
// child process of this test program with VX_VIRTUAL=1.
bool RunInChild(const char* test) {
  if (vxHost_IsVirtual()) return false;
  std::string cmd = "VX_VIRTUAL=1 /proc/" + std::to_string(getpid()) + "/exe --gtest_filter=" + test + " >/dev/null 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << test << " failed in the in-window mode";
  return true;
}


// A window of the in-window mode, shown; null when SDL or the window could
// not start.
VX_HOST* ShownWindow(const std::u16string& title, int32_t width, int32_t height) {
  if (!SDL_Init(SDL_INIT_VIDEO)) return nullptr;
  vxVirtual_InitModule();
  VX_HOST* h = vxHost_Create(title, width, height, u"", 1.0f);
  if (h) vxHost_Show(h);
  return h;
}


TEST(InWindowInput, TouchBecomesClicksRightClicksAndScrolling) {
  if (RunInChild("InWindowInput.TouchBecomesClicksRightClicksAndScrolling")) return;
  VX_HOST* h = ShownWindow(u"touch", 200, 200);
  ASSERT_NE(h, nullptr) << SDL_GetError();
  VX_WIDGET* w = vxHost_CreateWidget(h, 1, Record, nullptr);
  vxWidget_SetBounds(w, 0, 0, 200, 200);
  const SDL_WindowID id = vxHost_WindowId(h);
  PumpFor(h, 20);

  // A quick tap: the held-back press goes out at the release, then a click.
  g_kinds.clear();
  Push(TouchMouse(SDL_EVENT_MOUSE_BUTTON_DOWN, id, 50, 50));
  Push(Finger(SDL_EVENT_FINGER_DOWN, id, 0.25f, 0.25f));
  Push(TouchMouse(SDL_EVENT_MOUSE_BUTTON_UP, id, 50, 50));  // SDL sends its mouse event before the finger's
  Push(Finger(SDL_EVENT_FINGER_UP, id, 0.25f, 0.25f));
  PumpFor(h, 60);
  EXPECT_EQ(g_kinds, (std::vector<int32_t>{VX_EV_LBUTTONDOWN, VX_EV_LBUTTONUP}));

  // Held 500 ms: the press sent at 120 ms is cancelled, then a right click.
  g_kinds.clear();
  Push(TouchMouse(SDL_EVENT_MOUSE_BUTTON_DOWN, id, 60, 60));
  Push(Finger(SDL_EVENT_FINGER_DOWN, id, 0.3f, 0.3f));
  PumpFor(h, 650);
  Push(TouchMouse(SDL_EVENT_MOUSE_BUTTON_UP, id, 60, 60));
  Push(Finger(SDL_EVENT_FINGER_UP, id, 0.3f, 0.3f));
  PumpFor(h, 40);
  ASSERT_GE(g_kinds.size(), 4u);
  EXPECT_EQ(g_kinds[0], VX_EV_LBUTTONDOWN);
  EXPECT_EQ(g_kinds[1], VX_EV_LBUTTONUP);
  EXPECT_LT(g_releaseX, -1000);  // far outside the node: not a click
  EXPECT_EQ(g_kinds[2], VX_EV_RBUTTONDOWN);
  EXPECT_EQ(g_kinds[3], VX_EV_RBUTTONUP);

  // Dragging beyond 8 units scrolls with the finger; small moves do nothing.
  g_kinds.clear();
  g_wheel.clear();
  Push(Finger(SDL_EVENT_FINGER_DOWN, id, 0.5f, 0.5f));
  Push(Finger(SDL_EVENT_FINGER_MOTION, id, 0.5f, 0.52f));  // 4 units
  PumpFor(h, 20);
  EXPECT_TRUE(g_wheel.empty());
  Push(Finger(SDL_EVENT_FINGER_MOTION, id, 0.5f, 0.6f));  // 20 units
  Push(Finger(SDL_EVENT_FINGER_MOTION, id, 0.5f, 0.7f));
  PumpFor(h, 20);
  Push(Finger(SDL_EVENT_FINGER_UP, id, 0.5f, 0.7f));
  PumpFor(h, 30);
  ASSERT_GE(g_wheel.size(), 2u);
  EXPECT_GT(g_wheel[0], 0);  // the content follows the finger down
  EXPECT_TRUE(g_kinds.empty());
  vxHost_Destroy(h);
}

TEST(InWindowInput, DialogsLiveInsideTheFirstWindowAndTheBackKeyClosesTheTop) {
  if (RunInChild("InWindowInput.DialogsLiveInsideTheFirstWindowAndTheBackKeyClosesTheTop")) return;
  VX_HOST* main = ShownWindow(u"main", 300, 200);
  ASSERT_NE(main, nullptr) << SDL_GetError();
  VX_WIDGET* back = vxHost_CreateWidget(main, 1, Record, nullptr);
  vxWidget_SetBounds(back, 0, 0, 300, 200);
  VX_HOST* dlg = vxHost_CreateDialog(main, u"dialog", 100, 80, false);
  ASSERT_NE(dlg, nullptr);
  ASSERT_TRUE(dlg->inWindow);
  vxHost_Show(dlg);
  PumpFor(main, 20);
  // A press outside the dialog goes to the dialog (it blocks what lies below).
  SDL_Event e{};
  e.type = SDL_EVENT_MOUSE_BUTTON_DOWN;
  e.button.windowID = vxHost_WindowId(main);
  e.button.button = SDL_BUTTON_LEFT;
  e.button.down = true;
  e.button.x = 5;
  e.button.y = 5;
  SDL_Event copy;
  EXPECT_EQ(vxHost_TranslateEvent(main, &e, &copy), dlg);
  EXPECT_FLOAT_EQ(copy.button.x, 5 - static_cast<float>(dlg->x) / dlg->density);
  // Keys go to the top-most in-window window.
  SDL_Event key{};
  key.type = SDL_EVENT_KEY_DOWN;
  key.key.windowID = vxHost_WindowId(main);
  EXPECT_EQ(vxHost_TranslateEvent(main, &key, &copy), dlg);
  // The back key closes a popup first, then asks the dialog to close.
  VX_HOST* popup = vxHost_CreatePopup(main, 10, 10, 50, 50, VX_HOST_POPUP, 0);
  ASSERT_NE(popup, nullptr);
  vxHost_Show(popup);
  vxHost_CloseTop(main);
  EXPECT_TRUE(popup->closed);
  dlg->endModal = 0;
  vxHost_CloseTop(main);
  EXPECT_TRUE(dlg->endModal);
  EXPECT_EQ(dlg->modalResult, 0);
  vxHost_Destroy(main);
}

// A key that comes through the window goes to what is open inside it: a
// menu first, else the dialog drawn there, else the window itself. The key
// maps of a program's windows look their window up this way, so that a
// shortcut of the window does not run behind its menu or its dialog.
TEST(InWindowInput, AKeyOfTheWindowGoesToItsMenuOrDialog) {
  if (RunInChild("InWindowInput.AKeyOfTheWindowGoesToItsMenuOrDialog")) return;
  VX_HOST* main = ShownWindow(u"main", 300, 200);
  ASSERT_NE(main, nullptr) << SDL_GetError();
  SDL_Event key{};
  key.type = SDL_EVENT_KEY_DOWN;
  key.key.windowID = vxHost_WindowId(main);
  key.key.key = SDLK_Z;
  key.key.mod = SDL_KMOD_LCTRL;
  EXPECT_EQ(vxHost_KeyEventTarget(&key), main);
  // Each host opened in turn takes the key.
  const auto opens = [&key](VX_HOST* h) {
    ASSERT_NE(h, nullptr);
    vxHost_Show(h);
    EXPECT_EQ(vxHost_KeyEventTarget(&key), h);
  };
  VX_HOST* menu = vxHost_CreatePopup(main, 10, 10, 50, 50, VX_HOST_POPUP, 0);
  opens(menu);
  vxHost_Close(menu);
  EXPECT_EQ(vxHost_KeyEventTarget(&key), main);
  VX_HOST* dlg = vxHost_CreateDialog(main, u"dialog", 100, 80, false);
  opens(dlg);
  ASSERT_TRUE(dlg && dlg->inWindow);
  VX_HOST* dlgMenu = vxHost_CreatePopup(dlg, 10, 10, 50, 50, VX_HOST_POPUP, 0);
  opens(dlgMenu);
  // The dialog's own keys, by its own id, reach it as well.
  vxHost_Close(dlgMenu);
  key.key.windowID = vxHost_WindowId(dlg);
  EXPECT_EQ(vxHost_KeyEventTarget(&key), dlg);
  vxHost_Destroy(main);
}

}  // namespace virtual_test
