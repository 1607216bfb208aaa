// Code intelligence on generated programs of 10,000 and 100,000 lines:
// the scan through the exported entry point (goal for 10,000 lines: under
// 30 ms), and in the same run the compiler's own front end and typing over
// the same text without the scan records, so the figure holds on a loaded
// machine; then the completion lists an editor asks for on a key press in
// the 10,000-line file (goal: under 50 ms from key to list, of which these
// queries are the part that grows with the file), in the 100,000-line file
// too, and the first letter of a line there.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "core/parserbridge/parser_bridge.h"
#include "core/symboldb/symboldb.h"
#include "src/driver/scan_mode.h"
#include "intel/scanner_entry.h"
#include "src/run/context.h"
#include "src/driver/driver.h"
#include "src/driver/option_table.h"
#include "src/driver/unit_front.h"
#include "symbols/typing/typing.h"
#include "bench/verdict.h"

namespace {

// Types with fields, procedures with parameters and locals, statements.
std::string Generate(int lines) {
  std::string s;
  int n = 0, k = 0;
  while (n < lines) {
    const std::string id = std::to_string(k++);
    s += "type Rec" + id + "\n  a as integer\n  b as double\n  name as string\nend type\n";
    s += "function Calc" + id + "(byref r as Rec" + id + ", scale as double = 1) as double\n";
    s += "  dim total as double\n  dim i as integer\n";
    s += "  for i = 1 to 10\n    total = total + r.a * scale + i\n  next\n";
    s += "  if total > 100 then\n    total = total / 2\n  end if\n";
    s += "  return total + r.b\nend function\n";
    n += 16;
  }
  return s;
}

const std::string& Program(int lines) {
  static std::string p10 = Generate(10000), p100 = Generate(100000);
  return lines == 10000 ? p10 : p100;
}

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_Scan(benchmark::State& state) {
  const std::string& text = Program(static_cast<int>(state.range(0)));
  int32_t symbols = 0;
  for (auto _ : state) {
    ScanResult* b = nullptr;
    if (VEXAPARSER_SCAN_TEXT(text.c_str(), u"/bench/main.vexa", nullptr, &b) != 0) state.SkipWithError("scan failed");
    symbols = b ? b->symbolCount : 0;
    VEXAPARSER_FREE(b);
  }
  state.counters["symbols"] = symbols;
}
BENCHMARK(BM_Scan)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The peer: the same text through the compiler's front end and typing, in
// process, with no scan records, no result block and no scanner thread.
void FrontEndAndTyping(const std::string& text) {
  vexa::CompilerContext c;
  vexa::InitCompilerContext(c);
  c.diagnostics.holdOutput = true;
  const int32_t file = vexa::LoadSourceOverlay(c.sources, "/bench/main.vexa", text);
  {
    vexa::UnitFront u;
    vexa::BuildUnitFront(c, file, 1, u);
    vexa::TypingCounters counters;
    vexa::RunUnitTyping(c, u, counters);
  }
  vexa::FreeCompilerContext(c);
}

void BM_FrontEndCheck(benchmark::State& state) {
  const std::string& text = Program(static_cast<int>(state.range(0)));
  vexa::InitCompilerTables();
  for (auto _ : state) FrontEndAndTyping(text);
}
BENCHMARK(BM_FrontEndCheck)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

vx::SymbolDb& Database(int lines) {
  static vx::SymbolDb dbs[2];
  vx::SymbolDb& d = dbs[lines == 10000 ? 0 : 1];
  if (d.files.empty()) {
    vx::ParserBridge bridge;
    vx::ParserBridge_SetEntryPoints(bridge, {VEXAPARSER_VERSION, VEXAPARSER_SCAN, VEXAPARSER_SCAN_TEXT, VEXAPARSER_FREE});
    vx::ParserBridge_Load(bridge, "");
    const std::string& text = Program(lines);
    vx::ScanReply reply = vx::ScanToSymbols(bridge, u"/bench/main.vexa", text, true, {});
    vx::SymbolDb_AddFile(d, reply.symbols);
  }
  return d;
}

// A key press inside a procedure near the end: member completion after "r.",
// word completion of "to", and the call tip of "Calc5(".
void BM_CompletionOnKey(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  vx::SymbolDb& db = Database(lines);
  const int32_t line = (lines / 16 - 2) * 16 + 10;  // "total = total + r.a * scale + i" in a late Calc
  size_t items = 0;
  for (auto _ : state) {
    items = vx::SymbolDb_ChainCompletions(db, vx::ParseMemberChain(u"x = r"), u"/bench/main.vexa", line).size();
    items += vx::SymbolDb_PrefixCompletions(db, u"to", u"/bench/main.vexa", line).size();
    benchmark::DoNotOptimize(vx::SymbolDb_CallTip(db, u"Calc5", u"", u"/bench/main.vexa", line));
  }
  state.counters["items"] = static_cast<double>(items);
  state.counters["records"] = db.files.empty() ? 0 : static_cast<double>(db.files[0].symbols.size());
}
BENCHMARK(BM_CompletionOnKey)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The first letter of a word at the start of a line between procedures:
// the list is every file-level name with that letter, thousands of them.
void BM_FirstLetterOfALine(benchmark::State& state) {
  vx::SymbolDb& db = Database(100000);
  size_t items = 0;
  for (auto _ : state) items = vx::SymbolDb_PrefixCompletions(db, u"c", u"/bench/main.vexa", 100000 / 2 + 1).size();
  state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_FirstLetterOfALine)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // The goal's figure: the median of five scans through the entry point,
  // each timed on its own, so one slice of a loaded machine does not decide;
  // in turns with them the front end and typing alone, whose median shows
  // how much of the figure is the machine's load and how much the scan's
  // own records, result block and thread.
  std::vector<double> runs, fronts;
  for (int i = 0; i < 5; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    ScanResult* b = nullptr;
    VEXAPARSER_SCAN_TEXT(Program(10000).c_str(), u"/bench/main.vexa", nullptr, &b);
    auto t1 = std::chrono::steady_clock::now();
    VEXAPARSER_FREE(b);
    runs.push_back(Ms(t1 - t0));
    t0 = std::chrono::steady_clock::now();
    FrontEndAndTyping(Program(10000));
    t1 = std::chrono::steady_clock::now();
    fronts.push_back(Ms(t1 - t0));
  }
  std::sort(runs.begin(), runs.end());
  std::sort(fronts.begin(), fronts.end());
  const double median = runs[runs.size() / 2], front = fronts[fronts.size() / 2];
  std::printf("scan of 10,000 lines: %.1f ms, median of 5 (fastest %.1f, slowest %.1f; goal 30 ms): %s; "
              "front end and typing alone %.1f ms (%.2f times)\n",
              median, runs.front(), runs.back(), median < 30.0 ? "holds" : "misses", front, median / front);
  benchverdict::AtMost("scan of 10,000 lines, median of 5", median, 30.0, "ms");
  // The longest list a key asks for in the 100,000-line file, every
  // file-level name with the first letter of a line, median of 21: the
  // goal keeps it below what a light editor takes from key to frame in all
  // (about 2.7 ms), so the lookup never decides the frame.
  vx::SymbolDb& db = Database(100000);
  std::vector<double> keys;
  for (int i = 0; i < 21; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(vx::SymbolDb_PrefixCompletions(db, u"c", u"/bench/main.vexa", 100000 / 2 + 1));
    keys.push_back(Ms(std::chrono::steady_clock::now() - t0));
  }
  std::sort(keys.begin(), keys.end());
  benchverdict::AtMost("first letter of a line in 100,000 lines, its completion list", keys[keys.size() / 2], 2.0,
                       "ms");
  benchmark::Shutdown();
  return benchverdict::Finish();
}
namespace {
void BM_ScanOnCallingThread(benchmark::State& state) {
  const std::string& text = Program(static_cast<int>(state.range(0)));
  vexa::InitCompilerTables();
  for (auto _ : state) {
    vexa::ScanOutput out;
    out.hasText = true;
    out.text = text;
    (void)vexa::CompilerMain({"--dump-scan", "/bench/main.vexa"}, 0, &out, nullptr);
  }
}
BENCHMARK(BM_ScanOnCallingThread)->Arg(10000)->Unit(benchmark::kMillisecond);
}  // namespace
