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

struct CompilerOptions {
  TextList inputs;
  TextList includePaths;
  int32_t commandLineIncludeCount = 0;
  bool printGraph = false;
  bool printCIncludes = false;
  bool emitInterface = false;
  std::string docDir;
  bool buildTests = false;
  std::string packageRoot;
  bool noModuleCache = false;
  bool cleanModuleCache = false;
  TextList libraryPaths;
  TextList defaultLibraryPaths;
  TextList libraries;
  TextList linkerOptions;
  TextList defines;
  std::string outputPath;
  std::string linkedOutputPath;
  TextList objectOutputs;
  std::string targetName;
  Target target = DefaultTarget();
  int32_t pointerBits = 0;
  std::string mainModule;
  uint32_t runtimeChecks = 0;
  int64_t outputKind = 0;  // 0 executable, 1 shared library, 2 static library
  bool buildApp = false;
  std::string appId, appLabel, appAssets, appVersion, appIcon, appKey;
  bool appBundle = false;
  std::string appPermissions;
  bool compileOnly = false;
  bool debugInfo = false;
  bool threadSafeRuntime = false;
  bool addressSanitizer = false;
  bool guiSubsystem = false;
  uint64_t stackBytes = 2097152;
  int32_t optimisationLevel = 0;
  bool optimiseForSize = false;
  bool showHelp = false;
  std::string helpCategory;
  bool showVersion = false;
  bool verbose = false;
  bool warningsAsErrors = false;
  int32_t classicWarningLevel = 0;
  bool hideClassicWarnings = false;
  bool positionIndependent = false;
  int32_t errorLimit = 20;
  int32_t maxInstantiationDepth = 64;
  int64_t colourMode = 0;
  int64_t diagnosticsFormat = 0;
  std::string diagnosticsFile;
  int32_t buildOnlyUnit = 0;
  bool frontendOnly = false;
  std::string packageDir;
  TextList suppressedIds;
  bool dumpSource = false, dumpTokens = false, lexOnly = false, ppOnly = false, dumpTokensAfterPp = false;
  bool dumpAst = false, parseExpr = false, parseOnly = false, dumpTypes = false, dumpSymbols = false;
  bool dumpScan = false;
  TextList scanOverlays;
  bool scanModuleRoot = false, resolveOnly = false, dumpMangle = false, typeCheckOnly = false;
  bool dumpDecisions = false, dumpUdt = false;
  std::string cImportProbe;
  TextList cIncludeDirs;
  TextList cImports;
  std::string cImportOut, cImportManifest;
  TextList cDefines;
  std::string cSysroot;
  TextList clangOptions;
  bool cNoMacros = false, cNoVerify = false, cNoCache = false;
  bool noRunPath = false, noCopyLibs = false, ignoreCmdline = false;
  std::string cCacheDir;
  bool dumpVtable = false, dumpItable = false, dumpRtl = false, dumpIr = false, dumpIrPreAbi = false;
  bool verifySelftest = false, allowUnlowered = false, emitIr = false, emitAsm = false, keepTemps = false;
  bool stats = false, timePasses = false, bootstrapSubsetCheck = false;
};

void InitCompilerOptions(CompilerOptions& o);

}  // namespace vexa
