// An error that a caller's handler catches leaves the procedure that raised
// it for good: its strings, records and arrays are released on the way
// out, so a program that raises handled errors in a loop keeps no memory
// of them, nor does one that passes through frames without a handler; and
// a statement left by a jump leaves nothing of what it made either.
// Measured with valgrind, skipped without it.
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/src/vexa_run.h"
#include "tests/support/tools.h"

namespace unwind_release_test {

using namespace vexatest;

class UnwindReleaseTest : public VexaFolderTest {
 protected:
  // Builds `name`.vexa with `flags`, runs it under valgrind, and checks
  // that it prints `output` and that no block is lost.
  void ExpectNothingLost(const std::string& name, const std::vector<std::string>& flags, const std::string& output) {
    std::vector<std::string> args = {name + ".vexa", "-o", name};
    args.insert(args.end(), flags.begin(), flags.end());
    Outcome b = Vexa(args, "VEXA_CLANG=");
    ASSERT_EQ(b.code, 0) << b.err;
    const std::string cmd = "cd " + Quote(dir_) + " && /usr/bin/valgrind --leak-check=full ./" + name + " >run.out 2>vg.out";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadAll(dir_ + "/vg.out");
    EXPECT_EQ(ReadAll(dir_ + "/run.out"), output);
    const std::string report = ReadAll(dir_ + "/vg.out");
    const bool allFreed = report.find("All heap blocks were freed") != std::string::npos;
    EXPECT_TRUE(allFreed || report.find("definitely lost: 0 bytes in 0 blocks") != std::string::npos) << report;
    EXPECT_TRUE(allFreed || report.find("indirectly lost: 0 bytes in 0 blocks") != std::string::npos) << report;
    EXPECT_NE(report.find("ERROR SUMMARY: 0 errors"), std::string::npos) << report;
  }
  // The program tests/programs/`family`/`name`.vexa, built plain and
  // optimised with `flag` (none when null), prints its .out and loses
  // nothing.
  void ExpectProgramLosesNothing(const std::string& family, const std::string& name, const char* flag) {
    const std::string base = std::string(VX_SOURCE_DIR) + "/tests/programs/" + family + "/" + name;
    Write(name + ".vexa", ReadAll(base + ".vexa"));
    const std::string expected = ReadAll(base + ".out");
    ASSERT_FALSE(expected.empty()) << base;
    for (const char* level : {"-O0", "-O2"}) {
      SCOPED_TRACE(name + " " + level + (flag ? std::string(" ") + flag : ""));
      std::vector<std::string> flags = {level};
      if (flag) flags.push_back(flag);
      ExpectNothingLost(name, flags, expected);
    }
  }
};

TEST_F(UnwindReleaseTest, HandledErrorsInACalleeLeakNothing) {
  if (access("/usr/bin/valgrind", X_OK) != 0) VX_SKIP_FOR_TOOL("no valgrind");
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
  ExpectNothingLost("leak", {}, " 50000\n");
}

// The statement that raised had made temporaries of its own (here the
// string a call returned, held for the comparison): they go with the
// frame's locals.
TEST_F(UnwindReleaseTest, TheRaisingStatementsTemporariesAreReleasedToo) {
  if (access("/usr/bin/valgrind", X_OK) != 0) VX_SKIP_FOR_TOOL("no valgrind");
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
  // Each call fails its bound check: error 6, a thousand times.
  ExpectNothingLost("temps", {"-earray"}, " 6000\n");
}

// An error from deeper down passes through frames that have no handler:
// each releases its strings, records and arrays on the way, and a frame
// that returns normally afterwards leaves the handler's jump buffer as it
// found it.
TEST_F(UnwindReleaseTest, FramesBetweenTheRaiserAndTheHandlerReleaseTheirLocals) {
  if (access("/usr/bin/valgrind", X_OK) != 0) VX_SKIP_FOR_TOOL("no valgrind");
  Write("between.vexa",
        "type Rec\n  name as string\nend type\n"
        "sub deepest(byval i as integer)\n  if i mod 2 = 0 then error 5\nend sub\n"
        "sub middle(byval i as integer)\n"
        "  dim s as string = string(100, \"y\") & str(i)\n"
        "  dim r as Rec\n  r.name = s\n"
        "  dim a() as string\n  redim a(1 to 2)\n  a(2) = s\n"
        "  for k as integer = 1 to 2\n    dim inner as string = s & \"!\"\n    deepest(i)\n  next\n"
        "end sub\n"
        "sub upper(byval i as integer)\n  dim t as string = \"t\" & str(i)\n  middle(i)\nend sub\n"
        "function outer(byval i as integer) as integer\n"
        "  on error goto handled\n  upper(i)\n  error 7\n  return 0\n"
        "handled:\n  return err\n"
        "end function\n"
        "dim i as integer, total as integer\n"
        "for i = 1 to 1000\n  total += outer(i)\nnext\n"
        "print total\n");
  // Even calls raise 5 two frames down; odd ones come back through every
  // frame and raise 7 in the handler's own: 500 * 5 + 500 * 7.
  ExpectNothingLost("between", {}, " 6000\n");
}

// The frames between are of every kind: one holds an object whose
// destructor releases what its constructor took and a DEFER, one has a
// handler of its own not yet installed. Each runs its destructors and its
// DEFER on the way out, once: the counters come back to what they were.
// Optimised code keeps the frames' live flags where the catcher reads them.
TEST_F(UnwindReleaseTest, FramesWithDestructorsDeferAndTheirOwnHandlerEndOnTheWay) {
  if (access("/usr/bin/valgrind", X_OK) != 0) VX_SKIP_FOR_TOOL("no valgrind");
  Write("objects.vexa",
        "type Holder\n  text as string\n"
        "  declare constructor(byval n as integer)\n  declare destructor()\nend type\n"
        "dim shared live as integer\ndim shared deferred as integer\n"
        "constructor Holder(byval n as integer)\n  text = string(50, \"h\") & str(n)\n  live += 1\nend constructor\n"
        "destructor Holder()\n  live -= 1\nend destructor\n"
        "sub raiser(byval i as integer)\n"
        "  dim s as string = string(40, \"r\") & str(i)\n"
        "  if i mod 2 = 0 then error 5\n  error 6\n"
        "end sub\n"
        "sub middle(byval i as integer)\n"
        "  dim h as Holder = Holder(i)\n  dim s as string = h.text & \"!\"\n"
        "  defer deferred += 1\n  raiser(i)\n"
        "end sub\n"
        "sub guarded(byval i as integer)\n"
        "  dim h as Holder = Holder(i)\n  middle(i)\n  on error goto mine\n  exit sub\n"
        "mine:\n  print \"not reached\"\n"
        "end sub\n"
        "function outer(byval i as integer) as integer\n"
        "  on error goto handled\n  guarded(i)\n  return 0\n"
        "handled:\n  return err\n"
        "end function\n"
        "dim i as integer, total as integer\n"
        "for i = 1 to 100000\n  total += outer(i)\nnext\n"
        "print total; live; deferred\n");
  // 50,000 errors 5 and 50,000 errors 6; every Holder ended, every DEFER ran.
  ExpectNothingLost("objects", {}, " 550000 0 100000\n");
  ExpectNothingLost("objects", {"-O2"}, " 550000 0 100000\n");
}

// Errors cut statements short in every frame on the way: a text result
// half built, a pooled result held for a concatenation, a concatenation
// half done in its slot, an object temporary and the copy made for a
// by-value parameter, in a frame the error passes through and in the
// handler's own, whose label is outside the loop and blocks that hold
// strings and objects. Each i raises once, at one of four places.
TEST_F(UnwindReleaseTest, HalfDoneStatementsAndOpenBlocksLeaveNothing) {
  if (access("/usr/bin/valgrind", X_OK) != 0) VX_SKIP_FOR_TOOL("no valgrind");
  Write("halfdone.vexa",
        "type Holder\n"
        "  text as string\n"
        "  declare constructor(byval n as integer)\n"
        "  declare constructor(byref other as Holder)\n"
        "  declare destructor()\n"
        "end type\n"
        "dim shared live as integer\n"
        "constructor Holder(byval n as integer)\n"
        "  text = string(30, \"h\") & str(n)\n"
        "  live += 1\n"
        "end constructor\n"
        "constructor Holder(byref other as Holder)\n"
        "  text = other.text\n"
        "  live += 1\n"
        "end constructor\n"
        "destructor Holder()\n"
        "  live -= 1\n"
        "end destructor\n"
        "function raiser(byval i as integer, byval at as integer) as integer\n"
        "  if i mod 4 = at then error 5\n"
        "  return i\n"
        "end function\n"
        "function pick(byval h as Holder, byval n as integer) as integer\n"
        "  return n + len(h.text)\n"
        "end function\n"
        "function label(byref s as string, byval n as integer) as string\n"
        "  return s & str(n)\n"
        "end function\n"
        "function middle(byval i as integer) as string\n"
        "  dim s as string = string(20, \"m\") & str(i)\n"
        "  middle = s & \"!\"\n"
        "  dim a as string = left(s, 3) & label(s, raiser(i, 0)) & \"?\"\n"
        "  dim n as integer = pick(Holder(i), raiser(i, 1))\n"
        "  return a & str(n)\n"
        "end function\n"
        "function outer(byval i as integer) as integer\n"
        "  on error goto handled\n"
        "  for k as integer = 1 to 2\n"
        "    dim inner as string = string(10, \"o\") & str(i)\n"
        "    dim h as Holder = Holder(i)\n"
        "    if k = 1 then\n"
        "      dim got as string = middle(i) & left(inner, 2) & str(raiser(i, 2))\n"
        "    else\n"
        "      scope\n"
        "        dim deeper as Holder = Holder(k)\n"
        "        dim more as string = inner & str(raiser(i, 3))\n"
        "      end scope\n"
        "    end if\n"
        "  next\n"
        "  return 0\n"
        "handled:\n"
        "  return err\n"
        "end function\n"
        "dim i as integer, total as integer\n"
        "for i = 1 to 100000\n"
        "  total += outer(i)\n"
        "next\n"
        "print total; live\n");
  // 100,000 errors 5; every Holder built is ended.
  ExpectNothingLost("halfdone", {}, " 500000 0\n");
  ExpectNothingLost("halfdone", {"-O2"}, " 500000 0\n");
}

// The unwinding programs of tests/programs/unwinding, whose output the
// program tests check, leave nothing behind either, built plain and
// optimised: errors three frames deep past strings, arrays, a string
// result and an object; recursion; a handler that goes on with the next
// turn of a loop; an error raised from inside a handler; a fault caught as
// a signal below frames that hold strings; frames that keep no record on
// the chain, since nothing they call raises, beside those an error leaves
// through every kind of call. Some are built catching faults (-e) too,
// where a procedure with a handler or a catcher keeps its memory in order.
// (A program faulting through null is left out: valgrind counts the
// faulting store as an error of its own.)
TEST_F(UnwindReleaseTest, TheUnwindingProgramsLeakNothing) {
  if (access("/usr/bin/valgrind", X_OK) != 0) VX_SKIP_FOR_TOOL("no valgrind");
  const struct {
    const char* name;
    const char* flag;  // as the program's .args gives it, or -e
  } programs[] = {{"deep_release", nullptr}, {"handled_again", nullptr}, {"signal_deep", "-ex"},
                  {"deep_release", "-e"},    {"defer_raises", "-e"},     {"through_frames", "-e"},
                  {"quiet_callees", nullptr}, {"quiet_callees", "-e"}};
  for (const auto& p : programs) ExpectProgramLosesNothing("unwinding", p.name, p.flag);
}

// What a statement's head makes for its test or its loop (a string a call
// returned, a copy for a by-value argument, a collection) ends on every way
// out of the statement: the RETURN, EXIT, CONTINUE and GOTO of IF, ELSEIF,
// WHILE, DO, LOOP UNTIL, SELECT CASE on a number and on a text, FOR, ON
// GOTO, WITH and FOR EACH, as well as the statement's end; a loop's test
// made once per pass ends each pass. Built catching faults too, where the
// frame also keeps the statement's temporaries for a handler.
TEST_F(UnwindReleaseTest, TemporariesOfAStatementsHeadEndOnEveryWayOut) {
  if (access("/usr/bin/valgrind", X_OK) != 0) VX_SKIP_FOR_TOOL("no valgrind");
  for (const char* flag : {static_cast<const char*>(nullptr), "-e"})
    ExpectProgramLosesNothing("control", "head_temps_on_jumps", flag);
}

// A string a callee reads in place of its copy, and the operands of a
// chain assigned in one call, end once, whether an error cuts the call
// short or not; built plain and catching faults.
TEST_F(UnwindReleaseTest, StringsReadInPlaceAndJoinedEndOnce) {
  if (access("/usr/bin/valgrind", X_OK) != 0) VX_SKIP_FOR_TOOL("no valgrind");
  for (const char* flag : {static_cast<const char*>(nullptr), "-e"}) {
    ExpectProgramLosesNothing("lowering", "byval_string_reads", flag);
    ExpectProgramLosesNothing("strings", "join_chains", flag);
  }
}

}  // namespace unwind_release_test
