// Layout, hit testing and default painting of the shared segmented field.
#include <algorithm>
#include <cmath>

#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxPickerField/vxPickerField.h"

namespace {

// The right and bottom edges are excluded, so a point on the border between spinUp and spinDown
// belongs to one of them only, and a rectangle without width or height contains no point.
bool In(const VXRECT& r, int32_t x, int32_t y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// Draws a spin arrow as an open line through three points around the centre of r. The width a is a
// third of the rectangle but at least 4, so a / 4 is at least 1 and the arrow cannot flatten into
// a straight line. With r 24 wide, a is 8 and q is 2 for up: the ends lie 4 pixels to either side
// of the centre, 2 below it, and the tip 2 above. A negative q turns the arrow over.
void Chevron(VX_PAINT* p, const VXRECT& r, bool up, uint32_t color, float scale) {
  int32_t a = (r.right - r.left) / 3;
  if (a < 5) a = 4;
  const int32_t cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  const int32_t q = up ? a / 4 : -(a / 4);
  const VXPOINT pts[3] = {{cx - a / 2, cy + q}, {cx, cy - q}, {cx + a / 2, cy + q}};
  int32_t w = static_cast<int32_t>(std::lround(1.5f * scale));
  if (w < 2) w = 1;
  vxPaint_SetLineColor(p, color);
  vxPaint_Polyline(p, pts, 3, w);
}

}  // namespace

// Works from the right edge inwards: button, divider, then whatever is left for the text. With a
// width of 100, an iconWidth of 24 and a dividerWidth of 1, the button spans 76 to 100, the
// divider 75 to 76, and the text ends at 75. segX and segW must already have an entry for each
// segment, because they are written by index here.
void vxPickerField_Layout(VX_PICKERFIELD* f) {
  const int32_t w = f->widget->width, h = f->widget->height;
  vxRect_Set(&f->frame, 0, 0, w, h);
  // Without a button these two stay zero-width at the right edge, and the spin halves stay empty
  // unless the style is spin, so no rectangle of an earlier style survives a change.
  vxRect_Set(&f->button, w, 0, w, h);
  vxRect_Set(&f->divider, w, 0, w, h);
  vxRect_Set(&f->spinUp, 0, 0, 0, 0);
  vxRect_Set(&f->spinDown, 0, 0, 0, 0);
  int32_t right = w - f->borderThickness;
  if (f->buttonStyle != VXPF_BUTTON_NONE) {
    vxRect_Set(&f->button, w - f->iconWidth, 0, w, h);
    vxRect_Set(&f->divider, f->button.left - f->dividerWidth, 0, f->button.left, h);
    right = f->divider.left;
    if (f->buttonStyle == VXPF_BUTTON_SPIN) {
      // Both halves use h / 2, so they meet without a gap; at an odd height of 25 the upper one
      // gets 12 rows and the lower one 13.
      vxRect_Set(&f->spinUp, f->button.left, 0, w, h / 2);
      vxRect_Set(&f->spinDown, f->button.left, h / 2, w, h);
    }
  }
  // The two max calls keep the rectangle from turning inside out when the widget is smaller than
  // its button, corners and borders; it then becomes empty instead.
  vxRect_Set(&f->text, f->cornerRadius, f->borderThickness, std::max(right, f->cornerRadius),
             std::max(h - f->borderThickness, f->borderThickness));
  TTF_Font* font = vxControl_Font(f->widget, f->font);
  int32_t x = f->text.left + f->textInset;
  // Each segment starts where the one before it ends, and its width is measured from its present
  // text. A change of value, typed digits or font therefore shifts the later segments, and the
  // positions hold only until the next such change.
  for (size_t i = 0; i < f->segments.size(); ++i) {
    f->segX[i] = x;
    f->segW[i] = vxFont_UTextWidth(font, vxPickerField_SegmentText(f, static_cast<int32_t>(i)));
    x += f->segW[i];
  }
}

int32_t vxPickerField_HitTestPart(VX_PICKERFIELD* f, int32_t x, int32_t y) {
  // Laying out first means the test uses the present size and text; vxPickerField_SegmentAt relies
  // on this when it reads segX and segW straight after the call.
  vxPickerField_Layout(f);
  if (x < 0 || y < 0 || x >= f->widget->width || y >= f->widget->height) return VXPF_PART_NONE;
  if (f->buttonStyle == VXPF_BUTTON_DROPDOWN && In(f->button, x, y)) return VXPF_PART_BUTTON;
  if (f->buttonStyle == VXPF_BUTTON_SPIN) {
    if (In(f->spinUp, x, y)) return VXPF_PART_UP;
    if (In(f->spinDown, x, y)) return VXPF_PART_DOWN;
  }
  // Everything else inside the widget counts as the field, including the divider and the border.
  return VXPF_PART_FIELD;
}

int32_t vxPickerField_SegmentAt(VX_PICKERFIELD* f, int32_t x, int32_t y) {
  const int32_t part = vxPickerField_HitTestPart(f, x, y);
  if (part != VXPF_PART_FIELD) return -1;
  // Only editable segments are found, so a point on a separator, in the inset or right of the last
  // segment gives -1, although the part there is the field.
  for (size_t i = 0; i < f->segments.size(); ++i)
    if (vxPickerField_IsEditable(f, static_cast<int32_t>(i)) && x >= f->segX[i] && x < f->segX[i] + f->segW[i])
      return static_cast<int32_t>(i);
  return -1;
}

// Folds part and segment into one number, so that a change of hot item shows as a change of key.
// SegmentAt adds -1 when there is no segment: outside gives 1 - 1 = 0, the field between segments
// 100, its segment 2 gives 103, and the button 200. kBase is indexed by the VXPF_PART values and
// must keep their order.
int32_t vxPickerField_HotItemKey(VX_PICKERFIELD* f) {
  const int32_t part = vxPickerField_HitTestPart(f, f->mouseX, f->mouseY);
  static constexpr int32_t kBase[5] = {1, 101, 201, 301, 401};
  return kBase[part] + vxPickerField_SegmentAt(f, f->mouseX, f->mouseY);
}

// The clock's size follows from the width of r alone, and it is centred in both directions. A
// width of 36 gives d = 20 and s = 1, with one hand running from the centre up to y0 + 4 and the
// other right to x0 + 14. Below a width of 11, d falls under 6 and nothing is drawn.
void vxPickerField_DrawClockIcon(VX_PAINT* p, const VXRECT& r, uint32_t glyph, uint32_t back) {
  const int32_t width = r.right - r.left, height = r.bottom - r.top;
  const int32_t d = width * 5 / 9;
  if (d < 6) return;
  const int32_t x0 = r.left + (width - d) / 2, y0 = r.top + (height - d) / 2;
  const int32_t s = std::max(1, (d + 8) / 16);
  const VXRECT sq{x0, y0, x0 + d, y0 + d};
  vxPaint_SetFillColor(p, back);
  vxPaint_SetLineColor(p, glyph);
  vxPaint_FillEllipse(p, &sq, s);
  const int32_t cx = x0 + d / 2, cy = y0 + d / 2;
  vxPaint_Line(p, s, cx, cy, cx, y0 + 2 * d / 9);
  vxPaint_Line(p, s, cx, cy, x0 + 3 * d / 4 - s, cy);
}

// Paints from the rectangles and segment positions of the last vxPickerField_Layout and does not
// lay out itself, so the layout must be current. The order matters: field, button, divider and
// glyphs, then text, and the border last so that no fill covers it.
void vxPickerField_PaintDefault(VX_PICKERFIELD* f, VX_PAINT* p) {
  if (vxRect_IsEmpty(&f->frame)) return;
  const VXPICKERFIELD_COLORS& c = *f->colors;
  const bool en = f->enabled;
  const bool open = f->ops->droppedDown(f);
  const int32_t r = 2 * f->cornerRadius;
  vxPaint_SetFillColor(p, en ? c.FieldBackColor : c.FieldBackColorDisabled);
  vxPaint_FillRoundRect(p, &f->frame, r);
  // An open drop-down keeps its button in the hot look even when the pointer is elsewhere. Spin
  // buttons never take this look as a whole; their chevrons are coloured one by one below.
  const bool hotLook = f->buttonStyle == VXPF_BUTTON_DROPDOWN &&
                       (f->hotPart == VXPF_PART_BUTTON || f->pressedPart == VXPF_PART_BUTTON || open);
  if (f->buttonStyle != VXPF_BUTTON_NONE) {
    const uint32_t back = en && hotLook ? c.IconBackColorHot : c.IconColor;
    const VXRECT area{f->button.left - f->cornerRadius - f->dividerWidth - 1, f->button.top, f->button.right,
                      f->button.bottom};
    if (f->button.right > f->button.left) {
      vxPaint_SetFillColor(p, back);
      // The same radius as the frame's makes the right corners of this fill follow those of the
      // field.
      vxPaint_FillRoundRect(p, &area, r);
    }
    if (f->dividerWidth > 0) {
      vxPaint_SetFillColor(p, en ? c.DividerColor : c.DividerColorDisabled);
      vxPaint_FillRect(p, &f->divider);
    }
    if (f->buttonStyle == VXPF_BUTTON_SPIN) {
      auto color = [&](int32_t part) {
        return !en ? c.IconGlyphColorDisabled
                   : f->hotPart == part || f->pressedPart == part ? c.IconGlyphColorHot : c.IconGlyphColor;
      };
      Chevron(p, f->spinUp, true, color(VXPF_PART_UP), p->Scale);
      Chevron(p, f->spinDown, false, color(VXPF_PART_DOWN), p->Scale);
    } else {
      const uint32_t g = !en ? c.IconGlyphColorDisabled : hotLook ? c.IconGlyphColorHot : c.IconGlyphColor;
      if (f->iconFont && !f->iconGlyph.empty()) {
        vxPaint_SetFont(p, f->iconFont);
        vxPaint_SetTextColor(p, g);
        vxPaint_DrawText(p, f->iconGlyph, &f->button, VX_TEXT_CENTER | VX_TEXT_VCENTER);
      } else {
        // The button's own background is passed along, so the clock matches the hot or normal
        // colour behind it.
        vxPickerField_DrawClockIcon(p, f->button, g, back);
      }
    }
  }
  TTF_Font* font = vxControl_Font(f->widget, f->font);
  if (font) vxPaint_SetFont(p, font);
  const bool valid = vxDateTime_IsValid(f->value);
  // Digits typed into an empty field count as content, so the segments then take the normal text
  // colour although the value is not valid yet.
  const bool showsSegments = valid || !f->typed.empty();
  std::u16string whole = vxPickerField_PatternText(f, f->value);
  VXRECT inset = f->text;
  inset.left += f->textInset;
  const int32_t flags = VX_TEXT_LEFT | VX_TEXT_VCENTER | VX_TEXT_ELLIPSIS;
  // The program's text appears only while the field is unfocused and nothing is being typed, since
  // editing needs the separate segments. The hook may be null and is tested last, so it is not
  // called when its text would go unused. If it returns true with an empty text, the pattern's
  // text is drawn instead.
  if (!f->focused && valid && f->typed.empty() && f->ops->formatValue && f->ops->formatValue(f, f->value, &whole)) {
    if (whole.empty()) whole = vxPickerField_PatternText(f, f->value);
    vxPaint_SetTextColor(p, en ? c.FieldForeColor : c.FieldForeColorDisabled);
    vxPaint_DrawText(p, whole, &inset, flags);
  } else if (!showsSegments && !f->placeholder.empty() && !f->focused) {
    vxPaint_SetTextColor(p, en ? c.PlaceholderColor : c.FieldForeColorDisabled);
    vxPaint_DrawText(p, f->placeholder, &inset, flags);
  } else {
    // The segments are drawn without clipping of their own, so this clip is what keeps a long
    // value off the button; it must be popped before the border is drawn.
    vxPaint_PushClip(p, &f->text);
    const int32_t fh = vxFont_Height(font);
    const int32_t ty = (f->text.top + f->text.bottom) / 2 - fh / 2;
    for (size_t i = 0; i < f->segments.size(); ++i) {
      const VXRECT sr{f->segX[i], f->text.top, f->segX[i] + f->segW[i], f->text.bottom};
      const bool editable = vxPickerField_IsEditable(f, static_cast<int32_t>(i));
      // In an empty field only the editable segments take the placeholder colour; separators keep
      // the normal one.
      uint32_t color = !en ? c.FieldForeColorDisabled
                       : editable && !showsSegments ? c.PlaceholderColor : c.FieldForeColor;
      if (en && f->focused && static_cast<int32_t>(i) == f->focusedSegment) {
        // The highlight is as tall as the font, not the field, and one pixel wider on each side: a
        // segment at 10 with width 14 is marked from 9 to 25.
        const VXRECT hl{sr.left - 1, ty, sr.right + 1, ty + fh};
        vxPaint_SetFillColor(p, c.SegmentBackColorFocused);
        vxPaint_FillRect(p, &hl);
        color = c.SegmentForeColorFocused;
      }
      vxPaint_SetTextColor(p, color);
      vxPaint_DrawText(p, vxPickerField_SegmentText(f, static_cast<int32_t>(i)), &sr,
                       VX_TEXT_LEFT | VX_TEXT_VCENTER | VX_TEXT_NOCLIP);
    }
    vxPaint_PopClip(p);
  }
  if (f->borderThickness > 0) {
    vxPaint_SetLineColor(p, !en ? c.BorderColorDisabled : f->focused || open ? c.FocusBorderColor : c.BorderColor);
    vxPaint_FrameRoundRect(p, &f->frame, r, f->borderThickness);
  }
}

VX_HOST* vxPickerField_CreateDropPopup(VX_WIDGET* picker, int32_t width, int32_t height, uint32_t background,
                                       void* owner, VX_HOST_CLOSE_CALLBACK onClose) {
  VX_HOST* host = picker->host;
  if (!host) return nullptr;
  VXRECT anchor{};
  vxWidget_WindowRect(picker, &anchor);
  // Raising the anchor's bottom by a pixel lets a popup placed below cover the picker's last row,
  // so the two borders do not show as a double line.
  anchor.bottom -= 1;
  int32_t x = 0, y = 0;
  vxHost_PlacePopup(host, &anchor, width, height, false, &x, &y);
  VX_HOST* popup = vxHost_CreatePopup(host, x, y, width, height, VX_HOST_POPUP, 0);
  if (!popup) return nullptr;
  popup->background = background;
  popup->clickPassesThrough = 1;
  popup->userData = owner;
  popup->onClose = onClose;
  return popup;
}

void vxPickerField_PaintDropFrame(VX_WIDGET* root, VX_PAINT* p, uint32_t back, uint32_t border) {
  const VXRECT all{0, 0, root->width, root->height};
  vxPaint_SetFillColor(p, back);
  vxPaint_FillRect(p, &all);
  vxPaint_SetLineColor(p, border);
  vxPaint_FrameRoundRect(p, &all, 0, 1);
}

int32_t vxPickerField_FooterButton(const VX_WIDGET* footer, const VX_DROPFOOTER& f, float x, float y) {
  if (x < 0 || y < 0 || x >= footer->width || y >= footer->height) return -1;
  // The split at width / 2 must stay equal to the one in vxPickerField_PaintFooter, or clicks near
  // the middle would reach the wrong caption.
  if (f.showNow && f.showOK) return x < footer->width / 2 ? kFooterNow : kFooterOK;
  return f.showNow ? kFooterNow : kFooterOK;
}

void vxPickerField_PaintFooter(VX_WIDGET* footer, VX_PAINT* p, const VX_DROPFOOTER& f, int32_t hot) {
  const int32_t w = footer->width, h = footer->height;
  const VXRECT all{0, 0, w, h}, line{0, 0, w, 1};
  vxPaint_SetFillColor(p, f.back);
  vxPaint_FillRect(p, &all);
  vxPaint_SetFillColor(p, f.divider);
  vxPaint_FillRect(p, &line);
  if (f.font) vxPaint_SetFont(p, f.font);
  const bool both = f.showNow && f.showOK;
  auto caption = [&](int32_t which, const std::u16string& text, const VXRECT& r) {
    vxPaint_SetTextColor(p, hot == which ? f.textHot : f.text);
    vxPaint_DrawText(p, text, &r, VX_TEXT_CENTER | VX_TEXT_VCENTER);
  };
  // A caption pointer is read only when its button is shown.
  if (f.showNow) caption(kFooterNow, *f.nowText, both ? VXRECT{0, 0, w / 2, h} : all);
  if (f.showOK) caption(kFooterOK, *f.okText, both ? VXRECT{w / 2, 0, w, h} : all);
}

void vxPickerField_FooterHover(VX_WIDGET* footer, const VX_DROPFOOTER& f, const VX_EVENT* e, int32_t* hot) {
  // Any event other than a mouse move counts as leaving and resets the hot button to -1.
  const int32_t now = e->kind == VX_EV_MOUSEMOVE ? vxPickerField_FooterButton(footer, f, e->x, e->y) : -1;
  if (now == *hot) return;
  *hot = now;
  vxWidget_Invalidate(footer);
}
