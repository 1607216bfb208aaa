// The project commands of the vexa executable on a small project, built with
// the real toolchain: events line by line, the cached second build, clean,
// metadata, run and check.
#include <fcntl.h>
#include <signal.h>
#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>

#include <sstream>
#include <string>

#include "src/commands/subcommands.h"
#include "src/toolchain/toolchain.h"
#include "tests/src/vexa_run.h"
#include "tests/support/as_user.h"
#include "tests/support/tools.h"

namespace project_commands_test {

using vexatest::Outcome;

constexpr const char* kManifest =
    "[package]\nname = \"demo\"\n\n[target.app]\nkind = \"exe\"\nsources = [\"main.vexa\", \"lib.vexa\"]\n\n"
    "[target.twice]\nkind = \"lib\"\nsources = [\"lib.vexa\"]\n\n[profile.debug]\ndebug = true\n";
constexpr const char* kLib = "function twice(byval n as integer) as integer\n  return n * 2\nend function\n";
constexpr const char* kMain = "declare function twice(byval n as integer) as integer\nprint twice(21)\nend 7\n";

class ProjectCommandsTest : public vexatest::VexaFolderTest {
 protected:
  void SetUp() override {
    VexaFolderTest::SetUp();
    Write("project.toml", kManifest);
    Write("lib.vexa", kLib);
    Write("main.vexa", kMain);
  }
  // The cache lives outside the project, as a user's does.
  Outcome Cmd(const std::vector<std::string>& args, const std::string& moreEnv = "") {
    return Vexa(args, "VEXA_CLANG= XDG_CACHE_HOME=" + vexatest::Quote(dir_ + ".cache") + " " + moreEnv);
  }
  void TearDown() override {
    (void)std::system(("rm -rf " + vexatest::Quote(dir_ + ".cache")).c_str());
    VexaFolderTest::TearDown();
  }
  // The program imports ./shapes, which imports its own ./util.
  void WriteShapesModules() {
    ASSERT_EQ(std::system(("mkdir -p " + vexatest::Quote(dir_ + "/shapes/util")).c_str()), 0);
    Write("shapes/shapes.vexa", "#module \"shapes\"\n#import \"./util\"\n' Shapes.\n"
                                "public function Sides() as integer\n  return util.Four()\nend function\n");
    Write("shapes/util/util.vexa", "#module \"util\"\npublic function Four() as integer\n  return 4\nend function\n");
    Write("main.vexa", std::string("#import \"./shapes\"\nprint shapes.Sides()\n") + kMain);
  }
  // The id of a process that has ended: a build killed half way had it.
  static pid_t EndedProcess() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    if (child > 0) (void)waitpid(child, nullptr, 0);
    return child;
  }
  std::string Listing() {
    std::string out;
    std::string cmd = "cd " + vexatest::Quote(dir_) + " && find . -path ./.out -prune -o -path ./.err -prune -o -print | sort";
    FILE* p = popen(cmd.c_str(), "r");
    char line[512];
    while (p && fgets(line, sizeof line, p)) out += line;
    if (p) pclose(p);
    return out;
  }
};

// The argument list the IDE composes for a project build.
std::vector<std::string> IdeBuild(const std::string& dir, const std::string& options) {
  std::vector<std::string> a = {"build", "app", "--manifest", dir, "--profile", "none",
                                "--message-format", "json", "-target", "linux-x86_64"};
  if (!options.empty()) a.insert(a.end(), {"--options", options});
  return a;
}

TEST_F(ProjectCommandsTest, BuildEventsAndTheCachedSecondBuild) {
  Outcome first = Cmd(IdeBuild(dir_, ""));
  ASSERT_EQ(first.code, 0) << first.err;
  EXPECT_EQ(first.out,
            "{\"event\":\"plan\",\"units\":2}\n"
            "{\"event\":\"unit\",\"kind\":\"root\",\"unit\":\"" + dir_ + "/main.vexa\",\"status\":\"miss\"}\n"
            "{\"event\":\"unit\",\"kind\":\"root\",\"unit\":\"" + dir_ + "/lib.vexa\",\"status\":\"miss\"}\n"
            "{\"event\":\"artifact\",\"kind\":\"exe\",\"path\":\"" + dir_ + "/out/app\"}\n");
  Outcome second = Cmd(IdeBuild(dir_, "-v"));
  ASSERT_EQ(second.code, 0) << second.err;
  EXPECT_NE(second.out.find("unit " + dir_ + "/main.vexa: hit\r\n"), std::string::npos) << second.out;
  EXPECT_NE(second.out.find("\"status\":\"hit\"}\n"), std::string::npos);
  EXPECT_EQ(second.out.find("\"status\":\"miss\""), std::string::npos);
  EXPECT_EQ(second.out.find(" -c -x ir "), std::string::npos) << "nothing is compiled again";
  // The -v switch is not part of what the link depends on.
  EXPECT_NE(second.out.find("link: " + dir_ + "/out/app is up to date\n"), std::string::npos) << second.out;

  // A changed source is compiled again, and only it.
  Write("lib.vexa", "function twice(byval n as integer) as integer\n  return n + n\nend function\n");
  Outcome third = Cmd(IdeBuild(dir_, "-v"));
  EXPECT_NE(third.out.find("unit " + dir_ + "/lib.vexa: miss (a file it read changed)\r\n"), std::string::npos)
      << third.out;
  EXPECT_NE(third.out.find("unit " + dir_ + "/main.vexa: hit"), std::string::npos);
  EXPECT_EQ(third.out.find("is up to date"), std::string::npos);
}

// The link is skipped by what its objects hold, not by their times: a
// unit's object is written again in place when the unit changes, and two
// builds within a coarse file system's time step (a second on some) give
// it the same size and time though not the same bytes. So a cached object
// whose time alone changed is the same input and links nothing, while an
// edit relinks however soon it comes.
TEST_F(ProjectCommandsTest, TheLinkKnowsItsObjectsByTheirBytes) {
  ASSERT_EQ(Cmd(IdeBuild(dir_, "")).code, 0);
  const Outcome objects = Shell("find " + vexatest::Quote(dir_ + ".cache/vexa/modcache/units") + " -name obj.o");
  ASSERT_NE(objects.out, "");
  ASSERT_EQ(Shell("find " + vexatest::Quote(dir_ + ".cache/vexa/modcache/units") +
                  " -name obj.o -exec touch -d '2001-02-03 04:05:06' {} +")
                .code,
            0);
  Outcome again = Cmd(IdeBuild(dir_, "-v"));
  ASSERT_EQ(again.code, 0) << again.err;
  EXPECT_NE(again.out.find("link: " + dir_ + "/out/app is up to date\n"), std::string::npos) << again.out;
  // Same size, built at once: the program is the new one.
  Write("lib.vexa", "function twice(byval n as integer) as integer\n  return n * 3\nend function\n");
  ASSERT_EQ(Cmd(IdeBuild(dir_, "")).code, 0);
  const Outcome run = Shell("./out/app");
  EXPECT_EQ(run.out, " 63\n");
  EXPECT_EQ(run.code, 7);
}

// The output is known by its bytes as well. A build without the cache
// writes the program and leaves the last record; within a coarse file
// system's time step its program can have the size and time the recorded
// one had, and the next cached build must not take it for that one.
TEST_F(ProjectCommandsTest, AnOutputWrittenWithoutTheCacheIsLinkedAgain) {
  ASSERT_EQ(Cmd({"build", "app"}).code, 0);
  EXPECT_EQ(Shell("./out/app").out, " 42\n");
  struct stat recorded {};
  ASSERT_EQ(stat((dir_ + "/out/app").c_str(), &recorded), 0);
  Write("lib.vexa", "function twice(byval n as integer) as integer\n  return n * 3\nend function\n");
  Outcome uncached = Cmd({"build", "app", "--no-cache"});
  ASSERT_EQ(uncached.code, 0) << uncached.err;
  EXPECT_EQ(Shell("./out/app").out, " 63\n");
  struct stat other {};
  ASSERT_EQ(stat((dir_ + "/out/app").c_str(), &other), 0);
  ASSERT_EQ(other.st_size, recorded.st_size) << "the case needs two programs of one size";
  // Both links within one step of the clock.
  const struct timespec times[2] = {recorded.st_atim, recorded.st_mtim};
  ASSERT_EQ(utimensat(AT_FDCWD, (dir_ + "/out/app").c_str(), times, 0), 0);
  Write("lib.vexa", kLib);
  Outcome back = Cmd({"build", "app", "--options", "-v"});
  ASSERT_EQ(back.code, 0) << back.err;
  EXPECT_EQ(back.out.find("is up to date"), std::string::npos) << back.out;
  const Outcome run = Shell("./out/app");
  EXPECT_EQ(run.out, " 42\n");
  EXPECT_EQ(run.code, 7);
}

// A warning whose place lies in a module's interface text (inside a
// generic body that the importer instantiates), or that notes where a
// macro was expanded, is reported by a second build just as the first
// reported it, places and notes included, not as a bare message. The
// importers are the program's unit and another module.
TEST_F(ProjectCommandsTest, AWarningIsReportedAgainWithItsPlaceAndNotes) {
  ASSERT_EQ(std::system(("mkdir -p " + vexatest::Quote(dir_ + "/gen") + " " + vexatest::Quote(dir_ + "/use")).c_str()),
            0);
  Write("gen/gen.vexa", "#Module \"gen\"\nPublic Function Same(of T)(ByVal v As T) As T\n  Dim a As Integer Ptr\n"
                        "  Dim b As Double Ptr\n  a = b\n  Return v\nEnd Function\n");
  Write("use/use.vexa", "#Module \"use\"\n#Import \"../gen\"\nPublic Function Half() As Double\n"
                        "  Return gen.Same(of Double)(0.5)\nEnd Function\n");
  const std::string twice = "declare function twice(byval n as integer) as integer\nprint twice(21)\n";
  struct Case {
    const char* what;
    std::string main;
    std::vector<std::string> places;  // the notes' places, at the importers' lines
    const char* output;
  };
  const Case cases[] = {
      {"an instantiation", "#Import \"./gen\"\n#Import \"./use\"\n" + twice + "Print gen.Same(of Integer)(5); use.Half()\nend 7\n",
       {"main.vexa(5,", "use.vexa(4,"}, " 42\n 5 0.5\n"},
      {"a macro", "#define ASSIGN_AB a = b\n" + twice + "Dim a As Integer Ptr\nDim b As Double Ptr\nASSIGN_AB\nend 7\n",
       {"main.vexa(6,1): note"}, " 42\n"},
  };
  for (const Case& c : cases) {
    Write("main.vexa", c.main);
    const Outcome first = Cmd({"build", "app"});
    ASSERT_EQ(first.code, 0) << c.what << "\n" << first.err;
    for (const std::string& place : c.places) EXPECT_NE(first.err.find(place), std::string::npos) << c.what << "\n" << first.err;
    for (int round = 0; round < 2; ++round) {
      const Outcome again = Cmd({"build", "app"});
      ASSERT_EQ(again.code, 0) << again.err;
      EXPECT_EQ(again.err, first.err) << c.what << ", round " << round;
    }
    const Outcome run = Shell("./out/app");
    EXPECT_EQ(run.out, c.output) << c.what;
    EXPECT_EQ(run.code, 7) << c.what;
  }
}

// A module or unit that starts threads needs the thread-safe runtime, and
// its cache entry says so whatever the modules before it in the build
// needed: when those stop needing it, the program taken from the cache is
// still linked with the thread-safe runtime, as a clean build links it.
TEST_F(ProjectCommandsTest, AnEntryThatStartsThreadsKeepsTheThreadSafeRuntime) {
  ASSERT_EQ(std::system(("mkdir -p " + vexatest::Quote(dir_ + "/a") + " " + vexatest::Quote(dir_ + "/b")).c_str()), 0);
  const std::string worker = "Sub W(ByVal p As Any Ptr)\n  Print \"worker\"\nEnd Sub\n";
  const std::string threads = "  Dim t As Any Ptr = ThreadCreate(@W, 0)\n  ThreadWait(t)\n";
  // The same interface either way, so that what imports a is not built again.
  const std::string plainA = "#Module \"a\"\n" + worker + "Public Sub Go()\n  Print \"plain a\"\nEnd Sub\n";
  const std::string threadedA = "#Module \"a\"\n" + worker + "Public Sub Go()\n" + threads + "End Sub\n";
  const std::string head = "#Import \"./a\"\n#Import \"./b\"\ndeclare function twice(byval n as integer) as integer\n";
  struct Case {
    const char* what;  // who starts threads once module a no longer does
    std::string b, main;
  };
  const Case cases[] = {
      {"module b", "#Module \"b\"\n" + worker + "Public Sub Go()\n" + threads + "End Sub\n",
       head + "a.Go()\nb.Go()\nprint twice(21)\nend 7\n"},
      {"the program's unit", "#Module \"b\"\nPublic Sub Go()\n  Print \"worker\"\nEnd Sub\n",
       head + worker + "a.Go()\nb.Go()\n" + threads + "print twice(21)\nend 7\n"},
  };
  for (const Case& c : cases) {
    Write("a/a.vexa", threadedA);
    Write("b/b.vexa", c.b);
    Write("main.vexa", c.main);
    const Outcome both = Cmd({"build", "app", "--options", "-v"});
    ASSERT_EQ(both.code, 0) << c.what << "\n" << both.err;
    EXPECT_NE(both.out.find("/libvxrt_mt.a "), std::string::npos) << c.what << "\n" << both.out;
    Write("a/a.vexa", plainA);
    const Outcome one = Cmd({"build", "app", "--options", "-v"});
    ASSERT_EQ(one.code, 0) << c.what << "\n" << one.err;
    EXPECT_NE(one.out.find("module demo.b: hit"), std::string::npos) << c.what << "\n" << one.out;
    EXPECT_NE(one.out.find("unit main.vexa: hit"), std::string::npos) << c.what << "\n" << one.out;
    EXPECT_NE(one.out.find("/libvxrt_mt.a "), std::string::npos) << c.what << "\n" << one.out;
    const Outcome run = Shell("./out/app");
    EXPECT_EQ(run.out, "plain a\nworker\n" + std::string(c.what[0] == 'm' ? "" : "worker\n") + " 42\n") << c.what;
    EXPECT_EQ(run.code, 7) << c.what;
  }
}

// A main source whose #cmdline adds switches restarts the compile with
// them; the restarted build is cached as any other: a second build with
// nothing changed compiles and links nothing (also where parallel jobs
// built the units first), and an edit builds again what it touched.
TEST_F(ProjectCommandsTest, ABuildRestartedByCmdlineIsCachedToo) {
  (void)std::system(("mkdir -p " + vexatest::Quote(dir_ + "/m")).c_str());
  Write("m/m.vexa", "#module \"m\"\npublic function f() as integer\n  return 5\nend function\n");
  Write("main.vexa", "#cmdline \"-d EXTRA\"\n#import \"./m\"\n" + std::string(kMain));
  const std::string env = "VEXA_CLANG= VEXA_JOBS=2 XDG_CACHE_HOME=" + vexatest::Quote(dir_ + ".cache");
  Outcome first = Vexa({"build", "app", "--message-format", "json"}, env);
  ASSERT_EQ(first.code, 0) << first.err;
  // The plan is announced once: two units and the module.
  EXPECT_EQ(first.out.find("{\"event\":\"plan\",\"units\":3}\n"), 0u) << first.out;
  EXPECT_EQ(first.out.find("\"plan\"", 10), std::string::npos) << first.out;
  Outcome second = Vexa({"build", "app", "--options", "-v"}, env);
  ASSERT_EQ(second.code, 0) << second.err;
  EXPECT_EQ(second.out.find(": miss"), std::string::npos) << second.out;
  EXPECT_NE(second.out.find("module demo.m: hit\r\n"), std::string::npos) << second.out;
  EXPECT_NE(second.out.find("unit main.vexa: hit\r\n"), std::string::npos) << second.out;
  EXPECT_NE(second.out.find("link: out/app is up to date\n"), std::string::npos) << second.out;
  Write("lib.vexa", std::string(kLib) + "' edited\n");
  Outcome edited = Vexa({"build", "app", "--options", "-v"}, env);
  ASSERT_EQ(edited.code, 0) << edited.err;
  EXPECT_NE(edited.out.find("unit lib.vexa: miss (a file it read changed)\r\n"), std::string::npos) << edited.out;
  EXPECT_NE(edited.out.find("unit main.vexa: hit\r\n"), std::string::npos) << edited.out;
  Outcome ran = Shell("./out/app");
  EXPECT_EQ(ran.code, 7);
  EXPECT_EQ(ran.out, " 42\n");
}

// A cache entry damaged by hand (a folder where its object goes) is missed
// once and made again: the next build takes it.
TEST_F(ProjectCommandsTest, ADamagedCacheEntryIsMadeAgain) {
  ASSERT_EQ(Cmd(IdeBuild(dir_, "")).code, 0);
  const std::string units = vexatest::Quote(dir_ + ".cache/vexa/modcache/units");
  ASSERT_EQ(std::system(("for o in " + units + "/*/obj.o; do rm \"$o\" && mkdir \"$o\" || exit 1; done").c_str()), 0);
  Outcome damaged = Cmd(IdeBuild(dir_, "-v"));
  ASSERT_EQ(damaged.code, 0) << damaged.err;
  EXPECT_NE(damaged.out.find("\"unit\":\"" + dir_ + "/lib.vexa\",\"status\":\"miss\""), std::string::npos)
      << damaged.out;
  Outcome next = Cmd(IdeBuild(dir_, "-v"));
  ASSERT_EQ(next.code, 0) << next.err;
  EXPECT_NE(next.out.find("unit " + dir_ + "/lib.vexa: hit\r\n"), std::string::npos) << next.out;
  EXPECT_NE(next.out.find("unit " + dir_ + "/main.vexa: hit\r\n"), std::string::npos) << next.out;
}

// A file where one of the cache's own folders goes (units, modules, the
// link records) or where an entry's folder goes (a unit's, a module's):
// the build that meets it makes the folder again, and the next build with
// nothing changed compiles and links nothing.
TEST_F(ProjectCommandsTest, ADamagedCacheFolderIsMadeAgain) {
  (void)std::system(("mkdir -p " + vexatest::Quote(dir_ + "/m")).c_str());
  Write("m/m.vexa", "#module \"m\"\npublic function f() as integer\n  return 5\nend function\n");
  Write("main.vexa", "#import \"./m\"\n" + std::string(kMain));
  const std::string root = dir_ + ".cache/vexa/modcache/";
  // Each folder becomes a file of the same name; "*" stands for every
  // entry of the folder before it (its names/ left as it is).
  for (const char* folder : {"units", "modules", "links", "units/*", "modules/*"}) {
    SCOPED_TRACE(folder);
    ASSERT_EQ(Cmd(IdeBuild(dir_, "")).code, 0);
    ASSERT_EQ(std::system(("cd " + vexatest::Quote(root) + " && for f in " + folder +
                           "; do [ \"${f##*/}\" = names ] && continue; rm -rf \"$f\" && echo x > \"$f\" || exit 1; done")
                              .c_str()),
              0);
    Write("lib.vexa", std::string(kLib) + "' " + folder + "\n");
    Outcome met = Cmd(IdeBuild(dir_, ""));
    ASSERT_EQ(met.code, 0) << met.err;
    EXPECT_EQ(met.err, "");
    Outcome next = Cmd(IdeBuild(dir_, "-v"));
    ASSERT_EQ(next.code, 0) << next.err;
    EXPECT_EQ(next.out.find(": miss"), std::string::npos) << next.out;
    EXPECT_NE(next.out.find("module demo.m: hit\r\n"), std::string::npos) << next.out;
    EXPECT_NE(next.out.find("link: " + dir_ + "/out/app is up to date\n"), std::string::npos) << next.out;
  }
}

// A unit sees the modules its own imports reach, directly or through
// another module, and no other: an edit of a module's interface builds
// again the units that reach it and leaves the others in the cache; an edit
// that keeps the interface builds no unit again.
// A unit's reports depend on where it stands in the program, not only on
// its text: a source taken out of the target, or the sources put in
// another order, must report as a build without the cache would.
TEST_F(ProjectCommandsTest, AUnitReportsAsItsPlaceInTheProgramAsks) {
  struct Case {
    const char* name;
    std::string sourcesBefore, sourcesAfter;  // the target's sources line
    std::string a, b;                         // a.vexa and b.vexa
    int code;                                 // of the build after the change
    std::string told, notTold;                // in its standard error
  };
  const std::string twice = "function twice(byval n as integer) as integer\n  return n * 2\nend function\n";
  const std::string usesTwice = "declare function twice(byval n as integer) as integer\nprint twice(21)\n";
  const Case cases[] = {
      // Alone, the unit must give the body of what it declares itself.
      {"the other unit taken out", "[\"a.vexa\", \"b.vexa\"]", "[\"a.vexa\"]", usesTwice, twice, 1,
       "a.vexa(1,9): error VXA1320: 'twice' is declared and used, but module 'a' has no body for it", "ld.lld"},
      // Only the first source's #cmdline is taken; a later one's is warned of.
      {"the sources in another order", "[\"a.vexa\", \"b.vexa\"]", "[\"b.vexa\", \"a.vexa\"]",
       "#cmdline \"-d TWO=2\"\n" + usesTwice, "#cmdline \"-d TWO=2\"\n" + twice, 0,
       "a.vexa(1,1): warning VXA0334: #cmdline is ignored outside the first source file",
       "b.vexa(1,1): warning VXA0334"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write("a.vexa", c.a);
    Write("b.vexa", c.b);
    auto manifest = [](const std::string& sources) {
      return "[package]\nname = \"demo\"\n\n[target.app]\nmain = \"a\"\nsources = " + sources + "\n";
    };
    Write("project.toml", manifest(c.sourcesBefore));
    Outcome first = Cmd({"build", "app"});
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(Shell("./out/app").out, " 42\n");
    Write("project.toml", manifest(c.sourcesAfter));
    Outcome after = Cmd({"build", "app"});
    EXPECT_EQ(after.code, c.code) << after.err;
    EXPECT_NE(after.err.find(c.told), std::string::npos) << after.err;
    EXPECT_EQ(after.err.find(c.notTold), std::string::npos) << after.err;
  }
}

TEST_F(ProjectCommandsTest, AModuleEditBuildsAgainOnlyTheUnitsThatReachIt) {
  ASSERT_EQ(std::system(("mkdir -p " + vexatest::Quote(dir_ + "/shapes") + " " + vexatest::Quote(dir_ + "/frame"))
                            .c_str()),
            0);
  Write("project.toml", "[package]\nname = \"demo\"\n\n[target.app]\nsources = [\"main.vexa\", \"lib.vexa\", "
                        "\"far.vexa\"]\n");
  const std::string sides = "#Module \"shapes\"\nPublic Function Sides() As Integer\n  Return 4\nEnd Function\n";
  Write("shapes/shapes.vexa", sides);
  Write("frame/frame.vexa", "#Module \"frame\"\n#Import \"../shapes\"\nPublic Function Corners() As Integer\n"
                            "  Return shapes.Sides()\nEnd Function\n");
  Write("main.vexa", "#Import \"./shapes\"\nDeclare Function twice(ByVal n As Integer) As Integer\n"
                     "Declare Function Far() As Integer\nPrint twice(shapes.Sides()); Far()\n");
  Write("far.vexa", "#Import \"./frame\"\nFunction Far() As Integer\n  Return frame.Corners()\nEnd Function\n");
  ASSERT_EQ(Cmd({"build", "app"}).code, 0);
  // The status each root unit's event gives.
  auto status = [](const Outcome& r, const std::string& unit) {
    const std::string head = "\"kind\":\"root\",\"unit\":\"" + unit + "\",\"status\":\"";
    const size_t at = r.out.find(head);
    return at == std::string::npos ? std::string("none") : r.out.substr(at + head.size(), 4);
  };
  Write("shapes/shapes.vexa", sides + "Public Function Faces() As Integer\n  Return 6\nEnd Function\n");
  Outcome wider = Cmd({"build", "app", "--message-format", "json"});
  ASSERT_EQ(wider.code, 0) << wider.err;
  EXPECT_EQ(status(wider, "main.vexa"), "miss") << wider.out;
  EXPECT_EQ(status(wider, "far.vexa"), "miss") << "through frame\n" << wider.out;
  EXPECT_EQ(status(wider, "lib.vexa"), "hit\"") << wider.out;
  Write("frame/frame.vexa", "#Module \"frame\"\n#Import \"../shapes\"\nPublic Function Corners() As Integer\n"
                            "  Return shapes.Sides() + 0\nEnd Function\n");
  Outcome body = Cmd({"build", "app", "--message-format", "json"});
  ASSERT_EQ(body.code, 0) << body.err;
  for (const char* unit : {"main.vexa", "lib.vexa", "far.vexa"}) EXPECT_EQ(status(body, unit), "hit\"") << body.out;
  EXPECT_EQ(Shell("./out/app").out, " 8 4\n");
}

TEST_F(ProjectCommandsTest, ARebuiltLibraryRelinksAndTheUsersLinkFileStays) {
  Write("project.toml",
        "[package]\nname = \"demo\"\n\n[target.twice]\nkind = \"lib\"\nsources = [\"lib.vexa\"]\n\n"
        "[target.app]\nsources = [\"main.vexa\"]\nlibs = [\"twice\"]\nlibpaths = [\"out\"]\n");
  ASSERT_EQ(Cmd({"build"}).code, 0);
  Write("out/app.link", "the user's own notes");
  Outcome same = Cmd({"build", "--options", "-v"});
  EXPECT_NE(same.out.find("link: out/app is up to date"), std::string::npos) << same.out;
  // The library changes (a rebuilt archive): the program links again.
  Write("lib.vexa", "function twice(byval n as integer) as integer\n  return n + n\nend function\n");
  Outcome changed = Cmd({"build", "--options", "-v"});
  ASSERT_EQ(changed.code, 0) << changed.err;
  EXPECT_EQ(changed.out.find("link: out/app is up to date"), std::string::npos) << changed.out;
  EXPECT_EQ(vexatest::ReadAll(dir_ + "/out/app.link"), "the user's own notes");
}

TEST_F(ProjectCommandsTest, ASharedCacheFolderTurnsCachingOff) {
  ASSERT_EQ(std::system(("mkdir -p " + vexatest::Quote(dir_ + ".cache/vexa/modcache") + " && chmod 777 " +
                         vexatest::Quote(dir_ + ".cache/vexa/modcache"))
                            .c_str()),
            0);
  Outcome r = Cmd({"build", "app", "--message-format", "json"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("VXA0150"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("can be written by other users"), std::string::npos);
  EXPECT_NE(r.out.find("\"status\":\"compiled\""), std::string::npos) << r.out;
}

// A relative XDG_CACHE_HOME is no cache folder: the cache goes to the home
// folder's, not into the project a build starts in.
TEST_F(ProjectCommandsTest, ARelativeCacheHomeIsIgnored) {
  const std::string home = dir_ + ".cache/home";
  const std::string env = "VEXA_CLANG= XDG_CACHE_HOME=relcache HOME=" + vexatest::Quote(home);
  Outcome r = Vexa({"build", "app"}, env);
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(Shell("ls -d relcache 2>/dev/null | grep -c . || true").out, "0\n");
  EXPECT_EQ(Shell("ls -d " + vexatest::Quote(home + "/.cache/vexa/modcache") + " | grep -c .").out, "1\n");
}

TEST_F(ProjectCommandsTest, UnitsThatMissTheCacheAreBuiltByParallelJobs) {
  Outcome r = Vexa({"build", "app", "--options", "-v"},
                   "VEXA_CLANG= VEXA_JOBS=2 XDG_CACHE_HOME=" + vexatest::Quote(dir_ + ".cache"));
  ASSERT_EQ(r.code, 0) << r.err;
  // -v says why each unit missed, then that a job built it: not that the
  // object a job just stored was a hit.
  auto unitLines = [](const std::string& out) {
    std::string lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
      if (line.rfind("unit ", 0) == 0) lines += line + "\n";
    return lines;
  };
  EXPECT_EQ(unitLines(r.out),
            "unit main.vexa: miss (new)\r\nunit lib.vexa: miss (new)\r\n"
            "unit main.vexa: compiled by a parallel job\r\nunit lib.vexa: compiled by a parallel job\r\n");
  EXPECT_EQ(vexatest::ReadAll(dir_ + "/.out").find(" -c -x ir "), std::string::npos);
  Write("lib.vexa", std::string(kLib) + "' edited\n");
  Write("main.vexa", std::string(kMain) + "' edited\n");
  Outcome edited = Vexa({"build", "app", "--options", "-v"},
                        "VEXA_CLANG= VEXA_JOBS=2 XDG_CACHE_HOME=" + vexatest::Quote(dir_ + ".cache"));
  ASSERT_EQ(edited.code, 0) << edited.err;
  EXPECT_EQ(unitLines(edited.out),
            "unit main.vexa: miss (a file it read changed)\r\nunit lib.vexa: miss (a file it read changed)\r\n"
            "unit main.vexa: compiled by a parallel job\r\nunit lib.vexa: compiled by a parallel job\r\n");

  // A job that dies is reported with its exit code, and the build fails
  // with its own exit code.
  Write("lib.vexa", std::string(kLib) + "\n");
  Write("main.vexa", std::string(kMain) + "\n");
  Outcome crash = Vexa({"build", "app"}, "VEXA_CLANG= VEXA_JOBS=2 VEXA_TEST_CHILD_EXIT=7 XDG_CACHE_HOME=" +
                                             vexatest::Quote(dir_ + ".cache"));
  EXPECT_EQ(crash.code, 6);
  EXPECT_NE(crash.err.find("VXA0167: compiling 'main.vexa' crashed with exit code 7"), std::string::npos) << crash.err;
}

// An output folder that cannot be made is named with the reason, before
// anything is compiled, and the file standing in its place is left alone.
TEST_F(ProjectCommandsTest, AnOutputFolderThatCannotBeMadeIsSaidSo) {
  Write("out", "notes");
  Outcome r = Cmd({"build", "app"});
  EXPECT_EQ(r.code, 5);
  EXPECT_NE(r.err.find("error VXA0197: 'out': the output folder cannot be made: a file stands in its place"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find("VXA0112"), std::string::npos) << "no temporary is tried: " << r.err;
  EXPECT_EQ(vexatest::ReadAll(dir_ + "/out"), "notes");
  ASSERT_EQ(std::remove((dir_ + "/out").c_str()), 0);
  ASSERT_EQ(Cmd({"build", "app"}).code, 0);
  EXPECT_EQ(Shell("./out/app").out, " 42\n");
}

// Runs `body` as an ordinary user: the tests run as root, which writes
// into any folder, so a folder the user may not write is tried by another.
int AsOrdinaryUser(const std::function<int()>& body) {
  return getuid() == 0 ? testsupport::RunAsOtherUser(body) : body();
}

// An output folder the user may not write: one message names it and why,
// however many units there are and whoever builds them (the driver or its
// parallel jobs), for a project and for one file with -o, and for -c,
// where the objects are the outputs themselves (made in the compiler, or
// by clang from IR written beside them), also a module's and those beside
// their sources. Nothing is said of clang, and nothing is left in the
// folder. The IDE reads the same error and its note from the diagnostics
// file.
TEST_F(ProjectCommandsTest, AnOutputFolderThatCannotBeWrittenIsNamedOnce) {
  Write("alone.vexa", "print 1\n");
  WriteShapesModules();
  Write("main.vexa", kMain);
  Write("drawing.vexa", "#import \"./shapes\"\nprint shapes.Sides()\n");
  ASSERT_EQ(chown(dir_.c_str(), testsupport::kOtherUser, testsupport::kOtherUser), 0);
  ASSERT_EQ(mkdir((dir_ + "/out").c_str(), 0755), 0);
  ASSERT_EQ(mkdir((dir_ + "/ro").c_str(), 0755), 0);
  ASSERT_EQ(mkdir((dir_ + "/rosrc").c_str(), 0755), 0);
  Write("rosrc/one.vexa", "print 1\n");
  Write("rosrc/two.vexa", "print 2\n");
  Write("rosrc/three.vexa", "print 3\n");
  for (const char* folder : {"/out", "/ro", "/rosrc"}) {
    ASSERT_EQ(chown((dir_ + folder).c_str(), testsupport::kOtherUser, testsupport::kOtherUser), 0);
    ASSERT_EQ(chmod((dir_ + folder).c_str(), 0555), 0);
  }
  const std::string probe = dir_ + "/out/probe";
  const int writable = AsOrdinaryUser([&] {
    const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) return 0;
    close(fd);
    (void)unlink(probe.c_str());
    return 1;
  });
  if (writable != 0)
    GTEST_SKIP() << "a folder of mode 0555 is writable here (running as root with no other user to become)";
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* env;
    std::string folder;  // as the messages name it
    std::string left = "";  // what the folder holds afterwards, as ls -A lists it
  };
  const Case cases[] = {
      {"project, one job", {"build", "app"}, "VEXA_JOBS=1", "out"},
      {"project, parallel jobs", {"build", "app"}, "VEXA_JOBS=4", "out"},
      {"project as the IDE builds it", IdeBuild(dir_, ""), "", dir_ + "/out"},
      {"one file into -o", {"build", "alone.vexa", "-o", "ro/prog"}, "", "ro"},
      {"two files into -o", {"lib.vexa", "main.vexa", "-o", "ro/prog"}, "VEXA_JOBS=4", "ro"},
      {"-c of one file into -o", {"-c", "alone.vexa", "-o", "ro/alone.o"}, "VEXA_JOBS=1", "ro"},
      {"-c of two files, queued", {"-c", "lib.vexa", "main.vexa", "-o", "ro/prog.o"}, "VEXA_JOBS=4", "ro"},
      {"-c keeping its IR", {"-c", "--keep-temps", "alone.vexa", "-o", "ro/alone.o"}, "", "ro"},
      {"-c optimised, by clang", {"-c", "-O1", "lib.vexa", "main.vexa", "-o", "ro/prog.o"}, "", "ro"},
      {"-c of a program and its modules", {"-c", "drawing.vexa", "-o", "ro/drawing.o"}, "", "ro"},
      {"-c beside the sources",
       {"-c", "rosrc/one.vexa", "rosrc/two.vexa", "rosrc/three.vexa"},
       "",
       "rosrc",
       "one.vexa\nthree.vexa\ntwo.vexa\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--diagnostics-file", "d.tsv"});
    const int code = AsOrdinaryUser([&] { return Cmd(args, c.env).code; });
    const std::string err = vexatest::ReadAll(dir_ + "/.err");
    EXPECT_EQ(code, 5) << err;
    const std::string said = "vexa-lang: error VXA0112: cannot write intermediate file '" + c.folder + "/";
    const size_t at = err.find(said);
    EXPECT_NE(at, std::string::npos) << err;
    EXPECT_EQ(err.find("VXA0112", at + said.size()), std::string::npos) << "said once: " << err;
    EXPECT_NE(err.find("\n  note: the folder '" + c.folder + "' cannot be written: access denied\n"),
              std::string::npos)
        << err;
    EXPECT_EQ(err.find("clang"), std::string::npos) << err;
    const std::string file = vexatest::ReadAll(dir_ + "/d.tsv");
    EXPECT_NE(file.find("\nerror\tVXA0112\t"), std::string::npos) << file;
    EXPECT_NE(file.find("\tthe folder '" + c.folder + "' cannot be written: access denied\n"),
              std::string::npos)
        << file;
    EXPECT_EQ(Shell("LC_ALL=C ls -A " + vexatest::Quote(c.folder)).out, c.left);
  }
}

// A build killed half way (the IDE's Stop Build kills the compiler's whole
// process group) leaves its temporary objects beside the output; the next
// build of that output removes those of a process that has ended, and
// leaves a running build's and the user's own files alone.
TEST_F(ProjectCommandsTest, AKilledBuildsTemporariesGoWithTheNextBuild) {
  ASSERT_EQ(Cmd({"build", "app"}).code, 0);
  const pid_t child = EndedProcess();
  ASSERT_GT(child, 0);
  const std::string dead = std::to_string(child), live = std::to_string(getpid());
  for (const std::string& name : {"app.1." + dead + ".o", "app.2." + dead + "-3.o.ll", "app.cached." + dead + ".o",
                                  "app.cached." + dead + "-1.o", "app.1." + live + ".o", std::string("app.1.notes.o"), std::string("app.txt")})
    Write("out/" + name, "x");
  Write("lib.vexa", std::string(kLib) + "\n' again\n");
  Write("main.vexa", "declare function twice(byval n as integer) as integer\nprint twice(4)\n");
  Outcome r = Cmd({"build", "app"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(Shell("LC_ALL=C ls out").out, "app\napp.1." + live + ".o\napp.1.notes.o\napp.txt\n");
  EXPECT_EQ(Shell("./out/app").out, " 8\n");
}

// A build killed as a whole (the IDE closed mid-build) also kills the clangs
// and the linker it started, which leave the files they were writing under
// names of their own: clang's "<object stem>-<8 hex>.o.tmp" beside each
// object, the linker's "<output>.tmp<7 hex>" beside the program. The next
// build takes those of dead builds away; a linker's file that a process
// still has open (a link of the same output running now) stays.
TEST_F(ProjectCommandsTest, AKilledBuildsCompilerAndLinkerFilesGoWithTheNextBuild) {
  ASSERT_EQ(Cmd({"build", "app"}).code, 0);
  const pid_t child = EndedProcess();
  ASSERT_GT(child, 0);
  const std::string dead = std::to_string(child), live = std::to_string(getpid());
  struct Leftover {
    std::string name;
    bool stays;
  };
  const Leftover leftovers[] = {
      {"app.1." + dead + "-5f11b9d3.o.tmp", false},  // clang's, of a claimed object
      {"app.2." + dead + "-1-0a1b2c3d.o.tmp", false},  // of the second claim of that name
      {"app.1001." + dead + "-12345678.o.tmp", false},  // of a module's object
      {"app.tmp1a2b3c4", false},                       // the linker's, open nowhere
      {"app.1." + live + "-5f11b9d3.o.tmp", true},     // a live build's
      {"app.tmp9f8e7d6", true},                        // the linker's, open in a process
      {"app.tmpnotes12", true},                        // not a name the linker gives
      {"app.1." + dead + "-5f11b9d3.txt", true},       // not an object's
  };
  for (const Leftover& l : leftovers) Write("out/" + l.name, "x");
  const int held = open((dir_ + "/out/app.tmp9f8e7d6").c_str(), O_RDONLY);
  ASSERT_GE(held, 0);
  Write("main.vexa", "declare function twice(byval n as integer) as integer\nprint twice(5)\n");
  Outcome r = Cmd({"build", "app"});
  close(held);
  ASSERT_EQ(r.code, 0) << r.err;
  std::string expected = "app\n";
  std::vector<std::string> staying;
  for (const Leftover& l : leftovers)
    if (l.stays) staying.push_back(l.name);
  std::sort(staying.begin(), staying.end());
  for (const std::string& s : staying) expected += s + "\n";
  EXPECT_EQ(Shell("LC_ALL=C ls out").out, expected);
  EXPECT_EQ(Shell("./out/app").out, " 10\n");
}

// A build killed while it linked leaves the program of the build before
// under its kept name; where the linker had already taken the program
// away, the next build gives it back (the very file, up to date, so not
// linked again); where a program is there, the kept name just goes.
TEST_F(ProjectCommandsTest, AKilledLinksKeptProgramComesBack) {
  ASSERT_EQ(Cmd({"build", "app"}).code, 0);
  const pid_t child = EndedProcess();
  ASSERT_GT(child, 0);
  const std::string kept = "out/app.kept." + std::to_string(child) + ".o";
  struct stat built {};
  ASSERT_EQ(stat((dir_ + "/out/app").c_str(), &built), 0);
  ASSERT_EQ(std::rename((dir_ + "/out/app").c_str(), (dir_ + "/" + kept).c_str()), 0);
  Outcome again = Cmd({"build", "app", "--options", "-v"});
  ASSERT_EQ(again.code, 0) << again.err;
  EXPECT_NE(again.out.find("is up to date"), std::string::npos) << again.out;
  struct stat back {};
  ASSERT_EQ(stat((dir_ + "/out/app").c_str(), &back), 0);
  EXPECT_EQ(back.st_ino, built.st_ino);
  EXPECT_EQ(Shell("LC_ALL=C ls out").out, "app\n");
  EXPECT_EQ(Shell("./out/app").out, " 42\n");
  Write(kept, "x");
  ASSERT_EQ(Cmd({"build", "app"}).code, 0);
  EXPECT_EQ(Shell("LC_ALL=C ls out").out, "app\n");
  EXPECT_EQ(Shell("./out/app").out, " 42\n");
}

// An interrupt while the linker runs, after it took the program away (a
// stand-in for clang that does just that and then waits): the build ends
// as interrupted, and the program of the build before is back in its
// place, with no kept name beside it.
TEST_F(ProjectCommandsTest, AnInterruptedLinkPutsTheProgramBack) {
  Write("stand-in-clang", "#!/bin/sh\nout=\nprev=\nfor a in \"$@\"; do [ \"$prev\" = -o ] && out=$a; prev=$a; done\n"
                          "case \"$*\" in *--ld-path*) rm -f \"$out\"; : > linking; exec sleep 60;; esac\n"
                          "exec /usr/bin/clang-19 \"$@\"\n");
  ASSERT_EQ(chmod((dir_ + "/stand-in-clang").c_str(), 0755), 0);
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    Write("lib.vexa", kLib);
    ASSERT_EQ(Cmd({"build", "app"}).code, 0);
    struct stat built {};
    ASSERT_EQ(stat((dir_ + "/out/app").c_str(), &built), 0);
    Write("lib.vexa", std::string(kLib) + "' edited\n");
    (void)std::remove((dir_ + "/linking").c_str());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (chdir(dir_.c_str()) != 0) _exit(126);
      setenv("VEXA_CLANG", (dir_ + "/stand-in-clang").c_str(), 1);
      setenv("XDG_CACHE_HOME", (dir_ + ".cache").c_str(), 1);
      execl(VEXA_EXE, VEXA_EXE, "build", "app", static_cast<char*>(nullptr));
      _exit(127);
    }
    struct stat linking {};
    for (int waited = 0; stat((dir_ + "/linking").c_str(), &linking) != 0 && waited < 60000; waited += 5)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(stat((dir_ + "/out/app").c_str(), &linking), -1) << "the stand-in took the program away";
    ASSERT_EQ(kill(child, signal), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    struct stat back {};
    ASSERT_EQ(stat((dir_ + "/out/app").c_str(), &back), 0);
    EXPECT_EQ(back.st_ino, built.st_ino);
    EXPECT_EQ(Shell("LC_ALL=C ls -A out").out, "app\n");
    EXPECT_EQ(Shell("./out/app").out, " 42\n");
  }
}

// Another process may empty the cache at any moment of a build (a user's
// rm -rf ~/.cache, a cleaner): the build links what it found or stored all
// the same. The hook empties it after the entries are stored and before the
// link reads them: once for a build that stores every unit and module, once
// for one that finds them all.
TEST_F(ProjectCommandsTest, ACacheEmptiedBeforeTheLinkDoesNotFailTheBuild) {
  (void)std::system(("mkdir -p " + vexatest::Quote(dir_ + "/half")).c_str());
  Write("half/half.vexa", "#module \"half\"\npublic function Halve(byval n as integer) as integer\n"
                          "  return n \\ 2\nend function\n");
  Write("main.vexa", "#import \"./half\"\ndeclare function twice(byval n as integer) as integer\n"
                     "print half.Halve(4) * twice(21)\n");
  const std::string cache = "VEXA_CLANG= XDG_CACHE_HOME=" + vexatest::Quote(dir_ + ".cache");
  const std::string emptied = cache + " VEXA_TEST_EMPTY_CACHE_BEFORE_LINK=1";
  Outcome stored = Vexa({"build", "app"}, emptied);
  ASSERT_EQ(stored.code, 0) << stored.err;
  EXPECT_EQ(Shell("./out/app").out, " 84\n");
  ASSERT_EQ(Vexa({"build", "app"}, cache).code, 0);  // fills the cache again
  (void)std::remove((dir_ + "/out/app").c_str());
  Outcome found = Vexa({"build", "app", "--options", "-v"}, emptied);
  ASSERT_EQ(found.code, 0) << found.err;
  EXPECT_NE(found.out.find("module demo.half: hit"), std::string::npos) << found.out;
  EXPECT_NE(found.out.find("unit main.vexa: hit"), std::string::npos) << found.out;
  EXPECT_EQ(Shell("./out/app").out, " 84\n");
  // What the build held of the cache goes with it.
  EXPECT_EQ(Shell("ls out").out, "app\n");
}

// A job count and a time limit are whole numbers from 1 on, written in
// digits: anything else is said, with exit code 2, before anything is
// built, not read as some other number.
TEST_F(ProjectCommandsTest, ABadCountForJobsOrTimeoutIsRefused) {
  struct Case {
    std::vector<std::string> args;
    std::string value, option;
  };
  const Case cases[] = {
      {{"build", "-j", "abc"}, "abc", "-j"},         {{"build", "-j", "0"}, "0", "-j"},
      {{"run", "-j", "-3"}, "-3", "-j"},             {{"check", "-j", "2x"}, "2x", "-j"},
      {{"test", "--timeout", "1.5"}, "1.5", "--timeout"}, {{"test", "--timeout", "abc"}, "abc", "--timeout"},
      {{"test", "--timeout", "0"}, "0", "--timeout"}, {{"test", "--timeout", " 5"}, " 5", "--timeout"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1] + " " + c.value);
    Outcome r = Cmd(c.args);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, "vexa-lang: error VXA0106: '" + c.value + "' is not a recognised value for '" + c.option + "'\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(Shell("ls -d out 2>/dev/null || true").out, "") << "nothing is built";
  }
  Outcome two = Cmd({"build", "app", "-j", "2"});
  EXPECT_EQ(two.code, 0) << two.err;
}

// The command's own switches take their value after "=" too, as the
// compiler's do: --profile=debug is the profile, not an unknown option; an
// "=" with nothing after it names no value.
TEST_F(ProjectCommandsTest, ACommandsSwitchTakesItsValueAfterAnEqualsSign) {
  Outcome built = Cmd({"build", "app", "--profile=debug", "--message-format=json", "-target=linux-x86_64",
                       "-j=2", "--options=-d FAST", "--manifest=" + dir_, "--diagnostics-file=" + dir_ + "/d.txt"});
  EXPECT_EQ(built.code, 0) << built.err;
  EXPECT_EQ(built.err, "");
  EXPECT_EQ(built.out.find("{\"event\":\"plan\""), 0u) << built.out;
  // The command's one file, not each run's.
  EXPECT_EQ(vexatest::ReadAll(dir_ + "/d.txt"), "vexa-diagnostics\t1\nend\t0\t0\t0\n");
  Outcome filtered = Cmd({"test", "--filter=none", "--timeout=5"});
  EXPECT_EQ(filtered.err.find("unknown option"), std::string::npos) << filtered.err;
  Outcome nothing = Cmd({"build", "--profile="});
  EXPECT_EQ(nothing.code, 2);
  EXPECT_EQ(nothing.err, "vexa-lang: error VXA0101: option '--profile=' requires an argument\n");
  Outcome unknown = Cmd({"build", "--profile=nosuch"});
  EXPECT_EQ(unknown.code, 1);
  EXPECT_EQ(unknown.err, "vexa-lang: error VXA0163: no profile named 'nosuch' (profiles: debug)\n");
}

// The value of --message-format is read whatever its letter case, as the
// compiler reads --color and the like; a value it does not know is refused
// before anything is built.
TEST_F(ProjectCommandsTest, TheMessageFormatIsReadInAnyLetterCase) {
  struct Case {
    const char* value;
    bool json;
  };
  for (const Case& c : {Case{"json", true}, Case{"JSON", true}, Case{"Json", true}, Case{"Human", false}}) {
    SCOPED_TRACE(c.value);
    Outcome r = Cmd({"build", "app", "--message-format", c.value});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.find("{\"event\":\"plan\""), c.json ? 0 : std::string::npos) << r.out;
  }
  (void)Shell("rm -rf out");
  Outcome yaml = Cmd({"build", "--message-format", "YAML"});
  EXPECT_EQ(yaml.code, 2);
  EXPECT_EQ(yaml.err, "vexa-lang: error VXA0106: 'YAML' is not a recognised value for '--message-format'\n");
  EXPECT_EQ(Shell("ls -d out 2>/dev/null || true").out, "") << "nothing is built";
}

// A command compiles once per target, and its diagnostics file holds what
// every run and the command itself reported, with their totals and the
// command's exit code: not the last run's records alone, and never a stale
// file after a failure of the command's own.
TEST_F(ProjectCommandsTest, TheDiagnosticsFileHoldsEveryTargetsRecords) {
  Write("project.toml", "[package]\nname = \"demo\"\n\n[target.one]\nsources = [\"one.vexa\"]\n\n"
                        "[target.two]\nsources = [\"two.vexa\"]\n");
  Write("one.vexa", "print x1\n");
  Write("two.vexa", "print \"\xFF\"\n");
  Outcome both = Cmd({"build", "--diagnostics-file", "d.tsv"});
  EXPECT_EQ(both.code, 1);
  // Each record as its run wrote it (the records' own format is the
  // compiler's), in the targets' order, and the command's totals.
  std::vector<std::string> lines;
  std::istringstream file(vexatest::ReadAll(dir_ + "/d.tsv"));
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "vexa-diagnostics\t1");
  EXPECT_EQ(lines[1].rfind("error\tVXA0743\t" + dir_ + "/one.vexa\t1\t7\t", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2].rfind("warning\tVXA0003\t" + dir_ + "/two.vexa\t1\t8\t", 0), 0u) << lines[2];
  EXPECT_EQ(lines[3], "end\t1\t1\t1");
  Write("project.toml", "[package]\nname = \"demo\"\n\n[target.one]\nsources = [\"gone.vexa\"]\n");
  Outcome own = Cmd({"build", "--diagnostics-file", "d.tsv"});
  EXPECT_EQ(own.code, 1);
  EXPECT_EQ(vexatest::ReadAll(dir_ + "/d.tsv"),
            "vexa-diagnostics\t1\nerror\tVXA0162\t\t0\t0\t0\t0\ttarget 'one': 'gone.vexa' not found\nend\t1\t0\t1\n");
  // A source named as the file by mistake is left as it is.
  Outcome mistaken = Cmd({"build", "--diagnostics-file", "one.vexa"});
  EXPECT_EQ(mistaken.code, 1);
  EXPECT_EQ(vexatest::ReadAll(dir_ + "/one.vexa"), "print x1\n");
}

TEST_F(ProjectCommandsTest, RunBuildsTheExeTargetAndGivesItsExitCode) {
  Outcome r = Cmd({"run", "app"});
  EXPECT_EQ(r.code, 7) << r.err;
  EXPECT_EQ(r.out, " 42\n");
  Outcome notExe = Cmd({"run", "twice"});
  EXPECT_EQ(notExe.code, 1);
  EXPECT_NE(notExe.err.find("VXA0168"), std::string::npos);
  Outcome unknown = Cmd({"build", "nosuch"});
  EXPECT_EQ(unknown.code, 1);
  EXPECT_NE(unknown.err.find("no target named 'nosuch' (targets: app, twice)"), std::string::npos) << unknown.err;
}

// A main source that names its own program with #cmdline (a habit from
// before the project file): the build writes the program there, and run
// starts that program, of a target or of a root, not the file the project
// would have named.
TEST_F(ProjectCommandsTest, RunStartsTheProgramACmdlineNamed) {
  Write("main.vexa", "#cmdline \"-o mine\"\n" + std::string(kMain));
  for (const std::vector<std::string>& args : {std::vector<std::string>{"run", "app"},
                                                std::vector<std::string>{"run", "main.vexa", "lib.vexa"}}) {
    SCOPED_TRACE(args[1]);
    (void)std::remove((dir_ + "/mine").c_str());
    Outcome r = Cmd(args);
    EXPECT_EQ(r.code, 7) << r.err;
    EXPECT_EQ(r.out, " 42\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(access((dir_ + "/mine").c_str(), X_OK), 0);
  }
}

// A shell says which signal ended a program it ran; the shell that ran
// vexa sees an exit code only, so `vexa run` reports it as it reports its
// other failures, with the code the shell would give (128 + the signal). A
// program's own END code is not a signal, and a closed pipe is left unsaid,
// as shells leave it.
TEST_F(ProjectCommandsTest, RunSaysWhichSignalEndedTheProgram) {
  const std::string raise = "declare function raise cdecl alias \"raise\" (byval sig as long) as long\n";
  struct Case {
    const char* what;
    std::string program;
    int code;
    std::string err;
  };
  const Case cases[] = {
      {"a store through a null pointer", "dim p as integer ptr = 0\nprint \"before\"\n*p = 5\nprint \"after\"\n", 139,
       "vexa-lang: error VXA0182: 'crash' was ended by signal 11, SIGSEGV (Segmentation fault)\n"},
      {"an abort", raise + "print \"before\"\nraise(6)\n", 134,
       "vexa-lang: error VXA0182: 'crash' was ended by signal 6, SIGABRT (Aborted)\n"},
      {"END 139 is the program's own code", "print \"before\"\nend 139\n", 139, ""},
      {"a closed pipe", raise + "raise(13)\n", 141, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write("crash.vexa", c.program);
    Outcome r = Cmd({"run", "crash.vexa"});
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(r.out, c.code == 141 ? "" : "before\n");
    EXPECT_EQ(r.err, c.err);
  }
}

// A program that cannot be started is named with the reason, as a shell
// names it, and vexa ends with the shell's code: 127 when there is nothing
// to run (here the loader the program names is missing), 126 when the
// file is there but may not be run.
TEST_F(ProjectCommandsTest, RunSaysWhyAProgramCannotBeStarted) {
  Write("project.toml",
        "[package]\nname = \"demo\"\n\n[target.app]\nkind = \"exe\"\nsources = [\"main.vexa\", \"lib.vexa\"]\n"
        "options = [\"-Wl\", \"--dynamic-linker=/nonexistent/ld-gone.so\"]\n");
  Outcome gone = Cmd({"run", "app"});
  EXPECT_EQ(gone.code, 127);
  EXPECT_EQ(gone.out, "");
  EXPECT_EQ(gone.err,
            "vexa-lang: error VXA0181: 'out/app' cannot be started: the loader it needs is missing (No such file or "
            "directory)\n");

  Write("project.toml", kManifest);
  ASSERT_EQ(Cmd({"run", "app"}).code, 7);
  // The build is up to date, so the second run takes the file as it is.
  ASSERT_EQ(chmod((dir_ + "/out/app").c_str(), 0644), 0);
  Outcome locked = Cmd({"run", "app"});
  EXPECT_EQ(locked.code, 126);
  EXPECT_EQ(locked.out, "");
  EXPECT_EQ(locked.err,
            "vexa-lang: error VXA0181: 'out/app' cannot be started: it is not executable (permission denied)\n");
}

// Ctrl+C in a terminal reaches every process of the foreground job: `vexa
// run` leaves it to the program, waits for it and ends with its code, so
// that a program which answers the key is neither cut off nor left running
// behind the shell's prompt.
TEST_F(ProjectCommandsTest, CtrlCDuringRunIsTheProgramsToAnswer) {
  struct Case {
    const char* what;
    const char* command;  // run or test
    const char* file;
    const char* program;
    int code;         // vexa's exit code
    std::string out;  // what was printed in all
  };
  const Case cases[] = {
      {"a program the key ends: its end is vexa's exit code", "run", "slow.vexa",
       "print \"start\"\nsleep 20000\nprint \"end\"\n", 130, "start\n"},
      {"a program that ignores the key runs on to its END", "run", "slow.vexa",
       "declare function signal cdecl alias \"signal\" (byval sig as long, byval handler as any ptr) as any ptr\n"
       "signal(2, cast(any ptr, 1))\nprint \"start\"\nsleep 1500\nprint \"end\"\nend 4\n",
       4, "start\nend\n"},
      {"the tests: the one running is named, and the key is the exit code", "test", "slow_test.vexa",
       "#import \"std/testing\"\ntest \"waits\"\n  print \"start\"\n  sleep 20000\nend test\n", 130,
       "start\n  interrupted: signal 2, SIGINT (Interrupt)\nFAIL waits (" + dir_ + "/slow_test.vexa:2)\n"
       "the test program stopped in this test: the tests after it did not run\ntest result: 0 passed, 1 failed\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write(c.file, c.program);
    const std::string out = dir_ + "/.slow";
    (void)std::remove(out.c_str());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      setpgid(0, 0);
      if (chdir(dir_.c_str()) != 0 || !freopen(out.c_str(), "w", stdout)) _exit(126);
      setenv("VEXA_CLANG", "", 1);
      setenv("XDG_CACHE_HOME", (dir_ + ".cache").c_str(), 1);
      execl(VEXA_EXE, VEXA_EXE, c.command, c.file, static_cast<char*>(nullptr));
      _exit(127);
    }
    setpgid(child, child);  // whichever of the two runs first
    for (int waited = 0; vexatest::ReadAll(out).find("start") == std::string::npos && waited < 60000; waited += 5)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_NE(vexatest::ReadAll(out).find("start"), std::string::npos) << "the program never started";
    ASSERT_EQ(killpg(child, SIGINT), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), c.code);
    EXPECT_EQ(vexatest::ReadAll(out), c.out);
    // Nothing of the job is left running.
    EXPECT_EQ(killpg(child, 0), -1);
  }
}

// From a sub-folder of the project, --manifest names the project by its
// folder or by its project file, relative or absolute; the program runs in
// the folder the command was given in.
TEST_F(ProjectCommandsTest, TheManifestNamesAProjectByItsFolderOrItsFile) {
  (void)std::system(("mkdir -p " + vexatest::Quote(dir_ + "/src")).c_str());
  const std::string in = "cd src && env VEXA_CLANG= XDG_CACHE_HOME=" + vexatest::Quote(dir_ + ".cache") + " " +
                         vexatest::Quote(VEXA_EXE) + " run app --manifest ";
  for (const std::string& manifest : {std::string(".."), std::string("../"), std::string("../project.toml"),
                                      dir_ + "/project.toml", dir_}) {
    SCOPED_TRACE(manifest);
    Outcome r = Shell(in + vexatest::Quote(manifest) + " 2>/dev/null");
    EXPECT_EQ(r.code, 7);
    EXPECT_EQ(r.out, " 42\n");
  }
  // Any other file is no project file, and the folder's own is not read
  // in its place.
  Outcome other = Shell(in + "../lib.vexa");
  EXPECT_EQ(other.code, 1);
  EXPECT_EQ(other.out,
            "vexa-lang: error VXA0144: malformed manifest: ../lib.vexa: the project is named by its folder, or by "
            "the project.toml or vexa.toml in it\n");
  Write("vexa.toml", "[package]\nname = \"other\"\n");
  Outcome shadowed = Shell(in + "../vexa.toml");
  EXPECT_EQ(shadowed.code, 1);
  EXPECT_EQ(shadowed.out,
            "vexa-lang: error VXA0144: malformed manifest: ../vexa.toml: the folder's project.toml is its project "
            "file\n");
}

// Without --manifest a command works on the project of the folder it is
// given in: the nearest folder at or above it with a project file, as the
// compiler finds a source's package. Paths it names are the project's.
TEST_F(ProjectCommandsTest, ACommandInASubFolderWorksOnTheProjectAboveIt) {
  (void)std::system(("mkdir -p " + vexatest::Quote(dir_ + "/src/deep/er")).c_str());
  const std::string vexa =
      "env VEXA_CLANG= XDG_CACHE_HOME=" + vexatest::Quote(dir_ + ".cache") + " " + vexatest::Quote(VEXA_EXE);
  for (const std::string folder : {"src", "src/deep/er"}) {
    SCOPED_TRACE(folder);
    (void)std::system(("rm -rf " + vexatest::Quote(dir_ + "/out")).c_str());
    Outcome build = Shell("cd " + folder + " && " + vexa + " build app");
    EXPECT_EQ(build.code, 0) << build.out;
    EXPECT_EQ(Shell("ls out").out, "app\n") << "the output is the project's";
    Outcome run = Shell("cd " + folder + " && " + vexa + " run app 2>&1");
    EXPECT_EQ(run.code, 7);
    EXPECT_EQ(run.out, " 42\n");
    Outcome meta = Shell("cd " + folder + " && " + vexa + " metadata");
    EXPECT_EQ(meta.code, 0);
    EXPECT_EQ(meta.out.rfind("{\"package\":\"demo\",", 0), 0u) << meta.out;
  }
  // A folder with a project file of its own is that project.
  Write("src/deep/project.toml", "[package]\nname = \"inner\"\n\n[target.solo]\nsources = [\"solo.vexa\"]\n");
  Write("src/deep/solo.vexa", "print \"solo\"\n");
  Outcome inner = Shell("cd src/deep/er && " + vexa + " run 2>&1");
  EXPECT_EQ(inner.code, 0);
  EXPECT_EQ(inner.out, "solo\n");
}

// The folders a project's switches name are the project's too: an include
// folder given as '-i inc' is the project's inc/ from a sub-folder as well,
// not one of the same name below the folder the command runs in.
TEST_F(ProjectCommandsTest, ASwitchFolderOfTheProjectIsItsOwnFromASubFolder) {
  ASSERT_EQ(std::system(("mkdir -p " + vexatest::Quote(dir_ + "/inc") + " " + vexatest::Quote(dir_ + "/tools/inc"))
                            .c_str()),
            0);
  Write("project.toml", "[package]\nname = \"demo\"\n\n[target.app]\nmain = \"main.vexa\"\noptions = ['-i', 'inc']\n\n"
                        "[profile.checked]\noptions = ['-i inc', '-e']\n");
  Write("main.vexa", "#Include \"word.bi\"\nPrint WORD\n");
  Write("inc/word.bi", "Const WORD = \"the project's\"\n");
  Write("tools/inc/word.bi", "Const WORD = \"a sub-folder's\"\n");
  const std::string vexa =
      "env VEXA_CLANG= XDG_CACHE_HOME=" + vexatest::Quote(dir_ + ".cache") + " " + vexatest::Quote(VEXA_EXE);
  for (const std::string profile : {"none", "checked"}) {
    SCOPED_TRACE(profile);
    Outcome top = Shell(vexa + " run --profile " + profile);
    EXPECT_EQ(top.out, "the project's\n");
    Outcome below = Shell("cd tools && " + vexa + " run --profile " + profile);
    EXPECT_EQ(below.code, 0) << below.out;
    EXPECT_EQ(below.out, "the project's\n");
  }
}

// A project file written with capitals, as New Project writes one for a
// folder named Calc: its tables are read lower-cased, and the names a user
// (or the IDE, from the table's header) gives are matched the same way.
TEST_F(ProjectCommandsTest, TargetAndProfileNamesMatchWhateverTheirCase) {
  Write("project.toml", "[package]\nname = 'Calc'\n\n[target.Calc]\nkind = \"exe\"\n"
                        "sources = [\"main.vexa\", \"lib.vexa\"]\n\n[profile.Debug]\ndebug = true\n");
  Outcome run = Cmd({"run", "Calc", "--manifest", dir_, "--profile", "DEBUG"});
  EXPECT_EQ(run.code, 7) << run.err;
  EXPECT_EQ(run.out, " 42\n");
  Outcome build = Cmd({"build", "CALC", "--profile", "none"});
  EXPECT_EQ(build.code, 0) << build.err;
  // Named twice, in any case, it is one target: built once, run once.
  Outcome twice = Cmd({"run", "calc", "Calc", "--profile", "none"});
  EXPECT_EQ(twice.code, 7) << twice.err;
  EXPECT_EQ(twice.out, " 42\n");
  Outcome unknown = Cmd({"build", "Calculator"});
  EXPECT_EQ(unknown.code, 1);
  EXPECT_NE(unknown.err.find("no target named 'Calculator' (targets: calc)"), std::string::npos) << unknown.err;
  Outcome noProfile = Cmd({"build", "Calc", "--profile", "Release"});
  EXPECT_EQ(noProfile.code, 1);
  EXPECT_NE(noProfile.err.find("no profile named 'release' (profiles: debug)"), std::string::npos) << noProfile.err;
}

TEST_F(ProjectCommandsTest, CleanLeavesOnlyTheSources) {
  const std::string before = Listing();
  ASSERT_EQ(Cmd({"build"}).code, 0);
  EXPECT_NE(Listing(), before);
  // A file of the user's outside the build's folder stays, and so does what
  // a link inside the output folder points at.
  Write("keep.txt", "mine");
  ASSERT_EQ(std::system(("ln -s " + vexatest::Quote(dir_ + "/keep.txt") + " " + vexatest::Quote(dir_ + "/out/link"))
                            .c_str()),
            0);
  ASSERT_EQ(Cmd({"clean"}).code, 0);
  // The link is the user's as well, and keeps out/ with it.
  EXPECT_EQ(Listing(), ".\n./keep.txt\n./lib.vexa\n./main.vexa\n./out\n./out/link\n./project.toml\n");
  ASSERT_EQ(std::remove((dir_ + "/out/link").c_str()), 0);
  ASSERT_EQ(Cmd({"build"}).code, 0);
  ASSERT_EQ(Cmd({"clean"}).code, 0);
  EXPECT_EQ(Listing(), ".\n./keep.txt\n./lib.vexa\n./main.vexa\n./project.toml\n");
}

// A pipe named as an output (a program, an object, a library, IR, assembly,
// a binding or the diagnostics file) takes the finished bytes where it is,
// in one write for one reader, and stays a pipe: the tools never see it
// as a file of theirs to open early, read back as an old archive or refuse.
TEST_F(ProjectCommandsTest, APipeNamedAsAnOutputTakesTheBytesInOneWrite) {
  Write("c.h", "struct pt { int x; long y; };\nint plus(int a, int b);\n");
  const std::string diagnostics = "vexa-diagnostics\t1\nend\t0\t0\t0\n";
  struct Case {
    std::vector<std::string> args;
    std::string begins;  // the first bytes the reader must get; all of them with `whole`
    bool whole;
  } cases[] = {
      {{"main.vexa", "lib.vexa", "-o", "pipe"}, "\x7f" "ELF", false},
      {{"build", "main.vexa", "lib.vexa", "-o", "pipe"}, "\x7f" "ELF", false},
      {{"lib.vexa", "-c", "-o", "pipe"}, "\x7f" "ELF", false},
      {{"lib.vexa", "-lib", "-o", "pipe"}, "!<arch>\n", false},
      {{"lib.vexa", "-dll", "-o", "pipe"}, "\x7f" "ELF", false},
      {{"lib.vexa", "--emit-ir", "-o", "pipe"}, "; ModuleID = 'lib.vexa'\n", false},
      {{"lib.vexa", "--emit-asm", "-o", "pipe"}, "\t.text\n", false},
      {{"-cimport", "c.h", "-cimport-out", "pipe"}, "'' Generated by vexa -cimport.", false},
      {{"lib.vexa", "-c", "-o", "lib.o", "--diagnostics-file", "pipe"}, diagnostics, true},
      {{"build", "lib.vexa", "-lib", "-o", "lib.a", "--diagnostics-file", "pipe"}, diagnostics, true},
  };
  const std::string pipe = dir_ + "/pipe";
  for (const Case& c : cases) {
    std::string what;
    for (const std::string& a : c.args) what += " " + a;
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::string got;
    int opens = 0;
    std::atomic<bool> done{false};
    // One reader, as `cat pipe > file` is: whatever comes until the first
    // writer closes.
    std::thread reader([&] {
      const int fd = open(pipe.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd >= 0) {
        ++opens;
        char buffer[65536];
        for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) got.append(buffer, static_cast<size_t>(n));
        close(fd);
      }
      done = true;
    });
    std::string command = "timeout -s KILL 300 env VEXA_CLANG= XDG_CACHE_HOME=" + vexatest::Quote(dir_ + ".cache") +
                          " " + vexatest::Quote(VEXA_EXE);
    for (const std::string& a : c.args) command += " " + vexatest::Quote(a);
    const Outcome r = Shell(command);
    // A reader that nobody wrote to is let go.
    while (!done) {
      const int fd = open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) close(fd);
      std::this_thread::yield();
    }
    reader.join();
    EXPECT_EQ(r.code, 0) << what << "\n" << r.out;
    EXPECT_EQ(opens, 1) << what;
    if (c.whole) EXPECT_EQ(got, c.begins) << what;
    else EXPECT_EQ(got.substr(0, c.begins.size()), c.begins) << what << ": " << got.size() << " bytes";
    struct stat st {};
    ASSERT_EQ(lstat(pipe.c_str(), &st), 0) << what;
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << what;
    ASSERT_EQ(std::remove(pipe.c_str()), 0);
  }
}

// A build for a pipe that Ctrl+C stops while it links leaves nothing of
// its private folder behind, and the pipe as it was.
TEST_F(ProjectCommandsTest, AnInterruptedBuildForAPipeLeavesNoPrivateFolder) {
  const std::string clang = vexa::ClangPath();
  if (clang.empty()) VX_SKIP_FOR_TOOL("clang is not installed");
  // The link (the call that names the linker) is where the key comes.
  Write("clang.sh", "#!/bin/sh\ncase \" $* \" in *\" --ld-path=\"*) kill -INT $PPID; exit 1;;\nesac\nexec " +
                        vexatest::Quote(clang) + " \"$@\"\n");
  ASSERT_EQ(chmod((dir_ + "/clang.sh").c_str(), 0755), 0);
  ASSERT_EQ(std::system(("mkdir " + vexatest::Quote(dir_ + "/tmp")).c_str()), 0);
  ASSERT_EQ(mkfifo((dir_ + "/pipe").c_str(), 0600), 0);
  const Outcome r = Shell("env VEXA_CLANG=" + vexatest::Quote(dir_ + "/clang.sh") + " TEMP=" +
                          vexatest::Quote(dir_ + "/tmp") + " " + vexatest::Quote(VEXA_EXE) +
                          " main.vexa lib.vexa -o pipe; echo \"ended $?\"");
  EXPECT_NE(r.out.find("ended 130"), std::string::npos) << r.out;
  EXPECT_EQ(Shell("ls -A tmp").out, "");
  struct stat st {};
  ASSERT_EQ(lstat((dir_ + "/pipe").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// Clean takes what vexa wrote into out/ (the programs, the test command's
// programs, the documentation pages) and leaves a file the user keeps
// there, such as the settings a program reads beside itself.
TEST_F(ProjectCommandsTest, CleanLeavesTheUsersOwnFilesInTheOutputFolder) {
  WriteShapesModules();
  Write("main_test.vexa", "#Import \"std/testing\"\nTest \"adds\"\n  testing.Check(1 + 1 = 2, \"sum\")\nEnd Test\n");
  ASSERT_EQ(Cmd({"build"}).code, 0);
  ASSERT_EQ(std::system(("mkdir " + vexatest::Quote(dir_ + "/out/notes")).c_str()), 0);
  Write("out/app.ini", "colour = blue\n");
  Write("out/notes/todo.txt", "ship it\n");
  const Outcome test = Cmd({"test"});
  ASSERT_EQ(test.code, 0) << test.out << test.err;
  const Outcome doc = Cmd({"doc"});
  ASSERT_EQ(doc.code, 0) << doc.err;
  const std::string built = Listing();
  for (const char* file : {"./out/app\n", "./out/libtwice.a\n", "./out/test/tests\n", "./out/doc/index.html\n",
                           "./out/doc/demo.shapes.md\n"})
    ASSERT_NE(built.find(file), std::string::npos) << built;
  const Outcome clean = Cmd({"clean"});
  EXPECT_EQ(clean.code, 0) << clean.err;
  EXPECT_EQ(Listing(), ".\n./lib.vexa\n./main.vexa\n./main_test.vexa\n./out\n./out/app.ini\n./out/notes\n"
                       "./out/notes/todo.txt\n./project.toml\n./shapes\n./shapes/shapes.vexa\n./shapes/util\n"
                       "./shapes/util/util.vexa\n");
  EXPECT_EQ(vexatest::ReadAll(dir_ + "/out/app.ini"), "colour = blue\n");
}

// A program's runtime libraries go beside it and into each of its copy
// folders, also when another target of the command placed the same ones
// first. Cleaning one target takes its files and leaves those the other
// still needs; cleaning all leaves nothing of the builds.
TEST_F(ProjectCommandsTest, EachTargetGetsItsRuntimeFilesAndCleanTakesThem) {
  Write("project.toml", "[package]\nname = \"demo\"\n\n[target.one]\nmain = \"one.vexa\"\ncopy_to = [\"dist1\"]\n\n"
                        "[target.two]\nmain = \"two.vexa\"\ncopy_to = [\"dist2\"]\n");
  for (const char* name : {"one.vexa", "two.vexa"}) Write(name, "#Import \"vendor/vxControls/vxApp\"\nPrint \"hi\"\n");
  ASSERT_EQ(std::remove((dir_ + "/main.vexa").c_str()), 0);
  ASSERT_EQ(std::remove((dir_ + "/lib.vexa").c_str()), 0);
  const Outcome build = Cmd({"build"});
  ASSERT_EQ(build.code, 0) << build.err;
  const std::string built = Listing();
  for (const char* folder : {"./out/", "./dist1/", "./dist2/"})
    EXPECT_NE(built.find(std::string(folder) + "libvxcontrols.so.1\n"), std::string::npos) << folder << "\n" << built;
  ASSERT_EQ(Cmd({"clean", "one"}).code, 0);
  const std::string afterOne = Listing();
  for (const char* file : {"./out/two\n", "./out/libvxcontrols.so.1\n", "./dist2/two\n", "./dist2/libvxcontrols.so.1\n"})
    EXPECT_NE(afterOne.find(file), std::string::npos) << file << afterOne;
  for (const char* gone : {"./out/one\n", "./dist1"}) EXPECT_EQ(afterOne.find(gone), std::string::npos) << afterOne;
  ASSERT_EQ(Cmd({"clean"}).code, 0);
  EXPECT_EQ(Listing(), ".\n./one.vexa\n./project.toml\n./two.vexa\n");
}

// A file of the user's named out stands where the build's folder would:
// the build refuses to write over it, and clean leaves it as well.
TEST_F(ProjectCommandsTest, CleanLeavesAFileWhereTheOutputFolderWouldBe) {
  Write("out", "my notes\n");
  const Outcome build = Cmd({"build"});
  EXPECT_NE(build.code, 0);
  EXPECT_NE(build.err.find("error VXA0197: 'out"), std::string::npos) << build.err;
  const Outcome clean = Cmd({"clean"});
  EXPECT_EQ(clean.code, 0) << clean.err;
  EXPECT_EQ(vexatest::ReadAll(dir_ + "/out"), "my notes\n");
}

// Cleaning a root takes the program a build of it writes, and nothing
// else of that name: notes beside notes.vexa are the user's.
// What a clean cannot remove stays and is said, once, and the clean fails:
// an old program left behind would pass for a fresh build. As root a
// folder's permissions stop nothing, so out/ is mounted read-only in a
// mount namespace of the clean's own.
TEST_F(ProjectCommandsTest, CleanSaysWhatItCannotRemove) {
  const std::string readOnly = "unshare --mount --propagation private sh -c 'mount --bind out out && "
                               "mount -o remount,bind,ro out && exec \"$0\" \"$@\"' ";
  ASSERT_EQ(std::system(("mkdir -p " + vexatest::Quote(dir_ + "/out")).c_str()), 0);
  if (Shell(readOnly + "true").code != 0) GTEST_SKIP() << "no read-only bind mount here (unshare, mount)";
  ASSERT_EQ(Cmd({"build"}).code, 0);
  const std::string vexa = "env VEXA_CLANG= " + vexatest::Quote(VEXA_EXE);
  const Outcome kept = Shell(readOnly + vexa + " clean");
  EXPECT_EQ(kept.code, 5);
  EXPECT_EQ(kept.out,
            "vexa-lang: error VXA0197: 'out/app': it cannot be removed: read-only\n"
            "vexa-lang: error VXA0197: 'out/libtwice.a': it cannot be removed: read-only\n");
  EXPECT_EQ(access((dir_ + "/out/app").c_str(), F_OK), 0);
  const Outcome one = Shell(readOnly + vexa + " clean app");
  EXPECT_EQ(one.code, 5);
  EXPECT_EQ(one.out, "vexa-lang: error VXA0197: 'out/app': it cannot be removed: read-only\n");
  // Without the mount the same clean takes it all.
  const Outcome clean = Cmd({"clean"});
  EXPECT_EQ(clean.code, 0) << clean.err;
  EXPECT_NE(access((dir_ + "/out").c_str(), F_OK), 0);
}

TEST_F(ProjectCommandsTest, CleaningARootTakesItsProgramAndNothingElse) {
  Write("main", "my notes, not a program\n");
  EXPECT_EQ(Cmd({"clean", "main.vexa", "lib.vexa"}).code, 0);
  EXPECT_EQ(vexatest::ReadAll(dir_ + "/main"), "my notes, not a program\n");
  ASSERT_EQ(std::remove((dir_ + "/main").c_str()), 0);
  ASSERT_EQ(Cmd({"build", "main.vexa", "lib.vexa"}).code, 0);
  ASSERT_EQ(access((dir_ + "/main").c_str(), X_OK), 0);
  EXPECT_EQ(Cmd({"clean", "main.vexa", "lib.vexa"}).code, 0);
  EXPECT_NE(access((dir_ + "/main").c_str(), F_OK), 0);
}

// The folders a build made for its output and its copies go with them; a
// folder that holds a file of the user's stays, with that file.
TEST_F(ProjectCommandsTest, CleanTakesTheFoldersTheBuildMadeForItsFiles) {
  Write("project.toml", "[package]\nname = \"demo\"\n\n[target.app]\nsources = [\"main.vexa\", \"lib.vexa\"]\n"
                        "output = \"bin/x64/app\"\ncopy_to = [\"dist\", \"pack/dist\"]\n");
  const std::string before = Listing();
  ASSERT_EQ(Cmd({"build"}).code, 0);
  const std::string built = Listing();
  for (const char* file : {"./bin/x64/app\n", "./dist/app\n", "./pack/dist/app\n"})
    ASSERT_NE(built.find(file), std::string::npos) << built;
  ASSERT_EQ(Cmd({"clean"}).code, 0);
  EXPECT_EQ(Listing(), before);

  ASSERT_EQ(Cmd({"build"}).code, 0);
  Write("dist/readme.txt", "mine");
  ASSERT_EQ(std::system(("mkdir " + vexatest::Quote(dir_ + "/bin/x64/keep")).c_str()), 0);
  ASSERT_EQ(Cmd({"clean"}).code, 0);
  EXPECT_EQ(Listing(), ".\n./bin\n./bin/x64\n./bin/x64/keep\n./dist\n./dist/readme.txt\n./lib.vexa\n./main.vexa\n"
                       "./project.toml\n");
}

// A file given as a root whose bytes are no source text, such as the
// program `vexa run` built beside its source, is refused before the build:
// the compiler would read it as a page of invalid text. It is left as it is.
TEST_F(ProjectCommandsTest, AProgramOrBinaryFileGivenAsASourceIsRefused) {
  Write("project.toml", "[package]\nname = \"demo\"\n\n[target.app]\nsources = [\"main.vexa\", \"lib.vexa\"]\n"
                        "main = \"main\"\noutput = \"main\"\n");
  ASSERT_EQ(Cmd({"build"}).code, 0);
  // The main key's older form names the module that owns main, here the
  // program's own name: the program is not taken for that source.
  Outcome again = Cmd({"build", "--options", "-v"});
  ASSERT_EQ(again.code, 0) << again.err;
  EXPECT_NE(again.out.find("link: main is up to date"), std::string::npos) << again.out;
  const std::string program = vexatest::ReadAll(dir_ + "/main");
  ASSERT_EQ(program.compare(0, 4, "\x7f" "ELF"), 0);
  Write("data.bin", std::string("\x01\x02\0\x03", 4));
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const std::string notProgram =
      "vexa-lang: error VXA0197: 'main': it is a built program or library, not a source file\n";
  const Case cases[] = {
      {{"run", "main"}, notProgram},
      {{"build", "main"}, notProgram},
      {{"check", "main"}, notProgram},
      {{"clean", "main"}, notProgram},
      {{"run", "data.bin"}, "vexa-lang: error VXA0197: 'data.bin': it holds binary data, not source text\n"},
  };
  for (const bool project : {true, false}) {
    if (!project) {
      ASSERT_EQ(std::remove((dir_ + "/project.toml").c_str()), 0);
    }
    for (const Case& c : cases) {
      SCOPED_TRACE(c.args[0] + " " + c.args[1] + (project ? " in the project" : " without a project"));
      Outcome r = Cmd(c.args);
      EXPECT_EQ(r.code, 1);
      EXPECT_EQ(r.err, c.err);
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(vexatest::ReadAll(dir_ + "/main"), program);
    }
  }
  // A source without an extension is still one, and clean leaves it: a
  // build would not have written over it.
  Write("script", "print 5\n");
  Outcome built = Cmd({"build", "script"});
  EXPECT_NE(built.err.find("VXA0197: 'script': it is an input of this build"), std::string::npos) << built.err;
  ASSERT_EQ(Cmd({"clean", "script"}).code, 0);
  EXPECT_EQ(vexatest::ReadAll(dir_ + "/script"), "print 5\n");
}

TEST_F(ProjectCommandsTest, DocDocumentsTheModulesTheTargetsImport) {
  WriteShapesModules();
  const Outcome r = Cmd({"doc"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string listing = Listing();
  for (const char* file : {"./out/doc/demo.shapes.md", "./out/doc/demo.shapes.html", "./out/doc/.parts/demo.shapes.json",
                           "./out/doc/.parts/demo.shapes.idx", "./out/doc/demo.shapes.util.md"})
    EXPECT_NE(listing.find(std::string(file) + "\n"), std::string::npos) << file << "\n" << listing;
  // The targets' own sources are no module, and nothing else is built.
  EXPECT_EQ(listing.find("demo.main"), std::string::npos) << listing;
  EXPECT_EQ(listing.find("./out/app"), std::string::npos) << listing;
  // The list of modules and the search script every page links to are
  // beside the pages, and name each module and its items.
  const std::string index = vexatest::ReadAll(dir_ + "/out/doc/index.html");
  for (const char* link : {"<a href=\"demo.shapes.html\"><code>demo/shapes</code></a>",
                           "<a href=\"demo.shapes.util.html\"><code>demo/shapes/util</code></a>"})
    EXPECT_NE(index.find(link), std::string::npos) << link << "\n" << index;
  const std::string search = vexatest::ReadAll(dir_ + "/out/doc/search.js");
  EXPECT_EQ(search.rfind("window.VEXA_DOC_INDEX=[", 0), 0u) << search;
  EXPECT_NE(search.find("{\"n\":\"shapes.Sides\",\"u\":\"demo.shapes.html#sides\",\"k\":\"function\","
                        "\"m\":\"demo.shapes\"}"),
            std::string::npos)
      << search;
  for (const char* page : {"demo.shapes.html", "demo.shapes.util.html"}) {
    const std::string html = vexatest::ReadAll(dir_ + "/out/doc/" + page);
    EXPECT_NE(html.find("<a href=\"index.html\">"), std::string::npos) << page;
    EXPECT_NE(html.find("<script src=\"search.js\">"), std::string::npos) << page;
  }
  // Each page's import line is one a file of the project can use as it is.
  const struct {
    const char* page;
    const char* import;
    const char* use;
  } pages[] = {
      {"demo.shapes.md", "#import \"demo/shapes\"", "print shapes.Sides()\n"},
      {"demo.shapes.util.md", "#import \"demo/shapes/util\"", "print util.Four()\n"},
  };
  for (const auto& p : pages) {
    const std::string md = vexatest::ReadAll(dir_ + "/out/doc/" + p.page);
    const size_t start = md.find('\n') + 1;
    EXPECT_EQ(md.substr(start, md.find('\n', start) - start), std::string("`") + p.import + "`") << md;
    Write("use.vexa", std::string(p.import) + "\n" + p.use);
    const Outcome use = Cmd({"build", "use.vexa"});
    EXPECT_EQ(use.code, 0) << p.page << "\n" << use.err;
  }
}

// A second doc run after the project changed documents the project as it
// is now: a renamed procedure under its new name only, a module that was
// taken out nowhere (no page, no record, no entry in the list of modules or
// the search script). What else the folder holds is the user's and stays;
// documenting one folder by name leaves the other modules' pages alone.
TEST_F(ProjectCommandsTest, DocAgainAfterAnEditLeavesNothingOfTheOldProject) {
  WriteShapesModules();
  ASSERT_EQ(Cmd({"doc"}).code, 0);
  ASSERT_NE(Listing().find("./out/doc/demo.shapes.util.html\n"), std::string::npos) << Listing();
  Write("out/doc/notes.md", "mine\n");

  Write("shapes/shapes.vexa", "#module \"shapes\"\n' Shapes.\n"
                              "public function Corners() as integer\n  return 4\nend function\n");
  ASSERT_EQ(std::system(("rm -r " + vexatest::Quote(dir_ + "/shapes/util")).c_str()), 0);
  Write("main.vexa", std::string("#import \"./shapes\"\nprint shapes.Corners()\n") + kMain);
  const Outcome again = Cmd({"doc"});
  ASSERT_EQ(again.code, 0) << again.err;
  const std::string listing = Listing();
  EXPECT_EQ(listing.find("demo.shapes.util"), std::string::npos) << listing;
  for (const char* file : {"./out/doc/demo.shapes.md", "./out/doc/demo.shapes.html", "./out/doc/.parts/demo.shapes.json",
                           "./out/doc/.parts/demo.shapes.idx", "./out/doc/index.html", "./out/doc/search.js"})
    EXPECT_NE(listing.find(std::string(file) + "\n"), std::string::npos) << file << "\n" << listing;
  EXPECT_EQ(vexatest::ReadAll(dir_ + "/out/doc/notes.md"), "mine\n");
  for (const char* file : {"demo.shapes.md", "demo.shapes.html", "index.html", "search.js", ".parts/demo.shapes.idx",
                           ".parts/demo.shapes.json"}) {
    const std::string text = vexatest::ReadAll(dir_ + "/out/doc/" + file);
    EXPECT_EQ(text.find("Sides"), std::string::npos) << file << "\n" << text;
    EXPECT_EQ(text.find("util"), std::string::npos) << file << "\n" << text;
  }
  EXPECT_NE(vexatest::ReadAll(dir_ + "/out/doc/search.js").find("\"n\":\"shapes.Corners\""), std::string::npos);

  // A folder documented by name: the pages of the other modules stay.
  ASSERT_EQ(std::system(("mkdir -p " + vexatest::Quote(dir_ + "/extra")).c_str()), 0);
  Write("extra/extra.vexa", "#module \"extra\"\npublic const ONE = 1\n");
  const Outcome named = Cmd({"doc", "extra"});
  ASSERT_EQ(named.code, 0) << named.err;
  EXPECT_NE(Listing().find("./out/doc/demo.extra.md\n"), std::string::npos) << Listing();
  EXPECT_NE(Listing().find("./out/doc/demo.shapes.md\n"), std::string::npos) << Listing();
}

// An import that finds no module is the doc command's failure, said as
// the build says it, never "nothing to document" and a success.
TEST_F(ProjectCommandsTest, DocFailsWhenATargetsImportFindsNoModule) {
  Write("main.vexa", std::string("#import \"./nosuch\"\n") + kMain);
  const Outcome r = Cmd({"doc"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("error VXA0140: cannot find module './nosuch'"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("VXA1209"), std::string::npos) << r.err;
}

// Nor is an import the build cannot read (a module named by a keyword, a
// word after the path): doc fails as the build would, and says why once.
TEST_F(ProjectCommandsTest, DocFailsWhenATargetsImportCannotBeRead) {
  ASSERT_EQ(std::system(("mkdir -p " + vexatest::Quote(dir_ + "/Lib")).c_str()), 0);
  Write("Lib/lib.vexa", "#module \"Lib\"\n' Asks.\npublic function Ask() as integer\n  return 1\nend function\n");
  for (const char* import : {"#import \"./Lib\"\n", "#import \"./Lib\" junk\n"}) {
    SCOPED_TRACE(import);
    Write("main.vexa", std::string(import) + kMain);
    const Outcome r = Cmd({"doc"});
    EXPECT_EQ(r.code, 1);
    const size_t at = r.err.find("error VXA0364: malformed '#import'");
    EXPECT_NE(at, std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("VXA0364", at + 14), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("VXA1209"), std::string::npos) << r.err;
  }
}

TEST_F(ProjectCommandsTest, DocWithNoModuleToDocumentSaysSo) {
  const Outcome r = Cmd({"doc"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("warning VXA1209: no module directories to document in "), std::string::npos) << r.err;
  EXPECT_EQ(Listing().find("./out/doc"), std::string::npos);
}

// A package of modules alone, with no target (one that others depend
// on): doc documents its modules and metadata lists them, clean takes its
// out/ folder, and build, run and check say that there is nothing to
// build, not that there are no input files.
TEST_F(ProjectCommandsTest, APackageWithoutTargetsIsDocumentedAndCleaned) {
  Write("project.toml", "[package]\nname = \"demo\"\n");
  (void)std::system(("mkdir -p " + vexatest::Quote(dir_ + "/lib/strs")).c_str());
  Write("lib/strs/strs.vexa",
        "#module \"strs\"\npublic function twice(byval s as string) as string\n  return s & s\nend function\n");
  const Outcome doc = Cmd({"doc"});
  EXPECT_EQ(doc.code, 0) << doc.err;
  EXPECT_EQ(doc.err, "");
  EXPECT_NE(vexatest::ReadAll(dir_ + "/out/doc/demo.lib.strs.md").find("twice"), std::string::npos);
  const Outcome meta = Cmd({"metadata"});
  EXPECT_EQ(meta.code, 0) << meta.err;
  EXPECT_NE(meta.out.find("\"targets\":[],"), std::string::npos) << meta.out;
  EXPECT_NE(meta.out.find("\"modules\":[\"lib/strs\"]"), std::string::npos) << meta.out;
  const Outcome clean = Cmd({"clean"});
  EXPECT_EQ(clean.code, 0) << clean.err;
  EXPECT_EQ(Listing().find("./out"), std::string::npos);
  for (const char* command : {"build", "run", "check"}) {
    const Outcome r = Cmd({command});
    EXPECT_EQ(r.code, 2) << command;
    EXPECT_EQ(r.err, "vexa-lang: error VXA0144: malformed manifest: project.toml: it has no [target.<name>] table, "
                     "so there is nothing to build; add one, or name the sources to build\n")
        << command;
  }
}

// A folder named to a command that builds is a module: a plain folder is
// said to be none, not met by the compiler as a build it cannot make (nor
// documented as a module without files, its test files aside); a module
// is checked on its own.
TEST_F(ProjectCommandsTest, AFolderNamedToABuildIsAModuleOrIsSaidToBeNone) {
  ASSERT_EQ(std::system(("mkdir -p " + vexatest::Quote(dir_ + "/tools")).c_str()), 0);
  Write("tools/tools_test.vexa", "#import \"std/testing\"\ntest \"tools\"\nend test\n");
  for (const char* command : {"build", "run", "check", "doc", "clean"}) {
    SCOPED_TRACE(command);
    Outcome r = Cmd({command, "tools"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err,
              "vexa-lang: error VXA1210: 'tools' is not a module directory: none of its source files begins with "
              "'#module'\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(Shell("ls -d out 2>/dev/null || true").out, "") << "nothing is built";
  }
  // A module folder is checked alone, as a unit of its own, and nothing is
  // written.
  ASSERT_EQ(std::system(("mkdir -p " + vexatest::Quote(dir_ + "/shapes")).c_str()), 0);
  Write("shapes/shapes.vexa", "#Module \"shapes\"\nPublic Function Sides() As Integer\n  Return 4\nEnd Function\n");
  const std::string before = Listing();
  Outcome good = Cmd({"check", "shapes"});
  EXPECT_EQ(good.code, 0) << good.err;
  EXPECT_EQ(good.err, "");
  Write("shapes/edges.vexa", "#Module \"shapes\"\nPublic Function Edges() As Integer\n  Return Sidez()\nEnd Function\n");
  Outcome bad = Cmd({"check", "shapes"});
  EXPECT_EQ(bad.code, 1);
  EXPECT_NE(bad.err.find("edges.vexa(3,10): error VXA0743: 'Sidez' is not declared"), std::string::npos) << bad.err;
  (void)std::remove((dir_ + "/shapes/edges.vexa").c_str());
  EXPECT_EQ(Listing(), before) << "a check writes nothing";
}

TEST_F(ProjectCommandsTest, CheckReportsWithoutWritingAnything) {
  Write("main.vexa", "print missingname\n");
  const std::string before = Listing();
  Outcome r = Cmd({"check", "--message-format", "json"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("missingname"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("\"status\":\"failed\""), std::string::npos) << r.out;
  EXPECT_EQ(Listing(), before);
  // What only the lowering finds (a construct it cannot translate yet) is
  // reported too, with the internal-failure exit code, and nothing written.
  // No program is known to reach it, so the lowering is told to decline
  // the statement on line 14 (a procedure declaration in the runtime
  // prelude, no statement there).
  Write("main.vexa",
        "type T\n  s as string\nend type\ntype Outer\n  type Inner\n    k as integer\n  end type\n"
        "  w as Inner\nend type\nsub f()\n  dim o(2) as integer\n  o(0) = 1\n  print o(0)\n"
        "  o(1) = 3\nend sub\nf()\n");
  const std::string unchanged = Listing();
  Outcome lowering = Cmd({"check"}, "VEXA_TEST_DECLINE_LINE=14");
  EXPECT_EQ(lowering.code, 4);
  EXPECT_NE(lowering.err.find("main.vexa(14,3): error VXA0994"), std::string::npos) << lowering.err;
  EXPECT_EQ(Listing(), unchanged);
}

// spawn needs std/tasks imported by the file it stands in: one source of
// a target importing it does not do for another, which is told so rather
// than about a generated name.
TEST_F(ProjectCommandsTest, SpawnWithoutItsFilesOwnImportIsSaid) {
  Write("main.vexa", "#Import \"std/tasks\"\nDeclare Sub Go()\nGo()\ntasks.WaitAll()\n");
  Write("lib.vexa", "Sub Hello(ByVal n As Integer)\n  Print n\nEnd Sub\nSub Go()\n  Spawn Hello(1)\nEnd Sub\n");
  Outcome r = Cmd({"check", "app"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("lib.vexa(5,3): error VXA0423: 'spawn' needs '#import \"std/tasks\"' in this file (and -mt)"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find("__vxa_mod_std_tasks"), std::string::npos) << r.err;
}

// A build that fails leaves no empty output folders behind; folders that
// were there before stay.
TEST_F(ProjectCommandsTest, AFailedBuildLeavesNoEmptyOutputFolder) {
  Write("main.vexa", "print missingname\n");
  const std::string before = Listing();
  Outcome r = Cmd({"build", "app"});
  EXPECT_NE(r.code, 0);
  EXPECT_EQ(Listing(), before) << r.err;
  Write("out/keep.txt", "mine\n");
  const std::string withOut = Listing();
  EXPECT_NE(Cmd({"build", "app"}).code, 0);
  EXPECT_EQ(Listing(), withOut);
}

// A root built with -o into folders not there yet: the build makes them,
// as it makes a target's, and a build that fails takes them away again.
TEST_F(ProjectCommandsTest, ARootsOutputFolderIsMadeByTheBuild) {
  Outcome ran = Cmd({"run", "main.vexa", "lib.vexa", "-o", "bin/sub dir/app"});
  EXPECT_EQ(ran.code, 7) << ran.err;
  EXPECT_EQ(ran.out, " 42\n");
  EXPECT_EQ(access((dir_ + "/bin/sub dir/app").c_str(), X_OK), 0);
  Write("main.vexa", "print missingname\n");
  const std::string before = Listing();
  Outcome failed = Cmd({"build", "main.vexa", "-o", "new/app"});
  EXPECT_EQ(failed.code, 1);
  EXPECT_EQ(Listing(), before) << failed.err;
}

TEST_F(ProjectCommandsTest, TestBuildsTheTestFilesIntoOneProgramAndRunsIt) {
  Write("a_test.vexa",
        "#import \"std/testing\"\n"
        "declare function twice(byval n as integer) as integer\n"
        "test \"twice doubles\"\n  testing.Check(twice(2) = 4, \"twice(2)\")\nend test\n"
        "test \"twice of zero\"\n  print \"a test ran\"\n  testing.Check(twice(0) = 0, \"twice(0)\")\nend test\n");
  Write("b_test.vexa", "print \"not a test\"\n");
  Outcome built = Cmd({"test", "--no-run", "app"});
  ASSERT_EQ(built.code, 0) << built.err;
  EXPECT_EQ(built.out, "");
  // A test file without std/testing is named, and left out.
  EXPECT_NE(built.err.find("VXA1204: 'b_test.vexa' is named like a test file but does not import "
                           "std/testing; it is not run"),
            std::string::npos)
      << built.err;
  // The tests run where their blocks stand, the program's own code with
  // them; the command's exit code is the tests' result, not the program's
  // end code.
  Outcome ran = Cmd({"test", "app"});
  EXPECT_EQ(ran.code, 0) << ran.err;
  EXPECT_EQ(ran.out, "ok   twice doubles\na test ran\nok   twice of zero\n 42\ntest result: 2 passed, 0 failed\n");
  Outcome one = Cmd({"test", "app", "--filter", "zero"});
  EXPECT_EQ(one.out, "a test ran\nok   twice of zero\n 42\ntest result: 1 passed, 0 failed\n") << one.err;
  // A failing check fails its test, says where, and fails the program.
  Write("a_test.vexa",
        "#import \"std/testing\"\n"
        "test \"arithmetic\"\n  testing.Check(1 + 1 = 3, \"one and one\")\nend test\n");
  Outcome failed = Cmd({"test", "app"});
  EXPECT_EQ(failed.code, 1) << failed.err;
  EXPECT_NE(failed.out.find("  check failed: one and one\nFAIL arithmetic (" + dir_ + "/a_test.vexa:2)\n"),
            std::string::npos)
      << failed.out;
  EXPECT_NE(failed.out.find("test result: 0 passed, 1 failed\n"), std::string::npos);
  // Outside a test build the blocks are left out.
  Outcome plain = Cmd({"run", "app"});
  EXPECT_EQ(plain.out, " 42\n");
}

// A program holds one main: each target with a program of its own is
// tested in a program of its own, with the library targets' sources and
// the project's tests, and no other program's main code runs in its tests.
TEST_F(ProjectCommandsTest, EachProgramTargetIsTestedWithItsOwnCodeOnly) {
  Write("project.toml", "[package]\nname = \"demo\"\n\n[target.app]\nmain = \"main.vexa\"\n\n"
                        "[target.twice]\nkind = \"lib\"\nsources = [\"lib.vexa\"]\n\n"
                        "[target.tool]\nmain = \"tool.vexa\"\n");
  Write("main.vexa", "Print \"app's main\"\n");
  Write("tool.vexa", "#Import \"std/testing\"\nPrint \"tool's main\"\nTest \"tool's own\"\nEnd Test\n");
  Write("a_test.vexa", "#Import \"std/testing\"\nDeclare Function twice(ByVal n As Integer) As Integer\n"
                       "Test \"twice\"\n  testing.Check(twice(2) = 4, \"twice(2)\")\nEnd Test\n");
  Write("b_test.vexa", "Print \"not a test\"\n");
  Outcome all = Cmd({"test"});
  EXPECT_EQ(all.code, 0) << all.err;
  EXPECT_EQ(all.out,
            "target app\nok   twice\napp's main\ntest result: 1 passed, 0 failed\n"
            "target tool\nok   twice\ntool's main\nok   tool's own\ntest result: 2 passed, 0 failed\n");
  // What the runs share is said once.
  EXPECT_EQ(all.err, "vexa-lang: note VXA1204: 'b_test.vexa' is named like a test file but does not import "
                     "std/testing; it is not run\n");
  Outcome foreign = Cmd({"test", "-target", "linux-arm64"});
  EXPECT_EQ(foreign.code, 1);
  EXPECT_EQ(foreign.err, "vexa-lang: error VXA1205: tests built for linux-arm64 cannot run on this host; add --no-run "
                         "to build them only\n");
  EXPECT_EQ(foreign.out, "");
  // Named with the library, a target is the one run.
  Outcome tool = Cmd({"test", "tool", "twice"});
  EXPECT_EQ(tool.code, 0) << tool.err;
  EXPECT_EQ(tool.out, "ok   twice\ntool's main\nok   tool's own\ntest result: 2 passed, 0 failed\n");
  // A run that fails fails the command; the other still runs.
  Write("main.vexa", "#Import \"std/testing\"\nTest \"app's own\"\n  testing.Check(1 = 2, \"one is two\")\n"
                     "End Test\n");
  Outcome failed = Cmd({"test"});
  EXPECT_EQ(failed.code, 1) << failed.err;
  EXPECT_NE(failed.out.find("FAIL app's own"), std::string::npos) << failed.out;
  EXPECT_NE(failed.out.find("target tool\nok   twice\ntool's main\nok   tool's own\n"), std::string::npos)
      << failed.out;
}

// A filter is the command's: a test that only one target's program holds
// is found, and the other program, which ran none, does not fail the run.
// A filter that no program's test matches is said once.
TEST_F(ProjectCommandsTest, AFilterOfSeveralProgramsIsJudgedOverAllOfThem) {
  Write("project.toml", "[package]\nname = \"demo\"\n\n[target.app]\nmain = \"main.vexa\"\n\n"
                        "[target.tool]\nmain = \"tool.vexa\"\n");
  Write("main.vexa", "Print \"app's main\"\n");
  Write("tool.vexa", "#Import \"std/testing\"\nPrint \"tool's main\"\nTest \"Tool's Own\"\nEnd Test\n");
  Write("a_test.vexa", "#Import \"std/testing\"\nTest \"shared\"\nEnd Test\n");
  Outcome own = Cmd({"test", "--filter", "TOOL"});
  EXPECT_EQ(own.code, 0) << own.err;
  EXPECT_EQ(own.out,
            "target app\napp's main\ntest result: 0 passed, 0 failed\n"
            "target tool\ntool's main\nok   Tool's Own\ntest result: 1 passed, 0 failed\n");
  EXPECT_EQ(own.err, "");
  Outcome none = Cmd({"test", "--filter", "nosuch"});
  EXPECT_EQ(none.code, 1);
  EXPECT_EQ(none.err, "vexa-lang: error VXA1212: no test's name contains 'nosuch' (--filter), so no test ran\n");
  // Built only, nothing ran: no filter was shown wrong.
  EXPECT_EQ(Cmd({"test", "--filter", "nosuch", "--no-run"}).code, 0);
  // A test that fails still fails the run under a filter.
  Write("tool.vexa", "#Import \"std/testing\"\nTest \"Tool's Own\"\n  testing.Check(1 = 2, \"one\")\nEnd Test\n");
  EXPECT_EQ(Cmd({"test", "--filter", "tool"}).code, 1);
}

// A project of libraries alone has no program to run.
TEST_F(ProjectCommandsTest, RunOfAProjectWithoutAProgramSaysWhy) {
  Write("project.toml", "[package]\nname = \"demo\"\n\n[target.twice]\nkind = \"lib\"\nsources = [\"lib.vexa\"]\n");
  Outcome r = Cmd({"run"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "vexa-lang: error VXA0168: 'vexa run' needs an exe target; 'twice' is a lib\n");
  EXPECT_EQ(access((dir_ + "/out").c_str(), F_OK), -1);
}

TEST_F(ProjectCommandsTest, MetadataAcceptsGoodProjectsAndRefusesBadOnes) {
  Outcome good = Cmd({"metadata"});
  ASSERT_EQ(good.code, 0) << good.err;
  EXPECT_NE(good.out.find("{\"package\":\"demo\""), std::string::npos);
  EXPECT_NE(good.out.find("{\"name\":\"twice\",\"kind\":\"lib\",\"sources\":[\"lib.vexa\"]"), std::string::npos)
      << good.out;
  EXPECT_NE(good.out.find("\"profiles\":[\"debug\"]"), std::string::npos);
  EXPECT_NE(good.out.find(",\"modules\":[]}"), std::string::npos) << good.out;
  // A target made by New Project names its main file, not sources.
  Write("project.toml", "[package]\nname = \"demo\"\n\n[target.app]\nmain = \"main.vexa\"\nsources = [\"lib.vexa\"]\n");
  Outcome withMain = Cmd({"metadata"});
  ASSERT_EQ(withMain.code, 0) << withMain.err;
  EXPECT_NE(withMain.out.find("{\"name\":\"app\",\"kind\":\"exe\",\"sources\":[\"lib.vexa\"],\"main\":\"main.vexa\","
                              "\"output\":\"out/app\"}"),
            std::string::npos)
      << withMain.out;
  // The modules of the project's own package that its targets import.
  ASSERT_EQ(std::system(("mkdir -p " + vexatest::Quote(dir_ + "/shapes")).c_str()), 0);
  Write("shapes/shapes.vexa", "#module \"shapes\"\npublic function Sides() as integer\n  return 4\nend function\n");
  Write("main.vexa", std::string("#import \"./shapes\"\nprint shapes.Sides()\n") + kMain);
  Outcome withModule = Cmd({"metadata"});
  ASSERT_EQ(withModule.code, 0) << withModule.err;
  EXPECT_NE(withModule.out.find(",\"modules\":[\"shapes\"]}"), std::string::npos) << withModule.out;
  // Without a project there is nothing to describe, and that is said.
  (void)std::remove((dir_ + "/project.toml").c_str());
  Outcome none = Cmd({"metadata"});
  EXPECT_EQ(none.code, 1);
  EXPECT_EQ(none.err,
            "vexa-lang: error VXA0144: malformed manifest: project.toml: there is no project.toml or vexa.toml here "
            "or in a folder above\n");
  EXPECT_EQ(none.out, "");
  // So do the commands that would work on its targets, run with nothing named.
  for (const char* command : {"build", "run", "check", "clean"}) {
    Outcome r = Cmd({command});
    EXPECT_EQ(r.code, 2) << command;
    EXPECT_EQ(r.err,
              "vexa-lang: error VXA0144: malformed manifest: project.toml: there is no project.toml or vexa.toml "
              "here or in a folder above\n")
        << command;
  }
  Write("project.toml", "[package]\nname = \"demo\"\n[target.app]\nkind = \"tool\"\n");
  Outcome bad = Cmd({"metadata"});
  EXPECT_NE(bad.code, 0);
  EXPECT_NE(bad.err.find("VXA0144"), std::string::npos) << bad.err;
  EXPECT_EQ(bad.out, "");
}

// What a build of the project refuses, metadata says as an error and fails
// with, so that a script checking its exit code learns of it; the project
// is still described as far as it could be read.
TEST_F(ProjectCommandsTest, MetadataFailsWhereABuildOfTheProjectWould) {
  struct Case {
    const char* what;
    const char* manifest;
    const char* main;
    const char* error;
  } cases[] = {
      {"a target's main file is missing", "[package]\nname = \"demo\"\n\n[target.app]\nmain = \"nofile.vexa\"\n",
       kMain, "error VXA0162: target 'app': 'nofile.vexa' not found"},
      {"an import finds no module", "[package]\nname = \"demo\"\n\n[target.app]\nmain = \"main.vexa\"\n",
       "#Import \"./nosuch\"\nprint 1\n", "error VXA0140: cannot find module './nosuch'"},
  };
  for (const Case& c : cases) {
    Write("project.toml", c.manifest);
    Write("main.vexa", c.main);
    const Outcome r = Cmd({"metadata"});
    EXPECT_EQ(r.code, 1) << c.what << "\n" << r.err;
    EXPECT_NE(r.err.find(c.error), std::string::npos) << c.what << "\n" << r.err;
    EXPECT_NE(r.out.find("{\"package\":\"demo\""), std::string::npos) << c.what << "\n" << r.out;
  }
}

// Standard output that takes nothing (a full disk behind a redirection)
// leaves the script no description or graph to read: said, and a failure.
TEST_F(ProjectCommandsTest, MetadataFailsWhenStandardOutputTakesNothing) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  for (const char* command : {"metadata", "build --print-graph"}) {
    const Outcome r = Shell("env VEXA_CLANG= XDG_CACHE_HOME=" + vexatest::Quote(dir_ + ".cache") + " " +
                            vexatest::Quote(VEXA_EXE) + " " + command + " >/dev/full");
    EXPECT_EQ(r.code, 5) << command;
    EXPECT_EQ(r.out, "vexa-lang: error VXA0112: cannot write intermediate file '<stdout>'\n") << command;
  }
}

// Metadata describes the project whatever target is named, but a name that
// is none of its targets is refused as a build refuses it.
TEST_F(ProjectCommandsTest, MetadataRefusesANameThatIsNoTarget) {
  const Outcome whole = Cmd({"metadata"});
  ASSERT_EQ(whole.code, 0) << whole.err;
  const Outcome named = Cmd({"metadata", "App"});
  EXPECT_EQ(named.code, 0) << named.err;
  EXPECT_EQ(named.out, whole.out);
  for (const char* command : {"metadata", "build"}) {
    const Outcome r = Cmd({command, "nosuch"});
    EXPECT_EQ(r.code, 1) << command;
    EXPECT_EQ(r.err, "vexa-lang: error VXA0160: no target named 'nosuch' (targets: app, twice)\n") << command;
    EXPECT_EQ(r.out, "") << command;
  }
}

TEST_F(ProjectCommandsTest, CopyToFoldersGetTheOutputAndACopyEvent) {
  Write("project.toml", "[package]\nname = \"demo\"\n\n[target.app]\nsources = [\"main.vexa\", \"lib.vexa\"]\n"
                        "copy_to = [\"dist\", \"dist2\"]\n");
  Outcome r = Cmd({"build", "--message-format", "json"});
  ASSERT_EQ(r.code, 0) << r.err;
  // The IDE runs the first copy's path.
  EXPECT_NE(r.out.find("{\"event\":\"artifact\",\"kind\":\"exe\",\"path\":\"out/app\"}\n"
                       "{\"event\":\"copy\",\"from\":\"out/app\",\"path\":\"dist/app\"}\n"
                       "{\"event\":\"copy\",\"from\":\"out/app\",\"path\":\"dist2/app\"}\n"),
            std::string::npos)
      << r.out;
  ASSERT_EQ(std::system(("cd " + vexatest::Quote(dir_) + " && ./dist/app > .ran").c_str()) >> 8, 7);
  EXPECT_EQ(vexatest::ReadAll(dir_ + "/.ran"), " 42\n");
  // A build with nothing changed writes no copy again, and still names the
  // copies for the IDE to run; one after an edit replaces them.
  struct stat before {}, after {};
  ASSERT_EQ(stat((dir_ + "/dist/app").c_str(), &before), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  Outcome again = Cmd({"build", "--message-format", "json"});
  ASSERT_EQ(again.code, 0) << again.err;
  EXPECT_NE(again.out.find("{\"event\":\"copy\",\"from\":\"out/app\",\"path\":\"dist2/app\"}\n"), std::string::npos)
      << again.out;
  ASSERT_EQ(stat((dir_ + "/dist/app").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  Write("main.vexa", "declare function twice(byval n as integer) as integer\nprint twice(5)\n");
  ASSERT_EQ(Cmd({"build"}).code, 0);
  ASSERT_EQ(std::system(("cd " + vexatest::Quote(dir_) + " && ./dist2/app > .ran").c_str()) >> 8, 0);
  EXPECT_EQ(vexatest::ReadAll(dir_ + "/.ran"), " 10\n");
  // Clean takes the copies too.
  ASSERT_EQ(Cmd({"clean"}).code, 0);
  struct stat st;
  EXPECT_NE(stat((dir_ + "/dist").c_str(), &st), 0);
  EXPECT_NE(stat((dir_ + "/dist2").c_str(), &st), 0);
  // A copy that cannot be made fails the build.
  Write("dist", "a file where the folder should be");
  Outcome blocked = Cmd({"build"});
  EXPECT_EQ(blocked.code, 5);
  EXPECT_NE(blocked.err.find("VXA0171"), std::string::npos) << blocked.err;
}


// A build replaces a file at a named output or in a copy folder only when
// nothing is there or the file is still what the target's last build
// wrote; anything else stops the build with the file named, untouched,
// also when a link leads from the project to it.
TEST_F(ProjectCommandsTest, BuildReplacesOnlyFilesItWroteItself) {
  const std::string beside = dir_ + ".beside";
  ASSERT_EQ(std::system(("mkdir -p " + vexatest::Quote(beside)).c_str()), 0);
  auto writeBeside = [&](const std::string& name, const std::string& text) {
    FILE* f = std::fopen((beside + "/" + name).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs(text.c_str(), f);
    std::fclose(f);
  };
  auto project = [&](const std::string& keys) {
    Write("project.toml", "[package]\nname = \"demo\"\n\n[target.app]\nsources = [\"main.vexa\", \"lib.vexa\"]\n" + keys);
  };
  auto refused = [&](const Outcome& r, const std::string& path, const std::string& there = "it is there") {
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find("error VXA0197: '" + path + "': " + there +
                         " and is not what this target's last build wrote; the build replaces only its own output"),
              std::string::npos)
        << r.err;
  };
  writeBeside("notes.txt", "my notes\n");
  writeBeside("app", "someone's program\n");

  // An output named outside the project, where a file is.
  project("output = '" + beside + "/notes.txt'\n");
  refused(Cmd({"build"}), beside + "/notes.txt");
  EXPECT_EQ(vexatest::ReadAll(beside + "/notes.txt"), "my notes\n");

  // A link in the project that leads to it.
  ASSERT_EQ(std::system(("mkdir -p " + vexatest::Quote(dir_ + "/bin") + " && ln -s " +
                         vexatest::Quote(beside + "/notes.txt") + " " + vexatest::Quote(dir_ + "/bin/app")).c_str()),
            0);
  project("output = 'bin/app'\n");
  refused(Cmd({"build"}), "bin/app", "it leads to '" + beside + "/notes.txt', which is there");
  EXPECT_EQ(vexatest::ReadAll(beside + "/notes.txt"), "my notes\n");

  // Where nothing is, the build writes, and it replaces its own output.
  ASSERT_EQ(std::remove((dir_ + "/bin/app").c_str()), 0);
  Outcome first = Cmd({"build"});
  ASSERT_EQ(first.code, 0) << first.err;
  Write("lib.vexa", std::string(kLib) + "\n");
  Outcome again = Cmd({"build"});
  ASSERT_EQ(again.code, 0) << again.err;
  // Once changed by someone else, it is no longer the build's.
  Write("bin/app", "edited by hand\n");
  refused(Cmd({"build"}), "bin/app");
  EXPECT_EQ(vexatest::ReadAll(dir_ + "/bin/app"), "edited by hand\n");

  // A copy folder outside the project holding a file of the output's name.
  ASSERT_EQ(std::remove((dir_ + "/bin/app").c_str()), 0);
  project("copy_to = ['" + beside + "']\n");
  refused(Cmd({"build"}), beside + "/app");
  EXPECT_EQ(vexatest::ReadAll(beside + "/app"), "someone's program\n");
  // Clean leaves it too.
  ASSERT_EQ(Cmd({"clean"}).code, 0);
  EXPECT_EQ(vexatest::ReadAll(beside + "/app"), "someone's program\n");
  // Once it is gone, the copy is made, and later builds replace it.
  ASSERT_EQ(std::remove((beside + "/app").c_str()), 0);
  ASSERT_EQ(Cmd({"build"}).code, 0);
  Write("lib.vexa", kLib);
  Outcome copied = Cmd({"build"});
  EXPECT_EQ(copied.code, 0) << copied.err;
  ASSERT_EQ(std::system(("rm -rf " + vexatest::Quote(beside)).c_str()), 0);
}

// Two builds of one target at once (two IDE windows on the project, a
// shell beside the IDE), each after an edit: both succeed, and the copy is
// the program of the last edit. A build that read the record before the
// other wrote used to put back its old record, so from then on every build
// refused the copy as a file it had not written.
TEST_F(ProjectCommandsTest, TwoBuildsAtOnceLeaveTheTargetBuildable) {
  Write("project.toml",
        "[package]\nname = \"demo\"\n\n[target.app]\nsources = [\"main.vexa\", \"lib.vexa\"]\n"
        "copy_to = ['dist']\n");
  const std::string vexa = "env VEXA_CLANG= XDG_CACHE_HOME=" + vexatest::Quote(dir_ + ".cache") +
                           " " + vexatest::Quote(VEXA_EXE) + " build";
  for (int round = 1; round <= 4; ++round) {
    SCOPED_TRACE(round);
    const std::string n = std::to_string(20 + round);
    Write("main.vexa", "declare function twice(byval n as integer) as integer\nprint twice(" + n + ")\n");
    const std::string both = "cd " + vexatest::Quote(dir_) + " && (" + vexa + " >.a 2>&1; echo $? >.ca) & (cd " +
                             vexatest::Quote(dir_) + " && " + vexa + " >.b 2>&1; echo $? >.cb) & wait";
    ASSERT_EQ(std::system(both.c_str()), 0);
    EXPECT_EQ(vexatest::ReadAll(dir_ + "/.ca"), "0\n") << vexatest::ReadAll(dir_ + "/.a");
    EXPECT_EQ(vexatest::ReadAll(dir_ + "/.cb"), "0\n") << vexatest::ReadAll(dir_ + "/.b");
  }
  Outcome later = Cmd({"build"});
  EXPECT_EQ(later.code, 0) << later.err;
  ASSERT_EQ(std::system(("cd " + vexatest::Quote(dir_) + " && timeout 60 ./dist/app >.run 2>&1").c_str()), 0);
  EXPECT_EQ(vexatest::ReadAll(dir_ + "/.run"), " 48\n");  // a positive number prints after a space
}

// The bytes a program or a module embeds are part of what the build read:
// a changed file is built again (the unit cache and the module cache alike)
// though no source changed, and the program prints the new bytes.
TEST_F(ProjectCommandsTest, AChangedEmbeddedFileIsBuiltAgain) {
  ASSERT_EQ(std::system(("mkdir -p " + vexatest::Quote(dir_ + "/shelf")).c_str()), 0);
  Write("project.toml", "[package]\nname = \"demo\"\n\n[target.main]\nsources = [\"main.vexa\"]\n");
  Write("main.vexa",
        "#import \"./shelf\"\n#embed word \"word.txt\"\n"
        "Print Chr(word(0)) & Chr(word(1)) & Chr(word(2))\nshelf.Show( )\n");
  Write("shelf/shelf.vexa",
        "#module \"shelf\"\n#embed note \"note.txt\"\n\n"
        "Public Sub Show( )\n  Print Chr(note(0)) & Chr(note(1))\nEnd Sub\n");
  Write("word.txt", "abc");
  Write("shelf/note.txt", "no");
  Outcome first = Cmd({"run"});
  ASSERT_EQ(first.code, 0) << first.err;
  EXPECT_EQ(first.out, "abc\nno\n");
  // Same sizes, so the declarations the embeds make are the same as before.
  Write("word.txt", "xyz");
  Outcome second = Cmd({"run"});
  ASSERT_EQ(second.code, 0) << second.err;
  EXPECT_EQ(second.out, "xyz\nno\n");
  Write("shelf/note.txt", "ok");
  Outcome third = Cmd({"run"});
  ASSERT_EQ(third.code, 0) << third.err;
  EXPECT_EQ(third.out, "xyz\nok\n");
}

// The default include folder is the user's to move (VEXA_INCLUDE): a
// header found in another folder is built again into the program and into
// the module, though the file read before is still there, unchanged.
TEST_F(ProjectCommandsTest, AnotherDefaultIncludeFolderIsBuiltAgain) {
  for (const char* dir : {"/shelf", "/incA", "/incB"})
    ASSERT_EQ(std::system(("mkdir -p " + vexatest::Quote(dir_ + dir)).c_str()), 0);
  Write("project.toml", "[package]\nname = \"demo\"\n\n[target.main]\nmain = \"main.vexa\"\n");
  Write("main.vexa", "#Import \"./shelf\"\n#Include \"word.bi\"\nPrint WORD; \" \"; shelf.Note()\n");
  Write("shelf/shelf.vexa", "#Module \"shelf\"\n#Include \"note.bi\"\n\n"
                            "Public Function Note() As String\n  Return NOTE_TEXT\nEnd Function\n");
  for (const char* side : {"A", "B"}) {
    Write(std::string("inc") + side + "/word.bi", std::string("Const WORD = \"word ") + side + "\"\n");
    Write(std::string("inc") + side + "/note.bi", std::string("Const NOTE_TEXT = \"note ") + side + "\"\n");
  }
  auto run = [&](const char* side) {
    return Vexa({"run"}, "VEXA_CLANG= XDG_CACHE_HOME=" + vexatest::Quote(dir_ + ".cache") +
                             " VEXA_INCLUDE=" + vexatest::Quote(dir_ + "/inc" + side));
  };
  Outcome first = run("A");
  ASSERT_EQ(first.code, 0) << first.err;
  EXPECT_EQ(first.out, "word A note A\n");
  Outcome second = run("B");
  ASSERT_EQ(second.code, 0) << second.err;
  EXPECT_EQ(second.out, "word B note B\n");
  Outcome third = run("A");
  ASSERT_EQ(third.code, 0) << third.err;
  EXPECT_EQ(third.out, "word A note A\n");
}

// A source saved while the build runs was compiled as it was when the build
// read it: its entry must record that text, so that the next build sees
// the saved one as a change. Objects made one at a time by a clang that
// saves both files on its first call stand for the user's save.
TEST_F(ProjectCommandsTest, ASourceSavedDuringTheBuildIsBuiltAgainNextTime) {
  const std::string clang = vexa::ClangPath();
  if (clang.empty()) VX_SKIP_FOR_TOOL("clang is not installed");
  ASSERT_EQ(std::system(("mkdir -p " + vexatest::Quote(dir_ + "/shelf") + " " + vexatest::Quote(dir_ + "/saved"))
                            .c_str()),
            0);
  Write("project.toml", "[package]\nname = \"demo\"\n\n[target.app]\nmain = \"main.vexa\"\n");
  auto sources = [&](const std::string& version) {
    Write("main.vexa", "#Import \"./shelf\"\nPrint \"main " + version + "\"; \" \"; shelf.Label()\n");
    Write("shelf/shelf.vexa", "#Module \"shelf\"\nPublic Function Label() As String\n  Return \"shelf " + version +
                                  "\"\nEnd Function\n");
  };
  sources("one");
  sources("two");
  const std::string saved = vexatest::ReadAll(dir_ + "/main.vexa");
  const std::string savedShelf = vexatest::ReadAll(dir_ + "/shelf/shelf.vexa");
  Write("saved/main.vexa", saved);
  Write("saved/shelf.vexa", savedShelf);
  sources("one");
  Write("clang.sh", "#!/bin/sh\ncase \" $* \" in *\" -c \"*)\n  if [ ! -e " + vexatest::Quote(dir_ + "/saved.done") +
                        " ]; then\n    touch " + vexatest::Quote(dir_ + "/saved.done") + "\n    cp " +
                        vexatest::Quote(dir_ + "/saved/main.vexa") + " " + vexatest::Quote(dir_ + "/main.vexa") +
                        "\n    cp " + vexatest::Quote(dir_ + "/saved/shelf.vexa") + " " +
                        vexatest::Quote(dir_ + "/shelf/shelf.vexa") + "\n  fi;;\nesac\nexec " + vexatest::Quote(clang) +
                        " \"$@\"\n");
  ASSERT_EQ(chmod((dir_ + "/clang.sh").c_str(), 0755), 0);
  const std::string cache = "XDG_CACHE_HOME=" + vexatest::Quote(dir_ + ".cache");
  Outcome during = Vexa({"run"}, "VEXA_JOBS=1 VEXA_CLANG=" + vexatest::Quote(dir_ + "/clang.sh") + " " + cache);
  ASSERT_EQ(during.code, 0) << during.err;
  EXPECT_EQ(during.out, "main one shelf one\n") << "the texts the build read";
  ASSERT_EQ(vexatest::ReadAll(dir_ + "/main.vexa"), saved) << "the save happened during the build";
  Outcome next = Cmd({"run"});
  ASSERT_EQ(next.code, 0) << next.err;
  EXPECT_EQ(next.out, "main two shelf two\n");
}

// The build knows its own output without its record in the user's cache:
// the record kept in out/ holds it for files in the project, so a cleared
// cache or a copy of the project with its out/ still builds; a file it did
// not write, or one outside the project, is still refused.
TEST_F(ProjectCommandsTest, BuildKnowsItsOwnOutputWhenTheCacheIsGone) {
  auto refused = [&](const Outcome& r, const std::string& path) {
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find("error VXA0197: '" + path + "': it is there and is not what this target's last build "
                         "wrote; the build replaces only its own output"),
              std::string::npos)
        << r.err;
  };
  auto clearCache = [&] { ASSERT_EQ(std::system(("rm -rf " + vexatest::Quote(dir_ + ".cache")).c_str()), 0); };
  Write("project.toml",
        "[package]\nname = \"demo\"\n\n[target.app]\nsources = [\"main.vexa\", \"lib.vexa\"]\n"
        "output = 'bin/app'\ncopy_to = ['dist']\n");
  ASSERT_EQ(Cmd({"build"}).code, 0);
  clearCache();
  Write("lib.vexa", std::string(kLib) + "\n");
  Outcome again = Cmd({"build"});
  ASSERT_EQ(again.code, 0) << again.err;
  Outcome ran = Shell("./dist/app");
  EXPECT_EQ(ran.code, 7);
  EXPECT_EQ(ran.out, " 42\n");
  // A copy of the project, its out/ with it, in another folder.
  const std::string copy = dir_ + ".copy";
  ASSERT_EQ(std::system(("cp -a " + vexatest::Quote(dir_) + " " + vexatest::Quote(copy)).c_str()), 0);
  const Outcome copied = [&] {
    const std::string cmd = "cd " + vexatest::Quote(copy) + " && env XDG_CACHE_HOME=" +
                            vexatest::Quote(copy + ".cache") + " " + vexatest::Quote(VEXA_EXE) + " build >" +
                            vexatest::Quote(copy + "/.out") + " 2>" + vexatest::Quote(copy + "/.err");
    const int status = std::system(cmd.c_str());
    return Outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, vexatest::ReadAll(copy + "/.out"),
                   vexatest::ReadAll(copy + "/.err")};
  }();
  EXPECT_EQ(copied.code, 0) << copied.err;
  ASSERT_EQ(std::system(("rm -rf " + vexatest::Quote(copy) + " " + vexatest::Quote(copy + ".cache")).c_str()), 0);
  // Changed by hand, it is not the build's, with the cache or without.
  Write("bin/app", "edited by hand\n");
  refused(Cmd({"build"}), "bin/app");
  clearCache();
  refused(Cmd({"build"}), "bin/app");
  EXPECT_EQ(vexatest::ReadAll(dir_ + "/bin/app"), "edited by hand\n");
  // The record in out/ is the project's, whoever made it: it vouches for no
  // file outside the project, even one whose bytes it names rightly.
  ASSERT_EQ(std::remove((dir_ + "/bin/app").c_str()), 0);
  ASSERT_EQ(Cmd({"build"}).code, 0);
  const std::string beside = dir_ + ".beside";
  ASSERT_EQ(std::system(("mkdir -p " + vexatest::Quote(beside) + " && cp " + vexatest::Quote(dir_ + "/bin/app") +
                         " " + vexatest::Quote(beside + "/app")).c_str()),
            0);
  const std::string record = vexatest::ReadAll(dir_ + "/out/.build/app.txt");
  const std::string hash = record.substr(0, record.find('\t'));
  ASSERT_FALSE(hash.empty()) << record;
  Write("out/.build/app.txt", record + hash + "\t../" + beside.substr(beside.rfind('/') + 1) + "/app\n" + hash + "\t" + beside + "/app\n");
  Write("project.toml",
        "[package]\nname = \"demo\"\n\n[target.app]\nsources = [\"main.vexa\", \"lib.vexa\"]\n"
        "output = '" + beside + "/app'\n");
  clearCache();
  refused(Cmd({"build"}), beside + "/app");
  ASSERT_EQ(std::system(("rm -rf " + vexatest::Quote(beside)).c_str()), 0);
}

// The project file the IDE's New Project command writes for a folder Hello
// with the main file `main`, as its lines are fixed; `extra` is put into the
// target's table, as the New Project and Project Options dialogs put keys.
std::string NewProjectText(const std::string& target, const std::string& main, const std::string& extra) {
  std::string exe = target;
  return "[package]\nname = 'Hello'\nversion = '0.1.0'\n\n[dependencies]\n"
         "# another package's folder; its modules are then #import-ed by its name:\n"
         "# ui = { path = '../ui' }\n\n"
         "[target." + target + "]\nmain = '" + main + "'\n" + extra +
         "# subsystem = 'console'                   # 'console' or 'gui' (Windows)\n"
         "# output = 'bin/" + exe + "'" + std::string(25 - exe.size(), ' ') + "# Output file name; else out/" + exe + "\n"
         "# options = ['-w', 'all']                 # Compiler switches, after the build configuration's\n"
         "# copy_to = ['dist']                      # Copy output to, after each build\n\n"
         "# Create resource file and manifest (Windows):\n"
         "# [target." + target + ".windows]\n# resources = ['" + target + ".rc']\n\n"
         "[run]\n# how vxEdit runs the program; vexa skips this table:\n"
         "# command_line = '-v'                     # its arguments (Project Options, Run Arguments)\n";
}

// `main` names the target's main source: its unit becomes the program, for
// every project text the IDE can write.
TEST_F(ProjectCommandsTest, TheMainKeyNamesTheSourceThatBecomesTheProgram) {
  struct Case {
    const char* what;
    const char* target;
    const char* main;
    const char* extra;
    const char* artifact;  // what the build writes, relative to the project
  } cases[] = {
      {"console program", "main", "main.vexa", "", "out/main"},
      {"GUI program", "main", "main.vexa", "subsystem = 'gui'\n", "out/main"},
      {"DLL", "main", "main.vexa", "kind = 'dll'\n", "out/libmain.so"},
      {"library", "main", "main.vexa", "kind = 'lib'\n", "out/libmain.a"},
      {"main file in a folder", "app", "src/app.vexa", "", "out/app"},
      {"project options", "main", "main.vexa",
       "output = 'bin/main'\noptions = ['-w', 'all']\ncopy_to = ['dist']\n", "dist/main"},
      {"main with other sources", "main", "main.vexa", "sources = ['lib.vexa', 'main.vexa']\n", "out/main"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(std::system(("rm -rf " + vexatest::Quote(dir_) + "/* && mkdir -p " + vexatest::Quote(dir_ + "/src")).c_str()), 0);
    Write("project.toml", NewProjectText(c.target, c.main, c.extra));
    Write("lib.vexa", kLib);
    const bool withSources = std::string(c.extra).find("sources") != std::string::npos;
    Write(c.main, withSources ? std::string(kMain) : std::string(kLib) + "print twice(21)\nend 7\n");
    Outcome b = Cmd({"build"});
    ASSERT_EQ(b.code, 0) << b.err;
    struct stat st;
    EXPECT_EQ(stat((dir_ + "/" + c.artifact).c_str(), &st), 0) << c.artifact;
    if (std::string(c.extra).find("kind") != std::string::npos) continue;
    Outcome r = Cmd({"run"});
    EXPECT_EQ(r.code, 7) << r.err;
    EXPECT_EQ(r.out, " 42\n");
  }
  // A main file that is not there is named, whichever the target.
  Write("project.toml", NewProjectText("main", "m.vexa", ""));
  Outcome missing = Cmd({"build"});
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.err.find("error VXA0162: target 'main': 'm.vexa' not found"), std::string::npos) << missing.err;
  // So is a source named by its stem (the older form) that is none of the
  // target's, before a link that would only miss a main; one that is
  // builds, whatever its letter case.
  Write("project.toml", "[package]\nname = \"demo\"\n\n[target.app]\nmain = \"mian\"\n"
                        "sources = [\"main.vexa\", \"lib.vexa\"]\n");
  Write("main.vexa", kMain);
  (void)Shell("rm -rf out");
  Outcome stem = Cmd({"build"});
  EXPECT_EQ(stem.code, 1);
  EXPECT_EQ(stem.err, "vexa-lang: error VXA0162: target 'app': 'mian' not found\n");
  EXPECT_EQ(Shell("ls -d out 2>/dev/null || true").out, "") << "nothing is built";
  Write("project.toml", "[package]\nname = \"demo\"\n\n[target.app]\nmain = \"Main\"\n"
                        "sources = [\"main.vexa\", \"lib.vexa\"]\n");
  Outcome run = Cmd({"run"});
  EXPECT_EQ(run.code, 7) << run.err;
  EXPECT_EQ(run.out, " 42\n");
}

// Whether a process other than `except` is in the process group, and
// named `name` when one is given: read from /proc, as a build's clang job
// is seen without its parent's help.
bool GroupHas(pid_t group, pid_t except, const std::string& name = "") {
  bool found = false;
  DIR* d = opendir("/proc");
  while (d && !found) {
    dirent* e = readdir(d);
    if (!e) break;
    const pid_t pid = static_cast<pid_t>(std::atoi(e->d_name));
    if (pid <= 0 || pid == except) continue;
    std::ifstream stat("/proc/" + std::string(e->d_name) + "/stat");
    std::string line;
    std::getline(stat, line);
    // pid (name) state ppid pgrp ...: the name may hold blanks, so read
    // after its closing parenthesis.
    const size_t open = line.find('('), close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 1));
    std::string state;
    long ppid = 0, pgrp = 0;
    rest >> state >> ppid >> pgrp;
    found = pgrp == group && state != "Z" && (name.empty() || line.substr(open + 1, close - open - 1) == name);
  }
  if (d) closedir(d);
  return found;
}

// An interrupt while clang compiles: Ctrl+C (the terminal interrupts the
// whole process group), or a signal sent to vexa alone, as `kill` sends
// it, also while parallel jobs build the units. Either way the build ends
// as interrupted, no job or clang of it runs on to write its object later,
// and it leaves neither its IR nor a half-made object in out/; the next
// build then works from what is there.
TEST_F(ProjectCommandsTest, AnInterruptedBuildLeavesNoIntermediateFiles) {
  // Optimised code is clang's; this much keeps it busy for a while.
  auto functions = [](const std::string& prefix, const std::string& name) {
    std::string text = prefix;
    for (int i = 0; i < 800; ++i)
      text += "public function " + name + std::to_string(i) + "(byval n as integer) as integer\n  dim s as integer = " +
              std::to_string(i) + "\n  for k as integer = 1 to n\n    s += k * (k mod 7)\n  next\n  return s\n"
              "end function\n";
    return text;
  };
  (void)std::system(("mkdir -p " + vexatest::Quote(dir_ + "/big")).c_str());
  Write("big/big.vexa", functions("#module \"big\"\n", "F"));
  Write("main.vexa", "#import \"./big\"\nprint big.F1(3) + big.F799(2)\n");
  Write("p1.vexa", functions("print 1\n", "P"));
  Write("p2.vexa", functions("", "Q"));
  Write("project.toml", "[package]\nname = \"demo\"\n[target.app]\nmain = \"main.vexa\"\n"
                        "[target.par]\nsources = [\"p1.vexa\", \"p2.vexa\"]\n[profile.fast]\nopt = 2\n");
  struct Way {
    const char* name;
    int signal;
    bool wholeGroup;
    const char* target;  // par has two units, built by parallel jobs
  };
  for (const Way& way : {Way{"Ctrl+C", SIGINT, true, "app"}, Way{"kill -INT", SIGINT, false, "app"},
                         Way{"kill", SIGTERM, false, "app"}, Way{"kill -INT of parallel jobs", SIGINT, false, "par"}}) {
    SCOPED_TRACE(way.name);
    // With out/ there already, the jobs are started before the build has
    // made a folder or file of its own to take away.
    const bool jobs = std::string(way.target) == "par";
    if (jobs) (void)Shell("mkdir -p out && touch out/keep");
    const std::string before = Listing();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      setpgid(0, 0);
      if (chdir(dir_.c_str()) != 0) _exit(126);
      setenv("VEXA_CLANG", "", 1);
      setenv("VEXA_JOBS", "2", 1);
      setenv("XDG_CACHE_HOME", (dir_ + ".cache").c_str(), 1);
      execl(VEXA_EXE, VEXA_EXE, "build", way.target, "--profile", "fast", static_cast<char*>(nullptr));
      _exit(127);
    }
    // The moment clang runs on the IR.
    int waited = 0;
    while (!GroupHas(child, child, "clang") && waited < 60000) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      waited += 5;
    }
    EXPECT_TRUE(GroupHas(child, child, "clang")) << "the build never started clang";
    ASSERT_EQ(way.wholeGroup ? killpg(child, way.signal) : kill(child, way.signal), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == way.signal) << status;
    // A job that had the signal may still be on its way out (its parent
    // gone, its end not yet reaped) as the build's own end is seen; one
    // that goes on compiling is there for seconds more.
    bool orphans = GroupHas(child, child);
    for (int waited = 0; orphans && waited < 3000; waited += 10) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      orphans = GroupHas(child, child);
    }
    EXPECT_FALSE(orphans) << "a job of the build still runs";
    if (orphans) {
      (void)killpg(child, SIGKILL);
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    // Nor the out/ folder it made for them.
    EXPECT_EQ(Listing(), before);
    if (jobs) (void)Shell("rm -rf out");
  }
  Outcome again = Cmd({"build", "app", "--profile", "fast"});
  ASSERT_EQ(again.code, 0) << again.err;
  // F1(3) is 1 + 2*2 + 3*3 over a start of 1; F799(2) is 1 + 2*2 over 799.
  Outcome ran = Shell("./out/app");
  EXPECT_EQ(ran.code, 0);
  EXPECT_EQ(ran.out, " 819\n");
  EXPECT_EQ(Shell("ls -A out").out, "app\n");
}

// clang writes an object under a name of its own ("<stem>-<8 hex>.o.tmp")
// and renames it when done. One that does not end on the interrupt is
// killed, its file left as it was: the build takes that away with its own.
TEST_F(ProjectCommandsTest, AnInterruptedBuildTakesTheFileClangWasWriting) {
  // A clang that starts its object, then neither finishes nor ends on the
  // interrupt.
  Write("stubborn-clang", "#!/bin/sh\nout=\nwhile [ $# -gt 0 ]; do [ \"$1\" = -o ] && out=$2; shift; done\n"
                          "printf x > \"${out%.o}-0123abcd.o.tmp\"\ntrap '' INT TERM\nexec sleep 60\n");
  ASSERT_EQ(chmod((dir_ + "/stubborn-clang").c_str(), 0755), 0);
  Write("project.toml", "[package]\nname = \"demo\"\n[target.app]\nsources = [\"main.vexa\", \"lib.vexa\"]\n"
                        "[profile.fast]\nopt = 2\n");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    setpgid(0, 0);
    if (chdir(dir_.c_str()) != 0) _exit(126);
    setenv("VEXA_CLANG", (dir_ + "/stubborn-clang").c_str(), 1);
    setenv("VEXA_JOBS", "1", 1);
    setenv("XDG_CACHE_HOME", (dir_ + ".cache").c_str(), 1);
    execl(VEXA_EXE, VEXA_EXE, "build", "app", "--profile", "fast", static_cast<char*>(nullptr));
    _exit(127);
  }
  // The moment clang has begun its object.
  auto begun = [&] { return Shell("ls out 2>/dev/null | grep -c -- '-0123abcd\\.o\\.tmp$'").out != "0\n"; };
  for (int waited = 0; !begun() && waited < 60000; waited += 10)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(begun()) << Listing();
  ASSERT_EQ(kill(child, SIGINT), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status;
  (void)killpg(child, SIGKILL);
  EXPECT_EQ(Shell("ls -A out 2>/dev/null").out, "");
}

// An option no table knows is refused once, before anything is built, in a
// project of two targets and in a folder without one; the compiler's own
// options, alone, with "=value" or with the value attached, still pass; a
// switch that needs a value is refused at the end of --options too.
TEST_F(ProjectCommandsTest, AnUnknownOptionIsSaidOnceAndBuildsNothing) {
  (void)std::system(("mkdir -p " + vexatest::Quote(dir_ + "/bare")).c_str());
  Write("bare/solo.vexa", "print 5\n");
  // What a run in the folder said on standard error, and its exit code.
  auto run = [&](const std::string& folder, const std::vector<std::string>& args) {
    if (folder.empty()) return Cmd(args);
    std::string line = "cd " + vexatest::Quote(dir_ + "/" + folder) + " && env VEXA_CLANG= XDG_CACHE_HOME=" +
                       vexatest::Quote(dir_ + ".cache") + " " + vexatest::Quote(VEXA_EXE);
    for (const std::string& a : args) line += " " + vexatest::Quote(a);
    Outcome r = Shell(line + " 2>&1 >/dev/null");
    r.err = r.out;
    return r;
  };
  const std::string bogus = "vexa-lang: error VXA0100: unknown option '--bogus'\n";
  struct Case {
    std::string folder;
    std::vector<std::string> args;
    int code;
    std::string said;
  } cases[] = {
      {"", {"build", "--bogus"}, 2, bogus},
      {"", {"run", "app", "--bogus", "--", "x"}, 2, bogus},
      {"", {"check", "--slow", "--fast"}, 2,
       "vexa-lang: error VXA0100: unknown option '--slow'\nvexa-lang: error VXA0100: unknown option '--fast'\n"},
      {"bare", {"build", "--bogus"}, 2, bogus},
      {"bare", {"build", "solo.vexa", "--bogus"}, 2, bogus},
      {"", {"build", "-O1", "--color=never", "-d", "GREETING=1", "-e"}, 0, ""},
      // The configuration's switches ending in one that needs a value: a
      // target's own options follow them and would give it one.
      {"", {"build", "--options", "-g -i"}, 2, "vexa-lang: error VXA0101: option '-i' requires an argument\n"},
      {"", {"check", "--options", "-d"}, 2, "vexa-lang: error VXA0101: option '-d' requires an argument\n"},
      {"", {"build", "--options", "-g -i inc -O2"}, 0, ""},
      {"bare", {"build", "solo.vexa", "-g"}, 0, ""},
  };
  for (const Case& k : cases) {
    (void)std::system(("rm -rf " + vexatest::Quote(dir_ + "/out") + " " + vexatest::Quote(dir_ + "/bare/solo")).c_str());
    Outcome r = run(k.folder, k.args);
    EXPECT_EQ(r.code, k.code) << k.args[1] << "\n" << r.err;
    EXPECT_EQ(r.err, k.said) << k.args[1];
    // A project's programs go to out/, a root's beside it.
    const bool built = Shell("ls out bare/solo 2>/dev/null | grep -c . || true").out != "0\n";
    EXPECT_EQ(built, k.code == 0) << k.args[1];
  }
}

// A switch of the project file the compiler does not know is said of the
// project file, in a target's options and in a profile's: the user typed
// no option at all. A switch's value that begins with a dash is no switch;
// a switch at the end that needs a value is said to need one.
TEST_F(ProjectCommandsTest, AnUnknownOptionOfTheProjectFileIsSaidOfIt) {
  Write("main.vexa", "print GREETING\n");
  struct Case {
    std::string options, profile;
    std::vector<std::string> args;
    int code;
    std::string said;
  } cases[] = {
      {"'--bogus'", "", {"build"}, 1,
       "vexa-lang: error VXA0144: malformed manifest: project.toml: 'options' in [target.app] holds '--bogus', "
       "which is no option of the compiler\n"},
      {"'-d', 'GREETING=1'", "'-O2', '--fast'", {"run", "--profile", "Quick"}, 1,
       "vexa-lang: error VXA0144: malformed manifest: project.toml: 'options' in [profile.quick] holds '--fast', "
       "which is no option of the compiler\n"},
      {"'-d', '-GREETING=1', '-d GREETING=2'", "", {"run"}, 0, ""},
      // A switch left without its value (typed unfinished in Project
      // Options) would take the compile's next argument for it.
      {"'-d', 'GREETING=1', '-i'", "", {"build"}, 1,
       "vexa-lang: error VXA0144: malformed manifest: project.toml: 'options' in [target.app] ends with '-i', "
       "which needs a value after it\n"},
      {"'-d', 'GREETING=1'", "'-O2', '-d GREETING=2 -l'", {"run", "--profile", "quick"}, 1,
       "vexa-lang: error VXA0144: malformed manifest: project.toml: 'options' in [profile.quick] ends with '-l', "
       "which needs a value after it\n"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.options);
    Write("project.toml", "[package]\nname = \"demo\"\n[target.app]\nmain = \"main.vexa\"\noptions = [" + k.options +
                              "]\n[profile.quick]\noptions = [" + (k.profile.empty() ? "'-O1'" : k.profile) + "]\n");
    Outcome r = Cmd(k.args);
    EXPECT_EQ(r.code, k.code) << r.err;
    EXPECT_EQ(r.err, k.said);
  }
}

// --help of every command answers as the compiler's own does: the usage
// text on standard output and exit code 0, before any project is read and
// nothing built; after "--" it is the program's argument.
TEST_F(ProjectCommandsTest, HelpOfEachCommandIsTheUsageText) {
  const std::string usage = "usage: vexa [options] <inputs...>\n       vexa <subcommand> [options] [<targets or roots...>]\n\n";
  for (const char* command : {"build", "clean", "metadata", "run", "check", "test", "doc", "c2t"}) {
    SCOPED_TRACE(command);
    Outcome r = Cmd({command, "--help"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.compare(0, usage.size(), usage), 0) << r.out;
    EXPECT_NE(r.out.find("\nSubcommands:\n"), std::string::npos);
    EXPECT_NE(r.out.find("  vexa test     build the project's tests"), std::string::npos);
    EXPECT_EQ(r.err, "");
  }
  EXPECT_EQ(Shell("ls out 2>/dev/null | grep -c . || true").out, "0\n");
  // A category narrows it, as it does for the compiler.
  Outcome diag = Cmd({"test", "--help=Diag"});
  EXPECT_EQ(diag.code, 0);
  EXPECT_EQ(diag.out.compare(0, usage.size() + 13, usage + "Diagnostics:\n"), 0) << diag.out;
  // An unknown option beside it is still an error.
  Outcome bogus = Cmd({"build", "--help", "--bogus"});
  EXPECT_EQ(bogus.code, 2);
  EXPECT_EQ(bogus.out, "");
  // The program's own --help.
  Write("echo.vexa", "print command(1)\n");
  Outcome program = Cmd({"run", "echo.vexa", "--", "--help"});
  EXPECT_EQ(program.code, 0) << program.err;
  EXPECT_EQ(program.out, "--help\n");
}

// A profile takes its parent's settings first, the parent named in any
// case as the profile tables are; a parent that is not there is an error,
// not a build without its settings.
TEST_F(ProjectCommandsTest, AProfileInheritsItsParentOrSaysItIsMissing) {
  Write("main.vexa", "#if __VX_DEBUG__\nprint \"debug\"\n#endif\nprint \"done\"\n");
  const std::string head = "[package]\nname = \"demo\"\n[target.app]\nmain = \"main.vexa\"\n[profile.base]\ndebug = true\n";
  struct Case {
    std::string profile;
    int code;
    std::string out;
    std::string said;
  } cases[] = {
      {"[profile.fast]\ninherits = \"base\"\nopt = 1\n", 0, "debug\ndone\n", ""},
      {"[profile.fast]\ninherits = \"Base\"\n", 0, "debug\ndone\n", ""},
      {"[profile.fast]\ninherits = \"bsae\"\n", 1, "", "no profile named 'bsae' (profiles: base, fast)"},
      {"[profile.fast]\ninherits = \"mid\"\n[profile.mid]\ninherits = \"gone\"\n", 1, "",
       "no profile named 'gone' (profiles: base, fast, mid)"},
  };
  for (const Case& k : cases) {
    Write("project.toml", head + k.profile);
    Outcome r = Cmd({"run", "app", "--profile", "fast"});
    EXPECT_EQ(r.code, k.code) << k.profile << r.err;
    EXPECT_EQ(r.out, k.out) << k.profile;
    if (!k.said.empty()) {
      EXPECT_NE(r.err.find("error VXA0163: " + k.said), std::string::npos) << r.err;
    }
  }
}

// An options item that is a switch's value keeps its blanks (vxEdit's
// Project Options writes one argument per item); a switch written with its
// value in one item is still two arguments. Both in a target and a profile.
TEST_F(ProjectCommandsTest, AnOptionsValueWithBlanksIsOneArgument) {
  Write("main.vexa", "print GREETING\n#ifdef FAST\nprint \"fast\"\n#endif\n#ifdef CI\nprint CI\n#endif\n");
  Write("project.toml",
        "[package]\nname = \"demo\"\n[target.app]\nmain = \"main.vexa\"\n"
        "options = ['-d', 'GREETING=\"hi there\"', '-d FAST']\n"
        "[profile.ci]\noptions = ['-d', 'CI=\"two words\"']\n");
  Outcome r = Cmd({"run"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "hi there\nfast\n");
  r = Cmd({"run", "--profile", "ci"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "hi there\nfast\ntwo words\n");
}

// An output that names a folder is said to, and nothing is built: not a
// program named after the folder, nor a refusal of the folder as a file.
TEST_F(ProjectCommandsTest, AnOutputThatNamesAFolderIsSaidSo) {
  Write("main.vexa", "print 1\n");
  ASSERT_EQ(std::system(("mkdir " + vexatest::Quote(dir_ + "/there")).c_str()), 0);
  Write("there/keep.txt", "mine\n");
  for (const char* output : {"bin/", "there"}) {
    SCOPED_TRACE(output);
    Write("project.toml", std::string("[package]\nname = \"demo\"\n[target.app]\nmain = \"main.vexa\"\noutput = \"") +
                              output + "\"\n");
    Outcome r = Cmd({"build"});
    EXPECT_EQ(r.code, 1);
    const std::string folder = std::string(output) == "bin/" ? "bin" : "there";
    EXPECT_NE(r.err.find("error VXA0197: '" + std::string(output) + "': 'output' names a folder; it is the program's "
                         "file, such as '" + folder + "/app'"),
              std::string::npos)
        << r.err;
    struct stat st;
    EXPECT_NE(stat((dir_ + "/bin").c_str(), &st), 0) << "nothing named bin is made";
  }
  EXPECT_EQ(vexatest::ReadAll(dir_ + "/there/keep.txt"), "mine\n");
}

// A project file written on Windows names its files with backslashes.
// vxEdit reads them as separators, and so does every command: each path
// key names the same file as with slashes, and nothing named with a
// backslash is made.
TEST_F(ProjectCommandsTest, PathsWrittenWithBackslashesAreReadAsFolders) {
  ASSERT_EQ(Shell("mkdir -p src pkgs/util && rm -f main.vexa lib.vexa").code, 0);
  Write("src/lib.vexa", kLib);
  Write("src/app.vexa", std::string("#import \"util\"\nprint util.Four()\n") + kMain);
  Write("pkgs/util/project.toml", "[package]\nname = 'util'\n");
  Write("pkgs/util/util.vexa", "#module \"util\"\npublic function Four() as integer\n  return 4\nend function\n");
  Write("project.toml",
        "[package]\nname = 'demo'\n\n[dependencies]\nutil = { path = 'pkgs\\util' }\n\n"
        "[target.twice]\nkind = 'lib'\nsources = [\"src\\\\lib.vexa\"]\noutput = 'libs\\twice\\libtwice.a'\n\n"
        "[target.app]\nmain = 'src\\app.vexa'\nlibs = ['twice']\nlibpaths = ['libs\\twice']\n"
        "output = 'bin\\app'\ncopy_to = ['dist\\x']\n");
  Outcome b = Cmd({"build"});
  ASSERT_EQ(b.code, 0) << b.err;
  struct stat st;
  for (const char* file : {"libs/twice/libtwice.a", "bin/app", "dist/x/app"})
    EXPECT_EQ(stat((dir_ + "/" + file).c_str(), &st), 0) << file;
  EXPECT_EQ(Shell("find . -name '*\\\\*'").out, "") << "no file of a backslash name";
  Outcome r = Cmd({"run", "app"});
  EXPECT_EQ(r.code, 7) << r.err;
  EXPECT_EQ(r.out, " 4\n 42\n");
  ASSERT_EQ(Cmd({"clean"}).code, 0);
  EXPECT_NE(stat((dir_ + "/bin/app").c_str(), &st), 0);
  EXPECT_NE(stat((dir_ + "/dist/x/app").c_str(), &st), 0);
  EXPECT_EQ(vexatest::ReadAll(dir_ + "/src/app.vexa").substr(0, 7), "#import");
}

// Cleaning the module cache takes every file that builds stored there
// (entries, their names, link records, the trim mark) and says of none
// that it was left.
TEST_F(ProjectCommandsTest, CleaningTheModuleCacheTakesAllABuildStored) {
  ASSERT_EQ(Shell("mkdir -p shapes").code, 0);
  Write("shapes/shapes.vexa", "#module \"shapes\"\npublic function Sides() as integer\n  return 4\nend function\n");
  Write("main.vexa", std::string("#import \"./shapes\"\nprint shapes.Sides()\n") + kMain);
  ASSERT_EQ(Cmd({"build", "--message-format", "json"}).code, 0);
  const std::string cacheFiles = "find " + vexatest::Quote(dir_ + ".cache/vexa/modcache") + " -type f";
  ASSERT_NE(Shell(cacheFiles).out, "") << "the build stored its units";
  Outcome r = Cmd({"--clean-module-cache"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out.find("left"), std::string::npos) << r.out;
  EXPECT_EQ(Shell(cacheFiles).out, "");
  EXPECT_EQ(Cmd({"run"}).code, 7) << "the project builds again";
}

// The switches text vxEdit passes with --options is written by the
// Windows rules: a value with blanks between double quotes, a double quote
// inside one after a backslash, backslashes doubled only before a quote.
// Each case is the text and the words it stands for.
TEST(SplitSwitches, ReadsEachWordAsTheIdeQuotedIt) {
  const struct {
    const char* text;
    std::vector<std::string> words;
  } cases[] = {
      {"-g   -exx\t-w all", {"-g", "-exx", "-w", "all"}},
      {R"(-d "MSG=\"say hi\"")", {"-d", "MSG=\"say hi\""}},
      {R"(-d "EQ=\"a=b\"" -d FAST)", {"-d", "EQ=\"a=b\"", "-d", "FAST"}},
      {"-i \"/home/me/my incs/\xc3\xbcn\xc3\xaf\"", {"-i", "/home/me/my incs/\xc3\xbcn\xc3\xaf"}},
      // A folder that ends in a backslash: doubled before the closing quote.
      {R"(-i "C:\my dir\\" -g)", {"-i", R"(C:\my dir\)", "-g"}},
      // Backslashes not before a quote are the path's own.
      {R"(-p C:\libs\x86 -l m)", {"-p", R"(C:\libs\x86)", "-l", "m"}},
      // A value holding backslashes before quotes.
      {R"(-d "Q=a \\\"b\\\"")", {"-d", R"(Q=a \"b\")"}},
      {R"(-d "")", {"-d", ""}},
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(vexa::SplitSwitches(c.text), c.words);
  }
}

// Defines and an include folder as the build configuration's Paths and
// Defines dialog puts them into --options: string values with blanks and
// "=", an expression, a folder with a blank and letters beyond ASCII. The
// program sees each value as it was typed and no part of one is taken for
// a file or a switch.
TEST_F(ProjectCommandsTest, QuotedDefinesAndFoldersReachTheProgramAsTyped) {
  const std::string inc = dir_ + "/my incs/\xc3\xbcn\xc3\xaf";
  ASSERT_EQ(std::system(("mkdir -p " + vexatest::Quote(inc)).c_str()), 0);
  Write("my incs/\xc3\xbcn\xc3\xaf/greet.bi", "Const FOLDER = \"the folder's\"\n");
  Write("project.toml", "[package]\nname = \"demo\"\n\n[target.app]\nmain = \"main.vexa\"\n");
  Write("main.vexa", "#Include \"greet.bi\"\nPrint GREETING\nPrint EQUALS\nPrint SUM\nPrint FOLDER\n");
  const std::string options = "-g -i \"" + inc + "\" -d \"GREETING=\\\"hello, world\\\"\" -d \"EQUALS=\\\"a=b\\\"\"" +
                              " -d \"SUM=1 + 2\"";
  Outcome built = Cmd(IdeBuild(dir_, options));
  ASSERT_EQ(built.code, 0) << built.out << built.err;
  EXPECT_EQ(Shell("./out/app").out, "hello, world\na=b\n 3\nthe folder's\n");
}

// A switch whose value follows "=" in one item of `options`, as Project
// Options keeps -i="my incs" and -d="N=1 + 2": one argument, its value
// blanks and all; a relative folder is the project's from a sub-folder too.
// An item with the switch and its value after a blank is still two.
TEST_F(ProjectCommandsTest, AnOptionItemWithItsValueAfterEqualsIsOneArgument) {
  ASSERT_EQ(std::system(("mkdir -p " + vexatest::Quote(dir_ + "/my incs") + " " + vexatest::Quote(dir_ + "/tools"))
                            .c_str()),
            0);
  Write("my incs/word.bi", "Const WORD = \"the project's\"\n");
  Write("project.toml", "[package]\nname = \"demo\"\n\n[target.app]\nmain = \"main.vexa\"\n"
                        "options = ['-i=my incs', '-d=N=1 + 2', '-d TWO', '-w=all']\n");
  Write("main.vexa", "#Include \"word.bi\"\nPrint WORD\nPrint N\n#ifdef TWO\nPrint \"two\"\n#endif\n");
  const std::string vexa =
      "env VEXA_CLANG= XDG_CACHE_HOME=" + vexatest::Quote(dir_ + ".cache") + " " + vexatest::Quote(VEXA_EXE);
  for (const std::string from : {".", "tools"}) {
    SCOPED_TRACE(from);
    Outcome run = Shell("cd " + from + " && " + vexa + " run 2>&1");
    EXPECT_EQ(run.code, 0) << run.out;
    EXPECT_EQ(run.out, "the project's\n 3\ntwo\n");
  }
}

// A target's options come after the build configuration's (--options), as
// the project file New Project writes says, so the target's own value of a
// switch is the one in force; a switch given to the command itself has the
// last word.
TEST_F(ProjectCommandsTest, ATargetsOptionsComeAfterTheConfigurations) {
  Write("main.vexa", "Print WHO\n");
  const std::string head = "[package]\nname = \"demo\"\n\n[target.app]\nmain = \"main.vexa\"\n";
  const struct {
    std::string targetOptions, configuration;
    std::vector<std::string> command;
    std::string printed;
  } cases[] = {
      {"options = ['-d', 'WHO=\"the target\"']\n", "-d \"WHO=\\\"the configuration\\\"\"", {}, "the target\n"},
      {"", "-d \"WHO=\\\"the configuration\\\"\"", {}, "the configuration\n"},
      {"options = ['-d WHO=\"the target\"']\n", "-d \"WHO=\\\"the configuration\\\"\"", {"-d", "WHO=\"the command\""},
       "the command\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.targetOptions + c.configuration);
    Write("project.toml", head + c.targetOptions);
    std::vector<std::string> args = {"run", "--options", c.configuration};
    args.insert(args.end(), c.command.begin(), c.command.end());
    Outcome r = Cmd(args);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, c.printed);
  }
}

}  // namespace project_commands_test
