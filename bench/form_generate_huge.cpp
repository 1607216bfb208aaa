// "--generate-forms" over a project whose one form holds 100,000 controls:
// the form read, checked and its generated file written, as the
// command-line mode does (goal: under 2 s). Every tenth control is a panel
// holding the nine after it, and every button has a handler, so the
// checker's and the generator's name look-ups (parents, handlers, duplicate
// names) all run once per control.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "base/text.h"
#include "bench/verdict.h"
#include "design/formtree/formtree.h"
#include "platform/fs.h"

namespace {

constexpr int kControls = 100000;

std::string FormText() {
  static const char* types[] = {"Label", "TextBox", "Button", "CheckBox", "ComboBox"};
  std::string text = "format = 1\n[form]\ncaption = \"Huge form\"\nwidth = 1600\nheight = 1200\n";
  std::string panel;
  for (int c = 0; c < kControls; ++c) {
    const std::string name = "ctl" + std::to_string(c);
    const bool isPanel = c % 10 == 0;
    const char* type = isPanel ? "Panel" : types[c % 5];
    text += "[[control]]\nname = \"" + name + "\"\ntype = \"" + type + "\"\n";
    if (!isPanel) text += "parent = \"" + panel + "\"\n";
    text += "x = " + std::to_string(4 + (c % 10) * 8) + "\ny = 4\nw = 60\nh = 24\n";
    if (type == std::string("Button")) text += "[control.events]\nClick = \"" + name + "_Click\"\n";
    if (isPanel) panel = name;
  }
  return text;
}

const std::string& Project() {
  static std::string root;
  if (!root.empty()) return root;
  char pattern[] = "/tmp/vxedit-hugeform-XXXXXX";
  root = mkdtemp(pattern);
  (void)vx::WriteAtomic(root + "/frmHuge.vxform", FormText());
  return root;
}

void GenerateHugeForm(benchmark::State& state) {
  const std::string& root = Project();
  int32_t problems = 0;
  double seconds = 0;
  for (auto _ : state) {
    (void)vx::RemoveFile(root + "/frmHuge.design.vexa");
    (void)vx::RemoveFile(root + "/frmHuge.vexa");
    const auto start = std::chrono::steady_clock::now();
    const vx::DesignFilesRun run = vx::RegenerateDesignFiles(root, true);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    problems = run.problems;
    if (run.problems != 0) {
      for (const std::u16string& line : run.lines) std::printf("%s\n", vx::U8(line).c_str());
      state.SkipWithError("the form did not generate");
      break;
    }
  }
  state.counters["controls"] = kControls;
  state.counters["problems"] = problems;
  if (problems == 0) benchverdict::AtMost("--generate-forms, 100,000 controls", seconds, 2.0, "s");
  // The project is 32 MB: it goes with the run, not left behind in /tmp.
  for (const char* file : {"/frmHuge.vxform", "/frmHuge.design.vexa", "/frmHuge.vexa"}) (void)vx::RemoveFile(root + file);
  rmdir(root.c_str());
}
BENCHMARK(GenerateHugeForm)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

VX_BENCHMARK_MAIN();
