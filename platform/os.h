// Process, clock, environment, library and lock services of the operating system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>

#include "platform/fs.h"

namespace vx {

// The variable's value; "" when unset. `isSet` tells the two apart.
std::string GetEnvVar(const char* name, bool* isSet = nullptr);
// Sets (or, with an empty value and `remove`, removes) an environment variable.
void SetEnv(const char* name, const std::string& value, bool remove = false);
// The user's home folder ($HOME, else the password database); empty when unknown.
std::string HomeDir();
// A path typed as "~" or "~/..." with the home folder in place of the "~",
// as a shell reads it; any other path, or any path while the home folder is
// unknown, comes back unchanged ("~name" names another user's and stays).
std::string ExpandHomeFolder(const std::string& path);
// The process's current folder, "" when it cannot be read.
std::string CurrentDirectory();
// The running executable's path (from /proc/self/exe), "" when unknown.
std::string ExecutablePath();
uint32_t ProcessId();
// Whether a process of this id exists (one of another user's counts).
bool ProcessExists(uint32_t pid);
// Whether some process has the file at `path` open (/proc/<pid>/fd); true
// also when that cannot be told (no /proc), so that a caller removing what
// no process writes any more removes nothing it cannot be sure of.
bool FileOpenInSomeProcess(const std::string& path);
// The effective user id of this process.
uint32_t CurrentUserId();
// Whether standard error / standard output is a terminal.
bool StderrIsTerminal();
bool StdoutIsTerminal();
// The process's peak resident memory in bytes, 0 when the query fails.
uint64_t PeakMemoryBytes();
// The number of processors this process may run on, at least 1.
int ProcessorCount();
// Asks the system to back the whole 2 MB pages inside [data, data + bytes)
// with huge pages, so that filling a large array not yet touched takes few
// page faults. A hint only: nothing changes when it is refused.
void AdviseHugePages(void* data, size_t bytes);
// Gives the whole pages inside [data, data + bytes) back to the system while
// the memory stays allocated: they read as zeros afterwards, and take room
// again only when written.
void ReleasePages(void* data, size_t bytes);
// Has the system back the whole pages inside [data, data + bytes) now, ready
// to be written, as the first write to each would, without changing a byte
// of them: one call in place of a page fault per page. Another thread may use
// the memory meanwhile. A hint only: nothing changes where the system cannot
// do it or the range is not mapped for writing.
void PrefaultPages(void* data, size_t bytes);
// Asks the allocator to keep memory the process frees, up to a few hundred
// megabytes, for its next allocations rather than hand it back to the
// system at once. A compile frees nearly all it used when it ends, and the
// next one in the process (the editor's checks, a project's next unit)
// would otherwise take a page fault for every page of it again. Once per
// process; later calls do nothing.
void KeepFreedMemory();
// Hands the memory the process has freed back to the system now. For a
// long-lived process that ran a compile in its midst (the editor's scans),
// where memory kept for a next compile would stay resident between them.
void ReturnFreedMemory();
// True when the machine has a GPU the renderers can use: a DRM render node
// (/dev/dri/renderD*). Without one, OpenGL is a software rasteriser that
// SDL's own software renderer beats on start-up and memory.
bool HasGpuRenderDevice();

// The two clocks. Real time: microseconds since 1970-01-01 UTC.
uint64_t RealTimeMicros();
// Monotonic time, which never jumps, in microseconds from an unspecified start.
int64_t MonotonicMicros();
// The real-time clock in whole milliseconds.
inline int64_t UnixTimeMs() { return static_cast<int64_t>(RealTimeMicros() / 1000u); }
// The monotonic clock in whole milliseconds, for measuring waits.
inline int64_t MonotonicMs() { return MonotonicMicros() / 1000; }
// The monotonic clock in seconds, for timing work.
inline double WallSeconds() { return static_cast<double>(MonotonicMicros()) * 1e-6; }
// The local calendar date and time of a moment (month 1-12, day 1-31).
struct LocalTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};
LocalTime LocalTimeOf(int64_t unixSeconds);
void SleepMs(int ms);

// A shared library opened by its file name (searched as the system loader
// searches), kept open until the process ends; nullptr when it can't be.
void* OpenSharedLibrary(const char* fileName);
// The address of a named symbol in an opened library, nullptr when absent.
void* SharedLibrarySymbol(void* library, const char* name);

// The address of a symbol the running program exports (its own or that of
// a library it loaded), nullptr when absent.
void* ProgramSymbol(const char* name);

// Runs body(argument) on a new thread with a stack of `stackBytes` and waits
// for it to end. False, with body not run, when no such thread can be made.
bool RunOnThreadWithStack(size_t stackBytes, void (*body)(void*), void* argument);
// The same, calling poll(pollArgument) on this thread every `pollMs`
// milliseconds while body runs (never when it ends sooner), so that the
// waiting thread can notice that the user wants it called off.
bool RunOnThreadWithStackPolling(size_t stackBytes, void (*body)(void*), void* argument, void (*poll)(void*),
                                 void* pollArgument, int32_t pollMs);
// Starts proc() on a new thread with a stack of `stackBytes` and leaves it
// running; `out` joins it like any other thread. False, with proc not run,
// when no such thread can be made (std::thread can't choose a stack size).
bool StartThreadWithStack(std::thread& out, size_t stackBytes, void (*proc)());

// An advisory exclusive lock on a whole file, held while `fd` is open; the
// system releases it when the process ends, however it ends.
struct FileLock {
  int fd = -1;
  bool Held() const { return fd >= 0; }
};
enum class LockState {
  Held,         // this process now holds the lock
  InUse,        // another process holds it
  Unavailable,  // the file could not be opened or locked at all
};
// One attempt, without waiting; creates the file when it is missing.
LockState TryLockFile(FileLock& lock, const std::string& path, FsError* error = nullptr);
void UnlockFile(FileLock& lock);

}  // namespace vx
