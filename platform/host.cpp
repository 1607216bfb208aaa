/*
 * Answers the compiler's questions about its process, clock, environment and files through direct
 * Linux and POSIX calls, holding no state between calls. Failures come back as plain values: an
 * empty string, a zero, false or default facts, with a text in the few functions that take a
 * `failure` pointer. Copying goes through the atomic write of platform/fs.h, while WriteFileUnique
 * does its own temporary file, flush and rename, with RealTimeMicros supplying part of the name.
 */
#include "platform/host.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/fs.h"

namespace vx {

std::string CurrentDirectory() {
  std::string buf(4096, '\0');
  for (;;) {
    if (getcwd(buf.data(), buf.size())) {
      buf.resize(std::strlen(buf.c_str()));
      return buf;
    }
    // Only ERANGE means the buffer was too small; another error ends the search. Sizes double from
    // 4096, and the last one tried is 2 MiB.
    if (errno != ERANGE || buf.size() > (1u << 20)) return "";
    buf.resize(buf.size() * 2);
  }
}

std::string ExecutablePath() {
  std::string buf(4096, '\0');
  for (;;) {
    ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
    if (n < 0) return "";
    // readlink cuts a long target short without an error and adds no NUL, so a result that fills
    // the buffer may be incomplete and is read again into a larger one.
    if (static_cast<size_t>(n) < buf.size()) {
      buf.resize(static_cast<size_t>(n));
      return buf;
    }
    if (buf.size() > (1u << 20)) return "";
    buf.resize(buf.size() * 2);
  }
}

// `isSet` tells a variable set to nothing from one that is not set, since both return an empty
// string.
std::string GetEnvVar(const char* name, bool* isSet) {
  const char* v = std::getenv(name);
  if (isSet) *isSet = v != nullptr;
  return v ? std::string(v) : std::string();
}

bool StderrIsTerminal() { return isatty(STDERR_FILENO) == 1; }
bool StdoutIsTerminal() { return isatty(STDOUT_FILENO) == 1; }

uint64_t PeakMemoryBytes() {
  struct rusage ru;
  if (getrusage(RUSAGE_SELF, &ru) != 0) return 0;
  return static_cast<uint64_t>(ru.ru_maxrss) * 1024u;  // kilobytes on Linux
}

void AdviseHugePages(void* data, size_t bytes) {
  constexpr uintptr_t kHuge = uintptr_t{2} << 20;
  // Rounds the start up and the end down to 2 MiB, so the advice covers only whole huge pages
  // inside the range. For 5 MiB starting at address 3 MiB, it covers 4 MiB to 8 MiB; a range
  // holding no whole huge page is left alone.
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + kHuge - 1) & ~(kHuge - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(kHuge - 1);
  if (data == nullptr || end <= begin) return;
  (void)madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

// Steady clock: only the difference between two calls means anything, and setting the system time
// does not disturb it.
double WallSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

uint64_t RealTimeMicros() {
  using namespace std::chrono;
  return static_cast<uint64_t>(duration_cast<microseconds>(system_clock::now().time_since_epoch()).count());
}

int ProcessorCount() {
  long n = sysconf(_SC_NPROCESSORS_ONLN);
  // sysconf gives -1 when it can't tell, so callers can divide by the result or start that many
  // workers.
  return n < 1 ? 1 : static_cast<int>(n);
}

// Seconds from 1 January of the year 1 to the Unix epoch.
static constexpr uint64_t kEpochOffsetSeconds = 62135596800ull;

FileFacts QueryFile(const std::string& path, bool followLinks) {
  FileFacts f;
  struct stat st;
  int rc = followLinks ? stat(path.c_str(), &st) : lstat(path.c_str(), &st);
  // Any stat failure, a folder that may not be searched included, reads as a file that does not
  // exist.
  if (rc != 0) return f;
  f.exists = true;
  f.isRegular = S_ISREG(st.st_mode);
  f.isDirectory = S_ISDIR(st.st_mode);
  f.isSymlink = S_ISLNK(st.st_mode);
  f.size = static_cast<uint64_t>(st.st_size);
  // One second and 500 ns after the Unix epoch gives 62135596801 * 10000000 + 5. A time before
  // 1970 also comes out right, because the unsigned sum wraps back.
  f.writeTicks = (static_cast<uint64_t>(st.st_mtim.tv_sec) + kEpochOffsetSeconds) * 10000000ull +
                 static_cast<uint64_t>(st.st_mtim.tv_nsec) / 100u;
  f.ownerUid = st.st_uid;
  f.mode = st.st_mode & 07777;
  f.device = static_cast<uint64_t>(st.st_dev);
  f.inode = static_cast<uint64_t>(st.st_ino);
  return f;
}

uint32_t CurrentUserId() { return static_cast<uint32_t>(geteuid()); }

// Appends to `out` without clearing it, so several folders can be gathered in one list.
bool ListFolder(const std::string& path, std::vector<FolderEntry>& out) {
  DIR* d = opendir(path.c_str());
  if (!d) return false;
  while (struct dirent* e = readdir(d)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    FolderEntry entry;
    entry.name = e->d_name;
    unsigned char type = e->d_type;
    // Some file systems don't report the type in the listing. lstat then keeps a link neither file
    // nor folder, as DT_LNK does below; an entry that can't be examined is still listed, with both
    // flags false.
    if (type == DT_UNKNOWN) {
      struct stat st;
      std::string full = path + "/" + entry.name;
      if (lstat(full.c_str(), &st) == 0) {
        entry.isRegular = S_ISREG(st.st_mode);
        entry.isDirectory = S_ISDIR(st.st_mode);
      }
    } else {
      entry.isRegular = type == DT_REG;
      entry.isDirectory = type == DT_DIR;
    }
    out.push_back(std::move(entry));
  }
  closedir(d);
  return true;
}

bool CanWriteFile(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return false;
    // Opened without O_TRUNC, so the file's contents stay as they are.
    int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    close(fd);
  }
  // The file is replaced by a rename, so the folder must take new files.
  std::string probe = path + "." + std::to_string(getpid()) + ".probe.tmp";
  // O_EXCL makes the probe fail rather than open, and then delete, a file already under that name.
  int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  close(fd);
  unlink(probe.c_str());
  return true;
}

bool CopyFileTo(const std::string& from, const std::string& to, std::string* failure) {
  FsError err;
  auto bytes = ReadFileBytes(from, &err);
  if (!bytes) {
    if (failure) *failure = bytes.Failure();
    return false;
  }
  auto w = WriteAtomic(to, bytes.Value(), &err);
  if (!w) {
    if (failure) *failure = w.Failure();
    return false;
  }
  struct stat st;
  // WriteAtomic keeps an existing target's permission bits, so the source's are set after it.
  if (stat(from.c_str(), &st) == 0) chmod(to.c_str(), st.st_mode & 07777);
  return true;
}

bool ReadFileOnce(const std::string& path, std::string& out, std::string* failure) {
  out.clear();
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (failure) *failure = std::string(FsErrorText(FsErrorFromErrno(errno)));
    return false;
  }
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    int err = errno;
    bool dir = S_ISDIR(st.st_mode);
    close(fd);
    if (failure) *failure = std::string(FsErrorText(dir ? FsErrorKind::IsADirectory : FsErrorFromErrno(err)));
    return false;
  }
  size_t size = static_cast<size_t>(st.st_size);
  out.resize(size);
  size_t got = 0;
  while (got < size) {
    // Reads up to the size fstat gave; bytes appended later are not picked up. A short read just
    // continues from `got`.
    ssize_t n = pread(fd, out.data() + got, size - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A read of zero before `size` means the file shrank meanwhile, which sets no errno, so it
      // is reported as EIO.
      int err = n < 0 ? errno : EIO;
      close(fd);
      out.clear();
      if (failure) *failure = std::string(FsErrorText(FsErrorFromErrno(err)));
      return false;
    }
    got += static_cast<size_t>(n);
  }
  close(fd);
  return true;
}

// `tag` keeps apart writers of one process that start in the same microsecond. The temporary file
// lies beside the target, so the rename stays within one folder.
bool WriteFileUnique(const std::string& path, const std::string& bytes, const std::string& tag) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%012llx", static_cast<unsigned long long>(RealTimeMicros() & 0xFFFFFFFFFFFFull));
  std::string tmp = path + "." + stamp + "." + std::to_string(getpid()) + "." + tag + ".tmp";
  int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      close(fd);
      unlink(tmp.c_str());
      return false;
    }
    done += static_cast<size_t>(n);
  }
  // Flushed before the rename, so that the name does not come to stand for bytes that never
  // reached the disk.
  if (fsync(fd) != 0 || close(fd) != 0) {
    unlink(tmp.c_str());
    return false;
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    unlink(tmp.c_str());
    return false;
  }
  return true;
}

bool RemoveFilePath(const std::string& path) { return unlink(path.c_str()) == 0; }

bool RenamePath(const std::string& from, const std::string& to) { return std::rename(from.c_str(), to.c_str()) == 0; }

}  // namespace vx
