/*
 * Turns a glyph's stored shape into points, on-curve flags and contour ends, and writes such a
 * list back as a TrueType simple glyph record. CFF glyphs run as charstrings: one CharstringState
 * carries operands, pen and budget through nested subroutines, and cubic curves come out as
 * quadratics. TrueType glyphs are walked through their components, with a matrix placing the
 * points and one ComponentWalk shared by the whole recursion. Both routes append to a
 * GlyphOutline, so EncodeSimpleGlyph needs to know nothing of the source format.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "base/fontbytes.h"
#include "core/glyphfont/glyphfont.h"

using glyphfont::ComponentWalk;
using glyphfont::EnterComponent;
using glyphfont::GlyphComponent;
using glyphfont::kMaxComponentDepth;
using glyphfont::LeaveComponent;
using glyphfont::TakeWalkPoints;
using glyphfont::ReadGlyphComponent;
using glyphfont::S16;
using glyphfont::U16;
using glyphfont::U32;
using glyphfont::U8;

namespace {

// ---- CFF charstrings -------------------------------------------------------

struct CharstringState {
  // Operands gather here until an operator uses them. 48 is the Type 2 limit; a number that finds
  // the stack full is dropped.
  double Stack[48] = {};
  int32_t Count = 0;
  // Pen position in unscaled font units; scaling is applied as a point is stored.
  double X = 0, Y = 0;
  // Stem hints are counted, not applied: the count gives the length of the mask bytes that follow
  // opcodes 19 and 20.
  int32_t Stems = 0;
  bool WidthSeen = false;
  bool ContourOpen = false;
  bool Ended = false;
  double Scale = 0;
  double Tolerance = 0;
  int64_t Work = 0;  // charstring bytes run so far, subroutines included
};

// A glyph's charstring, subroutines included, runs at most this many bytes
// (a real one runs a few hundred): subroutines that call one another many
// times over end the glyph instead of running on for minutes. The outline
// is bounded as a TrueType walk's is.
constexpr int64_t kMaxCharstringWork = 1 << 16;

// Reads entry i as a big-endian number of OffSize bytes. Entry i + 1 marks the end of item i, so i
// may equal the item count.
int64_t IndexOffset(const std::string& b, const CffIndex& idx, int32_t i) {
  uint32_t v = 0;
  for (int32_t k = 0; k < idx.OffSize; ++k) v = (v << 8) | U8(b, idx.OffsetsStart + static_cast<int64_t>(i) * idx.OffSize + k);
  return v;
}

void OutlineAddPoint(GlyphOutline& o, const CharstringState& s, double x, double y, bool on) {
  o.X.push_back(x * s.Scale);
  o.Y.push_back(y * s.Scale);
  o.OnCurve.push_back(on ? 1 : 0);
}

void OutlineCloseContour(GlyphOutline& o, CharstringState& s) {
  if (s.ContourOpen) {
    // Ends are inclusive, so after an end of 3 this contour starts at point 4. A contour of fewer
    // than two points is taken out again, or its point would fall into the next contour.
    const size_t first = o.ContourEnds.empty() ? 0 : static_cast<size_t>(o.ContourEnds.back()) + 1;
    if (o.X.size() < first + 2) {
      o.X.resize(first);
      o.Y.resize(first);
      o.OnCurve.resize(first);
    } else {
      o.ContourEnds.push_back(static_cast<int32_t>(o.X.size()) - 1);
    }
  }
  s.ContourOpen = false;
}

void OutlineMoveTo(GlyphOutline& o, CharstringState& s, double dx, double dy) {
  OutlineCloseContour(o, s);
  s.X += dx;
  s.Y += dy;
  OutlineAddPoint(o, s, s.X, s.Y, true);
  s.ContourOpen = true;
}

void OutlineLineTo(GlyphOutline& o, CharstringState& s, double dx, double dy) {
  s.X += dx;
  s.Y += dy;
  OutlineAddPoint(o, s, s.X, s.Y, true);
}

struct P {
  double x, y;
};

// Approximates a cubic by n quadratics, adding an off-curve and an on-curve point for each. The
// start is not added, being the pen position where the previous segment ended.
void OutlineCurveTo(GlyphOutline& o, CharstringState& s, double dx1, double dy1, double dx2, double dy2, double dx3,
                    double dy3) {
  const P p0{s.X, s.Y}, p1{p0.x + dx1, p0.y + dy1}, p2{p1.x + dx2, p1.y + dy2}, p3{p2.x + dx3, p2.y + dy3};
  s.X = p3.x;
  s.Y = p3.y;
  // The third difference of the control points is the part a quadratic cannot follow; times
  // sqrt(3)/36 it gives the error of using a single one.
  const double ex = p3.x - 3 * p2.x + 3 * p1.x - p0.x, ey = p3.y - 3 * p2.y + 3 * p1.y - p0.y;
  const double err = 0.04811252243246881 * std::sqrt(ex * ex + ey * ey) * s.Scale;
  // Cutting into k equal pieces divides the error by k cubed, so the first k within tolerance is
  // taken: an error of 8 times the tolerance gives k = 2. If 15 pieces are not enough, 16 are
  // used.
  int n = 16;
  for (int k = 1; k <= 15; ++k)
    if (err / (static_cast<double>(k) * k * k) <= s.Tolerance) {
      n = k;
      break;
    }
  auto at = [&](double t) {
    const double u = 1 - t;
    return P{u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x,
             u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y};
  };
  auto slope = [&](double t) {
    const double u = 1 - t;
    return P{3 * u * u * (p1.x - p0.x) + 6 * u * t * (p2.x - p1.x) + 3 * t * t * (p3.x - p2.x),
             3 * u * u * (p1.y - p0.y) + 6 * u * t * (p2.y - p1.y) + 3 * t * t * (p3.y - p2.y)};
  };
  for (int i = 0; i < n; ++i) {
    // A Bezier handle is the derivative times a third of the parameter span, so h turns the slopes
    // into this piece's own cubic handles.
    const double t0 = static_cast<double>(i) / n, t1 = static_cast<double>(i + 1) / n, h = (t1 - t0) / 3;
    const P b0 = at(t0), b1 = at(t1), d0 = slope(t0), d1 = slope(t1);
    const P c1{b0.x + d0.x * h, b0.y + d0.y * h}, c2{b1.x - d1.x * h, b1.y - d1.y * h};
    // The mean of the two points reached by stretching each handle to one and a half times its
    // length.
    const P q{(3 * (c1.x + c2.x) - b0.x - b1.x) / 4, (3 * (c1.y + c2.y) - b0.y - b1.y) / 4};
    OutlineAddPoint(o, s, q.x, q.y, false);
    OutlineAddPoint(o, s, b1.x, b1.y, true);
  }
}

// The first operator that clears the stack may have the advance width in front of its arguments.
// Callers judge that from the count, and the width is shifted out so that arguments start at index
// 0: 50 10 20 before opcode 21 becomes 10 20. This is settled once per glyph, even when no width
// is found.
void DropWidth(CharstringState& s, bool drop) {
  if (s.WidthSeen) return;
  s.WidthSeen = true;
  if (!drop || s.Count < 1) return;
  for (int32_t i = 1; i < s.Count; ++i) s.Stack[i - 1] = s.Stack[i];
  s.Count -= 1;
}

// Type 2 adds this bias to a subroutine number: with 100 subroutines, operand -107 calls number 0.
int32_t SubrBias(int32_t count) { return count < 1240 ? 107 : count < 33900 ? 1131 : 32768; }

// Runs one charstring or subroutine. Nested calls share s and o, so stack, pen, stem count and
// budget carry over both ways. Opcode 11 leaves this level alone, while Ended stops them all.
void RunCharstring(const FontFile& f, int64_t start, int64_t length, GlyphOutline& o, CharstringState& s,
                   const CffIndex& local, int32_t depth) {
  if (depth > 10 || s.Ended) return;
  const std::string& b = f.Bytes;
  const double* a = s.Stack;
  int64_t p = start;
  // A length is the font's word: it is clipped to the data.
  const int64_t end = std::min(start + length, static_cast<int64_t>(b.size()));
  while (p < end && !s.Ended) {
    // At either limit the points gathered so far are kept, and CffGlyphOutline closes the open
    // contour.
    if (++s.Work > kMaxCharstringWork || static_cast<int64_t>(o.X.size()) >= glyphfont::kMaxWalkPoints) {
      s.Ended = true;
      break;
    }
    const uint32_t v = p < static_cast<int64_t>(b.size()) ? U8(b, p) : 0;
    p += 1;
    auto push = [&](double x) {
      if (s.Count < 48) s.Stack[s.Count++] = x;
    };
    if (v == 28) {
      push(S16(b, p));
      p += 2;
      continue;
    }
    if (v >= 32 && v <= 246) {
      push(static_cast<double>(v) - 139);
      continue;
    }
    if (v >= 247 && v <= 250) {
      // One-byte numbers cover -107 to 107 and these go on from there: 247 with 0 is 108, 250 with
      // 255 is 1131. Opcodes 251 to 254 mirror them below zero.
      push((static_cast<double>(v) - 247) * 256 + U8(b, p) + 108);
      p += 1;
      continue;
    }
    if (v >= 251 && v <= 254) {
      push(-(static_cast<double>(v) - 251) * 256 - U8(b, p) - 108);
      p += 1;
      continue;
    }
    if (v == 255) {
      // 16.16 fixed point, where 0x00018000 is 1.5; the cast keeps the sign.
      push(static_cast<int32_t>(U32(b, p)) / 65536.0);
      p += 4;
      continue;
    }
    if (v == 10 || v == 29) {
      if (s.Count < 1) continue;
      const CffIndex& idx = v == 10 ? local : f.GlobalSubrs;
      // The number is popped first, so the callee sees just the operands below it. The continue
      // afterwards skips the stack reset, since operands may pass into and out of a subroutine.
      const int64_t n = static_cast<int64_t>(std::nearbyint(s.Stack[--s.Count])) + SubrBias(idx.Count);
      if (n >= 0 && n < idx.Count) {
        const int64_t from = idx.DataBase + IndexOffset(b, idx, static_cast<int32_t>(n));
        const int64_t to = idx.DataBase + IndexOffset(b, idx, static_cast<int32_t>(n) + 1);
        if (to - from > 0) RunCharstring(f, from, to - from, o, s, local, depth + 1);
      }
      continue;
    }
    if (v == 11) return;
    // Taken before DropWidth can shorten the stack, so the cases that call DropWidth read s.Count
    // afresh.
    const int32_t n = s.Count;
    switch (v) {
      case 1:
      case 3:
      case 18:
      case 23:
        DropWidth(s, s.Count % 2 == 1);
        s.Stems += s.Count / 2;
        break;
      case 19:
      case 20:
        DropWidth(s, s.Count % 2 == 1);
        s.Stems += s.Count / 2;
        // Numbers still on the stack are stems whose operator was left out, so they are counted
        // first. The mask has one bit per stem, rounded up to bytes: 10 stems take 2. A wrong
        // count would run mask bytes as opcodes.
        p += (s.Stems + 7) / 8;
        break;
      case 21:
        DropWidth(s, s.Count > 2);
        if (s.Count >= 2) OutlineMoveTo(o, s, a[0], a[1]);
        break;
      case 22:
        DropWidth(s, s.Count > 1);
        if (s.Count >= 1) OutlineMoveTo(o, s, a[0], 0);
        break;
      case 4:
        DropWidth(s, s.Count > 1);
        if (s.Count >= 1) OutlineMoveTo(o, s, 0, a[0]);
        break;
      case 5:
        for (int32_t i = 0; i + 1 < n; i += 2) OutlineLineTo(o, s, a[i], a[i + 1]);
        break;
      case 6:
      case 7:
        for (int32_t i = 0; i < n; ++i) {
          const bool horizontal = ((i % 2) == 0) == (v == 6);
          OutlineLineTo(o, s, horizontal ? a[i] : 0, horizontal ? 0 : a[i]);
        }
        break;
      case 8:
        for (int32_t i = 0; i + 5 < n; i += 6) OutlineCurveTo(o, s, a[i], a[i + 1], a[i + 2], a[i + 3], a[i + 4], a[i + 5]);
        break;
      case 24: {
        int32_t i = 0;
        // Leaves two numbers for the closing line: 14 operands give two curves and a line. Opcode
        // 25 holds back six for a closing curve in the same way.
        for (; n - i >= 8; i += 6) OutlineCurveTo(o, s, a[i], a[i + 1], a[i + 2], a[i + 3], a[i + 4], a[i + 5]);
        if (n - i >= 2) OutlineLineTo(o, s, a[i], a[i + 1]);
        break;
      }
      case 25: {
        int32_t i = 0;
        for (; n - i >= 8; i += 2) OutlineLineTo(o, s, a[i], a[i + 1]);
        if (n - i >= 6) OutlineCurveTo(o, s, a[i], a[i + 1], a[i + 2], a[i + 3], a[i + 4], a[i + 5]);
        break;
      }
      case 26:
      case 27: {
        int32_t i = 0;
        double d1 = 0;
        // One number over a multiple of four is the cross-axis start delta of the first curve
        // alone, hence the reset after each pass.
        if (n % 4 == 1) {
          d1 = a[0];
          i = 1;
        }
        for (; i + 3 < n; i += 4) {
          if (v == 26) {
            OutlineCurveTo(o, s, d1, a[i], a[i + 1], a[i + 2], 0, a[i + 3]);
          } else {
            OutlineCurveTo(o, s, a[i], d1, a[i + 1], a[i + 2], a[i + 3], 0);
          }
          d1 = 0;
        }
        break;
      }
      case 30:
      case 31: {
        bool vertical = v == 30;
        for (int32_t i = 0; i + 3 < n; i += 4) {
          // A fifth number left at the last curve is its end delta on the axis that is otherwise
          // zero: with 9 operands the curve at i = 4 uses a[8].
          const double last = n - i == 5 ? a[i + 4] : 0;
          if (vertical) {
            OutlineCurveTo(o, s, 0, a[i], a[i + 1], a[i + 2], a[i + 3], last);
          } else {
            OutlineCurveTo(o, s, a[i], 0, a[i + 1], a[i + 2], last, a[i + 3]);
          }
          vertical = !vertical;
        }
        break;
      }
      case 14:
        DropWidth(s, s.Count == 1 || s.Count == 5);
        OutlineCloseContour(o, s);
        s.Ended = true;
        break;
      case 12: {
        const uint32_t e = U8(b, p);
        p += 1;
        if (e == 34 && n >= 7) {
          OutlineCurveTo(o, s, a[0], 0, a[1], a[2], a[3], 0);
          OutlineCurveTo(o, s, a[4], 0, a[5], -a[2], a[6], 0);
        } else if (e == 35 && n >= 12) {
          OutlineCurveTo(o, s, a[0], a[1], a[2], a[3], a[4], a[5]);
          OutlineCurveTo(o, s, a[6], a[7], a[8], a[9], a[10], a[11]);
        } else if (e == 36 && n >= 9) {
          OutlineCurveTo(o, s, a[0], a[1], a[2], a[3], a[4], 0);
          OutlineCurveTo(o, s, a[5], 0, a[6], a[7], a[8], -(a[1] + a[3] + a[7]));
        } else if (e == 37 && n >= 11) {
          OutlineCurveTo(o, s, a[0], a[1], a[2], a[3], a[4], a[5]);
          // The single final delta goes along the axis that moved further, and the other axis
          // returns to its start: dx = 50 and dy = 3 end with a dy of -3.
          const double dx = a[0] + a[2] + a[4] + a[6] + a[8], dy = a[1] + a[3] + a[5] + a[7] + a[9];
          if (std::fabs(dx) > std::fabs(dy)) {
            OutlineCurveTo(o, s, a[6], a[7], a[8], a[9], a[10], -dy);
          } else {
            OutlineCurveTo(o, s, a[6], a[7], a[8], a[9], -dx, a[10]);
          }
        }
        break;
      }
      default:
        break;
    }
    s.Count = 0;
  }
}

}  // namespace

void CffGlyphOutline(const FontFile& f, int32_t g, GlyphOutline& out, double scale) {
  if (g < 0 || g >= f.CharStrings.Count) return;
  const std::string& b = f.Bytes;
  const int64_t from = f.CharStrings.DataBase + IndexOffset(b, f.CharStrings, g);
  const int64_t to = f.CharStrings.DataBase + IndexOffset(b, f.CharStrings, g + 1);
  if (to - from < 1) return;
  size_t fd = 0;
  // A CID font chooses local subroutines per glyph: format 0 stores one byte for each glyph,
  // format 3 stores ranges. Without a match fd stays 0.
  if (f.IsCid && f.FdSelect >= 0) {
    const uint32_t format = U8(b, f.FdSelect);
    if (format == 0) {
      fd = U8(b, f.FdSelect + 1 + g);
    } else if (format == 3) {
      const uint32_t ranges = U16(b, f.FdSelect + 1);
      for (uint32_t r = 0; r < ranges; ++r) {
        const int64_t rec = f.FdSelect + 3 + 3 * static_cast<int64_t>(r);
        // A range runs up to the first glyph of the next record, and a closing sentinel ends the
        // last one. Records starting at 0 and 40 put glyph 39 in the first.
        const uint32_t first = U16(b, rec), next = U16(b, rec + 3);
        if (static_cast<uint32_t>(g) >= first && static_cast<uint32_t>(g) < next) {
          fd = U8(b, rec + 2);
          break;
        }
      }
    }
  }
  CffIndex none;
  const CffIndex& local = f.LocalSubrs.empty() ? none : fd < f.LocalSubrs.size() ? f.LocalSubrs[fd] : f.LocalSubrs[0];
  CharstringState s;
  s.Scale = scale;
  // A thousandth of the em in output units: 1000 units per em at scale 2.048 gives 2.048.
  s.Tolerance = f.UnitsPerEm * scale / 1000.0;
  RunCharstring(f, from, to - from, out, s, local, 0);
  // Closes a contour left open when the charstring ran out or hit a limit; after opcode 14 it does
  // nothing.
  OutlineCloseContour(out, s);
}

namespace {

void WalkTrueTypeGlyph(const FontFile& f, int32_t g, GlyphOutline& out, const double m[6], ComponentWalk& walk);
void AppendSimpleGlyph(const FontFile& f, int64_t at0, uint32_t contours, GlyphOutline& out, const double m[6],
                       ComponentWalk& walk);

void WalkTrueTypeGlyph(const FontFile& f, int32_t g, GlyphOutline& out, const double m[6], ComponentWalk& walk) {
  if (g < 0 || g >= f.NumGlyphs) return;
  const std::string& b = f.Bytes;
  int64_t start, end;
  if (f.LongLoca) {
    start = U32(b, f.Loca + 4 * static_cast<int64_t>(g));
    end = U32(b, f.Loca + 4 * static_cast<int64_t>(g) + 4);
  } else {
    start = 2 * static_cast<int64_t>(U16(b, f.Loca + 2 * static_cast<int64_t>(g)));
    end = 2 * static_cast<int64_t>(U16(b, f.Loca + 2 * static_cast<int64_t>(g) + 2));
  }
  // Equal offsets mean a glyph without an outline, such as a space. EnterComponent is tested last,
  // so each success is matched by the LeaveComponent at the end.
  if (end - start < 10 || !EnterComponent(walk, g)) return;
  const int64_t at0 = f.Glyf + start;
  const uint32_t contours = U16(b, at0);
  // The count is signed in the font, so a value above 0x7FFF is negative and marks a composite.
  if (contours > 0x7FFF) {
    int64_t at = at0 + 10;
    for (;;) {
      const GlyphComponent c = ReadGlyphComponent(b, at, m);
      WalkTrueTypeGlyph(f, c.Glyph, out, c.M, walk);
      at = c.Next;
      // A damaged record list ends at the data's end rather than running on.
      if (!c.More || at >= static_cast<int64_t>(b.size())) break;
    }
  } else {
    AppendSimpleGlyph(f, at0, contours, out, m, walk);
  }
  LeaveComponent(walk);
}

void AppendSimpleGlyph(const FontFile& f, int64_t at0, uint32_t contours, GlyphOutline& out, const double m[6],
                       ComponentWalk& walk) {
  const std::string& b = f.Bytes;
  // Points already in out, from earlier components. This glyph's contour ends count from 0 and are
  // shifted by it.
  const int64_t before = static_cast<int64_t>(out.X.size());
  std::vector<uint32_t> ends(contours);
  for (uint32_t c = 0; c < contours; ++c) ends[c] = U16(b, at0 + 10 + 2 * c);
  // The last contour end is the index of the last point. The points are claimed from the walk
  // before the arrays are sized.
  const size_t count = contours == 0 ? 0 : static_cast<size_t>(ends.back()) + 1;
  if (!TakeWalkPoints(walk, static_cast<int64_t>(count))) return;
  int64_t at = at0 + 10 + 2 * static_cast<int64_t>(contours);
  at += 2 + U16(b, at);
  std::vector<uint8_t> flags;
  flags.reserve(count);
  while (flags.size() < count) {
    const uint8_t fl = static_cast<uint8_t>(U8(b, at++));
    flags.push_back(fl);
    if (fl & 0x08) {
      // A run may pass count; the loops below read just the first count flags.
      uint32_t repeat = U8(b, at++);
      while (repeat-- > 0) flags.push_back(fl);
    }
  }
  std::vector<double> xs(count), ys(count);
  double v = 0;
  for (size_t i = 0; i < count; ++i) {
    // With 0x02 the delta is one byte and 0x10 is its sign; without it, 0x10 means unchanged and
    // its absence a signed two-byte delta. So 0x12 with byte 5 adds 5, and 0x02 subtracts it. The
    // y bytes follow all the x bytes, so at carries over.
    if (flags[i] & 0x02) {
      v += (flags[i] & 0x10) ? U8(b, at) : -static_cast<double>(U8(b, at));
      at += 1;
    } else if (!(flags[i] & 0x10)) {
      v += S16(b, at);
      at += 2;
    }
    xs[i] = v;
  }
  v = 0;
  for (size_t i = 0; i < count; ++i) {
    if (flags[i] & 0x04) {
      v += (flags[i] & 0x20) ? U8(b, at) : -static_cast<double>(U8(b, at));
      at += 1;
    } else if (!(flags[i] & 0x20)) {
      v += S16(b, at);
      at += 2;
    }
    ys[i] = v;
  }
  for (size_t i = 0; i < count; ++i) {
    out.X.push_back(m[0] * xs[i] + m[2] * ys[i] + m[4]);
    out.Y.push_back(m[1] * xs[i] + m[3] * ys[i] + m[5]);
    out.OnCurve.push_back(flags[i] & 0x01);
  }
  for (uint32_t e : ends) out.ContourEnds.push_back(static_cast<int32_t>(e + before));
}

}  // namespace

void TrueTypeGlyphOutline(const FontFile& f, int32_t g, GlyphOutline& out, const double m[6], uint32_t depth) {
  ComponentWalk walk;
  // The levels above the caller's glyph are no glyphs of the walk.
  for (; static_cast<uint32_t>(walk.Depth) < depth && walk.Depth < kMaxComponentDepth; ++walk.Depth)
    walk.Path[walk.Depth] = -1;
  WalkTrueTypeGlyph(f, g, out, m, walk);
}

// An empty outline leaves out empty and the four bounds unwritten, so callers set the bounds
// beforehand.
void EncodeSimpleGlyph(const GlyphOutline& o, std::string& out, int32_t* xMin, int32_t* yMin, int32_t* xMax,
                       int32_t* yMax) {
  out.clear();
  if (o.X.empty() || o.ContourEnds.empty()) return;
  auto round = [](double v) {
    const double r = std::floor(v + 0.5);
    // The negated range test also catches NaN, whose cast to int32_t would be undefined.
    if (!(r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max()))
      return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
  };
  std::vector<int32_t> x(o.X.size()), y(o.Y.size());
  for (size_t i = 0; i < x.size(); ++i) {
    x[i] = round(o.X[i]);
    y[i] = round(o.Y[i]);
  }
  const auto [xlo, xhi] = std::minmax_element(x.begin(), x.end());
  const auto [ylo, yhi] = std::minmax_element(y.begin(), y.end());
  *xMin = *xlo;
  *xMax = *xhi;
  *yMin = *ylo;
  *yMax = *yhi;
  auto put = [&](int64_t v) {
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
    out.push_back(static_cast<char>(v & 0xFF));
  };
  put(static_cast<int64_t>(o.ContourEnds.size()));
  put(*xMin);
  put(*yMin);
  put(*xMax);
  put(*yMax);
  for (int32_t e : o.ContourEnds) put(e);
  put(0);
  // With no bit but on-curve set, a reader expects each coordinate as a two-byte delta, as written
  // below.
  for (uint8_t on : o.OnCurve) out.push_back(on ? 1 : 0);
  int64_t prev = 0;
  // Deltas are taken between rounded values, so rounding errors do not add up: 10, 15, 12 is
  // stored as 10, 5, -3.
  for (int32_t v : x) {
    put(v - prev);
    prev = v;
  }
  prev = 0;
  for (int32_t v : y) {
    put(v - prev);
    prev = v;
  }
  while (out.size() % 4 != 0) out.push_back(0);
}
