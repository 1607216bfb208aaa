// The compiler's reader of a package's project file (project.toml or
// vexa.toml): a small TOML subset, checked line by line against the tables
// and keys the compiler knows. Every bad line is one VXA0144 report.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vexa {

struct CompilerContext;
struct DiagnosticSink;

struct ProjectManifest {
  std::string dir;
  std::string packageName;
  std::vector<std::string> depNames, depPaths;
  std::vector<std::string> defines;
  std::vector<std::string> depDefineScopes, depDefines;
  std::vector<std::string> targetNames;
  std::vector<std::string> targetEntryTargets, targetEntryKeys, targetEntryValues;
  std::vector<std::string> profileNames;
  std::vector<std::string> profileEntryProfiles, profileEntryKeys, profileEntryValues;
  std::vector<std::string> linkModules, linkKinds;
  std::vector<std::string> runtimeModules, runtimePaths;
};

struct ManifestLineReader {
  std::string line;
  int32_t position = 1;  // 1-based
  std::string error;
};

enum ManifestValueKind { kMvString, kMvArray, kMvInlineTable, kMvBoolean, kMvInteger };

std::string ProjectFileName(const std::string& dir);
bool HasProjectFile(const std::string& dir);
bool ReadProjectManifest(CompilerContext& c, const std::string& dir, ProjectManifest& m);
// The same, shared: a process that compiles many times (a project command
// runs the compiler once per target) reads a project file once while it
// stays the same file (same identity, size and write time); nullptr when
// it is refused, after its reports.
std::shared_ptr<const ProjectManifest> ReadProjectManifestShared(CompilerContext& c, const std::string& dir);
// The same over a diagnostic sink alone (the reader needs nothing else).
bool ReadProjectManifestInto(DiagnosticSink& sink, const std::string& dir, ProjectManifest& m);
bool ManifestReadKey(ManifestLineReader& r, std::string& key);
bool ManifestReadValue(ManifestLineReader& r, std::string& value, ManifestValueKind& kind);
std::string ManifestVendorRuntime(ProjectManifest& m, const std::string& table, const std::string& value,
                                  ManifestValueKind kind);
inline void FreeProjectManifest(ProjectManifest& m) { m = ProjectManifest{}; }
// A path a project file names (a dependency, a target's main, sources,
// output, copy_to and libpaths), taken from the project's folder. Project
// files are shared with Windows users, who write 'src\main.vexa': in them a
// backslash is a separator, as vxEdit reads it too.
std::string JoinProjectPath(std::string_view dir, std::string_view written);

}  // namespace vexa
