// Programs that use the toolkit through vendor/vxControls, built by this
// build's vexa and run, as a user builds them: each folder of programs/ holds
// main.vexa with the modules it imports, the output it prints
// (expected.out) and its exit code (expected.exit, 0 without one). They run
// in SDL's offscreen video driver.
#include <dirent.h>
#include <SDL3/SDL.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/src/vexa_run.h"
#include "tests/support/tools.h"

namespace vxcapi_programs_test {

using vexatest::Outcome;
using vexatest::Quote;
using vexatest::ReadAll;

const std::string kPrograms = std::string(VX_SOURCE_DIR) + "/tests/vxcapi/programs";
const std::string kDisplay = "SDL_VIDEO_DRIVER=offscreen SDL_RENDER_DRIVER=software SDL_AUDIO_DRIVER=dummy";

bool FileExists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// The names in a folder, sorted, without the hidden ones.
std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* d = opendir(folder.c_str())) {
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.') names.push_back(e->d_name);
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> ProgramNames() { return NamesIn(kPrograms); }

class ToolkitProgram : public vexatest::VexaFolderTest {
 protected:
  // Copies the program's folder into the test's and builds main.vexa there,
  // with no option beyond the output name: the library comes with the import.
  testing::AssertionResult Build(const std::string& name) {
    const std::string copy = "cp -R " + Quote(kPrograms + "/" + name) + "/. " + Quote(dir_);
    if (std::system(copy.c_str()) != 0) return testing::AssertionFailure() << copy;
    const Outcome b = Vexa({"main.vexa", "-o", "main"}, "VEXA_CLANG= VEXA_MODCACHE=" + Quote(dir_ + "/.modcache"));
    if (b.code != 0) return testing::AssertionFailure() << b.out << b.err;
    return testing::AssertionSuccess();
  }
  Outcome Run(const std::string& folder, const std::string& env) { return RunMain(folder, env); }
  // Checks main.vexa, which must be refused; what vexa said, out and err together.
  std::string CheckRefused() {
    const Outcome r = Vexa({"check", "main.vexa"}, "VEXA_CLANG= VEXA_MODCACHE=" + Quote(dir_ + "/.modcache"));
    EXPECT_NE(r.code, 0);
    return r.out + r.err;
  }
  // The environment that runs the program under valgrind, failing with exit
  // code 9 on any invalid read or write or memory lost for good, its report
  // in LOG. The dynamic loader's word-wise string reads are valgrind's own
  // noise.
  std::string UnderValgrind(const std::string& log) {
    Write("ld.supp", "{\n  dynamic-loader-string-reads\n  Memcheck:Addr8\n  fun:strncmp\n  fun:is_dst\n}\n");
    return kDisplay + " valgrind --quiet --leak-check=full --errors-for-leak-kinds=definite"
                      " --show-leak-kinds=definite --error-exitcode=9 --suppressions=" + Quote(dir_ + "/ld.supp") +
           (log.empty() ? "" : " --log-file=" + Quote(log));
  }
};

// The programs that hand the toolkit procedures of their own to call back
// (an address passed to a Set...Callback or On... call).
bool HandsCallbacks(const std::string& folder) {
  const std::regex callback(R"((Callback|_On[A-Za-z]+)\s*\(.*@)");
  std::error_code ec;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder, ec)) {
    if (!e.is_regular_file() || e.path().extension() != ".vexa") continue;
    std::istringstream lines(ReadAll(e.path().string()));
    for (std::string line; std::getline(lines, line);)
      if (std::regex_search(line, callback)) return true;
  }
  return false;
}

std::vector<std::string> CallbackProgramNames() {
  std::vector<std::string> names;
  for (const std::string& name : ProgramNames())
    if (HandsCallbacks(kPrograms + "/" + name)) names.push_back(name);
  return names;
}

// The number of errors in what vexa said.
size_t ErrorCount(const std::string& said) {
  size_t errors = 0;
  for (size_t at = said.find(": error "); at != std::string::npos; at = said.find(": error ", at + 1)) ++errors;
  return errors;
}

int ExpectedExit(const std::string& name) {
  const std::string exitFile = kPrograms + "/" + name + "/expected.exit";
  return FileExists(exitFile) ? std::stoi(ReadAll(exitFile)) : 0;
}

class EachProgram : public ToolkitProgram, public testing::WithParamInterface<std::string> {};

TEST_P(EachProgram, PrintsWhatItShould) {
  const std::string& name = GetParam();
  ASSERT_TRUE(Build(name));
  const Outcome r = Run(dir_, kDisplay);
  EXPECT_EQ(r.out, ReadAll(kPrograms + "/" + name + "/expected.out")) << r.err;
  EXPECT_EQ(r.code, ExpectedExit(name)) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Programs, EachProgram, testing::ValuesIn(ProgramNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

// What the toolkit lends a callback (records, texts, handles) is read by
// vexa code the toolkit never sees: a program that takes callbacks runs
// under valgrind as it runs without, with no invalid read or write and no
// memory lost for good.
class CallbackProgram : public ToolkitProgram, public testing::WithParamInterface<std::string> {};

TEST_P(CallbackProgram, RunsCleanUnderValgrind) {
  if (std::system("command -v valgrind >/dev/null 2>&1") != 0) VX_SKIP_FOR_TOOL("no valgrind");
  const std::string& name = GetParam();
  ASSERT_TRUE(Build(name));
  const std::string log = dir_ + "/valgrind.log";
  const Outcome r = Run(dir_, UnderValgrind(log));
  EXPECT_EQ(ReadAll(log), "");
  EXPECT_EQ(r.out, ReadAll(kPrograms + "/" + name + "/expected.out")) << r.err;
  EXPECT_EQ(r.code, ExpectedExit(name)) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Programs, CallbackProgram, testing::ValuesIn(CallbackProgramNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

// The wiring fixture (programs/wiring) prints 42 from its form's handler when
// the toolkit starts, and ends with 98 when it cannot (no display to open).
TEST_F(ToolkitProgram, WiringEndsWith98WithoutADisplay) {
  ASSERT_TRUE(Build("wiring"));
  for (const char* env : {"SDL_VIDEO_DRIVER=no-such-driver", "SDL_VIDEO_DRIVER= DISPLAY= WAYLAND_DISPLAY="}) {
    const Outcome r = Run(dir_, env);
    EXPECT_EQ(r.code, 98) << env << "\n" << r.out << r.err;
    EXPECT_EQ(r.out, "") << env;
  }
}

// The theme program (programs/app_theme) takes the theme's options before
// vxApp_Init; without a display it ends with 98 after printing only those.
TEST_F(ToolkitProgram, ThemeProgramEndsWith98WithoutADisplay) {
  ASSERT_TRUE(Build("app_theme"));
  const Outcome r = Run(dir_, "SDL_VIDEO_DRIVER=no-such-driver");
  EXPECT_EQ(r.code, 98) << r.out << r.err;
  EXPECT_EQ(r.out, "size  11\n");
}

// The languages program (programs/languages) with VXLANG_SYSTEM set chooses
// the system's language: a registered one, else the forms' own.
TEST_F(ToolkitProgram, LanguagesProgramTakesTheSystemsLanguage) {
  ASSERT_TRUE(Build("languages"));
  const struct {
    const char* env;
    const char* out;
  } cases[] = {
      {"LC_ALL= LC_MESSAGES= LANGUAGE= LANG=de_DE.UTF-8", "Hello\ntrue de\n"},
      {"LC_ALL= LC_MESSAGES= LANGUAGE= LANG=it_IT.UTF-8", "Hello\nfalse en\n"},
      {"LC_ALL= LC_MESSAGES= LANGUAGE= LANG=en_US.UTF-8", "Hello\nfalse en\n"},
      {"LC_ALL=de_DE.UTF-8 LC_MESSAGES= LANGUAGE= LANG=en_US.UTF-8", "Hello\ntrue de\n"},
  };
  for (const auto& c : cases) {
    const Outcome r = Run(dir_, std::string(c.env) + " VXLANG_SYSTEM=1");
    EXPECT_EQ(r.out, c.out) << c.env << "\n" << r.err;
    EXPECT_EQ(r.code, 0) << c.env;
  }
}

// The build copies the library and SDL beside the program, which finds them
// through $ORIGIN: a copy of the folder elsewhere runs as well.
// A thousand forms of twenty controls, created and destroyed, run clean
// under valgrind: no invalid read or write, no memory lost for good. The
// dynamic loader's word-wise string reads are valgrind's own noise.
TEST_F(ToolkitProgram, ThousandFormsRunCleanUnderValgrind) {
  if (std::system("command -v valgrind >/dev/null 2>&1") != 0) VX_SKIP_FOR_TOOL("no valgrind");
  ASSERT_TRUE(Build("forms_churn"));
  const Outcome r = Run(dir_, UnderValgrind(""));
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "forms made and destroyed: 1000\n");
  EXPECT_EQ(r.err, "");
}

TEST_F(ToolkitProgram, RunsFromACopyOfItsFolder) {
  ASSERT_TRUE(Build("wiring"));
  for (const char* lib : {"libvxcontrols.so.1", "libSDL3.so.0", "libSDL3_ttf.so.0", "libSDL3_image.so.0"})
    EXPECT_TRUE(FileExists(dir_ + "/" + lib)) << lib;
  const std::string moved = dir_ + "/elsewhere";
  const std::string copy = "mkdir " + Quote(moved) + " && cp " + Quote(dir_) + "/main " + Quote(dir_) + "/lib*.so.* " +
                           Quote(moved);
  ASSERT_EQ(std::system(copy.c_str()), 0) << copy;
  const Outcome r = Run(moved, kDisplay);
  EXPECT_EQ(r.out, " 42\n") << r.err;
  EXPECT_EQ(r.code, 0) << r.err;
}

// A list tree made from code shows its rows without a painter of the
// program's (programs/listtree_rows: the left one as created, the right one
// with the default painter installed again): the band of its two rows holds
// the text, pixels other than the empty part of the list below them.
TEST_F(ToolkitProgram, ListTreeFromCodeShowsItsRows) {
  ASSERT_TRUE(Build("listtree_rows"));
  const Outcome r = Run(dir_, kDisplay + " SDL_VIDEO_OFFSCREEN_SAVE_FRAMES=1");
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  const std::string last = LastFramePath();
  ASSERT_FALSE(last.empty()) << "no frame saved";
  SDL_Surface* frame = SDL_LoadBMP(last.c_str());
  ASSERT_NE(frame, nullptr) << SDL_GetError();
  SDL_Surface* rgba = SDL_ConvertSurface(frame, SDL_PIXELFORMAT_ARGB8888);
  SDL_DestroySurface(frame);
  ASSERT_NE(rgba, nullptr);
  auto pixel = [&](int x, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch)[x];
  };
  for (const int left : {0, 150}) {
    const uint32_t empty = pixel(left + 140, 190);
    int drawn = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = left; x < left + 100; ++x) drawn += pixel(x, y) != empty;
    EXPECT_GT(drawn, 20) << "list at x " << left << " shows no rows";
  }
  SDL_DestroySurface(rgba);
}

// A handler is written by copying its callback type's parameter list from
// the module: every list must be one a program's own procedure may take, with
// no parameter named by a keyword or a name the runtime declares.
TEST_F(ToolkitProgram, CallbackParameterListsCanBeCopiedIntoHandlers) {
  const std::string root = std::string(VX_SOURCE_DIR) + "/pkg/vendor/vxControls";
  const std::vector<std::string> modules = NamesIn(root);
  ASSERT_FALSE(modules.empty());
  const std::regex callbackType(R"(^public type \w+ as (sub|function)(\(.*\))( as .*)?$)");
  std::string head, handlers;
  int count = 0;
  for (const std::string& m : modules) {
    head += "#import \"vendor/vxControls/" + m + "\"\n";
    std::ifstream in(root + "/" + m + "/" + m + ".vexa");
    std::string line;
    while (std::getline(in, line)) {
      std::smatch t;
      if (!std::regex_match(line, t, callbackType)) continue;
      handlers += "private " + t[1].str() + " Handler" + std::to_string(++count) + t[2].str() + t[3].str() + "\nend " +
                  t[1].str() + "\n";
    }
  }
  for (const std::string& m : modules) head += "using " + m + "\n";
  ASSERT_GT(count, 100);
  Write("main.vexa", head + handlers + "print \"ok\"\n");
  const Outcome r = Vexa({"check", "main.vexa"}, "VEXA_CLANG= VEXA_MODCACHE=" + Quote(dir_ + "/.modcache"));
  EXPECT_EQ(r.code, 0) << r.out << r.err;
}

// A handler whose parameter list, passing modes or result differ from the
// callback type would be called with what it does not take (a Click handler
// taking a string crashed at the first click): each is refused, naming the
// handler's procedure pointer type and the callback's, while the handler of
// the callback's own shape builds.
TEST_F(ToolkitProgram, HandlersOfAnotherSignatureAreRefused) {
  Write("main.vexa",
        "#import \"vendor/vxControls/vxHost\"\n"
        "#import \"vendor/vxControls/vxButton\"\n"
        "using vxHost\n"
        "using vxButton\n"
        "sub OnClick( byval h as VX_WIDGET ptr, byval id as long )\nend sub\n"
        "sub OnCaption( byval h as VX_WIDGET ptr, byval caption as string )\nend sub\n"
        "sub OnNothing( )\nend sub\n"
        "function OnCounted( byval h as VX_WIDGET ptr, byval id as long ) as boolean\n  return true\nend function\n"
        "dim as VX_WIDGET ptr b = vxButton_Create( 0, 1 )\n"
        "vxButton_SetClickCallback( b, @OnClick )\n"
        "vxButton_SetClickCallback( b, @OnCaption )\n"
        "vxButton_SetPaintCallback( b, @OnNothing )\n"
        "vxButton_SetClickCallback( b, @OnCounted )\n");
  const std::string all = CheckRefused();
  const std::string rest = "; their parameters, passing modes, results and calling conventions must match";
  const char* const refused[] = {
      "main.vexa(16,31): error VXA1310: procedure pointer types differ: a 'sub( as VX_WIDGET ptr, as string ) ptr' "
      "cannot be used as a 'sub( as VX_WIDGET ptr, as long ) ptr'",
      "main.vexa(17,31): error VXA1310: procedure pointer types differ: a 'sub( ) ptr' cannot be used as a "
      "'sub( as VXBUTTON_PAINTINFO ptr ) ptr'",
      "main.vexa(18,31): error VXA1310: procedure pointer types differ: a 'function( as VX_WIDGET ptr, as long ) as "
      "boolean ptr' cannot be used as a 'sub( as VX_WIDGET ptr, as long ) ptr'",
  };
  for (const char* line : refused) EXPECT_NE(all.find(line + rest), std::string::npos) << line << "\n" << all;
  const size_t errors = ErrorCount(all);
  EXPECT_EQ(errors, 3u) << all;
}

// A routine that acts on one row or index takes it: a call that leaves the
// row out (which once removed the first row) is refused, naming the
// argument, while the call with its row builds.
TEST_F(ToolkitProgram, RoutinesOfARowRefuseACallWithoutIt) {
  Write("main.vexa",
        "#import \"vendor/vxControls/vxHost\"\n"
        "#import \"vendor/vxControls/vxListTree\"\n"
        "#import \"vendor/vxControls/vxDataGrid\"\n"
        "using vxHost\n"
        "using vxListTree\n"
        "using vxDataGrid\n"
        "dim as VX_WIDGET ptr lt = vxListTree_Create( 0, 1 )\n"
        "dim as VX_WIDGET ptr dg = vxDataGrid_Create( 0, 2 )\n"
        "print vxListTree_DeleteItem( lt, 1 )\n"
        "print vxListTree_DeleteItem( lt )\n"
        "print vxListTree_GetCheck( lt )\n"
        "vxDataGrid_SetRowCount( dg )\n"
        "print vxDataGrid_GetCellText( dg, 0 )\n");
  const std::string all = CheckRefused();
  const char* const refused[] = {
      "main.vexa(10,28): error VXA0776: argument 2 of 'vxListTree_DeleteItem' is left out, and it has no default",
      "main.vexa(11,26): error VXA0776: argument 2 of 'vxListTree_GetCheck' is left out, and it has no default",
      "main.vexa(12,23): error VXA0776: argument 2 of 'vxDataGrid_SetRowCount' is left out, and it has no default",
      "main.vexa(13,29): error VXA0776: argument 3 of 'vxDataGrid_GetCellText' is left out, and it has no default",
  };
  for (const char* line : refused) EXPECT_NE(all.find(line), std::string::npos) << line << "\n" << all;
  const size_t errors = ErrorCount(all);
  EXPECT_EQ(errors, 4u) << all;
}

}  // namespace vxcapi_programs_test
