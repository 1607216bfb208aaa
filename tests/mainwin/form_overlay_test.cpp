// A scan of a form's code half knows that the form exists beside it.
#include "mw_fixture.h"

#include "core/parserbridge/parser_bridge.h"
#include "mainwin/intel_window.h"

namespace mwtest {
namespace {

class FormOverlay : public MainWindowTest {};

TEST_F(FormOverlay, HasFormFollowsTheFormFileBesideTheSource) {
  Create();
  const std::string code = WriteFile("dlg.vexa", "sub Main()\nend sub\n");
  const std::string design = WriteFile("dlg.design.vexa", "");
  const std::string lone = WriteFile("lone.vexa", "");
  struct Case {
    std::string path;
    bool hasForm;
  };
  auto check = [&](std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
      vx::ScanRequestOptions options;
      vx::AddFormOverlay(window, vx::Utf16FromUtf8(c.path), options);
      EXPECT_EQ(options.hasForm, c.hasForm) << c.path;
      EXPECT_TRUE(options.overlayNames.empty());
    }
  };
  check({{code, false}, {design, false}, {lone, false}});
  WriteFile("dlg.vxform", "format = 1\n");
  check({{code, true}, {design, true}, {lone, false}});
}

}  // namespace
}  // namespace mwtest
