// Host queries the compiler needs: the current and executable folders,
// environment variables, terminals, peak memory, a wall clock, file facts
// and folder listings. Paths are native UTF-8 byte strings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vx {

// The process's current folder, "" when it cannot be read.
std::string CurrentDirectory();
// The running executable's path (from /proc/self/exe), "" when unknown.
std::string ExecutablePath();
// The variable's value; "" when unset. `isSet` tells the two apart.
std::string GetEnvVar(const char* name, bool* isSet = nullptr);
// Whether standard error / standard output is a terminal.
bool StderrIsTerminal();
bool StdoutIsTerminal();
// The process's peak resident memory in bytes, 0 when the query fails.
uint64_t PeakMemoryBytes();
// Seconds of a monotonic clock with sub-millisecond resolution.
double WallSeconds();
// Microseconds of the real-time clock (for unique temporary names).
uint64_t RealTimeMicros();
// The number of processors online, at least 1.
int ProcessorCount();
// Asks the system to back the whole 2 MB pages inside [data, data + bytes)
// with huge pages, so that filling a large array not yet touched takes few
// page faults. A hint only: nothing changes when it is refused.
void AdviseHugePages(void* data, size_t bytes);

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
};
FileFacts QueryFile(const std::string& path, bool followLinks = true);
// The effective user id of this process.
uint32_t CurrentUserId();

// One entry of a folder listing.
struct FolderEntry {
  std::string name;
  bool isRegular = false;  // a plain file, not a link or device
  bool isDirectory = false;
};
// The entries of a folder in the order the system gives them ("." and ".."
// left out); false when the folder cannot be read.
bool ListFolder(const std::string& path, std::vector<FolderEntry>& out);

// Whether a file can be opened for writing at `path` (an existing file is not
// changed; a missing one is probed by creating and removing a temporary file
// beside it).
bool CanWriteFile(const std::string& path);
// Copies a file's bytes and permission bits; false with a reason on failure.
bool CopyFileTo(const std::string& from, const std::string& to, std::string* failure);
// Reads a regular file with one read of its known size; false with the
// system's reason (for example "no such file or directory") otherwise.
bool ReadFileOnce(const std::string& path, std::string& out, std::string* failure);
// Writes `bytes` to a uniquely named temporary file beside `path` (the name
// carries `tag`) and renames it over `path`; several writers never share a
// temporary file. False, with the temporary file removed, on failure.
bool WriteFileUnique(const std::string& path, const std::string& bytes, const std::string& tag);
// Removes a file; false when it could not be removed.
bool RemoveFilePath(const std::string& path);
// Renames over an existing target.
bool RenamePath(const std::string& from, const std::string& to);

}  // namespace vx
