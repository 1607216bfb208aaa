// Projects in the main window: opening one (its own session of open files
// comes back), closing it, making one from the active source file, its
// source-file list, and what running a program asks: its arguments, working
// folder and environment (from the project, or from the settings without one).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/settings/settings.h"

namespace vx {

struct MainWindow;

inline constexpr int32_t kMaxProjectSources = 5000;
inline constexpr int32_t kMaxSourceDepth = 12;

// Source files (.vexa .ve .bas .vh) below `folder`, a folder's own files
// before those of its subfolders; hidden folders and "out" (any case) are
// skipped; at most 5000 files and 12 levels below the folder.
void CollectSourceFiles(const std::string& folder, std::vector<std::u16string>& list, int32_t depth);
// The build configuration a project's session chose, as the settings spell
// it (letter case ignored), else the settings' default.
std::u16string ProjectBuildNameFor(const Settings& settings, const std::u16string& projectBuild);

bool OpenProject(MainWindow& window, const std::string& projectFile);
// False when the user cancelled closing a buffer; the project then stays open.
bool CloseProject(MainWindow& window);
bool SaveProjectSession(MainWindow& window);
// Save As Project: the open project's session, or a project made of the active source file.
bool SaveProject(MainWindow& window);
bool MakeProject(MainWindow& window);
void ReloadProjectFile(MainWindow& window);
std::u16string ProjectFirstTarget(const MainWindow& window);
std::u16string ProjectBuildName(const MainWindow& window);
const std::vector<std::u16string>& ProjectSourceFiles(MainWindow& window, bool refresh);

std::u16string ProgramArguments(const MainWindow& window);
// Stores the program's arguments in project.toml ([run] command_line) or,
// without a project, in settings.toml ([build] command_line), in place.
void SetProgramArguments(MainWindow& window, const std::u16string& text);
std::u16string ProgramWorkingDir(const MainWindow& window, const std::u16string& programPath);
std::vector<std::u16string> ProgramEnvironment(const MainWindow& window);

}  // namespace vx
