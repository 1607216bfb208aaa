// The graphics screen, drawn through the procedures generated code calls,
// in a real window of SDL's offscreen driver. Each scene of the table draws
// on a fresh 64x48 32-bit screen and probes pixels; every scene is also
// saved as a BMP in the build folder (graphics_scenes/) to look at.
#include <SDL3/SDL.h>
#include <dlfcn.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "rt_test_util.h"

namespace runtime_graphics_test {

using vxrt_test::Lit;

// Passed as the fill of vx_GfxView in view_and_window, where the viewport is to open without being
// painted. The cast is needed because the bit pattern is above the largest int32_t.
constexpr int32_t kNoColour = static_cast<int32_t>(0x80000000u);
constexpr uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu, kWhite = 0xFFFFFFFFu;

// Reads the screen, since a null target stands for it. The cast to unsigned turns the -1 of a
// point outside the clip area into 0xFFFFFFFF, the same bits as kWhite.
uint32_t Pixel(int x, int y) { return static_cast<uint32_t>(vx_GfxPoint(nullptr, static_cast<float>(x), static_cast<float>(y))); }

// One expected pixel in absolute screen coordinates. Drawn colours carry alpha FF, while a pixel
// nothing has touched reads as plain 0, so a colour of 0 means "still background".
struct Probe {
  int x, y;
  uint32_t colour;
};

// The name also becomes the test's suffix and the BMP's file name, so it must be unique and hold
// only letters, digits and underscores, as GoogleTest demands. The probes are read once draw has
// returned.
struct Scene {
  const char* name;
  std::function<void()> draw;
  std::vector<Probe> probes;
};

// Draws on the screen in absolute coordinates. Type 0 is a line, 1 a box outline and 2 a filled
// box. Style is a 16-bit dash mask: 0xAAAA sets every other pixel, starting with the first.
void Line(float x1, float y1, float x2, float y2, uint32_t c, int type = 0, int style = 0xFFFF) {
  vx_GfxLine(nullptr, x1, y1, x2, y2, static_cast<int32_t>(c), type, style, 0);
}

// A 2x1 image holding red and the transparent colour (magenta).
void* TwoPixels() {
  // The caller owns the image and must pass it to vx_GfxImageDestroy.
  void* img = vx_GfxImageCreate(2, 1, 0, 32, 0);
  vx_GfxPset(img, 0, 0, static_cast<int32_t>(kRed), 4, 0);
  vx_GfxPset(img, 1, 0, static_cast<int32_t>(0xFFFF00FFu), 4, 0);
  return img;
}

// Puts the two-pixel image at (10,10), so red lands on x 10 and magenta on x 11. The mode number
// and the handler describe the same operation and must be passed as a matching pair, as the put_
// scenes do.
void PutWith(void (*handler)(uint8_t*, uint8_t*, int32_t, int32_t, int32_t, int32_t, int32_t, void*, void*),
             int32_t mode, int32_t alpha) {
  void* img = TwoPixels();
  // The four -65536 values stand for "no source rectangle", so the whole image is drawn;
  // get_put_round_trip passes a real rectangle in their place.
  vx_GfxPut(nullptr, 10, 10, img, -65536, -65536, -65536, -65536, 0, mode, reinterpret_cast<void*>(handler), alpha,
            nullptr, nullptr);
  vx_GfxImageDestroy(img);
}

// Swaps red and blue, drops green and forces alpha to FF: 0xFFFF0000 becomes 0xFF0000FF. The
// destination pixel is ignored, so the result depends on the source alone.
uint32_t SwapChannels(uint32_t src, uint32_t, void*) { return 0xFF000000u | ((src & 0xFF) << 16) | ((src >> 16) & 0xFF); }

// The table is built on the first call and shared after that. The test parameter is an index into
// it, so a new entry becomes a test of its own without further registration.
const std::vector<Scene>& Scenes() {
  static const std::vector<Scene> scenes = {
      {"line", [] { Line(0, 0, 10, 10, kRed); }, {{5, 5, kRed}, {10, 10, kRed}, {5, 6, 0}, {11, 11, 0}}},
      {"box", [] { Line(2, 2, 12, 8, kGreen, 1); }, {{2, 5, kGreen}, {12, 8, kGreen}, {7, 2, kGreen}, {7, 5, 0}}},
      {"filled_box", [] { Line(12, 8, 2, 2, kGreen, 2); }, {{7, 5, kGreen}, {2, 2, kGreen}, {13, 8, 0}}},
      {"styled_line", [] { Line(0, 0, 15, 0, kWhite, 0, 0xAAAA); }, {{0, 0, kWhite}, {1, 0, 0}, {2, 0, kWhite}}},
      {"step_line",
       [] {
         // PSET leaves the graphics cursor at (5,5). The flag 3 below makes both ends relative, so
         // the line runs from (5,5) to (9,5) and its red covers this blue start.
         vx_GfxPset(nullptr, 5, 5, static_cast<int32_t>(kBlue), 4, 0);
         // LINE -STEP(4, 0): from the graphics cursor, relative.
         vx_GfxLine(nullptr, 0, 0, 4, 0, static_cast<int32_t>(kRed), 0, 0xFFFF, 3);
       },
       {{5, 5, kRed}, {9, 5, kRed}, {10, 5, 0}}},
      {"circle",
       [] { vx_GfxEllipse(nullptr, 32, 24, 10, static_cast<int32_t>(kRed), 0, 0, 6.283185958862305f, 0, 4); },
       {{42, 24, kRed}, {22, 24, kRed}, {32, 14, kRed}, {32, 34, kRed}, {32, 24, 0}}},
      {"filled_circle",
       [] { vx_GfxEllipse(nullptr, 32, 24, 10, static_cast<int32_t>(kBlue), 0, 0, 6.283185958862305f, -1, 4); },
       {{32, 24, kBlue}, {40, 24, kBlue}, {32, 33, kBlue}, {44, 24, 0}}},
      {"arc",
       [] { vx_GfxEllipse(nullptr, 32, 24, 10, static_cast<int32_t>(kRed), 0, 0, 1.5707964f, 0, 4); },
       {{42, 24, kRed}, {32, 14, kRed}, {22, 24, 0}, {32, 34, 0}}},
      {"arc_with_radii",
       [] { vx_GfxEllipse(nullptr, 32, 24, 10, static_cast<int32_t>(kRed), 0, -0.0001f, -1.5707964f, 0, 4); },
       {{37, 24, kRed}, {32, 19, kRed}, {27, 24, 0}}},
      {"ellipse_aspect",
       [] { vx_GfxEllipse(nullptr, 32, 24, 12, static_cast<int32_t>(kGreen), 0.5f, 0, 6.283185958862305f, 0, 4); },
       {{44, 24, kGreen}, {32, 18, kGreen}, {32, 12, 0}}},
      {"paint",
       [] {
         // The border lies on x 5 and 25, y 5 and 20. The fill must therefore reach (24,19), the
         // far inner corner, and leave the green itself alone.
         Line(5, 5, 25, 20, kGreen, 1);
         vx_GfxPaint(nullptr, 10, 10, static_cast<int32_t>(kBlue), static_cast<int32_t>(kGreen), Lit(""), 0, 4);
       },
       {{10, 10, kBlue}, {24, 19, kBlue}, {5, 5, kGreen}, {26, 10, 0}, {2, 2, 0}}},
      {"paint_default_border",
       [] {
         vx_GfxEllipse(nullptr, 32, 24, 8, static_cast<int32_t>(kRed), 0, 0, 6.283185958862305f, 0, 4);
         // The flag 0x40000000 marks the border as not given, so the fill stops at its own paint
         // colour, the red circle. Were the 0 taken as the border, the background under the start
         // point would already end the fill.
         vx_GfxPaint(nullptr, 32, 24, static_cast<int32_t>(kRed), 0, Lit(""), 0, 0x40000004);
       },
       {{32, 24, kRed}, {36, 26, kRed}, {45, 24, 0}}},
      {"paint_tile",
       [] {
         Line(0, 0, 20, 10, kWhite, 1);
         // A tile of one row: red, then seven blue pixels (4 bytes each).
         static const uint32_t row[8] = {kRed, kBlue, kBlue, kBlue, kBlue, kBlue, kBlue, kBlue};
         // The length is passed explicitly because the pixels contain zero bytes, which would cut
         // a zero-terminated string short.
         VxStr* tile = vx_StrAllocTempDescZEx(reinterpret_cast<const char*>(row), sizeof row);
         // The tile is aligned to the screen, not to the start point or the box. Red shows where x
         // is a multiple of 8, as at 8 and 16, and x 9 gets the second tile pixel, blue.
         vx_GfxPaint(nullptr, 5, 5, -65536, static_cast<int32_t>(kWhite), tile, 1, 4);
       },
       {{8, 5, kRed}, {16, 3, kRed}, {9, 5, kBlue}, {0, 5, kWhite}}},
      {"draw",
       [] {
         // 4294901760 is 0xFFFF0000, the same red as kRed. The pen goes from (10,10) right to
         // (20,10) and down to (20,15); NL3 draws left to (17,15) without moving the pen. E4 then
         // runs diagonally up and right from (40,40), through (42,38).
         vx_GfxDraw(nullptr, Lit("C4294901760 BM10,10 R10 D5 NL3 BM40,40 E4"));
       },
       {{15, 10, kRed}, {20, 13, kRed}, {18, 15, kRed}, {20, 15, kRed}, {10, 11, 0}, {42, 38, kRed}, {39, 41, 0}}},
      {"draw_scaled_turned",
       [] { vx_GfxDraw(nullptr, Lit("C4278255360 BM30,30 S8 TA90 R5")); },
       {{30, 25, kGreen}, {30, 21, kGreen}, {35, 30, 0}}},
      {"draw_string",
       [] { vx_GfxDrawString(nullptr, 0, 0, 4, Lit("AI"), static_cast<int32_t>(kWhite), nullptr, 0, nullptr, nullptr, nullptr); },
       {{2, 0, kWhite}, {4, 0, kWhite}, {1, 0, 0}, {1, 3, kWhite}, {3, 3, 0}, {3, 4, kWhite}, {0, 0, 0}, {10, 0, kWhite}}},
      {"put_pset", [] { PutWith(vx_hPutPSet, 1, -1); }, {{10, 10, kRed}, {11, 10, 0xFFFF00FFu}}},
      {"put_trans", [] { PutWith(vx_hPutTrans, 0, -1); }, {{10, 10, kRed}, {11, 10, 0}}},
      {"put_xor",
       [] {
         // XOR does not skip the transparent colour: red over blue gives magenta, and magenta over
         // blue gives red. The alpha byte still reads FF afterwards.
         Line(10, 10, 11, 10, kBlue);
         PutWith(vx_hPutXor, 5, -1);
       },
       {{10, 10, 0xFFFF00FFu}, {11, 10, 0xFFFF00FFu ^ 0x000000FFu}}},
      {"put_and_or",
       [] {
         // Red OR green gives yellow, 0xFFFFFF00.
         Line(10, 10, 11, 10, 0xFF00FF00u);
         PutWith(vx_hPutOr, 4, -1);
         Line(10, 12, 11, 12, 0xFFFFFF00u);
         void* img = TwoPixels();
         // Called directly because PutWith draws at (10,10) only. ANDed with yellow, red stays red
         // and magenta loses its blue, so both pixels end up red; the transparent colour is not
         // skipped here either.
         vx_GfxPut(nullptr, 10, 12, img, -65536, -65536, -65536, -65536, 0, 3, reinterpret_cast<void*>(vx_hPutAnd), -1,
                   nullptr, nullptr);
         vx_GfxImageDestroy(img);
       },
       {{10, 10, 0xFFFFFF00u}, {10, 12, 0xFFFF0000u}, {11, 12, 0xFFFF0000u}}},
      {"put_blend",
       [] {
         // With alpha 128, red over blue keeps 128 parts of 255 of the source and 127 of the
         // destination, hence 0x80 and 0x7F. The magenta pixel is skipped and leaves the blue as
         // it was.
         Line(10, 10, 11, 10, kBlue);
         PutWith(vx_hPutBlend, 9, 128);
       },
       {{10, 10, 0xFF80007Fu}, {11, 10, kBlue}}},
      {"put_add",
       [] {
         // Red 0x40 plus 0xFF saturates at 0xFF instead of wrapping to 0x3F. The magenta pixel is
         // skipped, so 0x40 remains beside it.
         Line(10, 10, 11, 10, 0xFF400000u);
         PutWith(vx_hPutAdd, 7, 255);
       },
       {{10, 10, 0xFFFF0000u}, {11, 10, 0xFF400000u}}},
      {"put_custom",
       [] {
         void* img = TwoPixels();
         // The handler calls SwapChannels for the pixel colour; the last argument is the user
         // pointer, which SwapChannels ignores.
         vx_GfxPut(nullptr, 10, 10, img, -65536, -65536, -65536, -65536, 0, 8, reinterpret_cast<void*>(vx_hPutCustom),
                   -1, reinterpret_cast<void*>(SwapChannels), nullptr);
         vx_GfxImageDestroy(img);
       },
       {{10, 10, kBlue}}},
      {"get_put_round_trip",
       [] {
         Line(0, 0, 3, 3, kGreen, 2);
         vx_GfxPset(nullptr, 1, 1, static_cast<int32_t>(kRed), 4, 0);
         // The 4x4 pixels need 64 bytes. The 256 bytes here leave room for the image header that
         // lets vx_GfxPut take the buffer as an image.
         std::vector<uint32_t> buf(64);
         // A failed ASSERT returns from this lambda only, so the screen is still saved and probed
         // afterwards.
         ASSERT_EQ(vx_GfxGet(nullptr, 0, 0, 3, 3, buf.data(), 0, nullptr), 0);
         vx_GfxPut(nullptr, 20, 20, buf.data(), -65536, -65536, -65536, -65536, 0, 1, reinterpret_cast<void*>(vx_hPutPSet),
                   -1, nullptr, nullptr);
         // Part of the buffer only: the source rectangle (1,1)-(2,2).
         vx_GfxPut(nullptr, 40, 20, buf.data(), 1, 1, 2, 2, 0, 1, reinterpret_cast<void*>(vx_hPutPSet), -1, nullptr,
                   nullptr);
         EXPECT_NE(vx_GfxGet(nullptr, 60, 40, 70, 50, buf.data(), 0, nullptr), 0) << "outside the screen";
       },
       {{20, 20, kGreen}, {21, 21, kRed}, {23, 23, kGreen}, {24, 24, 0}, {40, 20, kRed}, {41, 21, kGreen}, {42, 22, 0}}},
      {"view_and_window",
       [] {
         // A 20x20 viewport with both corners included. Drawing is now relative to its corner, so
         // the line below starts at (10,10) and is cut off after x 29.
         vx_GfxView(10, 10, 29, 29, kNoColour, 0, static_cast<int32_t>(0xC0000000u));
         // Relative to the viewport and clipped to it.
         Line(0, 0, 40, 0, kRed);
         // Maps the viewport to 0..1 on both axes.
         vx_GfxWindow(0, 0, 1, 1, 0);
         vx_GfxPset(nullptr, 1, 1, static_cast<int32_t>(kBlue), 4, 0);  // y grows upwards: the top right
         // PMAP results are relative to the viewport, so the right edge is 19 and not 29. In the
         // next check y 0 is the bottom row, also 19. Function 2 is the way back, from pixel 19 to
         // 1.0.
         EXPECT_EQ(vx_GfxPMap(1, 0), 19.0f);
         EXPECT_EQ(vx_GfxPMap(0, 1), 19.0f);
         EXPECT_NEAR(vx_GfxPMap(19, 2), 1.0f, 1e-6);
         // Window and viewport are both reset, because the probes use absolute coordinates and
         // (30,10) and (9,10) lie outside the viewport, where POINT would give -1 instead of the
         // background.
         vx_GfxWindow(0, 0, 0, 0, 0);
         vx_GfxView(-32768, -32768, -32768, -32768, 0, 0, static_cast<int32_t>(0xC0000000u));
       },
       {{10, 10, kRed}, {28, 10, kRed}, {29, 10, kBlue}, {30, 10, 0}, {9, 10, 0}}},
      {"view_screen_fill_border",
       [] {
         // The last argument 1 keeps coordinates absolute, so the PSET at (12,12) is not shifted
         // by the corner. The viewport stays active while the probes are read.
         vx_GfxView(10, 10, 20, 20, static_cast<int32_t>(kBlue), static_cast<int32_t>(kWhite), 1);
         vx_GfxPset(nullptr, 12, 12, static_cast<int32_t>(kRed), 4, 0);  // absolute coordinates
         vx_GfxPset(nullptr, 2, 2, static_cast<int32_t>(kRed), 4, 0);    // outside: clipped, POINT gives -1
       },
       {{15, 15, kBlue}, {9, 9, kWhite}, {21, 15, kWhite}, {12, 12, kRed}, {2, 2, 0xFFFFFFFFu}}},
  };
  return scenes;
}

// The parameter is an index into Scenes(). Each scene gets a screen of its own, so nothing drawn,
// no viewport and no cursor position carries over.
class GraphicsScene : public ::testing::TestWithParam<size_t> {
 protected:
  void SetUp() override {
    // The 0 means "do not overwrite": a driver already set in the environment wins, which allows a
    // run in a visible window.
    setenv("SDL_VIDEO_DRIVER", "offscreen", 0);
    ASSERT_EQ(vx_GfxScreenRes(64, 48, 32, 2, 0, 0), 0) << "a window in the offscreen driver";
  }
  void TearDown() override { vx_GfxScreen(0, 0, 0, 0, 0); }
};

// The screen is saved before the probes are checked, so the picture is there to look at when a
// probe fails.
TEST_P(GraphicsScene, DrawsWhatItShould) {
  const Scene& s = Scenes()[GetParam()];
  s.draw();
  const std::string dir = std::string(VX_BINARY_DIR) + "/graphics_scenes";
  // The result is ignored because the folder normally exists already, made by an earlier scene.
  mkdir(dir.c_str(), 0755);
  EXPECT_EQ(vx_GfxBsave(Lit((dir + "/" + s.name + ".bmp").c_str()), nullptr, 0, nullptr), 0);
  for (const Probe& p : s.probes)
    EXPECT_EQ(Pixel(p.x, p.y) & 0xFFFFFFFFu, p.colour) << s.name << " at (" << p.x << ", " << p.y << ")";
}

INSTANTIATE_TEST_SUITE_P(Scenes, GraphicsScene, ::testing::Range<size_t>(0, Scenes().size()),
                         [](const ::testing::TestParamInfo<size_t>& i) { return std::string(Scenes()[i.param].name); });

// Opens no screen itself, since each test picks its own mode, but closes whatever the test opened.
class Graphics : public ::testing::Test {
 protected:
  void SetUp() override { setenv("SDL_VIDEO_DRIVER", "offscreen", 0); }
  void TearDown() override { vx_GfxScreen(0, 0, 0, 0, 0); }
};

TEST_F(Graphics, PaletteChangesWhatAnIndexShows) {
  // Mode 13 has 8-bit pixels, so PSET and POINT deal in palette indices here and not in colours.
  ASSERT_EQ(vx_GfxScreen(13, 8, 0, 0, 0), 0);
  vx_GfxPset(nullptr, 3, 3, 1, 4, 0);
  EXPECT_EQ(vx_GfxPoint(nullptr, 3, 3), 1);
  int32_t r = 0, g = 0, b = 0;
  vx_GfxPaletteGet(1, &r, &g, &b);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(b, 0xAA);
  // With -1 for the other two parts, the second argument is a packed 0xRRGGBB value; with all
  // three given, as in the call for index 2, they are red, green and blue. Reading works likewise:
  // null green and blue pointers return the packed value through the first.
  vx_GfxPalette(1, 0xFF8000, -1, -1);
  int64_t c = 0;
  vx_GfxPaletteGet64(1, &c, nullptr, nullptr);
  EXPECT_EQ(c, 0xFF8000);
  vx_GfxPalette(2, 1, 2, 3);
  vx_GfxPaletteGet(2, &r, nullptr, nullptr);
  EXPECT_EQ(r, 0x010203);
  int32_t all[256];
  vx_GfxPaletteGetUsing(all);
  EXPECT_EQ(all[1], 0xFF8000);
  EXPECT_EQ(all[15], 0xFFFFFF);
  // All arguments -1 restore the default palette, so index 1 is back at 0x0000AA.
  vx_GfxPalette(-1, -1, -1, -1);
  vx_GfxPaletteGet(1, &r, nullptr, nullptr);
  EXPECT_EQ(r, 0xAA);
  // The saved screen shows the palette's colour of the index.
  vx_GfxPalette(1, 0x123456, -1, -1);
  const std::string file = std::string(VX_BINARY_DIR) + "/graphics_scenes/palette.bmp";
  mkdir((std::string(VX_BINARY_DIR) + "/graphics_scenes").c_str(), 0755);
  ASSERT_EQ(vx_GfxBsave(Lit(file.c_str()), nullptr, 0, nullptr), 0);
  // Wipes the pixel, so that only the load can bring index 1 back.
  vx_GfxPset(nullptr, 3, 3, 0, 4, 0);
  ASSERT_EQ(vx_GfxBload(Lit(file.c_str()), nullptr, nullptr), 0);
  EXPECT_EQ(vx_GfxPoint(nullptr, 3, 3), 1) << "the nearest palette colour comes back";
}

TEST_F(Graphics, PagesAreDrawnAndCopiedApart) {
  ASSERT_EQ(vx_GfxScreenRes(32, 32, 32, 2, 0, 0), 0);
  // Drawing goes to page 1 while page 0 stays shown. POINT reads the page being drawn on, which is
  // why the pixel is missing after the switch to page 0 until the copy.
  EXPECT_EQ(vx_GfxPageSet(1, 0), 0);
  vx_GfxPset(nullptr, 1, 1, static_cast<int32_t>(kRed), 4, 0);
  EXPECT_EQ(vx_GfxPoint(nullptr, 1, 1), static_cast<int32_t>(kRed));
  vx_GfxPageSet(0, -1);
  EXPECT_EQ(vx_GfxPoint(nullptr, 1, 1), 0);
  EXPECT_EQ(vx_PageCopy(1, 0), 0);
  EXPECT_EQ(vx_GfxPoint(nullptr, 1, 1), static_cast<int32_t>(kRed));
  EXPECT_NE(vx_PageCopy(0, 5), 0);
  // Clears the error number so that the check below sees only what vx_GfxPageSet sets. With two
  // pages, 0 and 1 are the valid numbers.
  vx_ErrorSetNum(0);
  vx_GfxPageSet(2, -1);
  EXPECT_EQ(vx_ErrorGetNum(), 1) << "there is no third page";
}

TEST_F(Graphics, ImagesCarryTheirSizeAndAreDrawnOn) {
  ASSERT_EQ(vx_GfxScreenRes(32, 32, 32, 1, 0, 0), 0);
  // Depth 0 takes the depth of the screen, so this image has 32-bit pixels.
  void* img = vx_GfxImageCreate(5, 3, static_cast<int32_t>(kBlue), 0, 0);
  int32_t w = 0, h = 0, bpp = 0, pitch = 0, size = 0;
  void* px = nullptr;
  ASSERT_EQ(vx_GfxImageInfo32(img, &w, &h, &bpp, &pitch, &px, &size), 0);
  EXPECT_EQ(w, 5);
  EXPECT_EQ(h, 3);
  // Counted in bytes, not bits. A row needs at least 5 * 4 = 20 bytes, and the pitch may be larger
  // because of padding.
  EXPECT_EQ(bpp, 4);
  EXPECT_GE(pitch, 20);
  EXPECT_EQ(vx_GfxPoint(img, 4, 2), static_cast<int32_t>(kBlue));
  vx_GfxLine(img, 0, 0, 10, 0, static_cast<int32_t>(kRed), 0, 0xFFFF, 0);  // clipped to the image
  EXPECT_EQ(vx_GfxPoint(img, 4, 0), static_cast<int32_t>(kRed));
  EXPECT_EQ(vx_GfxPoint(img, 5, 0), -1);
  // The flag in the last argument says that no colour was given, so the 0 is ignored and the image
  // is filled with the transparent colour.
  void* none = vx_GfxImageCreate(2, 2, 0, 32, static_cast<int32_t>(0x80000000u));
  EXPECT_EQ(static_cast<uint32_t>(vx_GfxPoint(none, 0, 0)), 0xFFFF00FFu) << "the transparent colour";
  EXPECT_EQ(vx_GfxImageCreate(0, 5, 0, 0, 0), nullptr);
  EXPECT_NE(vx_GfxImageInfo32(nullptr, &w, &h, &bpp, &pitch, &px, &size), 0);
  vx_GfxImageDestroy(img);
  vx_GfxImageDestroy(none);
}

TEST_F(Graphics, ClassicModesHaveTheirSizesAndDepths) {
  struct Mode {
    int mode, w, h, depth;
  };
  for (const Mode m : {Mode{1, 320, 200, 2}, Mode{12, 640, 480, 4}, Mode{13, 320, 200, 8}, Mode{18, 640, 480, 8}}) {
    // The depth 8 is a request that only some modes follow: mode 18 takes it, while modes 1 and 12
    // keep their own 2 and 4 bits.
    ASSERT_EQ(vx_GfxScreen(m.mode, 8, 0, -1, 0), 0) << m.mode;
    int32_t w, h, depth, bpp, pitch, rate;
    // Must start out zeroed, as vx_GfxScreenInfo32 assigns a string to it; it is freed at the end
    // of each round.
    VxStr driver{};
    vx_GfxScreenInfo32(&w, &h, &depth, &bpp, &pitch, &rate, &driver);
    EXPECT_EQ(w, m.w) << m.mode;
    EXPECT_EQ(h, m.h) << m.mode;
    EXPECT_EQ(depth, m.depth) << m.mode;
    EXPECT_EQ(vxrt_test::Text(&driver), "null") << "no window was asked for";
    vx_StrDelete(&driver);
  }
  EXPECT_NE(vx_GfxScreen(3, 8, 0, -1, 0), 0) << "no such mode";
  EXPECT_NE(vx_GfxScreenRes(0, 10, 32, 1, -1, 0), 0);
}

TEST_F(Graphics, PrintGoesIntoTheWindowAndScrolls) {
  ASSERT_EQ(vx_GfxScreenRes(64, 16, 32, 1, 0, 0), 0);  // 8 columns, 2 rows of 8x8 cells
  // A marker in the bottom row of cells, in the last column, where the printed letters do not
  // cover it. One scroll of 8 pixels takes it from y 15 to y 7.
  vx_GfxPset(nullptr, 60, 15, static_cast<int32_t>(kRed), 4, 0);
  vx_PrintString(0, Lit("I"), 1);
  EXPECT_EQ(static_cast<uint32_t>(vx_GfxPoint(nullptr, 3, 1)), kWhite) << "the I's stem in the first cell";
  EXPECT_EQ(vx_GetY(), 2);
  vx_PrintString(0, Lit("x"), 1);
  vx_PrintString(0, Lit("y"), 0);
  // Two lines more scrolled the screen up one row of cells.
  EXPECT_EQ(static_cast<uint32_t>(vx_GfxPoint(nullptr, 60, 7)), kRed) << "pixels move up with the text";
  EXPECT_EQ(vx_ReadXY(1, 2, 0), 'y');
  EXPECT_EQ(vx_ReadXY(1, 1, 0), 'x');
}

// Events put into the SDL3 the runtime loaded, as the window system would.
class WindowInput : public Graphics {
 protected:
  // The screen is opened first because that is what makes the runtime load SDL.
  void SetUp() override {
    Graphics::SetUp();
    ASSERT_EQ(vx_GfxScreenRes(64, 48, 32, 1, 0, 0), 0);
    // RTLD_NOLOAD yields a handle only if the library is already in the process. The events must
    // go into the queue of the very copy the runtime reads; another copy would have a queue of its
    // own.
    void* lib = dlopen((std::string(VX_BINARY_DIR) + "/toolchain/lib/linux-x86_64/libSDL3.so.0").c_str(),
                       RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(lib, nullptr) << "the runtime loaded the toolchain's SDL3";
    push_ = reinterpret_cast<bool (*)(SDL_Event*)>(dlsym(lib, "SDL_PushEvent"));
    ASSERT_NE(push_, nullptr);
  }
  // The event type and the down field must agree, so both come from the same argument.
  void Key(SDL_Scancode sc, SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_EVENT_KEY_DOWN : SDL_EVENT_KEY_UP;
    e.key.scancode = sc;
    e.key.key = key;
    e.key.down = down;
    push_(&e);
  }
  // SDL copies the event into its queue, so the tests may push events that live on the stack.
  bool (*push_)(SDL_Event*) = nullptr;
};

TEST_F(WindowInput, KeysReachInkeyGetkeyAndMultikey) {
  EXPECT_EQ(vxrt_test::Take(vx_Inkey()), "");
  // 30 is the PC scan code of the A key, not an SDL scancode.
  EXPECT_EQ(vx_Multikey(30), 0);
  Key(SDL_SCANCODE_A, SDLK_A, true);
  SDL_Event t{};
  t.type = SDL_EVENT_TEXT_INPUT;
  // SDL copies only the pointer, so the text must outlive the queue; a string literal does.
  t.text.text = "a";
  push_(&t);
  EXPECT_EQ(vx_Multikey(30), -1) << "A is held";
  EXPECT_EQ(vxrt_test::Take(vx_Inkey()), "a");
  Key(SDL_SCANCODE_A, SDLK_A, false);
  EXPECT_EQ(vx_Multikey(30), 0);
  Key(SDL_SCANCODE_UP, SDLK_UP, true);
  // Keys without a character give two bytes, 255 and a code; the escape ends before H, which is
  // not a hex digit.
  EXPECT_EQ(vxrt_test::Take(vx_Inkey()), "\xFFH");
  Key(SDL_SCANCODE_RETURN, SDLK_RETURN, true);
  EXPECT_EQ(vx_Getkey(), 13);
  Key(SDL_SCANCODE_F1, SDLK_F1, true);
  // The same pair as one number, with 255 in the low byte and the F1 scan code 59 above it: 15359.
  EXPECT_EQ(vx_Getkey(), (59 << 8) | 255);
}

TEST_F(WindowInput, ClosingTheWindowIsTheCloseKey) {
  SDL_Event e{};
  e.type = SDL_EVENT_WINDOW_CLOSE_REQUESTED;
  push_(&e);
  EXPECT_EQ(vxrt_test::Take(vx_Inkey()), "\xFFk");
}

TEST_F(WindowInput, TheMouseOverTheWindowIsGetmouse) {
  int32_t x = 0, y = 0, wheel = 0, buttons = 0, clip = 0;
  EXPECT_EQ(vx_GetMouse(&x, &y, &wheel, &buttons, &clip), 1) << "no pointer over the window yet";
  EXPECT_EQ(x, -1);
  SDL_Event e{};
  e.type = SDL_EVENT_MOUSE_MOTION;
  e.motion.x = 20;
  e.motion.y = 10;
  push_(&e);
  SDL_Event b{};
  b.type = SDL_EVENT_MOUSE_BUTTON_DOWN;
  b.button.button = SDL_BUTTON_RIGHT;
  // One pixel away from the motion event, so the check below shows that the position of the later
  // button event counts.
  b.button.x = 21;
  b.button.y = 11;
  push_(&b);
  SDL_Event w{};
  w.type = SDL_EVENT_MOUSE_WHEEL;
  w.wheel.y = 1;
  push_(&w);
  ASSERT_EQ(vx_GetMouse(&x, &y, &wheel, &buttons, &clip), 0);
  EXPECT_EQ(x, 21);
  EXPECT_EQ(y, 11);
  // A bit mask, in which the right button is 2, although SDL numbers that button 3.
  EXPECT_EQ(buttons, 2);
  EXPECT_EQ(wheel, 1);
  int64_t x64 = 0, b64 = 0;
  // Outputs that are not wanted may be null.
  ASSERT_EQ(vx_GetMouse64(&x64, nullptr, nullptr, &b64, nullptr), 0);
  EXPECT_EQ(x64, 21);
  EXPECT_EQ(vx_SetMouse(5, 6, -1, -1), 0);
  ASSERT_EQ(vx_GetMouse(&x, &y, &wheel, &buttons, &clip), 0);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 6);
}

}  // namespace runtime_graphics_test
