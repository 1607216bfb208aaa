// TimePanel: a time-of-day chooser. In Columns mode it shows one scrollable
// column per part of the time its Format names (hours, minutes, seconds,
// AM/PM) and the user picks one item in each; in List mode one list of times
// at a fixed interval. The panel holds one VXTIME, possibly empty; every user
// change goes through the range clamp and is reported through SelChange,
// never by the setters. The time picker and the date-time picker open it in
// their drop-downs. Type name for styles: "TimePanel".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vxControls/vxControl/vxBasics.h"
#include "vxControls/vxControl/vxControl.h"
#include "vxControls/vxTimePanel/vxTime.h"

struct VX_PAINT;

enum : int32_t { VXTP_PANEL_COLUMNS = 0, VXTP_PANEL_LIST = 1 };
// Column kinds; the AM/PM column is kind 6, the list 100.
enum : int32_t {
  VXTP_COL_HOUR24 = 1,
  VXTP_COL_HOUR12 = 2,
  VXTP_COL_MINUTE = 3,
  VXTP_COL_SECOND = 4,
  VXTP_COL_AMPM = 6,
  VXTP_COL_LIST = 100,
};

struct VXTIMEPANEL_COLORS {
  uint32_t BackColor, BorderColor, FocusRingColor, ItemColor, ItemColorDisabled, ItemBackColorHot, ItemForeColorHot,
      ItemBackColorSelected, ItemForeColorSelected, ColumnDividerColor;
};
inline constexpr int32_t kTimePanelColorSlots = 10;

struct VXTIMEPANEL_MESSAGEINFO {
  VX_WIDGET* hPanel;
  uint32_t Kind;
  float X, Y;
  int32_t Key, Modifiers;
  float WheelX, WheelY;
};

struct VXTIMEPANEL_ITEMPAINTINFO {
  VX_WIDGET* hPanel;
  VX_PAINT* Painter;
  VXRECT ItemRect;
  int32_t Column, Kind, Value;
  std::u16string Text;
  bool Selected, Hot, Disabled, Focused, Enabled;
};

using TP_SelChangeCallbackSub = void (*)(VX_WIDGET* hPanel, const VXTIME* pTime);
using TP_AcceptCallbackSub = void (*)(VX_WIDGET* hPanel, const VXTIME* pTime);
using TP_DismissCallbackSub = void (*)(VX_WIDGET* hPanel);
using TP_ItemDisabledCallbackFunc = bool (*)(VX_WIDGET* hPanel, int32_t nKind, int32_t nValue);
using TP_ItemPaintCallbackSub = void (*)(VXTIMEPANEL_ITEMPAINTINFO* p);
using TP_MessageCallbackFunc = bool (*)(VXTIMEPANEL_MESSAGEINFO* m);
using TP_ItemTextCallbackSub = void (*)(VX_WIDGET* hPanel, int32_t nKind, int32_t nValue, std::u16string& text);

struct VXTIMEPANEL_COLUMN {
  int32_t Kind;
  int32_t Count;
  std::vector<int32_t> Values;
  int32_t X, Width;
  float Scroll;
};

struct VXTIMEPANEL_STATE {
  VX_WIDGET* widget;
  int32_t id;
  bool Enabled, Focused, ownColors, ExplicitBorder;
  VXTIMEPANEL_COLORS Colors;
  TTF_Font* Font;
  VXTIME Time;
  VXTIME MinTime, MaxTime;
  bool HasMin, HasMax;
  int32_t Step;
  std::u16string Format, AmText, PmText;
  int32_t Mode;
  int32_t ListFirst, ListLast, ListStep;
  int32_t VisibleRows;
  int32_t BorderThickness;
  std::vector<VXTIMEFORMAT_TOKEN> Tokens;
  VXTIMEPANEL_COLUMN Columns[4];
  int32_t ColumnCount;
  int32_t Precision;
  bool FormatDirty, MetricsDirty;
  int32_t RowHeight, Top, ViewportHeight;
  int32_t FocusColumn;
  int32_t ListIndex;
  int32_t HoverColumn, HoverItem;
  std::string TypeBuffer;
  uint64_t LastKeyTicks;
  TP_SelChangeCallbackSub onSelChange;
  TP_AcceptCallbackSub onAccept;
  TP_DismissCallbackSub onDismiss;
  TP_ItemDisabledCallbackFunc onItemDisabled;
  TP_ItemPaintCallbackSub onItemPaint;
  VXCONTROL_BASICS<VX_NOCALLBACK, TP_MessageCallbackFunc, VX_NOCALLBACK> basics;
  TP_ItemTextCallbackSub onItemText;
};

VX_WIDGET* vxTimePanel_Create(VX_WIDGET* parent, int32_t id);
void vxTimePanel_InitModule();
bool vxTimePanel_Handler(VX_WIDGET* node, VX_EVENT* event);

// Writes the empty time first; true when the panel holds a valid time.
bool vxTimePanel_GetTime(VX_WIDGET* node, VXTIME* out);
// Clamped into the range; an invalid time empties the panel. No callback.
void vxTimePanel_SetTime(VX_WIDGET* node, VXTIME time);
void vxTimePanel_SetRange(VX_WIDGET* node, VXTIME minTime, VXTIME maxTime, bool hasMin, bool hasMax);
int32_t vxTimePanel_GetStep(VX_WIDGET* node);
void vxTimePanel_SetStep(VX_WIDGET* node, int32_t seconds);
std::u16string vxTimePanel_GetFormat(VX_WIDGET* node);
void vxTimePanel_SetFormat(VX_WIDGET* node, std::u16string_view format);
void vxTimePanel_SetAmPmText(VX_WIDGET* node, std::u16string_view am, std::u16string_view pm);
int32_t vxTimePanel_GetMode(VX_WIDGET* node);
void vxTimePanel_SetMode(VX_WIDGET* node, int32_t mode);
void vxTimePanel_SetListRange(VX_WIDGET* node, VXTIME first, VXTIME last, int32_t stepSeconds);
int32_t vxTimePanel_GetVisibleRows(VX_WIDGET* node);
void vxTimePanel_SetVisibleRows(VX_WIDGET* node, int32_t rows);
TTF_Font* vxTimePanel_GetFont(VX_WIDGET* node);
void vxTimePanel_SetFont(VX_WIDGET* node, TTF_Font* font);
int32_t vxTimePanel_GetBorderThickness(VX_WIDGET* node);
void vxTimePanel_SetBorderThickness(VX_WIDGET* node, int32_t pixels);
void vxTimePanel_GetIdealSize(VX_WIDGET* node, int32_t* width, int32_t* height);
int32_t vxTimePanel_GetColumnCount(VX_WIDGET* node);
int32_t vxTimePanel_GetColumnKind(VX_WIDGET* node, int32_t index);
void vxTimePanel_SetFocusColumn(VX_WIDGET* node, int32_t index);
void vxTimePanel_GetColors(VX_WIDGET* node, VXTIMEPANEL_COLORS* out);
void vxTimePanel_SetColors(VX_WIDGET* node, const VXTIMEPANEL_COLORS* in);
VXTIMEPANEL_COLORS vxTimePanel_ThemeColors(const VXTHEME_COLORS* theme);
// Layout, then every column scrolled to its current item.
void vxTimePanel_ScrollToSelection(VX_WIDGET* node);

void vxTimePanel_SetSelChangeCallback(VX_WIDGET* node, TP_SelChangeCallbackSub cb);
void vxTimePanel_SetAcceptCallback(VX_WIDGET* node, TP_AcceptCallbackSub cb);
void vxTimePanel_SetDismissCallback(VX_WIDGET* node, TP_DismissCallbackSub cb);
void vxTimePanel_SetItemDisabledCallback(VX_WIDGET* node, TP_ItemDisabledCallbackFunc cb);
void vxTimePanel_SetItemPaintCallback(VX_WIDGET* node, TP_ItemPaintCallbackSub cb);
void vxTimePanel_SetMessageCallback(VX_WIDGET* node, TP_MessageCallbackFunc cb);
void vxTimePanel_SetItemTextCallback(VX_WIDGET* node, TP_ItemTextCallbackSub cb);

// The engine under the handler, exposed for the pickers and for tests.
void vxTimePanel_Layout(VXTIMEPANEL_STATE* s);
std::u16string vxTimePanel_ItemText(VXTIMEPANEL_STATE* s, int32_t column, int32_t item);
void vxTimePanel_PaintItemDefault(VXTIMEPANEL_STATE* s, VXTIMEPANEL_ITEMPAINTINFO* p);
int32_t vxTimePanel_CurrentIndex(VXTIMEPANEL_STATE* s, int32_t column);
bool vxTimePanel_IsItemDisabled(VXTIMEPANEL_STATE* s, int32_t column, int32_t item);
bool vxTimePanel_SelectItem(VXTIMEPANEL_STATE* s, int32_t column, int32_t item);
bool vxTimePanel_MoveSelection(VXTIMEPANEL_STATE* s, int32_t column, int32_t delta, bool toEnd);
bool vxTimePanel_KeyDown(VXTIMEPANEL_STATE* s, int32_t key, int32_t modifiers, int32_t scancode);
bool vxTimePanel_TypeAhead(VXTIMEPANEL_STATE* s, int32_t key, int32_t scancode);
// Column and item under a point (-1 for none).
void vxTimePanel_HitTest(VXTIMEPANEL_STATE* s, int32_t x, int32_t y, int32_t* column, int32_t* item);
bool vxTimePanel_Wheel(VXTIMEPANEL_STATE* s, float x, float y, float wheelY);
VXTIMEPANEL_STATE* vxTimePanel_State(VX_WIDGET* node);
