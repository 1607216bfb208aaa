// The routines around call typing: procedure references bound to the
// procedure type their context expects, procptr targets, the checks of
// constructor-style and user-type arguments, type arguments, the dimension
// count a redim gives, and the small type questions of builtin calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/base/types.h"
#include "symbols/typing/call_typing.h"
#include "symbols/conversions/text_casts.h"
#include "symbols/typer/typer_access.h"
#include "symbols/conversions/user_conversion_costs.h"
#include "tests/symbols/typed_unit.h"

namespace vexa {
namespace call_helpers_test {

using testing::TypedUnit;

const char* kUnit =
    "sub cb overload(a as long)\nend sub\n"                                               // 1
    "sub cb overload(a as double)\nend sub\n"                                             // 3
    "dim p as sub(byval a as double)\n"                                                   // 5
    "p = @cb\n"                                                                           // 6
    "type S\n  x as integer\n  declare constructor(v as integer)\n"                       // 7
    "  declare constructor(v as long)\nend type\n"                                        // 10
    "type Conv\n  x as integer\n  declare operator cast() as double\nend type\n"          // 12
    "type Base\n  x as integer\nend type\n"                                               // 16
    "type Kid extends Base\n  y as integer\nend type\n"                                   // 19
    "dim arr() as integer\n"                                                              // 22
    "redim arr(3, 4)\n"                                                                   // 23
    "dim cv as Conv\n"                                                                    // 24
    "print S(\"x\")\n"                                                                    // 25
    "print cv\n"                                                                          // 26
    "dim q as any ptr = procptr(cb, sub(byval a as double))\n";                           // 27

TEST(CallHelpers, ProcedureReferencesTakeTheOverloadTheirTypeNames) {
  TypedUnit u(kUnit);
  Typer& t = u.typer;
  const Symbol* p = SymbolAt(u.syms, u.FindId(u.ModuleScopeId(), "p"));
  ASSERT_TRUE(p && p->type);
  const int32_t addr = u.NodeOnLine(N_ADDROF, 6);
  ASSERT_NE(addr, 0);
  BindProcToTargetType(t, addr, p->type);
  const int32_t ref = UnaryOfNode(u.run.tree, addr).operand;
  const Symbol* chosen = SymbolAt(u.syms, NodeDecision(u.info, ref));
  ASSERT_TRUE(chosen) << u.TypingMessages();
  EXPECT_EQ(u.Line(chosen->declOffset), 3);
  // `@cb` now has the type of the overload it stands for.
  EXPECT_EQ(u.TypeText(addr), "sub( as double ) ptr");
  // A target that is not a procedure type binds nothing.
  SetNodeDecision(u.info, ref, 0);
  BindProcToTargetType(t, addr, kTyLong);
  EXPECT_EQ(NodeDecision(u.info, ref), 0);
  // procptr with a procedure type picks by signature.
  const int32_t call = u.NodeOnLine(N_CALL, 27);
  ASSERT_NE(call, 0);
  const int32_t target = ProcptrTarget(t, ItemAt(u.run.tree, ListOfNode(u.run.tree, call).start), call);
  ASSERT_NE(target, 0) << u.TypingMessages();
  EXPECT_EQ(u.Line(SymbolAt(u.syms, target)->declOffset), 3);
}

// A type name applied to arguments calls the type's own constructors; a
// base type's constructors are not the derived type's.
TEST(CallHelpers, ConstructorCallsChooseAmongTheTypesOwnConstructors) {
  TypedUnit u(
      "type B\n x as integer\n declare constructor(v as integer)\nend type\n"
      "type D extends B\n y as integer\nend type\n"
      "print B(1)\nprint D(1)\n");
  const Symbol* chosen = SymbolAt(u.syms, NodeDecision(u.info, u.NodeOn(8, N_CALL)));
  ASSERT_TRUE(chosen);
  EXPECT_EQ(u.DeclLine(NodeDecision(u.info, u.NodeOn(8, N_CALL))), 3);
  EXPECT_EQ(NodeDecision(u.info, u.NodeOn(9, N_CALL)), 0);
}

TEST(CallHelpers, ConstructorAndUserTypeArgumentChecks) {
  TypedUnit u(kUnit);
  Typer& t = u.typer;
  const int32_t s = u.TypeNamed("s");
  const int32_t call = u.NodeOnLine(N_CALL, 25);
  ASSERT_NE(call, 0);
  // The typing pass has already checked the constructor call; asking again
  // reports nothing more.
  const std::string before = u.TypingMessages();
  EXPECT_EQ(before, "VXA0632 no overload of 'S' matches these arguments");
  CheckStringCtorArgument(t, call, s, FindUdtMember(t, s, "__ctor"));
  CheckStringCtorArgument(t, call, s, FindUdtMember(t, s, "__ctor"));
  // The conversion of a Conv to S ties between the two constructors.
  CheckUdtArgumentConversion(t, u.NodeOnLine(N_IDENT, 26), s);
  // A derived value needs no conversion to its base.
  CheckUdtArgumentConversion(t, u.NodeOnLine(N_IDENT, 26), u.TypeNamed("conv"));
  EXPECT_EQ(u.TypingMessages(), before + "\nVXA0660 the call to 'S' matches more than one overload");
}

TEST(CallHelpers, RedimGivesTheDimensionCount) {
  TypedUnit u(kUnit);
  const int32_t arr = u.FindId(u.ModuleScopeId(), "arr");
  EXPECT_EQ(FirstRedimBoundCount(u.typer, arr), 2);
  EXPECT_EQ(FirstRedimBoundCount(u.typer, u.FindId(u.ModuleScopeId(), "cv")), 0);
  EXPECT_EQ(FirstRedimBoundCount(u.typer, 0), 0);
}

TEST(CallHelpers, SmallTypeQuestions) {
  TypedUnit u(kUnit);
  Typer& t = u.typer;
  TypeTable& ty = u.types;
  EXPECT_EQ(IntegerVariantOf(ty, kTyLong, true), kTyUlong);
  EXPECT_EQ(IntegerVariantOf(ty, kTyUlongint, false), kTyLongint);
  EXPECT_EQ(IntegerVariantOf(ty, kTyInt128, true), kTyUint128);
  EXPECT_EQ(IntegerVariantOf(ty, PointerTo(ty, kTyDouble), true), kTyUlongint);
  EXPECT_EQ(IntegerVariantOf(ty, kTyZstring, false), kTyByte);
  EXPECT_EQ(IntegerVariantOf(ty, kTyWstring, false), kTyLong);
  EXPECT_EQ(IntegerVariantOf(ty, kTyWstring, true), kTyWstring);
  EXPECT_TRUE(IsAnyPointer(ty, PointerTo(ty, PointerTo(ty, kTyAny))));
  EXPECT_FALSE(IsAnyPointer(ty, PointerTo(ty, kTyLong)));
  EXPECT_TRUE(IsArithmeticOrEnum(ty, kTyDouble));
  EXPECT_FALSE(IsArithmeticOrEnum(ty, kTyBoolean));
  EXPECT_TRUE(IsBooleanType(ty, kTyBoolean));
  EXPECT_FALSE(DerivesFromWstring(t, u.TypeNamed("kid")));
  EXPECT_EQ(TypeOfTypeArgument(t, 0), 0);
  EXPECT_EQ(FindMemberByName(t, u.TypeNamed("s"), "Constructor"), FindUdtMember(t, u.TypeNamed("s"), "__ctor"));
  // A cast between pointers to unrelated types of a derivation chain.
  const std::string before = u.TypingMessages();
  const int32_t call = u.NodeOnLine(N_CALL, 27);
  CheckPointerCastChain(t, call, PointerTo(ty, u.TypeNamed("kid")), PointerTo(ty, u.TypeNamed("conv")));
  CheckPointerCastChain(t, call, PointerTo(ty, u.TypeNamed("kid")), PointerTo(ty, u.TypeNamed("base")));
  EXPECT_EQ(u.TypingMessages(), before + (before.empty() ? "" : "\n") +
                                    "VXA0627 a pointer to a derived type casts only along its own chain");
}

// Parameter and argument lists keep up to eight items in place and move to
// the heap past that; every length must read, shrink, grow and copy alike.
TEST(NodeList, KeepsItemsAcrossItsInlineRoom) {
  const size_t lengths[] = {0, 1, 7, 8, 9, 16, 30};
  for (size_t n : lengths) {
    SCOPED_TRACE(n);
    NodeList list;
    std::vector<int32_t> expect;
    for (size_t i = 0; i < n; ++i) {
      list.push_back(static_cast<int32_t>(100 + i));
      expect.push_back(static_cast<int32_t>(100 + i));
    }
    ASSERT_EQ(list.size(), n);
    EXPECT_EQ(list.empty(), n == 0);
    EXPECT_EQ(std::vector<int32_t>(list.begin(), list.end()), expect);
    const NodeList copy = list;
    EXPECT_EQ(std::vector<int32_t>(copy.begin(), copy.end()), expect);
    // Shrinking to half and growing again past the room gives the same reads.
    while (list.size() > n / 2) {
      EXPECT_EQ(list.back(), expect.back());
      list.pop_back();
      expect.pop_back();
    }
    for (size_t i = 0; i < 10; ++i) {
      list.push_back(static_cast<int32_t>(500 + i));
      expect.push_back(static_cast<int32_t>(500 + i));
    }
    ASSERT_EQ(list.size(), expect.size());
    for (size_t i = 0; i < expect.size(); ++i) EXPECT_EQ(list[i], expect[i]);
    NodeList assigned;
    assigned.push_back(1);
    assigned = list;
    EXPECT_EQ(std::vector<int32_t>(assigned.begin(), assigned.end()), expect);
    list.clear();
    EXPECT_TRUE(list.empty());
  }
}

}  // namespace call_helpers_test
}  // namespace vexa
