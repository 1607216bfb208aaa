// MenuBar: a row of captions, each of which may carry a drop-down popup menu
// (owned by the caption). While a drop-down is open the bar is in menu mode:
// the pointer over another caption switches menus, Left and Right in the
// open menu move to the neighbouring captions, and a choice reaches the
// bar's command callback. Escape in a drop-down leaves the bar in keyboard
// mode, holding the focus and the capture with the caption highlighted.
// Captions are drawn as they stand (no access keys). Type name: "MenuBar".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vxControls/vxPopupMenu/vxPopupMenu.h"

struct TTF_Font;
struct VX_PAINT;

struct VXMENUBAR_COLORS {
  uint32_t BackColor;     // Window
  uint32_t ForeColor;     // Text
  uint32_t BackColorHot;  // SurfaceHot
  uint32_t ForeColorHot;  // TextHot
};

struct VXMENUBAR_PAINTINFO {
  VX_WIDGET* hMenuBar;
  int32_t index;
  VX_PAINT* painter;
  VXRECT rect;
  bool hot;
  bool open;
  std::u16string text;
};

using MNB_CommandCallbackSub = void (*)(VX_WIDGET* bar, int32_t id);
using MNB_InitPopupCallbackSub = void (*)(VX_WIDGET* bar, int32_t index, VX_MENU* menu);
using MNB_PaintItemCallbackSub = void (*)(VXMENUBAR_PAINTINFO* info);

struct MenuBarItem {
  int32_t id;
  std::u16string caption;
  VX_MENU* menu;  // owned
  VX_MENU_COMMAND savedCommand;
  VX_MENU_DISMISS savedDismiss;
  VX_MENU_KEYHOOK savedKeyHook;
  int32_t width;
  VXRECT rect;
};

struct VXMENUBAR_STATE {
  VX_WIDGET* node;
  int32_t id;
  std::vector<MenuBarItem> items;
  int32_t count;
  int32_t hover;
  int32_t open;
  uint8_t menuMode;
  uint8_t keyboardMode;
  VX_WIDGET* savedFocus;
  uint8_t focusSaved;
  uint64_t dismissTime;
  uint8_t dismissedByClick;
  // The drop-downs shown since menu mode began were opened from the keyboard
  // (keyboard mode or a program's call asking for the first item lit).
  uint8_t openedByKeyboard;
  // The press that opened the drop-downs from the pointer (vxHost_PressSerial).
  int32_t openPress;
  VXMENUBAR_COLORS colors;
  TTF_Font* font;
  int32_t padding;
  uint8_t layoutDirty;
  MNB_CommandCallbackSub onCommand;
  MNB_InitPopupCallbackSub onInitPopup;
  MNB_PaintItemCallbackSub onPaintItem;
};

VX_WIDGET* vxMenuBar_Create(VX_WIDGET* parent, int32_t id);
int32_t vxMenuBar_AddItem(VX_WIDGET* bar, std::u16string_view caption, int32_t id);
// Null detaches the old drop-down without destroying it; another menu replaces (and destroys) it.
bool vxMenuBar_SetDropDown(VX_WIDGET* bar, int32_t index, VX_MENU* menu);
int32_t vxMenuBar_GetCount(VX_WIDGET* bar);
std::u16string vxMenuBar_GetItemText(VX_WIDGET* bar, int32_t index);
bool vxMenuBar_SetItemText(VX_WIDGET* bar, int32_t index, std::u16string_view caption);
VX_MENU* vxMenuBar_GetItemMenu(VX_WIDGET* bar, int32_t index);
bool vxMenuBar_GetItemRect(VX_WIDGET* bar, int32_t index, VXRECT* out);
int32_t vxMenuBar_GetPadding(VX_WIDGET* bar);
void vxMenuBar_SetPadding(VX_WIDGET* bar, int32_t pixels);
void vxMenuBar_SetFont(VX_WIDGET* bar, TTF_Font* font);
TTF_Font* vxMenuBar_GetFont(VX_WIDGET* bar);
void vxMenuBar_ApplyFont(VX_WIDGET* bar, TTF_Font* font);
void vxMenuBar_GetColors(VX_WIDGET* bar, VXMENUBAR_COLORS* out);
VXMENUBAR_COLORS vxMenuBar_ThemeColors(const VXTHEME_COLORS* theme);
void vxMenuBar_SetCommandCallback(VX_WIDGET* bar, MNB_CommandCallbackSub callback);
void vxMenuBar_SetInitPopupCallback(VX_WIDGET* bar, MNB_InitPopupCallbackSub callback);
void vxMenuBar_SetPaintItemCallback(VX_WIDGET* bar, MNB_PaintItemCallbackSub callback);
void vxMenuBar_CloseMenu(VX_WIDGET* bar);
bool vxMenuBar_IsMenuOpen(VX_WIDGET* bar);
// Opens the caption's drop-down below it; whether it opened.
bool vxMenuBar_OpenDropDown(VX_WIDGET* bar, int32_t index, bool highlightFirst);
bool vxMenuBar_IsKeyboardMode(VX_WIDGET* bar);
int32_t vxMenuBar_GetOpenIndex(VX_WIDGET* bar);
bool vxMenuBar_Layout(VX_WIDGET* bar);
bool vxMenuBar_Handler(VX_WIDGET* node, VX_EVENT* event);
void vxMenuBar_InitModule();
