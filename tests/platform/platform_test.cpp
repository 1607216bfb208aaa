/*
 * Exercises the POSIX side of the platform layer against the real system: files, environment
 * variables, child processes, processor affinity and memory pages. Tests that need files run in a
 * fixture that gives each one its own folder under /tmp, then point variables such as PATH,
 * TERMINAL or HOME into it, so results don't depend on the machine's setup. Environment variables
 * and the affinity mask belong to the running process or thread and outlive a test, so whatever a
 * test changes has to be put back before the next one runs. The remaining tests check pure text
 * and path functions against fixed tables.
 */
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/fs.h"
#include "platform/host.h"
#include "platform/os.h"
#include "platform/path.h"
#include "platform/platform.h"
#include "platform/spawn.h"
#include "platform/version.h"

namespace vx {
namespace platform_test {

class TempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char tmpl[] = "/tmp/vxplat.XXXXXX";
    dir_ = mkdtemp(tmpl);
    savedPath_ = GetEnvVar("PATH");
    savedTerminal_ = GetEnvVar("TERMINAL");
    // A string alone can't tell an unset variable from an empty one. This flag lets TearDown
    // remove TERMINAL again instead of leaving it set to an empty value.
    hadTerminal_ = std::getenv("TERMINAL") != nullptr;
  }
  void TearDown() override {
    SetEnv("PATH", savedPath_);
    SetEnv("TERMINAL", savedTerminal_, !hadTerminal_);
    (void)std::system(("rm -rf '" + dir_ + "'").c_str());
  }
  // The parent folders are created first, so a test can name a nested path directly. A failed
  // ASSERT here returns from Touch alone: the failure is recorded, but the calling test carries
  // on.
  void Touch(const std::string& p, const std::string& text = "x") {
    ASSERT_TRUE(CreateDirAll(ParentDir(p)).Ok());
    ASSERT_TRUE(WriteAtomic(p, text).Ok());
  }
  std::string dir_, savedPath_, savedTerminal_;
  bool hadTerminal_ = false;
};

TEST_F(TempDir, FindOnPathSkipsEmptyEntriesAndPrefersEarlierOnes) {
  Touch(dir_ + "/b/tool");
  Touch(dir_ + "/c/tool");
  // This splits into "", "", a, b, "", c, "". Folder a is never created, so the search has to get
  // past both empty entries and a missing folder before it reaches b, and must stop there although
  // c holds the same name.
  SetEnv("PATH", "::" + dir_ + "/a:" + dir_ + "/b::" + dir_ + "/c:");
  EXPECT_EQ(FindOnPath("tool"), dir_ + "/b/tool");
  EXPECT_EQ(FindOnPath("tool.exe"), "");
  EXPECT_EQ(FindOnPath("missing"), "");
}

TEST_F(TempDir, LldbDapFallsThroughConfiguredPathThenPathThenVersionedNames) {
  SetEnv("PATH", dir_ + "/bin");
  Touch(dir_ + "/bin/lldb-dap-15");
  Touch(dir_ + "/bin/lldb-dap-17");
  // The suffix is not a number. Compared as plain text "x" sorts after "17", so this file would
  // win if the names were merely sorted.
  Touch(dir_ + "/bin/lldb-dap-x");
  EXPECT_EQ(FindLldbDap(dir_ + "/nope"), dir_ + "/bin/lldb-dap-17");
  Touch(dir_ + "/bin/lldb-dap");
  EXPECT_EQ(FindLldbDap(dir_ + "/nope"), dir_ + "/bin/lldb-dap");
  Touch(dir_ + "/mine");
  EXPECT_EQ(FindLldbDap(dir_ + "/mine"), dir_ + "/mine");
}

TEST_F(TempDir, RunScriptQuotesEverythingAndRunsUnderSh) {
  // WriteRunScript returns a command and a script on disk. With /bin/true as the terminal the
  // command is predictable, and the test runs the script itself through sh further down.
  SetEnv("TERMINAL", "/bin/true");
  const std::string work = dir_ + "/it's work";
  ASSERT_TRUE(CreateDirAll(work).Ok());
  // The program prints its arguments and one variable; every text that a
  // project controls carries shell syntax that must stay inert.
  const std::string prog = dir_ + "/my 'prog'.sh";
  // Each argument is printed in its own brackets, so an argument split or joined by bad quoting
  // shows up. out.txt is a relative name: finding it in the work folder also proves that the
  // script changed to that folder first.
  Touch(prog, "#!/bin/sh\nprintf '[%s]' \"$@\" > out.txt\nprintf '{%s}' \"$V\" >> out.txt\n");
  ASSERT_TRUE(SetFileMode(prog, 0755).Ok());
  // Of the variables, V and EMPTY are well formed; the others have an empty name, no equals sign,
  // or a blank in the name. The title holds a percent sign, which would be mangled if it were used
  // as a printf format rather than as data.
  auto cmd = WriteRunScript(prog, {"a b", "it's", "$(touch pwned1)", "`touch pwned2`; touch pwned3"}, work,
                            dir_ + "/run", u"100% & more; $(touch pwned4)",
                            {"V=x'$(touch pwned5)'", "=skip", "NOEQUALS", "EMPTY=", "BAD NAME=1"});
  ASSERT_EQ(cmd.size(), 3u);
  EXPECT_EQ(cmd[0], "/bin/true");
  EXPECT_EQ(cmd[1], "-e");
  auto script = ReadFileBytes(cmd[2]).Value();
  EXPECT_EQ(script.substr(0, 10), "#!/bin/sh\n");
  EXPECT_NE(script.find("export EMPTY=''\n"), std::string::npos);
  EXPECT_EQ(script.find("skip"), std::string::npos);
  EXPECT_EQ(script.find("NOEQUALS"), std::string::npos);
  (void)std::system(("sh '" + cmd[2] + "' </dev/null >'" + dir_ + "/log' 2>&1").c_str());
  EXPECT_EQ(ReadFileBytes(work + "/out.txt").Value(),
            "[a b][it's][$(touch pwned1)][`touch pwned2`; touch pwned3]{x'$(touch pwned5)'}");
  EXPECT_NE(ReadFileBytes(dir_ + "/log").Value().find("100% & more; $(touch pwned4)"), std::string::npos);
  // A substitution that had run would leave its file behind, so the absence of all five names, in
  // the work folder and in its parent, shows that the text was passed on literally.
  for (const char* p : {"pwned1", "pwned2", "pwned3", "pwned4", "pwned5"}) {
    EXPECT_FALSE(PathExists(work + "/" + p)) << p;
    EXPECT_FALSE(PathExists(dir_ + "/" + p)) << p;
  }
}

TEST_F(TempDir, EachRunGetsAFreshScriptAndOldOnesGo) {
  SetEnv("TERMINAL", "/bin/true");
  auto first = WriteRunScript("/bin/true", {}, dir_, dir_ + "/run", u"", {});
  auto second = WriteRunScript("/bin/true", {}, dir_, dir_ + "/run", u"", {});
  ASSERT_EQ(first.size(), 3u);
  ASSERT_EQ(second.size(), 3u);
  EXPECT_NE(first[2], second[2]);
  // 13 is the length of "vxEdit-run.sh". The file name stays fixed, so what differs between two
  // runs is the folder part of the path.
  EXPECT_EQ(second[2].substr(second[2].size() - 13), "vxEdit-run.sh");
  EXPECT_FALSE(PathExists(first[2]));
  EXPECT_TRUE(IsRegularFile(second[2]));
  struct stat st;
  ASSERT_EQ(stat(second[2].c_str(), &st), 0);
  EXPECT_TRUE(st.st_mode & S_IXUSR);
  EXPECT_NE(ReadFileBytes(second[2]).Value().find("\n'/bin/true'\n"), std::string::npos);
}

TEST_F(TempDir, NoTerminalGivesNoCommand) {
  // With TERMINAL removed and PATH reduced to an empty folder, there is no terminal left to find.
  SetEnv("TERMINAL", "", true);
  SetEnv("PATH", dir_);
  EXPECT_TRUE(WriteRunScript("/bin/true", {}, dir_, dir_ + "/run", u"", {}).empty());
}

// Builds the smallest file that passes for a Windows executable. The four bytes at 0x3C hold the
// header offset, low byte first: 2000 is 0x7D0 and becomes D0 07 00 00. The subsystem sits 92
// bytes into the header: 4 of signature, 20 of file header, 68 into the optional header. A header
// that doesn't fit is left out. The sum is done in 64 bits because 0xFFFFFFF0 + 94 would wrap to
// 78 in 32 bits and seem to fit. The size must be at least 64.
std::string PeImage(uint32_t headerOffset, uint16_t subsystem, size_t size) {
  std::string b(size, '\0');
  b[0] = 'M';
  b[1] = 'Z';
  for (int i = 0; i < 4; ++i) b[0x3C + i] = static_cast<char>(headerOffset >> (8 * i));
  if (uint64_t{headerOffset} + 94 <= size) {
    // The length is given explicitly because a string built from the bare literal would end at the
    // first zero byte.
    b.replace(headerOffset, 4, std::string("PE\0\0", 4));
    b[headerOffset + 92] = static_cast<char>(subsystem & 0xFF);
    b[headerOffset + 93] = static_cast<char>(subsystem >> 8);
  }
  return b;
}

// Subsystem 2 is a windowed program and 3 a console one. The 63-byte case is one byte short of the
// 64-byte DOS header. The header at 2000 lies inside its 4096-byte file, yet the answer must still
// be false. In the text case the offset field holds the characters "ss 6", which read as
// 0x36207373, far beyond the end of the file.
TEST_F(TempDir, GuiExecutableTestReadsOnlyInsideTheHeader) {
  struct Case {
    const char* what;
    std::string bytes;
    bool gui;
  } cases[] = {
      {"gui", PeImage(0x80, 2, 512), true},
      {"console", PeImage(0x80, 3, 512), false},
      {"63 bytes", PeImage(0x80, 2, 512).substr(0, 63), false},
      {"header past 1024", PeImage(2000, 2, 4096), false},
      {"offset near 2^32", PeImage(0xFFFFFFF0u, 2, 512), false},
      {"text", std::string("MZ is how this text starts, and it goes on for a while to pass 64 bytes."), false},
  };
  for (const auto& c : cases) {
    const std::string p = dir_ + "/f.bin";
    Touch(p, c.bytes);
    EXPECT_EQ(IsGuiExecutable(p), c.gui) << c.what;
  }
  EXPECT_FALSE(IsGuiExecutable(ExecutablePath()));  // an ELF program
  EXPECT_FALSE(IsGuiExecutable(dir_ + "/missing"));
}

TEST_F(TempDir, ConfigDirFollowsXdgThenHome) {
  const std::string xdg = GetEnvVar("XDG_CONFIG_HOME");
  const bool hadXdg = std::getenv("XDG_CONFIG_HOME") != nullptr;
  const std::string home = GetEnvVar("HOME");
  SetEnv("XDG_CONFIG_HOME", dir_ + "/cfg/");
  EXPECT_EQ(AppConfigDir().Value(), dir_ + "/cfg/vxEdit");
  // A relative XDG_CONFIG_HOME must be ignored, exactly as if it were unset, so both of the next
  // checks expect the folder under HOME.
  SetEnv("XDG_CONFIG_HOME", "relative/cfg");
  SetEnv("HOME", dir_ + "/home");
  EXPECT_EQ(AppConfigDir().Value(), dir_ + "/home/.config/vxEdit");
  SetEnv("XDG_CONFIG_HOME", "", true);
  EXPECT_EQ(AppConfigDir().Value(), dir_ + "/home/.config/vxEdit");
  EXPECT_FALSE(PathExists(dir_ + "/home"));  // not created here
  // The fixture restores PATH and TERMINAL but not these two, so the test does it itself.
  SetEnv("XDG_CONFIG_HOME", xdg, !hadXdg);
  SetEnv("HOME", home);
}

TEST(PlatformText, SavedInCommentNamesTheFileOnEachPlatform) {
  EXPECT_EQ(SavedInComment(u"settings.toml"),
            u"# Saved in:  Windows  %APPDATA%\\vxEdit\\settings.toml\n"
            u"#            Linux    $XDG_CONFIG_HOME/vxEdit/settings.toml  (default ~/.config/vxEdit/settings.toml)\n"
            u"#            macOS    ~/Library/Application Support/vxEdit/settings.toml\n");
}

TEST(PlatformText, VersionAndTitle) {
  EXPECT_EQ(AppVersionText(), u"0.2.0");
  EXPECT_EQ(WindowTitle(u""), u"vxEdit 0.2.0");
  EXPECT_EQ(WindowTitle(u"main.vexa"), u"vxEdit - main.vexa");
  EXPECT_EQ(PrimaryModifierName(), u"Ctrl");
  EXPECT_TRUE(IsPosixPlatform());
}

// Normalising works on the text alone. A ".." at the root is dropped, but one that climbs out of a
// relative path is kept: in "a/../../b" the first cancels "a" and the second stays. A backslash is
// an ordinary name character here; NativeSeparators is what turns it into a slash, and it folds a
// doubled one into a single slash.
TEST(Paths, LexicalNormalisationAndRelativePaths) {
  struct {
    const char* in;
    const char* out;
  } norm[] = {
      {"/a//b/./c/../d/", "/a/b/d"}, {"/..", "/"}, {"a/../../b", "../b"}, {"./", "."}, {"/a/b\\c", "/a/b\\c"},
  };
  for (const auto& c : norm) EXPECT_EQ(NormalisePath(c.in), c.out) << c.in;
  EXPECT_TRUE(SamePath("/a/./b/../x.vexa", "/a/x.vexa"));
  EXPECT_FALSE(SamePath("/a/X.vexa", "/a/x.vexa"));
  EXPECT_EQ(RelativePath("/p", "/p/src/a.vexa").Value(), "src/a.vexa");
  EXPECT_EQ(RelativePath("/p/", "/q/b.vexa").Value(), "../q/b.vexa");
  EXPECT_FALSE(RelativePath("/p", "q").HasValue());
  EXPECT_EQ(ParentDir("/a/b.txt"), "/a");
  EXPECT_EQ(ParentDir("/b.txt"), "/");
  EXPECT_EQ(ParentDir("b.txt"), "");
  EXPECT_EQ(LastName("/a/b/"), "b");
  EXPECT_EQ(NativeSeparators("..\\shared\\\\m.vexa"), "../shared/m.vexa");
}

// The tilde is expanded when it stands alone or is followed by a slash at the very start. "~bob"
// is left as typed, not looked up as a user.
TEST(Paths, TildeStandsForTheHomeFolderAsInAShell) {
  const std::string saved = GetEnvVar("HOME");
  SetEnv("HOME", "/home/ann");
  const struct {
    const char* typed;
    const char* want;
  } cases[] = {
      {"~", "/home/ann"},          {"~/", "/home/ann"},         {"~/work/demo", "/home/ann/work/demo"},
      {"~bob/demo", "~bob/demo"},  {"work/~/demo", "work/~/demo"}, {"/srv/~", "/srv/~"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ExpandHomeFolder(c.typed), c.want) << c.typed;
  SetEnv("HOME", saved);
}

TEST_F(TempDir, FileLockIsExclusiveAndFreedOnClose) {
  const std::string p = dir_ + "/x.lock";
  // Both locks live in one process, so this holds only if a lock belongs to its own open handle; a
  // POSIX record lock belongs to the process and would let the second attempt through.
  FileLock a, b;
  EXPECT_EQ(TryLockFile(a, p), LockState::Held);
  FsError e;
  EXPECT_EQ(TryLockFile(b, p, &e), LockState::InUse);
  EXPECT_EQ(e.kind, FsErrorKind::InUse);
  UnlockFile(a);
  EXPECT_EQ(TryLockFile(b, p), LockState::Held);
  UnlockFile(b);
  EXPECT_EQ(TryLockFile(a, dir_ + "/no/such/dir/x.lock"), LockState::Unavailable);
}

// A detached program gets the variables asked for on top of this process's
// own, in the folder asked for, and this process's environment is left as
// it was.
TEST_F(TempDir, SpawnDetachedSetsTheGivenVariablesForTheProgramOnly) {
  const std::string out = dir_ + "/out.txt";
  // The text is written under another name and then renamed, so the wait below can't see out.txt
  // half written.
  const std::string script = "printf '%s %s %s' \"$VX_SPAWN_A\" \"$HOME\" \"$(pwd)\" > out.tmp && mv out.tmp out.txt";
  ASSERT_TRUE(SpawnDetached({"/bin/sh", "-c", script}, dir_, {{"VX_SPAWN_A", "one two"}}));
  // The program is detached and can't be waited for, so its file is polled for, up to 500 times 10
  // ms, about 5 seconds.
  for (int i = 0; i < 500 && !IsRegularFile(out); ++i) usleep(10000);
  auto text = ReadFileBytes(out);
  ASSERT_TRUE(text.Ok());
  EXPECT_EQ(text.Value(), "one two " + GetEnvVar("HOME") + " " + dir_);
  EXPECT_EQ(std::getenv("VX_SPAWN_A"), nullptr);
}

// Jobs are sized from the processors the compile may use, so a run under
// taskset or a cpuset starts no more jobs than it has processors for.
TEST(Processors, CountFollowsTheAffinityMask) {
  cpu_set_t saved;
  CPU_ZERO(&saved);
  ASSERT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
  EXPECT_EQ(ProcessorCount(), CPU_COUNT(&saved));
  std::vector<int> allowed;
  for (int cpu = 0; cpu < CPU_SETSIZE && allowed.size() < 2; ++cpu)
    if (CPU_ISSET(cpu, &saved)) allowed.push_back(cpu);
  // Narrows the mask to one processor, then to two if the machine allows that many. Each count
  // must follow at once, so a value cached from the first call would fail.
  for (size_t n = 1; n <= allowed.size(); ++n) {
    cpu_set_t some;
    CPU_ZERO(&some);
    for (size_t i = 0; i < n; ++i) CPU_SET(allowed[i], &some);
    ASSERT_EQ(sched_setaffinity(0, sizeof some, &some), 0);
    EXPECT_EQ(ProcessorCount(), static_cast<int>(n));
  }
  ASSERT_EQ(sched_setaffinity(0, sizeof saved, &saved), 0);
}

// Prefaulting backs every page of a range at once and changes none of its
// bytes (the framebuffer it serves is being drawn into meanwhile); memory
// that is read-only or no longer mapped is left alone, without a fault.
TEST(Pages, PrefaultingBacksTheRangeAndKeepsItsBytes) {
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE)), pages = 32;
  void* probe = mmap(nullptr, page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(probe, MAP_FAILED);
  // Support is tried out on a separate page, so the mapping under test stays untouched until its
  // own checks begin.
  const bool supported = madvise(probe, page, 23 /* MADV_POPULATE_WRITE */) == 0;
  munmap(probe, page);
  if (!supported) GTEST_SKIP() << "the system cannot prefault pages";
  void* map = mmap(nullptr, pages * page, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(map, MAP_FAILED);
  auto resident = [&] {
    std::vector<unsigned char> in(pages);
    EXPECT_EQ(mincore(map, pages * page, in.data()), 0);
    std::string flags;
    // mincore defines just the lowest bit of each byte, so the others are masked off. The result
    // is one character per page.
    for (unsigned char c : in) flags += (c & 1) ? '1' : '0';
    return flags;
  };
  auto* bytes = static_cast<unsigned char*>(map);
  // One write backs one page, number 3, so the map starts as three zeros, a one and 28 zeros. The
  // value also serves to show later that prefaulting did not clear or overwrite a page in use.
  bytes[3 * page + 5] = 0xA5;
  ASSERT_EQ(resident(), std::string(3, '0') + "1" + std::string(pages - 4, '0'));
  // Whole pages only: the first, which the range starts inside, stays as it was.
  PrefaultPages(bytes + 1, pages * page - 1);
  EXPECT_EQ(resident(), "0" + std::string(pages - 1, '1'));
  for (size_t i = 0; i < pages * page; ++i)
    if (bytes[i] != (i == 3 * page + 5 ? 0xA5 : 0)) ADD_FAILURE() << "byte " << i << " changed";
  // Byte contents are compared before this point because the mapping now turns read-only and is
  // then removed. After munmap the old address is passed on purpose: the call must return without
  // touching it.
  ASSERT_EQ(mprotect(map, pages * page, PROT_READ), 0);
  PrefaultPages(map, pages * page);
  EXPECT_EQ(bytes[3 * page + 5], 0xA5);
  ASSERT_EQ(munmap(map, pages * page), 0);
  PrefaultPages(map, pages * page);
  PrefaultPages(nullptr, pages * page);
}

}  // namespace platform_test
}  // namespace vx
