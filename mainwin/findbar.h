// The main window's side of the find bar: opening it in a mode with its
// initial text and hint, the match count, and carrying out the bar's
// actions on the active editor (find, replace, go to line, find in files,
// run arguments, close).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "mainwin/main_window.h"

namespace vx {

// Opens the find bar in `mode` (0 find, 1 replace, 2 go to line, 3 find in
// files, 4 arguments).
void ShowFindBar(MainWindow& window, int64_t mode);
// Highlights every match of the find text and shows "n of m" or "No matches".
void UpdateFindCount(MainWindow& window);
// Counts again when the editor in front is no longer the one the bar's hint
// was counted in (another tab, Ctrl+Tab, the other pane).
void FollowActiveEditorInFindBar(MainWindow& window);
// Runs one action code of the bar (0..8); other codes only refresh.
void FindBarAction(MainWindow& window, int32_t action);
// The bar's switches with the searched range, when the active editor is the
// one the range was selected in (else the range is left empty).
SearchOptions FindSearchOptions(MainWindow& window);
// Whether the bar's box holds a search text: not in go to line or
// arguments mode, whose number or command line stays there when it hides.
bool FindBarHoldsSearchText(const FindBar* bar);
// Keeps the searched range on the same text when the active editor's text
// changes in any way (a replacement, an undo, typing before it): `length`
// characters inserted or deleted at `position` of the editor `editor`; and
// has the bar count and mark the matches again once the edit is done.
void FollowEditInFindRange(MainWindow& window, VX_WIDGET* editor, bool inserted, int64_t position,
                           int64_t length);
// The bar's action callback. The search as the find text is typed waits
// while more typed text is queued (one search for a burst of keys).
void OnFindBarAction(MainWindow* window, int32_t action);
// The number a go-to-line text starts with: leading spaces skipped, decimal
// digits, or "&" with B, O or H for binary, octal or hexadecimal ("&" with
// anything else reads octal from there); read as 32 bits without sign, then
// taken as signed; 0 when no digit follows.
int32_t ParseLineNumber(std::u16string_view text);

}  // namespace vx
