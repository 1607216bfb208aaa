// Navigator: the record-navigation bar of data forms: First, Previous, a
// position label ("3 of 12"), Next, Last, and optionally New and Delete. It
// keeps a record Count and a current Position; a click on an available button
// asks the program through Navigate whether to go ahead and, when allowed,
// moves itself. It never takes the focus and has no keys. Type name for
// styles: "Navigator".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vxControls/vxControl/vxControl.h"
#include "vxControls/vxTooltip/vxTooltip.h"

struct VX_PAINT;

enum : int32_t {
  VXNAV_FIRST = 0,
  VXNAV_PREVIOUS = 1,
  VXNAV_NEXT = 2,
  VXNAV_LAST = 3,
  VXNAV_NEW = 4,
  VXNAV_DELETE = 5,
};
inline constexpr int32_t kNavigatorLabelPart = 6;
inline constexpr int32_t kNavigatorParts = 7;

struct VXNAVIGATOR_COLORS {
  uint32_t BackColor, BorderColor, ButtonBackHot, ButtonBackPressed, GlyphColor, GlyphColorDisabled, TextColor;
};
inline constexpr int32_t kNavigatorColorSlots = 7;

// Allow: false refuses the move.
using NAV_NavigateCallbackFunc = bool (*)(VX_WIDGET* hNav, int32_t action, int32_t target);

struct VXNAVIGATOR_STATE {
  VX_WIDGET* widget;
  int32_t id;
  VX_TOOLTIPSLOT tooltip;
  int32_t count, position;
  bool showNew, showDelete;
  std::u16string positionText;
  std::u16string partTooltips[kNavigatorParts];
  int32_t hotPart, pressedPart;
  VXNAVIGATOR_COLORS colors;
  TTF_Font* font;
  int32_t buttonWidth, labelPadding, labelMinWidth;
  VXRECT partRects[kNavigatorParts];
  bool layoutStale;
  NAV_NavigateCallbackFunc onNavigate;
};

VX_WIDGET* vxNavigator_Create(VX_WIDGET* parent, int32_t id);
void vxNavigator_InitModule();
bool vxNavigator_Handler(VX_WIDGET* node, VX_EVENT* event);
bool vxNavigator_GetShowNew(VX_WIDGET* nav);
void vxNavigator_SetShowNew(VX_WIDGET* nav, bool on);
bool vxNavigator_GetShowDelete(VX_WIDGET* nav);
void vxNavigator_SetShowDelete(VX_WIDGET* nav, bool on);
std::u16string vxNavigator_GetPositionText(VX_WIDGET* nav);
void vxNavigator_SetPositionText(VX_WIDGET* nav, std::u16string_view text);
TTF_Font* vxNavigator_GetFont(VX_WIDGET* nav);
void vxNavigator_SetFont(VX_WIDGET* nav, TTF_Font* font);
void vxNavigator_GetColors(VX_WIDGET* nav, VXNAVIGATOR_COLORS* out);
VXNAVIGATOR_COLORS vxNavigator_ThemeColors(const VXTHEME_COLORS* theme);
void vxNavigator_SetNavigateCallback(VX_WIDGET* nav, NAV_NavigateCallbackFunc callback);
int32_t vxNavigator_GetPosition(VX_WIDGET* nav);
void vxNavigator_SetPosition(VX_WIDGET* nav, int32_t position);
int32_t vxNavigator_GetCount(VX_WIDGET* nav);
void vxNavigator_SetCount(VX_WIDGET* nav, int32_t count);
// The label as it reads now, whether a part can be used, and a part's rectangle.
std::u16string vxNavigator_GetLabelText(VX_WIDGET* nav);
bool vxNavigator_IsPartAvailable(VX_WIDGET* nav, int32_t part);
bool vxNavigator_GetPartRect(VX_WIDGET* nav, int32_t part, VXRECT* out);
