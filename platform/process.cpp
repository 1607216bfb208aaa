/*
 * Starts a program with posix_spawnp and turns the way it ended into one number. StartChild fills
 * in the pid and reports it through NoteChildStarted; WaitChild or WaitChildFor reaps it, reports
 * the end and sets the pid back to -1, so a second wait returns at once. RunChild is the two in a
 * row.
 */
#include "platform/process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/interrupt.h"

extern char** environ;

namespace vx {

bool StartChild(const std::vector<std::string>& arguments, ChildOutput output, ChildProcess& child,
                std::string* failure, const std::vector<int>& defaultSignals) {
  // Cleared first, so waiting on a child that failed to start gives -1.
  child.pid = -1;
  if (arguments.empty() || arguments[0].empty()) {
    if (failure) *failure = "no program to start";
    return false;
  }
  std::vector<char*> argv;
  // The pointers borrow from `arguments`, which must stay unchanged until the spawn returns.
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (output == ChildOutput::Discard) {
    // Only output is redirected; standard input is still the parent's.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  }
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // Lives until the function returns, so the child is started and noted under the same guard.
  InterruptGuard guard;
  if (guard.refused) {
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (failure) *failure = "interrupted";
    return false;
  }
  // The child starts with the signal mask the caller had, not the guard's.
  short flags = POSIX_SPAWN_SETSIGMASK;
  posix_spawnattr_setsigmask(&attributes, &guard.saved);
  if (!defaultSignals.empty()) {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : defaultSignals) sigaddset(&set, signal);
    posix_spawnattr_setsigdefault(&attributes, &set);
    flags |= POSIX_SPAWN_SETSIGDEF;
  }
  posix_spawnattr_setflags(&attributes, flags);
  pid_t pid = -1;
  // posix_spawnp searches PATH only for a name without a slash, as execvp does.
  int err = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns its error number; errno is not where to look.
  if (err != 0) {
    if (failure) *failure = std::strerror(err);
    return false;
  }
  child.pid = pid;
  NoteChildStarted(pid);
  return true;
}

int32_t WaitChild(ChildProcess& child) {
  if (child.pid <= 0) return -1;
  int status = 0;
  pid_t r;
  // A signal handled here can cut the wait short while the child still runs, so EINTR waits again.
  do {
    r = waitpid(child.pid, &status, 0);
  } while (r < 0 && errno == EINTR);
  NoteChildEnded(child.pid);
  child.pid = -1;
  if (r < 0) return -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // As shells do: a child ended by SIGKILL (9) gives 137.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

int32_t RunChild(const std::vector<std::string>& arguments, ChildOutput output, std::string* failure) {
  ChildProcess child;
  if (!StartChild(arguments, output, child, failure)) return -1;
  return WaitChild(child);
}

bool IsExecutableFile(const std::string& path) {
  struct stat st;
  // Folders can carry execute bits too, hence the regular file test.
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

bool CreateFileExclusive(const std::string& path, int* error) {
  // O_EXCL makes the check and the creation one step, so of two processes racing for a name only
  // one succeeds.
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (error) *error = fd < 0 ? errno : 0;
  if (fd < 0) return false;
  close(fd);
  return true;
}

}  // namespace vx

namespace vx {

int32_t WaitChildFor(ChildProcess& child, int64_t milliseconds, bool& timedOut) {
  timedOut = false;
  if (child.pid <= 0) return -1;
  // Time is counted in sleeps of 10 ms, not by a clock: a limit of 25 polls at 0, 10, 20 and 30,
  // then gives up. A limit of 0 polls once.
  for (int64_t waited = 0;; waited += 10) {
    int status = 0;
    pid_t r = waitpid(child.pid, &status, WNOHANG);
    if (r == child.pid) {
      NoteChildEnded(child.pid);
      child.pid = -1;
      if (WIFEXITED(status)) return WEXITSTATUS(status);
      if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
      return -1;
    }
    if (r < 0 && errno != EINTR) {
      NoteChildEnded(child.pid);
      child.pid = -1;
      return -1;
    }
    if (waited >= milliseconds) break;
    usleep(10000);
  }
  timedOut = true;
  // The child is not reaped yet, so its pid cannot have passed to another process. WaitChild then
  // collects it, usually with 137.
  kill(child.pid, SIGKILL);
  return WaitChild(child);
}

}  // namespace vx
