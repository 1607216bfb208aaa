// Shared editor pieces of the report designer (see editorkit.h).

#include "design/reportdesigner/editorkit.h"

#include "design/formdesigner/itemsdlgkit.h"
#include "vxControls/vxCheckBox/vxCheckBox.h"
#include "vxControls/vxComboBox/vxComboBox.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxReportDef/vxReportDef.h"
#include "vxControls/vxTextBox/vxTextBox.h"

void AddChoiceItems(VX_WIDGET* combo, std::u16string_view choices) {
  if (!combo) return;
  // The added comma ends the last piece like the others: "A,B" becomes "A,B," and gives two items,
  // while an empty text gives one empty item.
  const std::u16string all = std::u16string(choices) + u",";
  size_t start = 0;
  for (size_t comma = all.find(u','); comma != std::u16string::npos; comma = all.find(u',', start)) {
    vxComboBox_AddItem(combo, std::u16string_view(all).substr(start, comma - start), 0, nullptr);
    start = comma + 1;
  }
}

int32_t FindChoice(VX_WIDGET* combo, std::u16string_view text) {
  // Without a list the loop does not start and the answer is -1, the same as for a text that is
  // not found.
  for (int32_t i = 0; combo && i < vxComboBox_GetCount(combo); ++i)
    if (SameReportName(vxComboBox_GetItemText(combo, i), text)) return i;
  return -1;
}

void PutEditorValue(VX_WIDGET* editor, int64_t kind, std::u16string_view value) {
  if (!editor) return;
  if (kind == kEditorCheck) vxCheckBox_SetChecked(editor, value == u"true");
  else if (kind == kEditorChoice) vxComboBox_SetCurSel(editor, FindChoice(editor, value));
  else if (kind == kEditorLabel) vxLabel_SetText(editor, value);
  else vxTextBox_SetText(editor, value);
}

// The kind must be the one the editor was created as, since it alone picks the control's getter
// and the widget is not asked.
std::u16string EditorValue(VX_WIDGET* editor, int64_t kind) {
  if (!editor) return {};
  if (kind == kEditorCheck) return vxCheckBox_GetChecked(editor) ? u"true" : u"false";
  if (kind == kEditorChoice) return vxComboBox_GetText(editor);
  if (kind == kEditorLabel) return vxLabel_GetText(editor);
  return vxTextBox_GetText(editor);
}

bool RunDialogForm(VX_FORM* form, bool* inModalLoop, const bool* accepted) {
  if (!form) return false;
  *inModalLoop = true;
  vxForm_ShowModal(form);
  *inModalLoop = false;
  // CloseDialogForm does not touch *accepted, so after the close box the answer is whatever the
  // caller had set before the run.
  return *accepted;
}

void EndDialogForm(VX_FORM* form, bool inModalLoop, bool ok, bool* accepted) {
  *accepted = ok;
  // The answer is already recorded here, so a call outside the loop still sets it but ends
  // nothing.
  if (!inModalLoop || !form) return;
  vx::RaiseDialogOwner(form);
  vxForm_EndModal(form, ok ? 1 : 0);
}

bool CloseDialogForm(VX_FORM* form) {
  vx::RaiseDialogOwner(form);
  return true;
}
