// The report design surface driven through real SDL events: layout and
// geometry, selecting, moving and resizing items, band heights and margins,
// placing tools, keys, the clipboard, reloading after an undo, preview, and
// screenshots of a grouped report in both themes.

#include <SDL3_image/SDL_image.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

#include "base/text.h"
#include "platform/fs.h"
#include "tests/design/reportdesigner/reportsurface_fixture.h"
#include "vxControls/vxHost/vxImage.h"
#include "vxControls/vxReportViewer/vxReportViewer.h"
#include "vxControls/vxScrollBar/vxScrollBar.h"
#include "vxControls/vxStatusBar/vxStatusBar.h"
#include "vxControls/vxTheme/vxTheme.h"

namespace rdtest {
namespace reportsurface_test {

float Mid(int32_t a, int32_t b) { return float(a + b) / 2; }

TEST_F(ReportSurfaceTest, LayoutFollowsTheBands) {
  MakeSurface();
  // Bands in display order, each strip at least one pixel, gutter of one column.
  ASSERT_EQ(surface.band_order.size(), 6u);
  EXPECT_EQ(ReportSurface_GutterWidth(&surface), 22);
  EXPECT_EQ(ReportSurface_PageLeft(&surface), 22 + 20 + 16);
  const VXRECT header = BandRect(u"reportHeader");
  EXPECT_EQ(header.top, 36);
  EXPECT_EQ(header.bottom, 36 + 40);
  EXPECT_EQ(header.left, 58 + 76);  // a margin of 56.69 points
  EXPECT_EQ(BandRect(u"pageHeader").top, header.bottom);
  EXPECT_EQ(surface.content_height, 36 + 40 + 27 + 27 + 21 + 24 + 27 + 16);
  const VXRECT title = ItemRect(u"title");
  EXPECT_EQ(title.left, header.left);
  EXPECT_EQ(title.top, header.top + 5);
  EXPECT_EQ(title.right, header.left + 400);
  // A report that does not load changes nothing.
  EXPECT_FALSE(ReportSurface_LoadText(&surface, u"format = 1\n[[band]]\nkind = 3\n"));
  EXPECT_EQ(surface.band_order.size(), 6u);
  EXPECT_TRUE(rec.texts.empty());
}

TEST_F(ReportSurfaceTest, HoverSetsCursorAndTooltipBand) {
  MakeSurface();
  const VXRECT d = BandRect(u"detail");
  MoveTo(float(d.right - 30), float(d.bottom));
  EXPECT_EQ(surface.canvas->cursorKind, 4);  // a band edge
  const VXRECT g = BandRect(u"groupFooter1");
  MoveTo(float(g.left), float(g.top + 10));
  EXPECT_EQ(surface.canvas->cursorKind, 3);  // the left margin guide
  const VXRECT t = ItemRect(u"fTotal");
  MoveTo(Mid(t.left, t.right), Mid(t.top, t.bottom));
  EXPECT_EQ(surface.canvas->cursorKind, 0);
  MoveTo(5, Mid(d.top, d.bottom));
  EXPECT_EQ(vxTooltip_GetItem(surface.tooltip.tooltip), vxReportDef_FindBand(Def(), u"detail"));
  MoveTo(400, Mid(d.top, d.bottom));
  EXPECT_EQ(vxTooltip_GetItem(surface.tooltip.tooltip), -1);
}

TEST_F(ReportSurfaceTest, ABandlessReportHasOneGutterColumn) {
  MakeSurface(900, 600, u"format = 1\n");
  EXPECT_EQ(ReportSurface_GutterWidth(&surface), 22);
  EXPECT_EQ(surface.content_height, 20 + 2 * 16);
  EXPECT_EQ(ReportSurface_BandAt(&surface, 100, 100), -1);
  Shot("bandless");
}

TEST_F(ReportSurfaceTest, NarrowSurfaceShowsBothScrollBars) {
  MakeSurface(500, 215);
  EXPECT_TRUE(surface.hscroll->enabled);
  EXPECT_TRUE(surface.vscroll->enabled);  // the horizontal bar made the height too small
  EXPECT_EQ(surface.canvas->width, 500 - 12);
}

// A band made very tall in its file (a slip of the keyboard in its height)
// still shows the left ruler's millimetre ticks wherever it is scrolled to.
TEST_F(ReportSurfaceTest, AVeryTallBandShowsItsRulerWhereverItIsScrolled) {
  MakeSurface(500, 300,
              u"format = 1\n[[band]]\nid = \"detail\"\nkind = \"detail\"\nheight = 1000000\n");
  const uint32_t tick = vxTheme_Current().TextDim & 0xFFFFFF;
  const int32_t column = ReportSurface_PageLeft(&surface) - 19;  // inside the shortest tick
  auto ticks = [&] {
    vxHost_Render(host, false);
    int32_t n = 0;
    for (int32_t y = 40; y < surface.canvas->height; ++y) n += (sdltest::PixelAt(host, column, y) & 0xFFFFFF) == tick;
    return n;
  };
  const int32_t atTop = ticks();
  EXPECT_GT(atTop, 40);  // a tick each millimetre, 3.78 pixels apart
  for (int64_t at : {int64_t(5000), int64_t(700000), int64_t(1333000)}) {
    SCOPED_TRACE(at);
    vxScrollBar_SetPos(surface.vscroll, at);
    Pump();
    EXPECT_NEAR(ticks(), atTop, 2);
  }
}

TEST_F(ReportSurfaceTest, ClickSelectsAndDragMovesAsOneChange) {
  MakeSurface();
  const VXRECT r = ItemRect(u"fCustomer");
  Click(Mid(r.left, r.right), Mid(r.top, r.bottom));
  EXPECT_EQ(surface.selected_items, ReportIdList{u"fCustomer"});
  EXPECT_TRUE(rec.texts.empty());
  // A press that moves 3 pixels or less changes nothing.
  Drag(Mid(r.left, r.right), Mid(r.top, r.bottom), Mid(r.left, r.right) + 3, Mid(r.top, r.bottom) + 3);
  EXPECT_TRUE(rec.texts.empty());
  // 40 pixels are 30 points, snapped to whole millimetres; y snaps as well.
  Drag(Mid(r.left, r.right), Mid(r.top, r.bottom), Mid(r.left, r.right) + 40, Mid(r.top, r.bottom));
  ASSERT_EQ(rec.texts.size(), 1u);
  EXPECT_FLOAT_EQ(Item(u"fCustomer").rect[0], 39.69f);
  EXPECT_FLOAT_EQ(Item(u"fCustomer").rect[1], 0);
  ASSERT_NE(LastText(), nullptr);
  EXPECT_FLOAT_EQ(last->items[size_t(vxReportDef_FindItem(last.get(), u"fCustomer"))].rect[0], 39.69f);
  // With Alt held the grid is ignored.
  const VXRECT r2 = ItemRect(u"fTotal");
  Drag(Mid(r2.left, r2.right), Mid(r2.top, r2.bottom), Mid(r2.left, r2.right) + 20, Mid(r2.top, r2.bottom) + 4,
       SDL_KMOD_LALT);
  ASSERT_EQ(rec.texts.size(), 2u);
  EXPECT_FLOAT_EQ(Item(u"fTotal").rect[0], 175);
  EXPECT_FLOAT_EQ(Item(u"fTotal").rect[1], 4);
}

// A press away from the primary item's handles used to start a resize of
// that item, so another item could not be dragged while one was selected.
TEST_F(ReportSurfaceTest, OnlyAHandleStartsAResize) {
  MakeSurface();
  const VXRECT total = ItemRect(u"fTotal");
  Click(Mid(total.left, total.right), Mid(total.top, total.bottom));
  ASSERT_EQ(surface.selected_items, ReportIdList{u"fTotal"});
  const VXRECT r = ItemRect(u"fCustomer");
  Drag(Mid(r.left, r.right), Mid(r.top, r.bottom), Mid(r.left, r.right) + 20, Mid(r.top, r.bottom), SDL_KMOD_LALT);
  EXPECT_FLOAT_EQ(Item(u"fCustomer").rect[0], 25);
  EXPECT_FLOAT_EQ(Item(u"fTotal").rect[2], 100);
  EXPECT_EQ(surface.selected_items, ReportIdList{u"fCustomer"});
  // A press on empty paper with a selection starts the rubber band instead.
  const VXRECT group = BandRect(u"groupHeader1");
  const VXRECT title = ItemRect(u"title");
  Drag(float(group.right - 5), float(group.top + 8), float(title.right - 10), float(title.bottom - 2));
  EXPECT_EQ(surface.selected_items, (ReportIdList{u"title", u"hTotal"}));
  EXPECT_EQ(rec.texts.size(), 1u);
}

TEST_F(ReportSurfaceTest, HandlesResizeThePrimaryItem) {
  MakeSurface();
  const VXRECT r = ItemRect(u"fTotal");
  Click(Mid(r.left, r.right), Mid(r.top, r.bottom));
  const int32_t item = vxReportDef_FindItem(Def(), u"fTotal");
  const VXRECT h4 = ReportSurface_HandleRect(&surface, item, 4);
  Drag(Mid(h4.left, h4.right), Mid(h4.top, h4.bottom), Mid(h4.left, h4.right) + 20,
       Mid(h4.top, h4.bottom) + 10, SDL_KMOD_LALT);
  ASSERT_EQ(rec.texts.size(), 1u);
  EXPECT_FLOAT_EQ(Item(u"fTotal").rect[2], 115);
  EXPECT_FLOAT_EQ(Item(u"fTotal").rect[3], 21.5f);
  // The left handle past the right edge stops at one point wide.
  const VXRECT h7 = ReportSurface_HandleRect(&surface, item, 7);
  Drag(Mid(h7.left, h7.right), Mid(h7.top, h7.bottom), Mid(h7.left, h7.right) + 400, Mid(h7.top, h7.bottom),
       SDL_KMOD_LALT);
  EXPECT_FLOAT_EQ(Item(u"fTotal").rect[2], 1);
  EXPECT_FLOAT_EQ(Item(u"fTotal").rect[0], 274);
}

// A handle dragged up or left past the band's origin stops the edge there,
// as a moved item stops; the opposite edge stays where it was.
TEST_F(ReportSurfaceTest, AHandleStopsAtTheBandsOrigin) {
  MakeSurface();
  const VXRECT r = ItemRect(u"fTotal");
  Click(Mid(r.left, r.right), Mid(r.top, r.bottom));
  const int32_t item = vxReportDef_FindItem(Def(), u"fTotal");
  struct Case {
    int32_t handle;
    bool up;  // else left, to the window's edge either way
    float rect[4];
  } cases[] = {
      {1, true, {160, 0, 100, 15}},
      {7, false, {0, 0, 260, 15}},
      {0, true, {0, 0, 260, 15}},
  };
  size_t changes = rec.texts.size();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handle);
    const VXRECT h = ReportSurface_HandleRect(&surface, item, c.handle);
    Drag(Mid(h.left, h.right), Mid(h.top, h.bottom), c.up ? Mid(h.left, h.right) : 1.0f,
         c.up ? 1.0f : Mid(h.top, h.bottom), SDL_KMOD_LALT);
    EXPECT_EQ(rec.texts.size(), ++changes);
    for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(Item(u"fTotal").rect[k], c.rect[k]) << k;
  }
}

TEST_F(ReportSurfaceTest, BandEdgeAndMarginDrags) {
  MakeSurface();
  const VXRECT d = BandRect(u"detail");
  const float x = float(d.right - 20);
  Drag(x, float(d.bottom), x, float(d.bottom + 20), SDL_KMOD_LALT);
  ASSERT_EQ(rec.texts.size(), 1u);
  EXPECT_FLOAT_EQ(Def()->bands[size_t(vxReportDef_FindBand(Def(), u"detail"))].height, 31);
  EXPECT_EQ(BandRect(u"detail").bottom - BandRect(u"detail").top, 41);
  EXPECT_EQ(BandRect(u"groupFooter1").top, BandRect(u"detail").bottom);
  const VXRECT d2 = BandRect(u"detail");
  Drag(x, float(d2.bottom), x, float(d2.bottom - 300));
  EXPECT_FLOAT_EQ(Def()->bands[size_t(vxReportDef_FindBand(Def(), u"detail"))].height, 1);
  // The left margin never goes negative; the right one leaves an inch.
  const VXRECT g = BandRect(u"groupFooter1");
  Drag(float(g.left), float(g.top + 10), float(g.left - 300), float(g.top + 10));
  EXPECT_FLOAT_EQ(Def()->margins[0], 0);
  const VXRECT g2 = BandRect(u"groupFooter1");
  Drag(float(g2.right), float(g2.top + 10), float(g2.right - 2000), float(g2.top + 10));
  EXPECT_NEAR(vxReportDef_ContentWidth(Def()), 72, 0.01);
  EXPECT_EQ(rec.texts.size(), 4u);
}

TEST_F(ReportSurfaceTest, PlacingTools) {
  MakeSurface();
  const VXRECT d = BandRect(u"detail");
  surface.tool = u"text";
  // Above every band nothing is placed and the tool stays armed.
  Click(float(d.left + 10), 25);
  EXPECT_EQ(surface.tool, u"text");
  Click(float(d.left + 300), float(d.top + 4));
  EXPECT_EQ(surface.tool, u"");
  ASSERT_EQ(rec.texts.size(), 1u);
  EXPECT_EQ(surface.selected_items, ReportIdList{u"text1"});
  EXPECT_EQ(Item(u"text1").band, u"detail");
  EXPECT_FLOAT_EQ(Item(u"text1").rect[0], 223.94f);
  EXPECT_FLOAT_EQ(Item(u"text1").rect[1], 2.83f);
  // A source field gets its label in the nearest header above.
  surface.tool = u"field:f|Orders|Total";
  const VXRECT d2 = BandRect(u"detail");
  Click(float(d2.left + 500), float(d2.top + 2));
  ASSERT_EQ(rec.texts.size(), 2u);
  EXPECT_EQ(Item(u"field1").expr, u"[Total]");
  EXPECT_EQ(Item(u"text2").band, u"groupHeader1");
  EXPECT_EQ(Item(u"text2").text, u"Total");
  surface.tool = u"field:p||Year";
  Click(float(d2.left + 500), float(d2.top + 2), SDL_KMOD_LSHIFT);
  EXPECT_EQ(Item(u"field2").expr, u"@Year");
}

TEST_F(ReportSurfaceTest, KeysNudgeDeleteAndEscape) {
  MakeSurface();
  const VXRECT r = ItemRect(u"fTotal");
  Click(Mid(r.left, r.right), Mid(r.top, r.bottom));
  Key(SDLK_RIGHT);
  EXPECT_FLOAT_EQ(Item(u"fTotal").rect[0], 162.83f);
  Key(SDLK_RIGHT, SDL_KMOD_LCTRL);
  EXPECT_FLOAT_EQ(Item(u"fTotal").rect[0], 162.93f);
  Key(SDLK_DOWN, SDL_KMOD_LSHIFT);
  EXPECT_FLOAT_EQ(Item(u"fTotal").rect[3], 16.83f);
  Key(SDLK_UP);
  EXPECT_FLOAT_EQ(Item(u"fTotal").rect[1], 0);  // never above the band
  EXPECT_EQ(rec.texts.size(), 4u);
  Key(SDLK_DELETE);
  EXPECT_LT(vxReportDef_FindItem(Def(), u"fTotal"), 0);
  EXPECT_EQ(rec.texts.size(), 5u);
  // Tab without a selection selects the first item, Shift+Tab the last.
  Key(SDLK_TAB);
  EXPECT_EQ(surface.selected_items, ReportIdList{u"title"});
  Key(SDLK_TAB, SDL_KMOD_LSHIFT);
  EXPECT_EQ(surface.selected_items, ReportIdList{u"count"});
  surface.tool = u"box";
  EXPECT_TRUE(ReportSurface_KeyDown(&surface, 27, 0));
  EXPECT_EQ(surface.tool, u"");
  EXPECT_EQ(surface.selected_items.size(), 1u);
  EXPECT_TRUE(ReportSurface_KeyDown(&surface, 27, 0));
  EXPECT_FALSE(ReportSurface_HasSelection(&surface));
  EXPECT_FALSE(ReportSurface_KeyDown(&surface, 27, 0));
}

TEST_F(ReportSurfaceTest, GutterSelectsBandsAndDeletesThem) {
  MakeSurface();
  const VXRECT d = BandRect(u"detail");
  Click(5, Mid(d.top, d.bottom));
  EXPECT_EQ(surface.selected_band, u"detail");
  EXPECT_EQ(ReportSurface_SelectionKey(&surface), u"band:detail");
  EXPECT_EQ(ReportSurface_TooltipText(nullptr, surface.canvas, vxReportDef_FindBand(Def(), u"detail")),
            u"detail (detail:Orders)");
  EXPECT_EQ(ReportSurface_TooltipText(nullptr, surface.canvas, vxReportDef_FindBand(Def(), u"groupHeader1")),
            u"group_header (groupHeader1:Orders, [Customer])");
  Key(SDLK_DELETE);
  EXPECT_LT(vxReportDef_FindBand(Def(), u"detail"), 0);
  EXPECT_LT(vxReportDef_FindItem(Def(), u"fCustomer"), 0);
  EXPECT_EQ(surface.band_order.size(), 5u);
  EXPECT_EQ(rec.texts.size(), 1u);
  // Adding a band selects it.
  EXPECT_TRUE(ReportSurface_AddBand(&surface, u"detail"));
  EXPECT_EQ(surface.selected_band, u"detail");
  EXPECT_FALSE(ReportSurface_AddBand(&surface, u"detail"));
  EXPECT_EQ(rec.texts.size(), 2u);
}

TEST_F(ReportSurfaceTest, ReloadAfterUndoKeepsWhatStillExists) {
  MakeSurface();
  const VXRECT r = ItemRect(u"fTotal");
  Click(Mid(r.left, r.right), Mid(r.top, r.bottom));
  const VXRECT c = ItemRect(u"fCustomer");
  Click(Mid(c.left, c.right), Mid(c.top, c.bottom), SDL_KMOD_LSHIFT);
  EXPECT_EQ(surface.selected_items, (ReportIdList{u"fCustomer", u"fTotal"}));
  Key(SDLK_DELETE);
  ASSERT_EQ(rec.texts.size(), 1u);
  // The host undoes: the original text comes back, and the items exist again.
  ASSERT_TRUE(ReportSurface_LoadText(&surface, kGroupedReport));
  EXPECT_EQ(rec.texts.size(), 1u);
  EXPECT_GE(vxReportDef_FindItem(Def(), u"fTotal"), 0);
  ReportSurface_SelectAll(&surface);
  ASSERT_TRUE(ReportSurface_LoadText(&surface, rec.texts[0]));
  for (const std::u16string& id : surface.selected_items) EXPECT_GE(vxReportDef_FindItem(Def(), id), 0);
  EXPECT_FALSE(ReportSurface_IsSelected(&surface, u"ftotal"));
  EXPECT_TRUE(ReportSurface_IsSelected(&surface, u"TITLE"));
}

TEST_F(ReportSurfaceTest, ClipboardAndContextClick) {
  MakeSurface();
  const VXRECT r = ItemRect(u"fCustomer");
  Click(Mid(r.left, r.right), Mid(r.top, r.bottom));
  ReportSurface_Copy(&surface);
  EXPECT_TRUE(ReportSurface_CanPaste(&surface));
  ReportSurface_Paste(&surface);
  ASSERT_EQ(rec.texts.size(), 1u);
  EXPECT_EQ(surface.selected_items, ReportIdList{u"fCustomer1"});
  EXPECT_EQ(Item(u"fCustomer1").band, u"detail");
  EXPECT_FLOAT_EQ(Item(u"fCustomer1").rect[0], 12.83f);
  vxClipboard_SetText(u"plain text");
  EXPECT_FALSE(ReportSurface_CanPaste(&surface));
  // A right click on a selected item keeps the whole selection.
  ReportSurface_SelectAll(&surface);
  const VXRECT t = ItemRect(u"hTotal");
  MoveTo(Mid(t.left, t.right), Mid(t.top, t.bottom));
  Down(Mid(t.left, t.right), Mid(t.top, t.bottom), SDL_BUTTON_RIGHT);
  Up(Mid(t.left, t.right), Mid(t.top, t.bottom), SDL_BUTTON_RIGHT);
  EXPECT_EQ(surface.selected_items.size(), Def()->items.size());
  EXPECT_EQ(rec.menus, 1);
  // Aligning the selection's tops to the primary item is one change.
  ReportSurface_Align(&surface, 3);
  EXPECT_EQ(rec.texts.size(), 2u);
}

TEST_F(ReportSurfaceTest, PropertyChangesKeepTheSelection) {
  MakeSurface();
  ReportSurface_SelectItem(&surface, u"fTotal");
  EXPECT_EQ(ReportSurface_SetProperty(&surface, u"item:fTotal", u"id", u"amount"), u"");
  EXPECT_EQ(surface.selected_items, ReportIdList{u"amount"});
  ASSERT_EQ(rec.texts.size(), 1u);
  // A colour the reader refuses is undone and its first message returned.
  const std::u16string message = ReportSurface_SetProperty(&surface, u"item:amount", u"fore", u"red");
  EXPECT_NE(message, u"");
  EXPECT_EQ(message.find(u'\n'), std::u16string::npos);
  EXPECT_EQ(Item(u"amount").fore, u"");
  EXPECT_EQ(ReportSurface_SetProperty(&surface, u"band:detail", u"height", u"1e3"), u"a number, please");
  EXPECT_EQ(rec.texts.size(), 1u);
  EXPECT_EQ(surface.selected_items, ReportIdList{u"amount"});
}

TEST_F(ReportSurfaceTest, WithoutADefinitionNothingHappens) {
  MakeSurface(400, 300, u"");
  EXPECT_FALSE(ReportSurface_KeyDown(&surface, 9, 0));
  Click(100, 100);
  EXPECT_EQ(ReportSurface_SetPreview(&surface, true), u"?");
  EXPECT_TRUE(rec.texts.empty());
  Shot("empty");
}

TEST_F(ReportSurfaceTest, AParentDestroyedFirstLeavesNoDanglingWidgets) {
  MakeSurface();
  ReportSurface_SetPreview(&surface, true);
  vxWidget_Destroy(surface.outer);
  EXPECT_EQ(surface.canvas, nullptr);
  EXPECT_EQ(surface.viewer, nullptr);
  ReportSurface_Destroy(&surface);  // safe after the widgets went
  EXPECT_EQ(surface.def, nullptr);
}

TEST_F(ReportSurfaceTest, PreviewShowsTheMadeUpRows) {
  MakeSurface();
  EXPECT_EQ(ReportSurface_SetPreview(&surface, true), u"");
  ASSERT_NE(surface.viewer, nullptr);
  EXPECT_TRUE(surface.preview);
  EXPECT_FALSE(surface.canvas->enabled);
  EXPECT_NE(vxReportViewer_GetDoc(surface.viewer), nullptr);
  ReportSurface_SetPreview(&surface, false);
  EXPECT_FALSE(surface.preview);
  EXPECT_TRUE(surface.canvas->enabled);
  EXPECT_EQ(surface.preview_def, nullptr);
}

// An SQLite source whose design database is nowhere to be found shows
// made-up rows, and the preview and the host's status bar say so.
TEST_F(ReportSurfaceTest, PreviewSaysWhenItShowsSampleRowsForWantOfADatabase) {
  MakeSurface(900, 600,
              u"format = 1\n[[source]]\nname = \"Items\"\nkind = \"sqlite\"\nsql = \"select name from items\"\n"
              u"design_db = \"items.db\"\n[[source.field]]\nname = \"name\"\n"
              u"[[band]]\nid = \"d\"\nkind = \"detail\"\nsource = \"Items\"\n"
              u"[[item]]\nid = \"n\"\nband = \"d\"\nkind = \"field\"\nexpr = \"[name]\"\nrect = [0, 0, 100, 14]\n");
  surface.report_path = u"/nonexistent/rptItems/rptItems.vxreport";
  EXPECT_EQ(ReportSurface_SetPreview(&surface, true), u"sample rows: no design database found");
  ASSERT_NE(surface.viewer, nullptr);
  EXPECT_NE(vxReportViewer_GetDoc(surface.viewer), nullptr);
  EXPECT_EQ(vxStatusBar_GetPanelText(vxReportViewer_StatusBar(surface.viewer), 2),
            u"sample rows: no design database found");
  ReportSurface_SetPreview(&surface, false);
}

// A design database's query that never ends would hold the window for as
// long as the guard lets it run. While it runs the window is drawn again,
// an Escape typed meanwhile stops it, and the preview says why its rows
// end there.
TEST_F(ReportSurfaceTest, EscapeStopsAnEndlessPreviewQueryAndThePreviewSaysSo) {
  const auto folder = std::filesystem::path(::testing::TempDir()) / ("endlessdb_" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  sqlite3* made = nullptr;
  ASSERT_EQ(sqlite3_open((folder / "endless.db").string().c_str(), &made), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(made, "create table t( x integer )", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(made);
  MakeSurface(900, 600,
              u"format = 1\n[[source]]\nname = \"Counts\"\nkind = \"sqlite\"\n"
              u"sql = \"With Recursive c(x) As (Select 1 Union All Select x + 1 From c) Select x From c Where x < 0\"\n"
              u"design_db = \"endless.db\"\n[[source.field]]\nname = \"x\"\nkind = \"int\"\n"
              u"[[band]]\nid = \"d\"\nkind = \"detail\"\nsource = \"Counts\"\n"
              u"[[item]]\nid = \"n\"\nband = \"d\"\nkind = \"field\"\nexpr = \"[x]\"\nrect = [0, 0, 100, 14]\n");
  surface.report_path = vx::Utf16FromUtf8((folder / "rptEndless.vxreport").string());

  // The user presses Escape while the UI thread is busy with the query.
  const uint32_t window = host->windowId;
  std::thread typist([window] {
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    for (bool down : {true, false}) {
      SDL_Event e = sdltest::KeyEvent(window, down, SDLK_ESCAPE);
      SDL_PushEvent(&e);
    }
  });
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  int64_t longestMs = 0;
  int32_t framesInLongest = 0;
  auto timed = [&](auto&& step) {
    const int32_t frames = host->framesPresented;
    const auto t0 = Clock::now();
    step();
    const int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0).count();
    if (ms > longestMs) {
      longestMs = ms;
      framesInLongest = host->framesPresented - frames;
    }
  };
  timed([&] { ReportSurface_SetPreview(&surface, true); });
  VX_PRINTDOC* doc = surface.viewer ? vxReportViewer_GetDoc(surface.viewer) : nullptr;
  while (doc && !vxPrintDoc_IsComplete(doc) && Clock::now() - start < std::chrono::seconds(20)) {
    timed([&] { Pump(); });
    SDL_Delay(2);
  }
  const int64_t totalMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
  typist.join();
  Pump();
  ASSERT_NE(doc, nullptr);
  EXPECT_TRUE(vxPrintDoc_IsComplete(doc));
  // The query held the UI thread in one call, and the window was drawn
  // again and again meanwhile; Escape ended it long before the guard's 10 s.
  EXPECT_GE(longestMs, 600);
  EXPECT_GE(framesInLongest, 5) << "in " << longestMs << " ms";
  EXPECT_LT(totalMs, 5000);
  const std::u16string says = u"the report's data could not be read to the end: the query was stopped by the user";
  EXPECT_NE(vxPrintDoc_Messages(doc).find(says), std::u16string::npos) << vx::Utf8FromUtf16(vxPrintDoc_Messages(doc));
  const std::u16string status = vxStatusBar_GetPanelText(vxReportViewer_StatusBar(surface.viewer), 2);
  EXPECT_NE(status.find(says), std::u16string::npos) << vx::Utf8FromUtf16(status);
  ReportSurface_SetPreview(&surface, false);
  std::filesystem::remove_all(folder);
}

// A picture on every row of the preview is decoded once for the whole
// document, and one too large to decode is not drawn, with the preview's
// status bar saying why.
TEST_F(ReportSurfaceTest, PreviewDecodesAPictureOnceAndSaysWhyOneIsNotDrawn) {
  const auto folder = std::filesystem::path(::testing::TempDir()) / ("pictures_" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  SDL_Surface* logo = SDL_CreateSurface(40, 20, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(logo, nullptr);
  ASSERT_TRUE(IMG_SavePNG(logo, (folder / "logo.png").string().c_str())) << SDL_GetError();
  SDL_DestroySurface(logo);
  // The PNG mark and a header that says 66,666,667 x 3 pixels, then nothing.
  std::string wide("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\x03\xf9\x40\xab\0\0\0\x03\x08\x02\0\0\0", 29);
  wide += std::string(64, '\0');
  ASSERT_TRUE(vx::WriteAtomic((folder / "wide.png").string(), wide).Ok());
  const std::string text =
      "format = 1\n[[source]]\nname = \"Rows\"\n[[source.field]]\nname = \"n\"\nkind = \"int\"\n"
      "[[band]]\nid = \"d\"\nkind = \"detail\"\nsource = \"Rows\"\nheight = 40\n"
      "[[item]]\nid = \"logo\"\nband = \"d\"\nkind = \"image\"\ntext = \"" + (folder / "logo.png").string() +
      "\"\nrect = [0, 0, 80, 40]\n"
      "[[item]]\nid = \"wide\"\nband = \"d\"\nkind = \"image\"\ntext = \"" + (folder / "wide.png").string() +
      "\"\nrect = [100, 0, 80, 40]\n";
  MakeSurface(900, 600, vx::Utf16FromUtf8(text));
  surface.report_path = vx::Utf16FromUtf8((folder / "rptPictures.vxreport").string());
  EXPECT_EQ(ReportSurface_SetPreview(&surface, true), u"");
  VX_PRINTDOC* doc = surface.viewer ? vxReportViewer_GetDoc(surface.viewer) : nullptr;
  ASSERT_NE(doc, nullptr);
  while (GeneratePages(doc, 100)) {
  }
  Pump();
  ASSERT_EQ(doc->Images.size(), 1u) << "the logo of every row is one picture";
  EXPECT_EQ(doc->Images[0].Surface->w, 40);
  int32_t drawn = 0;
  for (const StoredPage& page : doc->Pages)
    for (const PageOp& op : page.Ops) drawn += op.Kind == PageOpKind::Image;
  EXPECT_EQ(drawn, 5) << "the logo is drawn on each of the 5 sample rows";
  const std::u16string status = vxStatusBar_GetPanelText(vxReportViewer_StatusBar(surface.viewer), 2);
  EXPECT_EQ(status, u"Warnings: image not drawn: wide.png: 66666667 x 3 pixels, more than an image may have");
  ReportSurface_SetPreview(&surface, false);
  std::filesystem::remove_all(folder);
}

TEST_F(ReportSurfaceTest, ScreenshotsInBothThemes) {
  for (bool dark : {true, false}) {
    const VXTHEME_COLORS theme = dark ? vxTheme_Dark() : vxTheme_Light();
    vxTheme_SetCurrent(&theme);
    if (!host) MakeSurface();
    ReportSurface_SelectItem(&surface, u"fTotal");
    ReportSurface_ToggleItem(&surface, u"fCustomer");
    Pump();
    const std::string name = dark ? "dark" : "light";
    Shot("design_" + name);
    // The paper strip shows in the theme's paper colour.
    const VXRECT g = BandRect(u"groupFooter1");
    const uint32_t paper = dark ? 0xFFC9C9C6u : 0xFFFFFFFFu;
    EXPECT_EQ(sdltest::PixelAt(host, g.left + 5, g.bottom - 4) | 0xFF000000u, paper);
    ReportSurface_SelectBand(&surface, u"groupHeader1");
    Pump();
    Shot("design_band_" + name);
    EXPECT_EQ(ReportSurface_SetPreview(&surface, true), u"");
    Pump();
    Shot("preview_" + name);
    ReportSurface_SetPreview(&surface, false);
    Pump();
  }
}

}  // namespace reportsurface_test
}  // namespace rdtest
