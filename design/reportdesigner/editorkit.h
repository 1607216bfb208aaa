// Small pieces the report designer's editors share (the property sheet, the
// table dialog, the New Report wizard): the items of a drop-down list from a
// comma-separated choices text, putting a value into an editor of a kind and
// reading it back, and the modal run and end of the designer's dialogs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct VX_WIDGET;
struct VX_FORM;

// Editor kinds: 2 check box, 3 drop-down list, 4 read-only label, anything
// else a single-line text box.
enum : int64_t { kEditorCheck = 2, kEditorChoice = 3, kEditorLabel = 4 };

// One item per piece between commas; a comma is appended first, so an empty
// piece (a leading comma) gives an empty item.
void AddChoiceItems(VX_WIDGET* combo, std::u16string_view choices);
// The first item equal to the text ignoring case, or -1.
int32_t FindChoice(VX_WIDGET* combo, std::u16string_view text);
// A check box is checked exactly for "true"; a drop-down list selects the
// first item equal to the value ignoring case (or none); a label or a text
// box shows it.
void PutEditorValue(VX_WIDGET* editor, int64_t kind, std::u16string_view value);
// "true"/"false", the drop-down list's text, or the text box's text.
std::u16string EditorValue(VX_WIDGET* editor, int64_t kind);

// The modal loop of a dialog's form: the flag is set while it runs; the
// answer is what `accepted` says afterwards. No form: false, nothing runs.
bool RunDialogForm(VX_FORM* form, bool* inModalLoop, const bool* accepted);
// Records the answer and, while the loop runs, raises the owner's window
// and ends the loop with it.
void EndDialogForm(VX_FORM* form, bool inModalLoop, bool ok, bool* accepted);
// A dialog's close box: the owner's window is raised and the form closes.
bool CloseDialogForm(VX_FORM* form);
