// From nothing to the main window's first presented frame: the record made,
// the window built with its panels, configuration files read (and written on
// the first start), shown, and the event loop turned until the host reports
// its first present. The toolkit is started once outside the timing, as the
// process does before it builds the window. The cold case times a whole new
// process instead: this program started again in its child mode, from the
// spawn to the child's first present (both read the system's monotonic clock).
#include <SDL3/SDL.h>
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>

#include "mainwin/construct.h"
#include "mainwin/layout.h"
#include "mainwin/main_window.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "bench/editor_bench.h"
#include "bench/verdict.h"

namespace {

// first: an empty configuration folder each time (the files are written);
// otherwise the folder of the previous round (the files are only read).
void StartToFirstFrame(benchmark::State& state, bool firstStart) {
  if (!benchedit::StartToolkit()) {
    state.SkipWithError("the toolkit did not start");
    return;
  }
  char pattern[] = "/tmp/vxedit-bench-XXXXXX";
  const std::string root = mkdtemp(pattern);
  int round = 0;
  for (auto _ : state) {
    const std::string config = root + "/config" + (firstStart ? std::to_string(round++) : std::string());
    auto* window = new vx::MainWindow();
    vx::InitMainWindowRecord(*window);
    window->ConfigDir = config;
    window->Intel.CodeIntelOff = true;
    if (!vx::CreateMainWindow(*window, 1.0f)) {
      state.SkipWithError("the main window could not be created");
      delete window;
      break;
    }
    vx::ShowMainWindow(*window);
    VX_HOST* host = vxForm_Host(window->MainForm);
    while (host->framesPresented == 0) vxApp_DoEvents();
    state.PauseTiming();
    vx::DestroyMainWindow(*window);
    delete window;
    state.ResumeTiming();
  }
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
}

int64_t MonotonicNs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

const char* g_self = nullptr;
constexpr const char* kChildVar = "VXEDIT_BENCH_COLD_CONFIG";

// The stages of a cold start, each ended by a clock reading of the child.
constexpr const char* kStages[] = {"to_main", "toolkit", "window", "show", "paint"};
constexpr int kStageCount = 5;

// The child: start the toolkit, build and show the window, and print the
// clock at main, after each stage and at its first present (the last).
int ColdChild(const char* config) {
  long long at[kStageCount];
  at[0] = MonotonicNs();
  if (!benchedit::StartToolkit()) return 1;
  at[1] = MonotonicNs();
  auto* window = new vx::MainWindow();
  vx::InitMainWindowRecord(*window);
  window->ConfigDir = config;
  window->Intel.CodeIntelOff = true;
  if (!vx::CreateMainWindow(*window, 1.0f)) return 1;
  at[2] = MonotonicNs();
  vx::ShowMainWindow(*window);
  at[3] = MonotonicNs();
  VX_HOST* host = vxForm_Host(window->MainForm);
  while (host->framesPresented == 0) vxApp_DoEvents();
  at[4] = MonotonicNs();
  std::printf("%lld %lld %lld %lld %lld\n", at[0], at[1], at[2], at[3], at[4]);
  std::fflush(stdout);
  std::_Exit(0);
}

void BM_ProcessStartToFirstFrame(benchmark::State& state) {
  char pattern[] = "/tmp/vxedit-bench-XXXXXX";
  const std::string config = mkdtemp(pattern);
  double fastest = 1e9, cpuTotal = 0;
  double stageFastest[kStageCount];
  std::fill(std::begin(stageFastest), std::end(stageFastest), 1e9);
  int rounds = 0;
  for (auto _ : state) {
    int fds[2];
    if (pipe(fds) != 0) {
      state.SkipWithError("no pipe");
      break;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const std::string var = std::string(kChildVar) + "=" + config;
    char* argv[] = {const_cast<char*>(g_self), nullptr};
    char* envp[] = {const_cast<char*>(var.c_str()), nullptr};
    const int64_t start = MonotonicNs();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, g_self, &actions, nullptr, argv, envp);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string out;
    char buf[64];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    rusage usage{};
    if (rc == 0) wait4(pid, &status, 0, &usage);
    long long at[kStageCount] = {};
    const int got = std::sscanf(out.c_str(), "%lld %lld %lld %lld %lld", &at[0], &at[1], &at[2], &at[3], &at[4]);
    const long long presented = at[kStageCount - 1];
    if (rc != 0 || got != kStageCount || presented <= start) {
      state.SkipWithError("the child did not present a frame");
      break;
    }
    const double seconds = static_cast<double>(presented - start) / 1e9;
    state.SetIterationTime(seconds);
    // On a shared machine the fastest round and the child's own processor
    // time say more than the mean of the wall clock.
    fastest = std::min(fastest, seconds);
    for (int i = 0; i < kStageCount; ++i)
      stageFastest[i] = std::min(stageFastest[i], static_cast<double>(at[i] - (i == 0 ? start : at[i - 1])) / 1e6);
    const auto cpu = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    cpuTotal += cpu(usage.ru_utime) + cpu(usage.ru_stime);
    ++rounds;
  }
  if (rounds > 0) {
    state.counters["fastest_ms"] = fastest * 1e3;
    state.counters["child_cpu_ms"] = cpuTotal / rounds * 1e3;
    for (int i = 0; i < kStageCount; ++i) state.counters[std::string(kStages[i]) + "_ms"] = stageFastest[i];
  }
  std::error_code ignored;
  std::filesystem::remove_all(config, ignored);
}

void BM_MainWindowFirstStart(benchmark::State& state) { StartToFirstFrame(state, true); }
void BM_MainWindowLaterStart(benchmark::State& state) { StartToFirstFrame(state, false); }
BENCHMARK(BM_MainWindowFirstStart)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_MainWindowLaterStart)->Unit(benchmark::kMillisecond)->Iterations(10);
// The first round writes the configuration files; the later ones read them.
// Besides the fastest round and the child's processor time it reports the
// fastest time of each stage: spawn to main, toolkit start, window built,
// shown, first frame painted and presented.
BENCHMARK(BM_ProcessStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// A new process shows its window within half a second; the window itself
// is built and shown within a quarter.
BENCHVERDICT_GOAL_MS(BM_ProcessStartToFirstFrame, 500);
BENCHVERDICT_GOAL_MS(BM_MainWindowLaterStart, 250);

}  // namespace

int main(int argc, char** argv) {
  if (const char* config = std::getenv(kChildVar)) return ColdChild(config);
  static std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  g_self = self.c_str();
  benchmark::Initialize(&argc, argv);
  benchverdict::Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return benchverdict::Finish();
}
