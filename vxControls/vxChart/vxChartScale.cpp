// Chart value axes (tidy steps of 1, 2 or 5 times a power of ten), stacking,
// the number texts the chart shows, and values to pixels.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/text.h"
#include "vxControls/vxChart/vxChartInternal.h"
#include "vxControls/vxPaint/vxPaint.h"

namespace {

// Upper bound for one tick list, so that a tiny step over a wide range can't fill the memory or
// the axis.
constexpr int32_t kMaxTicks = 1000;

// Magnitudes whose whole part an int64 still holds.
constexpr double kInt64Limit = 9.2e18;

// Extent of the data as found, before it is rounded out to whole steps.
struct Range {
  double lo, hi;
};

// Gives a range without width some room, since a step can't be derived from a span of zero: 50
// becomes 45 to 55, and a value next to zero becomes -1 to 1.
Range Widen(Range r) {
  if (r.lo >= r.hi) {
    if (std::fabs(r.lo) < 1e-7) return {-1, 1};
    const double d = std::fabs(r.lo) * 0.1;
    return {r.lo - d, r.hi + d};
  }
  return r;
}

struct Axis {
  double min, max, step;
};

// Rounds both ends outwards to multiples of the step. Data from 3 to 47 with a hint of 5 ticks
// gives a raw step of 8.8, a tidy step of 10 and an axis from 0 to 50.
Axis Automatic(const VXCHART_STATE* s, Range r) {
  r = Widen(r);
  const double step = vxChart_NiceStep(s, r.lo, r.hi);
  double min = std::floor(r.lo / step) * step;
  // A ceiling written with floor: 47 / 10 gives -floor(-4.7) = 5.
  double max = -std::floor(-r.hi / step) * step;
  if (min >= max) max = min + step;
  return {min, max, step};
}

// Keeps the caller's ends as they are and derives just the step, so ticks count from lo and need
// not be multiples of the step. An upper end that isn't above the lower one becomes lo + 1.
Axis Manual(const VXCHART_STATE* s, double lo, double hi) {
  const double min = lo, max = lo < hi ? hi : lo + 1;
  const Range w = Widen({min, max});
  return {min, max, vxChart_NiceStep(s, w.lo, w.hi)};
}

// Smallest and largest value of the visible series' points (the price kinds
// take High and Low); false when there is no point.
bool ValueExtent(const VXCHART_STATE* s, Range* r) {
  bool any = false;
  const bool price = s->ChartType == VXCHART_TYPE_HLOC || s->ChartType == VXCHART_TYPE_CANDLESTICK;
  auto take = [&](double v) {
    if (std::isnan(v)) return;
    // The first number sets both ends. Without one the caller's range is left untouched.
    if (!any) r->lo = r->hi = v, any = true;
    else r->lo = std::min(r->lo, v), r->hi = std::max(r->hi, v);
  };
  for (const VXCHART_SERIES& se : s->Series) {
    if (!se.Visible) continue;
    for (const VXCHART_POINT& p : se.Points) {
      if (price) {
        take(p.High);
        take(p.Low);
      } else {
        take(p.Value);
      }
    }
  }
  return any;
}

// Works out one axis of a combined chart, 0 for the primary and 1 for the secondary, from the
// visible series assigned to it. It fills the matching set of axis fields.
void Combination(VXCHART_STATE* s, int32_t axis) {
  Range r{0, 1};
  bool any = false, zero = false, taken = false;
  for (const VXCHART_SERIES& se : s->Series) {
    if (!se.Visible || se.Axis != axis) continue;
    taken = true;
    // Columns and areas need the zero line on their axis, so data from 20 to 80 is scaled from 0
    // to 80; with lines alone the axis may start higher.
    if (se.Kind == CHT_SERIES_COLUMN || se.Kind == CHT_SERIES_AREA) zero = true;
    for (const VXCHART_POINT& p : se.Points) {
      if (std::isnan(p.Value)) continue;
      if (!any) r.lo = r.hi = p.Value, any = true;
      else r.lo = std::min(r.lo, p.Value), r.hi = std::max(r.hi, p.Value);
    }
  }
  // Set as soon as a visible series uses the axis, even one without points. ValueToY2 relies on
  // this flag to choose its range.
  if (axis == 1 && taken) s->HasSecondary = true;
  if (!any) r = {0, 1};
  if (zero) r.lo = std::min(r.lo, 0.0), r.hi = std::max(r.hi, 0.0);
  const bool automatic = axis == 0 ? s->AutoScale : s->SecondaryAutoScale;
  const Axis a = automatic ? Automatic(s, r) : axis == 0 ? Manual(s, s->ValueLo, s->ValueHi) : Manual(s, s->Y2Lo, s->Y2Hi);
  // -1 asks for as many decimals as the step needs.
  const int32_t dec = s->Decimals != -1 ? s->Decimals : vxChart_AutoDecimals(a.step);
  if (axis == 0) s->AxisMin = a.min, s->AxisMax = a.max, s->AxisStep = a.step, s->AxisDecimals = dec;
  else s->Y2Min = a.min, s->Y2Max = a.max, s->Y2Step = a.step, s->Y2Decimals = dec;
}

// Pixel arithmetic from doubles, never beyond the int32 range; NaN gives 0.
int32_t FloorPx(double x) {
  // Clamping lets NaN through, and casting NaN to an integer is undefined, so it is caught first.
  if (std::isnan(x)) return 0;
  // The limit of 1e9 also leaves room for adding a plot edge to the result without overflow.
  return static_cast<int32_t>(std::floor(std::clamp(x, -1e9, 1e9)));
}

}  // namespace

bool vxChart_IsStackable(int32_t type) {
  return type == VXCHART_TYPE_COLUMN || type == VXCHART_TYPE_AREA || type == VXCHART_TYPE_BAR;
}
bool vxChart_IsPie(int32_t type) { return type == VXCHART_TYPE_PIE || type == VXCHART_TYPE_DONUT; }
bool vxChart_IsXY(int32_t type) { return type == VXCHART_TYPE_SCATTER || type == VXCHART_TYPE_BUBBLE; }

// The longest visible series sets the number of stacking positions; Scale and Stack both loop up
// to it and skip shorter series per position.
int32_t vxChart_MaxVisiblePoints(const VXCHART_STATE* s) {
  size_t n = 0;
  for (const VXCHART_SERIES& se : s->Series)
    if (se.Visible) n = std::max(n, se.Points.size());
  return static_cast<int32_t>(std::min<size_t>(n, 0x7FFFFFFF));
}

// Works on the magnitude and adds the sign last, so halves round away from zero. 1234.5 with two
// decimals is scaled to 123450, split into 1234 and 50, and written as 1,234.50 with thousands on.
std::u16string vxChart_FormatNumber(double x, int32_t decimals, bool thousands) {
  const int32_t d = std::clamp(decimals, 0, 8);
  double p10 = 1;
  for (int32_t i = 0; i < d; ++i) p10 *= 10;
  const double scaled = std::floor(std::fabs(x) * p10 + 0.5);
  std::string whole, frac;
  bool zero = false;
  if (!std::isfinite(scaled) || scaled >= kInt64Limit) {
    // Beyond whole-number arithmetic the C library writes the digits.
    char buf[400];
    // The largest double has 309 digits before the point, so with up to 8 decimals the text fits
    // the buffer.
    std::snprintf(buf, sizeof buf, "%.*f", d, std::fabs(x));
    std::string t = buf;
    const size_t dot = t.find('.');
    whole = t.substr(0, dot);
    if (dot != std::string::npos) frac = t.substr(dot + 1);
  } else {
    const uint64_t m = static_cast<uint64_t>(scaled);
    uint64_t pw = 1;
    for (int32_t i = 0; i < d; ++i) pw *= 10;
    whole = std::to_string(m / pw);
    if (d > 0) {
      frac = std::to_string(m % pw);
      // Puts back leading zeros: 1.05 with two decimals has the remainder 5, which must read 05.
      frac.insert(0, static_cast<size_t>(d) - frac.size(), '0');
    }
    zero = m == 0;
  }
  // A negative number that rounds to zero shows no sign.
  std::string out = x < 0 && !zero ? "-" : "";
  // The digit test keeps separators out of words the C library may write for infinity.
  if (thousands && whole.size() > 3 && whole.find_first_not_of("0123456789") == std::string::npos) {
    for (size_t i = 0; i < whole.size(); ++i) {
      // A comma goes where the digits left are a multiple of three: 1234567 gets one before the 2
      // and one before the 5.
      if (i > 0 && (whole.size() - i) % 3 == 0) out += ',';
      out += whole[i];
    }
  } else {
    out += whole;
  }
  if (decimals > 0) out += "." + frac;
  return vx::U16(out);
}

// Multiplies by ten until the step is whole: 0.25, 2.5, 25 gives 2 decimals. The tolerance absorbs
// the error of steps such as 0.1 that have no exact binary form.
int32_t vxChart_AutoDecimals(double step) {
  if (!(step > 0) || !std::isfinite(step)) return 0;
  double v = std::fabs(step);
  for (int32_t k = 0; k <= 7; ++k) {
    if (std::fabs(v - std::floor(v + 0.5)) < 1e-9) return k;
    v *= 10;
  }
  return 8;
}

// Picks the next step of 1, 2, 5 or 10 times a power of ten that isn't below the raw one. A span
// of 7 with a hint of 5 gives 1.4 and so a step of 2, which means that the hint is a target and
// not an exact count.
double vxChart_NiceStep(const VXCHART_STATE* s, double lo, double hi) {
  const int32_t n = std::clamp(s->TickCountHint, 2, 20);
  const double raw = static_cast<double>(static_cast<float>(hi - lo)) / n;
  // Dividing by the natural logarithm of ten makes this a base ten logarithm, so f normally lies
  // between 1 and 10.
  const double base = std::pow(10.0, std::floor(std::log(raw) / 2.302585092994046));
  const double f = raw / base;
  const double nice = f <= 1 ? 1 : f <= 2 ? 2 : f <= 5 ? 5 : 10;
  const double step = base * nice;
  // A span of zero ends up here as a step of 0, and 1 is returned so that callers can divide by
  // the step.
  return step > 0 && std::isfinite(step) ? step : 1;
}

// Fills the axis fields that ticks, label texts and pixel mapping read, so it has to run before
// them. Scatter and bubble charts get their x axis first and then carry on to the value axis like
// the other kinds.
void vxChart_Scale(VXCHART_STATE* s) {
  s->HasSecondary = false;
  const int32_t type = s->ChartType;
  if (vxChart_IsXY(type)) {
    Axis a{};
    if (s->XAutoScale) {
      Range r{0, 1};
      bool any = false;
      for (const VXCHART_SERIES& se : s->Series) {
        if (!se.Visible) continue;
        for (const VXCHART_POINT& p : se.Points) {
          if (std::isnan(p.X)) continue;
          if (!any) r.lo = r.hi = p.X, any = true;
          else r.lo = std::min(r.lo, p.X), r.hi = std::max(r.hi, p.X);
        }
      }
      a = Automatic(s, r);
    } else {
      a = Manual(s, s->XLo, s->XHi);
    }
    s->XMin = a.min, s->XMax = a.max, s->XStep = a.step;
    s->XDecimals = vxChart_AutoDecimals(a.step);
  }
  if (type == VXCHART_TYPE_COMBO) {
    Combination(s, 0);
    Combination(s, 1);
    return;
  }
  if (vxChart_IsPie(type)) {
    // A pie has no axis; these values keep the fields usable, while AxisDecimals really serves the
    // slice labels.
    s->AxisMin = 0, s->AxisMax = 1, s->AxisStep = 1;
    s->AxisDecimals = s->Decimals == -1 ? 0 : s->Decimals;
    return;
  }
  Axis a{};
  if (!s->AutoScale) {
    a = Manual(s, s->ValueLo, s->ValueHi);
  } else if (!vxChart_IsStackable(type) || s->ColumnMode == CHT_COL_GROUPED) {
    Range r{0, 1};
    if (!ValueExtent(s, &r)) r = {0, 1};
    // Columns, areas and bars grow from zero, so zero has to lie on the axis even when all values
    // are on one side of it.
    if (vxChart_IsStackable(type)) r.lo = std::min(r.lo, 0.0), r.hi = std::max(r.hi, 0.0);
    a = Automatic(s, r);
  } else {
    // Positive and negative values pile up separately at each position: 30, 20 and -10 need an
    // axis from -10 to 50, not one up to the sum of 40.
    const int32_t n = vxChart_MaxVisiblePoints(s);
    Range r{0, 0};
    for (int32_t i = 0; i < n; ++i) {
      double pos = 0, neg = 0;
      for (const VXCHART_SERIES& se : s->Series) {
        if (!se.Visible || i >= static_cast<int32_t>(se.Points.size())) continue;
        const double v = se.Points[static_cast<size_t>(i)].Value;
        if (std::isnan(v)) continue;
        if (v >= 0) pos += v;
        else neg += v;
      }
      // Shares are of the summed magnitudes: 30 and -10 make 40, hence 75 and -25. A position with
      // no magnitude stays at zero, which avoids dividing by it.
      if (s->ColumnMode == CHT_COL_PERCENT && pos - neg > 0) {
        const double t = pos - neg;
        pos = pos / t * 100;
        neg = neg / t * 100;
      }
      if (i == 0) r = {neg, pos};
      else r.lo = std::min(r.lo, neg), r.hi = std::max(r.hi, pos);
    }
    a = Automatic(s, r);
  }
  s->AxisMin = a.min, s->AxisMax = a.max, s->AxisStep = a.step;
  s->AxisDecimals = s->Decimals != -1 ? s->Decimals : vxChart_AutoDecimals(a.step);
}

// Sets the span each point is drawn over. Unstacked points run from 0 to their value; stacked ones
// start where the last point of the same sign ended, so 30, 20 and -10 become 0 to 30, 30 to 50
// and 0 to -10.
void vxChart_Stack(VXCHART_STATE* s) {
  for (VXCHART_SERIES& se : s->Series)
    for (VXCHART_POINT& p : se.Points) p.StackBase = 0, p.StackTop = p.Value;
  if (s->ColumnMode != CHT_COL_STACKED && s->ColumnMode != CHT_COL_PERCENT) return;
  const bool percent = s->ColumnMode == CHT_COL_PERCENT;
  const int32_t n = vxChart_MaxVisiblePoints(s);
  for (int32_t i = 0; i < n; ++i) {
    const size_t k = static_cast<size_t>(i);
    double total = 0;
    // Summing magnitudes matches the percent rule in vxChart_Scale, so the stacks end within the
    // axis made there.
    for (const VXCHART_SERIES& se : s->Series)
      if (se.Visible && k < se.Points.size() && !std::isnan(se.Points[k].Value)) total += std::fabs(se.Points[k].Value);
    double P = 0, N = 0;
    for (VXCHART_SERIES& se : s->Series) {
      if (!se.Visible || k >= se.Points.size()) continue;
      VXCHART_POINT& p = se.Points[k];
      // A missing value counts as 0 and gets an empty span at the current top, so the series above
      // it don't move.
      const double v = std::isnan(p.Value) ? 0 : p.Value;
      const double c = percent ? (total > 0 ? v / total * 100 : 0) : v;
      if (v >= 0) p.StackBase = P, P += c, p.StackTop = P;
      else p.StackBase = N, N += c, p.StackTop = N;
    }
  }
}

// A callback's text wins and is used as it stands, without a percent sign added; an empty answer
// falls back to the built-in format.
std::u16string vxChart_FormatValue(VXCHART_STATE* s, double x, int32_t context, int32_t decimals) {
  if (s->ValueLabelCallback) {
    std::u16string t = s->ValueLabelCallback(s->Widget, x, context);
    if (!t.empty()) return t;
  }
  std::u16string t = vxChart_FormatNumber(x, decimals, s->Thousands);
  if (context == CHT_CTX_AXIS && vxChart_IsStackable(s->ChartType) && s->ColumnMode == CHT_COL_PERCENT) t += u'%';
  return t;
}

std::u16string vxChart_FormatContext(VXCHART_STATE* s, double x, int32_t context) {
  const int32_t d = context == CHT_CTX_XAXIS ? s->XDecimals : context == CHT_CTX_Y2AXIS ? s->Y2Decimals : s->AxisDecimals;
  return vxChart_FormatValue(s, x, context, d);
}

std::vector<double> vxChart_Ticks(double min, double max, double step) {
  std::vector<double> t;
  if (!(step > 0) || !std::isfinite(step) || !std::isfinite(min) || !std::isfinite(max)) return t;
  // The half step of slack saves the last tick from rounding: three steps of 0.1 add up to
  // slightly more than 0.3.
  for (double v = min; v <= max + step / 2 && static_cast<int32_t>(t.size()) < kMaxTicks; v += step) {
    t.push_back(v);
    if (v + step == v) break;  // a step too small to move the value any more
  }
  return t;
}

// Pixels grow downwards, so the offset is taken from the bottom: 25 on an axis of 0 to 100 in a
// plot 200 high lies 50 above it. Values outside the axis give positions outside the plot, as
// nothing is clipped here.
static int32_t MapY(const VXCHART_STATE* s, double v, double min, double max) {
  const VXRECT& r = s->PlotRect;
  if (r.bottom - r.top <= 0) return r.top;
  if (!(max > min)) return r.bottom;
  return r.bottom - FloorPx((r.bottom - r.top) * (v - min) / (max - min) + 0.5);
}

int32_t vxChart_ValueToY(const VXCHART_STATE* s, double v) { return MapY(s, v, s->AxisMin, s->AxisMax); }

int32_t vxChart_ValueToY2(const VXCHART_STATE* s, double v) {
  return s->HasSecondary ? MapY(s, v, s->Y2Min, s->Y2Max) : MapY(s, v, s->AxisMin, s->AxisMax);
}

// Scatter and bubble charts map through the x axis, other kinds through the value axis, which then
// runs from left to right.
int32_t vxChart_ValueToX(const VXCHART_STATE* s, double v) {
  const VXRECT& r = s->PlotRect;
  const bool xy = vxChart_IsXY(s->ChartType);
  const double min = xy ? s->XMin : s->AxisMin, max = xy ? s->XMax : s->AxisMax;
  if (r.right - r.left <= 0 || !(max > min)) return r.left;
  return r.left + FloorPx((r.right - r.left) * (v - min) / (max - min) + 0.5);
}

TTF_Font* vxChart_LabelFont(const VXCHART_STATE* s) { return vxControl_Font(s->Widget, s->Font); }

// Measures the very ticks and texts the axis will show, callback texts included, so the space
// reserved fits them. The scale must be settled first, as it supplies the decimals; without a font
// or a usable step the width is 0.
int32_t vxChart_MaxLabelWidth(VXCHART_STATE* s, double min, double max, double step, int32_t context) {
  if (!(step > 0) || min > max + step / 2) return 0;
  TTF_Font* f = vxChart_LabelFont(s);
  if (!f) return 0;
  int32_t w = 0;
  for (double v : vxChart_Ticks(min, max, step)) {
    const std::u16string t = vxChart_FormatContext(s, v, context);
    if (!t.empty()) w = std::max(w, vxFont_UTextWidth(f, t));
  }
  return w;
}
