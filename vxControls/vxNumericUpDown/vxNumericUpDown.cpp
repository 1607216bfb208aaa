/*
 * Edits a number through a child text box set between a minus and a plus button. The state's Value
 * is the accepted number, while the box may hold text typed since. A step starts from the box's
 * text, and Enter or loss of focus commits it; both paths round, clamp and write the result back.
 * Mouse, repeat timer and control-wide events arrive in vxNumericUpDown_Handler, keys and focus
 * come back from the box through its callbacks, and the wheel is handled on both. LayoutDirty
 * marks the geometry stale until it is worked out for a control that has a size.
 */
#include "vxControls/vxNumericUpDown/vxNumericUpDown.h"

#include <SDL3/SDL_keycode.h>

#include <algorithm>
#include <cmath>

#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace {

bool g_init = false;

// Entry i names the theme role for colour slot i. The colour record is filled as a plain array, so
// the order here must follow the order of its fields.
constexpr uint8_t kRoles[kNumericUpDownColorSlots] = {
    VXROLE_Window,          VXROLE_Border,       VXROLE_FocusRing,    VXROLE_BorderDisabled, VXROLE_Divider,
    VXROLE_BorderDisabled,  VXROLE_Surface,      VXROLE_Text,         VXROLE_SurfaceDisabled, VXROLE_TextDisabled,
    VXROLE_Surface,         VXROLE_SurfaceHot,   VXROLE_Selected,     VXROLE_SurfaceDisabled, VXROLE_Text,
    VXROLE_TextHot,         VXROLE_SelectedText, VXROLE_TextDisabled,
};

NumericUpDownState* State(VX_WIDGET* node) {
  return vxWidget_StateOf<NumericUpDownState>(node, vxNumericUpDown_Handler);
}
// The box is a direct child of the control, which is how its callbacks find the state again.
NumericUpDownState* FromBox(VX_WIDGET* box) { return State(box ? box->parent : nullptr); }

uint32_t* Slots(NumericUpDownState* s) { return reinterpret_cast<uint32_t*>(&s->Colors); }

// A quarter of the last shown place, 0.0025 for two decimals: binary noise stays below it and a
// real change of 0.01 lies well above.
double Epsilon(const NumericUpDownState* s) { return 0.25 / std::pow(10.0, s->DecimalPlaces); }

// Rounds half away from zero, mirrored for negatives: with no decimals 2.5 gives 3 and -2.5 gives
// -3.
double RoundTo(const NumericUpDownState* s, double x) {
  const double f = std::pow(10.0, s->DecimalPlaces);
  return x >= 0 ? std::floor(x * f + 0.5) / f : -std::floor(0.5 - x * f) / f;
}

// Applied after rounding, so the limits win and may themselves have more decimals: with a maximum
// of 2.5 and no decimals, 3 becomes 2.5.
double Clamp(const NumericUpDownState* s, double x) { return std::max(s->Min, std::min(s->Max, x)); }

// A step's sum rounded half away from zero as its decimals read: 0.3 + 0.05
// is 0.34999... in binary, which RoundTo would take back to 0.3, so that a
// step of half the last place could never leave 0.3. The nudge of a
// millionth of a millionth is the one the value box's own formatting takes.
double RoundSum(const NumericUpDownState* s, double x) {
  const double f = std::pow(10.0, s->DecimalPlaces);
  const double scaled = std::fabs(x) * f;
  const double r = std::floor(scaled + scaled * 1e-12 + 0.5) / f;
  return x >= 0 ? r : -r;
}

bool Differ(const NumericUpDownState* s, double a, double b) { return std::fabs(a - b) > Epsilon(s); }

void Show(NumericUpDownState* s) { vxTextBox_SetValue(s->ValueBox, s->Value); }

// Called last, when the value and the box agree, so the callback can read the new state. The
// setters do not come through here, so a value set by the program raises no callback.
void Changed(NumericUpDownState* s, double old) {
  if (Differ(s, s->Value, old) && s->ValueChangedCallback) s->ValueChangedCallback(s->Widget, s->Value);
}

// Moves by delta from what the box shows, not from the last accepted value: with 5 accepted, 20
// typed and an increment of 1 the result is 21. The return value compares with that starting point
// and is false when a limit or rounding swallowed the step, which is what ends auto-repeat.
bool Step(NumericUpDownState* s, double delta) {
  const double base = s->ValueBox ? Clamp(s, RoundTo(s, vxTextBox_GetValue(s->ValueBox))) : s->Value;
  const double next = Clamp(s, RoundSum(s, base + delta));
  const double old = s->Value;
  s->Value = next;
  Show(s);
  vxWidget_Invalidate(s->Widget);
  Changed(s, old);
  return Differ(s, next, base);
}

// Takes over the typed text. Show then replaces it, so 1500 typed under a maximum of 1000 reads
// 1000 afterwards.
void Commit(NumericUpDownState* s) {
  const double old = s->Value;
  s->Value = Clamp(s, RoundTo(s, vxTextBox_GetValue(s->ValueBox)));
  Show(s);
  vxWidget_Invalidate(s->Widget);
  Changed(s, old);
}

void Layout(NumericUpDownState* s) {
  const int32_t w = s->Widget->width, h = s->Widget->height;
  // Without a size the layout stays dirty, and PlaceValueBox takes that as a reason to wait.
  if (w <= 0 || h <= 0) return;
  s->LayoutDirty = 0;
  s->Whole = {0, 0, w, h};
  s->DownButton = {0, 0, s->ButtonWidth, h};
  s->DownDivider = {s->DownButton.right, 0, s->DownButton.right + s->DividerThickness, h};
  s->UpButton = {w - s->ButtonWidth, 0, w, h};
  s->UpDivider = {s->UpButton.left - s->DividerThickness, 0, s->UpButton.left, h};
  const int32_t inset = s->BorderThickness + s->PadVert;
  // At width 160 with buttons of 28 and dividers of 1 the value gets 29 to 131. When the buttons
  // meet, the maximum leaves an empty area rather than a reversed one, and the box is hidden.
  s->ValueArea = {s->DownDivider.right, inset, std::max(s->UpDivider.left, s->DownDivider.right), h - inset};
  // When the control is too low for the padding, it gives that up and keeps the border: height 10,
  // border 1 and padding 5 would put top at 6 and bottom at 4, so the area becomes 1 to 9.
  if (h - s->BorderThickness - s->PadVert < inset) {
    s->ValueArea.top = s->BorderThickness;
    s->ValueArea.bottom = std::max(h - s->BorderThickness, s->BorderThickness);
  }
  const int32_t L = std::max(1, s->GlyphLength), T = std::max(1, s->GlyphThickness);
  const auto centred = [](const VXRECT& b, int32_t bw, int32_t bh) {
    const int32_t left = b.left + (b.right - b.left) / 2 - bw / 2;
    const int32_t top = b.top + (b.bottom - b.top) / 2 - bh / 2;
    return VXRECT{left, top, left + bw, top + bh};
  };
  s->MinusBar = centred(s->DownButton, L, T);
  s->PlusBarH = centred(s->UpButton, L, T);
  s->PlusBarV = centred(s->UpButton, T, L);
}

void PlaceValueBox(NumericUpDownState* s) {
  if (s->LayoutDirty) Layout(s);
  if (!s->ValueBox || s->LayoutDirty) return;
  const VXRECT& a = s->ValueArea;
  if (vxRect_IsEmpty(&a)) {
    vxWidget_SetVisible(s->ValueBox, false);
    return;
  }
  VX_WIDGET* b = s->ValueBox;
  // Paint comes through here too, so the bounds are set only when they differ.
  if (b->x != a.left || b->y != a.top || b->width != a.right - a.left || b->height != a.bottom - a.top)
    vxWidget_SetBounds(b, a.left, a.top, a.right - a.left, a.bottom - a.top);
  vxWidget_SetVisible(b, true);
}

void Relayout(NumericUpDownState* s) {
  s->LayoutDirty = 1;
  vxWidget_Invalidate(s->Widget);
  PlaceValueBox(s);
}

// Starts from the box's present colours so that slots not set below keep their values. The box's
// borders take the value's background, which makes it blend into the control's own frame.
void ApplyBoxColors(NumericUpDownState* s) {
  if (!s->ValueBox) return;
  VXTEXTBOX_COLORS c{};
  vxTextBox_GetColors(s->ValueBox, &c);
  const bool on = s->Enabled;
  const uint32_t back = on ? s->Colors.ValueBackColor : s->Colors.ValueBackColorDisabled;
  c.ForeColor = on ? s->Colors.ValueForeColor : s->Colors.ValueForeColorDisabled;
  c.BackColor = c.BorderColor = c.FocusBorderColor = c.OuterBackColor = back;
  const VXTHEME_COLORS theme = vxWidget_ControlTheme(s->Widget);
  c.CueColor = theme.TextDim;
  c.SelBackColor = theme.Selected;
  c.SelForeColor = theme.SelectedText;
  c.ForeColorDisabled = s->Colors.ValueForeColorDisabled;
  vxTextBox_SetColors(s->ValueBox, &c);
}

// Takes radius and border from the theme until the program sets either of them. A negative theme
// value means the default: 6 for the radius, which is then scaled, and 1 for the border, which is
// not.
void ApplyShape(NumericUpDownState* s) {
  if (s->ShapeSetByProgram) return;
  const VXTHEME_SHAPE shape = vxWidget_Shape(s->Widget);
  const int32_t radius = vxControl_Scale(s->Widget, shape.CornerRadius < 0 ? 6 : shape.CornerRadius);
  const int32_t border = shape.BorderWidth < 0 ? 1 : shape.BorderWidth;
  if (radius == s->CornerRadius && border == s->BorderThickness) return;
  s->CornerRadius = radius;
  s->BorderThickness = border;
  Relayout(s);
}

void StopRepeat(NumericUpDownState* s) {
  if (s->RepeatRunning) vxWidget_KillTimer(s->Widget, kNumericUpDownRepeatTimerId);
  s->RepeatRunning = 0;
}

// Starts with the first delay; the timer handler switches to RepeatInterval when a tick arrives. A
// delay or interval of 0 or less turns repeating off.
void StartRepeat(NumericUpDownState* s) {
  if (s->RepeatDelay <= 0 || s->RepeatInterval <= 0) return;
  vxWidget_SetTimer(s->Widget, kNumericUpDownRepeatTimerId, s->RepeatDelay);
  s->RepeatRunning = 1;
}

int32_t HitTest(NumericUpDownState* s, float x, float y) {
  if (vxRect_ContainsPoint(&s->DownButton, x, y)) return NUD_PART_DOWN;
  if (vxRect_ContainsPoint(&s->UpButton, x, y)) return NUD_PART_UP;
  return NUD_PART_NONE;
}

// True means the program has dealt with the event and the default action is to be skipped, though
// some callers ignore the answer. No callback counts as not handled.
bool Message(NumericUpDownState* s, const VX_EVENT* e, int32_t key = 0, int32_t mods = 0) {
  if (!s->basics.onMessage) return false;
  VXNUMERICUPDOWN_MESSAGEINFO m{s->Widget, e->kind, e->x, e->y, key, mods, e->kind == VX_EV_WHEEL ? e->wheelY : 0.0f};
  return s->basics.onMessage(&m);
}

// Fractions of a notch add up until a whole one is reached: three moves of 0.4 make one step and
// leave 0.2. Several notches at once go as one step, so the program gets at most one change
// callback.
void Wheel(NumericUpDownState* s, float movement) {
  if (!s->Enabled) return;
  s->WheelRemainder += movement;
  const int32_t n = int32_t(std::trunc(s->WheelRemainder));
  if (n == 0) return;
  s->WheelRemainder -= float(n);
  Step(s, double(n) * s->Increment);
}

// Judged by the accepted value and used for the look of the buttons. A greyed button still takes
// clicks, since typed text may have moved away from the limit.
bool AtMin(const NumericUpDownState* s) { return !Differ(s, s->Value, s->Min) || s->Value < s->Min; }
bool AtMax(const NumericUpDownState* s) { return !Differ(s, s->Value, s->Max) || s->Value > s->Max; }

void PaintButton(NumericUpDownState* s, VX_PAINT* p, const VXRECT& button, bool flag, int32_t part, bool down) {
  const VXNUMERICUPDOWN_COLORS& c = s->Colors;
  uint32_t back = c.ButtonBackColor, glyph = c.GlyphColor;
  if (!s->Enabled || flag) {
    back = c.ButtonBackColorDisabled;
    glyph = c.GlyphColorDisabled;
  } else if (s->PressedPart == part) {
    back = c.ButtonBackColorPressed;
    glyph = c.GlyphColorPressed;
  } else if (s->HotPart == part) {
    back = c.ButtonBackColorHot;
    glyph = c.GlyphColorHot;
  }
  // Widened towards the value and clipped, so only the outer corners are round.
  const int32_t widen = s->CornerRadius + s->DividerThickness + 1;
  // With radius 6 and divider 1 the down button, 0 to 28, is drawn to 36, its inner corners
  // falling beyond the clip at 28.
  VXRECT shape = button;
  if (down)
    shape.right += widen;
  else
    shape.left -= widen;
  vxPaint_PushClip(p, &button);
  vxPaint_SetFillColor(p, back);
  vxPaint_FillRoundRect(p, &shape, 2 * s->CornerRadius);
  vxPaint_PopClip(p);
  vxPaint_SetFillColor(p, glyph);
  if (down) {
    vxPaint_FillRect(p, &s->MinusBar);
  } else {
    vxPaint_FillRect(p, &s->PlusBarH);
    vxPaint_FillRect(p, &s->PlusBarV);
  }
}

void PaintDefault(NumericUpDownState* s, VX_PAINT* p) {
  if (vxRect_IsEmpty(&s->Whole)) return;
  const VXNUMERICUPDOWN_COLORS& c = s->Colors;
  vxPaint_SetFillColor(p, s->Enabled ? c.ValueBackColor : c.ValueBackColorDisabled);
  vxPaint_FillRoundRect(p, &s->Whole, 2 * s->CornerRadius);
  PaintButton(s, p, s->DownButton, AtMin(s), NUD_PART_DOWN, true);
  PaintButton(s, p, s->UpButton, AtMax(s), NUD_PART_UP, false);
  if (s->DividerThickness > 0) {
    vxPaint_SetFillColor(p, s->Enabled ? c.DividerColor : c.DividerColorDisabled);
    vxPaint_FillRect(p, &s->DownDivider);
    vxPaint_FillRect(p, &s->UpDivider);
  }
  if (s->BorderThickness > 0) {
    vxPaint_SetLineColor(p, !s->Enabled ? c.BorderColorDisabled : s->Focused ? c.FocusBorderColor : c.BorderColor);
    vxPaint_FrameRoundRect(p, &s->Whole, 2 * s->CornerRadius, s->BorderThickness);
  }
}

void Paint(NumericUpDownState* s, VX_PAINT* p) {
  PlaceValueBox(s);
  VX_WIDGET* node = s->Widget;
  const VXRECT bounds{0, 0, node->width, node->height};
  // Colours the corners outside the rounded shape, also when the program paints the rest itself.
  vxPaint_SetFillColor(p, s->Colors.BackColor);
  vxPaint_FillRect(p, &bounds);
  // A paint callback replaces the default drawing altogether. It is given the pressed part just
  // while the pointer is on it.
  if (s->basics.onPaint) {
    VXNUMERICUPDOWN_PAINTINFO info{node, p, bounds, s->Whole, s->DownButton, s->DownDivider, s->ValueArea,
                                   s->UpDivider, s->UpButton, s->MinusBar, s->PlusBarH, s->PlusBarV, s->HotPart,
                                   s->PressedPart == s->HotPart ? s->PressedPart : 0, s->Enabled, s->Focused,
                                   uint8_t(AtMin(s)), uint8_t(AtMax(s)), s->Value};
    s->basics.onPaint(&info);
    return;
  }
  PaintDefault(s, p);
}

// ---- The value box's callbacks ----

void OnBoxFocus(VX_WIDGET* box, bool got) {
  NumericUpDownState* s = FromBox(box);
  if (!s) return;
  s->Focused = got;
  vxWidget_Invalidate(s->Widget);
  // Leaving the box accepts the typed text, so the change callback may run from here.
  if (!got) Commit(s);
}

void OnBoxEnter(VX_WIDGET* box) {
  if (NumericUpDownState* s = FromBox(box)) Commit(s);
}

// Passes the box's messages on as the control's own, then turns the arrow and page keys into
// steps. Other keys return false and are left to the box.
bool OnBoxMessage(VXTEXTBOX_MESSAGEINFO* m) {
  NumericUpDownState* s = FromBox(m ? m->hTextBox : nullptr);
  if (!s) return false;
  if (m->Kind == VX_EV_LBUTTONDOWN) vxTooltip_Hide(&s->basics.tooltip);
  if (s->basics.onMessage) {
    VXNUMERICUPDOWN_MESSAGEINFO info{s->Widget, m->Kind, m->X, m->Y, m->Key, m->Modifiers, 0.0f};
    // The program is told of the focus loss but cannot claim it, so the box's own handling still
    // goes on.
    if (s->basics.onMessage(&info) && m->Kind != VX_EV_FOCUSOUT) return true;
  }
  if (!s->Enabled || m->Kind != VX_EV_KEYDOWN) return false;
  switch (m->Key) {
    case SDLK_UP: Step(s, s->Increment); return true;
    case SDLK_DOWN: Step(s, -s->Increment); return true;
    case SDLK_PAGEUP: Step(s, s->LargeIncrement); return true;
    case SDLK_PAGEDOWN: Step(s, -s->LargeIncrement); return true;
    default: return false;
  }
}

// The box's message record carries no wheel movement, so the wheel is taken
// in front of the box's own handler.
VX_HANDLER g_boxHandler = nullptr;
// Wheel events over the box are answered as on the control and not passed on. Other events go to
// the handler kept in g_boxHandler.
bool BoxFront(VX_WIDGET* box, VX_EVENT* e) {
  NumericUpDownState* s = FromBox(box);
  if (s && e && e->kind == VX_EV_WHEEL) {
    if (Message(s, e)) return true;
    Wheel(s, e->wheelY);
    return true;
  }
  return g_boxHandler ? g_boxHandler(box, e) : false;
}

}  // namespace

VXNUMERICUPDOWN_COLORS vxNumericUpDown_ThemeColors(const VXTHEME_COLORS* theme) {
  VXNUMERICUPDOWN_COLORS c{};
  vxControl_FillColors(theme, kRoles, kNumericUpDownColorSlots, reinterpret_cast<uint32_t*>(&c));
  return c;
}

// The state exists before the widget, which gets it at creation; from then on it belongs to the
// widget and is freed on VX_EV_DESTROY. If the widget cannot be created it is freed here.
VX_WIDGET* vxNumericUpDown_Create(VX_WIDGET* parent, int32_t id) {
  if (!parent) return nullptr;
  vxNumericUpDown_InitModule();
  auto* s = new NumericUpDownState{};
  s->Id = id;
  s->Min = -1000000;
  s->Max = 1000000;
  s->Increment = 1;
  s->LargeIncrement = 10;
  s->Enabled = 1;
  s->RepeatDelay = 400;
  s->RepeatInterval = 60;
  s->BorderThickness = 1;
  s->DividerThickness = 1;
  s->LayoutDirty = 1;
  vxBasics_Init(s);
  VX_WIDGET* node = vxWidget_Create(parent, id, vxNumericUpDown_Handler, s);
  if (!node) {
    delete s;
    return nullptr;
  }
  s->Widget = node;
  s->ButtonWidth = vxControl_Scale(node, 28);
  s->PadLeft = s->PadRight = vxControl_Scale(node, 6);
  s->PadVert = vxControl_Scale(node, 5);
  s->CornerRadius = vxControl_Scale(node, 6);
  s->GlyphLength = std::max(1, vxControl_Scale(node, 10));
  s->GlyphThickness = std::max(1, vxControl_Scale(node, 1));
  vxControl_CreateColors(node, kRoles, kNumericUpDownColorSlots, Slots(s), "NumericUpDown");
  s->ValueBox = vxTextBox_Create(node, id, false);
  if (VX_WIDGET* box = s->ValueBox) {
    vxTextBox_SetBorderWidth(box, 0);
    vxTextBox_SetNumericMode(box, true);
    vxTextBox_SetDecimalPlaces(box, s->DecimalPlaces);
    vxTextBox_SetZeroWhenEmpty(box, true);
    vxTextBox_SetSelectOnFocus(box, true);
    vxTextBox_SetMargins(box, s->PadLeft, s->PadRight);
    vxTextBox_SetTextAlign(box, TXT_ALIGN_CENTER);
    ApplyBoxColors(s);
    vxTextBox_SetFocusCallback(box, OnBoxFocus);
    vxTextBox_SetEnterPressedCallback(box, OnBoxEnter);
    vxTextBox_SetMessageCallback(box, OnBoxMessage);
    g_boxHandler = vxWidget_PutHandlerInFront(box, BoxFront);
    Show(s);
  }
  vxTooltip_Attach(&s->basics.tooltip, node, vxBasics_TooltipProc<NumericUpDownState, State>);
  ApplyShape(s);
  return node;
}

double vxNumericUpDown_GetValue(VX_WIDGET* node) {
  NumericUpDownState* s = State(node);
  return s ? s->Value : 0;
}

void vxNumericUpDown_SetValue(VX_WIDGET* node, double value) {
  if (NumericUpDownState* s = State(node)) {
    s->Value = Clamp(s, RoundTo(s, value));
    Show(s);
    vxWidget_Invalidate(node);
  }
}

// The bounds may come in either order: 10 and 0 give 0 to 10. A value outside is pulled in without
// a callback.
void vxNumericUpDown_SetRange(VX_WIDGET* node, double a, double b) {
  if (NumericUpDownState* s = State(node)) {
    s->Min = std::min(a, b);
    s->Max = std::max(a, b);
    s->Value = Clamp(s, s->Value);
    Show(s);
    vxWidget_Invalidate(node);
  }
}
void vxNumericUpDown_GetRange(VX_WIDGET* node, double* min, double* max) {
  const auto* s = State(node);
  if (min) *min = s ? s->Min : 0.0;
  if (max) *max = s ? s->Max : 0.0;
}

double vxNumericUpDown_GetIncrement(VX_WIDGET* node) {
  NumericUpDownState* s = State(node);
  return s ? s->Increment : 0;
}
// The sign is dropped because the direction comes from the button, key or wheel, so -5 acts as 5.
// With 0 a step reports no change and repeating does not start.
void vxNumericUpDown_SetIncrement(VX_WIDGET* node, double step) {
  if (NumericUpDownState* s = State(node)) s->Increment = std::fabs(step);
}
double vxNumericUpDown_GetLargeIncrement(VX_WIDGET* node) {
  NumericUpDownState* s = State(node);
  return s ? s->LargeIncrement : 0;
}
void vxNumericUpDown_SetLargeIncrement(VX_WIDGET* node, double step) {
  if (NumericUpDownState* s = State(node)) s->LargeIncrement = std::fabs(step);
}

int32_t vxNumericUpDown_GetDecimalPlaces(VX_WIDGET* node) {
  NumericUpDownState* s = State(node);
  return s ? s->DecimalPlaces : 0;
}
void vxNumericUpDown_SetDecimalPlaces(VX_WIDGET* node, int32_t places) {
  if (NumericUpDownState* s = State(node)) {
    // More places than a double holds digits would only scale into infinity.
    s->DecimalPlaces = std::clamp(places, 0, 15);
    // The box learns the new places before Show writes the value into it. Going from two places to
    // one turns 2.75 into 2.8, and going back does not restore the digit.
    vxTextBox_SetDecimalPlaces(s->ValueBox, s->DecimalPlaces);
    s->Value = Clamp(s, RoundTo(s, s->Value));
    Show(s);
    vxWidget_Invalidate(node);
  }
}

// A zero or negative time turns repeating off and ends one in progress; otherwise new times count
// from the next time the timer is set.
void vxNumericUpDown_SetAutoRepeat(VX_WIDGET* node, int32_t delayMs, int32_t intervalMs) {
  if (NumericUpDownState* s = State(node)) {
    s->RepeatDelay = delayMs;
    s->RepeatInterval = intervalMs;
    if (delayMs <= 0 || intervalMs <= 0) StopRepeat(s);
  }
}

bool vxNumericUpDown_GetReadOnly(VX_WIDGET* node) {
  NumericUpDownState* s = State(node);
  return s && s->ReadOnly;
}
void vxNumericUpDown_SetReadOnly(VX_WIDGET* node, bool on) {
  if (NumericUpDownState* s = State(node)) {
    // Affects typing in the box; buttons, wheel and arrow keys go through Step, which does not
    // look at it.
    s->ReadOnly = on;
    vxTextBox_SetReadOnly(s->ValueBox, on);
  }
}

void vxNumericUpDown_SetFont(VX_WIDGET* node, TTF_Font* font) {
  NumericUpDownState* s = State(node);
  if (!vxBasics_StoreFont(s, font)) return;
  vxTextBox_SetFont(s->ValueBox, font);
  Relayout(s);
}
TTF_Font* vxNumericUpDown_GetFont(VX_WIDGET* node) {
  NumericUpDownState* s = State(node);
  return s ? s->Font : nullptr;
}

int32_t vxNumericUpDown_GetButtonWidth(VX_WIDGET* node) {
  NumericUpDownState* s = State(node);
  return s ? s->ButtonWidth : 0;
}
void vxNumericUpDown_SetButtonWidth(VX_WIDGET* node, int32_t px) {
  if (NumericUpDownState* s = State(node)) {
    s->ButtonWidth = std::max(0, px);
    Relayout(s);
  }
}

void vxNumericUpDown_SetValuePadding(VX_WIDGET* node, int32_t left, int32_t right, int32_t vert) {
  if (NumericUpDownState* s = State(node)) {
    s->PadLeft = std::max(0, left);
    s->PadRight = std::max(0, right);
    s->PadVert = std::max(0, vert);
    vxTextBox_SetMargins(s->ValueBox, s->PadLeft, s->PadRight);
    Relayout(s);
  }
}

int32_t vxNumericUpDown_GetCornerRadius(VX_WIDGET* node) {
  NumericUpDownState* s = State(node);
  return s ? s->CornerRadius : 0;
}
// Setting either radius or border makes ApplyShape leave both alone from then on.
void vxNumericUpDown_SetCornerRadius(VX_WIDGET* node, int32_t px) {
  if (NumericUpDownState* s = State(node)) {
    s->CornerRadius = std::max(0, px);
    s->ShapeSetByProgram = 1;
    Relayout(s);
  }
}
int32_t vxNumericUpDown_GetBorderThickness(VX_WIDGET* node) {
  NumericUpDownState* s = State(node);
  return s ? s->BorderThickness : 0;
}
void vxNumericUpDown_SetBorderThickness(VX_WIDGET* node, int32_t px) {
  if (NumericUpDownState* s = State(node)) {
    s->BorderThickness = std::max(0, px);
    s->ShapeSetByProgram = 1;
    Relayout(s);
  }
}
int32_t vxNumericUpDown_GetDividerThickness(VX_WIDGET* node) {
  NumericUpDownState* s = State(node);
  return s ? s->DividerThickness : 0;
}
void vxNumericUpDown_SetDividerThickness(VX_WIDGET* node, int32_t px) {
  if (NumericUpDownState* s = State(node)) {
    s->DividerThickness = std::max(0, px);
    Relayout(s);
  }
}
void vxNumericUpDown_SetGlyphSize(VX_WIDGET* node, int32_t length, int32_t thickness) {
  if (NumericUpDownState* s = State(node)) {
    s->GlyphLength = length < 2 ? 1 : length;
    s->GlyphThickness = thickness < 2 ? 1 : thickness;
    Relayout(s);
  }
}

void vxNumericUpDown_SetTooltipText(VX_WIDGET* node, std::u16string_view text) { vxBasics_SetTooltipText(State(node), text); }
std::u16string vxNumericUpDown_GetTooltipText(VX_WIDGET* node) { return vxBasics_GetTooltipText(State(node)); }
void vxNumericUpDown_SetHoverTime(VX_WIDGET* node, int32_t ms) { vxBasics_SetTooltipTime(State(node), VX_TIPTIME_HOVER, ms); }
int32_t vxNumericUpDown_GetHoverTime(VX_WIDGET* node) { return vxBasics_GetTooltipTime(State(node), VX_TIPTIME_HOVER); }
void vxNumericUpDown_SetAutoPopTime(VX_WIDGET* node, int32_t ms) { vxBasics_SetTooltipTime(State(node), VX_TIPTIME_AUTOPOP, ms); }
int32_t vxNumericUpDown_GetAutoPopTime(VX_WIDGET* node) { return vxBasics_GetTooltipTime(State(node), VX_TIPTIME_AUTOPOP); }
void vxNumericUpDown_SetReshowTime(VX_WIDGET* node, int32_t ms) { vxBasics_SetTooltipTime(State(node), VX_TIPTIME_RESHOW, ms); }
int32_t vxNumericUpDown_GetReshowTime(VX_WIDGET* node) { return vxBasics_GetTooltipTime(State(node), VX_TIPTIME_RESHOW); }

void vxNumericUpDown_GetColors(VX_WIDGET* node, VXNUMERICUPDOWN_COLORS* out) { vxBasics_GetColors(State(node), out); }
// The box belongs to the control. Replacing its focus, Enter or message callback cuts off commits
// or arrow-key steps.
VX_WIDGET* vxNumericUpDown_GetValueBox(VX_WIDGET* node) {
  NumericUpDownState* s = State(node);
  return s ? s->ValueBox : nullptr;
}
void vxNumericUpDown_SetValueChangedCallback(VX_WIDGET* node, NUD_ValueChangedCallbackSub cb) {
  if (NumericUpDownState* s = State(node)) s->ValueChangedCallback = cb;
}
void vxNumericUpDown_SetPaintCallback(VX_WIDGET* node, NUD_PaintCallbackSub cb) { vxBasics_SetPaintCallback(State(node), cb); }
void vxNumericUpDown_SetMessageCallback(VX_WIDGET* node, NUD_MessageCallbackFunc cb) { vxBasics_SetMessageCallback(State(node), cb); }

bool vxNumericUpDown_Handler(VX_WIDGET* node, VX_EVENT* e) {
  NumericUpDownState* s = State(node);
  if (!s || !e) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      if (e->painter) Paint(s, e->painter);
      return true;
    case VX_EV_RESIZED:
      Relayout(s);
      return true;
    case VX_EV_MOUSEMOVE: {
      if (!s->Enabled) return false;
      if (s->LayoutDirty) Layout(s);
      const int32_t part = HitTest(s, e->x, e->y);
      if (part != s->HotPart) {
        s->HotPart = part;
        // While a button is held, sliding off it pauses the repeat and sliding back starts it
        // again with the full delay; the press itself stays.
        if (s->PressedPart != 0) {
          if (part == s->PressedPart)
            StartRepeat(s);
          else
            StopRepeat(s);
        }
        vxWidget_Invalidate(node);
      }
      return Message(s, e);
    }
    case VX_EV_LEAVE:
      if (s->HotPart != 0) {
        s->HotPart = 0;
        if (s->PressedPart != 0) StopRepeat(s);
        vxWidget_Invalidate(node);
      }
      return Message(s, e);
    case VX_EV_LBUTTONDOWN: {
      if (!s->Enabled) return false;
      vxTooltip_Hide(&s->basics.tooltip);
      if (s->LayoutDirty) Layout(s);
      const int32_t part = HitTest(s, e->x, e->y);
      if (part == 0) return Message(s, e);
      if (s->ValueBox && node->host) {
        // Select-on-focus is switched off around the focus change so that a click on a button does
        // not select the number, and switched on again for later.
        vxTextBox_SetSelectOnFocus(s->ValueBox, false);
        vxHost_SetFocus(node->host, s->ValueBox);
        vxTextBox_SetSelectOnFocus(s->ValueBox, true);
      }
      // Asked after the focus has moved and before the press is recorded, so a program that claims
      // the click prevents the step but not the focus change.
      if (Message(s, e)) return true;
      // Capture brings the button release here even when it happens outside the control.
      vxWidget_SetCapture(node);
      s->PressedPart = s->HotPart = part;
      vxWidget_Invalidate(node);
      if (Step(s, part == NUD_PART_DOWN ? -s->Increment : s->Increment)) StartRepeat(s);
      return true;
    }
    case VX_EV_LBUTTONUP:
      if (node->host && vxHost_Capture(node->host) == node) vxHost_ReleaseCapture(node->host);
      s->PressedPart = 0;
      StopRepeat(s);
      if (s->LayoutDirty) Layout(s);
      s->HotPart = HitTest(s, e->x, e->y);
      vxWidget_Invalidate(node);
      Message(s, e);
      return true;
    case VX_EV_RBUTTONDOWN:
    case VX_EV_RBUTTONUP:
      return Message(s, e);
    case VX_EV_WHEEL:
      if (Message(s, e)) return true;
      Wheel(s, e->wheelY);
      return true;
    case VX_EV_CAPTURELOST:
      // Losing the capture ends the press without a release event, so repeating is stopped here
      // too.
      s->PressedPart = 0;
      StopRepeat(s);
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_FOCUSIN:
      if (s->ValueBox) vxHost_SetFocus(node->host, s->ValueBox);
      return true;
    case VX_EV_ENABLED:
      s->Enabled = e->flag;
      if (!s->Enabled) {
        s->HotPart = s->PressedPart = 0;
        StopRepeat(s);
        vxTooltip_Hide(&s->basics.tooltip);
      }
      ApplyBoxColors(s);
      vxWidget_Invalidate(node);
      Message(s, e);
      return true;
    case VX_EV_TIMER: {
      if (e->timerId != kNumericUpDownRepeatTimerId) return false;
      if (Message(s, e)) return true;
      // Set before the step, because the change callback may turn repeating off and its killing of
      // the timer has to come last.
      vxWidget_SetTimer(node, kNumericUpDownRepeatTimerId, s->RepeatInterval);
      const bool held = s->PressedPart != 0 && s->PressedPart == s->HotPart;
      if (!held || !Step(s, s->PressedPart == NUD_PART_DOWN ? -s->Increment : s->Increment)) {
        vxWidget_KillTimer(node, kNumericUpDownRepeatTimerId);
        s->RepeatRunning = 0;
      }
      return true;
    }
    case VX_EV_SCALE:
      if (vxControl_ScaleUsable(e)) {
        // Border and divider thickness are not in this list and keep their pixel widths when the
        // scale changes.
        for (int32_t* m : {&s->ButtonWidth, &s->PadLeft, &s->PadRight, &s->PadVert, &s->CornerRadius,
                           &s->GlyphLength, &s->GlyphThickness})
          *m = vxControl_Rescale(*m, e->oldScale, e->newScale);
        s->GlyphLength = std::max(1, s->GlyphLength);
        s->GlyphThickness = std::max(1, s->GlyphThickness);
        vxTextBox_SetMargins(s->ValueBox, s->PadLeft, s->PadRight);
        Relayout(s);
      }
      return true;
    case VX_EV_THEME: {
      ApplyShape(s);
      const VXTHEME_COLORS theme = vxWidget_Theme(node);
      vxControl_ThemeColors(node, &theme, kRoles, kNumericUpDownColorSlots, Slots(s), "NumericUpDown");
      // Follows the colour update, since it copies from the refreshed slots.
      ApplyBoxColors(s);
      vxWidget_Invalidate(node);
      return true;
    }
    case VX_EV_DESTROY:
      // The timer and tooltip are let go while the state still exists. The node's pointer is
      // cleared before the delete so that a later lookup does not reach freed memory.
      StopRepeat(s);
      vxTooltip_Detach(&s->basics.tooltip);
      node->state = nullptr;
      delete s;
      return true;
    default:
      return false;
  }
}

void vxNumericUpDown_InitModule() {
  if (!vxControl_BeginInit(&g_init)) return;
  vxTextBox_InitModule();
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}
