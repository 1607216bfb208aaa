#include "src/driver/ppconfig.h"

#include <string>

#include "platform/host.h"
#include "src/run/context.h"
#include "src/base/paths.h"
#include "src/base/text.h"
#include "src/cimport/cinclude.h"
#include "src/driver/modresolve/packages.h"
#include "src/driver/unit_front.h"
#include "src/modules/interface_bind.h"
#include "src/parse/prelude.h"

namespace vexa {

namespace {

// The name a plain source file gives its unit: the file name without its
// extension.
std::string FileStem(std::string_view path) {
  std::string name = PathFileName(path);
  size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

bool CompilingModuleUnit(const CompilerContext& c) { return c.unit.fileCount > 0; }

}  // namespace

bool UnitHoldsMain(const CompilerContext& c, int32_t file, int32_t unitIndex) {
  const CompilerOptions& o = c.options;
  // A module's files become module constructors of the program that imports it.
  if (CompilingModuleUnit(c)) return false;
  if (!o.output.mainModule.empty())
    return AsciiLower(FileStem(SourceFileName(c.sources, file))) == AsciiLower(o.output.mainModule);
  return !o.output.compileOnly && (o.output.outputKind == 0 || o.app.buildApp) && unitIndex == 1;
}

PpConfig PpConfigFor(CompilerContext& c, int32_t file, int32_t unitIndex) {
  // Written by the first call of the process, read-only afterwards.
  static const std::string kPredeclaredNames = PreludeProcNames();
  const CompilerOptions& o = c.options;
  PpConfig config;
  config.sharedPayloads = &c.tokenPayloads;
  config.sharedFileLists = &c.fileTokenLists;
  config.defines = o.sources.defines;
  config.maxTokens = ParsePpMaxTokens(vx::GetEnvVar("VEXA_PP_MAX_TOKENS").c_str());
  config.noCmdline = o.run.ignoreCmdline ? 1 : 0;
  config.multithreaded = (o.link.threadSafeRuntime || o.app.buildApp) ? 1 : 0;
  config.predeclaredNames = kPredeclaredNames;
  // The command line has already appended the default include folder
  // (VEXA_INCLUDE, or "inc" beside or above the executable) after the -i ones.
  config.includeFolders = o.sources.includePaths;
  config.reportUnimplemented = 1;
  config.linksNothing = o.link.linksNothing ? 1 : 0;
  config.quiet = 0;
  config.unitModuleName = CompilingModuleUnit(c) ? c.unit.key : std::string();
  config.importsEnabled = c.modulesReady ? 1 : 0;
  // A module's files are read as one unit, one after another, with the
  // defines of its package and link kind in place of the command line's,
  // and compiled as a part of a program, never as one.
  if (CompilingModuleUnit(c)) {
    config.moduleFiles = &c.unit.fileIds;
    UnitDefines(c, config.defines);
  }
  config.targetOs = TargetOs(o.codegen.target);
  config.targetArch = TargetArch(o.codegen.target);
  config.msvcLayout = o.codegen.target == kTargetWindowsX64 ? 1 : 0;
  config.errorChecks = o.codegen.runtimeChecks;
  config.outputKind = o.output.compileOnly || CompilingModuleUnit(c)
                          ? 3
                          : (o.app.buildApp ? 1 : static_cast<int32_t>(o.output.outputKind));
  config.guiProgram = o.codegen.guiSubsystem ? 1 : 0;
  config.addressSanitizer = o.codegen.addressSanitizer ? 1 : 0;
  config.optimiseLevel = o.codegen.optimiseForSize ? 2 : o.codegen.optimisationLevel;
  config.mainModule = UnitHoldsMain(c, file, unitIndex) ? 1 : 0;
  // #cinclude imports through libclang; an #import reads the interfaces of
  // the build's modules.
  InstallCImportFront(c);
  InstallCIncludeHook(config, c);
  InstallInterfaceReader(c, config);
  return config;
}

void PpDrainUnit(CompilerContext& c, int32_t file, int32_t unitIndex, PpOutput& result) {
  PpConfig config = PpConfigFor(c, file, unitIndex);
  config.notFirstFile = unitIndex > 1 ? 1 : 0;
  InitPreprocessor(result);
  PpDrain(c.sources, file, c.interner, c.keywords, c.diagnostics, config, result);
}

}  // namespace vexa
