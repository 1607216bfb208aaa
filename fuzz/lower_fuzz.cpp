// Fuzz target: the front of one unit on arbitrary bytes, then lowering into
// MIR and the verifier. Whatever the input, lowering must neither crash nor
// read out of bounds, and every function it makes must verify: what it
// cannot translate becomes a skip site, never malformed MIR. A verifier
// fault counts as a finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "src/driver/context.h"
#include "src/base/fatal.h"
#include "src/base/source.h"
#include "src/mir/lower.h"
#include "src/mir/mir.h"
#include "symbols/typing.h"
#include "symbols/udt_layout.h"
#include "src/driver/unit_front.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vexa;
  CompilerContext c;
  InitCompilerContext(c);
  c.diagnostics.holdOutput = true;
  SetErrorLimit(c.diagnostics, 1000);
  c.options.target = kTargetLinuxX64;

  const std::string text(reinterpret_cast<const char*>(data), size);
  const int32_t file = LoadSourceOverlay(c.sources, "/fuzz/main.vx", text);
  SetFatalStopsUnwind(true);
  try {
    UnitFront u;
    BuildUnitFront(c, file, 1, u);
    TypingCounters counters;
    TypeUnitFront(c, u, counters);
    UdtLayoutTable layouts;
    LayoutUdts(u.symbols, u.types, layouts, &c.interner);
    MirModule m;
    InitMirModule(m);
    LoweringStats stats;
    LowerInput in = LowerInputOfUnit(c, u);
    in.udtLayouts = &layouts;
    in.options = kLowerTrackErrorPlace;
    LowerUnit(in, m, stats);
    const MirVerifyResult v = VerifyMir(m, c.interner, false);
    if (v.faultCount > 0) {
      std::fputs(v.report.c_str(), stderr);
      std::abort();
    }
    (void)PrintMir(m, c.interner);
    (void)UnloweredReportText(c.interner, stats, LoweringSummaryLine(stats));
    FreeMirModule(m);
  } catch (const CompilerStop& stop) {
    std::fputs(stop.message.c_str(), stderr);
    std::abort();
  }
  SetFatalStopsUnwind(false);
  FreeCompilerContext(c);
  return 0;
}
