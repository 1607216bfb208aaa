// `vexa -c` on one generated unit of 100,000 lines against `clang-19 -O0 -c`
// on the same functions written in C, in the same run (goal: vexa no slower
// than clang: its front end is several times faster than clang's, and the
// back half is clang's own -O0 on the IR).
//
// Run from the build folder: ./bench_compile_unit [path of vexa]

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/command_time.h"
#include "bench/verdict.h"

namespace {

constexpr int kFunctions = 10000;  // 10 lines each
const std::string kDir = "/tmp/vexa-bench-compile-unit";

using benchcmd::Seconds;

void Generate() {
  (void)std::system(("rm -rf " + kDir + " && mkdir -p " + kDir).c_str());
  std::ofstream v(kDir + "/big.vexa");
  std::ofstream c(kDir + "/big.c");
  for (int f = 0; f < kFunctions; ++f) {
    std::string name = "f" + std::to_string(f);
    benchcmd::WriteTwinFunction(v, c, name);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string vexa = argc > 1 ? argv[1] : "toolchain/bin/vexa";
  if (vexa[0] != '/') vexa = std::string(std::getenv("PWD") ? std::getenv("PWD") : ".") + "/" + vexa;
  Generate();
  std::printf("one unit of %d lines\n", kFunctions * 10);
  double ours = Seconds("cd " + kDir + " && VEXA_CLANG= " + vexa + " -c big.vexa -o big_vexa.o");
  double peer = Seconds("cd " + kDir + " && clang-19 -O0 -c big.c -o big_c.o");
  std::printf("vexa -c:          %8.3f s\n", ours);
  std::printf("peer: clang-19 -O0 -c, the same functions in C: %8.3f s  (ratio %.2f, goal <= 1)\n", peer,
              ours / (peer > 0 ? peer : 1));
  benchverdict::AtMost("vexa -c on 100,000 lines / clang-19 -O0 -c on the C", ours / (peer > 0 ? peer : 1), 1.0, "x");
  return benchverdict::Finish();
}
