// Avatar: a person shown as a picture cropped to a circle, rounded square or
// square; or, without a picture, initials from the display name on a colour
// chosen from the name; or a glyph; or a drawn silhouette. It can carry a
// presence marker at its bottom-right, an active ring, and be clickable. The
// drawing is a renderer driven by a VXAVATAR_SPEC, which groups and chips use
// too. Not a tab stop. Type name for styles: "Avatar".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vxControls/vxControl/vxBasics.h"
#include "vxControls/vxControl/vxControl.h"
#include "vxControls/vxHost/vxImage.h"
#include "vxControls/vxTooltip/vxTooltip.h"

struct VX_PAINT;

// The numbers travel as plain int32_t, so their values matter: the group's shape setter accepts 0
// to 2 and ignores the rest, and a zeroed spec comes out as a circle.
enum : int32_t { VXAVATAR_CIRCLE = 0, VXAVATAR_ROUNDED = 1, VXAVATAR_SQUARE = 2 };
enum : int32_t { VXAVATAR_COLORFUL = 0, VXAVATAR_NEUTRAL = 1, VXAVATAR_ACCENT = 2, VXAVATAR_CUSTOM = 3 };
// Not zero, so a VXAVATAR_SPEC{} does not start out without presence: whoever fills a spec must
// set Presence explicitly, as the group does from each item.
enum : int32_t { VXAVATAR_PRESENCE_NONE = -1 };
// Three states rather than a bool, so a field left at zero asks for neither look. The group passes
// UNSET while it is enabled and INACTIVE while it is disabled.
enum : int32_t { VXAVATAR_ACTIVE_UNSET = 0, VXAVATAR_ACTIVE_ACTIVE = 1, VXAVATAR_ACTIVE_INACTIVE = 2 };

// Eight uint32_t members, a count repeated in kAvatarColorSlots below; adding or removing a colour
// means changing both.
struct VXAVATAR_COLORS {
  uint32_t BackColor, NeutralBack, NeutralInk, AccentBack, AccentInk, CustomBack, CustomInk, ActiveRingColor;
};
inline constexpr int32_t kAvatarColorSlots = 8;

// Holds its strings itself but only borrows what its pointers name. The group builds one on the
// stack for each avatar, points Colors at its own state and lends its font as TextFont, so those
// targets have to stay alive until the paint call returns.
struct VXAVATAR_SPEC {
  std::u16string DisplayName, Initials;
  VX_IMAGE* Image;
  std::u16string Glyph;
  TTF_Font* GlyphFont;
  TTF_Font* TextFont;
  int32_t Shape, ColorMode;
  std::u16string ColorKey;
  int32_t Presence, Active;
  uint8_t IsGroup, Dark;
  // The group passes its host's scale here, or 1.0 when its widget has no host; a zeroed spec
  // would hold 0, so set it.
  float Scale;
  const VXAVATAR_COLORS* Colors;
};

struct VXAVATAR_PAINTINFO {
  VX_WIDGET* hAvatar;
  VX_PAINT* Painter;
  VXRECT Bounds, AvatarRect, PresenceRect;
  uint8_t IsEnabled;
};

struct VXAVATAR_MESSAGEINFO {
  VX_WIDGET* hAvatar;
  int32_t Kind;
  float X, Y;
  int32_t Code;
};

using AVT_ClickCallbackSub = void (*)(VX_WIDGET* hAvatar);
using AVT_PaintCallbackSub = void (*)(VXAVATAR_PAINTINFO* info);
using AVT_MessageCallbackFunc = bool (*)(VXAVATAR_MESSAGEINFO* info);

struct VXAVATAR_STATE {
  VX_WIDGET* widget;
  int32_t id;
  std::u16string displayName, initials;
  std::u16string glyph;
  TTF_Font* glyphFont;
  TTF_Font* initialsFont;  // owned
  int32_t shape, colorMode;
  std::u16string colorKey;
  int32_t presence, active;
  bool isGroup, dark;
  VXAVATAR_COLORS colors;
  bool ownColors;
  VX_IMAGE picture, cache;
  int32_t cacheSize;
  std::u16string imageFile;
  int32_t size;
  bool clickable, nameTip, pressed;
  VXCONTROL_BASICS<AVT_PaintCallbackSub, AVT_MessageCallbackFunc, VX_NOCALLBACK> basics;
  AVT_ClickCallbackSub onClick;
};

VX_WIDGET* vxAvatar_Create(VX_WIDGET* parent, int32_t id);
// The group's module set-up calls this as well, so it runs even in a program that creates groups
// but no Avatar control.
void vxAvatar_InitModule();
bool vxAvatar_Handler(VX_WIDGET* node, VX_EVENT* event);
std::u16string vxAvatar_GetDisplayName(VX_WIDGET* a);
void vxAvatar_SetDisplayName(VX_WIDGET* a, std::u16string_view name);
std::u16string vxAvatar_GetInitials(VX_WIDGET* a);
void vxAvatar_SetInitials(VX_WIDGET* a, std::u16string_view initials);
std::u16string vxAvatar_GetImageFile(VX_WIDGET* a);
bool vxAvatar_SetImageFile(VX_WIDGET* a, std::u16string_view name);
void vxAvatar_SetGlyph(VX_WIDGET* a, std::u16string_view glyph);
std::u16string vxAvatar_GetGlyph(VX_WIDGET* a);
void vxAvatar_SetGlyphFont(VX_WIDGET* a, TTF_Font* font);
TTF_Font* vxAvatar_GetGlyphFont(VX_WIDGET* a);
void vxAvatar_SetIsGroup(VX_WIDGET* a, bool on);
bool vxAvatar_GetIsGroup(VX_WIDGET* a);
int32_t vxAvatar_GetColorMode(VX_WIDGET* a);
void vxAvatar_SetColorMode(VX_WIDGET* a, int32_t mode);
void vxAvatar_SetColorKey(VX_WIDGET* a, std::u16string_view key);
std::u16string vxAvatar_GetColorKey(VX_WIDGET* a);
int32_t vxAvatar_GetShape(VX_WIDGET* a);
void vxAvatar_SetShape(VX_WIDGET* a, int32_t shape);
int32_t vxAvatar_GetSize(VX_WIDGET* a);
void vxAvatar_SetSize(VX_WIDGET* a, int32_t size);
int32_t vxAvatar_GetPresence(VX_WIDGET* a);  // -1 without an avatar
void vxAvatar_SetPresence(VX_WIDGET* a, int32_t presence);
int32_t vxAvatar_GetActive(VX_WIDGET* a);
void vxAvatar_SetActive(VX_WIDGET* a, int32_t active);
bool vxAvatar_GetClickable(VX_WIDGET* a);
void vxAvatar_SetClickable(VX_WIDGET* a, bool on);
void vxAvatar_SetNameTip(VX_WIDGET* a, bool on);
bool vxAvatar_GetNameTip(VX_WIDGET* a);
void vxAvatar_SetTooltipText(VX_WIDGET* a, std::u16string_view text);
std::u16string vxAvatar_GetTooltipText(VX_WIDGET* a);
void vxAvatar_GetColors(VX_WIDGET* a, VXAVATAR_COLORS* out);
// Returns a copy that does not follow later theme changes; the group calls this again on every
// theme event to renew the colours its specs point at.
VXAVATAR_COLORS vxAvatar_ThemeColors(const VXTHEME_COLORS* theme);
void vxAvatar_SetClickCallback(VX_WIDGET* a, AVT_ClickCallbackSub callback);
void vxAvatar_SetPaintCallback(VX_WIDGET* a, AVT_PaintCallbackSub callback);
void vxAvatar_SetMessageCallback(VX_WIDGET* a, AVT_MessageCallbackFunc callback);

// The renderer.
void vxAvatar_PaintSpec(VX_PAINT* painter, const VXRECT* rect, const VXAVATAR_SPEC* spec);
// Unlike vxAvatar_PaintSpec, this takes an image cache and a cached size from the caller, both
// writable, so they can be kept from one paint to the next.
void vxAvatar_PaintBody(VX_PAINT* painter, const VXRECT* square, const VXAVATAR_SPEC* spec, VX_IMAGE* cache,
                        int32_t* cachedSize);
void vxAvatar_PresenceRect(const VXRECT* square, int32_t shape, float scale, VXRECT* out);
void vxAvatar_PaintPresence(VX_PAINT* painter, const VXRECT* rect, const VXAVATAR_SPEC* spec, TTF_Font* font);
std::u16string vxAvatar_InitialsFromName(std::u16string_view name, int32_t maxLetters);
void vxAvatar_ColorfulColors(bool dark, int32_t hueIndex, uint32_t* back, uint32_t* ink);
// Works on the font in place, as there is no return value. The group lends one font to its avatars
// and also uses it for the "+N" text, so it fits the font again right before drawing that text.
void vxAvatar_FitFont(TTF_Font* font, int32_t size, std::u16string_view text);
