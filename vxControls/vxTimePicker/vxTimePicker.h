// TimePicker: a one-line field for a time of day, shown as the segments of
// its Format and edited in place (typed digits, steps by keys, wheel or spin
// buttons, AM/PM letters, clipboard) or picked in a drop-down TimePanel with
// optional "Now" and "OK" buttons. The value may be empty. Only user actions
// call TimeChanged. At most one TimePicker drop-down is open in the program.
// Type name for styles: "TimePicker".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vxControls/vxControl/vxBasics.h"
#include "vxControls/vxPickerField/vxPickerField.h"
#include "vxControls/vxTimePanel/vxTimePanel.h"

// Declares the data and calls through which a program creates, configures and reads a time picker.
// Create returns a widget that carries a VXTIMEPICKER_STATE, and the other calls take that widget
// and find the state through it. The handler receives the widget's events and frees the state on
// destruction. Callbacks for painting, messages and tooltips each get a pointer to an info struct
// made for that one call, so the pointer must not be kept.
enum : int32_t { VXTP_BUTTON_DROPDOWN = 0, VXTP_BUTTON_SPIN = 1, VXTP_BUTTON_NONE = 2 };

// The first 18 slots are the shared field colours (VXPICKERFIELD_COLORS).
struct VXTIMEPICKER_COLORS {
  // The struct is also read as an array of uint32_t, so a member of another type would break the
  // slot numbering. The order must match the role table in the implementation.
  uint32_t BackColor, BorderColor, FocusBorderColor, BorderColorDisabled, DividerColor, DividerColorDisabled,
      FieldBackColor, FieldForeColor, FieldBackColorDisabled, FieldForeColorDisabled, IconColor, IconGlyphColor,
      IconGlyphColorHot, IconBackColorHot, IconGlyphColorDisabled, SegmentBackColorFocused,
      SegmentForeColorFocused, PlaceholderColor;
  // Twelve slots follow the 18 shared ones, which makes the 30 counted below.
  uint32_t PanelBackColor, PanelBorderColor, ItemColor, ItemColorDisabled, ItemBackColorHot, ItemForeColorHot,
      ItemBackColorSelected, ItemForeColorSelected, ColumnDividerColor, FooterColor, FooterColorHot,
      FooterColorDisabled;
};
// Sets the length of the role table and the number of slots filled from the theme; it must change
// together with the struct.
inline constexpr int32_t kTimePickerColorSlots = 30;

// When a paint callback is set it gets this and takes over the drawing of the field.
struct VXTIMEPICKER_PAINTINFO {
  VX_WIDGET* hCtrl;
  VX_PAINT* Painter;
  // Bounds starts at 0, 0 and has the widget's size.
  VXRECT Bounds, FrameRect, TextRect, DividerRect, ButtonRect, SpinUpRect, SpinDownRect;
  bool Enabled, Focused, DroppedDown, HasTime;
  // FocusedSegment is -1 unless the field has focus, while vxTimePicker_GetFocusedSegment returns
  // the stored index in either case.
  int32_t HotPart, PressedPart, FocusedSegment;
};

// A copy of one event, offered to the message callback. Writing to it has no effect on the event.
struct VXTIMEPICKER_MESSAGEINFO {
  VX_WIDGET* hCtrl;
  int32_t Kind;
  float X, Y;
  int32_t Key, Modifiers;
  float WheelX, WheelY;
};

// Text is empty when the callback starts and is used only if the callback returns true. Item 102,
// for example, is the segment with index 1.
struct VXTIMEPICKER_TOOLTIPINFO {
  VX_WIDGET* hCtrl;
  int32_t Item;  // 0 outside, 100 field, 101 + segment, 200 button, 300 spin up, 400 spin down
  std::u16string Text;
};

using TPK_TimeChangedCallbackSub = void (*)(VX_WIDGET* hCtrl, const VXTIME* pTime, bool bHasTime);
using TPK_DropDownCallbackSub = void (*)(VX_WIDGET* hCtrl, bool isOpen);
using TPK_ItemDisabledCallbackFunc = bool (*)(VX_WIDGET* hCtrl, int32_t nKind, int32_t nValue);
using TPK_PaintCallbackSub = void (*)(VXTIMEPICKER_PAINTINFO* p);
using TPK_MessageCallbackFunc = bool (*)(VXTIMEPICKER_MESSAGEINFO* m);
using TPK_FormatCallbackSub = void (*)(VX_WIDGET* hCtrl, const VXTIME* pTime, std::u16string& sOut);
using TPK_TooltipCallbackFunc = bool (*)(VXTIMEPICKER_TOOLTIPINFO* t);

// Allocated by Create with its plain members zeroed, then given its defaults. It belongs to the
// widget and is deleted in the handler's destroy case.
struct VXTIMEPICKER_STATE {
  VX_WIDGET* widget;
  int32_t id;
  VXTIMEPICKER_COLORS colors;
  VX_PICKERFIELD field;  // value, limits, pattern, segments, metrics and the field's parts
  int32_t panelMode;
  VXTIME listStart, listEnd;
  // In seconds; starts at 1800, half an hour.
  int32_t listInterval;
  int32_t visibleRows;
  bool showNow, showOK;
  std::u16string nowText, okText;
  bool droppedDown;
  VX_HOST* popup;
  VX_WIDGET *popupRoot, *panel, *footer;
  // Starts at -1, because 0 is a possible index.
  int32_t footerHot;
  // Passed on to the field by the ClosedSerial hook, which gives -1 when there is no state.
  int32_t closingPressSerial;
  // Set before the drop-down is closed during destruction, so that closing can be told apart from
  // an ordinary one.
  bool destroying;
  // In pixels: 30 units scaled at creation, then rescaled whenever the widget's scale changes.
  int32_t footerHeight;
  // May be null, in which case a change is not reported.
  TPK_TimeChangedCallbackSub onTimeChanged;
  TPK_DropDownCallbackSub onDropDown;
  VXCONTROL_BASICS<TPK_PaintCallbackSub, TPK_MessageCallbackFunc, TPK_TooltipCallbackFunc> basics;
  TPK_ItemDisabledCallbackFunc onItemDisabled;
  TPK_FormatCallbackSub onFormat;
};

// Returns null if parent is null or the widget cannot be created.
VX_WIDGET* vxTimePicker_Create(VX_WIDGET* parent, int32_t id);
void vxTimePicker_InitModule();
bool vxTimePicker_Handler(VX_WIDGET* node, VX_EVENT* event);

// Returns false for an empty field or a wrong widget. The out pointer may be null when only that
// answer is wanted.
bool vxTimePicker_GetTime(VX_WIDGET* node, VXTIME* out);
VXTIME vxTimePicker_GetTimeValue(VX_WIDGET* node);
// Clamped into the limits, all parts kept; invalid empties. No callback.
void vxTimePicker_SetTime(VX_WIDGET* node, const VXTIME* time);
void vxTimePicker_SetTimeValue(VX_WIDGET* node, VXTIME time);
// Milliseconds are set to 0.
void vxTimePicker_SetTimeParts(VX_WIDGET* node, int32_t hour, int32_t minute, int32_t second);
// An invalid triple removes the limit.
void vxTimePicker_SetMinTime(VX_WIDGET* node, int32_t hour, int32_t minute, int32_t second);
// The limit has 0 milliseconds, so a limit of 17:00:00 means that exact moment and not the whole
// second.
void vxTimePicker_SetMaxTime(VX_WIDGET* node, int32_t hour, int32_t minute, int32_t second);

std::u16string vxTimePicker_GetFormat(VX_WIDGET* node);
// While the field has focus, editing moves to the first segment of the new pattern.
void vxTimePicker_SetFormat(VX_WIDGET* node, std::u16string_view format);
bool vxTimePicker_GetAllowEmpty(VX_WIDGET* node);
void vxTimePicker_SetAllowEmpty(VX_WIDGET* node, bool on);
int32_t vxTimePicker_GetStep(VX_WIDGET* node);
// Held between 1 and 3600 seconds.
void vxTimePicker_SetStep(VX_WIDGET* node, int32_t seconds);
int32_t vxTimePicker_GetButtonStyle(VX_WIDGET* node);
void vxTimePicker_SetButtonStyle(VX_WIDGET* node, int32_t style);
int32_t vxTimePicker_GetPanelMode(VX_WIDGET* node);
// 1 chooses the list; every other value chooses columns.
void vxTimePicker_SetPanelMode(VX_WIDGET* node, int32_t mode);
int32_t vxTimePicker_GetVisibleRows(VX_WIDGET* node);
// Held between 1 and 24.
void vxTimePicker_SetVisibleRows(VX_WIDGET* node, int32_t rows);
bool vxTimePicker_GetShowNow(VX_WIDGET* node);
void vxTimePicker_SetShowNow(VX_WIDGET* node, bool on);
bool vxTimePicker_GetShowOK(VX_WIDGET* node);
void vxTimePicker_SetShowOK(VX_WIDGET* node, bool on);
bool vxTimePicker_GetTabMovesSegments(VX_WIDGET* node);
void vxTimePicker_SetTabMovesSegments(VX_WIDGET* node, bool on);
std::u16string vxTimePicker_GetPlaceholderText(VX_WIDGET* node);
void vxTimePicker_SetPlaceholderText(VX_WIDGET* node, std::u16string_view text);
std::u16string vxTimePicker_GetAmText(VX_WIDGET* node);
// An empty text restores the default AM; the PM setter does the same with PM.
void vxTimePicker_SetAmText(VX_WIDGET* node, std::u16string_view text);
std::u16string vxTimePicker_GetPmText(VX_WIDGET* node);
void vxTimePicker_SetPmText(VX_WIDGET* node, std::u16string_view text);
TTF_Font* vxTimePicker_GetFont(VX_WIDGET* node);
void vxTimePicker_SetFont(VX_WIDGET* node, TTF_Font* font);
TTF_Font* vxTimePicker_GetIconFont(VX_WIDGET* node);
void vxTimePicker_SetIconFont(VX_WIDGET* node, TTF_Font* font);
std::u16string vxTimePicker_GetIconGlyph(VX_WIDGET* node);
void vxTimePicker_SetIconGlyph(VX_WIDGET* node, std::u16string_view glyph);
int32_t vxTimePicker_GetIconWidth(VX_WIDGET* node);
// Takes real pixels, with no scaling applied here; negative widths become 0.
void vxTimePicker_SetIconWidth(VX_WIDGET* node, int32_t pixels);
int32_t vxTimePicker_GetCornerRadius(VX_WIDGET* node);
void vxTimePicker_SetCornerRadius(VX_WIDGET* node, int32_t pixels);
int32_t vxTimePicker_GetBorderThickness(VX_WIDGET* node);
void vxTimePicker_SetBorderThickness(VX_WIDGET* node, int32_t pixels);

// Needs no widget, so a program can get the theme's colours before creating one. The out pointer
// may be null.
VXTIMEPICKER_COLORS vxTimePicker_ThemeColors(VXTIMEPICKER_COLORS* out, const VXTHEME_COLORS* theme);
void vxTimePicker_GetColors(VX_WIDGET* node, VXTIMEPICKER_COLORS* out);

void vxTimePicker_ShowDropDown(VX_WIDGET* node);
bool vxTimePicker_IsDroppedDown(VX_WIDGET* node);
// The open drop-down's TimePanel (null while closed).
VX_WIDGET* vxTimePicker_GetDropDownPanel(VX_WIDGET* node);
// Index of the segment being edited, -1 for none.
int32_t vxTimePicker_GetFocusedSegment(VX_WIDGET* node);

void vxTimePicker_SetTimeChangedCallback(VX_WIDGET* node, TPK_TimeChangedCallbackSub cb);
void vxTimePicker_SetDropDownCallback(VX_WIDGET* node, TPK_DropDownCallbackSub cb);
void vxTimePicker_SetItemDisabledCallback(VX_WIDGET* node, TPK_ItemDisabledCallbackFunc cb);
void vxTimePicker_SetPaintCallback(VX_WIDGET* node, TPK_PaintCallbackSub cb);
// The callback's result is returned to the field as the answer for that event.
void vxTimePicker_SetMessageCallback(VX_WIDGET* node, TPK_MessageCallbackFunc cb);
// Redraws at once, so the new text shows without a change of value. Null gives the formatting back
// to the field.
void vxTimePicker_SetFormatCallback(VX_WIDGET* node, TPK_FormatCallbackSub cb);
// Null hides a tip that is showing and leaves later ones without text.
void vxTimePicker_SetTooltipCallback(VX_WIDGET* node, TPK_TooltipCallbackFunc cb);
