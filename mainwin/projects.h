// Projects in the main window: opening one (its own session of open files
// comes back), closing it, making one from the active source file, its
// source-file list, and what running a program asks: its arguments, working
// folder and environment (from the project, or from the settings without one).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "mainwin/window_state.h"

namespace vx {

struct MainWindow;



bool OpenProject(MainWindow& window, const std::string& projectFile);
// False when the user cancelled closing a buffer; the project then stays open.
bool CloseProject(MainWindow& window);
bool SaveProjectSession(MainWindow& window);
// Save As Project: the open project's session, or a project made of the active source file.
bool SaveProject(MainWindow& window);
bool MakeProject(MainWindow& window);
void ReloadProjectFile(MainWindow& window);
std::u16string ProjectFirstTarget(const MainWindow& window);

std::u16string ProgramArguments(const MainWindow& window);
// Stores the program's arguments in project.toml ([run] command_line) or,
// without a project, in settings.toml ([build] command_line), in place.
// False when the file was left as it was and the status line says why
// (its tab has unsaved edits, it does not parse, it could not be written).
bool SetProgramArguments(MainWindow& window, const std::u16string& text);
std::u16string ProgramWorkingDir(const MainWindow& window, const std::u16string& programPath);
std::vector<std::u16string> ProgramEnvironment(const MainWindow& window);

}  // namespace vx
