/*
 * Loads a font file whole and notes where its tables start; later lookups read the stored bytes at
 * absolute offsets. ReadFontFile walks the table directory and, without a glyf and loca pair,
 * passes the CFF table to ParseCffTable, which steps from one INDEX to the next to find the
 * charstrings and subroutines. FontGlyphIndex maps code points through cmap and needs a FontFile
 * that ReadFontFile accepted. Reads past the data give 0, so a damaged file often shows as a zero
 * count or a missing table.
 */
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cmath>

#include "base/text.h"
#include "base/fontbytes.h"
#include "core/glyphfont/glyphfont.h"
#include "platform/fs.h"

using glyphfont::S16;
using glyphfont::U16;
using glyphfont::U32;
using glyphfont::U8;

namespace {

bool g_init = false;

std::u16string FileName(std::u16string_view path) {
  while (!path.empty() && (path.back() == u'/' || path.back() == u'\\')) path.remove_suffix(1);
  const size_t cut = path.find_last_of(u"/\\");
  return std::u16string(cut == std::u16string_view::npos ? path : path.substr(cut + 1));
}

bool Fail(std::u16string_view path, std::u16string& message, std::u16string_view reason) {
  message = FileName(path) + u": " + std::u16string(reason);
  return false;
}

int64_t Position(double v) { return static_cast<int64_t>(std::nearbyint(v)); }

// The end of the INDEX at `at`.
int64_t SkipCffIndex(const std::string& b, int64_t at) {
  const CffIndex i = ReadCffIndex(b, at);
  if (i.Count == 0) return at + 2;
  uint32_t last = 0;
  // Entry number Count, one past the last element's own, holds where the data ends.
  for (int32_t k = 0; k < i.OffSize; ++k)
    last = (last << 8) | U8(b, i.OffsetsStart + static_cast<int64_t>(i.Count) * i.OffSize + k);
  return i.DataBase + last;
}

}  // namespace

CffIndex ReadCffIndex(const std::string& b, int64_t at) {
  CffIndex i;
  // An INDEX said to start outside the data is empty.
  if (at < 0 || at >= static_cast<int64_t>(b.size())) {
    i.OffsetsStart = i.DataBase = static_cast<int32_t>(std::clamp<int64_t>(at, 0, INT32_MAX));
    return i;
  }
  i.Count = static_cast<int32_t>(U16(b, at));
  if (i.Count == 0) {
    i.OffsetsStart = i.DataBase = static_cast<int32_t>(at + 2);
    return i;
  }
  i.OffSize = static_cast<int32_t>(U8(b, at + 2));
  i.OffsetsStart = static_cast<int32_t>(at + 3);
  // Offsets count from 1, so DataBase lies one byte before the data. With `at` 100, Count 2 and
  // OffSize 1, the offsets fill 103 to 105, the data starts at 106 and DataBase is 105.
  i.DataBase = static_cast<int32_t>(at + 2 + static_cast<int64_t>(i.OffSize) * (i.Count + 1));
  return i;
}

CffDict ParseCffDict(const std::string& b, int64_t at, int64_t length) {
  CffDict d;
  // Operands come before their operator, so each operator closes the run collected since the last
  // one. Bytes 189, 17 give Operands {50}, Ops {17} and First {0, 1}.
  d.First.push_back(0);
  // Offsets and lengths are the font's word: the dictionary ends where the
  // data does.
  if (at < 0 || length <= 0) return d;
  int64_t p = at;
  const int64_t end = std::min(at + length, static_cast<int64_t>(b.size()));
  auto op = [&](int32_t code) {
    d.Ops.push_back(code);
    d.First.push_back(static_cast<int32_t>(d.Operands.size()));
  };
  while (p < end) {
    const uint32_t v = U8(b, p);
    if (v <= 21 && v != 12) {
      op(static_cast<int32_t>(v));
      p += 1;
    } else if (v == 12) {
      op(1200 + static_cast<int32_t>(U8(b, p + 1)));
      p += 2;
    } else if (v == 28) {
      d.Operands.push_back(S16(b, p + 1));
      p += 3;
    } else if (v == 29) {
      d.Operands.push_back(static_cast<int32_t>(U32(b, p + 1)));
      p += 5;
    } else if (v == 30) {
      // A real number, packed in nibbles up to one of 0xF. Its value is taken as 0, but it still
      // fills a slot so the operands after it keep their places.
      p += 1;
      while (p < end) {
        const uint32_t n = U8(b, p++);
        if ((n >> 4) == 0xF || (n & 0xF) == 0xF) break;
      }
      d.Operands.push_back(0);
    } else if (v >= 32 && v <= 246) {
      d.Operands.push_back(static_cast<double>(v) - 139);
      p += 1;
    } else if (v >= 247 && v <= 250) {
      d.Operands.push_back((static_cast<double>(v) - 247) * 256 + U8(b, p + 1) + 108);
      p += 2;
    } else if (v >= 251 && v <= 254) {
      d.Operands.push_back(-(static_cast<double>(v) - 251) * 256 - U8(b, p + 1) - 108);
      p += 2;
    } else {
      p += 1;
    }
  }
  return d;
}

// The first use of an operator counts. Found without operands, it still gives true and writes 0;
// not found, it leaves the outputs as they were, so callers set them beforehand.
bool CffDictLookup(const CffDict& d, int32_t code, double* first, double* second) {
  for (size_t i = 0; i < d.Ops.size(); ++i) {
    if (d.Ops[i] != code) continue;
    const int32_t from = d.First[i], e = d.First[i + 1];
    if (first) *first = e - from >= 1 ? d.Operands[static_cast<size_t>(from)] : 0;
    if (second) *second = e - from >= 2 ? d.Operands[static_cast<size_t>(from + 1)] : 0;
    return true;
  }
  return false;
}

CffIndex ReadCffLocalSubrs(const std::string& b, int64_t cff, int64_t size, int64_t offset) {
  const CffDict priv = ParseCffDict(b, cff + offset, size);
  double subrs = 0;
  if (!CffDictLookup(priv, 19, &subrs, nullptr)) {
    CffIndex none;
    return none;
  }
  // Operator 19 counts from the start of the private dictionary, not of the CFF table, so `offset`
  // is added too.
  return ReadCffIndex(b, cff + offset + Position(subrs));
}

bool ParseCffTable(FontFile& f, int32_t at) {
  const std::string& b = f.Bytes;
  const int64_t c = at;
  if (U8(b, c) != 1) return false;
  const int64_t names = c + U8(b, c + 2);
  // An INDEX doesn't tell where the next one starts, so the names, top dictionaries and strings
  // must be passed in this order to reach the global subroutines.
  const int64_t topAt = SkipCffIndex(b, names);
  const CffIndex top = ReadCffIndex(b, topAt);
  if (top.Count < 1) return false;
  const int64_t strings = SkipCffIndex(b, topAt);
  f.GlobalSubrs = ReadCffIndex(b, SkipCffIndex(b, strings));
  // `i` may equal Count: that entry is the end of the last element.
  auto offsetAt = [&](const CffIndex& idx, int32_t i) {
    uint32_t v = 0;
    for (int32_t k = 0; k < idx.OffSize; ++k) v = (v << 8) | U8(b, idx.OffsetsStart + static_cast<int64_t>(i) * idx.OffSize + k);
    return static_cast<int64_t>(v);
  };
  const int64_t t0 = top.DataBase + offsetAt(top, 0), t1 = top.DataBase + offsetAt(top, 1);
  const CffDict dict = ParseCffDict(b, t0, t1 - t0);
  double cs = 0;
  if (!CffDictLookup(dict, 17, &cs, nullptr)) return false;
  f.CharStrings = ReadCffIndex(b, c + Position(cs));
  f.IsCff = true;
  f.LocalSubrs.clear();
  f.FdSelect = -1;
  // 1230 is operator 12 30, which marks a CID font; its private dictionaries hang off the font
  // dictionaries rather than the top one.
  f.IsCid = CffDictLookup(dict, 1230, nullptr, nullptr);
  double size = 0, offset = 0;
  if (f.IsCid) {
    double fdArray = 0, fdSelect = 0;
    if (!CffDictLookup(dict, 1236, &fdArray, nullptr)) return false;
    if (CffDictLookup(dict, 1237, &fdSelect, nullptr)) f.FdSelect = static_cast<int32_t>(c + Position(fdSelect));
    const CffIndex fds = ReadCffIndex(b, c + Position(fdArray));
    // A glyph picks its font dictionary by a byte: no more than 256 are used.
    for (int32_t i = 0; i < fds.Count && i < 256; ++i) {
      const int64_t a = fds.DataBase + offsetAt(fds, i), e = fds.DataBase + offsetAt(fds, i + 1);
      const CffDict fd = ParseCffDict(b, a, e - a);
      // Operator 18 gives size, then offset. A dictionary without it still adds an empty entry, so
      // a position in LocalSubrs stays equal to the font dictionary's number.
      f.LocalSubrs.push_back(CffDictLookup(fd, 18, &size, &offset)
                                 ? ReadCffLocalSubrs(b, c, Position(size), Position(offset))
                                 : CffIndex{});
    }
  } else {
    f.LocalSubrs.push_back(CffDictLookup(dict, 18, &size, &offset)
                               ? ReadCffLocalSubrs(b, c, Position(size), Position(offset))
                               : CffIndex{});
  }
  return f.CharStrings.Count > 0;
}

bool ReadFontFile(std::u16string_view path, FontFile& f, std::u16string& message) {
  // Clears what an earlier font left. After a failure `f` may be partly filled, so the result must
  // be checked before it is used.
  f = FontFile{};
  f.Path = std::u16string(path);
  // A font a glyphs file names is read only when it is a regular file: a
  // pipe there would hold the reader for good.
  auto bytes = vx::ReadRegularFile(vx::Utf8FromUtf16(path), SIZE_MAX);
  if (!bytes) return Fail(path, message, u"can't be read");
  f.Bytes = std::move(bytes.Value());
  const std::string& b = f.Bytes;
  const uint32_t tables = U16(b, 4);
  if (b.size() < 5 || tables == 0) return Fail(path, message, u"no glyph outlines");
  int64_t head = -1, hhea = -1, maxp = -1, cff = -1;
  bool cff2 = false;
  for (uint32_t i = 0; i < tables; ++i) {
    // The directory starts at 12 with 16 bytes a record. A record past the data reads as four zero
    // bytes and matches no tag, so a table listed there counts as missing below.
    const int64_t rec = 12 + 16 * static_cast<int64_t>(i);
    const std::string tag{static_cast<char>(U8(b, rec)), static_cast<char>(U8(b, rec + 1)),
                          static_cast<char>(U8(b, rec + 2)), static_cast<char>(U8(b, rec + 3))};
    const int64_t off = U32(b, rec + 8);
    if (tag == "head") head = off;
    else if (tag == "hhea") hhea = off;
    else if (tag == "maxp") maxp = off;
    else if (tag == "glyf") f.Glyf = static_cast<int32_t>(off);
    else if (tag == "loca") f.Loca = static_cast<int32_t>(off);
    else if (tag == "hmtx") f.Hmtx = static_cast<int32_t>(off);
    else if (tag == "cmap") f.Cmap = static_cast<int32_t>(off);
    else if (tag == "CFF ") cff = off;
    else if (tag == "CFF2") cff2 = true;
  }
  if (f.Glyf < 0 || f.Loca < 0) {
    if (cff < 0) return Fail(path, message, cff2 ? u"CFF2 (variable) outlines are not taken" : u"no glyph outlines");
    if (!ParseCffTable(f, static_cast<int32_t>(cff))) return Fail(path, message, u"its CFF table makes no sense");
  } else {
    f.IsCff = false;
  }
  if (head < 0 || hhea < 0 || maxp < 0 || f.Hmtx < 0 || f.Cmap < 0) return Fail(path, message, u"a table is missing");
  f.UnitsPerEm = static_cast<int32_t>(U16(b, head + 18));
  f.LongLoca = U16(b, head + 50) != 0;
  f.Ascender = S16(b, hhea + 4);
  f.Descender = S16(b, hhea + 6);
  f.NumberOfHMetrics = static_cast<int32_t>(U16(b, hhea + 34));
  f.NumGlyphs = static_cast<int32_t>(U16(b, maxp + 4));
  // Also catches tables cut short by the end of the file, as their fields read 0.
  if (f.UnitsPerEm == 0 || f.NumGlyphs == 0 || f.NumberOfHMetrics == 0)
    return Fail(path, message, u"its head / hhea / maxp make no sense");
  return true;
}

int32_t FontGlyphIndex(const FontFile& f, uint32_t cp) {
  const std::string& b = f.Bytes;
  const int64_t cmap = f.Cmap;
  const uint32_t n = U16(b, cmap + 2);
  if (n == 0) return 0;
  int64_t f4 = -1, f12 = -1;
  for (uint32_t i = 0; i < n; ++i) {
    const int64_t rec = cmap + 4 + 8 * static_cast<int64_t>(i);
    const uint32_t platform = U16(b, rec), encoding = U16(b, rec + 2);
    const int64_t sub = cmap + U32(b, rec + 4);
    const uint32_t format = U16(b, sub);
    if (format == 12 && f12 < 0) f12 = sub;
    // A Windows Unicode subtable (3, 1) replaces a format 4 one found earlier; another kind is
    // taken only while there is none.
    if (format == 4 && ((platform == 3 && encoding == 1) || f4 < 0)) f4 = sub;
  }
  if (f12 >= 0) {
    const uint32_t groups = U32(b, f12 + 12);
    for (uint32_t g = 0; g < groups; ++g) {
      const int64_t at = f12 + 16 + 12 * static_cast<int64_t>(g);
      // The group count is the font's word and can run to billions; leaving at the end of the data
      // bounds the loop.
      if (at >= static_cast<int64_t>(b.size())) break;
      const uint32_t start = U32(b, at), end = U32(b, at + 4);
      // With a group from 0x41 starting at glyph 36, 0x43 gives 38. The mask keeps the result from
      // turning negative.
      if (start <= cp && cp <= end) return static_cast<int32_t>((U32(b, at + 8) + (cp - start)) & 0x7FFFFFFF);
    }
  }
  if (cp >= 0x10000 || f4 < 0) return 0;
  const uint32_t segX2 = U16(b, f4 + 6);
  for (uint32_t j = 0; 2 * j < segX2; ++j) {
    // Segments are sorted by end, so the first one ending at or after `cp` decides: if it starts
    // later, no segment holds `cp`.
    if (U16(b, f4 + 14 + 2 * j) < cp) continue;
    const uint32_t start = U16(b, f4 + 16 + segX2 + 2 * j);
    if (cp < start) return 0;
    const uint32_t delta = U16(b, f4 + 16 + 2 * segX2 + 2 * j);
    const int64_t rangeAt = f4 + 16 + 3 * segX2 + 2 * j;
    const uint32_t range = U16(b, rangeAt);
    // The sum wraps at 65536, which lets a delta lower the number: 0x41 with 0xFFC3 gives glyph 4.
    if (range == 0) return static_cast<int32_t>((cp + delta) & 0xFFFF);
    // The offset counts from its own place in the table, hence rangeAt. A 0 here means no glyph
    // and must not get the delta added.
    const uint32_t v = U16(b, rangeAt + range + 2 * (cp - start));
    return v == 0 ? 0 : static_cast<int32_t>((v + delta) & 0xFFFF);
  }
  return 0;
}

bool FontHasGlyph(std::u16string_view path, uint32_t cp) {
  FontFile f;
  std::u16string message;
  // Reads the whole file on each call, and an unreadable font looks the same as one without the
  // glyph.
  return ReadFontFile(path, f, message) && FontGlyphIndex(f, cp) != 0;
}

void InitFontSubsetModule() { g_init = true; }
