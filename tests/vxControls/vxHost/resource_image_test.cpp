#include <SDL3/SDL.h>
#include <SDL3_image/SDL_image.h>
#include <SDL3_ttf/SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "base/text.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxHost/vxImage.h"
#include "vxControls/vxHost/vxResource.h"
#include "vxControls/vxPaint/vxPaint.h"

namespace fs = std::filesystem;

namespace resource_image_test {

// Each test writes its own file: the tests of this file run as parallel
// processes, and one must not read the picture while another rewrites it.
std::string TestPng() {
  const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  fs::path p = fs::path(VX_BINARY_DIR) / "test-tmp" / ("res-red-" + test + ".png");
  fs::create_directories(p.parent_path());
  SDL_Surface* s = SDL_CreateSurface(6, 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillSurfaceRect(s, nullptr, 0xFFFF0000);
  IMG_SavePNG(s, p.string().c_str());
  SDL_DestroySurface(s);
  return p.string();
}


TEST(Resources, RegistryEntries) {
  static const char bytes[] = "abc";
  vxHost_AddResourceData("t:one", bytes, 3);
  vxHost_AddResourceData("t:two", bytes, 0);
  vxHost_AddResourceData("t:three", bytes, 3);
  const void* data = nullptr;
  int64_t size = 0;
  bool owned = true;
  EXPECT_TRUE(vxHost_ResourceBytes("t:one", &data, &size, &owned));
  EXPECT_EQ(data, bytes);
  EXPECT_FALSE(owned);
  EXPECT_FALSE(vxHost_ResourceBytes("t:two", &data, &size, &owned));  // zero bytes
  EXPECT_FALSE(vxHost_HasResource("T:ONE"));                          // case matters
  vxHost_RemoveResource("t:two");
  EXPECT_FALSE(vxHost_HasResource("t:two"));
  EXPECT_TRUE(vxHost_HasResource("t:one"));
  EXPECT_TRUE(vxHost_HasResource("t:three"));
  vxHost_RemoveResource("t:missing");
  // Data, then a file: it becomes a file resource that depends on the file.
  vxHost_AddResourceFile("t:one", u"/nonexistent/file.png");
  EXPECT_FALSE(vxHost_HasResource("t:one"));
  std::string png = TestPng();
  vxHost_AddResourceFile("t:one", vx::U16(png));
  EXPECT_TRUE(vxHost_HasResource("t:one"));
  EXPECT_TRUE(vxHost_ResourceBytes("t:one", &data, &size, &owned));
  EXPECT_TRUE(owned);
  EXPECT_EQ(size, static_cast<int64_t>(fs::file_size(png)));
  SDL_free(const_cast<void*>(data));
  vxHost_AddResourceFile("t:empty", u"");
  EXPECT_FALSE(vxHost_ResourceBytes("t:empty", &data, &size, &owned));
  EXPECT_EQ(vxHost_LoadImage(u"t:empty"), nullptr);
  SDL_Surface* s = vxHost_LoadImage(vx::U16(png));  // unregistered path: the file itself
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 6);
  SDL_DestroySurface(s);
  for (const char* n : {"t:one", "t:three", "t:empty"}) vxHost_RemoveResource(n);
}

// A project's resource is named "res:" and its name, and a form or theme
// may write that name in other letter case than the resources file does.
TEST(Resources, ProjectResourceNamesAreFoundInAnyLetterCase) {
  const std::string png = TestPng();
  vxHost_AddResourceFile("res:red", vx::U16(png));
  EXPECT_TRUE(vxHost_HasResource("res:RED"));
  EXPECT_TRUE(vxHost_HasResource("RES:Red"));
  EXPECT_FALSE(vxHost_HasResource("res:redder"));
  EXPECT_FALSE(vxHost_HasResource("res:re"));
  SDL_Surface* s = vxHost_LoadImage(u"res:RED");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 6);
  SDL_DestroySurface(s);
  // Registering the name again in other case replaces the one entry.
  static const char bytes[] = "abc";
  vxHost_AddResourceData("res:Red", bytes, 3);
  const void* data = nullptr;
  int64_t size = 0;
  bool owned = true;
  EXPECT_TRUE(vxHost_ResourceBytes("res:red", &data, &size, &owned));
  EXPECT_EQ(data, bytes);
  EXPECT_FALSE(owned);
  vxHost_RemoveResource("RES:RED");
  EXPECT_FALSE(vxHost_HasResource("res:red"));
  EXPECT_FALSE(vxHost_ResourceBytes("res:red", &data, &size, &owned));

  // Other names, the IDE's own "mem:" ones among them, keep their case.
  vxHost_AddResourceData("mem:Logo.png", bytes, 3);
  EXPECT_TRUE(vxHost_HasResource("mem:Logo.png"));
  EXPECT_FALSE(vxHost_HasResource("mem:logo.png"));
  vxHost_RemoveResource("mem:logo.png");
  EXPECT_TRUE(vxHost_HasResource("mem:Logo.png"));
  vxHost_RemoveResource("mem:Logo.png");
}

TEST(Resources, HostFontsFollowScale) {
  ASSERT_TRUE(SDL_Init(SDL_INIT_VIDEO));
  ASSERT_TRUE(TTF_WasInit() || TTF_Init());
  const char* path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  VX_HOST* h = vxHost_Create(u"fonts", 100, 100, u"", 1.5f);
  ASSERT_NE(h, nullptr);
  TTF_Font* f = vxHost_OpenFont(h, vx::U16(path), 10);
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(h->fonts.size(), 1u);
  TTF_Font* ref = TTF_OpenFont(path, 10);
  TTF_SetFontSizeDPI(ref, 10, 144, 144);
  EXPECT_EQ(TTF_GetFontHeight(f), TTF_GetFontHeight(ref));  // 144 dpi at scale 1.5
  EXPECT_FALSE(vxHost_FontSource(ref, nullptr, nullptr));  // not opened through the registry
  TTF_CloseFont(ref);
  std::string name;
  int32_t face = -1;
  EXPECT_TRUE(vxHost_FontSource(f, &name, &face));
  EXPECT_EQ(name, path);
  EXPECT_EQ(face, 0);
  vxHost_Destroy(h);  // closes the host's fonts through the registry
  EXPECT_FALSE(vxHost_FontSource(f, nullptr, nullptr));
}

TEST(Images, TextureCacheKeepsEightRenderers) {
  VX_IMAGE img;
  vxImage_Init(&img);
  EXPECT_FALSE(vxImage_Load(&img, u"/nonexistent.png"));
  ASSERT_TRUE(vxImage_Load(&img, vx::U16(TestPng())));
  EXPECT_EQ(vxImage_Width(&img), 6);
  EXPECT_EQ(vxImage_Height(&img), 4);
  EXPECT_EQ(img.surface->format, SDL_PIXELFORMAT_ARGB8888);
  std::vector<SDL_Surface*> targets;
  std::vector<SDL_Renderer*> renderers;
  for (int i = 0; i < 9; ++i) {
    targets.push_back(SDL_CreateSurface(8, 8, SDL_PIXELFORMAT_ARGB8888));
    renderers.push_back(SDL_CreateSoftwareRenderer(targets.back()));
  }
  for (int i = 0; i < 9; ++i) ASSERT_NE(vxImage_Texture(&img, renderers[i]), nullptr);
  EXPECT_EQ(img.cache[0].renderer, renderers[8]);  // the ninth replaced the first
  EXPECT_EQ(img.cache[1].renderer, renderers[1]);
  SDL_Texture* again = vxImage_Texture(&img, renderers[0]);
  EXPECT_EQ(img.cache[0].renderer, renderers[0]);
  EXPECT_EQ(img.cache[0].texture, again);
  EXPECT_EQ(vxImage_Texture(&img, renderers[0]), again);  // cached
  // A missing file empties an image that held a picture.
  EXPECT_FALSE(vxImage_Load(&img, u"/nonexistent.png"));
  EXPECT_FALSE(vxImage_IsLoaded(&img));
  for (auto& s : img.cache) EXPECT_EQ(s.renderer, nullptr);
  vxImage_Free(&img);
  for (int i = 0; i < 9; ++i) {
    SDL_DestroyRenderer(renderers[i]);
    SDL_DestroySurface(targets[i]);
  }
}

TEST(Images, ClosedWindowIsForgottenAndOthersStillDraw) {
  ASSERT_TRUE(SDL_Init(SDL_INIT_VIDEO));
  VX_IMAGE img;
  vxImage_Init(&img);
  ASSERT_TRUE(vxImage_Load(&img, vx::U16(TestPng())));
  VX_HOST* a = vxHost_Create(u"a", 50, 50, u"", 1.0f);
  VX_HOST* b = vxHost_Create(u"b", 50, 50, u"", 1.0f);
  ASSERT_TRUE(a && b && a->renderer && b->renderer);
  ASSERT_NE(vxImage_Texture(&img, a->renderer), nullptr);
  ASSERT_NE(vxImage_Texture(&img, b->renderer), nullptr);
  SDL_Renderer* ra = a->renderer;
  vxHost_Destroy(a);
  for (auto& s : img.cache) EXPECT_NE(s.renderer, ra);
  VX_PAINT p;
  vxPaint_Init(&p, b->renderer, nullptr, 1.0f, nullptr);
  vxPaint_Begin(&p, 0, 0, 50, 50, nullptr);
  SDL_SetRenderDrawColor(b->renderer, 0, 0, 0, 255);
  SDL_RenderClear(b->renderer);
  VXRECT r{0, 0, 12, 8};
  vxPaint_DrawImage(&p, &img, &r, VX_FIT_STRETCH);
  VXRECT px{5, 5, 6, 6};
  SDL_Surface* shot = vxHost_ReadPixels(b, &px);
  ASSERT_NE(shot, nullptr);
  uint32_t v = 0;
  SDL_Surface* conv = SDL_ConvertSurface(shot, SDL_PIXELFORMAT_ARGB8888);
  v = static_cast<uint32_t*>(conv->pixels)[0];
  EXPECT_EQ(v & 0x00FFFFFF, 0xFF0000u);
  SDL_DestroySurface(conv);
  SDL_DestroySurface(shot);
  vxImage_Free(&img);
  vxHost_Destroy(b);
}

TEST(Clipboard, RoundTripsUnicodeText) {
  ASSERT_TRUE(SDL_Init(SDL_INIT_VIDEO));
  vxClipboard_SetText(u"");
  EXPECT_EQ(vxClipboard_GetText(), u"");
  vxClipboard_SetText(u"Grüße 设置 \U0001F600");
  EXPECT_TRUE(vxClipboard_HasText());
  EXPECT_EQ(vxClipboard_GetText(), u"Grüße 设置 \U0001F600");
}

// The pictures a user adds are of every kind the resource dialogs offer
// ("Images and fonts": png, jpg, jpeg, bmp, ico, gif, webp, tga, svg), each
// in a file named as such a file is. Each shows six blocks of colour: red,
// green and blue in its top row, white, black and yellow below (the GIF one
// pixel of red); a sample from each block's middle must have its colour.
struct Swatch {
  int x, y;
  uint8_t r, g, b;
};

constexpr uint8_t kBlocks[6][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}, {0, 0, 0}, {255, 255, 0}};

// A surface of the six blocks, each `side` pixels square.
SDL_Surface* BlocksSurface(int side) {
  SDL_Surface* s = SDL_CreateSurface(3 * side, 2 * side, SDL_PIXELFORMAT_RGBA32);
  for (int i = 0; i < 6; ++i) {
    const SDL_Rect r{(i % 3) * side, (i / 3) * side, side, side};
    SDL_FillSurfaceRect(s, &r, SDL_MapSurfaceRGB(s, kBlocks[i][0], kBlocks[i][1], kBlocks[i][2]));
  }
  return s;
}

std::vector<Swatch> BlockSwatches(int side) {
  std::vector<Swatch> out;
  for (int i = 0; i < 6; ++i)
    out.push_back({(i % 3) * side + side / 2, (i / 3) * side + side / 2, kBlocks[i][0], kBlocks[i][1], kBlocks[i][2]});
  return out;
}

std::string SavedBy(bool (*save)(SDL_Surface*, SDL_IOStream*, bool), int side) {
  SDL_Surface* s = BlocksSurface(side);
  SDL_IOStream* io = SDL_IOFromDynamicMem();
  std::string bytes;
  if (save(s, io, false)) {
    bytes.resize(static_cast<size_t>(SDL_GetIOSize(io)));
    SDL_SeekIO(io, 0, SDL_IO_SEEK_SET);
    SDL_ReadIO(io, bytes.data(), bytes.size());
  }
  SDL_CloseIO(io);
  SDL_DestroySurface(s);
  return bytes;
}

bool SaveJpg(SDL_Surface* s, SDL_IOStream* io, bool close) { return IMG_SaveJPG_IO(s, io, close, 95); }

void PutLe(std::string& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// An uncompressed true-colour TGA whose rows run from the top.
std::string TgaBlocks(int side) {
  std::string out;
  PutLe(out, 0, 2);  // no id, no colour map
  PutLe(out, 2, 1);  // true colour
  PutLe(out, 0, 9);  // colour map and origin
  PutLe(out, 3 * side, 2);
  PutLe(out, 2 * side, 2);
  PutLe(out, 24, 1);
  PutLe(out, 0x20, 1);
  for (int y = 0; y < 2 * side; ++y)
    for (int x = 0; x < 3 * side; ++x) {
      const uint8_t* c = kBlocks[(y / side) * 3 + x / side];
      out += static_cast<char>(c[2]);
      out += static_cast<char>(c[1]);
      out += static_cast<char>(c[0]);
    }
  return out;
}

// An icon of one 32-bit picture, its rows from the bottom, with its mask.
std::string IcoBlocks(int side) {
  const int w = 3 * side, h = 2 * side;
  const int maskRow = ((w + 31) / 32) * 4;
  std::string dib;
  PutLe(dib, 40, 4);
  PutLe(dib, w, 4);
  PutLe(dib, 2 * h, 4);  // the picture and its mask
  PutLe(dib, 1, 2);
  PutLe(dib, 32, 2);
  PutLe(dib, 0, 4 * 6);
  for (int y = h - 1; y >= 0; --y)
    for (int x = 0; x < w; ++x) {
      const uint8_t* c = kBlocks[(y / side) * 3 + x / side];
      dib += static_cast<char>(c[2]);
      dib += static_cast<char>(c[1]);
      dib += static_cast<char>(c[0]);
      dib += static_cast<char>(0xFF);
    }
  dib.append(static_cast<size_t>(maskRow * h), '\0');
  std::string out;
  PutLe(out, 0, 2);
  PutLe(out, 1, 2);  // an icon
  PutLe(out, 1, 2);  // one picture
  PutLe(out, w, 1);
  PutLe(out, h, 1);
  PutLe(out, 0, 2);
  PutLe(out, 1, 2);
  PutLe(out, 32, 2);
  PutLe(out, static_cast<uint32_t>(dib.size()), 4);
  PutLe(out, 22, 4);
  return out + dib;
}

std::string SvgBlocks(int side) {
  std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(3 * side) + "\" height=\"" +
                    std::to_string(2 * side) + "\">\n";
  const char* fills[6] = {"#ff0000", "#00ff00", "#0000ff", "#ffffff", "#000000", "#ffff00"};
  for (int i = 0; i < 6; ++i)
    out += "  <rect x=\"" + std::to_string((i % 3) * side) + "\" y=\"" + std::to_string((i / 3) * side) +
           "\" width=\"" + std::to_string(side) + "\" height=\"" + std::to_string(side) + "\" fill=\"" + fills[i] +
           "\"/>\n";
  return out + "</svg>\n";
}

// One red pixel: a palette of red and black, and one LZW-coded index 0.
constexpr unsigned char kRedGif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00,
                                     0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00,
                                     0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};

// The six blocks a pixel each (3 x 2), lossless, as libwebp's encoder wrote them.
constexpr unsigned char kBlocksWebp[] = {
    0x52, 0x49, 0x46, 0x46, 0x32, 0x00, 0x00, 0x00, 0x57, 0x45, 0x42, 0x50, 0x56, 0x50, 0x38, 0x4C, 0x26,
    0x00, 0x00, 0x00, 0x2F, 0x02, 0x40, 0x00, 0x00, 0x2F, 0x20, 0x10, 0x48, 0xDA, 0x1F, 0x7A, 0x8D, 0xF9,
    0x17, 0x10, 0x14, 0xF9, 0x3F, 0xDA, 0xFC, 0x07, 0xB2, 0x45, 0xC2, 0x06, 0x05, 0x69, 0x1B, 0xB0, 0xB8,
    0x7B, 0x4E, 0x16, 0xD1, 0xFF, 0xB8, 0x16};

TEST(Resources, PicturesOfEveryOfferedKindAreRead) {
  ASSERT_TRUE(SDL_Init(SDL_INIT_VIDEO));
  struct Case {
    const char* file;
    std::string bytes;
    int width, height;
    std::vector<Swatch> swatches;
    int tolerance;  // JPEG keeps colours only near
  };
  const int side = 16;
  const std::vector<Swatch> blocks = BlockSwatches(side);
  const std::vector<Case> cases = {
      {"Logo.png", SavedBy(IMG_SavePNG_IO, side), 3 * side, 2 * side, blocks, 0},
      {"Photo.jpg", SavedBy(SaveJpg, side), 3 * side, 2 * side, blocks, 40},
      {"Photo.JPEG", SavedBy(SaveJpg, side), 3 * side, 2 * side, blocks, 40},
      {"Old.bmp", SavedBy(SDL_SaveBMP_IO, side), 3 * side, 2 * side, blocks, 0},
      {"App.ico", IcoBlocks(side), 3 * side, 2 * side, blocks, 0},
      {"Dot.gif", std::string(reinterpret_cast<const char*>(kRedGif), sizeof kRedGif), 1, 1, {{0, 0, 255, 0, 0}}, 0},
      {"Web.webp", std::string(reinterpret_cast<const char*>(kBlocksWebp), sizeof kBlocksWebp), 3, 2,
       BlockSwatches(1), 0},
      {"Sprite.tga", TgaBlocks(side), 3 * side, 2 * side, blocks, 0},
      {"Drawing.svg", SvgBlocks(side), 3 * side, 2 * side, blocks, 0},
  };
  const fs::path folder = fs::path(VX_BINARY_DIR) / "test-tmp" / "res-kinds";
  fs::create_directories(folder);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_FALSE(c.bytes.empty());
    const fs::path path = folder / c.file;
    std::ofstream(path, std::ios::binary).write(c.bytes.data(), static_cast<std::streamsize>(c.bytes.size()));
    std::string failure;
    SDL_Surface* s = vxHost_LoadImage(vx::U16(path.string()), &failure);
    ASSERT_NE(s, nullptr) << failure;
    EXPECT_EQ(s->w, c.width);
    EXPECT_EQ(s->h, c.height);
    for (const Swatch& w : c.swatches) {
      uint8_t r = 0, g = 0, b = 0, a = 0;
      ASSERT_TRUE(SDL_ReadSurfacePixel(s, w.x, w.y, &r, &g, &b, &a));
      EXPECT_NEAR(r, w.r, c.tolerance) << "at " << w.x << "," << w.y;
      EXPECT_NEAR(g, w.g, c.tolerance) << "at " << w.x << "," << w.y;
      EXPECT_NEAR(b, w.b, c.tolerance) << "at " << w.x << "," << w.y;
      EXPECT_EQ(a, 255) << "at " << w.x << "," << w.y;
    }
    SDL_DestroySurface(s);
  }
}

}  // namespace resource_image_test
