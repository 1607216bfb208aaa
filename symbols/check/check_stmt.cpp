// The per-node statement checks: the rules the walk applies to a node after
// its own. They hand the node, by kind and in a fixed order, to the checks
// that belong to it, check the conditions of IF, WHILE, DO, ANDALSO, ORELSE
// and iif, the reach of the constructors 'new' needs and of the fields a
// destructuring assignment reads, and apply their own rule on enum
// constants that two enums of one scope declare.
#include "src/base/diag_ids.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/calls/call_checks.h"
#include "symbols/check/check.h"
#include "symbols/checker/check_gates.h"
#include "symbols/checker/checker.h"
#include "symbols/constants/constant_checks.h"
#include "symbols/construction/construction_checks.h"
#include "symbols/conversions/conversion_checks.h"
#include "symbols/declarations/declaration_checks.h"
#include "symbols/members/member_checks.h"
#include "symbols/operators/operator_checks.h"
#include "symbols/slices/slice_checks.h"
#include "symbols/statements/statement_checks.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"
#include "symbols/types/type_checks.h"
#include "symbols/values/value_checks.h"

namespace vexa {

namespace {

constexpr uint32_t kSymAmbiguousEnumConst = 0x20000000;

// 'new T' constructs by default, 'new T(other)' copies: the constructor it
// needs must be in reach of the code that writes it. A number, a text or a
// pointer made by 'new T(x)' takes x as an initialiser.
void CheckNewConstruction(Checker& k, int32_t node, int32_t ownerType) {
  const int32_t T = Unqual(k, TypeOfNode(k, ListHead(k, node)));
  int32_t first = 0, count = 0;
  CallArgRange(k, node, first, count);
  // 'new Integer(x)' stores x as 'dim v as Integer = x' would.
  if (TypeKindAt(k, T) != kTkUdt) {
    if (count == 1 && T != 0) CheckInitialValue(k, ListItem(k, node, first), T, "");
    return;
  }
  if (count == 1 && StripByref(k, TypeOfNode(k, ListItem(k, node, first))) == T) {
    CheckCopyCtorAccess(k, T, ownerType, OffsetOf(k, node), 0);
  } else if (count == 0) {
    CheckSpecialMemberAccess(k, T, "__ctor", ownerType, OffsetOf(k, node), 0);
  } else {
    // Without a constructor the values fill the fields, as T( ... ) does.
    std::vector<int32_t> values;
    for (int32_t i = 0; i < count; ++i) values.push_back(ListItem(k, node, first + i));
    CheckValuesIntoRecord(k, T, node, values);
  }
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

// An unresolved iif chooses by its first argument.
void CheckIifCondition(Checker& k, int32_t node) {
  const CallFacts f = CallFactsOf(k, node);
  if (f.argc == 3 && f.unboundIdent && f.word == kWordIif) CheckCondition(k, ListItem(k, node, 0));
}

void CheckAmbiguousEnumConst(Checker& k, int32_t node) {
  const int32_t s = SymOf(k, node);
  if (SymKindOf(k, s) == kDeclEnumConst && (SymFlagsOf(k, s) & kSymAmbiguousEnumConst))
    ReportNamingSymbol(k, kVXA0983, node, s);
}

// The operands of ANDALSO and ORELSE are conditions; 'is' tests a type.
void CheckBinaryStatement(Checker& k, int32_t node) {
  uint16_t op = 0;
  const int32_t left = NodeBinaryLeft(k, node, &op);
  if (!IsLogicOrIsOp(op)) return;
  const int32_t o = StripByref(k, TypeOfNode(k, left)), x = Unqual(k, TypeOfNode(k, NodeBinaryRight(k, node)));
  if (op == KW_ANDALSO || op == KW_ORELSE) {
    CheckCondition(k, left);
    CheckCondition(k, NodeBinaryRight(k, node));
  }
  if (op == KW_IS && o != 0 && x != 0 && !CheckInterfaceIs(k, node, o, x)) CheckIsOperator(k, node, Unqual(k, o), x);
}

using V = const NodeVisit&;

// By kind, in the order they run; the first two rows go before all of them.
constexpr NodeRule kStatementRules[] = {
    // Of calls only str( ) and wstr( ) run an operator unnamed; no operator
    // of a TYPE runs for a number stored into a number.
    {{N_CALL}, [](Checker& k, V v) { CheckImplicitOperators(k, v.node, N_CALL, v.ctx.ownerType); }, kGateCallWord},
    {{N_ADDROF, N_NEW, N_AMBIGUOUS, N_FOR, N_DELETE_STMT},
     [](Checker& k, V v) { CheckImplicitOperators(k, v.node, v.kind, v.ctx.ownerType); },
     kGateNotNumberStore},
    {{N_CALL}, OnNode<CheckIifCondition>, kGateCallWord},
    {{N_CALL}, OnNode<CheckIif>, kGateCallWord},
    {{N_CALL}, OnNode<CheckBuiltinConversion>},
    {{N_CALL}, OnNode<CheckBoundArgument>, kGateCallWord},
    // A call of a procedure's name or of a name without a symbol calls no
    // TYPE, namespace or array.
    {{N_CALL}, OnNode<CheckTypeNameCall>, kGateNotNamedCall},
    {{N_CALL}, OnNode<CheckConstructorCall>, kGateNotNamedCall},
    {{N_CALL}, OnNode<CheckStrCall>, kGateCallWord},
    {{N_CALL}, OnNode<CheckBuiltinCallArgs>, kGateNotProcCall},
    {{N_CALL}, OnNode<CheckSubValueUse>},
    {{N_CALL}, OnNode<CheckExplicitStringArg>, kGateCallWord},
    {{N_CALL}, OnNode<CheckNamespaceCall>, kGateNotNamedCall},
    {{N_CALL}, OnNode<CheckMove>, kGateCallWord},
    {{N_CALL}, OnNode<CheckCastCall>, kGateCallWord},
    {{N_CALL}, OnNode<CheckConstSubscripts>},
    {{N_CALL}, OnNode<CheckSliceBounds>},
    {{N_CALL}, OnNode<CheckTypeArgInference>},
    {{N_CALL}, OnNode<CheckStringFillCall>, kGateCallWord},
    {{N_CALL}, OnNode<CheckTypeCallUstring>, kGateNotNamedCall},
    {{N_NEW}, [](Checker& k, V v) { CheckNewConstruction(k, v.node, v.ctx.ownerType); }},
    {{N_NEW}, OnNode<CheckConstructorCall>},
    {{N_INTRINSIC}, OnNode<CheckEraseDefaultCtor>, kGateOpErase},
    {{N_INTRINSIC}, OnNode<CheckEraseArrays>, kGateOpErase},
    {{N_INTRINSIC}, OnNode<CheckDataItems>},
    {{N_INTRINSIC}, OnNode<CheckStatementTargets>},
    // The GET, PUT, ON and THREADCALL rules have nothing to say on PRINT.
    {{N_INTRINSIC}, OnNode<CheckFileGetPut>, kGateNotPrint},
    {{N_INTRINSIC}, OnNode<CheckOpenFileNumber>, kGateNotPrint},
    {{N_INTRINSIC}, OnNode<CheckStatementOperandKinds>},
    {{N_INTRINSIC}, OnNode<CheckPokeWidthArgs>, kGateNotPrint},
    {{N_INTRINSIC}, OnNode<CheckOnGotoSelector>, kGateNotPrint},
    {{N_INTRINSIC}, OnNode<CheckSwapConstants>, kGateOpSwap},
    {{N_INTRINSIC}, OnNode<CheckPrintArgs>},
    {{N_INTRINSIC}, OnNode<CheckPrintUsingItems>},
    {{N_INTRINSIC}, OnNode<CheckPrintItemCasts>},
    {{N_INTRINSIC}, OnNode<CheckPrintColumns>},
    {{N_INTRINSIC}, OnNode<CheckFileGetPutUstring>, kGateNotPrint},
    {{N_INTRINSIC}, OnNode<CheckFileGetOwnedMemory>, kGateNotPrint},
    {{N_INTRINSIC}, OnNode<CheckSwapKinds>, kGateOpSwap},
    {{N_INTRINSIC}, OnNode<CheckSwapNomove>, kGateOpSwap},
    {{N_INTRINSIC}, OnNode<CheckThreadCall>, kGateNotPrint},
    {{N_ASSERT}, OnNode<CheckTypeAssert>},
    {{N_END_STMT}, OnNode<CheckEndCode>},
    {{N_GOTO}, OnNode<CheckGotoCrossings>},
    {{N_IDENT}, OnNode<CheckBareBuiltinName>, kGateUnbound},
    {{N_IDENT}, OnNode<CheckAmbiguousEnumConst>, kGateEnumConst},
    {{N_BINARY}, OnNode<CheckBinaryStatement>, kGateLogicOrIs},
    {{N_FIELD}, OnNode<CheckFieldDeclaration>},
    {{N_FIELD}, OnNode<CheckInt128BitField>},
    {{N_CONST}, OnNode<CheckConstantInitializer>},
    {{N_FOR}, OnNode<CheckForPointerToIncomplete>},
    {{N_FOR}, OnNode<CheckForCounterConstant>},
    {{N_FOR}, OnNode<CheckForCounterShape>},
    {{N_FOR}, OnNode<CheckForCounterType>},
    {{N_FOREACH}, OnNode<CheckForEachVariableType>},
    {{N_PROC}, OnNode<CheckProcDefinition>, kGateProcBody},
    {{N_PROC}, OnNode<CheckProcedureRules>},
    {{N_PROC}, OnNode<CheckLambdaTypeParams>},
    {{N_AMBIGUOUS}, [](Checker& k, V v) { CheckDestructuringReach(k, v.node, v.ctx.ownerType); }, kGateNotNumberStore},
    {{N_AMBIGUOUS}, OnNode<CheckStatementTargets>},
    {{N_AMBIGUOUS}, OnNode<CheckPointerNarrowing>, kGateNotNumberStore},
    {{N_AMBIGUOUS}, OnNode<CheckStoreThroughTemporary>, kGateNotNumberStore},
    {{N_AMBIGUOUS}, OnNode<CheckStatementForm>},
    {{N_AMBIGUOUS}, OnNode<CheckTypeArgInference>},
    {{N_VAR}, OnNode<CheckMemberDefinition>},
    {{N_VAR}, OnNode<CheckVarItems>},
    {{N_VAR}, OnNode<CheckPointerNarrowing>},
    {{N_VAR}, OnNode<CheckStringInitializers>},
    {{N_VAR}, OnNode<CheckRedimPreserveNomove>},
    {{N_TUPLE}, OnNode<CheckTypeBuild>},
    // Both explain a member access that found nothing.
    {{N_MEMBER}, OnNode<ExplainUnresolvedMember>, kGateNotResolvedMember},
    {{N_MEMBER}, OnNode<CheckNamespaceMember>, kGateNotResolvedMember},
    {{N_PARAM}, OnNode<CheckByrefDefault>, kGateParamDefault},
    {{N_IF_BRANCH, N_WHILE, N_DO}, [](Checker& k, V v) { CheckCondition(k, NodeDeclRecord(k, v.node).a); }},
    {{N_DO}, [](Checker& k, V v) { CheckCondition(k, NodeDeclRecord(k, v.node).c); }},
    // A whole array as the value a SELECT compares or a FOR counts to.
    {{N_SELECT},
     [](Checker& k, V v) {
       const int32_t subject = NodeDeclRecord(k, v.node).a;
       if (IsWholeArrayValue(k, subject)) ReportAt(k, kVXA0649, subject);
       // Nor is a namespace, a label or a sub a value to compare.
       else if (MayNameNonValue(k, subject)) CheckSubAsValue(k, subject);
     }},
    {{N_FOR},
     [](Checker& k, V v) {
       const DeclRecord& d = NodeDeclRecord(k, v.node);
       for (int32_t i = 0; i < d.count; ++i) {
         const int32_t x = DeclItem(k, d, i);
         if (x != 0 && IsWholeArrayValue(k, x)) {
           ReportAt(k, kVXA0649, x);
           return;
         }
       }
     }},
    {{N_TYPE}, OnNode<CheckSelfHolding>},
};

}  // namespace

std::span<const NodeRule> StatementRules() { return kStatementRules; }

}  // namespace vexa
