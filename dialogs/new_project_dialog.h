// New Project: a folder, a project name, a main source file and a kind
// (console program, GUI program, DLL, library). A folder that already holds
// a project file turns the dialog into an Open dialog for that project. The
// dialog only collects and checks the answers; the main window creates the
// files or opens the project afterwards.
#pragma once

#include <cstdint>
#include <string>

#include "dialogs/list_editor.h"

struct VX_FORM;
struct VX_WIDGET;

// Control ids.
enum : int32_t {
  kNewProjName = 2,
  kNewProjMain = 3,
  kNewProjKind = 4,
  kNewProjCreate = 5,
  kNewProjCancel = 6,
};
// Kinds, in the order the choice lists them.
enum : int32_t { kNewConsoleProgram = 0, kNewGuiProgram = 1, kNewDll = 2, kNewLibrary = 3 };

// Allocated zeroed and freed by the main window.
struct NewProjectDialog {
  VX_FORM* form = nullptr;
  DialogBrowseCallback browseHook = nullptr;  // the folder field's "..." button
  bool result = false;
  bool modal = false;
  PathField folderField;  // kind 2: a folder
  VX_WIDGET* nameBox = nullptr;
  VX_WIDGET* mainBox = nullptr;
  VX_WIDGET* kindChoice = nullptr;
  VX_WIDGET* labels[4] = {};  // Folder, Name, Main file, Kind
  VX_WIDGET* message = nullptr;
  VX_WIDGET* createButton = nullptr;  // "Create", or "Open" for an existing project
  VX_WIDGET* cancelButton = nullptr;
  std::u16string folder;    // read back on Create/Open, trimmed
  std::u16string name;
  std::u16string mainFile;  // relative to the folder
  int32_t kind = kNewConsoleProgram;
  std::u16string existingProject;  // project.toml or vexa.toml found in the folder
};

// Without a form nothing is built; the caller frees the record.
void ShowNewProjectDialog(NewProjectDialog& dialog, VX_FORM* owner, const std::u16string& folder,
                          const std::u16string& name, const std::u16string& mainFile);
// Looks for a project file in the folder and captions the button after it.
void RefreshNewProject(NewProjectDialog& dialog);
bool RunNewProject(NewProjectDialog& dialog);
// Create/Open checks the answers; a failed check leaves the dialog open with the reason.
void CloseNewProject(NewProjectDialog& dialog, bool ok);
void DestroyNewProject(NewProjectDialog& dialog);
void LayoutNewProject(NewProjectDialog& dialog);
