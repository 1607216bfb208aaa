// ComboBox: a single-choice drop-down. The closed box shows the selected
// item's text (or a placeholder) beside a double chevron; a left press, F4,
// Enter, Space or Alt+Up/Down opens a list of the items in a popup host below
// (or above) the box, with a check mark on the selected item, a highlighted
// row that follows the pointer and the keys, and a scroll bar when there are
// more items than ListMaxRows. Made editable, the box carries a TextBox as
// its edit field and the list becomes a list of suggestions. Only the user's
// choices (keys, wheel, list) call SelChange; setters never do. Disabled
// items are skipped by every selection path. At most one combo box list is
// open in the program. Type name for styles: "ComboBox".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vxControls/vxControl/vxBasics.h"
#include "vxControls/vxControl/vxControl.h"
#include "vxControls/vxTooltip/vxTooltip.h"

struct VX_PAINT;

enum : int32_t { CBO_TEXT_ALWAYS = 0, CBO_TEXT_NEVER = 1, CBO_TEXT_WHENSELECTED = 2 };

struct VXCOMBOBOX_ITEM {
  std::u16string text;
  int32_t data;
  void* ptr;  // the program's, never freed here
  bool enabled;
};

// Colour slots in slot order: state blocks Normal, Hot, Open, Disabled.
struct VXCOMBOBOX_COLORS {
  uint32_t BackColor, ForeColor, BorderColor, ChevronColor;
  uint32_t BackColorHot, ForeColorHot, BorderColorHot, ChevronColorHot;
  uint32_t BackColorOpen, ForeColorOpen, BorderColorOpen, ChevronColorOpen;
  uint32_t BackColorDisabled, ForeColorDisabled, BorderColorDisabled, ChevronColorDisabled;
  uint32_t ForeColorPlaceholder;
  uint32_t FocusRingColor;
};
inline constexpr int32_t kComboBoxColorSlots = 18;

struct VXCOMBOBOX_PAINTINFO {
  VX_WIDGET* hCombo;
  VX_PAINT* Painter;
  VXRECT Bounds, ContentRect, TextRect, ChevronRect, FocusRect;
  bool IsHot, IsOpen, IsEnabled, HasFocus;
  int32_t SelectedIndex;
  std::u16string Text;
  bool IsPlaceholder;
  bool ShowText;
};

struct VXCOMBOBOX_MESSAGEINFO {
  VX_WIDGET* hCombo;
  int32_t Kind;
  float X, Y;
  int32_t Key;
  int32_t Modifiers;
};

using CBO_SelChangeCallbackSub = void (*)(VX_WIDGET* hCombo, int32_t idxOld, int32_t idxNew);
using CBO_DropDownCallbackSub = void (*)(VX_WIDGET* hCombo, bool isOpen);
using CBO_EditCallbackSub = void (*)(VX_WIDGET* hCombo);
using CBO_PaintCallbackSub = void (*)(VXCOMBOBOX_PAINTINFO* p);
using CBO_MessageCallbackFunc = bool (*)(VXCOMBOBOX_MESSAGEINFO* m);

struct VXCOMBOBOX_STATE {
  VX_WIDGET* widget;
  VX_WIDGET* editField;  // the inner TextBox while Editable is on
  CBO_EditCallbackSub onEditChange;
  CBO_EditCallbackSub onEditEnter;
  int32_t id;
  std::vector<VXCOMBOBOX_ITEM> items;
  int32_t selected;
  std::u16string placeholderText;
  int32_t textMode;
  bool autoSize, enabled, hot, focused, open, shapeFixed;
  VXCONTROL_BASICS<CBO_PaintCallbackSub, CBO_MessageCallbackFunc, VX_NOCALLBACK> basics;
  VXCOMBOBOX_COLORS colors;
  TTF_Font* font;
  int32_t padLeft, padRight, padTop, padBottom, textGap, chevronWidth, chevronHeight, chevronGap;
  int32_t chevronThickness, cornerCurvature, borderThickness, focusGap, focusThickness;
  int32_t widest, fontHeight, idealWidth, idealHeight;
  VXRECT content, textRect, chevronRect, focusRect;
  bool layoutStale;
  uint32_t listBack, listText, listHotBack, listHotText, listDisabledText, listBorder;
  int32_t listItemHeight, checkWidth, listTextPadRight, listMaxRows;
  VX_HOST* popup;
  VX_WIDGET* list;
  VX_WIDGET* listScroll;
  int32_t highlighted, topRow;
  float listWheel;
  float boxWheel;
  int32_t closedAtPress;  // press serial when the list last closed
  CBO_SelChangeCallbackSub onSelChange;
  CBO_DropDownCallbackSub onDropDown;
};

VX_WIDGET* vxComboBox_Create(VX_WIDGET* parent, int32_t id);
void vxComboBox_InitModule();
bool vxComboBox_Handler(VX_WIDGET* node, VX_EVENT* event);

// Items.
int32_t vxComboBox_AddItem(VX_WIDGET* cb, std::u16string_view text, int32_t data, void* ptr);
void vxComboBox_Clear(VX_WIDGET* cb);
int32_t vxComboBox_GetCount(VX_WIDGET* cb);
std::u16string vxComboBox_GetItemText(VX_WIDGET* cb, int32_t index);
bool vxComboBox_SetItemText(VX_WIDGET* cb, int32_t index, std::u16string_view text);
int32_t vxComboBox_GetItemData(VX_WIDGET* cb, int32_t index);
void* vxComboBox_GetItemPtr(VX_WIDGET* cb, int32_t index);
// Disabled items stay listed but no selection path picks them.
bool vxComboBox_SetItemEnabled(VX_WIDGET* cb, int32_t index, bool enabled);
bool vxComboBox_GetItemEnabled(VX_WIDGET* cb, int32_t index);
// First item equal to the text ignoring letter case; -1 when none.
int32_t vxComboBox_FindItem(VX_WIDGET* cb, std::u16string_view text);

// Selection and text.
int32_t vxComboBox_GetCurSel(VX_WIDGET* cb);
// -1 or an enabled item; false (and no change) for anything else.
bool vxComboBox_SetCurSel(VX_WIDGET* cb, int32_t index);
int32_t vxComboBox_GetSelectedIndex(VX_WIDGET* cb);
bool vxComboBox_SetSelectedIndex(VX_WIDGET* cb, int32_t index);
// Editable: the edit field's text; otherwise the display text.
std::u16string vxComboBox_GetText(VX_WIDGET* cb);
void vxComboBox_SetEditText(VX_WIDGET* cb, std::u16string_view text);
// The edit field's text; empty for a box that is not editable.
std::u16string vxComboBox_GetEditText(VX_WIDGET* cb);
bool vxComboBox_IsOpen(VX_WIDGET* cb);
void vxComboBox_OpenDropDown(VX_WIDGET* cb);
void vxComboBox_CloseDropDown(VX_WIDGET* cb);
void vxComboBox_GetIdealSize(VX_WIDGET* cb, int32_t* width, int32_t* height);
VX_WIDGET* vxComboBox_GetEditField(VX_WIDGET* cb);
// The open list's widget and highlighted row (null and -1 while closed).
VX_WIDGET* vxComboBox_GetListWidget(VX_WIDGET* cb);
int32_t vxComboBox_GetHighlighted(VX_WIDGET* cb);
int32_t vxComboBox_GetTopRow(VX_WIDGET* cb);

// Properties.
bool vxComboBox_GetEditable(VX_WIDGET* cb);
void vxComboBox_SetEditable(VX_WIDGET* cb, bool on);
std::u16string vxComboBox_GetPlaceholderText(VX_WIDGET* cb);
void vxComboBox_SetPlaceholderText(VX_WIDGET* cb, std::u16string_view text);
int32_t vxComboBox_GetListMaxRows(VX_WIDGET* cb);
void vxComboBox_SetListMaxRows(VX_WIDGET* cb, int32_t rows);
int32_t vxComboBox_GetListItemHeight(VX_WIDGET* cb);
void vxComboBox_SetListItemHeight(VX_WIDGET* cb, int32_t pixels);
TTF_Font* vxComboBox_GetFont(VX_WIDGET* cb);
void vxComboBox_SetFont(VX_WIDGET* cb, TTF_Font* font);
int32_t vxComboBox_GetTextMode(VX_WIDGET* cb);
void vxComboBox_SetTextMode(VX_WIDGET* cb, int32_t mode);
// Get: whether text is shown now. Set: TextMode Always (true) or Never (false).
bool vxComboBox_GetShowText(VX_WIDGET* cb);
void vxComboBox_SetShowText(VX_WIDGET* cb, bool on);
bool vxComboBox_GetAutoSize(VX_WIDGET* cb);
void vxComboBox_SetAutoSize(VX_WIDGET* cb, bool on);
void vxComboBox_SetPadding(VX_WIDGET* cb, int32_t left, int32_t top, int32_t right, int32_t bottom);
void vxComboBox_GetPadding(VX_WIDGET* cb, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom);
int32_t vxComboBox_GetTextGap(VX_WIDGET* cb);
void vxComboBox_SetTextGap(VX_WIDGET* cb, int32_t pixels);
void vxComboBox_SetChevronSize(VX_WIDGET* cb, int32_t width, int32_t height);
void vxComboBox_GetChevronSize(VX_WIDGET* cb, int32_t* width, int32_t* height);
int32_t vxComboBox_GetChevronGap(VX_WIDGET* cb);
void vxComboBox_SetChevronGap(VX_WIDGET* cb, int32_t pixels);
int32_t vxComboBox_GetChevronThickness(VX_WIDGET* cb);
void vxComboBox_SetChevronThickness(VX_WIDGET* cb, int32_t thickness);
int32_t vxComboBox_GetCornerCurvature(VX_WIDGET* cb);
void vxComboBox_SetCornerCurvature(VX_WIDGET* cb, int32_t pixels);
int32_t vxComboBox_GetBorderThickness(VX_WIDGET* cb);
void vxComboBox_SetBorderThickness(VX_WIDGET* cb, int32_t pixels);
void vxComboBox_SetFocusRing(VX_WIDGET* cb, int32_t gap, int32_t thickness);
void vxComboBox_GetFocusRing(VX_WIDGET* cb, int32_t* gap, int32_t* thickness);
std::u16string vxComboBox_GetTooltipText(VX_WIDGET* cb);
void vxComboBox_SetTooltipText(VX_WIDGET* cb, std::u16string_view text);
void vxComboBox_SetHoverTime(VX_WIDGET* cb, int32_t ms);
int32_t vxComboBox_GetHoverTime(VX_WIDGET* cb);
void vxComboBox_SetAutoPopTime(VX_WIDGET* cb, int32_t ms);
int32_t vxComboBox_GetAutoPopTime(VX_WIDGET* cb);
void vxComboBox_SetReshowTime(VX_WIDGET* cb, int32_t ms);
int32_t vxComboBox_GetReshowTime(VX_WIDGET* cb);

// Colours follow the theme and the class styles; there is no setter.
VXCOMBOBOX_COLORS vxComboBox_ThemeColors(const VXTHEME_COLORS* theme);
void vxComboBox_GetColors(VX_WIDGET* cb, VXCOMBOBOX_COLORS* out);

// Callbacks; null removes one.
void vxComboBox_SetSelChangeCallback(VX_WIDGET* cb, CBO_SelChangeCallbackSub callback);
void vxComboBox_SetDropDownCallback(VX_WIDGET* cb, CBO_DropDownCallbackSub callback);
void vxComboBox_SetEditChangeCallback(VX_WIDGET* cb, CBO_EditCallbackSub callback);
void vxComboBox_SetEditEnterCallback(VX_WIDGET* cb, CBO_EditCallbackSub callback);
void vxComboBox_SetPaintCallback(VX_WIDGET* cb, CBO_PaintCallbackSub callback);
void vxComboBox_SetMessageCallback(VX_WIDGET* cb, CBO_MessageCallbackFunc callback);
