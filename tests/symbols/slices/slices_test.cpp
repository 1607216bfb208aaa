// Spans and string slices recognised by their reserved names, and the cost
// of text converted to a slice type.
#include <gtest/gtest.h>

#include <string>

#include "src/base/interner.h"
#include "src/base/target.h"
#include "src/base/types.h"
#include "symbols/types/conversion_costs.h"
#include "symbols/slices/slices.h"

namespace vexa {
namespace slices_test {

// Types are interned directly and the slice functions are asked about their ids, with no symbols
// or syntax tree. Start fills the interner and type table for one target and fetches the three
// slice types, which the tests then combine with const, byref, pointers and arrays. It can be run
// again for another target, since the unit of a wide slice depends on it.
class SliceTest : public ::testing::Test {
 protected:
  void Start(Target target) {
    InitStringInterner(in_);
    InitTypeTable(t_);
    SetTypeTableTarget(t_, &in_, TargetLayoutFor(target));
    slice_ = Udt("__vxa_strslice");
    uslice_ = Udt("__vxa_ustrslice");
    wslice_ = Udt("__vxa_wstrslice");
  }
  void SetUp() override { Start(kTargetLinuxX64); }
  void TearDown() override { FreeStringInterner(in_); }
  int32_t Udt(const std::string& name) { return InternType(t_, kTkUdt, InternName(in_, name), 1, 0); }
  int32_t Const(int32_t t) { return TypeQualified(t_, t, kTfConst); }
  int32_t Fixed(int32_t element, int32_t n) { return InternArrayType(t_, element, 1, n, nullptr); }
  StringInterner in_;
  TypeTable t_;
  int32_t slice_ = 0, uslice_ = 0, wslice_ = 0;
};

TEST_F(SliceTest, SpansByTheirReservedName) {
  // The element type's id stands in decimal between the brackets, so a span of a type with id 6 is
  // named "__vxa_span<6>".
  int32_t span = Udt("__vxa_span<" + std::to_string(kTyInteger) + ">");
  int32_t readOnly = Const(span);
  EXPECT_EQ(SpanElementOf(t_, readOnly), static_cast<int32_t>(kTyInteger));
  // Const on the span passes to its element here, also through a byref layer, while SpanElementOf
  // gives the bare element.
  EXPECT_EQ(SpanElementQualified(t_, readOnly), Const(kTyInteger));
  EXPECT_EQ(SpanElementQualified(t_, ByrefTo(t_, readOnly)), Const(kTyInteger));
  EXPECT_EQ(SpanElementQualified(t_, span), static_cast<int32_t>(kTyInteger));
  // Id 0 is no type, 99999 is not in the table and the last name holds no id; each gives 0.
  EXPECT_EQ(SpanElementOf(t_, Udt("__vxa_span<0>")), 0);
  EXPECT_EQ(SpanElementOf(t_, Udt("__vxa_span<99999>")), 0);
  EXPECT_EQ(SpanElementOf(t_, Udt("__vxa_span<>")), 0);
  EXPECT_TRUE(IsSpanOrSliceType(t_, span));
  EXPECT_TRUE(IsSpanOrSliceType(t_, wslice_));
  EXPECT_FALSE(IsSpanOrSliceType(t_, kTyString));
}

TEST_F(SliceTest, TextKindsShapesAndUnits) {
  struct Case {
    const char* what;
    // In the rows below, kind tells string, ustring and wstring text apart as 1, 2 and 3, and
    // shape tells how the text is held, such as 4 for a pointer and 5 for a slice.
    int32_t type, kind, shape;
  } cases[] = {
      {"string", kTyString, 1, 1},
      {"ustring", kTyUstring, 2, 1},
      {"wstring ptr", PointerTo(t_, kTyWstring), 3, 4},
      {"fixed wstring", Fixed(kTyWstring, 10), 3, 3},
      {"fixed string", Fixed(kTyFixstr, 10), 1, 2},
      {"fixed ustring", Fixed(kTyFixustr, 10), 2, 3},
      {"a slice", Const(slice_), 1, 5},
      {"long", kTyLong, 0, 0},
  };
  for (const Case& c : cases) {
    // Starting at -1 proves that shape is written even for a type that is not text, where 0 is
    // expected.
    int32_t shape = -1;
    EXPECT_EQ(SliceableTextKind(t_, c.type, shape), c.kind) << c.what;
    EXPECT_EQ(shape, c.shape) << c.what;
  }
  EXPECT_EQ(StrSliceUnitType(t_, wslice_), static_cast<int32_t>(kTyUlong));
  EXPECT_EQ(StrSliceUnitType(t_, Const(slice_)), Const(kTyUbyte));
  // The first interner is freed before Start sets up another; the fixture's own TearDown frees the
  // second. Start also renews the slice ids, which belong to the old table.
  TearDown();
  Start(kTargetWindowsX64);
  EXPECT_EQ(StrSliceUnitType(t_, wslice_), static_cast<int32_t>(kTyUshort));
}

TEST_F(SliceTest, MixingAndConversionCosts) {
  // A slice mixed with text takes the text's type, on either side; slices of two kinds have no
  // common type.
  EXPECT_EQ(SliceMixResultType(t_, slice_, kTyString), static_cast<int32_t>(kTyString));
  EXPECT_EQ(SliceMixResultType(t_, kTyZstring, wslice_), static_cast<int32_t>(kTyZstring));
  EXPECT_EQ(SliceMixResultType(t_, slice_, uslice_), 0);
  // Text of another kind costs 7 more than zstring, 159 against 152, and -1 means no conversion.
  // ConversionCost must report the same numbers.
  EXPECT_EQ(SliceConversionCost(t_, kTyUstring, slice_), 159);
  EXPECT_EQ(SliceConversionCost(t_, kTyZstring, slice_), 152);
  EXPECT_EQ(SliceConversionCost(t_, PointerTo(t_, kTyWstring), wslice_), 152);
  EXPECT_EQ(SliceConversionCost(t_, PointerTo(t_, kTyZstring), wslice_), -1);
  EXPECT_EQ(SliceConversionCost(t_, slice_, uslice_), -1);
  EXPECT_EQ(ConversionCost(t_, kTyUstring, slice_, false), 159);
  EXPECT_EQ(ConversionCost(t_, kTyZstring, slice_, true), 152);
  EXPECT_TRUE(IsSliceToZstring(t_, slice_, Const(kTyZstring)));
  EXPECT_FALSE(IsSliceToZstring(t_, kTyString, kTyZstring));
}

TEST_F(SliceTest, ArrayDimensions) {
  // Bounds 0 to 3 and 0 to 4 give 4 * 5 = 20 elements.
  std::vector<int64_t> bounds{0, 3, 0, 4};
  EXPECT_EQ(ArrayDimensionCount(t_, InternArrayType(t_, kTyLong, 2, 20, &bounds)), 2);
  // A dynamic array with 0 dimensions given counts as one.
  EXPECT_EQ(ArrayDimensionCount(t_, DynArrayType(t_, kTyLong, 0)), 1);
  EXPECT_EQ(ArrayDimensionCount(t_, DynArrayType(t_, kTyLong, 3)), 3);
  // An array type over fixstr is text, not an array, so it has no dimensions.
  EXPECT_EQ(ArrayDimensionCount(t_, Fixed(kTyFixstr, 8)), 0);
  EXPECT_EQ(ArrayDimensionCount(t_, kTyLong), 0);
}

}  // namespace slices_test
}  // namespace vexa
