// The IDE's editor of one document: a CodeView owns one code-editing control
// and offers the operations the IDE performs on source text, each a fixed
// sequence of editor messages. Text crosses this interface as UTF-16; the
// editor holds UTF-8, positions are its byte positions, lines are 0-based
// unless an operation says otherwise. With no editor every operation does
// nothing and returns its neutral value (caret line and column 1, debug
// line -1).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vxControls/vxCodeEdit/scinvx/SciVx.h"
#include "vxControls/vxCodeEdit/vxEditorConfig.h"
#include "vxControls/vxHost/vxHost.h"

// The selections a line or block command found and the ones it left (the
// anchor and caret of each, and which one was the main one): its undo puts
// back the first, its redo the second.
struct CommandSelection {
  std::vector<std::pair<int64_t, int64_t>> Before, After;
  int64_t MainBefore = 0, MainAfter = 0;
};

struct CodeView {
  VX_WIDGET* Editor = nullptr;
  bool HighlightingOff = false;
  bool LexerSet = false;
  const char* LexerName = "vexa";  // the lexer installed while highlighting is on
  EditorConfig Config;
  bool Configured = false;
  // Each command's undo step ends with an undo mark whose token is its
  // index here plus 1; emptied with the undo history by a load.
  std::vector<CommandSelection> CommandSelections;
};

// Markers: 0 bookmark, 1 breakpoint, 2 debug-line arrow, 3 debug-line background,
// 4 an invisible mark that follows a line through edits (CodeView_MarkLine).
enum : int32_t {
  kMarkerBookmark = 0,
  kMarkerBreakpoint = 1,
  kMarkerDebugArrow = 2,
  kMarkerDebugLine = 3,
  kMarkerLineMark = 4
};
// Indicators: brace highlight, error and warning squiggles, find highlight.
enum : int32_t {
  kIndicatorBrace = 9,
  kIndicatorError = 10,
  kIndicatorWarning = 11,
  kIndicatorFind = 12,
  kIndicatorPlace = 13,  // unseen: where each diagnostic stands as the text is edited
};

struct SearchOptions {
  uint8_t MatchCase = 0;
  uint8_t WholeWord = 0;
  uint8_t Regex = 0;
  uint8_t InSelection = 0;
  int64_t RangeStart = 0;
  int64_t RangeEnd = 0;
};

struct SearchMatch {
  int32_t Position;  // characters from the document start
  int32_t Length;    // characters
  int32_t Line;
  int32_t Column;    // characters from the line start
};

// ---- Lifetime and state ----
bool CodeView_Create(CodeView* v, VX_WIDGET* parent, int32_t id);
void CodeView_Destroy(CodeView* v);
VX_WIDGET* CodeView_GetEditor(const CodeView* v);
bool CodeView_IsValid(const CodeView* v);
bool CodeView_HasLexer(const CodeView* v);
void CodeView_Focus(CodeView* v);
void CodeView_SetHighlighting(CodeView* v, bool on);
// The lexer by its catalogue name ("vexa", "toml"; a static string); an
// installed lexer is replaced and the text styled again.
void CodeView_SetLexerName(CodeView* v, const char* name);

// ---- Configuration ----
void CodeView_Configure(CodeView* v, const EditorConfig* config);
void CodeView_SetStyle(VX_WIDGET* editor, int32_t style, const StyleColors& colours, const StyleColors& defaults);

// ---- Text and document ----
std::u16string CodeView_GetText(CodeView* v);
void CodeView_LoadText(CodeView* v, std::u16string_view text);
void CodeView_LoadTextUtf8(CodeView* v, std::string_view utf8);
// A text put into a document of its own, on any thread and with no editor
// yet (the string is emptied); null when the document can't be made. The
// document goes either to one CodeView_AttachDocument or to
// CodeView_DropDocument.
SciVxLoader CodeView_PrepareDocument(std::string&& utf8);
// The same, filled piece by piece: a document for about `expectedBytes` of
// text, each piece of UTF-8 added at its end (false when the document could
// not take it; it is dropped all the same).
SciVxLoader CodeView_BeginDocument(int64_t expectedBytes);
bool CodeView_AddToDocument(SciVxLoader loader, std::string_view utf8);
void CodeView_DropDocument(SciVxLoader loader);
// The prepared document in place of the view's own, as CodeView_LoadTextUtf8
// leaves it: the settings the old document held (code page, tabs and
// indenting, character classes, undo collection, line-end mode, read-only),
// the same lexer with its keywords and properties, an empty history, a save
// point, the caret at the start. Consumes the document; false when it could
// not be attached (no editor), the view's text unchanged then.
bool CodeView_AttachDocument(CodeView* v, SciVxLoader loader);
void CodeView_ReplaceAllText(CodeView* v, std::u16string_view text);
int64_t CodeView_GetLength(CodeView* v);
int64_t CodeView_GetLineCount(CodeView* v);
bool CodeView_IsModified(CodeView* v);
void CodeView_SetSavePoint(CodeView* v);
int32_t CodeView_GetEOLMode(CodeView* v);
void CodeView_SetEOLMode(CodeView* v, int32_t mode, bool convert);
std::u16string CodeView_GetEOLText(CodeView* v);
void CodeView_SetReadOnly(CodeView* v, bool on);
bool CodeView_CanUndo(CodeView* v);
bool CodeView_CanRedo(CodeView* v);
bool CodeView_CanPaste(CodeView* v);
void CodeView_Undo(CodeView* v);
void CodeView_Redo(CodeView* v);
void CodeView_Cut(CodeView* v);
void CodeView_Copy(CodeView* v);
void CodeView_Paste(CodeView* v);
void CodeView_SelectAll(CodeView* v);

// ---- Caret, selection and lines ----
int64_t CodeView_GetCaretPos(CodeView* v);
void CodeView_GotoPos(CodeView* v, int64_t position);
int32_t CodeView_GetCaretLine(CodeView* v);    // 1-based
int32_t CodeView_GetCaretColumn(CodeView* v);  // 1-based, tabs expanded, virtual space counted
int64_t CodeView_GetSelectionStart(CodeView* v);
int64_t CodeView_GetSelectionEnd(CodeView* v);
int64_t CodeView_GetSelectionLength(CodeView* v);
// The position after the last character of a line, before its line end.
int64_t CodeView_GetLineEndPosition(CodeView* v, int64_t line);
// The position of a line's first character.
int64_t CodeView_GetLineStartPosition(CodeView* v, int64_t line);
void CodeView_SetSelection(CodeView* v, int64_t anchor, int64_t caret);
// The carets typing goes to (more than one after Ctrl+click), by number.
int32_t CodeView_GetCaretCount(CodeView* v);
int64_t CodeView_GetCaretPosOf(CodeView* v, int32_t caret);
// Puts that caret at a position, with nothing selected.
void CodeView_SetCaretPosOf(CodeView* v, int32_t caret, int64_t position);
std::u16string CodeView_GetSelectedText(CodeView* v);
void CodeView_SelectLine(CodeView* v);
int64_t CodeView_LineFromPosition(CodeView* v, int64_t position);
std::u16string CodeView_GetLineText(CodeView* v, int64_t line);
std::u16string CodeView_GetLinePrefix(CodeView* v);
std::u16string CodeView_GetTextRange(CodeView* v, int64_t start, int64_t end);
// Column and length count UTF-16 code units of the line.
void CodeView_GotoLine(CodeView* v, int64_t line, int32_t column, int32_t length);
void CodeView_PointFromPosition(CodeView* v, int64_t position, int32_t* x, int32_t* y);
std::u16string CodeView_GetWordAtCaret(CodeView* v);
// Whether the character before a position lies in a comment or a quoted
// text, as the vexa lexer styles it; false without that lexer.
bool CodeView_InCommentOrString(CodeView* v, int64_t position);
// The text of a line with what the vexa lexer styles as a block comment
// ("/' ... '/", also over several lines) left out: the line's leading
// blanks stay, a comment after code leaves one blank in its place, one
// before the code none. The line's text as it is without that lexer.
std::u16string CodeView_GetLineCode(CodeView* v, int64_t line);

// ---- View and metrics ----
int64_t CodeView_GetFirstVisibleLine(CodeView* v);
void CodeView_SetFirstVisibleLine(CodeView* v, int64_t line);
// The same as a line of the document (0-based), whatever is folded or
// wrapped above it: the form to keep beyond the life of the folds.
int64_t CodeView_GetTopDocLine(CodeView* v);
void CodeView_SetTopDocLine(CodeView* v, int64_t line);
int64_t CodeView_GetDisplayLineCount(CodeView* v);
int64_t CodeView_LinesOnScreen(CodeView* v);
int32_t CodeView_GetXOffset(CodeView* v);
void CodeView_SetXOffset(CodeView* v, int32_t pixels);
void CodeView_GetViewport(CodeView* v, int32_t* scrollWidth, int32_t* textWidth);
int32_t CodeView_CharWidth(CodeView* v);
int32_t CodeView_GetFontSize(CodeView* v);
int32_t CodeView_GetTextHeight(CodeView* v);
int32_t CodeView_GetMarginWidth(CodeView* v, int32_t margin);
void CodeView_ZoomIn(CodeView* v);
void CodeView_ZoomOut(CodeView* v);
void CodeView_ResetZoom(CodeView* v);

// ---- Editing ----
void CodeView_LineDelete(CodeView* v);
void CodeView_DuplicateLines(CodeView* v);
void CodeView_MoveLinesUp(CodeView* v);
void CodeView_MoveLinesDown(CodeView* v);
void CodeView_Indent(CodeView* v);
void CodeView_Unindent(CodeView* v);
void CodeView_OpenLineBelow(CodeView* v);
void CodeView_CommentLines(CodeView* v, bool add, bool doubled);
void CodeView_UpperCase(CodeView* v);
void CodeView_LowerCase(CodeView* v);
void CodeView_MixedCase(CodeView* v);
void CodeView_InsertLineAfter(CodeView* v, int64_t line, std::u16string_view text);
// Removes a line together with the line end before it (the first line takes
// the one after it); the caret stays where it is in the remaining text.
void CodeView_RemoveLine(CodeView* v, int64_t line);
// Removes the spaces and tabs at the end of every line, as one undo step;
// false when no line had any.
bool CodeView_TrimTrailingBlanks(CodeView* v);
// The edits between Begin and End undo as one step.
void CodeView_BeginUndoStep(CodeView* v);
void CodeView_EndUndoStep(CodeView* v);
// Breaks the line at the caret as the Enter key does.
void CodeView_NewLine(CodeView* v);
// Replaces the leading blanks of a line and puts the caret after them.
void CodeView_ReplaceIndent(CodeView* v, int64_t line, std::u16string_view text);
// Replaces the leading blanks of a line; the caret keeps its place in the text.
void CodeView_SetLineIndent(CodeView* v, int64_t line, std::u16string_view text);
// Empties a line that holds only blanks; false for any other line. A caret
// on it keeps its column (in virtual space), so typing there indents again.
bool CodeView_EmptyBlankLine(CodeView* v, int64_t line);
// The columns the caret stands past the end of its line (virtual space).
int64_t CodeView_GetCaretVirtualSpace(CodeView* v);
void CodeView_ReplaceRange(CodeView* v, int64_t start, int64_t end, std::u16string_view text);
void CodeView_ReplaceLines(CodeView* v, int64_t firstLine, int64_t lastLine, std::u16string_view text);

// ---- Folding ----
void CodeView_ToggleFoldAt(CodeView* v, int64_t line);
void CodeView_ToggleFoldAtCaret(CodeView* v, bool withChildren);
void CodeView_FoldAll(CodeView* v, bool contract);

// ---- Markers ----
// An invisible mark on a line that moves with it as text is edited around
// it; its handle. CodeView_MarkedLine is the line it is on now (-1 when the
// mark is gone).
int32_t CodeView_MarkLine(CodeView* v, int64_t line);
int64_t CodeView_MarkedLine(CodeView* v, int32_t handle);
void CodeView_Unmark(CodeView* v, int32_t handle);
void CodeView_ToggleBookmark(CodeView* v, int64_t line);
bool CodeView_HasBookmark(CodeView* v, int64_t line);
std::vector<int32_t> CodeView_GetBookmarkLines(CodeView* v);
void CodeView_SetBookmarkLines(CodeView* v, const std::vector<int32_t>& lines);
void CodeView_ClearBookmarks(CodeView* v);
void CodeView_ToggleBreakpoint(CodeView* v, int64_t line);
bool CodeView_HasBreakpoint(CodeView* v, int64_t line);
std::vector<int32_t> CodeView_GetBreakpointLines(CodeView* v);
void CodeView_SetBreakpointLines(CodeView* v, const std::vector<int32_t>& lines);
void CodeView_ClearBreakpoints(CodeView* v);
void CodeView_SetDebugLine(CodeView* v, int64_t line);
int64_t CodeView_GetDebugLine(CodeView* v);
bool CodeView_GotoNextBookmark(CodeView* v, bool forward);

// ---- Search and replace ----
bool CodeView_FindNext(CodeView* v, std::u16string_view text, const SearchOptions& options, bool forward);
// Forward from the start of the selection, a match there included: also an
// empty one (^), which the next match forward steps over as the current one.
bool CodeView_FindFromSelectionStart(CodeView* v, std::u16string_view text, const SearchOptions& options);
int32_t CodeView_CountMatches(CodeView* v, std::u16string_view text, const SearchOptions& options);
int32_t CodeView_MatchOrdinal(CodeView* v, std::u16string_view text, const SearchOptions& options);
void CodeView_HighlightAll(CodeView* v, std::u16string_view text, const SearchOptions& options);
bool CodeView_ReplaceSelection(CodeView* v, std::u16string_view text, std::u16string_view replacement,
                               const SearchOptions& options);
int32_t CodeView_ReplaceAll(CodeView* v, std::u16string_view text, std::u16string_view replacement,
                            const SearchOptions& options);
std::vector<SearchMatch> CodeView_FindAll(CodeView* v, std::u16string_view text, const SearchOptions& options,
                                          int32_t maxCount, bool* regexFailed);
// Whether the last search above gave up on a line where its regular
// expression backtracked without end; what it had found or replaced stands.
bool CodeView_SearchCalledOff(CodeView* v);

// ---- Diagnostics ----
// All 1-based; columns in UTF-16 code units.
// The byte range [*start, *end) that a diagnostic stands for: a point (a
// range of one character) widens to the string literal, number or name
// there; false when the line is not in the text.
bool CodeView_DiagnosticRange(CodeView* v, int64_t line, int32_t column, int64_t endLine, int32_t endColumn,
                              int64_t* start, int64_t* end);
void CodeView_MarkDiagnostic(CodeView* v, int64_t line, int32_t column, int64_t endLine, int32_t endColumn,
                             bool isError);
// Selects what CodeView_MarkDiagnostic marks for an end on the same line,
// so the selection and the squiggle agree; otherwise puts the caret at the
// start. Scrolls the line into the middle of the view.
void CodeView_GotoDiagnostic(CodeView* v, int64_t line, int32_t column, int64_t endLine, int32_t endColumn);
// An unseen mark of `tag` (> 0) on the character at the line and column; it
// moves with the edits made after, as the squiggles do, so that
// CodeView_FindDiagnosticPlace gives that place in the text as it is now.
// A later mark on the same character takes it over. False when the place
// is the text's end, where no character carries a mark.
bool CodeView_MarkDiagnosticPlace(CodeView* v, int64_t line, int32_t column, int32_t tag);
// False when no character carries the tag any more (it was deleted).
bool CodeView_FindDiagnosticPlace(CodeView* v, int32_t tag, int64_t* line, int32_t* column);
// Takes the squiggles and the places away.
void CodeView_ClearDiagnostics(CodeView* v);
int32_t CodeView_DiagnosticAt(CodeView* v, int64_t position);

// ---- Call tips and completion state ----
void CodeView_ShowCallTip(CodeView* v, std::u16string_view text);
void CodeView_ShowCallTipAt(CodeView* v, int64_t position, std::u16string_view text);
bool CodeView_IsCallTipActive(CodeView* v);
// Where the caret stood when the call tip showing now was shown.
int64_t CodeView_GetCallTipStart(CodeView* v);
void CodeView_CancelCallTip(CodeView* v);
bool CodeView_IsAutoCompleteActive(CodeView* v);
