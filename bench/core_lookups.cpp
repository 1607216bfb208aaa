// The lookups on the path of every key press and every interface text: a
// command by id and by name, and a message key in a language table of the
// built-in size (710 keys).
#include <benchmark/benchmark.h>

#include <string>

#include "core/commands/commands.h"
#include "core/i18n/i18n.h"
#include "bench/verdict.h"

namespace {

void BM_CommandById(benchmark::State& state) {
  vx::CommandCatalogue cat;
  vx::BuildCommandCatalogue(cat);
  int64_t id = 1;
  // Started after the catalogue is built, so the building stays out of the mean.
  const benchverdict::Stopwatch clock;
  for (auto _ : state) {
    benchmark::DoNotOptimize(&vx::CommandById(cat, id));
    // Ids run from 1 to 128 and wrap: 127 gives 128, then 128 % 128 + 1 gives 1, so 0 is never
    // asked for.
    id = id % 128 + 1;
  }
  // Milliseconds times 1e6 are nanoseconds, so the limit of 1000 is one microsecond per lookup.
  benchverdict::AtMost("a command by id", clock.MeanMs(state.iterations()) * 1e6, 1000, "ns");
}
BENCHMARK(BM_CommandById);

void BM_CommandByName(benchmark::State& state) {
  vx::CommandCatalogue cat;
  vx::BuildCommandCatalogue(cat);
  const benchverdict::Stopwatch clock;
  for (auto _ : state) benchmark::DoNotOptimize(vx::CommandByName(cat, u"KeyboardShortcuts"));
  benchverdict::AtMost("a command by name", clock.MeanMs(state.iterations()) * 1e6, 1000, "ns");
}
BENCHMARK(BM_CommandByName);

void BM_Translate(benchmark::State& state) {
  vx::LanguageTable table;
  table.code = u"de";
  // Letter, digit and capital are the digits of i in mixed radix (26, 10, rest), so no two keys
  // coincide: i = 709 gives "section.entry_h7C".
  for (int i = 0; i < 710; ++i) table.texts[u"section.entry_" + std::u16string(1, char16_t(u'a' + i % 26)) +
                                            std::u16string(1, char16_t(u'0' + i / 26 % 10)) +
                                            std::u16string(1, char16_t(u'A' + i / 260))] = u"Text";
  table.texts[u"status.position"] = u"Z {0}, Sp {1}";
  vx::SetLanguage(table);
  const benchverdict::Stopwatch clock;
  for (auto _ : state) benchmark::DoNotOptimize(vx::Translate(u"status.position", u"Ln {0}, Col {1}"));
  benchverdict::AtMost("a message in a table of 710 keys", clock.MeanMs(state.iterations()) * 1e6, 1000, "ns");
  // Translate takes no table, so the language set above outlives this function; a
  // default-constructed table replaces it for whatever runs next in the process.
  vx::SetLanguage(vx::LanguageTable());
}
BENCHMARK(BM_Translate);

}  // namespace

VX_BENCHMARK_MAIN();
