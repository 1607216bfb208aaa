// Barcode: statuses and messages of encodings by this zint, the EAN digit
// counts, bearer bars, the module geometry of the fit modes, rotation, the
// error look, clicks through real SDL events, and screenshots in both themes.
#include <string>

#include "../vxControl/control_fixture.h"
#include "base/text.h"
#include "vxControls/vxBarcode/vxBarcode.h"

namespace ctltest {
namespace barcode_test {

class Barcodes : public ControlTest {};

// Both carry full alpha, so comparisons with them also check that the drawn pixel is opaque.
constexpr uint32_t kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu;

// Everything but the symbology keeps its default, and the tests then change single fields. The
// quiet zone is on unless a test turns it off.
BarcodeOptions Opts(int32_t symbology) {
  BarcodeOptions o;
  o.Symbology = symbology;
  return o;
}

// Encoding and layout work on plain structs without a host, so these tests do without the control
// fixture.
TEST(BarcodeEncoding, StatusesAndMessages) {
  struct Case {
    int32_t symbology;
    const char16_t* data;
    int32_t status;
    const char16_t* message;
  };
  // EAN-13 takes 12 digits and adds the check digit, or takes 13 and verifies the last. For
  // 590123412345 the digits at odd places add up to 17 and those at even places to 22, so 17 + 3 *
  // 22 = 83 and the check digit is 7; a final 8 is refused. EAN-8 does the same with 7 or 8
  // digits. Symbologies 25 and -1 are unknown and give an invalid option.
  const Case cases[] = {
      {VXBC_CODE128, u"", VXBC_STATUS_NO_DATA, u""},
      {VXBC_CODE128, u"ABC", VXBC_STATUS_OK, u""},
      {VXBC_EAN13, u"5901234123457", VXBC_STATUS_OK, u""},
      {VXBC_EAN13, u"590123412345", VXBC_STATUS_OK, u""},
      {VXBC_EAN13, u"5901234123458", VXBC_STATUS_INVALID_CHECK, u"Wrong check digit"},
      {VXBC_EAN13, u"12345678901234", VXBC_STATUS_TOO_LONG, u"Too much data"},
      {VXBC_EAN13, u"12a4567", VXBC_STATUS_INVALID_DATA, u"Invalid data"},
      {VXBC_EAN8, u"1234567", VXBC_STATUS_OK, u""},
      {VXBC_EAN8, u"12345670", VXBC_STATUS_OK, u""},
      {VXBC_EAN8, u"12345671", VXBC_STATUS_INVALID_CHECK, u"Wrong check digit"},
      {VXBC_EAN8, u"123456789", VXBC_STATUS_TOO_LONG, u"Too much data"},
      {VXBC_GS1_128, u"(01)12345678901231", VXBC_STATUS_OK, u""},
      {VXBC_GS1_128, u"[01]12345678901231", VXBC_STATUS_OK, u""},
      // A bad check digit inside GS1 data is only a warning to zint.
      {VXBC_GS1_128, u"(01)12345678901234", VXBC_STATUS_INVALID_GS1, u"Invalid GS1 data"},
      {VXBC_QR, u"A", VXBC_STATUS_OK, u""},
      {25, u"A", VXBC_STATUS_INVALID_OPTION, u"Invalid option"},
      {-1, u"A", VXBC_STATUS_INVALID_OPTION, u"Invalid option"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(vx::U8(c.data) + " in " + std::to_string(c.symbology));
    const BarcodeSymbol s = vxBarcode_Encode(Opts(c.symbology), c.data);
    EXPECT_EQ(s.Status, c.status) << vx::U8(s.ErrorText);
    EXPECT_EQ(vxBarcode_StatusMessage(s.Status), std::u16string_view(c.message));
    // A status of 16 or more must leave no bars behind, while OK must come with some. For a status
    // that is neither, nothing is asserted about the bars.
    if (s.Status >= 16) {
      EXPECT_TRUE(s.Bars.empty());
    } else if (s.Status == VXBC_STATUS_OK) {
      EXPECT_FALSE(s.Bars.empty());
    }
  }
}

TEST(BarcodeEncoding, EanDigitCountsPickTheSymbol) {
  // With quiet zones zint's EAN-8 is 81 modules wide and EAN-13 113.
  EXPECT_EQ(vxBarcode_Encode(Opts(VXBC_EAN8), u"1234567").Width, 81.0f);
  // The widths are sums of bars and quiet zones: 67 + 7 + 7 = 81 for EAN-8 and 95 + 11 + 7 = 113
  // for EAN-13.
  EXPECT_EQ(vxBarcode_Encode(Opts(VXBC_EAN8), u"12345670").Width, 81.0f);
  // Three digits still give a full EAN-8, because short data is filled up to the symbol's length.
  EXPECT_EQ(vxBarcode_Encode(Opts(VXBC_EAN8), u"123").Width, 81.0f);
  // The same eight digits that made an EAN-8 above become an EAN-13 here: the requested symbology
  // decides, not the number of digits.
  EXPECT_EQ(vxBarcode_Encode(Opts(VXBC_EAN13), u"12345670").Width, 113.0f);
  const BarcodeSymbol s = vxBarcode_Encode(Opts(VXBC_EAN13), u"590123412345");
  EXPECT_TRUE(s.IsEanUpc);
  // This must stop the test on failure, since the next line reads the third text.
  ASSERT_EQ(s.Texts.size(), 3u);
  EXPECT_EQ(s.Texts[2].Text, u"123457");  // the check digit zint computed
}

TEST(BarcodeEncoding, LinearGeometryAndBearers) {
  BarcodeOptions o = Opts(VXBC_CODE128);
  o.QuietZone = false;
  BarcodeSymbol s = vxBarcode_Encode(o, u"ABC");
  // Code 128 uses 11 modules per character and 13 for the stop. Start, A, B, C and the check
  // character take 55, and 55 + 13 = 68.
  EXPECT_EQ(s.Width, 68.0f);
  EXPECT_EQ(s.BarsHeight, 50.0f);
  EXPECT_EQ(s.Height, 50.0f);
  EXPECT_EQ(s.BearerWidth, 0.0f);
  o = Opts(VXBC_ITF14);
  o.Bearer = VXBC_BEARER_NONE;
  EXPECT_EQ(vxBarcode_Encode(o, u"1234567890123").BearerWidth, 0.0f);
  o.Bearer = VXBC_BEARER_BOX;
  s = vxBarcode_Encode(o, u"1234567890123");
  EXPECT_EQ(s.BearerWidth, 5.0f);
  EXPECT_EQ(s.BarsHeight, 50.0f);
  // The box adds a bearer bar above and below the bars: 50 + 2 * 5 = 60.
  EXPECT_FLOAT_EQ(s.Height, 60.0f);
  const BarcodeSymbol qr = vxBarcode_Encode(Opts(VXBC_QR), u"A");
  EXPECT_TRUE(qr.Is2D);
  // A matrix symbol has no separate bar height, so the field stays 0.
  EXPECT_EQ(qr.BarsHeight, 0.0f);
}

TEST(BarcodeLayoutTest, ModuleScaleByFitMode) {
  BarcodeOptions o = Opts(VXBC_CODE128);
  // Without quiet zones and text the symbol is exactly 68 modules wide and its bars can fill the
  // height, which keeps the expected numbers simple.
  o.QuietZone = false;
  o.TextMode = VXBC_TEXT_NONE;
  const BarcodeSymbol s = vxBarcode_Encode(o, u"ABC");
  ASSERT_EQ(s.Width, 68.0f);
  // The styles below keep a pointer to these colours, so they are declared outside the loop and
  // outlive each style.
  VXBARCODE_COLORS colors = vxBarcode_ThemeColors(nullptr);
  struct Case {
    int32_t fit, modulePx;
    float scale, offset;
  };
  // In 200 pixels, 68 modules at 2 pixels take 136 and leave (200 - 136) / 2 = 32 on each side. At
  // 4 pixels they would need 272, so the fit mode drops to the largest whole scale, 2. At 1 pixel
  // it does not enlarge, leaving (200 - 68) / 2 = 66. Stretch alone uses a fractional scale, 200 /
  // 68, and so has no margin.
  const Case cases[] = {
      {VXBC_FIT_NORMAL, 2, 2.0f, 32.0f},
      {VXBC_FIT_FIT, 4, 2.0f, 32.0f},
      {VXBC_FIT_FIT, 1, 1.0f, 66.0f},
      {VXBC_FIT_PROPORTIONAL, 2, 2.0f, 32.0f},
      {VXBC_FIT_STRETCH, 2, 200.0f / 68.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fit);
    BarcodeStyle t;
    t.FitMode = c.fit;
    t.ModulePx = c.modulePx;
    t.Colors = &colors;
    BarcodeLayout l;
    ASSERT_TRUE(vxBarcode_Layout(s, o, t, VXRECT{0, 0, 200, 80}, &l));
    EXPECT_FLOAT_EQ(l.ScaleX, c.scale);
    EXPECT_FLOAT_EQ(l.OffsetX, c.offset);
    EXPECT_FLOAT_EQ(l.BarsPx, 80.0f);  // the bars take the whole height
  }
  // A 21 x 21 QR code in 100 x 60 at ten pixels per module is limited by the height.
  BarcodeOptions q = Opts(VXBC_QR);
  q.QuietZone = false;
  const BarcodeSymbol qr = vxBarcode_Encode(q, u"A");
  ASSERT_EQ(qr.Width, 21.0f);
  BarcodeStyle t;
  t.FitMode = VXBC_FIT_FIT;
  t.ModulePx = 10;
  t.Colors = &colors;
  BarcodeLayout l;
  // 60 / 21 is 2.86, so the whole scale is 2 and the code is 42 pixels square. That leaves (100 -
  // 42) / 2 = 29 at the left and (60 - 42) / 2 = 9 at the top.
  ASSERT_TRUE(vxBarcode_Layout(qr, q, t, VXRECT{0, 0, 100, 60}, &l));
  EXPECT_EQ(l.ScaleX, 2.0f);
  EXPECT_EQ(l.OffsetX, 29.0f);
  EXPECT_EQ(l.Top, 9.0f);
  // A bar height of 30 modules centres the bar block.
  o.BarHeight = 30;
  // A fresh style drops the fit mode and the ten pixel modules of the QR case. Now 30 modules at 2
  // pixels are 60 high, and (80 - 60) / 2 = 10 is left above.
  t = BarcodeStyle{};
  t.ModulePx = 2;
  t.Colors = &colors;
  ASSERT_TRUE(vxBarcode_Layout(s, o, t, VXRECT{0, 0, 200, 80}, &l));
  EXPECT_EQ(l.BarsPx, 60.0f);
  EXPECT_EQ(l.Top, 10.0f);
  // Nothing is laid out for an error or an empty rectangle.
  EXPECT_FALSE(vxBarcode_Layout(vxBarcode_Encode(Opts(VXBC_EAN13), u"x"), o, t, VXRECT{0, 0, 200, 80}, &l));
  EXPECT_FALSE(vxBarcode_Layout(s, o, t, VXRECT{0, 0, 0, 80}, &l));
}

TEST(BarcodeLayoutTest, QuarterTurns) {
  // The layout is filled by hand, because the turn needs just the rectangle's origin, the content
  // size and the rotation.
  BarcodeLayout l;
  l.Rect = {10, 20, 110, 220};
  l.ContentW = 200;  // turned: the rectangle's height
  l.ContentH = 100;
  const struct {
    int32_t rotation;
    VXRECT want;
  } cases[] = {
      {VXBC_ROT_0, {11, 22, 13, 26}},
      {VXBC_ROT_90, {10 + 100 - 6, 21, 10 + 100 - 2, 23}},
      {VXBC_ROT_180, {10 + 200 - 3, 20 + 100 - 6, 10 + 200 - 1, 20 + 100 - 2}},
      {VXBC_ROT_270, {12, 20 + 200 - 3, 16, 20 + 200 - 1}},
  };
  for (const auto& c : cases) {
    l.Rotation = c.rotation;
    // The box spans 1 to 3 across and 2 to 6 down in unturned content. At 90 degrees its vertical
    // span is measured back from the content height and becomes x, 10 + 100 - 6 = 104 to 108,
    // while its horizontal span becomes y, 21 to 23. At 270 degrees x is 12 to 16 and y is
    // measured back from the content width, 217 to 219.
    const VXRECT r = vxBarcode_RotateRect(l, 1, 2, 3, 6);
    EXPECT_EQ(r.left, c.want.left) << c.rotation;
    EXPECT_EQ(r.top, c.want.top) << c.rotation;
    EXPECT_EQ(r.right, c.want.right) << c.rotation;
    EXPECT_EQ(r.bottom, c.want.bottom) << c.rotation;
  }
}

TEST_F(Barcodes, Code128DrawsCentredAtTheModuleWidth) {
  VX_HOST* h = MakeHost(240, 240);
  VX_WIDGET* bc = vxBarcode_Create(vxHost_Root(h), 7, VXBC_CODE128);
  vxWidget_SetBounds(bc, 0, 0, 200, 80);
  EXPECT_EQ(vxBarcode_GetSymbol(bc)->Status, VXBC_STATUS_NO_DATA);
  vxBarcode_SetQuietZone(bc, false);
  vxBarcode_SetTextMode(bc, VXBC_TEXT_NONE);
  vxBarcode_SetData(bc, u"ABC");
  vxHost_Render(h, false);
  // 68 modules at 2 pixels: 136 pixels from x 32 to 167, white margins of 32.
  EXPECT_EQ(CountColor(h, {0, 0, 32, 80}, kBlack), 0);
  EXPECT_EQ(CountColor(h, {168, 0, 200, 80}, kBlack), 0);
  EXPECT_EQ(PixelAt(h, 32, 40), kBlack);
  EXPECT_EQ(PixelAt(h, 167, 40), kBlack);
  EXPECT_EQ(PixelAt(h, 31, 40), kWhite);
  EXPECT_EQ(PixelAt(h, 168, 40), kWhite);
  // Stretched, the 68 modules cover all 200 pixels. The symbol begins and ends with a bar, so the
  // outermost columns turn black.
  vxBarcode_SetFitMode(bc, VXBC_FIT_STRETCH);
  vxHost_Render(h, false);
  EXPECT_EQ(PixelAt(h, 0, 40), kBlack);
  EXPECT_EQ(PixelAt(h, 199, 40), kBlack);
  // A quarter turn puts the bars across: rows of one colour, not columns.
  vxBarcode_SetFitMode(bc, VXBC_FIT_NORMAL);
  vxBarcode_SetRotation(bc, VXBC_ROT_90);
  // Width and height are swapped, so the content is again 200 long and the margin of 32 now lies
  // at the top. Row 32 is the first one of a bar and is black across all 80 pixels.
  vxWidget_SetBounds(bc, 0, 0, 80, 200);
  vxHost_Render(h, false);
  EXPECT_EQ(CountColor(h, {0, 0, 80, 32}, kBlack), 0);
  EXPECT_EQ(CountColor(h, {0, 32, 80, 33}, kBlack), 80);
}

TEST_F(Barcodes, SameDataDoesNotEncodeAgainAndErrorsShowTheirMessage) {
  VX_HOST* h = MakeHost(240, 120);
  VX_WIDGET* bc = vxBarcode_Create(vxHost_Root(h), 7, VXBC_EAN13);
  vxWidget_SetBounds(bc, 10, 10, 200, 80);
  vxBarcode_SetData(bc, u"5901234123458");
  EXPECT_EQ(vxBarcode_GetSymbol(bc)->Status, VXBC_STATUS_INVALID_CHECK);
  // The tooltip joins the status message and zint's own error text with a colon.
  EXPECT_EQ(vx::U8(vxBarcode_TooltipTextOf(bc)), "Wrong check digit: Error 275: Invalid check digit '8', expecting '7'");
  auto* s = static_cast<BarcodeState*>(bc->state);
  vxBarcode_SetData(bc, u"5901234123458");
  // Reading the symbol above has already encoded the data. The flag staying 0 shows that setting
  // an equal text does not ask for another encoding.
  EXPECT_EQ(s->NeedsEncode, 0);
  vxHost_Render(h, false);
  const VXBARCODE_COLORS& c = s->Colors;
  // The widget starts at 10, 10, so these samples lie at 0, 0 and 2, 7 and 3, 3 inside it. Alpha
  // is forced to full because the drawn pixels are opaque.
  EXPECT_EQ(PixelAt(h, 10, 10), c.ErrorColor | 0xFF000000u);  // the frame
  EXPECT_EQ(PixelAt(h, 12, 17), c.ErrorColor | 0xFF000000u);  // the top-left mark
  EXPECT_EQ(PixelAt(h, 13, 13), c.ErrorBackColor | 0xFF000000u);
  vxBarcode_SetShowErrors(bc, false);
  vxHost_Render(h, false);
  // With errors hidden, every pixel of the 200 by 80 widget is plain white, with no frame or
  // marks.
  EXPECT_EQ(CountColor(h, {10, 10, 210, 90}, kWhite), 200 * 80);
  // An unknown symbology fails at its first encoding.
  VX_WIDGET* bad = vxBarcode_Create(vxHost_Root(h), 8, 25);
  vxBarcode_SetData(bad, u"1");
  EXPECT_EQ(vx::U8(vxBarcode_TooltipTextOf(bad)), "Invalid option: Unknown symbology");
  // A tooltip set by the caller takes the place of the error text.
  vxBarcode_SetTooltipText(bad, u"mine");
  EXPECT_EQ(vxBarcode_TooltipTextOf(bad), u"mine");
}

int g_clicks = 0;
// Adding the id instead of 1 checks two things at once: a sum of 5 means one click that carried
// the id 5.
void OnClick(VX_WIDGET*, int32_t id) { g_clicks += id; }

TEST_F(Barcodes, ClickInsideCallsBackWithTheId) {
  VX_HOST* h = MakeHost(240, 120);
  VX_WIDGET* bc = vxBarcode_Create(vxHost_Root(h), 5, VXBC_QR);
  vxWidget_SetBounds(bc, 10, 10, 100, 100);
  g_clicks = 0;
  Click(h, 50, 50);
  EXPECT_EQ(g_clicks, 0);  // no callback: the press is not taken
  vxBarcode_SetClickCallback(bc, OnClick);
  Click(h, 50, 50);
  EXPECT_EQ(g_clicks, 5);
  Down(h, 50, 50);
  // The press starts inside, but x 200 is beyond the right edge at 110, so the release must not
  // count as a click.
  MoveTo(h, 200, 50);
  Up(h, 200, 50);
  EXPECT_EQ(g_clicks, 5);  // released outside
}

TEST_F(Barcodes, ScreenshotsInBothThemes) {
  VX_HOST* h = MakeHost(460, 230);
  VX_WIDGET* root = vxHost_Root(h);
  VX_WIDGET* ean = vxBarcode_Create(root, 1, VXBC_EAN13);
  vxWidget_SetBounds(ean, 10, 10, 220, 100);
  vxBarcode_SetData(ean, u"5901234123457");
  VX_WIDGET* code = vxBarcode_Create(root, 2, VXBC_CODE128);
  vxWidget_SetBounds(code, 240, 10, 210, 100);
  vxBarcode_SetData(code, u"vxEdit 2026");
  vxBarcode_SetTextMode(code, VXBC_TEXT_ABOVE);
  vxBarcode_SetBorder(code, true);
  VX_WIDGET* qr = vxBarcode_Create(root, 3, VXBC_QR);
  vxWidget_SetBounds(qr, 10, 120, 100, 100);
  vxBarcode_SetData(qr, u"https://example.org");
  vxBarcode_SetFitMode(qr, VXBC_FIT_PROPORTIONAL);
  VX_WIDGET* aztec = vxBarcode_Create(root, 4, VXBC_AZTEC);
  vxWidget_SetBounds(aztec, 120, 120, 100, 100);
  vxBarcode_SetData(aztec, u"Aztec");
  vxBarcode_SetFitMode(aztec, VXBC_FIT_FIT);
  // Under the fit mode this is an upper limit: modules shrink below 4 pixels if the code would not
  // fit.
  vxBarcode_SetModuleWidth(aztec, 4);
  VX_WIDGET* err = vxBarcode_Create(root, 5, VXBC_EAN8);
  vxWidget_SetBounds(err, 240, 120, 210, 100);
  vxBarcode_SetData(err, u"12345671");
  vxHost_Render(h, false);
  Shot(h, "barcode_dark");
  // The dark colours are copied, because the theme change below rewrites the widget's state. A
  // reference would show the new colours and the comparison would fail.
  const VXBARCODE_COLORS dark = static_cast<BarcodeState*>(err->state)->Colors;
  const VXTHEME_COLORS light = vxTheme_Light();
  vxTheme_SetCurrent(&light);
  vxHost_Render(h, false);
  const VXBARCODE_COLORS& now = static_cast<BarcodeState*>(err->state)->Colors;
  EXPECT_EQ(now.ErrorBackColor, light.Window);
  EXPECT_NE(now.ErrorBackColor, dark.ErrorBackColor);
  // The error back follows the theme's window colour, but the bars stay black in the light theme
  // too.
  EXPECT_EQ(now.BarColor, kBlack);
  Shot(h, "barcode_light");
}

}  // namespace barcode_test
}  // namespace ctltest
