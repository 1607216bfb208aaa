// The engine of "--generate-forms" and "--check-forms": every design file
// below a folder (forms, themes, reports, language lists, resource lists) is read, checked and generated in
// memory with the same readers, checkers and generators the designers use
// when they save, and the text is compared with the generated file on disk;
// generate mode writes the files that differ, check mode only reports them.
// Generate mode also writes a form's user half where there is none (never
// over anything at its place). The caller prints the lines and exits with
// the problem count.
//
// Runs on the main thread before any window exists and touches no user
// interface; check mode writes nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "design/formgen/fragments.h"

namespace vx {

struct DesignFilesRun {
  std::vector<std::u16string> lines;  // in walk order
  int32_t problems = 0;               // stale or unwritable files plus problem lines
};

// The whole run over the design files below `folder` (a path as given on the
// command line); `write` for generate mode.
DesignFilesRun RegenerateDesignFiles(const std::string& folder, bool write);

// Whether the name ends in .vxform, .vxtheme, .vxreport, .vxlang or .vxres
// (letter case ignored): a design file with a generated module.
bool IsDesignFileName(const std::string& name);

// Appends the path of every .vxform, .vxtheme, .vxreport, .vxlang and .vxres file below the
// folder (letter case of the ending ignored), in the order the listing gives
// them, each subfolder at its place. Folders named out or bin (exactly),
// folders whose name begins with a dot, and links are not entered. A folder
// that cannot be listed adds nothing.
void CollectDesignFiles(const std::string& folder, std::vector<std::string>& paths);

// The generated text of one design file, or the messages why there is none,
// each already prefixed with the design file's path and ": ".
struct DesignOutput {
  bool ok = false;
  std::u16string text;
  std::vector<std::u16string> messages;
  // A form's: the user half it starts with (NewUserHalf), which generate
  // mode writes where the form has none.
  std::u16string userHalf;
};

// Chooses the kind by the end of the name (.vxtheme, .vxreport, .vxlang,
// .vxres, every other name a form) and handles forms itself.
DesignOutput GenerateFromDesignFile(const std::string& path);
DesignOutput GenerateFromThemeFile(const std::string& path);
DesignOutput GenerateFromReportFile(const std::string& path);
// The same from a design file's text as given (an open buffer's, saved or
// not); `path` names the file in messages and places it in its project.
DesignOutput GenerateFromDesignText(const std::string& path, const std::u16string& text);
DesignOutput GenerateFromThemeText(const std::string& path, const std::u16string& text);
DesignOutput GenerateFromReportText(const std::string& path, const std::u16string& text);
// A language list is checked against the tables in lang/ beside it and a
// resource list against its files/ folder, as before a build.
DesignOutput GenerateFromLanguagesText(const std::string& path, const std::u16string& text);
DesignOutput GenerateFromResourcesText(const std::string& path, const std::u16string& text);

// The generated file on disk, carriage returns removed, equals `text`.
bool IsGeneratedFileCurrent(const std::string& path, std::u16string_view text);
// Writes the file as a document save does (SaveFile: a file the user may not
// write is refused), never through a link at the file's place. The failure
// is the reason alone ("access denied", "is a directory", ...), for the
// caller to name the file.
Result<void, std::string> WriteGeneratedFile(const std::string& path, std::u16string_view text);

// The messages of a reader's error text: one per line (an empty inner line
// included), each prefixed with the path and ": "; `fallback` when the text
// has no line, so a failed read is never silent.
std::vector<std::u16string> LoadErrorMessages(const std::string& path, std::u16string_view errors,
                                              std::u16string_view fallback);

// The path up to its last dot followed by ".design.vexa".
std::string GeneratedFilePath(const std::string& designPath);
// A form's user half: the path up to its last dot followed by ".vexa".
std::string UserHalfPath(const std::string& formPath);

// The glyph codes a form's generated code uses: the [codes] table of the
// nearest appGlyphs/appGlyphs.vxglyphs from the form's folder upwards, never
// above the folder that holds the project file (project.toml or vexa.toml).
std::vector<GlyphCodeEntry> FindGlyphCodes(const std::string& formPath);

}  // namespace vx
