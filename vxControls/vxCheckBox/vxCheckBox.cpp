/*
 * Runs a check box: it keeps the state behind a widget node, lays out box and caption, paints them
 * and flips the check on a click or key. Events enter through one handler, which deals with
 * painting, sizing, keys, scale and theme itself and passes the rest to the shared press helper.
 * Setters store a value and then either just repaint or mark the layout stale; the rectangles are
 * recomputed when painting, measuring or auto-sizing next needs them. Drawing the box itself is
 * independent of any widget and can also show a mixed state. The state is allocated with the node
 * and freed on its destroy event.
 */
#include "vxControls/vxCheckBox/vxCheckBox.h"

#include <SDL3/SDL.h>

#include <algorithm>

#include "vxControls/vxInput/vxInputPress.h"
#include "vxControls/vxPaint/vxPaint.h"

namespace {

bool g_init = false;

// The order must match the fields of the colour struct, which is filled as a flat array. Each row
// of four runs normal, hot, pressed, disabled, and the focus ring comes last.
constexpr uint8_t kRoles[kCheckBoxColorSlots] = {
    VXROLE_Window,   VXROLE_Window,    VXROLE_Window,     VXROLE_Window,        // back
    VXROLE_Text,     VXROLE_TextHot,   VXROLE_TextStrong, VXROLE_TextDisabled,  // caption
    VXROLE_TextDim,  VXROLE_Text,      VXROLE_TextHot,    VXROLE_TextDisabled,  // unchecked box
    VXROLE_Accent,   VXROLE_AccentHot, VXROLE_AccentHot,  VXROLE_Border,        // checked box
    VXROLE_FocusRing,
};
constexpr int32_t kDefaultFocusCurvatureDp = 4;

// Callers test the result for null or hand it to a vxBasics helper, so a new function has to do
// the same.
VXCHECKBOX_STATE* State(VX_WIDGET* node) { return vxWidget_StateOf<VXCHECKBOX_STATE>(node, vxCheckBox_Handler); }

// Lets a colour be picked as row start plus visual state: 0 for the background, 4 for the caption,
// 8 for the unchecked and 12 for the checked box. This holds while the struct consists of uint32
// colours in the order of kRoles.
uint32_t* Slots(VXCHECKBOX_STATE* s) { return reinterpret_cast<uint32_t*>(&s->colors); }

// Computes the ideal size first, as it needs only font and metrics, and then the rectangles, which
// need the node's real size. A node without a size can thus still be measured and auto-sized.
void Layout(VXCHECKBOX_STATE* s) {
  s->layoutStale = 0;
  VX_WIDGET* node = s->node;
  TTF_Font* font = vxControl_Font(node, s->font);
  s->fontHeight = vxFont_Height(font);
  const bool text = !s->text.empty();
  s->textWidth = text ? vxFont_UTextWidth(font, s->text) : 0;
  // Width of the band kept free on each side for the focus ring and its gap.
  const int32_t d = s->focusGap + s->focusThickness;
  // With padding 4, box 16, gap 8, ring band 3 and a caption 50 wide this is 4 + 16 + 4 + 6 + 58 =
  // 88. Without a caption the gap goes too, leaving 30.
  s->idealWidth = s->padLeft + s->boxWidth + s->padRight + 2 * d + (text ? s->textWidth + s->boxGap : 0);
  s->idealHeight = s->padTop + s->padBottom + 2 * d + (text ? std::max(s->boxHeight, s->fontHeight) : s->boxHeight);
  if (node->width <= 0 || node->height <= 0) {
    // Marked stale again so that the rectangles are worked out once the node has a size; Paint
    // also reads this flag to stop after the background.
    s->layoutStale = 1;
    return;
  }
  vxRect_Set(&s->content, d, d, node->width - d, node->height - d);
  const int32_t ch = s->content.bottom - s->content.top;
  const int32_t top = s->content.top + (ch - s->boxHeight) / 2;
  const int32_t left = s->boxAlign == CHK_BOXALIGN_LEFT ? s->content.left + s->padLeft
                                                        : s->content.right - s->padRight - s->boxWidth;
  vxRect_Set(&s->box, left, top, left + s->boxWidth, top + s->boxHeight);
  vxRect_Clear(&s->textRect);
  if (text) {
    int32_t l = 0, r = 0;
    if (s->boxAlign == CHK_BOXALIGN_LEFT) {
      l = s->box.right + s->boxGap;
      r = s->content.right - s->padRight;
    } else {
      l = s->content.left + s->padLeft;
      r = s->box.left - s->boxGap;
    }
    // In a node too narrow for the caption the rectangle shrinks to zero width instead of turning
    // inside out.
    if (r < l) r = l;
    const int32_t t = s->content.top + (ch - s->fontHeight) / 2;
    vxRect_Set(&s->textRect, l, t, r, t + s->fontHeight);
  }
  // The content was inset by d, so growing it by d again puts the ring on the node's outer edge.
  s->focusRect = s->content;
  vxRect_Inflate(&s->focusRect, d, d);
}

// A stale layout still holds the old ideal size, so it is refreshed before the node is resized to
// it.
void ApplyAutoSize(VXCHECKBOX_STATE* s) {
  if (!s->autoSize) return;
  if (s->layoutStale) Layout(s);
  vxInput_ApplyAutoSize(s->node, true, s->idealWidth, s->idealHeight);
}

// Pass true for autoSize when the change affects the ideal size. A resize or a change of box side
// passes false, since neither alters it.
void Stale(VXCHECKBOX_STATE* s, bool autoSize) {
  s->layoutStale = 1;
  vxWidget_Invalidate(s->node);
  if (autoSize) ApplyAutoSize(s);
}

// True means the application's callback has consumed the event. The key is filled in for key
// presses and is 0 otherwise.
bool Message(VXCHECKBOX_STATE* s, const VX_EVENT* e) {
  if (!s->basics.onMessage) return false;
  VXCHECKBOX_MESSAGEINFO m{s->node, e->kind, e->x, e->y, e->kind == VX_EV_KEYDOWN ? e->key : 0};
  return s->basics.onMessage(&m);
}

// Follows the theme's corner shape until a caller sets a curvature of its own; from then on that
// value stays.
void SyncShape(VXCHECKBOX_STATE* s) {
  if (s->focusCurvatureSet) return;
  if (vxInput_SyncShape(s->node, kDefaultFocusCurvatureDp, 0, &s->focusCurvature, nullptr))
    vxWidget_Invalidate(s->node);
}

// Adapts Message to the untyped state pointer that the press helper hands back.
bool PressMessage(void* state, const VX_EVENT* e) { return Message(static_cast<VXCHECKBOX_STATE*>(state), e); }

// The path for user input, and the one place that reports a change. The callback comes last, so it
// already sees the new state, and nothing here touches the state after it.
void Toggle(VXCHECKBOX_STATE* s) {
  if (!s->enabled) return;
  s->checked = !s->checked;
  vxWidget_Invalidate(s->node);
  if (s->onCheckChanged) s->onCheckChanged(s->node, s->checked);
}

// Fills the background itself and then leaves the rest to the paint callback or to the default
// painter.
void Paint(VXCHECKBOX_STATE* s, VX_PAINT* p) {
  if (s->layoutStale) Layout(s);
  VX_WIDGET* node = s->node;
  // A press counts only while the pointer is over the box, so dragging off it shows the release
  // won't be a click.
  const int32_t state = !s->enabled ? 3 : (s->pressed && s->hot) ? 2 : s->hot ? 1 : 0;
  const VXRECT all{0, 0, node->width, node->height};
  vxPaint_SetFillColor(p, Slots(s)[state]);
  vxPaint_FillRect(p, &all);
  if (s->layoutStale) return;  // no size: background only
  // IsPressed carries the same pressed and hot rule as above, and the glyph is already the one for
  // the current check state.
  VXCHECKBOX_PAINTINFO info{node,        p,        all,        s->content, s->box,
                            s->textRect, s->focusRect, s->checked, s->hot, static_cast<uint8_t>(s->pressed && s->hot),
                            s->enabled,  s->focused, s->text, s->checked ? s->glyphChecked : s->glyphUnchecked,
                            s->boxAlign, s->textAlign, s->boxStyle};
  // A callback replaces the default drawing altogether. As vxCheckBox_DefaultPaint takes the same
  // info, the callback can call it and add to the result.
  if (s->basics.onPaint) s->basics.onPaint(&info);
  else vxCheckBox_DefaultPaint(&info);
}

}  // namespace

int32_t vxCheckBox_VisualState(bool enabled, bool pressed, bool hot) {
  return vxInput_VisualState(enabled, pressed, hot);
}

VXCHECKBOX_COLORS vxCheckBox_ThemeColors(const VXTHEME_COLORS* theme) {
  VXCHECKBOX_COLORS c{};
  vxControl_FillColors(theme, kRoles, kCheckBoxColorSlots, reinterpret_cast<uint32_t*>(&c));
  return c;
}

// Needs no widget or state, just colours and a rectangle. A mixed state is drawn as a bar even in
// glyph style, and glyph style without a font falls back to the drawn shapes.
void vxCheckBox_DrawBox(VX_PAINT* p, const VXRECT* rect, int32_t checkState, const VXCHECKBOX_COLORS* colors,
                        int32_t visualState, int32_t boxStyle, TTF_Font* glyphFont, std::u16string_view glyphUnchecked,
                        std::u16string_view glyphChecked) {
  if (!p || !rect || !colors) return;
  // The state is used as an array index, so an out-of-range value is pulled back to 0 to 3.
  const int32_t vs = std::clamp(visualState, 0, 3);
  const uint32_t* c = reinterpret_cast<const uint32_t*>(colors);
  // Checked and mixed share the second row: a hot checked box takes slot 12 + 1.
  const uint32_t boxColor = checkState == CHK_UNCHECKED ? c[8 + vs] : c[12 + vs];
  // The mark uses the background colour, which makes the tick look cut out of the filled box.
  const uint32_t mark = c[vs];
  if (boxStyle == CHK_BOXSTYLE_GLYPH && checkState != CHK_MIXED && glyphFont) {
    vxPaint_SetFont(p, glyphFont);
    vxPaint_SetTextColor(p, boxColor);
    vxPaint_SetFillColor(p, mark);
    vxPaint_DrawText(p, checkState == CHK_CHECKED ? glyphChecked : glyphUnchecked, rect, VX_TEXT_CENTER);
    return;
  }
  const int32_t w = rect->right - rect->left, h = rect->bottom - rect->top;
  // The drawn box is a centred square: a rectangle 20 wide and 16 high gives a side of 16, moved 2
  // to the right.
  const int32_t side = std::min(w, h);
  if (side <= 0) return;
  const int32_t left = rect->left + (w - side) / 2, top = rect->top + (h - side) / 2;
  const VXRECT sq{left, top, left + side, top + side};
  const int32_t corner = side / 4;
  if (checkState == CHK_UNCHECKED) {
    vxPaint_SetLineColor(p, boxColor);
    // The frame grows with the box, 1 pixel at a side of 16 and 2 at 32, and never drops below 1.
    vxPaint_FrameRoundRect(p, &sq, corner, std::max(1, (side + 8) / 16));
    return;
  }
  vxPaint_SetFillColor(p, boxColor);
  vxPaint_FillRoundRect(p, &sq, corner);
  vxPaint_SetFillColor(p, mark);
  if (checkState == CHK_CHECKED) {
    // Tick points are percentages of the side, so the shape scales with it: at side 16, (42, 70)
    // lands 6 across and 11 down.
    auto at = [&](int32_t px, int32_t py) { return VXPOINT{left + side * px / 100, top + side * py / 100}; };
    VXPOINT tick[6] = {at(22, 50), at(42, 70), at(78, 27), at(78, 43), at(42, 86), at(22, 66)};
    tick[0].y = top + side / 2;
    vxPaint_FillPolygon(p, tick, 6, 0);
  } else {
    // The bar is 14% of the side but at least 2 pixels: 16 gives 2 and 32 gives 4.
    int32_t t = side * 14 / 100;
    if (t < 3) t = 2;
    const int32_t barTop = top + (side - t) / 2;
    const VXRECT bar{left + side / 4, barTop, left + side * 75 / 100, barTop + t};
    vxPaint_FillRect(p, &bar);
  }
}

// Takes rectangles and flags from info, so a callback may change them before calling this, but
// reads fonts, colours and ring metrics from the widget's state.
void vxCheckBox_DefaultPaint(VXCHECKBOX_PAINTINFO* info) {
  if (!info || !info->Painter || vxRect_IsEmpty(&info->ContentRect)) return;
  VXCHECKBOX_STATE* s = State(info->hCheckBox);
  if (!s) return;
  VX_PAINT* p = info->Painter;
  const int32_t vs = vxCheckBox_VisualState(info->IsEnabled, info->IsPressed, info->IsHot);
  TTF_Font* font = vxControl_Font(info->hCheckBox, s->font);
  TTF_Font* glyphFont = s->glyphFont ? s->glyphFont : font;
  // Info holds a single glyph, already chosen for the check state, so it serves for both glyph
  // parameters.
  vxCheckBox_DrawBox(p, &info->BoxRect, info->IsChecked ? CHK_CHECKED : CHK_UNCHECKED, &s->colors, vs,
                     info->BoxStyle, glyphFont, info->Glyph, info->Glyph);
  if (!vxRect_IsEmpty(&info->TextRect) && font) {
    vxPaint_SetFont(p, font);
    vxPaint_SetColors(p, Slots(s)[4 + vs], Slots(s)[vs]);
    vxPaint_DrawText(p, info->Text, &info->TextRect, VX_TEXT_ELLIPSIS | info->TextAlign);
  }
  if (info->IsFocused && s->focusThickness > 0) {
    vxPaint_SetLineColor(p, s->colors.FocusRingColor);
    vxPaint_FrameRoundRect(p, &info->FocusRect, s->focusCurvature, s->focusThickness);
  }
}

// Returns null without a parent or when the node can't be made. The state gets its defaults before
// the node exists; colours, tooltip and corner shape follow because they need the node.
VX_WIDGET* vxCheckBox_Create(VX_WIDGET* parent, int32_t id) {
  if (!parent) return nullptr;
  vxCheckBox_InitModule();
  auto* s = new VXCHECKBOX_STATE{};
  vxBasics_Init(s);
  s->id = id;
  s->glyphUnchecked = u"\uF291";
  s->glyphChecked = u"\uF28D";
  s->enabled = 1;
  s->layoutStale = 1;
  VX_HOST* host = parent->host;
  // Default sizes are given at scale 1 and turned into pixels by the parent's host; without a host
  // they are used unscaled.
  auto px = [&](int32_t dp) { return host ? vxHost_Scale(host, dp) : dp; };
  s->padLeft = s->padRight = px(4);
  s->padTop = s->padBottom = px(2);
  s->boxGap = px(8);
  s->boxWidth = s->boxHeight = px(16);
  s->focusGap = px(2);
  s->focusThickness = 1;
  VX_WIDGET* node = vxWidget_Create(parent, id, vxCheckBox_Handler, s);
  // With no node there will be no destroy event to free the state, so it is deleted here.
  if (!node) {
    delete s;
    return nullptr;
  }
  // Has to be set before SyncShape below, which reaches the node through the state.
  s->node = node;
  node->tabStop = 1;
  vxControl_CreateColors(node, kRoles, kCheckBoxColorSlots, Slots(s), "CheckBox");
  vxTooltip_Attach(&s->basics.tooltip, node, vxBasics_TooltipProc<VXCHECKBOX_STATE, State>);
  s->focusCurvature = vxControl_Scale(node, kDefaultFocusCurvatureDp);
  SyncShape(s);
  return node;
}

// Lays out first if needed, so the answer reflects the latest text, font and metrics even before
// the first paint. An unknown widget gives 0 by 0, and either pointer may be null.
void vxCheckBox_GetIdealSize(VX_WIDGET* box, int32_t* width, int32_t* height) {
  VXCHECKBOX_STATE* s = State(box);
  if (s && s->layoutStale) Layout(s);
  if (width) *width = s ? s->idealWidth : 0;
  if (height) *height = s ? s->idealHeight : 0;
}

// The last argument tells whether the string affects the size. The caption does and triggers a new
// layout; the glyphs are drawn in a box of fixed size, so a repaint is enough.
#define VXCHECKBOX_STRING(Name, field, autoSize)                       \
  std::u16string vxCheckBox_Get##Name(VX_WIDGET* box) {                \
    VXCHECKBOX_STATE* s = State(box);                                  \
    return s ? s->field : std::u16string();                            \
  }                                                                    \
  void vxCheckBox_Set##Name(VX_WIDGET* box, std::u16string_view text) { \
    VXCHECKBOX_STATE* s = State(box);                                  \
    if (!s) return;                                                    \
    s->field = text;                                                   \
    if (autoSize) Stale(s, true);                                      \
    else vxWidget_Invalidate(box);                                     \
  }
VXCHECKBOX_STRING(Text, text, true)
VXCHECKBOX_STRING(GlyphUnchecked, glyphUnchecked, false)
VXCHECKBOX_STRING(GlyphChecked, glyphChecked, false)
#undef VXCHECKBOX_STRING

int32_t vxCheckBox_GetBoxStyle(VX_WIDGET* box) {
  VXCHECKBOX_STATE* s = State(box);
  return s ? s->boxStyle : 0;
}

// An unknown style is ignored and the old one kept. Both styles use the same box rectangle, so
// nothing is laid out again.
void vxCheckBox_SetBoxStyle(VX_WIDGET* box, int32_t style) {
  VXCHECKBOX_STATE* s = State(box);
  if (!s || style < 0 || style > 1) return;
  s->boxStyle = style;
  vxWidget_Invalidate(box);
}

bool vxCheckBox_GetChecked(VX_WIDGET* box) {
  VXCHECKBOX_STATE* s = State(box);
  return s && s->checked;
}

// Doesn't call the check-changed callback, unlike a user's click, so an application can set the
// state from within that callback without looping.
void vxCheckBox_SetChecked(VX_WIDGET* box, bool checked) {
  VXCHECKBOX_STATE* s = State(box);
  if (!s || (s->checked != 0) == checked) return;
  s->checked = checked;
  vxWidget_Invalidate(box);
}

int32_t vxCheckBox_GetBoxAlign(VX_WIDGET* box) {
  VXCHECKBOX_STATE* s = State(box);
  return s ? s->boxAlign : 0;
}

// Moves the box to the other side of the caption: the rectangles change but the ideal size
// doesn't, hence no auto-size.
void vxCheckBox_SetBoxAlign(VX_WIDGET* box, int32_t align) {
  VXCHECKBOX_STATE* s = State(box);
  if (!s || align < 0 || align > 1) return;
  s->boxAlign = align;
  Stale(s, false);
}

int32_t vxCheckBox_GetTextAlign(VX_WIDGET* box) {
  VXCHECKBOX_STATE* s = State(box);
  return s ? s->textAlign : 0;
}

// The value is combined with the text flags when the caption is drawn; the caption's rectangle
// stays the same.
void vxCheckBox_SetTextAlign(VX_WIDGET* box, int32_t align) {
  VXCHECKBOX_STATE* s = State(box);
  if (!s || align < 0 || align > 2) return;
  s->textAlign = align;
  vxWidget_Invalidate(box);
}

void vxCheckBox_SetPadding(VX_WIDGET* box, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  VXCHECKBOX_STATE* s = State(box);
  if (vxBasics_StorePadding(s, left, top, right, bottom)) Stale(s, true);
}
void vxCheckBox_GetPadding(VX_WIDGET* box, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) {
  vxBasics_GetPadding(State(box), left, top, right, bottom);
}

int32_t vxCheckBox_GetBoxGap(VX_WIDGET* box) {
  VXCHECKBOX_STATE* s = State(box);
  return s ? s->boxGap : 0;
}

// Negative gaps count as 0. The gap enters the ideal width only when there is a caption.
void vxCheckBox_SetBoxGap(VX_WIDGET* box, int32_t pixels) {
  if (VXCHECKBOX_STATE* s = State(box)) {
    s->boxGap = std::max(0, pixels);
    Stale(s, true);
  }
}

// Negative sizes become 0, and a box with a zero side isn't drawn as a shape.
void vxCheckBox_SetBoxSize(VX_WIDGET* box, int32_t width, int32_t height) {
  if (VXCHECKBOX_STATE* s = State(box)) {
    s->boxWidth = std::max(0, width);
    s->boxHeight = std::max(0, height);
    Stale(s, true);
  }
}
void vxCheckBox_GetBoxSize(VX_WIDGET* box, int32_t* width, int32_t* height) {
  const auto* s = State(box);
  if (width) *width = s ? s->boxWidth : 0;
  if (height) *height = s ? s->boxHeight : 0;
}

void vxCheckBox_SetFocusRing(VX_WIDGET* box, int32_t gap, int32_t thickness) {
  VXCHECKBOX_STATE* s = State(box);
  if (vxBasics_StoreFocusRing(s, gap, thickness)) Stale(s, true);
}
void vxCheckBox_GetFocusRing(VX_WIDGET* box, int32_t* gap, int32_t* thickness) {
  vxBasics_GetFocusRing(State(box), gap, thickness);
}

int32_t vxCheckBox_GetFocusCurvature(VX_WIDGET* box) {
  VXCHECKBOX_STATE* s = State(box);
  return s ? s->focusCurvature : 0;
}

// Also switches off the theme's curvature for this widget for good. The value is in pixels and is
// still converted when the scale changes.
void vxCheckBox_SetFocusCurvature(VX_WIDGET* box, int32_t pixels) {
  if (VXCHECKBOX_STATE* s = State(box)) {
    s->focusCurvature = std::max(0, pixels);
    s->focusCurvatureSet = 1;
    vxWidget_Invalidate(box);
  }
}

bool vxCheckBox_GetAutoSize(VX_WIDGET* box) {
  VXCHECKBOX_STATE* s = State(box);
  return s && s->autoSize;
}

// Turning it on resizes the node straight away; turning it off leaves the node at its current
// size.
void vxCheckBox_SetAutoSize(VX_WIDGET* box, bool on) {
  VXCHECKBOX_STATE* s = State(box);
  if (vxBasics_StoreAutoSize(s, on)) ApplyAutoSize(s);
}

void vxCheckBox_GetColors(VX_WIDGET* box, VXCHECKBOX_COLORS* out) { vxBasics_GetColors(State(box), out); }

void vxCheckBox_SetFont(VX_WIDGET* box, TTF_Font* font) {
  VXCHECKBOX_STATE* s = State(box);
  if (vxBasics_StoreFont(s, font)) Stale(s, true);
}

// Null means that the caption's font draws the glyphs too. The box has a size of its own, so a
// different glyph font needs no new layout.
void vxCheckBox_SetGlyphFont(VX_WIDGET* box, TTF_Font* font) {
  if (VXCHECKBOX_STATE* s = State(box)) {
    s->glyphFont = font;
    vxWidget_Invalidate(box);
  }
}

TTF_Font* vxCheckBox_GetFont(VX_WIDGET* box) {
  VXCHECKBOX_STATE* s = State(box);
  return s ? s->font : nullptr;
}

TTF_Font* vxCheckBox_GetGlyphFont(VX_WIDGET* box) {
  VXCHECKBOX_STATE* s = State(box);
  return s ? s->glyphFont : nullptr;
}

std::u16string vxCheckBox_GetTooltipText(VX_WIDGET* box) { return vxBasics_GetTooltipText(State(box)); }

void vxCheckBox_SetTooltipText(VX_WIDGET* box, std::u16string_view text) { vxBasics_SetTooltipText(State(box), text); }

void vxCheckBox_SetHoverTime(VX_WIDGET* box, int32_t ms) { vxBasics_SetTooltipTime(State(box), VX_TIPTIME_HOVER, ms); }
int32_t vxCheckBox_GetHoverTime(VX_WIDGET* box) { return vxBasics_GetTooltipTime(State(box), VX_TIPTIME_HOVER); }
void vxCheckBox_SetAutoPopTime(VX_WIDGET* box, int32_t ms) { vxBasics_SetTooltipTime(State(box), VX_TIPTIME_AUTOPOP, ms); }
int32_t vxCheckBox_GetAutoPopTime(VX_WIDGET* box) { return vxBasics_GetTooltipTime(State(box), VX_TIPTIME_AUTOPOP); }
void vxCheckBox_SetReshowTime(VX_WIDGET* box, int32_t ms) { vxBasics_SetTooltipTime(State(box), VX_TIPTIME_RESHOW, ms); }
int32_t vxCheckBox_GetReshowTime(VX_WIDGET* box) { return vxBasics_GetTooltipTime(State(box), VX_TIPTIME_RESHOW); }
void vxCheckBox_SetCheckChangedCallback(VX_WIDGET* box, CHK_CheckChangedCallbackSub cb) {
  if (VXCHECKBOX_STATE* s = State(box)) s->onCheckChanged = cb;
}
void vxCheckBox_SetPaintCallback(VX_WIDGET* box, CHK_PaintCallbackSub cb) { vxBasics_SetPaintCallback(State(box), cb); }
void vxCheckBox_SetMessageCallback(VX_WIDGET* box, CHK_MessageCallbackFunc cb) { vxBasics_SetMessageCallback(State(box), cb); }
void vxCheckBox_SetTooltipCallback(VX_WIDGET* box, CHK_TooltipCallbackFunc cb) { vxBasics_SetTooltipCallback(State(box), cb); }

// Returns true when the event is dealt with, which for keys and pointer events decides whether
// others may still use it.
bool vxCheckBox_Handler(VX_WIDGET* node, VX_EVENT* e) {
  VXCHECKBOX_STATE* s = State(node);
  if (!s || !e) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      if (e->painter) Paint(s, e->painter);
      return true;
    case VX_EV_RESIZED:
      // The rectangles depend on the node's size. Auto-size stays out of it, so a resize doesn't
      // set off another one.
      Stale(s, false);
      return true;
    case VX_EV_KEYDOWN:
      // A disabled box swallows keys before the message callback gets to see them.
      if (!s->enabled) return true;
      // The callback comes before the built-in keys, so it can keep Space or Enter from toggling.
      if (Message(s, e)) return true;
      if (e->key == SDLK_RETURN || e->key == SDLK_SPACE || e->key == SDLK_KP_ENTER) {
        // A held key flips once, not on every repeat.
        if (!e->flag) Toggle(s);
        // Repeats of a held key are consumed as well, though they toggle nothing.
        return true;
      }
      return false;
    case VX_EV_SCALE:
      if (vxControl_ScaleUsable(e)) {
        // Values set by the caller are converted along with the defaults, as both are stored in
        // pixels. The ring thickness is left out, matching its unscaled default in
        // vxCheckBox_Create.
        int32_t* metrics[] = {&s->padLeft,  &s->padTop,     &s->padRight,  &s->padBottom,     &s->boxGap,
                              &s->boxWidth, &s->boxHeight, &s->focusGap, &s->focusCurvature};
        for (int32_t* v : metrics) *v = vxControl_Rescale(*v, e->oldScale, e->newScale);
        Stale(s, true);
      }
      return true;
    case VX_EV_THEME: {
      // Colours and corner shape don't enter the layout, so a theme change ends in a repaint
      // alone.
      SyncShape(s);
      const VXTHEME_COLORS theme = vxWidget_Theme(node);
      vxControl_ThemeColors(node, &theme, kRoles, kCheckBoxColorSlots, Slots(s), "CheckBox");
      vxWidget_Invalidate(node);
      return true;
    }
    case VX_EV_DESTROY:
      // The tooltip lives inside the state, so it is detached before the state is freed; the
      // node's pointer is cleared so that it doesn't outlast the memory.
      vxTooltip_Detach(&s->basics.tooltip);
      node->state = nullptr;
      delete s;
      return true;
    default: {
      // The helper gets pointers to the flags, since nothing in this handler sets hot, pressed or
      // focused itself.
      const VX_PRESSFLAGS flags{&s->enabled, &s->hot, &s->pressed, &s->focused, &s->basics.tooltip};
      const int32_t r = vxInput_PressEvent(node, e, flags, PressMessage, s);
      // A completed press toggles through the same function as the keys, so both repaint and
      // notify alike.
      if (r == VX_PRESS_ACTIVATE) Toggle(s);
      return r != VX_PRESS_NOT_MINE;
    }
  }
}

// Called on each vxCheckBox_Create; the guard flag stops repeated calls before they reach the
// tooltip module and the finaliser.
void vxCheckBox_InitModule() {
  if (!vxControl_BeginInit(&g_init)) return;
  vxTooltip_InitModule();
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}
