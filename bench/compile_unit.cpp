// `vexa -c` on one generated unit of 100,000 lines against `clang-19 -O0 -c`
// on the same functions written in C, in the same run (goal: vexa no slower
// than clang: its front end is several times faster than clang's, and the
// back half is clang's own -O0 on the IR).
//
// Run from the build folder: ./bench_compile_unit [path of vexa]

#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

constexpr int kFunctions = 10000;  // 10 lines each
const std::string kDir = "/tmp/vexa-bench-compile-unit";

double Seconds(const std::string& command) {
  auto start = std::chrono::steady_clock::now();
  int status = std::system(command.c_str());
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::printf("  (command failed: %s)\n", command.c_str());
  return s;
}

void Generate() {
  (void)std::system(("rm -rf " + kDir + " && mkdir -p " + kDir).c_str());
  std::ofstream v(kDir + "/big.vexa");
  std::ofstream c(kDir + "/big.c");
  for (int f = 0; f < kFunctions; ++f) {
    std::string name = "f" + std::to_string(f);
    v << "function " << name << "(byval n as integer) as integer\n  dim s as integer = 0\n"
      << "  for j as integer = 1 to n\n    s = s + j * 3\n  next\n  if s > 100 then\n    s = s - 1\n"
      << "  end if\n  return s\nend function\n";
    c << "long " << name << "(long n) {\n  long s = 0;\n  for (long j = 1; j <= n; j++)\n    s = s + j * 3;\n"
      << "  if (s > 100) {\n    s = s - 1;\n  }\n  return s;\n}\n\n";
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
  return 0;
}
