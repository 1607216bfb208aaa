// C programs on the library, compiled with the system's C compiler against
// the interface's headers and run under valgrind in SDL's offscreen driver:
// no invalid read or write (cprograms/ holds them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/tools.h"

namespace c_programs_test {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The folder of SDL's headers and library: the prefix the build was
// configured with.
std::string SdlPrefix() {
  const std::string cache = ReadFile(fs::path(VX_BINARY_DIR) / "CMakeCache.txt");
  const std::string key = "CMAKE_PREFIX_PATH:";
  const size_t at = cache.find(key);
  if (at == std::string::npos) return "";
  const size_t eq = cache.find('=', at), end = cache.find('\n', at);
  return cache.substr(eq + 1, end - eq - 1);
}

// The folder of the built library (libvxcontrols.so) and the runtime it needs.
std::string LibraryDir() {
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(fs::path(VX_BINARY_DIR) / "toolchain" / "lib", ec))
    if (e.path().filename() == "libvxcontrols.so") return e.path().parent_path().string();
  return "";
}

TEST(CPrograms, BindMessageBoxShownTwiceRunsCleanUnderValgrind) {
  if (std::system("command -v cc >/dev/null 2>&1") != 0) VX_SKIP_FOR_TOOL("no C compiler");
  if (std::system("command -v valgrind >/dev/null 2>&1") != 0) VX_SKIP_FOR_TOOL("no valgrind");
  const std::string sdl = SdlPrefix(), lib = LibraryDir();
  ASSERT_FALSE(sdl.empty());
  ASSERT_FALSE(lib.empty());
  const fs::path dir = fs::path(VX_BINARY_DIR) / "test-tmp" / "c_programs";
  fs::create_directories(dir);
  const std::string exe = (dir / "show_message").string(), log = (dir / "log").string();
  const std::string build = "cc -std=c11 -Wall -Werror -I'" + std::string(VX_SOURCE_DIR) + "' -I'" + sdl +
                            "/include' '" + VX_SOURCE_DIR + "/tests/vxcapi/cprograms/show_message.c' -o '" + exe +
                            "' -L'" + lib + "' -lvxcontrols -Wl,--whole-archive -lvxrt -Wl,--no-whole-archive -L'" +
                            sdl + "/lib' -lSDL3 -lm -lpthread -ldl -Wl,-rpath,'" + lib + ":" + sdl + "/lib' >'" + log +
                            "' 2>&1";
  ASSERT_EQ(std::system(build.c_str()), 0) << ReadFile(log);
  const std::string run = "SDL_VIDEO_DRIVER=offscreen SDL_RENDER_DRIVER=software SDL_AUDIO_DRIVER=dummy "
                          "timeout 120 valgrind --quiet --error-exitcode=9 '" + exe + "' >'" + log + "' 2>&1";
  const int rc = std::system(run.c_str());
  EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << ReadFile(log);
  EXPECT_EQ(ReadFile(log), "");
}

}  // namespace c_programs_test
