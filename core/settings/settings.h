// The user's settings: the record with its defaults and build profiles, and
// the self-describing settings.toml that holds it (read forgivingly, written
// with a comment beside most keys and only when its text changed).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/toml/tomlget.h"

namespace vx {

// One [[builds]] entry.
struct BuildProfile {
  std::u16string name;
  std::u16string options;
  bool isDefault = false;  // the file's key is `default`
  bool operator==(const BuildProfile&) const = default;
};

// Every preference, grouped by the table of settings.toml it comes from.
struct Settings {
  // [editor]
  std::u16string font;
  int32_t font_size = 11;
  int32_t extra_line_spacing = 2;
  int32_t tab_size = 4;
  bool use_tabs = false;
  bool line_numbers = true;
  bool whitespace = false;
  bool wrap = false;
  bool caret_line = true;
  bool indent_guides = true;
  bool fold_margin = false;
  bool auto_indent = true;
  bool auto_end = true;
  bool codetips = true;
  bool double_comment = true;
  int64_t margin_click = 0;  // 0 bookmark, 1 breakpoint
  // [ui]
  std::u16string theme = u"Default";
  std::u16string theme_mode = u"system";
  int32_t ui_font_size = 10;  // the file's key is `font_size` in [ui]
  std::u16string language = u"en";
  bool show_menu = true;
  bool tab_strip = true;
  bool single_instance = true;
  bool explorer = true;
  bool explorer_side = false;  // false left, true right
  bool explorer_hide_generated = true;
  // [statusbar]
  bool show_project = true;
  bool show_settings = true;
  bool show_keys = true;
  // [files]
  int64_t new_eol = 0;       // 0 native, 1 CRLF, 2 LF
  int64_t new_encoding = 1;  // document encoding codes
  bool save_before_build = true;
  bool trim_trailing = false;
  // [compiler]
  std::u16string vexa;
  bool run_in_terminal = true;
  // [build]
  std::vector<std::u16string> includes;
  std::vector<std::u16string> libs;
  std::vector<std::u16string> libpaths;
  std::vector<StringPair> defines;
  std::u16string subsystem;  // "", "console", "gui"
  std::u16string command_line;
  std::u16string working_dir;
  std::vector<StringPair> env;
  // [debug]
  std::u16string adapter;
  // [[builds]]
  std::vector<BuildProfile> builds;

  bool operator==(const Settings&) const = default;
};

// The record's defaults with no build profiles.
void InitSettings(Settings& settings);
// Debug ("-g -exx", in force), Release ("-O2"), MinSizeRel ("-Os").
std::vector<BuildProfile> DefaultBuilds();
// InitSettings with the three built-in profiles.
Settings DefaultSettings();
// The first flagged profile, else the first profile, else "".
std::u16string ActiveBuildName(const Settings& settings);

// The range a whole-number setting is clamped to when it is read.
struct SettingRange {
  int32_t min = 0, max = 0;
};
// The range of the whole-number setting `member`, from the table of keys
// (settings_keys.def); {0, 0} for a member that is none.
constexpr SettingRange RangeOfSetting(int32_t Settings::*member) {
  struct Row {
    int32_t Settings::*member;
    SettingRange range;
  };
#define VX_SETTING_RANGE_Int(m, lo, hi) {&Settings::m, {lo, hi}},
#define VX_SETTING_RANGE_Bool(m, lo, hi)
#define VX_SETTING_RANGE_Text(m, lo, hi)
#define VX_SETTING_RANGE_Word(m, lo, hi)
#define VX_SETTING_RANGE_Choice(m, lo, hi)
#define VX_SETTING_RANGE_ChoiceUntrimmed(m, lo, hi)
#define VX_SETTING_RANGE_List(m, lo, hi)
#define VX_SETTING_RANGE_IncludeList(m, lo, hi)
#define VX_SETTING_RANGE_Pairs(m, lo, hi)
#define VX_SETTING_RANGE_BuildDefault(m, lo, hi)
#define VX_SETTING(table, key, kind, member, lo, hi, words, comment) VX_SETTING_RANGE_##kind(member, lo, hi)
  constexpr Row kRows[] = {
#include "core/settings/settings_keys.def"
  };
#undef VX_SETTING
#undef VX_SETTING_RANGE_Int
#undef VX_SETTING_RANGE_Bool
#undef VX_SETTING_RANGE_Text
#undef VX_SETTING_RANGE_Word
#undef VX_SETTING_RANGE_Choice
#undef VX_SETTING_RANGE_ChoiceUntrimmed
#undef VX_SETTING_RANGE_List
#undef VX_SETTING_RANGE_IncludeList
#undef VX_SETTING_RANGE_Pairs
#undef VX_SETTING_RANGE_BuildDefault
  for (const Row& r : kRows)
    if (r.member == member) return r.range;
  return {};
}

// What LoadSettings found. When `ok` is false the failure fields say why and
// `settings` holds InitSettings (no profiles).
struct LoadedSettings {
  Settings settings;
  int64_t line = 0;
  std::u16string message;
  bool ok = true;
  // Values of the wrong type or outside their range, which fell back or were
  // clamped, and tables or keys the reader does not know, which were passed
  // by: "settings.toml:<line>: <key>: <what was expected>", in file order.
  std::vector<std::u16string> notes;
  // The text the notes were made from: they are in the language in force
  // when the file was read, and are told again once the file's own
  // language is in force (SettingsTextNotes).
  std::string text;
};

// settings.toml in the configuration folder.
Result<std::string> DefaultSettingsPath();
// A missing file gives the defaults; only an unreadable or invalid file fails.
LoadedSettings LoadSettings(const std::string& path);
// The reading rules: missing, ill-typed and out-of-range values fall back or are clamped.
Settings SettingsFromToml(const TomlNode& doc);
// The notes of LoadedSettings for a parsed file and its text (for the lines).
std::vector<std::u16string> SettingsValueNotes(const TomlNode& doc, std::u16string_view text);
// The same notes for a settings text, in the language in force now; none
// for a text that does not parse.
std::vector<std::u16string> SettingsTextNotes(const std::string& text);
// The whole text of the file.
std::u16string SettingsToText(const Settings& settings);
// "key = value", padded to 24 units before " # comment", then LF.
std::u16string KeyValueLine(std::u16string_view key, std::u16string_view value, std::u16string_view comment);

// How a save ended; a failure carries the reason for the user.
struct SettingsSave {
  enum Outcome { Written, Unchanged, Failed } outcome = Failed;
  std::u16string failure;
  bool WasWritten() const { return outcome == Written; }
};
// Writes the file atomically unless it already holds exactly this text.
SettingsSave SaveSettings(const std::string& path, const Settings& settings);

}  // namespace vx
