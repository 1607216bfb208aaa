// What most controls carry alike, written once: the tooltip a control shows
// for itself (its text and its slot in the tooltip engine) and the paint,
// message and tooltip callbacks a program sets, each typed as the control's
// own. A control embeds one VXCONTROL_BASICS named `basics` in its state; its
// public accessors (vxButton_SetTooltipText, vxButton_SetPaintCallback ...)
// are one-line forwards to the operations below, handed the state through
// the control's checked State(node) (vxWidget_StateOf), so a wrong or freed
// handle reaches no record and the operation does nothing. Controls whose
// tooltips belong to their items (TabBar, StatusBar, Toolbar ...) or come
// from a callback alone (the pickers, Calendar) leave tooltipText empty and
// answer through their own text procedure; controls without a tooltip
// (Spinner, Splitter, Panel ...) leave the slot unattached.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "vxControls/vxTooltip/vxTooltip.h"

// The callback type of a control that has no such callback.
using VX_NOCALLBACK = std::nullptr_t;

template <class PaintProc, class MessageProc, class TooltipProc>
struct VXCONTROL_BASICS {
  std::u16string tooltipText;
  VX_TOOLTIPSLOT tooltip;
  PaintProc onPaint;
  MessageProc onMessage;
  TooltipProc onTooltip;
};

// The tooltip engine's delays, as vxTooltip_SetDelay numbers them.
enum : int32_t { VX_TIPTIME_HOVER = 0, VX_TIPTIME_AUTOPOP = 1, VX_TIPTIME_RESHOW = 2 };

// ---- Creation -----------------------------------------------------------------

// At creation, before the node exists: the slot's delays left to the engine.
template <class State>
void vxBasics_Init(State* s) {
  vxTooltip_InitSlot(&s->basics.tooltip);
}

// ---- Tooltip ------------------------------------------------------------------

// The tooltip engine's text procedure of a control whose tooltip callback
// takes the node alone: the control's own text, else the callback's. `Of` is
// the control's State(node).
template <class State, State* (*Of)(VX_WIDGET*)>
std::u16string vxBasics_TooltipProc(VX_TOOLTIP*, VX_WIDGET* owner, int32_t) {
  State* s = Of(owner);
  if (!s) return std::u16string();
  if (!s->basics.tooltipText.empty()) return s->basics.tooltipText;
  if constexpr (std::is_null_pointer_v<decltype(s->basics.onTooltip)>) {
    return std::u16string();
  } else {
    return s->basics.onTooltip ? s->basics.onTooltip(owner) : std::u16string();
  }
}

template <class State>
std::u16string vxBasics_GetTooltipText(const State* s) {
  return s ? s->basics.tooltipText : std::u16string();
}
template <class State>
void vxBasics_SetTooltipText(State* s, std::u16string_view text) {
  if (s) s->basics.tooltipText = text;
}
// which: VX_TIPTIME_*; negative times become 0.
template <class State>
void vxBasics_SetTooltipTime(State* s, int32_t which, int32_t ms) {
  if (s) vxTooltip_SetDelay(&s->basics.tooltip, which, ms);
}

// The delay in force: the control's own, else the tooltip engine's.
template <class State>
int32_t vxBasics_GetTooltipTime(const State* s, int32_t which) {
  return s ? vxTooltip_GetDelay(&s->basics.tooltip, which) : 0;
}

// ---- Callbacks ----------------------------------------------------------------

template <class State, class Proc>
void vxBasics_SetPaintCallback(State* s, Proc callback) {
  if (s) s->basics.onPaint = callback;
}
template <class State, class Proc>
void vxBasics_SetMessageCallback(State* s, Proc callback) {
  if (s) s->basics.onMessage = callback;
}
template <class State, class Proc>
void vxBasics_SetTooltipCallback(State* s, Proc callback) {
  if (s) s->basics.onTooltip = callback;
}

// ---- Colours ------------------------------------------------------------------

// For states that keep their colour record in `colors` (or `Colors`, in the
// records that capitalise their fields) with the flag `ownColors` that keeps
// a program's colours through theme changes.
template <class State>
auto& vxBasics_ColorsOf(State* s) {
  if constexpr (requires { s->colors; }) {
    return s->colors;
  } else {
    return s->Colors;
  }
}
template <class State, class Colors>
void vxBasics_GetColors(const State* s, Colors* out) {
  if (s && out) *out = vxBasics_ColorsOf(s);
}
// The first half of a colours setter: stores them as the program's. False
// without a state or colours; on true the control repaints.
template <class State, class Colors>
bool vxBasics_StoreColors(State* s, const Colors* colors) {
  if (!s || !colors) return false;
  vxBasics_ColorsOf(s) = *colors;
  s->ownColors = 1;
  return true;
}
template <class State, class Colors>
void vxBasics_SetColors(VX_WIDGET* node, State* s, const Colors* colors) {
  if (vxBasics_StoreColors(s, colors)) vxWidget_Invalidate(node);
}
// Stores the record's BackColor as the program's and repaints; answers the
// colour it replaced (0 without a state).
template <class State>
uint32_t vxBasics_SetBackColor(VX_WIDGET* node, State* s, uint32_t color) {
  if (!s) return 0;
  uint32_t& back = vxBasics_ColorsOf(s).BackColor;
  const uint32_t old = back;
  back = color;
  s->ownColors = 1;
  vxWidget_Invalidate(node);
  return old;
}

// ---- Layout -------------------------------------------------------------------

// The first half of a padding setter, for states with padLeft, padTop,
// padRight and padBottom in pixels: stores them, negatives as 0. False
// without a state; on true the control lays itself out again.
template <class State>
bool vxBasics_StorePadding(State* s, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (!s) return false;
  s->padLeft = std::max(0, left);
  s->padTop = std::max(0, top);
  s->padRight = std::max(0, right);
  s->padBottom = std::max(0, bottom);
  return true;
}

// The padding and focus ring as stored; zeros without a state. Null out
// pointers are passed over.
template <class State>
void vxBasics_GetPadding(const State* s, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) {
  if (left) *left = s ? s->padLeft : 0;
  if (top) *top = s ? s->padTop : 0;
  if (right) *right = s ? s->padRight : 0;
  if (bottom) *bottom = s ? s->padBottom : 0;
}
template <class State>
void vxBasics_GetFocusRing(const State* s, int32_t* gap, int32_t* thickness) {
  if (gap) *gap = s ? s->focusGap : 0;
  if (thickness) *thickness = s ? s->focusThickness : 0;
}

// The first half of a font setter, for states whose text font is `font` (or
// `Font`, in the records that capitalise their fields): stores it. False
// without a state; on true the control measures and lays itself out again.
template <class State, class Font>
bool vxBasics_StoreFont(State* s, Font* font) {
  if (!s) return false;
  if constexpr (requires { s->font; }) {
    s->font = font;
  } else {
    s->Font = font;
  }
  return true;
}

// The first half of a focus-ring setter, for states with focusGap and
// focusThickness in pixels: stores them, negatives as 0. False without a
// state; on true the control lays itself out or repaints.
template <class State>
bool vxBasics_StoreFocusRing(State* s, int32_t gap, int32_t thickness) {
  if (!s) return false;
  s->focusGap = std::max(0, gap);
  s->focusThickness = std::max(0, thickness);
  return true;
}

// The first half of a shape setter (a corner radius or curvature, a border's
// thickness), for states with the flag `shapeFixed` that keeps a program's
// shape through theme changes: stores the measure in `field`, negatives as 0.
// False without a state; on true the control repaints or lays itself out.
template <class State, class Pixels>
bool vxBasics_StoreShape(State* s, Pixels State::*field, int32_t pixels) {
  if (!s) return false;
  s->*field = std::max(0, pixels);
  s->shapeFixed = true;
  return true;
}

// The first half of an auto-size switch, for states with `autoSize`: stores
// it. True when the control should fit its content now (it has a state and
// the switch is on); turning the switch off keeps the present size.
template <class State>
bool vxBasics_StoreAutoSize(State* s, bool on) {
  if (!s) return false;
  s->autoSize = on;
  return on;
}
