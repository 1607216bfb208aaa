// ListTree: the toolkit's list and tree control. A scrolling column of rows
// that serves as a flat list, a grouped list (group rows with items under
// them) or a tree (indent levels that collapse and expand), with optional
// check boxes and cascading check states, three selection modes and drag
// reordering. Rows are painted through the paint callback; the usual one
// draws with vxListTree_PaintRowDefault. The outer node carries the state;
// its rows area child takes the keyboard; a vertical scroll bar appears when
// needed.
//
// Row indexes held by the control (current, anchor, reported, editing) follow
// their rows when rows are inserted or deleted before them, so they always
// name the same item.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vxControls/vxCheckBox/vxCheckBox.h"
#include "vxControls/vxColumnHeader/vxColumnHeader.h"
#include "vxControls/vxControl/vxBasics.h"
#include "vxControls/vxControl/vxControl.h"
#include "vxControls/vxTooltip/vxTooltip.h"

enum : int32_t { LT_CHECKMODE_TWOSTATE = 0, LT_CHECKMODE_THREESTATE = 1 };
inline constexpr int32_t kListTreeDragTimerId = 902;

struct VXLISTTREE_ROW {
  uint8_t IsGroup;
  uint8_t Collapsed;
  uint8_t Enabled;
  int64_t Level;
  uint8_t Selected;
  std::u16string Text;
  std::vector<std::u16string> Cells;
  uint64_t Data;
  uint64_t Data2;
  uint8_t CheckState;
};

struct VXLISTTREE_CELL {
  int64_t Column;
  VXRECT Rect;
  std::u16string Text;
};

struct VXLISTTREE_PAINTINFO {
  VX_WIDGET* hList;
  int64_t Row;
  VX_PAINT* Painter;
  VXRECT Rect;
  uint8_t Hot, Selected, Current, Focused, IsGroup, Collapsed, Enabled;
  std::u16string Text;
  int64_t Level;
  uint8_t HasChildren, Expanded;
  int64_t ContentLeft;
  VXRECT TwistyRect;
  VXRECT CheckRect;
  int32_t CheckState;
  uint8_t HasCheckBox, CheckHot, CheckPressed;
  int64_t CellCount;
  VXLISTTREE_CELL* Cells;
};

struct VXLISTTREE_MESSAGEINFO {
  VX_WIDGET* hList;
  int32_t Msg;
  float X, Y;
  int32_t Clicks;
  float Wheel;
  int64_t Row;
  uint8_t Ctrl, Shift, OnCheckBox;
};

struct VXLISTTREE_DROPINFO {
  VX_WIDGET* hList;
  const int64_t* Rows;
  int64_t RowCount;
  int64_t DropIndex;
  uint8_t IntoGroup;
  int64_t TargetRow;
  const VXLISTTREE_ROW* TargetItem;
};

using LT_SelChangeCallbackSub = void (*)(VX_WIDGET* hList, int64_t row);
using LT_ActivateCallbackSub = void (*)(VX_WIDGET* hList, int64_t row);
using LT_ExpandCollapseCallbackSub = void (*)(VX_WIDGET* hList, int64_t row, bool bExpanded);
using LT_ItemCheckCallbackFunc = bool (*)(VX_WIDGET* hList, int64_t row, int32_t oldState, int32_t& newState);
using LT_ItemCheckedCallbackSub = void (*)(VX_WIDGET* hList, int64_t row, int32_t newState);
using LT_PaintCallbackSub = void (*)(VXLISTTREE_PAINTINFO* p);
using LT_MessageCallbackFunc = bool (*)(VXLISTTREE_MESSAGEINFO* m);
using LT_TooltipCallbackFunc = std::u16string (*)(VX_WIDGET* hList, int64_t row, int64_t col);
using LT_BeginLabelEditCallbackFunc = bool (*)(VX_WIDGET* hList, int64_t row);
using LT_EndLabelEditCallbackFunc = bool (*)(VX_WIDGET* hList, int64_t row, const std::u16string& newText);
using LT_CancelLabelEditCallbackSub = void (*)(VX_WIDGET* hList, int64_t row);
using LT_CanDropCallbackFunc = bool (*)(VXLISTTREE_DROPINFO* d);
using LT_DragDropCallbackSub = void (*)(VX_WIDGET* hList, int64_t newFirstRow, int64_t count);

struct VXLISTTREE_STATE {
  VX_WIDGET* node;
  VX_WIDGET* rowsArea;
  VX_WIDGET* scrollBar;
  VX_WIDGET* header;
  bool showHeader;
  int64_t headerHeight;  // design units
  std::vector<VXLISTTREE_CELL> cellScratch;
  HDR_WidthChangedCallbackSub onColumnResize;
  bool ownColors, ownBorder;
  VXCONTROL_BASICS<LT_PaintCallbackSub, LT_MessageCallbackFunc, LT_TooltipCallbackFunc> basics;
  std::vector<VXLISTTREE_ROW> rows;
  std::vector<int64_t> visible;
  int64_t updateNesting;
  int64_t pending;
  int64_t pendingFirst, pendingLast;
  int64_t rowHeight;    // design units
  int64_t rowHeightPx;  // 0 = compute on next use
  float wheelRemainder;
  int64_t hoverPos;
  int64_t hoverColumn;  // header column under the pointer, -1 for none
  int64_t current, reported, anchor;
  int64_t topRow, topPos;
  bool extendedSelect, multiSelect, preventDoubleClick, doubleClickSwallowed;
  bool dragReorder, dragPending, dragging;
  int32_t pressX, pressY, lastX, lastY;
  int64_t dragSource, deferredSel;
  int64_t dropIndex;
  bool dropIntoGroup;
  int64_t dropTarget;
  uint32_t DragIndicatorColor, BackColor, BorderColor;
  int64_t BorderWidth;
  TTF_Font* font;
  bool treeIndent;
  int64_t indentWidth;
  bool showTwisty;
  int64_t twistyWidth;
  uint32_t TwistyColor;
  TTF_Font* twistyFont;                // null = drawn chevrons
  std::u16string twistyGlyphs[2];      // expanded, collapsed; drawn in twistyFont
  VX_WIDGET* editBox;
  bool labelEdit, clickToEdit, enterEdits;
  bool editing;
  int64_t editingRow;
  int64_t editingColumn;
  int64_t editColumn;
  bool editColorsSet;
  uint32_t editBack, editFore, editBorder, editFocusBorder;
  bool editSelectAll;
  int64_t editTextInset;  // pixels; -1 leaves the edit box margins alone
  bool endEditGuard;
  // The row of an edit being closed, and the row of a check change, followed
  // like the other held rows while the EndLabelEdit and ItemCheck callbacks
  // run: they may add or remove rows.
  int64_t endingRow;
  int64_t checkingRow;
  bool checkBoxes;
  int32_t checkMode;
  bool checkCascade, checkOnClick;
  VXCHECKBOX_COLORS checkColors;
  int64_t hotCheck, pressedCheck;
  bool pressedCheckOver;
  int64_t checkChanges;
  int64_t scrollBarWidth;  // design units
  bool scrollBarNeeded;
  LT_SelChangeCallbackSub onSelChange;
  LT_ActivateCallbackSub onActivate;
  LT_ExpandCollapseCallbackSub onExpandCollapse;
  LT_ItemCheckCallbackFunc onItemCheck;
  LT_ItemCheckedCallbackSub onItemChecked;
  LT_BeginLabelEditCallbackFunc onBeginLabelEdit;
  LT_EndLabelEditCallbackFunc onEndLabelEdit;
  LT_CancelLabelEditCallbackSub onCancelLabelEdit;
  LT_CanDropCallbackFunc onCanDrop;
  LT_DragDropCallbackSub onDragDrop;
};

VX_WIDGET* vxListTree_Create(VX_WIDGET* parent, int32_t id);
VX_WIDGET* vxListTree_GetRowsWidget(VX_WIDGET* node);
VX_WIDGET* vxListTree_GetScrollBar(VX_WIDGET* node);

int64_t vxListTree_AddString(VX_WIDGET* node, std::u16string_view text, uint64_t data, uint64_t data2);
int64_t vxListTree_AddGroup(VX_WIDGET* node, std::u16string_view text, uint64_t data, uint64_t data2);
int64_t vxListTree_InsertString(VX_WIDGET* node, int64_t index, std::u16string_view text, uint64_t data,
                                uint64_t data2);
int64_t vxListTree_InsertChild(VX_WIDGET* node, int64_t parent, std::u16string_view text, uint64_t data,
                               uint64_t data2);
bool vxListTree_DeleteItem(VX_WIDGET* node, int64_t index);
void vxListTree_Clear(VX_WIDGET* node);
int64_t vxListTree_GetCount(VX_WIDGET* node);
int64_t vxListTree_GetVisibleCount(VX_WIDGET* node);
std::u16string vxListTree_GetItemText(VX_WIDGET* node, int64_t row);
bool vxListTree_SetItemText(VX_WIDGET* node, int64_t row, std::u16string_view text);
std::u16string vxListTree_GetCellText(VX_WIDGET* node, int64_t row, int64_t column);
bool vxListTree_SetCellText(VX_WIDGET* node, int64_t row, int64_t column, std::u16string_view text);
uint64_t vxListTree_GetItemData(VX_WIDGET* node, int64_t row);
uint64_t vxListTree_GetItemData2(VX_WIDGET* node, int64_t row);
// Replaces a row's data (what AddString stored); false outside the rows.
bool vxListTree_SetItemData(VX_WIDGET* node, int64_t row, uint64_t data);
void vxListTree_BeginUpdate(VX_WIDGET* node);
void vxListTree_EndUpdate(VX_WIDGET* node);
void vxListTree_Refresh(VX_WIDGET* node);
bool vxListTree_IsCollapsed(VX_WIDGET* node, int64_t row);
bool vxListTree_ToggleCollapsed(VX_WIDGET* node, int64_t row);
bool vxListTree_SetCollapsed(VX_WIDGET* node, int64_t row, bool collapsed);
void vxListTree_SetAllCollapsed(VX_WIDGET* node, bool collapsed);
void vxListTree_ExpandAll(VX_WIDGET* node);
int64_t vxListTree_GetItemLevel(VX_WIDGET* node, int64_t row);
int64_t vxListTree_GetChildCount(VX_WIDGET* node, int64_t row);
bool vxListTree_HasChildren(VX_WIDGET* node, int64_t row);
bool vxListTree_EnableItem(VX_WIDGET* node, int64_t row, bool enabled);
bool vxListTree_IsItemSelected(VX_WIDGET* node, int64_t row);

int64_t vxListTree_GetCurSel(VX_WIDGET* node);
int64_t vxListTree_SetCurSel(VX_WIDGET* node, int64_t row);
int64_t vxListTree_GetAnchor(VX_WIDGET* node);
int64_t vxListTree_GetTopItem(VX_WIDGET* node);
int64_t vxListTree_SetTopIndex(VX_WIDGET* node, int64_t row);
int64_t vxListTree_GetRowHeightPx(VX_WIDGET* node);

bool vxListTree_SetItemCheckState(VX_WIDGET* node, int64_t row, int32_t state, bool cascade);
int32_t vxListTree_GetItemCheckState(VX_WIDGET* node, int64_t row);

bool vxListTree_GetMultiSelect(VX_WIDGET* node);
void vxListTree_SetMultiSelect(VX_WIDGET* node, bool on);
bool vxListTree_GetExtendedSelect(VX_WIDGET* node);
void vxListTree_SetExtendedSelect(VX_WIDGET* node, bool on);
void vxListTree_PreventDoubleClick(VX_WIDGET* node, bool on);
bool vxListTree_GetDragReorder(VX_WIDGET* node);
void vxListTree_SetDragReorder(VX_WIDGET* node, bool on);
uint32_t vxListTree_GetBackColor(VX_WIDGET* node);
uint32_t vxListTree_SetBackColor(VX_WIDGET* node, uint32_t color);
uint32_t vxListTree_GetBorderColor(VX_WIDGET* node);
void vxListTree_SetBorderColor(VX_WIDGET* node, uint32_t color);
uint32_t vxListTree_GetDragIndicatorColor(VX_WIDGET* node);
uint32_t vxListTree_SetDragIndicatorColor(VX_WIDGET* node, uint32_t color);
int64_t vxListTree_GetBorderWidth(VX_WIDGET* node);
void vxListTree_SetBorderWidth(VX_WIDGET* node, int64_t pixels);
int64_t vxListTree_GetRowHeight(VX_WIDGET* node);
void vxListTree_SetRowHeight(VX_WIDGET* node, int64_t designUnits);
void vxListTree_SetFont(VX_WIDGET* node, TTF_Font* font);
TTF_Font* vxListTree_GetFont(VX_WIDGET* node);
bool vxListTree_GetTreeIndent(VX_WIDGET* node);
void vxListTree_SetTreeIndent(VX_WIDGET* node, bool on);
void vxListTree_SetIndentWidth(VX_WIDGET* node, int64_t designUnits);
int64_t vxListTree_GetIndentWidth(VX_WIDGET* node);
bool vxListTree_IsTwistyShown(VX_WIDGET* node);
void vxListTree_ShowTwisty(VX_WIDGET* node, bool on);
void vxListTree_SetTwistyWidth(VX_WIDGET* node, int64_t designUnits);
int64_t vxListTree_GetTwistyWidth(VX_WIDGET* node);
void vxListTree_SetTwistyColor(VX_WIDGET* node, uint32_t color);
uint32_t vxListTree_GetTwistyColor(VX_WIDGET* node);
// A font for the expand glyphs; null draws chevrons.
void vxListTree_SetTwistyFont(VX_WIDGET* node, TTF_Font* font);
TTF_Font* vxListTree_GetTwistyFont(VX_WIDGET* node);
void vxListTree_SetTwistyGlyphs(VX_WIDGET* node, std::u16string_view expanded, std::u16string_view collapsed);
void vxListTree_SetHoverTime(VX_WIDGET* node, int32_t ms);
int32_t vxListTree_GetHoverTime(VX_WIDGET* node);
void vxListTree_SetAutoPopTime(VX_WIDGET* node, int32_t ms);
int32_t vxListTree_GetAutoPopTime(VX_WIDGET* node);
void vxListTree_SetReshowTime(VX_WIDGET* node, int32_t ms);
int32_t vxListTree_GetReshowTime(VX_WIDGET* node);
void vxListTree_SetScrollBarWidth(VX_WIDGET* node, int64_t designUnits);
int64_t vxListTree_GetScrollBarWidth(VX_WIDGET* node);
void vxListTree_SetScrollBarColors(VX_WIDGET* node, uint32_t back, uint32_t fore, uint32_t foreHot);
void vxListTree_SetScrollBarDividerColor(VX_WIDGET* node, uint32_t color, bool show);
bool vxListTree_GetCheckBoxes(VX_WIDGET* node);
void vxListTree_SetCheckBoxes(VX_WIDGET* node, bool on);
int32_t vxListTree_GetCheckMode(VX_WIDGET* node);
bool vxListTree_SetCheckMode(VX_WIDGET* node, int32_t mode);
bool vxListTree_GetCheckCascade(VX_WIDGET* node);
void vxListTree_SetCheckCascade(VX_WIDGET* node, bool on);
bool vxListTree_GetCheckOnClick(VX_WIDGET* node);
void vxListTree_SetCheckOnClick(VX_WIDGET* node, bool on);
bool vxListTree_IsDragging(VX_WIDGET* node);

void vxListTree_SetSelChangeCallback(VX_WIDGET* node, LT_SelChangeCallbackSub cb);
void vxListTree_SetActivateCallback(VX_WIDGET* node, LT_ActivateCallbackSub cb);
void vxListTree_SetExpandCollapseCallback(VX_WIDGET* node, LT_ExpandCollapseCallbackSub cb);
void vxListTree_SetItemCheckCallback(VX_WIDGET* node, LT_ItemCheckCallbackFunc cb);
void vxListTree_SetItemCheckedCallback(VX_WIDGET* node, LT_ItemCheckedCallbackSub cb);
void vxListTree_SetPaintCallback(VX_WIDGET* node, LT_PaintCallbackSub cb);
void vxListTree_SetMessageCallback(VX_WIDGET* node, LT_MessageCallbackFunc cb);
void vxListTree_SetTooltipCallback(VX_WIDGET* node, LT_TooltipCallbackFunc cb);
void vxListTree_SetCanDropCallback(VX_WIDGET* node, LT_CanDropCallbackFunc cb);
void vxListTree_SetDragDropCallback(VX_WIDGET* node, LT_DragDropCallbackSub cb);

bool vxListTree_IsLabelEditEnabled(VX_WIDGET* node);
// Switching it off cancels a running edit.
void vxListTree_EnableLabelEdit(VX_WIDGET* node, bool on);
void vxListTree_SetClickToEdit(VX_WIDGET* node, bool on);
bool vxListTree_GetClickToEdit(VX_WIDGET* node);
void vxListTree_SetEnterEdits(VX_WIDGET* node, bool on);
bool vxListTree_GetEnterEdits(VX_WIDGET* node);
void vxListTree_SetEditColumn(VX_WIDGET* node, int64_t column);
int64_t vxListTree_GetEditColumn(VX_WIDGET* node);
void vxListTree_SetEditSelectAll(VX_WIDGET* node, bool on);
bool vxListTree_GetEditSelectAll(VX_WIDGET* node);
// Colours of the edit box; an open box takes them at once.
void vxListTree_SetEditColors(VX_WIDGET* node, uint32_t back, uint32_t fore, uint32_t border, uint32_t focusBorder);
// Distance of the edited text from the box's left edge, border included;
// -1 leaves the box's own margins.
void vxListTree_SetEditTextInset(VX_WIDGET* node, int64_t pixels);
int64_t vxListTree_GetEditTextInset(VX_WIDGET* node);
// Opens the edit box over a row's text (column 0) or over the cell of
// column c >= 1, where the header has that column.
bool vxListTree_EditLabel(VX_WIDGET* node, int64_t row, int64_t column);
// Closes it; true when a text was stored.
bool vxListTree_EndLabelEdit(VX_WIDGET* node, bool commit);
bool vxListTree_IsEditing(VX_WIDGET* node);
int64_t vxListTree_GetEditingRow(VX_WIDGET* node);
VX_WIDGET* vxListTree_GetEditBox(VX_WIDGET* node);
void vxListTree_SetBeginLabelEditCallback(VX_WIDGET* node, LT_BeginLabelEditCallbackFunc cb);
void vxListTree_SetEndLabelEditCallback(VX_WIDGET* node, LT_EndLabelEditCallbackFunc cb);
// Raised after an edit closed without storing anything (Escape, or its row
// or the list emptied), while the row is still there.
void vxListTree_SetCancelLabelEditCallback(VX_WIDGET* node, LT_CancelLabelEditCallbackSub cb);

// Columns live in the header; column 0 shows the row text, column c >= 1 cell c.
int64_t vxListTree_AddColumn(VX_WIDGET* node, std::u16string_view text, int64_t width, int64_t minWidth, uint64_t data);
int64_t vxListTree_GetColumnCount(VX_WIDGET* node);
std::u16string vxListTree_GetColumnText(VX_WIDGET* node, int64_t index);
bool vxListTree_SetColumnText(VX_WIDGET* node, int64_t index, std::u16string_view text);
bool vxListTree_SetColumnWidth(VX_WIDGET* node, int64_t index, int64_t width);
int64_t vxListTree_GetFillColumn(VX_WIDGET* node);
bool vxListTree_SetFillColumn(VX_WIDGET* node, int64_t value);
VX_WIDGET* vxListTree_GetHeader(VX_WIDGET* node);
void vxListTree_ShowHeader(VX_WIDGET* node, bool show);
bool vxListTree_IsHeaderVisible(VX_WIDGET* node);
void vxListTree_SetHeaderHeight(VX_WIDGET* node, int64_t designUnits);
int64_t vxListTree_GetHeaderHeight(VX_WIDGET* node);
void vxListTree_SetColumnClickCallback(VX_WIDGET* node, HDR_ClickCallbackSub cb);
void vxListTree_SetColumnResizeCallback(VX_WIDGET* node, HDR_WidthChangedCallbackSub cb);
// The previous header background.
uint32_t vxListTree_SetHeaderBackColor(VX_WIDGET* node, uint32_t color);
void vxListTree_SetHeaderFont(VX_WIDGET* node, TTF_Font* font);
TTF_Font* vxListTree_GetHeaderFont(VX_WIDGET* node);
void vxListTree_SetHeaderTooltipCallback(VX_WIDGET* node, HDR_TooltipCallbackFunc cb);
void vxListTree_SetHeaderPaintCallback(VX_WIDGET* node, HDR_PaintCallbackSub cb);
void vxListTree_SetColumnAutoSizeCallback(VX_WIDGET* node, HDR_AutoSizeCallbackFunc cb);

void vxListTree_PaintRowDefault(VXLISTTREE_PAINTINFO* p);
// The focus bar along the left edge of the current row of a focused list,
// for painters of their own: FocusRing, or the row's text colour where
// FocusRing would not stand out from the row's fill (the light themes
// select rows in the focus colour itself).
void vxListTree_PaintFocusBar(VXLISTTREE_PAINTINFO* p, uint32_t rowFill, uint32_t rowText);
void vxListTree_ApplyTheme(VX_WIDGET* node, const VXTHEME_COLORS* theme);
bool vxListTree_Handler(VX_WIDGET* node, VX_EVENT* event);
bool vxListTree_RowsHandler(VX_WIDGET* node, VX_EVENT* event);
void vxListTree_InitModule();
