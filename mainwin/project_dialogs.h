// The main window's side of Project Options and New Project: the Project
// cell's click (New Project first when no project is open), what the
// dialogs are given, and what their answers do to project.toml, the main
// file and the resource files. project.toml is edited in place, and only
// when the file on disk is still the text the dialog started from.
#pragma once

#include <cstdint>
#include <string>

struct VX_FORM;

namespace vx {

struct MainWindow;

void ProjectOptionsCommand(MainWindow& window);
// The New Project dialog from open to close; true when a project was created or opened.
bool NewProjectCommand(MainWindow& window);
void OpenProjectOptions(MainWindow& window);
void FinishProjectOptions(MainWindow& window, bool ok);
void OpenNewProjectDialog(MainWindow& window);
// True when a project was created or opened.
bool FinishNewProjectDialog(MainWindow& window, bool ok);
// The browse hook of both dialogs: kind 2 (a folder) asks the save dialog;
// other kinds resolve a relative text against the project folder first and
// give an answer inside that folder back relative to it.
std::u16string ProjectRelativeBrowse(VX_FORM* form, int32_t kind, const std::u16string& current);

}  // namespace vx
