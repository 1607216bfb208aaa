// State and helpers shared by the host module's source files. Not part of the
// toolkit's interface.
#pragma once

#include <cstdint>
#include <vector>

#include "vxControls/vxHost/vxHost.h"

struct SDL_Rect;

namespace vxhost {

// The program-wide host list, creation order, at most kMaxHosts entries.
std::vector<VX_HOST*>& Hosts();

// An event of one kind with no other data.
inline VX_EVENT MakeEvent(int32_t kind) {
  VX_EVENT ev{};
  ev.kind = kind;
  return ev;
}

// Sends an event of one kind with no other data; the handler's result.
bool SendKind(VX_WIDGET* node, int32_t kind);

// Sends `ev` (a copy per child) to every node below `node`, children in
// creation order, each before its own subtree. For the theme kind, subtrees
// with their own override are skipped.
void BroadcastDown(VX_WIDGET* node, const VX_EVENT& ev);

// Ends the capture when its holder is `subtree` or inside it (any holder when
// subtree is null): clears it, releases the system capture and sends
// VX_EV_CAPTURELOST to the old holder.
void DropCapture(VX_HOST* host, VX_WIDGET* subtree);

// Clears capture, focus (with focus-out, no other node) and hover (without an
// event) that point into the subtree, as hiding or disabling it requires.
void DropInteraction(VX_HOST* host, VX_WIDGET* subtree);

// Stops every widget timer of the node, whatever its id.
void KillAllTimers(VX_WIDGET* node);

// Frees a host that was closed (owned hosts first, then tree, fonts, window).
void FreeHost(VX_HOST* host);

// The in-window hooks currently installed (all null when none).
const VX_INWINDOW_HOOKS& InWindowHooks();

// The widget-timer event type, registered on first use.
uint32_t EnsureTimerEventType();

// Installs the host event watch once per run.
void InstallEventWatch();

// True when VX_TRACE is "1" (read once).
bool Tracing();

// Scale change of a host (window display scale changed).
void ApplyScaleChange(VX_HOST* host);

// The resize callback followed by the four listeners in slot order.
void NotifyResized(VX_HOST* host);

// Starts text input for a node's input kind and remembers the kind.
void StartTextInput(VX_HOST* host, int32_t kind);

// Closes a font of a host's font list through the installed closer.
void CloseHostFont(TTF_Font* font);

// Paint the root's children of a host with a clip (used by the repaint).
void PaintChildren(VX_HOST* host, VX_WIDGET* parent, int32_t ox, int32_t oy, const VXRECT& clip);

// Adds a window rectangle to what the host's next frame repaints.
void AddDamage(VX_HOST* host, const VXRECT& rect);

// Asks for a frame that repaints `rect` (window pixels) of the host, unless
// a whole frame is due anyway.
void InvalidateArea(VX_HOST* host, const VXRECT& rect);

// Whether `i` is an in-window host drawn over `real`'s tree now: shown on
// it and not closed. Such hosts are painted in the order of the host list.
bool Carried(const VX_HOST* i, const VX_HOST* real);
// The pointer left `real`'s window: the in-window hosts drawn on it lose
// their hover, except one holding the capture.
void ClearCarriedHover(VX_HOST* real);

// Whether events of the native host may be meant for in-window hosts it
// draws: always in the in-window mode, else while it shows a popup inside.
bool DrawsInWindowHosts(VX_HOST* host);

// The system says the window's pixels were lost: the next frame sends the
// kept one again where the surface holds it, else repaints the window.
void Exposed(VX_HOST* host);

}  // namespace vxhost

namespace vxhost {

// The dispatch depth, shared by the routing and the loops.
int32_t& DepthRef();
// A host's close-request callback is running (and may be asking the user
// about unsaved work in a modal loop).
bool CloseRequestAsking();

// Tells the modal loops that a host is being freed: the loop running it
// ends without reading it again.
void NoteHostFreed(VX_HOST* h);
// Tells the key routing that a host is being freed: keys still queued for
// its window go to its owner's window (and a freed owner's place passes on).
void NoteWindowFreed(VX_HOST* h);
// The host a key or text event stamped with `windowId` belongs to when no
// popup is open, `target` being the open host of that id (or null): keys
// queued for a window that has ended since go where the keyboard went.
VX_HOST* KeyboardHostOf(VX_HOST* target, uint32_t windowId);

// Destroys the nodes vxWidget_DestroyWhenIdle kept; called once no event
// is being handled.
void DestroyWaitingWidgets();

// The function that starts SDL timers; tests replace it to make SDL refuse.
using AddTimerFn = uint32_t (*)(uint32_t interval, uint32_t (*callback)(void*, uint32_t, uint32_t),
                                void* data);
void SetAddTimerForTests(AddTimerFn fn);
AddTimerFn AddTimerForTests();

// The usable area of a display (system pixels), asked of the system once
// per display until a display event; false when the system gives none.
bool UsableBounds(uint32_t display, SDL_Rect* out);
// A display was added, removed, moved or changed its mode or scale: the
// usable areas are asked again. Any thread.
void DisplaysChanged();
// The function that asks the system for a display's usable area; tests
// replace it to see when it is asked and to give areas of their own (null
// restores SDL's). Drops the areas kept.
using UsableBoundsFn = bool (*)(uint32_t display, SDL_Rect* out);
void SetUsableBoundsForTests(UsableBoundsFn fn);

// Delivers one widget-timer tick (the dispatch's timer step).
void DeliverWidgetTimer(const SDL_Event& event);

}  // namespace vxhost
