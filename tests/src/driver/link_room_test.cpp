// A link onto a device without room: the error names the cause, and
// neither a partial program nor the linker's temporary file stays behind.
// The device is a small memory file system, which only a user allowed to
// mount one can make.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/src/vexa_run.h"
#include "tests/support/test_mount.h"
#include "tests/support/tools.h"

namespace link_room_test {

using namespace vexatest;

class LinkRoomTest : public VexaFolderTest {
 protected:
  void SetUp() override {
    VexaFolderTest::SetUp();
    if (access("/usr/bin/clang-19", X_OK) != 0) VX_SKIP_FOR_TOOL("no clang-19");
    small_ = dir_ + "/small";
    std::filesystem::create_directory(small_);
    VX_MOUNT_OR_SKIP(disk_.Memory(small_));
  }
  void TearDown() override {
    disk_.Unmount();
    VexaFolderTest::TearDown();
  }
  std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string small_;
  testsupport::TestMount disk_;
};

TEST_F(LinkRoomTest, AFullDeviceIsNamedAndThePartialOutputsGo) {
  Write("p.vexa", "print \"hello\"\n");
  // Nearly full: the linker starts its output and runs out on the way.
  { std::ofstream(small_ + "/fill") << std::string(40000, 'x'); }
  Outcome full = Vexa({"p.vexa", "-o", "small/p"}, "VEXA_CLANG=");
  EXPECT_EQ(full.code, 5) << full.err;
  EXPECT_NE(full.err.find("error VXA0116: link failed (exit 1: no space left on device)"), std::string::npos) << full.err;
  EXPECT_EQ(Names(small_), std::vector<std::string>{"fill"});
  // Empty, but too small for a program with its debug information.
  std::filesystem::remove(small_ + "/fill");
  Outcome small = Vexa({"-g", "p.vexa", "-o", "small/p"}, "VEXA_CLANG=");
  EXPECT_EQ(small.code, 5) << small.err;
  EXPECT_NE(small.err.find("link failed (exit 1: no space left on device)"), std::string::npos) << small.err;
  EXPECT_EQ(Names(small_), std::vector<std::string>{});
  // A link that fails for another reason with room to spare says no more
  // than its exit code: here a C name that no library holds. The program
  // an earlier build made stays as it was, and nothing is left beside it.
  Write("q.vexa", "print \"first\"\n");
  ASSERT_EQ(Vexa({"q.vexa", "-o", "q"}, "VEXA_CLANG=").code, 0);
  const std::string first = ReadAll(dir_ + "/q");
  Write("q.vexa", "declare sub not_defined_anywhere alias \"not_defined_anywhere\" ()\nnot_defined_anywhere()\n");
  Outcome missing = Vexa({"q.vexa", "-o", "q"}, "VEXA_CLANG=");
  EXPECT_EQ(missing.code, 5) << missing.err;
  EXPECT_NE(missing.err.find("error VXA0116: link failed (exit 1)\n"), std::string::npos) << missing.err;
  EXPECT_EQ(ReadAll(dir_ + "/q"), first);
  EXPECT_EQ(Shell("./q").out, "first\n");
  EXPECT_EQ(Shell("LC_ALL=C ls -A | grep '^q\\.' | grep -vx 'q\\.vexa'").out, "");
}

// The linker takes away the program it is to replace before it writes the
// new one; on a device that then has no room for the new one, the program
// of the last good build is still there, whole, and runs.
TEST_F(LinkRoomTest, AFullDeviceKeepsTheProgramOfTheLastBuild) {
  // Room for the program, not for it with its debug information.
  disk_.Unmount();
  VX_MOUNT_OR_SKIP(disk_.Memory(small_, 192 * 1024));
  Write("p.vexa", "print \"hello\"\n");
  ASSERT_EQ(Vexa({"p.vexa", "-o", "small/p"}, "VEXA_CLANG=").code, 0);
  const std::string before = ReadAll(small_ + "/p");
  ASSERT_FALSE(before.empty());
  // With its debug information the program needs more room than the
  // device has, even with the old program gone.
  Write("p.vexa", "print \"hello again\"\n");
  Outcome full = Vexa({"-g", "p.vexa", "-o", "small/p"}, "VEXA_CLANG=");
  EXPECT_EQ(full.code, 5) << full.err;
  EXPECT_NE(full.err.find("link failed (exit 1: no space left on device)"), std::string::npos) << full.err;
  EXPECT_EQ(Names(small_), std::vector<std::string>{"p"});
  EXPECT_EQ(ReadAll(small_ + "/p"), before);
  EXPECT_EQ(Shell("./small/p").out, "hello\n");
}

// A static library rebuilt on a device without room for the new archive:
// the failure names the cause, and the library of the last build is kept.
TEST_F(LinkRoomTest, AFullDeviceKeepsTheLibraryOfTheLastBuild) {
  Write("l.vexa", "public function one() as integer\n  return 1\nend function\n");
  ASSERT_EQ(Vexa({"-lib", "l.vexa", "-o", "small/libl.a"}, "VEXA_CLANG=").code, 0);
  const std::string before = ReadAll(small_ + "/libl.a");
  ASSERT_FALSE(before.empty());
  // The objects go beside the source; the archive of them finds no room.
  std::string more;
  for (int i = 0; i < 600; ++i)
    more += "public function f" + std::to_string(i) + "() as integer\n  return " + std::to_string(i) + "\nend function\n";
  Write("l.vexa", more);
  { std::ofstream(small_ + "/fill") << std::string(128 * 1024, 'x'); }
  Outcome full = Vexa({"-lib", "l.vexa", "-o", "small/libl.a"}, "VEXA_CLANG=");
  EXPECT_EQ(full.code, 5) << full.err;
  EXPECT_NE(full.err.find("error VXA0115: archiving failed (exit 1: no space left on device)"), std::string::npos)
      << full.err;
  EXPECT_EQ(ReadAll(small_ + "/libl.a"), before);
  EXPECT_EQ(Names(small_), (std::vector<std::string>{"fill", "libl.a"}));
}

// The IR asked for with --emit-ir goes to a device that has no room left:
// the write fails, named, and the IR an earlier run wrote there is kept.
TEST_F(LinkRoomTest, AFullDeviceKeepsTheIrOfTheLastRun) {
  Write("p.vexa", "print \"hello\"\n");
  ASSERT_EQ(Vexa({"--emit-ir", "p.vexa", "-o", "small/p.ll"}).code, 0);
  const std::string before = ReadAll(small_ + "/p.ll");
  ASSERT_NE(before.find("hello"), std::string::npos);
  // Whatever room is left is taken (the stream stops where the device is full).
  { std::ofstream(small_ + "/fill") << std::string(128 * 1024, 'x'); }
  // More IR than the old file's room holds: written over the old file, the
  // IR would stop part-way, and the old one would be gone with it.
  Write("p.vexa", "print \"" + std::string(16 * 1024, 'a') + "\"\n");
  Outcome full = Vexa({"--emit-ir", "p.vexa", "-o", "small/p.ll"});
  EXPECT_EQ(full.code, 5) << full.err;
  EXPECT_NE(full.err.find("error VXA0112: cannot write intermediate file 'small/p.ll'"), std::string::npos)
      << full.err;
  EXPECT_EQ(ReadAll(small_ + "/p.ll"), before);
  EXPECT_EQ(Names(small_), (std::vector<std::string>{"fill", "p.ll"}));
}

// Under a limit on file sizes (ulimit -f) an output past it is a write that
// fails: the build says so and ends with its tool-failure code, and leaves
// no half-written object, IR or program. A program run by `vexa run` meets
// the limit as it would run alone: its signal ends it.
class FileSizeLimitTest : public VexaFolderTest {};

TEST_F(FileSizeLimitTest, AnOutputPastTheLimitFailsAndLeavesNothing) {
  std::string source;
  for (int i = 0; i < 600; ++i)
    source += "public function f" + std::to_string(i) + "() as integer\n  return " + std::to_string(i) + "\nend function\n";
  Write("big.vexa", source);
  struct Case {
    const char* args;
    const char* said;  // in what the build wrote to standard error
  };
  const Case kCases[] = {
      {"-c big.vexa -o big.o", "'big.o' could not be written: big.o: too large"},
      {"--emit-ir big.vexa -o big.ll", "error VXA0112: cannot write intermediate file 'big.ll'"},
      {"big.vexa -o big", ": too large"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.args);
    Outcome r = Shell("ulimit -f 16 && VEXA_CLANG= " + Quote(VEXA_EXE) + " " + c.args);
    EXPECT_EQ(r.code, 5) << r.out;
    EXPECT_NE(r.out.find(c.said), std::string::npos) << r.out;
    EXPECT_EQ(Shell("LC_ALL=C ls").out, "big.vexa\n");
  }
  Write("w.vexa", "Open \"out.txt\" For Output As #1\nFor i As Integer = 1 To 20000\n"
                  "  Print #1, \"line of text number \"; i\nNext\nClose #1\nPrint \"done\"\n");
  // Built once without the limit, so the run under it links nothing.
  const std::string env = "VEXA_CLANG= XDG_CACHE_HOME=" + Quote(dir_ + "/.cache") + " ";
  ASSERT_EQ(Shell(env + Quote(VEXA_EXE) + " run w.vexa").out, "done\n");
  Outcome ran = Shell("ulimit -f 16 && " + env + Quote(VEXA_EXE) + " run w.vexa");
  EXPECT_EQ(ran.code, 128 + SIGXFSZ) << ran.out;
  EXPECT_NE(ran.out.find("SIGXFSZ"), std::string::npos) << ran.out;
  EXPECT_EQ(ran.out.find("done"), std::string::npos) << ran.out;
}

}  // namespace link_room_test
