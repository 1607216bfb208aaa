// The checking pass over one unit: builds the Checker, runs the checks in
// their fixed order and drops the Checker.
#include <atomic>
#include <cstdint>

#include "src/parse/ast.h"
#include "symbols/calls/call_checks.h"
#include "symbols/check/check.h"
#include "symbols/checker/check_gates.h"
#include "symbols/checker/checker.h"
#include "symbols/construction/construction_checks.h"
#include "symbols/declarations/declaration_checks.h"
#include "symbols/members/member_checks.h"
#include "symbols/slices/slice_checks.h"
#include "symbols/tables/node_info.h"
#include "symbols/types/type_checks.h"
#include "symbols/values/value_checks.h"

namespace vexa {

namespace {

std::atomic<uint32_t> gCheckRun{0};

}  // namespace

uint32_t CheckRunNumber(bool increment) {
  if (increment) return gCheckRun.fetch_add(1, std::memory_order_relaxed) + 1;
  return gCheckRun.load(std::memory_order_relaxed);
}

void CheckUnit(const CheckerPassInputs& in) {
  if (!in.tree || !in.symbols || !in.types || !in.interner || !in.sink || !in.nodeInfo) return;
  CheckRunNumber(true);
  Checker k;
  k.tree = in.tree;
  k.symbols = in.symbols;
  k.types = in.types;
  k.interner = in.interner;
  k.sink = in.sink;
  k.nodeInfo = in.nodeInfo;
  k.rootNode = in.rootNode;
  k.sourceTable = in.sourceTable;
  k.optionWord = in.optionWord;
  k.baseNameId = LowerIdOfText(k, "base");
  k.thisNameId = LowerIdOfText(k, "this");
  k.intWidth = in.types->layout.pointerBits > 0 ? in.types->layout.pointerBits : 64;
  // Every later check reads the node tables up to the last node.
  NodeInfoReserve(*k.nodeInfo, NodeCount(*k.tree));

  SurveyRedims(k);
  CollectCallTargets(k);
  ResolvePropertyAssignments(k);
  CheckWalk(k, k.rootNode, WalkContext{});
  CheckInstanceBodies(k);
  // The flow analyses: once for the module's own code, once per body.
  CheckBorrows(k, k.rootNode);
  CheckOutcomeUses(k, k.rootNode);
  for (int32_t n : NodesOfKind(k, N_PROC)) {
    if (!HasProcBody(NodeDeclRecord(k, n))) continue;
    CheckBorrows(k, n);
    CheckOutcomeUses(k, n);
  }
  CheckStaticStringVars(k);
  CheckPropertyUses(k);
  CheckStaticStringItems(k);
  CheckVarCtorDtorAccess(k);
  CheckStorageRules(k);
  CheckQualifiedNames(k);
  BindQualifiedExternDefs(k);
  CheckUndeclaredMemberBodies(k);
  CheckMethodsWithoutBodies(k);
  CheckFieldDefaultCtors(k);
  CheckProcedureResults(k);
  CheckDuplicateOverloads(k);
  CheckArrayRules(k);
  CheckUnionInitGroups(k);
  CheckStaticInitFromVar(k);
  CheckDeclarations(k);
  CheckByrefVarInit(k);
  CheckStringInitAgreement(k);
  CheckBaseConstructors(k);
  CheckBasePrivateSpecials(k);
  CheckVariableConstruction(k);
  CheckCtorDtorNeeds(k);
  CheckDerive(k);
  CheckVirtualMembers(k);
  // Last: lowering reads every accepted interface conversion as a cast.
  InsertInterfaceCasts(k);
}

}  // namespace vexa
