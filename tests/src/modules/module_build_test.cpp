// Modules through the vexa command: a module's interface as --emit-vxi
// prints it, imports bound by name resolution, the module graph, import
// cycles and alias clashes, linkage names and the documentation files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <string>
#include <string_view>

#include "tests/src/vexa_run.h"

namespace vexa {
namespace module_build_test {

using vexatest::Outcome;
using vexatest::ReadAll;

// A strict reader of JSON syntax: true when the text is exactly one value.
class JsonSyntax {
 public:
  explicit JsonSyntax(std::string_view text) : t_(text) {}
  bool Whole() {
    Space();
    if (!Value(0)) return false;
    Space();
    return i_ == t_.size();
  }

 private:
  bool Value(int depth) {
    if (depth > 64 || i_ >= t_.size()) return false;
    const char ch = t_[i_];
    if (ch == '{' || ch == '[') return Group(depth, ch == '{' ? '}' : ']', ch == '{');
    if (ch == '"') return String();
    for (const char* word : {"true", "false", "null"})
      if (t_.substr(i_, std::string_view(word).size()) == word) {
        i_ += std::string_view(word).size();
        return true;
      }
    return Number();
  }
  bool Group(int depth, char close, bool object) {
    ++i_;
    Space();
    if (i_ < t_.size() && t_[i_] == close) return ++i_, true;
    for (;;) {
      if (object) {
        if (i_ >= t_.size() || t_[i_] != '"' || !String()) return false;
        Space();
        if (i_ >= t_.size() || t_[i_++] != ':') return false;
        Space();
      }
      if (!Value(depth + 1)) return false;
      Space();
      if (i_ >= t_.size()) return false;
      const char next = t_[i_++];
      if (next == close) return true;
      if (next != ',') return false;
      Space();
    }
  }
  bool String() {
    for (++i_; i_ < t_.size(); ++i_) {
      const auto ch = static_cast<unsigned char>(t_[i_]);
      if (ch == '"') return ++i_, true;
      if (ch < 0x20) return false;
      if (ch != '\\') continue;
      if (++i_ >= t_.size()) return false;
      if (t_[i_] == 'u') {
        for (int k = 0; k < 4; ++k)
          if (++i_ >= t_.size() || !std::isxdigit(static_cast<unsigned char>(t_[i_]))) return false;
      } else if (std::string_view("\"\\/bfnrt").find(t_[i_]) == std::string_view::npos) {
        return false;
      }
    }
    return false;
  }
  bool Number() {
    const size_t start = i_;
    if (i_ < t_.size() && t_[i_] == '-') ++i_;
    while (i_ < t_.size() && (std::isdigit(static_cast<unsigned char>(t_[i_])) || t_[i_] == '.' || t_[i_] == 'e' ||
                              t_[i_] == 'E' || t_[i_] == '+' || t_[i_] == '-'))
      ++i_;
    return i_ > start && std::isdigit(static_cast<unsigned char>(t_[i_ - 1]));
  }
  void Space() {
    while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\t' || t_[i_] == '\n' || t_[i_] == '\r')) ++i_;
  }
  std::string_view t_;
  size_t i_ = 0;
};

class ModuleBuildTest : public vexatest::VexaFolderTest {
 protected:
  void Folder(const std::string& name) { mkdir((dir_ + "/" + name).c_str(), 0755); }
  // The toolchain found and the module cache in the test folder: an
  // interface or documentation run builds the module as a program would.
  std::string Tools() const { return "VEXA_CLANG= XDG_CACHE_HOME=" + vexatest::Quote(dir_ + "/.cache"); }
  Outcome Built(const std::vector<std::string>& args) { return Vexa(args, Tools()); }
  // The project's app built (its module new to the cache), run, built
  // again (the module taken from the cache), run, and run without the cache:
  // each run prints `want`.
  void RunsBuiltCachedAndUncached(const std::string& module, const std::string& want) {
    const std::vector<std::string> build = {"build", "app", "--manifest", dir_, "--options", "-v"};
    const Outcome first = Vexa(build, Tools());
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_NE(first.out.find("module " + module + ": miss (new)\r\n"), std::string::npos) << first.out;
    EXPECT_EQ(Vexa({"run", "app", "--manifest", dir_}, Tools()).out, want);
    const Outcome second = Vexa(build, Tools());
    ASSERT_EQ(second.code, 0) << second.err;
    EXPECT_NE(second.out.find("module " + module + ": hit\r\n"), std::string::npos) << second.out;
    EXPECT_EQ(Vexa({"run", "app", "--manifest", dir_}, Tools()).out, want);
    const Outcome uncached = Vexa({"run", "--no-module-cache", "main.vexa"}, Tools());
    EXPECT_EQ(uncached.out, want) << uncached.err;
  }
  // GeoModule and a project whose program imports it; the arguments of its
  // verbose build with JSON events.
  std::vector<std::string> GeoApp() {
    GeoModule();
    Write("project.toml", "[package]\nname = \"demo\"\n\n[target.app]\nkind = \"exe\"\nsources = [\"main.vexa\"]\n");
    Write("main.vexa", "#import \"./geo\"\nprint geo.Area(6, 7)\n");
    return {"build", "app", "--manifest", dir_, "--message-format", "json", "--options", "-v"};
  }
  // A module geo with a public constant, type and two procedures, one
  // private procedure, and a module it imports.
  void GeoModule() {
    Folder("geo");
    Folder("geo/util");
    Write("geo/geo.vexa",
          "#module \"geo\"\n"
          "' Plane geometry.\n"
          "#import \"./util\"\n"
          "\n"
          "' How many sides.\n"
          "public const SIDES = 4\n"
          "public type Point\n"
          "  x as integer\n"
          "  y as integer\n"
          "end type\n"
          "' The area of a box.\n"
          "public function Area(byval w as integer, byval h as integer) as integer export\n"
          "  return util.Twice(w * h) \\ 2\n"
          "end function\n"
          "private function Hidden() as integer\n"
          "  return 7\n"
          "end function\n");
    Write("geo/util/util.vexa",
          "#module \"util\"\n"
          "public function Twice(byval n as integer) as integer\n"
          "  return n + n\n"
          "end function\n");
  }
};

TEST_F(ModuleBuildTest, EmitVxiPrintsTheModulesInterface) {
  GeoModule();
  const Outcome r = Built({"--emit-vxi", "geo"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string path = dir_ + "/geo/geo.vexa";
  EXPECT_EQ(r.out,
            "'' vexa-interface 1\n"
            "'' module main.geo\n"
            "'' private hidden\n"
            "namespace __vxa_mod_main_geo\n"
            "#line 5 \"" + path + "\"\n"
            "public const SIDES = 4\n"
            "public type Point\n"
            "x as integer\n"
            "y as integer\n"
            "end type\n"
            "#line 11 \"" + path + "\"\n"
            "public declare function Area(byval w as integer, byval h as integer) as integer\n"
            "end namespace\n");
  EXPECT_EQ(Built({"--emit-vxi", "geo/geo.vexa"}).code, 2);
}

// Standard output that takes nothing (a full disk behind a redirection)
// loses the interface: the run says so and fails, as --emit-ir does.
TEST_F(ModuleBuildTest, EmitVxiFailsWhenStandardOutputTakesNothing) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  GeoModule();
  const Outcome r = Shell("env " + Tools() + " " + vexatest::Quote(VEXA_EXE) + " --emit-vxi geo >/dev/full");
  EXPECT_EQ(r.code, 5);
  EXPECT_EQ(r.out, "vexa-lang: error VXA0112: cannot write intermediate file '<stdout>'\n");
}

// Every listing mode loses its text the same way to a full disk behind a
// redirection: said once, and the run fails with 5 though the program is
// sound.
TEST_F(ModuleBuildTest, ListingsFailWhenStandardOutputTakesNothing) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  GeoModule();
  const std::string body = "Type Pair\n  a As Integer\n  b As Integer\nEnd Type\nSub Tally()\nEnd Sub\nPrint 1\n";
  Write("p.vexa", "#Import \"./geo\"\n" + body + "Print geo.Area(6, 7)\n");
  // The lexer's and parser's listings take no imports.
  Write("plain.vexa", body);
  const struct {
    const char* mode;
    const char* file;
  } cases[] = {{"--print-graph", "p.vexa"},    {"--dump-tokens", "plain.vexa"}, {"--lex-only", "plain.vexa"},
               {"--pp-only", "plain.vexa"},   {"--parse-only", "plain.vexa"},  {"--dump-ast", "plain.vexa"},
               {"--dump-rtl", "plain.vexa"},  {"--resolve", "p.vexa"},         {"--check", "p.vexa"},
               {"--dump-decisions", "p.vexa"}, {"--dump-symbols", "p.vexa"},   {"--dump-mangle", "p.vexa"},
               {"--dump-udt", "p.vexa"},      {"--dump-types", "p.vexa"},      {"--dump-source", "p.vexa"},
               {"--dump-ir", "p.vexa"},       {"--dump-ir-pre-abi", "p.vexa"}, {"--dump-scan", "p.vexa"},
               {"--print-cincludes", "plain.vexa"}};
  for (const auto& [mode, file] : cases) {
    const std::string run = "env " + Tools() + " " + vexatest::Quote(VEXA_EXE) + " " + mode + " " + file;
    const Outcome shown = Shell(run);
    EXPECT_EQ(shown.code, 0) << mode << "\n" << shown.out;
    EXPECT_FALSE(shown.out.empty()) << mode << ": a listing with nothing in it loses nothing";
    const Outcome lost = Shell(run + " >/dev/full");
    EXPECT_EQ(lost.code, 5) << mode;
    EXPECT_EQ(lost.out, "vexa-lang: error VXA0112: cannot write intermediate file '<stdout>'\n") << mode;
  }
}

// The progress lines -v asks for, and the build events of
// --message-format json, are text the user redirected too: lost to a full
// disk, the run says so once and fails with 5 though the program is built.
TEST_F(ModuleBuildTest, ProgressLinesFailWhenStandardOutputTakesNothing) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  GeoModule();
  Write("p.vexa", "#import \"./geo\"\nPrint geo.Area(6, 7)\n");
  const std::string vexa = "env " + Tools() + " " + vexatest::Quote(VEXA_EXE);
  const std::string lostLine = "vexa-lang: error VXA0112: cannot write intermediate file '<stdout>'\n";
  for (const char* args : {"-v p.vexa", "build -v p.vexa", "build --message-format json p.vexa"}) {
    SCOPED_TRACE(args);
    const Outcome shown = Shell(vexa + " " + args);
    EXPECT_EQ(shown.code, 0) << shown.out;
    EXPECT_FALSE(shown.out.empty());
    const Outcome lost = Shell(vexa + " " + args + " >/dev/full");
    EXPECT_EQ(lost.code, 5);
    EXPECT_EQ(lost.out, lostLine);
  }
  // Without -v a build writes nothing there, so nothing is lost.
  EXPECT_EQ(Shell(vexa + " p.vexa >/dev/full").code, 0);
}

TEST_F(ModuleBuildTest, ASecondEmitVxiTakesTheModuleFromTheCache) {
  GeoModule();
  Folder("tmp");
  const std::string env = Tools() + " TEMP=" + vexatest::Quote(dir_ + "/tmp");
  const Outcome first = Vexa({"--emit-vxi", "-v", "geo/"}, env);
  ASSERT_EQ(first.code, 0) << first.err;
  EXPECT_EQ(first.out.find("module main.geo.util: miss (new)\r\n"), 0u) << first.out;
  EXPECT_NE(first.out.find("module main.geo: miss (new)\r\n"), std::string::npos) << first.out;
  const size_t at = first.out.find("'' vexa-interface 1\n'' module main.geo\n");
  ASSERT_NE(at, std::string::npos) << first.out;
  const std::string text = first.out.substr(at);
  const Outcome second = Vexa({"--emit-vxi", "-v", "geo"}, env);
  ASSERT_EQ(second.code, 0) << second.err;
  EXPECT_EQ(second.out, "module main.geo.util: hit\r\nmodule main.geo: hit\r\n" + text);
  // The build folder is gone and nothing was written beside the module.
  EXPECT_EQ(std::system(("test -z \"$(ls -A " + vexatest::Quote(dir_ + "/tmp") + ")\"").c_str()), 0);
  EXPECT_EQ(std::system(("test -z \"$(ls " + vexatest::Quote(dir_ + "/geo") + " | grep -v -x -e geo.vexa -e util)\"").c_str()), 0);
  // A program that imports the module shares the entries.
  Write("p.vexa", "#import \"./geo\"\nprint geo.Area(6, 7)\n");
  const Outcome build = Vexa({"-v", "p.vexa"}, env);
  ASSERT_EQ(build.code, 0) << build.err;
  EXPECT_NE(build.out.find("module main.geo: hit\r\n"), std::string::npos) << build.out;
  EXPECT_EQ(Vexa({"run", "p.vexa"}, env).out.find(" 42\n"), 0u);
}

// A module bound to a shared library not built yet (a toolkit module
// before its library is): --emit-vxi and --emit-doc link nothing, so they
// work and keep no cache entry that would link without the library; a
// program that imports the module is still refused, naming the library.
TEST_F(ModuleBuildTest, EmittingAModulesInterfaceNeedsNoForeignLibrary) {
  Folder("ext");
  Folder("tmp");
  Write("ext/ext.vexa",
        "#module \"ext\"\n"
        "#foreignlib EXT dynamic \"lib/libext\"\n"
        "' Asks the library.\n"
        "public declare function ExtAnswer cdecl alias \"ext_answer\"( ) as integer\n");
  const std::string env = Tools() + " TEMP=" + vexatest::Quote(dir_ + "/tmp");
  for (int run = 0; run < 2; ++run) {
    const Outcome r = Vexa({"--emit-vxi", "-v", "ext"}, env);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("module main.ext: miss (new)\r\n"), std::string::npos) << run << r.out;
    EXPECT_NE(r.out.find("public declare function ExtAnswer"), std::string::npos) << r.out;
  }
  const Outcome doc = Vexa({"--emit-doc", "out", "ext"}, env);
  EXPECT_EQ(doc.code, 0) << doc.err;
  Write("p.vexa", "#import \"./ext\"\nprint ext.ExtAnswer()\n");
  const Outcome build = Vexa({"p.vexa"}, env);
  EXPECT_EQ(build.code, 1) << build.out;
  EXPECT_NE(build.err.find("error VXA0329: #foreignlib found no matching library file: EXT dynamic lib/libext"),
            std::string::npos)
      << build.err;
}

TEST_F(ModuleBuildTest, AModuleThatReadsTheClockIsNeverStored) {
  Folder("clock");
  Write("clock/clock.vexa", "#module \"clock\"\npublic function Stamp() as string\n  return __TIME__\nend function\n");
  Write("p.vexa", "#import \"./clock\"\nprint len(clock.Stamp())\n");
  for (int run = 0; run < 2; ++run) {
    const Outcome r = Vexa({"-v", "p.vexa"}, Tools());
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("module main.clock: miss (new)\r\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("module main.clock: not stored (it expands __DATE__, __DATE_ISO__ or __TIME__)\r\n"),
              std::string::npos)
        << r.out;
  }
  // Without the cache nothing is looked up, so nothing is explained.
  const Outcome off = Vexa({"-v", "--no-module-cache", "p.vexa"}, Tools());
  ASSERT_EQ(off.code, 0) << off.err;
  EXPECT_EQ(off.out.find("module main.clock:"), std::string::npos) << off.out;
}

TEST_F(ModuleBuildTest, LinkKindsAndRuntimeFilesComeFromTheModulesPackage) {
  // A package under a search root whose module offers a static link only and
  // needs a file beside the program at run time.
  Folder("libs");
  Folder("libs/gfx");
  Folder("libs/gfx/sdl");
  Write("libs/gfx/project.toml",
        "[package]\nname = \"gfx\"\n\n[vendor.sdl]\nlinks = [\"static\"]\nruntime = [\"data/palette.bin\"]\n");
  Write("libs/gfx/sdl/sdl.vexa",
        "#module \"sdl\"\n#ifdef VEXA_LINK_STATIC\nconst KIND = 1\n#else\nconst KIND = 2\n#endif\n"
        "public function LinkKind() as integer\n  return KIND\nend function\n");
  Write("p.vexa", "#import \"gfx/sdl\" link static\nprint sdl.LinkKind()\n");
  const std::string env = Tools();
  const Outcome missing = Vexa({"-i", "libs", "p.vexa"}, env);
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.err.find("error VXA0176: module 'gfx.sdl' needs 'data/palette.bin' at run time, and there is no '"
                             "libs/gfx/sdl/data/palette.bin'"),
            std::string::npos)
      << missing.err;
  Folder("libs/gfx/sdl/data");
  Write("libs/gfx/sdl/data/palette.bin", "rgb");
  Folder("out");
  const Outcome built = Vexa({"-i", "libs", "p.vexa", "-o", "out/p"}, env);
  ASSERT_EQ(built.code, 0) << built.err;
  EXPECT_EQ(ReadAll(dir_ + "/out/palette.bin"), "rgb");
  // The module was compiled for the static link the program asked for.
  EXPECT_EQ(Vexa({"run", "-i", "libs", "p.vexa"}, env).out, " 1\n");

  // A kind the package does not ship, and two kinds for one module.
  Write("q.vexa", "#import \"gfx/sdl\" link dynamic\nprint 1\n");
  const Outcome wrongKind = Vexa({"--check", "-i", "libs", "q.vexa"}, env);
  EXPECT_NE(wrongKind.err.find("q.vexa(1,1): error VXA0156: 'link dynamic': package 'gfx' ships no dynamic link of "
                               "module 'gfx.sdl'"),
            std::string::npos)
      << wrongKind.err;
  Write("r.vexa", "#import \"gfx/sdl\" link static\n#import \"gfx/sdl\" as again link dynamic\nprint 1\n");
  Write("libs/gfx/project.toml", "[package]\nname = \"gfx\"\n\n[vendor.sdl]\nlinks = [\"static\", \"dynamic\"]\n");
  const Outcome twoKinds = Vexa({"--check", "-i", "libs", "r.vexa"}, env);
  EXPECT_NE(twoKinds.err.find("r.vexa(2,1): error VXA0157: module 'gfx.sdl' is imported with 'link dynamic' here and "
                              "'link static' elsewhere; a program links it one way"),
            std::string::npos)
      << twoKinds.err;
  // The earlier import is a note of that error, not a diagnostic of its own.
  EXPECT_NE(twoKinds.err.find("r.vexa(1,1): note: imported here"), std::string::npos) << twoKinds.err;
  // A module of a package that links nothing.
  Write("s.vexa", "#import \"./geo\" link static\nprint 1\n");
  GeoModule();
  const Outcome nothing = Vexa({"--check", "s.vexa"}, env);
  EXPECT_NE(nothing.err.find("s.vexa(1,1): error VXA0155: 'link static' on '#import \"./geo\"': package 'main' links "
                             "nothing"),
            std::string::npos)
      << nothing.err;
}

TEST_F(ModuleBuildTest, CompileOnlyWritesModuleObjectsBesideTheProgramsObject) {
  GeoModule();
  Folder("build");
  Write("p.vexa", "#import \"./geo\"\nprint geo.Area(6, 7)\n");
  const Outcome c = Vexa({"-c", "-m", "p", "p.vexa", "-o", "build/p.o"}, Tools());
  ASSERT_EQ(c.code, 0) << c.err;
  struct stat st;
  EXPECT_EQ(stat((dir_ + "/build/main.geo.o").c_str(), &st), 0);
  EXPECT_EQ(stat((dir_ + "/build/main.geo.util.o").c_str(), &st), 0);
  EXPECT_NE(stat((dir_ + "/geo.o").c_str(), &st), 0);
  // The program's object names its modules, so it links alone.
  const Outcome link = Vexa({"build/p.o", "-o", "prog"}, Tools());
  ASSERT_EQ(link.code, 0) << link.err;
  EXPECT_EQ(std::system(("cd " + vexatest::Quote(dir_) + " && test \"$(./prog)\" = ' 42'").c_str()), 0);

  // Again from the cache: the cached objects are copied beside the program's.
  ASSERT_EQ(std::system(("rm " + vexatest::Quote(dir_ + "/build/main.geo.o")).c_str()), 0);
  const Outcome again = Vexa({"-c", "-v", "-m", "p", "p.vexa", "-o", "build/p.o"}, Tools());
  ASSERT_EQ(again.code, 0) << again.err;
  EXPECT_NE(again.out.find("module main.geo: hit\r\n"), std::string::npos) << again.out;
  EXPECT_EQ(stat((dir_ + "/build/main.geo.o").c_str(), &st), 0);
  // A copy that cannot be made fails the build: nothing passes for the object.
  ASSERT_EQ(std::system(("rm " + vexatest::Quote(dir_ + "/build/main.geo.o")).c_str()), 0);
  Folder("build/main.geo.o");
  const Outcome blocked = Vexa({"-c", "-m", "p", "p.vexa", "-o", "build/p.o"}, Tools());
  EXPECT_EQ(blocked.code, 5) << blocked.err;
  EXPECT_NE(blocked.err.find("error VXA0171: could not copy '"), std::string::npos) << blocked.err;
}

TEST_F(ModuleBuildTest, WarningsOfCachedUnitsAreReportedAgain) {
  Folder("warn");
  Write("warn/warn.vexa", "#module \"warn\"\npublic function Small() as integer\n  dim b as byte = 300\n  return b\nend function\n");
  Write("main.vexa", "#import \"./warn\"\ndim c as byte = 256\nprint warn.Small() + c\n");
  Write("project.toml", "[package]\nname = \"demo\"\n\n[target.app]\nkind = \"exe\"\nsources = [\"main.vexa\"]\n");
  const std::vector<std::string> build = {"build", "app", "--manifest", dir_, "--options", "-v"};
  // The warning lines with their places and source lines, as printed.
  auto warnings = [](const std::string& err) {
    std::string out;
    for (size_t at = err.find(": warning "); at != std::string::npos; at = err.find(": warning ", at + 1)) {
      const size_t begin = err.rfind('\n', at) + 1;
      out += err.substr(begin, err.find("^", at) - begin) + "\n";
    }
    return out;
  };
  const Outcome first = Vexa(build, Tools());
  ASSERT_EQ(first.code, 0) << first.err;
  const std::string seen = warnings(first.err);
  EXPECT_NE(seen.find("warn/warn.vexa(3,19): warning VXA0984: overflow in constant conversion: 300 does not fit"),
            std::string::npos)
      << first.err;
  EXPECT_NE(seen.find("main.vexa(2,17): warning VXA0984"), std::string::npos) << first.err;
  const Outcome second = Vexa(build, Tools());
  ASSERT_EQ(second.code, 0) << second.err;
  EXPECT_NE(second.out.find("module demo.warn: hit\r\n"), std::string::npos) << second.out;
  EXPECT_NE(second.out.find("main.vexa: hit\r\n"), std::string::npos) << second.out;
  EXPECT_EQ(warnings(second.err), seen) << second.err;
  // An entry whose kept warnings were cut short is no hit: a build that
  // took its object would pass for one without warnings.
  ASSERT_EQ(std::system(("for f in " + vexatest::Quote(dir_ + "/.cache") + "/vexa/modcache/*/*/warnings.txt; do "
                         ": > \"$f\"; done")
                            .c_str()),
            0);
  const Outcome third = Vexa(build, Tools());
  ASSERT_EQ(third.code, 0) << third.err;
  EXPECT_EQ(warnings(third.err), seen) << third.err;
}

// A warning in a generic body is the module's, said when the module is
// compiled (or taken from the cache), and again for each instance an
// importer makes, with the instantiation it comes from; the body the
// interface carries is not the importer's to report on by itself.
TEST_F(ModuleBuildTest, AWarningInAGenericBodyIsToldOnceForItsInstance) {
  Folder("warn");
  Write("warn/warn.vexa",
        "#module \"warn\"\npublic function Small(of T)(byval x as T) as integer\n  dim b as byte = 300\n"
        "  return b + x\nend function\n");
  Write("main.vexa", "#import \"./warn\"\nprint warn.Small(1)\n");
  const std::string note = ": note: in instantiation of 'Small( of integer )'\n";
  for (const char* pass : {"clean", "cached"}) {
    const Outcome r = Vexa({"run", "main.vexa"}, Tools());
    ASSERT_EQ(r.code, 0) << pass << "\n" << r.err;
    // 300 wraps to 44 in a byte: 44 + 1.
    EXPECT_EQ(r.out, " 45\n") << pass;
    std::vector<std::string> warnings;
    for (size_t at = r.err.find(": warning VXA0984"); at != std::string::npos;
         at = r.err.find(": warning VXA0984", at + 1))
      warnings.push_back(r.err.substr(r.err.rfind('\n', at) + 1, at - r.err.rfind('\n', at) - 1));
    ASSERT_EQ(warnings.size(), 2u) << pass << "\n" << r.err;
    EXPECT_EQ(warnings[0], "warn/warn.vexa(3,19)") << pass;
    // The instance's warning is followed by the note of its instantiation.
    const size_t second = r.err.find(": warning VXA0984", r.err.find(": warning VXA0984") + 1);
    const size_t at = r.err.find(note, second);
    ASSERT_NE(at, std::string::npos) << pass << "\n" << r.err;
    EXPECT_EQ(r.err.substr(r.err.rfind('\n', at) + 1, at - r.err.rfind('\n', at) - 1), "main.vexa(2,17)") << pass;
    EXPECT_EQ(r.err.find(note, at + 1), std::string::npos) << pass << "\n" << r.err;
  }
}

TEST_F(ModuleBuildTest, AFolderWithoutSourcesIsNamedByItsAbsolutePath) {
  Folder("empty");
  Write("empty/notes.txt", "no sources here\n");
  const std::string want =
      "error VXA0147: module directory '" + dir_ + "/empty' contains no .vexa or .bas files\n";
  for (const auto& args : {std::vector<std::string>{"--emit-vxi", "empty/"},
                           std::vector<std::string>{"--emit-doc", "out", "./empty"}}) {
    const Outcome r = Built(args);
    EXPECT_EQ(r.code, 1) << args[0];
    EXPECT_NE(r.err.find(want), std::string::npos) << r.err;
  }
}

// A module folder whose name no import can spell (a keyword, as a folder
// called lib is) is said to be so when its interface or documentation is
// asked for, as building it says, not taken for a folder that is no module.
TEST_F(ModuleBuildTest, AModuleNamedLikeAKeywordIsSaidToBeOne) {
  const struct {
    const char* folder;
    const char* said;
  } cases[] = {
      {"lib", "error VXA0364: malformed '#module': 'lib' is a keyword\n"},
      {"Base", "error VXA0364: malformed '#module': 'Base' is a keyword\n"},
      {"my-lib", "error VXA0364: malformed '#module': 'my-lib' is not a valid name\n"},
  };
  for (const auto& c : cases) {
    Folder(c.folder);
    Write(std::string(c.folder) + "/m.vexa", "#module \"" + std::string(c.folder) + "\"\npublic sub Hello( )\nend sub\n");
    for (const auto& args : {std::vector<std::string>{"--emit-vxi", c.folder},
                             std::vector<std::string>{"--emit-doc", "api", c.folder}}) {
      SCOPED_TRACE(std::string(c.folder) + " " + args[0]);
      const Outcome r = Built(args);
      EXPECT_EQ(r.code, 1);
      EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
      EXPECT_EQ(r.err.find("VXA0152"), std::string::npos) << r.err;
    }
  }
  struct stat st;
  EXPECT_NE(stat((dir_ + "/api").c_str(), &st), 0) << "no page is written";
}

// A module folder the compiler may not read is not called empty without
// the reason: the note says what the system said. When the test runs as
// root, whom no permission stops, the compiler runs without the
// capabilities that override them (a user of its own could not reach a
// checkout below a private folder).
TEST_F(ModuleBuildTest, AnUnreadableModuleFolderSaysWhy) {
  Folder("locked");
  Write("locked/locked.vexa", "#module \"locked\"\npublic sub Hello( )\nend sub\n");
  Write("main.vexa", "#import \"./locked\"\nlocked.Hello( )\n");
  ASSERT_EQ(chmod((dir_ + "/locked").c_str(), 0300), 0);
  const bool root = geteuid() == 0;
  if (root && std::system("command -v setpriv >/dev/null") != 0) GTEST_SKIP() << "setpriv is not installed";
  const std::string cmd = "cd " + vexatest::Quote(dir_) + " && " +
                          (root ? "setpriv --bounding-set=-dac_override,-dac_read_search " : "") + "env VEXA_CLANG= " +
                          vexatest::Quote(VEXA_EXE) + " --check main.vexa >" + vexatest::Quote(dir_ + "/.out") +
                          " 2>" + vexatest::Quote(dir_ + "/.err");
  const int status = std::system(cmd.c_str());
  (void)chmod((dir_ + "/locked").c_str(), 0755);
  const std::string err = vexatest::ReadAll(dir_ + "/.err");
  EXPECT_NE(status, 0);
  EXPECT_NE(err.find("main.vexa(1,1): error VXA0147: module directory 'locked' contains no .vexa or .bas files\n"),
            std::string::npos)
      << err;
  EXPECT_NE(err.find("  note: it cannot be read: access denied\n"), std::string::npos) << err;
}

TEST_F(ModuleBuildTest, AnImportBindsTheModulesPublicNames) {
  GeoModule();
  Write("p.vexa", "#import \"./geo\"\ndim p as geo.Point\nprint geo.Area(2, 3) + geo.SIDES\n");
  const Outcome r = Vexa({"--resolve", "p.vexa"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("0 unresolved"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("-> point\n"), std::string::npos) << r.out;
  // A check run takes the modules through the same steps without objects.
  const Outcome check = Vexa({"--frontend-only", "p.vexa"}, "VEXA_CLANG=");
  EXPECT_EQ(check.code, 0) << check.err;
  const Outcome ir = Vexa({"--emit-ir", "p.vexa"}, "VEXA_CLANG=");
  EXPECT_EQ(ir.code, 1);
  EXPECT_NE(ir.err.find("VXA0992"), std::string::npos) << ir.err;
  // A name the module does not make public is the checker's error in every
  // mode, never left for lowering to stop at.
  Write("bad.vexa", "#import \"./geo\"\nprint geo.Aera(2, 3)\nprint geo.Hidden()\n");
  for (const auto& mode : {std::vector<std::string>{"--check", "bad.vexa"},
                           std::vector<std::string>{"--frontend-only", "bad.vexa"}, std::vector<std::string>{"bad.vexa"}}) {
    const Outcome bad = Vexa(mode, "VEXA_CLANG=");
    EXPECT_EQ(bad.code, 1) << mode[0];
    EXPECT_NE(bad.err.find("bad.vexa(2,11): error VXA0745: the namespace 'geo' has no member named 'Aera'"),
              std::string::npos)
        << bad.err;
    EXPECT_NE(bad.err.find("bad.vexa(3,11): error VXA0860: 'Hidden' is not public in module 'main.geo'"),
              std::string::npos)
        << bad.err;
    EXPECT_EQ(bad.err.find("VXA0994"), std::string::npos) << bad.err;
  }
}

TEST_F(ModuleBuildTest, LinkageNamesCarryTheModulesName) {
  GeoModule();
  const Outcome r = Vexa({"--dump-mangle", "geo"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "_ZN4MAIN3GEO4AREAEu7INTEGERS1_\n");
  Write("p.vexa", "sub Draw()\nend sub\nsub Plot overload (byval x as integer, byref s as string)\nend sub\n");
  EXPECT_EQ(Vexa({"--dump-mangle", "p.vexa"}).out, "DRAW\n_Z4PLOTu7INTEGERR8VXSTRING\n");
}

TEST_F(ModuleBuildTest, TheGraphListsModulesDependenciesFirst) {
  GeoModule();
  Write("p.vexa", "#import \"./geo\"\n#import \"./geo/util\"\nprint 1\n");
  const Outcome r = Vexa({"--print-graph", "p.vexa"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "main.geo.util  geo/util\r\nmain.geo       geo  [main.geo.util]\r\n");
  Write("plain.vexa", "print 1\n");
  const Outcome none = Vexa({"--print-graph", "plain.vexa"});
  EXPECT_EQ(none.code, 0);
  EXPECT_EQ(none.out, "");
}

// The graph listing compiles no unit, so an import it cannot read is its
// own error: leaving that module out would list a graph without it, as a
// success (and doc would document the project without it).
TEST_F(ModuleBuildTest, TheGraphOfAnImportThatCannotBeReadFails) {
  Folder("Lib");
  Write("Lib/lib.vexa", "#module \"Lib\"\npublic const A = 1\n");
  GeoModule();
  const struct {
    const char* file;
    const char* text;
  } cases[] = {
      {"p.vexa", "#import \"./Lib\"\nprint 1\n"},
      {"p.vexa", "#import \"./geo\" junk\nprint 1\n"},
      {"p.vexa", "#import ./geo\nprint 1\n"},
      // In a module's file, found while the graph is walked.
      {"geo/util/util.vexa", "#module \"util\"\n#import \"../../Lib\"\npublic const B = 2\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ": " + c.text);
    GeoModule();
    Write(c.file, c.text);
    if (std::string(c.file) != "p.vexa") Write("p.vexa", "#import \"./geo\"\nprint 1\n");
    const Outcome r = Vexa({"--print-graph", "p.vexa"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    const size_t at = r.err.find("error VXA0364: malformed '#import'");
    EXPECT_NE(at, std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("VXA0364", at + 14), std::string::npos) << "said once\n" << r.err;
  }
}

TEST_F(ModuleBuildTest, ImportCyclesAndAliasClashesAreErrors) {
  for (const char* m : {"a", "b", "c"}) Folder(m);
  Write("a/a.vexa", "#module \"a\"\n#import \"../b\"\n");
  Write("b/b.vexa", "#module \"b\"\n#import \"../c\"\n");
  Write("c/c.vexa", "#module \"c\"\n#import \"../a\"\n");
  Write("p.vexa", "#import \"./a\"\nprint 1\n");
  const Outcome cycle = Vexa({"--check", "p.vexa", "--diagnostics-file", "d.tsv"});
  EXPECT_EQ(cycle.code, 1);
  EXPECT_NE(cycle.err.find("error VXA0141: import cycle: main.a -> main.b -> main.c -> main.a"), std::string::npos)
      << cycle.err;
  // Each import along the cycle is a related note of the one error.
  const std::string records = vexatest::ReadAll(dir_ + "/d.tsv");
  EXPECT_NE(records.find("\nrelated\tVXA0906\t"), std::string::npos) << records;
  EXPECT_EQ(records.find("\nnote\tVXA0906\t"), std::string::npos) << records;
  EXPECT_NE(records.find("\nend\t1\t0\t1"), std::string::npos) << records;

  GeoModule();
  Write("q.vexa", "#import \"./geo\" as m\n#import \"./geo/util\" as m\n#import \"./geo\" as m\nprint 1\n");
  const Outcome twice = Vexa({"--check", "q.vexa"});
  EXPECT_EQ(twice.code, 1);
  EXPECT_NE(twice.err.find("error VXA0862: alias 'm' is already bound in this file (by '#import \"./geo\"')"),
            std::string::npos)
      << twice.err;
  EXPECT_EQ(twice.err.find("VXA0862", twice.err.find("VXA0862") + 1), std::string::npos) << twice.err;
  Write("r.vexa", "#import \"./geo\" as k\nsub k()\nend sub\n");
  const Outcome clash = Vexa({"--check", "r.vexa"});
  EXPECT_NE(clash.err.find("error VXA0863: alias 'k' conflicts with a declaration of the same name"),
            std::string::npos)
      << clash.err;
}

TEST_F(ModuleBuildTest, EmitDocWritesFourFiles) {
  GeoModule();
  const Outcome r = Built({"--emit-doc", "out/api", "geo"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string md = ReadAll(dir_ + "/out/api/main.geo.md");
  EXPECT_EQ(md.substr(0, md.find("## Types")),
            "# geo\n`#import \"main/geo\"`\n\nPlane geometry.\n\n## Contents\n\n"
            "- **Types:** [Point](#point)\n- **Procedures:** [Area](#area)\n- **Constants:** [SIDES](#sides)\n\n");
  EXPECT_NE(md.find("```vexa\nfunction Area(byval w as integer, byval h as integer) as integer\n```\n\n"
                    "The area of a box.\n\n*geo.vexa:12*\n"),
            std::string::npos)
      << md;
  EXPECT_NE(ReadAll(dir_ + "/out/api/main.geo.html").find("<h3 id=\"area\">Area <span class=\"kind\">function"),
            std::string::npos);
  EXPECT_EQ(ReadAll(dir_ + "/out/api/.parts/main.geo.idx"),
            "module\tmain.geo\tmain/geo\tPlane geometry.\n"
            "item\tconst\tgeo.SIDES\tmain.geo.html#sides\tHow many sides.\n"
            "item\ttype\tgeo.Point\tmain.geo.html#point\t\n"
            "item\tfunction\tgeo.Area\tmain.geo.html#area\tThe area of a box.\n");
  const std::string json = ReadAll(dir_ + "/out/api/.parts/main.geo.json");
  EXPECT_EQ(json.substr(0, 52), "{\"chain\":\"main.geo\",\"import\":\"main/geo\",\"name\":\"geo\"");
  EXPECT_TRUE(JsonSyntax(json).Whole()) << json;
  EXPECT_FALSE(JsonSyntax(json.substr(0, json.size() - 1)).Whole());

  // A folder where the page should go: nothing else is written.
  mkdir((dir_ + "/blocked").c_str(), 0755);
  mkdir((dir_ + "/blocked/main.geo.md").c_str(), 0755);
  const Outcome blocked = Built({"--emit-doc", "blocked", "geo"});
  EXPECT_EQ(blocked.code, 5);
  EXPECT_NE(blocked.err.find("VXA1208: cannot write the documentation file 'blocked/main.geo.md'"),
            std::string::npos)
      << blocked.err;
  struct stat st;
  EXPECT_NE(stat((dir_ + "/blocked/main.geo.html").c_str(), &st), 0);
  Write("a.vexa", "print 1\n");
  EXPECT_EQ(Built({"--emit-doc", "out", "a.vexa"}).code, 2);
}

TEST_F(ModuleBuildTest, AModuleInFoldersWithCapitalsIsFoundByItsOwnSpelling) {
  // Module keys are lower case; the folders on disk are not, and only their
  // own spelling finds them again.
  Folder("libs");
  Folder("libs/Shapes");
  Folder("libs/Shapes/Box");
  Write("libs/Shapes/Box/Box.vexa",
        "#module \"Box\"\n' Boxes.\npublic function Volume(byval s as integer) as integer\n  return s * s * s\nend function\n");
  const Outcome vxi = Built({"-i", "libs", "--emit-vxi", "libs/Shapes/Box"});
  ASSERT_EQ(vxi.code, 0) << vxi.err;
  EXPECT_NE(vxi.out.find("Volume"), std::string::npos) << vxi.out;
  const Outcome doc = Built({"-i", "libs", "--emit-doc", "api", "libs/Shapes/Box"});
  ASSERT_EQ(doc.code, 0) << doc.err;
  const std::string md = ReadAll(dir_ + "/api/shapes.box.md");
  EXPECT_EQ(md.substr(0, md.find("\n\n")), "# box\n`#import \"Shapes/Box\"`") << md;
}

TEST_F(ModuleBuildTest, ABuildTakesAnUnchangedModuleFromTheCache) {
  const std::vector<std::string> build = GeoApp();
  const std::string env = Tools();
  const Outcome first = Vexa(build, env);
  ASSERT_EQ(first.code, 0) << first.err;
  EXPECT_NE(first.out.find("{\"event\":\"plan\",\"units\":3}\n"), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("\"kind\":\"module\",\"unit\":\"demo.geo.util\",\"status\":\"miss\""), std::string::npos)
      << first.out;
  const Outcome second = Vexa(build, env);
  ASSERT_EQ(second.code, 0) << second.err;
  EXPECT_NE(second.out.find("module demo.geo: hit\r\n"), std::string::npos) << second.out;
  EXPECT_NE(second.out.find("\"kind\":\"module\",\"unit\":\"demo.geo\",\"status\":\"hit\""), std::string::npos);
  EXPECT_EQ(second.out.find("\"status\":\"miss\""), std::string::npos) << second.out;
  // A changed body keeps the interface: the module compiles again, its
  // importer is still a hit.
  Write("geo/util/util.vexa",
        "#module \"util\"\npublic function Twice(byval n as integer) as integer\n  return 2 * n\nend function\n");
  const Outcome third = Vexa(build, env);
  ASSERT_EQ(third.code, 0) << third.err;
  EXPECT_NE(third.out.find("\"unit\":\"demo.geo.util\",\"status\":\"miss\""), std::string::npos) << third.out;
  EXPECT_NE(third.out.find("\"unit\":\"demo.geo\",\"status\":\"hit\""), std::string::npos) << third.out;
  const Outcome run = Vexa({"run", "app", "--manifest", dir_}, env);
  EXPECT_EQ(run.out, " 42\n") << run.err;

  // A damaged interface in the cache is never read: the module compiles again.
  const std::string entries = dir_ + "/.cache/vexa/modcache/modules";
  ASSERT_EQ(std::system(("for f in " + vexatest::Quote(entries) + "/*/iface.vxi; do printf 'garbage(' > \"$f\"; done")
                            .c_str()),
            0);
  const Outcome damaged = Vexa(build, env);
  ASSERT_EQ(damaged.code, 0) << damaged.err;
  EXPECT_NE(damaged.out.find("\"unit\":\"demo.geo\",\"status\":\"miss\""), std::string::npos) << damaged.out;
  EXPECT_EQ(Vexa({"run", "app", "--manifest", dir_}, env).out, " 42\n");
}

// A cache entry holds while the bytes of the sources it was built from do:
// an edit that keeps a file's size and puts its old modification time back
// (as some tools and restores do) is a change, for the program's own unit
// and for a module's.
TEST_F(ModuleBuildTest, ASameSizeEditWithItsOldTimeIsNoCacheHit) {
  GeoModule();
  Write("project.toml", "[package]\nname = \"demo\"\n\n[target.app]\nkind = \"exe\"\nsources = [\"main.vexa\"]\n");
  Write("main.vexa", "#import \"./geo\"\nprint geo.Area(6, 7) + 1\n");
  const std::string env = "VEXA_CLANG= XDG_CACHE_HOME=" + vexatest::Quote(dir_ + "/.cache");
  const Outcome first = Vexa({"run", "app", "--manifest", dir_}, env);
  ASSERT_EQ(first.out, " 43\n") << first.err;
  auto editKeepingTime = [&](const std::string& name, const std::string& text) {
    const std::string path = dir_ + "/" + name, saved = dir_ + "/.saved";
    ASSERT_EQ(std::system(("cp -p " + vexatest::Quote(path) + " " + vexatest::Quote(saved)).c_str()), 0);
    const std::string before = vexatest::ReadAll(path);
    ASSERT_EQ(before.size(), text.size());
    Write(name, text);
    ASSERT_EQ(std::system(("touch -r " + vexatest::Quote(saved) + " " + vexatest::Quote(path)).c_str()), 0);
  };
  editKeepingTime("main.vexa", "#import \"./geo\"\nprint geo.Area(6, 7) + 2\n");
  const Outcome second = Vexa({"run", "app", "--manifest", dir_}, env);
  EXPECT_EQ(second.out, " 44\n") << second.err;
  std::string util = vexatest::ReadAll(dir_ + "/geo/util/util.vexa");
  const size_t sum = util.find("n + n");
  ASSERT_NE(sum, std::string::npos) << util;
  util.replace(sum, 5, "n * 3");
  editKeepingTime("geo/util/util.vexa", util);
  const Outcome third = Vexa({"run", "app", "--manifest", dir_}, env);
  EXPECT_EQ(third.out, " 65\n") << third.err;
}

// Everything inside the cache root is trusted only as the root is: an
// entry whose object is a symbolic link (to another user's object, say) is
// a miss, and the vexa/ folder holding the root must be the user's and
// writable by no one else, or the cache is not used.
TEST_F(ModuleBuildTest, PlantedLinksInTheCacheAndAnOpenParentAreNotTrusted) {
  const std::vector<std::string> build = GeoApp();
  const std::string env = Tools();
  ASSERT_EQ(Vexa(build, env).code, 0);
  const std::string entries = vexatest::Quote(dir_ + "/.cache/vexa/modcache/modules");
  ASSERT_EQ(std::system(("for f in " + entries + "/*/obj.o; do n=$(basename \"$(dirname \"$f\")\"); "
                         "mv \"$f\" \"$(dirname \"$f\")/../$n.o\" || exit 1; "
                         "ln -s \"../$n.o\" \"$f\" || exit 1; done")
                            .c_str()),
            0);
  const Outcome linked = Vexa(build, env);
  ASSERT_EQ(linked.code, 0) << linked.err;
  EXPECT_NE(linked.out.find("\"unit\":\"demo.geo\",\"status\":\"miss\""), std::string::npos) << linked.out;
  EXPECT_NE(linked.out.find("\"unit\":\"demo.geo.util\",\"status\":\"miss\""), std::string::npos) << linked.out;

  ASSERT_EQ(chmod((dir_ + "/.cache/vexa").c_str(), 0777), 0);
  const Outcome open = Vexa(build, env);
  ASSERT_EQ(open.code, 0) << open.err;
  EXPECT_NE(open.err.find("warning VXA0150: module cache disabled: '" + dir_ + "/.cache/vexa' can be written by other users"),
            std::string::npos)
      << open.err;
  EXPECT_EQ(open.out.find("\"status\":\"hit\""), std::string::npos) << open.out;
}

TEST_F(ModuleBuildTest, EveryDeclarationKindReachesTheImporter) {
  Folder("kinds");
  const std::string module =
      "#module \"kinds\"\n"
      "public const LIMIT = 10\n"
      "public enum Colour\n  Red\n  Green = 5\nend enum\n"
      "public type Counter\n  n as integer\n  declare sub Bump(byval by as integer)\nend type\n"
      "sub Counter.Bump(byval by as integer)\n  this.n += by\nend sub\n"
      "public function Twice overload (byval x as integer) as integer\n  return x * 2\nend function\n"
      "public function Twice overload (byval s as string) as string\n  return s & s\nend function\n"
      "public function Largest(of T)(byval a as T, byval b as T) as T\n  return a\nend function\n"
      "public namespace Inner\n  public function Depth() as integer\n    return 2\n  end function\nend namespace\n"
      "public dim shared total as integer = 3\n"
      "private sub Secret()\nend sub\n";
  Write("kinds/kinds.vexa", module);
  const Outcome r = Built({"--emit-vxi", "kinds"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string at = " \"" + dir_ + "/kinds/kinds.vexa\"\n";
  EXPECT_EQ(r.out,
            "'' vexa-interface 1\n'' module main.kinds\n'' private secret\nnamespace __vxa_mod_main_kinds\n"
            "#line 1" + at + "public const LIMIT = 10\npublic enum Colour\nRed\nGreen = 5\nend enum\n"
            "public type Counter\nn as integer\ndeclare sub Bump(byval by as integer)\nend type\n"
            "#line 13" + at + "public declare function Twice overload (byval x as integer) as integer\n"
            "#line 16" + at + "public declare function Twice overload (byval s as string) as string\n"
            "#line 22" + at + "public namespace Inner\npublic declare function Depth() as integer\nend namespace\n"
            "#line 27" + at + "public extern total alias \"_ZN4MAIN5KINDS5TOTALE\" as integer\n"
            "#line 19" + at + "public function Largest(of T)(byval a as T, byval b as T) as T\nreturn a\nend function\n"
            "end namespace\n");
  Write("p.vexa",
        "#import \"./kinds\"\n"
        "dim c as kinds.Counter\nc.Bump(3)\n"
        "print kinds.Twice(21), kinds.Twice(\"ab\"), kinds.LIMIT, kinds.Colour.Green\n"
        "print kinds.Largest(3, 9), kinds.Inner.Depth(), kinds.total\n");
  const Outcome check = Vexa({"--check", "p.vexa"});
  EXPECT_EQ(check.code, 0) << check.err;
  EXPECT_EQ(check.err, "");
  EXPECT_NE(check.out.find("0 bad operand pairs"), std::string::npos) << check.out;
  // The overloads keep distinct linkage names in the module and its importer.
  const Outcome names = Vexa({"--dump-mangle", "kinds"});
  EXPECT_NE(names.out.find("_ZN4MAIN5KINDS5TWICEEu7INTEGER\n_ZN4MAIN5KINDS5TWICEE8VXSTRING\n"), std::string::npos)
      << names.out;
}

TEST_F(ModuleBuildTest, PrivateTypesThatPublicTypesHoldReachTheImporterUnnamed) {
  Folder("shp");
  Write("shp/shp.vexa",
        "#module \"shp\"\n"
        "private const N = 3\n"
        "private type Cell\n  v(0 to N) as integer\nend type\n"
        "type Plain\n  c as Cell\nend type\n"
        "public type Box\n  private:\n  hidden as Cell\n  public:\n  w as integer\n"
        "  declare function Get() as integer\nend type\n"
        "function Box.Get() as integer\n  hidden.v(N) = w * 2\n  return hidden.v(N)\nend function\n");
  const Outcome vxi = Built({"--emit-vxi", "shp"});
  ASSERT_EQ(vxi.code, 0) << vxi.err;
  EXPECT_NE(vxi.out.find("private const N = 3\nprivate type Cell\nv(0 to N) as integer\nend type\n"), std::string::npos)
      << vxi.out;
  // The documentation read from that interface still shows only Box.
  ASSERT_EQ(Built({"--emit-doc", "api", "shp"}).code, 0);
  const std::string md = ReadAll(dir_ + "/api/main.shp.md");
  EXPECT_NE(md.find("- **Types:** [Box](#box)\n\n"), std::string::npos) << md;
  EXPECT_EQ(md.find("Cell"), std::string::npos) << md;
  EXPECT_EQ(md.find("Constants"), std::string::npos) << md;
  Write("project.toml", "[package]\nname = \"demo\"\n\n[target.app]\nkind = \"exe\"\nsources = [\"main.vexa\"]\n");
  Write("main.vexa", "#import \"./shp\"\ndim b as shp.Box\nb.w = 21\nprint b.Get()\n");
  const Outcome run = Vexa({"run", "app", "--manifest", dir_}, Tools());
  EXPECT_EQ(run.out, " 42\n") << run.err;
  // What the module keeps private stays out of the importer's reach.
  Write("bad.vexa", "#import \"./shp\"\ndim c as shp.Cell\ndim p as shp.Plain\nprint shp.N\n");
  const Outcome bad = Vexa({"--frontend-only", "bad.vexa"}, Tools());
  EXPECT_EQ(bad.code, 1);
  for (const char* line : {"bad.vexa(2,10): error VXA0860: 'Cell' is not public in module 'demo.shp'",
                           "bad.vexa(3,10): error VXA0860: 'Plain' is not public in module 'demo.shp'",
                           "bad.vexa(4,11): error VXA0860: 'N' is not public in module 'demo.shp'"})
    EXPECT_NE(bad.err.find(line), std::string::npos) << bad.err;
  EXPECT_EQ(bad.err.find("shp.vexa"), std::string::npos) << bad.err;
}

// A generic body is compiled by each importer for its own instances, so the
// private procedures and shared variables it uses must be reachable from
// there, and from there only: the importer's own code still cannot name them.
TEST_F(ModuleBuildTest, GenericBodiesCallTheModulesPrivateProcedures) {
  Folder("vault");
  Write("vault/vault.vexa",
        "#module \"vault\"\n"
        "private const LIFT = 100\n"
        "Private Function Secret(ByVal n As Integer) As Integer\n  Return n + LIFT\nEnd Function\n"
        "private sub Bump(byref n as integer)\n  n += 1\nend sub\n"
        "private dim shared calls as integer\n"
        "private declare function Twofold(byval n as integer) as integer\n"
        "public function Reveal(of T)(byval x as T) as integer\n"
        "  dim r as integer = Secret(x)\n  Bump(r)\n  calls += 1\n  return r + calls * 1000\nend function\n"
        "public type Box(of T)\n  v as T\n  declare function Get() as integer\nend type\n"
        "function Box(of T).Get() as integer\n  return Twofold(Secret(this.v))\nend function\n"
        "private function Twofold(byval n as integer) as integer\n  return n * 2\nend function\n");
  Write("project.toml", "[package]\nname = \"demo\"\n\n[target.app]\nkind = \"exe\"\nsources = [\"main.vexa\"]\n");
  // The importer's own Secret is another procedure than the module's.
  Write("main.vexa",
        "#import \"./vault\"\n"
        "function Secret(byval n as integer) as integer\n  return -n\nend function\n"
        "dim b as vault.Box(of integer)\nb.v = 5\ndim w as long = 2\n"
        "print vault.Reveal(1)\nprint vault.Reveal(w)\nprint b.Get()\nprint Secret(1)\n");
  // Reveal: x + 100, bumped once, plus 1000 per call so far (both instances
  // count in the one variable); Get = (5 + 100) * 2.
  const std::string want = " 1102\n 2103\n 210\n-1\n";
  RunsBuiltCachedAndUncached("demo.vault", want);
  // Named by the importer, the private procedures are refused as before.
  Write("bad.vexa",
        "#import \"./vault\"\nprint vault.Secret(1)\ndim k as integer\nvault.Bump(k)\nprint vault.calls\n"
        "print vault.Twofold(1)\n");
  const Outcome bad = Vexa({"--frontend-only", "bad.vexa"}, Tools());
  EXPECT_EQ(bad.code, 1);
  for (const char* line : {"bad.vexa(2,13): error VXA0860: 'Secret' is not public in module 'demo.vault'",
                           "bad.vexa(4,7): error VXA0860: 'Bump' is not public in module 'demo.vault'",
                           "bad.vexa(5,13): error VXA0860: 'calls' is not public in module 'demo.vault'",
                           "bad.vexa(6,13): error VXA0860: 'Twofold' is not public in module 'demo.vault'"})
    EXPECT_NE(bad.err.find(line), std::string::npos) << bad.err;
}

// Two more shapes of the same: a private procedure of a namespace of the
// module, named with its namespace, and a private generic procedure, which
// the importer instantiates as well. Both are the module's own business.
TEST_F(ModuleBuildTest, GenericBodiesReachQualifiedAndGenericPrivateProcedures) {
  Folder("vault");
  Write("vault/vault.vexa",
        "#module \"vault\"\n"
        "Namespace Inner\n  Private Function Helper(ByVal N As Integer) As Integer\n    Return N + 100\n"
        "  End Function\nEnd Namespace\n"
        "Private Function Twice(Of T)(ByVal X As T) As T\n  Return X + X\nEnd Function\n"
        "Public Function Reveal(Of T)(ByVal X As T) As Integer\n  Return Inner.Helper(X)\nEnd Function\n"
        "Public Function Dup(Of T)(ByVal X As T) As T\n  Return Twice(X)\nEnd Function\n");
  Write("project.toml", "[package]\nname = \"demo\"\n\n[target.app]\nkind = \"exe\"\nsources = [\"main.vexa\"]\n");
  Write("main.vexa", "#import \"./vault\"\nPrint vault.Reveal(1)\nPrint vault.Dup(21)\nPrint vault.Dup(1.25)\n");
  // 1 + 100; 21 + 21; 1.25 + 1.25.
  const std::string want = " 101\n 42\n 2.5\n";
  RunsBuiltCachedAndUncached("demo.vault", want);
  // The importer's own code still cannot name them, qualified or through USING.
  Write("bad.vexa", "#import \"./vault\"\nPrint vault.Inner.Helper(1)\nPrint vault.Twice(2)\n");
  const Outcome bad = Vexa({"--frontend-only", "bad.vexa"}, Tools());
  EXPECT_EQ(bad.code, 1);
  for (const char* line : {"bad.vexa(2,19): error VXA0860: 'Helper' is not public in module 'demo.vault'",
                           "bad.vexa(3,13): error VXA0860: 'Twice' is not public in module 'demo.vault'"})
    EXPECT_NE(bad.err.find(line), std::string::npos) << bad.err;
  Write("using.vexa", "#import \"./vault\"\nUsing vault\nPrint Twice(2)\n");
  const Outcome viaUsing = Vexa({"--frontend-only", "using.vexa"}, Tools());
  EXPECT_EQ(viaUsing.code, 1);
  EXPECT_NE(viaUsing.err.find("using.vexa(3,7): error VXA0860: 'Twice' is not public in module 'demo.vault'"),
            std::string::npos)
      << viaUsing.err;
}

TEST_F(ModuleBuildTest, APublicFieldOfAPrivateTypeIsTheModulesError) {
  Folder("shp");
  Write("shp/shp.vexa",
        "#module \"shp\"\n"
        "private type Cell\n  v as integer\nend type\n"
        "public type Box\n  c as Cell\nend type\n"
        "public function Make(byval c as Cell ptr) as integer\n  return 1\nend function\n");
  Write("main.vexa", "#import \"./shp\"\ndim b as shp.Box\n");
  const Outcome r = Vexa({"--frontend-only", "main.vexa"}, Tools());
  EXPECT_EQ(r.code, 1);
  for (const char* line :
       {"shp/shp.vexa(6,3): error VXA0868: 'cell' is module-private but appears in the public declaration of 'box.c'",
        "shp/shp.vexa(8,8): error VXA0868: 'cell' is module-private but appears in the public declaration of 'make'"})
    EXPECT_NE(r.err.find(line), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("VXA0808"), std::string::npos) << r.err;
}

TEST_F(ModuleBuildTest, HeaderConstantsAreInlinedAndTheHeaderIsIncluded) {
  Folder("box");
  Write("box/sizes.bi", "const SLOTS = 8\nconst NEG = -5\n");
  Write("box/box.vexa",
        "#module \"box\"\n#include \"sizes.bi\"\npublic type Crate\n  cells(1 to SLOTS) as integer\nend type\n"
        "public const OFF = NEG\n");
  const Outcome r = Built({"--emit-vxi", "box"});
  ASSERT_EQ(r.code, 0) << r.err;
  // The header lies inside the package, so its macros stay its own; the
  // package root is compared in lower case.
  std::string root = dir_;
  for (char& c : root) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_NE(r.out.find("'' module main.box\n#vxi hermetic \"" + root + "/\"\n#include once \"" + dir_ +
                       "/box/sizes.bi\"\n#vxi park\nnamespace __vxa_mod_main_box\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("public const OFF = (-5)\n"), std::string::npos) << r.out;
  Write("p.vexa", "#import \"./box\"\ndim b as box.Crate\nprint ubound(b.cells), box.OFF\n");
  EXPECT_EQ(Vexa({"--check", "p.vexa"}).code, 0);
}

TEST_F(ModuleBuildTest, AModulesFilesAreOneUnitAndAliasesBelongToTheirFile) {
  Folder("two");
  Folder("dep");
  Write("dep/dep.vexa", "#module \"dep\"\npublic function One() as integer\n  return 1\nend function\n");
  Write("two/a.vexa", "#module \"two\"\n#import \"../dep\"\npublic function A() as integer\n"
                      "  return dep.One() + B()\nend function\n");
  Write("two/b.vexa", "#module \"two\"\npublic function B() as integer\n  return 10\nend function\n");
  Write("p.vexa", "#import \"./two\"\nprint two.A(), two.B()\n");
  const Outcome ok = Vexa({"--check", "p.vexa"});
  EXPECT_EQ(ok.code, 0) << ok.err;
  const Outcome vxi = Built({"--emit-vxi", "two"});
  EXPECT_NE(vxi.out.find("#line 1 \"" + dir_ + "/two/b.vexa\"\npublic declare function B() as integer\n"),
            std::string::npos)
      << vxi.out;
  // b.vexa does not import dep: the alias of a.vexa is not visible there.
  Write("two/b.vexa", "#module \"two\"\npublic function B() as integer\n  return dep.One()\nend function\n");
  const Outcome perFile = Vexa({"--check", "p.vexa"});
  EXPECT_EQ(perFile.code, 1);
  EXPECT_NE(perFile.err.find("two/b.vexa(3,10): error VXA0743: 'dep' is not declared"), std::string::npos)
      << perFile.err;
}

TEST_F(ModuleBuildTest, GenericInstancesOperatorsAndCxxMembersKeepTheirForms) {
  Write("g.vexa",
        "type Pt\n  x as integer\n  declare operator -() as Pt\n  declare operator -(byref b as Pt) as Pt\nend type\n"
        "operator Pt.-() as Pt\n  return this\nend operator\n"
        "operator Pt.-(byref b as Pt) as Pt\n  return this\nend operator\n"
        "function MaxOf(of T)(byval a as T, byval b as T) as T\n  return a\nend function\n"
        "type Box(of T)\n  v as T\n  declare sub Put(byval x as T)\nend type\n"
        "sub Box(of T).Put(byval x as T)\nend sub\n"
        "dim b as Box(of long)\nb.Put(3)\nprint MaxOf(1, 2)\n"
        "extern \"c++\"\n  type Vec2\n    x as single\n    declare sub Scale(byval f as single)\n  end type\nend extern\n"
        "sub Vec2.Scale(byval f as single)\nend sub\n");
  const Outcome r = Vexa({"--dump-mangle", "g.vexa"});
  ASSERT_EQ(r.code, 0) << r.err;
  // The implicit object counts for a member operator's arity; an instance
  // of a generic type or procedure is named in template form; a member of a
  // C++ type keeps the case it was written in.
  for (const char* name : {"_ZN2PTngEv\n", "_ZN2PTmiERS_\n", "_ZN3BoxIiE3PUTEi\n", "_Z5MaxOfIu7INTEGERES0_S0_\n",
                           "_ZN4Vec25ScaleEf\n"})
    EXPECT_NE(r.out.find(name), std::string::npos) << name << "\n" << r.out;
}

TEST_F(ModuleBuildTest, AReexportedModuleIsReachedThroughItsAlias) {
  Folder("a");
  Folder("b");
  Write("b/b.vexa", "#module \"b\"\npublic function F() as integer\n  return 5\nend function\n");
  Write("a/a.vexa", "#module \"a\"\n#import \"../b\" as bb public\npublic function G() as integer\n"
                    "  return bb.F() + 1\nend function\n");
  const Outcome r = Built({"--emit-vxi", "a"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, r.out.find("namespace")), "'' vexa-interface 1\n'' module main.a\n'' reexport bb main.b\n");
  Write("p.vexa", "#import \"./a\"\nprint a.G(), a.bb.F()\n");
  const Outcome check = Vexa({"--check", "p.vexa"});
  EXPECT_EQ(check.code, 0) << check.err;
  // A plain import is not re-exported.
  Write("a/a.vexa", "#module \"a\"\n#import \"../b\" as bb\npublic function G() as integer\n"
                    "  return bb.F() + 1\nend function\n");
  EXPECT_EQ(Built({"--emit-vxi", "a"}).out.find("reexport"), std::string::npos);
}

TEST_F(ModuleBuildTest, DumpIrOfAModuleFolderListsItsMirAndNotItsImports) {
  GeoModule();
  const Outcome r = Vexa({"--dump-ir", "geo"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("func i64 _ZN4MAIN3GEO4AREAEu7INTEGERS1_("), std::string::npos) << r.out;
  // The module it imports is only read for its interface: called, not listed.
  EXPECT_NE(r.out.find("_ZN4MAIN3GEO4UTIL5TWICEEu7INTEGER"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("func i64 _ZN4MAIN3GEO4UTIL5TWICEEu7INTEGER("), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("verify: ok\n"), std::string::npos) << r.out;
  // A program that imports it lists its own MIR only.
  Write("p.vexa", "#import \"./geo\"\nprint geo.Area(2, 3)\n");
  const Outcome p = Vexa({"--dump-ir", "p.vexa"});
  ASSERT_EQ(p.code, 0) << p.err;
  EXPECT_EQ(p.out.find("func i64 _ZN4MAIN3GEO4AREA"), std::string::npos) << p.out;
  EXPECT_NE(p.out.find("_ZN4MAIN3GEO4AREA"), std::string::npos) << p.out;
}

TEST_F(ModuleBuildTest, AScanListsThePublicDeclarationsOfTheModulesTheFileImports) {
  GeoModule();
  Write("p.vexa", "#import \"./geo\"\ndim p as geo.Point\ndim q = geo.Area(2, 3) + geo.SIDES\nprint p.x\n");
  const Outcome r = Vexa({"--dump-scan", "p.vexa"});
  ASSERT_EQ(r.code, 0) << r.err;
  // The module's public declarations hang under the alias, with their
  // places in the module's file; what it keeps private, and the module it
  // imports itself, are not listed. The type of q comes from the module.
  EXPECT_EQ(r.out,
            "files: 3\n"
            "  [0] p.vexa\n"
            "  [1] util.vexa\n"
            "  [2] geo.vexa\n"
            "symbols: 10\n"
            "  [0] const SIDES as integer  @2:6:14  parent=9  flags=&h000\n"
            "  [1] type Point  @2:7:13  parent=9  flags=&h000\n"
            "  [2] function Area as integer  @2:12:17  parent=9  body=12..14  flags=&h400\n"
            "  [3] field x as integer  @2:8:3  parent=1  flags=&h000\n"
            "  [4] field y as integer  @2:9:3  parent=1  flags=&h000\n"
            "  [5] param w as integer  @2:12:28  parent=2  flags=&h000\n"
            "  [6] param h as integer  @2:12:48  parent=2  flags=&h000\n"
            "  [7] var p as Point  @0:2:5  parent=-1  flags=&h208  refs=1r0w\n"
            "  [8] var q as integer  @0:3:5  parent=-1  flags=&h200  refs=0r0w\n"
            "  [9] namespace geo  @0:1:12  parent=-1  flags=&h000\n"
            "diags: 0\n");
  // The modules' own faults are the scan's too, and the scan goes on.
  Write("geo/util/util.vexa", "#module \"util\"\npublic function Twice(byval n as integer) as integer\n"
                              "  return n + nosuchname\nend function\n");
  const Outcome broken = Vexa({"--dump-scan", "p.vexa"});
  EXPECT_NE(broken.out.find("  [1] util.vexa\n"), std::string::npos) << broken.out;
  EXPECT_NE(broken.out.find("] function Area as integer  @2:12:17  parent="), std::string::npos) << broken.out;
  EXPECT_NE(broken.out.find("diags: 1\n"), std::string::npos) << broken.out;
}

TEST_F(ModuleBuildTest, AScanListsTheMacrosAModuleExports) {
  Folder("lim");
  Write("lim/lim.vexa",
        "#module \"lim\"\n"
        "#define MAX_LEN 80\n"
        "#define BIG Biggest\n"
        "#define INNER 1\n"
        "#export MAX_LEN, BIG\n"
        "public function Biggest() as integer\n"
        "  return MAX_LEN\n"
        "end function\n");
  Write("p.vexa", "#import \"./lim\"\nprint lim.MAX_LEN\n");
  const Outcome r = Vexa({"--dump-scan", "p.vexa"});
  ASSERT_EQ(r.code, 0) << r.err;
  // An exported macro shows its body; one that names a declaration points at it.
  EXPECT_NE(r.out.find("] define MAX_LEN as 80  @1:2:9  parent=3  flags=&h000\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("] define BIG as Biggest  @1:3:9  parent=3  flags=&h000  ref=1:6\n"), std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("INNER"), std::string::npos) << r.out;
}

TEST_F(ModuleBuildTest, TheBuildCommandPrintsTheModuleGraphAsJson) {
  GeoModule();
  Write("project.toml", "[package]\nname = \"demo\"\n\n[target.app]\nsources = [\"main.vexa\"]\n");
  Write("main.vexa", "#import \"./geo\"\nprint geo.Area(6, 7)\n");
  const Outcome r = Vexa({"build", "--print-graph", "-d", "X=1"}, "VEXA_CLANG= VEXA_PKG=/pkg");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out,
            "{\"graph\":{\"roots\":[],\"pkg\":\"/pkg\"},\"include\":[],\"defines\":[\"X=1\"],\"modules\":["
            "{\"chain\":\"demo.geo.util\",\"package\":\"demo\",\"dir\":\"geo/util\",\"files\":[\"geo/util/util.vexa\"],"
            "\"imports\":[]},"
            "{\"chain\":\"demo.geo\",\"package\":\"demo\",\"dir\":\"geo\",\"files\":[\"geo/geo.vexa\"],"
            "\"imports\":[\"demo.geo.util\"]}]}\n");
  EXPECT_FALSE(vexatest::ReadAll(dir_ + "/out/app").size()) << "the graph is printed instead of a build";
}

}  // namespace module_build_test
}  // namespace vexa
