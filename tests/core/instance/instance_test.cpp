/*
 * Checks how a second start of the program hands its files to the instance already running. The
 * running instance holds a lock in the configuration folder, and the other process writes a
 * message file into the inbox folder beside it and waits until that file is taken or the lock
 * comes free. DrainInbox is the receiving side: it reads the messages, deletes them and returns
 * them sorted by time. The tests on locking use forked processes, with pipes to fix the order of
 * events and exit codes to report results.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "base/text.h"
#include "core/instance/instance.h"
#include "platform/fs.h"
#include "platform/path.h"

namespace vx {
namespace instance_test {

class Instance : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vxinst.XXXXXX";
    dir_ = mkdtemp(tmpl);
    // The folder is named but not created, so the code under test has to make it.
    cfg_ = dir_ + "/cfg";
  }
  void TearDown() override { (void)std::system(("rm -rf '" + dir_ + "'").c_str()); }
  // Puts a handmade message into the inbox. A failed ASSERT in here ends only this helper, not the
  // test that called it.
  void Message(const std::string& name, const std::string& text) {
    ASSERT_TRUE(CreateDirAll(cfg_ + "/inbox").Ok());
    ASSERT_TRUE(WriteAtomic(cfg_ + "/inbox/" + name, text).Ok());
  }
  // Gives -1 for a child that was ended by a signal, so a crash cannot pass for exit code 0.
  static int ExitCode(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }
  std::string dir_, cfg_;
};

TEST_F(Instance, MessageFileIsWrittenInItsFixedForm) {
  const int64_t before = NowUnixMs();
  const std::string path = WriteInboxMessage(cfg_, {u"/home/a/x.vexa", u"/home/o'k/y.vexa"});
  ASSERT_FALSE(path.empty());
  const std::string name = LastName(path);
  const std::string prefix = std::to_string(ProcessId()) + "-";
  ASSERT_EQ(name.substr(0, prefix.size()), prefix);
  // The name is "<pid>-<time>.toml", and 5 is the length of ".toml". For "123-1700.toml" this
  // takes 13 - 4 - 5 = 4 characters from position 4: "1700".
  const std::string t = name.substr(prefix.size(), name.size() - prefix.size() - 5);
  EXPECT_GE(std::stoll(t), before);
  // The time in the file must equal the one in its name. Names are in single quotes, except that
  // one with an apostrophe needs double quotes.
  EXPECT_EQ(ReadFileBytes(path).Value(),
            "version = 1\ntime = " + t + "\nfiles = ['/home/a/x.vexa', \"/home/o'k/y.vexa\"]\n");
  auto msgs = DrainInbox(cfg_, NowUnixMs(), 30000);
  ASSERT_EQ(msgs.size(), 1u);
  EXPECT_EQ(msgs[0].files, (std::vector<std::u16string>{u"/home/a/x.vexa", u"/home/o'k/y.vexa"}));
  EXPECT_FALSE(PathExists(path));
}

// A path reaches the running IDE with its own bytes, whether its name is
// not UTF-8 or holds quotes and control characters; one in UTF-8 keeps the
// message in its fixed form.
TEST_F(Instance, PathsArriveAsTheyWere) {
  struct Case {
    std::vector<std::string> paths;  // as the system gives them
    // One path that is not UTF-8 is enough for the message to carry file_bytes. In the last row
    // the first path is plain ASCII and must still arrive unchanged beside the two broken ones.
    bool withBytes;                  // the message carries the bytes again
  } cases[] = {
      {{"/home/a/caf\xc3\xa9.vexa"}, false},
      {{"/home/a/caf\xe9.vexa"}, true},
      {{"/home/a/ok.vexa", "/home/\xff\xfe/x.vexa", "/home/a/\xc3(.vexa"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paths.back());
    std::vector<std::u16string> files;
    for (const std::string& p : c.paths) files.push_back(PathFromNative(p));
    const std::string path = WriteInboxMessage(cfg_, files);
    ASSERT_FALSE(path.empty());
    const std::string text = ReadFileBytes(path).Value();
    EXPECT_EQ(text.find("file_bytes") != std::string::npos, c.withBytes) << text;
    // A maximum age of 0 turns the age check off.
    const auto msgs = DrainInbox(cfg_, NowUnixMs(), 0);
    ASSERT_EQ(msgs.size(), 1u);
    ASSERT_EQ(msgs[0].files.size(), c.paths.size());
    for (size_t i = 0; i < c.paths.size(); ++i) EXPECT_EQ(Utf8FromUtf16(msgs[0].files[i]), c.paths[i]);
  }
  // Names with quotes, backslashes and control characters, with and without bytes outside UTF-8.
  for (const std::string& p : {std::string("/t/a\nb.vexa"), std::string("/t/q\"'.vexa"), std::string("/t/tab\t.vexa"),
                               std::string("/t/bs\\x.vexa"), std::string("/t/\x01x.vexa"), std::string("/t/\x7f.vexa"),
                               std::string("/t/\xe9\n'.vexa")}) {
    SCOPED_TRACE(p);
    ASSERT_FALSE(WriteInboxMessage(cfg_, {PathFromNative(p)}).empty());
    const auto msgs = DrainInbox(cfg_, NowUnixMs(), 0);
    ASSERT_EQ(msgs.size(), 1u);
    ASSERT_EQ(msgs[0].files.size(), 1u);
    EXPECT_EQ(Utf8FromUtf16(msgs[0].files[0]), p);
  }
  // Bytes that do not fit the list, are not hex or hold a NUL leave the
  // names as the list gives them.
  Message("1.toml", "time = 1\nfiles = ['/a', '/b']\nfile_bytes = ['2f78']\n");
  Message("2.toml", "time = 2\nfiles = ['/a', '/b']\nfile_bytes = ['2f7', '2fzz']\n");
  // Each entry is judged by itself: 2f0078 holds a NUL, so "/a" stays, while 2f79 is "/y" and
  // replaces "/b". In message 1 the list has one entry for two files and is dropped whole.
  Message("3.toml", "time = 3\nfiles = ['/a', '/b']\nfile_bytes = ['2f0078', '2f79']\n");
  const auto msgs = DrainInbox(cfg_, NowUnixMs(), 0);
  ASSERT_EQ(msgs.size(), 3u);
  EXPECT_EQ(msgs[0].files, (std::vector<std::u16string>{u"/a", u"/b"}));
  EXPECT_EQ(msgs[1].files, (std::vector<std::u16string>{u"/a", u"/b"}));
  EXPECT_EQ(msgs[2].files, (std::vector<std::u16string>{u"/a", u"/y"}));
}

TEST_F(Instance, DrainFiltersSortsAndDropsStaleMessages) {
  // Times are out of order on purpose. Message 3 shows that the extension may be in capitals, and
  // in message 2 the number among the files is skipped without losing the message.
  Message("1-a.toml", "time = 200\nfiles = ['b']\n");
  Message("2-b.toml", "time = 100\nfiles = ['a', 3]\n");
  Message("3-c.TOML", "time = 200\nfiles = ['c']\n");
  Message("4-d.toml", "this is not toml = = \n");
  Message("notes.txt", "time = 1\n");
  Message(".5-e.toml", "time = 1\n");
  ASSERT_TRUE(CreateDirAll(cfg_ + "/inbox/x.toml").Ok());
  auto msgs = DrainInbox(cfg_, 300, 0);
  ASSERT_EQ(msgs.size(), 3u);
  EXPECT_EQ(msgs[0].time, 100);
  EXPECT_EQ(msgs[0].files, (std::vector<std::u16string>{u"a"}));
  EXPECT_EQ(msgs[1].time, 200);
  EXPECT_EQ(msgs[2].time, 200);
  // A message that does not parse is deleted, so it is not met again at the next drain. Other
  // extensions, names with a leading dot and folders are left alone.
  EXPECT_FALSE(PathExists(cfg_ + "/inbox/4-d.toml"));
  EXPECT_TRUE(PathExists(cfg_ + "/inbox/notes.txt"));
  EXPECT_TRUE(PathExists(cfg_ + "/inbox/.5-e.toml"));
  EXPECT_TRUE(IsDirectory(cfg_ + "/inbox/x.toml"));

  Message("6.toml", "time = 70000\n");
  Message("7.toml", "time = 69999\n");
  Message("8.toml", "files = []\n");
  // The limit itself still counts as fresh: 100000 - 70000 is exactly 30000 and stays, while 69999
  // is 30001 old and is deleted unread. Message 8 has no time and is not returned either.
  msgs = DrainInbox(cfg_, 100000, 30000);
  ASSERT_EQ(msgs.size(), 1u);
  EXPECT_EQ(msgs[0].time, 70000);
  EXPECT_FALSE(PathExists(cfg_ + "/inbox/7.toml"));
  EXPECT_TRUE(DrainInbox(dir_ + "/nothing", 0, 0).empty());
}

TEST_F(Instance, SecondProcessExitsOnceTheFirstTookItsMessage) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const std::string result = dir_ + "/received";
  pid_t first = fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    FileLock lock;
    // The lock is taken before the byte is written, and the parent forks the second process only
    // after reading it. Otherwise the second could get the lock first.
    if (!TryLockInstance(lock, cfg_)) _exit(10);
    (void)!write(ready[1], "r", 1);
    // Polls for about five seconds (250 times 20 ms). The children leave through _exit, so they
    // never run on into the parent's test code or its cleanup.
    for (int i = 0; i < 250; ++i) {
      auto msgs = DrainInbox(cfg_, NowUnixMs(), 0);
      if (!msgs.empty()) {
        // Memory is not shared after fork, so the names go back to the parent through a file.
        std::string files;
        for (const auto& f : msgs[0].files) files += U8(f) + "\n";
        _exit(WriteAtomic(result, files).Ok() ? 0 : 11);
      }
      SleepMs(20);
    }
    _exit(12);
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  pid_t second = fork();
  ASSERT_GE(second, 0);
  if (second == 0) {
    FileLock lock;
    const InstanceStart start = OfferToRunningInstance(lock, cfg_, {u"/p/a.vexa", u"/p/b.vexa"});
    _exit(start == InstanceStart::HandedOff ? 0 : 20 + static_cast<int>(start));
  }
  EXPECT_EQ(ExitCode(second), 0);
  EXPECT_EQ(ExitCode(first), 0);
  EXPECT_EQ(ReadFileBytes(result).Value(), "/p/a.vexa\n/p/b.vexa\n");
  close(ready[0]);
  close(ready[1]);
}

TEST_F(Instance, LockOfADeadProcessDoesNotBlock) {
  pid_t dead = fork();
  ASSERT_GE(dead, 0);
  if (dead == 0) {
    FileLock lock;
    _exit(TryLockInstance(lock, cfg_) ? 0 : 1);  // ends holding the lock
  }
  ASSERT_EQ(ExitCode(dead), 0);
  // The lock file outlives its process, but the lock does not. The file's presence therefore says
  // nothing about a running instance.
  ASSERT_TRUE(IsRegularFile(cfg_ + "/instance.lock"));
  FileLock lock;
  EXPECT_EQ(OfferToRunningInstance(lock, cfg_, {}), InstanceStart::First);
  EXPECT_TRUE(lock.Held());
  UnlockFile(lock);
}

TEST_F(Instance, WaitEndsWhenTheLockComesFreeOrTimesOut) {
  int ready[2], quit[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(quit), 0);
  pid_t holder = fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    FileLock lock;
    if (!TryLockInstance(lock, cfg_)) _exit(1);
    (void)!write(ready[1], "r", 1);
    char c;
    (void)!read(quit[0], &c, 1);
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  FileLock lock;
  // The holder never drains its inbox, so the wait runs out.
  EXPECT_EQ(SendToRunningInstance(lock, cfg_, {u"/a"}, 150), kSendTimedOut);
  EXPECT_FALSE(lock.Held());
  auto left = ListDirectory(cfg_ + "/inbox").Value();
  EXPECT_EQ(left.size(), 1u);  // the message waits for the running instance
  (void)!write(quit[1], "q", 1);
  ASSERT_EQ(ExitCode(holder), 0);
  // The holder has ended, so the wait finishes by taking the lock, which the caller then owns. The
  // sender removes its own message "/b", and the one file left is "/a" from the send that timed
  // out.
  EXPECT_EQ(SendToRunningInstance(lock, cfg_, {u"/b"}, 2000), kSendLockFree);
  EXPECT_TRUE(lock.Held());
  EXPECT_EQ(ListDirectory(cfg_ + "/inbox").Value().size(), 1u);  // its own message is gone
  UnlockFile(lock);
  for (int fd : {ready[0], ready[1], quit[0], quit[1]}) close(fd);
}

TEST_F(Instance, UnusableLockFileStartsNormallyWithoutWaiting) {
  ASSERT_TRUE(CreateDirAll(cfg_ + "/instance.lock").Ok());  // cannot be opened as a file
  FileLock lock;
  EXPECT_EQ(TryLockInstanceState(lock, cfg_), LockState::Unavailable);
  const int64_t start = MonotonicMs();
  EXPECT_EQ(OfferToRunningInstance(lock, cfg_, {u"/a"}), InstanceStart::FirstWithoutLock);
  // No one can be shown to hold a lock that cannot be opened, so the start must not sit through a
  // wait for an answer.
  EXPECT_LT(MonotonicMs() - start, 1000);
  EXPECT_FALSE(lock.Held());
  // A plain file where a parent folder is needed means the configuration folder cannot be created.
  // Neither lock nor message can be written, and the send reports that instead of a timeout.
  ASSERT_TRUE(WriteAtomic(dir_ + "/plainfile", "x").Ok());
  EXPECT_FALSE(TryLockInstance(lock, dir_ + "/plainfile/cfg"));
  EXPECT_EQ(WriteInboxMessage(dir_ + "/plainfile/cfg", {}), "");
  EXPECT_EQ(SendToRunningInstance(lock, dir_ + "/plainfile/cfg", {}, 100), kSendNotWritten);
}

}  // namespace instance_test
}  // namespace vx
