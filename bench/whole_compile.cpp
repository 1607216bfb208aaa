// A whole `vexa -c` of one 105,000-line unit (5,000 procedures with locals,
// a fixed array, loops, arithmetic, a call and string building) against
// clang-19 -c on the same procedures written in C, in the same run: medians
// of five paired runs of the wall time, the processor time of each side's
// whole process tree, the highest sum of its proportional set sizes (read
// in a second run of each command, so that reading them slows no timed
// run) and the peak resident size of its largest process. Goals at -O0: processor
// time at most 0.8 of clang's, memory at most 1.5 times clang's, wall time at
// most half of clang's; at -O2: wall time no more than clang's. Procedures
// are public in vexa and non-static in C, so both compilers keep every one
// at -O2.
//
// Run: ./bench_whole_compile [path of vexa] [O0 | big]
//   O0   only the -O0 comparison
//   big  one -O0 compile of a unit of about 50 MB of source (the same
//        procedures, 22 times as many): no process of vexa's tree may
//        reach 1 GB resident
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/command_time.h"
#include "bench/verdict.h"

namespace {

constexpr int kProcedures = 5000;  // 21 lines each
constexpr int kBigProcedures = 110000;  // about 50 MB of vexa source
constexpr int kRounds = 5;

// One folder per process: two runs at once must not share their files.
const std::string kDir = "/tmp/vexa-bench-whole-compile-" + std::to_string(getpid());

// Procedure i calls procedure i-1, so none is unused; p0 ends the chain.
void WriteProcedure(std::ostream& v, std::ostream& c, int i) {
  const std::string n = "p" + std::to_string(i);
  const std::string prev = "p" + std::to_string(i - 1);
  v << "public function " << n << "(byval n as integer, byval t as string) as integer\n"
    << "  dim s as integer = 0\n  dim k as integer\n  dim w(7) as integer\n"
    << "  for j as integer = 1 to n\n    s = s + j * 3 - k\n    k = k xor j\n    w(j and 7) = s\n"
    << "    if s > 1000 then\n      s = s \\ 2\n    end if\n  next\n"
    << "  dim nm as string = t & \"x\" & str(s)\n  if len(nm) > 10 then\n    s = s + " << prev << "(n - 1, nm)\n  end if\n"
    << "  while k > 0\n    k = k - 7\n  wend\n  return s + len(nm) + w(3)\nend function\n";
  c << "long " << n << "(long n, const char* t) {\n  long s = 0;\n  long k = 0;\n"
    << "  long w[8] = {0};\n  for (long j = 1; j <= n; j++) {\n    s = s + j * 3 - k;\n    k = k ^ j;\n"
    << "    w[j & 7] = s;\n    if (s > 1000) {\n      s = s / 2;\n    }\n  }\n"
    << "  char nm[64]; snprintf(nm, sizeof nm, \"%sx%ld\", t, s);\n  if (strlen(nm) > 10) {\n    s = s + " << prev
    << "(n - 1, nm);\n  }\n  while (k > 0) {\n    k = k - 7;\n  }\n  return s + (long)strlen(nm) + w[3];\n}\n";
}

int Generate(int procedures) {
  (void)std::system(("rm -rf " + kDir + " && mkdir -p " + kDir).c_str());
  std::ofstream v(kDir + "/big.vexa");
  std::ofstream c(kDir + "/big.c");
  c << "int snprintf(char*, unsigned long, const char*, ...);\nunsigned long strlen(const char*);\n"
    << "long p0(long n, const char* t) { return n + (long)strlen(t); }\n";
  v << "public function p0(byval n as integer, byval t as string) as integer\n  return n + len(t)\nend function\n";
  int lines = 3;
  for (int i = 1; i <= procedures; ++i) {
    WriteProcedure(v, c, i);
    lines += 21;
  }
  v << "print p" << procedures << "(20, \"abc\")\n";
  c << "int printf(const char*, ...);\nint main(void) { printf(\"%ld\\n\", p" << procedures
    << "(20, \"abc\")); return 0; }\n";
  return lines + 1;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Medians of each measure over the rounds.
benchcmd::Usage Medians(const std::vector<benchcmd::Usage>& runs) {
  std::vector<double> wall, cpu, pss, rss;
  for (const benchcmd::Usage& u : runs) {
    wall.push_back(u.wallSeconds);
    cpu.push_back(u.cpuSeconds);
    pss.push_back(u.pssMiB);
    rss.push_back(u.largestRssMiB);
  }
  return {Median(wall), Median(cpu), Median(pss), Median(rss)};
}

struct Pair {
  benchcmd::Usage ours, peer;
};

// `env`: assignments the vexa command runs with.
Pair Measure(const std::string& vexa, const std::string& level, int rounds, const std::string& env = "") {
  std::vector<benchcmd::Usage> ours, peer;
  for (int r = 0; r < rounds; ++r) {
    ours.push_back(benchcmd::Measure("cd " + kDir + " && " + env + vexa + " -c " + level + " big.vexa -o big_vexa.o"));
    peer.push_back(benchcmd::Measure("cd " + kDir + " && clang-19 " + level + " -c big.c -o big_c.o"));
  }
  return {Medians(ours), Medians(peer)};
}

// One measure of both sides; a goal of 0 is printed without one.
void Row(const char* level, const char* what, const char* unit, double ours, double peer, double goal) {
  double ratio = ours / (peer > 0 ? peer : 1);
  std::printf("  %-22s vexa %8.3f %-3s  peer clang-19: %8.3f %-3s  ratio %.2f", what, ours, unit, peer, unit, ratio);
  if (goal > 0) std::printf(" (goal <= %.1f: %s)", goal, ratio <= goal ? "holds" : "misses");
  if (goal > 0) benchverdict::AtMost(std::string(level) + " " + what + " / clang-19", ratio, goal, "x");
  std::printf("\n");
}

// `unoptimised`: the -O0 goals, else the -O2 one of the wall time alone.
void Print(const char* level, const Pair& p, bool unoptimised) {
  std::printf("%s\n", level);
  Row(level, "wall time", "s", p.ours.wallSeconds, p.peer.wallSeconds, unoptimised ? 0.5 : 1.0);
  Row(level, "processor time", "s", p.ours.cpuSeconds, p.peer.cpuSeconds, unoptimised ? 0.8 : 0);
  Row(level, "peak PSS of the tree", "MiB", p.ours.pssMiB, p.peer.pssMiB, unoptimised ? 1.5 : 0);
  Row(level, "largest process RSS", "MiB", p.ours.largestRssMiB, p.peer.largestRssMiB, 0);
}

}  // namespace

int main(int argc, char** argv) {
  std::string vexa = argc > 1 ? argv[1] : "toolchain/bin/vexa";
  if (vexa[0] != '/') vexa = std::string(std::getenv("PWD") ? std::getenv("PWD") : ".") + "/" + vexa;
  const std::string mode = argc > 2 ? argv[2] : "";
  if (mode == "big") {
    int lines = Generate(kBigProcedures);
    std::printf("one unit of %d lines, %d procedures, one run each\n", lines, kBigProcedures + 1);
    // The preprocessor's default bound on a program's tokens stops well
    // short of this unit's 17 million.
    Pair p = Measure(vexa, "-O0", 1, "VEXA_PP_MAX_TOKENS=1000000000 ");
    Print("-O0", p, true);
    const double limit = 1024;
    std::printf("  largest process of vexa's tree %.0f MiB (goal < %.0f MiB: %s)\n", p.ours.largestRssMiB, limit,
                p.ours.largestRssMiB < limit ? "holds" : "misses");
    benchverdict::AtMost("-O0 big unit: largest process of vexa's tree", p.ours.largestRssMiB, limit, "MiB");
  } else {
    int lines = Generate(kProcedures);
    std::printf("one unit of %d lines, %d procedures; medians of %d paired runs\n", lines, kProcedures + 1,
                kRounds);
    Print("-O0", Measure(vexa, "-O0", kRounds), true);
    if (mode != "O0") Print("-O2", Measure(vexa, "-O2", kRounds), false);
  }
  (void)std::system(("rm -rf " + kDir).c_str());
  return benchverdict::Finish();
}
