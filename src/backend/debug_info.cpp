#include "src/backend/debug_info.h"

#include "src/backend/emit_state.h"

namespace vexa {

struct DebugWriter {
  EmitState* st = nullptr;
};

DebugWriter* NewDebugWriter(EmitState& st, const SourceTable&, const TypeTable*, std::string_view, bool) {
  DebugWriter* d = new DebugWriter;
  d->st = &st;
  return d;
}
void FreeDebugWriter(DebugWriter* dbg) { delete dbg; }
void DebugAppendSubprogram(DebugWriter&, std::string&, const MirFunction&, int32_t) {}
void DebugFunctionStart(DebugWriter&, std::string&, const MirFunction&, int32_t) {}
void DebugAppendLocation(DebugWriter&, std::string&, int32_t) {}
void DebugAppendGlobal(DebugWriter&, std::string&, const MirGlobal&, int32_t) {}
void DebugFinish(DebugWriter&, std::string&) {}

}  // namespace vexa
