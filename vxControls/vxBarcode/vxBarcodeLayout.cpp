// Layout and painting of an encoded symbol: module size by fit mode, a bar
// section stretched to the height left over, centring, quarter-turn
// rotation, the human-readable text in the toolkit's font, and the error
// look of a symbol that could not be encoded.
#include <algorithm>
#include <cmath>

#include "vxControls/vxBarcode/vxBarcode.h"
#include "vxControls/vxPaint/vxPaint.h"

namespace {

int32_t Round(float v) { return int32_t(std::lround(v)); }

int32_t RectW(const VXRECT& r) { return r.right - r.left; }
int32_t RectH(const VXRECT& r) { return r.bottom - r.top; }

// The module scale by fit mode; 0 or less when nothing fits.
float ModuleScale(const BarcodeSymbol& s, const BarcodeStyle& t, const BarcodeLayout& l) {
  const float cw = float(l.ContentW), ch = float(l.ContentH);
  const float textBlock = l.ShowText ? float(l.TextHeight + 1) : 0.0f;
  switch (t.FitMode) {
    case VXBC_FIT_FIT: {
      int32_t n = int32_t(std::floor(cw / s.Width));
      if (s.Is2D) {
        const float room = ch - (l.ShowText ? float(t.ModulePx + l.TextHeight) : 0.0f);
        n = std::min(n, int32_t(std::floor(room / s.Height)));
      }
      if (n >= 1) return float(std::min(n, t.ModulePx));
      float g = cw / s.Width;
      if (s.Is2D) g = std::min(g, (ch - textBlock) / s.Height);
      return g;
    }
    case VXBC_FIT_PROPORTIONAL: {
      float g = cw / s.Width;
      if (s.Is2D)
        g = std::min(g, (ch - textBlock) / s.Height);
      else if (g >= 1)
        g = std::floor(g);
      return g;
    }
    case VXBC_FIT_STRETCH:
      return cw / s.Width;
    default:
      return float(t.ModulePx);
  }
}

struct Painting {
  VX_PAINT* p;
  const BarcodeSymbol& s;
  const BarcodeOptions& o;
  const BarcodeStyle& t;
  const BarcodeLayout& l;
};

void FillContent(const Painting& g, float x0, float y0, float x1, float y1) {
  const VXRECT r = vxBarcode_RotateRect(g.l, x0, y0, x1, y1);
  if (!vxRect_IsEmpty(&r)) vxPaint_FillRect(g.p, &r);
}

void PaintBars(const Painting& g) {
  vxPaint_SetFillColor(g.p, g.t.Colors->BarColor);
  for (const BarcodeBar& b : g.s.Bars) {
    const float left = g.l.OffsetX + float(Round(b.X * g.l.ScaleX));
    float right = g.l.OffsetX + float(Round((b.X + b.Width) * g.l.ScaleX));
    if (right == left) right = left + 1;
    const float top = float(Round(vxBarcode_MapY(g.s, g.l, b.Y)));
    float bottom = float(Round(vxBarcode_MapY(g.s, g.l, b.Y + b.Height)));
    if (bottom == top) bottom = top + 1;
    FillContent(g, left, top, right, bottom);
  }
}

VXPOINTF RotatePoint(const BarcodeLayout& l, float x, float y) {
  const float L = float(l.Rect.left), T = float(l.Rect.top);
  switch (l.Rotation) {
    case VXBC_ROT_90: return {L + float(l.ContentH) - y, T + x};
    case VXBC_ROT_180: return {L + float(l.ContentW) - x, T + float(l.ContentH) - y};
    case VXBC_ROT_270: return {L + y, T + float(l.ContentW) - x};
    default: return {L + x, T + y};
  }
}

void PaintHexagons(const Painting& g) {
  vxPaint_SetFillColor(g.p, g.t.Colors->BarColor);
  constexpr float kPi = 3.14159265358979f;
  for (const BarcodeHexagon& h : g.s.Hexagons) {
    const float cx = g.l.OffsetX + h.X * g.l.ScaleX, cy = vxBarcode_MapY(g.s, g.l, h.Y);
    const float r = g.l.ScaleX * h.Diameter / 2 / 0.8660254f;
    VXPOINTF pts[6];
    for (int k = 0; k < 6; ++k) {
      const float a = (90.0f + float(h.Rotation) + float(k) * 60.0f) * kPi / 180.0f;
      pts[k] = RotatePoint(g.l, cx + r * std::cos(a), cy - r * std::sin(a));
    }
    vxPaint_FillPolygonF(g.p, pts, 6, 0);
  }
}

void PaintCircles(const Painting& g) {
  for (const BarcodeCircle& c : g.s.Circles) {
    const float cx = g.l.OffsetX + c.X * g.l.ScaleX, cy = vxBarcode_MapY(g.s, g.l, c.Y);
    const auto disc = [&](float radius, uint32_t color) {
      const VXRECT r = vxBarcode_RotateRect(g.l, float(Round(cx - radius)), float(Round(cy - radius)),
                                            float(Round(cx + radius)), float(Round(cy + radius)));
      vxPaint_SetFillColor(g.p, color);
      if (!vxRect_IsEmpty(&r)) vxPaint_FillEllipse(g.p, &r, 0);
    };
    disc((c.Diameter + c.Width) * g.l.ScaleX / 2, g.t.Colors->BarColor);
    if (c.Width > 0) disc((c.Diameter - c.Width) * g.l.ScaleX / 2, g.t.Colors->BackColor);
  }
}

void DrawTextAt(const Painting& g, std::u16string_view text, float x, float y, int32_t halign) {
  const int32_t w = vxFont_UTextWidth(g.t.Font, text);
  int32_t start = Round(x);
  if (halign == 2)
    start -= w;
  else if (halign != 1)
    start = Round(x - float(w) / 2);
  VXRECT r{start, Round(y), start + w + 1, Round(y) + g.l.TextHeight};
  vxRect_Offset(&r, g.l.Rect.left, g.l.Rect.top);
  vxPaint_DrawText(g.p, text, &r, VX_TEXT_TOP | VX_TEXT_NOCLIP);
}

void PaintTexts(const Painting& g) {
  vxPaint_SetFont(g.p, g.t.Font);
  vxPaint_SetTextColor(g.p, g.t.Colors->TextColor);
  if (!g.o.Caption.empty()) {
    DrawTextAt(g, g.o.Caption, g.l.OffsetX + g.s.Width * g.l.ScaleX / 2, g.l.TextY, 0);
    return;
  }
  const bool eanBelow = g.s.IsEanUpc && !g.l.TextAbove;
  for (const BarcodeText& tx : g.s.Texts) {
    float y = g.l.TextY;
    // Digits that sit between the guard bars keep their place as the bars stretch.
    if (eanBelow && tx.Y < g.s.BearerWidth + g.s.BarsHeight)
      y = vxBarcode_MapY(g.s, g.l, tx.Y) - float(g.l.TextHeight);
    DrawTextAt(g, tx.Text, g.l.OffsetX + tx.X * g.l.ScaleX, y, tx.HAlign);
  }
}

void FramePixels(VX_PAINT* p, const VXRECT& r) {
  const VXRECT edges[4] = {{r.left, r.top, r.right, r.top + 1},
                           {r.left, r.bottom - 1, r.right, r.bottom},
                           {r.left, r.top, r.left + 1, r.bottom},
                           {r.right - 1, r.top, r.right, r.bottom}};
  for (const VXRECT& e : edges)
    if (!vxRect_IsEmpty(&e)) vxPaint_FillRect(p, &e);
}

void Pixel(VX_PAINT* p, int32_t x, int32_t y) {
  const VXRECT r{x, y, x + 1, y + 1};
  vxPaint_FillRect(p, &r);
}

void PaintError(VX_PAINT* p, const VXRECT& r, const BarcodeSymbol& s, const BarcodeStyle& t) {
  const VXBARCODE_COLORS& c = *t.Colors;
  vxPaint_SetFillColor(p, t.ShowErrors ? c.ErrorBackColor : c.BackColor);
  if (!vxRect_IsEmpty(&r)) vxPaint_FillRect(p, &r);
  if (!t.ShowErrors) return;
  vxPaint_SetFillColor(p, c.ErrorColor);
  FramePixels(p, r);
  if (RectW(r) < 12) {
    Pixel(p, r.left + 2, r.top + 3);
    Pixel(p, r.left + 3, r.top + 2);
    Pixel(p, r.right - 3, r.bottom - 4);
    Pixel(p, r.right - 4, r.bottom - 3);
  } else {
    for (int32_t i = 0; i < 6; ++i) {
      Pixel(p, r.left + 2 + i, r.top + 7 - i);
      Pixel(p, r.right - 3 - i, r.bottom - 8 + i);
    }
  }
  if (!t.Font) return;
  VXRECT text{r.left + 4, r.top + 2, r.right - 4, r.bottom - 2};
  vxPaint_SetFont(p, t.Font);
  vxPaint_SetTextColor(p, c.ErrorColor);
  vxPaint_DrawText(p, vxBarcode_StatusMessage(s.Status), &text, VX_TEXT_CENTER | VX_TEXT_VCENTER | VX_TEXT_ELLIPSIS);
}

}  // namespace

bool vxBarcode_Layout(const BarcodeSymbol& s, const BarcodeOptions& o, const BarcodeStyle& t, const VXRECT& rect,
                      BarcodeLayout* out) {
  BarcodeLayout l;
  l.Rotation = t.Rotation;
  l.Rect = rect;
  if (t.Border) vxRect_Inflate(&l.Rect, -1, -1);
  *out = l;
  if (s.Status == VXBC_STATUS_NO_DATA || s.Status >= 16 || !(s.Width > 0) || !(s.Height > 0) ||
      vxRect_IsEmpty(&l.Rect))
    return false;
  const bool turned = l.Rotation == VXBC_ROT_90 || l.Rotation == VXBC_ROT_270;
  l.ContentW = turned ? RectH(l.Rect) : RectW(l.Rect);
  l.ContentH = turned ? RectW(l.Rect) : RectH(l.Rect);
  const bool something = !o.Caption.empty() || (!s.Is2D && !s.Texts.empty());
  l.ShowText = o.TextMode != VXBC_TEXT_NONE && something && t.Font && l.Rotation == VXBC_ROT_0;
  l.TextAbove = l.ShowText && o.TextMode == VXBC_TEXT_ABOVE && !s.Is2D && !s.IsEanUpc;
  l.TextHeight = l.ShowText ? vxFont_Height(t.Font) : 0;
  const float g = ModuleScale(s, t, l);
  if (!(g > 0)) return false;
  l.ScaleX = l.ScaleY = g;
  const float gap = l.ShowText ? float(std::max(1, Round(g))) : 0.0f;
  const float block = l.ShowText ? float(l.TextHeight) + gap : 0.0f;
  float total = 0, above = 0;
  if (s.Is2D) {
    if (t.FitMode == VXBC_FIT_STRETCH) {
      l.ScaleY = (float(l.ContentH) - block) / s.Height;
      if (!(l.ScaleY > 0)) return false;
    }
    total = block + s.Height * l.ScaleY;
  } else {
    float below = std::max(0.0f, (s.Height - s.BearerWidth - s.BarsHeight) * g);
    if (!l.TextAbove)
      below = s.IsEanUpc ? std::max(below, block) : below + block;
    else
      above = block;
    l.BarsPx = o.BarHeight > 0 ? o.BarHeight * g : float(l.ContentH) - above - s.BearerWidth * g - below;
    l.BarsPx = std::max(1.0f, l.BarsPx);
    total = below + s.BearerWidth * g + above + l.BarsPx;
  }
  l.OffsetX = t.FitMode == VXBC_FIT_STRETCH ? 0.0f : std::floor((float(l.ContentW) - s.Width * l.ScaleX) / 2);
  const float v = std::floor((float(l.ContentH) - total) / 2);
  if (s.Is2D) {
    l.Top = v;
    l.TextY = v + float(Round(s.Height * l.ScaleY)) + gap;
  } else {
    l.Top = v + above;
    if (l.TextAbove) {
      l.TextY = v;
    } else {
      const float e = s.IsEanUpc ? s.BearerWidth + s.BarsHeight : s.Height;
      l.TextY = float(Round(vxBarcode_MapY(s, l, e))) + gap;
    }
  }
  l.Valid = 1;
  *out = l;
  return true;
}

float vxBarcode_MapY(const BarcodeSymbol& s, const BarcodeLayout& l, float y) {
  if (s.Is2D || s.BarsHeight <= 0) return l.Top + y * l.ScaleY;
  const float b = s.BearerWidth, h = s.BarsHeight;
  if (y <= b) return l.Top + y * l.ScaleY;
  if (y <= b + h) return l.Top + b * l.ScaleY + (y - b) * l.BarsPx / h;
  return l.Top + b * l.ScaleY + l.BarsPx + (y - b - h) * l.ScaleY;
}

VXRECT vxBarcode_RotateRect(const BarcodeLayout& l, float x0, float y0, float x1, float y1) {
  const int32_t L = l.Rect.left, T = l.Rect.top, W = l.ContentW, H = l.ContentH;
  const int32_t a = Round(x0), b = Round(y0), c = Round(x1), d = Round(y1);
  switch (l.Rotation) {
    case VXBC_ROT_90: return {L + H - d, T + a, L + H - b, T + c};
    case VXBC_ROT_180: return {L + W - c, T + H - d, L + W - a, T + H - b};
    case VXBC_ROT_270: return {L + b, T + W - c, L + d, T + W - a};
    default: return {L + a, T + b, L + c, T + d};
  }
}

void vxBarcode_Paint(VX_PAINT* p, const VXRECT& rect, const BarcodeSymbol& s, const BarcodeOptions& o,
                     const BarcodeStyle& t) {
  if (!p || !t.Colors) return;
  if (s.Status >= 16) {
    PaintError(p, rect, s, t);
    return;
  }
  vxPaint_SetFillColor(p, t.Colors->BackColor);
  if (!vxRect_IsEmpty(&rect)) vxPaint_FillRect(p, &rect);
  if (t.Border) {
    vxPaint_SetFillColor(p, t.Colors->BorderColor);
    FramePixels(p, rect);
  }
  BarcodeLayout l;
  if (!vxBarcode_Layout(s, o, t, rect, &l)) return;
  vxPaint_PushClip(p, &l.Rect);
  const Painting g{p, s, o, t, l};
  PaintBars(g);
  PaintHexagons(g);
  PaintCircles(g);
  if (l.ShowText) PaintTexts(g);
  vxPaint_PopClip(p);
}
