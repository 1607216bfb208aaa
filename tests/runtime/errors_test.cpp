// Run-time errors: the error state, handlers, RESUME, and the report and
// exit code of an error nobody handles.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "rt_test_util.h"

namespace {
char handlerLabel, resumeLabel, nextLabel;
}

// ERFN and ERMN read the names that were set when the last error was
// raised, as ERL reads its line: names set afterwards (a procedure called
// from the handler) leave them alone.
TEST(Errors, StateAndNames) {
  vx_ErrorSetNum(0);
  EXPECT_EQ(vx_ErrorSetNum(5), 0);
  EXPECT_EQ(vx_ErrorGetNum(), 5);
  const char* oldMod = vx_ErrorSetModName("MAIN");
  const char* oldFn = vx_ErrorSetFuncName("FOO");
  void* oldHandler = vx_ErrorSetHandler(&handlerLabel);
  EXPECT_EQ(vx_ErrorThrowEx(3, 12, "prog.vexa", nullptr, nullptr), &handlerLabel);
  EXPECT_STREQ(vx_ErrorGetModName(), "MAIN");
  EXPECT_STREQ(vx_ErrorGetFuncName(), "FOO");
  EXPECT_STREQ(vx_ErrorSetFuncName("BAR"), "FOO");
  vx_ErrorSetModName("OTHER");
  EXPECT_STREQ(vx_ErrorGetFuncName(), "FOO");
  EXPECT_STREQ(vx_ErrorGetModName(), "MAIN");
  EXPECT_EQ(vx_ErrorThrowEx(3, 13, "prog.vexa", nullptr, nullptr), &handlerLabel);
  EXPECT_STREQ(vx_ErrorGetFuncName(), "BAR");
  EXPECT_STREQ(vx_ErrorGetModName(), "OTHER");
  vx_ErrorSetHandler(oldHandler);
  EXPECT_STREQ(vx_ErrorSetFuncName(oldFn), "BAR");
  vx_ErrorSetModName(oldMod);
  vx_ErrorSetNum(0);
}

TEST(Errors, AnInstalledHandlerReceivesTheErrorAndResumeContinues) {
  void* old = vx_ErrorSetHandler(&handlerLabel);
  EXPECT_EQ(vx_ErrorThrowEx(11, 42, "prog.vexa", &resumeLabel, &nextLabel), &handlerLabel);
  EXPECT_EQ(vx_ErrorGetNum(), 11);
  EXPECT_EQ(vx_ErrorGetLineNum(), 42);
  EXPECT_EQ(vx_ErrorResume(), &resumeLabel);
  EXPECT_EQ(vx_ErrorGetNum(), 0);
  EXPECT_EQ(vx_ErrorThrowEx(3, 43, "prog.vexa", &resumeLabel, &nextLabel), &handlerLabel);
  EXPECT_EQ(vx_ErrorResumeNext(), &nextLabel);
  // A failing check goes to the handler too.
  EXPECT_EQ(vx_ArrayBoundChkEx(11, 1, 10, 7, "prog.vexa", "A"), &handlerLabel);
  EXPECT_EQ(vx_ErrorGetNum(), VX_ERR_OUT_OF_BOUNDS);
  EXPECT_EQ(vx_NullPtrChk(nullptr, 8, "prog.vexa"), &handlerLabel);
  EXPECT_EQ(vx_ErrorGetNum(), VX_ERR_NULL_POINTER);
  // ThrowAt raises the error a runtime procedure already stored.
  vx_ErrorSetNum(VX_ERR_FILE_NOT_FOUND);
  EXPECT_EQ(vx_ErrorThrowAt(9, "prog.vexa", nullptr, nullptr), &handlerLabel);
  EXPECT_EQ(vx_ErrorGetNum(), VX_ERR_FILE_NOT_FOUND);
  vx_ErrorSetHandler(old);
  vx_ErrorSetNum(0);
  EXPECT_EQ(vx_ErrorGetHandler(), old);
  EXPECT_NE(vx_ErrorJmpBuf(), nullptr);
}

// A released pool descriptor has capacity -1 until it is taken again.
bool Released(const VxStr* d) { return d->cap == -1; }

// An error handed to a handler gives back the pooled temporaries this
// thread took since the handler was set, which only the statements the
// error abandoned can hold; older ones belong to statements still under
// way. A nested handler's frame saves the jump buffer, and the note in it,
// and puts both back when it returns.
TEST(Errors, AHandedOutHandlerReleasesTheTemporariesTakenSinceItWasSet) {
  void* old = vx_ErrorSetHandler(&handlerLabel);
  VxStr* before = vx_IntToStr(1);  // taken after the outer handler was set
  unsigned char saved[512];
  std::memcpy(saved, vx_ErrorJmpBuf(), sizeof saved);
  void* outer = vx_ErrorSetHandler(&resumeLabel);
  VxStr* inner = vx_IntToStr(22);
  EXPECT_EQ(vx_ErrorThrowEx(5, 1, "prog.vexa", nullptr, nullptr), &resumeLabel);
  EXPECT_TRUE(Released(inner));
  ASSERT_FALSE(Released(before));
  EXPECT_EQ(std::string(before->data), "1");
  // The inner frame returns: its caller's handler, then its buffer.
  vx_ErrorSetHandler(outer);
  std::memcpy(vx_ErrorJmpBuf(), saved, sizeof saved);
  VxStr* after = vx_IntToStr(333);
  EXPECT_EQ(vx_ErrorThrowEx(6, 2, "prog.vexa", nullptr, nullptr), &handlerLabel);
  EXPECT_TRUE(Released(before));
  EXPECT_TRUE(Released(after));
  // Nothing taken since: an error gives nothing back and takes nothing.
  VxStr* kept = vx_IntToStr(4);
  vx_ErrorSetHandler(&handlerLabel);
  EXPECT_EQ(vx_ErrorThrowEx(7, 3, "prog.vexa", nullptr, nullptr), &handlerLabel);
  EXPECT_FALSE(Released(kept));
  vx_hStrDelTemp(kept);
  vx_ErrorSetHandler(old);
  vx_ErrorSetNum(0);
}

TEST(ErrorsDeathTest, AnUnhandledErrorReportsAndExitsWithItsNumber) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        vx_ErrorSetHandler(nullptr);
        vx_ErrorSetModName("MAIN");
        vx_ErrorSetFuncName("FOO");
        vx_ErrorThrowEx(6, 12, "prog.vexa", nullptr, nullptr);
      },
      ::testing::ExitedWithCode(6), "prog.vexa:12: runtime error 6 \\(out of bounds array access\\) in FOO of MAIN");
  // The module is named even when it is named like the file.
  EXPECT_EXIT(
      {
        vx_ErrorSetHandler(nullptr);
        vx_ErrorSetModName("prog.vexa");
        vx_ErrorSetFuncName("FOO");
        vx_ErrorThrowEx(6, 12, "prog.vexa", nullptr, nullptr);
      },
      ::testing::ExitedWithCode(6), "prog.vexa:12: runtime error 6 \\(out of bounds array access\\) in FOO of prog.vexa\n");
  EXPECT_EXIT(
      {
        vx_ErrorSetHandler(nullptr);
        vx_ArrayBoundChkEx(11, 1, 10, 3, "b.vexa", "ARR");
      },
      ::testing::ExitedWithCode(6), "b.vexa:3: runtime error 6 .*ARR index 11 not in 1 to 10");
  EXPECT_EXIT(
      {
        vx_ErrorSetHandler(nullptr);
        vx_ErrorResume();
      },
      ::testing::ExitedWithCode(5), "runtime error 5 \\(illegal resume\\)");
  EXPECT_EXIT(vx_End(3), ::testing::ExitedWithCode(3), "");
  EXPECT_EXIT(vx_Assert("a.vexa", 4, "MAIN", "x > 1"), ::testing::ExitedWithCode(VX_ERR_ASSERTION),
              "a.vexa:4: MAIN: assertion failed: x > 1");
}

// The file VXRT_REPORT_FILE names at start-up gets each report as standard
// error does, appended, for one who cannot read the program's terminal.
TEST(ErrorsDeathTest, TheReportFileGetsACopyOfEveryReport) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child that runs the statements runs this body from its start too:
  // the name must not depend on the process.
  const std::string path = ::testing::TempDir() + "vxrt-report-file-test";
  std::remove(path.c_str());
  EXPECT_EXIT(
      {
        setenv("VXRT_REPORT_FILE", path.c_str(), 1);
        char name[] = "prog";
        char* argv[2];
        argv[0] = name;
        argv[1] = nullptr;
        vx_Init(1, argv, 0);  // start-up takes the file's name
        vx_AssertWarn("a.vexa", 2, "MAIN", "n > 0");
        vx_ErrorSetHandler(nullptr);
        vx_ErrorSetModName("MAIN");
        vx_ErrorSetFuncName("FOO");
        vx_ErrorThrowEx(6, 12, "prog.vexa", nullptr, nullptr);
      },
      ::testing::ExitedWithCode(6), "prog.vexa:12: runtime error 6");
  std::string text;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char buf[512];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
    std::fclose(f);
  }
  EXPECT_EQ(text,
            "a.vexa:2: MAIN: assertion failed (warning): n > 0\n"
            "prog.vexa:12: runtime error 6 (out of bounds array access) in FOO of MAIN\n");
  std::remove(path.c_str());
}

TEST(ErrorsDeathTest, SignalsBecomeRuntimeErrors) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        vx_InitSignals();
        vx_ErrorSetHandler(nullptr);
        raise(SIGSEGV);
      },
      ::testing::ExitedWithCode(VX_ERR_SIGSEGV), "runtime error 12 \\(segmentation violation signal\\)");
  EXPECT_EXIT(
      {
        vx_InitSignals();
        raise(SIGINT);
      },
      ::testing::ExitedWithCode(VX_ERR_SIGINT), "runtime error 9");
}

namespace {
void EndAgain() { vx_End(7); }
}  // namespace

TEST(ErrorsDeathTest, EndFromAFinaliserEndsAtOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        vx_hFinaliserPush(EndAgain);
        vx_End(2);
      },
      ::testing::ExitedWithCode(7), "");
}
