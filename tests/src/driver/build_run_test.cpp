// Programs built by this build's vexa with the real toolchain and runtime,
// then run: the output files, their exit codes and what they print.
#include <sys/stat.h>

#include <string>

#include "tests/src/vexa_run.h"

namespace {

using vexatest::Outcome;
using vexatest::Quote;

// The toolchain of this machine (clang, lld) and the runtime of this build.
constexpr const char* kRealToolchain = "VEXA_CLANG=";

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

// A program built with -g, stopped in lldb at a line of a procedure: its
// parameters and locals show their values, an enum by its member's name.
TEST_F(BuildRunTest, DebugInformationShowsLocalsByTheirValues) {
  Write("dbg.vexa",
        "enum Colour\n  Red = 1\n  Green = 5\n  Blue\nend enum\n"
        "type Point\n  x as long\n  y as long\nend type\n"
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
  EXPECT_NE(out.find("(Point) p = {\n  x = 3\n"), std::string::npos) << out;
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

// Procedures that own strings and arrays and call others are optimised
// like any other at -O2: no setjmp is left in them, so they are neither
// noinline nor optnone; they put a record on the runtime's frame chain
// instead, a few stores. A procedure with a handler of its own keeps its
// setjmp, with every local kept in memory for the handler, and is
// optimised too, unless faults come back as signals (-e), which may land
// between any two instructions.
TEST_F(BuildRunTest, ProceduresHoldingStringsAreOptimisedLikeAnyOther) {
  Write("o.vexa",
        "function weight(byval c as long) as long\n  return (c * 3) and 7\nend function\n"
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
    const size_t at = text.find("@" + std::string(name) + "(");
    const std::string body = text.substr(at, text.find("\n}\n", at) - at);
    EXPECT_EQ(body.find("_setjmp"), std::string::npos) << body;
    EXPECT_NE(body.find("@vxh_frameTop"), std::string::npos) << body;
  }
  EXPECT_EQ(attributes("GUARDED"), "#0") << text;
  {
    const size_t at = text.find("@GUARDED(");
    const std::string body = text.substr(at, text.find("\n}\n", at) - at);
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
  EXPECT_EQ(attributes("GUARDED"), "#2") << text;
  EXPECT_EQ(attributes("SCORE"), "#0") << text;
  // And they run.
  ASSERT_EQ(Build({"-O2", "o.vexa", "-o", "o"}).code, 0);
  EXPECT_EQ(Run("o").out, " 10 7\n");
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

}  // namespace
