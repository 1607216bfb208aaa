// The checks of calls: call forms and arguments, built-in procedure names,
// callee declarations, duplicate overloads and thread calls.
#pragma once

#include <cstdint>
#include <string_view>

#include "symbols/checker/checker.h"

namespace vexa {

// ---- Built-in procedure names (check_builtins.cpp) ----
// Whether a lower-cased name is that of a builtin call (IsBuiltinCallName).
bool IsBuiltinNameId(Checker& k, int32_t lowerId);
void CheckBuiltinCallArgs(Checker& k, int32_t call);
void CheckNamespaceCall(Checker& k, int32_t call);
void CheckNamespaceMember(Checker& k, int32_t member);
void CheckSubValueUse(Checker& k, int32_t call);
void CheckBareBuiltinName(Checker& k, int32_t ident);
// The argument counts of a built-in procedure that may stand without
// parentheses (false when the lower-cased name is none); built-ins that
// take at least one argument.
bool BuiltinProcArgCounts(std::string_view lowerName, int32_t& min, int32_t& max);
bool NeedsArguments(std::string_view lowerName);

// ---- Call forms and argument checks (check_calls.cpp) ----
// The n-th N_PARAM of a declaration (from 0), not counting '...'; 0 when none.
int32_t NthValueParam(Checker& k, int32_t decl, int32_t n);
void CheckBinaryArrayOperands(Checker& k, int32_t node);
// -a, +a or Not a of an array name: VXA0649 at it.
void CheckUnaryArrayOperand(Checker& k, int32_t node);
void CheckPrintArrayArgs(Checker& k, int32_t node);
void CheckCallableValue(Checker& k, int32_t node);
void CheckProcPointerCall(Checker& k, int32_t node);
void CheckCallNodeArgs(Checker& k, int32_t node);
void CheckStatementCallArgs(Checker& k, int32_t node);
void CheckBareCallArgs(Checker& k, int32_t node, uint16_t kind);

// The N_PROC, or the N_TYPEREF of a procedure type, that describes what a
// callee expression calls; 0 when none is found within the bound.
int32_t ProcDeclOfCallee(Checker& k, int32_t callee, int32_t depth);

// ---- Conversions of call arguments (check_call_args.cpp) ----
void CheckCallArguments(Checker& k, int32_t call);

// Overloads declared twice with the same parameter types (check_overloads.cpp).
void CheckDuplicateOverloads(Checker& k);
// The k-th N_PARAM of an N_PROC and its written type; rank is the written
// rank of an array parameter (0 unwritten), -1 for any other parameter.
int32_t ParamNodeAt(const Checker& k, int32_t proc, int32_t index);
int32_t ParamTypeAt(Checker& k, int32_t proc, int32_t index, int32_t& rank);
// Structural equality of procedure types (and pointers to them).
bool SameProcType(Checker& k, int32_t a, int32_t b);

void CheckThreadCall(Checker& k, int32_t node);  // check_threadcall.cpp

}  // namespace vexa
