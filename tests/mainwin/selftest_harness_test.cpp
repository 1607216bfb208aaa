// The self-test harness: canned hooks, synthetic drops, pixel counts and the
// bounded waits that act inside modal loops and die with their window.
#include <sstream>

#include "mw_fixture.h"

#include "mainwin/entry.h"
#include "platform/os.h"

#include "tests/selftest/menu_rows.h"
#include "tests/selftest/selftest.h"
#include "tests/selftest/test_input.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace mwtest {
namespace selftest_harness_test {

namespace st = vx::selftest;

TEST(SelfTestHooks, AnswersComeFromTheQueueAndEveryCallCounts) {
  st::AskQueue = {};
  st::AskCallCount = 0;
  EXPECT_EQ(st::QueuedAskAnswer(nullptr, u"?", 3), 1);
  ASSERT_TRUE(st::QueueAskAnswer(7));
  ASSERT_TRUE(st::QueueAskAnswer(6));
  EXPECT_EQ(st::QueuedAskAnswer(nullptr, u"?", 3), 7);
  EXPECT_EQ(st::QueuedAskAnswer(nullptr, u"?", 3), 6);
  EXPECT_EQ(st::AskQueue.count, 0);
  EXPECT_EQ(st::AskCallCount, 3);
  for (int i = 0; i < 16; ++i) EXPECT_TRUE(st::QueueAskAnswer(2));
  EXPECT_FALSE(st::QueueAskAnswer(2));  // room for 16, never more
  st::AskQueue = {};

  st::QueuedPath = u"/tmp/a.vexa";
  EXPECT_EQ(st::QueuedFilePath(nullptr, 0, u""), u"/tmp/a.vexa");
  EXPECT_EQ(st::QueuedFilePath(nullptr, 0, u""), u"");

  st::SpawnLog.clear();
  EXPECT_TRUE(st::RecordSpawn({u"vexa", u"build", u"-o"}, u"/w", {u"A=1"}));
  EXPECT_TRUE(st::RecordSpawn({}, u"/v", {}));
  EXPECT_EQ(st::SpawnLog, (std::vector<std::u16string>{u"vexa|build|-o", u""}));
  EXPECT_EQ(st::SpawnDir, u"/v");
  EXPECT_TRUE(st::SpawnEnv.empty());
}

class SelfTestFolders : public MainWindowTest {};

TEST_F(SelfTestFolders, TheFilesFolderIsEmptiedEachTime) {
  // Below this test's own folder: a suite run by another test uses the usual one.
  st::SetSelfTestBaseDir(Root());
  const std::string dir = st::MakeTestFilesDir();
  EXPECT_EQ(dir, Root() + "/out/selftest/files");
  st::WriteTestFile(dir + "/a.txt", "x\r\n");
  EXPECT_EQ(vx::ReadFileBytes(dir + "/a.txt").Value(), "x\r\n");
  EXPECT_EQ(st::MakeTestFilesDir(), dir);
  EXPECT_FALSE(vx::PathExists(dir + "/a.txt"));
  st::SetSelfTestBaseDir("");
}

// Two runs of the suite in one build would empty each other's folders: the
// second is refused at once, with the reason, before its toolkit starts.
TEST_F(SelfTestFolders, ASecondRunOfTheSuiteIsRefusedWhileTheFirstHoldsItsFolders) {
  st::SetSelfTestBaseDir(Root());
  ASSERT_TRUE(vx::CreateDirAll(Root() + "/out").Ok());
  vx::FileLock first;
  ASSERT_EQ(vx::TryLockFile(first, Root() + "/out/selftest.lock"), vx::LockState::Held);
  std::string refusal;
  EXPECT_FALSE(st::ClaimSelfTestFolders(refusal));
  EXPECT_EQ(refusal, "another self-test run of this build is using " + Root() +
                         "/out/selftest; run it again when that one has ended");
  ::testing::internal::CaptureStdout();
  char name[] = "vxedit", option[] = "--selftest";
  char* argv[] = {name, option, nullptr};
  EXPECT_EQ(vx::IdeMain(2, argv, {}, st::ClaimSelfTestFolders), vx::kSelfTestRefusedExitCode);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "vxEdit: --selftest: " + refusal + "\n");
  vx::UnlockFile(first);
  // Once the first run has ended, the next one may start.
  EXPECT_TRUE(st::ClaimSelfTestFolders(refusal));
  vx::FileLock other;
  EXPECT_EQ(vx::TryLockFile(other, Root() + "/out/selftest.lock"), vx::LockState::InUse);
  st::ReleaseSelfTestFolders();
  st::SetSelfTestBaseDir("");
}

// A folder named by VXEDIT_VEXA is no compiler: the search goes on as if unset.
TEST_F(SelfTestFolders, ACompilerNamedByTheEnvironmentMustBeAFile) {
  const char* before = std::getenv("VXEDIT_VEXA");
  const std::string saved = before ? before : "";
  unsetenv("VXEDIT_VEXA");
  const std::string fallback = st::FindTestCompiler();
  setenv("VXEDIT_VEXA", Root().c_str(), 1);
  EXPECT_EQ(st::FindTestCompiler(), fallback);
  const std::string file = WriteFile("vexa", "");
  setenv("VXEDIT_VEXA", file.c_str(), 1);
  EXPECT_EQ(st::FindTestCompiler(), file);
  if (before) setenv("VXEDIT_VEXA", saved.c_str(), 1);
  else unsetenv("VXEDIT_VEXA");
}

// Records what the drop procedure pushes, in order.
struct DropSeen {
  uint32_t type;
  std::string data;
};
std::vector<DropSeen>* gDrops = nullptr;
bool SDLCALL WatchDrops(void*, SDL_Event* e) {
  if (gDrops && e->type >= SDL_EVENT_DROP_FILE && e->type <= SDL_EVENT_DROP_COMPLETE)
    gDrops->push_back({e->type, e->drop.data ? e->drop.data : ""});
  return true;
}

class SelfTestInput : public MainWindowTest {};

TEST_F(SelfTestInput, DropsSplitAtLineFeedsOnlyAndStopAtSixteen) {
  Create();
  std::string twenty;
  for (int i = 0; i < 20; ++i) twenty += "f" + std::to_string(i) + "\n";
  struct Case {
    std::string text;
    bool isText;
    std::vector<std::string> items;  // the data of each item event
  } cases[] = {
      {"", false, {}},
      {"/a\n/b", false, {"/a", "/b"}},
      {"/a\r\n/b\n", false, {"/a\r", "/b"}},
      {"/a\n\n/b", false, {"/a", "", "/b"}},
      {"one\ntwo", true, {"one\ntwo"}},
      {twenty, false, {"f0", "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12", "f13", "f14", "f15"}},
  };
  std::vector<DropSeen> seen;
  gDrops = &seen;
  SDL_AddEventWatch(WatchDrops, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    seen.clear();
    st::SimDrop(Host(), c.text, 5, 5, c.isText);
    ASSERT_EQ(seen.size(), c.items.size() + 2);
    EXPECT_EQ(seen.front().type, SDL_EVENT_DROP_BEGIN);
    EXPECT_EQ(seen.back().type, SDL_EVENT_DROP_COMPLETE);
    for (size_t i = 0; i < c.items.size(); ++i) {
      EXPECT_EQ(seen[i + 1].type, c.isText ? SDL_EVENT_DROP_TEXT : SDL_EVENT_DROP_FILE);
      EXPECT_EQ(seen[i + 1].data, c.items[i]);
    }
  }
  SDL_RemoveEventWatch(WatchDrops, nullptr);
  gDrops = nullptr;
}

TEST_F(SelfTestInput, PixelReadsAndTimedPumps) {
  Create();
  uint32_t first = 0x123456;
  EXPECT_EQ(st::CountColorsInRect(Host(), 0, 0, 0, 10, &first), 0);
  EXPECT_EQ(first, 0x123456u);
  vxHost_Render(Host(), false);
  const uint32_t pixel = st::ReadPixelAt(Host(), 2, 2);
  EXPECT_EQ(pixel >> 24, 0xFFu);
  EXPECT_EQ(st::CountColorsInRect(Host(), 2, 2, 1, 1, &first), 1);
  EXPECT_EQ(first, pixel & 0xFFFFFF);
  EXPECT_EQ(st::PumpEventsFor(Host(), 0), 0.0);
  EXPECT_GE(st::PumpEventsFor(Host(), 20), 20.0);
}

// Counts the text-input events and the Delete key-downs the replace sends.
struct EntrySeen {
  int32_t texts = 0;
  int32_t deletes = 0;
  std::string lastText;
};
EntrySeen* gEntry = nullptr;
bool SDLCALL WatchEntry(void*, SDL_Event* e) {
  if (!gEntry) return true;
  if (e->type == SDL_EVENT_TEXT_INPUT) {
    ++gEntry->texts;
    gEntry->lastText = e->text.text ? e->text.text : "";
  }
  if (e->type == SDL_EVENT_KEY_DOWN && e->key.key == SDLK_DELETE) ++gEntry->deletes;
  return true;
}

TEST_F(SelfTestInput, ReplacingTextSelectsTheOldTextAndTypesTheNewInOnePiece) {
  Create();
  VX_HOST* dialog = vxHost_CreateDialog(Host(), u"entry", 340, 120, false);
  ASSERT_NE(dialog, nullptr);
  VX_WIDGET* box = vxTextBox_Create(vxHost_Root(dialog), 1, false);
  VX_WIDGET* other = vxTextBox_Create(vxHost_Root(dialog), 2, false);
  vxWidget_SetBounds(box, 10, 10, 300, 28);
  vxWidget_SetBounds(other, 10, 60, 300, 28);
  vxHost_Show(dialog);
  st::PumpEventsFor(dialog, 30);
  struct Case {
    std::u16string before, typed;
  } cases[] = {
      {u"hello", u"world"},
      {u"abc", u"x"},            // one character still replaces, never appends
      {u"#123456", u""},         // empty: Delete, no text event
      {u"", u"caf\u00e9 \u4e2d"},  // one event carries the whole text
  };
  EntrySeen seen;
  gEntry = &seen;
  SDL_AddEventWatch(WatchEntry, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(vx::Utf8FromUtf16(c.typed));
    vxTextBox_SetText(box, c.before);
    vxHost_SetFocus(dialog, other);  // the click must take the focus to the box
    seen = {};
    st::SimReplaceText(dialog, box, c.typed);
    EXPECT_EQ(vxTextBox_GetText(box), c.typed);
    EXPECT_EQ(vxTextBox_GetText(other), u"");
    EXPECT_EQ(seen.texts, c.typed.empty() ? 0 : 1);
    EXPECT_EQ(seen.deletes, c.typed.empty() ? 1 : 0);
    EXPECT_EQ(seen.lastText, vx::Utf8FromUtf16(c.typed));
  }
  // No control: nothing is sent, and the focused box keeps its text.
  vxTextBox_SetText(other, u"kept");
  vxHost_SetFocus(dialog, other);
  seen = {};
  st::SimReplaceText(dialog, nullptr, u"lost");
  EXPECT_EQ(seen.texts + seen.deletes, 0);
  EXPECT_EQ(vxTextBox_GetText(other), u"kept");
  SDL_RemoveEventWatch(WatchEntry, nullptr);
  gEntry = nullptr;
  vxHost_Close(dialog);
  st::PumpEventsFor(Host(), 20);
}

bool NeverOpen(vx::MainWindow&) { return false; }
bool AlwaysOpen(vx::MainWindow&) { return true; }
int gActs = 0;
void CountAct(vx::MainWindow&) { ++gActs; }

TEST_F(SelfTestInput, AWaitThatRunsOutIsAFailedCheckNamingWhatItWaitedFor) {
  Create();
  std::ostringstream out;
  vx::SetSelfTestOutput(&out);
  vx::SelfTestCounters c;
  gActs = 0;
  const uint64_t never = st::PostWhenOpen(window, "the Settings dialog", NeverOpen, CountAct, 50);
  st::PumpEventsFor(Host(), 200);
  EXPECT_FALSE(st::CheckWaitActed(c, 1.0f, never));
  EXPECT_EQ(out.str(), "FAIL [1] the Settings dialog: timed out waiting for it to open\n");
  EXPECT_EQ(gActs, 0);
  // A dialog that opens but never closes is ended, and said so.
  out.str("");
  const uint64_t stuck = st::PostWhenOpen(window, "the Keys dialog", AlwaysOpen, CountAct, 50);
  st::PumpEventsFor(Host(), 200);
  EXPECT_EQ(gActs, 1);
  EXPECT_FALSE(st::CheckWaitActed(c, 1.75f, stuck));
  EXPECT_EQ(out.str(), "FAIL [1.75] the Keys dialog: timed out waiting for it to close\n");
  EXPECT_EQ(c.failed, 2);
  EXPECT_EQ(st::PendingWaitCount(), 0);
  vx::SetSelfTestOutput(nullptr);
}

TEST_F(SelfTestInput, AWindowsWaitsDieWithIt) {
  Create();
  gActs = 0;
  st::PostWhenOpen(window, "the dialog", NeverOpen, CountAct, 60000);
  st::PumpEventsFor(Host(), 20);
  EXPECT_EQ(st::PendingWaitCount(), 1);
  st::CancelWaits(window);
  EXPECT_EQ(st::PendingWaitCount(), 0);
  Destroy();
  // The callbacks still queued find no wait and stop; none reads the window.
  for (int i = 0; i < 20; ++i) {
    vxApp_DoEvents();
    SDL_Delay(2);
  }
  EXPECT_EQ(gActs, 0);
  EXPECT_EQ(st::PendingWaitCount(), 0);
}

// A modal dialog nothing posted into would block the run for good: the
// watchdog of a test's window ends it and counts a failure naming the test.
TEST_F(SelfTestInput, TheWatchdogEndsADialogThatStaysOpen) {
  std::ostringstream out;
  vx::SetSelfTestOutput(&out);
  vx::SelfTestCounters c;
  st::SetDialogWatchdogLimit(150);
  st::TestWindow tw;
  ASSERT_TRUE(st::OpenTestWindow(tw, c, 1.0f, "stuck: main window created", ConfigDir(), true, 0));
  VX_HOST* dialog = vxHost_CreateDialog(tw.host, u"stuck", 200, 100, false);
  ASSERT_NE(dialog, nullptr);
  const Uint64 start = SDL_GetTicks();
  vxHost_RunModal(dialog);
  EXPECT_LT(SDL_GetTicks() - start, 5000u);
  vxHost_Close(dialog);
  st::EndTestWindow(tw);
  st::SetDialogWatchdogLimit(0);
  vx::SetSelfTestOutput(nullptr);
  EXPECT_EQ(c.failed, 1);
  EXPECT_EQ(out.str(), "FAIL [1] stuck: a dialog was still open after 150 ms: ended it\n");
}

TEST(SelfTestGuards, IndexingChecksTheCountFirst) {
  int a = 1;
  const std::vector<int*> items = {&a};
  EXPECT_EQ(st::At(items, 0), &a);
  EXPECT_EQ(st::At(items, 1), nullptr);
}

// The rows follow from the catalogue: separators never at the top of a menu
// or submenu, a submenu's rows not counted in its drop-down, and the
// commands without a menu row taking none.
TEST(SelfTestMenuRows, RowsFollowTheCatalogue) {
  struct Case {
    int32_t group, id, row, submenuRow, count;
  } cases[] = {
      {1, 23, 2, 8, 15},    // Edit > Line > Delete Line, after Select Line and a separator
      {1, 21, 6, -1, 15},   // Select All
      {3, 60, 2, -1, 16},   // Output
      {3, 62, 0, 9, 16},    // View > Split > Split Left/Right
      {3, 61, -1, -1, 16},  // Float Output has no row
      {7, 126, 2, -1, 6},   // the website
      {7, 128, 5, -1, 6},   // About
      {0, -1, -1, -1, 17},  // File's count only
      {6, 83, -1, -1, 22},  // Float Toolbox: its separator flag adds nothing
      {0, 126, -1, -1, 17}, // another menu's command
  };
  for (const Case& c : cases) {
    int32_t row = 99, sub = 99, count = 0;
    st::CommandMenuRows(c.group, c.id, row, sub, count);
    EXPECT_EQ(row, c.row) << c.group << "/" << c.id;
    EXPECT_EQ(sub, c.submenuRow) << c.group << "/" << c.id;
    EXPECT_EQ(count, c.count) << c.group << "/" << c.id;
  }
  EXPECT_EQ(st::CommandMenuRow(126), 2);
  EXPECT_EQ(st::CommandMenuRow(128), 5);
  EXPECT_EQ(st::CommandMenuRow(23), 2);
  EXPECT_EQ(st::CommandMenuRow(9999), -1);
}

}  // namespace selftest_harness_test
}  // namespace mwtest
