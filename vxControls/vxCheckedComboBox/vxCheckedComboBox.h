// CheckedComboBox (toolkit type vxCheckedCombo): a one-line field showing a
// summary of the checked entries of a list (joined, counted or fitted to the
// width), which opens that list as a check-list dropdown below itself. It
// draws itself (rounded box, summary, double chevron), keeps the items and
// their check states and hands a copy to the popup while it is open; changes
// come back at once, or with the OK/Cancel bar only when OK closes the popup.
// Type name for styles: "CheckedComboBox".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vxControls/vxCheckListPopup/vxCheckListPopup.h"
#include "vxControls/vxControl/vxBasics.h"
#include "vxControls/vxControl/vxControl.h"
#include "vxControls/vxTooltip/vxTooltip.h"

struct TTF_Font;

enum : uint32_t { CCB_SUMMARY_JOIN = 0, CCB_SUMMARY_COUNT = 1, CCB_SUMMARY_FIT = 2 };

struct CheckedComboItem {
  std::u16string Text;
  std::u16string Value;
  int32_t ItemData = 0;
  void* Data = nullptr;
  bool Checked = false;
  bool Enabled = true;
};

struct VXCHECKEDCOMBO_COLORS {
  uint32_t BackColor, ForeColor, BorderColor, ChevronColor;
  uint32_t BackColorHot, ForeColorHot, BorderColorHot, ChevronColorHot;
  uint32_t BackColorOpen, ForeColorOpen, BorderColorOpen, ChevronColorOpen;
  uint32_t BackColorDisabled, ForeColorDisabled, BorderColorDisabled, ChevronColorDisabled;
  uint32_t ForeColorPlaceholder;
  uint32_t FocusRingColor;
};
inline constexpr int32_t kCheckedComboColorSlots = 18;

struct VXCHECKEDCOMBO_PAINTINFO {
  VX_WIDGET* hCombo;
  VX_PAINT* Painter;
  VXRECT Bounds, BoxRect, TextRect, ChevronRect, FocusRect;
  bool Hot, Open, Enabled, Focused;
  std::u16string Text;
  bool IsPlaceholder;
  int32_t CheckedCount;
  int32_t ShownCount;
  int32_t MoreCount;
};

struct VXCHECKEDCOMBO_MESSAGEINFO {
  VX_WIDGET* hCombo;
  uint32_t Kind;
  float X, Y;
  int32_t Key;
  uint32_t Modifiers;
};

using CCB_CheckedChangedCallbackSub = void (*)(VX_WIDGET* hCombo);
using CCB_ItemCheckCallbackFunc = bool (*)(VX_WIDGET* hCombo, int32_t index, bool newChecked);
using CCB_DropDownCallbackSub = void (*)(VX_WIDGET* hCombo, bool isOpen);
using CCB_PaintCallbackSub = void (*)(VXCHECKEDCOMBO_PAINTINFO* info);
using CCB_MessageCallbackFunc = bool (*)(VXCHECKEDCOMBO_MESSAGEINFO* info);

// The summary of the checked items for a text width.
struct CheckedComboSummary {
  std::u16string Text;
  bool IsPlaceholder = false;
  int32_t ShownCount = 0;
  int32_t MoreCount = 0;
};

struct CheckedComboState {
  VX_WIDGET* Node = nullptr;
  int32_t Id = 0;
  std::vector<CheckedComboItem> Items;
  int32_t ItemCount = 0;
  VXCHECKEDCOMBO_COLORS Colors{};
  bool ColorsSet = false;
  TTF_Font* Font = nullptr;
  bool Enabled = true;
  bool Hot = false;
  bool Focused = false;
  std::u16string PlaceholderText;
  std::u16string ValueSeparator = u";";
  std::u16string DisplaySeparator = u", ";
  std::u16string CountFormat = u"{n} selected";
  std::u16string MoreFormat = u"+{k}";
  std::u16string AllText;
  uint32_t SummaryMode = CCB_SUMMARY_JOIN;
  bool ShowSelectAll = false;
  bool ShowFilter = false;
  bool ShowButtons = false;
  int32_t MaxChecked = 0;
  int32_t ListMaxRows = 12;
  std::u16string SelectAllText = u"(Select all)";
  std::u16string OkText = u"OK";
  std::u16string CancelText = u"Cancel";
  VXCONTROL_BASICS<CCB_PaintCallbackSub, CCB_MessageCallbackFunc, VX_NOCALLBACK> basics{};
  CheckListPopup Popup;
  int32_t PadLeft = 12;  // pixels after creation
  int32_t ChevronRight = 10;
  int32_t TextGap = 8;
  int32_t ChevronWidth = 9;
  int32_t ChevronHeight = 12;
  int32_t ChevronSplit = 3;
  int32_t ChevronStroke = 1;  // design units
  int32_t CornerRadius = 12;
  int32_t BorderWidth = 1;
  int32_t FocusRingGap = 2;
  int32_t FocusRingWidth = 1;
  VXRECT BoxRect{}, TextRect{}, ChevronRect{}, FocusRect{};
  bool LayoutDirty = true;
  CCB_ItemCheckCallbackFunc ItemCheck = nullptr;
  CCB_CheckedChangedCallbackSub CheckedChanged = nullptr;
  CCB_DropDownCallbackSub DropDown = nullptr;
};

VX_WIDGET* vxCheckedCombo_Create(VX_WIDGET* parent, int32_t id);
int32_t vxCheckedCombo_InsertItem(VX_WIDGET* node, int32_t index, std::u16string_view text, std::u16string_view value,
                                  int32_t itemData, void* data);
int32_t vxCheckedCombo_AddItem(VX_WIDGET* node, std::u16string_view text, std::u16string_view value, int32_t itemData,
                               void* data);
void vxCheckedCombo_Clear(VX_WIDGET* node);
void vxCheckedCombo_SetValueSeparator(VX_WIDGET* node, std::u16string_view separator);
std::u16string vxCheckedCombo_GetValueSeparator(VX_WIDGET* node);
void vxCheckedCombo_SetSummaryMode(VX_WIDGET* node, uint32_t mode);
uint32_t vxCheckedCombo_GetSummaryMode(VX_WIDGET* node);
void vxCheckedCombo_SetDisplaySeparator(VX_WIDGET* node, std::u16string_view text);
std::u16string vxCheckedCombo_GetDisplaySeparator(VX_WIDGET* node);
void vxCheckedCombo_SetCountFormat(VX_WIDGET* node, std::u16string_view text);
std::u16string vxCheckedCombo_GetCountFormat(VX_WIDGET* node);
void vxCheckedCombo_SetMoreFormat(VX_WIDGET* node, std::u16string_view text);
std::u16string vxCheckedCombo_GetMoreFormat(VX_WIDGET* node);
void vxCheckedCombo_SetAllText(VX_WIDGET* node, std::u16string_view text);
std::u16string vxCheckedCombo_GetAllText(VX_WIDGET* node);
void vxCheckedCombo_SetPlaceholderText(VX_WIDGET* node, std::u16string_view text);
std::u16string vxCheckedCombo_GetPlaceholderText(VX_WIDGET* node);
void vxCheckedCombo_SetShowSelectAll(VX_WIDGET* node, bool on);
bool vxCheckedCombo_GetShowSelectAll(VX_WIDGET* node);
void vxCheckedCombo_SetShowButtons(VX_WIDGET* node, bool on);
bool vxCheckedCombo_GetShowButtons(VX_WIDGET* node);
void vxCheckedCombo_SetShowFilter(VX_WIDGET* node, bool on);
bool vxCheckedCombo_GetShowFilter(VX_WIDGET* node);
void vxCheckedCombo_SetSelectAllText(VX_WIDGET* node, std::u16string_view text);
std::u16string vxCheckedCombo_GetSelectAllText(VX_WIDGET* node);
void vxCheckedCombo_SetButtonTexts(VX_WIDGET* node, std::u16string_view ok, std::u16string_view cancel);
void vxCheckedCombo_SetMaxChecked(VX_WIDGET* node, int32_t count);
int32_t vxCheckedCombo_GetMaxChecked(VX_WIDGET* node);
void vxCheckedCombo_SetListMaxRows(VX_WIDGET* node, int32_t rows);
int32_t vxCheckedCombo_GetListMaxRows(VX_WIDGET* node);
void vxCheckedCombo_SetFont(VX_WIDGET* node, TTF_Font* font);
TTF_Font* vxCheckedCombo_GetFont(VX_WIDGET* node);
void vxCheckedCombo_SetTooltipText(VX_WIDGET* node, std::u16string_view text);
std::u16string vxCheckedCombo_GetTooltipText(VX_WIDGET* node);
// The checked items' values (texts where the value is empty) joined by the
// value separator; setting it checks exactly the items it names (entries
// trimmed, unknown entries ignored) without callbacks.
std::u16string vxCheckedCombo_GetCheckedText(VX_WIDGET* node);
void vxCheckedCombo_SetCheckedText(VX_WIDGET* node, std::u16string_view text);
// The summary the box shows for a text width (no font: every width fits).
CheckedComboSummary vxCheckedCombo_Summary(VX_WIDGET* node, int32_t textWidth);
bool vxCheckedCombo_IsDropDownOpen(VX_WIDGET* node);
void vxCheckedCombo_GetColors(VX_WIDGET* node, VXCHECKEDCOMBO_COLORS* out);
VXCHECKEDCOMBO_COLORS vxCheckedCombo_ThemeColors(const VXTHEME_COLORS* theme);
void vxCheckedCombo_SetCheckedChangedCallback(VX_WIDGET* node, CCB_CheckedChangedCallbackSub cb);
void vxCheckedCombo_SetItemCheckCallback(VX_WIDGET* node, CCB_ItemCheckCallbackFunc cb);
void vxCheckedCombo_SetDropDownCallback(VX_WIDGET* node, CCB_DropDownCallbackSub cb);
void vxCheckedCombo_SetPaintCallback(VX_WIDGET* node, CCB_PaintCallbackSub cb);
void vxCheckedCombo_SetMessageCallback(VX_WIDGET* node, CCB_MessageCallbackFunc cb);
bool vxCheckedCombo_Handler(VX_WIDGET* node, VX_EVENT* event);
void vxCheckedCombo_InitModule();
