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

}  // namespace theme_check_test
}  // namespace vx
