// A whole designed project in a running program: the fixture
// tests/formprograms/themed_project holds a theme (.vxtheme), a language
// list with German and French tables (.vxlang, lang/<code>.toml), resources
// (.vxres: one file built in, one copied beside the program), a glyph-font
// file (.vxglyphs) and a form that uses all of them. Every module is made as
// the IDE makes it: the glyph build numbers the form's glyph and builds
// glyphs.ttf and appGlyphs from the toolchain's icon fonts, then the form
// tree (what --generate-forms runs) generates the theme, language, resource
// and form modules. The program is built with this build's vexa and run in
// SDL's offscreen driver; it prints what it checks, and the last frame it
// drew is read back for the colours of the theme and the resources.
#include <SDL3/SDL.h>
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "base/text.h"
#include "core/glyphfont/glyphfont.h"
#include "design/formfile/formdoc.h"
#include "design/formfile/formtoml.h"
#include "design/formtree/formtree.h"
#include "design/glyphs/glyphs.h"
#include "design/mainpatch/mainpatch.h"
#include "platform/fs.h"
#include "design/codebehind/codebehind.h"
#include "tests/src/vexa_run.h"
#include "vxControls/vxHost/vxScreenshot.h"

namespace themed_project_test {

using vexatest::Outcome;
using vexatest::Quote;
using vexatest::ReadAll;

const std::string kFixture = std::string(VX_SOURCE_DIR) + "/tests/formprograms/themed_project";
const std::string kLibrary = std::string(VX_BINARY_DIR) + "/toolchain/pkg";
const std::string kShots = "/tmp/glyph64";

class ThemedProject : public vexatest::VexaFolderTest {
 protected:
  // What the IDE's glyph build does before the forms are generated: the
  // glyphs the forms use get their codes, glyphs.ttf is built from the
  // fonts that hold them, and appGlyphs is generated from the file.
  ::testing::AssertionResult BuildGlyphs(const std::vector<std::u16string>& used) {
    const std::string folder = dir_ + "/appGlyphs";
    const std::string file = folder + "/appGlyphs.vxglyphs";
    vx::GlyphFontsDoc doc;
    vx::LoadGlyphsDoc(file, doc);
    if (!vx::NumberGlyphs(doc, used)) return ::testing::AssertionFailure() << "no glyph numbered";
    const std::u16string text = vx::WriteGlyphsToml(doc);
    std::ofstream(file, std::ios::binary) << vx::U8(text);
    std::vector<SubsetGlyph> glyphs;
    std::vector<std::string> licences;
    vx::PlanGlyphFont(doc, used, folder, kLibrary, glyphs, licences);
    std::string font;
    std::u16string message;
    if (!SubsetTrueTypeFont(glyphs, u"Harbour Glyphs", font, message) || !message.empty())
      return ::testing::AssertionFailure() << "glyphs.ttf: " << vx::U8(message);
    std::ofstream(folder + "/glyphs.ttf", std::ios::binary) << font;
    std::ofstream(folder + "/appGlyphs.design.vexa", std::ios::binary) << vx::U8(vx::GenerateAppGlyphs(text));
    if (licences.empty()) return ::testing::AssertionFailure() << "no licence for the icon font";
    return ::testing::AssertionSuccess();
  }
  Outcome Build() {
    return Vexa({"main.vexa", "-o", "main"}, "VEXA_CLANG= VEXA_MODCACHE=" + Quote(dir_ + "/.modcache"));
  }
  SDL_Surface* LastFrame() {
    const std::string last = LastFramePath();
    return last.empty() ? nullptr : SDL_LoadBMP(last.c_str());
  }
};

TEST_F(ThemedProject, BuildsAndRunsThemedTranslatedWithResourcesAndGlyphs) {
  ASSERT_EQ(std::system(("cp -R " + Quote(kFixture) + "/. " + Quote(dir_)).c_str()), 0);

  // The button's two glyphs, in the order the form uses them, get the
  // first codes of the built font.
  ASSERT_TRUE(BuildGlyphs({u"Fluent:E824", u"Material:E5CD"}));
  vx::GlyphFontsDoc glyphs;
  vx::LoadGlyphsDoc(dir_ + "/appGlyphs/appGlyphs.vxglyphs", glyphs);
  EXPECT_EQ(vx::GlyphCodeOf(glyphs, u"Fluent:E824"), 0xE000);
  EXPECT_EQ(vx::GlyphCodeOf(glyphs, u"Material:E5CD"), 0xE001);

  const vx::DesignFilesRun run = vx::RegenerateDesignFiles(dir_, true);
  std::string lines;
  for (const std::u16string& l : run.lines) lines += vx::U8(l) + "\n";
  ASSERT_EQ(run.problems, 0) << lines;
  for (const char* module : {"appTheme/appTheme", "appLanguages/appLanguages", "appResources/appResources",
                             "frmMain/frmMain"}) {
    struct stat st;
    EXPECT_EQ(stat((dir_ + "/" + module + ".design.vexa").c_str(), &st), 0) << module << "\n" << lines;
  }
  vx::FormDoc form;
  std::u16string error;
  ASSERT_TRUE(vx::LoadFormFile(dir_ + "/frmMain/frmMain.vxform", form, error)) << vx::U8(error);
  std::ofstream(dir_ + "/frmMain/frmMain.vexa", std::ios::binary) << vx::U8(vx::NewUserHalf(form, u"frmMain"));

  // The main file already calls every module: no designer would patch it.
  const std::u16string main = vx::U16(ReadAll(dir_ + "/main.vexa"));
  EXPECT_EQ(vx::PatchMainForTheme(main).code, 0);
  EXPECT_EQ(vx::PatchMainForResources(main).code, 0);
  EXPECT_EQ(vx::PatchMainForLanguages(main).code, 0);
  EXPECT_EQ(vx::PatchMainForGlyphs(main).code, 0);

  const Outcome built = Build();
  ASSERT_EQ(built.code, 0) << built.out << built.err;
  // After a build the IDE copies the resources not built in beside the program.
  ASSERT_EQ(std::system(("mkdir -p " + Quote(dir_ + "/resources") + " && cp " +
                         Quote(dir_ + "/appResources/files/stripe.bmp") + " " + Quote(dir_ + "/resources/"))
                            .c_str()),
            0);
  const Outcome ran = RunMain(dir_,
                              "SDL_VIDEO_DRIVER=offscreen SDL_RENDER_DRIVER=software SDL_AUDIO_DRIVER=dummy "
                              "SDL_VIDEO_OFFSCREEN_SAVE_FRAMES=1 LANG=C LC_ALL=C");
  EXPECT_EQ(ran.out, ReadAll(kFixture + "/expected.out")) << ran.err;
  EXPECT_EQ(ran.code, 0) << ran.err;

  SDL_Surface* frame = LastFrame();
  ASSERT_NE(frame, nullptr) << "no frame saved";
  (void)vx::CreateDirAll(kShots);
  std::string why;
  EXPECT_TRUE(vxScreenshot_SavePng(frame, kShots + "/themed_project.png", &why)) << why;
  // The light variant's window colour beside the controls, the theme's
  // Button colour inside the button past its text, and both pictures.
  EXPECT_EQ(vxScreenshot_Pixel(frame, 350, 160), 0xFFF4F1E8u);
  EXPECT_EQ(vxScreenshot_Pixel(frame, 160, 84), 0xFF2E7D32u);
  EXPECT_EQ(vxScreenshot_Pixel(frame, 224, 84), 0xFFC62828u);
  EXPECT_EQ(vxScreenshot_Pixel(frame, 285, 85), 0xFF1565C0u);
  SDL_DestroySurface(frame);
}

}  // namespace themed_project_test
