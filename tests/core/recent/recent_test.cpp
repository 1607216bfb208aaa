/*
 * Checks two lists that a user moves through: recently used files, newest first, and caret
 * positions for going back and forward. Both are plain structs that free functions change in
 * place, so the steps of a test build on the state left by the steps before, and reordering them
 * changes the expected values.
 */
#include <gtest/gtest.h>

#include "core/history/history.h"
#include "core/recent/recent.h"

namespace vx {
namespace recent_test {

TEST(Recent, MostRecentFirstWithoutDuplicates) {
  RecentFiles r;
  InitRecentFiles(r, 10);
  // Eleven paths, /f/a to /f/k, go into a list of ten, so /f/a drops off the end and /f/b becomes
  // item 9.
  for (int i = 0; i < 11; ++i) EXPECT_TRUE(AddRecent(r, u"/f/" + std::u16string(1, u'a' + i)));
  EXPECT_EQ(RecentCount(r), 10);
  EXPECT_EQ(RecentItem(r, 0), u"/f/k");
  EXPECT_EQ(RecentItem(r, 9), u"/f/b");
  EXPECT_TRUE(AddRecent(r, u"/f/./x/../f"));
  EXPECT_EQ(RecentCount(r), 10);
  EXPECT_EQ(RecentItem(r, 0), u"/f/./x/../f");
  EXPECT_TRUE(AddRecent(r, u"/f/f"));  // same file, another spelling: the text is replaced
  EXPECT_FALSE(AddRecent(r, u"/f/f"));
  EXPECT_FALSE(AddRecent(r, u""));
  EXPECT_TRUE(AddRecent(r, u"/f/F"));  // paths keep their case here
  EXPECT_EQ(RecentItem(r, -1), u"");
  EXPECT_EQ(RecentItem(r, RecentCount(r)), u"");
  EXPECT_TRUE(RemoveRecent(r, u"/f//F"));
  EXPECT_FALSE(RemoveRecent(r, u"/f/F"));
  // The empty path is skipped, and of two spellings of one file the first stays.
  SetRecentList(r, {u"", u"/a/x.vexa", u"/a/./x.vexa", u"/b"});
  EXPECT_EQ(r.paths, (std::vector<std::u16string>{u"/a/x.vexa", u"/b"}));
  InitRecentFiles(r, 0);
  EXPECT_EQ(r.maximum, 1);
}

NavPosition At(const char16_t* path, int line, int pos = 0) { return MakeNavPosition(path, line, pos, 100, 0); }

TEST(History, BackForwardAndTheForwardPartDropped) {
  NavHistory h;
  EXPECT_FALSE(CanGoBack(h));
  EXPECT_FALSE(CanGoForward(h));
  EXPECT_TRUE(GoBack(h, At(u"/a", 0)).path.empty());
  RecordNavPosition(h, At(u"/a", 1));
  RecordNavPosition(h, At(u"/b", 5));
  EXPECT_EQ(GoBack(h, At(u"/b", 6)).path, u"/a");
  EXPECT_EQ(h.entries[1].line, 6);  // the entry left remembers where the caret was
  RecordNavPosition(h, At(u"/c", 2));
  EXPECT_TRUE(GoForward(h, At(u"/c", 2)).path.empty());
  EXPECT_EQ(h.entries.size(), 2u);
  // Same path and line: the newest entry is updated, not joined by another.
  RecordNavPosition(h, At(u"/c", 2, 9));
  EXPECT_EQ(h.entries.size(), 2u);
  EXPECT_EQ(h.entries[1].position, 9);
  SuspendNavRecording(h);
  RecordNavPosition(h, At(u"/d", 1));
  ResumeNavRecording(h);
  // One resume too many must leave the counter at 0, not -1.
  ResumeNavRecording(h);
  EXPECT_EQ(h.suspended, 0);
  EXPECT_EQ(h.entries.size(), 2u);
}

TEST(History, KeepsTheLatestFifty) {
  NavHistory h;
  for (int i = 0; i < 51; ++i) RecordNavPosition(h, At(u"/a", i));
  EXPECT_EQ(h.entries.size(), 50u);
  EXPECT_EQ(h.index, 49);
  EXPECT_EQ(h.entries.front().line, 1);
  EXPECT_TRUE(NavLengthMatches(h.entries[0], 100));
  EXPECT_FALSE(NavLengthMatches(h.entries[0], 99));
}

}  // namespace recent_test
}  // namespace vx
