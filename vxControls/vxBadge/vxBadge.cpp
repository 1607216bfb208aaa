/*
 * Draws a badge from a plain spec and wraps that drawing in a widget. Setters change the
 * VXBADGE_STATE and usually mark its layout stale; the next Paint or vxBadge_GetRects then runs
 * Layout, and Paint passes the state through SpecOf to vxBadgeSpec_Paint. The vxBadgeSpec
 * functions need no widget, only a spec. Measuring and painting share Hidden, IsRound and
 * vxBadgeSpec_Text, which keeps size and picture in agreement. Once attached to an anchor, the
 * badge is sized and moved by Place, on attaching and on overlay events, and Layout lets it fill
 * its widget.
 */
#include "vxControls/vxBadge/vxBadge.h"

#include <algorithm>
#include <cmath>

#include "vxControls/vxPaint/vxPaint.h"

namespace {

bool g_init = false;

VXBADGE_STATE* State(VX_WIDGET* node) { return vxWidget_StateOf<VXBADGE_STATE>(node, vxBadge_Handler); }

int32_t Round(double v) { return static_cast<int32_t>(std::lround(v)); }

// Turns one sRGB channel, 0 to 255, into linear light from 0 to 1. Dark values take the straight
// segment: 10 gives 10 / 255 = 0.039, which is under the limit, so the result is 0.039 / 12.92 =
// 0.003.
double Linear(uint32_t c) {
  const double v = c / 255.0;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// The alpha byte is ignored. The weights add up to 1, so white gives 1 and black gives 0.
double Luminance(uint32_t argb) {
  return 0.2126 * Linear((argb >> 16) & 0xFF) + 0.7152 * Linear((argb >> 8) & 0xFF) + 0.0722 * Linear(argb & 0xFF);
}

// Tries four theme colours and keeps the one with the highest contrast on the fill. There is no
// minimum: if all four are close to the fill, the best of them is still returned.
uint32_t BestInk(const VXTHEME_COLORS* t, uint32_t fill) {
  uint32_t best = t->TextStrong;
  double ratio = vxBadge_ContrastRatio(best, fill);
  // SelectedText wins a tie with TextStrong; the later two must be strictly better.
  const double sel = vxBadge_ContrastRatio(t->SelectedText, fill);
  if (sel >= ratio) best = t->SelectedText, ratio = sel;
  for (uint32_t c : {t->Window, t->Text}) {
    const double r = vxBadge_ContrastRatio(c, fill);
    if (r > ratio) best = c, ratio = r;
  }
  return best;
}

// A hidden badge measures 0 by 0 and paints nothing. An empty glyph does not count as hidden,
// because IsRound turns it into a dot.
bool Hidden(const VXBADGE_SPEC* s) {
  return s->Invisible || (s->Kind == VXBADGE_KIND_TEXT && s->Text.empty()) ||
         (s->Kind == VXBADGE_KIND_COUNT && s->Count <= 0 && !s->ShowZero);
}

// A glyph badge without a font or a glyph is measured and drawn as a dot, so it does not become an
// empty pill.
bool IsRound(const VXBADGE_SPEC* s) {
  return s->Kind == VXBADGE_KIND_DOT || s->Kind == VXBADGE_KIND_PRESENCE ||
         (s->Kind == VXBADGE_KIND_GLYPH && (!s->GlyphFont || s->Glyph.empty()));
}

// Corner size for this rectangle: the full height gives round ends, half of it softer corners, 0
// square ones. A height of 20 gives 20, 10 or 0. The ring and the body differ in height, so each
// needs its own call.
int32_t Curvature(const VXBADGE_SPEC* s, const VXRECT& r) {
  const int32_t h = vxRect_Height(&r);
  if (IsRound(s) || s->Shape == VXBADGE_PILL) return h;
  return s->Shape == VXBADGE_ROUNDED ? h / 2 : 0;
}

void Fill(VX_PAINT* p, const VXRECT& r, int32_t curve) {
  if (curve < 1) vxPaint_FillRect(p, &r);
  else vxPaint_FillRoundRect(p, &r, curve);
}

// Only marks the rectangles as stale. Paint or vxBadge_GetRects recomputes them when needed, so
// several setters in a row cost one layout.
void Relayout(VXBADGE_STATE* s) {
  s->layoutDirty = true;
  vxWidget_Invalidate(s->widget);
}

// Built afresh for each use, so the enabled state, font and scale are current. Colors points into
// the state and the fonts are borrowed, so the spec must not outlive them.
VXBADGE_SPEC SpecOf(VXBADGE_STATE* s) {
  VXBADGE_SPEC spec{};
  spec.Kind = s->kind;
  spec.Count = s->count;
  spec.Text = s->text;
  spec.Glyph = s->glyph;
  spec.Presence = s->presence;
  spec.Status = s->status;
  spec.Appearance = s->appearance;
  spec.Shape = s->shape;
  spec.Size = s->size;
  spec.MaxCount = s->maxCount;
  spec.ShowZero = s->showZero;
  spec.Invisible = s->invisible;
  spec.Enabled = vxWidget_IsEnabled(s->widget);
  spec.Ring = s->ring;
  spec.DotSize = s->dotSize;
  spec.TextFont = vxControl_Font(s->widget, s->font);
  spec.GlyphFont = s->glyphFont;
  spec.Scale = s->widget->host ? s->widget->host->scale : 1.0f;
  spec.UseCustomColors = s->useCustomColors;
  spec.CustomFill = s->customFill;
  spec.CustomInk = s->customInk;
  spec.Colors = &s->colors;
  return spec;
}

// Places badge and label in widget coordinates. A standalone badge, the gap and the label are
// justified as one block: with width 100, badge 20, label 34 and scale 1 the block is 20 + 6 + 34
// = 60 wide, so centred it starts at 20, and the label at 46.
void Layout(VXBADGE_STATE* s) {
  s->layoutDirty = false;
  vxRect_Clear(&s->badgeRect);
  vxRect_Clear(&s->labelRect);
  VX_WIDGET* node = s->widget;
  if (node->width <= 0 || node->height <= 0) {
    // Stays stale without a size, so the layout is tried again once the widget has one.
    s->layoutDirty = true;
    return;
  }
  const VXBADGE_SPEC spec = SpecOf(s);
  int32_t w = 0, h = 0;
  vxBadgeSpec_MeasureWithRing(&spec, &w, &h);
  // Place has already given the widget the measured size, so the badge takes all of it. The label
  // rectangle stays empty, which is why an attached badge shows no label.
  if (s->anchor) {
    if (w > 0) s->badgeRect = VXRECT{0, 0, node->width, node->height};
    return;
  }
  const int32_t labelW = s->label.empty() ? 0 : vxFont_UTextWidth(spec.TextFont, s->label);
  const int32_t gap = w > 0 && labelW > 0 ? Round(spec.Scale * 6) : 0;
  const int32_t total = w + gap + labelW;
  int32_t x = 0;
  if (s->justify == VXBADGE_JUSTIFY_CENTER) x = (node->width - total) / 2;
  else if (s->justify == VXBADGE_JUSTIFY_RIGHT) x = node->width - total;
  // When the block is wider than the widget, the badge stays at the left edge and the label is
  // what gets cut short.
  x = std::max(0, x);
  const int32_t top = (node->height - h) / 2;
  s->badgeRect = VXRECT{x, top, x + w, top + h};
  s->labelRect = VXRECT{x + w + gap, 0, node->width, node->height};
}

// Centres the badge on a corner of the anchor, in the anchor's coordinates, so it may reach past
// the anchor's edge. A hidden badge measures 0 by 0, which shrinks the widget to nothing until it
// has something to show.
void Place(VXBADGE_STATE* s) {
  VX_WIDGET* a = s->anchor;
  if (!a) return;
  const VXBADGE_SPEC spec = SpecOf(s);
  int32_t w = 0, h = 0;
  vxBadgeSpec_MeasureWithRing(&spec, &w, &h);
  // The factor is 1 - 1/sqrt(2): it moves the point from the corner of the square to the circle's
  // edge at 45 degrees. For a 40 by 40 anchor the inset is 20 * 0.2929 = 5.86, so the top right
  // point is (34.14, 5.86).
  const double inset = s->overlap == VXBADGE_OVERLAP_CIRCLE
                           ? std::min(a->width, a->height) * 0.5 * 0.29289321881345254
                           : 0.0;
  double x = a->width - inset, y = inset;
  if (s->corner == VXBADGE_TOP_LEFT) x = inset;
  else if (s->corner == VXBADGE_BOTTOM_RIGHT) y = a->height - inset;
  else if (s->corner == VXBADGE_BOTTOM_LEFT) x = inset, y = a->height - inset;
  const int32_t cx = Round(x + Round(s->offsetX * spec.Scale)), cy = Round(y + Round(s->offsetY * spec.Scale));
  VX_WIDGET* n = s->widget;
  const int32_t bx = cx - w / 2, by = cy - h / 2;
  // Unchanged bounds are left alone, since a resize event would lead to Relayout and one more
  // repaint.
  if (n->x != bx || n->y != by || n->width != w || n->height != h) vxWidget_SetBounds(n, bx, by, w, h);
  s->layoutDirty = true;
}

void Paint(VXBADGE_STATE* s, VX_PAINT* p) {
  if (s->layoutDirty) Layout(s);
  VX_WIDGET* node = s->widget;
  const VXRECT all{0, 0, node->width, node->height};
  // An attached badge leaves its background unpainted so that the anchor stays visible around its
  // rounded shape.
  if (!s->anchor) {
    vxPaint_SetFillColor(p, s->colors.BackColor);
    vxPaint_FillRect(p, &all);
  }
  const bool enabled = vxWidget_IsEnabled(node);
  VXBADGE_PAINTINFO info{node, p, all, s->badgeRect, s->labelRect, enabled, s->anchor != nullptr};
  // The callback replaces both badge and label. It runs after the layout and the background fill,
  // so it gets current rectangles and, when standalone, a cleared surface.
  if (s->basics.onPaint) {
    s->basics.onPaint(&info);
    return;
  }
  const VXBADGE_SPEC spec = SpecOf(s);
  if (!vxRect_IsEmpty(&s->badgeRect)) vxBadgeSpec_Paint(p, &s->badgeRect, &spec);
  if (!s->label.empty() && !vxRect_IsEmpty(&s->labelRect) && spec.TextFont) {
    vxPaint_SetFont(p, spec.TextFont);
    vxPaint_SetTextColor(p, enabled ? s->colors.LabelColor : s->colors.LabelColorDisabled);
    vxPaint_DrawText(p, s->label, &s->labelRect, VX_TEXT_ELLIPSIS);
  }
}

// The order matters: the recipe adjusts the theme, the badge colours are derived from the result,
// and the styles for "Badge" come last so that they can override single slots.
void ThemeInto(VXBADGE_STATE* s) {
  const VXTHEME_COLORS base = vxWidget_Theme(s->widget);
  const VXTHEME_COLORS theme = vxWidget_RecipeTheme(s->widget, &base);
  s->colors = vxBadge_ThemeColors(&theme);
  vxTheme_ApplyStyles(s->widget, &theme, reinterpret_cast<uint32_t*>(&s->colors), kBadgeColorSlots, "Badge");
}

}  // namespace

// Ranges from 1 for equal luminance to 21 for black on white (1.05 / 0.05). The order of the
// arguments does not matter.
double vxBadge_ContrastRatio(uint32_t a, uint32_t b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Fills the colour slots from a theme; a null theme gives all zeros. Accent and Info share the
// accent colour.
VXBADGE_COLORS vxBadge_ThemeColors(const VXTHEME_COLORS* t) {
  VXBADGE_COLORS c{};
  if (!t) return c;
  c.BackColor = c.RingColor = t->Window;
  c.LabelColor = t->Text;
  c.LabelColorDisabled = t->TextDisabled;
  // Listed in the order of the status values. Each status owns two neighbouring slots from slot 4
  // on, fill then ink, so Warning (3) lands in slots 10 and 11.
  const uint32_t fills[6] = {t->Accent, t->Accent, t->Success, t->Warning, t->Error, t->TextDim};
  uint32_t* slots = reinterpret_cast<uint32_t*>(&c);
  for (int32_t i = 0; i < 6; ++i) {
    slots[4 + 2 * i] = fills[i];
    slots[5 + 2 * i] = BestInk(t, fills[i]);
  }
  c.FillDisabled = t->SurfaceDisabled;
  c.InkDisabled = t->TextDisabled;
  return c;
}

// A status out of range falls back to Accent. Error (4) reads slot 4 + 2 * 4 = 12, which is
// FillError.
uint32_t vxBadge_StatusFill(const VXBADGE_COLORS* c, uint32_t status) {
  if (!c) return 0;
  return reinterpret_cast<const uint32_t*>(c)[4 + 2 * (status >= 6 ? 0 : status)];
}

uint32_t vxBadge_StatusInk(const VXBADGE_COLORS* c, uint32_t status) {
  if (!c) return 0;
  return reinterpret_cast<const uint32_t*>(c)[5 + 2 * (status >= 6 ? 0 : status)];
}

// With a maximum of 99, a count of 99 gives "99" and 120 gives "99+". A maximum of 0 or less means
// no cap, and a negative count is treated as zero.
std::u16string vxBadge_CountText(int32_t count, int32_t maxCount, bool showZero) {
  auto decimal = [](int64_t v) {
    std::u16string out;
    for (char ch : std::to_string(v)) out += static_cast<char16_t>(ch);
    return out;
  };
  if (count <= 0) return showZero ? u"0" : u"";
  if (maxCount > 0 && count > maxCount) return decimal(maxCount) + u"+";
  return decimal(count);
}

std::u16string vxBadgeSpec_Text(const VXBADGE_SPEC* s) {
  if (!s) return std::u16string();
  if (s->Kind == VXBADGE_KIND_COUNT) return vxBadge_CountText(s->Count, s->MaxCount, s->ShowZero);
  if (s->Kind == VXBADGE_KIND_TEXT) return s->Text;
  if (s->Kind == VXBADGE_KIND_GLYPH && s->GlyphFont) return s->Glyph;
  return std::u16string();
}

// Size without the ring; a null or hidden spec gives 0 by 0. The font argument serves count and
// text captions, while a glyph is measured with its own GlyphFont.
void vxBadgeSpec_Measure(const VXBADGE_SPEC* s, TTF_Font* font, int32_t* width, int32_t* height) {
  int32_t w = 0, h = 0;
  if (s && !Hidden(s)) {
    const double sc = s->Scale > 0 ? s->Scale : 1.0;
    const uint32_t size = std::min<uint32_t>(s->Size, 2);
    if (IsRound(s)) {
      // An explicit DotSize is in pixels and is not scaled. Otherwise, at scale 1, dots are 6, 8
      // or 10 across and presence symbols 10, 12 or 14.
      const int32_t d = s->DotSize > 0 ? s->DotSize
                                       : Round(sc * (6 + 2 * size + (s->Kind == VXBADGE_KIND_PRESENCE ? 4 : 0)));
      w = h = d;
    } else {
      h = Round(sc * (16 + 4 * size));
      TTF_Font* f = s->Kind == VXBADGE_KIND_GLYPH ? s->GlyphFont : font;
      const std::u16string caption = vxBadgeSpec_Text(s);
      const int32_t cw = f && !caption.empty() ? vxFont_UTextWidth(f, caption) : 0;
      // Five units of padding on each side, but never narrower than high, so a single digit in a
      // pill becomes a circle. Medium at scale 1 is 20 high: a caption of 7 gives 17, raised to
      // 20; one of 21 gives 31.
      w = std::max(cw + 2 * Round(sc * 5), h);
    }
  }
  if (width) *width = w;
  if (height) *height = h;
}

void vxBadgeSpec_MeasureWithRing(const VXBADGE_SPEC* s, int32_t* width, int32_t* height) {
  int32_t w = 0, h = 0;
  vxBadgeSpec_Measure(s, s ? s->TextFont : nullptr, &w, &h);
  // A hidden badge gets no ring, so a width of 0 still means that there is nothing to draw. The
  // same test keeps a null spec from being read, as its width stays 0.
  if (w > 0 && s->Ring > 0) {
    w += 2 * s->Ring;
    h += 2 * s->Ring;
  }
  if (width) *width = w;
  if (height) *height = h;
}

// The rectangle includes the ring, as measured by vxBadgeSpec_MeasureWithRing. Nothing is drawn
// without Colors.
void vxBadgeSpec_Paint(VX_PAINT* p, const VXRECT* rect, const VXBADGE_SPEC* s) {
  if (!p || !rect || !s || !s->Colors || Hidden(s)) return;
  const VXBADGE_COLORS& c = *s->Colors;
  VXRECT r = *rect;
  // The ring is a solid shape in the ring colour; the body is then painted over it, smaller by
  // Ring on every side.
  if (s->Ring > 0) {
    vxPaint_SetFillColor(p, c.RingColor);
    Fill(p, r, Curvature(s, r));
    vxRect_Inflate(&r, -s->Ring, -s->Ring);
    if (vxRect_IsEmpty(&r)) return;
  }
  // The colour behind the body, used to fill hollow symbols and outlines and to mix the tint.
  const uint32_t back = s->Ring > 0 ? c.RingColor : c.BackColor;
  const double sc = s->Scale > 0 ? s->Scale : 1.0;
  if (s->Kind == VXBADGE_KIND_PRESENCE) {
    // Indexed by presence value, so the order must follow the presence enum. Out of range values
    // are drawn as Unknown.
    static constexpr uint32_t kStatus[8] = {VXBADGE_SUCCESS, VXBADGE_WARNING, VXBADGE_ERROR,  VXBADGE_ERROR,
                                            VXBADGE_NEUTRAL, VXBADGE_ACCENT,  VXBADGE_ERROR,  VXBADGE_NEUTRAL};
    const uint32_t presence = std::min<uint32_t>(s->Presence, 7);
    const bool outlined = presence == VXBADGE_PRESENCE_OFFLINE || presence == VXBADGE_PRESENCE_UNKNOWN ||
                          presence == VXBADGE_PRESENCE_OOO || presence == VXBADGE_PRESENCE_BLOCKED;
    uint32_t fill = vxBadge_StatusFill(&c, kStatus[presence]), ink = vxBadge_StatusInk(&c, kStatus[presence]);
    if (!s->Enabled) fill = c.FillDisabled, ink = c.InkDisabled;
    const int32_t w = vxRect_Width(&r);
    // Hollow symbols draw border and mark in the status colour. Solid ones fill with it and draw
    // the mark in the matching ink.
    if (outlined) {
      vxPaint_SetFillColor(p, back);
      vxPaint_SetLineColor(p, fill);
      vxPaint_FillEllipse(p, &r, std::max(1, w / 8));
    } else {
      vxPaint_SetFillColor(p, fill);
      vxPaint_FillEllipse(p, &r, 0);
    }
    const uint32_t mark = outlined ? fill : ink;
    vxPaint_SetLineColor(p, mark);
    // w / 8 is an integer division made before the scale is taken out: a width of 24 at scale 2
    // gives 3, then 1.5, rounded to 2. The ellipse border above uses w / 8 without dividing by the
    // scale.
    const int32_t lw = std::max(1, Round(w / 8 / sc));
    // Maps fractions of the width to pixels on both axes, as the symbol is square. With w = 20 the
    // tick runs from (6, 10) down to (9, 14) and up to (14, 7), counted from the top left.
    auto pt = [&](double fx, double fy) { return VXPOINT{r.left + Round(fx * w), r.top + Round(fy * w)}; };
    switch (presence) {
      case VXBADGE_PRESENCE_AVAILABLE: {
        const VXPOINT m[3] = {pt(0.28, 0.52), pt(0.44, 0.68), pt(0.72, 0.36)};
        vxPaint_Polyline(p, m, 3, lw);
        break;
      }
      case VXBADGE_PRESENCE_AWAY: {
        const VXPOINT m[3] = {pt(0.5, 0.26), pt(0.5, 0.52), pt(0.68, 0.64)};
        vxPaint_Polyline(p, m, 3, lw);
        break;
      }
      case VXBADGE_PRESENCE_DND: {
        const VXPOINT m[2] = {pt(0.28, 0.5), pt(0.72, 0.5)};
        vxPaint_Polyline(p, m, 2, lw);
        break;
      }
      case VXBADGE_PRESENCE_OOO: {
        const VXPOINT shaft[2] = {pt(0.7, 0.5), pt(0.3, 0.5)};
        const VXPOINT head[3] = {pt(0.46, 0.34), pt(0.3, 0.5), pt(0.46, 0.66)};
        vxPaint_Polyline(p, shaft, 2, lw);
        vxPaint_Polyline(p, head, 3, lw);
        break;
      }
      case VXBADGE_PRESENCE_BLOCKED: {
        const VXPOINT m[2] = {pt(0.3, 0.7), pt(0.7, 0.3)};
        vxPaint_Polyline(p, m, 2, lw);
        break;
      }
      case VXBADGE_PRESENCE_UNKNOWN:
        if (s->TextFont) {
          vxPaint_SetFont(p, s->TextFont);
          vxPaint_SetTextColor(p, mark);
          vxPaint_DrawText(p, u"?", &r, VX_TEXT_CENTER | VX_TEXT_NOCLIP);
        }
        break;
      // Busy and Offline have no mark: a solid disc and an empty circle tell them apart.
      default:
        break;
    }
    return;
  }
  uint32_t fill = s->UseCustomColors ? s->CustomFill : vxBadge_StatusFill(&c, s->Status);
  uint32_t ink = s->UseCustomColors ? s->CustomInk : vxBadge_StatusInk(&c, s->Status);
  // Disabled colours come last, so they also override custom ones.
  if (!s->Enabled) fill = c.FillDisabled, ink = c.InkDisabled;
  const int32_t curve = Curvature(s, r);
  // Ink is chosen to contrast with the full fill. Outline and Tint put the caption on another
  // colour, so they switch it to the fill colour.
  uint32_t write = ink;
  if (s->Appearance == VXBADGE_OUTLINE) {
    vxPaint_SetFillColor(p, back);
    vxPaint_SetLineColor(p, fill);
    if (curve < 1) {
      vxPaint_FillRect(p, &r);
      vxPaint_FillRectFrame(p, &r, 1);
    } else {
      vxPaint_FillRoundRectFrame(p, &r, curve, 1);
    }
    write = fill;
  } else if (s->Appearance == VXBADGE_TINT) {
    vxPaint_SetFillColor(p, vxColor_Blend(back, fill, 0.2f));
    Fill(p, r, curve);
    write = fill;
  } else {
    vxPaint_SetFillColor(p, fill);
    Fill(p, r, curve);
  }
  if (s->Kind == VXBADGE_KIND_DOT) return;
  const std::u16string caption = vxBadgeSpec_Text(s);
  TTF_Font* font = s->Kind == VXBADGE_KIND_GLYPH ? s->GlyphFont : s->TextFont;
  // Also ends here for a glyph badge that fell back to a dot.
  if (caption.empty() || !font) return;
  vxPaint_SetFont(p, font);
  vxPaint_SetTextColor(p, write);
  vxPaint_DrawText(p, caption, &r, VX_TEXT_CENTER | VX_TEXT_NOCLIP);
}

// A badge larger than the rectangle is not shrunk; it sticks out on both sides.
void vxBadge_PaintCentered(VX_PAINT* p, const VXRECT* rect, const VXBADGE_SPEC* spec) {
  if (!p || !rect || !spec) return;
  int32_t w = 0, h = 0;
  vxBadgeSpec_MeasureWithRing(spec, &w, &h);
  if (w <= 0) return;
  const int32_t x = rect->left + (vxRect_Width(rect) - w) / 2, y = rect->top + (vxRect_Height(rect) - h) / 2;
  const VXRECT r{x, y, x + w, y + h};
  if (spec->Colors) {
    vxBadgeSpec_Paint(p, &r, spec);
    return;
  }
  // Without colours in the spec, the current theme supplies them through a copy, so the caller's
  // spec is left unchanged.
  const VXTHEME_COLORS theme = vxTheme_Current();
  const VXBADGE_COLORS colors = vxBadge_ThemeColors(&theme);
  VXBADGE_SPEC copy = *spec;
  copy.Colors = &colors;
  vxBadgeSpec_Paint(p, &r, &copy);
}

// Returns null without a parent or if the widget cannot be made. The zeroed state already means a
// filled, accent coloured dot in pill shape, so only the other defaults are set. The widget holds
// the state from then on, and the handler deletes it on VX_EV_DESTROY.
VX_WIDGET* vxBadge_Create(VX_WIDGET* parent, int32_t id) {
  if (!parent) return nullptr;
  vxBadge_InitModule();
  auto* s = new VXBADGE_STATE{};
  vxBasics_Init(s);
  s->id = id;
  s->size = VXBADGE_MEDIUM;
  s->maxCount = 99;
  s->layoutDirty = true;
  VX_WIDGET* node = vxWidget_Create(parent, id, vxBadge_Handler, s);
  if (!node) {
    delete s;
    return nullptr;
  }
  s->widget = node;
  node->tabStop = 0;
  const VXTHEME_COLORS theme = vxWidget_Theme(node);
  s->colors = vxBadge_ThemeColors(&theme);
  vxTheme_ApplyStyles(node, &theme, reinterpret_cast<uint32_t*>(&s->colors), kBadgeColorSlots, "Badge");
  vxTooltip_Attach(&s->basics.tooltip, node, vxBasics_TooltipProc<VXBADGE_STATE, State>);
  return node;
}

void vxBadge_InitModule() {
  if (!vxControl_BeginInit(&g_init)) return;
  vxTooltip_InitModule();
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}

// Expects a parameter named b and declares s for the rest of the function. An empty argument
// expands to a plain return, which suits the void setters.
#define BDG_STATE_OR(value)     \
  VXBADGE_STATE* s = State(b);  \
  if (!s) return value

int32_t vxBadge_GetCount(VX_WIDGET* b) {
  BDG_STATE_OR(0);
  return s->count;
}
// Like the text, glyph and presence setters, it also switches the kind, so the new content shows
// without a call to vxBadge_SetKind.
void vxBadge_SetCount(VX_WIDGET* b, int32_t count) {
  BDG_STATE_OR();
  s->count = std::max(0, count);
  s->kind = VXBADGE_KIND_COUNT;
  Relayout(s);
}
std::u16string vxBadge_GetText(VX_WIDGET* b) {
  BDG_STATE_OR(std::u16string());
  return s->text;
}
void vxBadge_SetText(VX_WIDGET* b, std::u16string_view text) {
  BDG_STATE_OR();
  s->text = text;
  s->kind = VXBADGE_KIND_TEXT;
  Relayout(s);
}
void vxBadge_SetGlyph(VX_WIDGET* b, std::u16string_view glyph) {
  BDG_STATE_OR();
  s->glyph = glyph;
  s->kind = VXBADGE_KIND_GLYPH;
  Relayout(s);
}
std::u16string vxBadge_GetGlyph(VX_WIDGET* b) {
  if (const auto* s = State(b)) return s->glyph;
  return std::u16string();
}
uint32_t vxBadge_GetPresence(VX_WIDGET* b) {
  BDG_STATE_OR(0);
  return s->presence;
}
void vxBadge_SetPresence(VX_WIDGET* b, uint32_t presence) {
  BDG_STATE_OR();
  if (presence > 7) return;
  s->presence = presence;
  s->kind = VXBADGE_KIND_PRESENCE;
  Relayout(s);
}
uint32_t vxBadge_GetKind(VX_WIDGET* b) {
  BDG_STATE_OR(0);
  return s->kind;
}
// The stored count, text, glyph and presence are kept, so switching back shows the earlier content
// again.
void vxBadge_SetKind(VX_WIDGET* b, uint32_t kind) {
  BDG_STATE_OR();
  if (kind > 4) return;
  s->kind = kind;
  Relayout(s);
}
int32_t vxBadge_GetMaxCount(VX_WIDGET* b) {
  BDG_STATE_OR(99);
  return s->maxCount;
}
void vxBadge_SetMaxCount(VX_WIDGET* b, int32_t maxCount) {
  BDG_STATE_OR();
  s->maxCount = std::max(0, maxCount);
  Relayout(s);
}
bool vxBadge_GetShowZero(VX_WIDGET* b) {
  BDG_STATE_OR(false);
  return s->showZero;
}
void vxBadge_SetShowZero(VX_WIDGET* b, bool on) {
  BDG_STATE_OR();
  s->showZero = on;
  Relayout(s);
}
bool vxBadge_GetInvisible(VX_WIDGET* b) {
  BDG_STATE_OR(false);
  return s->invisible;
}
void vxBadge_SetInvisible(VX_WIDGET* b, bool on) {
  BDG_STATE_OR();
  s->invisible = on;
  Relayout(s);
}
uint32_t vxBadge_GetStatus(VX_WIDGET* b) {
  BDG_STATE_OR(0);
  return s->status;
}
// Choosing a status drops custom colours, which would otherwise hide it. Colour does not affect
// size, so a repaint is enough.
void vxBadge_SetStatus(VX_WIDGET* b, uint32_t status) {
  BDG_STATE_OR();
  if (status > 5) return;
  s->status = status;
  s->useCustomColors = false;
  vxWidget_Invalidate(b);
}
uint32_t vxBadge_GetAppearance(VX_WIDGET* b) {
  BDG_STATE_OR(0);
  return s->appearance;
}
void vxBadge_SetAppearance(VX_WIDGET* b, uint32_t appearance) {
  BDG_STATE_OR();
  if (appearance > 2) return;
  s->appearance = appearance;
  vxWidget_Invalidate(b);
}
uint32_t vxBadge_GetShape(VX_WIDGET* b) {
  BDG_STATE_OR(0);
  return s->shape;
}
// Measuring does not depend on the shape, so no new layout is needed.
void vxBadge_SetShape(VX_WIDGET* b, uint32_t shape) {
  BDG_STATE_OR();
  if (shape > 2) return;
  s->shape = shape;
  vxWidget_Invalidate(b);
}
uint32_t vxBadge_GetSize(VX_WIDGET* b) {
  BDG_STATE_OR(VXBADGE_MEDIUM);
  return s->size;
}
void vxBadge_SetSize(VX_WIDGET* b, uint32_t size) {
  BDG_STATE_OR();
  if (size > 2) return;
  s->size = size;
  Relayout(s);
}
int32_t vxBadge_GetRing(VX_WIDGET* b) {
  BDG_STATE_OR(0);
  return s->ring;
}
void vxBadge_SetRing(VX_WIDGET* b, int32_t px) {
  BDG_STATE_OR();
  s->ring = std::max(0, px);
  // From now on vxBadge_Attach leaves the ring alone, even if it was set to 0 here.
  s->ownRing = true;
  Relayout(s);
}
std::u16string vxBadge_GetLabel(VX_WIDGET* b) {
  BDG_STATE_OR(std::u16string());
  return s->label;
}
void vxBadge_SetLabel(VX_WIDGET* b, std::u16string_view label) {
  BDG_STATE_OR();
  s->label = label;
  Relayout(s);
}
uint32_t vxBadge_GetJustify(VX_WIDGET* b) {
  BDG_STATE_OR(0);
  return s->justify;
}
void vxBadge_SetJustify(VX_WIDGET* b, uint32_t justify) {
  BDG_STATE_OR();
  if (justify > 2) return;
  s->justify = justify;
  Relayout(s);
}
TTF_Font* vxBadge_GetFont(VX_WIDGET* b) {
  BDG_STATE_OR(nullptr);
  return s->font;
}
void vxBadge_SetFont(VX_WIDGET* b, TTF_Font* font) {
  VXBADGE_STATE* s = State(b);
  if (vxBasics_StoreFont(s, font)) Relayout(s);
}
// The pointer is stored as it is and not released with the badge, so the caller must keep the font
// alive.
void vxBadge_SetGlyphFont(VX_WIDGET* b, TTF_Font* font) {
  BDG_STATE_OR();
  s->glyphFont = font;
  Relayout(s);
}
TTF_Font* vxBadge_GetGlyphFont(VX_WIDGET* b) {
  if (const auto* s = State(b)) return s->glyphFont;
  return nullptr;
}
std::u16string vxBadge_GetTooltipText(VX_WIDGET* b) { return vxBasics_GetTooltipText(State(b)); }
void vxBadge_SetTooltipText(VX_WIDGET* b, std::u16string_view text) { vxBasics_SetTooltipText(State(b), text); }
void vxBadge_GetColors(VX_WIDGET* b, VXBADGE_COLORS* out) { vxBasics_GetColors(State(b), out); }
void vxBadge_SetPaintCallback(VX_WIDGET* b, BDG_PaintCallbackSub cb) { vxBasics_SetPaintCallback(State(b), cb); }
void vxBadge_SetMessageCallback(VX_WIDGET* b, BDG_MessageCallbackFunc cb) { vxBasics_SetMessageCallback(State(b), cb); }

void vxBadge_GetRects(VX_WIDGET* b, VXRECT* badge, VXRECT* label) {
  BDG_STATE_OR();
  if (s->layoutDirty) Layout(s);
  if (badge) *badge = s->badgeRect;
  if (label) *label = s->labelRect;
}

void vxBadge_Attach(VX_WIDGET* b, VX_WIDGET* anchor, int32_t corner, int32_t offsetX, int32_t offsetY,
                    int32_t overlap) {
  BDG_STATE_OR();
  if (anchor && anchor != b) {
    // Remembered only on the first attach. Moving from one anchor to another keeps the original
    // parent, which detaching returns to.
    if (!s->anchor) s->formerParent = b->parent;
    s->anchor = anchor;
    s->corner = std::clamp(corner, 0, 3);
    s->offsetX = offsetX;
    s->offsetY = offsetY;
    s->overlap = overlap == VXBADGE_OVERLAP_CIRCLE ? VXBADGE_OVERLAP_CIRCLE : VXBADGE_OVERLAP_RECT;
    if (!s->ownRing) s->ring = 2;
    if (b->parent != anchor) vxWidget_SetParent(b, anchor);
    vxWidget_SetOverlay(b, true);
    vxTooltip_Hide(&s->basics.tooltip);
    // Places the badge at once instead of waiting for the next overlay event.
    Place(s);
  } else if (s->anchor) {
    // Cleared first, so an overlay event during the calls below finds nothing to place. The bounds
    // stay as Place last set them.
    s->anchor = nullptr;
    vxWidget_SetOverlay(b, false);
    if (s->formerParent && s->formerParent != b->parent) vxWidget_SetParent(b, s->formerParent);
    if (!s->ownRing) s->ring = 0;
  }
  Relayout(s);
}

VX_WIDGET* vxBadge_AttachedTo(VX_WIDGET* b) {
  BDG_STATE_OR(nullptr);
  return s->anchor;
}

// Mouse events are passed to the message callback, but its result is ignored: they count as
// handled either way.
bool vxBadge_Handler(VX_WIDGET* node, VX_EVENT* e) {
  VXBADGE_STATE* s = State(node);
  if (!s || !e) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      if (e->painter) Paint(s, e->painter);
      return true;
    case VX_EV_OVERLAY:
      Place(s);
      return true;
    case VX_EV_MOUSEMOVE:
    case VX_EV_LEAVE:
    case VX_EV_LBUTTONDOWN:
    case VX_EV_LBUTTONUP:
    case VX_EV_RBUTTONDOWN:
    case VX_EV_RBUTTONUP:
      if (s->basics.onMessage) {
        VXBADGE_MESSAGEINFO m{node, e->kind, e->x, e->y, 0};
        s->basics.onMessage(&m);
      }
      return true;
    case VX_EV_RESIZED:
    case VX_EV_ENABLED:
    case VX_EV_SCALE:
      Relayout(s);
      return true;
    case VX_EV_THEME:
      ThemeInto(s);
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_DESTROY:
      // The tooltip slot lives inside the state, so it is detached before the state is deleted.
      // Clearing node->state keeps the node from pointing at freed memory.
      vxTooltip_Detach(&s->basics.tooltip);
      node->state = nullptr;
      delete s;
      return true;
    default:
      return false;
  }
}
