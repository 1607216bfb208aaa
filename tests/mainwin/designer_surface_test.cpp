// The main window's side of the form design surface: the questions and
// commands it answers for the surface.
#include "mw_fixture.h"

#include <string>

#include "base/text.h"
#include "mainwin/designer_surface.h"

namespace mwtest {
namespace {

class DesignerSurface : public MainWindowTest {};

TEST_F(DesignerSurface, ReparentingAsksOnceAndOnlyYesMovesTheControls) {
  Create();
  struct Case {
    const char16_t* control;
    int32_t count;
    const char16_t* container;
    const char16_t* page;
    int32_t answer;
    const char16_t* question;
    bool result;
  } cases[] = {
      {u"lblA", 1, u"pnlB", u"", vx::kIdYes, u"Make lblA a child of pnlB?", true},
      {u"", 3, u"tabMain", u"Details", vx::kIdYes, u"Make the 3 controls children of tabMain, page 'Details'?", true},
      {u"lblA", 1, u"pnlB", u"", vx::kIdNo, u"Make lblA a child of pnlB?", false},
  };
  for (const Case& c : cases) {
    asks.clear();
    askAnswers.push_back(c.answer);
    EXPECT_EQ(vx::ConfirmReparent(window, c.control, c.count, c.container, c.page), c.result) << vx::U8(c.question);
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_EQ(asks[0].text, c.question);
    EXPECT_EQ(asks[0].buttons, vx::kAskYesNo);
  }
}

TEST_F(DesignerSurface, ThemeOfTheProjectOnlyWithAProject) {
  Create();
  EXPECT_EQ(vx::ProjectThemePath(window), u"");
  window.ProjectOpen = true;
  window.CurrentProject.path = Root() + "/p/project.toml";
  EXPECT_EQ(vx::ProjectThemePath(window), vx::U16(Root() + "/p/appTheme/appTheme.vxtheme"));
  window.ProjectOpen = false;
}

}  // namespace
}  // namespace mwtest
