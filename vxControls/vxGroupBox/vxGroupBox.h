// GroupBox: a container framed by a line with a caption set into its top
// edge; it tells the designers where the inner area for children lies. It
// always follows the theme. Type name for styles: "GroupBox".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vxControls/vxControl/vxControl.h"

struct TTF_Font;

struct VXGROUPBOX_COLORS {
  uint32_t BackColor;          // Window
  uint32_t BorderColor;        // Border
  uint32_t TextColor;          // TextDim
  uint32_t TextColorDisabled;  // TextDisabled
};

struct VXGROUPBOX_STATE {
  VX_WIDGET* node;
  std::u16string text;
  TTF_Font* font;
  VXGROUPBOX_COLORS colors;
  uint8_t ownColors;  // never set: a group box follows the theme
};

VX_WIDGET* vxGroupBox_Create(VX_WIDGET* parent, int32_t id);
std::u16string vxGroupBox_GetText(VX_WIDGET* box);
void vxGroupBox_SetText(VX_WIDGET* box, std::u16string_view text);
TTF_Font* vxGroupBox_GetFont(VX_WIDGET* box);
void vxGroupBox_SetFont(VX_WIDGET* box, TTF_Font* font);
// The inner area for child controls; false without a group box.
bool vxGroupBox_GetClientRect(VX_WIDGET* box, VXRECT* out);
// All zero without a group box.
VXGROUPBOX_COLORS vxGroupBox_GetColors(VX_WIDGET* box);
VXGROUPBOX_COLORS vxGroupBox_ThemeColors(const VXTHEME_COLORS* theme);
bool vxGroupBox_Handler(VX_WIDGET* node, VX_EVENT* event);
void vxGroupBox_ApplyTheme(VX_WIDGET* box, const VXTHEME_COLORS* theme);
void vxGroupBox_InitModule();
