// Applying settings.toml to the main window and writing the few values the
// window changes on its own (theme choice, menu bar, explorer, compiler,
// default build) back into the file.
//
// The file is edited in place: a changed value replaces only its own line, a
// missing key is added with its comment, and the user's comments, blank
// lines, key order and keys the program does not know survive. Only a text
// the editor could not change so that it reads back as intended is written
// out in full. A file that does not parse is never written.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings/settings.h"

struct VX_FORM;

namespace vx {

struct MainWindow;

// How an edit of a configuration file ended.
struct ConfigFileEdit {
  enum Outcome { Written, Unchanged, NotParsed, Failed } outcome = Failed;
  int64_t line = 0;        // NotParsed: 1-based line of the error (0 when unreadable)
  std::u16string message;  // NotParsed: the reader's text; Failed: why the write failed
  bool WasWritten() const { return outcome == Written; }
  bool WasRead() const { return outcome == Written || outcome == Unchanged; }
};

// The text of a settings file (which must parse) changed so that it reads
// as `target`: values that differ get their line replaced, keys the text
// lacks are added to their tables with their comments, and the [[builds]]
// tables are rewritten only when the profiles themselves changed.
std::u16string MergeSettingsText(std::u16string_view text, const Settings& target);

// Reads settings.toml, lets `change` alter the record read from it (every
// other value keeps the file's value, not the window's) and writes the
// result in place. A missing file is created in full from the defaults with
// the change; a file that does not read is never written (NotParsed).
ConfigFileEdit EditSettingsFile(const std::string& path, const std::function<void(Settings&)>& change);
// Writes a whole record over the file in the same way (the Settings dialog).
// With `startedFrom` (what an edit began from), only the values `settings`
// changed from it are written; the others keep what the file holds now.
ConfigFileEdit SaveSettingsInPlace(const std::string& path, const Settings& settings,
                                   const Settings* startedFrom = nullptr);
// Keeping the file complete: keys a readable file lacks are added, a missing
// file is written with every default, a complete file is not touched.
ConfigFileEdit CompleteSettingsText(const std::string& path);

// "settings.toml:7: message" for a file that does not parse.
std::u16string SettingsParseMessage(const ConfigFileEdit& edit);
// "settings.toml: message" for a write that failed; a failure text of the
// file system names the file already and is shown as it is.
std::u16string ConfigWriteMessage(std::u16string_view fileName, const ConfigFileEdit& edit);

// ---- the window -----------------------------------------------------------
// settings.toml, keybindings.toml and session.toml in the configuration folder.
std::string SettingsFilePath(const MainWindow& window);
std::string SessionFilePath(const MainWindow& window);

// Reads settings.toml and applies it to everything the window shows. A file
// that does not parse keeps the values in force and says why in the status
// line; values of the wrong type or range are named there too (the first,
// and how many more). The result: every such line, for the Log.
std::vector<std::u16string> ReloadSettings(MainWindow& window);
// ReloadSettings with the file already read (the start reads it early).
std::vector<std::u16string> ApplyLoadedSettings(MainWindow& window, const LoadedSettings& loaded);
// Start-up: completes a readable settings.toml, or writes a missing one.
void CompleteSettingsFile(const std::string& configDir);

// The one-value save: the change is in force already; this writes it into
// settings.toml. A file that does not parse is reported with `notSaved`, a
// settings.toml tab with unsaved edits is shown with the reason, and the
// file is then left alone; a write that fails (a read-only or full disk)
// is reported with the file's name and the reason; false in these cases.
bool SaveOneSetting(MainWindow& window, const std::function<void(Settings&)>& change, const std::u16string& notSaved);
// One value changed by the window itself: in force at once, then written
// into settings.toml (when it parses; otherwise the status line says so).
// SaveThemeChoice is true when the file was read.
bool SaveThemeChoice(MainWindow& window, std::u16string_view theme, std::u16string_view variant);
void SetShowMenu(MainWindow& window, bool shown);
void SetShowExplorer(MainWindow& window, bool shown);
// SaveCompilerPath is true when the file holds the path (or a folder of
// that name stands in for it); false when the status line says why not.
bool SaveCompilerPath(MainWindow& window, std::u16string_view path);
void SaveDefaultBuild(MainWindow& window, std::u16string_view name);

// What the window does after a buffer was written under `path`: a saved
// settings.toml, keybindings.toml, theme or language file, or project file
// takes effect at once. Paths compare exactly (letter case counts).
void OnConfigFileSaved(MainWindow& window, const std::u16string& path);

// The Settings command: the dialog over the window with the settings as the
// file holds them (a file that does not parse opens in the editor instead,
// with the error in the status line); OK writes them in place and applies
// the file (a file that cannot be written leaves the answer in force for
// the run, and the status line says why); "Edit as Text" does the same,
// then opens the file.
void RunSettingsCommand(MainWindow& window, int32_t page);
void OpenSettingsDialog(MainWindow& window, int32_t page);
void FinishSettingsDialog(MainWindow& window, int32_t result);
// The dialog's hooks: a path through the window's file-dialog hook (fonts,
// programs, else any file) and a yes/no question through its ask hook.
std::u16string SettingsBrowse(VX_FORM* form, int32_t kind, const std::u16string& current);
bool SettingsAsk(VX_FORM* form, const std::u16string& question);
// The SettingsFile command: settings.toml completed and opened in the
// editor; one the configuration folder cannot take is reported instead.
void OpenSettingsFile(MainWindow& window);

// Cells 4, 5 and 6 of both status bars follow the [statusbar] settings.
void ApplyStatusBarCells(MainWindow& window);

// Steps shared by the window's state modules, forwarding to the parts of the
// window that own them: refresh of the window, of everything that shows
// shortcuts or translated texts, re-reading an open configuration file's
// buffer, and giving the focus back to the active view.
void RefreshWindowState(MainWindow& window);
void RelayoutWindow(MainWindow& window);
void RefreshShortcutTexts(MainWindow& window);
void RefreshTranslatedTexts(MainWindow& window);
void ReloadOpenConfigBuffer(MainWindow& window, const std::string& path);
void FocusActiveViewOf(MainWindow& window);
void RefreshThemedPanels(MainWindow& window);
void ConfigureBufferViews(MainWindow& window);
void OpenFileInWindow(MainWindow& window, const std::u16string& path);
void SyncExplorerHideGenerated(MainWindow& window);
void ApplyOutputFloatingFlag(MainWindow& window);
// Buffers, as the session and project code sees them.
struct OpenBufferState;
std::vector<OpenBufferState> OpenBufferStates(MainWindow& window);
std::u16string PanePath(MainWindow& window, int32_t pane);  // "" for none or untitled
bool OpenDocumentInWindow(MainWindow& window, const std::u16string& path);
void RestoreFocusedBufferState(MainWindow& window, const OpenBufferState& state);
void ShowOpenBuffer(MainWindow& window, const std::u16string& path);
void ApplySessionSplit(MainWindow& window, int64_t mode, double ratio, const std::u16string& pane2Path);
// Closes buffers from the last one until only the start buffer is left;
// false when the user cancelled a close.
bool CloseBuffersDownToStart(MainWindow& window);
bool OnlyUntitledBufferOpen(MainWindow& window);
// The path of the buffer a project is made of (an untitled one is saved
// first; "" when that was cancelled); false when there is no source buffer.
bool ProjectSourcePath(MainWindow& window, std::u16string& path);
bool IsConfigBufferModified(MainWindow& window, const std::string& path);
// A dialog that writes a configuration file open in a tab with unsaved
// edits would lose them, or have the next save lose its changes: when the
// file is so, its tab is shown with the reason and the answer is true.
bool RefuseWhileConfigUnsaved(MainWindow& window, const std::string& path);
std::string AbsolutePathOf(const std::string& path);

}  // namespace vx
