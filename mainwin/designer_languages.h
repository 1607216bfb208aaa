// The main window's side of an application's languages: the files below the
// project's appLanguages folder (the list appLanguages.vxlang, one table
// lang/<code>.toml per language, the generated appLanguages module), reading
// and writing them through an open tab when there is one, the tables copied
// beside a built program, a control's keys renamed in every table, the
// project's translatable form texts, and the Languages command that runs the
// Languages dialog and saves what it gives back.
//
// A table's path is made from a language code only when the code is a valid
// code (letters, digits, _ and -), so nothing a list says leads out of its
// lang folder. UI thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "design/languages/languages.h"

struct DesignSurface;
struct LanguagesDialog;

namespace vx {

struct MainWindow;
struct EditBuffer;

// appLanguages/appLanguages.vxlang in the project folder; "" without a project.
std::u16string LanguagesFilePath(const MainWindow& window);
// The text of an open tab of that path, else of the file on disk, else "";
// carriage returns removed.
std::u16string ReadTextPreferBuffer(MainWindow& window, const std::u16string& path);
// Puts the text into the file: through its open tab (replaced in one undo
// step and saved) when there is one, else with the atomic write (the folder
// made first). True when the file holds the text afterwards; a failure is
// reported in the status bar.
bool WriteTextThroughBuffer(MainWindow& window, const std::u16string& path, const std::u16string& text);
// Checks the list text and writes the generated module beside the list
// unless it is current. False, with the problem in the status bar, when the
// list has a problem or the module cannot be written.
bool GenerateLanguagesCode(MainWindow& window, const std::u16string& listPath, const std::u16string& text);
// The project's module from its list, when it has one; true unless that failed.
bool RegenerateLanguagesCode(MainWindow& window);
// Whether the path is a table of the project's languages (a .toml file in
// the lang folder beside its list): a file the build builds in or copies
// beside the program.
bool IsLanguageTablePath(const MainWindow& window, std::u16string_view path);
// After a build: the tables of the languages not built into the program go
// into a folder lang beside it, and a built-in one's table that is there
// already is brought up to date. Failures are passed over.
void CopyBuildLanguages(MainWindow& window, const std::u16string& programPath);
// A control of a translatable form got a new name: its keys move to the new
// name in every table that has them.
void RenameControlInLanguages(MainWindow& window, ::DesignSurface* surface, std::u16string_view oldName,
                              std::u16string_view newName);
// The form was closed without saving: the keys its renames moved go back
// to the names its file still has.
void TakeBackTableRenames(MainWindow& window, EditBuffer& buffer);
// The form was saved as another file: the keys its renames moved go back to
// the names the file it left at `oldPath` still has, under that file's name.
void TakeBackTableRenamesOf(MainWindow& window, EditBuffer& buffer, const std::u16string& oldPath);
// The translatable texts of the project's forms (open designers' unsaved
// state first), in the order the forms are found. The names of the forms
// that do not read, or that the form checks refuse, go into `unread`.
std::vector<FormText> CollectFormTexts(MainWindow& window, std::vector<std::u16string>* unread = nullptr);

// The Languages command (no surface) and the form designer's Languages
// button (its surface). True when the dialog ended with OK.
bool OpenLanguagesDialog(MainWindow& window, ::DesignSurface* surface);
// The dialog's question as a Yes/No question through the ask hook.
bool LanguagesDialogAsk(MainWindow& window, const std::u16string& question);
// Writes what the dialog gave back: the tables, the list and its module;
// then deletes the tables given up and registers the languages in main.vexa.
void SaveLanguages(MainWindow& window, ::LanguagesDialog& dialog);
// The form designer's Languages hook (data is the main window).
void EditLanguagesOfSurface(void* data, ::DesignSurface* surface);

}  // namespace vx
