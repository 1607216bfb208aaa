// Keyboard shortcuts of the IDE: the stored shortcut text
// ("Primary+Alt+Shift+<key>") and its display form, one binding per command
// with the user's shortcut and a switch that removes the default, and the
// file keybindings.toml that lists every command at its chord.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/result.h"
#include "core/commands/commands.h"

struct VX_KEYMAP;

namespace vx {

// A parsed shortcut; `key` is a canonical key name.
struct Shortcut {
  bool primary = false;
  bool alt = false;
  bool shift = false;
  std::u16string key;
};

// The key names of shortcut text: canonical names in table order and a map
// from each upper-cased canonical name or alias to its canonical position.
struct KeyNames {
  std::vector<std::u16string> names;
  std::unordered_map<std::u16string, size_t> lookup;
};

struct KeyBinding {
  int64_t commandId = 0;
  std::u16string name;
  std::u16string defaultShortcut;  // stored form, or empty
  std::u16string userShortcut;     // stored form, or empty
  bool removed = false;            // the default is switched off
};

struct KeyBindings {
  KeyNames keyNames;
  CommandCatalogue catalogue;
  std::vector<KeyBinding> bindings;  // catalogue order
  std::unordered_map<int64_t, size_t> byId;
};

// Shortcut text.
void BuildKeyNames(KeyNames& names);
Result<Shortcut> ParseShortcut(const KeyNames& names, std::u16string_view text);
// "Primary+" "Alt+" "Shift+" and the key, in that order.
std::u16string FormatShortcut(const Shortcut& shortcut);
// The stored form with the platform's name for Primary ("Ctrl+Alt+F5").
std::u16string DisplayShortcut(const Shortcut& shortcut);
// The stored form of any accepted text.
Result<std::u16string> NormaliseShortcut(const KeyNames& names, std::u16string_view text);
// The display form of a stored text; the text itself when it does not parse.
std::u16string DisplayShortcutText(const KeyNames& names, std::u16string_view stored);
Optional<std::u16string> LookupKeyName(const KeyNames& names, std::u16string_view text);
std::vector<std::u16string> KeyNameList(const KeyNames& names);
const KeyNames& KeyNamesOf(const KeyBindings& bindings);

// Bindings.
void InitKeyBindings(KeyBindings& bindings);
size_t BindingCount(const KeyBindings& bindings);
const KeyBinding& BindingAt(const KeyBindings& bindings, size_t position);
const CommandCatalogue& BindingsCatalogue(const KeyBindings& bindings);
std::u16string EffectiveShortcut(const KeyBinding& binding);
std::u16string ShortcutOf(const KeyBindings& bindings, int64_t commandId);
Result<std::u16string> SetUserShortcut(KeyBindings& bindings, int64_t commandId, std::u16string_view text);
void SetRemoved(KeyBindings& bindings, int64_t commandId, bool removed);
void ResetBinding(KeyBindings& bindings, int64_t commandId);
// The first other command whose effective shortcut equals the text (normalised).
Optional<int64_t> FindConflict(const KeyBindings& bindings, std::u16string_view text, int64_t leaveOut);

// The file. Messages are English and not translated.
std::u16string WriteKeyBindingsText(const KeyBindings& bindings);
// Resets every binding, then applies the file; the warnings in the order they arose.
Result<std::vector<std::u16string>> ReadKeyBindingsText(KeyBindings& bindings, std::u16string_view text);
Result<std::vector<std::u16string>> LoadKeyBindings(KeyBindings& bindings, const std::string& path);
Result<std::u16string> SaveKeyBindings(const KeyBindings& bindings, const std::string& path);
// Rewrites the file when it loads cleanly but is missing or differs from what
// the writer now produces (so it lists every command with current comments);
// true when it was written. A file that fails to load is left alone.
Result<bool> RefreshKeyBindingsFile(const std::string& path);

// Refills a toolkit key map from the bindings in catalogue order; where two
// commands share a chord the earlier one keeps it.
void FillKeyMap(const KeyBindings& bindings, VX_KEYMAP* map);

}  // namespace vx
