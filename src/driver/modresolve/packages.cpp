// Packages, import resolution, module-folder units and runtime files.
#include "src/driver/modresolve/packages.h"

#include "platform/fs.h"
#include "platform/host.h"
#include "platform/path.h"
#include "src/toolchain/cache_store.h"
#include "src/toolchain/events.h"
#include "src/run/context.h"
#include "src/base/diag_catalogue.h"
#include "src/base/paths.h"
#include "src/driver/modresolve/project.h"
#include "src/driver/scan_mode.h"
#include "src/base/text.h"

namespace vexa {

namespace {

// The match is exact, so ResolveImport lower-cases the first path segment before asking: "STD/io"
// reaches this test as "std".
bool IsToolchainName(std::string_view pkg) { return pkg == "std" || pkg == "vendor" || pkg == "sys"; }

// Names are stored lower-cased by RegisterPackage, so the lookup ignores case. The index is also
// the owner number in the dependency, define, link and runtime rows, which ties those rows to the
// order of the package table. -1 means not registered.
int32_t PackageIndex(const CompilerContext& c, std::string_view name) {
  std::string key = AsciiLower(name);
  for (size_t i = 0; i < c.packages.packages.size(); ++i)
    if (c.packages.packages[i].name == key) return static_cast<int32_t>(i);
  return -1;
}

// A project file found while walking up from the sources is honoured only
// when this user owns it and nobody else may change it: a stranger's file in
// a shared folder such as /tmp must not steer the build.
bool TrustedProjectFile(const std::string& dir) {
  // An empty name means the folder holds no project file, and the walk goes on to its parent.
  std::string name = ProjectFileName(dir);
  if (name.empty()) return false;
  vx::FileFacts f = vx::QueryFile(JoinPath(dir, name), true);
  if (!f.exists) return false;
  if (f.ownerUid != vx::CurrentUserId() && f.ownerUid != 0) return false;
  // 0022 covers the write bits of group and others: mode 0644 passes, 0664 does not.
  if (f.mode & 0022) return false;
  return true;
}

}  // namespace

// Clearing the ready flag makes the next FindRootPackage work out the root name and folder again
// instead of handing back the stored pair.
void ResetPackageTable(CompilerContext& c) {
  c.packages = PackageTable{};
  c.packageTableReady = false;
}

// Adds a package and the rows its project file declares. Calling it again with the same folder
// changes nothing and succeeds, so each import of a package may call it; the same name with a
// second folder is an error, because one name must mean one folder for the whole run.
bool RegisterPackage(CompilerContext& c, std::string_view name, std::string_view dir, bool root) {
  std::string key = AsciiLower(name);
  std::string d = NormalizePath(dir);
  int32_t existing = PackageIndex(c, key);
  if (existing >= 0) {
    const std::string& registered = c.packages.packages[static_cast<size_t>(existing)].dir;
    if (registered == d) return true;
    ReportDiagNoRange(c.diagnostics, kVXA0149, key, registered, d);
    return false;
  }
  c.packages.packages.push_back(PackageEntry{key, d});
  int32_t index = static_cast<int32_t>(c.packages.packages.size()) - 1;
  // A package without a project file is valid: it has an entry but no dependencies, defines, link
  // needs or runtime rows.
  if (!HasProjectFile(d)) return true;
  const std::shared_ptr<const ProjectManifest> read = ReadProjectManifestShared(c, d);
  if (!read) return false;
  const ProjectManifest& m = *read;
  // The name used in the import must be the one the package gives itself. A root is exempt, since
  // FindRootPackage took its name from this same project file.
  if (!root && m.packageName != key) {
    ReportDiagNoRange(c.diagnostics, kVXA0146, key,
                      "its " + ProjectFileName(d) + " names it '" + m.packageName + "'");
    return false;
  }
  // A toolchain name is accepted only from the folder of that name directly under the toolchain's
  // package folder, so a project elsewhere cannot pose as "std".
  if (IsToolchainName(m.packageName)) {
    std::string pkgDir = ToolchainPkgDir(c);
    if (pkgDir.empty() || d != JoinPath(pkgDir, m.packageName)) {
      ReportDiagNoRange(c.diagnostics, kVXA0148, m.packageName);
      return false;
    }
  }
  PackageTable& t = c.packages;
  // Names and paths are parallel lists, joined by position k; each row carries the index of the
  // package that declared it.
  for (size_t k = 0; k < m.depNames.size(); ++k) t.dependencies.push_back({index, m.depNames[k], m.depPaths[k]});
  for (const std::string& def : m.defines) t.defines.push_back({index, def});
  for (size_t k = 0; k < m.linkModules.size(); ++k) t.vendorLinks.push_back({index, m.linkModules[k], m.linkKinds[k]});
  for (size_t k = 0; k < m.runtimeModules.size(); ++k)
    t.vendorRuntime.push_back({index, m.runtimeModules[k], m.runtimePaths[k]});
  // Only the root's overrides are kept, so a dependency cannot change the defines of another
  // package.
  if (root)
    for (size_t k = 0; k < m.depDefineScopes.size(); ++k)
      t.defineOverrides.push_back({AsciiLower(m.depDefineScopes[k]), m.depDefines[k]});
  return true;
}

// Walks up from the sources with two spellings in step: `absolute` is what gets probed, the other
// is kept for display. With "src/app" and "/w/src/app" and a project in /w, two steps set
// `absolute` to "/w" and return the normal form of "src/app/../..". When nothing is found the
// result is empty and `absolute` is unchanged.
std::string FindProjectFolder(const std::string& dir, std::string& absolute) {
  std::string shown = dir, probe = absolute;
  for (int k = 0; k < 65; ++k) {
    if (TrustedProjectFile(probe)) {
      absolute = probe;
      return NormalizePath(shown);
    }
    // The top of the file system has no parent, or is its own parent, and ends the walk before the
    // limit of 65 folders.
    const std::string up = ParentDir(probe);
    if (up.empty() || up == probe) break;
    probe = up;
    shown = JoinPath(shown, "..");
  }
  return "";
}

// Works out the root package once per table, from the folder of source 1, and answers later calls
// from the context. Without a project file the package is "main" and its folder is that of the
// sources.
bool FindRootPackage(CompilerContext& c, std::string& name, std::string& dir) {
  if (c.packageTableReady) {
    name = c.rootPackageName;
    dir = c.rootPackageDir;
    return true;
  }
  c.packageTableReady = true;
  const std::string shown = ParentDir(SourceFileName(c.sources, 1));
  std::string probe = ParentDir(SourceFilePath(c.sources, 1));
  c.rootPackageName = "main";
  c.rootPackageDir = shown;
  // On success `probe` has become the project's absolute folder, which is used for reading; the
  // stored folder keeps the spelling relative to the sources.
  if (const std::string project = FindProjectFolder(shown, probe); !project.empty()) {
    const std::shared_ptr<const ProjectManifest> m = ReadProjectManifestShared(c, probe);
    if (!m) return false;
    c.rootPackageName = m->packageName;
    c.rootPackageDir = project;
  }
  // The package root option applies only under the name "main"; a project with another name keeps
  // the folder its file was found in.
  if (c.rootPackageName == "main" && !c.options.modules.packageRoot.empty())
    c.rootPackageDir = NormalizePath(c.options.modules.packageRoot);
  name = c.rootPackageName;
  dir = c.rootPackageDir;
  // "main" gets no table entry, so PackageIndex gives -1 for it and its imports find no dependency
  // rows. ResolveImport recognises it by comparing names instead.
  if (name != "main") return RegisterPackage(c, name, dir, true);
  return true;
}

// Resolves one import in order: a relative path inside the importing package, then the importing
// package itself or a declared dependency, then the search roots and the toolchain. `out` is
// written only on success; each false follows a reported error.
bool ResolveImport(CompilerContext& c, const ImportRequest& import, std::string_view startDir,
                   std::string_view importingPackage, std::string_view importingPackageDir, ModuleRef& out) {
  const std::string& p = import.path;
  SourceRange at = SpanAt(import.offset);
  DiagnosticSink& sink = c.diagnostics;
  if (p.compare(0, 2, "./") == 0 || p.compare(0, 3, "../") == 0) {
    std::string d = JoinPath(startDir, p);
    // A root given absolute (--package-root) with sources named relative,
    // or the other way round, is compared with the folder in one form; so
    // is a root above the current folder (a project's, from a sub-folder),
    // which no relative folder below the current one lies in by its text.
    std::string folder = d, root(importingPackageDir);
    const bool rootAbove = root == ".." || root.compare(0, 3, "../") == 0;
    if (vx::IsAbsolutePath(folder) != vx::IsAbsolutePath(root) || rootAbove) {
      folder = AbsolutePath(folder);
      root = AbsolutePath(root);
    }
    // A relative import may not leave its package: with root "lib" and start folder "lib/a",
    // "../b" stays inside, while "../../x" is refused.
    if (!PathIsWithin(folder, root)) {
      ReportDiag(sink, kVXA0142, at, p, importingPackageDir);
      return false;
    }
    const std::string real = DirInAnyCase(c, d);
    if (real.empty()) {
      ReportDiag(sink, kVXA0140, at, p, d);
      return false;
    }
    // The key comes from `folder` and `root`, which are in the same form by now; the module's
    // folder is the spelling found on disk.
    out = ModuleRef{real, ModuleKey(importingPackage, PathRelativeTo(folder, root)), std::string(importingPackage),
                    std::string(importingPackageDir)};
    return true;
  }
  // "Foo/bar/baz" splits into "Foo" and "bar/baz". A path without a slash leaves `rest` empty,
  // which stands for the package's own folder.
  size_t slash = p.find('/');
  std::string first = p.substr(0, slash);
  std::string rest = slash == std::string::npos ? "" : p.substr(slash + 1);
  std::string pkg = AsciiLower(first);
  // Toolchain names skip this step, so neither a dependency nor the importing package can take
  // their place.
  if (!IsToolchainName(pkg)) {
    std::string u;
    bool found = false;
    if (pkg == AsciiLower(importingPackage)) {
      u = std::string(importingPackageDir);
      found = true;
    } else {
      // An importing package that is not registered has owner -1 and matches no dependency row.
      int32_t owner = PackageIndex(c, importingPackage);
      for (const PackageDependency& dep : c.packages.dependencies)
        if (owner >= 0 && dep.owner == owner && dep.name == pkg) {
          u = dep.dir;
          found = true;
        }
      // Registration waits until the loop is over because it may append to the dependency list
      // being walked, which would invalidate the loop. It is also what makes the dependency's own
      // rows available to its imports.
      if (found) {
        if (!DirExistsCached(c, u)) {
          ReportDiagNoRange(sink, kVXA0146, pkg, "no directory at '" + u + "'");
          return false;
        }
        if (!RegisterPackage(c, pkg, u, false)) return false;
      }
    }
    // Once the package is known the answer is final: a missing module folder is an error, and the
    // search roots are not tried.
    if (found) {
      const std::string m = rest.empty() ? u : JoinPath(u, rest);
      const std::string real = DirInAnyCase(c, m);
      if (!real.empty()) {
        out = ModuleRef{real, ModuleKey(first, rest), pkg, u};
        return true;
      }
      ReportDiag(sink, kVXA0140, at, p, m);
      return false;
    }
  }
  // Search roots come before the toolchain folder, and the first place that holds the package
  // wins. A toolchain name is looked up in the toolchain folder alone.
  std::vector<std::string> places;
  if (!IsToolchainName(pkg)) ModuleSearchRoots(c, places);
  std::string tool = ToolchainPkgDir(c);
  if (!tool.empty()) places.push_back(tool);
  std::string searched;
  for (const std::string& place : places) {
    const std::string written = JoinPath(place, first);
    const std::string v = DirInAnyCase(c, written);
    if (v.empty()) {
      if (!searched.empty()) searched += ", ";
      searched += written;
      continue;
    }
    const std::string m = DirInAnyCase(c, rest.empty() ? v : JoinPath(v, rest));
    // The package was found here but lacks the module. Later places are not tried, so one package
    // is not pieced together from several folders.
    if (m.empty()) {
      ReportDiag(sink, kVXA0140, at, p, JoinPath(v, rest));
      return false;
    }
    if (!RegisterPackage(c, pkg, v, false)) return false;
    out = ModuleRef{m, ModuleKey(first, rest), pkg, v};
    return true;
  }
  if (searched.empty()) searched = "no -i, no VEXA_PATH, and no toolchain pkg/ directory";
  ReportDiag(sink, kVXA0140, at, p, searched);
  return false;
}

// Goes the other way from ResolveImport, from a folder to a module identity. With a search root
// "/r", "/r/Foo/bar" belongs to package "foo" with "bar" as the rest; a folder under no root
// becomes a module of "main" named after its last part.
ModuleRef IdentifyModuleDir(CompilerContext& c, std::string_view dir) {
  std::string r = NormalizePath(dir);
  std::vector<std::string> places;
  ModuleSearchRoots(c, places);
  std::string tool = ToolchainPkgDir(c);
  if (!tool.empty()) places.push_back(tool);
  // Compared as absolute paths: a search root given relative to the working
  // folder holds a module named by its absolute path too.
  const std::string whole = AbsolutePath(r);
  for (const std::string& place : places) {
    const std::string root = AbsolutePath(place);
    // The root itself is passed over, as it has no first segment to serve as the package name.
    if (!PathIsWithin(whole, root) || whole == root) continue;
    std::string rel = PathRelativeTo(whole, root);
    size_t slash = rel.find('/');
    std::string first = rel.substr(0, slash);
    std::string rest = slash == std::string::npos ? "" : rel.substr(slash + 1);
    return ModuleRef{r, ModuleKey(first, rest), AsciiLower(first), JoinPath(place, first)};
  }
  return ModuleRef{r, ModuleKey("main", PathFileName(r)), "main", ParentDir(r)};
}

// Test files count only for test builds and scans, and then only in the root package; modules in
// the toolchain folder are excluded. Before the root is known, or without a package name, the
// answer is yes.
bool WantsTestFiles(CompilerContext& c, std::string_view package, std::string_view moduleDir) {
  if (!c.options.modules.buildTests && !c.scanOutput) return false;
  std::string tool = ToolchainPkgDir(c);
  if (!tool.empty() && PathIsWithin(AbsolutePath(moduleDir), AbsolutePath(tool))) return false;
  if (package.empty() || !c.packageTableReady) return true;
  return AsciiLower(package) == AsciiLower(c.rootPackageName);
}

bool UnitWantsTests(CompilerContext& c) {
  if (c.unit.fileCount < 1) return c.options.modules.buildTests;
  return WantsTestFiles(c, c.unit.package, ParentDir(SourceFilePath(c.sources, c.unit.fileIds.front())));
}

void ReportNoModuleSources(CompilerContext& c, const std::string& dir, const std::string& failure,
                           int32_t importOffset) {
  if (importOffset >= 0) ReportDiag(c.diagnostics, kVXA0147, SpanAt(importOffset), dir);
  else ReportDiagNoRange(c.diagnostics, kVXA0147, dir);
  if (!failure.empty()) AddRelatedNote(c.diagnostics, kVXA0900, SourceRange{}, "it cannot be read: " + failure);
}

// Makes the unit from a module folder: `inputs` gets the file paths and c.unit the matching ids,
// key and package. With no sources it reports and returns before touching either.
bool ResolveModuleSet(CompilerContext& c, std::string_view dir, std::vector<std::string>& inputs) {
  ModuleRef ref = IdentifyModuleDir(c, dir);
  bool tests = WantsTestFiles(c, ref.package, ref.dir);
  std::vector<std::string> names;
  std::string failure;
  ListModuleSources(ref.dir, names, tests, &failure);
  // Names from the scan are added before the empty test, so they alone can make the folder a unit.
  if (c.scanOutput) AddUnsavedModuleSources(*c.scanOutput, ref.dir, names, tests);
  if (names.empty()) {
    ReportNoModuleSources(c, ref.dir, failure);
    return false;
  }
  inputs.clear();
  c.unit.fileIds.clear();
  for (const std::string& name : names) {
    inputs.push_back(JoinPath(ref.dir, name));
    // Ids are positions in `inputs` counted from 1, so three files get 1, 2 and 3. The files have
    // to be loaded in this order for the ids to fit.
    c.unit.fileIds.push_back(static_cast<int32_t>(inputs.size()));
  }
  c.unit.key = ref.key;
  size_t dot = ref.key.rfind('.');
  c.unit.name = dot == std::string::npos ? ref.key : ref.key.substr(dot + 1);
  c.unit.fileCount = static_cast<int32_t>(names.size());
  c.unit.package = ref.package;
  c.unit.packageDir = ref.packageDir;
  c.unit.linkage = 0;
  return true;
}

// The "=" stays in the result, so "Level=2" gives "level=" and cannot match "LevelMax=2".
static std::string NamePart(std::string_view define) {
  size_t eq = define.find('=');
  return eq == std::string_view::npos ? "" : AsciiLower(define.substr(0, eq + 1));
}

void PackageDefines(const CompilerContext& c, std::string_view package, std::vector<std::string>& list) {
  list.clear();
  int32_t index = PackageIndex(c, package);
  if (index < 0) return;
  const std::string& tableName = c.packages.packages[static_cast<size_t>(index)].name;
  for (const PackageText& d : c.packages.defines)
    if (d.owner == index) list.push_back(d.text);
  // The root's overrides come last and replace in place: "LEVEL=1" with override "level=3" becomes
  // "level=3" at the same position. An override that matches nothing is appended.
  for (const PackageOverride& o : c.packages.defineOverrides) {
    if (o.package != tableName) continue;
    std::string k = NamePart(o.text);
    bool matched = false;
    for (std::string& e : list)
      if (NamePart(e) == k) {
        e = o.text;
        matched = true;
      }
    if (!matched) list.push_back(o.text);
  }
}

void UnitDefines(const CompilerContext& c, std::vector<std::string>& list) {
  PackageDefines(c, c.unit.package, list);
  if (c.unit.linkage == 1) list.push_back("VEXA_LINK_STATIC=1");
  else if (c.unit.linkage == 2) list.push_back("VEXA_LINK_DYNAMIC=1");
}

std::string VendorLinksOf(const CompilerContext& c, std::string_view package, std::string_view key) {
  int32_t index = PackageIndex(c, package);
  if (index < 0) return "";
  std::string m = StripPackagePrefix(package, key);
  for (const PackageModuleText& l : c.packages.vendorLinks)
    if (l.owner == index && AsciiLower(l.module) == m) return l.text;
  return "";
}

// A NUL is refused because system calls would end the name there and use a different one.
bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

// Appends to two parallel lists, the entry as written and its path under the module folder,
// without clearing them, so a caller can gather several modules.
void VendorRuntimeFiles(const CompilerContext& c, std::string_view package, std::string_view key,
                        std::string_view moduleDir, std::vector<std::string>& entries,
                        std::vector<std::string>& paths) {
  int32_t index = PackageIndex(c, package);
  if (index < 0) return;
  std::string m = StripPackagePrefix(package, key);
  TargetInfo info = TargetFor(c.options.codegen.target);
  for (const PackageModuleText& r : c.packages.vendorRuntime) {
    if (r.owner != index || AsciiLower(r.module) != m) continue;
    // The added newline ends the last entry too, so each search finds one and `from` moves past
    // it; blank lines are skipped.
    std::string all = r.text + "\n";
    size_t from = 0;
    while (from < all.size()) {
      size_t lf = all.find('\n', from);
      std::string e = all.substr(from, lf - from);
      from = lf + 1;
      if (e.empty()) continue;
      // The reader refuses entries that leave the module's folder; a table
      // filled some other way is held to the same rule here.
      if (!RuntimeEntryIsContained(e)) continue;
      std::string p = NormalizePath(e);
      size_t slash = p.rfind('/');
      std::string f = slash == std::string::npos ? p : p.substr(slash + 1);
      std::string d = slash == std::string::npos ? "" : p.substr(0, slash + 1);
      // A file name without a dot is a bare library name, completed for the target: "bin/foo"
      // becomes "bin/foo.dll" for format 0, "bin/libfoo.so" for 1 and "bin/libfoo.dylib"
      // otherwise.
      if (f.find('.') == std::string::npos) {
        if (TargetOs(c.options.codegen.target) == 3) continue;
        if (info.objectFormat == 0) p += ".dll";
        else if (info.objectFormat == 1) p = d + "lib" + f + ".so";
        else p = d + "lib" + f + ".dylib";
      }
      entries.push_back(e);
      paths.push_back(JoinPath(moduleDir, p));
    }
  }
}

bool CopyRuntimeFile(CompilerContext& c, const std::string& source, const std::string& destDir,
                     const std::string& shownDir, const std::string& fileName, std::string& failedSource,
                     std::string& failedDest) {
  std::string dest = JoinPath(destDir, fileName);
  // A source already in the output folder under this name needs no copy, and copying a file onto
  // itself could destroy it.
  if (AbsolutePath(dest) == AbsolutePath(source)) return true;
  const std::string shown = JoinPath(shownDir, fileName);
  // The copy made by an earlier build is left as it is, known by its bytes:
  // a library rebuilt in place within the file system's time step (a second
  // on some) keeps its size and can read as no newer than the copy.
  vx::FileFacts s = vx::QueryFile(source), d = vx::QueryFile(dest);
  if (s.exists && d.exists && s.size == d.size && SameFileBytes(source, dest)) {
    EventRuntimeLib(c.buildEvents, shown);
    return true;
  }
  std::string why;
  if (!vx::CopyFileTo(source, dest, &why)) {
    failedSource = source;
    failedDest = dest;
    return false;
  }
  EventRuntimeLib(c.buildEvents, shown);
  return true;
}

// A string shorter than n gives "", which equals none of the suffixes and avoids a wrapped start
// position.
static std::string EndsLower(const std::string& s, size_t n) { return s.size() >= n ? AsciiLower(s.substr(s.size() - n)) : ""; }

bool DeployRuntimeFiles(CompilerContext& c, const std::string& outputPath, std::string& failedSource,
                        std::string& failedDest) {
  std::string tool = ToolchainPkgDir(c);
  // The closing slash keeps a sibling such as "vendor2" from matching the prefix.
  std::string vendorPrefix = tool.empty() ? "" : AbsolutePath(JoinPath(tool, "vendor")) + "/";
  std::string destDir = ParentDir(AbsolutePath(outputPath));
  std::string shownDir = ParentDir(outputPath);
  if (!vendorPrefix.empty()) {
    for (const std::string& lib : c.linkLibraryFiles) {
      std::string m = AbsolutePath(lib);
      if (m.compare(0, vendorPrefix.size(), vendorPrefix) != 0) continue;
      std::string lower = AsciiLower(m);
      std::string r;
      // An import library stands for the DLL beside it: "x.dll.a" loses two characters to give
      // "x.dll", and "x.lib" becomes "x.dll". Other names leave `r` empty.
      if (EndsLower(m, 4) == ".dll" || EndsLower(m, 3) == ".so" || lower.find(".so.") != std::string::npos ||
          EndsLower(m, 6) == ".dylib")
        r = m;
      else if (EndsLower(m, 6) == ".dll.a")
        r = m.substr(0, m.size() - 2);
      else if (EndsLower(m, 4) == ".lib")
        r = m.substr(0, m.size() - 4) + ".dll";
      // A ".lib" with no DLL beside it ends here, as does a static archive, so nothing is copied
      // for them.
      if (r.empty() || !vx::IsRegularFile(r)) continue;
      // A shared library is copied under its soname, which is what the
      // program asks the loader for. The name comes from inside the file, so
      // only a plain file name is taken; anything else (a path, "..") falls
      // back to the library's own file name. (DLL export names are read by
      // the Windows import-library step, which this host does not build.)
      std::string copyName = PathFileName(r);
      if (EndsLower(m, 3) == ".so" || lower.find(".so.") != std::string::npos) {
        std::string so = ReadSoName(r);
        if (IsPlainFileName(so)) copyName = so;
      }
      if (!CopyRuntimeFile(c, r, destDir, shownDir, copyName, failedSource, failedDest)) return false;
    }
  }
  // These files are copied wherever they come from, under their own names; the first failure stops
  // the run with both paths filled in.
  for (const std::string& p : c.runtimeFiles) {
    std::string r = AbsolutePath(p);
    if (!CopyRuntimeFile(c, r, destDir, shownDir, PathFileName(r), failedSource, failedDest)) return false;
  }
  return true;
}

}  // namespace vexa
