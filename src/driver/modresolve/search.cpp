// Module keys, search places, the folder-exists cache and module sources.
#include <algorithm>
#include <cctype>
#include <mutex>
#include <unordered_map>

#include "platform/fs.h"
#include "platform/host.h"
#include "src/run/context.h"
#include "src/driver/modresolve/packages.h"
#include "src/base/paths.h"
#include "src/base/text.h"

namespace vexa {

// Builds module keys, gathers the folders searched for modules and lists the sources of a module
// folder. Names are compared in lower-case ASCII, while listed files and matched folders keep the
// spelling found on disk. Folder checks go through DirExistsCached, which remembers answers in the
// CompilerContext only between EnableDirCache and DisableDirCache. ToolchainModuleOfName works the
// other way round, from a declared public name to its import path, through an index of the
// toolchain package folder that all contexts in the process share.
std::string ModuleKey(std::string_view package, std::string_view relativePath) {
  std::string key = AsciiLower(package);
  if (relativePath.empty()) return key;
  std::string rel = AsciiLower(relativePath);
  std::replace(rel.begin(), rel.end(), '/', '.');
  return key + "." + rel;
}

// The dot belongs to the prefix: with package "App", the key "app.net.http" gives "net.http",
// while "apple.x" and a bare "app" come back whole, in lower case.
std::string StripPackagePrefix(std::string_view package, std::string_view key) {
  std::string k = AsciiLower(key);
  std::string prefix = AsciiLower(package) + ".";
  if (k.compare(0, prefix.size(), prefix) == 0) return k.substr(prefix.size());
  return k;
}

void ModuleSearchRoots(const CompilerContext& c, std::vector<std::string>& list) {
  const CompilerOptions& o = c.options;
  const TextList& includes = o.sources.includePaths;
  // Include paths past commandLineIncludeCount are not added here. The size check keeps the index
  // in range should the count exceed the list.
  for (int32_t i = 0; i < o.sources.commandLineIncludeCount && i < static_cast<int32_t>(includes.size()); ++i)
    list.push_back(NormalizePath(includes[static_cast<size_t>(i)]));
  std::string env = vx::GetEnvVar("VEXA_PATH");
  size_t from = 0;
  // Empty parts are skipped, so "a;;b" adds a and b. The parts follow the command-line paths in
  // the list.
  while (from < env.size()) {
    size_t semi = env.find(';', from);
    if (semi == std::string::npos) semi = env.size();
    if (semi > from) list.push_back(NormalizePath(env.substr(from, semi - from)));
    from = semi + 1;
  }
}

// The option wins over VEXA_PKG, and both are returned without checking that the folder exists.
// Only the two guesses near the executable are checked, and "" means that no place was found.
std::string ToolchainPkgDir(CompilerContext& c) {
  if (!c.options.modules.packageDir.empty()) return NormalizePath(c.options.modules.packageDir);
  std::string env = vx::GetEnvVar("VEXA_PKG");
  if (!env.empty()) return NormalizePath(env);
  std::string exe = vx::ExecutablePath();
  if (exe.empty()) return "";
  std::string dir = ParentDir(exe);
  std::string beside = JoinPath(dir, "pkg");
  if (DirExistsCached(c, beside)) return beside;
  std::string above = JoinPath(dir, "../pkg");
  if (DirExistsCached(c, above)) return above;
  return "";
}

void ModuleSearchDirs(CompilerContext& c, std::vector<std::string>& roots, std::string& packageDir) {
  ModuleSearchRoots(c, roots);
  packageDir = ToolchainPkgDir(c);
}

// A "no" is remembered as well as a "yes", so a folder created after it was first asked for stays
// missing until the cache is cleared.
bool DirExistsCached(CompilerContext& c, const std::string& path) {
  if (!c.dirCacheOn) return vx::IsDirectory(path);
  auto it = c.dirCache.find(path);
  if (it != c.dirCache.end()) return it->second;
  bool yes = vx::IsDirectory(path);
  c.dirCache.emplace(path, yes);
  return yes;
}

// Import paths name folders without regard to letter case, as a system that
// ignores case finds them: a folder missing as written is looked for, one
// part after the other, among the entries of the folder above it. Where
// more than one entry differs from a part only in case, none is taken,
// since nothing says which was meant.
std::string DirInAnyCase(CompilerContext& c, const std::string& path) {
  if (path.empty() || DirExistsCached(c, path)) return path;
  std::string found;
  size_t from = 0;
  // The loop drops empty parts, so the leading slash has to be kept here or an absolute path would
  // turn into a relative one.
  if (path[0] == '/') {
    found = "/";
    from = 1;
  }
  while (from <= path.size()) {
    size_t slash = path.find('/', from);
    if (slash == std::string::npos) slash = path.size();
    const std::string part = path.substr(from, slash - from);
    from = slash + 1;
    if (part.empty()) continue;
    const std::string as = found.empty() ? part : found == "/" ? "/" + part : found + "/" + part;
    // A part that exists as written is taken before any other spelling, and the dot parts are
    // taken unchecked.
    if (part == "." || part == ".." || DirExistsCached(c, as)) {
      found = as;
      continue;
    }
    // With only "src/net" on disk, "Src/NET" first fails as "Src", finds "src" in the listing of
    // ".", then fails as "src/NET" and finds "net" in the listing of "src".
    auto entries = vx::ListDirectory(found.empty() ? "." : found);
    if (!entries) return "";
    const std::string lower = AsciiLower(part);
    std::string match;
    for (const vx::DirEntry& e : entries.Value()) {
      // Files are passed over, so a file that differs only in case does not make the folder
      // ambiguous.
      if (!e.isDirectory || AsciiLower(e.name) != lower) continue;
      if (!match.empty()) return "";
      match = e.name;
    }
    if (match.empty()) return "";
    found = found.empty() ? match : found == "/" ? "/" + match : found + "/" + match;
  }
  return found;
}

// Calling this while the cache is already on drops the answers gathered so far.
void EnableDirCache(CompilerContext& c) {
  c.dirCache.clear();
  c.dirCacheOn = true;
}

void DisableDirCache(CompilerContext& c) {
  c.dirCacheOn = false;
  c.dirCache.clear();
}

static bool EndsWith(std::string_view s, std::string_view suffix) {
  // The size test comes first because the subtraction would wrap round for a text shorter than the
  // suffix.
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

bool IsTestFileName(std::string_view name) {
  std::string lower = AsciiLower(name);
  return EndsWith(lower, "_test.vexa") || EndsWith(lower, "_test.bas");
}

// Adds to the list without clearing it. An unreadable folder leaves the list as it was and sets
// failure, which is how a caller tells it from an empty folder; on success failure is not touched.
void ListModuleSources(const std::string& dir, std::vector<std::string>& list, bool admitTests,
                       std::string* failure) {
  vx::FsError error;
  auto entries = vx::ListDirectory(dir, &error);
  if (!entries) {
    if (failure) *failure = std::string(vx::FsErrorText(error.kind));
    return;
  }
  for (const vx::DirEntry& e : entries.Value())
    if (e.isFile && !e.isLink) AddModuleSource(list, e.name, admitTests);
}

void AddModuleSource(std::vector<std::string>& list, const std::string& name, bool admitTests) {
  std::string lower = AsciiLower(name);
  if (!EndsWith(lower, ".bas") && !EndsWith(lower, ".vexa")) return;
  if (!admitTests && IsTestFileName(name)) return;
  // The list must already be ordered by lower-case name, and each insert keeps it so, whatever
  // order the folder listing has: "B.bas" goes between "a.bas" and "C.bas". Names equal but for
  // case stay in the order they were added.
  auto at = std::upper_bound(list.begin(), list.end(), lower,
                             [](const std::string& v, const std::string& x) { return v < AsciiLower(x); });
  list.insert(at, name);
}

namespace {

// The public names a module's source declares, from its lines that begin
// with "public": the word after the declaring keyword.
void NotePublicNames(const std::string& text, const std::string& importPath,
                     std::unordered_map<std::string, std::string>& index) {
  static constexpr std::string_view kDeclaring[] = {"sub", "function", "const", "type", "enum", "union", "class"};
  for (size_t from = 0; from < text.size();) {
    size_t nl = text.find('\n', from);
    if (nl == std::string::npos) nl = text.size();
    const std::string line = AsciiLower(text.substr(from, nl - from));
    from = nl + 1;
    std::vector<std::string> words;
    // Four words are enough for "public declare function name". Any other character ends the
    // split, so "public sub Open(path" gives public, sub and open, then stops at the parenthesis.
    for (size_t i = 0; i < line.size() && words.size() < 4;) {
      while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
      size_t j = i;
      while (j < line.size() && (std::isalnum(static_cast<unsigned char>(line[j])) || line[j] == '_')) ++j;
      if (j == i) break;
      words.push_back(line.substr(i, j - i));
      i = j;
    }
    if (words.size() < 3 || words[0] != "public") continue;
    const size_t k = words[1] == "declare" ? 2 : 1;
    if (k + 1 >= words.size()) continue;
    // emplace keeps the first entry, so a name declared in several modules stays with the module
    // indexed first.
    for (std::string_view d : kDeclaring)
      if (words[k] == d) index.emplace(words[k + 1], importPath);
  }
}

// Every module folder below `dir` (at most `depth` levels), its import path
// `path`.
void IndexModules(const std::string& dir, const std::string& path, int depth,
                  std::unordered_map<std::string, std::string>& index) {
  auto entries = vx::ListDirectory(dir);
  if (!entries) return;
  for (const vx::DirEntry& e : entries.Value()) {
    if (e.isLink) continue;
    const std::string child = JoinPath(dir, e.name);
    if (e.isDirectory && depth > 0) {
      // Each level down uses up one depth; started at 3 with an empty path, the walk reaches
      // "a/b/c" but nothing below it.
      IndexModules(child, path.empty() ? e.name : path + "/" + e.name, depth - 1, index);
    } else if (e.isFile && !path.empty() && path.find('/') != std::string::npos) {
      // Only files whose import path has a slash get here: sources in "net/http" are indexed,
      // those directly in "net" are not.
      const std::string lower = AsciiLower(e.name);
      if (!EndsWith(lower, ".bas") && !EndsWith(lower, ".vexa")) continue;
      if (auto text = vx::ReadRegularFile(child, 16u << 20)) NotePublicNames(text.Value(), path, index);
    }
  }
}

}  // namespace

// The name must already be in lower case, since the index keys are and the lookup is exact. An
// unknown name gives "".
std::string ToolchainModuleOfName(CompilerContext& c, std::string_view lowerName) {
  struct Memo {
    std::mutex lock;
    std::string dir;
    bool built = false;
    std::unordered_map<std::string, std::string> index;  // public name -> import path
  };
  static Memo memo;
  const std::string dir = ToolchainPkgDir(c);
  if (dir.empty()) return "";
  // Held while the index is built as well as read, so a second thread waits for the first build
  // instead of changing the map alongside it.
  std::lock_guard<std::mutex> hold(memo.lock);
  // Only another package folder causes a rebuild; sources edited in the same folder during the
  // process are not noticed.
  if (!memo.built || memo.dir != dir) {
    memo.index.clear();
    IndexModules(dir, "", 3, memo.index);
    memo.dir = dir;
    memo.built = true;
  }
  const auto it = memo.index.find(std::string(lowerName));
  return it == memo.index.end() ? std::string() : it->second;
}

}  // namespace vexa
