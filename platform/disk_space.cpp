/*
 * Multiplies f_bavail by f_frsize, the unit it is counted in; an empty folder name means the
 * current directory.
 */
#include "platform/disk_space.h"

#include <sys/statvfs.h>

namespace vx {

bool FreeBytesAt(const std::string& folder, uint64_t& bytes) {
  struct statvfs st;
  if (statvfs(folder.empty() ? "." : folder.c_str(), &st) != 0) return false;
  bytes = static_cast<uint64_t>(st.f_bavail) * static_cast<uint64_t>(st.f_frsize);
  return true;
}

}  // namespace vx
