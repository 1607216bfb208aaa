// Module search places, packages and import resolution, module-folder units
// and vendor runtime files. All state lives in the run's CompilerContext.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "src/base/source.h"
#include "src/run/package_table.h"

namespace vexa {

struct CompilerContext;

// A resolved module folder.
struct ModuleRef {
  std::string dir;         // normalised
  std::string key;         // e.g. std.containers.array
  std::string package;     // lower case
  std::string packageDir;
};

// One #import as the resolver sees it.
struct ImportRequest {
  std::string path;    // as written between the quotes
  int32_t offset = 0;  // global offset of the directive
};

// Module keys.
std::string ModuleKey(std::string_view package, std::string_view relativePath);
std::string StripPackagePrefix(std::string_view package, std::string_view key);

// Search places.
void ModuleSearchRoots(const CompilerContext& c, std::vector<std::string>& list);
std::string ToolchainPkgDir(CompilerContext& c);
void ModuleSearchDirs(CompilerContext& c, std::vector<std::string>& roots, std::string& packageDir);
bool DirExistsCached(CompilerContext& c, const std::string& path);
// The folder `path` names, spelt as it is on disk where a part of it is
// written in other letter case than its folder; "" when there is none.
std::string DirInAnyCase(CompilerContext& c, const std::string& path);
void EnableDirCache(CompilerContext& c);
void DisableDirCache(CompilerContext& c);
bool IsTestFileName(std::string_view name);
// Appends the folder's source-file names in case-insensitive order; a
// folder that cannot be read gives none, and `failure` (when given) what
// the system said.
void ListModuleSources(const std::string& dir, std::vector<std::string>& list, bool admitTests,
                       std::string* failure = nullptr);
// Puts a file name into such a list at its place, when it names a source
// file the list takes.
void AddModuleSource(std::vector<std::string>& list, const std::string& name, bool admitTests);
// VXA0147 for a module folder that gave no source files, at the #import at
// `importOffset` (none when negative), with a note of what the system said
// when the folder could not be read.
void ReportNoModuleSources(CompilerContext& c, const std::string& dir, const std::string& failure,
                           int32_t importOffset = -1);

// The import path ("vendor/vxControls/vxTextBox") of a module of the
// toolchain's packages that declares a public name of this lower-case
// text; "" when none does. The packages are read once per process, at the
// first call, which only an undeclared name makes.
std::string ToolchainModuleOfName(CompilerContext& c, std::string_view lowerName);

// Packages.
void ResetPackageTable(CompilerContext& c);
bool FindRootPackage(CompilerContext& c, std::string& name, std::string& dir);
// The project folder of files in `dir`: the nearest of `dir` and up to 64
// folders above it that holds a project file this user may trust, written
// as `dir` is written (the parent of src is src/.., normalised, and of "."
// ".."); `absolute` is `dir` as an absolute path on the way in and the
// found folder's on the way out. "" when there is none.
std::string FindProjectFolder(const std::string& dir, std::string& absolute);
bool RegisterPackage(CompilerContext& c, std::string_view name, std::string_view dir, bool root);
bool ResolveImport(CompilerContext& c, const ImportRequest& import, std::string_view startDir,
                   std::string_view importingPackage, std::string_view importingPackageDir, ModuleRef& out);
ModuleRef IdentifyModuleDir(CompilerContext& c, std::string_view dir);

// Module-folder units.
bool ResolveModuleSet(CompilerContext& c, std::string_view dir, std::vector<std::string>& inputs);
bool WantsTestFiles(CompilerContext& c, std::string_view package, std::string_view moduleDir);
bool UnitWantsTests(CompilerContext& c);
void PackageDefines(const CompilerContext& c, std::string_view package, std::vector<std::string>& list);
void UnitDefines(const CompilerContext& c, std::vector<std::string>& list);

// Vendor libraries and runtime files.
std::string VendorLinksOf(const CompilerContext& c, std::string_view package, std::string_view key);
void VendorRuntimeFiles(const CompilerContext& c, std::string_view package, std::string_view key,
                        std::string_view moduleDir, std::vector<std::string>& entries,
                        std::vector<std::string>& paths);
bool CopyRuntimeFile(CompilerContext& c, const std::string& source, const std::string& destDir,
                     const std::string& shownDir, const std::string& fileName, std::string& failedSource,
                     std::string& failedDest);
bool DeployRuntimeFiles(CompilerContext& c, const std::string& outputPath, std::string& failedSource,
                        std::string& failedDest);
// Whether a runtime entry stays inside its module's folder once normalised.
bool RuntimeEntryIsContained(std::string_view entry);
// The soname of a 64-bit little-endian ELF shared library, "" when none.
std::string ReadSoName(const std::string& path);
// Whether a name read from a library (export name, soname) is a plain file name.
bool IsPlainFileName(std::string_view name);

}  // namespace vexa
