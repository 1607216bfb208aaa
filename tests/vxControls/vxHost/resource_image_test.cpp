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

}  // namespace resource_image_test
