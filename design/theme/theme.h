// Application themes: the theme document of a .vxtheme file with its reader
// and writer, and the live colours and shape the toolkit paints with.
//
// A .vxtheme file is TOML. The reader fails only on text that is not TOML
// and on a `format` other than 1; every other fault becomes a message kept
// in the document while the reading goes on, and the faulty value is left
// out. The writer's text is the one the Theme Center saves and a self-test
// compares, so its key order and spelling are fixed: "format = 1" first,
// line feeds only.
//
// Colour values are held in their canonical text (design/formfile): hex
// colours everywhere; role references and dark/light pairs only in control
// and style colours. A variant's Window is always opaque.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vxControls/vxFormUtils/vxFormUtils.h"
#include "vxControls/vxTheme/vxTheme.h"

namespace vx {

struct TomlNode;

// A sub-table of a variant (such as the editor's colours in `dark.editor`):
// kept as read and written back, never interpreted here. Entries map each
// key to the TOML text of its value (TomlValueText).
struct ThemeRawTable {
  std::u16string name;
  ValueList entries;
};

// One variant: its own accent (hex or empty), role name -> hex colour (only
// the 23 roles, each once, in file order) and its sub-tables.
struct ThemeVariant {
  std::u16string accent;
  ValueList roles;
  std::vector<ThemeRawTable> tables;
};

// Colours of one control type: its display name in the control catalogue
// and colour property name -> colour value.
struct ThemeControlColors {
  std::u16string type;
  ValueList colors;
};

// A named style: role name -> colour value, and colours for single types.
struct ThemeStyle {
  std::u16string name;
  ValueList colors;
  std::vector<ThemeControlColors> controls;
};

// One theme; a fresh (value-initialised) document means "the presets".
struct ThemeDoc {
  std::u16string name;
  std::u16string accent;  // of both variants: a hex colour or empty
  ThemeVariant dark;
  ThemeVariant light;
  std::u16string uiFontFile;    // fonts.ui.file; empty: the toolkit's default
  std::u16string uiBoldFile;    // fonts.ui.bold
  int32_t uiFontSize = 0;       // fonts.ui.size; 0: the system's size
  std::u16string monoFontFile;  // fonts.mono.file
  std::u16string glyphFont;     // fonts.glyph as TOML text (TomlValueText): not used, kept for the file's sake
  bool embed = false;           // fonts.embed: the fonts are built into the program
  int32_t cornerRadius = -1;    // shape.CornerRadius in design units; -1: each control's own
  int32_t borderWidth = -1;     // shape.BorderWidth likewise
  std::vector<ThemeControlColors> controls;  // controls.<Type>, in file order
  std::vector<ThemeStyle> styles;            // styles.<Name>, in file order
  std::vector<std::u16string> messages;      // what the reader found wrong, in the order met
  std::vector<int64_t> messageLines{};       // the file's line of each message; 0 when unknown
};

// ---- The document -------------------------------------------------------------

// Reads a .vxtheme text into a fresh document. False with `failure` set (and
// the document untouched) for text that is not TOML or a wrong format.
bool ReadThemeToml(std::u16string_view text, ThemeDoc& doc, std::u16string& failure);
// The file text of a document; the document is not changed.
std::u16string WriteThemeToml(const ThemeDoc& doc);
// The target becomes a deep copy of the source.
void CopyThemeDoc(ThemeDoc& target, const ThemeDoc& source);
// Releases everything the document holds; it is fresh afterwards.
void FreeThemeDoc(ThemeDoc& doc);
// Appends the document's problems: the reader's messages, then the name,
// font size, shape values, control colours and style names; none means
// the theme can be generated.
void CheckTheme(const ThemeDoc& doc, std::vector<std::u16string>& out);

// The reader's message `index` as the user reads it: the file's name, the
// line of the value it is about (when known) and the message.
std::u16string ThemeMessageText(const ThemeDoc& doc, size_t index, std::u16string_view fileName);

// A TOML value as one line of TOML text (tables inline).
std::u16string TomlValueText(const TomlNode& value);
// "name = value", a pair as the inline table { dark = ..., light = ... }.
std::u16string ThemeColorLine(std::u16string_view name, std::u16string_view value);

// ---- Live theme ---------------------------------------------------------------

// The toolkit's dark or light preset with the document's accent (the
// variant's own before the theme's) and the variant's roles applied;
// Window opaque.
VXTHEME_COLORS BuildThemeColors(const ThemeDoc& doc, bool dark);
// The corner radius and border width as stored (-1: the control's own).
VXTHEME_SHAPE ThemeShape(const ThemeDoc& doc);

}  // namespace vx
