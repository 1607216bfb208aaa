// Argument costs: literal text, constant zeros, enums and whole arrays, the
// classifiers behind them, and the refusals of implicit conversions.
#include <gtest/gtest.h>

#include <string>

#include "src/base/types.h"
#include "symbols/conversions/arg_costs.h"
#include "symbols/types/conversion_costs.h"
#include "tests/symbols/typed_unit.h"

namespace vexa {
namespace arg_costs_test {

using testing::TypedUnit;

// One expression a line from line 10 on, after the declarations.
const char* kUnit =
    "sub sink(p as any ptr, byref q as any ptr)\nend sub\n"   // 1
    "enum E\n  a\nend enum\n"                                  // 3
    "const z as long = 0\n"                                    // 6
    "dim v as long\n"                                          // 7
    "dim arr(3) as integer\n"                                  // 8
    "dim e as E\n"                                             // 9
    "print \"abc\"\n"                                          // 10
    "print z\n"                                                // 11
    "print v\n"                                                // 12
    "print e\n"                                                // 13
    "sink(arr(), 0)\n"                                         // 14
    "print 1 + -1\n"                                           // 15
    "print 2 * 3\n"                                            // 16
    "print 4 / 2\n"                                            // 17
    "print (0)\n"                                              // 18
    "print \"a\" + \"b\"\n"                                    // 19
    "print \"a\" & 1\n"                                        // 20
    "print 1 + 2\n"                                            // 21
    "print \"a\" + 1\n"                                        // 22
    "print cint(0)\n"                                          // 23
    "print cptr(any ptr, 0)\n"                                 // 24
    "print clng(1)\n"                                          // 25
    "print sqr(0)\n"                                           // 26
    "print !\"\\u00e9\"\n"                                     // 27
    "print !\"\\u00e9\" & \"a\"\n"                             // 28
    "print !\"a\\n\"\n";                                       // 29

struct ArgUnit : TypedUnit {
  ArgUnit() : TypedUnit(kUnit) {}
  // The outermost expression of a line: the node with the highest number
  // among the line's expression nodes (the parser numbers children first).
  int32_t ExprOn(int32_t line) {
    int32_t found = 0;
    for (int32_t n = 1; n <= NodeCount(run.tree); ++n) {
      const uint16_t k = NodeKindAt(run.tree, n);
      if (NodeKindClass(k) == 0 && Line(static_cast<int32_t>(NodeOffsetAt(run.tree, n))) == line &&
          NodeOffsetAt(run.tree, n) > 0 && found < n && k != N_TYPEREF)
        found = n;
    }
    return found;
  }
  int32_t Param(int32_t index) {
    int32_t seen = 0;
    for (int32_t n = 1; n <= NodeCount(run.tree); ++n)
      if (NodeKindAt(run.tree, n) == N_PARAM && seen++ == index) return n;
    return 0;
  }
};

TEST(ArgCosts, ConstIntegerValues) {
  ArgUnit u;
  struct Case {
    int32_t line;
    int32_t result;
    int64_t value;
  } cases[] = {
      {11, kConstZero, 0},    {12, kConstNotConstant, 0}, {15, kConstZero, 0},      {16, kConstNonzero, 6},
      {17, kConstUncertain, 0}, {18, kConstZero, 0},      {23, kConstZero, 0},      {24, kConstZero, 0},
      {25, kConstNonzero, 1}, {26, kConstNotConstant, 0}, {10, kConstNotConstant, 0},
  };
  for (const Case& c : cases) {
    int64_t value = -7;
    EXPECT_EQ(ConstIntegerValue(u.typer, u.ExprOn(c.line), &value), c.result) << "line " << c.line;
    if (c.result <= kConstNonzero) {
      EXPECT_EQ(value, c.value) << "line " << c.line;
    }
  }
}

TEST(ArgCosts, LiteralTextKinds) {
  ArgUnit u;
  const std::pair<int32_t, int32_t> cases[] = {{10, 1}, {11, 3}, {16, 0}, {18, 3}, {19, 1}, {20, 1},
                                                {21, 0}, {12, 0}, {22, 0}, {27, 2}, {28, 2}, {29, 1}};
  for (const auto& [line, kind] : cases) EXPECT_EQ(LiteralTextKind(u.typer, u.ExprOn(line)), kind) << "line " << line;
  TypeTable& ty = u.types;
  EXPECT_TRUE(IsTextParameter(ty, PointerTo(ty, kTyZstring)));
  EXPECT_TRUE(IsTextParameter(ty, ByrefTo(ty, kTyString)));
  EXPECT_TRUE(IsTextParameter(ty, kTyWstring));
  EXPECT_FALSE(IsTextParameter(ty, PointerTo(ty, kTyString)));
  EXPECT_FALSE(IsTextParameter(ty, kTyInteger));
}

TEST(ArgCosts, ArgumentCostRules) {
  ArgUnit u;
  Typer& t = u.typer;
  TypeTable& ty = u.types;
  const int32_t zptr = PointerTo(ty, kTyZstring), anyPtr = PointerTo(ty, kTyAny);
  const int32_t byvalParam = u.Param(0), byrefParam = u.Param(1);
  ASSERT_NE(byrefParam, 0);
  // Literal text passed for a character pointer costs as that character string.
  EXPECT_EQ(ArgumentCost(t, u.ExprOn(10), 0, kTyString, zptr, false), 50);
  // Wide literal text costs as wstring: cheap for a wstring pointer.
  EXPECT_EQ(ArgumentCost(t, u.ExprOn(27), 0, kTyString, PointerTo(ty, kTyWstring), false), 50);
  EXPECT_EQ(ArgumentCost(t, u.ExprOn(10), 0, kTyString, PointerTo(ty, kTyWstring), false),
            ConversionCost(ty, kTyZstring, PointerTo(ty, kTyWstring), false));
  // A long zero becomes a pointer; a long variable does not.
  EXPECT_EQ(ConversionCost(ty, kTyLong, anyPtr, false), kNoConversion);
  EXPECT_EQ(ArgumentCost(t, u.ExprOn(11), byvalParam, kTyLong, anyPtr, false), 50000);
  EXPECT_EQ(ArgumentCost(t, u.ExprOn(12), byvalParam, kTyLong, anyPtr, false), kNoConversion);
  EXPECT_EQ(ArgumentCost(t, u.ExprOn(11), byrefParam, kTyLong, anyPtr, false), kNoConversion);
  // An enum value reaches a pointer unless the parameter is byref.
  const int32_t e = u.TypeNamed("e");
  EXPECT_EQ(ArgumentCost(t, u.ExprOn(13), byvalParam, e, anyPtr, false), 50000);
  EXPECT_EQ(ArgumentCost(t, u.ExprOn(13), byrefParam, e, anyPtr, false), kNoConversion);
  // A whole array is never costed.
  const int32_t call = u.NodeOnLine(N_CALL, 14);
  const int32_t wholeArray = ItemAt(u.run.tree, ListOfNode(u.run.tree, call).start);
  EXPECT_TRUE(IsUncostableArgument(t, wholeArray));
  EXPECT_FALSE(IsUncostableArgument(t, u.ExprOn(11)));
  EXPECT_EQ(ArgumentCost(t, wholeArray, byvalParam, kTyInteger, kTyInteger, false), kNoConversion);
  EXPECT_EQ(ArgumentCost(t, u.ExprOn(11), 0, 0, kTyInteger, false), kNoConversion);
  // A possible cost is never changed by the zero rule.
  EXPECT_EQ(ZeroConstantCost(t, u.ExprOn(11), byvalParam, kTyLong, anyPtr, 77), 77);
  EXPECT_EQ(ZeroConstantCost(t, u.ExprOn(23), byvalParam, anyPtr, kTyLong, kNoConversion), 50000);
}

TEST(ArgCosts, ImplicitConversionRefusals) {
  ArgUnit u;
  Typer& t = u.typer;
  TypeTable& ty = u.types;
  const int32_t anyPtr = PointerTo(ty, kTyAny);
  // A numeric variable for a pointer is refused; a zero constant is not.
  EXPECT_TRUE(ImplicitConversionRefused(t, kTyLong, anyPtr, false, u.ExprOn(12)));
  EXPECT_FALSE(ImplicitConversionRefused(t, kTyLong, anyPtr, false, u.ExprOn(11)));
  // A pointer for a number: never for floating types, only a zero constant otherwise.
  EXPECT_TRUE(ImplicitConversionRefused(t, anyPtr, kTyDouble, false, u.ExprOn(11)));
  EXPECT_FALSE(ImplicitConversionRefused(t, anyPtr, kTyLong, false, u.ExprOn(11)));
  EXPECT_TRUE(ImplicitConversionRefused(t, anyPtr, kTyLong, false, u.ExprOn(12)));
  // Text targets other than string take the caller's default.
  EXPECT_TRUE(ImplicitConversionRefused(t, anyPtr, kTyZstring, true, u.ExprOn(12)));
  EXPECT_FALSE(ImplicitConversionRefused(t, anyPtr, kTyZstring, false, u.ExprOn(12)));
  EXPECT_FALSE(ImplicitConversionRefused(t, kTyInteger, kTyDouble, false, u.ExprOn(12)));
  EXPECT_EQ(ParamCount(t, u.ProcNamed("sink")), 2);
  EXPECT_EQ(ParamCount(t, u.ProcNamed("v")), -1);
  EXPECT_EQ(TypeUnqualified(ty, ParamTypeAt(t, u.ProcNamed("sink"), 1)), anyPtr);
  EXPECT_EQ(ParamTypeAt(t, u.ProcNamed("sink"), 2), 0);
}

}  // namespace arg_costs_test
}  // namespace vexa
