// The checks of TYPEs: interfaces, inheritance and virtual members,
// incomplete types and 'derive' clauses.
#pragma once

#include <cstdint>
#include <string_view>

#include "symbols/checker/checker.h"

namespace vexa {

// ---- Interfaces (check_interface.cpp) ----
// The type or one of its ancestors is named "object".
bool ExtendsObject(Checker& k, int32_t type);
bool CheckInterfaceConversion(Checker& k, int32_t node, int32_t target, int32_t source);
bool CheckInterfaceConversionTypes(Checker& k, int32_t node, int32_t target, int32_t source);
bool CheckInterfaceCast(Checker& k, int32_t call);
bool CheckTryCast(Checker& k, int32_t call);
bool CheckInterfaceIs(Checker& k, int32_t node, int32_t objectType, int32_t testedType);
bool CheckInterfaceDelete(Checker& k, int32_t operand, int32_t type);
bool CheckInterfaceMemberAmbiguity(Checker& k, int32_t node);
// VXA1015 for interface types in the signatures of foreign procedures.
void CheckForeignInterfaces(Checker& k);
void RecordInterfaceUpcast(Checker& k, int32_t node, int32_t interfaceType);
int32_t ValueNodeOf(const Checker& k, int32_t node);
bool IsNullptrConst(Checker& k, int32_t node);
void InsertInterfaceCasts(Checker& k);

// Uses of forward-declared types where only a reference may stand (check_incomplete.cpp).
void CheckIncompleteTypes(Checker& k);

// Virtual members and the base's private special members (check_inherited_members.cpp).
void CheckVirtualMembers(Checker& k);
void CheckBasePrivateSpecials(Checker& k);

// 'derive' clauses of the unit's own TYPEs (check_derive.cpp).
void CheckDerive(Checker& k);
// hashvalue( ), the enum built-ins and visit calls left unexpanded, on a
// call; true when the call was one of them (it is then settled).
bool CheckDerivedUses(Checker& k, int32_t call);
// A comparison of two values of one TYPE that derives it; true when it is
// one (types without const and one byref layer).
bool CheckDerivedComparison(Checker& k, int32_t node, std::string_view op, int32_t left, int32_t right);
// 'ToText' on a TYPE that derives text; true when it is that member.
bool CheckToTextUse(Checker& k, int32_t member, int32_t type);
// Adds the note that print does not call a derived ToText( ).
void NotePrintSkipsToText(Checker& k, int32_t type);

}  // namespace vexa
