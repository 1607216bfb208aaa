// The report self-test: a small report opened on the Report Designer's
// canvas in a fresh main window. The canvas's pixel layout is checked
// against the report's points, then items, grips, band edges, the gutter
// and the margin lines are driven with synthetic pointer and key input, and
// every edit is read back from the report model and the buffer's text. A
// save must write the generated half; a file that is no report opens as text.
#include <SDL3/SDL.h>

#include <cmath>
#include <string>

#include "base/text.h"
#include "core/commands/commands.h"
#include "design/report/reportgen.h"
#include "design/reportdesigner/reportedit.h"
#include "design/reportdesigner/reportsurface.h"
#include "documents/documents.h"
#include "mainwin/buffer_save.h"
#include "mainwin/buffers.h"
#include "mainwin/commands.h"
#include "mainwin/layout.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "tests/selftest/designer_frame.h"
#include "tests/selftest/report_common.h"
#include "tests/selftest/test_input.h"
#include "tests/selftest/tests.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxPrint/vxPrintDoc.h"
#include "vxControls/vxReportDef/vxReportDef.h"
#include "vxControls/vxScrollBar/vxScrollBar.h"
#include "vxControls/vxTooltip/vxTooltip.h"

namespace vx::selftest {

// Converts points to whole pixels with four thirds of a pixel per point at scale 1, rounded to the
// nearest: 30 points give 40 and 5 points (6.67) give 7. The checks compare pixels exactly, so the
// tests take their expected positions from here.
int32_t ReportPx(float scale, float points) {
  const float f = scale * 1.3333334f;
  return static_cast<int32_t>(std::nearbyint(points * f));
}

// Joins the selected ids with spaces in the order the surface holds them, so a check can tell "fld
// lbl1" from "lbl1 fld". A null surface gives an empty text, the same as an empty selection.
std::u16string ReportSelectionText(const ReportSurface* surface) {
  std::u16string text;
  if (!surface) return text;
  for (const std::u16string& id : surface->selected_items) {
    if (!text.empty()) text += u' ';
    text += id;
  }
  while (!text.empty() && (text.back() == u' ' || text.back() == u'\0')) text.pop_back();
  return text;
}

// Compares the surface's rectangle with one worked out from the item's points and its band's
// corner. Both edges are converted and the width is not: at scale 1 an item at x 10, 100 wide,
// runs from 13 to 147, which is 134 pixels, while 100 points alone would round to 133.
bool ReportItemRectMatches(const ReportSurface* surface, std::u16string_view id, float scale) {
  const VX_REPORTDEF* def = surface ? surface->def : nullptr;
  const int32_t i = def ? vxReportDef_FindItem(def, id) : -1;
  // Covers a null surface or report as well as an unknown id, since both leave the index at -1.
  if (i < 0 || static_cast<size_t>(i) >= def->items.size()) return false;
  const VXREPORTDEF_ITEM& item = def->items[static_cast<size_t>(i)];
  const VXRECT band = ReportSurface_BandRect(surface, vxReportDef_FindBand(def, item.band));
  const VXRECT r = ReportSurface_ItemRect(surface, i);
  const float x = item.rect[0], y = item.rect[1], w = item.rect[2], h = item.rect[3];
  return r.left == band.left + ReportPx(scale, x) && r.top == band.top + ReportPx(scale, y) &&
         r.right == band.left + ReportPx(scale, x + w) && r.bottom == band.top + ReportPx(scale, y + h);
}

// Gives a pointer into the report's own item list, or null for a null report or an unknown id.
// Look the item up again after an edit instead of keeping the pointer, as the stages below do
// after a drag.
VXREPORTDEF_ITEM* FindReportItem(VX_REPORTDEF* def, std::u16string_view id) {
  const int32_t i = def ? vxReportDef_FindItem(def, id) : -1;
  return i < 0 || static_cast<size_t>(i) >= def->items.size() ? nullptr : &def->items[static_cast<size_t>(i)];
}

VXREPORTDEF_BAND* FindReportBand(VX_REPORTDEF* def, std::u16string_view id) {
  const int32_t i = def ? vxReportDef_FindBand(def, id) : -1;
  return i < 0 || static_cast<size_t>(i) >= def->bands.size() ? nullptr : &def->bands[static_cast<size_t>(i)];
}

// Passes the fixture through the loader and the writer, so the file on disk already has the
// writer's form. Later checks compare the buffer's text with the writer's output exactly, and a
// hand-laid file could differ in spacing alone. A fixture that does not load leaves an empty file.
void WriteReportFixture(const std::string& path, std::string_view fixture) {
  std::u16string errors;
  VX_REPORTDEF* def = vxReportDef_LoadText(Utf16FromUtf8(fixture), &errors);
  WriteTestFile(path, def ? Utf8FromUtf16(vxReportDef_ToText(def)) : std::string());
  if (def) vxReportDef_Destroy(def);
}

namespace {

// Collects the page's texts in recorded order, each followed by a bar. Kind 6 is taken as it
// stands; kind 100 is expanded first, which needs the page's index and the page total.
std::string PageTexts(VX_PRINTDOC* doc, int32_t page, int32_t pages) {
  std::string out;
  const int32_t n = vxPrintDoc_OpCount(doc, page);
  for (int32_t k = 0; k < n; ++k) {
    PageOpInfo op{};
    if (!vxPrintDoc_GetOp(doc, page, k, &op)) continue;
    if (op.Kind == 6) out += op.Text + "|";
    else if (op.Kind == 100) out += ExpandPageText(op.Text, page, pages, doc) + "|";
  }
  return out;
}

}  // namespace

// Generates the document before asking for the page count, because that total is handed to every
// page's expansion. A null document gives an empty string.
std::string PrintDocTexts(VX_PRINTDOC* doc) {
  if (!doc) return "";
  vxPrintDoc_Generate(doc);
  const int32_t pages = vxPrintDoc_PageCount(doc);
  std::string out;
  for (int32_t i = 0; i < pages; ++i) out += PageTexts(doc, i, pages);
  return out;
}

// Reads page 0 only and leaves out the kind 100 texts that PrintDocTexts expands, so the result
// holds nothing that depends on the page total.
std::string FirstPageTexts(VX_PRINTDOC* doc) {
  if (!doc) return "";
  vxPrintDoc_Generate(doc);
  std::string out;
  const int32_t n = vxPrintDoc_OpCount(doc, 0);
  for (int32_t k = 0; k < n; ++k) {
    PageOpInfo op{};
    if (vxPrintDoc_GetOp(doc, 0, k, &op) && op.Kind == 6) out += op.Text + "|";
  }
  return out;
}

namespace {

// The positions matter to the pointer stages. No item starts left of 10 points, so a press nearer
// a band's left edge misses them all; "fld" (10 to 90) and "box" (120 to 160) stand apart; "rf"
// starts empty, ready to receive the box.
constexpr const char* kFixture =
    "format = 1\n\n[report]\ntitle = \"T\"\n\n[[source]]\nname = \"S\"\n\n"
    "[[band]]\nid = \"title\"\nkind = \"report_header\"\nheight = 30\n\n"
    "[[band]]\nid = \"d\"\nkind = \"detail\"\nsource = \"S\"\nheight = 20\n\n"
    "[[band]]\nid = \"rf\"\nkind = \"report_footer\"\nheight = 20\n\n"
    "[[item]]\nid = \"lbl\"\nband = \"title\"\nrect = [10, 5, 100, 14]\ntext = \"Names\"\n\n"
    "[[item]]\nid = \"fld\"\nband = \"d\"\nkind = \"field\"\nrect = [10, 3, 80, 14]\nexpr = \"[Name]\"\n\n"
    "[[item]]\nid = \"box\"\nband = \"d\"\nkind = \"box\"\nrect = [120, 2, 40, 16]\n";

// The band kind is one the loader must refuse, for the check that such a file still opens, as
// text.
constexpr const char* kBadFixture = "format = 1\n[[band]]\nid = \"b\"\nkind = \"nope\"\n";

// What the stages hand to each other. The pointers belong to the test window and its buffer, and
// are not freed here. The helpers that read the report go through s without testing it, so
// TestReport makes sure of s and its report before the first stage runs.
struct Report {
  DesignerTest t;
  MainWindow* w = nullptr;
  VX_HOST* host = nullptr;
  EditBuffer* buffer = nullptr;
  ReportSurface* s = nullptr;
  float g = 1;     // grid step in points
  // Set in Pointer and doubled partway through GutterAndMargins, after which one G of drag means
  // two grid steps.
  int32_t G = 1;   // grid step in pixels
  // The last press point in window pixels, carried from one step to the next.
  int32_t lastX = 0, lastY = 0;
  // The buffer's text before the first edit, which Undo must bring back.
  std::u16string opening;

  bool Check(bool ok, std::string_view words) { return t.Check(ok, words); }
  int32_t Px(float v) const { return ReportPx(t.scale, v); }
  VX_REPORTDEF* Def() const { return s->def; }
  VXREPORTDEF_ITEM* Item(std::u16string_view id) const { return FindReportItem(Def(), id); }
  VXREPORTDEF_BAND* Band(std::u16string_view id) const { return FindReportBand(Def(), id); }
  // NaN for a missing item, so that an equality check on it fails and no null is read.
  float X(std::u16string_view id) const { return Item(id) ? Item(id)->rect[0] : NAN; }
  // Band and item rectangles are in canvas pixels; add Origin before using them for pointer input.
  VXRECT BandRect(std::u16string_view id) const { return ReportSurface_BandRect(s, vxReportDef_FindBand(Def(), id)); }
  VXRECT ItemRect(std::u16string_view id) const { return ReportSurface_ItemRect(s, vxReportDef_FindItem(Def(), id)); }
  // The canvas's top-left corner in window pixels.
  void Origin(int32_t& x, int32_t& y) const {
    VXRECT r{0, 0, 0, 0};
    vxWidget_WindowRect(s->canvas, &r);
    x = r.left;
    y = r.top;
  }
  // The centre of a canvas rectangle in window pixels.
  void Centre(const VXRECT& r, int32_t& x, int32_t& y) const {
    int32_t ox = 0, oy = 0;
    Origin(ox, oy);
    x = (r.left + ox + r.right + ox) / 2;
    y = (r.top + oy + r.bottom + oy) / 2;
  }
  // Presses the item's centre (the last press point when it is gone).
  void ItemCentre(std::u16string_view id) {
    // Leaves lastX and lastY alone when the item is gone, so a failed step does not stop the ones
    // after it.
    if (Item(id)) Centre(ItemRect(id), lastX, lastY);
  }
  // Moves the pointer and lets events run before the press, so the canvas has seen it arrive. The
  // last argument is how long to pump afterwards.
  void Click(int32_t x, int32_t y, int32_t after) {
    SimMouseMove(host, float(x), float(y));
    PumpEventsFor(host, 15);
    SimClick(host, float(x), float(y), SDL_BUTTON_LEFT, 1);
    PumpEventsFor(host, after);
  }
  std::u16string Text() { return GetBufferText(*buffer); }
};

std::string U8(std::u16string_view text) { return Utf8FromUtf16(text); }
std::string F(float v) { return std::to_string(v); }

// Stages 4 to 6: the layout of bands, gutter and items, and the band painter.
void Geometry(Report& R) {
  // At scale 1 the title band must be 40 pixels high for its 30 points, and the detail band must
  // start on the very pixel where the title ends.
  const VXRECT T = R.BandRect(u"title"), D = R.BandRect(u"d");
  const VXRECT C = ReportSurface_GutterRect(R.s, vxReportDef_FindBand(R.Def(), u"d"));
  const bool bands = T.bottom == T.top + R.Px(30) && D.right - D.left == R.Px(vxReportDef_ContentWidth(R.Def())) &&
                     D.top == T.bottom && C.top == D.top && C.bottom == D.bottom &&
                     C.right <= ReportSurface_PageLeft(R.s) && C.right - C.left == ReportSurface_GutterWidth(R.s);
  R.Check(bands, "report: bands back to back, each beside its gutter cell, " + N(D.right - D.left) + "x" +
                     N(D.bottom - D.top) + " px");
  R.Check(ReportItemRectMatches(R.s, u"fld", R.t.scale) && ReportItemRectMatches(R.s, u"lbl", R.t.scale),
          "report: an item's rect is its band's origin plus its points");
  // The page is a separate document made for this check, and it is destroyed below once its
  // operations have been read.
  VX_PRINTDOC* doc =
      vxReportDef_MakeBandPage(R.Def(), vxReportDef_FindBand(R.Def(), u"d"), vxReportDef_ContentWidth(R.Def()));
  bool hit = false;
  const int32_t n = doc ? vxPrintDoc_OpCount(doc, 0) : 0;
  for (int32_t i = 0; i < n; ++i) {
    PageOpInfo op{};
    if (vxPrintDoc_GetOp(doc, 0, i, &op) && op.Kind == 6 && op.Text == "[Name]") hit = true;
  }
  if (doc) vxPrintDoc_Destroy(doc);
  R.Check(hit, "report: a band is recorded by the engine's painter, a field as its expression");
}

// Stages 7 to 15: selecting, dragging, undo, grips, band edges, rubber band.
void Pointer(Report& R) {
  R.lastX = R.lastY = 0;
  R.ItemCentre(u"fld");
  R.Click(R.lastX, R.lastY, 30);
  R.Check(ReportSelectionText(R.s) == u"fld", "report: a click selects: " + U8(ReportSelectionText(R.s)));

  // G is rounded, so a drag of 3 G is not exactly three steps; the snap absorbs the difference.
  // With a step of 8 at scale 1, G is 11 and 33 pixels are 24.75 points: 34.75 snaps to 32, as
  // does the expected 34.
  R.G = R.Px(R.g);
  SimDrag(R.host, R.lastX, R.lastY, R.lastX + 3 * R.G, R.lastY);
  VXREPORTDEF_ITEM* fld = R.Item(u"fld");
  // The drag is level, yet y is expected on the grid as well: a move snaps both coordinates, and
  // the fixture's y of 3 goes through the same snap.
  const float x8 = SnapToGrid(3 * R.g + 10, R.g), y8 = SnapToGrid(3, R.g);
  R.Check(fld && fld->rect[0] == x8 && fld->rect[1] == y8,
          "report: a drag moves and snaps to the grid: " + (fld ? F(fld->rect[0]) + "," + F(fld->rect[1]) : ","));
  R.Check(ReportItemRectMatches(R.s, u"fld", R.t.scale), "report: its rect follows");
  R.Check(IsBufferModified(*R.buffer) && R.Text() == vxReportDef_ToText(R.Def()),
          "report: the buffer is the model as the writer writes it");

  // The whole drag must count as one undo step, so a single Ctrl+Z restores the text, the
  // unmodified state and the x of 10.
  PressKey(R.host, SDLK_Z, SDL_KMOD_CTRL, SDL_SCANCODE_Z);
  PumpEventsFor(R.host, 30);
  R.Check(R.Text() == R.opening && !IsBufferModified(*R.buffer) && R.X(u"fld") == 10.0f,
          "report: one Undo takes it back, byte for byte");

  // Undo has put the item back at 10 with a width of 80, and the numbers below start from there.
  if (R.Item(u"fld")) R.Centre(ReportSurface_HandleRect(R.s, vxReportDef_FindItem(R.Def(), u"fld"), 4), R.lastX, R.lastY);
  SimDrag(R.host, R.lastX, R.lastY, R.lastX + 2 * R.G, R.lastY + R.G);
  fld = R.Item(u"fld");
  // The right edge is snapped, not the width. With a step of 8, the edge at 90 + 16 = 106 goes to
  // 104, and the width becomes 104 - 10 = 94. The left edge must not move.
  R.Check(fld && fld->rect[2] == RoundToHundredths(SnapToGrid(2 * R.g + 90, R.g) - 10) && fld->rect[0] == 10.0f,
          "report: a grip resizes, snapped: w " + (fld ? F(fld->rect[2]) : std::string()));

  // Taken before the resize, to measure how far the next band moves.
  const VXRECT rf0 = R.BandRect(u"rf");
  const VXRECT D = R.BandRect(u"d");
  int32_t ox = 0, oy = 0;
  R.Origin(ox, oy);
  // Four points in from the band's left, clear of the items, which start at 10, so the press lands
  // on the band's edge and not on an item.
  R.lastX = ox + D.left + R.Px(4);
  const int32_t edgeY = oy + D.bottom;
  SimDrag(R.host, R.lastX, edgeY, R.lastX, edgeY + 4 * R.G);
  const VXRECT rf1 = R.BandRect(u"rf");
  const float h = SnapToGrid(4 * R.g + 20, R.g);
  VXREPORTDEF_BAND* d = R.Band(u"d");
  // The move is the difference of two rounded heights. Rounding the difference in points instead
  // could be a pixel off.
  R.Check(d && d->height == h && rf1.top == rf0.top + R.Px(h) - R.Px(20),
          "report: a band's edge sets its height (" + (d ? F(d->height) : std::string()) +
              "), the next band moves down");

  R.ItemCentre(u"box");
  const int32_t sx = R.lastX, sy = R.lastY;
  const VXRECT B = R.ItemRect(u"box");
  // Brings the box's top 6 points below the footer's top. The box is held by its centre, 8 points
  // further down, so the pointer is let go about 14 points into the 20-point band.
  const int32_t dy = (rf1.top + R.Px(6)) - B.top;
  SimDrag(R.host, sx, sy, sx, sy + dy);
  VXREPORTDEF_ITEM* box = R.Item(u"box");
  R.Check(box && box->band == u"rf" && ReportItemRectMatches(R.s, u"box", R.t.scale),
          "report: dragged into another band, it belongs there: " + (box ? U8(box->band) : std::string()));

  const VXRECT T = R.BandRect(u"title");
  R.Origin(ox, oy);
  const int32_t Ox = ox + T.left, Oy = oy + T.top;
  // Starts on empty paper at 200 points, right of the label's edge at 110, and runs left and down
  // to (5, 25). The label lies inside that area, and the surface has to cope with a drag whose end
  // is left of its start.
  SimDrag(R.host, Ox + R.Px(200), Oy + R.Px(2), Ox + R.Px(5), Oy + R.Px(25));
  R.Check(ReportSelectionText(R.s) == u"lbl",
          "report: a rubber band selects what it touches: " + U8(ReportSelectionText(R.s)));
}

// Stages 16 to 20: the gutter, the band's tip and the margin lines.
void GutterAndMargins(Report& R) {
  PumpEventsFor(R.host, 20);
  // Draws a frame now, so the colours counted below show the present layout.
  vxHost_Render(R.host, 0);
  int32_t ox = 0, oy = 0;
  R.Origin(ox, oy);
  VXRECT C = ReportSurface_GutterRect(R.s, vxReportDef_FindBand(R.Def(), u"title"));
  const int32_t H = C.bottom - C.top;
  uint32_t first = 0;
  // Looks at the middle half of the cell and stays 2 pixels off each side, to keep the cell's
  // borders out of the count.
  const int32_t tones =
      CountColorsInRect(R.host, C.left + ox + 2, C.top + oy + H / 4, (C.right - C.left) - 4, H / 2, &first);
  // A blank cell would give a single tone; lettering adds its own colour and the blended edges.
  R.Check(tones >= 3, "report: the gutter writes the band's name up its cell (" + N(tones) + " tones)");

  C = ReportSurface_GutterRect(R.s, vxReportDef_FindBand(R.Def(), u"rf"));
  int32_t xc = 0, yc = 0;
  R.Centre(C, xc, yc);
  // Kept for the height drag further down; nothing in between moves this band.
  const int32_t yb = C.bottom + oy;
  SimClick(R.host, float(xc), float(yc), SDL_BUTTON_LEFT, 1);
  PumpEventsFor(R.host, 20);
  R.Check(R.s->selected_band == u"rf" && R.s->selected_items.empty(),
          "report: a press in the gutter picks the band: " + U8(R.s->selected_band));
  // The drags from here on cover two grid steps, which is why the expected values add the step
  // twice.
  R.G *= 2;

  const int32_t bandD = vxReportDef_FindBand(R.Def(), u"d");
  const VXRECT Cd = ReportSurface_GutterRect(R.s, bandD);
  // Called directly, so the point is in canvas pixels without the origin that pointer input needs.
  ReportSurface_Hover(R.s, (Cd.left + Cd.right) / 2, (Cd.top + Cd.bottom) / 2);
  VX_TOOLTIP* tip = vxTooltip_GetPopup(&R.s->tooltip);
  R.Check(tip && tip->item == bandD, "report: over a gutter cell, the band's tip is offered");

  const float h0 = R.Band(u"rf") ? R.Band(u"rf")->height : NAN;
  // The bottom of a rectangle is exclusive, so one pixel up is the cell's last row.
  SimDrag(R.host, xc, yb - 1, xc, yb - 1 + R.G);
  const float h1 = R.Band(u"rf") ? R.Band(u"rf")->height : NAN;
  R.Check(h1 == SnapToGrid(h0 + (R.g + R.g), R.g),
          "report: the gutter cell's bottom edge sets the height (" + F(h0) + " -> " + F(h1) + ")");

  // Selected so that the margin drags can be shown to leave the selection alone. Keys also relies
  // on it: its first arrow key moves this label.
  ReportSurface_SelectItem(R.s, u"lbl");
  PumpEventsFor(R.host, 20);
  const float l0 = R.Def()->margins[0], r0 = R.Def()->margins[2];
  R.Origin(ox, oy);
  VXRECT T = R.BandRect(u"title");
  const int32_t y = oy + T.top + (T.bottom - T.top) / 2;
  SimDrag(R.host, ox + T.left, y, ox + T.left + R.G, y);
  VXRECT K{0, 0, 0, 0};
  vxWidget_WindowRect(R.s->canvas, &K);
  int32_t right = ox + R.BandRect(u"title").right;
  const int32_t inset = vxHost_Scale(R.host, 40);
  // At larger scales the right margin line may lie outside the canvas, where a press cannot reach
  // it. The scroll puts it the inset in from the canvas's right edge: with the edge at 800, the
  // line at 900 and an inset of 40, it scrolls by 140 and the line comes to 760.
  if (K.right - inset < right && R.s->hscroll && vxWidget_IsVisible(R.s->hscroll)) {
    vxScrollBar_SetPos(R.s->hscroll, vxScrollBar_GetPos(R.s->hscroll) + right - K.right + inset);
    vxWidget_Invalidate(R.s->canvas);
    PumpEventsFor(R.host, 20);
    // The scroll has moved the page, so the line's position is read again before the press.
    right = ox + R.BandRect(u"title").right;
  }
  // Dragging left makes the right margin wider, so both margins are expected to grow by two steps.
  SimDrag(R.host, right, y, right - R.G, y);
  // Back to the left end, so the items that Keys clicks are in view.
  if (R.s->hscroll) vxScrollBar_SetPos(R.s->hscroll, 0);
  vxWidget_Invalidate(R.s->canvas);
  PumpEventsFor(R.host, 20);
  const float l1 = R.Def()->margins[0], r1 = R.Def()->margins[2];
  R.Check(l1 == SnapToGrid(l0 + (R.g + R.g), R.g) && r1 == SnapToGrid(r0 + (R.g + R.g), R.g) &&
              ReportSelectionText(R.s) == u"lbl",
          "report: the margin lines set the margins (L " + F(l0) + " -> " + F(l1) + ", R " + F(r0) + " -> " + F(r1) +
              ")");
}

// Stages 21 to 27: keys, the clipboard, Shift+click, Align Lefts, Delete, Escape.
void Keys(Report& R) {
  // Starts with the label selected and works from its present x. The steps build on each other:
  // the copy pasted here is the one aligned and deleted later.
  const float x0 = R.X(u"lbl");
  PressKey(R.host, SDLK_RIGHT, 0, SDL_SCANCODE_RIGHT);
  // The arrow adds a step to x and does not snap the result: with a step of 8, 10 becomes 18 and
  // not 16.
  R.Check(R.X(u"lbl") == RoundToHundredths(x0 + R.g), "report: Right moves a grid step: " + F(R.X(u"lbl")));
  PressKey(R.host, SDLK_RIGHT, SDL_KMOD_CTRL, SDL_SCANCODE_RIGHT);
  const float sum = x0 + R.g;
  // The tenth is added in double and narrowed afterwards. The comparison is exact, so a sum made
  // in float could differ in the last bit.
  R.Check(R.X(u"lbl") == RoundToHundredths(static_cast<float>(static_cast<double>(sum) + 0.1)),
          "report: Primary+Right moves 0.1 pt: " + F(R.X(u"lbl")));

  PressKey(R.host, SDLK_C, SDL_KMOD_CTRL, SDL_SCANCODE_C);
  PressKey(R.host, SDLK_V, SDL_KMOD_CTRL, SDL_SCANCODE_V);
  PumpEventsFor(R.host, 30);
  VXREPORTDEF_ITEM* copy = R.Item(u"lbl1");
  // The copy gets a new id, stays in the label's band one step to the right, and becomes the
  // selection.
  R.Check(copy && ReportSelectionText(R.s) == u"lbl1" && copy->band == u"title" &&
              copy->rect[0] == RoundToHundredths(R.X(u"lbl") + R.g),
          "report: copy and paste: " + U8(ReportSelectionText(R.s)));

  R.ItemCentre(u"fld");
  SimMouseMove(R.host, float(R.lastX), float(R.lastY));
  PumpEventsFor(R.host, 15);
  // The simulated click carries no modifier, so Shift is set in SDL's global state. It has to stay
  // set until the events have been pumped, and be cleared afterwards, or the later input would
  // count as shifted.
  SDL_SetModState(SDL_KMOD_SHIFT);
  SimClick(R.host, float(R.lastX), float(R.lastY), SDL_BUTTON_LEFT, 1);
  PumpEventsFor(R.host, 20);
  SDL_SetModState(SDL_KMOD_NONE);
  // The item clicked last stands first in the list.
  R.Check(ReportSelectionText(R.s) == u"fld lbl1",
          "report: Shift+click adds to the selection, as the anchor: " + U8(ReportSelectionText(R.s)));

  RunCommand(*R.w, kCmdFormAlignLefts);
  PumpEventsFor(R.host, 20);
  R.Check(R.Item(u"lbl1") && R.Item(u"fld") && R.X(u"lbl1") == R.X(u"fld"),
          "report: Align Lefts lines them up on the anchor");

  PressKey(R.host, SDLK_DELETE, 0, SDL_SCANCODE_DELETE);
  R.Check(!R.Item(u"fld") && !R.Item(u"lbl1"), "report: Delete removes the selection");

  // The label was not part of the deleted selection, so it is still there to be clicked.
  R.ItemCentre(u"lbl");
  R.Click(R.lastX, R.lastY, 30);
  PressKey(R.host, SDLK_ESCAPE, 0, SDL_SCANCODE_ESCAPE);
  R.Check(R.s->selected_items.empty(), "report: Escape drops the selection");
}

// Stages 28 and 29: the save writes the generated half; a bad report is text.
void SaveAndBad(Report& R) {
  // The generated module is expected beside the report, under the report's base name.
  const std::string half = JoinPath(R.w->ConfigDir, "rptT.design.vexa");
  const bool saved = SaveBuffer(*R.w, R.buffer, false);
  // Not only there: it is the module generated from the report as saved.
  bool current = false;
  if (saved && IsRegularFile(half)) {
    // The report is read back from disk, so the module is compared with what was saved and not
    // with the model in memory. A report that fails to load leaves the check false.
    const std::u16string file = Utf16FromUtf8(ReadTestFile(JoinPath(R.w->ConfigDir, "rptT.vxreport")));
    std::u16string errors;
    if (VX_REPORTDEF* def = vxReportDef_LoadText(file, &errors)) {
      current = Utf16FromUtf8(ReadTestFile(half)) == GenerateReportDesign(*def, u"rptT", u"rptT.vxreport", file);
      vxReportDef_Destroy(def);
    }
  }
  R.Check(saved && current, "report: a save writes rptT.design.vexa");

  const std::string bad = JoinPath(R.w->ConfigDir, "rptBad.vxreport");
  WriteTestFile(bad, kBadFixture);
  const std::string before = U8(R.w->StatusMessage);
  const bool opened = OpenFile(*R.w, Utf16FromUtf8(bad));
  EditBuffer* b = GetActiveBuffer(*R.w);
  // Three things must hold together: the open succeeds, the buffer has no report surface, and the
  // status message says what happened.
  R.Check(opened && b && !b->ReportDesigner && HasText(U8(R.w->StatusMessage), "opened as text"),
          "report: an unreadable report opens as text: " + before);
}

}  // namespace

// Runs the stages on one window and one report, in an order that matters: Geometry needs the
// report as opened, and each later stage starts from the edits and the selection the one before it
// left.
void TestReport(SelfTestCounters& counters, float scale) {
  Report R;
  if (!OpenDesignerTest(R.t, counters, scale, "report", {})) return;
  R.w = &R.t.W();
  R.host = R.t.Host();
  const std::string path = JoinPath(R.w->ConfigDir, "rptT.vxreport");
  WriteReportFixture(path, kFixture);
  R.Check(OpenFile(*R.w, Utf16FromUtf8(path)), "report: the file opens");
  PumpEventsFor(R.host, 80);
  R.buffer = GetActiveBuffer(*R.w);
  R.s = R.buffer ? R.buffer->ReportDesigner : nullptr;
  // Without a surface no stage can run. The failure is reported under the same words as the check
  // below, so that check appears in the results either way.
  if (!R.s || !R.s->def) {
    R.Check(false, "report: on the Report Designer's canvas, its text hidden");
    CloseDesignerTest(R.t, false);
    return;
  }
  VX_WIDGET* editor = CodeView_GetEditor(&R.buffer->View);
  // A buffer without an editor widget passes as well; what must not happen is a visible one.
  R.Check(!R.buffer->FormDesigner && R.s->canvas && R.s->canvas->visible && !(editor && vxWidget_IsVisible(editor)),
          "report: on the Report Designer's canvas, its text hidden");
  R.g = ReportGridStep(R.Def());
  // Must be taken before Pointer makes the first edit.
  R.opening = R.Text();
  Geometry(R);
  Pointer(R);
  GutterAndMargins(R);
  Keys(R);
  SaveAndBad(R);
  CloseDesignerTest(R.t);
}

}  // namespace vx::selftest
