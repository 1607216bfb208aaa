// What a compiled program needs at load time: a console program, even one
// that uses the console screen, names no SDL3 library; a program that draws
// names none either and finds SDL3 itself when it opens its screen (the
// toolchain's copy, the one beside the program, or the system's), and
// still draws in memory when no SDL3 can be had.
#include <string>

#include "tests/src/vexa_run.h"

namespace screen_linkage_test {

using vexatest::Quote;
using vexatest::ReadAll;

class ScreenLinkage : public vexatest::VexaFolderTest {
 protected:
  std::string Needed(const std::string& program) {
    const std::string out = dir_ + "/.needed";
    const std::string cmd = "readelf -d " + Quote(dir_ + "/" + program) + " | grep NEEDED >" + Quote(out);
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return ReadAll(out);
  }
  int Run(const std::string& program, const std::string& env, std::string& out) {
    const std::string cmd = "cd " + Quote(dir_) + " && env " + env + " ./" + program + " </dev/null >.run 2>.runerr";
    const int status = std::system(cmd.c_str());
    out = ReadAll(dir_ + "/.run") + ReadAll(dir_ + "/.runerr");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_F(ScreenLinkage, ConsoleProgramsDoNotNeedSdl) {
  Write("console.vexa", "cls\nlocate 2, 3\ncolor 14\nprint inkey; csrlin\n");
  ASSERT_EQ(Vexa({"console.vexa", "-o", "console"}, "VEXA_CLANG=").code, 0);
  const std::string needed = Needed("console");
  EXPECT_EQ(needed.find("SDL"), std::string::npos) << needed;
  std::string out;
  EXPECT_EQ(Run("console", "LD_LIBRARY_PATH=/nonexistent", out), 0);
  EXPECT_EQ(out, " 2\n");
}

TEST_F(ScreenLinkage, GraphicsProgramsLoadSdlWhenTheScreenOpens) {
  Write("draw.vexa",
        "screenres 40, 30, 32\npset (1, 1), rgb(9, 8, 7)\ndim as ulong c = point(1, 1)\nscreen 0\nprint hex(c)\n");
  ASSERT_EQ(Vexa({"draw.vexa", "-o", "draw"}, "VEXA_CLANG=").code, 0);
  const std::string needed = Needed("draw");
  EXPECT_EQ(needed.find("SDL"), std::string::npos) << needed;
  std::string out;
  EXPECT_EQ(Run("draw", "SDL_VIDEO_DRIVER=offscreen", out), 0);
  EXPECT_EQ(out, "FF090807\n") << "a window, found without the loader's help";
  // A video driver that can't start: the screen still works in memory, and
  // the program is told why there is no window.
  EXPECT_EQ(Run("draw", "SDL_VIDEO_DRIVER=none-such", out), 0);
  EXPECT_NE(out.find("graphics: "), std::string::npos) << out;
  EXPECT_NE(out.find("FF090807"), std::string::npos) << out;
}

}  // namespace screen_linkage_test
