// ColorPicker: a colour chooser shown as a modal popup. The node itself stays
// hidden and only holds the settings; vxColorPicker_ShowModal opens a popup
// whose surface offers three tabs (Web: 137 named colours, System: 30 fixed
// system colours, Custom: a matrix of hues and lightness), a preview of the
// initial and current colour, Red/Green/Blue/Alpha number fields and an OK
// button, and runs a nested event loop until the user confirms (OK, Enter, a
// double click) or cancels (Escape, a press outside the popup, the window
// closing). The popup is left open when the host closes all popups (the
// program losing the keyboard), but a press outside it cancels. Destroying
// the picker or its window during the loop ends the loop as a cancel.
// Timer 900 blinks the caret of the edited number field (530 ms). Type name
// for styles: "ColorPicker".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vxControls/vxControl/vxBasics.h"
#include "vxControls/vxControl/vxControl.h"

struct VX_PAINT;

enum : int32_t { CLR_TAB_WEB = 0, CLR_TAB_SYSTEM = 1, CLR_TAB_CUSTOM = 2 };
inline constexpr int32_t kColorPickerWebCount = 137;
inline constexpr int32_t kColorPickerSystemCount = 30;
inline constexpr int32_t kColorPickerBlinkTimerId = 900;

struct VXCOLORPICKER_NAMED {
  char Name[26];
  uint32_t Rgb;  // 0xRRGGBB
};
const VXCOLORPICKER_NAMED* vxColorPicker_WebColors();
const VXCOLORPICKER_NAMED* vxColorPicker_SystemColors();

struct VXCOLORPICKER_COLORS {
  uint32_t BackColor, ForeColor, BorderColor;
  uint32_t TabBackColor, TabBackColorSel, TabForeColor, TabForeColorSel;
  uint32_t FieldBackColor, FieldForeColor, FieldBorderColor, FieldBorderColorSel;
  uint32_t HotRingColor, SelRingColor, FocusRingColor;
  uint32_t OKBackColor, OKBackColorHot, OKBackColorPressed, OKForeColor, OKBorderColor;
};
inline constexpr int32_t kColorPickerColorSlots = 19;

struct VXCOLORPICKER_PAINTINFO {
  VX_WIDGET* hColorPicker;
  VX_PAINT* Painter;
  VXRECT SurfaceRect, ContentRect, TabStripRect, BodyRect, MatrixRect, ListRect, OKRect, PreviewRect,
      InitialSwatchRect, CurrentSwatchRect, InitialLabelRect, CurrentLabelRect, FieldsRect, AlphaFieldRect;
  uint32_t Color;
  uint8_t Alpha;
  uint32_t InitialColor;
  uint8_t InitialAlpha;
  int32_t ActiveTab;
  bool Enabled, Focused, Dragging, OKHot, OKPressed;
  int32_t EditField;
};

struct VXCOLORPICKER_MESSAGEINFO {
  VX_WIDGET* hColorPicker;
  int32_t Kind;
  float X, Y;
  int32_t Key, Modifiers, Clicks;
};

using CLR_ColorChangedCallbackSub = void (*)(VX_WIDGET* picker, uint32_t clr, uint8_t nAlpha, int32_t nPhase);
using CLR_TabChangedCallbackSub = void (*)(VX_WIDGET* picker, int32_t nTab);
using CLR_OpenCallbackSub = void (*)(VX_WIDGET* picker, VX_HOST* pSurface);
using CLR_PaintCallbackSub = void (*)(VXCOLORPICKER_PAINTINFO* info);
using CLR_MessageCallbackFunc = bool (*)(VXCOLORPICKER_MESSAGEINFO* info);

struct VXCOLORPICKER_STATE {
  VX_WIDGET* widget;
  VX_WIDGET* surface;
  VX_HOST* popup;
  VX_WIDGET* scrollBar;
  int32_t id;
  uint32_t color;
  uint8_t alpha;
  uint32_t initialColor;
  uint8_t initialAlpha;
  int32_t activeTab;
  bool showAlpha;
  bool done, result;
  int32_t posX, posY;
  bool posSet;
  int32_t selected;
  int32_t scrollTop;
  bool ensureVisible;
  bool focused, dragging;
  int32_t hotTab, hotCell, hotField;
  bool okHot, okPressed;
  int32_t editField;
  std::string editText;
  bool replaceOnType;
  int32_t caret;
  bool caretShown, blinking;
  std::u16string okText, textInitial, textCurrent;
  std::u16string labels[4];
  VXCOLORPICKER_COLORS colors;
  TTF_Font* font;
  int32_t padding, gap, tabHeight, tabTextPad, cols, rows, cx, cy, swatchWidth, listRows, scrollWidth;
  int32_t previewWidth, swatchHeight, fieldWidth, fieldHeight, okWidth, okHeight, labelWidth, rowHeight;
  int32_t cornerRadius, borderWidth, focusWidth;
  int32_t prefWidth, prefHeight;
  VXRECT surfaceRect, contentRect, tabStripRect, tabRects[3], bodyRect, matrixRect, listRect, scrollRect, okRect,
      previewRect, initialSwatchRect, currentSwatchRect, initialLabelRect, currentLabelRect, fieldsRect,
      labelRects[4], fieldRects[4];
  bool relayout;
  bool* alive;  // the running modal loop's flag: cleared when the picker is destroyed
  CLR_ColorChangedCallbackSub onColorChanged;
  CLR_TabChangedCallbackSub onTabChanged;
  VXCONTROL_BASICS<CLR_PaintCallbackSub, CLR_MessageCallbackFunc, VX_NOCALLBACK> basics;
  CLR_OpenCallbackSub onOpen;
};

VX_WIDGET* vxColorPicker_Create(VX_WIDGET* parent, int32_t id);
void vxColorPicker_InitModule();
bool vxColorPicker_Handler(VX_WIDGET* node, VX_EVENT* event);
void vxColorPicker_SetColor(VX_WIDGET* cp, uint32_t color, uint8_t alpha, bool keepInitial);
uint32_t vxColorPicker_GetColor(VX_WIDGET* cp);
uint8_t vxColorPicker_GetAlpha(VX_WIDGET* cp);
void vxColorPicker_SetInitial(VX_WIDGET* cp, uint32_t color, uint8_t alpha);
void vxColorPicker_GetInitial(VX_WIDGET* cp, uint32_t* color, uint8_t* alpha);
void vxColorPicker_ShowAlpha(VX_WIDGET* cp, bool on);
bool vxColorPicker_IsAlphaShown(VX_WIDGET* cp);
void vxColorPicker_SetTab(VX_WIDGET* cp, int32_t tab);
int32_t vxColorPicker_GetTab(VX_WIDGET* cp);  // 2 without a picker
// The selected cell or row of the active tab, -1 for none.
int32_t vxColorPicker_GetSelected(VX_WIDGET* cp);
void vxColorPicker_SetMatrixSize(VX_WIDGET* cp, int32_t cols, int32_t rows);
void vxColorPicker_GetMatrixSize(VX_WIDGET* cp, int32_t* cols, int32_t* rows);
void vxColorPicker_SetCellSize(VX_WIDGET* cp, int32_t cx, int32_t cy);
void vxColorPicker_GetCellSize(VX_WIDGET* cp, int32_t* cx, int32_t* cy);
void vxColorPicker_SetOKText(VX_WIDGET* cp, std::u16string_view text);
std::u16string vxColorPicker_GetOKText(VX_WIDGET* cp);
void vxColorPicker_SetPreviewText(VX_WIDGET* cp, std::u16string_view initial, std::u16string_view current);
void vxColorPicker_SetFont(VX_WIDGET* cp, TTF_Font* font);
TTF_Font* vxColorPicker_GetFont(VX_WIDGET* cp);
VXCOLORPICKER_COLORS vxColorPicker_ThemeColors(VXCOLORPICKER_COLORS* out, const VXTHEME_COLORS* theme);
void vxColorPicker_GetColors(VX_WIDGET* cp, VXCOLORPICKER_COLORS* out);
void vxColorPicker_SetColorChangedCallback(VX_WIDGET* cp, CLR_ColorChangedCallbackSub callback);
void vxColorPicker_SetTabChangedCallback(VX_WIDGET* cp, CLR_TabChangedCallbackSub callback);
void vxColorPicker_SetOpenCallback(VX_WIDGET* cp, CLR_OpenCallbackSub callback);
void vxColorPicker_SetPaintCallback(VX_WIDGET* cp, CLR_PaintCallbackSub callback);
void vxColorPicker_SetMessageCallback(VX_WIDGET* cp, CLR_MessageCallbackFunc callback);
// Where the popup opens: against an anchor (owner window pixels), or centred
// over another widget (the whole window for null); kept inside the popup area.
void vxColorPicker_PlaceAt(VX_WIDGET* cp, const VXRECT* anchor);
void vxColorPicker_CenterOver(VX_WIDGET* cp, VX_WIDGET* other);
// The popup size the layout asks for.
void vxColorPicker_GetPreferredSize(VX_WIDGET* cp, int32_t* width, int32_t* height);
// Runs the modal loop; true when the user confirmed.
bool vxColorPicker_ShowModal(VX_WIDGET* cp);
// Closes an open popup as OK or Cancel.
void vxColorPicker_Finish(VX_WIDGET* cp, bool ok);
VX_HOST* vxColorPicker_GetPopup(VX_WIDGET* cp);
VX_WIDGET* vxColorPicker_GetSurface(VX_WIDGET* cp);
// A picker of its own under the owner for one choice; on OK the colour
// (alpha byte FF) and alpha are written back and true is returned.
bool vxColorPicker_PickColorAt(VX_WIDGET* owner, const VXRECT* anchor, uint32_t* color, uint8_t* alpha);
bool vxColorPicker_PickColor(VX_WIDGET* owner, uint32_t* color, uint8_t* alpha);
// The Custom matrix's colour of a cell (alpha FF) for cols x rows.
uint32_t vxColorPicker_CustomColor(int32_t cell, int32_t cols, int32_t rows);
