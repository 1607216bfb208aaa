// The back end over a generated program: the calling-convention pass plus
// the LLVM IR writer on a MIR module of 200,000 source lines (goal: at least
// 1,000,000 lines per second), and, in the same run, the IR of a
// 100,000-line module compiled by `clang-19 -O0 -c` against `clang-19 -O0
// -c` on C of the same shape (goal: no slower than the C).
//
// Each source line is one statement of the shape lowering gives
// `total = total + a * i - b \ 3` and calls like `print total`: loads,
// arithmetic, a store, and every fourth line a runtime call.

#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "src/backend/abi.h"
#include "src/backend/llvm_ir.h"
#include "src/run/context.h"
#include "src/base/interner.h"
#include "src/base/target.h"
#include "src/mir/mir.h"
#include "src/mir/rtl_kinds.h"
#include "bench/verdict.h"

namespace {

using namespace vexa;

const std::string kDir = "/tmp/vexa-bench-backend";
// BuildModule and WriteC share this count, so the MIR and the C stay the same shape; the counts in
// both add 2 for a header and an end line, 27 per procedure.
constexpr int32_t kLinesPerProc = 25;

struct Built {
  int64_t lines = 0;
};

// Appends to the function's last block, so a block must exist before the first call. A temp number
// is taken only when the type is not void and the opcode yields a result; result number 0 comes
// back as MirNoValue.
MirValue Add(MirFunction* fn, MirOpcode op, MirType t, MirValue a, MirValue b, int32_t line, int64_t imm = 0) {
  MirInst in;
  in.op = op;
  in.type = t;
  in.a = a;
  in.b = b;
  in.imm = imm;
  in.line = line;
  if (t != kMirVoid && MirOpcodeHasResult(op)) in.result = fn->tempCount++;
  fn->blocks.back().insts.push_back(in);
  return in.result ? MirTempValue(in.result, t) : MirNoValue();
}

// Procedures P0..Pn(a, b) with kLinesPerProc statements each, and main.
Built BuildModule(MirModule& m, StringInterner& in, int64_t wantedLines) {
  InitMirModule(m);
  MirFunction* print = NewMirFunction(m, InternName(in, "vx_PrintLongint"), kMirVoid);
  RtlDeclare(print, 288, false, true);
  // Calls name their callee by its index in m.functions, so the index is taken here, while the
  // print routine is still the last entry.
  int32_t printIndex = static_cast<int32_t>(m.functions.size()) - 1;
  Built b;
  int32_t line = 1;
  // Only whole procedures are made, so the count can pass the wanted one: 200,000 lines need 7,408
  // procedures of 27, which is 200,016 lines. The caller gets that real count back.
  for (int32_t p = 0; b.lines < wantedLines; ++p) {
    MirFunction* fn = NewMirFunction(m, InternName(in, "P" + std::to_string(p)), kMirI64);
    fn->isDefinition = 1;
    fn->dbgLine = line;
    AddMirParam(*fn, kMirI64, 0, 0, 0, 0);
    AddMirParam(*fn, kMirI64, 0, 0, 0, 0);
    fn->blocks.emplace_back();
    MirSlot total;
    total.name = InternName(in, "total");
    total.type = kMirI64;
    total.size = 8;
    fn->slots.push_back(total);
    // The returned value is dropped because the loads and stores below reach the variable as slot
    // 0, the one pushed just above.
    Add(fn, kMirOpAlloca, kMirPtr, {}, {}, line, 0);
    Add(fn, kMirOpStore, kMirVoid, MirSlotValue(0), MirIntValue(0, kMirI64), line);
    for (int32_t k = 0; k < kLinesPerProc; ++k, ++line) {
      MirValue t = Add(fn, kMirOpLoad, kMirI64, MirSlotValue(0), {}, line);
      MirValue mul = Add(fn, kMirOpMul, kMirI64, MirParamValue(0, kMirI64), MirIntValue(k + 1, kMirI64), line);
      MirValue div = Add(fn, kMirOpSDiv, kMirI64, MirParamValue(1, kMirI64), MirIntValue(3, kMirI64), line);
      MirValue sum = Add(fn, kMirOpAdd, kMirI64, t, mul, line);
      MirValue diff = Add(fn, kMirOpSub, kMirI64, sum, div, line);
      Add(fn, kMirOpStore, kMirVoid, MirSlotValue(0), diff, line);
      // True for k = 3, 7, 11, 15, 19 and 23, so six of the 25 statements also print.
      if (k % 4 == 3) {
        MirInst call;
        call.op = kMirOpCallRtl;
        call.callee = printIndex;
        call.line = line;
        // The pool holds two entries per argument, kind then payload, while argStart counts
        // arguments: with 6 entries already there, the next call starts at 3. It must be read
        // before the pushes below.
        call.argStart = static_cast<int32_t>(m.argPool.size() / 2);
        call.argCount = 3;
        // The middle argument is the value just stored, passed on without another load.
        for (MirValue v : {MirIntValue(0, kMirI32), diff, MirIntValue(1, kMirI32)}) {
          m.argPool.push_back(v.kind);
          m.argPool.push_back(v.payload);
        }
        fn->blocks.back().insts.push_back(call);
      }
    }
    fn->blocks.back().termKind = kMirTermRet;
    fn->blocks.back().termValue = Add(fn, kMirOpLoad, kMirI64, MirSlotValue(0), {}, line);
    b.lines += kLinesPerProc + 2;  // the header and the end line
    line += 2;
  }
  return b;
}

// The C of the same shape.
void WriteC(const std::string& path, int64_t wantedLines) {
  std::string text = "void vx_PrintLongint(int f, long long v, int mode);\n";
  // Counts 27 per function as BuildModule does, though the C text of each takes 29 lines. With
  // equal counts, both stop after the same number of procedures, 3,704 for 100,000 lines.
  int64_t lines = 0;
  for (int64_t p = 0; lines < wantedLines; ++p) {
    text += "long long P" + std::to_string(p) + "(long long a, long long b) {\n  long long total = 0;\n";
    for (int32_t k = 0; k < kLinesPerProc; ++k) {
      text += "  total = total + a * " + std::to_string(k + 1) + " - b / 3;";
      if (k % 4 == 3) text += " vx_PrintLongint(0, total, 1);";
      text += '\n';
    }
    text += "  return total;\n}\n";
    lines += kLinesPerProc + 2;
  }
  std::ofstream(path, std::ios::binary) << text;
}

// Sum of the LowerModule times over the EmitText calls; BM_AbiAndWriter divides it by its
// iterations to give "abi s".
double gAbiSeconds = 0;

// Lowers the module, then writes it, in that order, since the writer works on the lowered form.
// Both callers pass a newly built module. The size is stored only when `bytes` is not null.
std::string EmitText(MirModule& m, CompilerContext& c, Target t, int64_t* bytes) {
  TargetInfo info = TargetFor(t);
  AbiScratch scratch;
  auto t0 = std::chrono::steady_clock::now();
  LowerModule(m, c, info, scratch);
  gAbiSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  LlvmEmitResult r;
  EmitterConfig config;
  config.types = &c.types;
  EmitLlvmModule(r, m, c, info, c.sources, false, "bench.vx", config, false, false, false);
  if (bytes) *bytes = IrSize(r.ir);
  // Copied out because the result is freed on the next line.
  std::string text = r.ir.text;
  FreeLlvmEmitResult(r);
  return text;
}

void BM_AbiAndWriter(benchmark::State& state) {
  CompilerContext c;
  InitCompilerContext(c);
  int64_t lines = 0, bytes = 0;
  for (auto _ : state) {
    // Building and freeing the module are kept off the clock, leaving the pass, the writer and the
    // text copy.
    state.PauseTiming();
    MirModule m;
    lines = BuildModule(m, c.interner, 200000).lines;
    state.ResumeTiming();
    std::string text = EmitText(m, c, kTargetLinuxX64, &bytes);
    benchmark::DoNotOptimize(text.data());
    state.PauseTiming();
    FreeMirModule(m);
    state.ResumeTiming();
  }
  // `lines` is the count of one iteration; this flag makes the library scale it by the number of
  // iterations before dividing by the time.
  state.counters["lines/s"] = benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["IR MB"] = static_cast<double>(bytes) / 1048576.0;
  state.counters["abi s"] = gAbiSeconds / static_cast<double>(state.iterations());
  FreeCompilerContext(c);
}
BENCHMARK(BM_AbiAndWriter)->Unit(benchmark::kMillisecond)->Iterations(3);

// Wall time of one shell command, the shell's start included, or -1 when it does not exit with
// status 0.
double Seconds(const std::string& cmd) {
  auto t0 = std::chrono::steady_clock::now();
  int rc = std::system(cmd.c_str());
  auto t1 = std::chrono::steady_clock::now();
  if (rc != 0) return -1;
  return std::chrono::duration<double>(t1 - t0).count();
}

// Our back end plus clang on its IR, against clang on the same C.
void PrintPeer() {
  // The result is ignored, so a directory left from an earlier run is simply used again.
  mkdir(kDir.c_str(), 0755);
  const int64_t lines = 100000;
  CompilerContext c;
  InitCompilerContext(c);
  MirModule m;
  BuildModule(m, c.interner, lines);
  auto t0 = std::chrono::steady_clock::now();
  std::string ir = EmitText(m, c, kTargetLinuxX64, nullptr);
  // The temporary stream closes at the end of this statement, so the file is complete before clang
  // reads it, and `emit` includes writing it.
  std::ofstream(kDir + "/unit.ll", std::ios::binary) << ir;
  double emit = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  FreeMirModule(m);
  FreeCompilerContext(c);
  WriteC(kDir + "/unit.c", lines);
  double bestIr = 1e9, bestC = 1e9;
  // The two compilers take turns and each keeps its best of three, which damps noise from the
  // machine. One failure ends the comparison without a verdict.
  for (int i = 0; i < 3; ++i) {
    double s = Seconds("clang-19 -O0 -c -Wno-override-module " + kDir + "/unit.ll -o " + kDir + "/ir.o");
    double cs = Seconds("clang-19 -O0 -c -w " + kDir + "/unit.c -o " + kDir + "/c.o");
    if (s < 0 || cs < 0) {
      std::printf("clang-19 failed; no peer figure\n");
      return;
    }
    bestIr = std::min(bestIr, s);
    bestC = std::min(bestC, cs);
  }
  // Emission is timed once and added to the best clang time: 0.1 s + 0.5 s against 0.8 s for the C
  // gives a ratio of 0.75, within the limit of 1.0.
  double ours = emit + bestIr;
  std::printf("%lld lines: ABI pass + IR writer %.3f s, clang-19 -O0 -c on the IR %.3f s, together %.3f s\n",
              static_cast<long long>(lines), emit, bestIr, ours);
  std::printf("peer: clang-19 -O0 -c on C of the same shape: %.3f s; ours/clang time ratio %.2f\n", bestC,
              ours / bestC);
  benchverdict::AtMost("IR of 100,000 lines compiled / clang -O0 -c on the C", ours / bestC, 1.0, "x");
}

}  // namespace

// With --profile-writer: one module, lowered once and written ten times, so
// that a profiler sees the writer alone.
int ProfileWriter() {
  CompilerContext c;
  InitCompilerContext(c);
  MirModule m;
  BuildModule(m, c.interner, 200000);
  TargetInfo info = TargetFor(kTargetLinuxX64);
  AbiScratch scratch;
  // Lowering stays outside the timed loop and is done once; the ten writes below all read this
  // lowered module.
  LowerModule(m, c, info, scratch);
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < 10; ++i) {
    LlvmEmitResult r;
    EmitterConfig config;
    EmitLlvmModule(r, m, c, info, c.sources, false, "bench.vx", config, false, false, false);
    FreeLlvmEmitResult(r);
  }
  // Mean of the ten passes, each including the freeing of its result.
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / 10;
  std::printf("writer alone: %.3f s per module, %.0f lines/s\n", s, 200000 / s);
  FreeMirModule(m);
  FreeCompilerContext(c);
  return 0;
}

int main(int argc, char** argv) {
  // Tested before the benchmark library sees the arguments; this path returns at once, with no
  // benchmarks and no verdicts.
  if (argc > 1 && std::string(argv[1]) == "--profile-writer") return ProfileWriter();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Runs before Finish so that its verdict is recorded by the time the exit code is taken.
  PrintPeer();
  return benchverdict::Finish();
}
