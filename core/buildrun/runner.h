// One build from the command to its result, without any window: compose the
// compiler's arguments, start it, take its output on each poll, and at the
// end read the diagnostics file and make the summary, the status text and
// the Results rows. The main window drives it from its commands and a 40 ms
// timer and shows what it produces.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/result.h"
#include "core/buildrun/events.h"
#include "core/buildrun/summary.h"
#include "platform/process_runner.h"

namespace vx {

struct BuildRunner {
  ProcessRunner process;
  int32_t pollTimer = 0;  // owned by the window; 0 when none is armed
  std::vector<BuildDiagnostic> diagnostics;
  int32_t currentDiagnostic = -1;
  int thenStep = 0;
  std::u16string sourcePath;
  std::u16string switches;
  std::u16string diagnosticsPath;
  std::u16string compilerPath;
  std::u16string workingFolder;
  std::u16string transcript;
  int64_t startTicks = 0;
  std::u16string logText;
  std::u16string programPath;
  std::vector<std::u16string> buildArgs;
  bool rebuildPending = false;
  bool lastBuildOk = false;
  BuildProgress progress;
};

// What the window decided before a build starts.
struct BuildPlan {
  std::u16string compiler;
  bool project = false;
  std::u16string targetName;     // project builds
  std::u16string projectFolder;  // project builds
  std::u16string file;           // single-file builds
  std::u16string sourcePath;     // the Primary Source of the summary
  std::u16string profileSwitches;
  std::u16string extraSwitches;  // PathsAndDefinesSwitches for a file, "" for a project
  std::string configDir;
  int thenStep = 0;
  bool rebuild = false;
  int platform = 1;
};

// What a finished build reports.
struct BuildResult {
  bool ok = false;
  int32_t exitCode = -1;
  DiagnosticCounts counts;
  int64_t size = -1;
  std::u16string status;  // the status bar's text
};

// One row of the Results list; `data` is the diagnostic's index, -1 for the
// synthesized failure row.
struct ResultRow {
  std::u16string text;
  int32_t data = -1;
  bool group = false;
};

bool IsBuildRunning(const BuildRunner& runner);
// Composes and starts the build (or the clean step of a rebuild). A start
// failure is added to the log and returned.
Result<void> LaunchBuild(BuildRunner& runner, const BuildPlan& plan);
struct BuildPoll {
  bool linesArrived = false;
  bool progressChanged = false;  // `progressText` holds the new status
  std::u16string progressText;
  bool ended = false;
};
BuildPoll PollBuildOutput(BuildRunner& runner);
// After the process ended: false when the clean step was done and the build
// proper has started (poll on); true with `result` when the build is over.
bool FinishBuildRun(BuildRunner& runner, BuildResult& result);
std::vector<ResultRow> DiagnosticRows(const std::vector<BuildDiagnostic>& list, const DiagnosticCounts& counts,
                                      int32_t exitCode);
// The next error or warning with a line, stepping round the list; -1 when none.
int32_t NextDiagnosticIndex(const std::vector<BuildDiagnostic>& list, int32_t current, bool forward);
// Milliseconds of a monotonic clock.
int64_t BuildTicks();

}  // namespace vx
