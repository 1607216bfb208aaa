// Tooltip operations the value tips of the input controls use: hiding a
// slot's popup at once and replacing the text of a shown popup.
#pragma once

#include <string_view>

#include "vxControls/vxTooltip/vxTooltip.h"

// Hides the slot's popup at once (as vxTooltip_Hide does).
void vxTooltip_Cancel(VX_TOOLTIPSLOT* slot);
// Replaces the popup's text and redraws it.
void vxTooltip_SetPopupText(VX_TOOLTIP* tooltip, std::u16string_view text);
