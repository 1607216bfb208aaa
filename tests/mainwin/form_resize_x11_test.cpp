// A window's Resize handler on a real X server with a window manager: it
// hears of each size the window's client area takes once, whether the size
// comes from the window manager maximizing the window while it is first
// shown or from the window being resized afterwards.
#include "x11_fixture.h"

#include <SDL3/SDL.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "vxControls/vxApp/vxForms.h"

namespace mwtest {
namespace form_resize_x11_test {

using Sizes = std::vector<std::pair<int32_t, int32_t>>;

Sizes g_reported;

void OnResize(VX_FORM*, int32_t width, int32_t height) { g_reported.emplace_back(width, height); }

class FormResizeX11 : public X11WindowTest {
 protected:
  void SetUp() override {
    X11WindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    if (access("/usr/bin/openbox", X_OK) != 0) VX_SKIP_FOR_TOOL("/usr/bin/openbox is not installed");
    g_reported.clear();
  }
  void TearDown() override {
    if (form) vxForm_Destroy(form);
    form = nullptr;
    X11WindowTest::TearDown();
  }
  // A 300 x 200 form in the window state STATE, shown, with the event loop
  // run until the window manager has had time to place it.
  void ShowForm(int32_t state) {
    form = vxForm_Create(u"Sized", 300, 200, nullptr, 1.0f);
    ASSERT_NE(form, nullptr);
    form->WindowState = state;
    vxForm_OnResize(form, OnResize);
    vxForm_Show(form);
    PumpFor(1500);
  }
  std::string WindowNumber() {
    const SDL_PropertiesID props = SDL_GetWindowProperties(form->Host->window);
    return std::to_string(SDL_GetNumberProperty(props, SDL_PROP_WINDOW_X11_WINDOW_NUMBER, 0));
  }
  Sizes ClientSize() { return {{form->Widget->width, form->Widget->height}}; }
  VX_FORM* form = nullptr;
};

TEST_F(FormResizeX11, AWindowShownMaximizedReportsTheScreenSizeOnce) {
  Create();
  ShowForm(VXFORM_STATE_MAXIMIZED);
  ASSERT_GT(form->Widget->width, 300) << "the window manager did not maximize the window";
  EXPECT_EQ(g_reported, ClientSize());
}

TEST_F(FormResizeX11, EachSizeOfAResizedWindowIsReportedOnce) {
  Create();
  ShowForm(VXFORM_STATE_NORMAL);
  EXPECT_EQ(g_reported, (Sizes{{300, 200}}));
  RunWhilePumping({"/usr/bin/xdotool", "windowsize", "--sync", WindowNumber(), "500", "400"});
  PumpFor(800);
  EXPECT_EQ(g_reported, (Sizes{{300, 200}, {500, 400}}));
  RunWhilePumping({"/usr/bin/xdotool", "windowsize", "--sync", WindowNumber(), "600", "300"});
  PumpFor(800);
  EXPECT_EQ(g_reported, (Sizes{{300, 200}, {500, 400}, {600, 300}}));
}

}  // namespace form_resize_x11_test
}  // namespace mwtest
