// Editor themes and the interface language in the main window: the theme of
// settings.toml found (configuration folder first, then the built-in
// themes), loaded with its fall-backs and applied to the toolkit, the
// window's own chrome and every code editor; the choices the Settings dialog
// offers; the user's editable copy of the theme; and the interface language
// installed and every translated text of the window rebuilt.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/edtheme/edtheme.h"
#include "core/settings/settings.h"
#include "design/theme/theme.h"
#include "vxControls/vxCodeEdit/vxEditorConfig.h"

namespace vx {

struct MainWindow;
struct KeywordLists;

// Reads one theme file: its editor part in a variant into `theme` and its
// interface part into `doc`. False (and both untouched) for an empty path,
// an unreadable or empty file, or a file either reader refuses. On success
// the theme's path is the file's.
bool LoadThemeFile(const std::string& path, std::u16string_view name, bool dark, EditorTheme& theme,
                   ThemeDoc& doc);

// The theme that the settings choose, with every fall-back taken.
struct ThemeChoice {
  EditorTheme theme;
  ThemeDoc doc;  // the interface part; fresh (the toolkit's presets) when no file loaded
  bool dark = true;
  int32_t toolkitMode = 0;  // 0 system, 1 light, 2 dark
  std::u16string message;   // for the status line; "" when all went well
};
// `systemDark` answers for the variant "system".
ThemeChoice ChooseTheme(const Settings& settings, const std::string& configDir, bool systemDark);

// Applies the theme of the window's settings; `followToolkit` keeps the
// toolkit's own colours and only takes its dark flag (the system switched).
void ApplyTheme(MainWindow& window, bool followToolkit);
// The font file of the code editors: [editor] font when it names a file,
// else the built-in monospaced font.
std::u16string EditorFontPath(const MainWindow& window);
// The editors' style record from the editor theme, the settings, the word
// lists, the font and the interface colours.
EditorConfig BuildEditorStyle(const EditorTheme& theme, const Settings& settings, const KeywordLists& words,
                              const std::u16string& fontPath, const VXTHEME_COLORS& colors);
// Rebuilds the window's editor style and configures every code view with it.
void ApplyEditorStyle(MainWindow& window);

// The Settings dialog's choices: built-in themes, then the configuration
// folder's (one name once, letter case ignored); "en" and the built-in languages.
std::vector<std::u16string> ThemeNames(const std::string& configDir);
std::vector<std::u16string> LanguageCodes();
// Each language code with the language's own name (its table's `name`,
// "English" for "en", the code itself for a table without one), for lists
// the user picks from; tables in `userFolder`'s lang/ take precedence.
std::vector<std::pair<std::u16string, std::u16string>> LanguageChoices(const std::string& userFolder);

// The ThemeFile command's file: the user's copy of the theme in force in the
// configuration folder's themes folder, copied from the built-in theme when
// missing; "" (and the status line says why) when there is nothing to copy
// or the copy fails.
std::string UserThemeFile(MainWindow& window);

// Installs the interface language of the settings and re-texts the window;
// a note goes to the status line only when it is empty.
void ApplyLanguage(MainWindow& window);

}  // namespace vx
