// The time picker's model, accessors and handler around the shared
// segmented field; the drop-down is in vxTimePickerDropDown.cpp.
#include "vxControls/vxTimePicker/vxTimePicker.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cstddef>

#include "vxControls/vxTimePicker/vxTimePickerInternal.h"

// Adapts a shared date-and-time field to hold only a time of day, by placing each time on the
// fixed date 1 January of year 1. Create builds the state and gives the field a table of hooks,
// through which the field asks for formatting, painting, messages and the drop-down, and reports
// changes. The handler deals with scaling, theme changes and destruction itself and passes other
// events to the field. The accessors look up the state first and fall back to a default, or do
// nothing, when there is none.
static_assert(offsetof(VXTIMEPICKER_COLORS, PlaceholderColor) == offsetof(VXPICKERFIELD_COLORS, PlaceholderColor));

namespace vxtpk {

namespace {

bool g_init = false;

// One theme role per colour slot, matched by position to the fields of VXTIMEPICKER_COLORS. A
// field added or moved there needs the same change here, or later slots take the wrong role.
constexpr uint8_t kRoles[kTimePickerColorSlots] = {
    VXROLE_Window,       VXROLE_Border,       VXROLE_FocusRing,      VXROLE_BorderDisabled, VXROLE_Divider,
    VXROLE_BorderDisabled, VXROLE_Surface,    VXROLE_Text,           VXROLE_SurfaceDisabled, VXROLE_TextDisabled,
    VXROLE_Surface,      VXROLE_Text,         VXROLE_TextHot,        VXROLE_SurfaceHot,     VXROLE_TextDisabled,
    VXROLE_Selected,     VXROLE_SelectedText, VXROLE_TextDim,        VXROLE_Popup,          VXROLE_Border,
    VXROLE_PopupText,    VXROLE_TextDisabled, VXROLE_SurfaceHot,     VXROLE_TextHot,        VXROLE_Selected,
    VXROLE_SelectedText, VXROLE_Divider,      VXROLE_TextDim,        VXROLE_TextHot,        VXROLE_TextDisabled,
};

// Views the colour struct as a plain array, which works only while each of its members is a
// uint32_t and their number equals kTimePickerColorSlots.
uint32_t* Slots(VXTIMEPICKER_STATE* s) { return reinterpret_cast<uint32_t*>(&s->colors); }
// Hooks receive only the field, so they find the picker through its widget. The result can be
// null, which each hook checks.
VXTIMEPICKER_STATE* Of(VX_PICKERFIELD* f) { return State(f->widget); }

// Midnight on the date that OnFieldDate uses. The two must agree, or a value begun from empty
// would differ from the limits by date as well as time.
VXDATETIME EmptyBase(VX_PICKERFIELD*) { return vxDateTime_Make(1, 1, 1, 0, 0, 0, 0); }

// Returns false when no callback is set, and true once the callback has been given the time and
// the output string.
bool FormatValue(VX_PICKERFIELD* f, const VXDATETIME& v, std::u16string* out) {
  VXTIMEPICKER_STATE* s = Of(f);
  if (!s || !s->onFormat) return false;
  const VXTIME t = TimeOf(v);
  s->onFormat(s->widget, &t, *out);
  return true;
}

// The callback gets a copy of the event's data, so changing it does not alter the event; its
// result goes back to the field.
bool MessageHook(VX_PICKERFIELD* f, const VX_EVENT* e) {
  VXTIMEPICKER_STATE* s = Of(f);
  if (!s || !s->basics.onMessage) return false;
  VXTIMEPICKER_MESSAGEINFO m{s->widget, e->kind, e->x, e->y, e->key, e->modifiers, e->wheelX, e->wheelY};
  return s->basics.onMessage(&m);
}

bool PaintHook(VX_PICKERFIELD* f, VX_PAINT* p) {
  VXTIMEPICKER_STATE* s = Of(f);
  if (!s || !s->basics.onPaint) return false;
  // Filled by position, so the order has to follow the fields of VXTIMEPICKER_PAINTINFO. The
  // segment is given as -1 without focus, even if the field still remembers one.
  VXTIMEPICKER_PAINTINFO info{s->widget,  p,         VXRECT{0, 0, s->widget->width, s->widget->height},
                              f->frame,   f->text,   f->divider,
                              f->button,  f->spinUp, f->spinDown,
                              f->enabled, f->focused, s->droppedDown,
                              vxDateTime_IsValid(f->value), f->hotPart, f->pressedPart,
                              f->focused ? f->focusedSegment : -1};
  s->basics.onPaint(&info);
  return true;
}

bool DroppedDown(VX_PICKERFIELD* f) {
  VXTIMEPICKER_STATE* s = Of(f);
  return s && s->droppedDown;
}

void OpenDrop(VX_PICKERFIELD* f) {
  if (VXTIMEPICKER_STATE* s = Of(f)) vxTimePicker_ShowDropDown(s->widget);
}

void CloseDrop(VX_PICKERFIELD* f) {
  if (VXTIMEPICKER_STATE* s = Of(f)) Close(s);
}

int32_t ClosedSerial(VX_PICKERFIELD* f) {
  VXTIMEPICKER_STATE* s = Of(f);
  return s ? s->closingPressSerial : -1;
}

void Changed(VX_PICKERFIELD* f) {
  if (VXTIMEPICKER_STATE* s = Of(f)) FireChanged(s);
}

// Also filled by position, in the order of VX_PICKERFIELD_OPS. One table serves all pickers and
// lasts as long as the program, so its address stays valid for every field.
constexpr VX_PICKERFIELD_OPS kOps = {EmptyBase, FormatValue, MessageHook, PaintHook, DroppedDown,
                                     OpenDrop,  CloseDrop,   ClosedSerial, Changed};

// Text counts only if the callback returns true; otherwise it is dropped and the tooltip text is
// empty.
std::u16string TooltipText(VX_TOOLTIP*, VX_WIDGET* owner, int32_t item) {
  VXTIMEPICKER_STATE* s = State(owner);
  if (!s || !s->basics.onTooltip) return std::u16string();
  VXTIMEPICKER_TOOLTIPINFO t{owner, item, std::u16string()};
  return s->basics.onTooltip(&t) ? t.Text : std::u16string();
}

// Colours are written into the state's own struct, the same memory whose address Create gave to
// the field.
void ThemeChanged(VXTIMEPICKER_STATE* s) {
  vxPickerField_SyncShape(&s->field);
  const VXTHEME_COLORS theme = vxWidget_Theme(s->widget);
  vxControl_ThemeColors(s->widget, &theme, kRoles, kTimePickerColorSlots, Slots(s), "TimePicker");
  vxWidget_Invalidate(s->widget);
}

}  // namespace

// A null result is what sends the accessors to their defaults, so it has to be checked before use.
VXTIMEPICKER_STATE* State(VX_WIDGET* node) { return vxWidget_StateOf<VXTIMEPICKER_STATE>(node, vxTimePicker_Handler); }

// 14:30 becomes 14:30 on 1 January of year 1. An invalid time becomes a default VXDATETIME, which
// stands for an empty field.
VXDATETIME OnFieldDate(const VXTIME& t) {
  return vxTime_IsValid(t) ? vxDateTime_Make(1, 1, 1, t.Hour, t.Minute, t.Second, t.Millisecond) : VXDATETIME{};
}

VXTIME TimeOf(const VXDATETIME& d) { return vxDateTime_TimePart(d); }

// The callback gets a pointer to a local copy, valid only during the call. For an empty field the
// time is invalid and the last argument is false.
void FireChanged(VXTIMEPICKER_STATE* s) {
  if (!s->onTimeChanged) return;
  const VXTIME t = TimeOf(s->field.value);
  s->onTimeChanged(s->widget, &t, vxTime_IsValid(t));
}

}  // namespace vxtpk

using namespace vxtpk;

// Returns null without a parent or if the widget cannot be made. The state is allocated first
// because the widget is created with it; from then on the handler's destroy case frees it.
VX_WIDGET* vxTimePicker_Create(VX_WIDGET* parent, int32_t id) {
  if (!parent) return nullptr;
  vxTimePicker_InitModule();
  auto* s = new VXTIMEPICKER_STATE{};
  s->id = id;
  s->visibleRows = 7;
  // A half-hour interval from 00:00 gives 48 entries ending at 23:30, since 24:00 would lie past
  // listEnd.
  s->listStart = VXTIME{0, 0, 0, 0};
  s->listEnd = VXTIME{23, 59, 0, 0};
  s->listInterval = 1800;
  s->nowText = u"Now";
  s->okText = u"OK";
  s->footerHot = -1;
  // Scaled through the parent because the picker's own widget does not exist yet.
  s->footerHeight = vxControl_Scale(parent, 30);
  VX_WIDGET* node = vxWidget_Create(parent, id, vxTimePicker_Handler, s);
  if (!node) {
    delete s;
    return nullptr;
  }
  // Callbacks receive this pointer from the hooks, so it is set before the field gets the hook
  // table.
  s->widget = node;
  VX_PICKERFIELD* f = &s->field;
  // The field sees the start of the picker's colours as its own colour struct. That relies on both
  // having the same leading slots, which the assert at the top checks at PlaceholderColor.
  vxPickerField_Init(f, node, &kOps, reinterpret_cast<const VXPICKERFIELD_COLORS*>(&s->colors), &s->basics.tooltip,
                     false, u"HH:mm");
  f->iconWidth = vxControl_Scale(parent, 28);
  f->textInset = vxControl_Scale(parent, 6);
  f->cornerRadius = vxControl_Scale(parent, 6);
  node->tabStop = 1;
  vxControl_CreateColors(node, kRoles, kTimePickerColorSlots, Slots(s), "TimePicker");
  vxPickerField_SyncShape(f);
  return node;
}

void vxTimePicker_InitModule() {
  // Create calls this for each picker; the flag keeps the modules below from being initialised
  // again.
  if (!vxControl_BeginInit(&g_init)) return;
  vxTimePanel_InitModule();
  vxTooltip_InitModule();
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}

// Declares s and f in the calling function and returns the given value if there is no state. An
// empty argument makes a plain return, for void functions. The cast to void quiets warnings where
// f is not used.
#define TPK_STATE_OR(value)             \
  VXTIMEPICKER_STATE* s = State(node);  \
  if (!s) return value;                 \
  VX_PICKERFIELD* f = &s->field;        \
  (void)f

bool vxTimePicker_GetTime(VX_WIDGET* node, VXTIME* out) {
  VXTIMEPICKER_STATE* s = State(node);
  // Hour -1 makes the time invalid, so a wrong node reads like an empty field: false is returned
  // and out is still written.
  const VXTIME t = s ? TimeOf(s->field.value) : VXTIME{-1, 0, 0, 0};
  if (out) *out = t;
  return vxTime_IsValid(t);
}

// Has no separate flag for an empty field: test the result with vxTime_IsValid.
VXTIME vxTimePicker_GetTimeValue(VX_WIDGET* node) {
  VXTIME t{};
  vxTimePicker_GetTime(node, &t);
  return t;
}

void vxTimePicker_SetTime(VX_WIDGET* node, const VXTIME* time) {
  TPK_STATE_OR();
  // A null pointer empties the field just as an invalid time does.
  vxPickerField_SetValue(f, time ? OnFieldDate(*time) : VXDATETIME{});
}

void vxTimePicker_SetTimeValue(VX_WIDGET* node, VXTIME time) { vxTimePicker_SetTime(node, &time); }

void vxTimePicker_SetTimeParts(VX_WIDGET* node, int32_t hour, int32_t minute, int32_t second) {
  const VXTIME t = vxTime_Make(hour, minute, second, 0);
  vxTimePicker_SetTime(node, &t);
}

void vxTimePicker_SetMinTime(VX_WIDGET* node, int32_t hour, int32_t minute, int32_t second) {
  TPK_STATE_OR();
  const VXTIME t = vxTime_Make(hour, minute, second, 0);
  // The upper limit is passed back unchanged, because the range is set as a pair. The validity of
  // the new time becomes the flag that turns the lower limit on or off.
  vxPickerField_SetRange(f, OnFieldDate(t), f->maxValue, vxTime_IsValid(t), f->hasMax);
}

void vxTimePicker_SetMaxTime(VX_WIDGET* node, int32_t hour, int32_t minute, int32_t second) {
  TPK_STATE_OR();
  const VXTIME t = vxTime_Make(hour, minute, second, 0);
  vxPickerField_SetRange(f, f->minValue, OnFieldDate(t), f->hasMin, vxTime_IsValid(t));
}

std::u16string vxTimePicker_GetFormat(VX_WIDGET* node) {
  TPK_STATE_OR(std::u16string());
  return f->format;
}

void vxTimePicker_SetFormat(VX_WIDGET* node, std::u16string_view format) {
  TPK_STATE_OR();
  vxPickerField_SetFormat(f, format, u"HH:mm");
  // The old index may not exist in the new pattern, so editing starts again at its first segment.
  if (f->focused) f->focusedSegment = vxPickerField_FirstSegment(f);
  vxWidget_Invalidate(node);
}

bool vxTimePicker_GetAllowEmpty(VX_WIDGET* node) {
  TPK_STATE_OR(false);
  return f->allowEmpty;
}
// Only the rule changes here; the present value is not touched.
void vxTimePicker_SetAllowEmpty(VX_WIDGET* node, bool on) {
  TPK_STATE_OR();
  f->allowEmpty = on;
}
int32_t vxTimePicker_GetStep(VX_WIDGET* node) {
  TPK_STATE_OR(60);
  return f->step;
}
void vxTimePicker_SetStep(VX_WIDGET* node, int32_t seconds) {
  TPK_STATE_OR();
  // From one second to one hour: 0 becomes 1 and 7200 becomes 3600.
  f->step = std::clamp(seconds, 1, 3600);
}
int32_t vxTimePicker_GetButtonStyle(VX_WIDGET* node) {
  TPK_STATE_OR(0);
  return f->buttonStyle;
}
void vxTimePicker_SetButtonStyle(VX_WIDGET* node, int32_t style) {
  TPK_STATE_OR();
  // An unknown style becomes the drop-down style. The other two styles close the list if it is
  // open.
  f->buttonStyle = style >= 0 && style <= 2 ? style : VXTP_BUTTON_DROPDOWN;
  if (f->buttonStyle != VXTP_BUTTON_DROPDOWN) Close(s);
  vxWidget_Invalidate(node);
}
int32_t vxTimePicker_GetPanelMode(VX_WIDGET* node) {
  TPK_STATE_OR(0);
  return s->panelMode;
}
// Any mode but 1 means columns. The choice is only stored, so this call does not change a panel
// that is already open.
void vxTimePicker_SetPanelMode(VX_WIDGET* node, int32_t mode) {
  TPK_STATE_OR();
  s->panelMode = mode == 1 ? VXTP_PANEL_LIST : VXTP_PANEL_COLUMNS;
}
int32_t vxTimePicker_GetVisibleRows(VX_WIDGET* node) {
  TPK_STATE_OR(7);
  return s->visibleRows;
}
void vxTimePicker_SetVisibleRows(VX_WIDGET* node, int32_t rows) {
  TPK_STATE_OR();
  s->visibleRows = std::clamp(rows, 1, 24);
}
bool vxTimePicker_GetShowNow(VX_WIDGET* node) {
  TPK_STATE_OR(false);
  return s->showNow;
}
void vxTimePicker_SetShowNow(VX_WIDGET* node, bool on) {
  TPK_STATE_OR();
  s->showNow = on;
}
bool vxTimePicker_GetShowOK(VX_WIDGET* node) {
  TPK_STATE_OR(false);
  return s->showOK;
}
void vxTimePicker_SetShowOK(VX_WIDGET* node, bool on) {
  TPK_STATE_OR();
  s->showOK = on;
}
bool vxTimePicker_GetTabMovesSegments(VX_WIDGET* node) {
  TPK_STATE_OR(false);
  return f->tabMovesSegments;
}
void vxTimePicker_SetTabMovesSegments(VX_WIDGET* node, bool on) {
  TPK_STATE_OR();
  f->tabMovesSegments = on;
}
std::u16string vxTimePicker_GetPlaceholderText(VX_WIDGET* node) {
  TPK_STATE_OR(std::u16string());
  return f->placeholder;
}
void vxTimePicker_SetPlaceholderText(VX_WIDGET* node, std::u16string_view text) {
  TPK_STATE_OR();
  f->placeholder = text;
  vxWidget_Invalidate(node);
}
std::u16string vxTimePicker_GetAmText(VX_WIDGET* node) {
  TPK_STATE_OR(std::u16string());
  return f->amText;
}
void vxTimePicker_SetAmText(VX_WIDGET* node, std::u16string_view text) {
  TPK_STATE_OR();
  // An empty text brings back AM, so the marker is never blank.
  f->amText = text.empty() ? std::u16string(u"AM") : std::u16string(text);
  vxWidget_Invalidate(node);
}
std::u16string vxTimePicker_GetPmText(VX_WIDGET* node) {
  TPK_STATE_OR(std::u16string());
  return f->pmText;
}
void vxTimePicker_SetPmText(VX_WIDGET* node, std::u16string_view text) {
  TPK_STATE_OR();
  f->pmText = text.empty() ? std::u16string(u"PM") : std::u16string(text);
  vxWidget_Invalidate(node);
}
TTF_Font* vxTimePicker_GetFont(VX_WIDGET* node) {
  TPK_STATE_OR(nullptr);
  return f->font;
}
void vxTimePicker_SetFont(VX_WIDGET* node, TTF_Font* font) {
  VXTIMEPICKER_STATE* s = State(node);
  // The helper is called even without a state, with a null field; its result decides whether to
  // redraw.
  if (vxBasics_StoreFont(s ? &s->field : nullptr, font)) vxWidget_Invalidate(node);
}
TTF_Font* vxTimePicker_GetIconFont(VX_WIDGET* node) {
  TPK_STATE_OR(nullptr);
  return f->iconFont;
}
void vxTimePicker_SetIconFont(VX_WIDGET* node, TTF_Font* font) {
  TPK_STATE_OR();
  f->iconFont = font;
  vxWidget_Invalidate(node);
}
std::u16string vxTimePicker_GetIconGlyph(VX_WIDGET* node) {
  TPK_STATE_OR(std::u16string());
  return f->iconGlyph;
}
void vxTimePicker_SetIconGlyph(VX_WIDGET* node, std::u16string_view glyph) {
  TPK_STATE_OR();
  f->iconGlyph = glyph;
  vxWidget_Invalidate(node);
}
int32_t vxTimePicker_GetIconWidth(VX_WIDGET* node) {
  TPK_STATE_OR(0);
  return f->iconWidth;
}
void vxTimePicker_SetIconWidth(VX_WIDGET* node, int32_t pixels) {
  TPK_STATE_OR();
  f->iconWidth = std::max(0, pixels);
  vxWidget_Invalidate(node);
}
int32_t vxTimePicker_GetCornerRadius(VX_WIDGET* node) {
  TPK_STATE_OR(0);
  return f->cornerRadius;
}
void vxTimePicker_SetCornerRadius(VX_WIDGET* node, int32_t pixels) {
  VXTIMEPICKER_STATE* s = State(node);
  // The member pointer tells the shared helper which size to store, so radius and border thickness
  // use the same code.
  if (vxBasics_StoreShape(s ? &s->field : nullptr, &VX_PICKERFIELD::cornerRadius, pixels)) vxWidget_Invalidate(node);
}
int32_t vxTimePicker_GetBorderThickness(VX_WIDGET* node) {
  TPK_STATE_OR(0);
  return f->borderThickness;
}
void vxTimePicker_SetBorderThickness(VX_WIDGET* node, int32_t pixels) {
  VXTIMEPICKER_STATE* s = State(node);
  if (vxBasics_StoreShape(s ? &s->field : nullptr, &VX_PICKERFIELD::borderThickness, pixels)) vxWidget_Invalidate(node);
}

// Works from a theme alone, without a widget. The colours are returned and, if out is given,
// copied there too.
VXTIMEPICKER_COLORS vxTimePicker_ThemeColors(VXTIMEPICKER_COLORS* out, const VXTHEME_COLORS* theme) {
  VXTIMEPICKER_COLORS c{};
  vxControl_FillColors(theme, kRoles, kTimePickerColorSlots, reinterpret_cast<uint32_t*>(&c));
  if (out) *out = c;
  return c;
}

void vxTimePicker_GetColors(VX_WIDGET* node, VXTIMEPICKER_COLORS* out) { vxBasics_GetColors(State(node), out); }

bool vxTimePicker_IsDroppedDown(VX_WIDGET* node) {
  TPK_STATE_OR(false);
  return s->droppedDown;
}

VX_WIDGET* vxTimePicker_GetDropDownPanel(VX_WIDGET* node) {
  TPK_STATE_OR(nullptr);
  return s->panel;
}

int32_t vxTimePicker_GetFocusedSegment(VX_WIDGET* node) {
  TPK_STATE_OR(-1);
  return f->focusedSegment;
}

void vxTimePicker_SetTimeChangedCallback(VX_WIDGET* node, TPK_TimeChangedCallbackSub cb) {
  TPK_STATE_OR();
  s->onTimeChanged = cb;
}
void vxTimePicker_SetDropDownCallback(VX_WIDGET* node, TPK_DropDownCallbackSub cb) {
  TPK_STATE_OR();
  s->onDropDown = cb;
}
void vxTimePicker_SetItemDisabledCallback(VX_WIDGET* node, TPK_ItemDisabledCallbackFunc cb) {
  TPK_STATE_OR();
  s->onItemDisabled = cb;
}
void vxTimePicker_SetPaintCallback(VX_WIDGET* node, TPK_PaintCallbackSub cb) {
  TPK_STATE_OR();
  vxBasics_SetPaintCallback(s, cb);
  // The hook looks up the callback at each paint, so a redraw is enough to switch between custom
  // and default drawing.
  vxWidget_Invalidate(node);
}
void vxTimePicker_SetMessageCallback(VX_WIDGET* node, TPK_MessageCallbackFunc cb) { vxBasics_SetMessageCallback(State(node), cb); }
void vxTimePicker_SetFormatCallback(VX_WIDGET* node, TPK_FormatCallbackSub cb) {
  TPK_STATE_OR();
  s->onFormat = cb;
  vxWidget_Invalidate(node);
}
void vxTimePicker_SetTooltipCallback(VX_WIDGET* node, TPK_TooltipCallbackFunc cb) {
  TPK_STATE_OR();
  vxBasics_SetTooltipCallback(s, cb);
  // Attached once and remembered in tooltipOn. Clearing the callback hides the tip but leaves it
  // attached, which is harmless to the display because TooltipText then gives an empty string.
  if (cb && !f->tooltipOn) f->tooltipOn = vxTooltip_Attach(f->tooltip, node, TooltipText);
  if (!cb) vxTooltip_Hide(f->tooltip);
}

bool vxTimePicker_Handler(VX_WIDGET* node, VX_EVENT* e) {
  VXTIMEPICKER_STATE* s = State(node);
  if (!s || !e) return false;
  VX_PICKERFIELD* f = &s->field;
  switch (e->kind) {
    case VX_EV_SCALE:
      // Sizes are rescaled from their present values, not reset to the defaults, so sizes set by
      // the caller survive. An open drop-down was laid out at the old scale and is closed.
      if (e->oldScale > 0 && e->newScale > 0 && e->oldScale != e->newScale) {
        vxPickerField_Rescale(f, e->oldScale, e->newScale);
        s->footerHeight = vxControl_Rescale(s->footerHeight, e->oldScale, e->newScale);
        Close(s);
      }
      return true;
    case VX_EV_THEME:
      ThemeChanged(s);
      return true;
    case VX_EV_DESTROY:
      // The order matters. The flag is set before Close so that code reached from there can see
      // it, and the timers and tooltip are stopped while the state still exists. The node's
      // pointer is cleared before the memory is freed.
      s->destroying = true;
      Close(s);
      vxPickerField_StopRepeat(f);
      vxWidget_KillTimer(node, kPickerTypingTimerId);
      vxTooltip_Detach(f->tooltip);
      node->state = nullptr;
      delete s;
      return true;
    default: {
      bool handled = false;
      // The field gives two answers: its return value and handled. The event counts as handled
      // only when both are true.
      if (!vxPickerField_Handle(f, e, &handled)) return false;
      return handled;
    }
  }
}
