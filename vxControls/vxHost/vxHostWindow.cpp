// Host windows: the program-wide host list, the four kinds of host (native
// SDL windows or, in the in-window mode, rectangles inside a native host),
// showing, hiding, closing and freeing them, client size, scale and density,
// popup placement and the small callback registries.
#include <SDL3/SDL.h>
#include <SDL3_ttf/SDL_ttf.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "base/text.h"
#include "platform/os.h"
#include "platform/window_map.h"
#include "platform/window_title.h"
#include "vxControls/vxHost/vxHostInternal.h"
#include "vxControls/vxPaint/vxPaint.h"

namespace {

VX_RENDERER_DESTROY_HOOK g_rendererDestroyHook = nullptr;
VX_FONT_OPEN_HOOK g_fontOpen = nullptr;
VX_FONT_CLOSE_HOOK g_fontClose = nullptr;
uint32_t g_nextInWindowId = kFirstInWindowId;
int g_virtual = -1;  // -1 not read yet

// Rounds to the nearest integer, ties to even (the FPU's default mode).
int32_t RoundEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

float PositiveOr1(float v) { return v > 0.0f ? v : 1.0f; }

// The first listed native host that is not closed.
VX_HOST* FirstNativeHost() {
  for (VX_HOST* h : vxhost::Hosts())
    if (!h->inWindow && !h->closed) return h;
  return nullptr;
}

bool WindowHidden(SDL_Window* w) { return w && (SDL_GetWindowFlags(w) & SDL_WINDOW_HIDDEN) != 0; }

// SDL has just given the window its title; on an X server a title outside
// ASCII only reaches the window manager through our own UTF-8 property.
void ShowTitleOnX11(SDL_Window* w, const std::string& utf8) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!w || !driver || std::strcmp(driver, "x11") != 0) return;
  const SDL_PropertiesID props = SDL_GetWindowProperties(w);
  vx::SetX11WindowTitle(SDL_GetPointerProperty(props, SDL_PROP_WINDOW_X11_DISPLAY_POINTER, nullptr),
                        static_cast<uint64_t>(SDL_GetNumberProperty(props, SDL_PROP_WINDOW_X11_WINDOW_NUMBER, 0)),
                        utf8);
}

// What an in-window host's change of place, size or visibility costs its
// carrier: a popup or tooltip its own rectangle, a main window or dialog
// (in-window only in the virtual mode, which paints whole) the carrier.
void InvalidateCarrier(VX_HOST* h) {
  if (!h->realHost) return;
  if (h->kind == VX_HOST_POPUP || h->kind == VX_HOST_TOOLTIP)
    vxhost::InvalidateArea(h->realHost, VXRECT{h->x, h->y, h->x + h->width, h->y + h->height});
  else
    vxHost_Invalidate(h->realHost);
}

// The part of the set-up shared by native and in-window hosts.
void FinishSetup(VX_HOST* h) {
  VX_WIDGET* root = new VX_WIDGET{};
  root->host = h;
  root->enabled = 1;
  root->visible = 1;
  root->clipChildren = 1;
  h->root = root;
  vxHost_UpdateLayout(h);
  vxhost::EnsureTimerEventType();
  if (static_cast<int>(vxhost::Hosts().size()) < kMaxHosts) vxhost::Hosts().push_back(h);
  vxhost::InstallEventWatch();
}

// True when the render-driver hint names the software renderer first.
bool SoftwareRendererChosen() {
  const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (!hint) return false;
  const size_t n = std::strlen("software");
  return SDL_strncasecmp(hint, "software", n) == 0 && (hint[n] == '\0' || hint[n] == ',');
}

// Glyph atlases of 512 pixels square: SDL3_ttf's default of 1024 is a 4 MB
// texture zeroed when the first text is drawn, most of it never used by an
// interface (further atlases are added as they fill).
TTF_TextEngine* CreateTextEngine(SDL_Renderer* renderer) {
  SDL_PropertiesID props = SDL_CreateProperties();
  if (!props) return TTF_CreateRendererTextEngine(renderer);
  SDL_SetPointerProperty(props, TTF_PROP_RENDERER_TEXT_ENGINE_RENDERER, renderer);
  SDL_SetNumberProperty(props, TTF_PROP_RENDERER_TEXT_ENGINE_ATLAS_TEXTURE_SIZE, 512);
  TTF_TextEngine* engine = TTF_CreateRendererTextEngineWithProperties(props);
  SDL_DestroyProperties(props);
  return engine;
}

bool NativeSetup(VX_HOST* h) {
  h->windowId = SDL_GetWindowID(h->window);
  // Without a GPU, SDL's first choice is OpenGL on a software rasteriser,
  // which starts slower and holds about 90 MB more than SDL's own software
  // renderer. At the default priority: SDL_RENDER_DRIVER still decides.
  static const bool gpu = vx::HasGpuRenderDevice();
  if (!gpu && !SDL_GetHint(SDL_HINT_RENDER_DRIVER))
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
  // SDL would otherwise carry the software renderer's frame in a GPU texture
  // of a second, hidden renderer, loading the whole GL stack (on a machine
  // without a GPU, a software GL built on LLVM) just to present it. At the
  // default priority, so SDL_FRAMEBUFFER_ACCELERATION in the environment
  // still decides.
  if (SoftwareRendererChosen())
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  h->renderer = SDL_CreateRenderer(h->window, nullptr);
  if (!h->renderer) return false;
  // The software renderer has just made the window's surface its target.
  const char* driver = SDL_GetRendererName(h->renderer);
  if (driver && std::strcmp(driver, SDL_SOFTWARE_RENDERER) == 0 && SDL_WindowHasSurface(h->window))
    if (SDL_Surface* frame = SDL_GetWindowSurface(h->window)) {
      h->framePixels = frame->pixels;
      h->frameBytes = static_cast<size_t>(frame->pitch) * static_cast<size_t>(frame->h);
    }
  SDL_SetRenderDrawBlendMode(h->renderer, SDL_BLENDMODE_BLEND);
  h->textEngine = CreateTextEngine(h->renderer);
  FinishSetup(h);
  return true;
}

void InWindowSetup(VX_HOST* h, VX_HOST* carrier, int32_t x, int32_t y, int32_t w, int32_t ht) {
  h->inWindow = 1;
  h->realHost = carrier;
  h->window = carrier->window;
  h->renderer = carrier->renderer;
  h->textEngine = carrier->textEngine;
  h->windowId = g_nextInWindowId++;
  h->x = x;
  h->y = y;
  h->width = w;
  h->height = ht;
  h->density = carrier->density;
  if (h->requestedScale > 0.0f) h->scale = h->requestedScale;
  else if (h->owner) h->scale = h->owner->scale;
  else h->scale = carrier->scale;
  FinishSetup(h);
}

void OpenDefaultFont(VX_HOST* h, const std::u16string& name) {
  if (!name.empty() && g_fontOpen) h->defaultFont = g_fontOpen(h, name, 9.0f);
}

SDL_HitTestResult DragHitTest(SDL_Window*, const SDL_Point* p, void* data) {
  VX_HOST* h = static_cast<VX_HOST*>(data);
  const float px = static_cast<float>(p->x) * h->density;
  const float py = static_cast<float>(p->y) * h->density;
  if (!vxRect_ContainsPoint(&h->dragRect, px, py)) return SDL_HITTEST_NORMAL;
  VX_WIDGET* n = vxHost_HitTest(h, px, py);
  return (!n || !n->tabStop) ? SDL_HITTEST_DRAGGABLE : SDL_HITTEST_NORMAL;
}

// SDL shows a window again where it last stood by moving its frame there
// less the frame's borders while mapping it; a window manager that takes
// that move as the client's place (openbox does) leaves it a title bar
// higher each time, so a dialog shown again and again climbed the screen.
// Where the window came up elsewhere, it is moved back; openbox leaves a
// move unanswered that asks for what the mapping's move asked, as the move
// back does, so the window steps one pixel aside first.
void ShowAtHiddenPlace(VX_HOST* h) {
  if (SDL_GetWindowFlags(h->window) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN)) return;
  SDL_SyncWindow(h->window);
  int x = 0, y = 0;
  SDL_GetWindowPosition(h->window, &x, &y);
  if (x == h->hiddenX && y == h->hiddenY) return;
  SDL_SetWindowPosition(h->window, h->hiddenX + 1, h->hiddenY);
  SDL_SyncWindow(h->window);
  SDL_SetWindowPosition(h->window, h->hiddenX, h->hiddenY);
  SDL_SyncWindow(h->window);
}

// The first frame writes every pixel of the framebuffer, fresh memory that
// costs a page fault per page on first touch (600 of them, some 5 ms, for a
// window of 960 by 640): a thread takes them while showing waits for the
// system to map the window, which leaves this one idle. Joined as soon as
// the window shows; the thread touches no byte, nor anything of the host's.
// Once: a window already shown has no wait to fill, only the join to wait.
std::thread PrefaultFirstFrame(VX_HOST* h) {
  constexpr size_t kWorthAThread = 512 * 1024;
  void* pixels = h->framePixels;
  h->framePixels = nullptr;
  if (h->framesPresented > 0 || !pixels || h->frameBytes < kWorthAThread || !WindowHidden(h->window)) return {};
  try {
    return std::thread(vx::PrefaultPages, pixels, h->frameBytes);
  } catch (...) {
    return {};  // no thread: the faults come with the first frame, as they did
  }
}

// The first-frame prefault of a window vxHost_BeginShow began to show,
// until its vxHost_Show, or the host's end, joins it.
struct EarlyShow {
  VX_HOST* host = nullptr;
  std::thread prefault;
};
EarlyShow g_earlyShow;

void JoinEarlyPrefault(VX_HOST* h) {
  if (g_earlyShow.host != h) return;
  if (g_earlyShow.prefault.joinable()) g_earlyShow.prefault.join();
  g_earlyShow.host = nullptr;
}

// Hides as closing and hiding share it; popups keep their hidden flag.
void HideWindowOf(VX_HOST* h) {
  if (h->inWindow) {
    h->shown = 0;
    InvalidateCarrier(h);
  } else if (h->window) {
    if (h->kind == VX_HOST_DIALOG && h->owner && h->owner->window &&
        SDL_GetKeyboardFocus() == h->window && !WindowHidden(h->owner->window)) {
      SDL_RaiseWindow(h->owner->window);
    }
    if (!WindowHidden(h->window)) {
      SDL_GetWindowPosition(h->window, &h->hiddenX, &h->hiddenY);
      h->hasHiddenPlace = 1;
    }
    SDL_HideWindow(h->window);
  }
  if (h->owner) vxHost_Invalidate(h->owner);
}

// The usable area of each display as the system last gave it. Asking costs
// a round trip to the X server (it reads the work-area property), which a
// completion list placed on a keystroke would pay on every key; the areas
// change only with the displays, whose events bump the generation (from
// whatever thread pushes them) and so drop them all. UI thread only but
// for the generation.
struct UsableArea {
  SDL_DisplayID display = 0;
  SDL_Rect area{};
};
std::vector<UsableArea> g_usableAreas;
uint32_t g_usableAreasGeneration = 0;
std::atomic<uint32_t> g_displayGeneration{0};
vxhost::UsableBoundsFn g_usableBounds = nullptr;  // null: SDL_GetDisplayUsableBounds

}  // namespace

namespace vxhost {

bool UsableBounds(uint32_t display, SDL_Rect* out) {
  if (!display || !out) return false;
  const uint32_t generation = g_displayGeneration.load(std::memory_order_acquire);
  if (generation != g_usableAreasGeneration) {
    g_usableAreas.clear();
    g_usableAreasGeneration = generation;
  }
  for (const UsableArea& a : g_usableAreas)
    if (a.display == display) {
      *out = a.area;
      return true;
    }
  SDL_Rect area{};
  // A failed answer is not kept: the next placement asks again.
  if (!(g_usableBounds ? g_usableBounds(display, &area) : SDL_GetDisplayUsableBounds(display, &area))) return false;
  g_usableAreas.push_back({display, area});
  *out = area;
  return true;
}

void DisplaysChanged() { g_displayGeneration.fetch_add(1, std::memory_order_release); }

void SetUsableBoundsForTests(UsableBoundsFn fn) {
  g_usableBounds = fn;
  DisplaysChanged();
}

std::vector<VX_HOST*>& Hosts() {
  static std::vector<VX_HOST*> hosts;
  return hosts;
}

void NotifyResized(VX_HOST* h) {
  if (h->onResize) h->onResize(h);
  for (int i = 0; i < 4; ++i)
    if (h->listeners[i]) h->listeners[i](h, h->listenerData[i]);
}

void CloseHostFont(TTF_Font* font) {
  if (!font) return;
  vxFont_ForgetFallbacksLater(font);
  if (g_fontClose) g_fontClose(font);
  else TTF_CloseFont(font);
}

void ApplyScaleChange(VX_HOST* h) {
  const float oldScale = h->scale;
  if (!h->inWindow && h->window) h->density = PositiveOr1(SDL_GetWindowPixelDensity(h->window));
  float newScale;
  if (h->requestedScale > 0.0f) newScale = h->requestedScale;
  else if (h->owner && h->kind != VX_HOST_DIALOG) newScale = h->owner->scale;
  else newScale = h->window ? PositiveOr1(SDL_GetWindowDisplayScale(h->window)) : 1.0f;
  if (newScale == oldScale) return;
  h->scale = newScale;
  const int dpi = RoundEven(96.0 * newScale);
  for (const VX_HOSTFONT& f : h->fonts)
    if (f.font) TTF_SetFontSizeDPI(f.font, f.pointSize, dpi, dpi);
  VX_EVENT ev = MakeEvent(VX_EV_SCALE);
  ev.oldScale = oldScale;
  ev.newScale = newScale;
  if (h->root) BroadcastDown(h->root, ev);
  if (h->onScale) h->onScale(h);
  NotifyResized(h);
  vxHost_Invalidate(h);
}

void FreeHost(VX_HOST* c) {
  JoinEarlyPrefault(c);
  // Owned hosts first; in-window hosts carried by this one cannot outlive it either.
  for (;;) {
    VX_HOST* child = nullptr;
    for (VX_HOST* h : Hosts())
      if (h != c && (h->owner == c || h->realHost == c)) {
        child = h;
        break;
      }
    if (!child) break;
    FreeHost(child);
  }
  if (c->systemCapture) {
    SDL_CaptureMouse(false);
    c->systemCapture = 0;
  }
  if (VX_WIDGET* root = c->root) {
    while (root->firstChild) vxWidget_Destroy(root->firstChild);
    KillAllTimers(root);
    delete root;
    c->root = nullptr;
  }
  c->hover = c->focus = c->capture = c->lastPress = nullptr;
  for (const VX_HOSTFONT& f : c->fonts) CloseHostFont(f.font);
  c->fonts.clear();
  std::vector<VX_HOST*>& hosts = Hosts();
  for (size_t i = 0; i < hosts.size(); ++i)
    if (hosts[i] == c) {
      hosts.erase(hosts.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  if (InWindowHooks().hostFreed) InWindowHooks().hostFreed(c);
  NoteHostFreed(c);
  NoteWindowFreed(c);
  if (c->inWindow) {
    InvalidateCarrier(c);
  } else {
    if (c->textEngine) TTF_DestroyRendererTextEngine(c->textEngine);
    if (c->renderer) {
      if (g_rendererDestroyHook) g_rendererDestroyHook(c->renderer);
      SDL_DestroyRenderer(c->renderer);
    }
    if (c->window) SDL_DestroyWindow(c->window);
  }
  delete c;
}

}  // namespace vxhost

using namespace vxhost;

VX_HOST* vxHost_Create(const std::u16string& title, int32_t width, int32_t height,
                       const std::u16string& defaultFont, float requestedScale) {
  VX_HOST* h = new VX_HOST{};
  h->kind = VX_HOST_MAIN;
  h->requestedScale = requestedScale;
  if (vxHost_IsVirtual()) {
    if (VX_HOST* n = FirstNativeHost()) {
      h->background = n->background;
      h->title = title;
      InWindowSetup(h, n, 0, 0, n->root ? n->root->width : 0, n->root ? n->root->height : 0);
      OpenDefaultFont(h, defaultFont);
      return h;
    }
  }
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  const std::string t8 = vx::U8(title);
  h->window = SDL_CreateWindow(t8.c_str(), width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN | SDL_WINDOW_HIGH_PIXEL_DENSITY);
  if (!h->window) {
    delete h;
    return nullptr;
  }
  ShowTitleOnX11(h->window, t8);
  h->density = PositiveOr1(SDL_GetWindowPixelDensity(h->window));
  h->scale = requestedScale > 0.0f ? requestedScale : PositiveOr1(SDL_GetWindowDisplayScale(h->window));
  SDL_SetWindowSize(h->window, RoundEven(width * static_cast<double>(h->scale) / h->density),
                    RoundEven(height * static_cast<double>(h->scale) / h->density));
  if (!NativeSetup(h)) {
    SDL_DestroyWindow(h->window);
    delete h;
    return nullptr;
  }
  OpenDefaultFont(h, defaultFont);
  return h;
}

VX_HOST* vxHost_CreatePopup(VX_HOST* owner, int32_t x, int32_t y, int32_t width, int32_t height,
                            int32_t kind, uint64_t extraWindowFlags) {
  if (width <= 0 || height <= 0 || !owner) return nullptr;
  VX_HOST* h = new VX_HOST{};
  h->kind = kind;
  h->owner = owner;
  h->defaultFont = owner->defaultFont;
  h->background = owner->background;
  h->leavesKeys = (extraWindowFlags & SDL_WINDOW_NOT_FOCUSABLE) != 0 ? 1 : 0;
  if (vxHost_PopupsInWindow()) {
    VX_HOST* carrier = owner;
    if (owner->inWindow) {
      x += owner->x;
      y += owner->y;
      carrier = owner->realHost;
    }
    InWindowSetup(h, carrier, x, y, width, height);
    return h;
  }
  SDL_WindowFlags flags = static_cast<SDL_WindowFlags>(extraWindowFlags);
  flags |= (kind == VX_HOST_TOOLTIP ? SDL_WINDOW_TOOLTIP : SDL_WINDOW_POPUP_MENU);
  flags |= SDL_WINDOW_HIDDEN | SDL_WINDOW_HIGH_PIXEL_DENSITY;
  if (owner->window && (SDL_GetWindowFlags(owner->window) & SDL_WINDOW_ALWAYS_ON_TOP))
    flags |= SDL_WINDOW_ALWAYS_ON_TOP;
  const double d = owner->density;
  h->window = SDL_CreatePopupWindow(owner->window, RoundEven(x / d), RoundEven(y / d),
                                    RoundEven(width / d), RoundEven(height / d), flags);
  if (!h->window) {
    if (Tracing()) {
      std::printf("SDL_CreatePopupWindow failed: %s\n", SDL_GetError());
      std::fflush(stdout);
    }
    delete h;
    return nullptr;
  }
  h->density = PositiveOr1(SDL_GetWindowPixelDensity(h->window));
  h->scale = owner->scale;
  h->keyboardless = (extraWindowFlags & SDL_WINDOW_NOT_FOCUSABLE) != 0 ? 1 : 0;
  if (!NativeSetup(h)) {
    SDL_DestroyWindow(h->window);
    delete h;
    return nullptr;
  }
  return h;
}

bool vxHost_FitsInWindow(VX_HOST* owner, int32_t x, int32_t y, int32_t width, int32_t height) {
  if (width <= 0 || height <= 0 || !owner) return false;
  VX_HOST* carrier = owner->inWindow ? owner->realHost : owner;
  if (!carrier || !carrier->renderer || !carrier->root || carrier->closed) return false;
  if (owner->inWindow) {
    x += owner->x;
    y += owner->y;
  }
  return x >= 0 && y >= 0 && x + width <= carrier->root->width && y + height <= carrier->root->height;
}

VX_HOST* vxHost_CreateCarriedPopup(VX_HOST* owner, int32_t x, int32_t y, int32_t width, int32_t height,
                                   int32_t kind) {
  if (!vxHost_FitsInWindow(owner, x, y, width, height)) return nullptr;
  VX_HOST* carrier = owner->inWindow ? owner->realHost : owner;
  if (owner->inWindow) {
    x += owner->x;
    y += owner->y;
  }
  VX_HOST* h = new VX_HOST{};
  h->kind = kind;
  h->owner = owner;
  h->defaultFont = owner->defaultFont;
  h->background = owner->background;
  InWindowSetup(h, carrier, x, y, width, height);
  return h;
}

VX_HOST* vxHost_CreateDialog(VX_HOST* owner, const std::u16string& title, int32_t width,
                             int32_t height, bool borderless) {
  VX_HOST* h = new VX_HOST{};
  h->kind = VX_HOST_DIALOG;
  h->owner = owner;
  if (owner) {
    h->defaultFont = owner->defaultFont;
    h->background = owner->background;
    h->requestedScale = owner->requestedScale;
  }
  if (vxHost_IsVirtual()) {
    VX_HOST* carrier = owner ? (owner->inWindow ? owner->realHost : owner) : FirstNativeHost();
    if (carrier) {
      const int32_t rw = carrier->root ? carrier->root->width : 0;
      const int32_t rh = carrier->root ? carrier->root->height : 0;
      if (width > rw) width = rw;
      if (height > rh) height = rh;
      h->title = title;
      InWindowSetup(h, carrier, (rw - width) / 2, (rh - height) / 2, width, height);
      return h;
    }
  }
  const double d = owner ? owner->density : 1.0;
  const std::string t8 = vx::U8(title);
  SDL_WindowFlags flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_HIGH_PIXEL_DENSITY;
  if (borderless) flags |= SDL_WINDOW_BORDERLESS;
  h->window = SDL_CreateWindow(t8.c_str(), RoundEven(width / d), RoundEven(height / d), flags);
  if (!h->window) {
    delete h;
    return nullptr;
  }
  ShowTitleOnX11(h->window, t8);
  h->density = PositiveOr1(SDL_GetWindowPixelDensity(h->window));
  h->scale = h->requestedScale > 0.0f ? h->requestedScale
                                      : PositiveOr1(SDL_GetWindowDisplayScale(h->window));
  if (!NativeSetup(h)) {
    SDL_DestroyWindow(h->window);
    delete h;
    return nullptr;
  }
  // Only once the renderer exists: making one may make the native window
  // anew (for OpenGL), at the position of its creation, the screen's centre.
  if (owner && owner->window) {
    SDL_SetWindowParent(h->window, owner->window);
    if (SDL_GetWindowFlags(owner->window) & SDL_WINDOW_ALWAYS_ON_TOP)
      SDL_SetWindowAlwaysOnTop(h->window, true);
    int ox = 0, oy = 0, ow = 0, oh = 0, dw = 0, dh = 0;
    SDL_GetWindowPosition(owner->window, &ox, &oy);
    SDL_GetWindowSize(owner->window, &ow, &oh);
    SDL_GetWindowSize(h->window, &dw, &dh);
    SDL_SetWindowPosition(h->window, ox + (ow - dw) / 2, oy + (oh - dh) / 2);
  }
  return h;
}

VX_WIDGET* vxHost_Root(VX_HOST* host) { return host ? host->root : nullptr; }

void vxHost_Show(VX_HOST* host) {
  if (!host) return;
  host->hidden = 0;
  if (host->inWindow) {
    host->shown = 1;
    InvalidateCarrier(host);
  } else if (host->window) {
    // Before the window shows: showing may move SDL's keyboard focus to it
    // and deliver keys already typed at once, whose text SDL would drop. A
    // popup typed into through its owner's window turns that one's on.
    if (host->keyboardless || host->kind == VX_HOST_POPUP) vxHost_UpdateTextInput(host);
    std::thread prefault = PrefaultFirstFrame(host);
    SDL_ShowWindow(host->window);
    if (prefault.joinable()) prefault.join();
    JoinEarlyPrefault(host);
    if (host->kind != VX_HOST_POPUP && host->hasHiddenPlace) ShowAtHiddenPlace(host);
  }
  vxHost_UpdateLayout(host);
  vxHost_Invalidate(host);
}

bool vxHost_BeginShow(VX_HOST* host) {
  if (!host || host->kind != VX_HOST_MAIN || host->inWindow || !host->window || host->framesPresented > 0 ||
      !WindowHidden(host->window) || g_earlyShow.host)
    return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return false;
  const SDL_PropertiesID props = SDL_GetWindowProperties(host->window);
  void* display = SDL_GetPointerProperty(props, SDL_PROP_WINDOW_X11_DISPLAY_POINTER, nullptr);
  const auto xwindow = static_cast<uint64_t>(SDL_GetNumberProperty(props, SDL_PROP_WINDOW_X11_WINDOW_NUMBER, 0));
  if (!vx::MapX11WindowNow(display, xwindow, host->background)) return false;
  // The faults of the first frame's pages are taken while the window maps
  // and the program builds its contents.
  g_earlyShow.host = host;
  g_earlyShow.prefault = PrefaultFirstFrame(host);
  return true;
}

void vxHost_Hide(VX_HOST* host) {
  if (!host) return;
  if (host->kind != VX_HOST_POPUP) {
    HideWindowOf(host);
    return;
  }
  // A popup hidden changes only the pixels it covered: drawn inside its
  // carrier, that rectangle of the carrier is painted again; a window of its
  // own leaves its owner's pixels as they were, and what the system lost
  // under it comes back with the expose that follows.
  host->hidden = 1;
  if (host->inWindow) {
    host->shown = 0;
    const VXRECT covered{host->x, host->y, host->x + host->width, host->y + host->height};
    if (host->realHost) InvalidateArea(host->realHost, covered);
  } else if (host->window) {
    SDL_HideWindow(host->window);
  }
  // The owner's window no longer takes text for it.
  if (host->owner && !host->owner->closed) vxHost_UpdateTextInput(host->owner);
}

int32_t vxHost_Close(VX_HOST* host) {
  if (!host || host->closed) return 0;
  std::vector<VX_HOST*>& hosts = Hosts();
  for (size_t i = hosts.size(); i-- > 0;) {
    if (i >= hosts.size()) continue;
    VX_HOST* h = hosts[i];
    if (h != host && h->owner == host && h->kind != VX_HOST_DIALOG) vxHost_Close(h);
  }
  host->closed = 1;
  DropCapture(host, nullptr);
  HideWindowOf(host);
  if (host->owner) vxHost_Invalidate(host->owner);
  // A popup's text field may have had its owner's window take text for it.
  if (host->kind == VX_HOST_POPUP && host->owner && !host->owner->closed) vxHost_UpdateTextInput(host->owner);
  return host->onClose ? host->onClose(host) : 0;
}

void vxHost_Destroy(VX_HOST* host) {
  if (!host) return;
  vxHost_Close(host);
  FreeHost(host);
}

bool vxHost_IsListed(const VX_HOST* host) {
  for (const VX_HOST* x : Hosts())
    if (x == host) return true;
  return false;
}

// Listed first: a host that was freed may be asked about, and only a listed one may be read.
bool vxHost_IsOpen(VX_HOST* host) { return host && vxHost_IsListed(host) && !host->closed; }

VX_HOST* vxHost_FromWindowId(uint32_t windowId) {
  for (VX_HOST* h : Hosts())
    if (!h->closed && h->windowId == windowId) return h;
  return nullptr;
}

uint32_t vxHost_WindowId(VX_HOST* host) { return host ? host->windowId : 0; }

bool vxHost_IsInWindow(VX_HOST* host) { return host && host->inWindow; }

bool vxHost_IsVirtual() {
  if (g_virtual < 0) {
    const char* v = SDL_getenv("VX_VIRTUAL");
    g_virtual = (v && std::strcmp(v, "1") == 0) ? 1 : 0;
  }
  return g_virtual == 1;
}

bool vxHost_PopupsInWindow() {
  if (vxHost_IsVirtual()) return true;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  for (const char* without : {"offscreen", "dummy", "kmsdrm"})
    if (std::strcmp(driver, without) == 0) return true;
  return false;
}

void vxHost_ClientSize(VX_HOST* host, int32_t* width, int32_t* height) {
  int w = 0, h = 0;
  if (host) {
    if (host->inWindow) {
      w = host->width;
      h = host->height;
    } else if (vxHost_IsVirtual() && host->root) {
      w = host->root->width;
      h = host->root->height;
    } else if (host->renderer) {
      SDL_GetRenderOutputSize(host->renderer, &w, &h);
    }
  }
  if (width) *width = w;
  if (height) *height = h;
}

void vxHost_SetTitle(VX_HOST* host, const std::u16string& title) {
  if (!host) return;
  host->title = title;
  // An in-window host shares its carrier's system window, whose caption is
  // the carrier's own.
  if (host->inWindow) {
    if (host->shown) InvalidateCarrier(host);
  } else if (host->window) {
    const std::string t8 = vx::U8(title);
    SDL_SetWindowTitle(host->window, t8.c_str());
    ShowTitleOnX11(host->window, t8);
  }
}

void vxHost_SetClientSize(VX_HOST* host, int32_t width, int32_t height) {
  if (!host) return;
  if (!host->inWindow) {
    if (host->window)
      SDL_SetWindowSize(host->window, RoundEven(width / static_cast<double>(host->density)),
                        RoundEven(height / static_cast<double>(host->density)));
    return;
  }
  VX_HOST* real = host->realHost;
  const int32_t rw = real && real->root ? real->root->width : width;
  const int32_t rh = real && real->root ? real->root->height : height;
  if (width > rw) width = rw;
  if (height > rh) height = rh;
  const bool popup = host->kind == VX_HOST_POPUP || host->kind == VX_HOST_TOOLTIP;
  if (host->shown && popup) InvalidateCarrier(host);  // the pixels it leaves
  host->width = width;
  host->height = height;
  if (host->x + width > rw) host->x = rw - width;
  if (host->y + height > rh) host->y = rh - height;
  vxHost_UpdateLayout(host);
  if (host->onResize) host->onResize(host);
  vxHost_Invalidate(host);
  if (host->shown || !popup) InvalidateCarrier(host);
}

void vxHost_MoveCarried(VX_HOST* host, int32_t x, int32_t y) {
  if (!host || !host->inWindow) return;
  if (host->x == x && host->y == y) return;
  if (host->shown) InvalidateCarrier(host);
  host->x = x;
  host->y = y;
  if (host->shown) InvalidateCarrier(host);
}

void vxHost_Center(VX_HOST* host) {
  if (!host || !host->inWindow || !host->realHost || !host->realHost->root) return;
  host->x = (host->realHost->root->width - host->width) / 2;
  host->y = (host->realHost->root->height - host->height) / 2;
  vxHost_Invalidate(host->realHost);
}

void vxHost_UpdateLayout(VX_HOST* host) {
  if (!host) return;
  int cw = 0, ch = 0;
  if (host->inWindow) {
    cw = host->width;
    ch = host->height;
  } else {
    if (host->renderer) SDL_GetRenderOutputSize(host->renderer, &cw, &ch);
    host->safeInsetX = host->safeInsetY = 0;
    if (vxHost_IsVirtual()) {
      SDL_Rect area{};
      if (host->window && SDL_GetWindowSafeArea(host->window, &area) && area.w > 0 && area.h > 0) {
        const double d = host->density;
        host->safeInsetX = RoundEven(area.x * d);
        host->safeInsetY = RoundEven(area.y * d);
        cw = RoundEven(area.w * d);
        ch = RoundEven(area.h * d);
      }
      if (const char* inset = SDL_getenv("VX_SAFE_INSET")) {
        int commas = 0;
        for (const char* p = inset; *p; ++p) commas += (*p == ',');
        if (commas == 3) {
          int v[4] = {0, 0, 0, 0};
          const char* p = inset;
          for (int i = 0; i < 4; ++i) {
            v[i] = static_cast<int>(std::strtol(p, nullptr, 10));
            p = std::strchr(p, ',');
            if (!p) break;
            ++p;
          }
          host->safeInsetX = v[0];
          host->safeInsetY = v[1];
          cw -= v[0] + v[2];
          ch -= v[1] + v[3];
        }
      }
    }
  }
  if (host->root) {
    host->root->x = 0;
    host->root->y = 0;
    host->root->width = cw;
    host->root->height = ch;
  }
}

int32_t vxHost_Scale(VX_HOST* host, int32_t value) {
  if (!host) return value;
  return RoundEven(static_cast<double>(value) * static_cast<double>(host->scale));
}

void vxHost_Invalidate(VX_HOST* host) {
  if (!host) return;
  host->dirty = 1;
  host->damagePartial = 0;
}

void vxHost_PlacePopup(VX_HOST* host, const VXRECT* anchor, int32_t w, int32_t h, bool beside,
                       int32_t* outX, int32_t* outY) {
  if (!host || !anchor) return;
  const VXRECT a = *anchor;
  int32_t x = beside ? a.right : a.left;
  int32_t y = beside ? a.top : a.bottom;
  if (!vxHost_IsVirtual() && !host->inWindow) {
    SDL_Rect u{};
    const SDL_DisplayID display = host->window ? SDL_GetDisplayForWindow(host->window) : 0;
    if (vxhost::UsableBounds(display, &u)) {
      int wx = 0, wy = 0;
      SDL_GetWindowPosition(host->window, &wx, &wy);
      const double d = host->density;
      auto passesBottom = [&] { return wy + y / d + h / d > u.y + u.h; };
      auto passesRight = [&] { return wx + x / d + w / d > u.x + u.w; };
      if (!beside) {
        if (passesBottom()) y = a.top - h;
        if (passesRight()) x = a.right - w;
      } else {
        if (passesRight()) x = a.left - w;
        if (passesBottom()) y = a.bottom - h;
      }
    }
  } else if (vxHost_IsVirtual()) {
    VX_HOST* real = host->inWindow ? host->realHost : host;
    const int32_t rw = real && real->root ? real->root->width : 0;
    const int32_t rh = real && real->root ? real->root->height : 0;
    const int32_t ox = host->inWindow ? host->x : 0;
    const int32_t oy = host->inWindow ? host->y : 0;
    if (!beside) {
      if (oy + y + h > rh) y = a.top - h;
      if (ox + x + w > rw) x = a.right - w;
    } else {
      if (ox + x + w > rw) x = a.left - w;
      if (oy + y + h > rh) y = a.bottom - h;
    }
    if (ox + x + w > rw) x = rw - w - ox;
    if (oy + y + h > rh) y = rh - h - oy;
    if (ox + x < 0) x = -ox;
    if (oy + y < 0) y = -oy;
  }
  if (outX) *outX = x;
  if (outY) *outY = y;
}

void vxHost_PopupBounds(VX_HOST* host, VXRECT* out) {
  if (!out) return;
  vxRect_Set(out, -1000000, -1000000, 1000000, 1000000);
  if (!host) return;
  if (host->inWindow) {
    VX_HOST* real = host->realHost;
    const int32_t rw = real && real->root ? real->root->width : 0;
    const int32_t rh = real && real->root ? real->root->height : 0;
    vxRect_Set(out, -host->x, -host->y, rw - host->x, rh - host->y);
    return;
  }
  if (vxHost_IsVirtual()) {
    if (host->root) vxRect_Set(out, 0, 0, host->root->width, host->root->height);
    return;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::strcmp(driver, "wayland") == 0) return;
  SDL_Rect u{};
  const SDL_DisplayID display = host->window ? SDL_GetDisplayForWindow(host->window) : 0;
  if (vxhost::UsableBounds(display, &u)) {
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(host->window, &wx, &wy);
    const double d = host->density;
    vxRect_Set(out, RoundEven((u.x - wx) * d), RoundEven((u.y - wy) * d),
               RoundEven((u.x + u.w - wx) * d), RoundEven((u.y + u.h - wy) * d));
  }
}

void vxHost_SetDragRect(VX_HOST* host, const VXRECT* rect) {
  if (!host || !rect) return;
  host->dragRect = *rect;
  if (!host->inWindow && host->window) SDL_SetWindowHitTest(host->window, DragHitTest, host);
}

bool vxHost_AddResizeListener(VX_HOST* host, VX_HOST_LISTENER listener, uint64_t data) {
  if (!host || !listener) return false;
  for (int i = 0; i < 4; ++i)
    if (host->listeners[i] == listener && host->listenerData[i] == data) return true;
  for (int i = 0; i < 4; ++i)
    if (!host->listeners[i]) {
      host->listeners[i] = listener;
      host->listenerData[i] = data;
      return true;
    }
  return false;
}

void vxHost_RemoveResizeListener(VX_HOST* host, VX_HOST_LISTENER listener, uint64_t data) {
  if (!host) return;
  for (int i = 0; i < 4; ++i)
    if (host->listeners[i] == listener && host->listenerData[i] == data) {
      host->listeners[i] = nullptr;
      host->listenerData[i] = 0;
    }
}

void vxHost_SetRendererDestroyHook(VX_RENDERER_DESTROY_HOOK hook) { g_rendererDestroyHook = hook; }

void vxHost_SetFontHooks(VX_FONT_OPEN_HOOK open, VX_FONT_CLOSE_HOOK close) {
  g_fontOpen = open;
  g_fontClose = close;
}

SDL_Surface* vxHost_ReadPixels(VX_HOST* host, const VXRECT* rect) {
  if (!host || !rect || !host->renderer) return nullptr;
  VXRECT r = *rect;
  if (host->inWindow) {
    if (vxHost_PopupsInWindow()) SDL_SetRenderViewport(host->renderer, nullptr);
    const VX_HOST* real = host->realHost;
    vxRect_Offset(&r, host->x + (real ? real->safeInsetX : 0), host->y + (real ? real->safeInsetY : 0));
  } else {
    if (vxHost_PopupsInWindow()) SDL_SetRenderViewport(host->renderer, nullptr);
    vxRect_Offset(&r, host->safeInsetX, host->safeInsetY);
  }
  const SDL_Rect area{r.left, r.top, r.right - r.left, r.bottom - r.top};
  return SDL_RenderReadPixels(host->renderer, &area);
}

void vxHost_ToWindowPoint(VX_HOST* host, float x, float y, uint32_t* windowId, float* wx,
                          float* wy) {
  uint32_t id = 0;
  float ox = 0, oy = 0;
  if (host) {
    id = host->windowId;
    if (host->inWindow) {
      ox = x / host->density;
      oy = y / host->density;
    } else {
      ox = (x + static_cast<float>(host->safeInsetX)) / host->density;
      oy = (y + static_cast<float>(host->safeInsetY)) / host->density;
    }
  }
  if (windowId) *windowId = id;
  if (wx) *wx = ox;
  if (wy) *wy = oy;
}

void vxHost_LayoutInWindowHosts(VX_HOST* real) {
  if (!real || !real->root) return;
  std::vector<VX_HOST*>& hosts = Hosts();
  for (size_t i = hosts.size(); i-- > 0;) {
    if (i >= hosts.size()) continue;
    VX_HOST* h = hosts[i];
    if (!h->inWindow || h->realHost != real || h->closed) continue;
    const int32_t rw = real->root->width, rh = real->root->height;
    if (h->kind == VX_HOST_MAIN) {
      h->x = 0;
      h->y = 0;
      h->width = rw;
      h->height = rh;
      vxHost_UpdateLayout(h);
      if (h->onResize) h->onResize(h);
    } else if (h->kind == VX_HOST_DIALOG) {
      if (h->width > rw) h->width = rw;
      if (h->height > rh) h->height = rh;
      h->x = (rw - h->width) / 2;
      h->y = (rh - h->height) / 2;
      vxHost_UpdateLayout(h);
      if (h->onResize) h->onResize(h);
    } else {
      vxHost_Close(h);
    }
    vxHost_Invalidate(h);
  }
}

int32_t vxHost_Count() { return static_cast<int32_t>(Hosts().size()); }

VX_HOST* vxHost_At(int32_t index) {
  if (index < 0 || index >= vxHost_Count()) return nullptr;
  return Hosts()[static_cast<size_t>(index)];
}
