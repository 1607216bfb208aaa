#include "core/settings/settings.h"

#include <algorithm>

#include "base/text.h"
#include "core/i18n/i18n.h"
#include "core/textcase/textcase.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "platform/platform.h"

namespace vx {

namespace {

int32_t Clamp(int64_t v, int32_t lo, int32_t hi) { return static_cast<int32_t>(std::clamp<int64_t>(v, lo, hi)); }

std::u16string TrimLower(const std::u16string& s) { return LowerText(TrimSpaces(s)); }

std::u16string Bool(bool b) { return b ? u"true" : u"false"; }
std::u16string Int(int64_t v) { return U16(std::to_string(v)); }

}  // namespace

void InitSettings(Settings& settings) { settings = Settings(); }

std::vector<BuildProfile> DefaultBuilds() {
  return {{u"Debug", u"-g -exx", true}, {u"Release", u"-O2", false}, {u"MinSizeRel", u"-Os", false}};
}

Settings DefaultSettings() {
  Settings s;
  s.builds = DefaultBuilds();
  return s;
}

std::u16string ActiveBuildName(const Settings& settings) {
  for (const auto& b : settings.builds)
    if (b.isDefault) return b.name;
  return settings.builds.empty() ? std::u16string() : settings.builds.front().name;
}

Result<std::string> DefaultSettingsPath() {
  auto dir = AppConfigDir();
  if (!dir) return Failed{dir.Failure()};
  return JoinPath(dir.Value(), "settings.toml");
}

LoadedSettings LoadSettings(const std::string& path) {
  LoadedSettings out;
  if (!PathExists(path)) {
    out.settings = DefaultSettings();
    return out;
  }
  auto bytes = ReadFileBytes(path);
  if (!bytes) {
    out.ok = false;
    out.message = U16(bytes.Failure());
    return out;
  }
  auto doc = ParseToml(bytes.Value());
  if (!doc) {
    out.ok = false;
    out.line = doc.Failure().line;
    out.message = U16(doc.Failure().message);
    return out;
  }
  out.settings = SettingsFromToml(doc.Value());
  out.notes = SettingsValueNotes(doc.Value(), U16(bytes.Value()));
  return out;
}

namespace {

enum class ValueKind { Boolean, Integer, Text };

// The plain keys SettingsFromToml reads, with the type it takes and, for
// integers, the range it clamps to.
struct ValueRule {
  const char* table;
  const char* key;
  ValueKind kind;
  int32_t min = 0, max = 0;
};
constexpr ValueRule kValueRules[] = {
    {"editor", "font", ValueKind::Text},
    {"editor", "font_size", ValueKind::Integer, 6, 72},
    {"editor", "extra_line_spacing", ValueKind::Integer, 0, 20},
    {"editor", "tab_size", ValueKind::Integer, 1, 16},
    {"editor", "use_tabs", ValueKind::Boolean},
    {"editor", "line_numbers", ValueKind::Boolean},
    {"editor", "whitespace", ValueKind::Boolean},
    {"editor", "wrap", ValueKind::Boolean},
    {"editor", "caret_line", ValueKind::Boolean},
    {"editor", "indent_guides", ValueKind::Boolean},
    {"editor", "fold_margin", ValueKind::Boolean},
    {"editor", "auto_indent", ValueKind::Boolean},
    {"editor", "auto_end", ValueKind::Boolean},
    {"editor", "codetips", ValueKind::Boolean},
    {"editor", "double_comment", ValueKind::Boolean},
    {"editor", "margin_click", ValueKind::Text},
    {"ui", "theme", ValueKind::Text},
    {"ui", "theme_mode", ValueKind::Text},
    {"ui", "font_size", ValueKind::Integer, 6, 32},
    {"ui", "language", ValueKind::Text},
    {"ui", "show_menu", ValueKind::Boolean},
    {"ui", "tab_strip", ValueKind::Boolean},
    {"ui", "single_instance", ValueKind::Boolean},
    {"ui", "explorer", ValueKind::Boolean},
    {"ui", "explorer_side", ValueKind::Text},
    {"ui", "explorer_hide_generated", ValueKind::Boolean},
    {"statusbar", "show_project", ValueKind::Boolean},
    {"statusbar", "show_settings", ValueKind::Boolean},
    {"statusbar", "show_keys", ValueKind::Boolean},
    {"files", "new_eol", ValueKind::Text},
    {"files", "new_encoding", ValueKind::Text},
    {"files", "save_before_build", ValueKind::Boolean},
    {"files", "trim_trailing", ValueKind::Boolean},
    {"compiler", "vexa", ValueKind::Text},
    {"compiler", "run_in_terminal", ValueKind::Boolean},
    {"build", "subsystem", ValueKind::Text},
    {"build", "command_line", ValueKind::Text},
    {"build", "working_dir", ValueKind::Text},
    {"build", "default", ValueKind::Text},
    {"debug", "adapter", ValueKind::Text},
};

// What is wrong with a value under its rule, "" when nothing is.
std::u16string ValueFault(const ValueRule& rule, const TomlNode& value) {
  switch (rule.kind) {
    case ValueKind::Boolean:
      return value.kind == TomlKind::Boolean ? u"" : Translate(u"settings.want_bool", u"expected true or false");
    case ValueKind::Text:
      return value.kind == TomlKind::String ? u"" : Translate(u"settings.want_text", u"expected a text in quotes");
    case ValueKind::Integer: {
      const std::u16string lo = U16(std::to_string(rule.min)), hi = U16(std::to_string(rule.max));
      if (value.kind != TomlKind::Integer)
        return FormatText(Translate(u"settings.want_number", u"expected a whole number from {0} to {1}"), {lo, hi});
      if (value.integer < rule.min || value.integer > rule.max)
        return FormatText(Translate(u"settings.out_of_range", u"{0} is out of range: expected {1} to {2}"),
                          {U16(std::to_string(value.integer)), lo, hi});
      return u"";
    }
  }
  return u"";
}


}  // namespace

std::vector<std::u16string> SettingsValueNotes(const TomlNode& doc, std::u16string_view text) {
  std::vector<std::pair<int64_t, std::u16string>> found;
  for (const ValueRule& rule : kValueRules) {
    const TomlNode* table = doc.Find(rule.table);
    const TomlNode* value = table && table->IsTable() ? table->Find(rule.key) : nullptr;
    if (!value) continue;
    const std::u16string fault = ValueFault(rule, *value);
    if (fault.empty()) continue;
    const int64_t line = LineOfKey(text, rule.table, rule.key);
    found.emplace_back(line, u"settings.toml:" + U16(std::to_string(line)) + u": " + U16(rule.key) + u": " + fault);
  }
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::u16string> notes;
  for (auto& f : found) notes.push_back(std::move(f.second));
  return notes;
}

Settings SettingsFromToml(const TomlNode& doc) {
  Settings s = DefaultSettings();

  const TomlNode editor = GetTable(doc, "editor");
  s.font = GetString(editor, "font", s.font);
  s.font_size = Clamp(GetInt(editor, "font_size", s.font_size), 6, 72);
  s.extra_line_spacing = Clamp(GetInt(editor, "extra_line_spacing", s.extra_line_spacing), 0, 20);
  s.tab_size = Clamp(GetInt(editor, "tab_size", s.tab_size), 1, 16);
  s.use_tabs = GetBool(editor, "use_tabs", s.use_tabs);
  s.line_numbers = GetBool(editor, "line_numbers", s.line_numbers);
  s.whitespace = GetBool(editor, "whitespace", s.whitespace);
  s.wrap = GetBool(editor, "wrap", s.wrap);
  s.caret_line = GetBool(editor, "caret_line", s.caret_line);
  s.indent_guides = GetBool(editor, "indent_guides", s.indent_guides);
  s.fold_margin = GetBool(editor, "fold_margin", s.fold_margin);
  s.auto_indent = GetBool(editor, "auto_indent", s.auto_indent);
  s.auto_end = GetBool(editor, "auto_end", s.auto_end);
  s.codetips = GetBool(editor, "codetips", s.codetips);
  s.double_comment = GetBool(editor, "double_comment", s.double_comment);
  s.margin_click = TrimLower(GetString(editor, "margin_click", u"bookmark")) == u"breakpoint" ? 1 : 0;

  const TomlNode ui = GetTable(doc, "ui");
  s.theme = GetString(ui, "theme", s.theme);
  s.theme_mode = TrimLower(GetString(ui, "theme_mode", s.theme_mode));
  if (s.theme_mode != u"system" && s.theme_mode != u"dark" && s.theme_mode != u"light") s.theme_mode = u"system";
  s.ui_font_size = Clamp(GetInt(ui, "font_size", s.ui_font_size), 6, 32);
  s.language = TrimLower(GetString(ui, "language", s.language));
  if (s.language.empty()) s.language = u"en";
  s.show_menu = GetBool(ui, "show_menu", s.show_menu);
  s.tab_strip = GetBool(ui, "tab_strip", s.tab_strip);
  s.single_instance = GetBool(ui, "single_instance", s.single_instance);
  s.explorer = GetBool(ui, "explorer", s.explorer);
  s.explorer_side = TrimLower(GetString(ui, "explorer_side", u"left")) == u"right";
  s.explorer_hide_generated = GetBool(ui, "explorer_hide_generated", s.explorer_hide_generated);

  const TomlNode status = GetTable(doc, "statusbar");
  s.show_project = GetBool(status, "show_project", s.show_project);
  s.show_settings = GetBool(status, "show_settings", s.show_settings);
  s.show_keys = GetBool(status, "show_keys", s.show_keys);

  const TomlNode files = GetTable(doc, "files");
  const std::u16string eol = LowerText(GetString(files, "new_eol", u""));
  s.new_eol = eol == u"crlf" ? 1 : eol == u"lf" ? 2 : 0;
  const std::u16string enc = LowerText(GetString(files, "new_encoding", u""));
  s.new_encoding = enc == u"ansi" ? 0 : enc == u"utf8bom" ? 2 : enc == u"utf16" ? 3 : 1;
  s.save_before_build = GetBool(files, "save_before_build", s.save_before_build);
  s.trim_trailing = GetBool(files, "trim_trailing", s.trim_trailing);

  const TomlNode compiler = GetTable(doc, "compiler");
  s.vexa = GetString(compiler, "vexa", s.vexa);
  s.run_in_terminal = GetBool(compiler, "run_in_terminal", s.run_in_terminal);

  const TomlNode build = GetTable(doc, "build");
  s.includes = GetStringArray(build.Find("includes") ? build : compiler, "includes");
  s.libs = GetStringArray(build, "libs");
  s.libpaths = GetStringArray(build, "libpaths");
  s.defines = GetStringPairs(build, "defines");
  s.subsystem = TrimLower(GetString(build, "subsystem", u""));
  if (s.subsystem != u"console" && s.subsystem != u"gui") s.subsystem.clear();
  s.command_line = GetString(build, "command_line", u"");
  s.working_dir = GetString(build, "working_dir", u"");
  s.env = GetStringPairs(build, "env");

  s.adapter = GetString(GetTable(doc, "debug"), "adapter", s.adapter);

  const auto tables = GetTableArray(doc, "builds");
  if (!tables.empty()) {
    s.builds.clear();
    for (const auto& t : tables) {
      BuildProfile p;
      p.name = GetString(t, "name", u"");
      if (p.name.empty()) continue;
      p.options = GetString(t, "options", u"");
      p.isDefault = GetBool(t, "default", false);
      s.builds.push_back(std::move(p));
    }
    if (s.builds.empty()) s.builds = DefaultBuilds();
  }
  const std::u16string inForce = TrimSpaces(GetString(build, "default", u""));
  if (std::any_of(s.builds.begin(), s.builds.end(), [&](const BuildProfile& p) { return p.name == inForce; }))
    for (auto& p : s.builds) p.isDefault = p.name == inForce;
  return s;
}

std::u16string KeyValueLine(std::u16string_view key, std::u16string_view value, std::u16string_view comment) {
  std::u16string line = std::u16string(key) + u" = " + std::u16string(value);
  if (!comment.empty()) {
    if (line.size() < 24) line.append(24 - line.size(), u' ');
    line += u" # " + std::u16string(comment);
  }
  return line + u"\n";
}

std::u16string SettingsToText(const Settings& s) {
  std::u16string t = u"# vxEdit settings. Saving this file in vxEdit applies it at once.\n";
  t += SavedInComment(u"settings.toml");
  t += u"\n" + KeyValueLine(u"version", u"1", u"") + u"\n";
  auto str = [](const std::u16string& v) { return TomlString(v); };
  auto kv = [&t](std::u16string_view k, const std::u16string& v, std::u16string_view c = u"") {
    t += KeyValueLine(k, v, c);
  };

  t += u"[editor]\n";
  kv(u"font", str(s.font), u"'' = the bundled JetBrains Mono; else a .ttf path");
  kv(u"font_size", Int(s.font_size));
  kv(u"extra_line_spacing", Int(s.extra_line_spacing), u"pixels added above and below each line, 0 .. 20");
  kv(u"tab_size", Int(s.tab_size));
  kv(u"use_tabs", Bool(s.use_tabs));
  kv(u"line_numbers", Bool(s.line_numbers));
  kv(u"whitespace", Bool(s.whitespace));
  kv(u"wrap", Bool(s.wrap));
  kv(u"caret_line", Bool(s.caret_line));
  kv(u"indent_guides", Bool(s.indent_guides));
  kv(u"fold_margin", Bool(s.fold_margin));
  kv(u"auto_indent", Bool(s.auto_indent));
  kv(u"auto_end", Bool(s.auto_end), u"Enter after 'sub f()' inserts 'end sub'");
  kv(u"codetips", Bool(s.codetips), u"completion and calltips");
  kv(u"double_comment", Bool(s.double_comment), u"Comment Block inserts two comment marks (vexa style), false = one");
  kv(u"margin_click", s.margin_click == 1 ? u"'breakpoint'" : u"'bookmark'",
     u"a click beside a line toggles: bookmark | breakpoint");

  t += u"\n[ui]\n";
  kv(u"theme", str(s.theme), u"themes/<name>.vxtheme: this folder's, or one vxEdit carries");
  kv(u"theme_mode", str(s.theme_mode), u"system | dark | light: which of the theme's variants");
  kv(u"font_size", Int(s.ui_font_size));
  kv(u"language", str(s.language), u"en | es | fr | de | zh: lang/<code>.toml beside the program, or in this folder");
  kv(u"show_menu", Bool(s.show_menu), u"the menu bar along the top");
  kv(u"tab_strip", Bool(s.tab_strip), u"a tab per open buffer above the editor");
  kv(u"single_instance", Bool(s.single_instance), u"a second launch hands its files to the open window");
  kv(u"explorer", Bool(s.explorer), u"a side panel: the open buffers, or the project's files");
  kv(u"explorer_side", s.explorer_side ? u"'right'" : u"'left'", u"left | right: which side it sits on");
  kv(u"explorer_hide_generated", Bool(s.explorer_hide_generated),
     u"the designers' generated *.design.vexa files left out of it");

  t += u"\n[statusbar]\n";
  kv(u"show_project", Bool(s.show_project), u"the Project panel");
  kv(u"show_settings", Bool(s.show_settings), u"the Settings panel");
  kv(u"show_keys", Bool(s.show_keys), u"the Keys panel");

  t += u"\n[files]\n";
  kv(u"new_eol", s.new_eol == 1 ? u"'crlf'" : s.new_eol == 2 ? u"'lf'" : u"'native'", u"native | crlf | lf");
  kv(u"new_encoding",
     s.new_encoding == 0   ? u"'ansi'"
     : s.new_encoding == 2 ? u"'utf8bom'"
     : s.new_encoding == 3 ? u"'utf16'"
                           : u"'utf8'",
     u"utf8 | utf8bom | utf16 | ansi");
  kv(u"save_before_build", Bool(s.save_before_build));
  kv(u"trim_trailing", Bool(s.trim_trailing));

  t += u"\n[compiler]\n";
  kv(u"vexa", str(s.vexa), u"'' = vexa on PATH, else a toolchain beside vxEdit");
  kv(u"run_in_terminal", Bool(s.run_in_terminal), u"console programs run in a terminal that waits for a key");

  t += u"\n[build]\n";
  t += u"# a file built WITHOUT a project; with one, the project file says all of this\n";
  kv(u"default", str(ActiveBuildName(s)), u"the build in force: a [[builds]] name below");
  kv(u"includes", TomlStringArray(s.includes), u"-i");
  kv(u"libs", TomlStringArray(s.libs), u"-l");
  kv(u"libpaths", TomlStringArray(s.libpaths), u"-p");
  kv(u"defines", TomlInlineTable(s.defines), u"-d NAME=value, e.g. { LOG_LEVEL = '2' }");
  kv(u"subsystem", str(s.subsystem), u"'' = vexa's default | console | gui (Windows)");
  kv(u"command_line", str(s.command_line), u"the program's arguments (Run, Start Debugging)");
  kv(u"working_dir", str(s.working_dir), u"'' = the program's folder; relative = to the source file's");
  kv(u"env", TomlInlineTable(s.env), u"added to the program's environment, e.g. { APP_MODE = 'test' }");

  t += u"\n[debug]\n";
  kv(u"adapter", str(s.adapter), u"'' = lldb-dap from LLVM (PATH, then its usual places)");

  for (const auto& b : s.builds) {
    t += u"\n[[builds]]\n";
    kv(u"name", str(b.name));
    kv(u"options", str(b.options));
  }
  return t;
}

SettingsSave SaveSettings(const std::string& path, const Settings& settings) {
  SettingsSave out;
  const std::string text = U8(SettingsToText(settings));
  if (PathExists(path)) {
    auto old = ReadFileBytes(path);
    if (old && old.Value() == text) {
      out.outcome = SettingsSave::Unchanged;
      return out;
    }
  } else {
    const std::string dir = ParentDir(path);
    if (!dir.empty() && !IsDirectory(dir)) {
      auto made = CreateDirAll(dir);
      if (!made) {
        out.failure = U16(made.Failure());
        return out;
      }
    }
  }
  auto written = WriteAtomic(path, text);
  if (!written) {
    out.failure = U16(written.Failure());
    return out;
  }
  out.outcome = SettingsSave::Written;
  return out;
}

}  // namespace vx
