// A clean build and an unchanged rebuild of a generated project of 50 units
// of 2,000 lines each with `vexa build` (goal: the rebuild under 150 ms; the
// clean build scaling with the cores through parallel unit jobs), the same
// for a program that imports 50 modules of 2,000 lines (the module cache
// instead of the unit cache), and, as the peer, clang compiling the same
// functions written in C, one process per file as a build system would
// start it.
//
// Run from the build folder: ./bench_build_project [path of vexa]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/command_time.h"
#include <thread>
#include "bench/verdict.h"

namespace {

constexpr int kUnits = 50;
constexpr int kFunctionsPerUnit = 200;  // 10 lines each
const std::string kDir = "/tmp/vexa-bench-build-project";

using benchcmd::Seconds;

// With `modules` each file is a module folder m<u>/ that main.vexa imports,
// otherwise a source of the target.
void Generate(bool modules) {
  (void)std::system(("rm -rf " + kDir + " && mkdir -p " + kDir + "/c").c_str());
  std::ofstream manifest(kDir + "/project.toml");
  manifest << "[package]\nname = \"bench\"\n\n[target.app]\nsources = [\"main.vexa\"";
  std::string main;
  for (int u = 0; u < kUnits; ++u) {
    const std::string unit = "u" + std::to_string(u);
    std::string path = kDir + "/" + unit + ".vexa";
    if (modules) {
      (void)std::system(("mkdir -p " + kDir + "/" + unit).c_str());
      path = kDir + "/" + unit + "/" + unit + ".vexa";
      main += "#import \"./" + unit + "\"\n";
    } else {
      manifest << ", \"" << unit << ".vexa\"";
    }
    std::ofstream v(path);
    std::ofstream c(kDir + "/c/" + unit + ".c");
    if (modules) v << "#module \"" << unit << "\"\n";
    for (int f = 0; f < kFunctionsPerUnit; ++f) {
      std::string name = "f" + std::to_string(u) + "_" + std::to_string(f);
      benchcmd::WriteTwinFunction(v, c, name, modules);
    }
  }
  manifest << "]\n";
  std::ofstream(kDir + "/main.vexa") << main << "print 1\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::string vexa = argc > 1 ? argv[1] : "toolchain/bin/vexa";
  if (vexa[0] != '/') vexa = std::string(std::getenv("PWD") ? std::getenv("PWD") : ".") + "/" + vexa;
  const std::string cache = "XDG_CACHE_HOME=" + kDir + "/cache VEXA_CLANG= ";
  const std::string build = "cd " + kDir + " && " + cache + vexa + " build >/dev/null";
  for (bool modules : {false, true}) {
    Generate(modules);
    std::printf("%d %s x %d lines, %u processors\n", kUnits, modules ? "modules" : "units", kFunctionsPerUnit * 10,
                std::thread::hardware_concurrency());
    double clean = Seconds(build);
    double rebuild = Seconds(build);
    double serial =
        Seconds("cd " + kDir + " && rm -rf out cache && " + cache + "VEXA_JOBS=1 " + vexa + " build >/dev/null");
    std::printf("vexa build, clean:        %8.3f s\n", clean);
    std::printf("vexa build, unchanged:    %8.3f s  (goal < 0.150 s)\n", rebuild);
    benchverdict::AtMost(std::string("vexa build unchanged, 50 ") + (modules ? "modules" : "units"), rebuild, 0.150, "s");
    std::printf("vexa build, clean, 1 job: %8.3f s  (speed-up %.2fx)\n", serial, serial / (clean > 0 ? clean : 1));
  }
  std::string clang = "clang";
  double peer = Seconds("cd " + kDir + "/c && for f in *.c; do " + clang + " -O0 -c $f -o ${f%.c}.o || exit 1; done");
  std::printf("peer: clang -O0 -c, the same functions in C, file by file: %8.3f s\n", peer);
  return benchverdict::Finish();
}
