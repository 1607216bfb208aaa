// The program's command-line modes run as a process (texts and exit codes),
// and the rules of the file list and of exit codes that are counts.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <set>

#include "mw_fixture.h"

#include "core/instance/instance.h"
#include "mainwin/entry.h"
#include "platform/fs.h"
#include "platform/os.h"
#include "tests/selftest/selftest.h"

namespace mwtest {
namespace core_entry_test {

struct ProcessRun {
  std::string out;
  int code = -1;
};

// Runs vxedit with the arguments (already quoted for sh) and a configuration
// folder of the test's own.
// `env` goes in front of the command (NAME=value pairs for sh).
ProcessRun RunVxEdit(const std::string& configHome, const std::string& args, const std::string& env = "") {
  const std::string command =
      env + " XDG_CONFIG_HOME='" + configHome + "' '" + std::string(VXEDIT_EXE) + "' " + args + " 2>/dev/null";
  ProcessRun r;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) r.out.append(buffer, n);
  const int status = pclose(pipe);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

class CommandLine : public MainWindowTest {
 protected:
  // Starts vxedit with these arguments and $XDG_CONFIG_HOME at the test's
  // configuration folder, its standard output into `out`; its pid, or -1.
  pid_t Start(const std::vector<std::string>& args, const std::string& out) {
    const std::string exe = VXEDIT_EXE, configHome = "XDG_CONFIG_HOME=" + ConfigDir();
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
      if (std::string_view(*e).rfind("XDG_CONFIG_HOME=", 0) != 0) env.push_back(*e);
    env.push_back(const_cast<char*>(configHome.c_str()));
    env.push_back(nullptr);
    std::vector<char*> argv = {const_cast<char*>(exe.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return -1;
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
  }
  // Waits until the main window of an IDE on the test's folder has been
  // created: it writes the user's key bindings then (the suite and the
  // modes never touch the user's folder). A wait for what the process
  // does, not for a time.
  bool WaitForWindow() {
    const std::string keys = ConfigDir() + "/vxEdit/keybindings.toml";
    for (int i = 0; i < 2400 && !vx::IsRegularFile(keys); ++i) SDL_Delay(25);
    return vx::IsRegularFile(keys);
  }
  // Sends the signal and gives the exit code (-1 when a signal ended it).
  static int End(pid_t pid, int signal = SIGTERM) {
    int status = 0;
    if (kill(pid, signal) != 0 || waitpid(pid, &status, 0) != pid) return -2;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_F(CommandLine, ModesPrintTheirLinesAndExitCodes) {
  const std::string exportDir = Root() + "/export";
  struct Case {
    std::string args;
    std::string out;  // the whole output, or its start when `prefix`
    bool prefix;
    int code;
  } cases[] = {
      {"--export-resources", "vxEdit --export-resources DIR\n", false, 2},
      // The usage error's code is one no problem count gives.
      {"--check-forms", "vxEdit --check-forms DIR\n", false, 255},
      {"--generate-forms", "vxEdit --generate-forms DIR\n", false, 255},
      {"--check-forms '" + Root() + "'", "", false, 0},
      {"--generate-forms '" + Root() + "/no such folder'", "", false, 0},
      {"--licences", "==== licences/", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const ProcessRun r = RunVxEdit(ConfigDir(), c.args);
    EXPECT_EQ(r.code, c.code);
    if (c.prefix) EXPECT_EQ(r.out.substr(0, c.out.size()), c.out);
    else EXPECT_EQ(r.out, c.out);
  }
  const ProcessRun r = RunVxEdit(ConfigDir(), "--export-resources '" + exportDir + "'");
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.out.find(" files written below " + exportDir + "\n"), std::string::npos) << r.out;
  EXPECT_TRUE(vx::IsRegularFile(exportDir + "/keywords/vexa.txt"));
}

TEST_F(CommandLine, DesignFileModesReportStaleFilesAndCountProblemsWithoutWrapping) {
  const std::string forms = Root() + "/forms";
  ASSERT_TRUE(static_cast<bool>(vx::CreateDirAll(forms)));
  ASSERT_TRUE(static_cast<bool>(
      vx::WriteAtomic(forms + "/frmMain.vxform", "format = 1\n[[control]]\nname = \"btnOK\"\ntype = \"Button\"\n")));
  ProcessRun r = RunVxEdit(ConfigDir(), "--check-forms '" + forms + "'");
  EXPECT_EQ(r.out, forms + "/frmMain.design.vexa: stale\n");
  EXPECT_EQ(r.code, 1);
  r = RunVxEdit(ConfigDir(), "--generate-forms '" + forms + "'");
  EXPECT_EQ(r.out, forms + "/frmMain.design.vexa: written\n" + forms + "/frmMain.vexa: written\n");
  EXPECT_EQ(r.code, 0);
  r = RunVxEdit(ConfigDir(), "--check-forms '" + forms + "'");
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.code, 0);

  // 256 problems would read as success in an 8-bit exit status.
  const std::string bad = Root() + "/bad";
  ASSERT_TRUE(static_cast<bool>(vx::CreateDirAll(bad)));
  for (int i = 0; i < 256; ++i)
    ASSERT_TRUE(static_cast<bool>(
        vx::WriteAtomic(bad + "/frm" + std::to_string(i) + ".vxform", "format = 1\n[form]\nwidth = 0\n")));
  r = RunVxEdit(ConfigDir(), "--check-forms '" + bad + "'");
  EXPECT_EQ(r.code, 254);
  EXPECT_NE(r.out.find("/frm7.vxform: form: width and height must be positive\n"), std::string::npos);
}

// A refused name or value comes with the ones the form file takes.
TEST_F(CommandLine, CheckFormsNamesTheValidValuesOfWhatItRefuses) {
  const std::string forms = Root() + "/valid";
  ASSERT_TRUE(static_cast<bool>(vx::CreateDirAll(forms)));
  ASSERT_TRUE(static_cast<bool>(vx::WriteAtomic(
      forms + "/frmPos.vxform",
      "format = 1\n[form]\ncaption = \"P\"\nwidth = 300\nheight = 200\nstart_position = \"center_screen\"\n"
      "[[control]]\nname = \"tb\"\ntype = \"Toolbar\"\n[[control.items]]\ntext = \"Go\"\nkind = \"button\"\n")));
  const ProcessRun r = RunVxEdit(ConfigDir(), "--check-forms '" + forms + "'");
  EXPECT_EQ(r.out, forms + "/frmPos.vxform: form: no start position 'center_screen' (CenterScreen CenterOwner, or none "
                           "for the window's own place)\n" +
                       forms + "/frmPos.vxform: tb: no toolbar item kind 'button' (command toggle separator split "
                               "dropdown, or none for a command)\n");
  EXPECT_EQ(r.code, 2);
}

// Each report is one line: a handler name holding a line break (or another
// control character) is printed with escapes, not across lines.
TEST_F(CommandLine, DesignFileReportsShowControlCharactersAsEscapes) {
  const std::string forms = Root() + "/escapes";
  ASSERT_TRUE(static_cast<bool>(vx::CreateDirAll(forms)));
  ASSERT_TRUE(static_cast<bool>(vx::WriteAtomic(
      forms + "/frmMain.vxform", "format = 1\n[form]\ncaption = \"Main\"\n[[control]]\nname = \"btnOK\"\n"
                                 "type = \"Button\"\n[control.events]\nClick = \"bad\\nname\\u001b\"\n")));
  const ProcessRun r = RunVxEdit(ConfigDir(), "--check-forms '" + forms + "'");
  EXPECT_EQ(r.out, forms + "/frmMain.vxform: btnOK: handler 'bad\\nname\\x1B' is not an identifier\n");
  EXPECT_EQ(r.code, 1);
}

TEST_F(CommandLine, SecondLaunchHandsItsFileToTheRunningIde) {
  const std::string a = WriteFile("a.vexa", "print 1\n");
  const std::string b = WriteFile("b.vexa", "print 2\n");
  const std::string pidFile = Root() + "/pid";
  const std::string start = "XDG_CONFIG_HOME='" + ConfigDir() + "' '" + std::string(VXEDIT_EXE) + "' '" + a +
                            "' >/dev/null 2>&1 & echo $! > '" + pidFile + "'";
  ASSERT_EQ(std::system(start.c_str()), 0);
  const std::string config = ConfigDir() + "/vxEdit";
  // Each wait below is for something the processes do, not for a time: a
  // loaded machine only makes them take longer.
  auto waitFor = [](auto done) {
    for (int i = 0; i < 2400 && !done(); ++i) SDL_Delay(25);
    return done();
  };
  // The first IDE takes its lock file as it starts.
  ASSERT_TRUE(waitFor([&] { return vx::IsRegularFile(config + "/instance.lock"); }));
  const ProcessRun second = RunVxEdit(ConfigDir(), "'" + b + "'");
  EXPECT_EQ(second.code, 0);
  EXPECT_EQ(second.out, "");
  // The running IDE takes (deletes) the message, whether or not the second
  // launch was still waiting for that.
  EXPECT_TRUE(waitFor([&] {
    auto inbox = vx::ListDirectory(config + "/inbox");
    return !inbox || inbox.Value().empty();
  }));
  const std::string pid = ReadFile(pidFile);
  ASSERT_FALSE(pid.empty());
  ASSERT_EQ(std::system(("kill -TERM " + pid).c_str()), 0);
  // It writes its session as it closes.
  std::string session;
  waitFor([&] {
    session = ReadFile(config + "/session.toml");
    return session.find("b.vexa") != std::string::npos;
  });
  EXPECT_NE(session.find("path = '" + a + "'"), std::string::npos) << session;
  EXPECT_NE(session.find("path = '" + b + "'"), std::string::npos) << session;
}

// Options are compared exactly: "--Selftest" is a file name (one that is
// not there), so the interactive IDE starts, prints nothing and ends with
// the event loop's 0 when it is told to quit.
TEST_F(CommandLine, AnOptionInOtherCapitalsStartsTheIde) {
  const std::string out = Root() + "/out.txt";
  const pid_t ide = Start({"--Selftest"}, out);
  ASSERT_GT(ide, 0);
  EXPECT_TRUE(WaitForWindow());
  EXPECT_EQ(End(ide), 0);
  EXPECT_TRUE(vx::IsRegularFile(ConfigDir() + "/vxEdit/session.toml"));
  EXPECT_EQ(ReadFile(out), "");
}

// An IDE that crashed leaves its instance.lock behind, but no lock on it:
// the next launch is the first IDE again and opens its own file, instead
// of handing it to an IDE that is gone.
TEST_F(CommandLine, ACrashedIdesLockFileStopsNoLaterStart) {
  const std::string a = WriteFile("a.vexa", "print 1\n"), b = WriteFile("b.vexa", "print 2\n");
  const std::string config = ConfigDir() + "/vxEdit", out = Root() + "/out.txt";
  const pid_t crashed = Start({a}, out);
  ASSERT_GT(crashed, 0);
  ASSERT_TRUE(WaitForWindow());
  EXPECT_EQ(End(crashed, SIGKILL), -1);
  ASSERT_TRUE(vx::IsRegularFile(config + "/instance.lock"));
  ASSERT_TRUE(vx::RemoveFile(config + "/keybindings.toml").Ok());
  const pid_t next = Start({b}, out);
  ASSERT_GT(next, 0);
  EXPECT_TRUE(WaitForWindow()) << "the later launch ended instead of starting the IDE";
  EXPECT_EQ(End(next), 0);
  const std::string session = ReadFile(config + "/session.toml");
  EXPECT_NE(session.find("path = '" + b + "'"), std::string::npos) << session;
  auto inbox = vx::ListDirectory(config + "/inbox");
  EXPECT_TRUE(!inbox || inbox.Value().empty());
}

// Without a display the suite cannot start and says why, as a failure.
TEST_F(CommandLine, SelfTestWithoutADisplaySaysSoAndFails) {
  const ProcessRun r = RunVxEdit(ConfigDir(), "--selftest", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEO_DRIVER=x11");
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out.substr(0, 29), "vxEdit: SDL could not start: ") << r.out;
  EXPECT_EQ(r.out.find("selftest:"), std::string::npos) << r.out;
}

// The suite of this build has every test it names: one without a procedure
// would fail the run at each of its scales (the runner's own tests show
// that), and a name given twice would hide one test's failures behind the
// other's. The whole run, its summary line as the last line and an exit
// code equal to its failed count, is checked where it runs on a real X
// server once per test command (scripts/selftest.sh): running all of it
// here too would double the test command's longest step.
TEST_F(CommandLine, SelfTestSuiteOfThisBuildLacksNoTest) {
  const auto suite = vx::selftest::SelfTestSuite();
  ASSERT_FALSE(suite.empty());
  std::set<std::string> names;
  for (const vx::SelfTestEntry& entry : suite) {
    ASSERT_NE(entry.name, nullptr);
    EXPECT_NE(entry.proc, nullptr) << entry.name << ": not in this build";
    EXPECT_TRUE(names.insert(entry.name).second) << entry.name << " is named twice";
  }
}

TEST(ExitCodes, CountsSaturateAtTwoHundredFiftyFive) {
  struct Case {
    int64_t count;
    int code;
  } cases[] = {{0, 0}, {3, 3}, {255, 255}, {256, 255}, {512, 255}, {1LL << 40, 255}};
  for (const Case& c : cases) EXPECT_EQ(vx::ClampExitCode(c.count), c.code) << c.count;
}

TEST(ExitCodes, DesignFileProblemsNeverWrapToSuccessOrReadAsTheUsageError) {
  struct Case {
    int64_t count;
    int code;
  } cases[] = {{0, 0}, {2, 2}, {253, 253}, {254, 254}, {255, 254}, {256, 254}, {512, 254}, {1LL << 40, 254}};
  for (const Case& c : cases) EXPECT_EQ(vx::DesignFilesExitCode(c.count), c.code) << c.count;
  EXPECT_EQ(vx::kDesignFilesUsageExitCode, 255);
}

class FileArguments : public MainWindowTest {};

TEST_F(FileArguments, ExistingFilesOnlyUpToTheFirstEmptyArgument) {
  const std::string a = WriteFile("a.vexa", "print 1\n");
  const std::string b = WriteFile("sub/b.vexa", "print 2\n");
  const std::string project = WriteFile("p/project.toml", "[package]\nname = \"p\"\n");
  const std::vector<std::string> args = {"vxedit",     "a.vexa", "missing.vexa",       "sub", "--SELFTEST",
                                         "sub/b.vexa", "a.vexa/inner.vexa", "", "p/project.toml"};
  std::vector<std::u16string> skipped;
  const std::vector<std::u16string> files = vx::CommandLineFiles(args, Root(), &skipped);
  EXPECT_EQ(files, (std::vector<std::u16string>{vx::U16(a), vx::U16(b)}));
  // What opens nothing is told, not passed over.
  EXPECT_EQ(skipped, (std::vector<std::u16string>{vx::U16(Root() + "/missing.vexa"), vx::U16(Root() + "/sub"),
                                                  vx::U16(Root() + "/--SELFTEST"),
                                                  vx::U16(Root() + "/a.vexa/inner.vexa")}));
  // A path the system refuses for another reason says that reason.
  EXPECT_EQ(vx::SkippedFilesMessage(skipped),
            u"missing.vexa: no such file or directory; sub: not a file; --SELFTEST: no such file or directory; "
            u"inner.vexa: not a directory");
  EXPECT_EQ(vx::SkippedFilesMessage({}), u"");
  // Project files open first, the others keep their order.
  const std::vector<std::u16string> mixed = {vx::U16(a), vx::U16(project), vx::U16(b)};
  EXPECT_EQ(vx::FilesInOpenOrder(mixed), (std::vector<std::u16string>{vx::U16(project), vx::U16(a), vx::U16(b)}));
}

// A variable of the environment as it was before the test, put back after.
struct SavedEnvVar {
  const char* name;
  bool had = false;
  std::string value;
  explicit SavedEnvVar(const char* n) : name(n) { value = vx::GetEnvVar(n, &had); }
  ~SavedEnvVar() { vx::SetEnv(name, value, !had); }
  SavedEnvVar(const SavedEnvVar&) = delete;
  SavedEnvVar& operator=(const SavedEnvVar&) = delete;
};

// The toolkit's start names the IDE's cache folder for Xlib's compose
// cache, unless the user named one, and takes the name back afterwards.
TEST_F(FileArguments, ComposeCacheIsNamedOnlyWhileTheToolkitStarts) {
  const SavedEnvVar cacheHome("XDG_CACHE_HOME"), compose("XCOMPOSECACHE");
  vx::SetEnv("XDG_CACHE_HOME", Root() + "/cache");
  const std::string folder = Root() + "/cache/vxEdit/compose";
  struct Case {
    bool set;
    std::string value;  // the user's own, when set
  } cases[] = {{false, ""}, {true, "/home/me/compose"}, {true, ""}};
  for (const Case& c : cases) {
    vx::SetEnv("XCOMPOSECACHE", c.value, !c.set);
    {
      vx::ComposeCacheForStart start;
      bool isSet = false;
      const std::string during = vx::GetEnvVar("XCOMPOSECACHE", &isSet);
      EXPECT_TRUE(isSet) << c.value;
      EXPECT_EQ(during, c.set ? c.value : folder);
      if (!c.set) {
        EXPECT_TRUE(vx::IsDirectory(folder));
      }
    }
    bool isSet = false;
    const std::string after = vx::GetEnvVar("XCOMPOSECACHE", &isSet);
    EXPECT_EQ(isSet, c.set) << c.value;
    EXPECT_EQ(after, c.value);
  }
}

// Without a session bus to find, the toolkit's start is told there is none
// instead of having the bus library fork the IDE for a dbus-launch that is
// not installed; an address, a bus socket or a launcher leaves the library
// to its own search. Nothing of it outlives the start.
TEST_F(FileArguments, NoSessionBusIsSaidOnlyWhenNoneCanBeFound) {
  const SavedEnvVar address("DBUS_SESSION_BUS_ADDRESS"), runtime("XDG_RUNTIME_DIR"), path("PATH");
  const std::string bare = Root() + "/bare", withBus = Root() + "/run", withLauncher = Root() + "/bin";
  for (const std::string& dir : {bare, withBus, withLauncher}) ASSERT_TRUE(static_cast<bool>(vx::CreateDirAll(dir)));
  WriteFile("run/bus", "");
  WriteFile("bin/dbus-launch", "");
  // The library's own folder is looked in whatever the PATH says.
  const bool installed = vx::IsRegularFile("/usr/bin/dbus-launch");
  struct Case {
    bool set;
    std::string value;  // the user's own address, when set
    std::string runtimeDir, pathDir;
    bool disabled;  // "disabled:" while the start runs
  } cases[] = {
      {true, "unix:path=/run/user/1000/bus", bare, bare, false},
      {true, "", bare, bare, false},
      {false, "", withBus, bare, false},
      {false, "", bare, withLauncher, false},
      {false, "", "", bare, !installed},
      {false, "", bare, bare, !installed},
  };
  for (const Case& c : cases) {
    vx::SetEnv("DBUS_SESSION_BUS_ADDRESS", c.value, !c.set);
    vx::SetEnv("XDG_RUNTIME_DIR", c.runtimeDir, c.runtimeDir.empty());
    vx::SetEnv("PATH", c.pathDir);
    const std::string where = c.value + " | " + c.runtimeDir + " | " + c.pathDir;
    {
      vx::NoSessionBusForStart start;
      bool isSet = false;
      const std::string during = vx::GetEnvVar("DBUS_SESSION_BUS_ADDRESS", &isSet);
      EXPECT_EQ(isSet, c.set || c.disabled) << where;
      EXPECT_EQ(during, c.disabled ? "disabled:" : c.value) << where;
    }
    bool isSet = false;
    const std::string after = vx::GetEnvVar("DBUS_SESSION_BUS_ADDRESS", &isSet);
    EXPECT_EQ(isSet, c.set) << where;
    EXPECT_EQ(after, c.value) << where;
  }
}

// The interface font the suite's toolkit started with, as its one test saw it.
float gSuiteFontSize = 0;
void NoteSuiteFont(vx::SelfTestCounters& counters, float scale) {
  gSuiteFontSize = vxApp_GetOptions().FontUISize;
  vx::SelfTestCheck(counters, scale, true, "noted");
}

// "--selftest" through the main procedure, with a suite of one test and a
// user's configuration folder of the test's own ($XDG_CONFIG_HOME/vxEdit).
class SelfTestStart : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/vxedit-suitestart-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    home_ = pattern;
    config_ = home_ + "/vxEdit";
    ASSERT_TRUE(vx::CreateDirAll(config_).Ok());
    vx::SetEnv("XDG_CONFIG_HOME", home_);
    // The whole program run by hand has the toolkit of earlier tests.
    if (vxApp_IsStarted()) vxApp_Quit();
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(home_, ignored);
  }
  // The exit code; the output in `out`.
  int Run(std::string& out) {
    static const vx::SelfTestEntry suite[] = {{"TestFont", false, NoteSuiteFont}};
    gSuiteFontSize = 0;
    char name[] = "vxedit", option[] = "--selftest";
    char* argv[] = {name, option, nullptr};
    ::testing::internal::CaptureStdout();
    const int code = vx::IdeMain(2, argv, suite, nullptr);
    out = ::testing::internal::GetCapturedStdout();
    return code;
  }
  static constexpr const char* kOneCheckPassed =
      "TestFont: 1 passed, 0 failed\nvxEdit [linux] selftest: 1 passed, 0 failed\n";
  const SavedEnvVar configHome_{"XDG_CONFIG_HOME"};
  std::string home_, config_;
};

// The suite measures its windows at the default interface font, each test
// on a configuration folder of its own: the font size of the user's own
// settings.toml, or a file that does not read, must not change what the
// suite's checks find. (A font of 20 made the suite fail a dozen checks of
// an IDE that had nothing wrong.) The interactive IDE keeps the user's size.
TEST_F(SelfTestStart, TheSuiteRunsAtTheDefaultFontWhateverTheUsersSettingsSay) {
  for (const char* settings : {"version = 1\n[ui]\nfont_size = 20\n", "[ui\nfont_size = 20\n"}) {
    SCOPED_TRACE(settings);
    ASSERT_TRUE(vx::WriteAtomic(config_ + "/settings.toml", settings).Ok());
    std::string out;
    EXPECT_EQ(Run(out), 0) << out;
    EXPECT_EQ(gSuiteFontSize, 10.0f);
    EXPECT_EQ(out, kOneCheckPassed);
    EXPECT_FALSE(vxApp_IsStarted());
  }
  // The settings are the user's: the suite left them as they were.
  EXPECT_EQ(vx::ReadFileBytes(config_ + "/settings.toml").Value(), "[ui\nfont_size = 20\n");
}

// With the user's IDE running (it holds the instance lock) the suite runs
// in this process and hands the running IDE nothing.
TEST_F(SelfTestStart, TheSuiteRunsHereWhileAnIdeRuns) {
  vx::FileLock running;
  ASSERT_TRUE(vx::TryLockInstance(running, config_));
  std::string out;
  EXPECT_EQ(Run(out), 0) << out;
  EXPECT_EQ(out, kOneCheckPassed);
  EXPECT_FALSE(vx::PathExists(config_ + "/inbox"));
  vx::UnlockFile(running);
}

// Ctrl+C (SIGINT) and a termination request (SIGTERM, as `timeout` or a
// CI job's cancel sends) end a running suite at once, as they end any
// program run from a shell; the toolkit must not turn them into a quit
// event that the tests' own loops pass over while the run goes on for
// minutes. The suite runs in a child, which the signal ends.
int gSuiteSignal = 0;
void SignalDuringTheSuite(vx::SelfTestCounters& counters, float scale) {
  raise(gSuiteSignal);
  // Where the signal became a quit event, the test went on and ended.
  vxApp_DoEvents();
  vx::SelfTestCheck(counters, scale, true, "went on after the signal");
}

TEST_F(SelfTestStart, AnInterruptEndsTheSuite) {
  for (int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // A shell's background job starts with SIGINT ignored; a terminal's
      // program does not.
      ::signal(signal, SIG_DFL);
      gSuiteSignal = signal;
      static const vx::SelfTestEntry suite[] = {{"TestSignal", false, SignalDuringTheSuite}};
      char name[] = "vxedit", option[] = "--selftest";
      char* argv[] = {name, option, nullptr};
      const int devNull = open("/dev/null", O_WRONLY);
      if (devNull >= 0) dup2(devNull, 1);
      _exit(vx::IdeMain(2, argv, suite, nullptr) == 0 ? 100 : 101);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status)) << "exit " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1)
                                     << " (100: the suite went on to its end)";
    if (WIFSIGNALED(status)) {
      EXPECT_EQ(WTERMSIG(status), signal);
    }
  }
}

}  // namespace core_entry_test
}  // namespace mwtest
