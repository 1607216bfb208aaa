// Start page: row and shortcut geometry, hover and keyboard highlight,
// activation by click (press and release on the same row) and by keys,
// and row replacement, through real SDL events.
#include "panels/start_page.h"

#include <cstdlib>
#include <vector>

#include "panel_fixture.h"

namespace paneltest {
namespace start_page_test {

// Drives a real start page widget inside the shared panel fixture and checks what it reports back.
// The page calls a plain function pointer on activation, so the command ids it sends gather in
// this global list, which the tests compare with the ids of the rows they aimed at. SetUp builds,
// sizes, shows and fills one page of five rows; the tests then take row rectangles from the page's
// own geometry functions and send pointer or key events at them. Layout must therefore be in place
// before a click is aimed.
std::vector<int32_t> g_commands;
void OnActivate(vx::MainWindow*, int32_t id) { g_commands.push_back(id); }

// The ids deliberately differ from the row indexes (row 1 carries 13, row 2 carries 3), so a page
// that sent the index instead of the id would fail. The last row has no keys, which covers the
// empty shortcut.
std::vector<vx::StartPageRow> FiveRows() {
  struct Spec {
    int32_t glyph;
    const char16_t* caption;
    std::vector<std::u16string> keys;
    int32_t id;
  } specs[] = {
      {0xE4DB, u"New File", {u"Ctrl", u"N"}, 1},
      {0xF79F, u"Keyboard Shortcuts", {u"Ctrl", u"Shift", u"P"}, 13},
      {0xF47E, u"Open Recent", {u"Ctrl", u"R"}, 3},
      {0xE4E6, u"Open File", {u"Ctrl", u"O"}, 2},
      {0xF6A9, u"Show Settings", {}, 11},
  };
  std::vector<vx::StartPageRow> rows;
  for (const Spec& s : specs) {
    vx::StartPageRow r;
    r.Glyph = s.glyph;
    r.Caption = s.caption;
    r.Keys = s.keys;
    // The count is stored apart from the keys and must agree with them.
    r.KeyCount = static_cast<int32_t>(s.keys.size());
    r.CommandId = s.id;
    rows.push_back(r);
  }
  return rows;
}

class StartPageTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    // The list outlives each fixture, so ids left by an earlier test have to go.
    g_commands.clear();
    vx::CreateStartPage(&page_, Client(), 115, nullptr);
    ASSERT_NE(page_.Node, nullptr);
    page_.OnActivate = OnActivate;
    page_.BackColor = 0xFF101010;
    // At 0, 0 the row rectangles can be passed to the event helpers without an offset.
    vxWidget_SetBounds(page_.Node, 0, 0, 640, 400);
    // A page starts hidden, so it has to be shown before it can be drawn or hit.
    vxWidget_SetVisible(page_.Node, true);
    vx::SetStartPageRows(&page_, FiveRows());
    Pump();
  }
  // Takes the value unchecked, so only indexes of existing rows may be passed.
  VXRECT Row(int32_t i) { return vx::StartPageRowRect(&page_, i).Value(); }
  static float Mid(int32_t a, int32_t b) { return static_cast<float>((a + b) / 2); }
  void ClickRow(int32_t i) {
    const VXRECT r = Row(i);
    Click(Host(), Mid(r.left, r.right), Mid(r.top, r.bottom));
  }
  vx::StartPage page_;
};

TEST_F(StartPageTest, CreatedHiddenAsATabStopWithNoRowChosen) {
  // The fixture's page has already been shown and filled, so the initial state needs a new one.
  vx::StartPage fresh;
  vx::CreateStartPage(&fresh, Client(), 115, nullptr);
  EXPECT_FALSE(fresh.Node->visible);
  EXPECT_TRUE(fresh.Node->tabStop);
  EXPECT_EQ(fresh.Node->id, 115);
  EXPECT_EQ(fresh.HotRow, -1);
  EXPECT_EQ(fresh.CurrentRow, -1);
  EXPECT_EQ(fresh.PressedRow, -1);
}

TEST_F(StartPageTest, RowsAreACentredBlockOf36PixelRows) {
  const int32_t n = 5;
  for (int32_t i = 0; i < n; ++i) {
    const VXRECT r = Row(i);
    EXPECT_EQ(r.bottom - r.top, 36);
    // Five rows take 180 of the 400 pixels, so row 0 starts at 110 and row 4 ends at 290.
    EXPECT_EQ(r.top, (400 - n * 36) / 2 + i * 36);
    EXPECT_EQ(r.left, Row(0).left);
    EXPECT_EQ(r.right, Row(0).right);
  }
  const VXRECT r = Row(0);
  // A centred row has left + right equal to 640; one pixel is allowed for an odd remainder.
  EXPECT_LE(std::abs((r.left + r.right) - 640), 1);
  // Shortcut caps: right-aligned 10 in from the row's right, 22 high, centred.
  const VXRECT s = vx::StartPageShortcutRect(&page_, 1).Value();
  EXPECT_EQ(s.right, Row(1).right - 10);
  EXPECT_EQ(s.bottom - s.top, 22);
  EXPECT_EQ(s.top, (Row(1).top + Row(1).bottom) / 2 - 11);
  // Three caps are wider than two; each cap is at least 22 wide with 16 between.
  const VXRECT s0 = vx::StartPageShortcutRect(&page_, 0).Value();
  EXPECT_GT(s.right - s.left, s0.right - s0.left);
  EXPECT_GE(s0.right - s0.left, 22 + 16 + 22);
  EXPECT_EQ(vx::StartPageShortcutRect(&page_, 4).Value().left, Row(4).right - 10);  // no keys: empty
}

TEST_F(StartPageTest, GeometryFailsOutsideTheRowsAndWithoutANode) {
  EXPECT_FALSE(vx::StartPageRowRect(&page_, -1));
  EXPECT_FALSE(vx::StartPageRowRect(&page_, 5));
  EXPECT_FALSE(vx::StartPageShortcutRect(&page_, 5));
  vx::StartPage none;
  // With rows present, index 0 is valid, so only the null node can make the call fail.
  none.Rows = FiveRows();
  EXPECT_FALSE(vx::StartPageRowRect(&none, 0));
}

TEST_F(StartPageTest, ANarrowWindowOverhangsBothEdgesAlike) {
  vxWidget_SetBounds(page_.Node, 0, 0, 120, 400);
  const VXRECT r = Row(0);
  EXPECT_LT(r.left, 0);
  EXPECT_GT(r.right, 120);
  // Compares the overhang on each side: a row from -40 to 160 would stick out 40 both ways.
  EXPECT_LE(std::abs(-r.left - (r.right - 120)), 1);
}

TEST_F(StartPageTest, ClickActivatesOnlyWhenPressAndReleaseHitTheSameRow) {
  ClickRow(2);
  EXPECT_EQ(g_commands, std::vector<int32_t>{3});
  // One press starts on row 0, the other above all rows at 5, 5; both are released on row 1, and
  // neither may activate it.
  struct Case {
    VXPOINT down, up;
  } cases[] = {
      {{(Row(0).left + Row(0).right) / 2, Row(0).top + 5}, {(Row(1).left + Row(1).right) / 2, Row(1).top + 5}},
      {{5, 5}, {(Row(1).left + Row(1).right) / 2, Row(1).top + 5}},
  };
  for (const Case& c : cases) {
    Down(Host(), static_cast<float>(c.down.x), static_cast<float>(c.down.y));
    Up(Host(), static_cast<float>(c.up.x), static_cast<float>(c.up.y));
    EXPECT_EQ(page_.PressedRow, -1);
  }
  // Still only the id from the first click.
  EXPECT_EQ(g_commands.size(), 1u);
  EXPECT_EQ(vxHost_Focus(Host()), page_.Node);  // a press takes the focus
  page_.OnActivate = nullptr;
  ClickRow(0);  // no callback: nothing happens
  EXPECT_EQ(g_commands.size(), 1u);
}

TEST_F(StartPageTest, KeysMoveWithWrapAndActivateTheCurrentRow) {
  vxHost_SetFocus(Host(), page_.Node);
  Press(Host(), SDLK_RETURN);  // no current row: nothing
  EXPECT_TRUE(g_commands.empty());
  Press(Host(), SDLK_UP);  // none: the last row
  EXPECT_EQ(page_.CurrentRow, 4);
  Press(Host(), SDLK_DOWN);  // from the last: the first
  EXPECT_EQ(page_.CurrentRow, 0);
  Press(Host(), SDLK_UP);  // from the first: the last
  EXPECT_EQ(page_.CurrentRow, 4);
  Press(Host(), SDLK_DOWN);
  Press(Host(), SDLK_DOWN);
  // From row 4 the two presses go to 0, then 1, whose id is 13.
  EXPECT_EQ(page_.CurrentRow, 1);
  for (SDL_Keycode k : {SDLK_RETURN, SDLK_SPACE, SDLK_KP_ENTER}) Press(Host(), k);
  EXPECT_EQ(g_commands, (std::vector<int32_t>{13, 13, 13}));
}

TEST_F(StartPageTest, KeysAreIgnoredWithoutRows) {
  vx::SetStartPageRows(&page_, {});
  vxHost_SetFocus(Host(), page_.Node);
  Press(Host(), SDLK_DOWN);
  EXPECT_EQ(page_.CurrentRow, -1);
}

TEST_F(StartPageTest, FewerRowsClearTheCurrentRowAndTheHotRow) {
  page_.CurrentRow = 4;
  page_.HotRow = 2;
  std::vector<vx::StartPageRow> rows = FiveRows();
  // Leaves the count at five, showing that the hot row is cleared even when no row goes away.
  rows.resize(5);
  vx::SetStartPageRows(&page_, rows);
  EXPECT_EQ(page_.CurrentRow, 4);  // still in range: kept
  EXPECT_EQ(page_.HotRow, -1);
  // Index 4 no longer exists among three rows, so the current row falls back to -1.
  rows.resize(3);
  vx::SetStartPageRows(&page_, rows);
  EXPECT_EQ(page_.CurrentRow, -1);
}

TEST_F(StartPageTest, HoverHighlightWinsOverTheKeyboardRow) {
  const uint32_t hot = vxTheme_Current().SurfaceHot;
  vxHost_SetFocus(Host(), page_.Node);
  Press(Host(), SDLK_DOWN);  // current row 0
  const VXRECT r0 = Row(0), r3 = Row(3);
  // Focused, no pointer over a row: the current row is highlighted.
  EXPECT_GT(CountColor(Host(), r0, hot), 100);
  MoveTo(Host(), Mid(r3.left, r3.right), Mid(r3.top, r3.bottom));
  EXPECT_EQ(page_.HotRow, 3);
  EXPECT_EQ(page_.Node->cursorKind, VX_CURSOR_HAND);
  EXPECT_GT(CountColor(Host(), r3, hot), 100);
  // Not one highlighted pixel may remain on row 0, though it is still the current row.
  EXPECT_EQ(CountColor(Host(), r0, hot), 0);
  Shot(Host(), "start_page");
  // Inside the page but above the first row, which starts at 110.
  MoveTo(Host(), 3, 3);
  EXPECT_EQ(page_.HotRow, -1);
  EXPECT_EQ(page_.Node->cursorKind, VX_CURSOR_ARROW);
  // The mask drops alpha, leaving the colour part of the BackColor given in SetUp.
  EXPECT_EQ(PixelAt(Host(), 3, 3) & 0xFFFFFF, 0x101010u);
}

}  // namespace start_page_test
}  // namespace paneltest
