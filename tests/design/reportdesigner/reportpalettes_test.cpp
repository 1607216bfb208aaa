// The report designer's palette frame around a real design surface in the
// offscreen driver: its two sides and their lists, picks made with the
// mouse and the keyboard, the layout in the pane, the edge and inner
// splitters, floating and docking, hiding, and refreshes that rebuild only
// what changed.

#include "design/reportdesigner/reportpalettes.h"

#include "design/reportdesigner/reportsurface.h"
#include "tests/design/reportdesigner/reportdialogs_fixture.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxToolbar/vxToolbar.h"

namespace rdlgtest {
namespace reportpalettes_test {

constexpr char16_t kShop[] =
    u"format = 1\n"
    u"[report]\ntitle = \"Shop\"\n"
    u"[[parameter]]\nname = \"MinAmt\"\ntype = \"int\"\n"
    u"[[source]]\nname = \"Orders\"\n"
    u"[[source.field]]\nname = \"Customer\"\n"
    u"[[source.field]]\nname = \"Amount\"\nkind = \"int\"\n"
    u"[[band]]\nid = \"pageHeader\"\nkind = \"page_header\"\n"
    u"[[band]]\nid = \"detail\"\nkind = \"detail\"\nsource = \"Orders\"\n"
    u"[[item]]\nid = \"fAmount\"\nband = \"detail\"\nkind = \"field\"\nexpr = \"[Amount]\"\n";

struct Calls {
  std::vector<std::u16string> status, dialogs;
  int32_t floats = 0, relayouts = 0, menus = 0, forwarded = 0;
  int32_t menuX = 0, menuY = 0;
};

ReportPalettes* g_palettes = nullptr;

class ReportPalettesTest : public ReportDialogTest {
 protected:
  void SetUp() override {
    ReportDialogTest::SetUp();
    Start(owner);
  }
  void Start(VX_FORM* mainForm) {
    main = mainForm;
    ASSERT_TRUE(ReportSurface_Create(&surface, vxForm_Widget(main), 77));
    ASSERT_TRUE(ReportSurface_LoadText(&surface, kShop));
    surface.selection_data = &calls;
    surface.on_selection = [](void* data) { ++static_cast<Calls*>(data)->forwarded; };
    InitReportPalettes(&palettes, main, &calls);
    g_palettes = &palettes;
    palettes.status = [](void* o, std::u16string_view t) { static_cast<Calls*>(o)->status.emplace_back(t); };
    palettes.dialog = [](void* o, std::u16string_view k, std::u16string_view key, std::u16string_view n) {
      static_cast<Calls*>(o)->dialogs.push_back(std::u16string(k) + u"|" + std::u16string(key) + u"|" +
                                                std::u16string(n));
    };
    palettes.float_window = [](void* o, VX_FORM* form) {
      ++static_cast<Calls*>(o)->floats;
      vxForm_OnClose(form, [](VX_FORM* f) { return FloatWindowClosing(g_palettes, f); });
      vxForm_OnResize(form, [](VX_FORM* f, int32_t, int32_t) { FloatWindowResized(g_palettes, f); });
      vxForm_OnDestroy(form, [](VX_FORM* f) { FloatWindowDestroyed(g_palettes, f); });
    };
    palettes.relayout = [](void* o) { ++static_cast<Calls*>(o)->relayouts; };
    palettes.context_menu = [](void* o, VX_HOST*, int32_t x, int32_t y) {
      auto* c = static_cast<Calls*>(o);
      ++c->menus;
      c->menuX = x;
      c->menuY = y;
    };
    BindReportSurface(&palettes, &surface);
    ShowReportPalettes(&palettes, true);
    Place();
    Tick();
  }
  void TearDown() override {
    ReleaseReportPalettes(&palettes);
    g_palettes = nullptr;
    ReportSurface_Destroy(&surface);
    if (main != owner) vxForm_Destroy(main);
    ReportDialogTest::TearDown();
  }
  // The pane is the whole client; the canvas takes what is left.
  void Place() {
    VX_WIDGET* client = vxForm_Widget(main);
    canvasX = 0;
    canvasW = client->width;
    LayoutReportPalettes(&palettes, &canvasX, 0, &canvasW, client->height);
    vxWidget_SetBounds(surface.outer, canvasX, 0, canvasW, client->height);
  }
  // A click on a row of a list, scrolled into view first.
  void ClickRow(VX_WIDGET* list, int64_t row, uint8_t button = SDL_BUTTON_LEFT) {
    vxListTree_SetTopIndex(list, row);
    Pump();
    VX_WIDGET* rows = vxListTree_GetRowsWidget(list);
    VXRECT r{};
    vxWidget_WindowRect(rows, &r);
    const int64_t h = vxListTree_GetRowHeightPx(list);
    const float y = float(r.top + (row - vxListTree_GetTopItem(list)) * h + h / 2);
    uint32_t win = 0;
    float wx = 0, wy = 0;
    vxHost_ToWindowPoint(list->host, float(r.left + 30), y, &win, &wx, &wy);
    Push(sdltest::MotionEvent(win, wx, wy));
    Push(sdltest::ButtonEvent(win, true, button, wx, wy));
    Push(sdltest::ButtonEvent(win, false, button, wx, wy));
    Pump();
  }
  int64_t RowOf(VX_WIDGET* list, std::u16string_view text) {
    for (int64_t i = 0; i < vxListTree_GetCount(list); ++i)
      if (vxListTree_GetItemText(list, i) == text) return i;
    return -1;
  }
  void Drag(VX_WIDGET* any, float x0, float y0, float x1, float y1) {
    uint32_t win = 0;
    float ax = 0, ay = 0, bx = 0, by = 0;
    vxHost_ToWindowPoint(any->host, x0, y0, &win, &ax, &ay);
    vxHost_ToWindowPoint(any->host, x1, y1, &win, &bx, &by);
    Push(sdltest::MotionEvent(win, ax, ay));
    Push(sdltest::ButtonEvent(win, true, SDL_BUTTON_LEFT, ax, ay));
    Push(sdltest::MotionEvent(win, (ax + bx) / 2, (ay + by) / 2));
    Push(sdltest::MotionEvent(win, bx, by));
    Push(sdltest::ButtonEvent(win, false, SDL_BUTTON_LEFT, bx, by));
    Pump();
  }
  void ClickHeaderButton(int32_t side) {
    VX_WIDGET* toolbar = palettes.sides[side].header_toolbar;
    ASSERT_NE(toolbar, nullptr);
    Click(toolbar);
    ASSERT_TRUE(palettes.sides[side].toggle_requested);
    WaitToggled(side);
  }
  // Pumps until the palettes' timer has ticked: a loaded machine may run
  // SDL's timer thread late, so a fixed stretch of pumping is not enough.
  void Tick() {
    ReportDialogTest::Tick();
    const Uint64 end = SDL_GetTicks() + 5000;
    while (ReportPalettesTickPending(&palettes) && SDL_GetTicks() < end) {
      SDL_Delay(2);
      Pump();
    }
  }
  // The switch runs on the timer's tick.
  void WaitToggled(int32_t side) {
    Pump();
    for (int i = 0; i < 200 && palettes.sides[side].toggle_requested; ++i) Tick();
    Tick();
  }

  VX_FORM* main = nullptr;
  ReportSurface surface;
  ReportPalettes palettes;
  Calls calls;
  int32_t canvasX = 0, canvasW = 0;
};

TEST_F(ReportPalettesTest, TwoDockedSidesWithTheirLists) {
  ASSERT_NE(palettes.containers[0], nullptr);
  ASSERT_NE(palettes.containers[1], nullptr);
  EXPECT_EQ(palettes.containers[0]->id, 0);
  EXPECT_EQ(palettes.containers[1]->id, 1);
  EXPECT_EQ(LabelText(palettes.titles[0]), u"Toolbox");
  EXPECT_EQ(LabelText(palettes.titles[1]), u"Fields");
  EXPECT_EQ(LabelText(palettes.titles[2]), u"Object Tree");
  EXPECT_EQ(LabelText(palettes.titles[3]), u"Properties");
  EXPECT_EQ(palettes.toolbox_list->id, 2);
  EXPECT_EQ(palettes.fields_list->id, 4);
  EXPECT_EQ(palettes.sides[0].header_toolbar->id, 5);
  EXPECT_EQ(palettes.sides[0].inner_splitter->id, 6);
  EXPECT_EQ(palettes.timer_widget->id, 9911);
  EXPECT_EQ(vxListTree_GetCount(palettes.toolbox_list), 24);
  EXPECT_EQ(vxListTree_GetItemText(palettes.toolbox_list, 0), u"Pointer");
  EXPECT_EQ(vxListTree_GetCurSel(palettes.toolbox_list), 0);
  EXPECT_EQ(ListRows(palettes.fields_list),
            (std::vector<std::u16string>{u"Orders", u"Customer", u"Amount", u"Parameters", u"MinAmt", u"Built-in",
                                         u"PageNumber", u"PageCount", u"RowNumber", u"GroupRowNumber", u"PrintDate"}));
  EXPECT_EQ(vxListTree_GetItemLevel(palettes.fields_list, 2), 1);
  EXPECT_EQ(vxListTree_GetItemLevel(palettes.fields_list, 3), 0);  // the Parameters heading
  EXPECT_EQ(vxListTree_GetItemLevel(palettes.fields_list, 4), 1);
  EXPECT_EQ(ListRows(palettes.object_tree),
            (std::vector<std::u16string>{u"report", u"page_header", u"detail", u"field"}));
  EXPECT_EQ(vxListTree_GetCellText(palettes.object_tree, 3, 1), u"fAmount");
  EXPECT_EQ(vxListTree_GetItemLevel(palettes.object_tree, 3), 2);
  // The report itself is selected: its rows in the Properties sheet.
  EXPECT_FALSE(palettes.sheet.rows.empty());
  EXPECT_EQ(palettes.sheet.panel->parent, palettes.properties_area);
  EXPECT_EQ(palettes.properties_area->id, 4);
  SaveShot(main->Host, "palettes_docked");
}

TEST_F(ReportPalettesTest, DockedLayoutInThePane) {
  const int32_t W = vxForm_Widget(main)->width, H = vxForm_Widget(main)->height;
  EXPECT_EQ(palettes.containers[0]->x, 0);
  EXPECT_EQ(palettes.containers[0]->width, 190);
  EXPECT_EQ(palettes.containers[0]->height, H);
  EXPECT_EQ(palettes.left_splitter->x, 190);
  EXPECT_EQ(palettes.left_splitter->width, 5);
  EXPECT_EQ(palettes.containers[1]->x, W - 290);
  EXPECT_EQ(palettes.right_splitter->x, W - 295);
  EXPECT_EQ(canvasX, 195);
  EXPECT_EQ(canvasW, W - 195 - 295);
  // Inside a side: header 28, the upper list 400 per mille of what is left.
  const int32_t a = H - 33, v = a * 400 / 1000;
  EXPECT_EQ(palettes.toolbox_list->y, 28);
  EXPECT_EQ(palettes.toolbox_list->height, v);
  EXPECT_EQ(palettes.sides[0].inner_splitter->y, 28 + v);
  EXPECT_EQ(palettes.titles[1]->y, 33 + v);
  EXPECT_EQ(palettes.fields_list->y, 61 + v);
  EXPECT_EQ(palettes.fields_list->height, a - v - 28);
  // A narrow pane: the right side gives way first, down to 100, then the
  // left; the canvas never gets a negative width.
  struct Case {
    int32_t width, left, right, canvas;
  } cases[] = {{500, 190, 100, 200}, {300, 100, 100, 90}, {100, 100, 100, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    int32_t x = 0, w = c.width;
    LayoutReportPalettes(&palettes, &x, 0, &w, H);
    EXPECT_EQ(palettes.containers[0]->width, c.left);
    EXPECT_EQ(palettes.containers[1]->width, c.right);
    EXPECT_EQ(w, c.canvas);
  }
  // Hidden palettes leave the pane alone.
  ShowReportPalettes(&palettes, false);
  int32_t x = 10, w = 600;
  LayoutReportPalettes(&palettes, &x, 0, &w, H);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(w, 600);
}

TEST_F(ReportPalettesTest, ToolboxPicks) {
  // An item kind arms the tool and gives the canvas the focus.
  ClickRow(palettes.toolbox_list, RowOf(palettes.toolbox_list, u"box"));
  EXPECT_EQ(surface.tool, u"box");
  EXPECT_EQ(vxHost_Focus(surface.canvas->host), surface.canvas);
  // A second page header is refused through the status callback.
  ClickRow(palettes.toolbox_list, RowOf(palettes.toolbox_list, u"+ page_header"));
  ASSERT_EQ(calls.status.size(), 1u);
  EXPECT_EQ(calls.status[0], u"page_header: the report has one already");
  EXPECT_EQ(surface.tool, u"");
  EXPECT_EQ(vxListTree_GetCurSel(palettes.toolbox_list), 0);
  // A detail report needs a child source the detail's source does not have.
  ReportSurface_SelectBand(&surface, u"detail");
  ClickRow(palettes.toolbox_list, RowOf(palettes.toolbox_list, u"+ detail_report"));
  ASSERT_EQ(calls.status.size(), 2u);
  EXPECT_EQ(calls.status[1], u"detail_report: the selected detail's source has no child source left to show");
  // A band that may be added is, and the tree shows it after the tick.
  ClickRow(palettes.toolbox_list, RowOf(palettes.toolbox_list, u"+ report_footer"));
  EXPECT_EQ(calls.status.size(), 2u);
  EXPECT_GE(vxReportDef_FindBand(surface.def, u"reportFooter"), 0);
  Tick();
  EXPECT_GE(RowOf(palettes.object_tree, u"report_footer"), 0);
  // A dialog row leaves no tool, goes back to Pointer and asks the host.
  surface.tool = u"line";
  ClickRow(palettes.toolbox_list, RowOf(palettes.toolbox_list, u"Parameters..."));
  EXPECT_EQ(surface.tool, u"");
  EXPECT_EQ(vxListTree_GetCurSel(palettes.toolbox_list), 0);
  ASSERT_EQ(calls.dialogs.size(), 1u);
  EXPECT_EQ(calls.dialogs[0], u"params||");
}

TEST_F(ReportPalettesTest, FieldPicksArmAFieldTool) {
  ClickRow(palettes.fields_list, RowOf(palettes.fields_list, u"Amount"));
  EXPECT_EQ(surface.tool, u"field:f|Orders|Amount");
  EXPECT_EQ(vxHost_Focus(surface.canvas->host), surface.canvas);
  ClickRow(palettes.fields_list, RowOf(palettes.fields_list, u"MinAmt"));
  EXPECT_EQ(surface.tool, u"field:p||MinAmt");
  ClickRow(palettes.fields_list, RowOf(palettes.fields_list, u"PageCount"));
  EXPECT_EQ(surface.tool, u"field:b||PageCount");
  ClickRow(palettes.fields_list, RowOf(palettes.fields_list, u"Built-in"));
  EXPECT_EQ(surface.tool, u"");
}

// A field dragged from the Fields list and let go over a band becomes a
// field item there, with its caption in the header band above.
TEST_F(ReportPalettesTest, AFieldDraggedOntoABandBecomesAFieldItem) {
  const int64_t row = RowOf(palettes.fields_list, u"Customer");
  vxListTree_SetTopIndex(palettes.fields_list, row);
  Pump();
  VXRECT rows{}, canvas{};
  vxWidget_WindowRect(vxListTree_GetRowsWidget(palettes.fields_list), &rows);
  vxWidget_WindowRect(surface.canvas, &canvas);
  const int64_t h = vxListTree_GetRowHeightPx(palettes.fields_list);
  const float fromY = float(rows.top + (row - vxListTree_GetTopItem(palettes.fields_list)) * h + h / 2);
  const int32_t detail = vxReportDef_FindBand(surface.def, u"detail");
  const VXRECT band = ReportSurface_BandRect(&surface, detail);
  const size_t before = surface.def->items.size();
  Drag(palettes.fields_list, float(rows.left + 30), fromY, float(canvas.left + band.left + 200),
       float(canvas.top + band.top + 4));
  ASSERT_EQ(surface.def->items.size(), before + 2);
  const VXREPORTDEF_ITEM& field = surface.def->items[before];
  EXPECT_EQ(field.kind, u"field");
  EXPECT_EQ(field.band, u"detail");
  EXPECT_EQ(field.expr, u"[Customer]");
  EXPECT_EQ(surface.def->items[before + 1].band, u"pageHeader");
  EXPECT_EQ(surface.def->items[before + 1].text, u"Customer");
  EXPECT_EQ(surface.selected_items, (std::vector<std::u16string>{field.id}));
  EXPECT_EQ(surface.tool, u"");
}

TEST_F(ReportPalettesTest, TheObjectTreeFollowsAndSelects) {
  ClickRow(palettes.object_tree, RowOf(palettes.object_tree, u"detail"));
  EXPECT_EQ(surface.selected_band, u"detail");
  Tick();
  EXPECT_EQ(palettes.sheet.key, u"band:detail");
  ClickRow(palettes.object_tree, 0);
  EXPECT_EQ(ReportSurface_SelectionKey(&surface), u"");
  // The surface's own selection moves the tree's current row.
  ReportSurface_SelectItem(&surface, u"FAMOUNT");
  EXPECT_EQ(vxListTree_GetCurSel(palettes.object_tree), 3);
  // A right click selects the band and opens the menu at the click.
  const int32_t forwarded = calls.forwarded;
  ClickRow(palettes.object_tree, RowOf(palettes.object_tree, u"page_header"), SDL_BUTTON_RIGHT);
  EXPECT_EQ(surface.selected_band, u"pageHeader");
  EXPECT_EQ(vxListTree_GetCurSel(palettes.object_tree), 1);
  ASSERT_EQ(calls.menus, 1);
  VXRECT tree{};
  vxWidget_WindowRect(palettes.object_tree, &tree);
  EXPECT_GE(calls.menuX, tree.left);
  EXPECT_LT(calls.menuY, tree.bottom);
  // The hook that was on the surface before the palettes is still called.
  EXPECT_GT(calls.forwarded, forwarded);
}

TEST_F(ReportPalettesTest, AChangeThatAltersNoSignatureRebuildsNothing) {
  // A collapsed row stays collapsed unless the list is filled again.
  const int64_t orders = RowOf(palettes.fields_list, u"Orders");
  vxListTree_SetCollapsed(palettes.fields_list, orders, true);
  vxListTree_SetCollapsed(palettes.object_tree, 2, true);
  const std::u16string structure = palettes.structure_signature;
  ReportSurface_SelectItem(&surface, u"fAmount");
  ReportSurface_Nudge(&surface, 1, 0, false);  // moves the item, changes no list
  Tick();
  EXPECT_TRUE(vxListTree_IsCollapsed(palettes.fields_list, orders));
  EXPECT_TRUE(vxListTree_IsCollapsed(palettes.object_tree, 2));
  EXPECT_EQ(palettes.structure_signature, structure);
  EXPECT_EQ(palettes.selection_signature, u"item:fAmount|field");
  EXPECT_EQ(FieldListSignature(&surface),
            u"0:0:Orders.|1:1:Orders.Customer|1:1:Orders.Amount|2:0:.|3:1:.MinAmt|4:0:.|5:1:.PageNumber|"
            u"5:1:.PageCount|5:1:.RowNumber|5:1:.GroupRowNumber|5:1:.PrintDate|");
  EXPECT_EQ(structure, u"pageHeader:page_header:|detail:detail:|fAmount:detail|");
}

TEST_F(ReportPalettesTest, FloatingDockingAndHiding) {
  ClickHeaderButton(1);
  PaletteSide& tree = palettes.sides[1];
  ASSERT_NE(tree.floating_form, nullptr);
  EXPECT_TRUE(tree.floating_wanted);
  EXPECT_EQ(calls.floats, 1);
  EXPECT_STREQ(SDL_GetWindowTitle(vxForm_Host(tree.floating_form)->window), "Object Tree");
  EXPECT_EQ(vxForm_Widget(tree.floating_form)->width, 290);
  EXPECT_EQ(vxForm_Widget(tree.floating_form)->height, 480);
  EXPECT_EQ(palettes.containers[1]->host, vxForm_Host(tree.floating_form));
  EXPECT_EQ(palettes.containers[1]->width, 290);
  EXPECT_GT(calls.relayouts, 0);
  SaveShot(vxForm_Host(tree.floating_form), "palettes_tree_floating");
  Place();
  EXPECT_EQ(canvasW, vxForm_Widget(main)->width - 195);
  EXPECT_FALSE(palettes.right_splitter->visible);
  // Switching to a form document hides both sides, the window included.
  ShowReportPalettes(&palettes, false);
  EXPECT_TRUE(SDL_GetWindowFlags(vxForm_Host(tree.floating_form)->window) & SDL_WINDOW_HIDDEN);
  EXPECT_FALSE(palettes.containers[0]->visible);
  EXPECT_FALSE(palettes.left_splitter->visible);
  ShowReportPalettes(&palettes, true);
  EXPECT_FALSE(SDL_GetWindowFlags(vxForm_Host(tree.floating_form)->window) & SDL_WINDOW_HIDDEN);
  EXPECT_TRUE(palettes.containers[0]->visible);
  // The close box docks it; the window goes from the tick.
  QueueClose(vxForm_Host(tree.floating_form));
  WaitToggled(1);
  EXPECT_EQ(tree.floating_form, nullptr);
  EXPECT_FALSE(tree.floating_wanted);
  ASSERT_NE(palettes.containers[1], nullptr);
  EXPECT_EQ(palettes.containers[1]->parent, vxForm_Widget(main));
  EXPECT_EQ(tree.float_width, 290);
  EXPECT_EQ(tree.float_height, 480);
  EXPECT_EQ(vxListTree_GetItemText(palettes.object_tree, 0), u"report");
  // Floating again comes back with the recorded size.
  Place();  // what the relayout callback has the main window do
  ClickHeaderButton(1);
  ASSERT_NE(tree.floating_form, nullptr);
  int w = 0, h = 0;
  SDL_GetWindowSize(vxForm_Host(tree.floating_form)->window, &w, &h);
  EXPECT_EQ(w, 290);
  EXPECT_EQ(h, 480);
  EXPECT_FALSE(FloatWindowClosing(&palettes, tree.floating_form));
  WaitToggled(1);
  EXPECT_EQ(tree.floating_form, nullptr);
}

TEST_F(ReportPalettesTest, InnerSplitterStoresItsShare) {
  VX_WIDGET* inner = palettes.sides[0].inner_splitter;
  VXRECT r{};
  vxWidget_WindowRect(inner, &r);
  const int32_t H = palettes.containers[0]->height;
  // Dragged to the top, it stops where the upper list keeps 60.
  Drag(inner, 50, float(r.top + 2), 50, 0);
  EXPECT_EQ(palettes.sides[0].split, 60 * 1000 / (H - 33));
  EXPECT_EQ(palettes.toolbox_list->height, 60);
}

TEST_F(ReportPalettesTest, EachSurfaceKeepsItsOwnHookAcrossBindings) {
  ReportSurface other;
  ASSERT_TRUE(ReportSurface_Create(&other, vxForm_Widget(main), 78));
  ASSERT_TRUE(ReportSurface_LoadText(&other, kShop));
  Calls otherCalls;
  other.selection_data = &otherCalls;
  other.on_selection = [](void* data) { ++static_cast<Calls*>(data)->forwarded; };
  BindReportSurface(&palettes, &surface);  // bound again: still one forward
  int32_t before = calls.forwarded;
  ReportSurface_SelectBand(&surface, u"detail");
  EXPECT_EQ(calls.forwarded, before + 1);
  BindReportSurface(&palettes, &other);
  ReportSurface_SelectBand(&other, u"detail");
  EXPECT_EQ(otherCalls.forwarded, 1);
  BindReportSurface(&palettes, &surface);
  before = calls.forwarded;
  ReportSurface_SelectBand(&surface, u"pageHeader");
  EXPECT_EQ(calls.forwarded, before + 1);
  EXPECT_EQ(otherCalls.forwarded, 1);
  Tick();
  EXPECT_EQ(palettes.sheet.key, u"band:pageHeader");
  ReportSurface_Destroy(&other);
}

TEST_F(ReportPalettesTest, AFloatingWindowThatGoesWithItsOwnerIsForgotten) {
  ClickHeaderButton(0);
  VX_FORM* form = palettes.sides[0].floating_form;
  ASSERT_NE(form, nullptr);
  vxForm_Destroy(form);
  EXPECT_EQ(palettes.sides[0].floating_form, nullptr);
  EXPECT_EQ(palettes.containers[0], nullptr);
  EXPECT_EQ(palettes.toolbox_list, nullptr);
  // The next binding builds it again, floating as wanted.
  BindReportSurface(&palettes, nullptr);
  BindReportSurface(&palettes, &surface);
  ASSERT_NE(palettes.sides[0].floating_form, nullptr);
  EXPECT_EQ(vxListTree_GetCount(palettes.toolbox_list), 24);
}

class ReportPalettesScaled : public ReportPalettesTest {
 protected:
  void SetUp() override {
    ReportDialogTest::SetUp();
    VX_FORM* scaled = vxForm_Create(u"main", 1000, 600, nullptr, 1.75f);
    ASSERT_NE(scaled, nullptr);
    vxForm_Show(scaled);
    Start(scaled);
  }
};

TEST_F(ReportPalettesScaled, EdgeSplittersKeepWidthsInDesignUnits) {
  EXPECT_EQ(palettes.containers[0]->width, vxForm_Scale(main, 190));
  const int32_t relayouts = calls.relayouts;
  VX_WIDGET* left = palettes.left_splitter;
  VXRECT r{};
  vxWidget_WindowRect(left, &r);
  Drag(left, float(r.left + 2), 300, float(175 + 2), 300);
  EXPECT_EQ(palettes.left_width, 100);
  EXPECT_GT(calls.relayouts, relayouts);
  Place();
  EXPECT_EQ(palettes.containers[0]->width, 175);
}

}  // namespace reportpalettes_test
}  // namespace rdlgtest
