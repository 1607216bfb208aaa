// Names in the debugger: a program built by vexa with -g, stopped by lldb,
// shows each variable under the name as its declaration spells it and with
// the language's own name of its type, not the C type of the same size.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "tests/src/vexa_run.h"

namespace {

using namespace vexatest;

using DebugNamesTest = VexaFolderTest;

TEST_F(DebugNamesTest, LldbShowsDeclaredNamesAndTheLanguagesTypeNames) {
  const char* lldb = "/usr/bin/lldb-19";
  if (access(lldb, X_OK) != 0) GTEST_SKIP() << "no lldb-19";
  Write("t.vexa",
        "dim as long Total = 0\n"
        "dim shared as integer gCount = 5\n"
        "dim as ulong u = 7\n"
        "dim as short sh = -3\n"
        "dim as double d = 2.5\n"
        "dim as single f = 1.5\n"
        "dim as boolean ok = true\n"
        "sub Work(byval nCount as long)\n"
        "    dim as longint bigOne = 9\n"
        "    print nCount; bigOne\n"
        "end sub\n"
        "Work(Total + 4)\n"
        "print Total; gCount; u; sh; d; f; ok\n");
  Outcome b = Vexa({"-g", "t.vexa", "-o", "t"}, "VEXA_CLANG=");
  ASSERT_EQ(b.code, 0) << b.err;
  const std::string cmd = "cd " + Quote(dir_) + " && " + lldb +
                          " -b -o 'b t.vexa:10' -o run -o 'frame variable' -o 'target variable' ./t >lldb.out 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadAll(dir_ + "/lldb.out");
  const std::string out = ReadAll(dir_ + "/lldb.out");
  if (out.find("error: process launch failed") != std::string::npos)
    GTEST_SKIP() << "the debugger cannot start processes here:\n" << out;
  for (const char* line : {"(long) nCount = 4\n", "(longint) bigOne = 9\n", "(long) Total = 0\n",
                           "(integer) gCount = 5\n", "(ulong) u = 7\n", "(short) sh = -3\n", "(double) d = 2.5\n",
                           "(single) f = 1.5\n", "(boolean) ok = true\n"})
    EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
  for (const char* folded : {"TOTAL", "GCOUNT", "(int)", "(long long)"})
    EXPECT_EQ(out.find(folded), std::string::npos) << folded << "\n" << out;
}

}  // namespace
