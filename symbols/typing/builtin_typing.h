// The builtin calls of the language (len, mid, cint, peek ...), which are
// called like procedures but declared nowhere: whether a call is one, also
// when a user declaration of the same name exists, and its result type from
// its name and arguments. Also the typing pass's checks of for-each loops
// and tuple destructuring, the types of variables declared without one, and
// small typing operations expression typing shares.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vexa {

struct TypeTable;
struct Typer;

// The lower-case names of the builtin calls the typing pass handles itself.
bool IsBuiltinCallName(const std::string& lowerName);
// The type of a call node when it is a builtin call, else 0 (the call is then
// typed as an ordinary call).
int32_t TypeBuiltinCall(Typer& t, int32_t call);
// The type of a builtin function named alone, without parentheses (x =
// width, print dir); 0 for any other identifier.
int32_t BareBuiltinNameType(Typer& t, int32_t ident);
// The result type of the builtin `lowerName` for this call's arguments; 0
// when they do not fit.
int32_t TypeBuiltinStatement(Typer& t, int32_t call, std::string_view lowerName);
// Whether the builtin wins over the declared procedure `calleeSymbol` of the
// same name; its type goes to `type`.
bool PreferBuiltinCall(Typer& t, int32_t call, std::string_view lowerName, int32_t calleeSymbol, int32_t& type);
// Whether some overload of the procedure takes `type` as its first parameter.
bool OverloadTakesType(Typer& t, int32_t procedure, int32_t type);
// The type unqualified with one byref layer removed.
int32_t UnqualifiedNoByref(TypeTable& types, int32_t type);

// The for-each and tuple-destructuring checks over the whole unit.
void TypeForEach(Typer& t);
// Types the variables, constants and fields declared without a type.
void TypeInferredSymbols(Typer& t);

// The results of procedure types written as TYPEOF(expression), which only
// the expression's type gives: set once the declared names are typed.
void TypeProcTypeResults(Typer& t);
// The type an N_TYPEREF node stands for when it is a pointer or 'typeof'
// reference, 0 otherwise (at most 8 levels).
int32_t TypeOfTypeRef(Typer& t, int32_t node, int32_t depth);
// The type of the module variable "__vx_argv__" (zstring ptr ptr), 0 for others.
int32_t ArgvSymbolType(Typer& t, int32_t symbol);
// The member "__vxinvoke" of a user type, 0 when none.
int32_t FindInvokeMember(Typer& t, int32_t type);
// The overload of the symbol's chain declared earliest in the tree.
int32_t EarliestOverloadDecl(Typer& t, int32_t symbol);
// VXA0820 at the node, unless an operand is the error type.
void ReportNoOperator(Typer& t, int32_t node, int32_t op, int32_t left, int32_t right);
// A type's spelling, with tuples written as "(a, b)".
std::string TupleSpelling(Typer& t, int32_t type);
// The first iterator member a type lacks ("IsValid( )", "Value( )", "MoveNext( )"), "" when none.
std::string IteratorProtocolGap(Typer& t, int32_t type);
// The field count of a tuple type (fields "_1", "_2" ...; at least 2), -1 otherwise.
int32_t TupleFieldCount(Typer& t, int32_t type);

}  // namespace vexa
