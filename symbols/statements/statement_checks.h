// The checks of statement forms: FOR, SELECT, jumps, GOTO crossings,
// MATCH, assignment and I/O targets.
#pragma once

#include <cstdint>
#include <string_view>

#include "symbols/checker/checker.h"

namespace vexa {

// ---- Assignment targets (check_targets.cpp) ----
void CheckAssignTarget(Checker& k, int32_t node);
void CheckAssignToByvalResult(Checker& k, int32_t node);
// A number, text or joined-text literal: a value with no variable behind it.
bool IsLiteralKind(uint16_t kind);
// The function a call names when it returns its result by value (a copy,
// which cannot be assigned or read into); 0 for any other call.
int32_t ByvalFunctionOfCall(Checker& k, int32_t call);
void WarnByrefCallComparison(Checker& k, int32_t node);
// The head of a call of a built-in function, whose result is a value with
// no place of its own (peek( ), which names memory, is not one); 0 else.
int32_t BuiltinValueCallHead(Checker& k, int32_t call);
// '@' before the value a function or a built-in hands back (@Len(s),
// @f(x)), which no variable, field or element holds (VXA1282).
void CheckAddressOfCallValue(Checker& k, int32_t node);
// A target of a statement that stores (x = ..., INPUT, SWAP ...) that is a
// value: an operator's result (VXA1282, naming the statement), or the
// result of a function or built-in returning by value (VXA0932). Returns
// whether it was refused.
bool RefuseValueTarget(Checker& k, int32_t target, std::string_view statement);

// ---- SELECT CASE, WITH, ERASE, graphics targets (check_select.cpp) ----
void CheckSelectCase(Checker& k, int32_t node);
void CheckWithTarget(Checker& k, int32_t node);
void CheckEraseElementType(Checker& k, int32_t node, int32_t ownerType);
void CheckGraphicsTarget(Checker& k, int32_t node);

// ---- Targets of I/O and string statements (check_targets_io.cpp) ----
bool IsConstantValue(Checker& k, int32_t node);
void CheckConstantTarget(Checker& k, int32_t node);
void CheckStatementTargets(Checker& k, int32_t node);
void CheckFileGetPut(Checker& k, int32_t node);
// OPEN with a file name and no AS clause.
void CheckOpenFileNumber(Checker& k, int32_t node);
// File numbers (and SEEK's position, the numbers of ERROR, COLOR and WIDTH)
// written as text, file names of OPEN and NAME written as numbers.
void CheckStatementOperandKinds(Checker& k, int32_t node);
// A value a statement takes as a text (a file name, a prompt, a format):
// a number, an address, a whole array or a record with no cast is told.
void CheckTextOperand(Checker& k, int32_t node);
// ERASE of something that is not an array.
void CheckEraseArrays(Checker& k, int32_t node);
void CheckPokeWidthArgs(Checker& k, int32_t node);
// An operator's result, an address or a size: a value with no place of its
// own that a statement could store into.
bool IsValueOnlyNode(Checker& k, int32_t node);
void CheckEndCode(Checker& k, int32_t node);
// File GET and PUT of ustring data, which the runtime does not transfer.
void CheckFileGetPutUstring(Checker& k, int32_t node);
void CheckFileGetOwnedMemory(Checker& k, int32_t node);

// ---- FOR counters and capturing lambdas (check_for.cpp) ----
void CheckForPointerToIncomplete(Checker& k, int32_t forNode);
void CheckForCounterConstant(Checker& k, int32_t forNode);
void CheckForCounterShape(Checker& k, int32_t forNode);
// A counter the loop can count: scalar, or a TYPE with for, step and next.
void CheckForCounterType(Checker& k, int32_t forNode);
// A typed FOR EACH variable that an array's record elements cannot fill.
void CheckForEachVariableType(Checker& k, int32_t forEachNode);
void CheckLambdaTypeParams(Checker& k, int32_t proc);

// GOTO labels, EXIT and CONTINUE of every body (check_jumps.cpp).
void CheckUnitJumps(Checker& k);

// Statement forms and constant subscripts (check_stmt_forms.cpp).
void CheckStatementForm(Checker& k, int32_t node);
void CheckConstSubscripts(Checker& k, int32_t call);
// A generic procedure called without type arguments it could infer.
void CheckTypeArgInference(Checker& k, int32_t node);
// The symbol, named by node, is an array, so that name( ... ) indexes it.
bool IsArrayValue(Checker& k, int32_t symbol, int32_t node);

// A forward GOTO over definitions or temporaries that need constructing (check_goto_cross.cpp).
void CheckGotoCrossings(Checker& k, int32_t gotoNode);

// ---- MATCH (check_match.cpp) ----
void CheckMatch(Checker& k, int32_t node);

}  // namespace vexa
