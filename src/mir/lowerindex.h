// x[i] of strings and pointers, and offsetof (lowerindex.cpp).
#pragma once

#include <cstdint>

#include "src/mir/mir.h"

namespace vexa {

struct Lowerer;

// The size of a character stored in place: 1 for zstring and fixed-length
// strings, the target's wide character for wstring, 2 for fixed ustrings;
// 0 for dynamic strings and every other type.
int32_t StringTypeCharSize(const Lowerer& l, int32_t type);
// The address of x[i] (a character of a string or an element through a
// pointer); empty when the node is no such element.
MirValue LowerIndexAddress(Lowerer& l, int32_t node);
// The address of the first character of a string value (*s of a string,
// zstring, wstring or fixed-length string, which is no pointer): a
// descriptor's buffer, or "" when it has none, or the characters in place;
// empty for any other type.
MirValue LowerFirstCharAddress(Lowerer& l, int32_t base);
// The address a store into `target` writes: LowerAddress, except that *s of
// a dynamic string under array checks first checks that s has a first
// character (an empty one fails as s[0] = c does), since "" stands in for
// its missing buffer only to be read.
MirValue LowerStoreAddress(Lowerer& l, int32_t target);
// The value of *s for a narrow string that has no storage of its own (a
// call's result, a property's, a concatenation) as MIR type `t`; false for
// any other node, whose character LowerFirstCharAddress finds.
bool LowerFirstCharOfValue(Lowerer& l, int32_t node, MirType t, MirValue& out);
// The value of s[i] for a string or ustring that has no storage of its own
// (a call's result, a property, a concatenation) as MIR type `t`; false
// for any other node, whose element LowerIndexAddress finds.
bool LowerCharOfStringValue(Lowerer& l, int32_t node, MirType t, MirValue& out);
// pointer +/- offset, the offset counted in elements of the pointee
// (lowerexpr.cpp); empty when the type is no pointer.
MirValue EmitPointerStep(Lowerer& l, MirValue pointer, int32_t pointerType, MirValue offset, int32_t offsetType,
                         bool subtract);
// The value of base[i] through a record's operator []; false when the
// node is no such call.
bool LowerIndexOperatorValue(Lowerer& l, int32_t node, MirValue& out);
// offsetof(T, a.b): the byte offset of the member path as an i64
// constant; false for another call or a path that is not all fields.
bool LowerOffsetof(Lowerer& l, int32_t call, MirValue& out);

}  // namespace vexa
