// The preview's look: the project theme in its light or dark variant on the
// form widget's subtree, independent of the IDE's own theme, and the glyph
// fonts the live controls ask for (the default Fluent icon font and the
// project's glyph font families), opened once per family and size.
#include <cstring>

#include "base/text.h"
#include "core/datafiles/datafiles.h"
#include "design/surface/surface.h"
#include "design/surface/surface_internal.h"
#include "design/theme/theme.h"
#include "design/theme/themegen.h"
#include "platform/fs.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxHost/vxResource.h"
#include "vxControls/vxTheme/vxTheme.h"

using namespace surface_detail;

namespace {

constexpr std::u16string_view kEmbeddedIcons = u"mem:QmIcons.ttf";

bool IsFluent(std::u16string_view family) { return family.empty() || SameName(family, u"Fluent"); }

// The family's file among the project's glyph fonts; the last listing wins.
std::u16string FamilyFile(const DesignSurface* s, std::u16string_view family) {
  std::u16string file;
  for (const SurfaceGlyphFont& f : s->GlyphFonts)
    if (SameName(f.family, family)) file = f.file;
  return file;
}

// The stock icon font's file as the owner found it for the project (the
// same search that builds the program's glyph font), so the canvas draws
// every glyph the program will.
std::u16string DefaultGlyphFontPath(const DesignSurface* s) {
  const std::u16string file = FamilyFile(s, u"Fluent");
  if (!file.empty()) return file;
  // The program carries the toolkit's own icons embedded under a name of
  // its own; without the font's file they still show.
  if (vxHost_HasResource(vx::Utf8FromUtf16(kEmbeddedIcons))) return std::u16string(kEmbeddedIcons);
  return {};
}

float InterfaceSize() {
  const float size = vxApp_GetOptions().FontUISize;
  return size > 0 ? size : 10.0f;
}

VX_HOST* FormHost(const DesignSurface* s) { return s->FormWidget ? s->FormWidget->host : nullptr; }

void CopyName(char (&out)[kThemeNameSize], std::u16string_view name) {
  const std::string narrow = vx::Utf8FromUtf16(name);
  std::memset(out, 0, sizeof out);
  std::memcpy(out, narrow.data(), std::min(narrow.size(), sizeof out - 1));
}

void BuildThemeStyles(const vx::ThemeDoc& doc, PreviewThemeStyles& out) {
  out = PreviewThemeStyles{};
  for (const vx::ThemeStyle& style : doc.styles) out.styles.push_back(vx::BuildStyleRecord(style));
  vx::TypeRecipeList list;
  vx::CollectTypeRecipes(doc, list);
  for (size_t r = 0; r < list.typeNames.size(); ++r) {
    const size_t first = static_cast<size_t>(list.firsts[r]), count = static_cast<size_t>(list.counts[r]);
    out.sources.emplace_back(list.sources.begin() + static_cast<std::ptrdiff_t>(first),
                             list.sources.begin() + static_cast<std::ptrdiff_t>(first + count));
  }
  for (size_t r = 0; r < list.typeNames.size(); ++r) {
    VXTHEME_TYPERECIPE recipe{};
    CopyName(recipe.TypeName, list.typeNames[r]);
    CopyName(recipe.StyleName, r < list.styleNames.size() ? list.styleNames[r] : std::u16string());
    recipe.pSrc = out.sources[r].data();
    recipe.n = static_cast<int32_t>(out.sources[r].size());
    out.recipes.push_back(recipe);
  }
}

}  // namespace

bool PreviewIsDark(const DesignSurface* s) {
  if (s && s->PreviewVariantSet) return s->PreviewDark;
  return vxTheme_Current().IsDark;
}

void ApplyPreviewTheme(DesignSurface* s) {
  if (!s || !s->FormWidget) return;
  vx::ThemeDoc doc;
  if (!s->ThemePath.empty()) {
    vx::Result<std::u16string> text = vx::ReadAllText(vx::Utf8FromUtf16(s->ThemePath));
    std::u16string failure;
    // A theme that cannot be read leaves the presets in force.
    if (text.Ok() && !text.Value().empty() && !vx::ReadThemeToml(text.Value(), doc, failure)) doc = vx::ThemeDoc{};
  }
  const std::u16string defaultPath = DefaultGlyphFontPath(s);
  std::u16string signature = defaultPath;
  for (const SurfaceGlyphFont& f : s->GlyphFonts) signature += u"|" + f.family + u"=" + f.file;
  if (signature != s->FontSignature) {
    s->FontSignature = signature;
    s->GlyphFont = s->GlyphFontLarge = nullptr;
    s->GlyphFontCache.clear();
    s->GlyphFontSizeCache.clear();
    if (!defaultPath.empty()) {
      s->GlyphFont = vxHost_OpenFont(FormHost(s), defaultPath, InterfaceSize());
      s->GlyphFontLarge = vxHost_OpenFont(FormHost(s), defaultPath, InterfaceSize() + 2);
    }
    if (!s->Building) {
      vx::FreeThemeDoc(doc);
      BuildLiveControls(s);  // applies the theme again with the new fonts
      return;
    }
  }
  const bool dark = PreviewIsDark(s);
  const VXTHEME_COLORS colors = vx::BuildThemeColors(doc, dark);
  const VXTHEME_SHAPE shape = vx::ThemeShape(doc);
  BuildThemeStyles(doc, s->PreviewStyles);
  vxWidget_SetTheme(s->FormWidget, &colors, &shape, s->PreviewStyles.styles.data(),
                    static_cast<int32_t>(s->PreviewStyles.styles.size()), s->PreviewStyles.recipes.data(),
                    static_cast<int32_t>(s->PreviewStyles.recipes.size()));
  vxWidget_Invalidate(s->FormWidget);
  vx::FreeThemeDoc(doc);
}

TTF_Font* PreviewGlyphFont(DesignSurface* s, std::u16string_view family, bool large) {
  if (!s) return nullptr;
  if (IsFluent(family)) return large ? s->GlyphFontLarge : s->GlyphFont;
  for (const GlyphFontCacheEntry& e : s->GlyphFontCache)
    if (SameName(e.family, family)) return large ? e.large : e.font;
  if (!s->FormWidget) return nullptr;
  const std::u16string file = FamilyFile(s, family);
  if (file.empty()) return nullptr;
  GlyphFontCacheEntry entry;
  entry.family = std::u16string(family);
  entry.font = vxHost_OpenFont(FormHost(s), file, InterfaceSize());
  entry.large = vxHost_OpenFont(FormHost(s), file, InterfaceSize() + 2);
  s->GlyphFontCache.push_back(entry);
  return large ? entry.large : entry.font;
}

TTF_Font* PreviewGlyphFontSized(DesignSurface* s, std::u16string_view family, int32_t size) {
  if (!s) return nullptr;
  for (const GlyphFontSizeCacheEntry& e : s->GlyphFontSizeCache)
    if (SameName(e.family, family) && e.size == size) return e.font;
  if (!s->FormWidget) return nullptr;
  const std::u16string file = IsFluent(family) ? DefaultGlyphFontPath(s) : FamilyFile(s, family);
  if (file.empty()) return nullptr;
  TTF_Font* font = vxHost_OpenFont(FormHost(s), file, static_cast<float>(size));
  s->GlyphFontSizeCache.push_back(GlyphFontSizeCacheEntry{std::u16string(family), size, font});
  return font;
}
