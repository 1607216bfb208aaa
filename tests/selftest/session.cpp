// The session self-test: one window saves its session (two files, a split,
// a caret line, a breakpoint, a build configuration, a window size), a
// second restores all of it, and a third, started with named files,
// reopens none of its buffers but keeps the recent files and the size.
#include <SDL3/SDL.h>

#include "base/text.h"
#include "core/recent/recent.h"
#include "documents/documents.h"
#include "mainwin/buffer_save.h"
#include "mainwin/buffers.h"
#include "mainwin/layout.h"
#include "mainwin/session.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "platform/platform.h"
#include "tests/selftest/selftest.h"
#include "tests/selftest/test_input.h"
#include "tests/selftest/tests.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxHost/vxHost.h"

namespace vx::selftest {
namespace {

// Both outputs are zeroed first, so a host without a window reports 0x0 and fails the size checks
// instead of leaving the caller's values in place.
void WindowSize(VX_HOST* host, int* w, int* h) {
  *w = *h = 0;
  if (host && host->window) SDL_GetWindowSize(host->window, w, h);
}

}  // namespace

void TestSession(SelfTestCounters& c, float scale) {
  auto check = [&](bool ok, std::string_view text) { return SelfTestCheck(c, scale, ok, text); };
  // One config directory serves all three windows: what the first writes there is what the second
  // and third read back, so it must not be made anew between phases.
  const std::string configDir = MakeTestConfigDir(true);
  const std::string F = MakeTestFilesDir();
  const std::string a = JoinPath(F, "a.vexa"), b = JoinPath(F, "b.vexa");
  WriteTestFile(a, "line 1\nline 2\nline 3\n");
  WriteTestFile(b, "dim b as long\n");

  // Phase 1: the first window saves a session.
  {
    TestWindow tw;
    // A window that fails to open ends the whole test, because the later phases need the session
    // saved here.
    if (!OpenTestWindow(tw, c, scale, "session: first window", configDir, true, 30)) return;
    MainWindow& w = tw.record;
    OpenFile(w, Utf16FromUtf8(b));
    // Opened last, a.vexa is the active buffer, so the breakpoint and caret below land in it and
    // not in b.vexa.
    OpenFile(w, Utf16FromUtf8(a));
    if (CodeView* v = GetActiveEditor(w)) {
      CodeView_ToggleBreakpoint(v, 1);
      CodeView_GotoLine(v, 2, 0, 0);
    }
    SetSplitMode(w, PaneSplit::LeftRight);
    // ShowBuffer fills the pane that has the focus, so the second pane is focused to receive
    // b.vexa, and then the first again, which keeps a.vexa.
    FocusPane(w, true);
    if (EditBuffer* bb = FindOpenBuffer(w, Utf16FromUtf8(b))) ShowBuffer(w, bb);
    FocusPane(w, false);
    w.CurrentBuild = u"Release";
    if (tw.host->window) {
      SDL_SetWindowSize(tw.host->window, 720, 520);
      SDL_SetWindowPosition(tw.host->window, 140, 130);
      // SDL may carry out size and position requests later; waiting for them here lets the session
      // record 720x520 and not the old size.
      SDL_SyncWindow(tw.host->window);
    }
    PumpEventsFor(tw.host, 100);
    // Saved while both files and the split are still there. The close below leaves one buffer and
    // no split, so saving after it would lose what the second window checks.
    SaveWindowSession(w);
    const size_t before = w.Docs.Buffers.size();
    const bool closed = CloseAllBuffers(w);
    check(closed && w.Docs.Buffers.size() == 1 && w.Docs.SplitMode == PaneSplit::None,
          "closing all, split, ends with one buffer (" + N(int64_t(before)) + ")");
    EndTestWindow(tw);
    check(IsRegularFile(JoinPath(configDir, "session.toml")), "session.toml written");
  }

  // Phase 2: the second window restores it in full.
  {
    TestWindow tw;
    if (!OpenTestWindow(tw, c, scale, "session: second window", configDir, true, 0)) return;
    MainWindow& w = tw.record;
    // With true the buffers, split and build configuration come back too; the third window passes
    // false.
    RestoreWindowSession(w, true);
    PumpEventsFor(tw.host, 100);
    EditBuffer* p1 = w.Docs.Pane1Buffer;
    check(w.Docs.Buffers.size() == 2, "two buffers restored (" + N(int64_t(w.Docs.Buffers.size())) + ")");
    check(p1 && SamePath(p1->Path, a), "pane 1 shows a.vexa");
    // Pane 2 is compared by pointer with the buffer found by path, so a second copy of b.vexa
    // would fail.
    check(w.Docs.SplitMode == PaneSplit::LeftRight && w.Docs.Pane2Buffer &&
              w.Docs.Pane2Buffer == FindOpenBuffer(w, Utf16FromUtf8(b)),
          "split, b.vexa in pane 2");
    check(p1 && CodeView_GetCaretLine(&p1->View) == 3, "the caret is back on line 3");
    check(p1 && CodeView_HasBreakpoint(&p1->View, 1) && CodeView_GetBreakpointLines(&p1->View).size() == 1,
          "the breakpoint on a.vexa line 2 restored");
    check(w.CurrentBuild == u"Release", "the build configuration restored");
    const int32_t recent = RecentCount(w.Docs.RecentFiles);
    check(recent == 2, "the recent files restored (" + N(recent) + ")");
    int width = 0, height = 0;
    if (tw.host->window) SDL_SyncWindow(tw.host->window);
    WindowSize(tw.host, &width, &height);
    check(width == 720 && height == 520, "the window's size restored: " + N(width) + "x" + N(height));
    // Some POSIX desktops, Wayland among them, don't let a program place its own window, so the
    // position is compared only elsewhere.
    if (!IsPosixPlatform()) {
      int x = 0, y = 0;
      if (tw.host->window) SDL_GetWindowPosition(tw.host->window, &x, &y);
      check(x == 140 && y == 130, "and its place: " + N(x) + "," + N(y));
    }
    EndTestWindow(tw);
  }

  // Phase 3: files named on the command line.
  {
    TestWindow tw;
    if (!OpenTestWindow(tw, c, scale, "session: third window", configDir, true, 0)) return;
    MainWindow& w = tw.record;
    RestoreWindowSession(w, false);
    PumpEventsFor(tw.host, 100);
    int width = 0, height = 0;
    WindowSize(tw.host, &width, &height);
    EditBuffer* only = At(w.Docs.Buffers, 0);
    // The empty path marks the one buffer as untitled: neither a.vexa nor b.vexa was brought back.
    check(w.Docs.Buffers.size() == 1 && only && only->Path.empty() && w.Docs.SplitMode == PaneSplit::None,
          "named files instead: no buffer of the last session reopened (" + N(int64_t(w.Docs.Buffers.size())) + ")");
    const int32_t recent = RecentCount(w.Docs.RecentFiles);
    check(recent == 2 && width == 720 && height == 520, "but the recent files (" + N(recent) +
                                                            ") and the window's size (" + N(width) + "x" +
                                                            N(height) + ") came back");
    OpenFile(w, Utf16FromUtf8(b));
    // The count stays at one because the opened file takes the untitled buffer's place instead of
    // joining it.
    check(w.Docs.Buffers.size() == 1 && SamePath(GetActivePath(w), b), "and the named file opens alone");
    EndTestWindow(tw);
  }
}

}  // namespace vx::selftest
