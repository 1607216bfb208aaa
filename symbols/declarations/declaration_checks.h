// The checks of declarations and definitions: storage, arrays, EXTERN,
// signatures, qualified definitions, byref and results, and the late
// declaration sweeps.
#pragma once

#include <cstdint>
#include <string>

#include "symbols/checker/checker.h"

namespace vexa {

// ---- Byref results and temporaries (check_byref.cpp) ----
bool IsByrefResultCall(Checker& k, int32_t node);
bool TypeNeedsDestruction(Checker& k, int32_t type, int32_t depth);
bool IsComputedValue(Checker& k, int32_t node);
void CheckByrefDefinitionAgrees(Checker& k, int32_t procNode);
void CheckByrefResultType(Checker& k, int32_t node, bool byrefResult, int32_t resultType);
void CheckByrefResultAddress(Checker& k, int32_t node, bool byrefResult);

// ---- Definitions, abstract and static members, default construction (check_definitions.cpp) ----
bool HasDefaultConstructor(Checker& k, int32_t type, bool redim);
void CheckDefinitionModifiers(Checker& k, int32_t proc);
void CheckBaseAbstractCall(Checker& k, int32_t member);
void CheckStaticMemberCall(Checker& k, int32_t node, uint16_t kind);
// A field of a type reached through the type's name (Pt.X, where no object
// holds it) outside the size and type built-ins: VXA0999.
void CheckFieldThroughType(Checker& k, int32_t member);
void CheckNewTarget(Checker& k, int32_t node);
void CheckFieldDefaultCtors(Checker& k);
// VXA1320 for a method of the module's own TYPE that the module uses but
// never writes, which would otherwise fail only at the link (check_definitions.cpp).
void CheckMethodsWithoutBodies(Checker& k);

void CheckDefinitionAgainstDeclaration(Checker& k, int32_t proc);

// ---- EXTERN variables declared again (check_extern.cpp) ----
void CheckExternVariables(Checker& k);

// ---- Declarations of variables, fields and types (check_declarations.cpp) ----
void CheckVarItems(Checker& k, int32_t varNode);
void CheckFieldDeclaration(Checker& k, int32_t field);
void CheckIncompleteByrefResults(Checker& k);
// The alias or TYPE, declared after the use, through which a type reference
// names its type; "" when there is none. use 0: the reference itself.
std::string DeclaredBelowName(Checker& k, int32_t typeRef, int32_t use);

// ---- Qualified definitions (check_qualified.cpp) ----
void BindQualifiedExternDefs(Checker& k);

void CheckQualifiedNames(Checker& k);
void CheckUndeclaredMemberBodies(Checker& k);
// A qualified item with a written type and no bounds of its own.
bool IsQualifiedDefinition(const Checker& k, int32_t item);
// Qualified definitions of a body and the bodies inside it: what a
// namespace may name, SHARED from outside, defined twice.
void CheckQualifiedDefinitions(Checker& k, int32_t root);

// Bitfield widths, REDIM targets and array declarations (check_array_decls.cpp).
void CheckArrayRules(Checker& k);

// Byref results set, RETURN values, aliases, RETURN mixed with 'FUNCTION =' (check_results.cpp).
void CheckProcedureResults(Checker& k);
// A RETURN of any form in the body, nested procedures left out.
bool BodyHasReturn(Checker& k, int32_t body);

// Static members, fixed-length string parameters, shared initialisers (check_storage.cpp).
void CheckStorageRules(Checker& k);
void CheckSharedInitRefs(Checker& k, int32_t expr);
void CheckStaticInitFromVar(Checker& k);
// VXA0668 for the list an initialiser of a shared variable became.
void CheckStaticInitList(Checker& k, int32_t symbol);

}  // namespace vexa
