// Find in files: the find bar's text searched in the active buffer, every
// other open buffer and the project's source files at once, with the
// editor's own search on one hidden scratch editor. Matches are listed in
// the output pane's Search tab, one row per file with its matches below.
#pragma once

#include <cstdint>

#include "mainwin/main_window.h"

namespace vx {

// At most this many matches over all files.
inline constexpr int32_t kFindInFilesLimit = 5000;

// Runs the search with the find bar's text and its first three switches;
// the number of matches (0 also for an empty text or a bad pattern).
int32_t FindInFiles(MainWindow& window);
// A Search-tab row was activated: its data is the index of a match (a file
// row carries -1 and does nothing). The file is shown or opened and the
// match selected at its stored line and column.
void GoToSearchHit(MainWindow& window, uint64_t rowData);

}  // namespace vx
