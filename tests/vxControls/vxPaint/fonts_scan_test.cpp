#include <SDL3_ttf/SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "vxControls/vxPaint/vxFonts.h"

namespace fs = std::filesystem;

TEST(SystemFonts, ScanFindsFamiliesAndStylesOnThisMachine) {
  ASSERT_TRUE(TTF_WasInit() || TTF_Init());
  EXPECT_TRUE(vxFonts_SystemFolders().starts_with("/usr/share/fonts\n"));
  ASSERT_GT(vxFonts_Scan(""), 0);
  // DejaVu Sans is installed in its regular and bold faces (below a subfolder).
  std::string regular = vxFonts_Find("dejavu sans", false, false);
  std::string bold = vxFonts_Find("DejaVu Sans", true, false);
  EXPECT_TRUE(regular.ends_with("/DejaVuSans.ttf")) << regular;
  EXPECT_TRUE(bold.ends_with("/DejaVuSans-Bold.ttf")) << bold;
  std::string mono = vxFonts_Find("JetBrains Mono", false, false);
  EXPECT_TRUE(mono.ends_with("JetBrainsMono-Regular.ttf")) << mono;
  bool fixed = false;
  for (const VX_SYSFONT& f : vxFonts_Table())
    if (f.File == mono) fixed = f.FixedWidth;
  EXPECT_TRUE(fixed);
  EXPECT_TRUE(vxFonts_Find("JetBrains Mono", true, true).ends_with("JetBrainsMono-BoldItalic.ttf"));
  // Faces of a collection carry "|" and the family.
  std::string cjk = vxFonts_Find("Noto Sans CJK SC", false, false);
  EXPECT_NE(cjk.find(".ttc|Noto Sans CJK SC"), std::string::npos) << cjk;
  EXPECT_EQ(vxFonts_Find("No Such Family", false, false), "");
}

TEST(SystemFonts, FallbackOrderAndRescans) {
  // A folder holding only the regular and the bold italic face of one family.
  fs::path dir = fs::path(VX_BINARY_DIR) / "test-tmp" / "fontscan";
  fs::remove_all(dir);
  fs::create_directories(dir / "sub");
  const fs::path src = "/usr/share/fonts/truetype/jetbrains-mono";
  fs::copy_file(src / "JetBrainsMono-Regular.ttf", dir / "A.TTF");
  fs::copy_file(src / "JetBrainsMono-BoldItalic.ttf", dir / "sub" / "b.ttf");
  std::ofstream(dir / "notes.txt") << "not a font";
  ASSERT_EQ(vxFonts_Scan((dir.string() + "\n\n/nonexistent").c_str()), 2);
  EXPECT_EQ(vxFonts_Find("jetbrains mono", true, false), (dir / "A.TTF").string());  // no bold: the regular face
  EXPECT_EQ(vxFonts_Find("jetbrains mono", true, true), (dir / "sub" / "b.ttf").string());
  fs::remove(dir / "A.TTF");
  ASSERT_EQ(vxFonts_Scan(dir.string()), 1);
  EXPECT_EQ(vxFonts_Find("JetBrains Mono", false, false), (dir / "sub" / "b.ttf").string());  // the only face
  EXPECT_EQ(vxFonts_Scan("/nonexistent"), 0);
  EXPECT_EQ(vxFonts_Find("JetBrains Mono", false, false), "");
}
