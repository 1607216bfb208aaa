/*
 * Shows one build target's settings in a form and gathers the changed values in a second copy of
 * the target. ShowProjectOptionsDialog fills the controls from read, CloseProjectOptions writes
 * them to edited on OK, and the caller can compare the two after RunProjectOptions. The callbacks
 * find the dialog record through the form's Tag, so the record must outlive the form.
 * DestroyProjectOptions removes the form but leaves both copies in place.
 */
#include "dialogs/project_options_dialog.h"

#include <algorithm>

#include "core/i18n/i18n.h"
#include "core/project/project.h"
#include "core/textcase/textcase.h"
#include "vxControls/vxToggle/vxToggle.h"
#include "dialogs/dialog_pages.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace {

using vx::Translate;

// Null when the widget has no form or the form's Tag is not set.
ProjectOptionsDialog* DialogOf(VX_WIDGET* widget) {
  VX_FORM* form = vxForm_FromWidget(widget);
  return form ? static_cast<ProjectOptionsDialog*>(form->Tag) : nullptr;
}

VX_WIDGET* Heading(VX_WIDGET* parent, VX_FORM* form, const char16_t* key, const char16_t* english) {
  VX_WIDGET* label = CreateDialogLabel(parent, Translate(key, english));
  vxLabel_SetFont(label, vxForm_Font(form, VXFONT_UI_BOLD));
  return label;
}

// A null cueKey makes a box without a cue, as the switches box has.
VX_WIDGET* TextBox(VX_WIDGET* parent, int32_t id, const char16_t* cueKey, const char16_t* cueEnglish) {
  VX_WIDGET* box = CreateDialogTextBox(parent, id);
  if (cueKey) vxTextBox_SetCueBannerText(box, Translate(cueKey, cueEnglish));
  return box;
}

// Serves both buttons; which one was clicked becomes the ok argument.
void OnProjectOptionsButton(VX_WIDGET* button, int32_t) {
  ProjectOptionsDialog* d = DialogOf(button);
  if (!d) return;
  if (button == d->okButton || button == d->cancelButton) CloseProjectOptions(*d, button == d->okButton);
}

void OnProjectOptionsResize(VX_FORM* form, int32_t, int32_t) {
  if (auto* d = static_cast<ProjectOptionsDialog*>(form->Tag)) LayoutProjectOptions(*d);
}

}  // namespace

void ShowProjectOptionsDialog(ProjectOptionsDialog& d, VX_FORM* owner, const std::u16string& projectText,
                              const vx::build::ProjectTarget& target, const std::u16string& title) {
  d.projectText = projectText;
  // Both start as full copies. read is not changed after this, and edited keeps the target's value
  // for every field that has no control here, such as name and kind.
  d.read = target;
  d.edited = target;
  d.result = false;
  d.form = CreateDialogWindow(title, owner, 720, 420);
  if (!d.form) return;
  d.form->Tag = &d;
  vxForm_OnClose(d.form, AllowDialogClose);
  VX_FORM* f = d.form;
  VX_WIDGET* c = vxForm_Widget(f);
  d.headings[0] = Heading(c, f, u"proj.section_project", u"Project");
  d.outputLabel = CreateDialogLabel(c, Translate(u"proj.output_file", u"Output file name"));
  // The default output name is shown as a cue only. A field left empty gives an empty
  // edited.output, not this name.
  const std::u16string cue = vx::DefaultProgramOutput(target.name, target.kind);
  CreatePathField(d.outputField, c, f, d.browseHook, 3, cue);
  d.commandLabel = CreateDialogLabel(c, Translate(u"proj.command_line", u"Command line"));
  d.commandLineBox = TextBox(c, kProjOptCommandLine, u"proj.command_cue", u"arguments passed when the project is run");
  d.headings[1] = Heading(c, f, u"proj.section_compiler", u"Compiler options");
  d.switchesNote = CreateDialogLabel(
      c, Translate(u"proj.switches_note", u"Added to the switches from the selected build configuration"));
  d.switchesLabel = CreateDialogLabel(c, Translate(u"proj.switches", u"Compiler switches"));
  d.switchesBox = TextBox(c, kProjOptSwitches, nullptr, nullptr);
  d.headings[2] = Heading(c, f, u"proj.section_output", u"Build output");
  d.copyLabel = CreateDialogLabel(c, Translate(u"proj.copy_output", u"Copy output to"));
  d.copyBox = TextBox(c, kProjOptCopy, u"proj.copy_cue", u"folders separated by semicolons -- '.' is the project folder");
  d.resourceLabel = CreateDialogLabel(c, Translate(u"proj.manifest", u"Create resource file and manifest"));
  d.resourceToggle = vxToggle_Create(c, kProjOptResource);
  d.okButton = CreateDialogButton(c, kProjOptOk, u"button.ok", u"OK", OnProjectOptionsButton);
  d.cancelButton = CreateDialogButton(c, kProjOptCancel, u"button.cancel", u"Cancel", OnProjectOptionsButton);
  vxButton_SetDefault(d.okButton, true);
  SetPathFieldText(d.outputField, d.read.output);
  vxTextBox_SetText(d.commandLineBox, d.read.commandLine);
  vxTextBox_SetText(d.switchesBox, d.read.options);
  vxTextBox_SetText(d.copyBox, d.read.copyTo);
  vxToggle_SetChecked(d.resourceToggle, d.read.hasResourceFile);
  // Hooked up after the last control is made, since the layout places them all.
  vxForm_OnResize(f, OnProjectOptionsResize);
  vxForm_Show(f);
  LayoutProjectOptions(d);
  vxHost_SetFocus(f->Host, d.outputField.textBox);
}

bool RunProjectOptions(ProjectOptionsDialog& d) {
  if (!d.form) return false;
  // Up only while the loop runs; CloseProjectOptions hands it to EndDialogLoop.
  d.modal = true;
  vxForm_ShowModal(d.form);
  d.modal = false;
  return d.result;
}

// Nothing is checked, so OK always closes, even with empty boxes. On Cancel edited is still equal
// to the target passed in.
void CloseProjectOptions(ProjectOptionsDialog& d, bool ok) {
  if (ok) {
    // A text of blanks alone becomes empty; blanks between words stay as typed.
    d.edited.output = vx::TrimBlanks(GetPathFieldText(d.outputField));
    d.edited.commandLine = vx::TrimBlanks(vxTextBox_GetText(d.commandLineBox));
    d.edited.options = vx::TrimBlanks(vxTextBox_GetText(d.switchesBox));
    d.edited.copyTo = vx::TrimBlanks(vxTextBox_GetText(d.copyBox));
    d.edited.hasResourceFile = vxToggle_GetChecked(d.resourceToggle);
  }
  d.result = ok;
  EndDialogLoop(d.form, d.modal, ok);
}

// With the form null, RunProjectOptions returns false without starting a loop.
void DestroyProjectOptions(ProjectOptionsDialog& d) {
  vxForm_Destroy(d.form);
  d.form = nullptr;
}

// Places everything from the current client size, so it can run again at each resize. The sections
// are stacked downwards by the running y, and the buttons hang from the bottom edge.
void LayoutProjectOptions(ProjectOptionsDialog& d) {
  VX_WIDGET* client = vxForm_Widget(d.form);
  if (!client) return;
  VX_FORM* f = d.form;
  auto s = [f](int32_t units) { return vxForm_Scale(f, units); };
  const int32_t W = client->width, H = client->height;
  const int32_t m = s(16), gap = s(8), labelW = s(190), rowH = s(28), headH = s(26), section = s(12);
  const int32_t toggleW = s(44), toggleH = s(24), bw = s(104), bh = s(32);
  // With a client width of 720 and a scale of 1, R is 704, full is 688, x2 is 206 and w2 is 498.
  // The max keeps the editors from a negative width in a narrow window.
  const int32_t R = W - m, full = R - m, x2 = m + labelW, w2 = std::max(0, R - x2);
  // Puts a label and its editor on one line. The output row passes no editor, because a PathField
  // consists of several widgets and has its own layout function.
  auto row = [&](VX_WIDGET* label, VX_WIDGET* editor, int32_t y) {
    vxWidget_SetBounds(label, m, y, labelW, rowH);
    if (editor) vxWidget_SetBounds(editor, x2, y, w2, rowH);
  };
  vxWidget_SetBounds(d.headings[0], m, m, full, headH);
  // At a scale of 1 the output row is at 50 and the command line at 86. The added section space
  // then puts the next heading at 134.
  int32_t y = m + gap + headH;
  row(d.outputLabel, nullptr, y);
  LayoutPathField(d.outputField, x2, y, w2, rowH);
  y += rowH + gap;
  row(d.commandLabel, d.commandLineBox, y);
  y += section + rowH + gap;
  vxWidget_SetBounds(d.headings[1], m, y, full, headH);
  vxWidget_SetBounds(d.switchesNote, m, y + headH, full, rowH);
  // The note sits right under its heading, and half a gap separates it from the switches: 134 + 28
  // + 4 + 26 gives 192.
  y += rowH + gap / 2 + headH;
  row(d.switchesLabel, d.switchesBox, y);
  y += section + rowH + gap;
  vxWidget_SetBounds(d.headings[2], m, y, full, headH);
  y += gap + headH;
  row(d.copyLabel, d.copyBox, y);
  y += rowH + gap;
  // The label ends one gap before the toggle, which is aligned to the right edge: with R 704 the
  // label stops at 652 and the toggle starts at 660.
  vxWidget_SetBounds(d.resourceLabel, m, y, std::max(0, R - m - gap - toggleW), rowH);
  // The toggle is lower than the row, so half the difference centres it: (28 - 24) / 2 moves it
  // down by 2.
  vxWidget_SetBounds(d.resourceToggle, R - toggleW, y + (rowH - toggleH) / 2, toggleW, toggleH);
  const int32_t by = H - m - bh;
  const int32_t cw = DialogButtonWidth(bw, {d.cancelButton, d.okButton});
  vxWidget_SetBounds(d.cancelButton, R - cw, by, cw, bh);
  // OK stands left of Cancel with the same width: with cw 104 it covers 488 to 592, and Cancel
  // starts at 600.
  vxWidget_SetBounds(d.okButton, R - gap - 2 * cw, by, cw, bh);
}
