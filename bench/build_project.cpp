// A clean build and an unchanged rebuild of a generated project of 50 units
// of 2,000 lines each with `vexa build` (goal: the rebuild under 150 ms; the
// clean build scaling with the cores through parallel unit jobs), and, as
// the peer, clang compiling the same functions written in C, one process per
// file as a build system would start it.
//
// Run from the build folder: ./bench_build_project [path of vexa]

#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace {

constexpr int kUnits = 50;
constexpr int kFunctionsPerUnit = 200;  // 10 lines each
const std::string kDir = "/tmp/vexa-bench-build-project";

double Seconds(const std::string& command) {
  auto start = std::chrono::steady_clock::now();
  int status = std::system(command.c_str());
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::printf("  (command failed: %s)\n", command.c_str());
  return s;
}

void Generate() {
  (void)std::system(("rm -rf " + kDir + " && mkdir -p " + kDir + "/c").c_str());
  std::ofstream manifest(kDir + "/project.toml");
  manifest << "[package]\nname = \"bench\"\n\n[target.app]\nsources = [\"main.vexa\"";
  for (int u = 0; u < kUnits; ++u) {
    manifest << ", \"u" << u << ".vexa\"";
    std::ofstream v(kDir + "/u" + std::to_string(u) + ".vexa");
    std::ofstream c(kDir + "/c/u" + std::to_string(u) + ".c");
    for (int f = 0; f < kFunctionsPerUnit; ++f) {
      std::string name = "f" + std::to_string(u) + "_" + std::to_string(f);
      v << "function " << name << "(byval n as integer) as integer\n  dim s as integer = 0\n"
        << "  for j as integer = 1 to n\n    s = s + j * 3\n  next\n  if s > 100 then\n    s = s - 1\n"
        << "  end if\n  return s\nend function\n";
      c << "long " << name << "(long n) {\n  long s = 0;\n  for (long j = 1; j <= n; j++)\n    s = s + j * 3;\n"
        << "  if (s > 100) {\n    s = s - 1;\n  }\n  return s;\n}\n\n";
    }
  }
  manifest << "]\n";
  std::ofstream(kDir + "/main.vexa") << "print 1\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::string vexa = argc > 1 ? argv[1] : "toolchain/bin/vexa";
  if (vexa[0] != '/') vexa = std::string(std::getenv("PWD") ? std::getenv("PWD") : ".") + "/" + vexa;
  Generate();
  std::printf("%d units x %d lines, %u processors\n", kUnits, kFunctionsPerUnit * 10,
              std::thread::hardware_concurrency());
  const std::string cache = "XDG_CACHE_HOME=" + kDir + "/cache VEXA_CLANG= ";
  const std::string build = "cd " + kDir + " && " + cache + vexa + " build >/dev/null";
  double clean = Seconds(build);
  double rebuild = Seconds(build);
  double serial = Seconds("cd " + kDir + " && rm -rf out cache && " + cache + "VEXA_JOBS=1 " + vexa + " build >/dev/null");
  std::string clang = "clang";
  double peer = Seconds("cd " + kDir + "/c && for f in *.c; do " + clang + " -O0 -c $f -o ${f%.c}.o || exit 1; done");
  std::printf("vexa build, clean:        %8.3f s\n", clean);
  std::printf("vexa build, unchanged:    %8.3f s  (goal < 0.150 s)\n", rebuild);
  std::printf("vexa build, clean, 1 job: %8.3f s  (speed-up %.2fx)\n", serial, serial / (clean > 0 ? clean : 1));
  std::printf("peer: clang -O0 -c, the same functions in C, file by file: %8.3f s\n", peer);
  return 0;
}
