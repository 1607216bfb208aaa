// Cost of the toolkit host over a tree of about 10,000 nodes: dispatching
// 100,000 synthetic SDL events (pointer motion with hit testing and hover
// changes, key presses bubbling up a focus chain, wheel steps bubbling to a
// scrolling ancestor) and one full repaint with every node painting itself.
#include <SDL3/SDL.h>
#include <SDL3_ttf/SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "bench/verdict.h"

namespace {

constexpr int kGroups = 10, kPanels = 10, kLeaves = 99;  // 10,010 nodes below the root

bool PaintingHandler(VX_WIDGET* n, VX_EVENT* e) {
  switch (e->kind) {
    case VX_EV_PAINT: {
      vxPaint_SetFillColor(e->painter, 0xFF000000u | static_cast<uint32_t>(n->id * 2654435761u >> 8));
      VXRECT r{0, 0, n->width, n->height};
      vxPaint_FillRect(e->painter, &r);
      return false;
    }
    case VX_EV_WHEEL:
      return n->id < 0;  // the groups scroll
    default:
      return false;
  }
}

struct Fixture {
  VX_HOST* host = nullptr;
  VX_WIDGET* focus = nullptr;
  int nodes = 0;

  Fixture() {
    SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    if (!SDL_Init(SDL_INIT_VIDEO) || !TTF_Init()) {
      std::fprintf(stderr, "cannot start SDL: %s\n", SDL_GetError());
      return;
    }
    host = vxHost_Create(u"bench", 1000, 800, u"", 1.0f);
    if (!host) return;
    vxHost_Show(host);
    VX_WIDGET* root = vxHost_Root(host);
    for (int g = 0; g < kGroups; ++g) {
      VX_WIDGET* group = vxWidget_Create(root, -1 - g, PaintingHandler, nullptr);
      vxWidget_SetBounds(group, g * 100, 0, 100, 800);
      ++nodes;
      for (int p = 0; p < kPanels; ++p) {
        VX_WIDGET* panel = vxWidget_Create(group, p, PaintingHandler, nullptr);
        vxWidget_SetBounds(panel, 0, p * 80, 100, 80);
        ++nodes;
        for (int l = 0; l < kLeaves; ++l) {
          VX_WIDGET* leaf = vxWidget_Create(panel, l, PaintingHandler, nullptr);
          vxWidget_SetBounds(leaf, (l % 11) * 9, (l / 11) * 8, 9, 8);
          leaf->tabStop = 1;
          ++nodes;
          if (!focus) focus = leaf;
        }
      }
    }
    vxHost_SetFocus(host, focus);
    vxHost_PumpEvents(host);
  }
};

Fixture& Tree() {
  static Fixture f;
  return f;
}

void BM_Dispatch100kEvents(benchmark::State& state) {
  Fixture& f = Tree();
  if (!f.host) {
    state.SkipWithError("no host");
    return;
  }
  // One batch of events, made once: motion sweeps the window, keys go to the
  // focused leaf, the wheel bubbles from a leaf to its group.
  std::vector<SDL_Event> events(100000);
  for (size_t i = 0; i < events.size(); ++i) {
    SDL_Event& e = events[i];
    e = SDL_Event{};
    const float x = static_cast<float>((i * 37) % 1000), y = static_cast<float>((i * 53) % 800);
    switch (i % 4) {
      case 0:
      case 1:
        e.type = SDL_EVENT_MOUSE_MOTION;
        e.motion.windowID = f.host->windowId;
        e.motion.x = x;
        e.motion.y = y;
        break;
      case 2:
        e.type = (i / 4) % 2 ? SDL_EVENT_KEY_UP : SDL_EVENT_KEY_DOWN;
        e.key.windowID = f.host->windowId;
        e.key.key = SDLK_A;
        e.key.down = e.type == SDL_EVENT_KEY_DOWN;
        break;
      default:
        e.type = SDL_EVENT_MOUSE_WHEEL;
        e.wheel.windowID = f.host->windowId;
        e.wheel.mouse_x = x;
        e.wheel.mouse_y = y;
        e.wheel.y = 1;
        break;
    }
  }
  for (auto _ : state) {
    for (SDL_Event& e : events) vxHost_DispatchEvent(f.host, &e);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(events.size()));
  state.counters["nodes"] = f.nodes;
}
BENCHMARK(BM_Dispatch100kEvents)->Unit(benchmark::kMillisecond);

void BM_FullRepaint(benchmark::State& state) {
  Fixture& f = Tree();
  if (!f.host) {
    state.SkipWithError("no host");
    return;
  }
  for (auto _ : state) {
    vxHost_Invalidate(f.host);
    vxHost_Render(f.host, true);
  }
  state.SetItemsProcessed(state.iterations() * f.nodes);
  state.counters["nodes"] = f.nodes;
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

}  // namespace

// 5 us an event, and a full repaint within a frame at 60 Hz.
BENCHVERDICT_GOAL_MS(BM_Dispatch100kEvents, 500);
BENCHVERDICT_GOAL_MS(BM_FullRepaint, 16);

VX_BENCHMARK_MAIN();
