// The checks of spans and string slices: bounds, borrows, escapes and views.
#pragma once

#include <cstdint>
#include <functional>

#include "symbols/checker/checker.h"

namespace vexa {

// ---- Slices (check_slices.cpp) ----
void CheckSliceBounds(Checker& k, int32_t call);
// The string-slice type a call of a slice type builds (slice( p, n )), else 0.
int32_t SliceTypeOfCall(Checker& k, int32_t node);

// A span, a string slice or a TYPE declared 'as view' (slices/check_escape.cpp).
bool IsViewType(Checker& k, int32_t type);
// Views stored, captured, returned or assigned where they would outlive
// what they borrow from; resultType is that of the enclosing procedure.
void CheckEscape(Checker& k, int32_t node, int32_t resultType);
// Calls visit with each N_PARAM of the procedure a call names (the call's
// symbol, else its callee's) and the argument passed to it, in order, up
// to the last argument; nothing when no declaration with parameters is
// found (slices/check_escape.cpp).
void ForEachParamArgument(Checker& k, int32_t call, const std::function<void(int32_t param, int32_t arg)>& visit);
// False when no node or symbol of the unit has a type that is or holds a
// view, with no USING and no TYPE declared 'as view': every type those two
// look at is one of a node or a symbol, or lies inside one, so then
// neither CheckViewConversions nor CheckEscape can report.
bool AnyViewTypes(Checker& k);

// The first variable symbol a declaration node declares (slices/check_borrows.cpp).
int32_t VarOfDecl(Checker& k, int32_t item);
// VXA1062 for changes to an owner while a view borrowing from it is used
// later (slices/check_borrows.cpp); body is an N_PROC or the N_MODULE.
void CheckBorrows(Checker& k, int32_t body);

// span( of T )( p, n ) and conversions into views (slices/check_views.cpp).
void CheckSpanFromPointer(Checker& k, int32_t call);
void CheckViewConversions(Checker& k, int32_t node, int32_t resultType);

}  // namespace vexa
