#include "base/text.h"
#include "design/formfile/formfile.h"
#include "design/theme/theme.h"

namespace vx {

VXTHEME_COLORS BuildThemeColors(const ThemeDoc& doc, bool dark) {
  VXTHEME_COLORS t = dark ? vxTheme_Dark() : vxTheme_Light();
  const ThemeVariant& v = dark ? doc.dark : doc.light;
  const std::u16string& accent = v.accent.empty() ? doc.accent : v.accent;
  uint32_t argb = 0;
  if (!accent.empty() && ParseHexColor(accent, &argb)) t = vxTheme_Derive(&t, argb);
  for (const KeyValue& e : v.roles) {
    const int32_t role = vxTheme_RoleIndex(U8(e.key));
    if (role >= 0 && ParseHexColor(e.value, &argb)) vxTheme_SetRole(&t, static_cast<uint32_t>(role), argb);
  }
  t.Window |= 0xFF000000u;
  return t;
}

VXTHEME_SHAPE ThemeShape(const ThemeDoc& doc) { return VXTHEME_SHAPE{doc.cornerRadius, doc.borderWidth}; }

}  // namespace vx
