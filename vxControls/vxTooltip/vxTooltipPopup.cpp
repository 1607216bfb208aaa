/*
 * Forwards both calls unchanged to the slot and record functions of the engine.
 */
#include "vxControls/vxTooltip/vxTooltipPopup.h"

void vxTooltip_Cancel(VX_TOOLTIPSLOT* slot) { vxTooltip_Hide(slot); }

void vxTooltip_SetPopupText(VX_TOOLTIP* tooltip, std::u16string_view text) { vxTooltip_SetText(tooltip, text); }
