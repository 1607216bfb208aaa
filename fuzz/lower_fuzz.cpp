// Fuzz target: the front of one unit on arbitrary bytes, then lowering into
// MIR and the verifier. Whatever the input, lowering must neither crash nor
// read out of bounds, and every function it makes must verify: what it
// cannot translate becomes a skip site, never malformed MIR. A verifier
// fault counts as a finding.
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_unit.h"
#include "src/mir/lower.h"
#include "src/mir/mir.h"
#include "symbols/tables/udt_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vexa;
  return FuzzOneUnit(data, size, [](CompilerContext& c, UnitFront& u, TypingCounters&) {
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
  });
}
