// The line table of a program built with debug information, as
// llvm-dwarfdump reads it: a procedure's prologue ends on its first
// statement, after its parameters are stored, for every set of options a
// program is built with. The set-up of the procedure's error frame (-exx)
// belongs to no line, so the prologue does not end on END SUB before the
// parameters are there. Skipped without llvm-dwarfdump.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/src/vexa_run.h"
#include "tests/support/tools.h"

namespace debug_line_test {

using namespace vexatest;

struct LineRow {
  uint64_t address = 0;
  int line = 0;
  bool prologueEnd = false;
  bool isStmt = false;
};

// The rows of `llvm-dwarfdump --debug-line`: address, line, column, file,
// ISA, discriminator, op-index, then the flags.
std::vector<LineRow> RowsOf(const std::string& dump) {
  std::vector<LineRow> rows;
  std::istringstream in(dump);
  for (std::string text; std::getline(in, text);) {
    if (text.rfind("0x", 0) != 0) continue;
    std::istringstream fields(text);
    std::string address;
    LineRow r;
    fields >> address >> r.line;
    r.address = std::stoull(address, nullptr, 16);
    r.prologueEnd = text.find("prologue_end") != std::string::npos;
    r.isStmt = text.find("is_stmt") != std::string::npos;
    rows.push_back(r);
  }
  return rows;
}

class DebugLineTest : public VexaFolderTest {
 protected:
  // Builds prog.vexa with `options` and reads the line table, with where
  // the code of `symbol` lies.
  void BuildAndReadLines(const char* options, const std::string& symbol, uint64_t& start, uint64_t& size,
                         std::vector<LineRow>& rows) {
    std::vector<std::string> args = {"prog.vexa", "-o", "prog"};
    std::istringstream words(options);
    for (std::string w; words >> w;) args.push_back(w);
    const Outcome b = Vexa(args, "VEXA_CLANG=");
    ASSERT_EQ(b.code, 0) << b.err;
    const std::string dump =
        "cd " + Quote(dir_) + " && nm -S prog >nm.txt && /usr/bin/llvm-dwarfdump-19 --debug-line prog >lines.txt";
    ASSERT_EQ(std::system(dump.c_str()), 0);
    start = size = 0;
    std::istringstream symbols(ReadAll(dir_ + "/nm.txt"));
    for (std::string text; std::getline(symbols, text);) {
      std::istringstream f(text);
      std::string address, length, kind, name;
      if (f >> address >> length >> kind >> name && name == symbol) {
        start = std::stoull(address, nullptr, 16);
        size = std::stoull(length, nullptr, 16);
      }
    }
    ASSERT_GT(size, 0u) << ReadAll(dir_ + "/nm.txt");
    rows = RowsOf(ReadAll(dir_ + "/lines.txt"));
  }
  // The lines that start a statement in the code of `symbol`.
  void ReadStatementLines(const char* options, const std::string& symbol, std::set<int>& lines) {
    uint64_t start = 0, size = 0;
    std::vector<LineRow> rows;
    ASSERT_NO_FATAL_FAILURE(BuildAndReadLines(options, symbol, start, size, rows));
    for (const LineRow& r : rows)
      if (r.address >= start && r.address < start + size && r.isStmt) lines.insert(r.line);
  }
};

TEST_F(DebugLineTest, APrologueEndsOnTheFirstStatementAfterTheParameters) {
  if (access("/usr/bin/llvm-dwarfdump-19", X_OK) != 0) VX_SKIP_FOR_TOOL("no llvm-dwarfdump-19");
  Write("prog.vexa",
        "Sub Greet(ByVal n As Integer, ByVal m As Integer)\n"
        "  Dim t As String = \"n=\" & Str(n + m)\n"
        "  Dim a(1 To 3) As Integer\n"
        "  a(n - 4) = m\n"
        "  Print t; a(1)\n"
        "End Sub\n"
        "Greet 5, 7\n");
  for (const char* options : {"-g", "-g -exx", "-g -O2", "-g -O2 -exx"}) {
    SCOPED_TRACE(options);
    // Where Greet's code lies: its symbol's address and size.
    uint64_t start = 0, size = 0;
    std::vector<LineRow> rows;
    ASSERT_NO_FATAL_FAILURE(BuildAndReadLines(options, "GREET", start, size, rows));
    int ends = 0;
    bool ended = false;
    for (const LineRow& r : rows) {
      if (r.address < start || r.address >= start + size) continue;
      if (r.prologueEnd) {
        ++ends;
        ended = true;
        EXPECT_EQ(r.line, 2) << "the prologue ends on the first statement";
      } else if (!ended) {
        // Before it only the procedure's own line and code of no line.
        EXPECT_TRUE(r.line == 0 || r.line == 1) << "line " << r.line << " before the prologue's end";
      }
    }
    EXPECT_EQ(ends, 1);
  }
}

// The main program's own code (the runtime's start-up and end, its error
// frame) is on no line: a debugger's first stop is its first statement,
// and a step off the last statement does not come back to line 1, which
// here is a function's header.
TEST_F(DebugLineTest, TheMainProgramsStartAndEndAreOnNoLine) {
  if (access("/usr/bin/llvm-dwarfdump-19", X_OK) != 0) VX_SKIP_FOR_TOOL("no llvm-dwarfdump-19");
  Write("prog.vexa",
        "Function Twice(ByVal v As Integer) As Integer\n"
        "  Return v * 2\n"
        "End Function\n"
        "Dim a(1 To 3) As Integer\n"
        "Dim k As Integer = 2\n"
        "a(k) = Twice(k)\n"
        "Print a(k)\n");
  // Twice's lines too: -O2 puts its body into main.
  const std::vector<int> statements = {2, 3, 4, 5, 6, 7};
  for (const char* options : {"-g", "-g -exx", "-g -O2", "-g -O2 -exx"}) {
    SCOPED_TRACE(options);
    uint64_t start = 0, size = 0;
    std::vector<LineRow> rows;
    ASSERT_NO_FATAL_FAILURE(BuildAndReadLines(options, "main", start, size, rows));
    int lastLine = 0, prologueEnd = 0;
    for (const LineRow& r : rows) {
      // The row at main's first byte names the main program's own line.
      if (r.address <= start || r.address >= start + size) continue;
      if (r.prologueEnd && prologueEnd == 0) prologueEnd = r.line;
      if (r.line == 0) continue;
      lastLine = r.line;
      EXPECT_NE(std::find(statements.begin(), statements.end(), r.line), statements.end())
          << "line " << r.line << " is no statement of the main program";
    }
    if (std::string(options).find("-O2") == std::string::npos) {
      EXPECT_EQ(prologueEnd, 4) << "the first stop is the first statement";
      EXPECT_EQ(lastLine, 7) << "after the last statement only code of no line";
    }
  }
}

// Stepping through a loop stops where its code is written: the step and
// the test of a FOR and of a FOR EACH on its NEXT line, the test of DO ... LOOP WHILE on the
// LOOP line, the test of WHILE ... WEND on the WHILE line, and the jump back
// of a DO ... LOOP without a test on the LOOP line. Each of those
// lines starts a statement in the line table, in the procedure that holds
// the loop.
TEST_F(DebugLineTest, ALoopsStepAndClosingTestAreOnTheLinesThatWriteThem) {
  if (access("/usr/bin/llvm-dwarfdump-19", X_OK) != 0) VX_SKIP_FOR_TOOL("no llvm-dwarfdump-19");
  Write("prog.vexa",
        "Sub Count(ByVal n As Integer)\n"       // 1
        "  Dim s As Integer\n"                  // 2
        "  For i As Integer = 1 To n\n"         // 3
        "    s = s + i\n"                       // 4
        "  NEXT\n"                              // 5
        "  Do\n"                                // 6
        "    s = s - 1\n"                       // 7
        "  LOOP WHILE s > n\n"                  // 8
        "  While s > 0\n"                       // 9
        "    s = s - 2\n"                       // 10
        "  Wend\n"                              // 11
        "  Do Until s > 3\n"                    // 12
        "    s = s + 1\n"                       // 13
        "  Loop\n"                              // 14: a jump only
        "  Print s\n"                           // 15
        "  Dim a(1 To 3) As Integer\n"          // 16
        "  For Each v As Integer In a\n"        // 17
        "    Dim t As String = Str(v)\n"        // 18
        "    Print t\n"                         // 19
        "  Next\n"                              // 20
        "  Do\n"                                // 21
        "    s = s + 1\n"                       // 22
        "    If s > 9 Then Exit Do\n"           // 23
        "  Loop\n"                              // 24: the jump back alone
        "End Sub\n"                             // 25
        "Count 4\n");
  for (const char* options : {"-g", "-g -exx"}) {
    SCOPED_TRACE(options);
    std::set<int> statementLines;
    ASSERT_NO_FATAL_FAILURE(ReadStatementLines(options, "COUNT", statementLines));
    auto has = [&](int line) { return statementLines.count(line) > 0; };
    EXPECT_TRUE(has(5)) << "the FOR's step is on NEXT";
    EXPECT_TRUE(has(20)) << "a FOR EACH pass ends, its string with it, on NEXT";
    EXPECT_TRUE(has(8)) << "the test of LOOP WHILE is on its line";
    EXPECT_TRUE(has(9)) << "the test of WHILE is on its line";
    EXPECT_FALSE(has(11)) << "WEND writes no code of its own";
    EXPECT_TRUE(has(24)) << "the jump back of a loop without a test is on LOOP";
    // What each loop's body does stays on the body's lines.
    for (const int line : {3, 4, 7, 10, 12, 13, 15, 17, 18, 19, 22, 23}) EXPECT_TRUE(has(line)) << "line " << line;
  }
}

// An ELSEIF's condition and a CASE's values are tested on their own lines:
// stepping from one failed test to the next stops on each ELSEIF and CASE
// in turn, not back on the IF or the SELECT. A number selector with ranges
// and IS, and a text one, each test case by case.
TEST_F(DebugLineTest, AnElseIfAndACaseAreTestedOnTheirOwnLines) {
  if (access("/usr/bin/llvm-dwarfdump-19", X_OK) != 0) VX_SKIP_FOR_TOOL("no llvm-dwarfdump-19");
  Write("prog.vexa",
        "Sub Pick(ByVal n As Integer, ByVal s As String)\n"  // 1
        "  If n = 1 Then\n"                                   // 2
        "    Print \"one\"\n"                                 // 3
        "  ElseIf n = 2 Then\n"                               // 4
        "    Print \"two\"\n"                                 // 5
        "  ElseIf n > 5 Then\n"                               // 6
        "    Print \"big\"\n"                                 // 7
        "  Else\n"                                            // 8
        "    Print \"other\"\n"                               // 9
        "  End If\n"                                          // 10
        "  Select Case n\n"                                   // 11
        "    Case 1\n"                                        // 12
        "      Print \"c1\"\n"                                // 13
        "    Case 2, 3\n"                                     // 14
        "      Print \"c23\"\n"                               // 15
        "    Case 4 To 6\n"                                   // 16
        "    Case Is > 10\n"                                  // 17
        "      Print \"huge\"\n"                              // 18
        "    Case Else\n"                                     // 19
        "      Print \"else\"\n"                              // 20
        "  End Select\n"                                      // 21
        "  SELECT CASE s\n"                                   // 22
        "    CASE \"a\"\n"                                    // 23
        "      Print 1\n"                                     // 24
        "    CASE \"b\", \"c\"\n"                             // 25
        "      Print 2\n"                                     // 26
        "  END SELECT\n"                                      // 27
        "End Sub\n"                                           // 28
        "Pick 3, \"c\"\n");
  for (const char* options : {"-g", "-g -exx"}) {
    SCOPED_TRACE(options);
    std::set<int> statementLines;
    ASSERT_NO_FATAL_FAILURE(ReadStatementLines(options, "PICK", statementLines));
    auto has = [&](int line) { return statementLines.count(line) > 0; };
    for (const int line : {4, 6}) EXPECT_TRUE(has(line)) << "the ELSEIF on line " << line;
    for (const int line : {12, 14, 16, 17, 23, 25}) EXPECT_TRUE(has(line)) << "the CASE on line " << line;
    EXPECT_FALSE(has(8)) << "ELSE tests nothing";
    EXPECT_FALSE(has(19)) << "CASE ELSE tests nothing";
    for (const int line : {2, 3, 5, 7, 9, 11, 13, 15, 18, 20, 22, 24, 26}) EXPECT_TRUE(has(line)) << "line " << line;
  }
}

}  // namespace debug_line_test
