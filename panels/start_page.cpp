/*
 * Lays out, paints and drives a centred list of command rows on a single widget. No geometry is
 * stored: painting, hit testing and the public rectangle functions work it out anew from the rows,
 * fonts and node size, and agree because they share RowRect and ShortcutRect. The widget's state
 * pointer is the caller's StartPage record, whose hot, current and pressed row indices carry mouse
 * and keyboard state from one event to the next, with -1 for none.
 */
#include "panels/start_page.h"

#include <SDL3/SDL_keycode.h>

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxTheme/vxTheme.h"

namespace vx {
namespace {

// Design units.
constexpr int32_t kRowHeight = 36;
// The highlight reaches this far past the content on both sides, so RowRect adds it and the icon
// and shortcut take it off again.
constexpr int32_t kRowInset = 10;
constexpr int32_t kIconBox = 30;
constexpr int32_t kCapPad = 6;
constexpr int32_t kCapMin = 22;
// Also the width of the box in which the plus sign between two caps is drawn.
constexpr int32_t kCapGap = 16;
constexpr int32_t kCapHeight = 22;
constexpr int32_t kCaptionGap = 48;
constexpr int32_t kRadius = 6;

struct Metrics {
  VX_FORM* form;
  TTF_Font* captionFont;
  TTF_Font* capFont;
  TTF_Font* glyphFont;
  int32_t S(int32_t units) const { return vxForm_Scale(form, units); }
};

Metrics MetricsOf(StartPage* page) {
  Metrics m{};
  m.form = vxForm_FromWidget(page->Node);
  m.captionFont = vxForm_Font(m.form, VXFONT_UI_LARGE);
  m.capFont = vxForm_Font(m.form, VXFONT_UI);
  m.glyphFont = page->GlyphFont ? page->GlyphFont : vxForm_Font(m.form, VXFONT_GLYPH_LARGE);
  return m;
}

// Clamps KeyCount to what Keys really holds, so callers can index without a check: a count of 5
// with 3 keys gives 3, a negative one gives 0.
size_t KeyCountOf(const StartPageRow& row) {
  return std::min(row.Keys.size(), static_cast<size_t>(std::max(row.KeyCount, 0)));
}

// The minimum keeps caps of one narrow letter from looking pinched: at scale 1 a text 8 wide needs
// 8 + 12 = 20 and gets 22.
int32_t CapWidth(const Metrics& m, const std::u16string& text) {
  return std::max(vxFont_UTextWidth(m.capFont, text) + 2 * m.S(kCapPad), m.S(kCapMin));
}

// There is one gap fewer than there are caps: widths 30, 40 and 22 with gaps of 16 make 124.
int32_t ShortcutWidth(const Metrics& m, const StartPageRow& row) {
  const size_t n = KeyCountOf(row);
  int32_t w = 0;
  for (size_t k = 0; k < n; ++k) w += CapWidth(m, row.Keys[k]) + (k > 0 ? m.S(kCapGap) : 0);
  return w;
}

// The widest caption and the widest shortcut may come from different rows. Their sum gives all
// rows one width, which lines up the icons on the left and the shortcuts on the right.
int32_t ContentWidth(StartPage* page, const Metrics& m) {
  int32_t caption = 0, shortcut = 0;
  for (const StartPageRow& row : page->Rows) {
    caption = std::max(caption, vxFont_UTextWidth(m.captionFont, row.Caption));
    shortcut = std::max(shortcut, ShortcutWidth(m, row));
  }
  return caption + shortcut + m.S(kIconBox) + m.S(kCaptionGap);
}

// Centres the whole block of rows in the node. At scale 1, a node of 800 by 600 with cw 400 and 5
// rows gives left 190, right 610 and a first top of (600 - 180) / 2 = 210; row 1 starts at 246.
VXRECT RowRect(StartPage* page, const Metrics& m, int32_t cw, int32_t i) {
  const int32_t w = page->Node->width, h = page->Node->height;
  const int32_t n = static_cast<int32_t>(page->Rows.size());
  const int32_t rh = m.S(kRowHeight);
  VXRECT r;
  r.left = (w - cw) / 2 - m.S(kRowInset);
  r.right = (w - cw) / 2 + cw + m.S(kRowInset);
  r.top = (h - n * rh) / 2 + i * rh;
  r.bottom = r.top + rh;
  return r;
}

VXRECT ShortcutRect(StartPage* page, const Metrics& m, const VXRECT& row, int32_t i) {
  VXRECT r;
  r.right = row.right - m.S(kRowInset);
  r.left = r.right - ShortcutWidth(m, page->Rows[static_cast<size_t>(i)]);
  r.top = (row.top + row.bottom) / 2 - m.S(kCapHeight) / 2;
  r.bottom = r.top + m.S(kCapHeight);
  return r;
}

// Right and bottom edges are exclusive, so a point on the border of two rows belongs to the lower
// one only.
int32_t RowAt(StartPage* page, float fx, float fy) {
  const int32_t x = static_cast<int32_t>(std::lround(fx)), y = static_cast<int32_t>(std::lround(fy));
  for (int32_t i = 0; i < static_cast<int32_t>(page->Rows.size()); ++i) {
    const auto r = StartPageRowRect(page, i);
    if (!r) continue;
    const VXRECT& v = r.Value();
    if (x >= v.left && x < v.right && y >= v.top && y < v.bottom) return i;
  }
  return -1;
}

void PaintStartPage(StartPage* page, VX_PAINT* p) {
  VX_WIDGET* node = page->Node;
  vxPaint_SetFillColor(p, page->BackColor);
  const VXRECT all{0, 0, node->width, node->height};
  vxPaint_FillRect(p, &all);
  const VXTHEME_COLORS theme = vxTheme_Current();
  const Metrics m = MetricsOf(page);
  const int32_t cw = ContentWidth(page, m);
  int32_t highlight = page->HotRow;
  // The mouse wins over the keyboard: the current row is lit only while no row is hot and the node
  // has the focus.
  if (highlight < 0 && node->host && vxHost_Focus(node->host) == node) highlight = page->CurrentRow;
  for (int32_t i = 0; i < static_cast<int32_t>(page->Rows.size()); ++i) {
    const StartPageRow& row = page->Rows[static_cast<size_t>(i)];
    const VXRECT rr = RowRect(page, m, cw, i);
    if (i == highlight) {
      vxPaint_SetFillColor(p, theme.SurfaceHot);
      vxPaint_FillRoundRect(p, &rr, m.S(kRadius) * 2);
    }
    const VXRECT icon{rr.left + m.S(kRowInset), rr.top, rr.left + m.S(kRowInset) + m.S(kIconBox), rr.bottom};
    if (row.Glyph > 0) {
      vxPaint_SetFont(p, m.glyphFont);
      std::u16string glyph;
      // A code point above U+FFFF takes two UTF-16 units, so it can't simply be cast to one
      // char16_t.
      AppendUtf16(glyph, static_cast<char32_t>(row.Glyph));
      vxPaint_DrawTextColor(p, glyph, &icon, theme.Text);
    }
    vxPaint_SetFont(p, m.captionFont);
    vxPaint_SetTextColor(p, theme.Text);
    const VXRECT caption{icon.right, rr.top, rr.right, rr.bottom};
    vxPaint_DrawText(p, row.Caption, &caption, VX_TEXT_LEFT);
    const size_t keys = KeyCountOf(row);
    if (keys == 0) continue;
    const VXRECT sr = ShortcutRect(page, m, rr, i);
    vxPaint_SetFont(p, m.capFont);
    // This walk must add up the same caps and gaps as ShortcutWidth, or the last cap would miss
    // the right edge.
    int32_t x = sr.left;
    for (size_t k = 0; k < keys; ++k) {
      if (k > 0) {
        const VXRECT plus{x, sr.top, x + m.S(kCapGap), sr.bottom};
        vxPaint_SetTextColor(p, theme.TextDim);
        vxPaint_DrawText(p, u"+", &plus, VX_TEXT_CENTER);
        x += m.S(kCapGap);
      }
      const int32_t w = CapWidth(m, row.Keys[k]);
      const VXRECT cap{x, sr.top, x + w, sr.bottom};
      vxPaint_SetFillColor(p, theme.Surface);
      vxPaint_SetLineColor(p, theme.Border);
      vxPaint_FillRoundRectFrame(p, &cap, m.S(kRadius) * 2, 1);
      vxPaint_SetTextColor(p, theme.Text);
      vxPaint_DrawText(p, row.Keys[k], &cap, VX_TEXT_CENTER);
      x += w;
    }
  }
}

void Activate(StartPage* page, int32_t row) {
  // CurrentRow is -1 until an arrow key moves it, so Enter before that ends here.
  if (row < 0 || row >= static_cast<int32_t>(page->Rows.size())) return;
  if (page->OnActivate) page->OnActivate(page->Owner, page->Rows[static_cast<size_t>(row)].CommandId);
}

bool StartPageProc(VX_WIDGET* node, VX_EVENT* e) {
  auto* page = static_cast<StartPage*>(node->state);
  // The state is null once the destroy event has been handled.
  if (!page) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      PaintStartPage(page, e->painter);
      return true;
    case VX_EV_RESIZED:
    case VX_EV_FOCUSIN:
    case VX_EV_FOCUSOUT:
    case VX_EV_SCALE:
    case VX_EV_THEME:
      vxWidget_Invalidate(node);
      return false;
    case VX_EV_MOUSEMOVE: {
      const int32_t row = RowAt(page, e->x, e->y);
      // Repaints only when the hot row changes; moving off the rows gives -1 and so clears the
      // highlight too.
      if (row != page->HotRow) {
        page->HotRow = row;
        vxWidget_SetCursor(node, row >= 0 ? VX_CURSOR_HAND : VX_CURSOR_ARROW);
        vxWidget_Invalidate(node);
      }
      return false;
    }
    case VX_EV_LEAVE:
      if (page->HotRow >= 0) {
        page->HotRow = -1;
        vxWidget_Invalidate(node);
      }
      return false;
    case VX_EV_LBUTTONDOWN:
      if (node->host) vxHost_SetFocus(node->host, node);
      page->PressedRow = RowAt(page, e->x, e->y);
      return true;
    case VX_EV_LBUTTONUP: {
      const int32_t row = RowAt(page, e->x, e->y);
      const int32_t pressed = page->PressedRow;
      // Forgotten before the command runs, so the callback never finds a press still pending.
      page->PressedRow = -1;
      // A click counts only when press and release hit the same row; dragging off a row cancels
      // it.
      if (row >= 0 && row == pressed) Activate(page, row);
      return true;
    }
    case VX_EV_KEYDOWN: {
      const int32_t n = static_cast<int32_t>(page->Rows.size());
      // Without rows the wrap-around below would have no valid index to give.
      if (n == 0) return false;
      switch (e->key) {
        case SDLK_RETURN:
        case SDLK_SPACE:
        case SDLK_KP_ENTER:
          Activate(page, page->CurrentRow);
          return true;
        case SDLK_DOWN:
          // Wraps at the end and starts at the top: with 4 rows, both -1 and 3 go to 0.
          page->CurrentRow = page->CurrentRow < 0 || page->CurrentRow >= n - 1 ? 0 : page->CurrentRow + 1;
          vxWidget_Invalidate(node);
          return true;
        case SDLK_UP:
          // The mirror case: with 4 rows, both -1 and 0 go to 3.
          page->CurrentRow = page->CurrentRow <= 0 || page->CurrentRow >= n ? n - 1 : page->CurrentRow - 1;
          vxWidget_Invalidate(node);
          return true;
        default:
          return false;
      }
    }
    case VX_EV_DESTROY:
      node->state = nullptr;  // the record belongs to the main window
      return false;
    default:
      return false;
  }
}

}  // namespace

// The node keeps a pointer to the record, which must therefore outlive it or stay valid until the
// destroy event.
void CreateStartPage(StartPage* page, VX_WIDGET* parent, int32_t id, MainWindow* owner) {
  if (!page || !parent) return;
  page->Owner = owner;
  page->HotRow = page->CurrentRow = page->PressedRow = -1;
  page->Node = vxWidget_Create(parent, id, StartPageProc, page);
  if (!page->Node) return;
  page->Node->tabStop = 1;
  vxWidget_SetVisible(page->Node, false);
}

void SetStartPageRows(StartPage* page, const std::vector<StartPageRow>& rows) {
  if (!page) return;
  page->Rows = rows;
  // The current row is kept by index, not by command, so after a change it may stand on another
  // action.
  if (page->CurrentRow >= static_cast<int32_t>(page->Rows.size())) page->CurrentRow = -1;
  page->HotRow = -1;
  vxWidget_Invalidate(page->Node);
}

Result<VXRECT> StartPageRowRect(StartPage* page, int32_t row) {
  if (!page || !page->Node) return Failed{u"start page has no node"};
  if (row < 0 || row >= static_cast<int32_t>(page->Rows.size())) return Failed{u"no such row"};
  const Metrics m = MetricsOf(page);
  return RowRect(page, m, ContentWidth(page, m), row);
}

// For a row without keys the rectangle has no width: left equals right.
Result<VXRECT> StartPageShortcutRect(StartPage* page, int32_t row) {
  if (!page || !page->Node) return Failed{u"start page has no node"};
  if (row < 0 || row >= static_cast<int32_t>(page->Rows.size())) return Failed{u"no such row"};
  const Metrics m = MetricsOf(page);
  return ShortcutRect(page, m, RowRect(page, m, ContentWidth(page, m), row), row);
}

}  // namespace vx
