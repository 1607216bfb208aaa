// The compiler's command lines: which executable builds, the argument lists
// of a project build, a single-file build and the clean step, the switches
// text that travels in --options, and the expected output file of a build.
// Arguments are kept as separate texts; JoinCommandLine only makes the text
// the Log shows, nothing is ever run through a shell.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/toml/tomlget.h"

namespace vx {

struct Settings;

// Target platform codes.
enum : int { kPlatformWindows = 0, kPlatformLinux = 1, kPlatformMacos = 2 };
// The platform this IDE runs on.
constexpr int HostPlatformCode() {
#if defined(_WIN32)
  return kPlatformWindows;
#elif defined(__APPLE__)
  return kPlatformMacos;
#else
  return kPlatformLinux;
#endif
}
// "windows-x86_64", "macos-arm64", else "linux-x86_64".
std::u16string PlatformTargetText(int platform);

// One switches text taken apart.
struct BuildSwitches {
  std::u16string optimisation;  // the character after -O, "" when absent
  std::u16string subsystem;     // "console", "gui" or ""
  bool debugInfo = false;
  std::u16string errorChecks;   // "e", "ex", "exx" or ""
  bool sanitizeAddress = false;
  bool multithreaded = false;
  bool warnAll = false;
  bool warnPedantic = false;
  bool warningsAsErrors = false;
  std::vector<std::u16string> includePaths;
  std::vector<std::u16string> libraries;
  std::vector<std::u16string> libraryPaths;
  std::vector<StringPair> defines;
  std::u16string otherSwitches;
  bool operator==(const BuildSwitches&) const = default;
};

// Output kinds.
enum : int { kOutputProgram = 0, kOutputSharedLibrary = 1, kOutputStaticLibrary = 2 };

// The [compiler] vexa path as the file system takes it ("~/..." below the
// home folder, as a shell reads it); "" when none is set.
std::string ConfiguredCompiler(const Settings& settings);
// The compiler to start: the configured [compiler] vexa when it is a file,
// else vexa on the PATH, else the one beside the IDE; "" when none.
std::string CompilerInForce(const Settings& settings, const std::string& ideFolder);
// The compiler in the IDE's own folder, its bin folder, the toolchain the
// build lays out beside it (toolchain/bin), else bin of the first folder
// beside the IDE's whose name begins with "vexa" (by lower-cased name; the
// letter case of "vexa" counts on Linux only). No other neighbouring folder
// is searched: a program found there is not known to be ours.
std::string FindCompilerNearIde(const std::string& folder, int platform);
// The folders inside `folder` except `excluded`, sorted by lower-cased name.
std::vector<std::string> ListSubfolders(const std::string& folder, const std::string& excluded, int platform);

std::u16string ComposeBuildSwitches(std::u16string_view profileSwitches, int thenStep, std::u16string_view extra);
std::u16string PathsAndDefinesSwitches(const std::vector<std::u16string>& includes,
                                       const std::vector<std::u16string>& libs,
                                       const std::vector<std::u16string>& libpaths,
                                       const std::vector<StringPair>& defines, std::u16string_view subsystem);
void AppendBuildOptions(std::vector<std::u16string>& arguments, std::u16string_view switches,
                        std::u16string_view diagnosticsPath, int platform);
std::vector<std::u16string> BuildFileArgs(std::u16string_view file, std::u16string_view switches,
                                          std::u16string_view diagnosticsPath, int platform);
std::vector<std::u16string> BuildProjectArgs(std::u16string_view targetName, std::u16string_view projectFolder,
                                             std::u16string_view profile, std::u16string_view switches,
                                             std::u16string_view diagnosticsPath, int platform);
// The clean step of Rebuild All: "clean", the target, "--manifest", the folder.
std::vector<std::u16string> CleanProjectArgs(std::u16string_view targetName, std::u16string_view projectFolder);
// The clean step of a single file: "clean", the file.
std::vector<std::u16string> CleanFileArgs(std::u16string_view file);
// The Windows command-line quoting of one argument.
std::u16string QuoteArgument(std::u16string_view argument);
// The argument between double quotes whatever it holds, escaped by the same rules.
std::u16string QuoteAlways(std::u16string_view argument);
BuildSwitches ParseBuildSwitches(std::u16string_view switches);
std::u16string FormatBuildSwitches(const BuildSwitches& s);
std::u16string OutputFileName(std::u16string_view stem, int outputKind, int platform);
std::u16string OutputPathFromSwitches(std::u16string_view sourcePath, std::u16string_view switches, int platform);
// The quoted program and the quoted arguments, for the Log.
std::u16string JoinCommandLine(std::u16string_view program, const std::vector<std::u16string>& arguments);

}  // namespace vx
