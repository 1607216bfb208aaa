// The state of one compiler run. `CompilerMain` is re-entrant because every
// piece of run state lives in the context, which it sets up and releases
// inside the call; the passes and tools below the driver read and fill it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "src/base/diagnostics.h"
#include "src/base/interner.h"
#include "src/run/object_jobs.h"
#include "src/run/options.h"
#include "src/run/package_table.h"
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
struct CImportFront;    // the front end as C import reaches it

struct CompilerContext {
  // Set by a build whose program is more than its one source unit (other
  // units, objects given to the link, -c, a library): a TYPE declared in a
  // unit's own file may then have its bodies in another part, where
  // another copy of the declaration writes them.
  bool programHasOtherParts = false;
  StringInterner interner;
  SourceTable sources;
  DiagnosticSink diagnostics;
  CompilerOptions options;
  TextList linkLibraryPaths;
  TextList linkLibraries;
  TextList linkLibraryFiles;
  // #foreignlib libraries left out by a run that links nothing; its objects
  // lack them, so they are not kept in the module cache.
  int32_t librariesLeftOut = 0;
  bool needsThreadedRuntime = false;
  KeywordTable keywords;
  TypeTable types;
  // Shared by every preprocessing run of the context, one after another:
  // literal payloads stay valid across runs and each file is lexed once.
  std::vector<TokenPayload> tokenPayloads;
  FileListCache fileTokenLists;
  int32_t toolErrorCount = 0;
  // A mode's text did not reach standard output (said once, VXA0112): the
  // run fails with 5 however the mode itself went.
  bool stdoutLost = false;
  // The output's folder took no temporary (said once, VXA0112): later
  // units make no object of their own and say nothing more of it.
  bool outputFolderRefused = false;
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
  double inProcessSeconds = 0;
  int32_t objectsInProcess = 0;
  int32_t jobLimit = 0;
  ObjectJobQueue objectJobs;
  // The module cache root once checked for this run ("" when caching is off).
  std::string cacheRoot;
  bool cacheRootChecked = false;
  // The cache's objects that the run links, by their paths in the cache,
  // each with the file the link reads instead: a second name of it (a hard
  // link, or a copy) taken when the entry was found, or the unit's own
  // temporary object when the run stored it. Another process may empty the
  // cache while the run goes on; what the run links stays where the link
  // finds it. The link record names the cache's paths, so an unchanged
  // build is still seen as one. The second names go when the run ends
  // (FreeCompilerContext).
  std::unordered_map<std::string, std::string> heldObjects;
  // The content stamp (ContentStamp) of each cached object the run links,
  // by its path in the cache, for the link record: an entry's object is
  // written again in place when its unit changes, so its size and time
  // cannot tell two builds apart within the file system's time step.
  std::unordered_map<std::string, std::string> cachedObjectStamps;
  TextList heldCopies;
  // The run's own argument list, for a #cmdline restart and the link record.
  TextList arguments;
  // The pipe or device named as the output, while the run builds a file of
  // its own to hand to it (BuildProgram); "" for an output that is a file.
  // What the run reports as its product is the path the user named.
  std::string specialOutput;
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
  // Set by the driver before anything of the run can import C; not owned.
  const CImportFront* cImportFront = nullptr;
};

// Sets up a context for a run: the interner with the keywords first, the
// tables, default options; release with FreeCompilerContext (which also waits
// for the run's queued clang jobs).
// `ownProcess`: the run is a process of its own, not hosted in a program
// such as the IDE. Only then is freed memory kept for the run's next
// allocations (a setting of the whole process, which would leave a host
// holding what its compiles freed) and large sources mapped rather than
// read (a file shrinking under its mapping would fault the host).
void InitCompilerContext(CompilerContext& c, bool ownProcess = true);
void FreeCompilerContext(CompilerContext& c);

}  // namespace vexa
