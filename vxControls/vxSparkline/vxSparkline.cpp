/*
 * Turns a widget node into a live sparkline, with one heap-allocated VXSPARK_STATE holding its
 * series, settings, colours and callbacks. Setters that change the picture look the state up,
 * normalise the argument, store it and invalidate the node; drawing waits for a paint event. The
 * handler then copies the state into a VXSPARK_SPEC, lays it out for the node's current size and
 * paints it. Mouse moves repeat the same copy and layout to find the hovered point, so the picture
 * and the hit test agree. vxSparkline_Create has to run first, because the accessors work on the
 * state it builds, and the destroy event ends that state's life.
 */
#include "vxControls/vxSparkline/vxSparkline.h"

#include <algorithm>
#include <cmath>

#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxPrint/vxPrintDoc.h"
#include "vxControls/vxDescText/vxDescText.h"

namespace {

// Guard handed to vxControl_BeginInit so that the module set-up runs once although
// vxSparkline_Create asks for it each time.
bool g_init = false;

// BandColor is Window blended towards TextDim and FillColor is Accent with
// a low alpha; both are finished in vxSparkline_ThemeColors.
constexpr uint8_t kRoles[kSparkColorSlots] = {
    VXROLE_Window,  VXROLE_Accent,  VXROLE_Accent,  VXROLE_Error,  VXROLE_Divider,    VXROLE_TextDim, VXROLE_Window,
    VXROLE_Success, VXROLE_Warning, VXROLE_TextDim, VXROLE_Accent, VXROLE_TextStrong, VXROLE_Text,    VXROLE_TextDisabled,
};

// Looks the state up by this control's own handler; callers test the result for null before using
// it.
VXSPARK_STATE* State(VX_WIDGET* node) { return vxWidget_StateOf<VXSPARK_STATE>(node, vxSparkline_Handler); }

void Finish(VXSPARK_COLORS* c, const VXTHEME_COLORS* t) {
  // 0x40 is 64 of 255, about a quarter opaque, so the band and lines drawn earlier still show
  // through the filled area.
  c->FillColor = vxColor_WithAlpha(t->Accent, 0x40);
  c->BandColor = vxColor_Blend(t->Window, t->TextDim, 0.15f);
}

// Fills the colours from the theme in force (with the node's recipe when
// `recipe`), then lets the installed styles override them.
void TakeColors(VXSPARK_STATE* s, bool recipe) {
  // The order matters: the recipe may change the theme, the slots are derived from that theme, and
  // the styles come last so that they win over both.
  VXTHEME_COLORS t = vxWidget_Theme(s->Widget);
  if (recipe) t = vxWidget_RecipeTheme(s->Widget, &t);
  s->Colors = vxSparkline_ThemeColors(&t);
  vxTheme_ApplyStyles(s->Widget, &t, reinterpret_cast<uint32_t*>(&s->Colors), kSparkColorSlots, "Sparkline");
}

// Keeps the last MaxPoints points and forgets a hovered point that went away.
void Trim(VXSPARK_STATE* s) {
  // Values and Present are cut together, from the front, so the oldest points go and index i still
  // means the same point in both. With MaxPoints 3 and five values, drop is 2 and the old points 2
  // to 4 become 0 to 2. MaxPoints 0 means no limit.
  const int32_t n = static_cast<int32_t>(s->Values.size());
  if (s->MaxPoints > 0 && n > s->MaxPoints) {
    const int32_t drop = n - s->MaxPoints;
    s->Values.erase(s->Values.begin(), s->Values.begin() + drop);
    s->Present.erase(s->Present.begin(), s->Present.begin() + drop);
  }
  // Count mirrors the vector size and is refreshed here, so any change to the vectors has to be
  // followed by Trim.
  s->Count = static_cast<int32_t>(s->Values.size());
  if (s->Config.HotIndex >= s->Count) {
    s->Config.HotIndex = -1;
    vxTooltip_SetHotItem(&s->basics.tooltip, -1);
  }
}

// The one place that pairs a spec with its layout for the widget. L is computed from the node's
// size at the time of the call and nothing is cached.
void Layout(VXSPARK_STATE* s, VXSPARK_SPEC* spec, VXSPARK_LAYOUT* L) {
  *spec = vxSparkline_MakeSpec(s);
  const VXRECT r{0, 0, s->Widget->width, s->Widget->height};
  vxSparkline_Layout(spec, &r, spec->Scale, L);
}

bool Message(VXSPARK_STATE* s, const VX_EVENT* e) {
  if (!s->basics.onMessage) return false;
  // The record lives on the stack, so a callback may use it only during the call. HotIndex is the
  // value from before this event is handled.
  VXSPARK_MESSAGEINFO m{s->Widget, e->kind, e->x, e->y, s->Config.HotIndex};
  return s->basics.onMessage(&m);
}

}  // namespace

VXSPARK_COLORS vxSparkline_ThemeColors(const VXTHEME_COLORS* theme) {
  VXSPARK_COLORS c{};
  if (!theme) return c;
  // The colour struct is filled as a plain array, so kRoles has to list its roles in the field
  // order of VXSPARK_COLORS; the third role, for example, lands in FillColor.
  vxControl_FillColors(theme, kRoles, kSparkColorSlots, reinterpret_cast<uint32_t*>(&c));
  // Has to follow the role fill, since it overwrites two of the slots written there.
  Finish(&c, theme);
  return c;
}

// Returns null for a null parent or when the node can't be created. A kind outside 0 to 3 is
// ignored and leaves the default line chart.
VX_WIDGET* vxSparkline_Create(VX_WIDGET* parent, int32_t id, int32_t kind) {
  if (!parent) return nullptr;
  vxSparkline_InitModule();
  // The braces zero the members without initialisers, so Count and MaxPoints start at 0 and both
  // OnClick and OnFormat start as null.
  auto* s = new VXSPARK_STATE{};
  vxBasics_Init(s);
  s->Id = id;
  if (kind >= 0 && kind <= 3) s->Config.Kind = kind;
  s->Values.reserve(16);
  s->Present.reserve(16);
  VX_WIDGET* node = vxWidget_Create(parent, id, vxSparkline_Handler, s);
  if (!node) {
    // Without a node no destroy event will come to free the state, so it is freed here.
    delete s;
    return nullptr;
  }
  // Has to precede TakeColors, which reads the theme through s->Widget.
  s->Widget = node;
  TakeColors(s, false);
  // The text is asked for through a callback rather than stored, so it follows the hovered point
  // and the current data.
  vxTooltip_Attach(&s->basics.tooltip, node,
                   [](VX_TOOLTIP*, VX_WIDGET* owner, int32_t) { return vxSparkline_TooltipText(owner); });
  return node;
}

void vxSparkline_InitModule() {
  if (!vxControl_BeginInit(&g_init)) return;
  vxTooltip_InitModule();
  InitPrintDocModule();
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}

void vxSparkline_SetHot(VXSPARK_STATE* s, int32_t index) {
  // Mouse moves that stay on one point end here, which spares a repaint per move.
  if (!s || index == s->Config.HotIndex) return;
  s->Config.HotIndex = index;
  vxTooltip_SetHotItem(&s->basics.tooltip, index);
  vxWidget_Invalidate(s->Widget);
}

// The format callback goes first; an empty result from it means "use the default" and falls
// through to the Decimals setting.
std::u16string vxSparkline_ValueText(VXSPARK_STATE* s, double v) {
  if (!s) return {};
  if (s->OnFormat) {
    std::u16string t = s->OnFormat(s->Widget, v);
    if (!t.empty()) return t;
  }
  return vxSparkline_FormatNumber(v, s->Config.Decimals);
}

// Tries the sources in a fixed order: the text set for the whole control, then, only with a valid
// hovered point, the tooltip callback, then the formatted value. An empty string from the callback
// passes the choice on.
std::u16string vxSparkline_TooltipText(VX_WIDGET* w) {
  VXSPARK_STATE* s = State(w);
  if (!s) return {};
  if (!s->basics.tooltipText.empty()) return s->basics.tooltipText;
  const int32_t i = s->Config.HotIndex;
  if (i < 0 || i >= s->Count) return {};
  const double v = s->Present[static_cast<size_t>(i)] ? s->Values[static_cast<size_t>(i)] : 0.0;
  if (s->basics.onTooltip) {
    std::u16string t = s->basics.onTooltip(w, i, v);
    if (!t.empty()) return t;
  }
  return vxSparkline_ValueText(s, v);
}

VXSPARK_SPEC vxSparkline_MakeSpec(VXSPARK_STATE* s) {
  VXSPARK_SPEC spec = s->Config;
  // The spec borrows these buffers and the colours from the state. It is meant for immediate use:
  // new data or the destroy event leaves its pointers dangling.
  spec.Values = s->Values.empty() ? nullptr : s->Values.data();
  spec.Present = s->Present.empty() ? nullptr : s->Present.data();
  spec.Count = s->Count;
  spec.Font = vxControl_Font(s->Widget, s->Font);
  spec.Scale = s->Widget && s->Widget->host ? s->Widget->host->scale : 1.0f;
  spec.Enabled = vxWidget_IsEnabled(s->Widget);
  spec.Colors = &s->Colors;
  // Only a custom format needs the text prepared here, because the layout knows Decimals but not
  // the callback. The search runs backwards to the last point that is present, the same one the
  // layout picks as LastIndex.
  if (spec.ShowLastValue && s->OnFormat)
    for (int32_t i = s->Count - 1; i >= 0; --i)
      if (s->Present[static_cast<size_t>(i)]) {
        spec.LastValueText = vxSparkline_ValueText(s, s->Values[static_cast<size_t>(i)]);
        break;
      }
  return spec;
}

bool vxSparkline_Handler(VX_WIDGET* node, VX_EVENT* e) {
  VXSPARK_STATE* s = State(node);
  if (!s || !e) return false;
  // Handled before the message callback, which therefore never sees the destroy event. The tooltip
  // is part of the state, so it is detached before the delete, and node->state is cleared so that
  // no pointer to freed memory remains.
  if (e->kind == VX_EV_DESTROY) {
    vxTooltip_Detach(&s->basics.tooltip);
    node->state = nullptr;
    delete s;
    return true;
  }
  // A callback that returns true swallows the event, except for the button release: that one still
  // runs below, so Pressed is reset and a click is still reported.
  if (Message(s, e) && e->kind != VX_EV_LBUTTONUP) return true;
  // Event kinds above the destroy event are offered to the callback only.
  if (e->kind > VX_EV_DESTROY) return false;
  switch (e->kind) {
    case VX_EV_PAINT: {
      VX_PAINT* p = e->painter;
      const VXRECT bounds{0, 0, node->width, node->height};
      vxPaint_SetFillColor(p, s->Colors.BackColor);
      vxPaint_FillRect(p, &bounds);
      VXSPARK_SPEC spec;
      VXSPARK_LAYOUT L;
      Layout(s, &spec, &L);
      // A paint callback replaces the default drawing but not the background, which is already
      // filled.
      if (s->basics.onPaint) {
        // The plot is handed out in whole pixels, rounded outwards: a left edge of 3.5 becomes 3,
        // and a right edge of 96.2 becomes 97 by way of 96.7.
        const VXRECT plot{static_cast<int32_t>(std::floor(L.PlotLeft)), static_cast<int32_t>(std::floor(L.PlotTop)),
                          static_cast<int32_t>(std::nearbyint(L.PlotRight + 0.5f)),
                          static_cast<int32_t>(std::nearbyint(L.PlotBottom + 0.5f))};
        VXSPARK_PAINTINFO info{node, p, bounds, plot, spec.Enabled, s->Config.HotIndex};
        s->basics.onPaint(&info);
      } else {
        vxSparkline_PaintSpec(p, &spec, &L);
      }
      return true;
    }
    case VX_EV_RESIZED:
    case VX_EV_SCALE:
      // No layout is stored, so a repaint is enough to pick up the new size or scale.
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_MOUSEMOVE:
      if (vxWidget_IsEnabled(node)) {
        VXSPARK_SPEC spec;
        VXSPARK_LAYOUT L;
        Layout(s, &spec, &L);
        vxSparkline_SetHot(s, vxSparkline_HitTest(&spec, &L, e->x));
      }
      return true;
    case VX_EV_LEAVE:
      vxSparkline_SetHot(s, -1);
      // Leaving cancels the press, so coming back and releasing doesn't count as a click.
      s->Pressed = false;
      return true;
    case VX_EV_LBUTTONDOWN:
      s->Pressed = true;
      return true;
    case VX_EV_LBUTTONUP: {
      // A click needs a press seen by this widget, an enabled node and a release inside it. The
      // result is taken before Pressed is cleared on the next line.
      const bool click = s->Pressed && vxWidget_IsEnabled(node) && vxControl_Inside(node, e->x, e->y);
      s->Pressed = false;
      if (click && s->OnClick) s->OnClick(node, s->Id);
      return true;
    }
    case VX_EV_RBUTTONDOWN:
    case VX_EV_RBUTTONUP:
      return true;
    case VX_EV_ENABLED:
      // A disabled sparkline drops its hover at once, since the mouse-move branch no longer
      // updates it while disabled.
      if (!e->flag) {
        vxSparkline_SetHot(s, -1);
        vxTooltip_Hide(&s->basics.tooltip);
      }
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_THEME:
      // Unlike at creation, the node's recipe is applied here.
      TakeColors(s, true);
      vxWidget_Invalidate(node);
      return true;
    default:
      return false;
  }
}

// ---- Accessors ----

#define SPK_STATE_OR(value)    \
  VXSPARK_STATE* s = State(w); \
  if (!s) return value

void vxSparkline_SetKind(VX_WIDGET* w, int32_t kind) {
  // The empty macro argument turns into a bare return, so a setter does nothing when there is no
  // state. Getters pass a fallback that matches the default in VXSPARK_SPEC.
  SPK_STATE_OR();
  if (kind < 0 || kind > 3 || kind == s->Config.Kind) return;
  s->Config.Kind = kind;
  vxWidget_Invalidate(w);
}
int32_t vxSparkline_GetKind(VX_WIDGET* w) {
  SPK_STATE_OR(0);
  return s->Config.Kind;
}
void vxSparkline_SetDataText(VX_WIDGET* w, std::u16string_view text) {
  SPK_STATE_OR();
  vxSparkline_ParseData(text, &s->Values, &s->Present);
  // Applies the point limit to the new series and also sets Count, which parsing alone doesn't
  // touch.
  Trim(s);
  vxWidget_Invalidate(w);
}
std::u16string vxSparkline_GetDataText(VX_WIDGET* w) {
  SPK_STATE_OR({});
  return vxSparkline_FormatData(s->Values.data(), s->Present.data(), s->Count);
}
void vxSparkline_SetMaxPoints(VX_WIDGET* w, int32_t n) {
  SPK_STATE_OR();
  // Negative limits become 0, no limit. Dropped points are gone, so raising the limit later
  // doesn't bring them back.
  s->MaxPoints = std::max(n, 0);
  Trim(s);
  vxWidget_Invalidate(w);
}
int32_t vxSparkline_GetMaxPoints(VX_WIDGET* w) {
  SPK_STATE_OR(0);
  return s->MaxPoints;
}
void vxSparkline_SetRange(VX_WIDGET* w, double min, double max) {
  SPK_STATE_OR();
  // The ends may come in either order: 10 and 0 are stored as 0 to 10. Setting a range also turns
  // automatic scaling off.
  s->Config.RangeMin = std::min(min, max);
  s->Config.RangeMax = std::max(min, max);
  s->Config.AutoRange = false;
  vxWidget_Invalidate(w);
}
// Reports the stored range, not the scale computed from the data while AutoRange is on. Either
// pointer may be null.
void vxSparkline_GetRange(VX_WIDGET* w, double* min, double* max) {
  const auto* s = State(w);
  if (min) *min = s ? s->Config.RangeMin : 0.0;
  if (max) *max = s ? s->Config.RangeMax : 0.0;
}
double vxSparkline_GetRangeMin(VX_WIDGET* w) {
  SPK_STATE_OR(0.0);
  return s->Config.RangeMin;
}
double vxSparkline_GetRangeMax(VX_WIDGET* w) {
  SPK_STATE_OR(0.0);
  return s->Config.RangeMax;
}
void vxSparkline_SetAutoRange(VX_WIDGET* w, bool on) {
  SPK_STATE_OR();
  s->Config.AutoRange = on;
  vxWidget_Invalidate(w);
}
bool vxSparkline_GetAutoRange(VX_WIDGET* w) {
  SPK_STATE_OR(true);
  return s->Config.AutoRange;
}
void vxSparkline_SetEmptyMode(VX_WIDGET* w, int32_t mode) {
  SPK_STATE_OR();
  if (mode < 0 || mode > 2) return;
  s->Config.EmptyMode = mode;
  vxWidget_Invalidate(w);
}
int32_t vxSparkline_GetEmptyMode(VX_WIDGET* w) {
  SPK_STATE_OR(0);
  return s->Config.EmptyMode;
}
void vxSparkline_SetMarkersText(VX_WIDGET* w, std::u16string_view text) {
  SPK_STATE_OR();
  s->Config.Markers = vxSparkline_ParseMarkers(text);
  vxWidget_Invalidate(w);
}
std::u16string vxSparkline_GetMarkersText(VX_WIDGET* w) {
  SPK_STATE_OR({});
  return vxSparkline_FormatMarkers(s->Config.Markers);
}
void vxSparkline_SetMarkerSize(VX_WIDGET* w, float size) {
  SPK_STATE_OR();
  // Written as a negated test so that NaN is refused along with zero and negative sizes.
  if (!(size > 0)) return;
  s->Config.MarkerSize = std::min(size, 1e4f);
  vxWidget_Invalidate(w);
}
float vxSparkline_GetMarkerSize(VX_WIDGET* w) {
  SPK_STATE_OR(5.0f);
  return s->Config.MarkerSize;
}
void vxSparkline_SetLineWidth(VX_WIDGET* w, float width) {
  SPK_STATE_OR();
  if (!(width > 0)) return;
  s->Config.LineWidth = std::min(width, 1e4f);
  vxWidget_Invalidate(w);
}
float vxSparkline_GetLineWidth(VX_WIDGET* w) {
  SPK_STATE_OR(1.5f);
  return s->Config.LineWidth;
}
void vxSparkline_SetColumnGap(VX_WIDGET* w, int32_t gap) {
  SPK_STATE_OR();
  s->Config.ColumnGap = std::max(gap, 0);
  vxWidget_Invalidate(w);
}
int32_t vxSparkline_GetColumnGap(VX_WIDGET* w) {
  SPK_STATE_OR(1);
  return s->Config.ColumnGap;
}
void vxSparkline_SetShowAxis(VX_WIDGET* w, bool on) {
  SPK_STATE_OR();
  s->Config.ShowAxis = on;
  vxWidget_Invalidate(w);
}
bool vxSparkline_GetShowAxis(VX_WIDGET* w) {
  SPK_STATE_OR(false);
  return s->Config.ShowAxis;
}
void vxSparkline_SetReferenceText(VX_WIDGET* w, std::u16string_view text) {
  SPK_STATE_OR();
  const std::u16string_view t = vxDesc_TrimSpaces(text);
  // Blank text removes the line; a separate flag is needed because 0 is a valid reference value.
  s->Config.HasReference = !t.empty();
  s->Config.Reference = t.empty() ? 0 : vxDesc_Val(t);
  vxWidget_Invalidate(w);
}
std::u16string vxSparkline_GetReferenceText(VX_WIDGET* w) {
  SPK_STATE_OR({});
  return s->Config.HasReference ? vxDesc_ShortestNumber(s->Config.Reference) : std::u16string();
}
void vxSparkline_SetNormalBandText(VX_WIDGET* w, std::u16string_view text) {
  SPK_STATE_OR();
  const std::u16string_view t = vxDesc_TrimSpaces(text);
  // The search starts at index 1, so the lower bound has at least one character. In "10..20" dd is
  // 2, giving "10" and, from index 4, "20". Text without a ".." removes the band, and "20..10" is
  // stored as 10 to 20.
  const size_t dd = t.empty() ? std::u16string_view::npos : t.find(u"..", 1);
  if (dd == std::u16string_view::npos) {
    s->Config.HasBand = false;
  } else {
    const double lo = vxDesc_Val(t.substr(0, dd)), hi = vxDesc_Val(t.substr(dd + 2));
    s->Config.HasBand = true;
    s->Config.BandLow = std::min(lo, hi);
    s->Config.BandHigh = std::max(lo, hi);
  }
  vxWidget_Invalidate(w);
}
std::u16string vxSparkline_GetNormalBandText(VX_WIDGET* w) {
  SPK_STATE_OR({});
  if (!s->Config.HasBand) return {};
  return vxDesc_ShortestNumber(s->Config.BandLow) + u".." + vxDesc_ShortestNumber(s->Config.BandHigh);
}
void vxSparkline_SetShowLastValue(VX_WIDGET* w, bool on) {
  SPK_STATE_OR();
  s->Config.ShowLastValue = on;
  vxWidget_Invalidate(w);
}
bool vxSparkline_GetShowLastValue(VX_WIDGET* w) {
  SPK_STATE_OR(false);
  return s->Config.ShowLastValue;
}
void vxSparkline_SetDecimals(VX_WIDGET* w, int32_t n) {
  SPK_STATE_OR();
  // Every negative number is stored as -1, and 12 becomes 9.
  s->Config.Decimals = n < 0 ? -1 : std::min(n, 9);
  vxWidget_Invalidate(w);
}
int32_t vxSparkline_GetDecimals(VX_WIDGET* w) {
  SPK_STATE_OR(-1);
  return s->Config.Decimals;
}
void vxSparkline_SetFont(VX_WIDGET* w, TTF_Font* font) {
  // Repaints only when vxBasics_StoreFont returns true.
  if (vxBasics_StoreFont(State(w), font)) vxWidget_Invalidate(w);
}
TTF_Font* vxSparkline_GetFont(VX_WIDGET* w) {
  SPK_STATE_OR(nullptr);
  return s->Font;
}
void vxSparkline_SetTooltipText(VX_WIDGET* w, std::u16string_view text) { vxBasics_SetTooltipText(State(w), text); }
std::u16string vxSparkline_GetTooltipText(VX_WIDGET* w) { return vxBasics_GetTooltipText(State(w)); }
int32_t vxSparkline_GetHotIndex(VX_WIDGET* w) {
  SPK_STATE_OR(-1);
  return s->Config.HotIndex;
}
void vxSparkline_GetColors(VX_WIDGET* w, VXSPARK_COLORS* out) { vxBasics_GetColors(State(w), out); }
void vxSparkline_SetClickCallback(VX_WIDGET* w, SPK_ClickCallbackSub cb) {
  SPK_STATE_OR();
  s->OnClick = cb;
}
void vxSparkline_SetTooltipCallback(VX_WIDGET* w, SPK_TooltipCallbackFunc cb) { vxBasics_SetTooltipCallback(State(w), cb); }
void vxSparkline_SetFormatCallback(VX_WIDGET* w, SPK_FormatCallbackFunc cb) {
  SPK_STATE_OR();
  s->OnFormat = cb;
  // The printed last value may read differently under the new format, so a repaint is needed; the
  // click callback above has no such effect.
  vxWidget_Invalidate(w);
}
void vxSparkline_SetPaintCallback(VX_WIDGET* w, SPK_PaintCallbackSub cb) {
  SPK_STATE_OR();
  vxBasics_SetPaintCallback(s, cb);
  vxWidget_Invalidate(w);
}
void vxSparkline_SetMessageCallback(VX_WIDGET* w, SPK_MessageCallbackFunc cb) { vxBasics_SetMessageCallback(State(w), cb); }
