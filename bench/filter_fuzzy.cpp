// Filtering and ranking a large project's symbol list (100,000 names) for a
// three-letter fuzzy pattern, as the auto-complete drop-down and the picker do
// on every keystroke. Goal: under 10 ms per run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "vxControls/vxFilter/vxFilter.h"
#include "bench/verdict.h"

namespace {

constexpr int kNames = 100000;

// Identifier-like names: camelCase, snake_case and dotted module names from a
// fixed word list, with a digit now and then, deterministic across runs.
std::vector<std::u16string> MakeNames() {
  static const char16_t* const words[] = {
      u"get",    u"set",    u"buffer", u"window", u"text",  u"line",  u"count", u"index", u"file",
      u"path",   u"read",   u"write",  u"parse",  u"token", u"node",  u"tree",  u"list",  u"item",
      u"value",  u"format", u"mask",   u"key",    u"map",   u"theme", u"color", u"font",  u"paint",
      u"widget", u"host",   u"event",  u"timer",  u"scroll", u"view", u"grid",  u"cell",  u"row",
      u"column", u"report", u"band",   u"page",   u"print", u"debug", u"build", u"run",   u"module"};
  const size_t nw = sizeof(words) / sizeof(words[0]);
  std::mt19937 rng(12345);
  std::vector<std::u16string> names;
  names.reserve(kNames);
  for (int i = 0; i < kNames; ++i) {
    std::u16string s;
    int parts = 2 + int(rng() % 3);
    int style = int(rng() % 3);
    for (int p = 0; p < parts; ++p) {
      std::u16string w = words[rng() % nw];
      if (p > 0) {
        if (style == 0) w[0] = char16_t(w[0] - 32);
        else s += style == 1 ? u'_' : u'.';
      }
      s += w;
    }
    if (rng() % 4 == 0) s += char16_t(u'0' + rng() % 10);
    names.push_back(std::move(s));
  }
  return names;
}

struct Data {
  std::vector<std::u16string> names = MakeNames();
  std::vector<std::u16string> folded;
  Data() {
    folded.reserve(names.size());
    for (const auto& n : names) folded.push_back(vxFilter_Fold(n));
  }
};

const Data& Names() {
  static const Data data;
  return data;
}

void RunFuzzy(benchmark::State& state, const char16_t* pattern, int32_t maxResults) {
  const Data& d = Names();
  VXFILTER f;
  vxFilter_Init(&f, VXFILTER_FUZZY, pattern, false);
  std::vector<int32_t> matches;
  std::vector<VXFILTER_HIT> hits;
  VXFUZZY_WORK work;
  int32_t found = 0;
  for (auto _ : state) {
    found = vxFilter_Run(f, d.names, d.folded, nullptr, -1, matches, hits, maxResults, true, &work);
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["matches"] = found;
  state.counters["kept"] = double(hits.size());
}

void BM_FuzzyRank100k_Top50(benchmark::State& state) { RunFuzzy(state, u"gwb", 50); }
void BM_FuzzyRank100k_All(benchmark::State& state) { RunFuzzy(state, u"gwb", 0); }
void BM_FuzzyRank100k_Common(benchmark::State& state) { RunFuzzy(state, u"set", 50); }

// The same run when the caller also folds every name first (no kept folded copies).
void BM_FoldAndFuzzyRank100k_Top50(benchmark::State& state) {
  const Data& d = Names();
  VXFILTER f;
  vxFilter_Init(&f, VXFILTER_FUZZY, u"gwb", false);
  std::vector<std::u16string> folded(d.names.size());
  std::vector<int32_t> matches;
  std::vector<VXFILTER_HIT> hits;
  VXFUZZY_WORK work;
  for (auto _ : state) {
    for (size_t i = 0; i < d.names.size(); ++i) folded[i] = vxFilter_Fold(d.names[i]);
    vxFilter_Run(f, d.names, folded, nullptr, -1, matches, hits, 50, true, &work);
    benchmark::DoNotOptimize(hits.data());
  }
}

}  // namespace

BENCHMARK(BM_FuzzyRank100k_Top50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FuzzyRank100k_All)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FuzzyRank100k_Common)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FoldAndFuzzyRank100k_Top50)->Unit(benchmark::kMillisecond);

BENCHVERDICT_GOAL_MS(BM_, 10);

VX_BENCHMARK_MAIN();
