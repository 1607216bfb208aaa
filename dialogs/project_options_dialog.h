// Project Options: the open project's first build target as a user changes
// it most often (output file, command line, extra switches, copy folders,
// the Windows resource file with its manifest). The dialog only collects the
// values; reading the project file before and writing it after is the main
// window's.
#pragma once

#include <cstdint>
#include <string>

#include "core/buildrun/target.h"
#include "dialogs/list_editor.h"

struct VX_FORM;
struct VX_WIDGET;

// Control ids.
enum : int32_t {
  kProjOptCommandLine = 3,
  kProjOptSwitches = 4,
  kProjOptCopy = 5,
  kProjOptResource = 6,
  kProjOptOk = 7,
  kProjOptCancel = 8,
};

// Allocated zeroed and freed by the main window.
struct ProjectOptionsDialog {
  VX_FORM* form = nullptr;
  DialogBrowseCallback browseHook = nullptr;  // the output row's "..." button
  bool result = false;
  bool modal = false;
  std::u16string projectText;  // as read when the dialog opened
  vx::build::ProjectTarget read;
  vx::build::ProjectTarget edited;  // takes the controls' values on OK; its name stays
  VX_WIDGET* headings[3] = {};      // Project, Compiler options, Build output
  VX_WIDGET* outputLabel = nullptr;
  VX_WIDGET* commandLabel = nullptr;
  VX_WIDGET* switchesNote = nullptr;
  VX_WIDGET* switchesLabel = nullptr;
  VX_WIDGET* copyLabel = nullptr;
  VX_WIDGET* resourceLabel = nullptr;
  PathField outputField;  // kind 3: a program file to write
  VX_WIDGET* commandLineBox = nullptr;
  VX_WIDGET* switchesBox = nullptr;
  VX_WIDGET* copyBox = nullptr;
  VX_WIDGET* resourceToggle = nullptr;
  VX_WIDGET* okButton = nullptr;
  VX_WIDGET* cancelButton = nullptr;
};

// Copies `target` into read and edited and shows the dialog over `owner`;
// without a form nothing is built and the caller frees the record.
void ShowProjectOptionsDialog(ProjectOptionsDialog& dialog, VX_FORM* owner, const std::u16string& projectText,
                              const vx::build::ProjectTarget& target, const std::u16string& title);
bool RunProjectOptions(ProjectOptionsDialog& dialog);
// OK takes the controls' values into edited (texts trimmed of blanks).
void CloseProjectOptions(ProjectOptionsDialog& dialog, bool ok);
void DestroyProjectOptions(ProjectOptionsDialog& dialog);
void LayoutProjectOptions(ProjectOptionsDialog& dialog);
