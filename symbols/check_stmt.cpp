// The per-node statement check: the last rule the walk applies to a node.
// It hands the node, by kind and in a fixed order, to the checks that
// belong to it, checks the conditions of IF, WHILE, DO, ANDALSO, ORELSE
// and iif, and applies its own rule on enum constants that two enums of
// one scope declare.
#include "src/base/diag_ids.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/check.h"
#include "symbols/symtab.h"

namespace vexa {

namespace {

constexpr uint32_t kSymAmbiguousEnumConst = 0x20000000;

}  // namespace

void CheckStatement(Checker& k, int32_t node, uint16_t kind, bool, int32_t ownerType) {
  CheckImplicitOperators(k, node, kind, ownerType);
  switch (kind) {
    case N_CALL: {
      // An unresolved iif chooses by its first argument.
      const int32_t head = ListHead(k, node);
      if (ListCount(k, node) == 3 && KindOf(k, head) == N_IDENT && SymOf(k, head) == 0 && IdentIs(k, head, "iif"))
        CheckCondition(k, ListItem(k, node, 0));
      CheckIif(k, node);
      CheckBuiltinConversion(k, node);
      CheckBoundArgument(k, node);
      CheckTypeNameCall(k, node);
      CheckConstructorCall(k, node);
      CheckStrCall(k, node);
      CheckBuiltinCallArgs(k, node);
      CheckSubValueUse(k, node);
      CheckExplicitStringArg(k, node);
      CheckNamespaceCall(k, node);
      CheckMove(k, node);
      CheckCastCall(k, node);
      CheckConstSubscripts(k, node);
      CheckSliceBounds(k, node);
      CheckTypeArgInference(k, node);
      CheckDerivedUses(k, node);
      CheckStringFillCall(k, node);
      CheckTypeCallUstring(k, node);
      break;
    }
    case N_NEW: CheckConstructorCall(k, node); break;
    case N_INTRINSIC:
      CheckEraseDefaultCtor(k, node);
      CheckStatementTargets(k, node);
      CheckFileGetPut(k, node);
      CheckOnGotoSelector(k, node);
      CheckPrintArgs(k, node);
      CheckPrintUsingItems(k, node);
      CheckSwapKinds(k, node);
      CheckSwapNomove(k, node);
      CheckThreadCall(k, node);
      break;
    case N_ASSERT: CheckTypeAssert(k, node); break;
    case N_GOTO: CheckGotoCrossings(k, node); break;
    case N_IDENT: {
      CheckBareBuiltinName(k, node);
      const int32_t s = SymOf(k, node);
      if (SymKindOf(k, s) == kDeclEnumConst && (SymFlagsOf(k, s) & kSymAmbiguousEnumConst))
        ReportAt(k, kVXA0983, node, SymName(k, s));
      break;
    }
    case N_BINARY: {
      uint16_t op = 0;
      const int32_t left = NodeBinaryLeft(k, node, &op);
      const int32_t o = StripByref(k, TypeOfNode(k, left)), x = Unqual(k, TypeOfNode(k, NodeBinaryRight(k, node)));
      if (op == KW_ANDALSO || op == KW_ORELSE) {
        CheckCondition(k, left);
        CheckCondition(k, NodeBinaryRight(k, node));
      }
      if (op == KW_IS && o != 0 && x != 0 && !CheckInterfaceIs(k, node, o, x)) CheckIsOperator(k, node, Unqual(k, o), x);
      break;
    }
    case N_FIELD:
      CheckFieldDeclaration(k, node);
      CheckInt128BitField(k, node);
      break;
    case N_CONST: CheckConstantInitializer(k, node); break;
    case N_FOR:
      CheckForPointerToIncomplete(k, node);
      CheckForCounterConstant(k, node);
      CheckForCounterShape(k, node);
      break;
    case N_PROC:
      CheckProcDefinition(k, node);
      CheckProcedureRules(k, node);
      CheckLambdaTypeParams(k, node);
      break;
    case N_AMBIGUOUS:
      CheckStatementTargets(k, node);
      CheckPointerNarrowing(k, node);
      CheckStoreThroughTemporary(k, node);
      CheckStatementForm(k, node);
      CheckTypeArgInference(k, node);
      break;
    case N_VAR:
      CheckMemberDefinition(k, node);
      CheckVarItems(k, node);
      CheckPointerNarrowing(k, node);
      CheckStringInitializers(k, node);
      CheckRedimPreserveNomove(k, node);
      break;
    case N_TUPLE: CheckTypeBuild(k, node); break;
    case N_MEMBER:
      ExplainUnresolvedMember(k, node);
      CheckNamespaceMember(k, node);
      break;
    case N_PARAM: CheckByrefDefault(k, node); break;
    case N_IF_BRANCH:
    case N_WHILE: CheckCondition(k, NodeDeclRecord(k, node).a); break;
    case N_DO:
      CheckCondition(k, NodeDeclRecord(k, node).a);
      CheckCondition(k, NodeDeclRecord(k, node).c);
      break;
    case N_TYPE: CheckSelfHolding(k, node); break;
    default: break;
  }
}

}  // namespace vexa
