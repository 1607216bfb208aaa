// One form of 500 controls read from its .vxform text, generated into its
// .design.vexa text and written back as .vxform text, as a save of a large
// form does without the checker (goal: under 20 ms for the whole).
#include <benchmark/benchmark.h>

#include <string>

#include "base/text.h"
#include "design/formfile/formtoml.h"
#include "design/formgen/formgen.h"
#include "bench/verdict.h"

namespace {

constexpr int kControls = 500;

// Ten kinds of control, each with properties, and a handler on every button.
std::u16string FormText() {
  static const char* types[] = {"Label",    "TextBox",  "Button",     "CheckBox", "ComboBox",
                                "Panel",    "ListTree", "ProgressBar", "Slider",   "DataGrid"};
  std::string text = "format = 1\n[form]\ncaption = \"Big form\"\nwidth = 1600\nheight = 1200\n";
  text += "[form.events]\nLoad = \"Form_Load\"\n";
  for (int c = 0; c < kControls; ++c) {
    const std::string name = std::string("ctl") + std::to_string(c);
    text += "[[control]]\nname = \"" + name + "\"\ntype = \"" + types[c % 10] + "\"\nx = " +
            std::to_string(8 + (c % 20) * 78) + "\ny = " + std::to_string(8 + (c / 20) * 46) + "\nw = 72\nh = 40\n";
    text += "[control.props]\nEnabled = true\nVisible = true\n";
    if (c % 10 == 0 || c % 10 == 2) text += "Text = \"Item " + std::to_string(c) + "\"\n";
    if (c % 10 == 2) text += "[control.events]\nClick = \"" + name + "_Click\"\n";
  }
  return vx::U16(text);
}

void ReadGenerateWrite(benchmark::State& state) {
  const std::u16string text = FormText();
  size_t generated = 0;
  for (auto _ : state) {
    vx::FormDoc doc;
    std::u16string error;
    if (!vx::ParseFormToml(text, doc, error) || !doc.problems.empty()) {
      state.SkipWithError("the form does not read without a problem");
      break;
    }
    const std::u16string design = vx::GenerateFormDesign(doc, u"frmBig", u"frmBig.vxform", text);
    const std::u16string written = vx::WriteFormToml(doc);
    generated = design.size();
    benchmark::DoNotOptimize(written.data());
  }
  state.counters["controls"] = kControls;
  state.counters["generated_chars"] = static_cast<double>(generated);
}
BENCHMARK(ReadGenerateWrite)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHVERDICT_GOAL_MS(ReadGenerateWrite, 20);

VX_BENCHMARK_MAIN();
