// The tooltip engine behind every control with hover tooltips. A control
// embeds a VX_TOOLTIPSLOT in its state, attaches it at creation with a text
// procedure, reports the item under the pointer with vxTooltip_SetHotItem and
// detaches the slot on destroy. The engine polls the pointer through a hidden
// watcher node under the owner (widget timer 905), applies the hover,
// auto-pop and reshow delays, lays out and paints a small popup beside the
// pointer and fades it in and out. At most one tooltip shows program-wide.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vxControls/vxControl/vxControl.h"

struct VX_TOOLTIP;

// The item's text; empty shows nothing.
using VX_TOOLTIP_TEXTPROC = std::u16string (*)(VX_TOOLTIP* tooltip, VX_WIDGET* owner, int32_t item);

inline constexpr int32_t kTooltipTimerId = 905;
inline constexpr int32_t kMaxTooltips = 256;

// Placements of vxTooltip_ShowText.
enum : int32_t { VX_TIP_AT_POINTER = 0, VX_TIP_BELOW = 1, VX_TIP_ABOVE = 2 };

// Embedded in a control's state. Delay overrides of -1 leave the engine's values.
struct VX_TOOLTIPSLOT {
  VX_TOOLTIP* tooltip;  // owned; null until the first attach
  VX_WIDGET* owner;
  VX_TOOLTIP_TEXTPROC textProc;
  int32_t hoverDelay;
  int32_t autoPopDelay;
  int32_t reshowDelay;
};

struct VX_TOOLTIP {
  VX_HOST* popup;
  VX_WIDGET* owner;
  VX_WIDGET* watcher;
  std::u16string staticText;  // wins over the text procedure when not empty
  std::u16string body;        // the text in force while shown
  int32_t item;
  uint32_t backColor, borderColor, textColor;
  int32_t borderWidth;  // pixels; painting scales it
  int32_t padX, padY, radius;  // pixels
  int32_t hoverDelay, autoPopDelay, reshowDelay, fadeDuration;  // ms; auto-pop 0 = never
  int32_t tolerance;  // pixels
  uint8_t layoutDirty;
  int32_t popupWidth, popupHeight;
  VXRECT bodyRect;
  int32_t lastX, lastY;  // window pixels
  uint64_t hoverStart, showTime, lastHide;  // vxHost_Ticks ms, 0 = none
  int32_t fadeDir;  // 0 none, 1 in, 2 out
  uint64_t fadeStart;
  int32_t alpha;
  uint8_t shown, suppressed;
  int32_t pollInterval;  // 0, 15 or 100 ms
  VX_TOOLTIP_TEXTPROC textProc;
};

// Slot operations, called by controls.
// Stores the owner (and the procedure when not null); makes the record on the first call.
bool vxTooltip_Attach(VX_TOOLTIPSLOT* slot, VX_WIDGET* owner, VX_TOOLTIP_TEXTPROC textProc);
void vxTooltip_Detach(VX_TOOLTIPSLOT* slot);
VX_TOOLTIP* vxTooltip_GetPopup(VX_TOOLTIPSLOT* slot);
// The item under the pointer changed: hides at once and restarts the wait.
void vxTooltip_SetHotItem(VX_TOOLTIPSLOT* slot, int32_t item);
void vxTooltip_Hide(VX_TOOLTIPSLOT* slot);
// Shows `text` for a rectangle of the owner (node pixels); empty text hides.
void vxTooltip_ShowText(VX_TOOLTIPSLOT* slot, const VXRECT* rect, std::u16string_view text,
                        int32_t placement);
// which: 0 hover, 1 auto-pop, 2 reshow; negative values become 0.
void vxTooltip_SetDelay(VX_TOOLTIPSLOT* slot, int32_t which, int32_t ms);
// The slot's delay: its override, else the engine's (0 for no slot).
int32_t vxTooltip_GetDelay(const VX_TOOLTIPSLOT* slot, int32_t which);
// Sets every override of a new slot to -1.
void vxTooltip_InitSlot(VX_TOOLTIPSLOT* slot);

// Record operations.
VX_TOOLTIP* vxTooltip_Create(VX_WIDGET* owner);
void vxTooltip_Free(VX_TOOLTIP* tooltip);
void vxTooltip_SetText(VX_TOOLTIP* tooltip, std::u16string_view text);
int32_t vxTooltip_GetItem(VX_TOOLTIP* tooltip);
bool vxTooltip_IsShown(VX_TOOLTIP* tooltip);
// Shows for an anchor in window pixels; whether it is shown.
bool vxTooltip_ShowAtRect(VX_TOOLTIP* tooltip, const VXRECT* anchor, int32_t placement);
void vxTooltip_HideNow(VX_TOOLTIP* tooltip, bool fade);
bool vxTooltip_Layout(VX_TOOLTIP* tooltip);
bool vxTooltip_PointerInOwner(VX_TOOLTIP* tooltip);
// The popup's top-left in the owner host's pixels for a size, anchor and placement.
void vxTooltip_Place(VX_TOOLTIP* tooltip, const VXRECT* anchor, int32_t placement, int32_t w,
                     int32_t h, int32_t* x, int32_t* y);
// The tooltip shown now, or null.
VX_TOOLTIP* vxTooltip_Current();
bool vxTooltip_WatcherHandler(VX_WIDGET* node, VX_EVENT* event);
void vxTooltip_InitModule();
