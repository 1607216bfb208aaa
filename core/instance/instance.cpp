/*
 * Decides whether a launch runs on its own or passes its files to a process that already holds the
 * lock. The sender writes a message file and then watches two things, the file vanishing and the
 * lock coming free; the receiver deletes each message as it reads it, and that deletion is the
 * acknowledgement. The caller's lock slot is shared by these steps and stays held when the launch
 * becomes the first instance.
 */
#include "core/instance/instance.h"

#include "base/text.h"
#include "core/textcase/textcase.h"
#include "base/toml/tomlget.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "platform/platform.h"

namespace vx {

namespace {

std::string LockPath(const std::string& configDir) { return JoinPath(configDir, "instance.lock"); }
std::string InboxDir(const std::string& configDir) { return JoinPath(configDir, "inbox"); }

// A file name that is not UTF-8 reaches the running IDE as its bytes,
// under this key beside the readable list.
constexpr std::string_view kFileBytesKey = "file_bytes";

}  // namespace

int64_t NowUnixMs() { return UnixTimeMs(); }

LockState TryLockInstanceState(FileLock& slot, const std::string& configDir) {
  // Lets go of what the slot may hold from an earlier call before trying again.
  UnlockFile(slot);
  // A folder that cannot be made counts as Unavailable rather than InUse, so the launch starts
  // instead of waiting for a receiver.
  if (!IsDirectory(configDir) && !CreateDirAll(configDir)) return LockState::Unavailable;
  return TryLockFile(slot, LockPath(configDir));
}

bool TryLockInstance(FileLock& slot, const std::string& configDir) {
  return TryLockInstanceState(slot, configDir) == LockState::Held;
}

std::string WriteInboxMessage(const std::string& configDir, const std::vector<std::u16string>& files) {
  const std::string inbox = InboxDir(configDir);
  if (!IsDirectory(inbox) && !CreateDirAll(inbox)) return {};
  const int64_t t = NowUnixMs();
  TomlNode doc = TomlNode::Table();
  SetInt(doc, "version", 1);
  SetInt(doc, "time", t);
  SetPathArray(doc, "files", kFileBytesKey, files);
  // The process id keeps two launches in the same millisecond from writing to the same name.
  const std::string path = JoinPath(inbox, std::to_string(ProcessId()) + "-" + std::to_string(t) + ".toml");
  if (!WriteAtomic(path, WriteToml(doc))) return {};
  return path;
}

int SendToRunningInstance(FileLock& slot, const std::string& configDir, const std::vector<std::u16string>& files,
                          int64_t timeoutMs) {
  const std::string m = WriteInboxMessage(configDir, files);
  if (m.empty()) return kSendNotWritten;
  // The wait is measured on a clock that a change of the system time cannot
  // stretch or cut short.
  const int64_t start = MonotonicMs();
  while (PathExists(m)) {
    // The lock is tried again on every pass because its holder may end without reading the
    // message.
    const LockState state = TryLockFile(slot, LockPath(configDir));
    if (state == LockState::Held) {
      // The holder may have taken the message between the loop's test and the lock, so the file is
      // checked again. If it is still there, it is removed and the lock kept, since this process
      // opens the files itself and a later drain must not open them again.
      if (PathExists(m)) {
        (void)RemoveFile(m);
        return kSendLockFree;
      }
      UnlockFile(slot);
      return kSendTaken;
    }
    if (state == LockState::Unavailable) {
      // Nobody can hold a lock that cannot be taken: start normally.
      if (PathExists(m)) {
        (void)RemoveFile(m);
        return kSendNotWritten;
      }
      return kSendTaken;
    }
    // On a time-out the message is left in the inbox for a later DrainInbox.
    if (MonotonicMs() - start >= timeoutMs) return kSendTimedOut;
    SleepMs(25);
  }
  return kSendTaken;
}

std::vector<InboxMessage> DrainInbox(const std::string& configDir, int64_t nowMs, int64_t maxAgeMs) {
  std::vector<InboxMessage> out;
  const std::string inbox = InboxDir(configDir);
  if (!IsDirectory(inbox)) return out;
  auto list = ListDirectory(inbox);
  if (!list) return out;
  std::vector<std::string> paths;
  for (const auto& e : list.Value()) {
    // The length test protects the subtraction below, which would wrap around for a name shorter
    // than ".toml".
    if (!e.isFile || e.name.empty() || e.name[0] == '.' || e.name.size() < 5) continue;
    if (LowerAscii(std::string_view(e.name).substr(e.name.size() - 5)) != ".toml") continue;
    paths.push_back(JoinPath(inbox, e.name));
  }
  for (const auto& p : paths) {
    auto bytes = ReadRegularFile(p, SIZE_MAX);
    // A message is consumed once, even when it is broken or stale.
    (void)RemoveFile(p);
    if (!bytes) continue;
    auto doc = ParseToml(bytes.Value());
    if (!doc) continue;
    InboxMessage msg;
    msg.time = GetInt(doc.Value(), "time", 0);
    // A message without a time counts as sent in 1970 and is dropped as stale when an age limit is
    // set. One dated after nowMs gives a negative age and is kept.
    if (maxAgeMs > 0 && nowMs - msg.time > maxAgeMs) continue;
    msg.files = GetPathArray(doc.Value(), "files", kFileBytesKey);
    // Searches from the end and stops at an equal time, so ties keep listing order: 7 goes between
    // 5 and 9, and a second 5 behind the first.
    size_t at = out.size();
    while (at > 0 && out[at - 1].time > msg.time) --at;
    out.insert(out.begin() + static_cast<long>(at), std::move(msg));
  }
  return out;
}

InstanceStart OfferToRunningInstance(FileLock& slot, const std::string& configDir,
                                     const std::vector<std::u16string>& files, int64_t timeoutMs) {
  switch (TryLockInstanceState(slot, configDir)) {
    case LockState::Held: return InstanceStart::First;
    case LockState::Unavailable: return InstanceStart::FirstWithoutLock;
    case LockState::InUse: break;
  }
  (void)AllowAnyForegroundWindow();
  switch (SendToRunningInstance(slot, configDir, files, timeoutMs)) {
    case kSendTaken:
    // A time-out also ends the launch, because the message still waits in the inbox and starting
    // here could open the files twice.
    case kSendTimedOut: return InstanceStart::HandedOff;
    case kSendLockFree: return InstanceStart::First;
    default: return InstanceStart::FirstWithoutLock;
  }
}

}  // namespace vx
