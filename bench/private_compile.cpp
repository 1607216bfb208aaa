// `vexa -c -O2` of a unit of private procedures against `clang-19 -c -O2`
// of the same procedures written in C as static functions, in the same
// run, at 500 and at 5,000 procedures: medians of paired runs of the wall
// and processor time (goal: wall time no more than clang's).
//
// Both sides compile the same shape. Each procedure loops over integers,
// builds a string, and calls the one before it with a copy of that string
// (a by-value string parameter), so every procedure is called once and the
// optimiser may inline the whole chain on either side. The C is what the
// vexa procedure means: the string is a descriptor of three words that
// starts empty, is filled, copied and released by calls to a string
// library that is only declared, as vexa's runtime is to its optimiser.
// Plain C strings with snprintf and strlen would be a different program
// (strlen folded, no releases), and clang inlines such a chain far past
// what it does with calls it cannot see into.
//
// Run from the build folder: ./bench_private_compile [path of vexa]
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

const std::string kDir = "/tmp/vexa-bench-private-compile-" + std::to_string(getpid());

void WriteProcedure(std::ostream& v, std::ostream& c, int i) {
  const std::string n = "p" + std::to_string(i);
  const std::string prev = "p" + std::to_string(i - 1);
  v << "private function " << n << "(byval n as integer, byval t as string) as integer\n"
    << "  dim s as integer = 0\n  dim k as integer\n"
    << "  for j as integer = 1 to n\n    s = s + j * 3 - k\n    k = k xor j\n"
    << "    if s > 1000 then\n      s = s \\ 2\n    end if\n  next\n"
    << "  dim nm as string = t & \"x\" & str(s)\n  if len(nm) > 10 then\n    s = s + " << prev
    << "(n - 1, nm)\n  end if\n  return s + len(nm)\nend function\n";
  c << "static long " << n << "(long n, const vstr* t) {\n  long s = 0;\n  long k = 0;\n"
    << "  for (long j = 1; j <= n; j++) {\n    s = s + j * 3 - k;\n    k = k ^ j;\n"
    << "    if (s > 1000) {\n      s = s / 2;\n    }\n  }\n"
    << "  vstr nm = {0, 0, 0};\n  str_assign(&nm, t);\n  str_append(&nm, \"x\", 1);\n"
    << "  str_append_temp(&nm, str_of_long(s));\n  if ((nm.length & LONG_MAX) > 10) {\n"
    << "    vstr copy = {0, 0, 0};\n    str_assign(&copy, &nm);\n    s = s + " << prev << "(n - 1, &copy);\n"
    << "    str_delete(&copy);\n  }\n  long r = s + (nm.length & LONG_MAX);\n  str_delete(&nm);\n  return r;\n}\n";
}

void Generate(int procedures) {
  (void)std::system(("rm -rf " + kDir + " && mkdir -p " + kDir).c_str());
  std::ofstream v(kDir + "/unit.vexa");
  std::ofstream c(kDir + "/unit.c");
  c << "#define LONG_MAX 0x7fffffffffffffffL\n"
    << "typedef struct { char* data; long length; long size; } vstr;\n"
    << "void str_assign(vstr*, const vstr*);\nvoid str_append(vstr*, const char*, long);\n"
    << "void* str_of_long(long);\nvoid str_append_temp(vstr*, void*);\nvoid str_delete(vstr*);\n"
    << "void print_long(long);\n"
    << "static long p0(long n, const vstr* t) { return n + (t->length & LONG_MAX); }\n";
  v << "private function p0(byval n as integer, byval t as string) as integer\n  return n + len(t)\nend function\n";
  for (int i = 1; i <= procedures; ++i) WriteProcedure(v, c, i);
  v << "print p" << procedures << "(20, \"abc\")\n";
  c << "int main(void) {\n  vstr t = {\"abc\", 3, 0};\n  print_long(p" << procedures << "(20, &t));\n  return 0;\n}\n";
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Medians over `rounds` paired runs of the ratio of the two sides and of
// each side's figure, for the wall and the processor time.
void Compare(const std::string& vexa, int procedures, int rounds) {
  Generate(procedures);
  std::vector<double> wall, cpu, oursWall, peerWall, oursCpu, peerCpu;
  for (int r = 0; r < rounds; ++r) {
    const benchcmd::Usage ours = benchcmd::Measure("cd " + kDir + " && " + vexa + " -c -O2 unit.vexa -o unit_vexa.o", false);
    const benchcmd::Usage peer = benchcmd::Measure("cd " + kDir + " && clang-19 -O2 -c unit.c -o unit_c.o", false);
    oursWall.push_back(ours.wallSeconds);
    peerWall.push_back(peer.wallSeconds);
    oursCpu.push_back(ours.cpuSeconds);
    peerCpu.push_back(peer.cpuSeconds);
    wall.push_back(ours.wallSeconds / std::max(peer.wallSeconds, 1e-9));
    cpu.push_back(ours.cpuSeconds / std::max(peer.cpuSeconds, 1e-9));
  }
  std::printf("%d private procedures, -O2, medians of %d paired runs\n", procedures + 1, rounds);
  std::printf("  wall time       vexa %7.3f s  peer clang-19: %7.3f s  ratio %.2f (goal <= 1.0: %s)\n",
              Median(oursWall), Median(peerWall), Median(wall), Median(wall) <= 1.0 ? "holds" : "misses");
  std::printf("  processor time  vexa %7.3f s  peer clang-19: %7.3f s  ratio %.2f\n", Median(oursCpu),
              Median(peerCpu), Median(cpu));
  benchverdict::AtMost("-O2 " + std::to_string(procedures + 1) + " private procedures: wall time / clang-19",
                       Median(wall), 1.0, "x");
}

}  // namespace

int main(int argc, char** argv) {
  std::string vexa = argc > 1 ? argv[1] : "toolchain/bin/vexa";
  if (vexa[0] != '/') vexa = std::string(std::getenv("PWD") ? std::getenv("PWD") : ".") + "/" + vexa;
  Compare(vexa, 500, 7);
  Compare(vexa, 5000, 5);
  (void)std::system(("rm -rf " + kDir).c_str());
  return benchverdict::Finish();
}
