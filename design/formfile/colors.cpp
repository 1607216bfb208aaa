/*
 * Turns the colour texts of form files into canonical spellings, ARGB numbers, colour sources and
 * the source-code expressions that rebuild those. ParseHexColor and FormatHexColor are the pair
 * the others rest on: the first moves a trailing alpha byte to the top of the number, the second
 * prints it last again. DeriveStateColors sits at the end of the path: it parses the colours set
 * on a control and adds shaded sources for the states left unset. Nothing is kept between calls,
 * and a refused text shows as false or an empty result.
 */
#include <string>

#include "base/text.h"
#include "vxControls/vxCatalog/vxCatalog.h"
#include "design/formfile/formfile.h"
#include "vxControls/vxTheme/vxTheme.h"

namespace vx {

namespace {

// Gives 0 to 15, or -1 for any other character. The parsing loops run IsHexDigits first, so their
// cast to unsigned does not meet the -1.
int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// Prints just the low 8 bits of `byte`, which is why callers pass a shifted ARGB value without
// masking it.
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
  // Eight digits arrive as RRGGBBAA, so the last byte is moved to the top: #11223380 reads as
  // 0x11223380 and becomes 0x80112233. Six digits get alpha FF.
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
  // A text starting with @ is settled here, so a role followed by a bar is looked up whole, bar
  // included, and does not reach the pair branch.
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

std::u16string AmpHColorToHex(std::u16string_view text) {
  if (text.size() < 2 || text[0] != u'&' || (text[1] != u'h' && text[1] != u'H')) return {};
  const std::u16string_view digits = text.substr(2);
  if (digits.empty() || digits.size() > 8 || !IsHexDigits(digits)) return {};
  uint32_t v = 0;
  for (char16_t c : digits) v = (v << 4) | static_cast<uint32_t>(HexValue(c));
  return FormatHexColor(v);
}

// `source` is written only on success. Unlike NormalizeColorText this takes roles and pairs
// without being asked, and the slot number is narrowed to 16 bits.
bool ParseColorSource(std::u16string_view text, int32_t target, VXCOLOR_SRC* source) {
  const uint16_t slot = static_cast<uint16_t>(target);
  if (!text.empty() && text[0] == u'@') {
    const int32_t role = vxTheme_RoleIndex(U8(text.substr(1)));
    if (role < 0) return false;
    *source = vxTheme_SrcRole(slot, static_cast<uint8_t>(role));
    return true;
  }
  uint32_t dark = 0, light = 0;
  const size_t bar = text.find(u'|');
  if (bar != std::u16string_view::npos) {
    if (!ParseHexColor(text.substr(0, bar), &dark) || !ParseHexColor(text.substr(bar + 1), &light)) return false;
    *source = vxTheme_SrcFixed2(slot, dark, light);
    return true;
  }
  if (!ParseHexColor(text, &dark)) return false;
  *source = vxTheme_SrcFixed(slot, dark);
  return true;
}

std::u16string RoleConstantName(int32_t role) {
  std::u16string out = u"VXROLE_";
  // Checked before the cast below, which would turn a negative role into a huge index.
  if (role < 0 || role > 22) return out;
  for (char c : vxTheme_RoleName(static_cast<uint32_t>(role)))
    out += static_cast<char16_t>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return out;
}

std::u16string HexLiteral(uint32_t argb) {
  std::u16string out = u"&h";
  for (int shift = 24; shift >= 0; shift -= 8) AppendHexByte(out, argb >> shift);
  return out + u"ul";
}

std::u16string_view DeriveModeConstant(uint8_t mode) {
  switch (mode) {
    case VXDERIVE_HOT: return u"VXDERIVE_HOT";
    case VXDERIVE_PRESSED: return u"VXDERIVE_PRESSED";
    case VXDERIVE_DISABLED: return u"VXDERIVE_DISABLED";
    default: return u"VXDERIVE_SAME";
  }
}

std::u16string ColorSourceExpression(const VXCOLOR_SRC& source, std::u16string_view target) {
  const std::u16string t(target);
  switch (source.Kind) {
    case VXSRC_ROLE: return u"vxTheme_SrcRole( " + t + u", " + RoleConstantName(source.Arg) + u" )";
    case VXSRC_FIXED: return u"vxTheme_SrcFixed( " + t + u", " + HexLiteral(source.Value) + u" )";
    case VXSRC_FIXED2:
      return u"vxTheme_SrcFixed2( " + t + u", " + HexLiteral(source.Value) + u", " + HexLiteral(source.Value2) + u" )";
    // For a derived source Arg holds the mode and Value the number of the slot it is derived from,
    // so Value is printed in decimal and not as a colour.
    case VXSRC_DERIVE:
      return u"vxTheme_SrcDerive( " + t + u", " + std::u16string(DeriveModeConstant(source.Arg)) + u", " +
             U16(std::to_string(source.Value)) + u" )";
    default: return {};
  }
}

void DeriveStateColors(const ValueList& colors, const ControlDef* control, std::vector<VXCOLOR_SRC>& recipe) {
  if (!control || control->ColorSlots.empty()) return;
  const auto& slots = control->ColorSlots;
  // Marks the slots given a colour of their own, so that the second pass derives from them and
  // does not replace them.
  std::vector<bool> set(slots.size(), false);
  for (size_t j = 0; j < slots.size(); ++j) {
    const int32_t at = ValueList_IndexOf(colors, slots[j].Property);
    VXCOLOR_SRC source{};
    if (at >= 0 && ParseColorSource(colors[static_cast<size_t>(at)].value, static_cast<int32_t>(j), &source)) {
      recipe.push_back(source);
      set[j] = true;
    }
  }
  // A set foreground colour stays as it is on hover and press; only a fill
  // is shaded. Every colour is dimmed when disabled.
  struct Derived {
    std::u16string_view state;
    uint8_t fill, foreground;
  };
  static constexpr Derived kStates[] = {{u"Hot", VXDERIVE_HOT, VXDERIVE_SAME},
                                        {u"Pressed", VXDERIVE_PRESSED, VXDERIVE_SAME},
                                        {u"Disabled", VXDERIVE_DISABLED, VXDERIVE_DISABLED}};
  for (size_t k = 0; k < slots.size(); ++k) {
    // Only a set Normal slot with a role can be a base. If slot 2 is such a fill and slot 5 is its
    // unset Hot slot, the recipe gains SrcDerive(5, VXDERIVE_HOT, 2).
    if (!set[k] || slots[k].Role.empty() || slots[k].State != u"Normal") continue;
    for (const Derived& d : kStates) {
      const int32_t target = FindColorSlotByRole(control, slots[k].Part, slots[k].Role, d.state);
      if (target < 0 || set[static_cast<size_t>(target)]) continue;
      recipe.push_back(vxTheme_SrcDerive(static_cast<uint16_t>(target), slots[k].Foreground ? d.foreground : d.fill,
                                         static_cast<uint32_t>(k)));
    }
  }
}

}  // namespace vx
