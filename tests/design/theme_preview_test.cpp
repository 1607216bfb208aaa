// What the theme previews hand the toolkit: the style and type-recipe
// records of a document, refilled in place, and the contrast check of the
// main colour pairs with its rounded ratios.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "core/datafiles/datafiles.h"
#include "design/theme/theme.h"
#include "design/theme/themegen.h"

namespace vx {
namespace theme_preview_test {

ThemeDoc Read(std::u16string_view text) {
  ThemeDoc doc;
  std::u16string failure;
  EXPECT_TRUE(ReadThemeToml(text, doc, failure)) << U8(failure);
  return doc;
}

TEST(BuildThemeRecipes, StylesAndRecipesInDocumentOrderRefilledInPlace) {
  ThemeRecipes recipes;
  BuildThemeRecipes(recipes,
                    Read(u"format = 1\nname = \"R\"\n[controls.Label]\nTextColor = \"#FF0000\"\n"
                         u"[controls.Button]\n"
                         u"[styles.Big]\nAccent = \"#00FF00\"\n[styles.Big.Label]\nBackColor = \"@Error\"\n"
                         u"[styles.Small]\n"));
  ASSERT_EQ(recipes.styles.size(), 2u);
  EXPECT_STREQ(recipes.styles[0].Name, "Big");
  EXPECT_EQ(recipes.styles[0].remap[VXROLE_Accent].Kind, VXSRC_FIXED);
  EXPECT_STREQ(recipes.styles[1].Name, "Small");
  ASSERT_EQ(recipes.types.size(), 3u);
  EXPECT_STREQ(recipes.types[0].TypeName, "Label");
  EXPECT_STREQ(recipes.types[0].StyleName, "");
  ASSERT_GE(recipes.types[0].n, 1);
  EXPECT_EQ(recipes.types[0].pSrc, recipes.sources.data());
  EXPECT_STREQ(recipes.types[1].TypeName, "Button");
  EXPECT_EQ(recipes.types[1].n, 0);  // no colours: no sources
  EXPECT_EQ(recipes.types[1].pSrc, nullptr);
  EXPECT_STREQ(recipes.types[2].StyleName, "Big");
  EXPECT_EQ(recipes.types[2].pSrc, recipes.sources.data() + recipes.types[0].n);
  EXPECT_EQ(ThemeRecipes_Styles(recipes), recipes.styles.data());

  BuildThemeRecipes(recipes, Read(u"format = 1\nname = \"Plain\"\n"));
  EXPECT_TRUE(recipes.styles.empty());
  EXPECT_TRUE(recipes.types.empty());
  EXPECT_EQ(ThemeRecipes_Styles(recipes), nullptr);
  EXPECT_EQ(ThemeRecipes_Types(recipes), nullptr);
}

// Black grounds and white inks pass every pair; each case changes one or two.
TEST(CheckThemeContrast, FailingPairsInTheirOrderWithRoundedRatios) {
  struct Case {
    std::vector<std::pair<uint32_t, uint32_t>> roles;  // role, colour
    std::vector<std::u16string> texts;
  };
  const Case cases[] = {
      {{}, {}},
      // 4.49:1 reads 4.5 but fails.
      {{{VXROLE_Text, 0xFF747474u}},
       {u"Text on Surface: 4.5:1 (needs 4.5)", u"Text on Window: 4.5:1 (needs 4.5)"}},
      // About 3.88:1 and 3.00:1 just below.
      {{{VXROLE_TextDim, 0xFF6A6A6Au}}, {u"TextDim on Window: 3.9:1 (needs 4.5)"}},
      {{{VXROLE_Accent, 0xFF595959u}, {VXROLE_FocusRing, 0xFF595959u}},
       {u"Accent on Window: 3.0:1 (needs 3)", u"FocusRing on Surface: 3.0:1 (needs 3)"}},
      {{{VXROLE_Popup, 0xFFFFFFFFu}, {VXROLE_Selected, 0xFFFFFFFFu}},
       {u"SelectedText on Selected: 1.0:1 (needs 4.5)", u"PopupText on Popup: 1.0:1 (needs 4.5)"}},
  };
  for (const Case& c : cases) {
    VXTHEME_COLORS colors = vxTheme_Dark();
    for (uint32_t ground : {VXROLE_Window, VXROLE_Surface, VXROLE_Selected, VXROLE_Popup})
      vxTheme_SetRole(&colors, ground, 0xFF000000u);
    for (uint32_t ink : {VXROLE_Text, VXROLE_SelectedText, VXROLE_PopupText, VXROLE_TextDim, VXROLE_Accent,
                         VXROLE_FocusRing})
      vxTheme_SetRole(&colors, ink, 0xFFFFFFFFu);
    for (const auto& [role, colour] : c.roles) vxTheme_SetRole(&colors, role, colour);
    std::vector<std::u16string> out;
    CheckThemeContrast(colors, out);
    EXPECT_EQ(out, c.texts);
  }
}

// Every theme the program ships passes its own check in both variants: the
// text pairs get 4.5:1 (the light Default's white on its selection blue came
// to 4.499:1, shown as "4.5:1 (needs 4.5)"), and accent and focus ring 3:1
// (the dark rings derived from an accent once came to 2.5 to 2.9 on the
// Surface, and Classic's own dark accent to 2.6 on its Window).
TEST(CheckThemeContrast, EveryShippedThemePassesEveryPairInBothVariants) {
  RegisterBuiltInDataFiles();
  const std::vector<std::string> names = ListDataFiles("themes");
  ASSERT_GE(names.size(), 7u);
  for (const std::string& name : names) {
    std::string_view bytes;
    ASSERT_TRUE(FindDataFile(name, &bytes)) << name;
    ThemeDoc doc;
    std::u16string failure;
    ASSERT_TRUE(ReadThemeToml(U16(bytes), doc, failure)) << name << ": " << U8(failure);
    for (bool dark : {true, false}) {
      std::vector<std::u16string> out;
      CheckThemeContrast(BuildThemeColors(doc, dark), out);
      for (const std::u16string& line : out) ADD_FAILURE() << name << (dark ? " dark: " : " light: ") << U8(line);
    }
    FreeThemeDoc(doc);
  }
  // The preset itself, which a theme without colours of its own wears.
  for (bool dark : {true, false}) {
    std::vector<std::u16string> out;
    CheckThemeContrast(dark ? vxTheme_Dark() : vxTheme_Light(), out);
    EXPECT_EQ(out, std::vector<std::u16string>{}) << (dark ? "dark" : "light");
  }
}

}  // namespace theme_preview_test
}  // namespace vx
