// The single-instance inbox self-test, from the running window's side: the
// test plays the later launch by trying the lock and posting inbox
// messages. The window holds the lock and polls; a message opens the files
// that exist and is taken; an empty one is taken too; a message waits while
// a modal dialog runs; single_instance off lets the lock go, on takes it back.
#include "base/text.h"
#include "core/instance/instance.h"
#include "core/settings/settings.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/instance.h"
#include "mainwin/layout.h"
#include "mainwin/settings_apply.h"
#include "platform/os.h"
#include "platform/path.h"
#include "tests/selftest/selftest.h"
#include "tests/selftest/test_input.h"
#include "tests/selftest/tests.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"

namespace vx::selftest {

void TestInbox(SelfTestCounters& c, float scale) {
  auto check = [&](bool ok, std::string_view text) { return SelfTestCheck(c, scale, ok, text); };
  AskQueue = {};
  const std::string C = MakeTestConfigDir(true);
  InstanceLock L1;
  FileLock L2;
  TestWindow tw;
  if (!OpenTestWindow(tw, c, scale, "inbox: main window created", C, true, 0)) return;
  MainWindow& w = tw.record;
  VX_HOST* host = tw.host;
  StartInboxPolling(w, &L1);
  check(L1.Lock.Held() && w.Session.InboxTimer != 0, "the first window holds the lock and reads the inbox");
  check(!TryLockInstance(L2, C), "a second launch cannot claim it");
  PumpEventsFor(host, 100);

  const std::string F = MakeTestFilesDir();
  const std::string a = JoinPath(F, "in a.vexa"), b = JoinPath(F, "inb.ve"), gone = JoinPath(F, "gone.vexa");
  const std::string cPath = JoinPath(F, "c.vexa");
  WriteTestFile(a, "dim a as long\n");
  WriteTestFile(b, "dim b as long\n");
  const std::string posted = WriteInboxMessage(C, {Utf16FromUtf8(a), Utf16FromUtf8(b), Utf16FromUtf8(gone)});
  check(!posted.empty(), "a message posted");
  PumpEventsFor(host, 600);
  const size_t count = w.Docs.Buffers.size();
  check(count == 2 && FindOpenBuffer(w, Utf16FromUtf8(a)) && FindOpenBuffer(w, Utf16FromUtf8(b)),
        "both files open, the missing one skipped (" + N(static_cast<int64_t>(count)) + " buffers)");
  check(SamePath(GetActivePath(w), b), "the last one handed over is active");
  check(DrainInbox(C, NowUnixMs(), 0).empty(), "the inbox is empty again");
  (void)WriteInboxMessage(C, {});
  PumpEventsFor(host, 600);
  check(w.Docs.Buffers.size() == 2 && DrainInbox(C, NowUnixMs(), 0).empty(),
        "a launch with no files: taken, no new buffer");

  WriteTestFile(cPath, "dim c as long\n");
  w.ModalDepth = 1;
  (void)WriteInboxMessage(C, {Utf16FromUtf8(cPath)});
  PumpEventsFor(host, 600);
  check(!FindOpenBuffer(w, Utf16FromUtf8(cPath)), "while a modal runs the message waits");
  w.ModalDepth = 0;
  PumpEventsFor(host, 600);
  check(FindOpenBuffer(w, Utf16FromUtf8(cPath)) != nullptr, "and opens once it closes");

  Settings X = w.Config.Settings;
  X.single_instance = false;
  (void)SaveSettings(SettingsFilePath(w), X);
  ReloadSettings(w);
  check(!L1.Lock.Held() && w.Session.InboxTimer == 0, "single_instance = false lets go of the lock");
  check(TryLockInstance(L2, C), "so another launch could have it");
  UnlockFile(L2);
  X.single_instance = true;
  (void)SaveSettings(SettingsFilePath(w), X);
  ReloadSettings(w);
  check(L1.Lock.Held() && w.Session.InboxTimer != 0, "single_instance = true takes it again");

  for (EditBuffer* buf : w.Docs.Buffers)
    if (buf) CodeView_SetSavePoint(&buf->View);
  EndTestWindow(tw);
  UnlockFile(L2);
  UnlockFile(L1.Lock);
}

}  // namespace vx::selftest
