// AvatarGroup: a row of avatars, overlapping (Stack) or apart (Spread), up
// to a maximum, then an overflow bubble "+n" counting the people not shown.
// Items and the bubble can be clicked; an Interactive group takes the focus
// and is walked with the arrow keys. Type name for styles: "AvatarGroup".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vxControls/vxAvatar/vxAvatar.h"
#include "vxControls/vxControl/vxBasics.h"

enum : int32_t { VXAVGROUP_STACK = 0, VXAVGROUP_SPREAD = 1 };
inline constexpr int32_t kAvatarGroupBubble = -1;
inline constexpr int32_t kAvatarGroupNothing = -2;

struct VXAVGROUP_COLORS {
  uint32_t BackColor, FocusRingColor, OverflowBack, OverflowInk;
};
inline constexpr int32_t kAvatarGroupColorSlots = 4;

struct VXAVGROUP_ITEM {
  std::u16string Name, ColorKey;
  VX_IMAGE* Image;  // the caller's
  VX_IMAGE* OwnImage;
  int32_t Presence;
  uint64_t Reserved;
};

struct VXAVGROUP_MESSAGEINFO {
  VX_WIDGET* hGroup;
  int32_t Kind;
  float X, Y;
  int32_t Code;
  int32_t Item;
};

using AVG_ItemClickCallbackSub = void (*)(VX_WIDGET* hGroup, int32_t idx);
using AVG_OverflowClickCallbackSub = void (*)(VX_WIDGET* hGroup);
using AVG_MessageCallbackFunc = bool (*)(VXAVGROUP_MESSAGEINFO* m);

struct VXAVGROUP_STATE {
  VX_WIDGET* widget;
  int32_t id;
  std::vector<VXAVGROUP_ITEM> items;
  int32_t total, maxVisible, layout, overlap, spacing, size, shape, colorMode;
  bool interactive, focused;
  int32_t focusIndex;
  bool pressed;
  int32_t pressedItem;
  VXAVGROUP_COLORS colors;
  VXAVATAR_COLORS avatarColors;
  bool ownColors, dark;
  TTF_Font* font;  // owned
  VX_TOOLTIPSLOT tooltip;
  AVG_ItemClickCallbackSub onItemClick;
  AVG_OverflowClickCallbackSub onOverflowClick;
  VXCONTROL_BASICS<VX_NOCALLBACK, AVG_MessageCallbackFunc, VX_NOCALLBACK> basics;
};

VX_WIDGET* vxAvatarGroup_Create(VX_WIDGET* parent, int32_t id);
void vxAvatarGroup_InitModule();
bool vxAvatarGroup_Handler(VX_WIDGET* node, VX_EVENT* event);
int32_t vxAvatarGroup_AddItem(VX_WIDGET* g, std::u16string_view name, std::u16string_view colorKey, VX_IMAGE* image);
int32_t vxAvatarGroup_InsertItem(VX_WIDGET* g, int32_t index, std::u16string_view name,
                                 std::u16string_view colorKey, VX_IMAGE* image);
int32_t vxAvatarGroup_ItemCount(VX_WIDGET* g);
int32_t vxAvatarGroup_GetLayout(VX_WIDGET* g);
void vxAvatarGroup_SetLayout(VX_WIDGET* g, int32_t layout);
int32_t vxAvatarGroup_GetMaxVisible(VX_WIDGET* g);
void vxAvatarGroup_SetMaxVisible(VX_WIDGET* g, int32_t count);
void vxAvatarGroup_SetTotal(VX_WIDGET* g, int32_t total);
int32_t vxAvatarGroup_GetTotal(VX_WIDGET* g);
void vxAvatarGroup_SetOverlap(VX_WIDGET* g, int32_t percent);
int32_t vxAvatarGroup_GetOverlap(VX_WIDGET* g);
void vxAvatarGroup_SetSpacing(VX_WIDGET* g, int32_t designUnits);
int32_t vxAvatarGroup_GetSpacing(VX_WIDGET* g);
void vxAvatarGroup_SetSize(VX_WIDGET* g, int32_t designUnits);
int32_t vxAvatarGroup_GetSize(VX_WIDGET* g);
void vxAvatarGroup_SetShape(VX_WIDGET* g, int32_t shape);
int32_t vxAvatarGroup_GetShape(VX_WIDGET* g);
void vxAvatarGroup_SetColorMode(VX_WIDGET* g, int32_t mode);
int32_t vxAvatarGroup_GetColorMode(VX_WIDGET* g);
void vxAvatarGroup_SetInteractive(VX_WIDGET* g, bool on);
bool vxAvatarGroup_GetInteractive(VX_WIDGET* g);
void vxAvatarGroup_GetColors(VX_WIDGET* g, VXAVGROUP_COLORS* out);
VXAVGROUP_COLORS vxAvatarGroup_ThemeColors(const VXTHEME_COLORS* theme);
void vxAvatarGroup_SetItemClickCallback(VX_WIDGET* g, AVG_ItemClickCallbackSub callback);
void vxAvatarGroup_SetOverflowClickCallback(VX_WIDGET* g, AVG_OverflowClickCallbackSub callback);
void vxAvatarGroup_SetMessageCallback(VX_WIDGET* g, AVG_MessageCallbackFunc callback);
// What shows: the number of avatars, the count in the bubble (0 for none),
// the square of a position (the bubble's is position `shown`), the hit at a
// point, the bubble's tooltip text and the focus index.
void vxAvatarGroup_GetVisible(VX_WIDGET* g, int32_t* shown, int32_t* hidden);
VXRECT vxAvatarGroup_ItemRect(VX_WIDGET* g, int32_t position);
int32_t vxAvatarGroup_HitTest(VX_WIDGET* g, float x, float y);
std::u16string vxAvatarGroup_TooltipFor(VX_WIDGET* g, int32_t item);
int32_t vxAvatarGroup_GetFocusIndex(VX_WIDGET* g);
