/*
 * Shows one build's name and options as controls in a modal window and turns the controls back
 * into an options text. Two tables, kChoices and kFlags, tie combo boxes and check boxes to their
 * switches through member pointers, and creating, loading and accepting all loop over them.
 * RunBuildPage owns the record and goes through CreateBuildPage and RunBuildDialog; the button
 * callback finds the record again through the form's Tag. d.switches is the working copy: an
 * accepted Paths and Defines dialog is read into it at once, while the caller's strings change
 * only after OK.
 */
#include "dialogs/build_dialog.h"

#include <SDL3/SDL.h>

#include "core/i18n/i18n.h"
#include "core/textcase/textcase.h"
#include "vxControls/vxComboBox/vxComboBox.h"
#include "dialogs/paths_dialog.h"
#include "vxControls/vxCheckBox/vxCheckBox.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace {

using vx::Translate;

// A choice row: its items (the first translated item is dropped), the switch
// values at the same places, and the BuildSwitches field.
struct ChoiceRow {
  const char16_t* labelKey;
  const char16_t* labelEnglish;
  const char16_t* itemsKey;
  const char16_t* itemsEnglish;
  const char16_t* values;
  VX_WIDGET* BuildDialog::*control;
  std::u16string vx::BuildSwitches::*field;
};

// Items and values must line up once ChoiceItems has dropped the first item: "None|1|2|3|Size"
// goes with "|1|2|3|s", whose empty first place is the value of None. Adding an item means adding
// a value at the same place.
constexpr ChoiceRow kChoices[] = {
    {u"proj.opt", u"Optimisation", u"proj.opt_items", u"The build's own|None|1|2|3|Size", u"|1|2|3|s",
     &BuildDialog::optimisation, &vx::BuildSwitches::optimisation},
    {u"prefs.subsystem", u"Subsystem", u"prefs.subsystem_items", u"vexa's default|Console|GUI", u"|gui",
     &BuildDialog::subsystem, &vx::BuildSwitches::subsystem},
    {u"proj.errors", u"Runtime checks", u"proj.errors_items", u"The build's own|None|Basic|More|All", u"|e|ex|exx",
     &BuildDialog::runtimeChecks, &vx::BuildSwitches::errorChecks},
};
// The place of the "proj.errors" row in kChoices. If the table is reordered this must follow, or
// the suffixes go to another row's items.
constexpr size_t kRuntimeChecksRow = 2;
// Appended to the runtime-check items after the first, when there are four.
constexpr const char16_t* kRuntimeCheckSuffixes[] = {u" (-e)", u" (-ex)", u" (-exx)"};

// A check-box row and its flag; a null key is a caption that is not translated.
struct FlagRow {
  const char16_t* key;
  const char16_t* english;
  const char16_t* suffix;
  VX_WIDGET* BuildDialog::*control;
  bool vx::BuildSwitches::*flag;
};

constexpr FlagRow kFlags[] = {
    {u"proj.debug", u"Debug information", u" (-g)", &BuildDialog::debugInfo, &vx::BuildSwitches::debugInfo},
    {nullptr, u"AddressSanitizer (-fsanitize address)", u"", &BuildDialog::sanitizeAddress,
     &vx::BuildSwitches::sanitizeAddress},
    {u"prefs.mt", u"Thread-safe runtime (-mt)", u"", &BuildDialog::multithreaded, &vx::BuildSwitches::multithreaded},
    {u"prefs.warn_all", u"All warnings (-w all)", u"", &BuildDialog::warnAll, &vx::BuildSwitches::warnAll},
    {u"prefs.pedantic", u"Pedantic warnings (-w pedantic)", u"", &BuildDialog::warnPedantic,
     &vx::BuildSwitches::warnPedantic},
    {u"prefs.werror", u"Warnings as errors (-Werror)", u"", &BuildDialog::warningsAsErrors,
     &vx::BuildSwitches::warningsAsErrors},
};

// Works because CreateBuildPage stores the record in Tag; null for a widget that has no form.
BuildDialog* DialogOf(VX_WIDGET* widget) {
  VX_FORM* form = vxForm_FromWidget(widget);
  return form ? static_cast<BuildDialog*>(form->Tag) : nullptr;
}

std::vector<std::u16string> ChoiceItems(const ChoiceRow& r, bool runtimeChecks) {
  const std::u16string translated = Translate(r.itemsKey, r.itemsEnglish);
  // The suffixes name the switch of each English item; a translation that
  // lists another number of items may not mean the same ones.
  const bool suffixes = runtimeChecks && ChoicesAfterFirst(translated).size() == 4;
  std::vector<std::u16string> items = TranslatedChoices(translated, r.itemsEnglish);
  items.erase(items.begin());
  // The first item is already gone here, so place 0 is None and stays bare; Basic gets " (-e)",
  // More " (-ex)" and All " (-exx)".
  if (suffixes)
    for (size_t i = 1; i < 4; ++i) items[i] += kRuntimeCheckSuffixes[i - 1];
  return items;
}

// For "|1|2|3|s" the value "2" gives 2, the place of the item "2" behind None and 1. A value that
// is not listed gives 0, just like the empty one.
int32_t IndexOfValue(const std::u16string& values, const std::u16string& value) {
  const std::vector<std::u16string> all = SplitChoices(values);
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i] == value) return static_cast<int32_t>(i);
  return 0;
}

void EndBuildDialog(BuildDialog& d, bool ok) {
  // Set before the loop ends, because RunBuildDialog returns this field as soon as the modal call
  // comes back.
  d.result = ok;
  EndDialogLoop(d.form, d.running, ok);
}

void OnBuildDialogButton(VX_WIDGET* button, int32_t) {
  BuildDialog* d = DialogOf(button);
  if (!d) return;
  // Buttons are told apart by their widget, so the ids they were created with play no part here.
  if (button == d->okButton) AcceptBuildDialog(*d, true);
  else if (button == d->cancelButton) EndBuildDialog(*d, false);
  else if (button == d->pathsButton) OpenPathsDialog(*d);
}

void OnBuildDialogResize(VX_FORM* form, int32_t, int32_t) {
  if (auto* d = static_cast<BuildDialog*>(form->Tag))
    LayoutDialogFrame(d->form, d->pages, d->message, d->okButton, d->cancelButton);
}

void ReleasePathsDialog(BuildDialog& d) {
  if (!d.pathsDialog) return;
  DestroyPathsDialog(*d.pathsDialog);
  delete d.pathsDialog;
  // A null pointer means that no Paths and Defines dialog is open. OpenPathsDialog tests it, and
  // it makes a second release do nothing.
  d.pathsDialog = nullptr;
}

}  // namespace

std::vector<std::u16string> ChoicesAfterFirst(const std::u16string& text) {
  std::vector<std::u16string> items = SplitChoices(text);
  // Erasing needs at least one item, so this relies on SplitChoices returning one even for a text
  // without "|".
  items.erase(items.begin());
  return items;
}

std::u16string ChoiceAt(const std::u16string& text, int32_t index) {
  const std::vector<std::u16string> items = SplitChoices(text);
  if (index < 0 || static_cast<size_t>(index) >= items.size()) return items.front();
  return items[static_cast<size_t>(index)];
}

void CreateBuildPage(BuildDialog& d, VX_FORM* owner, int32_t row, const std::u16string& name,
                     const std::u16string& options, const std::vector<std::u16string>& otherNames) {
  d.row = row;
  d.otherNames = otherNames;
  d.result = false;
  d.form = CreateDialogWindow(Translate(u"prefs.page_build", u"Build"), owner, 720, 400);
  if (!d.form) return;
  // Set before any button or handler exists, since the callbacks reach the record only through it.
  d.form->Tag = &d;
  vxForm_OnClose(d.form, AllowDialogClose);
  VX_WIDGET* client = vxForm_Widget(d.form);
  InitDialogPages(d.pages, client, d.form, 1, nullptr, OnBuildDialogButton);
  DialogPages& p = d.pages;
  p.currentPage = 0;
  d.nameBox = AddTextRow(p, Translate(u"prefs.build_name", u"Name"), true);
  for (size_t i = 0; i < std::size(kChoices); ++i) {
    const ChoiceRow& r = kChoices[i];
    d.*(r.control) = AddChoiceRow(p, Translate(r.labelKey, r.labelEnglish), ChoiceItems(r, i == kRuntimeChecksRow), true);
  }
  AddGapRow(p, 4);
  for (const FlagRow& f : kFlags)
    d.*(f.control) = AddCheckRow(p, (f.key ? Translate(f.key, f.english) : std::u16string(f.english)) + f.suffix, true);
  AddRowBreak(p);
  d.moreOptions = AddTextRow(p, Translate(u"proj.options", u"More compiler options"), false);
  d.pathsButton = AddButtonRow(p, Translate(u"prefs.paths_button", u"Paths and Defines..."));
  d.message = CreateDialogLabel(client, u"");
  d.okButton = CreateDialogButton(client, 4, u"button.ok", u"OK", OnBuildDialogButton);
  d.cancelButton = CreateDialogButton(client, 5, u"button.cancel", u"Cancel", OnBuildDialogButton);
  vxButton_SetDefault(d.okButton, true);
  // Parsed before the loops below, which read the switches field by field through the same tables
  // that made the controls.
  d.switches = vx::ParseBuildSwitches(options);
  vxTextBox_SetText(d.nameBox, name);
  for (const ChoiceRow& r : kChoices) vxComboBox_SetCurSel(d.*(r.control), IndexOfValue(r.values, d.switches.*(r.field)));
  for (const FlagRow& f : kFlags) vxCheckBox_SetChecked(d.*(f.control), d.switches.*(f.flag));
  vxTextBox_SetText(d.moreOptions, d.switches.otherSwitches);
  // The handler lays out the message and both buttons, so it is installed only after they were
  // created.
  vxForm_OnResize(d.form, OnBuildDialogResize);
  vxForm_Show(d.form);
  ShowDialogPage(p, 0);
  LayoutDialogFrame(d.form, p, d.message, d.okButton, d.cancelButton);
  vxHost_SetFocus(d.form->Host, d.nameBox);
}

bool RunBuildDialog(BuildDialog& d) {
  if (!d.form) return false;
  // True for just the span of the modal call; EndBuildDialog hands the flag to EndDialogLoop.
  d.running = true;
  vxForm_ShowModal(d.form);
  d.running = false;
  return d.result;
}

void AcceptBuildDialog(BuildDialog& d, bool ok) {
  if (ok) {
    const std::u16string name = vx::TrimSpaces(vxTextBox_GetText(d.nameBox));
    // Both name checks come before anything is stored, so a refused OK leaves the switches, name
    // and options as they were.
    if (name.empty()) {
      vxLabel_SetText(d.message, Translate(u"prefs.build_unnamed", u"a build needs a name"));
      return;
    }
    // Names are compared in lower case: "Debug" is refused when another build is called "debug".
    // The caller must leave this build's own name out of otherNames, or an unchanged name would be
    // refused too.
    const std::u16string lower = vx::LowerText(name);
    for (const std::u16string& other : d.otherNames) {
      if (vx::LowerText(other) == lower) {
        vxLabel_SetText(d.message, vx::FormatText(Translate(u"prefs.build_twice", u"two builds are named {}"), {name}));
        return;
      }
    }
    for (const ChoiceRow& r : kChoices) {
      const int32_t index = vxComboBox_GetCurSel(d.*(r.control));
      // No selection stores an empty value, the same as the first place of each value list.
      d.switches.*(r.field) = index < 0 ? std::u16string() : ChoiceAt(r.values, index);
    }
    for (const FlagRow& f : kFlags) d.switches.*(f.flag) = vxCheckBox_GetChecked(d.*(f.control));
    d.switches.otherSwitches = vx::TrimSpaces(vxTextBox_GetText(d.moreOptions));
    d.name = name;
    // Formatted last, from the controls' values just stored together with whatever the Paths and
    // Defines dialog put into the switches.
    d.options = vx::FormatBuildSwitches(d.switches);
  }
  EndBuildDialog(d, ok);
}

void OpenPathsDialog(BuildDialog& d) {
  // The second test keeps a further click from replacing, and so losing, a dialog that is still
  // open.
  if (!d.form || d.pathsDialog) return;
  d.pathsDialog = new PathsDialog{};
  InitDialogPagesRecord(d.pathsDialog->pages);
  ShowPathsDialog(*d.pathsDialog, d.form, d.switches);
  // Without a window there is nothing to run, so the record is released here and the button can be
  // tried again.
  if (!d.pathsDialog->form) {
    ReleasePathsDialog(d);
    return;
  }
  FinishPathsDialog(d, RunPathsDialog(*d.pathsDialog));
}

void FinishPathsDialog(BuildDialog& d, bool ok) {
  if (!d.pathsDialog) return;
  // Must come before the release, which deletes the record being read. After a cancel the read is
  // skipped.
  if (ok) ReadPathsDialog(*d.pathsDialog, d.switches);
  ReleasePathsDialog(d);
  if (!d.form || !d.form->Host) return;
  // The other window had the keyboard, so this one is raised and the focus returns to the button
  // that opened it.
  if (d.form->Host->window) SDL_RaiseWindow(d.form->Host->window);
  vxHost_SetFocus(d.form->Host, d.pathsButton);
}

void FreeBuildDialogWindows(BuildDialog& d) {
  // The Paths and Defines dialog goes first because it was opened with this form as its owner.
  ReleasePathsDialog(d);
  vxForm_Destroy(d.form);
  d.form = nullptr;
}

void FreeBuildPageRecord(BuildDialog& d) { FreeDialogPagesRecord(d.pages); }

bool RunBuildPage(SettingsDialog&, VX_FORM* owner, int32_t row, const std::u16string& name,
                  const std::u16string& options, const std::vector<std::u16string>& otherNames,
                  std::u16string& nameOut, std::u16string& optionsOut) {
  auto* d = new BuildDialog{};
  InitDialogPagesRecord(d->pages);
  CreateBuildPage(*d, owner, row, name, options, otherNames);
  bool ok = false;
  // The outputs are written only after OK; on cancel, or when no window could be made, the
  // caller's strings stay untouched and the cleanup below still runs.
  if (d->form && RunBuildDialog(*d)) {
    ok = true;
    nameOut = d->name;
    optionsOut = d->options;
  }
  FreeBuildDialogWindows(*d);
  FreeBuildPageRecord(*d);
  delete d;
  return ok;
}
