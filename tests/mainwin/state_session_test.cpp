// What a session keeps of the open buffers.
#include <gtest/gtest.h>

#include "mainwin/session.h"

namespace vx {
namespace state_session_test {

// Merges open buffers into a session that may already hold entries: old entries stay but are
// marked closed, and paths inside the project folder become relative to it.
TEST(SessionFiles, OneOpenEntryPerPathWithTheLaterBuffersState) {
  Session s;
  s.files.push_back({u"old.vexa", true, 3, 40, {}, {}, {}});
  const std::vector<OpenBufferState> buffers = {
      {u"/p/a.vexa", 1, 10, {2}, {}},
      {u"", 0, 0, {}, {}},  // untitled buffers are not kept
      {u"/elsewhere/b.vexa", 2, 20, {}, {5}},
      {u"/p/a.vexa", 7, 70, {8}, {9}},
  };
  GatherFileEntries(s, u"/p", buffers);
  ASSERT_EQ(s.files.size(), 3u);
  EXPECT_EQ(s.files[0], (SessionFile{u"old.vexa", false, 3, 40, {}, {}, {}}));
  EXPECT_EQ(s.files[1], (SessionFile{u"a.vexa", true, 7, 70, {8}, {9}, {}}));
  EXPECT_EQ(s.files[2], (SessionFile{u"/elsewhere/b.vexa", true, 2, 20, {}, {5}, {}}));
}

TEST(SessionFiles, PathsThatDifferOnlyInCaseAreTwoFiles) {
  Session s;
  // With an empty project folder, the paths stay absolute.
  GatherFileEntries(s, u"", {{u"/p/Main.vexa", 1, 1, {}, {}}, {u"/p/main.vexa", 2, 2, {}, {}}});
  ASSERT_EQ(s.files.size(), 2u);
  EXPECT_EQ(s.files[0].path, u"/p/Main.vexa");
  EXPECT_EQ(s.files[1].path, u"/p/main.vexa");
}

}  // namespace state_session_test
}  // namespace vx
