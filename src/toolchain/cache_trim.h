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

}  // namespace vexa
