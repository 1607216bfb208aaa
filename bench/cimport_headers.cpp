// Importing stdio.h, stdlib.h and string.h through libclang: the binding
// made cold (clang parses the headers and the declarations are written),
// and the same binding read back from the binding cache, checked against
// the stamps of every header clang read (goal: from the cache under 5 ms).

#include <benchmark/benchmark.h>

#include <chrono>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "src/base/target.h"
#include "src/cimport/cinclude.h"
#include "src/cimport/generate.h"
#include "src/cimport/libclang.h"
#include "bench/verdict.h"

namespace {

using namespace vexa;

const std::string kCacheRoot = "/tmp/vexa-bench-cimport";

CImportSession Headers() {
  CImportSession s;
  s.headers = {"<stdio.h>", "<stdlib.h>", "<string.h>"};
  s.targetName = TargetName(DefaultTarget());
  s.triple = TargetFor(DefaultTarget()).triple;
  return s;
}

LibClang& Lib() {
  static LibClang lib;
  LoadLibClang(lib, "");
  return lib;
}

void BM_ImportCold(benchmark::State& state) {
  if (!Lib().usable) {
    state.SkipWithError(Lib().errorText.c_str());
    return;
  }
  const CImportSession cold = Headers();
  size_t bytes = 0;
  for (auto _ : state) {
    // A fresh request each time: a request keeps its probe results.
    CImportSession s = cold;
    CImportResult r;
    if (!GenerateCBinding(Lib(), s, r)) state.SkipWithError(r.errorText.c_str());
    bytes = r.binding.size();
  }
  state.counters["binding_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ImportCold)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_ImportFromCache(benchmark::State& state) {
  if (!Lib().usable) {
    state.SkipWithError(Lib().errorText.c_str());
    return;
  }
  (void)std::system(("rm -rf " + kCacheRoot).c_str());
  CImportResult r;
  CImportSession s = Headers();
  if (!GenerateCBinding(Lib(), s, r)) {
    state.SkipWithError(r.errorText.c_str());
    return;
  }
  const std::string key = "vexa-cimport-cache 1\nbench stdio.h stdlib.h string.h\n";
  if (WriteCImportCache(kCacheRoot, key, r.binding, r.state, r.filesRead, {}, UINT64_MAX).empty()) {
    state.SkipWithError("the cache entry could not be written");
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  int64_t reads = 0;
  for (auto _ : state) {
    std::string path, binding, stateText;
    if (!ReadCImportCache(kCacheRoot, key, path, binding, stateText)) state.SkipWithError("cache miss");
    benchmark::DoNotOptimize(binding.data());
    ++reads;
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  benchverdict::AtMost("stdio.h, stdlib.h, string.h from the binding cache", reads ? ms / static_cast<double>(reads) : 0,
                       5.0, "ms");
  state.counters["files_checked"] = static_cast<double>(r.filesRead.size());
}
BENCHMARK(BM_ImportFromCache)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);

}  // namespace

VX_BENCHMARK_MAIN();
