// ColorPicker: palettes and the colour step, the popup's size, and the modal
// loop driven by real SDL events queued when the popup opens (Return in the
// Red field, clicks and double clicks on cells and rows, drags, typing into
// the fields, Escape), a press outside that cancels while the host's closing
// of all popups leaves it open, and a picker destroyed during its own loop.
#include <functional>
#include <string>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "vxControls/vxColorPicker/vxColorPicker.h"
#include "vxControls/vxComboBox/vxComboBox.h"
#include "vxControls/vxHost/vxVirtual.h"

namespace ctltest {
namespace colorpicker_test {

std::vector<std::string> g_log;
void OnColor(VX_WIDGET*, uint32_t c, uint8_t a, int32_t phase) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%08X/%u/%d", c, a, phase);
  g_log.push_back(buf);
}

// Steps run inside the modal loop: each queued user event runs the next one.
uint32_t g_stepType = 0;
std::vector<std::function<void()>> g_steps;
size_t g_nextStep = 0;
bool StepFilter(SDL_Event* e) {
  if (g_stepType == 0 || e->type != g_stepType) return false;
  if (g_nextStep < g_steps.size()) g_steps[g_nextStep++]();
  return true;
}
void QueueStep() {
  SDL_Event e{};
  e.type = g_stepType;
  SDL_PushEvent(&e);
}

VX_HOST* g_host = nullptr;
VX_WIDGET* g_picker = nullptr;

class ColorPickers : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    g_log.clear();
    g_steps.clear();
    g_nextStep = 0;
    if (!UseInWindowPopups()) GTEST_SKIP() << "needs a process of its own (in-window popups)";
    vxVirtual_InitModule();
    if (g_stepType == 0) g_stepType = SDL_RegisterEvents(1);
    vxHost_AddEventFilter(StepFilter);
  }
  VX_WIDGET* Make(VX_HOST* h) {
    g_host = h;
    g_picker = vxColorPicker_Create(vxHost_Root(h), 40);
    vxColorPicker_SetColorChangedCallback(g_picker, OnColor);
    vxColorPicker_SetOpenCallback(g_picker, [](VX_WIDGET*, VX_HOST*) { QueueStep(); });
    return g_picker;
  }
  static VXCOLORPICKER_STATE* S(VX_WIDGET* cp) { return static_cast<VXCOLORPICKER_STATE*>(cp->state); }
  // Window point of a rectangle's middle on the open surface.
  static void At(const VXRECT& r, float* x, float* y) {
    VXCOLORPICKER_STATE* s = S(g_picker);
    *x = static_cast<float>(s->popup->x + (r.left + r.right) / 2);
    *y = static_cast<float>(s->popup->y + (r.top + r.bottom) / 2);
  }
  static void PushKey(SDL_Keycode k, SDL_Keymod mod = SDL_KMOD_NONE) {
    sdltest::Push(sdltest::KeyEvent(g_host->windowId, true, k, mod));
    sdltest::Push(sdltest::KeyEvent(g_host->windowId, false, k, mod));
  }
  static void PushClick(float x, float y, uint8_t clicks = 1) {
    sdltest::Push(sdltest::MotionEvent(g_host->windowId, x, y));
    sdltest::Push(sdltest::ButtonEvent(g_host->windowId, true, SDL_BUTTON_LEFT, x, y, clicks));
    sdltest::Push(sdltest::ButtonEvent(g_host->windowId, false, SDL_BUTTON_LEFT, x, y, clicks));
  }
  static VXRECT CellRect(int32_t cell) {
    VXCOLORPICKER_STATE* s = S(g_picker);
    const int32_t col = cell % s->cols, row = cell / s->cols;
    return VXRECT{s->matrixRect.left + s->cx * col, s->matrixRect.top + s->cy * row,
                  s->matrixRect.left + s->cx * (col + 1), s->matrixRect.top + s->cy * (row + 1)};
  }
};

TEST_F(ColorPickers, PalettesColourStepAndSize) {
  VX_HOST* h = MakeHost(700, 600);
  VX_WIDGET* cp = Make(h);
  EXPECT_FALSE(cp->visible);
  int32_t w = 0, hh = 0;
  vxColorPicker_GetPreferredSize(cp, &w, &hh);
  EXPECT_EQ(hh, 496);
  VXCOLORPICKER_STATE* s = S(cp);
  int32_t tabs = 0;
  for (const VXRECT& r : s->tabRects) tabs += vxRect_Width(&r);
  EXPECT_EQ(w, std::max(306, tabs) + 16);
  vxColorPicker_ShowAlpha(cp, false);
  vxColorPicker_GetPreferredSize(cp, nullptr, &hh);
  EXPECT_EQ(hh, 496);  // the preview column still sets the height
  // Initial and current colour.
  vxColorPicker_SetColor(cp, 0x00123456, 128, false);
  uint32_t ic = 0;
  uint8_t ia = 0;
  vxColorPicker_GetInitial(cp, &ic, &ia);
  EXPECT_EQ(ic, 0xFF123456u);
  EXPECT_EQ(ia, 128);
  EXPECT_EQ(vxColorPicker_GetColor(cp), 0xFF123456u);
  vxColorPicker_SetColor(cp, 0xFFFF0000, 255, true);
  vxColorPicker_GetInitial(cp, &ic, nullptr);
  EXPECT_EQ(ic, 0xFF123456u);
  EXPECT_TRUE(g_log.empty());  // setters never notify
  // A colour in no palette has no selection on any tab; a named one has.
  vxColorPicker_SetColor(cp, 0xFF123456, 255, false);
  for (int32_t tab : {CLR_TAB_WEB, CLR_TAB_SYSTEM, CLR_TAB_CUSTOM}) {
    vxColorPicker_SetTab(cp, tab);
    EXPECT_EQ(vxColorPicker_GetSelected(cp), -1) << tab;
  }
  vxColorPicker_SetColor(cp, 0xFF6495ED, 255, false);
  vxColorPicker_SetTab(cp, CLR_TAB_WEB);
  EXPECT_EQ(vxColorPicker_GetSelected(cp), 104);  // CornflowerBlue
  EXPECT_STREQ(vxColorPicker_WebColors()[136].Name, "LightPink");
  EXPECT_EQ(vxColorPicker_SystemColors()[24].Rgb, 0xFFFFE1u);
  // The custom matrix.
  EXPECT_EQ(vxColorPicker_CustomColor(0, 2, 1), 0xFFFF0000u);
  EXPECT_EQ(vxColorPicker_CustomColor(1, 2, 1), 0xFF808080u);
  EXPECT_EQ(vxColorPicker_CustomColor(15, 16, 14), 0xFFF6F6F6u);  // grey, lightness 1 - 0.5/14
  EXPECT_EQ(vxColorPicker_CustomColor(15 + 16 * 13, 16, 14), 0xFF090909u);
  vxColorPicker_SetMatrixSize(cp, 1, 0);
  EXPECT_EQ(S(cp)->cols, 2);
  EXPECT_EQ(S(cp)->rows, 1);
}

TEST_F(ColorPickers, ReturnConfirmsAfterAClickedCellAndInAnEditedField) {
  VX_HOST* h = MakeHost(700, 600);
  VX_WIDGET* cp = Make(h);
  g_steps.push_back([] {
    EXPECT_TRUE(S(g_picker)->popup != nullptr);
    EXPECT_EQ(S(g_picker)->editField, 0);  // the popup opens editing Red
    vxHost_Render(g_host, false);
    sdltest::SaveShot(g_host, "colorpicker_custom_dark");
    float x = 0, y = 0;
    At(CellRect(3), &x, &y);
    PushClick(x, y);
    PushKey(SDLK_RETURN);
  });
  EXPECT_TRUE(vxColorPicker_ShowModal(cp));
  EXPECT_EQ(vxColorPicker_GetColor(cp), vxColorPicker_CustomColor(3, 16, 14));
  EXPECT_EQ(vxColorPicker_GetPopup(cp), nullptr);

  // From the keyboard alone: a number typed into the field the popup opens
  // in, then Return, takes the number and confirms, as OK would.
  vxColorPicker_SetColor(cp, 0xFF000000, 255, false);
  g_steps.push_back([] {
    EXPECT_EQ(S(g_picker)->editField, 0);
    for (SDL_Keycode k : {SDLK_2, SDLK_0, SDLK_0}) PushKey(k);
    PushKey(SDLK_RETURN);
  });
  EXPECT_TRUE(vxColorPicker_ShowModal(cp));
  EXPECT_EQ(vxColorPicker_GetColor(cp), 0xFFC80000u);
  EXPECT_EQ(vxColorPicker_GetPopup(cp), nullptr);
}

TEST_F(ColorPickers, TypingClampsAndDragReportsPhases) {
  VX_HOST* h = MakeHost(700, 600);
  VX_WIDGET* cp = Make(h);
  g_steps.push_back([] {
    // Red field: 3, 0, 0 gives 255; a fourth digit does nothing.
    for (SDL_Keycode k : {SDLK_3, SDLK_0, SDLK_0, SDLK_7}) PushKey(k);
    PushKey(SDLK_TAB);  // commits, on to Green
    QueueStep();
  });
  g_steps.push_back([] {
    EXPECT_EQ(vxColorPicker_GetColor(g_picker), 0xFFFF0000u);
    EXPECT_EQ(S(g_picker)->editField, 1);
    g_log.clear();
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    At(CellRect(16), &x0, &y0);
    At(CellRect(17), &x1, &y1);
    sdltest::Push(sdltest::MotionEvent(g_host->windowId, x0, y0));
    sdltest::Push(sdltest::ButtonEvent(g_host->windowId, true, SDL_BUTTON_LEFT, x0, y0));
    sdltest::Push(sdltest::MotionEvent(g_host->windowId, x1, y1));
    sdltest::Push(sdltest::ButtonEvent(g_host->windowId, false, SDL_BUTTON_LEFT, x1, y1));
    QueueStep();
  });
  g_steps.push_back([] {
    ASSERT_EQ(g_log.size(), 3u);
    EXPECT_EQ(g_log[0].back(), '0');
    EXPECT_EQ(g_log[1].back(), '1');
    EXPECT_EQ(g_log[2].back(), '2');
    // Pressing OK and releasing outside does not confirm; Escape cancels.
    float x = 0, y = 0;
    At(S(g_picker)->okRect, &x, &y);
    sdltest::Push(sdltest::MotionEvent(g_host->windowId, x, y));
    sdltest::Push(sdltest::ButtonEvent(g_host->windowId, true, SDL_BUTTON_LEFT, x, y));
    sdltest::Push(sdltest::ButtonEvent(g_host->windowId, false, SDL_BUTTON_LEFT, x + 200, y));
    QueueStep();
  });
  g_steps.push_back([] {
    EXPECT_NE(S(g_picker)->popup, nullptr);
    PushKey(SDLK_ESCAPE);
  });
  EXPECT_FALSE(vxColorPicker_ShowModal(cp));
  EXPECT_EQ(g_nextStep, 4u);
}

TEST_F(ColorPickers, DoubleClickOnAWebRowConfirmsAndPickColorWritesBack) {
  VX_HOST* h = MakeHost(700, 600);
  uint32_t color = 0xFF000000;
  uint8_t alpha = 200;
  // PickColor makes its own picker; reach it through the Open hook of a module-wide step.
  g_steps.push_back([] {
    VX_HOST* popup = nullptr;
    for (int32_t i = 0; i < vxHost_Count(); ++i)
      if (vxHost_At(i)->kind == VX_HOST_POPUP && !vxHost_At(i)->closed) popup = vxHost_At(i);
    ASSERT_NE(popup, nullptr);
    auto* s = static_cast<VXCOLORPICKER_STATE*>(popup->userData);
    g_picker = s->widget;
    vxColorPicker_SetTab(g_picker, CLR_TAB_WEB);
    vxHost_Render(g_host, false);
    VXRECT row = s->listRect;
    row.top += 2 * s->rowHeight;  // Gray
    row.bottom = row.top + s->rowHeight;
    float x = 0, y = 0;
    At(row, &x, &y);
    vxHost_Render(g_host, false);
    sdltest::SaveShot(g_host, "colorpicker_web_dark");
    PushClick(x, y, 1);
    sdltest::Push(sdltest::ButtonEvent(g_host->windowId, true, SDL_BUTTON_LEFT, x, y, 2));
    sdltest::Push(sdltest::ButtonEvent(g_host->windowId, false, SDL_BUTTON_LEFT, x, y, 2));
  });
  g_host = h;
  QueueStep();
  EXPECT_TRUE(vxColorPicker_PickColor(vxHost_Root(h), &color, &alpha));
  EXPECT_EQ(color, 0xFF808080u);
  EXPECT_EQ(alpha, 200);
  // Cancelled (Escape): the inputs stay.
  g_steps.push_back([] { PushKey(SDLK_ESCAPE); });
  QueueStep();
  color = 0xFF010203;
  EXPECT_FALSE(vxColorPicker_PickColor(vxHost_Root(h), &color, &alpha));
  EXPECT_EQ(color, 0xFF010203u);
}

TEST_F(ColorPickers, PressOutsideCancelsButClosingAllPopupsLeavesIt) {
  VX_HOST* h = MakeHost(700, 600);
  VX_WIDGET* combo = vxComboBox_Create(vxHost_Root(h), 3);
  vxComboBox_AddItem(combo, u"One", 0, nullptr);
  vxWidget_SetBounds(combo, 500, 10, 150, 30);
  VX_WIDGET* cp = Make(h);
  const VXRECT anchor{10, 10, 60, 30};
  vxColorPicker_PlaceAt(cp, &anchor);
  static VX_WIDGET* s_combo = combo;
  static SDL_Window* s_elsewhere = nullptr;
  g_steps.push_back([] {
    // The program loses the keyboard: the host closes its popups (after its
    // short check), except the picker's.
    vxComboBox_OpenDropDown(s_combo);
    EXPECT_TRUE(vxComboBox_IsOpen(s_combo));
    // A window of another program takes the keyboard.
    s_elsewhere = SDL_CreateWindow("elsewhere", 40, 40, 0);
    SDL_ShowWindow(s_elsewhere);
    SDL_Event e{};
    e.type = SDL_EVENT_WINDOW_FOCUS_LOST;
    e.window.windowID = g_host->windowId;
    sdltest::Push(e);
    SDL_AddTimer(
        400, [](void*, SDL_TimerID, Uint32) -> Uint32 {
          QueueStep();
          return 0;
        },
        nullptr);
  });
  g_steps.push_back([] {
    EXPECT_FALSE(vxComboBox_IsOpen(s_combo));
    EXPECT_NE(S(g_picker)->popup, nullptr);
    EXPECT_FALSE(S(g_picker)->done);
    SDL_DestroyWindow(s_elsewhere);
    // A press outside the popup cancels it.
    PushClick(690, 590);
  });
  EXPECT_FALSE(vxColorPicker_ShowModal(cp));
  EXPECT_EQ(g_nextStep, 2u);
}

TEST_F(ColorPickers, DestroyedDuringItsLoopReturnsWithoutTouchingIt) {
  VX_HOST* h = MakeHost(700, 600);
  VX_WIDGET* cp = Make(h);
  g_steps.push_back([] { vxWidget_Destroy(g_picker); });
  EXPECT_FALSE(vxColorPicker_ShowModal(cp));
  vxHost_PumpEvents(h);
  // A second picker on a window that closes while its loop runs.
  VX_HOST* other = MakeHost(700, 600);
  uint32_t color = 0xFF112233;
  uint8_t alpha = 9;
  g_host = other;
  g_steps.push_back([] {
    for (int32_t i = vxHost_Count() - 1; i >= 0; --i)
      if (vxHost_At(i) == g_host) vxHost_Destroy(g_host);
  });
  QueueStep();
  EXPECT_FALSE(vxColorPicker_PickColor(vxHost_Root(other), &color, &alpha));
  EXPECT_EQ(color, 0xFF112233u);
}

// Opened from a modal dialog, the picker's own loop keeps the rule of the
// dialog's: the window the dialog blocks takes no close request meanwhile
// (that would ask the main window to close with two dialogs up).
VX_HOST* g_blocked = nullptr;
bool g_blockedAskedToClose = true;
TEST_F(ColorPickers, OpenedInADialogTheBlockedWindowTakesNoCloseRequest) {
  g_blocked = MakeHost(700, 600);
  VX_HOST* d = vxHost_CreateDialog(g_blocked, u"dialog", 500, 520, false);
  ASSERT_NE(d, nullptr);
  Make(d);
  g_blockedAskedToClose = true;
  g_steps.push_back([] {
    EXPECT_FALSE(vxColorPicker_ShowModal(g_picker));
    vxHost_EndModal(g_host, 5);
  });
  g_steps.push_back([] {
    // The user's close comes while the loop waits for input, as a person's
    // click on the main window's close button would.
    SDL_AddTimer(
        30,
        [](void*, SDL_TimerID, Uint32) -> Uint32 {
          SDL_Event close{};
          close.type = SDL_EVENT_WINDOW_CLOSE_REQUESTED;
          close.window.windowID = g_blocked->windowId;
          SDL_PushEvent(&close);
          QueueStep();
          return 0;
        },
        nullptr);
  });
  g_steps.push_back([] {
    g_blockedAskedToClose = g_blocked->closeRequested != 0;
    vxColorPicker_Finish(g_picker, false);
  });
  QueueStep();
  EXPECT_EQ(vxHost_RunModal(d), 5);
  EXPECT_EQ(g_nextStep, 3u);
  EXPECT_FALSE(g_blockedAskedToClose);
  EXPECT_FALSE(g_blocked->closeRequested);
  // Once the dialog has ended the window takes its close request again.
  SDL_Event close{};
  close.type = SDL_EVENT_WINDOW_CLOSE_REQUESTED;
  close.window.windowID = g_blocked->windowId;
  SDL_PushEvent(&close);
  vxHost_PumpEvents(g_blocked);
  EXPECT_TRUE(g_blocked->closeRequested);
}

TEST_F(ColorPickers, LightThemeAndSecondShowRefused) {
  const VXTHEME_COLORS light = vxTheme_Light();
  vxTheme_SetCurrent(&light);
  VX_HOST* h = MakeHost(700, 600);
  VX_WIDGET* cp = Make(h);
  vxColorPicker_SetTab(cp, CLR_TAB_SYSTEM);
  vxColorPicker_SetColor(cp, 0xFF0078D7, 255, false);
  g_steps.push_back([] {
    EXPECT_FALSE(vxColorPicker_ShowModal(g_picker));
    vxHost_Render(g_host, false);
    VXCOLORPICKER_STATE* s = S(g_picker);
    VXCOLORPICKER_COLORS c{};
    vxColorPicker_GetColors(g_picker, &c);
    EXPECT_EQ(sdltest::PixelAt(g_host, s->popup->x + 3, s->popup->y + 3) & 0xFFFFFF, c.BackColor & 0xFFFFFF);
    sdltest::SaveShot(g_host, "colorpicker_system_light");
    vxColorPicker_Finish(g_picker, true);
  });
  EXPECT_TRUE(vxColorPicker_ShowModal(cp));
}

}  // namespace colorpicker_test
}  // namespace ctltest
