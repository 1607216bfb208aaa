// Chart: one of eleven kinds of business chart (line, column, high-low-open-
// close, pie, area, scatter, bubble, doughnut, bar, combination, candlestick)
// from a list of data series, with title, subtitle, legend, value axes with
// tidy steps, category labels, grid lines, stacking, bands between series, a
// hot item under the pointer with its tooltip, and paint and message hooks.
// Everything is laid out lazily before the next paint, hover or click.
// Type name for styles: "Chart".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vxControls/vxControl/vxBasics.h"
#include "vxControls/vxControl/vxControl.h"
#include "vxControls/vxTooltip/vxTooltip.h"

struct VX_PAINT;
struct TTF_Font;

enum : int32_t {
  VXCHART_TYPE_LINE = 0,
  VXCHART_TYPE_COLUMN = 1,
  VXCHART_TYPE_HLOC = 2,
  VXCHART_TYPE_PIE = 3,
  VXCHART_TYPE_AREA = 4,
  VXCHART_TYPE_SCATTER = 5,
  VXCHART_TYPE_BUBBLE = 6,
  VXCHART_TYPE_DONUT = 7,
  VXCHART_TYPE_BAR = 8,
  VXCHART_TYPE_COMBO = 9,
  VXCHART_TYPE_CANDLESTICK = 10,
};
enum : int32_t { CHT_LEGEND_BOTTOM = 0, CHT_LEGEND_TOP = 1, CHT_LEGEND_LEFT = 2, CHT_LEGEND_RIGHT = 3 };
enum : int32_t { CHT_COL_GROUPED = 0, CHT_COL_STACKED = 1, CHT_COL_PERCENT = 2 };
enum : int32_t {
  CHT_PIELABEL_NONE = 0,
  CHT_PIELABEL_VALUE = 1,
  CHT_PIELABEL_PERCENT = 2,
  CHT_PIELABEL_NAME = 3,
  CHT_PIELABEL_NAME_PERCENT = 4,
};
enum : int32_t { CHT_PIEPLACE_INSIDE = 0, CHT_PIEPLACE_OUTSIDE = 1, CHT_PIEPLACE_AUTO = 2 };
// Label contexts handed to the value-label callback.
enum : int32_t { CHT_CTX_AXIS = 0, CHT_CTX_SLICE = 1, CHT_CTX_TOOLTIP = 2, CHT_CTX_XAXIS = 3, CHT_CTX_Y2AXIS = 4 };
// Kinds of a series in a combination chart.
enum : int32_t { CHT_SERIES_LINE = 0, CHT_SERIES_COLUMN = 1, CHT_SERIES_AREA = 2 };

struct VXCHART_POINT {
  std::u16string Label;
  double Value, X, Size;
  double Open, High, Low, Close;
  bool HasColor;
  uint32_t Color;
  int32_t Explode;
  // Computed by the layout; never input.
  VXRECT Bounds;
  int32_t AnchorX, AnchorY;
  float StartAngle, SweepAngle;
  bool LabelOutside, LabelHidden;
  double StackBase, StackTop;
  int32_t BaseX, BaseY;
  int32_t Radius;
};

struct VXCHART_SERIES {
  std::u16string Name;
  bool HasColor = false;
  uint32_t Color = 0;
  int32_t LineWidth = 2;
  int32_t DashStyle = 0;
  int32_t MarkerShape = 0;
  int32_t MarkerSize = 6;
  bool Smooth = false;
  bool Filled = false;
  uint32_t FillColor = 0;
  int32_t FillAlpha = 255;
  bool Visible = true;
  int32_t Kind = 0;
  int32_t Axis = 0;
  std::vector<VXCHART_POINT> Points;
};

struct VXCHART_BAND {
  int32_t SeriesA = -1, SeriesB = -1;
  uint32_t Color = 0;
  int32_t Alpha = 255;
};

struct VXCHART_COLORS {
  uint32_t BackColor, PlotBackColor, GridColor, AxisColor, LabelColor, TitleColor, SubtitleColor, LegendTextColor,
      SliceLabelColor, SliceLabelOutColor, LeaderColor, SliceGapColor, UpColor, DownColor, ForeColorDisabled;
};
inline constexpr int32_t kChartColorSlots = 15;
inline constexpr int32_t kChartPaletteSize = 10;

struct VXCHART_PAINTINFO {
  VX_WIDGET* hChart;
  VX_PAINT* Painter;
  VXRECT Bounds;
  VXRECT PlotRect, TitleRect, SubtitleRect, LegendRect, XLabelRect, YLabelRect, PieRect;
  int32_t ChartType;
  double AxisMin, AxisMax, AxisStep;
  int32_t AxisDecimals, BaselineY;
  int32_t PointCount, LabelSkip;
  int32_t HotSeries, HotPoint;
  bool Enabled;
  std::u16string Title, Subtitle;
  VXRECT Y2LabelRect;
  double Y2Min, Y2Max, Y2Step;
  int32_t Y2BaselineY;
  double XMin, XMax, XStep;
  int32_t BaselineX;
};

struct VXCHART_MESSAGEINFO {
  VX_WIDGET* hChart;
  uint32_t Kind;
  float X, Y;
  int32_t Key, Modifiers;
  int32_t Clicks;
  int32_t HotSeries, HotPoint;
};

using CHT_PaintCallbackSub = void (*)(VXCHART_PAINTINFO* p);
using CHT_MessageCallbackFunc = bool (*)(VXCHART_MESSAGEINFO* m);
using CHT_TooltipCallbackFunc = std::u16string (*)(VX_WIDGET* hChart);
using CHT_ValueLabelCallbackFunc = std::u16string (*)(VX_WIDGET* hChart, double fValue, int32_t nContext);
using CHT_HotChangeCallbackSub = void (*)(VX_WIDGET* hChart, int32_t iSeries, int32_t iPoint);

struct VXCHART_STATE {
  VX_WIDGET* Widget;
  int32_t ChartType;
  TTF_Font* Font;
  TTF_Font* TitleFont;
  TTF_Font* SubtitleFont;
  VXCHART_COLORS Colors;
  uint32_t Palette[kChartPaletteSize];
  bool ownColors;
  std::vector<VXCHART_SERIES> Series;
  std::vector<VXCHART_BAND> Bands;
  int32_t UpdateDepth;
  bool NeedsLayout;
  bool Enabled;
  bool ClickInspect;
  // Properties.
  bool AutoScale;
  double ValueLo, ValueHi;
  int32_t TickCountHint;
  bool GridHorz, GridVert;
  int32_t Decimals;
  bool Thousands;
  int32_t AxisLabelSkip;
  bool XAutoScale;
  double XLo, XHi;
  bool SecondaryAutoScale;
  double Y2Lo, Y2Hi;
  std::u16string Title, Subtitle;
  bool LegendVisible;
  int32_t LegendPosition;
  int32_t GroupGapPercent;
  int32_t ColumnMode;
  bool HlocUpDownColors;
  float DoughnutRatio;
  int32_t PieLabelMode, PieLabelPlacement;
  float PieStartAngle;
  int32_t PieSliceGap;
  std::u16string CenterText;
  bool CenterTotal;
  // Metrics in pixels.
  int32_t Padding, ItemGap, LabelGap, BarGap, HlocTickWidth, MarkerRadius, BubbleMaxSize;
  int32_t AxisLineWidth, GridLineWidth;
  // Layout results.
  VXRECT ClientRect, PlotRect, TitleRect, SubtitleRect, LegendRect, XLabelRect, YLabelRect, PieRect, Y2LabelRect;
  double AxisMin, AxisMax, AxisStep;
  int32_t AxisDecimals, BaselineY;
  double Y2Min, Y2Max, Y2Step;
  int32_t Y2Decimals, Y2BaselineY;
  bool HasSecondary;
  double XMin, XMax, XStep;
  int32_t XDecimals, BaselineX;
  int32_t MaxPoints;
  float SlotSize;
  int32_t LabelSkipUsed;
  int32_t LineHeight;
  int32_t HotSeries, HotPoint;
  VXCONTROL_BASICS<CHT_PaintCallbackSub, CHT_MessageCallbackFunc, CHT_TooltipCallbackFunc> basics;
  CHT_ValueLabelCallbackFunc ValueLabelCallback;
  CHT_HotChangeCallbackSub HotChangeCallback;
};

// ---- Control and properties ----
VX_WIDGET* vxChart_Create(VX_WIDGET* parent, int32_t id, int32_t chartType);
void vxChart_InitModule();
bool vxChart_Handler(VX_WIDGET* node, VX_EVENT* event);
void vxChart_SetAutoScale(VX_WIDGET* h, bool on);
bool vxChart_GetAutoScale(VX_WIDGET* h);
void vxChart_SetValueRange(VX_WIDGET* h, double lo, double hi);
void vxChart_GetValueRange(VX_WIDGET* h, double* lo, double* hi);
void vxChart_SetTickCountHint(VX_WIDGET* h, int32_t n);
int32_t vxChart_GetTickCountHint(VX_WIDGET* h);
void vxChart_SetGridLines(VX_WIDGET* h, bool horz, bool vert);
void vxChart_SetValueFormat(VX_WIDGET* h, int32_t decimals, bool thousands);
void vxChart_SetAxisLabelSkip(VX_WIDGET* h, int32_t n);
int32_t vxChart_GetAxisLabelSkip(VX_WIDGET* h);
void vxChart_SetXAutoScale(VX_WIDGET* h, bool on);
bool vxChart_GetXAutoScale(VX_WIDGET* h);
void vxChart_SetXRange(VX_WIDGET* h, double lo, double hi);
void vxChart_GetXRange(VX_WIDGET* h, double* lo, double* hi);
void vxChart_SetSecondaryAutoScale(VX_WIDGET* h, bool on);
bool vxChart_GetSecondaryAutoScale(VX_WIDGET* h);
void vxChart_SetSecondaryValueRange(VX_WIDGET* h, double lo, double hi);
void vxChart_GetSecondaryValueRange(VX_WIDGET* h, double* lo, double* hi);
void vxChart_SetTitle(VX_WIDGET* h, std::u16string_view text);
std::u16string vxChart_GetTitle(VX_WIDGET* h);
void vxChart_SetSubtitle(VX_WIDGET* h, std::u16string_view text);
std::u16string vxChart_GetSubtitle(VX_WIDGET* h);
void vxChart_SetLegendVisible(VX_WIDGET* h, bool on);
bool vxChart_GetLegendVisible(VX_WIDGET* h);
void vxChart_SetLegendPosition(VX_WIDGET* h, int32_t pos);
int32_t vxChart_GetLegendPosition(VX_WIDGET* h);
void vxChart_SetPadding(VX_WIDGET* h, int32_t px);
int32_t vxChart_GetPadding(VX_WIDGET* h);
void vxChart_SetFont(VX_WIDGET* h, TTF_Font* font);
TTF_Font* vxChart_GetFont(VX_WIDGET* h);
void vxChart_SetTitleFont(VX_WIDGET* h, TTF_Font* font);
TTF_Font* vxChart_GetTitleFont(VX_WIDGET* h);
void vxChart_SetSubtitleFont(VX_WIDGET* h, TTF_Font* font);
TTF_Font* vxChart_GetSubtitleFont(VX_WIDGET* h);
void vxChart_SetBarGap(VX_WIDGET* h, int32_t px);
int32_t vxChart_GetBarGap(VX_WIDGET* h);
void vxChart_SetGroupGapPercent(VX_WIDGET* h, int32_t pct);
int32_t vxChart_GetGroupGapPercent(VX_WIDGET* h);
bool vxChart_SetColumnMode(VX_WIDGET* h, int32_t mode);
int32_t vxChart_GetColumnMode(VX_WIDGET* h);
void vxChart_SetHlocTickWidth(VX_WIDGET* h, int32_t px);
int32_t vxChart_GetHlocTickWidth(VX_WIDGET* h);
void vxChart_SetHlocUpDownColors(VX_WIDGET* h, bool on);
bool vxChart_GetHlocUpDownColors(VX_WIDGET* h);
void vxChart_SetDoughnutRatio(VX_WIDGET* h, float ratio);
float vxChart_GetDoughnutRatio(VX_WIDGET* h);
void vxChart_SetPieLabelMode(VX_WIDGET* h, int32_t mode);
int32_t vxChart_GetPieLabelMode(VX_WIDGET* h);
void vxChart_SetPieLabelPlacement(VX_WIDGET* h, int32_t placement);
int32_t vxChart_GetPieLabelPlacement(VX_WIDGET* h);
void vxChart_SetPieStartAngle(VX_WIDGET* h, float degrees);
float vxChart_GetPieStartAngle(VX_WIDGET* h);
void vxChart_SetPieSliceGap(VX_WIDGET* h, int32_t px);
int32_t vxChart_GetPieSliceGap(VX_WIDGET* h);
void vxChart_SetCenterText(VX_WIDGET* h, std::u16string_view text);
std::u16string vxChart_GetCenterText(VX_WIDGET* h);
void vxChart_SetCenterTotal(VX_WIDGET* h, bool on);
bool vxChart_GetCenterTotal(VX_WIDGET* h);
void vxChart_SetBubbleMaxSize(VX_WIDGET* h, int32_t px);
int32_t vxChart_GetBubbleMaxSize(VX_WIDGET* h);
void vxChart_SetTooltipText(VX_WIDGET* h, std::u16string_view text);
std::u16string vxChart_GetTooltipText(VX_WIDGET* h);
void vxChart_SetHoverTime(VX_WIDGET* h, int32_t ms);
int32_t vxChart_GetHoverTime(VX_WIDGET* h);
VXCHART_COLORS vxChart_ThemeColors(const VXTHEME_COLORS* theme);
void vxChart_GetColors(VX_WIDGET* h, VXCHART_COLORS* out);
void vxChart_SetPaintCallback(VX_WIDGET* h, CHT_PaintCallbackSub cb);
void vxChart_SetMessageCallback(VX_WIDGET* h, CHT_MessageCallbackFunc cb);
void vxChart_SetTooltipCallback(VX_WIDGET* h, CHT_TooltipCallbackFunc cb);
void vxChart_SetValueLabelCallback(VX_WIDGET* h, CHT_ValueLabelCallbackFunc cb);
void vxChart_SetHotChangeCallback(VX_WIDGET* h, CHT_HotChangeCallbackSub cb);

// ---- Data (each change relays out and repaints, unless inside an update) ----
// Appends a series with the defaults; its index, -1 without a chart.
int32_t vxChart_AddSeries(VX_WIDGET* h, std::u16string_view name);
void vxChart_RemoveSeries(VX_WIDGET* h, int32_t series);
void vxChart_ClearSeries(VX_WIDGET* h);
int32_t vxChart_GetSeriesCount(VX_WIDGET* h);
// Appends a point with a label and value; its index, -1 for a bad series.
int32_t vxChart_AddPoint(VX_WIDGET* h, int32_t series, std::u16string_view label, double value);
// Appends a point of a scatter or bubble series.
int32_t vxChart_AddXYPoint(VX_WIDGET* h, int32_t series, double x, double value, double size);
// Appends a price point (high-low-open-close, candlestick).
int32_t vxChart_AddPricePoint(VX_WIDGET* h, int32_t series, std::u16string_view label, double open, double high,
                              double low, double close);
void vxChart_ClearPoints(VX_WIDGET* h, int32_t series);
int32_t vxChart_GetPointCount(VX_WIDGET* h, int32_t series);
// A series' name, a point's label and value: empty and 0 for a series or
// point that is not there.
std::u16string vxChart_GetSeriesName(VX_WIDGET* h, int32_t series);
std::u16string vxChart_GetPointLabel(VX_WIDGET* h, int32_t series, int32_t point);
double vxChart_GetPointValue(VX_WIDGET* h, int32_t series, int32_t point);
void vxChart_SetPointValue(VX_WIDGET* h, int32_t series, int32_t point, double value);
void vxChart_SetPointColor(VX_WIDGET* h, int32_t series, int32_t point, uint32_t argb);
void vxChart_SetPointExplode(VX_WIDGET* h, int32_t series, int32_t point, int32_t px);
// The series record for reading its style and computed point geometry, or
// null; valid until the next data change.
const VXCHART_SERIES* vxChart_GetSeries(VX_WIDGET* h, int32_t series);
// Copies every style field of `style` (not Points) onto the series.
void vxChart_SetSeriesStyle(VX_WIDGET* h, int32_t series, const VXCHART_SERIES* style);
void vxChart_SetSeriesVisible(VX_WIDGET* h, int32_t series, bool on);
void vxChart_SetSeriesColor(VX_WIDGET* h, int32_t series, uint32_t argb);
int32_t vxChart_AddBand(VX_WIDGET* h, int32_t seriesA, int32_t seriesB, uint32_t argb, int32_t alpha);
void vxChart_ClearBands(VX_WIDGET* h);
void vxChart_BeginUpdate(VX_WIDGET* h);
void vxChart_EndUpdate(VX_WIDGET* h);  // repaints when the last update ends
void vxChart_SetClickInspect(VX_WIDGET* h, bool on);
// Fixes the colours: later theme changes leave them alone.
void vxChart_SetColors(VX_WIDGET* h, const VXCHART_COLORS* colors);
void vxChart_GetHotItem(VX_WIDGET* h, int32_t* series, int32_t* point);
// Runs a pending layout; false when there is still none (no size or font).
bool vxChart_UpdateLayout(VX_WIDGET* h);
// The laid-out state for reading (after vxChart_UpdateLayout), or null.
const VXCHART_STATE* vxChart_GetState(VX_WIDGET* h);

// ---- Scaling, formatting and mapping ----
std::u16string vxChart_FormatNumber(double x, int32_t decimals, bool thousands);
int32_t vxChart_AutoDecimals(double step);
double vxChart_NiceStep(const VXCHART_STATE* s, double lo, double hi);
void vxChart_Scale(VXCHART_STATE* s);
void vxChart_Stack(VXCHART_STATE* s);
std::u16string vxChart_FormatValue(VXCHART_STATE* s, double x, int32_t context, int32_t decimals);
// FormatValue with the decimals the context uses.
std::u16string vxChart_FormatContext(VXCHART_STATE* s, double x, int32_t context);
// Tick values from min by step while not past max + step/2, at most 1000.
std::vector<double> vxChart_Ticks(double min, double max, double step);
int32_t vxChart_ValueToY(const VXCHART_STATE* s, double v);
int32_t vxChart_ValueToY2(const VXCHART_STATE* s, double v);
int32_t vxChart_ValueToX(const VXCHART_STATE* s, double v);
int32_t vxChart_MaxLabelWidth(VXCHART_STATE* s, double min, double max, double step, int32_t context);

// ---- Layout, painting, interaction ----
void vxChart_Layout(VXCHART_STATE* s);
void vxChart_Paint(VXCHART_STATE* s, VX_PAINT* p);
void vxChart_PaintSeries(VXCHART_STATE* s, VX_PAINT* p);
void vxChart_PieGeometry(VXCHART_STATE* s);
void vxChart_PaintPie(VXCHART_STATE* s, VX_PAINT* p);
void vxChart_HitTest(VXCHART_STATE* s, int32_t x, int32_t y, int32_t* series, int32_t* point);
void vxChart_PieHitTest(VXCHART_STATE* s, int32_t x, int32_t y, int32_t* series, int32_t* point);
std::u16string vxChart_TooltipTextOf(VXCHART_STATE* s);
uint32_t vxChart_SeriesColor(const VXCHART_STATE* s, int32_t series);
// Fills polygons between an upper polyline a and a lower polyline b, split
// wherever the two touch or cross; the polygons it would fill go to `out`
// when it is not null (for tests), otherwise they are filled.
void vxChart_FillBetween(VX_PAINT* p, const VXPOINT* a, int32_t n, const VXPOINT* b, int32_t m,
                         std::vector<std::vector<VXPOINT>>* out);
