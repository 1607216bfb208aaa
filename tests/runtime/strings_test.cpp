// The string descriptor and its temporaries: assignment, concatenation,
// comparison, buffers of every size-word kind, and release by consumers.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "rt_test_util.h"

using vxrt_test::IsTemp;
using vxrt_test::Lit;
using vxrt_test::kFixed;
using vxrt_test::Take;
using vxrt_test::Text;

namespace runtime_strings_test {

// Owns a string variable for one test. The destructor also runs when an ASSERT leaves the test
// early, so the buffer is released on that path too.
struct Str {
  VxStr d{nullptr, 0, 0};
  ~Str() { vx_StrDelete(&d); }
};


// The size word after a pointer tells what it points to: -1 is a descriptor, 0 a terminated text
// without a bound, a positive n at most n bytes ending early at a NUL, and kFixed | n exactly n
// bytes, blanks included.
TEST(Strings, AssignFromEverySourceKind) {
  Str s;
  vx_StrAssign(&s.d, -1, "abc", 4, -1);  // a literal: length + 1
  EXPECT_EQ(Text(&s.d), "abc");
  EXPECT_FALSE(IsTemp(&s.d));
  vx_StrAssign(&s.d, -1, "zstr", 0, -1);  // terminated, no bound
  EXPECT_EQ(Text(&s.d), "zstr");
  char fixed[5] = {'a', 'b', ' ', ' ', ' '};
  vx_StrAssign(&s.d, -1, fixed, kFixed | 5, -1);  // fixed-length: all five
  EXPECT_EQ(Text(&s.d), "ab   ");
  char buf[8] = "bounded";
  vx_StrAssign(&s.d, -1, buf, 3, -1);  // a buffer of 3 bytes
  EXPECT_EQ(Text(&s.d), "bou");
  vx_StrAssign(&s.d, -1, Lit(""), -1, -1);
  EXPECT_EQ(Text(&s.d), "");
  vx_StrAssign(&s.d, -1, nullptr, 0, -1);
  EXPECT_EQ(vx_StrLen(&s.d, -1), 0);
}

TEST(Strings, StoresIntoBuffers) {
  char fixed[10];
  vx_StrAssign(fixed, kFixed | 10, "abc", 4, -1);
  // A fixed-length destination is padded with blanks and gets no NUL, so it has to be read back
  // with an explicit length.
  EXPECT_EQ(std::string(fixed, 10), "abc       ");
  vx_StrAssign(fixed, kFixed | 10, "much too long a text", 21, -1);
  EXPECT_EQ(std::string(fixed, 10), "much too l");
  char z[10];
  // A bounded destination keeps one byte for the NUL: of ten bytes, nine take text.
  vx_StrAssign(z, 10, "a twenty char text..", 21, 0);
  EXPECT_STREQ(z, "a twenty ");
  vx_StrConcatAssign(z, 10, "more", 5, 0);  // already full
  EXPECT_STREQ(z, "a twenty ");
  char z2[10] = "ab";
  vx_StrConcatAssign(z2, 10, "cd", 3, 0);
  EXPECT_STREQ(z2, "abcd");
}

TEST(Strings, ConcatMakesATemporaryThatAssignmentTakesOver) {
  VxStr t{nullptr, 0, 0};
  vx_StrConcat(&t, "ab", 3, "cd", 3);
  EXPECT_TRUE(IsTemp(&t));
  EXPECT_EQ(Text(&t), "abcd");
  vx_StrConcatAssign(&t, -1, "ef", 3, 0);
  EXPECT_TRUE(IsTemp(&t));
  // Read only after the append, which may have moved the buffer; from here on the address must
  // stay the same.
  const char* bytes = t.data;
  Str s;
  vx_StrAssign(&s.d, -1, &t, -1, -1);
  EXPECT_EQ(Text(&s.d), "abcdef");
  EXPECT_EQ(s.d.data, bytes);  // taken over, not copied
  EXPECT_FALSE(IsTemp(&s.d));
  EXPECT_EQ(t.data, nullptr);  // the temporary slot is empty again
  vx_StrDelete(&t);            // and releasing it once more is harmless
}

TEST(Strings, ConcatAssignGrowsGeometrically) {
  Str s;
  int reallocations = 0;
  const char* last = nullptr;
  for (int i = 0; i < 100000; ++i) {
    vx_StrConcatAssign(&s.d, -1, "x", 2, 0);
    // Only a changed address counts, so a buffer that grows in place goes unnoticed; the first
    // allocation counts as one.
    if (s.d.data != last) ++reallocations, last = s.d.data;
  }
  EXPECT_EQ(vx_StrLen(&s.d, -1), 100000);
  // Growing by a quarter each time takes about 52 steps from 1 to 100000 bytes, while adding a
  // fixed 16 bytes would take 6250. The limit thus tells the two kinds of growth apart.
  EXPECT_LT(reallocations, 60);
}

TEST(Strings, SelfAssignmentAndAliasing) {
  Str s;
  vx_StrAssign(&s.d, -1, "hello", 6, -1);
  vx_StrAssign(&s.d, -1, &s.d, -1, -1);
  EXPECT_EQ(Text(&s.d), "hello");
  // Source and destination share one buffer. If growing moves it, the source text must still be
  // read correctly.
  vx_StrConcatAssign(&s.d, -1, &s.d, -1, 0);  // s &= s
  EXPECT_EQ(Text(&s.d), "hellohello");
  // The source points into the buffer being replaced, so its bytes have to be read before that
  // buffer is released or overwritten.
  vx_StrAssign(&s.d, -1, s.d.data + 5, 0, -1);  // s = its own tail
  EXPECT_EQ(Text(&s.d), "hello");
}

// The steps run strictly in order: s = first, s &= second, s &= third. With s as the second
// operand after "x", s goes from "x" to "xx" and then to "xxy".
TEST(Strings, AssignJoinTakesTheStepsOfAnAssignmentAndTwoAppends) {
  Str s, other;
  vx_StrAssign(&other.d, -1, "cd", 3, 0);
  // A literal, a variable and a number's temporary.
  vx_StrAssignJoin3(&s.d, -1, "ab", 3, &other.d, -1, vx_LongintToStr(42), -1);
  EXPECT_EQ(Text(&s.d), "abcd42");
  EXPECT_FALSE(IsTemp(&s.d));
  // No third operand.
  vx_StrAssignJoin3(&s.d, -1, &other.d, -1, "!", 2, nullptr, 0);
  EXPECT_EQ(Text(&s.d), "cd!");
  // The destination as a later operand reads what the first step left.
  vx_StrAssignJoin3(&s.d, -1, "x", 2, &s.d, -1, "y", 2);
  EXPECT_EQ(Text(&s.d), "xxy");
  // The destination as the first operand keeps its text.
  vx_StrAssignJoin3(&s.d, -1, &s.d, -1, "z", 2, nullptr, 0);
  EXPECT_EQ(Text(&s.d), "xxyz");
  // A temporary first operand is taken over, not copied.
  VxStr t{nullptr, 0, 0};
  vx_StrConcat(&t, "ef", 3, "gh", 3);
  const char* bytes = t.data;
  // Size 1 covers only the NUL of the empty literal. Nothing is appended, so the buffer taken over
  // has no reason to move.
  vx_StrAssignJoin3(&s.d, -1, &t, -1, "", 1, nullptr, 0);
  EXPECT_EQ(Text(&s.d), "efgh");
  EXPECT_EQ(s.d.data, bytes);
  EXPECT_EQ(t.data, nullptr);
}

TEST(Strings, AppendsOfEveryLengthAndSizeWordKeepTheirText) {
  // Sources of every length around the short-buffer limit, as literals
  // (length + 1), as bounded buffers holding more than their bound, and
  // unbounded; appended in turns so that the destination's capacity is met
  // at every offset.
  struct Source {
    std::string text;
    // The size word passed with the text; for the bounded sources it is smaller than the text
    // itself.
    intptr_t size;
    std::string appended;
  };
  std::vector<Source> sources;
  for (size_t n = 0; n <= 40; ++n) {
    // The letter changes with the length, so text from a wrong source shows up in the comparison.
    const std::string t(n, static_cast<char>('a' + n % 26));
    sources.push_back({t, static_cast<intptr_t>(n + 1), t});
    // For n = 3 the text is "dddtail" with bound 3, and only "ddd" may arrive. Zero is left out
    // because size 0 means no bound, and "tail" would be appended as well.
    if (n > 0) sources.push_back({t + "tail", static_cast<intptr_t>(n), t});
    sources.push_back({t, 0, t});
  }
  Str s;
  std::string want;
  // One round appends 3 * 820 = 2460 characters, so three rounds carry the destination through
  // many capacities.
  for (int round = 0; round < 3; ++round)
    for (const Source& src : sources) {
      vx_StrConcatAssign(&s.d, -1, src.text.c_str(), src.size, 0);
      want += src.appended;
      // Stops at the first mismatch, since the text accumulates and every later comparison would
      // fail too.
      ASSERT_EQ(Text(&s.d), want) << "size word " << src.size;
      // The first two sources are empty, and until some text arrives the descriptor need not have
      // a buffer to look into.
      if (!want.empty()) {
        ASSERT_EQ(s.d.data[want.size()], 0);
      }
    }
}

TEST(Strings, AppendsOfTwoByteBuffersTakeTextUpToTheirFirstNul) {
  // A two-byte buffer is how a one-character literal arrives; only one
  // with a character and then its NUL holds exactly one character.
  struct Case {
    char bytes[2];
    const char* appended;
  };
  const Case cases[] = {
      {{'x', 0}, "x"},
      {{0, 'x'}, ""},
      {{0, 0}, ""},
      {{'x', 'y'}, "xy"},
  };
  // The same appends go to a variable and to a temporary, whose length word carries the mark in
  // its top bit.
  for (const bool temporary : {false, true}) {
    Str s;
    vx_StrAssign(&s.d, -1, "ab", 3, -1);
    ASSERT_GE(s.d.cap, 16);  // room for every case: none takes the growing path
    // Sets the mark by hand; the length in the lower bits stays 2.
    if (temporary) s.d.len = static_cast<int64_t>(static_cast<uint64_t>(s.d.len) | (uint64_t{1} << 63));
    std::string want = "ab";
    for (const Case& c : cases) {
      vx_StrConcatAssign(&s.d, -1, c.bytes, 2, 0);
      // The expected text goes "abx", "abx", "abx", "abxxy": a leading NUL hides whatever stands
      // behind it, and a buffer without a NUL gives both bytes.
      want += c.appended;
      ASSERT_EQ(Text(&s.d), want) << "after \"" << c.appended << "\"";
      ASSERT_EQ(s.d.data[want.size()], 0);
      ASSERT_EQ(IsTemp(&s.d), temporary);
    }
  }
}

TEST(Strings, AppendsOfTheDestinationsOwnBytes) {
  Str s;
  vx_StrAssign(&s.d, -1, "abc", 4, -1);
  ASSERT_GE(s.d.cap, 16);  // room for both appends: neither moves the buffer
  // The source ends at the very NUL that the first appended byte overwrites, so its length must be
  // settled before anything is written.
  vx_StrConcatAssign(&s.d, -1, s.d.data, 8, 0);  // its own text and NUL, bounded by 8
  EXPECT_EQ(Text(&s.d), "abcabc");
  // Bytes 1 to 3 of "abcabc" are "bca"; size 3 ends the source there, although the text runs on.
  vx_StrConcatAssign(&s.d, -1, s.d.data + 1, 3, 0);
  EXPECT_EQ(Text(&s.d), "abcabcbca");
}

TEST(Strings, AppendsToBorrowedAndReleasedDescriptors) {
  char bytes[] = "abc";
  VxStr* borrowed = vx_StrAllocTempDescZEx(bytes, 3);
  vx_StrConcatAssign(borrowed, -1, "d", 2, 0);
  EXPECT_EQ(Text(borrowed), "abcd");
  EXPECT_STREQ(bytes, "abc");  // copied before it was written
  EXPECT_TRUE(IsTemp(borrowed));
  vx_hStrDelTemp(borrowed);
  // A released pool slot keeps its place in the pool's free list.
  const VxStr released = *borrowed;
  vx_StrConcatAssign(borrowed, -1, "x", 2, 0);
  EXPECT_EQ(borrowed->data, released.data);
  EXPECT_EQ(borrowed->len, released.len);
  // A capacity of -1 is what a released slot shows; an append that wrote here would damage the
  // free list.
  EXPECT_EQ(borrowed->cap, -1);
}

TEST(Strings, CompareOrdersBytesThenLength) {
  // The "\xff" case needs bytes compared as unsigned: as a signed char it would be -1 and sort
  // before "a".
  struct Case {
    const char* a;
    const char* b;
    int r;
  } cases[] = {{"a", "b", -1}, {"b", "a", 1}, {"ab", "ab", 0}, {"ab", "abc", -1},
               {"", "", 0},    {"", "a", -1}, {"\xff", "a", 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(vx_StrCompare(Lit(c.a), -1, Lit(c.b), -1), c.r) << c.a << " vs " << c.b;
    // The same pairs as plain pointers, the left one unbounded and the right one bounded by its
    // length plus the NUL, must order alike.
    EXPECT_EQ(vx_StrCompare(c.a, 0, c.b, static_cast<intptr_t>(std::strlen(c.b) + 1)), c.r);
  }
}

TEST(Strings, FunctionResultsBecomeTemporaries) {
  VxStr slot{nullptr, 0, 0};
  vx_StrAssign(&slot, -1, "result", 7, -1);
  // Moves the text out of the function's result slot into a temporary. The slot is left empty, so
  // nothing remains in it to delete.
  VxStr* r = vx_StrAllocTempResult(&slot);
  EXPECT_TRUE(IsTemp(r));
  EXPECT_EQ(slot.data, nullptr);
  Str s;
  vx_StrAssign(&s.d, -1, r, -1, -1);
  EXPECT_EQ(Text(&s.d), "result");
  // A discarded result is released by vx_hStrDelTemp; a variable is not.
  EXPECT_EQ(vx_hStrDelTemp(vx_IntToStr(5)), 1);
  EXPECT_EQ(vx_hStrDelTemp(&s.d), 0);
  EXPECT_EQ(Text(&s.d), "result");
}

TEST(Strings, SwapAndLen) {
  Str a, b;
  vx_StrAssign(&a.d, -1, "one", 4, -1);
  vx_StrAssign(&b.d, -1, "three", 6, -1);
  vx_StrSwap(&a.d, -1, -1, &b.d, -1, -1);
  EXPECT_EQ(Text(&a.d), "three");
  EXPECT_EQ(Text(&b.d), "one");
  char fixed[4] = {'x', 'y', 'z', 'w'};
  // Each side takes the other's text by its own rules: the variable gets all four bytes, the fixed
  // buffer gets "three" cut to "thre".
  vx_StrSwap(&a.d, -1, -1, fixed, kFixed | 4, -1);
  EXPECT_EQ(Text(&a.d), "xyzw");
  EXPECT_EQ(std::string(fixed, 4), "thre");
  EXPECT_EQ(vx_StrLen("abc", 4), 3);
  EXPECT_EQ(vx_StrLen(Lit("abcd"), -1), 4);
}

TEST(StringFunctions, MidLeftRightClampOutOfRangeArguments) {
  struct Case {
    // One signature serves all the functions; wrappers that need a single argument ignore the
    // second, and the table holds 0 there.
    VxStr* (*f)(intptr_t, intptr_t);
    intptr_t a, b;
    const char* out;
  } cases[] = {
      {[](intptr_t a, intptr_t b) { return vx_StrMid(Lit("abcdef"), a, b); }, 2, 3, "bcd"},
      {[](intptr_t a, intptr_t b) { return vx_StrMid(Lit("abcdef"), a, b); }, 4, -1, "def"},
      {[](intptr_t a, intptr_t b) { return vx_StrMid(Lit("abcdef"), a, b); }, 0, 3, ""},
      {[](intptr_t a, intptr_t b) { return vx_StrMid(Lit("abcdef"), a, b); }, 7, 1, ""},
      {[](intptr_t a, intptr_t b) { return vx_StrMid(Lit("abcdef"), a, b); }, 5, INTPTR_MAX, "ef"},
      {[](intptr_t a, intptr_t b) { return vx_StrMid(Lit("abcdef"), a, b); }, INTPTR_MIN, 2, ""},
      {[](intptr_t a, intptr_t) { return vx_LEFT(Lit("abc"), a); }, 2, 0, "ab"},
      {[](intptr_t a, intptr_t) { return vx_LEFT(Lit("abc"), a); }, 10, 0, "abc"},
      {[](intptr_t a, intptr_t) { return vx_LEFT(Lit("abc"), a); }, -3, 0, ""},
      {[](intptr_t a, intptr_t) { return vx_RIGHT(Lit("abc"), a); }, 2, 0, "bc"},
      {[](intptr_t a, intptr_t) { return vx_RIGHT(Lit("abc"), a); }, INTPTR_MAX, 0, "abc"},
      {[](intptr_t a, intptr_t) { return vx_RIGHT(Lit("abc"), a); }, -1, 0, ""},
      {[](intptr_t a, intptr_t) { return vx_SPACE(a); }, 3, 0, "   "},
      {[](intptr_t a, intptr_t) { return vx_SPACE(a); }, -2, 0, ""},
      {[](intptr_t a, intptr_t b) { return vx_StrFill1(a, static_cast<int32_t>(b)); }, 3, 65, "AAA"},
      {[](intptr_t a, intptr_t) { return vx_StrFill2(a, Lit("xyz")); }, 2, 0, "xx"},
  };
  // A length of -1 means the rest of the text, and a start of 0 or past the end gives an empty
  // result. With start 5 and length INTPTR_MAX, adding the two before clamping would overflow.
  for (const Case& c : cases) EXPECT_EQ(Take(c.f(c.a, c.b)), c.out) << c.a << "," << c.b;
}

TEST(StringFunctions, TrimCaseChrAsc) {
  EXPECT_EQ(Take(vx_TRIM(Lit("  a b  "))), "a b");
  EXPECT_EQ(Take(vx_LTRIM(Lit("  a  "))), "a  ");
  EXPECT_EQ(Take(vx_RTRIM(Lit("  a  "))), "  a");
  EXPECT_EQ(Take(vx_TRIM(Lit("    "))), "");
  // The second text is a set of characters, so their order does not matter; TrimEx below removes
  // it only as a whole, repeatedly from both ends.
  EXPECT_EQ(Take(vx_TrimAny(Lit("xyaxy"), Lit("yx"))), "a");
  EXPECT_EQ(Take(vx_TrimEx(Lit("ababcab"), Lit("ab"))), "c");
  // An empty pattern matches everywhere without consuming anything, so it must not be trimmed in a
  // loop.
  EXPECT_EQ(Take(vx_RTrimEx(Lit("abab"), Lit(""))), "abab");
  // Only ASCII letters change case here; the byte 0xE9 passes through untouched.
  EXPECT_EQ(Take(vx_StrUcase2(Lit("aBc1\xe9"), 0)), "ABC1\xe9");
  EXPECT_EQ(Take(vx_StrLcase2(Lit("ABc"), 0)), "abc");
  // The first argument is the count of codes that follow, so a count of 0 gives an empty text.
  EXPECT_EQ(Take(vx_CHR(3, 65, 66, 67)), "ABC");
  EXPECT_EQ(Take(vx_CHR(0)), "");
  EXPECT_EQ(vx_ASC(Lit("AB"), 2), 66);
  EXPECT_EQ(vx_ASC(Lit("AB"), 3), 0);
  EXPECT_EQ(vx_ASC(Lit("AB"), 0), 0);
  EXPECT_EQ(vx_ASC(Lit(""), 1), 0);
}

TEST(StringFunctions, InstrAndInstrRev) {
  struct Case {
    // Positions count from 1 and 0 means not found. The calls run while the table is being built,
    // so a failure can only name the case by its index.
    intptr_t got, want;
  } cases[] = {
      {vx_StrInstr(1, Lit("hello"), Lit("l")), 3},     {vx_StrInstr(4, Lit("hello"), Lit("l")), 4},
      {vx_StrInstr(5, Lit("hello"), Lit("l")), 0},     {vx_StrInstr(1, Lit("hello"), Lit("")), 0},
      {vx_StrInstr(0, Lit("hello"), Lit("h")), 0},     {vx_StrInstr(99, Lit("hello"), Lit("o")), 0},
      {vx_StrInstr(1, Lit("ab"), Lit("abc")), 0},      {vx_StrInstr(1, Lit("aab"), Lit("ab")), 2},
      {vx_StrInstrAny(1, Lit("hello"), Lit("ol")), 3}, {vx_StrInstrRev(Lit("hello"), Lit("l"), -1), 4},
      {vx_StrInstrRev(Lit("hello"), Lit("l"), 3), 3},  {vx_StrInstrRev(Lit("hello"), Lit("l"), 2), 0},
      {vx_StrInstrRev(Lit("hello"), Lit("z"), -1), 0}, {vx_StrInstrRev(Lit("hello"), Lit("lo"), 99), 4},
      {vx_StrInstrRevAny(Lit("hello"), Lit("he"), -1), 2},
  };
  int i = 0;
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << "case " << i++;
}

TEST(StringFunctions, MidStatementLsetRset) {
  Str s;
  vx_StrAssign(&s.d, -1, "abcdef", 7, -1);
  // The MID statement overwrites in place and keeps the length: two characters of "XYZ" replace
  // "bc".
  vx_StrAssignMid(&s.d, 2, 2, Lit("XYZ"));
  EXPECT_EQ(Text(&s.d), "aXYdef");
  // From position 5 only two places are left, so -1 takes "12" and drops the rest.
  vx_StrAssignMid(&s.d, 5, -1, Lit("123456"));
  EXPECT_EQ(Text(&s.d), "aXYd12");
  vx_StrAssignMid(&s.d, 0, 1, Lit("Q"));
  // The text has six characters, so position 7 is outside it just as 0 is, and neither call may
  // change it.
  vx_StrAssignMid(&s.d, 7, 1, Lit("Q"));
  EXPECT_EQ(Text(&s.d), "aXYd12");
  // The destination keeps its six characters; the shorter text is padded on the right here and on
  // the left by the RSET below.
  vx_StrLset(&s.d, Lit("hi"));
  EXPECT_EQ(Text(&s.d), "hi    ");
  vx_StrRset(&s.d, Lit("hi"));
  EXPECT_EQ(Text(&s.d), "    hi");
  char fixed[5];
  vx_StrRsetANA(fixed, kFixed | 5, Lit("ab"));
  EXPECT_EQ(std::string(fixed, 5), "   ab");
}

}  // namespace runtime_strings_test
