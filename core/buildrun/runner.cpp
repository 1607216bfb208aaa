/*
 * Runs the compiler as a child process and turns its output into a log, a progress text, a sorted
 * diagnostics list and a summary. A run lives in one BuildRunner: LaunchBuild resets it and starts
 * the process, PollBuildOutput is called until it reports the end, then FinishBuildRun closes the
 * run. For a rebuild the first process is the clean step, and FinishBuildRun returns false once it
 * has started the build proper, so polling has to go on. The result rows and the stepping then
 * refer to the sorted list by index.
 */
#include "core/buildrun/runner.h"

#include <algorithm>

#include "base/text.h"
#include "core/buildrun/cmdline.h"
#include "core/i18n/i18n.h"
#include "platform/fs.h"
#include "platform/host.h"
#include "platform/os.h"
#include "platform/path.h"

namespace vx {
namespace {

std::u16string Num(int64_t v) { return U16(std::to_string(v)); }

std::u16string FileNameOf(const std::u16string& path) {
  const size_t slash = path.find_last_of(u"/\\");
  return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

std::u16string Absolute(const std::u16string& path) {
  // An empty path stays empty, as it means that no program was named; joined to the current
  // directory it would pass for a real path.
  if (path.empty()) return path;
  std::string p = U8(path);
  if (!IsAbsolutePath(p)) p = JoinPath(CurrentDirectory(), p);
  return PathFromNative(NormalisePath(p));
}

// The compiler writes diagnostics in the order its passes find them; the
// Results list and the steps through it go by place: files in the order
// they first appear, then line and column (file-wide ones first). A note
// stays right after the record it belongs to, with its parent index renewed.
void SortByPlace(std::vector<BuildDiagnostic>& list) {
  const size_t n = list.size();
  // A parent outside the list makes the record a primary, so it is not lost. A valid parent must
  // itself be a primary, as ReadDiagnosticsFile sets it, because the copying below follows one
  // level only.
  const auto isPrimary = [&](size_t i) { return list[i].parent < 0 || static_cast<size_t>(list[i].parent) >= n; };
  std::vector<std::u16string> files;
  for (const BuildDiagnostic& d : list)
    if (std::find(files.begin(), files.end(), d.path) == files.end()) files.push_back(d.path);
  const auto rank = [&files](const std::u16string& path) {
    return static_cast<size_t>(std::find(files.begin(), files.end(), path) - files.begin());
  };
  std::vector<size_t> primaries;
  for (size_t i = 0; i < n; ++i)
    if (isPrimary(i)) primaries.push_back(i);
  // Stable, so records at the same line and column keep the compiler's order.
  std::stable_sort(primaries.begin(), primaries.end(), [&](size_t a, size_t b) {
    const BuildDiagnostic &x = list[a], &y = list[b];
    const size_t rx = rank(x.path), ry = rank(y.path);
    if (rx != ry) return rx < ry;
    if (x.line != y.line) return x.line < y.line;
    return x.column < y.column;
  });
  std::vector<BuildDiagnostic> sorted;
  sorted.reserve(n);
  for (size_t p : primaries) {
    const int32_t at = static_cast<int32_t>(sorted.size());
    sorted.push_back(list[p]);
    for (size_t i = 0; i < n; ++i) {
      if (isPrimary(i) || static_cast<size_t>(list[i].parent) != p) continue;
      sorted.push_back(list[i]);
      sorted.back().parent = at;
    }
  }
  list = std::move(sorted);
}

}  // namespace

int64_t BuildTicks() { return MonotonicMs(); }

bool IsBuildRunning(const BuildRunner& r) { return IsProcessRunning(r.process) || r.pollTimer != 0; }

Result<void> LaunchBuild(BuildRunner& r, const BuildPlan& plan) {
  r.switches = ComposeBuildSwitches(plan.profileSwitches, plan.thenStep, plan.extraSwitches);
  (void)CreateDirAll(plan.configDir);  // a failure shows when the compiler cannot write the file
  // FinishBuildRun reads whatever stands at this path, so a file left by an earlier run has to go
  // first, or its records would pass for this build's.
  const std::string diagnostics = DiagnosticsFilePath(plan.configDir);
  (void)RemoveFile(diagnostics);  // usually absent
  r.diagnosticsPath = U16(diagnostics);
  std::vector<std::u16string> args;
  if (plan.project) {
    args = BuildProjectArgs(plan.targetName, plan.projectFolder, u"none", r.switches, r.diagnosticsPath, plan.platform);
    r.workingFolder = plan.projectFolder;
  } else {
    args = BuildFileArgs(plan.file, r.switches, r.diagnosticsPath, plan.platform);
    r.workingFolder = U16(ParentDir(U8(plan.file)));
  }
  r.sourcePath = plan.sourcePath;
  r.rebuildPending = plan.rebuild;
  if (plan.rebuild) {
    // The build's arguments wait here while the clean step runs; FinishBuildRun starts them with
    // the same compiler and folder.
    r.buildArgs = args;
    args = plan.project ? CleanProjectArgs(plan.targetName, plan.projectFolder) : CleanFileArgs(plan.file);
  }
  r.thenStep = plan.thenStep;
  r.compilerPath = plan.compiler;
  r.transcript.clear();
  r.progress = BuildProgress{};
  r.logText = JoinCommandLine(plan.compiler, args) + u"\n";
  r.diagnostics.clear();
  r.currentDiagnostic = -1;
  r.programPath.clear();
  r.startTicks = BuildTicks();
  auto started = StartProcess(r.process, plan.compiler, args, r.workingFolder);
  if (!started) {
    r.rebuildPending = false;
    r.logText += started.Failure() + u"\n";
    return Failed(started.Failure());
  }
  return {};
}

BuildPoll PollBuildOutput(BuildRunner& r) {
  BuildPoll poll;
  std::vector<std::u16string> lines;
  poll.ended = PollProcess(r.process, lines);
  // Lines are handled even when the process has ended, so the last output is in the transcript
  // before the caller sees poll.ended.
  for (const auto& line : lines) {
    r.transcript += line + u"\n";
    if (ReadBuildEvent(r.progress, line)) {
      poll.progressChanged = true;
      poll.progressText = FormatText(Translate(u"build.progress", u"building... {0}/{1}"),
                               {Num(r.progress.unitsDone), Num(r.progress.unitsTotal)});
    } else if (!IsBuildEvent(line)) {
      r.logText += line + u"\n";
    }
  }
  poll.linesArrived = !lines.empty();
  return poll;
}

bool FinishBuildRun(BuildRunner& r, BuildResult& result) {
  // Taken before StartProcess below reuses r.process.
  int32_t exitCode = r.process.ExitCode;
  if (r.rebuildPending) {
    r.rebuildPending = false;
    r.logText += JoinCommandLine(r.compilerPath, r.buildArgs) + u"\n";
    auto started = StartProcess(r.process, r.compilerPath, r.buildArgs, r.workingFolder);
    // result is not filled in yet: the caller goes on polling and calls again when the build ends.
    if (started) return false;
    // The clean step may have succeeded, but no build ran: that is a failure.
    r.logText += started.Failure() + u"\n";
    if (exitCode == 0) exitCode = -1;
  }
  DiagnosticsRead read = LoadDiagnosticsFile(U8(r.diagnosticsPath));
  (void)RemoveFile(U8(r.diagnosticsPath));  // read once: nothing is left in the configuration folder
  DiagnosticsFile* file = std::get_if<DiagnosticsFile>(&read);
  if (file) SortByPlace(file->diagnostics);
  r.diagnostics = file ? file->diagnostics : std::vector<BuildDiagnostic>{};
  result.exitCode = exitCode;
  result.counts = CountDiagnostics(file, file != nullptr, exitCode);
  // The events are JSON, which cannot carry the bytes of a file name that
  // is not UTF-8 (they come as U+FFFD): when the program they name is not
  // there and the one the switches name is, that one was built.
  const std::u16string named = Absolute(BuildOutputPath(r.transcript));
  const std::u16string fromSwitches = Absolute(OutputPathFromSwitches(r.sourcePath, r.switches, HostPlatformCode()));
  const bool namedIsThere = !named.empty() && IsRegularFile(U8(named));
  // The path from the switches wins when no event named a program, or when it exists and the named
  // one does not; if both are missing, the named one stays.
  r.programPath = named.empty() || (!namedIsThere && IsRegularFile(U8(fromSwitches))) ? fromSwitches : named;
  result.ok = exitCode == 0 && result.counts.errors == 0;
  r.lastBuildOk = result.ok;
  result.size = -1;
  if (result.ok) {
    const FileFacts facts = QueryFile(U8(r.programPath));
    if (facts.exists && facts.isRegular) result.size = static_cast<int64_t>(facts.size);
  }
  // startTicks is set once, in LaunchBuild, so a rebuild's time includes the clean step.
  const int64_t elapsed = BuildTicks() - r.startTicks;
  r.logText = BuildSummary(result.ok, result.counts.errors, result.counts.warnings, Absolute(r.sourcePath),
                           r.programPath, result.size, static_cast<int32_t>(elapsed), NowText()) +
              r.logText;
  result.status = FormatText(Translate(u"build.summary", u"{0}  {1} errors, {2} warnings"),
                       {result.ok ? Translate(u"build.ok", u"Build OK") : Translate(u"build.failed", u"Build failed"),
                        Num(result.counts.errors), Num(result.counts.warnings)});
  if (result.size >= 0) result.status += u" [" + OutputFileText(FileNameOf(r.programPath), result.size) + u"]";
  return true;
}

std::vector<ResultRow> DiagnosticRows(const std::vector<BuildDiagnostic>& list, const DiagnosticCounts& counts,
                                      int32_t exitCode) {
  std::vector<ResultRow> rows;
  std::u16string lastFile(1, u'\x01');
  for (size_t i = 0; i < list.size(); ++i) {
    const BuildDiagnostic& d = list[i];
    const int32_t data = static_cast<int32_t>(i);
    // A heading comes with each change of path, not once per file: a note in another file gets its
    // own, and the first file's heading repeats after it. It carries the index of the record below
    // it.
    if (i == 0 || d.path != lastFile) {
      lastFile = d.path;
      rows.push_back({d.path.empty() ? u"vexa" : FileNameOf(d.path), data, true});
    }
    std::u16string text;
    if (d.line > 0) text = u"(" + Num(d.line) + u"," + Num(d.column) + u")  ";
    rows.push_back({text + DiagnosticText(d), data, false});
  }
  // This row's data is -1 because no record stands behind it.
  if (counts.synthesized)
    rows.push_back({FormatText(Translate(u"build.failed_exit", u"Build failed (exit code {})"), {Num(exitCode)}), -1, false});
  return rows;
}

int32_t NextDiagnosticIndex(const std::vector<BuildDiagnostic>& list, int32_t current, bool forward) {
  const int32_t n = static_cast<int32_t>(list.size());
  int32_t i = current;
  // At most n steps with wrap-around, so the search ends on the current record itself: a lone
  // error is found again from its own index. From -1, forward begins at 0 and backward at n - 1;
  // an empty list gives -1.
  for (int32_t step = 0; step < n; ++step) {
    i = forward ? (i + 1 >= n ? 0 : i + 1) : (i - 1 < 0 ? n - 1 : i - 1);
    const BuildDiagnostic& d = list[static_cast<size_t>(i)];
    if ((d.kind == kDiagError || d.kind == kDiagWarning) && d.line > 0) return i;
  }
  return -1;
}

}  // namespace vx
