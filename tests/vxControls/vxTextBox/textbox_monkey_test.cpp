// A long run of mixed user actions on one- and multi-line TextBoxes (keys
// with every modifier, typed and pasted text of one- to four-byte
// characters, breaks and tabs, undo and redo, clicks, drags, double
// clicks, the wheel, a length limit, painting between them) from a fixed
// seed: after each action the text is whole UTF-8, the caret and the
// anchor stand on character boundaries inside it, a one-line box holds no
// line break, the limit holds for what the user added, and the lines laid
// out cover the text in order; a number field holds a number's text.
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

// What a number field with two decimal places lets through: digits, a
// leading minus, one point and at most two digits after it.
bool NumberText(const std::string& t) {
  size_t i = t.size() && t[0] == '-' ? 1 : 0;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
  if (i < t.size() && t[i] == '.') {
    const size_t point = i++;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    if (i - point - 1 > 2) return false;
  }
  return i == t.size();
}

TEST_F(TextBoxMonkey, MixedActionsKeepTheTextWhole) {
  const char* pieces[] = {"a",   "Z",    " ", "\t", "\xC3\xA9", "\xE6\x97\xA5", "\xF0\x9F\x98\x80", "word", "_x1", ".", "-",
                          "7",   "0",    "5"};
  const char16_t* clips[] = {u"paste", u"two\nlines", u"cr\r\nlf", u"\ttab", u"\U0001F600\u00E9\u65E5", u"", u"\r", u"  ",
                             u"12.5", u"-3", u"4.567"};
  const SDL_Keycode keys[] = {SDLK_LEFT, SDLK_RIGHT, SDLK_UP,     SDLK_DOWN,   SDLK_HOME, SDLK_END,  SDLK_PAGEUP,
                              SDLK_PAGEDOWN, SDLK_BACKSPACE, SDLK_DELETE, SDLK_RETURN, SDLK_TAB, SDLK_INSERT, SDLK_Z,
                              SDLK_Y,    SDLK_A,     SDLK_X,      SDLK_C,      SDLK_V,    SDLK_ESCAPE};
  const SDL_Keymod mods[] = {SDL_KMOD_NONE, SDL_KMOD_LSHIFT, SDL_KMOD_LCTRL,
                             static_cast<SDL_Keymod>(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT)};
  VX_HOST* h = MakeHost(400, 300);
  // One-line, multi-line, both with a limit, a password field, a number
  // field, and a one-line field whose line is long (measured in pieces).
  for (int variant = 0; variant < 7; ++variant) {
    SCOPED_TRACE(variant);
    const bool multi = variant == 1 || variant == 3;
    const int32_t limit = variant == 2 || variant == 3 ? 12 : 0;
    const bool numeric = variant == 5;
    VX_WIDGET* tb = vxTextBox_Create(vxHost_Root(h), 5, multi);
    vxWidget_SetBounds(tb, 10, 10, 160, multi ? 90 : 28);
    vxTextBox_SetLimitText(tb, limit);
    if (variant == 4) vxTextBox_SetPasswordChar(tb, 0x2022);
    vxTextBox_SetNumericMode(tb, numeric);
    std::string longLine;
    for (int i = 0; variant == 6 && longLine.size() < 5000; ++i) longLine += pieces[i % std::size(pieces)];
    if (multi) vxTextBox_SetScrollBarVisible(tb, true);
    vxHost_SetFocus(h, tb);
    std::mt19937 rng(1234u + static_cast<unsigned>(variant));
    for (int step = 0; step < 1500; ++step) {
      // The long line is given again whenever the edits have cut it short.
      if (variant == 6 && vxTextBox_GetTextLength(tb) < 2 * kTextBoxPieceBytes) {
        vxTextBox_SetText(tb, vx::Utf16FromUtf8(longLine));
        const int32_t at = static_cast<int32_t>(rng() % longLine.size());
        vxTextBox_SetSel(tb, at, at);
      }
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
      if (numeric) {
        ASSERT_TRUE(NumberText(t)) << "step " << step << ": " << t;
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
      // The long line's widths, kept up piece by piece through the edits,
      // scroll its end into view where a box measuring it afresh does.
      if (variant == 6 && step % 100 == 99) {
        VX_WIDGET* fresh = vxTextBox_Create(vxHost_Root(h), 6, false);
        vxWidget_SetBounds(fresh, 10, 50, 160, 28);
        vxTextBox_SetText(fresh, vxTextBox_GetText(tb));
        for (VX_WIDGET* box : {tb, fresh}) {
          vxHost_SetFocus(h, box);
          Press(h, SDLK_HOME);
          Press(h, SDLK_END);
        }
        // Pieces cut at other places may each round their width the other
        // way: a pixel a piece, never more.
        const int32_t pieceCount = vxTextBox_GetTextLength(tb) / kTextBoxPieceBytes + 1;
        EXPECT_NEAR(static_cast<VXTEXTBOX_STATE*>(tb->state)->hScroll,
                    static_cast<VXTEXTBOX_STATE*>(fresh->state)->hScroll, pieceCount)
            << "step " << step;
        vxWidget_Destroy(fresh);
        vxHost_SetFocus(h, tb);
      }
    }
    vxWidget_Destroy(tb);
  }
}

}  // namespace textbox_monkey_test
}  // namespace ctltest
