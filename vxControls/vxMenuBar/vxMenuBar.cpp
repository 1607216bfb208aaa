/*
 * Lays out and paints a row of captions and turns pointer and key events into opening, switching
 * and closing popup menus. Opening a drop-down replaces three callbacks of the popup with hooks,
 * which find their caption again through g_modeBar. The bar has two modes: in menuMode a popup is
 * showing, in keyboardMode the bar itself holds focus and capture. Leaving them goes through
 * Release, which hands the focus back, except when the focus has already moved elsewhere.
 * Rectangles are computed late: changes set layoutDirty, and painting, hit tests and opening run
 * vxMenuBar_Layout first.
 */
#include "vxControls/vxMenuBar/vxMenuBar.h"

#include <SDL3/SDL.h>

#include "vxControls/vxControl/vxBasics.h"
#include "vxControls/vxPaint/vxPaint.h"

namespace {

bool g_init = false;
VXMENUBAR_STATE* g_modeBar = nullptr;  // the bar in menu mode, program-wide

// The order must follow the fields of VXMENUBAR_COLORS, because Slots hands that struct out as an
// array of four uint32_t.
constexpr uint8_t kRoles[4] = {VXROLE_Window, VXROLE_Text, VXROLE_SurfaceHot, VXROLE_TextHot};
// A press on a caption this soon after a click closed its menu counts as part of that click and
// doesn't reopen it.
constexpr uint64_t kReopenDelayMs = 250;

VXMENUBAR_STATE* State(VX_WIDGET* node) { return vxWidget_StateOf<VXMENUBAR_STATE>(node, vxMenuBar_Handler); }

uint32_t* Slots(VXMENUBAR_STATE* s) { return reinterpret_cast<uint32_t*>(&s->colors); }

// Takes a null state and the -1 that hover and open use for "no caption", so callers can pass
// either unchecked.
bool Valid(VXMENUBAR_STATE* s, int32_t i) { return s && i >= 0 && i < s->count; }

// Moves the highlight only; showing or closing the popup is up to the caller. -1 means no caption.
void SetOpen(VXMENUBAR_STATE* s, int32_t open) {
  if (s->open == open) return;
  s->open = open;
  vxWidget_Invalidate(s->node);
}

void CommandHook(VX_MENU* menu, int32_t id);
void DismissHook(VX_MENU* menu, int32_t reason);
bool KeyHook(VX_MENU* root, VX_MENU* deepest, int32_t key);

// Finds the caption a popup belongs to, looking only in the bar in menu mode. Null tells a hook
// that the call comes from a menu whose mode has already ended, and the hooks then do nothing.
MenuBarItem* ModeItem(VX_MENU* menu) {
  if (!g_modeBar || !menu) return nullptr;
  for (MenuBarItem& it : g_modeBar->items)
    if (it.menu == menu) return &it;
  return nullptr;
}

// Ends keyboard mode and gives up the saved focus, handing it back if restore is set. Each flag is
// cleared before the host is called, so a capture-lost or focus-out event raised by that call
// finds the mode already off and doesn't run the same steps again.
void Release(VXMENUBAR_STATE* s, bool restore) {
  VX_WIDGET* node = s->node;
  VX_HOST* host = node->host;
  if (s->keyboardMode) {
    s->keyboardMode = 0;
    if (host && vxHost_Capture(host) == node) vxHost_ReleaseCapture(host);
  }
  if (s->focusSaved) {
    s->focusSaved = 0;
    VX_WIDGET* saved = s->savedFocus;
    s->savedFocus = nullptr;
    // The focus moves only if the bar still has it, so a widget focused in the meantime keeps it.
    // The saved widget may have left the tree since, hence the check before it is used.
    if (restore && host && vxHost_Focus(host) == node)
      vxHost_SetFocus(host, vxControl_InTree(host, saved) ? saved : nullptr);
  }
}

// Resets the bar but closes no popup; a caller that wants it closed runs CloseOpenChain first,
// while open still names the caption.
void LeaveMenuMode(VXMENUBAR_STATE* s) {
  s->menuMode = 0;
  if (g_modeBar == s) g_modeBar = nullptr;
  Release(s, true);
  SetOpen(s, -1);
}

// Leaves menu mode when its drop-down closed behind the bar's back.
void CheckMenuMode(VXMENUBAR_STATE* s) {
  if (!s->menuMode) return;
  if (!Valid(s, s->open) || !vxPopupMenu_IsOpen(s->items[s->open].menu)) LeaveMenuMode(s);
}

void CloseOpenChain(VXMENUBAR_STATE* s) {
  if (Valid(s, s->open) && s->items[s->open].menu) vxPopupMenu_CloseAll(s->items[s->open].menu);
}

// Index of the caption under a point given relative to the bar, or -1.
int32_t HitTest(VXMENUBAR_STATE* s, float x, float y) {
  if (s->layoutDirty) vxMenuBar_Layout(s->node);
  if (!vxControl_Inside(s->node, x, y)) return -1;
  for (int32_t i = 0; i < s->count; ++i)
    if (vxRect_ContainsPoint(&s->items[i].rect, x, y)) return i;
  return -1;
}

// Puts back only those callbacks that are still this bar's hooks; one the program has set since
// the menu opened stays in place.
void RestoreCallbacks(MenuBarItem& it) {
  if (!it.menu) return;
  if (it.menu->onCommand == CommandHook) it.menu->onCommand = it.savedCommand;
  if (it.menu->onDismiss == DismissHook) it.menu->onDismiss = it.savedDismiss;
  if (it.menu->keyHook == KeyHook) it.menu->keyHook = it.savedKeyHook;
  it.savedCommand = nullptr;
  it.savedDismiss = nullptr;
  it.savedKeyHook = nullptr;
}

// The next (dir 1) or previous (-1) caption with a drop-down after the open one, wrapping.
int32_t Neighbour(VXMENUBAR_STATE* s, int32_t dir) {
  if (s->count == 0) return -1;
  int32_t i = s->open;
  for (int32_t n = 0; n < s->count; ++n) {
    // With 4 captions, forward from 3 gives (3 + 1 + 4) % 4 = 0 and back from 0 gives (0 - 1 + 4)
    // % 4 = 3; adding the count keeps the remainder from going negative. With none open the search
    // starts at the first or last caption. It ends on the open caption itself when no other has a
    // menu.
    i = i < 0 ? (dir > 0 ? 0 : s->count - 1) : (i + dir + s->count) % s->count;
    if (s->items[i].menu) return i;
  }
  return -1;
}

// Ends menu mode before anyone hears of the choice, so handlers run with the focus given back and
// may open a menu themselves. The bar and the saved callback are read first, since LeaveMenuMode
// clears g_modeBar. The menu's own callback runs before the bar's.
void CommandHook(VX_MENU* menu, int32_t id) {
  MenuBarItem* it = ModeItem(menu);
  if (!it) return;
  VXMENUBAR_STATE* s = g_modeBar;
  VX_MENU_COMMAND saved = it->savedCommand;
  LeaveMenuMode(s);
  if (saved) saved(menu, id);
  if (s->onCommand) s->onCommand(s->node, id);
}

// Settles what follows a closed drop-down: a pointer-opened menu left by Escape resets the bar, a
// keyboard-opened one turns into keyboard mode, and any other reason resets the bar and notes the
// time for ButtonDown. The open index survives only in the second case, so the arrow keys go on
// from the same caption.
void DismissHook(VX_MENU* menu, int32_t reason) {
  MenuBarItem* it = ModeItem(menu);
  if (!it) return;
  VXMENUBAR_STATE* s = g_modeBar;
  VX_MENU_DISMISS saved = it->savedDismiss;
  s->menuMode = 0;
  g_modeBar = nullptr;
  VX_HOST* host = s->node->host;
  // Escape steps back to the captions only for a walk that began from the
  // keyboard; a menu the pointer opened closes at once and gives the focus
  // back, so the next key reaches the window again.
  if (reason == VX_MENU_DISMISS_ESCAPE && !s->openedByKeyboard) {
    Release(s, true);
    SetOpen(s, -1);
    // The click on the caption drew the keys from another of the program's
    // windows (a floating panel): the menu let go, they go back there.
    if (VX_HOST* back = host ? vxHost_KeysCameFrom(host, s->openPress) : nullptr) SDL_RaiseWindow(back->window);
  } else if (reason == VX_MENU_DISMISS_ESCAPE) {
    if (!s->keyboardMode) {
      s->keyboardMode = 1;
      // The focus is saved once per walk. After Escape, Down and Escape again the bar itself has
      // the focus, and saving that would lose the widget to return to.
      if (!s->focusSaved) {
        s->savedFocus = vxHost_Focus(host);
        s->focusSaved = 1;
      }
    }
    vxHost_SetFocus(host, s->node);
    // With the capture, a press outside the bar also arrives here, and ButtonDown can end the mode
    // and pass it on.
    vxWidget_SetCapture(s->node);
  } else {
    s->dismissedByClick = 1;
    s->dismissTime = vxHost_Ticks();
    Release(s, true);
    SetOpen(s, -1);
  }
  vxWidget_Invalidate(s->node);
  if (saved) saved(menu, reason);
}

// Right moves to the next caption unless the highlighted row has an enabled submenu, which the
// popup should open instead. Left moves back only from the top-level menu, since inside a submenu
// it belongs to the popup. Other keys go to the hook the menu had before.
bool KeyHook(VX_MENU* root, VX_MENU* deepest, int32_t key) {
  MenuBarItem* it = ModeItem(root);
  if (!it) return false;
  VXMENUBAR_STATE* s = g_modeBar;
  if (key == SDLK_RIGHT) {
    const int32_t h = deepest ? deepest->hot : -1;
    const bool opens = deepest && h >= 0 && h < deepest->count && deepest->items[h].submenu &&
                       !deepest->items[h].disabled;
    if (!opens) {
      const int32_t n = Neighbour(s, 1);
      if (n >= 0) vxMenuBar_OpenDropDown(s->node, n, true);
      return true;
    }
  } else if (key == SDLK_LEFT && deepest == root) {
    const int32_t n = Neighbour(s, -1);
    if (n >= 0) vxMenuBar_OpenDropDown(s->node, n, true);
    return true;
  }
  return it->savedKeyHook ? it->savedKeyHook(root, deepest, key) : false;
}

void Paint(VXMENUBAR_STATE* s, VX_PAINT* p) {
  // The popup may have closed without DismissHook running; checking first keeps a stale caption
  // from being drawn as open.
  CheckMenuMode(s);
  if (s->layoutDirty) vxMenuBar_Layout(s->node);
  VX_WIDGET* node = s->node;
  const VXRECT all{0, 0, node->width, node->height};
  vxPaint_SetFillColor(p, s->colors.BackColor);
  vxPaint_FillRect(p, &all);
  TTF_Font* font = vxControl_Font(node, s->font);
  for (int32_t i = 0; i < s->count; ++i) {
    const MenuBarItem& it = s->items[i];
    VXMENUBAR_PAINTINFO info{node, i, p, it.rect, i == s->hover, i == s->open, it.caption};
    // A paint callback takes over the caption completely: neither its background nor its text is
    // drawn here.
    if (s->onPaintItem) {
      s->onPaintItem(&info);
      continue;
    }
    const bool lit = info.hot || info.open;
    vxPaint_SetFillColor(p, lit ? s->colors.BackColorHot : s->colors.BackColor);
    vxPaint_FillRect(p, &it.rect);
    if (!font) continue;
    vxPaint_SetFont(p, font);
    vxPaint_SetTextColor(p, lit ? s->colors.ForeColorHot : s->colors.ForeColor);
    vxPaint_DrawText(p, it.caption, &it.rect, VX_TEXT_CENTER);
  }
}

// Ends keyboard mode, then delivers the press to the widget it was aimed at. The point goes from
// the bar to the window and on to the target: with the bar at left 10 and the target at left 150,
// x 200 becomes 210 and then 60.
void ForwardClick(VXMENUBAR_STATE* s, VX_EVENT* e) {
  Release(s, true);
  SetOpen(s, -1);
  VX_WIDGET* node = s->node;
  VXRECT w;
  vxWidget_WindowRect(node, &w);
  const float wx = e->x + static_cast<float>(w.left), wy = e->y + static_cast<float>(w.top);
  VX_WIDGET* target = vxHost_HitTest(node->host, wx, wy);
  // Sending to the bar itself would bring the same press back here.
  if (!target || target == node || !vxWidget_IsEnabled(target)) return;
  VXRECT t;
  vxWidget_WindowRect(target, &t);
  VX_EVENT copy = *e;
  copy.x = wx - static_cast<float>(t.left);
  copy.y = wy - static_cast<float>(t.top);
  vxWidget_Send(target, &copy);
}

void ButtonDown(VXMENUBAR_STATE* s, VX_EVENT* e) {
  CheckMenuMode(s);
  const int32_t hit = HitTest(s, e->x, e->y);
  if (s->keyboardMode && !vxControl_Inside(s->node, e->x, e->y)) {
    ForwardClick(s, e);
    return;
  }
  // The right and middle buttons can end keyboard mode above, but never open, close or choose
  // anything.
  if (e->kind != VX_EV_LBUTTONDOWN) return;
  const bool hasMenu = Valid(s, hit) && s->items[hit].menu;
  // The last menu was closed by a click, perhaps this very press. 100 ms later it is swallowed, so
  // clicking an open caption just closes it; 400 ms later it is a new click and opens the menu.
  if (s->dismissedByClick) {
    s->dismissedByClick = 0;
    if (s->menuMode) {
      CloseOpenChain(s);
      LeaveMenuMode(s);
    } else if (hasMenu && vxHost_Ticks() - s->dismissTime > kReopenDelayMs) {
      vxMenuBar_OpenDropDown(s->node, hit, false);
    }
    return;
  }
  if (s->menuMode) {
    CloseOpenChain(s);
    LeaveMenuMode(s);
  } else if (hasMenu) {
    vxMenuBar_OpenDropDown(s->node, hit, false);
  } else if (Valid(s, hit) && s->onCommand) {
    // A caption without a drop-down is a command of its own (a form's Help
    // entry with a handler): the click chooses it, and a bar that held the
    // keys after Escape gives them back first, as a choice in a menu does.
    LeaveMenuMode(s);
    s->onCommand(s->node, s->items[hit].id);
  }
}

// Acts only in keyboard mode. Unlike Neighbour, Left and Right also stop at captions without a
// drop-down; on those Down and Enter open nothing, but the key still counts as used.
bool KeyDown(VXMENUBAR_STATE* s, int32_t key) {
  if (!s->keyboardMode) return false;
  switch (key) {
    case SDLK_RIGHT:
      if (s->count > 0) SetOpen(s, (s->open + 1) % s->count);
      return true;
    case SDLK_LEFT:
      // Both 0 and -1 (nothing lit) wrap to the last caption.
      if (s->count > 0) SetOpen(s, s->open <= 0 ? s->count - 1 : s->open - 1);
      return true;
    case SDLK_DOWN:
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      vxMenuBar_OpenDropDown(s->node, s->open, true);
      return true;
    case SDLK_ESCAPE:
      LeaveMenuMode(s);
      return true;
    default:
      return false;
  }
}

}  // namespace

VXMENUBAR_COLORS vxMenuBar_ThemeColors(const VXTHEME_COLORS* theme) {
  VXMENUBAR_COLORS c{};
  vxControl_FillColors(theme, kRoles, 4, reinterpret_cast<uint32_t*>(&c));
  return c;
}

VX_WIDGET* vxMenuBar_Create(VX_WIDGET* parent, int32_t id) {
  if (!parent) return nullptr;
  vxMenuBar_InitModule();
  // The braces zero every field, so only those that start at something else are set below.
  auto* s = new VXMENUBAR_STATE{};
  s->id = id;
  s->items.reserve(8);
  s->hover = -1;
  s->open = -1;
  s->layoutDirty = 1;
  s->padding = parent->host ? vxHost_Scale(parent->host, 6) : 6;
  VX_WIDGET* node = vxWidget_Create(parent, id, vxMenuBar_Handler, s);
  if (!node) {
    // Without a node no destroy event will come to free the state.
    delete s;
    return nullptr;
  }
  s->node = node;
  vxControl_CreateColors(node, kRoles, 4, Slots(s), "MenuBar");
  return node;
}

int32_t vxMenuBar_AddItem(VX_WIDGET* bar, std::u16string_view caption, int32_t id) {
  VXMENUBAR_STATE* s = State(bar);
  if (!s) return -1;
  // Growing moves the items, so a MenuBarItem pointer must not be kept across an added caption.
  if (s->items.size() == s->items.capacity()) s->items.reserve(s->items.size() * 2);
  MenuBarItem it{};
  it.id = id;
  it.caption = caption;
  s->items.push_back(std::move(it));
  s->count = static_cast<int32_t>(s->items.size());
  s->layoutDirty = 1;
  vxWidget_Invalidate(bar);
  return s->count - 1;
}

bool vxMenuBar_SetDropDown(VX_WIDGET* bar, int32_t index, VX_MENU* menu) {
  VXMENUBAR_STATE* s = State(bar);
  if (!Valid(s, index)) return false;
  MenuBarItem& it = s->items[index];
  if (it.menu && it.menu != menu) {
    // Menu mode ends before the old popup closes, so a dismissal it reports finds no caption
    // through ModeItem and leaves the bar alone.
    if (s->menuMode && s->open == index) LeaveMenuMode(s);
    VX_MENU* old = it.menu;
    vxPopupMenu_CloseAll(old);
    // A menu that is only detached goes back to the program with its own callbacks.
    RestoreCallbacks(it);
    it.menu = nullptr;
    if (menu) vxPopupMenu_Destroy(old);
  }
  it.menu = menu;
  it.savedCommand = nullptr;
  it.savedDismiss = nullptr;
  it.savedKeyHook = nullptr;
  return true;
}

int32_t vxMenuBar_GetCount(VX_WIDGET* bar) {
  VXMENUBAR_STATE* s = State(bar);
  return s ? s->count : 0;
}

std::u16string vxMenuBar_GetItemText(VX_WIDGET* bar, int32_t index) {
  VXMENUBAR_STATE* s = State(bar);
  return Valid(s, index) ? s->items[index].caption : std::u16string();
}

bool vxMenuBar_SetItemText(VX_WIDGET* bar, int32_t index, std::u16string_view caption) {
  VXMENUBAR_STATE* s = State(bar);
  if (!Valid(s, index)) return false;
  s->items[index].caption = caption;
  s->layoutDirty = 1;
  vxWidget_Invalidate(bar);
  return true;
}

VX_MENU* vxMenuBar_GetItemMenu(VX_WIDGET* bar, int32_t index) {
  VXMENUBAR_STATE* s = State(bar);
  return Valid(s, index) ? s->items[index].menu : nullptr;
}

bool vxMenuBar_GetItemRect(VX_WIDGET* bar, int32_t index, VXRECT* out) {
  // Cleared first, so a failed call leaves an empty rectangle.
  if (out) vxRect_Clear(out);
  VXMENUBAR_STATE* s = State(bar);
  if (!Valid(s, index)) return false;
  if (s->layoutDirty) vxMenuBar_Layout(bar);
  if (out) *out = s->items[index].rect;
  return true;
}

int32_t vxMenuBar_GetPadding(VX_WIDGET* bar) {
  VXMENUBAR_STATE* s = State(bar);
  return s ? s->padding : 0;
}

void vxMenuBar_SetPadding(VX_WIDGET* bar, int32_t pixels) {
  VXMENUBAR_STATE* s = State(bar);
  if (!s) return;
  s->padding = pixels < 0 ? 0 : pixels;
  s->layoutDirty = 1;
  vxWidget_Invalidate(bar);
}

void vxMenuBar_SetFont(VX_WIDGET* bar, TTF_Font* font) {
  VXMENUBAR_STATE* s = State(bar);
  if (!vxBasics_StoreFont(s, font)) return;
  s->layoutDirty = 1;
  vxWidget_Invalidate(bar);
}
TTF_Font* vxMenuBar_GetFont(VX_WIDGET* bar) {
  if (const auto* s = State(bar)) return s->font;
  return nullptr;
}

void vxMenuBar_ApplyFont(VX_WIDGET* bar, TTF_Font* font) {
  // Null is ignored here, whereas vxMenuBar_SetFont passes it on.
  if (font) vxMenuBar_SetFont(bar, font);
}

void vxMenuBar_GetColors(VX_WIDGET* bar, VXMENUBAR_COLORS* out) { vxBasics_GetColors(State(bar), out); }

void vxMenuBar_SetCommandCallback(VX_WIDGET* bar, MNB_CommandCallbackSub cb) {
  if (VXMENUBAR_STATE* s = State(bar)) s->onCommand = cb;
}
void vxMenuBar_SetInitPopupCallback(VX_WIDGET* bar, MNB_InitPopupCallbackSub cb) {
  if (VXMENUBAR_STATE* s = State(bar)) s->onInitPopup = cb;
}
void vxMenuBar_SetPaintItemCallback(VX_WIDGET* bar, MNB_PaintItemCallbackSub cb) {
  if (VXMENUBAR_STATE* s = State(bar)) s->onPaintItem = cb;
}

void vxMenuBar_CloseMenu(VX_WIDGET* bar) {
  VXMENUBAR_STATE* s = State(bar);
  if (!s || !s->menuMode) return;
  CloseOpenChain(s);
  LeaveMenuMode(s);
}

// Asks the popup too, so the call itself may end a menu mode whose popup has gone.
bool vxMenuBar_IsMenuOpen(VX_WIDGET* bar) {
  VXMENUBAR_STATE* s = State(bar);
  if (!s || !s->menuMode) return false;
  CheckMenuMode(s);
  return s->menuMode != 0;
}

bool vxMenuBar_IsKeyboardMode(VX_WIDGET* bar) {
  VXMENUBAR_STATE* s = State(bar);
  return s && s->keyboardMode;
}

// Also gives the lit caption in keyboard mode, so an index of 0 or more doesn't prove that a popup
// is showing.
int32_t vxMenuBar_GetOpenIndex(VX_WIDGET* bar) {
  VXMENUBAR_STATE* s = State(bar);
  return s ? s->open : -1;
}

// Places the captions side by side over the bar's full height. With padding 6, a text 40 wide
// makes a caption of 52, and the next starts at x 52. Without a height the dirty flag is set
// again, which is how callers see that the rectangles can't be used yet.
bool vxMenuBar_Layout(VX_WIDGET* bar) {
  VXMENUBAR_STATE* s = State(bar);
  if (!s) return false;
  s->layoutDirty = 0;
  if (s->count == 0) return true;
  if (bar->height <= 0) {
    s->layoutDirty = 1;
    return false;
  }
  TTF_Font* font = vxControl_Font(bar, s->font);
  int32_t x = 0;
  for (MenuBarItem& it : s->items) {
    it.width = vxFont_UTextWidth(font, it.caption) + 2 * s->padding;
    vxRect_Set(&it.rect, x, 0, x + it.width, bar->height);
    x += it.width;
  }
  return true;
}

// Shows a caption's popup and hooks its callbacks; also used to switch from one open menu to
// another. The steps depend on their order: keyboardMode is read before it is cleared, and the
// mode is set only once the popup is up.
bool vxMenuBar_OpenDropDown(VX_WIDGET* bar, int32_t index, bool highlightFirst) {
  VXMENUBAR_STATE* s = State(bar);
  if (!Valid(s, index) || !s->items[index].menu) return false;
  if (s->layoutDirty) vxMenuBar_Layout(bar);
  if (s->layoutDirty) return false;
  // Noted only when menu mode begins; moving on to another caption keeps how the walk started,
  // which decides what Escape does.
  if (!s->menuMode) {
    s->openedByKeyboard = highlightFirst || s->keyboardMode ? 1 : 0;
    s->openPress = vxHost_PressSerial();
  }
  if (s->keyboardMode) {
    // focusSaved stays set, so the widget focused before keyboard mode still gets the focus back
    // in the end.
    s->keyboardMode = 0;
    if (vxHost_Capture(bar->host) == bar) vxHost_ReleaseCapture(bar->host);
  }
  MenuBarItem* it = &s->items[index];
  if (s->onInitPopup) s->onInitPopup(bar, index, it->menu);
  // The callback may have changed the bar or its menu, so everything is looked up again, including
  // the item's address.
  if (!State(bar) || !Valid(s, index) || !s->items[index].menu) return false;
  it = &s->items[index];
  VX_MENU* menu = it->menu;
  // On a second opening the hooks are already in place. Saving them as the menu's own callbacks
  // would make KeyHook call itself without end.
  if (menu->onCommand != CommandHook) it->savedCommand = menu->onCommand;
  if (menu->onDismiss != DismissHook) it->savedDismiss = menu->onDismiss;
  if (menu->keyHook != KeyHook) it->savedKeyHook = menu->keyHook;
  menu->onCommand = CommandHook;
  menu->onDismiss = DismissHook;
  menu->keyHook = KeyHook;
  if (g_modeBar && g_modeBar != s) LeaveMenuMode(g_modeBar);
  VXRECT w, anchor = it->rect;
  vxWidget_WindowRect(bar, &w);
  vxRect_Offset(&anchor, w.left, w.top);
  if (vxPopupMenu_ShowAtRect(menu, &anchor, VX_MENU_BELOW)) {
    // Set after showing: if the new popup dismisses the previous one, DismissHook clears menuMode,
    // g_modeBar and open, and these lines put them right.
    if (highlightFirst) vxPopupMenu_SelectFirst(menu);
    SetOpen(s, index);
    s->menuMode = 1;
    g_modeBar = s;
    return true;
  }
  LeaveMenuMode(s);
  return false;
}

bool vxMenuBar_Handler(VX_WIDGET* node, VX_EVENT* e) {
  VXMENUBAR_STATE* s = State(node);
  if (!s || !e) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      if (e->painter) Paint(s, e->painter);
      return true;
    case VX_EV_MOUSEMOVE: {
      CheckMenuMode(s);
      // Once the pointer has moved, the next press is a new click and not the tail of the one that
      // closed the menu.
      s->dismissedByClick = 0;
      const int32_t hit = HitTest(s, e->x, e->y);
      if (hit != s->hover) {
        s->hover = hit;
        vxWidget_Invalidate(node);
      }
      if (s->menuMode && Valid(s, hit) && hit != s->open && s->items[hit].menu)
        vxMenuBar_OpenDropDown(node, hit, false);
      return true;
    }
    case VX_EV_LEAVE:
      s->hover = -1;
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_LBUTTONDOWN:
    case VX_EV_RBUTTONDOWN:
    case VX_EV_MBUTTONDOWN:
      ButtonDown(s, e);
      return true;
    case VX_EV_CAPTURELOST:
      if (s->keyboardMode) {
        Release(s, true);
        SetOpen(s, -1);
      }
      return true;
    case VX_EV_FOCUSOUT:
      // The focus has already gone to another widget, so the saved one is dropped instead of
      // restored. The flag is cleared before the capture is released, which turns a resulting
      // capture-lost event into a no-op.
      if (s->keyboardMode) {
        s->menuMode = 0;
        if (g_modeBar == s) g_modeBar = nullptr;
        s->keyboardMode = 0;
        s->focusSaved = 0;
        s->savedFocus = nullptr;
        if (vxHost_Capture(node->host) == node) vxHost_ReleaseCapture(node->host);
        SetOpen(s, -1);
      }
      return true;
    case VX_EV_KEYDOWN:
      return KeyDown(s, e->key);
    case VX_EV_RESIZED:
      s->layoutDirty = 1;
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_SCALE:
      if (vxControl_ScaleUsable(e)) {
        // Rescales the current value, so a padding set by the program keeps its proportion.
        s->padding = vxControl_Rescale(s->padding, e->oldScale, e->newScale);
        s->layoutDirty = 1;
        vxWidget_Invalidate(node);
      }
      return true;
    case VX_EV_THEME: {
      const VXTHEME_COLORS theme = vxWidget_Theme(node);
      vxControl_ThemeColors(node, &theme, kRoles, 4, Slots(s), "MenuBar");
      vxWidget_Invalidate(node);
      return true;
    }
    case VX_EV_DESTROY:
      if (g_modeBar == s) g_modeBar = nullptr;
      for (MenuBarItem& it : s->items)
        if (it.menu) {
          VX_MENU* m = it.menu;
          // Unlinked before it is destroyed, so a callback from the dying popup can't be matched
          // to this caption.
          it.menu = nullptr;
          vxPopupMenu_Destroy(m);
        }
      // From here on State finds nothing for this node.
      node->state = nullptr;
      delete s;
      return true;
    default:
      return false;
  }
}

void vxMenuBar_InitModule() {
  if (!vxControl_BeginInit(&g_init)) return;
  vxPopupMenu_InitModule();
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}
