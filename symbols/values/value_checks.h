// The checks of how values may be used: arrays, optional and result reads,
// move and nomove, tuple values, printable values, iif.
#pragma once

#include <cstdint>

#include "symbols/checker/checker.h"

namespace vexa {

// ---- iif results and explicit string conversions (check_iif.cpp) ----
void CheckIif(Checker& k, int32_t call);
void CheckExplicitStringArg(Checker& k, int32_t call);
void CheckPrintUsingItems(Checker& k, int32_t statement);

// ---- Array results and whole arrays (check_arrays.cpp) ----
bool IsArrayReturningCall(Checker& k, int32_t node);
// A whole array named as a value (a variable, parameter or field, never a
// call of a procedure that returns one).
bool IsWholeArrayValue(Checker& k, int32_t node);
// A whole array of dynamic strings or ustrings, named alone or with its
// parentheses.
bool IsStringArrayName(Checker& k, int32_t node);
void CheckReturnArray(Checker& k, int32_t node, int32_t resultType);
void CheckArrayAssignment(Checker& k, int32_t node, int32_t resultType);
// A whole array stored into something that is no array, or into the
// result of a function returning no array: VXA0649 at it.
void CheckWholeArrayValue(Checker& k, int32_t node, int32_t resultType);
// A whole array passed for a parameter that is no array (a call, or a
// call statement): VXA0649 at it.
void CheckArrayArguments(Checker& k, int32_t node);
// An array of texts named as an operand of an operator: VXA0649 at it.
void CheckTextArrayOperands(Checker& k, int32_t node);
// An item of a VAR line, whose initialiser must be a call returning an
// array, and any other item initialised from one.
void CheckVarLineArrayInit(Checker& k, int32_t item);
void CheckVarArrayInit(Checker& k, int32_t item);
void CheckSwapArrays(Checker& k, int32_t node);
void CheckArrayFunctionName(Checker& k, int32_t ident);
void CheckArrayCallArguments(Checker& k, int32_t call);

// ---- move( ) (check_move.cpp) ----
void CheckMove(Checker& k, int32_t call);
// A value no one else holds: an operator or call whose procedure returns by
// value, a move( ) call, and with includeBuilds also T( ... ) and
// type( ... ) builds.
bool IsTemporaryValue(Checker& k, int32_t node, bool includeBuilds);
// A RETURN by value of a TYPE that copies its value (neither a local object
// nor a temporary, or a nomove TYPE) needs a copy constructor in reach.
void CheckReturnCopy(Checker& k, int32_t node, int32_t resultType, bool byrefResult, int32_t ownerType);

// Nomove types and the statements that would relocate them (check_nomove.cpp).
bool IsNomoveType(Checker& k, int32_t type);
void CheckSwapNomove(Checker& k, int32_t node);
void CheckRedimPreserveNomove(Checker& k, int32_t node);

// PRINT, WRITE, str and wstr of values without a text form; conditions that
// are neither numbers nor pointers (check_printable.cpp).
void CheckPrintArgs(Checker& k, int32_t node);
// PRINT items of TYPEs whose string casts give narrow text no single cast.
void CheckPrintItemCasts(Checker& k, int32_t node);
// PRINT's Tab( ) and Spc( ) given a text, a tuple or a TYPE that converts
// to no number.
void CheckPrintColumns(Checker& k, int32_t node);
void CheckStrCall(Checker& k, int32_t call);
void CheckCondition(Checker& k, int32_t node);

// ---- Optional and result values (check_outcome.cpp) ----
// VXA1150 for reads of an optional's value or a result's value or failure
// that no check covers on every path; body is an N_PROC or the N_MODULE.
void CheckOutcomeUses(Checker& k, int32_t body);

}  // namespace vexa
