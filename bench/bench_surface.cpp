// The design surface on a large form in the offscreen driver with software
// rendering: loading a 500-control form (reading it, making every live
// control) and painting its first frame (goal under 100 ms), and dragging a
// selection of 50 controls, each pointer move dispatched through SDL and
// painted (goal under 8 ms a move). The drag's label tells the goal and,
// from the same run, a whole frame of the form for comparison.
#include <SDL3/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "base/text.h"
#include "bench/frame_goal.h"
#include "bench/surface_window.h"
#include "design/surface/surface.h"
#include "vxControls/vxHost/vxHost.h"

namespace {

constexpr double kMoveGoalMs = 8.0;

std::u16string Num(int32_t v) { return vx::Utf16FromUtf8(std::to_string(v)); }

// `count` controls on a 1600 x 1000 form: rows of buttons, labels, text
// boxes, check boxes and combo boxes, every tenth a panel holding the next.
std::u16string LargeForm(int32_t count = 500) {
  static const char16_t* const kTypes[] = {u"Button", u"Label", u"TextBox", u"CheckBox", u"ComboBox"};
  std::u16string text = u"format = 1\n[form]\ncaption = \"Big\"\nwidth = 1600\nheight = 1000\n";
  std::u16string panel;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t col = i % 20, row = i / 20;
    const bool isPanel = i % 10 == 0;
    const bool inPanel = i % 10 == 1;
    const std::u16string name = u"c" + Num(i);
    text += u"[[control]]\nname = \"" + name + u"\"\ntype = \"" +
            (isPanel ? std::u16string(u"Panel") : std::u16string(kTypes[i % 5])) + u"\"\n";
    if (inPanel) text += u"parent = \"" + panel + u"\"\nx = 4\ny = 4\nw = 60\nh = 24\n";
    else text += u"x = " + Num(8 + col * 78) + u"\ny = " + Num(8 + row * 38) + u"\nw = 72\nh = 32\n";
    text += u"[control.props]\nText = \"" + name + u"\"\n";
    if (isPanel) panel = name;
  }
  return text;
}

struct Fixture : benchwin::SurfaceWindow {
  std::u16string text = LargeForm();
};

Fixture& F() {
  static Fixture f;
  return f;
}

// Selects `count` top-level controls that are no panels.
void SelectSome(DesignSurface& surface, int64_t count) {
  surface.Selection.clear();
  for (int32_t i = 2; i < 500 && static_cast<int64_t>(surface.Selection.size()) < count; ++i)
    if (i % 10 > 1) surface.Selection.push_back(u"c" + Num(i));
}

void BM_LoadLargeFormAndPaint(benchmark::State& state) {
  Fixture& f = F();
  benchgoal::FrameTimer timer;
  for (auto _ : state) {
    timer.Start();
    if (!LoadFormText(&f.surface, f.text)) state.SkipWithError("the form did not load");
    vxHost_Render(f.host, true);
    timer.Stop();
  }
  state.SetLabel(timer.Verdict("500 controls: load and first frame", 100.0));
  state.counters["controls"] = static_cast<double>(f.surface.Form.controls.size());
}
BENCHMARK(BM_LoadLargeFormAndPaint)->Unit(benchmark::kMillisecond);

// On the 500-control form, and on one of 100 controls for comparison.
void BM_DragFiftyControls(benchmark::State& state) {
  Fixture& f = F();
  LoadFormText(&f.surface, state.range(0) == 500 ? f.text : LargeForm(static_cast<int32_t>(state.range(0))));
  SelectSome(f.surface, 50);
  // Press on the first selected control, then move back and forth.
  const VXRECT r = WidgetRectInCanvas(&f.surface, ControlWidget(&f.surface, f.surface.Selection[0]));
  const float x0 = static_cast<float>(r.left + 10), y0 = static_cast<float>(r.top + 10);
  SDL_Event down = {};
  down.type = SDL_EVENT_MOUSE_BUTTON_DOWN;
  down.button.windowID = f.host->windowId;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.down = true;
  down.button.clicks = 1;
  down.button.x = x0;
  down.button.y = y0;
  SDL_PushEvent(&down);
  vxHost_PumpEvents(f.host);
  int32_t step = 0;
  benchgoal::FrameTimer timer;
  for (auto _ : state) {
    timer.Start();
    SDL_Event move = {};
    move.type = SDL_EVENT_MOUSE_MOTION;
    move.motion.windowID = f.host->windowId;
    move.motion.x = x0 + static_cast<float>(10 + (step % 40));
    move.motion.y = y0 + static_cast<float>(10 + (step % 25));
    move.motion.state = SDL_BUTTON_LMASK;
    ++step;
    SDL_PushEvent(&move);
    vxHost_PumpEvents(f.host);  // dispatches the move, then repaints the window
    timer.Stop();
  }
  if (f.surface.Gesture != 2) state.SkipWithError("the drag did not start");
  // The peer: the same window painted whole, once the drag has ended.
  SDL_Event up = down;
  up.type = SDL_EVENT_MOUSE_BUTTON_UP;
  up.button.down = false;
  SDL_PushEvent(&up);
  vxHost_PumpEvents(f.host);
  benchgoal::FrameTimer whole;
  for (int32_t k = 0; k < 5; ++k) {
    whole.Start();
    vxHost_Render(f.host, true);
    whole.Stop();
  }
  char text[64];
  std::snprintf(text, sizeof text, "; a whole frame %.2f ms", whole.MeanMs());
  state.SetLabel(timer.Verdict("drag of 50 controls on " + std::to_string(state.range(0)) + ": one move", kMoveGoalMs) + text);
}
BENCHMARK(BM_DragFiftyControls)->Arg(500)->Arg(100)->Unit(benchmark::kMillisecond);

// The surface's own share of a move: the moving controls put back where
// the press found them, moved, and their widgets placed again; no
// painting. The press lands on the first selected control and a first
// step past the threshold starts the move, as a pointer does.
void BM_DragStepWithoutPainting(benchmark::State& state) {
  Fixture& f = F();
  LoadFormText(&f.surface, f.text);
  SelectSome(f.surface, 50);
  const VXRECT r = WidgetRectInCanvas(&f.surface, ControlWidget(&f.surface, f.surface.Selection[0]));
  PointerPressed(&f.surface, r.left + 10, r.top + 10, 0);
  PointerDragged(&f.surface, r.left + 20, r.top + 20, 0);
  if (f.surface.Gesture != 2) state.SkipWithError("the drag did not start");
  int32_t step = 0;
  for (auto _ : state) PointerDragged(&f.surface, r.left + 20 + step++ % 40, r.top + 20, 0);
  PointerReleased(&f.surface, r.left + 20, r.top + 20);
}
BENCHMARK(BM_DragStepWithoutPainting)->Unit(benchmark::kMillisecond);

// One presented frame of the loaded form, with none or 50 controls selected:
// the software renderer's share.
void BM_FrameOfTheLoadedForm(benchmark::State& state) {
  Fixture& f = F();
  LoadFormText(&f.surface, f.text);
  SelectSome(f.surface, state.range(0));
  for (auto _ : state) vxHost_Render(f.host, true);
}
BENCHMARK(BM_FrameOfTheLoadedForm)->Arg(0)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace

VX_BENCHMARK_MAIN();
