/*
 * Edits a copy of the editor's settings on seven pages and hands it back only when the input
 * passes its checks. Tables tie check boxes and number fields to the settings they edit, so
 * building, loading and reading run over the same rows; the remaining fields are handled one by
 * one. ShowSettingsDialog builds the pages and loads the values, RunSettingsDialog runs the loop,
 * and CloseSettingsDialog reads the controls back or keeps the dialog open at the page refused.
 * The build list and the choice of default build are kept in step by RefreshDefaultBuildChoice.
 * DestroySettingsDialog comes last.
 */
#include "dialogs/settings_dialog.h"

#include <SDL3/SDL.h>

#include <algorithm>

#include "core/i18n/i18n.h"
#include "core/textcase/textcase.h"
#include "vxControls/vxComboBox/vxComboBox.h"
#include "vxControls/vxNumericUpDown/vxNumericUpDown.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxCheckBox/vxCheckBox.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace {

using vx::Translate;

// Page numbers that ReadSettingsDialog reports as refused. They must match the positions in kPages
// and the currentPage values in BuildRows.
constexpr int32_t kBuildsPage = 3;
constexpr int32_t kRunPage = 4;

// A check-box row and the setting it edits.
struct CheckRow {
  const char16_t* key;
  const char16_t* english;
  bool half;
  // Pointers to members: a row names a field of SettingsDialog and one of Settings, so that
  // AddChecks, LoadChecks and ReadChecks can treat a whole table in one loop. A new check box
  // needs its two fields and one table row.
  VX_WIDGET* SettingsDialog::*control;
  bool vx::Settings::*value;
};

// A number row and the setting it edits.
struct NumberRow {
  const char16_t* key;
  const char16_t* english;
  VX_WIDGET* SettingsDialog::*control;
  int32_t vx::Settings::*value;  // its range is the one the settings file clamps it to
};

// The rows appear on the Editor page in this order.
constexpr NumberRow kEditorNumbers[] = {
    {u"prefs.font_size", u"Font size", &SettingsDialog::fontSize, &vx::Settings::font_size},
    {u"prefs.line_spacing", u"Line spacing", &SettingsDialog::lineSpacing, &vx::Settings::extra_line_spacing},
    {u"prefs.tab_size", u"Tab size", &SettingsDialog::tabSize, &vx::Settings::tab_size},
};

// Stands outside a table because it is a single row on the Appearance page, between two choices.
// It must therefore be named separately wherever kEditorNumbers is looped over.
constexpr NumberRow kUiFontSize = {u"prefs.ui_font_size", u"Interface font size", &SettingsDialog::uiFontSize,
                                   &vx::Settings::ui_font_size};

// Every number row edits a whole-number key of the settings file.
constexpr bool NumberRowsHaveRanges() {
  for (const NumberRow& r : kEditorNumbers)
    if (vx::RangeOfSetting(r.value).max <= vx::RangeOfSetting(r.value).min) return false;
  return vx::RangeOfSetting(kUiFontSize.value).max > vx::RangeOfSetting(kUiFontSize.value).min;
}
// Evaluated while compiling: a number row whose setting has a maximum not above its minimum stops
// the build, instead of giving a field that cannot be changed.
static_assert(NumberRowsHaveRanges());

constexpr CheckRow kEditorChecks[] = {
    {u"prefs.use_tabs", u"Use tabs", true, &SettingsDialog::useTabs, &vx::Settings::use_tabs},
    {u"prefs.line_numbers", u"Line numbers", true, &SettingsDialog::lineNumbers, &vx::Settings::line_numbers},
    {u"prefs.whitespace", u"Show whitespace", true, &SettingsDialog::whitespace, &vx::Settings::whitespace},
    {u"prefs.wrap", u"Wrap long lines", true, &SettingsDialog::wrap, &vx::Settings::wrap},
    {u"prefs.caret_line", u"Highlight the caret line", true, &SettingsDialog::caretLine, &vx::Settings::caret_line},
    {u"prefs.indent_guides", u"Indent guides", true, &SettingsDialog::indentGuides, &vx::Settings::indent_guides},
    {u"prefs.fold_margin", u"Fold margin", true, &SettingsDialog::foldMargin, &vx::Settings::fold_margin},
    {u"prefs.auto_indent", u"Auto indent", true, &SettingsDialog::autoIndent, &vx::Settings::auto_indent},
    {u"prefs.auto_end", u"Close blocks (end sub)", true, &SettingsDialog::autoEnd, &vx::Settings::auto_end},
    {u"prefs.codetips", u"Completion and call tips", true, &SettingsDialog::codetips, &vx::Settings::codetips},
    {u"prefs.double_comment", u"Comment with two marks", true, &SettingsDialog::doubleComment,
     &vx::Settings::double_comment},
};

constexpr CheckRow kAppearanceChecks[] = {
    {u"prefs.show_menu", u"Menu bar", true, &SettingsDialog::showMenu, &vx::Settings::show_menu},
    {u"prefs.panel_project", u"Project panel", true, &SettingsDialog::showProject, &vx::Settings::show_project},
    {u"prefs.tab_strip", u"Tab strip", true, &SettingsDialog::tabStrip, &vx::Settings::tab_strip},
    {u"prefs.panel_settings", u"Settings panel", true, &SettingsDialog::showSettings, &vx::Settings::show_settings},
    {u"prefs.explorer", u"Explorer", true, &SettingsDialog::explorer, &vx::Settings::explorer},
    {u"prefs.panel_keys", u"Keys panel", true, &SettingsDialog::showKeys, &vx::Settings::show_keys},
    {u"prefs.single_instance", u"One vxEdit at a time", false, &SettingsDialog::singleInstance,
     &vx::Settings::single_instance},
    {u"prefs.hide_generated", u"Hide generated files", false, &SettingsDialog::hideGenerated,
     &vx::Settings::explorer_hide_generated},
};

constexpr CheckRow kFilesChecks[] = {
    {u"prefs.save_before_build", u"Save before building", false, &SettingsDialog::saveBeforeBuild,
     &vx::Settings::save_before_build},
    {u"prefs.trim_trailing", u"Trim trailing blanks", false, &SettingsDialog::trimTrailing,
     &vx::Settings::trim_trailing},
};

constexpr CheckRow kCompilerChecks[] = {
    {u"prefs.run_in_terminal", u"Run programs in a terminal that waits for a key", false,
     &SettingsDialog::runInTerminal, &vx::Settings::run_in_terminal},
};

// Each page: caption key and text, hint.
struct PageText {
  const char16_t* key;
  const char16_t* english;
  // Shown untranslated, as it quotes section and key names of the settings file. Where noProject
  // is set the text ends in " -- ", because SettingsPageHint appends the translated ending
  // directly.
  const char16_t* hint;
  bool noProject;  // the hint ends with "used when no project is open"
};

// A page's place here is its number: the row in the page list, the currentPage value in BuildRows
// and the argument of SelectSettingsPage. Moving an entry means changing all of these together.
constexpr PageText kPages[kSettingsPageCount] = {
    {u"prefs.page_editor", u"Editor", u"settings.toml: [editor]", false},
    {u"prefs.page_appearance", u"Appearance", u"settings.toml: [ui], [statusbar]", false},
    {u"prefs.page_files", u"Files", u"settings.toml: [files]", false},
    {u"prefs.page_builds", u"Builds", u"settings.toml: [[builds]], [build] default -- ", true},
    {u"prefs.page_run", u"Run", u"settings.toml: [build] command_line, working_dir, env -- ", true},
    {u"prefs.page_compiler", u"Compiler", u"settings.toml: [compiler]", false},
    {u"prefs.page_debugger", u"Debugger", u"settings.toml: [debug]", false},
};

// The encoding list's items are in this order; the setting's numbers differ.
constexpr int64_t kEncodingOfItem[] = {1, 2, 3, 0};  // UTF-8, UTF-8 BOM, UTF-16, ANSI

SettingsDialog* DialogOf(VX_WIDGET* widget) {
  VX_FORM* form = vxForm_FromWidget(widget);
  return form ? static_cast<SettingsDialog*>(form->Tag) : nullptr;
}

// The choices stand in one string, separated by bars. A null key means that the names are not
// translated, as with the encodings. Loading and reading go by an item's position, so a
// translation must keep the order.
std::vector<std::u16string> Items(const char16_t* key, const char16_t* english) {
  return key ? TranslatedChoices(Translate(key, english), english) : SplitChoices(english);
}

// Stores each new control in the dialog's field, so it has to run before LoadChecks or ReadChecks
// uses that field.
void AddChecks(SettingsDialog& d, const CheckRow* rows, size_t count) {
  for (size_t i = 0; i < count; ++i) d.*(rows[i].control) = AddCheckRow(d.pages, Translate(rows[i].key, rows[i].english), rows[i].half);
}

void LoadChecks(SettingsDialog& d, const CheckRow* rows, size_t count) {
  for (size_t i = 0; i < count; ++i) vxCheckBox_SetChecked(d.*(rows[i].control), d.settings.*(rows[i].value));
}

void ReadChecks(SettingsDialog& d, const CheckRow* rows, size_t count) {
  for (size_t i = 0; i < count; ++i) d.settings.*(rows[i].value) = vxCheckBox_GetChecked(d.*(rows[i].control));
}

// These overloads take the row count from the array's type, so a table can grow without a count to
// update.
template <size_t N>
void AddChecks(SettingsDialog& d, const CheckRow (&rows)[N]) { AddChecks(d, rows, N); }
template <size_t N>
void LoadChecks(SettingsDialog& d, const CheckRow (&rows)[N]) { LoadChecks(d, rows, N); }
template <size_t N>
void ReadChecks(SettingsDialog& d, const CheckRow (&rows)[N]) { ReadChecks(d, rows, N); }

// The field gets its limits from the same range that the settings file is clamped to, so the
// dialog cannot offer a number that loading would alter.
void AddNumber(SettingsDialog& d, const NumberRow& r) {
  const vx::SettingRange range = vx::RangeOfSetting(r.value);
  d.*(r.control) = AddNumberRow(d.pages, Translate(r.key, r.english), range.min, range.max);
}

// Chooses the item equal to the text ignoring case, else appends the text
// as a new last item, so that OK writes a value no item shows back unchanged.
void ChooseOrAdd(VX_WIDGET* combo, const std::u16string& text) {
  int32_t index = FindComboItem(combo, text);
  if (index < 0) index = vxComboBox_AddItem(combo, text, vxComboBox_GetCount(combo), nullptr);
  vxComboBox_SetCurSel(combo, index);
}

// d.builds is an index into the list editors, valid once BuildRows has added the list. Functions
// that may be called earlier test it for being negative first.
ListEditor& Builds(SettingsDialog& d) { return d.pages.listEditors[d.builds]; }

// The list editor hands back its userData, which BuildRows sets to the dialog. Each reported
// change of the build list renews the choice of default build.
void OnBuildsChanged(void* user, uint32_t) { RefreshDefaultBuildChoice(*static_cast<SettingsDialog*>(user)); }

void OnBuildRowEdit(void* user, uint32_t, int32_t row) { EditBuildRow(*static_cast<SettingsDialog*>(user), row); }

bool OnBuildRemoveCheck(void* user, uint32_t, int32_t row) {
  return ConfirmBuildRemoval(*static_cast<SettingsDialog*>(user), row);
}

// The three closing buttons are told apart by pointer. A button that is none of them has no effect
// here.
void OnSettingsButton(VX_WIDGET* button, int32_t) {
  SettingsDialog* d = DialogOf(button);
  if (!d) return;
  if (button == d->okButton) {
    CloseSettingsDialog(*d, kSettingsOk);
  } else if (button == d->editTextButton) {
    CloseSettingsDialog(*d, kSettingsEditText);
  } else if (button == d->cancelButton) {
    CloseSettingsDialog(*d, kSettingsCancel);
  }
}

// A negative row means that nothing is selected, and the page shown stays.
void OnSettingsPageSelect(VX_WIDGET* list, int64_t row) {
  SettingsDialog* d = DialogOf(list);
  if (d && row >= 0) SelectSettingsPage(*d, static_cast<int32_t>(row));
}

void OnSettingsResize(VX_FORM* form, int32_t, int32_t) {
  if (auto* d = static_cast<SettingsDialog*>(form->Tag)) LayoutSettingsDialog(*d);
}

VX_WIDGET* MakeButton(VX_WIDGET* parent, int32_t id, const char16_t* key, const char16_t* english) {
  return CreateDialogButton(parent, id, key, english, OnSettingsButton);
}

// Each Add call puts its row on the page in p.currentPage, in the order of the calls. Text,
// number, choice and check rows are kept as widgets, whereas path rows and list rows are kept as
// indexes into p.pathFields and p.listEditors, which is how loading and reading reach them.
void BuildRows(SettingsDialog& d) {
  DialogPages& p = d.pages;
  // Editor
  p.currentPage = 0;
  d.font = AddPathRow(p, Translate(u"prefs.font", u"Font"), 1,
                      Translate(u"prefs.font_cue", u"the bundled JetBrains Mono"));
  for (const NumberRow& r : kEditorNumbers) AddNumber(d, r);
  d.marginClick = AddChoiceRow(p, Translate(u"prefs.margin_click", u"Margin click"),
                               Items(u"prefs.margin_items", u"Bookmark|Breakpoint"), true);
  AddGapRow(p, 8);
  AddChecks(d, kEditorChecks);
  // Appearance
  p.currentPage = 1;
  d.theme = AddChoiceRow(p, Translate(u"prefs.theme", u"Theme"), d.themeNames, true);
  d.themeMode = AddChoiceRow(p, Translate(u"prefs.theme_mode", u"Variant"),
                             Items(u"prefs.theme_mode_items", u"Follow the system|Dark|Light"), true);
  AddNumber(d, kUiFontSize);
  d.language = AddChoiceRow(p, Translate(u"prefs.language", u"Language"), d.languageNames, true);
  d.explorerSide = AddChoiceRow(p, Translate(u"prefs.explorer_side", u"Explorer side"),
                                Items(u"prefs.side_items", u"Left|Right"), true);
  AddGapRow(p, 8);
  AddChecks(d, kAppearanceChecks);
  // Files
  p.currentPage = 2;
  d.newEol = AddChoiceRow(p, Translate(u"prefs.new_eol", u"New files' line ending"),
                          Items(u"prefs.eol_items", u"The system's|CRLF|LF"), true);
  AddRowBreak(p);
  d.newEncoding = AddChoiceRow(p, Translate(u"prefs.new_encoding", u"New files' encoding"),
                               Items(nullptr, u"UTF-8|UTF-8 BOM|UTF-16|ANSI"), true);
  AddGapRow(p, 8);
  AddChecks(d, kFilesChecks);
  // Builds
  p.currentPage = 3;
  // Created without items: its choices are the names in the build list below, which
  // RefreshDefaultBuildChoice copies in.
  d.defaultBuild = AddChoiceRow(p, Translate(u"prefs.default_build", u"Build default"), {}, true);
  AddRowBreak(p);
  d.builds = AddListRow(p, Translate(u"prefs.builds", u"Builds"), true, 330, false,
                        Translate(u"prefs.build_name", u"Name"), Translate(u"prefs.build_options", u"Compiler options"),
                        true);
  ListEditor& builds = Builds(d);
  builds.onChange = OnBuildsChanged;
  builds.onEdit = OnBuildRowEdit;
  builds.removeCheck = OnBuildRemoveCheck;
  // The callbacks keep this address, so the SettingsDialog must not be moved or copied elsewhere
  // while the form exists.
  builds.userData = &d;
  // Run
  p.currentPage = 4;
  d.commandLine = AddTextRow(p, Translate(u"prefs.command_line", u"Command line"), false);
  d.workingDir = AddPathRow(p, Translate(u"prefs.working_dir", u"Working folder"), 2,
                            Translate(u"prefs.working_dir_cue", u"the program's folder"));
  d.env = AddListRow(p, Translate(u"prefs.env", u"Environment"), true, 260, false, u"", u"", false);
  // Compiler
  p.currentPage = 5;
  d.vexa = AddPathRow(p, Translate(u"prefs.vexa", u"vexa"), 3,
                      Translate(u"prefs.vexa_cue", u"vexa on the PATH, else beside vxEdit"));
  d.compilerInfo = AddInfoRow(p, Translate(u"prefs.in_force", u"In force"));
  AddChecks(d, kCompilerChecks);
  // Debugger
  p.currentPage = 6;
  d.adapter = AddPathRow(p, Translate(u"prefs.adapter", u"lldb-dap"), 3,
                         Translate(u"prefs.adapter_cue", u"found on the PATH or in LLVM's folders"));
  d.adapterInfo = AddInfoRow(p, Translate(u"prefs.in_force", u"In force"));
  p.currentPage = 0;
}

// The page names stand whole in the list: a tip repeating one says nothing.
std::u16string NoPageTooltip(VX_WIDGET*, int64_t, int64_t) { return {}; }

}  // namespace

std::u16string SettingsPageName(int32_t page) {
  if (page < 0 || page >= kSettingsPageCount) return {};
  return Translate(kPages[page].key, kPages[page].english);
}

// The Builds page, for example, gives "settings.toml: [[builds]], [build] default -- " followed by
// "used when no project is open". A page number out of range gives an empty text.
std::u16string SettingsPageHint(int32_t page) {
  if (page < 0 || page >= kSettingsPageCount) return {};
  std::u16string hint = kPages[page].hint;
  if (kPages[page].noProject) hint += Translate(u"prefs.no_project", u"used when no project is open");
  return hint;
}

// Keeps two copies: d.settings is overwritten when the dialog is read, while d.shown stays as
// given, so that reading can tell whether the theme was changed.
void ShowSettingsDialog(SettingsDialog& d, VX_FORM* owner, const vx::Settings& settings) {
  d.settings = settings;
  d.shown = settings;
  // Set in advance, so that closing the window by its own box, or failing to make the form, counts
  // as Cancel.
  d.result = kSettingsCancel;
  d.form = CreateDialogWindow(Translate(u"prefs.title", u"Settings"), owner, 860, 480);
  if (!d.form) return;
  d.form->Tag = &d;
  vxForm_OnClose(d.form, AllowDialogClose);
  VX_WIDGET* client = vxForm_Widget(d.form);
  std::vector<std::u16string> names;
  for (int32_t i = 0; i < kSettingsPageCount; ++i) names.push_back(SettingsPageName(i));
  d.pageList = CreateListView(client, d.form, 170, names);
  vxListTree_SetSelChangeCallback(d.pageList, OnSettingsPageSelect);
  vxListTree_SetTooltipCallback(d.pageList, NoPageTooltip);
  InitDialogPages(d.pages, client, d.form, kSettingsPageCount, d.browseHook, OnSettingsButton);
  BuildRows(d);
  d.hintLabel = CreateDialogLabel(client, u"");
  d.editTextButton = MakeButton(client, 3, u"prefs.edit_text", u"Edit as Text");
  d.okButton = MakeButton(client, 4, u"button.ok", u"OK");
  d.cancelButton = MakeButton(client, 5, u"button.cancel", u"Cancel");
  // Enter in any field that does not take it itself answers OK.
  vxButton_SetDefault(d.okButton, true);
  // Needs the rows of BuildRows and comes before the form is shown, so the controls never appear
  // without their values.
  LoadSettingsDialog(d);
  vxForm_OnResize(d.form, OnSettingsResize);
  vxForm_Show(d.form);
  // Also does the first layout. A firstPage outside the pages falls back to the first one.
  SelectSettingsPage(d, d.firstPage >= 0 && d.firstPage < kSettingsPageCount ? d.firstPage : 0);
}

// The modal flag tells CloseSettingsDialog whether there is a loop to end; without one it just
// records the result.
int32_t RunSettingsDialog(SettingsDialog& d) {
  if (!d.form) return d.result;
  d.modal = true;
  vxForm_ShowModal(d.form);
  d.modal = false;
  return d.result;
}

void DestroySettingsDialog(SettingsDialog& d) {
  // A build page still running belongs to the nested loop that owns it; the
  // form's own destruction takes its windows with it.
  d.buildPageOpen = false;
  vxForm_Destroy(d.form);
  // EditBuildRow may still be waiting for its build page when the dialog goes. It tests d.form on
  // return and stops when it is null.
  d.form = nullptr;
  FreeDialogPagesRecord(d.pages);
}

// Copies d.settings into the controls; ReadSettingsDialog is its counterpart, and a setting added
// to one needs its line in the other. Values that match no item fall back to the first item,
// except theme and language, which are appended.
void LoadSettingsDialog(SettingsDialog& d) {
  DialogPages& p = d.pages;
  const vx::Settings& s = d.settings;
  SetPathFieldText(p.pathFields[d.font], s.font);
  SetPathFieldText(p.pathFields[d.workingDir], s.working_dir);
  SetPathFieldText(p.pathFields[d.vexa], s.vexa);
  SetPathFieldText(p.pathFields[d.adapter], s.adapter);
  for (const NumberRow& r : kEditorNumbers) vxNumericUpDown_SetValue(d.*(r.control), s.*(r.value));
  vxNumericUpDown_SetValue(d.*(kUiFontSize.control), s.*(kUiFontSize.value));
  LoadChecks(d, kEditorChecks);
  LoadChecks(d, kAppearanceChecks);
  LoadChecks(d, kFilesChecks);
  LoadChecks(d, kCompilerChecks);
  vxTextBox_SetText(d.commandLine, s.command_line);
  vxLabel_SetText(d.compilerInfo, d.compilerInForce);
  vxLabel_SetText(d.adapterInfo, d.adapterInForce);
  vxComboBox_SetCurSel(d.marginClick, s.margin_click == 1 ? 1 : 0);
  ChooseOrAdd(d.theme, s.theme);
  // The list shows names; the setting holds codes. A code without a name
  // in the list (a table the user added) is shown and kept as it is.
  if (const auto at = std::find(d.languageCodes.begin(), d.languageCodes.end(), vx::LowerText(s.language));
      at != d.languageCodes.end() && static_cast<size_t>(at - d.languageCodes.begin()) < d.languageNames.size())
    vxComboBox_SetCurSel(d.language, static_cast<int32_t>(at - d.languageCodes.begin()));
  else
    ChooseOrAdd(d.language, s.language);
  // The numbers are the positions given in BuildRows: 0 follows the system, 1 is dark, 2 is light.
  // Any other text in the setting shows as 0, and OK then writes "system".
  vxComboBox_SetCurSel(d.themeMode, s.theme_mode == u"dark" ? 1 : s.theme_mode == u"light" ? 2 : 0);
  vxComboBox_SetCurSel(d.explorerSide, s.explorer_side ? 1 : 0);
  vxComboBox_SetCurSel(d.newEol, s.new_eol == 1 || s.new_eol == 2 ? static_cast<int32_t>(s.new_eol) : 0);
  // Looks for the item whose number equals the setting: 3 (UTF-16) is item 2 and 0 (ANSI) is item
  // 3. A number not in the table leaves item 0, UTF-8.
  int32_t encoding = 0;
  for (int32_t i = 0; i < 4; ++i)
    if (kEncodingOfItem[i] == s.new_encoding) encoding = i;
  vxComboBox_SetCurSel(d.newEncoding, encoding);
  SetListPairs(p.listEditors[d.env], s.env);
  std::vector<vx::StringPair> builds;
  // Only name and options go into the list. Which build is the default is shown by the separate
  // choice and flagged again when the dialog is read.
  for (const vx::BuildProfile& b : s.builds) builds.push_back(vx::StringPair{b.name, b.options});
  SetListPairs(Builds(d), builds);
  // Order matters: the choice takes its items from the list filled just above, and the active
  // build can be found only once they are there.
  RefreshDefaultBuildChoice(d);
  const int32_t chosen = FindComboItem(d.defaultBuild, vx::ActiveBuildName(s));
  vxComboBox_SetCurSel(d.defaultBuild, chosen >= 0 ? chosen : 0);
}

// Rebuilds the choice from the list's names, trimmed and without blank ones, and keeps the
// selection by its text. If "Release" was chosen and is renamed "Final", the old text is no longer
// found and the first build is selected.
void RefreshDefaultBuildChoice(SettingsDialog& d) {
  if (!d.defaultBuild || d.builds < 0) return;
  const std::u16string remembered = ComboText(d.defaultBuild);
  vxComboBox_Clear(d.defaultBuild);
  const ListEditor& builds = Builds(d);
  for (const std::u16string& name : builds.names) {
    const std::u16string trimmed = vx::TrimSpaces(name);
    if (!trimmed.empty()) vxComboBox_AddItem(d.defaultBuild, trimmed, vxComboBox_GetCount(d.defaultBuild), nullptr);
  }
  const int32_t again = FindComboItem(d.defaultBuild, remembered);
  if (again >= 0) vxComboBox_SetCurSel(d.defaultBuild, again);
  else if (vxComboBox_GetCount(d.defaultBuild) > 0) vxComboBox_SetCurSel(d.defaultBuild, 0);
}

// Checks builds and environment completely before it writes to d.settings, so a refusal leaves the
// settings as they were. On false, message holds the reason and d.refusedPage the page to show.
bool ReadSettingsDialog(SettingsDialog& d, std::u16string& message) {
  message.clear();
  // Holds for the build checks that come first; the environment check replaces it with its own
  // page.
  d.refusedPage = kBuildsPage;
  const ListEditor& list = Builds(d);
  if (list.names.empty()) {
    message = Translate(u"prefs.build_none", u"there must be one build at least");
    return false;
  }
  std::vector<vx::BuildProfile> builds;
  for (size_t i = 0; i < list.names.size(); ++i) {
    const std::u16string name = vx::TrimSpaces(list.names[i]);
    if (name.empty()) {
      message = Translate(u"prefs.build_unnamed", u"a build needs a name");
      return false;
    }
    // Names are compared trimmed and in lower case, so "Debug" and " debug" count as the same
    // build.
    const std::u16string lower = vx::LowerText(name);
    for (const vx::BuildProfile& earlier : builds) {
      if (vx::LowerText(earlier.name) == lower) {
        message = vx::FormatText(Translate(u"prefs.build_twice", u"two builds are named {}"), {name});
        return false;
      }
    }
    // The flag starts as false for each build; one of them is marked as default below.
    builds.push_back(vx::BuildProfile{name, vx::TrimSpaces(list.values[i]), false});
  }
  // "APP_MODE=test" typed as a name would reach the program as APP_MODE
  // with the value "test=": the environment splits at the first "=".
  std::vector<vx::StringPair> env = ListEditorPairs(d.pages.listEditors[d.env]);
  for (const vx::StringPair& e : env) {
    if (e.key.find(u'=') != std::u16string::npos) {
      message = vx::FormatText(Translate(u"prefs.env_equals", u"{}: a variable's name cannot hold ="), {e.key});
      d.refusedPage = kRunPage;
      return false;
    }
  }
  // Brings the choice in line with the names as they are now, so that its text is one of the
  // trimmed names gathered above.
  RefreshDefaultBuildChoice(d);
  const std::u16string chosen = ComboText(d.defaultBuild);
  // An exact comparison is enough, as both sides come from the same trimmed names. Without a match
  // the first build becomes the default; there is one, since an empty list was refused above. So
  // exactly one build carries the flag.
  auto flagged = std::find_if(builds.begin(), builds.end(), [&](const vx::BuildProfile& b) { return b.name == chosen; });
  (flagged == builds.end() ? builds.front() : *flagged).isDefault = true;

  // From here on nothing is refused, and the values are written straight into the settings.
  vx::Settings& s = d.settings;
  const DialogPages& p = d.pages;
  s.builds = std::move(builds);
  s.font = vx::TrimSpaces(GetPathFieldText(p.pathFields[d.font]));
  s.working_dir = vx::TrimSpaces(GetPathFieldText(p.pathFields[d.workingDir]));
  s.vexa = vx::TrimSpaces(GetPathFieldText(p.pathFields[d.vexa]));
  s.adapter = vx::TrimSpaces(GetPathFieldText(p.pathFields[d.adapter]));
  for (const NumberRow& r : kEditorNumbers) s.*(r.value) = NumberValue(d.*(r.control));
  s.*(kUiFontSize.value) = NumberValue(d.*(kUiFontSize.control));
  ReadChecks(d, kEditorChecks);
  ReadChecks(d, kAppearanceChecks);
  ReadChecks(d, kFilesChecks);
  ReadChecks(d, kCompilerChecks);
  s.margin_click = vxComboBox_GetCurSel(d.marginClick) == 1 ? 1 : 0;
  // A theme written by hand in another case than its file ("my theme") shows
  // as the list's entry; while that entry stays chosen the name is kept as
  // the user wrote it, so OK does not rewrite a setting nobody touched.
  const std::u16string theme = ComboText(d.theme);
  // With "my theme" in the settings and "My Theme" in the list, the lookup finds that item. While
  // it stays chosen the two texts are equal and s.theme keeps its own spelling; choosing another
  // theme stores that item's text.
  const int32_t shownTheme = FindComboItem(d.theme, d.shown.theme);
  if (!theme.empty() && (shownTheme < 0 || theme != vxComboBox_GetItemText(d.theme, shownTheme))) s.theme = theme;
  const int32_t mode = vxComboBox_GetCurSel(d.themeMode);
  s.theme_mode = mode == 1 ? u"dark" : mode == 2 ? u"light" : u"system";
  // A position that has both a code and a name gives the code. With three of each, position 3 is
  // the item ChooseOrAdd appended, whose text is itself the code and is stored in lower case. An
  // empty text leaves the setting alone.
  if (const int32_t at = vxComboBox_GetCurSel(d.language);
      at >= 0 && static_cast<size_t>(at) < std::min(d.languageCodes.size(), d.languageNames.size()))
    s.language = d.languageCodes[static_cast<size_t>(at)];
  else if (const std::u16string language = ComboText(d.language); !language.empty())
    s.language = vx::LowerText(language);
  s.explorer_side = vxComboBox_GetCurSel(d.explorerSide) == 1;
  const int32_t eol = vxComboBox_GetCurSel(d.newEol);
  s.new_eol = eol == 1 || eol == 2 ? eol : 0;
  const int32_t encoding = vxComboBox_GetCurSel(d.newEncoding);
  // The inverse of the lookup in LoadSettingsDialog: item 2 gives 3. With no item selected, 1
  // (UTF-8) is stored.
  s.new_encoding = encoding >= 0 && encoding < 4 ? kEncodingOfItem[encoding] : 1;
  // Taken as typed, with leading and trailing blanks, unlike the path fields above.
  s.command_line = vxTextBox_GetText(d.commandLine);
  s.env = std::move(env);
  return true;
}

// Called from the page list and also from code, on opening and after a refusal, so it sets the
// list's selection itself. It replaces the hint, so a message for that label must be set
// afterwards.
void SelectSettingsPage(SettingsDialog& d, int32_t page) {
  if (page < 0 || page >= kSettingsPageCount) return;
  d.currentPage = page;
  ShowDialogPage(d.pages, page);
  vxListTree_SetCurSel(d.pageList, page);
  vxLabel_SetText(d.hintLabel, SettingsPageHint(page));
  LayoutSettingsDialog(d);
}

// OK and Edit as Text both read and check the controls first; Cancel skips this and leaves
// d.settings alone. If the input is refused, the function returns with the dialog open and
// d.result unchanged.
void CloseSettingsDialog(SettingsDialog& d, int32_t result) {
  if (result == kSettingsOk || result == kSettingsEditText) {
    std::u16string message;
    if (!ReadSettingsDialog(d, message)) {
      // The page is switched before the message is set, because SelectSettingsPage writes the
      // page's own hint into the same label.
      SelectSettingsPage(d, d.refusedPage);
      vxLabel_SetText(d.hintLabel, message);
      // Enter pressed in a field of another page: that page is hidden now
      // and the field lost the keyboard, which goes to the list to mend.
      VX_HOST* host = d.form ? d.form->Host : nullptr;
      const int32_t list = d.refusedPage == kRunPage ? d.env : d.builds;
      if (host && !vxHost_Focus(host) && list >= 0) vxHost_SetFocus(host, d.pages.listEditors[list].list);
      return;
    }
  }
  d.result = result;
  if (d.modal) {
    RaiseOwnerWindow(d.form);
    vxForm_EndModal(d.form, result);
  }
}

// The page list stands on the left, the page and its hint on the right, and the buttons in a
// footer across the bottom.
void LayoutSettingsDialog(SettingsDialog& d) {
  VX_WIDGET* client = vxForm_Widget(d.form);
  if (!client) return;
  VX_FORM* f = d.form;
  const int32_t W = client->width, H = client->height;
  const int32_t m = vxForm_Scale(f, 16), gap = vxForm_Scale(f, 8), listW = vxForm_Scale(f, 170);
  const int32_t footer = vxForm_Scale(f, 52), hint = vxForm_Scale(f, 22);
  const int32_t bw = vxForm_Scale(f, 104), bh = vxForm_Scale(f, 32);
  // P is the height left for a page. With a client area of 860 by 480 at scale 1 it is 480 - 16 -
  // 52 - 22 = 390; the hint then starts at 406 and the page list, 412 high, ends level with it at
  // 428.
  const int32_t P = std::max(0, H - m - footer - hint);
  vxWidget_SetBounds(d.pageList, m, m, listW, hint + P);
  const int32_t x = m + listW + m, w = std::max(0, (W - m) - x);
  LayoutDialogPages(d.pages, x, m, w, P);
  vxWidget_SetBounds(d.hintLabel, x, m + P, w, hint);
  const int32_t y = H - footer + (footer - bh) / 2;
  // Cancel and OK share one width. With 104 in a window 860 wide, Cancel starts at 740 and OK at
  // 628, which leaves the gap of 8 between them.
  const int32_t cw = DialogButtonWidth(bw, {d.cancelButton, d.okButton});
  vxWidget_SetBounds(d.editTextButton, m, y, DialogButtonWidth(bw + bw / 2, {d.editTextButton}), bh);
  vxWidget_SetBounds(d.cancelButton, W - m - cw, y, cw, bh);
  vxWidget_SetBounds(d.okButton, W - m - gap - 2 * cw, y, cw, bh);
}

// Row -1 stands for a build not yet in the list: name and options start empty, and all named
// builds count as others. buildPageOpen keeps a second page from being opened while the first one
// runs.
void EditBuildRow(SettingsDialog& d, int32_t row) {
  if (!d.form || d.buildPageOpen || d.builds < 0) return;
  ListEditor& list = Builds(d);
  const int32_t count = static_cast<int32_t>(list.names.size());
  if (row >= count || row < -1) return;
  std::vector<std::u16string> others;
  for (int32_t i = 0; i < count; ++i) {
    if (i == row) continue;
    std::u16string name = vx::TrimSpaces(list.names[static_cast<size_t>(i)]);
    if (!name.empty()) others.push_back(std::move(name));
  }
  // Name and options are copied, so the page works on its own text and the list changes only
  // through SetListEntry after a confirmed edit.
  const std::u16string name = row >= 0 ? list.names[static_cast<size_t>(row)] : std::u16string();
  const std::u16string options = row >= 0 ? list.values[static_cast<size_t>(row)] : std::u16string();
  // Without a build page nothing can be edited: the list stays as it is.
  if (!d.buildPage) return;
  d.buildPageOpen = true;
  std::u16string newName, newOptions;
  const bool ok = d.buildPage(d, d.form, row, name, options, others, newName, newOptions);
  d.buildPageOpen = false;
  // The dialog may have been destroyed while the page ran; list and form must not be touched then.
  if (!d.form) return;
  if (ok) SetListEntry(list, row, newName, newOptions);
  // Brings the dialog's window back to the front and puts the keyboard on the build list, whether
  // the page was confirmed or not.
  if (d.form->Host && d.form->Host->window) SDL_RaiseWindow(d.form->Host->window);
  if (d.form->Host) vxHost_SetFocus(d.form->Host, list.list);
}

// Without a hook to ask, removal is allowed and the row is not looked at. With one, a row outside
// the list is refused without a question.
bool ConfirmBuildRemoval(SettingsDialog& d, int32_t row) {
  if (!d.askHook || d.builds < 0) return true;
  const ListEditor& list = Builds(d);
  if (row < 0 || row >= static_cast<int32_t>(list.names.size())) return false;
  return d.askHook(d.form, vx::FormatText(Translate(u"prefs.remove_build_ask", u"Remove the build {}?"),
                                          {list.names[static_cast<size_t>(row)]}));
}
