// File-system services: whole-file reads, the atomic write every document,
// setting and cache goes through, and the failure kinds users see.
// Paths are native UTF-8 byte strings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace vx {

// The kinds of file-system failure; the number is stable and shown nowhere.
enum class FsErrorKind : int {
  None = 0, NotFound, AccessDenied, AlreadyExists, NotADirectory, IsADirectory,
  DirectoryNotEmpty, InvalidPath, NameTooLong, TooManySymlinks, NoSpace, ReadOnly,
  InUse, CrossDevice, Interrupted, Unsupported, Unknown, Closed, UnexpectedEnd,
  NotSeekable, InvalidData, TooLarge, WouldBlock, TooManyLinks, BrokenPipe,
  InvalidArgument, TimedOut, ConnectionReset,
};

// The user-visible text of a failure kind ("no such file or directory", ...).
std::string_view FsErrorText(FsErrorKind kind);
// The kind an errno value stands for.
FsErrorKind FsErrorFromErrno(int err);

// A failed file-system operation: its kind, the operation's name and the path.
struct FsError {
  FsErrorKind kind = FsErrorKind::None;
  std::string op;
  std::string path;
};

// "<last name of path>: <kind text>", the form failure texts about a file take.
std::string FsFailureText(const FsError& e);

// Whole file as bytes. The failure text is FsFailureText of the error.
Result<std::string, std::string> ReadFileBytes(const std::string& path, FsError* error = nullptr);

// Writes bytes to a temporary "<target>.tmp" beside the target and renames it
// over the target, so a reader sees the old file or the new one, never a
// partial one. A symbolic link is written through to the file it names, and an
// existing target keeps its permission bits.
Result<void, std::string> WriteAtomic(const std::string& path, std::string_view bytes, FsError* error = nullptr);

bool PathExists(const std::string& path);
bool IsRegularFile(const std::string& path);
bool IsDirectory(const std::string& path);
// Creates a folder and its missing parents; an existing folder is success.
Result<void, std::string> CreateDirAll(const std::string& path, FsError* error = nullptr);

}  // namespace vx

namespace vx {

// One entry of a folder listing.
struct DirEntry {
  std::string name;
  bool isFile = false;       // a regular file (after following a symbolic link)
  bool isDirectory = false;  // a folder (after following a symbolic link)
};

// The entries of a folder, without "." and "..", in the system's order.
Result<std::vector<DirEntry>, std::string> ListDirectory(const std::string& path, FsError* error = nullptr);
// Deletes a file (not a folder).
Result<void, std::string> RemoveFile(const std::string& path, FsError* error = nullptr);
// Copies a file; an existing destination is not replaced (failure "already exists").
Result<void, std::string> CopyFileNoReplace(const std::string& from, const std::string& to, FsError* error = nullptr);
// At most `maxBytes` from the start of a file.
Result<std::string, std::string> ReadFileHead(const std::string& path, size_t maxBytes, FsError* error = nullptr);
// Sets a file's permission bits.
Result<void, std::string> SetFileMode(const std::string& path, unsigned mode, FsError* error = nullptr);

}  // namespace vx
