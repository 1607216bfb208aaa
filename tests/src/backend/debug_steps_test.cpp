// Stepping in the debugger: a program built by vexa with -g and driven by
// lldb stops in a procedure only once its parameters are in place, under
// the procedure's name as declared, and its way out belongs to the END
// line, so stepping from the last statement does not go back up to the
// procedure's first line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/src/vexa_run.h"
#include "tests/support/tools.h"

namespace debug_steps_test {

using namespace vexatest;

using DebugStepsTest = VexaFolderTest;

// The "s.vexa:N" of every "frame info" line lldb printed, in order.
std::vector<std::string> FrameLines(const std::string& out) {
  std::vector<std::string> lines;
  for (size_t at = out.find("(lldb) frame info\n"); at != std::string::npos; at = out.find("(lldb) frame info\n", at + 1)) {
    const size_t end = out.find('\n', at + 18);
    const std::string frame = out.substr(at + 18, end - at - 18);
    const size_t file = frame.rfind(" at s.vexa:");
    lines.push_back(file == std::string::npos ? frame : frame.substr(file + 4, frame.find(':', file + 11) - file - 4));
  }
  return lines;
}

TEST_F(DebugStepsTest, AProcedureStopsAfterItsParametersAndLeavesByItsEndLine) {
  const char* lldb = "/usr/bin/lldb-19";
  if (access(lldb, X_OK) != 0) VX_SKIP_FOR_TOOL("no lldb-19");
  Write("s.vexa",
        "sub Greet(byval who as string, byval n as integer)\n"
        "  if n > 5 then\n"
        "    print \"hello \"; who; n\n"
        "  end if\n"
        "end sub\n"
        "function Twice(byval v as integer) as integer\n"
        "  return v * 2\n"
        "end function\n"
        "Greet(\"bob\", 7)\n"
        "print Twice(21)\n"
        "Greet(\"al\", 3)\n");
  Outcome b = Vexa({"-g", "s.vexa", "-o", "s"}, "VEXA_CLANG=");
  ASSERT_EQ(b.code, 0) << b.err;
  // A breakpoint on a procedure's name is where Step Into arrives: past
  // the procedure's entry code.
  const std::string cmd = "cd " + Quote(dir_) + " && " + lldb +
                          " -b -o 'b Greet' -o 'b Twice' -o run -o 'frame info' -o 'frame variable who n'"
                          " -o next -o 'frame info' -o next -o 'frame info' -o continue -o 'frame info'"
                          " -o 'frame variable v' -o next -o 'frame info' -o continue -o 'frame info' -o next"
                          " -o 'frame info' ./s >lldb.out 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadAll(dir_ + "/lldb.out");
  const std::string out = ReadAll(dir_ + "/lldb.out");
  if (out.find("error: process launch failed") != std::string::npos)
    GTEST_SKIP() << "the debugger cannot start processes here:\n" << out;
  for (const char* line : {"(string) who = (data = \"bob\", len = 3, ", "(integer) n = 7\n", "(integer) v = 21\n",
                           "s`Greet(who=", "s`Twice(v="})
    EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
  EXPECT_EQ(out.find("GREET"), std::string::npos) << out;
  EXPECT_EQ(out.find("TWICE"), std::string::npos) << out;
  // Into Greet at its first statement, over the print, out by END SUB;
  // into Twice at its RETURN, out by END FUNCTION; into Greet again, past
  // the IF whose condition fails, straight to END SUB.
  EXPECT_EQ(FrameLines(out), (std::vector<std::string>{"s.vexa:2", "s.vexa:3", "s.vexa:5", "s.vexa:7", "s.vexa:8",
                                                       "s.vexa:2", "s.vexa:5"}))
      << out;
}

// The code an ASSERT makes belongs to the ASSERT's line: a breakpoint there
// stops there, and a failed one, stopped where the runtime reports it,
// shows the procedure at the ASSERT's line below.
TEST_F(DebugStepsTest, AnAssertStopsAndFailsOnItsOwnLine) {
  std::string out;
  LldbAtLine("s",
             "Sub Check(ByVal n As Integer)\n"
             "    Print \"checking\"; n\n"
             "    Assert(n > 5)\n"
             "End Sub\n"
             "Dim k As Integer = 3\n"
             "ASSERT(k = 3)\n"
             "Check k\n",
             6, "-o 'frame info' -o 'b vxh_ErrorReported' -o continue -o bt", out);
  if (out.empty()) return;
  EXPECT_EQ(FrameLines(out), (std::vector<std::string>{"s.vexa:6"})) << out;
  EXPECT_NE(out.find("s`Check(n=3) at s.vexa:3"), std::string::npos) << out;
}

// A breakpoint on a procedure's header stops when the procedure runs, and
// only then: on line 1 of the file as anywhere else. The main program's
// code is declared at its first statement, not at line 1, so the debugger
// does not take the header's line for the start of the main program too.
TEST_F(DebugStepsTest, ABreakpointOnAProceduresHeaderOnTheFirstLineStopsInIt) {
  std::string out;
  LldbAtLine("s",
             "Function Twice(ByVal v As Integer) As Integer\n"
             "    Return v * 2\n"
             "End Function\n"
             "Dim k As Integer = 4\n"
             "Print Twice(k)\n",
             1, "-o 'frame info' -o 'frame variable v' -o continue", out);
  if (out.empty()) return;
  EXPECT_EQ(FrameLines(out), (std::vector<std::string>{"s.vexa:2"})) << out;
  EXPECT_NE(out.find("(integer) v = 4\n"), std::string::npos) << out;
}

}  // namespace debug_steps_test
