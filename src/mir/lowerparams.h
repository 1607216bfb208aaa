// What call lowering asks about the parameters of the procedure it calls:
// each parameter's declared type, passing mode, array and variadic marks
// and default value, read from the declaration (a one-entry cache keeps
// the parameter list of the procedure asked about last). For a call
// through a procedure pointer the declaration is found by following the
// callee expression back to a procedure or a procedure type written in
// place.
#pragma once

#include <cstdint>

namespace vexa {

struct Lowerer;

// The i-th N_PARAM child of a procedure declaration; 0 outside the list.
int32_t ProcParamNodeAt(Lowerer& l, int32_t procNode, int32_t i);
int32_t ProcParamDefaultAt(Lowerer& l, int32_t procSymbol, int32_t i);
int32_t ProcParamTypeAt(Lowerer& l, int32_t procSymbol, int32_t i);
bool ProcParamIsByref(Lowerer& l, int32_t procSymbol, int32_t i);
bool ProcParamIsVariadic(Lowerer& l, int32_t procSymbol, int32_t i);
bool ProcParamIsArray(Lowerer& l, int32_t procSymbol, int32_t i);
// The n-th parameter of a signature node, the "..." parameter not counted.
int32_t SignatureParamNodeAt(Lowerer& l, int32_t signatureNode, int32_t n);
// An N_PROC, or an N_TYPEREF of a procedure type written in place, that
// declares what the expression calls; 0 when none is found.
int32_t FindSignatureNode(Lowerer& l, int32_t node, int32_t depth);
int32_t ProcPointerSignature(Lowerer& l, bool isIndirect, int32_t calleeType, int32_t calleeNode,
                             int32_t& paramCount);
int32_t CalleeParamDefaultAt(Lowerer& l, int32_t procSymbol, int32_t signatureNode, bool isIndirect, int32_t i);

}  // namespace vexa
