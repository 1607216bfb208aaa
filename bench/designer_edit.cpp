// The Form Designer on large forms in the offscreen driver: one edit of X
// through the property inspector, as a user types a number into the X row
// (the edit checked, the control moved, the preview laid out again and the
// form's text handed on to the buffer that holds it, as the IDE's own
// buffer takes it), and one step of a drag of one control,
// on flat forms of 4,000 to 100,000 labels and on forms nested 1,000 to
// 10,000 containers deep. An edit costs what it changes: each must stay
// under 50 ms whatever the form's size. Opening a form must grow with its
// size and no faster: opening 100,000 labels may take at most 15 times as
// long as opening 10,000 (linear would be 10).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "base/text.h"
#include "bench/surface_window.h"
#include "bench/verdict.h"
#include "design/formdesigner/properties_apply.h"
#include "design/formfile/formtoml.h"
#include "design/surface/surface.h"
#include "documents/documents.h"
#include "vxControls/vxHost/vxHost.h"

namespace {

constexpr double kEditGoalMs = 50.0;
constexpr double kLoadRatioGoal = 15.0;

std::u16string Num(int64_t v) { return vx::Utf16FromUtf8(std::to_string(v)); }

// The text as the designer writes it, as a form saved from it reads.
std::u16string AsSaved(const std::u16string& text) {
  vx::FormDoc doc;
  std::u16string error;
  if (!vx::ParseFormToml(text, doc, error)) return text;
  return vx::WriteFormToml(doc);
}

// `count` labels side by side on the form.
std::u16string FlatForm(int64_t count) {
  std::u16string text = u"format = 1\n[form]\ncaption = \"Flat\"\nwidth = 1600\nheight = 1000\n";
  for (int64_t i = 0; i < count; ++i)
    text += u"[[control]]\nname = \"l" + Num(i) + u"\"\ntype = \"Label\"\nx = " + Num(8 + (i % 20) * 78) +
            u"\ny = " + Num(8 + (i / 20) % 25 * 38) + u"\nw = 72\nh = 32\n";
  return AsSaved(text);
}

// `depth` panels each inside the one before, a label in the innermost.
std::u16string DeepForm(int64_t depth) {
  std::u16string text = u"format = 1\n[form]\ncaption = \"Deep\"\nwidth = 1600\nheight = 1000\n";
  for (int64_t i = 0; i < depth; ++i) {
    text += u"[[control]]\nname = \"p" + Num(i) + u"\"\ntype = \"Panel\"\n";
    if (i > 0) text += u"parent = \"p" + Num(i - 1) + u"\"\n";
    text += u"x = 0\ny = 0\nw = 800\nh = 600\n";
  }
  text += u"[[control]]\nname = \"inner\"\ntype = \"Label\"\nparent = \"p" + Num(depth - 1) +
          u"\"\nx = 4\ny = 4\nw = 60\nh = 24\n";
  return AsSaved(text);
}

// The surface with the buffer that holds its form's text, wired as the
// IDE wires them: a change hands on its text or the lines it rewrote.
struct Fixture : benchwin::SurfaceWindow {
  vx::EditBuffer buffer;
  Fixture() {
    CodeView_Create(&buffer.View, vxHost_Root(host), 2);
    surface.FormTextData = &buffer;
    surface.FormTextCallback = [](void* data, std::u16string_view text) {
      vx::ReplaceBufferText(*static_cast<vx::EditBuffer*>(data), text);
    };
    surface.FormLinesCallback = [](void* data, const std::vector<FormLineEdit>& edits) {
      return vx::ReplaceBufferLines(*static_cast<vx::EditBuffer*>(data), edits);
    };
  }
};

Fixture& F() {
  static Fixture f;
  return f;
}

// Opening the form in the designer; the buffer holds its text first.
double LoadMs(const std::u16string& text) {
  CodeView_LoadText(&F().buffer.View, text);
  const auto start = std::chrono::steady_clock::now();
  if (!LoadFormText(&F().surface, text)) return -1;
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The buffer must hold the form's text after the edits, as the whole
// writer gives it.
void CheckBufferText(benchmark::State& state) {
  if (vx::GetBufferText(F().buffer) != vx::WriteFormToml(F().surface.Form))
    state.SkipWithError("the buffer's text is not the form's");
}

// Edits X of `name` back and forth; the mean of the iterations is checked.
void TimeEdits(benchmark::State& state, const std::u16string& text, const std::u16string& name, const char* what) {
  Fixture& f = F();
  if (LoadMs(text) < 0) {
    state.SkipWithError("the form did not load");
    return;
  }
  f.surface.Selection.assign(1, name);
  int64_t step = 0;
  double totalMs = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const std::u16string problem = vx::ApplyInspectorEditTo(&f.surface, u"@X", Num(10 + step++ % 7));
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!problem.empty()) state.SkipWithError("the edit was refused");
  }
  CheckBufferText(state);
  const double mean = step ? totalMs / static_cast<double>(step) : 0;
  benchverdict::AtMost(std::string(what) + " " + std::to_string(state.range(0)) + ": one edit of X", mean, kEditGoalMs,
                       "ms");
}

void BM_EditXFlat(benchmark::State& state) {
  TimeEdits(state, FlatForm(state.range(0)), u"l" + Num(state.range(0) / 2), "flat");
}
BENCHMARK(BM_EditXFlat)->Arg(4000)->Arg(10000)->Arg(20000)->Arg(40000)->Arg(100000)->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_EditXDeep(benchmark::State& state) {
  TimeEdits(state, DeepForm(state.range(0)), u"inner", "deep");
}
BENCHMARK(BM_EditXDeep)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);

// One pointer move of a drag of one label on the flat form: the form
// restored from the press, the control moved, the preview laid out again.
void BM_DragStepFlat(benchmark::State& state) {
  Fixture& f = F();
  if (LoadMs(FlatForm(state.range(0))) < 0) {
    state.SkipWithError("the form did not load");
    return;
  }
  const std::u16string name = u"l" + Num(state.range(0) - 1);
  f.surface.Selection.assign(1, name);
  const VXRECT r = WidgetRectInCanvas(&f.surface, ControlWidget(&f.surface, name));
  PointerPressed(&f.surface, r.left + 5, r.top + 5, 0);
  int64_t step = 0;
  double totalMs = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    PointerDragged(&f.surface, r.left + 15 + static_cast<int32_t>(step++ % 40), r.top + 15, 0);
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  if (f.surface.Gesture != 2) state.SkipWithError("the drag did not start");
  PointerReleased(&f.surface, r.left + 15, r.top + 15);
  CheckBufferText(state);
  const double mean = step ? totalMs / static_cast<double>(step) : 0;
  benchverdict::AtMost("flat " + std::to_string(state.range(0)) + ": one drag step", mean, kEditGoalMs, "ms");
}
BENCHMARK(BM_DragStepFlat)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(10);

// Opening flat forms of 10,000 and 100,000 labels: the ratio shows whether
// loading is linear.
void BM_LoadFlat(benchmark::State& state) {
  const std::u16string small = FlatForm(10000), large = FlatForm(100000);
  double smallMs = 0, largeMs = 0;
  for (auto _ : state) {
    smallMs = LoadMs(small);
    largeMs = LoadMs(large);
  }
  if (smallMs <= 0 || largeMs <= 0) {
    state.SkipWithError("the form did not load");
    return;
  }
  char text[96];
  std::snprintf(text, sizeof text, "10,000 labels %.0f ms, 100,000 labels %.0f ms", smallMs, largeMs);
  state.SetLabel(text);
  benchverdict::AtMost("open 100,000 labels / open 10,000", largeMs / smallMs, kLoadRatioGoal, "x");
}
BENCHMARK(BM_LoadFlat)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

VX_BENCHMARK_MAIN();
