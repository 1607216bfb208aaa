// Tab bar: a horizontal strip of tabs, each with a caption, an optional icon
// glyph and an optional close button; one selected tab, hover feedback,
// dragging to reorder, closing by button or middle click, wheel scrolling
// when the tabs do not fit, optional keyboard navigation and a per-tab
// tooltip. What a tab stands for is the owner's (64 bits of user data); the
// bar removes nothing by itself. Type name for styles: "TabBar".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vxControls/vxControl/vxBasics.h"
#include "vxControls/vxControl/vxControl.h"
#include "vxControls/vxTooltip/vxTooltip.h"

struct VXTABBAR_COLORS {
  uint32_t BackColor;             // Window
  uint32_t BorderColor;           // Border
  uint32_t TabBackColor;          // Surface
  uint32_t TabBackColorHot;       // SurfaceHot
  uint32_t TabBackColorSelected;  // Window
  uint32_t TabBackColorDrag;      // Selected
  uint32_t TextColor;             // TextDim
  uint32_t TextColorHot;          // TextHot
  uint32_t TextColorSelected;     // TextStrong
  uint32_t CloseColor;            // TextDim
  uint32_t CloseColorHot;         // TextHot
  uint32_t AccentColor;           // Accent
  uint32_t FocusRingColor;        // FocusRing
};
inline constexpr int32_t kTabBarColorSlots = 13;

struct VXTABBAR_TAB {
  std::u16string caption;
  uint64_t userData;
  int32_t minWidth;
  std::u16string icon;
  bool closable;
  int32_t width;
  VXRECT tab, inner, text, iconRect, close;
};

struct VXTABBAR_PAINTINFO {
  VX_WIDGET* hTabBar;
  int32_t index;
  VX_PAINT* painter;
  VXRECT inner, text, icon, close;
  bool selected, hot, closeHot, pressed, dragging, focused;
  std::u16string caption;
};

struct VXTABBAR_MESSAGEINFO {
  VX_WIDGET* hTabBar;
  int32_t kind;
  float x, y;
  int32_t clicks;
  float wheel;
  int32_t index;
};

using TB_PaintCallbackSub = void (*)(VXTABBAR_PAINTINFO* info);
using TB_MessageCallbackFunc = bool (*)(VXTABBAR_MESSAGEINFO* info);
using TB_TooltipCallbackFunc = std::u16string (*)(VX_WIDGET* hTabBar, int32_t idx);
using TB_SelChangeCallbackSub = void (*)(VX_WIDGET* hTabBar, int32_t idxOld, int32_t idxNew);
using TB_CloseCallbackSub = void (*)(VX_WIDGET* hTabBar, int32_t idx);
using TB_ReorderCallbackSub = void (*)(VX_WIDGET* hTabBar, int32_t idxFrom, int32_t idxTo);

struct VXTABBAR_STATE {
  VX_WIDGET* node;
  int32_t id;
  bool ownColors, borderWidthSet;
  VXCONTROL_BASICS<TB_PaintCallbackSub, TB_MessageCallbackFunc, TB_TooltipCallbackFunc> basics;
  std::vector<VXTABBAR_TAB> tabs;
  int32_t hot;
  bool closeHot;
  int32_t pressed;
  bool pressedOnClose;
  int32_t middlePressed;
  bool dragging;
  int32_t pressX, pressY, lastDragX;
  VXTABBAR_COLORS colors;
  TTF_Font* font;
  TTF_Font* glyphFont;
  bool keyboard, focused;
  TB_SelChangeCallbackSub onSelChange;
  TB_CloseCallbackSub onClose;
  TB_ReorderCallbackSub onReorder;
  int32_t padding, iconWidth, borderWidth;
  bool layoutDirty;
  int32_t selected, firstVisible;
  bool makeSelectionVisible;
};

VX_WIDGET* vxTabBar_Create(VX_WIDGET* parent, int32_t id);
int32_t vxTabBar_AddTab(VX_WIDGET* node, std::u16string_view caption, uint64_t userData);
int32_t vxTabBar_InsertTab(VX_WIDGET* node, int32_t index, std::u16string_view caption, uint64_t userData);
bool vxTabBar_MoveTab(VX_WIDGET* node, int32_t from, int32_t to);
void vxTabBar_Clear(VX_WIDGET* node);
int32_t vxTabBar_GetCount(VX_WIDGET* node);
bool vxTabBar_IsValidIndex(VX_WIDGET* node, int32_t index);
std::u16string vxTabBar_GetTabText(VX_WIDGET* node, int32_t index);
bool vxTabBar_SetTabText(VX_WIDGET* node, int32_t index, std::u16string_view caption);
uint64_t vxTabBar_GetTabData(VX_WIDGET* node, int32_t index);
bool vxTabBar_SetTabData(VX_WIDGET* node, int32_t index, uint64_t data);
std::u16string vxTabBar_GetTabIcon(VX_WIDGET* node, int32_t index);
bool vxTabBar_SetTabIcon(VX_WIDGET* node, int32_t index, std::u16string_view icon);
bool vxTabBar_GetTabClosable(VX_WIDGET* node, int32_t index);
bool vxTabBar_SetTabClosable(VX_WIDGET* node, int32_t index, bool closable);
// The tab is at least this wide (pixels; rescaled with the window).
bool vxTabBar_SetTabMinWidth(VX_WIDGET* node, int32_t index, int32_t pixels);
int32_t vxTabBar_GetCurSel(VX_WIDGET* node);
bool vxTabBar_SetCurSel(VX_WIDGET* node, int32_t index);
bool vxTabBar_GetTabRect(VX_WIDGET* node, int32_t index, VXRECT* out);
bool vxTabBar_GetTabParts(VX_WIDGET* node, int32_t index, VXRECT* inner, VXRECT* text, VXRECT* icon,
                          VXRECT* close);
int32_t vxTabBar_HitTest(VX_WIDGET* node, int32_t x, int32_t y);
int32_t vxTabBar_GetFirstVisible(VX_WIDGET* node);
void vxTabBar_SetFirstVisible(VX_WIDGET* node, int32_t index);
bool vxTabBar_CanScroll(VX_WIDGET* node, int32_t direction);
int32_t vxTabBar_Scroll(VX_WIDGET* node, int32_t direction);

int32_t vxTabBar_GetPadding(VX_WIDGET* node);
void vxTabBar_SetPadding(VX_WIDGET* node, int32_t pixels);
int32_t vxTabBar_GetIconWidth(VX_WIDGET* node);
void vxTabBar_SetIconWidth(VX_WIDGET* node, int32_t pixels);
int32_t vxTabBar_GetBorderWidth(VX_WIDGET* node);
void vxTabBar_SetBorderWidth(VX_WIDGET* node, int32_t pixels);
uint32_t vxTabBar_GetBackColor(VX_WIDGET* node);
uint32_t vxTabBar_SetBackColor(VX_WIDGET* node, uint32_t color);
uint32_t vxTabBar_GetBorderColor(VX_WIDGET* node);
uint32_t vxTabBar_SetBorderColor(VX_WIDGET* node, uint32_t color);
void vxTabBar_GetColors(VX_WIDGET* node, VXTABBAR_COLORS* out);
void vxTabBar_SetColors(VX_WIDGET* node, const VXTABBAR_COLORS* colors);
VXTABBAR_COLORS vxTabBar_ThemeColors(const VXTHEME_COLORS* theme);
void vxTabBar_ApplyTheme(VX_WIDGET* node, const VXTHEME_COLORS* theme);
void vxTabBar_SetFont(VX_WIDGET* node, TTF_Font* font);
TTF_Font* vxTabBar_GetFont(VX_WIDGET* node);
void vxTabBar_SetGlyphFont(VX_WIDGET* node, TTF_Font* font);
TTF_Font* vxTabBar_GetGlyphFont(VX_WIDGET* node);
void vxTabBar_SetFonts(VX_WIDGET* node, TTF_Font* font, TTF_Font* glyphFont);
void vxTabBar_SetKeyboard(VX_WIDGET* node, bool on);
bool vxTabBar_GetKeyboard(VX_WIDGET* node);
void vxTabBar_SetHoverTime(VX_WIDGET* node, int32_t ms);
int32_t vxTabBar_GetHoverTime(VX_WIDGET* node);
void vxTabBar_SetAutoPopTime(VX_WIDGET* node, int32_t ms);
int32_t vxTabBar_GetAutoPopTime(VX_WIDGET* node);
void vxTabBar_SetReshowTime(VX_WIDGET* node, int32_t ms);
int32_t vxTabBar_GetReshowTime(VX_WIDGET* node);
VX_TOOLTIP* vxTabBar_GetTooltipPopup(VX_WIDGET* node);
bool vxTabBar_IsDragging(VX_WIDGET* node);

void vxTabBar_SetPaintCallback(VX_WIDGET* node, TB_PaintCallbackSub callback);
void vxTabBar_SetMessageCallback(VX_WIDGET* node, TB_MessageCallbackFunc callback);
void vxTabBar_SetTooltipCallback(VX_WIDGET* node, TB_TooltipCallbackFunc callback);
void vxTabBar_SetSelChangeCallback(VX_WIDGET* node, TB_SelChangeCallbackSub callback);
void vxTabBar_SetCloseCallback(VX_WIDGET* node, TB_CloseCallbackSub callback);
void vxTabBar_SetReorderCallback(VX_WIDGET* node, TB_ReorderCallbackSub callback);
bool vxTabBar_Handler(VX_WIDGET* node, VX_EVENT* event);
void vxTabBar_InitModule();
