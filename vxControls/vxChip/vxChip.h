// Chip: a compact pill or rounded box with a label and optionally a leading
// avatar, glyph or image, a check mark, a count badge and a remove button.
// Action chips report a click, Toggle chips flip Selected, Input chips (tags,
// recipients) ask to be removed by their remove button, Backspace or Delete
// and toggle only when Selectable. The drawing kit (VXCHIP_ITEM, layout and
// drawing) works without a widget; chip groups draw their items with it.
// Type name for styles: "Chip".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vxControls/vxControl/vxBasics.h"
#include "vxControls/vxControl/vxControl.h"
#include "vxControls/vxHost/vxImage.h"
#include "vxControls/vxTooltip/vxTooltip.h"

struct VX_PAINT;

enum : int32_t { VXCHIP_ACTION = 0, VXCHIP_TOGGLE = 1, VXCHIP_INPUT = 2 };
enum : int32_t { VXCHIP_FILLED = 0, VXCHIP_OUTLINED = 1 };
enum : int32_t { VXCHIP_PILL = 0, VXCHIP_ROUNDED = 1 };
enum : int32_t { VXCHIP_SMALL = 0, VXCHIP_MEDIUM = 1 };
enum : int32_t { VXCHIP_LEAD_NONE = 0, VXCHIP_LEAD_AVATAR = 1, VXCHIP_LEAD_GLYPH = 2, VXCHIP_LEAD_IMAGE = 3 };

struct VXCHIP_COLORS {
  uint32_t BackColor, FocusRingColor, FillColor, FillColorHot, FillColorPressed, FillColorSelected,
      FillColorSelectedHot, FillColorDisabled;
  uint32_t BorderColor, BorderColorHot, BorderColorSelected, BorderColorDisabled;
  uint32_t TextColor, TextColorSelected, TextColorDisabled, CheckColor;
  uint32_t RemoveColor, RemoveColorHot, RemoveBackHot;
};
inline constexpr int32_t kChipColorSlots = 19;
// The widest a label is drawn before it is cut, in design units, until a
// width is set (an item's MaxLabelWidth of -1).
inline constexpr int32_t kChipMaxLabelWidth = 200;

struct VXCHIP_ITEM {
  std::u16string Text;
  int32_t LeadingKind = VXCHIP_LEAD_NONE;
  std::u16string AvatarName;
  std::u16string LeadingGlyph;
  VX_IMAGE* LeadingImage = nullptr;
  bool Selected = false;
  bool ShowCheck = true;
  bool ReserveCheck = false;
  bool Removable = false;
  int32_t Count = 0;
  int32_t Status = 5;
  int32_t Appearance = VXCHIP_FILLED;
  int32_t Shape = VXCHIP_PILL;
  int32_t Size = VXCHIP_MEDIUM;
  int32_t MaxLabelWidth = -1;
  bool IsEnabled = true, IsHot = false, IsPressed = false, IsRemoveHot = false;
  TTF_Font* Font = nullptr;
  TTF_Font* GlyphFont = nullptr;
  TTF_Font* AvatarFont = nullptr;
  float Scale = 1.0f;
  const VXCHIP_COLORS* Colors = nullptr;
};

struct VXCHIP_LAYOUT {
  VXRECT ChipRect, LeadingRect, CheckRect, LabelRect, CountRect, RemoveRect, RemoveHitRect;
  bool LabelTruncated;
};

struct VXCHIP_PAINTINFO {
  VX_WIDGET* hChip;
  VX_PAINT* Painter;
  VXRECT Bounds;
  VXCHIP_LAYOUT Layout;
  bool IsFocused;
};

struct VXCHIP_MESSAGEINFO {
  VX_WIDGET* hChip;
  int32_t Kind;
  float X, Y;
  int32_t Code;
  int32_t HitPart;  // 0 none, 1 body, 2 remove button
};

using CHP_ClickCallbackSub = void (*)(VX_WIDGET* hChip);
using CHP_SelectedChangedCallbackSub = void (*)(VX_WIDGET* hChip, bool isSelected);
using CHP_RemoveRequestedCallbackSub = void (*)(VX_WIDGET* hChip);
using CHP_PaintCallbackSub = void (*)(VXCHIP_PAINTINFO* info);
using CHP_MessageCallbackFunc = bool (*)(VXCHIP_MESSAGEINFO* info);

struct VXCHIP_STATE {
  VX_WIDGET* widget;
  int32_t id;
  VXCHIP_ITEM item;
  int32_t maxLabelWidthDesign;
  int32_t kind;
  bool selectable;
  VXCHIP_COLORS colors;
  VX_IMAGE ownImage;
  TTF_Font* avatarFont;  // owned
  bool focused;
  int32_t pressedPart, hotPart;
  VXCONTROL_BASICS<CHP_PaintCallbackSub, CHP_MessageCallbackFunc, VX_NOCALLBACK> basics;
  CHP_ClickCallbackSub onClick;
  CHP_SelectedChangedCallbackSub onSelectedChanged;
  CHP_RemoveRequestedCallbackSub onRemoveRequested;
};

// Drawing kit.
void vxChip_LayoutItem(const VXCHIP_ITEM* item, int32_t x, int32_t y, VXCHIP_LAYOUT* out);
void vxChip_ItemSize(const VXCHIP_ITEM* item, int32_t* width, int32_t* height);
void vxChip_DrawItem(VX_PAINT* painter, const VXCHIP_LAYOUT* layout, const VXCHIP_ITEM* item);
void vxChip_PaintItem(VX_PAINT* painter, const VXRECT* rect, const VXCHIP_ITEM* item);
void vxChip_CopyItem(VXCHIP_ITEM* out, const VXCHIP_ITEM* item);
VXCHIP_COLORS vxChip_ThemeColors(const VXTHEME_COLORS* theme);

// Chip control.
VX_WIDGET* vxChip_Create(VX_WIDGET* parent, int32_t id);
void vxChip_InitModule();
bool vxChip_Handler(VX_WIDGET* node, VX_EVENT* event);
std::u16string vxChip_GetText(VX_WIDGET* c);
void vxChip_SetText(VX_WIDGET* c, std::u16string_view text);
int32_t vxChip_GetKind(VX_WIDGET* c);
void vxChip_SetKind(VX_WIDGET* c, int32_t kind);
bool vxChip_GetSelected(VX_WIDGET* c);
void vxChip_SetSelected(VX_WIDGET* c, bool on);
void vxChip_SetSelectable(VX_WIDGET* c, bool on);
bool vxChip_GetSelectable(VX_WIDGET* c);
bool vxChip_GetRemovable(VX_WIDGET* c);
void vxChip_SetRemovable(VX_WIDGET* c, bool on);
void vxChip_SetLeadingAvatar(VX_WIDGET* c, std::u16string_view name, VX_IMAGE* picture);
void vxChip_SetLeadingGlyph(VX_WIDGET* c, std::u16string_view glyph);
std::u16string vxChip_GetLeadingGlyph(VX_WIDGET* c);
bool vxChip_SetLeadingImageFile(VX_WIDGET* c, std::u16string_view file);
void vxChip_SetShowCheck(VX_WIDGET* c, bool on);
bool vxChip_GetShowCheck(VX_WIDGET* c);
void vxChip_SetReserveCheck(VX_WIDGET* c, bool on);
bool vxChip_GetReserveCheck(VX_WIDGET* c);
void vxChip_SetCount(VX_WIDGET* c, int32_t count);
int32_t vxChip_GetCount(VX_WIDGET* c);
void vxChip_SetStatus(VX_WIDGET* c, int32_t status);
int32_t vxChip_GetStatus(VX_WIDGET* c);
void vxChip_SetAppearance(VX_WIDGET* c, int32_t appearance);
int32_t vxChip_GetAppearance(VX_WIDGET* c);
void vxChip_SetShape(VX_WIDGET* c, int32_t shape);
int32_t vxChip_GetShape(VX_WIDGET* c);
void vxChip_SetSize(VX_WIDGET* c, int32_t size);
int32_t vxChip_GetSize(VX_WIDGET* c);
void vxChip_SetMaxLabelWidth(VX_WIDGET* c, int32_t designUnits);
int32_t vxChip_GetMaxLabelWidth(VX_WIDGET* c);
void vxChip_SetFont(VX_WIDGET* c, TTF_Font* font);
TTF_Font* vxChip_GetFont(VX_WIDGET* c);
void vxChip_SetGlyphFont(VX_WIDGET* c, TTF_Font* font);
TTF_Font* vxChip_GetGlyphFont(VX_WIDGET* c);
void vxChip_SetTooltipText(VX_WIDGET* c, std::u16string_view text);
std::u16string vxChip_GetTooltipText(VX_WIDGET* c);
void vxChip_GetColors(VX_WIDGET* c, VXCHIP_COLORS* out);
void vxChip_SetClickCallback(VX_WIDGET* c, CHP_ClickCallbackSub callback);
void vxChip_SetSelectedChangedCallback(VX_WIDGET* c, CHP_SelectedChangedCallbackSub callback);
void vxChip_SetRemoveRequestedCallback(VX_WIDGET* c, CHP_RemoveRequestedCallbackSub callback);
void vxChip_SetPaintCallback(VX_WIDGET* c, CHP_PaintCallbackSub callback);
void vxChip_SetMessageCallback(VX_WIDGET* c, CHP_MessageCallbackFunc callback);
// The chip as it is laid out in its widget now, and its tooltip text.
void vxChip_GetLayout(VX_WIDGET* c, VXCHIP_LAYOUT* out);
std::u16string vxChip_GetTooltipShown(VX_WIDGET* c);
