// C programs on the library, compiled with the system's C compiler against
// the interface's headers (cprograms/ holds them) and run in SDL's offscreen
// driver, under valgrind where it checks memory, or on an X server of their
// own where the offscreen driver cannot show what a window manager is told.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/platform.h"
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

// Builds cprograms/<name>.c into the test's folder against the built
// library; the executable's path, or empty with the compiler's words in `log`.
std::string BuildCProgram(const std::string& name, std::string* log) {
  const std::string sdl = SdlPrefix(), lib = LibraryDir();
  if (sdl.empty() || lib.empty()) {
    *log = "no SDL prefix or library folder in the build";
    return "";
  }
  const fs::path dir = fs::path(VX_BINARY_DIR) / "test-tmp" / "c_programs";
  fs::create_directories(dir);
  const std::string exe = (dir / name).string(), out = (dir / (name + ".log")).string();
  const std::string build = "cc -std=c11 -Wall -Werror -I'" + std::string(VX_SOURCE_DIR) + "' -I'" + sdl +
                            "/include' '" + VX_SOURCE_DIR + "/tests/vxcapi/cprograms/" + name + ".c' -o '" + exe +
                            "' -L'" + lib + "' -lvxcontrols -Wl,--whole-archive -lvxrt -Wl,--no-whole-archive -L'" +
                            sdl + "/lib' -lSDL3 -lm -lpthread -ldl -Wl,-rpath,'" + lib + ":" + sdl + "/lib' >'" + out +
                            "' 2>&1";
  const bool built = std::system(build.c_str()) == 0;
  *log = ReadFile(out);
  return built ? exe : "";
}

const std::string kDisplay = "SDL_VIDEO_DRIVER=offscreen SDL_RENDER_DRIVER=software SDL_AUDIO_DRIVER=dummy ";

TEST(CPrograms, BindMessageBoxShownTwiceRunsCleanUnderValgrind) {
  if (std::system("command -v cc >/dev/null 2>&1") != 0) VX_SKIP_FOR_TOOL("no C compiler");
  if (std::system("command -v valgrind >/dev/null 2>&1") != 0) VX_SKIP_FOR_TOOL("no valgrind");
  std::string log;
  const std::string exe = BuildCProgram("show_message", &log);
  ASSERT_FALSE(exe.empty()) << log;
  const std::string out = exe + ".out";
  const std::string run = kDisplay + "timeout 120 valgrind --quiet --error-exitcode=9 '" + exe + "' >'" + out + "' 2>&1";
  const int rc = std::system(run.c_str());
  EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << ReadFile(out);
  EXPECT_EQ(ReadFile(out), "");
}

// A program's windows draw Chinese as the IDE's do: the embedded subset
// serves the characters of the IDE's own Chinese texts, the system's CJK
// font (when one is installed) every other. A character none of the
// window's fonts has would draw as the missing-glyph box.
TEST(CPrograms, HanCaptionsDrawGlyphsNotBoxes) {
  if (std::system("command -v cc >/dev/null 2>&1") != 0) VX_SKIP_FOR_TOOL("no C compiler");
  std::string log;
  const std::string exe = BuildCProgram("han_caption", &log);
  ASSERT_FALSE(exe.empty()) << log;
  const bool systemFont = !vx::CjkFallbackFont().empty();
  struct {
    const char* caption;
    bool needsSystemFont;
  } cases[] = {
      {"\xE4\xB8\xAD", false},                                        // U+4E2D, in the subset
      {"Schlie\xC3\x9F" "en & Zo\xC3\xAB \xE5\x90\x8D\xE5\x89\x8D", true},  // "Schließen & Zoë 名前"
      {"\xE9\xBE\x98", true},                                          // U+9F98, only in the system font
  };
  for (const auto& c : cases) {
    if (c.needsSystemFont && !systemFont) continue;
    const std::string out = exe + ".out";
    const std::string run = "(" + kDisplay + "timeout 60 '" + exe + "' '" + c.caption + "' 2>&1; echo \"exit $?\") | head -c 4096 >'" + out + "'";
    ASSERT_EQ(std::system(run.c_str()), 0);
    EXPECT_EQ(ReadFile(out), "glyph\nexit 0\n") << c.caption;
  }
}

// A program's shortcut of a key that types (Shift+Space, Shift+A, the Plus
// key alone) runs its command and types nothing into the focused text box:
// the character SDL sends between the key's down and up belongs to the
// chord. A held shortcut runs once per press and types nothing either; a
// Shift+letter the map does not hold, and a plain key after a shortcut, type.
TEST(CPrograms, AShortcutThatTypesACharacterRunsItsCommandAlone) {
  if (std::system("command -v cc >/dev/null 2>&1") != 0) VX_SKIP_FOR_TOOL("no C compiler");
  std::string log;
  const std::string exe = BuildCProgram("shortcut_text", &log);
  ASSERT_FALSE(exe.empty()) << log;
  const std::string out = exe + ".out";
  const std::string run = "(" + kDisplay + "timeout 60 '" + exe + "' 2>&1; echo \"exit $?\") | head -c 4096 >'" + out + "'";
  ASSERT_EQ(std::system(run.c_str()), 0);
  EXPECT_EQ(ReadFile(out),
            "command 1\nShift+Space: []\n"
            "command 2\nShift+A: []\n"
            "command 3\nPlus: []\n"
            "Shift+B: [B]\n"
            "command 1\ncommand 1\nShift+Space held: [B]\n"
            "x: [Bx]\n"
            "exit 0\n");
}

// A program's form can be resized by the user unless the program says
// otherwise, whether it stands alone or is owned by another form (a tool
// window beside the main one, a dialog). The offscreen driver cannot change
// a window's resizability, so the program runs on an X server of its own.
TEST(CPrograms, OwnedFormsCanBeResizedUntilMadeFixed) {
  if (std::system("command -v cc >/dev/null 2>&1") != 0) VX_SKIP_FOR_TOOL("no C compiler");
  if (access("/usr/bin/Xvfb", X_OK) != 0) VX_SKIP_FOR_TOOL("no Xvfb");
  std::string log;
  const std::string exe = BuildCProgram("owned_resizable", &log);
  ASSERT_FALSE(exe.empty()) << log;
  // The server picks a free display and writes its number once it listens.
  const std::string display = exe + ".display", pid = exe + ".xvfb";
  fs::remove(display);
  ASSERT_EQ(std::system(("/usr/bin/Xvfb -displayfd 1 -nolisten tcp -screen 0 800x600x24 >'" + display +
                         "' 2>/dev/null & echo $! >'" + pid + "'")
                            .c_str()),
            0);
  std::string number;
  for (int i = 0; i < 600 && number.empty(); ++i) {
    number = ReadFile(display);
    if (number.empty() || number.back() != '\n') {
      number.clear();
      usleep(100000);
    }
  }
  const std::string out = exe + ".out";
  if (!number.empty()) {
    number.pop_back();
    const std::string run = "(DISPLAY=:" + number + " SDL_VIDEO_DRIVER=x11 SDL_RENDER_DRIVER=software timeout 60 '" +
                            exe + "' 2>&1; echo \"exit $?\") | head -c 4096 >'" + out + "'";
    EXPECT_EQ(std::system(run.c_str()), 0);
  }
  EXPECT_EQ(std::system(("kill $(cat '" + pid + "')").c_str()), 0);
  ASSERT_FALSE(number.empty()) << "Xvfb gave no display";
  EXPECT_EQ(ReadFile(out), "Main resizable\nTools resizable\nFixed fixed\nexit 0\n");
}

}  // namespace c_programs_test
