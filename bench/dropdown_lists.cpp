// A ComboBox and an AutoComplete of 100,000 items each in a real offscreen
// window: opening the drop-down, typing one character of a filter into the
// AutoComplete (a real text event; the whole item list is filtered and
// ranked), and scrolling the open list by a page (a real Page Down), each
// with the presented frame that follows. The goal for each is under 16 ms,
// one frame at 60 Hz.
#include <SDL3/SDL.h>
#include <SDL3_ttf/SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <string>

#include "vxControls/vxAssets/vxAssets.h"
#include "vxControls/vxAutoComplete/vxAutoComplete.h"
#include "vxControls/vxComboBox/vxComboBox.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxHost/vxVirtual.h"
#include "bench/verdict.h"

namespace {

constexpr int kItems = 100000;

std::u16string ItemText(int i) {
  const std::string t = "Item " + std::to_string(i) + (i % 3 == 0 ? " alpha" : i % 3 == 1 ? " beta" : " gamma");
  return std::u16string(t.begin(), t.end());
}

struct Window {
  VX_HOST* host = nullptr;
  VX_WIDGET* combo = nullptr;
  VX_WIDGET* ac = nullptr;
  Window() {
    SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // Popups live inside the window: the offscreen driver makes no popup windows.
    SDL_SetEnvironmentVariable(SDL_GetEnvironment(), "VX_VIRTUAL", "1", true);
    SDL_Init(SDL_INIT_VIDEO);
    TTF_Init();
    RegisterAssets();
    vxVirtual_InitModule();
    host = vxHost_Create(u"bench", 800, 600, u"mem:Inter-Regular.ttf", 1.0f);
    vxHost_Show(host);
    vxHost_PumpEvents(host);
    combo = vxComboBox_Create(vxHost_Root(host), 1);
    vxWidget_SetBounds(combo, 20, 20, 240, 34);
    ac = vxAutoComplete_Create(vxHost_Root(host), 2);
    vxWidget_SetBounds(ac, 300, 20, 240, 30);
    vxAutoComplete_SetFilterMode(ac, VXAC_FILTER_CONTAINS);
    vxAutoComplete_SetRankPrefixFirst(ac, true);
    for (int i = 0; i < kItems; ++i) {
      const std::u16string t = ItemText(i);
      vxComboBox_AddItem(combo, t, i, nullptr);
      vxAutoComplete_AddItem(ac, t, i, nullptr);
    }
    vxHost_Render(host, true);  // the first layout measures the items once
  }
  void Key(SDL_Keycode key, SDL_Keymod mod = SDL_KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_EVENT_KEY_DOWN;
    e.key.windowID = host->windowId;
    e.key.key = key;
    e.key.mod = mod;
    e.key.down = true;
    vxHost_DispatchEvent(host, &e);
  }
  void Text(const char* text) {
    SDL_Event e{};
    e.type = SDL_EVENT_TEXT_INPUT;
    e.text.windowID = host->windowId;
    e.text.text = text;
    vxHost_DispatchEvent(host, &e);
  }
};

Window& W() {
  static Window w;
  return w;
}

void BM_ComboOpen(benchmark::State& state) {
  Window& w = W();
  for (auto _ : state) {
    vxComboBox_OpenDropDown(w.combo);
    vxHost_Render(w.host, true);
    state.PauseTiming();
    vxComboBox_CloseDropDown(w.combo);
    vxHost_PumpEvents(w.host);
    state.ResumeTiming();
  }
  state.counters["items"] = kItems;
}
BENCHMARK(BM_ComboOpen)->Unit(benchmark::kMillisecond);

void BM_ComboPageDown(benchmark::State& state) {
  Window& w = W();
  vxComboBox_OpenDropDown(w.combo);
  vxHost_Render(w.host, true);
  for (auto _ : state) {
    if (vxComboBox_GetHighlighted(w.combo) > kItems - 100) w.Key(SDLK_HOME);
    w.Key(SDLK_PAGEDOWN);
    vxHost_Render(w.host, true);
  }
  vxComboBox_CloseDropDown(w.combo);
  vxHost_PumpEvents(w.host);
}
BENCHMARK(BM_ComboPageDown)->Unit(benchmark::kMillisecond);

void BM_AutoCompleteOpen(benchmark::State& state) {
  Window& w = W();
  for (auto _ : state) {
    vxAutoComplete_ShowAll(w.ac);
    vxHost_Render(w.host, true);
    state.PauseTiming();
    vxAutoComplete_CloseDropDown(w.ac);
    vxHost_PumpEvents(w.host);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AutoCompleteOpen)->Unit(benchmark::kMillisecond);

void BM_AutoCompleteType(benchmark::State& state) {
  Window& w = W();
  vxHost_SetFocus(w.host, w.ac);
  for (auto _ : state) {
    state.PauseTiming();
    vxAutoComplete_SetText(w.ac, u"");
    vxAutoComplete_CloseDropDown(w.ac);
    vxHost_PumpEvents(w.host);
    state.ResumeTiming();
    // "e" is in every item: the whole list is filtered and ranked.
    w.Text("e");
    vxHost_Render(w.host, true);
  }
  state.counters["matches"] = vxAutoComplete_GetMatchCount(w.ac);
}
BENCHMARK(BM_AutoCompleteType)->Unit(benchmark::kMillisecond);

void BM_AutoCompletePageDown(benchmark::State& state) {
  Window& w = W();
  vxHost_SetFocus(w.host, w.ac);
  vxAutoComplete_SetText(w.ac, u"");
  w.Text("a");
  vxHost_Render(w.host, true);
  for (auto _ : state) {
    if (vxAutoComplete_GetHighlighted(w.ac) > vxAutoComplete_GetResultCount(w.ac) - 10) w.Key(SDLK_HOME, SDL_KMOD_LCTRL);
    w.Key(SDLK_PAGEDOWN);
    vxHost_Render(w.host, true);
  }
}
BENCHMARK(BM_AutoCompletePageDown)->Unit(benchmark::kMillisecond);

}  // namespace

// One frame at 60 Hz for each.
BENCHVERDICT_GOAL_MS(BM_, 16);

VX_BENCHMARK_MAIN();
