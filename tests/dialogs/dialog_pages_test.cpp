// The dialog page kit: row placement (half lines, breaks, narrow captions,
// button widths, list rows), page switching, the frame layout, the size cut
// to the display and the small shared helpers.
#include "dialogs/dialog_pages.h"

#include <vector>

#include "dialog_fixture.h"
#include "vxControls/vxComboBox/vxComboBox.h"
#include "vxControls/vxNumericUpDown/vxNumericUpDown.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace dlgtest {
namespace dialog_pages_test {

// Bounds as one value, so a whole placement is compared in a single EXPECT_EQ. The defaulted
// operator== requires all four numbers to match.
struct Box {
  int32_t x, y, w, h;
  bool operator==(const Box&) const = default;
};

// Reads the position within the parent, not within the window: rows start at 0, 0 even when their
// page sits at 5, 7.
Box BoundsOf(VX_WIDGET* w) { return Box{w->x, w->y, w->width, w->height}; }

// GoogleTest finds this operator by argument lookup and prints a failed comparison as "(404, 0,
// 396, 26)" instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "(" << b.x << ", " << b.y << ", " << b.w << ", " << b.h << ")";
}

// Gives each test a 1000 x 600 form owned by the fixture's owner, and a record with two empty
// pages on it. The form is not shown here; tests that send it keys or clicks, or lay out the whole
// frame, show it themselves.
class PageKit : public DialogTest {
 protected:
  // The base set-up runs first because it starts the toolkit and creates the owner that the form
  // is attached to.
  void SetUp() override {
    DialogTest::SetUp();
    form = vxForm_Create(u"kit", 1000, 600, owner, 0);
    ASSERT_NE(form, nullptr);
    InitDialogPagesRecord(pages);
    InitDialogPages(pages, vxForm_Widget(form), form, 2, nullptr, nullptr);
  }
  // The record is released while the toolkit still runs, since the base tear-down destroys the
  // owner and then quits the toolkit.
  void TearDown() override {
    FreeDialogPagesRecord(pages);
    DialogTest::TearDown();
  }
  VX_FORM* form = nullptr;
  DialogPages pages;
};

// One row to add: the kind decides the kit operation.
enum Kind { Check, HalfCheck, Text, HalfText, Button, Gap, Break, List };

// Returns the widget whose bounds the layout table checks. Gaps and breaks have no editor and
// return null, so the caller leaves them out of the comparison.
VX_WIDGET* AddRow(DialogPages& p, Kind k) {
  switch (k) {
    case Check: return AddCheckRow(p, u"check", false);
    case HalfCheck: return AddCheckRow(p, u"half", true);
    case Text: return AddTextRow(p, u"text", false);
    case HalfText: return AddTextRow(p, u"half text", true);
    case Button: return AddButtonRow(p, u"button");
    case Gap: AddGapRow(p, 10); return nullptr;
    case Break: AddRowBreak(p); return nullptr;
    case List: {
      // A list row hands back an index into listEditors, not a widget; the container is the part
      // placed below the caption.
      const int32_t i = AddListRow(p, u"list", true, 100, false, u"", u"", false);
      return p.listEditors[i].container;
    }
  }
  return nullptr;
}

// Expected boxes follow from a few sizes: checks are 26 high, text editors 28, and 8 separates
// lines and columns. So a row after a line of checks starts at 26 + 8 = 34, and one after a line
// holding a text row at 28 + 8 = 36. A gap of 10 also gets the 8 after it, which puts the next row
// at 18. The list row's 100 covers a caption of 22 and a list of 78, so the next row starts at
// 108.
TEST_F(PageKit, RowsAreLaidOutByTheHalfLineRules) {
  struct Case {
    const char* name;
    int32_t width;
    std::vector<Kind> rows;
    std::vector<Box> editors;  // bounds of each row's editor, rows without one skipped
  } cases[] = {
      // halfW = (800 - 8) / 2 = 396
      {"four halves make two lines", 800, {HalfCheck, HalfCheck, HalfCheck, HalfCheck},
       {{0, 0, 396, 26}, {404, 0, 396, 26}, {0, 34, 396, 26}, {404, 34, 396, 26}}},
      {"a full row closes a pending half", 800, {HalfCheck, Check}, {{0, 0, 396, 26}, {0, 34, 800, 26}}},
      {"a break after one half moves on", 800, {HalfCheck, Break, HalfCheck}, {{0, 0, 396, 26}, {0, 34, 396, 26}}},
      {"a break after a pair changes nothing", 800, {HalfCheck, HalfCheck, Break, Check},
       {{0, 0, 396, 26}, {404, 0, 396, 26}, {0, 34, 800, 26}}},
      {"a break with nothing pending changes nothing", 800, {Break, Check}, {{0, 0, 800, 26}}},
      {"the taller half sets the line height", 800, {HalfCheck, HalfText, Check},
       {{0, 0, 396, 26}, {404 + 170, 0, 396 - 170, 28}, {0, 36, 800, 26}}},
      {"captions take 170 on a wide page", 800, {Text}, {{170, 0, 630, 28}}},
      // quarter = (600 - 8) / 4 = 148 < 170: captions get halfW / 2 = 148
      {"captions shrink on a narrow page", 600, {Text}, {{148, 0, 452, 28}}},
      {"a button is at most two button widths", 800, {Button}, {{0, 0, 208, 32}}},
      // halfW = (300 - 8) / 2 = 146
      {"a button is at most its half column", 300, {Button}, {{0, 0, 146, 32}}},
      {"a gap pushes the next row down", 800, {Gap, Check}, {{0, 18, 800, 26}}},
      {"a list row puts its caption above the list", 800, {List, Check}, {{0, 22, 800, 78}, {0, 108, 800, 26}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rows pile up in the record, so each case starts from a freed and newly set up one, here with
    // a single page.
    FreeDialogPagesRecord(pages);
    InitDialogPagesRecord(pages);
    InitDialogPages(pages, vxForm_Widget(form), form, 1, nullptr, nullptr);
    std::vector<VX_WIDGET*> editors;
    for (Kind k : c.rows)
      if (VX_WIDGET* w = AddRow(pages, k)) editors.push_back(w);
    // The page is put at 5, 7 on purpose: the row boxes still begin at 0, 0, which shows that the
    // offset goes to the page alone.
    LayoutDialogPages(pages, 5, 7, c.width, 400);
    // The parentheses around Box{...} are needed, because the macro would otherwise take the
    // commas inside the braces as separators between its arguments.
    EXPECT_EQ(BoundsOf(pages.pages[0]), (Box{5, 7, c.width, 400}));
    // Stops the test on a count mismatch, so that the loop below can't index past the end of
    // either vector.
    ASSERT_EQ(editors.size(), c.editors.size());
    for (size_t i = 0; i < editors.size(); ++i) EXPECT_EQ(BoundsOf(editors[i]), c.editors[i]) << "row " << i;
  }
}

// Positions inside a list editor count from its container, so the list is at 0, 0 although its
// caption ends at 36 + 22 = 58 on the page. Of the 800 width, 84 goes to the buttons and 6 to the
// space beside them, leaving 710. Of the 78 height, a 28 box line and 6 of space leave 44, so the
// boxes start at 50. Name and value share the 710: each is (710 - 6) / 2 = 352 wide, and the value
// box starts at 358.
TEST_F(PageKit, CaptionsSitLeftOfTheirEditorAndListCaptionsAbove) {
  AddTextRow(pages, u"Command line", false);
  AddListRow(pages, u"Environment", true, 100, false, u"", u"", false);
  LayoutDialogPages(pages, 0, 0, 800, 400);
  const DialogRow& text = pages.rows[0];
  const DialogRow& list = pages.rows[1];
  EXPECT_EQ(BoundsOf(text.label), (Box{0, 0, 170, 28}));
  EXPECT_EQ(BoundsOf(list.label), (Box{0, 36, 800, 22}));
  // Inside the editor: the list left of the button stack, boxes under it.
  const ListEditor& e = pages.listEditors[list.listEditorIndex];
  EXPECT_EQ(BoundsOf(e.list), (Box{0, 0, 800 - 6 - 84, 78 - 6 - 28}));
  EXPECT_EQ(BoundsOf(e.addButton), (Box{710 + 6, 0, 84, 28}));
  EXPECT_EQ(BoundsOf(e.removeButton), (Box{716, 34, 84, 28}));
  EXPECT_EQ(BoundsOf(e.nameBox).y, 44 + 6);
  EXPECT_EQ(BoundsOf(e.nameBox).w, (710 - 6) / 2);
  EXPECT_EQ(BoundsOf(e.valueBox).x, 6 + (710 - 6) / 2);
}

TEST_F(PageKit, RowsGoToTheCurrentPageAndShowingAPageHidesTheOthers) {
  VX_WIDGET* first = AddCheckRow(pages, u"first", false);
  // New rows join whichever page currentPage names, so setting the field is enough to redirect
  // them; nothing is shown or hidden by it.
  pages.currentPage = 1;
  VX_WIDGET* second = AddCheckRow(pages, u"second", false);
  EXPECT_EQ(vxWidget_Parent(first), pages.pages[0]);
  EXPECT_EQ(vxWidget_Parent(second), pages.pages[1]);
  // Page widgets are numbered from 10 upwards, so the id minus 10 is the page index.
  EXPECT_EQ(pages.pages[0]->id, 10);
  EXPECT_EQ(pages.pages[1]->id, 11);
  ShowDialogPage(pages, 0);
  EXPECT_TRUE(pages.pages[0]->visible);
  EXPECT_FALSE(pages.pages[1]->visible);
  // With two pages, 2 is the first index past the end. Both bad values must leave the current page
  // and its visibility untouched.
  for (int32_t ignored : {2, -1}) {
    ShowDialogPage(pages, ignored);
    EXPECT_EQ(pages.currentPage, 0);
    EXPECT_TRUE(pages.pages[0]->visible);
  }
  ShowDialogPage(pages, 1);
  EXPECT_EQ(pages.currentPage, 1);
  EXPECT_FALSE(pages.pages[0]->visible);
  EXPECT_TRUE(pages.pages[1]->visible);
  // Only the current page's rows are placed.
  vxWidget_SetBounds(first, 1, 1, 1, 1);
  // The 1, 1, 1, 1 bounds act as a marker: page 1 is current, so the layout must not overwrite
  // them on the row of page 0.
  LayoutDialogPages(pages, 0, 0, 800, 400);
  EXPECT_EQ(BoundsOf(first), (Box{1, 1, 1, 1}));
  EXPECT_EQ(BoundsOf(second), (Box{0, 0, 800, 26}));
}

// Asking for 20 pages yields 12, the last with id 10 + 11 = 21. Without a form, pages and rows can
// still be created, but the layout returns without giving them a size.
TEST_F(PageKit, PageCountIsCutToTwelveAndARecordWithoutFormIsNotLaidOut) {
  DialogPages many;
  InitDialogPages(many, vxForm_Widget(form), form, 20, nullptr, nullptr);
  EXPECT_EQ(many.pageCount, 12);
  EXPECT_EQ(many.pages[11]->id, 21);
  DialogPages none;
  InitDialogPages(none, vxForm_Widget(form), nullptr, 1, nullptr, nullptr);
  VX_WIDGET* box = AddCheckRow(none, u"x", false);
  LayoutDialogPages(none, 0, 0, 500, 500);
  EXPECT_EQ(none.pages[0]->width, 0);
  EXPECT_EQ(box->width, 0);
}

TEST_F(PageKit, FramePlacesPagesMessageAndButtons) {
  VX_WIDGET* client = vxForm_Widget(form);
  VX_WIDGET* message = CreateDialogLabel(client, u"message");
  VX_WIDGET* ok = vxButton_Create(client, 4);
  VX_WIDGET* cancel = vxButton_Create(client, 5);
  vxForm_Show(form);
  const int32_t CW = client->width, CH = client->height;
  // The boxes below are worked out from a client area of exactly 1000 x 600, so any other size
  // ends the test here.
  ASSERT_EQ(CW, 1000);
  ASSERT_EQ(CH, 600);
  // Working up from the bottom, 52 is kept for the buttons and 22 for the message, so the page
  // gets 600 - 16 - 52 - 22 = 510 and the message starts at 526. Cancel sits at the right margin,
  // x 880, and OK is 8 to its left, x 768.
  LayoutDialogFrame(form, pages, message, ok, cancel);
  EXPECT_EQ(BoundsOf(pages.pages[0]), (Box{16, 16, 968, 600 - 16 - 52 - 22}));
  EXPECT_EQ(BoundsOf(message), (Box{16, 16 + 510, 968, 22}));
  EXPECT_EQ(BoundsOf(cancel), (Box{1000 - 16 - 104, 600 - 52 + 10, 104, 32}));
  EXPECT_EQ(BoundsOf(ok), (Box{1000 - 16 - 8 - 208, 558, 104, 32}));
  // Without a message its 22 goes back to the page, which grows to 532.
  LayoutDialogFrame(form, pages, nullptr, ok, cancel);
  EXPECT_EQ(pages.pages[0]->height, 600 - 16 - 52);
}

// The limits are the usable width less 16 and the usable height less 48: 400 high allows 352, 700
// wide allows 684. The last case lands exactly on 0 for both, the edge at which a limit stops
// counting.
TEST(PageKitHelpers, DialogSizeIsCutToTheUsableArea) {
  struct Case {
    int32_t w, h, usableW, usableH, wantW, wantH;
  } cases[] = {
      {720, 430, 1200, 400, 720, 352},
      {720, 430, 700, 900, 684, 430},
      {720, 430, 10, 20, 720, 430},  // limits of 0 or below are not applied
      {720, 430, 16, 48, 720, 430},
  };
  for (const Case& c : cases) {
    int32_t w = c.w, h = c.h;
    CutDialogSize(&w, &h, c.usableW, c.usableH);
    EXPECT_EQ(w, c.wantW) << c.usableW;
    EXPECT_EQ(h, c.wantH) << c.usableH;
  }
}

TEST_F(PageKit, DialogWindowFitsTheOwnersDisplay) {
  SDL_Rect usable{};
  const SDL_DisplayID display = SDL_GetDisplayForWindow(owner->Host->window);
  // SDL returns 0 for an unknown display and false when it has no bounds; the test is then
  // skipped, as there is nothing to compare with.
  if (!display || !SDL_GetDisplayUsableBounds(display, &usable)) GTEST_SKIP() << "no display bounds";
  VX_FORM* big = CreateDialogWindow(u"big", owner, 5000, 5000);
  ASSERT_NE(big, nullptr);
  vxForm_Show(big);
  EXPECT_EQ(vxForm_Widget(big)->width, usable.w - 16);
  EXPECT_EQ(vxForm_Widget(big)->height, usable.h - 48);
  VX_FORM* small = CreateDialogWindow(u"small", owner, 300, 200);
  vxForm_Show(small);
  EXPECT_EQ(vxForm_Widget(small)->width, 300);
  EXPECT_EQ(vxForm_Widget(small)->height, 200);
  VX_FORM* alone = CreateDialogWindow(u"alone", nullptr, 5000, 100);  // no owner: nothing is cut
  ASSERT_NE(alone, nullptr);
  EXPECT_EQ(alone->Owner, nullptr);
}

// Each bar separates two items, so n bars give n + 1 items, with empty ones kept at either end. An
// empty text therefore gives one empty item, not none.
TEST(PageKitHelpers, ChoicesAreSplitAtEveryBar) {
  struct Case {
    std::u16string text;
    std::vector<std::u16string> items;
  } cases[] = {
      {u"|1|2|3|s", {u"", u"1", u"2", u"3", u"s"}},
      {u"a|", {u"a", u""}},
      {u"|gui", {u"", u"gui"}},
      {u"", {u""}},
      {u"Left|Right", {u"Left", u"Right"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitChoices(c.text), c.items);
  // Items are trimmed before the empty ones are dropped, so the one made of blanks goes too.
  EXPECT_EQ(NonEmptyItems({u"  a ", u"   ", u"", u"b"}), (std::vector<std::u16string>{u"a", u"b"}));
}

TEST_F(PageKit, ComboLookUpsAndNumberRounding) {
  // "Default" and "default" differ only in case, so the look-up below shows that the earlier item
  // wins. Nothing is selected after adding, hence the empty ComboText.
  VX_WIDGET* combo = AddChoiceRow(pages, u"Theme", {u"Default", u"Solarized", u"default"}, true);
  EXPECT_EQ(vxComboBox_GetCount(combo), 3);
  EXPECT_EQ(vxComboBox_GetItemData(combo, 1), 1);
  EXPECT_EQ(FindComboItem(combo, u"DEFAULT"), 0);  // the first, ignoring case
  EXPECT_EQ(FindComboItem(combo, u"Monokai"), -1);
  EXPECT_EQ(ComboText(combo), u"");
  vxComboBox_SetCurSel(combo, 1);
  EXPECT_EQ(ComboText(combo), u"Solarized");
  vxComboBox_SetCurSel(combo, 7);  // out of range: the choice stays
  EXPECT_EQ(vxComboBox_GetCurSel(combo), 1);

  VX_WIDGET* number = AddNumberRow(pages, u"Tab size", 1, 16);
  struct Case {
    double set;
    int32_t want;
  } cases[] = {{4, 4}, {4.4, 4}, {4.6, 5}, {0, 1}, {99, 16}};
  // One decimal place makes 4.4 and 4.6 proper values for the field; NumberValue reads them as 4
  // and 5. The values 0 and 99 end at the range limits 1 and 16.
  vxNumericUpDown_SetDecimalPlaces(number, 1);
  for (const Case& c : cases) {
    vxNumericUpDown_SetValue(number, c.set);
    EXPECT_EQ(NumberValue(number), c.want) << c.set;
  }
}

TEST_F(PageKit, NumberFieldStepsWithKeysAndClampsTypedText) {
  VX_WIDGET* number = AddNumberRow(pages, u"Font size", 6, 72);
  // Starts one below the maximum, so the first Up reaches 72 and the second has to be held there.
  vxNumericUpDown_SetValue(number, 71);
  vxForm_Show(form);
  LayoutDialogPages(pages, 0, 0, 800, 400);
  // Keys go to the focused widget, so the focus is given to the text box inside the number field.
  VX_WIDGET* box = vxNumericUpDown_GetValueBox(number);
  Focus(box);
  Key(form->Host, SDLK_UP);
  EXPECT_EQ(NumberValue(number), 72);
  Key(form->Host, SDLK_UP);
  EXPECT_EQ(NumberValue(number), 72);  // the range holds
  Key(form->Host, SDLK_DOWN);
  EXPECT_EQ(NumberValue(number), 71);
  // Typed text is clamped once it is committed with Enter.
  vxTextBox_SelectAll(box);
  Type(form->Host, "500");
  Key(form->Host, SDLK_RETURN);
  EXPECT_EQ(NumberValue(number), 72);
  vxTextBox_SelectAll(box);
  Type(form->Host, "3");
  Key(form->Host, SDLK_RETURN);
  EXPECT_EQ(NumberValue(number), 6);
}

// The rows are the toolkit's own controls, so they look and behave like the
// ones in the programs the designer makes.
TEST_F(PageKit, RowsUseTheToolkitControls) {
  VX_WIDGET* number = AddNumberRow(pages, u"Font size", 6, 72);
  VX_WIDGET* combo = AddChoiceRow(pages, u"Theme", {u"Light", u"Dark"}, true);
  // The handler function identifies the kind of control, so a look-alike widget would fail here.
  EXPECT_EQ(number->handler, vxNumericUpDown_Handler);
  EXPECT_EQ(combo->handler, vxComboBox_Handler);
  vxNumericUpDown_SetValue(number, 10);
  vxForm_Show(form);
  ShowDialogPage(pages, 0);
  LayoutDialogPages(pages, 0, 0, 800, 400);
  vxHost_Render(form->Host, false);  // shown as a user sees it before clicking
  // A click on the plus button at the right end steps the value up.
  VXRECT r{};
  vxWidget_WindowRect(number, &r);
  uint32_t win = 0;
  float x = 0, y = 0;
  // QueueClick aims at the centre, so this click is built by hand, 4 inside the right edge, and
  // then converted to the window's own coordinates.
  vxHost_ToWindowPoint(number->host, r.right - 4.0f, (r.top + r.bottom) / 2.0f, &win, &x, &y);
  Push(sdltest::MotionEvent(win, x, y));
  for (bool down : {true, false}) Push(sdltest::ButtonEvent(win, down, SDL_BUTTON_LEFT, x, y, 1));
  Pump();
  EXPECT_EQ(NumberValue(number), 11);
  Focus(combo);
  // No item is selected yet, so Down picks the first one; End then goes to the last.
  Key(form->Host, SDLK_DOWN);
  EXPECT_EQ(ComboText(combo), u"Light");
  Key(form->Host, SDLK_END);
  EXPECT_EQ(ComboText(combo), u"Dark");
}

}  // namespace dialog_pages_test
}  // namespace dlgtest
