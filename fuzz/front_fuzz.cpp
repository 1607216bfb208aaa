// Fuzz target: the whole front of one unit on arbitrary bytes, as the
// listing modes and code intelligence run it: preprocessing, parsing,
// declaration collection, name resolution (with generic instantiation),
// the typing pass, the report of undeclared names and the checking pass
// (with the tree rewrites it makes for lowering), then the --resolve,
// --check and --dump-decisions listings. The compiler runs inside the IDE,
// so no input may crash it, hang it, overflow its stack or read out of
// bounds.
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <string>
#include <vector>

#include "src/driver/context.h"
#include "src/base/fatal.h"
#include "src/base/source.h"
#include "symbols/typing.h"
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
  // An internal stop (a checked index out of range) would end the process
  // without the fuzzer keeping the input; as in the IDE it unwinds, and here
  // it counts as a crash.
  SetFatalStopsUnwind(true);
  try {
    UnitFront u;
    BuildUnitFront(c, file, 1, u);
    TypingCounters counters;
    TypeUnitFront(c, u, counters);
    (void)ResolveReport(u.tree, u.symbols, u.types, c.interner, u.info, u.stats);
    (void)TypingStats(u.tree, c.sources, u.types, c.interner, u.info, counters, u.layout.pointerBits);
    (void)DumpDecisions(u.tree, c.sources, c.interner, u.symbols, u.info);
  } catch (const CompilerStop& stop) {
    std::fputs(stop.message.c_str(), stderr);
    std::abort();
  }
  SetFatalStopsUnwind(false);
  FreeCompilerContext(c);
  return 0;
}
