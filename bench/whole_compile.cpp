// A whole `vexa -c` of one 105,000-line unit (5,000 procedures with locals,
// a fixed array, loops, arithmetic, a call and string building) against
// clang-19 -c on the same procedures written in C, in the same run: medians
// of five paired runs, at -O0 (goal: vexa at most half of clang's time) and
// at -O2 (goal: no slower than clang). Procedures are public in vexa and
// non-static in C, so both compilers keep every one at -O2.
//
// Run: ./bench_whole_compile [path of vexa]   (default toolchain/bin/vexa)

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/command_time.h"

namespace {

constexpr int kProcedures = 5000;  // 21 lines each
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

int Generate() {
  (void)std::system(("rm -rf " + kDir + " && mkdir -p " + kDir).c_str());
  std::ofstream v(kDir + "/big.vexa");
  std::ofstream c(kDir + "/big.c");
  c << "int snprintf(char*, unsigned long, const char*, ...);\nunsigned long strlen(const char*);\n"
    << "long p0(long n, const char* t) { return n + (long)strlen(t); }\n";
  v << "public function p0(byval n as integer, byval t as string) as integer\n  return n + len(t)\nend function\n";
  int lines = 3;
  for (int i = 1; i <= kProcedures; ++i) {
    WriteProcedure(v, c, i);
    lines += 21;
  }
  v << "print p" << kProcedures << "(20, \"abc\")\n";
  c << "int printf(const char*, ...);\nint main(void) { printf(\"%ld\\n\", p" << kProcedures
    << "(20, \"abc\")); return 0; }\n";
  return lines + 1;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct Pair {
  double ours = 0, peer = 0;
};

Pair Measure(const std::string& vexa, const std::string& level) {
  std::vector<double> ours, peer;
  for (int r = 0; r < kRounds; ++r) {
    ours.push_back(benchcmd::Seconds("cd " + kDir + " && " + vexa + " -c " + level + " big.vexa -o big_vexa.o"));
    peer.push_back(benchcmd::Seconds("cd " + kDir + " && clang-19 " + level + " -c big.c -o big_c.o"));
  }
  return {Median(ours), Median(peer)};
}

void Print(const char* level, const Pair& p, double goal) {
  double ratio = p.ours / (p.peer > 0 ? p.peer : 1);
  std::printf("%s  vexa -c: %7.3f s   peer: clang-19 -c on the C: %7.3f s   ratio %.2f (goal <= %.1f: %s)\n",
              level, p.ours, p.peer, ratio, goal, ratio <= goal ? "holds" : "does not hold");
}

}  // namespace

int main(int argc, char** argv) {
  std::string vexa = argc > 1 ? argv[1] : "toolchain/bin/vexa";
  if (vexa[0] != '/') vexa = std::string(std::getenv("PWD") ? std::getenv("PWD") : ".") + "/" + vexa;
  int lines = Generate();
  std::printf("one unit of %d lines, %d procedures; wall time, medians of %d paired runs\n", lines,
              kProcedures + 1, kRounds);
  Print("-O0", Measure(vexa, "-O0"), 0.5);
  if (!(argc > 2 && std::string(argv[2]) == "O0")) Print("-O2", Measure(vexa, "-O2"), 1.0);
  (void)std::system(("rm -rf " + kDir).c_str());
  return 0;
}
