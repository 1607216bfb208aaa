/*
 * Runs the gauge widget: creation, events, pointer animation and accessors. Pointers, Targets and
 * Froms in VXGAUGE_STATE are parallel vectors holding the displayed value, the goal and the start
 * of the current move; index 0 is the main pointer. Setters change Config or the vectors and
 * invalidate the widget, and the paint event gathers everything into one VXGAUGE_SPEC for layout
 * and painting. A new value goes through vxGauge_StartAnimation, after which timer events drive
 * vxGauge_AnimateStep until the goals are reached. The state belongs to the widget and is freed in
 * the destroy event.
 */
#include "vxControls/vxGauge/vxGauge.h"

#include <algorithm>
#include <cmath>

#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxPrint/vxPrintDoc.h"

namespace {

bool g_init = false;

// One theme role per field of VXGAUGE_COLORS, in declaration order: the third entry, VXROLE_Track,
// fills TrackColor. A field added or moved there needs the same change here and in
// kGaugeColorSlots.
constexpr uint8_t kRoles[kGaugeColorSlots] = {
    VXROLE_Window,  VXROLE_Surface, VXROLE_Track,   VXROLE_TextDim,    VXROLE_TextDim, VXROLE_Accent,
    VXROLE_Text,    VXROLE_Accent,  VXROLE_Warning, VXROLE_TextStrong, VXROLE_TextDim, VXROLE_TextDisabled,
};

VXGAUGE_STATE* State(VX_WIDGET* node) { return vxWidget_StateOf<VXGAUGE_STATE>(node, vxGauge_Handler); }

// Views the colour record as an array, which relies on VXGAUGE_COLORS holding nothing but
// kGaugeColorSlots uint32_t fields.
uint32_t* Slots(VXGAUGE_STATE* s) { return reinterpret_cast<uint32_t*>(&s->Colors); }

// NaN on either side counts as a difference, so a pointer heading for NaN is reported as moving
// even after its last step.
bool Differs(double shown, double target) { return std::isnan(shown) || std::isnan(target) || shown != target; }

// TimerOn mirrors the widget timer, so a repeated call does nothing.
void StopTimer(VXGAUGE_STATE* s) {
  if (!s->TimerOn) return;
  vxWidget_KillTimer(s->Widget, kGaugeTimerId);
  s->TimerOn = false;
}

bool AnyMoving(const VXGAUGE_STATE* s) {
  for (size_t i = 0; i < s->Pointers.size(); ++i)
    if (Differs(s->Pointers[i].Value, s->Targets[i])) return true;
  return false;
}

// Each move starts from what is on screen, so a new target in mid-animation bends the motion
// without a jump. The clock starts afresh for all pointers, and a timer already running is kept.
void Restart(VXGAUGE_STATE* s) {
  for (size_t i = 0; i < s->Pointers.size(); ++i) s->Froms[i] = s->Pointers[i].Value;
  s->AnimStart = static_cast<double>(vxHost_Ticks());
  if (!s->TimerOn) {
    vxWidget_SetTimer(s->Widget, kGaugeTimerId, kGaugeAnimInterval);
    s->TimerOn = true;
  }
}

// True means the callback has consumed the event; without a callback nothing is consumed.
bool Message(VXGAUGE_STATE* s, const VX_EVENT* e) {
  if (!s->basics.onMessage) return false;
  VXGAUGE_MESSAGEINFO m{s->Widget, e->kind, e->x, e->y};
  return s->basics.onMessage(&m);
}

void Retheme(VXGAUGE_STATE* s) {
  const VXTHEME_COLORS theme = vxWidget_Theme(s->Widget);
  vxControl_ThemeColors(s->Widget, &theme, kRoles, kGaugeColorSlots, Slots(s), "Gauge");
}

}  // namespace

// A null theme gives a record of zeros.
VXGAUGE_COLORS vxGauge_ThemeColors(const VXTHEME_COLORS* theme) {
  VXGAUGE_COLORS c{};
  if (theme) vxControl_FillColors(theme, kRoles, kGaugeColorSlots, reinterpret_cast<uint32_t*>(&c));
  return c;
}

// Any shape other than VXGAUGE_LINEAR gives a radial gauge. Animation starts at 0, so values jump
// until vxGauge_SetAnimation sets a duration.
VX_WIDGET* vxGauge_Create(VX_WIDGET* parent, int32_t id, int32_t shape) {
  if (!parent) return nullptr;
  vxGauge_InitModule();
  auto* s = new VXGAUGE_STATE{};
  vxBasics_Init(s);
  s->Id = id;
  if (shape == VXGAUGE_LINEAR) s->Config.Shape = VXGAUGE_LINEAR;
  const int32_t kind = s->Config.Shape == VXGAUGE_LINEAR ? VXGAUGE_PTR_BAR : VXGAUGE_PTR_NEEDLE;
  // The main pointer enters all three vectors at the minimum, so it starts at rest.
  s->Pointers.push_back(VXGAUGE_POINTER{kind, s->Config.Min, 0, 1.0f, true});
  s->Targets.push_back(s->Config.Min);
  s->Froms.push_back(s->Config.Min);
  s->PointerCount = 1;
  VX_WIDGET* node = vxWidget_Create(parent, id, vxGauge_Handler, s);
  if (!node) {
    // No widget has taken over the state at this point, so it is freed here; later the destroy
    // event does that.
    delete s;
    return nullptr;
  }
  s->Widget = node;
  vxControl_CreateColors(node, kRoles, kGaugeColorSlots, Slots(s), "Gauge");
  // The lambda captures nothing and only adapts the tooltip's signature to vxGauge_TooltipText.
  vxTooltip_Attach(&s->basics.tooltip, node, [](VX_TOOLTIP*, VX_WIDGET* owner, int32_t) { return vxGauge_TooltipText(owner); });
  return node;
}

void vxGauge_InitModule() {
  // Runs on every vxGauge_Create; vxControl_BeginInit decides through g_init whether the rest is
  // still to be done.
  if (!vxControl_BeginInit(&g_init)) return;
  vxTooltip_InitModule();
  InitPrintDocModule();
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}

// ---- Animation ----

void vxGauge_StartAnimation(VXGAUGE_STATE* s) {
  if (!s) return;
  // With no duration every pointer jumps to its target. Otherwise a hidden or disabled gauge keeps
  // its targets but stays where it is, until vxGauge_UpdateAnimation picks the move up again.
  if (s->Animation <= 0) {
    for (size_t i = 0; i < s->Pointers.size(); ++i) s->Pointers[i].Value = s->Targets[i];
    StopTimer(s);
  } else if (AnyMoving(s) && !s->Hidden && vxWidget_IsEnabled(s->Widget)) {
    Restart(s);
  }
  vxWidget_Invalidate(s->Widget);
}

void vxGauge_UpdateAnimation(VXGAUGE_STATE* s) {
  if (!s) return;
  // Called when visibility or the enabled state changes. Stopping leaves the pointers part-way;
  // resuming runs the remaining distance over a full duration.
  if (s->Animation > 0 && !s->Hidden && vxWidget_IsEnabled(s->Widget) && AnyMoving(s)) Restart(s);
  else StopTimer(s);
}

void vxGauge_AnimateStep(VXGAUGE_STATE* s) {
  if (!s) return;
  // The fallback of 1 avoids a division by zero.
  const double duration = s->Animation > 0 ? s->Animation : 1;
  const double t = (static_cast<double>(vxHost_Ticks()) - s->AnimStart) / duration;
  if (!(t < 1)) {
    // The last step copies the targets instead of computing them, so no rounding remainder is left
    // for AnyMoving to find.
    for (size_t i = 0; i < s->Pointers.size(); ++i) s->Pointers[i].Value = s->Targets[i];
    StopTimer(s);
  } else {
    // Cubic ease-out, fast at first: at t = 0.5, k is 0.5 and e is 0.875, so a move from 0 to 80
    // already shows 70.
    const double k = 1 - t, e = 1 - k * k * k;
    for (size_t i = 0; i < s->Pointers.size(); ++i)
      s->Pointers[i].Value = s->Froms[i] + (s->Targets[i] - s->Froms[i]) * e;
  }
  vxWidget_Invalidate(s->Widget);
}

// ---- Texts ----

std::u16string vxGauge_ValueText(VXGAUGE_STATE* s, double v) {
  if (!s) return {};
  // An empty result from the callback means "use the default text".
  if (s->OnValueFormat) {
    std::u16string t = s->OnValueFormat(s->Widget, v);
    if (!t.empty()) return t;
  }
  return s->Config.Prefix + vxGauge_FormatNumber(v, s->Config.Decimals) + s->Config.Suffix;
}

std::u16string vxGauge_TooltipText(VX_WIDGET* g) {
  VXGAUGE_STATE* s = State(g);
  if (!s || s->Pointers.empty()) return {};
  // The fixed text wins, then the callback, then the value text. The target is used, not the
  // displayed value, so the tooltip names the final value while the pointer still moves.
  if (!s->basics.tooltipText.empty()) return s->basics.tooltipText;
  if (s->basics.onTooltip) {
    std::u16string t = s->basics.onTooltip(g, s->Targets[0]);
    if (!t.empty()) return t;
  }
  return vxGauge_ValueText(s, s->Targets[0]);
}

// ---- Painting entry ----

VXGAUGE_SPEC vxGauge_MakeSpec(VXGAUGE_STATE* s) {
  // The spec borrows the state's pointers, ranges and colours. It must be used before either
  // vector is resized and while the state exists, so build it afresh for each paint.
  VXGAUGE_SPEC spec = s->Config;
  spec.Pointers = s->Pointers.empty() ? nullptr : s->Pointers.data();
  spec.PointerCount = static_cast<int32_t>(s->Pointers.size());
  spec.Ranges = s->Ranges.empty() ? nullptr : s->Ranges.data();
  spec.RangeCount = static_cast<int32_t>(s->Ranges.size());
  spec.Font = vxControl_Font(s->Widget, s->Font);
  spec.ValueFont = s->ValueFont;
  spec.Scale = s->Widget && s->Widget->host ? s->Widget->host->scale : 1.0f;
  spec.Enabled = vxWidget_IsEnabled(s->Widget);
  spec.Colors = &s->Colors;
  // Uses the displayed value, so the number runs along with the pointer during an animation.
  if (!s->Pointers.empty()) spec.ValueText = vxGauge_ValueText(s, s->Pointers[0].Value);
  return spec;
}

void vxGauge_DefaultPaint(VXGAUGE_STATE* s, VXGAUGE_PAINTINFO* info) {
  if (!s || !info) return;
  const VXGAUGE_SPEC spec = vxGauge_MakeSpec(s);
  VXGAUGE_LAYOUT layout;
  vxGauge_Layout(&spec, &info->Bounds, spec.Scale, &layout);
  vxGauge_PaintSpec(info->Painter, &spec, &layout);
}

// ---- Handler ----

bool vxGauge_Handler(VX_WIDGET* node, VX_EVENT* e) {
  VXGAUGE_STATE* s = State(node);
  if (!s || !e) return false;
  // Handled before the message callback, which therefore neither sees nor can block it. Timer and
  // tooltip are released while the state still exists, and the node's pointer is cleared before
  // the delete.
  if (e->kind == VX_EV_DESTROY) {
    StopTimer(s);
    vxTooltip_Detach(&s->basics.tooltip);
    node->state = nullptr;
    delete s;
    return true;
  }
  // A consumed event skips all handling below, including painting, animation steps and the Hidden
  // update. The button release goes on regardless, so that Pressed is always reset.
  if (Message(s, e) && e->kind != VX_EV_LBUTTONUP) return true;
  switch (e->kind) {
    case VX_EV_PAINT: {
      VX_PAINT* p = e->painter;
      const VXRECT bounds{0, 0, node->width, node->height};
      // The background is filled even when a paint callback replaces the default drawing.
      vxPaint_SetFillColor(p, s->Colors.BackColor);
      vxPaint_FillRect(p, &bounds);
      VXGAUGE_PAINTINFO info{node, p, bounds, vxWidget_IsEnabled(node)};
      if (s->basics.onPaint) s->basics.onPaint(&info);
      else vxGauge_DefaultPaint(s, &info);
      return true;
    }
    case VX_EV_MOUSEMOVE:
    case VX_EV_RBUTTONDOWN:
    case VX_EV_RBUTTONUP:
      return true;
    case VX_EV_LEAVE:
      // Leaving cancels the press: coming back and releasing inside is then no click.
      s->Pressed = false;
      return true;
    case VX_EV_LBUTTONDOWN:
      s->Pressed = true;
      return true;
    case VX_EV_LBUTTONUP: {
      // A click needs a press and a release inside the gauge while it is enabled. Pressed is
      // cleared before OnClick runs, and the state is not touched after it.
      const bool click = s->Pressed && vxWidget_IsEnabled(node) && vxControl_Inside(node, e->x, e->y);
      s->Pressed = false;
      if (click && s->OnClick) s->OnClick(node, s->Id);
      return true;
    }
    case VX_EV_ENABLED:
      if (!e->flag) vxTooltip_Hide(&s->basics.tooltip);
      vxGauge_UpdateAnimation(s);
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_VISIBLE:
      // Must be set before vxGauge_UpdateAnimation, which reads it to stop or resume the timer.
      s->Hidden = !e->flag;
      vxGauge_UpdateAnimation(s);
      return true;
    case VX_EV_RESIZED:
    // The layout is computed at each paint, so a redraw is enough.
    case VX_EV_SCALE:
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_TIMER:
      // Other timer ids are reported as unhandled.
      if (e->timerId != kGaugeTimerId) return false;
      vxGauge_AnimateStep(s);
      return true;
    case VX_EV_THEME:
      Retheme(s);
      vxWidget_Invalidate(node);
      return true;
    default:
      return false;
  }
}

// ---- Accessors ----

#define GGE_STATE_OR(value)    \
  VXGAUGE_STATE* s = State(g); \
  if (!s) return value

// Swapped limits are put in order, so (10, 0) gives 0 to 10; a reversed direction is set with
// vxGauge_SetReverse. The current value is not clamped to the new range.
void vxGauge_SetRange(VX_WIDGET* g, double min, double max) {
  GGE_STATE_OR();
  s->Config.Min = std::min(min, max);
  s->Config.Max = std::max(min, max);
  vxWidget_Invalidate(g);
}
// Either output may be null; a node without gauge state yields 0 for both.
void vxGauge_GetRange(VX_WIDGET* g, double* min, double* max) {
  const auto* s = State(g);
  if (min) *min = s ? s->Config.Min : 0.0;
  if (max) *max = s ? s->Config.Max : 0.0;
}
double vxGauge_GetMin(VX_WIDGET* g) {
  GGE_STATE_OR(0.0);
  return s->Config.Min;
}
double vxGauge_GetMax(VX_WIDGET* g) {
  GGE_STATE_OR(0.0);
  return s->Config.Max;
}
void vxGauge_SetValue(VX_WIDGET* g, double v) {
  GGE_STATE_OR();
  if (s->Targets.empty()) return;
  // Compares with the target, not the displayed value, so setting the same value again during an
  // animation does not restart it. The value is stored without clamping to the range.
  if (!Differs(s->Targets[0], v)) return;
  s->Targets[0] = v;
  vxGauge_StartAnimation(s);
}
double vxGauge_GetValue(VX_WIDGET* g) {
  GGE_STATE_OR(0.0);
  return s->Targets.empty() ? 0.0 : s->Targets[0];
}
double vxGauge_GetDisplayedValue(VX_WIDGET* g) {
  GGE_STATE_OR(0.0);
  return s->Pointers.empty() ? 0.0 : s->Pointers[0].Value;
}
void vxGauge_SetValueKind(VX_WIDGET* g, int32_t kind) {
  GGE_STATE_OR();
  if (kind < 0 || kind > 2 || s->Pointers.empty()) return;
  s->Pointers[0].Kind = kind;
  vxWidget_Invalidate(g);
}
int32_t vxGauge_GetValueKind(VX_WIDGET* g) {
  GGE_STATE_OR(0);
  return s->Pointers.empty() ? 0 : s->Pointers[0].Kind;
}
void vxGauge_SetAnimation(VX_WIDGET* g, int32_t ms) {
  GGE_STATE_OR();
  s->Animation = std::max(ms, 0);
  // Setting 0 ends a running move at its targets. A new positive duration applies to the running
  // move from its old start: 200 ms into 1000, a change to 400 moves t from 0.2 to 0.5.
  if (s->Animation <= 0) vxGauge_StartAnimation(s);
}
int32_t vxGauge_GetAnimation(VX_WIDGET* g) {
  GGE_STATE_OR(0);
  return s->Animation;
}
void vxGauge_SetRangesText(VX_WIDGET* g, std::u16string_view text) {
  GGE_STATE_OR();
  // The text itself is not kept; vxGauge_GetRangesText writes it anew from the parsed records.
  s->RangeCount = vxGauge_ParseRanges(text, &s->Ranges);
  vxWidget_Invalidate(g);
}
std::u16string vxGauge_GetRangesText(VX_WIDGET* g) {
  GGE_STATE_OR({});
  return vxGauge_FormatRanges(s->Ranges.data(), static_cast<int32_t>(s->Ranges.size()));
}
void vxGauge_SetAngles(VX_WIDGET* g, float start, float sweep) {
  GGE_STATE_OR();
  // Negated so that a NaN sweep is refused too. A refused call changes neither angle; a sweep of
  // -400 is accepted and becomes -360, keeping its direction.
  if (!(std::fabs(sweep) >= 1) || std::isnan(start)) return;
  s->Config.Start = start;
  s->Config.Sweep = std::clamp(sweep, -360.0f, 360.0f);
  vxWidget_Invalidate(g);
}
// The fallback repeats the default in VXGAUGE_SPEC, as do those for sweep, minor count, tick hint,
// decimals and track width; change them together.
float vxGauge_GetStart(VX_WIDGET* g) {
  GGE_STATE_OR(135.0f);
  return s->Config.Start;
}
float vxGauge_GetSweep(VX_WIDGET* g) {
  GGE_STATE_OR(270.0f);
  return s->Config.Sweep;
}
void vxGauge_SetOrientation(VX_WIDGET* g, int32_t o) {
  GGE_STATE_OR();
  // Values outside the enumeration are ignored, not clamped, as in the placement and text position
  // setters.
  if (o != 0 && o != 1) return;
  s->Config.Orientation = o;
  vxWidget_Invalidate(g);
}
int32_t vxGauge_GetOrientation(VX_WIDGET* g) {
  GGE_STATE_OR(0);
  return s->Config.Orientation;
}
void vxGauge_SetReverse(VX_WIDGET* g, bool on) {
  GGE_STATE_OR();
  s->Config.Reverse = on;
  vxWidget_Invalidate(g);
}
bool vxGauge_GetReverse(VX_WIDGET* g) {
  GGE_STATE_OR(false);
  return s->Config.Reverse;
}
void vxGauge_SetMajorStep(VX_WIDGET* g, double step) {
  GGE_STATE_OR();
  // Zero, negative, infinite and NaN steps are all stored as 0, the record's default.
  s->Config.MajorStep = step > 0 && std::isfinite(step) ? step : 0;
  vxWidget_Invalidate(g);
}
double vxGauge_GetMajorStep(VX_WIDGET* g) {
  GGE_STATE_OR(0.0);
  return s->Config.MajorStep;
}
void vxGauge_SetMinorCount(VX_WIDGET* g, int32_t n) {
  GGE_STATE_OR();
  s->Config.MinorCount = std::clamp(n, 0, 20);
  vxWidget_Invalidate(g);
}
int32_t vxGauge_GetMinorCount(VX_WIDGET* g) {
  GGE_STATE_OR(4);
  return s->Config.MinorCount;
}
void vxGauge_SetTickHint(VX_WIDGET* g, int32_t n) {
  GGE_STATE_OR();
  if (n <= 0) return;
  s->Config.TickHint = n;
  vxWidget_Invalidate(g);
}
int32_t vxGauge_GetTickHint(VX_WIDGET* g) {
  GGE_STATE_OR(5);
  return s->Config.TickHint;
}
void vxGauge_SetDecimals(VX_WIDGET* g, int32_t n) {
  GGE_STATE_OR();
  // Any negative count becomes -1, the record's default; the upper limit is 9.
  s->Config.Decimals = n < 0 ? -1 : std::min(n, 9);
  vxWidget_Invalidate(g);
}
int32_t vxGauge_GetDecimals(VX_WIDGET* g) {
  GGE_STATE_OR(-1);
  return s->Config.Decimals;
}
void vxGauge_SetScalePlacement(VX_WIDGET* g, int32_t p) {
  GGE_STATE_OR();
  if (p < 0 || p > 3) return;
  s->Config.ScalePlacement = p;
  vxWidget_Invalidate(g);
}
int32_t vxGauge_GetScalePlacement(VX_WIDGET* g) {
  GGE_STATE_OR(0);
  return s->Config.ScalePlacement;
}
void vxGauge_SetTrackWidth(VX_WIDGET* g, float f) {
  GGE_STATE_OR();
  // std::clamp would pass NaN through, so it is refused first.
  if (std::isnan(f)) return;
  s->Config.TrackWidth = std::clamp(f, 0.02f, 0.5f);
  vxWidget_Invalidate(g);
}
float vxGauge_GetTrackWidth(VX_WIDGET* g) {
  GGE_STATE_OR(0.12f);
  return s->Config.TrackWidth;
}
void vxGauge_SetShowFace(VX_WIDGET* g, bool on) {
  GGE_STATE_OR();
  s->Config.ShowFace = on;
  vxWidget_Invalidate(g);
}
bool vxGauge_GetShowFace(VX_WIDGET* g) {
  GGE_STATE_OR(false);
  return s->Config.ShowFace;
}
void vxGauge_SetCaption(VX_WIDGET* g, std::u16string_view text) {
  GGE_STATE_OR();
  // The text is copied, so the caller's buffer need not outlive the call.
  s->Config.Caption = text;
  vxWidget_Invalidate(g);
}
std::u16string vxGauge_GetCaption(VX_WIDGET* g) {
  GGE_STATE_OR({});
  return s->Config.Caption;
}
void vxGauge_SetPrefix(VX_WIDGET* g, std::u16string_view text) {
  GGE_STATE_OR();
  // Prefix and suffix appear only in the default value text; text from a format callback replaces
  // them as well.
  s->Config.Prefix = text;
  vxWidget_Invalidate(g);
}
std::u16string vxGauge_GetPrefix(VX_WIDGET* g) {
  GGE_STATE_OR({});
  return s->Config.Prefix;
}
void vxGauge_SetSuffix(VX_WIDGET* g, std::u16string_view text) {
  GGE_STATE_OR();
  s->Config.Suffix = text;
  vxWidget_Invalidate(g);
}
std::u16string vxGauge_GetSuffix(VX_WIDGET* g) {
  GGE_STATE_OR({});
  return s->Config.Suffix;
}
void vxGauge_SetValueTextPos(VX_WIDGET* g, int32_t p) {
  GGE_STATE_OR();
  if (p < 0 || p > 4) return;
  s->Config.ValueTextPos = p;
  vxWidget_Invalidate(g);
}
int32_t vxGauge_GetValueTextPos(VX_WIDGET* g) {
  GGE_STATE_OR(0);
  return s->Config.ValueTextPos;
}
void vxGauge_SetFont(VX_WIDGET* g, TTF_Font* font) {
  if (vxBasics_StoreFont(State(g), font)) vxWidget_Invalidate(g);
}
TTF_Font* vxGauge_GetFont(VX_WIDGET* g) {
  GGE_STATE_OR(nullptr);
  return s->Font;
}
void vxGauge_SetValueFont(VX_WIDGET* g, TTF_Font* font) {
  GGE_STATE_OR();
  // Only the pointer is stored and the gauge does not close the font, so the font must outlive its
  // use here.
  s->ValueFont = font;
  vxWidget_Invalidate(g);
}
TTF_Font* vxGauge_GetValueFont(VX_WIDGET* g) {
  GGE_STATE_OR(nullptr);
  return s->ValueFont;
}
void vxGauge_SetTooltipText(VX_WIDGET* g, std::u16string_view text) { vxBasics_SetTooltipText(State(g), text); }
std::u16string vxGauge_GetTooltipText(VX_WIDGET* g) { return vxBasics_GetTooltipText(State(g)); }
void vxGauge_GetColors(VX_WIDGET* g, VXGAUGE_COLORS* out) { vxBasics_GetColors(State(g), out); }
void vxGauge_SetClickCallback(VX_WIDGET* g, GGE_ClickCallbackSub cb) {
  GGE_STATE_OR();
  s->OnClick = cb;
}
void vxGauge_SetTooltipCallback(VX_WIDGET* g, GGE_TooltipCallbackFunc cb) { vxBasics_SetTooltipCallback(State(g), cb); }
void vxGauge_SetValueFormatCallback(VX_WIDGET* g, GGE_ValueFormatCallbackFunc cb) {
  GGE_STATE_OR();
  s->OnValueFormat = cb;
  // The callback is asked for the text at paint time, so a redraw shows its effect.
  vxWidget_Invalidate(g);
}
void vxGauge_SetPaintCallback(VX_WIDGET* g, GGE_PaintCallbackSub cb) {
  GGE_STATE_OR();
  vxBasics_SetPaintCallback(s, cb);
  vxWidget_Invalidate(g);
}
void vxGauge_SetMessageCallback(VX_WIDGET* g, GGE_MessageCallbackFunc cb) { vxBasics_SetMessageCallback(State(g), cb); }
int32_t vxGauge_AddTarget(VX_WIDGET* g, double value) {
  GGE_STATE_OR(-1);
  // The marker is added to all three vectors to keep the indices aligned, and starts at its goal,
  // so it does not animate in. Growing them may move their storage, which invalidates a spec made
  // earlier.
  s->Pointers.push_back(VXGAUGE_POINTER{VXGAUGE_PTR_MARKER, value, 0, 1.0f, true});
  s->Targets.push_back(value);
  s->Froms.push_back(value);
  s->PointerCount = static_cast<int32_t>(s->Pointers.size());
  vxWidget_Invalidate(g);
  // Index 0 is the main pointer, so the first marker added gets 1.
  return s->PointerCount - 1;
}
