// Programs built by this build's vexa with the real toolchain and runtime,
// then run: the output files, their exit codes and what they print.
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "tests/src/vexa_run.h"
#include "tests/support/tools.h"

namespace driver_build_run_test {

using vexatest::Outcome;
using vexatest::Quote;

// The toolchain of this machine (clang, lld) and the runtime of this build.
constexpr const char* kRealToolchain = "VEXA_CLANG=";

// The text of the definition of @name in LLVM IR, from its name to the
// line before its closing brace; empty when it is not there.
std::string ProcedureBody(const std::string& ir, const std::string& name) {
  const size_t at = ir.find("@" + name + "(");
  return at == std::string::npos ? std::string() : ir.substr(at, ir.find("\n}\n", at) - at);
}

class BuildRunTest : public vexatest::VexaFolderTest {
 protected:
  Outcome Build(const std::vector<std::string>& args, const std::string& env = "") {
    return Vexa(args, std::string(kRealToolchain) + " " + env);
  }
  // Runs a program of the test folder.
  Outcome Run(const std::string& program) {
    std::string cmd = "cd " + Quote(dir_) + " && ./" + Quote(program) + " >" + Quote(dir_ + "/.run") + " 2>&1";
    int status = std::system(cmd.c_str());
    Outcome r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = vexatest::ReadAll(dir_ + "/.run");
    return r;
  }
  // The IR that --emit-ir writes for `file` of the folder with `flags`;
  // empty, with the compiler's messages as a failure, when it writes none.
  std::string EmitIr(const std::string& file, std::vector<std::string> flags) {
    flags.insert(flags.end(), {"--emit-ir", file, "-o", file + ".ll"});
    const Outcome ir = Build(flags);
    if (ir.code != 0) ADD_FAILURE() << ir.err;
    return ir.code == 0 ? vexatest::ReadAll(dir_ + "/" + file + ".ll") : std::string();
  }
  bool Exists(const std::string& name) {
    struct stat st;
    return stat((dir_ + "/" + name).c_str(), &st) == 0;
  }
  // Names in the test folder besides the harness's own files.
  std::vector<std::string> Listing() {
    std::vector<std::string> names;
    std::string cmd = "cd " + Quote(dir_) + " && ls -A";
    FILE* p = popen(cmd.c_str(), "r");
    char line[512];
    while (p && fgets(line, sizeof line, p)) {
      std::string n(line);
      n.pop_back();
      if (n != ".out" && n != ".err" && n != ".run") names.push_back(n);
    }
    if (p) pclose(p);
    return names;
  }
};

constexpr const char* kTwiceLib = "function twice(byval n as integer) as integer\n  return n * 2\nend function\n";
constexpr const char* kTwiceMain = "declare function twice(byval n as integer) as integer\nprint twice(21)\n";

TEST_F(BuildRunTest, HelloWorldBuildsIntoAProgramThatRuns) {
  Write("hello.vexa", "print \"hello\"\n");
  Outcome b = Build({"hello.vexa"});
  ASSERT_EQ(b.code, 0) << b.err;
  EXPECT_EQ(b.err, "");
  Outcome r = Run("hello");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "hello\n");
  // Nothing of the build is left behind: no objects, no IR files.
  EXPECT_EQ(Listing(), (std::vector<std::string>{"hello", "hello.vexa"}));
}

// A source named without an extension is its own default output name, and
// -o may name an input: the build refuses rather than write the program
// over the source, which would be lost with no way back.
TEST_F(BuildRunTest, TheOutputNeverReplacesAnInput) {
  const std::string source = "print \"hi\"\n";
  Write("hello", source);
  Write("two.vexa", source);
  ASSERT_EQ(std::system(("cd " + Quote(dir_) + " && ln -s two.vexa link.vexa").c_str()), 0);
  struct Case {
    std::vector<std::string> args;
    const char* said;
  } cases[] = {
      {{"hello"}, "'hello': it is an input of this build"},
      {{"two.vexa", "-o", "two.vexa"}, "'two.vexa': it is an input of this build"},
      {{"two.vexa", "-o", "./two.vexa"}, "'./two.vexa': it is an input of this build"},
      {{"hello", "two.vexa", "-o", "two.vexa"}, "'two.vexa': it is an input of this build"},
      {{"two.vexa", "-o", "link.vexa"}, "'link.vexa': it is an input of this build"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    Outcome r = Build(c.args);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("error VXA0197: " + std::string(c.said)), std::string::npos) << r.err;
    EXPECT_EQ(vexatest::ReadAll(dir_ + "/hello"), source);
    EXPECT_EQ(vexatest::ReadAll(dir_ + "/two.vexa"), source);
  }
  // An input that is not there is said missing, and only that: it has no
  // file for the output to replace (a subcommand typed in capitals is one).
  Outcome missing = Build({"BUILD"});
  EXPECT_EQ(missing.code, 1);
  EXPECT_EQ(missing.err, "vexa-lang: error VXA0001: cannot open source file 'BUILD': no such file or directory\n");
  // Named elsewhere, the program is built.
  ASSERT_EQ(Build({"hello", "-o", "hello.run"}).code, 0);
  EXPECT_EQ(Run("hello.run").out, "hi\n");
}

// A program built with -g, stopped in lldb at a line of a procedure: its
// parameters and locals show their values, an enum by its member's name,
// a record's fields by the names its type spells.
TEST_F(BuildRunTest, DebugInformationShowsLocalsByTheirValues) {
  Write("dbg.vexa",
        "enum Colour\n  Red = 1\n  Green = 5\n  Blue\nend enum\n"
        "type Point\n  x as long\n  TopY as long\nend type\n"
        "sub show(byval c as Colour, byval n as long)\n"
        "  dim d as double = 2.5\n"
        "  dim s as string = \"hello\"\n"
        "  dim p as Point\n"
        "  p.x = 3\n"
        "  print n; d; s; p.x\n"
        "end sub\n"
        "show(Blue, 42)\n");
  Outcome b = Build({"dbg.vexa", "-g"});
  ASSERT_EQ(b.code, 0) << b.err;
  std::string cmd = "cd " + Quote(dir_) +
                    " && /usr/bin/lldb-19 -b -o 'breakpoint set --file dbg.vexa --line 15' -o run"
                    " -o 'frame variable' ./dbg >" + Quote(dir_ + "/.run") + " 2>&1";
  (void)std::system(cmd.c_str());
  const std::string out = vexatest::ReadAll(dir_ + "/.run");
  if (out.find("error: process launch failed") != std::string::npos ||
      out.find("Operation not permitted") != std::string::npos)
    GTEST_SKIP() << "the debugger cannot start processes here:\n" << out;
  EXPECT_NE(out.find("stop reason = breakpoint"), std::string::npos) << out;
  EXPECT_NE(out.find("(Colour) c = Blue"), std::string::npos) << out;
  EXPECT_NE(out.find(") n = 42"), std::string::npos) << out;
  EXPECT_NE(out.find("(double) d = 2.5"), std::string::npos) << out;
  EXPECT_NE(out.find("data = \"hello\""), std::string::npos) << out;
  EXPECT_NE(out.find("(Point) p = {\n  x = 3\n  TopY = "), std::string::npos) << out;
}

TEST_F(BuildRunTest, AnEndCodeBecomesTheProgramsExitCode) {
  Write("e.vexa", "print \"bye\"\nend 3\n");
  ASSERT_EQ(Build({"e.vexa", "-o", "named"}).code, 0);
  Outcome r = Run("named");
  EXPECT_EQ(r.code, 3);
  EXPECT_EQ(r.out, "bye\n");
}

TEST_F(BuildRunTest, UnitsLinkTogetherDirectlyFromObjectsAndFromLibraries) {
  Write("main.vexa", kTwiceMain);
  Write("lib.vexa", kTwiceLib);
  ASSERT_EQ(Build({"main.vexa", "lib.vexa", "-o", "both"}).code, 0);
  EXPECT_EQ(Run("both").out, " 42\n");

  // -c writes one object per unit (-m names the one that holds main); the
  // objects link as inputs.
  Outcome c = Build({"-c", "-m", "main", "main.vexa", "lib.vexa"});
  ASSERT_EQ(c.code, 0) << c.err;
  EXPECT_TRUE(Exists("main.o") && Exists("lib.o"));
  ASSERT_EQ(Build({"main.o", "lib.o", "-o", "fromObjects"}).code, 0);
  EXPECT_EQ(Run("fromObjects").out, " 42\n");

  // A static library, then a shared one that the program finds beside itself.
  ASSERT_EQ(Build({"-lib", "lib.vexa"}).code, 0);
  EXPECT_TRUE(Exists("liblib.a"));
  ASSERT_EQ(Build({"main.vexa", "-l", "lib", "-p", ".", "-o", "viaArchive"}).code, 0);
  EXPECT_EQ(Run("viaArchive").out, " 42\n");
  ASSERT_EQ(Build({"-dll", "lib.vexa", "-o", "libshared.so"}).code, 0);
  ASSERT_EQ(Build({"main.vexa", "-l", "shared", "-p", ".", "-o", "viaShared"}).code, 0);
  Outcome r = Run("viaShared");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(r.out, " 42\n");
}

TEST_F(BuildRunTest, ThreadSafeRuntimeAndVerboseToolLines) {
  Write("hello.vexa", "print \"hi\"\n");
  Outcome b = Build({"-mt", "-v", "hello.vexa"});
  ASSERT_EQ(b.code, 0) << b.err;
  EXPECT_NE(b.out.find("libvxrt_mt.a"), std::string::npos) << b.out;
  EXPECT_NE(b.out.find("vxrt0.o"), std::string::npos);
  // The object is made in the compiler's process, shown where clang's
  // command line would be.
  EXPECT_NE(b.out.find("(in process) LLVM -c "), std::string::npos) << b.out;
  EXPECT_EQ(b.out.find(" -c -x ir "), std::string::npos) << b.out;
  EXPECT_EQ(Run("hello").out, "hi\n");
}

TEST_F(BuildRunTest, AnObjectCarriesItsLinkRequirements) {
  Write("hello.vexa", "print \"hi\"\n");
  ASSERT_EQ(Build({"-c", "-mt", "-m", "hello", "hello.vexa", "-o", "h.o"}).code, 0);
  // Linked alone, without -mt, the object still gets the thread-safe runtime.
  Outcome b = Build({"-v", "h.o", "-o", "h"});
  ASSERT_EQ(b.code, 0) << b.err;
  EXPECT_NE(b.out.find("libvxrt_mt.a"), std::string::npos) << b.out;
  EXPECT_EQ(Run("h").out, "hi\n");
}

TEST_F(BuildRunTest, ACmdlineDirectiveRestartsTheRunWithItsArguments) {
  Write("cl.vexa", "#cmdline \"-mt\"\nprint \"restarted\"\n");
  Outcome b = Build({"-v", "cl.vexa"});
  ASSERT_EQ(b.code, 0) << b.err;
  EXPECT_NE(b.out.find("libvxrt_mt.a"), std::string::npos) << b.out;
  EXPECT_EQ(Run("cl").out, "restarted\n");
}

TEST_F(BuildRunTest, IrAndAssemblyOutputs) {
  Write("u.vexa", "print 1\n");
  Outcome ir = Build({"--emit-ir", "u.vexa"});
  ASSERT_EQ(ir.code, 0) << ir.err;
  EXPECT_NE(ir.out.find("define"), std::string::npos);
  EXPECT_NE(ir.out.find("x86_64-pc-linux-gnu"), std::string::npos);
  ASSERT_EQ(Build({"--emit-ir", "u.vexa", "-o", "u.ll"}).code, 0);
  EXPECT_TRUE(Exists("u.ll"));
  ASSERT_EQ(Build({"--emit-asm", "u.vexa"}).code, 0);
  EXPECT_TRUE(Exists("u.s"));
  EXPECT_FALSE(Exists("u.s.ll"));
  // Another target compiles to its own object format.
  Outcome obj = Build({"-c", "-target", "windows-x86_64", "u.vexa", "-o", "u.obj.o"});
  ASSERT_EQ(obj.code, 0) << obj.err;
  std::string head = vexatest::ReadAll(dir_ + "/u.obj.o").substr(0, 2);
  EXPECT_EQ(head, std::string("\x64\x86", 2));
}

// The IR lists the attribute groups its procedures and declarations use,
// and only those: a program without a handler has no returns_twice group,
// one whose handler calls setjmp has it, with or without optimisation.
TEST_F(BuildRunTest, TheIrListsOnlyTheAttributeGroupsItUses) {
  Write("plain.vexa", "Dim s As String = \"a\" & Str(2)\nPrint s\n");
  Write("handled.vexa",
        "Function Guarded(ByVal n As Long) As Long\n  On Error GoTo h\n  Return 10 \\ n\nh:\n  Return -1\nEnd Function\n"
        "Print Guarded(0)\n");
  const struct {
    const char* source;
    const char* level;
    bool returnsTwice;
  } cases[] = {{"plain.vexa", "-O0", false}, {"plain.vexa", "-O2", false},
               {"handled.vexa", "-O0", true}, {"handled.vexa", "-O2", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.source) + " " + c.level);
    ASSERT_EQ(Build({"--emit-ir", c.level, c.source, "-o", "out.ll"}).code, 0);
    const std::string text = vexatest::ReadAll(dir_ + "/out.ll");
    EXPECT_EQ(text.find("attributes #1 = { returns_twice }") != std::string::npos, c.returnsTwice) << text;
    // Every group listed is named by a definition or a declaration.
    for (size_t at = text.find("\nattributes #"); at != std::string::npos; at = text.find("\nattributes #", at + 1)) {
      const std::string group = text.substr(at + 12, text.find(' ', at + 12) - at - 12);
      const std::string head = text.substr(0, at);
      const bool used = head.find(") " + group + " ") != std::string::npos ||
                        head.find(") " + group + "\n") != std::string::npos;
      EXPECT_TRUE(used) << group << " is listed but no procedure uses it\n" << text;
    }
  }
}

// At -O2 a loop that stores into one array variable while it reads
// another needs no run-time test of whether the two overlap, and a scan of
// a string by asc over 1 to len(s) no test of the position: LLVM vectorises
// both loops without them (a loop versioned for overlap tests the bounds
// of the arrays' memory, which the IR LLVM writes names "found.conflict").
// Arrays reached through parameters, which may be one array twice, keep no
// such promise.
TEST_F(BuildRunTest, LoopsOverDistinctArraysAndStringPositionsVectoriseUnchecked) {
  Write("v.vexa",
        "Sub Product(ByVal n As Long)\n  Dim p() As Double, q() As Double, r() As Double\n"
        "  ReDim p(0 To n - 1, 0 To n - 1), q(0 To n - 1, 0 To n - 1), r(0 To n - 1, 0 To n - 1)\n"
        "  For i As Long = 0 To n - 1\n    For k As Long = 0 To n - 1\n      Dim pik As Double = p(i, k)\n"
        "      For j As Long = 0 To n - 1\n        r(i, j) += pik * q(k, j)\n      Next\n    Next\n  Next\n"
        "  Print r(0, 0)\nEnd Sub\n"
        "Sub AddInto(a() As Double, b() As Double)\n  For i As Long = 0 To UBound(a)\n    a(i) += b(i)\n  Next\n"
        "End Sub\n"
        "Function CountDigits(ByRef s As String) As Long\n  Dim n As Long = 0\n  For i As Long = 1 To Len(s)\n"
        "    Dim c As Long = Asc(s, i)\n    If c >= 48 AndAlso c <= 57 Then n += 1\n  Next\n  Return n\nEnd Function\n"
        "Product(4)\nDim x() As Double\nReDim x(0 To 3)\nAddInto(x(), x())\nPrint CountDigits(\"a1b2\")\n");
  Outcome ir = Build({"--emit-ir", "-O2", "v.vexa", "-o", "v.ll"});
  ASSERT_EQ(ir.code, 0) << ir.err;
  Outcome opt = Shell("clang-19 -O2 -S -emit-llvm -x ir v.ll -o v.opt.ll");
  ASSERT_EQ(opt.code, 0) << opt.out;
  const std::string text = vexatest::ReadAll(dir_ + "/v.opt.ll");
  const std::string product = ProcedureBody(text, "PRODUCT"), addInto = ProcedureBody(text, "ADDINTO"),
                    digits = ProcedureBody(text, "COUNTDIGITS");
  EXPECT_NE(product.find("x double>"), std::string::npos) << product;
  EXPECT_EQ(product.find("found.conflict"), std::string::npos) << product;
  EXPECT_NE(addInto.find("found.conflict"), std::string::npos) << addInto;
  EXPECT_NE(digits.find("x i8>"), std::string::npos) << digits;
}

// Procedures that own strings and arrays and call others an error can
// come out of are optimised like any other at -O2: no setjmp is left in
// them, so they are neither noinline nor optnone; they put a record on the
// runtime's frame chain instead, a few stores. A procedure with a handler
// of its own keeps its setjmp, with every local kept in memory for the
// handler, and is optimised too, also where faults come back as signals
// (-e).
TEST_F(BuildRunTest, ProceduresHoldingStringsAreOptimisedLikeAnyOther) {
  Write("o.vexa",
        "function weight(byval c as long) as long\n  if c < 0 then error 5\n  return (c * 3) and 7\nend function\n"
        "function score(byval x as long) as long\n  dim t as string = str(x)\n  dim total as long = 0\n"
        "  for i as long = 1 to len(t)\n    total += weight(asc(t, i))\n  next\n  return total\nend function\n"
        "function names(byval n as long) as string\n  dim parts() as string\n  redim parts(1 to n)\n"
        "  parts(1) = str(score(n))\n  return parts(1) & \"!\"\nend function\n"
        "function guarded(byval n as long) as long\n  dim s as string = names(n)\n  on error goto h\n"
        "  return score(n) + len(s)\nh:\n  return -1\nend function\n"
        "print score(123); guarded(7)\n");
  Outcome ir = Build({"--emit-ir", "-O2", "o.vexa", "-o", "o.ll"});
  ASSERT_EQ(ir.code, 0) << ir.err;
  std::string text = vexatest::ReadAll(dir_ + "/o.ll");
  // The attributes of each procedure's definition, "#0" or "#2".
  const auto attributes = [&](const std::string& name) {
    const size_t at = text.find("@" + name + "(");
    const size_t start = text.rfind("\ndefine ", at);
    if (at == std::string::npos || start == std::string::npos) return std::string("none");
    const std::string line = text.substr(start + 1, text.find('\n', start + 1) - start - 1);
    const size_t hash = line.rfind(") #");
    return hash == std::string::npos ? line : line.substr(hash + 2, line.find(' ', hash + 2) - hash - 2);
  };
  for (const char* name : {"SCORE", "NAMES"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(attributes(name), "#0") << text;
    const std::string body = ProcedureBody(text, name);
    EXPECT_EQ(body.find("_setjmp"), std::string::npos) << body;
    EXPECT_NE(body.find("@vxh_frameTop"), std::string::npos) << body;
  }
  EXPECT_EQ(attributes("GUARDED"), "#0") << text;
  {
    const std::string body = ProcedureBody(text, "GUARDED");
    EXPECT_NE(body.find("call i32 @_setjmp"), std::string::npos) << body;
    EXPECT_NE(body.find("call void @vx_ErrorKeepFrame"), std::string::npos) << body;
  }
  EXPECT_NE(text.find("attributes #0 = { nounwind uwtable }"), std::string::npos) << text;
  // The chain's top is the executable's own thread-local, reached without a
  // call; a shared library finds it through the dynamic loader.
  EXPECT_NE(text.find("@vxh_frameTop = external thread_local(initialexec) global ptr"), std::string::npos) << text;
  ASSERT_EQ(Build({"--emit-ir", "-O2", "-dll", "o.vexa", "-o", "so.ll"}).code, 0);
  EXPECT_NE(vexatest::ReadAll(dir_ + "/so.ll").find("@vxh_frameTop = external thread_local global ptr"),
            std::string::npos);
  ASSERT_EQ(Build({"--emit-ir", "-O2", "-e", "o.vexa", "-o", "e.ll"}).code, 0);
  text = vexatest::ReadAll(dir_ + "/e.ll");
  EXPECT_EQ(attributes("GUARDED"), "#0") << text;
  EXPECT_EQ(attributes("SCORE"), "#0") << text;
  // And they run.
  ASSERT_EQ(Build({"-O2", "o.vexa", "-o", "o"}).code, 0);
  EXPECT_EQ(Run("o").out, " 10 7\n");
}

// A frame's record on the chain is read only when an error leaves it for
// an older frame's handler, so a frame keeps one only where an error can
// come out of what it calls: a procedure that raises one, even two calls
// or a recursion down, a call through a pointer, a procedure of another
// unit. A frame whose callees never raise, however deep
// or recursive, has none; with faults caught as signals (-e) every frame
// keeps its record, since any statement may fault.
TEST_F(BuildRunTest, OnlyFramesAnErrorCanLeaveKeepARecordOnTheChain) {
  Write("r.vexa",
        "type Stage as function(byval n as long) as long\n"
        "declare function elsewhere(byval n as long) as long\n"
        "function quiet(byval n as long) as long\n  dim s as string = str(n)\n  return len(s)\nend function\n"
        "function calm(byval n as long) as long\n  dim s as string = str(n)\n  return len(s) + quiet(n)\nend function\n"
        "function calmer(byval n as long) as long\n  dim s as string = str(n)\n  return len(s) + calm(n)\n"
        "end function\n"
        "function countdown(byval n as long) as long\n  dim s as string = str(n)\n  if n <= 0 then return 0\n"
        "  return len(s) + countdown(n - 1)\nend function\n"
        "function loud(byval n as long) as long\n  if n < 0 then error 5\n  return n\nend function\n"
        "function near(byval n as long) as long\n  dim s as string = str(n)\n  return len(s) + loud(n)\nend function\n"
        "function far(byval n as long) as long\n  dim s as string = str(n)\n  return len(s) + near(n)\nend function\n"
        "function spiral(byval n as long) as long\n  dim s as string = str(n)\n  if n <= 0 then return loud(n)\n"
        "  return len(s) + spiral(n - 1)\nend function\n"
        "function pointed(byval p as Stage, byval n as long) as long\n  dim s as string = str(n)\n"
        "  return len(s) + p(n)\nend function\n"
        "function outside(byval n as long) as long\n  dim s as string = str(n)\n  return len(s) + elsewhere(n)\n"
        "end function\n"
        "print calmer(1); countdown(2); far(3); spiral(2); pointed(@quiet, 4); outside(5)\n");
  const struct {
    const char* name;
    bool keeps;
  } frames[] = {{"CALM", false}, {"CALMER", false}, {"COUNTDOWN", false}, {"NEAR", true},
                {"FAR", true},   {"SPIRAL", true},  {"POINTED", true},    {"OUTSIDE", true}};
  for (const char* level : {"-O0", "-O2"})
    for (const char* catching : {"", "-e"}) {
      SCOPED_TRACE(std::string(level) + " " + catching);
      const std::string text = EmitIr("r.vexa", *catching ? std::vector<std::string>{level, catching}
                                                          : std::vector<std::string>{level});
      for (const auto& f : frames) {
        const std::string body = ProcedureBody(text, f.name);
        ASSERT_FALSE(body.empty()) << f.name << "\n" << text;
        EXPECT_EQ(body.find("vxh_frameTop") != std::string::npos, f.keeps || *catching) << f.name << "\n" << body;
      }
    }
}

// A descriptor's fields are told apart from a string's bytes by scopes,
// which keep the fields of an appended string in registers across the
// bytes each append stores: an append loop's field accesses carry their
// scope and its byte stores and calls the noalias of it. A function that
// only reads fields has nothing to tell them apart from, and writes them
// without a scope the inliner would copy at every call it inlines.
TEST_F(BuildRunTest, FieldScopesOnlyWhereSomethingIsToldApartFromTheFields) {
  Write("s.vexa",
        "function size(byval t as string) as long\n  return len(t) + len(t & \"!\")\nend function\n"
        "sub grow(byref s as string, byval n as long)\n  for i as long = 1 to n\n    s &= chr(65 + i mod 26)\n"
        "  next\nend sub\n"
        "dim g as string\ngrow(g, 5)\nprint size(g)\n");
  const std::string text = EmitIr("s.vexa", {"-O2"});
  const std::string size = ProcedureBody(text, "SIZE"), grow = ProcedureBody(text, "GROW");
  EXPECT_NE(size.find("getelementptr i8, ptr"), std::string::npos) << size;
  EXPECT_EQ(size.find("!alias.scope"), std::string::npos) << size;
  EXPECT_NE(grow.find("load i64, ptr"), std::string::npos) << grow;
  EXPECT_NE(grow.find("align 1, !alias.scope !"), std::string::npos) << grow;
  EXPECT_NE(grow.find("align 1, !noalias !"), std::string::npos) << grow;
  ASSERT_EQ(Build({"-O2", "s.vexa", "-o", "s"}).code, 0);
  EXPECT_EQ(Run("s").out, " 11\n");
}

// Unoptimised code is made by LLVM's fast instruction selector; a block it
// cannot select goes to the selection DAG, many times slower. A thread-local
// (the frame chain's top, the line and file being run) is reached
// through a helper called once at entry, so no procedure's block falls back.
TEST_F(BuildRunTest, UnoptimisedProceduresLeaveNoBlockToTheSlowSelector) {
  if (access("/usr/bin/clang-19", X_OK) != 0) VX_SKIP_FOR_TOOL("no clang-19");
  Write("f.vexa",
        "function tag(byval x as long) as string\n  dim t as string = str(x)\n"
        "  if x < 0 then error 5\n  return t & \"!\"\nend function\n"
        "function total(byval n as long) as long\n  dim s as string\n  for i as long = 1 to n\n"
        "    s &= tag(i)\n  next\n  return len(s)\nend function\n"
        "print total(3)\n");
  for (const char* tracking : {"", "-ex"}) {
    SCOPED_TRACE(tracking);
    std::vector<std::string> args = {"--emit-ir", "-O0", "f.vexa", "-o", "f.ll"};
    if (*tracking) args.insert(args.begin(), tracking);
    Outcome ir = Build(args);
    ASSERT_EQ(ir.code, 0) << ir.err;
    const std::string remarks = dir_ + "/remarks";
    const std::string cmd = "cd " + Quote(dir_) + " && clang-19 -O0 -c f.ll -o f.o -Rpass-missed=sdagisel 2>" +
                            Quote(remarks);
    ASSERT_EQ(std::system(cmd.c_str()), 0) << vexatest::ReadAll(remarks);
    // Only the helpers themselves name a thread-local's address.
    std::string text = vexatest::ReadAll(remarks);
    for (size_t at = text.find("(in function: "); at != std::string::npos; at = text.find("(in function: ", at + 1))
      EXPECT_EQ(text.compare(at + 14, 8, "vxh.tls."), 0) << text;
    const std::string ll = vexatest::ReadAll(dir_ + "/f.ll");
    EXPECT_NE(ll.find("call ptr @vxh.tls.vxh_frameTop()"), std::string::npos) << ll;
  }
  ASSERT_EQ(Build({"-O0", "f.vexa", "-o", "f"}).code, 0);
  EXPECT_EQ(Run("f").out, " 6\n");
}

// The IR that goes to code generation numbers its locals, which LLVM reads
// faster; the IR written for a reader keeps their names.
TEST_F(BuildRunTest, TheIrCompiledNumbersItsLocalsAndTheIrWrittenKeepsTheirNames) {
  Write("f.vexa",
        "function pick(byval n as long, byval t as string) as long\n  dim k as long = n\n"
        "  if len(t) > k then\n    k = len(t)\n  end if\n  return k\nend function\n"
        "print pick(2, \"abc\")\n");
  ASSERT_EQ(Build({"-c", "--keep-temps", "-O0", "f.vexa", "-o", "f.o"}).code, 0);
  const std::string compiled = vexatest::ReadAll(dir_ + "/f.o.ll");
  EXPECT_NE(compiled.find("@PICK(i32 %0, ptr %1)"), std::string::npos) << compiled;
  EXPECT_EQ(Shell("grep -c '%[tsp][0-9]' f.o.ll || true").out, "0\n") << compiled;
  ASSERT_EQ(Build({"--emit-ir", "-O0", "f.vexa", "-o", "f.ll"}).code, 0);
  const std::string written = vexatest::ReadAll(dir_ + "/f.ll");
  EXPECT_NE(written.find("@PICK(i32 %p0, ptr %p1)"), std::string::npos) << written;
  ASSERT_EQ(Build({"-O0", "f.vexa", "-o", "f"}).code, 0);
  EXPECT_EQ(Run("f").out, " 3\n");
}

// With -e a fault caught as a signal may land between any two
// instructions of a procedure with a handler: there every access to memory
// is volatile, so none is dropped, merged or moved past another, and no
// callee is inlined among them; elsewhere the code is as without -e. An
// integer division tests its divisor (zero, or -1 under the least value)
// before it divides, wherever it is, and a known divisor other than those
// costs nothing. A store through null is kept: the attribute says null is
// an address like any other.
TEST_F(BuildRunTest, ErrorCheckedProceduresKeepTheirMemoryInOrder) {
  Write("v.vexa",
        "function half(byval n as long) as long\n  return n \\ 2\nend function\n"
        "function ratio(byval a as long, byval b as long) as long\n  return a mod b\nend function\n"
        "function uratio(byval a as ulongint, byval b as ulongint) as ulongint\n  return a \\ b\nend function\n"
        "function guarded(byval n as long) as long\n  dim steps as long = n\n  on error goto h\n"
        "  steps = steps + half(n)\n  steps = steps + ratio(n, 3)\n  return steps\nh:\n  return -steps\nend function\n"
        "on error goto h\nprint guarded(7); uratio(9, 2)\nend\nh:\nprint \"not here\"\n");
  const auto body = [](const std::string& text, const std::string& name) {
    const size_t at = text.find("@" + name + "(");
    if (at == std::string::npos) return std::string();
    return text.substr(at, text.find("\n}\n", at) - at);
  };
  ASSERT_EQ(Build({"--emit-ir", "-O2", "-e", "v.vexa", "-o", "e.ll"}).code, 0);
  const std::string checked = vexatest::ReadAll(dir_ + "/e.ll");
  // No definition is left unoptimised (the attribute group #2 of
  // optnone is written whether used or not).
  for (size_t at = checked.find("\ndefine "); at != std::string::npos; at = checked.find("\ndefine ", at + 1)) {
    const std::string line = checked.substr(at + 1, checked.find('\n', at + 1) - at - 1);
    EXPECT_EQ(line.find(") #2"), std::string::npos) << line;
  }
  EXPECT_NE(checked.find("attributes #0 = { nounwind uwtable null_pointer_is_valid }"), std::string::npos) << checked;
  const std::string guarded = body(checked, "GUARDED");
  EXPECT_NE(guarded.find("store volatile i32"), std::string::npos) << guarded;
  EXPECT_NE(guarded.find("load volatile i32"), std::string::npos) << guarded;
  // Each access to memory and each call in it, and in the main body's,
  // which has a handler too.
  const std::string handlers = guarded + body(checked, "main");
  for (size_t at = handlers.find("\n"); at != std::string::npos; at = handlers.find("\n", at + 1)) {
    const std::string line = handlers.substr(at + 1, handlers.find("\n", at + 1) - at - 1);
    if (line.find(" load ") != std::string::npos || line.find("  store ") == 0) {
      EXPECT_NE(line.find("volatile"), std::string::npos) << line;
    }
    if (line.find("call ") != std::string::npos && line.find("@llvm.") == std::string::npos) {
      EXPECT_NE(line.find(") noinline"), std::string::npos) << line;
    }
  }
  // By 2 nothing is tested; by a divisor not known, zero and -1 under the
  // least value, signed; zero alone, unsigned.
  EXPECT_EQ(body(checked, "HALF").find("vx_ErrorDivideFault"), std::string::npos) << body(checked, "HALF");
  const std::string ratio = body(checked, "RATIO");
  EXPECT_NE(ratio.find("call void @vx_ErrorDivideFault()"), std::string::npos) << ratio;
  EXPECT_NE(ratio.find(", -1\n"), std::string::npos) << ratio;
  const std::string uratio = body(checked, "URATIO");
  EXPECT_NE(uratio.find("call void @vx_ErrorDivideFault()"), std::string::npos) << uratio;
  EXPECT_EQ(uratio.find(", -1\n"), std::string::npos) << uratio;
  EXPECT_EQ(body(checked, "RATIO").find("volatile"), std::string::npos);
  // Without -e: no volatile access and null is no address, but a division
  // is still tested.
  ASSERT_EQ(Build({"--emit-ir", "-O2", "v.vexa", "-o", "plain.ll"}).code, 0);
  const std::string plain = vexatest::ReadAll(dir_ + "/plain.ll");
  EXPECT_EQ(plain.find("volatile"), std::string::npos) << plain;
  EXPECT_EQ(plain.find("null_pointer_is_valid"), std::string::npos) << plain;
  EXPECT_NE(body(plain, "RATIO").find("call void @vx_ErrorDivideFault()"), std::string::npos) << plain;
  ASSERT_EQ(Build({"-O2", "-e", "v.vexa", "-o", "v"}).code, 0);
  EXPECT_EQ(Run("v").out, " 11 4\n");
}

TEST_F(BuildRunTest, DumpIrListsTheMirAfterTheAbiPassWithItsVerdict) {
  Write("u.vexa", "print 1\n");
  Outcome d = Build({"--dump-ir", "u.vexa"});
  ASSERT_EQ(d.code, 0) << d.err;
  EXPECT_NE(d.out.find("func i32 main("), std::string::npos);
  EXPECT_NE(d.out.find("\nverify: ok\nlowered: 1 functions, "), std::string::npos) << d.out;
  Outcome pre = Build({"--dump-ir-pre-abi", "u.vexa"});
  EXPECT_NE(pre.out.find("-- pre-abi --\n"), std::string::npos);
  EXPECT_FALSE(Exists("u"));
}

// A compile that stops at an error in its source ends as fast as it can,
// while the code generator readied beside its front end is still loading
// LLVM: it must end with the error's code, never a crash, each time.
TEST_F(BuildRunTest, AnErrorEndsTheCompileCleanlyWhileCodeGenerationIsReadied) {
  Write("bad.vexa", "print undefinedname\n");
  for (const std::vector<std::string>& args : {std::vector<std::string>{"bad.vexa"},
                                               std::vector<std::string>{"-c", "bad.vexa", "-o", "bad.o"}})
    for (int run = 0; run < 25; ++run) {
      Outcome r = Build(args);
      ASSERT_EQ(r.code, 1) << args.size() << " arguments, run " << run << ": " << r.err;
      EXPECT_NE(r.err.find("VXA0743"), std::string::npos) << r.err;
    }
}

TEST_F(BuildRunTest, ExitCodesOfFailures) {
  Write("bad.vexa", "print undefinedname\n");
  Write("ok.vexa", "print 1\n");
  Outcome errors = Build({"bad.vexa"});
  EXPECT_EQ(errors.code, 1);
  EXPECT_FALSE(Exists("bad"));
  EXPECT_EQ(Build({}).code, 2);
  Outcome noClang = Vexa({"ok.vexa"});
  EXPECT_EQ(noClang.code, 3) << noClang.err;
  EXPECT_NE(noClang.err.find("VXA0111"), std::string::npos);
  // No runtime on the library path: the toolchain step fails.
  Outcome noRuntime = Build({"ok.vexa"}, "VEXA_LIBPATH=" + dir_ + "/none");
  EXPECT_EQ(noRuntime.code, 5) << noRuntime.err;
  EXPECT_NE(noRuntime.err.find("vxrt0.o"), std::string::npos);
  // A target whose system libraries this machine lacks: objects yes, links no.
  Outcome cross = Build({"-target", "linux-arm64", "ok.vexa"});
  EXPECT_EQ(cross.code, 5);
  EXPECT_NE(cross.err.find("linux-arm64"), std::string::npos);
  EXPECT_EQ(Listing(), (std::vector<std::string>{"bad.vexa", "ok.vexa"}));
  // A resource script is a Windows program's; here it is an error, not ignored.
  Write("app.rc", "1 ICON \"a.ico\"\n");
  Outcome rc = Build({"ok.vexa", "app.rc"});
  EXPECT_EQ(rc.code, 1);
  EXPECT_NE(rc.err.find("VXA0108: 'app.rc' is a Windows resource script; the target is not Windows"),
            std::string::npos) << rc.err;
}

}  // namespace driver_build_run_test
