// What the window shows while controls are dragged and after they land: a
// frame during the move must match the same moment painted whole (nothing
// left behind where the controls were, nothing missing where they are),
// however far the move has gone, and the frame after the drop must match
// the dropped form loaded afresh.
#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/design/surface/surface_fixture.h"

namespace surface_drag_paint_test {

using surftest::ControlText;
using surftest::FormText;

class SurfaceDragPaint : public surftest::SurfaceTest {
 protected:
  // The frame the host paints now.
  std::vector<uint32_t> Frame() {
    SDL_Surface* shot = vxScreenshot_Capture(host);
    std::vector<uint32_t> pixels;
    if (!shot) return pixels;
    for (int32_t y = 0; y < shot->h; ++y)
      for (int32_t x = 0; x < shot->w; ++x) pixels.push_back(vxScreenshot_Pixel(shot, x, y) & 0xFFFFFF);
    SDL_DestroySurface(shot);
    return pixels;
  }
  // A second window alike whose surface paints the dragged form whole.
  void MakeWholeSurface(float scale) {
    other = vxHost_Create(u"whole", 800, 600, u"mem:Inter-Regular.ttf", scale);
    ASSERT_NE(other, nullptr);
    vxHost_Show(other);
    vxHost_PumpEvents(other);
    InitDesignSurface(whole);
    ASSERT_TRUE(CreateSurfaceWidgets(&whole, vxHost_Root(other), 77));
    vxWidget_SetBounds(whole.SurfaceWidget, 0, 0, other->root->width, other->root->height);
  }
  void DestroyWholeSurface() {
    DestroySurfaceWidgets(&whole);
    vxHost_Destroy(other);
    other = nullptr;
  }
  // The form with the controls where they are now and the same selection,
  // painted whole.
  std::vector<uint32_t> WholeFrame() {
    EXPECT_TRUE(LoadFormText(&whole, vx::WriteFormToml(surface.Form)));
    whole.Selection = surface.Selection;
    std::swap(host, other);
    std::vector<uint32_t> pixels = Frame();
    std::swap(host, other);
    return pixels;
  }

  VX_HOST* other = nullptr;
  DesignSurface whole;

  // "" when alike, else how many pixels differ and where the first is.
  std::string Difference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    if (a.empty() || a.size() != b.size())
      return "frames of different sizes: " + std::to_string(a.size()) + ", " + std::to_string(b.size());
    int32_t count = 0;
    size_t first = 0;
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i] != b[i] && count++ == 0) first = i;
    if (count == 0) return "";
    const int32_t w = host->root->width;
    return std::to_string(count) + " pixels differ, the first at (" + std::to_string(first % w) + ", " +
           std::to_string(first / w) + ")";
  }
};

struct DragCase {
  const char* what;
  float scale;
  std::vector<std::u16string> selection;  // the primary first; the press lands on it
  int32_t dx, dy;                         // pixels of the whole move
};

// Controls listed after the ones they pass over, so that they lie above
// them at rest as well; a panel with a child, a child moved inside its
// panel, a text box that stays where a moving one passes, and a button on
// the page of a tab control that is not shown.
std::u16string DragForm() {
  return FormText(ControlText(u"under", u"TextBox", 150, 40, 120, 24) +
                      ControlText(u"tabs", u"TabControl", 260, 200, 130, 90, u"pages = [\"One\", \"Two\"]\n") +
                      ControlText(u"hidden", u"Button", 5, 5, 60, 24, u"parent = \"tabs\"\npage = 1\n") +
                      ControlText(u"box", u"Panel", 20, 120, 200, 140) +
                      ControlText(u"inner", u"Button", 10, 10, 80, 24, u"parent = \"box\"\n") +
                      ControlText(u"label", u"Label", 40, 20, 90, 20, u"[control.props]\nText = \"Moving\"\n") +
                      ControlText(u"check", u"CheckBox", 40, 60, 100, 24, u"[control.props]\nText = \"Check\"\n") +
                      ControlText(u"go", u"Button", 300, 150, 80, 30, u"[control.props]\nText = \"Go\"\n"),
                  400, 300);
}

TEST_F(SurfaceDragPaint, FramesWhileMovingMatchTheFormPaintedWhole) {
  const DragCase cases[] = {
      {"two controls over another and the grid", 1.0f, {u"label", u"check"}, 130, 30},
      {"a button back over the empty form", 1.0f, {u"go"}, -200, -100},
      {"a panel with its child", 1.0f, {u"box"}, 60, 20},
      {"a child inside its panel", 1.0f, {u"inner"}, 150, 70},
      {"two controls at scale 1.75", 1.75f, {u"label", u"check"}, 170, 40},
      {"a control on a page not shown goes along unseen", 1.0f, {u"go", u"hidden"}, -100, -60},
  };
  for (const DragCase& c : cases) {
    SCOPED_TRACE(c.what);
    MakeSurface(800, 600, c.scale);
    MakeWholeSurface(c.scale);
    ASSERT_TRUE(Load(DragForm()));
    surface.Selection = c.selection;
    const VXRECT r = RectOf(c.selection[0]);
    const float x0 = static_cast<float>(r.left + 5), y0 = static_cast<float>(r.top + 5);
    MoveTo(x0, y0);
    Down(x0, y0);
    // The first step makes the layer, the later ones reuse it.
    for (int32_t step = 1; step <= 3; ++step) {
      MoveTo(x0 + static_cast<float>(c.dx * step / 3), y0 + static_cast<float>(c.dy * step / 3));
      ASSERT_EQ(surface.Gesture, 2);
      const std::vector<uint32_t> moving = Frame();
      EXPECT_EQ(Difference(moving, WholeFrame()), "") << "step " << step;
    }
    Up(x0 + static_cast<float>(c.dx), y0 + static_cast<float>(c.dy));
    const std::vector<uint32_t> dropped = Frame();
    ASSERT_FALSE(rec.texts.empty());
    const std::u16string text = rec.texts.back();
    ASSERT_TRUE(Load(text));
    EXPECT_EQ(Difference(dropped, Frame()), "") << "after the drop";
    DestroyWholeSurface();
    DestroySurfaceWidgets(&surface);
    vxHost_Destroy(host);
    host = nullptr;
    rec = surftest::Recorder{};
  }
}

}  // namespace surface_drag_paint_test
