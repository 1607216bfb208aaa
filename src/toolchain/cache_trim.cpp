#include "src/toolchain/cache_trim.h"

#include "platform/fs.h"
#include "platform/os.h"
#include "src/base/paths.h"
#include "src/toolchain/cache_store.h"

namespace vexa {

namespace {

constexpr uint64_t kTicksPerSecond = 10000000;
constexpr uint64_t kHour = 3600 * kTicksPerSecond;
constexpr uint64_t kDay = 24 * kHour;
constexpr uint64_t kUnusedLimit = 7 * kDay;
// Ticks from 0001-01-01 to 1970-01-01.
constexpr uint64_t kUnixEpochTicks = 621355968000000000ull;

uint64_t WrittenAt(const std::string& path) {
  const vx::FileFacts f = vx::QueryFile(path, false);
  return f.exists && f.isRegular ? f.writeTicks : 0;
}

bool OlderThan(uint64_t then, uint64_t now, uint64_t limit) { return then == 0 || (now > then && now - then > limit); }

}  // namespace

uint64_t NowFileTicks() { return vx::RealTimeMicros() * 10u + kUnixEpochTicks; }

void NoteCacheEntryUsed(const std::string& entryDir, uint64_t nowTicks) {
  const std::string used = JoinPath(entryDir, "used");
  if (OlderThan(WrittenAt(used), nowTicks, kHour) && vx::EnsurePrivateDir(entryDir))
    (void)vx::WritePrivateFile(entryDir, "used", "").Ok();
}

void TrimModCache(const std::string& root, uint64_t nowTicks) {
  const std::string mark = JoinPath(root, "trim.txt");
  if (!OlderThan(WrittenAt(mark), nowTicks, kDay)) return;
  // The mark first: two builds starting together trim once.
  if (!vx::WritePrivateFile(root, "trim.txt", "").Ok()) return;
  for (const char* kind : {"modules", "units"}) {
    const std::string dir = JoinPath(root, kind);
    auto entries = vx::ListDirectory(dir);
    if (!entries) continue;
    for (const vx::DirEntry& e : entries.Value()) {
      // Only entry folders (named by a key's hash) are the cache's to remove.
      if (e.isLink || !e.isDirectory || e.name.size() != 16) continue;
      const std::string entry = JoinPath(dir, e.name);
      uint64_t last = WrittenAt(JoinPath(entry, "used"));
      if (last == 0) last = WrittenAt(JoinPath(entry, "key.txt"));
      if (OlderThan(last, nowTicks, kUnusedLimit)) (void)RemoveTree(entry);
    }
  }
}

}  // namespace vexa
