#include "platform/fs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <thread>
#include <chrono>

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
};

std::string LastName(const std::string& path) {
  size_t end = path.size();
  while (end > 1 && path[end - 1] == '/') --end;
  size_t slash = path.rfind('/', end - 1);
  if (slash == std::string::npos || end == 0) return path.substr(0, end);
  return path.substr(slash + 1, end - slash - 1);
}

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

Result<std::string, std::string> ReadFileBytes(const std::string& path, FsError* error) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Fail<std::string>(error, errno, "open", path);
  struct stat st;
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    close(fd);
    return Fail<std::string>(error, EISDIR, "read", path);
  }
  std::string data;
  if (st.st_size > 0) data.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      close(fd);
      return Fail<std::string>(error, err, "read", path);
    }
    if (n == 0) break;
    data.append(buf, static_cast<size_t>(n));
  }
  close(fd);
  return data;
}

Result<void, std::string> WriteAtomic(const std::string& path, std::string_view bytes, FsError* error) {
  auto resolved = ResolveLinks(path, error);
  if (!resolved) return Failed<std::string>{resolved.Failure()};
  const std::string target = resolved.Value();
  const std::string tmp = target + ".tmp";

  mode_t mode = 0666;
  struct stat st;
  bool existed = stat(target.c_str(), &st) == 0;
  if (existed) {
    if (S_ISDIR(st.st_mode)) return Fail<void>(error, EISDIR, "write", target);
    mode = st.st_mode & 07777;
  }

  int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, existed ? (mode & 0777) : 0666);
  if (fd < 0) return Fail<void>(error, errno, "open", target);
  // The umask applied to open(); an existing file's bits are restored exactly.
  if (existed) (void)fchmod(fd, mode);
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      close(fd);
      unlink(tmp.c_str());
      return Fail<void>(error, err, "write", target);
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (fsync(fd) != 0 && errno != EINVAL && errno != EROFS) {
    int err = errno;
    close(fd);
    unlink(tmp.c_str());
    return Fail<void>(error, err, "fsync", target);
  }
  if (close(fd) != 0) {
    int err = errno;
    unlink(tmp.c_str());
    return Fail<void>(error, err, "close", target);
  }
  // A file briefly held busy by another process is retried a few times.
  for (int attempt = 0;; ++attempt) {
    if (rename(tmp.c_str(), target.c_str()) == 0) return {};
    int err = errno;
    if ((err == EBUSY || err == ETXTBSY) && attempt < 9) {
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
      continue;
    }
    unlink(tmp.c_str());
    return Fail<void>(error, err, "rename", target);
  }
}

bool PathExists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsDirectory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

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

}  // namespace vx

#include <dirent.h>

namespace vx {

Result<std::vector<DirEntry>, std::string> ListDirectory(const std::string& path, FsError* error) {
  DIR* d = opendir(path.c_str());
  if (!d) return Fail<std::vector<DirEntry>>(error, errno, "opendir", path);
  std::vector<DirEntry> out;
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    DirEntry entry;
    entry.name = name;
    struct stat st;
    if (stat((path + "/" + name).c_str(), &st) == 0) {
      entry.isFile = S_ISREG(st.st_mode);
      entry.isDirectory = S_ISDIR(st.st_mode);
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

Result<void, std::string> CopyFileNoReplace(const std::string& from, const std::string& to, FsError* error) {
  auto data = ReadFileBytes(from, error);
  if (!data) return Failed<std::string>{data.Failure()};
  int fd = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return Fail<void>(error, errno, "open", to);
  const std::string& bytes = data.Value();
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      close(fd);
      unlink(to.c_str());
      return Fail<void>(error, err, "write", to);
    }
    done += static_cast<size_t>(n);
  }
  if (close(fd) != 0) {
    int err = errno;
    unlink(to.c_str());
    return Fail<void>(error, err, "close", to);
  }
  return {};
}

Result<std::string, std::string> ReadFileHead(const std::string& path, size_t maxBytes, FsError* error) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Fail<std::string>(error, errno, "open", path);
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

Result<void, std::string> SetFileMode(const std::string& path, unsigned mode, FsError* error) {
  if (chmod(path.c_str(), static_cast<mode_t>(mode)) != 0) return Fail<void>(error, errno, "chmod", path);
  return {};
}

}  // namespace vx
