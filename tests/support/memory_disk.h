// A small memory file system mounted for a test: a disk that runs out of
// room, or a medium mounted read-only. Only a user allowed to mount one can
// make it; a test skips where that is not allowed
// (VX_MOUNT_MEMORY_DISK_OR_SKIP).
#pragma once

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace testsupport {

class MemoryDisk {
 public:
  MemoryDisk() = default;
  MemoryDisk(const MemoryDisk&) = delete;
  MemoryDisk& operator=(const MemoryDisk&) = delete;
  ~MemoryDisk() { Unmount(); }
  // Mounts a file system of `size` bytes on the folder `at`, which exists;
  // 0, or the errno of the refusal.
  int Mount(const std::string& at, size_t size = 64 * 1024) {
    at_ = at;
    options_ = "size=" + std::to_string(size);
    if (mount("tmpfs", at_.c_str(), "tmpfs", 0, options_.c_str()) != 0) return errno;
    mounted_ = true;
    return 0;
  }
  // Takes it away with all it holds (before its folder is removed).
  void Unmount() {
    if (mounted_) umount2(at_.c_str(), MNT_DETACH);
    mounted_ = false;
  }
  // Mounts it again read-only, with what was written on it kept.
  bool MakeReadOnly() {
    return mounted_ && mount("tmpfs", at_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, options_.c_str()) == 0;
  }

 private:
  std::string at_, options_;
  bool mounted_ = false;
};

}  // namespace testsupport

// Mounts `disk` on `at`, or skips the test when this user may not mount a
// file system (any other refusal fails it).
#define VX_MOUNT_MEMORY_DISK_OR_SKIP(disk, at)                                      \
  do {                                                                              \
    const int vx_mount_error_ = (disk).Mount(at);                                   \
    if (vx_mount_error_ != 0) {                                                     \
      ASSERT_TRUE(vx_mount_error_ == EPERM || vx_mount_error_ == EACCES)            \
          << std::strerror(vx_mount_error_);                                        \
      GTEST_SKIP() << "this user may not mount a file system";                      \
    }                                                                               \
  } while (0)
