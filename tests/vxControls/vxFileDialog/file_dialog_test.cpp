#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "vxControls/vxFileDialog/vxFileDialog.h"
#include "vxControls/vxHost/vxHost.h"

TEST(FileDialogFilters, ParsesPairsIntoSdlPatterns) {
  struct Case {
    std::u16string text;
    std::vector<std::pair<std::string, std::string>> filters;
  } cases[] = {
      {u"Pictures|*.png; *.JPG;.gif", {{"Pictures", "png;JPG;gif"}}},
      {u"TOML|toml|All files|*.*", {{"TOML", "toml"}, {"All files", "*"}}},
      {u"Empty||Text|txt|Dangling", {{"Text", "txt"}}},
      {u"Any|*", {{"Any", "*"}}},
      {u"NoPatterns", {}},
      {u"", {}},
  };
  for (auto& c : cases) {
    auto got = vxFileDialog_ParseFilters(c.text);
    ASSERT_EQ(got.size(), c.filters.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].name, c.filters[i].first);
      EXPECT_EQ(got[i].pattern, c.filters[i].second);
    }
  }
  std::u16string many;
  for (int i = 0; i < 20; ++i) many += u"F|x" + std::u16string(1, static_cast<char16_t>(u'a' + i)) + u"|";
  EXPECT_EQ(vxFileDialog_ParseFilters(many).size(), 16u);
}

// Without a dialog service (no desktop portal, no helper program) SDL answers
// with an error: the blocking forms return at once with nothing chosen, and the
// asynchronous form reports the failure through its procedure.
TEST(FileDialogs, WithoutADialogServiceTheyFailCleanly) {
  if (SDL_getenv("DBUS_SESSION_BUS_ADDRESS") || std::system("command -v zenity >/dev/null 2>&1") == 0) {
    GTEST_SKIP() << "a dialog service is present: a real dialog would wait for a person";
  }
  ASSERT_TRUE(SDL_Init(SDL_INIT_VIDEO));
  VX_HOST* h = vxHost_Create(u"dialogs", 100, 100, u"", 1.0f);
  ASSERT_NE(h, nullptr);
  const Uint64 start = SDL_GetTicks();
  EXPECT_EQ(vxFileDialog_Open(h, u"Text|txt|All|*", u""), u"");
  EXPECT_EQ(vxFileDialog_Save(h, u"Text|txt", u"/tmp"), u"");
  std::vector<std::u16string> paths{u"stale"};
  EXPECT_FALSE(vxFileDialog_Run(VX_DIALOG_FOLDER, h, u"ignored|x", u"", true, paths));
  EXPECT_TRUE(paths.empty());
  EXPECT_LT(SDL_GetTicks() - start, 20000u);
  static bool called, failed;
  called = failed = false;
  vxFileDialog_Start(VX_DIALOG_OPEN, h, u"", u"", true,
                     [](VX_HOST*, const std::vector<std::u16string>& p, int32_t, bool f, uint64_t user) {
                       called = user == 77 && p.empty();
                       failed = f;
                     },
                     77, false);
  for (int i = 0; i < 500 && !called; ++i) {
    vxHost_PumpEvents(h);
    SDL_Delay(10);
  }
  EXPECT_TRUE(called);
  EXPECT_TRUE(failed);
  vxHost_Destroy(h);
}
