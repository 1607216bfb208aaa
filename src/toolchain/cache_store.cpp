#include "src/toolchain/cache_store.h"

#include <climits>
#include <cstdio>

#include "base/text.h"
#include "platform/fs.h"
#include "platform/host.h"
#include "platform/os.h"
#include "platform/path.h"
#include "platform/process.h"
#include "src/base/paths.h"

namespace vexa {

std::string FileStamp(const std::string& path) {
  vx::FileFacts f = vx::QueryFile(path);
  if (!f.exists || !f.isRegular) return "";
  return std::to_string(f.size) + "\t" + std::to_string(f.writeTicks);
}

std::string SourceStamp(const std::string& path) {
  auto bytes = vx::ReadRegularFile(path, INT32_MAX);
  if (!bytes) return "";
  return ContentStamp(bytes.Value());
}

std::string ExecutableStamp(const std::string& path) {
  if (path.empty()) return "";
  vx::FileFacts f = vx::QueryFile(path);
  if (!f.exists || !f.isRegular) return "";
  return path + "\t" + std::to_string(f.size) + "\t" + std::to_string(f.writeTicks) + "\t" + std::to_string(f.inode) +
         "\t" + std::to_string(f.changeTicks);
}

std::string CompilerStamp() { return ExecutableStamp(vx::ExecutablePath()); }

bool ReadWholeFile(const std::string& path, std::string& out) {
  auto r = vx::ReadFileBytes(path);
  if (!r) return false;
  out = std::move(r).Value();
  return true;
}

bool SameFileBytes(const std::string& a, const std::string& b) {
  std::string x, y;
  return ReadWholeFile(a, x) && ReadWholeFile(b, y) && x == y;
}

std::string UserCacheDir(std::string_view sub) {
  // A relative value is ignored, as XDG asks (and as the IDE's own cache
  // folder does): it would put a cache in whatever folder a build starts
  // in, a project's among them.
  std::string base = vx::GetEnvVar("XDG_CACHE_HOME");
  if (!vx::IsAbsolutePath(base)) {
    std::string home = vx::GetEnvVar("HOME");
    if (home.empty()) return "";
    base = JoinPath(home, ".cache");
  }
  std::string dir = JoinPath(base, "vexa");
  return sub.empty() ? dir : JoinPath(dir, sub);
}

std::string PrepareCacheDir(const std::string& dir) {
  if (dir.empty()) return "no cache folder is known";
  vx::FileFacts f = vx::QueryFile(dir, false);
  if (!f.exists) {
    std::string parent = ParentDir(dir);
    // A file where a folder of the path should be (an XDG_CACHE_HOME set to
    // a file) is named as such, not as a folder that "already exists".
    for (std::string up = parent; !up.empty() && up != ParentDir(up); up = ParentDir(up))
      if (vx::PathExists(up)) {
        if (!vx::IsDirectory(up)) return "'" + up + "' is not a folder";
        break;
      }
    if (!vx::IsDirectory(parent)) {
      auto made = vx::CreateDirAll(parent);
      if (!made) return "'" + parent + "' cannot be made: " + made.Failure();
    }
    auto made = vx::CreateDirAll(dir);
    if (!made) return "'" + dir + "' cannot be made: " + made.Failure();
    (void)vx::SetFileMode(dir, 0700);
    f = vx::QueryFile(dir, false);
  }
  // Another user's objects in the cache would run in this user's programs.
  if (f.isSymlink || !f.isDirectory) return "'" + dir + "' is not a folder";
  if (f.ownerUid != vx::CurrentUserId()) return "'" + dir + "' belongs to another user";
  if (f.mode & 022) return "'" + dir + "' can be written by other users";
  // Nobody else may even read it: its entries are written in place only
  // below a folder of mode 0700.
  if ((f.mode & 077) != 0 && !vx::SetFileMode(dir, 0700)) return "'" + dir + "' cannot be made private";
  return "";
}

bool IsOwnCacheEntry(const std::string& path) {
  const vx::FileFacts f = vx::QueryFile(path, false);
  return f.exists && !f.isSymlink && (f.isRegular || f.isDirectory) && f.ownerUid == vx::CurrentUserId();
}

bool IsOwnCacheFolder(const std::string& dir) {
  if (!IsOwnCacheEntry(dir) || !vx::IsDirectory(dir)) return false;
  std::vector<vx::FolderEntry> entries;
  if (!vx::ListFolder(dir, entries)) return false;
  for (const vx::FolderEntry& e : entries)
    if (!IsOwnCacheEntry(JoinPath(dir, e.name))) return false;
  return true;
}

bool ClearCacheFolderPlace(const std::string& dir) {
  const vx::FileFacts f = vx::QueryFile(dir, false);
  if (!f.exists || f.isDirectory || f.isSymlink) return true;
  return vx::RemoveFilePath(dir);
}

bool RemoveTree(const std::string& path) {
  vx::FileFacts f = vx::QueryFile(path, false);
  if (!f.exists) return true;
  if (f.isDirectory && !f.isSymlink) {
    std::vector<vx::FolderEntry> entries;
    bool ok = vx::ListFolder(path, entries);
    for (const vx::FolderEntry& e : entries) ok = RemoveTree(JoinPath(path, e.name)) && ok;
    return std::remove(path.c_str()) == 0 && ok;
  }
  return vx::RemoveFilePath(path);
}

}  // namespace vexa
