// Tab container (toolkit type TabControl): pages stacked under a tab bar,
// showing the page of the selected tab. Each page is a panel the container
// makes; owners put their widgets into vxTabControl_GetPage. A tab's user
// data holds its page index, so the user may reorder tabs without moving
// pages, and every index taken or given here is a page index. While the
// keyboard is inside it, Ctrl+Tab and Ctrl+PgDn choose the next tab and
// Ctrl+Shift+Tab and Ctrl+PgUp the previous one, as a click on it does.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vxControls/vxControl/vxControl.h"

using TC_SelChangeCallbackSub = void (*)(VX_WIDGET* hTabControl, int32_t idxOld, int32_t idxNew);
using TC_CloseCallbackSub = void (*)(VX_WIDGET* hTabControl, int32_t idx);

struct VXTABCONTROL_STATE {
  VX_WIDGET* node;
  VX_WIDGET* tabBar;
  std::vector<VX_WIDGET*> pages;
  std::vector<std::u16string> titles;
  std::vector<std::u16string> icons;
  int32_t count;
  int32_t tabHeight;  // design units
  TC_SelChangeCallbackSub onSelChange;
  TC_CloseCallbackSub onClose;
  bool closable;
  TTF_Font* glyphFont;
};

VX_WIDGET* vxTabControl_Create(VX_WIDGET* parent, int32_t id);
VX_WIDGET* vxTabControl_GetTabBar(VX_WIDGET* node);
int32_t vxTabControl_InsertPage(VX_WIDGET* node, int32_t index, std::u16string_view title);
int32_t vxTabControl_AddPage(VX_WIDGET* node, std::u16string_view title);
int32_t vxTabControl_GetPageCount(VX_WIDGET* node);
VX_WIDGET* vxTabControl_GetPage(VX_WIDGET* node, int32_t page);
int32_t vxTabControl_GetCurSel(VX_WIDGET* node);
bool vxTabControl_SetCurSel(VX_WIDGET* node, int32_t page);
int32_t vxTabControl_GetTabHeight(VX_WIDGET* node);
void vxTabControl_SetTabHeight(VX_WIDGET* node, int32_t designUnits);
bool vxTabControl_GetClosable(VX_WIDGET* node);
void vxTabControl_SetClosable(VX_WIDGET* node, bool closable);
bool vxTabControl_SetPageIcon(VX_WIDGET* node, int32_t page, std::u16string_view icon);
std::u16string vxTabControl_GetPageIcon(VX_WIDGET* node, int32_t page);
bool vxTabControl_SetFont(VX_WIDGET* node, TTF_Font* font);
void vxTabControl_SetGlyphFont(VX_WIDGET* node, TTF_Font* font);
TTF_Font* vxTabControl_GetFont(VX_WIDGET* node);
TTF_Font* vxTabControl_GetGlyphFont(VX_WIDGET* node);
void vxTabControl_SetSelChangeCallback(VX_WIDGET* node, TC_SelChangeCallbackSub callback);
void vxTabControl_SetCloseCallback(VX_WIDGET* node, TC_CloseCallbackSub callback);
bool vxTabControl_Handler(VX_WIDGET* node, VX_EVENT* event);
void vxTabControl_InitModule();
