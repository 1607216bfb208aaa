#include "core/recent/recent.h"

#include "base/text.h"
#include "platform/path.h"

namespace vx {

bool SameFile(std::u16string_view a, std::u16string_view b) { return SamePath(U8(a), U8(b)); }

void InitRecentFiles(RecentFiles& list, int32_t maximum) {
  list.paths.clear();
  list.maximum = maximum < 2 ? 1 : maximum;
}

bool AddRecent(RecentFiles& list, std::u16string_view path) {
  if (path.empty()) return false;
  for (size_t i = 0; i < list.paths.size(); ++i) {
    if (!SameFile(list.paths[i], path)) continue;
    if (i == 0) {
      if (list.paths[0] == path) return false;
      list.paths[0] = std::u16string(path);
      return true;
    }
    list.paths.erase(list.paths.begin() + static_cast<long>(i));
    break;
  }
  list.paths.insert(list.paths.begin(), std::u16string(path));
  while (list.paths.size() > static_cast<size_t>(list.maximum)) list.paths.pop_back();
  return true;
}

bool RemoveRecent(RecentFiles& list, std::u16string_view path) {
  for (size_t i = 0; i < list.paths.size(); ++i) {
    if (SameFile(list.paths[i], path)) {
      list.paths.erase(list.paths.begin() + static_cast<long>(i));
      return true;
    }
  }
  return false;
}

int32_t RecentCount(const RecentFiles& list) { return static_cast<int32_t>(list.paths.size()); }

std::u16string RecentItem(const RecentFiles& list, int32_t n) {
  if (n < 0 || n >= RecentCount(list)) return {};
  return list.paths[static_cast<size_t>(n)];
}

void SetRecentList(RecentFiles& list, const std::vector<std::u16string>& paths) {
  list.paths.clear();
  for (const auto& p : paths) {
    if (p.empty()) continue;
    bool dup = false;
    for (const auto& q : list.paths)
      if (SameFile(p, q)) dup = true;
    if (!dup) list.paths.push_back(p);
  }
  while (list.paths.size() > static_cast<size_t>(list.maximum)) list.paths.pop_back();
}

}  // namespace vx
