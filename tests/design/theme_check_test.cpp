// Theme checking: the reader's messages first, then the name, font size,
// shape values, control colours and style names, in that order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design/theme/theme.h"

namespace vx {
namespace theme_check_test {

std::vector<std::u16string> Check(const ThemeDoc& doc) {
  std::vector<std::u16string> out;
  CheckTheme(doc, out);
  return out;
}

TEST(CheckTheme, ASoundThemeHasNoProblems) {
  ThemeDoc doc;
  doc.name = u"Ocean";
  doc.controls.push_back({u"Button", {{u"BackColor", u"#112233", 0}}});
  doc.styles.push_back({u"Accent", {}, {{u"Button", {{u"ForeColor", u"@Text", 0}}}}});
  EXPECT_EQ(Check(doc), std::vector<std::u16string>{});
}

TEST(CheckTheme, ListsEveryProblemInOrder) {
  ThemeDoc doc;
  doc.name = u"  ";
  doc.messages = {u"fonts: unknown key 'x'"};
  doc.uiFontSize = -1;
  doc.cornerRadius = -2;
  doc.borderWidth = -2;
  doc.controls.push_back({u"Button", {{u"BackColor", u"#112233", 0}, {u"Glow", u"#000000", 0}}});
  doc.controls.push_back({u"Custom", {}});
  doc.styles.push_back({u"Warm", {}, {}});
  doc.styles.push_back({u"warm", {}, {{u"Gizmo", {}}}});
  doc.styles.push_back({u"WARM", {}, {}});
  doc.styles.push_back({u"1st", {}, {}});
  doc.styles.push_back({std::u16string(32, u'a'), {}, {}});
  EXPECT_EQ(Check(doc), (std::vector<std::u16string>{
                            u"fonts: unknown key 'x'",
                            u"the theme has no name",
                            u"fonts.ui: size can't be negative",
                            u"shape: CornerRadius is -1 (the control's own) or more",
                            u"shape: BorderWidth is -1 (the control's own) or more",
                            u"controls.Button: Button has no colour 'Glow'",
                            u"controls.Custom: 'Custom' is not a control with theme colours",
                            u"styles: 'warm' is there twice",
                            u"styles.warm.Gizmo: 'Gizmo' is not a control with theme colours",
                            u"styles: 'WARM' is there twice",
                            u"styles: 'WARM' is there twice",
                            u"styles: '1st' is not a style name",
                            u"styles: '" + std::u16string(32, u'a') + u"' is not a style name",
                        }));
}

// A built-in font's file name goes into the generated #embed line, whose
// quoted name takes no escapes; a folder part of the setting does not, and
// a font that is not built in or is a resource is named with escapes.
TEST(CheckTheme, RefusesABuiltInFontNameThatEmbedCannotQuote) {
  const std::u16string refused = u"fonts: a font built in has no double quote or control character in its name";
  struct Case {
    bool embed;
    std::u16string ui, bold, mono;
    size_t problems;
  };
  const Case cases[] = {
      {true, u"a\"b.ttf", u"", u"", 1},
      {true, u"", u"fonts/Bold\tFace.ttf", u"", 1},
      {true, u"", u"", u"Mono\x7f.ttf", 1},
      {true, u"q\"1.ttf", u"q\"2.ttf", u"", 2},
      {true, u"my\"dir/Inter.ttf", u"", u"", 0},
      {true, u"", u"", u"res:Code", 0},
      {false, u"a\"b.ttf", u"x\ny.ttf", u"", 0},
      {true, u"Inter \u00e9.ttf", u"", u"", 0},
  };
  for (const Case& c : cases) {
    ThemeDoc doc;
    doc.name = u"Ocean";
    doc.embed = c.embed;
    doc.uiFontFile = c.ui;
    doc.uiBoldFile = c.bold;
    doc.monoFontFile = c.mono;
    EXPECT_EQ(Check(doc), std::vector<std::u16string>(c.problems, refused))
        << "ui '" << std::string(c.ui.begin(), c.ui.end()) << "' bold '" << std::string(c.bold.begin(), c.bold.end())
        << "' embed " << c.embed;
  }
}

}  // namespace theme_check_test
}  // namespace vx
