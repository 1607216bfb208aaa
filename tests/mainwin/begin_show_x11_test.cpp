// A main window begun to show before its contents are built (the start maps
// it while the files open) comes up on the X server before its first frame,
// and the show that follows finishes it as a window shown the usual way.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/mainwin/x11_fixture.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"

namespace begin_show_x11_test {

class BeginShow : public mwtest::X11WindowTest {
 protected:
  void TearDown() override {
    // Owned forms first: their owner's end would free them.
    for (auto f = forms_.rbegin(); f != forms_.rend(); ++f) vxForm_Destroy(*f);
    mwtest::X11WindowTest::TearDown();
  }
  VX_FORM* NewForm(VX_FORM* owner = nullptr) {
    VX_FORM* f = vxForm_Create(u"Begun", 320, 200, owner, 1.0f);
    if (f) forms_.push_back(f);
    return f;
  }
  // Whether the X server shows the host's window, as its own tool reads it.
  static bool Viewable(VX_HOST* host) {
    const auto id = SDL_GetNumberProperty(SDL_GetWindowProperties(host->window), SDL_PROP_WINDOW_X11_WINDOW_NUMBER, 0);
    const std::string info = mwtest::PrivateDisplay::Output("xwininfo -id " + std::to_string(id));
    return info.find("Map State: IsViewable") != std::string::npos;
  }

  std::vector<VX_FORM*> forms_;
};

TEST_F(BeginShow, TheWindowMapsBeforeItsFirstFrameAndTheShowFinishesIt) {
  VX_FORM* form = NewForm();
  ASSERT_NE(form, nullptr);
  VX_HOST* host = vxForm_Host(form);
  ASSERT_TRUE(vxHost_BeginShow(host));
  // Once: the window is being shown already.
  EXPECT_FALSE(vxHost_BeginShow(host));
  // Shown by the system with no frame drawn yet and no event handled.
  ASSERT_TRUE(mwtest::PrivateDisplay::PollFor(10000, [&] { return Viewable(host); }));
  EXPECT_EQ(host->framesPresented, 0);
  vxForm_Show(form);
  EXPECT_FALSE(SDL_GetWindowFlags(host->window) & SDL_WINDOW_HIDDEN);
  EXPECT_TRUE(PumpUntil([&] { return host->framesPresented > 0; }, 10000));
  // Hidden and shown again the usual way, it is still the toolkit's window.
  vxHost_Hide(host);
  EXPECT_TRUE(SDL_GetWindowFlags(host->window) & SDL_WINDOW_HIDDEN);
  vxHost_Show(host);
  EXPECT_TRUE(mwtest::PrivateDisplay::PollFor(10000, [&] { return Viewable(host); }));
}

TEST_F(BeginShow, OnlyAHiddenMainWindowIsBegunEarly) {
  VX_FORM* shown = NewForm();
  ASSERT_NE(shown, nullptr);
  vxForm_Show(shown);
  VX_FORM* dialog = NewForm(shown);
  ASSERT_NE(dialog, nullptr);
  struct Case {
    const char* what;
    VX_HOST* host;
  } cases[] = {
      {"no host", nullptr},
      {"a main window shown already", vxForm_Host(shown)},
      {"a dialog", vxForm_Host(dialog)},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(vxHost_BeginShow(c.host)) << c.what;
  }
  EXPECT_TRUE(SDL_GetWindowFlags(vxForm_Host(dialog)->window) & SDL_WINDOW_HIDDEN);
  EXPECT_FALSE(Viewable(vxForm_Host(dialog)));
}

}  // namespace begin_show_x11_test

