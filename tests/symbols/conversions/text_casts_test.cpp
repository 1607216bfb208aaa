// Casts of user-defined types to text: which cast serves text of which
// kind, and which values a cast to a text type accepts.
#include <gtest/gtest.h>

#include <string>

#include "src/base/types.h"
#include "symbols/conversions/text_casts.h"
#include "tests/symbols/typed_unit.h"

namespace vexa {
namespace text_casts_test {

using testing::TypedUnit;

const char* kTextTypes =
    "type OnlyW\n  x as integer\n  declare operator cast() as wstring\nend type\n"
    "type StrDbl\n  x as integer\n  declare operator cast() as string\n  declare operator cast() as double\nend type\n"
    "type OnlyDbl\n  x as integer\n  declare operator cast() as double\nend type\n"
    "type OnlyU\n  x as integer\n  declare operator cast() as ustring\nend type\n"
    "type TwoStr\n  x as integer\n  declare operator cast() as string\n  declare operator cast() as const string\nend type\n"
    "type TwoZPtr\n  x as integer\n  declare operator cast() as zstring ptr\n  declare operator cast() as const zstring ptr\nend type\n"
    "type StrAndW\n  x as integer\n  declare operator cast() as string\n  declare operator cast() as wstring\nend type\n"
    "type ZPtr\n  x as integer\n  declare operator cast() as zstring ptr\nend type\n"
    "type NoCast\n  x as integer\nend type\n";

TEST(TextCasts, CastKindCostReadsItsTableByResultAndWantedClass) {
  EXPECT_EQ(CastKindCost(1, 1), 5000);
  EXPECT_EQ(CastKindCost(4, 9), 3000);
  EXPECT_EQ(CastKindCost(9, 4), 3000);
  EXPECT_EQ(CastKindCost(3, 8), 2980);
  EXPECT_EQ(CastKindCost(7, 1), 0);
  EXPECT_EQ(CastKindCost(0, 1), 0);
  EXPECT_EQ(CastKindCost(1, 10), 0);
}

TEST(TextCasts, ChooseCastForTextByType) {
  TypedUnit u(kTextTypes);
  struct Case {
    const char* type;
    bool withUstring;
    int32_t status;
    int32_t textClass;
    const char* result;  // spelling of the chosen cast's result, "" for none
  };
  const Case cases[] = {
      {"onlyw", false, 0, 3, "wstring"},    // the wide pass fits exactly
      {"strdbl", false, 0, 1, "string"},    // the narrow pass wins over the floating cast
      {"onlydbl", false, 3, 3, "double"},   // floating: the wide pass rates it higher, status 3
      {"onlyu", false, 2, 0, ""},           // narrow and wide passes rate it alike: ambiguous
      {"onlyu", true, 0, 2, "ustring"},     // the UTF-16 pass fits exactly
      {"twostr", false, 2, 0, ""},          // the wide pass scores both alike: ambiguous
      {"twozptr", false, 2, 0, ""},         // two equal casts in one pass: ambiguous
      {"strandw", false, 2, 0, ""},         // each fits its own pass exactly: ambiguous
      {"nocast", false, 1, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + (c.withUstring ? " with ustring" : ""));
    int32_t status = -1, textClass = -1;
    const int32_t cast = ChooseCastForText(u.typer, u.TypeNamed(c.type), c.withUstring, &status, &textClass);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(textClass, c.textClass);
    const Symbol* s = SymbolAt(u.syms, cast);
    EXPECT_EQ(s ? TypeSpelling(u.types, TypeUnqualified(u.types, s->type)) : std::string(), c.result);
  }
  int32_t status = -1;
  EXPECT_EQ(ChooseCastForText(u.typer, kTyInteger, true, &status, nullptr), 0);
  EXPECT_EQ(status, 1);
}

TEST(TextCasts, StringCastStatusAndStringBuiltins) {
  TypedUnit u(kTextTypes);
  Typer& t = u.typer;
  EXPECT_EQ(StringCastStatus(t, u.TypeNamed("nocast"), 1), -1);
  EXPECT_EQ(StringCastStatus(t, kTyString, 1), -1);
  EXPECT_EQ(StringCastStatus(t, u.TypeNamed("strdbl"), 1), 0);
  EXPECT_EQ(StringCastStatus(t, u.TypeNamed("twostr"), 1), 2);
  EXPECT_EQ(StringCastStatus(t, u.TypeNamed("zptr"), 1), 1);  // a plain pointer is no direct fit
  EXPECT_TRUE(HasCastToStringBuiltin(t, u.TypeNamed("strdbl"), kTyString));
  EXPECT_FALSE(HasCastToStringBuiltin(t, u.TypeNamed("strdbl"), kTyUstring));
  EXPECT_TRUE(HasCastToStringBuiltin(t, u.TypeNamed("onlyu"), kTyUstring));
  EXPECT_FALSE(HasCastToStringBuiltin(t, u.TypeNamed("onlyw"), kTyWstring));  // only string or ustring
}

TEST(TextCasts, TextCastAcceptsTextAndCleanTextCasts) {
  TypedUnit u(kTextTypes);
  Typer& t = u.typer;
  TypeTable& ty = u.types;
  EXPECT_TRUE(TextCastAccepts(t, kTyUstring, kTyString));
  EXPECT_TRUE(TextCastAccepts(t, PointerTo(ty, kTyWstring), kTyString));
  EXPECT_TRUE(TextCastAccepts(t, InternArrayType(ty, kTyZstring, 1, 10, nullptr), kTyString));
  EXPECT_FALSE(TextCastAccepts(t, kTyInteger, kTyString));
  EXPECT_FALSE(TextCastAccepts(t, PointerTo(ty, kTyLong), kTyString));
  EXPECT_TRUE(TextCastAccepts(t, u.TypeNamed("strdbl"), kTyString));
  EXPECT_TRUE(TextCastAccepts(t, u.TypeNamed("onlyw"), kTyWstring));
  EXPECT_FALSE(TextCastAccepts(t, u.TypeNamed("twostr"), kTyString));
  EXPECT_FALSE(TextCastAccepts(t, u.TypeNamed("zptr"), kTyString));
  EXPECT_FALSE(TextCastAccepts(t, u.TypeNamed("nocast"), kTyString));
}

}  // namespace text_casts_test
}  // namespace vexa
