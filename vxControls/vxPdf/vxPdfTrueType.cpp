// The writer's own reader of TrueType files: metrics, the character map,
// the PostScript name, embedding rights and glyph outlines. Every read is
// checked against the data, so a damaged font gives wrong values but never
// a read outside its bytes.
#include <algorithm>
#include <cstring>

#include "base/fontbytes.h"
#include "vxControls/vxPdf/vxPdfWriter.h"

namespace {

// Length is only used when there is data, so a font without bytes reads as an empty view.
std::string_view Bytes(const PdfFont& f) {
  return f.Data ? std::string_view(reinterpret_cast<const char*>(f.Data), static_cast<size_t>(f.Length)) : std::string_view();
}
uint32_t U8(const PdfFont& f, int64_t at) { return glyphfont::U8(Bytes(f), at); }
uint32_t U16(const PdfFont& f, int64_t at) { return glyphfont::U16(Bytes(f), at); }
int32_t S16(const PdfFont& f, int64_t at) { return glyphfont::S16(Bytes(f), at); }
uint32_t U32(const PdfFont& f, int64_t at) { return glyphfont::U32(Bytes(f), at); }

bool TagIs(const PdfFont& f, int64_t at, const char tag[4]) {
  for (int i = 0; i < 4; ++i)
    if (U8(f, at + i) != static_cast<uint8_t>(tag[i])) return false;
  return true;
}

// Gives -1 for a missing table, which callers test as a negative offset.
int32_t TableOffset(const PdfFont& f, const char tag[4]) {
  int32_t off = -1;
  uint32_t len = 0;
  FindFontTable(f, tag, &off, &len);
  return off;
}

void AppendPathPoint(std::string& out, double x, double y, const char* op) {
  out += FormatPdfNumber(x);
  out += ' ';
  out += FormatPdfNumber(y);
  out += ' ';
  out += op;
  out += '\n';
}

struct Pt {
  double x, y;
};

// The matrix is in PDF order, a b c d e f. With {s, 0, 0, s, pen, baseline} the point (100, 0)
// lands at (pen + 100 * s, baseline).
Pt Apply(const double m[6], Pt p) { return {m[0] * p.x + m[2] * p.y + m[4], m[1] * p.x + m[3] * p.y + m[5]}; }

// A quadratic segment as the cubic that traces it.
void AppendQuadCurve(std::string& out, const double m[6], Pt p0, Pt q, Pt p2) {
  // Each cubic control point lies two thirds of the way from its end point to the quadratic's
  // control point: 0, 30, 60 gives controls 20 and 40. The matrix is affine, so applying it
  // afterwards gives the same curve.
  const Pt c1{p0.x + 2.0 / 3.0 * (q.x - p0.x), p0.y + 2.0 / 3.0 * (q.y - p0.y)};
  const Pt c2{p2.x + 2.0 / 3.0 * (q.x - p2.x), p2.y + 2.0 / 3.0 * (q.y - p2.y)};
  const Pt a = Apply(m, c1), b = Apply(m, c2), c = Apply(m, p2);
  out += FormatPdfNumber(a.x) + " " + FormatPdfNumber(a.y) + " " + FormatPdfNumber(b.x) + " " + FormatPdfNumber(b.y) +
         " " + FormatPdfNumber(c.x) + " " + FormatPdfNumber(c.y) + " c\n";
}

// The short table stores half the offset: an entry of 100 means byte 200. Entry g + 1 marks the
// end of glyph g.
int64_t LocaEntry(const PdfFont& f, int32_t g) {
  return f.LongLoca ? static_cast<int64_t>(U32(f, f.Loca + 4 * static_cast<int64_t>(g)))
                    : 2 * static_cast<int64_t>(U16(f, f.Loca + 2 * static_cast<int64_t>(g)));
}

// Writes one closed contour from the points first to last, both included. TrueType contours may
// begin on an off-curve point, whereas a PDF path has to begin on the curve, so the walk starts at
// the first on-curve point and goes round from there.
void AppendContour(std::string& out, const double m[6], const std::vector<Pt>& pts, const std::vector<uint8_t>& on,
                   size_t first, size_t last) {
  const size_t n = last - first + 1;
  if (n < 2) return;
  // n stands for no on-curve point found so far.
  size_t from = n;
  for (size_t i = 0; i < n && from == n; ++i)
    if (on[first + i]) from = i;
  Pt start;
  if (from == n) {
    // Only off-curve points: start between the first and the last, which
    // counts as the point started from.
    start = {(pts[first].x + pts[last].x) / 2, (pts[first].y + pts[last].y) / 2};
    // Makes the loop begin at the contour's first point and end at its last, so that none is left
    // out.
    from = n - 1;
  } else {
    start = pts[first + from];
  }
  const Pt s = Apply(m, start);
  AppendPathPoint(out, s.x, s.y, "m");
  Pt current = start, control{};
  bool pending = false;
  // Running up to k == n comes back to the starting point, which draws the closing segment of a
  // contour that has an on-curve point.
  for (size_t k = 1; k <= n; ++k) {
    const size_t i = first + (from + k) % n;
    const Pt p = pts[i];
    if (on[i]) {
      if (pending) {
        AppendQuadCurve(out, m, current, control, p);
      } else {
        const Pt t = Apply(m, p);
        AppendPathPoint(out, t.x, t.y, "l");
      }
      pending = false;
      current = p;
    } else {
      if (pending) {
        // Two off-curve points in a row imply an on-curve point halfway between them: controls at
        // 10 and 20 meet at 15.
        const Pt mid{(control.x + p.x) / 2, (control.y + p.y) / 2};
        AppendQuadCurve(out, m, current, control, mid);
        current = mid;
      }
      control = p;
      pending = true;
    }
  }
  // Still pending only when the contour had no on-curve point; the last curve then leads back to
  // the computed start.
  if (pending) AppendQuadCurve(out, m, current, control, start);
  out += "h\n";
}

}  // namespace

// Searches the directory's 16-byte records, which follow a 12-byte header; the first record with
// the tag wins. Table offsets count from the start of the data, not from the directory, so they
// also hold for a face inside a collection.
void FindFontTable(const PdfFont& f, const char tag[4], int32_t* offset, uint32_t* length) {
  *offset = -1;
  *length = 0;
  const int64_t dir = f.DirectoryOffset;
  const uint32_t count = U16(f, dir + 4);
  for (uint32_t i = 0; i < count; ++i) {
    const int64_t e = dir + 12 + 16 * static_cast<int64_t>(i);
    if (e + 16 > f.Length) break;
    if (TagIs(f, e, tag)) {
      *offset = static_cast<int32_t>(U32(f, e + 8));
      *length = U32(f, e + 12);
      return;
    }
  }
}

// Fills in the metrics and table positions that the other functions here rely on; Parsed stays
// false until everything is read. Without head, hhea, maxp or hmtx the font is refused, while a
// missing loca, glyf, cmap, name or OS/2 table is accepted.
bool ParseTrueTypeFont(PdfFont& f) {
  f.Parsed = false;
  if (!f.Data || f.Length <= 11) return false;
  f.DirectoryOffset = 0;
  if (TagIs(f, 0, "ttcf")) {
    if (f.Face < 0 || static_cast<uint32_t>(f.Face) >= U32(f, 8)) return false;
    // A face in a collection gets an offset other than 0, which DrawPdfText takes as a sign that
    // the font can't be embedded.
    f.DirectoryOffset = U32(f, 12 + 4 * static_cast<int64_t>(f.Face));
  }
  const uint32_t version = U32(f, f.DirectoryOffset);
  // CFF fonts are accepted because their metrics and character map are still of use; their text is
  // drawn as an image.
  f.Cff = TagIs(f, f.DirectoryOffset, "OTTO");
  if (version != 0x00010000u && !f.Cff && !TagIs(f, f.DirectoryOffset, "true")) return false;
  const int32_t head = TableOffset(f, "head"), hhea = TableOffset(f, "hhea"), maxp = TableOffset(f, "maxp");
  f.Hmtx = TableOffset(f, "hmtx");
  if (head < 0 || hhea < 0 || maxp < 0 || f.Hmtx < 0) return false;
  f.UnitsPerEm = static_cast<int32_t>(U16(f, head + 18));
  // Callers divide by UnitsPerEm, so it must not stay 0.
  if (f.UnitsPerEm == 0) f.UnitsPerEm = 1000;
  f.XMin = S16(f, head + 36);
  f.YMin = S16(f, head + 38);
  f.XMax = S16(f, head + 40);
  f.YMax = S16(f, head + 42);
  f.LongLoca = S16(f, head + 50) != 0;
  f.Ascender = S16(f, hhea + 4);
  f.Descender = S16(f, hhea + 6);
  f.HMetricsCount = static_cast<int32_t>(U16(f, hhea + 34));
  f.GlyphCount = static_cast<int32_t>(U16(f, maxp + 4));
  f.Loca = TableOffset(f, "loca");
  f.Glyf = TableOffset(f, "glyf");
  const int32_t os2 = TableOffset(f, "OS/2");
  // The value 2 in the low bits of fsType means that embedding is not permitted.
  f.Restricted = os2 >= 0 && (U16(f, os2 + 8) & 0xF) == 2;
  f.Format4 = f.Format12 = -1;
  const int32_t cmap = TableOffset(f, "cmap");
  if (cmap >= 0) {
    const uint32_t n = U16(f, cmap + 2);
    for (uint32_t i = 0; i < n; ++i) {
      const int64_t rec = cmap + 4 + 8 * static_cast<int64_t>(i);
      if (rec + 8 > f.Length) break;
      const uint32_t platform = U16(f, rec), encoding = U16(f, rec + 2);
      const int64_t sub = cmap + static_cast<int64_t>(U32(f, rec + 4));
      const uint32_t format = U16(f, sub);
      // The first fitting subtable of each format is kept. Only Unicode maps are taken: platform
      // 0, or for format 4 platform 3 with encoding 1.
      if (format == 4 && f.Format4 < 0 && (platform == 0 || (platform == 3 && encoding == 1)))
        f.Format4 = static_cast<int32_t>(sub);
      if (format == 12 && f.Format12 < 0 && (platform == 0 || platform == 3)) f.Format12 = static_cast<int32_t>(sub);
    }
  }
  f.PostScriptName.clear();
  const int32_t name = TableOffset(f, "name");
  if (name >= 0) {
    const uint32_t count = U16(f, name + 2), storage = U16(f, name + 4);
    // Goes on to the next record when a name is empty after filtering.
    for (uint32_t i = 0; i < count && f.PostScriptName.empty(); ++i) {
      const int64_t rec = name + 6 + 12 * static_cast<int64_t>(i);
      if (rec + 12 > f.Length) break;
      // Name ID 6 is the PostScript name.
      if (U16(f, rec + 6) != 6) continue;
      const uint32_t platform = U16(f, rec), len = U16(f, rec + 8);
      const int64_t at = name + static_cast<int64_t>(storage) + U16(f, rec + 10);
      // Platforms 0 and 3 store UTF-16, read two bytes at a time; others are read bytewise.
      const bool wide = platform == 0 || platform == 3;
      std::string out;
      for (uint32_t k = 0; k < len; k += wide ? 2 : 1) {
        const uint32_t ch = wide ? U16(f, at + k) : U8(f, at + k);
        // The name is written straight after a slash in the PDF, so only characters that need no
        // escaping there are kept.
        if ((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '-')
          out += static_cast<char>(ch);
      }
      f.PostScriptName = out;
    }
  }
  // Both lists are indexed by glyph number, so an index must be checked against GlyphCount before
  // use.
  f.UsedGlyphs.assign(static_cast<size_t>(f.GlyphCount), 0);
  f.CodePoints.assign(static_cast<size_t>(f.GlyphCount), 0);
  f.Parsed = true;
  return true;
}

// Gives 0, the missing glyph, for a code point without a mapping. A format 12 map is used alone
// when there is one, as it also covers code points above 0xFFFF. The result comes from the font's
// data and may be GlyphCount or more, which callers have to check.
int32_t GlyphForCodePoint(const PdfFont& f, uint32_t cp) {
  if (f.Format12 >= 0) {
    const int64_t t = f.Format12;
    // The binary search needs the groups in ascending order, as the format demands. With no groups
    // hi is -1 and the loop doesn't run.
    int64_t lo = 0, hi = static_cast<int64_t>(U32(f, t + 12)) - 1;
    while (lo <= hi) {
      const int64_t mid = (lo + hi) / 2;
      const int64_t g = t + 16 + 12 * mid;
      const uint32_t start = U32(f, g), end = U32(f, g + 4);
      if (cp < start) {
        hi = mid - 1;
      } else if (cp > end) {
        lo = mid + 1;
      } else {
        // A group from 0x41 with first glyph 36 maps 0x43 to 38. The mask keeps a damaged value
        // from turning negative.
        return static_cast<int32_t>((U32(f, g + 8) + (cp - start)) & 0x7FFFFFFF);
      }
    }
    return 0;
  }
  if (f.Format4 >= 0 && cp < 0x10000) {
    const int64_t t = f.Format4;
    // Holds twice the number of segments, which is the byte size of each of the four parallel
    // arrays: ends, then two bytes of padding, starts, deltas and range offsets.
    const uint32_t segX2 = U16(f, t + 6);
    for (uint32_t k = 0; 2 * k < segX2; ++k) {
      // Segments are sorted by their end, so the first one ending at or after cp is the only one
      // that can hold it.
      if (U16(f, t + 14 + 2 * k) < cp) continue;
      const uint32_t start = U16(f, t + 16 + segX2 + 2 * k);
      const uint32_t delta = U16(f, t + 16 + 2 * segX2 + 2 * k);
      const int64_t rangeAt = t + 16 + 3 * segX2 + 2 * k;
      const uint32_t range = U16(f, rangeAt);
      if (cp < start) return 0;
      // The delta works modulo 65536: 0x41 with delta 0xFFE3 gives 0x24, glyph 36.
      if (range == 0) return static_cast<int32_t>((cp + delta) & 0xFFFF);
      // The range offset counts from the place of its own entry in the array.
      const uint32_t v = U16(f, rangeAt + range + 2 * (cp - start));
      return v == 0 ? 0 : static_cast<int32_t>((v + delta) & 0xFFFF);
    }
  }
  return 0;
}

// Looks up the first 256 code points once for each font and keeps them, as most Latin text needs
// no others; an empty table means not filled yet.
int32_t TextGlyph(PdfFont& f, uint32_t cp) {
  if (cp >= 256) return GlyphForCodePoint(f, cp);
  if (f.LatinGlyphs.empty()) {
    f.LatinGlyphs.resize(256);
    for (uint32_t c = 0; c < 256; ++c) f.LatinGlyphs[c] = GlyphForCodePoint(f, c);
  }
  return f.LatinGlyphs[cp];
}

int32_t GlyphAdvance(const PdfFont& f, int32_t glyph) {
  if (f.HMetricsCount < 1) return 0;
  // Glyphs past the last full metrics entry share its advance, as in a monospaced font with a
  // single entry.
  const int32_t g = glyph < 0 ? 0 : std::min(glyph, f.HMetricsCount - 1);
  return static_cast<int32_t>(U16(f, f.Hmtx + 4 * static_cast<int64_t>(g)));
}

namespace {

void AppendSimpleGlyph(const PdfFont& f, int64_t start, int64_t end, int32_t contours, const double m[6],
                       std::string& out, glyphfont::ComponentWalk& walk);

// Appends one glyph, calling itself for the parts of a composite glyph. The walk is passed down
// through all levels.
void WalkGlyphOutline(const PdfFont& f, int32_t glyph, const double m[6], std::string& out,
                      glyphfont::ComponentWalk& walk) {
  if (f.Loca < 0 || f.Glyf < 0 || glyph < 0 || glyph >= f.GlyphCount) return;
  // Equal offsets mean a glyph without an outline, such as a space.
  const int64_t start = f.Glyf + LocaEntry(f, glyph), end = f.Glyf + LocaEntry(f, glyph + 1);
  // A glyph that was entered must be left again at the end, so no return may come between the two
  // calls.
  if (start >= end || !glyphfont::EnterComponent(walk, glyph)) return;
  const int32_t contours = S16(f, start);
  // A negative contour count marks a composite glyph, whose component records follow the 10-byte
  // header.
  if (contours < 0) {
    int64_t at = start + 10;
    for (;;) {
      const glyphfont::GlyphComponent c = glyphfont::ReadGlyphComponent(Bytes(f), at, m);
      // Passing c.M on lets nested parts build on the placement of the part that holds them.
      WalkGlyphOutline(f, c.Glyph, c.M, out, walk);
      at = c.Next;
      if (!c.More || at >= end) break;
    }
  } else {
    AppendSimpleGlyph(f, start, end, contours, m, out, walk);
  }
  glyphfont::LeaveComponent(walk);
}

void AppendSimpleGlyph(const PdfFont& f, int64_t start, int64_t end, int32_t contours, const double m[6],
                       std::string& out, glyphfont::ComponentWalk& walk) {
  if (contours == 0) return;
  std::vector<size_t> ends(static_cast<size_t>(contours));
  for (int32_t c = 0; c < contours; ++c) ends[static_cast<size_t>(c)] = U16(f, start + 10 + 2 * c);
  // The end points are indices, so the last one plus 1 is the number of points: ends 3 and 7 mean
  // 8 points.
  const size_t count = ends.back() + 1;
  // A damaged glyph can claim more points than its data could hold.
  if (count < 1 || static_cast<int64_t>(count) > (end - start)) return;
  if (!glyphfont::TakeWalkPoints(walk, static_cast<int64_t>(count))) return;
  int64_t at = start + 10 + 2 * contours;
  // Skips the hinting instructions, whose length stands in front of them.
  at += 2 + U16(f, at);
  std::vector<uint8_t> flags(count);
  for (size_t i = 0; i < count;) {
    const uint8_t fl = static_cast<uint8_t>(U8(f, at++));
    flags[i++] = fl;
    // The next byte tells how many more points have the same flags: a count of 3 fills four
    // entries in all.
    if (fl & 0x08) {
      uint32_t repeat = U8(f, at++);
      while (repeat-- > 0 && i < count) flags[i++] = fl;
    }
  }
  std::vector<Pt> pts(count);
  double v = 0;
  for (size_t i = 0; i < count; ++i) {
    // Coordinates are stored as differences from the previous point. With 0x02 set it is one byte,
    // and 0x10 gives its sign; without 0x02, 0x10 means no change and no bytes, otherwise a signed
    // 16-bit value follows.
    if (flags[i] & 0x02) {
      const double d = U8(f, at++);
      v += (flags[i] & 0x10) ? d : -d;
    } else if (!(flags[i] & 0x10)) {
      v += S16(f, at);
      at += 2;
    }
    pts[i].x = v;
  }
  // The y values follow all the x values, so this loop depends on the one above having moved past
  // exactly those bytes. Its flags are 0x04 and 0x20.
  v = 0;
  for (size_t i = 0; i < count; ++i) {
    if (flags[i] & 0x04) {
      const double d = U8(f, at++);
      v += (flags[i] & 0x20) ? d : -d;
    } else if (!(flags[i] & 0x20)) {
      v += S16(f, at);
      at += 2;
    }
    pts[i].y = v;
  }
  std::vector<uint8_t> on(count);
  for (size_t i = 0; i < count; ++i) on[i] = flags[i] & 0x01;
  size_t first = 0;
  for (size_t e : ends) {
    // Contours whose end points go backwards or past the last are skipped.
    if (e < first || e >= count) continue;
    AppendContour(out, m, pts, on, first, e);
    first = e + 1;
  }
}

}  // namespace

// Appends the outline as path operators without painting it, so several glyphs can be filled by
// one f afterwards. The matrix takes font units to page units. A glyph out of range, or a font
// without loca or glyf, adds nothing.
void AppendGlyphOutline(const PdfFont& f, int32_t glyph, const double m[6], std::string& out, int32_t depth) {
  glyphfont::ComponentWalk walk;
  // The levels above the caller's glyph are no glyphs of the walk.
  for (; walk.Depth < depth && walk.Depth < glyphfont::kMaxComponentDepth; ++walk.Depth) walk.Path[walk.Depth] = -1;
  WalkGlyphOutline(f, glyph, m, out, walk);
}
