// The recent-files list: most recent first, no two entries the same file,
// at most `maximum` entries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vx {

struct RecentFiles {
  std::vector<std::u16string> paths;
  int32_t maximum = 10;
};

// An empty list keeping at most `maximum` entries (at least 1).
void InitRecentFiles(RecentFiles& list, int32_t maximum);
// Puts the path first; true when the list changed.
bool AddRecent(RecentFiles& list, std::u16string_view path);
// Removes the entry for the same file; false when there is none.
bool RemoveRecent(RecentFiles& list, std::u16string_view path);
int32_t RecentCount(const RecentFiles& list);
// Entry n, or "" when n is out of range.
std::u16string RecentItem(const RecentFiles& list, int32_t n);
// Replaces the entries (skipping empty paths and second forms of one file).
void SetRecentList(RecentFiles& list, const std::vector<std::u16string>& paths);
// Equal after lexical normalisation (case-sensitive here).
bool SameFile(std::u16string_view a, std::u16string_view b);

}  // namespace vx
