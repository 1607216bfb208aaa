// A single-line TextBox holding a long text (1 MB and 10 MB of words), as a
// Properties row or a program's field shows one, in the offscreen driver
// with software rendering: the text set and the first frame, one click into
// the box (focus, caret, frame), caret blinks (the box repainted) and typed
// keys, each with its frame. A blink or a key must cost one frame whatever
// the text's length (goal: each under 16 ms, the click too). Setting and
// showing the text is compared with its peer, a label given the same
// caption in the same run, which draws only what shows (goal: at most
// 1.25 times the label's time).
#include <SDL3/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "base/text.h"
#include "bench/offscreen_window.h"
#include "bench/verdict.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace {

constexpr double kFrameGoalMs = 16.0;
constexpr double kSetGoalRatio = 1.25;

VX_HOST* Host() {
  static VX_HOST* host = benchwin::OpenOffscreenHost(400, 300);
  return host;
}

std::u16string Words(int64_t bytes) {
  std::string text;
  text.reserve(static_cast<size_t>(bytes) + 32);
  // Numbered words, so that no two pieces of the line are alike.
  for (int64_t k = 0; static_cast<int64_t>(text.size()) < bytes; ++k) text += "lorem" + std::to_string(k) + " ";
  return vx::Utf16FromUtf8(text);
}

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void Pump(VX_HOST* h, const SDL_Event& e) {
  SDL_Event copy = e;
  SDL_PushEvent(&copy);
  vxHost_PumpEvents(h);
}

void BM_LongTextBox(benchmark::State& state) {
  VX_HOST* h = Host();
  const int64_t megabytes = state.range(0);
  const std::u16string text = Words(megabytes << 20);
  double setMs = 0, clickMs = 0, blinkMs = 0, keyMs = 0, labelMs = 0;
  constexpr int kBlinks = 10, kKeys = 10;
  for (auto _ : state) {
    // The peer: a label shows the same caption.
    auto start = std::chrono::steady_clock::now();
    VX_WIDGET* label = vxLabel_Create(vxHost_Root(h), 7);
    vxWidget_SetBounds(label, 10, 60, 300, 28);
    vxLabel_SetText(label, text);
    vxHost_Render(h, true);
    labelMs = Since(start);
    vxWidget_Destroy(label);

    start = std::chrono::steady_clock::now();
    VX_WIDGET* tb = vxTextBox_Create(vxHost_Root(h), 5, false);
    vxWidget_SetBounds(tb, 10, 10, 300, 28);
    vxTextBox_SetText(tb, text);
    vxHost_Render(h, true);
    setMs = Since(start);

    // A click in the middle of the box: it takes the focus and the caret.
    start = std::chrono::steady_clock::now();
    SDL_Event down{};
    down.type = SDL_EVENT_MOUSE_BUTTON_DOWN;
    down.button.windowID = h->windowId;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.down = true;
    down.button.clicks = 1;
    down.button.x = 160;
    down.button.y = 24;
    Pump(h, down);
    SDL_Event up = down;
    up.type = SDL_EVENT_MOUSE_BUTTON_UP;
    up.button.down = false;
    Pump(h, up);
    clickMs = Since(start);
    if (!vxTextBox_HasFocus(tb)) state.SkipWithError("the click did not focus the box");

    // What a caret blink does: the box painted again.
    start = std::chrono::steady_clock::now();
    for (int k = 0; k < kBlinks; ++k) {
      vxWidget_Invalidate(tb);
      vxHost_PumpEvents(h);
    }
    blinkMs = Since(start) / kBlinks;

    start = std::chrono::steady_clock::now();
    for (int k = 0; k < kKeys; ++k) {
      SDL_Event key{};
      key.type = SDL_EVENT_TEXT_INPUT;
      key.text.windowID = h->windowId;
      key.text.text = "x";
      Pump(h, key);
    }
    keyMs = Since(start) / kKeys;
    if (vxTextBox_GetTextLength(tb) != static_cast<int32_t>(vx::Utf8FromUtf16(text).size()) + kKeys)
      state.SkipWithError("the keys were not typed");
    vxWidget_Destroy(tb);
  }
  char label[96];
  std::snprintf(label, sizeof label, "peer: a label set and shown in %.0f ms", labelMs);
  state.SetLabel(label);
  const std::string what = std::to_string(megabytes) + " MB line: ";
  std::printf("%s text set and shown in %.0f ms, the label in %.0f ms\n", what.c_str(), setMs, labelMs);
  benchverdict::AtMost(what + "text set and shown / the label's", setMs / labelMs, kSetGoalRatio, "x");
  benchverdict::AtMost(what + "a click", clickMs, kFrameGoalMs, "ms");
  benchverdict::AtMost(what + "a caret blink", blinkMs, kFrameGoalMs, "ms");
  benchverdict::AtMost(what + "a typed key", keyMs, kFrameGoalMs, "ms");
}
BENCHMARK(BM_LongTextBox)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

VX_BENCHMARK_MAIN();
