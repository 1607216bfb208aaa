// The find strip self-test: Ctrl+F and where the strip sits, its glyphs and
// colours, incremental search with its count, Enter, F3 and Shift+Enter,
// Match Case, no match, Esc, F3 without the strip, replace one and all with
// its single undo step, Sel from a multi-line selection, Go to Line, the
// bookmark keys and list, Enter after a sub header, Ctrl+D in the find box,
// and F3 on a selected word.
#include <SDL3/SDL.h>
#include <SDL3_ttf/SDL_ttf.h>

#include "base/text.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/findbar.h"
#include "mainwin/layout.h"
#include "mainwin/status.h"
#include "panels/find_bar.h"
#include "panels/picker_popup.h"
#include "tests/selftest/selftest.h"
#include "tests/selftest/test_input.h"
#include "tests/selftest/tests.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxTextBox/vxTextBox.h"
#include "vxControls/vxToolbar/vxToolbar.h"

namespace vx::selftest {
namespace {

// SDL's modifier bits, left and right key together: 0xC0 for Ctrl, 0x03 for Shift and 0x300 for
// Alt, added up for the combinations.
constexpr uint16_t kCtrl = 0x00C0, kShift = 0x0003, kCtrlAlt = 0x03C0, kCtrlShift = 0x00C3;
// SDL gives keys without a character their scancode with bit 30 set: F2 is scancode 59, or 0x3B,
// so 0x4000003B. The calls pass that scancode as well, so the two must agree.
constexpr uint32_t kF2 = 0x4000003B, kF3 = 0x4000003C, kF4 = 0x4000003D;

}  // namespace

void TestFind(SelfTestCounters& c, float scale) {
  auto check = [&](bool ok, std::string_view text) { return SelfTestCheck(c, scale, ok, text); };
  AskQueue = {};
  TestWindow tw;
  if (!OpenTestWindow(tw, c, scale, "find: main window created", MakeTestConfigDir(true), true, 150)) return;
  MainWindow& w = tw.record;
  VX_HOST* host = tw.host;
  NewFile(w);
  auto view = [&] { return GetActiveEditor(w); };
  if (CodeView* v = view()) {
    // Set before the text goes in, because the texts expected below are written with a bare \n.
    CodeView_SetEOLMode(v, 2, false);
    // "alpha" occurs at 0, 11, 17 and 29: four times when case is ignored, three times when it
    // counts, as the one at 17 is in capitals.
    CodeView_LoadText(v, u"alpha beta alpha\nALPHA gamma\nalpha\n");
  }
  VX_WIDGET* root = host->root;
  const int32_t W = root ? root->width : 0, H = root ? root->height : 0;
  const int32_t row = vxForm_Scale(w.MainForm, 26), sb = StatusBarHeight(w);
  // The strip's record is fetched once, while the view is asked for at each use.
  FindBar* fb = w.FindBar.get();
  VX_WIDGET* strip = fb ? fb->Node : nullptr;
  auto shown = [&] { return fb && fb->Visible; };
  auto mode = [&] { return fb ? fb->Mode : int64_t(-1); };
  auto status = [&] { return fb ? Utf8FromUtf16(fb->StatusText) : std::string(); };
  auto text = [&] { return view() ? Utf8FromUtf16(CodeView_GetText(view())) : std::string(); };
  auto selected = [&] { return view() ? Utf8FromUtf16(CodeView_GetSelectedText(view())) : std::string(); };
  auto selStart = [&] { return view() ? CodeView_GetSelectionStart(view()) : int64_t(-1); };
  auto caretLine = [&] { return view() ? CodeView_GetCaretLine(view()) : -1; };
  auto caretColumn = [&] { return view() ? CodeView_GetCaretColumn(view()) : -1; };
  auto editorNode = [&] { return view() ? CodeView_GetEditor(view()) : nullptr; };
  auto load = [&](std::u16string_view t) {
    if (CodeView* v = view()) CodeView_LoadText(v, t);
  };
  auto gotoLine = [&](int64_t line) {
    if (CodeView* v = view()) CodeView_GotoLine(v, line, 0, 0);
  };
  // The text goes to whatever has the focus, the find box or the editor, so the step before
  // decides where it lands.
  auto type = [&](std::u16string_view t, int32_t ms) {
    SimTextInput(host, t);
    PumpEventsFor(host, ms);
  };
  const int32_t bars = MenuBarHeight(w) + TabStripHeight(w);

  // Phase A: opening the strip.
  PressKey(host, 0x66, kCtrl, 9);
  // The modes checked in this test are 0 for find, 1 for replace and 2 for Go to Line.
  check(shown() && mode() == 0, "Ctrl+F opened the find strip");
  {
    VX_WIDGET* s = w.StatusBar1;
    check(s && vxWidget_IsVisible(s) && s->y == H - sb && s->height == sb,
          "the status line stays at the bottom: " + N(s ? s->y : -1) + " " + N(s ? s->height : -1));
  }
  check(strip && strip->y == H - sb - row && strip->height == row && strip->width == W,
        "one row above it: " + N(strip ? strip->y : -1) + " " + N(strip ? strip->width : -1) + "x" +
            N(strip ? strip->height : -1));
  {
    VX_WIDGET* e = editorNode();
    // The view has to give up the strip's height, so that its last lines are not covered.
    check(e && e->height + vxForm_Scale(w.MainForm, 12) == H - sb - row - bars, "the view ends above the strip");
  }
  check(FindStripMatchesTheme(w), "the buttons share the strip's back colour");
  {
    // The font is taken from the toolbar itself, since a glyph found in some other font would not
    // help the buttons. It is tested for null before SDL_ttf is asked.
    TTF_Font* glyphs = fb && fb->OptionsBar ? vxToolbar_GetGlyphFont(fb->OptionsBar) : nullptr;
    check(glyphs && TTF_FontHasGlyph(glyphs, 0xE70E) && TTF_FontHasGlyph(glyphs, 0xE70D) &&
              TTF_FontHasGlyph(glyphs, 0xE711),
          "prev / next / close are in the toolbar's glyph font");
  }
  check(fb && fb->FindBox && vxHost_Focus(host) == fb->FindBox, "the find box has the focus");

  // Phase B: incremental search and navigation.
  type(u"alpha", 40);
  // The search starts while typing, without Enter, and ignores case, so ALPHA is counted.
  check(status() == "1 of 4", "typing found the first of four: " + status());
  check(selected() == "alpha", "and selected it");
  PressKey(host, 0x0D, 0, 40);
  check(status() == "2 of 4", "Enter: the next: " + status());
  // Enter has to act as a command only; a line break in the box would become part of the phrase.
  check(fb && fb->FindBox && vxTextBox_GetText(fb->FindBox) == u"alpha", "Enter typed nothing into the box");
  PressKey(host, kF3, 0, 60);
  check(status() == "3 of 4", "F3: the next: " + status());
  PressKey(host, 0x0D, kShift, 40);
  check(status() == "2 of 4", "Shift+Enter: the previous: " + status());
  if (fb) {
    SearchOptions o = GetFindOptions(fb);
    o.MatchCase = 1;
    SetFindOptions(fb, o);
  }
  // The option was set in code and not by a click, so the search is started again by hand.
  FindBarAction(w, kFindActionTextChanged);
  // Only the total is compared, as which match is current depends on where the new search began.
  check(status().find("of 3") != std::string::npos, "Match Case: three: " + status());
  if (fb) {
    SearchOptions o = GetFindOptions(fb);
    o.MatchCase = 0;
    SetFindOptions(fb, o);
    SetFindText(fb, u"zzz");
  }
  FindBarAction(w, kFindActionTextChanged);
  check(status() == "No matches", "no match says so: " + status());

  // Phase C: closing, and F3 without the strip.
  if (fb) SetFindText(fb, u"alpha");
  // The box was given "alpha" again before closing, because F3 below repeats the last phrase and
  // "zzz" would find nothing.
  PressKey(host, 0x1B, 0, 41);
  check(!shown() && w.StatusBar1 && vxWidget_IsVisible(w.StatusBar1), "Esc: the strip is gone, the status line stays");
  check(editorNode() && vxHost_Focus(host) == editorNode(), "and the view has the focus");
  // With the caret at the very end no match lies ahead, so a hit at 0 proves the wrap.
  if (CodeView* v = view()) CodeView_GotoPos(v, CodeView_GetLength(v));
  PressKey(host, kF3, 0, 60);
  check(selected() == "alpha" && selStart() == 0, "F3 with the strip closed finds the last phrase, wrapping to the top");

  // Phase D: replace.
  if (CodeView* v = view()) CodeView_GotoPos(v, 0);
  PressKey(host, 0x68, kCtrl, 11);
  // The second row is added upwards: the top moves up by one row and the bottom edge stays on the
  // status line.
  check(shown() && mode() == 1 && strip && strip->height == 2 * row && strip->y == H - sb - 2 * row,
        "Ctrl+H: two rows (" + N(strip ? strip->height : -1) + " at " + N(strip ? strip->y : -1) + ")");
  if (fb) {
    SetReplaceText(fb, u"omega");
    SetFindText(fb, u"alpha");
  }
  FindBarAction(w, kFindActionTextChanged);
  // The caret was sent to 0 before the strip opened, so the match replaced is the first one, and
  // the check can look at the start of the text.
  PressKey(host, 0x72, kCtrl, 21);
  check(text().starts_with("omega"), "Ctrl+R replaced one: " + text().substr(0, 16));
  PressKey(host, 0x0D, kCtrlAlt, 40);
  // One of the four is already gone, which leaves three. ALPHA is among them, as Match Case is
  // off, and it becomes a lower-case omega.
  check(status() == "3 replaced", "Ctrl+Alt+Enter replaced the rest: " + status());
  check(text() == "omega beta omega\nomega gamma\nomega\n", "every alpha is omega");
  if (CodeView* v = view()) CodeView_Undo(v);
  // The three replacements come back together, while the first "omega", made by Ctrl+R as a step
  // of its own, stays.
  check(text() == "omega beta alpha\nALPHA gamma\nalpha\n", "one Undo takes Replace All back");

  // Phase E: replacing inside a selection.
  PressKey(host, 0x1B, 0, 41);
  load(u"x x\nx x\nx x\n");
  // Each line is four characters with its line break, so 0 to 8 covers the first two lines
  // exactly. The selection is made before Ctrl+H, as Sel is expected to be on once the strip has
  // opened.
  if (CodeView* v = view()) CodeView_SetSelection(v, 0, 8);
  PressKey(host, 0x68, kCtrl, 11);
  check(fb && GetFindOptions(fb).InSelection, "a multi-line selection turns Sel on");
  if (fb) {
    SetFindText(fb, u"x");
    SetReplaceText(fb, u"yy");
  }
  PumpEventsFor(host, 30);
  FindBarAction(w, kFindActionReplaceAll);
  // The replacements lengthen the selected part from 8 to 12 characters, so its end has to move
  // along. Going forward with the end fixed at 8, the fourth x, by then at 9, would be missed.
  check(text() == "yy yy\nyy yy\nx x\n", "only inside the selection: " + text());

  // Phase F: Go to Line.
  PressKey(host, 0x1B, 0, 41);
  load(u"one\ntwo\nthree\nfour\n");
  PressKey(host, 0x67, kCtrl, 10);
  check(shown() && mode() == 2 && strip && strip->height == row, "Ctrl+G: one row, Go to Line");
  // Four lines of text, and the last line break opens an empty fifth one.
  check(status() == "1 - 5", "it says the range: " + status());
  type(u"9", 30);
  PressKey(host, 0x0D, 0, 40);
  // A refused number leaves the strip open, so that it can be corrected.
  check(shown() && status().find("no line") != std::string::npos, "a line past the end is refused: " + status());
  // The form is line:column, both counted from 1.
  if (fb) SetFindText(fb, u"3:3");
  PressKey(host, 0x0D, 0, 40);
  check(!shown() && caretLine() == 3 && caretColumn() == 3,
        "3:3 went to Ln " + N(caretLine()) + ", Col " + N(caretColumn()));

  // Phase G: bookmarks.
  gotoLine(0);
  PressKey(host, kF2, kCtrl, 59);
  gotoLine(3);
  PressKey(host, kF2, kCtrl, 59);
  check(view() && CodeView_GetBookmarkLines(view()).size() == 2, "Ctrl+F2 twice: two bookmarks");
  gotoLine(1);
  PressKey(host, kF2, 0, 59);
  check(caretLine() == 4, "F2: the next bookmark, line " + N(caretLine()));
  PressKey(host, kF2, 0, 59);
  check(caretLine() == 1, "F2 again wraps to line 1");
  PressKey(host, kF2, kShift, 59);
  check(caretLine() == 4, "Shift+F2: the previous");
  PressKey(host, kF4, kShift, 61);
  {
    PickerPopup* picker = w.Picker.get();
    const int32_t count = picker ? GetPickerCount(picker) : -1;
    check(picker && IsPickerOpen(picker) && w.OpenPickerKind == 6 && count == 2,
          "Shift+F4 lists them (" + N(count) + ")");
    VX_HOST* popup = picker ? picker->Popup : nullptr;
    if (popup && IsPickerOpen(picker)) {
      PressKey(popup, 0x0D, 0, 40);
      PumpEventsFor(host, 40);
    }
  }
  check(caretLine() == 1, "picking one goes there");
  PressKey(host, kF2, kCtrlShift, 59);
  check(view() && CodeView_GetBookmarkLines(view()).empty(), "Ctrl+Shift+F2 cleared them");

  // Phase H: Enter after a block header.
  load(u"");
  // Typed and not loaded, because the block is completed in answer to the Enter key.
  type(u"sub f( )", 30);
  PressKey(host, 0x0D, 0, 40);
  {
    // The view's own line ending is used, so the check is about the indent and the added line, not
    // about the kind of line break.
    const std::string eol = view() ? Utf8FromUtf16(CodeView_GetEOLText(view())) : "\n";
    check(text() == "sub f( )" + eol + "    " + eol + "end sub",
          "Enter after 'sub f( )': indented, 'end sub' below: [" + text() + "]");
  }
  // Column 5 is the place after four spaces, as columns count from 1.
  check(caretLine() == 2 && caretColumn() == 5, "the caret on the indented line");

  // Phase I: keys typed into the find box.
  PressKey(host, 0x66, kCtrl, 9);
  type(u"abc", 30);
  {
    // Counted after "abc" was typed, so only Ctrl+D can change the number.
    const int64_t lines = view() ? CodeView_GetLineCount(view()) : -1;
    PressKey(host, 0x64, kCtrl, 7);
    check(view() && CodeView_GetLineCount(view()) == lines, "Ctrl+D in the find box did not duplicate an editor line");
  }

  // Phase J: F3 on a selected word.
  PressKey(host, 0x1B, 0, 41);
  if (fb) {
    // The options go back to their defaults, because Sel was turned on in an earlier phase and
    // could limit the search. "gamma" is put in as an old phrase that F3 must replace.
    SetFindOptions(fb, SearchOptions{});
    SetFindText(fb, u"gamma");
  }
  load(u"one two one two\n");
  if (CodeView* v = view()) {
    CodeView_Focus(v);
    // 4 to 7 is the first "two"; the next one begins at 12, where F3 has to land.
    CodeView_SetSelection(v, 4, 7);
  }
  PressKey(host, kF3, 0, 60);
  check(selStart() == 12 && selected() == "two", "F3 on 'two' found the next 'two' at " + N(selStart()));
  {
    const std::string phrase = fb ? Utf8FromUtf16(GetFindText(fb)) : std::string();
    check(phrase == "two", "and it is the phrase now: " + phrase);
  }

  // The edits above leave the buffer modified, so it is marked as saved before the window is
  // closed.
  for (EditBuffer* buf : w.Docs.Buffers)
    if (buf) CodeView_SetSavePoint(&buf->View);
  EndTestWindow(tw);
}

}  // namespace vx::selftest
