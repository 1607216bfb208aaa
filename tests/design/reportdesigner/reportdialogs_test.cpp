// The report designer's Expression dialog and table dialog, driven through
// real SDL events in the offscreen driver: the live check, inserting names,
// accepting and refusing, and the table dialog's entries, editors, buttons,
// refusals and hand-back of the working copy.

#include "design/reportdesigner/reportdialogs.h"

#include "tests/design/reportdesigner/reportdialogs_fixture.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxCheckBox/vxCheckBox.h"
#include "vxControls/vxComboBox/vxComboBox.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace rdlgtest {
namespace reportdialogs_test {

// Works the designer's two dialogs over a small orders report and reads the outcome from their
// labels, editors and struct fields. Where a test needs the dialog's answer, it queues the click
// or key first and then calls the Run function, which returns whether the dialog was accepted. The
// table dialog edits a working copy and leaves def alone; the edited report reaches a test through
// TakeEditedReport. Each fixture's TearDown closes its dialog before the base fixture is taken
// down.
class ReportExpressionDialog : public ReportDialogTest {
 protected:
  void TearDown() override {
    CloseExpressionDialog(&dialog);
    ReportDialogTest::TearDown();
  }
  void Open(std::u16string_view initial, std::u16string_view band = u"detail", bool noTotals = false) {
    OpenExpressionDialog(&dialog, owner, def.get(), band, noTotals, initial);
    ASSERT_NE(dialog.form, nullptr);
    Pump();
  }
  // Matches the whole row text, so a function must be asked for as listed, "Sum( )" with its
  // space. Returns -1 when no row matches, which is why callers test for >= 0.
  int64_t NameRow(std::u16string_view name) {
    for (int64_t i = 0; i < vxListTree_GetCount(dialog.names_list); ++i)
      if (vxListTree_GetItemText(dialog.names_list, i) == name) return i;
    return -1;
  }
  ExpressionDialog dialog;
};

TEST_F(ReportExpressionDialog, ShowsTheKindOrTheCheckersMessageAsTyped) {
  Open(u"");
  EXPECT_STREQ(SDL_GetWindowTitle(dialog.form->Host->window), "Expression");
  EXPECT_EQ(LabelText(dialog.message_label), u"");
  EXPECT_TRUE(dialog.valid);
  Retype(dialog.text_box, "[Amount] * 2");
  // Amount is declared as int in the Orders source that the detail band shows, so its product with
  // 2 is int as well.
  EXPECT_EQ(LabelText(dialog.message_label), u"= int");
  EXPECT_TRUE(dialog.valid);
  Retype(dialog.text_box, "[Nope] * 2");
  EXPECT_FALSE(dialog.valid);
  const std::u16string message = LabelText(dialog.message_label);
  // Compares just the three-character prefix, which leaves the checker free to word the rest of
  // the message.
  EXPECT_EQ(message.substr(0, 3), u"1: ") << std::string(message.begin(), message.end());
  SaveShot(dialog.form->Host, "expression_refused");
  // OK and Enter do nothing while the text does not check.
  Click(dialog.ok_button);
  Key(dialog.form->Host, SDLK_RETURN);
  EXPECT_FALSE(dialog.accepted);
  EXPECT_EQ(dialog.result, u"");
}

TEST_F(ReportExpressionDialog, NamesListOffersTheReportsNamesAndInsertsAtTheCaret) {
  Open(u"1 + ");
  EXPECT_GE(NameRow(u"[Amount]"), 0);
  EXPECT_GE(NameRow(u"[Twice]"), 0);
  EXPECT_GE(NameRow(u"@MinAmt"), 0);
  EXPECT_GE(NameRow(u"PageNumber"), 0);
  EXPECT_GE(NameRow(u"ReportTitle"), 0);
  const int64_t sum = NameRow(u"Sum( )");
  ASSERT_GE(sum, 0);
  // The caret at the end of the text, then the row activated by keyboard.
  Click(dialog.text_box);
  Key(dialog.form->Host, SDLK_END);
  Focus(dialog.names_list);
  vxListTree_SetCurSel(dialog.names_list, sum);
  Key(dialog.form->Host, SDLK_RETURN);
  EXPECT_EQ(vxTextBox_GetText(dialog.text_box), u"1 + Sum( )");
  int32_t start = 0, end = 0;
  vxTextBox_GetSel(dialog.text_box, &start, &end);
  // "1 + " takes four characters and "Sum(" four more, so the caret lands at 8, before the space.
  // Text typed next goes between the brackets.
  EXPECT_EQ(start, 8);  // right after "("
  EXPECT_EQ(end, 8);
  EXPECT_TRUE(vxTextBox_HasFocus(dialog.text_box));
  // No click comes before this: activating the row has already moved the focus from the list to
  // the text box.
  Type(dialog.form->Host, "[Amount]");
  EXPECT_EQ(vxTextBox_GetText(dialog.text_box), u"1 + Sum([Amount] )");
  EXPECT_EQ(LabelText(dialog.message_label), u"= int");
  SaveShot(dialog.form->Host, "expression_dialog");
}

TEST_F(ReportExpressionDialog, TotalsRefusedReachTheChecker) {
  // The last argument refuses totals, so a Sum over a known field fails to check. The plain field
  // typed next passes in the same dialog, which shows that the refusal concerns the total and not
  // the band.
  Open(u"Sum([Amount])", u"groupHeader1", true);
  EXPECT_FALSE(dialog.valid);
  Retype(dialog.text_box, "[Customer]");
  EXPECT_EQ(LabelText(dialog.message_label), u"= text");
}

TEST_F(ReportExpressionDialog, OkGivesTheTrimmedTextEnterToo) {
  struct Case {
    int way;  // 0 OK, 1 Enter, 2 Cancel, 3 close box
    bool accepted;
    std::u16string result;
  } cases[] = {{0, true, u"[Amount] + 1"}, {1, true, u"[Amount] + 1"}, {2, false, u""}, {3, false, u""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    // A fresh struct for each way of closing, so that accepted and result cannot carry over from
    // the round before. The previous form was closed at the end of that round.
    dialog = ExpressionDialog{};
    Open(u"");
    Retype(dialog.text_box, "  [Amount] + 1  ");
    // The event must be waiting before RunExpressionDialog starts, because that call returns only
    // once the dialog has ended.
    if (c.way == 0) QueueClick(dialog.ok_button);
    else if (c.way == 1) QueueKey(dialog.form->Host, SDLK_RETURN);
    else if (c.way == 2) QueueClick(dialog.cancel_button);
    else QueueClose(dialog.form->Host);
    EXPECT_EQ(RunExpressionDialog(&dialog), c.accepted);
    // For Cancel and the close box the result stays empty although valid text was typed.
    EXPECT_EQ(dialog.result, c.result);
    CloseExpressionDialog(&dialog);
  }
  // A blank expression is accepted as "".
  dialog = ExpressionDialog{};
  Open(u"[Amount]");
  // Trimming leaves nothing of the three spaces, and an empty text counts as valid, so OK is not
  // held back as it is for a text that fails the check.
  Retype(dialog.text_box, "   ");
  QueueClick(dialog.ok_button);
  EXPECT_TRUE(RunExpressionDialog(&dialog));
  EXPECT_EQ(dialog.result, u"");
}

TEST_F(ReportExpressionDialog, AFormThatCannotBeMadeIsNotRun) {
  // The dialog was never opened, so form is still null; running it has to return false at once
  // instead of waiting for events.
  EXPECT_FALSE(RunExpressionDialog(&dialog));
}

// Fixture for the table dialog. One struct serves the sources, parameters, calculated fields,
// groups and rules; the kind given to Open picks the table, and item matters for the rules, which
// belong to one report item.
class ReportTableDialogTest : public ReportDialogTest {
 protected:
  void TearDown() override {
    CloseReportTableDialog(&dialog);
    ReportDialogTest::TearDown();
  }
  void Open(int32_t kind, std::u16string_view item = u"", std::u16string_view title = u"Parameters") {
    OpenReportTableDialog(&dialog, owner, title, def.get(), kind, item);
    ASSERT_NE(dialog.form, nullptr);
    Pump();
  }
  // Finds an editor by its key and the entry it edits, with entry -1 for an editor that belongs to
  // the whole table. Ask again after a step that builds the editors anew, such as "+", instead of
  // keeping the pointer.
  TableEditor* Editor(std::u16string_view key, int32_t entry) {
    for (TableEditor& e : dialog.editors)
      if (e.key == key && e.entry == entry) return &e;
    return nullptr;
  }
  // Joins the keys in the order of dialog.editors, so a comparison checks the order of the editors
  // as well as which ones exist.
  std::u16string Keys() {
    std::u16string out;
    for (const TableEditor& e : dialog.editors) out += e.key + u";";
    return out;
  }
  ReportTableDialog dialog;
};

TEST_F(ReportTableDialogTest, OpensOnTheFirstEntryWithItsEditors) {
  Open(TableSources, u"", u"Data sources");
  EXPECT_EQ(ListRows(dialog.entry_list), (std::vector<std::u16string>{u"Orders  host"}));
  EXPECT_EQ(dialog.current_entry, 0);
  EXPECT_EQ(Keys(), u"name;kind;parent;relation;item_type;items_source;sql;design_db;grid;sort;filter;fields;");
  // A field without a kind is written as its bare name, one with a kind as name:kind.
  EXPECT_EQ(vxTextBox_GetText(Editor(u"fields", 0)->editor), u"Customer, Amount:int");
  EXPECT_EQ(vxComboBox_GetText(Editor(u"kind", 0)->editor), u"host");
  // Ids run on from 10 in the order of the editors: name is the first of twelve and gets 10,
  // fields is the last and gets 10 + 11 = 21.
  EXPECT_EQ(Editor(u"name", 0)->editor->id, 10);
  EXPECT_EQ(Editor(u"fields", 0)->editor->id, 21);
  SaveShot(dialog.form->Host, "table_sources");
}

// A source's sort box reached with Tab holds its value selected, so the
// sort typed there replaces it and Enter answers OK with it; a click into
// the box still places the caret.
TEST_F(ReportTableDialogTest, ASortTypedIntoABoxReachedWithTabReplacesTheOneShown) {
  Open(TableSources, u"", u"Data sources");
  VX_WIDGET* sort = Editor(u"sort", 0)->editor;
  ASSERT_EQ(vxTextBox_GetText(sort), u"[Customer]");
  ExpectClickPlacesTheCaret(sort);
  TabInto(sort);
  Type(dialog.form->Host, "[Amount] desc");
  QueueKey(dialog.form->Host, SDLK_RETURN);
  QueueKey(dialog.form->Host, SDLK_ESCAPE);  // ends the loop should Enter be ignored
  ASSERT_TRUE(RunReportTableDialog(&dialog));
  // The dialog gives up ownership of the edited report here, and reset destroys the old one as def
  // takes over the new.
  def.reset(TakeEditedReport(&dialog));
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(def->sources[0].sort, u"[Amount] desc");
}

TEST_F(ReportTableDialogTest, AddSelectsTheNewEntryAndARefusedRenameShowsTheStoredName) {
  Open(TableParameters);
  Click(dialog.add_button);
  EXPECT_EQ(ListRows(dialog.entry_list), (std::vector<std::u16string>{u"@MinAmt", u"@Param1"}));
  EXPECT_EQ(dialog.current_entry, 1);
  EXPECT_EQ(vxListTree_GetCurSel(dialog.entry_list), 1);
  TableEditor* name = Editor(u"name", 1);
  ASSERT_NE(name, nullptr);
  // Differs from the existing MinAmt in case alone, so the refusal shows that parameter names are
  // compared without regard to case.
  Retype(name->editor, "minamt");
  Key(dialog.form->Host, SDLK_RETURN);
  EXPECT_EQ(LabelText(dialog.message_label), u"name: minamt: a parameter has that name");
  EXPECT_EQ(vxTextBox_GetText(Editor(u"name", 1)->editor), u"Param1");
  SaveShot(dialog.form->Host, "table_refused");
  // The editor is looked up again rather than reached through name, as the commit in between may
  // have replaced it.
  Retype(Editor(u"name", 1)->editor, "Limit");
  Key(dialog.form->Host, SDLK_RETURN);
  EXPECT_EQ(LabelText(dialog.message_label), u"");
  EXPECT_EQ(ListRows(dialog.entry_list), (std::vector<std::u16string>{u"@MinAmt", u"@Limit"}));
  // A check box commits at once.
  Click(Editor(u"required", 1)->editor);
  EXPECT_TRUE(dialog.working_copy->params[1].required);
  // The report itself has not changed.
  EXPECT_EQ(def->params.size(), 1u);
}

// Tab goes from the entry list through the four buttons into the selected
// entry's editors and only then to OK and Cancel, also once "+" has built
// the editors of a new entry again.
TEST_F(ReportTableDialogTest, TabReachesTheEditorsBeforeOkAndCancel) {
  Open(TableParameters);
  VX_HOST* host = dialog.form->Host;
  // Puts the focus straight on a widget, sends one Tab and returns where the focus went, so each
  // link of the tab order can be checked without walking the whole chain.
  auto tabFrom = [&](VX_WIDGET* from) {
    Focus(from);
    Key(host, SDLK_TAB);
    return vxHost_Focus(host);
  };
  EXPECT_EQ(tabFrom(dialog.down_button), Editor(u"name", 0)->editor);
  EXPECT_EQ(tabFrom(Editor(u"required", 0)->editor), dialog.ok_button);
  Focus(dialog.add_button);
  // Space presses the focused "+", which adds entry 1 without the mouse.
  Key(host, SDLK_SPACE);
  ASSERT_EQ(dialog.current_entry, 1);
  EXPECT_EQ(tabFrom(dialog.down_button), Editor(u"name", 1)->editor);
  EXPECT_EQ(tabFrom(Editor(u"required", 1)->editor), dialog.ok_button);
  Focus(dialog.ok_button);
  Key(host, SDLK_TAB, SDL_KMOD_LSHIFT);
  EXPECT_EQ(vxHost_Focus(host), Editor(u"required", 1)->editor);
}

TEST_F(ReportTableDialogTest, MovingAndDeletingEntries) {
  Open(TableParameters);
  Click(dialog.add_button);
  Focus(dialog.entry_list);
  // "+" made the new entry 1 current, so Up is needed to get back to entry 0.
  Key(dialog.form->Host, SDLK_UP);
  ASSERT_EQ(dialog.current_entry, 0);
  Click(dialog.up_button);  // the first entry goes nowhere
  EXPECT_EQ(ListRows(dialog.entry_list), (std::vector<std::u16string>{u"@MinAmt", u"@Param1"}));
  EXPECT_EQ(dialog.current_entry, 0);
  Click(dialog.down_button);
  EXPECT_EQ(ListRows(dialog.entry_list), (std::vector<std::u16string>{u"@Param1", u"@MinAmt"}));
  // The current index follows the moved entry from 0 to 1, and the editors are now found under
  // entry 1 with MinAmt still in them.
  EXPECT_EQ(dialog.current_entry, 1);
  EXPECT_EQ(vxTextBox_GetText(Editor(u"name", 1)->editor), u"MinAmt");
  Click(dialog.delete_button);
  EXPECT_EQ(ListRows(dialog.entry_list), (std::vector<std::u16string>{u"@Param1"}));
  // Entry 1 was the last row, so after its deletion the selection falls back to entry 0.
  EXPECT_EQ(dialog.current_entry, 0);
  Click(dialog.delete_button);
  EXPECT_TRUE(ListRows(dialog.entry_list).empty());
  // With the table empty there is no current entry, shown as -1, and this table has no table-wide
  // editors that would remain.
  EXPECT_EQ(dialog.current_entry, -1);
  EXPECT_TRUE(dialog.editors.empty());
  Click(dialog.delete_button);  // nothing current: nothing happens
  EXPECT_EQ(LabelText(dialog.message_label), u"");
}

TEST_F(ReportTableDialogTest, ARefusedDeleteShowsTheModelsMessage) {
  Open(TableSources, u"", u"Data sources");
  // The detail band names Orders as its source, so the model refuses to delete it and the list
  // keeps its row.
  Click(dialog.delete_button);
  EXPECT_EQ(LabelText(dialog.message_label), u"Orders: band 'detail' shows it");
  EXPECT_EQ(ListRows(dialog.entry_list).size(), 1u);
}

TEST_F(ReportTableDialogTest, TheGroupTableShowsItsTableWideEditorsAlways) {
  Open(TableGroups, u"", u"Group and sort");
  EXPECT_EQ(ListRows(dialog.entry_list), (std::vector<std::u16string>{u"1  [Customer]"}));
  EXPECT_EQ(Keys(), u"group;descending;repeat;page_break_before;footer;sort;");
  // The sort editor belongs to no group level, hence entry -1. That is why it alone is left once
  // the only level has been deleted.
  EXPECT_EQ(Editor(u"sort", -1)->entry, -1);
  SaveShot(dialog.form->Host, "table_groups");
  Click(dialog.delete_button);
  EXPECT_EQ(dialog.current_entry, -1);
  EXPECT_EQ(Keys(), u"sort;");
}

// A level grouped on an expression, set descending, then OK: the dialog
// opened again on the report shows it descending still.
TEST_F(ReportTableDialogTest, TheGroupTableShowsAnExpressionLevelAsItWasLeft) {
  Open(TableGroups, u"", u"Group and sort");
  // Enter commits each box before the next step. The sort has to be stored before "descending" is
  // clicked, because the click rewrites that sort.
  Retype(Editor(u"group", 0)->editor, "Year([Amount])");
  Key(dialog.form->Host, SDLK_RETURN);
  Retype(Editor(u"sort", -1)->editor, "[Amount]");
  Key(dialog.form->Host, SDLK_RETURN);
  Click(Editor(u"descending", 0)->editor);
  ASSERT_TRUE(vxCheckBox_GetChecked(Editor(u"descending", 0)->editor));
  // The direction is kept in the source's sort: "[Amount]" becomes "[Amount] desc", although the
  // level itself groups on Year([Amount]).
  EXPECT_EQ(vxTextBox_GetText(Editor(u"sort", -1)->editor), u"[Amount] desc");
  QueueClick(dialog.ok_button);
  ASSERT_TRUE(RunReportTableDialog(&dialog));
  // The copy is taken out before the dialog is closed, and def then holds the report that the
  // second opening reads.
  def.reset(TakeEditedReport(&dialog));
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(def->sources[0].sort, u"[Amount] desc");
  CloseReportTableDialog(&dialog);
  dialog = ReportTableDialog{};
  Open(TableGroups, u"", u"Group and sort");
  EXPECT_EQ(ListRows(dialog.entry_list), (std::vector<std::u16string>{u"1  Year([Amount])"}));
  EXPECT_TRUE(vxCheckBox_GetChecked(Editor(u"descending", 0)->editor));
  EXPECT_EQ(vxTextBox_GetText(Editor(u"sort", -1)->editor), u"[Amount] desc");
}

TEST_F(ReportTableDialogTest, RulesOfOneItem) {
  Open(TableRules, u"fAmount", u"Conditional styles");
  EXPECT_EQ(ListRows(dialog.entry_list), (std::vector<std::u16string>{u"1  [Amount] > 10"}));
  TableEditor* bold = Editor(u"bold", 0);
  ASSERT_NE(bold, nullptr);
  EXPECT_EQ(vxComboBox_GetCount(bold->editor), 3);
  // The flag has three states, the first of them blank for a rule that does not set it. The rule
  // here sets just the fore colour, so bold starts on the blank choice.
  EXPECT_EQ(vxComboBox_GetItemText(bold->editor, 0), u"");
  EXPECT_EQ(vxComboBox_GetCurSel(bold->editor), 0);
  SaveShot(dialog.form->Host, "table_rules");
}

TEST_F(ReportTableDialogTest, CancelLeavesTheReportOkHandsBackTheCopy) {
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    dialog = ReportTableDialog{};
    Open(TableParameters);
    Click(dialog.add_button);
    // Left in the box without Enter, so the prompt reaches the copy only through the commit that
    // OK makes.
    Retype(Editor(u"prompt", 1)->editor, "Up to");
    // OK commits the editor still being typed in.
    QueueClick(ok ? dialog.ok_button : dialog.cancel_button);
    EXPECT_EQ(RunReportTableDialog(&dialog), ok);
    VX_REPORTDEF* edited = TakeEditedReport(&dialog);
    if (!ok) {
      EXPECT_EQ(edited, nullptr);
    } else {
      ASSERT_NE(edited, nullptr);
      // The pointer comes back raw and the caller owns it; the DefPtr destroys the copy even if a
      // later assertion leaves the test.
      DefPtr owned(edited);
      ASSERT_EQ(edited->params.size(), 2u);
      EXPECT_EQ(edited->params[1].name, u"Param1");
      EXPECT_EQ(edited->params[1].prompt, u"Up to");
      EXPECT_EQ(TakeEditedReport(&dialog), nullptr);  // handed over once
    }
    // Holds after OK too: accepting hands out a second report and does not write into the one the
    // dialog was opened on.
    EXPECT_EQ(def->params.size(), 1u);
    CloseReportTableDialog(&dialog);
  }
}

TEST_F(ReportTableDialogTest, OkKeepsTheDialogOpenWhileAnEditorIsRefused) {
  Open(TableCalcs, u"", u"Calculated fields");
  // A blank text is a valid answer in the Expression dialog, but a calculated field must have an
  // expression, so this commit is refused.
  Retype(Editor(u"expr", 0)->editor, "   ");
  // OK's own action while the text is still in the box: refused, the
  // dialog stays.
  EndReportTableDialog(&dialog, true);
  EXPECT_FALSE(dialog.accepted);
  EXPECT_EQ(LabelText(dialog.message_label), u"expr: a calculated field needs an expression");
  EXPECT_EQ(vxTextBox_GetText(Editor(u"expr", 0)->editor), u"[Amount] * 2");
  // The stored value is back in the box, so OK now closes with it.
  QueueClick(dialog.ok_button);
  EXPECT_TRUE(RunReportTableDialog(&dialog));
  // Read from working_copy directly, as the report has not been taken out of the dialog.
  EXPECT_EQ(dialog.working_copy->calcs[0].expr, u"[Amount] * 2");
}

TEST_F(ReportTableDialogTest, AReportThatDoesNotRoundTripGetsNoForm) {
  // With no report to copy, opening makes no form, and Run then returns false just as for a dialog
  // that was never opened.
  OpenReportTableDialog(&dialog, owner, u"x", nullptr, TableSources, u"");
  EXPECT_EQ(dialog.form, nullptr);
  EXPECT_FALSE(RunReportTableDialog(&dialog));
}

// A report edited in memory into one its own text does not read back as
// used to open nothing, and say nothing about it.
TEST_F(ReportTableDialogTest, AReportThatDoesNotReadBackSaysWhy) {
  // No band has this id. The report can still be written as text, but loading that text fails,
  // which the test confirms first so that the dialog is known to meet this case.
  def->items[0].band = u"nowhere";
  std::u16string errors;
  DefPtr back(vxReportDef_LoadText(vxReportDef_ToText(def.get()), &errors));
  ASSERT_EQ(back, nullptr);
  OpenReportTableDialog(&dialog, owner, u"x", def.get(), TableSources, u"");
  EXPECT_EQ(dialog.form, nullptr);
  // Just the first line of the loader's errors is shown. If there is no line break, find gives
  // npos and substr keeps the whole string.
  EXPECT_EQ(dialog.open_error, errors.substr(0, errors.find(u'\n')));
  EXPECT_NE(dialog.open_error, u"");
}

// Headers of a level past a missing one are no rows of the group table;
// they used to be left out without a word.
TEST_F(ReportTableDialogTest, TheGroupTableNamesTheHeadersItCannotShow) {
  // Levels count from 0 in the report text and from 1 in the message. The added header has level =
  // 2 and is reported as level 3, while nothing has level = 1, reported as level 2. The table
  // stops at that gap and keeps one row.
  def = LoadReport(std::u16string(kOrdersReport) +
                   u"[[band]]\nid = \"gh3\"\nkind = \"group_header\"\nlevel = 2\ngroup = \"[Amount]\"\n");
  ASSERT_NE(def, nullptr);
  Open(TableGroups);
  EXPECT_EQ(ListRows(dialog.entry_list).size(), 1u);
  EXPECT_EQ(LabelText(dialog.message_label), u"band 'gh3': group level 3 is not shown, level 2 has no group header");
  SaveShot(dialog.form->Host, "table_groups_gap");
  CloseReportTableDialog(&dialog);
  def = LoadReport();
  Open(TableGroups);
  // The notice depends on the report: the same table opened on one without a gap starts with an
  // empty message.
  EXPECT_EQ(LabelText(dialog.message_label), u"");
}

TEST_F(ReportTableDialogTest, LayoutFollowsTheFormsSize) {
  Open(TableParameters);
  VX_WIDGET* client = vxForm_Widget(dialog.form);
  const int32_t W = client->width, H = client->height;
  // Worked up from the bottom edge. With H = 400, the OK row starts at o = 364, the message at t =
  // 300 and the list's buttons at w = 256. The list column is 200 wide; less three gaps of 8 it
  // gives each of four buttons a = 44.
  const int32_t o = H - 28 - 8, t = o - 8 - 56, w = t - 16 - 28, a = (200 - 24) / 4;
  EXPECT_EQ(dialog.entry_list->x, 8);
  EXPECT_EQ(dialog.entry_list->height, t - 28 - 24);
  EXPECT_EQ(dialog.add_button->y, w);
  EXPECT_EQ(dialog.delete_button->x, 16 + a);
  // The last button takes what the other three leave, 176 - 132 = 44, so the row fills the column
  // even if the width stops dividing evenly by four.
  EXPECT_EQ(dialog.down_button->width, 200 - 24 - 3 * a);
  // 8 + 200 + 8 = 216, and the width leaves a margin of 8 at the right edge: 216 + (W - 224) = W -
  // 8.
  EXPECT_EQ(dialog.editors_panel->x, 216);
  EXPECT_EQ(dialog.editors_panel->width, W - 24 - 200);
  EXPECT_EQ(dialog.message_label->y, t);
  EXPECT_EQ(dialog.ok_button->x, W - 16 - 192);
  EXPECT_EQ(dialog.cancel_button->y, o);
  EXPECT_EQ(dialog.editors[1].editor->x, 110);
  // The second editor sits one row of 28 down, plus an inset of 4, at y = 32.
  EXPECT_EQ(dialog.editors[1].editor->y, 28 + 4);
}

}  // namespace reportdialogs_test
}  // namespace rdlgtest
