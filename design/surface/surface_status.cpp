// The status bar's panels in the live preview. Apart from the other item
// lists because the status bar's header clashes with the select bar's.
#include "design/surface/surface_internal.h"
#include "vxControls/vxStatusBar/vxStatusBar.h"

namespace surface_detail {

void FillStatusPanels(const vx::FormControl& c, VX_WIDGET* w) {
  for (const vx::FormItem& item : c.items) {
    const int32_t at = vxStatusBar_AddPanel(w, item.text, 0);
    if (item.width != 0) vxStatusBar_SetPanelWidth(w, at, item.width);
    if (item.stretch) vxStatusBar_SetPanelExpand(w, at, true);
  }
}

}  // namespace surface_detail
