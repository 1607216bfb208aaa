// Runtime benchmarks, each against its peer in the same run:
//  - appending one character 10,000,000 times to a string (amortised
//    constant time) against std::string::push_back (goal: at most 1.2 times
//    its time), the median of five runs of each in this thread's processor
//    time, taken in turns, so that a loaded machine slows both alike;
//  - PRINT of 10,000,000 numbers to a file against fprintf("%d ") and
//    fputs of the same texts through C stdio;
//  - LINE INPUT over a 100 MB file against getline(3), in MB/s.
// Run by hand: build/bench_runtime_strings_io [folder for the files]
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

}  // namespace

int main(int argc, char** argv) {
  std::string dir = argc > 1 ? argv[1] : "/tmp";
  const int kAppends = 10000000;

  std::vector<double> rtRuns, peerRuns;
  long long appended = 0;
  for (int run = 0; run < 5; ++run) {
    double t0 = ThreadSeconds();
    VxStr s{nullptr, 0, 0};
    for (int i = 0; i < kAppends; ++i) vx_StrConcatAssign(&s, -1, "x", 2, 0);
    rtRuns.push_back(ThreadSeconds() - t0);
    appended = static_cast<long long>(vx_StrLen(&s, -1));
    vx_StrDelete(&s);
    t0 = ThreadSeconds();
    std::string peer;
    for (int i = 0; i < kAppends; ++i) peer.push_back('x');
    peerRuns.push_back(ThreadSeconds() - t0);
    if (peer.size() != static_cast<size_t>(appended)) return 1;
  }
  std::sort(rtRuns.begin(), rtRuns.end());
  std::sort(peerRuns.begin(), peerRuns.end());
  const double rtAppend = rtRuns[2], peerAppend = peerRuns[2];
  std::printf("append 10M chars: runtime %.3f s, std::string %.3f s, %.2f times (length %lld; goal 1.2 times): %s\n",
              rtAppend, peerAppend, rtAppend / peerAppend, appended,
              rtAppend <= 1.2 * peerAppend ? "holds" : "does not hold");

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
  std::remove(a.c_str());
  std::remove(b.c_str());
  std::remove(big.c_str());
  return 0;
}
