// `vexa test` as a user meets it: what it says for tests that pass, fail,
// crash or run too long, its summary, and an exit code that is the tests'
// result whatever the program's own END says.
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/src/vexa_run.h"

namespace test_command_test {

using vexatest::Outcome;

class TestCommandTest : public vexatest::VexaFolderTest {
 protected:
  Outcome Test(const std::vector<std::string>& extra) {
    std::vector<std::string> args = {"test", "t.vexa"};
    args.insert(args.end(), extra.begin(), extra.end());
    return Vexa(args, "VEXA_CLANG= XDG_CACHE_HOME=" + vexatest::Quote(dir_ + "/.cache"));
  }
  // The expected text with {at} standing for the test file's path.
  std::string At(std::string text) const {
    for (size_t i; (i = text.find("{at}")) != std::string::npos;) text.replace(i, 4, dir_ + "/t.vexa");
    return text;
  }
};

struct RunCase {
  const char* what;
  const char* source;  // after the #import of std/testing
  std::vector<std::string> args;
  const char* out;  // exact; {at} is the test file's path
  int code;
  const char* err;  // a part of the standard error, or empty
};

// Where a run stops early, a test passes before the one that goes wrong,
// and one after it is never reached.
const RunCase kRuns[] = {
    {"the END code of a passing run is not the tests' result",
     "test \"adds\"\n  testing.Check(1 + 1 = 2, \"1 + 1\")\nend test\nEND 7\n",
     {},
     "ok   adds\ntest result: 1 passed, 0 failed\n",
     0,
     ""},
    {"a failing test fails the run though the program ends with 0",
     "test \"adds\"\n  testing.Check(1 + 1 = 3, \"1 + 1 = 3\")\nend test\nend 0\n",
     {},
     "  check failed: 1 + 1 = 3\nFAIL adds ({at}:2)\ntest result: 0 passed, 1 failed\n",
     1,
     ""},
    {"every failed check of a test is said, the passing ones are not",
     "Using testing\nTest \"Sums\"\n  Check(1 + 1 = 2, \"one and one\")\n  Check(2 + 2 = 5, \"two and two\")\n"
     "  Check(3 + 3 = 7, \"three and three\")\nEnd Test\nTest \"After\"\n  Check(True, \"true\")\nEnd Test\n",
     {},
     "  check failed: two and two\n  check failed: three and three\nFAIL Sums ({at}:3)\nok   After\n"
     "test result: 1 passed, 1 failed\n",
     1,
     ""},
    {"a failing check outside any test fails the run",
     "test \"adds\"\nend test\ntesting.Check(1 = 2, \"one is two\")\n",
     {},
     "ok   adds\n  check failed: one is two\nFAIL a check outside any test\ntest result: 1 passed, 1 failed\n",
     1,
     ""},
    {"a null dereference ends the program by its signal",
     "test \"first\"\nend test\nTest \"null pointer\"\n  Dim p As Integer Ptr\n  Print *p\nEnd Test\n"
     "test \"after\"\nend test\n",
     {},
     "ok   first\n  crashed: signal 11, SIGSEGV (Segmentation fault)\nFAIL null pointer ({at}:4)\n"
     "the test program stopped in this test: the tests after it did not run\ntest result: 1 passed, 1 failed\n",
     1,
     ""},
    // A runtime error fails its test alone: the runner says which, where
    // the program noted it, and goes on with the next test.
    {"an array index out of bounds under -exx fails its test",
     "Test \"first\"\nEnd Test\nTest \"bounds\"\n  Dim a(3) As Integer\n  Dim i As Integer = 7\n  a(i) = 1\nEnd Test\n"
     "Test \"after\"\nEnd Test\n",
     {"-exx"},
     "ok   first\n  runtime error 6 (out of bounds array access), A index 7 not in 0 to 3 at line 7 in test \"bounds\" of "
     "t.vexa\n"
     "FAIL bounds ({at}:4)\nok   after\ntest result: 2 passed, 1 failed\n",
     1,
     ""},
    {"a division by zero under -exx fails its test",
     "Test \"first\"\nEnd Test\nTest \"divides\"\n  Dim z As Integer\n  Print 6 \\ z\nEnd Test\n"
     "Test \"after\"\nEnd Test\n",
     {"-exx"},
     "ok   first\n  runtime error 11 (floating point error signal) at line 6 in test \"divides\" of t.vexa\n"
     "FAIL divides ({at}:4)\nok   after\ntest result: 2 passed, 1 failed\n",
     1,
     ""},
    // The test's report words the error as the program's own would.
    {"a stack overflow under -exx",
     "sub Deeper(byval n as integer)\n  dim pad(100) as integer\n  pad(0) = n\n  Deeper(n + 1)\n  print pad(0)\nend sub\n"
     "test \"first\"\nend test\ntest \"recursion\"\n  Deeper(1)\nend test\ntest \"after\"\nend test\n",
     {"-exx"},
     "ok   first\n  runtime error 12 (stack overflow) at line 5 in DEEPER of t.vexa\n"
     "FAIL recursion ({at}:10)\nok   after\ntest result: 2 passed, 1 failed\n",
     1,
     ""},
    {"an error no handler takes",
     "test \"first\"\nend test\ntest \"raises\"\n  error 5\nend test\ntest \"after\"\nend test\n",
     {},
     "ok   first\n  runtime error 5 (illegal resume) at line 5\nFAIL raises ({at}:4)\nok   after\n"
     "test result: 2 passed, 1 failed\n",
     1,
     ""},
    {"an error raised below the test ends the frames on the way",
     "Type Noisy\n  tag As String\n  Declare Destructor()\nEnd Type\nDestructor Noisy()\n  Print \"  ended \"; tag\n"
     "End Destructor\nSub Fails()\n  Dim n As Noisy\n  n.tag = \"inner\"\n  Error 5\nEnd Sub\n"
     "Test \"raises\"\n  Fails()\n  Print \"not reached\"\nEnd Test\nTest \"after\"\nEnd Test\n",
     {},
     "  ended inner\n  runtime error 5 (illegal resume) at line 12\nFAIL raises ({at}:14)\nok   after\n"
     "test result: 1 passed, 1 failed\n",
     1,
     ""},
    {"a test still running when the time is up is stopped",
     "test \"first\"\nend test\ntest \"forever\"\n  do\n  loop\nend test\ntest \"after\"\nend test\n",
     {"--timeout", "1"},
     "ok   first\n  timed out: the test program was still running after 1 s and was stopped\nFAIL forever ({at}:4)\n"
     "the test program stopped in this test: the tests after it did not run\ntest result: 1 passed, 1 failed\n",
     1,
     ""},
    // What a test printed before it hung is kept though its output is no
    // terminal: the run's report is where the user looks for why it hung.
    {"what a test printed before it was stopped stays",
     "test \"first\"\n  print \"first's line\"\nend test\ntest \"forever\"\n  print \"waiting\"\n  do\n  loop\n"
     "end test\n",
     {"--timeout", "1"},
     "first's line\nok   first\nwaiting\n"
     "  timed out: the test program was still running after 1 s and was stopped\nFAIL forever ({at}:5)\n"
     "the test program stopped in this test: the tests after it did not run\ntest result: 1 passed, 1 failed\n",
     1,
     ""},
    {"a test that ends the program fails, though END says 0",
     "test \"first\"\nend test\ntest \"ends\"\n  end 0\nend test\ntest \"after\"\nend test\n",
     {},
     "ok   first\n  the program ended (END) inside this test\nFAIL ends ({at}:4)\n"
     "the test program stopped in this test: the tests after it did not run\ntest result: 1 passed, 1 failed\n",
     1,
     ""},
    {"a crash between two tests",
     "test \"first\"\nend test\ndim p as integer ptr\nprint *p\ntest \"after\"\nend test\n",
     {},
     "ok   first\nthe test program crashed (signal 11, SIGSEGV (Segmentation fault)) after the test 'first': "
     "the tests after it did not run\ntest result: 1 passed, 0 failed\n",
     1,
     ""},
    {"the time running out between two tests",
     "test \"first\"\nend test\ndo\nloop\ntest \"after\"\nend test\n",
     {"--timeout", "1"},
     "ok   first\nthe test program was still running after 1 s and was stopped after the test 'first': "
     "the tests after it did not run\ntest result: 1 passed, 0 failed\n",
     1,
     ""},
    {"the time running out before the first test",
     "do\nloop\ntest \"after\"\nend test\n",
     {"--timeout", "1"},
     "the test program was still running after 1 s, before its first test, and was stopped\n",
     1,
     ""},
    {"a program that ends before its first test",
     "end 3\ntest \"after\"\nend test\n",
     {},
     "",
     1,
     "error VXA1206: the test program 'out/test/tests' stopped before running a test (exit code 3)"},
    {"a test that changes the current folder",
     "test \"moves\"\n  chdir \"/\"\nend test\ntest \"after\"\nend test\n",
     {},
     "ok   moves\nok   after\ntest result: 2 passed, 0 failed\n",
     0,
     ""},
    {"the time limit is each test's, not the whole run's",
     "test \"first\"\n  sleep 700\nend test\ntest \"second\"\n  sleep 700\nend test\ntest \"third\"\n  sleep 700\n"
     "end test\n",
     {"--timeout", "1"},
     "ok   first\nok   second\nok   third\ntest result: 3 passed, 0 failed\n",
     0,
     ""},
    {"the limit is counted again for the test after a slow one",
     "test \"slow\"\n  sleep 700\nend test\ntest \"forever\"\n  do\n  loop\nend test\n",
     {"--timeout", "1"},
     "ok   slow\n  timed out: the test program was still running after 1 s and was stopped\nFAIL forever ({at}:5)\n"
     "the test program stopped in this test: the tests after it did not run\ntest result: 1 passed, 1 failed\n",
     1,
     ""},
    {"the filter is matched whatever the letter case",
     "test \"TestParseLine\"\nend test\ntest \"TestPrintLine\"\nend test\ntest \"a Parser's header\"\nend test\n",
     {"--filter", "PARSE"},
     "ok   TestParseLine\nok   a Parser's header\ntest result: 2 passed, 0 failed\n",
     0,
     ""},
    {"the letter case of a name beyond ASCII does not count either",
     "test \"Zürich: Ärger über Öl\"\nend test\ntest \"zurich\"\nend test\n",
     {"--filter", "ÜBER öL"},
     "ok   Zürich: Ärger über Öl\ntest result: 1 passed, 0 failed\n",
     0,
     ""},
    {"nor that of letters outside the Latin ones",
     "test \"Żółw i Ελλάδα\"\nend test\ntest \"Привет\"\nend test\ntest \"zolw\"\nend test\n",
     {"--filter", "żÓŁW I ελλΆδα"},
     "ok   Żółw i Ελλάδα\ntest result: 1 passed, 0 failed\n",
     0,
     ""},
    // A filter that selects nothing is nearly always mistyped: the run
    // fails, saying so, rather than pass having tested nothing.
    {"a filter that matches no test runs none, and fails the run",
     "test \"adds\"\n  testing.Check(1 + 1 = 3, \"1 + 1 = 3\")\nend test\n",
     {"--filter", "subtracts"},
     "test result: 0 passed, 0 failed\n",
     1,
     "vexa-lang: error VXA1212: no test's name contains 'subtracts' (--filter), so no test ran\n"},
};

TEST_F(TestCommandTest, SaysHowEachTestEndedAndExitsWithTheTestsResult) {
  for (const RunCase& c : kRuns) {
    SCOPED_TRACE(c.what);
    Write("t.vexa", std::string("#import \"std/testing\"\n") + c.source);
    Outcome r = Test(c.args);
    EXPECT_EQ(r.out, At(c.out)) << r.err;
    EXPECT_EQ(r.code, c.code) << r.err;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
  }
}

TEST_F(TestCommandTest, ASecondRunAfterAnEditCountsOnlyItsOwnTests) {
  Write("t.vexa",
        "#import \"std/testing\"\ntest \"first\"\nend test\ntest \"divides\"\n  dim p as integer ptr\n  print *p\nend test\n");
  Outcome crashed = Test({});
  EXPECT_EQ(crashed.code, 1) << crashed.out;
  EXPECT_NE(crashed.out.find(At("FAIL divides ({at}:4)\n")), std::string::npos) << crashed.out;
  // Fixed: nothing of the crashed run is counted again.
  Write("t.vexa",
        "#import \"std/testing\"\ntest \"first\"\nend test\ntest \"divides\"\n  testing.Check(6 \\ 3 = 2, \"6 \\ 3\")\n"
        "end test\n");
  Outcome fixed = Test({});
  EXPECT_EQ(fixed.out, "ok   first\nok   divides\ntest result: 2 passed, 0 failed\n") << fixed.err;
  EXPECT_EQ(fixed.code, 0) << fixed.err;
}

// A module's finalisers run after the runner's summary; a fault there is
// the program's crash all the same.
TEST_F(TestCommandTest, ACrashAfterTheSummaryFailsTheRun) {
  ASSERT_EQ(std::system(("mkdir -p " + vexatest::Quote(dir_ + "/holder")).c_str()), 0);
  Write("holder/holder.vexa",
        "#module \"holder\"\ntype Holder\n  p as integer ptr\n  declare destructor()\nend type\n"
        "destructor Holder()\n  print *p\nend destructor\ndim shared h as Holder\npublic sub Touch()\nend sub\n");
  Write("t.vexa", "#import \"std/testing\"\n#import \"./holder\"\ntest \"first\"\n  holder.Touch()\nend test\n");
  Outcome r = Test({});
  EXPECT_EQ(r.out,
            "ok   first\ntest result: 1 passed, 0 failed\n"
            "the test program crashed (signal 11, SIGSEGV (Segmentation fault)) after its summary\n")
      << r.err;
  EXPECT_EQ(r.code, 1);
}

// The tests are compiled as the targets are: their defines and options,
// and the profile asked for.
TEST_F(TestCommandTest, TheTestsAreBuiltWithTheTargetsSwitches) {
  Write("project.toml",
        "[package]\nname = \"demo\"\n\n[target.app]\nsources = [\"main.vexa\"]\noptions = [\"-exx\", \"-d FAST\"]\n\n"
        "[target.core]\nkind = \"lib\"\nsources = [\"main.vexa\"]\noptions = [\"-d FAST\"]\n\n"
        "[profile.ci]\noptions = [\"-d CI\"]\n");
  Write("main.vexa",
        "#import \"std/testing\"\ntest \"fast\"\n#ifdef FAST\n  testing.Check(1 = 1, \"FAST\")\n#else\n"
        "  testing.Check(0 = 1, \"FAST\")\n#endif\nend test\ntest \"ci\"\n#ifdef CI\n  print \"  on ci\"\n#endif\n"
        "end test\ntest \"checked\"\n  dim p as integer ptr\n  print *p\nend test\n");
  Outcome plain = Vexa({"test"}, "VEXA_CLANG= XDG_CACHE_HOME=" + vexatest::Quote(dir_ + "/.cache"));
  // -exx makes the null dereference runtime error 7, which fails its test.
  EXPECT_EQ(plain.out,
            "ok   fast\nok   ci\n  runtime error 7 (null pointer access) at line 16 in test \"checked\" of main.vexa\n"
            "FAIL checked (" + dir_ + "/main.vexa:14)\ntest result: 2 passed, 1 failed\n")
      << plain.err;
  Outcome ci = Vexa({"test", "--profile", "ci", "--filter", "ci"},
                    "VEXA_CLANG= XDG_CACHE_HOME=" + vexatest::Quote(dir_ + "/.cache"));
  EXPECT_EQ(ci.out, "  on ci\nok   ci\ntest result: 1 passed, 0 failed\n") << ci.err;
  EXPECT_EQ(ci.code, 0) << ci.err;
}

// A test that starts another test program: that program's tests are its
// own, and do not count in this run.
TEST_F(TestCommandTest, ATestProgramStartedByATestKeepsItsResultsToItself) {
  ASSERT_EQ(std::system(("mkdir -p " + vexatest::Quote(dir_ + "/inner")).c_str()), 0);
  Write("inner/inner.vexa", "#import \"std/testing\"\ntest \"inner\"\n  testing.Check(1 = 2, \"one is two\")\nend test\n");
  const std::string env = "VEXA_CLANG= XDG_CACHE_HOME=" + vexatest::Quote(dir_ + "/.cache");
  ASSERT_EQ(Vexa({"inner/inner.vexa", "--test", "-o", "inner/program"}, env).code, 0);
  Write("t.vexa", "#import \"std/testing\"\ntest \"starts it\"\n  shell \"inner/program > inner/out.txt\"\nend test\n");
  Outcome r = Test({});
  EXPECT_EQ(r.out, "ok   starts it\ntest result: 1 passed, 0 failed\n") << r.err;
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(vexatest::ReadAll(dir_ + "/inner/out.txt").find("test result: 0 passed, 1 failed"), std::string::npos);
}

// A test stopped for its time takes down what it started: a command it
// left in the background (its shell gone already) and one it waits for.
TEST_F(TestCommandTest, ATestStoppedForItsTimeLeavesNoCommandRunning) {
  Write("t.vexa",
        "#import \"std/testing\"\ntest \"starts commands\"\n"
        "  Shell \"sleep 600 & echo $! > bg.pid\"\n"
        "  Shell \"echo $$ > fg.pid; sleep 600\"\n"
        "end test\n");
  Outcome r = Test({"--timeout", "5"});
  EXPECT_NE(r.out.find("  timed out: the test program was still running after 5 s and was stopped\n"
                       "FAIL starts commands"),
            std::string::npos)
      << r.out << r.err;
  EXPECT_EQ(r.code, 1) << r.err;
  for (const char* file : {"bg.pid", "fg.pid"}) {
    SCOPED_TRACE(file);
    const int pid = std::atoi(vexatest::ReadAll(dir_ + "/" + file).c_str());
    ASSERT_GT(pid, 1) << "the command did not start in time";
    const bool running = kill(pid, 0) == 0;
    EXPECT_FALSE(running);
    if (running) kill(pid, SIGKILL);
  }
}

// A folder named to the command asks for its own tests alone: a module's
// (its test blocks and test files), or a plain folder's test files. A file
// of a module named asks for its module's.
TEST_F(TestCommandTest, AFolderNamedRunsItsOwnTests) {
  ASSERT_EQ(std::system(("mkdir -p " + vexatest::Quote(dir_ + "/shapes") + " " + vexatest::Quote(dir_ + "/checks"))
                            .c_str()),
            0);
  Write("shapes/shapes.vexa",
        "#module \"shapes\"\n#import \"std/testing\"\npublic function Sides() as integer\n  return 4\nend function\n"
        "test \"four sides\"\n  testing.Check(Sides() = 4, \"Sides()\")\nend test\n");
  Write("shapes/shapes_test.vexa",
        "#module \"shapes\"\n#import \"std/testing\"\ntest \"more than three\"\n  testing.Check(Sides() > 3, \"Sides()\")\n"
        "end test\n");
  Write("checks/sum_test.vexa", "#import \"std/testing\"\ntest \"sums\"\n  testing.Check(2 + 2 = 4, \"2 + 2\")\nend test\n");
  Write("top_test.vexa", "#import \"std/testing\"\ntest \"top\"\nend test\n");
  const std::string env = "VEXA_CLANG= XDG_CACHE_HOME=" + vexatest::Quote(dir_ + "/.cache");
  Outcome module = Vexa({"test", "shapes"}, env);
  EXPECT_EQ(module.out, "ok   four sides\nok   more than three\ntest result: 2 passed, 0 failed\n") << module.err;
  EXPECT_EQ(module.code, 0) << module.err;
  // A file of the module named, as the test file being written is, tests
  // its module: the file is compiled with the module's other files.
  Outcome file = Vexa({"test", "shapes/shapes_test.vexa"}, env);
  EXPECT_EQ(file.out, "ok   four sides\nok   more than three\ntest result: 2 passed, 0 failed\n") << file.err;
  EXPECT_EQ(file.code, 0) << file.err;
  Outcome folder = Vexa({"test", "checks/"}, env);
  EXPECT_EQ(folder.out, "ok   sums\ntest result: 1 passed, 0 failed\n") << folder.err;
  EXPECT_EQ(folder.code, 0) << folder.err;
  ASSERT_EQ(std::system(("mkdir -p " + vexatest::Quote(dir_ + "/empty")).c_str()), 0);
  Outcome none = Vexa({"test", "empty"}, env);
  EXPECT_EQ(none.code, 1);
  EXPECT_NE(none.err.find("warning VXA1203: no tests found in empty"), std::string::npos) << none.err;
  // A module named that has no tests is the place named, as a folder is.
  ASSERT_EQ(std::system(("mkdir -p " + vexatest::Quote(dir_ + "/plain")).c_str()), 0);
  Write("plain/plain.vexa", "#Module \"plain\"\nPublic Function One() As Integer\n  Return 1\nEnd Function\n");
  Outcome untested = Vexa({"test", "plain"}, env);
  EXPECT_EQ(untested.code, 1);
  EXPECT_NE(untested.err.find("warning VXA1203: no tests found in plain\n"), std::string::npos) << untested.err;
  // In a project as well, and with the filter.
  Write("project.toml", "[package]\nname = \"geometry\"\n");
  Outcome filtered = Vexa({"test", "shapes", "--filter", "more"}, env);
  EXPECT_EQ(filtered.out, "ok   more than three\ntest result: 1 passed, 0 failed\n") << filtered.err;
  EXPECT_EQ(filtered.code, 0) << filtered.err;
  // Nothing named: the project's tests, its sub-folders' included. The
  // first file is the program's main unit, whose code runs after the
  // others' (and the modules') has.
  Outcome all = Vexa({"test"}, env);
  EXPECT_EQ(all.out,
            "ok   four sides\nok   more than three\nok   sums\nok   top\ntest result: 4 passed, 0 failed\n")
      << all.err;
}

// A module's files may start with comments before #module, as the IDE's
// new module does: the folder is a module all the same, and its tests run.
TEST_F(TestCommandTest, AModuleWhoseFileStartsWithACommentHasItsTestsRun) {
  ASSERT_EQ(std::system(("mkdir -p " + vexatest::Quote(dir_ + "/greet")).c_str()), 0);
  Write("project.toml", "[package]\nname = \"hello\"\n\n[target.hello]\nmain = \"main.vexa\"\n");
  Write("main.vexa", "#Import \"./greet\"\nPrint greet.Hello()\n");
  Write("greet/greet.vexa",
        "' A module: what it makes public, its importers see.\n\n/' the greeting\n   of the program '/\n"
        "#Module \"greet\"\n#Import \"std/testing\"\nPublic Function Hello() As String\n  Return \"hi\"\n"
        "End Function\nTest \"greets\"\n  testing.Check(Hello() = \"hi\", \"Hello()\")\nEnd Test\n");
  const std::string env = "VEXA_CLANG= XDG_CACHE_HOME=" + vexatest::Quote(dir_ + "/.cache");
  Outcome named = Vexa({"test", "greet"}, env);
  EXPECT_EQ(named.out, "ok   greets\ntest result: 1 passed, 0 failed\n") << named.err;
  EXPECT_EQ(named.code, 0) << named.err;
  Outcome all = Vexa({"test"}, env);
  EXPECT_EQ(all.out, "ok   greets\nhi\ntest result: 1 passed, 0 failed\n") << all.err;
  EXPECT_EQ(all.code, 0) << all.err;
}

// The tests of a project are wherever its folders hold them; what is not
// the project's (its build output, hidden folders, another package) is not
// searched, and a test file named runs alone, wherever it lies.
TEST_F(TestCommandTest, AProjectsTestsAreFoundInItsSubFolders) {
  const std::string elsewhere = dir_ + "-elsewhere";  // beside the project, not in it
  for (const std::string& folder : {dir_ + "/tests/deeper", dir_ + "/shapes", dir_ + "/out", dir_ + "/.hidden",
                                    dir_ + "/vendor/other", elsewhere})
    ASSERT_EQ(std::system(("mkdir -p " + vexatest::Quote(folder)).c_str()), 0);
  Write("project.toml", "[package]\nname = \"calc\"\n\n[target.app]\nmain = \"main.vexa\"\n");
  // The module is imported by the program and found beneath the project
  // as well: its tests still run once.
  Write("main.vexa", "#import \"./shapes\"\ndim n as integer = shapes.Sides()\n");
  Write("shapes/shapes.vexa", "#module \"shapes\"\npublic function Sides() as integer\n  return 4\nend function\n");
  Write("shapes/shapes_test.vexa",
        "#module \"shapes\"\n#import \"std/testing\"\ntest \"four sides\"\n  testing.Check(Sides() = 4, \"Sides()\")\n"
        "end test\n");
  const std::string test = "#import \"std/testing\"\ntest \"";
  Write("top_test.vexa", test + "top\"\nend test\n");
  Write("tests/parse_test.vexa", test + "TestParseLine\"\nend test\n");
  Write("tests/deeper/deep_test.vexa", test + "deep\"\nend test\n");
  Write("out/old_test.vexa", test + "in the output\"\nend test\n");
  // A module without tests that nothing imports is left alone: this one
  // would not compile.
  ASSERT_EQ(std::system(("mkdir -p " + vexatest::Quote(dir_ + "/unfinished")).c_str()), 0);
  // One that nothing imports, with a test block and no test file; it uses
  // shapes, so its code (and its test) runs after that module's.
  ASSERT_EQ(std::system(("mkdir -p " + vexatest::Quote(dir_ + "/blocks")).c_str()), 0);
  Write("blocks/blocks.vexa",
        "#Module \"blocks\"\n#Import \"std/testing\"\n#Import \"../shapes\"\nTest \"Inline Block\"\n"
        "  testing.Check(shapes.Sides() = 4, \"Sides()\")\nEnd Test\n");
  Write("unfinished/unfinished.vexa", "#module \"unfinished\"\npublic sub Later()\n  NotYetWritten()\nend sub\n");
  Write(".hidden/h_test.vexa", test + "hidden\"\nend test\n");
  Write("vendor/other/project.toml", "[package]\nname = \"other\"\n");
  Write("vendor/other/o_test.vexa", test + "another package's\"\nend test\n");
  std::ofstream(elsewhere + "/e_test.vexa") << test + "elsewhere\"\nend test\n";
  const std::string env = "VEXA_CLANG= XDG_CACHE_HOME=" + vexatest::Quote(dir_ + "/.cache");
  Outcome all = Vexa({"test"}, env);
  EXPECT_EQ(all.out,
            "ok   four sides\nok   Inline Block\nok   top\nok   TestParseLine\nok   deep\n"
            "test result: 5 passed, 0 failed\n")
      << all.err;
  EXPECT_EQ(all.code, 0) << all.err;
  Outcome named = Vexa({"test", "tests/parse_test.vexa"}, env);
  EXPECT_EQ(named.out, "ok   TestParseLine\ntest result: 1 passed, 0 failed\n") << named.err;
  EXPECT_EQ(named.code, 0) << named.err;
  Outcome outside = Vexa({"test", elsewhere + "/e_test.vexa"}, env);
  EXPECT_EQ(outside.out, "ok   elsewhere\ntest result: 1 passed, 0 failed\n") << outside.err;
  EXPECT_EQ(outside.code, 0) << outside.err;
  (void)std::system(("rm -rf " + vexatest::Quote(elsewhere)).c_str());
}

// A test block needs std/testing imported by its own unit: a project
// source, or a module, that writes one without the import is told so,
// though a test file of the same run imports it.
TEST_F(TestCommandTest, ATestBlockWithoutItsOwnImportIsSaidInEveryUnit) {
  ASSERT_EQ(std::system(("mkdir -p " + vexatest::Quote(dir_ + "/words")).c_str()), 0);
  const std::string import = "#Import \"std/testing\"\n";
  const std::string items = "Function Twice(ByVal n As Integer) As Integer\n  Return 2 * n\nEnd Function\n"
                            "Test \"twice\"\n  testing.Check(Twice(2) = 4, \"2\")\nEnd Test\n";
  const std::string words = "Public Function Shout(ByVal s As String) As String\n  Return UCase(s)\nEnd Function\n"
                            "Test \"shouts\"\n  testing.Check(Shout(\"a\") = \"A\", \"a\")\nEnd Test\n";
  Write("project.toml", "[package]\nname = \"stock\"\n\n[target.stock]\nmain = \"main.vexa\"\n"
                        "sources = [\"items.vexa\"]\n");
  Write("main.vexa", "#Import \"./words\"\nPrint words.Shout(\"hi\")\n");
  Write("items.vexa", items);
  Write("words/words.vexa", "#Module \"words\"\n" + words);
  Write("top_test.vexa", import + "Test \"top\"\nEnd Test\n");
  const std::string env = "VEXA_CLANG= XDG_CACHE_HOME=" + vexatest::Quote(dir_ + "/.cache");
  // The block at `where` is refused, and the generated registration is no
  // name of the user's to be told about.
  auto refused = [&](const std::string& where) {
    SCOPED_TRACE(where);
    Outcome r = Vexa({"test"}, env);
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find(where + ": error VXA1201: a 'test' block in a test build needs '#import \"std/testing\"' "
                                 "above it"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("__vxa_mod_std_testing"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  };
  // The module is compiled first, and its failure stops the build.
  refused("words.vexa(5,1)");
  Write("words/words.vexa", "#Module \"words\"\n" + import + words);
  refused("items.vexa(4,1)");
  // With the import where the block stands, every test runs.
  Write("items.vexa", import + items);
  Outcome fixed = Vexa({"test"}, env);
  EXPECT_EQ(fixed.out, "ok   shouts\nok   twice\nok   top\nHI\ntest result: 3 passed, 0 failed\n") << fixed.err;
  EXPECT_EQ(fixed.code, 0) << fixed.err;
}

TEST_F(TestCommandTest, WhatNeitherRunsNorHasTestsIsSaid) {
  // A program for another system is refused before it is built.
  Write("t.vexa", "#import \"std/testing\"\ntest \"first\"\nend test\n");
  Outcome foreign = Test({"-target", "linux-arm64"});
  EXPECT_EQ(foreign.code, 1);
  EXPECT_NE(foreign.err.find("error VXA1205: tests built for linux-arm64 cannot run on this host; add --no-run to "
                             "build them only"),
            std::string::npos)
      << foreign.err;
  EXPECT_EQ(foreign.out, "");
  // A file that is not a source is not compiled as one.
  Write("notes.txt", "remember the tests\n");
  Outcome notes = Vexa({"test", "notes.txt"}, "VEXA_CLANG=");
  EXPECT_EQ(notes.code, 1);
  EXPECT_NE(notes.err.find("error VXA1211: 'notes.txt' is neither a test file nor a directory"), std::string::npos)
      << notes.err;
  EXPECT_EQ(notes.err.find("not declared"), std::string::npos) << notes.err;
  // A program without test blocks has nothing to report as passed, and is
  // neither built nor run only to find that out.
  Write("t.vexa", "print \"no tests here\"\n");
  Outcome none = Test({});
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.code, 1);
  EXPECT_NE(none.err.find("warning VXA1203: no tests found in ."), std::string::npos) << none.err;
  EXPECT_FALSE(std::ifstream(dir_ + "/out/test/tests").good());
  // Nor are a project's programs, which might wait for input or open a
  // window; a source that includes a header may get its tests from it, and
  // is run to see.
  Write("project.toml", "[package]\nname = \"tools\"\n\n[target.one]\nmain = \"one.vexa\"\n\n"
                        "[target.two]\nmain = \"two.vexa\"\n");
  Write("one.vexa", "Print \"one\"\n");
  Write("two.vexa", "Print \"two\"\n");
  Outcome programs = Vexa({"test"}, "VEXA_CLANG= XDG_CACHE_HOME=" + vexatest::Quote(dir_ + "/.cache"));
  EXPECT_EQ(programs.out, "");
  EXPECT_EQ(programs.code, 1);
  EXPECT_NE(programs.err.find("warning VXA1203: no tests found in ."), std::string::npos) << programs.err;
  for (const char* program : {"tests", "one", "two"})
    EXPECT_FALSE(std::ifstream(dir_ + "/out/test/" + program).good()) << program;
  Write("checks.vh", "Test \"from a header\"\nEnd Test\n");
  Write("one.vexa", "#Import \"std/testing\"\n#Include \"checks.vh\"\nPrint \"one\"\n");
  Outcome header = Vexa({"test"}, "VEXA_CLANG= XDG_CACHE_HOME=" + vexatest::Quote(dir_ + "/.cache"));
  // Each program target is tested alone: two's main code never runs in
  // one's tests, and two, with no test of its own, is not built.
  EXPECT_EQ(header.out, "target one\nok   from a header\none\ntest result: 1 passed, 0 failed\n") << header.err;
  EXPECT_EQ(header.code, 0) << header.err;
  EXPECT_FALSE(std::ifstream(dir_ + "/out/test/two").good());
  (void)std::remove((dir_ + "/project.toml").c_str());
  // Nothing named and no project: the folder's test files are the tests,
  // and a folder without any says so.
  Outcome empty = Vexa({"test"}, "VEXA_CLANG=");
  EXPECT_EQ(empty.code, 1);
  EXPECT_NE(empty.err.find("warning VXA1203: no tests found in ."), std::string::npos) << empty.err;
  Write("math_test.vexa", "#import \"std/testing\"\ntest \"squares\"\n  testing.Check(3 * 3 = 9, \"3 * 3\")\nend test\n");
  Outcome loose = Vexa({"test"}, "VEXA_CLANG= XDG_CACHE_HOME=" + vexatest::Quote(dir_ + "/.cache"));
  EXPECT_EQ(loose.out, "ok   squares\ntest result: 1 passed, 0 failed\n") << loose.err;
  EXPECT_EQ(loose.code, 0) << loose.err;
}

// The command's own warning is reported as the compiler's are: the
// warning options given to the command (which reach every compile it
// makes) silence it, or make it an error. Nothing is tested either way.
TEST_F(TestCommandTest, WarningOptionsReachTheCommandsOwnWarning) {
  Write("t.vexa", "Print \"no tests here\"\n");
  const struct {
    std::vector<std::string> options;
    const char* said;  // "" when nothing is
  } cases[] = {
      {{}, "vexa-lang: warning VXA1203: no tests found in ."},
      {{"-Wno-VXA1203"}, ""},
      {{"-Wno-vxa1203"}, ""},
      {{"-Werror"}, "vexa-lang: error VXA1203: no tests found in ."},
      {{"-w", "error"}, "vexa-lang: error VXA1203: no tests found in ."},
      {{"--options", "-Wno-VXA1203"}, ""},
  };
  for (const auto& c : cases) {
    std::string named;
    for (const std::string& o : c.options) named += o + " ";
    SCOPED_TRACE(named);
    const Outcome r = Test(c.options);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    if (*c.said) {
      EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    }
    // Said once, or not at all.
    size_t times = 0;
    for (size_t at = r.err.find("VXA1203"); at != std::string::npos; at = r.err.find("VXA1203", at + 1)) ++times;
    EXPECT_EQ(times, *c.said ? 1u : 0u) << r.err;
  }
}

}  // namespace test_command_test
