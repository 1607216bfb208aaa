// The per-node statement check: the last rule the walk applies to a node.
// It hands the node, by kind and in a fixed order, to the checks that
// belong to it, checks the conditions of IF, WHILE, DO, ANDALSO, ORELSE
// and iif, the reach of the constructors 'new' needs and of the fields a
// destructuring assignment reads, and applies its own rule on enum
// constants that two enums of one scope declare.
#include "src/base/diag_ids.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/check.h"
#include "symbols/node_info.h"
#include "symbols/symtab.h"

namespace vexa {

namespace {

constexpr uint32_t kSymAmbiguousEnumConst = 0x20000000;

// 'new T' constructs by default, 'new T(other)' copies: the constructor it
// needs must be in reach of the code that writes it.
void CheckNewConstruction(Checker& k, int32_t node, int32_t ownerType) {
  const int32_t T = Unqual(k, TypeOfNode(k, ListHead(k, node)));
  if (TypeKindAt(k, T) != kTkUdt) return;
  int32_t first = 0, count = 0;
  CallArgRange(k, node, first, count);
  if (count == 1 && StripByref(k, TypeOfNode(k, ListItem(k, node, first))) == T)
    CheckCopyCtorAccess(k, T, ownerType, OffsetOf(k, node), 0);
  else if (count == 0)
    CheckSpecialMemberAccess(k, T, "__ctor", ownerType, OffsetOf(k, node), 0);
}

// '(a, b) = v' reads every field of v, private and protected ones too.
void CheckDestructuringReach(Checker& k, int32_t node, int32_t ownerType) {
  const DeclRecord& d = NodeDeclRecord(k, node);
  if (NodeStmtClass(*k.nodeInfo, node) != kStmtAssign || d.a == 0 || d.b == 0 || d.op != TK_EQ) return;
  if (KindOf(k, d.a) != N_PAREN && KindOf(k, d.a) != N_TUPLE) return;
  const int32_t type = TypeOfNode(k, d.b);
  const int32_t field = FindUnreachableField(k, type, ownerType);
  if (field != 0) ReportUnreachableField(k, field, type, node);
}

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
      CheckStringFillCall(k, node);
      CheckTypeCallUstring(k, node);
      break;
    }
    case N_NEW:
      CheckNewConstruction(k, node, ownerType);
      CheckConstructorCall(k, node);
      break;
    case N_INTRINSIC:
      CheckEraseDefaultCtor(k, node);
      CheckStatementTargets(k, node);
      CheckFileGetPut(k, node);
      CheckOnGotoSelector(k, node);
      CheckSwapConstants(k, node);
      CheckPrintArgs(k, node);
      CheckPrintUsingItems(k, node);
      CheckPrintItemCasts(k, node);
      CheckFileGetPutUstring(k, node);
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
      CheckDestructuringReach(k, node, ownerType);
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
