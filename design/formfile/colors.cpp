#include <string>

#include "base/text.h"
#include "design/formfile/formfile.h"
#include "vxControls/vxTheme/vxTheme.h"

namespace vx {

namespace {

int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

void AppendHexByte(std::u16string& out, uint32_t byte) {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  out += kDigits[(byte >> 4) & 0xF];
  out += kDigits[byte & 0xF];
}

}  // namespace

bool IsHexDigits(std::u16string_view text) {
  for (char16_t c : text)
    if (HexValue(c) < 0) return false;
  return true;
}

bool ParseHexColor(std::u16string_view text, uint32_t* argb) {
  if (text.empty() || text[0] != u'#') return false;
  const std::u16string_view h = text.substr(1);
  if ((h.size() != 6 && h.size() != 8) || !IsHexDigits(h)) return false;
  uint32_t v = 0;
  for (char16_t c : h) v = (v << 4) | static_cast<uint32_t>(HexValue(c));
  *argb = h.size() == 6 ? (0xFF000000u | v) : ((v & 0xFFu) << 24) | (v >> 8);
  return true;
}

std::u16string FormatHexColor(uint32_t argb) {
  std::u16string out = u"#";
  AppendHexByte(out, argb >> 16);
  AppendHexByte(out, argb >> 8);
  AppendHexByte(out, argb);
  if ((argb >> 24) < 0xFF) AppendHexByte(out, argb >> 24);
  return out;
}

std::u16string NormalizeColorText(std::u16string_view text, bool allowRoles, bool allowPairs) {
  if (!text.empty() && text[0] == u'@') {
    if (allowRoles && vxTheme_RoleIndex(U8(text.substr(1))) >= 0) return std::u16string(text);
    return {};
  }
  const size_t bar = text.find(u'|');
  if (bar != std::u16string_view::npos) {
    uint32_t dark = 0, light = 0;
    if (allowPairs && ParseHexColor(text.substr(0, bar), &dark) && ParseHexColor(text.substr(bar + 1), &light))
      return FormatHexColor(dark) + u"|" + FormatHexColor(light);
    return {};
  }
  uint32_t argb = 0;
  return ParseHexColor(text, &argb) ? FormatHexColor(argb) : std::u16string();
}

std::u16string BadColorMessage(std::u16string_view text) {
  if (!text.empty() && text[0] == u'@') return u"'" + std::u16string(text.substr(1)) + u"' is not a theme role";
  return u"'" + std::u16string(text) + u"' is not a colour (#RRGGBB, #RRGGBBAA, @Role, or { dark, light })";
}

}  // namespace vx
