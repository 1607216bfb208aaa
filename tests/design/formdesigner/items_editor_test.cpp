// The items editor's dialog: its list and the commands Add, Remove, Up,
// Down, Indent and Outdent clicked with real events, the list row texts,
// the layout, and how OK, Cancel and the close box end the modal run.
#include <gtest/gtest.h>

#include "base/text.h"
#include "core/i18n/i18n.h"
#include "design/formfile/tables.h"
#include "items_fixture.h"
#include "vxControls/vxGroupBox/vxGroupBox.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace itemstest {
namespace items_editor_test {

using vx::ITEMS_MENUBAR;

// The entries form a flat list in which the level alone gives the tree: 0 File, 1 New, 2 Recent, 3
// One (level 2, so below Recent), 4 Exit, 5 Edit, 6 Cut. The tests address entries by these
// indexes, so adding or reordering one here shifts their expected values.
std::vector<vx::FormItem> SampleMenu() {
  return {Item(u"File"), Item(u"New", 1), Item(u"Recent", 1), Item(u"One", 2), Item(u"Exit", 1),
          Item(u"Edit"), Item(u"Cut", 1)};
}

std::vector<std::u16string> ListRows(VX_WIDGET* list) {
  std::vector<std::u16string> rows;
  for (int64_t i = 0; i < vxListTree_GetCount(list); ++i) rows.push_back(vxListTree_GetItemText(list, i));
  return rows;
}

TEST_F(ItemsTest, AMenuOpensWithItsFirstEntryCurrentAndIndentedRows) {
  Open(ITEMS_MENUBAR, SampleMenu());
  EXPECT_EQ(editor.current, 0);
  EXPECT_EQ(vxListTree_GetCurSel(editor.list), 0);
  // Each level adds four spaces: New at level 1 gets four, One at level 2 gets eight.
  EXPECT_EQ(ListRows(editor.list), (std::vector<std::u16string>{u"File", u"    New", u"    Recent", u"        One",
                                                                 u"    Exit", u"Edit", u"    Cut"}));
  EXPECT_EQ(vxGroupBox_GetText(editor.fieldsBox), u"File");
  EXPECT_EQ(vxTextBox_GetText(Row(u"Text")->editor), u"File");
  // Only the menu kinds have Indent and Outdent.
  EXPECT_NE(editor.indentButton, nullptr);
  EXPECT_NE(editor.outdentButton, nullptr);
  // Clicking a row makes it current.
  vxListTree_SetTopIndex(editor.list, 0);
  Pump();
  const int64_t pitch = vxListTree_GetRowHeightPx(editor.list);
  VXRECT r{};
  vxWidget_WindowRect(vxListTree_GetRowsWidget(editor.list), &r);
  uint32_t win = 0;
  float x = 0, y = 0;
  // Aims at the middle of row 3, three and a half row heights below the top of the rows. This
  // holds only while row 0 is the top row, which is why the list is scrolled to index 0 first.
  vxHost_ToWindowPoint(editor.list->host, r.left + 20.0f, r.top + pitch * 3 + pitch / 2.0f, &win, &x, &y);
  Push(sdltest::MotionEvent(win, x, y));
  for (bool down : {true, false}) Push(sdltest::ButtonEvent(win, down, SDL_BUTTON_LEFT, x, y, 1));
  Pump();
  EXPECT_EQ(editor.current, 3);
  EXPECT_EQ(vxGroupBox_GetText(editor.fieldsBox), u"One");
  SaveShot(editor.dialog->Host, "items-menubar");
}

TEST_F(ItemsTest, AddInsertsAfterTheCurrentEntryAtItsLevel) {
  Open(ITEMS_MENUBAR, SampleMenu());
  ShowItem(editor, 2);  // "Recent", level 1
  // The new entry goes directly behind Recent, not behind its sub-entries: it takes index 3 and
  // level 1, and One moves on to index 4.
  Click(editor.addButton);
  ASSERT_EQ(editor.items.size(), 8u);
  EXPECT_EQ(editor.current, 3);
  EXPECT_EQ(editor.items[3].text, u"New");
  EXPECT_EQ(editor.items[3].level, 1);
  EXPECT_EQ(editor.items[3].number, -1);
  EXPECT_EQ(editor.items[3].id, -1);
  EXPECT_EQ(vxListTree_GetItemText(editor.list, 3), u"    New");
  EXPECT_EQ(vxListTree_GetCurSel(editor.list), 3);
}

TEST_F(ItemsTest, AnEmptyListHasNoCurrentItemUntilAddMakesItemZero) {
  Open(vx::ITEMS_STATUSBAR, {});
  EXPECT_EQ(editor.current, -1);
  EXPECT_EQ(vxGroupBox_GetText(editor.fieldsBox), u"");
  // vxTextBox_GetText fits these rows because a status bar has no combo rows: apart from the
  // Stretch check box they are text boxes.
  for (const vx::ItemFieldRow& row : editor.rows)
    if (!row.isCheck) {
      EXPECT_EQ(vxTextBox_GetText(row.editor), u"") << vx::Utf8FromUtf16(row.key);
    }
  // For kinds without levels the pointer is null, so code that uses the two level buttons has to
  // test it first.
  EXPECT_EQ(editor.indentButton, nullptr);
  Click(editor.addButton);
  ASSERT_EQ(editor.items.size(), 1u);
  EXPECT_EQ(editor.current, 0);
  EXPECT_EQ(editor.items[0].level, 0);
  // Status panels with no text are listed as empty.
  Retype(Row(u"Text")->editor, "");
  EXPECT_EQ(vxListTree_GetItemText(editor.list, 0), u"(empty)");
}

TEST_F(ItemsTest, RemoveTakesAMenuWithItsSubEntries) {
  struct Case {
    // The index to remove at, the texts that stay and the index that is current afterwards.
    int32_t current;
    std::vector<std::u16string> left;
    int32_t newCurrent;
  } cases[] = {
      {0, {u"Edit", u"Cut"}, 0},                                          // File and everything below it
      {2, {u"File", u"New", u"Exit", u"Edit", u"Cut"}, 2},                // Recent and One
      {6, {u"File", u"New", u"Recent", u"One", u"Exit", u"Edit"}, 5},      // the last: the new last is current
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    Open(ITEMS_MENUBAR, SampleMenu());
    ShowItem(editor, c.current);
    // Remove takes the current entry and the deeper ones that follow, up to the next entry of the
    // same or a lower level. From index 0 (level 0) that is New, Recent, One and Exit, ending at
    // Edit. From index 2 (level 1) it is One alone, ending at Exit. The index stays as it was
    // unless it now lies past the end, as 6 does in a list of six, and then becomes 5.
    Click(editor.removeButton);
    EXPECT_EQ(Texts(), c.left);
    EXPECT_EQ(editor.current, c.newCurrent);
    EXPECT_EQ(vxListTree_GetCurSel(editor.list), c.newCurrent);
    vx::CloseItemsEditor(editor);
  }
  Open(ITEMS_MENUBAR, {Item(u"Only")});
  Click(editor.removeButton);
  EXPECT_TRUE(editor.items.empty());
  EXPECT_EQ(editor.current, -1);
  Click(editor.removeButton);  // nothing current: nothing happens
  EXPECT_TRUE(editor.items.empty());
}

TEST_F(ItemsTest, UpAndDownSwapWholeEntriesAndStopAtTheEnds) {
  Open(ITEMS_MENUBAR, SampleMenu());
  // Marks New with a number, so that the swap below shows whether the whole record moves or just
  // its text.
  editor.items[1].number = 7;
  Click(editor.upButton);  // at the first entry: nothing
  EXPECT_EQ(Texts()[0], u"File");
  EXPECT_EQ(editor.current, 0);
  // Down exchanges neighbours in the flat list and does not look at levels: File moves alone,
  // without its sub-entries, and New with level 1 becomes the first entry. The current index
  // follows the moved entry.
  Click(editor.downButton);
  EXPECT_EQ(Texts()[0], u"New");
  EXPECT_EQ(Levels()[0], 1);   // the level goes along
  EXPECT_EQ(Levels()[1], 0);
  EXPECT_EQ(editor.items[0].number, 7);  // and the carried number
  EXPECT_EQ(editor.current, 1);
  ShowItem(editor, 6);
  Click(editor.downButton);  // at the last entry: nothing
  EXPECT_EQ(Texts()[6], u"Cut");
  Click(editor.upButton);
  EXPECT_EQ(Texts()[5], u"Cut");
  EXPECT_EQ(editor.current, 5);
}

TEST_F(ItemsTest, IndentAndOutdentKeepLevelsBetweenZeroAndTwo) {
  Open(ITEMS_MENUBAR, SampleMenu());
  Click(editor.outdentButton);  // level 0 stays
  EXPECT_EQ(Levels()[0], 0);
  ShowItem(editor, 1);
  Click(editor.indentButton);
  EXPECT_EQ(Levels()[1], 2);
  EXPECT_EQ(vxListTree_GetItemText(editor.list, 1), u"        New");
  Click(editor.indentButton);  // level 2 stays
  EXPECT_EQ(Levels()[1], 2);
  // Two steps down from the upper limit, 2 to 1 to 0, after which the row text has lost its
  // indentation.
  Click(editor.outdentButton);
  Click(editor.outdentButton);
  EXPECT_EQ(Levels()[1], 0);
  EXPECT_EQ(vxListTree_GetItemText(editor.list, 1), u"New");
}

TEST_F(ItemsTest, RowTextsOfSeparatorsIconPanelButtonsAndLinks) {
  // The third item keeps its text "Save" and yet is listed as "---": the kind decides, not the
  // text. Its level still indents the row.
  std::vector<vx::FormItem> tools = {Item(u"Open"), Item(u""), Item(u"Save", 1)};
  tools[1].kind = u"separator";
  tools[2].kind = u"separator";
  Open(vx::ITEMS_TOOLBAR, tools);
  EXPECT_EQ(ListRows(editor.list), (std::vector<std::u16string>{u"Open", u"---", u"    ---"}));
  vx::CloseItemsEditor(editor);

  std::vector<vx::FormItem> icons = {Item(u""), Item(u"")};
  icons[0].kind = u"toggle";
  icons[1].kind = u"command";
  icons[1].handler = u"Icons_Run";
  Open(vx::ITEMS_ICONPANEL, icons);
  // The row is the kind, followed by two spaces and the handler where there is one.
  EXPECT_EQ(ListRows(editor.list), (std::vector<std::u16string>{u"toggle", u"command  Icons_Run"}));
  Click(editor.addButton);
  // Item 0 is current after Open, so the added item lands at index 1 and the old "command" item
  // moves to 2. The "toggle" read here belongs to the new item.
  EXPECT_EQ(editor.items[1].kind, u"toggle");
  EXPECT_EQ(editor.items[1].text, u"");
  vx::CloseItemsEditor(editor);

  std::vector<vx::FormItem> links = {Item(u"terms"), Item(u"help"), Item(u"")};
  links[0].url = u"https://example.org/terms";
  // Set before Open, because the rows are checked against this text: it contains "terms" but not
  // "help". CreateItemsEditor must therefore leave labelText alone.
  editor.labelText = u"Read the terms first.";
  Open(vx::ITEMS_LINKS, links, u"Label1: links");
  EXPECT_EQ(ListRows(editor.list),
            (std::vector<std::u16string>{u"terms  \u2192  https://example.org/terms", u"help  (not in the text)",
                                         u"(empty)"}));
  EXPECT_NE(editor.noteLabel, nullptr);
  // The caption differs by kind while the key stays "Text", so Row finds the field under the same
  // key for links as for menus.
  EXPECT_EQ(Row(u"Text")->label ? vxLabel_GetText(Row(u"Text")->label) : u"", u"Words");
  // Add makes a link without words and puts the focus into the Words box.
  Click(editor.addButton);
  EXPECT_EQ(editor.items[1].text, u"");
  EXPECT_EQ(vxHost_Focus(editor.dialog->Host), Row(u"Text")->editor);
  // Typed without a click first, so the text arrives only if Add has moved the focus. Item and box
  // title follow at once, with no separate step to commit.
  Type(editor.dialog->Host, "Read");
  EXPECT_EQ(editor.items[1].text, u"Read");
  EXPECT_EQ(vxGroupBox_GetText(editor.fieldsBox), u"Read");
}

TEST_F(ItemsTest, TheLayoutFollowsTheDialogsEdges) {
  Open(ITEMS_MENUBAR, SampleMenu());
  for (auto [w, h] : {std::pair{560, 420}, std::pair{800, 600}}) {
    SCOPED_TRACE(w);
    vxWidget_SetBounds(vxForm_Widget(editor.dialog), 0, 0, w, h);
    Pump();
    // Integer division rounds down: a width of 560 gives 235, and 800 gives 336.
    const int32_t listW = w * 42 / 100;
    EXPECT_EQ(editor.list->x, 8);
    EXPECT_EQ(editor.list->width, listW);
    // Two button rows of 28 and four gaps of 8 are taken off the height: 420 leaves 332, and 600
    // leaves 512.
    EXPECT_EQ(editor.list->height, h - 2 * 28 - 4 * 8);
    EXPECT_EQ(editor.upButton->y, h - 2 * 28 - 2 * 8);
    EXPECT_EQ(editor.downButton->x, 8 + 44);
    EXPECT_EQ(editor.outdentButton->x, 8 + 88);
    EXPECT_EQ(editor.indentButton->x, 8 + 132);
    EXPECT_EQ(editor.addButton->x, listW + 16);
    EXPECT_EQ(editor.removeButton->x, listW + 16 + 44);
    EXPECT_EQ(editor.fieldsBox->x, listW + 16);
    EXPECT_EQ(editor.fieldsBox->y, 2 * 8 + 28);
    // The box fills what the list leaves, up to a right margin of 8: at 560 it starts at 251 and
    // is 301 wide.
    EXPECT_EQ(editor.fieldsBox->width, w - 8 - (listW + 16));
    EXPECT_EQ(editor.okButton->x, w - 2 * (80 + 8));
    EXPECT_EQ(editor.cancelButton->x, w - 88);
    EXPECT_EQ(editor.okButton->y, h - 28 - 8);
  }
}

TEST_F(ItemsTest, OkAndEnterAcceptWhileCancelEscapeAndTheCloseBoxDoNot) {
  struct Case {
    int way;  // 0 OK, 1 Cancel, 2 close box, 3 Enter in the list, 4 Enter or 5 Escape in a field
    bool accepted;
  } cases[] = {{0, true}, {1, false}, {2, false}, {3, true}, {4, true}, {5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    Open(ITEMS_MENUBAR, SampleMenu());
    Click(editor.addButton);  // an edit that only an accepted run hands back
    VX_HOST* host = editor.dialog->Host;
    if (c.way >= 4) {
      ASSERT_NE(Row(u"Text"), nullptr);
      Retype(Row(u"Text")->editor, "Open");
    }
    // The input is queued, not sent at once, because RunItemsEditor does not return until the
    // dialog ends: what ends it must already be waiting when the run starts.
    if (c.way == 0) QueueClick(editor.okButton);
    else if (c.way == 1) QueueClick(editor.cancelButton);
    else if (c.way == 2) QueueClose(host);
    else if (c.way == 3) {
      Focus(editor.list);
      QueueKey(host, SDLK_RETURN);
    } else QueueKey(host, c.way == 4 ? SDLK_RETURN : SDLK_ESCAPE);
    // A key that ends nothing leaves the run to the close box, not hanging.
    if (c.way >= 3) QueueClose(host);
    EXPECT_EQ(vx::RunItemsEditor(editor), c.accepted);
    EXPECT_EQ(editor.accepted, c.accepted);
    EXPECT_FALSE(editor.modalRunning);
    EXPECT_EQ(editor.items.size(), 8u);  // the working copy; the caller decides
    // A typed text is stored while typing, not on OK, so "Open" is in the working copy after
    // Escape as well.
    if (c.way >= 4) {
      EXPECT_EQ(editor.items[static_cast<size_t>(editor.current)].text, u"Open");
    }
    // TearDown closes the editor once more, so closing one that is already closed must do no harm.
    vx::CloseItemsEditor(editor);
    EXPECT_EQ(editor.dialog, nullptr);
  }
  // A closed editor has no dialog to run.
  EXPECT_FALSE(vx::RunItemsEditor(editor));
}

TEST_F(ItemsTest, InsertItemAtIgnoresIndexesOutsideTheList) {
  std::vector<vx::FormItem> items = {Item(u"a"), Item(u"b")};
  vx::InsertItemAt(items, -1, Item(u"x"));
  // The valid indexes run from 0 to the size itself. With two items, 3 is refused while 2 appends,
  // and the list ends up as z, a, b, c.
  vx::InsertItemAt(items, 3, Item(u"x"));
  EXPECT_EQ(items.size(), 2u);
  vx::InsertItemAt(items, 2, Item(u"c"));
  vx::InsertItemAt(items, 0, Item(u"z"));
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].text, u"z");
  EXPECT_EQ(items[3].text, u"c");
}

}  // namespace items_editor_test
}  // namespace itemstest
