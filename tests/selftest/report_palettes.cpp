// The report panels self-test: a report drawn from the report designer's
// palettes alone. Bands come from the band toolbox, fields are armed in the
// field list and placed with a click, items are picked in the item tree and
// edited in the inspector; a band's context menu, one-step undo of an
// inspector edit, the palette bars and a floating inspector palette follow.
// Last the report so drawn must print grouped over a small host source.
#include <SDL3/SDL.h>

#include <cmath>
#include <string>

#include "base/text.h"
#include "core/commands/commands.h"
#include "design/reportdesigner/reportpalettes.h"
#include "design/reportdesigner/reportsurface.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/commands.h"
#include "mainwin/layout.h"
#include "platform/path.h"
#include "tests/selftest/designer_frame.h"
#include "tests/selftest/report_common.h"
#include "tests/selftest/test_input.h"
#include "tests/selftest/tests.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"
#include "vxControls/vxPrint/vxPrintDoc.h"
#include "vxControls/vxReportDef/vxReportDef.h"
#include "vxControls/vxScrollPanel/vxScrollPanel.h"

namespace vx::selftest {
namespace {

// The detail band is empty and there is no other band, so each item and group band found later was
// put there through the palettes.
constexpr const char* kFixture =
    "format = 1\n\n[report]\ntitle = \"G\"\n\n[[source]]\nname = \"Orders\"\n\n"
    "  [[source.field]]\n  name = \"Customer\"\n\n  [[source.field]]\n  name = \"Amount\"\n  kind = \"int\"\n\n"
    "[[band]]\nid = \"d\"\nkind = \"detail\"\nsource = \"Orders\"\nheight = 16\n";

// The host rows: Avery 10, Avery 5, Blake 7.
int32_t OrdersCursor = -1;
// These callbacks stand in for a program's own data. The names must be those of the fixture's
// fields, and names, kinds and values must agree on the order: column 0 is the customer, column 1
// the amount.
int32_t OrdersFieldCount(void*) { return 2; }
std::u16string OrdersFieldName(void*, int32_t n) { return n == 0 ? u"Customer" : u"Amount"; }
int32_t OrdersFieldKind(void*, int32_t n) { return n == 0 ? 1 : 2; }
int64_t OrdersRowCount(void*) { return 3; }
// Steps first and tests afterwards: from -1 the calls give rows 0, 1 and 2, and the fourth returns
// false. A value may therefore be read only after a call that returned true.
bool OrdersNextRow(void*) { return ++OrdersCursor < 3; }
// Rows 0 and 1 belong to Avery and row 2 to Blake, so equal customers are next to each other and
// each makes one group.
void OrdersValue(void*, int32_t n, VX_VALUE* out) {
  const char16_t* name = OrdersCursor <= 1 ? u"Avery" : u"Blake";
  const int64_t amount = OrdersCursor == 0 ? 10 : OrdersCursor == 1 ? 5 : 7;
  if (n == 0) out->SetText(name);
  else out->SetInt(amount);
}
// Bound as the source's Open. It puts the cursor back before the first row; without it a second
// pass over the rows would find none.
bool OrdersRewind(void*) {
  OrdersCursor = -1;
  return true;
}

std::string U8(std::u16string_view text) { return Utf8FromUtf16(text); }

// The test's shared state and its hands on the user interface. TestReportPanels fills the pointers
// once the report is open, and the methods use `s` and `p` without testing them, so no stage may
// run before that.
struct Panels {
  DesignerTest t;
  MainWindow* w = nullptr;
  VX_HOST* host = nullptr;
  ReportSurface* s = nullptr;
  ReportPalettes* p = nullptr;

  bool Check(bool ok, std::string_view words) { return t.Check(ok, words); }
  // Read through the surface on each call and not kept, so that an edit which replaces the
  // definition is seen.
  VX_REPORTDEF* Def() const { return s->def; }

  // The test looks bands up by kind because the designer picks the ids of inserted bands. With
  // several of a kind the first in the report's order wins; "" means none.
  std::u16string FirstBandIdOfKind(std::u16string_view kind) const {
    for (const VXREPORTDEF_BAND& band : Def()->bands)
      if (band.kind == kind) return band.id;
    return u"";
  }
  // Lists the band's items in the report's order, a text item by its words and the others by kind
  // and expression. A header with the customer field and a caption gives "field:[Customer]
  // text:Amount", which lets one comparison check content, order and number.
  std::u16string BandItemsSummary(std::u16string_view band) const {
    std::u16string text;
    for (const VXREPORTDEF_ITEM& item : Def()->items) {
      if (!SameReportName(item.band, band)) continue;
      text += item.kind == u"text" ? u"text:" + item.text : item.kind + u":" + item.expr;
      text += u' ';
    }
    while (!text.empty() && text.back() == u' ') text.pop_back();
    return text;
  }
  const VXREPORTDEF_ITEM* Item(std::u16string_view id) const { return FindReportItem(Def(), id); }
  const VXREPORTDEF_BAND* Band(std::u16string_view id) const { return FindReportBand(Def(), id); }
  // Points into the inspector's current rows, so use it before anything makes the inspector build
  // them again.
  const SheetRow* Row(std::u16string_view name) const {
    for (const SheetRow& row : p->sheet.rows)
      if (row.name == name) return &row;
    return nullptr;
  }
  // A row that is listed but has no editor does not count, as its value could not be typed.
  bool HasEditorRow(std::u16string_view name) const {
    const SheetRow* row = Row(name);
    return row && row->editor;
  }
  std::u16string FirstSelected() const { return s->selected_items.empty() ? u"" : s->selected_items.front(); }

  // A row of -1, the answer of the two searches below for a missing name, is ignored here, and the
  // check after it then fails. The list is scrolled and its events are run before the click, so
  // that the row is in view when it is hit.
  void PickRow(VX_WIDGET* list, int64_t row) {
    if (!list || row < 0) return;
    vxListTree_SetTopIndex(list, row > 0 ? row - 1 : 0);
    PumpEventsFor(host, 20);
    ClickListRow(host, list, row, 1);
  }
  void PickListRow(VX_WIDGET* list, std::u16string_view text) { PickRow(list, FindRowByText(list, text)); }
  void PickTreeRow(VX_WIDGET* list, std::u16string_view name) { PickRow(list, FindTreeRowByName(list, name)); }

  static int64_t FindRowByText(VX_WIDGET* list, std::u16string_view text) {
    const int64_t n = list ? vxListTree_GetCount(list) : 0;
    for (int64_t i = 0; i < n; ++i)
      if (vxListTree_GetItemText(list, i) == text) return i;
    return -1;
  }
  // The tree's rows are matched by their second column, the name; the first holds the type, which
  // several items can share.
  static int64_t FindTreeRowByName(VX_WIDGET* list, std::u16string_view name) {
    const int64_t n = list ? vxListTree_GetCount(list) : 0;
    for (int64_t i = 0; i < n; ++i)
      if (vxListTree_GetCellText(list, i, 1) == name) return i;
    return -1;
  }

  // Types a value as a user does: the editor is scrolled into view, its text replaced, and Return
  // pressed to commit it. A row without an editor is passed over, so the check that follows sees
  // the old value.
  void SetReportInspectorValue(std::u16string_view name, std::u16string_view value) {
    const SheetRow* row = Row(name);
    if (!row || !row->editor) return;
    VX_WIDGET* editor = row->editor;
    if (p->sheet.panel) vxScrollPanel_ScrollTo(p->sheet.panel, editor->y - vxHost_Scale(host, 8));
    PumpEventsFor(host, 20);
    SimReplaceText(host, editor, value);
    PressKey(host, SDLK_RETURN, 0, SDL_SCANCODE_RETURN);
    PumpEventsFor(host, 40);
  }

  // Clicks `x` points from the band's left edge and 2 points below its top. At scale 1, x = 100
  // gives 133 pixels plus 1, and 2 points give 3 plus 1. The extra pixel keeps the click inside
  // the band at x = 0.
  void ClickInBand(std::u16string_view band, float x, SDL_Keymod mods) {
    const VXRECT r = ReportSurface_BandRect(s, vxReportDef_FindBand(Def(), band));
    VXRECT c{0, 0, 0, 0};
    vxWidget_WindowRect(s->canvas, &c);
    const float px = static_cast<float>(c.left + r.left + ReportPx(t.scale, x) + 1);
    // The band's rectangle is relative to the canvas, so the canvas's place in the window is
    // added.
    const float py = static_cast<float>(c.top + r.top + ReportPx(t.scale, 2) + 1);
    SimMouseMove(host, px, py);
    PumpEventsFor(host, 15);
    // The modifiers are set as SDL's global state and stay on while the click's events run. They
    // must be cleared afterwards, or a later click would count as a Shift click.
    SDL_SetModState(mods);
    SimClick(host, px, py, SDL_BUTTON_LEFT, 1);
    PumpEventsFor(host, 30);
    SDL_SetModState(SDL_KMOD_NONE);
  }

  // Drags a bar from its centre by (dx, dy).
  void DragBar(VX_WIDGET* bar, int32_t dx, int32_t dy) {
    if (!bar) return;
    const float x = WidgetCenterX(bar), y = WidgetCenterY(bar);
    SimMouseMove(host, x, y);
    PumpEventsFor(host, 15);
    // Press, move and release each get their own turn of the event loop, so the bar sees a drag in
    // progress and not just its end.
    SimMouseButton(host, true, x, y, SDL_BUTTON_LEFT, 1);
    PumpEventsFor(host, 15);
    SimMouseMove(host, x + float(dx), y + float(dy));
    PumpEventsFor(host, 15);
    SimMouseButton(host, false, x + float(dx), y + float(dy), SDL_BUTTON_LEFT, 1);
    PumpEventsFor(host, 30);
  }
};

// Takes null and gives an empty rectangle, as Drawing asks for the containers' rectangles before
// it tests their pointers.
VXRECT WindowRect(VX_WIDGET* widget) {
  VXRECT r{0, 0, 0, 0};
  if (widget) vxWidget_WindowRect(widget, &r);
  return r;
}
int32_t Width(VX_WIDGET* widget) { return widget ? widget->width : 0; }
int32_t Height(VX_WIDGET* widget) { return widget ? widget->height : 0; }
// Allows one pixel of difference, for sizes that were rounded on the way.
bool Near(int32_t a, int32_t b) { return a - b <= 1 && b - a <= 1; }

// Stages 3 to 10: the palettes, the field list, bands and fields placed.
std::u16string Drawing(Panels& P) {
  VX_WIDGET* left = P.p->containers[0];
  VX_WIDGET* right = P.p->containers[1];
  const VXRECT l = WindowRect(left), r = WindowRect(right), f = WindowRect(P.s->outer);
  P.Check(P.p->visible && left && left->visible && right && right->visible && !P.w->FormPalettes.Shown &&
              l.right <= f.left && f.right <= r.left,
          "rpanels: its palettes either side of the canvas (" + N(l.right) + "|" + N(f.left) + ".." + N(f.right) + "|" +
              N(r.left) + "), the form's hidden");

  VX_WIDGET* fields = P.p->fields_list;
  const int64_t pageNumber = Panels::FindRowByText(fields, u"PageNumber");
  P.Check(Panels::FindRowByText(fields, u"Orders") == 0 && Panels::FindRowByText(fields, u"Customer") == 1 &&
              Panels::FindRowByText(fields, u"Amount") == 2 && pageNumber >= 3,
          "rpanels: the field list: the source, its fields, the built-ins");

  VX_WIDGET* toolbox = P.p->toolbox_list;
  P.PickListRow(toolbox, u"+ group_header");
  const std::u16string gh = P.FirstBandIdOfKind(u"group_header");
  P.Check(!gh.empty() && P.s->selected_band == gh && P.HasEditorRow(u"group"),
          "rpanels: + group_header inserts one, picked, its rows in the inspector: " + U8(gh));

  // Picked twice on purpose: the first pick inserts a page header, the second must be refused with
  // a message that names the kind. The header is then deleted again, which also tests the Delete
  // key.
  P.PickListRow(toolbox, u"+ page_header");
  P.PickListRow(toolbox, u"+ page_header");
  P.Check(HasText(U8(P.w->StatusMessage), "page_header"),
          "rpanels: a second page header is refused, and says why: " + U8(P.w->StatusMessage));
  ReportSurface_SelectBand(P.s, P.FirstBandIdOfKind(u"page_header"));
  PressKey(P.host, SDLK_DELETE, 0, SDL_SCANCODE_DELETE);
  P.Check(P.FirstBandIdOfKind(u"page_header").empty(), "rpanels: Delete removes a picked band");

  // The selection was on the deleted band; the group header has to be picked again before the
  // inspector offers its "group" row.
  ReportSurface_SelectBand(P.s, gh);
  PumpEventsFor(P.host, 30);
  P.SetReportInspectorValue(u"group", u"[Customer]");
  const VXREPORTDEF_BAND* band = P.Band(gh);
  P.Check(band && band->group == u"[Customer]", "rpanels: the inspector sets the band's group");
  const std::u16string caption = band ? ReportSurface_BandDescription(*band) : u"";
  P.Check(caption == u"group_header (" + gh + u":[Customer])",
          "rpanels: the band's caption: kind (id:group): " + U8(caption));

  P.PickListRow(fields, u"Customer");
  P.Check(P.s->tool == u"field:f|Orders|Customer" && vxHost_Focus(P.host) == P.s->canvas,
          "rpanels: a field arms the canvas, which takes the keyboard");
  // Placing a field also empties the tool, so the palette arms the canvas for one placement and
  // the next field has to be picked anew.
  P.ClickInBand(gh, 0, SDL_KMOD_NONE);
  P.Check(P.BandItemsSummary(gh) == u"field:[Customer]" && P.s->tool.empty(),
          "rpanels: a click in the header places it: " + U8(P.BandItemsSummary(gh)));

  P.PickListRow(fields, u"Amount");
  // A click in the detail band makes two items: the field there and a bold caption in the group
  // header. The second check compares their x, which is what puts the caption above its column.
  P.ClickInBand(u"d", 100, SDL_KMOD_NONE);
  // The item just placed is the selected one, which is how its id is learnt.
  const std::u16string placed = P.FirstSelected();
  const VXREPORTDEF_ITEM* a = P.Item(placed);
  const VXREPORTDEF_ITEM* label = P.Item(u"text1");
  P.Check(P.BandItemsSummary(u"d") == u"field:[Amount]" && P.BandItemsSummary(gh) == u"field:[Customer] text:Amount" &&
              a && label && a->rect[0] == label->rect[0] && label->bold,
          "rpanels: a detail field brings its bold caption into the header, at its x: " + U8(P.BandItemsSummary(gh)));

  P.PickListRow(toolbox, u"+ group_footer");
  const std::u16string gf = P.FirstBandIdOfKind(u"group_footer");
  P.PickListRow(fields, u"Amount");
  // With Shift held the field comes without a caption, so the header's summary must be the same as
  // before.
  P.ClickInBand(gf, 100, SDL_KMOD_SHIFT);
  P.Check(P.BandItemsSummary(gf) == u"field:[Amount]" && P.BandItemsSummary(gh) == u"field:[Customer] text:Amount",
          "rpanels: Shift places a field alone");
  // The footer's field is still selected at this point, and the caller reads its id from the
  // selection.
  return gf;
}

// Stages 11 to 13: the item tree, the band menu, inspector edits and undo.
void Editing(Panels& P, const std::u16string& gf, const std::u16string& f) {
  // Drawing leaves this very item selected, so the selection is emptied first; otherwise the check
  // could pass without the tree doing anything.
  ReportSurface_ClearSelection(P.s);
  PumpEventsFor(P.host, 40);
  P.PickTreeRow(P.p->object_tree, f);
  P.Check(P.s->selected_items.size() == 1 && P.FirstSelected() == f && P.HasEditorRow(u"expr"),
          "rpanels: the tree picks an item, the inspector shows it");
  const int64_t treeRow = Panels::FindTreeRowByName(P.p->object_tree, f);
  P.Check(treeRow >= 0 && vxListTree_GetCellText(P.p->object_tree, treeRow, 0) == u"field",
          "rpanels: the tree's first column is the type, the second the name");

  // The click goes to the middle of the band's cell in the gutter, which belongs to the band and
  // not to an item on it.
  const VXRECT cell = ReportSurface_GutterRect(P.s, vxReportDef_FindBand(P.Def(), gf));
  ReportSurface_ContextClick(P.s, (cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
  PumpEventsFor(P.host, 30);
  VX_MENU* menu = P.w->Menus.ReportDesignerMenu;
  // With a band picked and no item, Delete must be enabled and Cut must not.
  P.Check(!gf.empty() && P.s->selected_band == gf && menu && vxPopupMenu_IsOpen(menu) &&
              vxPopupMenu_IsItemEnabled(menu, 9020) && !vxPopupMenu_IsItemEnabled(menu, kCmdCut),
          "rpanels: a right click on a band picks it and opens the menu, Delete live");
  if (menu) vxPopupMenu_Close(menu);
  // The right click moved the selection to the band; the edits below need the rows of the item.
  ReportSurface_SelectItem(P.s, f);
  PumpEventsFor(P.host, 40);

  P.SetReportInspectorValue(u"expr", u"Sum([Amount])");
  // Finds the item anew on each call, since undo and redo may replace the items between two
  // checks.
  auto exprOf = [&P, &f]() -> std::u16string {
    const VXREPORTDEF_ITEM* item = P.Item(f);
    return item ? item->expr : u"(none)";
  };
  P.Check(exprOf() == u"Sum([Amount])", "rpanels: the inspector sets its expression");
  EditBuffer* b = GetActiveBuffer(*P.w);
  // The text after the accepted edit. Both refused values below must leave the buffer exactly like
  // this, and the message must begin with the name of the row.
  const std::u16string saved = b ? GetBufferText(*b) : u"";
  P.SetReportInspectorValue(u"x", u"abc");
  P.Check(b && GetBufferText(*b) == saved && U8(P.w->StatusMessage).rfind("x:", 0) == 0,
          "rpanels: a value that isn't one is refused, and says why: " + U8(P.w->StatusMessage));
  P.SetReportInspectorValue(u"fore", u"red");
  P.Check(b && GetBufferText(*b) == saved && U8(P.w->StatusMessage).rfind("fore:", 0) == 0,
          "rpanels: what the file's reader refuses is refused: " + U8(P.w->StatusMessage));
  // Without the canvas in focus, Ctrl+Z could go to the inspector's text box. This one undo must
  // take back the expression, which also shows that the two refused values left no undo step
  // behind.
  vxHost_SetFocus(P.host, P.s->canvas);
  PressKey(P.host, SDLK_Z, SDL_KMOD_CTRL, SDL_SCANCODE_Z);
  PumpEventsFor(P.host, 40);
  P.Check(exprOf() == u"[Amount]", "rpanels: one Undo takes the inspector's edit back");
  // The redo is needed later: Printing expects the sum in the group footer, not the plain field.
  PressKey(P.host, SDLK_Z, SDL_KMOD_CTRL | SDL_KMOD_SHIFT, SDL_SCANCODE_Z);
  PumpEventsFor(P.host, 40);
}

// Stage 14: the report drawn prints grouped over the host rows.
void Printing(Panels& P) {
  EditBuffer* b = GetActiveBuffer(*P.w);
  std::u16string errors;
  std::string printed;
  // Loads a definition of its own from the buffer's text, so what gets printed is what would be
  // saved, and the designer's definition is left without a bound source. When the load or the
  // document fails, `printed` stays empty and the check shows the errors.
  if (VX_REPORTDEF* def = b ? vxReportDef_LoadText(GetBufferText(*b), &errors) : nullptr) {
    VXREPORT_SOURCE source{};
    source.FieldCount = OrdersFieldCount;
    source.FieldName = OrdersFieldName;
    source.FieldKind = OrdersFieldKind;
    source.RowCount = OrdersRowCount;
    source.Next = OrdersNextRow;
    source.Value = OrdersValue;
    source.Open = OrdersRewind;
    // The name ties the callbacks to the detail band's source; it must be the one in the fixture.
    vxReportDef_BindSource(def, u"Orders", source);
    if (VX_PRINTDOC* doc = vxReportDef_CreateDoc(def, &errors)) {
      printed = FirstPageTexts(doc);
      // The document is destroyed before the definition it was made from.
      vxPrintDoc_Destroy(doc);
    }
    vxReportDef_Destroy(def);
  }
  // Each group prints its header, its rows and its footer: Avery and the caption, then 10 and 5,
  // then their sum 15; Blake and the caption, then 7, then the sum 7.
  P.Check(printed == "Avery|Amount|10|5|15|Blake|Amount|7|7|",
          "rpanels: the report drawn from the palettes prints grouped: " + printed + " " + U8(errors));
}

// Stages 15 and 16: the bars, and the inspector palette floating and back.
void Bars(Panels& P, const std::u16string& f) {
  PumpEventsFor(P.host, 30);
  VX_WIDGET* left = P.p->containers[0];
  const int32_t w0 = Width(left), c0 = Width(P.s->outer), d = vxHost_Scale(P.host, 40);
  P.DragBar(P.p->left_splitter, d, 0);
  P.Check(Near(Width(left), w0 + d) && Near(Width(P.s->outer), c0 - d),
          "rpanels: the bar widens the toolbox (" + N(w0) + " -> " + N(Width(left)) + "), the canvas gives way");
  // Takes the dragged width back and lays out again, so that the measurements below do not start
  // from the widened toolbox.
  P.p->left_width = 0;
  if (P.p->relayout) P.p->relayout(P.p->owner);
  PumpEventsFor(P.host, 30);
  const int32_t h0 = Height(P.p->toolbox_list);
  P.DragBar(P.p->sides[0].inner_splitter, 0, d);
  P.Check(Near(Height(P.p->toolbox_list), h0 + d),
          "rpanels: the palette's bar gives the toolbox more (" + N(h0) + " -> " + N(Height(P.p->toolbox_list)) + ")");
  P.p->sides[0].split = 0;
  LayoutPaletteSide(P.p, 0);

  // Measured after both drags were taken back, because docking must return the canvas to exactly
  // this width.
  const int32_t c1 = Width(P.s->outer);
  // The same command is run twice: the first run floats the palette, the second docks it.
  RunCommand(*P.w, kCmdFormFloatProperties);
  PumpEventsFor(P.host, 120);
  VX_FORM* floating = P.p->sides[1].floating_form;
  // Read again after each run of the command, and its host compared: the floating form's host at
  // first, the main window's after docking.
  VX_WIDGET* right = P.p->containers[1];
  P.Check(floating && right && right->host == vxForm_Host(floating) && Width(P.s->outer) > c1 &&
              !(P.p->right_splitter && P.p->right_splitter->visible) &&
              Panels::FindTreeRowByName(P.p->object_tree, f) >= 0,
          "rpanels: the tree palette floats with its tree, the canvas wider (" + N(c1) + " -> " +
              N(Width(P.s->outer)) + ")");
  RunCommand(*P.w, kCmdFormFloatProperties);
  PumpEventsFor(P.host, 120);
  right = P.p->containers[1];
  P.Check(!P.p->sides[1].floating_form && right && right->host == P.host && Width(P.s->outer) == c1 &&
              P.p->right_splitter && P.p->right_splitter->visible,
          "rpanels: and docks back (" + N(Width(P.s->outer)) + ")");
}

}  // namespace

// Drawing makes the group bands and leaves the footer's field selected, Editing turns that field
// into a sum, and Printing needs both. Bars comes last and changes just the layout, though it
// still looks for that field in the floating tree.
void TestReportPanels(SelfTestCounters& counters, float scale) {
  Panels P;
  if (!OpenDesignerTest(P.t, counters, scale, "rpanels", {})) return;
  P.w = &P.t.W();
  P.host = P.t.Host();
  const std::string path = JoinPath(P.w->ConfigDir, "rptG.vxreport");
  WriteReportFixture(path, kFixture);
  OpenFile(*P.w, Utf16FromUtf8(path));
  PumpEventsFor(P.host, 80);
  EditBuffer* b = GetActiveBuffer(*P.w);
  P.s = b ? b->ReportDesigner : nullptr;
  P.p = PalettesOf(*P.w);
  if (!P.s || !P.s->def) {
    P.Check(false, "rpanels: the report on its canvas");
    CloseDesignerTest(P.t, false);
    return;
  }
  if (!P.p) {
    // Nothing of this test can run without the palettes.
    P.Check(false, "rpanels: the main window has the report designer's palettes");
    CloseDesignerTest(P.t);
    return;
  }
  const std::u16string gf = Drawing(P);
  // Has to be read before Editing, which begins by clearing the selection.
  const std::u16string f = P.FirstSelected();
  Editing(P, gf, f);
  Printing(P);
  Bars(P, f);
  CloseDesignerTest(P.t);
}

}  // namespace vx::selftest
