// CheckedList: a list of texts with a check box on every row, for picking
// any number of entries. A thin control over a ListTree child that covers it
// and does all drawing, scrolling, selection and check handling; the control
// adds an item array (a value, an integer and a pointer per row), the
// separator of its checked text and four callbacks of its own. Item i is
// always list row i; check states live in the list's rows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vxControls/vxControl/vxControl.h"

struct TTF_Font;

struct CheckedListItem {
  std::u16string Text;
  std::u16string Value;
  int32_t ItemData;
  void* Data;
};

using CKL_ItemCheckCallbackFunc = bool (*)(VX_WIDGET* hList, int32_t index, bool& newChecked);
using CKL_CheckedChangedCallbackSub = void (*)(VX_WIDGET* hList);
using CKL_SelChangeCallbackSub = void (*)(VX_WIDGET* hList, int32_t index);
using CKL_ActivateCallbackSub = void (*)(VX_WIDGET* hList, int32_t index);

struct CheckedListState {
  VX_WIDGET* Node;
  VX_WIDGET* List;
  std::vector<CheckedListItem> Items;
  int32_t ItemCount;
  std::u16string ValueSeparator;
  CKL_ItemCheckCallbackFunc ItemCheck;
  CKL_CheckedChangedCallbackSub CheckedChanged;
  CKL_SelChangeCallbackSub SelChange;
  CKL_ActivateCallbackSub Activate;
};

VX_WIDGET* vxCheckedList_Create(VX_WIDGET* parent, int32_t id);
int32_t vxCheckedList_InsertItem(VX_WIDGET* node, int32_t index, std::u16string_view text, std::u16string_view value,
                                 int32_t itemData, void* data);
int32_t vxCheckedList_AddItem(VX_WIDGET* node, std::u16string_view text, std::u16string_view value, int32_t itemData,
                              void* data);
void vxCheckedList_Clear(VX_WIDGET* node);
void vxCheckedList_SetValueSeparator(VX_WIDGET* node, std::u16string_view separator);
std::u16string vxCheckedList_GetValueSeparator(VX_WIDGET* node);
void vxCheckedList_SetCheckOnClick(VX_WIDGET* node, bool on);
bool vxCheckedList_GetCheckOnClick(VX_WIDGET* node);
void vxCheckedList_SetExtendedSelect(VX_WIDGET* node, bool on);
bool vxCheckedList_GetExtendedSelect(VX_WIDGET* node);
void vxCheckedList_SetFont(VX_WIDGET* node, TTF_Font* font);
TTF_Font* vxCheckedList_GetFont(VX_WIDGET* node);
void vxCheckedList_SetRowHeight(VX_WIDGET* node, int32_t designUnits);
int32_t vxCheckedList_GetRowHeight(VX_WIDGET* node);
// The checked items' values (their texts where the value is empty) joined by
// the separator; setting it checks exactly the items it names (entries
// trimmed, entries that name no item ignored) without callbacks.
std::u16string vxCheckedList_GetCheckedText(VX_WIDGET* node);
void vxCheckedList_SetCheckedText(VX_WIDGET* node, std::u16string_view text);
VX_WIDGET* vxCheckedList_GetList(VX_WIDGET* node);
void vxCheckedList_SetItemCheckCallback(VX_WIDGET* node, CKL_ItemCheckCallbackFunc cb);
void vxCheckedList_SetCheckedChangedCallback(VX_WIDGET* node, CKL_CheckedChangedCallbackSub cb);
void vxCheckedList_SetSelChangeCallback(VX_WIDGET* node, CKL_SelChangeCallbackSub cb);
void vxCheckedList_SetActivateCallback(VX_WIDGET* node, CKL_ActivateCallbackSub cb);
bool vxCheckedList_Handler(VX_WIDGET* node, VX_EVENT* event);
void vxCheckedList_InitModule();
