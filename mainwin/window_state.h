// Answers read off the window record alone, which parts of every layer ask:
// the compiler in force, a command's shortcut, menu and caption as menus
// show them, the project's build configuration and its source files. They need nothing of
// the window but its record and the core modules, so they stand with it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/settings/settings.h"

namespace vx {

struct MainWindow;

// The compiler in force: [compiler] vexa, else vexa on the PATH, else beside the IDE.
std::string CompilerPath(const MainWindow& window);
// The shortcut of a command as menus show it ("Ctrl+Shift+O"), "" for none.
std::u16string GetShortcutText(const MainWindow& window, int32_t commandId);
// The catalogue's menu of a command (0 File .. 7 Help), -1 for an unknown id.
int64_t CommandMenu(const MainWindow& window, int32_t id);
// The Design menu's commands that need no design in front: New Form, New
// Report, the project's theme, resources and languages.
bool NeedsNoDesign(int32_t id);
// File > Close All's caption: with a project open it says that the project
// closes too.
std::u16string CloseAllCaption(const MainWindow& window);

inline constexpr int32_t kMaxProjectSources = 5000;
inline constexpr int32_t kMaxSourceDepth = 12;
// Source files (HasSourceExtension) below `folder`, a folder's own files
// before those of its subfolders; hidden folders and "out" (any case) are
// skipped; at most 5000 files and 12 levels below the folder. A folder is
// walked once, however many links lead to it.
void CollectSourceFiles(const std::string& folder, std::vector<std::u16string>& list, int32_t depth);
// The build configuration a project's session chose, as the settings spell
// it (letter case ignored), else the settings' default.
std::u16string ProjectBuildNameFor(const Settings& settings, const std::u16string& projectBuild);
// The open project's build configuration; "" without a project.
std::u16string ProjectBuildName(const MainWindow& window);
// The open project's source files, collected again when `refresh` is set.
const std::vector<std::u16string>& ProjectSourceFiles(MainWindow& window, bool refresh);

}  // namespace vx
