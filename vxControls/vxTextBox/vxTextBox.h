// TextBox: the toolkit's editable text field, single-line or multi-line. The
// text is UTF-8 and every position of the interface is a byte offset on a
// character boundary (only LimitText counts characters). Every change of the
// selection's content goes through one edit step (newline rule, length
// limit, numeric check, undo snapshot, Change callback); typing joins one
// undo step until a blank. Single-line text can be masked with a password
// character or restricted to numbers. IME composition is shown underlined at
// the caret until the system commits it as text input. Right-button release
// opens a Cut / Copy / Paste / Select All menu. Type name for styles:
// "TextBox".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vxControls/vxControl/vxBasics.h"
#include "vxControls/vxControl/vxControl.h"

struct VX_MENU;

enum : int32_t { TXT_ALIGN_LEFT = 0, TXT_ALIGN_CENTER = 1, TXT_ALIGN_RIGHT = 2 };
inline constexpr int32_t kTextBoxBlinkTimerId = 900;
inline constexpr int32_t kTextBoxMenuMessage = 1000;
enum : int32_t { TXT_CMD_CUT = 1, TXT_CMD_COPY = 2, TXT_CMD_PASTE = 3, TXT_CMD_SELECTALL = 4 };

struct VXTEXTBOX_COLORS {
  uint32_t ForeColor;          // Text
  uint32_t BackColor;          // Surface
  uint32_t CueColor;           // TextDim
  uint32_t BorderColor;        // Border
  uint32_t FocusBorderColor;   // FocusRing
  uint32_t OuterBackColor;     // Window
  uint32_t SelBackColor;       // Selected
  uint32_t SelForeColor;       // SelectedText
  uint32_t ForeColorDisabled;  // TextDisabled
  uint32_t ErrorColor;         // Error
};
inline constexpr int32_t kTextBoxColorSlots = 10;

struct VXTEXTBOX_MESSAGEINFO {
  VX_WIDGET* hTextBox;
  int32_t Kind;
  float X, Y;
  int32_t Key;
  int32_t Modifiers;
  int32_t Clicks;
  const char* Text;
};

using TXT_ChangeCallbackSub = void (*)(VX_WIDGET* hTextBox);
using TXT_EnterPressedCallbackSub = void (*)(VX_WIDGET* hTextBox);
using TXT_FocusCallbackSub = void (*)(VX_WIDGET* hTextBox, bool bGotFocus);
using TXT_MessageCallbackFunc = bool (*)(VXTEXTBOX_MESSAGEINFO* info);
// Edit hook: sees every edit (and copy) and writes the resulting text and
// caret itself; false refuses the edit. Reasons: 0 typing, 1 Backspace,
// 2 Delete, 3 paste, 4 cut, 5 ReplaceSel, 6 copy.
struct VXTEXTBOX_EDITINFO {
  VX_WIDGET* hTextBox;
  int32_t Reason;
  std::string OldText;
  int32_t SelStart, SelEnd;
  std::string InsertText;
  std::string NewText;
  int32_t NewCaret;
  void* UserData;
};
using TXT_EditHookFunc = bool (*)(VXTEXTBOX_EDITINFO* info);
using TXT_ScrollChangedCallbackSub = void (*)(VX_WIDGET* hTextBox);

struct VXTEXTBOX_UNDO {
  std::string text;
  int32_t caret, anchor;
};

// A long single line measured in pieces of about kTextBoxPieceBytes, once:
// the byte end of each piece and the line's width up to it. Measured as far
// as a paint, the caret or the pointer needs, kept across paints and caret
// blinks, and after an edit measured again only where the text changed.
struct VXTEXTBOX_PIECES {
  TTF_Font* font = nullptr;
  uint32_t generation = 0;
  size_t textSize = 0;          // the text's length the pieces are for
  std::vector<int32_t> ends;    // byte ends of the measured pieces
  std::vector<int64_t> right;   // the line's width up to each end
};
inline constexpr int32_t kTextBoxPieceBytes = 1024;

// The cell of a mono font (by address and generation) in which a short
// line of plain characters surely fits without being shaped; 0 none.
struct VXTEXTBOX_CELL {
  TTF_Font* font = nullptr;
  uint32_t generation = 0;
  int32_t width = 0;
};

struct VXTEXTBOX_STATE {
  VX_WIDGET* widget;
  int32_t id;
  bool multiline;
  std::string text;
  int32_t caret, anchor;
  int32_t hScroll, topLine;
  // Line layout: multi-line text is split at LF and word-wrapped to the width.
  std::vector<int32_t> lineStarts, lineEnds;
  bool layoutValid;
  int32_t layoutWidth;
  int32_t desiredX;
  float wheelRest;
  int32_t reportedTotal, reportedPage, reportedPos;
  VX_WIDGET* scrollBar;
  bool scrollBarVisible;
  int32_t scrollBarWidth;
  bool readOnly, selectOnFocus;
  bool keepsEnter;  // a single-line Enter goes no further than EnterPressed
  int32_t limitText;
  int32_t passwordChar;
  std::string passwordUnit;
  int32_t textAlign;
  bool numericMode;
  int32_t decimalPlaces;
  bool zeroWhenEmpty;
  VXTEXTBOX_COLORS colors;
  bool ownColors, shapeFixed;
  int32_t borderWidth, cornerRadius;
  int32_t marginLeft, marginRight;
  TTF_Font* font;
  TTF_Font* cueBannerFont;
  std::u16string cueBannerText;
  std::u16string menuTexts[4];
  VX_MENU* popupMenu;
  std::vector<VXTEXTBOX_UNDO> undo;
  int32_t undoPos;
  bool typingGroup;
  bool dragging;
  bool caretOn;
  int32_t caretBlink;
  bool focused;
  bool error;
  std::string composition;
  int32_t compositionCaret;
  TXT_ChangeCallbackSub onChange;
  TXT_EnterPressedCallbackSub onEnter;
  TXT_FocusCallbackSub onFocus;
  VXCONTROL_BASICS<VX_NOCALLBACK, TXT_MessageCallbackFunc, VX_NOCALLBACK> basics;
  TXT_ScrollChangedCallbackSub onScroll;
  TXT_EditHookFunc editHook;
  void* editHookData;
  VXTEXTBOX_PIECES pieces;
  VXTEXTBOX_CELL cell;
  int64_t linesLaidOut;  // lines the layout has made since the box was made: what changes of the text cost
};

VX_WIDGET* vxTextBox_Create(VX_WIDGET* parent, int32_t id, bool multiline);
std::u16string vxTextBox_GetText(VX_WIDGET* node);
bool vxTextBox_SetText(VX_WIDGET* node, std::u16string_view text);
// A text kept in step with a growing source (a log), changed by the program:
// no undo step and no Change callback, as SetText. Only the paragraphs a
// change touches are laid out again, so its cost does not grow with the
// text's length. The caret and the selection stay on their text; a caret at
// the end with nothing selected follows the end, and the view with it.
// AppendText adds at the end (the newline rule applies to `text` alone: a CR
// ending one call and an LF starting the next make two line ends).
// RemoveLeadingText takes `text` away from the start when the text starts
// with it, and is false (nothing changed) when it does not.
bool vxTextBox_AppendText(VX_WIDGET* node, std::u16string_view text);
bool vxTextBox_RemoveLeadingText(VX_WIDGET* node, std::u16string_view text);
int32_t vxTextBox_GetTextLength(VX_WIDGET* node);
bool vxTextBox_ReplaceSel(VX_WIDGET* node, std::u16string_view text);
void vxTextBox_GetSel(VX_WIDGET* node, int32_t* start, int32_t* end);
void vxTextBox_SetSel(VX_WIDGET* node, int32_t start, int32_t end);
void vxTextBox_SelectAll(VX_WIDGET* node);
int32_t vxTextBox_GetCaretPos(VX_WIDGET* node);
bool vxTextBox_HasFocus(VX_WIDGET* node);
int32_t vxTextBox_GetLimitText(VX_WIDGET* node);
void vxTextBox_SetLimitText(VX_WIDGET* node, int32_t chars);
bool vxTextBox_GetReadOnly(VX_WIDGET* node);
bool vxTextBox_SetReadOnly(VX_WIDGET* node, bool on);
int32_t vxTextBox_GetPasswordChar(VX_WIDGET* node);
void vxTextBox_SetPasswordChar(VX_WIDGET* node, int32_t codePoint);
bool vxTextBox_GetSelectOnFocus(VX_WIDGET* node);
void vxTextBox_SetSelectOnFocus(VX_WIDGET* node, bool on);
void vxTextBox_SetMargins(VX_WIDGET* node, int32_t left, int32_t right);
bool vxTextBox_GetNumericMode(VX_WIDGET* node);
void vxTextBox_SetNumericMode(VX_WIDGET* node, bool on);
int32_t vxTextBox_GetDecimalPlaces(VX_WIDGET* node);
void vxTextBox_SetDecimalPlaces(VX_WIDGET* node, int32_t places);
double vxTextBox_GetValue(VX_WIDGET* node);
bool vxTextBox_SetValue(VX_WIDGET* node, double value);
bool vxTextBox_GetZeroWhenEmpty(VX_WIDGET* node);
void vxTextBox_SetZeroWhenEmpty(VX_WIDGET* node, bool on);
TTF_Font* vxTextBox_GetFont(VX_WIDGET* node);
bool vxTextBox_SetFont(VX_WIDGET* node, TTF_Font* font);
std::u16string vxTextBox_GetCueBannerText(VX_WIDGET* node);
void vxTextBox_SetCueBannerText(VX_WIDGET* node, std::u16string_view text);
int32_t vxTextBox_GetTextAlign(VX_WIDGET* node);
void vxTextBox_SetTextAlign(VX_WIDGET* node, int32_t align);
int32_t vxTextBox_GetBorderWidth(VX_WIDGET* node);
void vxTextBox_SetBorderWidth(VX_WIDGET* node, int32_t pixels);
void vxTextBox_SetMenuText(VX_WIDGET* node, std::u16string_view cut, std::u16string_view copy,
                           std::u16string_view paste, std::u16string_view selectAll);
void vxTextBox_SetError(VX_WIDGET* node, bool on);
bool vxTextBox_IsCueBannerShown(VX_WIDGET* node);
std::u16string vxTextBox_GetCompositionText(VX_WIDGET* node);
void vxTextBox_GetColors(VX_WIDGET* node, VXTEXTBOX_COLORS* out);
void vxTextBox_SetColors(VX_WIDGET* node, const VXTEXTBOX_COLORS* colors);
void vxTextBox_ResetColors(VX_WIDGET* node);
// Single colours of the record; setting one fixes the colours as SetColors does.
void vxTextBox_SetBackColor(VX_WIDGET* node, uint32_t color);
uint32_t vxTextBox_GetBackColor(VX_WIDGET* node);
void vxTextBox_SetForeColor(VX_WIDGET* node, uint32_t color);
uint32_t vxTextBox_GetForeColor(VX_WIDGET* node);
void vxTextBox_SetBorderColor(VX_WIDGET* node, uint32_t color);
uint32_t vxTextBox_GetBorderColor(VX_WIDGET* node);
void vxTextBox_SetCueBannerColor(VX_WIDGET* node, uint32_t color);  // the CueColor slot
uint32_t vxTextBox_GetCueBannerColor(VX_WIDGET* node);
void vxTextBox_SetFocusBorderColor(VX_WIDGET* node, uint32_t color);
uint32_t vxTextBox_GetFocusBorderColor(VX_WIDGET* node);
void vxTextBox_SetOuterBackColor(VX_WIDGET* node, uint32_t color);
uint32_t vxTextBox_GetOuterBackColor(VX_WIDGET* node);
void vxTextBox_SetErrorColor(VX_WIDGET* node, uint32_t color);
uint32_t vxTextBox_GetErrorColor(VX_WIDGET* node);
// Half-period of the caret's blink in ms; 0 keeps the caret on.
void vxTextBox_SetCaretBlink(VX_WIDGET* node, int32_t ms);
int32_t vxTextBox_GetCaretBlink(VX_WIDGET* node);

VXTEXTBOX_COLORS vxTextBox_ThemeColors(const VXTHEME_COLORS* theme);
void vxTextBox_SetChangeCallback(VX_WIDGET* node, TXT_ChangeCallbackSub cb);
void vxTextBox_SetEnterPressedCallback(VX_WIDGET* node, TXT_EnterPressedCallbackSub cb);
// A single-line box raises EnterPressed and lets the key go on to its parents
// and its form (whose default button takes it). A control that edits through
// a box of its own and acts on Enter itself keeps the key in the box.
void vxTextBox_SetKeepsEnter(VX_WIDGET* node, bool keeps);
void vxTextBox_SetFocusCallback(VX_WIDGET* node, TXT_FocusCallbackSub cb);
void vxTextBox_SetMessageCallback(VX_WIDGET* node, TXT_MessageCallbackFunc cb);
// Multi-line only: a vertical scroll bar on the right, made on first use.
void vxTextBox_SetScrollBarVisible(VX_WIDGET* node, bool on);
bool vxTextBox_GetScrollBarVisible(VX_WIDGET* node);
VX_WIDGET* vxTextBox_GetScrollBar(VX_WIDGET* node);
void vxTextBox_SetEditHook(VX_WIDGET* node, TXT_EditHookFunc hook, void* userData);
void vxTextBox_SetScrollChangedCallback(VX_WIDGET* node, TXT_ScrollChangedCallbackSub cb);
TTF_Font* vxTextBox_GetCueBannerFont(VX_WIDGET* node);
void vxTextBox_SetCueBannerFont(VX_WIDGET* node, TTF_Font* font);
int32_t vxTextBox_GetCornerRadius(VX_WIDGET* node);
void vxTextBox_SetCornerRadius(VX_WIDGET* node, int32_t pixels);
// The laid-out lines of a multi-line box (single-line: one line) and the
// first visible one.
int32_t vxTextBox_GetLineCount(VX_WIDGET* node);
void vxTextBox_GetLine(VX_WIDGET* node, int32_t line, int32_t* start, int32_t* end);
int32_t vxTextBox_GetTopLine(VX_WIDGET* node);
// The scroll state last reported: line count, visible lines, top line.
void vxTextBox_GetScrollState(VX_WIDGET* node, int32_t* total, int32_t* page, int32_t* pos);
// Undo and redo as Ctrl+Z and Ctrl+Y do; true when something changed.
bool vxTextBox_Undo(VX_WIDGET* node);
bool vxTextBox_Redo(VX_WIDGET* node);
// The context menu (null until the widget exists).
VX_MENU* vxTextBox_GetMenu(VX_WIDGET* node);
// The number formatting of SetValue: DecimalPlaces digits, halves away from zero.
std::string vxTextBox_FormatNumber(double value, int32_t places);
bool vxTextBox_Handler(VX_WIDGET* node, VX_EVENT* event);
void vxTextBox_InitModule();
