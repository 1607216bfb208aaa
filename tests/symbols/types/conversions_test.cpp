// Conversion costs and operator result types on a 64-bit and a 32-bit target.
#include <gtest/gtest.h>

#include <vector>

#include "src/base/interner.h"
#include "src/base/target.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "symbols/types/conversion_costs.h"
#include "symbols/typing/typing.h"

namespace vexa {
namespace conversions_test {

// Checks the conversion-cost and operator-result rules against a bare type table, with no source
// text parsed. SetUp builds the interner and the table for a 64-bit target, and the helpers make
// the pointer, const, fixed-length and named types that the rows need. The row tests compare each
// answer with a fixed number or type id. Two later tests instead compare two routes to the same
// answer: plain against const operands, and a Typer's kept answers against the rules asked
// directly. A test that needs another pointer width must call TearDown and then Start itself.
class ConversionTest : public ::testing::Test {
 protected:
  // Also called from inside tests to rebuild everything for another width. Type ids made before
  // such a call belong to the old table contents and must be made again.
  void Start(bool pointers32) {
    InitStringInterner(in_);
    InitTypeTable(t_);
    TargetLayout layout = TargetLayoutFor(kTargetLinuxX64);
    // The layout is a local copy, so the narrowing lasts for this table only. Nothing but the
    // pointer width is changed; the width of kTyInteger follows from it.
    if (pointers32) layout.pointerBits = 32;
    SetTypeTableTarget(t_, &in_, layout);
  }
  void SetUp() override { Start(false); }
  // Pairs with the InitStringInterner in Start. The framework calls it once more after the test
  // body, so a test that calls it by hand must call Start again before it ends.
  void TearDown() override { FreeStringInterner(in_); }
  int32_t Ptr(int32_t ty) { return PointerTo(t_, ty); }
  int32_t Const(int32_t ty) { return TypeQualified(t_, ty, kTfConst); }
  int32_t Fixed(int32_t element, int32_t n) { return InternArrayType(t_, element, 1, n, nullptr); }
  // The name is interned in in_, the same interner the table was given in Start, so the name id
  // and the table agree.
  int32_t Named(uint8_t kind, const char* name) { return InternType(t_, kind, InternName(in_, name), 1, 0); }
  StringInterner in_;
  TypeTable t_;
};

TEST_F(ConversionTest, CostsOnA64BitTarget) {
  int32_t e = Named(kTkEnum, "colour");
  int32_t base = Named(kTkUdt, "animal");
  int32_t derived = Named(kTkUdt, "dog");
  // Without this link the two named types are unrelated. It is what gives "derived to base" its
  // cost of 100, for values and for pointers alike, while "base to derived" stays without a
  // conversion.
  SetTypeParent(t_, derived, base);
  // Cost 0 does not require identical types: const long to long costs 0, while long to const long
  // costs 1. Strict removes some conversions and leaves others: any ptr to integer drops from
  // 50000 to kNoConversion and long ptr to single ptr from 400, but integer to any ptr keeps
  // 50000. Type id 0 stands for no type and never converts in these rows.
  struct Case {
    const char* what;
    int32_t from, to;
    bool strict;
    int32_t cost;
  } cases[] = {
      {"long to integer", kTyLong, kTyInteger, false, 10375},
      {"integer to longint", kTyInteger, kTyLongint, false, 10029},
      {"byte to ubyte", kTyByte, kTyUbyte, false, 10036},
      {"integer to double", kTyInteger, kTyDouble, false, 15030},
      {"boolean to integer", kTyBoolean, kTyInteger, false, 20116},
      {"integer to boolean", kTyInteger, kTyBoolean, false, 20001},
      {"enum to integer", e, kTyInteger, false, 10100},
      {"integer to enum", kTyInteger, e, false, 20100},
      {"long to enum", kTyLong, e, false, 20100},
      {"enum to double", e, kTyDouble, false, 15030},
      {"const to plain", Const(kTyLong), kTyLong, false, 0},
      {"plain to const", kTyLong, Const(kTyLong), false, 1},
      {"udt to const udt", base, Const(base), false, 165},
      {"fixed string to string", Fixed(kTyFixstr, 10), kTyString, false, 0},
      {"zstring buffer to zstring ptr", Fixed(kTyZstring, 10), Ptr(kTyZstring), false, 50},
      {"string to wstring ptr", kTyString, Ptr(kTyWstring), false, 160},
      {"ustring to zstring ptr", kTyUstring, Ptr(kTyZstring), false, 150},
      {"ustring to zstring ptr, strict", kTyUstring, Ptr(kTyZstring), true, kNoConversion},
      {"fixed ustring to a pointer", Fixed(kTyFixustr, 4), Ptr(kTyLong), false, kNoConversion},
      {"integer to any ptr", kTyInteger, Ptr(kTyAny), true, 50000},
      {"any ptr to integer", Ptr(kTyAny), kTyInteger, false, 50000},
      {"any ptr to integer, strict", Ptr(kTyAny), kTyInteger, true, kNoConversion},
      {"long to a pointer", kTyLong, Ptr(kTyLong), false, kNoConversion},
      {"string to zstring", kTyString, kTyZstring, false, 100},
      {"string to ustring", kTyString, kTyUstring, false, 156},
      {"wstring to string", kTyWstring, kTyString, false, 102},
      {"zstring to wstring", kTyZstring, kTyWstring, false, 103},
      {"string to integer", kTyString, kTyInteger, false, kNoConversion},
      {"derived to base", derived, base, false, 100},
      {"base to derived", base, derived, false, kNoConversion},
      {"derived ptr to base ptr", Ptr(derived), Ptr(base), false, 100},
      {"pointer to any ptr", Ptr(kTyLong), Ptr(kTyAny), false, 200},
      {"long ptr to ulong ptr", Ptr(kTyLong), Ptr(kTyUlong), false, 255},
      {"long ptr to single ptr", Ptr(kTyLong), Ptr(kTySingle), false, 400},
      {"long ptr to single ptr, strict", Ptr(kTyLong), Ptr(kTySingle), true, kNoConversion},
      {"none", 0, kTyLong, false, kNoConversion},
  };
  // EXPECT rather than ASSERT, so one changed cost does not hide the rows after it; the row's text
  // names the failing case.
  for (const Case& c : cases) EXPECT_EQ(ConversionCost(t_, c.from, c.to, c.strict), c.cost) << c.what;
}

TEST_F(ConversionTest, InterfacesUseTheRecordedDistance) {
  int32_t iface = Named(kTkUdt, "ishape");
  SetTypeFlagBit6(t_, iface);
  int32_t cls = Named(kTkUdt, "circle");
  // Has to run before the store below: it shows that the flag on iface gives no conversion by
  // itself, and that the cost comes from the recorded pair.
  EXPECT_EQ(ConversionCost(t_, cls, iface, false), kNoConversion);
  // Recorded for the order cls, iface only. Distance 2 then costs 304, for the class and for a
  // pointer to it, and the opposite order still has no conversion.
  TypePairCacheStore(t_, cls, iface, 2);
  EXPECT_EQ(ConversionCost(t_, cls, iface, false), 304);
  EXPECT_EQ(ConversionCost(t_, Ptr(cls), iface, false), 304);
  EXPECT_EQ(ConversionCost(t_, iface, cls, false), kNoConversion);
}

TEST_F(ConversionTest, PointerSizedIntegersFollowTheTarget) {
  // SetUp has already built a 64-bit table, so its interner is released before Start initialises
  // the same members again.
  TearDown();
  Start(true);
  // With 32-bit pointers, long is the size that fits: it converts to any ptr at 50000, the cost
  // integer has on the 64-bit target, and the wider longint does not convert.
  EXPECT_EQ(ConversionCost(t_, kTyLong, Ptr(kTyAny), false), 50000);
  EXPECT_EQ(ConversionCost(t_, kTyLongint, Ptr(kTyAny), false), kNoConversion);
  // Two longs promote to integer although both are 32 bits wide here. A longint operand is wider
  // than integer on this target, so it keeps its own type.
  EXPECT_EQ(IntegerPromote(t_, kTyLong, kTyLong), static_cast<int32_t>(kTyInteger));
  EXPECT_EQ(IntegerPromote(t_, kTyLongint, kTyLong), static_cast<int32_t>(kTyLongint));
}

TEST_F(ConversionTest, BinaryResultTypes) {
  int32_t p = Ptr(kTyLong);
  struct Case {
    const char* what;
    int32_t op, l, r, result;
  } cases[] = {
      {"& of integers", TK_AMP, kTyInteger, kTyInteger, kTyString},
      {"integer / integer", TK_SLASH, kTyInteger, kTyInteger, kTyDouble},
      {"single / single", TK_SLASH, kTySingle, kTySingle, kTySingle},
      {"integer \\ double", TK_BACKSLASH, kTyInteger, kTyDouble, kTyInteger},
      {"ulong + longint", TK_PLUS, kTyUlong, kTyLongint, kTyInteger},
      {"uinteger + integer", TK_PLUS, kTyUinteger, kTyInteger, kTyUinteger},
      {"int128 * byte", TK_STAR, kTyInt128, kTyByte, kTyInt128},
      {"boolean = boolean", TK_EQ, kTyBoolean, kTyBoolean, kTyBoolean},
      {"boolean < boolean", TK_LT, kTyBoolean, kTyBoolean, 0},
      {"pointer + 1", TK_PLUS, p, kTyInteger, p},
      {"1 - pointer", TK_MINUS, kTyInteger, p, 0},
      {"pointer - pointer", TK_MINUS, p, p, kTyInteger},
      {"pointer compared", TK_LT, p, kTyInteger, kTyInteger},
      {"string + 1", TK_PLUS, kTyString, kTyInteger, 0},
      {"zstring character = 65", TK_EQ, kTyZstring, kTyInteger, kTyInteger},
      {"zstring + zstring", TK_PLUS, kTyZstring, kTyZstring, kTyString},
      {"ustring + wstring", TK_PLUS, kTyUstring, kTyWstring, 0},
      {"ustring + string", TK_PLUS, kTyUstring, kTyString, kTyUstring},
      {"boolean and boolean", KW_AND, kTyBoolean, kTyBoolean, kTyBoolean},
      {"long andalso byte", KW_ANDALSO, kTyLong, kTyByte, kTyInteger},
      {"double ^ long", TK_CARET, kTyDouble, kTyLong, kTyDouble},
      {"boolean + 1", TK_PLUS, kTyBoolean, kTyInteger, 0},
      {"none", TK_PLUS, 0, kTyInteger, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(BinaryResultType(t_, c.op, c.l, c.r), c.result) << c.what;
}

// Two plain builtin operands are typed from their kinds alone; a const
// operand takes the general rules. Both must give every operator over every
// pair of builtin kinds the same result, on either target width.
TEST_F(ConversionTest, PlainBuiltinPairsTypeAsTheirConstForms) {
  // The operators here go beyond the row test above, so a shortcut that forgets one, such as
  // KW_IMP or KW_SHR, shows up as a difference between the two routes.
  const int32_t ops[] = {TK_EQ,   TK_NE,    TK_LT,        TK_LE,    TK_GT,  TK_GE,  TK_PLUS, TK_MINUS,
                         TK_STAR, TK_SLASH, TK_BACKSLASH, TK_CARET, TK_AMP, KW_MOD, KW_SHL,  KW_SHR,
                         KW_AND,  KW_OR,    KW_XOR,       KW_EQV,   KW_IMP, KW_ANDALSO, KW_ORELSE};
  for (bool pointers32 : {false, true}) {
    // Each width starts from a fresh table; on the first pass this discards the one SetUp built.
    // The table of the last pass is left for the framework's own TearDown.
    TearDown();
    Start(pointers32);
    // Builtin kinds double as their type ids and run without gaps from kTyVoid to kTyUint128, so
    // the loops need no list. A kind added outside that range would not be covered.
    for (int32_t l = kTyVoid; l <= kTyUint128; ++l)
      for (int32_t r = kTyVoid; r <= kTyUint128; ++r)
        for (int32_t op : ops) {
          // The plain answer is the reference for both checks. Const goes on one side at a time,
          // so a rule that looks through const only on the left or only on the right is caught.
          const int32_t plain = BinaryResultType(t_, op, l, r);
          EXPECT_EQ(plain, BinaryResultType(t_, op, Const(l), r)) << op << " " << l << " " << r << " " << pointers32;
          EXPECT_EQ(plain, BinaryResultType(t_, op, l, Const(r))) << op << " " << l << " " << r << " " << pointers32;
        }
  }
}

// The typing pass keeps the answers about pairs of builtin types it asked
// before. One Typer moved between two type tables whose integers differ in
// width must get what the rules give for the table it points at now: first
// for pairs whose costs the width changes, then for every pair (plain and
// const) in turn.
TEST_F(ConversionTest, KeptBuiltinPairAnswersFollowTheirTable) {
  // The second table gets an interner of its own, so the two tables share no state and only the
  // Typer connects them.
  StringInterner otherNames;
  InitStringInterner(otherNames);
  TypeTable other;
  InitTypeTable(other);
  TargetLayout layout = TargetLayoutFor(kTargetLinuxX64);
  layout.pointerBits = 32;
  SetTypeTableTarget(other, &otherNames, layout);
  struct Pair {
    int32_t from, to;
  } widthPairs[] = {{kTyLong, kTyInteger}, {kTyInteger, kTyLong}, {kTyUinteger, kTyLongint}, {kTyInteger, kTyDouble}};
  // Declared outside the rounds on purpose: answers kept in one round must still be there when the
  // table changes in the next. Only its types pointer is set.
  Typer typer;
  for (int round = 0; round < 4; ++round) {
    // Rounds 0 and 2 use the 64-bit table, rounds 1 and 3 the 32-bit one, so each table is also
    // returned to after the other has been asked.
    TypeTable& table = round % 2 == 0 ? t_ : other;
    typer.types = &table;
    for (const Pair& p : widthPairs) {
      // Guards the test itself: if both tables gave the same cost, an answer left over from the
      // other table would pass unnoticed.
      ASSERT_NE(ConversionCost(t_, p.from, p.to, false), ConversionCost(other, p.from, p.to, false))
          << p.from << " " << p.to;
      EXPECT_EQ(CachedBuiltinConversionCost(typer, p.from, p.to, false), ConversionCost(table, p.from, p.to, false))
          << "round " << round << " " << p.from << " to " << p.to;
    }
  }
  const int32_t ops[] = {TK_EQ, TK_LT, TK_PLUS, TK_MINUS, TK_STAR, TK_SLASH, TK_BACKSLASH, KW_MOD, KW_AND, KW_ORELSE};
  for (int round = 0; round < 4; ++round) {
    TypeTable& table = round % 2 == 0 ? t_ : other;
    typer.types = &table;
    for (int32_t l = kTyVoid; l <= kTyUint128; ++l)
      for (int32_t r = kTyVoid; r <= kTyUint128; ++r) {
        // Rounds 0 and 1 ask with plain left operands, rounds 2 and 3 with const ones. The const
        // type is made in the table in use, because its id has meaning only there.
        const int32_t left = round >= 2 ? TypeQualified(table, l, kTfConst) : l;
        for (int32_t op : ops)
          ASSERT_EQ(CachedBuiltinResultType(typer, op, left, r), BinaryResultType(table, op, left, r))
              << "round " << round << " op " << op << " " << l << " " << r;
        for (bool strict : {false, true})
          ASSERT_EQ(CachedBuiltinConversionCost(typer, left, r, strict), ConversionCost(table, left, r, strict))
              << "round " << round << " " << l << " to " << r << (strict ? " strict" : "");
      }
  }
  FreeStringInterner(otherNames);
}

TEST_F(ConversionTest, SmallHelpers) {
  // Distance 0 does not mean the same type: string and zstring are 0 apart, ustring and wstring 3.
  // A kind that is no string gives -1, so test for a negative value, not for zero.
  EXPECT_EQ(StringKindDistance(kTyString, kTyZstring), 0);
  EXPECT_EQ(StringKindDistance(kTyUstring, kTyWstring), 3);
  EXPECT_EQ(StringKindDistance(kTyLong, kTyString), -1);
  EXPECT_EQ(SignPartner(kTyUshort), static_cast<int32_t>(kTyShort));
  EXPECT_EQ(SignPartner(kTyDouble), 0);
  EXPECT_EQ(CommonValueType(t_, kTyLong, kTyUlong), static_cast<int32_t>(kTyUlong));
  EXPECT_EQ(CommonValueType(t_, kTyByte, kTyInteger), static_cast<int32_t>(kTyInteger));
  EXPECT_EQ(CommonValueType(t_, kTySingle, kTyLong), static_cast<int32_t>(kTySingle));
  EXPECT_EQ(CommonValueType(t_, kTyString, kTyZstring), static_cast<int32_t>(kTyString));
  EXPECT_EQ(FixedStringBase(t_, Fixed(kTyFixstr, 3)), static_cast<int32_t>(kTyFixstr));
  EXPECT_EQ(FixedStringBase(t_, kTyString), 0);
  EXPECT_EQ(AssignmentVerdict(t_, Ptr(kTyLong), Ptr(kTyAny)), 0);
  EXPECT_EQ(AssignmentVerdict(t_, Ptr(kTyLong), Ptr(kTyShort)), 1);
  EXPECT_EQ(AssignmentVerdict(t_, kTyString, kTyLong), 2);
  // Integer is as wide as a pointer on this 64-bit table and gets verdict 1; long is narrower and
  // gets 2 against the same pointer type.
  EXPECT_EQ(AssignmentVerdict(t_, kTyInteger, Ptr(kTyLong)), 1);
  EXPECT_EQ(AssignmentVerdict(t_, kTyLong, Ptr(kTyLong)), 2);
}

}  // namespace conversions_test
}  // namespace vexa
