#include "mainwin/settings_apply.h"

#include <vector>

#include "base/text.h"
#include "core/i18n/i18n.h"
#include "core/textcase/textcase.h"
#include "core/tomledit/tomledit.h"
#include "base/toml/tomlget.h"
#include "dialogs/build_dialog.h"
#include "dialogs/settings_dialog.h"
#include "documents/documents.h"
#include "mainwin/buffer_save.h"
#include "mainwin/buffers.h"
#include "mainwin/breakpoints.h"
#include "mainwin/instance.h"
#include "mainwin/layout.h"
#include "core/commands/commands.h"
#include "core/docio/docio.h"
#include "mainwin/command_calls.h"
#include "mainwin/startpage.h"
#include "mainwin/status.h"
#include "panels/explorer.h"
#include "panels/find_bar.h"
#include "panels/output_pane.h"
#include "panels/start_page.h"
#include "mainwin/keys.h"
#include "design/formdesigner/palettes.h"
#include "design/reportdesigner/reportpalettes.h"
#include "mainwin/main_window.h"
#include "mainwin/projects.h"
#include "mainwin/session.h"
#include "mainwin/startup_config.h"
#include "mainwin/themes.h"
#include "platform/fs.h"
#include "platform/host.h"
#include "platform/path.h"
#include "platform/platform.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxMenuBar/vxMenuBar.h"
#include "vxControls/vxStatusBar/vxStatusBar.h"

namespace vx {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// One "key = value" line of the generated settings text, outside [[builds]].
struct GeneratedEntry {
  std::u16string table;
  std::u16string key;
  std::u16string value;  // the value as written, without comment
  std::u16string rest;   // the line after "key = ": value, padding and comment
};

bool IsArrayHeader(std::u16string_view header) { return header.substr(0, 2) == u"[["; }

std::vector<GeneratedEntry> GeneratedEntries(const std::u16string& text) {
  std::vector<GeneratedEntry> out;
  std::u16string table;
  bool inArray = false;
  for (const auto& line : SplitLines(text)) {
    const std::u16string header = TableHeaderName(line);
    if (!header.empty()) {
      inArray = IsArrayHeader(header);
      table = header;
      continue;
    }
    if (inArray) continue;
    const std::u16string key = KeyOfLine(line);
    if (key.empty()) continue;
    GeneratedEntry e;
    e.table = table;
    e.key = key;
    e.value = SplitAssignment(line).value;
    const size_t eq = line.find(u" = ");
    e.rest = eq == std::u16string::npos ? e.value : line.substr(eq + 3);
    out.push_back(std::move(e));
  }
  return out;
}

bool DocHas(const TomlNode& doc, std::u16string_view table, std::u16string_view key) {
  const TomlNode* t = table.empty() ? &doc : doc.Find(U8(table));
  return t && t->IsTable() && t->Find(U8(key)) != nullptr;
}

bool SameProfiles(const std::vector<BuildProfile>& a, const std::vector<BuildProfile>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].name != b[i].name || a[i].options != b[i].options) return false;
  return true;
}

// Removes every [[builds]] table and appends the target's profiles.
std::u16string ReplaceBuildTables(std::u16string_view text, const Settings& target) {
  const std::u16string brk = text.find(u"\r\n") != std::u16string_view::npos ? u"\r\n" : u"\n";
  auto blank = [](std::u16string_view line) { return TrimSpaces(line).empty(); };
  std::vector<std::u16string> kept, dropped;  // dropped: the [[builds]] table being read
  bool skipping = false;
  for (auto& line : SplitLines(text)) {
    const std::u16string header = TableHeaderName(line);
    if (!header.empty()) {
      const bool builds = header == u"[[builds";
      if (skipping && !builds) {
        // The comment lines right above the next table are that table's.
        size_t from = dropped.size();
        while (from > 0 && (blank(dropped[from - 1]) || TrimSpaces(dropped[from - 1]).starts_with(u"#"))) --from;
        while (from < dropped.size() && blank(dropped[from])) ++from;
        kept.insert(kept.end(), dropped.begin() + static_cast<long>(from), dropped.end());
      }
      dropped.clear();
      skipping = builds;
    }
    if (skipping) dropped.push_back(std::move(line));
    else kept.push_back(std::move(line));
  }
  while (!kept.empty() && blank(kept.back())) kept.pop_back();
  for (const auto& b : target.builds) {
    kept.push_back(u"");
    kept.push_back(u"[[builds]]");
    kept.push_back(u"name = " + TomlString(b.name));
    kept.push_back(u"options = " + TomlString(b.options));
  }
  return JoinLines(kept, brk, true);
}

// The [[builds]] tables with a changed name or compiler options edited
// where they stand, one line each, so that the user's comments and keys in
// them stay. False, and the text untouched, when profiles were added or
// removed, or when the file's tables are not one to one the profiles read
// (a table without a name, which the reader passes by).
bool EditBuildTables(std::u16string& text, const TomlNode& doc, const Settings& current, const Settings& target) {
  if (current.builds.size() != target.builds.size() || GetTableArray(doc, "builds").size() != current.builds.size())
    return false;
  std::vector<std::u16string> lines = SplitLines(text);
  std::vector<size_t> headers;
  for (size_t i = 0; i < lines.size(); ++i)
    if (TableHeaderName(lines[i]) == u"[[builds") headers.push_back(i);
  if (headers.size() != current.builds.size()) return false;
  // From the last table to the first, so that the lines of those before stay put.
  for (size_t k = headers.size(); k-- > 0;) {
    const BuildProfile& was = current.builds[k];
    const BuildProfile& now = target.builds[k];
    if (was.name == now.name && was.options == now.options) continue;
    const size_t first = headers[k] + 1;
    size_t end = first;
    while (end < lines.size() && TableHeaderName(lines[end]).empty()) ++end;
    std::u16string body = JoinLines({lines.begin() + static_cast<long>(first), lines.begin() + static_cast<long>(end)},
                                    u"\n", true);
    if (was.name != now.name) body = SetTomlValue(body, u"", u"name", TomlString(now.name));
    if (was.options != now.options) body = SetTomlValue(body, u"", u"options", TomlString(now.options));
    std::vector<std::u16string> edited = SplitLines(body);
    lines.erase(lines.begin() + static_cast<long>(first), lines.begin() + static_cast<long>(end));
    lines.insert(lines.begin() + static_cast<long>(first), edited.begin(), edited.end());
  }
  const std::u16string brk = text.find(u"\r\n") != std::u16string::npos ? u"\r\n" : u"\n";
  text = JoinLines(lines, brk, text.empty() || text.back() == u'\n');
  return true;
}

bool HasBuildTables(std::u16string_view text) {
  for (const auto& line : SplitLines(text))
    if (TableHeaderName(line) == u"[[builds") return true;
  return false;
}

// The writer's leading comment block (the header line, where the file is
// saved, and the empty line after them) goes on top of a file that has no
// header line anywhere; the user's own lines follow unchanged.
std::u16string WithHeader(std::u16string_view text, std::u16string_view generated) {
  const std::u16string_view header = generated.substr(0, generated.find(u'\n'));
  if (text.find(header) != std::u16string_view::npos) return std::u16string(text);
  const std::u16string brk = text.find(u"\r\n") != std::u16string_view::npos ? u"\r\n" : u"\n";
  std::u16string top;
  for (const auto& line : SplitLines(generated)) {
    if (!line.starts_with(u"#")) break;
    top += line + brk;
  }
  return top + brk + std::u16string(text);
}

// The comment lines the writer puts between a table's header and its first
// key (under [build]: what the table is for) go under the header of every
// table the merge added; tables the file already had keep their own lines.
std::u16string WithNewTablesComments(std::u16string_view text, std::u16string_view generated, const TomlNode& before) {
  std::vector<std::pair<std::u16string, std::vector<std::u16string>>> comments;
  bool underHeader = false;
  for (const auto& line : SplitLines(generated)) {
    const std::u16string header = TableHeaderName(line);
    if (!header.empty()) {
      underHeader = !IsArrayHeader(header) && !before.Find(U8(header));
      if (underHeader) comments.push_back({header, {}});
    } else if (underHeader && line.starts_with(u"#")) {
      comments.back().second.push_back(line);
    } else {
      underHeader = false;
    }
  }
  std::erase_if(comments, [](const auto& c) { return c.second.empty(); });
  if (comments.empty()) return std::u16string(text);
  const std::u16string brk = text.find(u"\r\n") != std::u16string_view::npos ? u"\r\n" : u"\n";
  std::vector<std::u16string> out;
  for (auto& line : SplitLines(text)) {
    const std::u16string header = TableHeaderName(line);
    out.push_back(std::move(line));
    if (header.empty()) continue;
    for (auto& c : comments)
      if (c.first == header) {
        out.insert(out.end(), c.second.begin(), c.second.end());
        c.second.clear();  // once, under the first header of that name
      }
  }
  return JoinLines(out, brk, !text.empty() && text.back() == u'\n');
}

// A table of names and texts (`env`, `defines`) that the file writes under
// a header of its own ([build.env]) or as dotted keys (env.APP = '1') rather
// than inline: its entries change one line each where they are, since a
// `key = { ... }` line would define the table a second time. Entries that
// are no text, which the reader passes by, stay. False when the file has
// the value inline, or none.
bool SetSpreadTable(std::u16string& out, const TomlNode& doc, const GeneratedEntry& w) {
  const TomlNode* table = doc.Find(U8(w.table));
  const TomlNode* old = table && table->IsTable() ? table->Find(U8(w.key)) : nullptr;
  if (!old || !old->IsTable() || old->inlineTable) return false;
  auto wanted = ParseTomlText(u"v = " + w.value);
  const TomlNode* pairs = wanted ? wanted.Value().Find("v") : nullptr;
  if (!pairs || !pairs->IsTable()) return false;
  const std::u16string name = w.table + u"." + w.key;
  for (size_t i = 0; i < old->keys.size(); ++i)
    if (old->values[i].kind == TomlKind::String && !pairs->Find(old->keys[i]))
      out = RemoveTomlKey(out, name, U16(old->keys[i]));
  for (size_t i = 0; i < pairs->keys.size(); ++i) {
    const TomlNode* was = old->Find(pairs->keys[i]);
    if (was && was->kind == TomlKind::String && was->text == pairs->values[i].text) continue;
    out = SetTomlValue(out, name, U16(pairs->keys[i]), TomlString(U16(pairs->values[i].text)));
  }
  return true;
}

Optional<Settings> SettingsOfText(std::u16string_view text) {
  auto doc = ParseTomlText(text);
  if (!doc) return {};
  return SettingsFromToml(doc.Value());
}

// What `settings` reads back as once written (the reader normalises).
Settings Normalised(const Settings& settings) {
  auto read = SettingsOfText(SettingsToText(settings));
  return read ? read.Value() : settings;
}

// The record with the build flags as they act: the build in force flagged,
// no other. A file may flag two profiles, or name one in other letters and
// so flag none; either reads as the same build in force.
Settings InForce(Settings s) {
  const std::u16string active = ActiveBuildName(s);
  bool seen = false;
  for (BuildProfile& b : s.builds) {
    b.isDefault = !seen && b.name == active;
    seen = seen || b.isDefault;
  }
  return s;
}

struct FileText {
  bool bom = false;
  std::u16string text;
};

ConfigFileEdit WriteText(const std::string& path, const FileText& before, const std::u16string& after) {
  ConfigFileEdit out;
  if (after == before.text) {
    out.outcome = ConfigFileEdit::Unchanged;
    return out;
  }
  std::string bytes = before.bom ? std::string(kBom) : std::string();
  bytes += U8(after);
  // The user's own file, written as the editor saves it: one they made
  // read-only is left as it is, and one with a second name keeps it.
  auto written = WriteDocumentBytes(path, bytes);
  if (!written) {
    out.message = written.Failure();
    return out;
  }
  out.outcome = ConfigFileEdit::Written;
  return out;
}

ConfigFileEdit FromSave(const SettingsSave& save) {
  ConfigFileEdit out;
  out.outcome = save.outcome == SettingsSave::Written     ? ConfigFileEdit::Written
                : save.outcome == SettingsSave::Unchanged ? ConfigFileEdit::Unchanged
                                                          : ConfigFileEdit::Failed;
  out.message = save.failure;
  return out;
}

// Reads the file for an in-place edit; NotParsed when it cannot be used.
ConfigFileEdit ReadSettingsFile(const std::string& path, FileText& file, Settings& read) {
  ConfigFileEdit out;
  auto bytes = ReadRegularFile(path, SIZE_MAX);
  if (!bytes) {
    out.outcome = ConfigFileEdit::NotParsed;
    out.message = U16(bytes.Failure());
    return out;
  }
  std::string_view b = bytes.Value();
  if (b.substr(0, kBom.size()) == kBom) {
    file.bom = true;
    b.remove_prefix(kBom.size());
  }
  auto doc = ParseToml(b);
  if (!doc) {
    out.outcome = ConfigFileEdit::NotParsed;
    out.line = doc.Failure().line;
    out.message = U16(doc.Failure().message);
    return out;
  }
  file.text = U16(b);
  read = SettingsFromToml(doc.Value());
  out.outcome = ConfigFileEdit::Unchanged;
  return out;
}

// `base` with every value that `edited` changed from `startedFrom` taken
// over from `edited`. Values are told apart as the writer writes them, so a
// change is one the file would show.
Settings WithEdits(const Settings& base, const Settings& startedFrom, const Settings& edited) {
  const std::vector<GeneratedEntry> was = GeneratedEntries(SettingsToText(startedFrom));
  const std::vector<GeneratedEntry> now = GeneratedEntries(SettingsToText(edited));
  std::u16string text = SettingsToText(base);
  bool changed = false;
  // Both texts come from one writer, so the lists run in step.
  for (size_t i = 0; i < now.size() && i < was.size(); ++i) {
    if (was[i].table != now[i].table || was[i].key != now[i].key) return edited;
    if (was[i].value == now[i].value) continue;
    text = SetTomlValue(text, now[i].table, now[i].key, now[i].value);
    changed = true;
  }
  if (!SameProfiles(startedFrom.builds, edited.builds)) {
    text = SetTomlValue(ReplaceBuildTables(text, edited), u"build", u"default", TomlString(ActiveBuildName(edited)));
    changed = true;
  }
  if (!changed) return base;
  auto merged = SettingsOfText(text);
  return merged ? merged.Value() : edited;
}

}  // namespace

std::u16string MergeSettingsText(std::u16string_view text, const Settings& target) {
  auto doc = ParseTomlText(text);
  if (!doc) return SettingsToText(target);
  const Settings current = SettingsFromToml(doc.Value());
  const std::vector<GeneratedEntry> now = GeneratedEntries(SettingsToText(current));
  const std::u16string written = SettingsToText(target);
  const std::vector<GeneratedEntry> want = GeneratedEntries(written);

  std::u16string out(text);
  for (size_t i = 0; i < want.size(); ++i) {
    const GeneratedEntry& w = want[i];
    const bool present = DocHas(doc.Value(), w.table, w.key);
    if (present) {
      // Both texts come from one writer, so the lists run in step.
      if (i < now.size() && now[i].table == w.table && now[i].key == w.key && now[i].value == w.value) continue;
      if (!SetSpreadTable(out, doc.Value(), w)) out = SetTomlValue(out, w.table, w.key, w.value);
    } else {
      out = SetTomlValue(out, w.table, w.key, w.rest);
    }
  }
  out = WithNewTablesComments(out, written, doc.Value());
  // The complete form lists the build profiles even when they are the
  // built-in ones, so that the user sees what can be changed.
  if (!HasBuildTables(out)) {
    out = ReplaceBuildTables(out, target);
  } else if (!SameProfiles(current.builds, target.builds)) {
    std::u16string inPlace = out;
    const auto read = EditBuildTables(inPlace, doc.Value(), current, target) ? SettingsOfText(inPlace) : Optional<Settings>();
    out = read && SameProfiles(read.Value().builds, target.builds) ? inPlace : ReplaceBuildTables(out, target);
  }
  out = WithHeader(out, written);

  // Whatever the text looked like, the file must read back as intended.
  const auto check = SettingsOfText(out);
  if (!check || !(InForce(check.Value()) == InForce(Normalised(target)))) return SettingsToText(target);
  return out;
}

ConfigFileEdit EditSettingsFile(const std::string& path, const std::function<void(Settings&)>& change) {
  if (!PathExists(path)) {
    Settings s = DefaultSettings();
    if (change) change(s);
    return FromSave(SaveSettings(path, s));
  }
  FileText file;
  Settings read;
  ConfigFileEdit r = ReadSettingsFile(path, file, read);
  if (r.outcome == ConfigFileEdit::NotParsed) return r;
  Settings target = read;
  if (change) change(target);
  return WriteText(path, file, MergeSettingsText(file.text, target));
}

ConfigFileEdit SaveSettingsInPlace(const std::string& path, const Settings& settings, const Settings* startedFrom) {
  if (!PathExists(path))
    return FromSave(SaveSettings(path, startedFrom ? WithEdits(DefaultSettings(), *startedFrom, settings) : settings));
  FileText file;
  Settings read;
  ConfigFileEdit r = ReadSettingsFile(path, file, read);
  if (r.outcome == ConfigFileEdit::NotParsed) return r;
  // What the file holds now may have been written after the edit began (a
  // second vxEdit, an editor outside): only the edit's own changes go in.
  const Settings target = startedFrom ? WithEdits(read, *startedFrom, settings) : settings;
  return WriteText(path, file, MergeSettingsText(file.text, target));
}

ConfigFileEdit CompleteSettingsText(const std::string& path) { return EditSettingsFile(path, nullptr); }

std::u16string ConfigWriteMessage(std::u16string_view fileName, const ConfigFileEdit& edit) {
  const std::u16string named = std::u16string(fileName) + u": ";
  if (edit.message.rfind(named, 0) == 0) return edit.message;
  return named + edit.message;
}

std::u16string SettingsParseMessage(const ConfigFileEdit& edit) {
  // A file that could not be read at all has no line to point at.
  if (edit.line <= 0) return ConfigWriteMessage(u"settings.toml", edit);
  return FormatText(u"{}:{}: {}", {u"settings.toml", U16(std::to_string(edit.line)), edit.message});
}

// ---- the window -------------------------------------------------------------

namespace {

const std::u16string kSettingsName = u"settings.toml";

bool HasBuild(const Settings& s, std::u16string_view name) {
  for (const auto& b : s.builds)
    if (b.name == name) return true;
  return false;
}

}  // namespace

bool SaveOneSetting(MainWindow& window, const std::function<void(Settings&)>& change, const std::u16string& notSaved) {
  const std::string path = SettingsFilePath(window);
  // Written under a tab with unsaved edits, the file and the tab would part:
  // the tab's next save would drop this value, or the value its edits.
  if (RefuseWhileConfigUnsaved(window, path)) return false;
  const ConfigFileEdit edit = EditSettingsFile(path, change);
  if (edit.outcome == ConfigFileEdit::NotParsed) {
    window.StatusMessage = notSaved;
    RefreshWindowState(window);
    return false;
  }
  if (edit.outcome == ConfigFileEdit::Failed) {
    // The value holds for this run only: the user learns now that it was
    // not kept, not at the next start when it is gone, and no caller covers
    // the reason with a success text.
    window.StatusMessage = ConfigWriteMessage(kSettingsName, edit);
    RefreshWindowState(window);
    return false;
  }
  if (edit.WasWritten()) ReloadOpenConfigBuffer(window, path);
  return true;
}

std::string SettingsFilePath(const MainWindow& window) {
  // Every reader and writer of the file asks here: none may meet the
  // start's completing of it half done.
  FinishStartupConfigWrites(window.Config.Startup);
  return JoinPath(window.ConfigDir, "settings.toml");
}
std::string SessionFilePath(const MainWindow& window) { return JoinPath(window.ConfigDir, "session.toml"); }

void OnBufferSavedHook(MainWindow& window, EditBuffer* buffer) {
  if (buffer && !buffer->Path.empty()) OnConfigFileSaved(window, buffer->Path);
  if (window.ExplorerPanel) RefreshExplorer(window.ExplorerPanel.get());
}

std::vector<std::u16string> ReloadSettings(MainWindow& window) {
  return ApplyLoadedSettings(window, LoadSettings(SettingsFilePath(window)));
}

std::vector<std::u16string> ApplyLoadedSettings(MainWindow& window, const LoadedSettings& loaded) {
  BufferSavedHook() = OnBufferSavedHook;
  std::vector<std::u16string> notes;
  auto showNotes = [&window, &notes] {
    if (notes.empty()) window.StatusMessage.clear();
    else if (notes.size() == 1) window.StatusMessage = notes.front();
    else
      window.StatusMessage = NotesMoreStatus(notes.front(), notes.size() - 1);
  };
  if (loaded.ok) {
    window.Config.Settings = loaded.settings;
    notes = loaded.notes;
    showNotes();
  } else {
    ConfigFileEdit e;
    e.line = loaded.line;
    e.message = loaded.message;
    window.StatusMessage = SettingsParseMessage(e);
    notes.push_back(window.StatusMessage);
  }
  if (!HasBuild(window.Config.Settings, window.CurrentBuild)) window.CurrentBuild = ActiveBuildName(window.Config.Settings);
  ApplyLanguage(window);
  // The notes were written in the language in force before this file's
  // own; told again, they speak the language the user just chose. (With
  // notes to show, the language left the status line to them.)
  if (loaded.ok && !notes.empty()) {
    if (std::vector<std::u16string> retold = SettingsTextNotes(loaded.text); retold.size() == notes.size()) {
      notes = std::move(retold);
      showNotes();
    }
  }
  ApplyStatusBarCells(window);
  ApplyTheme(window, false);
  ApplySingleInstanceSetting(window);
  SyncExplorerHideGenerated(window);
  RelayoutWindow(window);
  RefreshWindowState(window);
  return notes;
}

void CompleteSettingsFile(const std::string& configDir) {
  (void)CompleteSettingsText(JoinPath(configDir, "settings.toml"));
}

bool SaveThemeChoice(MainWindow& window, std::u16string_view theme, std::u16string_view variant) {
  const std::u16string t(theme), v(variant);
  window.Config.Settings.theme = t;
  window.Config.Settings.theme_mode = v;
  return SaveOneSetting(
      window,
      [&](Settings& s) {
        s.theme = t;
        s.theme_mode = v;
      },
      FormatText(Translate(u"message.theme_not_kept", u"{} does not parse: the theme is not kept for next time"),
                 {kSettingsName}));
}

void SetShowMenu(MainWindow& window, bool shown) {
  if (!shown && window.Menus.MenuBar) vxMenuBar_CloseMenu(window.Menus.MenuBar);
  window.Config.Settings.show_menu = shown;
  RelayoutWindow(window);
  SaveOneSetting(
      window, [&](Settings& s) { s.show_menu = shown; },
      FormatText(Translate(u"message.menu_not_saved", u"{} does not parse: show_menu is not saved"), {kSettingsName}));
}

void SetShowExplorer(MainWindow& window, bool shown) {
  window.Config.Settings.explorer = shown;
  RelayoutWindow(window);
  RefreshWindowState(window);
  if (!shown) FocusActiveViewOf(window);
  SaveOneSetting(
      window, [&](Settings& s) { s.explorer = shown; },
      FormatText(Translate(u"message.explorer_not_saved", u"{} does not parse: explorer is not saved"),
                 {kSettingsName}));
}

bool SaveCompilerPath(MainWindow& window, std::u16string_view path) {
  const std::u16string p(path);
  window.Config.Settings.vexa = p;
  const std::string file = SettingsFilePath(window);
  if (PathExists(file) && !IsRegularFile(file)) return true;  // nothing can be written over a folder
  return SaveOneSetting(
      window, [&](Settings& s) { s.vexa = p; },
      FormatText(Translate(u"message.compiler_not_saved", u"{} does not parse: the compiler is used but not saved"),
                 {kSettingsName}));
}

void SaveDefaultBuild(MainWindow& window, std::u16string_view name) {
  const std::u16string n(name);
  window.CurrentBuild = n;
  const bool read = SaveOneSetting(
      window,
      [&](Settings& s) {
        for (auto& b : s.builds) b.isDefault = b.name == n;
      },
      FormatText(Translate(u"message.build_not_saved", u"{0} does not parse: {1} is not saved as the default"),
                 {kSettingsName, n}));
  if (read)
    for (auto& b : window.Config.Settings.builds) b.isDefault = b.name == n;
}

void ApplyStatusBarCells(MainWindow& window) {
  for (VX_WIDGET* bar : {window.StatusBar1, window.StatusBar2}) {
    if (!bar) continue;
    vxStatusBar_SetPanelVisible(bar, 4, window.Config.Settings.show_project);
    vxStatusBar_SetPanelVisible(bar, 5, window.Config.Settings.show_settings);
    vxStatusBar_SetPanelVisible(bar, 6, window.Config.Settings.show_keys);
  }
}

namespace {

// The status line holds the first note and a count of the others; a file
// saved with several slips lists every one in the Log, as the start does.
void LogConfigNotes(MainWindow& window, const std::vector<std::u16string>& notes) {
  if (notes.empty() || !window.OutputPane) return;
  std::u16string log = GetLogText(window.OutputPane.get());
  for (const std::u16string& note : notes) log += note + u"\n";
  SetLogText(window.OutputPane.get(), log);
}

}  // namespace

void OnConfigFileSaved(MainWindow& window, const std::u16string& path) {
  const std::string p = U8(path);
  const std::string themes = JoinPath(window.ConfigDir, "themes");
  if ((!window.Config.EditorTheme.Path.empty() && SamePath(p, window.Config.EditorTheme.Path)) || SamePath(ParentDir(p), themes)) {
    ApplyTheme(window, false);
  } else if (SamePath(p, SettingsFilePath(window))) {
    LogConfigNotes(window, ReloadSettings(window));
  } else if (SamePath(p, KeyBindingsFilePath(window))) {
    LogConfigNotes(window, ReloadKeyBindings(window));
  } else if ((!window.Config.LangFile.empty() && SamePath(p, window.Config.LangFile)) ||
             (SamePath(ParentDir(p), JoinPath(window.ConfigDir, "lang")) &&
              IsLanguageFileName(LastName(p), window.Config.Settings.language))) {
    window.StatusMessage.clear();
    ApplyLanguage(window);
    RefreshWindowState(window);
  } else if (window.ProjectOpen && SamePath(p, window.CurrentProject.path)) {
    ReloadProjectFile(window);
  }
}

// ---- the Settings dialog --------------------------------------------------

namespace {

// The window whose Settings dialog is open; its two hooks answer through it.
MainWindow* gSettingsOwner = nullptr;

// What a debug session would start: the setting when it names a file, else the search's find.
std::u16string DebugAdapterInForce(const Settings& s) { return U16(FindLldbDap(U8(s.adapter))); }

}  // namespace

std::u16string SettingsBrowse(VX_FORM* form, int32_t kind, const std::u16string& current) {
  (void)form;
  MainWindow* w = gSettingsOwner;
  if (!w || !w->FileDialogHook) return u"";
  const int32_t dialogKind = kind == 1 ? kFileDialogFonts : kind == 3 ? kFileDialogCompiler : kFileDialogSave;
  return w->FileDialogHook(w->MainForm, dialogKind, current);
}

bool SettingsAsk(VX_FORM* form, const std::u16string& question) {
  MainWindow* w = gSettingsOwner;
  if (!w || !w->AskHook) return false;
  ++w->ModalDepth;  // the inbox waits while the box is up
  const int32_t answer = w->AskHook(form ? form : w->MainForm, question, kAskYesNo);
  --w->ModalDepth;
  return answer == kIdYes;
}

void OpenSettingsFile(MainWindow& window) {
  const std::string path = SettingsFilePath(window);
  if (!FindOpenBuffer(window, U16(path))) {
    const ConfigFileEdit made = CompleteSettingsText(path);
    // A file the configuration folder would not take (read-only, full) is
    // not there to open: the user learns why, not "no such file".
    if (made.outcome == ConfigFileEdit::Failed && !PathExists(path)) {
      window.StatusMessage = ConfigWriteMessage(kSettingsName, made);
      RefreshWindowState(window);
      return;
    }
  }
  OpenFileInWindow(window, U16(path));
}

void OpenSettingsDialog(MainWindow& window, int32_t page) {
  if (window.SettingsDialog) return;
  if (RefuseWhileConfigUnsaved(window, SettingsFilePath(window))) return;
  const LoadedSettings read = LoadSettings(SettingsFilePath(window));
  if (!read.ok) {
    OpenSettingsFile(window);
    // The caret goes to the line the reader named, where the fault is.
    if (EditBuffer* b = FindOpenBuffer(window, U16(SettingsFilePath(window))); b && read.line > 0)
      CodeView_GotoLine(&b->View, read.line - 1, 0, 0);
    ConfigFileEdit e;
    e.line = read.line;
    e.message = read.message;
    window.StatusMessage = SettingsParseMessage(e);
    RefreshWindowState(window);
    return;
  }
  gSettingsOwner = &window;
  auto* state = new ::SettingsDialog();
  window.SettingsDialog = state;
  ::SettingsDialog& d = *state;
  d.browseHook = SettingsBrowse;
  d.askHook = SettingsAsk;
  d.buildPage = RunBuildPage;
  d.themeNames = ThemeNames(window.ConfigDir);
  for (const auto& [code, name] : LanguageChoices(window.ConfigDir)) {
    d.languageCodes.push_back(code);
    d.languageNames.push_back(name);
  }
  d.compilerInForce = U16(CompilerPath(window));  // the search's result, not only the setting
  d.adapterInForce = DebugAdapterInForce(read.settings);
  d.firstPage = page;
  ShowSettingsDialog(d, window.MainForm, read.settings);
  if (!d.form) {
    window.SettingsDialog = nullptr;
    delete state;
  }
}

void FinishSettingsDialog(MainWindow& window, int32_t result) {
  ::SettingsDialog* state = window.SettingsDialog;
  if (!state) return;
  window.SettingsDialog = nullptr;
  const Settings edited = state->settings;
  const Settings shown = state->shown;
  DestroySettingsDialog(*state);
  delete state;
  if (result == kSettingsCancel) {
    FocusActiveViewOf(window);
    return;
  }
  const std::string path = SettingsFilePath(window);
  const ConfigFileEdit saved = SaveSettingsInPlace(path, edited, &shown);
  if (saved.WasWritten()) ReloadOpenConfigBuffer(window, path);
  if (saved.outcome == ConfigFileEdit::Failed) {
    // Not kept for the next start, but chosen for this one: read back, the
    // file would undo the answer. The values hold until the window closes,
    // as a switch from the View menu does.
    LoadedSettings chosen;
    chosen.settings = edited;
    ApplyLoadedSettings(window, chosen);
  } else {
    ReloadSettings(window);
  }
  if (!window.ProjectOpen) window.CurrentBuild = ActiveBuildName(window.Config.Settings);
  // The file stays what it was (a file that no longer parses keeps the
  // values in force, one that cannot be written the answer for this run):
  // say why the answer was not kept instead of dropping it unseen.
  if (saved.outcome == ConfigFileEdit::NotParsed) window.StatusMessage = SettingsParseMessage(saved);
  else if (!saved.WasRead()) window.StatusMessage = ConfigWriteMessage(kSettingsName, saved);
  RefreshWindowState(window);
  if (result == kSettingsEditText) OpenSettingsFile(window);
  else FocusActiveViewOf(window);
}

void RunSettingsCommand(MainWindow& window, int32_t page) {
  OpenSettingsDialog(window, page);
  if (!window.SettingsDialog) return;
  // Files handed over by a later launch wait for the dialog: opened, they
  // would bring the main window up over it while it still holds the input.
  ++window.ModalDepth;
  const int32_t result = RunSettingsDialog(*window.SettingsDialog);
  --window.ModalDepth;
  FinishSettingsDialog(window, result);
}

// ---- steps owned by other parts of the window ----------------------------

void RefreshWindowState(MainWindow& window) {
  if (window.MainForm) UpdateMainWindow(window);
}

void RelayoutWindow(MainWindow& window) {
  if (window.MainForm) LayoutMainWindow(window);
}

void RefreshShortcutTexts(MainWindow& window) {
  if (window.Menus.MenuBar && CommandCalls().RebuildMenuBar) CommandCalls().RebuildMenuBar(window);
  SetStartPageTexts(window);
  // The debugger's toolbar shows the shortcuts as tooltips.
  if (window.OutputPane) SetDebugPanelTexts(&window.OutputPane->Debug);
}

void RefreshTranslatedTexts(MainWindow& window) {
  if (!window.MainForm) return;
  if (CommandCalls().RelabelContextMenus) CommandCalls().RelabelContextMenus(window);
  if (window.Menus.MenuBar && CommandCalls().RebuildMenuBar) CommandCalls().RebuildMenuBar(window);
  if (window.OutputPane) SetOutputPaneTexts(window.OutputPane.get());
  if (window.Panes.OutputFloatWindow)
    vxHost_SetTitle(vxForm_Host(window.Panes.OutputFloatWindow), Translate(u"commands.OutputPane", u"Output"));
  if (window.ExplorerPanel) ApplyExplorerCaption(window.ExplorerPanel.get());
  if (window.FindBar) TranslateFindBar(window.FindBar.get());
  SetStartPageTexts(window);
  RetextPalettes(window.FormPalettes);
  RetextReportPalettes(&window.ReportPalettes);
}

void ReloadOpenConfigBuffer(MainWindow& window, const std::string& path) {
  EditBuffer* b = FindOpenBuffer(window, U16(path));
  // Unsaved edits are never thrown away unasked: the file's new state is
  // left to the check of files changed on disk, which asks whether to
  // reload them.
  if (!b || IsBufferModified(*b)) return;
  (void)ReloadBuffer(*b);
  RefreshWindowState(window);
}

void FocusActiveViewOf(MainWindow& window) {
  if (window.MainForm) FocusActiveView(window);
}

void RefreshThemedPanels(MainWindow& window) {
  if (!window.MainForm) return;
  ApplyScrollBarTheme(window);
  if (window.OutputPane) ApplyOutputPaneColors(window.OutputPane.get());
  if (window.FindBar) ApplyFindBarTheme(window.FindBar.get());
  if (window.StartPage) window.StartPage->BackColor = EditorColors_Opaque(window.Config.EditorTheme.bg);
}

void ConfigureBufferViews(MainWindow& window) {
  for (EditBuffer* b : window.Docs.Buffers)
    if (b && CodeView_IsValid(&b->View)) CodeView_Configure(&b->View, &window.Config.EditorStyle);
}

void OpenFileInWindow(MainWindow& window, const std::u16string& path) { (void)OpenFile(window, path); }

void SyncExplorerHideGenerated(MainWindow& window) {
  ExplorerPanel* e = window.ExplorerPanel.get();
  if (!e || e->HideGenerated == window.Config.Settings.explorer_hide_generated) return;
  e->HideGenerated = window.Config.Settings.explorer_hide_generated;
  RefreshExplorer(e);
}

void ApplyOutputFloatingFlag(MainWindow& window) {
  if (window.OutputPane) SetOutputPaneFloating(window.OutputPane.get(), window.Panes.OutputFloating);
}

std::vector<OpenBufferState> OpenBufferStates(MainWindow& window) {
  std::vector<OpenBufferState> out;
  for (EditBuffer* b : window.Docs.Buffers) {
    if (!b || b->Path.empty()) continue;
    OpenBufferState st;
    st.path = b->Path;
    if (CodeView_IsValid(&b->View)) {
      // A line of the file: the folds above it are not kept.
      st.firstLine = static_cast<int32_t>(CodeView_GetTopDocLine(&b->View));
      st.caret = CodeView_GetCaretPos(&b->View);
      // Line by line: the view's marker search does not end on every document.
      const int64_t lines = CodeView_GetLineCount(&b->View);
      for (int64_t line = 0; line < lines; ++line) {
        if (CodeView_HasBookmark(&b->View, line)) st.bookmarks.push_back(static_cast<int32_t>(line));
        if (CodeView_HasBreakpoint(&b->View, line)) st.breakpoints.push_back(static_cast<int32_t>(line));
      }
    }
    out.push_back(std::move(st));
  }
  return out;
}

std::u16string PanePath(MainWindow& window, int32_t pane) {
  EditBuffer* b = pane == 1 ? window.Docs.Pane1Buffer : (window.Docs.SplitMode != PaneSplit::None ? window.Docs.Pane2Buffer : nullptr);
  return b ? b->Path : std::u16string();
}

bool OpenDocumentInWindow(MainWindow& window, const std::u16string& path) { return OpenDocument(window, path); }

void RestoreFocusedBufferState(MainWindow& window, const OpenBufferState& state) {
  EditBuffer* b = GetActiveBuffer(window);
  if (!b || !CodeView_IsValid(&b->View)) return;
  CodeView_SetBookmarkLines(&b->View, state.bookmarks);
  CodeView_SetBreakpointLines(&b->View, state.breakpoints);
  RefreshBreakpointList(window);
  CodeView_GotoPos(&b->View, state.caret);
  CodeView_SetTopDocLine(&b->View, state.firstLine);
}

void ShowOpenBuffer(MainWindow& window, const std::u16string& path) {
  if (EditBuffer* b = FindOpenBuffer(window, path)) ShowBuffer(window, b);
}

void ApplySessionSplit(MainWindow& window, int64_t mode, double ratio, const std::u16string& pane2Path) {
  if ((mode != 1 && mode != 2) || !window.Docs.Pane1Buffer || window.Docs.Pane1Buffer == window.Docs.BlankStartBuffer) return;
  window.Docs.SplitRatio = ratio;
  const PaneSplit split = static_cast<PaneSplit>(mode);
  if (window.Docs.SplitMode != split) SetSplitMode(window, split);
  if (!pane2Path.empty()) {
    EditBuffer* b = FindOpenBuffer(window, pane2Path);
    if (b && b != window.Docs.Pane1Buffer) {
      window.Docs.Pane2Buffer = b;
      LayoutMainWindow(window);
    }
  }
  window.Docs.SecondPaneFocused = false;
  FocusActiveView(window);
  if (EditBuffer* active = GetActiveBuffer(window)) MoveToRecentFront(window, active);
  UpdateWindowTitle(window);
  UpdateMainWindow(window);
}

bool CloseBuffersDownToStart(MainWindow& window) {
  // Every buffer but the blank start buffer is closed, also those opened
  // quietly behind it, and each modified one is asked about.
  for (size_t i = window.Docs.Buffers.size(); i-- > 0;) {
    if (i >= window.Docs.Buffers.size()) continue;
    EditBuffer* b = window.Docs.Buffers[i];
    if (b == window.Docs.BlankStartBuffer) continue;
    if (!CloseBuffer(window, b)) return false;
  }
  return true;
}

bool OnlyUntitledBufferOpen(MainWindow& window) {
  return window.Docs.Buffers.size() == 1 && window.Docs.Buffers[0] && IsUntitled(*window.Docs.Buffers[0]);
}

bool ProjectSourcePath(MainWindow& window, std::u16string& path) {
  path.clear();
  EditBuffer* source = GetActiveBuffer(window);
  if (!source || source == window.Docs.BlankStartBuffer || !IsSourceFileName(source->Path)) {
    source = nullptr;
    for (EditBuffer* b : window.Docs.RecentOrder)
      if (b && !b->Path.empty() && IsSourceFileName(b->Path)) {
        source = b;
        break;
      }
  }
  if (!source) return false;
  if (IsUntitled(*source) && !SaveBuffer(window, source, false)) return true;
  path = source->Path;
  return true;
}

bool IsConfigBufferModified(MainWindow& window, const std::string& path) {
  EditBuffer* b = FindOpenBuffer(window, U16(path));
  return b && IsBufferModified(*b);
}

bool RefuseWhileConfigUnsaved(MainWindow& window, const std::string& path) {
  if (!IsConfigBufferModified(window, path)) return false;
  ShowBuffer(window, FindOpenBuffer(window, U16(path)));
  // The text names the file, so one message (and its translations) serves
  // every configuration file.
  window.StatusMessage = FormatText(Translate(u"message.project_unsaved", u"{} has unsaved changes: save it first"),
                                    {U16(LastName(path))});
  RefreshWindowState(window);
  return true;
}

std::string AbsolutePathOf(const std::string& path) {
  if (IsAbsolutePath(path)) return NormalisePath(path);
  return NormalisePath(JoinPath(CurrentDirectory(), path));
}

}  // namespace vx
