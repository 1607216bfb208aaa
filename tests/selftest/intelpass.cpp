// The code-intelligence self-test: the in-process scanner, two files
// scanned into the symbol database, the functions list (this buffer and
// every open one) and Search Symbol, each driven through its keys.
#include <SDL3/SDL.h>

#include "base/text.h"
#include "core/parserbridge/parser_bridge.h"
#include "core/symboldb/symboldb.h"
#include "mainwin/buffers.h"
#include "mainwin/intel_window.h"
#include "mainwin/layout.h"
#include "mainwin/picker.h"
#include "panels/picker_popup.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "tests/selftest/selftest.h"
#include "tests/selftest/test_input.h"
#include "tests/selftest/tests.h"
#include "tests/selftest/waits.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxForms/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxListTree/vxListTree.h"

namespace vx::selftest {
namespace {

// Writes two small source files, opens both, waits for their scans and compares the pickers' rows
// with what the files hold. The expected counts and line numbers come straight from the two texts,
// so an edit to either text moves them. Keys go to two places: press sends them to the main
// window, while PressPickerKey and TypeIntoPicker send them to the picker's popup, a window of its
// own. The picker checks form one chain, each starting from the scope, filter and active file that
// the previous ones left.
constexpr uint16_t kCtrl = SDL_KMOD_CTRL, kCtrlShift = SDL_KMOD_CTRL | SDL_KMOD_SHIFT;

// The cells of a picker row joined by "|"; "!" when the picker has no list.
std::string PickerRowText(MainWindow& w, int64_t row) {
  PickerPopup* p = w.Picker.get();
  if (!p || !p->List) return "!";
  // Reads at least one column, even from a list that reports none.
  const int64_t columns = std::max<int64_t>(1, vxListTree_GetColumnCount(p->List));
  // A row outside the list gives empty cells, so four columns yield "|||" and a failed check still
  // has something to print.
  const bool inRange = row >= 0 && row < vxListTree_GetCount(p->List);
  std::string text;
  for (int64_t c = 0; c < columns; ++c) {
    if (c) text += '|';
    if (inRange) text += Utf8FromUtf16(vxListTree_GetCellText(p->List, row, c));
  }
  return text;
}

// A key to the picker's own window, then 40 ms on the main window.
void PressPickerKey(MainWindow& w, uint32_t key, uint32_t scancode, uint16_t mod) {
  PickerPopup* p = w.Picker.get();
  if (!p || !p->Popup) return;
  VX_HOST* popup = p->Popup;
  SimKey(popup, key, mod, true, scancode);
  // The press alone can close the picker, as Enter does, so the release goes only to a popup that
  // is still open.
  if (vxHost_IsOpen(popup)) {
    SimKey(popup, key, mod, false, scancode);
    PumpEventsFor(popup, 30);
  }
  // Runs even after the popup has closed, so the main window can finish what the key started
  // before the next check reads it.
  PumpEventsFor(w.MainForm ? vxForm_Host(w.MainForm) : nullptr, 40);
}

void TypeIntoPicker(MainWindow& w, std::u16string_view text) {
  PickerPopup* p = w.Picker.get();
  if (!p || !p->Popup) return;
  SimTextInput(p->Popup, text);
  PumpEventsFor(w.MainForm ? vxForm_Host(w.MainForm) : nullptr, 40);
}

}  // namespace

void TestIntel(SelfTestCounters& c, float scale) {
  auto check = [&](bool ok, std::string_view text) { return SelfTestCheck(c, scale, ok, text); };
  const std::string dir = JoinPath(MakeTestFilesDir(), "intel");
  (void)CreateDirAll(dir);
  const std::string mainFile = JoinPath(dir, "main.vexa"), utilFile = JoinPath(dir, "util.vexa");
  WriteTestFile(mainFile,
                "type Point\n    x as long\n    y as long\nend type\n\nfunction Twice( byval n as long ) as long\n"
                "    return n * 2\nend function\n\nsub Show( byref p as Point )\n    print p.x\nend sub\n\n"
                "dim as Point pt\npt.x = Twice( 3 )\nShow( pt )\n");
  WriteTestFile(utilFile,
                "function Helper( ) as long\n    return 7\nend function\n\nfunction LongSignature( byref firstParameter "
                "as const ustring, byval secondParameter as long, byval thirdParameter as double ) as boolean\n"
                "    return true\nend function\n");

  const std::string configDir = MakeTestConfigDir(true);
  TestWindow tw;
  if (!OpenTestWindow(tw, c, scale, "intel: main window created", configDir, true, 0)) return;
  MainWindow& w = tw.record;
  w.SpawnHook = RecordSpawn;
  VX_HOST* host = tw.host;
  w.Config.Settings.vexa = Utf16FromUtf8(FindTestCompiler());
  CodeIntelState& intel = WindowCodeIntel(w);
  // Every later check needs scan results, so without the parser the test stops after this one
  // failure.
  if (!check(intel.bridge.loaded, "vexaParser loaded: " + Utf8FromUtf16(ParserBridge_Error(intel.bridge)))) {
    EndTestWindow(tw);
    return;
  }
  const int32_t version = ParserBridge_ScannerVersion(intel.bridge);
  check(version == 5, "its version is " + N(version));
  OpenFile(w, Utf16FromUtf8(utilFile));
  OpenFile(w, Utf16FromUtf8(mainFile));
  // One scan per file makes two the least to wait for, and nothing may still be pending. The
  // pickers would otherwise open on half-filled data.
  const bool scanned = PollUntil(
      [&] { return w.Intel.ScansCompleted > 1 && ParserBridge_PendingCount(intel.bridge) <= 0; }, kSessionWaitMs);
  check(scanned, "the scans came back (" + N(w.Intel.ScansCompleted) + "): " + Utf8FromUtf16(w.Intel.LastScanError));
  check(SymbolDb_KnowsFile(intel.db, Utf16FromUtf8(mainFile)) && SymbolDb_KnowsFile(intel.db, Utf16FromUtf8(utilFile)),
        "both files are scanned");

  auto press = [&](uint32_t key, uint16_t mod, uint32_t scancode) { PressDebugKey(host, key, mod, scancode); };
  PickerPopup& picker = WindowPicker(w);
  auto rows = [&] { return static_cast<int64_t>(GetPickerCount(&picker)); };
  auto cue = [&] { return Utf8FromUtf16(picker.Placeholder); };
  // Counts from 1, as the Line column does; -1 means no editor is active.
  auto caretLine = [&] {
    CodeView* v = GetActiveEditor(w);
    return v ? CodeView_GetCaretLine(v) : -1;
  };

  // The functions list.
  press(SDLK_P, kCtrlShift, SDL_SCANCODE_P);
  check(IsPickerOpen(&picker) && w.OpenPickerKind == 8, "Ctrl+Shift+P opened the functions list");
  check(cue() == "Go to function in this file (TAB all files)", "the cue says what Tab does: " + cue());
  // Point is a type and so isn't listed here, though Search Symbol does count it below.
  check(rows() == 2, "two in main.vexa (" + N(rows()) + ")");
  check(PickerRowText(w, 0) == "Twice|function|6", "Name | Kind | Line: " + PickerRowText(w, 0));
  check(PickerRowText(w, 1) == "Show|sub|10", "in source order: " + PickerRowText(w, 1));
  PressPickerKey(w, SDLK_TAB, SDL_SCANCODE_TAB, 0);
  // Two functions from each file make four.
  check(IsPickerOpen(&picker) && w.Intel.FunctionsAllFiles && rows() == 4, "Tab: every open buffer (" + N(rows()) + ")");
  check(cue() == "Go to function in any open file (TAB active file)", "and the cue says Tab goes back: " + cue());
  check(picker.List && vxListTree_GetColumnCount(picker.List) == 4, "with a File column");
  TypeIntoPicker(w, u"help");
  // The filter ignores case, and the fourth cell names the file the function is in.
  check(rows() == 1 && PickerRowText(w, 0) == "Helper|function|1|util.vexa", "'help' leaves Helper: " + PickerRowText(w, 0));
  PressPickerKey(w, SDLK_TAB, SDL_SCANCODE_TAB, 0);
  // Nothing in main.vexa matches "help", so zero rows show that the kept query was applied to the
  // narrower scope.
  check(!w.Intel.FunctionsAllFiles && GetPickerFilterText(&picker) == u"help" && rows() == 0,
        "Tab again: back to this buffer, the query kept");
  // Sent to the popup, which must handle the shortcut itself in order to close.
  PressPickerKey(w, SDLK_P, SDL_SCANCODE_P, kCtrlShift);
  check(!IsPickerOpen(&picker), "Ctrl+Shift+P in the list closes it");
  press(SDLK_P, kCtrlShift, SDL_SCANCODE_P);
  // The second Tab above had returned the scope to one file, so a single Tab widens it again.
  PressPickerKey(w, SDLK_TAB, SDL_SCANCODE_TAB, 0);
  TypeIntoPicker(w, u"help");
  PressPickerKey(w, SDLK_RETURN, SDL_SCANCODE_RETURN, 0);
  // main.vexa was active until now, so Enter had to switch files as well as move the caret.
  check(SamePath(GetActivePath(w), utilFile) && caretLine() == 1, "Enter opened util.vexa at Helper");

  // Search Symbol.
  press(SDLK_P, kCtrl, SDL_SCANCODE_P);
  check(IsPickerOpen(&picker) && w.OpenPickerKind == 7, "Ctrl+P opened Search Symbol");
  PressPickerKey(w, SDLK_P, SDL_SCANCODE_P, kCtrl);
  check(!IsPickerOpen(&picker), "Ctrl+P again closed it");
  press(SDLK_P, kCtrl, SDL_SCANCODE_P);
  check(rows() == 7, "2 files + Point, Twice, Show, Helper, LongSignature (" + N(rows()) + ")");
  TypeIntoPicker(w, u"twi");
  // In this picker the kind comes before the name. "function|Twice|" is 15 characters, which
  // leaves the remaining cells unchecked.
  check(PickerRowText(w, 0).substr(0, 15) == "function|Twice|", "'twi': Twice first: " + PickerRowText(w, 0));
  PressPickerKey(w, SDLK_RETURN, SDL_SCANCODE_RETURN, 0);
  // util.vexa was active after the last Enter, so this one has to switch back.
  check(SamePath(GetActivePath(w), mainFile) && caretLine() == 6, "Enter went to Twice, line " + N(caretLine()));

  MarkAllSaved(w);
  EndTestWindow(tw);
}

}  // namespace vx::selftest
