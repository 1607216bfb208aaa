/*
 * Ties a popup menu to an invisible widget that receives context-menu requests and passes the
 * menu's commands on to the program. A request records its source, runs the popup callback and
 * then shows the menu if it has items. A choice comes back with only the menu pointer, so a
 * module-wide registry leads from the menu to its component. Creation fills a registry slot and
 * destruction empties it.
 */
#include "vxControls/vxContextMenu/vxContextMenu.h"

#include <cmath>
#include <vector>

namespace {

bool g_init = false;

// Menus and their components, one pair per live component; a destroyed
// component leaves its slot null for the next one.
struct ContextMenuRegistry {
  // The two vectors run in parallel: index i in both belongs to one component, so they must grow
  // and be cleared together.
  std::vector<VX_MENU*> menus;
  std::vector<VX_WIDGET*> nodes;
};
ContextMenuRegistry g_registry;

VXCONTEXTMENU_STATE* State(VX_WIDGET* node) { return vxWidget_StateOf<VXCONTEXTMENU_STATE>(node, vxContextMenu_Handler); }

void Dispatch(VX_MENU* menu, int32_t id) {
  for (size_t i = 0; i < g_registry.menus.size(); ++i)
    if (g_registry.menus[i] == menu) {
      VXCONTEXTMENU_STATE* s = State(g_registry.nodes[i]);
      if (s && s->onCommand) s->onCommand(s->node, id);
      // Returns straight after the callback, which may create or destroy components and so change
      // the registry.
      return;
    }
}

}  // namespace

VX_WIDGET* vxContextMenu_Create(VX_WIDGET* parent, int32_t id) {
  if (!parent) return nullptr;
  vxContextMenu_InitModule();
  auto* s = new VXCONTEXTMENU_STATE{};
  VX_WIDGET* node = vxWidget_Create(parent, id, vxContextMenu_Handler, s);
  if (!node) {
    delete s;
    return nullptr;
  }
  s->node = node;
  s->menu = vxPopupMenu_Create(node->host, id);
  size_t slot = g_registry.menus.size();
  for (size_t i = 0; i < g_registry.menus.size(); ++i)
    if (!g_registry.menus[i]) {
      slot = i;
      break;
    }
  if (slot == g_registry.menus.size()) {
    g_registry.menus.push_back(nullptr);
    g_registry.nodes.push_back(nullptr);
  }
  g_registry.menus[slot] = s->menu;
  g_registry.nodes[slot] = node;
  vxPopupMenu_SetCommandCallback(s->menu, Dispatch);
  vxWidget_SetVisible(node, false);
  return node;
}

VX_MENU* vxContextMenu_GetMenu(VX_WIDGET* component) {
  VXCONTEXTMENU_STATE* s = State(component);
  return s ? s->menu : nullptr;
}

void vxContextMenu_Attach(VX_WIDGET* component, VX_WIDGET* target) {
  // Stores a plain pointer in the target; the component's destroy event clears such references
  // again.
  if (State(component) && target) target->contextMenu = component;
}

void vxContextMenu_SetCommandCallback(VX_WIDGET* component, CTX_CommandCallbackSub callback) {
  if (VXCONTEXTMENU_STATE* s = State(component)) s->onCommand = callback;
}

void vxContextMenu_SetPopupCallback(VX_WIDGET* component, CTX_PopupCallbackSub callback) {
  if (VXCONTEXTMENU_STATE* s = State(component)) s->onPopup = callback;
}

VX_WIDGET* vxContextMenu_GetSource(VX_WIDGET* component) {
  VXCONTEXTMENU_STATE* s = State(component);
  return s ? s->source : nullptr;
}

bool vxContextMenu_Handler(VX_WIDGET* node, VX_EVENT* e) {
  VXCONTEXTMENU_STATE* s = node ? static_cast<VXCONTEXTMENU_STATE*>(node->state) : nullptr;
  if (!s || !e) return false;
  switch (e->kind) {
    case VX_EV_CONTEXTMENU: {
      const int32_t x = static_cast<int32_t>(std::lround(e->x));
      const int32_t y = static_cast<int32_t>(std::lround(e->y));
      // A disabled component still consumes the request, but neither the source nor the callback
      // is touched.
      if (!vxWidget_IsEnabled(node)) return true;
      // Set before the callback so that vxContextMenu_GetSource already answers inside it.
      s->source = e->other;
      if (s->onPopup) s->onPopup(node, e->other);
      // The popup callback may have destroyed the component.
      if (node->state != s) return true;
      // Counted after the callback, so items it added or removed decide whether anything opens.
      if (vxPopupMenu_GetCount(s->menu) > 0) vxPopupMenu_ShowAt(s->menu, x, y);
      return true;
    }
    case VX_EV_VISIBLE:
      // Keeps the component hidden: whoever shows it has that undone at once.
      if (e->flag) vxWidget_SetVisible(node, false);
      return true;
    case VX_EV_SCALE:
      vxPopupMenu_SetScale(s->menu, e->oldScale, e->newScale);
      return true;
    case VX_EV_THEME: {
      const VXTHEME_COLORS theme = vxWidget_Theme(node);
      vxPopupMenu_ApplyTheme(s->menu, &theme);
      return true;
    }
    case VX_EV_DESTROY:
      // Widgets lose their pointers to this node first, then the registry slot is freed, and only
      // then do the menu and the record go. Clearing the slot compares against s->menu, so it must
      // precede the delete.
      vxWidget_ClearContextMenuRefs(node);
      for (size_t i = 0; i < g_registry.menus.size(); ++i)
        if (g_registry.menus[i] == s->menu) {
          g_registry.menus[i] = nullptr;
          g_registry.nodes[i] = nullptr;
        }
      vxPopupMenu_Destroy(s->menu);
      node->state = nullptr;
      delete s;
      return true;
    default:
      return false;
  }
}

void vxContextMenu_InitModule() {
  // Every creation calls this; the flag lets the body run only when initialisation is due.
  if (!vxControl_BeginInit(&g_init)) return;
  vxPopupMenu_InitModule();
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}
