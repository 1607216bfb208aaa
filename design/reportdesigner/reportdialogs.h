// The report designer's two modal dialogs.
//
// The Expression dialog edits one expression of a report: a text box checked
// live as it is typed, a line with the kind of value it gives or the
// checker's message, and a list of names that can be inserted at the caret.
//
// The table dialog edits one table of a report (data sources, parameters,
// group levels, calculated fields or one item's conditional styles) on a
// working copy of the definition: the entries on the left, one editor per
// property of the selected entry on the right, buttons to add, delete and
// reorder. The copy is handed back only when the user accepts, so Cancel
// leaves the report untouched.
//
// The caller owns each record (default-constructed), opens, runs and closes
// it in that order. A dialog whose form could not be made has form == null
// and is not run. The forms point back at their records through their user
// slot. UI thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "design/reportdesigner/reporttable.h"

struct VX_FORM;
struct VX_WIDGET;
struct VX_REPORTDEF;

struct ExpressionDialog {
  VX_FORM* form = nullptr;
  const VX_REPORTDEF* definition = nullptr;  // borrowed
  std::u16string band_id;
  bool totals_refused = false;
  std::u16string result;  // the accepted expression, trimmed
  bool valid = true;
  bool accepted = false;
  bool in_modal_loop = false;
  std::vector<std::u16string> names;
  VX_WIDGET* text_box = nullptr;
  VX_WIDGET* message_label = nullptr;
  VX_WIDGET* names_list = nullptr;
  VX_WIDGET* ok_button = nullptr;
  VX_WIDGET* cancel_button = nullptr;
};

void OpenExpressionDialog(ExpressionDialog* dialog, VX_FORM* owner, const VX_REPORTDEF* definition,
                          std::u16string_view bandId, bool totalsRefused, std::u16string_view initialText);
bool RunExpressionDialog(ExpressionDialog* dialog);
void CloseExpressionDialog(ExpressionDialog* dialog);
void CheckExpressionText(ExpressionDialog* dialog);
void InsertExpressionName(ExpressionDialog* dialog, int32_t row);
void EndExpressionDialog(ExpressionDialog* dialog, bool ok);
void LayoutExpressionDialog(ExpressionDialog* dialog);

struct TableEditor {
  std::u16string key;
  int64_t editor_kind = 0;  // 2 check box, 3 drop-down list, else a text box
  int32_t entry = -1;       // -1: a table-wide property
  VX_WIDGET* label = nullptr;
  VX_WIDGET* editor = nullptr;
  std::u16string shown_value;
};

struct ReportTableDialog {
  VX_FORM* form = nullptr;
  VX_REPORTDEF* working_copy = nullptr;  // owned until taken
  ReportTableEdit context;
  int32_t current_entry = -1;
  std::vector<TableEditor> editors;
  bool accepted = false;
  bool in_modal_loop = false;
  bool updating = false;
  VX_WIDGET* entry_list = nullptr;
  VX_WIDGET* add_button = nullptr;
  VX_WIDGET* delete_button = nullptr;
  VX_WIDGET* up_button = nullptr;
  VX_WIDGET* down_button = nullptr;
  VX_WIDGET* editors_panel = nullptr;
  VX_WIDGET* message_label = nullptr;
  VX_WIDGET* ok_button = nullptr;
  VX_WIDGET* cancel_button = nullptr;
  // Why the dialog has no form: the reader's first message when the report
  // does not read back from its own text.
  std::u16string open_error;
};

// tableKind: a ReportTableKind; itemId is read by the rules table only. The
// group table opens with a word on the headers it cannot show.
void OpenReportTableDialog(ReportTableDialog* dialog, VX_FORM* owner, std::u16string_view title,
                           const VX_REPORTDEF* definition, int32_t tableKind, std::u16string_view itemId);
bool RunReportTableDialog(ReportTableDialog* dialog);
// The edited copy once accepted (the caller owns it from then on), else null.
VX_REPORTDEF* TakeEditedReport(ReportTableDialog* dialog);
void CloseReportTableDialog(ReportTableDialog* dialog);
void FillTableList(ReportTableDialog* dialog, int32_t entry);
void BuildTableEditors(ReportTableDialog* dialog);
void FillTableEditors(ReportTableDialog* dialog);
// False when the model refused the editor's value (shown in the message label).
bool CommitTableEditor(ReportTableDialog* dialog, int32_t index);
void EndReportTableDialog(ReportTableDialog* dialog, bool ok);
void LayoutReportTableDialog(ReportTableDialog* dialog);
