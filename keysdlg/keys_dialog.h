// The Keyboard Shortcuts dialog and its Assign Shortcut dialog. The first
// lists every command with its category, description, default and user
// shortcut, filters the list, marks clashing shortcuts and changes one
// binding at a time; it works on a private copy of the key bindings and
// writes nothing: its caller saves the copy after OK. The second edits the
// user shortcut of one binding, from a pressed chord or from modifier
// switches and a key list, and can switch the command's default off.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/keybind/keybind.h"

struct VX_FORM;
struct VX_WIDGET;
struct VX_EVENT;
struct KeysDialog;

// Allocated zeroed with BindingIndex -1 by the Keyboard Shortcuts dialog, which frees it.
struct AssignShortcut {
  VX_FORM* Form = nullptr;
  KeysDialog* Owner = nullptr;
  int32_t BindingIndex = -1;
  std::u16string ShortcutText;  // canonical, or empty for no user shortcut
  bool Primary = false;
  bool Alt = false;
  bool Shift = false;
  bool DisableDefault = false;
  std::u16string ErrorText;
  bool Focused = false;     // the capture box has the keyboard focus
  bool CaretOn = false;     // its caret is drawn
  bool ErrorFlash = false;  // its frame shows the refusal colour
  bool Syncing = false;     // the controls are being set
  bool Result = false;
  bool Running = false;
  VX_WIDGET* DescriptionLabel = nullptr;
  VX_WIDGET* CategoryLabel = nullptr;
  VX_WIDGET* DefaultLine = nullptr;
  VX_WIDGET* DisableLabel = nullptr;
  VX_WIDGET* DisableToggle = nullptr;  // id 10
  VX_WIDGET* CaptureBox = nullptr;     // id 11
  VX_WIDGET* PrimaryToggle = nullptr;  // id 12
  VX_WIDGET* AltToggle = nullptr;      // id 13
  VX_WIDGET* ShiftToggle = nullptr;    // id 14
  VX_WIDGET* PrimaryLabel = nullptr;
  VX_WIDGET* AltLabel = nullptr;
  VX_WIDGET* ShiftLabel = nullptr;
  VX_WIDGET* KeyList = nullptr;  // id 15
  VX_WIDGET* StatusLabel = nullptr;
  VX_WIDGET* ResetButton = nullptr;
  VX_WIDGET* OkButton = nullptr;
  VX_WIDGET* CancelButton = nullptr;
};

// Allocated zeroed by the main window, which builds Bindings with
// InitKeyBindings and frees the record after DestroyKeysDialog.
struct KeysDialog {
  VX_FORM* Form = nullptr;
  vx::KeyBindings Bindings;
  std::u16string FilterText;
  std::vector<uint8_t> Conflicts;  // one flag per binding
  std::vector<std::u16string> KeyNames;
  std::unordered_map<int32_t, int32_t> KeyIndex;  // key code -> index into KeyNames
  AssignShortcut* Assign = nullptr;
  bool Result = false;
  bool Running = false;
  VX_WIDGET* SearchFrame = nullptr;  // id 1
  VX_WIDGET* FilterBox = nullptr;    // id 2
  VX_WIDGET* List = nullptr;         // id 3
  VX_WIDGET* ModifyButton = nullptr;
  VX_WIDGET* ResetButton = nullptr;
  VX_WIDGET* OkButton = nullptr;
  VX_WIDGET* CancelButton = nullptr;
};

// ---- Keyboard Shortcuts -------------------------------------------------------------
// Copies the user shortcuts and switched-off defaults of `current` into the
// dialog's bindings, builds the form and fills the list. Without a form
// nothing is built; the caller frees the record.
void ShowKeysDialog(KeysDialog& dialog, VX_FORM* owner, const vx::KeyBindings& current);
// Runs the modal loop; true after OK.
bool RunKeysDialog(KeysDialog& dialog);
void EndKeysDialog(KeysDialog& dialog, bool result);
void DestroyKeysDialog(KeysDialog& dialog);
// The four texts a row shows for binding n.
std::u16string CategoryText(const KeysDialog& dialog, size_t n);
std::u16string DescriptionText(const KeysDialog& dialog, size_t n);
// A stored shortcut as menus show it ("Ctrl+N" for "Primary+N").
std::u16string ShownShortcut(const KeysDialog& dialog, const std::u16string& stored);
std::u16string DefaultKeysText(const KeysDialog& dialog, size_t n);
std::u16string UserKeysText(const KeysDialog& dialog, size_t n);
// "Conflict: {0} ({1})" for the first other binding whose shortcut in force is `text`; "" for none.
std::u16string ConflictMessage(const KeysDialog& dialog, const std::u16string& text, int32_t ownIndex);
bool MatchesFilter(const KeysDialog& dialog, size_t n);
void FindConflicts(KeysDialog& dialog);
void FillShortcutList(KeysDialog& dialog);
void RefreshKeyCells(KeysDialog& dialog);
void ModifySelectedBinding(KeysDialog& dialog);
void FinishAssign(KeysDialog& dialog, bool ok);
void ResetSelectedBinding(KeysDialog& dialog);
void LayoutKeysDialog(KeysDialog& dialog);
// The binding of the selected row, -1 without a valid one.
int32_t SelectedBinding(const KeysDialog& dialog);

// ---- Assign Shortcut --------------------------------------------------------------------
void ShowAssignShortcutDialog(AssignShortcut& record, KeysDialog& owner, int32_t bindingIndex);
// The capture box's key-down step; true when the key was taken.
bool CheckShortcutKey(AssignShortcut& record, const VX_EVENT* event);
void ShowChordInControls(AssignShortcut& record);
void ReadChordFromControls(AssignShortcut& record);
void UpdateAssignStatus(AssignShortcut& record);
void LayoutAssignDialog(AssignShortcut& record);
// Reset: no user shortcut, nothing held, the default in force again.
void ResetAssignShortcut(AssignShortcut& record);
