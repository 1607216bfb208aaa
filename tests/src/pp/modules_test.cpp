/*
 * Checks the #import, #module and #export directives: which paths and clauses are accepted, how
 * interface texts enter the output, and how the files of a module are read together. Imports work
 * only when the configuration enables them, and an import hook then supplies the interface files
 * and the module's name. Exported macros travel under a mangled name, which is how a use such as
 * m.twice finds its definition.
 */
#include <gtest/gtest.h>

#include "tests/src/pp/pp_fixture.h"

namespace vexa {
namespace modules_test {

using testing::PpRun;

// The answer Hook gives; it is reached through importHookData, so it must outlive the run.
struct Interfaces {
  std::vector<int32_t> files;
  std::string module;
};

// The import record is ignored, so every import gets the same files and module name.
bool Hook(void* data, const ImportRecord&, std::vector<int32_t>& files, std::string& module) {
  auto* i = static_cast<Interfaces*>(data);
  files = i->files;
  module = i->module;
  return true;
}

// Keywords are refused in any segment and in any case, but only as a whole segment: "shapes/FOR"
// fails while "shapes/library" passes.
TEST(PpModules, ImportPathsAndClauses) {
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"#import \"\"", "VXA0364 malformed '#import': the path is empty"},
      {"#import \"../\"", "VXA0364 malformed '#import': the path names no module"},
      {"#import \".\"", "VXA0364 malformed '#import': '.' and '..' may only begin a path"},
      {"#import \"a//b\"", "VXA0364 malformed '#import': the path has an empty segment"},
      {"#import \"a\\\\b\"", "VXA0364 malformed '#import': use '/' to separate the segments of a path"},
      {"#import \"1b\"", "VXA0364 malformed '#import': '1b' is not a valid name"},
      {"#import \"Type\"", "VXA0364 malformed '#import': 'Type' is a keyword"},
      {"#import \"./Lib\"", "VXA0364 malformed '#import': 'Lib' is a keyword"},
      {"#import \"../lib/util\"", "VXA0364 malformed '#import': 'lib' is a keyword"},
      {"#import \"shapes/FOR\"", "VXA0364 malformed '#import': 'FOR' is a keyword"},
      {"#import \"shapes/library\"", ""},
      {"#import !\"x\"", "VXA0364 malformed '#import': a path is a plain quoted string"},
      {"#import \"x\" public as y", "VXA0369 '#import ... public' is allowed only in a module file"},
      {"#import \"x\" as", "VXA0364 malformed '#import': 'as' must be followed by a name"},
      {"#import \"x\" link sometimes", "VXA0364 malformed '#import': 'link' must be followed by 'static' or 'dynamic'"},
      {"#import \"std/strings\"", ""},
  };
  for (const Case& c : cases) {
    PpRun r;
    // No hook is set, so these cases test the parsing of the line alone, and a well-formed import
    // is silent.
    r.config.importsEnabled = 1;
    r.Run(std::string(c.line) + "\n");
    EXPECT_EQ(r.Messages(), c.message) << c.line;
  }
  PpRun r;
  r.config.importsEnabled = 1;
  r.Run("#import \"../../x/y\" as z link dynamic\n#import \"./util\"\n");
  ASSERT_EQ(r.out.imports.size(), 2u);
  EXPECT_EQ(r.out.imports[0].alias, "z");
  EXPECT_EQ(r.out.imports[0].path, "../../x/y");
  EXPECT_EQ(r.out.imports[0].link, 2);
  // Without "as", the last segment of the path becomes the alias.
  EXPECT_EQ(r.out.imports[1].alias, "util");
  PpRun late;
  late.config.importsEnabled = 1;
  // Even a #define counts as code that comes before the import.
  late.Run("#define A\n#import \"x\"\n");
  EXPECT_EQ(late.Messages(), "VXA0362 '#import' must come before any code, in the compiled file");
  PpRun off;
  off.Run("#import \"x\"\n#import \"y\"\n");
  // Two imports give one message, so the disabled feature is reported once and not per line.
  EXPECT_EQ(off.Messages(), "VXA0992 not implemented in this build: modules ('#module', '#import'; ADR 0017)");
}

TEST(PpModules, InterfaceTextsAreReadOnceAndNeverExpanded) {
  PpRun r;
  const std::string name = ExportedMacroName("m", "twice");
  EXPECT_EQ(name, "__vxa_mac_m__twice");
  // A slash cannot stand in an identifier, so it is written as its hexadecimal character code, 2f.
  // The macro part is also lowered, as MAX becoming max shows.
  EXPECT_EQ(ModuleIdentifier("std/strings"), "std_x2fstrings");
  EXPECT_EQ(ExportedMacroName("std/strings", "MAX"), "__vxa_mac_std_x2fstrings__max");
  Interfaces iface;
  iface.module = "m";
  // The negative entry adds neither output nor a message; only the second file has text to read.
  iface.files = {-3, AddSourceText(r.sources, "m.pub.vxi", "#define " + name + "(x) x + x\ndeclare sub twice_me\n")};
  r.config.importsEnabled = 1;
  r.config.importHook = Hook;
  r.config.importHookData = &iface;
  // The first import gives the line end of the interface's #define, the declaration and its own
  // line end; the second gives only its line end, as the text is not read again. Then twice(3)
  // becomes 3 + 3.
  EXPECT_EQ(r.Run("#import \"m\"\n#import \"m\"\nm.twice(3)\n"), "; declare sub twice_me ; ; ; 3 + 3 ;");
  EXPECT_EQ(r.Messages(), "");
}

TEST(PpModules, ModuleDirectiveAndExports) {
  PpRun r;
  std::vector<int32_t> files;
  r.config.moduleFiles = &files;
  const int32_t a = LoadSourceOverlay(r.sources, "/mods/foo/a.vx", "#module \"Foo\"\n#define A 1\n#export A, B\n#cmdline \"-x\"\n");
  const int32_t b = LoadSourceOverlay(r.sources, "/mods/foo/b.vx", "A\n");
  // The configuration holds a pointer to this vector, so filling it now, once both file numbers
  // are known, is early enough for PpDrain.
  files = {a, b};
  // Run is bypassed because the files are already loaded, so the output has to be initialized
  // here.
  InitPreprocessor(r.out);
  PpDrain(r.sources, a, r.interner, r.keywords, r.diags, r.config, r.out);
  // The A in b.vx comes out unexpanded although a.vx defines it as 1: the macro does not carry
  // over into the module's next file.
  EXPECT_EQ(r.Spell(), "; ; ; ; ; A ;");
  EXPECT_TRUE(r.out.isModule);
  EXPECT_EQ(r.out.moduleName, "Foo");
  EXPECT_EQ(r.out.exportNames, std::vector<std::string>{"A"});
  EXPECT_EQ(r.Messages(),
            "VXA0365 '#export B': no macro of that name is defined here\n"
            "VXA0366 '#cmdline' is not allowed in a module file\n"
            "VXA0145 '/mods/foo/b.vx' is in module directory '/mods/foo' but does not begin with '#module'");
  PpRun keyword;
  keyword.Run("#module \"Lib\"\n");
  EXPECT_EQ(keyword.Messages(), "VXA0364 malformed '#module': 'Lib' is a keyword");
  // A refused name leaves the file an ordinary one, not a module without a name.
  EXPECT_FALSE(keyword.out.isModule);
  PpRun late;
  late.Run("#define X\n#module \"m\"\n");
  EXPECT_EQ(late.Messages(), "VXA0360 '#module' must be the first directive in the file");
}

}  // namespace modules_test
}  // namespace vexa
