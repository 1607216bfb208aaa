// The colour picker surface's geometry, list scrolling and default drawing.
#include <algorithm>
#include <cmath>

#include "vxControls/vxColorPicker/vxColorPickerInternal.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxScrollBar/vxScrollBar.h"

namespace vxclr {

namespace {

// Computes the surface's rectangles, keeps the list's scroll position in step with its scroll bar,
// and draws the default look. Prepare is the entry to the geometry: it runs Layout, which does
// work only while relayout is set, then fixes scrollTop and updates the bar. PaintSurface starts
// with Prepare, and the input code calls it before its hit tests, so both work from the same
// rectangles. ScrollMoved carries the bar's position back into scrollTop.
constexpr const char16_t* kTabNames[3] = {u"Web", u"System", u"Custom"};

// If the text measures no width, each character counts as one tabTextPad so that the tab can still
// be seen and clicked: with a pad of 8, "Web" becomes 3 * 8 + 16 = 40 wide.
int32_t TabWidth(VXCOLORPICKER_STATE* s, int32_t i) {
  const std::u16string_view name = kTabNames[i];
  const int32_t w = vxFont_UTextWidth(Font(s), name);
  if (w <= 0) return static_cast<int32_t>(name.size()) * s->tabTextPad + 2 * s->tabTextPad;
  return w + 2 * s->tabTextPad;
}

// Any tab but Web counts as System, so callers must rule out the Custom tab first.
int32_t RowCountOfList(const VXCOLORPICKER_STATE* s) {
  return s->activeTab == CLR_TAB_WEB ? kColorPickerWebCount : kColorPickerSystemCount;
}

std::u16string Decimal(uint32_t v) {
  std::u16string out;
  for (char c : std::to_string(v)) out += static_cast<char16_t>(c);
  return out;
}

// Widens byte by byte, which suits names with one byte per character. The step through unsigned
// char keeps a byte above 127 from turning into a negative value first.
std::u16string Ascii(const char* text) {
  std::u16string out;
  for (const char* c = text; *c; ++c) out += static_cast<char16_t>(static_cast<unsigned char>(*c));
  return out;
}

uint32_t Component(const VXCOLORPICKER_STATE* s, int32_t field) {
  return field == 3 ? s->alpha : (s->color >> (16 - 8 * field)) & 0xFF;
}

}  // namespace

// Whatever changes a size, the active tab or the alpha field must set relayout, or the old
// rectangles stay in use.
void Layout(VXCOLORPICKER_STATE* s) {
  if (!s->relayout) return;
  const int32_t tabs = TabWidth(s, 0) + TabWidth(s, 1) + TabWidth(s, 2);
  const int32_t nFields = s->showAlpha ? 4 : 3;
  // Takes the taller of matrix and list, so the popup keeps its height when the tab changes. A 160
  // pixel matrix beside a 200 pixel list gives 200 and leaves 40 free below the matrix.
  const int32_t bodyH = std::max(s->cy * s->rows, s->rowHeight * s->listRows);
  // The fields stand beside a column of two labels and two swatches, and the taller one counts.
  // Four fields of 22 with gaps of 6 need 106; labels of 20 and swatches of 30 need 100, so the
  // result is 106.
  const int32_t fieldsH = std::max(nFields * s->fieldHeight + (nFields - 1) * s->gap,
                                   2 * (s->rowHeight + s->swatchHeight));
  s->prefWidth = std::max({s->cx * s->cols, s->labelWidth + s->fieldWidth + s->previewWidth + s->okWidth + 2 * s->gap,
                           tabs}) +
                 2 * s->padding;
  s->prefHeight = bodyH + std::max(fieldsH, s->okHeight) + 2 * s->padding + s->tabHeight + 2 * s->gap;
  // The preferred size is stored before the real size is looked at, so it's available while there
  // is no surface yet; the layout then uses the preferred size itself.
  int32_t w = s->prefWidth, h = s->prefHeight;
  if (s->surface) {
    w = s->surface->width;
    h = s->surface->height;
  }
  s->surfaceRect = VXRECT{0, 0, w, h};
  // Leaves relayout set, so an empty surface is laid out again on the next call.
  if (w <= 0 || h <= 0) return;
  s->relayout = false;
  s->contentRect = s->surfaceRect;
  vxRect_Inflate(&s->contentRect, -s->padding, -s->padding);
  const VXRECT& c = s->contentRect;
  s->tabStripRect = VXRECT{c.left, c.top, c.right, c.top + s->tabHeight};
  int32_t x = c.left;
  for (int32_t i = 0; i < 3; ++i) {
    const int32_t tw = TabWidth(s, i);
    s->tabRects[i] = VXRECT{x, c.top, x + tw, c.top + s->tabHeight};
    x += tw;
  }
  const int32_t bodyTop = s->tabStripRect.bottom + s->gap;
  s->bodyRect = VXRECT{c.left, bodyTop, c.right, bodyTop + bodyH};
  if (s->activeTab == CLR_TAB_CUSTOM) {
    s->matrixRect = VXRECT{c.left, bodyTop, c.left + s->cx * s->cols, bodyTop + s->cy * s->rows};
    // The rectangles of the view that isn't shown are cleared, so drawing and hit tests that check
    // them skip it.
    vxRect_Clear(&s->listRect);
    vxRect_Clear(&s->scrollRect);
  } else {
    vxRect_Clear(&s->matrixRect);
    s->scrollRect = VXRECT{s->bodyRect.right - s->scrollWidth, bodyTop, s->bodyRect.right, s->bodyRect.bottom};
    s->listRect = s->bodyRect;
    s->listRect.right = s->scrollRect.left;
  }
  int32_t y = s->bodyRect.bottom + s->gap;
  x = c.left;
  s->initialLabelRect = VXRECT{x, y, x + s->previewWidth, y + s->rowHeight};
  s->previewRect = VXRECT{x, y + s->rowHeight, x + s->previewWidth, y + s->rowHeight + 2 * s->swatchHeight};
  s->initialSwatchRect = s->previewRect;
  // The two swatches share an edge without a gap: the upper half of the preview is the initial
  // colour, the lower half the current one.
  s->initialSwatchRect.bottom = s->previewRect.top + s->swatchHeight;
  s->currentSwatchRect = s->previewRect;
  s->currentSwatchRect.top = s->initialSwatchRect.bottom;
  s->currentLabelRect = VXRECT{x, s->previewRect.bottom, x + s->previewWidth, s->previewRect.bottom + s->rowHeight};
  const int32_t m = s->previewRect.right + s->gap;
  int32_t fy = y;
  int32_t lastBottom = y, right = m;
  for (int32_t f = 0; f < 4; ++f) {
    // Clearing the hidden alpha field also keeps its old place from reaching the paint callback as
    // AlphaFieldRect.
    if (f == 3 && !s->showAlpha) {
      vxRect_Clear(&s->labelRects[f]);
      vxRect_Clear(&s->fieldRects[f]);
      continue;
    }
    s->labelRects[f] = VXRECT{m, fy, m + s->labelWidth, fy + s->fieldHeight};
    s->fieldRects[f] = VXRECT{m + s->labelWidth, fy, m + s->labelWidth + s->fieldWidth, fy + s->fieldHeight};
    lastBottom = fy + s->fieldHeight;
    right = std::max(right, s->fieldRects[f].right);
    fy += s->fieldHeight + s->gap;
  }
  s->fieldsRect = VXRECT{m, y, right, lastBottom};
  // OK is aligned with the bottom of the last shown field, so hiding alpha moves it up by one
  // field height and one gap.
  s->okRect = VXRECT{c.right - s->okWidth, lastBottom - s->okHeight, c.right, lastBottom};
}

// Counts whole rows: a list 205 high with rows of 20 shows 10.
int32_t VisibleRows(const VXCOLORPICKER_STATE* s) {
  return s->rowHeight > 0 ? vxRect_Height(&s->listRect) / s->rowHeight : 0;
}

void Prepare(VXCOLORPICKER_STATE* s) {
  Layout(s);
  const int32_t visible = VisibleRows(s);
  const bool list = s->activeTab != CLR_TAB_CUSTOM;
  // The request stays pending while the Custom tab is active or no row fits, and is met once a
  // list can show the selection.
  if (s->ensureVisible && list && s->selected >= 0 && s->rowHeight > 0 && visible >= 1) {
    s->ensureVisible = false;
    // Scrolls no further than needed. With 10 rows visible from 0, selecting row 14 sets scrollTop
    // to 5, which makes it the last visible row.
    if (s->selected < s->scrollTop) s->scrollTop = s->selected;
    else if (s->selected >= s->scrollTop + visible) s->scrollTop = s->selected + 1 - visible;
  }
  const int32_t rows = list ? RowCountOfList(s) : 0;
  // Keeps the last page full: 137 rows with 10 visible allow at most 127. The inner max gives 0
  // when all the rows fit.
  s->scrollTop = std::clamp(s->scrollTop, 0, std::max(0, rows - visible));
  if (!s->scrollBar) return;
  if (!list) {
    vxWidget_SetVisible(s->scrollBar, false);
    return;
  }
  vxWidget_SetBounds(s->scrollBar, s->scrollRect.left, s->scrollRect.top, vxRect_Width(&s->scrollRect),
                     vxRect_Height(&s->scrollRect));
  // If the bar reports this position back, ScrollMoved finds it equal to scrollTop and stops
  // there.
  vxVScrollBar_SetRange(s->scrollBar, rows, visible, s->scrollTop);
  vxWidget_SetVisible(s->scrollBar, visible > 0 && visible < rows);
}

void ScrollMoved(VX_WIDGET* bar, int64_t pos) {
  VX_WIDGET* surface = vxWidget_Parent(bar);
  VXCOLORPICKER_STATE* s = vxWidget_StateOf<VXCOLORPICKER_STATE>(surface, SurfaceHandler);
  if (!s || pos == s->scrollTop) return;
  const int32_t rows = s->activeTab == CLR_TAB_CUSTOM ? 0 : RowCountOfList(s);
  // Clamped in 64 bits before the cast, so a position too large for int32_t can't wrap. On the
  // Custom tab the row count is 0 and the result is 0.
  s->scrollTop = static_cast<int32_t>(std::clamp<int64_t>(pos, 0, std::max(0, rows - VisibleRows(s))));
  InvalidateSurface(s);
}

void PaintSurface(VXCOLORPICKER_STATE* s, VX_PAINT* p) {
  Prepare(s);
  vxPaint_SetFillColor(p, s->colors.BackColor);
  vxPaint_FillRect(p, &s->surfaceRect);
  const VXCOLORPICKER_COLORS& k = s->colors;
  // A host callback replaces all the drawing below, but starts from laid out rectangles and a
  // filled background.
  if (s->basics.onPaint) {
    // The values are matched to the struct's members by position, so a change to their order there
    // has to be repeated here.
    VXCOLORPICKER_PAINTINFO info{s->widget,           p,
                                 s->surfaceRect,      s->contentRect,
                                 s->tabStripRect,     s->bodyRect,
                                 s->matrixRect,       s->listRect,
                                 s->okRect,           s->previewRect,
                                 s->initialSwatchRect, s->currentSwatchRect,
                                 s->initialLabelRect, s->currentLabelRect,
                                 s->fieldsRect,       s->fieldRects[3],
                                 s->color,            s->alpha,
                                 s->initialColor,     s->initialAlpha,
                                 s->activeTab,        true,
                                 s->focused,          s->dragging,
                                 s->okHot,            s->okPressed,
                                 s->editField};
    s->basics.onPaint(&info);
    return;
  }
  if (vxRect_IsEmpty(&s->contentRect)) return;
  TTF_Font* font = Font(s);
  if (font) vxPaint_SetFont(p, font);
  const float scale = p->Scale > 0 ? p->Scale : 1.0f;
  // Tabs.
  for (int32_t i = 0; i < 3; ++i) {
    const VXRECT& r = s->tabRects[i];
    if (vxRect_IsEmpty(&r)) continue;
    const bool active = i == s->activeTab;
    // A hovered tab shares the active tab's background; the text colour and the bar below tell the
    // two apart.
    vxPaint_SetFillColor(p, active || i == s->hotTab ? k.TabBackColorSel : k.TabBackColor);
    vxPaint_FillRect(p, &r);
    vxPaint_SetTextColor(p, active ? k.TabForeColorSel : k.TabForeColor);
    vxPaint_DrawText(p, kTabNames[i], &r, VX_TEXT_CENTER | VX_TEXT_ELLIPSIS);
    if (active) {
      // The bar's thickness follows the painter's scale: a border width of 1 at scale 1.5 gives 3
      // pixels.
      const int32_t bar = static_cast<int32_t>(std::lround(2.0f * s->borderWidth * scale));
      vxPaint_SetFillColor(p, k.SelRingColor);
      const VXRECT under{r.left, r.bottom - bar, r.right, r.bottom};
      vxPaint_FillRect(p, &under);
    }
  }
  // Matrix.
  if (s->activeTab == CLR_TAB_CUSTOM && s->cx > 0 && s->cy > 0 && s->cols > 0 && !vxRect_IsEmpty(&s->matrixRect)) {
    const int32_t n = s->cols * s->rows;
    for (int32_t i = 0; i < n; ++i) {
      const int32_t col = i % s->cols, row = i / s->cols;
      const VXRECT cell{s->matrixRect.left + s->cx * col, s->matrixRect.top + s->cy * row,
                        s->matrixRect.left + s->cx * (col + 1), s->matrixRect.top + s->cy * (row + 1)};
      // Cells run row by row, so once one passes the bottom all later ones do too and the loop can
      // end. Passing the right edge rules out just that cell, since the next row starts at the
      // left again.
      if (cell.bottom > s->matrixRect.bottom) break;
      if (cell.right > s->matrixRect.right) continue;
      vxPaint_SetFillColor(p, vxColorPicker_CustomColor(i, s->cols, s->rows));
      vxPaint_FillRect(p, &cell);
    }
    // The selection takes precedence; the hover ring appears only while no cell is selected.
    const int32_t ringCell = s->selected >= 0 ? s->selected : s->hotCell;
    if (ringCell >= 0 && ringCell < n && s->borderWidth > 0) {
      const int32_t col = ringCell % s->cols, row = ringCell / s->cols;
      VXRECT cell{s->matrixRect.left + s->cx * col, s->matrixRect.top + s->cy * row,
                  s->matrixRect.left + s->cx * (col + 1), s->matrixRect.top + s->cy * (row + 1)};
      // Pulls the ring in by a pixel on each side, away from the neighbouring cells.
      vxRect_Inflate(&cell, -1, -1);
      vxPaint_SetLineColor(p, s->selected >= 0 ? k.SelRingColor : k.HotRingColor);
      vxPaint_FrameRoundRect(p, &cell, 0, 2 * s->borderWidth);
    }
  }
  // Web or System list.
  if (s->activeTab != CLR_TAB_CUSTOM && !vxRect_IsEmpty(&s->listRect) && s->rowHeight > 0) {
    const VXCOLORPICKER_NAMED* names =
        s->activeTab == CLR_TAB_WEB ? vxColorPicker_WebColors() : vxColorPicker_SystemColors();
    const int32_t rows = RowCountOfList(s), visible = VisibleRows(s), inset = Px(s, 3);
    // Stops at the page's end or the list's end, whichever comes first.
    for (int32_t k2 = 0; k2 < visible && s->scrollTop + k2 < rows; ++k2) {
      const int32_t i = s->scrollTop + k2;
      const VXRECT row{s->listRect.left, s->listRect.top + k2 * s->rowHeight, s->listRect.right,
                       s->listRect.top + (k2 + 1) * s->rowHeight};
      if (row.bottom > s->listRect.bottom) break;
      uint32_t back = k.BackColor, fore = k.ForeColor;
      if (i == s->selected) {
        back = k.SelRingColor;
        // The weights add up to 1000, so lum runs from 0 to 255000 and text turns black from
        // 140000 on. For 0x3399FF it is 15249 + 89811 + 29070 = 134130, which gives white text.
        const uint32_t lum = ((back >> 16) & 0xFF) * 299 + ((back >> 8) & 0xFF) * 587 + (back & 0xFF) * 114;
        fore = lum < 140000 ? 0xFFFFFFFFu : 0xFF000000u;
      } else if (i == s->hotCell) {
        back = k.TabBackColorSel;
        fore = k.TabForeColorSel;
      }
      vxPaint_SetFillColor(p, back);
      vxPaint_FillRect(p, &row);
      // swatchWidth is measured from the row's left edge, so the visible swatch is narrower by the
      // inset. The min keeps it inside a narrow row.
      const VXRECT swatch{row.left + inset, row.top + inset, std::min(row.left + s->swatchWidth, row.right),
                          row.bottom - inset};
      // The table's colours have no alpha byte, so full opacity is added here.
      vxPaint_SetFillColor(p, 0xFF000000u | names[i].Rgb);
      vxPaint_FillRect(p, &swatch);
      vxPaint_SetLineColor(p, k.BorderColor);
      vxPaint_FrameRoundRect(p, &swatch, 0, s->borderWidth);
      const VXRECT text{swatch.right + s->gap, row.top, row.right, row.bottom};
      vxPaint_SetTextColor(p, fore);
      vxPaint_DrawText(p, Ascii(names[i].Name), &text, VX_TEXT_ELLIPSIS);
    }
  }
  // Preview.
  if (!vxRect_IsEmpty(&s->previewRect)) {
    vxPaint_SetColors(p, k.ForeColor, k.BackColor);
    vxPaint_DrawText(p, s->textInitial, &s->initialLabelRect, VX_TEXT_CENTER | VX_TEXT_ELLIPSIS);
    vxPaint_DrawText(p, s->textCurrent, &s->currentLabelRect, VX_TEXT_CENTER | VX_TEXT_ELLIPSIS);
    // Both swatches are drawn opaque whatever the alpha, which shows only as a number in its
    // field.
    vxPaint_SetFillColor(p, s->initialColor | 0xFF000000u);
    vxPaint_FillRect(p, &s->initialSwatchRect);
    vxPaint_SetFillColor(p, s->color | 0xFF000000u);
    vxPaint_FillRect(p, &s->currentSwatchRect);
    vxPaint_SetLineColor(p, k.BorderColor);
    vxPaint_FrameRoundRect(p, &s->previewRect, 0, s->borderWidth);
  }
  // Number fields.
  for (int32_t f = 0; f < 4; ++f) {
    if (f == 3 && !s->showAlpha) continue;
    vxPaint_SetColors(p, k.ForeColor, k.BackColor);
    vxPaint_DrawText(p, s->labels[f], &s->labelRects[f], VX_TEXT_LEFT);
    const VXRECT& r = s->fieldRects[f];
    const bool edited = f == s->editField;
    vxPaint_SetFillColor(p, k.FieldBackColor);
    vxPaint_SetLineColor(p, edited ? k.FieldBorderColorSel : k.FieldBorderColor);
    vxPaint_FillRoundRectFrame(p, &r, s->cornerRadius, s->borderWidth);
    VXRECT tr = r;
    vxRect_Inflate(&tr, -Px(s, 4), 0);
    std::u16string text;
    // The edited field shows the raw text, which may be empty or above 255, because the colour
    // keeps its old component until the commit.
    if (edited) {
      for (char ch : s->editText) text += static_cast<char16_t>(ch);
    } else {
      text = Decimal(Component(s, f));
    }
    vxPaint_SetColors(p, k.FieldForeColor, k.FieldBackColor);
    vxPaint_DrawText(p, text, &tr, VX_TEXT_ELLIPSIS);
    if (edited && s->caretShown && s->focused) {
      const int32_t n = std::min(s->caret, static_cast<int32_t>(s->editText.size()));
      // Holds the caret inside the field when the text is wider than it.
      const int32_t cx = std::min(tr.left + vxFont_TextWidthN(font, s->editText, n), tr.right - 2);
      vxPaint_SetFillColor(p, k.FieldForeColor);
      const VXRECT caret{cx, r.top + Px(s, 3), cx + s->borderWidth, r.bottom - Px(s, 3)};
      vxPaint_FillRect(p, &caret);
    }
  }
  // OK button.
  if (!vxRect_IsEmpty(&s->okRect)) {
    // The pressed look needs the pointer over the button as well, matching the release, which
    // confirms only there.
    vxPaint_SetFillColor(p, s->okPressed && s->okHot ? k.OKBackColorPressed : s->okHot ? k.OKBackColorHot : k.OKBackColor);
    vxPaint_SetLineColor(p, k.OKBorderColor);
    vxPaint_FillRoundRectFrame(p, &s->okRect, s->cornerRadius, s->borderWidth);
    vxPaint_SetTextColor(p, k.OKForeColor);
    vxPaint_DrawText(p, s->okText, &s->okRect, VX_TEXT_CENTER | VX_TEXT_ELLIPSIS);
  }
  // While a number field is edited, its border and caret mark the focus instead. The ring is drawn
  // outwards from the content, into the padding.
  if (s->focused && s->editField < 0 && s->focusWidth > 0) {
    VXRECT ring = s->contentRect;
    vxRect_Inflate(&ring, s->focusWidth, s->focusWidth);
    vxPaint_SetLineColor(p, k.FocusRingColor);
    vxPaint_FrameRoundRect(p, &ring, s->cornerRadius, s->focusWidth);
  }
  // Drawn last so that nothing painted before covers the popup's border.
  vxPaint_SetLineColor(p, k.BorderColor);
  vxPaint_FrameRoundRect(p, &s->surfaceRect, 0, s->borderWidth);
}

}  // namespace vxclr
