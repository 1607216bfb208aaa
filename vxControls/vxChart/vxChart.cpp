/*
 * Keeps the state of a chart widget, answers its events and offers the calls that set its data and
 * looks. Public calls turn the widget into its VXCHART_STATE through State, and changes that
 * affect the picture end in Changed, which marks the layout stale and asks for a repaint. Layout
 * is lazy: code here that needs point positions runs vxChart_Layout first when NeedsLayout is set.
 * The hot series and point are shared by mouse handling, click inspection and the tooltip text.
 * vxChart_Create allocates the state, and the destroy event frees it.
 */
#include "vxControls/vxChart/vxChart.h"

#include <algorithm>
#include <cmath>

#include "vxControls/vxChart/vxChartInternal.h"
#include "vxControls/vxPaint/vxPaint.h"

namespace {

// Handed by address to vxControl_BeginInit, whose answer decides whether vxChart_InitModule,
// called for each new chart, does its work again.
bool g_init = false;

// One theme role for each colour of VXCHART_COLORS, in the order of its fields, because Slots and
// vxChart_ThemeColors fill that struct as a plain array. Moving a field without moving its role
// here gives it another field's colour with no compile error.
constexpr uint8_t kRoles[kChartColorSlots] = {
    VXROLE_Window,  VXROLE_Window,       VXROLE_Divider, VXROLE_Border,  VXROLE_TextDim,
    VXROLE_Text,    VXROLE_TextDim,      VXROLE_Text,    VXROLE_SelectedText, VXROLE_Text,
    VXROLE_TextDim, VXROLE_Window,       VXROLE_Success, VXROLE_Error,   VXROLE_TextDisabled,
};

// Starting colours, copied into each chart's own Palette. The colour functions take the index
// modulo the palette size, so colours repeat once the palette is used up.
constexpr uint32_t kPalette[kChartPaletteSize] = {0xFF569CD6, 0xFFE69F50, 0xFF8CC45A, 0xFFC586C0, 0xFFE0C45A,
                                                  0xFF78BEBE, 0xFFE07878, 0xFF96A0C8, 0xFFBE966E, 0xFF96A0AA};

// Can give null, so functions that touch a field test the result first; the short wrappers around
// vxBasics calls pass it on untested.
VXCHART_STATE* State(VX_WIDGET* node) { return vxWidget_StateOf<VXCHART_STATE>(node, vxChart_Handler); }

// Views the colour struct as an array, so VXCHART_COLORS must stay kChartColorSlots consecutive
// uint32_t fields.
uint32_t* Slots(VXCHART_STATE* s) { return reinterpret_cast<uint32_t*>(&s->Colors); }

// Every change: lay out again before the next use, repaint unless updating.
void Changed(VXCHART_STATE* s) {
  s->NeedsLayout = true;
  // Inside BeginUpdate and EndUpdate only the repaint is held back. The layout is already marked
  // stale, so a call that needs positions during an update still lays out the current data.
  if (s->UpdateDepth <= 0) vxWidget_Invalidate(s->Widget);
}

// Accepts a null state and any index. The pointer goes into the Series vector, so adding or
// removing series can invalidate it.
VXCHART_SERIES* SeriesAt(VXCHART_STATE* s, int32_t i) {
  if (!s || i < 0 || i >= static_cast<int32_t>(s->Series.size())) return nullptr;
  return &s->Series[static_cast<size_t>(i)];
}

VXCHART_POINT* PointAt(VXCHART_STATE* s, int32_t i, int32_t j) {
  VXCHART_SERIES* se = SeriesAt(s, i);
  if (!se || j < 0 || j >= static_cast<int32_t>(se->Points.size())) return nullptr;
  return &se->Points[static_cast<size_t>(j)];
}

// The hot pair changes through here once the chart exists; -1, -1 means nothing is hot. An
// unchanged pair returns at once, so the callback fires only on real changes and not on each mouse
// move.
void SetHot(VXCHART_STATE* s, int32_t series, int32_t point) {
  if (series == s->HotSeries && point == s->HotPoint) return;
  s->HotSeries = series;
  s->HotPoint = point;
  // Packs the pair into one number so that the same point index in another series counts as
  // another item: series 2, point 5 gives 5 + 2 * 65536 = 131077.
  vxTooltip_SetHotItem(&s->basics.tooltip, point < 0 ? -1 : point + series * 65536);
  // Called last, so a callback that asks vxChart_GetHotItem gets the new pair.
  if (s->HotChangeCallback) s->HotChangeCallback(s->Widget, series, point);
}

// Offers the event to the message callback; true means the callback has dealt with it. The hot
// pair in the record is the one from before this event, since the handler calls this before it
// does any hit testing.
bool Message(VXCHART_STATE* s, const VX_EVENT* e) {
  if (!s->basics.onMessage) return false;
  VXCHART_MESSAGEINFO m{s->Widget, static_cast<uint32_t>(e->kind), e->x, e->y, e->key, e->modifiers, e->clicks,
                        s->HotSeries, s->HotPoint};
  return s->basics.onMessage(&m);
}

int32_t RescaleMetric(int32_t v, double f) { return vxChart_Near(v * f); }

void Rescale(VXCHART_STATE* s, const VX_EVENT* e) {
  // Written as a negated comparison so that a NaN scale is refused along with zero and negative
  // ones.
  if (!(e->oldScale > 0) || !(e->newScale > 0)) return;
  // Moving from scale 1 to 1.5 gives 1.5, and a padding of 10 becomes 15.
  const double f = static_cast<double>(e->newScale) / e->oldScale;
  s->Padding = RescaleMetric(s->Padding, f);
  s->ItemGap = RescaleMetric(s->ItemGap, f);
  s->LabelGap = RescaleMetric(s->LabelGap, f);
  s->BarGap = RescaleMetric(s->BarGap, f);
  s->HlocTickWidth = RescaleMetric(s->HlocTickWidth, f);
  // Scaling down can bring a small size to zero; these lower bounds keep ticks, markers and
  // bubbles from vanishing.
  if (s->HlocTickWidth <= 0) s->HlocTickWidth = 1;
  s->MarkerRadius = RescaleMetric(s->MarkerRadius, f);
  if (s->MarkerRadius <= 0) s->MarkerRadius = 1;
  s->BubbleMaxSize = RescaleMetric(s->BubbleMaxSize, f);
  if (s->BubbleMaxSize < 2) s->BubbleMaxSize = 1;
  for (VXCHART_SERIES& se : s->Series) {
    se.MarkerSize = RescaleMetric(se.MarkerSize, f);
    if (se.MarkerSize < 2) se.MarkerSize = 2;
    for (VXCHART_POINT& p : se.Points) p.Explode = RescaleMetric(p.Explode, f);
  }
  Changed(s);
}

// A chart with ownColors set keeps its colours through a theme change. New colours move nothing,
// so a repaint is enough and the layout stays valid.
void Retheme(VXCHART_STATE* s) {
  if (s->ownColors) return;
  const VXTHEME_COLORS theme = vxWidget_Theme(s->Widget);
  vxControl_ThemeColors(s->Widget, &theme, kRoles, kChartColorSlots, Slots(s), "Chart");
  vxWidget_Invalidate(s->Widget);
}

// Makes the clicked point hot and shows its tooltip. A direct hit is tried first; failing that, a
// click inside the plot of a chart other than a pie takes the nearest visible point.
void ClickInspect(VXCHART_STATE* s, int32_t x, int32_t y) {
  if (s->NeedsLayout) vxChart_Layout(s);
  int32_t cs = -1, cp = -1;
  vxChart_HitTest(s, x, y, &cs, &cp);
  if (cp < 0 && vxRect_ContainsPoint(&s->PlotRect, static_cast<float>(x), static_cast<float>(y)) &&
      !vxChart_IsPie(s->ChartType)) {
    double best = 0;
    bool found = false;
    for (size_t i = 0; i < s->Series.size(); ++i) {
      const VXCHART_SERIES& se = s->Series[i];
      if (!se.Visible) continue;
      for (size_t j = 0; j < se.Points.size(); ++j) {
        const VXCHART_POINT& p = se.Points[j];
        // Points whose bounds have no width are passed over.
        if (!(p.Bounds.left < p.Bounds.right)) continue;
        double d = 0;
        // Distance is measured along the axis on which the points are spread: vertically for bars,
        // straight to the anchor for XY charts, horizontally for the rest. With column centres at
        // 40 and 80, a click at 55 is 15 and 25 away and takes the first.
        if (s->ChartType == VXCHART_TYPE_BAR) d = std::fabs(y - (p.Bounds.top + p.Bounds.bottom) / 2.0);
        else if (vxChart_IsXY(s->ChartType)) d = vxChart_Near(std::hypot(x - p.AnchorX, y - p.AnchorY));
        else d = std::fabs(x - (p.Bounds.left + p.Bounds.right) / 2.0);
        // Strictly less, so on a tie the earlier series and point win.
        if (!found || d < best) {
          best = d;
          found = true;
          cs = static_cast<int32_t>(i);
          cp = static_cast<int32_t>(j);
        }
      }
    }
  }
  // A second click on the hot point clears it and hides the tooltip.
  if (cs == s->HotSeries && cp == s->HotPoint) cs = cp = -1;
  // Must come before the tooltip is shown, because vxChart_TooltipTextOf reads the hot pair from
  // the state.
  SetHot(s, cs, cp);
  if (cp < 0) {
    vxTooltip_Hide(&s->basics.tooltip);
  } else if (const VXCHART_POINT* p = PointAt(s, cs, cp)) {
    vxTooltip_ShowText(&s->basics.tooltip, &p->Bounds, vxChart_TooltipTextOf(s), VX_TIP_ABOVE);
  }
  vxWidget_Invalidate(s->Widget);
}

std::u16string Str(int64_t v) {
  std::u16string t;
  for (char c : std::to_string(v)) t += static_cast<char16_t>(c);
  return t;
}

}  // namespace

// The series' own colour if set, else the palette by index; an index out of range gets the first
// palette colour.
uint32_t vxChart_SeriesColor(const VXCHART_STATE* s, int32_t i) {
  if (i < 0 || i >= static_cast<int32_t>(s->Series.size())) return s->Palette[0];
  const VXCHART_SERIES& se = s->Series[static_cast<size_t>(i)];
  return se.HasColor ? se.Color : s->Palette[i % kChartPaletteSize];
}

// Does no range check: both indexes must name an existing point. The point's own colour comes
// first. In a pie each slice then takes a palette colour by point index, while other types use the
// series colour.
uint32_t vxChart_PointColor(const VXCHART_STATE* s, int32_t i, int32_t j) {
  const VXCHART_SERIES& se = s->Series[static_cast<size_t>(i)];
  const VXCHART_POINT& p = se.Points[static_cast<size_t>(j)];
  if (p.HasColor) return p.Color;
  if (vxChart_IsPie(s->ChartType)) return s->Palette[j % kChartPaletteSize];
  return vxChart_SeriesColor(s, i);
}

VXCHART_COLORS vxChart_ThemeColors(const VXTHEME_COLORS* theme) {
  VXCHART_COLORS c{};
  // A null theme leaves every colour zero.
  if (theme) vxControl_FillColors(theme, kRoles, kChartColorSlots, reinterpret_cast<uint32_t*>(&c));
  return c;
}

// Returns null for a null parent or when the widget cannot be created. The state is complete
// before the widget is made, and from then on the widget holds it until its destroy event.
VX_WIDGET* vxChart_Create(VX_WIDGET* parent, int32_t id, int32_t chartType) {
  if (!parent) return nullptr;
  vxChart_InitModule();
  auto* s = new VXCHART_STATE{};
  vxBasics_Init(s);
  // A type outside 0 to 10 becomes a line chart.
  s->ChartType = chartType < 0 || chartType > 10 ? VXCHART_TYPE_LINE : chartType;
  std::copy(std::begin(kPalette), std::end(kPalette), s->Palette);
  s->NeedsLayout = true;
  s->Enabled = true;
  s->AutoScale = s->XAutoScale = s->SecondaryAutoScale = true;
  s->TickCountHint = 5;
  s->GridHorz = true;
  s->Decimals = -1;
  s->Thousands = true;
  s->LegendVisible = true;
  s->LegendPosition = CHT_LEGEND_BOTTOM;
  s->GroupGapPercent = 25;
  // Only the donut type starts with a hole; vxChart_SetDoughnutRatio can change it later.
  s->DoughnutRatio = s->ChartType == VXCHART_TYPE_DONUT ? 0.55f : 0.0f;
  s->PieLabelMode = CHT_PIELABEL_VALUE;
  s->PieLabelPlacement = CHT_PIEPLACE_AUTO;
  s->PieStartAngle = -90;
  s->PieSliceGap = 1;
  s->CenterTotal = true;
  // Scales by the parent because the chart's own widget does not exist yet.
  auto px = [&](int32_t dp) { return vxControl_Scale(parent, dp); };
  s->Padding = px(10);
  s->ItemGap = px(6);
  s->LabelGap = px(4);
  s->BarGap = std::max(1, px(1));
  s->HlocTickWidth = px(3);
  s->MarkerRadius = px(8);
  s->BubbleMaxSize = px(24);
  s->AxisLineWidth = s->GridLineWidth = 1;
  s->LabelSkipUsed = 1;
  s->HotSeries = s->HotPoint = -1;
  VX_WIDGET* node = vxWidget_Create(parent, id, vxChart_Handler, s);
  if (!node) {
    // No widget took the state over, so it is freed here.
    delete s;
    return nullptr;
  }
  s->Widget = node;
  vxControl_CreateColors(node, kRoles, kChartColorSlots, Slots(s), "Chart");
  // The text is fetched from the owner's state when the tooltip asks for it, so it follows the hot
  // point of that moment.
  vxTooltip_Attach(&s->basics.tooltip, node, [](VX_TOOLTIP*, VX_WIDGET* owner, int32_t) {
    VXCHART_STATE* st = State(owner);
    return st ? vxChart_TooltipTextOf(st) : std::u16string();
  });
  return node;
}

void vxChart_InitModule() {
  if (!vxControl_BeginInit(&g_init)) return;
  vxTooltip_InitModule();
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}

// ---- Hit testing and tooltip ----

void vxChart_HitTest(VXCHART_STATE* s, int32_t x, int32_t y, int32_t* series, int32_t* point) {
  *series = *point = -1;
  // Both outputs already hold -1, so a path that finds nothing can simply return. Slices are
  // tested by their own function. The other types use positions stored in the points, so callers
  // must have brought the layout up to date.
  if (vxChart_IsPie(s->ChartType)) {
    vxChart_PieHitTest(s, x, y, series, point);
    return;
  }
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);
  const int32_t n = static_cast<int32_t>(s->Series.size());
  auto hit = [&](int32_t i, int32_t j) {
    *series = i;
    *point = j;
  };
  if (s->ChartType == VXCHART_TYPE_BUBBLE) {
    // Goes backwards through series and points, so where bubbles overlap the last one wins.
    for (int32_t i = n - 1; i >= 0; --i) {
      const VXCHART_SERIES& se = s->Series[static_cast<size_t>(i)];
      if (!se.Visible) continue;
      for (int32_t j = static_cast<int32_t>(se.Points.size()) - 1; j >= 0; --j) {
        const VXCHART_POINT& p = se.Points[static_cast<size_t>(j)];
        const double dx = x - p.AnchorX, dy = y - p.AnchorY;
        // Compares squares and needs no root: radius 8 gives 64, so an offset of 5, 6 (61) hits
        // and 6, 6 (72) misses. The cast keeps the product out of 32-bit arithmetic.
        if (static_cast<double>(p.Radius) * p.Radius >= dx * dx + dy * dy) return hit(i, j);
      }
    }
    return;
  }
  // A combo chart is searched once for each series Kind 0, 1 and 2, so an overlap goes to the
  // lower kind. Other types ignore Kind and need one pass.
  const int32_t sweeps = s->ChartType == VXCHART_TYPE_COMBO ? 3 : 1;
  for (int32_t sweep = 0; sweep < sweeps; ++sweep) {
    // Later series win an overlap between series, but within one series the first matching point
    // wins.
    for (int32_t i = n - 1; i >= 0; --i) {
      const VXCHART_SERIES& se = s->Series[static_cast<size_t>(i)];
      if (!se.Visible || (sweeps == 3 && se.Kind != sweep)) continue;
      for (size_t j = 0; j < se.Points.size(); ++j)
        if (vxRect_ContainsPoint(&se.Points[j].Bounds, fx, fy)) return hit(i, static_cast<int32_t>(j));
    }
  }
}

// Tries the fixed text, then the callback, then builds a text from the hot point. A callback that
// returns an empty string therefore gets the built-in text, not an empty tooltip.
std::u16string vxChart_TooltipTextOf(VXCHART_STATE* s) {
  if (!s->basics.tooltipText.empty()) return s->basics.tooltipText;
  if (s->basics.onTooltip) {
    std::u16string t = s->basics.onTooltip(s->Widget);
    if (!t.empty()) return t;
  }
  const VXCHART_POINT* p = PointAt(s, s->HotSeries, s->HotPoint);
  if (!p) return {};
  // Indexing without a check is sound here because PointAt has just accepted the same series
  // index.
  const VXCHART_SERIES& se = s->Series[static_cast<size_t>(s->HotSeries)];
  auto v = [&](double x, int32_t n) { return vxChart_FormatValue(s, x, CHT_CTX_TOOLTIP, n); };
  const int32_t type = s->ChartType;
  std::u16string text;
  // Says whether the series name may be put in front; the price and pie texts switch it off.
  bool prefix = true;
  if (type == VXCHART_TYPE_HLOC || type == VXCHART_TYPE_CANDLESTICK) {
    const int32_t d = s->AxisDecimals;
    text = u"O " + v(p->Open, d) + u"  H " + v(p->High, d) + u"  L " + v(p->Low, d) + u"  C " + v(p->Close, d);
    prefix = false;
  } else if (vxChart_IsPie(type)) {
    text = v(p->Value, s->AxisDecimals);
    const double total = vxChart_PieTotal(s);
    // The share rounded to a whole percent: 30 of a total of 80 is 37.5, plus 0.5 and floored
    // gives 38. The test on total prevents a division by zero, and the clamp keeps huge results
    // within what the integer cast can hold.
    if (total > 0) text += u" (" + Str(static_cast<int64_t>(std::floor(std::clamp(std::fabs(p->Value) / total * 100 + 0.5, 0.0, 1e9)))) + u"%)";
    prefix = false;
  } else if (vxChart_IsXY(type)) {
    text = v(p->X, s->XDecimals) + u", " + v(p->Value, s->AxisDecimals);
    if (type == VXCHART_TYPE_BUBBLE) text += u" (" + v(p->Size, s->AxisDecimals) + u")";
  } else if (type == VXCHART_TYPE_COMBO) {
    // A series on axis 1 is formatted with the decimals of the second value axis.
    text = v(p->Value, se.Axis == 1 ? s->Y2Decimals : s->AxisDecimals);
  } else {
    text = v(p->Value, s->AxisDecimals);
    // In percent mode the stack positions are read as percentages already: a piece from 20 to 45.4
    // shows "(25%)".
    if (vxChart_IsStackable(type) && s->ColumnMode == CHT_COL_PERCENT)
      text += u" (" + Str(static_cast<int64_t>(std::floor(std::clamp(std::fabs(p->StackTop - p->StackBase) + 0.5, 0.0, 1e9)))) + u"%)";
  }
  // The name is added only when the chart holds two or more series, hidden ones counted. With a
  // label, the result reads like "Jan: Sales 120".
  if (prefix && s->Series.size() >= 2 && !se.Name.empty()) text = se.Name + u" " + text;
  if (!p->Label.empty()) return p->Label + u": " + text;
  return text;
}

// ---- Handler ----

bool vxChart_Handler(VX_WIDGET* node, VX_EVENT* e) {
  VXCHART_STATE* s = State(node);
  if (!s || !e) return false;
  // Handled before the message callback is asked, so a callback that returns true cannot keep the
  // state from being freed.
  if (e->kind == VX_EV_DESTROY) {
    // The tooltip is part of the state, so it is detached while the state still exists; the
    // widget's pointer is cleared before the memory goes.
    vxTooltip_Detach(&s->basics.tooltip);
    node->state = nullptr;
    delete s;
    return true;
  }
  // A callback that returns true replaces the built-in reaction altogether, including painting and
  // the new layout after a resize.
  if (Message(s, e)) return true;
  switch (e->kind) {
    case VX_EV_PAINT:
      if (e->painter) vxChart_Paint(s, e->painter);
      return true;
    case VX_EV_RESIZED:
      Changed(s);
      return true;
    case VX_EV_MOUSEMOVE:
      // With ClickInspect on, the hot point belongs to the last click, so moving the mouse and
      // leaving the chart do not change it.
      if (s->Enabled && !s->ClickInspect) {
        if (s->NeedsLayout) vxChart_Layout(s);
        int32_t hs = -1, hp = -1;
        vxChart_HitTest(s, vxChart_Near(e->x), vxChart_Near(e->y), &hs, &hp);
        SetHot(s, hs, hp);
      }
      return true;
    case VX_EV_LEAVE:
      if (!s->ClickInspect) SetHot(s, -1, -1);
      return true;
    case VX_EV_LBUTTONDOWN:
      if (s->ClickInspect && s->Enabled) ClickInspect(s, vxChart_Near(e->x), vxChart_Near(e->y));
      return true;
    case VX_EV_LBUTTONUP:
    case VX_EV_RBUTTONDOWN:
    case VX_EV_RBUTTONUP:
      return true;
    case VX_EV_ENABLED:
      s->Enabled = e->flag != 0;
      // Disabling clears the hot point in both modes; moves and clicks are then ignored until the
      // chart is enabled again.
      if (!s->Enabled) {
        SetHot(s, -1, -1);
        vxTooltip_Hide(&s->basics.tooltip);
      }
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_SCALE:
      Rescale(s, e);
      return true;
    case VX_EV_THEME:
      Retheme(s);
      return true;
    default:
      return false;
  }
}

// ---- Properties ----

#define CHT_STATE_OR(value)     \
  VXCHART_STATE* s = State(h); \
  if (!s) return value

void vxChart_SetAutoScale(VX_WIDGET* h, bool on) {
  // The macro declares s from the parameter named h and returns the given value when there is no
  // state, or plainly returns when the value is left out. It expands to two statements, so it
  // belongs at the top of a function and not under an unbraced if.
  CHT_STATE_OR();
  s->AutoScale = on;
  Changed(s);
}
bool vxChart_GetAutoScale(VX_WIDGET* h) {
  CHT_STATE_OR(false);
  return s->AutoScale;
}
void vxChart_SetValueRange(VX_WIDGET* h, double lo, double hi) {
  CHT_STATE_OR();
  // Giving a range switches automatic scaling off. Turning it on again with vxChart_SetAutoScale
  // does not itself clear the two numbers.
  s->ValueLo = lo, s->ValueHi = hi, s->AutoScale = false;
  Changed(s);
}
void vxChart_GetValueRange(VX_WIDGET* h, double* lo, double* hi) {
  const auto* s = State(h);
  // Either pointer may be null; without a state the results are zero.
  if (lo) *lo = s ? s->ValueLo : 0.0;
  if (hi) *hi = s ? s->ValueHi : 0.0;
}
void vxChart_SetTickCountHint(VX_WIDGET* h, int32_t n) {
  CHT_STATE_OR();
  s->TickCountHint = n;
  Changed(s);
}
int32_t vxChart_GetTickCountHint(VX_WIDGET* h) {
  if (const auto* s = State(h)) return s->TickCountHint;
  return 0;
}
void vxChart_SetGridLines(VX_WIDGET* h, bool horz, bool vert) {
  CHT_STATE_OR();
  s->GridHorz = horz, s->GridVert = vert;
  Changed(s);
}
void vxChart_SetValueFormat(VX_WIDGET* h, int32_t decimals, bool thousands) {
  CHT_STATE_OR();
  s->Decimals = decimals, s->Thousands = thousands;
  Changed(s);
}
void vxChart_SetAxisLabelSkip(VX_WIDGET* h, int32_t n) {
  CHT_STATE_OR();
  s->AxisLabelSkip = std::max(n, 0);
  Changed(s);
}
int32_t vxChart_GetAxisLabelSkip(VX_WIDGET* h) {
  CHT_STATE_OR(1);
  // Returns the skip in LabelSkipUsed, not the number given to the setter, so a stale layout is
  // redone first.
  if (s->NeedsLayout) vxChart_Layout(s);
  return s->LabelSkipUsed;
}
void vxChart_SetXAutoScale(VX_WIDGET* h, bool on) {
  CHT_STATE_OR();
  s->XAutoScale = on;
  Changed(s);
}
bool vxChart_GetXAutoScale(VX_WIDGET* h) {
  CHT_STATE_OR(false);
  return s->XAutoScale;
}
void vxChart_SetXRange(VX_WIDGET* h, double lo, double hi) {
  CHT_STATE_OR();
  // As with the value range, a fixed X range ends automatic scaling of that axis.
  s->XLo = lo, s->XHi = hi, s->XAutoScale = false;
  Changed(s);
}
void vxChart_GetXRange(VX_WIDGET* h, double* lo, double* hi) {
  const auto* s = State(h);
  if (lo) *lo = s ? s->XLo : 0.0;
  if (hi) *hi = s ? s->XHi : 0.0;
}
void vxChart_SetSecondaryAutoScale(VX_WIDGET* h, bool on) {
  CHT_STATE_OR();
  s->SecondaryAutoScale = on;
  Changed(s);
}
bool vxChart_GetSecondaryAutoScale(VX_WIDGET* h) {
  CHT_STATE_OR(false);
  return s->SecondaryAutoScale;
}
void vxChart_SetSecondaryValueRange(VX_WIDGET* h, double lo, double hi) {
  CHT_STATE_OR();
  s->Y2Lo = lo, s->Y2Hi = hi, s->SecondaryAutoScale = false;
  Changed(s);
}
void vxChart_GetSecondaryValueRange(VX_WIDGET* h, double* lo, double* hi) {
  const auto* s = State(h);
  if (lo) *lo = s ? s->Y2Lo : 0.0;
  if (hi) *hi = s ? s->Y2Hi : 0.0;
}
void vxChart_SetTitle(VX_WIDGET* h, std::u16string_view text) {
  CHT_STATE_OR();
  s->Title = text;
  Changed(s);
}
std::u16string vxChart_GetTitle(VX_WIDGET* h) {
  CHT_STATE_OR({});
  return s->Title;
}
void vxChart_SetSubtitle(VX_WIDGET* h, std::u16string_view text) {
  CHT_STATE_OR();
  s->Subtitle = text;
  Changed(s);
}
std::u16string vxChart_GetSubtitle(VX_WIDGET* h) {
  CHT_STATE_OR({});
  return s->Subtitle;
}
void vxChart_SetLegendVisible(VX_WIDGET* h, bool on) {
  CHT_STATE_OR();
  s->LegendVisible = on;
  Changed(s);
}
bool vxChart_GetLegendVisible(VX_WIDGET* h) {
  if (const auto* s = State(h)) return s->LegendVisible;
  return false;
}
void vxChart_SetLegendPosition(VX_WIDGET* h, int32_t pos) {
  CHT_STATE_OR();
  // An unknown position is ignored and the present one stays, unlike vxChart_SetColumnMode, which
  // falls back to grouped.
  if (pos < 0 || pos > 3) return;
  s->LegendPosition = pos;
  Changed(s);
}
int32_t vxChart_GetLegendPosition(VX_WIDGET* h) {
  if (const auto* s = State(h)) return s->LegendPosition;
  return 0;
}
void vxChart_SetPadding(VX_WIDGET* h, int32_t px) {
  CHT_STATE_OR();
  s->Padding = std::max(px, 0);
  Changed(s);
}
int32_t vxChart_GetPadding(VX_WIDGET* h) {
  if (const auto* s = State(h)) return s->Padding;
  return 0;
}
void vxChart_SetFont(VX_WIDGET* h, TTF_Font* font) {
  VXCHART_STATE* s = State(h);
  // Changed reads the state, so this relies on vxBasics_StoreFont returning true only when there
  // is one.
  if (vxBasics_StoreFont(s, font)) Changed(s);
}
TTF_Font* vxChart_GetFont(VX_WIDGET* h) {
  CHT_STATE_OR(nullptr);
  return s->Font;
}
void vxChart_SetTitleFont(VX_WIDGET* h, TTF_Font* font) {
  CHT_STATE_OR();
  s->TitleFont = font;
  Changed(s);
}
TTF_Font* vxChart_GetTitleFont(VX_WIDGET* h) {
  if (const auto* s = State(h)) return s->TitleFont;
  return nullptr;
}
void vxChart_SetSubtitleFont(VX_WIDGET* h, TTF_Font* font) {
  CHT_STATE_OR();
  s->SubtitleFont = font;
  Changed(s);
}
TTF_Font* vxChart_GetSubtitleFont(VX_WIDGET* h) {
  if (const auto* s = State(h)) return s->SubtitleFont;
  return nullptr;
}
void vxChart_SetBarGap(VX_WIDGET* h, int32_t px) {
  CHT_STATE_OR();
  s->BarGap = std::max(px, 0);
  Changed(s);
}
int32_t vxChart_GetBarGap(VX_WIDGET* h) {
  if (const auto* s = State(h)) return s->BarGap;
  return 0;
}
void vxChart_SetGroupGapPercent(VX_WIDGET* h, int32_t pct) {
  CHT_STATE_OR();
  s->GroupGapPercent = std::clamp(pct, 0, 90);
  Changed(s);
}
int32_t vxChart_GetGroupGapPercent(VX_WIDGET* h) {
  if (const auto* s = State(h)) return s->GroupGapPercent;
  return 0;
}
bool vxChart_SetColumnMode(VX_WIDGET* h, int32_t mode) {
  CHT_STATE_OR(false);
  // Any other mode means grouped. The function still returns true then; false only says that there
  // was no state.
  s->ColumnMode = mode == CHT_COL_STACKED || mode == CHT_COL_PERCENT ? mode : CHT_COL_GROUPED;
  Changed(s);
  return true;
}
int32_t vxChart_GetColumnMode(VX_WIDGET* h) {
  CHT_STATE_OR(0);
  return s->ColumnMode;
}
void vxChart_SetHlocTickWidth(VX_WIDGET* h, int32_t px) {
  CHT_STATE_OR();
  s->HlocTickWidth = px < 2 ? 1 : px;
  Changed(s);
}
int32_t vxChart_GetHlocTickWidth(VX_WIDGET* h) {
  if (const auto* s = State(h)) return s->HlocTickWidth;
  return 0;
}
void vxChart_SetHlocUpDownColors(VX_WIDGET* h, bool on) {
  CHT_STATE_OR();
  s->HlocUpDownColors = on;
  Changed(s);
}
bool vxChart_GetHlocUpDownColors(VX_WIDGET* h) {
  if (const auto* s = State(h)) return s->HlocUpDownColors;
  return false;
}
void vxChart_SetDoughnutRatio(VX_WIDGET* h, float ratio) {
  CHT_STATE_OR();
  // NaN is handled apart because clamp compares, and comparisons with NaN are false, so it would
  // pass through unchanged.
  s->DoughnutRatio = std::isnan(ratio) ? 0.0f : std::clamp(ratio, 0.0f, 0.9f);
  Changed(s);
}
float vxChart_GetDoughnutRatio(VX_WIDGET* h) {
  if (const auto* s = State(h)) return s->DoughnutRatio;
  return 0.0f;
}
void vxChart_SetPieLabelMode(VX_WIDGET* h, int32_t mode) {
  CHT_STATE_OR();
  s->PieLabelMode = mode;
  Changed(s);
}
int32_t vxChart_GetPieLabelMode(VX_WIDGET* h) {
  if (const auto* s = State(h)) return s->PieLabelMode;
  return 0;
}
void vxChart_SetPieLabelPlacement(VX_WIDGET* h, int32_t placement) {
  CHT_STATE_OR();
  s->PieLabelPlacement = placement;
  Changed(s);
}
int32_t vxChart_GetPieLabelPlacement(VX_WIDGET* h) {
  if (const auto* s = State(h)) return s->PieLabelPlacement;
  return 0;
}
void vxChart_SetPieStartAngle(VX_WIDGET* h, float degrees) {
  CHT_STATE_OR();
  // An infinite or NaN angle falls back to the -90 that vxChart_Create sets. Finite angles are
  // kept as given and not wrapped to one turn.
  s->PieStartAngle = std::isfinite(degrees) ? degrees : -90.0f;
  Changed(s);
}
float vxChart_GetPieStartAngle(VX_WIDGET* h) {
  if (const auto* s = State(h)) return s->PieStartAngle;
  return 0.0f;
}
void vxChart_SetPieSliceGap(VX_WIDGET* h, int32_t px) {
  CHT_STATE_OR();
  s->PieSliceGap = std::max(px, 0);
  Changed(s);
}
int32_t vxChart_GetPieSliceGap(VX_WIDGET* h) {
  if (const auto* s = State(h)) return s->PieSliceGap;
  return 0;
}
void vxChart_SetCenterText(VX_WIDGET* h, std::u16string_view text) {
  CHT_STATE_OR();
  s->CenterText = text;
  Changed(s);
}
std::u16string vxChart_GetCenterText(VX_WIDGET* h) {
  CHT_STATE_OR({});
  return s->CenterText;
}
void vxChart_SetCenterTotal(VX_WIDGET* h, bool on) {
  CHT_STATE_OR();
  s->CenterTotal = on;
  Changed(s);
}
bool vxChart_GetCenterTotal(VX_WIDGET* h) {
  CHT_STATE_OR(false);
  return s->CenterTotal;
}
void vxChart_SetBubbleMaxSize(VX_WIDGET* h, int32_t px) {
  CHT_STATE_OR();
  // Gives 1 for anything below 2, the same rule that Rescale applies.
  s->BubbleMaxSize = px < 2 ? 1 : px;
  Changed(s);
}
int32_t vxChart_GetBubbleMaxSize(VX_WIDGET* h) {
  CHT_STATE_OR(0);
  return s->BubbleMaxSize;
}
void vxChart_SetTooltipText(VX_WIDGET* h, std::u16string_view text) { vxBasics_SetTooltipText(State(h), text); }
std::u16string vxChart_GetTooltipText(VX_WIDGET* h) { return vxBasics_GetTooltipText(State(h)); }
void vxChart_SetHoverTime(VX_WIDGET* h, int32_t ms) { vxBasics_SetTooltipTime(State(h), VX_TIPTIME_HOVER, ms); }
int32_t vxChart_GetHoverTime(VX_WIDGET* h) { return vxBasics_GetTooltipTime(State(h), VX_TIPTIME_HOVER); }
void vxChart_GetColors(VX_WIDGET* h, VXCHART_COLORS* out) { vxBasics_GetColors(State(h), out); }
void vxChart_SetColors(VX_WIDGET* h, const VXCHART_COLORS* colors) { vxBasics_SetColors(h, State(h), colors); }
void vxChart_SetPaintCallback(VX_WIDGET* h, CHT_PaintCallbackSub cb) {
  CHT_STATE_OR();
  vxBasics_SetPaintCallback(s, cb);
  Changed(s);
}
void vxChart_SetMessageCallback(VX_WIDGET* h, CHT_MessageCallbackFunc cb) { vxBasics_SetMessageCallback(State(h), cb); }
void vxChart_SetTooltipCallback(VX_WIDGET* h, CHT_TooltipCallbackFunc cb) { vxBasics_SetTooltipCallback(State(h), cb); }
void vxChart_SetValueLabelCallback(VX_WIDGET* h, CHT_ValueLabelCallbackFunc cb) {
  CHT_STATE_OR();
  s->ValueLabelCallback = cb;
  // The callback can change the label texts, so the layout is redone as well as the picture.
  Changed(s);
}
void vxChart_SetHotChangeCallback(VX_WIDGET* h, CHT_HotChangeCallbackSub cb) {
  CHT_STATE_OR();
  s->HotChangeCallback = cb;
}

// ---- Data ----

int32_t vxChart_AddSeries(VX_WIDGET* h, std::u16string_view name) {
  CHT_STATE_OR(-1);
  VXCHART_SERIES se;
  se.Name = name;
  // Growing the vector can move all series, so pointers obtained from vxChart_GetSeries must be
  // fetched again.
  s->Series.push_back(std::move(se));
  Changed(s);
  return static_cast<int32_t>(s->Series.size()) - 1;
}
void vxChart_RemoveSeries(VX_WIDGET* h, int32_t series) {
  CHT_STATE_OR();
  if (!SeriesAt(s, series)) return;
  // Later series move down by one: after removing 1 of 0, 1 and 2, the old 2 answers to 1.
  s->Series.erase(s->Series.begin() + series);
  Changed(s);
}
void vxChart_ClearSeries(VX_WIDGET* h) {
  CHT_STATE_OR();
  s->Series.clear();
  Changed(s);
}
int32_t vxChart_GetSeriesCount(VX_WIDGET* h) {
  CHT_STATE_OR(0);
  return static_cast<int32_t>(s->Series.size());
}
// The common end of the calls that add a point: returns the new point's index, or -1 when the
// series does not exist.
static int32_t AddPointRecord(VXCHART_STATE* s, int32_t series, VXCHART_POINT p) {
  VXCHART_SERIES* se = SeriesAt(s, series);
  if (!se) return -1;
  se->Points.push_back(std::move(p));
  Changed(s);
  return static_cast<int32_t>(se->Points.size()) - 1;
}
int32_t vxChart_AddPoint(VX_WIDGET* h, int32_t series, std::u16string_view label, double value) {
  CHT_STATE_OR(-1);
  VXCHART_POINT p{};
  p.Label = label;
  p.Value = value;
  return AddPointRecord(s, series, std::move(p));
}
int32_t vxChart_AddXYPoint(VX_WIDGET* h, int32_t series, double x, double value, double size) {
  CHT_STATE_OR(-1);
  VXCHART_POINT p{};
  p.X = x, p.Value = value, p.Size = size;
  return AddPointRecord(s, series, std::move(p));
}
int32_t vxChart_AddPricePoint(VX_WIDGET* h, int32_t series, std::u16string_view label, double open, double high,
                              double low, double close) {
  CHT_STATE_OR(-1);
  VXCHART_POINT p{};
  p.Label = label;
  // The close also becomes Value, so code that reads a point's plain value, such as
  // vxChart_GetPointValue, has one for price points too.
  p.Open = open, p.High = high, p.Low = low, p.Close = close, p.Value = close;
  return AddPointRecord(s, series, std::move(p));
}
void vxChart_ClearPoints(VX_WIDGET* h, int32_t series) {
  CHT_STATE_OR();
  if (VXCHART_SERIES* se = SeriesAt(s, series)) {
    se->Points.clear();
    Changed(s);
  }
}
int32_t vxChart_GetPointCount(VX_WIDGET* h, int32_t series) {
  CHT_STATE_OR(0);
  const VXCHART_SERIES* se = SeriesAt(s, series);
  return se ? static_cast<int32_t>(se->Points.size()) : 0;
}
std::u16string vxChart_GetSeriesName(VX_WIDGET* h, int32_t series) {
  CHT_STATE_OR(std::u16string());
  const VXCHART_SERIES* se = SeriesAt(s, series);
  return se ? se->Name : std::u16string();
}
std::u16string vxChart_GetPointLabel(VX_WIDGET* h, int32_t series, int32_t point) {
  CHT_STATE_OR(std::u16string());
  const VXCHART_POINT* p = PointAt(s, series, point);
  return p ? p->Label : std::u16string();
}
double vxChart_GetPointValue(VX_WIDGET* h, int32_t series, int32_t point) {
  CHT_STATE_OR(0.0);
  const VXCHART_POINT* p = PointAt(s, series, point);
  // Zero also stands for a missing point; use vxChart_GetPointCount to tell the two apart.
  return p ? p->Value : 0.0;
}
void vxChart_SetPointValue(VX_WIDGET* h, int32_t series, int32_t point, double value) {
  CHT_STATE_OR();
  if (VXCHART_POINT* p = PointAt(s, series, point)) {
    p->Value = value;
    Changed(s);
  }
}
void vxChart_SetPointColor(VX_WIDGET* h, int32_t series, int32_t point, uint32_t argb) {
  CHT_STATE_OR();
  if (VXCHART_POINT* p = PointAt(s, series, point)) {
    // A separate flag marks the colour as set, so that 0 can be a colour too.
    p->HasColor = true;
    p->Color = argb;
    Changed(s);
  }
}
void vxChart_SetPointExplode(VX_WIDGET* h, int32_t series, int32_t point, int32_t px) {
  CHT_STATE_OR();
  if (VXCHART_POINT* p = PointAt(s, series, point)) {
    // Negative distances are allowed; the bounds only limit the size.
    p->Explode = std::clamp(px, -10000, 10000);
    Changed(s);
  }
}
// Points into the chart's own storage, so it holds only until series are added, removed or
// cleared.
const VXCHART_SERIES* vxChart_GetSeries(VX_WIDGET* h, int32_t series) {
  CHT_STATE_OR(nullptr);
  return SeriesAt(s, series);
}
void vxChart_SetSeriesStyle(VX_WIDGET* h, int32_t series, const VXCHART_SERIES* style) {
  CHT_STATE_OR();
  VXCHART_SERIES* se = SeriesAt(s, series);
  if (!se || !style) return;
  // The assignment below replaces the whole record, its points included, so the series' own points
  // are moved out first and put back after. Name, colour and visibility do come from the given
  // style.
  std::vector<VXCHART_POINT> points = std::move(se->Points);
  *se = *style;
  se->Points = std::move(points);
  se->FillAlpha = std::clamp(se->FillAlpha, 0, 255);
  Changed(s);
}
void vxChart_SetSeriesVisible(VX_WIDGET* h, int32_t series, bool on) {
  CHT_STATE_OR();
  if (VXCHART_SERIES* se = SeriesAt(s, series)) {
    se->Visible = on;
    Changed(s);
  }
}
void vxChart_SetSeriesColor(VX_WIDGET* h, int32_t series, uint32_t argb) {
  CHT_STATE_OR();
  if (VXCHART_SERIES* se = SeriesAt(s, series)) {
    se->HasColor = true;
    se->Color = argb;
    Changed(s);
  }
}
int32_t vxChart_AddBand(VX_WIDGET* h, int32_t seriesA, int32_t seriesB, uint32_t argb, int32_t alpha) {
  CHT_STATE_OR(-1);
  s->Bands.push_back(VXCHART_BAND{seriesA, seriesB, argb, std::clamp(alpha, 0, 255)});
  Changed(s);
  return static_cast<int32_t>(s->Bands.size()) - 1;
}
void vxChart_ClearBands(VX_WIDGET* h) {
  CHT_STATE_OR();
  s->Bands.clear();
  Changed(s);
}
void vxChart_BeginUpdate(VX_WIDGET* h) {
  CHT_STATE_OR();
  // Calls nest: after two begins the first end only lowers the depth to 1, and the second brings
  // it to 0 and repaints once.
  ++s->UpdateDepth;
}
void vxChart_EndUpdate(VX_WIDGET* h) {
  CHT_STATE_OR();
  // An end without a begin does nothing, so the depth cannot fall below zero.
  if (s->UpdateDepth > 0 && --s->UpdateDepth == 0) Changed(s);
}
void vxChart_SetClickInspect(VX_WIDGET* h, bool on) {
  CHT_STATE_OR();
  // Leaves the present hot point as it is; the next event handled under the new mode may change
  // it.
  s->ClickInspect = on;
}
void vxChart_GetHotItem(VX_WIDGET* h, int32_t* series, int32_t* point) {
  VXCHART_STATE* s = State(h);
  if (series) *series = s ? s->HotSeries : -1;
  if (point) *point = s ? s->HotPoint : -1;
}
bool vxChart_UpdateLayout(VX_WIDGET* h) {
  CHT_STATE_OR(false);
  if (s->NeedsLayout) vxChart_Layout(s);
  // Reads the flag again after the layout, so false means that there is no state or that the
  // layout is still marked stale.
  return !s->NeedsLayout;
}
const VXCHART_STATE* vxChart_GetState(VX_WIDGET* h) { return State(h); }
