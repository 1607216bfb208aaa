// Parameters in the debugger: a program built by vexa with -g, stopped by
// lldb inside a procedure, shows each parameter with its own value, whether
// it came by value or by reference (a string, a record, a number, an
// array): a BYREF parameter is shown as the caller's variable, of its
// declared type, not as the address it came by.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "tests/src/vexa_run.h"
#include "tests/support/tools.h"

namespace debug_params_test {

using namespace vexatest;

using DebugParamsTest = VexaFolderTest;

TEST_F(DebugParamsTest, LldbShowsByvalAndByrefParameters) {
  const char* lldb = "/usr/bin/lldb-19";
  if (access(lldb, X_OK) != 0) VX_SKIP_FOR_TOOL("no lldb-19");
  Write("p.vexa",
        "type Pt\n  x as integer\n  y as integer\nend type\n"
        "type Big\n  a as integer\n  b as integer\n  c as integer\n  d as integer\n  e as integer\nend type\n"
        "sub show(byval who as string, byref what as string, byval n as integer, byref m as integer, _\n"
        "         byval p as Pt, byref q as Pt, byval bg as Big, nums() as integer)\n"
        "  print who; what; n; m; p.x; q.y; bg.e; ubound(nums)\n"
        "end sub\n"
        "dim s as string = \"alice\"\ndim t as string = \"bob\"\ndim k as integer = 5\n"
        "dim pt as Pt\npt.x = 1\npt.y = 2\ndim g as Big\ng.e = 9\n"
        "dim a() as integer\nredim a(2 to 5)\na(3) = 8\n"
        "show(s, t, 7, k, pt, pt, g, a())\n");
  Outcome b = Vexa({"-g", "p.vexa", "-o", "p"}, "VEXA_CLANG=");
  ASSERT_EQ(b.code, 0) << b.err;
  const std::string cmd = "cd " + Quote(dir_) + " && " + lldb +
                          " -b -o 'b p.vexa:14' -o run -o 'frame variable who what n m p q bg nums.dimtb[0] nums.data[3]' ./p >lldb.out 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadAll(dir_ + "/lldb.out");
  const std::string out = ReadAll(dir_ + "/lldb.out");
  for (const char* line : {"(string) who = (data = \"alice\", len = 5, size = ", "(string) what = (data = \"bob\", len = 3, ",
                           "(integer) n = 7\n", "(integer) m = 5\n", "(Pt) p = (x = 1, y = 2)\n", "(Pt) q = (x = 1, y = 2)\n",
                           "(Big) bg = (a = 0, b = 0, c = 0, d = 0, e = 9)\n",
                           "(VXARRAYDIM) nums.dimtb[0] = (elements = 4, lbound = 2, ubound = 5)\n", "(integer) nums.data[3] = 8\n"})
    EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
}

}  // namespace debug_params_test
