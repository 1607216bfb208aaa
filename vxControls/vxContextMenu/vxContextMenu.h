// ContextMenu component: a hidden node that owns one popup menu and shows it
// when the host delivers a context-menu request (VX_EV_CONTEXTMENU) for a
// widget it is attached to. "Popup" runs before the menu opens (the program
// may change the items), "Command" reports a choice.
#pragma once

#include <cstdint>

#include "vxControls/vxPopupMenu/vxPopupMenu.h"

using CTX_PopupCallbackSub = void (*)(VX_WIDGET* component, VX_WIDGET* source);
using CTX_CommandCallbackSub = void (*)(VX_WIDGET* component, int32_t id);

struct VXCONTEXTMENU_STATE {
  VX_WIDGET* node;
  VX_MENU* menu;  // owned
  VX_WIDGET* source;
  CTX_PopupCallbackSub onPopup;
  CTX_CommandCallbackSub onCommand;
};

VX_WIDGET* vxContextMenu_Create(VX_WIDGET* parent, int32_t id);
VX_MENU* vxContextMenu_GetMenu(VX_WIDGET* component);
// The target (and what lies inside it, unless nearer attachments win) gets this menu.
void vxContextMenu_Attach(VX_WIDGET* component, VX_WIDGET* target);
void vxContextMenu_SetCommandCallback(VX_WIDGET* component, CTX_CommandCallbackSub callback);
void vxContextMenu_SetPopupCallback(VX_WIDGET* component, CTX_PopupCallbackSub callback);
// The widget of the last request, or null.
VX_WIDGET* vxContextMenu_GetSource(VX_WIDGET* component);
bool vxContextMenu_Handler(VX_WIDGET* node, VX_EVENT* event);
void vxContextMenu_InitModule();
