// The node walk of the checking pass: one traversal of the unit's tree that
// carries a small context down (the owner type of the enclosing method,
// whether it is const, whether it returns byref and what it returns,
// whether the innermost WITH subject is `this`) and applies the node rules
// of each kind in a fixed order before visiting the children.
//
// Each rule is a row of a table with the node kinds it looks at; the walk
// runs on a node only the rows listed for its kind, in table order: the
// rows below up to the statement checks, the statement checks
// (check_stmt.cpp), then the rows after them. A new check is one row. A row
// may name a gate (NodeGate), or two that must both hold, that the walk
// tests once per node, so that a rule that cannot apply to the node is not
// called at all.
//
// The walk keeps its own stack instead of recursing: a left-deep chain of
// 100,000 operators is as deep as it is long, and the IDE runs this pass in
// process.
#include <algorithm>
#include <vector>

#include "src/base/diag_ids.h"
#include "src/base/diagnostics.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/calls/call_checks.h"
#include "symbols/check/check.h"
#include "symbols/checker/check_gates.h"
#include "symbols/checker/checker.h"
#include "symbols/constants/literal_kinds.h"
#include "symbols/construction/construction_checks.h"
#include "symbols/conversions/conversion_checks.h"
#include "symbols/declarations/declaration_checks.h"
#include "symbols/members/member_checks.h"
#include "symbols/operators/operator_checks.h"
#include "symbols/slices/slice_checks.h"
#include "symbols/statements/statement_checks.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"
#include "symbols/values/value_checks.h"

namespace vexa {

namespace {

bool IsStatementOrDecl(uint16_t kind) {
  const uint8_t c = NodeKindClass(kind);
  return c == 2 || c == 3;
}

// The const-write rule: a const method writes neither `this` nor a field of
// its own object.
void CheckConstWrite(Checker& k, int32_t node, const WalkContext& ctx) {
  const DeclRecord& d = NodeDeclRecord(k, node);
  const int32_t t = d.a;
  if (d.op == 0 || t == 0) return;
  if (IsThisIdent(k, t)) {
    ReportAt(k, kVXA0664, t, "this");
    return;
  }
  bool own = KindOf(k, t) == N_IDENT;
  if (KindOf(k, t) == N_MEMBER) {
    const int32_t object = NodeBinaryLeft(k, t);
    own = (object != 0 && IsThisIdent(k, object)) || (object == 0 && ctx.withThis);
  }
  if (!own) return;
  const int32_t s = SymOf(k, t);
  if (SymKindOf(k, s) == kDeclField && OwnerTypeOfMember(k, s) == ctx.ownerType && ctx.ownerType != 0)
    ReportAt(k, kVXA0664, t, SymName(k, s));
}

// The const-call rule: a const method calls only const or static methods of
// its own type through its own object.
void CheckConstCall(Checker& k, int32_t node, const WalkContext& ctx) {
  const int32_t c = ListHead(k, node);
  if (KindOf(k, c) == N_MEMBER) {
    const int32_t object = NodeBinaryLeft(k, c);
    if (object == 0 || !IsThisIdent(k, object)) return;
  } else if (KindOf(k, c) != N_IDENT) {
    return;
  }
  const int32_t s = SymOf(k, c);
  if (SymKindOf(k, s) != kDeclProc) return;
  if (OwnerTypeOfMember(k, s) != ctx.ownerType) return;
  const int32_t decl = SymDeclNodeOf(k, s);
  if (KindOf(k, decl) != N_PROC) return;
  const uint32_t mods = NodeDeclRecord(k, decl).declFlags;
  if (mods & (kModConst | kModStatic)) return;
  ReportAt(k, kVXA0665, node, SymName(k, s));
}

// Whether the procedure `proc`, of record `d` and symbol `symbol`, is a
// const method, by its own modifiers or by its declaration's.
bool ProcIsConst(Checker& k, int32_t proc, const DeclRecord& d, int32_t symbol) {
  if (d.declFlags & kModConst) return true;
  const int32_t decl = SymDeclNodeOf(k, symbol);
  if (decl != 0 && decl != proc && KindOf(k, decl) == N_PROC)
    return (NodeDeclRecord(k, decl).declFlags & kModConst) != 0;
  return false;
}

using V = const NodeVisit&;

// Gates the walk's context answers: the code of a method of a type, of a
// procedure returning byref, of a const method. They sit at the top of the
// gate word, clear of the NodeGate ones, and hold or not for all the nodes
// of a procedure.
constexpr uint8_t kGateMethod = 29;
constexpr uint8_t kGateByrefResult = 30;
constexpr uint8_t kGateConstMethod = 31;
static_assert(kGateCtorDtorName < kGateMethod);

// The walk's rules before the statement checks, in their fixed order.
constexpr NodeRule kRulesBeforeStatements[] = {
    // Step 1, by kind.
    {{N_IDENT}, [](Checker& k, V v) { CheckMemberUse(k, v.node, v.ctx.ownerType); }, kGateMemberRules},
    {{N_MEMBER}, [](Checker& k, V v) { CheckMemberUse(k, v.node, v.ctx.ownerType); }},
    // Neither has anything to say about two numbers.
    {{N_BINARY}, OnNode<CheckProcPtrArithmetic>, kGateNotPlainNumbers, kGateProcTypes},
    {{N_BINARY}, OnNode<CheckBinaryOperands>, kGateNotPlainNumbers},
    {{N_MEMBER}, OnNode<CheckMemberOperator>},
    {{N_MEMBER}, OnNode<CheckTypeAsMemberValue>, kGateNotMemberTypeName},
    {{N_MEMBER}, OnNode<CheckFieldThroughType>},
    {{N_MEMBER}, OnNode<CheckArrowOperand>},
    // Only a call of an abstract procedure through base is reported: in a
    // unit that declares none, the rule is not called.
    {{N_MEMBER},
     [](Checker& k, V v) {
       if (ProcFlagsUnion(k) & kModAbstract) CheckBaseAbstractCall(k, v.node);
     }},
    // The byref-result rules judge only the code of a procedure returning
    // byref.
    {{N_AMBIGUOUS},
     [](Checker& k, V v) {
       if (v.ctx.byrefResult) CheckByrefResultAddress(k, v.node, true);
     },
     kGateByrefResult},
    // Only a call statement compares in a call's argument, and only it
    // names a procedure and its arguments bare.
    {{N_AMBIGUOUS}, OnNode<WarnByrefCallComparison>, kGateCallStatement},
    {{N_AMBIGUOUS}, OnNode<CheckAssignToByvalResult>, kGateNotNumberStore},
    {{N_AMBIGUOUS},
     [](Checker& k, V v) {
       if (v.ctx.byrefResult) CheckByrefResultType(k, v.node, true, v.ctx.resultType);
     },
     kGateByrefResult},
    {{N_AMBIGUOUS}, OnNode<CheckConcatAssign>, kGateCompoundAssign},
    {{N_AMBIGUOUS}, OnNode<CheckAssignTarget>},
    {{N_AMBIGUOUS},
     [](Checker& k, V v) { CheckAssignmentConversion(k, v.node, v.ctx.resultType, v.ctx.byrefResult); }},
    {{N_AMBIGUOUS},
     [](Checker& k, V v) { CheckArrayAssignment(k, v.node, v.ctx.resultType); },
     kGateNotNumberStore,
     kGateArrayTypes},
    // An element read as a number is typed as one, so this rule is not
    // gated on number stores.
    {{N_AMBIGUOUS}, [](Checker& k, V v) { CheckWholeArrayValue(k, v.node, v.ctx.resultType); }, kGateArrayTypes},
    {{N_AMBIGUOUS, N_CALL}, OnNode<CheckArrayArguments>, kGateArrayTypes},
    {{N_AMBIGUOUS}, OnNode<CheckModifyConstant>, kGateMemberTarget},
    {{N_RETURN}, [](Checker& k, V v) { CheckReturnValue(k, v.node, v.ctx.resultType, v.ctx.byrefResult); }},
    {{N_RETURN},
     [](Checker& k, V v) { CheckReturnArray(k, v.node, v.ctx.resultType); },
     kGateNotNumberStore,
     kGateArrayTypes},
    {{N_RETURN},
     [](Checker& k, V v) {
       if (v.ctx.byrefResult) CheckByrefResultAddress(k, v.node, true);
     },
     kGateByrefResult},
    {{N_RETURN},
     [](Checker& k, V v) {
       if (v.ctx.byrefResult) CheckByrefResultType(k, v.node, true, v.ctx.resultType);
     },
     kGateByrefResult},
    {{N_RETURN},
     [](Checker& k, V v) { CheckReturnCopy(k, v.node, v.ctx.resultType, v.ctx.byrefResult, v.ctx.ownerType); }},
    // A number stored into a number variable or returned as a number is
    // neither a string nor a type build, nor an array.
    {{N_AMBIGUOUS, N_RETURN},
     [](Checker& k, V v) { CheckStringNumberConversion(k, v.node, v.ctx.resultType); },
     kGateNotNumberStore},
    {{N_AMBIGUOUS, N_RETURN},
     [](Checker& k, V v) { BindTypeBuildToTarget(k, v.node, v.ctx.resultType); },
     kGateNotNumberStore},
    {{N_DELETE_STMT}, [](Checker& k, V v) { CheckDelete(k, v.node, v.ctx.ownerType); }},
    {{N_VAR_ITEM}, OnNode<CheckInitializerConversion>},
    {{N_VAR_ITEM}, OnNode<CheckVarLineArrayInit>, kGateVarInit},
    // Only an initialiser of an array type can be an array a call returns.
    {{N_VAR_ITEM}, OnNode<CheckVarArrayInit>, kGateArrayTypes},
    {{N_AMBIGUOUS, N_RETURN, N_VAR_ITEM},
     [](Checker& k, V v) { CheckViewConversions(k, v.node, v.ctx.resultType); },
     kGateViews},
    {{N_AMBIGUOUS, N_RETURN, N_VAR_ITEM, N_CLOSURE, N_FIELD},
     [](Checker& k, V v) { CheckEscape(k, v.node, v.ctx.resultType); },
     kGateViews},
    // Steps 2 and 3: the const-method rules.
    {{N_AMBIGUOUS},
     [](Checker& k, V v) {
       if (v.ctx.constMethod) CheckConstWrite(k, v.node, v.ctx);
     },
     kGateConstMethod},
    {{N_CALL},
     [](Checker& k, V v) {
       if (v.ctx.ownerType != 0 && v.ctx.constMethod) CheckConstCall(k, v.node, v.ctx);
     },
     kGateConstMethod},
    // Step 4.
    {{N_MEMBER}, OnNode<CheckCtorDtorMemberCall>, kGateCtorDtorName},
    // Step 5. A procedure's name or no symbol is indexed by no call.
    // Only a variable of an array type has subscripts to judge here.
    {{N_CALL, N_INDEX}, OnNode<CheckArraySubscripts>, kGateNotNamedCall, kGateArrayVars},
    {{N_CALL, N_INDEX}, OnNode<CheckSubscriptCount>, kGateNotNamedCall},
    // Step 6.
    {{N_CALL}, [](Checker& k, V v) { CheckArrayArgs(k, v.node, v.ctx.ownerType); }},
    {{N_CALL}, [](Checker& k, V v) {
       const int32_t e = ErrorsSoFar(k);
       CheckCallArguments(k, v.node);
       if (ErrorsSoFar(k) == e) CheckCallNodeArgs(k, v.node);
     }},
    // Only a method's code calls a base constructor.
    {{N_CALL}, [](Checker& k, V v) { CheckBaseCall(k, v.node, v.ctx.ownerType); }, kGateMethod},
    {{N_CALL}, [](Checker& k, V v) { CheckChainedCtorCall(k, v.node, v.ctx.ownerType); }, kGateMethod},
    {{N_CALL}, OnNode<CheckArrayCallArguments>, kGateArrayTypes},
    {{N_CALL}, [](Checker& k, V v) { CheckViewConversions(k, v.node, v.ctx.resultType); }, kGateViews},
    {{N_PARAM}, OnNode<CheckParamDefault>, kGateParamDefault},
    // Step 7.
    {{N_AMBIGUOUS}, OnNode<CheckStatementCallArgs>, kGateCallStatement},
    {{N_AMBIGUOUS}, [](Checker& k, V v) { CheckStatementArrayArgs(k, v.node, v.ctx.ownerType); },
     kGateCallStatement},
    // Step 8.
    // Only an iif( ) no symbol names has arms to compare.
    {{N_CALL}, OnNode<CheckIifArms>, kGateCallWord},
    // Step 9.
    {{N_IDENT, N_MEMBER}, [](Checker& k, V v) { CheckBareCallArgs(k, v.node, v.kind); }, kGateSymProc},
    {{N_AMBIGUOUS}, [](Checker& k, V v) { CheckBareCallArgs(k, v.node, N_AMBIGUOUS); }, kGateCallStatement},
    // On a name or a member access alone the static-member rule has nothing to judge.
    {{N_AMBIGUOUS}, [](Checker& k, V v) { CheckStaticMemberCall(k, v.node, v.kind); }, kGateCallStatement},
    // Step 10.
    {{N_IDENT}, OnNode<CheckArrayFunctionName>, kGateSymProc, kGateArrayTypes},
    // Step 11. A call of the name of a procedure or of nothing calls
    // neither a value nor a member.
    {{N_CALL}, OnNode<CheckCallableValue>, kGateNotNamedCall},
    {{N_CALL}, [](Checker& k, V v) { CheckStaticMemberCall(k, v.node, N_CALL); }, kGateNotNamedCall},
    {{N_CALL}, OnNode<CheckProcPointerCall>, kGateNotProcCall, kGateProcTypes},
    // Step 12.
    {{N_INTRINSIC}, OnNode<CheckSwapOperands>, kGateOpSwap},
    {{N_INTRINSIC}, OnNode<CheckSwapArrays>, kGateOpSwap},
    // Step 13.
    // The gate is the statement's alone: a row of its own keeps it out of
    // the patterns of calls.
    {{N_CALL}, [](Checker& k, V v) { CheckCVaBuiltins(k, v.node, N_CALL); }},
    {{N_INTRINSIC}, [](Checker& k, V v) { CheckCVaBuiltins(k, v.node, N_INTRINSIC); }, kGateNotPrint},
    // Step 14.
    // A definition is held against its declaration.
    {{N_PROC},
     [](Checker& k, V v) {
       const int32_t e = ErrorsSoFar(k);
       CheckByrefDefinitionAgrees(k, v.node);
       CheckDefinitionModifiers(k, v.node);
       if (ErrorsSoFar(k) == e) CheckDefinitionAgainstDeclaration(k, v.node);
     },
     kGateProcBody},
    {{N_PROC}, OnNode<CheckMemberOnlyOperator>, kGateOperatorProc},
    {{N_PROC}, OnNode<CheckOperatorArity>, kGateOperatorProc},
    {{N_PROC}, OnNode<CheckOperatorResult>, kGateOperatorProc},
    {{N_PROC}, OnNode<CheckOperatorOverloadable>, kGateOperatorProc},
    // Step 15.
    {{N_BINARY}, OnNode<CheckBinaryArrayOperands>, kGateArrayVars},
    {{N_UNARY}, OnNode<CheckUnaryArrayOperand>, kGateArrayVars},
    {{N_BINARY}, OnNode<CheckTextArrayOperands>, kGateArrayVars},
    // Step 16.
    // Only an operand naming a TYPE or a procedure can be no value.
    {{N_BINARY}, OnNode<CheckBinaryValueOperands>, kGateNameOperand},
    {{N_CALL}, OnNode<CheckCallValueOperands>},
    {{N_TUPLE}, OnNode<CheckTupleValueOperands>},
    {{N_AMBIGUOUS}, OnNode<CheckStatementValueOperands>, kGateNameOperand},
    {{N_INTRINSIC}, OnNode<CheckPrintValueOperands>},
    {{N_VAR_ITEM}, OnNode<CheckInitValueOperands>, kGateNameOperand},
    {{N_RETURN}, OnNode<CheckReturnValueOperands>},
    // Step 17: the statement checks follow these two.
    {{N_INTRINSIC}, OnNode<CheckPrintArrayArgs>, kGateArrayVars},
    {{N_INTRINSIC}, OnNode<CheckGraphicsTarget>, kGateNotPrint},
};

// The walk's rules after the statement checks.
constexpr NodeRule kRulesAfterStatements[] = {
    {{N_INTRINSIC}, [](Checker& k, V v) { CheckEraseElementType(k, v.node, v.ctx.ownerType); }, kGateOpErase},
    // Step 18.
    {{N_SELECT}, OnNode<CheckSelectCase>},
    // Step 19.
    {{N_VAR_ITEM}, OnNode<CheckMatch>},
    // Step 20.
    {{N_WITH}, OnNode<CheckWithTarget>},
    {{N_DEREF, N_ADDROF},
     [](Checker& k, V v) {
       CheckDerefAddrOf(k, v.node, v.kind);
       if (v.kind == N_ADDROF) CheckAddressOfCallValue(k, v.node);
     }},
    // Step 21.
    {{N_UNARY}, OnNode<CheckNotOverPointer>},
    {{N_UNARY}, OnNode<CheckUnaryOperand>},
    {{N_INDEX}, OnNode<CheckIndexTarget>},
    {{N_NEW}, OnNode<CheckNewTarget>},
    {{N_NEW}, [](Checker& k, V v) { CheckEscape(k, v.node, v.ctx.resultType); }, kGateViews},
    {{N_DEREF}, OnNode<CheckProcPtrDeref>, kGateProcTypes},
    // Step 22.
    {{N_AMBIGUOUS}, OnNode<CheckProcPointerCompoundAssign>, kGateCompoundAssign, kGateProcTypes},
    {{N_AMBIGUOUS}, OnNode<CheckUdtCompoundAssign>, kGateCompoundAssign},
    {{N_AMBIGUOUS}, OnNode<CheckPointerCompoundAssign>, kGateCompoundAssign},
    {{N_AMBIGUOUS}, OnNode<CheckStringCompoundAssign>, kGateCompoundAssign},
};

// The rules of every kind in one list, each kind's in their order, so that
// a node costs only the rules that look at its kind.
struct DispatchedRule {
  NodeRuleFn run;
  uint32_t need;  // the bits of its NodeGates, all of which must hold
};
enum class ChildShape : uint8_t { kNone, kHeadAndList, kList, kOperand, kBothOperands, kLeftOperand, kDecl };

struct RuleDispatch {
  std::vector<DispatchedRule> rules;
  std::array<uint32_t, kNodeKindCount + 1> first{};
  // By kind: no rule looks at it, it is no statement, procedure or WITH,
  // and the walk finds no children under it (a literal, a type
  // reference): visiting such a node does nothing.
  std::array<bool, kNodeKindCount> leaf{};
  // By kind: only its rules make its visit do anything (an identifier):
  // where the gates of a node hold for none of them, it is not pushed.
  std::array<bool, kNodeKindCount> gatedLeaf{};
  // By kind, what its visit has to do besides pushing children (VisitFlag
  // bits), read once per node.
  // The slot past the kinds stands for a kind beyond them (see WalkEntry).
  std::array<uint8_t, kNodeKindCount + 1> visitFlags{};
  // By kind, where its children sit (ShapeOfChildren).
  std::array<ChildShape, kNodeKindCount + 1> childShape{};
};

enum VisitFlag : uint8_t {
  kVisitStatement = 1,   // a statement or declaration: its scopes are set
  kVisitRules = 2,       // some rule looks at the kind
  kVisitNewContext = 4,  // an N_PROC or N_WITH: its children get a context
};

// Where the children of an expression kind sit, for the walk: in a list
// under a head, in a list alone (NEW), a unary operand, both binary
// operands or only the left one (a member access's object); kNone for a
// kind without children the walk visits. The one list of such kinds:
// the shapes of RuleDispatch follow it and the leaf table is built from it.
enum class ExprChildren : uint8_t { kNone, kHeadAndList, kList, kOperand, kBothOperands, kLeftOperand };

ExprChildren ExpressionChildren(uint16_t kind) {
  switch (kind) {
    case N_STRCAT:
    case N_CALL:
    case N_INDEX:
    case N_PAREN:
    case N_TUPLE:
    case N_INITIALIZER: return ExprChildren::kHeadAndList;
    case N_NEW: return ExprChildren::kList;
    case N_UNARY:
    case N_DEREF:
    case N_ADDROF: return ExprChildren::kOperand;
    case N_BINARY: return ExprChildren::kBothOperands;
    case N_MEMBER: return ExprChildren::kLeftOperand;
    default: return ExprChildren::kNone;
  }
}

// Where PushChildren finds the children of a kind: an expression's as
// ExpressionChildren says, a block's or module's in its list, any other
// statement's or declaration's in its record (kDecl).
ChildShape ShapeOfChildren(uint16_t kind) {
  if (kind == N_TYPEREF) return ChildShape::kNone;
  if (NodeKindClass(kind) == 0) {
    switch (ExpressionChildren(kind)) {
      case ExprChildren::kNone: return ChildShape::kNone;
      case ExprChildren::kHeadAndList: return ChildShape::kHeadAndList;
      case ExprChildren::kList: return ChildShape::kList;
      case ExprChildren::kOperand: return ChildShape::kOperand;
      case ExprChildren::kBothOperands: return ChildShape::kBothOperands;
      case ExprChildren::kLeftOperand: return ChildShape::kLeftOperand;
    }
  }
  if (kind == N_BLOCK || kind == N_MODULE) return ChildShape::kList;
  return ChildShape::kDecl;
}

// The store a shape reads its node's record from (see NodeKindStore).
uint8_t StoreOfShape(ChildShape shape) {
  switch (shape) {
    case ChildShape::kHeadAndList:
    case ChildShape::kList: return 5;
    case ChildShape::kOperand: return 1;
    case ChildShape::kBothOperands:
    case ChildShape::kLeftOperand: return 2;
    case ChildShape::kDecl: return 6;
    case ChildShape::kNone: break;
  }
  return 0;
}

// A VAR item's attachment is pushed along with the children its record
// holds, so a kind that keeps no record there may only leave those out.
static_assert(kNodeKindRows[N_VAR_ITEM].store == 6);

RuleDispatch BuildRuleDispatch() {
  const std::span<const NodeRule> tables[] = {kRulesBeforeStatements, StatementRules(), kRulesAfterStatements};
  RuleDispatch d;
  // Each rule once under each kind it lists: the rules are counted by kind,
  // then put in place, so that each kind's stay in table order.
  auto forEachKind = [&](auto visit) {
    for (const std::span<const NodeRule>& table : tables)
      for (const NodeRule& rule : table)
        for (size_t i = 0; i < rule.kinds.size(); ++i) {
          const uint16_t kind = rule.kinds[i];
          if (kind == N_NONE || kind >= kNodeKindCount) continue;
          bool again = false;
          for (size_t j = 0; j < i; ++j) again = again || rule.kinds[j] == kind;
          if (!again) visit(rule, kind);
        }
  };
  std::array<uint32_t, kNodeKindCount> counts{};
  forEachKind([&](const NodeRule&, uint16_t kind) { ++counts[kind]; });
  uint32_t total = 0;
  for (size_t kind = 0; kind < static_cast<size_t>(kNodeKindCount); ++kind) {
    d.first[kind] = total;
    total += counts[kind];
  }
  d.first[kNodeKindCount] = total;
  d.rules.resize(total);
  std::array<uint32_t, kNodeKindCount> next{};
  for (size_t kind = 0; kind < static_cast<size_t>(kNodeKindCount); ++kind) next[kind] = d.first[kind];
  forEachKind([&](const NodeRule& rule, uint16_t kind) {
    d.rules[next[kind]++] = DispatchedRule{rule.run, (1u << rule.gate) | (1u << rule.also)};
  });
  for (int kind = 1; kind < kNodeKindCount; ++kind) {
    const uint16_t nodeKind = static_cast<uint16_t>(kind);
    const size_t at = static_cast<size_t>(kind);
    const ChildShape shape = ShapeOfChildren(nodeKind);
    const bool childless = shape == ChildShape::kNone;
    // A node whose kind keeps no record in the shape's store reads as one
    // without children, as the record readers answer an empty record.
    d.childShape[at] = NodeKindStore(nodeKind) == StoreOfShape(shape) ? shape : ChildShape::kNone;
    const bool quiet = childless && nodeKind != N_PROC && nodeKind != N_WITH;
    d.leaf[at] = quiet && d.first[at] == d.first[at + 1];
    d.gatedLeaf[at] = quiet && !d.leaf[at] && NodeKindClass(nodeKind) == 0;
    d.visitFlags[at] = static_cast<uint8_t>((IsStatementOrDecl(nodeKind) ? kVisitStatement : 0) |
                                            (d.first[at] != d.first[at + 1] ? kVisitRules : 0) |
                                            (nodeKind == N_PROC || nodeKind == N_WITH ? kVisitNewContext : 0));
  }
  return d;
}

// Built once, on first use, and only read afterwards.
const RuleDispatch& Rules() {
  static const RuleDispatch dispatch = BuildRuleDispatch();
  return dispatch;
}

// The record at `payload` in a store, or null where the payload lies
// outside it, as NodeRecordIndex answers; the store of the node's kind is
// matched by the caller (ShapeOfChildren, the asserts below).
template <typename T>
[[gnu::always_inline]] inline const T* RecordAt(const StableVector<T>& store, int32_t payload) {
  return static_cast<uint32_t>(payload) < store.size() ? &store[static_cast<uint32_t>(payload)] : nullptr;
}
[[gnu::always_inline]] inline DeclRecord DeclAt(const Checker& k, int32_t payload) {
  const DeclSlot* d = RecordAt(k.tree->decls, payload);
  return d != nullptr ? DecodeDeclSlot(*k.tree, *d) : kNoDeclRecord;
}
[[gnu::always_inline]] inline BinaryRecord BinaryAt(const Checker& k, int32_t payload) {
  const BinaryRecord* r = RecordAt(k.tree->binaries, payload);
  return r != nullptr ? *r : BinaryRecord{0, 0, 0};
}
// NodeGates reads the records of these kinds from the payload alone.
static_assert(kNodeKindRows[N_BINARY].store == 2 && kNodeKindRows[N_MEMBER].store == 2);
static_assert(kNodeKindRows[N_AMBIGUOUS].store == 6 && kNodeKindRows[N_RETURN].store == 6 &&
              kNodeKindRows[N_INTRINSIC].store == 6 && kNodeKindRows[N_PROC].store == 6 &&
              kNodeKindRows[N_PARAM].store == 6);

// The gates of the unit that hold in the code under a context, with those
// its context answers, for every node under it.
uint32_t ContextHolds(const WalkContext& ctx, uint32_t unitHolds) {
  uint32_t holds = unitHolds;
  if (!ctx.byrefResult) holds &= ~(1u << kGateByrefResult);
  if (!ctx.constMethod) holds &= ~(1u << kGateConstMethod);
  if (ctx.ownerType == 0) holds &= ~(1u << kGateMethod);
  return holds;
}

// The gates (NodeGate bits) that hold on a node, whose record is at
// `payload` in its kind's store, under a context whose gates are
// `contextHolds` (ContextHolds).
[[gnu::always_inline]] inline uint32_t NodeGates(Checker& k, int32_t node, int32_t payload, uint16_t kind,
                                                 const WalkContext& ctx, uint32_t contextHolds) {
  uint32_t holds = contextHolds;
  switch (kind) {
    case N_CALL: {
      const CallFacts f = CallFactsOf(k, node);
      if (!f.unboundIdent || f.word < kWordStr) holds &= ~(1u << kGateCallWord);
      if (f.headKind == N_IDENT) {
        if (SymKindOf(k, f.headSym) == kDeclProc) holds &= ~(1u << kGateNotProcCall | 1u << kGateNotNamedCall);
        else if (f.headSym == 0) holds &= ~(1u << kGateNotNamedCall);
      }
      break;
    }
    case N_BINARY: {
      const BinaryRecord r = BinaryAt(k, payload);
      if (TypeOfNode(k, node) != 0 && IsPlainNumberType(k, TypeOfNode(k, r.left)) &&
          IsPlainNumberType(k, TypeOfNode(k, r.right)))
        holds &= ~(1u << kGateNotPlainNumbers);
      if (!IsLogicOrIsOp(r.op)) holds &= ~(1u << kGateLogicOrIs);
      if (r.op == KW_IS || (!MayNameNonValue(k, r.left) && !MayNameNonValue(k, r.right)))
        holds &= ~(1u << kGateNameOperand);
      break;
    }
    case N_AMBIGUOUS: {
      const DeclRecord& d = DeclAt(k, payload);
      if (d.op == 0 || d.op == TK_EQ) holds &= ~(1u << kGateCompoundAssign);
      if (!HasNoAssignOp(d)) holds &= ~(1u << kGateCallStatement);
      const uint16_t target = KindOf(k, d.a);
      const uint8_t statement = NodeStmtClass(*k.nodeInfo, node);
      if (!IsStoreThroughMember(k, d)) holds &= ~(1u << kGateMemberTarget);
      if (statement != kStmtCall && !MayNameNonValue(k, d.a) && !MayNameNonValue(k, d.b))
        holds &= ~(1u << kGateNameOperand);
      if (d.a != 0 && d.b != 0 && target == N_IDENT && KindOf(k, d.b) != N_PAREN && statement == kStmtAssign &&
          IsPlainNumberType(k, TypeOfNode(k, d.a)) && IsPlainNumberType(k, TypeOfNode(k, d.b)))
        holds &= ~(1u << kGateNotNumberStore);
      break;
    }
    case N_RETURN: {
      const int32_t value = DeclAt(k, payload).a;
      if (value != 0 && KindOf(k, value) != N_PAREN && IsPlainNumberType(k, ctx.resultType) &&
          IsPlainNumberType(k, TypeOfNode(k, value)))
        holds &= ~(1u << kGateNotNumberStore);
      break;
    }
    case N_INTRINSIC: {
      const DeclRecord& d = DeclAt(k, payload);
      if (!IsSwapStatement(d)) holds &= ~(1u << kGateOpSwap);
      if (!IsEraseStatement(d)) holds &= ~(1u << kGateOpErase);
      if (d.op == KW_PRINT) holds &= ~(1u << kGateNotPrint);
      break;
    }
    case N_PROC: {
      const DeclRecord& d = DeclAt(k, payload);
      if (!IsOperatorRecord(d)) holds &= ~(1u << kGateOperatorProc);
      if (!HasProcBody(d)) holds &= ~(1u << kGateProcBody);
      break;
    }
    case N_PARAM:
      if (!HasParamDefault(DeclAt(k, payload))) holds &= ~(1u << kGateParamDefault);
      break;
    case N_VAR_ITEM: {
      const DeclRecord& d = DeclAt(k, payload);
      if (!IsVarLineInit(d)) holds &= ~(1u << kGateVarInit);
      if (!MayNameNonValue(k, d.b)) holds &= ~(1u << kGateNameOperand);
      break;
    }
    case N_IDENT:
    case N_MEMBER: {
      // An identifier's gates depend on whether it has a symbol and on the
      // symbol's kind alone (IdentPattern keeps its patterns by them).
      const int32_t s = SymOf(k, node);
      const uint8_t sk = SymKindOf(k, s);
      if (sk != kDeclProc) holds &= ~(1u << kGateSymProc);
      if (kind == N_IDENT && s != 0) holds &= ~(1u << kGateUnbound);
      if (kind == N_IDENT && sk != kDeclEnumConst) holds &= ~(1u << kGateEnumConst);
      if (kind == N_MEMBER) {
        const BinaryRecord r = BinaryAt(k, payload);
        const int32_t ms = SymOf(k, r.right);
        if (!IsUnresolvedOrThisMember(k, r.left, s, ms)) holds &= ~(1u << kGateNotResolvedMember);
        if (!MemberNamesType(k, s, ms)) holds &= ~(1u << kGateNotMemberTypeName);
        if (CtorDtorWord(k, r.right) == kCtorDtorNone) holds &= ~(1u << kGateCtorDtorName);
      }
      break;
    }
    default: break;
  }
  return holds;
}

// Whether some variable of the unit has an array type: the rules on the
// names of array variables have nothing to judge in a unit without one.
bool AnyArrayVariable(Checker& k) {
  // A procedure's symbol has its result type: a function giving an array.
  for (uint8_t kind : {kDeclVar, kDeclParam, kDeclField, kDeclProc})
    for (int32_t s : SymbolsOfKind(k, kind)) {
      const int32_t t = SymTypeOf(k, s);
      if (t != 0 && TypeKindAt(k, Unqual(k, StripByref(k, t))) == kTkArray) return true;
    }
  return false;
}

// The gates UnitGates answers; NodeGates closes none of them.
constexpr uint32_t kUnitGates = 1u << kGateViews | 1u << kGateMemberRules | 1u << kGateArrayVars |
                                1u << kGateArrayTypes | 1u << kGateProcTypes;

// The gates that are facts of the whole unit. The walk adds no node, symbol
// or type and no setter, so they hold from its start to its end.
uint32_t UnitGates(Checker& k) {
  uint32_t holds = ~0u;
  if (!AnyViewTypes(k)) holds &= ~(1u << kGateViews);
  if (!MemberUseRulesApply(k)) holds &= ~(1u << kGateMemberRules);
  // A variable of an array type needs an array type in the table: without
  // one, the variables are not read.
  if (!AnyTypeOfKind(k, kTkArray)) holds &= ~(1u << kGateArrayTypes | 1u << kGateArrayVars);
  else if (!AnyArrayVariable(k)) holds &= ~(1u << kGateArrayVars);
  if (!AnyTypeOfKind(k, kTkProc)) holds &= ~(1u << kGateProcTypes);
  return holds;
}

// The context an N_PROC or N_WITH, whose record is at `payload`, hands its
// children; every other node passes its own on.
static_assert(kNodeKindRows[N_WITH].store == 6);
WalkContext ChildContext(Checker& k, int32_t node, int32_t payload, uint16_t kind, const WalkContext& ctx) {
  WalkContext c = ctx;
  if (kind == N_WITH) {
    c.withThis = IsThisIdent(k, DeclAt(k, payload).a);
  } else if (kind == N_PROC) {
    // The record and the symbol are read once for the four facts.
    const DeclRecord& d = DeclAt(k, payload);
    const int32_t symbol = SymOf(k, node);
    c.resultType = ResultTypeOfProc(k, d, symbol);
    c.ownerType = symbol != 0 ? OwnerTypeOfMember(k, symbol) : 0;
    c.byrefResult = (FlagsOf(k, node) & NF_BYREF) != 0;
    c.withThis = false;
    c.constMethod = ProcIsConst(k, node, d, symbol);
  }
  return c;
}

// The rules of one kind that run under one pattern of the gates that vary
// from node to node: a run of Walk::runs, made the first time a node of the
// kind shows that pattern.
struct PatternRules {
  static constexpr uint32_t kUnmade = ~0u;
  uint32_t start = kUnmade;
  uint32_t end = 0;
};

// A kind whose rules name more varying gates than this tests each rule's
// gate itself; none comes near it.
constexpr int kMaxVaryingGates = 7;

// A pattern met lately, under its gate bits (never all ones), with its
// rules.
struct RecentPattern {
  uint32_t bits = ~0u;
  uint32_t pattern = 0;
  PatternRules rules;
};

// The gates of a kind's rules that the unit leaves open, which NodeGates
// may close node by node. The other gates of its rules are the same for
// every node: kGateAny holds, a gate the unit closed never does. Nodes of
// a kind show few patterns, over and over, so the last few met are kept at
// hand.
struct KindGates {
  std::array<uint8_t, kMaxVaryingGates> gates{};
  uint8_t count = 0;
  bool tested = false;  // too many gates: the rules are tested one by one
  uint8_t nextRecent = 0;
  uint32_t mask = 0;  // the bits of `gates`
  uint32_t patternBase = 0;
  std::array<RecentPattern, 4> recent{};
};

// One entry of the walk's stack: a node to visit under one of the contexts
// met so far, with its kind, read when it was pushed (the walk changes no
// node); a link to no node of the tree, as minus the link, which costs a
// visit and is passed over; or (node 0) the end of a statement's subtree,
// where the enclosing procedure and scope are put back from the entry
// itself (a WalkRestore) and, where its pattern says so, the diagnostic
// scope of a generic instance is taken off. A node whose gates were read
// when it was pushed keeps its pattern (else kNoPattern).
// A kind beyond the node kinds, which no rule looks at and whose node has
// no children the walk knows, is kept as kNodeKindCount, so that the tables
// by kind are read without a bounds test. The node's payload, read with its kind, finds its record for the push of
// its children without the node being read again.
struct WalkEntry {
  static constexpr uint8_t kNoPattern = 0xff;
  int32_t node;
  uint32_t context;
  int32_t payload;
  uint16_t kind;
  uint8_t pattern;
};
// Every pattern of a kind's varying gates is told apart from kNoPattern.
static_assert((1u << kMaxVaryingGates) <= WalkEntry::kNoPattern);

// The end of a statement's subtree as an entry: the procedure in the
// payload, the scope in the context and, as the pattern, whether the
// statement pushed a diagnostic scope, the last of the walk's pushed ones.
// Statements that change the scope are many, instance scopes are rare: the
// entry alone puts back most of them.
constexpr uint8_t kRestoreScopePushed = 1;
inline WalkEntry WalkRestore(int32_t savedProc, int32_t savedScope, bool pushed) {
  return WalkEntry{0, static_cast<uint32_t>(savedScope), savedProc, 0, pushed ? kRestoreScopePushed : uint8_t{0}};
}

// How the walk pushes a child of a kind: always, never (only counting it
// against the budget: a leaf), only where its gates let one of its rules
// run (a gatedLeaf kind whose gates the walk keeps patterns of), or, for a
// parameter, unless its gates let none of its rules run and every child
// of it is a leaf (QuietParamPattern).
enum ChildPush : uint8_t { kPushAlways = 0, kPushNever, kPushUnlessNoRuleRuns, kPushUnlessQuietParam };

// What the walk of one unit keeps: the stack, the contexts, the gates that
// hold on the whole unit and the rules made for each pattern of the rest.
struct Walk {
  Checker& k;
  const RuleDispatch& rules;
  uint32_t unitHolds;
  int64_t budget;
  // The contexts met so far: the root's, and one more for each N_PROC and
  // N_WITH; an entry names its context by position.
  std::vector<WalkContext> contexts;
  // By context, the gates that hold on the nodes under it (ContextHolds).
  std::vector<uint32_t> contextHolds;
  // The stack's slots, made ahead: those below `top` hold its entries.
  std::vector<WalkEntry> stack;
  std::array<KindGates, kNodeKindCount> kindGates{};
  // By kind, how a child of it is pushed (ChildPush); the last slot for a
  // kind beyond the table, which is pushed.
  std::array<uint8_t, kNodeKindCount + 1> childPush{};
  std::vector<PatternRules> patterns;
  std::vector<NodeRuleFn> runs;
  // The pattern (or kNoPattern) of an identifier by the kind of its symbol,
  // the last slot for one without a symbol: its gates read nothing else.
  // kIdentUnknown until an identifier of that kind is met.
  static constexpr uint8_t kIdentUnknown = 0xfe;
  std::array<uint8_t, 257> identPatterns{};
  size_t top = 0;
};

void SetUpKindGates(Walk& w) {
  for (int kind = 1; kind < kNodeKindCount; ++kind) {
    const size_t at = static_cast<size_t>(kind);
    KindGates& g = w.kindGates[at];
    if (w.rules.leaf[at]) w.childPush[at] = kPushNever;
    const uint32_t first = w.rules.first[at], last = w.rules.first[at + 1];
    if (first == last) continue;
    for (uint32_t i = first; i < last; ++i) {
      // The gates of the whole unit hold for every node or none.
      const uint32_t varying = w.rules.rules[i].need & w.unitHolds & ~(kUnitGates | 1u << kGateAny);
      for (uint32_t gate = 0; gate < 32 && !g.tested; ++gate) {
        if (!((varying >> gate) & 1u) || ((g.mask >> gate) & 1u)) continue;
        if (g.count == kMaxVaryingGates) {
          g.tested = true;
          break;
        }
        g.gates[g.count++] = static_cast<uint8_t>(gate);
        g.mask |= 1u << gate;
      }
      if (g.tested) break;
    }
    if (w.rules.gatedLeaf[at] && !g.tested) w.childPush[at] = kPushUnlessNoRuleRuns;
    if (kind == N_PARAM && !g.tested && w.rules.childShape[at] == ChildShape::kDecl)
      w.childPush[at] = kPushUnlessQuietParam;
    if (g.tested) continue;
    g.patternBase = static_cast<uint32_t>(w.patterns.size());
    w.patterns.resize(w.patterns.size() + (size_t{1} << g.count));
  }
}

// The pattern of a kind's varying gates that `holds` gives: bit i for
// gates[i].
uint32_t PatternOf(const KindGates& g, uint32_t holds) {
  uint32_t pattern = 0;
  for (uint8_t i = 0; i < g.count; ++i) pattern |= ((holds >> g.gates[i]) & 1u) << i;
  return pattern;
}

// The rules of a kind that run under a pattern, in their order: those whose
// gate holds where the varying gates are as the pattern says and the rest
// as on the whole unit.
const PatternRules& MadeRulesOfPattern(Walk& w, uint16_t kind, uint32_t pattern) {
  const KindGates& g = w.kindGates[kind];
  PatternRules& p = w.patterns[g.patternBase + pattern];
  if (p.start != PatternRules::kUnmade) return p;
  uint32_t holds = w.unitHolds;
  for (uint8_t i = 0; i < g.count; ++i)
    if (!((pattern >> i) & 1u)) holds &= ~(1u << g.gates[i]);
  p.start = static_cast<uint32_t>(w.runs.size());
  for (uint32_t i = w.rules.first[kind]; i < w.rules.first[kind + 1u]; ++i)
    if ((holds & w.rules.rules[i].need) == w.rules.rules[i].need) w.runs.push_back(w.rules.rules[i].run);
  p.end = static_cast<uint32_t>(w.runs.size());
  return p;
}

// The pattern of a node's gates and its rules, kept among the kind's
// recent ones in place of the oldest.
[[gnu::noinline]] const RecentPattern& RulesOfNewPattern(Walk& w, uint16_t kind, uint32_t holds) {
  KindGates& g = w.kindGates[kind];
  RecentPattern& r = g.recent[g.nextRecent];
  g.nextRecent = static_cast<uint8_t>((g.nextRecent + 1u) % g.recent.size());
  r.pattern = PatternOf(g, holds);
  r.rules = MadeRulesOfPattern(w, kind, r.pattern);
  r.bits = holds & g.mask;
  return r;
}

inline const RecentPattern& RulesOfGates(Walk& w, uint16_t kind, uint32_t holds) {
  const KindGates& g = w.kindGates[kind];
  const uint32_t bits = holds & g.mask;
  for (const RecentPattern& r : g.recent)
    if (r.bits == bits) return r;
  return RulesOfNewPattern(w, kind, holds);
}

// For a node of a gatedLeaf kind: the pattern of its gates, or kNoPattern
// where none of its rules would run, so that it need not be pushed.
[[gnu::noinline]] uint8_t GatedLeafPattern(Walk& w, int32_t child, int32_t payload, uint16_t kind,
                                           uint32_t context) {
  const RecentPattern& r =
      RulesOfGates(w, kind, NodeGates(w.k, child, payload, kind, w.contexts[context], w.contextHolds[context]));
  return r.rules.start == r.rules.end ? WalkEntry::kNoPattern : static_cast<uint8_t>(r.pattern);
}

// GatedLeafPattern of an identifier, from the pattern of the last one
// whose symbol had the same kind.
[[gnu::always_inline]] inline uint8_t IdentPattern(Walk& w, int32_t child, int32_t payload, uint32_t context) {
  const int32_t s = SymOf(w.k, child);
  const size_t at = s == 0 ? 256 : SymKindOf(w.k, s);
  uint8_t& known = w.identPatterns[at];
  if (known == Walk::kIdentUnknown) known = GatedLeafPattern(w, child, payload, N_IDENT, context);
  return known;
}

// Room on the stack for `n` more entries past the top. The slots are made
// ahead, so that a push is one store: a visit makes room once for all the
// entries it may push.
[[gnu::noinline]] void GrowStack(Walk& w, size_t n) {
  w.stack.resize(std::max(2 * w.stack.size(), w.top + n));
}
inline WalkEntry* StackRoom(Walk& w, size_t n) {
  if (w.stack.size() - w.top < n) GrowStack(w, n);
  return w.stack.data() + w.top;
}

// A parameter's visit runs the rules its pattern gives and pushes its
// children (PushChildren, kDecl), nothing else that outlives its subtree.
// Where the pattern runs no rule and each child is a leaf or no node of
// the tree, as a parameter without a default has only its type, visiting
// it and them would do nothing: they are counted against the budget, as
// their visits would be, and kNoPattern is answered. Else the pattern, for
// its push.
[[gnu::noinline]] uint8_t QuietParamPattern(Walk& w, int32_t child, int32_t payload, uint32_t context) {
  const RecentPattern& r = RulesOfGates(
      w, N_PARAM, NodeGates(w.k, child, payload, N_PARAM, w.contexts[context], w.contextHolds[context]));
  if (r.rules.start != r.rules.end) return static_cast<uint8_t>(r.pattern);
  const SyntaxTree& tree = *w.k.tree;
  const DeclRecord& d = DeclAt(w.k, payload);
  int64_t visits = 1;
  auto quiet = [&](int32_t link) {
    if (link <= 0) return true;
    ++visits;
    if (static_cast<size_t>(link) >= tree.nodes.size()) return true;
    const uint16_t kind = tree.nodes[static_cast<size_t>(link)].kind;
    return w.childPush[kind < kNodeKindCount ? kind : uint16_t{kNodeKindCount}] == kPushNever;
  };
  if (!quiet(d.a) || !quiet(d.b) || !quiet(d.c)) return static_cast<uint8_t>(r.pattern);
  const int64_t from = d.start < 0 ? 0 : d.start;
  const int64_t to = std::min(static_cast<int64_t>(d.start) + (d.count > 0 ? d.count : 0),
                              static_cast<int64_t>(tree.items.size()));
  for (int64_t pos = from; pos < to; ++pos)
    if (!quiet(tree.items[static_cast<size_t>(pos)])) return static_cast<uint8_t>(r.pattern);
  w.budget -= visits;
  return WalkEntry::kNoPattern;
}

// Pushes a child link at `out`, or only counts it against the budget of
// visits where its visit would do nothing (see RuleDispatch::leaf and
// gatedLeaf, QuietParamPattern).
[[gnu::always_inline]] inline void PushChild(Walk& w, WalkEntry*& out, int32_t child, uint32_t context) {
  if (child <= 0) return;
  const StableVector<AstNode>& nodes = w.k.tree->nodes;
  if (static_cast<size_t>(child) >= nodes.size()) {
    *out++ = WalkEntry{-child, context, 0, 0, WalkEntry::kNoPattern};
    return;
  }
  const AstNode& n = nodes[static_cast<size_t>(child)];
  const uint16_t kind = n.kind < kNodeKindCount ? n.kind : uint16_t{kNodeKindCount};
  uint8_t pattern = WalkEntry::kNoPattern;
  const uint8_t how = w.childPush[kind];
  if (how != kPushAlways) {
    if (how == kPushUnlessQuietParam) {
      pattern = QuietParamPattern(w, child, n.payload, context);
      if (pattern == WalkEntry::kNoPattern) return;
    } else {
      if (how == kPushUnlessNoRuleRuns)
        pattern = kind == N_IDENT ? IdentPattern(w, child, n.payload, context)
                                  : GatedLeafPattern(w, child, n.payload, kind, context);
      if (how == kPushNever || pattern == WalkEntry::kNoPattern) {
        --w.budget;
        return;
      }
    }
  }
  *out++ = WalkEntry{child, context, n.payload, kind, pattern};
}

// The items of a run of `count` from `start` in the item pool, the last
// first; positions outside the pool hold no item. The room for them is
// made by the caller, `extra` more entries besides.
[[gnu::always_inline]] inline WalkEntry* PushItems(Walk& w, int32_t start, int32_t count, size_t extra,
                                                   uint32_t context) {
  const std::vector<int32_t>& items = w.k.tree->items;
  const int64_t from = start < 0 ? 0 : start;
  const int64_t size = static_cast<int64_t>(items.size());
  const int64_t to = std::min(static_cast<int64_t>(start) + (count > 0 ? count : 0), size);
  WalkEntry* out = StackRoom(w, static_cast<size_t>(to > from ? to - from : 0) + extra);
  const int32_t* pool = items.data();
  for (int64_t pos = to - 1; pos >= from; --pos) PushChild(w, out, pool[pos], context);
  return out;
}

// Pushes the children of a node so that they are visited in order: the
// last child first, so that the first is on top.
// A child whose visit would do nothing is not pushed; it still counts
// against the budget of visits.
[[gnu::always_inline]] inline void PushChildren(Walk& w, const WalkEntry& e, uint32_t context) {
  const uint16_t kind = e.kind;
  const SyntaxTree& tree = *w.k.tree;
  WalkEntry* out;
  switch (w.rules.childShape[kind]) {
    case ChildShape::kNone:
    default: return;
    case ChildShape::kHeadAndList: {
      // The header is read once, not once for every item.
      const ListHeader* h = RecordAt(tree.lists, e.payload);
      if (h == nullptr) return;
      out = PushItems(w, h->start, h->count, 1, context);
      PushChild(w, out, h->head, context);
      break;
    }
    case ChildShape::kList: {
      const ListHeader* h = RecordAt(tree.lists, e.payload);
      if (h == nullptr) return;
      out = PushItems(w, h->start, h->count, 0, context);
      break;
    }
    case ChildShape::kOperand: {
      const UnaryRecord* r = RecordAt(tree.unaries, e.payload);
      if (r == nullptr) return;
      out = StackRoom(w, 1);
      PushChild(w, out, r->operand, context);
      break;
    }
    case ChildShape::kBothOperands: {
      const BinaryRecord* r = RecordAt(tree.binaries, e.payload);
      if (r == nullptr) return;
      out = StackRoom(w, 2);
      PushChild(w, out, r->right, context);
      PushChild(w, out, r->left, context);
      break;
    }
    case ChildShape::kLeftOperand: {
      const BinaryRecord* r = RecordAt(tree.binaries, e.payload);
      if (r == nullptr) return;
      out = StackRoom(w, 1);
      PushChild(w, out, r->left, context);
      break;
    }
    case ChildShape::kDecl: {
      const DeclSlot* found = RecordAt(tree.decls, e.payload);
      const DeclRecord d = found != nullptr ? DecodeDeclSlot(tree, *found) : kNoDeclRecord;
      out = PushItems(w, d.start, d.count, 4, context);
      if (kind == N_VAR_ITEM) PushChild(w, out, NodeAttachment(*w.k.tree, e.node), context);
      PushChild(w, out, d.c, context);
      PushChild(w, out, d.b, context);
      PushChild(w, out, d.a, context);
      break;
    }
  }
  w.top = static_cast<size_t>(out - w.stack.data());
}

// The body of a generic that an imported module's interface carries (a
// procedure, or a member of a generic type) was checked when that module was
// compiled, which reported what it found; this unit checks its instances.
bool IsImportedGenericBody(const Checker& k, int32_t node) {
  if (NodeInstance(*k.nodeInfo, node) != 0 || DeclOfNode(*k.tree, node).b == 0) return false;
  const Symbol* s = SymbolAt(*k.symbols, NodeSymbol(*k.nodeInfo, node));
  if (s && !(s->flags & kSymImported)) {
    const Scope* scope = ScopeAt(*k.symbols, s->scope);
    s = scope && scope->kind == kScopeType ? SymbolAt(*k.symbols, scope->owner) : nullptr;
  }
  return s && (s->flags & kSymImported);
}

}  // namespace

void CheckWalk(Checker& k, int32_t root, const WalkContext& rootContext) {
  if (root == 0) return;
  // A damaged tree whose links form a cycle must end the walk, not hang it.
  const int64_t budget = 8 * static_cast<int64_t>(NodeCount(*k.tree)) + 64;
  const uint32_t unitHolds = UnitGates(k);
  Walk w{k, Rules(), unitHolds, budget, {rootContext}, {ContextHolds(rootContext, unitHolds)}, {}, {}, {}, {}, {}};
  w.stack.resize(256);
  SetUpKindGates(w);
  w.identPatterns.fill(Walk::kIdentUnknown);
  // The root is visited even where it alone would be a leaf.
  if (root > 0 && static_cast<size_t>(root) < k.tree->nodes.size())
    w.stack[w.top++] = WalkEntry{root, 0, k.tree->nodes[static_cast<size_t>(root)].payload,
                                 std::min(KindOf(k, root), uint16_t{kNodeKindCount}), WalkEntry::kNoPattern};
  else
    w.stack[w.top++] = WalkEntry{root < 0 ? root : -root, 0, 0, 0, WalkEntry::kNoPattern};
  std::vector<int32_t> pushedScopes;
  int32_t currentScope = CurrentDiagScope(*k.sink);
  // No rule changes a call's callee or symbols, so each call's facts are
  // found once for all its rules.
  k.callFactsLive = true;
  k.call = CallFacts{};
  while (w.top != 0) {
    const WalkEntry e = w.stack[--w.top];
    if (e.node == 0) {
      k.currentProc = e.payload;
      k.currentScope = static_cast<int32_t>(e.context);
      if (e.pattern == kRestoreScopePushed) {
        DiagPopScope(*k.sink, pushedScopes.back());
        pushedScopes.pop_back();
        currentScope = CurrentDiagScope(*k.sink);
      }
      continue;
    }
    if (DiagLimitReached(*k.sink) || --w.budget < 0) break;
    if (e.node < 0) continue;
    const int32_t node = e.node;
    const uint16_t kind = e.kind;
    const uint8_t flags = w.rules.visitFlags[kind];
    const bool statement = (flags & kVisitStatement) != 0;
    if (kind == N_PROC && IsImportedGenericBody(k, node)) continue;
    const int32_t savedProc = k.currentProc, savedScope = k.currentScope;
    // Code of a generic instance reports inside its instantiation scope.
    int32_t pushed = 0;
    if (statement) {
      if (NodeScope(*k.nodeInfo, node) != 0) k.currentScope = NodeScope(*k.nodeInfo, node);
      const int32_t instance = NodeInstance(*k.nodeInfo, node);
      if (instance > 0 && instance != currentScope) {
        DiagPushScope(*k.sink, instance);
        pushed = instance;
        currentScope = instance;
      }
    }
    if (kind == N_PROC) k.currentProc = node;
    uint32_t childContext = e.context;
    if (flags & kVisitNewContext) {
      childContext = static_cast<uint32_t>(w.contexts.size());
      w.contexts.push_back(ChildContext(k, node, e.payload, kind, w.contexts[e.context]));
      w.contextHolds.push_back(ContextHolds(w.contexts.back(), w.unitHolds));
    }
    if (flags & kVisitRules) {
      const NodeVisit visit{node, kind, w.contexts[e.context]};
      const KindGates& g = w.kindGates[kind];
      if (g.tested) {
        const uint32_t holds = NodeGates(k, node, e.payload, kind, visit.ctx, w.contextHolds[e.context]);
        const DispatchedRule* rule = w.rules.rules.data() + w.rules.first[kind];
        const DispatchedRule* end = w.rules.rules.data() + w.rules.first[kind + 1u];
        for (; rule != end; ++rule)
          if ((holds & rule->need) == rule->need) rule->run(k, visit);
      } else {
        const PatternRules& p =
            e.pattern != WalkEntry::kNoPattern
                ? w.patterns[g.patternBase + e.pattern]
                : RulesOfGates(w, kind, NodeGates(k, node, e.payload, kind, visit.ctx, w.contextHolds[e.context])).rules;
        // The runs of a pattern are made once and never moved afterwards
        // while its rules run: none of them walks again.
        const NodeRuleFn* run = w.runs.data() + p.start;
        const NodeRuleFn* end = w.runs.data() + p.end;
        for (; run != end; ++run) (*run)(k, visit);
      }
    }
    // A statement that changed neither the procedure, the scope nor the
    // diagnostic scope has nothing to put back after its subtree.
    if (statement && (pushed != 0 || k.currentProc != savedProc || k.currentScope != savedScope)) {
      if (pushed != 0) pushedScopes.push_back(pushed);
      *StackRoom(w, 1) = WalkRestore(savedProc, savedScope, pushed != 0);
      ++w.top;
    }
    PushChildren(w, e, childContext);
  }
  k.callFactsLive = false;
  // An early stop leaves the ends of statements on the stack, and pushed
  // scopes behind: put back and take off what they hold, the last first.
  for (size_t at = w.top; at-- > 0;) {
    const WalkEntry& e = w.stack[at];
    if (e.node != 0) continue;
    k.currentProc = e.payload;
    k.currentScope = static_cast<int32_t>(e.context);
    if (e.pattern == kRestoreScopePushed) {
      DiagPopScope(*k.sink, pushedScopes.back());
      pushedScopes.pop_back();
    }
  }
}

void CheckInstanceBodies(Checker&) {
  // Generic instances join the unit's own statement list when they are
  // made, so the walk from the root reaches them, inside their scopes.
}

}  // namespace vexa
