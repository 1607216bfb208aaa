// The appTheme module: the vexa source that gives an application the colour
// sets, shape, styles, per-type colours and fonts of its theme document, the
// records the toolkit takes for styles and type recipes (the previews use
// them directly), the fonts a theme builds into the program, and the text of
// a new theme file.
//
// The generator trusts a document that CheckTheme passed: colour values it
// cannot read give no line. Lines end with a single LF. UI thread only (or
// the command-line form run).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "design/theme/theme.h"
#include "vxControls/vxTheme/vxTheme.h"

namespace vx {

// The sources of every recipe of a theme, recipe after recipe, and per
// recipe its type, its style ("" for the theme's own colours of the type),
// its first source and its source count.
struct TypeRecipeList {
  std::vector<VXCOLOR_SRC> sources;
  std::vector<std::u16string> typeNames;
  std::vector<std::u16string> styleNames;
  std::vector<int32_t> firsts;
  std::vector<int32_t> counts;
};

// The fonts built into the program. `names` are the distinct file names in
// fonts/ beside the module, `settings` the font setting each is taken from;
// ui, uiBold, glyph and mono are what the options name (a "res:" setting
// unchanged). Fonts are told apart by their setting's path, so two fonts of
// one file name from different folders get different names here.
struct EmbeddedFonts {
  std::vector<std::u16string> names;
  std::vector<std::u16string> settings;
  std::u16string ui, uiBold, glyph, mono;
};

// The whole module text; the module name follows #module, the file name goes
// into the first line and the source text's hash into the second.
std::u16string GenerateAppTheme(const ThemeDoc& doc, std::u16string_view moduleName,
                                std::u16string_view fileName, std::u16string_view sourceText);
// Appends the colour-set function `name` ("Dark" or "Light") built on the
// preset function ("vxTheme_Dark" or "vxTheme_Light").
void WriteColorSetFunction(std::u16string& out, const ThemeDoc& doc, const ThemeVariant& variant,
                           std::u16string_view name, std::u16string_view preset);
// The toolkit record of a style: its remap, with hot and disabled roles
// derived from the roles the style sets, and its name cut to 31 bytes.
VXTHEME_STYLE BuildStyleRecord(const ThemeStyle& style);
// Appends one recipe per control colour table: the theme's own, then each
// style's, in document order.
void CollectTypeRecipes(const ThemeDoc& doc, TypeRecipeList& list);
// The default for an empty setting, a "res:" reference unchanged, otherwise
// the setting's file name.
std::u16string ThemeFontName(std::u16string_view setting, std::u16string_view defaultName);
EmbeddedFonts EmbeddedFontNames(const ThemeDoc& doc);
// The file a font setting names, looked for beside the theme, in the project
// folder above it and among the package's shipped fonts; "" when there is
// none. A file outside the project folder and the shipped fonts is never
// taken, links resolved, so a theme cannot build in any file of the machine.
std::string FindFontFile(std::u16string_view setting, const std::string& themeFolder,
                         const std::string& packageFolder);
// Copies each font to build in into fonts/ beside the theme unless it is
// there (a copy there is brought up to date when the setting names another
// file by its folder); appends one message per font it cannot provide.
void CopyThemeFonts(const ThemeDoc& doc, const std::string& themeFolder, const std::string& packageFolder,
                    std::vector<std::u16string>& messages);
// The .vxtheme text of a new theme with only a name.
std::u16string NewThemeText(std::u16string_view name);

// ---- Previews ------------------------------------------------------------------

// A document's styles and type recipes in the toolkit's records, for
// vxWidget_SetTheme. The toolkit keeps the addresses it is given: the owner
// keeps the record alive and unchanged while a widget uses it, and gives the
// widget its theme again after every refill. `types` point into `sources`.
struct ThemeRecipes {
  std::vector<VXTHEME_STYLE> styles;
  std::vector<VXCOLOR_SRC> sources;
  std::vector<VXTHEME_TYPERECIPE> types;
};
// Refills the record from the document: one style record per style, one
// recipe per control colour table (the theme's, then each style's).
void BuildThemeRecipes(ThemeRecipes& recipes, const ThemeDoc& doc);
// The first style or recipe, null when there is none.
const VXTHEME_STYLE* ThemeRecipes_Styles(const ThemeRecipes& recipes);
const VXTHEME_TYPERECIPE* ThemeRecipes_Types(const ThemeRecipes& recipes);

// Appends one text per main colour pair below its contrast threshold, in a
// fixed order: "TextDim on Window: 3.9:1 (needs 4.5)".
void CheckThemeContrast(const VXTHEME_COLORS& colors, std::vector<std::u16string>& out);

}  // namespace vx
