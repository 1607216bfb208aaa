#include "platform/process_posix.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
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

// The group the held process leads, rather than the process alone.
constexpr unsigned kWholeGroup = 1u << 2;

// A signal through a hold: 0, or -1 with errno set.
int SignalHeld(int hold, int signal, unsigned flags) {
  return static_cast<int>(::syscall(SYS_pidfd_send_signal, hold, signal, nullptr, flags));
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
    if (FileSizeSignalTaken()) ::signal(SIGXFSZ, SIG_DFL);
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
  // Not reaped yet, so the id is still the child's.
  c.hold = std::max(HoldProcess(pid), kNoHold);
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
  if (child.hold < 0) {
    // Another thread may have reaped it (and the group may be empty): its
    // ids may be another's unless it is known not to be reaped.
    if (child.pid <= 0) return;
    if (wholeGroup && child.group > 0) ::kill(-child.group, SIGKILL);
    ::kill(child.pid, SIGKILL);
    return;
  }
  if (wholeGroup && child.group > 0 && SignalHeld(child.hold, SIGKILL, kWholeGroup) != 0 && errno == EINVAL &&
      SignalHeld(child.hold, 0, 0) == 0) {
    // A system that signals no group through a hold: the id is the group's
    // own while its leader is not reaped.
    ::kill(-child.group, SIGKILL);
  }
  (void)SignalHeld(child.hold, SIGKILL, 0);
}

void ReleaseChild(ChildProcess& child) { ReleaseHold(child.hold); }

int HoldProcess(int pid) {
  if (pid <= 0) return kProcessGone;
  const int hold = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  if (hold >= 0) return hold;
  if (errno == ESRCH) return kProcessGone;
  return kNoHold;
}

void KillHeldProcess(int hold, int pid) {
  if (hold >= 0) (void)SignalHeld(hold, SIGKILL, 0);
  else if (hold == kNoHold && pid > 0) ::kill(pid, SIGKILL);
}

void ReleaseHold(int& hold) {
  if (hold >= 0) ::close(hold);
  hold = kNoHold;
}

void AdoptOrphans() { ::prctl(PR_SET_CHILD_SUBREAPER, 1); }

namespace {

// A process's parent and start time (in clock ticks since boot), read from
// /proc/<pid>/stat: the fields after the parenthesised name, which may hold
// blanks and parentheses of its own.
bool ReadProcessStat(int pid, int& parent, unsigned long long& started) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/stat", pid);
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buf[1024];
  const ssize_t n = ::read(fd, buf, sizeof buf - 1);
  ::close(fd);
  if (n <= 0) return false;
  buf[n] = '\0';
  const char* close = std::strrchr(buf, ')');
  char state = 0;
  return close && std::sscanf(close + 1,
                              " %c %d %*d %*d %*d %*d %*u %*u %*u %*u %*u %*u %*u %*d %*d %*d %*d %*d %*d %llu",
                              &state, &parent, &started) == 3;
}

// A process found below this one: its id is its own only while it has the
// start time it was found with.
struct Descendant {
  int pid;
  unsigned long long started;
};

// Every process below `root`.
std::vector<Descendant> DescendantsOf(int root) {
  struct Entry {
    int pid, parent;
    unsigned long long started;
  };
  std::vector<Entry> entries;
  if (DIR* d = ::opendir("/proc")) {
    while (const dirent* e = ::readdir(d)) {
      char* end = nullptr;
      const long pid = std::strtol(e->d_name, &end, 10);
      if (pid <= 0 || pid > INT32_MAX || *end != '\0') continue;
      Entry entry{static_cast<int>(pid), 0, 0};
      if (ReadProcessStat(entry.pid, entry.parent, entry.started)) entries.push_back(entry);
    }
    ::closedir(d);
  }
  std::vector<Descendant> below = {{root, 0}};
  for (size_t i = 0; i < below.size(); ++i)
    for (const Entry& e : entries)
      if (e.parent == below[i].pid &&
          std::none_of(below.begin(), below.end(), [&](const Descendant& d) { return d.pid == e.pid; }))
        below.push_back({e.pid, e.started});
  below.erase(below.begin());
  return below;
}

// SIGKILL to a process found below this one, unless it has ended since: one
// that its own parent reaped meanwhile may have left its id to a stranger.
void KillDescendant(const Descendant& d) {
  int hold = HoldProcess(d.pid);
  if (hold == kProcessGone) return;
  // The hold, taken first, is on the process found if that one still has the id.
  int parent = 0;
  unsigned long long started = 0;
  if (ReadProcessStat(d.pid, parent, started) && started == d.started) KillHeldProcess(hold, d.pid);
  ReleaseHold(hold);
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
    const std::vector<Descendant> left = DescendantsOf(::getpid());
    if (left.empty()) break;
    for (const Descendant& d : left) KillDescendant(d);
    for (const Descendant& d : left) {
      int status = 0;
      while (::waitpid(d.pid, &status, 0) < 0 && errno == EINTR) {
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

}  // namespace vx
