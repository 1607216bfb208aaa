// The whole-project commands on projects of many targets: `vexa metadata`
// and `vexa check` over 1,000 to 10,000 targets that build one small
// source each (a generated project of variants, one target per
// configuration). Both read the project file and plan every target; the
// goal is a command's time growing with the number of targets, at most
// 2 s for 10,000. There is no peer tool for these commands.
//
// Run from the build folder: ./bench_project_targets [path of vexa]
// Exit status 1 when a goal misses.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/command_time.h"

namespace {

const std::string kDir = "/tmp/vexa-bench-project-targets";
constexpr double kGoalSeconds = 2.0;
constexpr int kGoalTargets = 10000;

void Generate(int targets) {
  (void)std::system(("rm -rf " + kDir + " && mkdir -p " + kDir).c_str());
  std::ofstream manifest(kDir + "/project.toml");
  manifest << "[package]\nname = \"variants\"\n\n";
  for (int t = 0; t < targets; ++t)
    manifest << "[target.v" << t << "]\nsources = [\"main.vexa\"]\n\n";
  std::ofstream(kDir + "/main.vexa") << "Dim n As Integer = 6\nPrint n * 7\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::string vexa = argc > 1 ? argv[1] : "toolchain/bin/vexa";
  if (vexa[0] != '/') vexa = std::string(std::getenv("PWD") ? std::getenv("PWD") : ".") + "/" + vexa;
  const std::string run = "cd " + kDir + " && XDG_CACHE_HOME=" + kDir + "/cache VEXA_CLANG= " + vexa;
  bool missed = false;
  for (int targets : {1000, 2000, 3000, kGoalTargets}) {
    Generate(targets);
    const double metadata = benchcmd::Seconds(run + " metadata >/dev/null");
    const double check = benchcmd::Seconds(run + " check >/dev/null");
    std::printf("%6d targets: vexa metadata %7.3f s, vexa check %7.3f s", targets, metadata, check);
    if (targets == kGoalTargets) {
      const bool holds = metadata < kGoalSeconds && check < kGoalSeconds;
      std::printf("  (goal < %.1f s each: %s)", kGoalSeconds, holds ? "holds" : "misses");
      missed = !holds;
    }
    std::printf("\n");
  }
  (void)std::system(("rm -rf " + kDir).c_str());
  return missed ? 1 : 0;
}
