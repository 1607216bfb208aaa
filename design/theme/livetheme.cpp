/*
 * Turns a theme document into the plain values the toolkit paints with: a full colour set for one
 * variant, a shape, and flat arrays of style and type recipe records. The recipe records hold
 * pointers into the ThemeRecipes object they are built in, so that object has to outlive their
 * use. The contrast check works on finished colours alone and needs no document.
 */
#include <cmath>

#include "base/text.h"
#include "core/i18n/i18n.h"
#include "design/formfile/formfile.h"
#include "design/theme/theme.h"
#include "design/theme/themegen.h"

namespace vx {

VXTHEME_COLORS BuildThemeColors(const ThemeDoc& doc, bool dark) {
  VXTHEME_COLORS t = dark ? vxTheme_Dark() : vxTheme_Light();
  const ThemeVariant& v = dark ? doc.dark : doc.light;
  const std::u16string& accent = v.accent.empty() ? doc.accent : v.accent;
  uint32_t argb = 0;
  // The accent is derived before the roles are set, so a role the theme names explicitly wins over
  // the shade derived from the accent. An accent that does not parse leaves the preset as it is.
  if (!accent.empty() && ParseHexColor(accent, &argb)) t = vxTheme_Derive(&t, argb);
  for (const KeyValue& e : v.roles) {
    const int32_t role = vxTheme_RoleIndex(U8(e.key));
    if (role >= 0 && ParseHexColor(e.value, &argb)) vxTheme_SetRole(&t, static_cast<uint32_t>(role), argb);
  }
  t.Window |= 0xFF000000u;
  return t;
}

VXTHEME_SHAPE ThemeShape(const ThemeDoc& doc) { return VXTHEME_SHAPE{doc.cornerRadius, doc.borderWidth}; }

namespace {

void CopyName(char (&target)[kThemeNameSize], std::u16string_view name) {
  const std::string utf8 = U8(name);
  // At most kThemeNameSize - 1 bytes are copied, counted in UTF-8, and the rest of the array is
  // zeroed, so the name is always terminated.
  const size_t n = utf8.size() < kThemeNameSize - 1 ? utf8.size() : kThemeNameSize - 1;
  for (size_t i = 0; i < kThemeNameSize; ++i) target[i] = i < n ? utf8[i] : '\0';
}

struct ContrastPair {
  uint32_t foreground, background;
  double threshold;
  std::u16string_view thresholdText;
};
constexpr ContrastPair kContrastPairs[] = {
    {VXROLE_Text, VXROLE_Surface, 4.5, u"4.5"},
    {VXROLE_Text, VXROLE_Window, 4.5, u"4.5"},
    {VXROLE_SelectedText, VXROLE_Selected, 4.5, u"4.5"},
    {VXROLE_PopupText, VXROLE_Popup, 4.5, u"4.5"},
    {VXROLE_TextDim, VXROLE_Window, 4.5, u"4.5"},
    {VXROLE_Accent, VXROLE_Window, 3.0, u"3"},
    {VXROLE_FocusRing, VXROLE_Surface, 3.0, u"3"},
};

}  // namespace

void BuildThemeRecipes(ThemeRecipes& recipes, const ThemeDoc& doc) {
  recipes.styles.clear();
  recipes.sources.clear();
  recipes.types.clear();
  for (const ThemeStyle& style : doc.styles) recipes.styles.push_back(BuildStyleRecord(style));
  TypeRecipeList list;
  CollectTypeRecipes(doc, list);
  recipes.sources = std::move(list.sources);
  // The addresses are taken once every source is in place.
  for (size_t j = 0; j < list.typeNames.size(); ++j) {
    VXTHEME_TYPERECIPE recipe{};
    CopyName(recipe.TypeName, list.typeNames[j]);
    CopyName(recipe.StyleName, list.styleNames[j]);
    recipe.n = list.counts[j];
    // The pointer goes into the shared sources vector: first 2 and count 3 cover sources 2 to 4.
    // Growing or replacing that vector afterwards would leave the recipes dangling.
    recipe.pSrc = recipe.n > 0 ? recipes.sources.data() + list.firsts[j] : nullptr;
    recipes.types.push_back(recipe);
  }
}

const VXTHEME_STYLE* ThemeRecipes_Styles(const ThemeRecipes& recipes) {
  return recipes.styles.empty() ? nullptr : recipes.styles.data();
}

const VXTHEME_TYPERECIPE* ThemeRecipes_Types(const ThemeRecipes& recipes) {
  return recipes.types.empty() ? nullptr : recipes.types.data();
}

void CheckThemeContrast(const VXTHEME_COLORS& colors, std::vector<std::u16string>& out) {
  for (const ContrastPair& pair : kContrastPairs) {
    const double ratio =
        vxTheme_Contrast(vxTheme_GetRole(&colors, pair.foreground), vxTheme_GetRole(&colors, pair.background));
    // A ratio exactly on the threshold passes.
    if (!(ratio < pair.threshold)) continue;
    // Tenths, halves to even (the default rounding mode).
    const auto e = static_cast<int64_t>(std::nearbyint(ratio * 10.0));
    // The role names stay as the theme file writes them; the words around
    // them are the reader's language.
    const std::u16string ratioText = U16(std::to_string(e / 10)) + u"." + U16(std::to_string(e % 10));
    // A ratio of 4.12 becomes 41 tenths and is shown as "4.1:1 (needs 4.5)".
    out.push_back(FormatText(Translate(u"designer.theme_contrast_pair", u"{0} on {1}: {2}:1 (needs {3})"),
                             {U16(vxTheme_RoleName(pair.foreground)), U16(vxTheme_RoleName(pair.background)),
                              ratioText, pair.thresholdText}));
  }
}

}  // namespace vx
