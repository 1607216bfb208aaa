// Project files (project.toml or vexa.toml): finding and reading the part
// the IDE needs, the text of a new project, splitting a run command line,
// and the per-project session files with their migration and clean-up.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace vx {

struct ProjectTarget {
  std::u16string name;       // the key under [target]
  std::u16string main;       // "" when missing or when the target is not a table
  std::u16string subsystem;  // as written ('console', 'gui'); "" when missing
  bool operator==(const ProjectTarget&) const = default;
};

struct Project {
  std::string path;  // as given to LoadProject
  std::u16string name;
  std::vector<ProjectTarget> targets;  // in file order
  std::u16string command_line;
};

// The folder of the project file.
std::string ProjectDir(const std::string& projectFile);
// The last name of that folder.
std::string ProjectFolderName(const std::string& projectFile);
// The last name is "project.toml" or "vexa.toml" (with case here).
bool IsProjectFileName(const std::string& path);
// The extensions of vexa source files, lower case and without the full stop:
// the explorer lists these files, the editor treats them as sources and the
// file dialogs' source filters offer them, all from this one list.
inline constexpr std::array<std::u16string_view, 4> kSourceExtensions = {u"vexa", u"ve", u"bas", u"vh"};
// Whether the file name ends in one of kSourceExtensions (letter case
// ignored); a name whose only full stop starts it has none.
bool HasSourceExtension(std::u16string_view path);
// project.toml in the folder, else vexa.toml, else "".
std::string FindProjectFile(const std::string& folder);
// Refuses a folder holding both files; the failure text is meant for the user.
Result<Project> LoadProject(const std::string& projectFile);
Result<Project> ParseProject(std::u16string_view text, const std::string& projectFile);
// The position of the target named exactly `name`, or -1.
int TargetIndex(const Project& project, std::u16string_view name);
// The target's main file joined to the project folder; "" without one.
std::string TargetMainFile(const Project& project, std::u16string_view targetName);
// Where `vexa build` writes a target's file when the target names no
// output, relative to the project folder: out/ and the file named after the
// target (the name in lower case, as vexa reads it) as the target's `kind`
// names it: a program, or for 'dll' and 'lib' a shared or static library.
std::u16string DefaultProgramOutput(std::u16string_view targetName, std::u16string_view kind = {});
// The text of a new project file; `kind` is the target's kind key ('dll',
// 'lib' or none) that the caller sets, for the hint of where the file goes.
std::u16string NewProjectToml(std::u16string_view packageName, std::u16string_view targetName,
                              std::u16string_view mainFile, std::u16string_view kind = {});
// Program arguments by the Windows rules (quotes, backslashes before quotes).
std::vector<std::u16string> SplitCommandLine(std::u16string_view text);
// "<folder name>-<8 hex digits of FNV-1a of the path>".
std::string ProjectSessionStem(const std::string& projectFile);
// <configDir>/projects/<stem>.session.toml.
std::string ProjectSessionPath(const std::string& configDir, const std::string& projectFile);
// Turns old per-project files into session files; returns how many were migrated.
int MigrateOldProjectSessions(const std::string& configDir);
// Deletes session files whose project file is gone; returns how many.
int PruneProjectSessions(const std::string& configDir);

}  // namespace vx
