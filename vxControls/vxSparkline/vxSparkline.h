// Sparkline: a word-sized chart of one series without axes or labels, as a
// line, a filled area, columns or win/loss bars, with markers on chosen
// points, a normal band, a reference line, a zero axis and the last value
// printed at the right. Points may be missing (a gap, zero, or joined over).
// The series arrives as a data text ("5,n/a,-,.5,1e3"); one description
// record (VXSPARK_SPEC), layout and painter serve the widget, data-grid cells
// drawn into any painter, and printed pages. Type name for styles: "Sparkline".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vxControls/vxControl/vxBasics.h"
#include "vxControls/vxControl/vxControl.h"
#include "vxControls/vxTooltip/vxTooltip.h"

struct VX_PAINT;
struct VX_PRINTDOC;
struct TTF_Font;

// vxSparkline_SetKind checks against 0 to 3, so a new kind needs that test widened. The first two
// kinds place points from edge to edge, the other two give each point a slot of equal width.
enum : int32_t { VXSPARK_LINE = 0, VXSPARK_AREA = 1, VXSPARK_COLUMN = 2, VXSPARK_WINLOSS = 3 };
// For lines and areas, a gap ends the stroke, zero draws the point at value 0, and connect joins
// the neighbours. Columns and win/loss bars leave a missing point blank in both the gap and the
// connect mode.
enum : int32_t { VXSPARK_EMPTY_GAP = 0, VXSPARK_EMPTY_ZERO = 1, VXSPARK_EMPTY_CONNECT = 2 };
// Bits that can be combined. A point matching several gets one marker, chosen in the order high,
// low, last, first, negative, all.
enum : int32_t {
  VXSPARK_MARK_HIGH = 1,
  VXSPARK_MARK_LOW = 2,
  VXSPARK_MARK_FIRST = 4,
  VXSPARK_MARK_LAST = 8,
  VXSPARK_MARK_NEGATIVE = 16,
  VXSPARK_MARK_ALL = 32,
};

// Also accessed as an array of uint32_t, so it may hold nothing but colours, and the order of its
// fields is tied to the role table in vxSparkline.cpp.
struct VXSPARK_COLORS {
  uint32_t BackColor, LineColor, FillColor, NegativeColor, AxisColor, ReferenceColor, BandColor, HighColor, LowColor,
      FirstColor, LastColor, HotColor, TextColor, ForeColorDisabled;
};
// Has to equal the number of fields above; it bounds the array access to the struct.
inline constexpr int32_t kSparkColorSlots = 14;

// Everything needed to lay out and paint one sparkline. Values, Present, Font and Colors are
// borrowed, so whoever fills the record keeps them alive while it is used, and a copy shares them.
struct VXSPARK_SPEC {
  int32_t Kind = VXSPARK_LINE;
  int32_t EmptyMode = VXSPARK_EMPTY_GAP;
  const double* Values = nullptr;
  const uint8_t* Present = nullptr;  // 1 present, 0 missing (value 0)
  int32_t Count = 0;
  // While true, the layout takes the scale from the data and ignores RangeMin and RangeMax.
  bool AutoRange = true;
  double RangeMin = 0, RangeMax = 0;
  int32_t Markers = 0;
  // Diameter before scaling; like LineWidth, ColumnGap and Inset it is multiplied by the layout's
  // scale.
  float MarkerSize = 5;
  float LineWidth = 1.5f;
  int32_t ColumnGap = 1;
  int32_t Inset = 2;
  bool ShowAxis = false;
  bool HasReference = false;
  double Reference = 0;
  bool HasBand = false;
  double BandLow = 0, BandHigh = 0;
  bool ShowLastValue = false;
  int32_t Decimals = -1;
  // When empty, the layout formats the last present value itself with Decimals.
  std::u16string LastValueText;
  int32_t HotIndex = -1;
  bool Enabled = true;
  TTF_Font* Font = nullptr;
  // With 0, vxSparkline_DrawSpec takes the painter's scale, or 1 if that isn't positive either.
  float Scale = 0;
  // Null selects the colours of a theme: the current one when drawing, the light one when
  // printing.
  const VXSPARK_COLORS* Colors = nullptr;
};

// Result of vxSparkline_Layout, in pixels of the painter. It fits only the spec it was made from,
// because painter and hit test use both together.
struct VXSPARK_LAYOUT {
  float PlotLeft, PlotTop, PlotRight, PlotBottom;
  // The value scale from bottom to top. The layout widens a flat range, since positions are found
  // by dividing by High - Low.
  double Low, High;
  // The value that columns and filled areas start from.
  double Baseline;
  // Width of one point's slot, used for columns and win/loss bars.
  float Step;
  // Room kept around line and area plots for strokes and markers at the edge; it stays 0 for the
  // other kinds.
  float LineInset;
  // Stays empty when no last value is to be printed, which is how the painter knows to skip the
  // text.
  VXRECT LastBox;
  std::u16string LastText;
  // These consider present points only and are -1 when there are none.
  int32_t HighIndex, LowIndex, FirstIndex, LastIndex;
  int32_t PresentCount;
  float Scale;
};

struct VXSPARK_MESSAGEINFO {
  VX_WIDGET* hSpark;
  int32_t Kind;
  float X, Y;
  int32_t HotIndex;
};

// Built on the stack for one paint event, so a callback must not keep the pointer.
struct VXSPARK_PAINTINFO {
  VX_WIDGET* hSpark;
  VX_PAINT* Painter;
  VXRECT Bounds;
  VXRECT Plot;
  bool Enabled;
  int32_t HotIndex;
};

using SPK_ClickCallbackSub = void (*)(VX_WIDGET* hSpark, int32_t id);
using SPK_TooltipCallbackFunc = std::u16string (*)(VX_WIDGET* hSpark, int32_t i, double v);
using SPK_FormatCallbackFunc = std::u16string (*)(VX_WIDGET* hSpark, double v);
using SPK_PaintCallbackSub = void (*)(VXSPARK_PAINTINFO* p);
using SPK_MessageCallbackFunc = bool (*)(VXSPARK_MESSAGEINFO* m);

// Owned by the widget node from creation to its destroy event.
struct VXSPARK_STATE {
  VX_WIDGET* Widget;
  int32_t Id;
  // Holds the settings and the hovered index only. The data pointers, Count, Font, Scale, Enabled
  // and Colors are filled into a copy by vxSparkline_MakeSpec, so reading them from here gives
  // defaults.
  VXSPARK_SPEC Config;
  std::vector<double> Values;
  // Runs parallel to Values and has to keep the same length.
  std::vector<uint8_t> Present;
  int32_t Count;
  int32_t MaxPoints;
  VXSPARK_COLORS Colors;
  TTF_Font* Font;
  VXCONTROL_BASICS<SPK_PaintCallbackSub, SPK_MessageCallbackFunc, SPK_TooltipCallbackFunc> basics;
  // True between a button press and the release or the pointer leaving.
  bool Pressed;
  SPK_ClickCallbackSub OnClick;
  SPK_FormatCallbackFunc OnFormat;
};

// ---- Control ----
VX_WIDGET* vxSparkline_Create(VX_WIDGET* parent, int32_t id, int32_t kind);
void vxSparkline_InitModule();
bool vxSparkline_Handler(VX_WIDGET* node, VX_EVENT* event);
void vxSparkline_SetKind(VX_WIDGET* w, int32_t kind);
int32_t vxSparkline_GetKind(VX_WIDGET* w);
void vxSparkline_SetDataText(VX_WIDGET* w, std::u16string_view text);
std::u16string vxSparkline_GetDataText(VX_WIDGET* w);
void vxSparkline_SetMaxPoints(VX_WIDGET* w, int32_t n);
int32_t vxSparkline_GetMaxPoints(VX_WIDGET* w);
void vxSparkline_SetRange(VX_WIDGET* w, double min, double max);
void vxSparkline_GetRange(VX_WIDGET* w, double* min, double* max);
double vxSparkline_GetRangeMin(VX_WIDGET* w);
double vxSparkline_GetRangeMax(VX_WIDGET* w);
void vxSparkline_SetAutoRange(VX_WIDGET* w, bool on);
bool vxSparkline_GetAutoRange(VX_WIDGET* w);
void vxSparkline_SetEmptyMode(VX_WIDGET* w, int32_t mode);
int32_t vxSparkline_GetEmptyMode(VX_WIDGET* w);
void vxSparkline_SetMarkersText(VX_WIDGET* w, std::u16string_view text);
std::u16string vxSparkline_GetMarkersText(VX_WIDGET* w);
void vxSparkline_SetMarkerSize(VX_WIDGET* w, float size);
float vxSparkline_GetMarkerSize(VX_WIDGET* w);
void vxSparkline_SetLineWidth(VX_WIDGET* w, float width);
float vxSparkline_GetLineWidth(VX_WIDGET* w);
void vxSparkline_SetColumnGap(VX_WIDGET* w, int32_t gap);
int32_t vxSparkline_GetColumnGap(VX_WIDGET* w);
void vxSparkline_SetShowAxis(VX_WIDGET* w, bool on);
bool vxSparkline_GetShowAxis(VX_WIDGET* w);
void vxSparkline_SetReferenceText(VX_WIDGET* w, std::u16string_view text);
std::u16string vxSparkline_GetReferenceText(VX_WIDGET* w);
void vxSparkline_SetNormalBandText(VX_WIDGET* w, std::u16string_view text);
std::u16string vxSparkline_GetNormalBandText(VX_WIDGET* w);
void vxSparkline_SetShowLastValue(VX_WIDGET* w, bool on);
bool vxSparkline_GetShowLastValue(VX_WIDGET* w);
void vxSparkline_SetDecimals(VX_WIDGET* w, int32_t n);
int32_t vxSparkline_GetDecimals(VX_WIDGET* w);
void vxSparkline_SetFont(VX_WIDGET* w, TTF_Font* font);
TTF_Font* vxSparkline_GetFont(VX_WIDGET* w);
void vxSparkline_SetTooltipText(VX_WIDGET* w, std::u16string_view text);
std::u16string vxSparkline_GetTooltipText(VX_WIDGET* w);
int32_t vxSparkline_GetHotIndex(VX_WIDGET* w);
VXSPARK_COLORS vxSparkline_ThemeColors(const VXTHEME_COLORS* theme);
void vxSparkline_GetColors(VX_WIDGET* w, VXSPARK_COLORS* out);
void vxSparkline_SetClickCallback(VX_WIDGET* w, SPK_ClickCallbackSub cb);
void vxSparkline_SetTooltipCallback(VX_WIDGET* w, SPK_TooltipCallbackFunc cb);
void vxSparkline_SetFormatCallback(VX_WIDGET* w, SPK_FormatCallbackFunc cb);
void vxSparkline_SetPaintCallback(VX_WIDGET* w, SPK_PaintCallbackSub cb);
void vxSparkline_SetMessageCallback(VX_WIDGET* w, SPK_MessageCallbackFunc cb);

// ---- Events and texts ----
void vxSparkline_SetHot(VXSPARK_STATE* s, int32_t index);
std::u16string vxSparkline_ValueText(VXSPARK_STATE* s, double v);
std::u16string vxSparkline_TooltipText(VX_WIDGET* w);

// Fills both vectors, which have to come out equally long because the rest of the control indexes
// them with one counter.
int32_t vxSparkline_ParseData(std::u16string_view text, std::vector<double>* values,
                               std::vector<uint8_t>* present);
std::u16string vxSparkline_FormatData(const double* values, const uint8_t* present, int32_t count);
int32_t vxSparkline_ParseMarkers(std::u16string_view text);
std::u16string vxSparkline_FormatMarkers(int32_t bits);
bool vxSparkline_ParseSpec(std::u16string_view text, VXSPARK_SPEC* spec);
std::u16string vxSparkline_FormatNumber(double x, int32_t decimals);

// ---- Layout and painting ----
void vxSparkline_Layout(const VXSPARK_SPEC* spec, const VXRECT* rect, float scale, VXSPARK_LAYOUT* out);
// The layout has to come from vxSparkline_Layout with this same spec; vxSparkline_DrawSpec does
// both steps in one call.
void vxSparkline_PaintSpec(VX_PAINT* p, const VXSPARK_SPEC* spec, const VXSPARK_LAYOUT* layout);
VXSPARK_SPEC vxSparkline_MakeSpec(VXSPARK_STATE* s);
void vxSparkline_DrawSpec(VX_PAINT* p, const VXRECT* rect, const VXSPARK_SPEC* spec);
// Returns false, with nothing drawn, when the document or spec is null or the page refuses the
// area.
bool vxSparkline_PrintSpec(VX_PRINTDOC* doc, float x0, float y0, float x1, float y1, const VXSPARK_SPEC* spec);
// The point under x on a laid-out sparkline (-1 for none), by the hover rules.
int32_t vxSparkline_HitTest(const VXSPARK_SPEC* spec, const VXSPARK_LAYOUT* layout, float x);
