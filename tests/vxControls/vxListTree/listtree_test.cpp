// ListTree: the row model and levels, held indexes following inserted and
// deleted rows, selection with Shift and Ctrl clicks, keyboard navigation,
// check cascades, drag reordering and the wheel, through real SDL events.
#include "vxControls/vxListTree/vxListTree.h"

#include <vector>

#include "../vxControl/control_fixture.h"
#include "vxControls/vxScrollBar/vxScrollBar.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace ctltest {
namespace listtree_test {

class ListTree : public ControlTest {
 protected:
  static void ClickWith(VX_HOST* h, float x, float y, SDL_Keymod mod) {
    SDL_SetModState(mod);
    Click(h, x, y);
    SDL_SetModState(SDL_KMOD_NONE);
  }
};

std::vector<int64_t> g_sel;
void OnSel(VX_WIDGET*, int64_t r) { g_sel.push_back(r); }
std::vector<std::pair<int64_t, int64_t>> g_drops;
void OnDrop(VX_WIDGET*, int64_t first, int64_t n) { g_drops.push_back({first, n}); }

// 300 x 220 at the window's origin: rows of 22 pixels, ten shown.
VX_WIDGET* MakeList(VX_HOST* h, int n) {
  VX_WIDGET* l = vxListTree_Create(vxHost_Root(h), 30);
  vxListTree_SetBorderWidth(l, 0);
  vxWidget_SetBounds(l, 0, 0, 300, 220);
  vxListTree_SetPaintCallback(l, vxListTree_PaintRowDefault);
  vxListTree_BeginUpdate(l);
  for (int i = 0; i < n; ++i) {
    const std::string t = "Item " + std::to_string(i);
    vxListTree_AddString(l, std::u16string(t.begin(), t.end()), static_cast<uint64_t>(i), 0);
  }
  vxListTree_EndUpdate(l);
  vxListTree_SetSelChangeCallback(l, OnSel);
  g_sel.clear();
  g_drops.clear();
  return l;
}

float RowY(int64_t pos) { return static_cast<float>(pos * 22 + 11); }

// The rows a paint drew, each with the top of its rectangle.
std::vector<std::pair<int64_t, int32_t>> g_painted;
void RecordPaint(VXLISTTREE_PAINTINFO* p) {
  g_painted.push_back({p->Row, p->Rect.top});
  vxListTree_PaintRowDefault(p);
}

TEST_F(ListTree, LevelsCollapseAndInsertion) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* l = MakeList(h, 0);
  vxListTree_AddGroup(l, u"G1", 0, 0);
  vxListTree_AddString(l, u"a", 0, 0);
  vxListTree_AddString(l, u"b", 0, 0);
  vxListTree_AddGroup(l, u"G2", 0, 0);
  vxListTree_AddString(l, u"c", 0, 0);
  for (int64_t r = 0; r < 5; ++r) EXPECT_EQ(vxListTree_GetItemLevel(l, r), (r == 0 || r == 3) ? 0 : 1);
  EXPECT_TRUE(vxListTree_SetCollapsed(l, 0, true));
  EXPECT_EQ(vxListTree_GetVisibleCount(l), 3);
  vxListTree_ExpandAll(l);
  // A child goes after the parent's last descendant.
  const int64_t a = 1;
  vxListTree_InsertChild(l, a, u"a1", 0, 0);
  vxListTree_InsertChild(l, a + 1, u"a1x", 0, 0);
  EXPECT_EQ(vxListTree_InsertChild(l, a, u"a2", 0, 0), 4);
  EXPECT_EQ(vxListTree_GetItemLevel(l, 4), 2);
  EXPECT_EQ(vxListTree_GetChildCount(l, a), 2);
  EXPECT_EQ(vxListTree_InsertChild(l, 99, u"x", 0, 0), -1);
  // Deleting a parent leaves its children to the row before it.
  EXPECT_TRUE(vxListTree_DeleteItem(l, a));
  EXPECT_EQ(vxListTree_GetItemText(l, 1), u"a1");
  EXPECT_EQ(vxListTree_GetItemLevel(l, 1), 2);  // keeps its level, now under G1
  vxListTree_SetCollapsed(l, 0, true);
  EXPECT_EQ(vxListTree_GetVisibleCount(l), 3);
}

// Rows added one at a time, as a program's loop adds them, or taken away
// from the end, show as the same rows in the same places as after a
// rebuild of the whole list, whichever rows before them are collapsed and
// wherever the list is scrolled. The list is read from what it paints,
// each row with its place, and from its scroll bar, before and after
// vxListTree_Refresh.
TEST_F(ListTree, RowsAddedOrRemovedOneByOneShowAsARebuildShowsThem) {
  // What each step does; `row` is the row a child goes under, or the row
  // collapsed.
  enum Op { kGroup, kString, kChildOf, kCollapse, kScrollToEnd, kRemoveLast };
  struct Step {
    Op op;
    int64_t row = 0;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
  };
  const std::vector<Step> page(12, {kString});
  auto join = [](std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const Case cases[] = {
      {"plain rows past a page", join(page, {{kString}})},
      {"children of a collapsed group stay hidden",
       {{kGroup}, {kCollapse, 0}, {kString}, {kString}, {kGroup}, {kString}}},
      {"a row after an expanded group", {{kGroup}, {kString}, {kString}, {kString}}},
      {"children of a collapsed child", {{kGroup}, {kString}, {kChildOf, 1}, {kCollapse, 1}, {kChildOf, 1}, {kString}}},
      {"a row below a collapsed child's level",
       {{kGroup}, {kString}, {kChildOf, 1}, {kCollapse, 1}, {kString}, {kGroup}, {kString}}},
      {"a group collapsed after its rows",
       {{kGroup}, {kString}, {kGroup}, {kString}, {kString}, {kCollapse, 2}, {kString}}},
      {"rows added while scrolled to the end",
       join(page, {{kScrollToEnd}, {kString}, {kString}, {kGroup}, {kCollapse, 14}, {kString}})},
      {"a hidden last row removed", {{kGroup}, {kString}, {kString}, {kCollapse, 0}, {kRemoveLast}}},
      {"a shown last row removed",
       {{kGroup}, {kString}, {kGroup}, {kString}, {kCollapse, 2}, {kRemoveLast}, {kRemoveLast}}},
      {"rows removed while scrolled to the end",
       join(page, {{kScrollToEnd}, {kRemoveLast}, {kRemoveLast}, {kRemoveLast}})},
      {"the only row removed", {{kString}, {kRemoveLast}}},
  };
  VX_HOST* h = MakeHost();
  for (const Case& c : cases) {
    VX_WIDGET* l = MakeList(h, 0);
    vxListTree_SetPaintCallback(l, RecordPaint);
    for (const Step& step : c.steps) {
      const std::string t = "r" + std::to_string(vxListTree_GetCount(l));
      const std::u16string text(t.begin(), t.end());
      switch (step.op) {
        case kGroup: vxListTree_AddGroup(l, text, 0, 0); break;
        case kString: vxListTree_AddString(l, text, 0, 0); break;
        case kChildOf: vxListTree_InsertChild(l, step.row, text, 0, 0); break;
        case kCollapse: EXPECT_TRUE(vxListTree_SetCollapsed(l, step.row, true)) << c.what; break;
        case kScrollToEnd: vxListTree_SetTopIndex(l, vxListTree_GetCount(l) - 1); break;
        case kRemoveLast: EXPECT_TRUE(vxListTree_DeleteItem(l, vxListTree_GetCount(l) - 1)) << c.what; break;
      }
    }
    // What the user sees: the rows painted, then the scroll bar's total,
    // page and position as one more entry of three.
    auto shown = [&]() {
      g_painted.clear();
      vxWidget_Invalidate(l);
      vxHost_PumpEvents(h);
      int64_t total = 0, pageRows = 0, position = 0;
      vxVScrollBar_GetRange(vxListTree_GetScrollBar(l), &total, &pageRows, &position);
      std::vector<std::vector<int64_t>> seen;
      for (const auto& [row, top] : g_painted) seen.push_back({row, top});
      seen.push_back({total, pageRows, position});
      return seen;
    };
    const std::vector<std::vector<int64_t>> added = shown();
    // Rows painted, unless none is left.
    ASSERT_EQ(added.size() > 1, vxListTree_GetCount(l) > 0) << c.what;
    vxListTree_Refresh(l);
    EXPECT_EQ(added, shown()) << c.what << " (rows painted, each with its top; then the scroll bar)";
    vxWidget_Destroy(l);
  }
}

// A row's data can be replaced after the row exists (bound forms number
// their rows so); its second value and its neighbours stay as they were.
TEST_F(ListTree, ItemDataIsReplacedOnItsRowAlone) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* l = MakeList(h, 3);
  vxListTree_AddString(l, u"last", 7, 8);
  EXPECT_TRUE(vxListTree_SetItemData(l, 3, 42));
  EXPECT_EQ(vxListTree_GetItemData(l, 3), 42u);
  EXPECT_EQ(vxListTree_GetItemData2(l, 3), 8u);
  EXPECT_EQ(vxListTree_GetItemData(l, 2), 2u);
  EXPECT_FALSE(vxListTree_SetItemData(l, 4, 1));
  EXPECT_FALSE(vxListTree_SetItemData(l, -1, 1));
  EXPECT_FALSE(vxListTree_SetItemData(nullptr, 0, 1));
  EXPECT_EQ(vxListTree_GetItemData(l, 0), 0u);
}

TEST_F(ListTree, HeldIndexesFollowInsertedAndDeletedRows) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* l = MakeList(h, 6);
  vxListTree_SetExtendedSelect(l, true);
  Click(h, 50, RowY(3));
  EXPECT_EQ(vxListTree_GetCurSel(l), 3);
  vxListTree_InsertString(l, 0, u"new", 100, 0);
  EXPECT_EQ(vxListTree_GetCurSel(l), 4);
  EXPECT_EQ(vxListTree_GetAnchor(l), 4);
  EXPECT_EQ(vxListTree_GetItemText(l, 4), u"Item 3");
  vxListTree_DeleteItem(l, 1);
  EXPECT_EQ(vxListTree_GetCurSel(l), 3);
  EXPECT_EQ(vxListTree_GetItemText(l, 3), u"Item 3");
  // The reported row moved along too: an arrow press that lands on the
  // next row reports it once, and nothing for the row that stayed current.
  g_sel.clear();
  Press(h, SDLK_DOWN);
  EXPECT_EQ(g_sel, (std::vector<int64_t>{4}));
  vxListTree_DeleteItem(l, 4);
  EXPECT_EQ(vxListTree_GetCurSel(l), -1);
  EXPECT_EQ(vxListTree_GetAnchor(l), -1);
}

TEST_F(ListTree, ShiftAndCtrlClicksInExtendedSelection) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* l = MakeList(h, 8);
  vxListTree_SetExtendedSelect(l, true);
  Click(h, 50, RowY(1));
  ClickWith(h, 50, RowY(4), SDL_KMOD_LSHIFT);
  for (int64_t r = 0; r < 8; ++r) EXPECT_EQ(vxListTree_IsItemSelected(l, r), r >= 1 && r <= 4) << r;
  EXPECT_EQ(vxListTree_GetAnchor(l), 1);
  ClickWith(h, 50, RowY(6), SDL_KMOD_LCTRL);
  EXPECT_TRUE(vxListTree_IsItemSelected(l, 6));
  EXPECT_TRUE(vxListTree_IsItemSelected(l, 2));
  ClickWith(h, 50, RowY(2), SDL_KMOD_LCTRL);
  EXPECT_FALSE(vxListTree_IsItemSelected(l, 2));
  Click(h, 50, RowY(5));
  for (int64_t r = 0; r < 8; ++r) EXPECT_EQ(vxListTree_IsItemSelected(l, r), r == 5) << r;
  EXPECT_EQ(g_sel, (std::vector<int64_t>{1, 4, 6, 2, 5}));
  vxListTree_SetMultiSelect(l, true);
  EXPECT_FALSE(vxListTree_GetExtendedSelect(l));
  Click(h, 50, RowY(0));
  EXPECT_TRUE(vxListTree_IsItemSelected(l, 0));
  EXPECT_TRUE(vxListTree_IsItemSelected(l, 5));
}

TEST_F(ListTree, KeyboardNavigationSkipsDisabledRowsAndScrolls) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* l = MakeList(h, 30);
  vxListTree_SetExtendedSelect(l, true);
  vxListTree_EnableItem(l, 1, false);
  EXPECT_EQ(vxListTree_SetCurSel(l, 1), -1);
  EXPECT_EQ(vxListTree_SetCurSel(l, 0), 0);
  EXPECT_TRUE(g_sel.empty());
  vxHost_SetFocus(h, vxListTree_GetRowsWidget(l));
  Press(h, SDLK_DOWN);
  EXPECT_EQ(vxListTree_GetCurSel(l), 2);
  Press(h, SDLK_PAGEDOWN);
  EXPECT_EQ(vxListTree_GetCurSel(l), 12);
  EXPECT_EQ(vxListTree_GetTopItem(l), 3);
  Push(Key(h, true, SDLK_DOWN, false, SDL_KMOD_LSHIFT));
  Push(Key(h, true, SDLK_DOWN, false, SDL_KMOD_LSHIFT));
  vxHost_PumpEvents(h);
  EXPECT_EQ(vxListTree_GetCurSel(l), 14);
  for (int64_t r = 11; r < 16; ++r) EXPECT_EQ(vxListTree_IsItemSelected(l, r), r >= 12 && r <= 14) << r;
  Press(h, SDLK_END);
  EXPECT_EQ(vxListTree_GetCurSel(l), 29);
  EXPECT_EQ(vxListTree_GetTopItem(l), 20);
  Press(h, SDLK_HOME);
  EXPECT_EQ(vxListTree_GetCurSel(l), 0);
  EXPECT_EQ(vxListTree_GetTopItem(l), 0);
  Press(h, SDLK_UP);
  EXPECT_EQ(vxListTree_GetCurSel(l), 0);
  EXPECT_EQ(g_sel, (std::vector<int64_t>{2, 12, 13, 14, 29, 0}));
  Shot(h, "listtree_keys");
}

// A user tabs into a list nobody has chosen in and presses Down: the first
// row is the one chosen, in a new list, in one refilled after Clear (as a
// filter box does) and, past a disabled first row, the first enabled one.
TEST_F(ListTree, DownWithoutACurrentRowStartsAtTheTop) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* l = MakeList(h, 5);
  vxHost_SetFocus(h, vxListTree_GetRowsWidget(l));
  Press(h, SDLK_DOWN);
  EXPECT_EQ(vxListTree_GetCurSel(l), 0);
  Press(h, SDLK_DOWN);
  EXPECT_EQ(vxListTree_GetCurSel(l), 1);
  vxListTree_Clear(l);
  for (const char16_t* t : {u"Lisbon", u"London", u"Oslo"}) vxListTree_AddString(l, t, 0, 0);
  Press(h, SDLK_DOWN);
  EXPECT_EQ(vxListTree_GetCurSel(l), 0);
  vxListTree_Clear(l);
  for (const char16_t* t : {u"Lisbon", u"London", u"Oslo"}) vxListTree_AddString(l, t, 0, 0);
  vxListTree_EnableItem(l, 0, false);
  Press(h, SDLK_DOWN);
  EXPECT_EQ(vxListTree_GetCurSel(l), 1);
  EXPECT_EQ(g_sel, (std::vector<int64_t>{0, 1, 0, 1}));
}

TEST_F(ListTree, LeftAndRightWalkTheTree) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* l = MakeList(h, 0);
  vxListTree_InsertChild(l, -1, u"root", 0, 0);
  vxListTree_InsertChild(l, 0, u"child", 0, 0);
  vxListTree_InsertChild(l, 1, u"grandchild", 0, 0);
  vxListTree_SetCollapsed(l, 0, true);
  vxListTree_SetCurSel(l, 0);
  vxHost_SetFocus(h, vxListTree_GetRowsWidget(l));
  Press(h, SDLK_RIGHT);
  EXPECT_FALSE(vxListTree_IsCollapsed(l, 0));
  Press(h, SDLK_RIGHT);
  EXPECT_EQ(vxListTree_GetCurSel(l), 1);
  Press(h, SDLK_DOWN);
  Press(h, SDLK_LEFT);  // a leaf: to its parent
  EXPECT_EQ(vxListTree_GetCurSel(l), 1);
  Press(h, SDLK_LEFT);  // expanded: collapses
  EXPECT_TRUE(vxListTree_IsCollapsed(l, 1));
  Press(h, SDLK_LEFT);
  EXPECT_EQ(vxListTree_GetCurSel(l), 0);
}

TEST_F(ListTree, CheckCascadeThroughSpaceAndClicks) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* l = MakeList(h, 0);
  vxListTree_InsertChild(l, -1, u"parent", 0, 0);
  vxListTree_InsertChild(l, 0, u"one", 0, 0);
  vxListTree_InsertChild(l, 0, u"two", 0, 0);
  vxListTree_SetCheckBoxes(l, true);
  vxListTree_SetCheckCascade(l, true);
  vxListTree_SetCurSel(l, 0);
  vxHost_SetFocus(h, vxListTree_GetRowsWidget(l));
  Press(h, SDLK_SPACE);
  EXPECT_EQ(vxListTree_GetItemCheckState(l, 1), 1);
  EXPECT_EQ(vxListTree_GetItemCheckState(l, 2), 1);
  Click(h, 10, RowY(2));  // the check column of "two"
  EXPECT_EQ(vxListTree_GetItemCheckState(l, 2), 0);
  EXPECT_EQ(vxListTree_GetItemCheckState(l, 0), 2);
  vxListTree_SetItemCheckState(l, 0, 2, true);  // indeterminate leaves the children
  EXPECT_EQ(vxListTree_GetItemCheckState(l, 1), 1);
  // A press on a box released elsewhere changes nothing.
  MoveTo(h, 10, RowY(1));
  Down(h, 10, RowY(1));
  MoveTo(h, 150, RowY(1));
  Up(h, 150, RowY(1));
  EXPECT_EQ(vxListTree_GetItemCheckState(l, 1), 1);
  // Three states without cascade.
  vxListTree_SetCheckCascade(l, false);
  vxListTree_SetCheckMode(l, LT_CHECKMODE_THREESTATE);
  vxListTree_SetCurSel(l, 2);
  std::vector<int32_t> seen;
  for (int i = 0; i < 3; ++i) {
    Press(h, SDLK_SPACE);
    seen.push_back(vxListTree_GetItemCheckState(l, 2));
  }
  EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 0}));
  Shot(h, "listtree_checks");
}

TEST_F(ListTree, DragReorderMovesTheSelectedRows) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* l = MakeList(h, 6);
  vxListTree_SetExtendedSelect(l, true);
  vxListTree_SetDragReorder(l, true);
  vxListTree_SetDragDropCallback(l, OnDrop);
  Click(h, 50, RowY(0));
  ClickWith(h, 50, RowY(1), SDL_KMOD_LSHIFT);
  // Press one of two selected rows and release without moving: it alone stays.
  Click(h, 50, RowY(1));
  EXPECT_FALSE(vxListTree_IsItemSelected(l, 0));
  ClickWith(h, 50, RowY(0), SDL_KMOD_LCTRL);
  g_sel.clear();
  MoveTo(h, 50, RowY(0));
  Down(h, 50, RowY(0));
  MoveTo(h, 50, RowY(0) + 3);
  EXPECT_FALSE(vxListTree_IsDragging(l));
  MoveTo(h, 50, RowY(2));
  EXPECT_TRUE(vxListTree_IsDragging(l));
  MoveTo(h, 50, RowY(3) + 6);  // lower half of row 3: after it
  Up(h, 50, RowY(3) + 6);
  EXPECT_FALSE(vxListTree_IsDragging(l));
  std::vector<std::u16string> order;
  for (int64_t r = 0; r < 6; ++r) order.push_back(vxListTree_GetItemText(l, r));
  EXPECT_EQ(order, (std::vector<std::u16string>{u"Item 2", u"Item 3", u"Item 0", u"Item 1", u"Item 4", u"Item 5"}));
  EXPECT_EQ(g_drops, (std::vector<std::pair<int64_t, int64_t>>{{2, 2}}));
  EXPECT_EQ(vxListTree_GetCurSel(l), 2);
  EXPECT_TRUE(g_sel.empty());
  // Escape ends a drag without dropping.
  MoveTo(h, 50, RowY(5));
  Down(h, 50, RowY(5));
  MoveTo(h, 50, RowY(1));
  Press(h, SDLK_ESCAPE);
  Up(h, 50, RowY(1));
  EXPECT_EQ(vxListTree_GetItemText(l, 5), u"Item 5");
}

bool g_acceptEdit = true;
bool OnEndEdit(VX_WIDGET*, int64_t, const std::u16string&) { return g_acceptEdit; }

SDL_Event TextEvent(VX_HOST* h, const char* text) {
  SDL_Event e{};
  e.type = SDL_EVENT_TEXT_INPUT;
  e.text.windowID = h->windowId;
  e.text.text = text;
  return e;
}

TEST_F(ListTree, LabelEditCommitsCancelsAndStaysOnItsRow) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* l = MakeList(h, 5);
  vxListTree_SetEndLabelEditCallback(l, OnEndEdit);
  g_acceptEdit = true;
  vxListTree_SetCurSel(l, 2);
  vxHost_SetFocus(h, vxListTree_GetRowsWidget(l));
  Press(h, SDLK_F2);  // label editing is off
  EXPECT_FALSE(vxListTree_IsEditing(l));
  vxListTree_EnableLabelEdit(l, true);
  Press(h, SDLK_F2);
  ASSERT_TRUE(vxListTree_IsEditing(l));
  Send(h, TextEvent(h, "Renamed"));  // replaces the selected text
  Press(h, SDLK_RETURN);
  EXPECT_FALSE(vxListTree_IsEditing(l));
  EXPECT_EQ(vxListTree_GetItemText(l, 2), u"Renamed");
  EXPECT_EQ(vxHost_Focus(h), vxListTree_GetRowsWidget(l));
  // Escape stores nothing.
  Press(h, SDLK_F2);
  Send(h, TextEvent(h, "Nope"));
  Press(h, SDLK_ESCAPE);
  EXPECT_EQ(vxListTree_GetItemText(l, 2), u"Renamed");
  // Rows inserted and deleted above an open edit: the text still lands on
  // the row it came from.
  EXPECT_TRUE(vxListTree_EditLabel(l, 3, 0));
  Send(h, TextEvent(h, "Third"));
  vxListTree_InsertString(l, 0, u"new top", 0, 0);
  vxListTree_InsertString(l, 0, u"newer top", 0, 0);
  vxListTree_DeleteItem(l, 1);
  EXPECT_EQ(vxListTree_GetEditingRow(l), 4);
  Press(h, SDLK_RETURN);
  EXPECT_EQ(vxListTree_GetItemText(l, 4), u"Third");
  EXPECT_EQ(vxListTree_GetItemText(l, 3), u"Renamed");
  EXPECT_EQ(vxListTree_GetItemText(l, 1), u"Item 0");
  // Deleting the edited row cancels the edit; the callback can refuse.
  vxListTree_EditLabel(l, 4, 0);
  vxListTree_DeleteItem(l, 4);
  EXPECT_FALSE(vxListTree_IsEditing(l));
  g_acceptEdit = false;
  vxListTree_EditLabel(l, 1, 0);
  Send(h, TextEvent(h, "Refused"));
  Press(h, SDLK_RETURN);
  EXPECT_EQ(vxListTree_GetItemText(l, 1), u"Item 0");
}

std::vector<int64_t> g_beginEdits;
std::vector<std::pair<int64_t, std::u16string>> g_endEdits;
bool OnBeginEdit(VX_WIDGET*, int64_t r) {
  g_beginEdits.push_back(r);
  return true;
}
bool OnEndEditRecord(VX_WIDGET*, int64_t r, const std::u16string& t) {
  g_endEdits.push_back({r, t});
  return true;
}

// Three columns of 120, 80 and (the fill column) 100 pixels over three rows
// with cells, label editing on and both edit callbacks recording.
VX_WIDGET* MakeColumnList(VX_HOST* h) {
  VX_WIDGET* l = MakeList(h, 3);
  vxListTree_AddColumn(l, u"Name", 120, 0, 0);
  vxListTree_AddColumn(l, u"Size", 80, 0, 0);
  vxListTree_AddColumn(l, u"Kind", 60, 0, 0);
  for (int64_t r = 0; r < 3; ++r) {
    vxListTree_SetCellText(l, r, 1, u"size " + std::u16string(1, static_cast<char16_t>(u'0' + r)));
    vxListTree_SetCellText(l, r, 2, u"kind " + std::u16string(1, static_cast<char16_t>(u'0' + r)));
  }
  vxListTree_ShowHeader(l, true);
  vxListTree_EnableLabelEdit(l, true);
  vxListTree_SetBeginLabelEditCallback(l, OnBeginEdit);
  vxListTree_SetEndLabelEditCallback(l, OnEndEditRecord);
  g_beginEdits.clear();
  g_endEdits.clear();
  return l;
}

// The edit column decides which cell F2 opens: the box lies over that
// header column (or, for column 0 and columns the header lacks, over the
// row text up to column 0's end), starts with that cell's text, and Enter
// writes that cell alone after asking the end callback.
TEST_F(ListTree, LabelEditOfTheEditColumnsCell) {
  struct Case {
    int64_t column;
    int32_t left, right;  // rows-area x of the box
    const char16_t* before;
    int64_t row;
  } cases[] = {
      {0, 0, 120, u"Item 1", 1},
      {1, 120, 200, u"size 1", 1},
      {2, 200, 300, u"kind 2", 2},
      {5, 0, 120, u"", 0},  // no such column: over the row text
  };
  for (const Case& c : cases) {
    VX_HOST* h = MakeHost();
    VX_WIDGET* l = MakeColumnList(h);
    vxListTree_SetEditColumn(l, c.column);
    vxListTree_SetCurSel(l, c.row);
    vxHost_SetFocus(h, vxListTree_GetRowsWidget(l));
    Press(h, SDLK_F2);
    ASSERT_TRUE(vxListTree_IsEditing(l)) << c.column;
    EXPECT_EQ(g_beginEdits, (std::vector<int64_t>{c.row})) << c.column;
    VX_WIDGET* box = vxListTree_GetEditBox(l);
    EXPECT_EQ(box->x, c.left) << c.column;
    EXPECT_EQ(box->x + box->width, c.right) << c.column;
    EXPECT_EQ(box->y, 22 * c.row) << c.column;
    EXPECT_EQ(box->height, 22) << c.column;
    EXPECT_EQ(vxTextBox_GetText(box), c.before) << c.column;
    if (c.column == 2) {
      vxHost_Render(h, true);
      Shot(h, "listtree_edit_cell");
    }
    Send(h, TextEvent(h, "new"));
    Press(h, SDLK_RETURN);
    EXPECT_FALSE(vxListTree_IsEditing(l)) << c.column;
    ASSERT_EQ(g_endEdits.size(), 1u) << c.column;
    EXPECT_EQ(g_endEdits[0].first, c.row);
    EXPECT_EQ(g_endEdits[0].second, u"new");
    for (int64_t col = 0; col <= 5; ++col) {
      std::u16string want = col == 0 ? u"Item " + std::u16string(1, static_cast<char16_t>(u'0' + c.row))
                            : col == 1 ? u"size " + std::u16string(1, static_cast<char16_t>(u'0' + c.row))
                            : col == 2 ? u"kind " + std::u16string(1, static_cast<char16_t>(u'0' + c.row))
                                       : u"";
      if (col == c.column) want = u"new";
      EXPECT_EQ(vxListTree_GetCellText(l, c.row, col), want) << "edit column " << c.column << ", cell " << col;
    }
    vxHost_Destroy(h);
  }
}

// A click on the current row opens the edit column's cell (ClickToEdit),
// Enter opens it too (EnterEdits); Escape closes it without asking the end
// callback or storing anything, and a click elsewhere commits.
TEST_F(ListTree, ClickAndEnterOpenTheCellEditEscapeCancels) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* l = MakeColumnList(h);
  vxListTree_SetEditColumn(l, 1);
  vxListTree_SetClickToEdit(l, true);
  const float rowsTop = 24;
  Click(h, 150, rowsTop + RowY(0));  // selects: not yet the current row
  EXPECT_FALSE(vxListTree_IsEditing(l));
  SDL_Delay(1);
  Click(h, 150, rowsTop + RowY(0));
  ASSERT_TRUE(vxListTree_IsEditing(l));
  EXPECT_EQ(vxListTree_GetEditBox(l)->x, 120);
  Send(h, TextEvent(h, "dropped"));
  Press(h, SDLK_ESCAPE);
  EXPECT_FALSE(vxListTree_IsEditing(l));
  EXPECT_TRUE(g_endEdits.empty());
  EXPECT_EQ(vxListTree_GetCellText(l, 0, 1), u"size 0");
  EXPECT_EQ(vxHost_Focus(h), vxListTree_GetRowsWidget(l));
  // Enter edits; a press on another row commits the open edit.
  vxListTree_SetEnterEdits(l, true);
  Press(h, SDLK_RETURN);
  ASSERT_TRUE(vxListTree_IsEditing(l));
  Send(h, TextEvent(h, "kept"));
  Click(h, 50, rowsTop + RowY(2));
  EXPECT_FALSE(vxListTree_IsEditing(l));
  EXPECT_EQ(vxListTree_GetCellText(l, 0, 1), u"kept");
  EXPECT_EQ(vxListTree_GetItemText(l, 0), u"Item 0");
  EXPECT_EQ(vxListTree_GetCurSel(l), 2);
}

// The edit box takes the tree's edit colours, at once while it is open,
// and the text inset counts the box's border.
TEST_F(ListTree, EditBoxColoursAndTextInset) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* l = MakeColumnList(h);
  vxListTree_SetEditTextInset(l, 6);
  ASSERT_TRUE(vxListTree_EditLabel(l, 1, 1));
  VX_WIDGET* box = vxListTree_GetEditBox(l);
  const VXTHEME_COLORS t = vxTheme_Current();
  VXTEXTBOX_COLORS c{};
  vxTextBox_GetColors(box, &c);
  EXPECT_EQ(c.BackColor, t.Surface);
  EXPECT_EQ(c.OuterBackColor, t.Surface);
  EXPECT_EQ(c.ForeColor, t.Text);
  EXPECT_EQ(c.FocusBorderColor, t.FocusRing);
  EXPECT_EQ(static_cast<VXTEXTBOX_STATE*>(box->state)->marginLeft, 6 - vxTextBox_GetBorderWidth(box));
  vxListTree_SetEditColors(l, 0xFF102030, 0xFFF0E0D0, 0xFF405060, 0xFF00FF00);
  vxTextBox_GetColors(box, &c);
  EXPECT_EQ(c.BackColor, 0xFF102030u);
  EXPECT_EQ(c.OuterBackColor, 0xFF102030u);
  EXPECT_EQ(c.ForeColor, 0xFFF0E0D0u);
  EXPECT_EQ(c.BorderColor, 0xFF405060u);
  EXPECT_EQ(c.FocusBorderColor, 0xFF00FF00u);
  vxHost_Render(h, true);
  const VXRECT inner{box->x + 3, 24 + box->y + 3, box->x + 12, 24 + box->y + 6};
  EXPECT_GT(CountColor(h, inner, 0xFF102030), 0) << "the box is painted in its new back colour";
}

std::vector<int64_t> g_tipColumns;
std::u16string OnTip(VX_WIDGET*, int64_t, int64_t col) {
  g_tipColumns.push_back(col);
  return u"tip";
}

// A row's tooltip is asked for with the header column under the pointer.
TEST_F(ListTree, RowTooltipsNameTheHoveredColumn) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* l = MakeColumnList(h);
  vxListTree_SetTooltipCallback(l, OnTip);
  g_tipColumns.clear();
  auto* s = static_cast<VXLISTTREE_STATE*>(l->state);
  VX_TOOLTIP* tip = vxTooltip_GetPopup(&s->basics.tooltip);
  ASSERT_NE(tip, nullptr);
  for (const float x : {50.0f, 150.0f, 250.0f}) {
    MoveTo(h, x, 24 + RowY(1));
    EXPECT_EQ(tip->textProc(tip, vxListTree_GetRowsWidget(l), 1), u"tip");
  }
  EXPECT_EQ(g_tipColumns, (std::vector<int64_t>{0, 1, 2}));
}

// Without a tooltip callback a row's tooltip is its own text only where the
// row cuts it: a short text shown whole gets none.
TEST_F(ListTree, ARowShowsItsTextAsATooltipOnlyWhenCut) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* l = MakeList(h, 0);
  const std::u16string longText(200, u'W');
  vxListTree_AddString(l, u"short", 0, 0);
  vxListTree_AddString(l, longText, 1, 0);
  auto* s = static_cast<VXLISTTREE_STATE*>(l->state);
  VX_TOOLTIP* tip = vxTooltip_GetPopup(&s->basics.tooltip);
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->textProc(tip, vxListTree_GetRowsWidget(l), 0), u"");
  EXPECT_EQ(tip->textProc(tip, vxListTree_GetRowsWidget(l), 1), longText);
}

// With a twisty font the expand column shows the program's glyph texts
// instead of the drawn chevrons.
TEST_F(ListTree, TwistyFontDrawsTheGlyphTexts) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* l = MakeList(h, 0);
  vxListTree_AddString(l, u"parent", 0, 0);
  vxListTree_InsertChild(l, 0, u"child", 0, 0);
  vxListTree_ShowTwisty(l, true);
  vxListTree_SetTwistyColor(l, 0xFFFF00FF);
  const VXRECT cell{0, 0, 16, 22};  // the parent's expand column
  struct Case {
    const char* name;
    bool font;
    const char16_t* expanded;
    int32_t minPixels, maxPixels;
  } cases[] = {
      {"chevron", false, u"", 1, 200},
      {"glyph text", true, u"W", 1, 200},
      {"empty glyph text", true, u"", 0, 0},
  };
  for (const Case& c : cases) {
    vxListTree_SetTwistyFont(l, c.font ? h->defaultFont : nullptr);
    vxListTree_SetTwistyGlyphs(l, c.expanded, u"");
    vxHost_Render(h, true);
    // Pixels tinted magenta, anti-aliased edges included.
    SDL_Surface* shot = Capture(h);
    int32_t n = 0;
    for (int32_t y = cell.top; y < cell.bottom; ++y)
      for (int32_t x = cell.left; x < cell.right; ++x) {
        const uint32_t px = vxScreenshot_Pixel(shot, x, y);
        n += static_cast<int32_t>((px >> 16) & 0xFF) > static_cast<int32_t>((px >> 8) & 0xFF) + 40;
      }
    SDL_DestroySurface(shot);
    EXPECT_GE(n, c.minPixels) << c.name;
    EXPECT_LE(n, c.maxPixels) << c.name;
  }
}

// The focus of a list is seen in both themes: the bar on the current row
// stands out from the row's fill, also where the row is selected in the
// focus colour itself (the light theme), and an empty list frames its rows
// while it has the focus.
TEST_F(ListTree, TheFocusIsSeenOnASelectedRowAndOnAnEmptyList) {
  struct Case {
    const char* theme;
    VXTHEME_COLORS colors;
  } cases[] = {{"light", vxTheme_Light()}, {"dark", vxTheme_Dark()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.theme);
    vxTheme_SetCurrent(&c.colors);
    VX_HOST* h = MakeHost();
    VX_WIDGET* l = MakeList(h, 3);
    Click(h, 50, RowY(1));  // selects row 1 and takes the focus
    ASSERT_EQ(vxListTree_GetCurSel(l), 1);
    ASSERT_EQ(vxHost_Focus(h), vxListTree_GetRowsWidget(l));
    vxHost_Render(h, true);
    const uint32_t bar = PixelAt(h, 0, static_cast<int32_t>(RowY(1)));
    const uint32_t fill = PixelAt(h, 150, static_cast<int32_t>(RowY(1)) - 8);
    EXPECT_GE(vxTheme_Contrast(bar | 0xFF000000u, fill | 0xFF000000u), 3.0) << std::hex << bar << " on " << fill;
    // Emptied while focused: the rows area is framed in the focus colour.
    vxListTree_Clear(l);
    vxHost_Render(h, true);
    ASSERT_EQ(vxHost_Focus(h), vxListTree_GetRowsWidget(l));
    EXPECT_EQ(PixelAt(h, 0, 100) | 0xFF000000u, c.colors.FocusRing | 0xFF000000u);
    EXPECT_EQ(PixelAt(h, 299, 100) | 0xFF000000u, c.colors.FocusRing | 0xFF000000u);
    EXPECT_EQ(PixelAt(h, 150, 100) | 0xFF000000u, c.colors.Window | 0xFF000000u);
    // Without the focus it is not.
    vxHost_SetFocus(h, nullptr);
    vxHost_Render(h, true);
    EXPECT_EQ(PixelAt(h, 0, 100) | 0xFF000000u, c.colors.Window | 0xFF000000u);
    Shot(h, std::string("listtree_focus_") + c.theme);
    vxHost_Destroy(h);
  }
}

std::vector<int64_t> g_columnClicks;
void OnColumnClick(VX_WIDGET*, int64_t c) { g_columnClicks.push_back(c); }

TEST_F(ListTree, ColumnsUnderTheHeader) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* l = MakeList(h, 3);
  vxListTree_AddColumn(l, u"Name", 120, 0, 0);
  vxListTree_AddColumn(l, u"Size", 80, 0, 0);
  vxListTree_SetCellText(l, 0, 1, u"12 KB");
  vxListTree_ShowHeader(l, true);
  vxListTree_SetColumnClickCallback(l, OnColumnClick);
  g_columnClicks.clear();
  EXPECT_EQ(vxListTree_GetRowsWidget(l)->y, 24);
  EXPECT_EQ(vxListTree_GetHeader(l)->height, 24);
  EXPECT_EQ(vxListTree_GetFillColumn(l), 1);
  Click(h, 150, 12);
  EXPECT_EQ(g_columnClicks, (std::vector<int64_t>{1}));
  // Rows start under the header now.
  Click(h, 50, 24 + RowY(1));
  EXPECT_EQ(vxListTree_GetCurSel(l), 1);
  vxHost_Render(h, true);
  Shot(h, "listtree_columns");
}

SDL_Event Wheel(VX_HOST* h, float x, float y, float dy) {
  SDL_Event e{};
  e.type = SDL_EVENT_MOUSE_WHEEL;
  e.wheel.windowID = h->windowId;
  e.wheel.y = dy;
  e.wheel.mouse_x = x;
  e.wheel.mouse_y = y;
  return e;
}

TEST_F(ListTree, WheelScrollsThreeRowsAndKeepsHalfNotches) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* l = MakeList(h, 15);
  Send(h, Wheel(h, 50, 50, -0.5f));
  EXPECT_EQ(vxListTree_GetTopItem(l), 0);
  Send(h, Wheel(h, 50, 50, -0.5f));
  EXPECT_EQ(vxListTree_GetTopItem(l), 3);
  Send(h, Wheel(h, 50, 50, -1.0f));
  EXPECT_EQ(vxListTree_GetTopItem(l), 5);  // at the end
  EXPECT_TRUE(vxScrollBar_IsScrollable(vxListTree_GetScrollBar(l)));
  EXPECT_TRUE(vxListTree_GetScrollBar(l)->visible);
}

}  // namespace listtree_test
}  // namespace ctltest
