// The operand questions of expression typing and call resolution: derived
// comparisons, address-of and `this` operands, enum values used as enums,
// the overload a bare name means, and which user types convert only to
// scalars or can be constructed from a value.
#include <gtest/gtest.h>

#include <string>

#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/derive_set.h"
#include "symbols/typing/operand_types.h"
#include "tests/symbols/typed_unit.h"

namespace vexa {
namespace operand_types_test {

using testing::TypedUnit;

const char* kUnit =
    "type Eq\n  derive equal\n  x as integer\nend type\n"                                    // 1
    "type Ord\n  derive equal, order\n  x as integer\nend type\n"                            // 5
    "type ToInt\n  x as integer\n  declare operator cast() as integer\nend type\n"           // 9
    "type Texty\n  x as integer\n  declare operator cast() as string\nend type\n"            // 13
    "type Plain\n  x as integer\nend type\n"                                                 // 17
    "type Kid extends ToInt\n  y as integer\nend type\n"                                     // 20
    "type Built\n  x as integer\n  declare constructor(v as long)\nend type\n"              // 23
    "enum Colour\n  red\nend enum\n"                                                         // 27
    "function f overload(x as integer) as integer\n return x\nend function\n"               // 30
    "function f overload() as integer\n return 0\nend function\n"                           // 33
    "dim s as string\n"                                                                      // 36
    "dim c as Colour\n"                                                                      // 37
    "const k = \"lit\"\n"                                                                    // 38
    "print f\n"                                                                              // 39
    "print c\n"                                                                              // 40
    "print s\n"                                                                              // 41
    "print k\n"                                                                              // 42
    "type Wrap\n  x as integer\n  declare operator cast() as Plain\nend type\n";                // 43

TEST(OperandTypes, DerivedComparisons) {
  TypedUnit u(kUnit);
  Typer& t = u.typer;
  const int32_t eq = u.TypeNamed("eq"), ord = u.TypeNamed("ord");
  ASSERT_NE(eq, 0);
  int32_t result = 0;
  // A const qualifier on one side does not make the operands different types, and the comparison's
  // type comes back through the last argument.
  EXPECT_TRUE(DerivedCompareType(t, TK_EQ, eq, TypeQualified(u.types, eq, kTfConst), &result));
  EXPECT_EQ(result, kTyBoolean);
  // `Eq` derives equality alone, so an ordering operator finds nothing to use.
  EXPECT_FALSE(DerivedCompareType(t, TK_LT, eq, eq, &result));
  // `Ord` derives order as well, and a byref operand counts as the type it refers to.
  EXPECT_TRUE(DerivedCompareType(t, TK_GE, ord, ByrefTo(u.types, ord), &result));
  // Both types derive equality, but a derived comparison needs the same type on both sides.
  EXPECT_FALSE(DerivedCompareType(t, TK_EQ, eq, ord, &result));
  // Addition is no comparison, whatever the type derives.
  EXPECT_FALSE(DerivedCompareType(t, TK_PLUS, ord, ord, &result));
  // The result is a bit set: `Ord` gives both bits, while a type with no derive line gives 0.
  EXPECT_EQ(DerivedTypeChain(t, ord, nullptr), kDeriveSetEqual | kDeriveSetOrder);
  EXPECT_EQ(DerivedTypeChain(t, u.TypeNamed("plain"), nullptr), 0);
}

TEST(OperandTypes, AddressOfAndThis) {
  TypedUnit u(kUnit);
  Typer& t = u.typer;
  TypeTable& ty = u.types;
  const int32_t s = u.NodeOnLine(N_IDENT, 41), k = u.NodeOnLine(N_IDENT, 42);
  ASSERT_NE(s, 0);
  // The address of constant text is a zstring pointer; of a variable a
  // pointer to its type.
  EXPECT_EQ(AddressOfType(t, k, kTyString), PointerTo(ty, kTyZstring));
  EXPECT_EQ(AddressOfType(t, s, kTyString), PointerTo(ty, kTyString));
  // An operand without a type (0) yields no address type, rather than a pointer to nothing.
  EXPECT_EQ(AddressOfType(t, s, 0), 0);
  // `s` is an ordinary variable name, so the pointer type handed in comes back unchanged.
  EXPECT_EQ(ThisOperandType(t, s, PointerTo(ty, kTyString)), PointerTo(ty, kTyString));
  EXPECT_FALSE(IsProcValueCall(t, s, PointerTo(ty, kTyString)));
}

TEST(OperandTypes, EnumValueMembersReportOnce) {
  TypedUnit u(kUnit);
  Typer& t = u.typer;
  const int32_t c = u.NodeOnLine(N_IDENT, 40);
  const int32_t colour = u.TypeNamed("colour");
  EXPECT_TRUE(CheckEnumValueMember(t, c, colour));
  // The second call for the same node still answers true but adds no message; the comparison below
  // covers the whole text, so a repeated report would fail it.
  EXPECT_TRUE(CheckEnumValueMember(t, c, colour));
  // Integer is not an enum type, so the answer is false and nothing is reported.
  EXPECT_FALSE(CheckEnumValueMember(t, c, kTyInteger));
  EXPECT_EQ(u.TypingMessages(), "VXA0835 'c' is a value of an enum type, not the enum, so it has no members");
}

TEST(OperandTypes, ParameterlessOverloadOfABareName) {
  TypedUnit u(kUnit);
  Typer& t = u.typer;
  const int32_t name = u.NodeOnLine(N_IDENT, 39);
  const int32_t first = u.ProcNamed("f");
  ASSERT_NE(first, 0);
  const int32_t picked = PickParameterlessOverload(t, first, name);
  ASSERT_NE(picked, first);
  EXPECT_EQ(u.Line(SymbolAt(u.syms, picked)->declOffset), 33);
  // The choice is also written to the name's node, so code that reads the node's symbol later sees
  // the same overload.
  EXPECT_EQ(NodeSymbol(u.info, name), picked);
  // Not a procedure with overloads: unchanged.
  EXPECT_EQ(PickParameterlessOverload(t, picked, u.NodeOnLine(N_IDENT, 41)), picked);
}

TEST(OperandTypes, ScalarCastsAndConstruction) {
  TypedUnit u(kUnit);
  Typer& t = u.typer;
  const int32_t toInt = u.TypeNamed("toint"), texty = u.TypeNamed("texty"), plain = u.TypeNamed("plain");
  const int32_t kid = u.TypeNamed("kid"), built = u.TypeNamed("built");
  EXPECT_TRUE(CastsOnlyToScalars(t, toInt));
  EXPECT_TRUE(CastsOnlyToScalars(t, texty));  // a string is a builtin too
  // The one cast of `Wrap` gives `Plain`, a user type, which is enough to make the answer false.
  EXPECT_FALSE(CastsOnlyToScalars(t, u.TypeNamed("wrap")));
  // A type with no casts at all also answers true, since none of them leads to a user type. True
  // therefore does not mean that a cast exists; ScalarCastsAvailable below refuses `Plain` for
  // that reason.
  EXPECT_TRUE(CastsOnlyToScalars(t, plain));
  EXPECT_FALSE(CastsOnlyToScalars(t, kid));  // the casts are its base's
  // A builtin type is not a user type with casts, so it answers false.
  EXPECT_FALSE(CastsOnlyToScalars(t, kTyInteger));
  // The constructor of `Built` takes a long, and an integer argument reaches it by conversion.
  EXPECT_TRUE(CanConstructFrom(t, kTyInteger, built));
  EXPECT_FALSE(CanConstructFrom(t, kTyInteger, plain));
  // `Kid` extends `ToInt`, and a derived value serves for its base although `ToInt` declares no
  // constructor.
  EXPECT_TRUE(CanConstructFrom(t, kid, toInt));
  EXPECT_TRUE(CanConstructFrom(t, plain, plain));
  // One operand with a numeric cast is enough beside a builtin number.
  EXPECT_TRUE(ScalarCastsAvailable(t, {toInt, kTyInteger}));
  // Without a user type among the operands there is no cast to offer, and the same holds for the
  // empty list below.
  EXPECT_FALSE(ScalarCastsAvailable(t, {kTyInteger, PointerTo(u.types, kTyLong)}));
  EXPECT_FALSE(ScalarCastsAvailable(t, {}));
  // `Texty` passes CastsOnlyToScalars, yet its cast gives a string, which does not count here.
  EXPECT_FALSE(ScalarCastsAvailable(t, {texty}));
  EXPECT_FALSE(ScalarCastsAvailable(t, {plain}));
}

}  // namespace operand_types_test
}  // namespace vexa

namespace vexa {
namespace operand_types_test {

// Here the answers are read from the nodes after the typing pass has run, instead of calling the
// helpers directly.
TEST(OperandTypes, ExpressionTypingAsksThem) {
  TypedUnit u(
      "type Eq\n  derive equal\n  x as integer\nend type\n"  // 1
      "enum Colour\n  red\nend enum\n"                        // 5
      "dim a as Eq\ndim b as Eq\ndim c as Colour\n"            // 8
      "print a = b\n"                                          // 11
      "print @\"lit\"\n"                                       // 12
      "print c.red\n");                                        // 13
  // Type 0 is spelled "-", so a node left without a type can be told from one with a named type.
  auto typeOn = [&](uint16_t kind, int32_t line) {
    const int32_t ty = NodeType(u.info, u.NodeOnLine(kind, line));
    return ty ? TypeSpelling(u.types, ty) : std::string("-");
  };
  EXPECT_EQ(typeOn(N_BINARY, 11), "boolean");
  EXPECT_EQ(typeOn(N_ADDROF, 12), "zstring ptr");
  // The refused member access stays untyped, and its message appears once.
  EXPECT_EQ(typeOn(N_MEMBER, 13), "-");
  EXPECT_EQ(u.TypingMessages(), "VXA0835 'c' is a value of an enum type, not the enum, so it has no members");
}

}  // namespace operand_types_test
}  // namespace vexa
