#include "vxControls/vxAssets/vxAssets.h"

#include <string>

#include "base/text.h"
#include "vxControls/vxHost/vxResource.h"

const VX_ASSET* vxAssets_Find(std::string_view path) {
  int32_t n = 0;
  const VX_ASSET* t = vxAssets_Table(&n);
  for (int32_t i = 0; i < n; ++i)
    if (path == t[i].path) return &t[i];
  return nullptr;
}

void RegisterAssets() {
  vxResource_InitModule();
  int32_t n = 0;
  const VX_ASSET* t = vxAssets_Table(&n);
  for (int32_t i = 0; i < n; ++i) {
    if (t[i].hostKind == VX_ASSET_FONT) vxHost_AddFontData(t[i].hostName, t[i].data, t[i].size);
    if (t[i].hostKind == VX_ASSET_PICTURE) vxHost_AddResourceData(t[i].hostName, t[i].data, t[i].size);
  }
  // With no font folder configured the interface fonts resolve against the
  // program folder; these names answer there even without files on disk. No
  // italic face is carried, so italic requests get the regular face.
  const std::string dir = vx::Utf8FromUtf16(vxHost_FontDir());
  if (const VX_ASSET* regular = vxAssets_Find("fonts/Inter-Regular.ttf")) {
    vxHost_AddFontData(dir + "Inter-Regular.ttf", regular->data, regular->size);
    vxHost_AddFontData(dir + "Inter-Italic.ttf", regular->data, regular->size);
  }
  if (const VX_ASSET* bold = vxAssets_Find("fonts/Inter-Bold.ttf")) {
    vxHost_AddFontData(dir + "Inter-Bold.ttf", bold->data, bold->size);
  }
}
