// Objects made inside the compiler's process against clang's: the same
// symbols and sections from the same unit, the same program; clang again
// whenever VEXA_CLANG names one or LLVM's library cannot be loaded.
#include <algorithm>
#include <string>
#include <vector>

#include "src/toolchain/llvm_codegen.h"
#include "src/toolchain/toolchain.h"
#include "tests/src/vexa_run.h"
#include "tests/support/tools.h"

namespace inprocess_objects_test {

using vexatest::Outcome;
using vexatest::Quote;

// Forces clang: the library named cannot be loaded.
constexpr const char* kNoLibrary = "VEXA_LIBLLVM=/nonexistent/libLLVM.so.19.1";

// Module constructors and destructors with and without priorities, a public
// and a private procedure, module variables and string literals.
constexpr const char* kUnit =
    "dim shared counter as integer\ndim shared label as string\n"
    "sub early() constructor 101\n  counter = 10\n  print \"early\"\nend sub\n"
    "sub plain() constructor\n  counter = counter + 1\n  label = \"set\"\nend sub\n"
    "sub late() destructor 300\n  print \"late end\"\nend sub\n"
    "sub closing() destructor\n  print \"closing end\"\nend sub\n"
    "private function hidden(byval n as integer) as integer\n  return n * counter\nend function\n"
    "public function shown(byval n as integer) as integer\n  return hidden(n) + len(label & \"ab\")\nend function\n"
    "print shown(2)\nprint label\n";

class InProcessObjectTest : public vexatest::VexaFolderTest {
 protected:
  void SetUp() override {
    VexaFolderTest::SetUp();
    if (!vexa::InProcessCodegenAvailable()) VX_SKIP_FOR_TOOL("LLVM 19's library (libllvm19) is not installed");
  }
  Outcome Build(const std::vector<std::string>& args, const std::string& env = "") {
    return Vexa(args, "VEXA_CLANG= " + env);
  }
  // The defined symbols of an object, sorted: value, type and name.
  std::string Symbols(const std::string& object) { return Shell("nm --defined-only " + object + " | sort").out; }
  // Its section names and types, sorted, without the address-significance
  // table, which only clang's options ask for.
  std::string Sections(const std::string& object) {
    return Shell("readelf -SW " + object +
                 " | sed -n 's/^ *\\[ *[0-9]*\\] \\([^ ]*\\) *\\([A-Z_]*\\).*/\\1 \\2/p' | grep -v llvm_addrsig | sort")
        .out;
  }
  std::string Relocations(const std::string& object) {
    return Shell("readelf -rW " + object + " | grep '^[0-9a-f]\\{16\\}' | awk '{print $1, $3, $5, $7}' | sort").out;
  }
};

TEST_F(InProcessObjectTest, TheObjectHasClangsSymbolsSectionsAndRelocations) {
  Write("unit.vexa", kUnit);
  for (const std::vector<std::string>& extra : {std::vector<std::string>{}, std::vector<std::string>{"-g"}}) {
    std::vector<std::string> own = {"-c", "-v", "unit.vexa", "-o", "own.o"}, clang = own;
    clang.back() = "clang.o";
    own.insert(own.end(), extra.begin(), extra.end());
    clang.insert(clang.end(), extra.begin(), extra.end());
    Outcome a = Build(own);
    ASSERT_EQ(a.code, 0) << a.err;
    EXPECT_NE(a.out.find("(in process) LLVM -c "), std::string::npos) << a.out;
    Outcome b = Build(clang, kNoLibrary);
    ASSERT_EQ(b.code, 0) << b.err;
    EXPECT_NE(b.out.find(" -c -x ir "), std::string::npos) << b.out;
    const std::string what = extra.empty() ? "without -g" : "with -g";
    EXPECT_NE(Symbols("own.o").find(" T SHOWN\n"), std::string::npos) << Symbols("own.o");
    EXPECT_EQ(Symbols("own.o"), Symbols("clang.o")) << what;
    EXPECT_NE(Sections("own.o").find(".init_array.101 INIT_ARRAY\n"), std::string::npos) << Sections("own.o");
    EXPECT_EQ(Sections("own.o"), Sections("clang.o")) << what;
    EXPECT_EQ(Relocations("own.o"), Relocations("clang.o")) << what;
    EXPECT_EQ(Shell("objdump -d --no-show-raw-insn own.o | tail -n +4").out,
              Shell("objdump -d --no-show-raw-insn clang.o | tail -n +4").out)
        << what;
  }
}

TEST_F(InProcessObjectTest, TheProgramRunsItsConstructorsAndDestructorsInOrder) {
  Write("unit.vexa", kUnit);
  // early sets 10, plain adds 1: 2 * 11 + len("setab"); destructors without
  // a priority first, then the others from the highest priority down.
  const std::string expected = "early\n 27\nset\nclosing end\nlate end\n";
  for (const std::string& env : {std::string(), std::string(kNoLibrary)}) {
    Outcome b = Build({"unit.vexa", "-o", "prog"}, env);
    ASSERT_EQ(b.code, 0) << b.err;
    EXPECT_EQ(Shell("./prog").out, expected) << (env.empty() ? "in process" : "clang");
  }
}

TEST_F(InProcessObjectTest, ClangWhenNamedOrWhenTheLibraryIsMissing) {
  Write("unit.vexa", kUnit);
  // VEXA_CLANG naming a clang, a library that cannot be loaded, and a unit
  // whose IR is larger than the process may hold for its code generation.
  for (const std::string& env : {"VEXA_CLANG=" + vexa::ClangPath(), "VEXA_CLANG= " + std::string(kNoLibrary),
                                 std::string("VEXA_CLANG= VEXA_INPROCESS_IR=100")}) {
    Outcome b = Vexa({"-v", "--time-passes", "unit.vexa", "-o", "prog"}, env);
    ASSERT_EQ(b.code, 0) << env << "\n" << b.err;
    EXPECT_NE(b.out.find(" -c -x ir "), std::string::npos) << env << "\n" << b.out;
    EXPECT_EQ(b.out.find("(in process)"), std::string::npos) << env << "\n" << b.out;
    EXPECT_NE(b.err.find("clang ran     1x"), std::string::npos) << env << "\n" << b.err;
    EXPECT_EQ(b.err.find("llvm codegen"), std::string::npos) << env << "\n" << b.err;
  }
  // Optimised code is clang's too.
  Outcome o = Build({"-v", "-O1", "unit.vexa", "-o", "prog"});
  ASSERT_EQ(o.code, 0) << o.err;
  EXPECT_NE(o.out.find(" -c -x ir "), std::string::npos) << o.out;
  // Unoptimised code is made in process, with a phase of its own.
  Outcome own = Build({"--time-passes", "unit.vexa", "-o", "prog"});
  ASSERT_EQ(own.code, 0) << own.err;
  EXPECT_NE(own.err.find("  llvm codegen "), std::string::npos) << own.err;
  EXPECT_NE(own.err.find("  in process      1 objects,"), std::string::npos) << own.err;
  EXPECT_EQ(own.err.find("clang ran"), std::string::npos) << own.err;
}

TEST_F(InProcessObjectTest, TheIrIsWrittenOnlyWhenKept) {
  Write("unit.vexa", kUnit);
  // Several units, queued beside the compiler as clangs would be.
  Write("other.vexa", "public function twice(byval n as integer) as integer\n  return n * 2\nend function\n");
  Outcome b = Build({"-c", "unit.vexa", "other.vexa"}, "VEXA_JOBS=2");
  ASSERT_EQ(b.code, 0) << b.err;
  EXPECT_EQ(Shell("ls -A | grep -c '\\.ll$' || true").out, "0\n");
  EXPECT_EQ(Shell("nm --defined-only other.o | grep -c ' T TWICE$'").out, "1\n");
  Outcome kept = Build({"-c", "--keep-temps", "unit.vexa", "-o", "unit.o"}, "VEXA_JOBS=1");
  ASSERT_EQ(kept.code, 0) << kept.err;
  EXPECT_EQ(Shell("grep -c '^define' unit.o.ll >/dev/null && echo yes").out, "yes\n");
}

// An output into a folder that does not exist is a file that cannot be
// written, whoever makes the object: one job or several, in process or
// clang; nothing is said of clang failing, and nothing is made.
TEST_F(InProcessObjectTest, AnOutputIntoAMissingFolderCannotBeWritten) {
  Write("unit.vexa", kUnit);
  for (const std::string& env : {std::string("VEXA_JOBS=1"), std::string("VEXA_JOBS=4"), std::string(kNoLibrary)}) {
    Outcome b = Build({"unit.vexa", "-o", "missing/prog"}, env);
    EXPECT_EQ(b.code, 5) << env << "\n" << b.err;
    EXPECT_NE(b.err.find("error VXA0112: cannot write intermediate file 'missing/prog."), std::string::npos)
        << env << "\n" << b.err;
    EXPECT_EQ(b.err.find("VXA0113"), std::string::npos) << env << "\n" << b.err;
    EXPECT_EQ(Shell("ls -A | grep -v '^\\.' || true").out, "unit.vexa\n") << env;
  }
}

}  // namespace inprocess_objects_test
