// The parsed command line of one compiler run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/base/target.h"

namespace vexa {

using TextList = std::vector<std::string>;

// Bits of `runtimeChecks`.
inline constexpr uint32_t kCheckErrors = 1, kCheckEx = 2, kCheckExx = 4, kCheckArray = 8, kCheckNullPtr = 16,
                          kCheckAssert = 32, kCheckDebugInfo = 64, kCheckDebug = 128, kCheckLocation = 256,
                          kCheckUnwind = 512, kCheckArrayDims = 1024;

// The record is grouped by concern: each part below holds the fields of one
// concern, under the names the options are documented by and in their
// relative order. The command line fills every part (src/driver/cmdline.cpp).

// What the front end reads: the inputs, where includes are found, the
// preprocessor's symbols.
struct SourceOptions {
  TextList inputs;
  TextList includePaths;
  int32_t commandLineIncludeCount = 0;
  TextList defines;
};

// Modules and packages: where packages are, the module cache, and the
// module-level modes (build order, interface, documentation, tests).
struct ModuleOptions {
  bool printGraph = false;
  bool emitInterface = false;
  std::string docDir;
  bool buildTests = false;
  std::string packageRoot;
  bool noModuleCache = false;
  bool cleanModuleCache = false;
  std::string packageDir;
};

// What the linker is given and what is copied beside its output.
struct LinkOptions {
  TextList libraryPaths;
  TextList defaultLibraryPaths;
  TextList libraries;
  TextList linkerOptions;
  bool threadSafeRuntime = false;
  bool noRunPath = false;
  bool noCopyLibs = false;
  // The run writes no program (--emit-vxi, --emit-doc): a #foreignlib whose
  // file is not there yet is left out rather than refused.
  bool linksNothing = false;
};

// What the run writes and where: the output files and kind, the module that
// owns main, and the intermediate files kept or emitted instead.
struct OutputOptions {
  std::string outputPath;
  std::string linkedOutputPath;
  TextList objectOutputs;
  std::string mainModule;
  int64_t outputKind = 0;  // 0 executable, 1 shared library, 2 static library
  bool compileOnly = false;
  bool emitIr = false, emitAsm = false, keepTemps = false;
};

// An Android app built around the shared library.
struct AppOptions {
  bool buildApp = false;
  std::string appId, appLabel, appAssets, appVersion, appIcon, appKey;
  bool appBundle = false;
  std::string appPermissions;
};

// The target and how code is generated for it: runtime checks, debug
// information, optimisation and the executable's own settings.
struct CodeGenOptions {
  std::string targetName;
  Target target = DefaultTarget();
  int32_t pointerBits = 0;
  uint32_t runtimeChecks = 0;
  bool debugInfo = false;
  bool addressSanitizer = false;
  bool guiSubsystem = false;
  uint64_t stackBytes = 2097152;
  int32_t optimisationLevel = 0;
  bool optimiseForSize = false;
  bool positionIndependent = false;
};

// How diagnostics are counted, shown, written and suppressed.
struct DiagnosticOptions {
  bool warningsAsErrors = false;
  int32_t classicWarningLevel = 0;
  bool hideClassicWarnings = false;
  int32_t errorLimit = 20;
  int64_t colourMode = 0;
  int64_t diagnosticsFormat = 0;
  std::string diagnosticsFile;
  TextList suppressedIds;
  bool allowUnlowered = false;
};

// The run itself: help and version, tool echo, how far it goes and the
// limits it keeps.
struct RunOptions {
  bool showHelp = false;
  std::string helpCategory;
  bool showVersion = false;
  bool verbose = false;
  int32_t maxInstantiationDepth = 64;
  int32_t buildOnlyUnit = 0;
  bool frontendOnly = false;
  bool ignoreCmdline = false;
};

// The editor's scan: the symbol listing code intelligence reads.
struct EditorScanOptions {
  bool dumpScan = false;
  TextList scanOverlays;
  bool scanModuleRoot = false;
};

// C headers imported as vexa bindings.
struct CImportOptions {
  bool printCIncludes = false;
  std::string cImportProbe;
  TextList cIncludeDirs;
  TextList cImports;
  std::string cImportOut, cImportManifest;
  TextList cDefines;
  std::string cSysroot;
  TextList clangOptions;
  bool cNoMacros = false, cNoVerify = false, cNoCache = false;
  std::string cCacheDir;
};

// The compiler's own listings and reports, each of which a developer asks
// for; most stop the run after their phase.
struct DumpOptions {
  bool dumpSource = false, dumpTokens = false, lexOnly = false, ppOnly = false, dumpTokensAfterPp = false;
  bool dumpAst = false, parseExpr = false, parseOnly = false, dumpTypes = false, dumpSymbols = false;
  bool resolveOnly = false, dumpMangle = false, typeCheckOnly = false;
  bool dumpDecisions = false, dumpUdt = false;
  bool dumpVtable = false, dumpItable = false, dumpRtl = false, dumpIr = false, dumpIrPreAbi = false;
  bool verifySelftest = false;
  bool stats = false, timePasses = false, bootstrapSubsetCheck = false;
};

struct CompilerOptions {
  SourceOptions sources;
  ModuleOptions modules;
  LinkOptions link;
  OutputOptions output;
  AppOptions app;
  CodeGenOptions codegen;
  DiagnosticOptions diag;
  RunOptions run;
  EditorScanOptions scan;
  CImportOptions cimport;
  DumpOptions dumps;
};

void InitCompilerOptions(CompilerOptions& o);

}  // namespace vexa
