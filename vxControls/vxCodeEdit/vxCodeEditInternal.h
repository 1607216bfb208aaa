// Shared between the control and its popups: the control's state record, the
// process-wide active editor and the popup hooks the control calls.
#pragma once

#include <string>

#include "vxControls/vxCodeEdit/vxCodeEdit.h"
#include "vxControls/vxCodeEdit/vxSciHost.h"

struct VXCODEEDIT_STATE {
  VX_WIDGET* node = nullptr;
  SciVxEditor editor = nullptr;
  VXCE_TARGET target;
  uint8_t dirty = 1;
  // The texture does not hold the editor's last paint (new, resized or
  // rescaled): the next paint is of the whole editor, not only what changed.
  uint8_t paintWhole = 1;
  uint8_t painting = 0;
  float wheelRemainder = 0;
  std::string clipboardText;
  std::string fontFile;
  int32_t fontPoints = 10;
  VXCODEEDIT_NotifySub onNotify = nullptr;
  VXCODEEDIT_ContextMenuSub onContextMenu = nullptr;
  VXCODEEDIT_ScaleSub onScaleChanged = nullptr;
  VXCODEEDIT_KeySub onKey = nullptr;
  VXCODEEDIT_ChangeSub onChange = nullptr;
  VXCODEEDIT_CharAddedSub onCharAdded = nullptr;
  VXCODEEDIT_UpdateUISub onUpdateUI = nullptr;
  VXCODEEDIT_DirtySub onDirtyChanged = nullptr;
  VXCODEEDIT_MarginClickSub onMarginClick = nullptr;
  VXCODEEDIT_DoubleClickSub onDoubleClick = nullptr;
  bool lineNumbers = false;
  int32_t marginDigits = 0;  // the digits the line-number margin was sized for
  // Set when the window was covered with the pointer resting on the editor
  // at (coveredX, coveredY), node pixels: reports of the pointer from that
  // spot are not passed on until it moves away.
  bool coveredHold = false;
  int32_t coveredX = 0, coveredY = 0;
  // Insertions and deletions so far, and the token of the last undo mark an
  // undo or redo passed (0 none): the code view puts a command's selection
  // back with them.
  uint64_t textEdits = 0;
  int32_t passedUndoMark = 0;
};

// The control that last took a press, focus, key, text, IME text or a message.
VXCODEEDIT_STATE* vxCodeEdit_ActiveEditor();
void vxCodeEdit_SetActiveEditor(VXCODEEDIT_STATE* state);

// The call-tip host table handed to every editor (user pointer: the state).
const SciVxCallTipHost* vxCodeEdit_CallTipHostTable();
// Installs the list-box and menu hosts of the component.
void vxCodeEdit_InstallPopupHosts();
// True while the control's completion list or visible call tip has the
// keyboard: the editor keeps its focus state.
bool vxCodeEdit_PopupHoldsFocus(VXCODEEDIT_STATE* state);
// The control goes away: its popups close without cancelling, owners are dropped.
void vxCodeEdit_ForgetPopups(VXCODEEDIT_STATE* state);

// Insertions and deletions made in the control's text so far (0 without a state).
uint64_t vxCodeEdit_TextEdits(VX_WIDGET* node);
// The token of the last undo mark (SCI_ADDUNDOACTION) that an undo or redo
// passed since the previous call, or 0; the record is cleared.
int32_t vxCodeEdit_TakePassedUndoMark(VX_WIDGET* node);
