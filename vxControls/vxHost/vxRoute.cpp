// Event routing: one SDL event is dispatched to the host of its window and
// there to the node under the pointer, the capture node or the focus chain.
// Keeps the interaction state (hover, focus, capture, last press, cursor),
// system text input and the global filters.
#include <SDL3/SDL.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "vxControls/vxHost/vxCovered.h"
#include "vxControls/vxHost/vxHostInternal.h"

namespace {

int32_t g_depth = 0;
int32_t g_pressSerial = 0;
int32_t g_cursorKind = -1;
SDL_Cursor* g_cursors[9] = {};
VX_EVENT_FILTER g_primaryFilter = nullptr;
VX_EVENT_FILTER g_filters[8] = {};
VX_HOVER_HOOK g_hoverHook = nullptr;
VX_COVERED_HOOK g_coveredHooks[4] = {};
std::atomic<uint32_t> g_focusCheckType{0};
VX_INWINDOW_HOOKS g_inWindow{};
int g_trace = -1;
// The character of a key press that a host's key callback took: SDL sends
// it as a text event right behind the key (Shift+Space, Shift+A, a bound
// punctuation key), and it belongs to the chord, not to the editor or to a
// box the chord's command opened. Set while the callback runs, so that a
// dialog it runs modally does not get it either; the next key event ends it.
bool g_pressTextTaken = false;

// Whether SDL follows the press with the character it types: a key with a
// code point of its own, without Ctrl or Alt (with those SDL sends no text).
bool TypesCharacter(int32_t key, int32_t modifiers) {
  const bool printable = key >= 32 && key != 127 && key < static_cast<int32_t>(SDLK_SCANCODE_MASK);
  return printable && (modifiers & (SDL_KMOD_CTRL | SDL_KMOD_ALT)) == 0;
}

// SDL system cursor for each cursor kind.
constexpr SDL_SystemCursor kSystemCursors[9] = {
    SDL_SYSTEM_CURSOR_DEFAULT,     SDL_SYSTEM_CURSOR_TEXT,        SDL_SYSTEM_CURSOR_POINTER,
    SDL_SYSTEM_CURSOR_EW_RESIZE,   SDL_SYSTEM_CURSOR_NS_RESIZE,   SDL_SYSTEM_CURSOR_MOVE,
    SDL_SYSTEM_CURSOR_WAIT,        SDL_SYSTEM_CURSOR_NWSE_RESIZE, SDL_SYSTEM_CURSOR_NESW_RESIZE,
};

int32_t RoundEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

bool Listed(VX_HOST* h) {
  for (VX_HOST* x : vxhost::Hosts())
    if (x == h) return true;
  return false;
}

// A double click on an item of a drop-down (a calendar's day, a list's row)
// ends the popup at its first click, and its second click would land on
// whatever lay under the popup, a button for one. The popup the last press
// went into is kept, so that the second click of that double click (as SDL
// counts it) is dropped with its release.
VX_HOST* g_popupPressed = nullptr;  // compared only, never read: it may be gone
uint8_t g_popupPressButton = 0;
uint32_t g_droppedReleases = 0;  // bit (1 << button) per dropped press

// True for the second press of a double click whose first press went into
// a popup that has closed since; remembers a press that goes into a popup.
bool SecondClickAfterPopup(VX_HOST* target, const SDL_Event& e) {
  VX_HOST* const last = g_popupPressed;
  const uint8_t lastButton = g_popupPressButton;
  g_popupPressed = nullptr;
  if (target && target->kind == VX_HOST_POPUP && !target->closed) {
    g_popupPressed = target;
    g_popupPressButton = e.button.button;
    return false;
  }
  if (!last || lastButton != e.button.button || target == last || e.button.clicks < 2) return false;
  return !Listed(last) || last->closed;
}

// True when `owner` is on h's chain of owners.
bool OwnedThrough(VX_HOST* h, VX_HOST* owner) {
  for (VX_HOST* o = h ? h->owner : nullptr; o; o = o->owner)
    if (o == owner) return true;
  return false;
}

// The owners of windows freed while keys typed for them may still be queued,
// by window id (the system never gives an id twice): a dialog ended with
// Enter and freed at once leaves the keys typed after Enter stamped with its
// window. A few are kept; a freed owner hands its place to its own owner.
struct GoneWindow {
  uint32_t windowId;
  VX_HOST* owner;
};
std::vector<GoneWindow> g_goneWindows;
constexpr size_t kGoneWindowsKept = 16;

// A window with an owner whose modal run has ended: closed, or hidden by the
// end of its run. It takes no more keys; a window shown again without a run
// (or never run) keeps its own.
bool EndedForKeys(const VX_HOST* h) {
  if (!h->owner || h->kind == VX_HOST_POPUP || h->inWindow) return false;
  if (h->closed) return true;
  return h->endModal && h->window && (SDL_GetWindowFlags(h->window) & SDL_WINDOW_HIDDEN);
}

// The owner of the window `windowId` names when that window is closed or
// freed; null when it is not known.
VX_HOST* OwnerOfGoneWindow(uint32_t windowId) {
  if (!windowId) return nullptr;
  for (VX_HOST* h : vxhost::Hosts())
    if (h->windowId == windowId && !h->inWindow) return h->owner;
  for (const GoneWindow& g : g_goneWindows)
    if (g.windowId == windowId) return g.owner;
  return nullptr;
}

// Where keys go that were typed for a window since ended: to the window the
// system gives the keyboard now, else up the ended window's owners.
VX_HOST* KeysHeir(VX_HOST* owner) {
  SDL_Window* focused = SDL_GetKeyboardFocus();
  VX_HOST* f = focused ? vxHost_FromWindowId(SDL_GetWindowID(focused)) : nullptr;
  if (f && !EndedForKeys(f)) return f;
  for (VX_HOST* o = owner; o; o = o->owner)
    if (!o->closed && !EndedForKeys(o)) return o;
  return nullptr;
}

// Where a key or text event stamped with window `windowId` goes when no
// popup is open (`target` is the open host of that id, if any). Keys typed
// while a window went away may still be queued for it: those of a
// keyboardless popup hidden or closed since belong to the window it was
// opened over, and those of a dialog whose run has ended (hidden, closed or
// freed since) to the window that has the keyboard after it, so that no
// typed character is lost in the change of focus.
VX_HOST* KeyboardTarget(VX_HOST* target, uint32_t windowId) {
  if (!target) target = KeysHeir(OwnerOfGoneWindow(windowId));
  else if (EndedForKeys(target)) target = KeysHeir(target->owner);
  while (target && target->keyboardless && target->hidden && target->owner) target = target->owner;
  return target;
}

// The last popup in the list that is neither closed nor hidden.
VX_HOST* TopOpenPopup() {
  std::vector<VX_HOST*>& hosts = vxhost::Hosts();
  for (size_t i = hosts.size(); i-- > 0;) {
    VX_HOST* h = hosts[i];
    if (h->kind == VX_HOST_POPUP && !h->closed && !h->hidden) return h;
  }
  return nullptr;
}

// Where a key or text event found for `target` goes: an open popup takes
// every key, whichever window it came through.
VX_HOST* KeyEventTarget(VX_HOST* target, uint32_t windowId) {
  if (VX_HOST* popup = TopOpenPopup()) return popup;
  return KeyboardTarget(target, windowId);
}

void NodeOrigin(VX_WIDGET* n, float* left, float* top) {
  VXRECT r;
  vxWidget_WindowRect(n, &r);
  *left = static_cast<float>(r.left);
  *top = static_cast<float>(r.top);
}

// Sets the event's position relative to the node from window pixels.
void SetRelative(VX_EVENT* ev, VX_WIDGET* n, float px, float py) {
  float left, top;
  NodeOrigin(n, &left, &top);
  ev->x = px - left;
  ev->y = py - top;
}

Uint32 PushFocusCheck(void*, SDL_TimerID, Uint32) {
  SDL_Event e{};
  e.type = g_focusCheckType.load();
  SDL_PushEvent(&e);
  return 0;  // one shot
}

// The host's close-request callback, counted while it runs: a question it
// asks (save the changes?) is the answer a quit waits for.
int32_t g_closeAsking = 0;
int32_t g_quitAsking = 0;
bool AskCloseRequest(VX_HOST* h) {
  ++g_closeAsking;
  const bool keep = h->onCloseRequest(h);
  --g_closeAsking;
  return keep;
}

// A close request for one host, as its close button gives. The dispatch depth
// is raised so that a callback asking about unsaved work (and perhaps running
// a modal dialog) cannot have its host freed underneath it.
void RequestClose(VX_HOST* h) {
  bool keep = false;
  if (h->onCloseRequest) {
    ++g_depth;
    keep = AskCloseRequest(h);
    --g_depth;
  }
  if (!keep) h->closeRequested = 1;
}

void FormatFloat(char* buf, size_t n, float v) {
  std::snprintf(buf, n, "%.7g", static_cast<double>(v));
}

void Trace(const SDL_Event& e, uint32_t winId, VX_HOST* t) {
  std::printf("ev %X win=%u host=%d", static_cast<unsigned>(e.type), static_cast<unsigned>(winId),
              t ? static_cast<int>(t->kind) : -1);
  if (e.type == SDL_EVENT_MOUSE_MOTION) {
    char xs[32], ys[32];
    FormatFloat(xs, sizeof xs, e.motion.x);
    FormatFloat(ys, sizeof ys, e.motion.y);
    std::printf(" xy=%s,%s", xs, ys);
  }
  std::printf("\n");
  std::fflush(stdout);
}

// The last hand-over of the keyboard between two of the program's own
// windows (popups and tooltips aside: they lend their owner's keys and give
// them back), by window id so that a window gone reads as none, with the
// press that drew it. The system reports the loss and the gain as a pair; a
// gain long after the loss came from another program. The gain a click
// brings usually follows the click's press in the queue, but a window
// manager may report it first: then the press that follows at once is the
// one.
constexpr uint64_t kHandOverMs = 500;
constexpr uint64_t kPressAfterGainMs = 250;
struct KeyHandOver {
  uint32_t lost = 0;  // the window that last lost the keyboard, until a gain
  uint64_t lostAt = 0;
  uint32_t pressWindow = 0;  // the last press into one of the windows
  int32_t pressSerial = -1;
  uint64_t pressAt = 0;
  uint32_t to = 0, from = 0;
  int32_t press = -1;  // the press that drew the keys to `to`; -2 while awaited
  uint64_t gainAt = 0;
};
KeyHandOver g_handOver;

bool LendsKeys(const VX_HOST* h) { return h->kind == VX_HOST_POPUP || h->kind == VX_HOST_TOOLTIP || h->inWindow; }

void NoteKeyboardLost(VX_HOST* h) {
  if (LendsKeys(h)) return;
  g_handOver.lost = h->windowId;
  g_handOver.lostAt = SDL_GetTicks();
}

void NoteKeyboardGained(VX_HOST* h) {
  if (LendsKeys(h)) return;
  KeyHandOver& k = g_handOver;
  const uint64_t now = SDL_GetTicks();
  // Back from its own popup: the hand-over that brought the keys here holds.
  if (k.lost != h->windowId) {
    const bool paired = k.lost != 0 && now - k.lostAt <= kHandOverMs;
    k.to = h->windowId;
    k.from = paired ? k.lost : 0;
    k.gainAt = now;
    k.press = k.pressWindow == h->windowId && now - k.pressAt <= kHandOverMs ? k.pressSerial : -2;
  }
  k.lost = 0;
}

void NotePress(VX_HOST* target) {
  if (!target || LendsKeys(target)) return;
  KeyHandOver& k = g_handOver;
  const uint64_t now = SDL_GetTicks();
  k.pressWindow = target->windowId;
  k.pressSerial = g_pressSerial;
  k.pressAt = now;
  if (k.to == target->windowId && k.press == -2 && now - k.gainAt <= kPressAfterGainMs) k.press = g_pressSerial;
}

void RouteWindowEvent(VX_HOST* h, const SDL_Event& e) {
  switch (e.type) {
    case SDL_EVENT_WINDOW_EXPOSED:
      vxhost::Exposed(h);
      break;
    case SDL_EVENT_WINDOW_RESIZED:
    case SDL_EVENT_WINDOW_PIXEL_SIZE_CHANGED:
      vxHost_UpdateLayout(h);
      vxhost::NotifyResized(h);
      vxHost_Invalidate(h);
      break;
    case SDL_EVENT_WINDOW_DISPLAY_SCALE_CHANGED:
      vxhost::ApplyScaleChange(h);
      break;
    case SDL_EVENT_WINDOW_MOUSE_LEAVE:
      if (!h->capture) vxHost_SetHover(h, nullptr);
      // The popups drawn inside the window lose the pointer with it.
      vxhost::ClearCarriedHover(h);
      break;
    case SDL_EVENT_WINDOW_FOCUS_GAINED:
      NoteKeyboardGained(h);
      break;
    case SDL_EVENT_WINDOW_FOCUS_LOST:
      NoteKeyboardLost(h);
      vxHost_NotifyCovered(h);
      vxhost::DropCapture(h, nullptr);
      if (g_focusCheckType.load() == 0) {
        const Uint32 type = SDL_RegisterEvents(1);
        if (type != 0) g_focusCheckType.store(type);
      }
      if (g_focusCheckType.load() != 0) SDL_AddTimer(150, PushFocusCheck, nullptr);
      break;
    case SDL_EVENT_WINDOW_CLOSE_REQUESTED:
      if (h->onCloseRequest && AskCloseRequest(h)) break;
      if (h->kind == VX_HOST_MAIN) {
        h->closeRequested = 1;
      } else {
        h->endModal = 1;
        h->modalResult = 0;
      }
      break;
    default:
      break;
  }
}

void RouteKey(VX_HOST* h, const SDL_Event& e) {
  g_pressTextTaken = false;  // any key ends the text of the press before it
  VX_EVENT ev{};
  const bool down = e.type == SDL_EVENT_KEY_DOWN;
  ev.kind = down ? VX_EV_KEYDOWN : VX_EV_KEYUP;
  ev.key = static_cast<int32_t>(e.key.key);
  ev.modifiers = static_cast<int32_t>(e.key.mod);
  ev.flag = e.key.repeat ? 1 : 0;
  ev.scancode = static_cast<int32_t>(e.key.scancode);

  // 1. A node dragging with the capture may cancel on Escape.
  if (down && ev.key == SDLK_ESCAPE && h->capture && h->capture != h->focus &&
      vxWidget_IsEnabled(h->capture)) {
    if (vxWidget_Send(h->capture, &ev)) return;
  }
  // 2. The host's key callback sees every press first.
  if (vxHost_OfferKey(h, &ev)) return;
  // 3. Context menu from the keyboard.
  const bool shift = (ev.modifiers & SDL_KMOD_SHIFT) != 0;
  if (ev.kind == VX_EV_KEYDOWN &&
      (ev.key == static_cast<int32_t>(SDLK_APPLICATION) || (ev.key == static_cast<int32_t>(SDLK_F10) && shift))) {
    for (VX_WIDGET* n = h->focus; n; n = n->parent) {
      if (!vxWidget_IsEnabled(n)) break;
      if (n->contextMenu) {
        VX_EVENT cm{};
        cm.kind = VX_EV_CONTEXTMENU;
        VXRECT r;
        vxWidget_WindowRect(n, &r);
        cm.x = static_cast<float>(r.left);
        cm.y = static_cast<float>(r.bottom);
        cm.other = n;
        cm.flag = 1;
        vxWidget_Send(n->contextMenu, &cm);
        return;
      }
    }
  }
  // 4. The focus chain, innermost first. A focused widget that was disabled,
  // hidden or destroyed leaves nothing focused; the window's own widgets
  // (a form's client) then take the key, so a dialog still answers Enter
  // and Escape.
  const bool running = !h->endModal && !h->closed;
  for (VX_WIDGET* n = h->focus; n;) {
    VX_WIDGET* parent = n->parent;
    if (vxWidget_IsEnabled(n) && vxWidget_Send(n, &ev)) {
      // A press that ended its window's run (Space on OK) is spent: the
      // character SDL sends behind it would otherwise reach the window the
      // keys go to next.
      if (down && running && (!Listed(h) || h->endModal || h->closed))
        g_pressTextTaken = TypesCharacter(ev.key, ev.modifiers);
      return;
    }
    n = parent;
  }
  if (!h->focus && h->root)
    for (VX_WIDGET* n = h->root->firstChild; n;) {
      VX_WIDGET* next = n->next;
      if (vxWidget_IsEnabled(n) && vxWidget_IsVisible(n) && vxWidget_Send(n, &ev)) return;
      n = next;
    }
  // 5. Defaults, unless a handler turned the press into something else.
  if (ev.kind != VX_EV_KEYDOWN) return;
  if (ev.key == SDLK_ESCAPE && h->kind == VX_HOST_POPUP) {
    vxHost_Close(h);
  } else if (ev.key == SDLK_TAB) {
    vxHost_FocusNext(h, shift);
  }
}

void RouteText(VX_HOST* h, const SDL_Event& e) {
  if (e.type == SDL_EVENT_TEXT_INPUT && g_pressTextTaken) {
    g_pressTextTaken = false;
    return;
  }
  VX_WIDGET* f = h->focus;
  if (!f || !vxWidget_IsEnabled(f)) return;
  VX_EVENT ev{};
  if (e.type == SDL_EVENT_TEXT_INPUT) {
    ev.kind = VX_EV_TEXT;
    ev.text = e.text.text ? e.text.text : "";
  } else {
    ev.kind = VX_EV_TEXTEDITING;
    ev.text = e.edit.text ? e.edit.text : "";
    ev.number = e.edit.start;
    ev.length = e.edit.length;
  }
  vxWidget_Send(f, &ev);
}

void RouteMotion(VX_HOST* h, const SDL_Event& e) {
  const float px = e.motion.x * h->density;
  const float py = e.motion.y * h->density;
  h->pointerX = px;
  h->pointerY = py;
  VX_EVENT ev{};
  ev.kind = VX_EV_MOUSEMOVE;
  if (h->capture) {
    SetRelative(&ev, h->capture, px, py);
    vxWidget_Send(h->capture, &ev);
  } else {
    VX_WIDGET* n = vxHost_HitTest(h, px, py);
    vxHost_SetHover(h, n);
    if (n && vxWidget_IsEnabled(n)) {
      SetRelative(&ev, n, px, py);
      vxWidget_Send(n, &ev);
    }
  }
  // Looked up again: the handlers above may have changed the tree.
  VX_WIDGET* start = h->capture ? h->capture : vxHost_HitTest(h, px, py);
  for (VX_WIDGET* n = start; n; n = n->parent) {
    if (!n->mouseMove) continue;
    float left, top;
    NodeOrigin(n, &left, &top);
    n->mouseMove(n, RoundEven(px - left), RoundEven(py - top), static_cast<int32_t>(e.motion.state),
                 static_cast<int32_t>(SDL_GetModState()));
    break;
  }
  vxHost_UpdateCursor(h);
}

void RouteButton(VX_HOST* h, const SDL_Event& e) {
  const float px = e.button.x * h->density;
  const float py = e.button.y * h->density;
  h->pointerX = px;
  h->pointerY = py;
  const bool down = e.type == SDL_EVENT_MOUSE_BUTTON_DOWN;
  int32_t kind;
  uint32_t bit;
  switch (e.button.button) {
    case SDL_BUTTON_LEFT: kind = down ? VX_EV_LBUTTONDOWN : VX_EV_LBUTTONUP; bit = 1; break;
    case SDL_BUTTON_RIGHT: kind = down ? VX_EV_RBUTTONDOWN : VX_EV_RBUTTONUP; bit = 2; break;
    case SDL_BUTTON_MIDDLE: kind = down ? VX_EV_MBUTTONDOWN : VX_EV_MBUTTONUP; bit = 4; break;
    default:
      vxHost_UpdateCursor(h);
      return;  // other buttons mean nothing to the toolkit
  }
  if (down) h->buttonsHeld |= bit;
  else h->buttonsHeld &= ~bit;
  VX_WIDGET* target = h->capture ? h->capture : vxHost_HitTest(h, px, py);
  int32_t clicks = e.button.clicks;
  if (down) {
    if (clicks >= 2 && target != h->lastPress) clicks = 1;  // a double click needs one node
    h->lastPress = target;
  }
  if (target && vxWidget_IsEnabled(target)) {
    bool menuShown = false;
    if (kind == VX_EV_RBUTTONUP && !h->capture) {
      for (VX_WIDGET* n = target; n; n = n->parent) {
        if (!vxWidget_IsEnabled(n)) break;
        if (n->contextMenu) {
          VX_EVENT cm{};
          cm.kind = VX_EV_CONTEXTMENU;
          cm.x = px;
          cm.y = py;
          cm.other = n;
          vxWidget_Send(n->contextMenu, &cm);
          menuShown = true;
          break;
        }
      }
    }
    if (!menuShown) {
      VX_EVENT ev{};
      ev.kind = kind;
      SetRelative(&ev, target, px, py);
      ev.clicks = clicks;
      vxWidget_Send(target, &ev);
    }
  }
  vxHost_UpdateCursor(h);
}

void RouteWheel(VX_HOST* h, const SDL_Event& e) {
  const float px = e.wheel.mouse_x * h->density;
  const float py = e.wheel.mouse_y * h->density;
  VX_WIDGET* target = h->capture ? h->capture : vxHost_HitTest(h, px, py);
  if (!target) return;
  float wx = e.wheel.x, wy = e.wheel.y;
  if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
    wx = -wx;
    wy = -wy;
  }
  for (VX_WIDGET* n = target; n;) {
    VX_WIDGET* parent = n->parent;
    if (vxWidget_IsEnabled(n)) {
      VX_EVENT ev{};
      ev.kind = VX_EV_WHEEL;
      SetRelative(&ev, n, px, py);
      ev.wheelX = wx;
      ev.wheelY = wy;
      ev.modifiers = static_cast<int32_t>(SDL_GetModState());
      if (vxWidget_Send(n, &ev)) return;
    }
    n = parent;
  }
}

void RouteDrop(VX_HOST* h, const SDL_Event& e) {
  switch (e.type) {
    case SDL_EVENT_DROP_BEGIN:
      h->droppedFiles.clear();
      h->droppedFileCount = 0;
      h->droppedText.clear();
      return;
    case SDL_EVENT_DROP_FILE:
      if (e.drop.data) {
        if (h->droppedFileCount > 0) h->droppedFiles.push_back('\n');
        h->droppedFiles += e.drop.data;
        ++h->droppedFileCount;
      }
      return;
    case SDL_EVENT_DROP_TEXT:
      if (e.drop.data) h->droppedText += e.drop.data;
      return;
    case SDL_EVENT_DROP_COMPLETE:
      break;
    default:
      return;
  }
  const float px = e.drop.x * h->density;
  const float py = e.drop.y * h->density;
  std::string text;
  VX_EVENT ev{};
  if (h->droppedFileCount > 0) {
    ev.kind = VX_EV_DROPFILES;
    text = h->droppedFiles;
    ev.number = h->droppedFileCount;
  } else if (!h->droppedText.empty()) {
    ev.kind = VX_EV_DROPTEXT;
    text = h->droppedText;
  }
  h->droppedFiles.clear();
  h->droppedFileCount = 0;
  h->droppedText.clear();
  if (ev.kind == 0) return;
  ev.text = text.c_str();
  for (VX_WIDGET* n = vxHost_HitTest(h, px, py); n;) {
    VX_WIDGET* parent = n->parent;
    if (vxWidget_IsEnabled(n)) {
      VX_EVENT copy = ev;
      SetRelative(&copy, n, px, py);
      if (vxWidget_Send(n, &copy)) return;
    }
    n = parent;
  }
  if (h->onDrop) {
    VX_EVENT copy = ev;
    copy.x = px;
    copy.y = py;
    h->onDrop(h, &copy);
  }
}

}  // namespace

bool vxHost_OfferKey(VX_HOST* host, VX_EVENT* event) {
  if (!host || !event || event->kind != VX_EV_KEYDOWN || !host->onKey) return false;
  g_pressTextTaken = TypesCharacter(event->key, event->modifiers);
  if (host->onKey(host, event)) return true;
  g_pressTextTaken = false;
  return false;
}

void vxHost_TakePressText(const SDL_Event* keyDown) {
  if (!keyDown || keyDown->type != SDL_EVENT_KEY_DOWN) return;
  g_pressTextTaken = TypesCharacter(static_cast<int32_t>(keyDown->key.key), static_cast<int32_t>(keyDown->key.mod));
}

namespace vxhost {

int32_t& DepthRef() { return g_depth; }

VX_HOST* KeyboardHostOf(VX_HOST* target, uint32_t windowId) { return KeyboardTarget(target, windowId); }

void NoteWindowFreed(VX_HOST* h) {
  for (size_t i = g_goneWindows.size(); i-- > 0;) {
    if (g_goneWindows[i].owner != h) continue;
    if (h->owner) g_goneWindows[i].owner = h->owner;
    else g_goneWindows.erase(g_goneWindows.begin() + static_cast<std::ptrdiff_t>(i));
  }
  if (!h->owner || h->inWindow || !h->windowId) return;
  if (g_goneWindows.size() >= kGoneWindowsKept) g_goneWindows.erase(g_goneWindows.begin());
  g_goneWindows.push_back({h->windowId, h->owner});
}

bool CloseRequestAsking() { return g_closeAsking > 0; }

const VX_INWINDOW_HOOKS& InWindowHooks() { return g_inWindow; }

bool Tracing() {
  if (g_trace < 0) {
    const char* v = SDL_getenv("VX_TRACE");
    g_trace = (v && std::strcmp(v, "1") == 0) ? 1 : 0;
  }
  return g_trace == 1;
}

void StartTextInput(VX_HOST* h, int32_t kind) {
  h->textInputKind = kind;
  if (!h->window) return;
  if (kind == VX_INPUT_DEFAULT) {
    SDL_StartTextInput(h->window);
    return;
  }
  SDL_PropertiesID props = SDL_CreateProperties();
  switch (kind) {
    case VX_INPUT_TEXT:
      SDL_SetNumberProperty(props, SDL_PROP_TEXTINPUT_TYPE_NUMBER, SDL_TEXTINPUT_TYPE_TEXT);
      SDL_SetBooleanProperty(props, SDL_PROP_TEXTINPUT_MULTILINE_BOOLEAN, false);
      break;
    case VX_INPUT_MULTILINE:
      SDL_SetNumberProperty(props, SDL_PROP_TEXTINPUT_TYPE_NUMBER, SDL_TEXTINPUT_TYPE_TEXT);
      SDL_SetNumberProperty(props, SDL_PROP_TEXTINPUT_CAPITALIZATION_NUMBER, SDL_CAPITALIZE_SENTENCES);
      SDL_SetBooleanProperty(props, SDL_PROP_TEXTINPUT_MULTILINE_BOOLEAN, true);
      break;
    case VX_INPUT_DECIMAL:
      SDL_SetNumberProperty(props, SDL_PROP_TEXTINPUT_TYPE_NUMBER, SDL_TEXTINPUT_TYPE_NUMBER);
      SDL_SetNumberProperty(props, SDL_PROP_TEXTINPUT_ANDROID_INPUTTYPE_NUMBER, 12290);
      SDL_SetBooleanProperty(props, SDL_PROP_TEXTINPUT_MULTILINE_BOOLEAN, false);
      break;
    case VX_INPUT_INTEGER:
      SDL_SetNumberProperty(props, SDL_PROP_TEXTINPUT_TYPE_NUMBER, SDL_TEXTINPUT_TYPE_NUMBER);
      SDL_SetNumberProperty(props, SDL_PROP_TEXTINPUT_ANDROID_INPUTTYPE_NUMBER, 4098);
      SDL_SetBooleanProperty(props, SDL_PROP_TEXTINPUT_MULTILINE_BOOLEAN, false);
      break;
    case VX_INPUT_PASSWORD:
      SDL_SetNumberProperty(props, SDL_PROP_TEXTINPUT_TYPE_NUMBER, SDL_TEXTINPUT_TYPE_TEXT_PASSWORD_HIDDEN);
      SDL_SetNumberProperty(props, SDL_PROP_TEXTINPUT_ANDROID_INPUTTYPE_NUMBER, 129);
      SDL_SetBooleanProperty(props, SDL_PROP_TEXTINPUT_AUTOCORRECT_BOOLEAN, false);
      SDL_SetBooleanProperty(props, SDL_PROP_TEXTINPUT_MULTILINE_BOOLEAN, false);
      break;
    default:
      break;
  }
  SDL_StartTextInputWithProperties(h->window, props);
  SDL_DestroyProperties(props);
}

}  // namespace vxhost

using namespace vxhost;

namespace {

// A keyboardless popup holds SDL's keyboard focus while shown where the
// system gives it to every popup, and SDL delivers typed text only to a
// window that started text input: it takes text exactly while its owner
// does, of the owner's kind, so that what is typed over it reaches its nodes
// (which hand it on to the owner's editor) instead of being dropped.
void FollowOwnersTextInput(VX_HOST* h) {
  const VX_HOST* owner = h->owner;
  const bool wanted = owner && owner->textInputOn && !h->closed;
  if (wanted) {
    if (h->textInputOn && h->textInputKind == owner->textInputKind) return;
    if (h->textInputOn && h->window) SDL_StopTextInput(h->window);
    h->textInputOn = 1;
    StartTextInput(h, owner->textInputKind);
  } else if (h->textInputOn) {
    h->textInputOn = 0;
    if (h->window) SDL_StopTextInput(h->window);
  }
}

}  // namespace

uint32_t vxHost_EventWindowId(const SDL_Event* e) {
  if (!e) return 0;
  const uint32_t t = e->type;
  if (t >= SDL_EVENT_WINDOW_FIRST && t <= SDL_EVENT_WINDOW_LAST) return e->window.windowID;
  switch (t) {
    case SDL_EVENT_KEY_DOWN:
    case SDL_EVENT_KEY_UP:
      return e->key.windowID;
    case SDL_EVENT_TEXT_EDITING:
      return e->edit.windowID;
    case SDL_EVENT_TEXT_INPUT:
      return e->text.windowID;
    case SDL_EVENT_MOUSE_MOTION:
      return e->motion.windowID;
    case SDL_EVENT_MOUSE_BUTTON_DOWN:
    case SDL_EVENT_MOUSE_BUTTON_UP:
      return e->button.windowID;
    case SDL_EVENT_MOUSE_WHEEL:
      return e->wheel.windowID;
    case SDL_EVENT_DROP_BEGIN:
    case SDL_EVENT_DROP_FILE:
    case SDL_EVENT_DROP_TEXT:
    case SDL_EVENT_DROP_COMPLETE:
    case SDL_EVENT_DROP_POSITION:
      return e->drop.windowID;
    default:
      return 0;
  }
}

namespace {

// The host an event names by its window, or the in-window host drawn inside
// that window that is to receive it; the adjusted event is then `*copy` and
// `*ev` points at it.
VX_HOST* FoundTarget(const SDL_Event* event, SDL_Event* copy, SDL_Event** ev) {
  const uint32_t winId = vxHost_EventWindowId(event);
  VX_HOST* target = winId ? vxHost_FromWindowId(winId) : nullptr;
  if (target && !target->inWindow && DrawsInWindowHosts(target) && g_inWindow.translate) {
    target = g_inWindow.translate(target, event, copy);
    if (ev) *ev = copy;
  }
  return target;
}

}  // namespace

VX_HOST* vxHost_KeyEventTarget(const SDL_Event* event) {
  if (!event) return nullptr;
  SDL_Event copy;
  return KeyEventTarget(FoundTarget(event, &copy, nullptr), vxHost_EventWindowId(event));
}

void vxHost_DispatchEvent(VX_HOST* caller, SDL_Event* event) {
  if (!event) return;
  if (g_primaryFilter && g_primaryFilter(event)) return;
  for (VX_EVENT_FILTER f : g_filters)
    if (f && f(event)) return;
  const bool inWindowMode = vxHost_IsVirtual();
  if (inWindowMode && g_inWindow.filter && g_inWindow.filter(event)) return;

  SDL_Event copy;
  SDL_Event* ev = event;
  VX_HOST* target = FoundTarget(event, &copy, &ev);
  if (Tracing()) Trace(*ev, vxHost_EventWindowId(event), target);

  const uint32_t type = ev->type;
  if (type == SDL_EVENT_QUIT) {
    // A quit (also raised by SIGINT and SIGTERM) asks every window to close
    // the way its close button does, so close-request callbacks can ask about
    // unsaved work or refuse; windows without one are marked to close.
    std::vector<VX_HOST*> hosts = Hosts();
    bool callerListed = false;
    ++g_quitAsking;
    for (size_t i = hosts.size(); i-- > 0;) {
      VX_HOST* h = hosts[i];
      if (h == caller) callerListed = true;
      if (!Listed(h) || h->closed) continue;
      RequestClose(h);
    }
    if (caller && !callerListed && !caller->closed) RequestClose(caller);
    --g_quitAsking;
    return;
  }
  if (type == SDL_EVENT_MOUSE_BUTTON_DOWN && SecondClickAfterPopup(target, *event)) {
    g_droppedReleases |= 1u << (event->button.button & 31);
    return;
  }
  if (type == SDL_EVENT_MOUSE_BUTTON_UP && (g_droppedReleases & (1u << (event->button.button & 31)))) {
    g_droppedReleases &= ~(1u << (event->button.button & 31));
    return;
  }
  if (type == SDL_EVENT_MOUSE_BUTTON_DOWN) {
    ++g_pressSerial;
    NotePress(target);
    bool swallow = false;
    std::vector<VX_HOST*>& hosts = Hosts();
    for (size_t i = hosts.size(); i-- > 0;) {
      if (i >= hosts.size()) continue;
      VX_HOST* p = hosts[i];
      if (p->kind != VX_HOST_POPUP || p->closed || p->hidden) continue;
      if (target == p || OwnedThrough(target, p)) continue;
      if (!p->clickPassesThrough) swallow = true;
      vxHost_Close(p);
    }
    if (swallow && !(target && target->kind == VX_HOST_POPUP)) return;
  } else if (type == SDL_EVENT_KEY_DOWN || type == SDL_EVENT_KEY_UP || type == SDL_EVENT_TEXT_EDITING ||
             type == SDL_EVENT_TEXT_INPUT) {
    if (inWindowMode && g_inWindow.keyFirst && g_inWindow.keyFirst(target, ev)) return;
    target = KeyEventTarget(target, vxHost_EventWindowId(event));
  } else if (type != 0 && type == g_focusCheckType.load()) {
    SDL_Window* focused = SDL_GetKeyboardFocus();
    for (VX_HOST* h : Hosts())
      if (focused && h->window == focused) return;
    std::vector<VX_HOST*>& hosts = Hosts();
    for (size_t i = hosts.size(); i-- > 0;) {
      if (i >= hosts.size()) continue;
      VX_HOST* p = hosts[i];
      if (p->kind == VX_HOST_POPUP && !p->closed && !p->hidden && !p->staysOpen) vxHost_Close(p);
    }
    return;
  } else if (type != 0 && type == vxHost_TimerEventType()) {
    DeliverWidgetTimer(*ev);
    return;
  }

  if (!target || target->closed) return;
  ++g_depth;
  vxHost_RouteEvent(target, ev);
  --g_depth;
  if (inWindowMode && g_inWindow.afterRoute && Listed(target) && !target->closed)
    g_inWindow.afterRoute(target, ev);
}

void vxHost_RouteEvent(VX_HOST* host, SDL_Event* event) {
  if (!host || !event) return;
  const uint32_t t = event->type;
  if (t >= SDL_EVENT_WINDOW_FIRST && t <= SDL_EVENT_WINDOW_LAST) {
    RouteWindowEvent(host, *event);
    return;
  }
  switch (t) {
    case SDL_EVENT_KEY_DOWN:
    case SDL_EVENT_KEY_UP:
      RouteKey(host, *event);
      break;
    case SDL_EVENT_TEXT_INPUT:
    case SDL_EVENT_TEXT_EDITING:
      RouteText(host, *event);
      break;
    case SDL_EVENT_MOUSE_MOTION:
      RouteMotion(host, *event);
      break;
    case SDL_EVENT_MOUSE_BUTTON_DOWN:
    case SDL_EVENT_MOUSE_BUTTON_UP:
      RouteButton(host, *event);
      break;
    case SDL_EVENT_MOUSE_WHEEL:
      RouteWheel(host, *event);
      break;
    case SDL_EVENT_DROP_BEGIN:
    case SDL_EVENT_DROP_FILE:
    case SDL_EVENT_DROP_TEXT:
    case SDL_EVENT_DROP_COMPLETE:
      RouteDrop(host, *event);
      break;
    default:
      break;
  }
}

bool vxHost_QuitAsking() { return g_quitAsking > 0; }

void vxHost_SetEventFilter(VX_EVENT_FILTER filter) { g_primaryFilter = filter; }

void vxHost_AddEventFilter(VX_EVENT_FILTER filter) {
  if (!filter) return;
  for (VX_EVENT_FILTER f : g_filters)
    if (f == filter) return;
  for (VX_EVENT_FILTER& f : g_filters)
    if (!f) {
      f = filter;
      return;
    }
}

VX_WIDGET* vxHost_Focus(VX_HOST* host) { return host ? host->focus : nullptr; }

void vxHost_SetFocus(VX_HOST* host, VX_WIDGET* node) {
  if (!host) return;
  if (node && (node->host != host || !vxWidget_IsEnabled(node) || !vxWidget_IsVisible(node))) return;
  if (node == host->focus) return;
  VX_WIDGET* old = host->focus;
  host->focus = node;
  if (old) {
    VX_EVENT ev = MakeEvent(VX_EV_FOCUSOUT);
    ev.other = node;
    vxWidget_Send(old, &ev);
  }
  if (node) {
    VX_EVENT ev = MakeEvent(VX_EV_FOCUSIN);
    ev.other = old;
    vxWidget_Send(node, &ev);
  }
  vxHost_UpdateTextInput(host);
}

VX_WIDGET* vxHost_Capture(VX_HOST* host) { return host ? host->capture : nullptr; }

void vxWidget_SetCapture(VX_WIDGET* node) {
  if (!node || !node->host) return;
  VX_HOST* h = node->host;
  if (h->capture == node) return;
  if (VX_WIDGET* old = h->capture) {
    h->capture = nullptr;
    SendKind(old, VX_EV_CAPTURELOST);
  }
  h->capture = node;
  h->systemCapture = SDL_CaptureMouse(true) ? 1 : 0;
}

void vxHost_ReleaseCapture(VX_HOST* host) { DropCapture(host, nullptr); }

void vxHost_SetHover(VX_HOST* host, VX_WIDGET* node) {
  if (!host || host->hover == node) return;
  VX_WIDGET* old = host->hover;
  host->hover = node;
  if (old) SendKind(old, VX_EV_LEAVE);
  if (node && vxWidget_IsEnabled(node)) SendKind(node, VX_EV_ENTER);
  if (g_hoverHook) g_hoverHook(host, node);
}

void vxHost_SetHoverHook(VX_HOVER_HOOK hook) { g_hoverHook = hook; }

void vxHost_AddCoveredHook(VX_COVERED_HOOK hook) {
  for (VX_COVERED_HOOK& slot : g_coveredHooks) {
    if (slot == hook) return;
    if (!slot) {
      slot = hook;
      return;
    }
  }
}
void vxHost_NotifyCovered(VX_HOST* host) {
  if (!host) return;
  for (VX_COVERED_HOOK hook : g_coveredHooks)
    if (hook) hook(host);
}

void vxHost_UpdateCursor(VX_HOST* host) {
  if (!host) return;
  VX_WIDGET* n = host->capture ? host->capture : host->hover;
  int32_t kind = 0;
  if (n && vxWidget_IsEnabled(n)) kind = n->cursorKind;
  if (kind < 0 || kind > 8) kind = 0;
  if (kind == g_cursorKind) return;
  if (!g_cursors[kind]) g_cursors[kind] = SDL_CreateSystemCursor(kSystemCursors[kind]);
  if (g_cursors[kind]) SDL_SetCursor(g_cursors[kind]);
  g_cursorKind = kind;
}

int32_t vxHost_PressSerial() { return g_pressSerial; }

VX_HOST* vxHost_KeysCameFrom(VX_HOST* host, int32_t press) {
  const KeyHandOver& k = g_handOver;
  if (!host || !k.from || k.to != host->windowId) return nullptr;
  if (k.press != press) return nullptr;
  VX_HOST* from = vxHost_FromWindowId(k.from);
  if (!from || from == host || from->closed || !from->window ||
      (SDL_GetWindowFlags(from->window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)))
    return nullptr;
  return from;
}

namespace {

// A popup with a window of its own that takes the keyboard is typed into
// through the window that holds the system's keyboard, its owner's, and is
// handed the keys and text from there. SDL makes text only for a window that
// started text input, so the owner's window takes text while such a popup's
// focus does, whatever the owner's own focus is: a picker opened over the
// start page or the explorer gets what is typed into its filter.
bool TypedThroughOwner(const VX_HOST* h) {
  return h->kind == VX_HOST_POPUP && !h->keyboardless && !h->inWindow && h->owner;
}

VX_WIDGET* LentTextFocus(const VX_HOST* owner) {
  for (VX_HOST* p : Hosts())
    if (p->owner == owner && TypedThroughOwner(p) && !p->closed && !p->hidden && p->focus && p->focus->acceptsText)
      return p->focus;
  return nullptr;
}

void UpdateOwnTextInput(VX_HOST* host) {
  if (host->keyboardless) {
    FollowOwnersTextInput(host);
    return;
  }
  VX_WIDGET* f = host->focus;
  if (!(f && f->acceptsText))
    if (VX_WIDGET* lent = LentTextFocus(host)) f = lent;
  const bool inWindowMode = vxHost_IsVirtual();
  if (f && f->acceptsText) {
    if (host->textInputOn && f->inputKind == host->textInputKind) return;
    if (host->textInputOn) {
      if (host->window) SDL_StopTextInput(host->window);
      if (SDL_HasScreenKeyboardSupport()) {
        // Let the on-screen keyboard close before it opens with the new layout.
        host->textInputKind = f->inputKind;
        if (inWindowMode && g_inWindow.setTextInputArea) g_inWindow.setTextInputArea(host, f, 0);
        vxWidget_SetTimer(host->root, kTextInputTimerId, 120);
        return;
      }
    }
    host->textInputOn = 1;
    if (inWindowMode && g_inWindow.setTextInputArea) g_inWindow.setTextInputArea(host, f, 0);
    StartTextInput(host, f->inputKind);
    return;
  }
  vxWidget_KillTimer(host->root, kTextInputTimerId);
  if (host->textInputOn) {
    host->textInputOn = 0;
    if (host->window) SDL_StopTextInput(host->window);
  }
}

}  // namespace

void vxHost_UpdateTextInput(VX_HOST* host) {
  if (!host) return;
  UpdateOwnTextInput(host);
  if (TypedThroughOwner(host) && !host->owner->closed) vxHost_UpdateTextInput(host->owner);
}

void vxWidget_SetTextInputRect(VX_WIDGET* node, const VXRECT* caret, int32_t cursorOffset) {
  if (!node || !caret || !node->host) return;
  VX_HOST* h = node->host;
  if (vxHost_IsVirtual()) {
    if (g_inWindow.setTextInputArea) g_inWindow.setTextInputArea(h, node, cursorOffset + caret->left);
    return;
  }
  if (!h->window) return;
  VXRECT at;
  vxWidget_WindowRect(node, &at);
  const double d = h->density;
  const int32_t insetX = RoundEven(h->safeInsetX / d), insetY = RoundEven(h->safeInsetY / d);
  const int32_t l = RoundEven((caret->left + at.left) / d) + insetX;
  const int32_t t = RoundEven((caret->top + at.top) / d) + insetY;
  const int32_t r = RoundEven((caret->right + at.left) / d) + insetX;
  const int32_t b = RoundEven((caret->bottom + at.top) / d) + insetY;
  const SDL_Rect area{l, t, r - l, b - t};
  SDL_SetTextInputArea(h->window, &area, RoundEven(cursorOffset / d));
}

int32_t vxHost_DispatchDepth() { return g_depth; }
void vxHost_BeginCallOut() { ++g_depth; }
void vxHost_EndCallOut() { --g_depth; }

void vxHost_SetInWindowHooks(const VX_INWINDOW_HOOKS* hooks) {
  if (hooks) g_inWindow = *hooks;
  else g_inWindow = VX_INWINDOW_HOOKS{};
}
