// Gauge spec text, ranges text and number format; layout of ticks, labels
// and dial without a window.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/text.h"
#include "vxControls/vxGauge/vxGauge.h"

namespace gauge_text_test {

// Parses once on construction and keeps every output, so one object shows how spec, ranges,
// pointers and ok fit together. A false ok does not mean empty outputs: after an unknown key the
// spec still holds its defaults.
struct Parsed {
  VXGAUGE_SPEC spec;
  std::vector<VXGAUGE_RANGE> ranges;
  std::vector<VXGAUGE_POINTER> pointers;
  bool ok;
  explicit Parsed(std::u16string_view text) { ok = vxGauge_ParseSpec(text, &spec, &ranges, &pointers); }
};

// Most blocks index pointers[0] without a size check, so they rely on the parser giving a main
// pointer even when the text names none.
TEST(GaugeSpec, KeysWordsAndFlags) {
  {
    Parsed p(u"shape=linear");
    EXPECT_TRUE(p.ok);
    EXPECT_EQ(p.spec.Shape, VXGAUGE_LINEAR);
    EXPECT_EQ(p.pointers[0].Kind, VXGAUGE_PTR_BAR);
  }
  {
    // The pointer comes before the shape here: the bar that linear brings must not replace a kind
    // given explicitly, in whatever order the keys stand. The capital L shows that words match
    // without regard to case.
    Parsed p(u"pointer=needle;shape=Linear");
    EXPECT_EQ(p.spec.Shape, VXGAUGE_LINEAR);
    EXPECT_EQ(p.pointers[0].Kind, VXGAUGE_PTR_NEEDLE);
  }
  {
    // Bounds given the wrong way round are swapped, so Min stays at or below Max.
    Parsed p(u"min=100;max=0");
    EXPECT_EQ(p.spec.Min, 0);
    EXPECT_EQ(p.spec.Max, 100);
  }
  {
    // A repeated target adds a marker instead of replacing the first: the main pointer at index 0
    // plus two markers makes 3, and PointerCount agrees with the vector.
    Parsed p(u"target=75;target=90");
    ASSERT_EQ(p.pointers.size(), 3u);
    EXPECT_EQ(p.pointers[1].Kind, VXGAUGE_PTR_MARKER);
    EXPECT_EQ(p.pointers[2].Value, 90);
    EXPECT_EQ(p.spec.PointerCount, 3);
  }
  {
    // Values out of range are pulled to the nearest limit, not refused: 35 minor ticks become 20,
    // a hint of 0 becomes 1 and a track width of 1 becomes 0.5.
    Parsed p(u"minor=35;hint=0;track=1;dec=2.5");
    EXPECT_EQ(p.spec.MinorCount, 20);
    EXPECT_EQ(p.spec.TickHint, 1);
    EXPECT_FLOAT_EQ(p.spec.TrackWidth, 0.5f);
    EXPECT_EQ(p.spec.Decimals, 2);  // a half goes to the even neighbour
  }
  for (const char16_t* t : {u"reverse=1", u"reverse=TRUE", u"reverse=2.5"}) EXPECT_TRUE(Parsed(t).spec.Reverse) << vx::U8(t);
  EXPECT_FALSE(Parsed(u"reverse=yes").spec.Reverse);
  {
    // Outer spaces are dropped while the one inside the caption stays, and percent escapes are
    // decoded.
    Parsed p(u"caption=Speed%3A km%2Fh;prefix=$ ;suffix= %25");
    EXPECT_EQ(p.spec.Caption, u"Speed: km/h");
    EXPECT_EQ(p.spec.Prefix, u"$");
    EXPECT_EQ(p.spec.Suffix, u"%");
  }
  {
    Parsed p(u"colour=red");
    EXPECT_FALSE(p.ok);
    EXPECT_EQ(p.spec.Max, 100);
  }
  {
    Parsed p(u"scale=far;value=end;orient=v;width=2;origin=50;face=1");
    EXPECT_TRUE(p.ok);
    EXPECT_EQ(p.spec.ScalePlacement, VXGAUGE_SCALE_OUTSIDE);
    EXPECT_EQ(p.spec.ValueTextPos, VXGAUGE_VALUE_END);
    EXPECT_EQ(p.spec.Orientation, VXGAUGE_VERTICAL);
    EXPECT_FLOAT_EQ(p.pointers[0].Size, 2);
    EXPECT_TRUE(p.spec.HasOrigin);
    EXPECT_TRUE(p.spec.ShowFace);
  }
  // A known key with an unknown word fails like an unknown key, but an empty text is valid.
  EXPECT_FALSE(Parsed(u"scale=left").ok);
  EXPECT_TRUE(Parsed(u"").ok);
}

TEST(GaugeSpec, RangesTextReadsAndWrites) {
  // The separators between ranges are written %3B, so they survive the split into items and are
  // decoded afterwards. Six-digit colours come out opaque, with FF as alpha.
  Parsed p(u"ranges=0..60=#2E7D32%3B60..85=#F9A825%3B85..100=#C62828");
  ASSERT_EQ(p.ranges.size(), 3u);
  EXPECT_EQ(p.ranges[1].From, 60);
  EXPECT_EQ(p.ranges[1].To, 85);
  EXPECT_EQ(p.ranges[2].Color, 0xFFC62828u);
  EXPECT_FLOAT_EQ(p.ranges[0].StartThickness, 1.0f);
  // Plain semicolons end the item: one range, and unknown keys.
  Parsed plain(u"ranges=0..60=#2E7D32;60..85=#F9A825");
  EXPECT_EQ(plain.ranges.size(), 1u);
  EXPECT_FALSE(plain.ok);

  std::vector<VXGAUGE_RANGE> r;
  EXPECT_EQ(vxGauge_ParseRanges(u"10..20=#FF0000", &r), 1);
  EXPECT_EQ(r[0].Color, 0xFFFF0000u);
  // Each text breaks one part: no hash sign, no start, no end, and a colour of four digits.
  for (const char16_t* bad : {u"10..20=FF0000", u"..20=#FF0000", u"10..=#FF0000", u"10..20=#FF00"})
    EXPECT_EQ(vxGauge_ParseRanges(bad, &r), 0) << vx::U8(bad);
  // The first colour has alpha 0x80 and needs eight digits; the second is opaque and is written
  // with six. 0.1 and 1e21 must read back as exactly the same doubles, hence the exact comparisons
  // below.
  const VXGAUGE_RANGE written[2] = {{0, 50, 0x8000FF00u, 1, 1}, {0.1, 1e21, 0xFF00FF00u, 1, 1}};
  const std::u16string text = vxGauge_FormatRanges(written, 2);
  EXPECT_EQ(text, u"0..50=#8000FF00;0.1..1e+21=#00FF00");
  ASSERT_EQ(vxGauge_ParseRanges(text, &r), 2);
  EXPECT_EQ(r[1].From, 0.1);
  EXPECT_EQ(r[1].To, 1e21);
  EXPECT_EQ(r[1].Color, 0xFF00FF00u);
}

TEST(GaugeSpec, NumberFormat) {
  // Rounding gives minus zero here, and the sign must not reach the text.
  EXPECT_EQ(vxGauge_FormatNumber(-0.001, 2), u"0.00");
  EXPECT_EQ(vxGauge_FormatNumber(2.5, 0), u"2");
  // With -1 decimals the number gets just the digits it needs: 12.5 keeps one, 100 none.
  EXPECT_EQ(vxGauge_FormatNumber(12.5, -1), u"12.5");
  EXPECT_EQ(vxGauge_FormatNumber(100, -1), u"100");
  EXPECT_EQ(vxGauge_FormatNumber(3, 2), u"3.00");
  EXPECT_EQ(vxGauge_FormatNumber(1e30, 0), u"1000000000000000019884624838656");
}

// Takes the spec by value and lays it out at scale 1, so a test can change its own spec and lay it
// out again.
VXGAUGE_LAYOUT Lay(VXGAUGE_SPEC spec, VXRECT r = {0, 0, 200, 200}) {
  VXGAUGE_LAYOUT L;
  vxGauge_Layout(&spec, &r, 1.0f, &L);
  return L;
}

TEST(GaugeLayout, StepsAndTicks) {
  // A step of 0 lets the layout choose one from the hint: 0 to 7 gets steps of 2 and ends at 6,
  // since 8 lies past the maximum. An empty span, 5 to 5, gets no ticks.
  const struct {
    double min, max, step;
    int32_t hint;
    std::vector<double> ticks;
    int32_t decimals;
  } cases[] = {
      {0, 100, 0, 5, {0, 20, 40, 60, 80, 100}, 0},
      {0, 1, 0, 5, {0, 0.2, 0.4, 0.6000000000000001, 0.8, 1}, 1},
      {0, 7, 0, 5, {0, 2, 4, 6}, 0},
      {5, 5, 0, 5, {}, 0},
  };
  for (const auto& c : cases) {
    VXGAUGE_SPEC s;
    s.Min = c.min, s.Max = c.max, s.MajorStep = c.step, s.TickHint = c.hint;
    const VXGAUGE_LAYOUT L = Lay(s);
    ASSERT_EQ(L.Ticks.size(), c.ticks.size()) << c.max;
    for (size_t i = 0; i < c.ticks.size(); ++i) EXPECT_NEAR(L.Ticks[i], c.ticks[i], 1e-9);
    EXPECT_EQ(L.LabelDecimals, c.decimals) << c.max;
  }
  // This step would ask for a million ticks. The list stops at 200, so the last one is 199 times
  // 0.001.
  VXGAUGE_SPEC fine;
  fine.Max = 1000, fine.MajorStep = 0.001;
  const VXGAUGE_LAYOUT F = Lay(fine);
  ASSERT_EQ(F.Ticks.size(), 200u);
  EXPECT_NEAR(F.Ticks.back(), 0.199, 1e-9);
  VXGAUGE_SPEC circle;
  circle.Start = 0, circle.Sweep = 360;
  EXPECT_EQ(Lay(circle).Ticks.size(), 5u);  // 100 would sit on 0
  VXGAUGE_SPEC none;
  none.ScalePlacement = VXGAUGE_SCALE_NONE;
  EXPECT_TRUE(Lay(none).Ticks.empty());
}

TEST(GaugeLayout, DialExtentAndValuePosition) {
  VXGAUGE_SPEC s;  // 135 over 270 on a square: left -1, right 1, top -1, bottom 0.7071
  s.ScalePlacement = VXGAUGE_SCALE_NONE;
  const VXGAUGE_LAYOUT L = Lay(s);
  // r = (200 - 8) / 2 = 96; the dial is centred with room below.
  EXPECT_FLOAT_EQ(L.Radius, 96);
  EXPECT_FLOAT_EQ(L.CentreX, 100);
  // The dial is about 163.9 high, which leaves 36.1; half of that above it plus the radius puts
  // the centre at about 114.06.
  EXPECT_NEAR(L.CentreY, (200 - (0.70710678 * 96 + 96)) / 2 + 96, 1e-3);
  EXPECT_FLOAT_EQ(vxGauge_ValueAngle(&s, 0), 135);
  EXPECT_FLOAT_EQ(vxGauge_ValueAngle(&s, 100), 405);  // 45 degrees: bottom right
  EXPECT_FLOAT_EQ(vxGauge_ValueAngle(&s, 150), 405);  // clamped
  s.Sweep = 1e30f;  // a hostile sweep is one turn at most
  // The sweep is cut to 360, so the maximum lies at 135 + 360 = 495.
  EXPECT_FLOAT_EQ(vxGauge_ValueAngle(&s, 100), 495);
  // With no span there is no fraction to compute, so any value gives the start angle.
  VXGAUGE_SPEC same;
  same.Min = same.Max = 3;
  EXPECT_FLOAT_EQ(vxGauge_ValueAngle(&same, 10), 135);
}

TEST(GaugeLayout, ThinLabelsPicksTheFirstStrideWithoutOverlap) {
  VXGAUGE_LAYOUT L{};
  // 0 overlaps 1, 1 overlaps 2, 0 and 2 only touch.
  L.LabelBoxes = {{0, 0, 10, 5}, {8, 0, 18, 5}, {10, 0, 20, 5}};
  vxGauge_ThinLabels(&L);
  EXPECT_EQ(L.Shown, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(L.ShownCount, 2);
  // Three equal boxes overlap at strides 1 and 2, so only the first label is left.
  L.LabelBoxes = {{0, 0, 10, 5}, {0, 0, 10, 5}, {0, 0, 10, 5}};
  vxGauge_ThinLabels(&L);
  EXPECT_EQ(L.Shown, (std::vector<bool>{true, false, false}));
}

}  // namespace gauge_text_test
