// DatePicker: a one-line date field. A TextBox holds the text; a calendar
// button at the right edge (or F4, or Down in the text) drops down a popup
// with a Calendar of one or two months and an optional "Today: ..." footer.
// The value is one date or none. The text comes from a Format callback or
// reads year-month-day; typed text becomes a date only through a Parse
// callback. Only user actions (a text commit, a pick in the popup) call
// DateChanged. At most one DatePicker popup is open in the program. Type
// name for styles: "DatePicker".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vxControls/vxCalendar/vxCalendar.h"
#include "vxControls/vxControl/vxBasics.h"
#include "vxControls/vxControl/vxControl.h"

// Declares the picker's public interface: its colours, the records handed to callbacks, the state
// behind each widget and the functions that act on a node. Callers hold only the VX_WIDGET
// pointer, and each function looks the state up from it, so a node that is not a picker gets a
// default result or no effect. Value setters adjust the date and rewrite the field's text, while
// callbacks let the program replace parsing, formatting, painting and event handling.
struct VX_PAINT;

enum : int32_t { DTP_SUNDAY = 0, DTP_MONDAY = 1 };

// Read and written as a plain array of 32-bit colours, so the field order must match the role
// table in the source file, and no field of another type may be added.
struct VXDATEPICKER_COLORS {
  uint32_t BackColor, BorderColor, FocusBorderColor, BorderColorDisabled, DividerColor, DividerColorDisabled,
      FieldBackColor, FieldForeColor, FieldBackColorDisabled, FieldForeColorDisabled, IconColor, IconGlyphColor,
      IconGlyphColorHot, IconBackColorHot, IconGlyphColorDisabled, CalBackColor, CalBorderColor, TitleColor,
      TitleColorHot, NavGlyphColor, NavGlyphColorHot, NavGlyphColorDisabled, WeekdayColor, DayColor,
      DayColorWeekend, DayColorAdjacent, DayColorDisabled, DayBackColorHot, DayForeColorHot, DayBackColorSelected,
      DayForeColorSelected, TodayRingColor, TodayFooterColor, TodayFooterColorHot, TodayFooterColorDisabled;
};
// Must equal the number of fields above, because both the role table and the array view of the
// colours use it as their length.
inline constexpr int32_t kDatePickerColorSlots = 35;

// Handed to the Paint callback after layout and after the background fill. Bounds is the whole
// widget, and Button is the state's icon rectangle.
struct VXDATEPICKER_PAINTINFO {
  VX_WIDGET* hCtrl;
  VX_PAINT* Painter;
  VXRECT Bounds, Client, Text, Divider, Button;
  bool Enabled, Focused, Open, ButtonHot, ButtonPressed;
};

// Describes events of the field and of its text box alike; fields that do not apply to Kind are
// zero.
struct VXDATEPICKER_MESSAGEINFO {
  VX_WIDGET* hCtrl;
  int32_t Kind;
  float X, Y;
  int32_t Key, Modifiers;
  // Filled only for events that come from the text box, and empty for the field's own.
  std::u16string Text;
};

struct VXDATEPICKER_DAYPAINTINFO {
  VX_WIDGET* hCtrl;
  VX_PAINT* Painter;
  VXRECT CellRect;
  VXDATE Date;
  int32_t DayOfMonth, Panel;
  bool Adjacent, Weekend, Today, Selected, Hot, Disabled, Enabled;
};

struct VXDATEPICKER_TOOLTIPINFO {
  VX_WIDGET* hCtrl;
  VXDATE Date;
  bool Always;
  std::u16string Text;
};

using DTP_DateChangedCallbackSub = void (*)(VX_WIDGET* hCtrl, const VXDATE* pDate, bool bHasDate);
using DTP_DropDownCallbackSub = void (*)(VX_WIDGET* hCtrl, bool isOpen);
using DTP_ParseCallbackFunc = bool (*)(VX_WIDGET* hCtrl, const std::u16string& sText, VXDATE* pDate);
using DTP_FormatCallbackSub = void (*)(VX_WIDGET* hCtrl, const VXDATE* pDate, std::u16string& sOut);
using DTP_PaintCallbackSub = void (*)(VXDATEPICKER_PAINTINFO* p);
using DTP_DayPaintCallbackSub = void (*)(VXDATEPICKER_DAYPAINTINFO* d);
using DTP_MessageCallbackFunc = bool (*)(VXDATEPICKER_MESSAGEINFO* m);
using DTP_TooltipCallbackFunc = bool (*)(VXDATEPICKER_TOOLTIPINFO* t);

// One per picker, allocated by Create with all members zeroed and deleted on the destroy event.
// Setters change it directly, so geometry changes must be followed by a layout and visual ones by
// a repaint.
struct VXDATEPICKER_STATE {
  VX_WIDGET* node;
  VX_WIDGET* textBox;
  int32_t id;
  bool enabled, focused, open, iconHot, iconPressed;
  bool ownColors, shapeFixed, layoutStale;
  // Meaningful only while hasDate is true; clearing leaves the old date in place.
  VXDATE date;
  bool hasDate;
  // Each limit counts only with its own flag, and when both are set the minimum is not later than
  // the maximum.
  VXDATE minDate, maxDate;
  bool hasMin, hasMax;
  bool allowEmpty;
  // The text last written for the value, restored when typed text is refused.
  std::u16string lastText;
  int32_t weekStart;
  int32_t monthCount;
  bool showToday, showTodayFooter;
  // The pointers are borrowed: destroying the picker does not close the fonts, so they must stay
  // open while it uses them.
  TTF_Font *font, *iconFont;
  std::u16string iconGlyph;
  int32_t iconWidth, textMarginLeft, textMarginRight, cornerRadius, borderThickness, dividerWidth, footerHeight;
  // Computed by Layout in the widget's own coordinates, and out of date while layoutStale is set.
  VXRECT client, text, divider, icon;
  VXDATEPICKER_COLORS colors;
  VX_HOST* popupHost;
  VX_WIDGET *popupRoot, *popupCalendar, *footer;
  bool footerHot;
  // Compared with the host's serial for the current press when the button is clicked; Create
  // starts it at -1.
  int32_t closePressSerial;
  bool closingForDestroy;
  // Plain function pointers without user data; each receives the node, which is how a shared
  // callback tells pickers apart.
  DTP_ParseCallbackFunc onParse;
  DTP_FormatCallbackSub onFormat;
  DTP_DateChangedCallbackSub onDateChanged;
  DTP_DropDownCallbackSub onDropDown;
  VXCONTROL_BASICS<DTP_PaintCallbackSub, DTP_MessageCallbackFunc, DTP_TooltipCallbackFunc> basics;
  DTP_DayPaintCallbackSub onDayPaint;
};

// Returns null without a parent or when the widget cannot be created.
VX_WIDGET* vxDatePicker_Create(VX_WIDGET* parent, int32_t id);
void vxDatePicker_InitModule();
bool vxDatePicker_Handler(VX_WIDGET* node, VX_EVENT* event);
VX_WIDGET* vxDatePicker_GetTextBox(VX_WIDGET* node);

VXDATEPICKER_COLORS vxDatePicker_ThemeColors(const VXTHEME_COLORS* theme);
void vxDatePicker_GetColors(VX_WIDGET* node, VXDATEPICKER_COLORS* out);
// The picker's colours also drive the text box and an open popup.
void vxDatePicker_SetColors(VX_WIDGET* node, const VXDATEPICKER_COLORS* in);

// Value; none of these calls DateChanged.
void vxDatePicker_SetDate(VX_WIDGET* node, const VXDATE* date);
void vxDatePicker_ClearDate(VX_WIDGET* node);
// Returns false and leaves out untouched when there is no date; out may be null to test only.
bool vxDatePicker_GetDate(VX_WIDGET* node, VXDATE* out);
bool vxDatePicker_HasDate(VX_WIDGET* node);
VXDATE vxDatePicker_GetDateValue(VX_WIDGET* node);
// Year 0 clears.
void vxDatePicker_SetDateValue(VX_WIDGET* node, VXDATE date);
void vxDatePicker_SetDateParts(VX_WIDGET* node, int32_t year, int32_t month, int32_t day);
// A limit applies only if its flag is true and its pointer is not null. The current date is moved
// into the new range.
void vxDatePicker_SetRange(VX_WIDGET* node, const VXDATE* minDate, const VXDATE* maxDate, bool hasMin, bool hasMax);
void vxDatePicker_SetMinDate(VX_WIDGET* node, int32_t year, int32_t month, int32_t day);
void vxDatePicker_SetMaxDate(VX_WIDGET* node, int32_t year, int32_t month, int32_t day);
// The text a date shows in the field (the Format callback's, else yyyy-mm-dd).
std::u16string vxDatePicker_DateText(VX_WIDGET* node, const VXDATE* date);

bool vxDatePicker_GetAllowEmpty(VX_WIDGET* node);
// Turning this off does not fill an empty field; it only makes a blank commit restore the previous
// text.
void vxDatePicker_SetAllowEmpty(VX_WIDGET* node, bool on);
int32_t vxDatePicker_GetWeekStart(VX_WIDGET* node);
void vxDatePicker_SetWeekStart(VX_WIDGET* node, int32_t weekStart);
int32_t vxDatePicker_GetMonthCount(VX_WIDGET* node);
void vxDatePicker_SetMonthCount(VX_WIDGET* node, int32_t count);
bool vxDatePicker_GetShowToday(VX_WIDGET* node);
void vxDatePicker_SetShowToday(VX_WIDGET* node, bool on);
bool vxDatePicker_GetShowTodayFooter(VX_WIDGET* node);
void vxDatePicker_SetShowTodayFooter(VX_WIDGET* node, bool on);
TTF_Font* vxDatePicker_GetFont(VX_WIDGET* node);
void vxDatePicker_SetFont(VX_WIDGET* node, TTF_Font* font);
TTF_Font* vxDatePicker_GetIconFont(VX_WIDGET* node);
void vxDatePicker_SetIconFont(VX_WIDGET* node, TTF_Font* font);
std::u16string vxDatePicker_GetIconGlyph(VX_WIDGET* node);
// The glyph is copied, so the view need not outlive the call.
void vxDatePicker_SetIconGlyph(VX_WIDGET* node, std::u16string_view glyph);
int32_t vxDatePicker_GetIconWidth(VX_WIDGET* node);
void vxDatePicker_SetIconWidth(VX_WIDGET* node, int32_t pixels);
int32_t vxDatePicker_GetCornerRadius(VX_WIDGET* node);
void vxDatePicker_SetCornerRadius(VX_WIDGET* node, int32_t pixels);
int32_t vxDatePicker_GetBorderThickness(VX_WIDGET* node);
void vxDatePicker_SetBorderThickness(VX_WIDGET* node, int32_t pixels);

void vxDatePicker_OpenDropDown(VX_WIDGET* node);
void vxDatePicker_CloseDropDown(VX_WIDGET* node);
bool vxDatePicker_IsDropDownOpen(VX_WIDGET* node);
// The open popup's Calendar (null while closed).
VX_WIDGET* vxDatePicker_GetPopupCalendar(VX_WIDGET* node);

void vxDatePicker_SetDateChangedCallback(VX_WIDGET* node, DTP_DateChangedCallbackSub cb);
void vxDatePicker_SetDropDownCallback(VX_WIDGET* node, DTP_DropDownCallbackSub cb);
// Must return true and fill pDate to accept the text; a day that does not exist is refused even
// then.
void vxDatePicker_SetParseCallback(VX_WIDGET* node, DTP_ParseCallbackFunc cb);
void vxDatePicker_SetFormatCallback(VX_WIDGET* node, DTP_FormatCallbackSub cb);
void vxDatePicker_SetPaintCallback(VX_WIDGET* node, DTP_PaintCallbackSub cb);
void vxDatePicker_SetDayPaintCallback(VX_WIDGET* node, DTP_DayPaintCallbackSub cb);
void vxDatePicker_SetMessageCallback(VX_WIDGET* node, DTP_MessageCallbackFunc cb);
void vxDatePicker_SetTooltipCallback(VX_WIDGET* node, DTP_TooltipCallbackFunc cb);
