// The front end's peak memory: `vexa --check` over a generated program of
// 1,000,000 lines (procedures with declarations, assignments, IF blocks,
// loops and calls) against `clang-19 -fsyntax-only` over the same program
// written in C, line for line, in the same run. Prints both peak resident
// sizes, bytes per line, the ratio, the goal (vexa at most clang's) and
// whether it holds. Then the whole compile's peak on the same two
// programs: `vexa -c -O0` against `clang-19 -c -O0`. For vexa two figures:
// its own process (the largest peak its --time-passes report gives), and
// the largest single process of its tree (vexa or one of the clangs it
// starts for the partitions of its code, which run side by side; their
// sum at a moment is not measured), and its own process against its own
// --check: what the whole compile holds beyond the front end.
//
// Run: ./bench_front_memory [path of vexa] [lines] [check]
//   (default toolchain/bin/vexa, 1000000; "check" measures --check alone)

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>
#include "bench/verdict.h"

namespace {

// One folder per process: two runs at once must not share their files.
const std::string kDir = "/tmp/vexa-bench-front-memory-" + std::to_string(getpid());

// One procedure of 20 lines in both languages; the shapes match line for line.
int64_t Generate(int64_t wanted) {
  (void)std::system(("rm -rf " + kDir + " && mkdir -p " + kDir).c_str());
  std::ofstream v(kDir + "/main.vx", std::ios::binary);
  std::ofstream c(kDir + "/main.c", std::ios::binary);
  v << "declare function g(byval a as integer, byval b as integer, byval c as integer) as integer\n";
  c << "int g(int, int, int);\n";
  int64_t lines = 1;
  char buf[1024];
  for (int i = 0; lines + 20 <= wanted; ++i, lines += 20) {
    std::snprintf(buf, sizeof buf,
                  "function f%d(byval a as integer, byval b as integer) as integer\n"
                  "  dim x as integer = a * 2 + b\n  dim y as double = x / 3.5\n  dim s as string = \"value\"\n"
                  "  if x > 10 andalso b < 4 then\n    x = x - (a + 1) * 3\n  elseif x = 0 then\n    x += 7\n"
                  "  else\n    y = y * 2\n  end if\n  for i as integer = 1 to 10\n    x = x + i mod 3\n  next\n"
                  "  while x > 100\n    x = x shr 1\n  wend\n  x = x + g(a, b, x)\n  return x + cint(y)\n"
                  "end function\n",
                  i);
    v << buf;
    std::snprintf(buf, sizeof buf,
                  "int f%d(int a, int b) {\n  int x = a * 2 + b;\n  double y = x / 3.5;\n  const char* s = \"value\";\n"
                  "  if (x > 10 && b < 4) {\n    x = x - (a + 1) * 3;\n  } else if (x == 0) {\n    x += 7;\n"
                  "  } else {\n    y = y * 2;\n  }\n  for (int i = 1; i <= 10; i++) {\n    x = x + i %% 3;\n  }\n"
                  "  while (x > 100) {\n    x = x >> 1;\n  }\n  x = x + g(a, b, x);\n  return x + (int)y; (void)s;\n"
                  "}\n",
                  i);
    c << buf;
  }
  // The called procedure's body comes last, as a program's own would.
  v << "function g(byval a as integer, byval b as integer, byval c as integer) as integer\n"
       "  return a + b + c\nend function\n";
  c << "int g(int a, int b, int c) {\n  return a + b + c;\n}\n";
  return lines + 3;
}

// Runs the command (through the shell, output discarded) and gives the
// peak resident size in bytes of the largest single process among it and
// the children it waited for; -1 when it failed.
int64_t PeakBytes(const std::string& command) {
  pid_t pid = fork();
  if (pid == 0) {
    execl("/bin/sh", "sh", "-c", (command + " >/dev/null").c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  if (pid < 0) return -1;
  int status = 0;
  struct rusage usage {};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::printf("  (command failed: %s)\n", command.c_str());
    return -1;
  }
  // The shell execs the last command of a simple line, so this is its peak.
  return static_cast<int64_t>(usage.ru_maxrss) * 1024;
}

// The largest "peak N MB" of a --time-passes report in the file, in
// bytes: the compiler's own process at its fullest; -1 when none.
int64_t ReportedPeakBytes(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  double most = -1;
  while (std::getline(in, line)) {
    const size_t at = line.find(" peak ");
    if (at != std::string::npos) most = std::max(most, std::atof(line.c_str() + at + 6));
  }
  return most < 0 ? -1 : static_cast<int64_t>(most * 1048576.0);
}

}  // namespace

int main(int argc, char** argv) {
  std::string vexa = argc > 1 ? argv[1] : "toolchain/bin/vexa";
  if (vexa[0] != '/') vexa = std::string(std::getenv("PWD") ? std::getenv("PWD") : ".") + "/" + vexa;
  const int64_t wanted = argc > 2 ? std::atoll(argv[2]) : 1000000;
  const int64_t lines = Generate(wanted);
  const int64_t ours = PeakBytes("cd " + kDir + " && exec " + vexa + " --check main.vx");
  const int64_t peer = PeakBytes("cd " + kDir + " && exec clang-19 -fsyntax-only -w main.c");
  const double mib = 1024.0 * 1024.0;
  std::printf("%lld lines\n", static_cast<long long>(lines));
  std::printf("vexa --check:                peak %8.1f MiB  (%5.0f bytes a line)\n", ours / mib,
              static_cast<double>(ours) / static_cast<double>(lines));
  std::printf("peer: clang-19 -fsyntax-only: peak %8.1f MiB  (%5.0f bytes a line)\n", peer / mib,
              static_cast<double>(peer) / static_cast<double>(lines));
  if (ours > 0 && peer > 0) {
    const double ratio = static_cast<double>(ours) / static_cast<double>(peer);
    std::printf("ratio %.2f (goal <= 1: %s)\n", ratio, ratio <= 1.0 ? "holds" : "misses");
    benchverdict::AtMost("--check peak memory / clang-19 -fsyntax-only", ratio, 1.0, "x");
  }
  if (!(argc > 3 && std::string(argv[3]) == "check")) {
    const int64_t compiled =
        PeakBytes("cd " + kDir + " && exec " + vexa + " -c -O0 --time-passes main.vx -o main_vexa.o 2>passes.txt");
    const int64_t own = ReportedPeakBytes(kDir + "/passes.txt");
    const int64_t peerCompiled = PeakBytes("cd " + kDir + " && exec clang-19 -c -O0 -w main.c -o main_c.o");
    std::printf("vexa -c -O0, its own process: peak %8.1f MiB  (%5.0f bytes a line)\n", own / mib,
                static_cast<double>(own) / static_cast<double>(lines));
    std::printf("  largest process of its tree: peak %8.1f MiB\n", compiled / mib);
    std::printf("peer: clang-19 -c -O0:       peak %8.1f MiB  (%5.0f bytes a line)\n", peerCompiled / mib,
                static_cast<double>(peerCompiled) / static_cast<double>(lines));
    if (own > 0 && peerCompiled > 0)
      std::printf("ratio (its own process) %.2f\n", static_cast<double>(own) / static_cast<double>(peerCompiled));
    if (own > 0 && ours > 0) {
      const double front = static_cast<double>(own) / static_cast<double>(ours);
      std::printf("its own process against its --check: %.2f\n", front);
    }
  }
  (void)std::system(("rm -rf " + kDir).c_str());
  return benchverdict::Finish();
}
