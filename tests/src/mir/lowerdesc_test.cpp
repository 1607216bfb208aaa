// Dynamic arrays as the lowering emits them: the descriptor's empty state,
// the arguments of the runtime's REDIM procedures, element addresses and
// the bounds read from a descriptor.
#include <gtest/gtest.h>

#include <string>

#include "src/mir/lower.h"
#include "src/mir/lowerer.h"
#include "tests/src/mir/lower_fixture.h"
#include "tests/src/vexa_run.h"

namespace vexa {
namespace lowerdesc_test {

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
    {"RecordsWithFixedTextsAreBuiltByTheirConstructor",
     "type R\n  n as long\n  t as string * 4\nend type\nsub f\n  dim a() as R\n  redim preserve a(2)\nend sub\n",
     {"vx_ArrayRedimPresvObj(@a, 8, %", "vx_ArrayEraseObj(@a, %"}},
    {"EraseFixedArrayOfRecordsWithStrings",
     "type R\n  s as string\nend type\nsub f\n  dim a(1 to 3) as R\n  erase a\nend sub\n",
     {"vx_ArrayClearObj(@$tmp"}},
    {"SpanArgumentGetsADescriptor",
     "sub g(a() as long)\nend sub\ndim m(5) as long\ng(m(1 to 3))\n",
     {"local agg $tmp", "size 72", "const i64 49", "call void G(@$tmp"}},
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
     {"vx_ArrayDimensionChk(", "vx_ArrayBoundChkEx(", "errjmp", "errok", "vx_ErrorUnwind()"},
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

// The position of `part` in `text` at or after `from`; npos when absent.
size_t At(const std::string& text, const std::string& part, size_t from = 0) {
  return from == std::string::npos ? from : text.find(part, from);
}

// A function with a dynamic-array result fills the descriptor its caller
// passes first. b = make( ) erases b, then takes the descriptor's words,
// so that temporary is never erased; a call as a statement erases its own.
// In the callee the returned local is emptied after its words went out.
TEST(LowerDynamicArrays, ArrayResultsFillTheCallersDescriptor) {
  LoweredUnit u(
      "function make(n as long) as long()\n  dim a() as long\n  redim a(n)\n  return a\nend function\n"
      "dim b() as long\nb = make(3)\nmake(2)\n");
  EXPECT_EQ(u.front.Messages(), "");
  EXPECT_EQ(u.Skips(), "");
  EXPECT_EQ(u.Faults(), "");
  const std::string text = u.Text();
  const size_t callee = At(text, "func ptr MAKE(ptr $0, i32 $1) {\n");
  const size_t taken = At(text, ", @a, 240)\n", At(text, "call.rtl ptr memcpy(%", callee));
  EXPECT_NE(At(text, "call.rtl i32 vx_ArrayErase(@a)\n", At(text, "store @a, %", taken)), std::string::npos) << text;
  EXPECT_NE(At(text, "    ret %", At(text, "= load @$tmp0\n", taken)), std::string::npos) << text;
  const size_t caller = At(text, "call ptr MAKE(@$tmp1, %", At(text, "func i32 main("));
  const size_t erased = At(text, "call.rtl i32 vx_ArrayErase(@@B)\n", caller);
  EXPECT_NE(At(text, "call.rtl ptr memcpy(@@B, @$tmp1, 240)\n", erased), std::string::npos) << text;
  EXPECT_NE(At(text, "call.rtl i32 vx_ArrayErase(@$tmp2)\n", At(text, "call ptr MAKE(@$tmp2, %", caller)),
            std::string::npos)
      << text;
  EXPECT_FALSE(Has(text, "vx_ArrayErase(@$tmp1)")) << text;
}

// A method's result pointer comes before its object.
TEST(LowerDynamicArrays, ArrayResultPointerPrecedesThis) {
  LoweredUnit u(
      "type bag\n  n as long\n  declare function items() as long()\nend type\n"
      "function bag.items() as long()\n  return {n}\nend function\ndim g as bag\ng.items()\n");
  EXPECT_EQ(u.Skips(), "");
  EXPECT_EQ(u.Faults(), "");
  const std::string text = u.Text();
  EXPECT_TRUE(Has(text, "func ptr _ZN3BAG5ITEMSEv(ptr $0, ptr $1) {\n")) << text;
  EXPECT_TRUE(Has(text, "call ptr _ZN3BAG5ITEMSEv(@$tmp1, @@G)\n")) << text;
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

// Every descriptor word is a pointer wide: on a target with 32-bit pointers
// a rank-1 descriptor is 36 bytes, one of undeclared rank 120, the words
// are i32 constants at 4-byte steps, and the runtime procedures are called
// by their decorated link names.
TEST(LowerDynamicArrays, DescriptorWordsFollowThePointerWidth) {
  LoweredUnit u(
      "sub f\n  dim a(any) as long\n  dim c() as long\n  redim a(1 to 3)\n  dim b(1 to 4) as double\n  erase b\n"
      "end sub\n",
      0, 32);
  EXPECT_EQ(u.front.Messages(), "");
  EXPECT_EQ(u.Skips(), "");
  EXPECT_EQ(u.Faults(), "");
  const std::string text = u.Text();
  for (const char* part : {"local agg a size 36", "local agg c size 120", "field.addr @a, 20", "const i32 17",
                           "call.rtl i32 _vx_ArrayRedimEx(@a, 4, -1, 0, 1, %", "const i32 49",
                           "call.rtl i32 _vx_ArrayClear@4(@$tmp",
                           "declare i32 _vx_ArrayRedimEx(ptr $0, i32 $1, i32 $2, i32 $3, i32 $4, ...)\n",
                           "declare i32 _vx_ArrayClear@4(ptr $0)\n", "declare i32 _vx_ArrayErase@4(ptr $0)\n"})
    EXPECT_TRUE(Has(text, part)) << part << "\n" << text;
  EXPECT_FALSE(Has(text, "field.addr @a, 40")) << text;
}

// A rank-2 array indexed with three indexes is not an element.
TEST(LowerDynamicArrays, WrongIndexCountIsNotLowered) {
  LoweredUnit u("dim a(any, any) as long\nredim a(2, 2)\nprint a(1, 1, 1)\n");
  EXPECT_NE(u.stats.skipSites, 0);
}

}  // namespace lowerdesc_test
}  // namespace vexa

namespace vexatest {
namespace lowerdesc_test {

class LowerDescriptorListingTest : public VexaFolderTest {};

// The --dump-ir listing of the default 64-bit target: 72-byte rank-1
// descriptors (local and temporary), 240 bytes for an undeclared rank,
// flags 17 and 49, and the runtime's plain link names with their exact
// parameter lists.
TEST_F(LowerDescriptorListingTest, LinkNamesAndDescriptorSizes) {
  Write("desc.vexa",
        "type R\n  t as string * 4\nend type\n"
        "sub f()\n  dim a(any) as long\n  redim preserve a(1 to 3)\n  erase a\n  dim b(1 to 4) as double\n  erase b\n"
        "  dim s() as string\n  redim s(2)\n  dim r() as R\n  redim r(1)\n  dim fr(1) as R\n  erase fr\n"
        "  dim ft(2) as string * 3\n  erase ft\nend sub\nf()\n");
  Outcome r = Vexa({"--dump-ir", "desc.vexa"});
  EXPECT_EQ(r.code, 0) << r.err;
  for (const char* part : {
           "  local agg a size 72\n",
           "  local agg s size 240\n",
           "    %11 = const i64 17\n    %12 = field.addr @a, 40\n",
           "const i64 49\n",
           "call.rtl i32 vx_ArrayRedimPresvEx(@a, 4, -1, 0, 1, %",
           "call.rtl i32 vx_ArrayRedimEx(@s, 24, -1, -1, 1, %",
           "call.rtl i32 vx_ArrayRedimObj(@r, 4, %",
           "call.rtl i32 vx_ArrayFill(@$tmp",
           "declare i32 vx_ArrayRedimPresvEx(ptr $0, i64 $1, i32 $2, i32 $3, i64 $4, ...)\n",
           "declare i32 vx_ArrayRedimEx(ptr $0, i64 $1, i32 $2, i32 $3, i64 $4, ...)\n",
           "declare i32 vx_ArrayRedimObj(ptr $0, i64 $1, ptr $2, ptr $3, i64 $4, ...)\n",
           "declare i32 vx_ArrayErase(ptr $0)\n",
           "declare void vx_ArrayStrErase(ptr $0)\n",
           "declare i32 vx_ArrayEraseObj(ptr $0, ptr $1, ptr $2)\n",
           "declare i32 vx_ArrayClear(ptr $0)\n",
           "declare i32 vx_ArrayClearObj(ptr $0, ptr $1, ptr $2)\n",
           "declare i32 vx_ArrayFill(ptr $0, i32 $1)\n",
           "verify: ok\n",
       })
    EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n" << r.out;
}

}  // namespace lowerdesc_test
}  // namespace vexatest
