#include "platform/interrupt.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <atomic>
#include <cstring>
#include <mutex>

#if defined(__linux__)
#include <dirent.h>
#include <sys/syscall.h>
#endif

namespace vx {

namespace {

// A signal handler may call only async-signal-safe functions: the watched
// names live in fixed storage that is never freed, each published by its
// ready flag after it is written, and the folders are read with the raw
// system call rather than through readdir, which allocates.
constexpr int kSlots = 256;
constexpr size_t kPathBytes = 1024;

struct Slot {
  char folder[kPathBytes]{};
  char stem[kPathBytes]{};
  size_t stemLength = 0;
  std::atomic<bool> ready{false};
};

// Constant-initialised (all zero, so they sit in .bss): zeroing them at
// start would touch 800 KB that a process which never builds does not need
// resident. The member initialisers make that a constant initialiser for
// every compiler, clang included.
constinit Slot slots[kSlots];
std::atomic<int> used{0};
struct FolderSlot {
  char path[kPathBytes]{};
  std::atomic<bool> ready{false};
};

constinit FolderSlot folders[kSlots];
std::atomic<int> foldersUsed{0};
// The children running now; 0 is a free slot.
constinit std::atomic<int> children[kSlots];
// Steps under way (InterruptGuard: children being started and not yet
// noted, files being made and not yet watched), and whether a handler is
// stopping the build: each side sets its own before it reads the
// other's, so either the start is refused or the handler waits for it.
constinit std::atomic<int> starting{0};
constinit std::atomic<bool> stopping{false};
// The file an interrupted step took away and the name it keeps meanwhile.
struct PutBack {
  char kept[kPathBytes]{};
  char output[kPathBytes]{};
  std::atomic<bool> ready{false};
};
constinit PutBack putBack;
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction previous[3];

// Whether `name` is the file clang writes an object `stem` under until it
// is done: the stem without its ".o", "-", eight hexadecimal digits, then
// ".o.tmp". A clang ended with the build may not have removed it.
bool IsClangObjectTemporary(const char* name, const Slot& s) {
  if (s.stemLength < 3 || std::strcmp(s.stem + s.stemLength - 2, ".o") != 0) return false;
  const size_t base = s.stemLength - 2;
  if (std::strncmp(name, s.stem, base) != 0 || name[base] != '-') return false;
  for (size_t k = base + 1; k < base + 9; ++k)
    if (!((name[k] >= '0' && name[k] <= '9') || (name[k] >= 'a' && name[k] <= 'f'))) return false;
  return std::strcmp(name + base + 9, ".o.tmp") == 0;
}

void RemoveStemFiles(const Slot& s) {
#if defined(__linux__)
  const int dir = ::open(s.folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  alignas(8) char buffer[8192];
  for (;;) {
    const long n = ::syscall(SYS_getdents64, dir, buffer, sizeof buffer);
    if (n <= 0) break;
    for (long at = 0; at < n;) {
      const auto* e = reinterpret_cast<const struct dirent64*>(buffer + at);
      if (std::strncmp(e->d_name, s.stem, s.stemLength) == 0 || IsClangObjectTemporary(e->d_name, s))
        (void)::unlinkat(dir, e->d_name, 0);
      at += e->d_reclen;
    }
  }
  ::close(dir);
#else
  (void)s;
#endif
}

// Whether the pid is a child of this process that has not ended; one that
// has is reaped here.
bool ChildRunning(int pid) {
  int status = 0;
  return pid > 0 && ::waitpid(pid, &status, WNOHANG) == 0;
}

// Sends the signal to a child of this process that has not ended, and says
// whether it was one. Another thread may reap the child between the look
// and the signal (a job waiting for its compiler), and its id be another's
// by then: so the signal goes through a hold taken before the look.
bool SignalRunningChild(int pid, int signal) {
#if defined(SYS_pidfd_open) && defined(SYS_pidfd_send_signal)
  const int hold = pid > 0 ? static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)) : -1;
  const bool running = ChildRunning(pid);
  if (running && hold >= 0) (void)::syscall(SYS_pidfd_send_signal, hold, signal, nullptr, 0);
  else if (running) (void)::kill(pid, signal);
  if (hold >= 0) (void)::close(hold);
  return running;
#else
  const bool running = ChildRunning(pid);
  if (running) (void)::kill(pid, signal);
  return running;
#endif
}

// Passes the signal on to the children still running and waits for them:
// their own clean-up (clang removes its half-written object) comes before
// this process removes the files it made, and none writes one after.
void StopChildren(int signal) {
  // A start or a file under way in another thread (this one would have the
  // signal blocked) is noted within moments; waited for at most two seconds.
  stopping.store(true);
  const struct timespec pause {0, 1000 * 1000};
  for (int waited = 0; starting.load() > 0 && waited < 2000; ++waited) (void)::nanosleep(&pause, nullptr);
  bool any = false;
  for (std::atomic<int>& c : children) any = SignalRunningChild(c.load(), signal) || any;
  // A child that does not end on the signal within two seconds is killed.
  constexpr int kGraceSteps = 200;
  const struct timespec step {0, 10 * 1000 * 1000};
  for (int waited = 0; any && waited < kGraceSteps; ++waited) {
    any = false;
    for (std::atomic<int>& c : children) any = ChildRunning(c.load()) || any;
    if (any) (void)::nanosleep(&step, nullptr);
  }
  for (std::atomic<int>& c : children) {
    const int pid = c.exchange(0);
    if (!SignalRunningChild(pid, SIGKILL)) continue;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
}

void OnInterrupt(int signal) {
  // A host's own handler, run next, may return to code that reads errno.
  const int savedErrno = errno;
  StopChildren(signal);
  // Never over a file the step finished: where the move cannot refuse one,
  // a second name (which can) is made instead, and the kept name goes below.
  if (putBack.ready.load() &&
      ::syscall(SYS_renameat2, AT_FDCWD, putBack.kept, AT_FDCWD, putBack.output, RENAME_NOREPLACE) != 0 &&
      errno != EEXIST)
    (void)::link(putBack.kept, putBack.output);
  const int count = std::min(used.load(), kSlots);
  for (int i = 0; i < count; ++i)
    if (slots[i].ready.load()) RemoveStemFiles(slots[i]);
  for (int i = std::min(foldersUsed.load(), kSlots) - 1; i >= 0; --i)
    if (folders[i].ready.load()) (void)::rmdir(folders[i].path);
  for (size_t k = 0; k < 3; ++k)
    if (kSignals[k] == signal) (void)::sigaction(signal, &previous[k], nullptr);
  // The previous disposition is the default one unless a host installed its
  // own; raising again gives the exit status an interrupted program has.
  (void)::raise(signal);
  // A host whose own handler lets the process go on starts children again.
  stopping.store(false);
  errno = savedErrno;
}

void InstallHandlers() {
  for (size_t k = 0; k < 3; ++k) {
    struct sigaction now {};
    if (::sigaction(kSignals[k], nullptr, &now) != 0) continue;
    // An interrupt this process was started to ignore (a background job of
    // a shell) stays ignored.
    if (now.sa_handler == SIG_IGN) continue;
    previous[k] = now;
    struct sigaction mine {};
    mine.sa_handler = OnInterrupt;
    sigemptyset(&mine.sa_mask);
    mine.sa_flags = SA_RESTART;
    (void)::sigaction(kSignals[k], &mine, nullptr);
  }
}

void InstallOnce() {
  static std::once_flag installed;
  std::call_once(installed, InstallHandlers);
}

}  // namespace

void RemoveOnInterrupt(const std::string& path) {
  InstallOnce();
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const std::string stem = slash == std::string::npos ? path : path.substr(slash + 1);
  if (stem.empty() || folder.size() >= kPathBytes || stem.size() >= kPathBytes) return;
  const int i = used.fetch_add(1);
  if (i >= kSlots) return;
  std::memcpy(slots[i].folder, folder.c_str(), folder.size() + 1);
  std::memcpy(slots[i].stem, stem.c_str(), stem.size() + 1);
  slots[i].stemLength = stem.size();
  slots[i].ready.store(true);
}

void PutBackOnInterrupt(const std::string& kept, const std::string& output) {
  InstallOnce();
  if (kept.size() >= kPathBytes || output.size() >= kPathBytes) return;
  putBack.ready.store(false);
  std::memcpy(putBack.kept, kept.c_str(), kept.size() + 1);
  std::memcpy(putBack.output, output.c_str(), output.size() + 1);
  putBack.ready.store(true);
}

void ForgetPutBackOnInterrupt() { putBack.ready.store(false); }

void RemoveEmptyFolderOnInterrupt(const std::string& folder) {
  InstallOnce();
  if (folder.empty() || folder.size() >= kPathBytes) return;
  const int i = foldersUsed.fetch_add(1);
  if (i >= kSlots) return;
  std::memcpy(folders[i].path, folder.c_str(), folder.size() + 1);
  folders[i].ready.store(true);
}

void StopChildrenOnInterrupt() { InstallOnce(); }

void NoteChildStarted(int pid) {
  if (pid <= 0) return;
  for (std::atomic<int>& c : children) {
    int free = 0;
    if (c.compare_exchange_strong(free, pid)) return;
  }
}

InterruptGuard::InterruptGuard() {
  sigset_t block;
  sigemptyset(&block);
  for (int signal : kSignals) sigaddset(&block, signal);
  (void)::pthread_sigmask(SIG_BLOCK, &block, &saved);
  starting.fetch_add(1);
  refused = stopping.load();
}

InterruptGuard::~InterruptGuard() {
  starting.fetch_sub(1);
  (void)::pthread_sigmask(SIG_SETMASK, &saved, nullptr);
}

void WaitWhileInterruptStops() {
  const struct timespec pause {0, 1000 * 1000};
  while (stopping.load()) (void)::nanosleep(&pause, nullptr);
}

void NoteChildEnded(int pid) {
  if (pid <= 0) return;
  for (std::atomic<int>& c : children) {
    int mine = pid;
    if (c.compare_exchange_strong(mine, 0)) return;
  }
}

bool EndedByInterruptKey(int32_t code) { return code == 128 + SIGINT || code == 128 + SIGQUIT; }

bool SignalLeftUnsaid(int signal) { return EndedByInterruptKey(128 + signal) || signal == SIGPIPE; }

namespace {
std::atomic<bool> g_fileSizeSignalTaken{false};
}  // namespace

void FailWritesPastFileSizeLimit() {
  struct sigaction ignore {}, before {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  if (::sigaction(SIGXFSZ, &ignore, &before) == 0 && before.sa_handler == SIG_DFL) g_fileSizeSignalTaken = true;
}

bool FileSizeSignalTaken() { return g_fileSizeSignalTaken; }

struct InterruptsGoToChild::Saved {
  struct sigaction interrupt, quit;
};

InterruptsGoToChild::InterruptsGoToChild() : saved_(new Saved{}) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  (void)::sigaction(SIGINT, &ignore, &saved_->interrupt);
  (void)::sigaction(SIGQUIT, &ignore, &saved_->quit);
}

std::vector<int> InterruptsGoToChild::ChildDefaults() const {
  std::vector<int> out;
  if (saved_->interrupt.sa_handler != SIG_IGN) out.push_back(SIGINT);
  if (saved_->quit.sa_handler != SIG_IGN) out.push_back(SIGQUIT);
  if (FileSizeSignalTaken()) out.push_back(SIGXFSZ);
  return out;
}

InterruptsGoToChild::~InterruptsGoToChild() {
  (void)::sigaction(SIGINT, &saved_->interrupt, nullptr);
  (void)::sigaction(SIGQUIT, &saved_->quit, nullptr);
  delete saved_;
}

}  // namespace vx
