// Keeping the module cache from growing without end: entries that no build
// has used for a week are removed, at most once a day.
#pragma once

#include <cstdint>
#include <string>

namespace vexa {

// Removes, below `root`, the module and unit entries not used for 7 days,
// when the last trim (the time of <root>/trim.txt) is more than a day old
// or never happened. `nowTicks`: 100-ns ticks since the year 1. Silent.
void TrimModCache(const std::string& root, uint64_t nowTicks);
// Marks an entry as used by a build now, when its mark is over an hour old.
void NoteCacheEntryUsed(const std::string& entryDir, uint64_t nowTicks);
// The current time in the ticks of file stamps.
uint64_t NowFileTicks();

// What --clean-module-cache did below a root: the files it removed and the
// files it left because the cache did not make them.
struct CacheCleaning {
  int64_t removed = 0;
  int64_t left = 0;
};
// Empties the module cache below `root` of what the cache itself wrote (its
// entry folders, links, scans and names records, its trim mark, and what an
// interrupted write of one of them left), found by the names the cache gives
// them. Any other file stays: a root set by mistake to a folder of the
// user's own loses nothing. Symbolic links are removed, never followed.
CacheCleaning CleanModCache(const std::string& root);

}  // namespace vexa
