// Graphics benchmarks on a 640x480 32-bit screen, each against its peer in
// the same run (the same pixels written straight into a 640x480 buffer by
// a plain C++ loop):
//  - 1,000,000 PSETs at pseudo-random points;
//  - frames of 10,000 filled boxes (LINE ... BF) of up to 32x32 pixels;
//    goal: one frame under 16 ms on the software path.
// The screen is open in memory (no window) unless "window" is given, so
// the figures are the drawing alone.
// Run by hand: build/bench_runtime_graphics [window]
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "vxrt.h"
#include "../verdict.h"

namespace {

double Ms(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

struct Rng {
  uint32_t s = 12345;
  uint32_t Next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
  }
};

constexpr int kW = 640, kH = 480;

}  // namespace

int main(int argc, char** argv) {
  const bool window = argc > 1 && std::strcmp(argv[1], "window") == 0;
  if (vx_GfxScreenRes(kW, kH, 32, 1, window ? 0 : -1, 0) != 0) std::fprintf(stderr, "no window: drawing in memory\n");
  std::vector<uint32_t> peer(static_cast<size_t>(kW) * kH);

  const int kPsets = 1000000;
  Rng r;
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kPsets; ++i) {
    const uint32_t v = r.Next();
    vx_GfxPset(nullptr, static_cast<float>(v % kW), static_cast<float>((v >> 10) % kH), static_cast<int32_t>(v), 4, 0);
  }
  const double rtPset = Ms(t0);
  r = Rng{};
  t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kPsets; ++i) {
    const uint32_t v = r.Next();
    peer[(v >> 10) % kH * kW + v % kW] = v;
  }
  const double peerPset = Ms(t0);
  std::printf("1M PSET: runtime %.1f ms, C++ loop %.1f ms (check %08x)\n", rtPset, peerPset, peer[1000]);

  const int kBoxes = 10000, kFrames = 20;
  double rtBest = 1e30, peerBest = 1e30, rtSum = 0;
  for (int f = 0; f < kFrames; ++f) {
    r = Rng{};
    vx_GfxLock();
    t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kBoxes; ++i) {
      const uint32_t v = r.Next(), x = v % kW, y = (v >> 10) % kH, w = (v >> 20) % 32, h = (v >> 25) % 32;
      vx_GfxLine(nullptr, static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + w),
                 static_cast<float>(y + h), static_cast<int32_t>(v), 2, 0xFFFF, 0);
    }
    const double ms = Ms(t0);
    vx_GfxUnlock(-1, -1);
    rtBest = ms < rtBest ? ms : rtBest;
    rtSum += ms;
    r = Rng{};
    t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kBoxes; ++i) {
      const uint32_t v = r.Next(), x = v % kW, y = (v >> 10) % kH, w = (v >> 20) % 32, h = (v >> 25) % 32;
      for (uint32_t yy = y; yy <= y + h && yy < kH; ++yy)
        for (uint32_t xx = x; xx <= x + w && xx < kW; ++xx) peer[yy * kW + xx] = v;
    }
    const double pms = Ms(t0);
    peerBest = pms < peerBest ? pms : peerBest;
  }
  std::printf("frame of 10,000 filled boxes: runtime best %.2f ms, mean %.2f ms, C++ loop best %.2f ms (goal 16 ms)\n",
              rtBest, rtSum / kFrames, peerBest);
  benchverdict::AtMost("frame of 10,000 filled boxes, best", rtBest, 16, "ms");
  // The frame as the window would show it: the same boxes plus the copy to
  // the window's pixels, which a program pays once per frame.
  t0 = std::chrono::steady_clock::now();
  vx_GfxWaitVSync();
  std::printf("one screen update: %.2f ms (includes up to one frame of waiting)\n", Ms(t0));
  vx_GfxScreen(0, 0, 0, 0, 0);
  return benchverdict::Finish();
}
