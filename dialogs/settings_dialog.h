// The Settings dialog: settings.toml edited through seven pages instead of
// its text. It works on a copy of a Settings record; nothing is applied while
// it is open. OK and Edit as Text check the builds list and take the values
// over into the copy; the main window then saves and re-applies the file.
// Cancel and the close box change nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "dialogs/dialog_pages.h"

struct VX_FORM;
struct VX_WIDGET;

inline constexpr int32_t kSettingsPageCount = 7;
enum : int32_t { kSettingsCancel = 0, kSettingsOk = 1, kSettingsEditText = 2 };

struct SettingsDialog;

// The build configuration page for one row of the builds list: shown over
// `owner`, run modally, true after OK with the edited name and options. The
// row is -1 for a new build; `otherNames` are the other rows' names. While no
// such page is installed, Add and Modify on the builds list do nothing.
using SettingsBuildPageHook = bool (*)(SettingsDialog& dialog, VX_FORM* owner, int32_t row,
                                       const std::u16string& name, const std::u16string& options,
                                       const std::vector<std::u16string>& otherNames, std::u16string& nameOut,
                                       std::u16string& optionsOut);

// The dialog's record: allocated zeroed by the main window and freed by it
// after DestroySettingsDialog.
struct SettingsDialog {
  VX_FORM* form = nullptr;
  vx::Settings settings;  // the working copy
  vx::Settings shown;     // what the dialog was shown with: the working copy's changes are told from it
  int32_t result = kSettingsCancel;
  bool modal = false;
  DialogBrowseCallback browseHook = nullptr;
  bool (*askHook)(VX_FORM* form, const std::u16string& question) = nullptr;  // true for Yes
  std::vector<std::u16string> themeNames;
  std::vector<std::u16string> languageNames;  // shown: each language by its own name ("Deutsch")
  std::vector<std::u16string> languageCodes;  // written: the code of the name at the same place ("de")
  std::u16string compilerInForce;
  std::u16string adapterInForce;
  int32_t currentPage = 0;
  int32_t firstPage = 0;  // outside 0..6 means 0
  int32_t refusedPage = 3;  // the page holding what the last failed check refused
  VX_WIDGET* pageList = nullptr;
  DialogPages pages;
  VX_WIDGET* hintLabel = nullptr;
  VX_WIDGET* editTextButton = nullptr;  // id 3
  VX_WIDGET* okButton = nullptr;        // id 4
  VX_WIDGET* cancelButton = nullptr;    // id 5
  // Editor
  int32_t font = -1;  // path field index
  VX_WIDGET* fontSize = nullptr;
  VX_WIDGET* lineSpacing = nullptr;
  VX_WIDGET* tabSize = nullptr;
  VX_WIDGET* marginClick = nullptr;
  VX_WIDGET* useTabs = nullptr;
  VX_WIDGET* lineNumbers = nullptr;
  VX_WIDGET* whitespace = nullptr;
  VX_WIDGET* wrap = nullptr;
  VX_WIDGET* caretLine = nullptr;
  VX_WIDGET* indentGuides = nullptr;
  VX_WIDGET* foldMargin = nullptr;
  VX_WIDGET* autoIndent = nullptr;
  VX_WIDGET* autoEnd = nullptr;
  VX_WIDGET* codetips = nullptr;
  VX_WIDGET* doubleComment = nullptr;
  // Appearance
  VX_WIDGET* theme = nullptr;
  VX_WIDGET* themeMode = nullptr;
  VX_WIDGET* uiFontSize = nullptr;
  VX_WIDGET* language = nullptr;
  VX_WIDGET* explorerSide = nullptr;
  VX_WIDGET* showMenu = nullptr;
  VX_WIDGET* showProject = nullptr;
  VX_WIDGET* tabStrip = nullptr;
  VX_WIDGET* showSettings = nullptr;
  VX_WIDGET* explorer = nullptr;
  VX_WIDGET* showKeys = nullptr;
  VX_WIDGET* singleInstance = nullptr;
  VX_WIDGET* hideGenerated = nullptr;
  // Files
  VX_WIDGET* newEol = nullptr;
  VX_WIDGET* newEncoding = nullptr;
  VX_WIDGET* saveBeforeBuild = nullptr;
  VX_WIDGET* trimTrailing = nullptr;
  // Builds
  VX_WIDGET* defaultBuild = nullptr;
  int32_t builds = -1;  // list editor index
  // Run
  VX_WIDGET* commandLine = nullptr;
  int32_t workingDir = -1;  // path field index
  int32_t env = -1;         // list editor index
  // Compiler
  int32_t vexa = -1;  // path field index
  VX_WIDGET* compilerInfo = nullptr;
  VX_WIDGET* runInTerminal = nullptr;
  // Debugger
  int32_t adapter = -1;  // path field index
  VX_WIDGET* adapterInfo = nullptr;
  // The build configuration page; open is true while it runs (at most one).
  SettingsBuildPageHook buildPage = nullptr;
  bool buildPageOpen = false;
};

// Copies the settings into the working copy, builds and shows the form on
// the first page. Without a form nothing is built; the caller frees the record.
void ShowSettingsDialog(SettingsDialog& dialog, VX_FORM* owner, const vx::Settings& settings);
// Runs the modal loop; the result: 0 Cancel, 1 OK, 2 Edit as Text.
int32_t RunSettingsDialog(SettingsDialog& dialog);
void DestroySettingsDialog(SettingsDialog& dialog);
// Checks the builds list and the environment's names and takes every
// control's value into the working copy; on failure the message says why,
// refusedPage names the page to mend, and the copy is left as it was.
bool ReadSettingsDialog(SettingsDialog& dialog, std::u16string& message);
// Fills the controls from the working copy.
void LoadSettingsDialog(SettingsDialog& dialog);
void SelectSettingsPage(SettingsDialog& dialog, int32_t page);
// "" for a page outside 0..6.
std::u16string SettingsPageName(int32_t page);
std::u16string SettingsPageHint(int32_t page);
// OK (1) and Edit as Text (2) check first and stay open on a failure; 0 ends at once.
void CloseSettingsDialog(SettingsDialog& dialog, int32_t result);
void LayoutSettingsDialog(SettingsDialog& dialog);
// Refills "Build default" with the builds list's names, keeping the choice.
void RefreshDefaultBuildChoice(SettingsDialog& dialog);
// The builds list's edit step for a row (-1 for a new build).
void EditBuildRow(SettingsDialog& dialog, int32_t row);
// The builds list's remove check: asks before a build is removed.
bool ConfirmBuildRemoval(SettingsDialog& dialog, int32_t row);
