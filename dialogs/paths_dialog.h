// The Paths and Defines dialog: the four list-valued parts of one build's
// compiler switches (include folders, libraries, library folders, defines),
// edited in four inline list editors. It never sees option syntax, only the
// BuildSwitches lists, and changes them only on OK.
#pragma once

#include <cstdint>

#include "core/buildrun/cmdline.h"
#include "dialogs/dialog_pages.h"

struct VX_FORM;
struct VX_WIDGET;

// Allocated zeroed by its opener, its kit record empty (InitDialogPagesRecord).
struct PathsDialog {
  VX_FORM* form = nullptr;
  bool result = false;
  bool running = false;
  DialogPages pages;
  int32_t includes = -1;        // list editor indexes in pages
  int32_t libraries = -1;
  int32_t libraryFolders = -1;
  int32_t defines = -1;
  VX_WIDGET* okButton = nullptr;      // id 4
  VX_WIDGET* cancelButton = nullptr;  // id 5
};

// Builds and shows the dialog over `owner` (not yet modal); the form stays
// none when no window can be made.
void ShowPathsDialog(PathsDialog& dialog, VX_FORM* owner, const vx::BuildSwitches& switches);
// Runs the modal loop; the result.
bool RunPathsDialog(PathsDialog& dialog);
// The four lists written back: names trimmed, empty ones dropped.
void ReadPathsDialog(PathsDialog& dialog, vx::BuildSwitches& switches);
// Stores the result and ends a running loop with it.
void ClosePathsDialog(PathsDialog& dialog, bool ok);
// Destroys the form and releases the kit record.
void DestroyPathsDialog(PathsDialog& dialog);
