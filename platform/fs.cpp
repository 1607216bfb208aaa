#include "platform/fs.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/os.h"
#include "platform/path.h"

namespace vx {

namespace {

constexpr std::string_view kFsErrorTexts[] = {
    "no error",
    "no such file or directory",
    "access denied",
    "already exists",
    "not a directory",
    "is a directory",
    "directory not empty",
    "invalid path",
    "name too long",
    "too many symbolic links",
    "no space left on device",
    "read-only",
    "in use",
    "cross-device link",
    "interrupted",
    "unsupported",
    "unknown error",
    "file is closed",
    "unexpected end of data",
    "not seekable",
    "invalid data",
    "too large",
    "would block",
    "too many links",
    "broken pipe",
    "invalid argument",
    "timed out",
    "connection reset by peer",
    "not a regular file",
};

template <class T>
Result<T, std::string> Fail(FsError* out, int err, const char* op, const std::string& path) {
  FsError e{FsErrorFromErrno(err), op, path};
  if (out) *out = e;
  return Failed<std::string>{FsFailureText(e)};
}

// Follows symbolic links from `path` to the name of the file they end at
// (which need not exist yet). Gives up after 40 links, like the kernel.
Result<std::string, std::string> ResolveLinks(const std::string& path, FsError* error) {
  std::string cur = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (lstat(cur.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return cur;
    char buf[PATH_MAX];
    ssize_t n = readlink(cur.c_str(), buf, sizeof buf - 1);
    if (n < 0) return Fail<std::string>(error, errno, "readlink", cur);
    std::string target(buf, static_cast<size_t>(n));
    if (!target.empty() && target[0] != '/') {
      size_t slash = cur.rfind('/');
      target = (slash == std::string::npos ? std::string() : cur.substr(0, slash + 1)) + target;
    }
    cur = target;
  }
  return Fail<std::string>(error, ELOOP, "readlink", path);
}

}  // namespace

std::string_view FsErrorText(FsErrorKind kind) {
  auto i = static_cast<size_t>(kind);
  return i < std::size(kFsErrorTexts) ? kFsErrorTexts[i] : kFsErrorTexts[static_cast<size_t>(FsErrorKind::Unknown)];
}

FsErrorKind FsErrorFromErrno(int err) {
  switch (err) {
    case 0: return FsErrorKind::None;
    case ENOENT: return FsErrorKind::NotFound;
    case EACCES: case EPERM: return FsErrorKind::AccessDenied;
    case EEXIST: return FsErrorKind::AlreadyExists;
    case ENOTDIR: return FsErrorKind::NotADirectory;
    case EISDIR: return FsErrorKind::IsADirectory;
    case ENOTEMPTY: return FsErrorKind::DirectoryNotEmpty;
    case ENAMETOOLONG: return FsErrorKind::NameTooLong;
    case ELOOP: return FsErrorKind::TooManySymlinks;
    case ENOSPC: case EDQUOT: return FsErrorKind::NoSpace;
    case EROFS: return FsErrorKind::ReadOnly;
    case EBUSY: case ETXTBSY: return FsErrorKind::InUse;
    case EXDEV: return FsErrorKind::CrossDevice;
    case EINTR: return FsErrorKind::Interrupted;
    case ENOTSUP: return FsErrorKind::Unsupported;
    case EBADF: return FsErrorKind::Closed;
    case ESPIPE: return FsErrorKind::NotSeekable;
    case EFBIG: case EOVERFLOW: return FsErrorKind::TooLarge;
    case EAGAIN: return FsErrorKind::WouldBlock;
    case EMLINK: return FsErrorKind::TooManyLinks;
    case EPIPE: return FsErrorKind::BrokenPipe;
    case EINVAL: return FsErrorKind::InvalidArgument;
    case ETIMEDOUT: return FsErrorKind::TimedOut;
    case ECONNRESET: return FsErrorKind::ConnectionReset;
    default: return FsErrorKind::Unknown;
  }
}

std::string FsFailureText(const FsError& e) {
  return LastName(e.path) + ": " + std::string(FsErrorText(e.kind));
}


namespace {

// Reads from `fd` until the end of the file, appending to `data`.
bool ReadToEnd(int fd, std::string& data, int* err) {
  char buf[65536];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      *err = errno;
      return false;
    }
    if (n == 0) return true;
    data.append(buf, static_cast<size_t>(n));
  }
}

bool WriteAll(int fd, std::string_view bytes, int* err) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      *err = errno;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// Numbers the temporary files of this process; with the process id it makes
// every temporary name unique among the writers running at one time.
std::atomic<uint64_t> g_temporarySerial{0};

// "<target>.<pid>.<serial>.tmp" in the target's folder. A target name so long
// that the suffix would pass the system's name limit is shortened (at a
// character boundary) in the temporary name only.
std::string TemporaryNameBeside(const std::string& target) {
  size_t slash = target.rfind('/');
  size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  std::string name = target.substr(nameStart);
  std::string suffix = "." + std::to_string(ProcessId()) + "." + std::to_string(++g_temporarySerial) + ".tmp";
  if (name.size() + suffix.size() > NAME_MAX) {
    name.resize(NAME_MAX - suffix.size());
    while (!name.empty() && (static_cast<unsigned char>(name.back()) & 0xC0) == 0x80) name.pop_back();
    if (!name.empty() && static_cast<unsigned char>(name.back()) >= 0xC0) name.pop_back();
  }
  return target.substr(0, nameStart) + name + suffix;
}

// Writes `bytes` to a new temporary file beside `target`, created
// exclusively (an existing file of that name is never opened), flushed to
// disk and closed; gives its name. `mode` is applied exactly when
// `exactMode`, else through the umask as for any new file.
Result<std::string, std::string> WriteTemporary(const std::string& target, std::string_view bytes, mode_t mode,
                                                bool exactMode, FsError* error) {
  std::string tmp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    tmp = TemporaryNameBeside(target);
    fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode & 0777);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return Fail<std::string>(error, errno, "open", target);
  int err = 0;
  const char* op = nullptr;
  // open() applied the umask; an existing file's bits are restored exactly.
  if (exactMode && fchmod(fd, mode) != 0) err = errno, op = "chmod";
  if (!op && !WriteAll(fd, bytes, &err)) op = "write";
  if (!op && fsync(fd) != 0 && errno != EINVAL && errno != EROFS) err = errno, op = "fsync";
  if (close(fd) != 0 && !op) err = errno, op = "close";
  if (op) {
    unlink(tmp.c_str());
    return Fail<std::string>(error, err, op, target);
  }
  return tmp;
}

// Makes a finished rename survive a crash of the machine.
void SyncFolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)fsync(fd);
  close(fd);
}

// Renames the finished temporary file over the target. A file briefly held
// busy by another process is retried a few times.
Result<void, std::string> Publish(const std::string& tmp, const std::string& target, FsError* error) {
  for (int attempt = 0;; ++attempt) {
    if (rename(tmp.c_str(), target.c_str()) == 0) break;
    int err = errno;
    if ((err == EBUSY || err == ETXTBSY) && attempt < 9) {
      SleepMs(25);
      continue;
    }
    unlink(tmp.c_str());
    return Fail<void>(error, err, "rename", target);
  }
  SyncFolderOf(target);
  return {};
}

// Like Publish, but an existing target (even a dangling link) is left alone.
Result<void, std::string> PublishNoReplace(const std::string& tmp, const std::string& target, FsError* error) {
  int err = 0;
  if (renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
    err = errno;
    // File systems without the flag take a hard link, which refuses an existing name too.
    if (err == EINVAL || err == ENOSYS) err = link(tmp.c_str(), target.c_str()) == 0 ? 0 : errno;
    unlink(tmp.c_str());
  }
  if (err != 0) return Fail<void>(error, err, "rename", target);
  SyncFolderOf(target);
  return {};
}

// The atomic write with the target's permission bits taken from `mode` when
// given, else kept from an existing target.
// Writes bytes into what is at `path` without replacing it.
Result<void, std::string> WriteInPlace(const std::string& path, std::string_view bytes, FsError* error) {
  const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return Fail<void>(error, errno, "open", path);
  int err = 0;
  const char* op = nullptr;
  if (!WriteAll(fd, bytes, &err)) op = "write";
  if (close(fd) != 0 && !op) err = errno, op = "close";
  if (op) return Fail<void>(error, err, op, path);
  return {};
}

Result<void, std::string> WriteAtomicWithMode(const std::string& path, std::string_view bytes,
                                              std::optional<mode_t> mode, FsError* error) {
  auto resolved = ResolveLinks(path, error);
  if (!resolved) return Failed<std::string>{resolved.Failure()};
  const std::string& target = resolved.Value();
  struct stat st;
  bool existed = stat(target.c_str(), &st) == 0;
  if (existed && S_ISDIR(st.st_mode)) return Fail<void>(error, EISDIR, "write", target);
  // A device, a pipe or a socket (an output sent to /dev/null, a FIFO a
  // reader waits on) takes the bytes where it is: a file renamed over it
  // would put a plain file in its place, for every program after, and for
  // good in /dev when the writer may write there.
  if (existed && !S_ISREG(st.st_mode)) return WriteInPlace(target, bytes, error);
  if (!mode && existed) mode = st.st_mode & 07777;
  auto tmp = WriteTemporary(target, bytes, mode ? *mode : 0666, mode.has_value(), error);
  if (!tmp) return Failed<std::string>{tmp.Failure()};
  return Publish(tmp.Value(), target, error);
}

}  // namespace

Result<std::string, std::string> ReadFileBytes(const std::string& path, FsError* error) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Fail<std::string>(error, errno, "open", path);
  struct stat st{};
  if (fstat(fd, &st) != 0) st = {};
  if (S_ISDIR(st.st_mode)) {
    close(fd);
    return Fail<std::string>(error, EISDIR, "read", path);
  }
  std::string data;
  int err = 0;
  bool ok = true;
  if (S_ISREG(st.st_mode) && st.st_size > 0) {
    // One read of the known size; a file that grows meanwhile is read to its end.
    const size_t size = static_cast<size_t>(st.st_size);
    data.resize(size);
    size_t got = 0;
    while (got < size) {
      ssize_t n = read(fd, data.data() + got, size - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        err = errno;
        ok = false;
        break;
      }
      if (n == 0) break;
      got += static_cast<size_t>(n);
    }
    data.resize(got);
    if (ok && got == size) ok = ReadToEnd(fd, data, &err);
  } else {
    ok = ReadToEnd(fd, data, &err);
  }
  close(fd);
  if (!ok) return Fail<std::string>(error, err, "read", path);
  return data;
}

namespace {
Result<int, std::string> OpenRegularFile(const std::string& path, size_t maxBytes, size_t& size, FsError* error);
}  // namespace

PieceReader::PieceReader(size_t pieceSize) : buffer_(pieceSize > 0 ? pieceSize : 1, '\0') {}

PieceReader::~PieceReader() {
  if (fd_ >= 0) close(fd_);
}

Result<void, std::string> PieceReader::Open(const std::string& path, FsError* error) {
  if (fd_ >= 0) close(fd_);
  path_ = path;
  size_t size = 0;
  auto opened = OpenRegularFile(path, SIZE_MAX, size, error);
  if (!opened) return Failed<std::string>{opened.Failure()};
  fd_ = opened.Value();
  return {};
}

Result<std::string_view, std::string> PieceReader::Next(FsError* error) {
  if (fd_ < 0) return Fail<std::string_view>(error, EBADF, "read", path_);
  for (;;) {
    const ssize_t n = read(fd_, buffer_.data(), buffer_.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Fail<std::string_view>(error, errno, "read", path_);
    return std::string_view(buffer_.data(), static_cast<size_t>(n));
  }
}

namespace {

Failed<std::string> Refuse(FsError* error, FsErrorKind kind, const std::string& path) {
  FsError e{kind, "read", path};
  if (error) *error = e;
  return Failed<std::string>{FsFailureText(e)};
}

// Opens a regular file of at most `maxBytes` bytes for reading; anything else
// is refused without being read. Gives the descriptor and the file's size.
Result<int, std::string> OpenRegularFile(const std::string& path, size_t maxBytes, size_t& size, FsError* error) {
  // Non-blocking, so that a FIFO without a writer is refused rather than
  // waited on; the flag is cleared again before a regular file is read.
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return Fail<int>(error, errno, "open", path);
  struct stat st{};
  if (fstat(fd, &st) != 0) {
    const int err = errno;
    close(fd);
    return Fail<int>(error, err, "read", path);
  }
  FsErrorKind refused = FsErrorKind::None;
  if (S_ISDIR(st.st_mode)) refused = FsErrorKind::IsADirectory;
  else if (!S_ISREG(st.st_mode)) refused = FsErrorKind::NotRegularFile;
  else if (static_cast<uint64_t>(st.st_size) > maxBytes) refused = FsErrorKind::TooLarge;
  if (refused != FsErrorKind::None) {
    close(fd);
    return Refuse(error, refused, path);
  }
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) (void)fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  size = static_cast<size_t>(st.st_size);
  return fd;
}

}  // namespace

Result<void, std::string> CheckRegularFile(const std::string& path, size_t maxBytes, FsError* error) {
  size_t size = 0;
  auto opened = OpenRegularFile(path, maxBytes, size, error);
  if (!opened) return Failed<std::string>{opened.Failure()};
  close(opened.Value());
  return {};
}

Result<std::string, std::string> ReadRegularFile(const std::string& path, size_t maxBytes, FsError* error) {
  size_t size = 0;
  auto opened = OpenRegularFile(path, maxBytes, size, error);
  if (!opened) return Failed<std::string>{opened.Failure()};
  const int fd = opened.Value();
  auto refuse = [&](FsErrorKind kind) {
    close(fd);
    return Result<std::string, std::string>(Refuse(error, kind, path));
  };
  // One byte past the limit is asked for, so a file that grew past it is told.
  const size_t want = maxBytes == SIZE_MAX ? maxBytes : maxBytes + 1;
  std::string data;
  // A large file's buffer is zeroed by resize() before read() fills it:
  // on huge pages that first touch takes one fault per 2 MB, not per 4 KB.
  data.reserve(size);
  AdviseHugePages(data.data(), data.capacity());
  data.resize(size);
  size_t got = 0;
  char buf[65536];
  for (;;) {
    char* into = got < data.size() ? data.data() + got : buf;
    const size_t room = got < data.size() ? data.size() - got : std::min(sizeof buf, want - got);
    if (room == 0) break;
    const ssize_t n = read(fd, into, room);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      close(fd);
      return Fail<std::string>(error, err, "read", path);
    }
    if (n == 0) break;
    if (into == buf) data.append(buf, static_cast<size_t>(n));
    got += static_cast<size_t>(n);
    if (got > maxBytes) return refuse(FsErrorKind::TooLarge);
  }
  close(fd);
  data.resize(got);
  return data;
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : base_(std::exchange(other.base_, nullptr)), size_(std::exchange(other.size_, 0)),
      span_(std::exchange(other.span_, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
  if (this != &other) {
    if (base_ != nullptr) (void)munmap(base_, span_);
    base_ = std::exchange(other.base_, nullptr);
    size_ = std::exchange(other.size_, 0);
    span_ = std::exchange(other.span_, 0);
  }
  return *this;
}

MappedFile::~MappedFile() {
  if (base_ != nullptr) (void)munmap(base_, span_);
}

Result<MappedFile, std::string> MapRegularFile(const std::string& path, size_t maxBytes, size_t mapFrom,
                                               FsError* error) {
  size_t size = 0;
  auto opened = OpenRegularFile(path, maxBytes, size, error);
  if (!opened) return Failed<std::string>{opened.Failure()};
  const int fd = opened.Value();
  MappedFile m;
  if (size == 0 || size < mapFrom) {
    close(fd);
    return m;
  }
  // The range is reserved a byte longer than the file, as zeroed memory of
  // its own, and the file mapped over its start: the NUL after the last byte
  // is then there even when the file ends on a page's end (past the file's
  // last page a file mapping has no memory behind it).
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  const size_t span = (size + 1 + page - 1) / page * page;
  // A file system that cannot map a file (some network and user-space
  // ones) leaves it to be read.
  void* base = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  const bool mapped =
      base != MAP_FAILED && mmap(base, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_FIXED, fd, 0) != MAP_FAILED;
  close(fd);
  if (!mapped) {
    if (base != MAP_FAILED) (void)munmap(base, span);
    return m;
  }
  m.base_ = base;
  m.size_ = size;
  m.span_ = span;
  return m;
}

Result<std::string, std::string> ReadFileHead(const std::string& path, size_t maxBytes, FsError* error) {
  // Only a file has a head to look at: a FIFO would be waited on and the
  // bytes read from it taken from its reader, a terminal's from its user.
  size_t size = 0;
  auto opened = OpenRegularFile(path, SIZE_MAX, size, error);
  if (!opened) return Failed<std::string>{opened.Failure()};
  const int fd = opened.Value();
  std::string data(maxBytes, '\0');
  size_t got = 0;
  while (got < maxBytes) {
    ssize_t n = read(fd, data.data() + got, maxBytes - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      close(fd);
      return Fail<std::string>(error, err, "read", path);
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  close(fd);
  data.resize(got);
  return data;
}

std::FILE* OpenStdioFile(const std::string& path, const char* mode) {
  return path.empty() || !mode ? nullptr : std::fopen(path.c_str(), mode);
}

Result<void, std::string> WriteAtomic(const std::string& path, std::string_view bytes, FsError* error) {
  return WriteAtomicWithMode(path, bytes, std::nullopt, error);
}

Result<void, std::string> WriteNewFile(const std::string& path, std::string_view bytes, unsigned mode,
                                       FsError* error) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode & 0777));
  if (fd < 0) return Fail<void>(error, errno, "open", path);
  int err = 0;
  const char* op = nullptr;
  if (fchmod(fd, static_cast<mode_t>(mode & 0777)) != 0) err = errno, op = "chmod";
  if (!op && !WriteAll(fd, bytes, &err)) op = "write";
  if (close(fd) != 0 && !op) err = errno, op = "close";
  if (op) {
    unlink(path.c_str());
    return Fail<void>(error, err, op, path);
  }
  return {};
}

// Seconds from 1 January of the year 1 to the Unix epoch.
static constexpr uint64_t kEpochOffsetSeconds = 62135596800ull;

bool IsSpecialFile(const std::string& path) {
  const FileFacts f = QueryFile(path);
  return f.exists && !f.isRegular && !f.isDirectory;
}

FileFacts QueryFile(const std::string& path, bool followLinks) {
  FileFacts f;
  struct stat st;
  int rc = followLinks ? stat(path.c_str(), &st) : lstat(path.c_str(), &st);
  if (rc != 0) return f;
  f.exists = true;
  f.isRegular = S_ISREG(st.st_mode);
  f.isDirectory = S_ISDIR(st.st_mode);
  f.isSymlink = S_ISLNK(st.st_mode);
  f.size = static_cast<uint64_t>(st.st_size);
  f.writeTicks = (static_cast<uint64_t>(st.st_mtim.tv_sec) + kEpochOffsetSeconds) * 10000000ull +
                 static_cast<uint64_t>(st.st_mtim.tv_nsec) / 100u;
  f.ownerUid = st.st_uid;
  f.mode = st.st_mode & 07777;
  f.device = static_cast<uint64_t>(st.st_dev);
  f.inode = static_cast<uint64_t>(st.st_ino);
  f.changeTicks = (static_cast<uint64_t>(st.st_ctim.tv_sec) + kEpochOffsetSeconds) * 10000000ull +
                  static_cast<uint64_t>(st.st_ctim.tv_nsec) / 100u;
  return f;
}

bool MayBeWrittenSince(uint64_t writeTicks, uint64_t sinceTicks) {
  constexpr uint64_t kTicksPerSecond = 10000000ull, kCoarsestStep = 2 * kTicksPerSecond;
  if (writeTicks % kTicksPerSecond != 0) return writeTicks >= sinceTicks;
  return writeTicks + kCoarsestStep > sinceTicks;
}

bool IsBelowFolder(const std::string& path, const std::string& folder) {
  if (folder.empty() || path.empty()) return false;
  auto relative = RelativePath(ResolvedPath(folder), ResolvedPath(path));
  if (!relative) return false;
  const std::string& r = relative.Value();
  return r != "." && r != ".." && r.rfind("../", 0) != 0;
}

std::string ResolvedPath(const std::string& path) {
  if (path.empty()) return path;
  const std::string absolute = path[0] == '/' ? path : CurrentDirectory() + "/" + path;
  // The longest part that exists is resolved by the system; the rest is appended as written.
  std::string head = absolute, tail;
  for (;;) {
    if (char* real = realpath(head.c_str(), nullptr)) {
      std::string out = real;
      std::free(real);
      if (!tail.empty()) out += "/" + tail;
      return NormalisePath(out);
    }
    const size_t slash = head.rfind('/');
    if (slash == std::string::npos || head == "/") return NormalisePath(absolute);
    tail = head.substr(slash + 1) + (tail.empty() ? "" : "/" + tail);
    head = slash == 0 ? "/" : head.substr(0, slash);
  }
}

bool PathExists(const std::string& path) { return QueryFile(path).exists; }
bool IsRegularFile(const std::string& path) { return QueryFile(path).isRegular; }
bool IsDirectory(const std::string& path) { return QueryFile(path).isDirectory; }

Result<void, std::string> CreateDirAll(const std::string& path, FsError* error) {
  if (path.empty()) return Fail<void>(error, EINVAL, "mkdir", path);
  if (IsDirectory(path)) return {};
  size_t slash = path.find_last_not_of('/');
  slash = slash == std::string::npos ? std::string::npos : path.rfind('/', slash);
  if (slash != std::string::npos && slash > 0) {
    auto parent = CreateDirAll(path.substr(0, slash), error);
    if (!parent) return parent;
  }
  if (mkdir(path.c_str(), 0777) != 0 && !(errno == EEXIST && IsDirectory(path)))
    return Fail<void>(error, errno, "mkdir", path);
  return {};
}

Result<void, std::string> CreateNewPrivateDir(const std::string& path, FsError* error) {
  if (path.empty()) return Fail<void>(error, EINVAL, "mkdir", path);
  if (mkdir(path.c_str(), 0700) != 0) return Fail<void>(error, errno, "mkdir", path);
  return {};
}

Result<std::vector<DirEntry>, std::string> ListDirectory(const std::string& path, FsError* error) {
  DIR* d = opendir(path.c_str());
  if (!d) return Fail<std::vector<DirEntry>>(error, errno, "opendir", path);
  std::vector<DirEntry> out;
  while (dirent* e = readdir(d)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    DirEntry entry;
    entry.name = e->d_name;
    const unsigned char type = e->d_type;
    if (type == DT_LNK || type == DT_UNKNOWN) {
      // Only links and file systems that give no type cost a stat.
      const std::string full = path + "/" + entry.name;
      struct stat st;
      if (lstat(full.c_str(), &st) == 0) entry.isLink = S_ISLNK(st.st_mode);
      if (stat(full.c_str(), &st) == 0) {
        entry.isFile = S_ISREG(st.st_mode);
        entry.isDirectory = S_ISDIR(st.st_mode);
      }
    } else {
      entry.isFile = type == DT_REG;
      entry.isDirectory = type == DT_DIR;
    }
    out.push_back(std::move(entry));
  }
  closedir(d);
  return out;
}

Result<void, std::string> RemoveFile(const std::string& path, FsError* error) {
  if (unlink(path.c_str()) != 0) return Fail<void>(error, errno, "unlink", path);
  return {};
}

Result<void, std::string> RemoveTree(const std::string& path, FsError* error) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return {};
    return Fail<void>(error, errno, "lstat", path);
  }
  if (!S_ISDIR(st.st_mode)) return RemoveFile(path, error);
  auto entries = ListDirectory(path, error);
  if (!entries) return Failed<std::string>{entries.Failure()};
  for (const DirEntry& e : entries.Value()) {
    // A link is removed itself, never what it points at.
    auto removed = RemoveTree(JoinPath(path, e.name), error);
    if (!removed) return removed;
  }
  if (rmdir(path.c_str()) != 0) return Fail<void>(error, errno, "rmdir", path);
  return {};
}

Result<void, std::string> RenamePath(const std::string& from, const std::string& to, FsError* error) {
  if (rename(from.c_str(), to.c_str()) != 0) return Fail<void>(error, errno, "rename", to);
  return {};
}

Result<void, std::string> CopyFile(const std::string& from, const std::string& to, CopyExisting existing,
                                   FsError* error) {
  auto data = ReadRegularFile(from, SIZE_MAX, error);
  if (!data) return Failed<std::string>{data.Failure()};
  if (existing == CopyExisting::Replace) {
    struct stat st;
    std::optional<mode_t> mode;
    if (stat(from.c_str(), &st) == 0) mode = st.st_mode & 07777;
    return WriteAtomicWithMode(to, data.Value(), mode, error);
  }
  struct stat st;
  if (lstat(to.c_str(), &st) == 0) return Fail<void>(error, EEXIST, "open", to);
  auto tmp = WriteTemporary(to, data.Value(), 0666, false, error);
  if (!tmp) return Failed<std::string>{tmp.Failure()};
  return PublishNoReplace(tmp.Value(), to, error);
}

Result<void, std::string> LinkOrCopyFile(const std::string& from, const std::string& to, FsError* error) {
  (void)unlink(to.c_str());
  if (link(from.c_str(), to.c_str()) == 0) return {};
  const int err = errno;
  if (err != EXDEV && err != EPERM && err != ENOTSUP && err != EMLINK) return Fail<void>(error, err, "link", from);
  return CopyFile(from, to, CopyExisting::Replace, error);
}

Result<void, std::string> SetFileMode(const std::string& path, unsigned mode, FsError* error) {
  if (chmod(path.c_str(), static_cast<mode_t>(mode)) != 0) return Fail<void>(error, errno, "chmod", path);
  return {};
}

namespace {

// Why the user may not write the file at `path` itself, 0 when they may.
// A file on a read-only medium is told apart from one the user lacks the
// right to: no right of anyone's would let it be written.
int ExistingFileWriteError(const std::string& path) {
  if (access(path.c_str(), W_OK) == 0) return 0;
  const int err = errno;
  // A dangling link or a missing file is a new file, which the write makes.
  struct stat st;
  if (err == ENOENT && stat(path.c_str(), &st) != 0) return 0;
  return err == EROFS ? EROFS : EACCES;
}

}  // namespace

bool MayWriteExistingFile(const std::string& path) { return ExistingFileWriteError(path) == 0; }

namespace {

void (*g_inPlaceSaveProbe)(const char* step) = nullptr;

void ProbeInPlaceSave(const char* step) {
  if (g_inPlaceSaveProbe) g_inPlaceSaveProbe(step);
}

// Writes `bytes` over the file `fd` is open on, from its start, and cuts it
// to their length; flushed to disk before it is closed.
Result<void, std::string> WriteOpenFileInPlace(int fd, const std::string& path, std::string_view bytes,
                                               FsError* error) {
  int err = 0;
  const char* op = nullptr;
  if (lseek(fd, 0, SEEK_SET) != 0) err = errno, op = "seek";
  if (!op) ProbeInPlaceSave("write");
  if (!op && !WriteAll(fd, bytes, &err)) op = "write";
  if (!op) ProbeInPlaceSave("truncate");
  if (!op && ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) err = errno, op = "truncate";
  if (!op) ProbeInPlaceSave("sync");
  if (!op && fsync(fd) != 0 && errno != EINVAL && errno != EROFS) err = errno, op = "fsync";
  if (close(fd) != 0 && !op) err = errno, op = "close";
  if (op) return Fail<void>(error, err, op, path);
  return {};
}

// "<device>-<inode>" in `backupDir`: the file's identity, which every link
// to it shares and an in-place write keeps.
std::string BackupNameFor(uint64_t device, uint64_t inode, const std::string& backupDir) {
  return JoinPath(backupDir, std::to_string(device) + "-" + std::to_string(inode));
}

// Where an in-place save notes the text it writes, beside its backup.
std::string SaveBackupNotePath(const std::string& backup) { return backup + ".new"; }

// Makes the backup folder (and its parents) when missing; false when it
// can't be had as this user's private folder: a file in its place, a parent
// the user may not write, a folder of someone else's.
bool PrepareBackupDir(const std::string& backupDir) {
  const std::string parent = ParentDir(backupDir);
  if (!IsDirectory(parent) && !CreateDirAll(parent).Ok()) return false;
  return EnsurePrivateDir(backupDir).Ok();
}

// Writes the old bytes of an in-place save to their backup under its fixed
// name (in a folder PrepareBackupDir made ready), flushed to disk with the
// folder's entry, before the target is touched.
Result<void, std::string> WriteSaveBackup(const std::string& backup, std::string_view old, FsError* error) {
  auto tmp = WriteTemporary(backup, old, 0600, true, error);
  if (!tmp) return Failed<std::string>{tmp.Failure()};
  if (rename(tmp.Value().c_str(), backup.c_str()) != 0) {
    const int err = errno;
    unlink(tmp.Value().c_str());
    return Fail<void>(error, err, "rename", backup);
  }
  SyncFolderOf(backup);
  return {};
}

// The in-place write of SaveFile. Until the new bytes are whole on disk the
// old ones stay in the backup, where the next open of the file finds them
// (SaveBackupPath). A write that fails part-way (a full disk, a limit on
// file sizes) puts the old bytes back, which need no more room than the
// file already had, so a failed save leaves the file as it was.
Result<void, std::string> SaveInPlace(const std::string& target, std::string_view bytes, const std::string& backupDir,
                                      FsError* error) {
  const int fd = open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return Fail<void>(error, errno, "open", target);
  // The old bytes are read from the file this save opened, so they are the
  // very text that the write below replaces.
  std::string old;
  int readErr = 0;
  if (!ReadToEnd(fd, old, &readErr)) {
    close(fd);
    return Fail<void>(error, readErr, "read", target);
  }
  std::string backup;
  // The backup folder lives in the user's cache: a cache that can't be used
  // must not stop the user's file from being saved, so the write then goes
  // ahead without a copy. A copy that fails in a usable folder (a full disk)
  // still stops it, before the file is touched.
  if (!backupDir.empty() && PrepareBackupDir(backupDir)) {
    struct stat st;
    if (fstat(fd, &st) != 0) {
      const int err = errno;
      close(fd);
      return Fail<void>(error, err, "stat", target);
    }
    backup = BackupNameFor(static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), backupDir);
    ProbeInPlaceSave("backup");
    // The text being written goes beside the old one, so that where the
    // file system does not tell when a file was made, the next open can
    // still tell this file, torn by the write, from a new file that took
    // its identity after it was deleted.
    auto kept = WriteSaveBackup(SaveBackupNotePath(backup), bytes, error);
    if (kept) kept = WriteSaveBackup(backup, old, error);
    if (!kept) {
      close(fd);
      return kept;
    }
  }
  auto written = WriteOpenFileInPlace(fd, target, bytes, error);
  if (!written) {
    // Put back, the file needs no backup; where that fails too, the backup
    // is left for the next open to offer.
    const int again = open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (again >= 0 && WriteOpenFileInPlace(again, target, old, nullptr) && !backup.empty()) RemoveSaveBackup(backup);
    return written;
  }
  if (!backup.empty()) {
    ProbeInPlaceSave("drop");
    RemoveSaveBackup(backup);
  }
  return written;
}

// Opens the folder `dir` without following a link and checks that it is
// this user's; `narrow` makes one open to others 0700, else such a folder
// is refused. Gives the open descriptor.
Result<int, std::string> OpenPrivateDir(const std::string& dir, bool narrow, FsError* error) {
  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return Fail<int>(error, errno == ELOOP ? ENOTDIR : errno, "open", dir);
  struct stat st;
  int err = 0;
  if (fstat(fd, &st) != 0) err = errno;
  else if (st.st_uid != geteuid()) err = EACCES;
  else if ((st.st_mode & 077) != 0 && (!narrow || fchmod(fd, 0700) != 0)) err = EACCES;
  if (err != 0) {
    close(fd);
    return Fail<int>(error, err, "open", dir);
  }
  return fd;
}

}  // namespace

void SetInPlaceSaveProbe(void (*probe)(const char* step)) { g_inPlaceSaveProbe = probe; }

std::string SaveBackupPath(const std::string& path, const std::string& backupDir) {
  if (backupDir.empty()) return {};
  auto target = ResolveLinks(path, nullptr);
  if (!target) return {};
  const FileFacts f = QueryFile(target.Value());
  if (!f.isRegular) return {};
  return BackupNameFor(f.device, f.inode, backupDir);
}

void RemoveSaveBackup(const std::string& backup) {
  unlink(backup.c_str());
  unlink(SaveBackupNotePath(backup).c_str());
}

bool MayBeTornSave(std::string_view now, std::string_view old, std::string_view written) {
  if (now.size() > std::max(old.size(), written.size())) return false;
  for (size_t i = 0; i < now.size(); ++i) {
    const char c = now[i];
    // Blocks not yet written may read as zeros after a power loss.
    if (c != 0 && !(i < written.size() && c == written[i]) && !(i < old.size() && c == old[i])) return false;
  }
  return true;
}

bool BackupIsForAnotherFile(const std::string& path, const std::string& backup, std::string_view old,
                            std::string_view now) {
  struct statx file {}, kept {};
  if (statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME, &file) == 0 && (file.stx_mask & STATX_BTIME)) {
    if (statx(AT_FDCWD, backup.c_str(), AT_SYMLINK_NOFOLLOW, STATX_MTIME, &kept) != 0 ||
        !(kept.stx_mask & STATX_MTIME))
      return false;
    const auto made = std::make_pair(file.stx_btime.tv_sec, file.stx_btime.tv_nsec);
    const auto written = std::make_pair(kept.stx_mtime.tv_sec, kept.stx_mtime.tv_nsec);
    return made > written;
  }
  // No birth time (FAT, ext4 with small inodes, some network file systems):
  // the file the save was writing holds the old and the new text and
  // nothing else. A backup without its note (an older one) is offered.
  auto written = ReadPrivateFile(ParentDir(backup), LastName(SaveBackupNotePath(backup)));
  return written && !MayBeTornSave(now, old, written.Value());
}

namespace {

// Whether a new file put in the place of `target` (whose facts are `st`)
// would have its owner and group: it is this user's, with the group of the
// folder when the folder hands its group on, else this user's group.
bool NewFileKeepsOwner(const std::string& target, const struct stat& st) {
  if (st.st_uid != geteuid()) return false;
  struct stat folder;
  const std::string dir = ParentDir(target);
  if (stat(dir.empty() ? "." : dir.c_str(), &folder) != 0) return false;
  const gid_t group = (folder.st_mode & S_ISGID) ? folder.st_gid : getegid();
  return st.st_gid == group;
}

}  // namespace

Result<void, std::string> SaveFile(const std::string& path, std::string_view bytes, const std::string& backupDir,
                                   FsError* error) {
  if (const int refused = ExistingFileWriteError(path)) return Fail<void>(error, refused, "open", path);
  auto resolved = ResolveLinks(path, error);
  if (!resolved) return Failed<std::string>{resolved.Failure()};
  const std::string& target = resolved.Value();
  struct stat st;
  const bool regular = stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  if (regular && (st.st_nlink > 1 || !NewFileKeepsOwner(target, st)))
    return SaveInPlace(target, bytes, backupDir, error);
  // A backup an interrupted in-place save left is the file's old text; a
  // whole save of the new one makes it stale, and the new file's identity
  // would no longer find it.
  const std::string leftover = regular ? SaveBackupPath(target, backupDir) : std::string();
  FsError atomic;
  auto r = WriteAtomic(target, bytes, &atomic);
  if (r) {
    if (!leftover.empty()) RemoveSaveBackup(leftover);
    return r;
  }
  // The folder refused the temporary file or its rename; the file itself
  // may still be written.
  if (regular && atomic.kind == FsErrorKind::AccessDenied) return SaveInPlace(target, bytes, backupDir, error);
  if (error) *error = atomic;
  return r;
}

Result<void, std::string> EnsurePrivateDir(const std::string& path, FsError* error) {
  if (path.empty()) return Fail<void>(error, EINVAL, "mkdir", path);
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return Fail<void>(error, errno, "mkdir", path);
  auto fd = OpenPrivateDir(path, true, error);
  if (!fd) return Failed<std::string>{fd.Failure()};
  close(fd.Value());
  return {};
}

Result<void, std::string> WritePrivateFile(const std::string& dir, const std::string& name, std::string_view bytes,
                                           FsError* error) {
  const std::string path = JoinPath(dir, name);
  auto opened = OpenPrivateDir(dir, false, error);
  if (!opened) return Failed<std::string>{opened.Failure()};
  const int dfd = opened.Value();
  std::string tmp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    tmp = LastName(TemporaryNameBeside(path));
    fd = openat(dfd, tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) break;
  }
  int err = fd < 0 ? errno : 0;
  const char* op = fd < 0 ? "open" : nullptr;
  if (!op && !WriteAll(fd, bytes, &err)) op = "write";
  if (fd >= 0 && close(fd) != 0 && !op) err = errno, op = "close";
  if (!op && renameat(dfd, tmp.c_str(), dfd, name.c_str()) != 0) err = errno, op = "rename";
  if (op && fd >= 0) unlinkat(dfd, tmp.c_str(), 0);
  close(dfd);
  if (op) return Fail<void>(error, err, op, path);
  return {};
}

Result<std::string, std::string> ReadPrivateFile(const std::string& dir, const std::string& name, FsError* error) {
  const std::string path = JoinPath(dir, name);
  auto opened = OpenPrivateDir(dir, false, error);
  if (!opened) return Failed<std::string>{opened.Failure()};
  const int dfd = opened.Value();
  const int fd = openat(dfd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  const int openErr = errno;
  close(dfd);
  if (fd < 0) return Fail<std::string>(error, openErr == ELOOP ? EACCES : openErr, "open", path);
  struct stat st;
  int err = 0;
  if (fstat(fd, &st) != 0) err = errno;
  else if (!S_ISREG(st.st_mode)) err = EINVAL;
  else if (st.st_uid != geteuid()) err = EACCES;
  std::string data;
  if (err == 0 && !ReadToEnd(fd, data, &err)) err = err ? err : EIO;
  close(fd);
  if (err != 0) return Fail<std::string>(error, err, "read", path);
  return data;
}

bool CanWriteFile(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return false;
    // A pipe, a device or a socket takes the bytes where it is, and is
    // never opened to ask: opening a FIFO waits for its reader, and closing
    // it again would hand that reader an end of file before any byte.
    if (!S_ISREG(st.st_mode)) return access(path.c_str(), W_OK) == 0;
    int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    close(fd);
  }
  // The file is replaced by a rename, so the folder must take new files.
  std::string probe = TemporaryNameBeside(path);
  int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  close(fd);
  unlink(probe.c_str());
  return true;
}

}  // namespace vx
