/*
 * Turns drawing calls into either recorded operations or direct SDL rendering. Calls that take
 * rectangles or points add the origin set by vxPaint_Begin, build an outline where the shape needs
 * one, and pass it to an Emit helper, which hands it to the Recorder if one is installed and to
 * the tessellator otherwise. vxPaint_Init has to come first, then vxPaint_Begin for each area to
 * be painted. Colours, font, dash style and clip are kept in VX_PAINT and affect the calls that
 * follow. vxPaint_Replay feeds a recorded operation to another recorder or draws it.
 */
#include "vxControls/vxPaint/vxPaint.h"

#include <SDL3/SDL.h>
#include <SDL3_ttf/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "vxControls/vxPaint/vxTessellate.h"

namespace {

// Zeroing the whole record gives unused fields a defined meaning in vxPaint_Replay:
// Gradient.Enabled of 0 is a flat fill, and SrcW of 0 is the whole texture.
VX_PAINTOP BlankOp(uint32_t kind) {
  VX_PAINTOP op;
  std::memset(&op, 0, sizeof op);
  op.Kind = kind;
  return op;
}

// The operation, and the point vector its Points refers to, are locals of the drawing call. A
// recorder that keeps them past this call has to copy both.
void Record(VX_PAINT* p, VX_PAINTOP& op) { p->Recorder(p->RecorderData, &op); }

// round(width x Scale) with ties to even, at least 1 for a positive width.
float ScaledWidth(const VX_PAINT* p, int32_t width) {
  // A width of 1 at scale 2.5 gives 2, since the tie goes to the even number; at scale 0.4 it
  // rounds to 0 and is raised to 1.
  float w = std::nearbyint(static_cast<float>(width) * p->Scale);
  if (w == 0 && width > 0) w = 1;
  return w;
}

struct FloatEdges {
  float left, top, right, bottom;
};

// Edges stay on whole pixel boundaries, without the half-pixel shift that PixelCentres adds, so a
// filled rectangle covers exactly its own pixels.
FloatEdges Edges(const VX_PAINT* p, const VXRECT* r) {
  return {static_cast<float>(r->left + p->OriginX), static_cast<float>(r->top + p->OriginY),
          static_cast<float>(r->right + p->OriginX), static_cast<float>(r->bottom + p->OriginY)};
}

// Fills (kind 1) a closed outline; the outline is consumed.
void EmitFill(VX_PAINT* p, std::vector<VXPOINTF>& pts, uint32_t color, const VXGRADIENT* gradient) {
  if (pts.empty()) return;
  if (p->Recorder) {
    VX_PAINTOP op = BlankOp(VX_OP_FILLPOLYGON);
    op.Points = pts.data();
    op.PointCount = static_cast<int32_t>(pts.size());
    op.Color = color;
    // A disabled gradient is left out, so the recorded fill replays as the flat colour.
    if (gradient && gradient->Enabled) op.Gradient = *gradient;
    Record(p, op);
  } else {
    FillPolygonAA(p->Renderer, pts.data(), static_cast<int>(pts.size()), color, gradient);
  }
}

void EmitOutline(VX_PAINT* p, std::vector<VXPOINTF>& pts, float width, uint32_t color) {
  if (pts.empty()) return;
  if (p->Recorder) {
    VX_PAINTOP op = BlankOp(VX_OP_OUTLINE);
    op.Points = pts.data();
    op.PointCount = static_cast<int32_t>(pts.size());
    op.Color = color;
    op.Width = width;
    Record(p, op);
  } else {
    StrokeClosedAA(p->Renderer, pts.data(), static_cast<int>(pts.size()), width, color);
  }
}

void EmitPolyline(VX_PAINT* p, std::vector<VXPOINTF>& pts, float width, uint32_t color, int32_t dash,
                  bool round) {
  if (pts.empty()) return;
  if (p->Recorder) {
    VX_PAINTOP op = BlankOp(VX_OP_POLYLINE);
    op.Points = pts.data();
    op.PointCount = static_cast<int32_t>(pts.size());
    op.Color = color;
    op.Width = width;
    op.Dash = dash;
    op.Round = round ? 1 : 0;
    Record(p, op);
  } else {
    StrokePolylineAA(p->Renderer, pts.data(), static_cast<int>(pts.size()), width, color, dash, round);
  }
}

// The half pixel puts a stroke on the middle of its pixels: a line one pixel wide at y = 10 runs
// along 10.5 and covers 10 to 11. The count must not be negative, because it becomes the vector's
// size; callers check it first.
std::vector<VXPOINTF> PixelCentres(const VX_PAINT* p, const VXPOINT* pts, int32_t count) {
  std::vector<VXPOINTF> out(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    out[i] = {static_cast<float>(pts[i].x + p->OriginX) + 0.5f, static_cast<float>(pts[i].y + p->OriginY) + 0.5f};
  }
  return out;
}

void IntersectInto(VXRECT* out, const VXRECT& a, const VXRECT& b) { vxRect_Intersect(out, &a, &b); }

// Destination and source of a texture fitted into a rectangle.
struct TextureFit {
  // x and y are the absolute top left of the drawn area and dw, dh its size; tw and th are the
  // texture's own size.
  float x, y, dw, dh;
  // Set only for the cover fit, which crops; otherwise src spans the whole texture.
  bool hasSrc;
  SDL_FRect src;
  float tw, th;
};

// Returns false for a texture without a size and for an empty rectangle, so the divisions below
// never meet a zero and callers draw nothing.
bool ComputeFit(VX_PAINT* p, SDL_Texture* texture, const VXRECT* r, int32_t fit, TextureFit* out) {
  float tw = 0, th = 0;
  if (!SDL_GetTextureSize(texture, &tw, &th) || tw <= 0 || th <= 0) return false;
  if (vxRect_IsEmpty(r)) return false;
  float w = static_cast<float>(r->right - r->left), h = static_cast<float>(r->bottom - r->top);
  out->tw = tw;
  out->th = th;
  out->hasSrc = false;
  out->src = {0, 0, tw, th};
  switch (fit) {
    case VX_FIT_STRETCH:
      out->dw = w;
      out->dh = h;
      break;
    // The texture keeps its own size, so a larger one overhangs the rectangle evenly on both
    // sides. vxPaint_DrawTexture clips the overhang.
    case VX_FIT_CENTER:
      out->dw = tw;
      out->dh = th;
      break;
    // The larger ratio fills the rectangle and the excess is cropped evenly. A 200 x 100 texture
    // in a 100 x 100 rectangle has s = 1, so src is 100 x 100 starting at x = 50.
    case VX_FIT_COVER: {
      float s = std::max(w / tw, h / th);
      out->dw = w;
      out->dh = h;
      out->hasSrc = true;
      out->src.w = w / s;
      out->src.h = h / s;
      out->src.x = (tw - out->src.w) / 2;
      out->src.y = (th - out->src.h) / 2;
      break;
    }
    // The smaller ratio keeps the whole texture visible. The same 200 x 100 texture in 100 x 100
    // has s = 0.5 and is drawn 100 x 50, with 25 pixels left free above and below.
    default: {
      float s = std::min(w / tw, h / th);
      out->dw = tw * s;
      out->dh = th * s;
      break;
    }
  }
  out->x = static_cast<float>(r->left + p->OriginX) + (w - out->dw) / 2;
  out->y = static_cast<float>(r->top + p->OriginY) + (h - out->dh) / 2;
  return true;
}

void EmitTexture(VX_PAINT* p, SDL_Texture* texture, const TextureFit& f) {
  if (p->Recorder) {
    VX_PAINTOP op = BlankOp(VX_OP_TEXTURE);
    op.Texture = texture;
    op.X = f.x;
    op.Y = f.y;
    op.W = f.dw;
    op.H = f.dh;
    if (f.hasSrc) {
      op.SrcX = f.src.x;
      op.SrcY = f.src.y;
      op.SrcW = f.src.w;
      op.SrcH = f.src.h;
    }
    Record(p, op);
  } else if (p->Renderer) {
    SDL_FRect dst{f.x, f.y, f.dw, f.dh};
    SDL_RenderTexture(p->Renderer, texture, f.hasSrc ? &f.src : nullptr, &dst);
  }
}

}  // namespace

// ---- State ----------------------------------------------------------------

void vxPaint_Init(VX_PAINT* p, SDL_Renderer* renderer, TTF_TextEngine* engine, float scale, TTF_Font* font) {
  if (!p) return;
  // This also clears the Recorder and the clip stack, so a recorder has to be installed after this
  // call, not before.
  std::memset(p, 0, sizeof *p);
  p->Renderer = renderer;
  p->TextEngine = engine;
  p->Scale = scale;
  p->Font = font;
  p->FillColor = 0xFF000000u;
  p->TextColor = 0xFFFFFFFFu;
  p->LineColor = 0xFFFFFFFFu;
  p->Dash = VX_DASH_SOLID;
}

void vxPaint_Begin(VX_PAINT* p, int32_t x, int32_t y, int32_t width, int32_t height, const VXRECT* parentClip) {
  if (!p) return;
  p->OriginX = x;
  p->OriginY = y;
  VXRECT b{x, y, x + width, y + height};
  if (parentClip) IntersectInto(&b, b, *parentClip);
  // Bounds stays fixed until the next vxPaint_Begin and limits replayed clips, while Clip is
  // narrowed and restored by push and pop.
  p->Bounds = b;
  p->Clip = b;
  // Drops any pushes left open by the previous area, so they cannot leak into this one.
  p->ClipDepth = 0;
  // Feathered edges and translucent fills need alpha blending on the target.
  if (p->Renderer && !p->Recorder) SDL_SetRenderDrawBlendMode(p->Renderer, SDL_BLENDMODE_BLEND);
  // Puts the new Clip into effect on the target; assigning the field alone changes nothing there.
  vxPaint_SetClip(p, nullptr);
}

void vxPaint_SetFillColor(VX_PAINT* p, uint32_t color) {
  if (p) p->FillColor = color;
}
void vxPaint_SetTextColor(VX_PAINT* p, uint32_t color) {
  if (p) p->TextColor = color;
}
void vxPaint_SetLineColor(VX_PAINT* p, uint32_t color) {
  if (p) p->LineColor = color;
}
void vxPaint_SetColors(VX_PAINT* p, uint32_t textColor, uint32_t fillColor) {
  if (!p) return;
  p->TextColor = textColor;
  p->FillColor = fillColor;
}
void vxPaint_SetFont(VX_PAINT* p, TTF_Font* font) {
  // A null font leaves the current one in place.
  if (p && font) p->Font = font;
}
void vxPaint_SetDash(VX_PAINT* p, int32_t style) {
  if (p) p->Dash = (style >= 1 && style <= 3) ? style : VX_DASH_SOLID;
}

void vxPaint_SetClip(VX_PAINT* p, const VXRECT* rect) {
  if (!p) return;
  // Sets the effective clip without changing p->Clip. A rectangle is moved by the origin and cut
  // with p->Clip, so it can narrow the area but never widen it; null goes back to p->Clip. Drawing
  // code can therefore clip for a moment and undo it without using the stack.
  VXRECT r = p->Clip;
  if (rect) {
    VXRECT moved = *rect;
    vxRect_Offset(&moved, p->OriginX, p->OriginY);
    IntersectInto(&r, moved, p->Clip);
  }
  const int w = std::max(r.right - r.left, 0), h = std::max(r.bottom - r.top, 0);
  if (p->Recorder) {
    VX_PAINTOP op = BlankOp(VX_OP_CLIP);
    // Marks an operation that carries a rectangle. vxPaint_Replay takes a count below 1 as a
    // return to Bounds.
    op.PointCount = 1;
    op.X = static_cast<float>(r.left);
    op.Y = static_cast<float>(r.top);
    op.W = static_cast<float>(w);
    op.H = static_cast<float>(h);
    Record(p, op);
  } else if (p->Renderer) {
    SDL_Rect c{r.left, r.top, w, h};
    SDL_SetRenderClipRect(p->Renderer, &c);
  }
}

void vxPaint_PushClip(VX_PAINT* p, const VXRECT* rect) {
  if (!p) return;
  // Levels beyond the stack size are counted but not saved, which keeps pushes and pops paired and
  // the array in range. The pops that match those levels leave Clip as it is.
  if (p->ClipDepth >= 0 && p->ClipDepth < kPaintClipStackSize) p->ClipStack[p->ClipDepth] = p->Clip;
  p->ClipDepth += 1;
  if (rect) {
    VXRECT moved = *rect;
    vxRect_Offset(&moved, p->OriginX, p->OriginY);
    // Each push cuts the new rectangle with the current Clip, so nested clips only ever shrink.
    IntersectInto(&p->Clip, moved, p->Clip);
  }
  vxPaint_SetClip(p, nullptr);
}

void vxPaint_PopClip(VX_PAINT* p) {
  // A pop without a matching push is ignored.
  if (!p || p->ClipDepth <= 0) return;
  p->ClipDepth -= 1;
  if (p->ClipDepth < kPaintClipStackSize) p->Clip = p->ClipStack[p->ClipDepth];
  vxPaint_SetClip(p, nullptr);
}

// ---- Drawing --------------------------------------------------------------

void vxPaint_FillRectF(VX_PAINT* p, float x, float y, float w, float h, uint32_t color) {
  if (!p) return;
  if (p->Recorder) {
    VX_PAINTOP op = BlankOp(VX_OP_FILLRECT);
    // Coordinates are absolute here. vxPaint_FillRect and vxPaint_Line add the origin before
    // calling, and vxPaint_Replay passes recorded values straight through, so adding it again
    // would shift the result.
    op.X = x;
    op.Y = y;
    op.W = w;
    op.H = h;
    op.Color = color;
    Record(p, op);
    return;
  }
  if (!p->Renderer) return;
  SDL_SetRenderDrawColor(p->Renderer, (color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF, (color >> 24) & 0xFF);
  SDL_FRect r{x, y, w, h};
  // An opaque colour gives the same pixels without blending, which costs a
  // read of every target pixel; the target keeps blending for everything else.
  const bool opaque = (color >> 24) == 0xFF;
  if (opaque) SDL_SetRenderDrawBlendMode(p->Renderer, SDL_BLENDMODE_NONE);
  SDL_RenderFillRect(p->Renderer, &r);
  if (opaque) SDL_SetRenderDrawBlendMode(p->Renderer, SDL_BLENDMODE_BLEND);
}

void vxPaint_FillGradientRectF(VX_PAINT* p, float x0, float y0, float x1, float y1, const VXGRADIENT* gradient) {
  if (!p) return;
  VXGRADIENT g{};
  if (gradient) g = *gradient;
  if (p->Recorder) {
    VX_PAINTOP op = BlankOp(VX_OP_GRADIENTRECT);
    op.X = x0;
    op.Y = y0;
    op.W = x1 - x0;
    op.H = y1 - y0;
    op.Gradient = g;
    op.Gradient.Enabled = 1;
    Record(p, op);
    return;
  }
  if (!p->Renderer) return;
  // Corners run top left, top right, bottom right, bottom left. The gradient is evaluated at these
  // four points alone, and the renderer interpolates across the two triangles that share the
  // diagonal from corner 0 to corner 2.
  const float xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    uint32_t c = g.Enabled ? GradientColorAt(g, xs[i], ys[i]) : 0u;
    v[i].position = {xs[i], ys[i]};
    v[i].color = {static_cast<float>((c >> 16) & 0xFF) / 255.0f, static_cast<float>((c >> 8) & 0xFF) / 255.0f,
                  static_cast<float>(c & 0xFF) / 255.0f, static_cast<float>((c >> 24) & 0xFF) / 255.0f};
    v[i].tex_coord = {0, 0};
  }
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(p->Renderer, nullptr, v, 4, idx, 6);
}

void vxPaint_FillRect(VX_PAINT* p, const VXRECT* r) {
  if (!p || !r || r->right <= r->left || r->bottom <= r->top) return;
  vxPaint_FillRectF(p, static_cast<float>(r->left + p->OriginX), static_cast<float>(r->top + p->OriginY),
                    static_cast<float>(r->right - r->left), static_cast<float>(r->bottom - r->top), p->FillColor);
}

void vxPaint_FillRectFrame(VX_PAINT* p, const VXRECT* r, int32_t width) {
  if (!p || !r) return;
  vxPaint_FillRect(p, r);
  // The frame comes after the fill so that its band stays on top.
  if (width > 0) vxPaint_FrameRoundRect(p, r, 0, width);
}

void vxPaint_FillRoundRect(VX_PAINT* p, const VXRECT* r, int32_t corner) {
  if (!p || !r) return;
  // The corner value is a diameter: 8 gives a radius of 4. Without a corner the plain rectangle
  // needs no tessellation.
  if (corner < 1) {
    vxPaint_FillRect(p, r);
    return;
  }
  FloatEdges e = Edges(p, r);
  std::vector<VXPOINTF> pts;
  float rad = static_cast<float>(corner) / 2;
  RoundRectPoints(e.left, e.top, e.right, e.bottom, rad, rad, pts);
  EmitFill(p, pts, p->FillColor, nullptr);
}

void vxPaint_FrameRoundRect(VX_PAINT* p, const VXRECT* r, int32_t corner, int32_t width) {
  if (!p || !r || width < 1) return;
  FloatEdges e = Edges(p, r);
  // A stroke is centred on its path, so the path is moved in by half the width to keep the band
  // inside the rectangle. With width 2 on edges 0 and 10 the path runs at 1 and 9 and covers 0 to
  // 2 and 8 to 10. The radius shrinks by the same half, so a corner of 8 uses 3 on the path and 4
  // at the outer edge.
  float h = static_cast<float>(width) / 2;
  float rad = static_cast<float>(corner) / 2 - h;
  std::vector<VXPOINTF> pts;
  RoundRectPoints(e.left + h, e.top + h, e.right - h, e.bottom - h, rad, rad, pts);
  EmitOutline(p, pts, static_cast<float>(width), p->LineColor);
}

void vxPaint_FillRoundRectFrame(VX_PAINT* p, const VXRECT* r, int32_t corner, int32_t width) {
  if (!p || !r) return;
  vxPaint_FillRoundRect(p, r, corner);
  vxPaint_FrameRoundRect(p, r, corner, width);
}

void vxPaint_FillGradient(VX_PAINT* p, const VXRECT* r, uint32_t color0, uint32_t color1, int32_t direction,
                          int32_t corner) {
  if (!p || !r) return;
  FloatEdges e = Edges(p, r);
  // An empty rectangle would give the gradient an axis without length.
  if (e.right <= e.left || e.bottom <= e.top) return;
  VXGRADIENT g{};
  g.Enabled = 1;
  g.Color0 = color0;
  g.Color1 = color1;
  // The axis is stored in absolute coordinates, like the outline, so a recorded gradient can be
  // replayed without knowing the origin.
  g.X0 = e.left;
  g.Y0 = e.top;
  switch (direction) {
    case VX_GRADIENT_HORIZONTAL:
      g.X1 = e.right;
      g.Y1 = e.top;
      break;
    case VX_GRADIENT_DIAGONAL:
      g.X1 = e.right;
      g.Y1 = e.bottom;
      break;
    // The start moves to the top right and the end to the bottom left; Y0 keeps the top edge set
    // above.
    case VX_GRADIENT_ANTIDIAGONAL:
      g.X0 = e.right;
      g.X1 = e.left;
      g.Y1 = e.bottom;
      break;
    // Any other direction runs from top to bottom.
    default:
      g.X1 = e.left;
      g.Y1 = e.bottom;
      break;
  }
  if (corner < 1) {
    vxPaint_FillGradientRectF(p, e.left, e.top, e.right, e.bottom, &g);
    return;
  }
  std::vector<VXPOINTF> pts;
  float rad = static_cast<float>(corner) / 2;
  RoundRectPoints(e.left, e.top, e.right, e.bottom, rad, rad, pts);
  EmitFill(p, pts, color0, &g);
}

void vxPaint_FillEllipse(VX_PAINT* p, const VXRECT* r, int32_t width) {
  if (!p || !r) return;
  FloatEdges e = Edges(p, r);
  float w = e.right - e.left, h = e.bottom - e.top;
  if (w < 1 || h < 1) return;
  // An ellipse is a rounded rectangle whose radii are half its width and height, which leaves no
  // straight sides.
  float rx = w / 2, ry = h / 2;
  std::vector<VXPOINTF> pts;
  RoundRectPoints(e.left, e.top, e.right, e.bottom, rx, ry, pts);
  EmitFill(p, pts, p->FillColor, nullptr);
  if (width > 0) {
    float hw = static_cast<float>(width) / 2;
    RoundRectPoints(e.left + hw, e.top + hw, e.right - hw, e.bottom - hw, rx - hw, ry - hw, pts);
    EmitOutline(p, pts, static_cast<float>(width), p->LineColor);
  }
}

void vxPaint_FillPolygon(VX_PAINT* p, const VXPOINT* points, int32_t count, int32_t width) {
  if (!p || !points || count < 3) return;
  std::vector<VXPOINTF> pts = PixelCentres(p, points, count);
  // Filling may alter the points in place, so the outline is drawn from a copy taken beforehand.
  std::vector<VXPOINTF> copy = pts;
  EmitFill(p, pts, p->FillColor, nullptr);
  if (width > 0) EmitOutline(p, copy, static_cast<float>(width), p->LineColor);
}

void vxPaint_FillPolygonF(VX_PAINT* p, const VXPOINTF* points, int32_t count, int32_t width) {
  if (!p || !points || count <= 2) return;
  std::vector<VXPOINTF> pts(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    // Only the origin is added: fractional input already says where within a pixel a point lies,
    // unlike the integer points that go through PixelCentres.
    pts[i] = {points[i].x + static_cast<float>(p->OriginX), points[i].y + static_cast<float>(p->OriginY)};
  }
  std::vector<VXPOINTF> copy = pts;
  EmitFill(p, pts, p->FillColor, nullptr);
  if (width > 0) EmitOutline(p, copy, static_cast<float>(width), p->LineColor);
}

namespace {

struct PieFrame {
  float rx, ry, cx, cy;
};

bool PieGeometry(const VX_PAINT* p, const VXRECT* r, PieFrame* f) {
  // The extra pixel taken off lets the curve run through the centres of the outermost pixels. A
  // rectangle from 0 to 11 gives a radius of 5 around 5.5, so the curve spans 0.5 to 10.5. A width
  // or height of 1 gives radius 0 and is refused.
  f->rx = static_cast<float>(r->right - r->left - 1) / 2;
  f->ry = static_cast<float>(r->bottom - r->top - 1) / 2;
  if (!(f->rx > 0 && f->ry > 0)) return false;
  f->cx = static_cast<float>(r->left + p->OriginX) + f->rx + 0.5f;
  f->cy = static_cast<float>(r->top + p->OriginY) + f->ry + 0.5f;
  return true;
}

}  // namespace

void vxPaint_FillPie(VX_PAINT* p, const VXRECT* r, float startAngle, float sweep, int32_t width) {
  if (!p || !r || std::fabs(sweep) < 0.0001f) return;
  PieFrame f;
  if (!PieGeometry(p, r, &f)) return;
  std::vector<VXPOINTF> pts;
  // A full turn is drawn as a plain ellipse. With the centre point in the outline, the frame would
  // show a line from the centre to the rim.
  if (std::fabs(sweep) >= 359.99f) {
    RoundRectPoints(f.cx - f.rx, f.cy - f.ry, f.cx + f.rx, f.cy + f.ry, f.rx, f.ry, pts);
  } else {
    // Starting at the centre makes closing the outline produce the two straight sides of the
    // slice.
    pts.push_back({f.cx, f.cy});
    ArcPoints(f.cx, f.cy, f.rx, f.ry, startAngle, sweep, false, pts);
  }
  std::vector<VXPOINTF> copy = pts;
  EmitFill(p, pts, p->FillColor, nullptr);
  if (width > 0) EmitOutline(p, copy, ScaledWidth(p, width), p->LineColor);
}

void vxPaint_FillRing(VX_PAINT* p, const VXRECT* r, float innerRatio, float startAngle, float sweep,
                      int32_t width) {
  if (!p || !r || std::fabs(sweep) < 0.0001f) return;
  innerRatio = std::clamp(innerRatio, 0.0f, 0.9f);
  PieFrame f;
  if (!PieGeometry(p, r, &f)) return;
  float irx = innerRatio * f.rx, iry = innerRatio * f.ry;
  // A hole with a radius below one pixel is dropped and the shape is drawn as a pie.
  if (irx < 1 || iry < 1) {
    vxPaint_FillPie(p, r, startAngle, sweep, width);
    return;
  }
  std::vector<VXPOINTF> pts;
  // A full circular ring is one thick stroke along the middle radius. With an outer radius of 10
  // and a ratio of 0.6 the hole has radius 6, so a stroke of width 4 at radius 8 covers 6 to 10.
  if (std::fabs(sweep) >= 359.99f && std::fabs(f.rx - f.ry) < 0.5f) {
    float mid = (irx + f.rx) / 2;
    ArcPoints(f.cx, f.cy, mid, mid, 0, 360, false, pts);
    // A full turn ends where it began, and the outline closes itself, so the repeated last point
    // is removed.
    pts.pop_back();
    EmitOutline(p, pts, f.rx - irx, p->FillColor);
    if (width > 0) {
      float sw = ScaledWidth(p, width);
      pts.clear();
      ArcPoints(f.cx, f.cy, f.rx, f.rx, 0, 360, false, pts);
      pts.pop_back();
      EmitOutline(p, pts, sw, p->LineColor);
      pts.clear();
      ArcPoints(f.cx, f.cy, irx, irx, 0, 360, false, pts);
      pts.pop_back();
      EmitOutline(p, pts, sw, p->LineColor);
    }
    return;
  }
  // A full elliptical ring keeps a gap of 0.1 degree, so that it can still be built as one outline
  // from two arcs. The sign keeps the direction of the sweep.
  if (std::fabs(sweep) >= 359.99f) sweep = sweep < 0 ? -359.9f : 359.9f;
  ArcPoints(f.cx, f.cy, f.rx, f.ry, startAngle, sweep, false, pts);
  // The inner arc follows the outer one in the same vector, which makes a single closed outline
  // with the cut ends as its straight sides.
  ArcPoints(f.cx, f.cy, irx, iry, startAngle, sweep, true, pts);
  std::vector<VXPOINTF> copy = pts;
  EmitFill(p, pts, p->FillColor, nullptr);
  if (width > 0) EmitOutline(p, copy, ScaledWidth(p, width), p->LineColor);
}

void vxPaint_Polyline(VX_PAINT* p, const VXPOINT* points, int32_t count, int32_t width) {
  if (!p || !points || count < 2) return;
  float w = ScaledWidth(p, width);
  // ScaledWidth raises any positive width to at least 1, so this stops only zero and negative
  // widths.
  if (w < 1) return;
  std::vector<VXPOINTF> pts = PixelCentres(p, points, count);
  EmitPolyline(p, pts, w, p->LineColor, p->Dash, true);
}

void vxPaint_PolylineF(VX_PAINT* p, const VXPOINTF* points, int32_t count, float width, bool closed, bool round) {
  if (!p || !points || width <= 0) return;
  if (count < (closed ? 3 : 2)) return;
  // The scaled width keeps its fraction here and is only held to a minimum of 1, unlike the
  // rounded width of vxPaint_Polyline.
  float w = std::max(width * p->Scale, 1.0f);
  std::vector<VXPOINTF> pts(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    pts[i] = {points[i].x + static_cast<float>(p->OriginX), points[i].y + static_cast<float>(p->OriginY)};
  }
  // A closed path is stroked solid: the dash style and the round flag apply to open paths alone.
  if (closed) {
    EmitOutline(p, pts, w, p->LineColor);
  } else {
    EmitPolyline(p, pts, w, p->LineColor, p->Dash, round);
  }
}

void vxPaint_Curve(VX_PAINT* p, const VXPOINT* points, int32_t count, int32_t width, float tension) {
  if (!p || !points) return;
  if (count <= 2) {
    vxPaint_Polyline(p, points, count, width);
    return;
  }
  float w = ScaledWidth(p, width);
  if (w < 1) return;
  tension = std::clamp(tension, 0.0f, 1.0f);
  std::vector<VXPOINTF> pts;
  // Twelve points per segment plus the last point: four input points give 37.
  pts.reserve(static_cast<size_t>(12 * (count - 1) + 1));
  auto at = [&](int i) { return VXPOINTF{static_cast<float>(points[i].x), static_cast<float>(points[i].y)}; };
  for (int i = 0; i + 1 < count; ++i) {
    // The first and last points stand in for their missing neighbours, so the end segments need no
    // separate case.
    VXPOINTF p0 = at(i > 0 ? i - 1 : 0), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2 < count ? i + 2 : count - 1);
    // The slopes at both ends of the segment scale with tension; at 0 they vanish and the curve
    // becomes straight lines between the points.
    float m1x = (p2.x - p0.x) * tension, m1y = (p2.y - p0.y) * tension;
    float m2x = (p3.x - p1.x) * tension, m2y = (p3.y - p1.y) * tension;
    // Stops short of s = 1, because that point is the start of the next segment and would appear
    // twice. The very last point is added after the loop.
    for (int k = 0; k < 12; ++k) {
      float s = static_cast<float>(k) / 12.0f, s2 = s * s, s3 = s2 * s;
      // Cubic Hermite weights. At s = 0 only p1 counts, so the curve passes through the given
      // points; at s = 0.5 they are 0.5, 0.125, 0.5 and -0.125.
      float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
      float qx = h00 * p1.x + h10 * m1x + h01 * p2.x + h11 * m2x;
      float qy = h00 * p1.y + h10 * m1y + h01 * p2.y + h11 * m2y;
      pts.push_back({qx + static_cast<float>(p->OriginX) + 0.5f, qy + static_cast<float>(p->OriginY) + 0.5f});
    }
  }
  VXPOINTF last = at(count - 1);
  pts.push_back({last.x + static_cast<float>(p->OriginX) + 0.5f, last.y + static_cast<float>(p->OriginY) + 0.5f});
  EmitPolyline(p, pts, w, p->LineColor, p->Dash, true);
}

void vxPaint_Line(VX_PAINT* p, int32_t width, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  if (!p || width < 1) return;
  // Horizontal and vertical lines become filled rectangles on whole pixels, which keeps their
  // edges sharp. The far end is excluded: from x = 2 to 6 covers 2 to 5. A width of 3 at y = 10
  // starts at 9 and covers rows 9 to 11. Two equal end points give a square dot as large as the
  // width.
  if (y0 == y1) {
    int32_t w = std::abs(x1 - x0);
    vxPaint_FillRectF(p, static_cast<float>(std::min(x0, x1) + p->OriginX),
                      static_cast<float>(y0 + p->OriginY - width / 2), static_cast<float>(w == 0 ? width : w),
                      static_cast<float>(width), p->LineColor);
    return;
  }
  if (x0 == x1) {
    int32_t h = std::abs(y1 - y0);
    vxPaint_FillRectF(p, static_cast<float>(x0 + p->OriginX - width / 2),
                      static_cast<float>(std::min(y0, y1) + p->OriginY), static_cast<float>(width),
                      static_cast<float>(h == 0 ? width : h), p->LineColor);
    return;
  }
  VXPOINT ends[2] = {{x0, y0}, {x1, y1}};
  std::vector<VXPOINTF> pts = PixelCentres(p, ends, 2);
  // Slanted lines are always solid and ignore the dash style, as the rectangles above do.
  EmitPolyline(p, pts, static_cast<float>(width), p->LineColor, VX_DASH_SOLID, false);
}

void vxPaint_DrawTexture(VX_PAINT* p, SDL_Texture* texture, const VXRECT* r, int32_t fit) {
  if (!p || !texture || !r) return;
  TextureFit f;
  if (!ComputeFit(p, texture, r, fit, &f)) return;
  // Clips to the rectangle for this one draw, which cuts off a centred texture larger than it; the
  // call after the draw restores the current clip.
  vxPaint_SetClip(p, r);
  EmitTexture(p, texture, f);
  vxPaint_SetClip(p, nullptr);
}

void vxPaint_DrawTextureRounded(VX_PAINT* p, SDL_Texture* texture, const VXRECT* r, int32_t corner, int32_t fit,
                                int32_t opacity) {
  if (!p || !texture || !r || opacity <= 0) return;
  TextureFit f;
  if (!ComputeFit(p, texture, r, fit, &f)) return;
  FloatEdges e = Edges(p, r);
  // The rounded shape is the overlap of the fitted texture and the rectangle, so a texture that
  // does not fill the rectangle gets its corners rounded at its own edges.
  float vl = std::max(f.x, e.left), vt = std::max(f.y, e.top);
  float vr = std::min(f.x + f.dw, e.right), vb = std::min(f.y + f.dh, e.bottom);
  if (vr - vl < 1 || vb - vt < 1) return;
  if (p->Recorder) {
    vxPaint_SetClip(p, r);
    EmitTexture(p, texture, f);
    vxPaint_SetClip(p, nullptr);
    return;
  }
  if (!p->Renderer) return;
  std::vector<VXPOINTF> pts;
  float rad = static_cast<float>(corner) / 2;
  RoundRectPoints(vl, vt, vr, vb, rad, rad, pts);
  // Equal neighbours have no direction from which to take a normal. Only the first n points are
  // valid from here on, so later steps use n and not pts.size().
  int n = RemoveDuplicatePoints(pts.data(), static_cast<int>(pts.size()));
  if (n <= 2) return;
  std::vector<float> nx, ny;
  ComputeMiterNormals(pts.data(), n, nx, ny);
  const SDL_FRect src = f.hasSrc ? f.src : SDL_FRect{0, 0, f.tw, f.th};
  const float alpha = opacity >= 255 ? 1.0f : static_cast<float>(opacity) / 255.0f;
  VxMesh mesh;
  PrepareMesh(p->Renderer, mesh);
  const std::vector<float> feather = VertexFeathers(mesh, pts.data(), n);
  std::vector<VXPOINTF> inner(static_cast<size_t>(n));
  auto push = [&](float vx, float vy, float a) {
    SDL_Vertex v;
    v.position = {vx, vy};
    v.color = {1, 1, 1, a};
    // Reverses the fit: position to fraction of the drawn area, then to source pixels, then to a
    // share of the texture. With f.x = 10, dw = 100 and an uncropped texture, vx = 60 gives 0.5.
    // The clamp is for the outer ring, which may lie just outside the texture.
    v.tex_coord.x = std::clamp(((vx - f.x) / f.dw * src.w + src.x) / f.tw, 0.0f, 1.0f);
    v.tex_coord.y = std::clamp(((vy - f.y) / f.dh * src.h + src.y) / f.th, 0.0f, 1.0f);
    mesh.vertices.push_back(v);
  };
  // Vertex order matters: 0 to n - 1 is the inner ring at full alpha, n to 2n - 1 the outer ring
  // at alpha 0. The triangulation fills the inner ring from index 0, and the edge strip reaches
  // the outer one by adding n.
  for (int i = 0; i < n; ++i) {
    inner[i] = {pts[i].x - nx[i] * feather[i], pts[i].y - ny[i] * feather[i]};
    push(inner[i].x, inner[i].y, alpha);
  }
  for (int i = 0; i < n; ++i) push(pts[i].x + nx[i] * feather[i], pts[i].y + ny[i] * feather[i], 0.0f);
  TriangulatePolygon(mesh, inner.data(), n, 0);
  for (int i = 0; i < n; ++i) {
    // Two triangles per edge join the rings and fade the border out. The modulo closes the loop:
    // with n = 4 and i = 3, j is 0 and the triangles are 3-7-4 and 3-4-0.
    int j = (i + 1) % n;
    mesh.indices.insert(mesh.indices.end(), {i, n + i, n + j, i, n + j, j});
  }
  RenderMesh(p->Renderer, texture, mesh);
}

void vxPaint_Replay(VX_PAINT* p, const VX_PAINTOP* op) {
  if (!p || !op) return;
  if (p->Recorder) {
    // The recorder gets its own record, so changing its fields leaves the caller's alone. The copy
    // is shallow: Points still refers to the original's array.
    VX_PAINTOP copy = *op;
    p->Recorder(p->RecorderData, &copy);
    return;
  }
  switch (op->Kind) {
    case VX_OP_FILLPOLYGON:
    case VX_OP_OUTLINE:
    case VX_OP_POLYLINE: {
      if (!op->Points || op->PointCount < 1) return;
      // The tessellation cleans its input in place.
      std::vector<VXPOINTF> pts(op->Points, op->Points + op->PointCount);
      int n = static_cast<int>(pts.size());
      if (op->Kind == VX_OP_FILLPOLYGON) {
        FillPolygonAA(p->Renderer, pts.data(), n, op->Color, op->Gradient.Enabled == 1 ? &op->Gradient : nullptr);
      } else if (op->Kind == VX_OP_OUTLINE) {
        StrokeClosedAA(p->Renderer, pts.data(), n, op->Width, op->Color);
      } else {
        StrokePolylineAA(p->Renderer, pts.data(), n, op->Width, op->Color, op->Dash, op->Round != 0);
      }
      return;
    }
    case VX_OP_FILLRECT:
      vxPaint_FillRectF(p, op->X, op->Y, op->W, op->H, op->Color);
      return;
    case VX_OP_GRADIENTRECT: {
      VXGRADIENT g{};
      if (op->Gradient.Enabled == 1) g = op->Gradient;
      vxPaint_FillGradientRectF(p, op->X, op->Y, op->X + op->W, op->Y + op->H, &g);
      return;
    }
    case VX_OP_TEXT: {
      // Text without a font, characters or a text engine draws nothing.
      if (!op->Font || !op->Text || !op->Text[0] || !p->TextEngine) return;
      vxFont_PrepareText(op->Font, op->Text);
      TTF_Text* t = TTF_CreateText(p->TextEngine, op->Font, op->Text, 0);
      if (!t) return;
      uint32_t c = op->Color;
      TTF_SetTextColor(t, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, (c >> 24) & 0xFF);
      TTF_DrawRendererText(t, op->TextX, op->TextY);
      TTF_DestroyText(t);
      return;
    }
    case VX_OP_TEXTURE: {
      if (!op->Texture || !p->Renderer) return;
      SDL_FRect dst{op->X, op->Y, op->W, op->H};
      SDL_FRect src{op->SrcX, op->SrcY, op->SrcW, op->SrcH};
      // Only a cropped texture was recorded with a source size; a SrcW of 0 draws all of it.
      SDL_RenderTexture(p->Renderer, op->Texture, op->SrcW > 0 ? &src : nullptr, &dst);
      return;
    }
    case VX_OP_CLIP: {
      if (!p->Renderer) return;
      VXRECT c = p->Bounds;
      if (op->PointCount >= 1) {
        // Fractional edges are rounded outwards so that no partly covered pixel is lost, then held
        // within Bounds: X = 1.5 with W = 2 gives 1 to 4. p->Clip is not touched, so a later
        // vxPaint_SetClip with null replaces this clip.
        c.left = std::max(static_cast<int32_t>(std::floor(op->X)), p->Bounds.left);
        c.top = std::max(static_cast<int32_t>(std::floor(op->Y)), p->Bounds.top);
        c.right = std::min(static_cast<int32_t>(std::ceil(op->X + op->W)), p->Bounds.right);
        c.bottom = std::min(static_cast<int32_t>(std::ceil(op->Y + op->H)), p->Bounds.bottom);
        if (vxRect_IsEmpty(&c)) c = VXRECT{0, 0, 0, 0};
      }
      SDL_Rect r{c.left, c.top, std::max(c.right - c.left, 0), std::max(c.bottom - c.top, 0)};
      SDL_SetRenderClipRect(p->Renderer, &r);
      return;
    }
    default:
      return;
  }
}
