// The designers' dialogs show every button caption whole in each language of
// the interface: the items editor, the Colors dialog on both its pages, and
// the report designer's expression, table and new-report dialogs. (The
// items editor cut German "Abbrechen" to "Abbre..." at its English width.)
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/text.h"
#include "core/datafiles/datafiles.h"
#include "core/i18n/i18n.h"
#include "design/formdesigner/colorsdlg.h"
#include "design/formdesigner/itemseditor.h"
#include "design/formfile/tables.h"
#include "design/reportdesigner/newreportwizard.h"
#include "design/reportdesigner/reportdialogs.h"
#include "design/reportdesigner/reporttable.h"
#include "tests/design/reportdesigner/reportdialogs_fixture.h"
#include "tests/support/buttons_fit.h"
#include "vxControls/vxTabContainer/vxTabContainer.h"

namespace designer_dialog_captions_test {

class DesignerDialogCaptions : public rdlgtest::ReportDialogTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    ReportDialogTest::SetUp();
    vx::RegisterBuiltInDataFiles();
    const vx::AppliedLanguage applied = vx::ApplyLanguage(vx::U16(GetParam()), "");
    ASSERT_TRUE(applied.notice.empty()) << vx::U8(applied.notice);
  }
  void TearDown() override {
    vx::SetLanguage({});
    ReportDialogTest::TearDown();
  }
  // The shown dialog's buttons whose captions do not fit.
  void ExpectWhole(VX_FORM* form, const std::string& name) {
    ASSERT_NE(form, nullptr) << name;
    Pump();
    sdltest::ExpectCaptionsWhole(vxForm_Widget(form), name);
    Shot(form->Host, sdltest::CaptionShotName(GetParam(), name));
  }
};

TEST_P(DesignerDialogCaptions, EveryButtonShowsItsCaptionWhole) {
  {
    vx::ItemsEditor editor;
    vx::CreateItemsEditor(editor, owner, vx::ITEMS_MENUBAR, {}, u"Menu1");
    ExpectWhole(editor.dialog, "items editor");
    vx::CloseItemsEditor(editor);
  }
  {
    vx::ColorsDialog colors;
    vx::OpenColorsDialog(colors, owner, u"Button", u"", {}, u"", u"Button1 - Colors");
    ExpectWhole(colors.form, "Colors, Simple");
    if (colors.tabs) vxTabControl_SetCurSel(colors.tabs, 1);
    ExpectWhole(colors.form, "Colors, All States");
    vx::CloseColorsDialog(colors);
  }
  {
    ExpressionDialog expression;
    OpenExpressionDialog(&expression, owner, def.get(), u"detail", false, u"[Amount]");
    ExpectWhole(expression.form, "expression");
    CloseExpressionDialog(&expression);
  }
  for (int32_t kind : {TableSources, TableParameters, TableGroups, TableCalcs}) {
    ReportTableDialog table;
    OpenReportTableDialog(&table, owner, u"Table", def.get(), kind, u"");
    ExpectWhole(table.form, "report table " + std::to_string(kind));
    CloseReportTableDialog(&table);
  }
  {
    NewReportWizard wizard;
    OpenNewReportWizard(&wizard, owner, u"New Report", u"rptOrders");
    ExpectWhole(wizard.form, "new report");
    CloseNewReportWizard(&wizard);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, DesignerDialogCaptions, ::testing::Values("en", "de", "fr", "es", "zh"));

}  // namespace designer_dialog_captions_test
