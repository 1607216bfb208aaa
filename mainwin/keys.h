// Key bindings in the main window: keybindings.toml read into the window's
// bindings and turned into the key map its key hook consults, shortcuts two
// commands share reported in the status line, the file kept complete, and
// the Keyboard Shortcuts dialog, whose accepted edit goes through the file.
//
// The file is edited in place like settings.toml: a command's line changes
// only when its shortcut does, so the user's comments and lines survive.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/keybind/keybind.h"
#include "mainwin/settings_apply.h"
#include "mainwin/window_state.h"

namespace vx {

struct MainWindow;

// ---- the file -------------------------------------------------------------
// The text (which must read) changed so that it reads as `target`: a
// command's line is replaced only where its shortcut differs, commands the
// text lacks are added to [bindings]. When the result would not read back
// as `target`, the writer's full text of `target` instead.
std::u16string MergeKeyBindingsText(std::u16string_view text, const KeyBindings& target);
// Writes `target` into the file in place; a missing file is written in
// full, one that does not read is left alone (NotParsed, with the reason).
// With `startedFrom` (what an edit began from), only the bindings `target`
// changed from it are written; the others keep what the file holds now.
ConfigFileEdit SaveKeyBindingsInPlace(const std::string& path, const KeyBindings& target,
                                      const KeyBindings* startedFrom = nullptr);
// Adds the commands a readable file lacks; writes a missing file in full;
// leaves an unreadable one alone (NotParsed).
ConfigFileEdit CompleteKeyBindingsText(const std::string& path);

// ---- shared shortcuts -----------------------------------------------------
// One "{0} and {1} share {2}" note per pair of bindings with the same
// effective shortcut, given at the binding with the larger command id.
std::vector<std::u16string> SharedShortcutNotes(const KeyBindings& bindings);
// A note as the user reads it: "keybindings.toml:7: ..." for a note that
// starts with its line ("7: ..."), "keybindings.toml: ..." for others.
std::u16string KeyNoteLine(const std::u16string& note);
// The status line for the notes of a reload: "" for none, the first note's
// line for one, "{0}: {1} (+{2} more)" for more.
std::u16string KeyNotesStatus(const std::vector<std::u16string>& notes);
// A status line for several notes of one file: the first note's line
// ("file:7: text" or "file: text") and the count of the others, under the
// translation "message.notes_more" with the file part as {0}, the text as
// {1} and the count as {2}.
std::u16string NotesMoreStatus(const std::u16string& firstLine, size_t further);

// ---- the window -----------------------------------------------------------
std::string KeyBindingsFilePath(const MainWindow& window);
// Rebuilds the key map from the bindings (created on first use).
void BuildKeyMap(MainWindow& window);
// Reads keybindings.toml, rebuilds the key map and whatever shows shortcuts,
// and reports the reader's notes and shared shortcuts in the status bar;
// returns every note as a line for the Log.
std::vector<std::u16string> ReloadKeyBindings(MainWindow& window);
// ReloadKeyBindings with the file already read into the window's bindings
// (the start reads it early); `read` is what the reader returned.
std::vector<std::u16string> ApplyReadKeyBindings(MainWindow& window, const Result<std::vector<std::u16string>>& read);
// Start-up: adds what a readable keybindings.toml lacks, or writes it in full.
void CompleteKeyBindingsFile(const std::string& configDir);
// The KeyboardShortcuts command: the dialog over the window on a copy of the
// bindings; when accepted, the edit is written into keybindings.toml in
// place and the bindings are read back from the file.
void RunKeysDialogCommand(MainWindow& window);
// The steps of that command (the tests drive them; tear-down closes as not accepted).
void OpenKeysDialog(MainWindow& window);
void CloseKeysDialog(MainWindow& window, bool accepted);

}  // namespace vx
