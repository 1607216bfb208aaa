// A function's locals numbered in the order LLVM's parser requires: the
// parameters first, then each value and block as the text defines it,
// whatever order the uses come in; names of other forms, quoted text and
// comments left as they are; a function whose locals do not add up left
// whole.
#include "src/backend/local_numbers.h"

#include <gtest/gtest.h>

#include <string>

namespace local_numbers_test {

using vexa::LocalNumbering;
using vexa::NumberLocals;

struct NumberingCase {
  const char* what;
  const char* written;
  const char* numbered;
};

const NumberingCase kCases[] = {
    {"parameters, slots, values and blocks in order; a branch forward",
     "define i64 @F(i64 %p0, ptr %p1) #0 {\n"
     "entry:\n"
     "  %s0 = alloca [8 x i8], align 8\n"
     "  br label %b0\n"
     "b0:\n"
     "  %t3 = load i64, ptr %s0, align 1\n"
     "  %c1 = icmp sgt i64 %t3, %p0\n"
     "  br i1 %c1, label %b2, label %b1\n"
     "b1:\n"
     "  store i64 %p0, ptr %p1, align 1\n"
     "  br label %b2\n"
     "b2:\n"
     "  ret i64 %t3\n"
     "}\n\n",
     "define i64 @F(i64 %0, ptr %1) #0 {\n"
     "entry:\n"
     "  %2 = alloca [8 x i8], align 8\n"
     "  br label %3\n"
     "3:\n"
     "  %4 = load i64, ptr %2, align 1\n"
     "  %5 = icmp sgt i64 %4, %0\n"
     "  br i1 %5, label %7, label %6\n"
     "6:\n"
     "  store i64 %0, ptr %1, align 1\n"
     "  br label %7\n"
     "7:\n"
     "  ret i64 %4\n"
     "}\n\n"},
    {"a value used on a line written before the line that defines it, and a block's address",
     "define ptr @G() {\n"
     "entry:\n"
     "  br label %b0\n"
     "b1:\n"
     "  ret ptr %t9\n"
     "b0:\n"
     "  %t9 = getelementptr i8, ptr blockaddress(@G, %b1), i64 0\n"
     "  br label %b1\n"
     "}\n",
     "define ptr @G() {\n"
     "entry:\n"
     "  br label %1\n"
     "0:\n"
     "  ret ptr %2\n"
     "1:\n"
     "  %2 = getelementptr i8, ptr blockaddress(@G, %0), i64 0\n"
     "  br label %0\n"
     "}\n"},
    {"names of other forms, globals, quoted text and comments stay",
     "define void @\"odd %t1 name\"(ptr %p0) {\n"
     "entry:\n"
     "  %dbg.mv1 = alloca [8 x i8], align 8\n"
     "  %t1 = call ptr @t2(ptr %p0, ptr @\"%p0\") ; %t1 \"read\n"
     "  %t12x = add i64 1, 2\n"
     "  br label %bad.target\n"
     "bad.target:\n"
     "  unreachable\n"
     "}\n",
     "define void @\"odd %t1 name\"(ptr %0) {\n"
     "entry:\n"
     "  %dbg.mv1 = alloca [8 x i8], align 8\n"
     "  %1 = call ptr @t2(ptr %0, ptr @\"%p0\") ; %t1 \"read\n"
     "  %t12x = add i64 1, 2\n"
     "  br label %bad.target\n"
     "bad.target:\n"
     "  unreachable\n"
     "}\n"},
};

TEST(LocalNumbersTest, NumbersLocalsInTheOrderTheyAreDefined) {
  LocalNumbering scratch;
  for (const NumberingCase& c : kCases) {
    std::string out = "; before\n";
    ASSERT_TRUE(NumberLocals(c.written, out, scratch)) << c.what;
    EXPECT_EQ(out, std::string("; before\n") + c.numbered) << c.what;
  }
}

TEST(LocalNumbersTest, AFunctionWhoseLocalsDoNotAddUpIsRefused) {
  const char* const refused[] = {
      // A value used but never defined.
      "define i64 @F() {\nentry:\n  ret i64 %t4\n}\n",
      // A branch to a block that is not written.
      "define void @F() {\nentry:\n  br label %b3\n}\n",
      // The same name defined twice.
      "define void @F(i64 %p0) {\nentry:\n  %p0 = add i64 1, 2\n  ret void\n}\n",
      // A quote that does not close.
      "define void @F() {\nentry:\n  call void @\"g(ptr %t1)\n  ret void\n}\n",
  };
  LocalNumbering scratch;
  for (const char* text : refused) {
    std::string out = "kept";
    EXPECT_FALSE(NumberLocals(text, out, scratch)) << text;
    EXPECT_EQ(out, "kept") << text;
  }
}

}  // namespace local_numbers_test
