#include "src/toolchain/toolchain.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "platform/fs.h"
#include "platform/host.h"
#include "platform/os.h"
#include "src/driver/link.h"

namespace vexa {
namespace toolchain_test {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  // A null `value` unsets the variable for the scope. The name is kept as a pointer, so it must
  // outlive the object; a string literal does.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    // Tells an unset variable from one set to empty, which the destructor must restore
    // differently.
    had_ = old != nullptr;
    // Copied before the variable is changed, because the text `getenv` points to may not survive
    // `setenv` or `unsetenv`.
    if (had_) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    if (had_) setenv(name_, old_.c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  bool had_ = false;
  std::string old_;
};

class ToolFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // `mkdtemp` writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/vexa-tool-XXXXXX";
    dir_ = mkdtemp(tmpl);
  }
  void TearDown() override { (void)std::system(("rm -rf '" + dir_ + "'").c_str()); }
  std::string Touch(const std::string& name, bool executable = false) {
    std::string p = dir_ + "/" + name;
    // The temporary stream is closed at the end of this statement, so the script is complete
    // before its mode changes.
    std::ofstream(p) << "#!/bin/sh\nexit 0\n";
    if (executable) chmod(p.c_str(), 0755);
    return p;
  }
  std::string dir_;
};

TEST(Toolchain, JobCountTakesVexaJobsElseTheProcessors) {
  int cpus = std::clamp(vx::ProcessorCount(), 1, 64);
  struct Case {
    const char* value;
    int32_t jobs;
  } cases[] = {{"3", 3}, {"1", 1}, {"500", 64}, {"0", cpus}, {"-2", cpus}, {"two", cpus}, {nullptr, cpus}};
  // 500 is cut to 64, while zero, negative and non-numeric values count as unset and give the
  // processor count, itself held between 1 and 64.
  for (const Case& c : cases) {
    ScopedEnv env("VEXA_JOBS", c.value);
    EXPECT_EQ(JobCount(), c.jobs) << (c.value ? c.value : "(unset)");
  }
}

TEST_F(ToolFolderTest, VexaClangNamesTheClangOrNothing) {
  {
    // The inner block puts the old value back before the second `ScopedEnv` reads it.
    ScopedEnv env("VEXA_CLANG", "/nonexistent/clang");
    Toolchain tc;
    FindClang(tc, "", {});
    EXPECT_FALSE(tc.found);
    EXPECT_NE(tc.failure.find("/nonexistent/clang"), std::string::npos);
    EXPECT_EQ(ClangPath(), "");
  }
  std::string fake = Touch("clang", true);
  Touch("ld.lld", true);
  Touch("llvm-ar", true);
  ScopedEnv env("VEXA_CLANG", fake.c_str());
  Toolchain tc;
  FindClang(tc, "", {"/lib/a"});
  EXPECT_TRUE(tc.found);
  EXPECT_EQ(tc.clangPath, fake);
  EXPECT_EQ(tc.clangDir, dir_);
  // The other tools are taken from the folder of the clang that was named.
  EXPECT_EQ(tc.lldPath, dir_ + "/ld.lld");
  EXPECT_EQ(tc.arPath, dir_ + "/llvm-ar");
  EXPECT_EQ(FindLlvmAr(tc), "");
  EXPECT_EQ(tc.libraryPaths, TextList{"/lib/a"});
}

TEST_F(ToolFolderTest, LinkCommandPutsTheStartupObjectFirstAndPicksTheRuntime) {
  Touch("vxrt0.o");
  Touch("libvxrt.a");
  Touch("libvxrt_mt.a");
  Toolchain tc;
  tc.found = true;
  tc.clangPath = "/c/clang";
  tc.lldPath = "/c/ld.lld";
  // The first folder does not exist, so the search has to go on to the second.
  tc.libraryPaths = {dir_ + "/none", dir_};
  tc.libraries = {"z"};
  tc.strip = true;
  tc.linkerOptions = {"-z,noseparate-code"};
  TargetInfo ti = TargetFor(kTargetLinuxX64);
  // Starts nonzero, so the check for 0 below proves that `LinkCommand` wrote it.
  int32_t problem = 1;
  std::vector<std::string> argv = LinkCommand(tc, ti, {"a.o", "b.o"}, "out", problem);
  ASSERT_EQ(problem, 0);
  // Gives the position of `s`, or `argv.size()` when it is absent. An absent right-hand side would
  // thus pass a less-than check, so some options are also compared with the size. `argv` is
  // captured by reference, which keeps the lambda valid for the second command.
  auto at = [&](const std::string& s) { return std::find(argv.begin(), argv.end(), s) - argv.begin(); };
  // Code on pages of its own unless the user's own linker option says otherwise.
  EXPECT_LT(at("-Wl,-z,separate-code"), at("-Wl,-z,noseparate-code"));
  EXPECT_NE(at("-Wl,-z,noseparate-code"), static_cast<long>(argv.size()));
  EXPECT_LT(at(dir_ + "/vxrt0.o"), at("a.o"));
  EXPECT_LT(at("b.o"), at(dir_ + "/libvxrt.a"));
  EXPECT_EQ(at(dir_ + "/libvxrt_mt.a"), static_cast<long>(argv.size()));
  // A linker that reads archives in order takes from one what earlier inputs still need, so the
  // runtime comes after the libraries.
  EXPECT_LT(at("-lz"), at(dir_ + "/libvxrt.a"));
  EXPECT_NE(at("-s"), static_cast<long>(argv.size()));
  EXPECT_NE(at("-Wl,-rpath,$ORIGIN"), static_cast<long>(argv.size()));

  tc.threadedRuntime = true;
  tc.strip = false;
  tc.noRunPath = true;
  argv = LinkCommand(tc, ti, {"a.o"}, "out", problem);
  EXPECT_NE(at(dir_ + "/libvxrt_mt.a"), static_cast<long>(argv.size()));
  EXPECT_EQ(at("-s"), static_cast<long>(argv.size()));
  EXPECT_EQ(at("-Wl,-rpath,$ORIGIN"), static_cast<long>(argv.size()));
}

// The folder starts empty and gains the startup object midway, so the later link gets past the
// first problem and meets the next one.
TEST_F(ToolFolderTest, LinkProblemsAreNamed) {
  Toolchain tc;
  tc.found = true;
  tc.clangPath = "/c/clang";
  tc.lldPath = "/c/ld.lld";
  tc.libraryPaths = {dir_};
  int32_t problem = 0;
  LinkCommand(tc, TargetFor(kTargetLinuxX64), {"a.o"}, "out", problem);
  EXPECT_EQ(problem, kLinkNoStartupObject);
  LinkCommand(tc, TargetFor(kTargetWindowsX64), {"a.o"}, "out", problem);
  EXPECT_EQ(problem, kLinkNoTargetLibraries);
  EXPECT_NE(tc.failure.find("windows-x86_64"), std::string::npos);
  Touch("vxrt0.o");
  LinkCommand(tc, TargetFor(kTargetLinuxX64), {"a.o"}, "out", problem);
  // This code also covers a missing runtime archive; the text in `failure` tells which file it
  // was.
  EXPECT_EQ(problem, kLinkNoLinker);
  EXPECT_NE(tc.failure.find("libvxrt.a"), std::string::npos);
  tc.lldPath.clear();
  LinkCommand(tc, TargetFor(kTargetLinuxX64), {"a.o"}, "out", problem);
  EXPECT_EQ(problem, kLinkNoLinker);
}

TEST_F(ToolFolderTest, ChildProcessesRunFromArgumentVectors) {
  // An argument with shell syntax reaches the program as it is.
  std::string marker = dir_ + "/m; touch injected";
  EXPECT_EQ(vx::RunChild({"/bin/sh", "-c", "exit 3"}), 3);
  // Passed through a shell, this name would end at the semicolon and a second command would create
  // `injected` in the current folder.
  EXPECT_EQ(vx::RunChild({"touch", marker}), 0);
  EXPECT_TRUE(vx::IsRegularFile(marker));
  EXPECT_FALSE(vx::PathExists("injected"));
  // -1 means the program did not start, which keeps it apart from an exit code such as the 3
  // above.
  EXPECT_EQ(vx::RunChild({dir_ + "/no-such-program"}), -1);
  vx::ChildProcess none;
  EXPECT_EQ(WaitProcess(none), -1);
}

TEST_F(ToolFolderTest, TemporaryNamesAreClaimedExclusively) {
  // Claiming creates the file, so the second call with the same prefix and suffix finds that name
  // taken and must choose another.
  std::string a = ClaimTempPath(dir_ + "/app.1", ".o");
  std::string b = ClaimTempPath(dir_ + "/app.1", ".o");
  EXPECT_NE(a, b);
  EXPECT_NE(a.find(std::to_string(vx::ProcessId())), std::string::npos);
  EXPECT_TRUE(vx::IsRegularFile(a));
  EXPECT_TRUE(vx::IsRegularFile(b));
}

// A stale output is taken away before a build writes it again; an output
// that is a pipe (as /dev/null is a device) is not a stale file and stays.
TEST_F(ToolFolderTest, RemovingAnOutputLeavesPipesAndDevicesAlone) {
  const std::string stale = dir_ + "/app.o", fifo = dir_ + "/pipe";
  ASSERT_TRUE(vx::WriteAtomic(stale, "old").Ok());
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  RemoveFile(stale);
  RemoveFile(fifo);
  EXPECT_FALSE(vx::PathExists(stale));
  struct stat st;
  // `lstat` does not open the pipe; opening it for reading could wait for a writer.
  ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST(OutputNames, PathPartsAndDefaultOutputs) {
  struct Stem {
    const char* path;
    const char* stem;
    const char* stripped;
  } stems[] = {
      {"src/a.vexa", "a", "src/a"},   {"a.b.vexa", "a.b", "a.b"}, {".hidden", ".hidden", ".hidden"},
      {"dir.x/file", "file", "dir.x/file"}, {"x", "x", "x"},
  };
  // Just the last extension goes, so `a.b.vexa` gives `a.b`. A leading dot starts a name, not an
  // extension, and a dot in a folder name, as in `dir.x/file`, does not count.
  for (const Stem& s : stems) {
    EXPECT_EQ(FileStem(s.path), s.stem) << s.path;
    EXPECT_EQ(StripExtension(s.path), s.stripped) << s.path;
  }
  EXPECT_EQ(ObjectStem("lib/Unit.O"), "Unit");

  struct Out {
    Target target;
    int64_t kind;
    bool compileOnly;
    const char* out;
  } outs[] = {
      {kTargetLinuxX64, 0, false, "src/a"},         {kTargetWindowsX64, 0, false, "src/a.exe"},
      {kTargetLinuxX64, 1, false, "src/liba.so"},   {kTargetWindowsX64, 1, false, "src/a.dll"},
      {kTargetLinuxX64, 2, false, "src/liba.a"},    {kTargetMacosArm64, 1, false, "src/liba.dylib"},
      {kTargetLinuxX64, 0, true, ""},
  };
  // Kind 0 is a program, 1 a shared library and 2 a static one. The `lib` prefix goes on the file
  // name, not the path: `src/a` becomes `src/liba.so`, and Windows gets no prefix. Compiling only
  // gives an empty name.
  for (const Out& o : outs) {
    CompilerOptions opts;
    opts.sources.inputs = {"src/a.vexa"};
    opts.codegen.target = o.target;
    opts.output.outputKind = o.kind;
    opts.output.compileOnly = o.compileOnly;
    EXPECT_EQ(DefaultOutputName(opts), o.out) << TargetName(o.target) << " kind " << o.kind;
  }
}

}  // namespace toolchain_test
}  // namespace vexa
