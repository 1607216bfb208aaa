// InfoBar: an in-place message strip tinted by its severity, with an icon,
// a bold title, a message, action buttons, a close button and a progress bar
// (all laid out and painted by vxNotify). The bar never sizes itself: it
// reports the height it wants (its layout height times the open progress)
// through the height-changed callback and by applying its attached layout
// again; when its node is shorter, the bar is drawn bottom-aligned so that
// it slides in and out. Closing is animated over 150 ms; vxInfoBar_Open
// brings a closed bar back the same way. Type name for styles: "InfoBar".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vxControls/vxNotify/vxNotify.h"

struct VX_LAYOUT;

inline constexpr int32_t kInfoBarTimerId = 1000;
enum : int32_t { VXINFOBAR_CLOSE_BUTTON = 1, VXINFOBAR_CLOSE_ESCAPE = 3 };

using IB_ActionCallbackSub = void (*)(VX_WIDGET* hBar, int32_t id);
using IB_ClosingCallbackFunc = bool (*)(VX_WIDGET* hBar, int32_t reason);
using IB_ClosedCallbackSub = void (*)(VX_WIDGET* hBar, int32_t reason);
using IB_HeightChangedCallbackSub = void (*)(VX_WIDGET* hBar, int32_t cyDesign);

struct VXINFOBAR_STATE {
  VX_WIDGET* node;
  int32_t id;
  VXNOTIFY_CONTENT content;
  VXNOTIFY_COLORS colors;
  bool ownColors;
  TTF_Font* font;
  TTF_Font* titleFont;
  TTF_Font* glyphFont;
  TTF_Font* defaultTitleFont;
  TTF_Font* defaultGlyphFont;
  int32_t layoutMode;
  int32_t maxLines;
  bool isOpen;
  bool tabStop;
  VXNOTIFY_LAYOUT layout;
  int32_t layoutWidth;
  int32_t hot, pressed, focused;
  bool hasFocus;
  int32_t reportedHeight;
  bool animate;
  float progress;
  float animStart;
  int32_t animDir;
  int64_t animStartTime;
  int64_t phaseStart;
  int64_t clockOverride;
  int32_t timerInterval;
  VX_LAYOUT* attachedLayout;
  IB_ActionCallbackSub onAction;
  IB_ClosingCallbackFunc onClosing;
  IB_ClosedCallbackSub onClosed;
  IB_HeightChangedCallbackSub onHeightChanged;
};

VX_WIDGET* vxInfoBar_Create(VX_WIDGET* parent, int32_t id, bool isOpen);
void vxInfoBar_SetSeverity(VX_WIDGET* node, int32_t severity);
int32_t vxInfoBar_GetSeverity(VX_WIDGET* node);
void vxInfoBar_SetTitle(VX_WIDGET* node, std::u16string_view text);
std::u16string vxInfoBar_GetTitle(VX_WIDGET* node);
void vxInfoBar_SetMessage(VX_WIDGET* node, std::u16string_view text);
std::u16string vxInfoBar_GetMessage(VX_WIDGET* node);
void vxInfoBar_SetActionList(VX_WIDGET* node, std::u16string_view text);
std::u16string vxInfoBar_GetActionList(VX_WIDGET* node);
void vxInfoBar_SetClosable(VX_WIDGET* node, bool on);
bool vxInfoBar_GetClosable(VX_WIDGET* node);
void vxInfoBar_SetIconVisible(VX_WIDGET* node, bool on);
bool vxInfoBar_GetIconVisible(VX_WIDGET* node);
void vxInfoBar_SetGlyph(VX_WIDGET* node, std::u16string_view glyph);
std::u16string vxInfoBar_GetGlyph(VX_WIDGET* node);
void vxInfoBar_SetLayoutMode(VX_WIDGET* node, int32_t mode);
int32_t vxInfoBar_GetLayoutMode(VX_WIDGET* node);
void vxInfoBar_SetMaxLines(VX_WIDGET* node, int32_t lines);
int32_t vxInfoBar_GetMaxLines(VX_WIDGET* node);
void vxInfoBar_SetProgress(VX_WIDGET* node, int32_t progress);
int32_t vxInfoBar_GetProgress(VX_WIDGET* node);
void vxInfoBar_SetAnimate(VX_WIDGET* node, bool on);
bool vxInfoBar_GetAnimate(VX_WIDGET* node);
void vxInfoBar_SetTabStop(VX_WIDGET* node, bool on);
bool vxInfoBar_GetTabStop(VX_WIDGET* node);
void vxInfoBar_SetFont(VX_WIDGET* node, TTF_Font* font);
TTF_Font* vxInfoBar_GetFont(VX_WIDGET* node);
void vxInfoBar_SetTitleFont(VX_WIDGET* node, TTF_Font* font);
TTF_Font* vxInfoBar_GetTitleFont(VX_WIDGET* node);
void vxInfoBar_GetColors(VX_WIDGET* node, VXNOTIFY_COLORS* out);
bool vxInfoBar_IsOpen(VX_WIDGET* node);
// Opens a closed (or closing) bar again: shows the node and runs the opening
// animation with the same timer and height rules as closing. No callback.
void vxInfoBar_Open(VX_WIDGET* node);
int32_t vxInfoBar_PreferredHeight(VX_WIDGET* node, int32_t width);
void vxInfoBar_AttachLayout(VX_WIDGET* node, VX_LAYOUT* layout);
// A time in ms used instead of vxHost_Ticks (tests); -1 restores the clock.
void vxInfoBar_SetClock(VX_WIDGET* node, int64_t ms);
void vxInfoBar_SetActionCallback(VX_WIDGET* node, IB_ActionCallbackSub cb);
void vxInfoBar_SetClosingCallback(VX_WIDGET* node, IB_ClosingCallbackFunc cb);
void vxInfoBar_SetClosedCallback(VX_WIDGET* node, IB_ClosedCallbackSub cb);
void vxInfoBar_SetHeightChangedCallback(VX_WIDGET* node, IB_HeightChangedCallbackSub cb);
void vxInfoBar_ApplyTheme(VX_WIDGET* node, const VXTHEME_COLORS* theme);
bool vxInfoBar_Handler(VX_WIDGET* node, VX_EVENT* event);
void vxInfoBar_InitModule();
