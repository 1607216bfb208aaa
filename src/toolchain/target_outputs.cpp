#include "src/toolchain/target_outputs.h"

#include <climits>
#include <set>

#include "platform/fs.h"
#include "platform/os.h"
#include "platform/path.h"
#include "src/base/paths.h"
#include "src/base/text.h"
#include "src/toolchain/cache_store.h"

namespace vexa {

namespace {

// The hash of a regular file's bytes, "" when there is none to read.
std::string ContentHash(const std::string& resolved) {
  auto bytes = vx::ReadRegularFile(resolved, SIZE_MAX);
  return bytes ? Fnv1aHex(bytes.Value()) : std::string();
}

// The resolved path lies in the build's own folder. The folder is the
// project's out/ as named, not where a link there leads: an out/ that is a
// link to elsewhere makes that elsewhere no folder of the build's own.
// What the private record holds for a file of the build's own folder in
// place of its hash.
constexpr const char* kOwnFileMark = "own";

bool InOwnFolder(const TargetOutputs& o, const std::string& resolved) {
  return resolved.size() > o.own.size() + 1 && resolved.compare(0, o.own.size(), o.own) == 0 &&
         resolved[o.own.size()] == '/';
}

// Where the project-side record of `target` lies; "" when out/ is not a
// folder of the project's own (a link leading elsewhere), where nothing is
// kept. It is named by the target alone, so that it holds in a copy of the
// project too.
std::string KeptRecordPath(const std::string& own, const std::string& target) {
  if (vx::ResolvedPath(own) != own) return "";
  const std::string folder = JoinPath(own, ".build");
  const vx::FileFacts facts = vx::QueryFile(folder, false);
  if (facts.exists && !facts.isDirectory) return "";
  return JoinPath(folder, target + ".txt");
}

// One "hash TAB path" line per file, into `into` with each path made by `path`.
template <typename MakePath>
void ReadRecordLines(const std::string& t, std::map<std::string, std::string>& into, MakePath path) {
  for (size_t from = 0; from < t.size();) {
    size_t nl = t.find('\n', from);
    if (nl == std::string::npos) nl = t.size();
    const std::string line = t.substr(from, nl - from);
    from = nl + 1;
    const size_t tab = line.find('\t');
    if (tab != std::string::npos) into[path(line.substr(tab + 1))] = line.substr(0, tab);
  }
}

// The path relative to the project's folder when it lies inside it, else "".
std::string InProject(const TargetOutputs& o, const std::string& resolved) {
  if (o.project.empty() || resolved.size() <= o.project.size() + 1 ||
      resolved.compare(0, o.project.size(), o.project) != 0 || resolved[o.project.size()] != '/')
    return "";
  return resolved.substr(o.project.size() + 1);
}

}  // namespace

TargetOutputs LoadTargetOutputs(const std::string& projectDir, const std::string& target) {
  TargetOutputs o;
  const std::string project = vx::ResolvedPath(projectDir);
  o.project = project;
  o.own = JoinPath(project, "out");
  o.name = Fnv1aHex(project + "\n" + target) + ".txt";
  o.keptRecord = KeptRecordPath(o.own, target);
  if (!o.keptRecord.empty() && vx::QueryFile(o.keptRecord, false).isRegular)
    if (auto text = vx::ReadRegularFile(o.keptRecord, 1 << 24))
      ReadRecordLines(text.Value(), o.kept, [](const std::string& p) { return vx::NormalisePath(p); });
  const std::string folder = UserCacheDir("builds");
  if (folder.empty() || !PrepareCacheDir(ParentDir(folder)).empty() || !PrepareCacheDir(folder).empty()) return o;
  o.folder = folder;
  auto text = vx::ReadPrivateFile(folder, o.name);
  if (!text) return o;
  ReadRecordLines(text.Value(), o.written, [](const std::string& p) { return p; });
  return o;
}

std::string OutputRefusal(const TargetOutputs& outputs, const std::string& path) {
  const std::string resolved = vx::ResolvedPath(path);
  const vx::FileFacts facts = vx::QueryFile(resolved, false);
  if (!facts.exists || InOwnFolder(outputs, resolved)) return "";
  if (facts.isRegular) {
    const auto it = outputs.written.find(resolved);
    const std::string inProject = InProject(outputs, resolved);
    const auto kept = inProject.empty() ? outputs.kept.end() : outputs.kept.find(inProject);
    if (it != outputs.written.end() || kept != outputs.kept.end()) {
      const std::string hash = ContentHash(resolved);
      if ((it != outputs.written.end() && it->second == hash) || (kept != outputs.kept.end() && kept->second == hash))
        return "";
    }
  }
  // A link is named with the file it leads to, which is what would be replaced.
  const bool linked = resolved != vx::NormalisePath(AbsolutePath(path));
  return (linked ? "it leads to '" + resolved + "', which is there" : std::string("it is there")) +
         " and is not what this target's last build wrote; the build replaces only its own output "
         "(remove the file, or name another in project.toml)";
}

void NoteOutputWritten(TargetOutputs& outputs, const std::string& path) {
  const std::string resolved = vx::ResolvedPath(path);
  if (InOwnFolder(outputs, resolved)) {
    // A build may replace whatever lies in its own folder, so no hash is
    // taken; the private record names the file only so that clean knows it
    // as the build's (a runtime library placed beside the program) and
    // leaves the rest of the folder to its owner.
    if (vx::QueryFile(resolved, false).isRegular) outputs.written[resolved] = kOwnFileMark;
    else outputs.written.erase(resolved);
    return;
  }
  const vx::FileFacts facts = vx::QueryFile(resolved, false);
  const std::string hash = facts.isRegular ? ContentHash(resolved) : std::string();
  const std::string inProject = InProject(outputs, resolved);
  if (hash.empty()) {
    outputs.written.erase(resolved);
    if (!inProject.empty()) outputs.kept.erase(inProject);
  } else {
    outputs.written[resolved] = hash;
    if (!inProject.empty()) outputs.kept[inProject] = hash;
  }
}

std::vector<std::string> FilesWritten(const TargetOutputs& outputs) {
  std::set<std::string> files;
  for (const auto& [path, hash] : outputs.written) files.insert(path);
  for (const auto& [path, hash] : outputs.kept)
    if (!outputs.project.empty()) files.insert(vx::NormalisePath(JoinPath(outputs.project, path)));
  return {files.begin(), files.end()};
}

bool SaveTargetOutputs(const TargetOutputs& outputs) {
  bool saved = false;
  if (!outputs.folder.empty()) {
    std::string text;
    for (const auto& [path, hash] : outputs.written) text += hash + "\t" + path + "\n";
    saved = vx::WritePrivateFile(outputs.folder, outputs.name, text).Ok();
  }
  const std::string& kept = outputs.keptRecord;
  if (kept.empty()) return saved;
  if (outputs.kept.empty()) {
    if (vx::QueryFile(kept, false).exists) (void)vx::RemoveFile(kept);
    return saved;
  }
  std::string text;
  for (const auto& [path, hash] : outputs.kept) text += hash + "\t" + path + "\n";
  // A link put where the record goes is removed, not written through.
  const vx::FileFacts facts = vx::QueryFile(kept, false);
  if (facts.exists && !facts.isRegular) (void)vx::RemoveFile(kept);
  (void)vx::CreateDirAll(ParentDir(kept));
  return vx::WriteAtomic(kept, text).Ok() || saved;
}

void LockTargetBuild(const std::string& projectDir, const std::string& target, vx::FileLock& lock) {
  const std::string folder = UserCacheDir("builds");
  if (folder.empty() || !PrepareCacheDir(ParentDir(folder)).empty() || !PrepareCacheDir(folder).empty()) return;
  const std::string path = JoinPath(folder, Fnv1aHex(vx::ResolvedPath(projectDir) + "\n" + target) + ".lock");
  while (vx::TryLockFile(lock, path) == vx::LockState::InUse) vx::SleepMs(50);
}

}  // namespace vexa
