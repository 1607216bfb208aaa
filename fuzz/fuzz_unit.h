// What the compiler's fuzz targets share: a fresh compile context, the input
// as the one source file of a unit built through the front end, and internal
// stops counted as crashes. An internal stop (a checked index out of range)
// would end the process without the fuzzer keeping the input; as in the IDE
// it unwinds, and here it aborts so the input is kept.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/os.h"
#include "src/base/fatal.h"
#include "src/base/source.h"
#include "src/run/context.h"
#include "src/driver/unit_front.h"
#include "symbols/typing/typing.h"

namespace vexa {

// The stack the compiler runs on here: the IDE's scan thread's, which
// sanitized builds need for inputs as deep as the compiler's limits allow.
inline constexpr size_t kFuzzStackBytes = size_t{512} << 20;

// A fresh compile context as every target starts from.
inline void InitFuzzContext(CompilerContext& c) {
  InitCompilerContext(c);
  c.diagnostics.holdOutput = true;
  SetErrorLimit(c.diagnostics, 1000);
  c.options.codegen.target = kTargetLinuxX64;
}

// Builds and types source `file` as a unit, then hands it to `body(c, u, counters)`.
template <class Body>
void FuzzUnitOfFile(CompilerContext& c, int32_t file, Body body) {
  SetFatalStopsUnwind(true);
  try {
    UnitFront u;
    BuildUnitFront(c, file, 1, u);
    TypingCounters counters;
    TypeUnitFront(c, u, counters);
    body(c, u, counters);
  } catch (const CompilerStop& stop) {
    std::fputs(stop.message.c_str(), stderr);
    std::abort();
  }
  SetFatalStopsUnwind(false);
}

// Builds and types the input as a unit, then hands it to `body(c, u, counters)`.
template <class Body>
int FuzzOneUnitHere(const uint8_t* data, size_t size, Body body) {
  CompilerContext c;
  InitFuzzContext(c);
  const std::string text(reinterpret_cast<const char*>(data), size);
  FuzzUnitOfFile(c, LoadSourceOverlay(c.sources, "/fuzz/main.vx", text), body);
  FreeCompilerContext(c);
  return 0;
}

// The same on a thread with the stack a compile gets in the IDE.
template <class Body>
int FuzzOneUnit(const uint8_t* data, size_t size, Body body) {
  struct Call {
    const uint8_t* data;
    size_t size;
    Body* body;
  } call{data, size, &body};
  const bool ran = vx::RunOnThreadWithStack(kFuzzStackBytes, [](void* p) {
    Call& c = *static_cast<Call*>(p);
    FuzzOneUnitHere(c.data, c.size, *c.body);
  }, &call);
  return ran ? 0 : FuzzOneUnitHere(data, size, body);
}

}  // namespace vexa
