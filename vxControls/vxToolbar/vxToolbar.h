// Toolbar: one row of push, toggle, split and drop-down buttons, separators
// and embedded widgets. Buttons show a glyph (text in the glyph font) or an
// image, an optional text and a tooltip. Items that do not fit move, from the
// end of the row, into an overflow menu that opens from a chevron. Clicks,
// radio groups, drop-down and overflow menus are handled here too; the
// toolbar takes no keyboard focus. Type name for styles: "Toolbar".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vxControls/vxControl/vxBasics.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"
#include "vxControls/vxTooltip/vxTooltip.h"

struct TTF_Font;
struct VX_IMAGE;
struct VX_PAINT;

enum : int32_t {
  TBR_KIND_COMMAND = 0,
  TBR_KIND_TOGGLE = 1,
  TBR_KIND_SEPARATOR = 2,
  TBR_KIND_SPLIT = 3,
  TBR_KIND_DROPDOWN = 4,
  TBR_KIND_CONTROL = 5,
};

// Hit parts.
enum : int32_t { TBR_PART_NONE = 0, TBR_PART_BODY = 1, TBR_PART_ARROW = 2, TBR_PART_CHEVRON = 3 };

struct VXTOOLBAR_COLORS {
  uint32_t BackColor;          // Window
  uint32_t ForeColor;          // Text
  uint32_t BackColorHot;       // SurfaceHot
  uint32_t ForeColorHot;       // TextHot
  uint32_t BackColorSelect;    // Selected
  uint32_t ForeColorSelect;    // SelectedText
  uint32_t ForeColorDisabled;  // TextDisabled
  uint32_t SeparatorColor;     // Divider
  uint32_t SplitDividerColor;  // Divider
};

struct VXTOOLBAR_PAINTINFO {
  VX_WIDGET* hToolbar;
  int32_t index;  // -1: the chevron
  VX_PAINT* painter;
  int32_t kind;
  VXRECT itemRect, iconRect, textRect, arrowRect;
  int32_t state;  // 0 normal, 1 hot, 2 pressed, 3 disabled
  bool hot, selected, pressed, enabled, arrowPart, menuOpen;
  std::u16string glyph;
  std::u16string text;
  VX_IMAGE* image;
};

struct VXTOOLBAR_MESSAGEINFO {
  VX_WIDGET* hToolbar;
  int32_t kind;
  float x, y;
  int32_t index;
  int32_t part;
};

using TBR_ClickCallbackSub = void (*)(VX_WIDGET* toolbar, int32_t index, int32_t id);
using TBR_SelChangeCallbackSub = void (*)(VX_WIDGET* toolbar, int32_t index, bool selected);
using TBR_DropDownCallbackSub = void (*)(VX_WIDGET* toolbar, int32_t index, VX_MENU* menu, bool open);
using TBR_TooltipCallbackFunc = std::u16string (*)(VX_WIDGET* toolbar, int32_t index);
using TBR_MessageCallbackFunc = bool (*)(VXTOOLBAR_MESSAGEINFO* info);
using TBR_PaintItemCallbackSub = void (*)(VXTOOLBAR_PAINTINFO* info);

struct ToolbarItem {
  int32_t kind;
  std::u16string glyph;
  VX_IMAGE* image;  // owned
  std::u16string text;
  std::u16string tooltip;
  int32_t id;
  int64_t data;
  bool selected;
  bool enabled;
  bool visible;
  int32_t group;
  int32_t side;  // 0 left, 1 right
  VX_MENU* menu;  // owned
  VX_MENU_COMMAND savedCommand;
  VX_MENU_DISMISS savedDismiss;
  VX_WIDGET* control;
  int32_t controlWidth, controlHeight;
  int32_t padBefore, padAfter;  // negative: the toolbar's
  int32_t iconWidth, iconHeight;  // 0: the toolbar's
  uint32_t textColor;
  bool hasTextColor;
  int32_t textWidth;
  int32_t width;
  bool overflowed;
  bool suppressed;
  VXRECT itemRect, iconRect, textRect, arrowRect;
};

struct VXTOOLBAR_STATE {
  VX_WIDGET* node;
  int32_t id;
  uint8_t ownColors;
  uint8_t explicitCurvature;
  VXCONTROL_BASICS<VX_NOCALLBACK, TBR_MessageCallbackFunc, TBR_TooltipCallbackFunc> basics;
  std::vector<ToolbarItem> items;
  int32_t count;
  int32_t hotIndex, hotPart;
  int32_t pressedIndex, pressedPart;
  int32_t openIndex;
  uint8_t overflowOpen;
  uint8_t chevronHot;
  int32_t lastDismissed;  // -2: the overflow menu
  uint64_t dismissTime;
  uint8_t dismissed;
  VXTOOLBAR_COLORS colors;
  TTF_Font* textFont;
  TTF_Font* glyphFont;
  int32_t iconWidth, iconHeight;
  int32_t padBefore, padAfter, padTop, padBottom;
  int32_t textGap;
  int32_t separatorWidth;
  int32_t chevronWidth, chevronGap;
  int32_t dividerThickness;
  int32_t curvature;
  int32_t separatorHeight;
  std::u16string chevronGlyph;
  std::u16string overflowGlyph;
  int32_t textHeight;
  int32_t idealWidth, idealHeight;
  uint8_t overflow;
  VXRECT chevronRect;
  VX_MENU* overflowMenu;  // owned
  uint8_t layoutDirty;
  TBR_PaintItemCallbackSub onPaintItem;
  TBR_ClickCallbackSub onClick;
  TBR_SelChangeCallbackSub onSelChange;
  TBR_DropDownCallbackSub onDropDown;
};

VX_WIDGET* vxToolbar_Create(VX_WIDGET* parent, int32_t id);
int32_t vxToolbar_AddItem(VX_WIDGET* tb, int32_t kind, std::u16string_view glyph, std::u16string_view text,
                          int32_t id, int64_t data);
int32_t vxToolbar_AddSeparator(VX_WIDGET* tb);
int32_t vxToolbar_AddControl(VX_WIDGET* tb, VX_WIDGET* control, int32_t width, int32_t height, int32_t id);
int32_t vxToolbar_GetCount(VX_WIDGET* tb);
int32_t vxToolbar_IndexOf(VX_WIDGET* tb, int32_t id);
std::u16string vxToolbar_GetButtonGlyph(VX_WIDGET* tb, int32_t index);
// A non-empty glyph destroys the item's image.
bool vxToolbar_SetButtonGlyph(VX_WIDGET* tb, int32_t index, std::u16string_view glyph);
std::u16string vxToolbar_GetButtonText(VX_WIDGET* tb, int32_t index);
bool vxToolbar_SetButtonText(VX_WIDGET* tb, int32_t index, std::u16string_view text);
std::u16string vxToolbar_GetButtonTooltip(VX_WIDGET* tb, int32_t index);
bool vxToolbar_SetButtonTooltip(VX_WIDGET* tb, int32_t index, std::u16string_view text);
int32_t vxToolbar_GetButtonId(VX_WIDGET* tb, int32_t index);
bool vxToolbar_IsButtonEnabled(VX_WIDGET* tb, int32_t index);
bool vxToolbar_EnableButton(VX_WIDGET* tb, int32_t index, bool enabled);
bool vxToolbar_IsButtonSelected(VX_WIDGET* tb, int32_t index);
// Selecting clears the group's other members, without callbacks.
bool vxToolbar_SelectButton(VX_WIDGET* tb, int32_t index, bool selected);
bool vxToolbar_GetButtonRect(VX_WIDGET* tb, int32_t index, VXRECT* out);
// part: 1 item, 2 icon, 3 text, 4 arrow.
bool vxToolbar_GetButtonPartRect(VX_WIDGET* tb, int32_t index, int32_t part, VXRECT* out);
// Loads an image for the item (clearing its glyph); whether it loaded.
bool vxToolbar_SetButtonImage(VX_WIDGET* tb, int32_t index, std::u16string_view name);
void vxToolbar_GetIdealSize(VX_WIDGET* tb, int32_t* width, int32_t* height);
int32_t vxToolbar_GetIdealWidth(VX_WIDGET* tb);
void vxToolbar_SetIconSize(VX_WIDGET* tb, int32_t width, int32_t height);
void vxToolbar_GetIconSize(VX_WIDGET* tb, int32_t* width, int32_t* height);
void vxToolbar_SetPadding(VX_WIDGET* tb, int32_t before, int32_t after, int32_t top, int32_t bottom);
void vxToolbar_GetPadding(VX_WIDGET* tb, int32_t* before, int32_t* after, int32_t* top, int32_t* bottom);
int32_t vxToolbar_GetTextGap(VX_WIDGET* tb);
void vxToolbar_SetTextGap(VX_WIDGET* tb, int32_t pixels);
int32_t vxToolbar_GetSeparatorWidth(VX_WIDGET* tb);
void vxToolbar_SetSeparatorWidth(VX_WIDGET* tb, int32_t pixels);
int32_t vxToolbar_GetSeparatorHeight(VX_WIDGET* tb);
void vxToolbar_SetSeparatorHeight(VX_WIDGET* tb, int32_t pixels);
void vxToolbar_SetChevronSize(VX_WIDGET* tb, int32_t width, int32_t gap);
int32_t vxToolbar_GetDividerThickness(VX_WIDGET* tb);
void vxToolbar_SetDividerThickness(VX_WIDGET* tb, int32_t pixels);
int32_t vxToolbar_GetCornerCurvature(VX_WIDGET* tb);
void vxToolbar_SetCornerCurvature(VX_WIDGET* tb, int32_t pixels);
TTF_Font* vxToolbar_GetTextFont(VX_WIDGET* tb);
bool vxToolbar_SetTextFont(VX_WIDGET* tb, TTF_Font* font);
TTF_Font* vxToolbar_GetGlyphFont(VX_WIDGET* tb);
bool vxToolbar_SetGlyphFont(VX_WIDGET* tb, TTF_Font* font);
void vxToolbar_SetGlyphs(VX_WIDGET* tb, std::u16string_view chevron, std::u16string_view overflow);
void vxToolbar_GetColors(VX_WIDGET* tb, VXTOOLBAR_COLORS* out);
void vxToolbar_SetColors(VX_WIDGET* tb, const VXTOOLBAR_COLORS* colors);
VXTOOLBAR_COLORS vxToolbar_ThemeColors(const VXTHEME_COLORS* theme);
void vxToolbar_SetHoverTime(VX_WIDGET* tb, int32_t ms);
int32_t vxToolbar_GetHoverTime(VX_WIDGET* tb);
void vxToolbar_SetAutoPopTime(VX_WIDGET* tb, int32_t ms);
int32_t vxToolbar_GetAutoPopTime(VX_WIDGET* tb);
void vxToolbar_SetReshowTime(VX_WIDGET* tb, int32_t ms);
int32_t vxToolbar_GetReshowTime(VX_WIDGET* tb);

void vxToolbar_SetClickCallback(VX_WIDGET* tb, TBR_ClickCallbackSub callback);
void vxToolbar_SetSelChangeCallback(VX_WIDGET* tb, TBR_SelChangeCallbackSub callback);
void vxToolbar_SetDropDownCallback(VX_WIDGET* tb, TBR_DropDownCallbackSub callback);
void vxToolbar_SetTooltipCallback(VX_WIDGET* tb, TBR_TooltipCallbackFunc callback);
void vxToolbar_SetMessageCallback(VX_WIDGET* tb, TBR_MessageCallbackFunc callback);
void vxToolbar_SetPaintItemCallback(VX_WIDGET* tb, TBR_PaintItemCallbackSub callback);
bool vxToolbar_ClickButton(VX_WIDGET* tb, int32_t index);
// index -1: the overflow menu.
bool vxToolbar_OpenMenu(VX_WIDGET* tb, int32_t index);
// The item (or -1) and part under a point in toolbar pixels.
int32_t vxToolbar_HitTest(VX_WIDGET* tb, float x, float y, int32_t* part);
// The item's drop-down menu, made on first use (null for other kinds).
VX_MENU* vxToolbar_GetItemMenu(VX_WIDGET* tb, int32_t index);
VX_MENU* vxToolbar_GetOverflowMenu(VX_WIDGET* tb);
bool vxToolbar_IsOverflowed(VX_WIDGET* tb, int32_t index);
bool vxToolbar_HasChevron(VX_WIDGET* tb);
bool vxToolbar_Layout(VX_WIDGET* tb);
void vxToolbar_PaintItemDefault(VXTOOLBAR_PAINTINFO* info);
bool vxToolbar_Handler(VX_WIDGET* node, VX_EVENT* event);
void vxToolbar_InitModule();
