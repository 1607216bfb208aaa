#include "base/text.h"
#include "paint_fixture.h"
#include "tests/support/tools.h"

using TextPaint = SurfacePainter;

TEST_F(TextPaint, WrapLinesByParagraphsAndWords) {
  ASSERT_NE(OpenFont(16), nullptr);
  std::vector<int32_t> s, e;
  struct Case {
    std::string text;
    std::vector<std::pair<int, int>> lines;
  } cases[] = {
      {"", {{0, 0}}},
      {"abc\n", {{0, 3}, {4, 4}}},
      {"\n\n", {{0, 0}, {1, 1}, {2, 2}}},
      {"  lead", {{0, 6}}},
  };
  for (auto& c : cases) {
    int n = vxFont_WrapLines(font, c.text, 1000, s, e);
    ASSERT_EQ(n, static_cast<int>(c.lines.size())) << c.text;
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(s[i], c.lines[i].first) << c.text << " line " << i;
      EXPECT_EQ(e[i], c.lines[i].second) << c.text << " line " << i;
    }
  }
  // Room for "alpha " but not for both words: the space ends neither line.
  int wrap = vxFont_TextWidth(font, "alpha ") + 1;
  ASSERT_EQ(vxFont_WrapLines(font, "alpha omega", wrap, s, e), 2);
  EXPECT_EQ(std::vector<int>({s[0], e[0], s[1], e[1]}), std::vector<int>({0, 5, 6, 11}));
  // A word wider than the line breaks where the measurement stops.
  int three = vxFont_TextWidth(font, "abc");
  ASSERT_EQ(vxFont_WrapLines(font, "abcdefgh", three, s, e), 3);
  EXPECT_EQ(std::vector<int>({e[0], e[1], e[2]}), std::vector<int>({3, 6, 8}));
  // Not even one character fits: one character per line.
  EXPECT_EQ(vxFont_WrapLines(font, "\xC3\xA9x", 1, s, e), 2);
  EXPECT_EQ(e[0], 2);
  // Many lines grow the arrays.
  std::string many(40, '\n');
  EXPECT_EQ(vxFont_WrapLines(font, many, 100, s, e), 41);
  EXPECT_GE(s.size(), 41u);
  EXPECT_EQ(vxFont_WrapLines(nullptr, "x", 10, s, e), 0);
}

TEST_F(TextPaint, MetricsAndOffsets) {
  ASSERT_NE(OpenFont(16), nullptr);
  EXPECT_EQ(vxFont_TextWidth(font, ""), 0);
  EXPECT_EQ(vxFont_TextWidth(nullptr, "abc"), 0);
  EXPECT_EQ(vxFont_UTextWidth(font, u"abc"), vxFont_TextWidth(font, "abc"));
  EXPECT_EQ(vxFont_TextWidthN(font, "abcdef", 3), vxFont_TextWidth(font, "abc"));
  EXPECT_EQ(vxFont_TextWidthN(font, "abc", 99), vxFont_TextWidth(font, "abc"));
  EXPECT_EQ(vxFont_TextWidthN(font, "abc", 0), 0);
  int a = vxFont_TextWidth(font, "a"), ab = vxFont_TextWidth(font, "ab");
  EXPECT_EQ(vxFont_OffsetAtX(font, "abc", 0), 0);
  EXPECT_EQ(vxFont_OffsetAtX(font, "abc", a + (ab - a) / 2 - 1), 1);
  // Exactly half-way through a character gives the offset after it (monospace: widths are even here).
  if ((ab - a) % 2 == 0) {
    EXPECT_EQ(vxFont_OffsetAtX(font, "abc", a + (ab - a) / 2), 2);
  }
  EXPECT_EQ(vxFont_OffsetAtX(font, "abc", 10000), 3);
  EXPECT_EQ(vxFont_TextHeightWrapped(font, u"a\nb\nc", 500), vxFont_Height(font) + 2 * vxFont_LineSkip(font));
  EXPECT_EQ(vxFont_TextHeightWrapped(font, u"", 500), 0);
}

TEST_F(TextPaint, DrawTextPlacementAndEllipsis) {
  ASSERT_NE(OpenFont(16), nullptr);
  std::vector<RecordedOp> ops;
  InstallRecorder(&p, &ops);
  vxPaint_SetFont(&p, font);
  const int h = vxFont_Height(font);
  VXRECT r{10, 10, 200, 10 + h + 5};
  vxPaint_DrawText(&p, u"Hello", &r, 0);
  ASSERT_EQ(ops.size(), 3u);  // clip, text, clip
  EXPECT_EQ(ops[1].op.Kind, VX_OP_TEXT);
  EXPECT_EQ(ops[1].text, "Hello");
  EXPECT_FLOAT_EQ(ops[1].op.TextY, 12);  // centred: 5 spare rows, 2 above
  ops.clear();
  vxPaint_DrawText(&p, u"Hello", &r, VX_TEXT_TOP | VX_TEXT_BOTTOM | 3);
  EXPECT_FLOAT_EQ(ops[1].op.TextY, static_cast<float>(r.bottom - h));
  EXPECT_FLOAT_EQ(ops[1].op.TextX, 10);
  // Ellipsis: a text that fits is unchanged; a long one ends with U+2026 and fits.
  ops.clear();
  VXRECT narrow{0, 0, vxFont_TextWidth(font, "Hello wor"), 30};
  vxPaint_DrawText(&p, u"Hello", &narrow, VX_TEXT_ELLIPSIS);
  EXPECT_EQ(ops[1].text, "Hello");
  ops.clear();
  vxPaint_DrawText(&p, u"Hello world, and more", &narrow, VX_TEXT_ELLIPSIS);
  ASSERT_EQ(ops.size(), 3u);
  EXPECT_EQ(ops[1].text.substr(ops[1].text.size() - 3), "\xE2\x80\xA6");
  EXPECT_LE(ops[1].op.TextWidth, narrow.right - narrow.left);
  EXPECT_GT(ops[1].text.size(), 3u);
  ops.clear();
  VXRECT tiny{0, 0, 2, 30};
  vxPaint_DrawText(&p, u"Hello", &tiny, VX_TEXT_ELLIPSIS);
  EXPECT_EQ(ops[1].text, "\xE2\x80\xA6");
  // Centring a text wider than the rectangle starts left of it.
  ops.clear();
  VXRECT c{100, 0, 110, 30};
  int tw = vxFont_TextWidth(font, "Hello");
  vxPaint_DrawText(&p, u"Hello", &c, VX_TEXT_CENTER);
  EXPECT_FLOAT_EQ(ops[1].op.TextX, static_cast<float>(100 + (10 - tw) / 2));
  // Empty rectangle: nothing unless unclipped.
  ops.clear();
  VXRECT empty{5, 5, 5, 5};
  vxPaint_DrawText(&p, u"Hello", &empty, 0);
  EXPECT_TRUE(ops.empty());
  vxPaint_DrawText(&p, u"Hello", &empty, VX_TEXT_NOCLIP);
  ASSERT_EQ(ops.size(), 1u);
  EXPECT_FLOAT_EQ(ops[0].op.TextX, 5);
  // Vertical text records horizontally.
  ops.clear();
  vxPaint_DrawTextVertical(&p, u"Up", &r, 0);
  ASSERT_EQ(ops.size(), 3u);
  EXPECT_EQ(ops[1].op.Kind, VX_OP_TEXT);
}

TEST_F(TextPaint, WrappedDrawingBreaksOnlyAtLineFeedsWithoutWrapFlag) {
  ASSERT_NE(OpenFont(16), nullptr);
  std::vector<RecordedOp> ops;
  InstallRecorder(&p, &ops);
  vxPaint_SetFont(&p, font);
  VXRECT r{0, 0, 40, 200};
  vxPaint_DrawTextWrapped(&p, u"a long line that overflows\nsecond", &r, 0);
  ASSERT_EQ(ops.size(), 4u);
  EXPECT_EQ(ops[1].text, "a long line that overflows");
  EXPECT_FLOAT_EQ(ops[2].op.TextY, static_cast<float>(vxFont_LineSkip(font)));
  ops.clear();
  vxPaint_DrawTextWrapped(&p, u"a long line that overflows", &r, VX_TEXT_WRAP | VX_TEXT_RIGHT);
  ASSERT_GT(ops.size(), 3u);
  for (size_t i = 1; i + 1 < ops.size(); ++i) {
    EXPECT_LE(ops[i].op.TextWidth, 40);
    EXPECT_FLOAT_EQ(ops[i].op.TextX + ops[i].op.TextWidth, 40);
  }
}

// Pixels: a drawn string covers what it measured, and wrapped text stays inside its rectangle.
TEST_F(TextPaint, MeasuredWidthMatchesDrawnExtent) {
  ASSERT_NE(OpenFont(20), nullptr);
  vxPaint_SetFont(&p, font);
  vxPaint_SetTextColor(&p, 0xFFFF0000);
  vxPaint_TextAt(&p, "Measure me", 10, 10);
  Save("text_measured");
  SDL_Rect ext = Extent();
  int w = vxFont_TextWidth(font, "Measure me");
  EXPECT_GE(ext.x, 10);
  EXPECT_LE(ext.x, 13);  // left bearing of "M"
  EXPECT_NEAR(ext.x + ext.w, 10 + w, 3);
  EXPECT_LE(ext.y + ext.h, 10 + vxFont_Height(font));
}

TEST_F(TextPaint, WrapAndEllipsisStayInsideTheirRectangles) {
  ASSERT_NE(OpenFont(14), nullptr);
  vxPaint_SetFont(&p, font);
  vxPaint_SetTextColor(&p, 0xFFFF0000);
  VXRECT wrap{10, 10, 90, 110};
  vxPaint_DrawTextWrapped(&p, u"The quick brown fox jumps over the lazy dog", &wrap, VX_TEXT_WRAP);
  VXRECT ell{100, 40, 190, 60};
  vxPaint_DrawText(&p, u"An ellipsis cuts this text short", &ell, VX_TEXT_ELLIPSIS);
  Save("text_wrap_ellipsis");
  SDL_Rect ext = Extent();
  EXPECT_GE(ext.x, 10);
  EXPECT_LE(ext.x + ext.w, 190);
  int maxLeft = 0;
  for (int y = 10; y < 110; ++y)
    for (int x = 10; x < 100; ++x)
      if (Red(x, y) > 40) maxLeft = std::max(maxLeft, x);
  EXPECT_LT(maxLeft, 90);  // wrapped lines end inside the 80-pixel column
  int lines = 0;
  bool inLine = false;
  for (int y = 10; y < 110; ++y) {
    bool any = false;
    for (int x = 10; x < 90 && !any; ++x) any = Red(x, y) > 40;
    if (any && !inLine) ++lines;
    inLine = any;
  }
  EXPECT_GE(lines, 3);
}

TEST_F(TextPaint, VerticalTextReadsBottomToTop) {
  ASSERT_NE(OpenFont(16), nullptr);
  vxPaint_SetFont(&p, font);
  vxPaint_SetTextColor(&p, 0xFFFF0000);
  VXRECT r{80, 5, 120, 115};
  vxPaint_DrawTextVertical(&p, u"Vertical", &r, VX_TEXT_LEFT);
  Save("text_vertical");
  SDL_Rect ext = Extent();
  EXPECT_GT(ext.h, 2 * ext.w);  // rotated: taller than wide
  EXPECT_GE(ext.x, 80);
  EXPECT_LE(ext.x + ext.w, 120);
  EXPECT_NEAR(ext.y + ext.h, 115, 4);  // starts at the bottom
  EXPECT_NEAR(ext.h, vxFont_TextWidth(font, "Vertical"), 4);
}

// A deferred fallback is opened by the first text that needs it, and the text
// then measures and draws as with a fallback added at once.
TEST_F(TextPaint, DeferredFallbackOpensOnTheFirstTextThatNeedsIt) {
  constexpr const char* kCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
  ASSERT_NE(OpenFont(16), nullptr);
  TTF_Font* eager = TTF_CopyFont(font);
  TTF_Font* eagerFallback = TTF_OpenFont(kCjk, 16);
  if (!eagerFallback) {
    TTF_CloseFont(eager);
    VX_SKIP_FOR_TOOL("no CJK font installed");
  }
  ASSERT_TRUE(TTF_AddFallbackFont(eager, eagerFallback));
  const std::string han = "a\xE4\xB8\xAD";  // "a" and U+4E2D
  ASSERT_FALSE(TTF_FontHasGlyph(font, 0x4E2D));

  int opened = 0;
  TTF_Font* lateFallback = nullptr;
  vxFont_AddFallbackLater(font, [&] {
    ++opened;
    return lateFallback = TTF_OpenFont(kCjk, 16);
  });
  // Characters the font has open nothing, whichever way they are measured.
  EXPECT_GT(vxFont_TextWidth(font, "plain \xC3\xA9"), 0);
  EXPECT_GT(vxFont_OffsetAtX(font, "plain", 20), 0);
  std::vector<int32_t> s, e;
  EXPECT_EQ(vxFont_WrapLines(font, "two words", 1000, s, e), 1);
  EXPECT_EQ(opened, 0);
  // The first text with a missing character opens it, once.
  EXPECT_EQ(vxFont_TextWidth(font, han), vxFont_TextWidth(eager, han));
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(TTF_FontHasGlyph(font, 0x4E2D));
  EXPECT_EQ(vxFont_TextWidth(font, "\xE4\xB8\x80"), vxFont_TextWidth(eager, "\xE4\xB8\x80"));
  EXPECT_EQ(opened, 1);
  // Drawn, the two give the same pixels.
  vxPaint_SetTextColor(&p, 0xFFFF0000);
  vxPaint_SetFont(&p, eager);
  vxPaint_TextAt(&p, han, 10, 10);
  const SDL_Rect eagerExtent = Extent();
  Clear(0xFF000000u);
  vxPaint_SetFont(&p, font);
  vxPaint_TextAt(&p, han, 10, 10);
  Save("text_deferred_fallback");
  const SDL_Rect lateExtent = Extent();
  EXPECT_EQ(std::vector<int>({lateExtent.x, lateExtent.y, lateExtent.w, lateExtent.h}),
            std::vector<int>({eagerExtent.x, eagerExtent.y, eagerExtent.w, eagerExtent.h}));
  EXPECT_GT(lateExtent.w, vxFont_TextWidth(font, "a"));
  TTF_CloseFont(font);  // before its fallback
  font = nullptr;
  TTF_CloseFont(lateFallback);
  TTF_CloseFont(eager);
  TTF_CloseFont(eagerFallback);
}

// The draw path opens it too; an opener that gives nothing, or a font whose
// deferred fallbacks were forgotten, leaves the text as it was.
TEST_F(TextPaint, DeferredFallbackFromDrawingForgottenOrFailing) {
  ASSERT_NE(OpenFont(16), nullptr);
  const std::string han = "\xE4\xB8\xAD";
  const int32_t before = vxFont_TextWidth(font, han);
  int calls = 0;
  vxFont_AddFallbackLater(font, [&]() -> TTF_Font* {
    ++calls;
    return nullptr;
  });
  vxPaint_SetFont(&p, font);
  vxPaint_TextAt(&p, han, 10, 10);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(vxFont_TextWidth(font, han), before);
  EXPECT_EQ(calls, 1);  // tried once only

  vxFont_AddFallbackLater(font, [&]() -> TTF_Font* {
    ++calls;
    return nullptr;
  });
  vxFont_ForgetFallbacksLater(font);
  vxFont_TextWidth(font, han);
  EXPECT_EQ(calls, 1);
  vxFont_AddFallbackLater(nullptr, [&]() -> TTF_Font* { return nullptr; });
  vxFont_AddFallbackLater(font, nullptr);
  vxFont_TextWidth(font, han);
  EXPECT_EQ(calls, 1);
}
