// Single-instance hand-off through the configuration folder. The first
// process holds an exclusive lock on instance.lock; a later launch writes its
// files as a small TOML message into inbox/, waits until the first process
// has taken (deleted) it, and ends. The file system is the only channel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/os.h"

namespace vx {

// One message as the receiver returns it.
struct InboxMessage {
  int64_t time = 0;  // ms since 1970; 0 when missing or not an integer
  std::vector<std::u16string> files;
};

// Results of SendToRunningInstance.
inline constexpr int kSendTaken = 0;       // the running instance took the message: end the launch
inline constexpr int kSendTimedOut = 1;    // still in the inbox after the time-out: end the launch
inline constexpr int kSendLockFree = 2;    // the lock came free and is now held here: run as the first instance
inline constexpr int kSendNotWritten = 3;  // no message could be written: run without the lock

// The current UTC time in whole milliseconds since 1970-01-01.
int64_t NowUnixMs();
// One attempt at the lock on instance.lock, creating the folder when needed.
// `Unavailable` means the lock cannot be had at all (not that another
// process holds it).
LockState TryLockInstanceState(FileLock& slot, const std::string& configDir);
// True when this process now holds the lock.
bool TryLockInstance(FileLock& slot, const std::string& configDir);
// Writes inbox/<pid>-<ms>.toml atomically; its path, or "" when nothing was written.
std::string WriteInboxMessage(const std::string& configDir, const std::vector<std::u16string>& files);
// Hands the files over and waits up to `timeoutMs` (on a monotonic clock)
// for them to be taken; one of the kSend results.
int SendToRunningInstance(FileLock& slot, const std::string& configDir, const std::vector<std::u16string>& files,
                          int64_t timeoutMs);
// Takes (reads and deletes) every message; those older than `maxAgeMs` are
// dropped unless `maxAgeMs` <= 0. Sorted by time, ties in listing order.
std::vector<InboxMessage> DrainInbox(const std::string& configDir, int64_t nowMs, int64_t maxAgeMs);

// What a launch does at start-up with the single-instance option on.
enum class InstanceStart {
  First,             // this process holds the lock: the first instance
  FirstWithoutLock,  // the lock cannot be had, or no message could be written: start normally
  HandedOff,         // the files went to the running instance (or wait there): exit with 0
};
// Takes the lock, or hands the files to the instance that holds it. When
// instance.lock cannot be opened or locked at all the launch starts normally
// instead of waiting for an instance that cannot exist.
InstanceStart OfferToRunningInstance(FileLock& slot, const std::string& configDir,
                                     const std::vector<std::u16string>& files, int64_t timeoutMs = 2000);

}  // namespace vx
