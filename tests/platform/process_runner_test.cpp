#include "platform/process_runner.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>

#include "base/text.h"
#include "platform/os.h"
#include "tests/support/process_end.h"

namespace vx {
namespace process_runner_test {

using Lines = std::vector<std::u16string>;

// Runs sh -c `script` to its end and returns its lines; `code` gets the exit code.
Lines RunShell(const std::string& script, int32_t& code, int64_t* elapsedMs = nullptr) {
  ProcessRunner r;
  const int64_t start = MonotonicMs();
  EXPECT_TRUE(StartProcess(r, u"/bin/sh", {u"-c", U16(script)}, u"").Ok());
  Lines lines;
  while (!PollProcess(r, lines)) SleepMs(5);
  if (elapsedMs) *elapsedMs = MonotonicMs() - start;
  code = r.ExitCode;
  return lines;
}

TEST(ProcessRunner, SplitsLinesAndKeepsOrder) {
  struct Case {
    std::string script;
    Lines lines;
    int32_t code;
  } cases[] = {
      {"exit 0", {}, 0},
      {"printf 'a\\r\\nb\\n'", {u"a", u"b"}, 0},
      {"printf 'a\\r\\r\\n'", {u"a\r"}, 0},
      {"printf 'x\\ry\\nlast'; exit 3", {u"x\ry", u"last"}, 3},
      {"echo out; echo err >&2; echo out2", {u"out", u"err", u"out2"}, 0},
  };
  for (const auto& c : cases) {
    int32_t code = 0;
    EXPECT_EQ(RunShell(c.script, code), c.lines) << c.script;
    EXPECT_EQ(code, c.code) << c.script;
  }
  int32_t code = 0;
  const Lines longLine = RunShell("head -c 10000 /dev/zero | tr '\\0' x; echo", code);
  ASSERT_EQ(longLine.size(), 1u);
  EXPECT_EQ(longLine[0].size(), 10000u);
}

// The variables given go on top of the IDE's own environment, as given
// (blanks and quotes are no shell's business); the rest is inherited.
TEST(ProcessRunner, SetsTheGivenVariablesOnTopOfItsOwn) {
  setenv("VX_RUNNER_KEPT", "kept", 1);
  setenv("VX_RUNNER_REPLACED", "old", 1);
  ProcessRunner r;
  ASSERT_TRUE(StartProcess(r, u"/bin/sh", {u"-c", u"echo \"$VX_RUNNER_KEPT|$VX_RUNNER_REPLACED|$VX_RUNNER_NEW\""}, u"",
                           {{u"VX_RUNNER_REPLACED", u"new"}, {u"VX_RUNNER_NEW", u"a 'b' $c"}})
                  .Ok());
  Lines lines;
  while (!PollProcess(r, lines)) SleepMs(5);
  EXPECT_EQ(lines, (Lines{u"kept|new|a 'b' $c"}));
  unsetenv("VX_RUNNER_KEPT");
  unsetenv("VX_RUNNER_REPLACED");
}

// Output without line feeds comes in pieces, none splitting a character.
TEST(ProcessRunner, AnEndlessLineComesInPieces) {
  int32_t code = 0;
  const Lines lines = RunShell("i=0; while [ $i -lt 50000 ]; do printf 'é\xe2\x82\xac'; i=$((i+1)); done", code);
  ASSERT_GE(lines.size(), 2u);
  size_t total = 0;
  for (const auto& line : lines) {
    EXPECT_LE(line.size(), 64u * 1024u);
    total += line.size();
  }
  EXPECT_EQ(total, 100000u);
  std::u16string joined;
  for (const auto& line : lines) joined += line;
  EXPECT_EQ(joined.find(u'\xFFFD'), std::u16string::npos) << "no character was cut";
}

TEST(ProcessRunner, SignalIsAFailureAndNamed) {
  int32_t code = 0;
  const Lines lines = RunShell("kill -SEGV $$", code);
  EXPECT_EQ(code, 128 + 11);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(U8(lines.back()).find("SIGSEGV"), std::string::npos) << U8(lines.back());
}

TEST(ProcessRunner, GrandchildHoldingThePipeDoesNotHang) {
  int32_t code = -5;
  int64_t elapsed = 0;
  const Lines lines = RunShell("echo before; (sleep 30) & echo after; exit 2", code, &elapsed);
  EXPECT_EQ(lines, (Lines{u"before", u"after"}));
  EXPECT_EQ(code, 2);
  EXPECT_LT(elapsed, 3000);
}

TEST(ProcessRunner, StatesStartFailuresAndStop) {
  ProcessRunner r;
  Lines lines;
  EXPECT_FALSE(PollProcess(r, lines));
  auto missing = StartProcess(r, u"/no/such/program", {}, u"");
  ASSERT_FALSE(missing.Ok());
  EXPECT_NE(U8(missing.Failure()).find("/no/such/program"), std::string::npos);
  EXPECT_FALSE(IsProcessRunning(r));
  EXPECT_FALSE(StartProcess(r, u"/bin/true", {}, u"/no/such/folder").Ok());

  ASSERT_TRUE(StartProcess(r, u"/bin/sh", {u"-c", u"echo started; sleep 30 & sleep 30"}, u"/tmp").Ok());
  EXPECT_EQ(U8(StartProcess(r, u"/bin/true", {}, u"").Failure()), "already running");
  const int64_t start = MonotonicMs();
  StopProcess(r);
  EXPECT_LT(MonotonicMs() - start, 3000);
  EXPECT_FALSE(IsProcessRunning(r));
  EXPECT_TRUE(PollProcess(r, lines));
  EXPECT_NE(r.ExitCode, 0);

  ASSERT_TRUE(StartProcess(r, u"/bin/sh", {u"-c", u"pwd"}, u"/tmp").Ok());
  lines.clear();
  while (!PollProcess(r, lines)) SleepMs(5);
  EXPECT_EQ(lines, (Lines{u"/tmp"}));
  EXPECT_TRUE(PollProcess(r, lines));
  EXPECT_EQ(lines.size(), 1u);
}

// A runner let go while its child runs and has printed more than the
// channel holds (nobody polled): its child ends and its reader is joined,
// instead of the process ending in std::terminate.
TEST(ProcessRunner, ARunnerLetGoWhileItsChildFloodsStopsIt) {
  int pid = -1;
  const int64_t start = MonotonicMs();
  {
    ProcessRunner r;
    ASSERT_TRUE(StartProcess(r, u"/bin/sh", {u"-c", u"while :; do echo flood; done"}, u"").Ok());
    pid = r.Child.pid;
    while (r.Lines.Size() < 4096 && MonotonicMs() - start < 5000) SleepMs(5);
    EXPECT_EQ(r.Lines.Size(), 4096u);
  }
  EXPECT_LT(MonotonicMs() - start, 8000);
  ASSERT_GT(pid, 0);
  EXPECT_NE(kill(pid, 0), 0) << "the child is still there";
}

// A poll takes no more than it is given room for (a line at least, whole
// lines only): the rest waits for the next poll, and the end of the child
// is told only once every line it printed has been taken, in order. A stop
// after the end came but before its lines were taken ends the run at once.
TEST(ProcessRunner, APollTakesAtMostItsShareAndTheEndComesAfterTheLastLine) {
  ProcessRunner r;
  ASSERT_TRUE(StartProcess(r, u"/bin/sh", {u"-c", u"i=0; while [ $i -lt 3000 ]; do echo \"line $i\"; i=$((i+1)); done; exit 4"}, u"").Ok());
  Lines all;
  for (const int64_t until = MonotonicMs() + 20000; MonotonicMs() < until;) {
    Lines lines;
    const bool ended = PollProcess(r, lines, 100);
    size_t chars = 0;
    for (const auto& line : lines) chars += line.size() + 1;
    EXPECT_TRUE(lines.size() <= 1 || chars - lines.back().size() - 1 < 100) << chars << " characters in one poll";
    all.insert(all.end(), lines.begin(), lines.end());
    if (ended) break;
    if (lines.empty()) SleepMs(2);
  }
  ASSERT_EQ(all.size(), 3000u);
  for (size_t i = 0; i < all.size(); ++i) ASSERT_EQ(U8(all[i]), "line " + std::to_string(i));
  EXPECT_EQ(r.ExitCode, 4);
  EXPECT_FALSE(IsProcessRunning(r));

  ASSERT_TRUE(StartProcess(r, u"/bin/sh", {u"-c", u"i=0; while [ $i -lt 500 ]; do echo \"line $i\"; i=$((i+1)); done; exit 5"}, u"").Ok());
  Lines first;
  for (const int64_t until = MonotonicMs() + 20000; !r.ExitCodeTaken && MonotonicMs() < until;) {
    EXPECT_FALSE(PollProcess(r, first, 10));
    SleepMs(2);
  }
  ASSERT_TRUE(r.ExitCodeTaken);
  const int64_t start = MonotonicMs();
  StopProcess(r);
  EXPECT_LT(MonotonicMs() - start, 3000);
  EXPECT_FALSE(IsProcessRunning(r));
  EXPECT_EQ(r.ExitCode, 5);
}

// A stop that keeps the output ends a child that printed more than the
// channel holds (the rest waits in the pipe) and then waits: every line it
// printed comes, in order, then
// the line naming the kill; the child and what it started are gone. A child
// that has ended on its own is not killed: its lines and code are taken.
TEST(ProcessRunner, AStopKeepingTheOutputTakesEveryLinePrintedBeforeTheKill) {
  char folder[] = "/tmp/vxedit-stoptext-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string marker = std::string(folder) + "/printed";
  ProcessRunner r;
  ASSERT_TRUE(StartProcess(r, u"/bin/sh",
                           {u"-c", U16("i=0; while [ $i -lt 6000 ]; do echo \"line $i\"; i=$((i+1)); done; : > '" +
                                       marker + "'; sleep 60 & sleep 60")},
                           u"")
                  .Ok());
  const int pid = r.Child.pid;
  // The reader waits on the full channel until the stop takes its lines.
  for (const int64_t until = MonotonicMs() + 20000; access(marker.c_str(), F_OK) != 0 && MonotonicMs() < until;) SleepMs(5);
  ASSERT_EQ(access(marker.c_str(), F_OK), 0) << "all of it printed";
  // The reader fills the channel on its own thread: printed is not yet read.
  for (const int64_t until = MonotonicMs() + 20000; r.Lines.Size() < 4096u && MonotonicMs() < until;) SleepMs(5);
  EXPECT_EQ(r.Lines.Size(), 4096u);
  std::u16string text;
  StopProcessText(r, text);
  EXPECT_FALSE(IsProcessRunning(r));
  EXPECT_EQ(r.ExitCode, 128 + SIGKILL);
  std::string expected;
  for (int i = 0; i < 6000; ++i) expected += "line " + std::to_string(i) + "\n";
  const std::string got = U8(text);
  ASSERT_EQ(got.substr(0, expected.size()), expected) << "every line printed before the kill";
  EXPECT_EQ(got.substr(expected.size()).rfind("ended by signal 9", 0), 0u) << got.substr(expected.size());
  EXPECT_NE(kill(pid, 0), 0) << "the child is gone and reaped";

  ASSERT_TRUE(StartProcess(r, u"/bin/sh", {u"-c", u"echo last; exit 6"}, u"").Ok());
  for (const int64_t until = MonotonicMs() + 20000; !r.ExitCodeTaken && MonotonicMs() < until;) {
    Lines none;
    PollProcess(r, none, 0);
    SleepMs(5);
  }
  text.clear();
  StopProcessText(r, text);
  EXPECT_EQ(U8(text), "last\n");
  EXPECT_EQ(r.ExitCode, 6);
  std::remove(marker.c_str());
  rmdir(folder);
}

// The reader reaps a child that ends on its own; a stop before its exit
// code is taken comes after that. By then the child's ids may have been
// given to others: the stop must not end a group that took its group's id
// (here the test's own, put in its place), yet still ends what the child
// left running in its own group.
TEST(ProcessRunner, AStopAfterTheReaderReapedTheChildEndsItsGroupAlone) {
  ChildOptions o;
  o.program = "/bin/sleep";
  o.arguments = {"300"};
  auto started = StartChild(o);
  ASSERT_TRUE(started.Ok()) << started.Failure();
  ChildProcess other = started.Value();
  ASSERT_GT(other.group, 0);

  ProcessRunner r;
  ASSERT_TRUE(StartProcess(r, u"/bin/sh", {u"-c", u"sleep 300 >/dev/null 2>&1 & echo $!; exit 3"}, u"").Ok());
  // The code is sent once the reader has reaped the child.
  for (const int64_t until = MonotonicMs() + 20000; r.ExitCodes.Size() == 0 && MonotonicMs() < until;) SleepMs(5);
  ASSERT_EQ(r.ExitCodes.Size(), 1u);
  ASSERT_FALSE(r.ExitCodeTaken);
  const std::u16string leftover = r.Lines.TryReceive().value_or(u"");
  const int leftoverPid = std::atoi(U8(leftover).c_str());
  ASSERT_GT(leftoverPid, 0) << U8(leftover);
  r.Child.group = other.group;  // the old group id, now another group's
  StopProcess(r);
  EXPECT_EQ(r.ExitCode, 3);
  EXPECT_FALSE(IsProcessRunning(r));

  ChildExit exit;
  EXPECT_FALSE(WaitChild(other, 0, exit)) << "the group that took the id was ended";
  // A system that signals no group through a process's hold keeps a
  // leftover whose leader is reaped: its group's id may be another's.
  const bool groupThroughHold =
      other.hold >= 0 && ::syscall(SYS_pidfd_send_signal, other.hold, 0, nullptr, 1u << 2) == 0;
  ::kill(other.pid, SIGTERM);
  ASSERT_TRUE(WaitChild(other, -1, exit));
  EXPECT_TRUE(exit.signalled);
  EXPECT_EQ(exit.signal, SIGTERM) << "ended by the stop, not by the test";
  CloseDescriptor(other.outputFd);
  ReleaseChild(other);

  if (!groupThroughHold) {
    ::kill(leftoverPid, SIGKILL);
    GTEST_SKIP() << "this system signals no group through a process's hold";
  }
  const bool ended = testsupport::EndsSoon(leftoverPid);
  EXPECT_TRUE(ended) << "what the child left in its group runs on";
  if (!ended) ::kill(leftoverPid, SIGKILL);
}

// With HandsOverUnendedText a prompt that waits for its line end comes
// while the child waits, as a piece without a line end, and what follows
// goes on from it; a character cut between two writes comes whole. Without
// it the text waits for its line end, as the build's lines do.
TEST(ProcessRunner, APromptWithoutALineEndIsHandedOverWhileTheChildWaits) {
  const std::string folder = "/tmp/vxedit-prompt-" + std::to_string(getpid());
  const std::string go = folder + ".go";
  std::remove(go.c_str());
  const std::u16string script = U16("printf 'Your name? \\303'; sleep 0.2; printf '\\251 '; while [ ! -e '" + go +
                                    "' ]; do sleep 0.02; done; echo Ann");
  for (bool handsOver : {true, false}) {
    SCOPED_TRACE(handsOver ? "handed over" : "kept to its line end");
    ProcessRunner r;
    r.HandsOverUnendedText = handsOver;
    ASSERT_TRUE(StartProcess(r, u"/bin/sh", {u"-c", script}, u"").Ok());
    std::u16string text;
    const auto waitFor = [&](const std::u16string& want) {
      for (const int64_t until = MonotonicMs() + 10000; text.find(want) == std::u16string::npos && MonotonicMs() < until;) {
        EXPECT_FALSE(PollProcessText(r, text));
        SleepMs(5);
      }
      return text.find(want) != std::u16string::npos;
    };
    if (handsOver) {
      EXPECT_TRUE(waitFor(u"Your name? \u00e9 ")) << U8(text);
      EXPECT_EQ(text, u"Your name? \u00e9 ");
    }
    std::FILE* f = std::fopen(go.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    for (const int64_t until = MonotonicMs() + 10000; !PollProcessText(r, text) && MonotonicMs() < until;) SleepMs(5);
    EXPECT_EQ(text, u"Your name? \u00e9 Ann\n");
    std::remove(go.c_str());
  }
}

}  // namespace process_runner_test
}  // namespace vx
