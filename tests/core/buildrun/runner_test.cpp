// The build runner against a stand-in compiler script that records its arguments.
#include "core/buildrun/runner.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/text.h"
#include "platform/os.h"

namespace vx {
namespace runner_test {

namespace fs = std::filesystem;

// Gives each test a new BuildRunner and a scratch folder named after the process id, so test
// processes running side by side do not share files. The script learns through environment
// variables where to log its arguments, which program to make and which source to name.
struct FakeCompiler : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("vx-runner-" + std::to_string(ProcessId()));
  std::string log, source, program;
  BuildRunner runner;
  void SetUp() override {
    // Clears what an earlier process with the same id may have left, since an old args.log would
    // spoil the comparisons of arguments.
    fs::remove_all(dir);
    fs::create_directories(dir / "src");
    log = (dir / "args.log").string();
    source = (dir / "src" / "hello.vexa").string();
    program = (dir / "src" / "hello").string();
    std::ofstream(source) << "print 1\n";
    // The child process inherits these, so they must be set before a build is launched. They
    // outlive the test, and the final 1 lets the next SetUp overwrite them.
    setenv("FAKE_VEXA_LOG", log.c_str(), 1);
    setenv("FAKE_VEXA_OUT", program.c_str(), 1);
    setenv("FAKE_VEXA_SRC", source.c_str(), 1);
  }
  void TearDown() override { fs::remove_all(dir); }
  BuildPlan FilePlan(int then = 0, bool rebuild = false) {
    BuildPlan p;
    p.compiler = U16(std::string(VX_SOURCE_DIR) + "/tests/core/buildrun/fake_vexa.sh");
    p.file = U16(source);
    p.sourcePath = p.file;
    p.profileSwitches = u"-O2";
    // The leading space and the quoted folder with a space in it are deliberate input: the
    // argument test expects both to arrive unchanged.
    p.extraSwitches = u" -i \"/inc dir\"";
    p.configDir = (dir / "config").string();
    p.thenStep = then;
    p.rebuild = rebuild;
    return p;
  }
  // Runs the build to its end the way the window's timer does.
  BuildResult Run(const BuildPlan& plan, std::vector<std::u16string>* progress = nullptr) {
    // EXPECT and not ASSERT, because a fatal assertion can only be used in a function returning
    // void.
    EXPECT_TRUE(LaunchBuild(runner, plan).Ok());
    BuildResult result;
    // Gives up after 1000 polls with 5 ms between them, so a hanging build fails the test after
    // five seconds or a little more.
    for (int i = 0; i < 1000; ++i) {
      SleepMs(5);
      BuildPoll poll = PollBuildOutput(runner);
      if (poll.progressChanged && progress) progress->push_back(poll.progressText);
      // The end of a process is not always the end of the build: after the clean step of a
      // rebuild, FinishBuildRun starts the compile and returns false, and polling has to go on.
      if (poll.ended && FinishBuildRun(runner, result)) return result;
    }
    ADD_FAILURE() << "the build did not end";
    return result;
  }
  // Returns the whole log, one argument per line. Clean and build calls of the same test follow
  // one another in it.
  std::string Args() {
    std::ifstream in(log);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(FakeCompiler, SuccessfulBuildWithProgressSummaryAndProgram) {
  setenv("FAKE_VEXA_MODE", "ok", 1);
  std::vector<std::u16string> progress;
  const BuildResult r = Run(FilePlan(2), &progress);
  EXPECT_TRUE(r.ok);
  // The runner picks this path itself, so it is read back after the run to complete the expected
  // arguments.
  const std::string diag = U8(runner.diagnosticsPath);
  // An exact comparison, so the order matters. The text after --options is one argument although
  // it contains spaces and quotes; splitting it would put line feeds there.
  EXPECT_EQ(Args(), "build\n" + source + "\n--message-format\njson\n-target\nlinux-x86_64\n--options\n-g -exx   -i \"/inc dir\"\n--diagnostics-file\n" + diag + "\n--\n");
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back(), u"building... 2/2");  // one poll may carry both units
  EXPECT_EQ(U8(runner.programPath), program);
  EXPECT_EQ(r.size, 1536);
  EXPECT_EQ(U8(r.status), "Build OK  0 errors, 0 warnings [hello (2 KB, 1536 bytes)]");
  const std::string log = U8(runner.logText);
  // rfind with position 0 is a starts-with test. The expected text stops at Compile Time because
  // the duration and the clock time differ from run to run.
  EXPECT_EQ(log.rfind("Successful Compile (Errors 0 Warnings 0)\n\nPrimary Source: " + source +
                          "\nTarget Compilation: " + program + " (2 KB, 1536 bytes)\nCompile Time: ", 0),
            0u)
      << log;
  EXPECT_NE(log.find("\"" + std::string(VX_SOURCE_DIR) + "/tests/core/buildrun/fake_vexa.sh\" build "), std::string::npos);
  // Plain output of the compiler does reach the Log, unlike its event lines.
  EXPECT_NE(log.find("\ncompiling\n"), std::string::npos);
  EXPECT_EQ(log.find("{\"event\""), std::string::npos);  // events never reach the Log
}

TEST_F(FakeCompiler, ErrorsFromTheDiagnosticsFile) {
  setenv("FAKE_VEXA_MODE", "error", 1);
  const BuildResult r = Run(FilePlan());
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(U8(r.status), "Build failed  1 errors, 1 warnings");
  EXPECT_EQ(r.counts.firstError, 1);
  const auto rows = DiagnosticRows(runner.diagnostics, r.counts, r.exitCode);
  // Two diagnostics make three rows, since a group row with the file's name comes first.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_TRUE(rows[0].group);
  EXPECT_EQ(rows[0].text, u"hello.vexa");
  EXPECT_EQ(U8(rows[2].text), "(5,1)  error VXA0001: no such name");
  // A row's data is the index of its diagnostic, not of the row: row 2 shows diagnostic 1.
  EXPECT_EQ(rows[2].data, 1);
  // The search starts after the given index, so -1 means from the beginning. With true it stops at
  // the warning at 0; with false it skips that and lands on the error at 1.
  EXPECT_EQ(NextDiagnosticIndex(runner.diagnostics, -1, true), 0);
  EXPECT_EQ(NextDiagnosticIndex(runner.diagnostics, 0, true), 1);
  EXPECT_EQ(NextDiagnosticIndex(runner.diagnostics, -1, false), 1);
  EXPECT_EQ(U8(runner.logText).rfind("Failed Compile (Errors 1 Warnings 1)", 0), 0u);
}

TEST_F(FakeCompiler, FailingExitWithoutDiagnostics) {
  setenv("FAKE_VEXA_MODE", "exit3", 1);
  const BuildResult r = Run(FilePlan());
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(U8(r.status), "Build failed  1 errors, 0 warnings");
  EXPECT_TRUE(r.counts.showLog);
  // With no diagnostics to list, the exit code becomes the only row. Its data of -1 marks that
  // there is no diagnostic to jump to.
  const auto rows = DiagnosticRows(runner.diagnostics, r.counts, r.exitCode);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(U8(rows[0].text), "Build failed (exit code 3)");
  EXPECT_EQ(rows[0].data, -1);
  // Nothing to find also gives -1, the same value that stands for the start.
  EXPECT_EQ(NextDiagnosticIndex(runner.diagnostics, -1, true), -1);
}

TEST_F(FakeCompiler, RebuildCleansFirstAndRunningBuildRefuses) {
  setenv("FAKE_VEXA_MODE", "ok", 1);
  BuildPlan plan = FilePlan(0, true);
  // The test polls by hand instead of calling Run because it has to look at the runner while the
  // build is still under way.
  ASSERT_TRUE(LaunchBuild(runner, plan).Ok());
  EXPECT_TRUE(IsBuildRunning(runner));
  // A second process in the same slot is refused, and the build already running is not disturbed:
  // it still finishes successfully below.
  EXPECT_FALSE(StartProcess(runner.process, u"/bin/true", {}, u"").Ok());
  BuildResult result;
  bool done = false;
  for (int i = 0; i < 1000 && !done; ++i) {
    SleepMs(5);
    // The first ended poll belongs to the clean step; done turns true only after the compile that
    // follows it.
    if (PollBuildOutput(runner).ended) done = FinishBuildRun(runner, result);
  }
  ASSERT_TRUE(done);
  EXPECT_TRUE(result.ok);
  const std::string log = U8(runner.logText);
  // Three landmarks are located: the clean command line, the output of that command and the build
  // command line. Their order shows that the clean had finished before the build was started.
  const size_t clean = log.find("fake_vexa.sh\" clean " + source), cleaned = log.find("\ncleaned\n"),
               build = log.find("fake_vexa.sh\" build " + source);
  ASSERT_NE(clean, std::string::npos) << log;
  EXPECT_LT(clean, cleaned);
  EXPECT_LT(cleaned, build);
  // The clean call gets just the source and the closing --, none of the build's options.
  EXPECT_EQ(Args().rfind("clean\n" + source + "\n--\nbuild\n", 0), 0u);
}

TEST_F(FakeCompiler, CleanOkButBuildCannotStartIsAFailure) {
  setenv("FAKE_VEXA_MODE", "ok", 1);
  // A compiler that cleans, then is gone before the build proper starts.
  const fs::path copy = dir / "vexa";
  // The test deletes its compiler, so it works on a copy and leaves the script in the source tree
  // alone.
  fs::copy_file(std::string(VX_SOURCE_DIR) + "/tests/core/buildrun/fake_vexa.sh", copy);
  BuildPlan plan = FilePlan(1, true);
  plan.compiler = U16(copy.string());
  ASSERT_TRUE(LaunchBuild(runner, plan).Ok());
  BuildResult result;
  bool done = false;
  for (int i = 0; i < 1000 && !done; ++i) {
    SleepMs(5);
    if (PollBuildOutput(runner).ended) {
      // This must come after the clean process has ended and before FinishBuildRun, which launches
      // the compile. If the loop gets here again, removing a missing file merely returns false.
      fs::remove(copy);
      done = FinishBuildRun(runner, result);
    }
  }
  ASSERT_TRUE(done);
  // The success of the clean step must not be carried over as the result of the build.
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(U8(result.status).rfind("Build failed", 0), 0u);
}

TEST_F(FakeCompiler, MissingCompilerCannotStart) {
  BuildPlan plan = FilePlan();
  plan.compiler = u"/no/such/vexa";
  auto r = LaunchBuild(runner, plan);
  ASSERT_FALSE(r.Ok());
  // The reason is put in the Log as well as in the returned failure, and the runner is left idle.
  EXPECT_NE(U8(runner.logText).find("/no/such/vexa"), std::string::npos);
  EXPECT_FALSE(IsBuildRunning(runner));
}

// The compiler of this build, on a small project and on a file with an error.
struct RealCompiler : FakeCompiler {
  void SetUp() override {
    // The skip leaves this function before the scratch folder is made. TearDown still runs, and
    // removing a folder that does not exist is harmless.
    if (!fs::exists(VEXA_EXE)) GTEST_SKIP() << "the compiler is not built";
    FakeCompiler::SetUp();
    setenv("XDG_CACHE_HOME", (dir / "cache").string().c_str(), 1);  // no cache of the user's
  }
  // The temporary stream is closed at the end of the statement, so the text is on disk before a
  // build reads it.
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
  // A single-file build of `source` by this build's compiler, no switches.
  BuildPlan SourcePlan(const fs::path& source) {
    BuildPlan plan = FilePlan();
    plan.compiler = U16(VEXA_EXE);
    // The parameter hides the fixture's member of the same name, so this is the file passed in,
    // not hello.vexa.
    plan.file = U16(source.string());
    plan.sourcePath = plan.file;
    plan.profileSwitches.clear();
    plan.extraSwitches.clear();
    return plan;
  }
};

TEST_F(RealCompiler, BuildsAProjectFromItsEventsAndTheProgramRuns) {
  Write("project.toml", "[package]\nname = \"demo\"\n\n[target.app]\nkind = \"exe\"\nsources = [\"main.vexa\", \"lib.vexa\"]\n");
  Write("lib.vexa", "function twice(byval n as integer) as integer\n  return n * 2\nend function\n");
  // The program prints 42 and ends with code 7; both are checked after it runs, which proves that
  // the two sources were linked together.
  Write("main.vexa", "declare function twice(byval n as integer) as integer\nprint twice(21)\nend 7\n");
  BuildPlan plan;
  plan.compiler = U16(VEXA_EXE);
  // A project build is described by its folder and target name, and no single file is set.
  plan.project = true;
  plan.targetName = u"app";
  plan.projectFolder = U16(dir.string());
  plan.sourcePath = U16((dir / "main.vexa").string());
  plan.configDir = (dir / "config").string();
  std::vector<std::u16string> progress;
  const BuildResult r = Run(plan, &progress);
  ASSERT_TRUE(r.ok) << U8(runner.logText);
  const std::string program = (dir / "out" / "app").string();
  EXPECT_EQ(U8(runner.programPath), program);  // from the artifact event
  ASSERT_FALSE(progress.empty());
  // One unit for each of the two sources in project.toml.
  EXPECT_EQ(progress.back(), u"building... 2/2");
  EXPECT_EQ(U8(r.status).rfind("Build OK  0 errors, 0 warnings [app (", 0), 0u) << U8(r.status);
  EXPECT_GT(r.size, 0);
  const std::string log = U8(runner.logText);
  EXPECT_EQ(log.rfind("Successful Compile (Errors 0 Warnings 0)\n\nPrimary Source: " + (dir / "main.vexa").string() +
                          "\nTarget Compilation: " + program + " (",
                      0),
            0u)
      << log;
  EXPECT_EQ(log.find("{\"event\""), std::string::npos);
  FILE* run = popen(("'" + program + "'").c_str(), "r");
  ASSERT_NE(run, nullptr);
  char line[64] = {};
  std::string out;
  while (fgets(line, sizeof line, run)) out += line;
  // pclose returns a wait status, not the exit code, hence the WEXITSTATUS below. The output is
  // read to its end first.
  const int status = pclose(run);
  EXPECT_EQ(out, " 42\n");
  EXPECT_EQ(WEXITSTATUS(status), 7);
}

TEST_F(RealCompiler, AnErrorComesFromTheDiagnosticsFile) {
  Write("bad.vexa", "dim a as integer = 1\nprint nosuch\n");
  const BuildResult r = Run(SourcePlan(dir / "bad.vexa"));
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(U8(r.status), "Build failed  1 errors, 0 warnings") << U8(runner.logText);
  ASSERT_EQ(runner.diagnostics.size(), 1u);
  EXPECT_EQ(runner.diagnostics[0].line, 2);
  EXPECT_EQ(U8(runner.diagnostics[0].path), (dir / "bad.vexa").string());
  const auto rows = DiagnosticRows(runner.diagnostics, r.counts, r.exitCode);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].text, u"bad.vexa");
  // In the second line, print and its space take columns 1 to 6, so nosuch starts at 7. The check
  // stops before the number of the code, which may change freely.
  EXPECT_EQ(U8(rows[1].text).rfind("(2,7)  error VXA", 0), 0u) << U8(rows[1].text);
}

// A source whose folder's name holds a line feed, a tab and a backslash:
// the compiler writes the path escaped and the reader gives it back, so the
// diagnostic names the file as it is on disk.
TEST_F(RealCompiler, AnErrorInAFileWithAnOddPathNamesThatFile) {
  const fs::path folder = dir / "a\nb\tc\\d";
  // Creates one level only; its parent was made by the fixture's SetUp.
  fs::create_directory(folder);
  std::ofstream(folder / "bad.vexa") << "print nosuch\n";
  const BuildResult r = Run(SourcePlan(folder / "bad.vexa"));
  EXPECT_FALSE(r.ok);
  ASSERT_EQ(runner.diagnostics.size(), 1u) << U8(runner.logText);
  EXPECT_EQ(U8(runner.diagnostics[0].path), (folder / "bad.vexa").string());
  EXPECT_EQ(runner.diagnostics[0].line, 1);
}

}  // namespace runner_test
}  // namespace vx
