// ColumnHeader: the row of column titles above a multi-column list. Each
// column has a title, a width, a minimum width and a user value; one column
// can fill the width the others leave. Dragging the divider at a column's
// right edge resizes it, a double click there fits it (auto-size callback),
// and a click on a title reports a column click. Type name for styles:
// "ColumnHeader".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vxControls/vxControl/vxBasics.h"
#include "vxControls/vxControl/vxControl.h"
#include "vxControls/vxTooltip/vxTooltip.h"

struct VXCOLUMNHEADER_COLORS {
  uint32_t BackColor;         // Surface
  uint32_t BackColorHot;      // SurfaceHot
  uint32_t BackColorPressed;  // Selected
  uint32_t ForeColor;         // TextDim
  uint32_t ForeColorHot;      // TextHot
  uint32_t ForeColorPressed;  // SelectedText
  uint32_t DividerColor;      // Border
  uint32_t DividerColorHot;   // FocusRing
  uint32_t SortMarkColor;     // Accent
};
inline constexpr int32_t kColumnHeaderColorSlots = 9;

struct VXCOLUMNHEADER_COLUMN {
  std::u16string Text;
  uint64_t Data;
  int64_t Width;
  int64_t MinWidth;
  VXRECT Rect;
};

struct VXCOLUMNHEADER_PAINTINFO {
  VX_WIDGET* hHeader;
  int64_t Index;
  VX_PAINT* Painter;
  VXRECT Rect;
  uint8_t Hot, Pressed, DividerHot, Resizing, IsFill;
  std::u16string Text;
  int32_t SortMark;
};

using HDR_ClickCallbackSub = void (*)(VX_WIDGET* hHeader, int64_t idx);
using HDR_WidthChangedCallbackSub = void (*)(VX_WIDGET* hHeader, int64_t idx, int64_t nWidth, bool bLive);
using HDR_TooltipCallbackFunc = std::u16string (*)(VX_WIDGET* hHeader, int64_t idx);
using HDR_AutoSizeCallbackFunc = int64_t (*)(VX_WIDGET* hHeader, int64_t idx);
using HDR_PaintCallbackSub = void (*)(VXCOLUMNHEADER_PAINTINFO* p);

struct VXCOLUMNHEADER_STATE {
  VX_WIDGET* node;
  int32_t id;
  std::vector<VXCOLUMNHEADER_COLUMN> columns;
  int64_t fillColumn;
  int64_t padding;
  VXCOLUMNHEADER_COLORS colors;
  bool ownColors;
  TTF_Font* font;
  VXCONTROL_BASICS<HDR_PaintCallbackSub, VX_NOCALLBACK, HDR_TooltipCallbackFunc> basics;
  int64_t hotColumn, hotDivider, pressedColumn, resizingColumn;
  int64_t resizeStartWidth, resizeStartX, lastX;
  bool layoutDirty;
  HDR_ClickCallbackSub onClick;
  HDR_WidthChangedCallbackSub onWidthChanged;
  HDR_AutoSizeCallbackFunc onAutoSize;
};

VX_WIDGET* vxColumnHeader_Create(VX_WIDGET* parent, int32_t id);
int64_t vxColumnHeader_InsertColumn(VX_WIDGET* node, int64_t index, std::u16string_view text, int64_t width,
                                    int64_t minWidth, uint64_t data);
int64_t vxColumnHeader_AddColumn(VX_WIDGET* node, std::u16string_view text, int64_t width, int64_t minWidth,
                                 uint64_t data);
int64_t vxColumnHeader_GetColumnCount(VX_WIDGET* node);
std::u16string vxColumnHeader_GetColumnText(VX_WIDGET* node, int64_t index);
bool vxColumnHeader_SetColumnText(VX_WIDGET* node, int64_t index, std::u16string_view text);
int64_t vxColumnHeader_GetColumnWidth(VX_WIDGET* node, int64_t index);
bool vxColumnHeader_SetColumnWidth(VX_WIDGET* node, int64_t index, int64_t width);
bool vxColumnHeader_GetColumnRect(VX_WIDGET* node, int64_t index, VXRECT* out);
int64_t vxColumnHeader_GetFillColumn(VX_WIDGET* node);
bool vxColumnHeader_SetFillColumn(VX_WIDGET* node, int64_t value);
int64_t vxColumnHeader_GetPadding(VX_WIDGET* node);
void vxColumnHeader_SetPadding(VX_WIDGET* node, int64_t pixels);
TTF_Font* vxColumnHeader_GetFont(VX_WIDGET* node);
bool vxColumnHeader_SetFont(VX_WIDGET* node, TTF_Font* font);
uint32_t vxColumnHeader_GetBackColor(VX_WIDGET* node);
uint32_t vxColumnHeader_SetBackColor(VX_WIDGET* node, uint32_t color);
void vxColumnHeader_GetColors(VX_WIDGET* node, VXCOLUMNHEADER_COLORS* out);
VXCOLUMNHEADER_COLORS vxColumnHeader_ThemeColors(const VXTHEME_COLORS* theme);
void vxColumnHeader_ApplyTheme(VX_WIDGET* node, const VXTHEME_COLORS* theme);
void vxColumnHeader_SetHoverTime(VX_WIDGET* node, int32_t ms);
int32_t vxColumnHeader_GetHoverTime(VX_WIDGET* node);
void vxColumnHeader_SetAutoPopTime(VX_WIDGET* node, int32_t ms);
int32_t vxColumnHeader_GetAutoPopTime(VX_WIDGET* node);
void vxColumnHeader_SetReshowTime(VX_WIDGET* node, int32_t ms);
int32_t vxColumnHeader_GetReshowTime(VX_WIDGET* node);
void vxColumnHeader_SetTooltipCallback(VX_WIDGET* node, HDR_TooltipCallbackFunc cb);
void vxColumnHeader_SetClickCallback(VX_WIDGET* node, HDR_ClickCallbackSub cb);
void vxColumnHeader_SetWidthChangedCallback(VX_WIDGET* node, HDR_WidthChangedCallbackSub cb);
void vxColumnHeader_SetPaintCallback(VX_WIDGET* node, HDR_PaintCallbackSub cb);
void vxColumnHeader_SetAutoSizeCallback(VX_WIDGET* node, HDR_AutoSizeCallbackFunc cb);
void vxColumnHeader_PaintColumnDefault(VXCOLUMNHEADER_PAINTINFO* p);
bool vxColumnHeader_Handler(VX_WIDGET* node, VX_EVENT* event);
void vxColumnHeader_InitModule();
