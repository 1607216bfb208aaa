// The code view over a 100,000-line vexa file in a real window of the
// offscreen driver on SDL's software renderer, fed through SDL's event queue:
// the first frame, a typed character in the middle through to the presented
// frame, and paging down.

#include <benchmark/benchmark.h>

#include <SDL3/SDL.h>
#include <SDL3_ttf/SDL_ttf.h>

#include <cstdlib>
#include <string>

#include "bench/editor_bench.h"
#include "bench/frame_goal.h"
#include "vxControls/vxAssets/vxAssets.h"
#include "vxControls/vxCodeEdit/vxCodeEdit.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"

namespace {

constexpr int kWidth = 1000, kHeight = 800;
constexpr const char16_t* kFont = u"/usr/share/fonts/truetype/jetbrains-mono/JetBrainsMono-Regular.ttf";

EditorConfig Config() {
  EditorConfig c;
  c.FontName = kFont;
  c.FontSize = 11;
  c.TabSize = 4;
  c.LineNumbers = true;
  c.Folding = true;
  c.HighlightCurrentLine = true;
  c.Keywords = u"function dim as integer string if then print return end";
  c.DefaultStyle = {0xD4D4D4, 0x1E1E1E, false, false};
  c.CommentStyle = {0x6A9955, -1, false, true};
  c.KeywordStyle = {0x569CD6, -1, true, false};
  c.StringStyle = {0xCE9178, -1, false, false};
  c.NumberStyle = {0xB5CEA8, -1, false, false};
  c.LineNumberStyle = {0x858585, 0x1E1E1E, false, false};
  c.CaretColor = 0xFFFFFF;
  c.CaretLineColor = 0x2A2D2E;
  c.SelectionColor = 0x264F78;
  return c;
}

struct Window {
  VX_HOST* host = nullptr;
  CodeView view;

  // With `drawFirstFrame` false nothing has been painted yet when it returns.
  bool Open(bool drawFirstFrame = true) {
    setenv("SDL_VIDEO_DRIVER", "offscreen", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    if (!SDL_Init(SDL_INIT_VIDEO) || !(TTF_WasInit() || TTF_Init())) return false;
    static bool registered = false;
    if (!registered) RegisterAssets(), registered = true;
    host = vxHost_Create(u"bench", kWidth, kHeight, u"mem:Inter-Regular.ttf", 1.0f);
    if (!host) return false;
    vxHost_Show(host);
    if (!CodeView_Create(&view, vxHost_Root(host), 1)) return false;
    vxWidget_SetBounds(view.Editor, 0, 0, kWidth, kHeight);
    const EditorConfig config = Config();
    CodeView_Configure(&view, &config);
    CodeView_LoadTextUtf8(&view, benchedit::VexaSource(100000));
    CodeView_Focus(&view);
    if (drawFirstFrame) vxHost_PumpEvents(host);
    return true;
  }
  void Close() {
    CodeView_Destroy(&view);
    if (host) vxHost_Destroy(host);
    host = nullptr;
  }
  void Key(SDL_Keycode key) { benchedit::PushKey(host, key); }
  void Type(const char* text) {
    SDL_Event e{};
    e.type = SDL_EVENT_TEXT_INPUT;
    e.text.windowID = host->windowId;
    e.text.text = text;
    SDL_PushEvent(&e);
  }
};

void BM_FirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Window w;
    if (!w.Open(false)) {
      state.SkipWithError("no window");
      return;
    }
    state.ResumeTiming();
    // The window's first frame: nothing of the text is painted yet, as when
    // the IDE opens the file.
    vxHost_PumpEvents(w.host);
    vxHost_Render(w.host, true);
    state.PauseTiming();
    w.Close();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TypedCharToFrame(benchmark::State& state) {
  Window w;
  if (!w.Open()) {
    state.SkipWithError("no window");
    return;
  }
  CodeView_GotoLine(&w.view, 50000, 8, 0);
  vxHost_Render(w.host, true);
  benchgoal::FrameTimer timer;
  for (auto _ : state) {
    timer.Start();
    w.Type("x");
    vxHost_PumpEvents(w.host);  // routes the text, repaints the dirty window and presents
    timer.Stop();
  }
  state.SetLabel(std::string(SDL_GetRendererName(w.host->renderer)) + ", " + timer.Verdict("typed character to presented frame"));
  w.Close();
}
BENCHMARK(BM_TypedCharToFrame)->Unit(benchmark::kMillisecond);

void BM_PageDown100(benchmark::State& state) {
  Window w;
  if (!w.Open()) {
    state.SkipWithError("no window");
    return;
  }
  for (auto _ : state) {
    CodeView_GotoPos(&w.view, 0);
    for (int i = 0; i < 100; ++i) {
      w.Key(SDLK_PAGEDOWN);
      vxHost_PumpEvents(w.host);
    }
  }
  w.Close();
}
BENCHMARK(BM_PageDown100)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

VX_BENCHMARK_MAIN();
