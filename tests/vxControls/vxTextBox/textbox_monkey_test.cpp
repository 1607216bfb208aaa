// A long run of mixed user actions on one- and multi-line TextBoxes (keys
// with every modifier, typed and pasted text of one- to four-byte
// characters, breaks and tabs, undo and redo, clicks, drags, double
// clicks, the wheel, a length limit, painting between them) from a fixed
// seed: after each action the text is whole UTF-8, the caret and the
// anchor stand on character boundaries inside it, a one-line box holds no
// line break, the limit holds for what the user added, and the lines laid
// out cover the text in order.
#include <random>
#include <string>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "base/text.h"
#include "vxControls/vxHost/vxImage.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace ctltest {
namespace textbox_monkey_test {

using TextBoxMonkey = ControlTest;

bool WholeUtf8(const std::string& t) {
  for (size_t i = 0; i < t.size();) {
    const unsigned char c = static_cast<unsigned char>(t[i]);
    const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > t.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(t[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}
bool OnBoundary(const std::string& t, int32_t p) {
  return p >= 0 && p <= static_cast<int32_t>(t.size()) &&
         (p == static_cast<int32_t>(t.size()) || (static_cast<unsigned char>(t[static_cast<size_t>(p)]) & 0xC0) != 0x80);
}
int32_t Chars(const std::string& t) {
  int32_t n = 0;
  for (char c : t) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

TEST_F(TextBoxMonkey, MixedActionsKeepTheTextWhole) {
  const char* pieces[] = {"a", "Z", " ", "\t", "\xC3\xA9", "\xE6\x97\xA5", "\xF0\x9F\x98\x80", "word", "_x1", ".", "-"};
  const char16_t* clips[] = {u"paste", u"two\nlines", u"cr\r\nlf", u"\ttab", u"\U0001F600\u00E9\u65E5", u"", u"\r", u"  "};
  const SDL_Keycode keys[] = {SDLK_LEFT, SDLK_RIGHT, SDLK_UP,     SDLK_DOWN,   SDLK_HOME, SDLK_END,  SDLK_PAGEUP,
                              SDLK_PAGEDOWN, SDLK_BACKSPACE, SDLK_DELETE, SDLK_RETURN, SDLK_TAB, SDLK_INSERT, SDLK_Z,
                              SDLK_Y,    SDLK_A,     SDLK_X,      SDLK_C,      SDLK_V,    SDLK_ESCAPE};
  const SDL_Keymod mods[] = {SDL_KMOD_NONE, SDL_KMOD_LSHIFT, SDL_KMOD_LCTRL,
                             static_cast<SDL_Keymod>(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT)};
  VX_HOST* h = MakeHost(400, 300);
  for (int variant = 0; variant < 4; ++variant) {
    SCOPED_TRACE(variant);
    const bool multi = variant % 2 == 1;
    const int32_t limit = variant >= 2 ? 12 : 0;
    VX_WIDGET* tb = vxTextBox_Create(vxHost_Root(h), 5, multi);
    vxWidget_SetBounds(tb, 10, 10, 160, multi ? 90 : 28);
    vxTextBox_SetLimitText(tb, limit);
    if (multi) vxTextBox_SetScrollBarVisible(tb, true);
    vxHost_SetFocus(h, tb);
    std::mt19937 rng(1234u + static_cast<unsigned>(variant));
    for (int step = 0; step < 1500; ++step) {
      const unsigned pick = rng() % 100;
      if (pick < 35) {
        std::string t;
        for (unsigned n = 1 + rng() % 3; n > 0; --n) t += pieces[rng() % std::size(pieces)];
        Send(h, sdltest::TextEvent(h->windowId, t.c_str()));
      } else if (pick < 40) {
        vxClipboard_SetText(clips[rng() % std::size(clips)]);
        Press(h, SDLK_V, SDL_KMOD_LCTRL);
      } else if (pick < 85) {
        Press(h, keys[rng() % std::size(keys)], mods[rng() % std::size(mods)]);
      } else if (pick < 93) {
        const float x = 10.0f + static_cast<float>(rng() % 170), y = 10.0f + static_cast<float>(rng() % (multi ? 100 : 30));
        if (rng() % 4 == 0) {
          DoubleClick(h, x, y);
        } else {
          Down(h, x, y);
          MoveTo(h, x + static_cast<float>(rng() % 60) - 30.0f, y + static_cast<float>(rng() % 60) - 30.0f);
          Up(h, x, y);
        }
      } else if (pick < 96) {
        SDL_Event e{};
        e.type = SDL_EVENT_MOUSE_WHEEL;
        e.wheel.windowID = h->windowId;
        e.wheel.y = static_cast<float>(static_cast<int>(rng() % 5) - 2);
        e.wheel.mouse_x = 40;
        e.wheel.mouse_y = 30;
        Send(h, e);
      } else {
        vxHost_Render(h, false);
      }
      const std::string t = vx::Utf8FromUtf16(vxTextBox_GetText(tb));
      int32_t a = 0, b = 0;
      vxTextBox_GetSel(tb, &a, &b);
      const int32_t caret = vxTextBox_GetCaretPos(tb);
      ASSERT_TRUE(WholeUtf8(t)) << "step " << step;
      ASSERT_EQ(vxTextBox_GetTextLength(tb), static_cast<int32_t>(t.size())) << "step " << step;
      ASSERT_TRUE(OnBoundary(t, a) && OnBoundary(t, b) && OnBoundary(t, caret)) << "step " << step;
      ASSERT_TRUE(caret == a || caret == b) << "step " << step;
      ASSERT_EQ(t.find_first_of(multi ? "\r" : "\r\n"), std::string::npos) << "step " << step;
      if (limit > 0) {
        ASSERT_LE(Chars(t), limit) << "step " << step;
      }
      const int32_t lines = vxTextBox_GetLineCount(tb);
      ASSERT_GE(lines, 1) << "step " << step;
      int32_t prevEnd = 0;
      for (int32_t i = 0; i < lines; ++i) {
        int32_t s = 0, e = 0;
        vxTextBox_GetLine(tb, i, &s, &e);
        ASSERT_TRUE(s >= prevEnd || (i > 0 && s == prevEnd)) << "step " << step << " line " << i;
        ASSERT_LE(s, e) << "step " << step << " line " << i;
        ASSERT_LE(e, static_cast<int32_t>(t.size())) << "step " << step << " line " << i;
        prevEnd = e;
      }
      ASSERT_EQ(prevEnd, static_cast<int32_t>(t.size())) << "step " << step;
    }
    vxWidget_Destroy(tb);
  }
}

}  // namespace textbox_monkey_test
}  // namespace ctltest
