// An error that a caller's handler catches leaves the procedure that raised
// it for good: its strings, records and arrays are released on the way
// out, so a program that raises handled errors in a loop keeps no memory
// of them. Measured with valgrind, skipped without it.
#include <unistd.h>

#include <string>

#include "tests/src/vexa_run.h"

namespace {

using namespace vexatest;

using UnwindReleaseTest = VexaFolderTest;

TEST_F(UnwindReleaseTest, HandledErrorsInACalleeLeakNothing) {
  if (access("/usr/bin/valgrind", X_OK) != 0) GTEST_SKIP() << "no valgrind";
  Write("leak.vexa",
        "type Rec\n  name as string\n  n as integer\nend type\n"
        "sub inner(byval i as integer)\n"
        "  dim s as string = string(100, \"x\") & str(i)\n"
        "  dim r as Rec\n  r.name = s & \"!\"\n"
        "  dim a() as string\n  redim a(1 to 3)\n  a(1) = s\n"
        "  if i > 0 then error 5\n"
        "  print \"not reached\"\n"
        "end sub\n"
        "function outer(byval i as integer) as integer\n"
        "  on error goto handled\n  inner(i)\n  return 0\n"
        "handled:\n  return err\n"
        "end function\n"
        "dim i as integer, total as integer\n"
        "for i = 1 to 10000\n  total += outer(i)\nnext\n"
        "print total\n");
  Outcome b = Vexa({"leak.vexa", "-o", "leak"}, "VEXA_CLANG=");
  ASSERT_EQ(b.code, 0) << b.err;
  const std::string cmd = "cd " + Quote(dir_) + " && /usr/bin/valgrind --leak-check=full ./leak >run.out 2>vg.out";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadAll(dir_ + "/vg.out");
  EXPECT_EQ(ReadAll(dir_ + "/run.out"), " 50000\n");
  const std::string report = ReadAll(dir_ + "/vg.out");
  const bool allFreed = report.find("All heap blocks were freed") != std::string::npos;
  EXPECT_TRUE(allFreed || report.find("definitely lost: 0 bytes in 0 blocks") != std::string::npos) << report;
  EXPECT_TRUE(allFreed || report.find("indirectly lost: 0 bytes in 0 blocks") != std::string::npos) << report;
}

// The statement that raised had made temporaries of its own (here the
// string a call returned, held for the comparison): they go with the
// frame's locals.
TEST_F(UnwindReleaseTest, TheRaisingStatementsTemporariesAreReleasedToo) {
  if (access("/usr/bin/valgrind", X_OK) != 0) GTEST_SKIP() << "no valgrind";
  Write("temps.vexa",
        "dim shared a(1 to 3) as integer\n"
        "function pick(byval x as string, byval n as integer) as string\n  return left(x, n)\nend function\n"
        "sub inner(byval i as integer)\n"
        "  dim s as string = string(100, \"x\")\n"
        "  if pick(s, 3) = str(a(i)) then print \"not reached\"\n"
        "end sub\n"
        "function outer(byval i as integer) as integer\n"
        "  on error goto handled\n  inner(i)\n  return 0\n"
        "handled:\n  return err\n"
        "end function\n"
        "dim i as integer, total as integer\n"
        "for i = 1 to 1000\n  total += outer(i + 3)\nnext\n"
        "print total\n");
  Outcome b = Vexa({"temps.vexa", "-earray", "-o", "temps"}, "VEXA_CLANG=");
  ASSERT_EQ(b.code, 0) << b.err;
  const std::string cmd = "cd " + Quote(dir_) + " && /usr/bin/valgrind --leak-check=full ./temps >run.out 2>vg.out";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadAll(dir_ + "/vg.out");
  // Each call fails its bound check: error 6, a thousand times.
  EXPECT_EQ(ReadAll(dir_ + "/run.out"), " 6000\n");
  const std::string report = ReadAll(dir_ + "/vg.out");
  const bool allFreed = report.find("All heap blocks were freed") != std::string::npos;
  EXPECT_TRUE(allFreed || report.find("definitely lost: 0 bytes in 0 blocks") != std::string::npos) << report;
}

}  // namespace
