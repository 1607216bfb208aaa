// Names in the debugger: a program built by vexa with -g, stopped by lldb,
// shows each variable under the name as its declaration spells it and with
// the language's own name of its type, not the C type of the same size.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "tests/src/vexa_run.h"
#include "tests/support/tools.h"

namespace debug_names_test {

using namespace vexatest;

using DebugNamesTest = VexaFolderTest;

TEST_F(DebugNamesTest, LldbShowsDeclaredNamesAndTheLanguagesTypeNames) {
  const char* lldb = "/usr/bin/lldb-19";
  if (access(lldb, X_OK) != 0) VX_SKIP_FOR_TOOL("no lldb-19");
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
                          " -b -o 'b t.vexa:10' -o 'b t.vexa:13' -o run -o 'frame variable' -o continue -o 'frame variable'"
                          " -o 'target variable' ./t >lldb.out 2>&1";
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

// What a debug adapter asks for: the frame's locals (arguments and locals,
// no statics) and its globals (statics). A module-level DIM of the main
// program is the main program's own; only DIM SHARED is global.
TEST_F(DebugNamesTest, MainProgramDimsAreLocalsOfMainAndDimSharedIsGlobal) {
  const char* lldb = "/usr/bin/lldb-19";
  if (access(lldb, X_OK) != 0) VX_SKIP_FOR_TOOL("no lldb-19");
  Write("p.vexa",
        "sub work()\n"
        "    dim as long inner = 3\n"
        "    print inner\n"
        "end sub\n"
        "dim shared as long counter = 7\n"
        "dim as long Outer = 9\n"
        "dim as long zeta = 1, alpha = 2\n"
        "for i as long = 0 to 1\n"
        "    counter += Outer\n"
        "next\n"
        "work()\n");
  Outcome b = Vexa({"-g", "p.vexa", "-o", "p"}, "VEXA_CLANG=");
  ASSERT_EQ(b.code, 0) << b.err;
  const std::string names =
      "script print('locals:', ' '.join(v.GetName() for v in lldb.frame.GetVariables(True, True, False, True)));"
      " print('globals:', ' '.join(v.GetName() for v in lldb.frame.GetVariables(False, False, True, True)))";
  const std::string cmd = "cd " + Quote(dir_) + " && " + lldb + " -b -o 'b p.vexa:9' -o 'b p.vexa:3' -o run -o \"" +
                          names + "\" -o 'frame variable Outer' -o 'p Outer + 1' -o continue -o continue -o \"" +
                          names + "\" ./p >lldb.out 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadAll(dir_ + "/lldb.out");
  const std::string out = ReadAll(dir_ + "/lldb.out");
  if (out.find("error: process launch failed") != std::string::npos)
    GTEST_SKIP() << "the debugger cannot start processes here:\n" << out;
  // In the main program, in declaration order with the loop variable last.
  const size_t inMain = out.find("locals: Outer zeta alpha i\nglobals: counter\n");
  EXPECT_NE(inMain, std::string::npos) << out;
  EXPECT_NE(out.find("(long) Outer = 9\n"), std::string::npos) << out;
  EXPECT_NE(out.find(") 10\n"), std::string::npos) << "an expression reads it\n" << out;
  // Inside the procedure only its own local; the main program's are not there.
  EXPECT_NE(out.find("locals: inner\nglobals: counter\n", inMain == std::string::npos ? 0 : inMain + 1),
            std::string::npos)
      << out;
}

// A fixed array is named as the language writes it, with its bounds, and a
// global carries the file and line of its declaration: that is what tells
// the IDE's variables view an array's bounds and a program's own global
// from the runtime's.
TEST_F(DebugNamesTest, FixedArraysShowTheirBoundsAndGlobalsTheirDeclaration) {
  const char* lldb = "/usr/bin/lldb-19";
  if (access(lldb, X_OK) != 0) VX_SKIP_FOR_TOOL("no lldb-19");
  Write("a.vexa",
        "dim as long big(0 to 249)\n"
        "dim as double grid(1 to 3, -2 to 2)\n"
        "\n"
        "dim shared as long counter = 7\n"
        "big(1) = 5\n"
        "grid(1, -2) = 1.5\n"
        "print big(1); grid(1, -2); counter\n");
  Outcome b = Vexa({"-g", "a.vexa", "-o", "a"}, "VEXA_CLANG=");
  ASSERT_EQ(b.code, 0) << b.err;
  const std::string cmd = "cd " + Quote(dir_) + " && " + lldb +
                          " -b -o 'b a.vexa:7' -o run -o 'frame variable -D 0 big grid' -o 'p big[1]'"
                          " -o 'target variable -c counter' ./a >lldb.out 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadAll(dir_ + "/lldb.out");
  const std::string out = ReadAll(dir_ + "/lldb.out");
  if (out.find("error: process launch failed") != std::string::npos)
    GTEST_SKIP() << "the debugger cannot start processes here:\n" << out;
  for (const char* text : {"(long (0 to 249)) big =", "(double (1 to 3, -2 to 2)) grid =", "(long) 5\n",
                           "a.vexa:4: (long) counter = 7\n"})
    EXPECT_NE(out.find(text), std::string::npos) << text << "\n" << out;
}

// An array of a named type names its elements' type as declared, as the
// records themselves are named.
TEST_F(DebugNamesTest, ArraysOfANamedTypeNameItAsDeclared) {
  std::string out;
  LldbAtLine("r",
             "Type Pair\n"
             "    a As Long\n"
             "End Type\n"
             "Dim pairs(0 To 1) As Pair\n"
             "Dim more() As Pair\n"
             "ReDim more(2)\n"
             "pairs(1).a = 4\n"
             "Print pairs(1).a; UBound(more)\n",
             8, "-o 'frame variable -T -D 0 pairs more'", out);
  if (out.empty()) return;
  for (const char* text : {"(Pair (0 to 1)) pairs =", "(VXARRAY(Pair)) more ="})
    EXPECT_NE(out.find(text), std::string::npos) << text << "\n" << out;
}

// A fixed-length text is shown as its text, under the type the program
// declared, rather than as the bytes of its storage.
TEST_F(DebugNamesTest, FixedLengthTextsShowAsTextUnderTheirDeclaredTypes) {
  std::string out;
  LldbAtLine("f",
             "Dim z As ZString * 4 = \"xyz\"\n"
             "Dim w As WString * 3 = \"wi\"\n"
             "Dim f As String * 5 = \"ab\"\n"
             "Dim u As UString * 3 = \"cd\"\n"
             "Print z; w; f; u\n",
             5, "-o 'frame variable z w f u'", out);
  if (out.empty()) return;
  // A fixed string is filled out with blanks to its length; a ustring's
  // length counts its terminator, as a zstring's does.
  for (const char* text : {"(zstring * 4) z = \"xyz\"\n", "(wstring * 3) w = U\"wi\"\n", "(string * 5) f = \"ab   \"\n",
                           "(ustring * 3) u = u\"cd\"\n"})
    EXPECT_NE(out.find(text), std::string::npos) << text << "\n" << out;
}

}  // namespace debug_names_test
