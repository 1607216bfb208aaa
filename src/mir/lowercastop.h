// Cast operators of user-defined types where a scalar or narrow text is
// needed (lowercastop.cpp). Interfaces are not converted here.
#pragma once

#include <cstdint>

#include "src/mir/mir.h"

namespace vexa {

struct Lowerer;

// The cast operator of a user type for a scalar target (0: any scalar),
// the typing pass's choice; with `exact` an operator whose result is an
// enum or builtin target wins outright. 0 when none returns a scalar.
int32_t FindScalarCastOperator(Lowerer& l, int32_t udt, int32_t target, bool exact);
// The `this` of a cast operator: the operand's storage, or a temporary
// holding its value.
MirValue UdtOperandAddress(Lowerer& l, int32_t node);
// A user-type operand converted to MIR type m through its cast operator
// (target: the language type wanted, 0 when only m is known); false when
// the operand is no user type or has no fitting operator.
bool TryLowerUdtToScalar(Lowerer& l, int32_t node, int32_t target, MirType m, MirValue& out);
// Any operand as a number of MIR type m: a user type through its cast
// operator (to double for floats, to integer otherwise).
MirValue LowerScalarOperand(Lowerer& l, int32_t node, MirType m);
// An index: a user type through its default scalar cast (the one of the
// largest rank), any other operand as it is, converted to m.
MirValue LowerIndexOperand(Lowerer& l, int32_t node, MirType m);
// A user-type operand of an operator, as its scalar cast operator for a
// value of type `other` (0: any) gives it, unconverted; with `pointers`, its
// conversion to `other` when that is a pointer. `type` becomes the
// operator's result type. 0 when the operand has no such operator (nothing
// is emitted), 1 when lowered, -1 when the call could not be made.
int LowerUdtCastOperand(Lowerer& l, int32_t node, int32_t other, bool pointers, MirValue& out, int32_t& type);
// An already lowered value of a user type converted to m; false when the
// value is no such value.
bool ConvertUdtValue(Lowerer& l, MirValue v, MirType m, int32_t srcType, int32_t dstType, MirValue& out);
// A user-type operand as a narrow string value (a descriptor pointer, a
// temporary when the operator made one); false without a narrow cast.
bool LowerUdtStringCast(Lowerer& l, int32_t node, MirValue& out);
// The cast operator of user type `udt` whose result is of exactly `type`
// (through a reference); 0 when it has none.
int32_t CastOperatorTo(Lowerer& l, int32_t udt, int32_t type);
// A new object of user type `type` built at dest by the cast operator of
// another user type's operand (written alone or as cast(type, x)); false
// when the operand has no cast operator to that type.
bool ConstructFromUdtCast(Lowerer& l, MirValue dest, int32_t type, int32_t node);
// The operand of cast(string, x) or cptr(string, x) (or to ustring) whose
// text is the operand's own: a dynamic string, or a user type with a narrow
// cast for a narrow target; 0 for any other node.
int32_t StringCastOperand(Lowerer& l, int32_t node);
// The operand of cast(ustring, x) or cptr(ustring, x) whose operand is text
// of any form (narrow, wide, UTF-16, a buffer or a slice): the cast is that
// text converted, as storing it in a ustring converts it; 0 otherwise.
int32_t UStringCastOfText(Lowerer& l, int32_t node);
// The operand of cast(T, x) or cptr(T, x) to a buffer type T (zstring * N,
// wstring * N, string * N or ustring * N), with T in `type`; 0 otherwise.
int32_t BufferCastOperand(Lowerer& l, int32_t node, int32_t& type);
// A user-type operand as wide characters (a pointer to them) through its
// cast to a wstring reference or pointer; false without such a cast.
bool LowerUdtAsWString(Lowerer& l, int32_t node, MirValue& out);
// A user-type operand stored into a ustring through its cast to ustring,
// when that is the cast a ustring destination prefers: the descriptor the
// operator returned; false otherwise (the narrow cast then serves).
bool LowerUdtAsUString(Lowerer& l, int32_t node, MirValue& out);

}  // namespace vexa
