/*
 * Builds a new TrueType font from chosen glyphs of other fonts. SubsetTrueTypeFont loads the
 * source fonts, scales each glyph's outline to one common em, numbers and maps the glyphs, then
 * writes ten tables as byte strings and joins them into a file. A SubsetBuild carries the state
 * between these steps: collecting fills it, FinishGlyphSet puts it in order and the table builders
 * only read it, so the calls must keep that order. A glyph that cannot be found is skipped rather
 * than ending the build.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "base/text.h"
#include "base/fontbytes.h"
#include "core/glyphfont/glyphfont.h"
#include "platform/path.h"

namespace {

// Writes the low 16 bits, high byte first, as font tables need. Negative values come out in two's
// complement: -2 becomes FF FE.
void PutU16(std::string& b, int64_t v) {
  b.push_back(static_cast<char>((v >> 8) & 0xFF));
  b.push_back(static_cast<char>(v & 0xFF));
}

void PutU32(std::string& b, int64_t v) {
  PutU16(b, (v >> 16) & 0xFFFF);
  PutU16(b, v & 0xFFFF);
}

// Overwrites four bytes that must already be there; it does not grow the string.
void PatchU32(std::string& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
}

void Zeros(std::string& b, size_t n) { b.append(n, '\0'); }

// Sum of big-endian 32-bit words, wrapping on overflow. A short last word is filled with zeros, so
// a table has the same sum with or without its padding.
uint32_t Checksum(std::string_view b) {
  uint32_t sum = 0;
  for (size_t i = 0; i < b.size(); i += 4) {
    uint32_t word = 0;
    for (size_t k = 0; k < 4; ++k) word = (word << 8) | (i + k < b.size() ? static_cast<uint8_t>(b[i + k]) : 0u);
    sum += word;
  }
  return sum;
}

// Adds one Windows, Unicode, US English name. The record holds the text's length in bytes and its
// offset in storage, so it must be written before the text is appended.
void AddNameRecord(std::string& records, std::string& storage, int32_t nameId, std::u16string_view text) {
  PutU16(records, 3);
  PutU16(records, 1);
  PutU16(records, 0x0409);
  PutU16(records, nameId);
  PutU16(records, static_cast<int64_t>(2 * text.size()));
  PutU16(records, static_cast<int64_t>(storage.size()));
  for (char16_t c : text) PutU16(storage, c);
}

int32_t RoundToInt(double v) {
  const double r = std::floor(v + 0.5);
  // Negated so that NaN is caught along with values out of range, before a cast that would be
  // undefined for them.
  if (!(r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max()))
    return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(r);
}

// Paths name one file when equal after lexical normalisation, ignoring case.
std::u16string FontKey(std::u16string_view path) {
  std::u16string unified(path);
  // Separators are unified before normalising, so that both spellings of a path give one key.
  std::replace(unified.begin(), unified.end(), u'\\', u'/');
  std::u16string key = vx::Utf16FromUtf8(vx::NormalisePath(vx::Utf8FromUtf16(unified)));
  for (char16_t& c : key)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return key;
}

// Cuts after the last separator of either kind; a path without one is returned whole.
std::u16string FileName(std::u16string_view path) {
  const size_t cut = path.find_last_of(u"/\\");
  return std::u16string(cut == std::u16string_view::npos ? path : path.substr(cut + 1));
}

std::u16string Hex(uint32_t v) {
  static const char16_t digits[] = u"0123456789ABCDEF";
  std::u16string s;
  // Tests after the first digit, so 0 gives "0" and not an empty string.
  do {
    s.insert(s.begin(), digits[v & 0xF]);
    v >>= 4;
  } while (v != 0);
  return s;
}

// The exponent of the largest power of two not above v: 5 gives 2. A v of 1 or less gives 0.
int32_t FloorLog2(int32_t v) {
  int32_t r = 0;
  while ((1 << (r + 1)) <= v) ++r;
  return r;
}

// Keeps the first problem met: it is the one a user can act on.
void NoteFirst(std::u16string& message, std::u16string text) {
  if (message.empty()) message = std::move(text);
}

// The new font as it is gathered: its glyphs' outlines and metrics, their
// bounds and the character map's pairs of code point and glyph id.
struct SubsetBuild {
  int32_t U = 0;  // units per em, the first font's
  std::string glyf;
  // Entry i is where glyph i starts in glyf and entry i + 1 where it ends. The two zeros make
  // glyph 0, the fallback glyph, one without an outline.
  std::vector<int64_t> loca{0, 0};
  // Indexed by glyph id, glyph 0 included.
  std::vector<int32_t> advances, lsbs;
  // Parallel lists without an entry for glyph 0; whatever reorders one must reorder the other.
  std::vector<int32_t> targets, ids;
  // The bounds start inverted, so the first outline replaces them.
  int32_t xMin = 32767, yMin = 32767, xMax = -32768, yMax = -32768, advanceMax = 0, maxPoints = 0, maxContours = 0;
  int32_t numGlyphs = 0, minLsb = 0;
};

// Reads each font the glyphs come from once; fontOf[i] is the font of
// wanted[i], -1 where it did not read.
void LoadSubsetFonts(const std::vector<SubsetGlyph>& wanted, std::vector<FontFile>& cache,
                     std::vector<int32_t>& fontOf, std::u16string& message) {
  // Grows in step with cache, on a successful read alone, so an index into one serves for the
  // other.
  std::vector<std::u16string> keys;
  for (const SubsetGlyph& g : wanted) {
    const std::u16string key = FontKey(g.Font);
    const auto it = std::find(keys.begin(), keys.end(), key);
    if (it != keys.end()) {
      fontOf.push_back(static_cast<int32_t>(it - keys.begin()));
      continue;
    }
    FontFile f;
    std::u16string why;
    if (ReadFontFile(g.Font, f, why)) {
      cache.push_back(std::move(f));
      keys.push_back(key);
      fontOf.push_back(static_cast<int32_t>(cache.size()) - 1);
    } else {
      NoteFirst(message, why);
      fontOf.push_back(-1);
    }
  }
}

// Each wanted glyph's outline, scaled to the first font's em and centred on
// it, with its advance and bounds.
void CollectSubsetGlyphs(const std::vector<SubsetGlyph>& wanted, const std::vector<FontFile>& cache,
                         const std::vector<int32_t>& fontOf, SubsetBuild& b, std::u16string& message) {
  // Glyph 0 gets its metrics here, half an em wide, to match the entry loca starts with.
  b.advances = {b.U / 2};
  b.lsbs = {0};
  for (size_t i = 0; i < wanted.size(); ++i) {
    if (fontOf[i] < 0) continue;
    const FontFile& f = cache[static_cast<size_t>(fontOf[i])];
    const SubsetGlyph& w = wanted[i];
    const int32_t g = FontGlyphIndex(f, static_cast<uint32_t>(w.SourceCodePoint));
    // Glyph 0 means the font has no such character. A Quiet glyph is skipped without a message.
    if (g == 0) {
      if (!w.Quiet)
        NoteFirst(message, FileName(f.Path) + u": no glyph at U+" + Hex(static_cast<uint32_t>(w.SourceCodePoint)));
      continue;
    }
    // A 1000-unit font brought into a 2048-unit em is scaled by 2.048.
    const double s = static_cast<double>(b.U) / f.UnitsPerEm;
    GlyphOutline outline;
    if (f.IsCff) {
      CffGlyphOutline(f, g, outline, s);
    } else {
      const double m[6] = {s, 0, 0, s, 0, 0};
      TrueTypeGlyphOutline(f, g, outline, m, 0);
    }
    // Moves the middle of the font's ascender-to-descender span to half the em. With U = 1000,
    // scale 1, ascender 800 and descender -200 the middle is 300, so the lift is 200.
    const double lift = b.U * 0.5 - s * (f.Ascender + f.Descender) * 0.5;
    for (double& y : outline.Y) y += lift;
    int32_t gx0 = 0, gy0 = 0, gx1 = 0, gy1 = 0;
    std::string encoded;
    EncodeSimpleGlyph(outline, encoded, &gx0, &gy0, &gx1, &gy1);
    b.glyf += encoded;
    // A glyph without an outline repeats the previous offset, which is how loca marks it as empty.
    b.loca.push_back(static_cast<int64_t>(b.glyf.size()));
    // Glyphs past the last full metric share its advance: with 3 metrics, glyph 7 uses number 2.
    const int32_t metric = std::min(g, f.NumberOfHMetrics - 1);
    const int32_t advance = RoundToInt(glyphfont::U16(f.Bytes, f.Hmtx + 4 * static_cast<int64_t>(metric)) * s);
    b.advanceMax = std::max(b.advanceMax, advance);
    b.advances.push_back(advance);
    b.lsbs.push_back(encoded.empty() ? 0 : gx0);
    // Empty glyphs are left out, since their zero bounds would stretch the font's box to the
    // origin.
    if (!encoded.empty()) {
      b.xMin = std::min(b.xMin, gx0);
      b.yMin = std::min(b.yMin, gy0);
      b.xMax = std::max(b.xMax, gx1);
      b.yMax = std::max(b.yMax, gy1);
      b.maxPoints = std::max(b.maxPoints, static_cast<int32_t>(outline.X.size()));
      b.maxContours = std::max(b.maxContours, static_cast<int32_t>(outline.ContourEnds.size()));
    }
    b.targets.push_back(w.TargetCodePoint);
    // Holds the place until FinishGlyphSet numbers the glyphs.
    b.ids.push_back(0);
  }
}

// Glyph ids, the character map in code point order and the smallest
// left side bearing of a glyph with an outline.
void FinishGlyphSet(SubsetBuild& b) {
  // Must run before the sort, while entry j still belongs to the glyph collected as j + 1.
  for (size_t j = 0; j < b.ids.size(); ++j) b.ids[j] = static_cast<int32_t>(j) + 1;
  // Still inverted means that no glyph had an outline.
  if (b.xMin > b.xMax) b.xMin = b.yMin = b.xMax = b.yMax = 0;
  for (size_t i = 0; i < b.targets.size(); ++i)
    for (size_t j = i + 1; j < b.targets.size(); ++j)
      if (b.targets[j] < b.targets[i]) {
        std::swap(b.targets[i], b.targets[j]);
        std::swap(b.ids[i], b.ids[j]);
      }
  // A character map may hold each code point once; of several glyphs wanted
  // at one code point the first added keeps it (the others stay glyphs).
  {
    std::vector<int32_t> t, g;
    for (size_t i = 0; i < b.targets.size(); ++i) {
      if (!t.empty() && t.back() == b.targets[i]) {
        // The sort can change the order of equal code points, so the lowest id, not the first in
        // the list, tells which was added first: of ids 3 and 1 at one code point, 1 is kept.
        g.back() = std::min(g.back(), b.ids[i]);
        continue;
      }
      t.push_back(b.targets[i]);
      g.push_back(b.ids[i]);
    }
    b.targets.swap(t);
    b.ids.swap(g);
  }
  b.minLsb = 0;
  // Needs numGlyphs to be set already. Glyphs with equal loca entries have no outline and are
  // passed over.
  for (int32_t i = 1; i < b.numGlyphs; ++i)
    if (b.loca[static_cast<size_t>(i)] < b.loca[static_cast<size_t>(i) + 1])
      b.minLsb = std::min(b.minLsb, b.lsbs[static_cast<size_t>(i)]);
}

std::string HeadTable(const SubsetBuild& b) {
  std::string head;
  PutU32(head, 0x00010000);
  PutU32(head, 0x00010000);
  // The checksum adjustment, at offset 8. It must be zero while the file is summed;
  // AssembleFontFile fills it in last.
  PutU32(head, 0);
  PutU32(head, 0x5F0F3CF5);
  PutU16(head, 0x000B);
  PutU16(head, b.U);
  Zeros(head, 16);
  PutU16(head, b.xMin);
  PutU16(head, b.yMin);
  PutU16(head, b.xMax);
  PutU16(head, b.yMax);
  PutU16(head, 0);
  PutU16(head, 8);
  PutU16(head, 2);
  // Announces 32-bit loca offsets, so it must agree with LocaTable.
  PutU16(head, 1);
  PutU16(head, 0);
  return head;
}

std::string HheaTable(const SubsetBuild& b) {
  std::string hhea;
  PutU32(hhea, 0x00010000);
  // The line box runs from 0 to one em, the span on whose middle the glyphs were centred. The OS/2
  // table repeats these values.
  PutU16(hhea, b.U);
  PutU16(hhea, 0);
  PutU16(hhea, 0);
  PutU16(hhea, b.advanceMax);
  PutU16(hhea, b.minLsb);
  PutU16(hhea, 0);
  // The largest extent is the bearing plus the outline's width, which equals xMax because each
  // bearing is the glyph's own xMin.
  PutU16(hhea, b.xMax);
  PutU16(hhea, 1);
  PutU16(hhea, 0);
  PutU16(hhea, 0);
  for (int i = 0; i < 4; ++i) PutU16(hhea, 0);
  PutU16(hhea, 0);
  PutU16(hhea, b.numGlyphs);
  return hhea;
}

std::string MaxpTable(const SubsetBuild& b) {
  std::string maxp;
  PutU32(maxp, 0x00010000);
  PutU16(maxp, b.numGlyphs);
  PutU16(maxp, b.maxPoints);
  PutU16(maxp, b.maxContours);
  // No composite points or contours: components were flattened into simple glyphs when the
  // outlines were read.
  PutU16(maxp, 0);
  PutU16(maxp, 0);
  PutU16(maxp, 2);
  for (int i = 0; i < 8; ++i) PutU16(maxp, 0);
  return maxp;
}

std::string Os2Table(const SubsetBuild& b) {
  // Needs at least one target; SubsetTrueTypeFont returns before this when no glyph was collected.
  const int32_t first = *std::min_element(b.targets.begin(), b.targets.end());
  const int32_t last = *std::max_element(b.targets.begin(), b.targets.end());
  std::string os2;
  PutU16(os2, 4);
  PutU16(os2, b.U);
  PutU16(os2, 400);
  PutU16(os2, 5);
  PutU16(os2, 0);
  for (int i = 0; i < 11; ++i) PutU16(os2, 0);
  Zeros(os2, 10);
  PutU32(os2, 0);
  PutU32(os2, 0x10000000);
  PutU32(os2, 0);
  PutU32(os2, 0);
  os2 += "VEXA";
  PutU16(os2, 0x0040);
  // These fields have 16 bits, so code points above the first plane are given as 0xFFFF.
  PutU16(os2, std::min(first, 0xFFFF));
  PutU16(os2, std::min(last, 0xFFFF));
  PutU16(os2, b.U);
  PutU16(os2, 0);
  PutU16(os2, 0);
  PutU16(os2, b.U);
  PutU16(os2, 0);
  PutU32(os2, 1);
  PutU32(os2, 0);
  PutU16(os2, 0);
  PutU16(os2, 0);
  PutU16(os2, 0);
  PutU16(os2, 32);
  PutU16(os2, 0);
  return os2;
}

std::string HmtxTable(const SubsetBuild& b) {
  std::string hmtx;
  for (int32_t i = 0; i < b.numGlyphs; ++i) {
    // Writes a full pair for each glyph, as the metric count in hhea says.
    PutU16(hmtx, b.advances[static_cast<size_t>(i)]);
    PutU16(hmtx, b.lsbs[static_cast<size_t>(i)]);
  }
  return hmtx;
}

// Format 4 for the code points below U+FFFF, format 12 for all.
std::string CmapTable(const SubsetBuild& b) {
  // U+FFFF is kept out because format 4 needs it for its closing segment.
  std::vector<size_t> bmp;
  for (size_t i = 0; i < b.targets.size(); ++i)
    if (b.targets[i] >= 0 && b.targets[i] < 0xFFFF) bmp.push_back(i);
  // Each code point is its own segment, plus the closing one. Four code points give 5 segments, a
  // search range of 8, a selector of 2 and a range shift of 2.
  const int32_t segCount = static_cast<int32_t>(bmp.size()) + 1;
  const int32_t searchRange = 2 * (1 << FloorLog2(segCount));
  std::string f4;
  PutU16(f4, 4);
  PutU16(f4, 16 + 8 * segCount);
  PutU16(f4, 0);
  PutU16(f4, 2 * segCount);
  PutU16(f4, searchRange);
  PutU16(f4, FloorLog2(segCount));
  PutU16(f4, 2 * segCount - searchRange);
  for (size_t i : bmp) PutU16(f4, b.targets[i]);
  PutU16(f4, 0xFFFF);
  PutU16(f4, 0);
  for (size_t i : bmp) PutU16(f4, b.targets[i]);
  PutU16(f4, 0xFFFF);
  // The reader adds this delta to the code point modulo 65536: for U+E001 and glyph 3 it is
  // 0x2002, and the sum 0x10003 wraps to 3.
  for (size_t i : bmp) PutU16(f4, (b.ids[i] - b.targets[i]) & 0xFFFF);
  // Wraps U+FFFF to glyph 0.
  PutU16(f4, 1);
  for (int32_t i = 0; i < segCount; ++i) PutU16(f4, 0);
  std::string f12;
  PutU16(f12, 12);
  PutU16(f12, 0);
  PutU32(f12, 16 + 12 * static_cast<int64_t>(b.targets.size()));
  PutU32(f12, 0);
  PutU32(f12, static_cast<int64_t>(b.targets.size()));
  // One group per code point, in the ascending order that FinishGlyphSet has set up.
  for (size_t i = 0; i < b.targets.size(); ++i) {
    PutU32(f12, b.targets[i]);
    PutU32(f12, b.targets[i]);
    PutU32(f12, b.ids[i]);
  }
  std::string cmap;
  PutU16(cmap, 0);
  PutU16(cmap, 2);
  PutU16(cmap, 3);
  PutU16(cmap, 1);
  // Subtables start after the 4-byte header and two 8-byte records.
  PutU32(cmap, 20);
  PutU16(cmap, 3);
  PutU16(cmap, 10);
  PutU32(cmap, 20 + static_cast<int64_t>(f4.size()));
  cmap += f4 + f12;
  return cmap;
}

std::string LocaTable(const SubsetBuild& b) {
  std::string locaTable;
  for (int64_t v : b.loca) PutU32(locaTable, v);
  return locaTable;
}

std::string NameTable(std::u16string_view family) {
  std::u16string base;
  for (char16_t c : family)
    if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) base += static_cast<char16_t>(c);
  // The PostScript name keeps ASCII letters and digits alone, so a family name without them needs
  // this stand-by.
  if (base.empty()) base = u"Glyphs";
  std::string records, storage;
  const std::u16string fam(family);
  AddNameRecord(records, storage, 1, fam);
  AddNameRecord(records, storage, 2, u"Regular");
  AddNameRecord(records, storage, 3, fam + u" Regular");
  AddNameRecord(records, storage, 4, fam + u" Regular");
  AddNameRecord(records, storage, 6, base + u"-Regular");
  std::string name;
  PutU16(name, 0);
  PutU16(name, 5);
  // Where the text starts: a 6-byte header and five 12-byte records. Adding a name changes this
  // and the count above.
  PutU16(name, 66);
  name += records + storage;
  return name;
}

std::string PostTable(const SubsetBuild& b) {
  std::string post;
  PutU32(post, 0x00030000);
  PutU32(post, 0);
  // Underline a tenth of the em below the baseline and a twentieth thick: -100 and 50 for an em of
  // 1000.
  PutU16(post, -static_cast<int64_t>(std::floor(b.U * 0.1 + 0.5)));
  PutU16(post, static_cast<int64_t>(std::floor(b.U * 0.05 + 0.5)));
  for (int i = 0; i < 5; ++i) PutU32(post, 0);
  return post;
}

// The table directory and the tables in tag order, each padded to four
// bytes, and the whole file's checksum adjustment in head.
std::string AssembleFontFile(const std::pair<const char*, const std::string*> (&tables)[10]) {
  std::string file;
  PutU32(file, 0x00010000);
  // Ten tables, then the search fields for that count: 8 × 16 = 128, log2 of 8 = 3, and 160 - 128
  // = 32. They must change with the number of tables.
  PutU16(file, 10);
  PutU16(file, 128);
  PutU16(file, 3);
  PutU16(file, 32);
  Zeros(file, 160);
  size_t headAt = 0;
  for (int i = 0; i < 10; ++i) {
    const std::string& t = *tables[i].second;
    const size_t at = file.size();
    // Relies on head being the fourth table passed in.
    if (i == 3) headAt = at;
    file += t;
    while (file.size() % 4 != 0) file.push_back('\0');
    const size_t rec = 12 + 16 * static_cast<size_t>(i);
    file.replace(rec, 4, tables[i].first, 4);
    PatchU32(file, rec + 4, Checksum(t));
    PatchU32(file, rec + 8, static_cast<uint32_t>(at));
    PatchU32(file, rec + 12, static_cast<uint32_t>(t.size()));
  }
  // Comes last, as it sums the finished file. With the adjustment added, the whole file sums to
  // 0xB1B0AFBA.
  PatchU32(file, headAt + 8, 0xB1B0AFBAu - Checksum(file));
  return file;
}

}  // namespace

// On false, font is empty and message says why. On true, message may still name the first glyph or
// font that was skipped.
bool SubsetTrueTypeFont(const std::vector<SubsetGlyph>& wanted, std::u16string_view family, std::string& font,
                        std::u16string& message) {
  font.clear();
  message.clear();
  std::vector<FontFile> cache;
  std::vector<int32_t> fontOf;
  LoadSubsetFonts(wanted, cache, fontOf, message);
  if (cache.empty()) {
    NoteFirst(message, u"no glyphs");
    return false;
  }
  SubsetBuild b;
  // The em comes from the first font that could be read, which need not be that of wanted[0].
  b.U = cache[0].UnitsPerEm;
  CollectSubsetGlyphs(wanted, cache, fontOf, b, message);
  // Loca has one entry more than there are glyphs; a count of 1 means glyph 0 alone.
  b.numGlyphs = static_cast<int32_t>(b.loca.size()) - 1;
  if (b.numGlyphs == 1) {
    NoteFirst(message, u"no glyphs");
    return false;
  }
  FinishGlyphSet(b);

  const std::string head = HeadTable(b), hhea = HheaTable(b), maxp = MaxpTable(b), os2 = Os2Table(b);
  const std::string hmtx = HmtxTable(b), cmap = CmapTable(b), locaTable = LocaTable(b);
  const std::string name = NameTable(family), post = PostTable(b);
  const std::string& glyf = b.glyf;
  // Directory entries must be in byte order of their tags, which puts the capitals of OS/2 first.
  const std::pair<const char*, const std::string*> tables[10] = {
      {"OS/2", &os2}, {"cmap", &cmap}, {"glyf", &glyf}, {"head", &head}, {"hhea", &hhea},
      {"hmtx", &hmtx}, {"loca", &locaTable}, {"maxp", &maxp}, {"name", &name}, {"post", &post}};
  font = AssembleFontFile(tables);
  return true;
}
