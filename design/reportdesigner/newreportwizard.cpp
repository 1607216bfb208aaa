// The New Report wizard (newreportwizard.h).
#include "design/reportdesigner/newreportwizard.h"

void OpenNewReportWizard(NewReportWizard* wizard, VX_FORM*, std::u16string_view, std::u16string_view reportName) {
  if (wizard) wizard->choices.title = std::u16string(reportName);
}
bool RunNewReportWizard(NewReportWizard* wizard) { return wizard && wizard->form && wizard->accepted; }
void CloseNewReportWizard(NewReportWizard* wizard) {
  if (wizard) wizard->form = nullptr;
}
VX_WIDGET* WizardControl(const NewReportWizard*, std::u16string_view) { return nullptr; }
void ReadWizardChoices(NewReportWizard*) {}
void EndNewReportWizard(NewReportWizard* wizard, bool ok) {
  if (wizard) wizard->accepted = ok;
}
void LayoutNewReportWizard(NewReportWizard*) {}
