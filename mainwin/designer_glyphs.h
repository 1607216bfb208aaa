// The project's glyph fonts as the main window handles them: where the
// glyph-font file lives, the font files a design surface draws glyphs with,
// the Glyph Picker the form designer asks for a glyph (with adding a font
// file to the project and removing a font), writing the glyph-font file, and
// building appGlyphs/glyphs.ttf with its generated module from the glyphs the
// project's forms use.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "design/glyphs/glyphs.h"

struct GlyphPicker;
struct DesignSurface;

namespace vx {

struct MainWindow;

// <project>/appGlyphs/appGlyphs.vxglyphs; "" without a project.
std::u16string ProjectGlyphsPath(const MainWindow& window);
// The folder of that file; "" without a project.
std::u16string ProjectGlyphsFolder(const MainWindow& window);
// (font key, font file) of every font of the project's glyph-font file (the
// five toolkit fonts without one) whose file is found.
ValueList ProjectGlyphFontFiles(MainWindow& window);
// Gives the surface those fonts (it applies them at its next theme refresh).
void SetSurfaceGlyphFonts(MainWindow& window, DesignSurface* surface);

// "Fluent UI System Icons", "Material Icons", or the key (with the copied
// file's name in brackets for a font of the project).
std::u16string GlyphFontDisplayName(const GlyphFont& font);
// Appends a row to the picker's font list unless the file is empty.
void AddGlyphFontRow(GlyphPicker& picker, const std::u16string& name, const std::u16string& key,
                     const std::u16string& file);

// Shows the Glyph Picker for a glyph text ("Fluent:E824"); true when the
// user chose, with the chosen glyph text (possibly "" for none) in `out`.
bool PickGlyph(MainWindow& window, std::u16string_view current, std::u16string& out);
// The picker's "Add a font..." action: the new row's index, or -1.
int32_t AddGlyphFontFromFile(MainWindow& window, GlyphPicker& picker);
// The picker's "Remove the font" action; true when the font was removed.
bool RemoveGlyphFont(MainWindow& window, GlyphPicker& picker, int32_t row);
// The file names of the project's design files that mention the key as a
// glyph ("<key>: in their text), joined by ", "; "" for none.
std::u16string GlyphFontUsedIn(MainWindow& window, std::u16string_view key);
// Writes the window's glyph-font document to the project's file, then
// refreshes the open design surfaces.
void SaveProjectGlyphs(MainWindow& window);

// Gives every glyph the project's forms use a code in the glyph-font file
// and builds glyphs.ttf, appGlyphs.design.vexa, the licence copies and the
// call in main.vexa. Without a project, or with no glyph used, nothing.
void BuildProjectGlyphs(MainWindow& window);

}  // namespace vx
