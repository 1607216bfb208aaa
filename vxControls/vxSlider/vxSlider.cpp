// The slider's value model (rounding, ticks, snapping, stepping, positions,
// the value text) and its accessors.
#include "vxControls/vxSlider/vxSlider.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "vxControls/vxFormat/vxFormat.h"
#include "vxControls/vxSlider/vxSliderInternal.h"

namespace vxsl {

namespace {

// Keeps a slider's one or two values on a legal grid and converts them between numbers, track
// pixels and text. Setters store a setting, then bring both values back through Snap where the
// grid may have changed, and finally mark the layout stale or just repaint. The tick list is a
// cache shared by the snapping functions: a setter that alters what it depends on sets ticksDirty
// first, and RebuildTicks refills it on demand. Positions rely on trackStart and trackEnd from the
// last layout. Accessors reach the state through State and do nothing, or return a default, when
// it is null.
bool g_init = false;

// One role per colour slot, in the field order of VXSLIDER_COLORS, since the colours are written
// through a uint32_t pointer; reordering either side alone would swap colours.
constexpr uint8_t kRoles[kSliderColorSlots] = {
    VXROLE_Window,     VXROLE_FocusRing,      VXROLE_Track,   VXROLE_SurfaceDisabled, VXROLE_Accent,
    VXROLE_AccentHot,  VXROLE_BorderDisabled, VXROLE_Surface, VXROLE_SurfaceHot,      VXROLE_Selected,
    VXROLE_SurfaceDisabled, VXROLE_Accent,    VXROLE_AccentHot, VXROLE_BorderDisabled, VXROLE_Divider,
    VXROLE_BorderDisabled, VXROLE_TextDim,    VXROLE_TextDisabled,
};

// Bounds a range end may take: wide enough for any real scale, narrow enough
// that Max - Min stays finite.
constexpr double kLimit = 1e300;

uint32_t* Slots(VXSLIDER_STATE* s) { return reinterpret_cast<uint32_t*>(&s->colors); }

double Clamp(const VXSLIDER_STATE* s, double v) {
  // NaN would pass through std::clamp and every comparison after it.
  if (std::isnan(v)) return s->minimum;
  return std::clamp(v, s->minimum, s->maximum);
}

double Pow10(int32_t p) { return std::pow(10.0, p); }

// Snaps both values again after a grid change. In range mode the upper value gives way if they
// cross, so value must be snapped first.
void ReSnap(VXSLIDER_STATE* s) {
  s->value = Snap(s, s->value);
  s->upper = Snap(s, s->upper);
  if (s->mode == VXSL_MODE_RANGE && s->upper < s->value) s->upper = s->value;
  s->layoutDirty = true;
}

// For changes that can move or resize something; setters that alter looks only call
// vxWidget_Invalidate and keep the layout.
void Refresh(VXSLIDER_STATE* s) {
  s->layoutDirty = true;
  vxWidget_Invalidate(s->widget);
}

// Follows the theme's border width until the application sets its own. A negative theme width
// means none is given, and 2 is used.
void SyncBorder(VXSLIDER_STATE* s) {
  if (s->ownBorder) return;
  const VXTHEME_SHAPE shape = vxWidget_Shape(s->widget);
  s->borderThickness = shape.BorderWidth >= 0 ? shape.BorderWidth : 2;
  vxWidget_Invalidate(s->widget);
}

// NaN and negatives become 0, which for step, tick frequency and the change amounts means "not
// set".
double NonNegative(double v) { return std::isnan(v) || v < 0 ? 0.0 : std::min(v, kLimit); }

}  // namespace

VXSLIDER_STATE* State(VX_WIDGET* node) { return vxWidget_StateOf<VXSLIDER_STATE>(node, vxSlider_Handler); }

int32_t Px(VXSLIDER_STATE* s, int32_t designUnits) { return vxControl_Scale(s->widget, designUnits); }

TTF_Font* Font(VXSLIDER_STATE* s) { return vxControl_Font(s->widget, s->font); }

// Removes binary noise while keeping six digits more than are displayed. With 0 decimal places k
// is 1e6, so 0.30000000000000004 becomes 0.3.
double Round(const VXSLIDER_STATE* s, double v) {
  const int32_t p = std::clamp(s->decimalPlaces + 6, 0, 15);
  const double k = Pow10(p);
  const double scaled = v * k;
  // Beyond 2^52 a double has no fraction left to round.
  if (!std::isfinite(scaled) || std::fabs(scaled) >= 4503599627370496.0) return v;
  // Halves go away from zero on both sides, so a value and its negative round to mirrored results.
  return v >= 0 ? std::floor(scaled + 0.5) / k : -std::floor(0.5 - scaled) / k;
}

// The tolerance for treating two values as equal: a quarter step, so 0.25 for step 1, or a tiny
// share of the range when there is no step. The 1e-12 keeps it above zero for an empty range.
double Eps(const VXSLIDER_STATE* s) {
  return s->step > 0 ? 0.25 * s->step : (s->maximum - s->minimum) * 1e-9 + 1e-12;
}

bool Differ(const VXSLIDER_STATE* s, double a, double b) { return std::fabs(a - b) > Eps(s); }

void RebuildTicks(VXSLIDER_STATE* s) {
  if (!s->ticksDirty) return;
  // Cleared before the early return, so a range that yields no ticks is also remembered and not
  // worked out again.
  s->ticksDirty = false;
  s->ticks.clear();
  const double f = s->tickFrequency, lo = s->minimum, hi = s->maximum;
  // Without a positive frequency, with an empty range or with more than 10000 intervals the list
  // stays empty, and the snapping functions then fall back to the step.
  if (!(f > 0) || !(lo < hi) || (hi - lo) / f > 10000) return;
  const double c = (hi - lo) * 1e-9 + 1e-12;
  for (int32_t k = 0;; ++k) {
    // Multiplying by k instead of adding f repeatedly keeps rounding errors from building up along
    // the scale.
    const double v = Round(s, lo + k * f);
    // Stops just short of the maximum, because hi is appended below and a nearly equal tick would
    // double it.
    if (!(v < hi - c)) break;
    s->ticks.push_back(v);
  }
  // The maximum is a tick even when the frequency does not divide the range: 0 to 10 by 4 gives 0,
  // 4, 8, 10.
  s->ticks.push_back(hi);
}

// Nearest legal value. Ticks win over the step when snapping to them is on; the result lies within
// the range in either case.
double Snap(VXSLIDER_STATE* s, double v) {
  v = Clamp(s, v);
  RebuildTicks(s);
  if (s->snapToTicks && !s->ticks.empty()) {
    double best = s->ticks[0];
    for (double t : s->ticks)
      if (std::fabs(t - v) < std::fabs(best - v)) best = t;
    // The strict comparison above keeps the lower tick on a tie: with ticks 0 and 10, 5 gives 0.
    return best;
  }
  double result = v;
  if (s->step > 0) {
    const double q = (v - s->minimum) / s->step;
    const double n = q >= 0 ? std::floor(q + 0.5) : -std::floor(0.5 - q);
    const double g = std::clamp(s->minimum + n * s->step, s->minimum, s->maximum);
    // The maximum is legal even when it is off the step grid. With 0 to 10 by 3, 9.6 has grid
    // value 9 but is nearer to 10, so it gives 10; 9.5 is a tie and stays at 9.
    result = std::fabs(s->maximum - v) < std::fabs(g - v) ? s->maximum : g;
  }
  return Clamp(s, Round(s, result));
}

// Largest legal value not above v, except that v within the tolerance of the maximum counts as the
// maximum.
double FloorSnap(VXSLIDER_STATE* s, double v) {
  const double eps = Eps(s);
  if (v >= s->maximum - eps) return s->maximum;
  if (v <= s->minimum) return s->minimum;
  RebuildTicks(s);
  if (s->snapToTicks && !s->ticks.empty()) {
    double r = s->minimum;
    // Ticks are in ascending order, so the last match is the largest one.
    for (double t : s->ticks)
      if (t <= v + eps) r = t;
    return r;
  }
  // The 1e-9 guards against quotients that fall just short: 0.3 / 0.1 is 2.9999999999999996 and
  // would otherwise floor to 2.
  if (s->step > 0) return Clamp(s, Round(s, s->minimum + std::floor((v - s->minimum) / s->step + 1e-9) * s->step));
  return Round(s, v);
}

// Mirror of FloorSnap: smallest legal value not below v, with v close to the minimum counting as
// the minimum.
double CeilSnap(VXSLIDER_STATE* s, double v) {
  const double eps = Eps(s);
  if (v <= s->minimum + eps) return s->minimum;
  if (v >= s->maximum) return s->maximum;
  RebuildTicks(s);
  if (s->snapToTicks && !s->ticks.empty()) {
    for (double t : s->ticks)
      if (t >= v - eps) return t;
    return s->maximum;
  }
  // Here the 1e-9 is subtracted, so a quotient of 3.0000000001 gives 3 and not 4.
  if (s->step > 0) return Clamp(s, Round(s, s->minimum + std::ceil((v - s->minimum) / s->step - 1e-9) * s->step));
  return Round(s, v);
}

// Moves from current towards target and lands on a legal value. If target is too close to reach
// the next tick or step, it still moves one, so a small change never leaves the thumb stuck.
double StepFrom(VXSLIDER_STATE* s, double target, double current) {
  if (std::isnan(target) || target == current) return current;
  const bool up = target > current;
  const double eps = Eps(s);
  // Already at the end in the direction of travel, so there is nowhere to go.
  if ((up && std::fabs(current - s->maximum) <= eps) || (!up && std::fabs(current - s->minimum) <= eps))
    return current;
  const double g = Clamp(s, target);
  RebuildTicks(s);
  double r = g;
  if (s->snapToTicks && !s->ticks.empty()) {
    r = current;
    if (up) {
      bool found = false;
      // Searching from the top finds the farthest tick up to the target. With ticks every 25,
      // current 25 and target 60 gives 50.
      for (auto it = s->ticks.rbegin(); it != s->ticks.rend(); ++it)
        if (*it <= g && *it > current + eps) {
          r = *it;
          found = true;
          break;
        }
      // No tick lies between current and target, so take the next one up: from 25 with target 30
      // this gives 50.
      if (!found)
        for (double t : s->ticks)
          if (t > current + eps) {
            r = t;
            break;
          }
    } else {
      bool found = false;
      // Going down, the ascending search meets the farthest tick first: from 75 with target 40 it
      // stops at 50.
      for (double t : s->ticks)
        if (t >= g && t < current - eps) {
          r = t;
          found = true;
          break;
        }
      // Same fallback downwards: from 75 with target 70 the nearest lower tick, 50, is taken.
      if (!found)
        for (auto it = s->ticks.rbegin(); it != s->ticks.rend(); ++it)
          if (*it < current - eps) {
            r = *it;
            break;
          }
    }
    return Clamp(s, Round(s, r));
  }
  if (s->step > 0) {
    const double q = (g - s->minimum) / s->step;
    // Rounds back towards the start so the move does not overshoot: with step 3 from 0, target 8
    // gives 6, and from 9 down to target 4 also gives 6.
    const double n = up ? std::floor(q + 1e-9) : std::ceil(q - 1e-9);
    // Reaching the maximum must be tested apart, since with 0 to 10 by 3 the grid alone would stop
    // at 9.
    if (up && g >= s->maximum) {
      r = s->maximum;
    } else {
      r = std::clamp(s->minimum + n * s->step, s->minimum, s->maximum);
      // The target rounded back to where the move began, so go one step further: step 3, current
      // 3, target 4 gives 3 at first, then 6.
      if (!Differ(s, r, current)) {
        r = std::clamp(s->minimum + (up ? n + 1 : n - 1) * s->step, s->minimum, s->maximum);
        if (up && r < current) r = s->maximum;
      }
    }
  }
  return Clamp(s, Round(s, r));
}

// Falls back from the set amount to the step, then to a hundredth of the range, which is 1 for 0
// to 100.
double SmallStep(const VXSLIDER_STATE* s) {
  if (s->smallChange > 0) return s->smallChange;
  if (s->step > 0) return s->step;
  return (s->maximum - s->minimum) / 100;
}

double PageStep(const VXSLIDER_STATE* s) { return s->largeChange > 0 ? s->largeChange : SmallStep(s); }

// True when the maximum sits at trackStart. A vertical slider flips by default because y grows
// downwards, and reversed undoes that.
bool Flipped(const VXSLIDER_STATE* s) { return s->reversed != (s->orientation == VXSL_VERTICAL); }

// Pixel centre for a value on the track. For 0 to 100 on a track from 10 to 110, 25 gives 35, or
// 85 when flipped.
int32_t PositionOf(const VXSLIDER_STATE* s, double v) {
  // An empty range would divide by zero, so its value is placed at the minimum's end.
  double f = s->minimum < s->maximum ? (v - s->minimum) / (s->maximum - s->minimum) : 0.0;
  if (std::isnan(f)) f = 0;
  f = std::clamp(f, 0.0, 1.0);
  const double span = static_cast<double>(s->trackEnd - s->trackStart) * f;
  const int32_t o = static_cast<int32_t>(span >= 0 ? std::floor(span + 0.5) : -std::floor(0.5 - span));
  return Flipped(s) ? s->trackEnd - o : s->trackStart + o;
}

// Inverse of PositionOf, but snapped, so a pixel maps to the nearest legal value and positions
// beyond the track give its ends.
double ValueAt(VXSLIDER_STATE* s, int32_t q) {
  const int32_t span = s->trackEnd - s->trackStart;
  // A track without length cannot tell values apart, so the current value stands.
  if (span < 1) return s->value;
  double f = Flipped(s) ? static_cast<double>(s->trackEnd - q) / span : static_cast<double>(q - s->trackStart) / span;
  f = std::clamp(f, 0.0, 1.0);
  return Snap(s, s->minimum + f * (s->maximum - s->minimum));
}

double ThumbValue(const VXSLIDER_STATE* s, int32_t thumb) { return thumb == 1 ? s->upper : s->value; }

void Dirty(VXSLIDER_STATE* s) { Refresh(s); }

}  // namespace vxsl

using namespace vxsl;

std::u16string vxSlider_DefaultValueText(double v, int32_t decimalPlaces) {
  const int32_t d = std::max(decimalPlaces, 0);
  if (std::isnan(v)) return u"NaN";
  // Works on the magnitude; the sign is added later, once it is known whether any digit is left.
  std::string digits = vxFormat_RoundedDigits(std::fabs(v), d);
  if (digits.empty()) {
    // Past 64 bits (or an infinity): the C library writes it.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", d, std::fabs(v));
    digits = std::isinf(v) ? "inf" : buf;
  }
  // Prevents a negative zero: -0.001 with 2 places has the digits 0.00 and is shown without a
  // minus.
  const bool zero = digits.find_first_not_of("0.") == std::string::npos;
  std::u16string out;
  if (v < 0 && !zero) out += u'-';
  for (char c : digits) out += static_cast<char16_t>(c);
  return out;
}

std::u16string vxSlider_FormatValue(VX_WIDGET* sl, double value, int32_t where) {
  VXSLIDER_STATE* s = State(sl);
  if (!s) return std::u16string();
  if (s->onFormatValue) {
    // An empty result from the callback means "no opinion" and selects the default text, so a
    // callback can handle only some values.
    std::u16string t = s->onFormatValue(sl, value, where);
    if (!t.empty()) return t;
  }
  return vxSlider_DefaultValueText(value, s->decimalPlaces);
}

VXSLIDER_COLORS vxSlider_ThemeColors(const VXTHEME_COLORS* theme) {
  VXSLIDER_COLORS c{};
  vxControl_FillColors(theme, kRoles, kSliderColorSlots, reinterpret_cast<uint32_t*>(&c));
  return c;
}

VX_WIDGET* vxSlider_Create(VX_WIDGET* parent, int32_t id) {
  if (!parent) return nullptr;
  vxSlider_InitModule();
  // Value-initialised, so settings not assigned below start at zero, false or null, such as mode,
  // decimalPlaces and snapToTicks.
  auto* s = new VXSLIDER_STATE{};
  vxBasics_Init(s);
  vxTooltip_InitSlot(&s->valueTip);
  // Scales through the parent because the slider's own widget does not exist yet.
  auto px = [&](int32_t dp) { return vxControl_Scale(parent, dp); };
  s->id = id;
  s->maximum = 100;
  s->upper = 100;
  s->step = 1;
  s->smallChange = 1;
  s->largeChange = 10;
  s->ticksDirty = true;
  s->labelEvery = 1;
  s->enabled = true;
  s->showValueTip = VXSL_TIP_DRAG;
  s->repeatDelay = 400;
  s->repeatInterval = 80;
  // -1 means none, because 0 and 1 are thumb indices.
  s->dragKind = -1;
  s->hotThumb = -1;
  s->trackSize = px(4);
  s->thumbAlong = s->thumbAcross = px(16);
  s->borderThickness = 2;
  s->focusGap = px(3);
  s->focusThickness = 1;
  s->tickLength = px(4);
  s->tickGap = px(2);
  s->labelGap = px(2);
  s->layoutDirty = true;
  VX_WIDGET* node = vxWidget_Create(parent, id, vxSlider_Handler, s);
  if (!node) {
    // No widget took the state, so it is freed here.
    delete s;
    return nullptr;
  }
  // Must be set before SyncBorder, which reads the theme shape and invalidates through it.
  s->widget = node;
  node->tabStop = 1;
  vxControl_CreateColors(node, kRoles, kSliderColorSlots, Slots(s), "Slider");
  vxTooltip_Attach(&s->basics.tooltip, node, vxBasics_TooltipProc<VXSLIDER_STATE, State>);
  SyncBorder(s);
  return node;
}

void vxSlider_InitModule() {
  // Runs for every slider created; BeginInit uses g_init to decide whether the set-up still has to
  // be done.
  if (!vxControl_BeginInit(&g_init)) return;
  vxTooltip_InitModule();
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}

// ---- Accessors ------------------------------------------------------------------

#define SL_STATE_OR(value) \
  VXSLIDER_STATE* s = State(sl); \
  if (!s) return value

double vxSlider_GetValue(VX_WIDGET* sl) {
  // The macro declares s and returns the given value if there is no slider state; with an empty
  // argument it is a plain return for void functions.
  SL_STATE_OR(0.0);
  return s->value;
}

void vxSlider_SetValue(VX_WIDGET* sl, double v) {
  SL_STATE_OR();
  s->value = Snap(s, v);
  // The thumb being set pushes the other one along: with 30 and 50, setting 70 gives 70 and 70.
  if (s->mode == VXSL_MODE_RANGE && s->value > s->upper) s->upper = s->value;
  Refresh(s);
  UpdateTip(s);
}

double vxSlider_GetUpperValue(VX_WIDGET* sl) {
  SL_STATE_OR(0.0);
  return s->upper;
}

void vxSlider_SetUpperValue(VX_WIDGET* sl, double v) {
  SL_STATE_OR();
  s->upper = Snap(s, v);
  // Pushes the other way than ReSnap: here the caller asked for the upper value, so the lower one
  // gives way.
  if (s->mode == VXSL_MODE_RANGE && s->upper < s->value) s->value = s->upper;
  Refresh(s);
  UpdateTip(s);
}

int32_t vxSlider_GetMode(VX_WIDGET* sl) {
  SL_STATE_OR(0);
  return s->mode;
}

void vxSlider_SetMode(VX_WIDGET* sl, int32_t mode) {
  SL_STATE_OR();
  if (mode < 0 || mode >= 2) return;
  s->mode = mode;
  s->keyboardThumb = 0;
  ReSnap(s);
  Refresh(s);
  UpdateTip(s);
}

double vxSlider_GetMinDistance(VX_WIDGET* sl) {
  SL_STATE_OR(0.0);
  return s->minDistance;
}

void vxSlider_SetMinDistance(VX_WIDGET* sl, double d) {
  SL_STATE_OR();
  s->minDistance = NonNegative(d);
}

bool vxSlider_GetAllowRangeDrag(VX_WIDGET* sl) {
  SL_STATE_OR(false);
  return s->allowRangeDrag;
}

void vxSlider_SetAllowRangeDrag(VX_WIDGET* sl, bool on) {
  SL_STATE_OR();
  s->allowRangeDrag = on;
}

void vxSlider_SetRange(VX_WIDGET* sl, double lo, double hi) {
  SL_STATE_OR();
  // NaN keeps the present end, so one end can be changed alone. Ends given in the wrong order are
  // swapped below: 100 and 0 become 0 to 100.
  if (std::isnan(lo)) lo = s->minimum;
  if (std::isnan(hi)) hi = s->maximum;
  lo = std::clamp(lo, -kLimit, kLimit);
  hi = std::clamp(hi, -kLimit, kLimit);
  s->minimum = std::min(lo, hi);
  s->maximum = std::max(lo, hi);
  // Must come before ReSnap, which would otherwise snap to the ticks of the old range.
  s->ticksDirty = true;
  ReSnap(s);
  Refresh(s);
}
void vxSlider_GetRange(VX_WIDGET* sl, double* min, double* max) {
  const auto* s = State(sl);
  if (min) *min = s ? s->minimum : 0.0;
  if (max) *max = s ? s->maximum : 0.0;
}

double vxSlider_GetMin(VX_WIDGET* sl) {
  SL_STATE_OR(0.0);
  return s->minimum;
}

double vxSlider_GetMax(VX_WIDGET* sl) {
  SL_STATE_OR(0.0);
  return s->maximum;
}

double vxSlider_GetStep(VX_WIDGET* sl) {
  SL_STATE_OR(0.0);
  return s->step;
}

void vxSlider_SetStep(VX_WIDGET* sl, double step) {
  SL_STATE_OR();
  s->step = NonNegative(step);
  ReSnap(s);
  Refresh(s);
}

double vxSlider_GetSmallChange(VX_WIDGET* sl) {
  SL_STATE_OR(0.0);
  return s->smallChange;
}

void vxSlider_SetSmallChange(VX_WIDGET* sl, double c) {
  SL_STATE_OR();
  s->smallChange = NonNegative(c);
}

double vxSlider_GetLargeChange(VX_WIDGET* sl) {
  SL_STATE_OR(0.0);
  return s->largeChange;
}

void vxSlider_SetLargeChange(VX_WIDGET* sl, double c) {
  SL_STATE_OR();
  s->largeChange = NonNegative(c);
}

int32_t vxSlider_GetDecimalPlaces(VX_WIDGET* sl) {
  SL_STATE_OR(0);
  return s->decimalPlaces;
}

void vxSlider_SetDecimalPlaces(VX_WIDGET* sl, int32_t places) {
  SL_STATE_OR();
  s->decimalPlaces = std::clamp(places, 0, 9);
  // Tick values are rounded with decimalPlaces, so the cached list depends on it too.
  s->ticksDirty = true;
  ReSnap(s);
  Refresh(s);
}

double vxSlider_GetTickFrequency(VX_WIDGET* sl) {
  SL_STATE_OR(0.0);
  return s->tickFrequency;
}

void vxSlider_SetTickFrequency(VX_WIDGET* sl, double f) {
  SL_STATE_OR();
  s->tickFrequency = NonNegative(f);
  s->ticksDirty = true;
  // Tick positions affect the values only while snapping to them is on.
  if (s->snapToTicks) ReSnap(s);
  Refresh(s);
}

bool vxSlider_GetSnapToTicks(VX_WIDGET* sl) {
  SL_STATE_OR(false);
  return s->snapToTicks;
}

void vxSlider_SetSnapToTicks(VX_WIDGET* sl, bool on) {
  SL_STATE_OR();
  s->snapToTicks = on;
  ReSnap(s);
  Refresh(s);
}

// Generates a getter and setter for a setting with values from 0 to limit - 1. Other values are
// ignored, not clamped, and the after statement runs only when a value was stored.
#define SL_ENUM(Name, field, limit, after)   \
  int32_t vxSlider_Get##Name(VX_WIDGET* sl) { \
    SL_STATE_OR(0);                           \
    return s->field;                          \
  }                                           \
  void vxSlider_Set##Name(VX_WIDGET* sl, int32_t v) { \
    SL_STATE_OR();                            \
    if (v < 0 || v >= (limit)) return;        \
    s->field = v;                             \
    after;                                    \
  }

// The last argument is the least each setting needs: a new layout, a repaint, a tip update or
// nothing. A new wheel mode drops the collected remainder, so it cannot count towards the first
// step in that mode.
SL_ENUM(TickPlacement, tickPlacement, 4, Refresh(s))
SL_ENUM(Orientation, orientation, 2, Refresh(s))
SL_ENUM(TrackClick, trackClick, 2, (void)0)
SL_ENUM(FillMode, fillMode, 3, Refresh(s))
SL_ENUM(ThumbShape, thumbShape, 2, vxWidget_Invalidate(sl))
SL_ENUM(ShowValueTip, showValueTip, 3, UpdateTip(s))
SL_ENUM(WheelMode, wheelMode, 3, s->wheelRemainder = 0)

bool vxSlider_GetShowTickLabels(VX_WIDGET* sl) {
  SL_STATE_OR(false);
  return s->showTickLabels;
}

void vxSlider_SetShowTickLabels(VX_WIDGET* sl, bool on) {
  SL_STATE_OR();
  s->showTickLabels = on;
  Refresh(s);
}

int32_t vxSlider_GetLabelEvery(VX_WIDGET* sl) {
  SL_STATE_OR(1);
  return s->labelEvery;
}

void vxSlider_SetLabelEvery(VX_WIDGET* sl, int32_t every) {
  SL_STATE_OR();
  // Zero and negative values become 1, which keeps the interval positive.
  s->labelEvery = every < 2 ? 1 : every;
  Refresh(s);
}

bool vxSlider_GetReversed(VX_WIDGET* sl) {
  SL_STATE_OR(false);
  return s->reversed;
}

void vxSlider_SetReversed(VX_WIDGET* sl, bool on) {
  SL_STATE_OR();
  s->reversed = on;
  Refresh(s);
}

double vxSlider_GetFillOrigin(VX_WIDGET* sl) {
  SL_STATE_OR(0.0);
  return s->fillOrigin;
}

void vxSlider_SetFillOrigin(VX_WIDGET* sl, double origin) {
  SL_STATE_OR();
  s->fillOrigin = std::isnan(origin) ? 0.0 : std::clamp(origin, -kLimit, kLimit);
  Refresh(s);
}

bool vxSlider_GetReadOnly(VX_WIDGET* sl) {
  SL_STATE_OR(false);
  return s->readOnly;
}

void vxSlider_SetReadOnly(VX_WIDGET* sl, bool on) {
  SL_STATE_OR();
  s->readOnly = on;
  vxWidget_Invalidate(sl);
}

void vxSlider_SetAutoRepeat(VX_WIDGET* sl, int32_t delayMs, int32_t intervalMs) {
  SL_STATE_OR();
  // Both times are at least 1 ms, so a repeat timer is not given zero or a negative time.
  s->repeatDelay = delayMs < 2 ? 1 : delayMs;
  s->repeatInterval = intervalMs < 2 ? 1 : intervalMs;
}

int32_t vxSlider_GetTrackSize(VX_WIDGET* sl) {
  SL_STATE_OR(0);
  return s->trackSize;
}

void vxSlider_SetTrackSize(VX_WIDGET* sl, int32_t px) {
  SL_STATE_OR();
  s->trackSize = px < 2 ? 1 : px;
  Refresh(s);
}

void vxSlider_SetThumbSize(VX_WIDGET* sl, int32_t along, int32_t across) {
  SL_STATE_OR();
  s->thumbAlong = along < 2 ? 1 : along;
  s->thumbAcross = across < 2 ? 1 : across;
  Refresh(s);
}
void vxSlider_GetThumbSize(VX_WIDGET* sl, int32_t* along, int32_t* across) {
  const auto* s = State(sl);
  if (along) *along = s ? s->thumbAlong : 0;
  if (across) *across = s ? s->thumbAcross : 0;
}

void vxSlider_SetTickSize(VX_WIDGET* sl, int32_t length, int32_t gap, int32_t labelGap) {
  SL_STATE_OR();
  s->tickLength = length < 2 ? 1 : length;
  s->tickGap = std::max(0, gap);
  s->labelGap = std::max(0, labelGap);
  Refresh(s);
}
void vxSlider_GetTickSize(VX_WIDGET* sl, int32_t* length, int32_t* gap, int32_t* labelGap) {
  const auto* s = State(sl);
  if (length) *length = s ? s->tickLength : 0;
  if (gap) *gap = s ? s->tickGap : 0;
  if (labelGap) *labelGap = s ? s->labelGap : 0;
}

int32_t vxSlider_GetBorderThickness(VX_WIDGET* sl) {
  SL_STATE_OR(0);
  return s->borderThickness;
}

void vxSlider_SetBorderThickness(VX_WIDGET* sl, int32_t px) {
  SL_STATE_OR();
  s->borderThickness = std::max(0, px);
  // From now on SyncBorder leaves the thickness alone, so a theme change does not overwrite it.
  s->ownBorder = true;
  vxWidget_Invalidate(sl);
}

void vxSlider_SetFocusRing(VX_WIDGET* sl, int32_t gap, int32_t thickness) {
  VXSLIDER_STATE* s = State(sl);
  if (vxBasics_StoreFocusRing(s, gap, thickness)) Refresh(s);
}
void vxSlider_GetFocusRing(VX_WIDGET* sl, int32_t* gap, int32_t* thickness) {
  vxBasics_GetFocusRing(State(sl), gap, thickness);
}

TTF_Font* vxSlider_GetFont(VX_WIDGET* sl) {
  SL_STATE_OR(nullptr);
  return s->font;
}

void vxSlider_SetFont(VX_WIDGET* sl, TTF_Font* font) {
  VXSLIDER_STATE* s = State(sl);
  if (vxBasics_StoreFont(s, font)) Refresh(s);
}

std::u16string vxSlider_GetTooltipText(VX_WIDGET* sl) { return vxBasics_GetTooltipText(State(sl)); }

void vxSlider_SetTooltipText(VX_WIDGET* sl, std::u16string_view text) { vxBasics_SetTooltipText(State(sl), text); }

void vxSlider_SetHoverTime(VX_WIDGET* sl, int32_t ms) { vxBasics_SetTooltipTime(State(sl), VX_TIPTIME_HOVER, ms); }
int32_t vxSlider_GetHoverTime(VX_WIDGET* sl) { return vxBasics_GetTooltipTime(State(sl), VX_TIPTIME_HOVER); }
void vxSlider_SetAutoPopTime(VX_WIDGET* sl, int32_t ms) { vxBasics_SetTooltipTime(State(sl), VX_TIPTIME_AUTOPOP, ms); }
int32_t vxSlider_GetAutoPopTime(VX_WIDGET* sl) { return vxBasics_GetTooltipTime(State(sl), VX_TIPTIME_AUTOPOP); }
void vxSlider_SetReshowTime(VX_WIDGET* sl, int32_t ms) { vxBasics_SetTooltipTime(State(sl), VX_TIPTIME_RESHOW, ms); }
int32_t vxSlider_GetReshowTime(VX_WIDGET* sl) { return vxBasics_GetTooltipTime(State(sl), VX_TIPTIME_RESHOW); }

void vxSlider_GetColors(VX_WIDGET* sl, VXSLIDER_COLORS* out) { vxBasics_GetColors(State(sl), out); }

void vxSlider_SetValueChangedCallback(VX_WIDGET* sl, SL_ValueCallbackSub cb) {
  SL_STATE_OR();
  s->onValueChanged = cb;
}
void vxSlider_SetValueCommittedCallback(VX_WIDGET* sl, SL_ValueCallbackSub cb) {
  SL_STATE_OR();
  s->onValueCommitted = cb;
}
void vxSlider_SetFormatValueCallback(VX_WIDGET* sl, SL_FormatValueFunc cb) {
  SL_STATE_OR();
  s->onFormatValue = cb;
  // Label texts may change in size with the new callback, so a repaint alone would not do.
  Refresh(s);
}
void vxSlider_SetPaintCallback(VX_WIDGET* sl, SL_PaintCallbackSub cb) { vxBasics_SetPaintCallback(State(sl), cb); }
void vxSlider_SetMessageCallback(VX_WIDGET* sl, SL_MessageCallbackFunc cb) { vxBasics_SetMessageCallback(State(sl), cb); }

std::vector<double> vxSlider_GetTicks(VX_WIDGET* sl) {
  SL_STATE_OR(std::vector<double>());
  // The list may still be stale after a setter. The caller receives a copy, so changing it does
  // not affect snapping.
  RebuildTicks(s);
  return s->ticks;
}

void vxSlider_GetLayout(VX_WIDGET* sl, int32_t* trackStart, int32_t* trackEnd, VXRECT* rects) {
  SL_STATE_OR();
  // Setters only mark the layout stale, so it is brought up to date before the positions are read.
  EnsureLayout(s);
  if (trackStart) *trackStart = s->trackStart;
  if (trackEnd) *trackEnd = s->trackEnd;
  // The array behind rects must have room for SL_R_COUNT entries; a null pointer skips it.
  if (rects) std::copy(s->rects, s->rects + SL_R_COUNT, rects);
}

namespace vxsl {

// Theme and scale, shared with the handler.
void ThemeChanged(VXSLIDER_STATE* s) {
  SyncBorder(s);
  const VXTHEME_COLORS theme = vxWidget_Theme(s->widget);
  vxControl_ThemeColors(s->widget, &theme, kRoles, kSliderColorSlots, Slots(s), "Slider");
  vxWidget_Invalidate(s->widget);
}

}  // namespace vxsl
