// The picker popup: a small borderless popup with an optional filter box
// above a list of rows. The caller fills the record's options and items and
// opens it; the user narrows the rows by typing (fuzzy match, best first),
// moves with the keys or the mouse and commits a row, whose integer value
// goes to OnCommit. The popup gives the values no meaning.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vxControls/vxKeys/vxKeys.h"

struct VX_HOST;
struct VX_WIDGET;
struct TTF_Font;

namespace vx {

struct PickerItem {
  std::vector<std::u16string> Cells;  // one text per column; at least one
  std::u16string SearchText;          // what the filter matches; empty: Cells[0]
  int32_t Value = 0;                  // handed to OnCommit
  bool Separator = false;             // a thin line under the row
};

struct PickerPopup;

using PickerValueProc = void (*)(void* userData, int32_t value);
using PickerSelChangeProc = void (*)(void* userData, int32_t value, PickerPopup* picker);

// The check-mark cell text and the icon-font glyph drawn for it.
inline constexpr char16_t kPickerCheckMark = 0x2713;
inline constexpr char16_t kPickerCheckGlyph = 0xF294;

struct PickerPopup {
  // Options, set before ShowPickerPopup.
  std::vector<int32_t> Columns;  // design units; empty: one column as wide as the popup
  bool ShowFilter = true;
  int32_t MaxRows = 12;  // also the PgUp/PgDn step
  bool CommitOnModifierRelease = false;
  VX_CHORD SwitchChord{0, 0};
  VX_CHORD CloseChord{0, 0};
  PickerValueProc OnSwitch = nullptr;
  std::u16string InitialFilter;
  std::u16string Placeholder;
  TTF_Font* GlyphFont = nullptr;
  PickerValueProc OnCommit = nullptr;
  PickerSelChangeProc OnSelChange = nullptr;
  PickerValueProc OnDismiss = nullptr;
  void* UserData = nullptr;
  // State.
  bool Committed = false;
  bool PressArmed = false;
  VX_HOST* Popup = nullptr;
  VX_WIDGET* Root = nullptr;       // id 0
  VX_WIDGET* FilterBox = nullptr;  // id 1
  VX_WIDGET* List = nullptr;       // id 2
  std::vector<PickerItem> Items;
  std::vector<int32_t> Display;  // item index of each shown row
  int32_t PressSerial = -1;      // press serial of the armed press
};

// Opens the popup at (x, y) in the owner's pixels; false without an owner or
// when the popup window cannot be made.
bool ShowPickerPopup(PickerPopup* picker, VX_HOST* owner, const std::vector<PickerItem>& items, int32_t x,
                     int32_t y, int32_t width, int32_t initialRow);
// Grows the columns before the last so that no cell of the items is cut,
// and gives the popup width in the owner's pixels at which the last cell of
// every row is shown whole too, never less than `width`. For rows of the
// IDE's own texts, whose translations run longer than the English; rows of
// the user's texts keep their width and end in an ellipsis instead.
int32_t FitPickerColumns(PickerPopup* picker, VX_HOST* owner, const std::vector<PickerItem>& items, int32_t width);
void ClosePicker(PickerPopup* picker);
bool IsPickerOpen(PickerPopup* picker);
int32_t GetPickerCount(PickerPopup* picker);
// Value of the selected row's item; -1 when nothing usable is selected.
int32_t GetPickerSelectedValue(PickerPopup* picker);
std::u16string GetPickerFilterText(PickerPopup* picker);
void MovePickerSelection(PickerPopup* picker, int32_t step);
void CommitPicker(PickerPopup* picker);
void ApplyPickerFilter(PickerPopup* picker);

}  // namespace vx
