// The report designer's Expression dialog and table dialog (see
// reportdialogs.h).

#include "design/reportdesigner/reportdialogs.h"

#include <algorithm>

#include "core/i18n/i18n.h"
#include "core/textcase/textcase.h"
#include "design/formdesigner/itemsdlgkit.h"
#include "design/reportdesigner/editorkit.h"
#include "design/reportdesigner/fieldlist.h"
#include "design/reportdesigner/grouptable.h"
#include "design/reportdesigner/reportedit.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxCheckBox/vxCheckBox.h"
#include "vxControls/vxComboBox/vxComboBox.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxReportDef/vxReportDef.h"
#include "vxControls/vxScrollPanel/vxScrollPanel.h"
#include "vxControls/vxTextBox/vxTextBox.h"

using vx::DialogRecordOf;
using vx::Translate;
using vx::ButtonsWidth;
using vx::PlaceWidget;

namespace {

// Design units of both dialogs.
constexpr int32_t kGap = 8, kRow = 28, kButton = 96, kNamesWidth = 200, kEntryWidth = 200, kLabelColumn = 110;

VX_WIDGET* TextButton(VX_WIDGET* parent, int32_t id, std::u16string_view text, BTN_ClickCallbackSub click) {
  VX_WIDGET* button = vxButton_Create(parent, id);
  vxButton_SetText(button, text);
  vxButton_SetClickCallback(button, click);
  return button;
}

VX_WIDGET* WrappingLabel(VX_WIDGET* parent, int32_t id) {
  VX_WIDGET* label = vxLabel_Create(parent, id);
  vxLabel_SetWordWrap(label, true);
  vxLabel_SetVAlign(label, 0);
  return label;
}

// The text up to its first line break.
std::u16string FirstLine(std::u16string_view text) {
  // Either character ends the line, so "bad key\r\nline 3" gives "bad key"; a text without a break
  // is returned whole, and one that starts with a break gives an empty string.
  const size_t end = text.find_first_of(u"\r\n");
  return std::u16string(end == std::u16string_view::npos ? text : text.substr(0, end));
}

// ---- The Expression dialog's events ----------------------------------------------------

void OnExpressionResize(VX_FORM* form, int32_t, int32_t) {
  LayoutExpressionDialog(static_cast<ExpressionDialog*>(form->Tag));
}

// Runs on each change of the text, so the message below the box and d->valid follow the typing.
void OnExpressionChanged(VX_WIDGET* box) { CheckExpressionText(DialogRecordOf<ExpressionDialog>(box)); }

void OnExpressionEnter(VX_WIDGET* box) { EndExpressionDialog(DialogRecordOf<ExpressionDialog>(box), true); }

void OnNameActivated(VX_WIDGET* list, int64_t row) {
  // The list's row number is not used as the index: the row's item data holds the index into
  // d->names, which is what InsertExpressionName takes.
  ExpressionDialog* d = DialogRecordOf<ExpressionDialog>(list);
  if (d && row >= 0) InsertExpressionName(d, int32_t(vxListTree_GetItemData(list, row)));
}

void OnExpressionButton(VX_WIDGET* button, int32_t) {
  ExpressionDialog* d = DialogRecordOf<ExpressionDialog>(button);
  // OK and Cancel share this handler; a button other than ok_button ends the dialog as not
  // accepted.
  if (d) EndExpressionDialog(d, button == d->ok_button);
}

// ---- The table dialog's events -----------------------------------------------------------

void OnTableResize(VX_FORM* form, int32_t, int32_t) {
  LayoutReportTableDialog(static_cast<ReportTableDialog*>(form->Tag));
}

// The close box ends the dialog as not accepted.
bool OnTableClose(VX_FORM* form) {
  if (auto* d = static_cast<ReportTableDialog*>(form->Tag)) d->accepted = false;
  return CloseDialogForm(form);
}

// The order matters: the build makes empty editors for current_entry in a new panel, the fill puts
// their values in, and the layout gives the new widgets their bounds.
void RebuildEditors(ReportTableDialog* d) {
  BuildTableEditors(d);
  FillTableEditors(d);
  LayoutReportTableDialog(d);
}

void OnEntrySelected(VX_WIDGET* list, int64_t row) {
  ReportTableDialog* d = DialogRecordOf<ReportTableDialog>(list);
  // FillTableList selects a row itself while `updating` is set. Without this test that selection
  // would come back here and rebuild the editors in the middle of the refill.
  if (!d || d->updating) return;
  // With no row selected the entry is -1, and the rebuild then makes only the table-wide editors.
  d->current_entry = row < 0 ? -1 : int32_t(vxListTree_GetItemData(list, row));
  RebuildEditors(d);
}

// Gives -1 for a widget that is not in the list or for a null dialog; CommitTableEditor takes -1
// as nothing to do.
int32_t EditorIndex(const ReportTableDialog* d, VX_WIDGET* editor) {
  for (size_t i = 0; d && i < d->editors.size(); ++i)
    if (d->editors[i].editor == editor) return int32_t(i);
  return -1;
}

void CommitWidget(VX_WIDGET* editor) {
  ReportTableDialog* d = DialogRecordOf<ReportTableDialog>(editor);
  if (d) CommitTableEditor(d, EditorIndex(d, editor));
}

void OnEditorCheck(VX_WIDGET* box, bool) { CommitWidget(box); }
void OnEditorChoice(VX_WIDGET* combo, int32_t, int32_t) { CommitWidget(combo); }
// Enter and the later loss of focus both commit. The second finds the value equal to shown_value
// and does nothing, so one edit is not applied twice.
void OnEditorEnter(VX_WIDGET* box) { CommitWidget(box); }
void OnEditorFocus(VX_WIDGET* box, bool got) {
  if (!got) CommitWidget(box);
}

// Every editor in order; false at the first refusal.
bool CommitAll(ReportTableDialog* d) {
  for (size_t i = 0; i < d->editors.size(); ++i)
    if (!CommitTableEditor(d, int32_t(i))) return false;
  return true;
}

void AddEntry(ReportTableDialog* d) {
  // Typed values are committed before the rebuild below, which destroys the boxes that hold them.
  // If one is refused no entry is added and its message stays in view.
  if (!CommitAll(d)) return;
  const std::u16string message = AddTableEntry(&d->context);
  if (!message.empty()) {
    vxLabel_SetText(d->message_label, message);
    return;
  }
  // The last row becomes the selected one: with three entries after the add, row 2. FillTableList
  // sets current_entry, so it has to run before RebuildEditors, which reads it.
  FillTableList(d, TableRowCount(&d->context) - 1);
  RebuildEditors(d);
}

void DeleteEntry(ReportTableDialog* d) {
  if (d->current_entry < 0) return;
  const std::u16string message = DeleteTableEntry(&d->context, d->current_entry);
  // Set even when empty, so that a successful delete also clears the message of an earlier
  // refusal.
  vxLabel_SetText(d->message_label, message);
  if (!message.empty()) return;
  // The same index is asked for again, which selects the entry that took the deleted one's place.
  // After deleting row 2 of three, FillTableList lowers the index to 1; after deleting the only
  // entry it becomes -1.
  FillTableList(d, d->current_entry);
  RebuildEditors(d);
}

void MoveEntry(ReportTableDialog* d, int32_t delta) {
  if (d->current_entry < 0 || !CommitAll(d)) return;
  // When nothing was moved, the list, the selection and the editors stay as they are.
  if (!MoveTableEntry(&d->context, d->current_entry, delta)) return;
  // The selection goes with the moved entry: entry 2 moved up (delta -1) is selected again as
  // entry 1.
  FillTableList(d, d->current_entry + delta);
  RebuildEditors(d);
}

void OnTableButton(VX_WIDGET* button, int32_t) {
  ReportTableDialog* d = DialogRecordOf<ReportTableDialog>(button);
  if (!d) return;
  // The buttons are told apart by pointer, since the table dialog creates all of them with the id
  // 1.
  if (button == d->add_button) AddEntry(d);
  else if (button == d->delete_button) DeleteEntry(d);
  else if (button == d->up_button) MoveEntry(d, -1);
  else if (button == d->down_button) MoveEntry(d, +1);
  else if (button == d->ok_button) EndReportTableDialog(d, true);
  else if (button == d->cancel_button) EndReportTableDialog(d, false);
}

}  // namespace

// ---- The Expression dialog -------------------------------------------------------------------

void OpenExpressionDialog(ExpressionDialog* d, VX_FORM* owner, const VX_REPORTDEF* definition,
                          std::u16string_view bandId, bool totalsRefused, std::u16string_view initialText) {
  if (!d) return;
  // The pointer is kept, not a copy, and each check of the text reads through it, so the
  // definition has to outlive the dialog. The band id is copied, because bandId is only a view and
  // the checks go on after this call returns.
  d->definition = definition;
  d->band_id = std::u16string(bandId);
  d->totals_refused = totalsRefused;
  d->form = vxForm_Create(Translate(u"report.expression", u"Expression"), 600, 360, owner, 0);
  if (!d->form) return;
  d->form->Tag = d;
  vxForm_OnClose(d->form, CloseDialogForm);
  VX_WIDGET* client = vxForm_Widget(d->form);
  d->text_box = vxTextBox_Create(client, 1, false);
  vxTextBox_SetChangeCallback(d->text_box, OnExpressionChanged);
  vxTextBox_SetEnterPressedCallback(d->text_box, OnExpressionEnter);
  vxTextBox_SetKeepsEnter(d->text_box, true);
  d->message_label = WrappingLabel(client, 2);
  d->names_list = vxListTree_Create(client, 3);
  vxListTree_SetBorderWidth(d->names_list, 1);
  vxListTree_SetPaintCallback(d->names_list, vxListTree_PaintRowDefault);
  BuildExpressionPickList(definition, bandId, &d->names);
  // Each row carries its index in d->names as its data; OnNameActivated reads it back to find the
  // name to insert.
  for (size_t i = 0; i < d->names.size(); ++i) vxListTree_AddString(d->names_list, d->names[i], i, 0);
  vxListTree_SetActivateCallback(d->names_list, OnNameActivated);
  d->ok_button = TextButton(client, 4, Translate(u"designer.ok", u"OK"), OnExpressionButton);
  d->cancel_button = TextButton(client, 5, Translate(u"designer.cancel", u"Cancel"), OnExpressionButton);
  vxForm_OnResize(d->form, OnExpressionResize);
  vxForm_Show(d->form);
  // The text goes in only after all widgets exist, because a change of the text runs
  // CheckExpressionText, which writes to message_label. The explicit check further down covers an
  // initial text that raises no change, such as an empty one.
  vxTextBox_SetText(d->text_box, initialText);
  LayoutExpressionDialog(d);
  CheckExpressionText(d);
  vxHost_SetFocus(d->text_box->host, d->text_box);
}

bool RunExpressionDialog(ExpressionDialog* d) {
  return d && RunDialogForm(d->form, &d->in_modal_loop, &d->accepted);
}

// Only the form and the widget pointers are dropped: `accepted` and `result` stay readable
// afterwards. A second call finds a null form and destroys nothing.
void CloseExpressionDialog(ExpressionDialog* d) {
  if (!d) return;
  if (d->form) vxForm_Destroy(d->form);
  d->form = nullptr;
  d->text_box = d->message_label = d->names_list = d->ok_button = d->cancel_button = nullptr;
}

void CheckExpressionText(ExpressionDialog* d) {
  if (!d || !d->text_box) return;
  const std::u16string text = vxTextBox_GetText(d->text_box);
  // Blank text counts as valid, so OK can be used to clear an expression; the result is then the
  // empty string.
  if (vx::TrimBlanks(text).empty()) {
    d->valid = true;
    vxLabel_SetText(d->message_label, u"");
    return;
  }
  std::u16string kind;
  int32_t column = 0;
  const std::u16string message =
      CheckReportExpression(d->definition, d->band_id, d->totals_refused, text, &kind, &column);
  d->valid = message.empty();
  // A valid text shows the kind the check reported, after "= ". A refusal is preceded by its
  // column when there is one, as in "12: " and the message; a column left at 0 means no position,
  // and the message stands alone.
  if (d->valid) vxLabel_SetText(d->message_label, u"= " + kind);
  else if (column > 0) vxLabel_SetText(d->message_label, DecimalText(column) + u": " + message);
  else vxLabel_SetText(d->message_label, message);
}

void InsertExpressionName(ExpressionDialog* d, int32_t row) {
  // The row is an index into d->names, and a value outside it is ignored.
  if (!d || !d->text_box || row < 0 || size_t(row) >= d->names.size()) return;
  const std::u16string& name = d->names[size_t(row)];
  int32_t start = 0, end = 0;
  // The selection is read before ReplaceSel changes it, because the caret below is worked out from
  // where the inserted name begins.
  vxTextBox_GetSel(d->text_box, &start, &end);
  vxTextBox_ReplaceSel(d->text_box, name);
  if (name.size() >= 3 && name.substr(name.size() - 3) == u"( )") {
    // For a name ending in "( )" the caret goes just behind the opening parenthesis, ready for the
    // argument. "Sum( )" has 6 characters, so inserted at position 3 it gives 3 + 6 - 2 = 7,
    // between "(" and the blank. The smaller of start and end is the insertion point, whichever
    // way round the two come.
    const int32_t caret = std::min(start, end) + int32_t(name.size()) - 2;
    vxTextBox_SetSel(d->text_box, caret, caret);
  }
  // The pick came from the list, so the focus is handed back to the box and typing goes on there.
  vxHost_SetFocus(d->text_box->host, d->text_box);
  CheckExpressionText(d);
}

void EndExpressionDialog(ExpressionDialog* d, bool ok) {
  if (!d) return;
  if (ok) {
    // OK checks the text once more instead of relying on the last change event. An invalid text
    // leaves the dialog open with its message showing; `result` is written only for a valid one,
    // so Cancel leaves it as it was.
    CheckExpressionText(d);
    if (!d->valid) return;
    d->result = vx::TrimBlanks(vxTextBox_GetText(d->text_box));
  }
  EndDialogForm(d->form, d->in_modal_loop, ok, &d->accepted);
}

void LayoutExpressionDialog(ExpressionDialog* d) {
  VX_WIDGET* client = d && d->form ? vxForm_Widget(d->form) : nullptr;
  if (!client) return;
  auto s = [d](int32_t units) { return vxForm_Scale(d->form, units); };
  // At scale 1 a client area of 600 by 360 gives a text box from x 8 to 384 and the names list
  // from 392 to 592. The list ends at y 316, 8 above the buttons at 324. The fixed 44 is gap + row
  // + gap, and 52 is the button row with its gaps above and below plus the list's top gap.
  const int32_t W = client->width, H = client->height;
  PlaceWidget(d->text_box, s(kGap), s(kGap), W - s(3 * kGap + kNamesWidth), s(kRow));
  PlaceWidget(d->message_label, s(kGap), s(44), W - s(3 * kGap + kNamesWidth), s(84));
  PlaceWidget(d->names_list, W - s(kNamesWidth + kGap), s(kGap), s(kNamesWidth), H - s(52));
  // Both buttons get one common width. They are placed from the right edge, so a wider caption
  // moves OK further left.
  const int32_t b = ButtonsWidth(s(kButton), {d->ok_button, d->cancel_button});
  PlaceWidget(d->cancel_button, W - b - s(kGap), H - s(kRow + kGap), b, s(kRow));
  PlaceWidget(d->ok_button, W - 2 * b - s(2 * kGap), H - s(kRow + kGap), b, s(kRow));
}

// ---- The table dialog ----------------------------------------------------------------------------

void OpenReportTableDialog(ReportTableDialog* d, VX_FORM* owner, std::u16string_view title,
                           const VX_REPORTDEF* definition, int32_t tableKind, std::u16string_view itemId) {
  if (!d || !definition) return;
  std::u16string errors;
  // The dialog edits a copy made by writing the report as text and loading it again, so the
  // caller's definition stays unchanged whatever is done here. If the text does not load, no form
  // is created and open_error holds the first line of the reason.
  d->working_copy = vxReportDef_LoadText(vxReportDef_ToText(definition), &errors);
  if (!d->working_copy) {
    d->open_error = FirstLine(errors);
    return;
  }
  InitTableEdit(&d->context, d->working_copy, tableKind, itemId);
  d->form = vxForm_Create(std::u16string(title), 640, 440, owner, 0);
  // On this return the working copy stays in the record; CloseReportTableDialog destroys it.
  if (!d->form) return;
  d->form->Tag = d;
  vxForm_OnClose(d->form, OnTableClose);
  VX_WIDGET* client = vxForm_Widget(d->form);
  d->entry_list = vxListTree_Create(client, 1);
  vxListTree_SetBorderWidth(d->entry_list, 1);
  vxListTree_SetPaintCallback(d->entry_list, vxListTree_PaintRowDefault);
  vxListTree_SetSelChangeCallback(d->entry_list, OnEntrySelected);
  d->add_button = TextButton(client, 1, u"+", OnTableButton);
  d->delete_button = TextButton(client, 1, u"-", OnTableButton);
  d->up_button = TextButton(client, 1, u"\u2191", OnTableButton);
  d->down_button = TextButton(client, 1, u"\u2193", OnTableButton);
  // This panel is a first placeholder: BuildTableEditors below destroys it and makes its own.
  // Until then it gives a resize raised by showing the form something to lay out.
  d->editors_panel = vxScrollPanel_Create(client, 1);
  d->message_label = WrappingLabel(client, 1);
  d->ok_button = TextButton(client, 1, Translate(u"designer.ok", u"OK"), OnTableButton);
  d->cancel_button = TextButton(client, 1, Translate(u"designer.cancel", u"Cancel"), OnTableButton);
  // Enter is OK, as in the IDE's other dialogs: an editor's Enter commits
  // its value first, and a value refused keeps the dialog open.
  vxButton_SetDefault(d->ok_button, true);
  vxForm_OnResize(d->form, OnTableResize);
  vxForm_Show(d->form);
  // This sets current_entry, which BuildTableEditors reads next. The selection made here does not
  // build the editors by itself, because OnEntrySelected returns while `updating` is set.
  FillTableList(d, TableRowCount(&d->context) > 0 ? 0 : -1);
  BuildTableEditors(d);
  FillTableEditors(d);
  // Headers past a missing level are no entries of the table; say so
  // rather than leave them out unseen.
  if (tableKind == TableGroups) vxLabel_SetText(d->message_label, GroupLevelGaps(&d->context));
  // The second pass sees the scroll panel's client width after the first.
  LayoutReportTableDialog(d);
  LayoutReportTableDialog(d);
}

bool RunReportTableDialog(ReportTableDialog* d) {
  return d && RunDialogForm(d->form, &d->in_modal_loop, &d->accepted);
}

VX_REPORTDEF* TakeEditedReport(ReportTableDialog* d) {
  // Hands the edited copy over to the caller, who then has to destroy it. It gives null after a
  // cancel and on a second call. It must run before CloseReportTableDialog, which destroys a copy
  // that is still in the record.
  if (!d || !d->accepted) return nullptr;
  VX_REPORTDEF* copy = d->working_copy;
  d->working_copy = nullptr;
  // The context pointed to the same report; clearing it keeps later table calls from reaching an
  // object the caller now owns.
  d->context.def = nullptr;
  return copy;
}

void CloseReportTableDialog(ReportTableDialog* d) {
  if (!d) return;
  // The form is destroyed before the working copy, because the form's editors read and write that
  // copy through the context.
  if (d->form) vxForm_Destroy(d->form);
  d->form = nullptr;
  d->entry_list = d->add_button = d->delete_button = d->up_button = d->down_button = nullptr;
  d->editors_panel = d->message_label = d->ok_button = d->cancel_button = nullptr;
  d->editors.clear();
  // Null here when TakeEditedReport has already given the copy away, so the accepted report is not
  // destroyed.
  if (d->working_copy) vxReportDef_Destroy(d->working_copy);
  d->working_copy = nullptr;
  d->context.def = nullptr;
}

void FillTableList(ReportTableDialog* d, int32_t entry) {
  if (!d || !d->entry_list) return;
  // Clearing the list and selecting a row can raise selection changes; `updating` makes
  // OnEntrySelected ignore them.
  d->updating = true;
  vxListTree_Clear(d->entry_list);
  const int32_t count = TableRowCount(&d->context);
  for (int32_t i = 0; i < count; ++i) vxListTree_AddString(d->entry_list, TableEntryLabel(&d->context, i), i, 0);
  // Only the upper end is limited. An empty table gives count - 1 = -1, which means no entry, and
  // a -1 passed in stays -1.
  entry = std::min(entry, count - 1);
  d->current_entry = entry;
  vxListTree_SetCurSel(d->entry_list, entry);
  d->updating = false;
}

void BuildTableEditors(ReportTableDialog* d) {
  if (!d || !d->form) return;
  // Set before the old panel is destroyed, so that a focus loss raised by a box going away commits
  // nothing: CommitTableEditor returns at once while `updating` is set.
  d->updating = true;
  if (d->editors_panel) vxWidget_Destroy(d->editors_panel);
  // The records point to widgets that went with the old panel, so they are dropped together with
  // it.
  d->editors.clear();
  d->editors_panel = vxScrollPanel_Create(vxForm_Widget(d->form), 1);
  // The new panel is the form's last child, which would put the editors
  // after OK and Cancel for Tab; the order is the one the dialog shows.
  int32_t tab = 0;
  for (VX_WIDGET* w : {d->entry_list, d->add_button, d->delete_button, d->up_button, d->down_button, d->editors_panel,
                       d->ok_button, d->cancel_button})
    vxWidget_SetTabIndex(w, ++tab);
  VX_WIDGET* content = vxScrollPanel_GetContent(d->editors_panel);
  std::vector<TableRow> rows;
  // Makes a label and an editor for each property of one entry and appends them to d->editors. The
  // order there is also the order from top to bottom in the layout, and the widget ids count on
  // from 10 across both calls.
  auto build = [&](int32_t entry) {
    DescribeTableRows(&d->context, entry, &rows);
    for (const TableRow& row : rows) {
      TableEditor e;
      e.key = row.key;
      e.editor_kind = row.editor;
      // Each editor keeps the entry it was built for, -1 for a table-wide property. A later read
      // or commit uses this and not current_entry.
      e.entry = entry;
      e.label = vxLabel_Create(content, 1);
      vxLabel_SetText(e.label, row.key);
      const int32_t id = 10 + int32_t(d->editors.size());
      if (e.editor_kind == kEditorCheck) {
        e.editor = vxCheckBox_Create(content, id);
        vxCheckBox_SetCheckChangedCallback(e.editor, OnEditorCheck);
      } else if (e.editor_kind == kEditorChoice) {
        e.editor = vxComboBox_Create(content, id);
        AddChoiceItems(e.editor, row.choices);
        vxComboBox_SetSelChangeCallback(e.editor, OnEditorChoice);
      } else {
        e.editor = vxTextBox_Create(content, id, false);
        // Tabbed into, the box holds its value selected, so what is typed
        // replaces it (a click still places the caret).
        vxTextBox_SetSelectOnFocus(e.editor, true);
        vxTextBox_SetEnterPressedCallback(e.editor, OnEditorEnter);
        vxTextBox_SetFocusCallback(e.editor, OnEditorFocus);
      }
      d->editors.push_back(std::move(e));
    }
  };
  if (d->current_entry >= 0) build(d->current_entry);
  build(-1);  // the table-wide properties (the group table's sort keys)
  d->updating = false;
}

void FillTableEditors(ReportTableDialog* d) {
  if (!d) return;
  d->updating = true;
  // All editors are read again, not just the one edited, since a change to one property can alter
  // what another shows. shown_value is the value CommitTableEditor later compares with to tell
  // whether something was edited.
  for (TableEditor& e : d->editors) {
    e.shown_value = GetTableValue(&d->context, e.entry, e.key);
    PutEditorValue(e.editor, e.editor_kind, e.shown_value);
  }
  d->updating = false;
}

bool CommitTableEditor(ReportTableDialog* d, int32_t index) {
  // True means that nothing was refused, which includes having nothing to commit: during a refill,
  // for an unknown editor, or for an unchanged value. CommitAll stops only at a real refusal.
  if (!d || d->updating || index < 0 || size_t(index) >= d->editors.size()) return true;
  // The reference stays valid to the end of the method because neither FillTableList nor
  // FillTableEditors adds or removes editors. A call here that rebuilt them would leave it
  // dangling.
  TableEditor& e = d->editors[size_t(index)];
  const std::u16string value = EditorValue(e.editor, e.editor_kind);
  if (value == e.shown_value) return true;
  const std::u16string key = e.key;
  const std::u16string message = SetTableValue(&d->context, e.entry, key, value);
  if (!message.empty()) {
    vxLabel_SetText(d->message_label, key + u": " + message);
    // Puts the values from the context back into all editors, so the refused text disappears from
    // its box. The message stays, as the refill does not touch the label.
    FillTableEditors(d);
    return false;
  }
  vxLabel_SetText(d->message_label, u"");
  e.shown_value = value;
  // The list is filled again because an entry's label may be made from the value just changed; the
  // same entry stays selected.
  FillTableList(d, d->current_entry);
  FillTableEditors(d);
  return true;
}

void EndReportTableDialog(ReportTableDialog* d, bool ok) {
  if (!d) return;
  if (ok) {
    // Covers a box whose text was not committed yet. A refusal leaves the dialog open.
    if (!CommitAll(d)) return;
    std::u16string errors;
    // Each value was accepted by itself; this tests the report as a whole by writing it out and
    // loading it again. The loaded report serves only as the test and is destroyed, while
    // working_copy remains the result.
    VX_REPORTDEF* check = vxReportDef_LoadText(vxReportDef_ToText(d->working_copy), &errors);
    if (!check) {
      vxLabel_SetText(d->message_label, FirstLine(errors));
      return;
    }
    vxReportDef_Destroy(check);
  }
  EndDialogForm(d->form, d->in_modal_loop, ok, &d->accepted);
}

void LayoutReportTableDialog(ReportTableDialog* d) {
  VX_WIDGET* client = d && d->form ? vxForm_Widget(d->form) : nullptr;
  if (!client) return;
  auto s = [d](int32_t units) { return vxForm_Scale(d->form, units); };
  const int32_t W = client->width, H = client->height;
  const int32_t g = s(kGap), m = s(kRow), e = s(kEntryWidth);
  const int32_t f = ButtonsWidth(s(kButton), {d->ok_button, d->cancel_button});
  // Worked out from the bottom up: o is the top of the OK row, t the top of the two-row message,
  // and a the width of one of the four list buttons. For a height of 440 at scale 1, o = 440 - 28
  // - 8 = 404, t = 404 - 8 - 56 = 340 and a = (200 - 24) / 4 = 44.
  const int32_t o = H - m - g, t = o - g - 2 * m, w = t - 2 * g - m, a = (e - 3 * g) / 4;
  PlaceWidget(d->entry_list, g, g, e, t - m - 3 * g);
  PlaceWidget(d->add_button, g, w, a, m);
  PlaceWidget(d->delete_button, 2 * g + a, w, a, m);
  PlaceWidget(d->up_button, 3 * g + 2 * a, w, a, m);
  // The last button takes what the division by 4 left over, so its right edge meets that of the
  // list.
  PlaceWidget(d->down_button, 4 * g + 3 * a, w, e - 3 * g - 3 * a, m);
  PlaceWidget(d->editors_panel, e + 2 * g, g, W - 3 * g - e, t - 2 * g);
  PlaceWidget(d->message_label, g, t, W - 2 * g, 2 * m);
  PlaceWidget(d->cancel_button, W - g - f, o, f, m);
  PlaceWidget(d->ok_button, W - 2 * g - 2 * f, o, f, m);
  if (!d->editors_panel) return;
  const int32_t D = s(kLabelColumn);
  int32_t E = vxScrollPanel_GetContentWidth(d->editors_panel);
  // A content width that is not known yet falls back to the width of the whole panel.
  if (E <= 0) E = d->editors_panel->width;
  int32_t y = 0;
  for (TableEditor& ed : d->editors) {
    PlaceWidget(ed.label, 0, y, D - g, m);
    PlaceWidget(ed.editor, D, y, E - g - D, m);
    // At scale 1 a row takes 28 + 4 = 32, so three editors make the content 96 high. The labels
    // take the first 102 units, and the editors start at 110.
    y += m + g / 2;
  }
  vxScrollPanel_SetContentHeight(d->editors_panel, y);
}
