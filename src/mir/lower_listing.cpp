/*
 * Makes the MIR listing by handing RunPerFileListing a callback that turns one unit into text.
 * Within it a single MirModule is filled, pruned, verified and printed in turn, while
 * LoweringStats carries the counts from LowerUnit to the closing report. Diagnostics go to the
 * context's sink, not into the text.
 */
#include "src/mir/lower_listing.h"

#include <string>

#include "src/driver/context.h"
#include "src/driver/diag_ids.h"
#include "src/driver/diagnostics.h"
#include "src/mir/lower.h"
#include "src/mir/mir.h"
#include "symbols/typing.h"
#include "symbols/udt_layout.h"
#include "symbols/unit_front.h"

namespace vexa {

int32_t RunLoweringListing(CompilerContext& c, std::string& out) {
  const CompilerOptions& o = c.options;
  if (!o.dumpIr || o.emitIr || o.emitAsm || o.compileOnly) return -1;
  return RunPerFileListing(c, out, [&](UnitFront& u) {
    TypingCounters counters;
    TypeUnitFront(c, u, counters);
    // Read before lowering, so that a fault reported below as VXA0993 cannot itself turn the
    // verdict into "skipped".
    const bool hadErrors = HasErrors(c.diagnostics);
    MirModule m;
    InitMirModule(m);
    LoweringStats stats;
    UdtLayoutTable layouts;
    LayoutUdts(u.symbols, u.types, layouts, &c.interner);
    LowerInput in = LowerInputOfUnit(c, u);
    in.udtLayouts = &layouts;
    LowerUnit(in, m, stats);
    int32_t removedFunctions = 0, removedGlobals = 0;
    PruneMirModule(m, c.interner, removedFunctions, removedGlobals);
    if (u.layout.wcharBytes != 2) PromoteUStrLiterals(m, c.interner);
    std::string text;
    if (o.dumpIrPreAbi && !hadErrors) text += PrintMir(m, c.interner) + "-- pre-abi --\n";
    const MirVerifyResult v = VerifyMir(m, c.interner, false);
    if (v.faultCount > 0 && !hadErrors) {
      // For a report without a line feed, find gives npos and substr keeps the whole of it.
      const std::string first = v.report.substr(0, v.report.find('\n'));
      ReportDiagNoRange(c.diagnostics, kVXA0993,
                        "the MIR verifier found " + std::to_string(v.faultCount) + " fault(s): " + first);
    }
    text += PrintMir(m, c.interner);
    if (v.faultCount == 0) text += "verify: ok\n";
    else if (hadErrors) text += "verify: skipped -- the program has errors\n";
    else text += "verify: " + std::to_string(v.faultCount) + " FAILURES\n" + v.report;
    // The counts date from LowerUnit, so functions pruned since then are still in them.
    text += UnloweredReportText(c.interner, stats, LoweringSummaryLine(stats));
    if (v.faultCount == 0) ReportLoweringDiagnostics(c.diagnostics, stats, o.allowUnlowered);
    FreeMirModule(m);
    return text;
  });
}

}  // namespace vexa
