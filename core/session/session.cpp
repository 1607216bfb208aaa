#include "core/session/session.h"

#include "base/text.h"
#include "core/docio/docio.h"
#include "core/textcase/textcase.h"
#include "platform/fs.h"
#include "platform/path.h"

namespace vx {

namespace {

int32_t Low32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }
int32_t GetInt32(const TomlNode& t, std::string_view key) { return Low32(GetInt(t, key, 0)); }

int32_t InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi ? v : 0; }

std::u16string CollapseSeparators(std::u16string_view p) {
  std::u16string out;
  for (char16_t c : p) {
    if (c == u'/' && !out.empty() && out.back() == u'/') continue;
    out += c;
  }
  return out;
}

}  // namespace

Session ParseSession(const TomlNode& doc) {
  Session s;
  const TomlNode session = GetTable(doc, "session");
  s.active = GetPathText(session, "active", "active_bytes");
  s.pane2 = GetPathText(session, "pane2", "pane2_bytes");
  s.build = GetString(session, "build", u"");
  s.target = GetString(session, "target", u"");
  s.project = GetPathText(session, "project", "project_bytes");
  const std::u16string split = LowerText(GetString(session, "split", u"none"));
  s.split = split == u"vertical" ? 1 : split == u"horizontal" ? 2 : 0;
  const double ratio = GetFloat(session, "split_ratio", 0.5);
  s.split_ratio = ratio > 0.05 && ratio < 0.95 ? ratio : 0.5;

  for (const auto& t : GetTableArray(doc, "files")) {
    SessionFile f;
    f.path = GetPathText(t, "path", "path_bytes");
    if (f.path.empty()) continue;
    f.open = GetBool(t, "open", true);
    f.first_line = GetInt32(t, "first_line");
    f.position = GetInt(t, "position", 0);
    f.bookmarks = GetIntArray(t, "bookmarks");
    f.breakpoints = GetIntArray(t, "breakpoints");
    f.folds = GetIntArray(t, "folds");
    s.files.push_back(std::move(f));
  }
  s.recent = GetPathArray(GetTable(doc, "recent"), "files", "file_bytes");

  const TomlNode d = GetTable(doc, "designer");
  auto& fd = s.designer;
  fd.toolbox_float = GetBool(d, "toolbox_float", false);
  fd.toolbox_x = GetInt32(d, "toolbox_x");
  fd.toolbox_y = GetInt32(d, "toolbox_y");
  fd.toolbox_w = GetInt32(d, "toolbox_w");
  fd.toolbox_h = GetInt32(d, "toolbox_h");
  fd.properties_float = GetBool(d, "properties_float", false);
  fd.properties_x = GetInt32(d, "properties_x");
  fd.properties_y = GetInt32(d, "properties_y");
  fd.properties_w = GetInt32(d, "properties_w");
  fd.properties_h = GetInt32(d, "properties_h");
  fd.toolbox_cx = GetInt32(d, "toolbox_cx");
  fd.properties_cx = GetInt32(d, "properties_cx");
  fd.toolbox_split = GetInt32(d, "toolbox_split");
  fd.properties_split = GetInt32(d, "properties_split");

  const TomlNode r = GetTable(doc, "report_designer");
  auto& rd = s.report_designer;
  rd.toolbox_float = GetBool(r, "toolbox_float", false);
  rd.toolbox_x = GetInt32(r, "toolbox_x");
  rd.toolbox_y = GetInt32(r, "toolbox_y");
  rd.toolbox_w = GetInt32(r, "toolbox_w");
  rd.toolbox_h = GetInt32(r, "toolbox_h");
  rd.tree_float = GetBool(r, "tree_float", false);
  rd.tree_x = GetInt32(r, "tree_x");
  rd.tree_y = GetInt32(r, "tree_y");
  rd.tree_w = GetInt32(r, "tree_w");
  rd.tree_h = GetInt32(r, "tree_h");
  rd.toolbox_cx = GetInt32(r, "toolbox_cx");
  rd.tree_cx = GetInt32(r, "tree_cx");
  rd.toolbox_split = GetInt32(r, "toolbox_split");
  rd.tree_split = GetInt32(r, "tree_split");

  const TomlNode w = GetTable(doc, "window");
  s.x = GetInt32(w, "x");
  s.y = GetInt32(w, "y");
  s.width = GetInt32(w, "width");
  s.height = GetInt32(w, "height");
  s.maximized = GetBool(w, "maximized", false);
  if (s.width < 200 || s.height < 150) s.width = s.height = 0;
  s.output_height = InRange(GetInt32(w, "output_height"), 60, 4000);
  s.output_float = GetBool(w, "output_float", false);
  s.output_x = GetInt32(w, "output_x");
  s.output_y = GetInt32(w, "output_y");
  s.output_w = GetInt32(w, "output_w");
  s.output_h = GetInt32(w, "output_h");
  if (s.output_w < 50 || s.output_h < 50) s.output_w = s.output_h = 0;
  s.explorer_width = InRange(GetInt32(w, "explorer_width"), 60, 4000);
  return s;
}

void WriteSessionTables(TomlNode& doc, const Session& s) {
  TomlNode& session = SetTable(doc, "session");
  SetPathText(session, "active", "active_bytes", s.active);
  SetString(session, "split", s.split == 1 ? u"vertical" : s.split == 2 ? u"horizontal" : u"none");
  SetFloat(session, "split_ratio", s.split_ratio);
  SetPathText(session, "pane2", "pane2_bytes", s.pane2);
  SetString(session, "build", s.build);
  if (!s.target.empty()) SetString(session, "target", s.target);
  if (!s.project.empty()) SetPathText(session, "project", "project_bytes", s.project);

  if (!s.recent.empty()) SetPathArray(SetTable(doc, "recent"), "files", "file_bytes", s.recent);

  if (s.width >= 1) {
    TomlNode& w = SetTable(doc, "window");
    SetInt(w, "x", s.x);
    SetInt(w, "y", s.y);
    SetInt(w, "width", s.width);
    SetInt(w, "height", s.height);
    SetBool(w, "maximized", s.maximized);
    if (s.output_height >= 1) SetInt(w, "output_height", s.output_height);
    if (s.explorer_width >= 1) SetInt(w, "explorer_width", s.explorer_width);
    if (s.output_float || s.output_w >= 1) {
      SetBool(w, "output_float", s.output_float);
      SetInt(w, "output_x", s.output_x);
      SetInt(w, "output_y", s.output_y);
      SetInt(w, "output_w", s.output_w);
      SetInt(w, "output_h", s.output_h);
    }
  }

  const auto& fd = s.designer;
  if (fd.toolbox_float || fd.properties_float || fd.toolbox_w >= 1 || fd.properties_w >= 1 || fd.toolbox_cx >= 1 ||
      fd.properties_cx >= 1 || fd.toolbox_split >= 1 || fd.properties_split >= 1) {
    TomlNode& d = SetTable(doc, "designer");
    SetBool(d, "toolbox_float", fd.toolbox_float);
    SetInt(d, "toolbox_x", fd.toolbox_x);
    SetInt(d, "toolbox_y", fd.toolbox_y);
    SetInt(d, "toolbox_w", fd.toolbox_w);
    SetInt(d, "toolbox_h", fd.toolbox_h);
    SetBool(d, "properties_float", fd.properties_float);
    SetInt(d, "properties_x", fd.properties_x);
    SetInt(d, "properties_y", fd.properties_y);
    SetInt(d, "properties_w", fd.properties_w);
    SetInt(d, "properties_h", fd.properties_h);
    SetInt(d, "toolbox_cx", fd.toolbox_cx);
    SetInt(d, "properties_cx", fd.properties_cx);
    SetInt(d, "toolbox_split", fd.toolbox_split);
    SetInt(d, "properties_split", fd.properties_split);
  }

  const auto& rd = s.report_designer;
  if (rd.toolbox_float || rd.tree_float || rd.toolbox_w >= 1 || rd.tree_w >= 1 || rd.toolbox_cx >= 1 ||
      rd.tree_cx >= 1 || rd.toolbox_split >= 1 || rd.tree_split >= 1) {
    TomlNode& r = SetTable(doc, "report_designer");
    SetBool(r, "toolbox_float", rd.toolbox_float);
    SetInt(r, "toolbox_x", rd.toolbox_x);
    SetInt(r, "toolbox_y", rd.toolbox_y);
    SetInt(r, "toolbox_w", rd.toolbox_w);
    SetInt(r, "toolbox_h", rd.toolbox_h);
    SetBool(r, "tree_float", rd.tree_float);
    SetInt(r, "tree_x", rd.tree_x);
    SetInt(r, "tree_y", rd.tree_y);
    SetInt(r, "tree_w", rd.tree_w);
    SetInt(r, "tree_h", rd.tree_h);
    SetInt(r, "toolbox_cx", rd.toolbox_cx);
    SetInt(r, "tree_cx", rd.tree_cx);
    SetInt(r, "toolbox_split", rd.toolbox_split);
    SetInt(r, "tree_split", rd.tree_split);
  }

  for (const auto& f : s.files) {
    TomlNode& t = AppendTableArray(doc, "files");
    SetPathText(t, "path", "path_bytes", f.path);
    SetBool(t, "open", f.open);
    SetInt(t, "first_line", f.first_line);
    SetInt(t, "position", f.position);
    SetIntArray(t, "bookmarks", f.bookmarks);
    SetIntArray(t, "breakpoints", f.breakpoints);
    SetIntArray(t, "folds", f.folds);
  }
}

Result<std::string> SessionToText(const Session& session) {
  TomlNode doc = TomlNode::Table();
  SetInt(doc, "version", 1);
  WriteSessionTables(doc, session);
  return WriteToml(doc);
}

Result<Session> LoadSession(const std::string& path) {
  if (!PathExists(path)) return Session();
  auto bytes = ReadRegularFile(path, SIZE_MAX);
  if (!bytes) return Failed{U16(bytes.Failure())};
  auto doc = ParseToml(bytes.Value());
  if (!doc) return Failed{TomlErrorText(doc.Failure())};
  return ParseSession(doc.Value());
}

Result<void> SaveSession(const std::string& path, const Session& session) {
  auto text = SessionToText(session);
  if (!text) return Failed{U16(FsFailureText({FsErrorKind::InvalidData, "SaveSession", path}))};
  const std::string dir = ParentDir(path);
  if (!dir.empty() && !IsDirectory(dir)) {
    auto made = CreateDirAll(dir);
    if (!made) return Failed{U16(made.Failure())};
  }
  // Written as the editor saves a file: one the user made read-only to keep
  // a session of their choosing is left as it is, and the save fails.
  auto written = WriteDocumentBytes(path, text.Value());
  if (!written) return Failed{written.Failure()};
  return {};
}

std::u16string RelativeSessionPath(std::u16string_view base, std::u16string_view path) {
  if (base.empty()) return std::u16string(path);
  auto rel = RelativePath(U8(base), U8(path));
  if (!rel) return std::u16string(path);
  const std::string& r = rel.Value();
  if (r.empty() || r == "." || r.substr(0, 2) == ".." || IsAbsolutePath(r)) return std::u16string(path);
  return PathFromNative(r);
}

std::u16string ResolveSessionPath(std::u16string_view base, std::u16string_view stored) {
  if (IsAbsolutePath(U8(stored)) || base.empty()) return std::u16string(stored);
  return CollapseSeparators(PathFromNative(JoinPath(U8(base), U8(stored))));
}

}  // namespace vx
