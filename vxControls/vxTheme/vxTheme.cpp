/*
 * Holds the program's colour palette, shape, styles and type recipes, and works out the colours a
 * given widget should paint with. A lookup starts at the widget and climbs its parents: the
 * nearest override supplies palette, shape, styles and recipes together, and the globals here
 * serve only when no ancestor has one. A widget's own recipe can then pick a style, which remaps
 * palette roles, and vxTheme_ApplyStyles finally writes single entries of a control's colour
 * record. Palette, shape and override changes are announced with VX_EV_THEME after the new values
 * are stored, so handlers that look up colours see the new state.
 */
#include "vxControls/vxTheme/vxTheme.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxPaint/vxGeometry.h"

namespace {

// Role fields in role order, so a role can be addressed by its index.
constexpr uint32_t VXTHEME_COLORS::*kRoleFields[kThemeRoleCount] = {
    &VXTHEME_COLORS::Window,       &VXTHEME_COLORS::Surface,        &VXTHEME_COLORS::SurfaceHot,
    &VXTHEME_COLORS::SurfaceDisabled, &VXTHEME_COLORS::Text,        &VXTHEME_COLORS::TextHot,
    &VXTHEME_COLORS::TextStrong,   &VXTHEME_COLORS::TextDim,        &VXTHEME_COLORS::TextDisabled,
    &VXTHEME_COLORS::Accent,       &VXTHEME_COLORS::AccentHot,      &VXTHEME_COLORS::FocusRing,
    &VXTHEME_COLORS::Border,       &VXTHEME_COLORS::BorderDisabled, &VXTHEME_COLORS::Divider,
    &VXTHEME_COLORS::Selected,     &VXTHEME_COLORS::SelectedText,   &VXTHEME_COLORS::Popup,
    &VXTHEME_COLORS::PopupText,    &VXTHEME_COLORS::Track,          &VXTHEME_COLORS::Success,
    &VXTHEME_COLORS::Warning,      &VXTHEME_COLORS::Error,
};

// Same order as kRoleFields and kPresets: an index addresses one role in all three tables and in a
// style's remap array, so a new role must go in at the same position everywhere.
constexpr std::string_view kRoleNames[kThemeRoleCount] = {
    "Window",   "Surface",   "SurfaceHot",     "SurfaceDisabled", "Text",         "TextHot",
    "TextStrong", "TextDim", "TextDisabled",   "Accent",          "AccentHot",    "FocusRing",
    "Border",   "BorderDisabled", "Divider",   "Selected",        "SelectedText", "Popup",
    "PopupText", "Track",    "Success",        "Warning",         "Error",
};

// Role       dark        light
struct PresetRow {
  // Colours are 0xAARRGGBB, as the shifts in Luminance show.
  uint32_t dark, light;
};
constexpr PresetRow kPresets[kThemeRoleCount] = {
    {0xFF21252B, 0xFFF3F3F3},  // Window
    {0xFF2C313A, 0xFFFFFFFF},  // Surface
    {0xFF373D48, 0xFFE5F1FB},  // SurfaceHot
    {0xFF282C33, 0xFFF0F0F0},  // SurfaceDisabled
    {0xFFC8CDD6, 0xFF202020},  // Text
    {0xFFE2E6EE, 0xFF000000},  // TextHot
    {0xFFFFFFFF, 0xFF000000},  // TextStrong
    {0xFF969CA6, 0xFF606060},  // TextDim
    {0xFF606670, 0xFFA0A0A0},  // TextDisabled
    {0xFF569CD6, 0xFF0078D7},  // Accent
    {0xFF7AB4E6, 0xFF198CE6},  // AccentHot
    {0xFF61AFEF, 0xFF0078D7},  // FocusRing
    {0xFF444A56, 0xFFC8C8C8},  // Border
    {0xFF30343C, 0xFFDEDEDE},  // BorderDisabled
    {0xFF373C45, 0xFFE1E1E1},  // Divider
    // Selected: white text needs 4.5:1 on it; the light accent's own blue
    // gives 4.499:1, so the light selection is a shade darker (4.9:1).
    {0xFF264F78, 0xFF0072CE},  // Selected
    {0xFFFFFFFF, 0xFFFFFFFF},  // SelectedText
    {0xFF2C313A, 0xFFF9F9F9},  // Popup
    {0xFFD4D9E2, 0xFF202020},  // PopupText
    {0xFF33373F, 0xFFE1E1E1},  // Track
    {0xFF48970D, 0xFF107C10},  // Success
    {0xFFE5C07B, 0xFF9D5D00},  // Warning
    {0xFFE06C75, 0xFFC42B1C},  // Error
};

// Not meaningful until g_currentSet is true; read it through vxTheme_Current, which fills in the
// dark preset on first use.
VXTHEME_COLORS g_current{};
bool g_currentSet = false;
VXTHEME_SHAPE g_shape{-1, -1};
// Borrowed arrays, neither copied nor freed here; they must stay alive as long as they are
// installed.
const VXTHEME_STYLE* g_styles = nullptr;
int32_t g_styleCount = 0;
const VXTHEME_TYPERECIPE* g_recipes = nullptr;
int32_t g_recipeCount = 0;

VXTHEME_COLORS Preset(bool dark) {
  VXTHEME_COLORS c{};
  c.IsDark = dark;
  for (int i = 0; i < kThemeRoleCount; ++i) c.*kRoleFields[i] = dark ? kPresets[i].dark : kPresets[i].light;
  return c;
}

// Undoes the sRGB curve for one 0..255 channel. The straight part applies up to 0.03928, which is
// channels 0 to 10 (10/255 = 0.0392).
double Linear(uint32_t channel) {
  double s = static_cast<double>(channel) / 255.0;
  return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

// Relative luminance from 0 (black) to 1 (white). Alpha is ignored, so a translucent colour has to
// be blended first, as vxTheme_Contrast does.
double Luminance(uint32_t c) {
  return 0.2126 * Linear((c >> 16) & 0xFF) + 0.7152 * Linear((c >> 8) & 0xFF) + 0.0722 * Linear(c & 0xFF);
}

// Puts the source's alpha back after the blend, so a half-transparent 0x80 colour stays at 0x80
// whatever the alpha of the colour it moves towards.
uint32_t MixKeepingAlpha(uint32_t source, uint32_t towards, float t) {
  return vxColor_WithAlpha(vxColor_Blend(source, towards, t), source >> 24);
}

// Host hook that releases what vxWidget_SetTheme and vxTheme_SetRecipe allocated for a widget.
// Sources goes before the record that holds its pointer. The style and recipe arrays inside an
// override belong to the caller and are left alone.
void FreeThemeRecords(VX_WIDGET* node) {
  delete node->themeOverride;
  if (node->typeRecipe) delete[] node->typeRecipe->Sources;
  delete node->typeRecipe;
  node->themeOverride = nullptr;
  node->typeRecipe = nullptr;
}

// Called by both functions that attach records to a widget, before they allocate, so the hook is
// in place by the time there is anything to free. Later calls do nothing.
void InstallFreeHook() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  vxHost_SetThemeFreeHook(FreeThemeRecords);
}

// The widget itself counts first, then its parents. A null widget yields null, which callers take
// as "use the globals".
const VXTHEME_OVERRIDE* NearestOverride(VX_WIDGET* w) {
  for (; w; w = w->parent)
    if (w->themeOverride) return w->themeOverride;
  return nullptr;
}

// Cuts the name to kThemeNameSize - 1 bytes; the zero fill guarantees a terminator and leaves no
// stale bytes behind it.
void CopyName(char (&out)[kThemeNameSize], std::string_view name) {
  std::memset(out, 0, sizeof out);
  std::memcpy(out, name.data(), std::min<size_t>(name.size(), kThemeNameSize - 1));
}

// The length is bounded by the array, so a name that fills it without a terminator is still read
// correctly.
std::string_view NameOf(const char (&name)[kThemeNameSize]) {
  return std::string_view(name, strnlen(name, kThemeNameSize));
}

// An index past the last role gives 0, fully transparent black, instead of reading outside the
// table.
uint32_t RoleOr0(const VXTHEME_COLORS& c, uint32_t role) { return role < kThemeRoleCount ? c.*kRoleFields[role] : 0; }

}  // namespace

VXTHEME_COLORS vxTheme_Dark() { return Preset(true); }
VXTHEME_COLORS vxTheme_Light() { return Preset(false); }

std::string_view vxTheme_RoleName(uint32_t role) { return role < kThemeRoleCount ? kRoleNames[role] : std::string_view(); }

// Exact, case-sensitive match; -1 when no role has that name.
int32_t vxTheme_RoleIndex(std::string_view name) {
  for (int i = 0; i < kThemeRoleCount; ++i)
    if (kRoleNames[i] == name) return i;
  return -1;
}

uint32_t vxTheme_GetRole(const VXTHEME_COLORS* colors, uint32_t role) {
  if (!colors) return 0;
  return RoleOr0(*colors, role);
}

void vxTheme_SetRole(VXTHEME_COLORS* colors, uint32_t role, uint32_t color) {
  if (colors && role < kThemeRoleCount) colors->*kRoleFields[role] = color;
}

// IsDark is compared as a truth value, so two different non-zero values count as equal. A null on
// either side is unequal, even when both are null.
bool vxTheme_Equal(const VXTHEME_COLORS* a, const VXTHEME_COLORS* b) {
  if (!a || !b) return false;
  if (static_cast<bool>(a->IsDark) != static_cast<bool>(b->IsDark)) return false;
  for (auto f : kRoleFields)
    if (a->*f != b->*f) return false;
  return true;
}

// Contrast ratio from 1 (same luminance) to 21: white on black is (1 + 0.05) / (0 + 0.05). A
// translucent foreground is first blended over the background to get the colour actually seen; the
// background's own alpha is not considered.
double vxTheme_Contrast(uint32_t foreground, uint32_t background) {
  uint32_t alpha = foreground >> 24;
  if (alpha < 0xFF) {
    foreground = vxColor_WithAlpha(vxColor_Blend(background, foreground, static_cast<float>(alpha) / 255.0f), 0xFF);
  }
  double a = Luminance(foreground), b = Luminance(background);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// Builds a palette around one accent: the accent, selection and focus ring roles are replaced, the
// others come from the base, or from the dark preset when base is null. The accent's alpha is
// dropped.
VXTHEME_COLORS vxTheme_Derive(const VXTHEME_COLORS* base, uint32_t accent) {
  VXTHEME_COLORS out = base ? *base : vxTheme_Dark();
  uint32_t h = vxColor_WithAlpha(accent, 0xFF);
  // The accent is pushed away from the background: towards white on a dark base, towards black on
  // a light one.
  const uint32_t target = out.IsDark ? 0xFFFFFFFFu : 0xFF000000u;
  // Each step covers a tenth of the remaining way, so ten steps reach about 65% (1 - 0.9^10). 3:1
  // is the goal; the step limit ends the search even if it is not met.
  for (int step = 0; step < 10 && vxTheme_Contrast(h, out.Window) < 3.0; ++step) h = vxColor_Blend(h, target, 0.1f);
  out.AccentHot = vxColor_Blend(h, out.TextStrong, 0.2f);
  out.Selected = out.IsDark ? vxColor_Blend(h, out.Window, 0.55f) : h;
  double l = Luminance(out.Selected);
  // Contrast of white and of black text on the selection. They break even near luminance 0.18; at
  // 0.5 white gives 1.05 / 0.55 = 1.9 and black 0.55 / 0.05 = 11, so black is chosen.
  double white = 1.05 / (l + 0.05), black = (l + 0.05) / 0.05;
  out.SelectedText = white >= black ? 0xFFFFFFFFu : 0xFF000000u;
  out.Accent = h;
  // The ring is drawn around controls, on their Surface, which in a dark
  // base is lighter than the Window the accent was measured on: an accent
  // just readable there (Ocean's #0277BD, 2.7:1 on the dark Surface) gives
  // a ring that is not. It goes on the same way until it reads there too.
  uint32_t ring = h;
  for (int step = 0; step < 10 && vxTheme_Contrast(ring, out.Surface) < 3.0; ++step)
    ring = vxColor_Blend(ring, target, 0.1f);
  out.FocusRing = ring;
  return out;
}

VXTHEME_COLORS vxTheme_Current() {
  if (!g_currentSet) {
    g_current = vxTheme_Dark();
    g_currentSet = true;
  }
  return g_current;
}

void vxTheme_SetCurrent(const VXTHEME_COLORS* colors) {
  if (!colors) return;
  VXTHEME_COLORS copy = *colors;
  // Window is made opaque before the comparison, so setting the same palette again with a
  // translucent Window is still recognised as no change.
  copy.Window = vxColor_WithAlpha(copy.Window, 0xFF);
  // Skips a needless broadcast. Without the g_currentSet test, the first palette would be compared
  // with the zeroed initial record.
  if (g_currentSet && vxTheme_Equal(&copy, &g_current)) return;
  g_current = copy;
  g_currentSet = true;
  vxHost_BroadcastAll(VX_EV_THEME, copy.Window);
}

// An unknown system theme counts as not dark.
bool vxTheme_SystemIsDark() { return SDL_GetSystemTheme() == SDL_SYSTEM_THEME_DARK; }

// ---- Sources, styles and recipes ---------------------------------------------

VXCOLOR_SRC vxTheme_SrcRole(uint16_t target, uint8_t role) { return {target, VXSRC_ROLE, role, 0, 0}; }
VXCOLOR_SRC vxTheme_SrcFixed(uint16_t target, uint32_t color) { return {target, VXSRC_FIXED, 0, color, 0}; }
VXCOLOR_SRC vxTheme_SrcFixed2(uint16_t target, uint32_t dark, uint32_t light) {
  return {target, VXSRC_FIXED2, 0, dark, light};
}
// For a derived colour, Value holds an index rather than a colour: a role index in a style's
// remap, a slot index in vxTheme_ApplyStyles.
VXCOLOR_SRC vxTheme_SrcDerive(uint16_t target, uint8_t mode, uint32_t source) {
  return {target, VXSRC_DERIVE, mode, source, 0};
}

void vxTheme_SetShape(VXTHEME_SHAPE shape) {
  if (shape.CornerRadius == g_shape.CornerRadius && shape.BorderWidth == g_shape.BorderWidth) return;
  g_shape = shape;
  vxHost_BroadcastAll(VX_EV_THEME, 0);
}

VXTHEME_SHAPE vxTheme_Shape() { return g_shape; }

// Keeps the caller's pointer and broadcasts nothing, as does vxTheme_SetTypeRecipes. Installing
// both before a vxTheme_SetCurrent that changes the palette lets the handlers of that broadcast
// find them.
void vxTheme_SetStyles(const VXTHEME_STYLE* styles, int32_t count) {
  if (!styles || count <= 0) {
    g_styles = nullptr;
    g_styleCount = 0;
    return;
  }
  g_styles = styles;
  g_styleCount = count;
}

void vxTheme_SetTypeRecipes(const VXTHEME_TYPERECIPE* recipes, int32_t count) {
  if (!recipes || count <= 0) {
    g_recipes = nullptr;
    g_recipeCount = 0;
    return;
  }
  g_recipes = recipes;
  g_recipeCount = count;
}

// Replaces the whole override of a subtree. Lookups do not fall through to the globals piece by
// piece: passing null styles or recipes means the subtree has none, even if global ones are
// installed. Null colours leave an existing override untouched. The arrays are borrowed, the
// colours and shape copied.
void vxWidget_SetTheme(VX_WIDGET* widget, const VXTHEME_COLORS* colors, const VXTHEME_SHAPE* shape,
                       const VXTHEME_STYLE* styles, int32_t styleCount, const VXTHEME_TYPERECIPE* recipes,
                       int32_t recipeCount) {
  if (!widget || !colors) return;
  InstallFreeHook();
  if (!widget->themeOverride) widget->themeOverride = new VXTHEME_OVERRIDE{};
  VXTHEME_OVERRIDE& o = *widget->themeOverride;
  o.Colors = *colors;
  o.Colors.Window = vxColor_WithAlpha(o.Colors.Window, 0xFF);
  o.Shape = shape ? *shape : VXTHEME_SHAPE{-1, -1};
  o.Styles = styles;
  o.StyleCount = styles ? std::max(styleCount, 0) : 0;
  o.Recipes = recipes;
  o.RecipeCount = recipes ? std::max(recipeCount, 0) : 0;
  vxWidget_Broadcast(widget, VX_EV_THEME);
}

// Replaces the widget's own recipe; index 0, an empty name and no sources together just remove it.
// The sources are copied, so the caller's array may be temporary, but it must not be the widget's
// current Sources, which are freed first. Only this widget gets the theme event, unlike the
// subtree broadcast of vxWidget_SetTheme.
void vxTheme_SetRecipe(VX_WIDGET* widget, int32_t styleIndex, std::string_view styleName, const VXCOLOR_SRC* sources,
                       int32_t count) {
  if (!widget) return;
  InstallFreeHook();
  if (widget->typeRecipe) {
    delete[] widget->typeRecipe->Sources;
    delete widget->typeRecipe;
    widget->typeRecipe = nullptr;
  }
  if (!sources || count < 0) count = 0;
  if (styleIndex != 0 || !styleName.empty() || count > 0) {
    auto* r = new VXTHEME_WIDGETRECIPE{};
    r->StyleIndex = styleIndex;
    CopyName(r->StyleName, styleName);
    r->Count = count;
    if (count > 0) {
      r->Sources = new VXCOLOR_SRC[static_cast<size_t>(count)];
      std::copy(sources, sources + count, r->Sources);
    }
    widget->typeRecipe = r;
  }
  VX_EVENT ev{};
  ev.kind = VX_EV_THEME;
  vxWidget_Send(widget, &ev);
}

void vxTheme_SetRecipeNamed(VX_WIDGET* widget, std::string_view styleName, const VXCOLOR_SRC* sources,
                            int32_t count) {
  vxTheme_SetRecipe(widget, 0, styleName, sources, count);
}

void vxTheme_ClearRecipe(VX_WIDGET* widget) { vxTheme_SetRecipe(widget, 0, {}, nullptr, 0); }

VXTHEME_COLORS vxWidget_Theme(VX_WIDGET* widget) {
  const VXTHEME_OVERRIDE* o = NearestOverride(widget);
  return o ? o->Colors : vxTheme_Current();
}

VXTHEME_SHAPE vxWidget_Shape(VX_WIDGET* widget) {
  const VXTHEME_OVERRIDE* o = NearestOverride(widget);
  return o ? o->Shape : g_shape;
}

// A positive StyleIndex is 1-based and takes precedence: 2 picks list[1], and an index past the
// end gives null without trying the name. Otherwise the first style with the recipe's name is
// taken.
const VXTHEME_STYLE* vxWidget_Style(VX_WIDGET* widget) {
  if (!widget || !widget->typeRecipe) return nullptr;
  const VXTHEME_WIDGETRECIPE& r = *widget->typeRecipe;
  std::string_view name = NameOf(r.StyleName);
  if (r.StyleIndex <= 0 && name.empty()) return nullptr;
  const VXTHEME_OVERRIDE* o = NearestOverride(widget);
  const VXTHEME_STYLE* list = o ? o->Styles : g_styles;
  int32_t count = o ? o->StyleCount : g_styleCount;
  if (!list || count <= 0) return nullptr;
  if (r.StyleIndex > 0) return r.StyleIndex <= count ? &list[r.StyleIndex - 1] : nullptr;
  for (int32_t i = 0; i < count; ++i)
    if (NameOf(list[i].Name) == name) return &list[i];
  return nullptr;
}

// Hot and pressed move 12% and 25% towards Text, so they lighten on a dark palette with light text
// and darken on a light one. Disabled goes halfway to Window. An unknown mode returns the colour
// unchanged.
uint32_t vxTheme_DeriveColor(uint8_t mode, uint32_t color, const VXTHEME_COLORS* colors) {
  VXTHEME_COLORS t = colors ? *colors : vxTheme_Current();
  switch (mode) {
    case VXDERIVE_HOT:
      return MixKeepingAlpha(color, t.Text, 0.12f);
    case VXDERIVE_PRESSED:
      return MixKeepingAlpha(color, t.Text, 0.25f);
    case VXDERIVE_DISABLED:
      return MixKeepingAlpha(color, t.Window, 0.5f);
    default:
      return color;
  }
}

// Remaps a palette by a style. The position in remap names the role being set; the entry's Target
// is not read.
VXTHEME_COLORS vxTheme_ApplyRecipe(const VXTHEME_COLORS* colors, const VXTHEME_STYLE* style) {
  VXTHEME_COLORS base = colors ? *colors : vxTheme_Current();
  if (!style) return base;
  VXTHEME_COLORS v = base;
  for (int i = 0; i < kThemeRoleCount; ++i) {
    const VXCOLOR_SRC& s = style->remap[i];
    switch (s.Kind) {
      case VXSRC_NONE:
      case VXSRC_DERIVE:
        break;
      case VXSRC_ROLE:
        // Read from base, not from the partly changed v, so a style can swap two roles whatever
        // their order.
        v.*kRoleFields[i] = RoleOr0(base, s.Arg);
        break;
      case VXSRC_FIXED:
        v.*kRoleFields[i] = s.Value;
        break;
      case VXSRC_FIXED2:
        v.*kRoleFields[i] = base.IsDark ? s.Value : s.Value2;
        break;
      default:
        v.*kRoleFields[i] = 0;
        break;
    }
  }
  // Derived roles wait until the plain ones are final, and mix with the remapped Text and Window.
  // They run in role order: SurfaceHot derived from a derived Surface sees the finished Surface,
  // while the reverse would see SurfaceHot as the first pass left it.
  for (int i = 0; i < kThemeRoleCount; ++i) {
    const VXCOLOR_SRC& s = style->remap[i];
    if (s.Kind != VXSRC_DERIVE) continue;
    uint32_t c = RoleOr0(v, s.Value);
    v.*kRoleFields[i] = vxTheme_DeriveColor(s.Arg, c, &v);
  }
  v.Window = vxColor_WithAlpha(v.Window, 0xFF);
  v.IsDark = base.IsDark;
  return v;
}

VXTHEME_COLORS vxWidget_RecipeTheme(VX_WIDGET* widget, const VXTHEME_COLORS* colors) {
  VXTHEME_COLORS c = colors ? *colors : vxWidget_Theme(widget);
  const VXTHEME_STYLE* style = vxWidget_Style(widget);
  return style ? vxTheme_ApplyRecipe(&c, style) : c;
}

VXTHEME_COLORS vxWidget_ControlTheme(VX_WIDGET* widget) {
  VXTHEME_COLORS c = vxWidget_Theme(widget);
  return vxWidget_RecipeTheme(widget, &c);
}

// Overwrites entries of a control's colour record, seen as an array of slotCount colours. Slots
// that no source targets keep the caller's values, so the record must be filled beforehand.
void vxTheme_ApplyStyles(VX_WIDGET* widget, const VXTHEME_COLORS* colors, uint32_t* slots, int32_t slotCount,
                         std::string_view className) {
  if (!widget || !slots || slotCount <= 0) return;
  VXTHEME_COLORS t = colors ? *colors : vxWidget_ControlTheme(widget);
  std::vector<VXCOLOR_SRC> list;
  const VXTHEME_OVERRIDE* o = NearestOverride(widget);
  const VXTHEME_TYPERECIPE* recipes = o ? o->Recipes : g_recipes;
  int32_t recipeCount = o ? o->RecipeCount : g_recipeCount;
  auto addFrom = [&](std::string_view styleName) {
    if (className.empty() || !recipes) return;
    for (int32_t i = 0; i < recipeCount; ++i) {
      const VXTHEME_TYPERECIPE& r = recipes[i];
      if (NameOf(r.TypeName) != className || NameOf(r.StyleName) != styleName) continue;
      if (r.pSrc && r.n > 0) list.insert(list.end(), r.pSrc, r.pSrc + r.n);
    }
  };
  // The order of the list is the precedence, later entries winning: recipes for the type, then
  // those for the type in the widget's style, then the widget's own sources.
  addFrom({});
  const VXTHEME_STYLE* style = vxWidget_Style(widget);
  // A style without a name would match the plain type recipes again and add them twice.
  if (style && style->Name[0]) addFrom(NameOf(style->Name));
  if (widget->typeRecipe && widget->typeRecipe->Sources && widget->typeRecipe->Count > 0) {
    list.insert(list.end(), widget->typeRecipe->Sources, widget->typeRecipe->Sources + widget->typeRecipe->Count);
  }
  auto validTarget = [&](uint16_t target) {
    // Read as signed, targets from 0x8000 up become negative (0xFFFF is -1) and are rejected,
    // however many slots there are.
    int16_t t16 = static_cast<int16_t>(target);
    return t16 >= 0 && t16 < slotCount;
  };
  for (const VXCOLOR_SRC& s : list) {
    if (s.Kind == VXSRC_NONE || s.Kind == VXSRC_DERIVE || !validTarget(s.Target)) continue;
    uint32_t& slot = slots[s.Target];
    switch (s.Kind) {
      case VXSRC_ROLE:
        slot = RoleOr0(t, s.Arg);
        break;
      case VXSRC_FIXED:
        slot = s.Value;
        break;
      case VXSRC_FIXED2:
        slot = t.IsDark ? s.Value : s.Value2;
        break;
      default:
        slot = 0;
        break;
    }
  }
  // Derived slots come second so that they start from the plain results. They run in list order,
  // so one may build on a slot derived earlier.
  for (size_t i = 0; i < list.size(); ++i) {
    const VXCOLOR_SRC& s = list[i];
    if (s.Kind != VXSRC_DERIVE || !validTarget(s.Target) || s.Value >= static_cast<uint32_t>(slotCount)) continue;
    // Because this pass runs last, a derive from a type recipe would overwrite a fixed colour the
    // widget set for the same slot. Any later entry for that target, except an empty one,
    // therefore cancels it.
    bool overridden = false;
    for (size_t j = i + 1; j < list.size() && !overridden; ++j)
      overridden = list[j].Target == s.Target && list[j].Kind != VXSRC_NONE;
    if (overridden) continue;
    slots[s.Target] = vxTheme_DeriveColor(s.Arg, slots[s.Value], &t);
  }
}
