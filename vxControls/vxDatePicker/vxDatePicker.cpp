// The date picker's model, text conversion, field layout, painting and
// handler; the popup calendar is in vxDatePickerPopup.cpp.
#include "vxControls/vxDatePicker/vxDatePicker.h"

#include <SDL3/SDL.h>

#include <algorithm>

#include "base/text.h"
#include "vxControls/vxDatePicker/vxDatePickerInternal.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxTextBox/vxTextBox.h"
#include "vxControls/vxTimePanel/vxTime.h"

namespace vxdtp {

namespace {

// Runs a one-line date field whose state holds one date or none, and whose child text box shows
// that date as text. Values from setters and typed text both pass through Clamp and then
// WriteText, which records lastText as the text to go back to when a commit is refused. Events
// enter through the handler, while the text box reports focus, Enter and keys through three
// callbacks that find the picker by its parent. Geometry is computed by Layout and kept in the
// state; layoutStale makes painting and mouse handling recompute it first. User callbacks may
// destroy the picker, so CommitText looks the state up again after parsing.
bool g_init = false;

// One theme role per colour, in the exact order of the fields of VXDATEPICKER_COLORS: the seventh
// entry, VXROLE_Surface, fills the seventh field, FieldBackColor. Inserting or moving a field
// there without the same change here shifts every later colour.
constexpr uint8_t kRoles[kDatePickerColorSlots] = {
    VXROLE_Window,       VXROLE_Border,         VXROLE_FocusRing,       VXROLE_BorderDisabled, VXROLE_Divider,
    VXROLE_BorderDisabled, VXROLE_Surface,      VXROLE_Text,            VXROLE_SurfaceDisabled, VXROLE_TextDisabled,
    VXROLE_Surface,      VXROLE_Text,           VXROLE_TextHot,         VXROLE_SurfaceHot,     VXROLE_TextDisabled,
    VXROLE_Popup,        VXROLE_Border,         VXROLE_TextHot,         VXROLE_TextStrong,     VXROLE_Text,
    VXROLE_TextHot,      VXROLE_TextDisabled,   VXROLE_TextDim,         VXROLE_PopupText,      VXROLE_AccentHot,
    VXROLE_TextDim,      VXROLE_TextDisabled,   VXROLE_SurfaceHot,      VXROLE_TextHot,        VXROLE_Selected,
    VXROLE_SelectedText, VXROLE_Accent,         VXROLE_TextDim,         VXROLE_TextHot,        VXROLE_TextDisabled,
};

// Views the colour struct as an array of kDatePickerColorSlots values, which works only while
// every field is a uint32_t.
uint32_t* Slots(VXDATEPICKER_STATE* s) { return reinterpret_cast<uint32_t*>(&s->colors); }

void Relayout(VXDATEPICKER_STATE* s);

void ColorTextBox(VXDATEPICKER_STATE* s) {
  if (!s->textBox) return;
  VXTEXTBOX_COLORS c{};
  // The current colours are read first so that the ones not assigned below keep their values.
  vxTextBox_GetColors(s->textBox, &c);
  c.ForeColor = s->colors.FieldForeColor;
  // The text box has no state-dependent background here, so the picker chooses it from enabled; a
  // change of enabled must therefore call this again.
  c.BackColor = c.OuterBackColor = s->enabled ? s->colors.FieldBackColor : s->colors.FieldBackColorDisabled;
  c.ForeColorDisabled = s->colors.FieldForeColorDisabled;
  vxTextBox_SetColors(s->textBox, &c);
}

// Takes corner radius and border width from the theme unless shapeFixed is set. Negative theme
// values select the defaults 6 and 1; the radius is scaled, the border width is not.
void SyncShape(VXDATEPICKER_STATE* s) {
  if (s->shapeFixed) return;
  const VXTHEME_SHAPE shape = vxWidget_Shape(s->node);
  const int32_t r = std::max(0, vxControl_Scale(s->node, shape.CornerRadius < 0 ? 6 : shape.CornerRadius));
  const int32_t b = std::max(0, shape.BorderWidth < 0 ? 1 : shape.BorderWidth);
  if (r == s->cornerRadius && b == s->borderThickness) return;
  s->cornerRadius = r;
  s->borderThickness = b;
  Relayout(s);
}

// Places the button at the right edge, the divider beside it and the text in what remains. With a
// 200 by 28 field, icon width 28, divider 1, radius 6 and border 1, the icon spans x 172 to 200,
// the divider 171 to 172 and the text 6 to 171, with y 1 to 27.
void Layout(VXDATEPICKER_STATE* s) {
  const int32_t w = s->node->width, h = s->node->height;
  // Without a size the stale flag stays set, so a later paint or mouse event tries again.
  if (w <= 0 || h <= 0) return;
  s->layoutStale = false;
  vxRect_Set(&s->client, 0, 0, w, h);
  vxRect_Set(&s->icon, w - s->iconWidth, 0, w, h);
  vxRect_Set(&s->divider, s->icon.left - s->dividerWidth, 0, s->icon.left, h);
  // The max calls stop the right and bottom edges from passing the left and top ones, so a field
  // too narrow for text gets an empty rectangle and its text box is hidden below.
  vxRect_Set(&s->text, s->cornerRadius, s->borderThickness, std::max(s->cornerRadius, s->divider.left),
             std::max(s->borderThickness, h - s->borderThickness));
  if (!s->textBox) return;
  if (vxRect_Width(&s->text) > 0 && vxRect_Height(&s->text) > 0) {
    vxWidget_SetBounds(s->textBox, s->text.left, s->text.top, vxRect_Width(&s->text), vxRect_Height(&s->text));
    vxWidget_SetVisible(s->textBox, true);
  } else {
    vxWidget_SetVisible(s->textBox, false);
  }
}

void Relayout(VXDATEPICKER_STATE* s) {
  // Marked stale before the attempt, because Layout gives up on a field that has no size yet.
  s->layoutStale = true;
  Layout(s);
  vxWidget_Invalidate(s->node);
}

// Offers an event to the message callback and returns its answer; each case of the handler decides
// whether true stops the default action. Coordinates and keys are filled only for the kinds they
// belong to and are zero otherwise.
bool Message(VXDATEPICKER_STATE* s, const VX_EVENT* e) {
  if (!s->basics.onMessage) return false;
  VXDATEPICKER_MESSAGEINFO m{s->node, e->kind, 0, 0, 0, 0, std::u16string()};
  if (e->kind == VX_EV_MOUSEMOVE || e->kind == VX_EV_LBUTTONDOWN || e->kind == VX_EV_LBUTTONUP) {
    m.X = e->x;
    m.Y = e->y;
    m.Modifiers = e->modifiers;
  } else if (e->kind == VX_EV_KEYDOWN) {
    m.Key = e->key;
    m.Modifiers = e->modifiers;
  }
  return s->basics.onMessage(&m);
}

}  // namespace

// Turns the text box's content into the value. Text that is not blank must pass the Parse
// callback, then the calendar check, then Clamp; a refusal puts lastText back and leaves the date
// alone. Blank text clears the date if allowEmpty permits it.
void CommitText(VXDATEPICKER_STATE* s) {
  if (!s->textBox) return;
  const std::u16string text = vxTextBox_GetText(s->textBox);
  VX_WIDGET* node = s->node;
  if (!vxTime_Trim(text).empty()) {
    VXDATE d{};
    // With no Parse callback, any text that is not blank is refused here, even one in the default
    // year-month-day form.
    if (!s->onParse || !s->onParse(node, text, &d)) {
      if (State(node) == s) vxTextBox_SetText(s->textBox, s->lastText);
      return;
    }
    // The callback may have destroyed the picker, which frees s; only a fresh lookup through the
    // node tells whether it can still be used.
    if (State(node) != s) return;
    // A parse that hands back a day that does not exist is refused like a failed one.
    if (d.Year < 1 || d.Year > 9999 || d.Month < 1 || d.Month > 12 || d.Day < 1 ||
        d.Day > vxDate_DaysInMonth(d.Year, d.Month)) {
      vxTextBox_SetText(s->textBox, s->lastText);
      return;
    }
    const VXDATE taken = Clamp(s, d);
    // Compared after clamping: with a maximum of 2030-12-31 already chosen, typing 2031-01-05
    // gives the same day again, so the text is rewritten but DateChanged stays silent.
    const bool same = s->hasDate && vxDate_SameDay(s->date, taken);
    s->date = taken;
    s->hasDate = true;
    WriteText(s);
    // Called last, since nothing in s may be read once user code has run.
    if (!same && s->onDateChanged) s->onDateChanged(node, &s->date, true);
    return;
  }
  if (!s->allowEmpty) {
    vxTextBox_SetText(s->textBox, s->lastText);
    return;
  }
  const bool had = s->hasDate;
  s->hasDate = false;
  WriteText(s);
  // The date pointer is not null here but still shows the old date; the false flag is what tells
  // the callback that there is none.
  if (had && s->onDateChanged) s->onDateChanged(node, &s->date, false);
}

namespace {

// The text box callbacks receive only the text box, so the picker is found through its parent;
// callers must handle null.
VXDATEPICKER_STATE* OfTextBox(VX_WIDGET* tb) { return State(vxWidget_Parent(tb)); }

// The text box holds the keyboard, so its focus changes decide whether the picker's own frame is
// drawn in the focus colour. The commit comes last because it can run user callbacks.
void TextFocus(VX_WIDGET* tb, bool got) {
  VXDATEPICKER_STATE* s = OfTextBox(tb);
  if (!s) return;
  s->focused = got;
  vxWidget_Invalidate(s->node);
  if (!got) CommitText(s);
}

void TextEnter(VX_WIDGET* tb) {
  if (VXDATEPICKER_STATE* s = OfTextBox(tb)) CommitText(s);
}

// Passes text box events to the picker's message callback, with UTF-8 text converted to UTF-16,
// then handles the drop-down keys. Returning true marks the event as handled.
bool TextMessage(VXTEXTBOX_MESSAGEINFO* m) {
  VXDATEPICKER_STATE* s = OfTextBox(m->hTextBox);
  if (!s) return false;
  if (s->basics.onMessage) {
    VXDATEPICKER_MESSAGEINFO dm{s->node, m->Kind, m->X, m->Y, m->Key, m->Modifiers,
                                m->Text ? vx::Utf16FromUtf8(m->Text) : std::u16string()};
    // Focus-out cannot be swallowed: whatever the callback answers, the event goes on.
    if (s->basics.onMessage(&dm) && m->Kind != VX_EV_FOCUSOUT) return true;
  }
  // Both keys toggle, so Down also closes an open popup.
  if (s->enabled && m->Kind == VX_EV_KEYDOWN &&
      (m->Key == static_cast<int32_t>(SDLK_F4) || m->Key == static_cast<int32_t>(SDLK_DOWN))) {
    if (s->open) ClosePopup(s);
    else OpenPopup(s);
    return true;
  }
  return false;
}

// Draws a square with a filled header band and two tabs, sized from the button's width. For a
// width of 28 the square is 15 wide, starts 6 from the left, has strokes of 1 and a band 3 high.
// Widths below 11 give a square under 6, and nothing is drawn.
void DrawCalendarIcon(VX_PAINT* p, const VXRECT& b, uint32_t color) {
  const int32_t m = vxRect_Width(&b) * 5 / 9;
  if (m < 6) return;
  const int32_t l = b.left + (vxRect_Width(&b) - m) / 2, t = b.top + (vxRect_Height(&b) - m) / 2;
  const int32_t st = std::max(1, (m + 8) / 16);
  const VXRECT sq{l, t, l + m, t + m};
  vxPaint_SetLineColor(p, color);
  vxPaint_FrameRoundRect(p, &sq, 0, st);
  vxPaint_SetFillColor(p, color);
  const VXRECT band{l, t, l + m, t + m / 4};
  const VXRECT tab1{l + m / 4, t - st, l + m / 4 + st, t + st};
  const VXRECT tab2{l + m - m / 4 - st, t - st, l + m - m / 4, t + st};
  vxPaint_FillRect(p, &band);
  vxPaint_FillRect(p, &tab1);
  vxPaint_FillRect(p, &tab2);
}

// Paints from back to front: field, button, divider, glyph, then the frame over their edges. The
// round-rectangle calls are given twice the corner radius.
void PaintDefault(VXDATEPICKER_STATE* s, VX_PAINT* p) {
  if (vxRect_IsEmpty(&s->client)) return;
  const VXDATEPICKER_COLORS& c = s->colors;
  const int32_t r = 2 * s->cornerRadius;
  vxPaint_SetFillColor(p, s->enabled ? c.FieldBackColor : c.FieldBackColorDisabled);
  vxPaint_FillRoundRect(p, &s->client, r);
  const bool hot = s->iconHot || s->iconPressed;
  // The button's background starts one radius plus one pixel left of the divider, so its rounded
  // left corners fall outside the button and only the right-hand ones shape it.
  const VXRECT back{s->icon.left - s->dividerWidth - s->cornerRadius - 1, s->icon.top, s->icon.right,
                    s->icon.bottom};
  vxPaint_SetFillColor(p, s->enabled && hot ? c.IconBackColorHot : c.IconColor);
  if (vxRect_Width(&s->icon) > 0) vxPaint_FillRoundRect(p, &back, r);
  if (s->dividerWidth > 0) {
    vxPaint_SetFillColor(p, s->enabled ? c.DividerColor : c.DividerColorDisabled);
    vxPaint_FillRect(p, &s->divider);
  }
  const uint32_t g = !s->enabled ? c.IconGlyphColorDisabled : hot ? c.IconGlyphColorHot : c.IconGlyphColor;
  if (s->iconFont) {
    vxPaint_SetFont(p, s->iconFont);
    vxPaint_SetTextColor(p, g);
    vxPaint_DrawText(p, s->iconGlyph, &s->icon, VX_TEXT_CENTER | VX_TEXT_VCENTER);
  } else {
    DrawCalendarIcon(p, s->icon, g);
  }
  if (s->borderThickness > 0) {
    vxPaint_SetLineColor(p, !s->enabled ? c.BorderColorDisabled : s->focused ? c.FocusBorderColor : c.BorderColor);
    vxPaint_FrameRoundRect(p, &s->client, r, s->borderThickness);
  }
}

// Fills the whole widget with BackColor first, so the area outside the rounded corners is covered
// even when a Paint callback replaces the default drawing.
void Paint(VXDATEPICKER_STATE* s, VX_PAINT* p) {
  if (s->layoutStale) Layout(s);
  const VXRECT all{0, 0, s->node->width, s->node->height};
  vxPaint_SetFillColor(p, s->colors.BackColor);
  vxPaint_FillRect(p, &all);
  if (s->basics.onPaint) {
    VXDATEPICKER_PAINTINFO info{s->node,   p,          all,       s->client, s->text,       s->divider,
                                s->icon,   s->enabled, s->focused, s->open,  s->iconHot,    s->iconPressed};
    s->basics.onPaint(&info);
    return;
  }
  PaintDefault(s, p);
}

// Shape and colours follow the theme separately: ownColors stops only the recolouring, so the
// shape is brought up to date before that test.
void ThemeChanged(VXDATEPICKER_STATE* s) {
  SyncShape(s);
  if (s->ownColors) return;
  const VXTHEME_COLORS theme = vxWidget_Theme(s->node);
  vxControl_ThemeColors(s->node, &theme, kRoles, kDatePickerColorSlots, Slots(s), "DatePicker");
  ColorTextBox(s);
  SyncPopup(s);
  vxWidget_Invalidate(s->node);
}

// Changes a visual flag and repaints only on a real change, which spares a repaint for each mouse
// move inside the same area.
bool SetFlag(VXDATEPICKER_STATE* s, bool* flag, bool value) {
  if (*flag == value) return false;
  *flag = value;
  vxWidget_Invalidate(s->node);
  return true;
}

}  // namespace

VXDATEPICKER_STATE* State(VX_WIDGET* node) {
  return vxWidget_StateOf<VXDATEPICKER_STATE>(node, vxDatePicker_Handler);
}

// Brings a date to a real calendar day first and into the limits second. With a minimum of
// 2024-03-10, 2024-02-30 becomes 2024-03-01 and then 2024-03-10.
VXDATE Clamp(const VXDATEPICKER_STATE* s, const VXDATE& d) {
  // A date given out of its month counts on (30 February is 1 or 2 March)
  // and stays inside the calendar's years, so the field never shows a day
  // that does not exist.
  const int64_t n = std::clamp(vxDate_Number(d), kFirstDayNumber, kLastDayNumber);
  // The second pass starts from a day number already in range, so it goes straight on to the
  // limits.
  if (n != vxDate_Number(d) || d.Month < 1 || d.Month > 12 || d.Day < 1 || d.Day > vxDate_DaysInMonth(d.Year, d.Month))
    return Clamp(s, vxDate_FromDayNumber(n));
  if (s->hasMin && n < vxDate_Number(s->minDate)) return vxDate_Make(s->minDate.Year, s->minDate.Month, s->minDate.Day);
  if (s->hasMax && n > vxDate_Number(s->maxDate)) return vxDate_Make(s->maxDate.Year, s->maxDate.Month, s->maxDate.Day);
  return vxDate_Make(d.Year, d.Month, d.Day);
}

// Both limits are inclusive, and a limit that is not set restricts nothing.
bool InLimits(const VXDATEPICKER_STATE* s, const VXDATE& d) {
  const int64_t n = vxDate_Number(d);
  return !(s->hasMin && n < vxDate_Number(s->minDate)) && !(s->hasMax && n > vxDate_Number(s->maxDate));
}

// The Format callback starts with an empty string and whatever it leaves there is used, even
// nothing. Without it the parts are padded, as in 2024-03-05.
std::u16string DateText(VXDATEPICKER_STATE* s, const VXDATE& d) {
  if (s->onFormat) {
    std::u16string out;
    s->onFormat(s->node, &d, out);
    return out;
  }
  return vxTime_Digits(d.Year, 4) + u"-" + vxTime_Digits(d.Month, 2) + u"-" + vxTime_Digits(d.Day, 2);
}

// Keeps lastText and the text box in step; every change of the value must end here, or a refused
// commit would bring back outdated text.
void WriteText(VXDATEPICKER_STATE* s) {
  s->lastText = s->hasDate ? DateText(s, s->date) : std::u16string();
  if (s->textBox) vxTextBox_SetText(s->textBox, s->lastText);
}

}  // namespace vxdtp

using namespace vxdtp;

VX_WIDGET* vxDatePicker_Create(VX_WIDGET* parent, int32_t id) {
  if (!parent) return nullptr;
  vxDatePicker_InitModule();
  auto* s = new VXDATEPICKER_STATE{};
  // Sizes are scaled through the parent because the picker's own node does not exist yet.
  auto px = [&](int32_t dp) { return vxControl_Scale(parent, dp); };
  s->id = id;
  s->enabled = true;
  s->layoutStale = true;
  s->allowEmpty = true;
  s->monthCount = 1;
  s->showToday = true;
  // Used only when an icon font is set; until then the calendar shape is drawn instead.
  s->iconGlyph = std::u16string(1, static_cast<char16_t>(0xE24E));
  s->iconWidth = px(28);
  s->textMarginLeft = s->textMarginRight = px(6);
  s->cornerRadius = px(6);
  s->footerHeight = px(30);
  s->borderThickness = 1;
  s->dividerWidth = 1;
  s->closePressSerial = -1;
  // From here the node carries the state, and the destroy event deletes it. If creation fails
  // nothing owns it, so it is deleted at once.
  VX_WIDGET* node = vxWidget_Create(parent, id, vxDatePicker_Handler, s);
  if (!node) {
    delete s;
    return nullptr;
  }
  s->node = node;
  vxControl_CreateColors(node, kRoles, kDatePickerColorSlots, Slots(s), "DatePicker");
  s->textBox = vxTextBox_Create(node, id, false);
  // The picker draws the frame and corners itself, so the text box inside must have none.
  vxTextBox_SetBorderWidth(s->textBox, 0);
  vxTextBox_SetCornerRadius(s->textBox, 0);
  vxTextBox_SetSelectOnFocus(s->textBox, true);
  vxTextBox_SetMargins(s->textBox, s->textMarginLeft, s->textMarginRight);
  ColorTextBox(s);
  vxTextBox_SetFocusCallback(s->textBox, TextFocus);
  vxTextBox_SetEnterPressedCallback(s->textBox, TextEnter);
  vxTextBox_SetMessageCallback(s->textBox, TextMessage);
  // Comes after the text box exists, so that a layout caused by the theme's shape can place it. If
  // the shape equals the defaults, layout waits for the first resize or paint.
  SyncShape(s);
  return node;
}

// Every Create calls this; g_init lets the body run once, setting up the modules the picker builds
// on.
void vxDatePicker_InitModule() {
  if (!vxControl_BeginInit(&g_init)) return;
  vxTooltip_InitModule();
  vxCalendar_InitModule();
  vxTextBox_InitModule();
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}

// Declares s in the calling function and returns the given value when the node has no picker
// state; an empty argument gives a plain return. It expands to two statements, so it needs a
// parameter called node and cannot be the body of an if without braces.
#define DTP_STATE_OR(value)             \
  VXDATEPICKER_STATE* s = State(node);  \
  if (!s) return value

VX_WIDGET* vxDatePicker_GetTextBox(VX_WIDGET* node) {
  DTP_STATE_OR(nullptr);
  return s->textBox;
}

VXDATEPICKER_COLORS vxDatePicker_ThemeColors(const VXTHEME_COLORS* theme) {
  VXDATEPICKER_COLORS c{};
  vxControl_FillColors(theme, kRoles, kDatePickerColorSlots, reinterpret_cast<uint32_t*>(&c));
  return c;
}

void vxDatePicker_GetColors(VX_WIDGET* node, VXDATEPICKER_COLORS* out) { vxBasics_GetColors(State(node), out); }

void vxDatePicker_SetColors(VX_WIDGET* node, const VXDATEPICKER_COLORS* in) {
  VXDATEPICKER_STATE* s = State(node);
  // s may be null here and is used only after the store succeeds. The text box and the popup hold
  // colours of their own, so both must be updated as well.
  if (!vxBasics_StoreColors(s, in)) return;
  ColorTextBox(s);
  SyncPopup(s);
  vxWidget_Invalidate(node);
}

void vxDatePicker_SetDate(VX_WIDGET* node, const VXDATE* date) {
  DTP_STATE_OR();
  if (!date) return;
  s->date = Clamp(s, *date);
  s->hasDate = true;
  WriteText(s);
}

// Works whatever allowEmpty says, since that setting governs only blank text typed by the user.
void vxDatePicker_ClearDate(VX_WIDGET* node) {
  DTP_STATE_OR();
  s->hasDate = false;
  WriteText(s);
}

bool vxDatePicker_GetDate(VX_WIDGET* node, VXDATE* out) {
  DTP_STATE_OR(false);
  if (!s->hasDate) return false;
  if (out) *out = s->date;
  return true;
}

bool vxDatePicker_HasDate(VX_WIDGET* node) {
  DTP_STATE_OR(false);
  return s->hasDate;
}

// Returns a zero date for no value, which SetDateValue reads back as a clear.
VXDATE vxDatePicker_GetDateValue(VX_WIDGET* node) {
  DTP_STATE_OR(VXDATE{});
  return s->hasDate ? s->date : VXDATE{};
}

void vxDatePicker_SetDateValue(VX_WIDGET* node, VXDATE date) {
  if (date.Year == 0) vxDatePicker_ClearDate(node);
  else vxDatePicker_SetDate(node, &date);
}

// A day past the month's end is cut to its last day: 2023, 2, 31 gives 28 February, whereas
// SetDate would count on to 3 March. Other invalid parts leave the value unchanged.
void vxDatePicker_SetDateParts(VX_WIDGET* node, int32_t year, int32_t month, int32_t day) {
  if (day <= 0 || year <= 0 || month < 1 || month > 12) return;
  const VXDATE d = vxDate_Make(year, month, std::min(day, vxDate_DaysInMonth(year, month)));
  vxDatePicker_SetDate(node, &d);
}

void vxDatePicker_SetRange(VX_WIDGET* node, const VXDATE* minDate, const VXDATE* maxDate, bool hasMin, bool hasMax) {
  DTP_STATE_OR();
  s->hasMin = hasMin && minDate;
  s->hasMax = hasMax && maxDate;
  if (s->hasMin) s->minDate = vxDate_Make(minDate->Year, minDate->Month, minDate->Day);
  if (s->hasMax) s->maxDate = vxDate_Make(maxDate->Year, maxDate->Month, maxDate->Day);
  // Reversed limits are exchanged rather than refused, because Clamp needs the minimum to come
  // first.
  if (s->hasMin && s->hasMax && vxDate_Number(s->maxDate) < vxDate_Number(s->minDate))
    std::swap(s->minDate, s->maxDate);
  // A date outside the new range is moved to the nearer limit without a DateChanged call.
  if (s->hasDate) {
    s->date = Clamp(s, s->date);
    WriteText(s);
  }
  SyncPopup(s);
  SyncFooter(s);
}

namespace {

// Replaces one limit and passes the other on as it stands. Invalid parts such as 0, 0, 0 remove
// the limit, and a day past the month's end is cut to the last one.
void SetLimit(VX_WIDGET* node, int32_t year, int32_t month, int32_t day, bool max) {
  VXDATEPICKER_STATE* s = State(node);
  if (!s) return;
  const bool ok = day > 0 && year > 0 && month >= 1 && month <= 12;
  const VXDATE d = ok ? vxDate_Make(year, month, std::min(day, vxDate_DaysInMonth(year, month))) : VXDATE{};
  const VXDATE lo = max ? s->minDate : d, hi = max ? d : s->maxDate;
  vxDatePicker_SetRange(node, &lo, &hi, max ? s->hasMin : ok, max ? ok : s->hasMax);
}

}  // namespace

void vxDatePicker_SetMinDate(VX_WIDGET* node, int32_t year, int32_t month, int32_t day) {
  SetLimit(node, year, month, day, false);
}

void vxDatePicker_SetMaxDate(VX_WIDGET* node, int32_t year, int32_t month, int32_t day) {
  SetLimit(node, year, month, day, true);
}

std::u16string vxDatePicker_DateText(VX_WIDGET* node, const VXDATE* date) {
  DTP_STATE_OR(std::u16string());
  return date ? DateText(s, *date) : std::u16string();
}

bool vxDatePicker_GetAllowEmpty(VX_WIDGET* node) {
  DTP_STATE_OR(true);
  return s->allowEmpty;
}

void vxDatePicker_SetAllowEmpty(VX_WIDGET* node, bool on) {
  DTP_STATE_OR();
  s->allowEmpty = on;
}

int32_t vxDatePicker_GetWeekStart(VX_WIDGET* node) {
  DTP_STATE_OR(0);
  return s->weekStart;
}

void vxDatePicker_SetWeekStart(VX_WIDGET* node, int32_t weekStart) {
  DTP_STATE_OR();
  s->weekStart = weekStart == 1 ? DTP_MONDAY : DTP_SUNDAY;
}

int32_t vxDatePicker_GetMonthCount(VX_WIDGET* node) {
  DTP_STATE_OR(1);
  return s->monthCount;
}

void vxDatePicker_SetMonthCount(VX_WIDGET* node, int32_t count) {
  DTP_STATE_OR();
  // Anything below 2 becomes 1 and anything above becomes 2.
  s->monthCount = count < 2 ? 1 : 2;
}

bool vxDatePicker_GetShowToday(VX_WIDGET* node) {
  DTP_STATE_OR(true);
  return s->showToday;
}

void vxDatePicker_SetShowToday(VX_WIDGET* node, bool on) {
  DTP_STATE_OR();
  s->showToday = on;
  if (s->popupCalendar) vxCalendar_SetShowTodayRing(s->popupCalendar, on);
}

bool vxDatePicker_GetShowTodayFooter(VX_WIDGET* node) {
  DTP_STATE_OR(false);
  return s->showTodayFooter;
}

void vxDatePicker_SetShowTodayFooter(VX_WIDGET* node, bool on) {
  DTP_STATE_OR();
  if (s->showTodayFooter == on) return;
  s->showTodayFooter = on;
  SyncFooter(s);
}

TTF_Font* vxDatePicker_GetFont(VX_WIDGET* node) {
  DTP_STATE_OR(nullptr);
  return s->font;
}

void vxDatePicker_SetFont(VX_WIDGET* node, TTF_Font* font) {
  VXDATEPICKER_STATE* s = State(node);
  if (!vxBasics_StoreFont(s, font)) return;
  if (s->textBox) vxTextBox_SetFont(s->textBox, font);
  // The calendar gets the font that vxControl_Font resolves for this node, while the text box gets
  // the caller's pointer as given.
  if (s->popupCalendar) vxCalendar_SetFont(s->popupCalendar, vxControl_Font(node, font));
  Relayout(s);
}

TTF_Font* vxDatePicker_GetIconFont(VX_WIDGET* node) {
  DTP_STATE_OR(nullptr);
  return s->iconFont;
}

void vxDatePicker_SetIconFont(VX_WIDGET* node, TTF_Font* font) {
  DTP_STATE_OR();
  s->iconFont = font;
  vxWidget_Invalidate(node);
}

std::u16string vxDatePicker_GetIconGlyph(VX_WIDGET* node) {
  DTP_STATE_OR(std::u16string());
  return s->iconGlyph;
}

void vxDatePicker_SetIconGlyph(VX_WIDGET* node, std::u16string_view glyph) {
  DTP_STATE_OR();
  s->iconGlyph = glyph;
  vxWidget_Invalidate(node);
}

int32_t vxDatePicker_GetIconWidth(VX_WIDGET* node) {
  DTP_STATE_OR(0);
  return s->iconWidth;
}

void vxDatePicker_SetIconWidth(VX_WIDGET* node, int32_t pixels) {
  DTP_STATE_OR();
  // A width of 0 is allowed and leaves the field without a button area.
  s->iconWidth = std::max(0, pixels);
  Relayout(s);
}

int32_t vxDatePicker_GetCornerRadius(VX_WIDGET* node) {
  DTP_STATE_OR(0);
  return s->cornerRadius;
}

void vxDatePicker_SetCornerRadius(VX_WIDGET* node, int32_t pixels) {
  VXDATEPICKER_STATE* s = State(node);
  if (vxBasics_StoreShape(s, &VXDATEPICKER_STATE::cornerRadius, pixels)) Relayout(s);
}

int32_t vxDatePicker_GetBorderThickness(VX_WIDGET* node) {
  DTP_STATE_OR(0);
  return s->borderThickness;
}

void vxDatePicker_SetBorderThickness(VX_WIDGET* node, int32_t pixels) {
  VXDATEPICKER_STATE* s = State(node);
  if (vxBasics_StoreShape(s, &VXDATEPICKER_STATE::borderThickness, pixels)) Relayout(s);
}

void vxDatePicker_OpenDropDown(VX_WIDGET* node) {
  DTP_STATE_OR();
  OpenPopup(s);
}

void vxDatePicker_CloseDropDown(VX_WIDGET* node) {
  DTP_STATE_OR();
  ClosePopup(s);
}

bool vxDatePicker_IsDropDownOpen(VX_WIDGET* node) {
  DTP_STATE_OR(false);
  return s->open;
}

VX_WIDGET* vxDatePicker_GetPopupCalendar(VX_WIDGET* node) {
  DTP_STATE_OR(nullptr);
  return s->popupCalendar;
}

void vxDatePicker_SetDateChangedCallback(VX_WIDGET* node, DTP_DateChangedCallbackSub cb) {
  DTP_STATE_OR();
  s->onDateChanged = cb;
}
void vxDatePicker_SetDropDownCallback(VX_WIDGET* node, DTP_DropDownCallbackSub cb) {
  DTP_STATE_OR();
  s->onDropDown = cb;
}
void vxDatePicker_SetParseCallback(VX_WIDGET* node, DTP_ParseCallbackFunc cb) {
  DTP_STATE_OR();
  s->onParse = cb;
}
void vxDatePicker_SetFormatCallback(VX_WIDGET* node, DTP_FormatCallbackSub cb) {
  DTP_STATE_OR();
  // Text already shown is not reformatted; the new callback takes effect at the next WriteText,
  // for example after SetDate.
  s->onFormat = cb;
}
void vxDatePicker_SetPaintCallback(VX_WIDGET* node, DTP_PaintCallbackSub cb) {
  DTP_STATE_OR();
  vxBasics_SetPaintCallback(s, cb);
  vxWidget_Invalidate(node);
}
void vxDatePicker_SetDayPaintCallback(VX_WIDGET* node, DTP_DayPaintCallbackSub cb) {
  DTP_STATE_OR();
  s->onDayPaint = cb;
}
void vxDatePicker_SetMessageCallback(VX_WIDGET* node, DTP_MessageCallbackFunc cb) { vxBasics_SetMessageCallback(State(node), cb); }
void vxDatePicker_SetTooltipCallback(VX_WIDGET* node, DTP_TooltipCallbackFunc cb) { vxBasics_SetTooltipCallback(State(node), cb); }

bool vxDatePicker_Handler(VX_WIDGET* node, VX_EVENT* e) {
  VXDATEPICKER_STATE* s = State(node);
  if (!s || !e) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      // A true answer skips all painting, the background fill included.
      if (Message(s, e)) return true;
      if (e->painter) Paint(s, e->painter);
      return true;
    case VX_EV_RESIZED:
      Relayout(s);
      Message(s, e);
      return true;
    case VX_EV_MOUSEMOVE:
      if (Message(s, e)) return true;
      if (s->enabled) {
        if (s->layoutStale) Layout(s);
        SetFlag(s, &s->iconHot, vxRect_ContainsPoint(&s->icon, e->x, e->y));
      }
      return true;
    case VX_EV_LEAVE:
      Message(s, e);
      s->iconPressed = false;
      SetFlag(s, &s->iconHot, false);
      return true;
    case VX_EV_LBUTTONDOWN:
      if (Message(s, e)) return true;
      if (!s->enabled) return true;
      if (s->layoutStale) Layout(s);
      if (vxRect_ContainsPoint(&s->icon, e->x, e->y)) {
        // A press whose serial equals closePressSerial is ignored, so the click that has just
        // closed the popup does not open it again.
        if (vxHost_PressSerial() == s->closePressSerial) return true;
        SetFlag(s, &s->iconPressed, true);
        if (s->open) ClosePopup(s);
        else OpenPopup(s);
      } else if (s->textBox) {
        vxHost_SetFocus(node->host, s->textBox);
      }
      return true;
    case VX_EV_LBUTTONUP:
      Message(s, e);
      SetFlag(s, &s->iconPressed, false);
      return true;
    case VX_EV_KEYDOWN:
      // The field has no key actions of its own; the drop-down keys are handled in TextMessage.
      return Message(s, e);
    case VX_EV_FOCUSIN:
      // The keyboard given to the field (by the program, say) belongs in its
      // text box, where typing goes; the field itself takes no keys.
      if (s->textBox) vxHost_SetFocus(node->host, s->textBox);
      return true;
    case VX_EV_ENABLED:
      s->enabled = e->flag != 0;
      if (!s->enabled) {
        ClosePopup(s);
        // A disabled field ignores mouse moves, so a highlight left on would stay until the
        // pointer leaves.
        s->iconHot = s->iconPressed = false;
      }
      ColorTextBox(s);
      vxWidget_Invalidate(node);
      Message(s, e);
      return true;
    case VX_EV_SCALE:
      if (vxControl_ScaleUsable(e)) {
        // These sizes are stored in scaled pixels, so 28 at scale 1 becomes 42 at 1.5. Border and
        // divider thickness are left out and keep their pixel width.
        int32_t* m[] = {&s->iconWidth, &s->textMarginLeft, &s->textMarginRight, &s->cornerRadius, &s->footerHeight};
        for (int32_t* v : m) *v = vxControl_Rescale(*v, e->oldScale, e->newScale);
        if (s->textBox) vxTextBox_SetMargins(s->textBox, s->textMarginLeft, s->textMarginRight);
        ClosePopup(s);
        Relayout(s);
      }
      return true;
    case VX_EV_THEME:
      ThemeChanged(s);
      return true;
    case VX_EV_DESTROY:
      // Set before closing so that the close can tell a destroy from an ordinary one.
      s->closingForDestroy = true;
      ClosePopup(s);
      s->textBox = nullptr;
      // Detached before the delete, so a State lookup made after a callback no longer finds the
      // freed state.
      node->state = nullptr;
      delete s;
      return true;
    default:
      return false;
  }
}
