// enumname, enumcount and enumvalue.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/mir/mir.h"

namespace vexa {

struct Lowerer;
struct Symbol;

// The enum symbol of an enum type (with its members), else null.
const Symbol* EnumSymbolOfType(Lowerer& l, int32_t type);
// The enum's constants in declaration order.
std::vector<const Symbol*> EnumMembers(Lowerer& l, const Symbol& e);
// A symbol's name as its declaration spells it.
std::string DeclaredName(Lowerer& l, const Symbol& m);

// One of the enum built-ins called under its own name (no user symbol).
bool LowerEnumBuiltinCall(Lowerer& l, int32_t call, MirValue& out);
// The body of the name helper of an enum type, once per unit.
void GenerateEnumNameHelper(Lowerer& l, int32_t type);

}  // namespace vexa
