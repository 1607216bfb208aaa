// The segmented field that the time picker and the date-time picker share:
// the value split into the segments of a pattern (hours, minutes, ..., with
// date letters also year, month, day and names), edited in place by typed
// digits with a time-out, month letters and AM/PM letters, stepped by keys,
// the wheel and auto-repeating spin buttons, copied and pasted, and drawn
// in a rounded frame with a drop-down button (clock icon) or spin chevrons.
// Each picker embeds one VX_PICKERFIELD in its state and hands it the few
// things that differ (the value of an empty field, the whole-value text,
// its hooks and its drop-down) through a table of procedures. A time picker
// keeps its time on the fixed date 0001-01-01, so one set of rules serves
// both.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vxControls/vxControl/vxControl.h"
#include "vxControls/vxTimePanel/vxTime.h"
#include "vxControls/vxTooltip/vxTooltip.h"

struct VX_PAINT;
struct VX_PICKERFIELD;

enum : int32_t { VXPF_BUTTON_DROPDOWN = 0, VXPF_BUTTON_SPIN = 1, VXPF_BUTTON_NONE = 2 };
// Parts under the pointer.
enum : int32_t { VXPF_PART_NONE = 0, VXPF_PART_FIELD = 1, VXPF_PART_BUTTON = 2, VXPF_PART_UP = 3, VXPF_PART_DOWN = 4 };
inline constexpr int32_t kPickerRepeatTimerId = 901;
inline constexpr int32_t kPickerTypingTimerId = 1001;

// The first 18 colours of both pickers, in their slot order.
struct VXPICKERFIELD_COLORS {
  uint32_t BackColor, BorderColor, FocusBorderColor, BorderColorDisabled, DividerColor, DividerColorDisabled,
      FieldBackColor, FieldForeColor, FieldBackColorDisabled, FieldForeColorDisabled, IconColor, IconGlyphColor,
      IconGlyphColorHot, IconBackColorHot, IconGlyphColorDisabled, SegmentBackColorFocused,
      SegmentForeColorFocused, PlaceholderColor;
};

struct VX_PICKERFIELD_OPS {
  // The value editing starts from when the field is empty.
  VXDATETIME (*emptyBase)(VX_PICKERFIELD* f);
  // True when the program formats the value itself; *out holds the pattern's text on entry.
  bool (*formatValue)(VX_PICKERFIELD* f, const VXDATETIME& value, std::u16string* out);
  // The Message hook; true when the program handled the event.
  bool (*message)(VX_PICKERFIELD* f, const VX_EVENT* e);
  // The Paint hook; true when the program painted the field.
  bool (*paint)(VX_PICKERFIELD* f, VX_PAINT* p);
  bool (*droppedDown)(VX_PICKERFIELD* f);
  void (*openDropDown)(VX_PICKERFIELD* f);
  void (*closeDropDown)(VX_PICKERFIELD* f);
  // The press count when the drop-down last closed, so that its closing press does not reopen it.
  int32_t (*closedPressSerial)(VX_PICKERFIELD* f);
  // The value changed by a user action.
  void (*changed)(VX_PICKERFIELD* f);
};

struct VX_PICKERFIELD {
  VX_WIDGET* widget;
  const VX_PICKERFIELD_OPS* ops;
  const VXPICKERFIELD_COLORS* colors;
  bool dates;  // date letters in the pattern
  bool enabled, focused;
  VXDATETIME value, minValue, maxValue;
  bool hasMin, hasMax;
  bool allowEmpty;
  int32_t step;
  std::u16string format, amText, pmText, placeholder;
  VXDATETIME_NAMES names;
  std::vector<VXTIMEFORMAT_TOKEN> segments;
  std::vector<int32_t> segX, segW;
  int32_t precision;  // 0 no time, 1 hours .. 4 milliseconds
  int32_t focusedSegment;
  // The segment a completed entry moved the focus to, until the next key.
  int32_t advancedTo;
  // The day the user typed, while the month and the year of that date are
  // typed after it (0 none): 29 first, then February, then 2028 gives the
  // 29th, not the 28th of a year that was not a leap year.
  int32_t typedDay;
  std::string typed;
  uint64_t lastLetterTicks;
  bool tabMovesSegments;
  float wheelRemainder;
  int32_t buttonStyle;
  int32_t hotPart, pressedPart;
  bool repeating;
  int32_t repeatDelay, repeatInterval;
  TTF_Font *font, *iconFont;
  std::u16string iconGlyph;
  int32_t iconWidth, textInset, cornerRadius, borderThickness, dividerWidth;
  bool shapeFixed;
  VXRECT frame, text, divider, button, spinUp, spinDown;
  int32_t mouseX, mouseY;
  VX_TOOLTIPSLOT* tooltip;  // the picker's own, in its basics record
  bool tooltipOn;
};

// Defaults of a new field; the pattern is tokenized at once. `tooltip` is the
// picker's slot, which the field keeps on the segment under the mouse.
void vxPickerField_Init(VX_PICKERFIELD* f, VX_WIDGET* widget, const VX_PICKERFIELD_OPS* ops,
                        const VXPICKERFIELD_COLORS* colors, VX_TOOLTIPSLOT* tooltip, bool dates,
                        std::u16string_view format);
// Re-tokenizes the pattern (empty: the default) and repairs the focused segment.
void vxPickerField_SetFormat(VX_PICKERFIELD* f, std::u16string_view format, std::u16string_view fallback);
bool vxPickerField_IsEditable(const VX_PICKERFIELD* f, int32_t i);
int32_t vxPickerField_FirstSegment(const VX_PICKERFIELD* f);
int32_t vxPickerField_LastSegment(const VX_PICKERFIELD* f);
std::u16string vxPickerField_SegmentText(VX_PICKERFIELD* f, int32_t i);
// Precision cut, day clamp and bounds; empty for parts out of range.
VXDATETIME vxPickerField_Normalize(const VX_PICKERFIELD* f, VXDATETIME candidate);
// Stores the candidate; true when the value changed.
bool vxPickerField_Apply(VX_PICKERFIELD* f, const VXDATETIME& candidate);
// Program-side set: clamped into the bounds without the precision cut.
void vxPickerField_SetValue(VX_PICKERFIELD* f, const VXDATETIME& value);
void vxPickerField_SetRange(VX_PICKERFIELD* f, const VXDATETIME& minValue, const VXDATETIME& maxValue, bool useMin,
                            bool useMax);
VXDATETIME vxPickerField_CurrentOrBase(VX_PICKERFIELD* f);
bool vxPickerField_SetSegmentValue(VX_PICKERFIELD* f, int32_t i, int32_t n, bool advance);
bool vxPickerField_TypeDigit(VX_PICKERFIELD* f, int32_t d);
bool vxPickerField_CommitTyped(VX_PICKERFIELD* f);
void vxPickerField_ClearTyped(VX_PICKERFIELD* f);
bool vxPickerField_StepSegment(VX_PICKERFIELD* f, int32_t i, int32_t delta, bool big);
int32_t vxPickerField_MatchAmPm(const VX_PICKERFIELD* f, int32_t key);
int32_t vxPickerField_MatchMonth(VX_PICKERFIELD* f, int32_t key);
bool vxPickerField_CopyText(VX_PICKERFIELD* f);
bool vxPickerField_PasteText(VX_PICKERFIELD* f, std::u16string_view text);
// The whole value by the pattern alone, and with the program's format over it.
std::u16string vxPickerField_PatternText(VX_PICKERFIELD* f, const VXDATETIME& value);
std::u16string vxPickerField_FormatValue(VX_PICKERFIELD* f, const VXDATETIME& value);

void vxPickerField_Layout(VX_PICKERFIELD* f);
int32_t vxPickerField_HitTestPart(VX_PICKERFIELD* f, int32_t x, int32_t y);
int32_t vxPickerField_SegmentAt(VX_PICKERFIELD* f, int32_t x, int32_t y);
int32_t vxPickerField_HotItemKey(VX_PICKERFIELD* f);
void vxPickerField_PaintDefault(VX_PICKERFIELD* f, VX_PAINT* p);
void vxPickerField_DrawClockIcon(VX_PAINT* p, const VXRECT& r, uint32_t glyph, uint32_t back);

// Makes the time panel's column of the focused segment's kind its focus
// column (12- and 24-hour hours count as one kind); nothing without one.
void vxPickerField_FocusPanelColumn(const VX_PICKERFIELD* f, VX_WIDGET* panel);

// The drop-down popup every picker opens below itself (above when there is
// no room): background, pass-through of the closing press, owner and close
// callback set. Null when the host cannot make one.
VX_HOST* vxPickerField_CreateDropPopup(VX_WIDGET* picker, int32_t width, int32_t height, uint32_t background,
                                       void* owner, VX_HOST_CLOSE_CALLBACK onClose);
// Paint of a drop-down's root: filled and framed with a one-pixel line.
void vxPickerField_PaintDropFrame(VX_WIDGET* root, VX_PAINT* p, uint32_t back, uint32_t border);

// The "Now" / "OK" footer of a drop-down: with both buttons Now is the left
// half and OK the right one, with one it covers the footer.
struct VX_DROPFOOTER {
  bool showNow, showOK;
  const std::u16string *nowText, *okText;
  TTF_Font* font;
  uint32_t back, divider, text, textHot;
};
inline constexpr int32_t kFooterNow = 0, kFooterOK = 1;
// The button at a footer point, -1 for none.
int32_t vxPickerField_FooterButton(const VX_WIDGET* footer, const VX_DROPFOOTER& f, float x, float y);
void vxPickerField_PaintFooter(VX_WIDGET* footer, VX_PAINT* p, const VX_DROPFOOTER& f, int32_t hot);
// Mouse move and leave: the hot button follows the pointer (repaint on change).
void vxPickerField_FooterHover(VX_WIDGET* footer, const VX_DROPFOOTER& f, const VX_EVENT* e, int32_t* hot);

// Everything of the handler that both pickers share: pointer, buttons,
// wheel, focus, keys, enable and the two timers. False for the kinds the
// picker handles itself (paint is handled here through the Paint hook).
bool vxPickerField_Handle(VX_PICKERFIELD* f, VX_EVENT* e, bool* handled);
bool vxPickerField_KeyDown(VX_PICKERFIELD* f, int32_t key, int32_t modifiers, int32_t scancode, bool* changed);
void vxPickerField_StopRepeat(VX_PICKERFIELD* f);
// Scale change of the metrics the field owns.
void vxPickerField_Rescale(VX_PICKERFIELD* f, float oldScale, float newScale);
// Theme shape unless the program fixed it.
void vxPickerField_SyncShape(VX_PICKERFIELD* f);
