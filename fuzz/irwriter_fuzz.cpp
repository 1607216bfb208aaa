// Fuzz target: a unit that passes the front end goes through lowering, the
// ABI pass and the LLVM IR writer as a compile does. The module must verify
// after the ABI pass, the writer must neither crash nor read out of bounds,
// and a construct it refuses must say why. With VX_FUZZ_CLANG=N set, every
// Nth written module is also compiled by clang-19 (far slower), which must
// accept the IR; a rejection is a finding.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_unit.h"
#include "fuzz_files.h"
#include "platform/process.h"
#include "src/backend/abi.h"
#include "src/backend/llvm_ir.h"
#include "src/base/target.h"
#include "src/mir/lower.h"
#include "src/mir/mir.h"
#include "symbols/tables/udt_layout.h"
#include "symbols/types/vtable.h"
#include "src/driver/driver.h"

namespace {

long ClangEvery() {
  static const long every = [] {
    const char* text = std::getenv("VX_FUZZ_CLANG");
    return text ? std::strtol(text, nullptr, 10) : 0L;
  }();
  return every;
}

void CompileWithClang(const std::string& ir) {
  static long count = 0;
  const long every = ClangEvery();
  if (every <= 0 || ++count % every != 0) return;
  const std::string path = vxfuzz::PutFuzzFile("unit.ll", reinterpret_cast<const uint8_t*>(ir.data()), ir.size());
  const int32_t rc = vx::RunChild({"clang-19", "-c", "-w", "-x", "ir", path, "-o", "/dev/null"});
  if (rc != 0) {
    std::fprintf(stderr, "clang rejected the IR (exit %d): %s\n", rc, path.c_str());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vexa;
  return FuzzOneUnit(data, size, [](CompilerContext& c, UnitFront& u, TypingCounters&) {
    RunUnitChecks(c, u);
    UdtLayoutTable layouts;
    LayoutUdts(u.symbols, u.types, layouts, &c.interner);
    VtableTable vtables;
    vtables.pointerBits = u.layout.pointerBits;
    BuildVtables(u.tree, u.symbols, u.types, u.info, vtables, c.interner);
    if (HasFrontEndErrors(c)) return;
    MirModule m;
    InitMirModule(m);
    LoweringStats stats;
    LowerInput in = LowerInputOfUnit(c, u);
    in.udtLayouts = &layouts;
    in.vtables = &vtables;
    in.options = kLowerTrackErrorPlace | kLowerCheckArray | kLowerCheckErrors | kLowerCheckNullPtr;
    LowerUnit(in, m, stats);
    int32_t removedFunctions = 0, removedGlobals = 0;
    PruneMirModule(m, c.interner, removedFunctions, removedGlobals);
    const TargetInfo target = TargetFor(c.options.codegen.target);
    AbiScratch scratch;
    LowerModule(m, c, target, scratch);
    NarrowIntWidths(m);
    const MirVerifyResult v = VerifyMir(m, c.interner, false);
    if (v.faultCount > 0) {
      std::fputs(v.report.c_str(), stderr);
      std::abort();
    }
    EmitterConfig config;
    config.types = &u.types;
    config.symbols = &u.symbols;
    config.udtLayouts = &layouts;
    config.triple = target.triple;
    LlvmEmitResult emitted;
    EmitLlvmModule(emitted, m, c, target, c.sources, false, "/fuzz/main.vx", config, false, false, false);
    if (!emitted.success && emitted.failureText.empty()) std::abort();
    if (emitted.success && stats.skipSites == 0 && emitted.spillPath.empty()) CompileWithClang(emitted.ir.text);
    FreeLlvmEmitResult(emitted);
    FreeMirModule(m);
  });
}
