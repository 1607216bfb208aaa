// Painting of the report design surface: the paper strip of each band with
// its margin guides and band picture, the selection outlines and handles, the
// rubber band, the gutter of band brackets and the two rulers.

#include <algorithm>
#include <cmath>

#include "design/reportdesigner/reportsurface.h"
#include "design/reportdesigner/reportsurface_internal.h"
#include "vxControls/expressions/expressions.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxPrint/vxPageRender.h"
#include "vxControls/vxReportDef/vxReportDef.h"
#include "vxControls/vxTheme/vxTheme.h"

namespace {

// Draws the whole canvas in layers: background, band strips with their pictures, selection marks,
// rubber band, then the gutter and the rulers. Geometry comes from the surface's rectangle
// functions, which the pointer code also uses, so what is drawn and what can be hit stay in step.
// Band pictures and the page renderer are built on first need and kept in the surface; an edit
// shows only once the affected picture has been dropped. The strips are clipped to the area right
// of and below the rulers, and the gutter and rulers are painted afterwards under clips of their
// own.
uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000u | (r << 16) | (g << 8) | b; }

uint32_t PaperColor(bool dark) { return dark ? Rgb(201, 201, 198) : Rgb(255, 255, 255); }
uint32_t GuideColor(bool dark) { return dark ? Rgb(172, 172, 170) : Rgb(220, 220, 226); }

// Rounds halves away from zero, so -2.5 becomes -3; positions scrolled off to the left or top are
// negative here.
int32_t Round(double v) { return static_cast<int32_t>(std::lround(v)); }

void Fill(VX_PAINT* p, int32_t l, int32_t t, int32_t r, int32_t b, uint32_t color) {
  const VXRECT rect{l, t, r, b};
  vxPaint_SetFillColor(p, color);
  vxPaint_FillRect(p, &rect);
}

void Frame(VX_PAINT* p, const VXRECT& r, uint32_t color) {
  vxPaint_SetLineColor(p, color);
  vxPaint_SetFillColor(p, color);
  vxPaint_FrameRoundRect(p, &r, 0, 1);
}

TTF_Font* DefaultFont(const ReportSurface* s) {
  return s->canvas && s->canvas->host ? s->canvas->host->defaultFont : nullptr;
}

// Mixes the kind's base colour into the theme surface, channel by channel. The difference is taken
// in signed integers because the base may be darker: surface 255, base 96 at 40 percent gives 255
// + (-159 * 40 / 100) = 192. The result lies between the two inputs, so no clamping is needed. An
// unknown kind gets the reddish fallback.
uint32_t BracketColor(std::u16string_view kind, const VXTHEME_COLORS& theme) {
  const std::u16string k = MapTextCase(kind, false);
  uint32_t base;
  if (k == u"report_header" || k == u"report_footer") base = Rgb(96, 150, 220);
  else if (k == u"page_header" || k == u"page_footer") base = Rgb(72, 180, 170);
  else if (k == u"group_header" || k == u"group_footer") base = Rgb(150, 130, 220);
  else if (k == u"detail") base = Rgb(110, 185, 110);
  else if (k == u"detail_report") base = Rgb(210, 160, 80);
  else base = Rgb(210, 110, 110);
  const int32_t pct = theme.IsDark ? 32 : 40;
  uint32_t out = 0xFF000000u;
  for (int shift : {16, 8, 0}) {
    const int32_t sc = int32_t((theme.Surface >> shift) & 0xFF), bc = int32_t((base >> shift) & 0xFF);
    out |= uint32_t(sc + (bc - sc) * pct / 100) << shift;
  }
  return out;
}

// step is the tick distance in points, not pixels; perNumber is how many ticks lie between two
// numbered ones.
struct RulerScale {
  float step;
  int32_t perNumber;
  bool halfTicks;
};

// Inches use ticks of 9 points, and 8 of them make the 72 points of an inch. Any unit other than
// in or pt falls through to millimetres: 72 / 25.4 points per tick, a number every 10 ticks and a
// longer tick every 5.
RulerScale ScaleOf(const VX_REPORTDEF* def) {
  const std::u16string units = MapTextCase(def->units, false);
  if (units == u"in") return {9.0f, 8, false};
  if (units == u"pt") return {6.0f, 12, false};
  return {float(72.0 / 25.4), 10, true};
}

// The first tick at or after `offset` pixels from where the ticks start,
// `pitch` pixels apart (0 when the start itself is visible).
int32_t FirstVisibleTick(int32_t offset, double pitch) {
  return offset <= 0 || pitch <= 0 ? 0 : int32_t(std::floor(offset / pitch));
}

// The numbered tick is tested first because in millimetres tick 10 is also a multiple of 5. With R
// = 20 the lengths are 10, 6 and 4 pixels.
int32_t TickLength(int32_t i, const RulerScale& sc, int32_t R) {
  if (i % sc.perNumber == 0) return R / 2;
  if (sc.halfTicks && i % 5 == 0) return R / 3;
  return R / 5;
}

}  // namespace

uint32_t ReportSurface_BackColor() { return vxTheme_Current().IsDark ? Rgb(18, 18, 20) : Rgb(250, 249, 246); }

void ReportSurface_Paint(ReportSurface* s, VX_PAINT* p) {
  if (!s || !p || !s->canvas) return;
  const VXTHEME_COLORS theme = vxTheme_Current();
  const int32_t W = s->canvas->width, H = s->canvas->height;
  Fill(p, 0, 0, W, H, ReportSurface_BackColor());
  if (!s->def) return;
  // A page renderer belongs to the SDL renderer it was made for, so it is replaced when the canvas
  // is painted through a different one.
  if (p->Renderer && (!s->page_renderer || s->page_renderer_for != p->Renderer)) {
    if (s->page_renderer) PageRenderer_Destroy(s->page_renderer);
    s->page_renderer = PageRenderer_Create(p->Renderer, p->TextEngine);
    s->page_renderer_for = p->Renderer;
  }
  const int32_t R = ReportSurfaceRulerThickness(s), G = ReportSurface_GutterWidth(s);
  const float k = ReportSurface_PointScale(s);
  const int32_t pageLeft = ReportSurface_PageLeft(s);
  const int32_t paperRight = pageLeft + Round(double(ReportSurface_PaperWidth(s)) * k);
  const VXRECT area{G + R, R, W, H};
  vxPaint_PushClip(p, &area);
  vxPaint_SetFont(p, DefaultFont(s));
  const uint32_t paper = PaperColor(theme.IsDark), guide = GuideColor(theme.IsDark);
  const float contentWidth = vxReportDef_ContentWidth(s->def);
  for (int32_t band : s->band_order) {
    const VXRECT strip = ReportSurface_BandRect(s, band);
    if (strip.bottom < R || strip.top > H) continue;
    Fill(p, pageLeft, strip.top, paperRight, strip.bottom, paper);
    // The left guide is the pixel column just before the strip and the right one starts at its
    // exclusive right edge, so both lie outside the content area.
    Fill(p, strip.left - 1, strip.top, strip.left, strip.bottom, guide);
    Fill(p, strip.right, strip.top, strip.right + 1, strip.bottom, guide);
    Fill(p, pageLeft, strip.bottom - 1, paperRight, strip.bottom, guide);
    // Pictures are stored by band index, not by place in band_order. The vector must grow before
    // the reference below is taken, since a resize would leave that reference dangling.
    if (s->band_pictures.size() <= size_t(band)) s->band_pictures.resize(size_t(band) + 1, nullptr);
    VX_PRINTDOC*& picture = s->band_pictures[size_t(band)];
    // Built only for strips in view. A null result is not remembered, so the next paint tries
    // again.
    if (!picture) picture = vxReportDef_MakeBandPage(s->def, band, contentWidth);
    if (picture && s->page_renderer) {
      // The paint origin is added here because the page renderer is given target positions, while
      // the fills above use canvas positions.
      RenderPage(s->page_renderer, picture, 0, float(p->OriginX + strip.left), float(p->OriginY + strip.top), k,
                 &p->Clip);
      vxPaint_SetClip(p, nullptr);
    }
  }
  for (const std::u16string& id : s->selected_items) {
    const int32_t item = vxReportDef_FindItem(s->def, id);
    if (item < 0) continue;
    const VXRECT r = ReportSurface_ItemRect(s, item);
    Frame(p, VXRECT{r.left - 1, r.top - 1, r.right + 1, r.bottom + 1}, theme.Accent);
  }
  // Only the first selected item gets handles, since it is the one a handle drag resizes.
  const int32_t primary = s->selected_items.empty() ? -1 : vxReportDef_FindItem(s->def, s->selected_items[0]);
  if (primary >= 0) {
    for (int32_t h = 0; h < 8; ++h) {
      const VXRECT r = ReportSurface_HandleRect(s, primary, h);
      vxPaint_SetFillColor(p, paper);
      vxPaint_FillRect(p, &r);
      Frame(p, r, theme.Accent);
    }
  }
  // The pointer may have moved up or left of the press, so the corners are put in order first.
  if (s->drag_mode == 7)
    Frame(p,
          VXRECT{std::min(s->press_x, s->pointer_x), std::min(s->press_y, s->pointer_y),
                 std::max(s->press_x, s->pointer_x), std::max(s->press_y, s->pointer_y)},
          theme.Accent);
  vxPaint_PopClip(p);
  ReportSurface_PaintGutter(s, p);
  ReportSurface_PaintRulers(s, p);
}

void ReportSurface_PaintGutter(ReportSurface* s, VX_PAINT* p) {
  if (!s || !p || !s->def || !s->canvas) return;
  const VXTHEME_COLORS theme = vxTheme_Current();
  const int32_t H = s->canvas->height, R = ReportSurfaceRulerThickness(s), G = ReportSurface_GutterWidth(s);
  const int32_t column = ReportSurfaceGutterColumn(s), inset = ReportSurface_Units(s, 3);
  const VXRECT area{0, R, G, H};
  vxPaint_PushClip(p, &area);
  Fill(p, 0, R, G, H, theme.Window);
  vxPaint_SetFont(p, DefaultFont(s));
  for (int32_t band : s->band_order) {
    const VXRECT g = ReportSurface_GutterRect(s, band);
    if (g.bottom < R || g.top > H) continue;
    const VXREPORTDEF_BAND& b = s->def->bands[size_t(band)];
    // An empty selected_band means no band is selected and must not match a band without an id.
    const bool selected = !s->selected_band.empty() && SameReportName(s->selected_band, b.id);
    const uint32_t fill = selected ? theme.Selected : BracketColor(b.kind, theme);
    const uint32_t text = selected ? theme.SelectedText : theme.Text;
    Fill(p, g.left, g.top, g.right, g.bottom, fill);
    Fill(p, g.left, g.bottom - 1, g.right, g.bottom, theme.Border);
    Fill(p, g.left, g.top, g.left + 1, g.bottom, theme.Border);
    // The caption keeps to one column at the bracket's left, however wide the bracket is.
    const VXRECT caption{g.left + 1, g.top + inset, g.left + column, g.bottom - inset};
    vxPaint_SetTextColor(p, text);
    vxPaint_DrawTextVertical(p, b.kind, &caption, VX_TEXT_CENTER | VX_TEXT_VCENTER | VX_TEXT_ELLIPSIS);
  }
  vxPaint_PopClip(p);
  Fill(p, G - 1, R, G, H, theme.Border);
}

void ReportSurface_PaintRulers(ReportSurface* s, VX_PAINT* p) {
  if (!s || !p || !s->def || !s->canvas) return;
  const VXTHEME_COLORS theme = vxTheme_Current();
  const int32_t W = s->canvas->width, H = s->canvas->height, R = ReportSurfaceRulerThickness(s);
  const int32_t G = ReportSurface_GutterWidth(s), V = G + R;
  const float k = ReportSurface_PointScale(s);
  const RulerScale sc = ScaleOf(s->def);
  const int32_t pageLeft = ReportSurface_PageLeft(s);
  const int32_t paperRight = pageLeft + Round(double(ReportSurface_PaperWidth(s)) * k);
  const int32_t stripLeft = pageLeft + Round(double(s->def->margins[0]) * k);
  const int32_t stripRight = stripLeft + Round(double(vxReportDef_ContentWidth(s->def)) * k);
  Fill(p, 0, 0, W, R, theme.Window);
  Fill(p, G, 0, V, H, theme.Window);
  // The stretches of paper outside the content width are tinted to show the page margins. These
  // fills are not clipped, so on a scrolled page they can reach left over the corner, which is
  // repainted at the end.
  Fill(p, pageLeft, 0, stripLeft, R, theme.Surface);
  Fill(p, stripRight, 0, paperRight, R, theme.Surface);
  vxPaint_SetTextColor(p, theme.TextDim);
  vxPaint_SetFont(p, DefaultFont(s));
  const VXRECT top{V, 0, W, R};
  vxPaint_PushClip(p, &top);
  const double pitch = double(sc.step) * k;
  // Ticks are counted from the paper's edge but only the visible ones are
  // drawn: a page or band of millions of points costs no more than the view.
  // A number runs right of its tick, so ticks up to its width left of the
  // view are drawn too.
  const int32_t lastX = std::min(paperRight, W);
  const int32_t numberWidth = ReportSurface_Units(s, 40);
  for (int32_t i = FirstVisibleTick(V - numberWidth - pageLeft, pitch);; ++i) {
    // Each position is computed from the tick index, so rounding does not add up. At scale 1 a
    // millimetre is about 3.78 pixels and tick 10 lands at 38; adding a rounded 4 each time would
    // put it at 40.
    const int32_t x = pageLeft + Round(double(i) * pitch);
    if (x > lastX) break;
    Fill(p, x, R - TickLength(i, sc, R), x + 1, R, theme.TextDim);
    if (i > 0 && i % sc.perNumber == 0) {
      const VXRECT r{x + ReportSurface_Units(s, 2), 0, x + numberWidth, ReportSurface_Units(s, 2) + R / 2};
      // The digits are plain ASCII, so widening each char gives valid UTF-16.
      const std::string n = std::to_string(i / sc.perNumber);
      vxPaint_DrawText(p, std::u16string(n.begin(), n.end()), &r, VX_TEXT_LEFT | VX_TEXT_VCENTER | VX_TEXT_ELLIPSIS);
    }
  }
  vxPaint_PopClip(p);
  const VXRECT left{G, R, V, H};
  vxPaint_PushClip(p, &left);
  for (int32_t band : s->band_order) {
    const VXRECT strip = ReportSurface_BandRect(s, band);
    if (strip.bottom < R || strip.top > H) continue;
    const int32_t lastY = std::min(strip.bottom, H);
    // The vertical ruler starts again from zero at each strip. With R = 20, a strip top of -100
    // and a pitch of 3.78, 120 / 3.78 gives tick 31 at y = 17; it is clipped away and the visible
    // ticks follow.
    for (int32_t j = FirstVisibleTick(R - strip.top, pitch);; ++j) {
      const int32_t y = strip.top + Round(double(j) * pitch);
      if (y > lastY) break;
      Fill(p, V - TickLength(j, sc, R), y, V, y + 1, theme.TextDim);
    }
  }
  vxPaint_PopClip(p);
  // Comes after both rulers so that the corner covers whatever a scrolled page painted there, and
  // the border lines end up on top.
  Fill(p, 0, 0, V, R, theme.Window);
  Fill(p, V - 1, 0, V, H, theme.Border);
  Fill(p, 0, R - 1, W, R, theme.Border);
}
