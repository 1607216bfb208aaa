// IconPanel: a strip of icon buttons in a row (or a column): toggle items
// that flip between selected and not, command items that report a click, and
// separators. An item shows its image or, without one, a glyph text. Selected
// items can carry a marker bar and the selection fill. A click needs the
// press and the release on the same enabled item. Not a tab stop; no keys.
// Type name for styles: "IconPanel".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vxControls/vxControl/vxBasics.h"
#include "vxControls/vxControl/vxControl.h"
#include "vxControls/vxTooltip/vxTooltip.h"

struct VX_PAINT;
struct VX_IMAGE;

enum : int32_t { IP_ITEM_TOGGLE = 0, IP_ITEM_COMMAND = 1, IP_ITEM_SEPARATOR = 2 };
enum : int32_t { IP_JUSTIFY_LEFT = 0, IP_JUSTIFY_CENTER = 1, IP_JUSTIFY_RIGHT = 2 };

struct VXICONPANEL_COLORS {
  uint32_t BackColor, ForeColor, BackColorHot, ForeColorHot, BackColorSelect, ForeColorSelect, ForeColorDisabled;
  uint32_t SeparatorColor, MarkerColor;
};
inline constexpr int32_t kIconPanelColorSlots = 9;

struct VXICONPANEL_PAINTINFO {
  VX_WIDGET* hIconPanel;
  int32_t Index;
  VX_PAINT* Painter;
  int32_t Kind;
  VXRECT ItemRect, IconRect;
  bool Hot, Selected, Pressed, Enabled;
  std::u16string Glyph;
  VX_IMAGE* Image;
  bool Vertical;
};

struct VXICONPANEL_MESSAGEINFO {
  VX_WIDGET* hIconPanel;
  int32_t Kind;
  float X, Y;
  int32_t Index;
};

using IP_ClickCallbackSub = void (*)(VX_WIDGET* hIconPanel, int32_t idx, int32_t id);
using IP_SelChangeCallbackSub = void (*)(VX_WIDGET* hIconPanel, int32_t idx, bool isSelected);
using IP_PaintItemCallbackSub = void (*)(VXICONPANEL_PAINTINFO* info);
using IP_MessageCallbackFunc = bool (*)(VXICONPANEL_MESSAGEINFO* info);
using IP_TooltipCallbackFunc = std::u16string (*)(VX_WIDGET* hIconPanel, int32_t idx);

struct VXICONPANEL_ITEM {
  int32_t kind;
  std::u16string glyph;
  VX_IMAGE* image;  // owned; null for none
  std::u16string tooltipText;
  int32_t id;
  uint64_t userData;
  bool selected, enabled;
  int32_t padBefore, padAfter;     // -1: the control's
  int32_t iconWidth, iconHeight;   // 0: the control's
  uint32_t ownColor;
  bool hasOwnColor;
  int32_t extent;
  VXRECT itemRect, iconRect;
};

struct VXICONPANEL_STATE {
  VX_WIDGET* widget;
  int32_t id;
  bool ownColors;
  VXCONTROL_BASICS<VX_NOCALLBACK, IP_MessageCallbackFunc, IP_TooltipCallbackFunc> basics;
  std::vector<VXICONPANEL_ITEM> items;
  int32_t hot, pressed;
  VXICONPANEL_COLORS colors;
  TTF_Font* font;
  int32_t justify;
  bool vertical;
  int32_t markerSize;
  bool fillSelected;
  int32_t iconWidth, iconHeight, padBefore, padAfter, separatorWidth;
  int32_t totalExtent, largestAcross;
  bool layoutDirty;
  IP_PaintItemCallbackSub onPaintItem;
  IP_ClickCallbackSub onClick;
  IP_SelChangeCallbackSub onSelChange;
};

VX_WIDGET* vxIconPanel_Create(VX_WIDGET* parent, int32_t id);
void vxIconPanel_InitModule();
bool vxIconPanel_Handler(VX_WIDGET* node, VX_EVENT* event);
int32_t vxIconPanel_AddItem(VX_WIDGET* ip, int32_t kind, std::u16string_view glyph, int32_t id, uint64_t userData);
int32_t vxIconPanel_GetCount(VX_WIDGET* ip);
bool vxIconPanel_GetItemSelected(VX_WIDGET* ip, int32_t index);
bool vxIconPanel_SetItemEnabled(VX_WIDGET* ip, int32_t index, bool enabled);
void vxIconPanel_SetItemTooltipText(VX_WIDGET* ip, int32_t index, std::u16string_view text);
// Loads a file or resource image for the item (empty clears); whether one is loaded now.
bool vxIconPanel_SetItemImage(VX_WIDGET* ip, int32_t index, std::u16string_view name);
bool vxIconPanel_GetItemRect(VX_WIDGET* ip, int32_t index, VXRECT* item, VXRECT* icon);
int32_t vxIconPanel_GetJustify(VX_WIDGET* ip);
void vxIconPanel_SetJustify(VX_WIDGET* ip, int32_t justify);
bool vxIconPanel_GetVertical(VX_WIDGET* ip);
void vxIconPanel_SetVertical(VX_WIDGET* ip, bool on);
void vxIconPanel_SetMarker(VX_WIDGET* ip, int32_t size, bool fillSelected);
void vxIconPanel_SetIconSize(VX_WIDGET* ip, int32_t width, int32_t height);
void vxIconPanel_GetIconSize(VX_WIDGET* ip, int32_t* width, int32_t* height);
void vxIconPanel_SetPadding(VX_WIDGET* ip, int32_t padBefore, int32_t padAfter);
void vxIconPanel_GetPadding(VX_WIDGET* ip, int32_t* padBefore, int32_t* padAfter);
int32_t vxIconPanel_GetSeparatorWidth(VX_WIDGET* ip);
void vxIconPanel_SetSeparatorWidth(VX_WIDGET* ip, int32_t pixels);
TTF_Font* vxIconPanel_GetFont(VX_WIDGET* ip);
bool vxIconPanel_SetFont(VX_WIDGET* ip, TTF_Font* font);
void vxIconPanel_SetHoverTime(VX_WIDGET* ip, int32_t ms);
int32_t vxIconPanel_GetHoverTime(VX_WIDGET* ip);
void vxIconPanel_SetAutoPopTime(VX_WIDGET* ip, int32_t ms);
int32_t vxIconPanel_GetAutoPopTime(VX_WIDGET* ip);
void vxIconPanel_SetReshowTime(VX_WIDGET* ip, int32_t ms);
int32_t vxIconPanel_GetReshowTime(VX_WIDGET* ip);
void vxIconPanel_GetColors(VX_WIDGET* ip, VXICONPANEL_COLORS* out);
VXICONPANEL_COLORS vxIconPanel_ThemeColors(const VXTHEME_COLORS* theme);
void vxIconPanel_SetClickCallback(VX_WIDGET* ip, IP_ClickCallbackSub callback);
void vxIconPanel_SetSelChangeCallback(VX_WIDGET* ip, IP_SelChangeCallbackSub callback);
void vxIconPanel_SetPaintItemCallback(VX_WIDGET* ip, IP_PaintItemCallbackSub callback);
void vxIconPanel_SetMessageCallback(VX_WIDGET* ip, IP_MessageCallbackFunc callback);
void vxIconPanel_SetTooltipCallback(VX_WIDGET* ip, IP_TooltipCallbackFunc callback);
