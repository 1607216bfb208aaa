// Dynamic arrays as the lowering emits them: the descriptor's empty state,
// the arguments of the runtime's REDIM procedures, element addresses and
// the bounds read from a descriptor.
#include <gtest/gtest.h>

#include <string>

#include "src/mir/lower.h"
#include "src/mir/lowerer.h"
#include "tests/src/mir/lower_fixture.h"

namespace vexa {
namespace {

using testing::LoweredUnit;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

struct DescCase {
  const char* name;
  const char* source;
  std::vector<const char*> parts;  // lines the MIR must contain
  int32_t options = 0;
};

const DescCase kCases[] = {
    {"RedimOneDimension",
     "sub f\n  dim a() as long\n  redim a(10)\nend sub\n",
     {"local agg a size 240", "call.rtl i32 vx_ArrayRedimEx(@a, 4, -1, 0, 1, %", "call.rtl i32 vx_ArrayErase(@a)"}},
    {"RedimPreserveTwoDimensions",
     "sub f\n  dim a(any, any) as long\n  redim preserve a(1 to 5, 2)\nend sub\n",
     {"local agg a size 96", "call.rtl i32 vx_ArrayRedimPresvEx(@a, 4, -1, 0, 2, %"}},
    {"StringElements",
     "sub f\n  dim a() as string\n  redim a(3)\nend sub\n",
     {"vx_ArrayRedimEx(@a, 24, -1, -1, 1, %", "call.rtl void vx_ArrayStrErase(@a)"}},
    {"FixedLengthStringElements",
     "sub f\n  dim a() as string * 8\n  redim a(3)\nend sub\n",
     {"vx_ArrayRedimEx(@a, 8, 32, 0, 1, %"}},
    {"EraseFixedIntegerArray",
     "sub f\n  dim a(1 to 10) as long\n  erase a\nend sub\n",
     {"local agg $tmp", "size 72", "vx_ArrayClear(@$tmp"}},
    {"BoundsOfFixedArrayAreConstants",
     "dim a(1 to 3, 0 to 4) as long\nprint ubound(a, 2); ubound(a, 0); lbound(a, 3)\n",
     {"const i64 4", "const i64 2", "const i64 0"}},
    {"BoundWithVariableDimension",
     "dim a() as long\ndim k as long = 1\nprint ubound(a, k)\n",
     {"call.rtl i64 vx_ArrayUBound(@@A, "}},
    {"BoundOfLaterDimensionBranches",
     "dim a() as long\nprint ubound(a, 2)\n",
     {"bound.dim", "bound.hit", "bound.miss", "bound.join"}},
    {"IndexChecks",
     "dim a() as long\nredim a(3)\na(2) = 1\n",
     {"vx_ArrayDimensionChk(", "vx_ArrayBoundChkEx(", "errjmp", "errok", "longjmp"},
     kLowerCheckArray | kLowerCheckArrayDims},
};

TEST(LowerDynamicArrays, MirHoldsTheDescriptorCalls) {
  for (const DescCase& c : kCases) {
    SCOPED_TRACE(c.name);
    LoweredUnit u(c.source, c.options);
    EXPECT_EQ(u.front.Messages(), "");
    EXPECT_EQ(u.Skips(), "");
    EXPECT_EQ(u.Faults(), "");
    const std::string text = u.Text();
    for (const char* part : c.parts) EXPECT_TRUE(Has(text, part)) << part << "\n" << text;
  }
}

TEST(LowerDynamicArrays, NoChecksWithoutTheOptions) {
  LoweredUnit u("dim a() as long\nredim a(3)\na(2) = 1\n");
  EXPECT_FALSE(Has(u.Text(), "vx_ArrayBoundChkEx"));
  EXPECT_FALSE(Has(u.Text(), "vx_ArrayDimensionChk"));
}

// A module-defined global starts in the empty state through its bytes, with
// no instruction.
TEST(LowerDynamicArrays, GlobalDescriptorIsStaticBytes) {
  LoweredUnit u("dim shared a(any, any) as double\n");
  EXPECT_FALSE(Has(u.Text(), "store @@A"));
  EXPECT_FALSE(Has(u.Text(), "field.addr @@A"));
  bool found = false;
  for (const MirGlobal& g : u.module.globals) {
    if (g.bytesInit.size() != 96) continue;
    found = true;
    EXPECT_EQ(g.bytesInit[24], 8);
    EXPECT_EQ(g.bytesInit[32], 2);
    EXPECT_EQ(g.bytesInit[40], 18);
  }
  EXPECT_TRUE(found);
}

// A rank-2 array indexed with three indexes is not an element.
TEST(LowerDynamicArrays, WrongIndexCountIsNotLowered) {
  LoweredUnit u("dim a(any, any) as long\nredim a(2, 2)\nprint a(1, 1, 1)\n");
  EXPECT_NE(u.stats.skipSites, 0);
}

}  // namespace
}  // namespace vexa
