#include "mainwin/keys.h"

#include <algorithm>
#include <unordered_map>

#include "base/text.h"
#include "core/docio/docio.h"
#include "core/i18n/i18n.h"
#include "core/tomledit/tomledit.h"
#include "base/toml/tomlget.h"
#include "keysdlg/keys_dialog.h"
#include "mainwin/main_window.h"
#include "mainwin/startup_config.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "vxControls/vxKeys/vxKeys.h"

namespace vx {

namespace {

const std::u16string kFileName = u"keybindings.toml";

KeyBindings FreshBindings() {
  KeyBindings kb;
  InitKeyBindings(kb);
  return kb;
}

bool SameShortcuts(const KeyBindings& a, const KeyBindings& b) {
  if (a.bindings.size() != b.bindings.size()) return false;
  for (size_t i = 0; i < a.bindings.size(); ++i)
    if (EffectiveShortcut(a.bindings[i]) != EffectiveShortcut(b.bindings[i])) return false;
  return true;
}

ConfigFileEdit WriteFull(const std::string& path, const KeyBindings& kb) {
  ConfigFileEdit out;
  auto saved = SaveKeyBindings(kb, path);
  if (!saved) {
    out.message = saved.Failure();
    return out;
  }
  out.outcome = ConfigFileEdit::Written;
  return out;
}

struct KeyFile {
  bool bom = false;
  std::u16string text;
  bool ok = false;
  std::u16string failure;  // why the text could not be had, when not ok
};

KeyFile ReadKeyFile(const std::string& path) {
  KeyFile f;
  auto bytes = ReadRegularFile(path, SIZE_MAX);
  if (!bytes) {
    f.failure = U16(bytes.Failure());
    return f;
  }
  std::string_view b = bytes.Value();
  if (b.substr(0, 3) == "\xEF\xBB\xBF") {
    f.bom = true;
    b.remove_prefix(3);
  }
  if (!IsValidUtf8(b)) {
    f.failure = u"not UTF-8";
    return f;
  }
  f.text = U16(b);
  f.ok = true;
  return f;
}

ConfigFileEdit WriteMerged(const std::string& path, const KeyFile& file, const KeyBindings& target) {
  ConfigFileEdit out;
  const std::u16string merged = MergeKeyBindingsText(file.text, target);
  if (merged == file.text) {
    out.outcome = ConfigFileEdit::Unchanged;
    return out;
  }
  // Written as the editor saves the file: one made read-only stays as it is.
  auto written = WriteDocumentBytes(path, (file.bom ? std::string("\xEF\xBB\xBF") : std::string()) + U8(merged));
  if (!written) {
    out.message = written.Failure();
    return out;
  }
  out.outcome = ConfigFileEdit::Written;
  return out;
}

// `current` with every binding that `edited` changed from `startedFrom`
// taken over from `edited`.
void TakeEdits(KeyBindings& current, const KeyBindings& startedFrom, const KeyBindings& edited) {
  const size_t count = std::min({current.bindings.size(), startedFrom.bindings.size(), edited.bindings.size()});
  for (size_t i = 0; i < count; ++i) {
    const KeyBinding& was = startedFrom.bindings[i];
    const KeyBinding& now = edited.bindings[i];
    if (was.userShortcut == now.userShortcut && was.removed == now.removed) continue;
    current.bindings[i].userShortcut = now.userShortcut;
    current.bindings[i].removed = now.removed;
  }
}

}  // namespace

std::u16string MergeKeyBindingsText(std::u16string_view text, const KeyBindings& target) {
  const std::u16string full = WriteKeyBindingsText(target);
  auto doc = ParseTomlText(text);
  if (!doc) return full;
  KeyBindings current = FreshBindings();
  if (!ReadKeyBindingsText(current, text)) return full;
  const TomlNode* table = doc.Value().Find("bindings");
  if (table && !table->IsTable()) return full;

  // The key each command is written under; the reader lets a later one win.
  std::unordered_map<int64_t, std::u16string> spelled;
  if (table)
    for (const auto& k : table->keys)
      if (auto id = CommandByName(current.catalogue, U16(k))) spelled[id.Value()] = U16(k);

  std::u16string out(text);
  if (!doc.Value().Find("format")) out = SetTomlValue(out, u"", u"format", u"1");
  for (size_t i = 0; i < target.bindings.size() && i < current.bindings.size(); ++i) {
    const KeyBinding& want = target.bindings[i];
    const std::u16string shortcut = EffectiveShortcut(want);
    auto it = spelled.find(want.commandId);
    if (it != spelled.end()) {
      if (shortcut == EffectiveShortcut(current.bindings[i])) continue;
      out = SetTomlValue(out, u"bindings", it->second, TomlString(shortcut));
    } else {
      out = SetTomlValue(out, u"bindings", want.name, TomlString(shortcut));
    }
  }

  KeyBindings check = FreshBindings();
  if (!ReadKeyBindingsText(check, out) || !SameShortcuts(check, target)) return full;
  return out;
}

ConfigFileEdit SaveKeyBindingsInPlace(const std::string& path, const KeyBindings& target,
                                      const KeyBindings* startedFrom) {
  if (!IsRegularFile(path)) {
    if (!startedFrom) return WriteFull(path, target);
    KeyBindings merged = FreshBindings();
    TakeEdits(merged, *startedFrom, target);
    return WriteFull(path, merged);
  }
  // A file that does not read still holds the user's shortcuts, none of
  // which are in force; writing the dialog's bindings over it would put the
  // defaults in their place unseen. It stays as it is until it is mended.
  ConfigFileEdit out;
  out.outcome = ConfigFileEdit::NotParsed;
  const KeyFile file = ReadKeyFile(path);
  if (!file.ok) {
    out.message = file.failure;
    return out;
  }
  KeyBindings current = FreshBindings();
  auto read = ReadKeyBindingsText(current, file.text);
  if (!read) {
    out.message = read.Failure();
    return out;
  }
  if (!startedFrom) return WriteMerged(path, file, target);
  // What the file holds now may have been written after the edit began (a
  // second vxEdit, an editor outside): only the edit's own changes go in.
  TakeEdits(current, *startedFrom, target);
  return WriteMerged(path, file, current);
}

ConfigFileEdit CompleteKeyBindingsText(const std::string& path) {
  KeyBindings current = FreshBindings();
  if (!PathExists(path)) return WriteFull(path, current);
  ConfigFileEdit out;
  const KeyFile file = ReadKeyFile(path);
  if (!file.ok) {
    out.outcome = ConfigFileEdit::NotParsed;
    return out;
  }
  auto read = ReadKeyBindingsText(current, file.text);
  if (!read) {
    out.outcome = ConfigFileEdit::NotParsed;
    out.message = read.Failure();
    return out;
  }
  return WriteMerged(path, file, current);
}

std::vector<std::u16string> SharedShortcutNotes(const KeyBindings& kb) {
  std::vector<std::u16string> notes;
  for (const auto& b : kb.bindings) {
    const std::u16string shortcut = EffectiveShortcut(b);
    if (shortcut.empty()) continue;
    auto owner = FindConflict(kb, shortcut, b.commandId);
    if (!owner || owner.Value() >= b.commandId) continue;
    notes.push_back(FormatText(Translate(u"message.keys_shared", u"{0} and {1} share {2}"),
                               {CommandById(kb.catalogue, owner.Value()).name, b.name, shortcut}));
  }
  return notes;
}

std::u16string KeyNoteLine(const std::u16string& note) {
  size_t digits = 0;
  while (digits < note.size() && note[digits] >= u'0' && note[digits] <= u'9') ++digits;
  if (digits > 0 && note.compare(digits, 2, u": ") == 0) return kFileName + u":" + note;
  return kFileName + u": " + note;
}

std::u16string KeyNotesStatus(const std::vector<std::u16string>& notes) {
  if (notes.empty()) return u"";
  const std::u16string first = KeyNoteLine(notes.front());
  if (notes.size() == 1) return first;
  return NotesMoreStatus(first, notes.size() - 1);
}

std::u16string NotesMoreStatus(const std::u16string& firstLine, size_t further) {
  // The translation gets the file (with the note's line, when it has one)
  // apart from the note's text, so that it may order or join them its way.
  const size_t cut = firstLine.find(u": ");
  const std::u16string where = cut == std::u16string::npos ? std::u16string() : firstLine.substr(0, cut);
  const std::u16string what = cut == std::u16string::npos ? firstLine : firstLine.substr(cut + 2);
  const std::u16string count = U16(std::to_string(further));
  if (cut == std::u16string::npos) return firstLine + u" (+" + count + u" more)";
  return FormatText(Translate(u"message.notes_more", u"{0}: {1} (+{2} more)"), {where, what, count});
}

std::string KeyBindingsFilePath(const MainWindow& window) {
  // Every reader and writer of the file asks here: none may meet the
  // start's completing of it half done.
  FinishStartupConfigWrites(window.Config.Startup);
  return JoinPath(window.ConfigDir, "keybindings.toml");
}

void BuildKeyMap(MainWindow& window) {
  if (!window.KeyMap) window.KeyMap = vxKeys_MapCreate();
  FillKeyMap(window.Config.KeyBindings, window.KeyMap);
}

std::vector<std::u16string> ReloadKeyBindings(MainWindow& window) {
  return ApplyReadKeyBindings(window, LoadKeyBindings(window.Config.KeyBindings, KeyBindingsFilePath(window)));
}

std::vector<std::u16string> ApplyReadKeyBindings(MainWindow& window, const Result<std::vector<std::u16string>>& read) {
  std::vector<std::u16string> notes;
  if (read) notes = read.Value();
  else notes.push_back(read.Failure());
  for (auto& n : SharedShortcutNotes(window.Config.KeyBindings)) notes.push_back(std::move(n));
  BuildKeyMap(window);
  RefreshShortcutTexts(window);
  window.StatusMessage = KeyNotesStatus(notes);
  RefreshWindowState(window);
  std::vector<std::u16string> lines;
  for (const std::u16string& note : notes) lines.push_back(KeyNoteLine(note));
  return lines;
}

void CompleteKeyBindingsFile(const std::string& configDir) {
  (void)CompleteKeyBindingsText(JoinPath(configDir, "keybindings.toml"));
}

void OpenKeysDialog(MainWindow& window) {
  if (window.KeysDialog) return;
  // OK writes the file: under a tab with unsaved edits of it, the tab's
  // next save would drop the dialog's shortcuts, or the write its edits.
  if (RefuseWhileConfigUnsaved(window, KeyBindingsFilePath(window))) return;
  auto* dialog = new ::KeysDialog();
  InitKeyBindings(dialog->Bindings);
  window.KeysDialog = dialog;
  ShowKeysDialog(*dialog, window.MainForm, window.Config.KeyBindings);
  if (!dialog->Form) {
    window.KeysDialog = nullptr;
    delete dialog;
  }
}

void CloseKeysDialog(MainWindow& window, bool accepted) {
  ::KeysDialog* dialog = window.KeysDialog;
  if (!dialog) return;
  window.KeysDialog = nullptr;
  ConfigFileEdit saved;
  // The dialog began from the bindings in force, which its modal run leaves alone.
  if (accepted)
    saved = SaveKeyBindingsInPlace(KeyBindingsFilePath(window), dialog->Bindings, &window.Config.KeyBindings);
  // Not kept for the next start (a folder that cannot be written), the
  // shortcuts chosen still hold for this one, as the settings do.
  if (accepted && saved.outcome == ConfigFileEdit::Failed) {
    window.Config.KeyBindings = dialog->Bindings;
    BuildKeyMap(window);
    RefreshShortcutTexts(window);
  }
  DestroyKeysDialog(*dialog);
  delete dialog;
  if (accepted && saved.WasRead()) {
    ReloadKeyBindings(window);
    if (saved.WasWritten()) ReloadOpenConfigBuffer(window, KeyBindingsFilePath(window));
  } else if (accepted) {
    window.StatusMessage = ConfigWriteMessage(kFileName, saved);
    RefreshWindowState(window);
  }
  FocusActiveViewOf(window);
}

void RunKeysDialogCommand(MainWindow& window) {
  OpenKeysDialog(window);
  if (!window.KeysDialog) return;
  // Files handed over by a later launch wait for the dialog, as for any
  // modal dialog of the window.
  ++window.ModalDepth;
  const bool ok = RunKeysDialog(*window.KeysDialog);
  --window.ModalDepth;
  CloseKeysDialog(window, ok);
}

}  // namespace vx
