// Three small input controls the dialogs need that the toolkit does not
// offer yet: an on/off switch, a drop-down choice list and a number field
// with step buttons. They follow the toolkit's control pattern (created
// under a parent with an id, read and written through the node, program
// writes never report), so swapping them for toolkit controls later is a
// change of names only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct VX_WIDGET;

// ---- Switch -------------------------------------------------------------------
// A click, Space or Enter flips it and reports through the change callback.
using DLG_ToggleChangeCallback = void (*)(VX_WIDGET* toggle);
VX_WIDGET* DlgToggle_Create(VX_WIDGET* parent, int32_t id);
void DlgToggle_SetChecked(VX_WIDGET* toggle, bool checked);
bool DlgToggle_GetChecked(VX_WIDGET* toggle);
// The track (36 x 18 units) plus twice the knob inset and the border, in pixels.
void DlgToggle_GetIdealSize(VX_WIDGET* toggle, int32_t* width, int32_t* height);
void DlgToggle_SetChangeCallback(VX_WIDGET* toggle, DLG_ToggleChangeCallback callback);

// ---- Drop-down choice list ----------------------------------------------------
// Shows the chosen item; a click, Space, F4 or Alt+Down opens the list as a
// popup menu; Up, Down, Home and End choose without opening it.
using DLG_ComboChangeCallback = void (*)(VX_WIDGET* combo);
VX_WIDGET* DlgCombo_Create(VX_WIDGET* parent, int32_t id);
// Index of the new item; -1 without a state record.
int32_t DlgCombo_AddItem(VX_WIDGET* combo, std::u16string_view text, int64_t data, void* pointer);
// Removes every item; nothing is chosen.
void DlgCombo_Clear(VX_WIDGET* combo);
int32_t DlgCombo_GetCount(VX_WIDGET* combo);
// "" out of range.
std::u16string DlgCombo_GetItemText(VX_WIDGET* combo, int32_t index);
int64_t DlgCombo_GetItemData(VX_WIDGET* combo, int32_t index);
// The chosen index or -1.
int32_t DlgCombo_GetCurSel(VX_WIDGET* combo);
// An index out of range chooses nothing; never reports.
void DlgCombo_SetCurSel(VX_WIDGET* combo, int32_t index);
// Runs after the user chose another item.
void DlgCombo_SetChangeCallback(VX_WIDGET* combo, DLG_ComboChangeCallback callback);
// Opens the drop-down list; false when it cannot be shown.
bool DlgCombo_OpenList(VX_WIDGET* combo);

// ---- Number field ---------------------------------------------------------------
// A numeric text box with a step button pair; Up and Down step too. The value
// always lies in the range: typed text is clamped when it is read.
VX_WIDGET* DlgNumber_Create(VX_WIDGET* parent, int32_t id);
// Orders the two bounds and clamps the value.
void DlgNumber_SetRange(VX_WIDGET* number, double minimum, double maximum);
void DlgNumber_SetIncrement(VX_WIDGET* number, double step);
void DlgNumber_SetDecimalPlaces(VX_WIDGET* number, int32_t places);
void DlgNumber_SetValue(VX_WIDGET* number, double value);
double DlgNumber_GetValue(VX_WIDGET* number);
// The text box inside, for focus and typing.
VX_WIDGET* DlgNumber_TextBox(VX_WIDGET* number);
// One step up (+1) or down (-1), as the buttons and arrow keys do.
void DlgNumber_Step(VX_WIDGET* number, int32_t direction);
