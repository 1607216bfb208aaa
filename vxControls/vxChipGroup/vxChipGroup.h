// ChipGroup: a row (or wrapped rows) of chips managed as a set. Each item
// has a unique key; the group keeps the selected keys by its mode (none,
// exactly one, at most one, many); items can be removed (with a veto) and
// reordered by dragging or Shift+arrows. Items and selection are exchanged
// with the program as two texts joined with the key separator (";"). Without
// Wrap, chips that do not fit end in an overflow chip "+n". Type name for
// styles: "ChipGroup".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vxControls/vxChip/vxChip.h"
#include "vxControls/vxControl/vxBasics.h"

enum : int32_t { VXCHIPGRP_NONE = 0, VXCHIPGRP_SINGLE = 1, VXCHIPGRP_SINGLE_OR_NONE = 2, VXCHIPGRP_MULTI = 3 };
inline constexpr int32_t kChipGroupOverflow = -1;
inline constexpr int32_t kChipGroupNothing = -2;

struct VXCHIPGRP_ITEM {
  std::u16string Text, Key;
  int32_t LeadingKind = VXCHIP_LEAD_NONE;
  std::u16string AvatarName, LeadingGlyph;
  VX_IMAGE* LeadingImage = nullptr;
  int32_t Status = 5;
  bool IsEnabled = true;
  int32_t Removable = -1;
  int32_t Count = 0;
  std::u16string TooltipText;
  VXRECT Rect{};
  int32_t Row = 0;
  bool Visible = false;
};

struct VXCHIPGRP_MESSAGEINFO {
  VX_WIDGET* hGroup;
  int32_t Kind;
  float X, Y;
  int32_t Code;
  int32_t Index;
  int32_t HitPart;
};

using CHG_ItemClickCallbackSub = void (*)(VX_WIDGET* hGroup, int32_t idx);
using CHG_SelChangeCallbackSub = void (*)(VX_WIDGET* hGroup, int32_t idx, bool isSelected);
using CHG_ItemRemovingCallbackFunc = bool (*)(VX_WIDGET* hGroup, int32_t idx);
using CHG_ItemRemovedCallbackSub = void (*)(VX_WIDGET* hGroup, const std::u16string& key);
using CHG_OverflowClickCallbackSub = void (*)(VX_WIDGET* hGroup);
using CHG_ItemMovedCallbackSub = void (*)(VX_WIDGET* hGroup, int32_t nFrom, int32_t nTo);
using CHG_MessageCallbackFunc = bool (*)(VXCHIPGRP_MESSAGEINFO* m);

struct VXCHIPGRP_STATE {
  VX_WIDGET* widget;
  int32_t id;
  std::vector<VXCHIPGRP_ITEM> items;
  std::vector<std::u16string> selectedKeys;
  int32_t selectionMode;
  std::u16string keySeparator;
  bool removable, wrap;
  int32_t itemGap, rowGap;
  VXCHIP_ITEM chipTemplate;
  VXCHIP_COLORS colors;
  int32_t maxLabelWidthDesign;
  bool layoutStale;
  int32_t visibleCount;
  VXRECT overflowRect;
  bool focused;
  int32_t focusIndex;
  int32_t hotIndex, hotPart, pressedIndex, pressedPart;
  bool allowReorder, dragging;
  int32_t dropIndex;
  VXRECT dropRect;
  float pressX, pressY;
  VX_TOOLTIPSLOT tooltip;
  CHG_ItemClickCallbackSub onItemClick;
  CHG_SelChangeCallbackSub onSelChange;
  CHG_ItemRemovingCallbackFunc onItemRemoving;
  CHG_ItemRemovedCallbackSub onItemRemoved;
  CHG_OverflowClickCallbackSub onOverflowClick;
  CHG_ItemMovedCallbackSub onItemMoved;
  VXCONTROL_BASICS<VX_NOCALLBACK, CHG_MessageCallbackFunc, VX_NOCALLBACK> basics;
};

VX_WIDGET* vxChipGroup_Create(VX_WIDGET* parent, int32_t id);
void vxChipGroup_InitModule();
bool vxChipGroup_Handler(VX_WIDGET* node, VX_EVENT* event);
int32_t vxChipGroup_AddItem(VX_WIDGET* g, int32_t index, std::u16string_view text, std::u16string_view key);
int32_t vxChipGroup_GetCount(VX_WIDGET* g);
bool vxChipGroup_SetItemEnabled(VX_WIDGET* g, int32_t index, bool enabled);
std::u16string vxChipGroup_GetItemsText(VX_WIDGET* g);
void vxChipGroup_SetItemsText(VX_WIDGET* g, std::u16string_view text);
std::u16string vxChipGroup_GetSelectedKeys(VX_WIDGET* g);
void vxChipGroup_SetSelectedKeys(VX_WIDGET* g, std::u16string_view text);
std::u16string vxChipGroup_GetKeySeparator(VX_WIDGET* g);  // ";" without a group
void vxChipGroup_SetKeySeparator(VX_WIDGET* g, std::u16string_view separator);
int32_t vxChipGroup_GetSelectionMode(VX_WIDGET* g);
void vxChipGroup_SetSelectionMode(VX_WIDGET* g, int32_t mode);
void vxChipGroup_SetRemovable(VX_WIDGET* g, bool on);
bool vxChipGroup_GetRemovable(VX_WIDGET* g);
void vxChipGroup_SetWrap(VX_WIDGET* g, bool on);
bool vxChipGroup_GetWrap(VX_WIDGET* g);
bool vxChipGroup_GetAllowReorder(VX_WIDGET* g);
void vxChipGroup_SetAllowReorder(VX_WIDGET* g, bool on);
void vxChipGroup_SetGaps(VX_WIDGET* g, int32_t itemGap, int32_t rowGap);
void vxChipGroup_GetGaps(VX_WIDGET* g, int32_t* itemGap, int32_t* rowGap);
void vxChipGroup_SetSize(VX_WIDGET* g, int32_t size);
int32_t vxChipGroup_GetSize(VX_WIDGET* g);
void vxChipGroup_SetShape(VX_WIDGET* g, int32_t shape);
int32_t vxChipGroup_GetShape(VX_WIDGET* g);
void vxChipGroup_SetAppearance(VX_WIDGET* g, int32_t appearance);
int32_t vxChipGroup_GetAppearance(VX_WIDGET* g);
void vxChipGroup_SetMaxLabelWidth(VX_WIDGET* g, int32_t designUnits);
int32_t vxChipGroup_GetMaxLabelWidth(VX_WIDGET* g);
void vxChipGroup_GetColors(VX_WIDGET* g, VXCHIP_COLORS* out);
VXCHIP_COLORS vxChipGroup_ThemeColors(const VXTHEME_COLORS* theme);
void vxChipGroup_SetItemClickCallback(VX_WIDGET* g, CHG_ItemClickCallbackSub callback);
void vxChipGroup_SetSelChangeCallback(VX_WIDGET* g, CHG_SelChangeCallbackSub callback);
void vxChipGroup_SetItemRemovingCallback(VX_WIDGET* g, CHG_ItemRemovingCallbackFunc callback);
void vxChipGroup_SetItemRemovedCallback(VX_WIDGET* g, CHG_ItemRemovedCallbackSub callback);
void vxChipGroup_SetOverflowClickCallback(VX_WIDGET* g, CHG_OverflowClickCallbackSub callback);
void vxChipGroup_SetItemMovedCallback(VX_WIDGET* g, CHG_ItemMovedCallbackSub callback);
void vxChipGroup_SetMessageCallback(VX_WIDGET* g, CHG_MessageCallbackFunc callback);
// Positions after the layout: an item's chip rectangle (empty when hidden),
// the overflow chip, the number shown, the focus index and the tooltip text
// for a hot item (an index, or kChipGroupOverflow).
VXRECT vxChipGroup_GetItemRect(VX_WIDGET* g, int32_t index);
VXRECT vxChipGroup_GetOverflowRect(VX_WIDGET* g);
int32_t vxChipGroup_GetVisibleCount(VX_WIDGET* g);
int32_t vxChipGroup_GetFocusIndex(VX_WIDGET* g);
std::u16string vxChipGroup_TooltipFor(VX_WIDGET* g, int32_t item);
