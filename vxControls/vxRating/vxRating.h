// Rating: a value from 0 to ItemCount (1 to 20) shown as a row of stars,
// hearts, circles, diamonds or glyphs, each filled to the part of the value
// that falls on it. The user sets it by clicking or dragging (Full, Half or
// Tenth precision), by digits, arrows, Home and End, and clears it when
// AllowClear is on; a hover value previews what a click would set. Values
// are float64 rounded to 6 decimals. Type name for styles: "Rating".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vxControls/vxControl/vxBasics.h"
#include "vxControls/vxControl/vxControl.h"
#include "vxControls/vxTooltip/vxTooltip.h"

// Declares a rating control as plain functions over a VX_WIDGET*, with no class to derive from. A
// host makes the widget with vxRating_Create, passes that pointer to the getters and setters, and
// hooks in through function pointers for value changes, hover, caption text, painting and
// messages. The callbacks carry no user-data argument, so a handler finds its context through
// hRating, either as a parameter or inside the info struct. VXRATING_STATE gathers what belongs to
// one rating: settings, the running hover and drag, layout rectangles and the callbacks.
struct VX_PAINT;

// Unnamed enums over int32_t, so the constants convert by themselves to the int32_t parameters and
// fields for precision, shape and size. The type does not hold back other numbers, and the three
// sets overlap: 1 is half precision, a heart or the medium size, depending on where it is passed.
enum : int32_t { VXRATING_FULL = 0, VXRATING_HALF = 1, VXRATING_TENTH = 2 };
enum : int32_t { VXRATING_STAR = 0, VXRATING_HEART = 1, VXRATING_CIRCLE = 2, VXRATING_DIAMOND = 3, VXRATING_GLYPH = 4 };
enum : int32_t { VXRATING_SIZE_SMALL = 0, VXRATING_SIZE_MEDIUM = 1, VXRATING_SIZE_LARGE = 2 };
// Also the length of itemRects and hitRects in VXRATING_STATE, so itemCount has to stay within it:
// at 20 the last index is 19, and a count of 21 would index past both arrays.
inline constexpr int32_t kRatingMaxItems = 20;

struct VXRATING_COLORS {
  uint32_t BackColor, FocusRingColor, FillColor, FillColorHot, FillColorDisabled;
  uint32_t EmptyColor, EmptyColorHot, EmptyColorDisabled, BorderColor, BorderColorDisabled;
  uint32_t PlaceholderColor, CaptionColor, CaptionColorDisabled;
};
// Has to match the number of uint32_t members in VXRATING_COLORS, now 5 + 5 + 3 = 13; a colour
// added there needs this raised with it.
inline constexpr int32_t kRatingColorSlots = 13;

// Handed by pointer to an RTG_PaintCallbackSub. Caption is held by value, while hRating and
// Painter are plain pointers that the struct does not free.
struct VXRATING_PAINTINFO {
  VX_WIDGET* hRating;
  VX_PAINT* Painter;
  VXRECT Bounds, ItemsRect, FocusRect, CaptionRect;
  std::u16string Caption;
  int32_t ItemCount;
  double Value, PlaceholderValue, DisplayValue;
  int32_t State;
  uint8_t IsHovering, IsDragging, IsEnabled, IsFocused, IsReadOnly;
};

struct VXRATING_ITEMPAINTINFO {
  VX_WIDGET* hRating;
  VX_PAINT* Painter;
  int32_t Index;
  VXRECT ItemRect;
  // The filled part of this one item: a value of 3.5 with 5 items gives 1, 1, 1, 0.5 and 0 along
  // the row.
  double Fraction;
  int32_t State;
  uint8_t IsFocused;
};

struct VXRATING_MESSAGEINFO {
  VX_WIDGET* hRating;
  int32_t Kind;
  float X, Y;
  int32_t Code, Modifiers;
  int64_t Reserved;
};

using RTG_ValueChangedCallbackSub = void (*)(VX_WIDGET* hRating, double nValue);
using RTG_HoverChangedCallbackSub = void (*)(VX_WIDGET* hRating, double nHover);
using RTG_FormatCaptionCallbackFunc = std::u16string (*)(VX_WIDGET* hRating, double nValue, double nHover);
using RTG_PaintItemCallbackSub = void (*)(VXRATING_ITEMPAINTINFO* info);
using RTG_PaintCallbackSub = void (*)(VXRATING_PAINTINFO* info);
using RTG_MessageCallbackFunc = bool (*)(VXRATING_MESSAGEINFO* info);

// Texts are held as strings of their own, but widget, font and glyphFont are plain pointers
// without cleanup here, so destroying the state does not close a font.
struct VXRATING_STATE {
  VX_WIDGET* widget;
  int32_t id;
  bool borderSet;
  VXCONTROL_BASICS<RTG_PaintCallbackSub, RTG_MessageCallbackFunc, VX_NOCALLBACK> basics;
  VXRATING_COLORS colors;
  int32_t itemCount;
  double value;
  int32_t precision;
  bool allowClear, readOnly, hoverPreview, showEmpty;
  double placeholderValue;
  int32_t shape;
  std::u16string glyphFilled, glyphEmpty;
  TTF_Font* font;
  TTF_Font* glyphFont;
  int32_t size;
  std::u16string caption;
  bool enabled, focused, dragging;
  // A rating of 0 is a real value, so having no hover needs a number outside 0 to itemCount;
  // vxRating_GetHover reports it as -1.
  double hover, suppressedHover;
  int32_t itemSize, itemSpacing, borderThickness, focusGap, focusThickness, captionGap;
  bool layoutStale;
  VXRECT itemsRect, focusRect, captionRect;
  // Fixed arrays, so a change of itemCount needs no allocation; entries from itemCount up to 19
  // have no item behind them.
  VXRECT itemRects[kRatingMaxItems], hitRects[kRatingMaxItems];
  RTG_ValueChangedCallbackSub onValueChanged;
  RTG_HoverChangedCallbackSub onHoverChanged;
  RTG_PaintItemCallbackSub onPaintItem;
  RTG_FormatCaptionCallbackFunc onFormatCaption;
};

VX_WIDGET* vxRating_Create(VX_WIDGET* parent, int32_t id);
void vxRating_InitModule();
bool vxRating_Handler(VX_WIDGET* node, VX_EVENT* event);
double vxRating_GetValue(VX_WIDGET* r);
void vxRating_SetValue(VX_WIDGET* r, double value);
int32_t vxRating_GetItemCount(VX_WIDGET* r);
void vxRating_SetItemCount(VX_WIDGET* r, int32_t count);
int32_t vxRating_GetPrecision(VX_WIDGET* r);
void vxRating_SetPrecision(VX_WIDGET* r, int32_t precision);
bool vxRating_GetAllowClear(VX_WIDGET* r);
void vxRating_SetAllowClear(VX_WIDGET* r, bool on);
bool vxRating_GetReadOnly(VX_WIDGET* r);
void vxRating_SetReadOnly(VX_WIDGET* r, bool on);
bool vxRating_GetHoverPreview(VX_WIDGET* r);
void vxRating_SetHoverPreview(VX_WIDGET* r, bool on);
bool vxRating_GetShowEmpty(VX_WIDGET* r);
void vxRating_SetShowEmpty(VX_WIDGET* r, bool on);
int32_t vxRating_GetItemSpacing(VX_WIDGET* r);
void vxRating_SetItemSpacing(VX_WIDGET* r, int32_t pixels);
int32_t vxRating_GetBorderThickness(VX_WIDGET* r);
void vxRating_SetBorderThickness(VX_WIDGET* r, int32_t pixels);
void vxRating_SetFocusRing(VX_WIDGET* r, int32_t gap, int32_t thickness);
void vxRating_GetFocusRing(VX_WIDGET* r, int32_t* gap, int32_t* thickness);
int32_t vxRating_GetShape(VX_WIDGET* r);
void vxRating_SetShape(VX_WIDGET* r, int32_t shape);
void vxRating_SetGlyphs(VX_WIDGET* r, std::u16string_view filled, std::u16string_view empty);
int32_t vxRating_GetSize(VX_WIDGET* r);  // -1 without a rating
void vxRating_SetSize(VX_WIDGET* r, int32_t size);
double vxRating_GetPlaceholderValue(VX_WIDGET* r);
void vxRating_SetPlaceholderValue(VX_WIDGET* r, double value);
std::u16string vxRating_GetCaption(VX_WIDGET* r);
void vxRating_SetCaption(VX_WIDGET* r, std::u16string_view caption);
int32_t vxRating_GetCaptionGap(VX_WIDGET* r);
void vxRating_SetCaptionGap(VX_WIDGET* r, int32_t pixels);
TTF_Font* vxRating_GetFont(VX_WIDGET* r);
void vxRating_SetFont(VX_WIDGET* r, TTF_Font* font);
void vxRating_SetGlyphFont(VX_WIDGET* r, TTF_Font* font);
TTF_Font* vxRating_GetGlyphFont(VX_WIDGET* r);
void vxRating_GetColors(VX_WIDGET* r, VXRATING_COLORS* out);
// Takes a theme rather than a rating, so a palette can be worked out before a widget exists. The
// result is a copy that the caller may change without touching a rating.
VXRATING_COLORS vxRating_ThemeColors(const VXTHEME_COLORS* theme);
std::u16string vxRating_GetTooltipText(VX_WIDGET* r);
void vxRating_SetTooltipText(VX_WIDGET* r, std::u16string_view text);
void vxRating_SetHoverTime(VX_WIDGET* r, int32_t ms);
int32_t vxRating_GetHoverTime(VX_WIDGET* r);
void vxRating_SetAutoPopTime(VX_WIDGET* r, int32_t ms);
int32_t vxRating_GetAutoPopTime(VX_WIDGET* r);
void vxRating_SetReshowTime(VX_WIDGET* r, int32_t ms);
int32_t vxRating_GetReshowTime(VX_WIDGET* r);
void vxRating_SetValueChangedCallback(VX_WIDGET* r, RTG_ValueChangedCallbackSub callback);
void vxRating_SetHoverChangedCallback(VX_WIDGET* r, RTG_HoverChangedCallbackSub callback);
void vxRating_SetFormatCaptionCallback(VX_WIDGET* r, RTG_FormatCaptionCallbackFunc callback);
void vxRating_SetPaintItemCallback(VX_WIDGET* r, RTG_PaintItemCallbackSub callback);
void vxRating_SetPaintCallback(VX_WIDGET* r, RTG_PaintCallbackSub callback);
void vxRating_SetMessageCallback(VX_WIDGET* r, RTG_MessageCallbackFunc callback);
// The hover value shown now (-1 for none) and an item's square.
double vxRating_GetHover(VX_WIDGET* r);
bool vxRating_GetItemRect(VX_WIDGET* r, int32_t index, VXRECT* out);
