// Documents on a real code view in the offscreen driver: what loading makes
// of the bytes of a file, what writing puts back, the guard against replaced
// characters, file kinds by name and the stamps that tell changes on disk.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "base/text.h"
#include "documents/documents.h"
#include "documents/preload.h"
#include "platform/fs.h"
#include "vxControls/vxCodeEdit/vxCodeEdit.h"
#include "tests/support/as_user.h"
#include "tests/vxControls/vxControl/control_fixture.h"

namespace documents_test {

namespace fs = std::filesystem;
using namespace vx;

class Documents : public ctltest::ControlTest {
 protected:
  VX_HOST* host = nullptr;
  EditBuffer buffer;
  fs::path dir;

  void SetUp() override {
    ControlTest::SetUp();
    host = MakeHost(400, 240);
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(CodeView_Create(&buffer.View, vxHost_Root(host), 7));
    dir = fs::temp_directory_path() /
          ("vx-docs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    FreeBufferViews(buffer);
    fs::remove_all(dir);
    ControlTest::TearDown();
  }
  std::u16string PathOf(const std::string& name) { return U16((dir / name).string()); }
  std::u16string Put(const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return PathOf(name);
  }
  static std::string Bytes(const std::u16string& path) {
    auto r = ReadFileBytes(U8(path));
    return r ? r.Value() : std::string("<missing>");
  }
};

struct LoadCase {
  const char* name;
  std::string bytes;
  int64_t encoding;
  int64_t eol;  // -1: the buffer's mode before loading stays
  std::u16string text;
  std::string saved;  // bytes written back unchanged; empty: the same bytes
  // Bytes of the file read as U+FFFD: writing them so is a loss to accept.
  bool replaced = false;
};

const LoadCase kLoadCases[] = {
    {"empty file is ANSI", "", 0, -1, u"", ""},
    {"lone UTF-8 mark", "\xEF\xBB\xBF", 2, -1, u"", ""},
    {"UTF-8 with CRLF", "a\r\nb", 1, 0, u"a\r\nb", ""},
    {"one CRLF among LFs makes CRLF", "a\nb\r\nc\n", 1, 0, u"a\nb\r\nc\n", ""},
    {"CR alone", "a\rb", 1, 1, u"a\rb", ""},
    {"LF", "x\ny\n", 1, 2, u"x\ny\n", ""},
    {"UTF-8 text", "caf\xC3\xA9", 1, -1, u"caf\u00E9", ""},
    {"invalid UTF-8 is ANSI", "caf\xE9\n", 0, 2, u"caf\u00E9\n", ""},
    {"ANSI euro sign", "\x80", 0, -1, u"\u20AC", ""},
    {"UTF-8 mark then text", "\xEF\xBB\xBFz\r\n", 2, 0, u"z\r\n", ""},
    {"UTF-16 little-endian", std::string("\xFF\xFE" "a\0\n\0", 6), 3, 2, u"a\n", ""},
    {"UTF-16 big-endian is written back little-endian", std::string("\xFE\xFF\0a\0\r\0\n", 8), 3, 0, u"a\r\n",
     std::string("\xFF\xFE" "a\0\r\0\n\0", 8)},
    {"unpaired surrogate becomes U+FFFD", std::string("\xFF\xFE\x00\xD8" "a\0", 6), 3, -1, u"\uFFFDa",
     std::string("\xFF\xFE\xFD\xFF" "a\0", 6), true},
};

// Writes the loaded buffer to `out`: a case whose bytes were replaced on
// reading is refused, nothing written, until the loss is accepted.
void WriteLoaded(EditBuffer& buffer, const LoadCase& c, const std::u16string& out) {
  if (c.replaced) {
    auto refused = WriteBuffer(buffer, out, false);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.Failure(), u"lossy");
    EXPECT_FALSE(fs::exists(U8(out)));
  }
  ASSERT_TRUE(WriteBuffer(buffer, out, c.replaced));
}

TEST_F(Documents, LoadingTellsEncodingAndLineEndsAndWritingKeepsTheBytes) {
  int n = 0;
  for (const LoadCase& c : kLoadCases) {
    SCOPED_TRACE(c.name);
    const std::u16string path = Put("in" + std::to_string(n) + ".txt", c.bytes);
    buffer.LineEnding = 1;  // CR: distinguishable from every detected mode but one
    buffer.LossyAccepted = 1;
    ASSERT_TRUE(LoadBuffer(buffer, path));
    EXPECT_EQ(buffer.Encoding, c.encoding);
    EXPECT_EQ(buffer.LineEnding, c.eol < 0 ? 1 : c.eol);
    EXPECT_EQ(CodeView_GetEOLMode(&buffer.View), c.eol < 0 ? 1 : c.eol);
    EXPECT_EQ(buffer.LossyAccepted, 0);
    EXPECT_EQ(GetBufferText(buffer), c.text);
    EXPECT_EQ(buffer.Path, path);
    EXPECT_FALSE(IsBufferModified(buffer));
    EXPECT_FALSE(CodeView_CanUndo(&buffer.View));
    EXPECT_FALSE(RewrittenUnseen(buffer)) << "the file as loaded is no change";
    const std::u16string out = PathOf("out" + std::to_string(n++) + ".txt");
    WriteLoaded(buffer, c, out);
    EXPECT_EQ(Bytes(out), c.saved.empty() ? c.bytes : c.saved);
    EXPECT_EQ(buffer.Path, path) << "WriteBuffer keeps the buffer's own path";
  }
}

// The files named at start are read on a worker before their buffers exist;
// a buffer that takes one is what loading the file makes of it: the same
// text, encoding and line ends, unmodified with an empty history, and the
// same bytes written back. A file that could not be read is read again when
// opened, and fails as it does without a preload.
TEST_F(Documents, APreloadedFileLoadsAsTheFileDoes) {
  std::vector<std::u16string> paths;
  for (size_t n = 0; n < std::size(kLoadCases); ++n)
    paths.push_back(Put("pre" + std::to_string(n) + ".txt", kLoadCases[n].bytes));
  paths.push_back(PathOf("missing.txt"));
  DocumentPreload preload;
  StartPreload(preload, paths);
  for (size_t n = 0; n < std::size(kLoadCases); ++n) {
    const LoadCase& c = kLoadCases[n];
    SCOPED_TRACE(c.name);
    buffer.LineEnding = 1;
    buffer.LossyAccepted = 1;
    PreloadedDocument pre = TakePreloaded(&preload, paths[n]);
    ASSERT_NE(pre.Document, nullptr);
    ASSERT_TRUE(LoadBuffer(buffer, paths[n], &pre));
    EXPECT_EQ(pre.Document, nullptr) << "the buffer took the document";
    EXPECT_EQ(TakePreloaded(&preload, paths[n]).Document, nullptr) << "handed over once";
    EXPECT_EQ(buffer.Encoding, c.encoding);
    EXPECT_EQ(buffer.LineEnding, c.eol < 0 ? 1 : c.eol);
    EXPECT_EQ(CodeView_GetEOLMode(&buffer.View), c.eol < 0 ? 1 : c.eol);
    EXPECT_EQ(buffer.LossyAccepted, 0);
    EXPECT_EQ(GetBufferText(buffer), c.text);
    EXPECT_EQ(buffer.Path, paths[n]);
    EXPECT_EQ(buffer.DiskLoaded, StatFile(paths[n]));
    EXPECT_FALSE(RewrittenUnseen(buffer)) << "the file as read ahead is no change";
    EXPECT_FALSE(IsBufferModified(buffer));
    EXPECT_FALSE(CodeView_CanUndo(&buffer.View));
    const std::u16string out = PathOf("out" + std::to_string(n) + ".txt");
    WriteLoaded(buffer, c, out);
    EXPECT_EQ(Bytes(out), c.saved.empty() ? c.bytes : c.saved);
  }
  PreloadedDocument missing = TakePreloaded(&preload, paths.back());
  EXPECT_EQ(missing.Document, nullptr);
  const std::u16string before = buffer.Path;
  auto r = LoadBuffer(buffer, paths.back(), &missing);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.Failure(), u"no such file or directory");
  EXPECT_EQ(buffer.Path, before);
  EXPECT_EQ(TakePreloaded(&preload, PathOf("never-named.txt")).Document, nullptr);
  FinishPreload(preload);
  EXPECT_TRUE(preload.Files.empty());
}

// A large file goes into its document a piece at a time: the text is the
// file's wherever the pieces cut a character or a CR LF, with one line per
// line break; a large file that turns out not to be UTF-8 far into it is
// read as ANSI, as it is without a preload.
TEST_F(Documents, ALargePreloadedFileLoadsWhereverItsPiecesAreCut) {
  // Pieces are 64 KiB: a two-byte character across the first cut, a CR LF
  // across the second, a four-byte one across the third.
  std::string utf8(65535, 'a');
  utf8 += "\xC3\xA9";
  utf8 += std::string(131071 - utf8.size(), 'b') + "\r\n";
  utf8 += std::string(196606 - utf8.size(), 'c') + "\xF0\x9F\x98\x80\n";
  std::string ansi(70000, 'x');
  ansi += "caf\xE9\n";
  const std::u16string big = Put("big.txt", utf8), latin = Put("latin.txt", ansi);
  DocumentPreload preload;
  StartPreload(preload, {big, latin});
  PreloadedDocument pre = TakePreloaded(&preload, big);
  ASSERT_NE(pre.Document, nullptr);
  buffer.LineEnding = 1;
  ASSERT_TRUE(LoadBuffer(buffer, big, &pre));
  EXPECT_EQ(buffer.Encoding, 1);
  EXPECT_EQ(buffer.LineEnding, 0) << "the CR LF across a cut makes the file CR LF";
  EXPECT_EQ(CodeView_GetLineCount(&buffer.View), 3);
  EXPECT_EQ(Utf8FromUtf16(GetBufferText(buffer)), utf8);
  EXPECT_FALSE(RewrittenUnseen(buffer)) << "the file read in pieces is no change";
  pre = TakePreloaded(&preload, latin);
  ASSERT_NE(pre.Document, nullptr);
  ASSERT_TRUE(LoadBuffer(buffer, latin, &pre));
  EXPECT_EQ(buffer.Encoding, 0);
  EXPECT_EQ(buffer.LineEnding, 2);
  EXPECT_EQ(GetBufferText(buffer), std::u16string(70000, u'x') + u"caf\u00E9\n");
  EXPECT_FALSE(RewrittenUnseen(buffer));
  FinishPreload(preload);
}

// A file read ahead has its sum taken once its text is shown, from the text
// as loaded: the sum is the file's bytes (mark included) whether the text is
// summed untouched, summed only after keys were typed into it (the file is
// summed then), or the file is rewritten behind the same stamp before the
// sum is taken, which is then a change never seen. The text stays where
// the editor holds it.
TEST_F(Documents, APreloadedFilesSumIsOfTheBytesLoaded) {
  std::string large;
  for (int i = 0; i < 9000; ++i) large += "dim v" + std::to_string(i) + " as integer = " + std::to_string(i) + "\n";
  struct Case {
    const char* name;
    std::string bytes;
    bool typeFirst;
    bool rewriteFirst;
  } cases[] = {
      {"plain", "one\ntwo\n", false, false},
      {"with the mark", "\xEF\xBB\xBFone\r\n", false, false},
      {"in many pieces", large, false, false},
      {"typed into first", "one\ntwo\n", true, false},
      {"rewritten behind its stamp", "one\ntwo\n", false, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::u16string path = Put("sum" + std::to_string(n++) + ".txt", c.bytes);
    DocumentPreload preload;
    StartPreload(preload, {path});
    PreloadedDocument pre = TakePreloaded(&preload, path);
    ASSERT_NE(pre.Document, nullptr);
    ASSERT_TRUE(LoadBuffer(buffer, path, &pre));
    if (c.typeFirst) {
      vxHost_SetFocus(host, CodeView_GetEditor(&buffer.View));
      TypeFast(host, "Zed");
      ASSERT_TRUE(IsBufferModified(buffer));
    }
    if (c.rewriteFirst) {
      const auto written = fs::last_write_time(U8(path));
      std::ofstream(U8(path), std::ios::binary) << "ONE\nTWO\n";
      fs::last_write_time(U8(path), written);
      ASSERT_EQ(StatFile(path), buffer.DiskLoaded);
    }
    // Taking the sum reads the text where it lies: the text is not moved
    // into a buffer of its own (a copy of a whole large file).
    VX_WIDGET* editor = CodeView_GetEditor(&buffer.View);
    const int64_t length = CodeView_GetLength(&buffer.View);
    constexpr uint32_t kGetRangePointer = 2643;
    const int64_t before = vxCodeEdit_Send(editor, kGetRangePointer, 0, length);
    SettleDiskSum(buffer);
    EXPECT_EQ(vxCodeEdit_Send(editor, kGetRangePointer, 0, length), before);
    EXPECT_EQ(buffer.DiskSum, Fnv1a64(c.bytes));
    EXPECT_EQ(RewrittenUnseen(buffer), c.rewriteFirst);
    FinishPreload(preload);
  }
}

// The start's other job runs on the worker before the files are read (here
// it rewrites the file named, and the document holds what it wrote), and
// with no file named it runs all the same.
TEST_F(Documents, ThePreloadsFirstJobRunsBeforeTheFiles) {
  const std::u16string path = Put("first.txt", "before\n");
  DocumentPreload preload;
  bool ranOnWorker = false;
  const std::thread::id here = std::this_thread::get_id();
  StartPreload(preload, {path}, [&] {
    ranOnWorker = std::this_thread::get_id() != here;
    EXPECT_TRUE(WriteAtomic(Utf8FromUtf16(path), "after\n").Ok());
  });
  PreloadedDocument pre = TakePreloaded(&preload, path);
  EXPECT_TRUE(ranOnWorker);
  ASSERT_NE(pre.Document, nullptr);
  ASSERT_TRUE(LoadBuffer(buffer, path, &pre));
  EXPECT_EQ(GetBufferText(buffer), u"after\n");
  FinishPreload(preload);

  bool ran = false;
  StartPreload(preload, {}, [&] { ran = true; });
  FinishPreload(preload);
  EXPECT_TRUE(ran);
}

// A preloaded source file is coloured and a generated one read-only, as
// when it is read at opening; an edit is one undo step back to the file's
// text.
TEST_F(Documents, APreloadedSourceOpensAsItsKindAsks) {
  const std::u16string source = Put("main.vexa", "sub Main()\nend sub\n");
  const std::u16string generated = Put("Form1.design.vexa", "x\n");
  DocumentPreload preload;
  StartPreload(preload, {source, generated});
  PreloadedDocument pre = TakePreloaded(&preload, source);
  ASSERT_TRUE(LoadBuffer(buffer, source, &pre));
  EXPECT_FALSE(buffer.View.HighlightingOff);
  EXPECT_TRUE(CodeView_HasLexer(&buffer.View));
  CodeView_ReplaceAllText(&buffer.View, u"edited\n");
  ASSERT_TRUE(CodeView_CanUndo(&buffer.View));
  CodeView_Undo(&buffer.View);
  EXPECT_EQ(GetBufferText(buffer), u"sub Main()\nend sub\n");
  EXPECT_FALSE(CodeView_CanUndo(&buffer.View));
  pre = TakePreloaded(&preload, generated);
  ASSERT_TRUE(LoadBuffer(buffer, generated, &pre));
  CodeView_ReplaceAllText(&buffer.View, u"changed");
  EXPECT_EQ(GetBufferText(buffer), u"x\n") << "read-only";
}

// A file changed or gone between its preload and its opening opens as it is
// then, as it would without the preload: the read-ahead text is not shown in
// its place, and no change on disk is reported for what was read at opening.
TEST_F(Documents, AFileChangedAfterItsPreloadIsReadAtOpening) {
  struct Change {
    const char* name;
    std::function<void(const std::string&)> apply;
    std::u16string text;  // empty: the open fails
  } changes[] = {
      {"unchanged", [](const std::string&) {}, u"one\n"},
      {"rewritten longer", [](const std::string& p) { std::ofstream(p, std::ios::binary) << "one\ntwo\n"; },
       u"one\ntwo\n"},
      {"same size, later time",
       [](const std::string& p) {
         const auto written = fs::last_write_time(p);
         std::ofstream(p, std::ios::binary) << "ONE\n";
         fs::last_write_time(p, written + std::chrono::seconds(2));
       },
       u"ONE\n"},
      {"removed", [](const std::string& p) { fs::remove(p); }, u""},
  };
  int n = 0;
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(LoadBuffer(buffer, Put("before.txt", "before\n")));
    const std::u16string path = Put("c" + std::to_string(n++) + ".txt", "one\n");
    DocumentPreload preload;
    StartPreload(preload, {path});
    PreloadedDocument pre = TakePreloaded(&preload, path);
    ASSERT_NE(pre.Document, nullptr);
    c.apply(U8(path));
    auto r = LoadBuffer(buffer, path, &pre);
    EXPECT_EQ(pre.Document, nullptr) << "the document is taken or dropped";
    if (c.text.empty()) {
      ASSERT_FALSE(r);
      EXPECT_EQ(r.Failure(), u"no such file or directory");
      EXPECT_EQ(GetBufferText(buffer), u"before\n");
      EXPECT_EQ(buffer.Path, PathOf("before.txt"));
      continue;
    }
    ASSERT_TRUE(r);
    EXPECT_EQ(GetBufferText(buffer), c.text);
    EXPECT_EQ(buffer.DiskLoaded, StatFile(path));
    EXPECT_FALSE(HasChangedOnDisk(buffer));
    EXPECT_FALSE(IsBufferModified(buffer));
  }
}

// A preloaded ANSI file guards its characters on writing as a loaded one.
TEST_F(Documents, APreloadedAnsiFileAsksBeforeCharactersAreReplaced) {
  const std::u16string path = Put("a.txt", "caf\xE9");
  DocumentPreload preload;
  StartPreload(preload, {path});
  PreloadedDocument pre = TakePreloaded(&preload, path);
  ASSERT_NE(pre.Document, nullptr);
  buffer.LossyAccepted = 1;
  ASSERT_TRUE(LoadBuffer(buffer, path, &pre));
  ASSERT_EQ(buffer.Encoding, 0);
  EXPECT_EQ(GetBufferText(buffer), u"caf\u00E9");
  CodeView_ReplaceAllText(&buffer.View, u"\u03A9");
  auto r = WriteBuffer(buffer, path, false);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.Failure(), u"lossy");
  EXPECT_EQ(Bytes(path), "caf\xE9") << "nothing is written without acceptance";
}

TEST_F(Documents, ABinaryFileKeepsEveryByteThroughAnEditAndASave) {
  // An ELF-like header with NULs first, then every byte value: nothing may be
  // cut at the first NUL or lost on the way back.
  std::string bytes("\x7F" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0", 16);
  for (int round = 0; round < 16; ++round)
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  const std::u16string path = Put("binary.bin", bytes);
  ASSERT_TRUE(LoadBuffer(buffer, path));
  EXPECT_EQ(GetBufferText(buffer).size(), bytes.size());
  const int64_t end = CodeView_GetLength(&buffer.View);
  CodeView_ReplaceRange(&buffer.View, end, end, u"x");
  ASSERT_TRUE(IsBufferModified(buffer));
  ASSERT_TRUE(WriteBufferAs(buffer, path, false));
  EXPECT_EQ(Bytes(path), bytes + "x");
}

TEST_F(Documents, AFileThatCannotBeReadLeavesTheBufferAsItWas) {
  ASSERT_TRUE(LoadBuffer(buffer, Put("a.vexa", "keep\n")));
  CodeView_ReplaceAllText(&buffer.View, u"edited\n");
  const std::u16string before = buffer.Path;
  auto r = LoadBuffer(buffer, PathOf("missing.vexa"));
  ASSERT_FALSE(r);
  EXPECT_EQ(r.Failure(), u"no such file or directory");
  EXPECT_EQ(buffer.Path, before);
  EXPECT_EQ(GetBufferText(buffer), u"edited\n");
  EXPECT_TRUE(IsBufferModified(buffer));
}

TEST_F(Documents, FileKindsByName) {
  struct Kind {
    std::u16string path;
    bool source, form, report, generated;
  } kinds[] = {
      {u"", true, false, false, false},
      {u"/p/A.BAS", true, false, false, false},
      {u"/p/a.Ve", true, false, false, false},
      {u"/p/m.vh", true, false, false, false},
      {u"/p/m.vexa", true, false, false, false},
      {u"/p/.bas", false, false, false, false},
      {u"/p/makefile", false, false, false, false},
      {u"/p/x.", false, false, false, false},
      {u"/p.vexa/notes", false, false, false, false},
      {u"C:\\p\\w.bas", true, false, false, false},
      {u"/p/Form1.VXFORM", false, true, false, false},
      {u"/p/r.vxreport", false, false, true, false},
      {u"/p/x.design.vexa", true, false, false, true},
      {u"/p/x.Design.Vexa", true, false, false, true},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(U8(k.path));
    EXPECT_EQ(IsSourceFileName(k.path), k.source);
    EXPECT_EQ(IsFormFile(k.path), k.form);
    EXPECT_EQ(IsReportFile(k.path), k.report);
    EXPECT_EQ(IsGeneratedSourceFile(k.path), k.generated);
  }
  EXPECT_FALSE(FileExtension(u"/p/.bas"));
  EXPECT_EQ(FileExtension(u"/p/x.").Value(), u"");
  EXPECT_EQ(FileNameOf(u"C:\\a/b\\c.txt"), u"c.txt");
}

TEST_F(Documents, NamesHighlightingAndTheGeneratedSourceStaysReadOnly) {
  buffer.UntitledName = u"untitled3";
  EXPECT_EQ(GetBufferName(buffer), u"untitled3");
  EXPECT_TRUE(IsUntitled(buffer));

  ASSERT_TRUE(LoadBuffer(buffer, Put("notes.txt", "x")));
  EXPECT_EQ(GetBufferName(buffer), u"notes.txt");
  EXPECT_TRUE(buffer.View.HighlightingOff);

  ASSERT_TRUE(LoadBuffer(buffer, Put("Form1.design.vexa", "x")));
  EXPECT_FALSE(buffer.View.HighlightingOff);
  CodeView_ReplaceAllText(&buffer.View, u"changed");
  EXPECT_EQ(GetBufferText(buffer), u"x") << "read-only";
  ASSERT_TRUE(WriteBufferAs(buffer, PathOf("copy.txt"), false));
  EXPECT_EQ(GetBufferName(buffer), u"copy.txt");
  EXPECT_TRUE(buffer.View.HighlightingOff);
  CodeView_ReplaceAllText(&buffer.View, u"changed");
  EXPECT_EQ(GetBufferText(buffer), u"x") << "saving under another name does not make it writable";

  ASSERT_TRUE(LoadBuffer(buffer, Put("plain.txt", "y")));
  CodeView_ReplaceAllText(&buffer.View, u"typed");
  EXPECT_EQ(GetBufferText(buffer), u"typed") << "a later load is writable again";
}

// A file the user may not write opens read-only, as its edits could not be
// saved; one the user may write opens for editing. Root may write any file,
// so the loads run as another user.
TEST_F(Documents, AFileTheUserMayNotWriteOpensReadOnly) {
  ASSERT_EQ(chmod(dir.c_str(), 0755), 0);
  const std::u16string theirs = Put("theirs.vexa", "x"), mine = Put("mine.vexa", "x");
  ASSERT_EQ(chmod(U8(theirs).c_str(), 0644), 0);
  ASSERT_EQ(chown(U8(mine).c_str(), testsupport::kOtherUser, testsupport::kOtherUser), 0);
  const int outcome = testsupport::RunAsOtherUser([&] {
    int bits = 0;
    if (!LoadBuffer(buffer, theirs)) return 50;
    CodeView_ReplaceAllText(&buffer.View, u"changed");
    if (GetBufferText(buffer) == u"x" && buffer.Unwritable) bits |= 1;
    if (!LoadBuffer(buffer, mine)) return 51;
    CodeView_ReplaceAllText(&buffer.View, u"changed");
    if (GetBufferText(buffer) == u"changed" && !buffer.Unwritable) bits |= 2;
    return bits;
  });
  EXPECT_EQ(outcome, 3) << "1 another's file read-only and marked so, 2 own file writable";
}

// Only a vexa source is coloured: a TOML file (project.toml, the settings)
// is not a source file and shows as plain text, and a rename to another
// kind of file switches the colouring on and off.
TEST_F(Documents, OnlySourceFilesAreColoured) {
  ASSERT_TRUE(LoadBuffer(buffer, Put("project.toml", "[package]\nname = 'demo' # x\n")));
  EXPECT_TRUE(buffer.View.HighlightingOff);
  ASSERT_TRUE(LoadBuffer(buffer, Put("Settings.TOML", "a = 1\n")));
  EXPECT_TRUE(buffer.View.HighlightingOff);
  ASSERT_TRUE(WriteBufferAs(buffer, PathOf("main.vexa"), false));
  EXPECT_FALSE(buffer.View.HighlightingOff);
  EXPECT_STREQ(buffer.View.LexerName, "vexa");
  EXPECT_TRUE(CodeView_HasLexer(&buffer.View));
  ASSERT_TRUE(WriteBufferAs(buffer, PathOf("notes.txt"), false));
  EXPECT_TRUE(buffer.View.HighlightingOff);
}

TEST_F(Documents, ReplacedCharactersNeedAcceptanceOnce) {
  ASSERT_TRUE(LoadBuffer(buffer, Put("a.txt", "caf\xE9")));
  ASSERT_EQ(buffer.Encoding, 0);
  CodeView_ReplaceAllText(&buffer.View, u"\u03A9 \u20AC");  // omega is outside Windows-1252, the euro is not
  EXPECT_TRUE(WouldBeLossy(buffer));
  const std::u16string out = PathOf("b.txt");
  auto r = WriteBuffer(buffer, out, false);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.Failure(), u"lossy");
  EXPECT_FALSE(fs::exists(U8(out))) << "nothing is written without acceptance";

  ASSERT_TRUE(WriteBuffer(buffer, out, true));
  EXPECT_EQ(Bytes(out), "? \x80");
  EXPECT_FALSE(WouldBeLossy(buffer));
  EXPECT_TRUE(WriteBuffer(buffer, out, false)) << "accepted once, later writes need no acceptance";

  ASSERT_TRUE(LoadBuffer(buffer, Put("a.txt", "\xE9")));
  ASSERT_EQ(buffer.Encoding, 0);
  CodeView_ReplaceAllText(&buffer.View, u"\u03A9");
  EXPECT_TRUE(WouldBeLossy(buffer)) << "loading clears the acceptance";

  buffer.Encoding = 1;
  EXPECT_FALSE(WouldBeLossy(buffer));
}

TEST_F(Documents, WritingUnderANewPathTakesItOverAndAFailedWriteChangesNothing) {
  buffer.UntitledName = u"untitled1";
  CodeView_ReplaceAllText(&buffer.View, u"sub main\n");
  ASSERT_TRUE(IsBufferModified(buffer));
  const std::u16string bad = PathOf("no-such-folder/x.vexa");
  auto r = WriteBufferAs(buffer, bad, false);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.Failure(), u"no such file or directory");
  EXPECT_TRUE(IsUntitled(buffer));
  EXPECT_TRUE(IsBufferModified(buffer));
  EXPECT_EQ(buffer.DiskLoaded, DiskStamp{});

  const std::u16string good = PathOf("x.vexa");
  ASSERT_TRUE(WriteBufferAs(buffer, good, false));
  EXPECT_EQ(buffer.Path, good);
  EXPECT_FALSE(IsBufferModified(buffer));
  EXPECT_EQ(buffer.DiskLoaded, StatFile(good));
  EXPECT_EQ(buffer.DiskSeen, StatFile(good));
  EXPECT_EQ(buffer.DiskLoaded.Size, 9);
  EXPECT_FALSE(HasChangedOnDisk(buffer));
}

TEST_F(Documents, StampsReportAChangeAndAMissingFileOnce) {
  const std::u16string path = Put("s.vexa", "one\n");
  ASSERT_TRUE(LoadBuffer(buffer, path));
  EXPECT_EQ(buffer.DiskLoaded.Exists, 1);
  EXPECT_EQ(buffer.DiskLoaded.Size, 4);
  EXPECT_FALSE(HasChangedOnDisk(buffer));
  const auto written = fs::last_write_time(U8(path));

  fs::rename(U8(path), U8(path) + ".away");
  EXPECT_EQ(StatFile(path), DiskStamp{});
  EXPECT_TRUE(HasChangedOnDisk(buffer));
  buffer.DiskSeen = StatFile(path);  // what the periodic check does for a missing file
  EXPECT_FALSE(HasChangedOnDisk(buffer)) << "a missing file is reported once";

  fs::rename(U8(path) + ".away", U8(path));
  EXPECT_FALSE(HasChangedOnDisk(buffer)) << "back with its old size and time";

  std::ofstream(U8(path), std::ios::binary) << "other\n";
  fs::last_write_time(U8(path), written + std::chrono::seconds(2));
  EXPECT_TRUE(HasChangedOnDisk(buffer));

  EditBuffer untitled;
  EXPECT_FALSE(HasChangedOnDisk(untitled));
}

TEST_F(Documents, ReloadKeepsThePlaceClampedByTheNewText) {
  std::string many;
  for (int i = 0; i < 200; ++i) many += "line " + std::to_string(i) + "\n";
  const std::u16string path = Put("r.vexa", many);
  ASSERT_TRUE(LoadBuffer(buffer, path));
  vxWidget_SetBounds(buffer.View.Editor, 0, 0, 400, 240);
  CodeView_GotoPos(&buffer.View, 500);
  CodeView_SetFirstVisibleLine(&buffer.View, 50);
  CodeView_ReplaceAllText(&buffer.View, u"unsaved");
  CodeView_GotoPos(&buffer.View, 500);
  CodeView_SetFirstVisibleLine(&buffer.View, 50);

  ASSERT_TRUE(ReloadBuffer(buffer));
  EXPECT_EQ(GetBufferText(buffer), U16(many));
  EXPECT_FALSE(IsBufferModified(buffer));
  EXPECT_EQ(CodeView_GetCaretPos(&buffer.View), 7) << "the caret was clamped to the unsaved text before";

  CodeView_GotoPos(&buffer.View, 500);
  CodeView_SetFirstVisibleLine(&buffer.View, 50);
  ASSERT_TRUE(ReloadBuffer(buffer));
  EXPECT_EQ(CodeView_GetCaretPos(&buffer.View), 500);
  EXPECT_EQ(CodeView_GetFirstVisibleLine(&buffer.View), 50);

  std::ofstream(U8(path), std::ios::binary) << "short\n";
  ASSERT_TRUE(ReloadBuffer(buffer));
  EXPECT_EQ(CodeView_GetCaretPos(&buffer.View), 6);
  EXPECT_LE(CodeView_GetFirstVisibleLine(&buffer.View), 1);

  fs::remove(U8(path));
  EXPECT_FALSE(ReloadBuffer(buffer));
  EXPECT_EQ(GetBufferText(buffer), u"short\n");
}

TEST_F(Documents, DesignerTextChangesOnlyTheLinesThatDiffer) {
  struct Case {
    const char* name;
    std::u16string before, after;
  } cases[] = {
      {"one middle line", u"a\nb\nc\n", u"a\nB\nc\n"},
      {"lines added at the end", u"a\nb", u"a\nb\nc\nd"},
      {"lines added at the start", u"a\nb", u"x\na\nb"},
      {"lines added in the middle", u"a\nb", u"a\nx\ny\nb"},
      {"trailing lines dropped", u"a\nb\nc", u"a"},
      {"leading lines dropped", u"a\nb\nc", u"c"},
      {"middle lines dropped", u"a\nb\nc\nd", u"a\nd"},
      {"everything differs", u"a\nb", u"x"},
      {"to empty", u"a\nb", u""},
      {"from empty", u"", u"a\nb"},
      {"non-ASCII before the change", u"\u00E9\u4E2D\nb\nc", u"\u00E9\u4E2D\nB\nc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CodeView_SetEOLMode(&buffer.View, 2, false);
    CodeView_LoadText(&buffer.View, c.before);
    ReplaceBufferText(buffer, c.after);
    EXPECT_EQ(GetBufferText(buffer), c.after);
    EXPECT_TRUE(IsBufferModified(buffer));
    CodeView_Undo(&buffer.View);
    EXPECT_EQ(GetBufferText(buffer), c.before) << "one undo step";
  }
  CodeView_LoadText(&buffer.View, u"same\ntext");
  ReplaceBufferText(buffer, u"same\ntext");
  EXPECT_FALSE(IsBufferModified(buffer));
  EXPECT_FALSE(CodeView_CanUndo(&buffer.View));

  // A CRLF view takes the designer's lines with its own line ends.
  CodeView_SetEOLMode(&buffer.View, 0, false);
  CodeView_LoadText(&buffer.View, u"a\r\nb\r\nc");
  ReplaceBufferText(buffer, u"a\nB\nB2\nc");
  EXPECT_EQ(GetBufferText(buffer), u"a\r\nB\r\nB2\r\nc");
  ReplaceBufferText(buffer, u"a\nB");
  EXPECT_EQ(GetBufferText(buffer), u"a\r\nB");
  ReplaceBufferText(buffer, u"a\nB\nc");
  EXPECT_EQ(GetBufferText(buffer), u"a\r\nB\r\nc");
}

TEST_F(Documents, TheBufferOwnsItsEditorNodeOnly) {
  EXPECT_EQ(BufferViewWidget(buffer), buffer.View.Editor);
  EXPECT_TRUE(BufferOwnsWidget(buffer, buffer.View.Editor));
  EXPECT_FALSE(BufferOwnsWidget(buffer, nullptr));
  EXPECT_FALSE(BufferOwnsWidget(buffer, vxHost_Root(host)));
  EXPECT_EQ(DesignerWidget(buffer), nullptr);
  EXPECT_FALSE(OpenFormDesigner(buffer, vxHost_Root(host), 0));
}

}  // namespace documents_test
