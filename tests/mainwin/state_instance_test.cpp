// Start-up options and the hand-off of command-line files to a running IDE.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <string>

#include "base/text.h"
#include "mainwin/instance.h"
#include "platform/fs.h"
#include "platform/path.h"

namespace vx {
namespace state_instance_test {

// Plays two launches of the IDE inside one process: other_ stands for the IDE already running,
// mine_ for the one starting up, and dir_ is a temporary configuration directory both share. Where
// a running IDE is needed, other_ takes the lock before the hand-off is tried, and DrainInbox then
// shows what was left for it. The last test starts the real executable in place of mine_.
class HandOff : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vx-state-instance-XXXXXX";
    // mkdtemp writes the finished name over the X's, so the template has to be a writable array;
    // dir_ keeps its own copy.
    dir_ = mkdtemp(tmpl);
  }
  void TearDown() override {
    // Both locks are let go before their directory is removed, also after tests that never took
    // them.
    UnlockFile(other_.Lock);
    UnlockFile(mine_.Lock);
    (void)system(("rm -rf '" + dir_ + "'").c_str());
  }
  void Settings(const std::string& text) { ASSERT_TRUE(WriteAtomic(JoinPath(dir_, "settings.toml"), text)); }
  std::string File(const std::string& name) {
    const std::string p = JoinPath(dir_, name);
    EXPECT_TRUE(CreateDirAll(ParentDir(p)));
    EXPECT_TRUE(WriteAtomic(p, ""));
    return p;
  }
  std::string dir_;
  InstanceLock other_, mine_;
};

TEST_F(HandOff, TheFirstLaunchTakesTheLockAndCarriesOn) {
  EXPECT_FALSE(HandOffToRunningInstance(mine_, dir_, {u"/x.vexa"}));
  EXPECT_TRUE(mine_.Lock.Held());
}

TEST_F(HandOff, WithTheSettingOffNoLockIsTakenAndNothingHandedOver) {
  Settings("[ui]\nsingle_instance = false\n");
  ASSERT_TRUE(TryLockInstance(other_.Lock, dir_));
  // The lock is held by other_ here, so only the setting can make this false.
  EXPECT_FALSE(HandOffToRunningInstance(mine_, dir_, {u"/x.vexa"}));
  EXPECT_FALSE(mine_.Lock.Held());
  EXPECT_TRUE(DrainInbox(dir_, NowUnixMs(), 0).empty());
}

TEST_F(HandOff, ALaterLaunchLeavesItsFilesForTheRunningIdeEvenWhenSettingsDoNotParse) {
  Settings("[ui\n");
  ASSERT_TRUE(TryLockInstance(other_.Lock, dir_));
  EXPECT_TRUE(HandOffToRunningInstance(mine_, dir_, {u"/a.vexa", u"/b.vexa"}));  // waited, timed out
  // Nobody drained the inbox during the wait, and the timed-out message is still there to be read.
  const auto messages = DrainInbox(dir_, NowUnixMs(), 0);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].files, (std::vector<std::u16string>{u"/a.vexa", u"/b.vexa"}));
}

TEST_F(HandOff, ProjectFilesOpenFirstAndMissingFilesNotAtAll) {
  const std::u16string src = U16(File("src/main.vexa"));
  const std::u16string proj = U16(File("p/project.toml"));
  const std::u16string gone = U16(JoinPath(dir_, "gone.vexa"));
  const std::u16string folder = U16(JoinPath(dir_, "src"));
  InboxMessage m;
  // The project file is given last and must come out first; gone was never created and folder is a
  // directory, so both drop out.
  m.files = {src, gone, folder, proj};
  EXPECT_EQ(InboxFilesInOpenOrder(m), (std::vector<std::u16string>{proj, src}));
}

TEST_F(HandOff, InterfaceFontSizeComesFromTheSettings) {
  EXPECT_EQ(MakeAppOptions(dir_).FontUISize, 10.0f);
  Settings("[ui]\nfont_size = 14\n");
  const VXAPP_OPTIONS o = MakeAppOptions(dir_);
  EXPECT_EQ(o.FontUISize, 14.0f);
  EXPECT_EQ(o.FontMonoFile, u"JetBrainsMono-Regular.ttf");
  EXPECT_EQ(o.ThemeMode, VXAPP_THEME_OWN);
  Settings("[ui\n");
  // A file that no longer parses gives the default 10 again, not the 14 read before.
  EXPECT_EQ(MakeAppOptions(dir_).FontUISize, 10.0f);
}

// The real program as a second launch: it hands its file to the IDE that
// holds the lock and ends with 0 once the wait is over.
TEST_F(HandOff, ASecondProgramHandsItsFilesOverAndEndsWithZero) {
  // The program gets dir_ as XDG_CONFIG_HOME and keeps its files in vxEdit below it, so the lock
  // must be taken there to be noticed.
  const std::string config = JoinPath(dir_, "vxEdit");
  ASSERT_TRUE(TryLockInstance(other_.Lock, config));
  const std::string file = File("doc.vexa");
  // If the program hangs, timeout ends it after 20 seconds and returns 124, which fails the check
  // for 0.
  const std::string command = "timeout 20 env XDG_CONFIG_HOME='" + dir_ + "' SDL_VIDEO_DRIVER=offscreen '" + std::string(VXEDIT_EXE) + "' '" +
                              file + "' >/dev/null 2>&1";
  const int status = system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const auto messages = DrainInbox(config, NowUnixMs(), 0);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].files, (std::vector<std::u16string>{U16(file)}));
}

}  // namespace state_instance_test
}  // namespace vx
