// The checks of operators: operator declarations, operands, binary
// operands, the operators a construct runs without naming them, and the
// stores of variable initialisers, which run a conversion and a cast.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "symbols/checker/checker.h"

namespace vexa {

// ---- Operators (check_operators.cpp) ----
int32_t OperandClassOf(Checker& k, int32_t type);
std::string CompoundOpSpelling(uint16_t tokenKind);
// VXA0820 at a node, at most once per place.
// VXA0820 once per node; with the operand types (a binary operator's
// token `op`, `left` and `right`) a note names them.
void ReportNoOperator(Checker& k, int32_t node, std::string_view text, int32_t op = 0, int32_t left = 0,
                      int32_t right = 0);
bool InGenericOperatorBody(Checker& k);
// First entry of the procedures of a lower-cased name, -1 when none.
int32_t ProcsByName(Checker& k, int32_t lowerName);
bool ProcNameExists(Checker& k, std::string_view text);
void CheckMemberOnlyOperator(Checker& k, int32_t proc);
void CheckOperatorArity(Checker& k, int32_t proc);
// An operator of values or a cast declared without its result type.
void CheckOperatorResult(Checker& k, int32_t proc);
void CheckOperatorOverloadable(Checker& k, int32_t proc);
void CheckNotOverPointer(Checker& k, int32_t node);
void CheckUnaryOperand(Checker& k, int32_t node);
void CheckDerefAddrOf(Checker& k, int32_t node, uint16_t kind);
void CheckIndexTarget(Checker& k, int32_t node);
// The object of '->', and a whole array named as any member's object.
void CheckArrowOperand(Checker& k, int32_t node);
void CheckProcPointerCompoundAssign(Checker& k, int32_t node);
void CheckUdtCompoundAssign(Checker& k, int32_t node);
void CheckPointerCompoundAssign(Checker& k, int32_t node);
void CheckStringCompoundAssign(Checker& k, int32_t node);

// ---- Binary operands (check_binary.cpp) ----
void CheckBinaryOperands(Checker& k, int32_t node);
bool CheckInterfaceCompare(Checker& k, int32_t node, const std::string& op, int32_t left, int32_t right);

// ON ... GOTO selectors, SWAP kinds, 'is' tests and byref defaults (check_operands.cpp).
void CheckOnGotoSelector(Checker& k, int32_t node);
void CheckSwapKinds(Checker& k, int32_t node);
// Neither operand of SWAP may be a constant.
void CheckSwapConstants(Checker& k, int32_t node);
void CheckIsOperator(Checker& k, int32_t node, int32_t objectType, int32_t testedType);
void CheckByrefDefault(Checker& k, int32_t param);
// 1 numbers, 2 narrow text, 3 pointers, 4 a TYPE (given back), 5 ustring
// text, 0 anything SWAP is not judged on (check_operands.cpp).
int32_t SwapKindOf(Checker& k, int32_t type, int32_t& udt);

// ---- Operators run without being named (check_operator_reach.cpp) ----
void CheckOperatorReach(Checker& k, int32_t operandType, std::string_view name, int32_t currentType, int32_t node);
void CheckImplicitOperators(Checker& k, int32_t node, uint16_t kind, int32_t ownerType);

// ---- The stores of variable initialisers (check_init_stores.cpp) ----
// The conversions of variable initialisers, with the reach of the source's cast.
void CheckVarInitConversions(Checker& k);

}  // namespace vexa
