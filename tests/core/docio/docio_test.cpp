#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "base/text.h"
#include "core/docio/docio.h"
#include "core/textstream/textstream.h"
#include "platform/fs.h"
#include "platform/os.h"
#include "platform/path.h"
#include "platform/platform.h"

namespace vx {
namespace docio_test {

class Docs : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vxdoc.XXXXXX";
    dir_ = mkdtemp(tmpl);
  }
  void TearDown() override { (void)std::system(("rm -rf '" + dir_ + "'").c_str()); }
  std::string Put(const std::string& name, std::string_view bytes) {
    const std::string p = dir_ + "/" + name;
    EXPECT_TRUE(WriteAtomic(p, bytes).Ok());
    return p;
  }
  std::string dir_;
};

TEST(Windows1252, AllBytesRoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  DocumentText d = DecodeDocument(all).Value();
  EXPECT_EQ(d.encoding, kEncodingAnsi);
  ASSERT_EQ(d.text.size(), 256u);
  EXPECT_EQ(d.text[0x80], u'\u20AC');
  EXPECT_EQ(d.text[0x81], u'\u0081');
  EXPECT_EQ(d.text[0x9D], u'\u009D');
  EXPECT_EQ(d.text[0xE9], u'\u00E9');
  auto e = EncodeDocumentText(d.text, kEncodingAnsi);
  EXPECT_FALSE(e.lossy);
  EXPECT_EQ(e.bytes, all);
}

TEST(Encodings, EveryEncodingAndLineEndingRoundTrips) {
  const std::u16string bodies[] = {u"a\r\nb\r\nc", u"a\rb\r", u"x\ny\n", u"caf\u00e9 \u20ac"};
  for (int64_t enc : {kEncodingUtf8, kEncodingUtf8Bom, kEncodingUtf16Bom, kEncodingAnsi}) {
    for (const auto& body : bodies) {
      const std::u16string text = enc == kEncodingAnsi ? body : body + u" \U0001F600 \u4e2d";
      auto e = EncodeDocumentText(text, enc);
      EXPECT_FALSE(e.lossy);
      auto d = DecodeDocument(e.bytes).Value();
      // ANSI bytes that happen to be valid UTF-8 (plain ASCII) read as UTF-8.
      EXPECT_EQ(d.encoding, enc == kEncodingAnsi && IsValidUtf8(e.bytes) ? kEncodingUtf8 : enc);
      EXPECT_EQ(d.text, text) << enc;
      EXPECT_EQ(DetectLineEnding(d.text).HasValue(), DetectLineEnding(text).HasValue());
      if (DetectLineEnding(text)) {
        EXPECT_EQ(DetectLineEnding(d.text).Value(), DetectLineEnding(text).Value());
      }
    }
  }
}

TEST(Encodings, DetectionOfEdgeFiles) {
  struct {
    std::string bytes;
    int64_t encoding;
    std::u16string text;
  } cases[] = {
      {"", kEncodingAnsi, u""},
      {"\xEF\xBB\xBF", kEncodingUtf8Bom, u""},
      {"\xEF\xBB", kEncodingAnsi, u"\u00ef\u00bb"},
      {"\xE9", kEncodingAnsi, u"\u00e9"},
      {"h\xC3\xA9", kEncodingUtf8, u"h\u00e9"},
      {std::string("\xFF\xFE" "a\0b", 5), kEncodingUtf16Bom, u"a"},
      {std::string("\xFE\xFF\0a\0b", 6), kEncodingUtf16Bom, u"ab"},
      {std::string("\xFF\xFE\x00\xD8" "a\0", 6), kEncodingUtf16Bom, u"\uFFFDa"},
  };
  for (const auto& c : cases) {
    auto d = DecodeDocument(c.bytes);
    ASSERT_TRUE(d.Ok());
    EXPECT_EQ(d.Value().encoding, c.encoding) << c.bytes.size();
    EXPECT_EQ(d.Value().text, c.text);
  }
  // Big-endian input is written back little-endian with its mark.
  auto be = DecodeDocument(std::string("\xFE\xFF\0a", 4)).Value();
  EXPECT_EQ(EncodeDocumentText(be.text, be.encoding).bytes, std::string("\xFF\xFE" "a\0", 4));
  EXPECT_EQ(EncodingName(7), u"ANSI");
  EXPECT_EQ(EncodingName(2), u"UTF-8 (BOM)");
}

// The editor's load takes a UTF-8 file's bytes as they are; whatever the
// file holds, it must read as the decoded document does, encoded in UTF-8.
TEST_F(Docs, ReadAsUtf8MatchesTheDecodedDocument) {
  struct {
    std::string bytes;
    int64_t encoding;
    std::string text;
  } cases[] = {
      {"", kEncodingAnsi, ""},
      {"\xEF\xBB\xBF", kEncodingUtf8Bom, ""},
      {"\xEF\xBB\xBFh\xC3\xA9\r\n", kEncodingUtf8Bom, "h\xC3\xA9\r\n"},
      // A marked file with a bad sequence is mended as decoding mends it.
      {"\xEF\xBB\xBF" "a\xE9" "b", kEncodingUtf8Bom, "a\xEF\xBF\xBD" "b"},
      {std::string("a\0b\xF0\x9F\x98\x80\n", 8), kEncodingUtf8, std::string("a\0b\xF0\x9F\x98\x80\n", 8)},
      {"caf\xE9", kEncodingAnsi, "caf\xC3\xA9"},
      {std::string("\xFF\xFE" "a\0\x00\xD8", 6), kEncodingUtf16Bom, "a\xEF\xBF\xBD"},
      {std::string("\xFE\xFF\0a\0\r", 6), kEncodingUtf16Bom, "a\r"},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string path = Put("f" + std::to_string(n++), c.bytes);
    auto utf8 = ReadDocumentUtf8(path);
    auto decoded = ReadDocument(path);
    ASSERT_TRUE(utf8.Ok() && decoded.Ok()) << n;
    EXPECT_EQ(utf8.Value().encoding, c.encoding) << n;
    EXPECT_EQ(utf8.Value().text, c.text) << n;
    EXPECT_EQ(utf8.Value().encoding, decoded.Value().encoding) << n;
    EXPECT_EQ(utf8.Value().text, Utf8FromUtf16(decoded.Value().text)) << n;
    EXPECT_EQ(utf8.Value().oddByteDropped, decoded.Value().oddByteDropped) << n;
    EXPECT_EQ(utf8.Value().bytesReplaced, decoded.Value().bytesReplaced) << n;
  }
  const std::string odd = Put("odd", std::string("\xFF\xFE" "a\0b", 5));
  EXPECT_TRUE(ReadDocumentUtf8(odd).Value().oddByteDropped);
  FsError error;
  EXPECT_FALSE(ReadDocumentUtf8(dir_ + "/missing", &error).Ok());
  EXPECT_EQ(error.kind, FsErrorKind::NotFound);
}

// A well-formed UTF-8 file read in pieces gives the text, encoding and line
// ending that reading it whole gives, wherever the pieces cut it: inside the
// mark, inside a character, between a CR and its LF. Anything else is left
// to the decoder (false), however it is cut.
TEST(Utf8Pieces, EveryCutGivesWhatTheWholeFileGives) {
  const int64_t none = -1;
  struct {
    const char* name;
    std::string bytes;
    bool taken;
    int64_t encoding;
    int64_t eol;
    std::string text;
  } cases[] = {
      {"plain LF", "ab\ncd\n", true, kEncodingUtf8, kEolLf, "ab\ncd\n"},
      {"a CRLF among LFs", "a\nb\r\nc\n", true, kEncodingUtf8, kEolCrLf, "a\nb\r\nc\n"},
      {"CR alone", "a\rb", true, kEncodingUtf8, kEolCr, "a\rb"},
      {"CR then LF further on", "a\rb\nc", true, kEncodingUtf8, kEolLf, "a\rb\nc"},
      {"no line break", "abc", true, kEncodingUtf8, none, "abc"},
      {"marked", "\xEF\xBB\xBFz\r\n", true, kEncodingUtf8Bom, kEolCrLf, "z\r\n"},
      {"lone mark", "\xEF\xBB\xBF", true, kEncodingUtf8Bom, none, ""},
      {"two to four byte characters",
       "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\n", true, kEncodingUtf8, kEolLf,
       "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\n"},
      {"a NUL is text", std::string("a\0b", 3), true, kEncodingUtf8, none, std::string("a\0b", 3)},
      {"empty file is ANSI", "", false, 0, none, ""},
      {"start of a mark alone", "\xEF\xBB", false, 0, none, ""},
      {"ANSI byte", "caf\xE9\n", false, 0, none, ""},
      {"marked with a bad byte", "\xEF\xBB\xBF" "a\xE9" "b", false, 0, none, ""},
      {"last character cut short", "ab\xE2\x82", false, 0, none, ""},
      {"overlong", "a\xC0\xAF", false, 0, none, ""},
      {"UTF-16 mark", std::string("\xFF\xFE" "a\0", 4), false, 0, none, ""},
  };
  for (const auto& c : cases) {
    for (size_t piece : {size_t(1), size_t(2), size_t(3), size_t(4), size_t(5), size_t(7), size_t(64)}) {
      SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece));
      Utf8Pieces pieces;
      std::string text;
      bool taken = true;
      for (size_t at = 0; at < c.bytes.size() && taken; at += piece) {
        std::string_view out;
        taken = pieces.Add(std::string_view(c.bytes).substr(at, piece), &out);
        text.append(out);
      }
      taken = taken && pieces.Finish();
      EXPECT_EQ(taken, c.taken);
      if (!taken || !c.taken) continue;
      EXPECT_EQ(text, c.text);
      EXPECT_EQ(pieces.Encoding(), c.encoding);
      EXPECT_EQ(pieces.LineEnding().ValueOr(none), c.eol);
    }
  }
}

TEST(LineEndings, FirstCrLfWinsThenLfThenCr) {
  EXPECT_EQ(LineEndingOrDefault(u"a\nb\nc\r\nd\n", 1), kEolCrLf);
  EXPECT_EQ(LineEndingOrDefault(u"a\nb\rc", 1), kEolLf);
  EXPECT_EQ(LineEndingOrDefault(u"a\rb\r", 0), kEolCr);
  EXPECT_EQ(LineEndingOrDefault(u"abc", 1), kEolCr);
  EXPECT_FALSE(DetectLineEnding(u"abc").HasValue());
  // The same in UTF-8.
  EXPECT_EQ(LineEndingOrDefault("a\nb\nc\r\nd\n", 1), kEolCrLf);
  EXPECT_EQ(LineEndingOrDefault("a\nb\rc", 1), kEolLf);
  EXPECT_EQ(LineEndingOrDefault("a\rb\r", 0), kEolCr);
  EXPECT_FALSE(DetectLineEnding(std::string_view("abc")).HasValue());
}

// A UTF-16 file of an odd length reads without its last byte, half a
// unit, and says so; a save of its text over it is then a loss the user
// has to accept, whichever encoding the text is written in.
TEST(LossySave, AUtf16FileWithAnOddByteRefusesUntilAccepted) {
  struct {
    std::string bytes;
    bool dropped;
  } cases[] = {
      {std::string("\xFF\xFE" "a\0b", 5), true},
      {std::string("\xFE\xFF\0a\0", 5), true},
      {std::string("\xFF\xFE" "a", 3), true},
      {std::string("\xFF\xFE" "a\0", 4), false},
      {std::string("\xFF\xFE", 2), false},
      {std::string("ab\xE9", 3), false},  // ANSI keeps every byte
      {std::string("\xEF\xBB\xBF" "ab", 5), false},
  };
  for (const auto& c : cases) {
    auto d = DecodeDocument(c.bytes);
    ASSERT_TRUE(d.Ok()) << c.bytes.size();
    EXPECT_EQ(d.Value().oddByteDropped, c.dropped) << c.bytes.size();
    TextFormat f;
    f.encoding = d.Value().encoding;
    f.oddByteDropped = d.Value().oddByteDropped;
    auto e = EncodeForSave(f, d.Value().text);
    EXPECT_EQ(e.needsConfirmation, c.dropped) << c.bytes.size();
    SetTextEncoding(f, kEncodingUtf8);
    EXPECT_EQ(EncodeForSave(f, d.Value().text).needsConfirmation, c.dropped) << c.bytes.size();
    AcceptLoss(f);
    EXPECT_FALSE(EncodeForSave(f, d.Value().text).needsConfirmation);
  }
}

// Bytes that are no character of the file's encoding read as U+FFFD; a
// save of the text writes that character in their place, a loss the user
// has to accept. A U+FFFD the file itself holds is no loss.
TEST(LossySave, AFileWithBytesReadAsReplacementsRefusesUntilAccepted) {
  struct {
    std::string bytes;
    bool replaced;
  } cases[] = {
      {"\xEF\xBB\xBF" "caf\xE9\n", true},
      {"\xEF\xBB\xBF" "a\xF0\x9F\x98", true},  // a character cut short at the end
      {"\xEF\xBB\xBF" "caf\xC3\xA9 \xEF\xBF\xBD\n", false},
      {std::string("\xFF\xFE" "a\0\x00\xD8" "b\0", 8), true},  // a high half alone
      {std::string("\xFE\xFF\xDC\x00\0a", 6), true},            // a low half alone
      {std::string("\xFF\xFE\x3D\xD8\x00\xDE\xFD\xFF", 8), false},  // a pair, and U+FFFD
      {"caf\xE9", false},  // ANSI keeps every byte
      {"caf\xC3\xA9", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    auto d = DecodeDocument(c.bytes);
    ASSERT_TRUE(d.Ok());
    EXPECT_EQ(d.Value().bytesReplaced, c.replaced);
    TextFormat f;
    f.encoding = d.Value().encoding;
    f.bytesReplaced = d.Value().bytesReplaced;
    EXPECT_EQ(EncodeForSave(f, d.Value().text).needsConfirmation, c.replaced);
    // In another encoding the replacements are written all the same.
    SetTextEncoding(f, f.encoding == kEncodingUtf8 ? kEncodingUtf16Bom : kEncodingUtf8);
    EXPECT_EQ(EncodeForSave(f, d.Value().text).needsConfirmation, c.replaced);
    AcceptLoss(f);
    EXPECT_FALSE(EncodeForSave(f, d.Value().text).needsConfirmation);
  }
}

TEST(LossySave, AnsiRefusesUntilAccepted) {
  TextFormat f;
  SetTextEncoding(f, kEncodingAnsi);
  auto e = EncodeForSave(f, u"a\u4e2db\U0001F600");
  EXPECT_TRUE(e.lossy);
  EXPECT_TRUE(e.needsConfirmation);
  AcceptLoss(f);
  e = EncodeForSave(f, u"a\u4e2db\U0001F600");
  EXPECT_FALSE(e.needsConfirmation);
  EXPECT_EQ(e.bytes, "a?b?");
  SetTextEncoding(f, kEncodingAnsi);
  EXPECT_FALSE(f.lossAccepted);
  TextFormat u8;
  EXPECT_EQ(CheckEncodingChange(u8, kEncodingUtf8, u"\u4e2d"), 0);
  EXPECT_EQ(CheckEncodingChange(u8, kEncodingUtf16Bom, u"\u4e2d"), 1);
  EXPECT_EQ(CheckEncodingChange(u8, kEncodingAnsi, u"abc"), 1);
  EXPECT_EQ(CheckEncodingChange(u8, kEncodingAnsi, u"\u4e2d"), 2);
}

TEST_F(Docs, SaveKeepsModeAndWritesThroughLinks) {
  const std::string p = Put("run.sh", "old");
  ASSERT_EQ(chmod(p.c_str(), 0755), 0);
  ASSERT_EQ(symlink("run.sh", (dir_ + "/link.sh").c_str()), 0);
  ASSERT_TRUE(WriteDocumentBytes(dir_ + "/link.sh", "new").Ok());
  struct stat st;
  ASSERT_EQ(lstat((dir_ + "/link.sh").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(stat(p.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0755u);
  EXPECT_EQ(ReadDocument(p).Value().text, u"new");
  FsError e;
  auto r = WriteDocumentBytes(dir_ + "/none/x.vexa", "x", &e);
  ASSERT_TRUE(r.IsFailed());
  EXPECT_EQ(e.kind, FsErrorKind::NotFound);
  EXPECT_TRUE(ReadDocument(dir_ + "/none.vexa").IsFailed());
}

// A folder the user may write lets a rename replace any file in it; a save
// must still leave alone a file the user may not write itself. The rule
// is the user's own permission, which root always has: the saves run in a
// child process that has become an ordinary user.
TEST_F(Docs, SaveRefusesAFileTheUserMayNotWrite) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to become another user";
  constexpr uid_t kUser = 65534;
  ASSERT_EQ(chmod(dir_.c_str(), 0777), 0);
  const std::string readOnly = Put("ro.vexa", "old"), rootOwned = Put("root.vexa", "old"), own = Put("own.vexa", "old");
  ASSERT_EQ(chown(readOnly.c_str(), kUser, kUser), 0);
  ASSERT_EQ(chmod(readOnly.c_str(), 0444), 0);
  ASSERT_EQ(chmod(rootOwned.c_str(), 0644), 0);
  ASSERT_EQ(chown(own.c_str(), kUser, kUser), 0);
  ASSERT_EQ(link(rootOwned.c_str(), (dir_ + "/root-link.vexa").c_str()), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (setgid(kUser) != 0 || setuid(kUser) != 0) _exit(100);
    int outcome = 0;
    FsError e;
    if (WriteDocumentBytes(readOnly, "new", &e).IsFailed() && e.kind == FsErrorKind::AccessDenied) outcome |= 1;
    e = {};
    if (WriteDocumentBytes(rootOwned, "new", &e).IsFailed() && e.kind == FsErrorKind::AccessDenied) outcome |= 2;
    if (WriteDocumentBytes(own, "new").Ok()) outcome |= 4;
    if (WriteDocumentBytes(dir_ + "/fresh.vexa", "new").Ok()) outcome |= 8;
    _exit(outcome);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 15) << "1 read-only refused, 2 root's refused, 4 own saved, 8 new saved";
  EXPECT_EQ(ReadFileBytes(readOnly).Value(), "old");
  EXPECT_EQ(ReadFileBytes(rootOwned).Value(), "old");
  EXPECT_EQ(ReadFileBytes(own).Value(), "new");
  const FileFacts ro = QueryFile(readOnly), root = QueryFile(rootOwned), linked = QueryFile(dir_ + "/root-link.vexa");
  EXPECT_EQ(ro.mode & 0777, 0444u);
  EXPECT_EQ(ro.ownerUid, kUser);
  EXPECT_EQ(root.ownerUid, 0u);
  EXPECT_EQ(root.inode, linked.inode);
}

// The old text an interrupted save kept is offered back only when this
// user wrote it into a folder nobody else may write: a cache folder that
// others share (or a clear-out of it) must not put a stranger's text into
// the user's document.
TEST_F(Docs, InterruptedSaveOffersOnlyTheUsersOwnBackup) {
  bool wasSet = false;
  const std::string oldCache = GetEnvVar("XDG_CACHE_HOME", &wasSet);
  SetEnv("XDG_CACHE_HOME", dir_ + "/cache");
  const std::string file = Put("doc.vexa", "new text");
  const std::string backups = JoinPath(AppCacheDir(), "backup");
  const std::string backup = SaveBackupPath(file, backups);
  ASSERT_FALSE(backup.empty());
  EXPECT_FALSE(InterruptedSaveBytes(file)) << "no cache folder yet";
  ASSERT_TRUE(CreateDirAll(backups));
  ASSERT_EQ(chmod(backups.c_str(), 0700), 0);
  ASSERT_TRUE(WriteAtomic(backup, "old text").Ok());
  auto kept = InterruptedSaveBytes(file);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept.Value(), "old text");
  ASSERT_EQ(chmod(backups.c_str(), 0777), 0);
  EXPECT_FALSE(InterruptedSaveBytes(file)) << "a folder others may write";
  ASSERT_EQ(chmod(backups.c_str(), 0700), 0);
  if (geteuid() == 0) {
    ASSERT_EQ(chown(backup.c_str(), 65534, 65534), 0);
    EXPECT_FALSE(InterruptedSaveBytes(file)) << "another user's file";
  }
  EXPECT_EQ(ReadFileBytes(file).Value(), "new text");
  if (wasSet) SetEnv("XDG_CACHE_HOME", oldCache);
  else SetEnv("XDG_CACHE_HOME", "", true);
}

TEST_F(Docs, TextFileTest) {
  EXPECT_TRUE(IsTextFile(dir_ + "/missing.MD"));  // known extension: not opened
  EXPECT_FALSE(IsTextFile(dir_ + "/missing.bin"));
  EXPECT_FALSE(IsTextFile(Put("a.dat", std::string("ab\0cd", 5))));
  EXPECT_TRUE(IsTextFile(Put("README", "plain text\n")));
  EXPECT_TRUE(IsTextFile(Put("wide.dat", std::string("\xFF\xFE" "a\0", 4))));
  EXPECT_TRUE(IsTextFile(Put("empty", "")));
  std::string late(9000, 'a');
  late[8500] = '\0';
  EXPECT_TRUE(IsTextFile(Put("late.dat", late)));
}

TEST_F(Docs, TextStreamDetection) {
  EXPECT_EQ(TextFromBytes("\xEF\xBB\xBFhi").Value().text, u"hi");
  EXPECT_EQ(TextFromBytes("").Value().encoding, StreamEncoding::Utf8);
  EXPECT_EQ(TextFromBytes("\xE9").Value().encoding, StreamEncoding::Windows1252);
  EXPECT_EQ(TextFromBytes(std::string("\xFE\xFF\0h", 4)).Value().encoding, StreamEncoding::Utf16BE);
  EXPECT_TRUE(TextFromBytes(std::string("\xFF\xFE\0\0h\0\0\0", 8)).IsFailed());
  FsError e;
  auto r = ReadText(Put("u32.txt", std::string("\0\0\xFE\xFF", 4)), &e);
  ASSERT_TRUE(r.IsFailed());
  EXPECT_EQ(e.kind, FsErrorKind::InvalidData);
  EXPECT_EQ(e.op, "ReadText");
  EXPECT_EQ(r.Failure(), u"u32.txt: invalid data");
}

TEST(SearchMatches, ListGrows) {
  std::vector<SearchMatch> list;
  AddSearchMatch(list, {1, 2, 3, 4});
  EXPECT_GE(list.capacity(), 8u);
  EXPECT_EQ(list[0].column, 4);
}

}  // namespace docio_test
}  // namespace vx
