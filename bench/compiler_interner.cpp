// Interning 10 million distinct names, as the lexer does for every
// identifier of a very large build, then looking all of them up again, and
// the lower-case ids that case-insensitive name comparison uses.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "src/base/interner.h"
#include "bench/verdict.h"

namespace {

constexpr int kNames = 10000000;

// Names like "getBufferLine42", "Window_count_7": a fixed word list with
// mixed case and a number, all distinct. Stored back to back to keep the
// set itself compact.
struct NameSet {
  std::string bytes;
  std::vector<uint32_t> offsets;  // start of each name; one extra at the end
  NameSet() {
    static const char* const words[] = {"get", "Set", "buffer", "Window", "text", "Line", "count", "INDEX",
                                        "file", "path", "Read", "write", "parse", "token", "Node", "tree"};
    std::mt19937 rng(99);
    bytes.reserve(static_cast<size_t>(kNames) * 18);
    offsets.reserve(kNames + 1);
    char num[16];
    for (int i = 0; i < kNames; ++i) {
      offsets.push_back(static_cast<uint32_t>(bytes.size()));
      bytes += words[rng() % 16];
      bytes += rng() % 2 ? "_" : "";
      bytes += words[rng() % 16];
      std::snprintf(num, sizeof num, "%d", i);
      bytes += num;
    }
    offsets.push_back(static_cast<uint32_t>(bytes.size()));
  }
  const char* At(int i) const { return bytes.data() + offsets[static_cast<size_t>(i)]; }
  int64_t Length(int i) const { return offsets[static_cast<size_t>(i) + 1] - offsets[static_cast<size_t>(i)]; }
};

const NameSet& Names() {
  static NameSet set;
  return set;
}

void BM_InternTenMillionNames(benchmark::State& state) {
  const NameSet& names = Names();
  const benchverdict::Stopwatch clock;
  for (auto _ : state) {
    vexa::StringInterner in;
    vexa::InitStringInterner(in);
    for (int i = 0; i < kNames; ++i) vexa::InternBytes(in, names.At(i), names.Length(i));
    benchmark::DoNotOptimize(vexa::InternedCount(in));
    vexa::FreeStringInterner(in);
  }
  state.SetItemsProcessed(state.iterations() * kNames);
  benchverdict::AtMost("interning 10 million names", clock.MeanMs(state.iterations()), 3000, "ms");
}
BENCHMARK(BM_InternTenMillionNames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_LookUpAndLowerTenMillionNames(benchmark::State& state) {
  const NameSet& names = Names();
  vexa::StringInterner in;
  vexa::InitStringInterner(in);
  for (int i = 0; i < kNames; ++i) vexa::InternBytes(in, names.At(i), names.Length(i));
  int64_t sum = 0;
  const benchverdict::Stopwatch clock;
  for (auto _ : state) {
    for (int i = 0; i < kNames; ++i) sum += vexa::InternedLowerId(in, vexa::InternBytes(in, names.At(i), names.Length(i)));
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kNames);
  benchverdict::AtMost("looking up and lower-casing 10 million names", clock.MeanMs(state.iterations()), 2000, "ms");
  state.counters["interned"] = vexa::InternedCount(in);
  vexa::FreeStringInterner(in);
}
BENCHMARK(BM_LookUpAndLowerTenMillionNames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

VX_BENCHMARK_MAIN();
