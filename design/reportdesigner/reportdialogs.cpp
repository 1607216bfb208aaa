// The report designer's Expression dialog and table dialog (reportdialogs.h).
#include "design/reportdesigner/reportdialogs.h"

#include "vxControls/vxReportDef/vxReportDef.h"

void OpenExpressionDialog(ExpressionDialog* dialog, VX_FORM*, const VX_REPORTDEF* definition,
                          std::u16string_view bandId, bool totalsRefused, std::u16string_view) {
  if (!dialog) return;
  dialog->definition = definition;
  dialog->band_id = std::u16string(bandId);
  dialog->totals_refused = totalsRefused;
}
bool RunExpressionDialog(ExpressionDialog* dialog) { return dialog && dialog->form && dialog->accepted; }
void CloseExpressionDialog(ExpressionDialog* dialog) {
  if (dialog) dialog->form = nullptr;
}
void CheckExpressionText(ExpressionDialog*) {}
void InsertExpressionName(ExpressionDialog*, int32_t) {}
void EndExpressionDialog(ExpressionDialog* dialog, bool ok) {
  if (dialog) dialog->accepted = ok;
}
void LayoutExpressionDialog(ExpressionDialog*) {}

void OpenReportTableDialog(ReportTableDialog*, VX_FORM*, std::u16string_view, const VX_REPORTDEF*, int32_t,
                           std::u16string_view) {}
bool RunReportTableDialog(ReportTableDialog* dialog) { return dialog && dialog->form && dialog->accepted; }
VX_REPORTDEF* TakeEditedReport(ReportTableDialog*) { return nullptr; }
void CloseReportTableDialog(ReportTableDialog* dialog) {
  if (!dialog) return;
  if (dialog->working_copy) vxReportDef_Destroy(dialog->working_copy);
  dialog->working_copy = nullptr;
  dialog->form = nullptr;
}
void FillTableList(ReportTableDialog*, int32_t) {}
void BuildTableEditors(ReportTableDialog*) {}
void FillTableEditors(ReportTableDialog*) {}
bool CommitTableEditor(ReportTableDialog*, int32_t) { return true; }
void EndReportTableDialog(ReportTableDialog* dialog, bool ok) {
  if (dialog) dialog->accepted = ok;
}
void LayoutReportTableDialog(ReportTableDialog*) {}
