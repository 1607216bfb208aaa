// The silent pre-pass of units with types or generic procedures, and the
// entry points of generic instantiation. Instances are made by parsing a
// generic again with its type arguments bound, which needs the unit's saved
// token stream; until that is wired, no instance is made and a use of a
// generic stays unresolved (its written type arguments are still checked).
#include "src/driver/diagnostics.h"
#include "symbols/resolve.h"
#include "symbols/resolve_util.h"

namespace vexa {

using namespace resolve;

int32_t ResolveGenericCall(Resolver&, int32_t, int32_t) { return 0; }
int32_t InstantiateGeneric(Resolver&, int32_t, int32_t, int32_t) { return 0; }
int32_t ProcPtrTypeOfName(Resolver&, int32_t, int32_t) { return 0; }
void InstantiateTypeMembers(Resolver&) {}
void InstantiateQueuedProcs(Resolver&) {}

bool UnitNeedsPrepass(Resolver& r) {
  const int32_t count = NodeCount(*r.tree);
  const int32_t visitFields = LowerOf(r, "visitfields"), visitValue = LowerOf(r, "visitvalue");
  for (int32_t node = 1; node <= count; ++node) {
    uint16_t k = NodeKindAt(*r.tree, node);
    if (k == N_IDENT) {
      int32_t n = Lower(r, IdentName(r, node));
      if (n == visitFields || n == visitValue) return true;
      continue;
    }
    if (k != N_TYPE && k != N_PROC) continue;
    // The prelude's own types do not make every unit need the pre-pass.
    if (r.sources && IsBuiltinOffset(*r.sources, Offset(r, node))) continue;
    if (k == N_TYPE || (Decl(r, node).declFlags & 0x1000)) return true;
  }
  return false;
}

void ResolveStatements(Resolver& r, int32_t root) {
  if (!UnitNeedsPrepass(r)) return;
  const DiagMarkState mark = DiagMark(*r.diags);
  const int32_t usingsBefore = UsingEntryCount(*r.symbols);
  // The listing's figures describe the main walk only.
  const ResolveStats statsBefore = *r.stats;
  ResolveNode(r, root, 1);
  std::vector<Diagnostic> depthReports;
  const int depthRow = Row("VXA0829");
  for (size_t i = static_cast<size_t>(mark.pending); i < r.diags->pending.size(); ++i)
    if (r.diags->pending[i].row == depthRow) depthReports.push_back(r.diags->pending[i]);
  DiagRollback(*r.diags, mark);
  // Every once-only set is emptied, so that the main walk reports again what
  // the silent walk found; leaving one filled would silence it for good.
  r.runtimeClashOffsets.clear();
  r.typeArgOffsets.clear();
  r.procNotTypeNodes.clear();
  r.instanceDepthOffsets.clear();
  ResetJumpTracking(r);
  for (Diagnostic& d : depthReports) {
    r.instanceDepthOffsets.insert(static_cast<int32_t>(d.range.start));
    PushDiagnostic(*r.diags, std::move(d));
    ++r.diags->errorCount;
  }
  *r.stats = statsBefore;
  r.nestingReported = false;
  InstantiateTypeMembers(r);
  InstantiateQueuedProcs(r);
  TrimUsings(*r.symbols, usingsBefore, UsingEntryCount(*r.symbols));
  NodeInfoReserve(*r.info, NodeCount(*r.tree));
}

}  // namespace vexa
