#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/fs.h"
#include "platform/interrupt.h"
#include "platform/process_posix.h"
#include "tests/support/as_user.h"

namespace vx {
namespace fs_test {

class AtomicWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vxfs.XXXXXX";
    dir_ = mkdtemp(tmpl);
  }
  void TearDown() override { (void)std::system(("rm -rf '" + dir_ + "'").c_str()); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    auto listing = ListDirectory(dir_);
    for (const DirEntry& e : listing.Value()) names.push_back(e.name);
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string dir_;
};

TEST_F(AtomicWrite, ReadRegularFileReadsOnlyBoundedRegularFiles) {
  const std::string f = dir_ + "/a.vx", fifo = dir_ + "/pipe";
  ASSERT_TRUE(WriteAtomic(f, "0123456789").Ok());
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string path;
    size_t limit;
    FsErrorKind kind;
  } cases[] = {
      {f, 10, FsErrorKind::None},
      {f, 100, FsErrorKind::None},
      {f, 9, FsErrorKind::TooLarge},
      {"/dev/zero", 1000, FsErrorKind::NotRegularFile},
      {"/dev/null", 1000, FsErrorKind::NotRegularFile},
      {fifo, 1000, FsErrorKind::NotRegularFile},
      {dir_, 1000, FsErrorKind::IsADirectory},
      {dir_ + "/none", 1000, FsErrorKind::NotFound},
  };
  for (const Case& c : cases) {
    FsError e;
    auto r = ReadRegularFile(c.path, c.limit, &e);
    EXPECT_EQ(r.Ok(), c.kind == FsErrorKind::None) << c.path;
    if (r.Ok()) EXPECT_EQ(r.Value(), "0123456789");
    else EXPECT_EQ(e.kind, c.kind) << c.path << " " << r.Failure();
    // Mapping refuses on the same terms.
    FsError me;
    auto m = MapRegularFile(c.path, c.limit, 1, &me);
    EXPECT_EQ(m.Ok(), c.kind == FsErrorKind::None) << c.path;
    if (m.Ok()) EXPECT_EQ(std::string(m.Value().data(), m.Value().size()), "0123456789");
    else EXPECT_EQ(me.kind, c.kind) << c.path << " " << m.Failure();
  }
  EXPECT_EQ(FsErrorText(FsErrorKind::NotRegularFile), "not a regular file");
}

// A file's head is read from a file alone: a pipe with no writer is
// refused at once instead of waited on (and a reader's bytes never taken).
TEST_F(AtomicWrite, AFileHeadIsReadFromRegularFilesOnly) {
  const std::string f = dir_ + "/a.vx", fifo = dir_ + "/pipe";
  ASSERT_TRUE(WriteAtomic(f, "0123456789").Ok());
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string path;
    FsErrorKind kind;
  } cases[] = {
      {f, FsErrorKind::None},
      {fifo, FsErrorKind::NotRegularFile},
      {dir_, FsErrorKind::IsADirectory},
      {dir_ + "/none", FsErrorKind::NotFound},
  };
  for (const Case& c : cases) {
    FsError e;
    auto r = ReadFileHead(c.path, 4, &e);
    EXPECT_EQ(r.Ok(), c.kind == FsErrorKind::None) << c.path;
    if (r.Ok()) EXPECT_EQ(r.Value(), "0123");
    else EXPECT_EQ(e.kind, c.kind) << c.path << " " << r.Failure();
  }
  // A pipe may be written (it takes the bytes in place) when its mode says so.
  EXPECT_TRUE(CanWriteFile(fifo));
  ASSERT_EQ(chmod(fifo.c_str(), 0400), 0);
  EXPECT_EQ(CanWriteFile(fifo), geteuid() == 0);
}

// Pieces put back together are the file's bytes; a file that grows while
// it is read is read to its new end; an empty file ends at once; a missing
// file and a folder fail to open with their own kinds.
TEST_F(AtomicWrite, APieceReaderReadsTheWholeFileInPieces) {
  const std::string f = dir_ + "/pieces.txt", empty = dir_ + "/empty.txt";
  ASSERT_TRUE(WriteAtomic(f, "0123456789").Ok());
  ASSERT_TRUE(WriteAtomic(empty, "").Ok());
  PieceReader reader(4);
  ASSERT_TRUE(reader.Open(f).Ok());
  std::vector<std::string> pieces;
  for (int guard = 0; guard < 10; ++guard) {
    auto piece = reader.Next();
    ASSERT_TRUE(piece.Ok());
    if (piece.Value().empty()) break;
    pieces.emplace_back(piece.Value());
    // The file grows after its first piece was read.
    if (pieces.size() == 1) {
      std::FILE* out = OpenStdioFile(f, "ab");
      ASSERT_NE(out, nullptr);
      std::fputs("AB", out);
      std::fclose(out);
    }
  }
  EXPECT_EQ(pieces, (std::vector<std::string>{"0123", "4567", "89AB"}));
  ASSERT_TRUE(reader.Open(empty).Ok()) << "a reader opens another file";
  auto end = reader.Next();
  ASSERT_TRUE(end.Ok());
  EXPECT_TRUE(end.Value().empty());
  struct {
    std::string path;
    FsErrorKind kind;
  } failures[] = {{dir_ + "/none", FsErrorKind::NotFound}, {dir_, FsErrorKind::IsADirectory}};
  for (const auto& c : failures) {
    FsError e;
    PieceReader refused;
    EXPECT_FALSE(refused.Open(c.path, &e).Ok()) << c.path;
    EXPECT_EQ(e.kind, c.kind) << c.path;
    EXPECT_FALSE(refused.Next().Ok()) << "nothing to read from " << c.path;
  }
}

TEST_F(AtomicWrite, MappedFileEndsInNulAndIsWrittenPrivately) {
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  // A file ending on a page's end has no file memory behind its last byte.
  for (const size_t size : {page, page + 5}) {
    const std::string f = dir_ + "/m" + std::to_string(size), bytes(size, 'x');
    ASSERT_TRUE(WriteAtomic(f, bytes).Ok());
    auto r = MapRegularFile(f, SIZE_MAX, 1);
    ASSERT_TRUE(r.Ok());
    MappedFile m = std::move(r.Value());
    ASSERT_EQ(m.size(), size);
    EXPECT_EQ(m.data()[size], '\0');
    m.data()[0] = 'y';
    EXPECT_EQ(ReadFileBytes(f).Value(), bytes) << "a write to the mapping changed the file";
    MappedFile moved = std::move(m);
    EXPECT_TRUE(m.empty());
    EXPECT_EQ(moved.data()[0], 'y');
  }
  // Shorter than the least length to map, and empty: left to be read.
  const std::string small = dir_ + "/small", empty = dir_ + "/empty";
  ASSERT_TRUE(WriteAtomic(small, "abc").Ok());
  ASSERT_TRUE(WriteAtomic(empty, "").Ok());
  for (const auto& [path, from] : {std::pair{small, size_t{4}}, std::pair{empty, size_t{0}}}) {
    auto r = MapRegularFile(path, SIZE_MAX, from);
    ASSERT_TRUE(r.Ok()) << path;
    EXPECT_TRUE(r.Value().empty()) << path;
  }
}

TEST_F(AtomicWrite, ReplacesContentAndLeavesNoTemporary) {
  const std::string f = dir_ + "/a.txt";
  ASSERT_TRUE(WriteAtomic(f, "one").Ok());
  ASSERT_TRUE(WriteAtomic(f, "two").Ok());
  EXPECT_EQ(ReadFileBytes(f).Value(), "two");
  EXPECT_EQ(Names(), std::vector<std::string>{"a.txt"});
}

// Output sent to a pipe (or a device such as /dev/null) goes into it: a
// file renamed over it would leave a plain file where the pipe was.
TEST_F(AtomicWrite, APipeTakesTheBytesAndStaysAPipe) {
  const std::string fifo = dir_ + "/out.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The reader is there first, so the write neither waits for one nor
  // meets a pipe no one reads.
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const auto written = WriteAtomic(fifo, "through the pipe");
  char got[64] = {};
  const ssize_t n = read(reader, got, sizeof got);
  close(reader);
  ASSERT_TRUE(written.Ok()) << written.Failure();
  EXPECT_EQ(std::string(got, n > 0 ? size_t(n) : 0), "through the pipe");
  struct stat st{};
  ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ(Names(), std::vector<std::string>{"out.fifo"});
}

TEST_F(AtomicWrite, LeavesAUsersOwnTmpFileAlone) {
  const std::string f = dir_ + "/notes.txt";
  ASSERT_TRUE(WriteAtomic(f + ".tmp", "my own notes").Ok());
  ASSERT_TRUE(WriteAtomic(f, "saved").Ok());
  EXPECT_EQ(ReadFileBytes(f + ".tmp").Value(), "my own notes");
  EXPECT_EQ(ReadFileBytes(f).Value(), "saved");
  EXPECT_EQ(Names(), (std::vector<std::string>{"notes.txt", "notes.txt.tmp"}));
}

TEST_F(AtomicWrite, ConcurrentWritersLeaveOneWholeVersion) {
  const std::string f = dir_ + "/shared.txt";
  const std::string a(1 << 20, 'a'), b(1 << 20, 'b');
  auto writer = [&](const std::string& bytes) {
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(WriteAtomic(f, bytes).Ok());
  };
  std::thread ta(writer, a), tb(writer, b);
  // Every read while they race sees one writer's whole text, never a mix.
  for (int i = 0; i < 50; ++i) {
    auto now = ReadFileBytes(f);
    if (now) {
      EXPECT_TRUE(now.Value() == a || now.Value() == b);
    }
  }
  ta.join();
  tb.join();
  const std::string last = ReadFileBytes(f).Value();
  EXPECT_TRUE(last == a || last == b);
  EXPECT_EQ(Names(), std::vector<std::string>{"shared.txt"});
}

TEST_F(AtomicWrite, WritesATargetWhoseNameIsAtTheLimit) {
  const std::string f = dir_ + "/" + std::string(255 - 4, 'n') + ".txt";
  ASSERT_TRUE(WriteAtomic(f, "long").Ok());
  ASSERT_TRUE(WriteAtomic(f, "longer").Ok());
  EXPECT_EQ(ReadFileBytes(f).Value(), "longer");
  EXPECT_EQ(Names().size(), 1u);
}

TEST_F(AtomicWrite, CopyKeepsOrReplacesAnExistingDestination) {
  const std::string from = dir_ + "/from.sh", to = dir_ + "/to.sh";
  ASSERT_TRUE(WriteAtomic(from, "new").Ok());
  ASSERT_EQ(chmod(from.c_str(), 0750), 0);
  ASSERT_TRUE(WriteAtomic(to, "old").Ok());
  auto kept = CopyFile(from, to, CopyExisting::Keep);
  ASSERT_TRUE(kept.IsFailed());
  EXPECT_EQ(kept.Failure(), "to.sh: already exists");
  EXPECT_EQ(ReadFileBytes(to).Value(), "old");
  ASSERT_TRUE(CopyFile(from, to, CopyExisting::Replace).Ok());
  EXPECT_EQ(ReadFileBytes(to).Value(), "new");
  EXPECT_EQ(QueryFile(to).mode, 0750u);
  ASSERT_TRUE(CopyFile(from, dir_ + "/fresh.sh", CopyExisting::Keep).Ok());
  EXPECT_EQ(ReadFileBytes(dir_ + "/fresh.sh").Value(), "new");
  EXPECT_EQ(Names(), (std::vector<std::string>{"fresh.sh", "from.sh", "to.sh"}));
}

// What holds a file another process may remove: the second name outlives
// the first, whether it is a link (same file system) or a copy (another).
TEST_F(AtomicWrite, ASecondNameOutlivesTheFirst) {
  const std::string from = dir_ + "/obj.o";
  ASSERT_TRUE(WriteAtomic(from, "OBJECT").Ok());
  ASSERT_TRUE(WriteAtomic(dir_ + "/held.o", "stale").Ok());
  ASSERT_TRUE(LinkOrCopyFile(from, dir_ + "/held.o").Ok());
  EXPECT_EQ(QueryFile(dir_ + "/held.o").inode, QueryFile(from).inode) << "a link on the same file system";
  ASSERT_TRUE(RemoveFile(from).Ok());
  EXPECT_EQ(ReadFileBytes(dir_ + "/held.o").Value(), "OBJECT");
  EXPECT_TRUE(LinkOrCopyFile(from, dir_ + "/again.o").IsFailed()) << "nothing to hold once it is gone";

  const FileFacts shm = QueryFile("/dev/shm");
  if (!shm.isDirectory || shm.device == QueryFile(dir_).device)
    GTEST_SKIP() << "no second file system (/dev/shm) to copy across";
  char other[] = "/dev/shm/vxfs.XXXXXX";
  const std::string away = mkdtemp(other);
  ASSERT_TRUE(LinkOrCopyFile(dir_ + "/held.o", away + "/held.o").Ok());
  EXPECT_EQ(ReadFileBytes(away + "/held.o").Value(), "OBJECT");
  (void)std::system(("rm -rf '" + away + "'").c_str());
}

TEST_F(AtomicWrite, ListingTellsLinksFilesAndFolders) {
  ASSERT_TRUE(CreateDirAll(dir_ + "/sub").Ok());
  ASSERT_TRUE(WriteAtomic(dir_ + "/f", "x").Ok());
  ASSERT_EQ(symlink("f", (dir_ + "/l").c_str()), 0);
  auto list = ListDirectory(dir_).Value();
  std::sort(list.begin(), list.end(), [](const DirEntry& x, const DirEntry& y) { return x.name < y.name; });
  ASSERT_EQ(list.size(), 3u);
  EXPECT_TRUE(list[0].isFile && !list[0].isLink);
  EXPECT_TRUE(list[1].isFile && list[1].isLink);
  EXPECT_TRUE(list[2].isDirectory && !list[2].isLink);
}

TEST_F(AtomicWrite, RemoveTreeDeletesAFolderButNotWhatItsLinksPointAt) {
  ASSERT_TRUE(CreateDirAll(dir_ + "/keep").Ok());
  ASSERT_TRUE(WriteAtomic(dir_ + "/keep/k", "k").Ok());
  ASSERT_TRUE(CreateDirAll(dir_ + "/t/a/b").Ok());
  ASSERT_TRUE(WriteAtomic(dir_ + "/t/a/b/f", "x").Ok());
  ASSERT_EQ(symlink((dir_ + "/keep").c_str(), (dir_ + "/t/link").c_str()), 0);
  EXPECT_TRUE(RemoveTree(dir_ + "/t").Ok());
  EXPECT_FALSE(PathExists(dir_ + "/t"));
  EXPECT_TRUE(IsRegularFile(dir_ + "/keep/k"));
  // Nothing there is no failure; a plain file goes too.
  EXPECT_TRUE(RemoveTree(dir_ + "/t").Ok());
  EXPECT_TRUE(RemoveTree(dir_ + "/keep/k").Ok());
  EXPECT_FALSE(PathExists(dir_ + "/keep/k"));
}

TEST_F(AtomicWrite, ResolvedPathFollowsLinksAsFarAsThePathExists) {
  ASSERT_TRUE(CreateDirAll(dir_ + "/real/sub").Ok());
  ASSERT_EQ(symlink("real", (dir_ + "/link").c_str()), 0);
  char* realDir = realpath(dir_.c_str(), nullptr);
  const std::string root = realDir;
  std::free(realDir);
  struct Case {
    std::string in, out;
  } cases[] = {
      {dir_ + "/link/sub", root + "/real/sub"},
      {dir_ + "/link/sub/../missing/x.txt", root + "/real/missing/x.txt"},  // the rest made normal
      {dir_ + "/link/new.txt", root + "/real/new.txt"},
      {dir_ + "//real/./sub/", root + "/real/sub"},
  };
  for (const Case& c : cases) EXPECT_EQ(ResolvedPath(c.in), c.out) << c.in;
  EXPECT_EQ(ResolvedPath(""), "");
}

TEST_F(AtomicWrite, BelowAFolderMeansInsideItAfterLinksAndDots) {
  ASSERT_TRUE(CreateDirAll(dir_ + "/proj/fonts").Ok());
  ASSERT_TRUE(CreateDirAll(dir_ + "/outside").Ok());
  ASSERT_EQ(symlink("../outside", (dir_ + "/proj/out").c_str()), 0);
  const std::string proj = dir_ + "/proj";
  EXPECT_TRUE(IsBelowFolder(proj + "/fonts/a.ttf", proj));
  EXPECT_TRUE(IsBelowFolder(proj + "/fonts/../b.ttf", proj));
  EXPECT_FALSE(IsBelowFolder(proj, proj));
  EXPECT_FALSE(IsBelowFolder(proj + "/../outside/a.ttf", proj));
  EXPECT_FALSE(IsBelowFolder(proj + "/out/a.ttf", proj));  // a link leading out
  EXPECT_FALSE(IsBelowFolder(dir_ + "/project2/a.ttf", proj));
  EXPECT_FALSE(IsBelowFolder(proj + "/a.ttf", ""));
}

TEST_F(AtomicWrite, KeepsModeOfExistingFile) {
  const std::string f = dir_ + "/run.sh";
  ASSERT_TRUE(WriteAtomic(f, "#!/bin/sh\n").Ok());
  ASSERT_EQ(chmod(f.c_str(), 0750), 0);
  ASSERT_TRUE(WriteAtomic(f, "#!/bin/sh\necho\n").Ok());
  struct stat st;
  ASSERT_EQ(stat(f.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0750u);
}

TEST_F(AtomicWrite, WritesThroughSymlinkToItsTarget) {
  ASSERT_TRUE(CreateDirAll(dir_ + "/real/deep").Ok());
  const std::string target = dir_ + "/real/deep/t.txt";
  ASSERT_TRUE(WriteAtomic(target, "old").Ok());
  ASSERT_EQ(symlink("real/deep/t.txt", (dir_ + "/link").c_str()), 0);
  ASSERT_TRUE(WriteAtomic(dir_ + "/link", "new").Ok());
  struct stat st;
  ASSERT_EQ(lstat((dir_ + "/link").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(ReadFileBytes(target).Value(), "new");
}

TEST_F(AtomicWrite, FailureNamesFileAndReason) {
  auto r = WriteAtomic(dir_ + "/missing/x.txt", "x");
  ASSERT_TRUE(r.IsFailed());
  EXPECT_EQ(r.Failure(), "x.txt: no such file or directory");
  FsError e;
  auto read = ReadFileBytes(dir_ + "/nothing.txt", &e);
  ASSERT_TRUE(read.IsFailed());
  EXPECT_EQ(read.Failure(), "nothing.txt: no such file or directory");
  EXPECT_EQ(e.kind, FsErrorKind::NotFound);
}

// Saving keeps what a rename would lose: every hard link sees the new text,
// and the old bytes are kept aside only while the file is written in place.
TEST_F(AtomicWrite, SaveKeepsHardLinks) {
  const std::string file = dir_ + "/a.vexa", other = dir_ + "/b.vexa", backups = dir_ + "/backups";
  ASSERT_TRUE(WriteAtomic(file, "old").Ok());
  ASSERT_EQ(link(file.c_str(), other.c_str()), 0);
  ASSERT_TRUE(SaveFile(file, "new text", backups).Ok());
  EXPECT_EQ(ReadFileBytes(other).Value(), "new text");
  EXPECT_EQ(QueryFile(file).inode, QueryFile(other).inode);
  EXPECT_EQ(ListDirectory(backups).ValueOr({}).size(), 0u) << "the backup goes once the file is whole";
  EXPECT_EQ(QueryFile(backups).mode & 0777, 0700u);
  // Shorter text leaves nothing of the longer one behind.
  ASSERT_TRUE(SaveFile(other, "n", backups).Ok());
  EXPECT_EQ(ReadFileBytes(file).Value(), "n");
  // A file with one name is still replaced whole.
  const std::string single = dir_ + "/c.vexa";
  ASSERT_TRUE(WriteAtomic(single, "old").Ok());
  const uint64_t before = QueryFile(single).inode;
  ASSERT_TRUE(SaveFile(single, "new", backups).Ok());
  EXPECT_NE(QueryFile(single).inode, before);
}

// The step at which the child of the kill test stops itself.
const char* g_killStep = nullptr;

// An in-place save killed before each of its steps leaves the old text
// whole in the file or in its backup, which SaveBackupPath names: never
// only a torn file. The next save is whole and takes the backup away.
TEST_F(AtomicWrite, AnInPlaceSaveKilledAtAnyStepKeepsTheOldText) {
  const std::string oldText = "Sub Main\n  Print \"the old text, longer than the new\"\nEnd Sub\n";
  const std::string newText = "Sub Main\nEnd Sub\n";
  const std::string backups = dir_ + "/cache/backup";
  ASSERT_TRUE(CreateDirAll(dir_ + "/cache").Ok());
  for (const char* step : {"backup", "write", "truncate", "sync", "drop"}) {
    SCOPED_TRACE(step);
    const std::string file = dir_ + "/a.vexa", other = dir_ + "/b.vexa";
    unlink(other.c_str());
    ASSERT_TRUE(WriteAtomic(file, oldText).Ok());
    ASSERT_EQ(link(file.c_str(), other.c_str()), 0);
    g_killStep = step;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      SetInPlaceSaveProbe([](const char* at) {
        if (std::strcmp(at, g_killStep) == 0) raise(SIGKILL);
      });
      (void)SaveFile(file, newText, backups);
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the save passed its step";
    const std::string now = ReadFileBytes(other).ValueOr("");
    const std::string backup = SaveBackupPath(other, backups);
    ASSERT_FALSE(backup.empty());
    EXPECT_EQ(SaveBackupPath(file, backups), backup) << "both names find one backup";
    const bool kept = PathExists(backup);
    if (now != oldText) {
      ASSERT_TRUE(kept) << "the file holds \"" << now << "\" and nothing else the old text";
      EXPECT_EQ(ReadFileBytes(backup).ValueOr(""), oldText);
      EXPECT_EQ(QueryFile(backup).mode & 0777, 0600u);
      // Beside it the text the save was writing, by which a file system
      // that keeps no birth time still knows the torn file as this one.
      EXPECT_EQ(ReadFileBytes(backup + ".new").ValueOr(""), newText);
      EXPECT_TRUE(MayBeTornSave(now, oldText, newText)) << now;
      EXPECT_FALSE(BackupIsForAnotherFile(other, backup, oldText, now));
    }
    ASSERT_TRUE(SaveFile(other, newText, backups).Ok());
    EXPECT_EQ(ReadFileBytes(file).ValueOr(""), newText);
    EXPECT_FALSE(PathExists(backup)) << "a whole save takes the backup away";
    EXPECT_EQ(ListDirectory(backups).ValueOr({}).size(), 0u);
  }
  // Where the backup can't be written in its folder the file is not touched:
  // here a folder holding something has taken the backup's name.
  const std::string file = dir_ + "/a.vexa";
  ASSERT_EQ(unlink((dir_ + "/b.vexa").c_str()), 0);
  ASSERT_TRUE(WriteAtomic(file, oldText).Ok());
  ASSERT_EQ(link(file.c_str(), (dir_ + "/b.vexa").c_str()), 0);
  const std::string taken = SaveBackupPath(file, backups);
  ASSERT_TRUE(CreateDirAll(taken + "/inside").Ok());
  FsError e;
  EXPECT_FALSE(SaveFile(file, newText, backups, &e).Ok());
  EXPECT_NE(e.kind, FsErrorKind::None) << "the backup's failure is the save's";
  EXPECT_EQ(ReadFileBytes(dir_ + "/b.vexa").ValueOr(""), oldText);
}

// What an in-place write stopped part-way may leave: the new text over the
// start of the old, the old tail not yet cut, blocks still zero; anything
// else is another file's text.
TEST(InPlaceSave, ATornFileHoldsOnlyTheOldAndTheNewText) {
  using namespace std::string_literals;
  const std::string old = "Print \"old, the longer one\"\n", written = "Print \"new\"\n";
  const struct {
    const char* name;
    std::string now;
    bool torn;
  } cases[] = {
      {"nothing written yet", old, true},
      {"the new text over the start", written.substr(0, 9) + old.substr(9), true},
      {"not yet cut", written + old.substr(written.size()), true},
      {"whole", written, true},
      {"emptied", "", true},
      {"a block still zero", written + "\0\0\0\0"s + old.substr(written.size() + 4), true},
      {"another text", "Sub Main\nEnd Sub\n", false},
      {"one byte of neither", "Print \"nex\"\n", false},
      {"longer than both", old + "\n", false},
  };
  for (const auto& c : cases) EXPECT_EQ(MayBeTornSave(c.now, old, written), c.torn) << c.name;
}

// The backup folder sits in the user's cache. A cache that can't be used
// (a file where a folder should be) does not stop the user's save: the
// file is written in place without a copy, every link seeing the new text.
TEST_F(AtomicWrite, AnUnusableBackupFolderDoesNotStopASave) {
  ASSERT_TRUE(WriteAtomic(dir_ + "/plain", "not a folder").Ok());
  const struct {
    const char* name;
    std::string backups;
  } cases[] = {
      {"beneath a file", dir_ + "/plain/backup"},
      {"a file in its place", dir_ + "/plain"},
  };
  const std::string file = dir_ + "/a.vexa", other = dir_ + "/b.vexa";
  ASSERT_TRUE(WriteAtomic(file, "old").Ok());
  ASSERT_EQ(link(file.c_str(), other.c_str()), 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = std::string("new, ") + c.name;
    FsError e;
    EXPECT_TRUE(SaveFile(file, text, c.backups, &e).Ok()) << FsFailureText(e);
    EXPECT_EQ(ReadFileBytes(other).ValueOr(""), text);
    EXPECT_EQ(QueryFile(file).inode, QueryFile(other).inode);
  }
  EXPECT_EQ(ReadFileBytes(dir_ + "/plain").ValueOr(""), "not a folder");
}

// A file the user may write in a folder the user may not write can't be
// replaced by a rename; it is written in place. A new file there, or a file
// the user may not write, still fails as access denied.
TEST_F(AtomicWrite, SaveWritesInPlaceWhereTheFolderIsLocked) {
  const std::string locked = dir_ + "/locked", backups = dir_ + "/own/backups";
  ASSERT_EQ(chmod(dir_.c_str(), 0755), 0);
  ASSERT_EQ(mkdir(locked.c_str(), 0755), 0);
  ASSERT_EQ(mkdir((dir_ + "/own").c_str(), 0755), 0);
  ASSERT_EQ(chown((dir_ + "/own").c_str(), testsupport::kOtherUser, testsupport::kOtherUser), 0);
  const std::string mine = locked + "/mine.vexa", theirs = locked + "/theirs.vexa";
  ASSERT_TRUE(WriteAtomic(mine, "old").Ok());
  ASSERT_TRUE(WriteAtomic(theirs, "old").Ok());
  ASSERT_EQ(chown(mine.c_str(), testsupport::kOtherUser, testsupport::kOtherUser), 0);
  ASSERT_EQ(chmod(mine.c_str(), 0644), 0);
  ASSERT_EQ(chmod(theirs.c_str(), 0644), 0);
  const int outcome = testsupport::RunAsOtherUser([&] {
    int bits = 0;
    if (SaveFile(mine, "new", backups).Ok()) bits |= 1;
    FsError e;
    if (!SaveFile(locked + "/fresh.vexa", "x", backups, &e).Ok() && e.kind == FsErrorKind::AccessDenied) bits |= 2;
    e = {};
    if (!SaveFile(theirs, "x", backups, &e).Ok() && e.kind == FsErrorKind::AccessDenied) bits |= 4;
    return bits;
  });
  EXPECT_EQ(outcome, 7) << "1 own file saved, 2 new file refused, 4 other's file refused";
  EXPECT_EQ(ReadFileBytes(mine).Value(), "new");
  EXPECT_EQ(QueryFile(mine).ownerUid, testsupport::kOtherUser);
  EXPECT_EQ(ReadFileBytes(theirs).Value(), "old");
  EXPECT_FALSE(PathExists(locked + "/fresh.vexa"));
  EXPECT_EQ(ListDirectory(locked).ValueOr({}).size(), 2u);
  EXPECT_EQ(ListDirectory(backups).ValueOr({}).size(), 0u);
}

// Under a limit on file sizes (ulimit -f) a save past it fails, said as
// "too large", and the file keeps its old text, where the limit's signal
// would end the program with every edit it held. A program started after
// gets the signal back, so it ends at the limit as it would alone. Each
// case runs in a child, for which the limit and the signal are set.
TEST_F(AtomicWrite, ASavePastTheFileSizeLimitFailsAndKeepsTheFile) {
  const std::string oldText = "old text\n", newText(64 * 1024, 'n');
  const std::string file = dir_ + "/a.txt", other = dir_ + "/b.txt", backups = dir_ + "/backup";
  struct Case {
    const char* what;
    bool linked;  // a second name: written in place, after a backup
  };
  for (const Case c : {Case{"a file replaced whole", false}, Case{"a file with a second name", true}}) {
    SCOPED_TRACE(c.what);
    unlink(other.c_str());
    ASSERT_TRUE(WriteAtomic(file, oldText).Ok());
    if (c.linked) {
      ASSERT_EQ(link(file.c_str(), other.c_str()), 0);
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      FailWritesPastFileSizeLimit();
      const struct rlimit limit {4096, 4096};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(10);
      FsError why;
      if (SaveFile(file, newText, backups, &why)) _exit(11);
      if (why.kind != FsErrorKind::TooLarge) _exit(12);
      // 128 + the signal's number from the shell when the signal ended dd.
      ChildOptions shell;
      shell.program = "/bin/sh";
      shell.arguments = {"-c", "dd if=/dev/zero of=" + dir_ + "/big bs=8192 count=1 2>/dev/null"};
      auto dd = StartChild(shell);
      ChildExit ended;
      if (!dd || !WaitChild(dd.Value(), -1, ended)) _exit(13);
      _exit(ended.signalled && ended.signal == SIGXFSZ ? 0 : ended.signalled ? 14 : ended.code == 128 + SIGXFSZ ? 0 : 15);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadFileBytes(file).ValueOr(""), oldText);
    (void)unlink((dir_ + "/big").c_str());
    std::vector<std::string> names = {"a.txt"};
    if (c.linked) names = {"a.txt", "b.txt", "backup"};
    EXPECT_EQ(Names(), names);
    if (c.linked) {
      EXPECT_EQ(ListDirectory(backups).Value().size(), 0u);
    }
  }
}

}  // namespace fs_test
}  // namespace vx
