#include "vxControls/vxTabContainer/vxTabContainer.h"

#include <SDL3_ttf/SDL_ttf.h>

#include <algorithm>

#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxPanel/vxPanel.h"
#include "vxControls/vxTabBar/vxTabBar.h"

namespace {

bool g_init = false;

VXTABCONTROL_STATE* State(VX_WIDGET* node) { return vxWidget_StateOf<VXTABCONTROL_STATE>(node, vxTabControl_Handler); }
VXTABCONTROL_STATE* FromBar(VX_WIDGET* bar) { return bar ? State(bar->parent) : nullptr; }

int32_t PageOfTab(VXTABCONTROL_STATE* s, int32_t tab) {
  if (!vxTabBar_IsValidIndex(s->tabBar, tab)) return -1;
  const uint64_t p = vxTabBar_GetTabData(s->tabBar, tab);
  return p < static_cast<uint64_t>(s->count) ? static_cast<int32_t>(p) : -1;
}

int32_t TabOfPage(VXTABCONTROL_STATE* s, int32_t page) {
  for (int32_t t = 0; t < vxTabBar_GetCount(s->tabBar); ++t)
    if (vxTabBar_GetTabData(s->tabBar, t) == static_cast<uint64_t>(page)) return t;
  return -1;
}

void ShowOnly(VXTABCONTROL_STATE* s, int32_t page) {
  for (int32_t i = 0; i < s->count; ++i)
    if (i != page) vxWidget_SetVisible(s->pages[static_cast<size_t>(i)], false);
  if (page >= 0 && page < s->count) vxWidget_SetVisible(s->pages[static_cast<size_t>(page)], true);
  vxWidget_Invalidate(s->node);
}

void Layout(VXTABCONTROL_STATE* s) {
  const int32_t w = s->node->width, h = s->node->height;
  const int32_t th = std::min(vxControl_Scale(s->node, s->tabHeight), h);
  vxWidget_SetBounds(s->tabBar, 0, 0, w, th);
  for (VX_WIDGET* p : s->pages) vxWidget_SetBounds(p, 0, th, w, std::max(h - th, 0));
}

// The tab the user chose shows its page and the owner is told. A key that
// chose it (`keyFocus` the control that had the keyboard) gives the
// keyboard to the new page's first control, or to the bar when the page
// has none, since the control that had it went with the old page; on the
// bar it stays. That happens before the owner hears, so its handler may
// put the focus elsewhere.
void ShowChosen(VXTABCONTROL_STATE* s, int32_t oldTab, int32_t newTab, VX_WIDGET* keyFocus) {
  const int32_t oldPage = PageOfTab(s, oldTab), newPage = PageOfTab(s, newTab);
  ShowOnly(s, newPage);
  if (keyFocus && keyFocus != s->tabBar) {
    VX_WIDGET* first = vxWidget_FirstTabStop(vxTabControl_GetPage(s->node, newPage));
    vxHost_SetFocus(s->node->host, first ? first : s->tabBar);
  }
  if (s->onSelChange) s->onSelChange(s->node, oldPage, newPage);
}

void OnBarSel(VX_WIDGET* bar, int32_t oldTab, int32_t newTab) {
  if (VXTABCONTROL_STATE* s = FromBar(bar)) ShowChosen(s, oldTab, newTab, nullptr);
}

// The tabs a key steps by: Ctrl+Tab and Ctrl+PgDn 1 (the next), Ctrl+Shift+Tab
// and Ctrl+PgUp -1 (the previous), any other key 0.
int32_t PageStep(const VX_EVENT* e) {
  const int32_t mods = e->modifiers;
  if (!(mods & SDL_KMOD_CTRL) || (mods & (SDL_KMOD_ALT | SDL_KMOD_GUI))) return 0;
  const bool shift = (mods & SDL_KMOD_SHIFT) != 0;
  if (e->key == static_cast<int32_t>(SDLK_TAB)) return shift ? -1 : 1;
  if (shift) return 0;
  if (e->key == static_cast<int32_t>(SDLK_PAGEDOWN)) return 1;
  if (e->key == static_cast<int32_t>(SDLK_PAGEUP)) return -1;
  return 0;
}

// A page key pressed while the keyboard is anywhere inside the container
// chooses the next or previous tab in the bar's order, round at both ends,
// as a click on it would. Controls inside see the key first and keep the
// ones they use; with fewer than two tabs, or a disabled bar, the key goes
// on (Ctrl+Tab then moves the focus as Tab does).
bool StepPage(VXTABCONTROL_STATE* s, int32_t step) {
  VX_WIDGET* focus = vxHost_Focus(s->node->host);
  const int32_t n = vxTabBar_GetCount(s->tabBar);
  if (n < 2 || !vxWidget_Contains(s->node, focus) || !vxWidget_IsEnabled(s->tabBar)) return false;
  const int32_t old = vxTabBar_GetCurSel(s->tabBar);
  const int32_t next = old < 0 ? (step > 0 ? 0 : n - 1) : (old + step + n) % n;
  vxTabBar_SetCurSel(s->tabBar, next);
  ShowChosen(s, old, next, focus);
  return true;
}

// A key that chose a page with no control of its own leaves the keyboard on
// the bar, which is no tab stop: Tab from there would start the window's
// order again at its first control. It goes on from where the tabs stand
// instead, into the page shown or past the tab control (Shift+Tab: to the
// control before it).
bool TabFromBar(VXTABCONTROL_STATE* s, const VX_EVENT* e) {
  if (e->key != static_cast<int32_t>(SDLK_TAB) || (e->modifiers & (SDL_KMOD_ALT | SDL_KMOD_GUI))) return false;
  VX_HOST* host = s->node->host;
  if (vxHost_Focus(host) != s->tabBar) return false;
  VX_WIDGET* next = vxHost_TabStopFrom(host, s->tabBar, (e->modifiers & SDL_KMOD_SHIFT) != 0);
  if (next) vxHost_SetFocus(host, next);
  return next != nullptr;
}

void OnBarClose(VX_WIDGET* bar, int32_t tab) {
  VXTABCONTROL_STATE* s = FromBar(bar);
  if (s && s->onClose) s->onClose(s->node, PageOfTab(s, tab));
}

}  // namespace

VX_WIDGET* vxTabControl_Create(VX_WIDGET* parent, int32_t id) {
  if (!parent) return nullptr;
  vxTabControl_InitModule();
  auto* s = new VXTABCONTROL_STATE{};
  s->tabHeight = 30;
  VX_WIDGET* node = vxWidget_Create(parent, id, vxTabControl_Handler, s);
  if (!node) {
    delete s;
    return nullptr;
  }
  s->node = node;
  s->tabBar = vxTabBar_Create(node, 1);
  vxTabBar_SetSelChangeCallback(s->tabBar, OnBarSel);
  vxTabBar_SetCloseCallback(s->tabBar, OnBarClose);
  return node;
}

VX_WIDGET* vxTabControl_GetTabBar(VX_WIDGET* node) {
  VXTABCONTROL_STATE* s = State(node);
  return s ? s->tabBar : nullptr;
}

int32_t vxTabControl_InsertPage(VX_WIDGET* node, int32_t index, std::u16string_view title) {
  VXTABCONTROL_STATE* s = State(node);
  if (!s) return -1;
  const int32_t pos = (index >= 0 && index < s->count) ? index : s->count;
  const int32_t tabs = vxTabBar_GetCount(s->tabBar);
  int32_t tabPos = 0;
  for (int32_t t = 0; t < tabs; ++t)
    if (vxTabBar_GetTabData(s->tabBar, t) < static_cast<uint64_t>(pos)) tabPos = t + 1;
  std::vector<int32_t> shifted;
  for (int32_t t = 0; t < tabs; ++t) {
    const uint64_t p = vxTabBar_GetTabData(s->tabBar, t);
    if (p >= static_cast<uint64_t>(pos)) {
      vxTabBar_SetTabData(s->tabBar, t, p + 1);
      shifted.push_back(t);
    }
  }
  const int32_t tab = vxTabBar_InsertTab(s->tabBar, tabPos, title, static_cast<uint64_t>(pos));
  if (tab < 0) {
    for (int32_t t : shifted) vxTabBar_SetTabData(s->tabBar, t, vxTabBar_GetTabData(s->tabBar, t) - 1);
    return -1;
  }
  vxTabBar_SetTabClosable(s->tabBar, tab, s->closable);
  VX_WIDGET* page = vxPanel_Create(node, s->count + 100);
  s->pages.insert(s->pages.begin() + pos, page);
  s->titles.insert(s->titles.begin() + pos, std::u16string(title));
  s->icons.insert(s->icons.begin() + pos, std::u16string());
  ++s->count;
  if (vxTabBar_GetCurSel(s->tabBar) < 0) vxTabBar_SetCurSel(s->tabBar, tab);
  Layout(s);
  ShowOnly(s, PageOfTab(s, vxTabBar_GetCurSel(s->tabBar)));
  return pos;
}

int32_t vxTabControl_AddPage(VX_WIDGET* node, std::u16string_view title) {
  return vxTabControl_InsertPage(node, -1, title);
}

int32_t vxTabControl_GetPageCount(VX_WIDGET* node) {
  VXTABCONTROL_STATE* s = State(node);
  return s ? s->count : 0;
}

VX_WIDGET* vxTabControl_GetPage(VX_WIDGET* node, int32_t page) {
  VXTABCONTROL_STATE* s = State(node);
  return (s && page >= 0 && page < s->count) ? s->pages[static_cast<size_t>(page)] : nullptr;
}

int32_t vxTabControl_GetCurSel(VX_WIDGET* node) {
  VXTABCONTROL_STATE* s = State(node);
  return s ? PageOfTab(s, vxTabBar_GetCurSel(s->tabBar)) : -1;
}

bool vxTabControl_SetCurSel(VX_WIDGET* node, int32_t page) {
  VXTABCONTROL_STATE* s = State(node);
  if (!s || page < 0 || page >= s->count) return false;
  const int32_t tab = TabOfPage(s, page);
  if (tab < 0) return false;
  vxTabBar_SetCurSel(s->tabBar, tab);
  ShowOnly(s, page);
  return true;
}

int32_t vxTabControl_GetTabHeight(VX_WIDGET* node) {
  VXTABCONTROL_STATE* s = State(node);
  return s ? s->tabHeight : 0;
}

void vxTabControl_SetTabHeight(VX_WIDGET* node, int32_t designUnits) {
  VXTABCONTROL_STATE* s = State(node);
  if (!s || designUnits < 0) return;
  s->tabHeight = designUnits;
  Layout(s);
  vxWidget_Invalidate(node);
}

bool vxTabControl_GetClosable(VX_WIDGET* node) {
  VXTABCONTROL_STATE* s = State(node);
  return s && s->closable;
}

void vxTabControl_SetClosable(VX_WIDGET* node, bool closable) {
  VXTABCONTROL_STATE* s = State(node);
  if (!s) return;
  s->closable = closable;
  for (int32_t t = 0; t < vxTabBar_GetCount(s->tabBar); ++t) vxTabBar_SetTabClosable(s->tabBar, t, closable);
}

bool vxTabControl_SetPageIcon(VX_WIDGET* node, int32_t page, std::u16string_view icon) {
  VXTABCONTROL_STATE* s = State(node);
  if (!s || page < 0 || page >= s->count) return false;
  s->icons[static_cast<size_t>(page)] = icon;
  vxTabBar_SetTabIcon(s->tabBar, TabOfPage(s, page), icon);
  return true;
}

std::u16string vxTabControl_GetPageIcon(VX_WIDGET* node, int32_t page) {
  VXTABCONTROL_STATE* s = State(node);
  return (s && page >= 0 && page < s->count) ? s->icons[static_cast<size_t>(page)] : std::u16string();
}

bool vxTabControl_SetFont(VX_WIDGET* node, TTF_Font* font) {
  VXTABCONTROL_STATE* s = State(node);
  if (!s) return false;
  vxTabBar_SetFont(s->tabBar, font);
  return true;
}

TTF_Font* vxTabControl_GetFont(VX_WIDGET* node) {
  VXTABCONTROL_STATE* s = State(node);
  return s ? vxTabBar_GetFont(s->tabBar) : nullptr;
}

TTF_Font* vxTabControl_GetGlyphFont(VX_WIDGET* node) {
  VXTABCONTROL_STATE* s = State(node);
  return s ? s->glyphFont : nullptr;
}

void vxTabControl_SetGlyphFont(VX_WIDGET* node, TTF_Font* font) {
  VXTABCONTROL_STATE* s = State(node);
  if (!s) return;
  s->glyphFont = font;
  vxTabBar_SetGlyphFont(s->tabBar, font);
  vxTabBar_SetIconWidth(s->tabBar, std::max(vxControl_Scale(node, 20), font ? TTF_GetFontHeight(font) : 0));
}

void vxTabControl_SetSelChangeCallback(VX_WIDGET* node, TC_SelChangeCallbackSub cb) {
  if (VXTABCONTROL_STATE* s = State(node)) s->onSelChange = cb;
}
void vxTabControl_SetCloseCallback(VX_WIDGET* node, TC_CloseCallbackSub cb) {
  if (VXTABCONTROL_STATE* s = State(node)) s->onClose = cb;
}

bool vxTabControl_Handler(VX_WIDGET* node, VX_EVENT* e) {
  VXTABCONTROL_STATE* s = State(node);
  if (!s || !e) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      if (e->painter) {
        const VXTHEME_COLORS t = vxWidget_Theme(node);
        vxPaint_FillRectF(e->painter, static_cast<float>(e->painter->OriginX), static_cast<float>(e->painter->OriginY),
                          static_cast<float>(node->width), static_cast<float>(node->height), t.Window);
      }
      return true;
    case VX_EV_RESIZED:
      Layout(s);
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_SCALE:
      Layout(s);
      return true;
    case VX_EV_THEME:
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_KEYDOWN: {
      const int32_t step = PageStep(e);
      return (step != 0 && StepPage(s, step)) || TabFromBar(s, e);
    }
    case VX_EV_DESTROY:
      node->state = nullptr;
      delete s;
      return true;
    default:
      return false;
  }
}

void vxTabControl_InitModule() {
  if (!vxControl_BeginInit(&g_init)) return;
  vxPanel_InitModule();
  vxTabBar_InitModule();
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}
