// The message window: layout sizes, normalised text, button limit, cancel
// result, the close button's press and release, and the result of a real
// modal run answered by keys and clicks pushed from a timer thread.
#include "vxControls/vxMessageBox/vxMessageBox.h"

#include <atomic>

#include "../vxControl/control_fixture.h"
#include "vxControls/vxPaint/vxPaint.h"

namespace ctltest {
namespace messagebox_test {

class MessageBox : public ControlTest {
 protected:
  VX_WIDGET* MakeBox(VX_HOST* owner, const std::u16string& text) {
    VX_WIDGET* box = vxMessageBox_Create(owner ? vxHost_Root(owner) : nullptr);
    EXPECT_NE(box, nullptr);
    vxMessageBox_SetTitle(box, u"vxEdit");
    vxMessageBox_SetText(box, text);
    return box;
  }
};

// What the timer thread does once the modal loop runs.
struct Answer {
  VX_WIDGET* box;
  int step;  // 0 Escape, 1 Return, 2 click on button 1, 3 held Return
  std::atomic<int> fired{0};
};

Uint32 AnswerLater(void* data, SDL_TimerID, Uint32) {
  auto* a = static_cast<Answer*>(data);
  VX_HOST* h = a->box->host;
  const uint32_t win = h->windowId;
  auto key = [&](SDL_Keycode k, bool down, bool repeat) {
    SDL_Event e = sdltest::KeyEvent(win, down, k, SDL_KMOD_NONE, repeat);
    SDL_PushEvent(&e);
  };
  if (a->step == 0) {
    key(SDLK_ESCAPE, true, false);
  } else if (a->step == 1) {
    key(SDLK_RETURN, true, false);
  } else if (a->step == 3) {
    key(SDLK_RETURN, true, true);  // a repeat only: answers nothing
    key(SDLK_ESCAPE, true, false);
  } else {
    auto* s = static_cast<VXMESSAGEBOX_STATE*>(a->box->state);
    const VXRECT r = s->buttonRects[1];
    for (bool down : {true, false}) {
      SDL_Event e = sdltest::ButtonEvent(win, down, SDL_BUTTON_LEFT, (r.left + r.right) / 2.0f, (r.top + r.bottom) / 2.0f);
      SDL_PushEvent(&e);
    }
  }
  a->fired = 1;
  return 0;
}

TEST_F(MessageBox, ModalRunEndsWithTheChosenResult) {
  VX_HOST* owner = MakeHost(600, 400);
  struct Case {
    int step;
    int32_t expected;
  } cases[] = {{0, 3}, {1, 1}, {2, 2}, {3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    VX_WIDGET* box = MakeBox(owner, u"Save changes to Form1.vxform?");
    vxMessageBox_SetKind(box, VX_MSGBOX_QUESTION);
    vxMessageBox_AddButton(box, u"Save", 1);
    vxMessageBox_AddButton(box, u"Don't Save", 2);
    vxMessageBox_AddButton(box, u"Cancel", 3);
    vxMessageBox_SetDefaultButton(box, 0);
    EXPECT_EQ(vxMessageBox_AddButton(box, u"Fourth", 4), nullptr);
    EXPECT_EQ(vxMessageBox_GetButtonCount(box), 3);
    vxMessageBox_FitWindow(box);  // so the answer knows where the buttons are
    Answer a{box, c.step};
    SDL_AddTimer(300, AnswerLater, &a);
    EXPECT_EQ(vxMessageBox_ShowModal(box), c.expected);
    EXPECT_EQ(a.fired.load(), 1);
  }
  // The box and its window are gone: only the owner is left.
  EXPECT_EQ(vxHost_Count(), 1);
}

TEST_F(MessageBox, EscapeWithoutButtonsGivesTheCancelResult) {
  VX_HOST* owner = MakeHost(600, 400);
  VX_WIDGET* box = MakeBox(owner, u"Nothing to ask.");
  EXPECT_EQ(vxMessageBox_GetCancelResult(box), 0);
  Answer a{box, 0};
  SDL_AddTimer(300, AnswerLater, &a);
  EXPECT_EQ(vxMessageBox_ShowModal(box), 0);
  VX_WIDGET* box2 = MakeBox(owner, u"x");
  vxMessageBox_AddButton(box2, u"OK", 1);
  vxMessageBox_AddButton(box2, u"Cancel", 2);
  EXPECT_EQ(vxMessageBox_GetCancelResult(box2), 2);  // the last button added
  vxMessageBox_SetCancelResult(box2, 9);
  EXPECT_EQ(vxMessageBox_GetCancelResult(box2), 9);
  vxMessageBox_Destroy(box2);
}

TEST_F(MessageBox, LayoutSizesAndNormalisedText) {
  VX_HOST* owner = MakeHost(600, 400);
  TTF_Font* f = owner->defaultFont;
  VX_WIDGET* box = MakeBox(owner, u"Short.");
  int32_t w = 0, h = 0;
  vxMessageBox_GetPreferredSize(box, &w, &h);
  EXPECT_EQ(w, 300);  // the minimum window width
  EXPECT_EQ(h, 34 + 2 * 20 + vxFont_Height(f));
  // A long title widens the window to title + 14 + 44.
  const std::u16string title = u"A rather long title for such a short message window, really";
  vxMessageBox_SetTitle(box, title);
  vxMessageBox_GetPreferredSize(box, &w, &h);
  EXPECT_EQ(w, vxFont_UTextWidth(f, title) + 14 + 44);
  // Tabs count as four spaces, carriage returns vanish.
  EXPECT_EQ(vxMessageBox_NormalizeText(u"a\tb\r\nc"), u"a    b\nc");
  vxMessageBox_SetTitle(box, u"t");
  vxMessageBox_SetText(box, u"x\tline one\r\nline two");
  vxMessageBox_FitWindow(box);
  VXRECT msg;
  ASSERT_TRUE(vxMessageBox_GetPartRect(box, VX_MSGBOX_PART_MESSAGE, &msg));
  EXPECT_EQ(msg.bottom - msg.top, vxFont_LineSkip(f) + vxFont_Height(f));
  // Buttons keep the order added, aligned right, at least 88 wide.
  vxMessageBox_AddButton(box, u"OK", 1);
  vxMessageBox_AddButton(box, u"Cancel", 2);
  vxMessageBox_FitWindow(box);
  VXRECT b0, b1, bar;
  ASSERT_TRUE(vxMessageBox_GetButtonRect(box, 0, &b0));
  ASSERT_TRUE(vxMessageBox_GetButtonRect(box, 1, &b1));
  ASSERT_TRUE(vxMessageBox_GetPartRect(box, VX_MSGBOX_PART_BUTTONBAR, &bar));
  EXPECT_EQ(b1.right, bar.right - 20);
  EXPECT_EQ(b0.right + 8, b1.left);
  EXPECT_EQ(b0.right - b0.left, 88);
  EXPECT_EQ(vxMessageBox_GetButton(box, 0)->x, b0.left);
  EXPECT_FALSE(vxMessageBox_GetPartRect(box, 6, &bar));
  // Within 2 px of the current size the window is kept.
  VX_HOST* before = box->host;
  vxMessageBox_FitWindow(box);
  EXPECT_EQ(box->host, before);
  for (bool darkTheme : {true, false}) {
    const VXTHEME_COLORS t = darkTheme ? vxTheme_Dark() : vxTheme_Light();
    vxTheme_SetCurrent(&t);
    vxMessageBox_SetKind(box, VX_MSGBOX_WARNING);
    vxMessageBox_SetFonts(box, nullptr, vxHost_OpenFont(box->host, u"mem:QmIcons.ttf", 18.0f));
    vxMessageBox_SetDefaultButton(box, 0);
    vxMessageBox_FitWindow(box);
    vxHost_SetFocus(box->host, vxMessageBox_GetButton(box, 0));
    Shot(box->host, darkTheme ? "messagebox_dark" : "messagebox_light");
    VXRECT icon;
    ASSERT_TRUE(vxMessageBox_GetPartRect(box, VX_MSGBOX_PART_ICON, &icon));
    EXPECT_GT(CountColor(box->host, icon, t.Warning), 10);
  }
  vxMessageBox_Destroy(box);
}

TEST_F(MessageBox, CloseButtonClosesOnlyWhenReleasedOnIt) {
  VX_HOST* owner = MakeHost(600, 400);
  VX_WIDGET* box = MakeBox(owner, u"Close me.");
  vxMessageBox_AddButton(box, u"OK", 1);
  vxMessageBox_SetCancelResult(box, 5);
  vxMessageBox_FitWindow(box);
  VX_HOST* h = box->host;
  vxHost_Show(h);
  vxHost_PumpEvents(h);
  VXRECT close;
  ASSERT_TRUE(vxMessageBox_GetPartRect(box, VX_MSGBOX_PART_CLOSE, &close));
  const float cx = (close.left + close.right) / 2.0f, cy = (close.top + close.bottom) / 2.0f;
  MoveTo(h, cx, cy);
  auto* s = static_cast<VXMESSAGEBOX_STATE*>(box->state);
  EXPECT_TRUE(s->closeHot);
  Down(h, cx, cy);
  EXPECT_TRUE(s->closePressed);
  MoveTo(h, 20, 60);
  Up(h, 20, 60);
  EXPECT_FALSE(h->endModal);
  EXPECT_FALSE(s->closeHot);
  MoveTo(h, cx, cy);
  Down(h, cx, cy);
  EXPECT_TRUE(s->closePressed);
  Up(h, cx, cy);
  EXPECT_TRUE(h->endModal);
  EXPECT_EQ(h->modalResult, 5);
  vxMessageBox_Destroy(box);
}

}  // namespace messagebox_test
}  // namespace ctltest
