// Walking down a folder tree without going round in circles.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vx {

// The folders a walk down a tree is inside, by identity. A symbolic link
// that leads back to one of them would repeat everything below it again at
// every level, so a walk does not enter such a folder a second time.
struct FolderTrail {
  std::vector<std::pair<uint64_t, uint64_t>> inside;  // device, inode
};

// Steps into the folder; false, with the trail unchanged, when the walk is
// inside it already (or it cannot be looked at).
bool EnterFolder(FolderTrail& trail, const std::string& folder);
// Steps back out of the folder entered last.
void LeaveFolder(FolderTrail& trail);

}  // namespace vx
