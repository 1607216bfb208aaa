// A scan of a form's code half knows that the form exists beside it.
#include "mw_fixture.h"

#include "core/parserbridge/parser_bridge.h"
#include "mainwin/intel_window.h"
#include "base/text.h"
#include "design/formfile/formdoc.h"
#include "design/surface/surface.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"

namespace mwtest {
namespace form_overlay_test {

class FormOverlay : public MainWindowTest {};

// Both dlg.vexa and dlg.design.vexa answer to dlg.vxform in their folder, while lone.vexa has no
// form file of its name and stays false throughout.
TEST_F(FormOverlay, HasFormFollowsTheFormFileBesideTheSource) {
  Create();
  const std::string code = WriteFile("dlg.vexa", "sub Main()\nend sub\n");
  const std::string design = WriteFile("dlg.design.vexa", "");
  const std::string lone = WriteFile("lone.vexa", "");
  struct Case {
    std::string path;
    bool hasForm;
  };
  // Each path gets fresh options, so a flag set for one case cannot carry into the next. No form
  // is open in the window, hence no overlay names even where hasForm is true.
  auto check = [&](std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
      vx::ScanRequestOptions options;
      vx::AddFormOverlay(window, vx::Utf16FromUtf8(c.path), options);
      EXPECT_EQ(options.hasForm, c.hasForm) << c.path;
      EXPECT_TRUE(options.overlayNames.empty());
    }
  };
  // The same paths are asked before and after the form file is written, so an answer remembered
  // from the first round would fail the second.
  check({{code, false}, {design, false}, {lone, false}});
  WriteFile("dlg.vxform", "format = 1\n");
  check({{code, true}, {design, true}, {lone, false}});
}

// Open on its design surface, the form's unsaved state is what a scan of its
// code half sees as the generated half.
TEST_F(FormOverlay, AnOpenFormGivesTheGeneratedHalfItsDesignerShows) {
  const std::string form = WriteFile("frmO/frmO.vxform", "format = 1\n\n[form]\ncaption = \"Saved\"\n");
  const std::string code = WriteFile("frmO/frmO.vexa", "#module \"frmO\"\n");
  Create();
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(form)));
  vx::EditBuffer* b = vx::FindOpenBuffer(window, vx::U16(form));
  ASSERT_NE(b->FormDesigner, nullptr);
  // The edit is made on a copy and handed to the designer; the file on disk keeps the caption
  // "Saved".
  vx::FormDoc changed;
  vx::InitFormDoc(changed);
  vx::CopyFormDoc(changed, b->FormDesigner->Form);
  changed.caption = u"Unsaved";
  ASSERT_EQ(ApplyFormDoc(b->FormDesigner, changed, true, u""), u"");
  vx::ScanRequestOptions options;
  vx::AddFormOverlay(window, vx::U16(code), options);
  EXPECT_TRUE(options.hasForm);
  // This must stop the test on a mismatch, because the lines below index the first overlay text.
  ASSERT_EQ(options.overlayNames, (std::vector<std::u16string>{vx::U16(Root() + "/frmO/frmO.design.vexa")}));
  EXPECT_NE(options.overlayTexts[0].find(u"Unsaved"), std::u16string::npos);
  // The search is case-sensitive: "Unsaved" holds only a lowercase "saved", so a match could come
  // only from the old caption.
  EXPECT_EQ(options.overlayTexts[0].find(u"Saved\""), std::u16string::npos);
}

}  // namespace form_overlay_test
}  // namespace mwtest
