/*
 * Edits four lists of build switches in list editors on a single dialog page. The table kRows ties
 * each caption to an editor index in the dialog and a list in BuildSwitches, and both filling and
 * reading back walk it. The caller shows the dialog, runs it, reads the lists if the result is
 * true, and only then destroys it, because reading needs the editors in the page record.
 */
#include "dialogs/paths_dialog.h"

#include "core/i18n/i18n.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxHost/vxHost.h"

namespace {

using vx::Translate;

// One list row of the page and the BuildSwitches list it edits.
struct PathsRow {
  const char16_t* key;
  const char16_t* english;
  // Names the PathsDialog field that receives the editor's index when the row is created.
  int32_t PathsDialog::*index;
  std::vector<std::u16string> vx::BuildSwitches::*items;  // none for the defines
};

constexpr int32_t kListHeight = 150;

// The order here is the order in which the rows are added. A null list marks the defines, which
// are name and value pairs and take the other branch in the loops below.
constexpr PathsRow kRows[] = {
    {u"prefs.includes", u"Include folders (-i)", &PathsDialog::includes, &vx::BuildSwitches::includePaths},
    {u"prefs.libs", u"Libraries (-l)", &PathsDialog::libraries, &vx::BuildSwitches::libraries},
    {u"prefs.libpaths", u"Library folders (-p)", &PathsDialog::libraryFolders, &vx::BuildSwitches::libraryPaths},
    {u"prefs.defines", u"Defines (-d)", &PathsDialog::defines, nullptr},
};

// Null when the widget has no form or the form's Tag is not set.
PathsDialog* DialogOf(VX_WIDGET* widget) {
  VX_FORM* form = vxForm_FromWidget(widget);
  return form ? static_cast<PathsDialog*>(form->Tag) : nullptr;
}

void OnPathsDialogButton(VX_WIDGET* button, int32_t) {
  PathsDialog* d = DialogOf(button);
  if (!d) return;
  if (button == d->okButton) ClosePathsDialog(*d, true);
  else if (button == d->cancelButton) ClosePathsDialog(*d, false);
}

void OnPathsDialogResize(VX_FORM* form, int32_t, int32_t) {
  if (auto* d = static_cast<PathsDialog*>(form->Tag))
    LayoutDialogFrame(d->form, d->pages, nullptr, d->okButton, d->cancelButton);
}

}  // namespace

void ShowPathsDialog(PathsDialog& d, VX_FORM* owner, const vx::BuildSwitches& switches) {
  d.result = false;
  d.form = CreateDialogWindow(Translate(u"prefs.paths_title", u"Paths and Defines"), owner, 720, 430);
  if (!d.form) return;
  d.form->Tag = &d;
  vxForm_OnClose(d.form, AllowDialogClose);
  VX_WIDGET* client = vxForm_Widget(d.form);
  InitDialogPages(d.pages, client, d.form, 1, nullptr, nullptr);
  d.pages.currentPage = 0;
  // The comparison with nullptr is true for the defines alone, the one row filled with pairs.
  for (const PathsRow& r : kRows)
    d.*(r.index) = AddListRow(d.pages, Translate(r.key, r.english), r.items == nullptr, kListHeight, true, u"", u"",
                              false);
  d.okButton = CreateDialogButton(client, 4, u"button.ok", u"OK", OnPathsDialogButton);
  d.cancelButton = CreateDialogButton(client, 5, u"button.cancel", u"Cancel", OnPathsDialogButton);
  vxButton_SetDefault(d.okButton, true);
  // The editors take their entries from switches, which is const here; edits reach a BuildSwitches
  // only through ReadPathsDialog.
  for (const PathsRow& r : kRows) {
    ListEditor& editor = d.pages.listEditors[d.*(r.index)];
    if (r.items) SetListItems(editor, switches.*(r.items));
    else SetListPairs(editor, switches.defines);
  }
  vxForm_OnResize(d.form, OnPathsDialogResize);
  vxForm_Show(d.form);
  ShowDialogPage(d.pages, 0);
  LayoutDialogFrame(d.form, d.pages, nullptr, d.okButton, d.cancelButton);
  vxHost_SetFocus(d.form->Host, d.pages.listEditors[d.includes].list);
}

bool RunPathsDialog(PathsDialog& d) {
  if (!d.form) return false;
  d.running = true;
  vxForm_ShowModal(d.form);
  d.running = false;
  return d.result;
}

// Does not look at result, so the caller decides whether the edits count. Each list is replaced,
// not extended: an editor the user emptied clears its list.
void ReadPathsDialog(PathsDialog& d, vx::BuildSwitches& switches) {
  for (const PathsRow& r : kRows) {
    const ListEditor& editor = d.pages.listEditors[d.*(r.index)];
    if (r.items) switches.*(r.items) = NonEmptyItems(editor.names);
    else switches.defines = ListEditorPairs(editor);
  }
}

// The result is stored before the loop is ended, because RunPathsDialog returns it as soon as the
// loop is over.
void ClosePathsDialog(PathsDialog& d, bool ok) {
  d.result = ok;
  EndDialogLoop(d.form, d.running, ok);
}

// ReadPathsDialog must not be called after this, as the editors it indexes are released with the
// page record.
void DestroyPathsDialog(PathsDialog& d) {
  vxForm_Destroy(d.form);
  d.form = nullptr;
  FreeDialogPagesRecord(d.pages);
}
