// The New Report wizard through real SDL events: its twelve fields, what
// reaches the layout (trimmed or as typed), refusals that keep it open, and
// the finished report checked against the new-report layout.

#include "design/reportdesigner/newreportwizard.h"

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/text.h"
#include "design/report/reportcheck.h"

#include "tests/design/reportdesigner/reportdialogs_fixture.h"
#include "vxControls/vxCheckBox/vxCheckBox.h"
#include "vxControls/vxComboBox/vxComboBox.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace rdlgtest {
namespace newreportwizard_test {

// Drives the New Report wizard with queued mouse and keyboard events and checks the controls, the
// choices read from them and the report text that results. Open fills in the starting choices and
// builds the form. Since RunNewReportWizard blocks until the wizard ends, a test queues its clicks
// and keys first and then runs it. OK hands the choices to the layout: a refusal puts its message
// on the label and keeps the loop going, while success sets accepted and result, which tests load
// back as a definition. The form and its controls stay readable after the run, until
// CloseNewReportWizard.
class NewReportWizardTest : public ReportDialogTest {
 protected:
  void TearDown() override {
    // The wizard's form was opened on the fixture's owner, so it is closed before the base class
    // tears down. Some tests have closed it already, so a second close must do no harm.
    CloseNewReportWizard(&wizard);
    ReportDialogTest::TearDown();
  }
  void Open(std::u16string_view name = u"rptSales") {
    // These are the choices the form starts from, except the title: the report name passed to
    // OpenNewReportWizard is shown in its place, so the box reads rptSales and not Report.
    wizard.choices.title = u"Report";
    wizard.choices.source = u"Rows";
    wizard.choices.kind = u"host";
    wizard.choices.layout = u"tabular";
    OpenNewReportWizard(&wizard, owner, u"New Report", name);
    ASSERT_NE(wizard.form, nullptr);
    Pump();
  }
  VX_WIDGET* Control(std::u16string_view name) { return WizardControl(&wizard, name); }
  // A drop-down list's next item, by keyboard.
  void NextChoice(std::u16string_view name) {
    // The key goes to whichever control has the focus, so the list is focused first. One press
    // moves one item: from host the first gives array and the second sqlite.
    Focus(Control(name));
    Key(wizard.form->Host, SDLK_DOWN);
  }
  const VXREPORTDEF_ITEM* ItemOf(const VX_REPORTDEF* d, std::u16string_view id) {
    // Gives null for an id the report lacks, so a test can also assert that an item was not made.
    const int32_t i = vxReportDef_FindItem(d, id);
    return i < 0 ? nullptr : &d->items[size_t(i)];
  }
  NewReportWizard wizard;
};

TEST_F(NewReportWizardTest, TwelveFieldsWithTheirInitialValues) {
  Open();
  EXPECT_EQ(wizard.field_names,
            (std::vector<std::u16string>{u"title", u"source", u"kind", u"item_type", u"sql", u"design_db", u"fields",
                                         u"parameters", u"group_by", u"layout", u"paper", u"landscape"}));
  // Labels and names share their index: item_type is fourth in both.
  EXPECT_EQ(LabelText(wizard.field_labels[3]), u"item_type");
  EXPECT_EQ(vxTextBox_GetText(Control(u"title")), u"rptSales");
  EXPECT_TRUE(vxTextBox_HasFocus(Control(u"title")));  // the first field takes the keyboard
  EXPECT_EQ(vxTextBox_GetText(Control(u"source")), u"Rows");
  EXPECT_EQ(vxComboBox_GetText(Control(u"kind")), u"host");
  EXPECT_EQ(vxComboBox_GetCount(Control(u"kind")), 4);
  EXPECT_EQ(vxComboBox_GetText(Control(u"layout")), u"tabular");
  VX_WIDGET* paper = Control(u"paper");
  // The empty first item counts among the nine and stands for no paper chosen.
  EXPECT_EQ(vxComboBox_GetCount(paper), 9);
  EXPECT_EQ(vxComboBox_GetCurSel(paper), 0);
  EXPECT_EQ(vxComboBox_GetItemText(paper, 0), u"");
  EXPECT_FALSE(vxCheckBox_GetChecked(Control(u"landscape")));
  EXPECT_EQ(Control(u"nope"), nullptr);
  EXPECT_EQ(wizard.ok_button->id, 2);
  EXPECT_EQ(wizard.cancel_button->id, 3);
  // Layout: rows 32 apart from 8, controls from 126.
  VX_WIDGET* client = vxForm_Widget(wizard.form);
  // Fields is the seventh row, index 6, so it starts at 8 + 192 = 200. Its width leaves 8 at the
  // right edge: 134 is 126 plus 8.
  EXPECT_EQ(Control(u"fields")->y, 8 + 6 * 32);
  EXPECT_EQ(Control(u"fields")->x, 126);
  EXPECT_EQ(Control(u"fields")->width, client->width - 134);
  // The message takes the row after the twelve fields, at 8 + 384 = 392.
  EXPECT_EQ(wizard.message_label->y, 8 + 12 * 32);
  EXPECT_EQ(wizard.ok_button->x, client->width - 208);
  EXPECT_EQ(wizard.cancel_button->y, client->height - 36);
}

// A text field reached with Tab or Shift+Tab holds its value selected, so
// what is typed replaces it and Enter answers OK with it; a click into a
// field still places the caret.
TEST_F(NewReportWizardTest, AValueTypedIntoAFieldReachedWithTabReplacesTheOneShown) {
  // Both directions are covered: source is entered with Tab and title, the first field, with
  // Shift+Tab. The field that isn't typed into must keep its starting value.
  const struct {
    const char16_t* field;
    bool back;
    const char* typed;
    std::u16string title, source;
  } cases[] = {
      {u"source", false, "Orders", u"rptSales", u"Orders"},
      {u"title", true, "Sales By Month", u"Sales By Month", u"Rows"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(vx::U8(c.field));
    Open();
    // The layout refuses a report without fields, so these are needed for Enter to be accepted.
    Retype(Control(u"fields"), "Customer, Amount:int");
    VX_WIDGET* box = Control(c.field);
    // The click comes first and leaves a caret without a selection, so the selection that the
    // typing replaces must come from the Tab after it.
    ExpectClickPlacesTheCaret(box);
    TabInto(box, c.back);
    Type(wizard.form->Host, c.typed);
    QueueKey(wizard.form->Host, SDLK_RETURN);
    QueueKey(wizard.form->Host, SDLK_ESCAPE);  // ends the loop should Enter be ignored
    EXPECT_TRUE(RunNewReportWizard(&wizard));
    EXPECT_EQ(wizard.choices.title, c.title);
    EXPECT_EQ(wizard.choices.source, c.source);
    CloseNewReportWizard(&wizard);
    // A fresh wizard drops the choices, result and accepted flag of this case, which would
    // otherwise carry over into the next one.
    wizard = NewReportWizard{};
  }
}

TEST_F(NewReportWizardTest, WhatReachesTheLayout) {
  Open();
  Retype(Control(u"title"), "  Sales  ");
  Retype(Control(u"source"), "  Orders ");
  Retype(Control(u"fields"), "name, qty:int");
  // One step down from the empty item chooses A4.
  NextChoice(u"paper");
  Click(Control(u"landscape"));
  // Reads the controls straight into the choices, with no OK and no run, so the values are seen
  // before the layout gets them. The title keeps its spaces because it is free text; the source is
  // a name and is trimmed.
  ReadWizardChoices(&wizard);
  EXPECT_EQ(wizard.choices.title, u"  Sales  ");
  EXPECT_EQ(wizard.choices.source, u"Orders");
  EXPECT_EQ(wizard.choices.fields, u"name, qty:int");
  EXPECT_EQ(wizard.choices.paper, u"A4");
  EXPECT_TRUE(wizard.choices.landscape);
}

TEST_F(NewReportWizardTest, ASqliteSourceCarriesItsQueryAndDatabase) {
  Open();
  NextChoice(u"kind");
  NextChoice(u"kind");
  ASSERT_EQ(vxComboBox_GetText(Control(u"kind")), u"sqlite");
  Retype(Control(u"sql"), "SELECT name, qty FROM items");
  Retype(Control(u"design_db"), " shop.db ");
  Retype(Control(u"fields"), "name, qty:int");
  // Queued before the run, because the call below doesn't return until something ends the wizard.
  QueueClick(wizard.ok_button);
  ASSERT_TRUE(RunNewReportWizard(&wizard));
  DefPtr made = LoadReport(wizard.result);
  ASSERT_NE(made, nullptr);
  ASSERT_EQ(made->sources.size(), 1u);
  EXPECT_EQ(made->sources[0].name, u"Rows");
  EXPECT_EQ(made->sources[0].kind, u"sqlite");
  EXPECT_EQ(made->sources[0].sql, u"SELECT name, qty FROM items");
  EXPECT_EQ(made->sources[0].design_db, u"shop.db");
  ASSERT_EQ(made->sources[0].fields.size(), 2u);
  EXPECT_EQ(made->sources[0].fields[1].kind, kKindWhole);
}

// Fields left empty: an SQLite source's query tells them, asked of its
// design database in the project folder around the report's own.
TEST_F(NewReportWizardTest, ASqliteSourceWithoutFieldsTakesThemFromItsQuery) {
  // The process id in the folder name keeps test runs at the same time from sharing a database.
  // The folder is removed before use as well, in case an earlier run with the same id left one
  // behind.
  const std::filesystem::path project =
      std::filesystem::path(::testing::TempDir()) / ("wizard_" + std::to_string(getpid()));
  std::filesystem::remove_all(project);
  std::filesystem::create_directories(project);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((project / "shop.db").string().c_str(), &db), SQLITE_OK);
  // One column for each kind of value the query must tell apart: text, whole number and number.
  ASSERT_EQ(sqlite3_exec(db, "create table items( name text, qty integer, price real );", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  // The report's own folder holds no database and isn't even created; shop.db is found in the
  // project folder around it. Both paths are set before the form opens.
  wizard.report_folder = vx::Utf16FromUtf8((project / "rptSales").string());
  wizard.project_folder = vx::Utf16FromUtf8(project.string());
  Open();
  NextChoice(u"kind");
  NextChoice(u"kind");
  Retype(Control(u"sql"), "select name, qty, price from items");
  Retype(Control(u"design_db"), "missing.db");
  // Answers OK directly, outside the modal loop, so the refusal can be checked at once and the
  // same form used again with the right database.
  EndNewReportWizard(&wizard, true);
  EXPECT_EQ(LabelText(wizard.message_label), u"the source needs a field: no design database found");
  EXPECT_FALSE(wizard.accepted);
  EXPECT_EQ(vxTextBox_GetText(Control(u"fields")), u"");  // what the user typed stays
  Retype(Control(u"design_db"), "shop.db");
  QueueClick(wizard.ok_button);
  ASSERT_TRUE(RunNewReportWizard(&wizard));
  DefPtr made = LoadReport(wizard.result);
  ASSERT_NE(made, nullptr);
  ASSERT_EQ(made->sources[0].fields.size(), 3u);
  // Names and kinds follow the select list in its order: name is text, qty whole, price a number.
  EXPECT_EQ(made->sources[0].fields[0].name, u"name");
  EXPECT_EQ(made->sources[0].fields[0].kind, kKindText);
  EXPECT_EQ(made->sources[0].fields[1].kind, kKindWhole);
  EXPECT_EQ(made->sources[0].fields[2].kind, kKindNumber);
  std::filesystem::remove_all(project);
}

TEST_F(NewReportWizardTest, AGroupedReportWithAParameter) {
  Open(u"rptOrders");
  Retype(Control(u"source"), "Orders");
  Retype(Control(u"fields"), "Customer, Amount:int");
  Retype(Control(u"parameters"), "MinAmount:int");
  // Typed in small letters on purpose: the sort, the group and the item below must all read
  // [Customer], as the field list spells it.
  Retype(Control(u"group_by"), "customer");
  SaveShot(wizard.form->Host, "new_report_wizard");
  QueueClick(wizard.ok_button);
  ASSERT_TRUE(RunNewReportWizard(&wizard));
  EXPECT_TRUE(wizard.accepted);
  DefPtr made = LoadReport(wizard.result);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->title, u"rptOrders");
  ASSERT_EQ(made->params.size(), 1u);
  EXPECT_EQ(made->params[0].name, u"MinAmount");
  EXPECT_EQ(made->params[0].type, kKindWhole);
  EXPECT_EQ(made->params[0].defaultText, u"0");
  ASSERT_EQ(made->sources.size(), 1u);
  EXPECT_EQ(made->sources[0].sort, u"[Customer]");
  std::u16string bands;
  // Joins the bands in the order of the definition, which fixes the indexes used below: the group
  // header is 2 and the detail 3.
  for (const VXREPORTDEF_BAND& b : made->bands) bands += b.id + u":" + b.kind + u";";
  EXPECT_EQ(bands, u"reportHeader:report_header;pageHeader:page_header;groupHeader1:group_header;detail:detail;"
                   u"groupFooter1:group_footer;reportFooter:report_footer;pageFooter:page_footer;");
  EXPECT_EQ(made->bands[2].group, u"[Customer]");
  EXPECT_EQ(made->bands[3].source, u"Orders");
  const VXREPORTDEF_ITEM* title = ItemOf(made.get(), u"text1");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text, u"rptOrders  MinAmount: {@MinAmount}");
  const VXREPORTDEF_ITEM* group = ItemOf(made.get(), u"field1");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->band, u"groupHeader1");
  EXPECT_EQ(group->expr, u"[Customer]");
  // Only Amount is a column: its heading and its right-aligned value.
  const VXREPORTDEF_ITEM* heading = ItemOf(made.get(), u"text2");
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->band, u"pageHeader");
  EXPECT_EQ(heading->text, u"Amount");
  const VXREPORTDEF_ITEM* amount = ItemOf(made.get(), u"field2");
  ASSERT_NE(amount, nullptr);
  EXPECT_EQ(amount->expr, u"[Amount]");
  EXPECT_EQ(amount->align, u"right");
  // Customer is printed in the group header as field1, so Amount as field2 is the last value item.
  EXPECT_EQ(ItemOf(made.get(), u"field3"), nullptr);
  // The title is text1 and the single column heading text2, so the group's count comes third.
  const VXREPORTDEF_ITEM* rows = ItemOf(made.get(), u"text3");
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(rows->band, u"groupFooter1");
  EXPECT_EQ(rows->text, u"{Count( )} {IIf(Count( ) = 1, \"row\", \"rows\")}");
  EXPECT_EQ(rows->align, u"right");
}

TEST_F(NewReportWizardTest, TheLayoutsRefusalKeepsItOpenWithEverythingAsTyped) {
  struct Case {
    const char* fields;
    const char* group;
    const char* kindSteps;  // "a": choose array
    std::u16string message;
    const char* params = "";
  } cases[] = {
      {"", "", "", u"the source needs a field"},
      {"Customer", "Region", "", u"Region: not one of the fields"},
      {"Customer", "", "a", u"an array source needs its item_type"},
      {"1st", "", "", u"1st: not a name"},
      // The source Rows gives the report a member SetRows, every report has CreateDoc.
      {"Customer", "", "", u"SetRows: a member of the report's generated code, not a parameter's name", "SetRows"},
      {"Customer", "", "", u"createdoc: a member of the report's generated code, not a parameter's name",
       "Least:int, createdoc:bool"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    // Starts over before each case, so that a message or choice from the previous refusal can't
    // make this one pass.
    wizard = NewReportWizard{};
    Open();
    if (*c.fields) Retype(Control(u"fields"), c.fields);
    if (*c.group) Retype(Control(u"group_by"), c.group);
    if (*c.params) Retype(Control(u"parameters"), c.params);
    if (*c.kindSteps) NextChoice(u"kind");
    // Both clicks are queued at once. A refused OK leaves the loop running and Cancel then ends it
    // with false; if OK were accepted, the run would return true and the check below would fail.
    QueueClick(wizard.ok_button);  // refused: the wizard stays
    QueueClick(wizard.cancel_button);
    EXPECT_FALSE(RunNewReportWizard(&wizard));
    EXPECT_EQ(LabelText(wizard.message_label), c.message);
    EXPECT_EQ(wizard.result, u"");
    // Cancel ended the loop but not the form, so the box can still be compared with what was
    // typed.
    EXPECT_EQ(vxTextBox_GetText(Control(u"fields")), std::u16string(c.fields, c.fields + strlen(c.fields)));
    if (c.message == u"the source needs a field") SaveShot(wizard.form->Host, "new_report_refused");
    CloseNewReportWizard(&wizard);
  }
}

// The item type of an array source is written into the report's generated
// code, where the checker refuses one that is not a type name: the wizard
// refuses it on OK with the checker's words, keeps every field as typed,
// and takes the mended name on Enter in the same run.
TEST_F(NewReportWizardTest, AnArrayItemTypeThatIsNotATypeNameIsRefusedUntilMended) {
  Open();
  NextChoice(u"kind");
  ASSERT_EQ(vxComboBox_GetText(Control(u"kind")), u"array");
  Retype(Control(u"fields"), "Customer, Amount:int");
  Retype(Control(u"item_type"), " Order line ");
  // Filled in from inside the loop, since the state between the refusal and the mended name is
  // gone when the run returns. It lives on the test's stack, which outlasts the run.
  struct Seen {
    NewReportWizard* wizard;
    bool open = false;
    std::u16string message{}, itemType{}, fields{}, kind{};
  } seen{&wizard};
  QueueClick(wizard.ok_button);
  // Posted after the click on OK and before the events that mend the name, so it sees the wizard
  // just after the refusal. The lambda captures nothing and gets all it needs through the data
  // pointer.
  ASSERT_TRUE(vxApp_Post(
      [](void* data) {
        auto* s = static_cast<Seen*>(data);
        s->open = s->wizard->form && s->wizard->in_modal_loop && !s->wizard->accepted;
        s->message = vxLabel_GetText(s->wizard->message_label);
        s->itemType = vxTextBox_GetText(WizardControl(s->wizard, u"item_type"));
        s->fields = vxTextBox_GetText(WizardControl(s->wizard, u"fields"));
        s->kind = vxComboBox_GetText(WizardControl(s->wizard, u"kind"));
      },
      &seen));
  QueueClick(Control(u"item_type"));
  // A click only places the caret, so Ctrl+A is needed for the new text to replace the old name
  // instead of being put into it.
  QueueKey(wizard.form->Host, SDLK_A, SDL_KMOD_CTRL);
  Push(sdltest::TextEvent(wizard.form->Host->windowId, "orders.Order"));
  QueueKey(wizard.form->Host, SDLK_RETURN);
  QueueClose(wizard.form->Host);  // ends the run should Enter be refused again
  EXPECT_TRUE(RunNewReportWizard(&wizard));
  EXPECT_TRUE(seen.open);
  EXPECT_EQ(seen.message, u"item_type 'Order line' is not a type name");
  EXPECT_EQ(seen.itemType, u" Order line ");
  EXPECT_EQ(seen.fields, u"Customer, Amount:int");
  EXPECT_EQ(seen.kind, u"array");

  DefPtr made = LoadReport(wizard.result);
  ASSERT_NE(made, nullptr);
  ASSERT_EQ(made->sources.size(), 1u);
  EXPECT_EQ(made->sources[0].item_type, u"orders.Order");
  std::vector<std::u16string> problems;
  // The checker that would refuse a bad item type is run on the finished report too, and must find
  // nothing at all.
  vx::ValidateReport(*made, u"rptSales", problems);
  EXPECT_EQ(problems, std::vector<std::u16string>{});
}

// Enter typed in a field finishes as OK does, also after a refusal; Escape
// leaves as Cancel does.
TEST_F(NewReportWizardTest, EnterIsOkAndEscapeIsCancel) {
  // Enter is tried with a field list that passes and with an empty one; Escape is tried with one
  // that would pass, so the missing result there is due to the key.
  struct Case {
    const char* fields;
    SDL_Keycode key;
    bool accepted;
  } cases[] = {{"Customer", SDLK_RETURN, true}, {"", SDLK_RETURN, false}, {"Customer", SDLK_ESCAPE, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fields) + (c.key == SDLK_RETURN ? " Enter" : " Escape"));
    wizard = NewReportWizard{};
    Open();
    // Either way a text field ends up with the focus, so the key is typed in a field and not on a
    // button.
    if (*c.fields) Retype(Control(u"fields"), c.fields);
    else Focus(Control(u"fields"));
    QueueKey(wizard.form->Host, c.key);
    // A key that ends nothing leaves the run to the close box, not hanging.
    QueueClose(wizard.form->Host);
    // The close box gives false, so true can only come from Enter having been accepted.
    EXPECT_EQ(RunNewReportWizard(&wizard), c.accepted);
    EXPECT_EQ(wizard.accepted, c.accepted);
    if (c.accepted) {
      DefPtr made = LoadReport(wizard.result);
      ASSERT_NE(made, nullptr);
      EXPECT_EQ(made->title, u"rptSales");
    } else {
      EXPECT_EQ(wizard.result, u"");
    }
    // Enter on empty fields is OK refused: the wizard said why.
    if (!*c.fields) {
      EXPECT_EQ(LabelText(wizard.message_label), u"the source needs a field");
    }
    CloseNewReportWizard(&wizard);
  }
}

TEST_F(NewReportWizardTest, CancelLeavesNoResult) {
  Open();
  // With a field given OK would succeed, so the empty result below is the work of Cancel.
  Retype(Control(u"fields"), "Customer");
  QueueClick(wizard.cancel_button);
  EXPECT_FALSE(RunNewReportWizard(&wizard));
  EXPECT_FALSE(wizard.accepted);
  EXPECT_EQ(wizard.result, u"");
  CloseNewReportWizard(&wizard);
  EXPECT_FALSE(RunNewReportWizard(&wizard));  // no form, nothing to run
}

}  // namespace newreportwizard_test
}  // namespace rdlgtest
