// The appTheme module the theme designer generates compiles with this build's
// vexa against the toolkit's vendor modules for the themes the toolkit
// program does not build: a theme of a name alone, one whose fonts are
// embedded in the program, and one naming its font files as they are.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "base/text.h"
#include "design/theme/themegen.h"
#include "tests/design/vexa_check.h"

namespace vx {
namespace theme_gen_compile_test {

// Checks the module with vexa --check, imported by a main program that
// hands it the application's options and installs it; `files` are written
// beside it (the embedded fonts).
void ExpectCompiles(const char* what, const ThemeDoc& doc, const std::vector<std::string>& files = {}) {
  char tmpl[] = "/tmp/vx-themegen-XXXXXX";
  const char* made = mkdtemp(tmpl);
  ASSERT_NE(made, nullptr);
  const std::string dir = made;
  ASSERT_EQ(mkdir((dir + "/appTheme").c_str(), 0700), 0);
  for (const std::string& f : files) {
    const size_t slash = f.rfind('/');
    if (slash != std::string::npos) mkdir((dir + "/appTheme/" + f.substr(0, slash)).c_str(), 0700);
    std::ofstream(dir + "/appTheme/" + f, std::ios::binary) << "not a font, only bytes";
  }
  std::ofstream(dir + "/appTheme/appTheme.design.vexa", std::ios::binary)
      << U8(GenerateAppTheme(doc, u"appTheme", u"appTheme.vxtheme", u"name = \"T\"\n"));
  std::ofstream(dir + "/main.vexa", std::ios::binary)
      << "#import \"vendor/vxControls/vxApp\"\n#import \"./appTheme\"\nusing vxApp\n"
         "dim as VXAPP_OPTIONS o\nappTheme.ApplyOptions( o )\nif vxApp_Init( o ) = false then end 98\n"
         "appTheme.Install( )\nend 0\n";
  std::string said;
  EXPECT_TRUE(vexatest::VexaChecks(dir, &said)) << what << ":\n" << said;
  (void)std::system(("rm -rf " + vexatest::Quote(dir)).c_str());
}

TEST(GenerateAppThemeCompiles, NameOnlyEmbeddedAndNamedFonts) {
  ThemeDoc plain;
  plain.name = u"T";
  ExpectCompiles("a name alone", plain);

  ThemeDoc embedded;
  embedded.name = u"T";
  embedded.embed = true;
  embedded.uiFontFile = u"fonts/My.ttf";
  embedded.monoFontFile = u"res:Code";
  embedded.uiFontSize = 12;
  ExpectCompiles("embedded fonts", embedded,
                 {"fonts/My.ttf", "fonts/Inter-Bold.ttf", "fonts/FluentSystemIcons-Regular.ttf"});

  ThemeDoc named;
  named.name = u"T";
  named.uiFontFile = u"C:\\fonts\\a\"b.ttf";
  named.monoFontFile = u"mono.ttf";
  named.uiFontSize = -3;
  ExpectCompiles("fonts named as they are", named);
}

}  // namespace theme_gen_compile_test
}  // namespace vx
