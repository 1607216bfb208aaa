// A file system mounted for a test and taken away after it: a small memory
// disk (one that runs out of room, or a medium made read-only) or a second
// mount of a folder. Only a user allowed to mount can make one; a test
// skips where that is not allowed (VX_MOUNT_OR_SKIP).
#pragma once

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace testsupport {

class TestMount {
 public:
  TestMount() = default;
  TestMount(const TestMount&) = delete;
  TestMount& operator=(const TestMount&) = delete;
  ~TestMount() { Unmount(); }
  // A memory file system of `size` bytes on the folder `at`, which exists;
  // 0, or the errno of the refusal.
  int Memory(const std::string& at, size_t size = 64 * 1024) {
    options_ = "size=" + std::to_string(size);
    return Done(at, mount("tmpfs", at.c_str(), "tmpfs", 0, options_.c_str()));
  }
  // The folder `from` mounted a second time on `at` (a bind mount), which
  // a rename takes for another file system.
  int Bind(const std::string& from, const std::string& at) {
    return Done(at, mount(from.c_str(), at.c_str(), nullptr, MS_BIND, nullptr));
  }
  // Takes it away with all it holds (before its folder is removed).
  void Unmount() {
    if (mounted_) umount2(at_.c_str(), MNT_DETACH);
    mounted_ = false;
  }
  // Mounts the memory disk again read-only, with what was written on it.
  bool MakeReadOnly() {
    return mounted_ && mount("tmpfs", at_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, options_.c_str()) == 0;
  }

 private:
  int Done(const std::string& at, int result) {
    if (result != 0) return errno;
    at_ = at;
    mounted_ = true;
    return 0;
  }
  std::string at_, options_;
  bool mounted_ = false;
};

}  // namespace testsupport

// Runs `call` (a mount of TestMount, giving 0 or an errno) and skips the
// test when this user may not mount a file system (any other refusal fails
// it).
#define VX_MOUNT_OR_SKIP(call)                                                                        \
  do {                                                                                                \
    const int vx_mount_error_ = (call);                                                               \
    if (vx_mount_error_ != 0) {                                                                       \
      ASSERT_TRUE(vx_mount_error_ == EPERM || vx_mount_error_ == EACCES) << std::strerror(vx_mount_error_); \
      GTEST_SKIP() << "this user may not mount a file system";                                       \
    }                                                                                                 \
  } while (0)
