#include "vxControls/vxNavigator/vxNavigator.h"

#include <algorithm>
#include <cmath>

#include "vxControls/vxControl/vxBasics.h"
#include "vxControls/vxPaint/vxPaint.h"

namespace {

bool g_init = false;

constexpr uint8_t kRoles[kNavigatorColorSlots] = {
    VXROLE_Window, VXROLE_Border, VXROLE_SurfaceHot, VXROLE_Selected, VXROLE_Text, VXROLE_TextDisabled, VXROLE_Text,
};
constexpr const char16_t* kTooltips[kNavigatorParts] = {u"First", u"Previous", u"Next", u"Last", u"New", u"Delete", u""};

VXNAVIGATOR_STATE* State(VX_WIDGET* node) { return vxWidget_StateOf<VXNAVIGATOR_STATE>(node, vxNavigator_Handler); }

uint32_t* Slots(VXNAVIGATOR_STATE* s) { return reinterpret_cast<uint32_t*>(&s->colors); }

void Refresh(VXNAVIGATOR_STATE* s) {
  s->layoutStale = true;
  vxWidget_Invalidate(s->widget);
}

std::u16string Decimal(int64_t v) {
  std::u16string out;
  for (char c : std::to_string(v)) out += static_cast<char16_t>(c);
  return out;
}

std::u16string LabelFor(const VXNAVIGATOR_STATE* s, int32_t position) {
  std::u16string t = s->positionText;
  const size_t a = t.find(u"{1}");
  if (a != std::u16string::npos)
    t.replace(a, 3, position >= 0 && position < s->count ? Decimal(static_cast<int64_t>(position) + 1) : u"-");
  const size_t b = t.find(u"{2}");
  if (b != std::u16string::npos) t.replace(b, 3, Decimal(s->count));
  return t;
}

void Layout(VXNAVIGATOR_STATE* s) {
  s->layoutStale = false;
  const int32_t h = s->widget->height;
  int32_t lw = s->labelMinWidth;
  if (TTF_Font* font = vxControl_Font(s->widget, s->font))
    lw = std::max(s->labelMinWidth, vxFont_UTextWidth(font, LabelFor(s, s->count - 1)) + 2 * s->labelPadding);
  int32_t x = 0;
  auto place = [&](int32_t part, int32_t w, bool shown) {
    if (!shown) {
      vxRect_Clear(&s->partRects[part]);
      return;
    }
    s->partRects[part] = VXRECT{x, 0, x + w, h};
    x += w;
  };
  place(VXNAV_FIRST, s->buttonWidth, true);
  place(VXNAV_PREVIOUS, s->buttonWidth, true);
  place(kNavigatorLabelPart, lw, true);
  place(VXNAV_NEXT, s->buttonWidth, true);
  place(VXNAV_LAST, s->buttonWidth, true);
  place(VXNAV_NEW, s->buttonWidth, s->showNew);
  place(VXNAV_DELETE, s->buttonWidth, s->showDelete);
}

bool Available(VXNAVIGATOR_STATE* s, int32_t part) {
  if (!vxWidget_IsEnabled(s->widget)) return false;
  const int32_t n = s->count, p = s->position;
  switch (part) {
    case VXNAV_FIRST:
      return n > 0 && p != 0;
    case VXNAV_PREVIOUS:
      return p > 0 && p < n;
    case VXNAV_NEXT:
      return n > 0 && p < n - 1;
    case VXNAV_LAST:
      return n > 0 && p != n - 1;
    case VXNAV_NEW:
      return s->showNew;
    case VXNAV_DELETE:
      return s->showDelete && p >= 0 && p < n;
    default:
      return false;
  }
}

int32_t AvailableAt(VXNAVIGATOR_STATE* s, float x, float y) {
  VX_WIDGET* w = s->widget;
  if (x < 0 || y < 0 || x >= w->width || y >= w->height) return -1;
  if (s->layoutStale) Layout(s);
  const float fx = std::floor(x), fy = std::floor(y);
  for (int32_t i = 0; i < kNavigatorParts; ++i)
    if (vxRect_ContainsPoint(&s->partRects[i], fx, fy)) return Available(s, i) ? i : -1;
  return -1;
}

void SetHot(VXNAVIGATOR_STATE* s, int32_t part) {
  if (part == s->hotPart) return;
  s->hotPart = part;
  vxTooltip_SetHotItem(&s->tooltip, part);
  vxWidget_Invalidate(s->widget);
}

void Run(VXNAVIGATOR_STATE* s, int32_t action) {
  const int32_t targets[6] = {0, s->position - 1, s->position + 1, s->count - 1, s->count, s->position};
  const int32_t target = targets[action];
  if (s->onNavigate && !s->onNavigate(s->widget, action, target)) return;
  if (action == VXNAV_NEW) {
    s->position = s->count;
    ++s->count;
  } else if (action == VXNAV_DELETE) {
    if (s->count > 0) --s->count;
    if (s->position >= s->count) s->position = s->count - 1;
  } else {
    s->position = target;
  }
  Refresh(s);
}

void Glyph(VX_PAINT* p, int32_t part, const VXRECT& r) {
  const int32_t cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  const int32_t m = std::min(vxRect_Width(&r), vxRect_Height(&r));
  int32_t q = 3 * m / 10;
  if (q < 4) q = 3;
  const int32_t rr = q / 3;
  switch (part) {
    case VXNAV_FIRST:
    case VXNAV_PREVIOUS: {
      const int32_t x0 = cx - q / 2, tip = part == VXNAV_FIRST ? x0 + rr : x0;
      const VXPOINT tri[3] = {{tip, cy}, {tip + q, cy - q}, {tip + q, cy + q}};
      vxPaint_FillPolygon(p, tri, 3, 0);
      if (part == VXNAV_FIRST) {
        const VXRECT bar{x0 - rr, cy - q, x0, cy + q};
        vxPaint_FillRect(p, &bar);
      }
      break;
    }
    case VXNAV_NEXT:
    case VXNAV_LAST: {
      const int32_t x1 = cx + q / 2, tip = part == VXNAV_LAST ? x1 - rr : x1;
      const VXPOINT tri[3] = {{tip, cy}, {tip - q, cy - q}, {tip - q, cy + q}};
      vxPaint_FillPolygon(p, tri, 3, 0);
      if (part == VXNAV_LAST) {
        const VXRECT bar{x1, cy - q, x1 + rr, cy + q};
        vxPaint_FillRect(p, &bar);
      }
      break;
    }
    case VXNAV_NEW: {
      const int32_t t = q / 6, u = (rr % 2) + t;
      const VXRECT a{cx - q, cy - u, cx + q, cy + t + 1}, b{cx - u, cy - q, cx + t + 1, cy + q};
      vxPaint_FillRect(p, &a);
      vxPaint_FillRect(p, &b);
      break;
    }
    case VXNAV_DELETE: {
      const int32_t g = 8 * q / 10;
      vxPaint_Line(p, rr + 1, cx - g, cy - g, cx + g, cy + g);
      vxPaint_Line(p, rr + 1, cx - g, cy + g, cx + g, cy - g);
      break;
    }
    default:
      break;
  }
}

void Paint(VXNAVIGATOR_STATE* s, VX_PAINT* p) {
  if (s->layoutStale) Layout(s);
  VX_WIDGET* w = s->widget;
  const VXRECT all{0, 0, w->width, w->height};
  const VXNAVIGATOR_COLORS& c = s->colors;
  vxPaint_SetFillColor(p, c.BackColor);
  vxPaint_FillRect(p, &all);
  for (int32_t i = 0; i < 6; ++i) {
    const VXRECT& r = s->partRects[i];
    if (vxRect_IsEmpty(&r)) continue;
    uint32_t glyph = c.GlyphColorDisabled;
    if (Available(s, i)) {
      glyph = c.GlyphColor;
      if (i == s->pressedPart && s->pressedPart == s->hotPart) {
        vxPaint_SetFillColor(p, c.ButtonBackPressed);
        vxPaint_FillRect(p, &r);
      } else if (i == s->hotPart) {
        vxPaint_SetFillColor(p, c.ButtonBackHot);
        vxPaint_FillRect(p, &r);
      }
    }
    vxPaint_SetFillColor(p, glyph);
    vxPaint_SetLineColor(p, glyph);
    Glyph(p, i, r);
  }
  if (TTF_Font* font = vxControl_Font(w, s->font)) vxPaint_SetFont(p, font);
  vxPaint_SetColors(p, c.TextColor, c.BackColor);
  vxPaint_DrawText(p, LabelFor(s, s->position), &s->partRects[kNavigatorLabelPart], VX_TEXT_CENTER);
  vxPaint_SetLineColor(p, c.BorderColor);
  vxPaint_FrameRoundRect(p, &all, 0, 1);
}

std::u16string TooltipText(VX_TOOLTIP*, VX_WIDGET* owner, int32_t item) {
  VXNAVIGATOR_STATE* s = State(owner);
  return s && item >= 0 && item < kNavigatorParts ? s->partTooltips[item] : std::u16string();
}

}  // namespace

VXNAVIGATOR_COLORS vxNavigator_ThemeColors(const VXTHEME_COLORS* theme) {
  VXNAVIGATOR_COLORS c{};
  vxControl_FillColors(theme, kRoles, kNavigatorColorSlots, reinterpret_cast<uint32_t*>(&c));
  return c;
}

VX_WIDGET* vxNavigator_Create(VX_WIDGET* parent, int32_t id) {
  if (!parent) return nullptr;
  vxNavigator_InitModule();
  auto* s = new VXNAVIGATOR_STATE{};
  vxTooltip_InitSlot(&s->tooltip);
  auto px = [&](int32_t dp) { return vxControl_Scale(parent, dp); };
  s->id = id;
  s->position = -1;
  s->showNew = s->showDelete = true;
  s->positionText = u"{1} of {2}";
  for (int32_t i = 0; i < kNavigatorParts; ++i) s->partTooltips[i] = kTooltips[i];
  s->hotPart = s->pressedPart = -1;
  s->buttonWidth = px(28);
  s->labelPadding = px(10);
  s->labelMinWidth = px(64);
  s->layoutStale = true;
  VX_WIDGET* node = vxWidget_Create(parent, id, vxNavigator_Handler, s);
  if (!node) {
    delete s;
    return nullptr;
  }
  s->widget = node;
  node->tabStop = 0;
  vxControl_CreateColors(node, kRoles, kNavigatorColorSlots, Slots(s), "Navigator");
  vxTooltip_Attach(&s->tooltip, node, TooltipText);
  vxTooltip_SetDelay(&s->tooltip, 0, 250);
  return node;
}

void vxNavigator_InitModule() {
  if (!vxControl_BeginInit(&g_init)) return;
  vxTooltip_InitModule();
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}

bool vxNavigator_GetShowNew(VX_WIDGET* nav) {
  VXNAVIGATOR_STATE* s = State(nav);
  return s && s->showNew;
}

void vxNavigator_SetShowNew(VX_WIDGET* nav, bool on) {
  if (VXNAVIGATOR_STATE* s = State(nav)) {
    s->showNew = on;
    Refresh(s);
  }
}

bool vxNavigator_GetShowDelete(VX_WIDGET* nav) {
  VXNAVIGATOR_STATE* s = State(nav);
  return s && s->showDelete;
}

void vxNavigator_SetShowDelete(VX_WIDGET* nav, bool on) {
  if (VXNAVIGATOR_STATE* s = State(nav)) {
    s->showDelete = on;
    Refresh(s);
  }
}

std::u16string vxNavigator_GetPositionText(VX_WIDGET* nav) {
  VXNAVIGATOR_STATE* s = State(nav);
  return s ? s->positionText : std::u16string();
}

void vxNavigator_SetPositionText(VX_WIDGET* nav, std::u16string_view text) {
  if (VXNAVIGATOR_STATE* s = State(nav)) {
    s->positionText = text;
    Refresh(s);
  }
}

TTF_Font* vxNavigator_GetFont(VX_WIDGET* nav) {
  VXNAVIGATOR_STATE* s = State(nav);
  return s ? s->font : nullptr;
}

void vxNavigator_SetFont(VX_WIDGET* nav, TTF_Font* font) {
  VXNAVIGATOR_STATE* s = State(nav);
  if (vxBasics_StoreFont(s, font)) Refresh(s);
}

void vxNavigator_GetColors(VX_WIDGET* nav, VXNAVIGATOR_COLORS* out) { vxBasics_GetColors(State(nav), out); }

void vxNavigator_SetNavigateCallback(VX_WIDGET* nav, NAV_NavigateCallbackFunc cb) {
  if (VXNAVIGATOR_STATE* s = State(nav)) s->onNavigate = cb;
}

int32_t vxNavigator_GetPosition(VX_WIDGET* nav) {
  VXNAVIGATOR_STATE* s = State(nav);
  return s ? s->position : 0;
}

void vxNavigator_SetPosition(VX_WIDGET* nav, int32_t position) {
  if (VXNAVIGATOR_STATE* s = State(nav)) {
    s->position = position;
    Refresh(s);
  }
}

int32_t vxNavigator_GetCount(VX_WIDGET* nav) {
  VXNAVIGATOR_STATE* s = State(nav);
  return s ? s->count : 0;
}

void vxNavigator_SetCount(VX_WIDGET* nav, int32_t count) {
  if (VXNAVIGATOR_STATE* s = State(nav)) {
    s->count = count;
    Refresh(s);
  }
}

std::u16string vxNavigator_GetLabelText(VX_WIDGET* nav) {
  VXNAVIGATOR_STATE* s = State(nav);
  return s ? LabelFor(s, s->position) : std::u16string();
}

bool vxNavigator_IsPartAvailable(VX_WIDGET* nav, int32_t part) {
  VXNAVIGATOR_STATE* s = State(nav);
  return s && Available(s, part);
}

bool vxNavigator_GetPartRect(VX_WIDGET* nav, int32_t part, VXRECT* out) {
  VXNAVIGATOR_STATE* s = State(nav);
  if (!s || !out || part < 0 || part >= kNavigatorParts) return false;
  if (s->layoutStale) Layout(s);
  *out = s->partRects[part];
  return true;
}

bool vxNavigator_Handler(VX_WIDGET* node, VX_EVENT* e) {
  VXNAVIGATOR_STATE* s = State(node);
  if (!s || !e) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      if (e->painter) Paint(s, e->painter);
      return true;
    case VX_EV_RESIZED:
      Refresh(s);
      return true;
    case VX_EV_MOUSEMOVE:
      SetHot(s, AvailableAt(s, e->x, e->y));
      return true;
    case VX_EV_LEAVE:
      if (s->hotPart != -1) SetHot(s, -1);
      return true;
    case VX_EV_LBUTTONDOWN: {
      const int32_t part = AvailableAt(s, e->x, e->y);
      if (part < 0) return true;
      vxTooltip_Hide(&s->tooltip);
      vxWidget_SetCapture(node);
      s->pressedPart = part;
      SetHot(s, part);
      vxWidget_Invalidate(node);
      return true;
    }
    case VX_EV_LBUTTONUP: {
      const int32_t p = s->pressedPart;
      if (vxHost_Capture(node->host) == node) vxHost_ReleaseCapture(node->host);
      const int32_t c = AvailableAt(s, e->x, e->y);
      s->pressedPart = -1;
      SetHot(s, c);
      vxWidget_Invalidate(node);
      if (p != -1 && c == p && Available(s, p)) Run(s, p);
      return true;
    }
    case VX_EV_CAPTURELOST:
      s->pressedPart = -1;
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_ENABLED:
      if (!e->flag) {
        s->pressedPart = -1;
        SetHot(s, -1);
        vxTooltip_Hide(&s->tooltip);
      }
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_SCALE:
      if (vxControl_ScaleUsable(e)) {
        s->buttonWidth = vxControl_Rescale(s->buttonWidth, e->oldScale, e->newScale);
        s->labelPadding = vxControl_Rescale(s->labelPadding, e->oldScale, e->newScale);
        s->labelMinWidth = vxControl_Rescale(s->labelMinWidth, e->oldScale, e->newScale);
        Refresh(s);
      }
      return true;
    case VX_EV_THEME: {
      const VXTHEME_COLORS theme = vxWidget_Theme(node);
      vxControl_FillColors(&theme, kRoles, kNavigatorColorSlots, Slots(s));
      vxTheme_ApplyStyles(node, &theme, Slots(s), kNavigatorColorSlots, "Navigator");
      vxWidget_Invalidate(node);
      return true;
    }
    case VX_EV_DESTROY:
      if (vxHost_Capture(node->host) == node) vxHost_ReleaseCapture(node->host);
      vxTooltip_Detach(&s->tooltip);
      node->state = nullptr;
      delete s;
      return true;
    default:
      return false;
  }
}
