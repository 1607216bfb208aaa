/*
 * Keeps a stack of folder identities, so a folder reached by another path is still recognised;
 * LeaveFolder may follow only a successful EnterFolder, or it drops the parent's entry.
 */
#include "platform/folder_trail.h"

#include "platform/fs.h"

namespace vx {

bool EnterFolder(FolderTrail& trail, const std::string& folder) {
  const FileFacts f = QueryFile(folder);
  if (!f.exists) return false;
  const std::pair<uint64_t, uint64_t> id{f.device, f.inode};
  for (const auto& inside : trail.inside)
    if (inside == id) return false;
  trail.inside.push_back(id);
  return true;
}

void LeaveFolder(FolderTrail& trail) {
  if (!trail.inside.empty()) trail.inside.pop_back();
}

}  // namespace vx
