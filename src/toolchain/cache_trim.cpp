#include "src/toolchain/cache_trim.h"

#include <string_view>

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

// A time more than a day ahead of the clock was written while the clock
// was set wrong (and later put back): it says nothing of when the file was
// last used, and taken as it stands it would keep the cache from ever being
// trimmed, or an entry from ever going, until that day comes.
bool OlderThan(uint64_t then, uint64_t now, uint64_t limit) {
  return then == 0 || (now > then && now - then > limit) || then > now + kDay;
}

// Cache entries and records are named by a key's Fnv1aHex: sixteen
// lower-case hexadecimal digits.
bool IsKeyHash(std::string_view name) {
  if (name.size() != 16) return false;
  for (char ch : name)
    if (!((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f'))) return false;
  return true;
}

bool IsDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char ch : s)
    if (ch < '0' || ch > '9') return false;
  return true;
}

// A name the cache gives a file, or the temporary name beside it that an
// atomic write leaves when it is cut short (name.<process>.<serial>.tmp).
bool IsCacheFileName(std::string_view name, bool (*own)(std::string_view)) {
  if (own(name)) return true;
  constexpr std::string_view kTmp = ".tmp";
  if (name.size() <= kTmp.size() || name.substr(name.size() - kTmp.size()) != kTmp) return false;
  name.remove_suffix(kTmp.size());
  for (int part = 0; part < 2; ++part) {
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || !IsDigits(name.substr(dot + 1))) return false;
    name = name.substr(0, dot);
  }
  return own(name);
}

bool HashWith(std::string_view name, std::string_view suffix) {
  return name.size() > suffix.size() && name.substr(name.size() - suffix.size()) == suffix &&
         IsKeyHash(name.substr(0, name.size() - suffix.size()));
}
bool IsTrimMark(std::string_view name) { return name == "trim.txt"; }
bool IsLinkRecord(std::string_view name) { return HashWith(name, ".link"); }
bool IsScanRecord(std::string_view name) { return HashWith(name, ".txt"); }
bool IsNamesRecord(std::string_view name) { return HashWith(name, ".key"); }

// The files below a folder, links counted as files and not followed.
int64_t CountFiles(const std::string& dir) {
  auto entries = vx::ListDirectory(dir);
  if (!entries) return 0;
  int64_t n = 0;
  for (const vx::DirEntry& e : entries.Value())
    n += e.isDirectory && !e.isLink ? CountFiles(JoinPath(dir, e.name)) : 1;
  return n;
}

// Removes the files of `dir` that `own` names the cache's; `left` counts
// every other file (below other folders too).
void CleanCacheFiles(const std::string& dir, bool (*own)(std::string_view), CacheCleaning& r) {
  auto entries = vx::ListDirectory(dir);
  if (!entries) return;
  for (const vx::DirEntry& e : entries.Value()) {
    const std::string path = JoinPath(dir, e.name);
    if (e.isDirectory && !e.isLink) r.left += CountFiles(path);
    else if (IsCacheFileName(e.name, own) && vx::RemoveFile(path)) ++r.removed;
    else ++r.left;
  }
}

// modules/ and units/: an entry folder per key hash, which is the cache's
// whole, and names/ with the last key of each unit.
void CleanEntryFolder(const std::string& dir, CacheCleaning& r) {
  auto entries = vx::ListDirectory(dir);
  if (!entries) return;
  for (const vx::DirEntry& e : entries.Value()) {
    const std::string path = JoinPath(dir, e.name);
    if (e.isLink || !e.isDirectory) {
      ++r.left;
    } else if (IsKeyHash(e.name)) {
      const int64_t files = CountFiles(path);
      (void)RemoveTree(path);
      r.removed += files - CountFiles(path);
    } else if (e.name == "names") {
      CleanCacheFiles(path, IsNamesRecord, r);
    } else {
      r.left += CountFiles(path);
    }
  }
}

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
      if (e.isLink || !e.isDirectory || !IsKeyHash(e.name)) continue;
      const std::string entry = JoinPath(dir, e.name);
      uint64_t last = WrittenAt(JoinPath(entry, "used"));
      if (last == 0) last = WrittenAt(JoinPath(entry, "key.txt"));
      if (OlderThan(last, nowTicks, kUnusedLimit)) (void)RemoveTree(entry);
    }
  }
}

CacheCleaning CleanModCache(const std::string& root) {
  CacheCleaning r;
  auto entries = vx::ListDirectory(root);
  if (!entries) return r;
  for (const vx::DirEntry& e : entries.Value()) {
    const std::string path = JoinPath(root, e.name);
    const bool folder = e.isDirectory && !e.isLink;
    if (folder && (e.name == "modules" || e.name == "units")) CleanEntryFolder(path, r);
    else if (folder && e.name == "links") CleanCacheFiles(path, IsLinkRecord, r);
    else if (folder && e.name == "scans") CleanCacheFiles(path, IsScanRecord, r);
    else if (folder) r.left += CountFiles(path);
    else if (IsCacheFileName(e.name, IsTrimMark) && vx::RemoveFile(path)) ++r.removed;
    else ++r.left;
  }
  return r;
}

}  // namespace vexa
