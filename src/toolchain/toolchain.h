// The LLVM toolchain the compiler drives: finding clang and its sibling
// tools, compiling IR to objects and assembly (at once or as parallel jobs),
// archiving static libraries and linking programs and shared libraries with
// the runtime. Every tool runs from an argument vector, never through a shell.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/process.h"
#include "src/run/options.h"
#include "src/base/target.h"

namespace vexa {

// One compile, archive or link step's view of the toolchain.
struct Toolchain {
  std::string clangPath;
  std::string clangDir;
  bool found = false;
  std::string failure;         // why no usable clang was found
  std::string asanRuntime;     // clang's AddressSanitizer runtime, "" when none
  std::string windowsRuntimeDir;
  std::string lldPath;         // ld.lld beside clang or on the PATH
  std::string arPath;          // llvm-ar beside clang or on the PATH
  std::string objcopyPath;     // llvm-objcopy beside clang or on the PATH
  std::string splitPath;       // llvm-split beside clang or on the PATH
  // Settings of the step.
  TextList libraryPaths;
  bool verbose = false;
  bool addressSanitizer = false;
  int32_t optimisationLevel = 0;
  bool optimiseForSize = false;
  bool sharedLibrary = false;
  bool positionIndependent = false;
  TextList libraries;
  TextList libraryFiles;
  TextList linkerOptions;
  bool strip = false;
  bool threadedRuntime = false;
  bool guiSubsystem = false;
  uint64_t stackBytes = 0;
  std::string importLibraryPath;
  bool noRunPath = false;
  bool app = false;
};

// A temporary file name beside `base` unique to this process: claimed with
// an exclusive create, so two compilers never write into one file. When
// none can be made (the folder is missing, read-only or not the user's to
// write) `error` gets the system's error number, else 0; the name given
// back is then one that was not made.
std::string ClaimTempPath(const std::string& base, const std::string& suffix, int* error = nullptr);
// Removes from the folder of `output` the temporaries that an earlier build
// of it claimed (its objects, their IR and parts, and clang's own file for
// an object it was writing) and left behind because it was killed: those of
// a process that no longer exists. The linker's file for the output it was
// writing ("<output>.tmp" and seven characters) goes too once no process
// has it open.
void RemoveDeadBuildTemporaries(const std::string& output);
// The linker and the archiver first take away what is at their output, so
// a step that then fails (no room left above all) would leave no program
// where the last good build left one. Gives that file a second name of
// this process's beside it before the step ("" when there is none to keep
// or no name could be had); EndKeptOutput after the step gives it its name
// back, over what a failed step left, or drops the second name.
std::string KeepPreviousOutput(const std::string& output);
void EndKeptOutput(const std::string& output, const std::string& kept, bool failed);

// Finds clang (`explicitClang`, else VEXA_CLANG, else the LLVM 19
// installation, else clang-19 or clang on the PATH) and its sibling tools.
// A VEXA_CLANG that names no executable is a failure, never a fallback.
void FindClang(Toolchain& tc, const std::string& explicitClang, const TextList& libraryFolders);
// The clang FindClang finds with no explicit path; "" when none.
std::string ClangPath();
void FreeToolchain(Toolchain& tc);
// "" when an archiver can be used, else how to provide one.
std::string FindLlvmAr(const Toolchain& tc);
// The archiver's exit code (0 on success); an old archive is replaced.
int32_t CreateArchive(const Toolchain& tc, const TextList& objects, const std::string& output);

// The argument vector of clang -c (or -S with `assembly`) for one IR file.
std::vector<std::string> ClangObjectCommand(const Toolchain& tc, const TargetInfo& ti, const std::string& irPath,
                                            const std::string& outPath, bool assembly);
// Runs clang -c and waits; after success deletes the IR file unless `keep`.
int32_t RunClangObject(const Toolchain& tc, const TargetInfo& ti, const std::string& irPath,
                       const std::string& objectPath, bool keep);
// Starts clang -c without waiting; pid -1 when it could not start.
vx::ChildProcess StartClangObject(const Toolchain& tc, const TargetInfo& ti, const std::string& irPath,
                                  const std::string& objectPath);
// Optimised code made in parts: clang's optimisation of the whole module
// into optimised IR (its exit code), llvm-split cutting that into `parts`
// modules `prefix`0, `prefix`1, ... (its exit code), and clang making one
// part's object without optimising it again (pid -1 when it could not
// start).
int32_t RunClangOptimiseOnly(const Toolchain& tc, const TargetInfo& ti, const std::string& irPath,
                             const std::string& optimisedPath);
int32_t RunSplitModule(const Toolchain& tc, const std::string& irPath, int32_t parts, const std::string& prefix);
vx::ChildProcess StartClangCodegenOnly(const Toolchain& tc, const TargetInfo& ti, const std::string& partPath,
                                       const std::string& objectPath);
// clang -S; after success deletes the IR file unless `keep`.
int32_t CompileAssembly(const Toolchain& tc, const TargetInfo& ti, const std::string& irPath,
                        const std::string& asmPath, bool keep);
// Waits for a started process: its exit code, -1 for none.
int32_t WaitProcess(vx::ChildProcess& p);
// Deletes the file when the path is not empty.
void RemoveFile(const std::string& path);
// VEXA_JOBS when positive, else the number of processors, clamped to 1..64.
int32_t JobCount();

// Link results besides the linker's own exit code.
inline constexpr int32_t kLinkNoStartupObject = -1000;
inline constexpr int32_t kLinkNoLinker = -1001;
inline constexpr int32_t kLinkNoTargetLibraries = -1002;
// The file `name` in the first of the library paths that holds it, "" when none.
std::string FindOnLibraryPaths(const Toolchain& tc, const std::string& name);
// The argument vector of the link; `problem` is one of the kLink* values
// (with the failure text set) when the link cannot be made.
std::vector<std::string> LinkCommand(Toolchain& tc, const TargetInfo& ti, const TextList& inputs,
                                     const std::string& output, int32_t& problem);
// Links with clang and lld: 0, the linker's exit code, or one of the
// kLink* values above (the toolchain's failure text then says why).
int32_t LinkExe(Toolchain& tc, const TargetInfo& ti, const TextList& inputs, const std::string& output);

// The argument vector as one line for -v: arguments with blanks or quotes
// are shown in single quotes.
std::string CommandLineText(const std::vector<std::string>& argv);

}  // namespace vexa
