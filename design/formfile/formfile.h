// Colour values of form and theme files: the hexadecimal colours
// "#RRGGBB" and "#RRGGBBAA", role references "@Role" and dark/light pairs
// (two hexadecimal colours joined by "|", the dark one first), with their
// canonical spelling and the message for a refused one. An ARGB value holds
// the alpha in bits 24 to 31, then red, green and blue.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vxControls/vxFormUtils/vxFormUtils.h"
#include "vxControls/vxTheme/vxTheme.h"

struct ControlDef;

namespace vx {

// Every character is a hexadecimal digit of either case; true for "".
bool IsHexDigits(std::u16string_view text);
// "#" and 6 digits (alpha FF) or 8 (RRGGBBAA); false and `argb` unset otherwise.
bool ParseHexColor(std::u16string_view text, uint32_t* argb);
// "#RRGGBB" in upper case, then the alpha digits only when the alpha is below FF.
std::u16string FormatHexColor(uint32_t argb);
// The canonical form of a colour text, or "" when it is not acceptable here.
// A role is never accepted inside a pair.
std::u16string NormalizeColorText(std::u16string_view text, bool allowRoles, bool allowPairs);
// The message for a text that NormalizeColorText refused.
std::u16string BadColorMessage(std::u16string_view text);
// A property adapter's colour, "&h" and 1 to 8 digits AARRGGBB (missing
// leading digits are 0), as FormatHexColor gives it; "" when invalid.
std::u16string AmpHColorToHex(std::u16string_view text);

// The colour source a colour text gives for slot `target`: a role (kind 1),
// a fixed colour (2) or a dark/light pair (3); false and nothing set when
// the text is none of these.
bool ParseColorSource(std::u16string_view text, int32_t target, VXCOLOR_SRC* source);
// The vexa literal of an ARGB colour: "&h", eight upper-case digits, "ul".
std::u16string HexLiteral(uint32_t argb);
// The constant of a derive mode; VXDERIVE_SAME for an unknown one.
std::u16string_view DeriveModeConstant(uint8_t mode);
// "VXROLE_" and the upper-cased role name; "VXROLE_" alone outside 0 to 22.
std::u16string RoleConstantName(int32_t role);
// The generated-code expression that builds `source` for the target text;
// "" for an unknown kind.
std::u16string ColorSourceExpression(const VXCOLOR_SRC& source, std::u16string_view target);
// Appends to `recipe` a source for every colour of `colors` that names a
// slot of `control` (slot order), then for each Normal slot that was set the
// derived Hot, Pressed and Disabled colours of its part and role that the
// colours leave unset.
void DeriveStateColors(const ValueList& colors, const ControlDef* control,
                       std::vector<VXCOLOR_SRC>& recipe);

}  // namespace vx
