// The check-list dropdown popup that the checked combo box (check mode: check
// boxes, a select-all row, a filter bar and an OK/Cancel bar) and the token
// box (pick mode: a plain list of suggestions) open under themselves. It is a
// record kept inside its owner's state, not a control. While closed it owns
// no widgets; while open it owns a popup host holding a root widget, a list
// tree and, with the button bar, two buttons. It works on its own copy of
// the items and reports through callbacks; the owner copies states back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vxControls/vxControl/vxControl.h"

struct TTF_Font;

struct CheckListPopupItem {
  std::u16string Text;
  bool Checked = false;
  bool Enabled = true;
};

// Item index -1 stands for all visible items (select all or none).
using CLP_ItemCheckFunc = bool (*)(uint64_t owner, int32_t item, bool newState);
using CLP_CheckedChangedSub = void (*)(uint64_t owner);
using CLP_ActivateSub = void (*)(uint64_t owner, int32_t item);
using CLP_ClosedSub = void (*)(uint64_t owner, bool accepted);
using CLP_KeyFunc = bool (*)(uint64_t owner, VX_EVENT* event);

struct CheckListPopup {
  std::vector<CheckListPopupItem> Items;
  int32_t ItemCount = 0;
  bool CheckMode = false;
  bool ShowSelectAll = false;
  bool ShowFilter = false;
  bool ShowButtons = false;
  int32_t MaxChecked = 0;  // 0 = no limit
  int32_t MaxRows = 12;
  int32_t RowHeight = 24;      // design units; also the filter bar's height
  uint32_t FilterMode = 2;     // text matcher mode, 2 = contains
  bool ClickThrough = false;
  std::u16string SelectAllText;
  std::u16string OkText;
  std::u16string CancelText;
  std::u16string FilterCueText;
  TTF_Font* Font = nullptr;  // null = the anchor window's font
  uint64_t Owner = 0;
  CLP_ItemCheckFunc OnItemCheck = nullptr;
  CLP_CheckedChangedSub OnCheckedChanged = nullptr;
  CLP_ActivateSub OnActivate = nullptr;
  CLP_ClosedSub OnClosed = nullptr;
  CLP_KeyFunc OnKey = nullptr;
  VX_HOST* Host = nullptr;
  VX_WIDGET* Root = nullptr;
  VX_WIDGET* List = nullptr;
  VX_WIDGET* OkButton = nullptr;
  VX_WIDGET* CancelButton = nullptr;
  VX_WIDGET* Anchor = nullptr;
  std::u16string FilterText;
  std::vector<int32_t> Visible;  // visible position -> item index
  int32_t VisibleCount = 0;
  bool Accepted = false;
  int32_t BorderPx = 0;
  int32_t FilterBarPx = 0;
  int32_t ButtonBarPx = 0;
};

// The owners' starting record: check mode with the standard texts.
void CheckListPopup_Init(CheckListPopup* popup);
bool CheckListPopup_Open(CheckListPopup* popup, VX_WIDGET* anchor);
// Runs OnClosed before it returns; false when not open.
bool CheckListPopup_Close(CheckListPopup* popup, bool accepted);
// Closes without any callback (for owners being destroyed).
void CheckListPopup_Detach(CheckListPopup* popup);
bool CheckListPopup_IsOpen(const CheckListPopup* popup);
// Re-applies the filter and refills the list; the window keeps its size.
void CheckListPopup_Refresh(CheckListPopup* popup);
// The item a list row shows; -1 for the select-all row and rows past the end.
int32_t CheckListPopup_RowToItem(const CheckListPopup* popup, int32_t row);
void CheckListPopup_ApplyFilter(CheckListPopup* popup);
bool CheckListPopup_Handler(VX_WIDGET* node, VX_EVENT* event);
