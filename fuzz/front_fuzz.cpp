// Fuzz target: the whole front of one unit on arbitrary bytes, as the
// listing modes and code intelligence run it: preprocessing, parsing,
// declaration collection, name resolution (with generic instantiation),
// the typing pass, the report of undeclared names and the checking pass
// (with the tree rewrites it makes for lowering), then the --resolve,
// --check and --dump-decisions listings. The compiler runs inside the IDE,
// so no input may crash it, hang it, overflow its stack or read out of
// bounds.
#include "fuzz/fuzz_unit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vexa;
  return FuzzOneUnit(data, size, [](CompilerContext& c, UnitFront& u, TypingCounters& counters) {
    (void)ResolveReport(u.tree, u.symbols, u.types, c.interner, u.info, u.stats);
    (void)TypingStats(u.tree, c.sources, u.types, c.interner, u.info, counters, u.layout.pointerBits);
    (void)DumpDecisions(u.tree, c.sources, c.interner, u.symbols, u.info);
  });
}
