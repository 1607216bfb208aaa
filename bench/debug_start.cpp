// F6 to the breakpoint without the window: the IDE's own session code
// (adapter start, the console's terminal, launch, breakpoints, the stop, the
// first stack, Locals and Globals) against the real lldb-dap, on a vexa
// program built with -g by this build's compiler, beside plain `lldb -b`
// stopping at the same line of the same program in the same run. Status
// messages are taken every 30 ms, as the window's timer does. A console
// program's terminal is the tests' stand-in on a pseudo-terminal, so no
// window system is needed; the session without a console is measured too.
// Every protocol message of each session is stamped; the timeline of the
// median console run is printed.
//
// The goal: the session to the stop with its stack and Locals within 1.25
// times plain lldb's time to the stop with its backtrace and frame variables.
//
// Run: ./bench_debug_start [rounds]   (default 5)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "bench/command_time.h"
#include "debugger/dap.h"
#include "debugger/json.h"
#include "debugger/session.h"
#include "platform/os.h"
#include "platform/platform.h"
#include "bench/verdict.h"

namespace {

namespace fs = std::filesystem;

using Clock = std::chrono::steady_clock;

struct Stamp {
  double ms;
  char direction;
  std::string what;
};

std::mutex stampLock;
std::vector<Stamp> stamps;
Clock::time_point runStart;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void StampMessage(char direction, std::string_view message) {
  const double ms = MsSince(runStart);
  if (direction == '>') message = message.substr(std::min(message.size(), message.find("\r\n\r\n") + 4));
  vx::JsonDocument doc;
  std::string what = "?";
  if (vx::ParseJsonDocument(doc, message)) {
    const std::string type = vx::JsonMemberText(doc, 0, "type");
    const std::string event = vx::JsonMemberText(doc, 0, "event");
    what = type + " " + (event.empty() ? vx::JsonMemberText(doc, 0, "command") : event);
  }
  std::lock_guard lock(stampLock);
  stamps.push_back({ms, direction, what});
}

struct Run {
  double stop = -1, locals = -1, globals = -1;
  std::vector<Stamp> timeline;
};

struct Setup {
  fs::path dir = fs::temp_directory_path() / ("vx-bench-debug-" + std::to_string(vx::ProcessId()));
  std::string source = (dir / "prog.vexa").string();
  std::string program = (dir / "prog").string();
  std::string terminalLog = (dir / "terminal.log").string();
  static constexpr int kBreakLine = 2;
};

// The status the window's timer would take next; kind 0 after 20 s.
std::pair<int32_t, int32_t> NextStatus() {
  int32_t kind = 0, value = 0;
  const int64_t start = vx::MonotonicMs();
  while (!vx::DapPollStatus(kind, value)) {
    if (vx::MonotonicMs() - start > 20000) return {0, 0};
    vx::SleepMs(30);
  }
  return {kind, value};
}

Run RunSession(const Setup& setup, bool console) {
  Run run;
  vx::DebugSession& s = vx::TheDebugSession();
  s.ConsoleProgram = console;
  s.RunFolder = (setup.dir / "run").string();
  fs::remove(setup.terminalLog);
  {
    std::lock_guard lock(stampLock);
    stamps.clear();
  }
  runStart = Clock::now();
  vx::DapClearBreakpoints();
  vx::DapAddBreakpoint(vx::DapSourceIndex(setup.source), Setup::kBreakLine);
  if (vx::StartDebugSession(setup.program, {}, setup.dir.string(), {}) != 0) return run;
  auto status = NextStatus();
  if (status.first == vx::kStatusStopped && s.StoppedAtEntry) {
    vx::DapStep(3);  // what the window does at the entry stop when there are breakpoints
    status = NextStatus();
  }
  if (status == std::pair<int32_t, int32_t>{vx::kStatusStopped, vx::kStopBreakpoint}) {
    run.stop = MsSince(runStart);
    if (vx::LocalCount(0) >= 0) run.locals = MsSince(runStart);
    if (vx::GlobalCount() >= 0) run.globals = MsSince(runStart);
  } else {
    std::printf("  (the session did not stop at the breakpoint: %d %d %s)\n", status.first, status.second,
                s.ErrorText.c_str());
  }
  vx::DapDisconnect();
  while (NextStatus().first == vx::kStatusStopped) {
  }
  vx::JoinDebugSession();
  {
    std::lock_guard lock(stampLock);
    run.timeline = stamps;
  }
  if (console) {  // the stand-in types Enter; wait for it so runs do not overlap
    const int64_t start = vx::MonotonicMs();
    while (!fs::exists(setup.terminalLog) && vx::MonotonicMs() - start < 10000) vx::SleepMs(10);
  }
  return run;
}

double Median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  Setup setup;
  fs::create_directories(setup.dir);
  std::ofstream(setup.source) << "function twice(byval v as integer) as integer\n"
                                 "  dim r as integer = v * 2\n"
                                 "  return r\n"
                                 "end function\n"
                                 "dim count as integer = 21\n"
                                 "print twice(count)\n";
  const std::string cache = (setup.dir / "cache").string();
  const std::string build = "cd '" + setup.dir.string() + "' && XDG_CACHE_HOME='" + cache + "' '" VEXA_EXE "' -g prog.vexa";
  std::string lldb = vx::FindOnPath("lldb-19");
  if (lldb.empty()) lldb = vx::FindOnPath("lldb");
  if (vx::FindLldbDap("").empty() || lldb.empty() || std::system(build.c_str()) != 0) {
    std::printf("debug start: no figure (lldb-dap, lldb or the compiler is missing)\n");
    fs::remove_all(setup.dir);
    return 1;
  }
  vx::SetEnv("TERMINAL", VX_SOURCE_DIR "/tests/debugger/pty_terminal.py");
  vx::SetEnv("FAKE_TERMINAL_LOG", setup.terminalLog);
  vx::SetEnv("FAKE_TERMINAL_ANSWERS", "Press Enter to close this window...\t\\n");
  vx::TheDebugSession().AdapterSetting.clear();
  vx::TheDapConnection().Trace = StampMessage;

  const std::string peer = "'" + lldb + "' -b -o 'breakpoint set -f prog.vexa -l " + std::to_string(Setup::kBreakLine) +
                           "' -o run -o bt -o 'frame variable' '" + setup.program + "' < /dev/null > /dev/null 2>&1";
  // The same with LLDB kept from the system's separate debug files, as the session does.
  const std::string peerOwnDebugInfo =
      "'" + lldb + "' -b -O 'settings set symbols.enable-external-lookup false' " + peer.substr(lldb.size() + 3);
  std::vector<double> buildMs, peerMs, peerOwnMs, stopMs, localsMs, globalsMs, directMs;
  std::vector<Run> consoleRuns;
  for (int r = 0; r < rounds; ++r) {
    buildMs.push_back(benchcmd::Seconds(build + " > /dev/null") * 1000);
    peerMs.push_back(benchcmd::Seconds("cd '" + setup.dir.string() + "' && " + peer) * 1000);
    peerOwnMs.push_back(benchcmd::Seconds("cd '" + setup.dir.string() + "' && " + peerOwnDebugInfo) * 1000);
    Run run = RunSession(setup, true);
    if (run.stop < 0) break;
    stopMs.push_back(run.stop);
    localsMs.push_back(run.locals);
    globalsMs.push_back(run.globals);
    consoleRuns.push_back(std::move(run));
    const Run direct = RunSession(setup, false);
    if (direct.stop >= 0) directMs.push_back(direct.locals);
  }
  if (stopMs.size() != static_cast<size_t>(rounds)) {
    std::printf("debug start: no figure (a session failed)\n");
    fs::remove_all(setup.dir);
    return 1;
  }
  std::sort(consoleRuns.begin(), consoleRuns.end(), [](const Run& a, const Run& b) { return a.locals < b.locals; });
  const Run& median = consoleRuns[consoleRuns.size() / 2];
  std::printf("timeline of the median session with its console (ms from the start):\n");
  for (const Stamp& st : median.timeline) std::printf("  %8.1f %c %s\n", st.ms, st.direction, st.what.c_str());
  std::printf("  %8.1f   stop taken by the window's timer\n  %8.1f   Locals read\n  %8.1f   Globals read\n", median.stop,
              median.locals, median.globals);

  const double ours = Median(localsMs), theirs = Median(peerMs);
  std::printf("\nmedians of %d paired runs:\n", rounds);
  std::printf("  build (vexa -g):                          %7.1f ms\n", Median(buildMs));
  std::printf("  session to the stop, with its console:    %7.1f ms\n", Median(stopMs));
  std::printf("    and its stack and Locals:               %7.1f ms\n", ours);
  std::printf("    and Globals:                            %7.1f ms\n", Median(globalsMs));
  std::printf("  session to Locals, no console:            %7.1f ms\n", Median(directMs));
  std::printf("  peer: plain lldb -b to bt + frame variable: %5.1f ms\n", theirs);
  std::printf("    the same without the system's debug files: %5.1f ms\n", Median(peerOwnMs));
  std::printf("  ratio (session with console / lldb): %.2f (goal <= 1.25: %s)\n", ours / theirs,
              ours <= 1.25 * theirs ? "holds" : "misses");
  benchverdict::AtMost("debug session to its stack and Locals / lldb -b", ours / theirs, 1.25, "x");
  fs::remove_all(setup.dir);
  return benchverdict::Finish();
}
