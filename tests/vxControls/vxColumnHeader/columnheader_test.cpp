// ColumnHeader: fill column and minimum widths, divider drags reporting live
// and final widths, Escape restoring the start width, auto-size on double
// click and title clicks, through real SDL events.
#include "vxControls/vxColumnHeader/vxColumnHeader.h"

#include <vector>

#include "../vxControl/control_fixture.h"

namespace ctltest {
namespace columnheader_test {

using ColumnHeader = ControlTest;

// One record per width callback, in the order the callback passes its arguments, so a test can
// check how many reports came and whether each was live or final.
struct Width {
  int64_t idx, w;
  bool live;
};
std::vector<Width> g_widths;
std::vector<int64_t> g_clicks;
void OnWidth(VX_WIDGET*, int64_t i, int64_t w, bool live) { g_widths.push_back({i, w, live}); }
void OnClick(VX_WIDGET*, int64_t i) { g_clicks.push_back(i); }
// Answers 140 for any column; that differs from the starting 100, so a fit that took effect is
// visible.
int64_t AutoSize(VX_WIDGET*, int64_t) { return 140; }

VXRECT Rect(VX_WIDGET* h, int64_t i) {
  VXRECT r{};
  vxColumnHeader_GetColumnRect(h, i, &r);
  return r;
}

// Three columns of 100 put the dividers at x = 100 and 200. The logs are cleared last, so a test
// sees only the reports it causes itself.
VX_WIDGET* Make(VX_HOST* host, int32_t width) {
  VX_WIDGET* h = vxColumnHeader_Create(vxHost_Root(host), 8);
  vxWidget_SetBounds(h, 0, 0, width, 24);
  for (int i = 0; i < 3; ++i) vxColumnHeader_AddColumn(h, u"Name", 100, 0, 0);
  vxColumnHeader_SetWidthChangedCallback(h, OnWidth);
  vxColumnHeader_SetClickCallback(h, OnClick);
  g_widths.clear();
  g_clicks.clear();
  return h;
}

TEST_F(ColumnHeader, FillColumnAndMinimumWidths) {
  VX_HOST* host = MakeHost(500, 100);
  VX_WIDGET* h = Make(host, 500);
  // No fill column was set, yet the last one takes the rest: 500 - 100 - 100 = 300.
  EXPECT_EQ(Rect(h, 2).right - Rect(h, 2).left, 300);
  vxWidget_SetBounds(h, 0, 0, 150, 24);
  // Here 150 - 200 leaves nothing, so the fill column stops at 16 and ends at 216, past the
  // header's own edge.
  EXPECT_EQ(Rect(h, 2).right - Rect(h, 2).left, 16);
  EXPECT_EQ(Rect(h, 2).right, 216);
  vxColumnHeader_AddColumn(h, u"zero", 0, 0, 0);
  vxColumnHeader_SetFillColumn(h, -1);
  // A column added with width 0 gets 100.
  EXPECT_EQ(vxColumnHeader_GetColumnWidth(h, 3), 100);
  vxColumnHeader_InsertColumn(h, 0, u"narrow", 10, 0, 0);
  // The stored width stays 10, while the rectangle is laid out at the minimum of 16.
  EXPECT_EQ(vxColumnHeader_GetColumnWidth(h, 0), 10);
  EXPECT_EQ(Rect(h, 0).right, 16);
  EXPECT_FALSE(vxColumnHeader_SetFillColumn(h, 9));
}

TEST_F(ColumnHeader, DraggingADividerReportsLiveAndFinalWidths) {
  VX_HOST* host = MakeHost(500, 100);
  VX_WIDGET* h = Make(host, 500);
  MoveTo(host, 100, 12);
  EXPECT_EQ(h->cursorKind, VX_CURSOR_SIZEWE);
  Down(host, 100, 12);
  MoveTo(host, 130, 12);
  MoveTo(host, -200, 12);  // stops at the minimum
  Up(host, -200, 12);
  // Two moves and the release: the release reports again although the width is already 16.
  ASSERT_EQ(g_widths.size(), 3u);
  EXPECT_EQ(g_widths[0].w, 130);
  EXPECT_TRUE(g_widths[0].live);
  EXPECT_EQ(g_widths[1].w, 16);
  EXPECT_EQ(g_widths[2].w, 16);
  EXPECT_FALSE(g_widths[2].live);
  // Escape restores the start width.
  g_widths.clear();
  // The first drag left column 0 at 16, so its divider is now here.
  MoveTo(host, 16, 12);
  Down(host, 16, 12);
  MoveTo(host, 60, 12);
  // The header needs the focus for Escape to reach it while the button is still down.
  vxHost_SetFocus(host, h);
  Send(host, Key(host, true, SDLK_ESCAPE));
  EXPECT_EQ(vxColumnHeader_GetColumnWidth(h, 0), 16);
  EXPECT_FALSE(g_widths.back().live);
  Up(host, 60, 12);
}

TEST_F(ColumnHeader, DoubleClickFitsAndTitlesClick) {
  VX_HOST* host = MakeHost(500, 100);
  VX_WIDGET* h = Make(host, 500);
  SDL_Event down = Button(host, true, SDL_BUTTON_LEFT, 200, 12);
  // The click count of 2 makes this press a double click; x = 200 is the right divider of column
  // 1.
  down.button.clicks = 2;
  MoveTo(host, 200, 12);
  Send(host, down);
  Up(host, 200, 12);
  EXPECT_EQ(vxColumnHeader_GetColumnWidth(h, 1), 100);  // no auto-size callback
  vxColumnHeader_SetAutoSizeCallback(h, AutoSize);
  // The width stayed 100, so the divider is still at 200 and the same event hits it again.
  Send(host, down);
  Up(host, 200, 12);
  EXPECT_EQ(vxColumnHeader_GetColumnWidth(h, 1), 140);
  Click(host, 50, 12);
  MoveTo(host, 50, 12);
  Down(host, 50, 12);
  // Column 1 now spans 100 to 240, so 170 lies on its title, not on the pressed one.
  MoveTo(host, 170, 12);
  Up(host, 170, 12);  // released on another title
  EXPECT_EQ(g_clicks, (std::vector<int64_t>{0}));
  vxHost_Render(host, true);
  Shot(host, "columnheader");
}

}  // namespace columnheader_test
}  // namespace ctltest
