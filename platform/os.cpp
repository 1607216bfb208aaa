/*
 * Turns Linux and C library calls into small functions whose failures come back as plain values,
 * such as an empty string, false, null or a LockState. Queries that fill a buffer retry with a
 * larger one, and the memory hints round to whole pages before they call the kernel. The two
 * functions that run a body on a thread keep its call record in their own stack frame, so they
 * join before returning. A file lock lives in the caller's FileLock, which TryLockFile fills and
 * UnlockFile empties.
 */
#include "platform/os.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <malloc.h>
#include <pthread.h>
#include <pwd.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/path.h"

namespace vx {

std::string GetEnvVar(const char* name, bool* isSet) {
  const char* v = std::getenv(name);
  if (isSet) *isSet = v != nullptr;
  return v ? std::string(v) : std::string();
}

// With `remove` set, `value` is not looked at.
void SetEnv(const char* name, const std::string& value, bool remove) {
  if (remove) unsetenv(name);
  else setenv(name, value.c_str(), 1);
}

std::string HomeDir() {
  std::string home = GetEnvVar("HOME");
  // A HOME that is set but empty counts as unset, so the password database is asked next.
  if (!home.empty()) return home;
  if (passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return {};
}

std::string ExpandHomeFolder(const std::string& path) {
  if (path.empty() || path[0] != '~' || (path.size() > 1 && path[1] != '/')) return path;
  const std::string home = HomeDir();
  if (home.empty()) return path;
  // Both "~" and "~/" give the home folder alone; "~/a" drops two characters and joins "a" to it.
  return path.size() <= 2 ? home : JoinPath(home, path.substr(2));
}

std::string CurrentDirectory() {
  std::string buf(4096, '\0');
  for (;;) {
    if (getcwd(buf.data(), buf.size())) {
      buf.resize(std::strlen(buf.c_str()));
      return buf;
    }
    // ERANGE means the buffer was too small, and any other error ends the search. Doubling from
    // 4096 stops after a try with 2 MB.
    if (errno != ERANGE || buf.size() > (1u << 20)) return "";
    buf.resize(buf.size() * 2);
  }
}

std::string ExecutablePath() {
  std::string buf(4096, '\0');
  for (;;) {
    ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
    if (n < 0) return "";
    // readlink cuts a long path silently and adds no terminator, so a result that fills the whole
    // buffer may be incomplete and is read again with twice the room.
    if (static_cast<size_t>(n) < buf.size()) {
      buf.resize(static_cast<size_t>(n));
      return buf;
    }
    if (buf.size() > (1u << 20)) return "";
    buf.resize(buf.size() * 2);
  }
}

uint32_t ProcessId() { return static_cast<uint32_t>(getpid()); }

bool ProcessExists(uint32_t pid) {
  // kill gives 0 and negative ids a meaning of their own (process groups), so 0 and values that
  // would turn negative as a pid_t are turned away first.
  if (pid == 0 || pid > static_cast<uint32_t>(INT32_MAX)) return false;
  // Signal 0 delivers nothing and only checks the target; EPERM means that the process is there
  // but may not be signalled.
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

bool FileOpenInSomeProcess(const std::string& path) {
  struct stat want;
  if (::stat(path.c_str(), &want) != 0) return false;
  DIR* procs = ::opendir("/proc");
  if (!procs) return true;
  bool open = false, seenSelf = false;
  while (const dirent* p = ::readdir(procs)) {
    char* end = nullptr;
    const long pid = std::strtol(p->d_name, &end, 10);
    // Skips entries that are not wholly a number, such as "self" or "meminfo".
    if (pid <= 0 || *end != '\0') continue;
    const std::string fdDir = std::string("/proc/") + p->d_name + "/fd";
    DIR* fds = ::opendir(fdDir.c_str());
    if (!fds) continue;  // gone meanwhile, or another user's
    // This process can normally read its own descriptors, so meeting them shows that /proc does
    // list them; without that, finding no match proves nothing.
    seenSelf = seenSelf || pid == static_cast<long>(::getpid());
    while (const dirent* f = ::readdir(fds)) {
      struct stat held;
      if (f->d_name[0] == '.' || ::stat((fdDir + "/" + f->d_name).c_str(), &held) != 0) continue;
      // stat follows the descriptor's link to the open file itself, so device and inode match even
      // when it was opened under another name.
      if (held.st_dev == want.st_dev && held.st_ino == want.st_ino) {
        open = true;
        break;
      }
    }
    ::closedir(fds);
    if (open) break;
  }
  ::closedir(procs);
  // A /proc that shows no process's descriptors (mounted without them)
  // tells nothing.
  return open || !seenSelf;
}

uint32_t CurrentUserId() { return static_cast<uint32_t>(geteuid()); }

bool StderrIsTerminal() { return isatty(STDERR_FILENO) == 1; }
bool StdoutIsTerminal() { return isatty(STDOUT_FILENO) == 1; }

uint64_t PeakMemoryBytes() {
  struct rusage ru;
  if (getrusage(RUSAGE_SELF, &ru) != 0) return 0;
  return static_cast<uint64_t>(ru.ru_maxrss) * 1024u;  // kilobytes on Linux
}

int ProcessorCount() {
  // The processors this process may run on: under an affinity mask (taskset,
  // a container's cpuset) more jobs than those only take turns, each
  // costing its own share of set-up.
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int allowed = CPU_COUNT(&set);
    if (allowed > 0) return allowed;
  }
  // Reached when the affinity call fails, as it does where the kernel's processor mask is larger
  // than cpu_set_t.
  long n = sysconf(_SC_NPROCESSORS_ONLN);
  return n < 1 ? 1 : static_cast<int>(n);
}

void AdviseHugePages(void* data, size_t bytes) {
  constexpr uintptr_t kHuge = uintptr_t{2} << 20;
  // Rounds the start up and the end down to 2 MB. For data at 0x300000 and 0x500000 bytes, begin
  // is 0x400000 and end 0x800000: two huge pages.
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + kHuge - 1) & ~(kHuge - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(kHuge - 1);
  if (data == nullptr || end <= begin) return;
  (void)madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

void ReleasePages(void* data, size_t bytes) {
  const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  // Rounding inward is essential here, as the advice discards contents: a page shared with a
  // neighbouring object must stay. With 4096-byte pages, data at 0x1010 and 0x3000 bytes, only
  // 0x2000 to 0x4000 is dropped.
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + page - 1) & ~(page - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(page - 1);
  if (data == nullptr || end <= begin) return;
  (void)madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
}

void PrefaultPages(void* data, size_t bytes) {
#ifndef MADV_POPULATE_WRITE
  constexpr int MADV_POPULATE_WRITE = 23;  // older headers than the running system
#endif
  const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + page - 1) & ~(page - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(page - 1);
  if (data == nullptr || end <= begin) return;
  (void)madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
}

void KeepFreedMemory() {
  // The initialiser of a local static runs once, even when several threads arrive together.
  static const bool done = [] {
    // Setting either value fixes both (the allocator stops adapting them),
    // so both are set: blocks up to 32 MB come from the heap, where a freed
    // one is reused, and the heap's free top is handed back only past 256 MB.
    (void)mallopt(M_MMAP_THRESHOLD, 32 << 20);
    (void)mallopt(M_TRIM_THRESHOLD, 256 << 20);
    return true;
  }();
  (void)done;
}

void ReturnFreedMemory() { (void)malloc_trim(0); }

bool HasGpuRenderDevice() {
  DIR* dir = opendir("/dev/dri");
  if (!dir) return false;
  bool found = false;
  while (const dirent* e = readdir(dir))
    if (std::strncmp(e->d_name, "renderD", 7) == 0) {
      found = true;
      break;
    }
  closedir(dir);
  return found;
}

uint64_t RealTimeMicros() {
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000000u + static_cast<uint64_t>(ts.tv_nsec) / 1000u;
}

int64_t MonotonicMicros() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

LocalTime LocalTimeOf(int64_t unixSeconds) {
  const time_t t = static_cast<time_t>(unixSeconds);
  tm parts{};
  LocalTime out;
  // A time that cannot be converted leaves all fields 0, which a real date never has as its month.
  if (!localtime_r(&t, &parts)) return out;
  out.year = parts.tm_year + 1900;
  out.month = parts.tm_mon + 1;
  out.day = parts.tm_mday;
  out.hour = parts.tm_hour;
  out.minute = parts.tm_min;
  out.second = parts.tm_sec;
  return out;
}

void SleepMs(int ms) {
  if (ms <= 0) return;
  timespec ts{ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
  // An interrupted nanosleep writes the time left into `ts`, so the loop sleeps only the remainder
  // and signals do not lengthen the wait.
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

// RTLD_NOW resolves the library's functions here, so a missing one fails the open rather than a
// later call. RTLD_LOCAL does not add its symbols to the global scope that ProgramSymbol searches;
// use the returned handle with SharedLibrarySymbol.
void* OpenSharedLibrary(const char* fileName) { return fileName ? dlopen(fileName, RTLD_NOW | RTLD_LOCAL) : nullptr; }

void* SharedLibrarySymbol(void* library, const char* name) {
  return library && name ? dlsym(library, name) : nullptr;
}

void* ProgramSymbol(const char* name) { return name ? dlsym(RTLD_DEFAULT, name) : nullptr; }

namespace {

struct StackCall {
  void (*body)(void*);
  void* argument;
};

void* RunStackCall(void* p) {
  StackCall* call = static_cast<StackCall*>(p);
  call->body(call->argument);
  return nullptr;
}

}  // namespace

bool RunOnThreadWithStack(size_t stackBytes, void (*body)(void*), void* argument) {
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) return false;
  bool started = false;
  pthread_t thread;
  StackCall call{body, argument};
  // A stack size the system refuses, such as one below its minimum, skips the thread's creation,
  // so `started` stays false and the body has not run.
  if (pthread_attr_setstacksize(&attr, stackBytes) == 0 && pthread_create(&thread, &attr, RunStackCall, &call) == 0) {
    started = true;
    pthread_join(thread, nullptr);
  }
  pthread_attr_destroy(&attr);
  return started;
}

namespace {

struct PolledCall {
  void (*body)(void*);
  void* argument;
  std::mutex lock;
  std::condition_variable ended;
  bool done = false;
};

void* RunPolledCall(void* p) {
  PolledCall* call = static_cast<PolledCall*>(p);
  call->body(call->argument);
  {
    // Setting `done` under the lock keeps the change from falling between the waiter's test and
    // its sleep, where the wake-up would be lost.
    std::lock_guard<std::mutex> hold(call->lock);
    call->done = true;
  }
  call->ended.notify_one();
  return nullptr;
}

}  // namespace

bool RunOnThreadWithStackPolling(size_t stackBytes, void (*body)(void*), void* argument, void (*poll)(void*),
                                 void* pollArgument, int32_t pollMs) {
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) return false;
  bool started = false;
  pthread_t thread;
  PolledCall call;
  call.body = body;
  call.argument = argument;
  if (pthread_attr_setstacksize(&attr, stackBytes) == 0 && pthread_create(&thread, &attr, RunPolledCall, &call) == 0) {
    started = true;
    std::unique_lock<std::mutex> hold(call.lock);
    // `done` is tested before the first wait and after each wake-up, so a body already finished
    // gets no poll. With pollMs 100, a body of 250 ms is polled at about 100 and 200 ms.
    while (!call.ended.wait_for(hold, std::chrono::milliseconds(pollMs), [&] { return call.done; })) {
      // The lock is let go during the poll so that a slow one does not hold up the worker as it
      // sets `done`.
      hold.unlock();
      poll(pollArgument);
      hold.lock();
    }
    hold.unlock();
    // The worker may still be inside notify_one on `call`, so the join must come before that
    // record goes out of scope.
    pthread_join(thread, nullptr);
  }
  pthread_attr_destroy(&attr);
  return started;
}

bool StartThreadWithStack(std::thread& out, size_t stackBytes, void (*proc)()) {
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) return false;
  pthread_t id;
  // The function pointer itself travels as the thread's argument, so nothing in this frame has to
  // outlive the call.
  const int r = pthread_attr_setstacksize(&attr, stackBytes) == 0
                    ? pthread_create(
                          &id, &attr,
                          [](void* p) -> void* {
                            reinterpret_cast<void (*)()>(p)();
                            return nullptr;
                          },
                          reinterpret_cast<void*>(proc))
                    : -1;
  pthread_attr_destroy(&attr);
  if (r != 0) return false;
  // std::thread cannot adopt a pthread, so `out` owns a small second thread that waits for the
  // real one. `out` must not be joinable on entry, as assigning over a running std::thread
  // terminates the program.
  out = std::thread([id] { pthread_join(id, nullptr); });
  return true;
}

LockState TryLockFile(FileLock& lock, const std::string& path, FsError* error) {
  // Any lock already held through `lock` is given up first, even if the new attempt then fails.
  UnlockFile(lock);
  // O_CLOEXEC keeps a program started later from inheriting the descriptor, which would hold the
  // lock on after this process closed its own.
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (error) *error = FsError{FsErrorFromErrno(errno), "open", path};
    return LockState::Unavailable;
  }
  for (;;) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
      lock.fd = fd;
      return LockState::Held;
    }
    if (errno == EINTR) continue;
    // Saved before close, which may change errno.
    int err = errno;
    close(fd);
    if (err == EWOULDBLOCK) {
      if (error) *error = FsError{FsErrorKind::InUse, "flock", path};
      return LockState::InUse;
    }
    if (error) *error = FsError{FsErrorFromErrno(err), "flock", path};
    return LockState::Unavailable;
  }
}

void UnlockFile(FileLock& lock) {
  // Closing the descriptor releases the lock, and the -1 set afterwards makes a second call do
  // nothing. The lock file itself stays on disk.
  if (lock.fd >= 0) close(lock.fd);
  lock.fd = -1;
}

}  // namespace vx
