// The polish self-test: find in the files of a project (Ctrl+Shift+F). Open
// buffers are searched in their unsaved text, the Search tab lists a header
// per file and a row per match, a click opens an unopened file at its match,
// and Match Case and regular expressions narrow or reject the search.
#include <SDL3/SDL.h>

#include "base/text.h"
#include "mainwin/buffers.h"
#include "mainwin/commands.h"
#include "mainwin/layout.h"
#include "panels/find_bar.h"
#include "panels/output_pane.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "tests/selftest/selftest.h"
#include "tests/selftest/test_input.h"
#include "tests/selftest/tests.h"
#include "tests/selftest/waits.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxListTree/vxListTree.h"

namespace vx::selftest {
namespace {

constexpr int32_t kCmdProjectSaveAs = 105;
// Shared by main.vexa on disk and by its unsaved replacement, so the two texts differ only in
// their second line.
constexpr std::u16string_view kInclude = u"#include \"lib.ve\"";

}  // namespace

void TestPolish(SelfTestCounters& c, float scale) {
  auto check = [&](bool ok, std::string_view text) { return SelfTestCheck(c, scale, ok, text); };
  const std::string configDir = MakeTestConfigDir(true);
  const std::string P = JoinPath(MakeTestFilesDir(), "polish");
  (void)CreateDirAll(P);
  const std::string mainFile = JoinPath(P, "main.vexa"), libFile = JoinPath(P, "lib.vexa");
  // One Needle on disk here, two in the buffer later. A search that read the disk copy would total
  // 4 matches instead of 5, which is how the count tells the two texts apart.
  WriteTestFile(mainFile, Utf8FromUtf16(kInclude) + "\nprint Needle( )\n");
  WriteTestFile(libFile, "function Needle( ) as long\n    return 1 ' needle\nend function\n");
  WriteTestFile(JoinPath(P, "lib.ve"), "declare function Needle( ) as long\n");

  TestWindow tw;
  tw.codeIntelOff = true;
  if (!OpenTestWindow(tw, c, scale, "polish: main window created", configDir, true, 0)) return;
  MainWindow& w = tw.record;
  w.SpawnHook = RecordSpawn;
  VX_HOST* host = tw.host;
  auto press = [&](uint32_t key, uint16_t mod, uint32_t scancode) { PressDebugKey(host, key, mod, scancode); };
  auto openFindInFiles = [&] { press(0x66, 0xC3, 9); };
  auto enter = [&] { press(13, 0, 40); };
  auto hits = [&] { return static_cast<int64_t>(w.Find.SearchHits.size()); };
  // Any of these pointers may be null; the guards below turn that into failed checks, and a null
  // list counts as zero rows.
  FindBar* fb = w.FindBar.get();
  OutputPane* pane = w.OutputPane.get();
  VX_WIDGET* list = pane ? pane->SearchList : nullptr;

  OpenFile(w, Utf16FromUtf8(mainFile));
  RunCommand(w, kCmdProjectSaveAs);
  // Replaced after the project save and not saved again, so the buffer keeps text the disk doesn't
  // have.
  if (CodeView* v = GetActiveEditor(w))
    CodeView_ReplaceAllText(v, std::u16string(kInclude) + u"\nprint Needle( ) + Needle( )\n");
  openFindInFiles();
  check(fb && fb->Visible && fb->Mode == 3, "Ctrl+Shift+F: the strip, In files");
  if (fb) SetFindText(fb, u"needle");
  enter();
  // Without Match Case, lib.vexa gives two: the function's name and the word in the comment behind
  // the return.
  check(hits() == 5, "five matches: two unsaved, two in lib.vexa, one in lib.ve (" + N(hits()) + ")");
  check(fb && !fb->Visible && w.Panes.OutputShown && pane && pane->CurrentTab == 2, "the Search tab shows them");
  const int64_t rows = list ? vxListTree_GetCount(list) : 0;
  check(rows == 8, "three headers + five rows (" + N(rows) + ")");
  check(w.StatusMessage.starts_with(u"5 matches in 3 files"), "the message: " + Utf8FromUtf16(w.StatusMessage));
  {
    CodeView* v = GetActiveEditor(w);
    check(SamePath(GetActivePath(w), mainFile) && v && CodeView_GetSelectedText(v) == u"Needle",
          "the first match selected");
  }
  // The index of the first hit in lib.vexa; the loop stops as soon as F is set, and -1 means there
  // is none.
  int64_t F = -1;
  for (int64_t i = 0; i < hits() && F < 0; ++i)
    if (SamePath(w.Find.SearchHits[static_cast<size_t>(i)].Path, libFile)) F = i;
  // Header rows push the match rows down, so a hit's index isn't its row. A match row carries the
  // hit's index as its item data, and that is what is compared.
  int64_t R = -1;
  for (int64_t i = 0; F >= 0 && i < rows; ++i)
    if (static_cast<int64_t>(vxListTree_GetItemData(list, i)) == F) R = i;
  VXRECT r{0, 0, 0, 0};
  if (list) vxWidget_WindowRect(list, &r);
  const int64_t h = list ? vxListTree_GetRowHeightPx(list) : 0, t = list ? vxListTree_GetTopItem(list) : 0;
  // The middle of row R in window pixels, allowing for scrolling. With the list's top at 100, rows
  // 20 high, top item 0 and R 4, y is 10 + 100 + 80 = 190.
  const int32_t y = static_cast<int32_t>(h / 2 + r.top + h * (R - t));
  // A row below the list's visible part would let the click land elsewhere, so this is checked
  // before clicking.
  check(R >= 0 && y < r.bottom, "lib.vexa's first match is row " + N(R) + ", on screen at y " + N(y));
  SimClick(host, static_cast<float>(r.left + 40), static_cast<float>(y), 1, 1);
  PumpEventsFor(host, 60);
  {
    CodeView* v = GetActiveEditor(w);
    check(SamePath(GetActivePath(w), libFile) && v && CodeView_GetCaretLine(v) == 1,
          "one click on a match in an unopened file opens it there: " + Utf8FromUtf16(GetActivePath(w)));
  }
  openFindInFiles();
  // Starts from the bar's own options so that only the tested switch changes; the same copy serves
  // the regex search below.
  SearchOptions options = fb ? GetFindOptions(fb) : SearchOptions{};
  options.MatchCase = 1;
  if (fb) {
    SetFindOptions(fb, options);
    SetFindText(fb, u"needle");
  }
  enter();
  check(hits() == 1, "Match Case: only the comment (" + N(hits()) + ")");
  openFindInFiles();
  options.MatchCase = 0;
  options.Regex = 1;
  if (fb) {
    SetFindOptions(fb, options);
    SetFindText(fb, u"Need(le");
  }
  enter();
  // A search that succeeds hides the strip, one that is rejected leaves it open with the reason.
  // The next pattern is therefore typed without opening it again.
  check(fb && fb->Visible && fb->StatusText == u"not a valid regular expression",
        "a bad regex says so: " + (fb ? Utf8FromUtf16(fb->StatusText) : std::string()));
  if (fb) SetFindText(fb, u"Need[l]e\\(");
  enter();
  // The pattern needs an opening bracket right after the word, so the lower-case comment in
  // lib.vexa drops out of the five.
  check(hits() == 4, "a regex: the four calls and declarations (" + N(hits()) + ")");

  // The replaced text in main.vexa is still unsaved, so it is marked saved before the window is
  // taken down.
  MarkAllSaved(w);
  EndTestWindow(tw);
}

}  // namespace vx::selftest
