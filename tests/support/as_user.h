// Runs a piece of a test as an ordinary user. The tests run as root, which
// passes every permission check, so a check of what a user may write is
// exercised in a child process that has become another user.
#pragma once

#include <grp.h>
#include <sys/fsuid.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace testsupport {

// The user (and group) the child becomes: "nobody" on Debian.
inline constexpr uid_t kOtherUser = 65534;

// Runs `body` in a child that has become kOtherUser and gives its exit
// code; 100 when the child could not become that user, -1 when it died.
inline int RunAsOtherUser(const std::function<int()>& body) {
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(kOtherUser) != 0 || setuid(kOtherUser) != 0) _exit(100);
    _exit(body());
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Runs `body` in a child process as it is and gives its exit code, -1 when
// it died: for a piece of a test that changes what the process may do (a
// limit, a signal's handling) and must not change it for the rest.
inline int RunInChild(const std::function<int()>& body) {
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) _exit(body());
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Makes the calling thread's file accesses those of kOtherUser from Begin()
// until End() or its end, for a check made inside the running window, which
// cannot be forked. Only the file system sees another user; the rest of the
// process stays root. active() tells whether the switch took.
class FilesAsOtherUser {
 public:
  FilesAsOtherUser() = default;
  FilesAsOtherUser(const FilesAsOtherUser&) = delete;
  FilesAsOtherUser& operator=(const FilesAsOtherUser&) = delete;
  ~FilesAsOtherUser() { End(); }
  void Begin() {
    (void)setfsgid(kOtherUser);
    (void)setfsuid(kOtherUser);
    // setfsuid answers with the value before the call: asking again tells
    // whether the first took.
    active_ = setfsuid(kOtherUser) == static_cast<int>(kOtherUser);
  }
  void End() {
    (void)setfsuid(0);
    (void)setfsgid(0);
  }
  bool active() const { return active_; }

 private:
  bool active_ = false;
};

}  // namespace testsupport
