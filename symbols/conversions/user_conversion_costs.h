// Conversions that user-defined types provide (constructors taking one
// argument, cast operators) with their costs and tie rules, and the choice
// of one overload from a chain for a list of argument types.
//
// Costs are on the scale of the conversion costs: user-defined conversions
// lie in the band from 200000 upward, above every builtin conversion and
// below kNoConversion. A cast overload's result counts as returned by
// reference when its declaration node carries the byref flag or its
// declaration flags carry kModByrefResult.
//
// Scalar preference codes rank casts among scalar types: 0 boolean, 1 byte,
// 2 ubyte, 3 zstring character, 4 short, 5 ushort, 6 wstring character,
// 7 integer, 8 uinteger, 9 enum, 10 long, 11 ulong, 12 longint,
// 13 ulongint, 14 single, 15 double (14 and 15 the float class).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace vexa {

struct Typer;
struct TypeTable;

// The member `name` declared in the UDT itself (not its bases), 0 if none.
int32_t FindUdtMember(Typer& t, int32_t type, std::string_view name);

// The cost of converting a value of `source` to `target` through a
// constructor or a cast operator; kNoConversion when there is none.
int32_t UserConversionCost(Typer& t, int32_t source, int32_t target, bool strict);
// 200000 + the best converting constructor's argument cost, or kNoConversion.
int32_t ConstructorConversionCost(Typer& t, int32_t source, int32_t target);
int32_t CastOperatorCost(Typer& t, int32_t source, int32_t target);
// One of the UDT's casts yields a string kind (or a pointer to one).
bool HasStringCast(Typer& t, int32_t udt);
// The cast that serves the scalar target best; `count` receives the number
// of casts that share the best preference.
int32_t BestScalarCast(Typer& t, int32_t udt, int32_t target, int32_t* count);
// The cast chosen for a scalar target (0: any scalar), 0 when none.
int32_t HasCastTo(Typer& t, int32_t udt, int32_t target);
// For a UDT without scalar casts, the by-reference cast to a character
// string; `charType` receives the character's integer type.
int32_t CastOperatorTarget(Typer& t, int32_t udt, int32_t* charType);

// Pointer casts: the best-scored cast of the UDT to the pointer target
// (0: any pointer), with the number of pointer casts, the best score and the
// number of casts at that score.
int32_t SearchUserConversion(Typer& t, int32_t udt, int32_t target, int32_t* pointerCasts, int32_t* bestScore,
                             int32_t* ties);
int32_t ResolveUserConversion(Typer& t, int32_t udt, int32_t target);
// -1 no pointer casts (or not a UDT and a pointer), 1 none fits, 0 one
// best, 2 several share the best score.
int32_t PointerCastCheck(Typer& t, int32_t udt, int32_t target);
bool IsChosenPointerCast(Typer& t, int32_t udt, int32_t cast, int32_t target);
bool PointerCastNotAnyMatch(Typer& t, int32_t result, int32_t target);
int32_t PointerCastScore(Typer& t, int32_t result, int32_t target);

// The procedure of the overload chain starting at `firstOverload` that the
// argument types choose, 0 when none or when the choice is a tie (`ties`,
// when given, receives the count of equal best candidates).
int32_t SelectOverload(Typer& t, int32_t firstOverload, const std::vector<int32_t>& argTypes, int32_t* ties);
// A lone non-generic procedure whose scalar parameters take the scalar
// arguments; the procedure or 0.
int32_t ScalarOverloadMatch(Typer& t, int32_t proc, const std::vector<int32_t>& argTypes);
int32_t FindCopyConstructor(Typer& t, int32_t udt, bool allowDefaults);
// Callable with one argument: one parameter, or more with defaults after it.
bool TakesOneArgument(Typer& t, int32_t proc);

// An enum or a builtin from byte to boolean (unqualified, through byref).
bool IsScalarType(TypeTable& types, int32_t type);
// Both {string, zstring} or both {wstring, ustring}.
bool SameTextFamily(TypeTable& types, int32_t a, int32_t b);
bool ScalarCastInexact(TypeTable& types, int32_t result, int32_t target);
// The scalar preference code of a type, -1 when it has none.
int32_t ScalarCode(TypeTable& types, int32_t type);
// Position (0 best) of code `target` in the preference order for `source`.
int32_t ScalarPreferenceRank(int32_t source, int32_t target, int32_t wcharBytes);
int32_t ScalarCodeSize(int32_t code, int32_t wcharBytes);
// 1 (boolean) to 15 (uint128) for scalar types through one byref level, 0 otherwise.
int32_t ScalarRankOf(const TypeTable& types, int32_t type);

}  // namespace vexa
