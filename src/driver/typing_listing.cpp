// The --check and --dump-decisions listings: each loaded file is
// preprocessed, parsed, declared, name-resolved and typed as a unit of its
// own, and the typing statistics or the decisions are printed for it.
#include "src/driver/typing_listing.h"

#include "src/run/context.h"
#include "src/run/passtimes.h"
#include "symbols/typing/typing.h"
#include "src/driver/unit_front.h"

namespace vexa {

int32_t RunTypingListing(CompilerContext& c, std::string& out) {
  if (!c.options.dumps.typeCheckOnly) return -1;
  const double start = NowSeconds();
  const int32_t status = RunPerFileListing(c, out, [&](UnitFront& u) {
    TypingCounters counters;
    TypeUnitFront(c, u, counters);
    return c.options.dumps.dumpDecisions
               ? DumpDecisions(u.tree, c.sources, c.interner, u.symbols, u.info)
               : TypingStats(u.tree, c.sources, u.types, c.interner, u.info, counters, u.layout.pointerBits);
  });
  if (c.options.dumps.timePasses) out += "  front " + FixedField(NowSeconds() - start, 6, 3) + " s\n";
  return status;
}

}  // namespace vexa
