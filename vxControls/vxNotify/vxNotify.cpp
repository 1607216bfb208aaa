/*
 * Turns one notification's content into rectangles and then draws them. vxNotify_Layout measures
 * the texts and fills a layout record whose rectangles are relative to the notification's own top
 * left corner. vxNotify_HitTest and vxNotify_Paint both read that record, so it must be filled
 * before either is called and again when content, width, scale or fonts change. An empty rectangle
 * stands for a part that is absent or has no room. Colours, fonts and focus order are worked out
 * apart from the layout.
 */
#include "vxControls/vxNotify/vxNotify.h"

#include <SDL3_ttf/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "vxControls/vxHost/vxResource.h"
#include "vxControls/vxPaint/vxPaint.h"

namespace {

bool g_init = false;

int32_t R(float v) { return static_cast<int32_t>(std::lround(v)); }
bool Empty(const VXRECT& r) { return r.right <= r.left || r.bottom <= r.top; }
VXRECT Off(const VXRECT& r, int32_t x, int32_t y) { return {r.left + x, r.top + y, r.right + x, r.bottom + y}; }

// Scales the alpha byte and leaves the colour bytes alone: 0x40000000 at opacity 0.5 becomes
// 0x20000000. Opacities outside 0 to 1 act like the nearer end.
uint32_t Fade(uint32_t c, float o) {
  if (o >= 1.0f) return c;
  const uint32_t a = o <= 0.0f ? 0u : static_cast<uint32_t>(std::lround(static_cast<float>(c >> 24) * o));
  return (c & 0x00FFFFFFu) | (a << 24);
}

float InterfacePoints(VX_HOST* host, float fallback) {
  for (const VX_HOSTFONT& f : host->fonts)
    if (f.font == host->defaultFont) return f.pointSize;
  return fallback;
}

TTF_Font* OpenNamed(VX_HOST* host, const char16_t* name, float points) {
  TTF_Font* f = vxHost_OpenFont(host, vxHost_FontDir() + name, points);
  return f ? f : vxHost_OpenFont(host, std::u16string(u"mem:") + name, points);
}

// Leaves the painter's fill colour at the text's background, so callers set their own fill colour
// again before the next shape.
void Text(VX_PAINT* p, TTF_Font* font, const std::u16string& text, const VXRECT& r, uint32_t color, uint32_t under,
          int32_t flags) {
  vxPaint_SetFont(p, font);
  vxPaint_SetTextColor(p, color);
  vxPaint_SetFillColor(p, under);
  vxPaint_DrawText(p, text, &r, flags);
}

}  // namespace

VXNOTIFY_COLORS vxNotify_ThemeColors(const VXTHEME_COLORS* t) {
  VXNOTIFY_COLORS c{};
  if (!t) return c;
  const float m = t->IsDark ? 0.20f : 0.12f;
  const uint32_t sev[4] = {t->Accent, t->Success, t->Warning, t->Error};
  // Views the record as an array, which holds as long as its first twelve fields stay in back,
  // border, glyph order by severity: k = 2 writes slots 6, 7 and 8, the Warning triple.
  uint32_t* slots = reinterpret_cast<uint32_t*>(&c);
  for (int k = 0; k < 4; ++k) {
    slots[3 * k] = vxColor_Blend(t->Surface, sev[k], m);
    slots[3 * k + 1] = vxColor_Blend(t->Border, sev[k], 0.45f);
    slots[3 * k + 2] = sev[k];
  }
  c.TitleColor = t->TextStrong;
  c.TextColor = t->Text;
  c.ButtonBack = t->Surface;
  c.ButtonBackHot = t->SurfaceHot;
  c.ButtonBackPressed = t->Selected;
  c.ButtonBorder = t->Border;
  c.ButtonText = t->Text;
  c.ButtonTextDisabled = t->TextDisabled;
  c.CloseBackHot = t->SurfaceHot;
  c.CloseGlyph = t->TextDim;
  c.FocusRing = t->FocusRing;
  c.ProgressTrack = t->Track;
  c.Shadow = t->IsDark ? 0x78000000u : 0x40000000u;
  return c;
}

// Out of range falls back to info, not to the nearest severity: 7 gives 0.
int32_t vxNotify_ClampSeverity(int32_t s) { return (s >= 0 && s <= 3) ? s : 0; }

std::u16string vxNotify_GlyphText(const VXNOTIFY_CONTENT& c) {
  if (!c.Glyph.empty()) return c.Glyph;
  static constexpr char16_t kGlyphs[4] = {0xF4A3, 0xF298, 0xF869, 0xF3F1};
  return std::u16string(1, kGlyphs[vxNotify_ClampSeverity(c.Severity)]);
}

TTF_Font* vxNotify_TitleFont(VX_HOST* host) {
  if (!host) return nullptr;
  return OpenNamed(host, u"Inter-Bold.ttf", InterfacePoints(host, 9.0f));
}

TTF_Font* vxNotify_GlyphFont(VX_HOST* host) {
  if (!host) return nullptr;
  const float points = InterfacePoints(host, 9.0f) + 2.0f;
  TTF_Font* f = OpenNamed(host, u"FluentSystemIcons-Regular.ttf", points);
  // The program carries the icon font embedded under its own name.
  return f ? f : vxHost_OpenFont(host, u"mem:QmIcons.ttf", points);
}

int32_t vxNotify_ActionCount(const VXNOTIFY_CONTENT& c) { return static_cast<int32_t>(c.Actions.size()); }

// Measures the texts and buttons first, then places them for the chosen mode. A mode other than
// line or stacked is decided here from the room available, and the outcome is stored in the
// record. A null body font gives a 16 pixel line before scaling and leaves the message out.
int32_t vxNotify_Layout(const VXNOTIFY_CONTENT& c, int32_t mode, int32_t width, float s, TTF_Font* body,
                        TTF_Font* titleFont, int32_t maxLines, VXNOTIFY_LAYOUT* L) {
  if (!L) return 0;
  const int32_t pad = R(12 * s), gap = R(8 * s), icon = R(20 * s), iconGap = R(10 * s), btnRadius = R(6 * s),
                btnPad = R(4 * s), close = R(28 * s), defLine = R(16 * s), progH = std::max(1, R(3 * s));
  // Reset first, because a record may be reused and an empty rectangle is how later code knows a
  // part is absent.
  L->IconRect = L->TitleRect = L->MessageRect = L->CloseRect = L->ProgressRect = {0, 0, 0, 0};
  L->ActionCount = vxNotify_ActionCount(c);
  L->ActionRects.assign(static_cast<size_t>(L->ActionCount), VXRECT{0, 0, 0, 0});
  L->CornerRadius = gap;
  L->ButtonRadius = btnRadius;
  L->Width = width;
  const int32_t bodyH = body ? vxFont_Height(body) : defLine;
  TTF_Font* t = titleFont ? titleFont : body;
  int32_t lineH = bodyH, titleH = bodyH, titleW = 0;
  if (t) {
    titleH = vxFont_Height(t);
    lineH = std::max(bodyH, titleH);
    if (!c.Title.empty()) titleW = vxFont_UTextWidth(t, c.Title);
  }
  const int32_t msgW = (body && !c.Message.empty()) ? vxFont_UTextWidth(body, c.Message) : 0;
  std::vector<int32_t> w(c.Actions.size());
  int32_t actionsW = 0;
  for (size_t i = 0; i < c.Actions.size(); ++i) {
    w[i] = 2 * pad + (body ? vxFont_UTextWidth(body, c.Actions[i]) : 0);
    actionsW += w[i] + (i > 0 ? gap : 0);
  }
  const int32_t btnH = bodyH + 2 * btnPad;
  const bool actions = !c.Actions.empty();
  const int32_t textLeft = pad + (c.IconVisible ? icon + iconGap : 0);
  // Space the right-hand parts take from the text, gaps included: one 64 pixel button plus the
  // close button is 8 + 64 + 8 + 28 = 108 at scale 1.
  const int32_t trailing = (actions ? gap + actionsW : 0) + (c.Closable ? gap + close : 0);
  // With width 400, an icon and that 108 trailing, 400 - 42 - 12 - 108 = 238 pixels remain. Title
  // 80, gap 8 and message 150 just fit on one line; one pixel more stacks them.
  if (mode != VXN_LAYOUT_LINE && mode != VXN_LAYOUT_STACKED)
    mode = (titleW + msgW + ((titleW > 0 && msgW > 0) ? gap : 0) > width - textLeft - pad - trailing) ? VXN_LAYOUT_STACKED
                                                                                                        : VXN_LAYOUT_LINE;
  L->Mode = mode;
  if (mode == VXN_LAYOUT_LINE) {
    int32_t content = lineH;
    if (actions && btnH > content) content = btnH;
    if (c.Closable && content < close) content = close;
    L->Height = content + 2 * gap;
    const int32_t cy = gap + content / 2;
    if (c.IconVisible) L->IconRect = {pad, cy - icon / 2, pad + icon, cy - icon / 2 + icon};
    const int32_t right = width - pad;
    int32_t x = right;
    if (c.Closable) {
      L->CloseRect = {right - close, cy - close / 2, right, cy - close / 2 + close};
      x = right - gap - close;
    }
    // Runs from the last button leftwards so the first ends up leftmost; testing before the
    // decrement keeps the unsigned index from wrapping when there are no actions.
    for (size_t k = c.Actions.size(); k-- > 0;) {
      L->ActionRects[k] = {x - w[k], cy - btnH / 2, x, cy - btnH / 2 + btnH};
      x -= gap + w[k];
    }
    const int32_t textRight = std::max(right - trailing, textLeft);
    int32_t start = textLeft;
    if (titleW > 0) {
      L->TitleRect = {textLeft, cy - lineH / 2, std::min(textLeft + titleW, textRight), cy - lineH / 2 + lineH};
      start = L->TitleRect.right + gap;
    }
    if (msgW > 0 && start < textRight) L->MessageRect = {start, cy - lineH / 2, textRight, cy - lineH / 2 + lineH};
  } else {
    // The buttons get a row of their own below, so of the right-hand parts just the close button
    // narrows the text.
    const int32_t textRight = width - pad - (c.Closable ? gap + close : 0);
    int32_t wrap = textRight - textLeft;
    if (wrap < 2) wrap = 1;
    int32_t row = titleW > 0 ? titleH : 0;
    if (c.IconVisible && row < icon) row = icon;
    if (c.Closable && row < close) row = close;
    if (row == 0) row = lineH;
    const int32_t cy = gap + row / 2;
    if (c.IconVisible) L->IconRect = {pad, cy - icon / 2, pad + icon, cy - icon / 2 + icon};
    if (c.Closable) L->CloseRect = {width - pad - close, cy - close / 2, width - pad, cy - close / 2 + close};
    if (titleW > 0) L->TitleRect = {textLeft, cy - titleH / 2, textRight, cy - titleH / 2 + titleH};
    int32_t bottom = gap + row;
    if (msgW > 0) {
      const int32_t skip = vxFont_LineSkip(body);
      std::vector<int32_t> starts, ends;
      const std::string utf8 = vx::Utf8FromUtf16(c.Message);
      const int32_t lines = std::max(1, vxFont_WrapLines(body, utf8, wrap, starts, ends));
      const int32_t wrapped = bodyH + (lines - 1) * skip;
      // A maxLines of 0 or less means three lines. With a 16 pixel font and a line skip of 18,
      // five wrapped lines need 88 pixels but are then cut to 52.
      const int32_t cap = (maxLines <= 0 ? 2 : maxLines - 1) * skip + bodyH;
      const int32_t h = std::min(wrapped, cap);
      // Without a title the message starts on the first row, its first line centred beside the
      // icon: a 28 pixel row and a 16 pixel font give top 14 at scale 1.
      const int32_t top = titleW > 0 ? gap + row + btnRadius / 2 : std::max(gap, cy - bodyH / 2);
      L->MessageRect = {textLeft, top, textRight, top + h};
      bottom = top + h;
      // A single line may end above the bottom of the icon or close button, so the row's bottom
      // counts: 36 rather than 30 in that example.
      if (titleW <= 0) bottom = std::max(bottom, gap + row);
    }
    if (actions) {
      const int32_t top = bottom + btnRadius;
      int32_t x = textLeft;
      for (size_t i = 0; i < c.Actions.size(); ++i) {
        L->ActionRects[i] = {x, top, x + w[i], top + btnH};
        x += gap + w[i];
      }
      bottom = top + btnH;
    }
    L->Height = bottom + gap;
  }
  if (c.Progress != -1) {
    // The bar sits inside the bottom margin and adds no height: with height 44, gap 8 and
    // thickness 3 it covers 39 to 42.
    const int32_t b = L->Height - (gap - progH) / 2;
    L->ProgressRect = {pad, b - progH, width - pad, b};
  }
  return L->Height;
}

// Coordinates are relative to the notification, as in the layout record. A disabled button still
// returns its number, so the caller has to check that itself.
int32_t vxNotify_HitTest(const VXNOTIFY_LAYOUT& L, int32_t x, int32_t y) {
  if (x < 0 || y < 0 || x >= L.Width || y >= L.Height) return -1;
  auto in = [&](const VXRECT& r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; };
  if (!Empty(L.CloseRect) && in(L.CloseRect)) return 1;
  for (size_t i = 0; i < L.ActionRects.size(); ++i)
    if (in(L.ActionRects[i])) return 2 + static_cast<int32_t>(i);
  return 0;
}

// Enabled actions come first in their own order, then the close button: three actions with the
// second disabled give 2, 4, 1. ActionDisabled may be shorter than Actions, the missing entries
// counting as enabled, and parts may be null when just the count is wanted.
int32_t vxNotify_FocusParts(const VXNOTIFY_CONTENT& c, std::vector<int32_t>* parts) {
  std::vector<int32_t> out;
  for (size_t i = 0; i < c.Actions.size(); ++i)
    if (!(i < c.ActionDisabled.size() && c.ActionDisabled[i])) out.push_back(2 + static_cast<int32_t>(i));
  if (c.Closable) out.push_back(1);
  if (parts) *parts = out;
  return static_cast<int32_t>(out.size());
}

// Draws from back to front at offset x, y. A null title or glyph font is replaced by the body
// font, and phase, from 0 to 1, matters just for the indeterminate progress bar.
void vxNotify_Paint(VX_PAINT* p, int32_t x, int32_t y, const VXNOTIFY_CONTENT& c, const VXNOTIFY_LAYOUT& L,
                    const VXNOTIFY_COLORS& col, TTF_Font* body, TTF_Font* title, TTF_Font* glyph, int32_t hot,
                    int32_t pressed, int32_t focused, float o, float phase) {
  if (!p || L.Width < 1 || L.Height < 1) return;
  const uint32_t* slots = reinterpret_cast<const uint32_t*>(&col);
  const int32_t sev = (c.Severity >= 1 && c.Severity <= 3) ? c.Severity : 0;
  const uint32_t back = Fade(slots[3 * sev], o), border = Fade(slots[3 * sev + 1], o), glyphC = Fade(slots[3 * sev + 2], o);
  const VXRECT all{x, y, x + L.Width, y + L.Height};
  vxPaint_SetFillColor(p, back);
  vxPaint_FillRoundRect(p, &all, 2 * L.CornerRadius);
  vxPaint_SetLineColor(p, border);
  vxPaint_FrameRoundRect(p, &all, 2 * L.CornerRadius, 1);
  TTF_Font* gf = glyph ? glyph : body;
  TTF_Font* tf = title ? title : body;
  if (c.IconVisible && !Empty(L.IconRect) && gf)
    Text(p, gf, vxNotify_GlyphText(c), Off(L.IconRect, x, y), glyphC, back, VX_TEXT_CENTER | VX_TEXT_VCENTER | VX_TEXT_NOCLIP);
  if (!Empty(L.TitleRect) && tf)
    Text(p, tf, c.Title, Off(L.TitleRect, x, y), Fade(col.TitleColor, o), back, VX_TEXT_LEFT | VX_TEXT_VCENTER | VX_TEXT_ELLIPSIS);
  if (!Empty(L.MessageRect) && body) {
    const VXRECT r = Off(L.MessageRect, x, y);
    if (L.Mode == VXN_LAYOUT_LINE) {
      Text(p, body, c.Message, r, Fade(col.TextColor, o), back, VX_TEXT_LEFT | VX_TEXT_VCENTER | VX_TEXT_ELLIPSIS);
    } else {
      // The rectangle may be lower than the whole wrapped text, so the text is drawn into a much
      // taller one and the clip cuts off the lines beyond the limit.
      vxPaint_PushClip(p, &r);
      vxPaint_SetFont(p, body);
      vxPaint_SetTextColor(p, Fade(col.TextColor, o));
      vxPaint_SetFillColor(p, back);
      VXRECT big = r;
      big.bottom = r.top + 10000;
      vxPaint_DrawTextWrapped(p, c.Message, &big, VX_TEXT_LEFT | VX_TEXT_TOP | VX_TEXT_WRAP);
      vxPaint_PopClip(p);
    }
  }
  for (size_t i = 0; i < L.ActionRects.size() && i < c.Actions.size(); ++i) {
    const int32_t part = 2 + static_cast<int32_t>(i);
    const bool disabled = i < c.ActionDisabled.size() && c.ActionDisabled[i];
    uint32_t fill = col.ButtonBack;
    if (!disabled && pressed == part) fill = col.ButtonBackPressed;
    else if (!disabled && hot == part) fill = col.ButtonBackHot;
    const VXRECT r = Off(L.ActionRects[i], x, y);
    vxPaint_SetFillColor(p, Fade(fill, o));
    vxPaint_FillRoundRect(p, &r, 2 * L.ButtonRadius);
    vxPaint_SetLineColor(p, Fade(col.ButtonBorder, o));
    vxPaint_FrameRoundRect(p, &r, 2 * L.ButtonRadius, 1);
    if (body)
      Text(p, body, c.Actions[i], r, Fade(disabled ? col.ButtonTextDisabled : col.ButtonText, o), Fade(fill, o),
           VX_TEXT_CENTER | VX_TEXT_VCENTER | VX_TEXT_ELLIPSIS);
    if (focused == part) {
      const VXRECT f{r.left - 2, r.top - 2, r.right + 2, r.bottom + 2};
      vxPaint_SetLineColor(p, Fade(col.FocusRing, o));
      vxPaint_FrameRoundRect(p, &f, 2 * (L.ButtonRadius + 4), 2);
    }
  }
  if (c.Progress != -1 && !Empty(L.ProgressRect)) {
    const VXRECT r = Off(L.ProgressRect, x, y);
    vxPaint_SetFillColor(p, Fade(col.ProgressTrack, o));
    vxPaint_FillRect(p, &r);
    const int32_t width = r.right - r.left;
    int32_t start = r.left, end = r.left;
    if (c.Progress == -2) {
      // The moving segment is 30 percent of the track and travels its own length further than the
      // track. On a 200 pixel track it is 60 long and at phase 0.5 spans 70 to 130. At phase 0 and
      // 1 the clamps leave nothing, so a restart does not jump.
      const int32_t seg = width * 30 / 100;
      end = r.left + R(static_cast<float>(seg + width) * std::clamp(phase, 0.0f, 1.0f));
      start = end - seg;
      start = std::clamp(start, r.left, r.right);
      end = std::clamp(end, r.left, r.right);
    } else if (c.Progress >= 0) {
      end = r.left + width * std::min(c.Progress, 100) / 100;
    }
    if (start < end) {
      const VXRECT f{start, r.top, end, r.bottom};
      vxPaint_SetFillColor(p, glyphC);
      vxPaint_FillRect(p, &f);
    }
  }
  if (c.Closable && !Empty(L.CloseRect)) {
    const VXRECT r = Off(L.CloseRect, x, y);
    uint32_t under = back;
    if (hot == 1 || pressed == 1) {
      under = Fade(pressed == 1 ? col.ButtonBackPressed : col.CloseBackHot, o);
      vxPaint_SetFillColor(p, under);
      vxPaint_FillRoundRect(p, &r, 2 * L.ButtonRadius);
    }
    if (gf) Text(p, gf, u"\uF369", r, Fade(col.CloseGlyph, o), under, VX_TEXT_CENTER | VX_TEXT_VCENTER | VX_TEXT_NOCLIP);
    if (focused == 1) {
      vxPaint_SetLineColor(p, Fade(col.FocusRing, o));
      vxPaint_FrameRoundRect(p, &r, 2 * L.ButtonRadius, 2);
    }
  }
}

void vxNotify_InitModule() {
  if (!vxControl_BeginInit(&g_init)) return;
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}
