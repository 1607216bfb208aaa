// The package table of a run and the module-folder unit it compiles: what
// the compile context holds of the module search, filled by the driver's
// resolver and read by the passes and tools below it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vexa {

struct PackageEntry {
  std::string name;  // lower case, unique
  std::string dir;   // normalised
};
struct PackageDependency {
  int32_t owner;
  std::string name;
  std::string dir;
};
struct PackageText {
  int32_t owner;  // index into packages
  std::string text;
};
struct PackageOverride {
  std::string package;  // lower-case dependency name
  std::string text;     // NAME=value
};
struct PackageModuleText {
  int32_t owner;
  std::string module;
  std::string text;
};

struct PackageTable {
  std::vector<PackageEntry> packages;
  std::vector<PackageDependency> dependencies;
  std::vector<PackageText> defines;
  std::vector<PackageOverride> defineOverrides;
  std::vector<PackageModuleText> vendorLinks;    // text: |static|dynamic|
  std::vector<PackageModuleText> vendorRuntime;  // text: paths joined with line feeds
};

// The module folder a unit compiles; fileCount 0 when the unit is not one.
struct ModuleUnit {
  std::string key;
  std::string name;
  int32_t fileCount = 0;
  std::vector<int32_t> fileIds;
  std::string package;
  std::string packageDir;
  int32_t linkage = 0;  // 0 not stated, 1 static, 2 dynamic
  bool needsThreadedRuntimeUnit = false;  // this unit's own code starts threads
  bool expandsDateTime = false;
};

}  // namespace vexa
