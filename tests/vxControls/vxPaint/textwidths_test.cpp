// Widths kept for a document's painter: texts of digits and the signs of
// numbers, dates and times are measured from glyph metrics and kerning
// instead of being shaped, and must come out exactly as shaping gives them,
// in every font and font setting, whichever texts the model leaves to
// shaping.
#include <SDL3/SDL.h>
#include <SDL3_ttf/SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "vxControls/vxAssets/vxAssets.h"
#include "vxControls/vxPaint/vxPaint.h"

namespace textwidths_test {

// Reads the font in place from the asset's bytes, so they must outlive it; the true passed to
// TTF_OpenFontIO makes closing the font close the stream too. An unknown path gives null, which
// the caller turns into a failure.
TTF_Font* OpenAsset(const char* path, float size) {
  const VX_ASSET* a = vxAssets_Find(path);
  if (!a) return nullptr;
  return TTF_OpenFontIO(SDL_IOFromConstMem(a->data, size_t(a->size)), true, size);
}

// Steps of 7 give 2858 whole numbers up to 19999; the second loop walks across 100000, where the
// texts grow from five digits to six.
std::vector<std::string> Texts() {
  std::vector<std::string> t;
  char buf[64];
  for (int i = 0; i < 20000; i += 7) t.push_back(std::to_string(i));
  for (int i = 99990; i <= 100010; ++i) t.push_back(std::to_string(i));
  for (int i = 0; i < 400; ++i) {
    // For i = 5 this gives "35,185.05", and the next format "-5.15". The multipliers vary the
    // digits of each part separately, so many neighbouring pairs get their kerning tested.
    std::snprintf(buf, sizeof buf, "%d,%03d.%02d", i * 7 % 1000, i * 37 % 1000, i % 100);
    t.push_back(buf);
    std::snprintf(buf, sizeof buf, "-%d.%02d", i, i * 3 % 100);
    t.push_back(buf);
    std::snprintf(buf, sizeof buf, "2026-%02d-%02d", i % 12 + 1, i % 28 + 1);
    t.push_back(buf);
    std::snprintf(buf, sizeof buf, "%d/%d/%04d", i % 12 + 1, i % 28 + 1, 1990 + i % 50);
    t.push_back(buf);
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", i % 24, i % 60, i * 7 % 60);
    t.push_back(buf);
  }
  // Lone signs, doubled signs and a sign at either end: pairs and edges that the formatted numbers
  // above do not produce.
  for (const char* s : {"0", "1", ".", ",", "-", ":", "/", "..", "--", "//", "::", "-1-", "0.0.0", "1:1", "10:30",
                        "-.-", "/-/", ",,,", "7/7", "1-800-555-0100", "3.14159265358979"})
    t.push_back(s);
  t.push_back(std::string(200, '7'));
  t.push_back(std::string(300, '1'));  // longer than the model measures
  return t;
}

class TextWidths : public ::testing::Test {
 protected:
  // Another suite in the same program may have started SDL_ttf already, and then it is not started
  // again.
  static void SetUpTestSuite() {
    ASSERT_TRUE(TTF_WasInit() || TTF_Init());
  }
};

TEST_F(TextWidths, PlainTextsMeasureAsShapingDoes) {
  struct Setup {
    const char* name;
    // One of asset and file is set and the other null. The difference matters below: a missing
    // asset fails the test, a missing file skips the setup.
    const char* asset;  // else a file
    const char* file;
    float size;
    // Zero here and in outline leaves the font as it was opened; hinting and kerning are set for
    // every setup.
    int style;
    int hinting;
    int outline;
    bool kerning;
  };
  const Setup setups[] = {
      {"Inter at a report's 10 pt", "fonts/Inter-Regular.ttf", nullptr, 100, 0, TTF_HINTING_NORMAL, 0, true},
      {"Inter bold at 8 pt", "fonts/Inter-Bold.ttf", nullptr, 80, 0, TTF_HINTING_NORMAL, 0, true},
      {"Inter slanted", "fonts/Inter-Regular.ttf", nullptr, 100, TTF_STYLE_ITALIC, TTF_HINTING_NORMAL, 0, true},
      {"Inter made bold", "fonts/Inter-Regular.ttf", nullptr, 90, TTF_STYLE_BOLD, TTF_HINTING_NORMAL, 0, true},
      {"Inter at interface size", "fonts/Inter-Regular.ttf", nullptr, 13, 0, TTF_HINTING_NORMAL, 0, true},
      {"Inter unhinted", "fonts/Inter-Regular.ttf", nullptr, 100, 0, TTF_HINTING_NONE, 0, true},
      {"Inter lightly hinted", "fonts/Inter-Regular.ttf", nullptr, 100, 0, TTF_HINTING_LIGHT, 0, true},
      {"Inter outlined", "fonts/Inter-Regular.ttf", nullptr, 60, 0, TTF_HINTING_NORMAL, 2, true},
      {"Inter without kerning", "fonts/Inter-Regular.ttf", nullptr, 100, 0, TTF_HINTING_NORMAL, 0, false},
      {"DejaVu Sans", nullptr, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 90, 0, TTF_HINTING_NORMAL, 0, true},
      {"JetBrains Mono (ligatures)", nullptr, "/usr/share/fonts/truetype/jetbrains-mono/JetBrainsMono-Regular.ttf",
       100, 0, TTF_HINTING_NORMAL, 0, true},
  };
  const std::vector<std::string> texts = Texts();
  for (const Setup& s : setups) {
    SCOPED_TRACE(s.name);
    TTF_Font* font = s.asset ? OpenAsset(s.asset, s.size) : TTF_OpenFont(s.file, s.size);
    if (!font && !s.asset) continue;  // a font the machine does not have
    ASSERT_NE(font, nullptr);
    if (s.style) TTF_SetFontStyle(font, TTF_FontStyleFlags(s.style));
    TTF_SetFontHinting(font, TTF_HintingFlags(s.hinting));
    if (s.outline) TTF_SetFontOutline(font, s.outline);
    TTF_SetFontKerning(font, s.kerning);
    // A new store for each setup, so no width kept for the font before can answer for this one.
    VX_TEXTWIDTHS* widths = vxTextWidths_New();
    VX_PAINT p{};
    p.Font = font;
    p.Widths = widths;
    int32_t wrong = 0;
    // Twice: the second time every width is one kept or modelled.
    for (int pass = 0; pass < 2; ++pass)
      for (const std::string& t : texts) {
        // Measured straight from the font, without the store: the reference for the painter's
        // answer.
        const int32_t shaped = vxFont_TextWidth(font, t);
        const int32_t kept = vxPaint_TextWidth(&p, t);
        // The && counts a mismatch only when the widths differ, and only the first five are
        // reported; the check after the loops still shows the full number.
        if (kept != shaped && ++wrong <= 5) ADD_FAILURE() << "'" << t << "': " << kept << " shaped " << shaped;
      }
    EXPECT_EQ(wrong, 0);
    vxTextWidths_Destroy(widths);
    TTF_CloseFont(font);
  }
}

}  // namespace textwidths_test
