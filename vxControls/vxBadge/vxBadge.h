// Badge: a small status marker (a dot, a count such as "99+", a short text,
// an icon-font glyph or a presence symbol) drawn as a pill, rounded or square
// shape in one of six status colours, optionally with a label beside it. It
// stands alone or floats over a corner of another control as that control's
// overlay child. The drawing is a renderer driven by a VXBADGE_SPEC, which
// other controls (avatars, chips) use for their own markers. No focus, no
// hover or pressed look. Type name for styles: "Badge".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vxControls/vxControl/vxBasics.h"
#include "vxControls/vxControl/vxControl.h"
#include "vxControls/vxTooltip/vxTooltip.h"

struct VX_PAINT;

// vxBadge_SetKind accepts 0 to 4; a new kind needs that limit raised as well as its own measuring
// and painting.
enum : uint32_t {
  VXBADGE_KIND_DOT = 0,
  VXBADGE_KIND_COUNT = 1,
  VXBADGE_KIND_TEXT = 2,
  VXBADGE_KIND_GLYPH = 3,
  VXBADGE_KIND_PRESENCE = 4,
};
// vxBadge_SetPresence ignores values above 7, while the renderer draws them as Unknown.
enum : uint32_t {
  VXBADGE_PRESENCE_AVAILABLE = 0,
  VXBADGE_PRESENCE_AWAY = 1,
  VXBADGE_PRESENCE_BUSY = 2,
  VXBADGE_PRESENCE_DND = 3,
  VXBADGE_PRESENCE_OFFLINE = 4,
  VXBADGE_PRESENCE_OOO = 5,
  VXBADGE_PRESENCE_BLOCKED = 6,
  VXBADGE_PRESENCE_UNKNOWN = 7,
};
// The order is tied to the fill and ink pairs in VXBADGE_COLORS, which are found by computing a
// slot from the status.
enum : uint32_t { VXBADGE_ACCENT = 0, VXBADGE_INFO, VXBADGE_SUCCESS, VXBADGE_WARNING, VXBADGE_ERROR, VXBADGE_NEUTRAL };
// Outline draws a frame one unit wide around the backdrop colour; Tint fills with a blend of
// backdrop and status colour.
enum : uint32_t { VXBADGE_FILLED = 0, VXBADGE_OUTLINE = 1, VXBADGE_TINT = 2 };
enum : uint32_t { VXBADGE_PILL = 0, VXBADGE_ROUNDED = 1, VXBADGE_SQUARE = 2 };
// Used as a number in the size formula: captioned badges are 16, 20 or 24 high at scale 1.
enum : uint32_t { VXBADGE_SMALL = 0, VXBADGE_MEDIUM = 1, VXBADGE_LARGE = 2 };
enum : uint32_t { VXBADGE_JUSTIFY_LEFT = 0, VXBADGE_JUSTIFY_CENTER = 1, VXBADGE_JUSTIFY_RIGHT = 2 };
enum : int32_t { VXBADGE_TOP_RIGHT = 0, VXBADGE_TOP_LEFT = 1, VXBADGE_BOTTOM_RIGHT = 2, VXBADGE_BOTTOM_LEFT = 3 };
enum : int32_t { VXBADGE_OVERLAP_RECT = 0, VXBADGE_OVERLAP_CIRCLE = 1 };

// Read and written as a flat array of uint32_t by the theme and status functions. Fields must keep
// this type and order: four general colours, six fill and ink pairs, then the disabled pair.
struct VXBADGE_COLORS {
  uint32_t BackColor, RingColor, LabelColor, LabelColorDisabled;
  uint32_t FillAccent, InkAccent, FillInfo, InkInfo, FillSuccess, InkSuccess, FillWarning, InkWarning;
  uint32_t FillError, InkError, FillNeutral, InkNeutral, FillDisabled, InkDisabled;
};
// Must equal the number of fields above: 4 + 12 + 2.
inline constexpr int32_t kBadgeColorSlots = 18;

// Everything the renderer needs for one drawing. It copies its strings but only borrows fonts and
// colours, which must live until the call returns.
struct VXBADGE_SPEC {
  uint32_t Kind;
  int32_t Count;
  std::u16string Text, Glyph;
  uint32_t Presence, Status, Appearance, Shape, Size;
  int32_t MaxCount;
  // A zeroed spec has Enabled at 0 and so paints in the disabled colours.
  uint8_t ShowZero, Invisible, Enabled;
  // Pixels on each side, not multiplied by Scale.
  int32_t Ring;
  // Diameter for dots, presence symbols and glyphs that fall back to a dot; 0 picks it from Size.
  int32_t DotSize;
  TTF_Font* TextFont;
  TTF_Font* GlyphFont;
  // Zero or less counts as 1.
  float Scale;
  // Has no effect on presence symbols, which take their colours from the presence.
  uint8_t UseCustomColors;
  uint32_t CustomFill, CustomInk;
  const VXBADGE_COLORS* Colors;
};

// Built on the stack for one paint, so a callback must not keep the pointer. LabelRect is empty
// while the badge is attached.
struct VXBADGE_PAINTINFO {
  VX_WIDGET* hBadge;
  VX_PAINT* Painter;
  VXRECT Bounds, BadgeRect, LabelRect;
  uint8_t IsEnabled, IsAttached;
};

struct VXBADGE_MESSAGEINFO {
  VX_WIDGET* hBadge;
  int32_t Kind;
  float X, Y;
  // The badge's handler sends 0 here.
  int32_t Code;
};

using BDG_PaintCallbackSub = void (*)(VXBADGE_PAINTINFO* info);
using BDG_MessageCallbackFunc = bool (*)(VXBADGE_MESSAGEINFO* info);

// One per widget, allocated by vxBadge_Create and deleted by the handler.
struct VXBADGE_STATE {
  VX_WIDGET* widget;
  int32_t id;
  uint32_t kind;
  int32_t count;
  std::u16string text, glyph;
  uint32_t presence, status, appearance, shape, size;
  int32_t maxCount;
  bool showZero, invisible;
  int32_t ring, dotSize;
  TTF_Font* font;
  TTF_Font* glyphFont;
  bool useCustomColors;
  uint32_t customFill, customInk;
  VXBADGE_COLORS colors;
  // ownRing records that the caller chose the ring; without it, attaching sets 2 and detaching
  // sets 0.
  bool ownColors, ownRing;
  std::u16string label;
  uint32_t justify;
  VXCONTROL_BASICS<BDG_PaintCallbackSub, BDG_MessageCallbackFunc, VX_NOCALLBACK> basics;
  // Null while the badge stands alone. When set, it is also the badge's parent.
  VX_WIDGET* anchor;
  VX_WIDGET* formerParent;
  int32_t corner, offsetX, offsetY, overlap;
  // While true, the two rectangles below must not be read before Layout has run.
  bool layoutDirty;
  VXRECT badgeRect, labelRect;
};

VX_WIDGET* vxBadge_Create(VX_WIDGET* parent, int32_t id);
void vxBadge_InitModule();
bool vxBadge_Handler(VX_WIDGET* node, VX_EVENT* event);
int32_t vxBadge_GetCount(VX_WIDGET* b);
void vxBadge_SetCount(VX_WIDGET* b, int32_t count);
std::u16string vxBadge_GetText(VX_WIDGET* b);
void vxBadge_SetText(VX_WIDGET* b, std::u16string_view text);
void vxBadge_SetGlyph(VX_WIDGET* b, std::u16string_view glyph);
std::u16string vxBadge_GetGlyph(VX_WIDGET* b);
uint32_t vxBadge_GetPresence(VX_WIDGET* b);
void vxBadge_SetPresence(VX_WIDGET* b, uint32_t presence);
uint32_t vxBadge_GetKind(VX_WIDGET* b);
void vxBadge_SetKind(VX_WIDGET* b, uint32_t kind);
int32_t vxBadge_GetMaxCount(VX_WIDGET* b);  // 99 without a badge
// Negative values become 0, which shows counts in full.
void vxBadge_SetMaxCount(VX_WIDGET* b, int32_t maxCount);
bool vxBadge_GetShowZero(VX_WIDGET* b);
void vxBadge_SetShowZero(VX_WIDGET* b, bool on);
bool vxBadge_GetInvisible(VX_WIDGET* b);
void vxBadge_SetInvisible(VX_WIDGET* b, bool on);
uint32_t vxBadge_GetStatus(VX_WIDGET* b);
void vxBadge_SetStatus(VX_WIDGET* b, uint32_t status);
uint32_t vxBadge_GetAppearance(VX_WIDGET* b);
void vxBadge_SetAppearance(VX_WIDGET* b, uint32_t appearance);
uint32_t vxBadge_GetShape(VX_WIDGET* b);
void vxBadge_SetShape(VX_WIDGET* b, uint32_t shape);
uint32_t vxBadge_GetSize(VX_WIDGET* b);  // Medium without a badge
void vxBadge_SetSize(VX_WIDGET* b, uint32_t size);
int32_t vxBadge_GetRing(VX_WIDGET* b);
void vxBadge_SetRing(VX_WIDGET* b, int32_t pixels);
std::u16string vxBadge_GetLabel(VX_WIDGET* b);
// Shown only while the badge is not attached.
void vxBadge_SetLabel(VX_WIDGET* b, std::u16string_view label);
uint32_t vxBadge_GetJustify(VX_WIDGET* b);
void vxBadge_SetJustify(VX_WIDGET* b, uint32_t justify);
TTF_Font* vxBadge_GetFont(VX_WIDGET* b);
void vxBadge_SetFont(VX_WIDGET* b, TTF_Font* font);
void vxBadge_SetGlyphFont(VX_WIDGET* b, TTF_Font* font);
TTF_Font* vxBadge_GetGlyphFont(VX_WIDGET* b);
std::u16string vxBadge_GetTooltipText(VX_WIDGET* b);
void vxBadge_SetTooltipText(VX_WIDGET* b, std::u16string_view text);
void vxBadge_GetColors(VX_WIDGET* b, VXBADGE_COLORS* out);
VXBADGE_COLORS vxBadge_ThemeColors(const VXTHEME_COLORS* theme);
// Floats the badge over a corner of the anchor (null or the badge itself detaches).
void vxBadge_Attach(VX_WIDGET* b, VX_WIDGET* anchor, int32_t corner, int32_t offsetX, int32_t offsetY,
                    int32_t overlap);
VX_WIDGET* vxBadge_AttachedTo(VX_WIDGET* b);
void vxBadge_SetPaintCallback(VX_WIDGET* b, BDG_PaintCallbackSub callback);
void vxBadge_SetMessageCallback(VX_WIDGET* b, BDG_MessageCallbackFunc callback);
// Brings a stale layout up to date first; either output may be null.
void vxBadge_GetRects(VX_WIDGET* b, VXRECT* badge, VXRECT* label);

// The renderer.
std::u16string vxBadge_CountText(int32_t count, int32_t maxCount, bool showZero);
std::u16string vxBadgeSpec_Text(const VXBADGE_SPEC* spec);
void vxBadgeSpec_Measure(const VXBADGE_SPEC* spec, TTF_Font* font, int32_t* width, int32_t* height);
// Gives the size of the rectangle that vxBadgeSpec_Paint expects.
void vxBadgeSpec_MeasureWithRing(const VXBADGE_SPEC* spec, int32_t* width, int32_t* height);
void vxBadgeSpec_Paint(VX_PAINT* painter, const VXRECT* rect, const VXBADGE_SPEC* spec);
// Measures and places the badge itself, so the caller needs only the area to centre it in.
void vxBadge_PaintCentered(VX_PAINT* painter, const VXRECT* rect, const VXBADGE_SPEC* spec);
uint32_t vxBadge_StatusFill(const VXBADGE_COLORS* colors, uint32_t status);
uint32_t vxBadge_StatusInk(const VXBADGE_COLORS* colors, uint32_t status);
double vxBadge_ContrastRatio(uint32_t a, uint32_t b);
