// The input side of the in-window mode (VX_VIRTUAL=1): pointer events of the
// real window go to the in-window host they concern, keys to the top-most
// in-window window, touches become clicks, long-press right clicks and wheel
// scrolling with inertia, the back key closes the top-most popup or window,
// and the on-screen keyboard and input-method area follow the focused node.
// Installed into the host's dispatch through its in-window hooks.
#pragma once

#include <cstdint>

union SDL_Event;
struct VX_HOST;
struct VX_WIDGET;

// Installs the in-window hooks; idempotent. The hooks act only in the in-window mode.
void vxVirtual_InitModule();
// Copies the event, moves the copy's position into the target's window units
// and returns the host that should receive it.
VX_HOST* vxHost_TranslateEvent(VX_HOST* real, const SDL_Event* event, SDL_Event* copy);
// The back key: closes the top-most popup, else asks the top-most window to close.
void vxHost_CloseTop(VX_HOST* host);
// Brings the on-screen keyboard back for the focused text node.
void vxHost_ShowScreenKeyboard(VX_HOST* host);
// The input-method area: the node's rectangle in the real window's units.
void vxHost_SetTextInputArea(VX_HOST* host, VX_WIDGET* node, int32_t cursorOffset);
