// Dynamic arrays: REDIM with and without PRESERVE, string and object
// elements, ERASE, bounds, and the refusals that give error numbers.
#include <cstdint>
#include <cstring>
#include <vector>

#include "rt_test_util.h"

namespace arrays_test {

// An empty descriptor as generated code initialises it.
VxArray Empty(intptr_t elen, int rank) {
  // Clearing the whole struct leaves no storage and no bounds. A rank above 0 is written into the
  // flags and fixes it, so a redim with another rank is refused; rank 0 leaves it open, and the
  // first redim sets it.
  VxArray a;
  std::memset(&a, 0, sizeof a);
  a.element_len = elen;
  a.dimensions = rank;
  a.flags = rank ? rank + VX_ARRAY_RANK_FIXED : 8;
  return a;
}

// The data field is the address index 0 would have, so i is the program's own index with no lower
// bound to subtract. It suits one-dimensional int32_t arrays and checks no bounds.
int32_t* IntAt(VxArray& a, intptr_t i) { return static_cast<int32_t*>(a.data) + i; }

// Shared by the tests in this file; a test that compares totals must set both to zero first.
int constructed, destroyed;
// Writes a value other than zero, so that a constructed element can be told from one that was only
// cleared.
void Ctor(void* p) {
  ++constructed;
  *static_cast<int32_t*>(p) = 7;
}
void Dtor(void*) { ++destroyed; }


TEST(Arrays, RedimSetsBoundsAndTheVirtualOrigin) {
  VxArray a = Empty(4, 1);
  // After the rank comes one pair of lower and upper bound per dimension: 1 to 10 is 10 elements
  // of 4 bytes, hence the size of 40.
  ASSERT_EQ(vx_ArrayRedimEx(&a, 4, -1, 0, 1, intptr_t{1}, intptr_t{10}), 0);
  EXPECT_EQ(a.dimensions, 1);
  EXPECT_EQ(a.size, 40);
  EXPECT_EQ(a.dimtb[0].elements, 10);
  EXPECT_EQ(vx_ArrayLBound(&a, 1), 1);
  EXPECT_EQ(vx_ArrayUBound(&a, 1), 10);
  EXPECT_EQ(static_cast<char*>(a.data) + 4, a.ptr);  // index 1 is the first element
  for (intptr_t i = 1; i <= 10; ++i) EXPECT_EQ(*IntAt(a, i), 0);
  vx_ArrayErase(&a);
  EXPECT_EQ(a.ptr, nullptr);
  // An array without storage reports 0 to -1, so a loop from lower to upper bound runs no turn.
  EXPECT_EQ(vx_ArrayUBound(&a, 1), -1);
  EXPECT_EQ(vx_ArrayLBound(&a, 1), 0);
}

TEST(Arrays, TwoDimensionsAreRowMajor) {
  VxArray a = Empty(8, 0);
  ASSERT_EQ(vx_ArrayRedimEx(&a, 8, -1, 0, 2, intptr_t{2}, intptr_t{3}, intptr_t{5}, intptr_t{9}), 0);
  // data = ptr - (2 * 5 + 5) * 8
  EXPECT_EQ(static_cast<char*>(a.ptr) - static_cast<char*>(a.data), 120);
  // Dimension 0 asks about the rank itself: its bounds are 1 to 2 here. Numbers outside 0 to the
  // rank answer as an erased array does, with 0 and -1.
  EXPECT_EQ(vx_ArrayUBound(&a, 0), 2);
  EXPECT_EQ(vx_ArrayLBound(&a, 0), 1);
  EXPECT_EQ(vx_ArrayUBound(&a, 2), 9);
  EXPECT_EQ(vx_ArrayUBound(&a, 3), -1);
  EXPECT_EQ(vx_ArrayLBound(&a, -1), 0);
  vx_ArrayErase(&a);
  EXPECT_EQ(a.dimensions, 0);  // an undeclared rank is free again
}

TEST(Arrays, PreserveKeepsElementsByIndex) {
  VxArray a = Empty(4, 1);
  ASSERT_EQ(vx_ArrayRedimEx(&a, 4, -1, 0, 1, intptr_t{0}, intptr_t{4}), 0);
  for (int i = 0; i <= 4; ++i) *IntAt(a, i) = i * 10;
  // Indexes 2 to 4 are in both ranges and keep their values, though index 2 moves from the third
  // place to the first; 5 to 7 are new and zero.
  ASSERT_EQ(vx_ArrayRedimPresvEx(&a, 4, -1, 0, 1, intptr_t{2}, intptr_t{7}), 0);
  EXPECT_EQ(*IntAt(a, 2), 20);
  EXPECT_EQ(*IntAt(a, 4), 40);
  EXPECT_EQ(*IntAt(a, 5), 0);
  EXPECT_EQ(*IntAt(a, 7), 0);
  vx_ArrayErase(&a);

  VxArray m = Empty(4, 2);
  ASSERT_EQ(vx_ArrayRedimEx(&m, 4, -1, 0, 2, intptr_t{0}, intptr_t{1}, intptr_t{0}, intptr_t{2}), 0);
  static_cast<int32_t*>(m.data)[1 * 3 + 2] = 12;  // (1, 2)
  // The row grows from 3 to 5 elements, so (1, 2) moves from offset 5 to offset 7. Copying the old
  // block as a whole would leave it in the wrong place.
  ASSERT_EQ(vx_ArrayRedimPresvEx(&m, 4, -1, 0, 2, intptr_t{0}, intptr_t{2}, intptr_t{0}, intptr_t{4}), 0);
  EXPECT_EQ(static_cast<int32_t*>(m.data)[1 * 5 + 2], 12);
  vx_ArrayErase(&m);
}

TEST(Arrays, StringElementsAreFreedAndFixedStringsBlankFilled) {
  VxArray a = Empty(sizeof(VxStr), 1);
  ASSERT_EQ(vx_ArrayRedimEx(&a, sizeof(VxStr), -1, -1, 1, intptr_t{0}, intptr_t{3}), 0);
  VxStr* s = static_cast<VxStr*>(a.data);
  // The length 5 counts the terminating null of "text".
  for (int i = 0; i <= 3; ++i) vx_StrAssign(&s[i], -1, "text", 5, -1);
  // Shrinking with PRESERVE frees the strings that go away (ASan checks).
  ASSERT_EQ(vx_ArrayRedimPresvEx(&a, sizeof(VxStr), -1, -1, 1, intptr_t{0}, intptr_t{1}), 0);
  // Read through the descriptor again, since the redim may have moved the storage s points to.
  EXPECT_EQ(vxrt_test::Text(&static_cast<VxStr*>(a.data)[1]), "text");
  vx_ArrayStrErase(&a);

  VxArray f = Empty(3, 1);
  // The fill value 32 is a space: two elements of 3 bytes give six spaces, with no terminator
  // between or after them.
  ASSERT_EQ(vx_ArrayRedimEx(&f, 3, 32, 0, 1, intptr_t{0}, intptr_t{1}), 0);
  EXPECT_EQ(std::string(static_cast<char*>(f.ptr), 6), "      ");
  vx_ArrayErase(&f);
}

TEST(Arrays, ObjectElementsAreConstructedAndDestroyed) {
  constructed = destroyed = 0;
  VxArray a = Empty(4, 1);
  ASSERT_EQ(vx_ArrayRedimObj(&a, 4, reinterpret_cast<void*>(Ctor), reinterpret_cast<void*>(Dtor), 1, intptr_t{0},
                             intptr_t{2}),
            0);
  EXPECT_EQ(constructed, 3);
  EXPECT_EQ(*IntAt(a, 2), 7);
  ASSERT_EQ(vx_ArrayRedimPresvObj(&a, 4, reinterpret_cast<void*>(Ctor), reinterpret_cast<void*>(Dtor), 1,
                                  intptr_t{0}, intptr_t{4}),
            0);
  EXPECT_EQ(constructed, 5);  // only the two new ones
  EXPECT_EQ(destroyed, 0);
  vx_ArrayEraseObj(&a, reinterpret_cast<void*>(Ctor), reinterpret_cast<void*>(Dtor));
  EXPECT_EQ(destroyed, 5);

  // Elements the descriptor does not own (a fixed array passed as an array
  // parameter) are ended and built again, not left as zero bytes.
  int32_t fixed[2] = {1, 2};
  VxArray f = Empty(4, 1);
  f.flags |= VX_ARRAY_FIXED_LEN;
  f.ptr = f.data = fixed;
  f.size = sizeof fixed;
  f.dimtb[0] = {2, 0, 1};
  // The counters run on from 5, so two elements ended and two built make 7 each. The 7 in fixed[0]
  // is the value Ctor writes.
  vx_ArrayEraseObj(&f, reinterpret_cast<void*>(Ctor), reinterpret_cast<void*>(Dtor));
  EXPECT_EQ(destroyed, 7);
  EXPECT_EQ(constructed, 7);
  EXPECT_EQ(fixed[0], 7);
  EXPECT_EQ(f.ptr, fixed);
}

TEST(Arrays, BadRedimsGiveErrorNumbersAndLeaveTheArray) {
  VxArray a = Empty(4, 1);
  ASSERT_EQ(vx_ArrayRedimEx(&a, 4, -1, 0, 1, intptr_t{0}, intptr_t{2}), 0);
  void* storage = a.ptr;
  // The calls run in order while the table is built, all on the same array. The widest range
  // overflows the element count; INTPTR_MAX / 2 elements fit as a count, but not once multiplied
  // by 4 bytes.
  struct Case {
    int32_t got;
    int32_t want;
  } cases[] = {
      {vx_ArrayRedimEx(&a, 4, -1, 0, 1, intptr_t{5}, intptr_t{4}), VX_ERR_OUT_OF_BOUNDS},  // reversed
      {vx_ArrayRedimEx(&a, 4, -1, 0, 2, intptr_t{0}, intptr_t{1}, intptr_t{0}, intptr_t{1}), VX_ERR_ILLEGAL_CALL},
      {vx_ArrayRedimEx(&a, 4, -1, 0, 0), VX_ERR_ILLEGAL_CALL},
      {vx_ArrayRedimEx(&a, 4, -1, 0, 1, INTPTR_MIN, INTPTR_MAX), VX_ERR_OUT_OF_MEMORY},
      {vx_ArrayRedimEx(&a, 4, -1, 0, 1, intptr_t{0}, INTPTR_MAX / 2), VX_ERR_OUT_OF_MEMORY},
      {vx_ArrayRedimEx(nullptr, 4, -1, 0, 1, intptr_t{0}, intptr_t{1}), VX_ERR_NULL_POINTER},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
  EXPECT_EQ(a.ptr, storage);
  EXPECT_EQ(vx_ArrayUBound(&a, 1), 2);
  vx_ArrayErase(&a);

  // Storage the descriptor does not own: ReDim refuses, erase clears.
  int32_t fixed[3] = {1, 2, 3};
  VxArray f = Empty(4, 1);
  f.flags |= VX_ARRAY_FIXED_LEN;
  f.ptr = f.data = fixed;
  f.size = sizeof fixed;
  f.dimtb[0] = {3, 0, 2};
  EXPECT_EQ(vx_ArrayRedimEx(&f, 4, -1, 0, 1, intptr_t{0}, intptr_t{5}), VX_ERR_ILLEGAL_CALL);
  vx_ArrayErase(&f);
  EXPECT_EQ(fixed[0] + fixed[1] + fixed[2], 0);
  EXPECT_EQ(f.ptr, fixed);
}

TEST(Arrays, ClearFillAndDestructFixedArrays) {
  VxStr strs[2] = {{nullptr, 0, 0}, {nullptr, 0, 0}};
  vx_StrAssign(&strs[0], -1, "a", 2, -1);
  vx_StrAssign(&strs[1], -1, "b", 2, -1);
  VxArray d = Empty(sizeof(VxStr), 1);
  d.flags |= VX_ARRAY_FIXED_LEN;
  d.ptr = d.data = strs;
  d.size = sizeof strs;
  // The bounds table is still zero here; the descriptor gives the extent by size and element
  // length alone.
  vx_ArrayDestructStr(&d);
  EXPECT_EQ(strs[0].data, nullptr);
  char buf[4] = {1, 2, 3, 4};
  VxArray b = Empty(1, 1);
  b.ptr = b.data = buf;
  b.size = 4;
  vx_ArrayFill(&b, 32);
  EXPECT_EQ(std::string(buf, 4), "    ");
  vx_ArrayClear(&b);
  EXPECT_EQ(buf[3], 0);
}

TEST(Arrays, ChecksReturnNullWhenTheyPass) {
  EXPECT_EQ(vx_ArrayBoundChkEx(5, 1, 10, 1, "f.vexa", "A"), nullptr);
  EXPECT_EQ(vx_ArraySngBoundChkEx(0, 3, 1, "f.vexa", "A"), nullptr);
  // Any address that is not null will do; the counter's value plays no part.
  EXPECT_EQ(vx_NullPtrChk(&constructed, 1, "f.vexa"), nullptr);
  VxArray a = Empty(4, 0);
  vx_ArrayRedimEx(&a, 4, -1, 0, 2, intptr_t{0}, intptr_t{1}, intptr_t{0}, intptr_t{1});
  EXPECT_EQ(vx_ArrayDimensionChk(2, &a, 1, "f.vexa", "A"), nullptr);
  vx_ArrayErase(&a);
}

}  // namespace arrays_test
