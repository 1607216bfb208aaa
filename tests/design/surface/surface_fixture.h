// Shared set-up of the design surface tests: the control tests' window in
// the offscreen driver, whose root holds one surface that fills it,
// recorders for the surface's callbacks and hooks, and helpers
// that feed real SDL events through the queue.
#pragma once

#include <SDL3/SDL.h>
#include <SDL3_ttf/SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "design/formfile/formtoml.h"
#include "design/surface/surface.h"
#include "tests/support/sdl_events.h"
#include "tests/vxControls/vxControl/control_fixture.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxHost/vxScreenshot.h"

namespace surftest {

// One instance is the data pointer of both callbacks, so a test can compare texts and changes
// after the same action.
struct Recorder {
  std::vector<std::u16string> texts;  // every FormTextCallback
  int32_t changes = 0;                // ChangeCallback calls
};

// The view is copied into an owned string, so a recorded text stays readable after the callback
// returns.
inline void OnText(void* data, std::u16string_view text) { static_cast<Recorder*>(data)->texts.emplace_back(text); }
inline void OnChange(void* data) { ++static_cast<Recorder*>(data)->changes; }

class SurfaceTest : public ctltest::ControlTest {
 protected:
  // SDL's modifier state is global to the process, so it is cleared on both sides of a test to
  // keep a held key from leaking into the next one.
  void SetUp() override {
    ControlTest::SetUp();
    SDL_SetModState(SDL_KMOD_NONE);
  }
  void TearDown() override {
    SDL_SetModState(SDL_KMOD_NONE);
    // SurfaceWidget is null when the test never made a surface. The widgets go before the base
    // fixture tears down its own part.
    if (surface.SurfaceWidget) DestroySurfaceWidgets(&surface);
    ControlTest::TearDown();
  }

  // A window of w x h pixels whose whole client area is the surface.
  void MakeSurface(int32_t w = 800, int32_t h = 600, float scale = 1.0f) {
    if (scale == 1.0f) {
      host = MakeHost(w, h);
    } else {
      host = vxHost_Create(u"surface", w, h, u"mem:Inter-Regular.ttf", scale);
      ASSERT_NE(host, nullptr);
      vxHost_Show(host);
      vxHost_PumpEvents(host);
      // At another scale the root's real size replaces the requested one, so the bounds set below
      // still cover the whole client area.
      w = host->root->width;
      h = host->root->height;
    }
    ASSERT_NE(host, nullptr);
    InitDesignSurface(surface);
    ASSERT_TRUE(CreateSurfaceWidgets(&surface, vxHost_Root(host), 77));
    vxWidget_SetBounds(surface.SurfaceWidget, 0, 0, w, h);
    // The callbacks are attached only after the widgets exist, so rec counts nothing from their
    // creation.
    surface.FormTextData = &rec;
    surface.FormTextCallback = OnText;
    surface.ChangeData = &rec;
    surface.ChangeCallback = OnChange;
  }
  bool Load(std::u16string_view text) {
    // The result is kept first so that pending events are handled after a refused text too.
    const bool ok = LoadFormText(&surface, text);
    vxHost_PumpEvents(host);
    return ok;
  }

  // The reference points into the form and holds only until its controls change. An unknown name
  // yields a default control, so an expectation of a default value does not prove that the control
  // exists.
  const vx::FormControl& Control(std::u16string_view name) {
    static vx::FormControl none;
    const int32_t i = NamedList_IndexOf(surface.Form, name);
    return i >= 0 ? surface.Form.controls[static_cast<size_t>(i)] : none;
  }
  // The control's live widget in window pixels (the surface fills the window).
  VXRECT RectOf(std::u16string_view name) { return WidgetRectInCanvas(&surface, ControlWidget(&surface, name)); }

  void Pump() { vxHost_PumpEvents(host); }
  void MoveTo(float x, float y) {
    Push(sdltest::MotionEvent(host->windowId, x, y));
    Pump();
  }
  void Down(float x, float y, uint8_t button = SDL_BUTTON_LEFT, uint8_t clicks = 1) {
    Push(sdltest::ButtonEvent(host->windowId, true, button, x, y, clicks));
    Pump();
  }
  void Up(float x, float y, uint8_t button = SDL_BUTTON_LEFT) {
    Push(sdltest::ButtonEvent(host->windowId, false, button, x, y));
    Pump();
  }
  void Click(float x, float y, SDL_Keymod mod = SDL_KMOD_NONE) {
    // SDL's mouse events carry no modifiers, so the global state must stay set until all three
    // events have been pumped.
    SDL_SetModState(mod);
    MoveTo(x, y);
    Down(x, y);
    Up(x, y);
    SDL_SetModState(SDL_KMOD_NONE);
  }
  void Drag(float x0, float y0, float x1, float y1) {
    MoveTo(x0, y0);
    Down(x0, y0);
    // The midpoint gives two motions with the button held: a drag from (5, 5) to (45, 25) passes
    // through (25, 15).
    MoveTo((x0 + x1) / 2, (y0 + y1) / 2);
    MoveTo(x1, y1);
    Up(x1, y1);
  }
  void Key(SDL_Keycode key, SDL_Keymod mod = SDL_KMOD_NONE) {
    // The canvas gets the focus first so that the keys reach it whatever the test focused before.
    vxHost_SetFocus(host, surface.CanvasWidget);
    Push(sdltest::KeyEvent(host->windowId, true, key, mod));
    Push(sdltest::KeyEvent(host->windowId, false, key, mod));
    Pump();
  }
  void Shot(const std::string& name) {
    vxHost_Render(host, false);
    SDL_CreateDirectory("/tmp/surface");
    vxScreenshot_SaveHost(host, "/tmp/surface/" + name + ".png");
  }
  // The last text handed to the owner, read back.
  vx::FormDoc LastText() {
    vx::FormDoc doc;
    std::u16string error;
    EXPECT_FALSE(rec.texts.empty());
    if (!rec.texts.empty()) {
      EXPECT_TRUE(vx::ParseFormToml(rec.texts.back(), doc, error));
    }
    return doc;
  }

  VX_HOST* host = nullptr;
  DesignSurface surface;
  // The surface keeps this address as callback data; a test with its own receiver swaps the
  // pointers after MakeSurface.
  Recorder rec;
};

// A form text of the given controls tables.
inline std::u16string FormText(std::u16string_view controls, int32_t w = 400, int32_t h = 300) {
  return u"format = 1\n[form]\ncaption = \"Test\"\nwidth = " + vx::Utf16FromUtf8(std::to_string(w)) +
         u"\nheight = " + vx::Utf16FromUtf8(std::to_string(h)) + u"\n" + std::u16string(controls);
}

inline std::u16string ControlText(std::u16string_view name, std::u16string_view type, int32_t x, int32_t y,
                                  int32_t w, int32_t h, std::u16string_view extra = u"") {
  auto n = [](int32_t v) { return vx::Utf16FromUtf8(std::to_string(v)); };
  // The extra text comes last so that it may open a subtable such as [control.props]. It must end
  // in a line break, because the next control's header may follow directly. Names are inserted
  // without escaping.
  return u"[[control]]\nname = \"" + std::u16string(name) + u"\"\ntype = \"" + std::u16string(type) + u"\"\nx = " +
         n(x) + u"\ny = " + n(y) + u"\nw = " + n(w) + u"\nh = " + n(h) + u"\n" + std::u16string(extra);
}

}  // namespace surftest
