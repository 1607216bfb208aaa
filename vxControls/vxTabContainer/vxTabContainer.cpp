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

void OnBarSel(VX_WIDGET* bar, int32_t oldTab, int32_t newTab) {
  VXTABCONTROL_STATE* s = FromBar(bar);
  if (!s) return;
  const int32_t oldPage = PageOfTab(s, oldTab), newPage = PageOfTab(s, newTab);
  ShowOnly(s, newPage);
  if (s->onSelChange) s->onSelChange(s->node, oldPage, newPage);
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
