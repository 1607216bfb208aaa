// The main window's theme commands: the Theme Center opened on the project's
// application theme (Project Theme...) or on the IDE's own theme in the
// configuration folder's themes folder (Theme...), the host's side of the
// dialog (save, close, ask, pick a font) and the regeneration of a theme's
// generated module.
//
// The window holds at most one Theme Center, in `MainWindow::ThemeEditor`;
// its record is made by OpenThemeEditor and freed by CloseThemeEditor (which
// the dialog's Save, Cancel and close button all end in). The dialog is
// modal to the main window while it is open. UI thread only.
#pragma once

#include <string>

struct ThemeCenter;

namespace vx {

struct MainWindow;

// FormTheme: the project's appTheme/appTheme.vxtheme in project mode; nothing
// without a project.
void EditProjectTheme(MainWindow& window);
// ThemeFile: the user's copy of the IDE's current theme in IDE mode.
void EditIdeTheme(MainWindow& window);
// Opens the Theme Center on `path`; with one open, it is only shown again.
void OpenThemeEditor(MainWindow& window, const std::u16string& path, bool ideMode);
// Lifts the modality, raises the main window, destroys the dialog and frees
// its record; in IDE mode falls back to the theme "Default" when the one the
// settings name is gone.
void CloseThemeEditor(MainWindow& window);
// The dialog's Save (and its library writes): true when the theme was saved.
bool SaveThemeFromEditor(MainWindow& window, ThemeCenter& record);

// Brings the generated module beside a .vxtheme file up to date with `text`
// (fonts it builds in are copied first). False with the reason in the status
// bar when the theme has a problem or the module cannot be written.
bool RegenerateThemeCode(MainWindow& window, const std::u16string& themePath, const std::u16string& text);

}  // namespace vx
