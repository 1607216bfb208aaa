// F5 on a hello-world file: from the key press to the program's first output
// line, through the build runner (compiler started, its output polled on the
// window's 40 ms timer, diagnostics read, summary made) and the program's
// start, beside the compiler's own time for the same build started directly.
// The compiler is $VEXA_BENCH_COMPILER, else the repository's stand-in
// compiler script (which writes a shell program that prints the first line),
// found by its absolute path so the bench runs from any folder. The goal: F5
// to the first output line under 1 s for a one-file program; the compiler
// started directly is the peer figure of the same run. Each round edits the
// file first, as a user does before F5, so neither side measures a build
// the compiler's caches already hold.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/text.h"
#include "core/buildrun/runner.h"
#include "platform/os.h"
#include "platform/process_posix.h"
#include "bench/verdict.h"

namespace {

namespace fs = std::filesystem;

struct Setup {
  fs::path dir;
  std::string compiler, source;
  Setup() {
    dir = fs::temp_directory_path() / ("vx-bench-f5-" + std::to_string(vx::ProcessId()));
    fs::create_directories(dir);
    source = (dir / "hello.vexa").string();
    std::ofstream(source) << "print \"hello, world\"\n";
    const char* configured = std::getenv("VEXA_BENCH_COMPILER");
    compiler = configured ? configured : std::string(VX_SOURCE_DIR "/tests/core/buildrun/fake_vexa.sh");
    setenv("FAKE_VEXA_MODE", "program", 1);
    setenv("FAKE_VEXA_LOG", (dir / "args.log").string().c_str(), 1);
  }
  ~Setup() { fs::remove_all(dir); }
};

// Wall-clock milliseconds of each iteration, for the medians beside the goal.
std::vector<double> compilerMs, f5Ms;

double Median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double MsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

Setup& TheSetup() {
  static Setup s;
  return s;
}

// A new comment line each round: a different text, the same program.
void EditSource(const Setup& s) {
  static int round = 0;
  std::ofstream(s.source) << "' round " << ++round << "\nprint \"hello, world\"\n";
}

// Runs a program to its end, reading its output; true when it succeeded.
bool RunToEnd(const std::string& program, const std::vector<std::string>& args) {
  vx::ChildOptions o;
  o.program = program;
  o.arguments = args;
  auto child = vx::StartChild(o);
  if (!child) return false;
  vx::ChildProcess c = child.Value();
  char buf[4096];
  while (vx::ReadWithTimeout(c.outputFd, buf, sizeof buf, -1) > 0) {
  }
  vx::CloseDescriptor(c.outputFd);
  vx::ChildExit exit;
  vx::WaitChild(c, -1, exit);
  vx::ReleaseChild(c);
  return !exit.signalled && exit.code == 0;
}

void BM_CompilerAlone(benchmark::State& state) {
  Setup& s = TheSetup();
  const std::string diag = (s.dir / "direct.diagnostics").string();
  for (auto _ : state) {
    EditSource(s);
    const auto start = std::chrono::steady_clock::now();
    if (!RunToEnd(s.compiler, {"build", s.source, "--message-format", "json", "-target", "linux-x86_64",
                               "--diagnostics-file", diag})) {
      state.SkipWithError("the compiler failed");
      break;
    }
    compilerMs.push_back(MsSince(start));
  }
}

void BM_F5ToFirstOutputLine(benchmark::State& state) {
  Setup& s = TheSetup();
  for (auto _ : state) {
    EditSource(s);
    const auto start = std::chrono::steady_clock::now();
    vx::BuildRunner runner;
    vx::BuildPlan plan;
    plan.compiler = vx::U16(s.compiler);
    plan.file = plan.sourcePath = vx::U16(s.source);
    plan.configDir = (s.dir / "config").string();
    plan.thenStep = 1;
    if (auto started = vx::LaunchBuild(runner, plan); !started) {
      state.SkipWithError(("the build did not start: " + vx::U8(started.Failure())).c_str());
      break;
    }
    vx::BuildResult result;
    for (;;) {
      vx::SleepMs(40);  // the window's poll timer
      if (vx::PollBuildOutput(runner).ended && vx::FinishBuildRun(runner, result)) break;
    }
    if (!result.ok) {
      state.SkipWithError("the build failed");
      break;
    }
    // The program's start and its first line, as the terminal would show it.
    vx::ProcessRunner program;
    if (!vx::StartProcess(program, runner.programPath, {}, u"")) {
      state.SkipWithError("the program did not start");
      break;
    }
    std::vector<std::u16string> lines;
    while (lines.empty() && !vx::PollProcess(program, lines)) vx::SleepMs(1);
    f5Ms.push_back(MsSince(start));
    while (!vx::PollProcess(program, lines)) vx::SleepMs(1);
  }
}

BENCHMARK(BM_CompilerAlone)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_F5ToFirstOutputLine)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const double f5 = Median(f5Ms), peer = Median(compilerMs);
  if (f5 < 0) {
    std::printf("F5 -> first output line: no figure (the build failed)\n");
    return 1;
  }
  std::printf("F5 -> first output line: %.1f ms median (goal < 1000 ms: %s)\n", f5, f5 < 1000 ? "holds" : "misses");
  if (peer >= 0) std::printf("peer: the compiler started directly: %.1f ms median\n", peer);
  benchverdict::AtMost("F5 -> first output line, median", f5, 1000, "ms");
  return benchverdict::Finish();
}
