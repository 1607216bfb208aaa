/*
 * Handles a project's TOML file and the editor's session file that goes with it. It finds, checks
 * and parses the project file, answers questions about its targets and writes the text of a new
 * one. Sessions live in the `projects` folder of the config directory under a name derived from
 * the project file's path, so that path alone leads back to them. Migration turns older
 * per-project files into such sessions and tests its edits to a project file with the same parser
 * that loading uses; pruning removes sessions whose project file is gone.
 */
#include "core/project/project.h"

#include <cstdio>

#include "base/cmdwords.h"
#include "base/text.h"
#include "core/buildrun/cmdline.h"
#include "core/session/session.h"
#include "core/textcase/textcase.h"
#include "core/tomledit/tomledit.h"
#include "base/toml/tomlget.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "platform/platform.h"

namespace vx {

namespace {

bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// These are the characters TOML allows in an unquoted key, so a name made of them can stand in a
// [target.x] heading as it is. The session file names rely on the same set.
bool IsIdChar(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_';
}

std::string ProjectsDir(const std::string& configDir) { return JoinPath(configDir, "projects"); }

}  // namespace

std::string ProjectDir(const std::string& projectFile) { return ParentDir(projectFile); }

std::string ProjectFolderName(const std::string& projectFile) { return LastName(ProjectDir(projectFile)); }

// Looks at the last path part only, so a dot in a folder name does not count, and a name that
// merely starts with a dot, such as ".vexa", has no extension. The extension is lower-cased before
// the comparison, so the known ones must be listed in lower case and without a dot.
bool HasSourceExtension(std::u16string_view path) {
  const size_t slash = path.find_last_of(u"/\\");
  const std::u16string_view name = slash == std::u16string_view::npos ? path : path.substr(slash + 1);
  const size_t dot = name.rfind(u'.');
  if (dot == std::u16string_view::npos || dot == 0) return false;
  const std::u16string e = LowerText(name.substr(dot + 1));
  for (std::u16string_view known : kSourceExtensions)
    if (e == known) return true;
  return false;
}

// Letter case is ignored only off POSIX: "Project.TOML" is accepted there and refused on a POSIX
// platform.
bool IsProjectFileName(const std::string& path) {
  const std::string name = LastName(path);
  if (!IsPosixPlatform()) {
    const std::string lower = LowerAscii(name);
    return lower == "project.toml" || lower == "vexa.toml";
  }
  return name == "project.toml" || name == "vexa.toml";
}

// project.toml wins when both files exist, but LoadProject then refuses the folder, whichever of
// the two it was given.
std::string FindProjectFile(const std::string& folder) {
  for (const char* name : {"project.toml", "vexa.toml"}) {
    const std::string p = JoinPath(folder, name);
    if (IsRegularFile(p)) return p;
  }
  return {};
}

Result<Project> LoadProject(const std::string& projectFile) {
  const std::string folder = ProjectDir(projectFile);
  if (IsRegularFile(JoinPath(folder, "project.toml")) && IsRegularFile(JoinPath(folder, "vexa.toml")))
    return Failed{U16(folder + ": both project.toml and vexa.toml -- keep one of the two")};
  FsError e;
  auto bytes = ReadRegularFile(projectFile, SIZE_MAX, &e);
  if (!bytes) return Failed{U16(LastName(projectFile) + ": " + std::string(FsErrorText(e.kind)))};
  return ParseProject(U16(bytes.Value()), projectFile);
}

// Fails only on text that is not valid TOML; a missing name, main file or subsystem becomes an
// empty string, which callers have to expect. The file is not opened here: `projectFile` serves
// the error text and is kept as the base for the targets' main files.
Result<Project> ParseProject(std::u16string_view text, const std::string& projectFile) {
  auto doc = ParseTomlText(text);
  if (!doc) return Failed{U16(LastName(projectFile)) + u": " + doc.Failure()};
  Project p;
  p.path = projectFile;
  p.name = GetString(GetTable(doc.Value(), "package"), "name", u"");
  const TomlNode targets = GetTable(doc.Value(), "target");
  // `keys` and `values` run in parallel, one position per target.
  for (size_t i = 0; i < targets.keys.size(); ++i)
    p.targets.push_back({U16(targets.keys[i]), GetString(targets.values[i], "main", u""),
                         GetString(targets.values[i], "subsystem", u"")});
  p.command_line = GetString(GetTable(doc.Value(), "run"), "command_line", u"");
  return p;
}

// Compares names exactly, letter case included, and gives -1 when there is no such target.
int TargetIndex(const Project& project, std::u16string_view name) {
  for (size_t i = 0; i < project.targets.size(); ++i)
    if (project.targets[i].name == name) return static_cast<int>(i);
  return -1;
}

// Empty for an unknown target as well as for one without a main file. Otherwise the path is built
// from the project file's folder, not from the current directory.
std::string TargetMainFile(const Project& project, std::u16string_view targetName) {
  const int i = TargetIndex(project, targetName);
  if (i < 0 || project.targets[i].main.empty()) return {};
  // Project files are shared with Windows users, who write "..\src\m.vexa".
  const std::string main = NativeSeparators(U8(project.targets[i].main));
  return NativeSeparators(JoinPath(ProjectDir(project.path), main));
}

namespace {

// Any other kind, the empty one included, counts as a program.
int OutputKindOf(std::u16string_view kind) {
  if (kind == u"dll") return kOutputSharedLibrary;
  if (kind == u"lib") return kOutputStaticLibrary;
  return kOutputProgram;
}

}  // namespace

// Only A to Z are lowered: the target "Demo" passes "demo" on to the naming function.
std::u16string DefaultProgramOutput(std::u16string_view targetName, std::u16string_view kind) {
  // The compiler reads table names, and so target names, in lower case,
  // and names the program after that: the hint must name the file a build
  // writes, which on a case-sensitive file system is another name.
  std::u16string name(targetName);
  for (char16_t& c : name)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return u"out/" + OutputFileName(name, OutputKindOf(kind), HostPlatformCode());
}

// The target name is made fit for an unquoted heading: "my app" becomes "my_app", and an empty
// name becomes "main". The package name and main file keep their characters, since TomlString
// writes them as TOML strings.
std::u16string NewProjectToml(std::u16string_view packageName, std::u16string_view targetName,
                              std::u16string_view mainFile, std::u16string_view kind) {
  std::u16string id;
  for (char16_t c : targetName) id += IsIdChar(c) ? c : u'_';
  if (id.empty()) id = u"main";
  const std::u16string exe = OutputFileName(id, OutputKindOf(kind), HostPlatformCode());
  // Lines the remark after the output name up with those of its neighbours: a name of 4 units gets
  // 21 spaces, one of 25 or more gets none. The signed type lets the difference go below zero
  // instead of wrapping.
  const long pad = 25 - static_cast<long>(exe.size());
  std::u16string t;
  t += u"[package]\n";
  t += u"name = " + TomlString(packageName) + u"\n";
  t += u"version = '0.1.0'\n";
  t += u"\n";
  t += u"[dependencies]\n";
  t += u"# another package's folder; its modules are then #import-ed by its name:\n";
  t += u"# ui = { path = '../ui' }\n";
  t += u"\n";
  t += u"[target." + id + u"]\n";
  t += u"main = " + TomlString(mainFile) + u"\n";
  t += u"# subsystem = 'console'                   # 'console' or 'gui' (Windows)\n";
  t += u"# output = 'bin/" + exe + u"'" + std::u16string(pad > 0 ? static_cast<size_t>(pad) : 0, u' ') +
       u"# Output file name; else " + DefaultProgramOutput(id, kind) + u"\n";
  t += u"# options = ['-w', 'all']                 # Compiler switches, after the build configuration's\n";
  t += u"# copy_to = ['dist']                      # Copy output to, after each build\n";
  t += u"\n";
  t += u"# Create resource file and manifest (Windows):\n";
  t += u"# [target." + id + u".windows]\n";
  t += u"# resources = ['" + id + u".rc']\n";
  t += u"\n";
  t += u"[run]\n";
  t += u"# how vxEdit runs the program; vexa skips this table:\n";
  t += u"# command_line = '-v'                     # its arguments (Project Options, Run Arguments)\n";
  return t;
}

std::vector<std::u16string> SplitCommandLine(std::u16string_view text) { return SplitCommandWords(text); }

std::string ProjectSessionStem(const std::string& projectFile) {
  // The path's own bytes: a folder name that is not UTF-8 would otherwise
  // hash as its U+FFFD form, which two such folders share, and the two
  // projects would read and write one session. A UTF-8 path is hashed as
  // ever.
  std::string bytes = projectFile;
  // Off POSIX, paths that differ only in the case of ASCII letters share one session, so both the
  // hashed bytes and the folder name are lowered.
  if (!IsPosixPlatform())
    for (auto& c : bytes)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  const uint32_t hash = Fnv1a32(bytes);
  std::u16string folder = U16(ProjectFolderName(projectFile));
  if (!IsPosixPlatform()) folder = LowerText(folder);
  std::string name;
  // The folder name is there for the reader, and the hash of the whole path tells projects with
  // equal folder names apart. Every unit outside ASCII becomes '_', so the cast to char loses
  // nothing: "my app" gives "my_app-" and eight hex digits.
  for (char16_t c : folder) name += (IsIdChar(c) || c == u'.') ? static_cast<char>(c) : '_';
  if (name.empty()) name = "project";
  // Eight digits and the closing zero; the padding in the format keeps leading zeros, so the hash
  // part has a fixed length.
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", hash);
  return name + "-" + hex;
}

std::string ProjectSessionPath(const std::string& configDir, const std::string& projectFile) {
  return JoinPath(ProjectsDir(configDir), ProjectSessionStem(projectFile) + ".session.toml");
}

// Moves an old file's build and target into the session of the project it names, and its command
// line into the project file itself. Returns how many old files named a project file that still
// exists, not how many were removed.
int MigrateOldProjectSessions(const std::string& configDir) {
  const std::string dir = ProjectsDir(configDir);
  if (!IsDirectory(dir)) return 0;
  auto list = ListDirectory(dir);
  if (!list) return 0;
  int migrated = 0;
  for (const auto& e : list.Value()) {
    const std::string lower = LowerAscii(e.name);
    // The second test is needed because ".session.toml" also ends in ".toml"; without it the
    // sessions would be taken for old files.
    if (!e.isFile || !EndsWith(lower, ".toml") || EndsWith(lower, ".session.toml")) continue;
    const std::string old = JoinPath(dir, e.name);
    auto bytes = ReadRegularFile(old, SIZE_MAX);
    // A failed read is turned into a failed parse, so the one test below covers both.
    auto doc = bytes ? ParseToml(bytes.Value()) : Result<TomlNode, TomlError>(Failed<TomlError>{{}});
    if (doc) {
      const TomlNode& o = doc.Value();
      const std::u16string manifest = GetString(o, "manifest", u"");
      if (!manifest.empty() && IsRegularFile(U8(manifest))) {
        const std::string s = ProjectSessionPath(configDir, U8(manifest));
        TomlNode target = TomlNode::Table();
        // Starts from the session already there, if it parses, so that values other than the ones
        // set below survive the rewrite.
        if (auto existing = ReadRegularFile(s, SIZE_MAX)) {
          if (auto parsed = ParseToml(existing.Value())) target = std::move(parsed).Value();
        }
        TomlNode& session = SetTable(target, "session");
        SetString(session, "project", manifest);
        SetString(session, "build", LowerText(GetString(o, "build", u"")));
        const std::u16string t = GetString(o, "target", u"");
        // Set only when the old file names a target, so that an existing session's choice is not
        // blanked.
        if (!t.empty()) SetString(session, "target", t);
        (void)WriteAtomic(s, WriteToml(target));
        const std::u16string cmd = GetString(o, "command_line", u"");
        // A project file that already mentions [run] keeps its own arguments. Otherwise the edit
        // is made on the text, not on the parsed tree, and is written back only if the result
        // still parses.
        if (!cmd.empty()) {
          if (auto text = ReadRegularFile(U8(manifest), SIZE_MAX)) {
            const std::u16string projectText = U16(text.Value());
            // A file that is not UTF-8 would not come back byte for byte.
            if (IsValidUtf8(text.Value()) && ParseProject(projectText, U8(manifest)) &&
                LowerText(projectText).find(u"[run]") == std::u16string::npos) {
              // A [run] table the line edit cannot follow (a quoted name)
              // would be written twice: such a file keeps what it had.
              const std::u16string edited = SetTomlValue(projectText, u"run", u"command_line", TomlString(cmd));
              if (ParseProject(edited, U8(manifest))) (void)WriteAtomic(U8(manifest), U8(edited));
            }
          }
        }
        ++migrated;
      }
    }
    (void)RemoveFile(old);
  }
  return migrated;
}

// Judges a session by the project path stored inside it, since the hash in its file name cannot be
// turned back into a path.
int PruneProjectSessions(const std::string& configDir) {
  const std::string dir = ProjectsDir(configDir);
  if (!IsDirectory(dir)) return 0;
  auto list = ListDirectory(dir);
  if (!list) return 0;
  int removed = 0;
  for (const auto& e : list.Value()) {
    if (!e.isFile || !EndsWith(LowerAscii(e.name), ".session.toml")) continue;
    const std::string p = JoinPath(dir, e.name);
    // Stays empty when the session cannot be read, does not parse or names no project; the test
    // below treats that like a project file that is gone.
    std::u16string project;
    if (auto bytes = ReadRegularFile(p, SIZE_MAX))
      if (auto doc = ParseToml(bytes.Value())) project = ParseSession(doc.Value()).project;
    if (project.empty() || !IsRegularFile(U8(project)))
      if (RemoveFile(p)) ++removed;
  }
  return removed;
}

}  // namespace vx
