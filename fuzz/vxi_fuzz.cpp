// Fuzz target: a module's interface (.vxi) is read back from the module
// cache, which the user's disk or another build may have damaged, into every
// program that imports the module. Whatever the interface text, importing it
// into a small program and type-checking that program must neither crash
// nor hang; a damaged interface gives diagnostics, never an internal stop.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_unit.h"
#include "src/run/module_table.h"

namespace {

constexpr const char* kProgram = "#import \"./geo\"\nprint geo.Area(6, 7)\ndim p as geo.Point\nprint p.x\n";

void ImportOnce(const uint8_t* data, size_t size) {
  using namespace vexa;
  CompilerContext c;
  InitFuzzContext(c);
  AddModuleRow(c.modules, "main.geo", "/fuzz/geo");
  BuildModuleGraph(c.modules);
  StoreModuleInterface(c.modules, c.sources, 0, std::string(reinterpret_cast<const char*>(data), size));
  const int32_t file = LoadSourceOverlay(c.sources, "/fuzz/main.vx", kProgram);
  c.importTargets[{file, "./geo"}] = 0;
  c.modulesReady = true;
  FuzzUnitOfFile(c, file, [](CompilerContext& cc, UnitFront& u, TypingCounters&) { RunUnitChecks(cc, u); });
  // VX_FUZZ_SHOW=1 prints what the program was told, to check that a
  // seed's interface imports cleanly.
  if (std::getenv("VX_FUZZ_SHOW"))
    for (const Diagnostic& d : c.diagnostics.pending) std::fprintf(stderr, "%s\n", d.message.c_str());
  FreeCompilerContext(c);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  struct Call {
    const uint8_t* data;
    size_t size;
  } call{data, size};
  const bool ran = vx::RunOnThreadWithStack(vexa::kFuzzStackBytes, [](void* p) {
    Call& c = *static_cast<Call*>(p);
    ImportOnce(c.data, c.size);
  }, &call);
  if (!ran) ImportOnce(data, size);
  return 0;
}
