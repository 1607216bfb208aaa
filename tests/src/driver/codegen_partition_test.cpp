// A large unit's code generation split over several clangs: the program
// behaves as when compiled whole, what the unit keeps to itself stays
// local to its object, and nothing of the partitions is left behind.
#include <cstdio>
#include <string>
#include <vector>

#include "tests/src/vexa_run.h"

namespace codegen_partition_test {

using vexatest::Outcome;
using vexatest::Quote;

constexpr int kProcedures = 8000;  // about 480,000 MIR instructions: four partitions

// Private procedures q1..q8000, each calling the one before it, reading and
// writing module variables and building a string from a literal. q0 may
// raise an error, so each procedure of the chain keeps its string on the
// frame chain, as most procedures of a program do. Unchained, none calls
// another: the optimiser then drops them all at once instead of inlining a
// chain thousands of calls deep, which takes clang minutes.
std::string BigUnit(bool chained = true, int procedures = kProcedures) {
  std::string s = "dim shared total as integer\ndim shared tag as string\n";
  s += "private function q0(byval n as integer) as integer\n  if n < 0 then error 5\n  return n\nend function\n";
  for (int i = 1; i <= procedures; ++i) {
    std::string n = std::to_string(i);
    s += "private function q" + n + "(byval n as integer) as integer\n  dim s as integer = 0\n"
         "  for j as integer = 1 to n\n    s = s + j * " + std::to_string(i % 7) + "\n  next\n"
         "  total = total + 1\n  dim t as string = tag & \"ab\"\n"
         "  return s + " + (chained ? "q" + std::to_string(i - 1) + "(n) + " : std::string()) + "len(t)\nend function\n";
  }
  s += "public function big(byval n as integer) as integer\n  tag = \"xyz\"\n  return q" +
       std::to_string(procedures) + "(n)\nend function\n";
  return s;
}

// q_i(n) = n(n+1)/2 * (i mod 7) + q_(i-1)(n) + len("xyz" & "ab"), q_0(n) = n.
long long Expected(long long n, int procedures = kProcedures) {
  long long v = n;
  for (int i = 1; i <= procedures; ++i) v += n * (n + 1) / 2 * (i % 7) + 5;
  return v;
}

class CodegenPartitionTest : public vexatest::VexaFolderTest {
 protected:
  // The toolchain of this machine, and this many jobs; `env` adds to it.
  Outcome Build(const std::vector<std::string>& args, int jobs, const std::string& env = "") {
    return Vexa(args, "VEXA_CLANG= VEXA_JOBS=" + std::to_string(jobs) + " " + env);
  }
  // The objects compiled by clang processes (`line` "clang ran ") or in the
  // compiler's own ("in process  "); 0 for none.
  static int Objects(const std::string& report, const std::string& line) {
    size_t at = report.find(line);
    return at == std::string::npos ? 0 : std::atoi(report.c_str() + at + line.size());
  }
  // The objects compiled either way; -1 for none.
  static int ClangRuns(const std::string& report) {
    int n = Objects(report, "clang ran ") + Objects(report, "in process  ");
    return n > 0 ? n : -1;
  }
};

// The partitions are compiled in the compiler's process, and by clangs
// when LLVM's library cannot be loaded.
class CodegenPartitionBothWays : public CodegenPartitionTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CodegenPartitionBothWays, ALargeUnitIsCompiledInPartsAndRunsAsOne) {
  Write("big.vexa", BigUnit());
  Write("main.vexa", "declare function big(byval n as integer) as integer\nprint big(10)\nprint big(3)\n");
  Outcome c = Build({"-c", "--time-passes", "big.vexa", "-o", "big.o"}, 4, GetParam());
  ASSERT_EQ(c.code, 0) << c.err;
  EXPECT_NE(c.err.find(*GetParam() ? "clang ran" : "in process"), std::string::npos) << c.err;
  EXPECT_EQ(ClangRuns(c.err), 4) << c.err;
  Outcome link = Build({"main.vexa", "big.o", "-o", "prog"}, 4);
  ASSERT_EQ(link.code, 0) << link.err;
  Outcome r = Shell("./prog");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, " " + std::to_string(Expected(10)) + "\n " + std::to_string(Expected(3)) + "\n");

  // Nothing of the partitions is left beside the object.
  Outcome left = Shell("ls -A | grep -c 'big\\.o\\.' || true");
  EXPECT_EQ(left.out, "0\n");

  // The private procedures and the string literals stay local symbols; the
  // public one and the module variables are global as in a whole compile.
  EXPECT_EQ(Shell("nm big.o | grep -c ' t Q[0-9]'").out, std::to_string(kProcedures + 1) + "\n");
  EXPECT_EQ(Shell("nm big.o | grep -c ' T Q[0-9]' || true").out, "0\n");
  EXPECT_EQ(Shell("nm big.o | grep -c ' [A-Z] \\$str' || true").out, "0\n");
  Outcome syms = Shell("nm big.o");
  EXPECT_NE(syms.out.find(" T BIG\n"), std::string::npos);
  EXPECT_NE(syms.out.find(" B TOTAL\n"), std::string::npos);
}

TEST_F(CodegenPartitionTest, PartitionsPastTheInProcessMemoryAreClangs) {
  Write("big.vexa", BigUnit());
  Write("main.vexa", "declare function big(byval n as integer) as integer\nprint big(10)\n");
  // The size of the unit's IR, from its kept partitions.
  ASSERT_EQ(Build({"-c", "--keep-temps", "big.vexa", "-o", "big.o"}, 4).code, 0);
  const long long irBytes = std::atoll(Shell("cat big.o.*.ll | wc -c").out.c_str());
  ASSERT_GT(irBytes, 0);
  Shell("rm -f big.o.*.ll");
  // Room for two of the four partitions and a half: one at least is made
  // in process, one at least by clang; with none, all are clang's.
  const std::string room = std::to_string(irBytes * 5 / 8);
  for (const std::string& limit : {room, std::string("0")}) {
    Outcome c = Build({"-c", "--time-passes", "big.vexa", "-o", "big.o"}, 4, "VEXA_INPROCESS_IR=" + limit);
    ASSERT_EQ(c.code, 0) << c.err;
    const int clangs = Objects(c.err, "clang ran "), own = Objects(c.err, "in process  ");
    EXPECT_EQ(clangs + own, 4) << c.err;
    if (limit == "0") {
      EXPECT_EQ(own, 0) << c.err;
    } else {
      EXPECT_GE(own, 1) << c.err;
      EXPECT_GE(clangs, 1) << c.err;
    }
    Outcome link = Build({"main.vexa", "big.o", "-o", "prog"}, 4);
    ASSERT_EQ(link.code, 0) << link.err;
    EXPECT_EQ(Shell("./prog").out, " " + std::to_string(Expected(10)) + "\n") << limit;
    EXPECT_EQ(Shell("ls -A | grep -c 'big\\.o\\.' || true").out, "0\n") << limit;
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, CodegenPartitionBothWays,
                         ::testing::Values("", "VEXA_LIBLLVM=/nonexistent/libLLVM.so.19.1"),
                         [](const ::testing::TestParamInfo<const char*>& p) {
                           return std::string(*p.param ? "Clang" : "InProcess");
                         });

TEST_F(CodegenPartitionTest, EachPartitionDeclaresOnlyTheProceduresItNames) {
  // q_i calls only q_(i-1): a partition names one procedure it does not
  // define (the last of the partition before it), the first none.
  Write("big.vexa", BigUnit());
  Outcome c = Build({"-c", "--keep-temps", "big.vexa", "-o", "big.o"}, 4);
  ASSERT_EQ(c.code, 0) << c.err;
  for (int k = 0; k < 4; ++k) {
    std::string part = "big.o." + std::to_string(k) + ".ll";
    EXPECT_EQ(Shell("grep -c '^declare hidden .*@Q[0-9]' " + part + " || true").out, k == 0 ? "0\n" : "1\n") << part;
    EXPECT_EQ(Shell("grep -c '^define' " + part + " >/dev/null && echo yes").out, "yes\n") << part;
  }
}

// A second unit of BigUnit's shape: the same private procedures and
// literals, under its own public procedure `other` and module variables.
std::string OtherUnit(const std::string& first) {
  auto renamed = [](std::string text, const std::string& from, const std::string& to) {
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) text.replace(at, from.size(), to);
    return text;
  };
  return renamed(renamed(renamed(first, "big(", "other("), "total", "count"), "tag", "lbl");
}

TEST_F(CodegenPartitionTest, PrivateNamesOfTwoPartitionedUnitsDoNotMeet) {
  // Two units with private procedures and literals of the same names, each
  // compiled in parts, link into one program.
  std::string first = BigUnit();
  Write("big.vexa", first);
  Write("other.vexa", OtherUnit(first));
  Write("main.vexa",
        "declare function big(byval n as integer) as integer\n"
        "declare function other(byval n as integer) as integer\nprint big(2) - other(2)\nprint other(4)\n");
  Outcome b = Build({"main.vexa", "big.vexa", "other.vexa", "--time-passes", "-o", "prog"}, 3);
  ASSERT_EQ(b.code, 0) << b.err;
  EXPECT_EQ(ClangRuns(b.err), 7) << "one clang for main, three for each large unit\n" << b.err;
  Outcome r = Shell("./prog");
  EXPECT_EQ(r.out, " 0\n " + std::to_string(Expected(4)) + "\n");
}

// A unit too large for its jobs in partitions of a sane size is cut into
// more partitions than jobs, which take their turns: about 1,100,000
// instructions on two jobs make three partitions, not two of twice the
// memory each.
TEST_F(CodegenPartitionTest, AUnitTooLargeForItsJobsWaitsInMorePartitions) {
  constexpr int kMany = 18500;
  Write("big.vexa", BigUnit(true, kMany));
  Write("main.vexa", "declare function big(byval n as integer) as integer\nprint big(5)\n");
  Outcome b = Build({"main.vexa", "big.vexa", "--time-passes", "-o", "prog"}, 2);
  ASSERT_EQ(b.code, 0) << b.err;
  EXPECT_EQ(ClangRuns(b.err), 4) << "one for main, three for the large unit\n" << b.err;
  // The compiler holds the large unit's instructions while they are
  // written: none of its partitions is compiled in the same process.
  EXPECT_GE(Objects(b.err, "clang ran "), 3) << b.err;
  EXPECT_EQ(Shell("./prog").out, " " + std::to_string(Expected(5, kMany)) + "\n");
}

// Optimised code of a large unit is optimised whole (one clang) and its
// machine code made in parts: the program behaves as one compiled whole,
// what each unit keeps to itself stays local, and no part is left behind.
TEST_F(CodegenPartitionTest, ALargeOptimisedUnitIsOptimisedWholeAndMadeInParts) {
  constexpr int kFew = 200;
  const std::string first = BigUnit(true, kFew);
  Write("big.vexa", first);
  Write("other.vexa", OtherUnit(first));
  Write("main.vexa",
        "declare function big(byval n as integer) as integer\n"
        "declare function other(byval n as integer) as integer\nprint big(2) - other(2)\nprint other(4)\n");
  // Every unit of this program counts as large.
  const std::string large = "VEXA_SPLIT_IR=1";
  Outcome b = Build({"-O2", "-v", "main.vexa", "big.vexa", "other.vexa", "-o", "prog"}, 3, large);
  ASSERT_EQ(b.code, 0) << b.err;
  size_t splits = 0;
  for (size_t at = 0; (at = b.out.find("llvm-split", at)) != std::string::npos; ++at) ++splits;
  EXPECT_EQ(splits, 3u) << b.out;
  EXPECT_NE(b.out.find("-disable-llvm-passes"), std::string::npos) << b.out;
  EXPECT_EQ(Shell("./prog").out, " 0\n " + std::to_string(Expected(4, kFew)) + "\n");

  Outcome c = Build({"-O2", "-c", "big.vexa", "-o", "big.o"}, 3, large);
  ASSERT_EQ(c.code, 0) << c.err;
  EXPECT_EQ(Shell("ls -A | grep -c 'big\\.o\\.' || true").out, "0\n");
  EXPECT_EQ(Shell("nm big.o | grep -c ' [A-Z] \\$str' || true").out, "0\n");
  EXPECT_EQ(Shell("nm big.o | grep -c ' [A-Z] Q[0-9]' || true").out, "0\n");
  EXPECT_NE(Shell("nm big.o").out.find(" T BIG\n"), std::string::npos);
  // Below the size, or with one job, one clang makes the object.
  for (const auto& [env, jobs] : {std::pair<std::string, int>{"", 3}, {large, 1}}) {
    Outcome whole = Build({"-O2", "-v", "-c", "big.vexa", "-o", "big.o"}, jobs, env);
    ASSERT_EQ(whole.code, 0) << whole.err;
    EXPECT_EQ(whole.out.find("llvm-split"), std::string::npos) << env << " " << jobs << "\n" << whole.out;
  }
}

TEST_F(CodegenPartitionTest, OneModuleWhenOptimisingWithDebugInformationOrOneJob) {
  for (const std::vector<std::string>& extra :
       {std::vector<std::string>{"-O2"}, std::vector<std::string>{"-g"}, std::vector<std::string>{}}) {
    Write("big.vexa", BigUnit(extra.empty() || extra[0] != "-O2"));
    std::vector<std::string> args = {"-c", "--time-passes", "big.vexa", "-o", "big.o"};
    args.insert(args.end(), extra.begin(), extra.end());
    Outcome c = Build(args, extra.empty() ? 1 : 4);
    ASSERT_EQ(c.code, 0) << c.err;
    EXPECT_EQ(ClangRuns(c.err), 1) << (extra.empty() ? "one job" : extra[0]) << "\n" << c.err;
  }
}

}  // namespace codegen_partition_test
