// The code editor over a 100,000-line vexa file, painted by the real drawing
// host on SDL's software renderer in the offscreen driver: first paint, a
// keystroke in the middle through to the repainted frame, and paging down.

#include <benchmark/benchmark.h>

#include <SDL3/SDL.h>
#include <SDL3_ttf/SDL_ttf.h>

#include <cstdlib>
#include <string>

#include "SciLexer.h"
#include "Scintilla.h"
#include "bench/editor_bench.h"
#include "bench/frame_goal.h"
#include "vxControls/vxCodeEdit/vxSciHost.h"

namespace {

// Times the editor's paints into one off-screen texture that all the benchmarks share. Shared
// opens the SDL objects once, MakeEditor then gives a benchmark its own editor loaded with the
// same generated text, and Paint brings the texture up to date with that editor. Open has to
// succeed before an editor is made, since it binds the editor's functions and sets the font path.
// Each benchmark destroys the editors it makes, while the window, renderer and texture stay for
// the whole process.
constexpr int kWidth = 1000, kHeight = 800;
constexpr const char* kFont = "/usr/share/fonts/truetype/jetbrains-mono/JetBrainsMono-Regular.ttf";

struct Bench {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  TTF_TextEngine* engine = nullptr;
  SDL_Texture* texture = nullptr;
  VXCE_TARGET target;
  std::string source = benchedit::VexaSource(100000);

  bool Open() {
    // The final 0 keeps a value already in the environment, so a run can choose another video
    // driver.
    setenv("SDL_VIDEO_DRIVER", "offscreen", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    if (!SDL_Init(SDL_INIT_VIDEO) || !TTF_Init()) return false;
    window = SDL_CreateWindow("bench", kWidth, kHeight, SDL_WINDOW_HIDDEN);
    renderer = window ? SDL_CreateRenderer(window, "software") : nullptr;
    if (!renderer) return false;
    engine = TTF_CreateRendererTextEngine(renderer);
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
    vxSciHost_InitTarget(&target, renderer, engine, texture, kWidth, kHeight);
    vxSciHost_SetRenderer(renderer, engine);
    if (!BindSciVx()) return false;
    SciVx_SetFontPath(kFont);
    return true;
  }

  // The caller owns the editor and must pass it to SciVx_Destroy.
  SciVxEditor MakeEditor() {
    SciVxEditor ed = SciVx_Create(kWidth, kHeight);
    auto send = [&](uint32_t m, uint64_t w = 0, int64_t l = 0) { return SciVx_Send(ed, m, w, l); };
    send(SCI_SETCODEPAGE, SC_CP_UTF8);
    send(SCI_SETBUFFEREDDRAW, 0);
    send(SCI_SETILEXER, 0, reinterpret_cast<int64_t>(SciVx_CreateLexer("vexa")));
    send(SCI_SETKEYWORDS, 0, reinterpret_cast<int64_t>("function dim as integer string if then end return"));
    send(SCI_SETKEYWORDS, 1, reinterpret_cast<int64_t>("print len"));
    send(SCI_SETPROPERTY, reinterpret_cast<uint64_t>("fold"), reinterpret_cast<int64_t>("1"));
    send(SCI_STYLESETSIZE, STYLE_DEFAULT, 11);
    // Copies the default style to every other style, so the size has to be set before it and the
    // colours after it; a colour set earlier would be lost.
    send(SCI_STYLECLEARALL);
    // Scintilla colours are blue, green, red from the high byte down: 0xC06000 is blue 0xC0, green
    // 0x60, red 0.
    send(SCI_STYLESETFORE, SCE_B_KEYWORD, 0xC06000);
    send(SCI_STYLESETFORE, SCE_B_COMMENT, 0x008000);
    send(SCI_STYLESETFORE, SCE_B_STRING, 0x0000A0);
    send(SCI_SETMARGINTYPEN, 0, SC_MARGIN_NUMBER);
    send(SCI_SETMARGINWIDTHN, 0, 50);
    SciVx_SetSize(ed, kWidth, kHeight);
    send(SCI_SETTEXT, 0, reinterpret_cast<int64_t>(source.c_str()));
    SciVx_SetFocus(ed, 1);
    return ed;
  }

  // As the code editor paints: the texture keeps the last paint, and only
  // what the editor invalidated since is painted again (a new editor is
  // painted whole).
  void Paint(SciVxEditor ed) {
    SciVx_PaintChanged(ed, reinterpret_cast<SciVxTarget>(&target), kWidth, kHeight);
    vxSciHost_EndPaint();
  }
};

Bench& Shared() {
  static Bench bench;
  // Static initialisation runs Open once, on the first call; later calls reuse its result.
  static bool opened = bench.Open();
  if (!opened) std::abort();
  return bench;
}

void BM_FirstPaint(benchmark::State& state) {
  Bench& b = Shared();
  for (auto _ : state) {
    state.PauseTiming();
    // A fresh editor each time, because a second paint of the same one would cover only what
    // changed. Creating it and loading the text stay off the clock.
    SciVxEditor ed = b.MakeEditor();
    state.ResumeTiming();
    b.Paint(ed);
    state.PauseTiming();
    SciVx_Destroy(ed);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstPaint)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_KeystrokeToFrame(benchmark::State& state) {
  Bench& b = Shared();
  SciVxEditor ed = b.MakeEditor();
  SciVx_Send(ed, SCI_GOTOLINE, 50000, 0);
  SciVx_Send(ed, SCI_LINEEND, 0, 0);
  // Takes the whole first paint before the loop, so an iteration pays only for what its keystroke
  // invalidates.
  b.Paint(ed);
  benchgoal::FrameTimer timer;
  for (auto _ : state) {
    timer.Start();
    // The typed characters stay, so the line grows by one with each iteration.
    SciVx_TextInput(ed, "x", 1);
    b.Paint(ed);
    timer.Stop();
  }
  // Painted into a texture, not presented: the view bench presents.
  state.SetLabel("not presented, " + timer.Verdict("keystroke to frame, not presented"));
  SciVx_Destroy(ed);
}
BENCHMARK(BM_KeystrokeToFrame)->Unit(benchmark::kMillisecond);

void BM_PageDown100(benchmark::State& state) {
  Bench& b = Shared();
  SciVxEditor ed = b.MakeEditor();
  b.Paint(ed);
  for (auto _ : state) {
    // Returns to the top so each iteration pages over the same text; this move is painted together
    // with the first page down. One iteration's time covers 100 key presses and 100 paints.
    SciVx_Send(ed, SCI_DOCUMENTSTART, 0, 0);
    for (int i = 0; i < 100; i++) {
      SciVx_KeyDown(ed, SCK_NEXT, 0);
      b.Paint(ed);
    }
  }
  SciVx_Destroy(ed);
}
BENCHMARK(BM_PageDown100)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

VX_BENCHMARK_MAIN();
