// TextBox: a table of editing operations (typing, selection, word moves,
// undo and redo, numeric input, paste) driven by real SDL key and text
// events against the expected text and caret; IME composition shown and
// committed; the newline rule, byte positions and number formatting.
#include "vxControls/vxTextBox/vxTextBox.h"

#include <string>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "base/text.h"
#include "vxControls/vxHost/vxImage.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"
#include "vxControls/vxScrollBar/vxScrollBar.h"

namespace ctltest {
namespace textbox_test {

using TextBox = ControlTest;

// One step: text to type ("" for none), else a key with modifiers.
struct Step {
  const char* type;
  SDL_Keycode key;
  SDL_Keymod mod;
};
Step T(const char* text) { return {text, 0, SDL_KMOD_NONE}; }
Step K(SDL_Keycode key, SDL_Keymod mod = SDL_KMOD_NONE) { return {nullptr, key, mod}; }

SDL_Event TextEvent(VX_HOST* h, const char* text) {
  SDL_Event e{};
  e.type = SDL_EVENT_TEXT_INPUT;
  e.text.windowID = h->windowId;
  e.text.text = text;
  return e;
}

int g_changes = 0;
void OnChange(VX_WIDGET*) { ++g_changes; }

TEST_F(TextBox, EditingOperationsTable) {
  struct Case {
    const char* name;
    const char* start;
    bool numeric;
    std::vector<Step> steps;
    const char* text;
    int32_t caret;
  } cases[] = {
      {"typing", "", false, {T("ab"), T("c")}, "abc", 3},
      {"backspace and delete", "abcd", false, {K(SDLK_LEFT), K(SDLK_LEFT), K(SDLK_BACKSPACE), K(SDLK_DELETE)}, "ad", 1},
      {"shift selection replaced", "hello world", false,
       {K(SDLK_HOME), K(SDLK_RIGHT, SDL_KMOD_LSHIFT), K(SDLK_RIGHT, SDL_KMOD_LSHIFT), T("J")}, "Jllo world", 1},
      {"word right and left", "foo bar.baz", false, {K(SDLK_HOME), K(SDLK_RIGHT, SDL_KMOD_LCTRL)}, "foo bar.baz", 4},
      {"word left stops at punctuation", "foo bar.baz", false, {K(SDLK_LEFT, SDL_KMOD_LCTRL), K(SDLK_LEFT, SDL_KMOD_LCTRL)}, "foo bar.baz", 7},
      {"ctrl backspace deletes a word", "one two", false, {K(SDLK_BACKSPACE, SDL_KMOD_LCTRL)}, "one ", 4},
      {"typing is one undo step", "x", false, {T("a"), T("b"), T("c"), K(SDLK_Z, SDL_KMOD_LCTRL)}, "x", 1},
      {"a blank ends the step", "", false, {T("a"), T("b"), T(" "), T("c"), T("d"), K(SDLK_Z, SDL_KMOD_LCTRL)}, "ab ", 3},
      {"redo", "", false, {T("ab"), K(SDLK_Z, SDL_KMOD_LCTRL), K(SDLK_Y, SDL_KMOD_LCTRL)}, "ab", 2},
      {"select all and type", "old", false, {K(SDLK_A, SDL_KMOD_LCTRL), T("new")}, "new", 3},
      {"numeric accepts digits and one point", "12.3", true, {T("4"), T("5"), T("."), T("x")}, "12.34", 5},
      {"numeric minus only first", "5", true, {T("-"), K(SDLK_HOME), T("-")}, "-5", 1},
      {"end of text", "abc", false, {K(SDLK_HOME), K(SDLK_END, SDL_KMOD_LSHIFT), K(SDLK_DELETE)}, "", 0},
  };
  VX_HOST* h = MakeHost();
  for (const Case& c : cases) {
    VX_WIDGET* tb = vxTextBox_Create(vxHost_Root(h), 5, false);
    vxWidget_SetBounds(tb, 10, 10, 300, 28);
    vxTextBox_SetNumericMode(tb, c.numeric);
    vxTextBox_SetText(tb, vx::Utf16FromUtf8(c.start));
    vxHost_SetFocus(h, tb);
    for (const Step& st : c.steps) {
      if (st.type) {
        Send(h, TextEvent(h, st.type));
      } else {
        Press(h, st.key, st.mod);
      }
    }
    EXPECT_EQ(vx::Utf8FromUtf16(vxTextBox_GetText(tb)), c.text) << c.name;
    EXPECT_EQ(vxTextBox_GetCaretPos(tb), c.caret) << c.name;
    vxWidget_Destroy(tb);
  }
}

TEST_F(TextBox, PasteLimitsAndFirstLineOnly) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* tb = vxTextBox_Create(vxHost_Root(h), 5, false);
  vxWidget_SetBounds(tb, 10, 10, 300, 28);
  vxTextBox_SetChangeCallback(tb, OnChange);
  vxTextBox_SetText(tb, u"abc");
  g_changes = 0;
  vxTextBox_SetLimitText(tb, 5);
  vxTextBox_SetSel(tb, 1, 2);
  vxClipboard_SetText(u"WXYZ");
  vxHost_SetFocus(h, tb);
  Press(h, SDLK_V, SDL_KMOD_LCTRL);
  EXPECT_EQ(vxTextBox_GetText(tb), u"aWXYc");
  EXPECT_EQ(g_changes, 1);
  vxTextBox_SetLimitText(tb, 0);
  vxTextBox_SetText(tb, u"");
  vxClipboard_SetText(u"first\nsecond");
  Press(h, SDLK_V, SDL_KMOD_LCTRL);
  EXPECT_EQ(vxTextBox_GetText(tb), u"first");
  // A password field neither copies nor cuts.
  vxTextBox_SetPasswordChar(tb, 0x2022);
  vxTextBox_SelectAll(tb);
  vxClipboard_SetText(u"keep");
  Press(h, SDLK_X, SDL_KMOD_LCTRL);
  EXPECT_EQ(vxTextBox_GetText(tb), u"first");
  EXPECT_EQ(vxClipboard_GetText(), u"keep");
}

TEST_F(TextBox, ImeCompositionIsShownThenCommitted) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* tb = vxTextBox_Create(vxHost_Root(h), 5, false);
  vxWidget_SetBounds(tb, 10, 10, 300, 28);
  vxTextBox_SetText(tb, u"ab");
  vxHost_SetFocus(h, tb);
  SDL_Event ed{};
  ed.type = SDL_EVENT_TEXT_EDITING;
  ed.edit.windowID = h->windowId;
  ed.edit.text = "\xE4\xBD\xA0";  // 你, still composing
  ed.edit.start = 3;
  ed.edit.length = 0;
  Send(h, ed);
  EXPECT_EQ(vxTextBox_GetCompositionText(tb), u"\u4F60");
  EXPECT_EQ(vxTextBox_GetText(tb), u"ab");
  Press(h, SDLK_BACKSPACE);  // keys go to the composition, not the text
  EXPECT_EQ(vxTextBox_GetText(tb), u"ab");
  vxHost_Render(h, true);
  Shot(h, "textbox_ime");
  Send(h, TextEvent(h, "\xE4\xBD\xA0"));
  EXPECT_EQ(vxTextBox_GetCompositionText(tb), u"");
  EXPECT_EQ(vxTextBox_GetText(tb), u"ab\u4F60");
  EXPECT_EQ(vxTextBox_GetTextLength(tb), 5);
  int32_t a = 0, b = 0;
  vxTextBox_SelectAll(tb);
  vxTextBox_GetSel(tb, &a, &b);
  EXPECT_EQ(b, 5);
  vxTextBox_SetSel(tb, 5, 3);  // inside the character: back to its start
  vxTextBox_GetSel(tb, &a, &b);
  EXPECT_EQ(a, 2);
}

TEST_F(TextBox, NewlinesNumbersAndTheContextMenu) {
  const bool popups = UseInWindowPopups();
  VX_HOST* h = MakeHost();
  VX_WIDGET* multi = vxTextBox_Create(vxHost_Root(h), 5, true);
  VX_WIDGET* single = vxTextBox_Create(vxHost_Root(h), 6, false);
  vxTextBox_SetText(multi, u"a\r\nb\rc");
  vxTextBox_SetText(single, u"a\r\nb\rc");
  EXPECT_EQ(vxTextBox_GetText(multi), u"a\nb\nc");
  EXPECT_EQ(vxTextBox_GetText(single), u"a");
  vxTextBox_SetPasswordChar(multi, '*');
  EXPECT_EQ(vxTextBox_GetPasswordChar(multi), 0);
  vxTextBox_SetTextAlign(single, 7);
  EXPECT_EQ(vxTextBox_GetTextAlign(single), TXT_ALIGN_LEFT);
  EXPECT_EQ(vxTextBox_FormatNumber(3.14159, 2), "3.14");
  EXPECT_EQ(vxTextBox_FormatNumber(0.05, 2), "0.05");
  EXPECT_EQ(vxTextBox_FormatNumber(-2.5, 0), "-3");
  EXPECT_EQ(vxTextBox_FormatNumber(-0.001, 2), "0.00");
  EXPECT_EQ(vxTextBox_FormatNumber(7, 3), "7.000");
  // Focus leaving a numeric field reformats it.
  vxWidget_SetBounds(single, 10, 10, 200, 28);
  vxTextBox_SetNumericMode(single, true);
  vxTextBox_SetText(single, u"3.5");
  vxHost_SetFocus(h, single);
  vxHost_SetFocus(h, nullptr);
  EXPECT_EQ(vxTextBox_GetText(single), u"3.50");
  if (!popups) GTEST_SKIP() << "popups need the in-window mode";
  vxTextBox_SelectAll(single);
  Click(h, 50, 20, SDL_BUTTON_RIGHT);
  ASSERT_NE(vxTextBox_GetMenu(single), nullptr);
  EXPECT_TRUE(vxPopupMenu_IsOpen(vxTextBox_GetMenu(single)));
  vxPopupMenu_ChooseItem(vxTextBox_GetMenu(single), vxPopupMenu_IndexOf(vxTextBox_GetMenu(single), TXT_CMD_CUT));
  EXPECT_EQ(vxTextBox_GetText(single), u"");
  EXPECT_EQ(vxClipboard_GetText(), u"3.50");
}

// What the user typed into a numeric field is the number the field keeps
// when Tab leaves it: long whole numbers stay as they are, a number past the
// 64-bit range is written in full, and a text the program put there with
// more places than the field shows rounds half-way values away from zero.
TEST_F(TextBox, NumbersTypedIntoANumericFieldSurviveLeavingIt) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* num = vxTextBox_Create(vxHost_Root(h), 5, false);
  vxWidget_SetBounds(num, 10, 10, 300, 28);
  vxTextBox_SetNumericMode(num, true);
  VX_WIDGET* next = vxTextBox_Create(vxHost_Root(h), 6, false);
  vxWidget_SetBounds(next, 10, 50, 300, 28);
  struct Case {
    int32_t places;
    bool typed;  // else set by the program
    const char* text;
    const char16_t* left;
  } cases[] = {
      {0, true, "1234567890123", u"1234567890123"},
      {0, true, "-1234567890123", u"-1234567890123"},
      {2, true, "98765432109.99", u"98765432109.99"},
      {2, true, "123456789012345", u"123456789012345.00"},
      {0, true, "99999999999999999999", u"100000000000000000000"},
      {2, false, "1.005", u"1.01"},
      {2, false, "2.675", u"2.68"},
      {0, false, "-12.5", u"-13"},
  };
  for (const Case& c : cases) {
    vxTextBox_SetDecimalPlaces(num, c.places);
    vxTextBox_SetText(num, c.typed ? u"" : vx::Utf16FromUtf8(c.text));
    vxHost_SetFocus(h, num);
    for (const char* k = c.text; c.typed && *k; ++k) {
      const char one[2] = {*k, 0};
      Send(h, TextEvent(h, one));
    }
    ASSERT_EQ(vx::Utf8FromUtf16(vxTextBox_GetText(num)), c.text);
    Press(h, SDLK_TAB);
    ASSERT_EQ(vxHost_Focus(h), next) << c.text;
    EXPECT_EQ(vxTextBox_GetText(num), c.left) << c.text;
  }
}

// Tab into a field that selects on focus: the first letter replaces the
// value, the typing is one undo step, and undo and redo walk the steps back
// and forth, each telling the Change callback once.
TEST_F(TextBox, TabInTypeOverThenUndoAndRedo) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* before = vxTextBox_Create(vxHost_Root(h), 5, false);
  vxWidget_SetBounds(before, 10, 10, 300, 28);
  VX_WIDGET* tb = vxTextBox_Create(vxHost_Root(h), 6, false);
  vxWidget_SetBounds(tb, 10, 50, 300, 28);
  vxTextBox_SetSelectOnFocus(tb, true);
  vxTextBox_SetText(tb, u"Old value");
  vxTextBox_SetChangeCallback(tb, OnChange);
  vxHost_SetFocus(h, before);
  Press(h, SDLK_TAB);
  ASSERT_EQ(vxHost_Focus(h), tb);
  g_changes = 0;
  for (const char* c : {"N", "e", "w"}) Send(h, TextEvent(h, c));
  EXPECT_EQ(vxTextBox_GetText(tb), u"New");
  EXPECT_EQ(g_changes, 3);
  struct Step {
    SDL_Keycode key;
    SDL_Keymod mod;
    const char16_t* text;
  } steps[] = {
      {SDLK_Z, SDL_KMOD_LCTRL, u"Old value"},
      {SDLK_Y, SDL_KMOD_LCTRL, u"New"},
      {SDLK_A, SDL_KMOD_LCTRL, u"New"},
  };
  for (const Step& st : steps) {
    Press(h, st.key, st.mod);
    EXPECT_EQ(vxTextBox_GetText(tb), st.text);
  }
  Send(h, TextEvent(h, "X"));
  g_changes = 0;
  const Step back[] = {
      {SDLK_Z, SDL_KMOD_LCTRL, u"New"},
      {SDLK_Z, SDL_KMOD_RCTRL, u"Old value"},
      {SDLK_Z, SDL_KMOD_LCTRL, u"Old value"},  // nothing older
      {SDLK_Z, static_cast<SDL_Keymod>(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT), u"New"},
      {SDLK_Y, SDL_KMOD_LCTRL, u"X"},
      {SDLK_Y, SDL_KMOD_LCTRL, u"X"},  // nothing newer
  };
  for (const Step& st : back) {
    Press(h, st.key, st.mod);
    EXPECT_EQ(vxTextBox_GetText(tb), st.text);
  }
  EXPECT_EQ(g_changes, 4);
  // Shift+Tab back and in again selects the whole text once more.
  Press(h, SDLK_TAB, SDL_KMOD_LSHIFT);
  Press(h, SDLK_TAB);
  int32_t a = 0, b = 0;
  vxTextBox_GetSel(tb, &a, &b);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
}

// A click places the caret; a click with Shift held keeps the anchor and
// selects up to the click, to either side; typing then replaces that part.
TEST_F(TextBox, ShiftClickExtendsTheSelection) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* tb = vxTextBox_Create(vxHost_Root(h), 5, false);
  vxWidget_SetBounds(tb, 10, 10, 300, 28);
  vxTextBox_SetText(tb, u"hello world");
  vxHost_Render(h, false);
  const float y = 24, end = 300;  // past the text: its end
  auto shiftClick = [&](float x) {
    SDL_SetModState(SDL_KMOD_LSHIFT);
    Click(h, x, y);
    SDL_SetModState(SDL_KMOD_NONE);
  };
  int32_t a = 0, b = 0;
  Click(h, end, y);
  vxTextBox_GetSel(tb, &a, &b);
  EXPECT_EQ(a, 11);
  EXPECT_EQ(b, 11);
  shiftClick(11);  // before the first letter
  vxTextBox_GetSel(tb, &a, &b);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 11);
  EXPECT_EQ(vxTextBox_GetCaretPos(tb), 0);
  Click(h, 11, y);
  shiftClick(end);
  vxTextBox_GetSel(tb, &a, &b);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 11);
  EXPECT_EQ(vxTextBox_GetCaretPos(tb), 11);
  Send(h, TextEvent(h, "x"));
  EXPECT_EQ(vxTextBox_GetText(tb), u"x");
  // Without Shift a click collapses the selection where it lands.
  vxTextBox_SelectAll(tb);
  Click(h, end, y);
  vxTextBox_GetSel(tb, &a, &b);
  EXPECT_EQ(a, b);
}

// The rows of the context menu as the control fills it: command ids, 0 for a separator.
std::vector<int32_t> MenuRows(VX_WIDGET* tb) {
  std::vector<int32_t> rows;
  VX_MENU* m = vxTextBox_GetMenu(tb);
  for (int32_t i = 0; m && i < m->count; ++i) {
    const PopupMenuItem& item = m->items[static_cast<size_t>(i)];
    EXPECT_FALSE(item.disabled) << "only usable rows are offered";
    rows.push_back(item.separator ? 0 : item.id);
  }
  return rows;
}

TEST_F(TextBox, TheContextMenuOffersOnlyWhatApplies) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* tb = vxTextBox_Create(vxHost_Root(h), 7, false);
  ASSERT_NE(vxTextBox_GetMenu(tb), nullptr) << "made with the control";
  EXPECT_EQ(vxTextBox_GetMenu(tb)->id, 7);
  vxWidget_SetBounds(tb, 10, 10, 200, 28);
  const int32_t cut = TXT_CMD_CUT, copy = TXT_CMD_COPY, paste = TXT_CMD_PASTE, all = TXT_CMD_SELECTALL;
  struct Case {
    const char* name;
    const char16_t* text;
    bool select, readOnly, password, clipboard;
    std::vector<int32_t> rows;
  } cases[] = {
      {"selection, clipboard", u"abc", true, false, false, true, {cut, copy, 0, paste, 0, all}},
      {"no selection", u"abc", false, false, false, true, {paste, 0, all}},
      {"empty, clipboard: Paste only", u"", false, false, false, true, {paste}},
      {"empty, nothing to paste: no menu", u"", false, false, false, false, {}},
      {"read-only with selection", u"abc", true, true, false, true, {copy, 0, all}},
      {"read-only and empty: no menu", u"", false, true, false, true, {}},
      {"password with selection", u"abc", true, false, true, true, {paste, 0, all}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vxTextBox_SetReadOnly(tb, false);
    vxTextBox_SetPasswordChar(tb, c.password ? '*' : 0);
    vxTextBox_SetText(tb, c.text);
    vxTextBox_SetReadOnly(tb, c.readOnly);
    vxTextBox_SetSel(tb, 0, c.select ? -1 : 0);
    vxClipboard_SetText(c.clipboard ? u"clip" : u"");
    vxPopupMenu_Clear(vxTextBox_GetMenu(tb));
    vxHost_SetFocus(h, tb);
    Press(h, SDLK_F10, SDL_KMOD_LSHIFT);  // at the caret; the selection stays
    EXPECT_EQ(MenuRows(tb), c.rows);
    if (c.rows.empty()) {
      EXPECT_FALSE(vxPopupMenu_IsOpen(vxTextBox_GetMenu(tb)));
    }
    vxPopupMenu_Close(vxTextBox_GetMenu(tb));
  }
}

int g_scrolls = 0;
void OnScroll(VX_WIDGET*) { ++g_scrolls; }

std::string LineAt(VX_WIDGET* tb, const std::string& text, int32_t i) {
  int32_t a = 0, b = 0;
  vxTextBox_GetLine(tb, i, &a, &b);
  return text.substr(static_cast<size_t>(a), static_cast<size_t>(b - a));
}

TEST_F(TextBox, MultiLineTextWrapsAfterBlanksAndInsideLongWords) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* tb = vxTextBox_Create(vxHost_Root(h), 5, true);
  vxWidget_SetBounds(tb, 10, 10, 120, 200);
  struct Case {
    const char* text;
  } cases[] = {{"alpha beta gamma delta epsilon zeta eta theta iota"},
               {"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
               {"one two\n\nthree four five six seven eight nine\n"}};
  for (const Case& c : cases) {
    const std::string t = c.text;
    vxTextBox_SetText(tb, vx::Utf16FromUtf8(t));
    const int32_t n = vxTextBox_GetLineCount(tb);
    EXPECT_GT(n, 2) << t;
    int32_t prevEnd = 0;
    for (int32_t i = 0; i < n; ++i) {
      int32_t a = 0, b = 0;
      vxTextBox_GetLine(tb, i, &a, &b);
      // Lines cover the text: soft-wrapped ones share their boundary, a
      // paragraph's last one ends at the LF the next one starts after.
      if (i > 0) {
        EXPECT_TRUE(a == prevEnd || (a == prevEnd + 1 && t[static_cast<size_t>(prevEnd)] == '\n')) << t << " line " << i;
      }
      EXPECT_EQ(LineAt(tb, t, i).find('\n'), std::string::npos);
      const bool soft = b < static_cast<int32_t>(t.size()) && t[static_cast<size_t>(b)] != '\n';
      if (soft) {
        EXPECT_GT(b, a) << "a line holds at least one character";
        // Wrapping happens after a blank wherever the line has one.
        if (LineAt(tb, t, i).find(' ') != std::string::npos) {
          EXPECT_EQ(t[static_cast<size_t>(b - 1)], ' ') << t << " line " << i;
        }
        EXPECT_LE(vxFont_TextWidth(vxControl_Font(tb, nullptr), LineAt(tb, t, i)), 120) << t;
      }
      prevEnd = b;
    }
    EXPECT_EQ(prevEnd, static_cast<int32_t>(t.size()));
  }
  // A text ending in LF has an empty last line where the caret stands.
  int32_t a = 0, b = 0;
  vxTextBox_GetLine(tb, vxTextBox_GetLineCount(tb) - 1, &a, &b);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a, vxTextBox_GetTextLength(tb));
  vxHost_SetFocus(h, tb);
  vxHost_Render(h, true);
  Shot(h, "textbox_wrap");
}

TEST_F(TextBox, VerticalMovesKeepTheColumnAndScroll) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* tb = vxTextBox_Create(vxHost_Root(h), 5, true);
  vxWidget_SetBounds(tb, 10, 10, 300, 100);
  vxTextBox_SetScrollChangedCallback(tb, OnScroll);
  vxTextBox_SetText(tb, u"abcdefgh\nab\nabcdefgh");
  vxHost_SetFocus(h, tb);
  vxTextBox_SetSel(tb, 6, 6);
  Press(h, SDLK_DOWN);
  EXPECT_EQ(vxTextBox_GetCaretPos(tb), 11) << "short line: its end";
  Press(h, SDLK_DOWN);
  EXPECT_EQ(vxTextBox_GetCaretPos(tb), 18) << "the column is kept across the short line";
  Press(h, SDLK_DOWN);
  EXPECT_EQ(vxTextBox_GetCaretPos(tb), 20) << "past the last line: end of text";
  Press(h, SDLK_LEFT);
  Press(h, SDLK_UP);
  Press(h, SDLK_UP);
  EXPECT_EQ(vxTextBox_GetCaretPos(tb), 7) << "a horizontal move takes a new column";
  Press(h, SDLK_UP);
  EXPECT_EQ(vxTextBox_GetCaretPos(tb), 0);

  std::u16string many;
  for (int i = 0; i < 40; ++i) many += u"line\n";
  vxTextBox_SetText(tb, many);
  vxTextBox_SetSel(tb, 0, 0);
  int32_t total = 0, page = 0, pos = 0;
  vxTextBox_GetScrollState(tb, &total, &page, &pos);
  EXPECT_EQ(total, 41);
  ASSERT_GT(page, 1);
  EXPECT_EQ(pos, 0);
  // Down from the last visible line scrolls by one line.
  for (int i = 0; i < page; ++i) Press(h, SDLK_DOWN);
  EXPECT_EQ(vxTextBox_GetTopLine(tb), 1);
  // PageDown moves caret and view by the same number of lines.
  const int32_t before = vxTextBox_GetTopLine(tb);
  const int32_t caretLine = page;
  Press(h, SDLK_PAGEDOWN);
  EXPECT_EQ(vxTextBox_GetTopLine(tb), before + page);
  EXPECT_EQ(vxTextBox_GetCaretPos(tb), (caretLine + page) * 5);
  Press(h, SDLK_PAGEUP, SDL_KMOD_LSHIFT);
  int32_t a = 0, b = 0;
  vxTextBox_GetSel(tb, &a, &b);
  EXPECT_EQ(a, caretLine * 5);
  EXPECT_EQ(b, (caretLine + page) * 5);
  // The wheel scrolls three lines a notch and leaves the caret alone.
  vxTextBox_SetSel(tb, 0, 0);
  g_scrolls = 0;
  SDL_Event w{};
  w.type = SDL_EVENT_MOUSE_WHEEL;
  w.wheel.windowID = h->windowId;
  w.wheel.mouse_x = 50;
  w.wheel.mouse_y = 50;
  w.wheel.y = -2;
  MoveTo(h, 50, 50);
  Send(h, w);
  EXPECT_EQ(vxTextBox_GetTopLine(tb), 6);
  EXPECT_EQ(vxTextBox_GetCaretPos(tb), 0);
  EXPECT_EQ(g_scrolls, 1);
  vxTextBox_GetScrollState(tb, &total, &page, &pos);
  EXPECT_EQ(pos, 6);
  // A single-line box leaves vertical keys to its parent.
  VX_WIDGET* single = vxTextBox_Create(vxHost_Root(h), 6, false);
  vxWidget_SetBounds(single, 10, 150, 300, 28);
  vxTextBox_SetText(single, u"abc");
  vxHost_SetFocus(h, single);
  for (SDL_Keycode k : {SDLK_UP, SDLK_DOWN, SDLK_PAGEUP, SDLK_PAGEDOWN}) {
    Press(h, k);
    EXPECT_EQ(vxTextBox_GetCaretPos(single), 3);
  }
}

TEST_F(TextBox, ScrollBarShowsTheLinesAndScrollsTheText) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* tb = vxTextBox_Create(vxHost_Root(h), 5, true);
  vxWidget_SetBounds(tb, 10, 10, 200, 100);
  std::u16string many;
  for (int i = 0; i < 40; ++i) many += u"line\n";
  vxTextBox_SetText(tb, many);
  vxTextBox_SetSel(tb, 0, 0);
  vxTextBox_SetScrollChangedCallback(tb, OnScroll);
  g_scrolls = 0;
  vxTextBox_SetScrollBarVisible(tb, true);
  EXPECT_EQ(g_scrolls, 1) << "showing the bar reports at once";
  VX_WIDGET* bar = vxTextBox_GetScrollBar(tb);
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(vxWidget_IsVisible(bar));
  EXPECT_TRUE(vxVScrollBar_IsScrollable(bar));
  // A click low in the track pages the text down.
  Click(h, 10 + 200 - 6, 10 + 90);
  EXPECT_GT(vxTextBox_GetTopLine(tb), 0);
  EXPECT_EQ(vxVScrollBar_GetPos(bar), vxTextBox_GetTopLine(tb));
  vxHost_Render(h, true);
  Shot(h, "textbox_scrollbar");
  VX_WIDGET* single = vxTextBox_Create(vxHost_Root(h), 6, false);
  vxTextBox_SetScrollBarVisible(single, true);
  EXPECT_EQ(vxTextBox_GetScrollBar(single), nullptr);
}

// Upper-cases what is inserted and refuses digits; copies are tagged.
std::vector<int32_t> g_reasons;
bool UpperHook(VXTEXTBOX_EDITINFO* e) {
  g_reasons.push_back(e->Reason);
  if (e->Reason == 6) {
    e->NewText = "[" + e->NewText + "]";
    return true;
  }
  std::string ins = e->InsertText;
  for (char& c : ins) {
    if (c >= '0' && c <= '9') return false;
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  e->NewText = e->OldText.substr(0, static_cast<size_t>(e->SelStart)) + ins + e->OldText.substr(static_cast<size_t>(e->SelEnd));
  e->NewCaret = e->SelStart + static_cast<int32_t>(ins.size());
  return true;
}

TEST_F(TextBox, EditHookRewritesOrRefusesEdits) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* tb = vxTextBox_Create(vxHost_Root(h), 5, false);
  vxWidget_SetBounds(tb, 10, 10, 300, 28);
  vxTextBox_SetNumericMode(tb, true);
  vxTextBox_SetEditHook(tb, UpperHook, nullptr);
  EXPECT_FALSE(vxTextBox_GetNumericMode(tb));
  vxTextBox_SetChangeCallback(tb, OnChange);
  vxHost_SetFocus(h, tb);
  g_changes = 0;
  g_reasons.clear();
  Send(h, TextEvent(h, "ab"));
  Send(h, TextEvent(h, "7"));
  Press(h, SDLK_BACKSPACE);
  EXPECT_EQ(vxTextBox_GetText(tb), u"A");
  EXPECT_EQ(vxTextBox_GetCaretPos(tb), 1);
  EXPECT_EQ(g_changes, 2);
  vxTextBox_SelectAll(tb);
  Press(h, SDLK_C, SDL_KMOD_LCTRL);
  EXPECT_EQ(vxClipboard_GetText(), u"[A]");
  EXPECT_EQ(g_reasons, (std::vector<int32_t>{0, 0, 1, 6}));
  Press(h, SDLK_Z, SDL_KMOD_LCTRL);
  EXPECT_EQ(vxTextBox_GetText(tb), u"AB");
}


namespace ime {
struct Area {
  SDL_Rect rect;
  int cursor;
};
Area Read(VX_HOST* h) {
  Area a{};
  EXPECT_TRUE(SDL_GetTextInputArea(h->window, &a.rect, &a.cursor)) << SDL_GetError();
  return a;
}
}  // namespace ime

// The input method is told where the edited line is and where its caret
// sits, so a candidate window opens at the text rather than at the window.
TEST_F(TextBox, ImeInputAreaFollowsTheCaret) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* tb = vxTextBox_Create(vxHost_Root(h), 5, false);
  vxWidget_SetBounds(tb, 20, 30, 300, 28);
  vxTextBox_SetText(tb, u"ab");
  vxTextBox_SetSel(tb, 0, 0);
  vxHost_SetFocus(h, tb);
  const ime::Area start = ime::Read(h);
  EXPECT_GT(start.rect.x, 20) << "from the text's left edge inside the border";
  EXPECT_GT(start.rect.y, 30);
  EXPECT_LT(start.rect.x + start.rect.w, 20 + 300);
  EXPECT_GT(start.rect.h, 0);
  EXPECT_EQ(start.cursor, 0);
  Press(h, SDLK_END);
  const ime::Area atEnd = ime::Read(h);
  EXPECT_EQ(atEnd.rect.x, start.rect.x);
  EXPECT_EQ(atEnd.rect.w, start.rect.w);
  EXPECT_GT(atEnd.cursor, 0);
  Send(h, TextEvent(h, "cd"));
  const ime::Area typed = ime::Read(h);
  EXPECT_GT(typed.cursor, atEnd.cursor);
  SDL_Event ed{};
  ed.type = SDL_EVENT_TEXT_EDITING;
  ed.edit.windowID = h->windowId;
  ed.edit.text = "xyz";
  ed.edit.start = 3;
  Send(h, ed);
  EXPECT_GT(ime::Read(h).cursor, typed.cursor) << "the composition's caret counts";

  // Multi-line: the area moves down with the caret's line.
  VX_WIDGET* ml = vxTextBox_Create(vxHost_Root(h), 6, true);
  vxWidget_SetBounds(ml, 20, 100, 300, 120);
  vxTextBox_SetText(ml, u"one\ntwo\nthree");
  vxTextBox_SetSel(ml, 0, 0);
  vxHost_SetFocus(h, ml);
  const ime::Area first = ime::Read(h);
  Press(h, SDLK_DOWN);
  const ime::Area second = ime::Read(h);
  EXPECT_EQ(second.rect.y - first.rect.y, vxFont_LineSkip(h->defaultFont));
  EXPECT_EQ(second.rect.h, first.rect.h);
}

// A single line of 200 KB, far wider than any texture, edits and shows as a
// short one does: at its start a click puts the caret where it puts it in a
// box holding only the start of the text, the caret's x is the same, and
// the text is drawn; at its end typing appends, the caret stays in sight and
// the end of the text is drawn; a selection from the start to the end is
// replaced by what is typed.
TEST_F(TextBox, ALongLineEditsAndShowsAtItsStartAndEnd) {
  VX_HOST* h = MakeHost(400, 300);
  std::string text;
  while (text.size() < 200000) text += "lorem ipsum dolor ";
  VX_WIDGET* tb = vxTextBox_Create(vxHost_Root(h), 5, false);
  vxWidget_SetBounds(tb, 10, 10, 300, 28);
  vxTextBox_SetText(tb, vx::Utf16FromUtf8(text));
  VX_WIDGET* shortBox = vxTextBox_Create(vxHost_Root(h), 6, false);
  vxWidget_SetBounds(shortBox, 10, 60, 300, 28);
  vxTextBox_SetText(shortBox, vx::Utf16FromUtf8(text.substr(0, 90)));
  vxTextBox_SetSel(shortBox, 0, 0);
  VXTEXTBOX_COLORS colors{};
  vxTextBox_GetColors(tb, &colors);
  const VXRECT band{14, 14, 306, 34};
  const int32_t area = (band.right - band.left) * (band.bottom - band.top);
  const int32_t n = static_cast<int32_t>(text.size());

  // The end: set text leaves the caret there; typing appends and stays in sight.
  vxHost_SetFocus(h, tb);
  EXPECT_EQ(vxTextBox_GetCaretPos(tb), n);
  Send(h, TextEvent(h, "XY"));
  EXPECT_EQ(vxTextBox_GetTextLength(tb), n + 2);
  EXPECT_EQ(vx::Utf8FromUtf16(vxTextBox_GetText(tb)).substr(static_cast<size_t>(n) - 6), "dolor XY");
  EXPECT_EQ(vxTextBox_GetCaretPos(tb), n + 2);
  const ime::Area atEnd = ime::Read(h);
  EXPECT_GT(atEnd.cursor, 150) << "the caret at the end is shown at the right of the box";
  EXPECT_LE(atEnd.cursor, 300);
  EXPECT_GT(area - CountColor(h, band, colors.BackColor), 40) << "the end of the text is drawn";
  Press(h, SDLK_BACKSPACE);
  EXPECT_EQ(vxTextBox_GetTextLength(tb), n + 1);

  // The start: a click lands where it lands in the short box.
  Press(h, SDLK_HOME);
  EXPECT_EQ(vxTextBox_GetCaretPos(tb), 0);
  EXPECT_EQ(ime::Read(h).cursor, 0);
  EXPECT_GT(area - CountColor(h, band, colors.BackColor), 40) << "the start of the text is drawn";
  // A key there and back tells the input method where the caret is.
  auto clickAt = [&](float y) {
    Click(h, 130, y);
    Press(h, SDLK_RIGHT);
    Press(h, SDLK_LEFT);
  };
  clickAt(24);
  const int32_t clicked = vxTextBox_GetCaretPos(tb);
  const int32_t clickedX = ime::Read(h).cursor;
  clickAt(74);
  EXPECT_EQ(clicked, vxTextBox_GetCaretPos(shortBox));
  EXPECT_EQ(clickedX, ime::Read(h).cursor);
  EXPECT_GT(clicked, 5);
  EXPECT_GT(clickedX, 50);

  // From the click to the end, replaced by one typed letter.
  Click(h, 130, 24);
  Press(h, SDLK_END, SDL_KMOD_LSHIFT);
  int32_t a = -1, b = -1;
  vxTextBox_GetSel(tb, &a, &b);
  EXPECT_EQ(a, clicked);
  EXPECT_EQ(b, n + 1);
  Send(h, TextEvent(h, "Z"));
  EXPECT_EQ(vx::Utf8FromUtf16(vxTextBox_GetText(tb)), text.substr(0, static_cast<size_t>(clicked)) + "Z");
  EXPECT_EQ(vxTextBox_GetCaretPos(tb), clicked + 1);
}

// The text rectangle is the content rectangle less the margins and nothing
// else: no hidden inset moves the text, caret and hit-testing inward.
TEST_F(TextBox, TextStartsAtTheContentEdgePlusTheMargins) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* tb = vxTextBox_Create(vxHost_Root(h), 5, false);
  vxWidget_SetBounds(tb, 20, 30, 300, 28);
  vxTextBox_SetText(tb, u"ab");
  vxTextBox_SetSel(tb, 0, 0);
  struct Case {
    int32_t border, left, right;
  } cases[] = {{0, 0, 0}, {2, 0, 0}, {0, 6, 10}, {3, 5, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.border << " " << c.left << " " << c.right);
    vxTextBox_SetBorderWidth(tb, c.border);
    vxTextBox_SetMargins(tb, c.left, c.right);
    vxHost_SetFocus(h, nullptr);
    vxHost_SetFocus(h, tb);
    const ime::Area a = ime::Read(h);
    EXPECT_EQ(a.rect.x, 20 + c.border + c.left);
    EXPECT_EQ(a.rect.x + a.rect.w, 20 + 300 - c.border - c.right);
  }
  // A click one pixel into a bare box lands before the first character.
  vxTextBox_SetBorderWidth(tb, 0);
  vxTextBox_SetMargins(tb, 0, 0);
  vxTextBox_SetSel(tb, 2, 2);
  Click(h, 21, 40);
  EXPECT_EQ(vxTextBox_GetCaretPos(tb), 0);
}

// With every line in view there is nothing to scroll: the wheel and the page
// keys leave the top line at 0 and report no scrolling.
TEST_F(TextBox, NothingScrollsWhenAllTheTextFits) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* tb = vxTextBox_Create(vxHost_Root(h), 5, true);
  vxWidget_SetBounds(tb, 10, 10, 300, 200);
  vxTextBox_SetScrollChangedCallback(tb, OnScroll);
  vxTextBox_SetText(tb, u"one\ntwo\nthree");
  vxHost_SetFocus(h, tb);
  vxTextBox_SetSel(tb, 4, 4);
  MoveTo(h, 50, 50);
  g_scrolls = 0;
  for (float notch : {-1.0f, -3.0f, 2.0f}) {
    SDL_Event w{};
    w.type = SDL_EVENT_MOUSE_WHEEL;
    w.wheel.windowID = h->windowId;
    w.wheel.mouse_x = 50;
    w.wheel.mouse_y = 50;
    w.wheel.y = notch;
    Send(h, w);
    EXPECT_EQ(vxTextBox_GetTopLine(tb), 0) << notch;
  }
  EXPECT_EQ(vxTextBox_GetCaretPos(tb), 4) << "the wheel leaves the caret alone";
  for (SDL_Keycode k : {SDLK_PAGEDOWN, SDLK_PAGEUP, SDLK_PAGEDOWN}) {
    Press(h, k);
    EXPECT_EQ(vxTextBox_GetTopLine(tb), 0);
  }
  EXPECT_EQ(g_scrolls, 0);
  int32_t total = 0, page = 0, pos = -1;
  vxTextBox_GetScrollState(tb, &total, &page, &pos);
  EXPECT_EQ(total, 3);
  EXPECT_GE(page, total);
  EXPECT_EQ(pos, 0);
}

// A tab in the text is drawn as one space is, in both kinds of box, and the
// caret, a click and a selection after it agree with what is drawn: the box
// holding tabs shows, places and hits exactly what the same text with
// spaces does.
TEST_F(TextBox, ATabShowsAndHitsAsASpace) {
  VX_HOST* h = MakeHost(400, 120);
  // What a box shows and answers for one text: its pixels with the caret
  // after the first blank, its pixels with "cd" selected, the input
  // method's caret after the blank, and the caret a click puts at each x.
  struct Seen {
    std::vector<uint32_t> caretPixels, selPixels;
    int caretX = -1;
    std::vector<int32_t> clicked;
  };
  auto pixels = [&](const VXRECT& r) {
    vxHost_Render(h, true);
    SDL_Surface* shot = Capture(h);
    std::vector<uint32_t> out;
    for (int32_t y = r.top; y < r.bottom; ++y)
      for (int32_t x = r.left; x < r.right; ++x) out.push_back(vxScreenshot_Pixel(shot, x, y));
    SDL_DestroySurface(shot);
    return out;
  };
  for (bool multiline : {false, true}) {
    SCOPED_TRACE(multiline ? "multi-line" : "single-line");
    auto look = [&](std::u16string_view text) {
      Seen seen;
      VX_WIDGET* tb = vxTextBox_Create(vxHost_Root(h), 5, multiline);
      vxWidget_SetBounds(tb, 10, 10, 300, 60);
      vxTextBox_SetCaretBlink(tb, 0);
      vxTextBox_SetText(tb, text);
      vxHost_SetFocus(h, tb);
      vxTextBox_SetSel(tb, 3, 3);
      seen.caretX = ime::Read(h).cursor;
      const VXRECT box{10, 10, 310, 70};
      seen.caretPixels = pixels(box);
      vxTextBox_SetSel(tb, 3, 5);
      seen.selPixels = pixels(box);
      const int32_t y = multiline ? 20 : 40;
      for (int32_t x = 12; x < 120; x += 2) {
        Click(h, static_cast<float>(x), static_cast<float>(y));
        seen.clicked.push_back(vxTextBox_GetCaretPos(tb));
      }
      vxWidget_Destroy(tb);
      return seen;
    };
    const Seen tabs = look(u"ab\tcd\tef");
    const Seen spaces = look(u"ab cd ef");
    EXPECT_GT(spaces.caretX, 0);
    EXPECT_EQ(tabs.caretX, spaces.caretX) << "the caret after a tab";
    EXPECT_EQ(tabs.clicked, spaces.clicked) << "clicks along the line";
    EXPECT_EQ(spaces.clicked.back(), 8) << "the sweep passes the text's end";
    EXPECT_TRUE(tabs.caretPixels == spaces.caretPixels) << "the text and its caret as drawn";
    EXPECT_TRUE(tabs.selPixels == spaces.selPixels) << "the selection after a tab";
    // A NUL that a program printed shows as a blank too, and the rest of
    // the line after it.
    const Seen nuls = look(std::u16string_view(u"ab\0cd\0ef", 8));
    EXPECT_EQ(nuls.caretX, spaces.caretX) << "the caret after a NUL";
    EXPECT_EQ(nuls.clicked, spaces.clicked) << "clicks along a line with NULs";
    EXPECT_TRUE(nuls.caretPixels == spaces.caretPixels) << "the text after a NUL is drawn";
  }
}

// A long cue banner in a multi-line box wraps onto further lines; a
// single-line box keeps it on one line.
TEST_F(TextBox, CueBannerWrapsInMultiLineBoxes) {
  VX_HOST* h = MakeHost();
  const int32_t skip = vxFont_LineSkip(h->defaultFont);
  struct Case {
    bool multiline;
    bool secondLineInked;
  } cases[] = {{true, true}, {false, false}};
  for (const Case& c : cases) {
    VX_WIDGET* tb = vxTextBox_Create(vxHost_Root(h), 5, c.multiline);
    vxWidget_SetBounds(tb, 10, 10, 160, c.multiline ? 120 : 3 * skip);
    vxTextBox_SetCueBannerText(tb, u"type a search phrase here to find matching lines");
    vxHost_Render(h, true);
    Shot(h, c.multiline ? "textbox_cue_wrapped" : "textbox_cue_single");
    VXTEXTBOX_COLORS colors{};
    vxTextBox_GetColors(tb, &colors);
    // Rows of the second text line, clear of the border.
    const int32_t top = c.multiline ? 10 + 1 + skip : 10 + (3 * skip) / 2 + skip / 2 + 1;
    const VXRECT band{12, top, 10 + 158, std::min(top + skip, 10 + (c.multiline ? 120 : 3 * skip) - 2)};
    const int32_t area = (band.right - band.left) * (band.bottom - band.top);
    const int32_t ink = area - CountColor(h, band, colors.BackColor);
    if (c.secondLineInked) EXPECT_GT(ink, 10) << "multi-line";
    else EXPECT_EQ(ink, 0) << "single-line";
    vxWidget_Destroy(tb);
  }
}

// A log kept in a box: what is added at the end and what is cut from the
// start is laid out alone, so a change costs the lines it touches however
// long the text is, and the box then holds the lines that a box given the
// whole text holds; in a mono font as in the interface's, every line fits.
// A selection stays on its text; a caret at the end follows the end.
TEST_F(TextBox, ALogGrowsAndIsCutLayingOutOnlyTheLinesItTouches) {
  VX_HOST* h = MakeHost(400, 300);
  TTF_Font* mono = vxHost_OpenFont(h, u"mem:JetBrainsMono-Regular.ttf", 10.0f);
  ASSERT_NE(mono, nullptr);
  for (TTF_Font* font : {static_cast<TTF_Font*>(nullptr), mono}) {
    SCOPED_TRACE(font ? "a mono font" : "the interface font");
    VX_WIDGET* log = vxTextBox_Create(vxHost_Root(h), 5, true);
    VX_WIDGET* whole = vxTextBox_Create(vxHost_Root(h), 6, true);
    for (VX_WIDGET* tb : {log, whole}) {
      vxWidget_SetBounds(tb, 10, 10, 300, 120);
      vxTextBox_SetReadOnly(tb, true);
      vxTextBox_SetBorderWidth(tb, 0);  // the text is as wide as the box
      if (font) vxTextBox_SetFont(tb, font);
    }
    std::u16string text;
    for (int i = 0; i < 3000; ++i) {
      text += u"line " + vx::Utf16FromUtf8(std::to_string(i));
      if (i % 3 == 0) text += u" of the log, long enough to be wrapped in a box as narrow as this one is";
      text += u"\n";
    }
    vxTextBox_SetText(log, text);
    const auto laidOut = [&] { return static_cast<VXTEXTBOX_STATE*>(log->state)->linesLaidOut; };
    const auto sameLines = [&](const char* what) {
      vxTextBox_SetText(whole, text);
      EXPECT_EQ(vxTextBox_GetText(log), text) << what;
      const std::string t = vx::Utf8FromUtf16(text);
      const int32_t n = vxTextBox_GetLineCount(whole);
      ASSERT_EQ(vxTextBox_GetLineCount(log), n) << what;
      for (int32_t i = 0; i < n; ++i) {
        int32_t a = 0, b = 0, c = 0, d = 0;
        vxTextBox_GetLine(log, i, &a, &b);
        vxTextBox_GetLine(whole, i, &c, &d);
        ASSERT_EQ(a, c) << what << ", line " << i;
        ASSERT_EQ(b, d) << what << ", line " << i;
        ASSERT_LE(vxFont_TextWidth(vxControl_Font(log, font), t.substr(static_cast<size_t>(a), static_cast<size_t>(b - a))), 300)
            << what << ", line " << i;
      }
    };
    ASSERT_GT(vxTextBox_GetLineCount(log), 4000) << "every third line wraps";
    const std::u16string wraps(300, u'w');
    struct Step {
      const char* what;
      std::u16string added;  // at the end
      size_t cut;            // characters from the start
      int64_t mostLinesLaidOut;
    } steps[] = {
        {"a line added", u"one more line\n", 0, 2},
        {"a prompt without its line end", u"Your name? ", 0, 2},
        {"the answer to it on the same line", u"Ann\n", 0, 2},
        {"a line too long for the box", wraps + u"\n", 0, 16},
        {"lines printed at once", u"a\nb\nc\n", 0, 4},
        {"the oldest lines cut", u"", text.find(u"line 700\n"), 0},
        {"the first line cut inside", u"", 3, 3},
    };
    for (const Step& step : steps) {
      const int64_t before = laidOut();
      if (!step.added.empty()) {
        ASSERT_TRUE(vxTextBox_AppendText(log, step.added));
        text += step.added;
      }
      if (step.cut > 0) {
        ASSERT_TRUE(vxTextBox_RemoveLeadingText(log, text.substr(0, step.cut)));
        text.erase(0, step.cut);
      }
      EXPECT_LE(laidOut() - before, step.mostLinesLaidOut) << step.what;
      sameLines(step.what);
      // The caret stood at the end: it is there still, and the last line in view.
      EXPECT_EQ(vxTextBox_GetCaretPos(log), vxTextBox_GetTextLength(log)) << step.what;
      int32_t total = 0, page = 0, top = 0;
      vxTextBox_GetScrollState(log, &total, &page, &top);
      EXPECT_EQ(top, total - page) << step.what;
    }

    // A text the box does not start with is not taken away.
    EXPECT_FALSE(vxTextBox_RemoveLeadingText(log, u"not the start"));
    sameLines("a cut of another text");

    // Selected lines stay selected, and in view, while lines come and go.
    const std::string selected = "line 1500 of the log";
    const int32_t at = static_cast<int32_t>(vx::Utf8FromUtf16(text).find(selected));
    ASSERT_GT(at, 0);
    const int64_t beforeSelecting = laidOut();
    vxTextBox_SetSel(log, at, at + static_cast<int32_t>(selected.size()));
    EXPECT_EQ(laidOut(), beforeSelecting) << "a selection lays nothing out";
    const auto selection = [&] {
      int32_t a = 0, b = 0;
      vxTextBox_GetSel(log, &a, &b);
      return vx::Utf8FromUtf16(vxTextBox_GetText(log)).substr(static_cast<size_t>(a), static_cast<size_t>(b - a));
    };
    const auto firstShown = [&] {
      int32_t a = 0, b = 0;
      vxTextBox_GetLine(log, vxTextBox_GetTopLine(log), &a, &b);
      return vx::Utf8FromUtf16(vxTextBox_GetText(log)).substr(static_cast<size_t>(a), static_cast<size_t>(b - a));
    };
    const std::string shown = firstShown();
    ASSERT_TRUE(vxTextBox_AppendText(log, u"printed while the user reads\n"));
    ASSERT_TRUE(vxTextBox_RemoveLeadingText(log, text.substr(0, text.find(u"line 900 "))));
    EXPECT_EQ(selection(), selected);
    EXPECT_EQ(firstShown(), shown);
    vxWidget_SetVisible(whole, false);
    vxHost_Render(h, true);
    Shot(h, font ? "textbox_log_mono" : "textbox_log");
    vxWidget_Destroy(log);
    vxWidget_Destroy(whole);
  }
}

}  // namespace textbox_test
}  // namespace ctltest
