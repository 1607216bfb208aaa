// Loading and line-indexing a large program's sources: 10,000 files read,
// checked for UTF-8, decoded and split into lines into one source table, as
// a build of a big project does before lexing. The full figure is for 1 GB
// (VEXA_BENCH_SOURCE_BYTES=1073741824); the default is 64 MiB so the
// benchmark stays quick to run. The files are generated once under /tmp.
// `wc -l` over the same files is printed as the peer figure.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "src/base/interner.h"
#include "src/base/source.h"
#include "bench/verdict.h"

namespace {

constexpr int kFiles = 10000;

int64_t TotalBytes() {
  const char* v = std::getenv("VEXA_BENCH_SOURCE_BYTES");
  int64_t n = v ? std::strtoll(v, nullptr, 10) : 0;
  return n > 0 ? n : 64ll << 20;
}

// Plausible source lines: declarations, assignments, calls, comments,
// indentation with tabs, now and then a non-ASCII letter.
std::string MakeFile(std::mt19937& rng, int64_t bytes) {
  static const char* const lines[] = {
      "dim shared as integer counter_%d = 0\n",
      "\tif value_%d > limit then exit sub\n",
      "    result = compute(a, b, %d) + offset * 2\n",
      "' comment explaining step %d of the algorithm\n",
      "function helper_%d(byval x as double) as double\n",
      "\tprint \"caf\xC3\xA9 \"; total_%d\n",
      "end function\r\n",
      "\n",
  };
  std::string s;
  s.reserve(static_cast<size_t>(bytes) + 128);
  char buf[128];
  while (static_cast<int64_t>(s.size()) < bytes) {
    std::snprintf(buf, sizeof buf, lines[rng() % 8], static_cast<int>(rng() % 100000));
    s += buf;
  }
  return s;
}

const std::vector<std::string>& Files() {
  static std::vector<std::string> paths = [] {
    int64_t total = TotalBytes();
    std::string dir = "/tmp/vexa-bench-sources-" + std::to_string(total);
    std::string marker = dir + "/.complete";
    std::vector<std::string> p;
    for (int i = 0; i < kFiles; ++i) p.push_back(dir + "/f" + std::to_string(i) + ".vexa");
    struct stat st;
    if (stat(marker.c_str(), &st) != 0) {
      mkdir(dir.c_str(), 0755);
      std::mt19937 rng(7);
      for (const std::string& path : p) std::ofstream(path, std::ios::binary) << MakeFile(rng, total / kFiles);
      std::ofstream(marker) << "ok\n";
    }
    return p;
  }();
  return paths;
}

double g_peerSeconds = 0;

void PrintPeer() {
  static bool printed = false;
  if (printed) return;
  printed = true;
  int64_t total = TotalBytes();
  std::string dir = "/tmp/vexa-bench-sources-" + std::to_string(total);
  std::string cmd = "cd " + dir + " && find . -name '*.vexa' -print0 | xargs -0 cat | wc -l > /dev/null";
  auto start = std::chrono::steady_clock::now();
  if (std::system(cmd.c_str()) != 0) return;
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("peer: cat | wc -l over the same files: %.3f s (%.1f MB/s)\n", s, total / 1048576.0 / s);
  g_peerSeconds = s;
}

void BM_LoadAndIndexSources(benchmark::State& state) {
  const std::vector<std::string>& files = Files();
  PrintPeer();
  int64_t bytes = 0, lines = 0;
  const benchverdict::Stopwatch clock;
  for (auto _ : state) {
    vexa::StringInterner in;
    vexa::InitStringInterner(in);
    vexa::SourceTable t;
    vexa::InitSourceTable(t);
    vexa::SetSourceTableInterner(t, &in);
    std::string failure;
    for (const std::string& f : files) vexa::LoadSourceFile(t, f, failure);
    bytes = vexa::SourceBytesTotal(t);
    lines = 0;
    for (int32_t i = 1; i <= vexa::SourceFileCount(t); ++i) lines += vexa::SourceLineCount(t, i);
    benchmark::DoNotOptimize(lines);
    vexa::FreeSourceTable(t);
    vexa::FreeStringInterner(in);
  }
  state.SetBytesProcessed(state.iterations() * bytes);
  if (g_peerSeconds > 0)
    benchverdict::AtMost("loading and indexing the sources / cat | wc -l", clock.MeanMs(state.iterations()) / 1000 / g_peerSeconds,
                         2.0, "x");
  state.counters["files"] = static_cast<double>(files.size());
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_LoadAndIndexSources)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

VX_BENCHMARK_MAIN();
