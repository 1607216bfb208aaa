// The build configuration dialog ("Build"): one [[builds]] entry, its name
// and its options text, shown as controls. The options are taken apart into
// BuildSwitches and written back from them, so switches without a control
// of their own survive in "More compiler options". The Paths and Defines
// dialog, opened from here, edits the switches' four lists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/buildrun/cmdline.h"
#include "dialogs/dialog_pages.h"

struct VX_FORM;
struct VX_WIDGET;
struct PathsDialog;
struct SettingsDialog;

// Allocated zeroed by the caller, its kit record empty (InitDialogPagesRecord).
struct BuildDialog {
  VX_FORM* form = nullptr;
  int32_t row = -1;  // the caller's row being edited; -1 for a new build
  std::vector<std::u16string> otherNames;
  bool result = false;
  bool running = false;
  std::u16string name;     // result: trimmed
  std::u16string options;  // result
  vx::BuildSwitches switches;
  DialogPages pages;
  VX_WIDGET* nameBox = nullptr;
  VX_WIDGET* optimisation = nullptr;
  VX_WIDGET* subsystem = nullptr;
  VX_WIDGET* runtimeChecks = nullptr;
  VX_WIDGET* debugInfo = nullptr;
  VX_WIDGET* sanitizeAddress = nullptr;
  VX_WIDGET* multithreaded = nullptr;
  VX_WIDGET* warnAll = nullptr;
  VX_WIDGET* warnPedantic = nullptr;
  VX_WIDGET* warningsAsErrors = nullptr;
  VX_WIDGET* moreOptions = nullptr;
  VX_WIDGET* pathsButton = nullptr;
  VX_WIDGET* message = nullptr;
  VX_WIDGET* okButton = nullptr;      // id 4
  VX_WIDGET* cancelButton = nullptr;  // id 5
  PathsDialog* pathsDialog = nullptr;  // the open Paths and Defines dialog
};

// Builds and shows the window (not yet modal); the form stays none when no
// window can be made, and the caller frees the record.
void CreateBuildPage(BuildDialog& dialog, VX_FORM* owner, int32_t row, const std::u16string& name,
                     const std::u16string& options, const std::vector<std::u16string>& otherNames);
bool RunBuildDialog(BuildDialog& dialog);
// OK checks the name (not empty, not another build's) and takes the
// controls' values; a failed check shows why and leaves the dialog open.
void AcceptBuildDialog(BuildDialog& dialog, bool ok);
// Destroys a still open Paths and Defines dialog, then the dialog's form.
void FreeBuildDialogWindows(BuildDialog& dialog);
// Releases the record's kit arrays (the texts go with the record).
void FreeBuildPageRecord(BuildDialog& dialog);
// The "Paths and Defines..." button: opens, runs and finishes that dialog.
void OpenPathsDialog(BuildDialog& dialog);
void FinishPathsDialog(BuildDialog& dialog, bool ok);

// SplitChoices without its first item (empty for a text without "|").
std::vector<std::u16string> ChoicesAfterFirst(const std::u16string& text);
// Item `index` of SplitChoices(text), or its first item when out of range.
std::u16string ChoiceAt(const std::u16string& text, int32_t index);

// The Settings dialog's build page: the whole life of one build dialog over
// `owner`; true after OK with the edited name and options.
bool RunBuildPage(SettingsDialog& settings, VX_FORM* owner, int32_t row, const std::u16string& name,
                  const std::u16string& options, const std::vector<std::u16string>& otherNames,
                  std::u16string& nameOut, std::u16string& optionsOut);
