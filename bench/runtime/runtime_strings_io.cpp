// Runtime benchmarks, each against its peer in the same run:
//  - appending one character 10,000,000 times to a string (amortised
//    constant time) against std::string::push_back (goal: at most 1.2 times
//    its time), the median of seven runs of each in processor time, taken in
//    turns, so that a loaded machine slows both alike. Each run is a fresh
//    child process: what a run costs depends on the allocator's state, and a
//    run in the same process inherits what the one before left behind
//    (glibc raises its mmap threshold to the size of a large block freed, so
//    after the first run both sides grow in the brk heap instead of fresh
//    mappings, and one side may find the other's pages still mapped at the
//    heap's top). A child starts in the state a program does;
//  - PRINT of 10,000,000 numbers to a file against fprintf("%d ") and
//    fputs of the same texts through C stdio;
//  - LINE INPUT over a 100 MB file against getline(3), in MB/s.
// Run by hand: build/bench_runtime_strings_io [folder for the files]
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "vxrt.h"
#include "../verdict.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Processor time of this thread: the time other programs take the processor
// away is not counted.
double ThreadSeconds() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

VxStr* Lit(const char* s) { return vx_StrAllocTempDescZEx(s, static_cast<intptr_t>(std::strlen(s))); }

long MinorFaults() {
  rusage r;
  getrusage(RUSAGE_THREAD, &r);
  return r.ru_minflt;
}

// One timed run: processor time and minor page faults of the appends alone
// (freeing the string is not counted), and the length they made.
struct AppendRun {
  double seconds = -1;
  long faults = 0;
  long long length = 0;
};

// Runs `appends` in a child process and reads its figures back through a
// pipe; a child that fails reports seconds < 0.
template <class Appends>
AppendRun InFreshProcess(Appends appends) {
  AppendRun run;
  int fds[2];
  if (pipe(fds) != 0) return run;
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    const long f0 = MinorFaults();
    const double t0 = ThreadSeconds();
    AppendRun r;
    r.length = appends();
    r.seconds = ThreadSeconds() - t0;
    r.faults = MinorFaults() - f0;
    const ssize_t n = write(fds[1], &r, sizeof r);
    _exit(n == static_cast<ssize_t>(sizeof r) ? 0 : 1);
  }
  close(fds[1]);
  if (pid > 0) {
    if (read(fds[0], &run, sizeof run) != static_cast<ssize_t>(sizeof run)) run.seconds = -1;
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) run.seconds = -1;
  }
  close(fds[0]);
  return run;
}

template <class T>
T Median(std::vector<T> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir = argc > 1 ? argv[1] : "/tmp";
  const int kAppends = 10000000;

  // The runtime's string is returned to the allocator by the child's exit,
  // like std::string's: neither side's freeing is timed.
  auto runtimeAppends = [&] {
    VxStr s{nullptr, 0, 0};
    for (int i = 0; i < kAppends; ++i) vx_StrConcatAssign(&s, -1, "x", 2, 0);
    return static_cast<long long>(vx_StrLen(&s, -1));
  };
  auto peerAppends = [&] {
    std::string peer;
    for (int i = 0; i < kAppends; ++i) peer.push_back('x');
    return static_cast<long long>(peer.size());
  };
  std::vector<double> rtRuns, peerRuns;
  std::vector<long> rtFaults, peerFaults;
  for (int run = 0; run < 7; ++run) {
    for (int side = 0; side < 2; ++side) {
      const bool runtime = (run + side) % 2 == 0;
      const AppendRun r = runtime ? InFreshProcess(runtimeAppends) : InFreshProcess(peerAppends);
      if (r.seconds < 0 || r.length != kAppends) {
        std::printf("append 10M chars: a run failed or made the wrong length (%lld)\n", r.length);
        return 1;
      }
      (runtime ? rtRuns : peerRuns).push_back(r.seconds);
      (runtime ? rtFaults : peerFaults).push_back(r.faults);
    }
  }
  const double rtAppend = Median(rtRuns), peerAppend = Median(peerRuns);
  std::printf("append 10M chars: runtime %.3f s, std::string %.3f s, %.2f times (length %d; minor faults %ld and %ld; "
              "goal 1.2 times): %s\n",
              rtAppend, peerAppend, rtAppend / peerAppend, kAppends, Median(rtFaults), Median(peerFaults),
              rtAppend <= 1.2 * peerAppend ? "holds" : "misses");
  benchverdict::AtMost("append 10M chars / std::string", rtAppend / peerAppend, 1.2, "x");

  const int kNumbers = 10000000;
  std::string a = dir + "/vxrt_bench_print.txt", b = dir + "/vxrt_bench_stdio.txt";
  auto t0 = std::chrono::steady_clock::now();
  if (vx_FileOpen(Lit(a.c_str()), 3, 0, 0, 1, 0) != 0) return 1;
  for (int i = 0; i < kNumbers; ++i) vx_PrintInt(1, i, 0);
  vx_FileClose(1);
  double rtPrint = Seconds(t0);
  t0 = std::chrono::steady_clock::now();
  FILE* f = std::fopen(b.c_str(), "w");
  for (int i = 0; i < kNumbers; ++i) std::fprintf(f, " %d", i);
  std::fclose(f);
  double peerPrint = Seconds(t0);
  std::printf("PRINT 10M numbers to a file: runtime %.3f s, fprintf %.3f s (goal: no slower)\n", rtPrint, peerPrint);
  benchverdict::AtMost("PRINT 10M numbers / fprintf", rtPrint / peerPrint, 1.0, "x");

  // A 100 MB file of lines of 40 to 120 bytes.
  std::string big = dir + "/vxrt_bench_lines.txt";
  f = std::fopen(big.c_str(), "w");
  size_t written = 0;
  unsigned seed = 1;
  std::string line;
  while (written < 100u * 1000 * 1000) {
    seed = seed * 1103515245 + 12345;
    line.assign(40 + (seed >> 16) % 80, 'a' + (seed >> 8) % 26);
    std::fputs(line.c_str(), f);
    std::fputc('\n', f);
    written += line.size() + 1;
  }
  std::fclose(f);
  t0 = std::chrono::steady_clock::now();
  if (vx_FileOpen(Lit(big.c_str()), 2, 0, 0, 1, 0) != 0) return 1;
  VxStr l{nullptr, 0, 0};
  size_t total = 0;
  while (vx_FileLineInput(1, &l, -1, 0) == 0) total += static_cast<size_t>(vx_StrLen(&l, -1)) + 1;
  vx_FileClose(1);
  vx_StrDelete(&l);
  double rtLines = Seconds(t0);
  t0 = std::chrono::steady_clock::now();
  f = std::fopen(big.c_str(), "r");
  char* buf = nullptr;
  size_t cap = 0, peerTotal = 0;
  ssize_t k;
  while ((k = getline(&buf, &cap, f)) >= 0) peerTotal += static_cast<size_t>(k);
  std::fclose(f);
  std::free(buf);
  double peerLines = Seconds(t0);
  std::printf("LINE INPUT over %.0f MB: runtime %.0f MB/s, getline %.0f MB/s (goal: at least 200 MB/s)\n",
              total / 1e6, total / 1e6 / rtLines, peerTotal / 1e6 / peerLines);
  benchverdict::AtLeast("LINE INPUT", total / 1e6 / rtLines, 200, "MB/s");
  std::remove(a.c_str());
  std::remove(b.c_str());
  std::remove(big.c_str());
  return benchverdict::Finish();
}
