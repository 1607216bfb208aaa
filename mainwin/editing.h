// What the window does with two notifications of a code editor: a click in
// a margin (bookmark or breakpoint in the marker margin, fold or unfold in
// the fold margin) and a new line (indentation, and the closing line of a
// block the finished line opened).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "mainwin/main_window.h"

struct VX_WIDGET;

namespace vx {

// Margins of the code view.
enum : int32_t { kMarkerMargin = 1, kFoldMargin = 2 };

// The margin click of the editor node `widget`; `position` lies on the clicked line.
void OnEditorMarginClick(MainWindow& window, VX_WIDGET* widget, int32_t margin, int64_t position);
// The character-added notification of the editor node `widget`.
void OnEditorNewLine(MainWindow& window, VX_WIDGET* widget, int32_t character);
// Finishes what typing left open before the buffer is written: the closing
// word of the line last typed on, and a line auto-indent left blank.
void FinishTyping(MainWindow& window, EditBuffer& buffer);
// After a redo: a closer that an undo took back with its Enter and the redo
// brought back is again the one a typed closer takes the place of.
void NoteRedo(EditBuffer& buffer);
// Puts the handlers into the window's editor notification hooks.
void InstallEditingHooks();

// ---- Block classification behind automatic block ends ----

// Line classes: 0 empty, 1 ordinary, 2 opens a block, 3 closes one, 4 ELSE/ELSEIF, 5 CASE.
struct BlockLine {
  int32_t Class = 1;
  int32_t Row = -1;  // the block keyword row for classes 2 and 3
};
BlockLine ClassifyBlockLine(std::u16string_view line);
// The closing text inserted for a block row ("end sub"); "" outside the table.
std::u16string BlockEndText(int32_t row);
std::u16string LeadingBlanks(std::u16string_view line);
// A line whose code ends with a line-continuation mark (a "_" standing
// after a blank, before any comment): `code` gets the line's code without
// the mark, its quoted texts blanked inside.
bool ContinuedCode(std::u16string_view line, std::u16string& code);
// The first line of the statement that `line` belongs to: lines continued
// onto the next make one statement.
int64_t StatementFirstLine(CodeView* view, int64_t line);
// The line a breakpoint asked for on `line` of a buffer goes on: a statement
// continued over several lines runs as one, from its first line, so the
// debugger stops before it only there; in other files the line itself.
int64_t BreakpointLineFor(EditBuffer& buffer, int64_t line);
// Line i lies between an INTERFACE line and its end.
bool IsInsideInterface(const std::vector<std::u16string>& lines, int32_t i);
// Line i lies directly in the body of an ENUM, where each line declares members.
bool IsInsideEnum(const std::vector<std::u16string>& lines, int32_t i);
// No closer of the row follows line i for the block it opens.
bool BlockNeedsEnd(const std::vector<std::u16string>& lines, int32_t i, int32_t row);
struct AutoEndResult {
  std::u16string Indent;    // for the new line
  std::u16string BlockEnd;  // the closing line to insert below it, or ""
};
// Line i was just finished with Enter; the unit is one tab or the configured spaces.
AutoEndResult AutoEnd_Analyze(const std::vector<std::u16string>& lines, int32_t i, std::u16string_view unit,
                              bool indentOn, bool endOn);

}  // namespace vx
