// "--check-forms" over a project of 1,000 forms whose generated files are
// all up to date: every form read, checked and generated in memory and
// compared with its file on disk, as the command-line mode does (goal: under
// 2 s for the whole run). The folder is made and generated once, outside
// the timing.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "design/formtree/formtree.h"
#include "platform/fs.h"
#include "bench/verdict.h"

namespace {

constexpr int kForms = 1000;

std::string FormText(int n) {
  std::string text = "format = 1\n[form]\ncaption = \"Form " + std::to_string(n) + "\"\nwidth = 640\nheight = 480\n";
  text += "[form.events]\nLoad = \"Form_Load\"\n";
  const char* types[] = {"Label", "TextBox", "Button", "CheckBox", "ComboBox", "Panel"};
  for (int c = 0; c < 12; ++c) {
    const std::string name = std::string("ctl") + std::to_string(c);
    text += "[[control]]\nname = \"" + name + "\"\ntype = \"" + types[c % 6] + "\"\nx = " + std::to_string(10 + c * 5) +
            "\ny = " + std::to_string(20 * c) + "\nw = 120\nh = 24\n";
    if (c % 6 == 2) text += "[control.events]\nClick = \"" + name + "_Click\"\n";
  }
  return text;
}

const std::string& Project() {
  static std::string root;
  if (!root.empty()) return root;
  char pattern[] = "/tmp/vxedit-checkforms-XXXXXX";
  root = mkdtemp(pattern);
  for (int n = 0; n < kForms; ++n) {
    const std::string folder = root + "/forms" + std::to_string(n / 100);
    (void)vx::CreateDirAll(folder);
    (void)vx::WriteAtomic(folder + "/frm" + std::to_string(n) + ".vxform", FormText(n));
  }
  const vx::DesignFilesRun first = vx::RegenerateDesignFiles(root, true);
  std::printf("%zu generated files written, %d problems\n", first.lines.size(), first.problems);
  return root;
}

void CheckForms(benchmark::State& state) {
  const std::string& root = Project();
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const vx::DesignFilesRun run = vx::RegenerateDesignFiles(root, false);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (run.problems != 0) state.SkipWithError("the generated files are not up to date");
    benchmark::DoNotOptimize(run.problems);
  }
  benchverdict::AtMost("--check-forms over 1,000 forms", seconds, 2.0, "s");
  state.counters["forms"] = kForms;
}
BENCHMARK(CheckForms)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  std::filesystem::remove_all(Project(), ignored);
  return benchverdict::Finish();
}
