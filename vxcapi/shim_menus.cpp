// Popup menus, the menu bar's drop-downs and the popup menu control's menu
// (vxPopupMenu.h, vxMenuBar_more.h, vxContextMenu_more.h).
//
// A menu is a plain record of the toolkit with no destroy notice of its own:
// it dies with what owns it (a menu bar item's drop-down, another menu's
// item, a popup menu control) or when an owner replaces it. So the library
// keeps a table of the menus it has handed out, each with its owner, and
// drops a menu and everything below it from the table before the toolkit
// can free it: when its owning widget is destroyed or when it is replaced.
// Every menu handle that comes in is looked up there first. A menu nobody
// owns yet is the library's; it is never freed, so its handle stays good.
// A menu a callback hands the program that the program was not given before
// (a toolbar's drop-down, which the toolbar makes) is entered for that call
// only, as its owner's: afterwards it and the menus hung on it leave the
// table again, since the library cannot tell when the toolkit frees them.
#include <unordered_map>
#include <vector>

#include "vxControls/vxContextMenu/vxContextMenu.h"
#include "vxControls/vxMenuBar/vxMenuBar.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"
#include "vxControls/vxToolbar/vxToolbar.h"
#include "vxcapi/shim_events.h"

namespace capi {
#include "vxcapi/vxContextMenu_more.h"
#include "vxcapi/vxMenuBar_more.h"
#include "vxcapi/vxPopupMenu.h"
#include "vxcapi/vxToolbar_more.h"
}  // namespace capi

using namespace vxcapi;

namespace {

// Who owns a menu: a widget, another menu, or nobody yet (both null).
struct Owner {
  ::VX_WIDGET* widget = nullptr;
  ::VX_MENU* menu = nullptr;
};

std::unordered_map<::VX_MENU*, Owner>& Menus() {
  static std::unordered_map<::VX_MENU*, Owner> table;
  return table;
}

// The programs' Command handlers of menus, by menu, with the widget the menu
// belonged to when the handler was set. A handler goes with its menu, except
// that one set on a menu lent to a callback (a toolbar drop-down's, which
// the toolbar keeps) stays until that widget goes: the choice comes after
// the call.
struct CommandRow {
  capi::PM_CommandCallbackSub proc = nullptr;
  ::VX_WIDGET* widget = nullptr;
};

std::unordered_map<::VX_MENU*, CommandRow>& Commands() {
  static std::unordered_map<::VX_MENU*, CommandRow> table;
  return table;
}

// Drops the menus matching `owned` and, in turn, every menu they own, with
// their Command handlers unless `keepCommands`.
template <class Pred>
void DropWhere(Pred owned, bool keepCommands = false) {
  std::vector<::VX_MENU*> gone;
  for (auto& [m, o] : Menus())
    if (owned(m, o)) gone.push_back(m);
  while (!gone.empty()) {
    ::VX_MENU* m = gone.back();
    gone.pop_back();
    if (!Menus().erase(m)) continue;
    if (!keepCommands) Commands().erase(m);
    for (auto& [c, o] : Menus())
      if (o.menu == m) gone.push_back(c);
  }
}

void DropMenu(::VX_MENU* menu, bool keepCommands = false) {
  DropWhere([menu](::VX_MENU* m, const Owner&) { return m == menu; }, keepCommands);
}

void WidgetGone(::VX_WIDGET* widget) {
  DropWhere([widget](::VX_MENU*, const Owner& o) { return o.widget == widget; });
  std::erase_if(Commands(), [widget](const auto& row) { return row.second.widget == widget; });
}

// The widget a menu belongs to, through the menus it hangs on; null for
// none yet.
::VX_WIDGET* WidgetOf(::VX_MENU* menu) {
  for (::VX_MENU* m = menu; m;) {
    auto it = Menus().find(m);
    if (it == Menus().end()) return nullptr;
    if (it->second.widget) return it->second.widget;
    m = it->second.menu;
  }
  return nullptr;
}

::VX_MENU* M(capi::VX_MENU* handle) {
  auto* m = reinterpret_cast<::VX_MENU*>(handle);
  return m && Menus().count(m) ? m : nullptr;
}

capi::VX_MENU* Give(::VX_MENU* menu, Owner owner) {
  if (!menu) return nullptr;
  OnWidgetForgotten(WidgetGone);
  Menus().emplace(menu, owner);
  return reinterpret_cast<capi::VX_MENU*>(menu);
}

// A menu that may be given to a new owner: live and nobody's yet.
bool Free(::VX_MENU* menu) {
  auto it = Menus().find(menu);
  return it != Menus().end() && !it->second.widget && !it->second.menu;
}

// True when `menu` is `ancestor` or lies below it.
bool Below(::VX_MENU* menu, ::VX_MENU* ancestor) {
  for (::VX_MENU* m = menu; m;) {
    if (m == ancestor) return true;
    auto it = Menus().find(m);
    m = it == Menus().end() ? nullptr : it->second.menu;
  }
  return false;
}

// A menu handed to a callback, as the program's handle for the call.
class LentMenu {
 public:
  LentMenu(::VX_MENU* menu, ::VX_WIDGET* owner) : menu_(menu) {
    if (!menu || Menus().count(menu)) return;
    OnWidgetForgotten(WidgetGone);
    Menus().emplace(menu, Owner{owner, nullptr});
    lent_ = true;
  }
  ~LentMenu() {
    if (lent_) DropMenu(menu_, true);
  }
  LentMenu(const LentMenu&) = delete;
  LentMenu& operator=(const LentMenu&) = delete;
  capi::VX_MENU* Handle() const { return reinterpret_cast<capi::VX_MENU*>(menu_); }

 private:
  ::VX_MENU* menu_;
  bool lent_ = false;
};

void InitPopup(::VX_WIDGET* bar, int32_t index, ::VX_MENU* menu) {
  auto& table = Handlers<&::vxMenuBar_SetInitPopupCallback, capi::MB_InitPopupCallbackSub>();
  auto it = table.find(bar);
  if (it == table.end()) return;
  LentMenu lent(menu, bar);
  ProgramCall guard;
  it->second(H(bar), index, lent.Handle());
}

void MenuCommand(::VX_MENU* menu, int32_t id) {
  auto it = Commands().find(menu);
  if (it == Commands().end()) return;
  ProgramCall guard;
  it->second.proc(reinterpret_cast<capi::VX_MENU*>(menu), id);
}

void DropDown(::VX_WIDGET* toolbar, int32_t index, ::VX_MENU* menu, bool open) {
  auto& table = Handlers<&::vxToolbar_SetDropDownCallback, capi::TBR_DropDownCallbackSub>();
  auto it = table.find(toolbar);
  if (it == table.end()) return;
  LentMenu lent(menu, toolbar);
  ProgramCall guard;
  it->second(H(toolbar), index, lent.Handle(), R(open));
}

}  // namespace

namespace capi {

void vxMenuBar_SetInitPopupCallback(VX_WIDGET* bar, MB_InitPopupCallbackSub callback) {
  Install<&::vxMenuBar_SetInitPopupCallback>(W(bar), callback, InitPopup);
}

void vxToolbar_SetDropDownCallback(VX_WIDGET* toolbar, TBR_DropDownCallbackSub callback) {
  Install<&::vxToolbar_SetDropDownCallback>(W(toolbar), callback, DropDown);
}

VX_MENU* vxPopupMenu_Create(VX_HOST* host, int32_t id) {
  ::VX_HOST* h = Host(host);
  if (!h) return nullptr;
  return Give(::vxPopupMenu_Create(h, id), Owner{});
}
int32_t vxPopupMenu_AddItem(VX_MENU* menu, int32_t id, const VXSTRING* text, const VXSTRING* shortcut,
                            VXBOOL disabled, VXBOOL checked) {
  ::VX_MENU* m = M(menu);
  if (!m) return -1;
  return ::vxPopupMenu_AddItem(m, id, In(text), In(shortcut), B(disabled), B(checked));
}
void vxPopupMenu_SetCommandCallback(VX_MENU* menu, PM_CommandCallbackSub callback) {
  ::VX_MENU* m = M(menu);
  if (!m) return;
  if (callback) Commands()[m] = CommandRow{callback, WidgetOf(m)};
  else Commands().erase(m);
  ::vxPopupMenu_SetCommandCallback(m, callback ? MenuCommand : nullptr);
}
int32_t vxPopupMenu_AddSeparator(VX_MENU* menu) {
  ::VX_MENU* m = M(menu);
  return m ? ::vxPopupMenu_AddSeparator(m) : -1;
}
int32_t vxPopupMenu_GetCount(VX_MENU* menu) {
  ::VX_MENU* m = M(menu);
  return m ? ::vxPopupMenu_GetCount(m) : 0;
}
VXBOOL vxPopupMenu_SetItemSubMenu(VX_MENU* menu, int32_t id, VX_MENU* submenu) {
  ::VX_MENU* m = M(menu);
  ::VX_MENU* sub = M(submenu);
  // A menu owned elsewhere would be freed twice; one of its own would loop.
  if (!m || !sub || !Free(sub) || Below(m, sub)) return R(false);
  ::VX_MENU* holder = nullptr;
  // The item may sit in a submenu of `menu`: the submenu dies with that one.
  if (::vxPopupMenu_FindItem(m, id, &holder) < 0 || !M(reinterpret_cast<capi::VX_MENU*>(holder))) return R(false);
  ::VX_MENU* old = ::vxPopupMenu_GetItemSubMenu(m, id);
  if (old && old != sub) DropMenu(old);  // the toolkit destroys the one replaced
  if (!::vxPopupMenu_SetItemSubMenu(m, id, sub)) return R(false);
  Menus()[sub] = Owner{nullptr, holder};
  return R(true);
}

int32_t vxMenuBar_AddItem(VX_WIDGET* bar, const VXSTRING* caption, int32_t id) {
  ::VX_WIDGET* w = W(bar);
  return w ? ::vxMenuBar_AddItem(w, In(caption), id) : -1;
}
VXBOOL vxMenuBar_SetDropDown(VX_WIDGET* bar, int32_t index, VX_MENU* menu) {
  ::VX_WIDGET* w = W(bar);
  ::VX_MENU* m = M(menu);
  if (!w || !m || !Free(m) || index < 0 || index >= ::vxMenuBar_GetCount(w)) return R(false);
  ::VX_MENU* old = ::vxMenuBar_GetItemMenu(w, index);
  if (old && old != m) DropMenu(old);  // the bar destroys the one replaced
  if (!::vxMenuBar_SetDropDown(w, index, m)) return R(false);
  Menus()[m] = Owner{w, nullptr};
  return R(true);
}

VX_MENU* vxMenuBar_GetItemMenu(VX_WIDGET* bar, int32_t index) {
  ::VX_WIDGET* w = W(bar);
  ::VX_MENU* m = w ? ::vxMenuBar_GetItemMenu(w, index) : nullptr;
  if (!m) return nullptr;
  if (Menus().count(m)) return reinterpret_cast<VX_MENU*>(m);
  return Give(m, Owner{w, nullptr});
}

VX_MENU* vxContextMenu_GetMenu(VX_WIDGET* component) {
  ::VX_WIDGET* w = W(component);
  if (!w) return nullptr;
  ::VX_MENU* m = ::vxContextMenu_GetMenu(w);
  if (!m) return nullptr;
  auto it = Menus().find(m);
  if (it != Menus().end()) return reinterpret_cast<VX_MENU*>(m);
  return Give(m, Owner{w, nullptr});
}

}  // namespace capi
