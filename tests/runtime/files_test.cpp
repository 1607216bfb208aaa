// Files: OPEN in every mode, PRINT and LINE INPUT through file numbers,
// INPUT items, GET/PUT, positions, encodings, locks, and bad file numbers.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "rt_test_util.h"

using vxrt_test::kFixed;
using vxrt_test::Lit;
using vxrt_test::Text;

// Installed by the start-up object of every program.
extern "C" void vxh_FlushOnSignals(void);

namespace files_test {

// These numbers are passed as the mode of vx_FileOpen, so they have to match what the runtime
// expects; one outside the list, such as 9, gives VX_ERR_ILLEGAL_CALL.
enum { kBinary = 0, kRandom = 1, kInput = 2, kOutput = 3, kAppend = 4 };

// Gives each test a new folder and a cleared error number. File numbers are state of the whole
// process, so a test may leave files open and TearDown closes them.
class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so the template must be a writable array and not
    // a pointer to a literal.
    char tmpl[] = "/tmp/vxrt_files_XXXXXX";
    dir_ = mkdtemp(tmpl);
    vx_ErrorSetNum(0);
  }
  void TearDown() override {
    // Closing comes before the folder is removed, and it frees the numbers for the next test,
    // which mostly opens 1 again.
    vx_FileCloseAll();
    std::string cmd = "rm -rf '" + dir_ + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }
  std::string Path(const char* name) const { return dir_ + "/" + name; }
  // Keeps the path in names_ so that its characters outlive the call; the descriptor is made from
  // a pointer to them.
  VxStr* Name(const char* name) {
    names_.push_back(Path(name));
    return Lit(names_.back().c_str());
  }
  // Reads past the runtime, in binary, so a check sees the exact bytes on disk. A file that cannot
  // be opened gives an empty text.
  std::string Read(const char* name) const {
    std::ifstream f(Path(name), std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }
  void Write(const char* name, const std::string& text) const {
    std::ofstream f(Path(name), std::ios::binary);
    f << text;
  }
  std::string dir_;
  std::vector<std::string> names_;
};


TEST_F(Files, PrintToAFileAndReadItBackLineByLine) {
  ASSERT_EQ(vx_FileOpen(Name("a.txt"), kOutput, 0, 0, 1, 0), 0);
  vx_PrintString(1, Lit("first"), 1);
  // The last argument says what follows the item: 0 nothing, 1 a line end, 2 the next print zone,
  // or a comma for the vx_Write calls. " 5" takes 2 columns and 12 blanks follow, so "-6" starts
  // in column 15.
  vx_PrintInt(1, 5, 2);
  vx_PrintInt(1, -6, 1);
  vx_WriteString(1, Lit("q"), 2);
  vx_WriteDouble(1, 1.5, 1);
  ASSERT_EQ(vx_FileClose(1), 0);
  EXPECT_EQ(Read("a.txt"), "first\n 5" + std::string(12, ' ') + "-6\n\"q\",1.5\n");

  ASSERT_EQ(vx_FileOpen(Name("a.txt"), kInput, 0, 0, 2, 0), 0);
  VxStr line{nullptr, 0, 0};
  EXPECT_EQ(vx_FileEof(2), 0);
  EXPECT_EQ(vx_FileLineInput(2, &line, -1, 0), 0);
  EXPECT_EQ(Text(&line), "first");
  EXPECT_EQ(vx_FileLineInput(2, &line, -1, 0), 0);
  EXPECT_EQ(Text(&line), " 5" + std::string(12, ' ') + "-6");
  EXPECT_EQ(vx_FileLineInput(2, &line, -1, 0), 0);
  // The end shows as soon as the last line is taken, before a read has failed. The read after it
  // fails and also empties its target.
  EXPECT_EQ(vx_FileEof(2), -1);
  EXPECT_EQ(vx_FileLineInput(2, &line, -1, 0), VX_ERR_END_OF_FILE);
  EXPECT_EQ(Text(&line), "");
  vx_StrDelete(&line);
}

TEST_F(Files, AppendAddsAndCrLfLinesLoseTheirEnds) {
  Write("b.txt", "one\r\ntwo");
  ASSERT_EQ(vx_FileOpen(Name("b.txt"), kAppend, 0, 0, 3, 0), 0);
  // The next write lands after the 8 bytes already there, and SEEK and LOC
  // say so before it as after it.
  EXPECT_EQ(vx_FileTell(3), 9);
  // SEEK counts from 1 and LOC gives the bytes passed: 9 and 8 here. Writing "!" and a line end
  // adds 2, hence 11 below.
  EXPECT_EQ(vx_FileLocation(3), 8);
  vx_PrintString(3, Lit("!"), 1);
  EXPECT_EQ(vx_FileTell(3), 11);
  vx_FileClose(3);
  ASSERT_EQ(vx_FileOpen(Name("b.txt"), kInput, 0, 0, 3, 0), 0);
  char z[8];
  EXPECT_EQ(vx_FileLineInput(3, z, 8, 0), 0);
  EXPECT_STREQ(z, "one");
  char fixed[6];
  // kFixed marks the size as that of a fixed-length String, which has no NUL and is filled with
  // blanks: "two!" takes 4 of the 6 bytes.
  EXPECT_EQ(vx_FileLineInput(3, fixed, kFixed | 6, -1), 0);
  EXPECT_EQ(std::string(fixed, 6), "two!  ");
}

TEST_F(Files, WideBuffersKeepRoomForTheirNul) {
  Write("w.txt", "abcdef\nxy\n");
  ASSERT_EQ(vx_FileOpen(Name("w.txt"), kInput, 0, 0, 1, 0), 0);
  // The array has one element more than the size passed below. The '!' in it must survive, which
  // shows that nothing is written past the 4 elements allowed.
  wchar_t w[5] = {L'?', L'?', L'?', L'?', L'!'};
  EXPECT_EQ(vx_FileLineInputWstr(1, w, 4), 0);
  EXPECT_EQ(std::wstring(w), L"abc");
  EXPECT_EQ(w[4], L'!');
  vx_FileClose(1);
  ASSERT_EQ(vx_FileOpen(Name("w.txt"), kBinary, 0, 0, 1, 0), 0);
  wchar_t g[4] = {L'?', L'?', L'?', L'!'};
  EXPECT_EQ(vx_FileGetWstrLarge(1, 0, g, 3), 0);  // two characters and the NUL
  EXPECT_EQ(g[2], 0);
  EXPECT_EQ(g[3], L'!');
}

TEST_F(Files, InputItemsAreCommaSeparatedAndQuotedStringsKeepCommas) {
  Write("c.txt", "12, -3.5 ,\"a, b\",  plain text  ,&H10\n7 8\n");
  ASSERT_EQ(vx_FileOpen(Name("c.txt"), kInput, 0, 0, 4, 0), 0);
  // Selects the file for the vx_Input calls that follow, which take no file number themselves, so
  // it must come first.
  vx_FileInput(4);
  int32_t i = 0, h = 0, seven = 0, eight = 0;
  double d = 0;
  VxStr s{nullptr, 0, 0}, t{nullptr, 0, 0};
  vx_InputInt(&i);
  vx_InputDouble(&d);
  vx_InputString(&s, -1, 0);
  vx_InputString(&t, -1, 0);
  vx_InputInt(&h);
  // A blank ends a number just as a comma does, so "7 8" holds two items, and reading runs on from
  // one line to the next.
  vx_InputInt(&seven);
  vx_InputInt(&eight);
  EXPECT_EQ(i, 12);
  EXPECT_DOUBLE_EQ(d, -3.5);
  EXPECT_EQ(Text(&s), "a, b");
  EXPECT_EQ(Text(&t), "plain text");
  EXPECT_EQ(h, 16);
  EXPECT_EQ(seven, 7);
  EXPECT_EQ(eight, 8);
  EXPECT_EQ(vx_InputInt(&i), VX_ERR_END_OF_FILE);
  vx_StrDelete(&s);
  vx_StrDelete(&t);
}

TEST_F(Files, BinaryGetPutSeekLocLof) {
  ASSERT_EQ(vx_FileOpen(Name("d.bin"), kBinary, 0, 0, 5, 0), 0);
  int32_t v = 0x01020304;
  EXPECT_EQ(vx_FilePutLarge(5, 0, &v, 4), 0);
  // Position 0 means where the file stands. Only the 3 characters are written, with no length or
  // NUL, so the size becomes 4 + 3 = 7 and the next position 8.
  EXPECT_EQ(vx_FilePutStrLarge(5, 0, Lit("xyz"), -1), 0);
  EXPECT_EQ(vx_FileSize(5), 7);
  EXPECT_EQ(vx_FileTell(5), 8);
  EXPECT_EQ(vx_FileLocation(5), 7);
  int32_t back = 0;
  EXPECT_EQ(vx_FileGetLarge(5, 1, &back, 4), 0);
  EXPECT_EQ(back, v);
  VxStr s{nullptr, 0, 0};
  vx_StrAssign(&s, -1, "..", 3, -1);  // GET reads as many bytes as the string holds
  // "xyz" lies at positions 5 to 7, so two bytes from 6 are "yz".
  EXPECT_EQ(vx_FileGetStrLarge(5, 6, &s, -1), 0);
  EXPECT_EQ(Text(&s), "yz");
  size_t got = 99;
  char buf[8];
  // A short read is no error: 8 bytes are asked for at the last position, 1 arrives, and the count
  // tells. It starts at 99 so that a count never stored would show.
  EXPECT_EQ(vx_FileGetLargeIOB(5, 7, buf, 8, &got), 0);
  EXPECT_EQ(got, 1u);
  EXPECT_EQ(vx_FileEof(5), -1);
  EXPECT_EQ(vx_FileSeekLarge(5, 1), 0);
  EXPECT_EQ(vx_FileEof(5), 0);
  // SEEK has no use for 0, although GET and PUT take it as the current position; negative
  // positions are refused by both.
  EXPECT_EQ(vx_FileSeekLarge(5, 0), VX_ERR_ILLEGAL_CALL);
  EXPECT_EQ(vx_FileSeekLarge(5, -5), VX_ERR_ILLEGAL_CALL);
  EXPECT_EQ(vx_FileGetLarge(5, -1, buf, 1), VX_ERR_ILLEGAL_CALL);
  EXPECT_EQ(vx_FileGetLarge(5, 1, buf, -1), VX_ERR_ILLEGAL_CALL);
  vx_StrDelete(&s);
}

TEST_F(Files, RandomRecordsArePaddedToTheRecordLength) {
  // The last argument is the record length, 8, and positions now count records. Record 3 covers
  // bytes 17 to 24, so its 4 bytes of data are padded up to 24.
  ASSERT_EQ(vx_FileOpen(Name("r.dat"), kRandom, 0, 0, 6, 8), 0);
  int32_t a = 1, b = 2;
  vx_FilePutLarge(6, 1, &a, 4);
  vx_FilePutLarge(6, 3, &b, 4);
  EXPECT_EQ(vx_FileSize(6), 24);  // record 3 ends at byte 24
  int32_t r = 0;
  vx_FileGetLarge(6, 3, &r, 4);
  EXPECT_EQ(r, 2);
  EXPECT_EQ(vx_FileTell(6), 4);  // the next record
  // An array: all its elements in one go.
  int32_t elems[3] = {7, 8, 9};
  VxArray arr{};
  arr.ptr = arr.data = elems;
  arr.size = sizeof elems;
  arr.element_len = 4;
  // The 12 bytes are more than one record of 8, so the array runs on from record 4 into record 5.
  EXPECT_EQ(vx_FilePutArrayLarge(6, 4, &arr), 0);
  int32_t in[3] = {};
  arr.ptr = arr.data = in;
  EXPECT_EQ(vx_FileGetArrayLarge(6, 4, &arr), 0);
  EXPECT_EQ(in[2], 9);
}

TEST_F(Files, OpenErrorsAndBadFileNumbers) {
  // The calls run in order while the array is being filled, before any check. Many of them name
  // file number 1, so a refused open must leave that number free for the next.
  struct Case {
    int32_t got, want;
  } cases[] = {
      {vx_FileOpen(Name("missing/none.txt"), kInput, 0, 0, 1, 0), VX_ERR_FILE_NOT_FOUND},
      {vx_FileOpen(Name("nothere.txt"), kInput, 0, 0, 1, 0), VX_ERR_FILE_NOT_FOUND},
      {vx_FileOpen(Name("x.txt"), kOutput, 0, 0, 0, 0), VX_ERR_BAD_FILE_NUMBER},
      {vx_FileOpen(Name("x.txt"), kOutput, 0, 0, 256, 0), VX_ERR_BAD_FILE_NUMBER},
      {vx_FileOpen(Name("x.txt"), kOutput, 0, 0, -1, 0), VX_ERR_BAD_FILE_NUMBER},
      {vx_FileOpen(Name("x.txt"), 9, 0, 0, 1, 0), VX_ERR_ILLEGAL_CALL},
      {vx_FileOpen(Name("x.txt"), kOutput, 1, 0, 1, 0), VX_ERR_BAD_FILE_MODE},
      {vx_FileOpen(Lit(""), kOutput, 0, 0, 1, 0), VX_ERR_FILE_NOT_FOUND},
      {vx_FileOpen(Name(""), kInput, 0, 0, 1, 0), VX_ERR_FILE_NOT_FOUND},  // a folder
      {vx_FileClose(7), VX_ERR_BAD_FILE_NUMBER},
      {vx_FileClose(1000), VX_ERR_BAD_FILE_NUMBER},
      {vx_FileSeekLarge(9, 1), VX_ERR_BAD_FILE_NUMBER},
      {vx_FileGetLarge(-4, 0, nullptr, 4), VX_ERR_BAD_FILE_NUMBER},
      {vx_FileLineInput(300, nullptr, -1, 0), VX_ERR_BAD_FILE_NUMBER},
      {vx_FileLockLarge(12, 1, 1), VX_ERR_BAD_FILE_NUMBER},
  };
  int i = 0;
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << "case " << i++;
  // A number that is not open counts as at its end, so a loop that reads until EOF stops.
  EXPECT_EQ(vx_FileEof(77), -1);
  EXPECT_EQ(vx_FileSize(77), 0);
  EXPECT_EQ(vx_FileFree(), 1);
  ASSERT_EQ(vx_FileOpen(Name("x.txt"), kOutput, 0, 0, 1, 0), 0);
  // The number is what is taken: a different file is refused on it too.
  EXPECT_EQ(vx_FileOpen(Name("y.txt"), kOutput, 0, 0, 1, 0), VX_ERR_FILE_ALREADY_OPEN);
  EXPECT_EQ(vx_FileFree(), 2);
  // Reading an output file and writing an input file are refused.
  EXPECT_EQ(vx_FileLineInput(1, nullptr, -1, 0), VX_ERR_BAD_FILE_MODE);
  EXPECT_EQ(vx_FileGetLarge(1, 0, &i, 4), VX_ERR_BAD_FILE_MODE);
}

TEST_F(Files, Utf16FilesAreWrittenWithAMarkAndReadBack) {
  ASSERT_EQ(vx_FileOpenEncod(Name("u.txt"), kOutput, 0, 0, 1, 0, "utf-16"), 0);
  vx_PrintString(1, Lit("h\xC3\xA9"), 1);
  vx_FileClose(1);
  // The mark FF FE comes first, then two bytes for each character, low byte first. The length 8 is
  // given because the text contains NULs.
  EXPECT_EQ(Read("u.txt"), std::string("\xFF\xFEh\0\xE9\0\n\0", 8));
  ASSERT_EQ(vx_FileOpenEncod(Name("u.txt"), kInput, 0, 0, 1, 0, "UTF-16"), 0);
  VxStr s{nullptr, 0, 0};
  EXPECT_EQ(vx_FileLineInput(1, &s, -1, 0), 0);
  EXPECT_EQ(Text(&s), "h\xC3\xA9");
  vx_StrDelete(&s);
  EXPECT_EQ(vx_FileOpenEncod(Name("v.txt"), kOutput, 0, 0, 2, 0, "ebcdic"), VX_ERR_ILLEGAL_CALL);
}

TEST_F(Files, LocksConflictBetweenProcesses) {
  ASSERT_EQ(vx_FileOpen(Name("l.dat"), kBinary, 0, 0, 1, 0), 0);
  int32_t v = 0;
  vx_FilePutLarge(1, 0, &v, 4);
  EXPECT_EQ(vx_FileLockLarge(1, 1, 4), 0);
  // The two numbers are the first and last position, so a range from 5 back to 1 is refused.
  EXPECT_EQ(vx_FileLockLarge(1, 5, 1), VX_ERR_ILLEGAL_CALL);
  std::string path = Path("l.dat");
  pid_t pid = fork();
  if (pid == 0) {
    // Another process cannot take the same range.
    vx_FileCloseAll();
    int r = vx_FileOpen(vx_StrAllocTempDescZ(path.c_str()), kBinary, 0, 0, 1, 0);
    // The child reports through its exit code, 0 for the expected refusal. _exit keeps it from
    // going on with the parent's test run and exit handlers.
    _exit(r == 0 && vx_FileLockLarge(1, 1, 4) == VX_ERR_NO_PRIVILEGES ? 0 : 1);
  }
  int st = 0;
  waitpid(pid, &st, 0);
  EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
  EXPECT_EQ(vx_FileUnlockLarge(1, 1, 4), 0);
}

TEST_F(Files, PipesRunACommand) {
  ASSERT_EQ(vx_FileOpenPipe(Lit("echo piped"), kInput, 0, 0, 1, 0, nullptr), 0);
  VxStr s{nullptr, 0, 0};
  EXPECT_EQ(vx_FileLineInput(1, &s, -1, 0), 0);
  EXPECT_EQ(Text(&s), "piped");
  EXPECT_EQ(vx_FileClose(1), 0);
  vx_StrDelete(&s);
  EXPECT_EQ(vx_FileOpenPipe(Lit(""), kInput, 0, 0, 1, 0, nullptr), VX_ERR_ILLEGAL_CALL);
}

TEST_F(Files, StrInputReadsCountBytes) {
  Write("s.txt", "abcdef");
  ASSERT_EQ(vx_FileOpen(Name("s.txt"), kBinary, 0, 0, 1, 0), 0);
  EXPECT_EQ(vxrt_test::Take(vx_FileStrInput(4, 1)), "abcd");
  // Only 2 bytes are left of the 10 asked for, and the shorter string is returned. A negative
  // count or a number that is not open gives an empty one.
  EXPECT_EQ(vxrt_test::Take(vx_FileStrInput(10, 1)), "ef");
  EXPECT_EQ(vxrt_test::Take(vx_FileStrInput(-3, 1)), "");
  EXPECT_EQ(vxrt_test::Take(vx_FileStrInput(3, 99)), "");
}

TEST_F(Files, WstrInputReadsCountCharacters) {
  // Two-, three- and four-byte characters are each one character, never
  // cut in two.
  Write("w.txt", "h\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z");
  ASSERT_EQ(vx_FileOpen(Name("w.txt"), kBinary, 0, 0, 1, 0), 0);
  // Copies the text before the runtime's buffer is released, and takes a null result as empty.
  auto take = [](wchar_t* w) {
    std::wstring s = w ? w : L"";
    vx_WstrDelete(w);
    return s;
  };
  EXPECT_EQ(take(vx_FileWstrInput(2, 1)), L"h\u00e9");
  EXPECT_EQ(take(vx_FileWstrInput(2, 1)), L"\u20ac\U0001F600");
  // Positions still count bytes: 1 + 2 + 3 + 4 = 10 have been read, so the next is 11.
  EXPECT_EQ(vx_FileTell(1), 11);
  EXPECT_EQ(take(vx_FileWstrInput(5, 1)), L"z");
  EXPECT_EQ(take(vx_FileWstrInput(3, 99)), L"");
  EXPECT_EQ(vx_ErrorGetNum(), VX_ERR_BAD_FILE_NUMBER);
}

TEST_F(Files, ReadingAndWritingInTurnsKeepsThePosition) {
  Write("t.bin", "0123456789");
  ASSERT_EQ(vx_FileOpen(Name("t.bin"), kBinary, 0, 0, 1, 0), 0);
  char two[2];
  EXPECT_EQ(vx_FileGetLarge(1, 1, two, 2), 0);
  vx_PrintString(1, Lit("ab"), 0);  // written at positions 3 and 4
  // Reading goes on right after the two bytes just written, at position 5. A position lost in the
  // change from writing to reading would show here.
  EXPECT_EQ(vx_FileGetLarge(1, 0, two, 2), 0);
  EXPECT_EQ(std::string(two, 2), "45");
  EXPECT_EQ(vx_FileTell(1), 7);
  vx_FileClose(1);
  EXPECT_EQ(Read("t.bin"), "01ab456789");
}

// A program that a signal ends keeps what it wrote to its files, which
// were still in their buffers, and still ends by that signal.
TEST_F(Files, AFatalSignalWritesOutWhatTheFilesHold) {
  // The child is a fork, which writes into this test's folder.
  GTEST_FLAG_SET(death_test_style, "fast");
  const std::string a = Path("a.txt"), b = Path("b.txt");
  for (const int sig : {SIGFPE, SIGSEGV, SIGABRT}) {
    // The files are never closed in the child, so their text can reach the disk only as the signal
    // ends it. KilledBySignal also demands that the signal itself ends the child, not an exit
    // code.
    EXPECT_EXIT(
        {
          vxh_FlushOnSignals();
          vx_FileOpen(Lit(a.c_str()), kOutput, 0, 0, 1, 0);
          vx_FileOpen(Lit(b.c_str()), kOutput, 0, 0, 2, 0);
          vx_PrintString(1, Lit("first file"), 1);
          vx_PrintString(2, Lit("second"), 0);
          raise(sig);
        },
        ::testing::KilledBySignal(sig), "");
    EXPECT_EQ(Read("a.txt"), "first file\n") << sig;
    EXPECT_EQ(Read("b.txt"), "second") << sig;
  }
}

}  // namespace files_test
