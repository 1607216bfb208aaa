// The checks of how values of TYPEs come into being: constructors and
// their calls, brace lists and type( ... ) builds, static data, default
// construction, base constructors and constructor access.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "symbols/checker/checker.h"

namespace vexa {

// ---- Base constructors and union members (check_construction.cpp) ----
void CheckBaseConstructors(Checker& k);
void CheckCtorDtorNeeds(Checker& k);
// The TYPE or a base may declare the member: one declares it, or the chain
// meets a generic instance, a compiler-made record or a type that is no TYPE.
bool ChainMayDeclare(Checker& k, int32_t type, std::string_view member);
// The field of a TYPE that keeps a value list from filling it: one whose
// TYPE has (or may have) a constructor, or one with a default value; 0 when
// there is none.
int32_t FieldWithConstructor(Checker& k, int32_t type, int32_t depth);
int32_t FieldWithDefault(Checker& k, int32_t type, int32_t depth);

// Constructors and destructors that declarations of variables and fields
// cannot reach (check_ctor_access.cpp); name id 0 names the type instead.
void CheckVarCtorDtorAccess(Checker& k);
void CheckCopyCtorAccess(Checker& k, int32_t type, int32_t fromType, int32_t offset, int32_t nameId);

// ---- Constructors, type( ... ) builds, temporaries (check_builds.cpp) ----
void CheckProcedureRules(Checker& k, int32_t proc);
bool HasFieldInitialiser(Checker& k, int32_t type);
void CheckTypeBuild(Checker& k, int32_t tuple);
void CheckTypeNameCall(Checker& k, int32_t call);
void CheckStoreThroughTemporary(Checker& k, int32_t node);
void CheckStringInitializers(Checker& k, int32_t varNode);

// ---- Constructor calls (check_ctor_calls.cpp) ----
void CheckConstructorCall(Checker& k, int32_t node);
// 'Constructor( ... )' in a method of `owner`: another of its constructors,
// which must take the arguments as a call of the TYPE would.
void CheckChainedCtorCall(Checker& k, int32_t node, int32_t owner);
// VXA0738 for scalar defaults of fields (and brace-list elements of TYPE
// arrays) that no one-argument constructor takes.
void CheckFieldInitializers(Checker& k);

// ---- Brace lists and type( ... ) builds (check_initializers.cpp) ----
void CheckBraceInitializers(Checker& k);
void CheckTypeBuildTarget(Checker& k);
void CheckTypeBuildVarLenFields(Checker& k);

// ERASE over TYPEs without a constructor taking no argument; unnamed
// parameters and results of definitions (check_default_ctors.cpp).
void CheckEraseDefaultCtor(Checker& k, int32_t node);
void CheckProcDefinition(Checker& k, int32_t proc);

// Default construction of variables, EXTERN and COMMON initialisers, unbound
// byref variables, nested groups for unions (check_var_inits.cpp).
void CheckVariableConstruction(Checker& k);
void CheckByrefVarInit(Checker& k);
void CheckStringInitAgreement(Checker& k);
void CheckUnionInitGroups(Checker& k);

// ---- Ustring arguments of constructors (check_ustring_ctors.cpp) ----
bool IsUstringValue(Checker& k, int32_t node);
bool UstringCtorMismatch(Checker& k, int32_t type, const std::vector<int32_t>& args);
void CheckTypeCallUstring(Checker& k, int32_t call);
void CheckUstringInitializers(Checker& k);

// ---- Static data and constant initialisers (check_static_data.cpp) ----
// The first var-len string field (or, with bitfield, bitfield) of a TYPE
// and of the TYPEs of its fields.
int32_t FindFieldOfKind(Checker& k, int32_t type, bool bitfield, int32_t depth);
bool IsStaticData(Checker& k, int32_t type, int32_t depth);
// The first node that keeps the expression from being a compile-time
// constant, 0 when none; pointer: a procedure's address is constant.
int32_t FirstNonConstant(Checker& k, int32_t node, bool pointer, int32_t depth);
// The first identifier that names a module variable declared after decl.
int32_t FirstLaterDeclaredRef(Checker& k, int32_t node, int32_t decl, int32_t depth);
void CheckInitListFields(Checker& k);
void CheckStaticInitializers(Checker& k);
void CheckLaterDeclaredInits(Checker& k);

}  // namespace vexa
