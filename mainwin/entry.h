// The IDE's main procedure: the command-line modes that do one job and end
// (writing out the built-in files, the design-file generator, the licence
// texts, the self-test suite) and the interactive start with the files of
// the command line. Texts printed here go to standard output untranslated.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <vector>

#include "mainwin/instance.h"

namespace vx {

struct SelfTestEntry;

// The process exit code of the run. "--selftest" runs `selfTests` (the
// program's own suite; an empty one fails the run) once `claim` (when
// given) allowed it; a refusal is printed and ends the run at once with
// kSelfTestRefusedExitCode.
using SelfTestClaimProc = bool (*)(std::string& refusal);
int IdeMain(int argc, char** argv, std::span<const SelfTestEntry> selfTests = {}, SelfTestClaimProc claim = nullptr);
inline constexpr int kSelfTestRefusedExitCode = 255;

// Counts reported as exit codes saturate at 255: an 8-bit status of 256 or a
// multiple of it would read as success.
int ClampExitCode(int64_t count);
// The file arguments (from index 1 up to the first empty one) that name
// existing regular files, made absolute against `currentDir`.
// The other file arguments go to `skipped` (absolute too), when given.
std::vector<std::u16string> CommandLineFiles(const std::vector<std::string>& args, const std::string& currentDir,
                                             std::vector<std::u16string>* skipped = nullptr);
// Project files first, then the others, each group in the given order.
std::vector<std::u16string> FilesInOpenOrder(const std::vector<std::u16string>& files);
// Opens the files of the command line in that order and leaves in the status
// bar, joined by "; ", what the configuration readers found before, what
// opening the files reported (a project file that does not read) and the
// `skipped` arguments that name no file.
void OpenStartFiles(MainWindow& window, const std::vector<std::u16string>& files,
                    const std::vector<std::u16string>& skipped);

// The modes, each writing to `out` and giving the exit code.
// "--generate-forms DIR" / "--check-forms DIR": the run's lines, then the
// problem count as exit code; without DIR the usage line and
// kDesignFilesUsageExitCode.
int RunDesignFilesMode(const std::string& option, const std::string& dir, std::ostream& out);
// A design-file run's problem count as exit code: it saturates at 254, so no
// count wraps to 0 (success) and none reads as the usage error's 255.
int DesignFilesExitCode(int64_t problems);
inline constexpr int kDesignFilesUsageExitCode = 255;
// "--licences": every built-in file below "licences/", then every ".txt"
// below "fonts/" (case-insensitive suffix), each after a "==== path ====" line.
int RunLicencesMode(std::ostream& out);
// "--export-resources DIR": writes every built-in file below DIR under its
// name and prints the summary line; 2 without DIR, 1 when some could not be written.
int RunExportResourcesMode(const std::string& dir, std::ostream& out);
// The toolkit's options for the suite: the defaults, whatever the user's
// settings.toml says. Every test runs on a configuration folder of its own
// and measures its windows at the default interface font, so a larger font
// of the user's would fail checks of an IDE that has nothing wrong.
VXAPP_OPTIONS SelfTestAppOptions();
// "--selftest": the suite, then the toolkit shut down and the summary line.
int RunSelfTestMode(std::span<const SelfTestEntry> suite, std::ostream& out);

// A variable of the environment set for the libraries the toolkit's start
// loads, and only while that runs: removed again after, so the programs the
// IDE starts get the environment it was given. Never one the user set.
class StartEnvVar {
 public:
  StartEnvVar() = default;
  ~StartEnvVar();
  StartEnvVar(const StartEnvVar&) = delete;
  StartEnvVar& operator=(const StartEnvVar&) = delete;

 protected:
  void Set(const char* name, const std::string& value);

 private:
  const char* name_ = nullptr;
};

// Xlib's input method, opened as the toolkit starts, builds the locale's
// compose table from its text (half a megabyte, 10-15 ms of every start)
// unless it finds a cache of it, which it looks for only in a system folder
// or the one XCOMPOSECACHE names (and never for root). While this lives,
// XCOMPOSECACHE names "compose" in the IDE's cache folder (made here), so
// every start after the first maps the cache.
class ComposeCacheForStart : StartEnvVar {
 public:
  ComposeCacheForStart();
};

// SDL's start connects to the session bus. With no address in
// DBUS_SESSION_BUS_ADDRESS and no "bus" socket in XDG_RUNTIME_DIR, the bus
// library forks the IDE to run dbus-launch, which finds or starts a bus;
// where no dbus-launch is installed that fork can only fail, and it cost
// 5-15 ms of the start (the start's worker writing the named file's memory
// meanwhile, every page it wrote was copied). Then, while this lives,
// DBUS_SESSION_BUS_ADDRESS is "disabled:", an address no library connects
// to: the start goes on at once without a session bus, as it would have
// after the fork.
class NoSessionBusForStart : StartEnvVar {
 public:
  NoSessionBusForStart();
};

}  // namespace vx
