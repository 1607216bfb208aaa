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
// with an error: the blocking forms return at once with nothing chosen and
// keep SDL's reason, and the asynchronous form reports the failure through
// its procedure. A driver name SDL does not know stands for such a machine
// wherever the test runs, zenity installed or not.
TEST(FileDialogs, WithoutADialogServiceTheyFailCleanly) {
  SDL_SetHint(SDL_HINT_FILE_DIALOG_DRIVER, "none");
  ASSERT_TRUE(SDL_Init(SDL_INIT_VIDEO));
  VX_HOST* h = vxHost_Create(u"dialogs", 100, 100, u"", 1.0f);
  ASSERT_NE(h, nullptr);
  const Uint64 start = SDL_GetTicks();
  EXPECT_EQ(vxFileDialog_Open(h, u"Text|txt|All|*", u""), u"");
  EXPECT_NE(vxFileDialog_LastFailure().find(u"File dialog driver unsupported"), std::u16string::npos);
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
  // An owner that closed before the answer arrived is not handed on.
  static VX_HOST* seen;
  seen = h;
  called = false;
  VX_HOST* gone = vxHost_Create(u"gone", 100, 100, u"", 1.0f);
  vxFileDialog_Start(VX_DIALOG_OPEN, gone, u"", u"", false,
                     [](VX_HOST* owner, const std::vector<std::u16string>&, int32_t, bool, uint64_t) {
                       seen = owner;
                       called = true;
                     },
                     0, false);
  vxHost_Destroy(gone);
  for (int i = 0; i < 500 && !called; ++i) {
    vxHost_PumpEvents(h);
    SDL_Delay(10);
  }
  EXPECT_TRUE(called);
  EXPECT_EQ(seen, nullptr);
  vxHost_Destroy(h);
  SDL_ResetHint(SDL_HINT_FILE_DIALOG_DRIVER);
}
