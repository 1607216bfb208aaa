// The driver of C header import: `#cinclude` through the preprocessor's hook,
// with a run-wide memo and the per-user binding cache, the log that
// --print-cincludes prints, the -cimport command-line mode and vexa c2t.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/cimport/generate.h"
#include "src/cimport/libclang.h"

namespace vexa {

struct CompilerContext;
struct PpConfig;

struct CIncludeState {
  LibClang lib;
  bool lookedUp = false;
  std::string clangPath;
  // The run's memo: one entry per import that produced a file.
  std::vector<std::string> memoKeys;
  std::vector<int32_t> memoFiles;
  std::vector<std::string> memoStates, memoBindings;
  // Per memo entry: the files the import read, and the places a header was
  // looked for and not found. The binding stands for them in a unit's cache
  // entry, which stamps only what the preprocessor itself read.
  std::vector<std::vector<std::string>> memoReads, memoAbsent;
  // The current unit's imports.
  int32_t unitFile = 0;
  std::vector<std::string> unitHeaders;
  std::vector<int32_t> unitResults;
  std::vector<std::string> quoteDirs;
  std::string carriedState;
  std::string earlierBindings;
  // One row per call of the hook.
  std::vector<std::string> logFiles;
  std::vector<int32_t> logLines;
  std::vector<std::string> logHeaders, logBindings, logErrors;
  std::string lastError;
};

// Whether `file` is the binding of a #cinclude of this run; then `read` and
// `absent` get the files its import read and the places it found nothing.
bool CIncludeBindingDeps(const CompilerContext& c, int32_t file, std::vector<std::string>& read,
                         std::vector<std::string>& absent);
// Makes the configuration's #cinclude call the importer with the context.
void InstallCIncludeHook(PpConfig& config, CompilerContext& c);
int32_t RunCIncludeHook(void* context, const std::string& header, bool unicode, int32_t unitFile, int32_t offset);
// Fills the option-derived fields of an import.
void FillCImportSession(const CompilerContext& c, const std::string& clangPath, CImportSession& s);
std::string CSysrootHint(const CompilerContext& c);
// The log of the run's #cinclude directives as one line of JSON.
std::string CIncludeJson(const CompilerContext& c);

// The binding cache.
std::string CImportCacheDir(const CompilerContext& c);
std::string CImportCacheKey(const CompilerContext& c, const LibClang& lib, const std::string& memoryKey);
// On a hit `depsOut` (when given) gets the files the entry's import read and
// the places it found no header.
struct CImportDeps {
  std::vector<std::string> read, absent;
};
bool ReadCImportCache(const std::string& root, const std::string& key, std::string& bindingPath, std::string& binding,
                      std::string& state, CImportDeps* depsOut = nullptr);
// The path of the entry's binding.vh, "" when the entry was not written.
// `absentPaths` are places a header was looked for and not found: the entry
// holds only while they stay absent.
std::string WriteCImportCache(const std::string& root, const std::string& key, const std::string& binding,
                              const std::string& state, const std::vector<std::string>& filesRead,
                              const std::vector<std::string>& absentPaths, uint64_t importStartTicks);

// --print-cincludes: preprocesses every input, so that CIncludeJson holds
// the log, and gives the run's exit code.
int32_t PreprocessForCIncludes(CompilerContext& c);

// Whether the options ask for the -cimport mode, and that mode's run.
bool CImportModeRequested(const CompilerContext& c);
int32_t RunCImportOption(CompilerContext& c, const std::string& clangPath);
bool WriteTextTo(const std::string& path, const std::string& text);

// `vexa c2t`: the run's one input, a C header, translated into a vexa
// header written to -o (standard output without one, or with -); the
// run's exit code.
int32_t RunC2t(CompilerContext& c, const std::string& clangPath);

}  // namespace vexa
