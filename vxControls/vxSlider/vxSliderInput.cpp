// The slider's input: the range rules of a user change, dragging, track
// clicks with the page auto-repeat, keys, the wheel, the value tip and the
// event table.
#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>

#include "vxControls/vxSlider/vxSliderInternal.h"
#include "vxControls/vxTooltip/vxTooltipPopup.h"

namespace vxsl {

namespace {

bool Vertical(const VXSLIDER_STATE* s) { return s->orientation == VXSL_VERTICAL; }

int32_t Axis(const VXSLIDER_STATE* s, float x, float y) {
  return static_cast<int32_t>(std::lround(Vertical(s) ? y : x));
}

bool Message(VXSLIDER_STATE* s, const VX_EVENT* e) {
  if (!s->basics.onMessage) return false;
  VXSLIDER_MESSAGEINFO m{s->widget, e->kind, e->x, e->y, e->key, e->modifiers, e->wheelX, e->wheelY};
  return s->basics.onMessage(&m);
}

void Changed(VXSLIDER_STATE* s, int32_t thumb) {
  if (s->onValueChanged) s->onValueChanged(s->widget, thumb, ThumbValue(s, thumb));
}

void Committed(VXSLIDER_STATE* s, int32_t thumb) {
  if (s->onValueCommitted) s->onValueCommitted(s->widget, thumb, ThumbValue(s, thumb));
}

// Applies a user change to one thumb and reports whether it moved; callers raise Changed only on
// true. In range mode a thumb stops at MinDistance from the other instead of pushing it: with
// Value 40, UpperValue 60 and MinDistance 10, moving the upper thumb to 43 gives limit 50, which
// CeilSnap then places on the grid.
bool SetThumbValue(VXSLIDER_STATE* s, int32_t thumb, double v) {
  if (s->mode == VXSL_MODE_RANGE) {
    if (thumb == 1) {
      // If setters left the thumbs closer than MinDistance, the limit is the thumb's own current
      // value, so a user change never makes it jump away. When snapping cannot reach the limit,
      // the current value is kept.
      const double limit = std::min(s->upper, s->value + s->minDistance);
      if (v < limit) {
        v = CeilSnap(s, limit);
        if (v < limit) v = s->upper;
      }
    } else {
      const double limit = std::max(s->value, s->upper - s->minDistance);
      if (v > limit) {
        v = FloorSnap(s, limit);
        if (v > limit) v = s->value;
      }
    }
  }
  double& slot = thumb == 1 ? s->upper : s->value;
  if (!Differ(s, v, slot)) return false;
  slot = v;
  Dirty(s);
  UpdateTip(s);
  return true;
}

// Returns 0 or 1 for the thumb under the point, -1 for none and -2 when both are hit at the same
// pixel position, so that the direction of the next move must decide. Where only the hit areas
// overlap, the nearer thumb wins and a tie goes to thumb 0.
int32_t HitThumb(VXSLIDER_STATE* s, float x, float y) {
  EnsureLayout(s);
  const bool in0 = vxRect_ContainsPoint(&s->rects[SL_R_HIT0], x, y);
  if (s->mode != VXSL_MODE_RANGE) return in0 ? 0 : -1;
  const bool in1 = vxRect_ContainsPoint(&s->rects[SL_R_HIT1], x, y);
  if (!in0 && !in1) return -1;
  if (in0 != in1) return in0 ? 0 : 1;
  const int32_t p0 = PositionOf(s, s->value), p1 = PositionOf(s, s->upper);
  if (p0 == p1) return -2;
  const int32_t q = Axis(s, x, y);
  return std::abs(q - p1) < std::abs(q - p0) ? 1 : 0;
}

// Clears repeating before UpdateTip, which would otherwise still count the repeat as a reason to
// show the tip. The mouse capture is left to the caller.
void StopRepeat(VXSLIDER_STATE* s) {
  if (!s->repeating) return;
  vxWidget_KillTimer(s->widget, kSliderRepeatTimerId);
  s->repeating = false;
  s->repeatDirection = 0;
  vxWidget_Invalidate(s->widget);
  UpdateTip(s);
}

// Each page step is complete in itself, so Changed and Committed are both raised per step, not
// once at release. SetThumbValue refreshes the tip only on a change; the other branch covers a
// step that went nowhere.
void PageStepOnce(VXSLIDER_STATE* s, bool* changed) {
  const int32_t t = s->repeatThumb;
  const double c = ThumbValue(s, t);
  *changed = SetThumbValue(s, t, StepFrom(s, c + s->repeatDirection * PageStep(s), c));
  if (*changed) {
    Changed(s, t);
    Committed(s, t);
  } else {
    UpdateTip(s);
  }
}

void SetHot(VXSLIDER_STATE* s, int32_t hot) {
  if (hot == -2) hot = s->keyboardThumb;
  if (hot == s->hotThumb) return;
  s->hotThumb = hot;
  vxWidget_Invalidate(s->widget);
}

// Ends a drag; *moved tells which thumbs differ from their values at the press.
void EndDrag(VXSLIDER_STATE* s, bool moved[2]) {
  moved[0] = moved[1] = false;
  if (!s->dragging) return;
  s->dragging = false;
  s->dragKind = -1;
  vxWidget_Invalidate(s->widget);
  UpdateTip(s);
  // Compares with the values at the press, not with the last move: dragging from 40 to 50 and back
  // to 40 raises Changed on the way but no Committed.
  moved[0] = Differ(s, s->value, s->pressValue[0]);
  moved[1] = s->mode == VXSL_MODE_RANGE && Differ(s, s->upper, s->pressValue[1]);
}

void Press(VXSLIDER_STATE* s, VX_WIDGET* node, const VX_EVENT* e) {
  if (!s->enabled) return;
  vxTooltip_Hide(&s->basics.tooltip);
  vxHost_SetFocus(node->host, node);
  // A read-only slider still takes the focus and the message callback still sees the press; either
  // one then ends the handling before any value or drag state is touched.
  if (Message(s, e) || s->readOnly) return;
  EnsureLayout(s);
  if (s->trackEnd - s->trackStart <= 0) return;
  s->lastX = e->x;
  s->lastY = e->y;
  // Must be stored before a jump click changes the value, because Escape restores these numbers
  // and EndDrag compares against them.
  s->pressValue[0] = s->value;
  s->pressValue[1] = s->upper;
  const int32_t q = Axis(s, e->x, e->y);
  const int32_t h = HitThumb(s, e->x, e->y);
  const bool range = s->mode == VXSL_MODE_RANGE;
  if (h != -1) {
    s->dragKind = h;
    // Keeps the thumb from jumping under the pointer: a thumb at pixel 100 grabbed at 104 stores
    // 4, and Move subtracts it again. For the undecided case -2 both thumbs share one position, so
    // either value would do.
    s->grabOffset = q - PositionOf(s, h == 1 ? s->upper : s->value);
    s->dragging = true;
    if (h >= 0) s->keyboardThumb = h;
    s->hotThumb = h >= 0 ? h : s->keyboardThumb;
    vxWidget_SetCapture(node);
    vxWidget_Invalidate(node);
    UpdateTip(s);
    return;
  }
  // Tested after the thumbs, so that a press on a thumb at the end of the band moves that thumb
  // alone.
  if (range && s->allowRangeDrag && vxRect_ContainsPoint(&s->rects[SL_R_BAND], e->x, e->y)) {
    s->dragKind = 2;
    s->grabOffset = q - PositionOf(s, s->value);
    s->dragging = true;
    s->hotThumb = -1;
    vxWidget_SetCapture(node);
    vxWidget_Invalidate(node);
    UpdateTip(s);
    return;
  }
  int32_t t = 0;
  if (range) {
    const int32_t p0 = PositionOf(s, s->value), p1 = PositionOf(s, s->upper);
    // With both thumbs on one pixel the distances are equal, so the side of the click decides:
    // above UpperValue takes the upper thumb, anything else the lower.
    if (p0 == p1) t = ValueAt(s, q) > s->upper ? 1 : 0;
    else t = std::abs(q - p1) < std::abs(q - p0) ? 1 : 0;
  }
  const double v = ValueAt(s, q);
  // A jump click turns into an ordinary drag with no grab offset, so the thumb follows the pointer
  // until release, where Committed is raised. Changed is called last, once capture and drag state
  // are complete, as the callback may call back into the slider.
  if (s->trackClick == VXSL_CLICK_JUMP) {
    const bool changed = SetThumbValue(s, t, v);
    s->dragKind = t;
    s->grabOffset = 0;
    s->dragging = true;
    s->keyboardThumb = t;
    s->hotThumb = t;
    vxWidget_SetCapture(node);
    vxWidget_Invalidate(node);
    UpdateTip(s);
    if (changed) Changed(s, t);
    return;
  }
  const double c = ThumbValue(s, t);
  if (!Differ(s, v, c)) return;
  s->keyboardThumb = s->repeatThumb = t;
  // The direction is fixed for the whole repeat, which lets Tick detect that the thumb has reached
  // or passed the pointer. The first step happens at once; the timer waits repeatDelay before the
  // second, and Tick then changes to repeatInterval.
  s->repeatDirection = v > c ? 1 : -1;
  s->repeating = true;
  s->hotThumb = -1;
  vxWidget_SetCapture(node);
  vxWidget_SetTimer(node, kSliderRepeatTimerId, s->repeatDelay);
  bool changed = false;
  PageStepOnce(s, &changed);
}

// Records the pointer even without a drag, since Tick reads lastX and lastY to find its target.
// Values are updated first, then the message callback runs, and Changed comes last.
void Move(VXSLIDER_STATE* s, const VX_EVENT* e) {
  s->lastX = e->x;
  s->lastY = e->y;
  bool changed[2] = {false, false};
  if (s->dragging) {
    const int32_t q = Axis(s, e->x, e->y) - s->grabOffset;
    const double v = ValueAt(s, q);
    // Both thumbs were pressed at one position: the first move that gives a different value picks
    // the upper thumb when it is larger and the lower one when it is smaller. Until then neither
    // moves.
    if (s->dragKind == -2) {
      if (Differ(s, v, s->value)) {
        s->dragKind = v > s->value ? 1 : 0;
        s->keyboardThumb = s->dragKind;
      }
    }
    if (s->dragKind == 2) {
      // Moves the band with the width it had at the press, so pushing against an end does not
      // squeeze it. With a scale of 0 to 100 and a press at 20 and 50, a lower value of 85 would
      // put the upper at 115, so the pair becomes 70 and 100.
      const double w = s->pressValue[1] - s->pressValue[0];
      double lo = v;
      if (v + w > s->maximum) lo = s->maximum - w;
      const bool pushed = lo < s->minimum;
      lo = std::max(lo, s->minimum);
      const double hi = pushed ? s->minimum + w : (v + w > s->maximum ? s->maximum : v + w);
      changed[0] = Differ(s, lo, s->value);
      changed[1] = Differ(s, hi, s->upper);
      if (changed[0]) s->value = lo;
      if (changed[1]) s->upper = hi;
      if (changed[0] || changed[1]) {
        Dirty(s);
        UpdateTip(s);
      }
    } else if (s->dragKind == 0 || s->dragKind == 1) {
      changed[s->dragKind] = SetThumbValue(s, s->dragKind, v);
    }
  }
  Message(s, e);
  for (int32_t t = 0; t < 2; ++t)
    if (changed[t]) Changed(s, t);
  // The hot thumb stays fixed during a drag or repeat, even when the pointer leaves it or crosses
  // the other thumb.
  if (!s->dragging && !s->repeating) SetHot(s, HitThumb(s, e->x, e->y));
}

void Release(VXSLIDER_STATE* s, VX_WIDGET* node, const VX_EVENT* e) {
  bool moved[2];
  // Drag and repeat end before the capture is released, so a capture-lost event raised by the
  // release finds nothing to end and Committed is not raised twice.
  EndDrag(s, moved);
  StopRepeat(s);
  if (vxHost_Capture(node->host) == node) vxHost_ReleaseCapture(node->host);
  EnsureLayout(s);
  const bool hovered = node->host && node->host->hover == node;
  const int32_t hit = hovered ? HitThumb(s, e->x, e->y) : -1;
  if (hit == -1) {
    if (s->hotThumb != -1) {
      s->hotThumb = -1;
      vxWidget_Invalidate(node);
    }
  } else {
    SetHot(s, hit);
  }
  Message(s, e);
  for (int32_t t = 0; t < 2; ++t)
    if (moved[t]) Committed(s, t);
}

// Cancels a drag by restoring the values of the press. The drag flag is cleared before the capture
// is released, so the capture-lost handling commits nothing; only Changed is raised, for the
// thumbs that really go back.
void Escape(VXSLIDER_STATE* s, VX_WIDGET* node) {
  s->dragging = false;
  s->dragKind = -1;
  const bool c0 = Differ(s, s->value, s->pressValue[0]);
  const bool c1 = s->mode == VXSL_MODE_RANGE && Differ(s, s->upper, s->pressValue[1]);
  s->value = s->pressValue[0];
  s->upper = s->pressValue[1];
  Dirty(s);
  if (vxHost_Capture(node->host) == node) vxHost_ReleaseCapture(node->host);
  UpdateTip(s);
  if (c0) Changed(s, 0);
  if (c1) Changed(s, 1);
}

bool Keys(VXSLIDER_STATE* s, VX_WIDGET* node, const VX_EVENT* e) {
  if (!s->enabled) return false;
  if (Message(s, e)) return true;
  const bool shiftOrCtrl = (e->modifiers & (SDL_KMOD_SHIFT | SDL_KMOD_CTRL)) != 0;
  // In range mode Tab goes from the lower to the upper thumb and Shift or Ctrl with Tab goes back.
  // At either end false is returned, leaving the key unhandled.
  if (e->key == SDLK_TAB) {
    if (s->dragging || s->repeating || s->mode != VXSL_MODE_RANGE) return false;
    if (s->keyboardThumb == 0 && !shiftOrCtrl) s->keyboardThumb = 1;
    else if (s->keyboardThumb == 1 && shiftOrCtrl) s->keyboardThumb = 0;
    else return false;
    vxWidget_Invalidate(node);
    UpdateTip(s);
    return true;
  }
  // Handled before the next test, which turns away keys during a drag, the one time Escape has
  // something to cancel.
  if (e->key == SDLK_ESCAPE) {
    if (!s->dragging) return false;
    Escape(s, node);
    return true;
  }
  if (s->readOnly || s->dragging || s->repeating) return false;
  const int32_t k = s->mode == VXSL_MODE_RANGE ? s->keyboardThumb : 0;
  const double c = ThumbValue(s, k);
  const int32_t flip = s->reversed ? -1 : 1;
  const bool vertical = Vertical(s);
  double v = 0;
  switch (e->key) {
    case SDLK_HOME:
      v = Snap(s, s->minimum);
      break;
    case SDLK_END:
      v = Snap(s, s->maximum);
      break;
    case SDLK_PAGEUP:
      v = StepFrom(s, c + PageStep(s), c);
      break;
    case SDLK_PAGEDOWN:
      v = StepFrom(s, c - PageStep(s), c);
      break;
    case SDLK_RIGHT:
    case SDLK_LEFT:
    case SDLK_UP:
    case SDLK_DOWN: {
      const bool horizontalKey = e->key == SDLK_RIGHT || e->key == SDLK_LEFT;
      int32_t d = (e->key == SDLK_RIGHT || e->key == SDLK_UP) ? 1 : -1;
      // Reversed affects only the arrow keys that run along the slider's axis. On a reversed
      // horizontal slider Left gives -1 * -1 = 1 and raises the value, while Up raises it as
      // before.
      if (horizontalKey != vertical) d *= flip;
      v = StepFrom(s, c + d * SmallStep(s), c);
      break;
    }
    default:
      return false;
  }
  if (SetThumbValue(s, k, v)) {
    Changed(s, k);
    Committed(s, k);
  }
  return true;
}

bool Wheel(VXSLIDER_STATE* s, const VX_EVENT* e) {
  if (!s->enabled || s->readOnly || s->dragging || s->repeating) return false;
  if (s->wheelMode == VXSL_WHEEL_NEVER || (s->wheelMode == VXSL_WHEEL_FOCUSED && !s->focused)) return false;
  if (Message(s, e)) return true;
  const double amount = static_cast<double>(e->wheelX) + e->wheelY;
  if (amount == 0 || std::isnan(amount)) return false;
  // A wheel amount too large for the remainder counts as a whole number of notches.
  const double add = std::clamp(std::round(amount * 120.0), -1.2e8, 1.2e8);
  // A notch counts as 120 units, so two half-notch events of 60 add up to one step. The carried
  // remainder is at most 119 either way and the clamp bounds the addition, so the sum fits in 32
  // bits.
  s->wheelRemainder += static_cast<int32_t>(add);
  if (s->wheelRemainder > -120 && s->wheelRemainder < 120) return true;
  // Division and remainder both truncate toward zero and so keep the sign: -250 gives two steps
  // down and carries -10.
  const int32_t n = s->wheelRemainder / 120;
  s->wheelRemainder %= 120;
  const int32_t k = s->mode == VXSL_MODE_RANGE ? s->keyboardThumb : 0;
  double c = ThumbValue(s, k);
  // The steps are gathered first and applied once, so one wheel event raises at most one Changed
  // and one Committed. The break matters for huge amounts, which may ask for up to a million steps
  // after the end of the scale is reached.
  for (int32_t i = 0; i < std::abs(n); ++i) {
    const double next = StepFrom(s, c + (n > 0 ? 1 : -1) * SmallStep(s), c);
    if (next == c) break;
    c = next;
  }
  if (SetThumbValue(s, k, c)) {
    Changed(s, k);
    Committed(s, k);
  }
  return true;
}

void Tick(VXSLIDER_STATE* s, VX_WIDGET* node) {
  if (!s->repeating) {
    vxWidget_KillTimer(node, kSliderRepeatTimerId);
    return;
  }
  vxWidget_SetTimer(node, kSliderRepeatTimerId, s->repeatInterval);
  EnsureLayout(s);
  const int32_t t = s->repeatThumb;
  const VXRECT& hit = s->rects[t == 1 ? SL_R_HIT1 : SL_R_HIT0];
  const double target = ValueAt(s, Axis(s, s->lastX, s->lastY));
  const double c = ThumbValue(s, t);
  // The target is worked out anew from the latest pointer position on each tick. A thumb paging
  // upward at 50 stops if the pointer has moved back to 30, since it does not turn around.
  if (vxRect_ContainsPoint(&hit, s->lastX, s->lastY) || (s->repeatDirection > 0 && c >= target) ||
      (s->repeatDirection < 0 && c <= target)) {
    StopRepeat(s);
    return;
  }
  bool changed = false;
  PageStepOnce(s, &changed);
  if (!changed) StopRepeat(s);
}

// Ends input without comparing against the press values: a value already dragged stays, and no
// Committed is raised for it.
void Stop(VXSLIDER_STATE* s) {
  s->dragging = false;
  s->dragKind = -1;
  StopRepeat(s);
  s->hotThumb = -1;
}

void HideTip(VXSLIDER_STATE* s) {
  if (!s->valueTipShown) return;
  s->valueTipShown = false;
  vxTooltip_Cancel(&s->valueTip);
  vxTooltip_SetPopupText(vxTooltip_GetPopup(&s->valueTip), u"");
}

}  // namespace

void UpdateTip(VXSLIDER_STATE* s) {
  VX_WIDGET* w = s->widget;
  const bool active = s->dragging || s->repeating || (s->showValueTip == VXSL_TIP_FOCUSED && s->focused);
  if (s->showValueTip == VXSL_TIP_NONE || !s->enabled || !vxWidget_IsVisible(w) || !active) {
    HideTip(s);
    return;
  }
  EnsureLayout(s);
  // Still dirty after EnsureLayout means the widget has no usable size, so there is no thumb
  // rectangle to anchor the tip to.
  if (s->layoutDirty) {
    HideTip(s);
    return;
  }
  if (!s->valueTipAttached) {
    vxTooltip_SetDelay(&s->valueTip, 1, 0);
    vxTooltip_Attach(&s->valueTip, w, nullptr);
    s->valueTipAttached = true;
  }
  vxTooltip_Hide(&s->basics.tooltip);
  // A repeat shows its own thumb and a drag the thumb or band it moves; an undecided drag (-2)
  // falls back to the keyboard thumb. Kind 2 shows both values, such as "20 - 50", over the band.
  int32_t thumb = s->repeating ? s->repeatThumb : s->keyboardThumb;
  if (s->dragging && s->dragKind >= 0) thumb = s->dragKind;
  if (s->mode != VXSL_MODE_RANGE) thumb = 0;
  std::u16string text;
  const VXRECT* anchor = &s->rects[SL_R_THUMB0];
  if (thumb == 1) {
    text = vxSlider_FormatValue(w, s->upper, 1);
    anchor = &s->rects[SL_R_THUMB1];
  } else if (thumb == 2) {
    text = vxSlider_FormatValue(w, s->value, 1) + u" - " + vxSlider_FormatValue(w, s->upper, 1);
    anchor = &s->rects[SL_R_BAND];
  } else {
    text = vxSlider_FormatValue(w, s->value, 1);
  }
  vxTooltip_ShowText(&s->valueTip, anchor, text, VX_TIP_ABOVE);
  s->valueTipShown = true;
}

}  // namespace vxsl

using namespace vxsl;

bool vxSlider_Handler(VX_WIDGET* node, VX_EVENT* e) {
  VXSLIDER_STATE* s = State(node);
  if (!s || !e) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      if (e->painter) Paint(s, e->painter);
      return true;
    case VX_EV_RESIZED:
      Dirty(s);
      return true;
    case VX_EV_MOUSEMOVE:
      if (s->enabled) Move(s, e);
      return true;
    case VX_EV_LEAVE:
      if (!s->dragging && !s->repeating && s->hotThumb != -1) {
        s->hotThumb = -1;
        vxWidget_Invalidate(node);
      }
      Message(s, e);
      return true;
    case VX_EV_LBUTTONDOWN:
      Press(s, node, e);
      return true;
    case VX_EV_LBUTTONUP:
      Release(s, node, e);
      return true;
    case VX_EV_RBUTTONDOWN:
    case VX_EV_RBUTTONUP:
      Message(s, e);
      return true;
    case VX_EV_WHEEL:
      return Wheel(s, e);
    // Losing the capture ends a drag like a release, keeping and committing the dragged values,
    // whereas Escape takes them back.
    case VX_EV_CAPTURELOST: {
      StopRepeat(s);
      bool moved[2];
      EndDrag(s, moved);
      for (int32_t t = 0; t < 2; ++t)
        if (moved[t]) Committed(s, t);
      return true;
    }
    case VX_EV_FOCUSIN:
    case VX_EV_FOCUSOUT: {
      const bool focused = e->kind == VX_EV_FOCUSIN;
      if (focused != s->focused) {
        s->focused = focused;
        vxWidget_Invalidate(node);
      }
      // Gaining the focus starts at the lower thumb. Press therefore sets the focus before it
      // chooses keyboardThumb, or a click on the upper thumb would be overridden here.
      if (focused) s->keyboardThumb = 0;
      s->wheelRemainder = 0;
      UpdateTip(s);
      Message(s, e);
      return true;
    }
    case VX_EV_KEYDOWN:
      return Keys(s, node, e);
    case VX_EV_ENABLED:
      s->enabled = e->flag != 0;
      if (!s->enabled) {
        Stop(s);
        vxTooltip_Hide(&s->basics.tooltip);
      }
      UpdateTip(s);
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_VISIBLE:
      if (!e->flag) {
        Stop(s);
        HideTip(s);
      }
      return true;
    case VX_EV_TIMER:
      if (e->timerId != kSliderRepeatTimerId) return false;
      Tick(s, node);
      return true;
    case VX_EV_SCALE:
      if (vxControl_ScaleUsable(e)) {
        int32_t* metrics[] = {&s->trackSize, &s->thumbAlong, &s->thumbAcross, &s->focusGap,
                              &s->tickLength, &s->tickGap,   &s->labelGap};
        for (int32_t* v : metrics) *v = vxControl_Rescale(*v, e->oldScale, e->newScale);
        // Scaling down could round these to 0, and the track and thumbs would vanish; gaps and
        // tick length may reach 0.
        s->trackSize = std::max(1, s->trackSize);
        s->thumbAlong = std::max(1, s->thumbAlong);
        s->thumbAcross = std::max(1, s->thumbAcross);
      }
      Dirty(s);
      return true;
    case VX_EV_THEME:
      ThemeChanged(s);
      return true;
    case VX_EV_DESTROY:
      // Kills the timer directly, since StopRepeat would also update the tip of a widget that is
      // going away. Both tooltips are detached while the state that holds them still exists.
      if (s->repeating) vxWidget_KillTimer(node, kSliderRepeatTimerId);
      vxTooltip_Detach(&s->valueTip);
      vxTooltip_Detach(&s->basics.tooltip);
      node->state = nullptr;
      delete s;
      return true;
    default:
      return false;
  }
}
