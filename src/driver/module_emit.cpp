#include "src/driver/module_emit.h"

#include <cmath>
#include <cstdio>

#include "platform/fs.h"
#include "platform/interrupt.h"
#include "platform/os.h"
#include "src/base/diag_ids.h"
#include "src/base/diagnostics.h"
#include "src/base/paths.h"
#include "src/base/source.h"
#include "src/base/text.h"
#include "src/lexer/keywords.h"
#include "src/toolchain/cache_store.h"
#include "src/toolchain/unit_cache.h"
#include "src/run/context.h"
#include "src/driver/docgen.h"
#include "src/driver/driver.h"
#include "src/driver/link.h"
#include "src/driver/modbuild.h"
#include "src/driver/modresolve/packages.h"
#include "src/run/passtimes.h"
#include "src/run/module_table.h"

namespace vexa {

std::string ModuleImportPath(CompilerContext& c, const std::string& dir) {
  const ModuleRef ref = IdentifyModuleDir(c, dir);
  if (ref.package == "main") {
    // A module of the project being built is imported by the project's
    // package name, which "main" (the package of files without a project)
    // would not find.
    std::string rootName, rootDir;
    if (FindRootPackage(c, rootName, rootDir) && rootName != "main") {
      const std::string root = AbsolutePath(rootDir), here = AbsolutePath(ref.dir);
      if (PathIsWithin(here, root) && AsciiLower(here) != AsciiLower(root))
        return rootName + "/" + PathRelativeTo(here, root);
    }
    return "main/" + PathFileName(ref.dir);
  }
  // The folders as they are spelt on disk, not the lower-cased key: on a
  // file system that tells letter cases apart only that spelling finds the
  // module again.
  return PathRelativeTo(AbsolutePath(ref.dir), ParentDir(AbsolutePath(ref.packageDir)));
}

std::string MakeBuildTempDir() {
  std::string base = vx::GetEnvVar("TEMP");
  if (base.empty()) base = vx::GetEnvVar("TMPDIR");
  if (base.empty()) base = "/tmp";
  char stamp[16];
  const auto micros = static_cast<uint64_t>(std::llround(NowSeconds() * 1000000.0));
  std::snprintf(stamp, sizeof stamp, "%X", static_cast<unsigned>(micros & 0xFFFFFFFFu));
  for (int attempt = 0; attempt <= 999; ++attempt) {
    const std::string dir = JoinPath(base, std::string("vexa-") + stamp + "-" + std::to_string(attempt));
    if (vx::CreateNewPrivateDir(dir)) return dir;
  }
  return "";
}

std::string MakeWatchedBuildTempDir(const std::string& file) {
  // Made and watched in one step: a run interrupted later leaves no
  // private folder of half-written files behind.
  return vx::AsOneInterruptStep([&] {
    std::string dir = MakeBuildTempDir();
    if (!dir.empty()) {
      vx::RemoveOnInterrupt(JoinPath(dir, file));
      vx::RemoveEmptyFolderOnInterrupt(dir);
    }
    return dir;
  });
}

int32_t EmitModuleInterface(CompilerContext& c, const std::string& dir, int32_t& exitCode) {
  std::string path = AbsolutePath(dir);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  std::vector<std::string> names;
  std::string unreadable;
  ListModuleSources(path, names, false, &unreadable);
  if (names.empty()) {
    ReportNoModuleSources(c, path, unreadable);
    exitCode = 1;
    return -1;
  }
  // The module is reached through an import of its folder's name, and a
  // build drops an import it cannot read without a word (the file that
  // holds it is no file of the user's here): a name no import can spell is
  // said as the module's own file would have it said.
  const std::string name = PathFileName(path);
  const std::string badName = !IsImportName(name) ? "'" + name + "' is not a valid name"
                              : IsKeywordText(name) ? "'" + name + "' is a keyword"
                                                    : std::string();
  if (!badName.empty()) {
    ReportDiagNoRange(c.diagnostics, kVXA0364, "#module", badName);
    exitCode = 1;
    return -1;
  }
  // A module of the package "main" is reached from beside its folder.
  const bool own = IdentifyModuleDir(c, path).package == "main";
  (void)LoadSourceOverlay(c.sources, JoinPath(ParentDir(path), "__vxa_emit_vxi__.vexa"),
                          "#import \"" + (own ? "./" + PathFileName(path) : ModuleImportPath(c, path)) + "\"\n");

  CompilerOptions& o = c.options;
  const std::string buildDir = MakeBuildTempDir();
  const std::string folder = buildDir.empty() ? vx::GetEnvVar("TEMP") : buildDir;
  o.output.outputPath = JoinPath(folder.empty() ? std::string(".") : folder, "vexa-emit-vxi");
  o.link.noCopyLibs = true;
  // Nothing is linked, so a toolkit module's interface and documentation
  // need no shared library built.
  o.link.linksNothing = true;

  UnitPlan plan;
  if (const std::string root = UsableModCacheRoot(c); !root.empty()) {
    plan.cacheDir = JoinPath(root, "modules");
    plan.argSignature = UnitArgSignature(c);
  }
  TextList objects, temporaries;
  int32_t failure = 0;
  bool built = ResolveModuleGraph(c) && CompileModules(c, plan, objects, temporaries, failure);
  // Entries are stored only once every object of the build exists.
  const int32_t reaped = ReapObjectJobs(c);
  if (reaped != 0 && failure == 0) failure = reaped;
  if (built && failure == 0 && !HasErrors(c.diagnostics)) {
    // Objects built without a library would link without it from the cache.
    if (c.librariesLeftOut == 0) StoreUnitCacheEntries(c, plan, objects);
  } else {
    built = false;
  }
  DeleteTempFiles(c, temporaries);
  if (!buildDir.empty()) (void)RemoveTree(buildDir);
  if (!built) {
    exitCode = failure != 0 ? failure : 1;
    return -1;
  }
  const std::string want = AsciiLower(path);
  for (size_t m = 0; m < c.modules.dirs.size(); ++m)
    if (AsciiLower(AbsolutePath(c.modules.dirs[m])) == want) {
      exitCode = 0;
      return static_cast<int32_t>(m);
    }
  ReportDiagNoRange(c.diagnostics, kVXA0152);
  exitCode = 2;
  return -1;
}

int32_t PrintModuleInterface(CompilerContext& c, const std::string& dir) {
  if (!c.options.modules.emitInterface) return GenerateApiDocs(c, dir, c.options.modules.docDir);
  int32_t exitCode = 0;
  const int32_t m = EmitModuleInterface(c, dir, exitCode);
  if (m < 0) return exitCode;
  PrintModeText(c, c.modules.texts[static_cast<size_t>(m)]);
  return 0;
}

}  // namespace vexa
