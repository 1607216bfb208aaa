// F5 on a hello-world file: from the key press to the program's first output
// line, through the build runner (compiler started, its output polled on the
// window's 40 ms timer, diagnostics read, summary made) and the program's
// start, beside the compiler's own time for the same build started directly.
// The compiler is $VEXA_BENCH_COMPILER, else the repository's stand-in
// compiler script (which writes a shell program that prints the first line).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/text.h"
#include "core/build/runner.h"
#include "platform/os.h"
#include "platform/process_posix.h"

namespace {

namespace fs = std::filesystem;

struct Setup {
  fs::path dir;
  std::string compiler, source;
  Setup() {
    dir = fs::temp_directory_path() / ("vx-bench-f5-" + std::to_string(vx::ProcessId()));
    fs::create_directories(dir);
    source = (dir / "hello.vexa").string();
    std::ofstream(source) << "hello, world\n";
    const char* configured = std::getenv("VEXA_BENCH_COMPILER");
    compiler = configured ? configured : (fs::path(__FILE__).parent_path().parent_path() / "tests/core/build/fake_vexa.sh").string();
    setenv("FAKE_VEXA_MODE", "program", 1);
    setenv("FAKE_VEXA_LOG", (dir / "args.log").string().c_str(), 1);
  }
  ~Setup() { fs::remove_all(dir); }
};

Setup& TheSetup() {
  static Setup s;
  return s;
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
  return !exit.signalled && exit.code == 0;
}

void BM_CompilerAlone(benchmark::State& state) {
  Setup& s = TheSetup();
  const std::string diag = (s.dir / "direct.diagnostics").string();
  for (auto _ : state)
    if (!RunToEnd(s.compiler, {"build", s.source, "--message-format", "json", "-target", "linux-x86_64",
                               "--diagnostics-file", diag}))
      state.SkipWithError("the compiler failed");
}

void BM_F5ToFirstOutputLine(benchmark::State& state) {
  Setup& s = TheSetup();
  for (auto _ : state) {
    vx::BuildRunner runner;
    vx::BuildPlan plan;
    plan.compiler = vx::U16(s.compiler);
    plan.file = plan.sourcePath = vx::U16(s.source);
    plan.configDir = (s.dir / "config").string();
    plan.thenStep = 1;
    if (!vx::LaunchBuild(runner, plan)) {
      state.SkipWithError("the build did not start");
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
    while (!vx::PollProcess(program, lines)) vx::SleepMs(1);
  }
}

BENCHMARK(BM_CompilerAlone)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_F5ToFirstOutputLine)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
