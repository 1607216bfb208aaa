// The New Report wizard: a modal form of twelve labelled fields (title, one
// data source with its kind, query and fields, parameters, a field to group
// by, the layout style and the paper) with a message line, OK and Cancel.
// OK hands the choices to the new-report layout (newreport.h); the wizard
// stays open with its message, or ends with the new .vxreport text in
// `result`. The caller owns the record and presets `choices`, then opens,
// runs and closes it. UI thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "design/reportdesigner/newreport.h"

struct VX_FORM;
struct VX_WIDGET;

struct NewReportWizard {
  VX_FORM* form = nullptr;
  NewReportChoices choices;
  std::u16string result;
  bool accepted = false;
  bool in_modal_loop = false;
  std::vector<std::u16string> field_names;
  std::vector<VX_WIDGET*> field_labels;
  std::vector<VX_WIDGET*> field_controls;
  VX_WIDGET* message_label = nullptr;
  VX_WIDGET* ok_button = nullptr;
  VX_WIDGET* cancel_button = nullptr;
  // Where the new report's design database is looked for when the fields
  // are left for its query to tell: the report's folder, then the project's.
  std::u16string report_folder;
  std::u16string project_folder;
};

void OpenNewReportWizard(NewReportWizard* wizard, VX_FORM* owner, std::u16string_view title,
                         std::u16string_view reportName);
bool RunNewReportWizard(NewReportWizard* wizard);
void CloseNewReportWizard(NewReportWizard* wizard);
VX_WIDGET* WizardControl(const NewReportWizard* wizard, std::u16string_view name);
void ReadWizardChoices(NewReportWizard* wizard);
void EndNewReportWizard(NewReportWizard* wizard, bool ok);
void LayoutNewReportWizard(NewReportWizard* wizard);
