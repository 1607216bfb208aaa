// The date-time picker's model, accessors and handler around the shared
// segmented field; the drop-down is in vxDateTimePickerDropDown.cpp.
#include "vxControls/vxDateTimePicker/vxDateTimePicker.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cstddef>

#include "vxControls/vxDateTimePicker/vxDateTimePickerInternal.h"

// The shared field reads this control's colours through a VXPICKERFIELD_COLORS pointer, so both
// structs must begin alike. PlaceholderColor is the last shared slot, index 17 at byte 68. Adding
// or removing a slot before it on one side stops the build, but swapping two slots does not, so
// the order must be kept by hand.
static_assert(offsetof(VXDATETIMEPICKER_COLORS, PlaceholderColor) ==
              offsetof(VXPICKERFIELD_COLORS, PlaceholderColor));

namespace vxdtm {

namespace {

// Lets vxDateTimePicker_InitModule do its work once, however often Create calls it.
bool g_init = false;

// One theme role per colour slot, matched by position: entry 17, VXROLE_TextDim, fills
// PlaceholderColor, and entry 18, VXROLE_Popup, fills PanelBackColor. A new colour needs its role
// at the same index. Too few entries would still compile and leave the last slots with role 0.
constexpr uint8_t kRoles[kDateTimePickerColorSlots] = {
    VXROLE_Window,       VXROLE_Border,       VXROLE_FocusRing,    VXROLE_BorderDisabled, VXROLE_Divider,
    VXROLE_BorderDisabled, VXROLE_Surface,    VXROLE_Text,         VXROLE_SurfaceDisabled, VXROLE_TextDisabled,
    VXROLE_Surface,      VXROLE_Text,         VXROLE_TextHot,      VXROLE_SurfaceHot,     VXROLE_TextDisabled,
    VXROLE_Selected,     VXROLE_SelectedText, VXROLE_TextDim,      VXROLE_Popup,          VXROLE_Border,
    VXROLE_PopupText,    VXROLE_TextDisabled, VXROLE_SurfaceHot,   VXROLE_TextHot,        VXROLE_Selected,
    VXROLE_SelectedText, VXROLE_Divider,      VXROLE_TextDim,      VXROLE_TextHot,        VXROLE_TextDisabled,
    VXROLE_TextHot,      VXROLE_TextStrong,   VXROLE_Text,         VXROLE_TextHot,        VXROLE_TextDisabled,
    VXROLE_TextDim,      VXROLE_PopupText,    VXROLE_AccentHot,    VXROLE_TextDim,        VXROLE_TextDisabled,
    VXROLE_SurfaceHot,   VXROLE_TextHot,      VXROLE_Selected,     VXROLE_SelectedText,   VXROLE_Accent,
};

// Views the colour struct as a plain array, which depends on it holding nothing but uint32_t
// members.
uint32_t* Slots(VXDATETIMEPICKER_STATE* s) { return reinterpret_cast<uint32_t*>(&s->Colors); }
// Every operation below starts from the field and comes back to the picker here. The result can be
// null, so each one tests it.
VXDATETIMEPICKER_STATE* Of(VX_PICKERFIELD* f) { return State(f->widget); }

// Today's date at midnight by the picker's clock. With the clock fixed at 2024-03-05 14:30 it
// returns 2024-03-05 00:00:00.
VXDATETIME EmptyBase(VX_PICKERFIELD* f) {
  VXDATETIMEPICKER_STATE* s = Of(f);
  const VXDATETIME n = s ? Now(s) : vxDateTime_Now();
  return vxDateTime_Make(n.Year, n.Month, n.Day, 0, 0, 0, 0);
}

// Returning false means there is no custom text and out is untouched. The callback gets a copy of
// the value, so it can change only the text.
bool FormatValue(VX_PICKERFIELD* f, const VXDATETIME& v, std::u16string* out) {
  VXDATETIMEPICKER_STATE* s = Of(f);
  if (!s || !s->onFormat) return false;
  const VXDATETIME copy = v;
  s->onFormat(s->Widget, &copy, *out);
  return true;
}

// Offers the event to the program as a copy; changes made to the record do not reach the event.
// The callback's answer is returned unchanged.
bool MessageHook(VX_PICKERFIELD* f, const VX_EVENT* e) {
  VXDATETIMEPICKER_STATE* s = Of(f);
  if (!s || !s->basics.onMessage) return false;
  VXDATETIMEPICKER_MESSAGEINFO m{s->Widget, e->kind, e->x, e->y, e->key, e->modifiers, e->wheelX, e->wheelY};
  return s->basics.onMessage(&m);
}

// Returns true once the program's paint callback has run, whatever it drew. The record is filled
// by position and must follow the field order of VXDATETIMEPICKER_PAINTINFO.
bool PaintHook(VX_PICKERFIELD* f, VX_PAINT* p) {
  VXDATETIMEPICKER_STATE* s = Of(f);
  if (!s || !s->basics.onPaint) return false;
  VXDATETIMEPICKER_PAINTINFO info{s->Widget,  p,          VXRECT{0, 0, s->Widget->width, s->Widget->height},
                                  f->frame,   f->text,    f->divider,
                                  f->button,  f->spinUp,  f->spinDown,
                                  f->enabled, f->focused, s->DroppedDown,
                                  vxDateTime_IsValid(f->value), f->hotPart, f->pressedPart,
                                  f->focused ? f->focusedSegment : -1};
  s->basics.onPaint(&info);
  return true;
}

bool DroppedDown(VX_PICKERFIELD* f) {
  VXDATETIMEPICKER_STATE* s = Of(f);
  return s && s->DroppedDown;
}

// Uses the public opener, so opening from the field and from the program obey the same conditions.
void OpenDrop(VX_PICKERFIELD* f) {
  if (VXDATETIMEPICKER_STATE* s = Of(f)) vxDateTimePicker_TryOpenDropDown(s->Widget);
}

void CloseDrop(VX_PICKERFIELD* f) {
  if (VXDATETIMEPICKER_STATE* s = Of(f)) CloseDropDown(s);
}

// Gives the field the press serial stored in the state, or -1 when there is no picker.
int32_t ClosedSerial(VX_PICKERFIELD* f) {
  VXDATETIMEPICKER_STATE* s = Of(f);
  return s ? s->ClosedPressSerial : -1;
}

void Changed(VX_PICKERFIELD* f) {
  if (VXDATETIMEPICKER_STATE* s = Of(f)) FireChanged(s);
}

// Filled by position, so the order must match VX_PICKERFIELD_OPS. Create passes the address of
// this table to the field, which is why it has static lifetime.
constexpr VX_PICKERFIELD_OPS kOps = {EmptyBase, FormatValue, MessageHook, PaintHook, DroppedDown,
                                     OpenDrop,  CloseDrop,   ClosedSerial, Changed};

// Looks up the callback at each request, so replacing or clearing it needs no new attachment. No
// picker, no callback or a false answer gives an empty string.
std::u16string TooltipText(VX_TOOLTIP*, VX_WIDGET* owner, int32_t item) {
  VXDATETIMEPICKER_STATE* s = State(owner);
  if (!s || !s->basics.onTooltip) return std::u16string();
  VXDATETIMEPICKER_TOOLTIPINFO t{owner, item, std::u16string()};
  return s->basics.onTooltip(&t) ? t.Text : std::u16string();
}

void ThemeChanged(VXDATETIMEPICKER_STATE* s) {
  vxPickerField_SyncShape(&s->Field);
  // Colours set by the program survive a theme change, while the shape is synchronised either way.
  if (!s->ownColors) {
    const VXTHEME_COLORS theme = vxWidget_Theme(s->Widget);
    vxControl_ThemeColors(s->Widget, &theme, kRoles, kDateTimePickerColorSlots, Slots(s), "DateTimePicker");
  }
  vxWidget_Invalidate(s->Widget);
}

// The public setters carry six parts; the seventh is always 0, so values and bounds set this way
// fall on whole seconds.
VXDATETIME SixParts(int32_t y, int32_t mo, int32_t d, int32_t h, int32_t mi, int32_t se) {
  return vxDateTime_Make(y, mo, d, h, mi, se, 0);
}

}  // namespace

// Passes the control's own handler as the mark of its widgets. The public functions rely on a null
// result here to turn a call on an unsuitable widget into a no-op or a default.
VXDATETIMEPICKER_STATE* State(VX_WIDGET* node) {
  return vxWidget_StateOf<VXDATETIMEPICKER_STATE>(node, vxDateTimePicker_Handler);
}

// A fixed instant takes precedence over the system clock. Code that needs the time should ask
// here, or previews with a fixed clock would mix two times.
VXDATETIME Now(const VXDATETIMEPICKER_STATE* s) { return s->FixedNowSet ? s->FixedNow : vxDateTime_Now(); }

// Reports the value held at the moment of the call; an emptied field arrives with false as the
// last argument. The callback gets a copy, so setting the picker from inside it does not alter the
// record it is reading.
void FireChanged(VXDATETIMEPICKER_STATE* s) {
  if (!s->onDateTimeChanged) return;
  const VXDATETIME copy = s->Field.value;
  s->onDateTimeChanged(s->Widget, &copy, vxDateTime_IsValid(copy));
}

}  // namespace vxdtm

using namespace vxdtm;

VX_WIDGET* vxDateTimePicker_Create(VX_WIDGET* parent, int32_t id) {
  if (!parent) return nullptr;
  vxDateTimePicker_InitModule();
  // The braces zero every plain member, so callbacks are null and flags false. Only defaults other
  // than zero are assigned below.
  auto* s = new VXDATETIMEPICKER_STATE{};
  s->Id = id;
  s->VisibleRows = 7;
  s->NowText = u"Now";
  s->OkText = u"OK";
  // No footer item is hot; 0 would be a real index.
  s->FooterHot = -1;
  s->FooterHeight = vxControl_Scale(parent, 30);
  VX_WIDGET* node = vxWidget_Create(parent, id, vxDateTimePicker_Handler, s);
  if (!node) {
    // No widget took the state over, so it is freed here. After success it belongs to the widget
    // and is deleted on VX_EV_DESTROY.
    delete s;
    return nullptr;
  }
  s->Widget = node;
  VX_PICKERFIELD* f = &s->Field;
  // The field is given addresses inside s for its colours and tooltip, so the state must stay
  // where it was allocated until the widget is destroyed.
  vxPickerField_Init(f, node, &kOps, reinterpret_cast<const VXPICKERFIELD_COLORS*>(&s->Colors), &s->basics.tooltip,
                     true, u"yyyy-MM-dd HH:mm");
  f->iconWidth = vxControl_Scale(parent, 28);
  f->textInset = vxControl_Scale(parent, 6);
  f->cornerRadius = vxControl_Scale(parent, 6);
  node->tabStop = 1;
  vxControl_CreateColors(node, kRoles, kDateTimePickerColorSlots, Slots(s), "DateTimePicker");
  vxPickerField_SyncShape(f);
  return node;
}

// Prepares the modules of the controls this one builds on. Later calls return at the guard.
void vxDateTimePicker_InitModule() {
  if (!vxControl_BeginInit(&g_init)) return;
  vxTimePanel_InitModule();
  vxTooltip_InitModule();
  vxCalendar_InitModule();
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}

// Opens most accessors: declares s and f from a parameter that must be called node, and returns
// value if there is no picker. Void functions leave the argument empty. It expands to several
// statements, so it can't serve as the body of an unbraced if. The cast to void quiets the warning
// where f is not used.
#define DTM_STATE_OR(value)                 \
  VXDATETIMEPICKER_STATE* s = State(node);  \
  if (!s) return value;                     \
  VX_PICKERFIELD* f = &s->Field;            \
  (void)f

void vxDateTimePicker_SetDateTime(VX_WIDGET* node, const VXDATETIME& value) {
  DTM_STATE_OR();
  vxPickerField_SetValue(f, value);
}

// On a picker, out receives the stored record even when the field is empty, so the return value
// must be checked. On any other widget out is left as it was.
bool vxDateTimePicker_GetDateTime(VX_WIDGET* node, VXDATETIME* out) {
  DTM_STATE_OR(false);
  if (out) *out = f->value;
  return vxDateTime_IsValid(f->value);
}

void vxDateTimePicker_SetDateTimeValue(VX_WIDGET* node, VXDATETIME value) { vxDateTimePicker_SetDateTime(node, value); }

VXDATETIME vxDateTimePicker_GetDateTimeValue(VX_WIDGET* node) {
  DTM_STATE_OR(VXDATETIME{});
  return vxDateTime_IsValid(f->value) ? f->value : VXDATETIME{};
}

void vxDateTimePicker_SetDateTimeParts(VX_WIDGET* node, int32_t year, int32_t month, int32_t day, int32_t hour,
                                       int32_t minute, int32_t second) {
  vxDateTimePicker_SetDateTime(node, SixParts(year, month, day, hour, minute, second));
}

void vxDateTimePicker_SetRange(VX_WIDGET* node, const VXDATETIME& minimum, const VXDATETIME& maximum, bool useMin,
                               bool useMax) {
  DTM_STATE_OR();
  vxPickerField_SetRange(f, minimum, maximum, useMin, useMax);
}

void vxDateTimePicker_SetMinDateTime(VX_WIDGET* node, int32_t year, int32_t month, int32_t day, int32_t hour,
                                     int32_t minute, int32_t second) {
  DTM_STATE_OR();
  // Replaces one bound and passes the other back with its own flag, so a maximum that is switched
  // off stays off.
  vxPickerField_SetRange(f, SixParts(year, month, day, hour, minute, second), f->maxValue, true, f->hasMax);
}

void vxDateTimePicker_SetMaxDateTime(VX_WIDGET* node, int32_t year, int32_t month, int32_t day, int32_t hour,
                                     int32_t minute, int32_t second) {
  DTM_STATE_OR();
  vxPickerField_SetRange(f, f->minValue, SixParts(year, month, day, hour, minute, second), f->hasMin, true);
}

void vxDateTimePicker_SetFixedNow(VX_WIDGET* node, const VXDATETIME& now) {
  DTM_STATE_OR();
  s->FixedNow = now;
  // An invalid instant switches back to the system clock, just as ClearFixedNow does.
  s->FixedNowSet = vxDateTime_IsValid(now);
}

void vxDateTimePicker_ClearFixedNow(VX_WIDGET* node) {
  DTM_STATE_OR();
  s->FixedNowSet = false;
}

void vxDateTimePicker_SetColors(VX_WIDGET* node, const VXDATETIMEPICKER_COLORS* in) {
  vxBasics_SetColors(node, State(node), in);
}

std::u16string vxDateTimePicker_GetFormat(VX_WIDGET* node) {
  DTM_STATE_OR(std::u16string());
  return f->format;
}
void vxDateTimePicker_SetFormat(VX_WIDGET* node, std::u16string_view format) {
  DTM_STATE_OR();
  // The last argument repeats the default pattern given in Create; keep the two the same.
  vxPickerField_SetFormat(f, format, u"yyyy-MM-dd HH:mm");
  // The old index counted segments of the previous pattern and may not exist in the new one, so a
  // focused field starts again at its first segment.
  if (f->focused) f->focusedSegment = vxPickerField_FirstSegment(f);
  vxWidget_Invalidate(node);
}
bool vxDateTimePicker_GetAllowEmpty(VX_WIDGET* node) {
  DTM_STATE_OR(false);
  return f->allowEmpty;
}
void vxDateTimePicker_SetAllowEmpty(VX_WIDGET* node, bool on) {
  DTM_STATE_OR();
  f->allowEmpty = on;
}
int32_t vxDateTimePicker_GetStep(VX_WIDGET* node) {
  DTM_STATE_OR(60);
  return f->step;
}
void vxDateTimePicker_SetStep(VX_WIDGET* node, int32_t seconds) {
  DTM_STATE_OR();
  // Between one second and one hour: 0 becomes 1 and 7200 becomes 3600.
  f->step = std::clamp(seconds, 1, 3600);
}
int32_t vxDateTimePicker_GetButtonStyle(VX_WIDGET* node) {
  DTM_STATE_OR(0);
  return f->buttonStyle;
}
void vxDateTimePicker_SetButtonStyle(VX_WIDGET* node, int32_t style) {
  DTM_STATE_OR();
  // An unknown style such as 3 or -1 becomes the drop-down button.
  f->buttonStyle = style >= 0 && style <= 2 ? style : VXDTM_BUTTON_DROPDOWN;
  // The other styles have no drop-down button, so a list still open is closed.
  if (f->buttonStyle != VXDTM_BUTTON_DROPDOWN) CloseDropDown(s);
  vxWidget_Invalidate(node);
}
int32_t vxDateTimePicker_GetWeekStart(VX_WIDGET* node) {
  DTM_STATE_OR(0);
  return s->WeekStart;
}
void vxDateTimePicker_SetWeekStart(VX_WIDGET* node, int32_t weekStart) {
  DTM_STATE_OR();
  // Anything other than 1 counts as Sunday.
  s->WeekStart = weekStart == 1 ? VXDTM_MONDAY : VXDTM_SUNDAY;
}
int32_t vxDateTimePicker_GetVisibleRows(VX_WIDGET* node) {
  DTM_STATE_OR(7);
  return s->VisibleRows;
}
void vxDateTimePicker_SetVisibleRows(VX_WIDGET* node, int32_t rows) {
  DTM_STATE_OR();
  // Keeps at least one row and at most 24: 0 becomes 1 and 30 becomes 24.
  s->VisibleRows = std::clamp(rows, 1, 24);
}
bool vxDateTimePicker_GetShowNow(VX_WIDGET* node) {
  DTM_STATE_OR(false);
  return s->ShowNow;
}
void vxDateTimePicker_SetShowNow(VX_WIDGET* node, bool on) {
  DTM_STATE_OR();
  s->ShowNow = on;
}
bool vxDateTimePicker_GetTabMovesSegments(VX_WIDGET* node) {
  DTM_STATE_OR(false);
  return f->tabMovesSegments;
}
void vxDateTimePicker_SetTabMovesSegments(VX_WIDGET* node, bool on) {
  DTM_STATE_OR();
  f->tabMovesSegments = on;
}
std::u16string vxDateTimePicker_GetPlaceholderText(VX_WIDGET* node) {
  DTM_STATE_OR(std::u16string());
  return f->placeholder;
}
void vxDateTimePicker_SetPlaceholderText(VX_WIDGET* node, std::u16string_view text) {
  DTM_STATE_OR();
  f->placeholder = text;
  vxWidget_Invalidate(node);
}
void vxDateTimePicker_SetAmPmText(VX_WIDGET* node, std::u16string_view am, std::u16string_view pm) {
  DTM_STATE_OR();
  // An empty text restores the default. Building a new string before assigning matters, because
  // SetAmText and SetPmText pass views of the very members being overwritten here.
  f->amText = am.empty() ? std::u16string(u"AM") : std::u16string(am);
  f->pmText = pm.empty() ? std::u16string(u"PM") : std::u16string(pm);
  vxWidget_Invalidate(node);
}
std::u16string vxDateTimePicker_GetAmText(VX_WIDGET* node) {
  DTM_STATE_OR(std::u16string());
  return f->amText;
}
void vxDateTimePicker_SetAmText(VX_WIDGET* node, std::u16string_view text) {
  DTM_STATE_OR();
  vxDateTimePicker_SetAmPmText(node, text, f->pmText);
}
std::u16string vxDateTimePicker_GetPmText(VX_WIDGET* node) {
  DTM_STATE_OR(std::u16string());
  return f->pmText;
}
void vxDateTimePicker_SetPmText(VX_WIDGET* node, std::u16string_view text) {
  DTM_STATE_OR();
  vxDateTimePicker_SetAmPmText(node, f->amText, text);
}
TTF_Font* vxDateTimePicker_GetFont(VX_WIDGET* node) {
  DTM_STATE_OR(nullptr);
  return f->font;
}
void vxDateTimePicker_SetFont(VX_WIDGET* node, TTF_Font* font) {
  VXDATETIMEPICKER_STATE* s = State(node);
  // Without a picker a null field is passed on. The repaint follows only when the helper reports
  // true.
  if (vxBasics_StoreFont(s ? &s->Field : nullptr, font)) vxWidget_Invalidate(node);
}
TTF_Font* vxDateTimePicker_GetIconFont(VX_WIDGET* node) {
  DTM_STATE_OR(nullptr);
  return f->iconFont;
}
void vxDateTimePicker_SetIconFont(VX_WIDGET* node, TTF_Font* font) {
  DTM_STATE_OR();
  f->iconFont = font;
  vxWidget_Invalidate(node);
}
std::u16string vxDateTimePicker_GetIconGlyph(VX_WIDGET* node) {
  DTM_STATE_OR(std::u16string());
  return f->iconGlyph;
}
void vxDateTimePicker_SetIconGlyph(VX_WIDGET* node, std::u16string_view glyph) {
  DTM_STATE_OR();
  f->iconGlyph = glyph;
  vxWidget_Invalidate(node);
}
int32_t vxDateTimePicker_GetIconWidth(VX_WIDGET* node) {
  DTM_STATE_OR(0);
  return f->iconWidth;
}
void vxDateTimePicker_SetIconWidth(VX_WIDGET* node, int32_t pixels) {
  DTM_STATE_OR();
  // Negative widths become 0.
  f->iconWidth = std::max(0, pixels);
  vxWidget_Invalidate(node);
}
int32_t vxDateTimePicker_GetCornerRadius(VX_WIDGET* node) {
  DTM_STATE_OR(0);
  return f->cornerRadius;
}
void vxDateTimePicker_SetCornerRadius(VX_WIDGET* node, int32_t pixels) {
  VXDATETIMEPICKER_STATE* s = State(node);
  // The member pointer tells the shared helper which metric to store; SetBorderThickness uses the
  // same helper for the other one.
  if (vxBasics_StoreShape(s ? &s->Field : nullptr, &VX_PICKERFIELD::cornerRadius, pixels)) vxWidget_Invalidate(node);
}
int32_t vxDateTimePicker_GetBorderThickness(VX_WIDGET* node) {
  DTM_STATE_OR(0);
  return f->borderThickness;
}
void vxDateTimePicker_SetBorderThickness(VX_WIDGET* node, int32_t pixels) {
  VXDATETIMEPICKER_STATE* s = State(node);
  if (vxBasics_StoreShape(s ? &s->Field : nullptr, &VX_PICKERFIELD::borderThickness, pixels)) vxWidget_Invalidate(node);
}
int32_t vxDateTimePicker_GetFocusedSegment(VX_WIDGET* node) {
  DTM_STATE_OR(-1);
  // Returned as stored, whether or not the field has focus. The paint record, in contrast, reports
  // -1 when unfocused.
  return f->focusedSegment;
}

// Needs no widget, so a program can start from the theme's palette, change a few slots and pass
// the result to SetColors.
VXDATETIMEPICKER_COLORS vxDateTimePicker_ThemeColors(const VXTHEME_COLORS* theme) {
  VXDATETIMEPICKER_COLORS c{};
  vxControl_FillColors(theme, kRoles, kDateTimePickerColorSlots, reinterpret_cast<uint32_t*>(&c));
  return c;
}

void vxDateTimePicker_GetColors(VX_WIDGET* node, VXDATETIMEPICKER_COLORS* out) { vxBasics_GetColors(State(node), out); }

bool vxDateTimePicker_IsDroppedDown(VX_WIDGET* node) {
  DTM_STATE_OR(false);
  return s->DroppedDown;
}
VX_WIDGET* vxDateTimePicker_GetDropCalendar(VX_WIDGET* node) {
  DTM_STATE_OR(nullptr);
  return s->DropCalendar;
}
VX_WIDGET* vxDateTimePicker_GetDropTimePanel(VX_WIDGET* node) {
  DTM_STATE_OR(nullptr);
  return s->DropTimePanel;
}
VXDATETIME vxDateTimePicker_GetPending(VX_WIDGET* node) {
  DTM_STATE_OR(VXDATETIME{});
  return s->Pending;
}
void vxDateTimePicker_CloseDropDown(VX_WIDGET* node) {
  DTM_STATE_OR();
  CloseDropDown(s);
}

void vxDateTimePicker_SetDateTimeChangedCallback(VX_WIDGET* node, DTM_DateTimeChangedCallbackSub cb) {
  DTM_STATE_OR();
  s->onDateTimeChanged = cb;
}
void vxDateTimePicker_SetDropDownCallback(VX_WIDGET* node, DTM_DropDownCallbackSub cb) {
  DTM_STATE_OR();
  s->onDropDown = cb;
}
void vxDateTimePicker_SetItemDisabledCallback(VX_WIDGET* node, DTM_ItemDisabledCallbackFunc cb) {
  DTM_STATE_OR();
  s->onItemDisabled = cb;
}
void vxDateTimePicker_SetPaintCallback(VX_WIDGET* node, DTM_PaintCallbackSub cb) {
  DTM_STATE_OR();
  vxBasics_SetPaintCallback(s, cb);
  // Repaints at once, so that setting or clearing the callback shows without waiting for another
  // event.
  vxWidget_Invalidate(node);
}
void vxDateTimePicker_SetMessageCallback(VX_WIDGET* node, DTM_MessageCallbackFunc cb) { vxBasics_SetMessageCallback(State(node), cb); }
void vxDateTimePicker_SetFormatCallback(VX_WIDGET* node, DTM_FormatCallbackSub cb) {
  DTM_STATE_OR();
  s->onFormat = cb;
  // The callback decides the displayed text, so what is on screen is out of date as soon as it
  // changes.
  vxWidget_Invalidate(node);
}
void vxDateTimePicker_SetTooltipCallback(VX_WIDGET* node, DTM_TooltipCallbackFunc cb) {
  DTM_STATE_OR();
  vxBasics_SetTooltipCallback(s, cb);
  // Attaches once and remembers the result. Clearing the callback only hides the tooltip; it stays
  // attached, and TooltipText returns nothing until a callback is set again.
  if (cb && !f->tooltipOn) f->tooltipOn = vxTooltip_Attach(f->tooltip, node, TooltipText);
  if (!cb) vxTooltip_Hide(f->tooltip);
}

bool vxDateTimePicker_Handler(VX_WIDGET* node, VX_EVENT* e) {
  VXDATETIMEPICKER_STATE* s = State(node);
  if (!s || !e) return false;
  VX_PICKERFIELD* f = &s->Field;
  switch (e->kind) {
    case VX_EV_SCALE:
      // Missing or equal scales leave the metrics alone, but the event still counts as handled.
      if (e->oldScale > 0 && e->newScale > 0 && e->oldScale != e->newScale) {
        vxPickerField_Rescale(f, e->oldScale, e->newScale);
        s->FooterHeight = vxControl_Rescale(s->FooterHeight, e->oldScale, e->newScale);
        // An open drop-down was laid out at the old scale, so it is closed rather than resized.
        CloseDropDown(s);
      }
      return true;
    case VX_EV_THEME:
      ThemeChanged(s);
      return true;
    case VX_EV_DESTROY:
      // Must be set before closing, so that the closing code can tell destruction from an ordinary
      // close.
      s->ClosingForDestroy = true;
      // The drop-down refers to the state, so it has to go while s is still alive. The timers and
      // the tooltip follow for the same reason.
      CloseDropDown(s);
      vxPickerField_StopRepeat(f);
      vxWidget_KillTimer(node, kPickerTypingTimerId);
      vxTooltip_Detach(f->tooltip);
      // Cleared before the delete, so a later lookup on this node does not find freed memory.
      node->state = nullptr;
      delete s;
      return true;
    default: {
      bool handled = false;
      // Everything else belongs to the shared field. It can run program callbacks that destroy the
      // picker, so s and f must not be used after this call; handled is a local for that reason.
      if (!vxPickerField_Handle(f, e, &handled)) return false;
      return handled;
    }
  }
}
