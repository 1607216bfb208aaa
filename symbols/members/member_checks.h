// The checks of members: lookup and reach, properties, static member
// definitions, unresolved members, member use and names used as values,
// and assignments to members that are procedures.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "symbols/checker/checker.h"

namespace vexa {

// ---- Member use and names used as values (check_values.cpp) ----
// A sub, a namespace or a label read as a value, reported at the name;
// whether it was one.
bool CheckSubAsValue(Checker& k, int32_t n);
// A namespace or a label read or stored as a value, reported at the name.
bool CheckPlaceAsValue(Checker& k, int32_t n);
void CheckSelfHolding(Checker& k, int32_t typeNode);
void CheckSetterOnlyProperties(Checker& k);
void CheckConstObjectCalls(Checker& k);
void CheckStaticMemberUses(Checker& k);
// Names of TYPEs and SUBs used as values among the operands of a binary
// operator, the arguments of a call, the sides of a statement, the items
// of a PRINT and the initialiser of a DIM item.
void CheckBinaryValueOperands(Checker& k, int32_t node);
void CheckCallValueOperands(Checker& k, int32_t node);
void CheckStatementValueOperands(Checker& k, int32_t node);
void CheckTupleValueOperands(Checker& k, int32_t node);
void CheckPrintValueOperands(Checker& k, int32_t node);
void CheckInitValueOperands(Checker& k, int32_t node);
void CheckReturnValueOperands(Checker& k, int32_t node);

// ---- Member lookup and reach (check_members.cpp) ----
void CollectCallTargets(Checker& k);
void CheckMemberUse(Checker& k, int32_t node, int32_t ownerType);
// False when CheckMemberUse can report on no name of the unit: no symbol is
// a private or protected member, no property is init-only and no compound
// assignment goes through a property setter.
bool MemberUseRulesApply(Checker& k);
void CheckMemberAccess(Checker& k, int32_t node, int32_t ownerType, int32_t symbol);
void CheckInitOnlyProperty(Checker& k, int32_t node, int32_t ownerType, int32_t symbol);
void CheckSpecialMemberAccess(Checker& k, int32_t type, std::string_view member, int32_t fromType, int32_t offset,
                              int32_t nameId);
int32_t EnclosingTypeOfScope(Checker& k, int32_t scope);
bool CanAccessMember(Checker& k, int32_t member, int32_t declaringType, int32_t fromType);

// ---- Properties and static var-len strings (check_props.cpp) ----
int32_t PropertyDeclOf(const Checker& k, int32_t symbol);
bool IsInitOnlyProperty(const Checker& k, int32_t symbol);
bool IsStaticProperty(const Checker& k, int32_t symbol);
void ResolvePropertyAssignments(Checker& k);
// The type an '=' store into `target` converts its value to: the value
// parameter of the setter chosen for a property target (so the store is
// checked as one into a variable of that type), else the target's own type.
int32_t StoreTargetType(Checker& k, int32_t target);
// Whether `target` is a property that a setter was chosen for.
bool IsPropertyStore(Checker& k, int32_t target);
void CheckPropertyUses(Checker& k);
void CheckStaticStringVars(Checker& k);
void CheckStaticStringItems(Checker& k);

// ---- Assignments to members that are procedures (check_member_assigns.cpp) ----
void CheckMethodAssignedLikeField(Checker& k);
void CheckIndexerProperty(Checker& k);

// Definitions of a TYPE's static members written as DIM T.member.
void CheckMemberDefinition(Checker& k, int32_t varNode);

// The first private or protected field of a TYPE that code of ownerType
// cannot reach, and its report (check_field_reach.cpp).
int32_t FindUnreachableField(Checker& k, int32_t type, int32_t ownerType);
void ReportUnreachableField(Checker& k, int32_t field, int32_t type, int32_t node);

// ---- Unresolved member accesses (check_unresolved_members.cpp) ----
bool TypeDeclaresMember(Checker& k, int32_t typeSymbol, int32_t lowerId);
void ExplainHiddenProcedure(Checker& k, int32_t symbol, int32_t node, const std::string& text);
void ExplainUnresolvedMember(Checker& k, int32_t node);
// A tuple spelled by its element types, "(integer, string)"; any other type
// by TypeSpelling.
std::string TupleSpelling(Checker& k, int32_t type, int32_t depth);

}  // namespace vexa
