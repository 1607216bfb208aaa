// The whole platform interface in one include, as the compiler uses it: the
// file-system services of platform/fs.h and the process, clock and
// environment services of platform/os.h.
#pragma once

#include <string>
#include <vector>

#include "platform/fs.h"
#include "platform/os.h"

namespace vx {

// Older names that compiler code written alongside this interface still
// calls. Each is the interface above under another name, with no logic of
// its own; new code calls the interface itself.

// ListDirectory's entry as the compiler's folder walks read it: a link is
// neither a plain file nor a folder, so they never follow one.
struct FolderEntry {
  std::string name;
  bool isRegular = false;
  bool isDirectory = false;
};
inline bool ListFolder(const std::string& path, std::vector<FolderEntry>& out) {
  auto listing = ListDirectory(path);
  if (!listing) return false;
  for (const DirEntry& e : listing.Value()) out.push_back({e.name, e.isFile && !e.isLink, e.isDirectory && !e.isLink});
  return true;
}
inline bool RemoveFilePath(const std::string& path) { return RemoveFile(path).Ok(); }
inline bool CopyFileTo(const std::string& from, const std::string& to, std::string* failure) {
  auto r = CopyFile(from, to, CopyExisting::Replace);
  if (!r && failure) *failure = r.Failure();
  return r.Ok();
}

}  // namespace vx
