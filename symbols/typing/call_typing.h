// Call typing and overload resolution: TypeCall (declared in typing.h)
// ranks every overload of a call by the summed cost of its arguments and
// records the choice; the routines here bind procedure references to the
// procedure type their context expects, check user-defined-type arguments,
// find what `procptr` takes, and answer the small type questions that the
// typing of builtin calls asks.
#pragma once

#include <cstdint>
#include <string_view>

namespace vexa {

struct Typer;
struct TypeTable;

// The penalty of an overload reached through its variadic parameter.
inline constexpr int32_t kVariadicPenalty = 5000000;

// Chooses the overload a procedure reference (`@name`, or the argument of a
// one-argument call such as `procptr(name)`) stands for when the context
// expects `target`; the choice is the reference's decision.
void BindProcToTargetType(Typer& t, int32_t node, int32_t target);
// A constructor-style call with one string argument that no constructor
// took: VXA0632 when the type has several constructors that could have.
void CheckStringCtorArgument(Typer& t, int32_t call, int32_t udt, int32_t firstCtor);
// A UDT argument for a UDT parameter it neither is nor derives from, with
// no cast to it: VXA0660 when the parameter type's constructors tie.
void CheckUdtArgumentConversion(Typer& t, int32_t arg, int32_t paramType);
// The member `name` of a UDT ("constructor" and "destructor" mapped).
int32_t FindMemberByName(Typer& t, int32_t type, std::string_view name);
// The procedure `procptr` takes for the reference of the call, 0 if none.
int32_t ProcptrTarget(Typer& t, int32_t reference, int32_t call);
// The overload whose signature equals the procedure type the call's second
// argument names.
int32_t SelectOverloadByProcType(Typer& t, int32_t proc, int32_t call);
// The type a type argument of a builtin call names, 0 if none.
int32_t TypeOfTypeArgument(Typer& t, int32_t node);
// The user `len` operator of a UDT, 0 if none.
int32_t LenOperatorOf(Typer& t, int32_t type);

// Small questions of the builtin-call typing.
bool DerivesFromWstring(Typer& t, int32_t type);
int32_t IntegerVariantOf(TypeTable& types, int32_t type, bool wantUnsigned);
bool IsVirtualName(Typer& t, int32_t node);
// VXA0626 at the first argument when `condition` holds for a call whose
// callee has no symbol.
void ReportTakesString(Typer& t, int32_t call, std::string_view builtin, bool condition);
bool IsAnyPointer(TypeTable& types, int32_t type);
// VXA0627 when a pointer cast crosses between unrelated derived types.
void CheckPointerCastChain(Typer& t, int32_t call, int32_t source, int32_t target);
int32_t SecondArgumentTextKind(Typer& t, int32_t call);
bool IsThisParameter(Typer& t, int32_t node);
bool IsBooleanType(TypeTable& types, int32_t type);
bool IsArithmeticOrEnum(TypeTable& types, int32_t type);

}  // namespace vexa
