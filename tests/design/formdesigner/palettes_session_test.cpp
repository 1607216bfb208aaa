// The form palettes in the main window: beside the first form opened, hidden
// for a text document, their keys reaching the window, and their placement
// in the session's [designer] table, written in its fixed order and only
// when it holds something, read back at the next start, where a floating
// palette is built floating at its place when the first form is shown.
#include <gtest/gtest.h>

#include <string>

#include "design/formdesigner/palettes.h"
#include "design/surface/surface.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/session.h"
#include "mainwin/settings_apply.h"
#include "tests/mainwin/mw_fixture.h"
#include "vxControls/vxListTree/vxListTree.h"

namespace palettes_session_test {

class PalettesSession : public mwtest::MainWindowTest {
 protected:
  // The window with a bare surface attached and the Toolbox floating; its window.
  VX_FORM* FloatToolbox() {
    Create();
    InitDesignSurface(surface);
    window.FormPalettes.Palettes[0].Floating = 1;
    vx::AttachSurface(window.FormPalettes, &surface);
    vx::ShowPalettes(window.FormPalettes, true);
    Pump();
    return window.FormPalettes.Palettes[0].FloatForm;
  }
  DesignSurface surface;
};

TEST_F(PalettesSession, TheFirstFormShowsBothPalettesDockedAroundItsSurface) {
  const std::string path = WriteFile(
      "F/frmA.vxform",
      "format = 1\n\n[form]\ncaption = \"A\"\nwidth = 300\nheight = 200\n\n"
      "[[control]]\nname = \"btnOK\"\ntype = \"Button\"\nx = 10\ny = 10\nw = 80\nh = 24\n");
  Create();
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(path)));
  Pump();
  vx::EditBuffer* form = vx::FindOpenBuffer(window, vx::U16(path));
  ASSERT_NE(form, nullptr);
  DesignSurface* s = form->FormDesigner;
  ASSERT_NE(s, nullptr) << vx::U8(window.StatusMessage);
  vx::FormPalettes& p = window.FormPalettes;
  EXPECT_EQ(p.Surface, s);
  EXPECT_TRUE(p.Shown);
  VX_WIDGET* left = p.Palettes[0].Panel;
  VX_WIDGET* right = p.Palettes[1].Panel;
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(left->width, 170);
  EXPECT_EQ(right->width, 290);
  EXPECT_EQ(right->x + right->width, Client()->width);
  EXPECT_EQ(s->SurfaceWidget->x, left->x + 170 + 5);
  EXPECT_EQ(s->SurfaceWidget->x + s->SurfaceWidget->width, p.RightSplitter->x);
  // The object tree and the inspector show the form.
  EXPECT_EQ(vxListTree_GetItemText(p.ObjectTree, 1), u"btnOK");
  EXPECT_EQ(p.Rows.front().Key, u"@Caption");
  Shot("palettes_main_window");
  vxScreenshot_SaveHost(Host(), "/tmp/palettes/palettes_main_window.png");
}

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

// A floating Toolbox kept at a place that no display shows any more (the
// monitor it was on unplugged) opens in sight, at the size a first float
// gives it; one kept on a display keeps its size.
TEST_F(PalettesSession, AFloatingPaletteKeptOffEveryDisplayOpensInSight) {
  struct Case {
    int32_t x, y;
    bool kept;
  };
  for (const Case& c : {Case{60000, 60000, false}, Case{-60000, 40, false}, Case{40, 50, true}}) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    Create();
    vx::FormPalettes& p = window.FormPalettes;
    p.Palettes[0].Floating = 1;
    p.Palettes[0].FloatX = c.x;
    p.Palettes[0].FloatY = c.y;
    p.Palettes[0].FloatW = 180;
    p.Palettes[0].FloatH = 400;
    vx::SaveWindowSession(window);
    Destroy();

    vx::InitMainWindowRecord(window);
    Create();
    vx::RestoreWindowSession(window, false);
    InitDesignSurface(surface);
    vx::AttachSurface(window.FormPalettes, &surface);
    Pump();
    VX_FORM* floating = window.FormPalettes.Palettes[0].FloatForm;
    ASSERT_NE(floating, nullptr);
    SDL_Window* sdl = vxForm_Host(floating)->window;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(sdl, &x, &y);
    SDL_GetWindowSize(sdl, &w, &h);
    EXPECT_TRUE(vx::IsOnSomeDisplay(x, y, w)) << x << "," << y;
    EXPECT_EQ(w, c.kept ? 180 : 170);
    EXPECT_EQ(h, c.kept ? 400 : 480);
    vx::AttachSurface(window.FormPalettes, nullptr);
    Destroy();
    vx::InitMainWindowRecord(window);
  }
}

TEST_F(PalettesSession, KeysInAFloatingPaletteReachTheWindowsShortcuts) {
  VX_FORM* floating = FloatToolbox();
  ASSERT_NE(floating, nullptr);
  const int64_t picker = window.OpenPickerKind;
  VX_HOST* host = vxForm_Host(floating);
  for (bool down : {true, false}) {
    SDL_Event e = sdltest::KeyEvent(host->windowId, down, SDLK_N, SDL_KMOD_LCTRL);
    e.key.scancode = SDL_SCANCODE_N;
    Push(e);
  }
  Pump();
  // FileNew's shortcut opened the new-item picker.
  EXPECT_NE(window.OpenPickerKind, picker);
}

TEST_F(PalettesSession, ATextDocumentHidesAFloatingPaletteWithoutClosingIt) {
  VX_FORM* floating = FloatToolbox();
  ASSERT_NE(floating, nullptr);
  // The window's layout finds no form in the active pane.
  vx::LayoutMainWindow(window);
  EXPECT_EQ(window.FormPalettes.Surface, nullptr);
  EXPECT_FALSE(window.FormPalettes.Shown);
  EXPECT_EQ(window.FormPalettes.Palettes[0].FloatForm, floating);
  EXPECT_NE(SDL_GetWindowFlags(vxForm_Host(floating)->window) & SDL_WINDOW_HIDDEN, 0u);
}

}  // namespace palettes_session_test
