// Derived equality, ordering, hashing and text of records with a derive clause.
#pragma once

#include <cstdint>
#include <string>

#include "src/mir/mir.h"

namespace vexa {

struct Lowerer;

// left op right for two records of one type that derives equality (= and
// <>) or ordering (<, >, <=, >=); the empty value, with nothing emitted,
// for anything else.
MirValue LowerDerivedCompare(Lowerer& l, int32_t node, uint16_t op, int32_t left, int32_t right, MirType t);
// x.totext( ) (written without arguments) on a record that derives text:
// a temporary ustring of its text. False, with nothing emitted, otherwise.
bool LowerToText(Lowerer& l, int32_t member, int32_t argCount, MirValue& out);
// The 64-bit hash input of the value at `address`: numbers zero-extended,
// floats, pointers and text through the runtime's hash procedures, a record
// through its derived hash or its own hashof( ); the empty value for a
// type that has none (arrays among them).
MirValue HashInputAt(Lowerer& l, MirValue address, int32_t type);
// How a record type is written for people: a generic instance as
// Name(of T1, T2), its arguments as deep as 8 instances in.
std::string TypeDisplayName(Lowerer& l, int32_t type, int32_t depth);
// The bodies of the helpers the unit's comparisons asked for; run once
// after every procedure and the module body are lowered.
void LowerDerivedHelpers(Lowerer& l);

}  // namespace vexa
