/*
 * Checks the built-in asset table directly, through lookup and raw bytes, and then through the
 * host, which opens fonts and an image under "mem:" names once the assets are registered.
 */
#include <SDL3/SDL.h>
#include <SDL3_ttf/SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>

#include "base/text.h"
#include "vxControls/vxAssets/vxAssets.h"
#include "vxControls/vxHost/vxResource.h"

TEST(Assets, TableHoldsTheToolkitsOwnFiles) {
  int32_t n = 0;
  const VX_ASSET* t = vxAssets_Table(&n);
  for (int32_t i = 0; i < n; ++i) {
    // Only fonts, pictures and licence texts: the toolkit carries no program's data.
    const std::string_view path = t[i].path;
    EXPECT_TRUE(path.starts_with("fonts/") || path.starts_with("icons/") || path.starts_with("licences/")) << path;
    EXPECT_GT(t[i].size, 0) << t[i].path;
    // Reads one byte past the stated size, so the data must hold size + 1 bytes and the size must
    // leave out the terminator.
    EXPECT_EQ(t[i].data[t[i].size], 0) << t[i].path;  // text assets end in a zero byte
  }
  auto starts = [](const VX_ASSET* a, std::string_view magic) {
    return std::string_view(reinterpret_cast<const char*>(a->data), magic.size()) == magic;
  };
  EXPECT_TRUE(starts(vxAssets_Find("fonts/NotoSansSC-vxEdit.otf"), "OTTO"));
  // The explicit length 4 matters: built from the bare literal, the view would stop at the leading
  // zero, be empty and match anything.
  EXPECT_TRUE(starts(vxAssets_Find("fonts/Inter-Regular.ttf"), std::string_view("\0\1\0\0", 4)));
  EXPECT_TRUE(starts(vxAssets_Find("fonts/Inter-Bold.ttf"), std::string_view("\0\1\0\0", 4)));
  EXPECT_TRUE(starts(vxAssets_Find("icons/vxedit.png"), "\x89PNG"));
  // Lookup is case-sensitive, so a capital F finds nothing.
  EXPECT_EQ(vxAssets_Find("Fonts/Inter-Regular.ttf"), nullptr);
  const VX_ASSET* sc = vxAssets_Find("licences/Scintilla.txt");
  const VX_ASSET* lx = vxAssets_Find("licences/Lexilla.txt");
  EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(sc->data), sc->size),
            std::string_view(reinterpret_cast<const char*>(lx->data), lx->size));
}

TEST(Assets, RegisteredFontsOpenWithoutFiles) {
  // An already running TTF library is reused; TTF_Init is called only when TTF_WasInit returns
  // zero.
  ASSERT_TRUE(TTF_WasInit() || TTF_Init());
  RegisterAssets();
  struct {
    std::string name;
    std::string family;
    uint32_t glyph;
  } cases[] = {
      {"mem:Inter-Regular.ttf", "Inter", 'A'},
      {"mem:Inter-Bold.ttf", "Inter", 'A'},
      {"mem:JetBrainsMono-Regular.ttf", "JetBrains Mono", 'A'},
      {"mem:QmIcons.ttf", "", 0xE824},                     // MoreHorizontal
      {"mem:NotoSansSC-vxEdit.otf", "", 0x8BBE},           // a character of the Chinese table
      {vx::U8(vxHost_FontDir()) + "Inter-Italic.ttf", "Inter", 'A'},  // the regular face
  };
  for (auto& c : cases) {
    TTF_Font* f = vxHost_CreateFont(c.name, 12, 0);
    ASSERT_NE(f, nullptr) << c.name;
    // An empty family in the table skips the name check for that row; the glyph check still runs.
    if (!c.family.empty()) {
      EXPECT_EQ(std::string(TTF_GetFontFamilyName(f)), c.family) << c.name;
    }
    EXPECT_TRUE(TTF_FontHasGlyph(f, c.glyph)) << c.name;
    std::string source;
    EXPECT_TRUE(vxHost_FontSource(f, &source, nullptr));
    // The source is the name asked for, not the face used: the Inter-Italic.ttf row must report
    // its own path although the regular face serves it.
    EXPECT_EQ(source, c.name);
    vxHost_CloseFont(f);
  }
  TTF_Font* italic = vxHost_CreateFont(vx::U8(vxHost_FontDir()) + "Inter-Italic.ttf", 12, 0);
  // A clear italic bit shows that the regular face answered for the italic path.
  EXPECT_FALSE(TTF_GetFontStyle(italic) & TTF_STYLE_ITALIC);
  vxHost_CloseFont(italic);
  EXPECT_TRUE(vxHost_HasResource("mem:vexa-mascot.png"));
  SDL_Surface* s = vxHost_LoadImage(u"mem:vexa-mascot.png");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 128);
  SDL_DestroySurface(s);
}
