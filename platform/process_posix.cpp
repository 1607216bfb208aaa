#include "platform/process_posix.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/interrupt.h"
#include "platform/os.h"

namespace vx {
namespace {

void WriteErrno(int fd, int err) {
  ssize_t ignored = ::write(fd, &err, sizeof err);
  (void)ignored;
}

}  // namespace

std::vector<std::string> MergedEnvironment(const std::vector<std::pair<std::string, std::string>>& extra) {
  std::vector<std::string> merged;
  for (char** e = environ; e && *e; ++e) {
    const std::string_view entry(*e);
    const std::string_view name = entry.substr(0, entry.find('='));
    bool replaced = false;
    for (const auto& [n, v] : extra) replaced = replaced || n == name;
    if (!replaced) merged.emplace_back(entry);
  }
  for (const auto& [n, v] : extra) merged.push_back(n + "=" + v);
  return merged;
}

Result<ChildProcess, std::string> StartChild(const ChildOptions& o) {
  int in[2] = {-1, -1}, out[2] = {-1, -1}, report[2] = {-1, -1};
  auto fail = [&](const std::string& what, int err) {
    for (int* p : {in, out, report})
      for (int k = 0; k < 2; ++k)
        if (p[k] >= 0) ::close(p[k]);
    return Failed(what + ": " + o.program + ": " + std::strerror(err) + " (error " + std::to_string(err) + ")");
  };
  if (::pipe2(out, O_CLOEXEC) != 0) return fail("cannot make a pipe", errno);
  if (o.pipeInput && ::pipe2(in, O_CLOEXEC) != 0) return fail("cannot make a pipe", errno);
  if (::pipe2(report, O_CLOEXEC) != 0) return fail("cannot make a pipe", errno);

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(o.program.c_str()));
  for (const auto& a : o.arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const std::vector<std::string> environment =
      o.environment.empty() ? std::vector<std::string>{} : MergedEnvironment(o.environment);
  std::vector<char*> envp;
  for (const auto& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  const pid_t parent = ::getpid();

  const pid_t pid = ::fork();
  if (pid < 0) return fail("cannot start", errno);
  if (pid == 0) {
    // Only async-signal-safe calls from here on.
    if (o.ownProcessGroup) ::setpgid(0, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) ::_exit(127);
    int nullFd = ::open("/dev/null", O_RDWR);
    ::dup2(o.pipeInput ? in[0] : nullFd, 0);
    ::dup2(out[1], 1);
    if (o.joinStderr) ::dup2(out[1], 2);
    if (!o.workingDir.empty() && ::chdir(o.workingDir.c_str()) != 0) {
      WriteErrno(report[1], errno);
      ::_exit(127);
    }
    ::signal(SIGPIPE, SIG_DFL);
    if (o.environment.empty()) ::execvp(o.program.c_str(), argv.data());
    else ::execvpe(o.program.c_str(), argv.data(), envp.data());
    WriteErrno(report[1], errno);
    ::_exit(127);
  }
  ::close(out[1]);
  out[1] = -1;
  if (in[0] >= 0) ::close(in[0]), in[0] = -1;
  ::close(report[1]);
  report[1] = -1;
  int err = 0;
  ssize_t got;
  do got = ::read(report[0], &err, sizeof err);
  while (got < 0 && errno == EINTR);
  ::close(report[0]);
  report[0] = -1;
  if (got == static_cast<ssize_t>(sizeof err)) {
    ::waitpid(pid, nullptr, 0);
    const bool inFolder = !o.workingDir.empty() && err == ENOENT && ::access(o.workingDir.c_str(), F_OK) != 0;
    return fail(inFolder ? "cannot enter " + o.workingDir + " to start" : "cannot start", err);
  }
  ChildProcess c;
  c.pid = pid;
  c.group = o.ownProcessGroup ? pid : -1;
  c.outputFd = out[0];
  c.inputFd = in[1];
  return c;
}

bool WaitChild(ChildProcess& child, int timeoutMs, ChildExit& exit) {
  if (child.pid <= 0) return false;
  const int64_t start = MonotonicMs();
  // With no limit the wait blocks: a program run for minutes costs no
  // wake-ups while it runs.
  const int flags = timeoutMs < 0 ? 0 : WNOHANG;
  for (;;) {
    int status = 0;
    const pid_t r = ::waitpid(child.pid, &status, flags);
    if (r == child.pid || (r < 0 && errno != EINTR)) NoteChildEnded(child.pid);
    if (r == child.pid) {
      exit = ChildExit{};
      if (WIFSIGNALED(status)) {
        exit.signalled = true;
        exit.signal = WTERMSIG(status);
      } else if (WIFEXITED(status)) {
        exit.code = WEXITSTATUS(status);
      }
      child.pid = -1;
      return true;
    }
    if (r < 0 && errno != EINTR) {
      exit = ChildExit{};
      child.pid = -1;
      return true;  // not ours to wait for any more: counts as ended, code unknown
    }
    if (timeoutMs >= 0 && MonotonicMs() - start >= timeoutMs) return false;
    SleepMs(2);
  }
}

void KillChild(const ChildProcess& child, bool wholeGroup) {
  if (wholeGroup && child.group > 0) ::kill(-child.group, SIGKILL);
  if (child.pid > 0) ::kill(child.pid, SIGKILL);
}

void AdoptOrphans() { ::prctl(PR_SET_CHILD_SUBREAPER, 1); }

namespace {

// Every process below `root`, read from each process's parent in
// /proc/<pid>/stat (the field after the parenthesised name, which may hold
// blanks and parentheses of its own).
std::vector<int> DescendantsOf(int root) {
  std::vector<std::pair<int, int>> parents;  // (pid, parent)
  if (DIR* d = ::opendir("/proc")) {
    while (const dirent* e = ::readdir(d)) {
      char* end = nullptr;
      const long pid = std::strtol(e->d_name, &end, 10);
      if (pid <= 0 || *end != '\0') continue;
      char path[64];
      std::snprintf(path, sizeof path, "/proc/%ld/stat", pid);
      const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
      if (fd < 0) continue;
      char buf[512];
      const ssize_t n = ::read(fd, buf, sizeof buf - 1);
      ::close(fd);
      if (n <= 0) continue;
      buf[n] = '\0';
      const char* close = std::strrchr(buf, ')');
      int parent = 0;
      char state = 0;
      if (close && std::sscanf(close + 1, " %c %d", &state, &parent) == 2)
        parents.emplace_back(static_cast<int>(pid), parent);
    }
    ::closedir(d);
  }
  std::vector<int> below = {root};
  for (size_t i = 0; i < below.size(); ++i)
    for (const auto& [pid, parent] : parents)
      if (parent == below[i] && std::find(below.begin(), below.end(), pid) == below.end()) below.push_back(pid);
  below.erase(below.begin());
  return below;
}

}  // namespace

void KillChildTree(ChildProcess& child, ChildExit& exit) {
  // The child first: ended after its commands, it could see them end and
  // go on (a test program would note its test as passed, and print its
  // summary) before its own kill landed. What it started is this
  // process's now, whose descendants are ended next.
  KillChild(child, true);
  (void)WaitChild(child, -1, exit);
  // Rounds until nothing is left, each one reaped: what was started between
  // a look and its kill is found by the next. A tree that forks faster than
  // it is ended gives up after a bound.
  for (int round = 0; round < 100; ++round) {
    const std::vector<int> left = DescendantsOf(::getpid());
    if (left.empty()) break;
    for (int pid : left) ::kill(pid, SIGKILL);
    for (int pid : left) {
      int status = 0;
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }
  }
}

long ReadWithTimeout(int fd, char* buffer, size_t size, int timeoutMs) {
  pollfd p{fd, POLLIN, 0};
  int r;
  do r = ::poll(&p, 1, timeoutMs);
  while (r < 0 && errno == EINTR);
  if (r < 0) return -1;
  if (r == 0) return -2;
  ssize_t n;
  do n = ::read(fd, buffer, size);
  while (n < 0 && errno == EINTR);
  return n < 0 ? -1 : static_cast<long>(n);
}

bool WriteAllBytes(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL is for sockets; a pipe whose reader is gone must give
    // EPIPE rather than end the IDE, so SIGPIPE is ignored process-wide.
    static const bool ignored = [] {
      ::signal(SIGPIPE, SIG_IGN);
      return true;
    }();
    (void)ignored;
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

void CloseDescriptor(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

std::string SignalText(int signal) {
  const char* abbrev = sigabbrev_np(signal);
  const char* description = sigdescr_np(signal);
  std::string s = abbrev ? std::string("SIG") + abbrev : "signal " + std::to_string(signal);
  if (description) s += std::string(" (") + description + ")";
  return s;
}

void KillProcessId(int pid) {
  if (pid > 0) ::kill(pid, SIGKILL);
}

}  // namespace vx
