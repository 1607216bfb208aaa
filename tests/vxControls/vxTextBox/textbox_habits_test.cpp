// TextBox as people type into it: Ctrl+Backspace and Ctrl+Delete, Home and
// End, Shift+Ctrl+arrows, caret moves over two-, three- and four-byte
// characters (emoji arrive as surrogate pairs and leave as them), pastes
// with tabs, line breaks or more than the limit, undo after a paste and
// typing over a selection; each case through real SDL key and text events.
#include <string>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "base/text.h"
#include "vxControls/vxHost/vxImage.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace ctltest {
namespace textbox_habits_test {

using TextBoxHabits = ControlTest;

// One step: typed text, a paste of clipboard text, or a key with modifiers.
struct Step {
  const char* type;
  const char16_t* paste;
  SDL_Keycode key;
  SDL_Keymod mod;
};
Step T(const char* text) { return {text, nullptr, 0, SDL_KMOD_NONE}; }
Step P(const char16_t* clip) { return {nullptr, clip, 0, SDL_KMOD_NONE}; }
Step K(SDL_Keycode key, SDL_Keymod mod = SDL_KMOD_NONE) { return {nullptr, nullptr, key, mod}; }

int g_changes = 0;
void OnChange(VX_WIDGET*) { ++g_changes; }

// "aé日😀b": a 1 byte, é 2, 日 3, the emoji 4, b 1 (11 bytes).
constexpr const char* kMixed = "a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80"
                               "b";

TEST_F(TextBoxHabits, KeysAndPastesAsPeopleUseThem) {
  const SDL_Keymod kShiftCtrl = static_cast<SDL_Keymod>(SDL_KMOD_LSHIFT | SDL_KMOD_LCTRL);
  struct Case {
    const char* name;
    bool multiline;
    int32_t limit;
    const char* start;
    std::vector<Step> steps;
    const char* text;
    int32_t caret;
    int32_t anchor;
    int changes;
  } cases[] = {
      {"left steps over a four-byte character whole", false, 0, kMixed, {K(SDLK_LEFT), K(SDLK_LEFT)}, kMixed, 6, 6, 0},
      {"right from the start over a, e acute, the CJK sign", false, 0, kMixed,
       {K(SDLK_HOME), K(SDLK_RIGHT), K(SDLK_RIGHT), K(SDLK_RIGHT)}, kMixed, 6, 6, 0},
      {"shift+left selects the CJK sign, typing replaces it", false, 0, kMixed,
       {K(SDLK_LEFT), K(SDLK_LEFT), K(SDLK_LEFT, SDL_KMOD_LSHIFT), T("x")},
       "a\xC3\xA9x\xF0\x9F\x98\x80"
       "b",
       4, 4, 1},
      {"backspace takes the emoji whole", false, 0, "x\xF0\x9F\x98\x80", {K(SDLK_BACKSPACE)}, "x", 1, 1, 1},
      {"delete takes e acute whole", false, 0, "\xC3\xA9z", {K(SDLK_HOME), K(SDLK_DELETE)}, "z", 0, 0, 1},
      {"typed emoji then left and right", false, 0, "", {T("\xF0\x9F\x98\x80"), K(SDLK_LEFT), T("<"), K(SDLK_RIGHT), T(">")},
       "<\xF0\x9F\x98\x80>", 6, 6, 3},
      {"ctrl+backspace takes the last word and only it", false, 0, "one two", {K(SDLK_BACKSPACE, SDL_KMOD_LCTRL)}, "one ", 4, 4, 1},
      {"ctrl+backspace over a CJK word", false, 0, "\xE6\x97\xA5\xE6\x9C\xAC \xE8\xAA\x9E",
       {K(SDLK_BACKSPACE, SDL_KMOD_LCTRL)}, "\xE6\x97\xA5\xE6\x9C\xAC ", 7, 7, 1},
      {"ctrl+delete takes the word and its blanks", false, 0, "one two three", {K(SDLK_HOME), K(SDLK_DELETE, SDL_KMOD_LCTRL)},
       "two three", 0, 0, 1},
      {"ctrl+delete at the end does nothing", false, 0, "one", {K(SDLK_DELETE, SDL_KMOD_LCTRL)}, "one", 3, 3, 0},
      {"ctrl+backspace at the start does nothing", false, 0, "one", {K(SDLK_HOME), K(SDLK_BACKSPACE, SDL_KMOD_LCTRL)}, "one", 0, 0, 0},
      {"shift+ctrl+left selects the last word", false, 0, "foo bar", {K(SDLK_LEFT, kShiftCtrl), T("X")}, "foo X", 5, 5, 1},
      {"shift+ctrl+right twice from home", false, 0, "foo bar baz", {K(SDLK_HOME), K(SDLK_RIGHT, kShiftCtrl), K(SDLK_RIGHT, kShiftCtrl)},
       "foo bar baz", 8, 0, 0},
      {"shift+home from the middle", false, 0, "abcdef", {K(SDLK_LEFT), K(SDLK_LEFT), K(SDLK_HOME, SDL_KMOD_LSHIFT)}, "abcdef", 0, 4, 0},
      {"shift+ctrl+end in a multi-line box", true, 0, "ab\ncd", {K(SDLK_HOME, SDL_KMOD_LCTRL), K(SDLK_RIGHT), K(SDLK_END, kShiftCtrl)},
       "ab\ncd", 5, 1, 0},
      {"end on a multi-line line stops at its LF", true, 0, "ab\ncd", {K(SDLK_HOME, SDL_KMOD_LCTRL), K(SDLK_END)}, "ab\ncd", 2, 2, 0},
      {"a tab pasted into a one-line box stays", false, 0, "", {P(u"a\tb")}, "a\tb", 3, 3, 1},
      {"a paste starting with a line break adds nothing", false, 0, "keep", {P(u"\r\nlost")}, "keep", 4, 4, 0},
      {"a CR LF paste becomes one LF per break", true, 0, "", {P(u"a\r\nb\rc")}, "a\nb\nc", 5, 5, 1},
      {"a paste longer than the limit is cut", false, 4, "ab", {P(u"cdef")}, "abcd", 4, 4, 1},
      {"the limit counts emoji as one character each", false, 3, "", {P(u"\U0001F600\U0001F600\U0001F600\U0001F600")},
       "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 12, 12, 1},
      {"a full box takes no more paste", false, 3, "abc", {P(u"d")}, "abc", 3, 3, 0},
      {"undo after a paste", false, 0, "abc", {P(u"XYZ"), K(SDLK_Z, SDL_KMOD_LCTRL)}, "abc", 3, 3, 2},
      {"redo after undoing a paste", false, 0, "abc", {P(u"XYZ"), K(SDLK_Z, SDL_KMOD_LCTRL), K(SDLK_Y, SDL_KMOD_LCTRL)}, "abcXYZ", 6, 6, 3},
      {"typing after a paste is its own undo step", false, 0, "", {P(u"one"), T("t"), T("w"), K(SDLK_Z, SDL_KMOD_LCTRL)}, "one", 3, 3, 4},
      {"typing over a selection undoes to the selection's text", false, 0, "hello",
       {K(SDLK_A, SDL_KMOD_LCTRL), T("w"), T("o"), K(SDLK_Z, SDL_KMOD_LCTRL)}, "hello", 5, 0, 3},
      {"ctrl+shift+z redoes", false, 0, "", {T("ab"), K(SDLK_Z, SDL_KMOD_LCTRL), K(SDLK_Z, kShiftCtrl)}, "ab", 2, 2, 3},
      {"typed control bytes are dropped", false, 0, "", {T("a\tb\nc")}, "abc", 3, 3, 1},
  };
  VX_HOST* h = MakeHost();
  for (const Case& c : cases) {
    VX_WIDGET* tb = vxTextBox_Create(vxHost_Root(h), 5, c.multiline);
    vxWidget_SetBounds(tb, 10, 10, 300, c.multiline ? 120 : 28);
    vxTextBox_SetText(tb, vx::Utf16FromUtf8(c.start));
    vxTextBox_SetLimitText(tb, c.limit);
    vxTextBox_SetChangeCallback(tb, OnChange);
    g_changes = 0;
    vxHost_SetFocus(h, tb);
    for (const Step& st : c.steps) {
      if (st.type) {
        Send(h, sdltest::TextEvent(h->windowId, st.type));
      } else if (st.paste) {
        vxClipboard_SetText(st.paste);
        Press(h, SDLK_V, SDL_KMOD_LCTRL);
      } else {
        Press(h, st.key, st.mod);
      }
    }
    EXPECT_EQ(vx::Utf8FromUtf16(vxTextBox_GetText(tb)), c.text) << c.name;
    int32_t a = 0, b = 0;
    vxTextBox_GetSel(tb, &a, &b);
    EXPECT_EQ(vxTextBox_GetCaretPos(tb), c.caret) << c.name;
    EXPECT_EQ(c.caret == a ? b : a, c.anchor) << c.name;
    EXPECT_EQ(g_changes, c.changes) << c.name;
    vxWidget_Destroy(tb);
  }
}

// The clipboard keys of older keyboards: Ctrl+Insert copies, Shift+Delete
// (with Ctrl too) cuts and Shift+Insert pastes; a read-only field still
// copies but neither cuts, pastes, deletes nor undoes.
TEST_F(TextBoxHabits, InsertAndDeleteClipboardKeys) {
  const SDL_Keymod kShiftCtrl = static_cast<SDL_Keymod>(SDL_KMOD_LSHIFT | SDL_KMOD_LCTRL);
  VX_HOST* h = MakeHost();
  VX_WIDGET* tb = vxTextBox_Create(vxHost_Root(h), 5, false);
  vxWidget_SetBounds(tb, 10, 10, 300, 28);
  vxTextBox_SetText(tb, u"abc def");
  vxTextBox_SetChangeCallback(tb, OnChange);
  g_changes = 0;
  vxHost_SetFocus(h, tb);
  vxClipboard_SetText(u"old");
  Press(h, SDLK_LEFT, kShiftCtrl);
  Press(h, SDLK_INSERT, SDL_KMOD_LCTRL);
  EXPECT_EQ(vxClipboard_GetText(), u"def");
  EXPECT_EQ(g_changes, 0);
  Press(h, SDLK_DELETE, SDL_KMOD_LSHIFT);
  EXPECT_EQ(vxTextBox_GetText(tb), u"abc ");
  Press(h, SDLK_HOME);
  Press(h, SDLK_INSERT, SDL_KMOD_LSHIFT);
  EXPECT_EQ(vxTextBox_GetText(tb), u"defabc ");
  EXPECT_EQ(g_changes, 2);
  Press(h, SDLK_HOME);
  Press(h, SDLK_RIGHT, kShiftCtrl);
  vxClipboard_SetText(u"old");
  Press(h, SDLK_DELETE, kShiftCtrl);
  EXPECT_EQ(vxTextBox_GetText(tb), u"");
  EXPECT_EQ(vxClipboard_GetText(), u"defabc ");
  EXPECT_EQ(g_changes, 3);
  // Read-only.
  vxTextBox_SetText(tb, u"keep me");
  vxTextBox_SetReadOnly(tb, true);
  g_changes = 0;
  vxClipboard_SetText(u"old");
  Press(h, SDLK_LEFT, kShiftCtrl);
  Press(h, SDLK_INSERT, SDL_KMOD_LCTRL);
  EXPECT_EQ(vxClipboard_GetText(), u"me");
  Press(h, SDLK_DELETE, SDL_KMOD_LSHIFT);
  Press(h, SDLK_DELETE, kShiftCtrl);
  Press(h, SDLK_INSERT, SDL_KMOD_LSHIFT);
  Press(h, SDLK_BACKSPACE);
  Press(h, SDLK_BACKSPACE, SDL_KMOD_LCTRL);
  Press(h, SDLK_Z, SDL_KMOD_LCTRL);
  Send(h, sdltest::TextEvent(h->windowId, "x"));
  EXPECT_EQ(vxTextBox_GetText(tb), u"keep me");
  EXPECT_EQ(g_changes, 0);
}

// The context menu opened with the mouse and worked with the keyboard:
// Down and Enter on its first item cut the selection, the next time paste
// it back, and from the menu key Select All; each edit is one change.
TEST_F(TextBoxHabits, ContextMenuByMouseThenKeys) {
  if (!UseInWindowPopups()) GTEST_SKIP() << "needs a process of its own (in-window popups)";
  const SDL_Keymod kShiftCtrl = static_cast<SDL_Keymod>(SDL_KMOD_LSHIFT | SDL_KMOD_LCTRL);
  VX_HOST* h = MakeHost();
  VX_WIDGET* tb = vxTextBox_Create(vxHost_Root(h), 5, false);
  vxWidget_SetBounds(tb, 10, 10, 300, 28);
  vxTextBox_SetText(tb, u"hello world");
  vxTextBox_SetChangeCallback(tb, OnChange);
  g_changes = 0;
  vxHost_SetFocus(h, tb);
  Press(h, SDLK_LEFT, kShiftCtrl);
  VX_MENU* menu = vxTextBox_GetMenu(tb);
  auto choose = [&](int downs) {
    ASSERT_TRUE(vxPopupMenu_IsOpen(menu));
    for (int i = 0; i < downs; ++i) Press(menu->popup, SDLK_DOWN);
    Press(menu->popup, SDLK_RETURN);
    EXPECT_FALSE(vxPopupMenu_IsOpen(menu));
  };
  Click(h, 250, 24, SDL_BUTTON_RIGHT);  // the selection stays
  choose(1);                            // Cut
  EXPECT_EQ(vxTextBox_GetText(tb), u"hello ");
  EXPECT_EQ(vxClipboard_GetText(), u"world");
  EXPECT_EQ(g_changes, 1);
  Click(h, 250, 24, SDL_BUTTON_RIGHT);
  choose(1);  // Paste, the first item without a selection
  EXPECT_EQ(vxTextBox_GetText(tb), u"hello world");
  EXPECT_EQ(g_changes, 2);
  Press(h, SDLK_APPLICATION);
  choose(2);  // over the separator to Select All
  int32_t a = 0, b = 0;
  vxTextBox_GetSel(tb, &a, &b);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 11);
  EXPECT_EQ(g_changes, 2);
  EXPECT_EQ(vxHost_Focus(h), tb);
}

// An emoji set by the program comes back as the same surrogate pair, counts
// four bytes, and is copied whole from a selection made with the keys.
TEST_F(TextBoxHabits, SurrogatePairsGoInAndOutWhole) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* tb = vxTextBox_Create(vxHost_Root(h), 5, false);
  vxWidget_SetBounds(tb, 10, 10, 300, 28);
  const std::u16string text = u"x\U0001F600y";
  vxTextBox_SetText(tb, text);
  EXPECT_EQ(vxTextBox_GetText(tb), text);
  EXPECT_EQ(vxTextBox_GetTextLength(tb), 6);
  vxHost_SetFocus(h, tb);
  Press(h, SDLK_LEFT);
  Press(h, SDLK_LEFT, SDL_KMOD_LSHIFT);
  int32_t a = 0, b = 0;
  vxTextBox_GetSel(tb, &a, &b);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 5);
  Press(h, SDLK_C, SDL_KMOD_LCTRL);
  EXPECT_EQ(vxClipboard_GetText(), u"\U0001F600");
  // A caret set inside the emoji's bytes moves back to its start.
  vxTextBox_SetSel(tb, 3, 3);
  EXPECT_EQ(vxTextBox_GetCaretPos(tb), 1);
}

// What a user types into a plain field reads as the language's Val reads
// it: the leading number after spaces, 0 when there is none, so words that
// C would take for numbers ("inf", "nan", "0x1A") are none, and "&h" and
// the "d" exponent are the language's.
TEST_F(TextBoxHabits, ValueReadsTheTextAsValDoes) {
  struct Case {
    const char* typed;
    double value;
  } cases[] = {
      {"  42 apples", 42},
      {"-.5", -0.5},
      {"3.25e2x", 325},
      {"1d3", 1000},
      {"&h1A", 26},
      {"7e", 7},
      {"inf", 0},
      {"Infinity", 0},
      {"nan", 0},
      {"0x1A", 0},
      {"abc", 0},
  };
  VX_HOST* h = MakeHost();
  VX_WIDGET* tb = vxTextBox_Create(vxHost_Root(h), 5, false);
  vxWidget_SetBounds(tb, 10, 10, 300, 28);
  vxHost_SetFocus(h, tb);
  for (const Case& c : cases) {
    Press(h, SDLK_A, SDL_KMOD_LCTRL);
    Send(h, sdltest::TextEvent(h->windowId, c.typed));
    ASSERT_EQ(vx::Utf8FromUtf16(vxTextBox_GetText(tb)), c.typed);
    EXPECT_EQ(vxTextBox_GetValue(tb), c.value) << c.typed;
  }
  // A number field left with such a text shows the number it read.
  vxTextBox_SetNumericMode(tb, true);
  vxTextBox_SetText(tb, u"nan");
  VX_WIDGET* other = vxTextBox_Create(vxHost_Root(h), 6, false);
  vxWidget_SetBounds(other, 10, 50, 300, 28);
  vxHost_SetFocus(h, other);
  EXPECT_EQ(vxTextBox_GetText(tb), u"0.00");  // two decimal places by default
}

}  // namespace textbox_habits_test
}  // namespace ctltest
