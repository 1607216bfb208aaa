// The state of the IDE window that survives a restart, and its TOML form
// (session.toml and the per-project session files share it).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/result.h"
#include "base/toml/tomlget.h"

namespace vx {

// One document of a session.
struct SessionFile {
  std::u16string path;  // never empty in a loaded session
  bool open = true;
  int32_t first_line = 0;
  int64_t position = 0;  // caret byte offset
  std::vector<int32_t> bookmarks;
  std::vector<int32_t> breakpoints;
  std::vector<int32_t> folds;
  bool operator==(const SessionFile&) const = default;
};

// Where the form designer's palettes were ([designer]).
struct FormDesignerPlacement {
  bool toolbox_float = false;
  int32_t toolbox_x = 0, toolbox_y = 0, toolbox_w = 0, toolbox_h = 0;
  bool properties_float = false;
  int32_t properties_x = 0, properties_y = 0, properties_w = 0, properties_h = 0;
  int32_t toolbox_cx = 0, properties_cx = 0, toolbox_split = 0, properties_split = 0;
  bool operator==(const FormDesignerPlacement&) const = default;
};

// Where the report designer's palettes were ([report_designer]).
struct ReportDesignerPlacement {
  bool toolbox_float = false;
  int32_t toolbox_x = 0, toolbox_y = 0, toolbox_w = 0, toolbox_h = 0;
  bool tree_float = false;
  int32_t tree_x = 0, tree_y = 0, tree_w = 0, tree_h = 0;
  int32_t toolbox_cx = 0, tree_cx = 0, toolbox_split = 0, tree_split = 0;
  bool operator==(const ReportDesignerPlacement&) const = default;
};

struct Session {
  std::u16string active;
  int64_t split = 0;  // 0 none, 1 vertical, 2 horizontal
  double split_ratio = 0.5;
  std::u16string pane2;
  std::u16string build;
  std::u16string target;
  std::vector<SessionFile> files;
  std::vector<std::u16string> recent;
  std::u16string project;
  int32_t x = 0, y = 0, width = 0, height = 0;  // width 0: not stored
  bool maximized = false;
  int32_t output_height = 0;
  bool output_float = false;
  int32_t output_x = 0, output_y = 0, output_w = 0, output_h = 0;
  int32_t explorer_width = 0;
  FormDesignerPlacement designer;
  ReportDesignerPlacement report_designer;
  bool operator==(const Session&) const = default;
};

// Reads a parsed document; missing, ill-typed and out-of-range values take their defaults.
Session ParseSession(const TomlNode& doc);
// Adds the [session] ... [[files]] tables, leaving out what holds nothing.
void WriteSessionTables(TomlNode& doc, const Session& session);
Result<std::string> SessionToText(const Session& session);
// A missing file gives the defaults; an unreadable or invalid one fails.
Result<Session> LoadSession(const std::string& path);
// Writes atomically, creating the folder when needed.
Result<void> SaveSession(const std::string& path, const Session& session);
// A path inside `base` relative to it with "/" separators; any other path unchanged.
std::u16string RelativeSessionPath(std::u16string_view base, std::u16string_view path);
// The inverse: a relative stored path joined to `base`.
std::u16string ResolveSessionPath(std::u16string_view base, std::u16string_view stored);

}  // namespace vx
