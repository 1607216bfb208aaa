// User-defined conversions: costs through constructors and cast operators,
// the choice among scalar, text and pointer casts, and the choice of an
// overload from a chain for a list of argument types.
#include <gtest/gtest.h>

#include <string>

#include "src/base/types.h"
#include "symbols/conversions/arg_costs.h"
#include "symbols/typing/call_typing.h"
#include "symbols/types/conversion_costs.h"
#include "symbols/conversions/text_casts.h"
#include "symbols/conversions/user_conversion_costs.h"
#include "tests/symbols/typed_unit.h"

namespace vexa {
namespace user_conversions_test {

using testing::TypedUnit;

// Checks how a user-defined type converts and how an overload is picked, by exact cost, score and
// status. Each test parses a small source text into its own TypedUnit, finds types or procedures
// by lower-case name, and hands their ids to the function under test. Costs rank candidates, with
// lower being better, while pointer cast scores rank the other way. Many functions answer 0 for no
// symbol and report through out parameters whether that meant no candidate or a tie.
const char* kTypes =
    "type ToInt\n  x as integer\n  declare operator cast() as integer\nend type\n"
    "type TwoInts\n  x as integer\n  declare operator cast() as integer\n  declare operator cast() as const integer\nend type\n"
    "type FromLong\n  x as long\n  declare constructor(v as long)\n  declare constructor(byref o as FromLong)\nend type\n"
    "type Texty\n  x as integer\n  declare operator cast() as zstring ptr\n  declare operator cast() as string\nend type\n"
    "type ZOnly\n  x as integer\n  declare operator cast() as zstring ptr\nend type\n"
    "type ZText\n  x as integer\n  declare operator cast() as string\n  declare operator cast() byref as zstring\nend type\n"
    "type RefText\n  x as integer\n  declare operator cast() byref as zstring\n  declare operator cast() byref as wstring\nend type\n"
    "enum Colour\n  red\nend enum\n";

TEST(UserConversions, CostsThroughCastsAndConstructors) {
  TypedUnit u(kTypes);
  Typer& t = u.typer;
  const int32_t toInt = u.TypeNamed("toint"), twoInts = u.TypeNamed("twoints"), fromLong = u.TypeNamed("fromlong");
  const int32_t colour = u.TypeNamed("colour");
  // Stops here if the lookup failed, because type 0 also yields kNoConversion and would let some
  // refusals below pass for the wrong reason.
  ASSERT_NE(toInt, 0);
  // Not strict: the exact cast is 200000, any other scalar 210000.
  EXPECT_EQ(UserConversionCost(t, toInt, kTyInteger, false), 200000);
  EXPECT_EQ(UserConversionCost(t, toInt, kTyLong, false), 210000);
  // Strict: the exact match is left to the builtin conversion rules.
  EXPECT_EQ(UserConversionCost(t, toInt, kTyInteger, true), kNoConversion);
  // Strictness removes the exact match but leaves the inexact scalar at its usual 210000.
  EXPECT_EQ(UserConversionCost(t, toInt, kTyLong, true), 210000);
  // An enum target is refused here, even though the type has an integer cast.
  EXPECT_EQ(UserConversionCost(t, toInt, colour, true), kNoConversion);
  // Two casts that serve a target equally well convert to nothing.
  EXPECT_EQ(UserConversionCost(t, twoInts, kTyInteger, false), kNoConversion);
  // A converting constructor: 200000 and the argument's cost; never the copy
  // constructor, and nothing to the type itself.
  EXPECT_EQ(UserConversionCost(t, kTyInteger, fromLong, false),
            200000 + ConversionCost(u.types, kTyInteger, kTyLong, false));
  // The constructor route asked directly gives the same figure, so UserConversionCost adds nothing
  // on top of it.
  EXPECT_EQ(ConstructorConversionCost(t, kTyInteger, fromLong),
            200000 + ConversionCost(u.types, kTyInteger, kTyLong, false));
  EXPECT_EQ(UserConversionCost(t, fromLong, fromLong, false), kNoConversion);
  EXPECT_EQ(ConstructorConversionCost(t, fromLong, fromLong), kNoConversion);
  EXPECT_EQ(UserConversionCost(t, 0, kTyInteger, false), kNoConversion);
  // The copy constructor can be found, so the two refusals above do not come from a missing
  // constructor.
  EXPECT_NE(FindCopyConstructor(t, fromLong, false), 0);
}

TEST(UserConversions, CastOperatorCostsToTextPointersAndScalars) {
  TypedUnit u(kTypes);
  Typer& t = u.typer;
  const int32_t texty = u.TypeNamed("texty"), zonly = u.TypeNamed("zonly"), ztext = u.TypeNamed("ztext");
  const int32_t toInt = u.TypeNamed("toint");
  // The cast to string itself beats the zstring one.
  EXPECT_EQ(CastOperatorCost(t, ztext, kTyString), 200000);
  // No cast yields wstring, so a narrow one has to serve, at 2 above the exact fit.
  EXPECT_EQ(CastOperatorCost(t, ztext, kTyWstring), 200002);
  EXPECT_EQ(CastOperatorCost(t, texty, PointerTo(u.types, kTyZstring)), 200000);
  // Adding const to the pointee costs 1 more than the exact pointer type.
  EXPECT_EQ(CastOperatorCost(t, zonly, PointerTo(u.types, TypeQualified(u.types, kTyZstring, kTfConst))), 200001);
  // The zstring pointer cast does not stretch to an any pointer.
  EXPECT_EQ(CastOperatorCost(t, zonly, PointerTo(u.types, kTyAny)), kNoConversion);
  // Scalar targets carry an extra 2 here: 200002 and 210002, where UserConversionCost gives 200000
  // and 210000 for exact and inexact scalars.
  EXPECT_EQ(CastOperatorCost(t, toInt, kTyInteger), 200002);
  EXPECT_EQ(CastOperatorCost(t, toInt, kTyDouble), 210002);
  EXPECT_EQ(CastOperatorCost(t, kTyInteger, kTyDouble), kNoConversion);
  EXPECT_TRUE(HasStringCast(t, texty));
  // A zstring pointer cast alone is enough to count as a string cast.
  EXPECT_TRUE(HasStringCast(t, zonly));
  EXPECT_FALSE(HasStringCast(t, toInt));
}

TEST(UserConversions, ByReferenceTextCastTarget) {
  // Runs on both targets because the code unit of wstring differs: 16 bits on Windows, 32 bits on
  // Linux.
  for (Target target : {kTargetWindowsX64, kTargetLinuxX64}) {
    TypedUnit u(kTypes, target);
    int32_t unit = 0;
    const int32_t cast = CastOperatorTarget(u.typer, u.TypeNamed("reftext"), &unit);
    ASSERT_NE(cast, 0);
    // The type offers both zstring and wstring by reference, and the wide one is chosen.
    EXPECT_EQ(TypeBuiltinOf(u.types, TypeUnqualified(u.types, SymbolAt(u.syms, cast)->type)), kTyWstring);
    EXPECT_EQ(unit, target == kTargetWindowsX64 ? kTyUshort : kTyUlong);
    // A type with a scalar cast has no character target.
    EXPECT_EQ(CastOperatorTarget(u.typer, u.TypeNamed("toint"), &unit), 0);
  }
}

TEST(UserConversions, ScalarPreferenceOrders) {
  // Turns the rank function into a readable list by looking up, for each rank, the codes that hold
  // it. A rank nobody holds drops a name, and a shared rank prints two names in a row, so either
  // error changes the string.
  auto order = [](int32_t source) {
    // The position in this array is the scalar code, so 7 is integer and 14 is single; reordering
    // the names would break the expected lists.
    static const char* kNames[16] = {"boolean", "byte",  "ubyte", "char",    "short", "ushort",  "wchar",    "integer",
                                     "uinteger", "enum", "long",  "ulong",   "longint", "ulongint", "single", "double"};
    std::string s;
    for (int32_t rank = 0; rank < 16; ++rank)
      for (int32_t code = 0; code < 16; ++code)
        if (ScalarPreferenceRank(source, code, 2) == rank) s += std::string(s.empty() ? "" : " ") + kNames[code];
    return s;
  };
  EXPECT_EQ(order(7),
            "integer longint uinteger ulongint long ulong short ushort byte ubyte double single boolean wchar char enum");
  EXPECT_EQ(order(14),
            "single double long ulong integer longint uinteger ulongint short ushort byte ubyte boolean wchar char enum");
  // The size of wchar (code 6) comes from the second argument, while integer (code 7) is 8 even
  // when 2 is passed.
  EXPECT_EQ(ScalarCodeSize(6, 4), 4);
  EXPECT_EQ(ScalarCodeSize(7, 2), 8);
}

TEST(UserConversions, SelectOverloadTotalsAndTies) {
  TypedUnit u(
      "sub f overload(a as integer)\nend sub\nsub f overload(a as double)\nend sub\n"
      "sub g overload(a as integer, b as double)\nend sub\nsub g overload(a as double, b as integer)\nend sub\n"
      "sub v overload(a as integer, b() as integer ...)\nend sub\nsub v overload(a as integer, b as double)\nend sub\n"
      "sub d overload(a as integer, b as integer = 1)\nend sub\nsub d overload(a as string)\nend sub\n");
  Typer& t = u.typer;
  const int32_t f = u.ProcNamed("f"), g = u.ProcNamed("g"), v = u.ProcNamed("v"), d = u.ProcNamed("d");
  // Identifies an overload by its source line. Each declaration takes two lines, so f starts at 1
  // and 3, g at 5 and 7, v at 9 and 11, d at 13 and 15.
  auto line = [&](int32_t s) { return s ? u.Line(SymbolAt(u.syms, s)->declOffset) : 0; };
  int32_t ties = -1;
  EXPECT_EQ(line(SelectOverload(t, f, {kTyInteger}, &ties)), 1);
  EXPECT_EQ(ties, 0);
  EXPECT_EQ(line(SelectOverload(t, f, {kTyDouble}, &ties)), 3);
  // Each overload of g takes one integer exactly and converts the other to double, so the totals
  // are equal and nothing is chosen.
  EXPECT_EQ(SelectOverload(t, g, {kTyInteger, kTyInteger}, &ties), 0);
  EXPECT_EQ(ties, 1);
  // With two integers, converting to the double parameter still beats the variadic overload; a
  // third argument leaves just the variadic one.
  EXPECT_EQ(line(SelectOverload(t, v, {kTyInteger, kTyInteger}, &ties)), 11);
  EXPECT_EQ(line(SelectOverload(t, v, {kTyInteger, kTyInteger, kTyInteger}, &ties)), 9);
  const int32_t array = InternArrayType(u.types, kTyInteger, 1, 4, nullptr);
  // A whole array cannot go to the double parameter, so the variadic overload wins.
  EXPECT_EQ(line(SelectOverload(t, v, {kTyInteger, array}, &ties)), 9);
  // The default value of b lets one argument satisfy the first overload of d.
  EXPECT_EQ(line(SelectOverload(t, d, {kTyInteger}, &ties)), 13);
  EXPECT_EQ(line(SelectOverload(t, d, {kTyString}, &ties)), 15);
  EXPECT_EQ(SelectOverload(t, d, {kTyString, kTyInteger}, &ties), 0);
  // Zero ties beside a zero result means that no overload fits, unlike the ambiguous g, which
  // reported 1.
  EXPECT_EQ(ties, 0);
  EXPECT_EQ(SelectOverload(t, 0, {kTyInteger}, &ties), 0);
}

TEST(UserConversions, ScalarOverloadMatchTakesOnlyScalars) {
  TypedUnit u("sub one(a as integer, b as double = 1)\nend sub\nsub arr(a() as integer)\nend sub\n"
              "sub two overload(a as integer)\nend sub\nsub two overload(a as string)\nend sub\n");
  Typer& t = u.typer;
  // The omitted b has a default, and long converts to integer.
  EXPECT_EQ(ScalarOverloadMatch(t, u.ProcNamed("one"), {kTyLong}), u.ProcNamed("one"));
  EXPECT_EQ(ScalarOverloadMatch(t, u.ProcNamed("one"), {kTyString}), 0);
  EXPECT_EQ(ScalarOverloadMatch(t, u.ProcNamed("one"), {kTyLong, kTyLong, kTyLong}), 0);
  EXPECT_EQ(ScalarOverloadMatch(t, u.ProcNamed("arr"), {kTyLong}), 0);
  // The chain holds two overloads and gives no match, although the first one takes an integer.
  EXPECT_EQ(ScalarOverloadMatch(t, u.ProcNamed("two"), {kTyLong}), 0);
}

}  // namespace user_conversions_test
}  // namespace vexa

namespace vexa {
namespace user_conversions_test {

// The pairs in TwoStrings and SamePtrs differ only in const or in the sign of the pointee, which
// makes choosing between them the interesting case.
const char* kCastTypes =
    "type TwoStrings\n  x as integer\n  declare operator cast() as string\n  declare operator cast() as const string\nend type\n"
    "type ZPtr\n  x as integer\n  declare operator cast() as zstring ptr\nend type\n"
    "type StrDbl\n  x as integer\n  declare operator cast() as string\n  declare operator cast() as double\nend type\n"
    "type Ptrs\n  x as integer\n  declare operator cast() as long ptr\n  declare operator cast() as any ptr\nend type\n"
    "type SamePtrs\n  x as integer\n  declare operator cast() as long ptr\n  declare operator cast() as ulong ptr\nend type\n";

TEST(UserConversions, StringCastChoice) {
  TypedUnit u(kCastTypes);
  Typer& t = u.typer;
  int32_t status = -1, kind = -1;
  EXPECT_EQ(ChooseStringCast(t, u.TypeNamed("twostrings"), 1, &status, &kind), 0);
  EXPECT_EQ(status, 2);
  EXPECT_NE(ChooseStringCast(t, u.TypeNamed("zptr"), 1, &status, &kind), 0);
  // Status 3 comes with a usable cast that is just a character pointer; 0 is a clean fit, 1 means
  // no cast and 2 a tie.
  EXPECT_EQ(status, 3);
  EXPECT_EQ(kind, 4);
  EXPECT_TRUE(TextCastIsPlainPointer(t, u.TypeNamed("zptr")));
  const int32_t chosen = ChooseStringCast(t, u.TypeNamed("strdbl"), 1, &status, &kind);
  ASSERT_NE(chosen, 0);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(UdtStringCastType(t, u.TypeNamed("strdbl")), kTyString);
  // The pointer cast chosen above does not count as a string type here, so the answer is 0.
  EXPECT_EQ(UdtStringCastType(t, u.TypeNamed("zptr")), 0);
  EXPECT_EQ(ChooseStringCast(t, kTyInteger, 1, &status, &kind), 0);
  EXPECT_EQ(status, 1);
  // Narrow text through a cast that is not clean: no user conversion to
  // string, except in strict resolution for a plain character pointer.
  EXPECT_EQ(UserConversionCost(t, u.TypeNamed("zptr"), kTyString, false), kNoConversion);
  EXPECT_EQ(UserConversionCost(t, u.TypeNamed("zptr"), kTyString, true), 210000);
}

TEST(UserConversions, PointerCastChoice) {
  TypedUnit u(kCastTypes);
  Typer& t = u.typer;
  TypeTable& ty = u.types;
  const int32_t ptrs = u.TypeNamed("ptrs"), same = u.TypeNamed("sameptrs");
  const int32_t longPtr = PointerTo(ty, kTyLong), anyPtr = PointerTo(ty, kTyAny);
  // The first type is what the cast yields, the second what is wanted. Scores fall from 5000 for
  // the same type to 4000 for added const and 3000 for an any pointer.
  EXPECT_EQ(PointerCastScore(t, longPtr, longPtr), 5000);
  EXPECT_EQ(PointerCastScore(t, PointerTo(ty, TypeQualified(ty, kTyLong, kTfConst)), longPtr), 4000);
  EXPECT_EQ(PointerCastScore(t, anyPtr, longPtr), 3000);
  // A pointee of equal size and other sign loses 10 points for each step of its preference rank.
  EXPECT_EQ(PointerCastScore(t, PointerTo(ty, kTyUlong), longPtr), 3000 - 10 * ScalarPreferenceRank(11, 10, 4));
  // A 16-bit pointee cannot stand in for a 32-bit one, so the score is 0.
  EXPECT_EQ(PointerCastScore(t, PointerTo(ty, kTyShort), longPtr), 0);
  EXPECT_EQ(PointerCastScore(t, kTyLong, longPtr), 0);
  int32_t n = 0, best = 0, ties = 0;
  const int32_t chosen = SearchUserConversion(t, ptrs, longPtr, &n, &best, &ties);
  ASSERT_NE(chosen, 0);
  EXPECT_EQ(TypeUnqualified(ty, SymbolAt(u.syms, chosen)->type), longPtr);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(best, 5000);
  // The count includes the winner: long ptr scores 5000 and any ptr 3000, giving 1, where
  // SelectOverload reports 0 for a sole winner.
  EXPECT_EQ(ties, 1);
  EXPECT_TRUE(IsChosenPointerCast(t, ptrs, chosen, longPtr));
  EXPECT_EQ(PointerCastCheck(t, ptrs, longPtr), 0);
  // Without a target the any-pointer cast serves.
  EXPECT_EQ(TypeUnqualified(ty, SymbolAt(u.syms, SearchUserConversion(t, ptrs, 0, nullptr, nullptr, nullptr))->type),
            anyPtr);
  EXPECT_EQ(PointerCastCheck(t, same, PointerTo(ty, kTyDouble)), 1);
  // A cast is still returned although the check reports 1, so a nonzero result alone does not
  // prove that the pointer type fits.
  EXPECT_NE(ResolveUserConversion(t, same, PointerTo(ty, kTyDouble)), 0);
  // The target is no pointer, so the check does not apply and answers -1.
  EXPECT_EQ(PointerCastCheck(t, u.TypeNamed("zptr"), kTyLong), -1);
  EXPECT_EQ(UserConversionCost(t, ptrs, longPtr, false), 200000);
}

}  // namespace user_conversions_test
}  // namespace vexa
