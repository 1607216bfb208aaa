// The checking pass: the last semantic pass over one unit. After typing it
// walks the tree and the symbols again and reports the rules the earlier
// passes leave open (member reach, calls, conversions, constants, MATCH
// coverage, slices ...). Besides reporting it makes the few rewrites that
// lowering reads: qualified definitions bind the EXTERN variables they
// define, `type( ... )` builds take the TYPE they stand for, and implicit
// conversions to an interface become explicit "cast" calls.
//
// One Checker per unit, on the thread that compiles the unit; nothing of it
// outlives CheckUnit except the process-wide run number.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "symbols/checker/checker.h"

namespace vexa {

struct DiagnosticSink;
struct NodeInfo;
struct SourceTable;
struct StringInterner;
struct SymbolTable;
struct SyntaxTree;
struct TypeTable;

// What the unit driver hands to the pass.
struct CheckerPassInputs {
  SyntaxTree* tree = nullptr;
  int32_t rootNode = 0;
  SymbolTable* symbols = nullptr;
  TypeTable* types = nullptr;
  StringInterner* interner = nullptr;
  DiagnosticSink* sink = nullptr;
  const SourceTable* sourceTable = nullptr;  // may be absent
  NodeInfo* nodeInfo = nullptr;
  uint32_t optionWord = 0;
};

// ---- The pass (check_unit.cpp) ----
void CheckUnit(const CheckerPassInputs& inputs);
// The process-wide number of the checking run; incremented first with the flag.
uint32_t CheckRunNumber(bool increment);

// What the walk carries down to a node: the owner type of the enclosing
// method, whether that returns byref and what it returns, whether it is
// const, and whether the innermost WITH subject is `this`.
struct WalkContext {
  int32_t ownerType = 0;
  bool byrefResult = false;
  bool constMethod = false;
  bool withThis = false;
  int32_t resultType = 0;
};

// A node as the walk hands it to its rules, with the context it came with.
struct NodeVisit {
  int32_t node;
  uint16_t kind;
  const WalkContext& ctx;
};

// A rule of the walk and the node kinds it looks at (up to eight; the rest
// N_NONE). The walk runs on each node the rules listed for its kind, in the
// order of their tables, and no other.
using NodeRuleFn = void (*)(Checker& k, const NodeVisit& v);

// What the walk tests once per node for the rules that name it, so that a
// rule that cannot apply is not called. A gate restricts only the kinds it
// is defined for and holds on every other kind:
//  kGateCallWord        N_CALL: the callee is an identifier no symbol names,
//                       spelled as one of the fixed words of CheckWord
//                       (kWordStr and after);
//  kGateCompoundAssign  N_AMBIGUOUS: a compound assignment (its op is
//                       neither 0 nor '=');
//  kGateSymProc         N_IDENT, N_MEMBER: the node's symbol is a procedure;
//  kGateUnbound         N_IDENT: no symbol;
//  kGateEnumConst       N_IDENT: the symbol is an enum constant;
//  kGateOpSwap          N_INTRINSIC: a SWAP statement;
//  kGateOpErase         N_INTRINSIC: an ERASE statement;
//  kGateOperatorProc    N_PROC: an operator;
//  kGateProcBody        N_PROC: a definition, with a body;
//  kGateParamDefault    N_PARAM: the parameter has a default value;
//  kGateNotPlainNumbers N_BINARY: not a typed operation of two operands of
//                       plain number types (IsPlainNumberType);
//  kGateNotProcCall     N_CALL: the callee is no identifier naming a
//                       procedure;
//  kGateNotNamedCall    N_CALL: the callee is no identifier naming a
//                       procedure or naming nothing;
//  kGateNotPrint        N_INTRINSIC: not a PRINT statement;
//  kGateLogicOrIs       N_BINARY: an ANDALSO, ORELSE or IS;
//  kGateNotResolvedMember N_MEMBER: the access or its member name has no
//                       symbol, or its object is `this`;
//  kGateNotMemberTypeName N_MEMBER: the member name's symbol (else the
//                       access's) is a TYPE or a typedef;
//  kGateNotNumberStore  N_AMBIGUOUS: not an assignment statement (plain or
//                       compound) of a value of a plain number type, not
//                       in parentheses, to a name of a plain number type;
//                       N_RETURN: not such a value returned where the
//                       result (WalkContext::resultType) is a plain number;
//  kGateCallStatement   N_AMBIGUOUS: no assignment operator (op 0), as a
//                       call statement has, whatever the resolver made of it;
//  kGateNameOperand     N_BINARY: no IS, and an operand is a name, or a call
//                       of a name, whose symbol is a TYPE, an enum or a
//                       typedef, or a name of a procedure not called;
//                       N_AMBIGUOUS: a call statement, or its target or
//                       value is such a name; N_VAR_ITEM: its initialiser
//                       is such a name;
//  kGateMemberTarget    N_AMBIGUOUS: an assignment (op not 0) whose target
//                       is a member access, a call or a parenthesised
//                       value, through which a constant field is reached;
//  kGateVarInit         N_VAR_ITEM: an item of a VAR line with an
//                       initialiser;
//  kGateCtorDtorName    N_MEMBER: the member's name is 'constructor' or
//                       'destructor', in any case.
// Five gates are facts of the whole unit, the same for every node:
//  kGateViews           a view type (span, string slice, TYPE 'as view')
//                       may be met (see AnyViewTypes);
//  kGateMemberRules     the member-use rules may report (see
//                       MemberUseRulesApply);
//  kGateArrayVars       some variable, parameter or field of the unit has
//                       an array type, or some function gives an array;
//  kGateArrayTypes,     the unit's type table holds an array type, a
//  kGateProcTypes       procedure type (see their note in the list).
// A rule takes a gate only where its own tests turn the node away without
// it; it still makes them, since other callers reach it too. Where the gate
// is the rule's first test, both call one predicate (check_gates.h).
enum NodeGate : uint8_t {
  kGateAny = 0,
  kGateCallWord,
  kGateCompoundAssign,
  kGateSymProc,
  kGateUnbound,
  kGateEnumConst,
  kGateOpSwap,
  kGateOpErase,
  kGateOperatorProc,
  kGateParamDefault,
  kGateViews,
  kGateMemberRules,
  kGateNotPlainNumbers,
  kGateNotNumberStore,
  kGateNotProcCall,
  kGateNotNamedCall,
  kGateNotResolvedMember,
  kGateNotMemberTypeName,
  kGateNotPrint,
  kGateArrayVars,
  kGateLogicOrIs,
  kGateProcBody,
  // Facts of the unit's type table: it holds an array type, a procedure
  // type. The rules whose every report needs a node or symbol of such a
  // type have nothing to judge in a unit without one.
  kGateArrayTypes,
  kGateProcTypes,
  kGateCallStatement,
  kGateNameOperand,
  kGateMemberTarget,
  kGateVarInit,
  kGateCtorDtorName,
};

struct NodeRule {
  std::array<uint16_t, 8> kinds;
  NodeRuleFn run;
  uint8_t gate = kGateAny;
  uint8_t also = kGateAny;  // a second gate that must hold as well
};

// The rule form of a check that takes the node alone.
template <void (*Check)(Checker&, int32_t)>
void OnNode(Checker& k, const NodeVisit& v) {
  Check(k, v.node);
}

// ---- The late declaration sweeps (check_decl_sweeps.cpp) ----
void CheckDeclarations(Checker& k);

// ---- The node walk (check_walk.cpp) ----
void CheckWalk(Checker& k, int32_t node, const WalkContext& ctx);
void CheckInstanceBodies(Checker& k);

// ---- Node rules of the walk (check_rules.cpp) ----
void CheckTypeAsMemberValue(Checker& k, int32_t node);
void CheckMemberOperator(Checker& k, int32_t node);
void CheckCtorDtorMemberCall(Checker& k, int32_t node);
void CheckIifArms(Checker& k, int32_t node);
void CheckSwapOperands(Checker& k, int32_t node);
void CheckArraySubscripts(Checker& k, int32_t node);
void CheckSubscriptCount(Checker& k, int32_t node);
void CheckArrayArgs(Checker& k, int32_t node, int32_t ownerType);
// The same for a call statement written without parentheses.
void CheckStatementArrayArgs(Checker& k, int32_t node, int32_t ownerType);
void CheckParamDefault(Checker& k, int32_t node);
void CheckConcatAssign(Checker& k, int32_t node);
void CheckProcPtrArithmetic(Checker& k, int32_t node);
void CheckProcPtrDeref(Checker& k, int32_t node);
void CheckDelete(Checker& k, int32_t node, int32_t ownerType);

// ---- cva_list builtins and 128-bit bit fields (check_misc.cpp) ----
void CheckCVaBuiltins(Checker& k, int32_t node, uint16_t kind);
void CheckInt128BitField(Checker& k, int32_t node);

// ---- Per-node statement checks (check_stmt.cpp) ----
// Their rules, which the walk runs on each node after its own.
std::span<const NodeRule> StatementRules();

}  // namespace vexa
