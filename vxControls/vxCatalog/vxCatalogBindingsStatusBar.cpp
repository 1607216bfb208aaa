// The status bar's bindings, apart from the others because its header's
// callback type names clash with the select bar's.
#include <span>

#include "vxControls/vxCatalog/vxCatalogApi.h"
#include "vxControls/vxStatusBar/vxStatusBar.h"

namespace {

constexpr ApiBinding kStatusBarApis[] = {
    VX_API(vxStatusBar_Create),
    VX_API(vxStatusBar_GetColors),
    VX_API(vxStatusBar_ThemeColors),
    VX_API(vxStatusBar_SetExpandPanel),
    VX_API(vxStatusBar_GetExpandPanel),
    VX_API(vxStatusBar_SetBackColor),
    VX_API(vxStatusBar_GetBackColor),
    VX_API(vxStatusBar_SetFont),
    VX_API(vxStatusBar_SetPadding),
    VX_API(vxStatusBar_GetPadding),
    VX_API(vxStatusBar_SetHoverTime),
    VX_API(vxStatusBar_SetAutoPopTime),
    VX_API(vxStatusBar_SetReshowTime),
};

}  // namespace

std::span<const ApiBinding> CatalogStatusBarApis() { return kStatusBarApis; }
