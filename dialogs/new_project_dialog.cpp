/*
 * Collects the folder, name, main file and kind of a project in one modal form.
 * ShowNewProjectDialog builds the controls and ties the form to the caller's record through the
 * form's Tag, RunNewProject runs the loop, and DestroyNewProject ends the form. Each change of the
 * folder goes through RefreshNewProject, which looks on disk and switches between creating and
 * opening. CloseNewProject copies the controls into the record, and a failed check keeps the loop
 * going. The record must outlive the form, since the callbacks reach it by pointer.
 */
#include "dialogs/new_project_dialog.h"

#include <algorithm>

#include "base/text.h"
#include "core/i18n/i18n.h"
#include "core/textcase/textcase.h"
#include "vxControls/vxComboBox/vxComboBox.h"
#include "dialogs/dialog_pages.h"
#include "platform/fs.h"
#include "platform/os.h"
#include "platform/path.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace {

using vx::Translate;

// The project file names a folder is searched for, in this order.
constexpr const char* kProjectFileNames[] = {"project.toml", "vexa.toml"};
// The kinds in the order of their numbers.
constexpr const char16_t* kKinds = u"Console program|GUI program|DLL|Library";

// Null when the widget has no form or the form's Tag is not set.
NewProjectDialog* DialogOf(VX_WIDGET* widget) {
  VX_FORM* form = vxForm_FromWidget(widget);
  return form ? static_cast<NewProjectDialog*>(form->Tag) : nullptr;
}

// The folder as typed, trimmed; "~" stands for the home folder as in a
// shell, so that "~/work/demo" is not made as a folder named "~".
std::u16string TypedFolder(const NewProjectDialog& d) {
  // Trimmed before the expansion, so that a blank typed in front of "~" is gone by then.
  const std::u16string typed = vx::TrimBlanks(GetPathFieldText(d.folderField));
  return vx::U16(vx::ExpandHomeFolder(vx::U8(typed)));
}

void OnNewProjectButton(VX_WIDGET* button, int32_t) {
  NewProjectDialog* d = DialogOf(button);
  if (!d) return;
  if (button == d->createButton || button == d->cancelButton) CloseNewProject(*d, button == d->createButton);
}

// The user pointer is the dialog record that ShowNewProjectDialog put into folderField.userData.
void OnNewProjectFolderChange(void* user, int32_t) { RefreshNewProject(*static_cast<NewProjectDialog*>(user)); }

void OnNewProjectResize(VX_FORM* form, int32_t, int32_t) {
  if (auto* d = static_cast<NewProjectDialog*>(form->Tag)) LayoutNewProject(*d);
}

}  // namespace

void ShowNewProjectDialog(NewProjectDialog& d, VX_FORM* owner, const std::u16string& folder,
                          const std::u16string& name, const std::u16string& mainFile) {
  d.result = false;
  d.form = vxForm_Create(Translate(u"proj.new_title", u"New Project"), 560, 260, owner, 0);
  if (!d.form) return;
  vxForm_AddCjkFallbackFonts(d.form);
  // Set before the controls exist, because the button and resize callbacks find the record only
  // through the Tag.
  d.form->Tag = &d;
  VX_WIDGET* c = vxForm_Widget(d.form);
  d.labels[0] = CreateDialogLabel(c, Translate(u"proj.folder", u"Folder"));
  CreatePathField(d.folderField, c, d.form, d.browseHook, 2, u"");
  d.folderField.onChange = OnNewProjectFolderChange;
  d.folderField.userData = &d;
  d.labels[1] = CreateDialogLabel(c, Translate(u"proj.name", u"Name"));
  d.nameBox = CreateDialogTextBox(c, kNewProjName);
  d.labels[2] = CreateDialogLabel(c, Translate(u"proj.main", u"Main file"));
  d.mainBox = CreateDialogTextBox(c, kNewProjMain);
  d.labels[3] = CreateDialogLabel(c, Translate(u"proj.kind", u"Kind"));
  d.kindChoice = vxComboBox_Create(c, kNewProjKind);
  int64_t index = 0;
  // Items are added in kind order, because CloseNewProject takes the selected index as the kind:
  // index 1 is kNewGuiProgram.
  for (const std::u16string& kind : TranslatedChoices(Translate(u"proj.new_kinds", kKinds), kKinds))
    vxComboBox_AddItem(d.kindChoice, kind, index++, nullptr);
  vxComboBox_SetCurSel(d.kindChoice, 0);
  d.message = CreateDialogLabel(c, u"");
  // Gets no caption here; RefreshNewProject below sets it to Open or Create.
  d.createButton = vxButton_Create(c, kNewProjCreate);
  vxButton_SetClickCallback(d.createButton, OnNewProjectButton);
  d.cancelButton = CreateDialogButton(c, kNewProjCancel, u"button.cancel", u"Cancel", OnNewProjectButton);
  vxButton_SetDefault(d.createButton, true);
  // Setting the text does not run the change callback, so the RefreshNewProject call further down
  // does the first search.
  SetPathFieldText(d.folderField, folder);
  vxTextBox_SetText(d.nameBox, name);
  vxTextBox_SetText(d.mainBox, mainFile);
  vxForm_OnClose(d.form, AllowDialogClose);
  // Hooked up after the last control is made, since the layout places them all.
  vxForm_OnResize(d.form, OnNewProjectResize);
  RefreshNewProject(d);
  vxForm_Show(d.form);
  LayoutNewProject(d);
}

void RefreshNewProject(NewProjectDialog& d) {
  const std::u16string folder = TypedFolder(d);
  // Cleared first, so that an emptied folder or one without a project file turns the button back
  // to Create.
  d.existingProject.clear();
  if (!folder.empty()) {
    // The first match wins: a folder with both files gives project.toml, and one with only
    // vexa.toml misses once and then matches.
    for (const char* file : kProjectFileNames) {
      const std::string path = vx::JoinPath(vx::U8(folder), file);
      if (vx::IsRegularFile(path)) {
        d.existingProject = vx::U16(path);
        break;
      }
    }
  }
  const bool existing = !d.existingProject.empty();
  vxButton_SetText(d.createButton, existing ? Translate(u"proj.open", u"Open") : Translate(u"proj.create", u"Create"));
  // The empty text also wipes a reason left by a failed check in CloseNewProject.
  vxLabel_SetText(d.message, existing ? Translate(u"proj.has_project", u"this folder has a project already: Open opens it")
                                      : std::u16string());
}

bool RunNewProject(NewProjectDialog& d) {
  if (!d.form) return false;
  // Up only while the loop runs; CloseNewProject hands it to EndDialogLoop.
  d.modal = true;
  vxForm_ShowModal(d.form);
  d.modal = false;
  return d.result;
}

// With ok the answers are stored before they are checked, so after a failed check the record holds
// them while result is still false. Cancel skips both the reading and the checks.
void CloseNewProject(NewProjectDialog& d, bool ok) {
  if (ok) {
    // Searches again, as the disk may have changed since the last edit. It has to come before the
    // checks, because it rewrites the message label and would erase their reason.
    RefreshNewProject(d);
    d.folder = TypedFolder(d);
    d.name = vx::TrimBlanks(vxTextBox_GetText(d.nameBox));
    d.mainFile = vx::TrimBlanks(vxTextBox_GetText(d.mainBox));
    // A negative index, meaning no selection, becomes 0, the console program.
    d.kind = std::max<int32_t>(0, vxComboBox_GetCurSel(d.kindChoice));
    if (d.folder.empty()) {
      vxLabel_SetText(d.message, Translate(u"proj.need_folder", u"choose a folder for the project"));
      return;
    }
    // An existing project is only opened, so an empty name or main file does not matter then.
    if (d.existingProject.empty() && (d.name.empty() || d.mainFile.empty())) {
      vxLabel_SetText(d.message, Translate(u"proj.need_name", u"a project needs a name and a main file"));
      return;
    }
  }
  d.result = ok;
  EndDialogLoop(d.form, d.modal, ok);
}

// Only the form goes; the answers in the record stay readable, and RunNewProject returns false
// from here on.
void DestroyNewProject(NewProjectDialog& d) {
  vxForm_Destroy(d.form);
  d.form = nullptr;
}

void LayoutNewProject(NewProjectDialog& d) {
  VX_WIDGET* client = vxForm_Widget(d.form);
  if (!client) return;
  VX_FORM* f = d.form;
  auto s = [f](int32_t units) { return vxForm_Scale(f, units); };
  const int32_t W = client->width, H = client->height;
  const int32_t m = s(16), rowH = s(28), gap = s(8), labelW = s(110), bw = s(104), bh = s(32), step = s(36);
  // With a client width of 560 and a scale of 1, R is 544, x2 is 126 and w2 is 418. The max keeps
  // the width from going negative in a narrow window.
  const int32_t R = W - m, x2 = m + labelW, w2 = std::max(0, R - x2);
  vxWidget_SetBounds(d.labels[0], m, m, labelW, rowH);
  LayoutPathField(d.folderField, x2, m, w2, rowH);
  const int32_t nameY = m + rowH + gap, mainY = nameY + step, kindY = mainY + step;
  vxWidget_SetBounds(d.labels[1], m, nameY, labelW, rowH);
  vxWidget_SetBounds(d.nameBox, x2, nameY, w2, rowH);
  vxWidget_SetBounds(d.labels[2], m, mainY, labelW, rowH);
  vxWidget_SetBounds(d.mainBox, x2, mainY, w2, rowH);
  vxWidget_SetBounds(d.labels[3], m, kindY, labelW, rowH);
  vxWidget_SetBounds(d.kindChoice, x2, kindY, w2 / 2, rowH);
  vxWidget_SetBounds(d.message, m, kindY + step, std::max(0, R - m), rowH);
  // The buttons hang from the bottom edge, while the rows above are stacked from the top.
  const int32_t by = H - m - bh;
  const int32_t cw = DialogButtonWidth(bw, {d.cancelButton, d.createButton});
  vxWidget_SetBounds(d.cancelButton, R - cw, by, cw, bh);
  // Both buttons share the width cw: with R 544, gap 8 and cw 104, Create covers 328 to 432 and
  // Cancel starts at 440.
  vxWidget_SetBounds(d.createButton, R - gap - 2 * cw, by, cw, bh);
}
