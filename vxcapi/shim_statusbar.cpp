// The status bar's panels. Apart from the generated shim: the toolkit's
// status bar header names its callback types like the select bar's, so the
// two cannot share a translation unit.
#include "vxControls/vxStatusBar/vxStatusBar.h"
#include "vxcapi/shim.h"
#include "vxcapi/shim_generated.h"

using namespace vxcapi;

namespace capi {

int32_t vxStatusBar_AddPanel(VX_WIDGET* widget, const VXSTRING* text_, uint64_t userData_) {
  return ::vxStatusBar_AddPanel(W(widget), In(text_), userData_);
}
int32_t vxStatusBar_GetCount(VX_WIDGET* widget) { return ::vxStatusBar_GetCount(W(widget)); }
VXSTRING* vxStatusBar_GetPanelText(VX_WIDGET* widget, int32_t index_) {
  return Out(::vxStatusBar_GetPanelText(W(widget), index_));
}
VXBOOL vxStatusBar_SetPanelText(VX_WIDGET* widget, int32_t index_, const VXSTRING* text_) {
  return R(::vxStatusBar_SetPanelText(W(widget), index_, In(text_)));
}

}  // namespace capi
