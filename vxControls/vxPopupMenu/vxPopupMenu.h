// Popup menus: a plain record (VX_MENU) with items, colours, fonts and pixel
// metrics that belongs to a host window. While open it lives in a popup host
// of the menu kind whose one root node draws and drives it. Items may own
// submenus; a choice anywhere in a chain is reported through the root menu's
// command callback, a close without a choice through its dismiss callback.
// At most one root menu is open in the whole program; opening another closes
// it without a report. Item texts are drawn as they stand (no access keys).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vxControls/vxControl/vxControl.h"

struct TTF_Font;
struct VX_MENU;

// Placements of vxPopupMenu_ShowAnchored.
enum : int32_t { VX_MENU_AT_POINT = 0, VX_MENU_BELOW = 1, VX_MENU_RIGHT = 2 };
// Dismiss reasons.
enum : int32_t { VX_MENU_DISMISS_CLOSED = 0, VX_MENU_DISMISS_ESCAPE = 1 };

inline constexpr int32_t kMenuHoverTimerId = 1;
inline constexpr int32_t kMenuHoverDelayMs = 250;

using VX_MENU_COMMAND = void (*)(VX_MENU* menu, int32_t id);
using VX_MENU_DISMISS = void (*)(VX_MENU* menu, int32_t reason);
// Asked first for every key while a chain is open; true consumes it.
using VX_MENU_KEYHOOK = bool (*)(VX_MENU* root, VX_MENU* deepest, int32_t key);

struct VXPOPUPMENU_COLORS {
  uint32_t Back;          // Popup
  uint32_t Text;          // PopupText
  uint32_t HotBack;       // Selected
  uint32_t HotText;       // SelectedText
  uint32_t DisabledText;  // TextDisabled
  uint32_t Border;        // Border
  uint32_t Separator;     // Divider
};

struct PopupMenuItem {
  int32_t id;  // 0: none
  std::u16string text;
  std::u16string shortcut;
  uint8_t separator;
  uint8_t disabled;
  uint8_t checked;
  VX_MENU* submenu;  // owned
  VXRECT rect;       // menu client pixels
};

struct VX_MENU {
  VX_HOST* host;
  int32_t id;
  std::vector<PopupMenuItem> items;
  int32_t count;
  VXPOPUPMENU_COLORS colors;
  uint8_t ownColors;
  TTF_Font* textFont;   // null: the host's default font
  TTF_Font* glyphFont;  // null: the text font
  std::u16string checkGlyph;
  std::u16string submenuGlyph;
  int32_t itemHeight, separatorHeight, lineThickness, checkColumn, arrowColumn, shortcutGap;
  int32_t padX, padY, border;
  float scale;
  uint8_t layoutDirty;
  int32_t width, height;
  int32_t hot;
  uint8_t tracking;
  VX_MENU* parent;
  int32_t parentIndex;
  VX_MENU* openChild;
  VX_HOST* popup;
  VX_WIDGET* node;
  uint8_t closing;
  VX_MENU_COMMAND onCommand;
  VX_MENU_DISMISS onDismiss;
  VX_MENU_KEYHOOK keyHook;
};

VX_MENU* vxPopupMenu_Create(VX_HOST* host, int32_t id);
// Closes it and destroys its submenus; a submenu owned by an item is not destroyed on its own.
void vxPopupMenu_Destroy(VX_MENU* menu);
int32_t vxPopupMenu_AddItem(VX_MENU* menu, int32_t id, std::u16string_view text,
                            std::u16string_view shortcut, bool disabled, bool checked);
int32_t vxPopupMenu_AddSeparator(VX_MENU* menu);
void vxPopupMenu_Clear(VX_MENU* menu);
int32_t vxPopupMenu_GetCount(VX_MENU* menu);
// This menu's own items only; id 0 gives -1.
int32_t vxPopupMenu_IndexOf(VX_MENU* menu, int32_t id);
// Depth first over the submenus; the owning menu in *owner.
int32_t vxPopupMenu_FindItem(VX_MENU* menu, int32_t id, VX_MENU** owner);
bool vxPopupMenu_SetItemText(VX_MENU* menu, int32_t id, std::u16string_view text,
                             std::u16string_view shortcut);
bool vxPopupMenu_EnableItem(VX_MENU* menu, int32_t id, bool enabled);
bool vxPopupMenu_IsItemEnabled(VX_MENU* menu, int32_t id);
bool vxPopupMenu_CheckItem(VX_MENU* menu, int32_t id, bool checked);
// A different previous submenu is destroyed; the item owns the new one.
bool vxPopupMenu_SetItemSubMenu(VX_MENU* menu, int32_t id, VX_MENU* submenu);
VX_MENU* vxPopupMenu_GetItemSubMenu(VX_MENU* menu, int32_t id);

VXPOPUPMENU_COLORS vxPopupMenu_ColorsFromTheme(const VXTHEME_COLORS* theme);
void vxPopupMenu_ApplyTheme(VX_MENU* menu, const VXTHEME_COLORS* theme);
void vxPopupMenu_SetColors(VX_MENU* menu, const VXPOPUPMENU_COLORS* colors);
void vxPopupMenu_SetFonts(VX_MENU* menu, TTF_Font* textFont, TTF_Font* glyphFont);
void vxPopupMenu_SetScale(VX_MENU* menu, float oldScale, float newScale);
void vxPopupMenu_SetCommandCallback(VX_MENU* menu, VX_MENU_COMMAND callback);
void vxPopupMenu_SetDismissCallback(VX_MENU* menu, VX_MENU_DISMISS callback);
void vxPopupMenu_SetKeyHook(VX_MENU* menu, VX_MENU_KEYHOOK hook);

// Anchor in the parent host's client pixels.
bool vxPopupMenu_ShowAnchored(VX_MENU* menu, VX_HOST* parentHost, const VXRECT* anchor,
                              int32_t placement);
bool vxPopupMenu_ShowAt(VX_MENU* menu, int32_t x, int32_t y);
bool vxPopupMenu_ShowAtRect(VX_MENU* menu, const VXRECT* anchor, int32_t placement);
// Closes the menu and its open submenus; no callbacks.
void vxPopupMenu_Close(VX_MENU* menu);
// Closes the whole chain from the menu's root; no callbacks.
void vxPopupMenu_CloseAll(VX_MENU* menu);
bool vxPopupMenu_IsOpen(VX_MENU* menu);
VX_HOST* vxPopupMenu_GetWindow(VX_MENU* menu);
int32_t vxPopupMenu_GetHotItem(VX_MENU* menu);
bool vxPopupMenu_SelectFirst(VX_MENU* menu);
bool vxPopupMenu_GetItemRect(VX_MENU* menu, int32_t index, VXRECT* out);
bool vxPopupMenu_GetSize(VX_MENU* menu, int32_t* width, int32_t* height);
bool vxPopupMenu_Layout(VX_MENU* menu);
// Opens the item's submenu beside it; with highlightFirst its first selectable item is hot.
bool vxPopupMenu_OpenSubMenu(VX_MENU* menu, int32_t index, bool highlightFirst);
void vxPopupMenu_ChooseItem(VX_MENU* menu, int32_t index);
void vxPopupMenu_Dismiss(VX_MENU* menu, int32_t reason, bool notify);
// The program's open root menu, or null.
VX_MENU* vxPopupMenu_OpenRoot();
bool vxPopupMenu_Handler(VX_WIDGET* node, VX_EVENT* event);
void vxPopupMenu_InitModule();
