// The handle tables, text in and out, callbacks, and widgets and hosts.
#include <SDL3/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/text.h"
#include "platform/fs.h"
#include "vxControls/vxCalendar/vxDate.h"
#include "vxControls/vxTimePanel/vxTime.h"
#include "vxControls/vxHost/vxResource.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxcapi/shim.h"

// The C records must match what the headers promise programs.
static_assert(sizeof(capi::VXSTRING) == 24 && offsetof(capi::VXSTRING, len) == 8 && offsetof(capi::VXSTRING, cap) == 16);
static_assert(sizeof(capi::VXBOOL) == 1);
static_assert(sizeof(capi::VX_FORM) == 32 && offsetof(capi::VX_FORM, Tag) == 0 && offsetof(capi::VX_FORM, Host) == 8 &&
              offsetof(capi::VX_FORM, Widget) == 16 && offsetof(capi::VX_FORM, Impl) == 24);
static_assert(sizeof(capi::VXRECT) == sizeof(::VXRECT) && offsetof(capi::VXRECT, bottom) == 12);
static_assert(sizeof(capi::VXDATE) == sizeof(::VXDATE) && offsetof(capi::VXDATE, Day) == offsetof(::VXDATE, Day));
static_assert(sizeof(capi::VXTIME) == sizeof(::VXTIME) &&
              offsetof(capi::VXTIME, Millisecond) == offsetof(::VXTIME, Millisecond));
static_assert(sizeof(capi::VXDATETIME) == sizeof(::VXDATETIME) &&
              offsetof(capi::VXDATETIME, Millisecond) == offsetof(::VXDATETIME, Millisecond));

namespace vxcapi {

namespace {

constexpr uint64_t kTempBit = uint64_t{1} << 63;

// Live widgets, each with the handler our front handler forwards to.
std::unordered_map<::VX_WIDGET*, VX_HANDLER>& Live() {
  static std::unordered_map<::VX_WIDGET*, VX_HANDLER> table;
  return table;
}

std::map<std::pair<const ::VX_WIDGET*, int32_t>, void*>& Callbacks() {
  static std::map<std::pair<const ::VX_WIDGET*, int32_t>, void*> table;
  return table;
}

std::vector<void (*)(::VX_WIDGET*)>& Forgotten() {
  static std::vector<void (*)(::VX_WIDGET*)> listeners;
  return listeners;
}

// Widgets the program destroyed while an event was being handled: gone for
// the program at once, and for the toolkit once the event is done (see
// vxWidget_Destroy below). Each leaves the set when the toolkit destroys it.
std::unordered_set<::VX_WIDGET*>& Abandoned() {
  static std::unordered_set<::VX_WIDGET*> set;
  return set;
}

void Forget(::VX_WIDGET* node) {
  Abandoned().erase(node);
  Live().erase(node);
  for (auto* tell : Forgotten()) tell(node);
  auto& cb = Callbacks();
  for (int32_t s = 0; s < kSlotCount; ++s) cb.erase({node, s});
}

bool FrontHandler(::VX_WIDGET* node, ::VX_EVENT* event) {
  auto it = Live().find(node);
  VX_HANDLER next = it == Live().end() ? nullptr : it->second;
  if (event && event->kind == VX_EV_DESTROY) Forget(node);
  return next ? next(node, event) : false;
}

}  // namespace

std::string InUtf8(const capi::VXSTRING* text) {
  if (!text || !text->data) return {};
  const uint64_t n = static_cast<uint64_t>(text->len) & ~kTempBit;
  std::string_view bytes(text->data, static_cast<size_t>(n));
  if (vx::IsValidUtf8(bytes)) return std::string(bytes);
  return vx::Utf8FromUtf16(vx::Utf16FromUtf8(bytes));
}

std::u16string In(const capi::VXSTRING* text) {
  if (!text || !text->data) return {};
  const uint64_t n = static_cast<uint64_t>(text->len) & ~kTempBit;
  return vx::Utf16FromUtf8(std::string_view(text->data, static_cast<size_t>(n)));
}

capi::VXSTRING* OutUtf8(std::string_view text) {
  if (text.empty()) return vx_StrAllocTempResult(nullptr);
  capi::VXSTRING slot{};
  slot.data = static_cast<char*>(std::malloc(text.size() + 1));
  if (!slot.data) return vx_StrAllocTempResult(nullptr);
  std::memcpy(slot.data, text.data(), text.size());
  slot.data[text.size()] = 0;
  slot.len = static_cast<int64_t>(text.size());
  slot.cap = static_cast<int64_t>(text.size() + 1);
  return vx_StrAllocTempResult(&slot);
}

capi::VXSTRING* Out(std::u16string_view text) { return OutUtf8(vx::Utf8FromUtf16(text)); }

bool IsAbandoned(const ::VX_WIDGET* widget) {
  if (Abandoned().empty()) return false;
  for (const ::VX_WIDGET* w = widget; w; w = w->parent)
    if (Abandoned().count(const_cast<::VX_WIDGET*>(w))) return true;
  return false;
}

::VX_WIDGET* W(capi::VX_WIDGET* handle) {
  auto* w = reinterpret_cast<::VX_WIDGET*>(handle);
  if (!w || !Live().count(w) || IsAbandoned(w)) return nullptr;
  return w;
}

capi::VX_WIDGET* H(::VX_WIDGET* widget) {
  if (!widget) return nullptr;
  if (!Live().count(widget)) Live()[widget] = vxWidget_PutHandlerInFront(widget, FrontHandler);
  return reinterpret_cast<capi::VX_WIDGET*>(widget);
}

static std::unordered_map<const void*, int32_t>& LivePainters() {
  static std::unordered_map<const void*, int32_t> table;
  return table;
}

LentPainter::LentPainter(const void* painter) : painter_(painter) {
  if (painter_) ++LivePainters()[painter_];
}
LentPainter::~LentPainter() {
  if (!painter_) return;
  auto it = LivePainters().find(painter_);
  if (it != LivePainters().end() && --it->second <= 0) LivePainters().erase(it);
}
::VX_PAINT* Painter(capi::VX_PAINT* handle) {
  return handle && LivePainters().count(handle) ? reinterpret_cast<::VX_PAINT*>(handle) : nullptr;
}

void OnWidgetForgotten(void (*forgotten)(::VX_WIDGET* widget)) {
  if (!forgotten) return;
  for (auto* f : Forgotten())
    if (f == forgotten) return;
  Forgotten().push_back(forgotten);
}

::VX_HOST* Host(capi::VX_HOST* handle) {
  auto* h = reinterpret_cast<::VX_HOST*>(handle);
  if (!h) return nullptr;
  for (int32_t i = 0, n = vxHost_Count(); i < n; ++i)
    if (vxHost_At(i) == h) return vxHost_IsOpen(h) ? h : nullptr;
  return nullptr;
}

void SetCallback(::VX_WIDGET* widget, CallbackSlot slot, void* proc) {
  if (!widget) return;
  if (proc) Callbacks()[{widget, slot}] = proc;
  else Callbacks().erase({widget, slot});
}

void* GetCallback(::VX_WIDGET* widget, CallbackSlot slot) {
  if (IsAbandoned(widget)) return nullptr;
  auto it = Callbacks().find({widget, slot});
  return it == Callbacks().end() ? nullptr : it->second;
}

// The program's procedure may destroy a control or a window that the
// toolkit's code below it still uses once it returns, also when no event is
// being handled (a focus change the program asked for from a posted call):
// it runs counted as a dispatch, so such a destroy waits until it is safe.
ProgramCall::ProgramCall() : saved_(vx_ErrorSetHandler(nullptr)) { vxHost_BeginCallOut(); }
// What the program printed goes out as its procedure returns to the toolkit:
// standard output that is a pipe (the IDE's Log) is fully buffered, and
// would otherwise show a handler's lines only when the program ends.
ProgramCall::~ProgramCall() {
  vxHost_EndCallOut();
  vx_ErrorSetHandler(saved_);
  std::fflush(stdout);
}

}  // namespace vxcapi

using namespace vxcapi;

namespace {

void MouseMoveTrampoline(::VX_WIDGET* node, int32_t x, int32_t y, int32_t buttons, int32_t mods) {
  Forward<capi::VX_MouseMoveSub>(node, kSlotMouseMove, x, y, buttons, mods);
}

// Input a program plays goes where a user's would: a window that a running
// dialog blocks drops it, as the dialog's loop drops the user's.
void PushMouse(::VX_HOST* h, uint32_t type, double x, double y, int32_t button, int32_t clicks) {
  if (vxHost_IsBlockedByModal(h)) return;
  SDL_Event e{};
  uint32_t id = 0;
  float wx = 0, wy = 0;
  vxHost_ToWindowPoint(h, static_cast<float>(x), static_cast<float>(y), &id, &wx, &wy);
  e.type = type;
  if (type == SDL_EVENT_MOUSE_MOTION) {
    e.motion.windowID = id;
    e.motion.x = wx;
    e.motion.y = wy;
  } else {
    e.button.windowID = id;
    e.button.x = wx;
    e.button.y = wy;
    e.button.button = static_cast<uint8_t>(button);
    e.button.clicks = static_cast<uint8_t>(clicks);
    e.button.down = type == SDL_EVENT_MOUSE_BUTTON_DOWN;
  }
  vxHost_DispatchEvent(h, &e);
}

}  // namespace

namespace capi {

VXBOOL vxWidget_IsLive(VX_WIDGET* node) { return R(W(node) != nullptr); }
// A program's handler may destroy the very control whose event it handles
// (an inline field that ends itself on Enter, or when it loses the focus),
// and the control's own handling of the event goes on with its state once
// the program's procedure returns. So while an event is being handled, or
// any procedure of the program the toolkit called is running, the widget
// goes for the program at once (its handle and its children's are no longer
// live, and no procedure of theirs is called) and for the toolkit once that
// is done.
void vxWidget_Destroy(VX_WIDGET* node) {
  ::VX_WIDGET* w = W(node);
  if (!w || !w->parent) return;
  if (vxHost_DispatchDepth() > 0) Abandoned().insert(w);
  ::vxWidget_DestroyWhenIdle(w);
}
VX_WIDGET* vxWidget_Parent(VX_WIDGET* node) { return H(::vxWidget_Parent(W(node))); }
void vxWidget_SetBounds(VX_WIDGET* node, int32_t x, int32_t y, int32_t width, int32_t height) {
  ::vxWidget_SetBounds(W(node), x, y, width, height);
}
void vxWidget_WindowRect(VX_WIDGET* node, VXRECT* out) {
  if (!out) return;
  ::VXRECT r{0, 0, 0, 0};
  if (::VX_WIDGET* w = W(node)) ::vxWidget_WindowRect(w, &r);
  *out = VXRECT{r.left, r.top, r.right, r.bottom};
}
int32_t vxWidget_Id(VX_WIDGET* node) {
  ::VX_WIDGET* w = W(node);
  return w ? w->id : 0;
}
void vxWidget_SetEnabled(VX_WIDGET* node, VXBOOL enabled) { ::vxWidget_SetEnabled(W(node), B(enabled)); }
VXBOOL vxWidget_IsEnabled(VX_WIDGET* node) { return R(::vxWidget_IsEnabled(W(node))); }
void vxWidget_SetVisible(VX_WIDGET* node, VXBOOL visible) { ::vxWidget_SetVisible(W(node), B(visible)); }
VXBOOL vxWidget_IsVisible(VX_WIDGET* node) { return R(::vxWidget_IsVisible(W(node))); }
void vxWidget_SetTabIndex(VX_WIDGET* node, int32_t index) { ::vxWidget_SetTabIndex(W(node), index); }
void vxWidget_SetCursor(VX_WIDGET* node, int32_t kind) { ::vxWidget_SetCursor(W(node), kind); }
void vxWidget_SetMouseMoveCallback(VX_WIDGET* node, VX_MouseMoveSub callback) {
  ::VX_WIDGET* w = W(node);
  if (!w) return;
  SetCallback(w, kSlotMouseMove, reinterpret_cast<void*>(callback));
  ::vxWidget_SetMouseMoveCallback(w, callback ? MouseMoveTrampoline : nullptr);
}
void vxWidget_Invalidate(VX_WIDGET* node) { ::vxWidget_Invalidate(W(node)); }
VX_HOST* vxWidget_Host(VX_WIDGET* node) {
  ::VX_WIDGET* w = W(node);
  return w ? H(w->host) : nullptr;
}

VXBOOL vxHost_IsOpen(VX_HOST* host) { return R(Host(host) != nullptr); }
int32_t vxHost_Scale(VX_HOST* host, int32_t value) {
  ::VX_HOST* h = Host(host);
  return h ? ::vxHost_Scale(h, value) : value;
}
// A control made of parts (a list's rows, a grid's or a spin box's text
// field) keeps the focus in a part the program was never given: the answer
// is the innermost widget around it that the program holds, so it compares
// equal to the control's handle. Nothing around it given out: the part.
VX_WIDGET* vxHost_Focus(VX_HOST* host) {
  ::VX_WIDGET* focus = ::vxHost_Focus(Host(host));
  for (::VX_WIDGET* w = focus; w; w = w->parent)
    if (Live().count(w)) return H(w);
  return H(focus);
}
void vxHost_SetFocus(VX_HOST* host, VX_WIDGET* node) {
  ::VX_HOST* h = Host(host);
  ::VX_WIDGET* w = W(node);
  if (h && w && w->host == h) ::vxHost_SetFocus(h, w);
}
TTF_Font* vxHost_OpenFont(VX_HOST* host, const VXSTRING* face, double points) {
  ::VX_HOST* h = Host(host);
  if (!h) return nullptr;
  return H(::vxHost_OpenFont(h, In(face), static_cast<float>(points)));
}
int32_t vxHost_FontHeight(TTF_Font* font) { return ::vxFont_Height(Font(font)); }
VXSTRING* vxHost_FontDir(void) { return Out(::vxHost_FontDir()); }
VXBOOL vxHost_PathExists(const char* path) { return R(path && *path && vx::PathExists(path)); }
void vxHost_AddFontData(const VXSTRING* name, const void* data, int64_t size) {
  if (!data || size <= 0) return;
  ::vxHost_AddFontData(InUtf8(name), data, size);
}
void vxHost_AddResourceData(const VXSTRING* name, const void* data, int64_t size) {
  if (!data || size <= 0) return;
  ::vxHost_AddResourceData(InUtf8(name), data, size);
}
void vxHost_AddResourceFile(const VXSTRING* name, const VXSTRING* path) {
  ::vxHost_AddResourceFile(InUtf8(name), In(path));
}
void vxHost_PumpEvents(VX_HOST* host) { ::vxHost_PumpEvents(Host(host)); }
void vxHost_SimMouseMove(VX_HOST* host, double x, double y) {
  if (::VX_HOST* h = Host(host)) PushMouse(h, SDL_EVENT_MOUSE_MOTION, x, y, 0, 0);
}
void vxHost_SimClick(VX_HOST* host, double x, double y, int32_t button, int32_t clicks) {
  ::VX_HOST* h = Host(host);
  if (!h) return;
  PushMouse(h, SDL_EVENT_MOUSE_MOTION, x, y, 0, 0);
  if (Host(host)) PushMouse(h, SDL_EVENT_MOUSE_BUTTON_DOWN, x, y, button, clicks);
  if (Host(host)) PushMouse(h, SDL_EVENT_MOUSE_BUTTON_UP, x, y, button, clicks);
}
void vxHost_SimKey(VX_HOST* host, int32_t key, int32_t mods, int32_t scancode) {
  ::VX_HOST* h = Host(host);
  if (!h || vxHost_IsBlockedByModal(h)) return;
  // The modifiers are held while the key goes down and up, as the user's
  // are: controls that ask the keyboard's state rather than the event (an
  // info bar entered by Shift+Tab starts at its last button) see them too.
  const SDL_Keymod held = SDL_GetModState();
  SDL_SetModState(static_cast<SDL_Keymod>(mods));
  for (bool down : {true, false}) {
    if (!Host(host)) break;
    SDL_Event e{};
    e.type = down ? SDL_EVENT_KEY_DOWN : SDL_EVENT_KEY_UP;
    e.key.windowID = vxHost_WindowId(h);
    e.key.key = static_cast<SDL_Keycode>(key);
    e.key.mod = static_cast<SDL_Keymod>(mods);
    e.key.scancode = static_cast<SDL_Scancode>(scancode);
    e.key.down = down;
    vxHost_DispatchEvent(h, &e);
  }
  SDL_SetModState(held);
}
void vxHost_SimText(VX_HOST* host, const VXSTRING* text) {
  ::VX_HOST* h = Host(host);
  if (!h || vxHost_IsBlockedByModal(h)) return;
  std::string utf8 = InUtf8(text);
  SDL_Event e{};
  e.type = SDL_EVENT_TEXT_INPUT;
  e.text.windowID = vxHost_WindowId(h);
  e.text.text = utf8.c_str();
  vxHost_DispatchEvent(h, &e);
}

}  // namespace capi
