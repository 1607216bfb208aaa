// The form palettes' placement in the session's [designer] table: written
// from the main window's palettes in its fixed order and only when it holds
// something, read back into the palettes at the next start, where a floating
// palette is built floating at its place when the first form is shown.
#include <gtest/gtest.h>

#include <string>

#include "design/formdesigner/palettes.h"
#include "design/surface/surface.h"
#include "mainwin/session.h"
#include "mainwin/settings_apply.h"
#include "tests/mainwin/mw_fixture.h"

namespace {

class PalettesSession : public mwtest::MainWindowTest {};

TEST_F(PalettesSession, NothingToKeepWritesNoDesignerTable) {
  Create();
  vx::SaveWindowSession(window);
  EXPECT_EQ(ReadFile(vx::SessionFilePath(window)).find("[designer]"), std::string::npos);
}

TEST_F(PalettesSession, TheDesignerTableRoundTrips) {
  Create();
  vx::FormPalettes& p = window.FormPalettes;
  p.Palettes[0].Floating = 1;
  p.Palettes[0].FloatX = 40;
  p.Palettes[0].FloatY = 50;
  p.Palettes[0].FloatW = 180;
  p.Palettes[0].FloatH = 400;
  p.ToolboxWidth = 150;
  p.PropertiesWidth = 310;
  p.Palettes[0].SplitRatio = 450;
  p.Palettes[1].SplitRatio = 1;
  vx::SaveWindowSession(window);
  const std::string text = ReadFile(vx::SessionFilePath(window));
  const size_t at = text.find("[designer]");
  ASSERT_NE(at, std::string::npos) << text;
  // Every key, in this order.
  const char* keys[] = {"toolbox_float = true", "toolbox_x = 40",      "toolbox_y = 50",      "toolbox_w = 180",
                        "toolbox_h = 400",      "properties_float = false", "properties_x = 0", "properties_y = 0",
                        "properties_w = 0",     "properties_h = 0",    "toolbox_cx = 150",    "properties_cx = 310",
                        "toolbox_split = 450",  "properties_split = 1"};
  size_t from = at;
  for (const char* key : keys) {
    const size_t found = text.find(key, from);
    ASSERT_NE(found, std::string::npos) << key << "\n" << text.substr(at);
    from = found;
  }
  Destroy();

  vx::InitMainWindowRecord(window);
  Create();
  vx::RestoreWindowSession(window, false);
  const vx::FormPalettes& q = window.FormPalettes;
  EXPECT_TRUE(q.Palettes[0].Floating);
  EXPECT_EQ(q.Palettes[0].FloatX, 40);
  EXPECT_EQ(q.Palettes[0].FloatW, 180);
  EXPECT_EQ(q.Palettes[0].FloatH, 400);
  EXPECT_FALSE(q.Palettes[1].Floating);
  EXPECT_EQ(q.ToolboxWidth, 150);
  EXPECT_EQ(q.PropertiesWidth, 310);
  EXPECT_EQ(q.Palettes[0].SplitRatio, 450);
  EXPECT_EQ(q.Palettes[1].SplitRatio, 1);
  // Nothing is built before a form is shown; then the Toolbox floats at its size.
  EXPECT_EQ(q.Palettes[0].Panel, nullptr);
  DesignSurface surface;
  InitDesignSurface(surface);
  vx::AttachSurface(window.FormPalettes, &surface);
  Pump();
  ASSERT_NE(q.Palettes[0].FloatForm, nullptr);
  int w = 0, h = 0;
  SDL_GetWindowSize(vxForm_Host(q.Palettes[0].FloatForm)->window, &w, &h);
  EXPECT_EQ(w, 180);
  EXPECT_EQ(h, 400);
  vx::AttachSurface(window.FormPalettes, nullptr);
}

}  // namespace
