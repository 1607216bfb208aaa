// DateTimePicker: a one-line field for one date-time (or none), shown as the
// segments of a pattern such as "yyyy-MM-dd HH:mm" and edited in place
// (digits, month letters, AM/PM letters, steps by keys, wheel or spin
// buttons, clipboard) or picked in a drop-down with a Calendar beside a
// TimePanel, "OK" and optionally "Now". The drop-down's choice is pending
// until accepted. Only user actions call DateTimeChanged. At most one
// DateTimePicker drop-down is open in the program. Type name for styles:
// "DateTimePicker".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vxControls/vxCalendar/vxCalendar.h"
#include "vxControls/vxControl/vxBasics.h"
#include "vxControls/vxPickerField/vxPickerField.h"
#include "vxControls/vxTimePanel/vxTimePanel.h"

// The numbers are part of the interface: SetButtonStyle accepts 0 to 2 and turns anything else
// into the drop-down style.
enum : int32_t { VXDTM_BUTTON_DROPDOWN = 0, VXDTM_BUTTON_SPIN = 1, VXDTM_BUTTON_NONE = 2 };
enum : int32_t { VXDTM_SUNDAY = 0, VXDTM_MONDAY = 1 };

// The first 18 slots are the shared field colours (VXPICKERFIELD_COLORS).
struct VXDATETIMEPICKER_COLORS {
  // Slots 0 to 17. Their order is fixed by the shared field, which reads them in place.
  uint32_t BackColor, BorderColor, FocusBorderColor, BorderColorDisabled, DividerColor, DividerColorDisabled,
      FieldBackColor, FieldForeColor, FieldBackColorDisabled, FieldForeColorDisabled, IconColor, IconGlyphColor,
      IconGlyphColorHot, IconBackColorHot, IconGlyphColorDisabled, SegmentBackColorFocused,
      SegmentForeColorFocused, PlaceholderColor;
  // Slots 18 to 29, for the drop-down's panel, its list items and its footer.
  uint32_t PanelBackColor, PanelBorderColor, ItemColor, ItemColorDisabled, ItemBackColorHot, ItemForeColorHot,
      ItemBackColorSelected, ItemForeColorSelected, ColumnDividerColor, FooterColor, FooterColorHot,
      FooterColorDisabled;
  // Slots 30 to 44, for the calendar in the drop-down.
  uint32_t TitleColor, TitleColorHot, NavGlyphColor, NavGlyphColorHot, NavGlyphColorDisabled, WeekdayColor,
      DayColor, DayColorWeekend, DayColorAdjacent, DayColorDisabled, DayBackColorHot, DayForeColorHot,
      DayBackColorSelected, DayForeColorSelected, TodayRingColor;
};
// The three groups above add up: 18 + 12 + 15 = 45. A new colour changes this number and needs a
// matching entry in the role table in the cpp file, because theme filling walks the struct as an
// array of this length.
inline constexpr int32_t kDateTimePickerColorSlots = 45;

// A copy of one input event, built on the stack for each call, so the callback must not keep its
// address.
struct VXDATETIMEPICKER_MESSAGEINFO {
  VX_WIDGET* hCtrl;
  int32_t Kind;
  float X, Y;
  int32_t Key, Modifiers;
  float WheelX, WheelY;
};

// Everything a custom painter needs for one frame, valid only during the callback. Bounds starts
// at 0,0, so it is relative to the widget.
struct VXDATETIMEPICKER_PAINTINFO {
  VX_WIDGET* hCtrl;
  VX_PAINT* Painter;
  VXRECT Bounds, FrameRect, TextRect, DividerRect, ButtonRect, SpinUpRect, SpinDownRect;
  // HasValue is false for an empty field; DroppedDown tells whether the list is open.
  bool Enabled, Focused, DroppedDown, HasValue;
  // FocusedSegment is -1 while the field lacks focus, even if a segment is remembered.
  int32_t HotPart, PressedPart, FocusedSegment;
};

// Describes the part the tooltip is for. Segments count from 0, so the fourth segment arrives as
// item 104.
struct VXDATETIMEPICKER_TOOLTIPINFO {
  VX_WIDGET* hCtrl;
  int32_t Item;  // 0 outside, 100 field, 101 + segment, 200 button, 300 spin up, 400 spin down
  // Empty on entry; used only when the callback returns true.
  std::u16string Text;
};

using DTM_DateTimeChangedCallbackSub = void (*)(VX_WIDGET* hCtrl, const VXDATETIME* pDT, bool bHasValue);
using DTM_DropDownCallbackSub = void (*)(VX_WIDGET* hCtrl, bool isOpen);
using DTM_ItemDisabledCallbackFunc = bool (*)(VX_WIDGET* hCtrl, int32_t nKind, int32_t nValue);
using DTM_PaintCallbackSub = void (*)(VXDATETIMEPICKER_PAINTINFO* p);
using DTM_MessageCallbackFunc = bool (*)(VXDATETIMEPICKER_MESSAGEINFO* m);
using DTM_FormatCallbackSub = void (*)(VX_WIDGET* hCtrl, const VXDATETIME* pDT, std::u16string& sOut);
using DTM_TooltipCallbackFunc = bool (*)(VXDATETIMEPICKER_TOOLTIPINFO* t);

// One per widget: allocated by Create, deleted by the handler on destruction. The field holds
// pointers into it, so it must not be copied or moved. New members start at zero, and any other
// default belongs in Create.
struct VXDATETIMEPICKER_STATE {
  VX_WIDGET* Widget;
  int32_t Id;
  // While false, a theme change refills Colors from the theme.
  bool ownColors;
  VXDATETIMEPICKER_COLORS Colors;
  VX_PICKERFIELD Field;  // value, bounds, pattern, segments, metrics and the field's parts
  int32_t WeekStart;
  // Kept between 1 and 24 by the setter; 7 after creation.
  int32_t VisibleRows;
  bool ShowNow;
  std::u16string NowText, OkText;
  // Meaningful only while FixedNowSet is true; clearing the flag leaves the old instant here
  // unread.
  VXDATETIME FixedNow;
  bool FixedNowSet;
  VXDATETIME Pending;
  bool DroppedDown;
  VX_HOST* Popup;
  VX_WIDGET *PopupRoot, *DropCalendar, *DropTimePanel, *Footer;
  // -1 when no footer item is under the mouse.
  int32_t FooterHot;
  // Reported to the shared field through the ClosedSerial operation.
  int32_t ClosedPressSerial;
  bool ClosingForDestroy;
  // In pixels already scaled for the widget; the handler converts it when the scale changes.
  int32_t FooterHeight;
  DTM_DateTimeChangedCallbackSub onDateTimeChanged;
  DTM_DropDownCallbackSub onDropDown;
  VXCONTROL_BASICS<DTM_PaintCallbackSub, DTM_MessageCallbackFunc, DTM_TooltipCallbackFunc> basics;
  // Null when not set, like the other callbacks, so each must be tested before a call.
  DTM_ItemDisabledCallbackFunc onItemDisabled;
  DTM_FormatCallbackSub onFormat;
};

// Returns null if parent is null or the widget can't be made; nothing is left allocated in either
// case.
VX_WIDGET* vxDateTimePicker_Create(VX_WIDGET* parent, int32_t id);
// Create calls this itself, so programs need it only to initialise early.
void vxDateTimePicker_InitModule();
// Also serves to recognise the control's widgets, so a widget given a different handler may no
// longer be accepted by the functions below.
bool vxDateTimePicker_Handler(VX_WIDGET* node, VX_EVENT* event);

// Clamped into the bounds, all parts kept; invalid empties. No callback.
void vxDateTimePicker_SetDateTime(VX_WIDGET* node, const VXDATETIME& value);
// Pass null for out to ask only whether there is a value.
bool vxDateTimePicker_GetDateTime(VX_WIDGET* node, VXDATETIME* out);
void vxDateTimePicker_SetDateTimeValue(VX_WIDGET* node, VXDATETIME value);
// The value, or the all-zero record when there is none.
VXDATETIME vxDateTimePicker_GetDateTimeValue(VX_WIDGET* node);
void vxDateTimePicker_SetDateTimeParts(VX_WIDGET* node, int32_t year, int32_t month, int32_t day, int32_t hour,
                                       int32_t minute, int32_t second);
// Each flag switches its bound on or off.
void vxDateTimePicker_SetRange(VX_WIDGET* node, const VXDATETIME& minimum, const VXDATETIME& maximum, bool useMin,
                               bool useMax);
// Also switches the minimum on; the maximum and its flag stay as they are. SetMaxDateTime mirrors
// this.
void vxDateTimePicker_SetMinDateTime(VX_WIDGET* node, int32_t year, int32_t month, int32_t day, int32_t hour,
                                     int32_t minute, int32_t second);
void vxDateTimePicker_SetMaxDateTime(VX_WIDGET* node, int32_t year, int32_t month, int32_t day, int32_t hour,
                                     int32_t minute, int32_t second);
// The clock the control reads ("Now", today): a fixed instant for tests and
// previews, or the system clock again after ClearFixedNow.
void vxDateTimePicker_SetFixedNow(VX_WIDGET* node, const VXDATETIME& now);
void vxDateTimePicker_ClearFixedNow(VX_WIDGET* node);
// From now on a theme change keeps the colours.
void vxDateTimePicker_SetColors(VX_WIDGET* node, const VXDATETIMEPICKER_COLORS* in);

std::u16string vxDateTimePicker_GetFormat(VX_WIDGET* node);
void vxDateTimePicker_SetFormat(VX_WIDGET* node, std::u16string_view format);
bool vxDateTimePicker_GetAllowEmpty(VX_WIDGET* node);
void vxDateTimePicker_SetAllowEmpty(VX_WIDGET* node, bool on);
int32_t vxDateTimePicker_GetStep(VX_WIDGET* node);
// Seconds per step, limited to 1 to 3600. The getter answers 60 for a widget that is not a
// DateTimePicker.
void vxDateTimePicker_SetStep(VX_WIDGET* node, int32_t seconds);
int32_t vxDateTimePicker_GetButtonStyle(VX_WIDGET* node);
void vxDateTimePicker_SetButtonStyle(VX_WIDGET* node, int32_t style);
int32_t vxDateTimePicker_GetWeekStart(VX_WIDGET* node);
void vxDateTimePicker_SetWeekStart(VX_WIDGET* node, int32_t weekStart);
int32_t vxDateTimePicker_GetVisibleRows(VX_WIDGET* node);
void vxDateTimePicker_SetVisibleRows(VX_WIDGET* node, int32_t rows);
bool vxDateTimePicker_GetShowNow(VX_WIDGET* node);
void vxDateTimePicker_SetShowNow(VX_WIDGET* node, bool on);
bool vxDateTimePicker_GetTabMovesSegments(VX_WIDGET* node);
void vxDateTimePicker_SetTabMovesSegments(VX_WIDGET* node, bool on);
std::u16string vxDateTimePicker_GetPlaceholderText(VX_WIDGET* node);
void vxDateTimePicker_SetPlaceholderText(VX_WIDGET* node, std::u16string_view text);
// Either text may be empty, which brings back "AM" or "PM".
void vxDateTimePicker_SetAmPmText(VX_WIDGET* node, std::u16string_view am, std::u16string_view pm);
std::u16string vxDateTimePicker_GetAmText(VX_WIDGET* node);
void vxDateTimePicker_SetAmText(VX_WIDGET* node, std::u16string_view text);
std::u16string vxDateTimePicker_GetPmText(VX_WIDGET* node);
void vxDateTimePicker_SetPmText(VX_WIDGET* node, std::u16string_view text);
TTF_Font* vxDateTimePicker_GetFont(VX_WIDGET* node);
void vxDateTimePicker_SetFont(VX_WIDGET* node, TTF_Font* font);
TTF_Font* vxDateTimePicker_GetIconFont(VX_WIDGET* node);
void vxDateTimePicker_SetIconFont(VX_WIDGET* node, TTF_Font* font);
std::u16string vxDateTimePicker_GetIconGlyph(VX_WIDGET* node);
void vxDateTimePicker_SetIconGlyph(VX_WIDGET* node, std::u16string_view glyph);
int32_t vxDateTimePicker_GetIconWidth(VX_WIDGET* node);
void vxDateTimePicker_SetIconWidth(VX_WIDGET* node, int32_t pixels);
int32_t vxDateTimePicker_GetCornerRadius(VX_WIDGET* node);
void vxDateTimePicker_SetCornerRadius(VX_WIDGET* node, int32_t pixels);
int32_t vxDateTimePicker_GetBorderThickness(VX_WIDGET* node);
void vxDateTimePicker_SetBorderThickness(VX_WIDGET* node, int32_t pixels);
int32_t vxDateTimePicker_GetFocusedSegment(VX_WIDGET* node);

VXDATETIMEPICKER_COLORS vxDateTimePicker_ThemeColors(const VXTHEME_COLORS* theme);
void vxDateTimePicker_GetColors(VX_WIDGET* node, VXDATETIMEPICKER_COLORS* out);

void vxDateTimePicker_TryOpenDropDown(VX_WIDGET* node);
// Does nothing on a widget that is not a DateTimePicker.
void vxDateTimePicker_CloseDropDown(VX_WIDGET* node);
bool vxDateTimePicker_IsDroppedDown(VX_WIDGET* node);
VX_WIDGET* vxDateTimePicker_GetDropCalendar(VX_WIDGET* node);
VX_WIDGET* vxDateTimePicker_GetDropTimePanel(VX_WIDGET* node);
// The choice not yet accepted, as distinct from GetDateTime, which returns the field's value.
// Reading it changes nothing.
VXDATETIME vxDateTimePicker_GetPending(VX_WIDGET* node);

// Emptying the field is reported too, with bHasValue false; the record is then not a valid
// date-time. The pointer is good only during the call.
void vxDateTimePicker_SetDateTimeChangedCallback(VX_WIDGET* node, DTM_DateTimeChangedCallbackSub cb);
void vxDateTimePicker_SetDropDownCallback(VX_WIDGET* node, DTM_DropDownCallbackSub cb);
void vxDateTimePicker_SetItemDisabledCallback(VX_WIDGET* node, DTM_ItemDisabledCallbackFunc cb);
void vxDateTimePicker_SetPaintCallback(VX_WIDGET* node, DTM_PaintCallbackSub cb);
void vxDateTimePicker_SetMessageCallback(VX_WIDGET* node, DTM_MessageCallbackFunc cb);
// The callback writes the text to show into sOut. A null callback returns to the pattern's own
// text.
void vxDateTimePicker_SetFormatCallback(VX_WIDGET* node, DTM_FormatCallbackSub cb);
// A null callback hides a tooltip that is showing and stops further ones.
void vxDateTimePicker_SetTooltipCallback(VX_WIDGET* node, DTM_TooltipCallbackFunc cb);
