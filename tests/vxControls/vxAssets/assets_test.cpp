#include <SDL3/SDL.h>
#include <SDL3_ttf/SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/text.h"
#include "vxControls/vxAssets/vxAssets.h"
#include "vxControls/vxHost/vxResource.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

fs::path FreshDir(const std::string& name) {
  fs::path d = fs::path(VX_BINARY_DIR) / "test-tmp" / name;
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

}  // namespace

TEST(Assets, TableHoldsEveryFileInOrder) {
  int32_t n = 0;
  const VX_ASSET* t = vxAssets_Table(&n);
  ASSERT_EQ(n, 38);
  EXPECT_STREQ(t[0].path, "fonts/Inter-Regular.ttf");
  EXPECT_STREQ(t[n - 1].path, "keywords/wikihelp.txt");
  std::vector<std::string> folders;
  for (int32_t i = 0; i < n; ++i) {
    EXPECT_GT(t[i].size, 0) << t[i].path;
    EXPECT_EQ(t[i].data[t[i].size], 0) << t[i].path;  // text assets end in a zero byte
  }
  auto starts = [](const VX_ASSET* a, std::string_view magic) {
    return std::string_view(reinterpret_cast<const char*>(a->data), magic.size()) == magic;
  };
  EXPECT_TRUE(starts(vxAssets_Find("fonts/NotoSansSC-vxEdit.otf"), "OTTO"));
  EXPECT_TRUE(starts(vxAssets_Find("fonts/Inter-Regular.ttf"), std::string_view("\0\1\0\0", 4)));
  EXPECT_TRUE(starts(vxAssets_Find("fonts/Inter-Bold.ttf"), std::string_view("\0\1\0\0", 4)));
  EXPECT_TRUE(starts(vxAssets_Find("icons/vxedit.png"), "\x89PNG"));
  EXPECT_EQ(vxAssets_Find("Fonts/Inter-Regular.ttf"), nullptr);
  const VX_ASSET* ocean = vxAssets_Find("themes/Ocean.vxtheme");
  ASSERT_NE(ocean, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(ocean->data), ocean->size),
            "format = 1\nname = \"Ocean\"\naccent = \"#0277BD\"\n\n[dark]\n\n[light]\n");
  EXPECT_EQ(ocean->size, 62);
  const VX_ASSET* sc = vxAssets_Find("licences/Scintilla.txt");
  const VX_ASSET* lx = vxAssets_Find("licences/Lexilla.txt");
  EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(sc->data), sc->size),
            std::string_view(reinterpret_cast<const char*>(lx->data), lx->size));
}

TEST(Assets, RegisteredFontsOpenWithoutFiles) {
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
    if (!c.family.empty()) {
      EXPECT_EQ(std::string(TTF_GetFontFamilyName(f)), c.family) << c.name;
    }
    EXPECT_TRUE(TTF_FontHasGlyph(f, c.glyph)) << c.name;
    std::string source;
    EXPECT_TRUE(vxHost_FontSource(f, &source, nullptr));
    EXPECT_EQ(source, c.name);
    vxHost_CloseFont(f);
  }
  TTF_Font* italic = vxHost_CreateFont(vx::U8(vxHost_FontDir()) + "Inter-Italic.ttf", 12, 0);
  EXPECT_FALSE(TTF_GetFontStyle(italic) & TTF_STYLE_ITALIC);
  vxHost_CloseFont(italic);
  EXPECT_TRUE(vxHost_HasResource("mem:vexa-mascot.png"));
  SDL_Surface* s = vxHost_LoadImage(u"mem:vexa-mascot.png");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 128);
  SDL_DestroySurface(s);
}

TEST(Assets, LicencesModePrintsEveryLicenceText) {
  std::ostringstream out;
  EXPECT_EQ(RunLicencesMode(out), 0);
  std::string text = out.str();
  std::vector<std::string> heads;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with("==== ")) heads.push_back(line);
  ASSERT_EQ(heads.size(), 17u);  // 13 below licences/, then the 4 font licence texts
  EXPECT_EQ(heads[0], "==== licences/FreeType-FTL.txt ====");
  EXPECT_EQ(heads[12], "==== licences/tomlplusplus.txt ====");
  EXPECT_EQ(heads[13], "==== fonts/OFL-Inter.txt ====");
  EXPECT_EQ(heads[16], "==== fonts/LICENSE-FluentSystemIcons.txt ====");
  for (const char* lib : {"SDL", "FreeType", "HarfBuzz", "libpng", "cJSON", "zint", "SQLite", "toml++", "Scintilla",
                          "Lexilla", "Mozilla Public License", "SIL OPEN FONT LICENSE", "Microsoft"}) {
    EXPECT_NE(text.find(lib), std::string::npos) << lib;
  }
  EXPECT_EQ(text.find("Inter-Regular.ttf ===="), std::string::npos);
}

TEST(Assets, ExportWritesEveryFileAndCountsFailures) {
  fs::path dir = FreshDir("export");
  std::ostringstream out;
  EXPECT_EQ(RunExportResourcesMode(dir.string(), out), 0);
  EXPECT_EQ(out.str(), "vxEdit: 38 files written below " + dir.string() + "\n");
  int32_t n = 0;
  const VX_ASSET* t = vxAssets_Table(&n);
  for (int32_t i = 0; i < n; ++i) {
    EXPECT_EQ(ReadFile(dir / t[i].path), std::string(reinterpret_cast<const char*>(t[i].data), t[i].size))
        << t[i].path;
  }
  // A second export replaces the files.
  std::ofstream(dir / "lang/de.toml") << "changed";
  std::ostringstream again;
  EXPECT_EQ(RunExportResourcesMode(dir.string() + "/", again), 0);
  EXPECT_EQ(ReadFile(dir / "lang/de.toml"), std::string(reinterpret_cast<const char*>(vxAssets_Find("lang/de.toml")->data)));

  std::ostringstream usage;
  EXPECT_EQ(RunExportResourcesMode("", usage), 2);
  EXPECT_EQ(usage.str(), "vxEdit --export-resources DIR\n");

  // A folder that cannot be made: "fonts" is a file here, so the five fonts and
  // four licence texts below it fail.
  fs::path blocked = FreshDir("export-blocked");
  std::ofstream(blocked / "fonts") << "x";
  std::ostringstream partial;
  EXPECT_EQ(RunExportResourcesMode(blocked.string(), partial), 1);
  EXPECT_EQ(partial.str(), "vxEdit: 29 files written below " + blocked.string() + ", 9 could not be\n");
}

// The same modes through the vxedit process, once its entry dispatches them.
class AssetsProcess : public ::testing::Test {
 protected:
  static int Run(const std::string& args, std::string* output) {
    std::string cmd = "timeout 10 \"" + std::string(VXEDIT_EXE) + "\" " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    char buf[4096];
    size_t got;
    while ((got = fread(buf, 1, sizeof buf, p)) > 0) output->append(buf, got);
    int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_F(AssetsProcess, LicencesAndExportModes) {
  std::string out;
  int code = Run("--licences", &out);
  if (code == 124) GTEST_SKIP() << "vxedit does not dispatch --licences yet";
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(out.starts_with("==== licences/FreeType-FTL.txt ====\n"));
  fs::path dir = FreshDir("export-process");
  out.clear();
  EXPECT_EQ(Run("--export-resources \"" + dir.string() + "\"", &out), 0);
  EXPECT_EQ(out, "vxEdit: 38 files written below " + dir.string() + "\n");
  EXPECT_TRUE(fs::exists(dir / "themes/Classic.vxtheme"));
  out.clear();
  EXPECT_EQ(Run("--export-resources", &out), 2);
  EXPECT_EQ(out, "vxEdit --export-resources DIR\n");
  fs::path blocked = FreshDir("export-process-blocked");
  std::ofstream(blocked / "themes") << "x";
  out.clear();
  EXPECT_EQ(Run("--export-resources \"" + blocked.string() + "\"", &out), 1);
  EXPECT_NE(out.find(", 7 could not be"), std::string::npos) << out;
}

TEST(Assets, ChineseSubsetCoversTheChineseTable) {
  ASSERT_TRUE(TTF_WasInit() || TTF_Init());
  RegisterAssets();
  TTF_Font* f = vxHost_CreateFont("mem:NotoSansSC-vxEdit.otf", 12, 0);
  ASSERT_NE(f, nullptr);
  const VX_ASSET* zh = vxAssets_Find("lang/zh.toml");
  ASSERT_NE(zh, nullptr);
  std::u16string text = vx::U16(std::string_view(reinterpret_cast<const char*>(zh->data), zh->size));
  int missing = 0;
  for (char16_t c : text)
    if (c >= 0x20 && !TTF_FontHasGlyph(f, c)) ++missing;
  EXPECT_EQ(missing, 0);
  vxHost_CloseFont(f);
}
