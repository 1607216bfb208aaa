// Process, clock, environment and lock services of the operating system.
#pragma once

#include <cstdint>
#include <string>

#include "platform/fs.h"

namespace vx {

// The value of an environment variable; empty when it is unset.
std::string GetEnv(const char* name);
// Sets (or, with an empty value and `remove`, removes) an environment variable.
void SetEnv(const char* name, const std::string& value, bool remove = false);
uint32_t ProcessId();
// Wall-clock time in whole milliseconds since 1970-01-01 UTC.
int64_t UnixTimeMs();
// A clock that never jumps, in milliseconds, for measuring waits.
int64_t MonotonicMs();
// The local calendar date and time of a moment (month 1-12, day 1-31).
struct LocalTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};
LocalTime LocalTimeOf(int64_t unixSeconds);
void SleepMs(int ms);
// (The executable's path and the working folder are in platform/host.h.)
// The user's home folder ($HOME, else the password database); empty when unknown.
std::string HomeDir();

// A shared library opened by its file name (searched as the system loader
// searches), kept open until the process ends; nullptr when it can't be.
void* OpenSharedLibrary(const char* fileName);
// The address of a named symbol in an opened library, nullptr when absent.
void* SharedLibrarySymbol(void* library, const char* name);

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
