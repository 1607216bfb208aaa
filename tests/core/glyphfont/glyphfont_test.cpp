// The font file reader, glyph outlines and the glyph font builder: reading
// TrueType and CFF fonts, the messages of unusable files, outlines and their
// encoding, and whole built fonts checked byte by byte and by fontTools.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "base/text.h"
#include "base/fontbytes.h"
#include "core/glyphfont/glyphfont.h"
#include "tests/support/composite_glyphs.h"
#include "vxControls/vxAssets/vxAssets.h"

namespace glyphfont_test {

namespace fs = std::filesystem;

// A font of the system that may be absent; the CFF checks using it run only where it exists.
const std::string kInterCff = "/usr/share/fonts/opentype/inter/Inter-Regular.otf";

std::string Dir() {
  const std::string d = std::string(VX_BINARY_DIR) + "/glyphfont_tests";
  fs::create_directories(d);
  return d;
}

// Each case runs as a process of its own, several at once, and some write
// the same font: a reader must never see another's half-written file.
std::string Save(const std::string& name, const std::string& bytes) {
  const std::string p = Dir() + "/" + name;
  const std::string part = p + "." + std::to_string(getpid()) + ".part";
  // The temporary stream closes at the end of this statement, so the bytes are written out before
  // the rename.
  std::ofstream(part, std::ios::binary) << bytes;
  fs::rename(part, p);
  return p;
}

// An embedded font written out as a file of its own.
std::string Asset(const char* path, const char* name) {
  const VX_ASSET* a = vxAssets_Find(path);
  // With no such asset the path is empty, and the caller's read of the font fails.
  if (!a) return "";
  return Save(name, std::string(reinterpret_cast<const char*>(a->data), static_cast<size_t>(a->size)));
}

// Runs a shell command and returns its output with the error output mixed in. rc receives the raw
// status of pclose, not the exit code: 0 is still success, but an exit code of 1 shows as 256, and
// -1 means the command couldn't be started.
std::string RunTool(const std::string& cmd, int* rc = nullptr) {
  std::string out;
  FILE* p = popen((cmd + " 2>&1").c_str(), "r");
  char buf[4096];
  size_t n;
  while (p && (n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  const int status = p ? pclose(p) : -1;
  if (rc) *rc = status;
  return out;
}

// Adds the data up as 32-bit words, wrapping at 2^32, the way font checksums are formed.
uint32_t Sum(const std::string& b) {
  uint32_t s = 0;
  for (size_t i = 0; i < b.size(); i += 4) s += glyphfont::U32(b, static_cast<int64_t>(i));
  return s;
}

TEST(FontFileTest, ReadsTrueTypeAndCffAndSaysWhyNot) {
  FontFile f;
  // A successful read must leave the message alone, so it starts with text that would show a
  // change.
  std::u16string msg = u"kept";
  const std::string inter = Asset("fonts/Inter-Regular.ttf", "Inter-Regular.ttf");
  ASSERT_TRUE(ReadFontFile(vx::U16(inter), f, msg));
  EXPECT_EQ(msg, u"kept");
  EXPECT_FALSE(f.IsCff);
  EXPECT_GT(f.UnitsPerEm, 0);
  EXPECT_NE(FontGlyphIndex(f, 'A'), 0);
  // Index 0 is .notdef, the answer for any code point the font doesn't map.
  EXPECT_EQ(FontGlyphIndex(f, 0x10FFFF), 0);
  EXPECT_TRUE(FontHasGlyph(vx::U16(inter), 'A'));
  // U+E8B6 is a private use code point Inter has no glyph for; the subset tests use it as their
  // missing glyph.
  EXPECT_FALSE(FontHasGlyph(vx::U16(inter), 0xE8B6));
  if (fs::exists(kInterCff)) {
    FontFile c;
    ASSERT_TRUE(ReadFontFile(vx::U16(kInterCff), c, msg));
    EXPECT_TRUE(c.IsCff);
    EXPECT_FALSE(c.IsCid);
    EXPECT_GT(c.CharStrings.Count, 100);
    EXPECT_EQ(c.LocalSubrs.size(), 1u);
    EXPECT_NE(FontGlyphIndex(c, 'A'), 0);
  }
  const std::string ttf = f.Bytes;
  // A collection header of 16 bytes: tag, version, a count of one font, and that font's offset,
  // 0x10, which is just where ttf begins. The header is well formed, so it is the collection
  // itself that gets refused.
  std::string ttc = "ttcf" + std::string("\0\1\0\0\0\0\0\1\0\0\0\x10", 12) + ttf;
  std::string noHead = ttf;
  for (uint32_t i = 0; i < glyphfont::U16(ttf, 4); ++i) {
    // Table records start at byte 12 and take 16 bytes each: tag, checksum, offset at +8, length
    // at +12.
    const size_t rec = 12 + 16 * i;
    if (ttf.compare(rec, 4, "head") == 0) noHead.replace(rec, 4, "hexd");
  }
  std::string farHead = ttf;
  for (uint32_t i = 0; i < glyphfont::U16(ttf, 4); ++i) {
    const size_t rec = 12 + 16 * i;
    // The tag stays, so the table is found, but its offset of 0x7F000000 lies far past the end;
    // hence a different message from the missing table's.
    if (ttf.compare(rec, 4, "head") == 0) farHead.replace(rec + 8, 4, "\x7F\0\0\0", 4);
  }
  // A directory with a single record whose checksum, offset and length are zero: the tag alone has
  // to bring the refusal.
  std::string cff2 = std::string("\0\1\0\0\0\1\0\0\0\0\0\0", 12) + "CFF2" + std::string(12, '\0');
  const struct {
    std::string name, bytes;
    const char16_t* want;
  } bad[] = {
      {"tiny.ttf", "abc", u"tiny.ttf: no glyph outlines"},
      {"coll.ttc", ttc, u"coll.ttc: no glyph outlines"},
      {"cff2.otf", cff2, u"cff2.otf: CFF2 (variable) outlines are not taken"},
      {"nohead.ttf", noHead, u"nohead.ttf: a table is missing"},
      {"farhead.ttf", farHead, u"farhead.ttf: its head / hhea / maxp make no sense"},
  };
  for (const auto& c : bad) {
    FontFile g;
    std::u16string m;
    EXPECT_FALSE(ReadFontFile(vx::U16(Save(c.name, c.bytes)), g, m)) << c.name;
    // Messages start with the bare file name, without its folder.
    EXPECT_EQ(m, c.want);
  }
  std::u16string m;
  EXPECT_FALSE(ReadFontFile(vx::U16(Dir() + "/missing/none.ttf"), f, m));
  EXPECT_EQ(m, u"none.ttf: can't be read");
  // A pipe where a font should be is refused at once, not waited on for a writer.
  const std::string pipe = Dir() + "/pipe.ttf";
  // A pipe left by an interrupted run would make mkfifo fail.
  std::remove(pipe.c_str());
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_FALSE(ReadFontFile(vx::U16(pipe), f, m));
  EXPECT_EQ(m, u"pipe.ttf: can't be read");
  std::remove(pipe.c_str());
}

TEST(FontFileTest, CffDictOperandsAndOperators) {
  // 100 (b = 239), 1000 (two bytes), -1000, a real, 12 30 (ROS form), 17.
  const std::string dict = std::string("\xEF\xFA\x7C\xFE\x7C\x1E\x12\x3F\x0C\x1E\x8B\x11", 12);
  const CffDict d = ParseCffDict(dict, 0, static_cast<int64_t>(dict.size()));
  // A two-byte operator is stored as 12 * 100 + its second byte, so 12 30 becomes 1230.
  ASSERT_EQ(d.Ops, (std::vector<int32_t>{1230, 17}));
  // The fourth value is the real, 123 in its nibbles: it is held as 0 yet keeps its place, so
  // later operands don't shift. The fifth is 0x8B, 139 - 139 = 0, which belongs to operator 17.
  ASSERT_EQ(d.Operands, (std::vector<double>{100, 1000, -1000, 0, 0}));
  double a = -1, b = -1;
  // Gives the operator's first two operands, here 100 and 1000 out of four.
  EXPECT_TRUE(CffDictLookup(d, 1230, &a, &b));
  EXPECT_EQ(a, 100);
  EXPECT_EQ(b, 1000);
  // Operator 17 has one operand, so b is set to 0 rather than keeping the 1000 of the lookup
  // before.
  EXPECT_TRUE(CffDictLookup(d, 17, &a, &b));
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  EXPECT_FALSE(CffDictLookup(d, 18, &a, &b));
}

// A font is outside input: a composite glyph that names itself, or glyphs
// that place one another many times over, are walked with bounded work.
TEST(OutlineTest, CompositeCyclesAndFanOutsAreBounded) {
  const double id[6] = {1, 0, 0, 1, 0, 0};
  // Fills in just the fields the outline walk needs, with the glyf data at offset 0, so these
  // bytes needn't pass as a whole font file.
  const auto load = [](const testfont::CompositeFont& t) {
    FontFile f;
    f.Bytes = t.bytes;
    f.Glyf = 0;
    f.Loca = t.loca;
    f.NumGlyphs = t.glyphs;
    return f;
  };
  const FontFile self = load(testfont::MakeCompositeFont(testfont::SelfNamingGlyph()));
  GlyphOutline o;
  TrueTypeGlyphOutline(self, 0, o, id, 0);
  EXPECT_EQ(o.X.size(), 3u);  // the triangle; the glyph inside itself is skipped
  EXPECT_EQ(o.ContourEnds, std::vector<int32_t>{2});
  const FontFile chain = load(testfont::MakeCompositeFont(testfont::FanOutChain()));
  GlyphOutline c;
  TrueTypeGlyphOutline(chain, 0, c, id, 0);
  // Running into the limit keeps the points gathered so far instead of dropping the glyph.
  EXPECT_GT(c.X.size(), 0u);
  EXPECT_LE(c.X.size(), 3u * glyphfont::kMaxComponentVisits);
}

// INDEX and DICT lengths are the font's word: they are clipped to the data,
// and subroutines that call one another many times over end the glyph.
TEST(OutlineTest, CffLengthsAreClippedAndSubroutineWorkBounded) {
  const std::string dict = std::string("\xEF\xFA\x7C\x11", 4);
  const CffDict whole = ParseCffDict(dict, 0, 4);
  // Claims 2^40 bytes where there are four; the result must equal the honest read.
  const CffDict claimed = ParseCffDict(dict, 0, int64_t{1} << 40);
  EXPECT_EQ(claimed.Ops, whole.Ops);
  EXPECT_EQ(claimed.Operands, whole.Operands);
  EXPECT_TRUE(ParseCffDict(dict, -5, 10).Ops.empty());

  // Builds a CFF INDEX of one object: count, offset size, two offsets, data. Offsets count from 1,
  // so an honest last is 1 + the data's size: a 3-byte glyph gives 1 and 4. A caller may pass a
  // larger last to claim data that isn't there.
  auto index = [](const std::string& data, int offSize, uint32_t last) {
    std::string b;
    testfont::PutU16(b, 1);
    b += static_cast<char>(offSize);
    for (uint32_t off : {1u, last}) {
      for (int k = offSize - 1; k >= 0; --k) b += static_cast<char>((off >> (8 * k)) & 0xFF);
    }
    return b + data;
  };
  // Glyph 0 calls global subroutine 0 (-107 with the bias of 107), which
  // calls itself 20 times at every level.
  const std::string glyph = "\x20\x1D\x0E";
  std::string subr;
  // A limit on depth alone would not do: 20 calls at each of ten levels are 20^10, about 10^13
  // calls.
  for (int i = 0; i < 20; ++i) subr += "\x20\x1D";
  subr += '\x0B';
  FontFile f;
  f.Bytes = index(glyph, 1, 1 + static_cast<uint32_t>(glyph.size()));
  // Taken before the append, as the subroutine INDEX starts right where the glyph INDEX ends.
  const int64_t globals = static_cast<int64_t>(f.Bytes.size());
  f.Bytes += index(subr, 1, 1 + static_cast<uint32_t>(subr.size()));
  f.CharStrings = ReadCffIndex(f.Bytes, 0);
  f.GlobalSubrs = ReadCffIndex(f.Bytes, globals);
  f.IsCff = true;
  f.UnitsPerEm = 1000;
  GlyphOutline o;
  CffGlyphOutline(f, 0, o, 1.0);
  EXPECT_TRUE(o.X.empty());
  // A charstring said to run 2 GB past its few bytes.
  FontFile far;
  far.Bytes = index(std::string("\x8B\x8B\x15", 3), 4, 0x7FFFFFF0u);
  far.CharStrings = ReadCffIndex(far.Bytes, 0);
  far.IsCff = true;
  far.UnitsPerEm = 1000;
  GlyphOutline g;
  CffGlyphOutline(far, 0, g, 1.0);
  // The bytes present are 0 0 rmoveto, which can give one point at most.
  EXPECT_LE(g.X.size(), 1u);
}

TEST(OutlineTest, EncodesSimpleGlyphsExactly) {
  GlyphOutline one;
  // Halves round upwards: 1.5 becomes 2 and -2.5 becomes -2, not -3.
  one.X = {1.5};
  one.Y = {-2.5};
  one.OnCurve = {1};
  one.ContourEnds = {0};
  std::string out;
  int32_t x0 = 9, y0 = 9, x1 = 9, y1 = 9;
  EncodeSimpleGlyph(one, out, &x0, &y0, &x1, &y1);
  // In order: one contour, the box (2, -2, 2, -2), last point 0, no instructions, flag 1 for
  // on-curve, the x and y steps as 16-bit values, and a zero that pads 19 bytes to 20.
  EXPECT_EQ(out, std::string("\0\x01\0\x02\xFF\xFE\0\x02\xFF\xFE\0\0\0\0\x01\0\x02\xFF\xFE\0", 20));
  EXPECT_EQ(x0, 2);
  EXPECT_EQ(y1, -2);
  GlyphOutline none;
  x0 = 7;
  // An outline without points clears the output but leaves the box variables as they were.
  EncodeSimpleGlyph(none, out, &x0, &y0, &x1, &y1);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(x0, 7);
  GlyphOutline wide;
  wide.X = {70000};
  wide.Y = {0};
  wide.OnCurve = {1};
  wide.ContourEnds = {0};
  EncodeSimpleGlyph(wide, out, &x0, &y0, &x1, &y1);
  // 70000 doesn't fit in 16 bits; xMin, at byte 2, keeps the low ones: 70000 - 65536 = 4464.
  EXPECT_EQ(glyphfont::U16(out, 2), 70000u & 0xFFFF);
}

TEST(OutlineTest, TrueTypeAndCffGlyphsBecomeQuadraticContours) {
  FontFile f;
  std::u16string msg;
  ASSERT_TRUE(ReadFontFile(vx::U16(Asset("fonts/Inter-Regular.ttf", "Inter-Regular.ttf")), f, msg));
  const double id[6] = {1, 0, 0, 1, 0, 0};
  GlyphOutline o;
  TrueTypeGlyphOutline(f, FontGlyphIndex(f, 'O'), o, id, 0);
  EXPECT_EQ(o.ContourEnds.size(), 2u);
  EXPECT_EQ(o.X.size(), o.OnCurve.size());
  GlyphOutline space;
  TrueTypeGlyphOutline(f, FontGlyphIndex(f, ' '), space, id, 0);
  EXPECT_TRUE(space.X.empty());
  GlyphOutline deep;
  // The last argument is the nesting depth; 9 is past the limit, so even a simple glyph yields
  // nothing.
  TrueTypeGlyphOutline(f, FontGlyphIndex(f, 'O'), deep, id, 9);
  EXPECT_TRUE(deep.X.empty());
  if (!fs::exists(kInterCff)) return;
  FontFile c;
  ASSERT_TRUE(ReadFontFile(vx::U16(kInterCff), c, msg));
  GlyphOutline q;
  CffGlyphOutline(c, FontGlyphIndex(c, 'O'), q, 0.5);
  ASSERT_EQ(q.ContourEnds.size(), 2u);
  // Runs of one control point between on-curve points; coordinates scaled.
  size_t off = 0;
  for (uint8_t on : q.OnCurve) off += on == 0;
  EXPECT_GT(off, 4u);
  double top = 0;
  for (double y : q.Y) top = std::max(top, y);
  // With 1000 units to the em, the top of the O must fall between 300 and 450. Unscaled it would
  // be twice as high and miss that range.
  EXPECT_GT(top, c.UnitsPerEm * 0.5 * 0.6);
  EXPECT_LT(top, c.UnitsPerEm * 0.5 * 0.9);
}

TEST(SubsetTest, BuildsAFontFontToolsReads) {
  const std::string icons = Asset("fonts/QmIcons.ttf", "QmIcons.ttf");
  const std::string inter = Asset("fonts/Inter-Regular.ttf", "Inter-Regular.ttf");
  FontFile src;
  std::u16string msg;
  ASSERT_TRUE(ReadFontFile(vx::U16(icons), src, msg));
  // The first icon the font maps.
  int32_t icon = 0;
  for (uint32_t cp = 0xE000; cp < 0xF900 && !icon; ++cp)
    if (FontGlyphIndex(src, cp)) icon = static_cast<int32_t>(cp);
  ASSERT_NE(icon, 0);
  // Each entry names a font file, the code point to take from it and the code point to give it.
  // Glyphs are numbered in this order after .notdef: icon 1, A 2, space 3, B 4, C 5. The missing
  // glyph and the unreadable file get no number; C gets one although U+E000 already belongs to A.
  std::vector<SubsetGlyph> want = {
      {vx::U16(icons), icon, 0xE001, 0},
      {vx::U16(inter), 'A', 0xE000, 0},
      {vx::U16(inter), ' ', 0xE002, 0},
      {vx::U16(inter), 0xE8B6, 0xE003, 0},
      {vx::U16(Dir() + "/none.ttf"), 'A', 0xE004, 0},
      {vx::U16(inter), 'B', 0x1F600, 0},
      {vx::U16(inter), 'C', 0xE000, 0},  // the same target twice
  };
  std::string font;
  ASSERT_TRUE(SubsetTrueTypeFont(want, u"My Icons 2 Glyphs", font, msg));
  EXPECT_EQ(msg, u"none.ttf: can't be read");  // fonts are read before glyphs are looked up
  // The head table holds an adjustment chosen so that the whole file adds up to this constant of
  // the font format. A byte changed after it is worked out would break the sum.
  EXPECT_EQ(Sum(font), 0xB1B0AFBAu);
  EXPECT_EQ(glyphfont::U16(font, 4), 10u);
  const std::string path = Save("built.ttf", font);
  int rc = 0;
  // fontTools reads tables lazily, so the script compiles each one to force a full parse; "ok" is
  // printed only if none raised an error.
  const std::string report = RunTool(
      "/usr/bin/python3 -c \"import sys; from fontTools.ttLib import TTFont; f = TTFont(sys.argv[1]); "
      "print(sorted(f.keys())); print(f['name'].getDebugName(6)); print(f['maxp'].numGlyphs); "
      "m = f.getBestCmap(); print(sorted((hex(k), f.getGlyphID(v)) for k, v in m.items())); "
      "[f[t].compile(f) for t in f.keys() if t != 'GlyphOrder']; print('ok')\" '" + path + "'",
      &rc);
  ASSERT_EQ(rc, 0) << report;
  // GlyphOrder is fontTools' own entry, not a table in the file, which leaves the ten counted
  // above.
  EXPECT_NE(report.find("['GlyphOrder', 'OS/2', 'cmap', 'glyf', 'head', 'hhea', 'hmtx', 'loca', 'maxp', 'name', 'post']"),
            std::string::npos)
      << report;
  // The PostScript name may hold no spaces, so they are dropped from the family name.
  EXPECT_NE(report.find("MyIcons2Glyphs-Regular"), std::string::npos) << report;
  EXPECT_NE(report.find("\n6\n"), std::string::npos) << report;  // .notdef and five glyphs
  EXPECT_NE(report.find("('0xe000', 2)"), std::string::npos) << report;  // the first of the two
  // U+1F600 is beyond 16 bits, so the font needs a character map with 32-bit codes as well.
  EXPECT_NE(report.find("('0x1f600',"), std::string::npos) << report;
  EXPECT_NE(report.find("ok"), std::string::npos) << report;
  // The built font reads back here too.
  EXPECT_TRUE(FontHasGlyph(vx::U16(path), 0xE001));
  EXPECT_TRUE(FontHasGlyph(vx::U16(path), 0x1F600));
  EXPECT_FALSE(FontHasGlyph(vx::U16(path), 0xE004));
}

TEST(SubsetTest, NamesAndFailures) {
  std::string font = "x";
  std::u16string msg = u"x";
  EXPECT_FALSE(SubsetTrueTypeFont({}, u"F", font, msg));
  EXPECT_EQ(msg, u"no glyphs");
  // A failure empties the output, so the caller can't take old bytes for a font.
  EXPECT_TRUE(font.empty());
  const std::string inter = Asset("fonts/Inter-Regular.ttf", "Inter-Regular.ttf");
  // The font reads well but lacks the one glyph asked for, and the general message wins; an
  // unreadable file, as in the next call, is named instead.
  EXPECT_FALSE(SubsetTrueTypeFont({{vx::U16(inter), 0xE8B6, 0xE000, 1}}, u"F", font, msg));
  EXPECT_EQ(msg, u"no glyphs");
  EXPECT_FALSE(SubsetTrueTypeFont({{vx::U16(Dir() + "/none.ttf"), 'A', 0xE000, 0}}, u"F", font, msg));
  EXPECT_EQ(msg, u"none.ttf: can't be read");
  // A glyph missing from a font that was read: built without it, and said so.
  ASSERT_TRUE(SubsetTrueTypeFont({{vx::U16(inter), 'A', 0xE000, 0}, {vx::U16(inter), 0xE8B6, 0xE001, 0}}, u"F", font, msg));
  EXPECT_EQ(msg, u"Inter-Regular.ttf: no glyph at U+E8B6");
  // Two edge cases at once: a name with no ASCII letter falls back to "Glyphs", and U+FFFF is the
  // code that closes a 16-bit character map, so it can't be mapped as a character.
  ASSERT_TRUE(SubsetTrueTypeFont({{vx::U16(inter), ' ', 0xFFFF, 0}}, u"\u00e9\u00e9", font, msg));
  const std::string path = Save("names.ttf", font);
  const std::string report = RunTool(
      "/usr/bin/python3 -c \"import sys; from fontTools.ttLib import TTFont; f = TTFont(sys.argv[1]); "
      "print(f['name'].getDebugName(6), f['head'].xMax, f['hhea'].xMaxExtent, f['OS/2'].usLastCharIndex, "
      "f['cmap'].getcmap(3, 1).cmap, f['post'].underlinePosition)\" '" + path + "'");
  FontFile src;
  ASSERT_TRUE(ReadFontFile(vx::U16(inter), src, msg));
  // The space has no outline, so both extents are 0, and the map is empty though the last
  // character index is 65535. The underline lies a tenth of the em below the baseline: 2048 units
  // give 205.3, cut to 205 and negated.
  EXPECT_NE(report.find("Glyphs-Regular 0 0 65535 {} " + std::to_string(-static_cast<int>(src.UnitsPerEm * 0.1 + 0.5))),
            std::string::npos)
      << report;
}

}  // namespace glyphfont_test
