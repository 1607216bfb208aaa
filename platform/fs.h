// File-system services: whole-file reads, the atomic write every document,
// setting, cache and generated file goes through, file facts, folder
// listings, removal and copying, and the failure kinds users see.
// Paths are native UTF-8 byte strings.
#pragma once

#include <cstdint>
#include <cstdio>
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
  InvalidArgument, TimedOut, ConnectionReset, NotRegularFile,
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

// Whole file as bytes; a regular file is read at its known size. The failure
// text is FsFailureText of the error.
Result<std::string, std::string> ReadFileBytes(const std::string& path, FsError* error = nullptr);
// A whole regular file of at most `maxBytes` bytes. Anything else fails
// without being read: a device, a pipe or a socket (NotRegularFile; opening
// one does not wait for a writer), and a file longer than `maxBytes`, or one
// that grows past it while it is read (TooLarge). For inputs that are not
// the caller's to trust, such as the sources a compiler is told to include.
Result<std::string, std::string> ReadRegularFile(const std::string& path, size_t maxBytes, FsError* error = nullptr);
// Whether ReadRegularFile would read `path`, for a reader that opens the
// file itself: it is opened as ReadRegularFile opens it and closed again.
Result<void, std::string> CheckRegularFile(const std::string& path, size_t maxBytes, FsError* error = nullptr);
// A regular file's bytes mapped into memory rather than read: nothing is
// copied and the pages come from the file system's cache. The mapping is
// private, so a byte written through data() changes this process's view
// alone, never the file. A NUL byte follows the last one. Only for a process
// of its own that reads a large file once: the file shrinking while it is
// mapped makes a read past its new end fault.
class MappedFile {
 public:
  MappedFile() = default;
  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&& other) noexcept;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile();
  char* data() const { return static_cast<char*>(base_); }
  size_t size() const { return size_; }
  bool empty() const { return base_ == nullptr; }

 private:
  friend Result<MappedFile, std::string> MapRegularFile(const std::string& path, size_t maxBytes, size_t mapFrom,
                                                        FsError* error);
  void* base_ = nullptr;
  size_t size_ = 0;
  size_t span_ = 0;  // bytes of address space, the NUL's page included
};
// The file ReadRegularFile would read, on the same terms, mapped instead.
// A file shorter than `mapFrom` bytes (mapping costs more than reading a
// small one), or one its file system cannot map, is left for the caller to
// read: an empty mapping, not a failure.
Result<MappedFile, std::string> MapRegularFile(const std::string& path, size_t maxBytes, size_t mapFrom,
                                               FsError* error = nullptr);
// A file read from its start to its end in pieces, through one buffer used
// again for every piece: reading a large file costs the memory of a piece,
// not that of a copy of the whole file (nor the page faults of the fresh
// memory such a copy needs). A file that grows meanwhile is read to its end.
class PieceReader {
 public:
  explicit PieceReader(size_t pieceSize = 65536);
  PieceReader(const PieceReader&) = delete;
  PieceReader& operator=(const PieceReader&) = delete;
  ~PieceReader();
  // Opens a regular file; anything else is refused as ReadRegularFile
  // refuses it, a FIFO without a writer included, without waiting.
  Result<void, std::string> Open(const std::string& path, FsError* error = nullptr);
  // The next bytes of the file, at most a piece of them, valid until the
  // next call; empty at the end of the file.
  Result<std::string_view, std::string> Next(FsError* error = nullptr);

 private:
  int fd_ = -1;
  std::string path_;
  std::string buffer_;
};
// At most `maxBytes` from the start of a regular file; anything else (a
// pipe, a device) is refused with NotRegularFile, never opened for reading.
Result<std::string, std::string> ReadFileHead(const std::string& path, size_t maxBytes, FsError* error = nullptr);

// A C stream on the file at `path` with fopen's `mode` ("rb", "wb", "wxb"
// ...), for files read or written piece by piece; nullptr when it can't be
// opened. Paths are UTF-8 like every other path here.
std::FILE* OpenStdioFile(const std::string& path, const char* mode);

// Writes bytes to a new temporary file beside the target, named
// "<target>.<process id>.<counter>.tmp" and created exclusively, so no other
// file (a user's own "<target>.tmp" included) is ever overwritten and two
// writers never share one; flushes it to disk and renames it over the
// target, so a reader sees the old file or the new one, never a partial or
// mixed one. A symbolic link is written through to the file it names, and an
// existing target keeps its permission bits. On failure the target is
// unchanged and the temporary file removed.
Result<void, std::string> WriteAtomic(const std::string& path, std::string_view bytes, FsError* error = nullptr);
// Creates `path`, which must not exist yet, holding `bytes`, with exactly
// the permission bits `mode`, and does not flush it to disk: for a
// short-lived file that another process reads at once and that need not
// survive a crash of the machine, where WriteAtomic's two flushes can cost
// a loaded disk a good part of a second. On failure no file is left.
Result<void, std::string> WriteNewFile(const std::string& path, std::string_view bytes, unsigned mode,
                                       FsError* error = nullptr);

// What the file system says about one path (without following a final link
// unless `followLinks`).
struct FileFacts {
  bool exists = false;
  bool isRegular = false;
  bool isDirectory = false;
  bool isSymlink = false;
  uint64_t size = 0;
  // Last write time in 100-nanosecond ticks since 1 January of the year 1.
  uint64_t writeTicks = 0;
  uint32_t ownerUid = 0;
  uint32_t mode = 0;  // permission bits
  uint64_t device = 0;  // with `inode`, the identity of the file itself
  uint64_t inode = 0;
  // Last change of the file's bytes or facts, in the same ticks. The system
  // sets it on every write, and no program can set it back as it can the
  // write time.
  uint64_t changeTicks = 0;
};
FileFacts QueryFile(const std::string& path, bool followLinks = true);
// Whether something other than a file or a folder is at `path` (links
// followed): a pipe, a device or a socket, which takes bytes where it is.
bool IsSpecialFile(const std::string& path);
// Whether a file whose last write time reads `writeTicks` may have been
// written at `sinceTicks` or later. Some file systems keep times in whole
// steps (two seconds on FAT, one on ext4 with small inodes): a time with no
// fraction of a second may be one cut down to its step, so a write up to a
// step after it reads as it.
bool MayBeWrittenSince(uint64_t writeTicks, uint64_t sinceTicks);
// Shorthands of QueryFile (links followed).
bool PathExists(const std::string& path);
bool IsRegularFile(const std::string& path);
bool IsDirectory(const std::string& path);

// The path made absolute (against the current folder), with symbolic links
// resolved as far as it exists and the rest made normal; the path itself
// when it is empty.
std::string ResolvedPath(const std::string& path);
// The path lies below the folder (not the folder itself), both resolved, so
// neither ".." nor a link leads out; false for an empty folder.
bool IsBelowFolder(const std::string& path, const std::string& folder);

// Creates a folder and its missing parents; an existing folder is success.
Result<void, std::string> CreateDirAll(const std::string& path, FsError* error = nullptr);
// Creates one new folder that only this user may enter; fails when anything
// already has that name, so a folder made in a shared place is never one
// that another user prepared.
Result<void, std::string> CreateNewPrivateDir(const std::string& path, FsError* error = nullptr);

// One entry of a folder listing.
struct DirEntry {
  std::string name;
  bool isFile = false;       // a regular file (after following a symbolic link)
  bool isDirectory = false;  // a folder (after following a symbolic link)
  bool isLink = false;       // the entry itself is a symbolic link
};
// The entries of a folder, without "." and "..", in the system's order.
Result<std::vector<DirEntry>, std::string> ListDirectory(const std::string& path, FsError* error = nullptr);

// Deletes a file or a symbolic link (not a folder).
Result<void, std::string> RemoveFile(const std::string& path, FsError* error = nullptr);
// Deletes a file, or a folder with everything below it; symbolic links are
// removed, not followed. A path that does not exist is no failure.
Result<void, std::string> RemoveTree(const std::string& path, FsError* error = nullptr);
// Renames over an existing target.
Result<void, std::string> RenamePath(const std::string& from, const std::string& to, FsError* error = nullptr);

enum class CopyExisting {
  Keep,     // an existing destination is not replaced (failure "already exists")
  Replace,  // the destination is replaced atomically and takes the source's permission bits
};
// Copies a file's bytes through a temporary file, so the destination is
// never seen half written. The source must be a regular file (read as
// ReadRegularFile reads it: a pipe or a device is refused, not waited on).
Result<void, std::string> CopyFile(const std::string& from, const std::string& to, CopyExisting existing,
                                   FsError* error = nullptr);
// Makes `to` a second name of the file `from` (a hard link), or a copy of
// it where no link can be made (another file system, a file system without
// links); an existing `to` is replaced. What holds a file that another
// process may remove: the file lives on under the new name.
Result<void, std::string> LinkOrCopyFile(const std::string& from, const std::string& to, FsError* error = nullptr);
// Sets a file's permission bits.
Result<void, std::string> SetFileMode(const std::string& path, unsigned mode, FsError* error = nullptr);
// Whether a file can be opened for writing at `path` (an existing file is not
// changed; a missing one is probed by creating and removing a temporary file
// beside it; a pipe or device is asked for its permission, never opened).
bool CanWriteFile(const std::string& path);
// Whether the user may write the file at `path` itself (links followed): true
// when nothing is there yet. The atomic write replaces a file by renaming
// over it, which a writable folder allows even for a file the user may not
// write; a save of a user's document asks this first.
bool MayWriteExistingFile(const std::string& path);

// Saves a file the user edits (a document, a generated half) as the editor
// saves it. A file the user may not write (MayWriteExistingFile) is refused
// with AccessDenied, or ReadOnly when it lies on a read-only medium, and left
// as it is. Otherwise the bytes go in with
// WriteAtomic, except where replacing the file would lose something: a
// file with more than one hard link is written in place, so every name
// keeps seeing the new text; a file whose owner or group a new file would
// not have (another user's, a group's shared file) is written in place, so
// it stays theirs; and a file in a folder the user may not write,
// where no temporary file can be made or renamed, is written in place too.
// Before an in-place write the old bytes are copied into `backupDir` (made
// private when missing) under SaveBackupPath and flushed to disk; where that
// copy can't be written the file is not touched and the save fails, but a
// `backupDir` that can't be made or used as the user's private folder only
// means the write keeps no copy. The copy is
// removed once the new bytes are whole, so one still there at the next open
// holds the text a save that did not end replaced. An in-place write that
// fails part-way (no room left) puts the old bytes back before it reports
// the failure. With `backupDir` "" the in-place write keeps no copy.
Result<void, std::string> SaveFile(const std::string& path, std::string_view bytes, const std::string& backupDir,
                                   FsError* error = nullptr);
// Where SaveFile keeps the old bytes of the file at `path` (links followed)
// while it writes it in place: named by the file's identity, which all its
// hard links share. "" when `path` is not a regular file.
std::string SaveBackupPath(const std::string& path, const std::string& backupDir);
// Whether the file at `path` (links followed), which holds `now`, cannot be
// the one `backup` (holding `old`) was kept for: a file deleted since its
// backup was left may have passed its identity on to a new one. Where the
// file system tells when a file was made, one made after the backup was
// written is another; where it does not, one holding anything but a mix of
// the old text and the text the save was writing is. A backup whose save
// left no note of its text is taken as the file's there.
bool BackupIsForAnotherFile(const std::string& path, const std::string& backup, std::string_view old,
                            std::string_view now);
// Whether `now` may be what an in-place write of `written` over `old` left
// when it stopped part-way: each byte the new one, the old one or a zero of
// a block not yet written, and no longer than the longer of the two.
bool MayBeTornSave(std::string_view now, std::string_view old, std::string_view written);
// Takes away a backup SaveFile left, with its note of the text being saved.
void RemoveSaveBackup(const std::string& backup);
// Called with the name of each step of an in-place save just before it is
// taken ("backup", "write", "truncate", "sync", "drop"), so that a test can
// stop the process there and see what a crash leaves. None by default.
void SetInPlaceSaveProbe(void (*probe)(const char* step));

// A folder kept for this user alone, such as a cache's: made with mode 0700
// when missing (its parent must exist). An existing one must be a folder
// itself, not a link, that this user owns; one open to others is narrowed to
// 0700. Anything else is refused.
Result<void, std::string> EnsurePrivateDir(const std::string& path, FsError* error = nullptr);
// Writes the file `name` in the private folder `dir`: the folder is opened
// without following a link and must be this user's with mode 0700; the bytes
// go to a new temporary file of mode 0600 in it (created exclusively, no
// link followed), which is then renamed over `name`. A link planted at
// `name` is so replaced, never written through. Not flushed to disk: for
// caches, whose readers check what they read.
Result<void, std::string> WritePrivateFile(const std::string& dir, const std::string& name, std::string_view bytes,
                                           FsError* error = nullptr);
// Reads the file `name` of the private folder `dir`, following a link at
// neither; refused unless the folder and the file are this user's and the
// file is a regular one.
Result<std::string, std::string> ReadPrivateFile(const std::string& dir, const std::string& name,
                                                 FsError* error = nullptr);

}  // namespace vx
