// Theme colours, presets, contrast and derivation; colour sources, styles,
// type recipes, the program-wide shape and per-widget theme overrides.
// Controls hold no literal colours: at creation and on every theme-changed
// event (VX_EV_THEME) they read the colours in force for them from here.
// The records are plain layouts: generated vexa code builds style, recipe and
// source arrays and passes them in.
#pragma once

#include <cstdint>
#include <string_view>

struct VX_WIDGET;

// ---- Colour roles and presets ----------------------------------------------

inline constexpr int kThemeRoleCount = 23;

// IsDark and the 23 role colours (ARGB) in the fixed role order.
struct VXTHEME_COLORS {
  bool IsDark;
  uint32_t Window;
  uint32_t Surface;
  uint32_t SurfaceHot;
  uint32_t SurfaceDisabled;
  uint32_t Text;
  uint32_t TextHot;
  uint32_t TextStrong;
  uint32_t TextDim;
  uint32_t TextDisabled;
  uint32_t Accent;
  uint32_t AccentHot;
  uint32_t FocusRing;
  uint32_t Border;
  uint32_t BorderDisabled;
  uint32_t Divider;
  uint32_t Selected;
  uint32_t SelectedText;
  uint32_t Popup;
  uint32_t PopupText;
  uint32_t Track;
  uint32_t Success;
  uint32_t Warning;
  uint32_t Error;
};

// Role indices, named as generated code names them.
enum : uint32_t {
  VXROLE_Window = 0,
  VXROLE_Surface,
  VXROLE_SurfaceHot,
  VXROLE_SurfaceDisabled,
  VXROLE_Text,
  VXROLE_TextHot,
  VXROLE_TextStrong,
  VXROLE_TextDim,
  VXROLE_TextDisabled,
  VXROLE_Accent,
  VXROLE_AccentHot,
  VXROLE_FocusRing,
  VXROLE_Border,
  VXROLE_BorderDisabled,
  VXROLE_Divider,
  VXROLE_Selected,
  VXROLE_SelectedText,
  VXROLE_Popup,
  VXROLE_PopupText,
  VXROLE_Track,
  VXROLE_Success,
  VXROLE_Warning,
  VXROLE_Error,
};

VXTHEME_COLORS vxTheme_Dark();
VXTHEME_COLORS vxTheme_Light();
// Empty for an index above 22.
std::string_view vxTheme_RoleName(uint32_t role);
// Exact, case-sensitive; -1 when no role has the name.
int32_t vxTheme_RoleIndex(std::string_view name);
// 0 for an index above 22.
uint32_t vxTheme_GetRole(const VXTHEME_COLORS* colors, uint32_t role);
void vxTheme_SetRole(VXTHEME_COLORS* colors, uint32_t role, uint32_t color);
bool vxTheme_Equal(const VXTHEME_COLORS* a, const VXTHEME_COLORS* b);
// WCAG 2.0 contrast ratio (1 to 21); a translucent foreground is composited first.
double vxTheme_Contrast(uint32_t foreground, uint32_t background);
// The base with the accent roles recomputed from one accent colour: the
// accent pushed until it reads (3:1) on Window, the focus ring on Surface too.
VXTHEME_COLORS vxTheme_Derive(const VXTHEME_COLORS* base, uint32_t accent);
// The current theme; the dark preset until one is set.
VXTHEME_COLORS vxTheme_Current();
// Makes the colours current and notifies every window, unless they equal the current ones.
void vxTheme_SetCurrent(const VXTHEME_COLORS* colors);
bool vxTheme_SystemIsDark();

// ---- Colour sources, styles and recipes ---------------------------------------

enum : uint8_t {
  VXSRC_NONE = 0,
  VXSRC_ROLE = 1,
  VXSRC_FIXED = 2,
  VXSRC_FIXED2 = 3,
  VXSRC_DERIVE = 4,
};

enum : uint8_t {
  VXDERIVE_SAME = 0,
  VXDERIVE_HOT = 1,
  VXDERIVE_PRESSED = 2,
  VXDERIVE_DISABLED = 3,
};

// Where one colour comes from.
struct VXCOLOR_SRC {
  uint16_t Target;  // receiving slot; unused inside a style
  uint8_t Kind;     // VXSRC_*
  uint8_t Arg;      // role index (kind 1) or derive mode (kind 4)
  uint32_t Value;   // colour (2), dark colour (3), source index (4)
  uint32_t Value2;  // light colour (3)
};

inline constexpr int kThemeNameSize = 32;  // 31 bytes and a terminating zero

// A named recolouring of whole roles: entry i says where role i comes from.
struct VXTHEME_STYLE {
  VXCOLOR_SRC remap[kThemeRoleCount];
  char Name[kThemeNameSize];
};

// The colour slots of one control type, optionally for one style. pSrc is borrowed.
struct VXTHEME_TYPERECIPE {
  char TypeName[kThemeNameSize];
  char StyleName[kThemeNameSize];
  const VXCOLOR_SRC* pSrc;
  int32_t n;
};

// Corner radius and border width in design units; -1 leaves each control's own.
struct VXTHEME_SHAPE {
  int32_t CornerRadius;
  int32_t BorderWidth;
};

// A subtree's own theme; owned by the widget, lists borrowed.
struct VXTHEME_OVERRIDE {
  VXTHEME_COLORS Colors;
  VXTHEME_SHAPE Shape;
  const VXTHEME_STYLE* Styles;
  int32_t StyleCount;
  const VXTHEME_TYPERECIPE* Recipes;
  int32_t RecipeCount;
};

// A widget's style choice and own colour sources (copied); owned by the widget.
struct VXTHEME_WIDGETRECIPE {
  int32_t StyleIndex;  // 1-based; 0 or less: chosen by StyleName
  char StyleName[kThemeNameSize];
  int32_t Count;
  VXCOLOR_SRC* Sources;
};

VXCOLOR_SRC vxTheme_SrcRole(uint16_t target, uint8_t role);
VXCOLOR_SRC vxTheme_SrcFixed(uint16_t target, uint32_t color);
VXCOLOR_SRC vxTheme_SrcFixed2(uint16_t target, uint32_t dark, uint32_t light);
VXCOLOR_SRC vxTheme_SrcDerive(uint16_t target, uint8_t mode, uint32_t source);

void vxTheme_SetShape(VXTHEME_SHAPE shape);
VXTHEME_SHAPE vxTheme_Shape();
void vxTheme_SetStyles(const VXTHEME_STYLE* styles, int32_t count);
void vxTheme_SetTypeRecipes(const VXTHEME_TYPERECIPE* recipes, int32_t count);
// Gives the widget's subtree its own theme (shape may be null).
void vxWidget_SetTheme(VX_WIDGET* widget, const VXTHEME_COLORS* colors, const VXTHEME_SHAPE* shape,
                       const VXTHEME_STYLE* styles, int32_t styleCount, const VXTHEME_TYPERECIPE* recipes,
                       int32_t recipeCount);
void vxTheme_SetRecipe(VX_WIDGET* widget, int32_t styleIndex, std::string_view styleName,
                       const VXCOLOR_SRC* sources, int32_t count);
void vxTheme_SetRecipeNamed(VX_WIDGET* widget, std::string_view styleName, const VXCOLOR_SRC* sources,
                            int32_t count);
void vxTheme_ClearRecipe(VX_WIDGET* widget);
VXTHEME_COLORS vxWidget_Theme(VX_WIDGET* widget);
VXTHEME_SHAPE vxWidget_Shape(VX_WIDGET* widget);
// The style the widget's choice names, or null.
const VXTHEME_STYLE* vxWidget_Style(VX_WIDGET* widget);
VXTHEME_COLORS vxTheme_ApplyRecipe(const VXTHEME_COLORS* colors, const VXTHEME_STYLE* style);
VXTHEME_COLORS vxWidget_RecipeTheme(VX_WIDGET* widget, const VXTHEME_COLORS* colors);
VXTHEME_COLORS vxWidget_ControlTheme(VX_WIDGET* widget);
// Overwrites a control's colour slots from the matching type recipes and the widget's own sources.
void vxTheme_ApplyStyles(VX_WIDGET* widget, const VXTHEME_COLORS* colors, uint32_t* slots, int32_t slotCount,
                         std::string_view className);
uint32_t vxTheme_DeriveColor(uint8_t mode, uint32_t color, const VXTHEME_COLORS* colors);
