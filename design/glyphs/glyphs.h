// The project's glyph fonts: the appGlyphs/appGlyphs.vxglyphs document that
// lists the icon fonts its forms may use and the number each used glyph has
// in the one built font glyphs.ttf, its reader and writer, the stock icon
// fonts, adding a font file, finding a font's file, numbering the glyphs,
// and the generated appGlyphs module.
//
// The reader fails only on text that is not TOML and on a `format` other
// than 1; other faults become messages in the document. UI thread only (or
// the command-line form run).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/glyphfont/glyphfont.h"
#include "vxControls/vxFormUtils/vxFormUtils.h"

namespace vx {

// One font: its key in glyph specs and either a stock font's file name
// (`bundled`) or a path relative to the document's folder (`file`).
struct GlyphFont {
  std::u16string key;
  std::u16string bundled;
  std::u16string file;
};

struct GlyphFontsDoc {
  std::vector<GlyphFont> fonts;
  ValueList codes;  // glyph spec -> its code point in glyphs.ttf, upper-case hex ("E000")
  std::vector<std::u16string> messages;
};

bool ReadGlyphsToml(std::u16string_view text, GlyphFontsDoc& doc, std::u16string& failure);
std::u16string WriteGlyphsToml(const GlyphFontsDoc& doc);
// The file's contents, or the five stock fonts when there is no readable,
// sound file at the path (which may be empty). `unread`, when given, is set
// to why a file with something in it did not read ("" otherwise): writing
// the stock fonts over such a file would lose its fonts and codes.
void LoadGlyphsDoc(const std::string& path, GlyphFontsDoc& doc, std::u16string* unread = nullptr);
void DefaultGlyphFonts(std::vector<GlyphFont>& fonts);
void AddGlyphFont(std::vector<GlyphFont>& fonts, std::u16string_view key, std::u16string_view bundled);
// Index of the first font of the key, letter case ignored; -1 for none.
int32_t FindGlyphFont(const std::vector<GlyphFont>& fonts, std::u16string_view key);
// An ASCII letter, then ASCII letters and digits.
bool IsGlyphFontKey(std::u16string_view text);
// A key made of the stem's letters and digits that no font has yet.
std::u16string MakeGlyphFontKey(const std::vector<GlyphFont>& fonts, std::u16string_view stem);
// A path that stays below the folder it is relative to: not empty, not
// absolute (no leading separator, no drive), and no ".." segment.
bool IsConfinedRelativePath(std::u16string_view path);
// The font's file: a stock font among the package's fonts (library may be
// empty) or beside the program; a project font below the project folder
// (the document's folder's parent), links resolved, so a glyph file cannot
// name any file of the machine; a file entry that is not a confined relative
// path names none. "" when there is none.
std::string ResolveGlyphFontPath(const GlyphFont& font, const std::string& folder, const std::string& library);
// Copies a .ttf or .otf file into fonts/ beside the document and appends its
// entry; the new index, or -1 with the failure text.
int32_t AddGlyphFontFile(std::vector<GlyphFont>& fonts, const std::string& folder, const std::string& source,
                         std::u16string& failure);
// A code text of the file (1 to 6 hexadecimal digits) as a number; -1 otherwise.
int64_t GlyphCodeValue(std::u16string_view text);
// The spec's code point in glyphs.ttf, or 0.
int32_t GlyphCodeOf(const GlyphFontsDoc& doc, std::u16string_view spec);
// Numbers the specs that have no code yet from one past the highest code
// (at least U+E000), skipping the reserved code points, up to U+F8FF; true
// when at least one code was added.
bool NumberGlyphs(GlyphFontsDoc& doc, const std::vector<std::u16string>& specs);
// The code points the toolkit's own controls draw from the glyph font.
const std::vector<int32_t>& ReservedGlyphCodes();
// The licence file beside a stock font's file, or "".
std::string GlyphFontLicenceFile(const std::string& fontPath);

// What glyphs.ttf is built from: each used glyph spec that has a code and
// whose font's file is found, taken from that file and placed at its code,
// then the toolkit's own icons from the stock Fluent font at their own code
// points (skipped quietly where missing); and the licence files of the fonts
// taken from, each once.
void PlanGlyphFont(const GlyphFontsDoc& doc, const std::vector<std::u16string>& used, const std::string& folder,
                   const std::string& library, std::vector<SubsetGlyph>& glyphs, std::vector<std::string>& licences);

// The text of appGlyphs.design.vexa for the .vxglyphs text.
std::u16string GenerateAppGlyphs(std::u16string_view glyphsText);

}  // namespace vx
