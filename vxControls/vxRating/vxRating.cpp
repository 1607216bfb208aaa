/*
 * Draws a row of rating items with an optional caption and lets the user set a value between 0 and
 * the item count by mouse or keyboard. vxRating_Handler receives the widget's events and works on
 * one heap-allocated state that vxRating_Create attaches to the node and the destroy event frees.
 * Setters that affect geometry mark the layout stale, and it is rebuilt on the next paint or
 * pointer query. Pointer input flows through HoverAt and ValueAt into a hover value, where -1
 * means none, and a drag commits it on button release. Callbacks report changes made by input,
 * while the public setters change state silently.
 */
#include "vxControls/vxRating/vxRating.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "vxControls/vxPaint/vxPaint.h"

namespace {

bool g_init = false;
constexpr double kPi = 3.14159265358979323846;

VXRATING_STATE* State(VX_WIDGET* node) { return vxWidget_StateOf<VXRATING_STATE>(node, vxRating_Handler); }

double R(const VXRATING_STATE* s, double x) {
  if (std::isnan(x)) return 0;
  const double a = std::floor(std::fabs(x) * 1000000.0 + 0.5) / 1000000.0;
  return std::clamp(x < 0 ? -a : a, 0.0, static_cast<double>(s->itemCount));
}

// The tolerance is far below the 0.000001 grid of R, so two different rounded values do not
// compare equal.
bool Equal(double a, double b) { return std::fabs(a - b) <= 1e-9; }

double Step(const VXRATING_STATE* s) { return s->precision == VXRATING_HALF ? 0.5 : s->precision == VXRATING_TENTH ? 0.1 : 1.0; }

// For changes that move rectangles; a change of looks alone needs just the invalidate. Layout
// itself runs later, on demand.
void Refresh(VXRATING_STATE* s) {
  s->layoutStale = true;
  vxWidget_Invalidate(s->widget);
}

// Theme defaults go in first and widget styles are applied over them. The colour struct is passed
// as a flat array of kRatingColorSlots uint32_t values, so its fields and that count must stay in
// step.
void ThemeColors(VXRATING_STATE* s, const VXTHEME_COLORS* t) {
  s->colors = vxRating_ThemeColors(t);
  vxTheme_ApplyStyles(s->widget, t, reinterpret_cast<uint32_t*>(&s->colors), kRatingColorSlots, "Rating");
}

// Takes the border width from the widget's shape unless vxRating_SetBorderThickness has fixed one.
// A negative shape width means unspecified and becomes 1.
void SyncBorder(VXRATING_STATE* s) {
  if (s->borderSet) return;
  const VXTHEME_SHAPE shape = vxWidget_Shape(s->widget);
  s->borderThickness = shape.BorderWidth < 0 ? 1 : shape.BorderWidth;
  vxWidget_Invalidate(s->widget);
}

// Places the items left to right inside a margin that leaves room for the focus ring, centred
// vertically. With item size 20, spacing 4, ring gap 2 and ring thickness 1, the margin is 3,
// items start at x = 3, 27, 51, 75 and 99, and the focus rectangle spans 0 to 122.
void Layout(VXRATING_STATE* s) {
  s->layoutStale = false;
  vxRect_Clear(&s->itemsRect);
  vxRect_Clear(&s->focusRect);
  vxRect_Clear(&s->captionRect);
  VX_WIDGET* node = s->widget;
  const int32_t w = node->width, h = node->height;
  // Without a size there is nothing to place. The stale flag goes back on, which tells HoverAt and
  // the button handler that no geometry exists and makes the next query try again.
  if (w <= 0 || h <= 0) {
    s->layoutStale = true;
    return;
  }
  const int32_t e = s->focusGap + s->focusThickness, sz = s->itemSize;
  const int32_t top = e + (h - 2 * e - sz) / 2;
  for (int32_t i = 0; i < s->itemCount; ++i) {
    const int32_t x = e + i * (sz + s->itemSpacing);
    s->itemRects[i] = VXRECT{x, top, x + sz, top + sz};
  }
  s->itemsRect = VXRECT{e, top, s->itemRects[s->itemCount - 1].right, top + sz};
  s->focusRect = s->itemsRect;
  vxRect_Inflate(&s->focusRect, e, e);
  // Hit rectangles tile the focus rectangle with no holes by sharing each gap between its
  // neighbours. An odd spacing of 5 gives 3 pixels to the left item and 2 to the right one, so
  // both edges meet. The first and last items also take the ring margin.
  for (int32_t i = 0; i < s->itemCount; ++i) {
    const int32_t left = i == 0 ? s->focusRect.left : s->itemRects[i].left - s->itemSpacing / 2;
    const int32_t right = i == s->itemCount - 1 ? s->focusRect.right
                                                : s->itemRects[i].right + (s->itemSpacing - s->itemSpacing / 2);
    s->hitRects[i] = VXRECT{left, s->focusRect.top, right, s->focusRect.bottom};
  }
  // The caption gets whatever width remains to the right of the ring. If none remains, the
  // rectangle stays empty and Paint skips the text.
  if ((!s->caption.empty() || s->onFormatCaption) && s->focusRect.right + s->captionGap < w)
    s->captionRect = VXRECT{s->focusRect.right + s->captionGap, 0, w, h};
}

// Turns a horizontal position into a rating. It needs a current layout, and positions beyond the
// last hit rectangle count as the last item.
double ValueAt(VXRATING_STATE* s, float px) {
  const int32_t x = static_cast<int32_t>(std::floor(px));
  const int32_t n = s->itemCount;
  int32_t i = 0;
  if (n >= 2)
    while (i < n - 1 && x >= s->hitRects[i].right) ++i;
  const int32_t left = s->itemRects[i].left;
  double v = 0;
  // In the gap before item i the value is i, the same as in the gap's other half after item i-1.
  // Left of the very first item it is one step, so pointing at the row does not yield 0.
  if (x < left) {
    v = i > 0 ? i : Step(s);
  } else if (x < s->itemRects[i].right) {
    // Measures to the pixel's centre. For an item starting at 51 with size 20, x = 60 gives 0.475
    // and x = 61 gives 0.525, so with half precision on item 2 the value goes from 2.5 to 3.
    const double f = (x - left + 0.5) / s->itemSize;
    if (s->precision == VXRATING_FULL) {
      v = i + 1;
    } else if (s->precision == VXRATING_HALF) {
      v = f <= 0.5 ? i + 0.5 : i + 1;
    } else {
      // Rounds up to the next tenth: 0.475 gives 5, so item 2 yields 2.5. The small subtraction
      // keeps noise just above a whole tenth from adding another one, and the clamp keeps the item
      // from counting as empty.
      const int32_t k = std::clamp(static_cast<int32_t>(std::ceil(10 * f - 1e-9)), 1, 10);
      v = i + k / 10.0;
    }
  } else {
    v = i + 1;
  }
  return R(s, v);
}

// Gives the value to preview at a point, or -1 for none. With hover preview off, a value still
// appears during a drag, because the user needs to see what the release will commit.
double HoverAt(VXRATING_STATE* s, float x, float y) {
  if (!s->enabled || s->readOnly || !(s->dragging || s->hoverPreview)) return -1;
  if (s->layoutStale) Layout(s);
  if (s->layoutStale || !vxRect_ContainsPoint(&s->focusRect, x, y)) return -1;
  return ValueAt(s, x);
}

// Sets the hover value; true when it changed (the caller reports it).
bool SetHover(VXRATING_STATE* s, double v) {
  // After a commit the previewed value is suppressed so that the committed rating shows through.
  // If 3 was suppressed, moves that still give 3 yield no hover; the first move to 4, or off the
  // row, lifts the suppression.
  if (v >= 0 && s->suppressedHover >= 0 && Equal(v, s->suppressedHover)) v = -1;
  else s->suppressedHover = -1;
  if (Equal(v, s->hover)) return false;
  s->hover = v;
  vxWidget_Invalidate(s->widget);
  return true;
}

void HoverChanged(VXRATING_STATE* s) {
  if (s->onHoverChanged) s->onHoverChanged(s->widget, s->hover);
}

void ValueChanged(VXRATING_STATE* s) {
  if (s->onValueChanged) s->onValueChanged(s->widget, s->value);
}

// Resets the state before calling out, so the callback already sees hover as -1. It stays silent
// if there was no hover.
void ClearHover(VXRATING_STATE* s) {
  s->suppressedHover = -1;
  if (s->hover >= 0) {
    s->hover = -1;
    vxWidget_Invalidate(s->widget);
    HoverChanged(s);
  }
}

// Offers the event to the program's callback; true means it was consumed. Button-down and key-down
// honour the result, while the other events ignore it and use the call as a notification.
bool Message(VXRATING_STATE* s, const VX_EVENT* e) {
  if (!s->basics.onMessage) return false;
  VXRATING_MESSAGEINFO m{s->widget, e->kind, e->x, e->y, e->key, e->modifiers, 0};
  return s->basics.onMessage(&m);
}

// Builds the outline of one item, inset by half the border plus half a pixel so the stroke stays
// within the cell. The glyph shape yields a star, which serves as the fallback when no glyph font
// or text is set.
std::vector<VXPOINTF> ShapePoints(const VXRATING_STATE* s, const VXRECT& r) {
  const double w = vxRect_Width(&r), h = vxRect_Height(&r);
  const double b = s->borderThickness / 2.0, cx = r.left + w / 2, cy = r.top + h / 2;
  std::vector<VXPOINTF> pts;
  auto add = [&](double x, double y) { pts.push_back(VXPOINTF{static_cast<float>(x), static_cast<float>(y)}); };
  int32_t shape = s->shape;
  if (shape == VXRATING_GLYPH) shape = VXRATING_STAR;
  if (shape == VXRATING_HEART) {
    const double m = s->borderThickness + 1;
    // Too little room for a heart gives an empty list, which DrawItem skips.
    if (w - m < 1 || h - m < 1) return pts;
    std::vector<std::pair<double, double>> c;
    double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
    // Samples the curve in its own units and records its extent first. The points can then be
    // scaled by one common factor, keeping the proportions, and centred in the cell.
    for (int32_t i = 0; i < 48; ++i) {
      const double t = 2 * kPi * i / 48;
      const double x = 16 * std::pow(std::sin(t), 3);
      const double y = -(13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t));
      c.emplace_back(x, y);
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    const double sc = std::min((w - m) / (x1 - x0), (h - m) / (y1 - y0));
    const double ox = r.left + (w - (x1 - x0) * sc) / 2, oy = r.top + (h - (y1 - y0) * sc) / 2;
    for (auto& [x, y] : c) add((x - x0) * sc + ox, (y - y0) * sc + oy);
  } else if (shape == VXRATING_CIRCLE) {
    const double rad = std::max(1.0, std::min(w, h) / 2 - (b + 0.5));
    for (int32_t i = 0; i < 40; ++i) add(cx + rad * std::cos(2 * kPi * i / 40), cy + rad * std::sin(2 * kPi * i / 40));
  } else if (shape == VXRATING_DIAMOND) {
    // The edges run at 45 degrees, so an inset measured across an edge costs 1.414 times as much
    // along the axis. A 20-pixel item with border 1 gets a half-diagonal of 10 - 1.414 = 8.586.
    const double d = std::max(1.0, std::min(w, h) / 2 - (b * 1.41421356 + 0.70710678));
    add(cx, cy - d);
    add(cx + d, cy);
    add(cx, cy + d);
    add(cx - d, cy);
  } else {
    // A five-pointed star of radius 1 is about 1.809 high and 1.902 wide, so the tighter side sets
    // the radius. For a 20 by 20 cell with border 1, that is 10.515 - 1 = 9.515.
    const double rad = std::max(1.0, std::min(h / 1.809016994374948, w / 1.9021130325903064) - (b + 0.5));
    // The star reaches further above its centre than below it, so the centre is placed to make its
    // full height sit centrally in the cell.
    const double sy = r.top + (h - 1.809016994374948 * rad) / 2 + rad;
    // Alternates outer and inner corners every 36 degrees, starting with the tip that points up.
    for (int32_t i = 0; i < 10; ++i) {
      const double a = i * kPi / 5 - kPi / 2;
      const double rr = i % 2 == 0 ? rad : 0.381966 * rad;
      add(cx + rr * std::cos(a), sy + rr * std::sin(a));
    }
  }
  return pts;
}

// Draws the item in up to two passes: the whole shape in the empty colour, then the filled shape
// clipped to the left fraction f. For a 20-pixel item at f = 0.3 the clip is 6 pixels wide. A full
// item skips the first pass and an empty one the second.
void DrawItem(VXRATING_STATE* s, VX_PAINT* p, const VXRECT& r, double f, uint32_t fill, uint32_t empty,
              uint32_t outline) {
  VXRECT clip = r;
  if (f < 1) clip.right = r.left + static_cast<int32_t>(std::lround(vxRect_Width(&r) * f));
  if (s->shape == VXRATING_GLYPH && s->glyphFont && !s->glyphFilled.empty()) {
    // With no separate empty glyph, the filled one is drawn in the empty colour. Font and text
    // colour are put back afterwards because the painter goes on to other items and the caption.
    const std::u16string& emptyGlyph = s->glyphEmpty.empty() ? s->glyphFilled : s->glyphEmpty;
    TTF_Font* oldFont = p->Font;
    const uint32_t oldText = p->TextColor;
    vxPaint_SetFont(p, s->glyphFont);
    if (s->showEmpty && f < 1) {
      vxPaint_SetTextColor(p, empty);
      vxPaint_DrawText(p, emptyGlyph, &r, VX_TEXT_CENTER | VX_TEXT_NOCLIP);
    }
    if (f > 0) {
      vxPaint_PushClip(p, &clip);
      vxPaint_SetTextColor(p, fill);
      vxPaint_DrawText(p, s->glyphFilled, &r, VX_TEXT_CENTER | VX_TEXT_NOCLIP);
      vxPaint_PopClip(p);
    }
    vxPaint_SetFont(p, oldFont);
    vxPaint_SetTextColor(p, oldText);
    return;
  }
  const std::vector<VXPOINTF> pts = ShapePoints(s, r);
  if (pts.size() < 3) return;
  const int32_t n = static_cast<int32_t>(pts.size());
  if (s->showEmpty && f < 1) {
    vxPaint_SetFillColor(p, empty);
    vxPaint_SetLineColor(p, outline);
    vxPaint_FillPolygonF(p, pts.data(), n, s->borderThickness);
  }
  if (f > 0) {
    vxPaint_PushClip(p, &clip);
    vxPaint_SetFillColor(p, fill);
    vxPaint_SetLineColor(p, fill);
    vxPaint_FillPolygonF(p, pts.data(), n, s->borderThickness);
    vxPaint_PopClip(p);
  }
}

// Chooses what to show, then draws background, items, caption and focus ring in that order.
void Paint(VXRATING_STATE* s, VX_PAINT* p) {
  if (s->layoutStale) Layout(s);
  VX_WIDGET* node = s->widget;
  const VXRECT all{0, 0, node->width, node->height};
  vxPaint_SetFillColor(p, s->colors.BackColor);
  vxPaint_FillRect(p, &all);
  std::u16string caption = s->caption;
  if (s->onFormatCaption) {
    // An empty result from the callback keeps the fixed caption.
    std::u16string t = s->onFormatCaption(node, s->value, s->hover);
    if (!t.empty()) caption = t;
  }
  // The placeholder shows just while there is neither a hover nor a value; the hover takes
  // precedence over both when displaying.
  const bool placeholder = s->hover < 0 && s->placeholderValue > 0 && s->value <= 0;
  const double display = s->hover >= 0 ? s->hover : placeholder ? s->placeholderValue : s->value;
  // This number indexes the three colour tables below: 0 normal, 1 hovered, 2 placeholder, 3
  // disabled. Disabled wins over the others.
  const int32_t state = !s->enabled ? 3 : s->hover >= 0 ? 1 : placeholder ? 2 : 0;
  VXRATING_PAINTINFO info{node, p, all, s->itemsRect, s->focusRect, s->captionRect, caption, s->itemCount, s->value,
                          s->placeholderValue, display, state, s->hover >= 0, s->dragging, s->enabled, s->focused,
                          s->readOnly};
  // A paint callback replaces everything except the background. It is called before the
  // empty-layout check, so it also runs when there are no item rectangles.
  if (s->basics.onPaint) {
    s->basics.onPaint(&info);
    return;
  }
  if (vxRect_IsEmpty(&s->itemsRect)) return;
  const VXRATING_COLORS& c = s->colors;
  const uint32_t fills[4] = {c.FillColor, c.FillColorHot, c.PlaceholderColor, c.FillColorDisabled};
  const uint32_t empties[4] = {c.EmptyColor, c.EmptyColorHot, c.EmptyColor, c.EmptyColorDisabled};
  const uint32_t outlines[4] = {c.BorderColor, c.BorderColor, c.BorderColor, c.BorderColorDisabled};
  for (int32_t i = 0; i < s->itemCount; ++i) {
    // Splits the value across the items: 3.5 gives 1, 1, 1, 0.5 and 0 for five items.
    const double f = std::clamp(display - i, 0.0, 1.0);
    if (s->onPaintItem) {
      VXRATING_ITEMPAINTINFO item{node, p, i, s->itemRects[i], f, state, s->focused};
      s->onPaintItem(&item);
    } else {
      DrawItem(s, p, s->itemRects[i], f, fills[state], empties[state], outlines[state]);
    }
  }
  if (!caption.empty() && !vxRect_IsEmpty(&s->captionRect)) {
    TTF_Font* old = p->Font;
    if (s->font) vxPaint_SetFont(p, s->font);
    vxPaint_SetTextColor(p, s->enabled ? c.CaptionColor : c.CaptionColorDisabled);
    vxPaint_DrawText(p, caption, &s->captionRect, VX_TEXT_ELLIPSIS);
    vxPaint_SetFont(p, old);
  }
  if (s->focused && s->focusThickness > 0) {
    vxPaint_SetLineColor(p, c.FocusRingColor);
    vxPaint_FrameRoundRect(p, &s->focusRect, vxRect_Height(&s->focusRect) / 2, s->focusThickness);
  }
}

// Applies a key to the value. False leaves the key unhandled; a recognised key that changes
// nothing is still consumed, but no callback fires.
bool Keys(VXRATING_STATE* s, const VX_EVENT* e) {
  const double a = s->value, d = Step(s);
  double v = 0;
  const uint32_t key = static_cast<uint32_t>(e->key);
  if (key == SDLK_BACKSPACE || key == SDLK_0 || key == SDLK_DELETE || key == SDLK_KP_0) {
    if (!s->allowClear) return false;
    v = 0;
  } else if ((key >= SDLK_1 && key <= SDLK_9) || (key >= SDLK_KP_1 && key <= SDLK_KP_9)) {
    // Keypad key codes lie above those of the main digit row, so one comparison tells the two
    // ranges apart. A digit larger than the item count is left unhandled.
    const int32_t digit = static_cast<int32_t>(key >= SDLK_KP_1 ? key - SDLK_KP_1 + 1 : key - SDLK_1 + 1);
    if (digit > s->itemCount) return false;
    v = digit;
  } else if (key == SDLK_HOME) {
    v = s->allowClear ? 0 : d;
  } else if (key == SDLK_END) {
    v = s->itemCount;
  } else if (key == SDLK_RIGHT || key == SDLK_UP) {
    // Moves to the next grid step, also from a value between steps: with half steps, 2.3 goes to
    // 2.5 and 2.5 to 3. The small addition matters because 0.3 / 0.1 computes to just under 3;
    // without it the key would land on 0.3 again and get stuck.
    v = (std::floor(a / d + 1e-9) + 1) * d;
  } else if (key == SDLK_LEFT || key == SDLK_DOWN) {
    // The mirror of the step up: with half steps, 2.3 goes to 2. The lower limit is one step when
    // clearing is not allowed.
    v = std::max((std::ceil(a / d - 1e-9) - 1) * d, s->allowClear ? 0.0 : d);
  } else {
    return false;
  }
  // Also caps a step past the end, so Right at the maximum ends as an unchanged value.
  v = R(s, v);
  if (Equal(v, s->value)) return true;
  s->value = v;
  vxWidget_Invalidate(s->widget);
  // A preview under a resting pointer would hide the new value, so it is dropped and suppressed
  // until the pointer reaches a different value.
  if (s->hover >= 0) {
    s->suppressedHover = s->hover;
    s->hover = -1;
    HoverChanged(s);
  }
  ValueChanged(s);
  return true;
}

// Abandons a drag without committing. The flag is cleared before the capture is released, so a
// capture-lost event raised by the release finds no drag and does nothing.
void EndDrag(VXRATING_STATE* s) {
  s->dragging = false;
  if (vxHost_Capture(s->widget->host) == s->widget) vxHost_ReleaseCapture(s->widget->host);
  vxWidget_Invalidate(s->widget);
  ClearHover(s);
}

// Finishes a press. The program hears of the button-up even if no drag was running, but the value
// can change only after a drag that ends inside the focus rectangle.
void Release(VXRATING_STATE* s, const VX_EVENT* e) {
  const bool was = s->dragging;
  s->dragging = false;
  if (vxHost_Capture(s->widget->host) == s->widget) vxHost_ReleaseCapture(s->widget->host);
  vxWidget_Invalidate(s->widget);
  Message(s, e);
  if (!was) return;
  if (!vxRect_ContainsPoint(&s->focusRect, e->x, e->y)) {
    ClearHover(s);
    return;
  }
  double v = ValueAt(s, e->x);
  // Clicking the current rating again clears it: with value 3, a release that yields 3 commits 0.
  if (s->allowClear && s->value > 0 && Equal(v, s->value)) v = 0;
  v = R(s, v);
  const bool changed = !Equal(v, s->value);
  if (changed) {
    s->value = v;
    vxWidget_Invalidate(s->widget);
  }
  // With preview on, an unchanged value leaves the hover showing. A change hides it, so a rating
  // just cleared appears empty instead of previewing the clicked value. Both fields are updated
  // before the callbacks, hover first and then value.
  if (s->hoverPreview) {
    if (!changed) return;
    if (s->hover < 0) {
      ValueChanged(s);
      return;
    }
    s->suppressedHover = s->hover;
    s->hover = -1;
    HoverChanged(s);
    ValueChanged(s);
    return;
  }
  // With preview off, the hover existed for the drag alone and ends with it.
  s->suppressedHover = -1;
  if (s->hover >= 0) {
    s->hover = -1;
    HoverChanged(s);
  }
  if (changed) ValueChanged(s);
}

}  // namespace

// A null theme gives all-zero colours.
VXRATING_COLORS vxRating_ThemeColors(const VXTHEME_COLORS* t) {
  VXRATING_COLORS c{};
  if (!t) return c;
  c.BackColor = t->Window;
  c.FocusRingColor = t->FocusRing;
  c.FillColor = t->Warning;
  c.FillColorHot = vxColor_Blend(t->Warning, t->TextStrong, 0.2f);
  c.FillColorDisabled = t->TextDisabled;
  c.EmptyColor = t->Track;
  c.EmptyColorHot = t->SurfaceHot;
  c.EmptyColorDisabled = t->SurfaceDisabled;
  c.BorderColor = t->Border;
  c.BorderColorDisabled = t->BorderDisabled;
  c.PlaceholderColor = t->TextDim;
  c.CaptionColor = t->TextDim;
  c.CaptionColorDisabled = t->TextDisabled;
  return c;
}

VX_WIDGET* vxRating_Create(VX_WIDGET* parent, int32_t id) {
  if (!parent) return nullptr;
  vxRating_InitModule();
  // The state exists before the node because vxWidget_Create takes it as an argument. If that
  // fails it is deleted here; otherwise it lives until the destroy event.
  auto* s = new VXRATING_STATE{};
  vxBasics_Init(s);
  auto px = [&](int32_t dp) { return vxControl_Scale(parent, dp); };
  s->id = id;
  s->itemCount = 5;
  s->allowClear = s->hoverPreview = s->showEmpty = true;
  s->size = VXRATING_SIZE_MEDIUM;
  s->enabled = true;
  s->hover = s->suppressedHover = -1;
  s->itemSize = px(20);
  s->itemSpacing = px(4);
  s->borderThickness = 1;
  s->focusGap = px(2);
  s->focusThickness = 1;
  s->captionGap = px(8);
  s->layoutStale = true;
  VX_WIDGET* node = vxWidget_Create(parent, id, vxRating_Handler, s);
  if (!node) {
    delete s;
    return nullptr;
  }
  // Must be set before the theme and border calls below, which reach the widget through the state.
  s->widget = node;
  node->tabStop = 1;
  const VXTHEME_COLORS theme = vxWidget_Theme(node);
  ThemeColors(s, &theme);
  vxTooltip_Attach(&s->basics.tooltip, node, vxBasics_TooltipProc<VXRATING_STATE, State>);
  SyncBorder(s);
  return node;
}

void vxRating_InitModule() {
  if (!vxControl_BeginInit(&g_init)) return;
  vxTooltip_InitModule();
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}

// Opens most accessors: it declares s from a parameter that must be called r, and returns the
// given default if r has no rating state. Void functions pass an empty argument.
#define RTG_STATE_OR(value)     \
  VXRATING_STATE* s = State(r); \
  if (!s) return value

double vxRating_GetValue(VX_WIDGET* r) {
  RTG_STATE_OR(0.0);
  return s->value;
}
// Limits the value but does not snap it to the precision, so 2.37 is kept and drawn as a partial
// third item. The value-changed callback is not called.
void vxRating_SetValue(VX_WIDGET* r, double value) {
  RTG_STATE_OR();
  s->value = R(s, value);
  vxWidget_Invalidate(r);
}
int32_t vxRating_GetItemCount(VX_WIDGET* r) {
  RTG_STATE_OR(0);
  return s->itemCount;
}
// The count must be stored before the two values are limited, since R reads it. Going from 5 to 3
// items turns a value of 4.5 into 3. Hover is dropped because it may refer to an item that is
// gone.
void vxRating_SetItemCount(VX_WIDGET* r, int32_t count) {
  RTG_STATE_OR();
  s->itemCount = std::clamp(count, 1, kRatingMaxItems);
  s->value = R(s, s->value);
  s->placeholderValue = R(s, s->placeholderValue);
  s->hover = s->suppressedHover = -1;
  Refresh(s);
}
int32_t vxRating_GetPrecision(VX_WIDGET* r) {
  RTG_STATE_OR(0);
  return s->precision;
}
// Affects later input; the current value is neither snapped nor redrawn. Numbers outside 0..2 are
// ignored.
void vxRating_SetPrecision(VX_WIDGET* r, int32_t precision) {
  RTG_STATE_OR();
  if (precision >= 0 && precision <= 2) s->precision = precision;
}
bool vxRating_GetAllowClear(VX_WIDGET* r) {
  RTG_STATE_OR(false);
  return s->allowClear;
}
void vxRating_SetAllowClear(VX_WIDGET* r, bool on) {
  RTG_STATE_OR();
  s->allowClear = on;
}
bool vxRating_GetReadOnly(VX_WIDGET* r) {
  RTG_STATE_OR(false);
  return s->readOnly;
}
// Turning it on cancels a running drag without committing and without a hover callback. The drag
// flag is cleared before the capture is released, as in EndDrag.
void vxRating_SetReadOnly(VX_WIDGET* r, bool on) {
  RTG_STATE_OR();
  s->readOnly = on;
  if (on) {
    s->dragging = false;
    if (vxHost_Capture(r->host) == r) vxHost_ReleaseCapture(r->host);
    s->hover = s->suppressedHover = -1;
  }
  vxWidget_Invalidate(r);
}
bool vxRating_GetHoverPreview(VX_WIDGET* r) {
  RTG_STATE_OR(false);
  return s->hoverPreview;
}
void vxRating_SetHoverPreview(VX_WIDGET* r, bool on) {
  RTG_STATE_OR();
  s->hoverPreview = on;
  // A running drag keeps its hover, because that shows the value about to be committed.
  if (!on && !s->dragging) s->hover = -1;
  vxWidget_Invalidate(r);
}
bool vxRating_GetShowEmpty(VX_WIDGET* r) {
  RTG_STATE_OR(false);
  return s->showEmpty;
}
void vxRating_SetShowEmpty(VX_WIDGET* r, bool on) {
  RTG_STATE_OR();
  s->showEmpty = on;
  vxWidget_Invalidate(r);
}
int32_t vxRating_GetItemSpacing(VX_WIDGET* r) {
  RTG_STATE_OR(0);
  return s->itemSpacing;
}
void vxRating_SetItemSpacing(VX_WIDGET* r, int32_t px) {
  RTG_STATE_OR();
  s->itemSpacing = std::max(0, px);
  Refresh(s);
}
int32_t vxRating_GetBorderThickness(VX_WIDGET* r) {
  RTG_STATE_OR(0);
  return s->borderThickness;
}
void vxRating_SetBorderThickness(VX_WIDGET* r, int32_t px) {
  RTG_STATE_OR();
  s->borderThickness = std::max(0, px);
  // From here on theme changes leave the thickness alone, see SyncBorder. The layout stays valid
  // because the border is drawn inside the item rectangles.
  s->borderSet = true;
  vxWidget_Invalidate(r);
}
void vxRating_SetFocusRing(VX_WIDGET* r, int32_t gap, int32_t thickness) {
  VXRATING_STATE* s = State(r);
  // The ring's gap and thickness make up the layout margin, so a change moves every item. Refresh
  // uses the state, so the helper must return false when there is none.
  if (vxBasics_StoreFocusRing(s, gap, thickness)) Refresh(s);
}
void vxRating_GetFocusRing(VX_WIDGET* r, int32_t* gap, int32_t* thickness) {
  vxBasics_GetFocusRing(State(r), gap, thickness);
}
int32_t vxRating_GetShape(VX_WIDGET* r) {
  RTG_STATE_OR(0);
  return s->shape;
}
void vxRating_SetShape(VX_WIDGET* r, int32_t shape) {
  RTG_STATE_OR();
  if (shape < 0 || shape > 4) return;
  s->shape = shape;
  vxWidget_Invalidate(r);
}
void vxRating_SetGlyphs(VX_WIDGET* r, std::u16string_view filled, std::u16string_view empty) {
  RTG_STATE_OR();
  s->glyphFilled = filled;
  s->glyphEmpty = empty;
  vxWidget_Invalidate(r);
}
int32_t vxRating_GetSize(VX_WIDGET* r) {
  RTG_STATE_OR(-1);
  return s->size;
}
void vxRating_SetSize(VX_WIDGET* r, int32_t size) {
  RTG_STATE_OR();
  if (size < 0 || size > 2) return;
  s->size = size;
  static constexpr int32_t kSizes[3] = {16, 20, 28};
  s->itemSize = vxControl_Scale(r, kSizes[size]);
  Refresh(s);
}
double vxRating_GetPlaceholderValue(VX_WIDGET* r) {
  RTG_STATE_OR(0.0);
  return s->placeholderValue;
}
void vxRating_SetPlaceholderValue(VX_WIDGET* r, double value) {
  RTG_STATE_OR();
  s->placeholderValue = R(s, value);
  vxWidget_Invalidate(r);
}
std::u16string vxRating_GetCaption(VX_WIDGET* r) {
  RTG_STATE_OR(std::u16string());
  return s->caption;
}
void vxRating_SetCaption(VX_WIDGET* r, std::u16string_view caption) {
  RTG_STATE_OR();
  s->caption = caption;
  // Layout gives the caption a rectangle only if there is text or a format callback, so a repaint
  // alone would not be enough.
  Refresh(s);
}
int32_t vxRating_GetCaptionGap(VX_WIDGET* r) {
  RTG_STATE_OR(0);
  return s->captionGap;
}
void vxRating_SetCaptionGap(VX_WIDGET* r, int32_t px) {
  RTG_STATE_OR();
  s->captionGap = std::max(0, px);
  Refresh(s);
}
TTF_Font* vxRating_GetFont(VX_WIDGET* r) {
  RTG_STATE_OR(nullptr);
  return s->font;
}
void vxRating_SetFont(VX_WIDGET* r, TTF_Font* font) {
  VXRATING_STATE* s = State(r);
  if (vxBasics_StoreFont(s, font)) Refresh(s);
}
void vxRating_SetGlyphFont(VX_WIDGET* r, TTF_Font* font) {
  RTG_STATE_OR();
  s->glyphFont = font;
  vxWidget_Invalidate(r);
}
TTF_Font* vxRating_GetGlyphFont(VX_WIDGET* r) {
  if (const auto* s = State(r)) return s->glyphFont;
  return nullptr;
}
void vxRating_GetColors(VX_WIDGET* r, VXRATING_COLORS* out) { vxBasics_GetColors(State(r), out); }
std::u16string vxRating_GetTooltipText(VX_WIDGET* r) { return vxBasics_GetTooltipText(State(r)); }
void vxRating_SetTooltipText(VX_WIDGET* r, std::u16string_view text) { vxBasics_SetTooltipText(State(r), text); }
void vxRating_SetHoverTime(VX_WIDGET* r, int32_t ms) { vxBasics_SetTooltipTime(State(r), VX_TIPTIME_HOVER, ms); }
int32_t vxRating_GetHoverTime(VX_WIDGET* r) { return vxBasics_GetTooltipTime(State(r), VX_TIPTIME_HOVER); }
void vxRating_SetAutoPopTime(VX_WIDGET* r, int32_t ms) { vxBasics_SetTooltipTime(State(r), VX_TIPTIME_AUTOPOP, ms); }
int32_t vxRating_GetAutoPopTime(VX_WIDGET* r) { return vxBasics_GetTooltipTime(State(r), VX_TIPTIME_AUTOPOP); }
void vxRating_SetReshowTime(VX_WIDGET* r, int32_t ms) { vxBasics_SetTooltipTime(State(r), VX_TIPTIME_RESHOW, ms); }
int32_t vxRating_GetReshowTime(VX_WIDGET* r) { return vxBasics_GetTooltipTime(State(r), VX_TIPTIME_RESHOW); }
void vxRating_SetValueChangedCallback(VX_WIDGET* r, RTG_ValueChangedCallbackSub cb) {
  RTG_STATE_OR();
  s->onValueChanged = cb;
}
void vxRating_SetHoverChangedCallback(VX_WIDGET* r, RTG_HoverChangedCallbackSub cb) {
  RTG_STATE_OR();
  s->onHoverChanged = cb;
}
void vxRating_SetFormatCaptionCallback(VX_WIDGET* r, RTG_FormatCaptionCallbackFunc cb) {
  RTG_STATE_OR();
  s->onFormatCaption = cb;
  Refresh(s);
}
void vxRating_SetPaintItemCallback(VX_WIDGET* r, RTG_PaintItemCallbackSub cb) {
  RTG_STATE_OR();
  s->onPaintItem = cb;
}
void vxRating_SetPaintCallback(VX_WIDGET* r, RTG_PaintCallbackSub cb) { vxBasics_SetPaintCallback(State(r), cb); }
void vxRating_SetMessageCallback(VX_WIDGET* r, RTG_MessageCallbackFunc cb) { vxBasics_SetMessageCallback(State(r), cb); }
// Returns -1 both when nothing is hovered and when r is not a rating.
double vxRating_GetHover(VX_WIDGET* r) {
  RTG_STATE_OR(-1.0);
  return s->hover;
}
bool vxRating_GetItemRect(VX_WIDGET* r, int32_t index, VXRECT* out) {
  RTG_STATE_OR(false);
  if (!out || index < 0 || index >= s->itemCount) return false;
  if (s->layoutStale) Layout(s);
  *out = s->itemRects[index];
  return true;
}

// Returns true for events it has dealt with. State changes come before the callbacks, so the
// program reads current values from inside them.
bool vxRating_Handler(VX_WIDGET* node, VX_EVENT* e) {
  VXRATING_STATE* s = State(node);
  if (!s || !e) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      if (e->painter) Paint(s, e->painter);
      return true;
    case VX_EV_RESIZED:
      Refresh(s);
      return true;
    case VX_EV_MOUSEMOVE: {
      if (!s->enabled) return true;
      // Hover is updated first, so the message callback can already query it, and the hover
      // callback comes last.
      const bool changed = SetHover(s, HoverAt(s, e->x, e->y));
      int32_t item = -1;
      // HoverAt can return before doing any layout, for example on a read-only rating, so the hit
      // rectangles are used just when they are current. Outside the row the tooltip item is -1.
      if (!s->layoutStale && vxRect_ContainsPoint(&s->focusRect, e->x, e->y))
        for (int32_t i = 0; i < s->itemCount && item < 0; ++i)
          if (vxRect_ContainsPoint(&s->hitRects[i], e->x, e->y)) item = i;
      vxTooltip_SetHotItem(&s->basics.tooltip, item);
      Message(s, e);
      if (changed) HoverChanged(s);
      return true;
    }
    case VX_EV_LEAVE:
      // A drag holds the mouse capture, so leaving the widget neither ends it nor clears its
      // hover.
      if (s->dragging) {
        Message(s, e);
        return true;
      }
      s->suppressedHover = -1;
      if (s->hover >= 0) {
        s->hover = -1;
        vxWidget_Invalidate(node);
        Message(s, e);
        HoverChanged(s);
      } else {
        Message(s, e);
      }
      return true;
    case VX_EV_LBUTTONDOWN:
      if (!s->enabled) return true;
      vxTooltip_Hide(&s->basics.tooltip);
      vxHost_SetFocus(node->host, node);
      // The program can veto the press here. Focus has already moved by then, and a read-only
      // rating takes focus too.
      if (Message(s, e)) return true;
      if (s->layoutStale) Layout(s);
      if (s->readOnly || s->layoutStale || !vxRect_ContainsPoint(&s->focusRect, e->x, e->y)) return true;
      s->dragging = true;
      // Lifts the suppression left by an earlier commit, so a second press on the same spot shows
      // its value again.
      s->suppressedHover = -1;
      vxWidget_SetCapture(node);
      vxWidget_Invalidate(node);
      if (SetHover(s, HoverAt(s, e->x, e->y))) HoverChanged(s);
      return true;
    case VX_EV_LBUTTONUP:
      Release(s, e);
      return true;
    case VX_EV_RBUTTONDOWN:
    case VX_EV_RBUTTONUP:
      Message(s, e);
      return true;
    case VX_EV_CAPTURELOST:
      // Losing the capture during a drag cancels it; the value stays as it was.
      if (s->dragging) {
        s->dragging = false;
        vxWidget_Invalidate(node);
        ClearHover(s);
      }
      return true;
    case VX_EV_FOCUSIN:
    case VX_EV_FOCUSOUT: {
      const bool focused = e->kind == VX_EV_FOCUSIN;
      if (focused != s->focused) {
        s->focused = focused;
        vxWidget_Invalidate(node);
      }
      Message(s, e);
      return true;
    }
    case VX_EV_KEYDOWN:
      if (!s->enabled) return false;
      // The callback sees the key before the widget does, even when read-only. Combinations with
      // Ctrl, Alt or the GUI key are then left unhandled for use as shortcuts.
      if (Message(s, e)) return true;
      if (e->modifiers & (SDL_KMOD_CTRL | SDL_KMOD_ALT | SDL_KMOD_GUI)) return false;
      if (e->key == SDLK_ESCAPE) {
        // Escape is consumed only if there is a drag to cancel.
        if (!s->dragging) return false;
        EndDrag(s);
        return true;
      }
      if (s->readOnly || s->dragging) return false;
      return Keys(s, e);
    case VX_EV_ENABLED:
      s->enabled = e->flag != 0;
      if (!s->enabled) {
        s->dragging = false;
        s->hover = s->suppressedHover = -1;
        vxTooltip_Hide(&s->basics.tooltip);
      }
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_VISIBLE:
      if (!e->flag) {
        s->dragging = false;
        s->hover = s->suppressedHover = -1;
      }
      return true;
    case VX_EV_SCALE:
      if (vxControl_ScaleUsable(e) && e->oldScale != e->newScale) {
        // At least 1, because ValueAt divides by the item size.
        s->itemSize = std::max(1, vxControl_Rescale(s->itemSize, e->oldScale, e->newScale));
        s->itemSpacing = vxControl_Rescale(s->itemSpacing, e->oldScale, e->newScale);
        s->focusGap = vxControl_Rescale(s->focusGap, e->oldScale, e->newScale);
        s->captionGap = vxControl_Rescale(s->captionGap, e->oldScale, e->newScale);
        Refresh(s);
      }
      return true;
    case VX_EV_THEME: {
      SyncBorder(s);
      const VXTHEME_COLORS base = vxWidget_Theme(node);
      const VXTHEME_COLORS theme = vxWidget_RecipeTheme(node, &base);
      ThemeColors(s, &theme);
      vxWidget_Invalidate(node);
      return true;
    }
    case VX_EV_DESTROY:
      // The tooltip data lives inside the state, so it is detached before the delete, and the
      // node's pointer is cleared so that it does not dangle.
      vxTooltip_Detach(&s->basics.tooltip);
      node->state = nullptr;
      delete s;
      return true;
    default:
      return false;
  }
}
