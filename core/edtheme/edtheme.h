// The code editor's colours and syntax styles, read from the editor and
// syntax tables of a .vxtheme file over built-in defaults. Colours are
// 0x00RRGGBB.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/result.h"

namespace vx {

struct SyntaxStyle {
  int32_t fg = 0;
  int32_t bg = -1;  // -1: the editor background
  bool bold = false;
  bool italic = false;
  bool operator==(const SyntaxStyle&) const = default;
};

struct EditorTheme {
  std::u16string Name;
  std::string Path;  // filled in by the caller
  bool IsDark = true;
  // Editor colours, in the order of the file's editor keys.
  int32_t bg = 0, fg = 0, caret = 0, caret_line = 0, selection = 0, gutter = 0, gutter_fg = 0, fold = 0,
          indent_guide = 0, brace = 0, find_match = 0, error = 0, warning = 0, bookmark = 0, breakpoint = 0,
          exec_line = 0, exec_line_bg = 0;
  // Syntax styles, in the order of the file's syntax keys.
  SyntaxStyle default_, comment, number, keyword, keyword2, keyword3, keyword4, string, preprocessor, operator_,
      identifier;
  std::vector<std::u16string> Messages;  // what was ignored while reading
};

// The built-in colours of the dark or light variant (named "Default").
EditorTheme DefaultEditorTheme(bool dark);
// 0x00RRGGBB for "#rrggbb" (either case), -1 for anything else.
int32_t ParseHexColour(std::u16string_view text);
// Reads one variant of a theme file; fails for a TOML error or a file that
// is not a format 1 theme.
Result<EditorTheme> ParseEditorTheme(std::u16string_view text, std::u16string_view name, bool dark);
// <folder>/themes/<name>.vxtheme, else the file there whose name differs
// from it only in letter case (the settings, the Settings dialog's list and
// a file system that ignores case all take "ocean" for Ocean.vxtheme); "".
std::string ThemeFileIn(const std::string& folder, std::u16string_view name);
// ThemeFileIn `first`, then `second`, then the built-in
// "bundled:themes/<name>.vxtheme" (letter case ignored the same way), else "".
std::string FindThemeFile(std::u16string_view name, const std::string& first, const std::string& second);
// The old settings "dark" and "light" mean the theme "Default" in that variant.
std::u16string ResolveThemeName(std::u16string_view setting, std::u16string& variant);

}  // namespace vx
