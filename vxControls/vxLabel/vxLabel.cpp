#include "vxControls/vxLabel/vxLabel.h"

#include <SDL3/SDL.h>
#include <SDL3_ttf/SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "base/text.h"
#include "vxControls/vxControl/vxBasics.h"
#include "vxControls/vxPaint/vxPaint.h"

namespace {

constexpr uint8_t kRoles[kLabelColorSlots] = {
    VXROLE_Text,          // TextColor
    VXROLE_TextDisabled,  // TextColorDisabled
    VXROLE_Window,        // BackColor
    VXROLE_Accent,        // LinkColor
    VXROLE_AccentHot,     // LinkColorHot
};

bool g_init = false;

VXLABEL_STATE* State(VX_WIDGET* node) { return vxWidget_StateOf<VXLABEL_STATE>(node, vxLabel_Handler); }

uint32_t* Slots(VXLABEL_STATE* s) { return reinterpret_cast<uint32_t*>(&s->colors); }

void Measure(VXLABEL_STATE* s, int32_t* w, int32_t* h) {
  *w = 0;
  *h = 0;
  TTF_Font* font = vxControl_Font(s->node, s->font);
  if (!font) return;
  if (s->wordWrap) {
    *w = s->node->width;
    *h = s->text.empty() ? vxFont_Height(font) : vxFont_TextHeightWrapped(font, s->text, s->node->width);
  } else {
    *w = vxFont_UTextWidth(font, s->text);
    *h = vxFont_Height(font);
  }
}

void AutoSize(VXLABEL_STATE* s) {
  if (!s->autoSize) return;
  int32_t w = 0, h = 0;
  Measure(s, &w, &h);
  vxWidget_SetBounds(s->node, s->node->x, s->node->y, w, h);
}

void ClearLinks(VXLABEL_STATE* s) {
  s->links.clear();
  s->hotLink = -1;
  s->pressedLink = -1;
  vxWidget_SetCursor(s->node, VX_CURSOR_ARROW);
}

// Unescaped parts of the Links text: (phrase, url) pairs with a non-empty phrase.
std::vector<std::pair<std::u16string, std::u16string>> ParseLinks(std::u16string_view text) {
  std::vector<std::pair<std::u16string, std::u16string>> out;
  std::u16string phrase, url;
  bool inUrl = false;
  auto finish = [&] {
    if (!phrase.empty()) out.emplace_back(phrase, url);
    phrase.clear();
    url.clear();
    inUrl = false;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    std::u16string& part = inUrl ? url : phrase;
    if (c == u'\\' && i + 1 < text.size()) {
      part += text[++i];
    } else if (c == u';') {
      finish();
    } else if (c == u'=' && !inUrl) {
      inUrl = true;
    } else {
      part += c;
    }
  }
  finish();
  return out;
}

std::u16string_view TrimBlanks(std::u16string_view text) {
  while (!text.empty() && (text.front() == u' ' || text.front() == u'\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == u' ' || text.back() == u'\t')) text.remove_suffix(1);
  return text;
}

void AppendEscaped(std::u16string& out, std::u16string_view part, bool phrase) {
  for (char16_t c : part) {
    if (c == u'\\' || c == u';' || (phrase && c == u'=')) out += u'\\';
    out += c;
  }
}

}  // namespace

VXLABEL_COLORS vxLabel_ThemeColors(const VXTHEME_COLORS* theme) {
  VXLABEL_COLORS c{};
  vxControl_FillColors(theme, kRoles, kLabelColorSlots, reinterpret_cast<uint32_t*>(&c));
  return c;
}

VX_WIDGET* vxLabel_Create(VX_WIDGET* parent, int32_t id) {
  if (!parent) return nullptr;
  vxLabel_InitModule();
  auto* s = new VXLABEL_STATE{};
  s->transparent = 1;
  s->valign = LBL_VALIGN_CENTER;
  s->hotLink = -1;
  s->pressedLink = -1;
  s->id = id;
  VX_WIDGET* node = vxWidget_Create(parent, id, vxLabel_Handler, s);
  if (!node) {
    delete s;
    return nullptr;
  }
  s->node = node;
  vxControl_CreateColors(node, kRoles, kLabelColorSlots, Slots(s), "Label");
  return node;
}

std::u16string vxLabel_GetText(VX_WIDGET* node) {
  VXLABEL_STATE* s = State(node);
  return s ? s->text : std::u16string();
}

void vxLabel_SetText(VX_WIDGET* node, std::u16string_view text) {
  VXLABEL_STATE* s = State(node);
  if (!s) return;
  s->text = text;
  ClearLinks(s);
  AutoSize(s);
  vxWidget_Invalidate(node);
}

TTF_Font* vxLabel_GetFont(VX_WIDGET* node) {
  VXLABEL_STATE* s = State(node);
  return s ? s->font : nullptr;
}

void vxLabel_SetFont(VX_WIDGET* node, TTF_Font* font) {
  VXLABEL_STATE* s = State(node);
  if (!vxBasics_StoreFont(s, font)) return;
  AutoSize(s);
  vxWidget_Invalidate(node);
}

int32_t vxLabel_GetAlign(VX_WIDGET* node) {
  VXLABEL_STATE* s = State(node);
  return s ? s->align : 0;
}

void vxLabel_SetAlign(VX_WIDGET* node, int32_t align) {
  VXLABEL_STATE* s = State(node);
  if (!s || align < 0 || align > 2) return;
  s->align = align;
  vxWidget_Invalidate(node);
}

int32_t vxLabel_GetVAlign(VX_WIDGET* node) {
  VXLABEL_STATE* s = State(node);
  return s ? s->valign : LBL_VALIGN_CENTER;
}

void vxLabel_SetVAlign(VX_WIDGET* node, int32_t align) {
  VXLABEL_STATE* s = State(node);
  if (!s || align < 0 || align > 2) return;
  s->valign = align;
  vxWidget_Invalidate(node);
}

bool vxLabel_GetWordWrap(VX_WIDGET* node) {
  VXLABEL_STATE* s = State(node);
  return s && s->wordWrap;
}

void vxLabel_SetWordWrap(VX_WIDGET* node, bool on) {
  VXLABEL_STATE* s = State(node);
  if (!s) return;
  s->wordWrap = on;
  AutoSize(s);
  vxWidget_Invalidate(node);
}

bool vxLabel_GetEllipsis(VX_WIDGET* node) {
  VXLABEL_STATE* s = State(node);
  return s && s->ellipsis;
}

void vxLabel_SetEllipsis(VX_WIDGET* node, bool on) {
  VXLABEL_STATE* s = State(node);
  if (!s) return;
  s->ellipsis = on;
  vxWidget_Invalidate(node);
}

bool vxLabel_GetAutoSize(VX_WIDGET* node) {
  VXLABEL_STATE* s = State(node);
  return s && s->autoSize;
}

void vxLabel_SetAutoSize(VX_WIDGET* node, bool on) {
  VXLABEL_STATE* s = State(node);
  if (!s) return;
  s->autoSize = on;
  AutoSize(s);
  vxWidget_Invalidate(node);
}

bool vxLabel_GetTransparent(VX_WIDGET* node) {
  VXLABEL_STATE* s = State(node);
  return s ? s->transparent != 0 : true;
}

void vxLabel_SetTransparent(VX_WIDGET* node, bool on) {
  VXLABEL_STATE* s = State(node);
  if (!s) return;
  s->transparent = on;
  vxWidget_Invalidate(node);
}

#define VXLABEL_COLOR_ACCESSORS(Name, field)                 \
  uint32_t vxLabel_Get##Name(VX_WIDGET* node) {              \
    VXLABEL_STATE* s = State(node);                          \
    return s ? s->colors.field : 0;                          \
  }                                                          \
  void vxLabel_Set##Name(VX_WIDGET* node, uint32_t color) {  \
    VXLABEL_STATE* s = State(node);                          \
    if (!s) return;                                          \
    s->colors.field = color;                                 \
    s->ownColors = 1;                                        \
    vxWidget_Invalidate(node);                               \
  }
VXLABEL_COLOR_ACCESSORS(TextColor, TextColor)
VXLABEL_COLOR_ACCESSORS(BackColor, BackColor)
VXLABEL_COLOR_ACCESSORS(LinkColorHot, LinkColorHot)
#undef VXLABEL_COLOR_ACCESSORS

uint32_t vxLabel_GetLinkColor(VX_WIDGET* node) {
  VXLABEL_STATE* s = State(node);
  return s ? s->colors.LinkColor : 0;
}

void vxLabel_SetLinkColor(VX_WIDGET* node, uint32_t color, uint32_t hotColor) {
  VXLABEL_STATE* s = State(node);
  if (!s) return;
  s->colors.LinkColor = color;
  s->colors.LinkColorHot = hotColor ? hotColor : color;
  s->ownColors = 1;
  vxWidget_Invalidate(node);
}

void vxLabel_GetColors(VX_WIDGET* node, VXLABEL_COLORS* out) { vxBasics_GetColors(State(node), out); }

void vxLabel_MeasureText(VX_WIDGET* node, int32_t* width, int32_t* height) {
  int32_t w = 0, h = 0;
  if (VXLABEL_STATE* s = State(node)) Measure(s, &w, &h);
  if (width) *width = w;
  if (height) *height = h;
}

int32_t vxLabel_AddLink(VX_WIDGET* node, std::u16string_view phrase, std::u16string_view url) {
  VXLABEL_STATE* s = State(node);
  if (!s || phrase.empty()) return -1;
  const std::string text = vx::U8(s->text);
  const std::string p = vx::U8(phrase);
  const int32_t c = static_cast<int32_t>(p.size());
  for (size_t at = text.find(p); at != std::string::npos; at = text.find(p, at + 1)) {
    const int32_t start = static_cast<int32_t>(at), end = start + c;
    bool overlaps = false;
    for (const VXLABEL_LINK& l : s->links)
      if (start < l.end && l.start < end) overlaps = true;
    if (overlaps) continue;
    s->links.push_back(VXLABEL_LINK{start, end, std::u16string(url)});
    vxWidget_Invalidate(node);
    return static_cast<int32_t>(s->links.size()) - 1;
  }
  return -1;
}

int32_t vxLabel_GetLinkCount(VX_WIDGET* node) {
  VXLABEL_STATE* s = State(node);
  return s ? static_cast<int32_t>(s->links.size()) : 0;
}

std::u16string vxLabel_GetLinkText(VX_WIDGET* node, int32_t index) {
  VXLABEL_STATE* s = State(node);
  if (!s || index < 0 || index >= static_cast<int32_t>(s->links.size())) return {};
  const std::string text = vx::U8(s->text);
  const VXLABEL_LINK& l = s->links[index];
  return vx::U16(std::string_view(text).substr(l.start, l.end - l.start));
}

std::u16string vxLabel_GetLinkUrl(VX_WIDGET* node, int32_t index) {
  VXLABEL_STATE* s = State(node);
  if (!s || index < 0 || index >= static_cast<int32_t>(s->links.size())) return {};
  return s->links[index].url;
}

bool vxLabel_GetLinkRect(VX_WIDGET* node, int32_t index, VXRECT* out) {
  VXLABEL_STATE* s = State(node);
  if (out) vxRect_Clear(out);
  if (!s || index < 0 || index >= static_cast<int32_t>(s->links.size())) return false;
  for (const VXLABEL_RUN& r : vxLabel_LayoutRuns(node))
    if (r.link == index) {
      if (out) *out = r.rect;
      return true;
    }
  return false;
}

void vxLabel_SetLinksText(VX_WIDGET* node, std::u16string_view links) {
  VXLABEL_STATE* s = State(node);
  if (!s) return;
  ClearLinks(s);
  vxWidget_Invalidate(node);
  for (const auto& [phrase, url] : ParseLinks(links)) vxLabel_AddLink(node, phrase, url);
}

std::u16string vxLabel_GetLinksText(VX_WIDGET* node) {
  VXLABEL_STATE* s = State(node);
  std::vector<std::u16string> words, urls;
  if (!s) return {};
  for (int32_t i = 0; i < static_cast<int32_t>(s->links.size()); ++i) {
    words.push_back(vxLabel_GetLinkText(node, i));
    urls.push_back(s->links[i].url);
  }
  return FormatLinksText(words, urls);
}

void ParseLinksText(std::u16string_view links, std::vector<std::u16string>& words, std::vector<std::u16string>& urls) {
  words.clear();
  urls.clear();
  for (const auto& [phrase, url] : ParseLinks(links)) {
    std::u16string_view w = TrimBlanks(phrase);
    if (w.empty()) continue;
    words.emplace_back(w);
    urls.emplace_back(TrimBlanks(url));
  }
}

std::u16string FormatLinksText(const std::vector<std::u16string>& words, const std::vector<std::u16string>& urls) {
  std::u16string out;
  for (size_t i = 0; i < words.size(); ++i) {
    if (i > 0) out += u';';
    AppendEscaped(out, words[i], true);
    if (i < urls.size() && !urls[i].empty()) {
      out += u'=';
      AppendEscaped(out, urls[i], false);
    }
  }
  return out;
}

void vxLabel_SetClickCallback(VX_WIDGET* node, LBL_ClickCallbackSub callback) {
  if (VXLABEL_STATE* s = State(node)) s->onClick = callback;
}

void vxLabel_SetLinkClickCallback(VX_WIDGET* node, LBL_LinkClickFunc callback) {
  if (VXLABEL_STATE* s = State(node)) s->onLinkClick = callback;
}

std::vector<VXLABEL_RUN> vxLabel_LayoutRuns(VX_WIDGET* node) {
  std::vector<VXLABEL_RUN> runs;
  VXLABEL_STATE* s = State(node);
  if (!s) return runs;
  TTF_Font* font = vxControl_Font(node, s->font);
  if (!font) return runs;
  const std::string text = vx::U8(s->text);
  std::vector<int32_t> starts, ends;
  const int32_t wrap = s->wordWrap ? node->width : 0x3FFFFFFF;
  const int32_t lines = vxFont_WrapLines(font, text, wrap, starts, ends);
  if (lines <= 0) return runs;
  const int32_t fh = vxFont_Height(font), skip = vxFont_LineSkip(font);
  const int32_t total = (lines - 1) * skip + fh;
  int32_t y = 0;
  if (s->valign == LBL_VALIGN_CENTER) y = (node->height - total) / 2;
  else if (s->valign == LBL_VALIGN_BOTTOM) y = node->height - total;
  for (int32_t i = 0; i < lines; ++i, y += skip) {
    const int32_t ls = starts[i], le = ends[i];
    const std::string_view line = std::string_view(text).substr(ls, le - ls);
    const int32_t w = vxFont_TextWidth(font, line);
    int32_t x0 = 0;
    if (s->align == LBL_ALIGN_CENTER) x0 = (node->width - w) / 2;
    else if (s->align == LBL_ALIGN_RIGHT) x0 = node->width - w;
    for (int32_t c = ls; c < le;) {
      int32_t f = le, link = -1;
      for (int32_t k = 0; k < static_cast<int32_t>(s->links.size()); ++k) {
        const VXLABEL_LINK& l = s->links[k];
        if (l.start <= c && c < l.end) {
          link = k;
          f = std::min(f, l.end);
        } else if (l.start > c) {
          f = std::min(f, l.start);
        }
      }
      VXLABEL_RUN r{c, f, link, {}};
      vxRect_Set(&r.rect, x0 + vxFont_TextWidthN(font, line, c - ls), y,
                 x0 + vxFont_TextWidthN(font, line, f - ls), y + fh);
      runs.push_back(r);
      c = f;
    }
  }
  return runs;
}

int32_t vxLabel_HitTestLink(VX_WIDGET* node, float x, float y) {
  const float px = std::round(x), py = std::round(y);
  for (const VXLABEL_RUN& r : vxLabel_LayoutRuns(node))
    if (r.link >= 0 && vxRect_ContainsPoint(&r.rect, px, py)) return r.link;
  return -1;
}

bool vxLabel_IsOpenableUrl(std::u16string_view url) { return vxHost_IsOpenableUrl(url); }

void vxLabel_SetUrlOpener(VXLABEL_URL_OPENER opener) { vxHost_SetUrlOpener(opener); }

void vxLabel_ApplyTheme(VX_WIDGET* node, const VXTHEME_COLORS* theme) {
  VXLABEL_STATE* s = State(node);
  if (!s || s->ownColors || !theme) return;
  vxControl_ThemeColors(node, theme, kRoles, kLabelColorSlots, Slots(s), "Label");
  vxWidget_Invalidate(node);
}

namespace {

void Paint(VXLABEL_STATE* s, VX_PAINT* p) {
  VX_WIDGET* node = s->node;
  VXRECT all{0, 0, node->width, node->height};
  if (!s->transparent) {
    vxPaint_SetFillColor(p, s->colors.BackColor);
    vxPaint_FillRect(p, &all);
  }
  TTF_Font* font = vxControl_Font(node, s->font);
  if (!font || s->text.empty()) return;
  vxPaint_SetFont(p, font);
  const bool enabled = vxWidget_IsEnabled(node);
  if (s->links.empty()) {
    vxPaint_SetTextColor(p, enabled ? s->colors.TextColor : s->colors.TextColorDisabled);
    int32_t flags = s->align;
    if (s->valign == LBL_VALIGN_TOP) flags |= VX_TEXT_TOP;
    else if (s->valign == LBL_VALIGN_BOTTOM) flags |= VX_TEXT_BOTTOM;
    if (s->wordWrap) {
      if (s->valign == LBL_VALIGN_CENTER) flags |= VX_TEXT_VCENTER;
      vxPaint_DrawTextWrapped(p, s->text, &all, flags | VX_TEXT_WRAP);
    } else {
      if (s->ellipsis) flags |= VX_TEXT_ELLIPSIS;
      vxPaint_DrawText(p, s->text, &all, flags);
    }
    return;
  }
  const std::string text = vx::U8(s->text);
  const int32_t ascent = TTF_GetFontAscent(font);
  const int32_t t = vxFont_Height(font) < 24 ? 1 : 2;
  for (const VXLABEL_RUN& r : vxLabel_LayoutRuns(node)) {
    uint32_t color = s->colors.TextColorDisabled;
    if (enabled) {
      if (r.link < 0) color = s->colors.TextColor;
      else color = r.link == s->hotLink ? s->colors.LinkColorHot : s->colors.LinkColor;
    }
    vxPaint_SetTextColor(p, color);
    const VXRECT box{r.rect.left, r.rect.top, node->width, r.rect.bottom};
    vxPaint_DrawText(p, vx::U16(std::string_view(text).substr(r.start, r.end - r.start)), &box,
                     VX_TEXT_LEFT | VX_TEXT_TOP);
    if (r.link >= 0) {
      const VXRECT line{r.rect.left, r.rect.top + ascent + 1, r.rect.right, r.rect.top + ascent + 1 + t};
      vxPaint_SetFillColor(p, color);
      vxPaint_FillRect(p, &line);
    }
  }
}

void SetHot(VXLABEL_STATE* s, int32_t hot) {
  if (hot == s->hotLink) return;
  s->hotLink = hot;
  vxWidget_SetCursor(s->node, hot >= 0 ? VX_CURSOR_HAND : VX_CURSOR_ARROW);
  vxWidget_Invalidate(s->node);
}

void OpenLink(VXLABEL_STATE* s, int32_t index) {
  std::u16string url = s->links[index].url;
  VX_WIDGET* node = s->node;
  const int32_t id = s->id;
  const bool handled = s->onLinkClick && s->onLinkClick(node, id, index, url);
  // Links come from form files: only web and mail addresses go to the system.
  if (!handled && !url.empty() && vxHost_IsOpenableUrl(url)) vxHost_OpenUrl(vx::U8(url).c_str());
}

}  // namespace

bool vxLabel_Handler(VX_WIDGET* node, VX_EVENT* e) {
  VXLABEL_STATE* s = State(node);
  if (!s || !e) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      if (e->painter) Paint(s, e->painter);
      return true;
    case VX_EV_MOUSEMOVE:
      if (!s->links.empty() && s->pressedLink < 0) SetHot(s, vxLabel_HitTestLink(node, e->x, e->y));
      return false;
    case VX_EV_LEAVE:
      if (s->hotLink >= 0) SetHot(s, -1);
      return false;
    case VX_EV_LBUTTONDOWN: {
      if (!s->links.empty()) {
        const int32_t hit = vxLabel_HitTestLink(node, e->x, e->y);
        if (hit >= 0) {
          vxWidget_SetCapture(node);
          s->pressedLink = hit;
          return true;
        }
      }
      return vxControl_ClickDown(node, &s->pressed, s->onClick != nullptr);
    }
    case VX_EV_LBUTTONUP: {
      if (s->pressedLink < 0) {
        bool click = false;
        const bool handled = vxControl_ClickUp(node, &s->pressed, e, &click);
        if (click && s->onClick) s->onClick(node, s->id);
        return handled;
      }
      const int32_t pressed = s->pressedLink;
      s->pressedLink = -1;
      if (node->host && vxHost_Capture(node->host) == node) vxHost_ReleaseCapture(node->host);
      if (vxLabel_HitTestLink(node, e->x, e->y) == pressed) OpenLink(s, pressed);
      return true;
    }
    case VX_EV_CAPTURELOST:
      s->pressed = 0;
      s->pressedLink = -1;
      return false;
    case VX_EV_RESIZED:
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_THEME: {
      const VXTHEME_COLORS theme = vxWidget_Theme(node);
      vxLabel_ApplyTheme(node, &theme);
      return true;
    }
    case VX_EV_DESTROY:
      node->state = nullptr;
      delete s;
      return true;
    default:
      return false;
  }
}

void vxLabel_InitModule() {
  if (!vxControl_BeginInit(&g_init)) return;
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}
