// Shortcut keys (vxKeys.h): chords as text, and key maps attached to windows.
//
// Maps a program makes are the library's and live until vxKeys_MapFree or
// as long as the program. A handle is checked against the live maps before
// every use, so one freed, or one that did not come from vxKeys_MapCreate,
// is refused rather than followed. An attached map is looked up for each key
// press of its window by a global event filter; a press the map holds calls
// the program with the window and the command and goes no further, nor does
// the character it types (Shift+A, a bound "+").
#include <SDL3/SDL.h>

#include <iterator>
#include <unordered_map>
#include <unordered_set>

#include "vxControls/vxKeys/vxKeys.h"
#include "vxcapi/shim.h"

namespace capi {
#include "vxcapi/vxKeys.h"
}  // namespace capi

static_assert(sizeof(capi::VX_CHORD) == sizeof(::VX_CHORD) && offsetof(capi::VX_CHORD, mods) == offsetof(::VX_CHORD, mods));

using namespace vxcapi;

namespace {

std::unordered_set<::VX_KEYMAP*>& Maps() {
  static std::unordered_set<::VX_KEYMAP*> maps;
  return maps;
}

struct Attachment {
  ::VX_HOST* host;
  ::VX_KEYMAP* map;
  capi::VXKEYS_COMMAND callback;
};

// By window id: a window closed and another opened never share one.
std::unordered_map<uint32_t, Attachment>& Attached() {
  static std::unordered_map<uint32_t, Attachment> table;
  return table;
}

::VX_KEYMAP* K(capi::VX_KEYMAP* handle) {
  auto* m = reinterpret_cast<::VX_KEYMAP*>(handle);
  return m && Maps().count(m) ? m : nullptr;
}

bool KeyFilter(SDL_Event* event) {
  if (!event || event->type != SDL_EVENT_KEY_DOWN) return false;
  // The map of the window the key goes to: a menu open over the window, or a
  // dialog drawn inside it, takes its keys, though they come through the
  // window's own id; a dialog drawn inside the window has its map under its
  // own id. A popup that does not take the keyboard (a list of suggestions
  // under a text box) leaves the shortcuts to its window.
  ::VX_HOST* h = vxHost_KeyEventTarget(event);
  while (h && h->leavesKeys && h->owner) h = h->owner;
  if (!h) return false;
  auto it = Attached().find(vxHost_WindowId(h));
  if (it == Attached().end()) return false;
  if (h != it->second.host) {
    Attached().erase(it);
    return false;
  }
  const VX_KEYPRESS press{int32_t(event->key.key), int32_t(event->key.mod), int32_t(event->key.scancode)};
  const int32_t command = ::vxKeys_MapLookupEvent(it->second.map, &press);
  if (command == 0 || !it->second.callback) return false;
  capi::VXKEYS_COMMAND callback = it->second.callback;
  vxHost_TakePressText(event);
  ProgramCall guard;
  callback(H(h), command);
  return true;
}

}  // namespace

namespace capi {

VXBOOL vxKeys_Parse(const VXSTRING* text, VX_CHORD* out) {
  ::VX_CHORD c{};
  const bool ok = ::vxKeys_Parse(std::u16string_view(In(text)), &c);
  if (out) *out = VX_CHORD{c.key, c.mods};
  return R(ok);
}
VXSTRING* vxKeys_Format(const VX_CHORD* chord) {
  if (!chord) return Out(u"");
  return Out(::vxKeys_Format(::VX_CHORD{chord->key, chord->mods}));
}
VX_KEYMAP* vxKeys_MapCreate(void) {
  ::VX_KEYMAP* m = ::vxKeys_MapCreate();
  if (!m) return nullptr;
  Maps().insert(m);
  return reinterpret_cast<VX_KEYMAP*>(m);
}
VXBOOL vxKeys_BindText(VX_KEYMAP* map, const VXSTRING* text, int32_t command) {
  ::VX_KEYMAP* m = K(map);
  return m ? R(::vxKeys_BindText(m, In(text), command)) : R(false);
}
void vxKeys_Attach(VX_HOST* host, VX_KEYMAP* map, VXKEYS_COMMAND callback) {
  ::VX_HOST* h = Host(host);
  if (!h) return;
  const uint32_t window = vxHost_WindowId(h);
  ::VX_KEYMAP* m = K(map);
  if (!m) {
    Attached().erase(window);
    return;
  }
  vxHost_AddEventFilter(KeyFilter);
  Attached()[window] = Attachment{h, m, callback};
}
void vxKeys_MapFree(VX_KEYMAP* map) {
  ::VX_KEYMAP* m = K(map);
  if (!m) return;
  for (auto it = Attached().begin(); it != Attached().end();)
    it = it->second.map == m ? Attached().erase(it) : std::next(it);
  Maps().erase(m);
  ::vxKeys_MapFree(m);
}

}  // namespace capi
