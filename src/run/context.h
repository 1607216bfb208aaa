// The state of one compiler run and the compiler's main procedure.
// `CompilerMain` is re-entrant: every piece of run state lives in the
// context, which is set up and released inside the call.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "src/base/diagnostics.h"
#include "src/base/interner.h"
#include "src/driver/modresolve/packages.h"
#include "src/run/object_jobs.h"
#include "src/run/options.h"
#include "src/run/passtimes.h"
#include "src/base/source.h"
#include "src/base/types.h"
#include "src/lexer/keywords.h"
#include "src/lexer/tokens.h"
#include "src/run/module_table.h"

namespace vexa {

struct ScanOutput;      // the scan's result, filled by the scan mode
struct BuildEventSink;  // JSON build events of a run
struct CIncludeState;   // the #cinclude importer of a run

struct CompilerContext {
  StringInterner interner;
  SourceTable sources;
  DiagnosticSink diagnostics;
  CompilerOptions options;
  TextList linkLibraryPaths;
  TextList linkLibraries;
  TextList linkLibraryFiles;
  bool needsThreadedRuntime = false;
  KeywordTable keywords;
  TypeTable types;
  // Shared by every preprocessing run of the context, one after another:
  // literal payloads stay valid across runs and each file is lexed once.
  std::vector<TokenPayload> tokenPayloads;
  FileListCache fileTokenLists;
  int32_t toolErrorCount = 0;
  int32_t emitState = -1;
  ModuleUnit unit;
  TextList moduleKeys, moduleDirs, moduleInterfaces, moduleInterfaceHashes;
  PackageTable packages;
  TextList runtimeFiles;
  bool packageTableReady = false;
  bool dirCacheOn = false;
  std::unordered_map<std::string, bool> dirCache;
  std::string rootPackageName, rootPackageDir;
  std::string firstFileDir;
  bool modulesReady = false;
  ScanOutput* scanOutput = nullptr;       // not owned
  BuildEventSink* buildEvents = nullptr;  // not owned
  PassTimes passTimes;
  double moduleBuildSeconds = 0;
  double clangSeconds = 0;
  int32_t objectsCompiled = 0;
  int32_t jobLimit = 0;
  ObjectJobQueue objectJobs;
  // The module cache root once checked for this run ("" when caching is off).
  std::string cacheRoot;
  bool cacheRootChecked = false;
  // The run's own argument list, for a #cmdline restart and the link record.
  TextList arguments;
  // What the unit just compiled read, for its cache entry: one "stamp TAB
  // path" line per file, "-TAB-TAB path" per path probed and not found; and
  // whether an entry may be kept at all (no __DATE__/__TIME__, every file
  // stamped).
  std::string unitDepsText;
  bool unitCacheable = false;
  bool unitExpandsDateTime = false;  // the unit expanded __DATE__, __DATE_ISO__ or __TIME__
  // A #cmdline restarted the run: the nested run reported the outcome.
  bool restarted = false;
  // 0 for a first run; a run restarted by #cmdline is 1 and never restarts.
  int32_t restartDepth = 0;
  // The modules of the build, their interfaces and import graph.
  ModuleTable modules;
  // The module each import names, by importing file and import path, as
  // the module graph resolved it.
  std::map<std::pair<int32_t, std::string>, int32_t> importTargets;
  // The interface sources handed to the unit being compiled.
  std::vector<int32_t> interfaceFilesRead;
  // The #cinclude importer, made at the run's first #cinclude.
  std::shared_ptr<CIncludeState> cInclude;
};

void InitCompilerContext(CompilerContext& c);
void FreeCompilerContext(CompilerContext& c);

// One compiler run from its argument list to its exit code:
// 0 success, 1 errors, 2 rejected command line or no inputs, 3 no usable
// toolchain, 4 internal failure, 5 a toolchain step failed.
// A run with a `scanOutput` runs inside a host process: its fatal stops end
// the run with status 4 instead of ending the process.
int32_t CompilerMain(const TextList& arguments, int32_t restartDepth, ScanOutput* scanOutput,
                     BuildEventSink* buildEvents);
// The process entry of the `vexa` command.
int VexaCommandMain(int argc, char** argv);

// Runs the compiler again with the run's arguments, "--#cmdline" and the
// words a source's #cmdline gave; this run's own reports are dropped, and its
// exit code is the nested run's.
int32_t RestartWithCmdline(CompilerContext& c, const TextList& cmdlineWords);
// The #cmdline words of the first source file's head, found without a trace
// in the diagnostics; empty in a restarted run or when there are none.
TextList CmdlineOfFirstFile(CompilerContext& c);

bool IsDumpOnlyRun(const CompilerOptions& o);
int32_t ReportToolFailure(CompilerContext& c, int32_t exitCode, int64_t row, std::string_view a0 = {},
                          std::string_view a1 = {}, std::string_view a2 = {});
bool HasFrontEndErrors(const CompilerContext& c);

// The diagnostics file: checked at the start of a run, written whole at its end.
bool CheckDiagnosticsFilePath(CompilerContext& c);
int32_t FinishDiagnostics(CompilerContext& c, int32_t exitCode);

// Driver reports.
std::string DumpSource(const CompilerContext& c);
std::string StatsReport(const CompilerContext& c);
std::string LoadedLine(const CompilerContext& c, int32_t file);
// A number printed on its own: a leading blank when it is not negative.
std::string NumberText(int64_t n);

}  // namespace vexa
