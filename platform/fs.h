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
