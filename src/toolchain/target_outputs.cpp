#include "src/toolchain/target_outputs.h"

#include <climits>

#include "platform/fs.h"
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
bool InOwnFolder(const TargetOutputs& o, const std::string& resolved) {
  return resolved.size() > o.own.size() + 1 && resolved.compare(0, o.own.size(), o.own) == 0 &&
         resolved[o.own.size()] == '/';
}

}  // namespace

TargetOutputs LoadTargetOutputs(const std::string& projectDir, const std::string& target) {
  TargetOutputs o;
  const std::string project = vx::ResolvedPath(projectDir);
  o.own = JoinPath(project, "out");
  o.name = Fnv1aHex(project + "\n" + target) + ".txt";
  const std::string folder = UserCacheDir("builds");
  if (folder.empty() || !PrepareCacheDir(ParentDir(folder)).empty() || !PrepareCacheDir(folder).empty()) return o;
  o.folder = folder;
  auto text = vx::ReadPrivateFile(folder, o.name);
  if (!text) return o;
  // One "hash TAB path" line per file.
  const std::string& t = text.Value();
  for (size_t from = 0; from < t.size();) {
    size_t nl = t.find('\n', from);
    if (nl == std::string::npos) nl = t.size();
    const std::string line = t.substr(from, nl - from);
    from = nl + 1;
    const size_t tab = line.find('\t');
    if (tab != std::string::npos) o.written[line.substr(tab + 1)] = line.substr(0, tab);
  }
  return o;
}

std::string OutputRefusal(const TargetOutputs& outputs, const std::string& path) {
  const std::string resolved = vx::ResolvedPath(path);
  const vx::FileFacts facts = vx::QueryFile(resolved, false);
  if (!facts.exists || InOwnFolder(outputs, resolved)) return "";
  const auto it = outputs.written.find(resolved);
  if (facts.isRegular && it != outputs.written.end() && it->second == ContentHash(resolved)) return "";
  // A link is named with the file it leads to, which is what would be replaced.
  const bool linked = resolved != vx::NormalisePath(AbsolutePath(path));
  return (linked ? "it leads to '" + resolved + "', which is there" : std::string("it is there")) +
         " and is not what this target's last build wrote; the build replaces only its own output "
         "(remove the file, or name another in project.toml)";
}

void NoteOutputWritten(TargetOutputs& outputs, const std::string& path) {
  const std::string resolved = vx::ResolvedPath(path);
  if (InOwnFolder(outputs, resolved)) return;
  const vx::FileFacts facts = vx::QueryFile(resolved, false);
  const std::string hash = facts.isRegular ? ContentHash(resolved) : std::string();
  if (hash.empty()) outputs.written.erase(resolved);
  else outputs.written[resolved] = hash;
}

bool SaveTargetOutputs(const TargetOutputs& outputs) {
  if (outputs.folder.empty()) return false;
  std::string text;
  for (const auto& [path, hash] : outputs.written) text += hash + "\t" + path + "\n";
  return vx::WritePrivateFile(outputs.folder, outputs.name, text).Ok();
}

}  // namespace vexa
