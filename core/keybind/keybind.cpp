/*
 * Turns shortcut texts into one canonical spelling and keeps, for each bindable command, its
 * default, the user's own chord and a removed flag. InitKeyBindings must run first, since lookups,
 * parsing and file reading rely on the key names and catalogue it builds. Reading a file resets
 * all user changes and then applies its entries; writing puts out the shortcut in effect for every
 * command, so the file is a full list and not a list of changes. Shortcuts are compared as plain
 * strings, which works because those set by the user or read from a file are normalised first.
 */
#include "core/keybind/keybind.h"

#include "base/text.h"
#include "core/textcase/textcase.h"
#include "base/toml/tomlget.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "platform/platform.h"

namespace vx {

namespace {

// The canonical key names, in table order.
constexpr const char16_t* kCanonicalKeys[] = {
    u"Backspace", u"Tab", u"Enter", u"Escape", u"Spacebar", u"PgUp", u"PgDn", u"End", u"Home", u"Left", u"Right",
    u"Up", u"Down", u"DEL", u"INS",
    u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9",
    u"A", u"B", u"C", u"D", u"E", u"F", u"G", u"H", u"I", u"J", u"K", u"L", u"M", u"N", u"O", u"P", u"Q", u"R",
    u"S", u"T", u"U", u"V", u"W", u"X", u"Y", u"Z",
    u"Numpad0", u"Numpad1", u"Numpad2", u"Numpad3", u"Numpad4", u"Numpad5", u"Numpad6", u"Numpad7", u"Numpad8",
    u"Numpad9", u"Numpad*", u"Numpad+", u"Numpad-", u"Numpad.", u"Numpad/",
    u"F1", u"F2", u"F3", u"F4", u"F5", u"F6", u"F7", u"F8", u"F9", u"F10", u"F11", u"F12",
    u"Tilde", u"Plus", u"Comma", u"Minus", u"Period", u"SingleQuote", u"SemiColon",
    u"/", u"\\", u"[", u"]",
};

struct KeyAlias {
  const char16_t* alias;
  const char16_t* canonical;
};

// Every right-hand name must be in kCanonicalKeys, or the at() in BuildKeyNames throws. Aliases
// are entered after the canonical names, so one spelled like a canonical name would redirect it.
constexpr KeyAlias kKeyAliases[] = {
    {u"+", u"Plus"},
    {u",", u"Comma"},
    {u"-", u"Minus"},
    {u".", u"Period"},
    {u";", u"SemiColon"},
    {u":", u"SemiColon"},
    {u"Colon", u"SemiColon"},
    {u"ForwardSlash", u"/"},
    {u"?", u"/"},
    {u"QuestionMark", u"/"},
    {u"`", u"Tilde"},
    {u"Backtick", u"Tilde"},
    {u"~", u"Tilde"},
    {u"OpenSquareBracket", u"["},
    {u"{", u"["},
    {u"OpenCurlyBrace", u"["},
    {u"Backslash", u"\\"},
    {u"|", u"\\"},
    {u"Pipe", u"\\"},
    {u"CloseSquareBracket", u"]"},
    {u"}", u"]"},
    {u"CloseCurlyBrace", u"]"},
    {u"'", u"SingleQuote"},
    {u"\"", u"SingleQuote"},
    {u"DoubleQuote", u"SingleQuote"},
};

std::u16string Quoted(std::u16string_view s) { return u"\"" + std::u16string(s) + u"\""; }

// Brings every command back to its default; the defaults and the id map stay.
void ResetAll(KeyBindings& kb) {
  for (auto& b : kb.bindings) {
    b.userShortcut.clear();
    b.removed = false;
  }
}

// The pointer goes into the bindings vector, so it must not be kept across a change of that
// vector. Null means the id has no binding.
KeyBinding* Find(KeyBindings& kb, int64_t id) {
  auto it = kb.byId.find(id);
  return it == kb.byId.end() ? nullptr : &kb.bindings[it->second];
}

}  // namespace

// The lookup maps an upper-cased name to its position in the list. The canonical names go in first
// because each alias copies the position of its canonical name.
void BuildKeyNames(KeyNames& names) {
  names.names.clear();
  names.lookup.clear();
  for (const char16_t* n : kCanonicalKeys) {
    names.lookup[UpperText(n)] = names.names.size();
    names.names.push_back(n);
  }
  for (const auto& a : kKeyAliases) names.lookup[UpperText(a.alias)] = names.lookup.at(UpperText(a.canonical));
}

Optional<std::u16string> LookupKeyName(const KeyNames& names, std::u16string_view text) {
  if (text.empty()) return {};
  auto it = names.lookup.find(UpperText(text));
  if (it == names.lookup.end()) return {};
  // Returns the canonical spelling and not the text passed in: "pgup" gives "PgUp" and "?" gives
  // "/".
  return names.names[it->second];
}

std::vector<std::u16string> KeyNameList(const KeyNames& names) { return names.names; }

// Reads modifiers from the left until one key name remains. Modifiers may come in any order and
// letter case, and repeating one changes nothing.
Result<Shortcut> ParseShortcut(const KeyNames& names, std::u16string_view text) {
  if (text.empty()) return Failed{std::u16string(u"no key")};
  Shortcut s;
  std::u16string_view rest = text;
  for (;;) {
    const size_t plus = rest.find(u'+');
    // A plus at the very end belongs to the key and is no separator. "Primary++" splits into
    // "Primary" and "+", which is an alias of Plus, and "Numpad+" is looked up whole. "Primary+"
    // therefore fails as an unknown key.
    if (plus == std::u16string_view::npos || plus + 1 == rest.size()) {
      auto key = LookupKeyName(names, rest);
      if (!key) return Failed{u"unknown key " + Quoted(rest) + u" in " + Quoted(text)};
      s.key = key.Value();
      return s;
    }
    const std::u16string_view part = rest.substr(0, plus);
    const std::u16string upper = UpperText(part);
    if (upper == u"PRIMARY") s.primary = true;
    else if (upper == u"ALT") s.alt = true;
    else if (upper == u"SHIFT") s.shift = true;
    else if (part.empty()) return Failed{u"an empty part in " + Quoted(text)};
    else return Failed{u"unknown modifier " + Quoted(part) + u" in " + Quoted(text)};
    rest = rest.substr(plus + 1);
  }
}

// The fixed modifier order gives equal chords equal texts: "shift+primary+a" and "Primary+Shift+A"
// both come out as the latter. FindConflict depends on this.
std::u16string FormatShortcut(const Shortcut& s) {
  if (s.key.empty()) return {};
  std::u16string out;
  if (s.primary) out += u"Primary+";
  if (s.alt) out += u"Alt+";
  if (s.shift) out += u"Shift+";
  return out + s.key;
}

// For display only: the platform's modifier name stands in for Primary, and ParseShortcut does not
// accept a name such as "Ctrl".
std::u16string DisplayShortcut(const Shortcut& s) {
  if (s.key.empty()) return {};
  std::u16string out;
  if (s.primary) out += PrimaryModifierName() + u"+";
  if (s.alt) out += u"Alt+";
  if (s.shift) out += u"Shift+";
  return out + s.key;
}

Result<std::u16string> NormaliseShortcut(const KeyNames& names, std::u16string_view text) {
  auto s = ParseShortcut(names, text);
  if (!s) return Failed{s.Failure()};
  return FormatShortcut(s.Value());
}

std::u16string DisplayShortcutText(const KeyNames& names, std::u16string_view stored) {
  auto s = ParseShortcut(names, stored);
  // A stored text that does not parse is shown as it stands, so the user can still see it.
  return s ? DisplayShortcut(s.Value()) : std::u16string(stored);
}

const KeyNames& KeyNamesOf(const KeyBindings& bindings) { return bindings.keyNames; }

void InitKeyBindings(KeyBindings& kb) {
  // Starting from a fresh object drops earlier bindings and ids, so a second call does not add the
  // commands twice.
  kb = KeyBindings();
  BuildKeyNames(kb.keyNames);
  BuildCommandCatalogue(kb.catalogue);
  for (int64_t id : CommandIds(kb.catalogue)) {
    const CommandDef& c = CommandById(kb.catalogue, id);
    KeyBinding b;
    b.commandId = id;
    b.name = c.name;
    // The catalogue's own text stays in place if it does not normalise.
    b.defaultShortcut = c.defaultShortcut;
    if (!c.defaultShortcut.empty())
      if (auto n = NormaliseShortcut(kb.keyNames, c.defaultShortcut)) b.defaultShortcut = n.Value();
    // The size before the push is the index the new binding will get, so this line must come
    // before push_back.
    kb.byId[id] = kb.bindings.size();
    kb.bindings.push_back(std::move(b));
  }
}

size_t BindingCount(const KeyBindings& kb) { return kb.bindings.size(); }

const KeyBinding& BindingAt(const KeyBindings& kb, size_t position) {
  if (position >= kb.bindings.size()) Panic("BindingAt: position outside the bindings");
  return kb.bindings[position];
}

const CommandCatalogue& BindingsCatalogue(const KeyBindings& kb) { return kb.catalogue; }

// A user shortcut wins over the removed flag; the flag only hides the default. Setting removed on
// a command with its own chord therefore shows no effect until that chord is cleared.
std::u16string EffectiveShortcut(const KeyBinding& b) {
  if (!b.userShortcut.empty()) return b.userShortcut;
  return b.removed ? std::u16string() : b.defaultShortcut;
}

std::u16string ShortcutOf(const KeyBindings& kb, int64_t id) {
  auto it = kb.byId.find(id);
  return it == kb.byId.end() ? std::u16string() : EffectiveShortcut(kb.bindings[it->second]);
}

// Empty text clears the user's chord but leaves the removed flag, so the default comes back only
// if it was not removed. Text that does not parse leaves the binding as it was. Conflicts are not
// checked here; FindConflict does that separately.
Result<std::u16string> SetUserShortcut(KeyBindings& kb, int64_t id, std::u16string_view text) {
  KeyBinding* b = Find(kb, id);
  if (!b) return Failed{CommandById(kb.catalogue, id).name + u" has no shortcut"};
  if (text.empty()) {
    b->userShortcut.clear();
    return std::u16string();
  }
  auto n = NormaliseShortcut(kb.keyNames, text);
  if (!n) return n;
  b->userShortcut = n.Value();
  return n;
}

void SetRemoved(KeyBindings& kb, int64_t id, bool removed) {
  if (KeyBinding* b = Find(kb, id)) b->removed = removed;
}

void ResetBinding(KeyBindings& kb, int64_t id) {
  if (KeyBinding* b = Find(kb, id)) {
    b->userShortcut.clear();
    b->removed = false;
  }
}

// Returns the first match in binding order, or nothing when the text does not parse. Commands
// without a shortcut cannot match, because a normalised text is never empty. leaveOut lets a
// command be checked without conflicting with itself.
Optional<int64_t> FindConflict(const KeyBindings& kb, std::u16string_view text, int64_t leaveOut) {
  auto n = NormaliseShortcut(kb.keyNames, text);
  if (!n) return {};
  for (const auto& b : kb.bindings)
    if (b.commandId != leaveOut && EffectiveShortcut(b) == n.Value()) return b.commandId;
  return {};
}

// A chord left at its default is written out too, so reading the file back makes it a user
// shortcut. It then stays at that chord even if the catalogue's default changes.
std::u16string WriteKeyBindingsText(const KeyBindings& kb) {
  std::u16string t;
  t += u"# vxEdit keyboard shortcuts: every command at its chord. Change one to rebind it; Command = ''\n";
  t += u"# removes it. Primary is Ctrl (Cmd on macOS). Saving this file in vxEdit applies it at once.\n";
  t += SavedInComment(u"keybindings.toml");
  t += u"\nformat = 1\n\n[bindings]\n";
  std::u16string menu;
  bool first = true;
  for (const auto& b : kb.bindings) {
    const std::u16string m = CommandById(kb.catalogue, b.commandId).menuName;
    // A heading is written whenever the menu differs from the previous binding's, so commands of
    // one menu must be adjacent to share it. The first flag gives the first binding a heading even
    // if its menu name is empty.
    if (first || m != menu) t += u"\n# ---- " + m + u"\n";
    first = false;
    menu = m;
    // Single quotes make a TOML literal string, in which the backslash key needs no escape. The
    // quote key itself is spelled SingleQuote, so it cannot end the string early.
    t += b.name + u" = '" + EffectiveShortcut(b) + u"'\n";
  }
  return t;
}

// A warning starts with the line it is about ("7: FileNewer: no such
// command; ignored"), so the user can find it in the file.
namespace {
std::u16string AtLine(std::u16string_view text, std::string_view table, std::string_view key, std::u16string message) {
  const int64_t line = LineOfKey(text, table, key);
  // Without a known line the message goes out with no number in front.
  return line > 0 ? U16(std::to_string(line)) + u": " + message : message;
}
}  // namespace

Result<std::vector<std::u16string>> ReadKeyBindingsText(KeyBindings& kb, std::u16string_view text) {
  // Resetting before the parse gives commands the file does not mention their defaults, and leaves
  // defaults in force when the text is not valid TOML.
  ResetAll(kb);
  auto doc = ParseTomlText(text);
  if (!doc) return Failed{doc.Failure()};
  std::vector<std::u16string> warnings;
  const TomlNode& root = doc.Value();
  // All root keys are checked before any binding is applied, so a wrong format rejects the whole
  // file wherever it stands. A file without a format key is accepted.
  for (size_t i = 0; i < root.keys.size(); ++i) {
    const std::string& key = root.keys[i];
    if (key == "format") {
      const TomlNode& v = root.values[i];
      if (v.kind != TomlKind::Integer || v.integer != 1) {
        ResetAll(kb);
        return Failed{std::u16string(u"format is not 1")};
      }
    } else if (key != "bindings") {
      warnings.push_back(AtLine(text, "", key, u"unknown key " + Quoted(U16(key)) + u" ignored"));
    }
  }
  const TomlNode* bindings = root.Find("bindings");
  if (!bindings) return warnings;
  if (!bindings->IsTable()) {
    warnings.push_back(AtLine(text, "", "bindings", u"bindings is not a table; ignored"));
    return warnings;
  }
  for (size_t i = 0; i < bindings->keys.size(); ++i) {
    const std::u16string k = U16(bindings->keys[i]);
    const TomlNode& v = bindings->values[i];
    auto warn = [&](std::u16string message) {
      warnings.push_back(AtLine(text, "bindings", bindings->keys[i], k + u": " + message));
    };
    const std::u16string lower = LowerText(k);
    // Names of commands that no longer exist.
    if (lower == u"formnewproject" || lower == u"projectclose") continue;
    auto id = CommandByName(kb.catalogue, k);
    if (!id) {
      warn(u"no such command; ignored");
      continue;
    }
    KeyBinding* b = Find(kb, id.Value());
    if (!b) {
      warn(u"this command takes no shortcut; ignored");
      continue;
    }
    if (v.kind != TomlKind::String) {
      warn(u"the value is not a string; ignored");
      continue;
    }
    if (v.text.empty()) {
      b->userShortcut.clear();
      // The flag is needed because an empty userShortcut alone means "use the default".
      b->removed = true;
      continue;
    }
    // A chord that does not parse costs only its own entry: the command keeps the state it had and
    // reading goes on.
    auto n = NormaliseShortcut(kb.keyNames, U16(v.text));
    if (!n) {
      warn(n.Failure() + u"; ignored");
      continue;
    }
    b->userShortcut = n.Value();
    b->removed = false;
  }
  return warnings;
}

Result<std::vector<std::u16string>> LoadKeyBindings(KeyBindings& kb, const std::string& path) {
  // A missing file is no failure: it means that every shortcut is at its default.
  if (!IsRegularFile(path)) {
    ResetAll(kb);
    return std::vector<std::u16string>();
  }
  auto bytes = ReadRegularFile(path, SIZE_MAX);
  if (!bytes) {
    ResetAll(kb);
    return Failed{U16(bytes.Failure())};
  }
  // Checked on the raw bytes, before the conversion to UTF-16 below.
  if (!IsValidUtf8(bytes.Value())) {
    ResetAll(kb);
    return Failed{U16(path) + u": not UTF-8"};
  }
  return ReadKeyBindingsText(kb, U16(bytes.Value()));
}

Result<std::u16string> SaveKeyBindings(const KeyBindings& kb, const std::string& path) {
  const std::u16string text = WriteKeyBindingsText(kb);
  const std::string dir = ParentDir(path);
  // A bare file name has no parent to create.
  if (!dir.empty() && !IsDirectory(dir)) {
    auto made = CreateDirAll(dir);
    if (!made) return Failed{U16(made.Failure())};
  }
  auto written = WriteAtomic(path, U8(text));
  if (!written) return Failed{U16(written.Failure())};
  // Hands back the text just written, so the caller need not read the file again.
  return text;
}

// Rewrites the file in its current full form: new commands appear, while the user's own comments
// and entries skipped with a warning are not carried over. A missing file is created with the
// defaults. The result is true only when something was written.
Result<bool> RefreshKeyBindingsFile(const std::string& path) {
  KeyBindings kb;
  InitKeyBindings(kb);
  auto loaded = LoadKeyBindings(kb, path);
  // A file that cannot be read or parsed is left alone; going on would overwrite the user's text
  // with defaults.
  if (!loaded) return false;
  const std::u16string text = WriteKeyBindingsText(kb);
  if (IsRegularFile(path)) {
    auto old = ReadRegularFile(path, SIZE_MAX);
    // Equal bytes mean nothing to do, so an up-to-date file is not written again.
    if (old && old.Value() == U8(text)) return false;
  }
  auto saved = SaveKeyBindings(kb, path);
  if (!saved) return Failed{saved.Failure()};
  return true;
}

}  // namespace vx
