// Editing: the display text of a cell, parsing and validating typed text
// with its messages, the four in-place editors, commits and cancels, the row
// edit that groups the changes of one row, the new-row line, check toggles
// and the Delete key.
#include <SDL3/SDL.h>

#include <algorithm>

#include "base/text.h"
#include "vxControls/vxComboBox/vxComboBox.h"
#include "vxControls/vxDataGrid/vxDataGridInternal.h"
#include "vxControls/vxDatePicker/vxDatePicker.h"
#include "vxControls/vxMaskEdit/vxMaskEdit.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace vxdg {

namespace {

constexpr char16_t kNotValid[] = u"Not a valid value";

std::string MaskDisplayOf(DataGridColumn& c, const VXDG_VALUE& v) {
  return vxMask_FromStoredText(c.maskState, vx::U8(ValueText(v)));
}

DataGridState* GridOfEditor(VX_WIDGET* editor) { return StateFromInner(editor); }

void CommitAndMove(DataGridState* s) {
  if (!DataGrid_EndEdit(s, true)) return;
  BodyKey(s, SDLK_RETURN, int32_t(SDL_GetModState()));
}

// The Enter callback of the TextBox and of the MaskEdit alike.
void OnEditorEnter(VX_WIDGET* editor) {
  if (DataGridState* s = GridOfEditor(editor)) CommitAndMove(s);
}

// The focus left the editor for a control outside the grid, as a press on
// the dialog's OK button moves it: the typed value goes into its cell now,
// before that control's click runs on the mouse's release, not at the next
// tick of the deferred commit. A value the column refuses waits for that
// tick, which shows the error and takes the focus back into the editor;
// moving the focus again here, inside the move that is going on, would
// leave the control it went to believing it has it.
void CommitAsFocusLeaves(DataGridState* s) {
  VX_WIDGET* ed = s->edit.activeEditor;
  if (!s->edit.editing || s->edit.endingEdit || !ed || FocusWithin(s->nodes.bodyNode)) return;
  if (ed == s->edit.comboEditor && vxComboBox_IsOpen(ed)) return;
  if (ed == s->edit.dateEditor && vxDatePicker_IsDropDownOpen(ed)) return;
  s->edit.focusLeaving = 1;
  DataGrid_EndEdit(s, true);
  s->edit.focusLeaving = 0;
}

// The focus callback of the TextBox and of the MaskEdit alike.
void OnEditorFocus(VX_WIDGET* editor, bool gotFocus) {
  if (DataGridState* s = gotFocus ? nullptr : GridOfEditor(editor)) CommitAsFocusLeaves(s);
}

bool OnComboMessage(VXCOMBOBOX_MESSAGEINFO* m) {
  DataGridState* s = GridOfEditor(m->hCombo);
  if (s && m->Kind == VX_EV_FOCUSOUT) CommitAsFocusLeaves(s);
  if (!s || m->Kind != VX_EV_KEYDOWN) return false;
  if (m->Key == SDLK_RETURN || m->Key == SDLK_KP_ENTER) {
    if (vxComboBox_IsOpen(m->hCombo)) return false;
    CommitAndMove(s);
    return true;
  }
  if (m->Key == SDLK_ESCAPE) {
    if (vxComboBox_IsOpen(m->hCombo)) return false;
    DataGrid_EndEdit(s, false);
    return true;
  }
  return false;
}

bool OnDateMessage(VXDATEPICKER_MESSAGEINFO* m) {
  DataGridState* s = GridOfEditor(m->hCtrl);
  if (s && m->Kind == VX_EV_FOCUSOUT) CommitAsFocusLeaves(s);
  if (!s || m->Kind != VX_EV_KEYDOWN || vxDatePicker_IsDropDownOpen(m->hCtrl)) return false;
  if (m->Key == SDLK_RETURN || m->Key == SDLK_KP_ENTER) {
    CommitAndMove(s);
    return true;
  }
  if (m->Key == SDLK_ESCAPE) {
    DataGrid_EndEdit(s, false);
    return true;
  }
  return false;
}

bool ParseEditorText(DataGridState* s, int64_t col, std::u16string_view text, bool display, VXDG_VALUE* out,
                     std::u16string* message);

// The picker reads its text when it loses the focus, before the grid's
// commit does, and puts its last text back when it cannot take the typed
// one: a click on another cell or control would drop what was typed. A date
// the column takes goes into the picker; any other text is kept for the
// commit, which stores or refuses it as it would after Enter.
bool OnDateParse(VX_WIDGET* picker, const std::u16string& text, VXDATE* out) {
  DataGridState* s = GridOfEditor(picker);
  if (!s || !s->edit.editing || s->edit.activeEditor != picker) return false;
  VXDG_VALUE v;
  std::u16string message;
  if (ParseEditorText(s, s->edit.editColumn, text, false, &v, &message) && v.kind == kKindDate) {
    *out = v.d;
    return true;
  }
  s->edit.dateRefused = text;
  return false;
}

// A day picked in the calendar after a refused text replaces that text.
void OnDatePicked(VX_WIDGET* picker, const VXDATE*, bool) {
  DataGridState* s = GridOfEditor(picker);
  if (s && s->edit.activeEditor == picker) s->edit.dateRefused.clear();
}

VX_WIDGET* MakeTextEditor(DataGridState* s) {
  VX_WIDGET* box = vxTextBox_Create(s->nodes.bodyNode, s->nodes.gridNode->id + 10, false);
  vxTextBox_SetEnterPressedCallback(box, OnEditorEnter);
  vxTextBox_SetFocusCallback(box, OnEditorFocus);
  vxTextBox_SetKeepsEnter(box, true);
  vxTextBox_SetSelectOnFocus(box, false);
  vxTextBox_SetBorderWidth(box, 1);
  vxWidget_SetVisible(box, false);
  return box;
}

VX_WIDGET* MakeMaskEditor(DataGridState* s) {
  VX_WIDGET* ed = vxMaskEdit_Create(s->nodes.bodyNode, s->nodes.gridNode->id + 13);
  vxMaskEdit_SetEnterCallback(ed, OnEditorEnter);
  vxMaskEdit_SetFocusCallback(ed, OnEditorFocus);
  vxMaskEdit_SetBorderWidth(ed, 1);
  vxTextBox_SetSelectOnFocus(vxMaskEdit_GetTextBox(ed), false);
  vxTextBox_SetKeepsEnter(vxMaskEdit_GetTextBox(ed), true);
  vxWidget_SetVisible(ed, false);
  return ed;
}

// The widget that takes the keyboard focus for an editor: the DatePicker
// and the MaskEdit type into their inner text boxes.
VX_WIDGET* FocusTargetOf(DataGridState* s, VX_WIDGET* ed) {
  if (ed && ed == s->edit.dateEditor) return vxDatePicker_GetTextBox(ed);
  if (ed && ed == s->edit.maskEditor) return vxMaskEdit_GetTextBox(ed);
  return ed;
}

VX_WIDGET* EditorFor(DataGridState* s, DataGridColumn& c) {
  if (c.kind == VXDG_COL_COMBO) {
    if (!s->edit.comboEditor) {
      s->edit.comboEditor = vxComboBox_Create(s->nodes.bodyNode, s->nodes.gridNode->id + 11);
      vxComboBox_SetMessageCallback(s->edit.comboEditor, OnComboMessage);
      vxWidget_SetVisible(s->edit.comboEditor, false);
    }
    return s->edit.comboEditor;
  }
  if (c.kind == VXDG_COL_DATE) {
    if (!s->edit.dateEditor) {
      s->edit.dateEditor = vxDatePicker_Create(s->nodes.bodyNode, s->nodes.gridNode->id + 12);
      vxDatePicker_SetAllowEmpty(s->edit.dateEditor, true);
      vxDatePicker_SetMessageCallback(s->edit.dateEditor, OnDateMessage);
      vxDatePicker_SetParseCallback(s->edit.dateEditor, OnDateParse);
      vxDatePicker_SetDateChangedCallback(s->edit.dateEditor, OnDatePicked);
      vxTextBox_SetKeepsEnter(vxDatePicker_GetTextBox(s->edit.dateEditor), true);
      vxWidget_SetVisible(s->edit.dateEditor, false);
    }
    return s->edit.dateEditor;
  }
  if (MaskUsable(s, c)) {
    if (!s->edit.maskEditor) s->edit.maskEditor = MakeMaskEditor(s);
    return s->edit.maskEditor;
  }
  if (!s->edit.textEditor) s->edit.textEditor = MakeTextEditor(s);
  return s->edit.textEditor;
}

void ShowErrorLook(DataGridState* s, bool on) {
  // The look is the text box's own; the MaskEdit's lives in its inner box.
  VX_WIDGET* box = nullptr;
  if (s->edit.activeEditor && s->edit.activeEditor == s->edit.textEditor) box = s->edit.textEditor;
  else if (s->edit.activeEditor && s->edit.activeEditor == s->edit.maskEditor)
    box = vxMaskEdit_GetTextBox(s->edit.maskEditor);
  if (!box) return;
  if (on) {
    VXTEXTBOX_COLORS c{};
    vxTextBox_GetColors(box, &c);
    c.BorderColor = c.FocusBorderColor = s->colors.ErrorColor;
    vxTextBox_SetColors(box, &c);
    s->edit.editorShowsError = 1;
  } else if (s->edit.editorShowsError) {
    vxTextBox_ResetColors(box);
    s->edit.editorShowsError = 0;
  }
}

void HideEditor(DataGridState* s) {
  VX_WIDGET* ed = s->edit.activeEditor;
  if (!ed) return;
  const bool hadFocus = FocusWithin(ed);
  if (ed == s->edit.comboEditor && vxComboBox_IsOpen(ed)) vxComboBox_CloseDropDown(ed);
  if (ed == s->edit.dateEditor && vxDatePicker_IsDropDownOpen(ed)) vxDatePicker_CloseDropDown(ed);
  vxWidget_SetVisible(ed, false);
  if (hadFocus && s->nodes.bodyNode->host) vxHost_SetFocus(s->nodes.bodyNode->host, s->nodes.bodyNode);
}

bool CheckMask(DataGridState* s, DataGridColumn& c, const std::string& display, VXDG_VALUE* out,
               std::u16string* message) {
  const VXMASK& mk = c.maskState;
  if (vxMask_IsEmpty(mk, display)) {
    *message = u"Does not fit the mask";
    return false;
  }
  if (!vxMask_Validate(mk, display)) {
    if (mk.Kind == vxMask::VXMASK_REGEX) *message = u"Does not match the pattern";
    else if (!vxMask_IsComplete(mk, display)) *message = u"Incomplete";
    else if (mk.Kind == vxMask::VXMASK_DATE || mk.Kind == vxMask::VXMASK_DATETIME) *message = u"Not a real date";
    else *message = u"Out of range";
    return false;
  }
  out->Clear();
  out->SetText(vx::U16(vxMask_StoredText(mk, display, vxMask::VXMASK_FMT_RAW)));
  (void)s;
  return true;
}

bool ConvertForColumn(const DataGridColumn& c, VXDG_VALUE* v, std::u16string* message) {
  if (ConvertValue(*v, c.valueType)) return true;
  switch (c.valueType) {
    case kKindWhole: *message = u"Not a whole number"; break;
    case kKindNumber: *message = u"Not a number"; break;
    case kKindBool: *message = u"Not true or false"; break;
    case kKindDate: *message = u"Not a date (yyyy-mm-dd)"; break;
    default: *message = kNotValid; break;
  }
  return false;
}

// Parses what an editor holds; `display` is a mask text already.
bool ParseEditorText(DataGridState* s, int64_t col, std::u16string_view text, bool display, VXDG_VALUE* out,
                     std::u16string* message) {
  DataGridColumn& c = s->data.columns[size_t(col)];
  if (MaskUsable(s, c) && TrimSpaces(text).size() > 0) {
    const std::string shown = display ? vx::U8(text) : vxMask_FromStoredText(c.maskState, vx::U8(text));
    if (!CheckMask(s, c, shown, out, message)) return false;
  } else {
    out->Clear();
    out->SetText(text);
  }
  return ConvertForColumn(c, out, message);
}

// Commits the editor's value; false with the message when it is rejected.
bool CommitEditor(DataGridState* s, std::u16string* message) {
  const int64_t row = s->edit.editRow, col = s->edit.editColumn;
  DataGridColumn& c = s->data.columns[size_t(col)];
  VX_WIDGET* ed = s->edit.activeEditor;
  VXDG_VALUE v;
  if (ed == s->edit.comboEditor) {
    // With no item chosen the box says nothing about the cell: a value that
    // is none of the items (or a column whose items are not set) opens the
    // box without a choice, and closing it must not wipe the value out.
    const int32_t sel = vxComboBox_GetCurSel(ed);
    if (sel < 0) return true;
    if (c.valueType == kKindWhole) v.SetInt(sel);
    else v.SetText(vxComboBox_GetItemText(ed, sel));
  } else if (ed == s->edit.dateEditor) {
    // A date typed into the field is read as a date cell's text is: the
    // picker takes typed text only through a parse callback, and the Enter
    // that commits here never reaches it.
    VXDATE d{};
    const bool hasDate = vxDatePicker_GetDate(ed, &d);
    VX_WIDGET* inner = vxDatePicker_GetTextBox(ed);
    if (!s->edit.dateRefused.empty()) {
      vxTextBox_SetText(inner, s->edit.dateRefused);
      CaretToEnd(inner);
      s->edit.dateRefused.clear();
    }
    const std::u16string shown = vxTextBox_GetText(inner);
    if (shown != vxDatePicker_DateText(ed, hasDate ? &d : nullptr)) {
      if (!ParseEditorText(s, col, shown, false, &v, message)) return false;
    } else if (hasDate) {
      v.SetDate(d);
    }
    if (!ConvertValue(v, c.valueType)) {
      *message = kNotValid;
      return false;
    }
  } else if (ed == s->edit.maskEditor) {
    const std::u16string text = vxMaskEdit_IsEmpty(ed) ? std::u16string() : vxMaskEdit_GetText(ed);
    if (!ParseEditorText(s, col, text, true, &v, message)) return false;
  } else {
    if (!ParseEditorText(s, col, vxTextBox_GetText(ed), false, &v, message)) return false;
  }
  if (!ConvertValue(v, c.valueType)) {
    *message = kNotValid;
    return false;
  }
  const VXDG_VALUE present = GetCellValue(s, row, col);
  if (ValuesEqual(v, present)) return true;
  // A cell never given a value shows nothing, as an empty text does: an editor
  // closed on an empty cell without a character typed has changed nothing.
  if (present.kind == kKindEmpty && v.kind == kKindText && v.s.empty()) return true;
  StartRowEdit(s, row);
  if (!SetCellValue(s, row, col, v)) {
    *message = kNotValid;
    return false;
  }
  if (s->events.onCellValueChanged) s->events.onCellValueChanged(s->nodes.gridNode, row, col);
  RepaintBody(s);
  return true;
}

}  // namespace

bool FocusWithin(VX_WIDGET* node) {
  VX_WIDGET* f = node && node->host ? vxHost_Focus(node->host) : nullptr;
  return f && vxWidget_Contains(node, f);
}

void CaretToEnd(VX_WIDGET* box) {
  const int32_t end = vxTextBox_GetTextLength(box);
  vxTextBox_SetSel(box, end, end);
}

bool MaskUsable(DataGridState* s, DataGridColumn& c) {
  (void)s;
  if (c.maskKind == 0 || c.mask.empty()) return false;
  std::u16string key = vx::U16(std::to_string(c.maskKind)) + u":" + c.mask;
  if (key != c.maskKey) {
    c.maskKey = key;
    c.maskState = VXMASK{};
    c.maskValid = vxMask_Compile(&c.maskState, c.maskKind, c.mask) ? 1 : 0;
  }
  return c.maskValid != 0;
}

std::u16string DisplayTextOfValue(DataGridState* s, int64_t row, int64_t col, VXDG_VALUE& v, bool format) {
  DataGridColumn& c = s->data.columns[size_t(col)];
  std::u16string text;
  if (MaskUsable(s, c)) {
    const std::u16string vt = ValueText(v);
    const std::string shown = MaskDisplayOf(c, v);
    if (!vt.empty() && vxMask_IsEmpty(c.maskState, shown)) text = vt;
    else text = vx::U16(vxMask_DisplayText(c.maskState, shown, true));
  } else if (c.kind == VXDG_COL_COMBO && v.kind == kKindWhole && v.i >= 0 && v.i < int64_t(c.items.size())) {
    text = c.items[size_t(v.i)];
  } else {
    text = ValueText(v);
  }
  if (format && s->events.onCellFormatting) {
    VXDATAGRID_FORMATINFO fi{s->nodes.gridNode, row, col, &v, text, s->colors.ForeColor, s->colors.BackColor,
                             uint32_t(EffectiveAlign(c))};
    s->events.onCellFormatting(&fi);
    text = fi.text;
  }
  return text;
}

std::u16string DataGrid_DisplayText(DataGridState* s, int64_t row, int64_t col) {
  VXDG_VALUE v = GetCellValue(s, row, col);
  return DisplayTextOfValue(s, row, col, v, true);
}

bool DataGrid_ParseCellText(DataGridState* s, int64_t col, std::u16string_view text, VXDG_VALUE* out,
                            std::u16string* message) {
  // A combo cell shows its item's text, so that is what a copy of it holds:
  // a text naming an item (letter case aside) is read as that item, the way
  // the cell's editor picks it, index and all.
  const DataGridColumn& c = s->data.columns[size_t(col)];
  const std::u16string name = LowerText(TrimSpaces(text));
  if (c.kind == VXDG_COL_COMBO && !name.empty())
    for (size_t i = 0; i < c.items.size(); ++i) {
      if (LowerText(c.items[i]) != name) continue;
      out->Clear();
      if (c.valueType == kKindWhole) out->SetInt(int64_t(i));
      else out->SetText(c.items[i]);
      return ConvertForColumn(c, out, message);
    }
  return ParseEditorText(s, col, text, false, out, message);
}

void StartRowEdit(DataGridState* s, int64_t row) {
  if (row == s->edit.pendingRow) return;
  s->edit.pendingRow = row;
  s->edit.pendingRowValues.clear();
  for (int64_t c = 0; c < Count(s); ++c) s->edit.pendingRowValues.push_back(GetCellValue(s, row, c));
  if (!vxWidget_HasTimer(s->nodes.bodyNode, kDataGridRowCommitTimerId))
    vxWidget_SetTimer(s->nodes.bodyNode, kDataGridRowCommitTimerId, 50);
  RepaintBody(s);
}

bool DataGrid_CommitPendingRow(DataGridState* s) {
  if (s->edit.pendingRow < 0) return true;
  if (s->edit.editing && !DataGrid_EndEdit(s, true)) return false;
  if (s->edit.pendingRow < 0) return true;
  // A RowValidating that is still running (it opened a dialog that pumps
  // events, say) is not asked again for the same row.
  if (s->edit.validatingRow) return false;
  const int64_t row = s->edit.pendingRow;
  if (s->events.onRowValidating) {
    s->edit.validatingRow = 1;
    const bool ok = s->events.onRowValidating(s->nodes.gridNode, row);
    s->edit.validatingRow = 0;
    if (!ok) return false;
  }
  s->edit.pendingRow = -1;
  s->edit.pendingRowIsNew = 0;
  s->edit.pendingRowValues.clear();
  if (s->events.onRowCommitted) s->events.onRowCommitted(s->nodes.gridNode, row);
  RepaintBody(s);
  return true;
}

void DataGrid_CancelRowEdit(DataGridState* s) {
  if (s->edit.editing) DataGrid_EndEdit(s, false);
  if (s->edit.pendingRow < 0) return;
  const int64_t row = s->edit.pendingRow;
  if (s->edit.pendingRowIsNew) {
    if (!RemoveRows(s, row, 1)) return;  // the source kept the row: it stays pending
    Invalidate(s);
  } else {
    // Every saved value goes back; when the data mode refuses one, the row
    // stays pending instead of being reported as cancelled.
    bool allBack = true;
    for (int64_t c = 0; c < Count(s) && c < int64_t(s->edit.pendingRowValues.size()); ++c) {
      const VXDG_VALUE present = GetCellValue(s, row, c);
      if (ValuesEqual(present, s->edit.pendingRowValues[size_t(c)])) continue;
      if (!SetCellValue(s, row, c, s->edit.pendingRowValues[size_t(c)])) allBack = false;
    }
    if (!allBack) {
      RepaintBody(s);
      return;
    }
  }
  s->edit.pendingRow = -1;
  s->edit.pendingRowIsNew = 0;
  s->edit.pendingRowValues.clear();
  if (s->events.onCancelRowEdit) s->events.onCancelRowEdit(s->nodes.gridNode, row);
  RepaintBody(s);
}

bool DataGrid_SetCellFromUser(DataGridState* s, int64_t row, int64_t col, VXDG_VALUE value, bool startRowEdit) {
  if (!ValidColumn(s, col) || !IsDataRow(s, row)) return false;
  const VXDG_VALUE present = GetCellValue(s, row, col);
  if (!ConvertValue(value, s->data.columns[size_t(col)].valueType)) return false;
  if (ValuesEqual(value, present)) return true;
  if (startRowEdit) StartRowEdit(s, row);
  if (!SetCellValue(s, row, col, value)) return false;
  if (s->events.onCellValueChanged) s->events.onCellValueChanged(s->nodes.gridNode, row, col);
  RepaintBody(s);
  return true;
}

bool DataGrid_BeginEdit(DataGridState* s, int64_t row, int64_t col, std::u16string_view text, bool typed,
                        bool selectAll) {
  if (s->edit.editing) {
    if (s->edit.editRow == row && s->edit.editColumn == col) return true;
    if (!DataGrid_EndEdit(s, true)) return false;
  }
  if (s->edit.readOnly || !ValidEditRow(s, row) || !ValidColumn(s, col)) return false;
  DataGridColumn* c = &s->data.columns[size_t(col)];
  if (c->readOnly || !c->visible || !CanStoreValues(s) || !OpensEditor(c->kind)) return false;
  // A column narrowed to nothing has no room for an editor: one opened there
  // would be closed by its first placing, committing the first key typed and
  // leaving the rest to start edits of their own.
  if (c->pixelWidth <= 0) return false;
  if (s->edit.pendingRow >= 0 && s->edit.pendingRow != row && !DataGrid_CommitPendingRow(s)) return false;
  if (s->events.onCellBeginEdit && !s->events.onCellBeginEdit(s->nodes.gridNode, row, col)) return false;
  if (row == s->data.rowCount) {
    if (!AppendRow(s)) return false;
    Invalidate(s);
    if (s->events.onRowAdded) s->events.onRowAdded(s->nodes.gridNode, row);
    StartRowEdit(s, row);
    s->edit.pendingRowIsNew = 1;
  }
  c = &s->data.columns[size_t(col)];
  VX_WIDGET* ed = EditorFor(s, *c);
  TTF_Font* font = GridFont(s);
  const int32_t margin = std::max(0, Scale(s, 6) - 1);
  if (ed == s->edit.comboEditor) {
    vxComboBox_SetFont(ed, font);
  } else if (ed == s->edit.dateEditor) {
    vxDatePicker_SetFont(ed, font);
  } else if (ed == s->edit.maskEditor) {
    // The mask goes first: a numeric mask sets its own alignment, and the
    // column's alignment is the one that holds.
    vxMaskEdit_SetShowError(ed, false);
    vxMaskEdit_SetMask(ed, uint32_t(c->maskKind), c->mask);
    vxMaskEdit_SetFont(ed, font);
    vxTextBox_SetMargins(vxMaskEdit_GetTextBox(ed), margin, margin);
    vxMaskEdit_SetTextAlign(ed, EffectiveAlign(*c));
  } else {
    vxTextBox_SetFont(ed, font);
    vxTextBox_SetMargins(ed, margin, margin);
    vxTextBox_SetTextAlign(ed, EffectiveAlign(*c));
  }
  s->edit.activeEditor = ed;
  s->edit.editRow = row;
  s->edit.editColumn = col;
  s->edit.editing = 1;
  s->edit.editError.clear();
  s->edit.dateRefused.clear();
  const VXDG_VALUE v = GetCellValue(s, row, col);
  if (ed == s->edit.comboEditor) {
    vxComboBox_Clear(ed);
    for (const auto& item : c->items) vxComboBox_AddItem(ed, item, 0, nullptr);
    int32_t cur = -1;
    if (v.kind == kKindText) cur = vxComboBox_FindItem(ed, v.s);
    else if (v.kind == kKindWhole && v.i >= 0 && v.i < int64_t(c->items.size())) cur = int32_t(v.i);
    vxComboBox_SetCurSel(ed, cur);
  } else if (ed == s->edit.dateEditor) {
    VXDG_VALUE d = v;
    if (ConvertValue(d, kKindDate) && d.kind == kKindDate) vxDatePicker_SetDate(ed, &d.d);
    else vxDatePicker_ClearDate(ed);
  } else if (ed == s->edit.maskEditor) {
    vxMaskEdit_SetText(ed, typed ? std::u16string() : vx::U16(MaskDisplayOf(*c, v)));
  } else {
    vxTextBox_SetText(ed, typed ? std::u16string(text) : ValueText(v));
  }
  s->sel.currentRow = row;
  s->sel.currentColumn = col;
  EnsureVisible(s, row, col);
  PlaceEditor(s);
  if (!s->edit.editing) return false;  // the cell could not be shown
  vxWidget_BringToFront(ed);
  vxWidget_SetVisible(ed, true);
  if (s->nodes.bodyNode->host) vxHost_SetFocus(s->nodes.bodyNode->host, FocusTargetOf(s, ed));
  if (ed == s->edit.textEditor) {
    if (!typed && selectAll) vxTextBox_SelectAll(ed);
    else CaretToEnd(ed);
  } else if (ed == s->edit.maskEditor) {
    // Taking the focus put the caret at the first empty position.
    if (typed) vxMaskEdit_TypeText(ed, text);
    else if (selectAll) vxTextBox_SelectAll(vxMaskEdit_GetTextBox(ed));
  } else if (ed == s->edit.dateEditor && typed) {
    VX_WIDGET* inner = vxDatePicker_GetTextBox(ed);
    vxTextBox_SetText(inner, text);
    CaretToEnd(inner);
  }
  if (!vxWidget_HasTimer(s->nodes.bodyNode, kDataGridRowCommitTimerId))
    vxWidget_SetTimer(s->nodes.bodyNode, kDataGridRowCommitTimerId, 50);
  RepaintBody(s);
  return true;
}

bool DataGrid_EndEdit(DataGridState* s, bool commit) {
  if (!s->edit.editing || s->edit.endingEdit) return true;
  s->edit.endingEdit = 1;
  const int64_t row = s->edit.editRow, col = s->edit.editColumn;
  const bool valid = IsDataRow(s, row) && ValidColumn(s, col);
  bool committed = false;
  if (commit && valid) {
    std::u16string message;
    if (!CommitEditor(s, &message)) {
      s->edit.editError = message.empty() ? std::u16string(kNotValid) : message;
      ShowErrorLook(s, true);
      if (!s->edit.focusLeaving && !FocusWithin(s->edit.activeEditor) && s->nodes.bodyNode->host)
        vxHost_SetFocus(s->nodes.bodyNode->host, FocusTargetOf(s, s->edit.activeEditor));
      s->edit.endingEdit = 0;
      return false;
    }
    committed = true;
  }
  ShowErrorLook(s, false);
  s->edit.editing = 0;
  s->edit.editRow = s->edit.editColumn = -1;
  s->edit.editError.clear();
  HideEditor(s);
  s->edit.activeEditor = nullptr;
  s->edit.endingEdit = 0;
  if (s->events.onCellEndEdit) s->events.onCellEndEdit(s->nodes.gridNode, row, col, committed);
  RepaintBody(s);
  return true;
}

void PlaceEditor(DataGridState* s) {
  if (!s->edit.editing || s->edit.endingEdit || !s->edit.activeEditor) return;
  const Metrics m = GetMetrics(s);
  const int64_t row = s->edit.editRow, col = s->edit.editColumn;
  bool visible = ValidColumn(s, col) && ValidEditRow(s, row);
  int64_t left = 0, top = 0, width = 0;
  if (visible) {
    const DataGridColumn& c = s->data.columns[size_t(col)];
    const int64_t d = ModelToView(s, row);
    visible = c.visible && c.pixelWidth > 0 && d >= 0;
    if (visible) {
      const bool frozen = c.displayIndex < s->layout.frozenColumns;
      left = ColumnLeft(s, m, col);
      top = RowTop(s, m, d);
      width = c.pixelWidth;
      const int64_t areaLeft = frozen ? m.RW : m.RW + s->layout.frozenWidth;
      if (left + width <= areaLeft || left >= m.W || (d >= m.F && top + m.RH <= m.ScrolledRowsTop()) ||
          top >= m.FooterTop())
        visible = false;
    }
  }
  if (!visible) {
    if (!DataGrid_EndEdit(s, true)) EnsureVisible(s, row, col);
    return;
  }
  if (s->edit.activeEditor == s->edit.dateEditor) {
    const int64_t need = vxFont_UTextWidth(GridFont(s), u"0000-00-00") + vxDatePicker_GetIconWidth(s->edit.dateEditor) +
                         Scale(s, 24);
    width = std::max(width, need);
  }
  vxWidget_SetBounds(s->edit.activeEditor, int32_t(left), int32_t(top), int32_t(width), int32_t(m.RH));
}

void EditTimerTick(DataGridState* s) {
  if (s->edit.editing) {
    VX_WIDGET* ed = s->edit.activeEditor;
    if (FocusWithin(ed)) return;
    if (ed == s->edit.comboEditor && vxComboBox_IsOpen(ed)) return;
    if (ed == s->edit.dateEditor && vxDatePicker_IsDropDownOpen(ed)) return;
    if (!DataGrid_EndEdit(s, true) || s->edit.pendingRow < 0) return;
  } else if (s->edit.pendingRow < 0) {
    vxWidget_KillTimer(s->nodes.bodyNode, kDataGridRowCommitTimerId);
    return;
  }
  if (FocusWithin(s->nodes.bodyNode)) return;
  DataGrid_CommitPendingRow(s);
}

bool DataGrid_ToggleCheck(DataGridState* s, int64_t row, int64_t col) {
  if (!ValidColumn(s, col) || s->edit.readOnly || !IsDataRow(s, row) || !CanStoreValues(s)) return false;
  const DataGridColumn& c = s->data.columns[size_t(col)];
  if (c.kind != VXDG_COL_CHECK || !c.visible || c.readOnly) return false;
  if (s->edit.pendingRow >= 0 && s->edit.pendingRow != row && !DataGrid_CommitPendingRow(s)) return false;
  VXDG_VALUE present = GetCellValue(s, row, col);
  const bool on = ConvertValue(present, kKindBool) && present.kind == kKindBool && present.b;
  VXDG_VALUE v;
  v.SetBool(!on);
  return DataGrid_SetCellFromUser(s, row, col, v, true);
}

bool DataGrid_DeleteSelection(DataGridState* s) {
  if (s->edit.readOnly) return false;
  const GridSelection& sel = s->sel.selection;
  if ((sel.all || !sel.rowRanges.empty()) && s->edit.allowDeleteRows) {
    if (s->edit.editing) DataGrid_EndEdit(s, false);
    std::vector<RowRange> ranges;
    if (sel.all) {
      if (s->data.rowCount > 0) ranges.push_back({0, s->data.rowCount - 1});
    } else {
      for (RowRange r : sel.rowRanges) {
        r.last = std::min(r.last, s->data.rowCount - 1);
        if (r.first <= r.last) ranges.push_back(r);
      }
    }
    bool removed = false;
    for (size_t i = ranges.size(); i-- > 0;) {
      const int64_t first = ranges[i].first, count = ranges[i].last - ranges[i].first + 1;
      if (s->events.onRowsDeleting && !s->events.onRowsDeleting(s->nodes.gridNode, first, count)) continue;
      // The pending row follows only once the rows are really gone: a
      // source that keeps them keeps the row edit as it was.
      if (!RemoveRows(s, first, count)) continue;
      if (s->edit.pendingRow >= first && s->edit.pendingRow < first + count) {
        s->edit.pendingRow = -1;
        s->edit.pendingRowIsNew = 0;
        s->edit.pendingRowValues.clear();
      } else if (s->edit.pendingRow >= first + count) {
        s->edit.pendingRow -= count;
      }
      removed = true;
    }
    if (removed) Invalidate(s);
    return removed;
  }
  bool changed = false;
  const std::vector<CellRect> rects = sel.rects;
  for (const CellRect& r : rects)
    for (int64_t v = r.row0; v <= r.row1; ++v) {
      const int64_t row = ViewToModel(s, v);
      if (!IsDataRow(s, row)) continue;
      for (int64_t p = r.col0; p <= r.col1; ++p) {
        const int64_t col = ColumnAtPos(s, p);
        if (col < 0 || !IsEditable(s, row, col)) continue;
        const VXDG_VALUE before = GetCellValue(s, row, col);
        if (before.kind == kKindEmpty) continue;
        if (DataGrid_SetCellFromUser(s, row, col, VXDG_VALUE{}, false)) changed = true;
      }
    }
  return changed;
}

void DataGrid_AbandonEdits(DataGridState* s) {
  if (s->edit.editing) {
    s->edit.editing = 0;
    s->edit.editRow = s->edit.editColumn = -1;
    ShowErrorLook(s, false);
    HideEditor(s);
    s->edit.activeEditor = nullptr;
    s->edit.editError.clear();
  }
  s->edit.pendingRow = -1;
  s->edit.pendingRowIsNew = 0;
  s->edit.pendingRowValues.clear();
}

}  // namespace vxdg
