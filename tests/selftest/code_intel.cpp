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
#include "vxControls/vxCodeEdit/vxCodeEdit.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxListTree/vxListTree.h"

namespace vx::selftest {
namespace {

constexpr uint16_t kAlt = SDL_KMOD_ALT, kCtrl = SDL_KMOD_CTRL, kCtrlShift = SDL_KMOD_CTRL | SDL_KMOD_SHIFT;

// The cells of a picker row joined by "|"; "!" when the picker has no list.
std::string PickerRowText(MainWindow& w, int64_t row) {
  PickerPopup* p = w.Picker.get();
  if (!p || !p->List) return "!";
  // Reads at least one column even if the list reports none. A row outside the list still gets its
  // separators, so a missing row in a three-column list comes back as "||" and is told apart from
  // "!", the answer for no list at all.
  const int64_t columns = std::max<int64_t>(1, vxListTree_GetColumnCount(p->List));
  const bool inRange = row >= 0 && row < vxListTree_GetCount(p->List);
  std::string text;
  for (int64_t c = 0; c < columns; ++c) {
    if (c) text += '|';
    if (inRange) text += Utf8FromUtf16(vxListTree_GetCellText(p->List, row, c));
  }
  return text;
}

// Sends the text to the popup's own window, not the main one, then pumps events for 40 ms so the
// list has filtered before the caller counts rows. With no open popup it does nothing, and the
// caller's next check reports the failure.
void TypeIntoPicker(MainWindow& w, std::u16string_view text) {
  PickerPopup* p = w.Picker.get();
  if (!p || !p->Popup) return;
  SimTextInput(p->Popup, text);
  PumpEventsFor(w.MainForm ? vxForm_Host(w.MainForm) : nullptr, 40);
}

}  // namespace

// Runs as one long script on one window: each part starts from the active file, caret and text
// that the part before it left, so steps can't be reordered freely. A failed check is counted and
// the script goes on; it stops early when a window can't be opened or the parser didn't load.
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
  // Everything after this needs scan results, so without the parser the test closes the window and
  // leaves instead of reporting a long run of follow-on failures.
  if (!check(intel.bridge.loaded, "vexaParser loaded: " + Utf8FromUtf16(ParserBridge_Error(intel.bridge)))) {
    EndTestWindow(tw);
    return;
  }
  const int32_t version = ParserBridge_ScannerVersion(intel.bridge);
  check(version == 5, "its version is " + N(version));
  OpenFile(w, Utf16FromUtf8(utilFile));
  // main.vexa is opened last so that it is the active file: the functions list below starts from
  // the active buffer and is expected to show Twice and Show.
  OpenFile(w, Utf16FromUtf8(mainFile));
  // Waits for two finished scans and for an empty queue. Asking for both keeps the symbol counts
  // below from being read while a scan is still on its way.
  const bool scanned = PollUntil(
      [&] { return w.Intel.ScansCompleted > 1 && ParserBridge_PendingCount(intel.bridge) <= 0; }, kSessionWaitMs);
  check(scanned, Waited("the scans came back (" + N(w.Intel.ScansCompleted) + "): " + Utf8FromUtf16(w.Intel.LastScanError),
                        scanned, "both scans", kSessionWaitMs));
  check(SymbolDb_KnowsFile(intel.db, Utf16FromUtf8(mainFile)) && SymbolDb_KnowsFile(intel.db, Utf16FromUtf8(utilFile)),
        "both files are scanned");

  // Goes to the main window. Once a picker is open, its keys go through PressPickerKey instead.
  auto press = [&](uint32_t key, uint16_t mod, uint32_t scancode) { PressDebugKey(host, key, mod, scancode); };
  PickerPopup& picker = WindowPicker(w);
  auto rows = [&] { return static_cast<int64_t>(GetPickerCount(&picker)); };
  auto cue = [&] { return Utf8FromUtf16(picker.Placeholder); };
  // Counts lines from 1, while gotoLine below counts from 0: gotoLine(14, ...) puts the caret on
  // the line that this reports as 15. It gives -1 without an editor, which matches no expected
  // line.
  auto caretLine = [&] {
    CodeView* v = GetActiveEditor(w);
    return v ? CodeView_GetCaretLine(v) : -1;
  };

  // The functions list.
  press(SDLK_P, kCtrlShift, SDL_SCANCODE_P);
  check(IsPickerOpen(&picker) && w.OpenPickerKind == 8, "Ctrl+Shift+P opened the functions list");
  check(cue() == "Go to function in this file (TAB all files)", "the cue says what Tab does: " + cue());
  // The list holds functions and subs only, so the type Point isn't counted.
  check(rows() == 2, "two in main.vexa (" + N(rows()) + ")");
  check(PickerRowText(w, 0) == "Twice|function|6", "Name | Kind | Line: " + PickerRowText(w, 0));
  check(PickerRowText(w, 1) == "Show|sub|10", "in source order: " + PickerRowText(w, 1));
  // Tab widens the list to both open files: Twice and Show plus Helper and LongSignature make
  // four. The File column appears only in this wider form, which is why the row text below has a
  // fourth cell.
  PressPickerKey(w, SDLK_TAB, SDL_SCANCODE_TAB, 0);
  check(IsPickerOpen(&picker) && w.Intel.FunctionsAllFiles && rows() == 4, "Tab: every open buffer (" + N(rows()) + ")");
  check(cue() == "Go to function in any open file (TAB active file)", "and the cue says Tab goes back: " + cue());
  check(picker.List && vxListTree_GetColumnCount(picker.List) == 4, "with a File column");
  TypeIntoPicker(w, u"help");
  check(rows() == 1 && PickerRowText(w, 0) == "Helper|function|1|util.vexa", "'help' leaves Helper: " + PickerRowText(w, 0));
  // The query "help" survives the switch back, and nothing in main.vexa matches it, so zero rows
  // is the right answer here and not an empty list by accident.
  PressPickerKey(w, SDLK_TAB, SDL_SCANCODE_TAB, 0);
  check(!w.Intel.FunctionsAllFiles && GetPickerFilterText(&picker) == u"help" && rows() == 0,
        "Tab again: back to this buffer, the query kept");
  PressPickerKey(w, SDLK_P, SDL_SCANCODE_P, kCtrlShift);
  check(!IsPickerOpen(&picker), "Ctrl+Shift+P in the list closes it");
  // The list was last showing this buffer alone, so a single Tab brings in util.vexa again. Helper
  // has to be reachable from main.vexa for Enter to prove that it switches files.
  press(SDLK_P, kCtrlShift, SDL_SCANCODE_P);
  PressPickerKey(w, SDLK_TAB, SDL_SCANCODE_TAB, 0);
  TypeIntoPicker(w, u"help");
  PressPickerKey(w, SDLK_RETURN, SDL_SCANCODE_RETURN, 0);
  check(SamePath(GetActivePath(w), utilFile) && caretLine() == 1, "Enter opened util.vexa at Helper");

  // Search Symbol.
  press(SDLK_P, kCtrl, SDL_SCANCODE_P);
  check(IsPickerOpen(&picker) && w.OpenPickerKind == 7, "Ctrl+P opened Search Symbol");
  PressPickerKey(w, SDLK_P, SDL_SCANCODE_P, kCtrl);
  check(!IsPickerOpen(&picker), "Ctrl+P again closed it");
  press(SDLK_P, kCtrl, SDL_SCANCODE_P);
  // Files are rows too, hence 2 + 5 = 7. The fields x and y of Point are not listed.
  check(rows() == 7, "2 files + Point, Twice, Show, Helper, LongSignature (" + N(rows()) + ")");
  TypeIntoPicker(w, u"twi");
  // "function|Twice|" is 15 characters long, so the kind and name cells are compared and the cells
  // after them are left open.
  check(PickerRowText(w, 0).substr(0, 15) == "function|Twice|", "'twi': Twice first: " + PickerRowText(w, 0));
  PressPickerKey(w, SDLK_RETURN, SDL_SCANCODE_RETURN, 0);
  // This also makes main.vexa the active file again, which the navigation and completion steps
  // below depend on.
  check(SamePath(GetActivePath(w), mainFile) && caretLine() == 6, "Enter went to Twice, line " + N(caretLine()));

  // Navigation.
  auto gotoLine = [&](int64_t line, int32_t column) {
    if (CodeView* v = GetActiveEditor(w)) CodeView_GotoLine(v, line, column, 0);
  };
  gotoLine(14, 9);
  press(SDLK_F12, 0, SDL_SCANCODE_F12);
  check(caretLine() == 6, "F12 went to Twice's definition, line " + N(caretLine()));
  // Back returns to the line the jump started from, 15, and forward to where it landed, 6. Both
  // need the F12 jump above to have been recorded.
  press(SDLK_LEFT, kAlt, SDL_SCANCODE_LEFT);
  check(caretLine() == 15, "Alt+Left came back, line " + N(caretLine()));
  press(SDLK_RIGHT, kAlt, SDL_SCANCODE_RIGHT);
  check(caretLine() == 6, "Alt+Right went forward again");
  gotoLine(14, 4);
  press(SDLK_F12, 0, SDL_SCANCODE_F12);
  check(caretLine() == 2, "F12 on pt.x: the field, line " + N(caretLine()));
  // Starts above both functions, so the stops are 6, then 10, then back to 6.
  gotoLine(0, 0);
  press(SDLK_PAGEDOWN, kCtrl, SDL_SCANCODE_PAGEDOWN);
  check(caretLine() == 6, "Ctrl+PgDn: the next function");
  press(SDLK_PAGEDOWN, kCtrl, SDL_SCANCODE_PAGEDOWN);
  check(caretLine() == 10, "and the next");
  press(SDLK_PAGEUP, kCtrl, SDL_SCANCODE_PAGEUP);
  check(caretLine() == 6, "Ctrl+PgUp: the previous");

  // Member completion, typed on the empty line after the last.
  CodeView* editor = GetActiveEditor(w);
  CompletionPopup& popup = w.Completion;
  const std::u16string saved = editor ? CodeView_GetText(editor) : u"";
  auto toEnd = [&] {
    if (editor) CodeView_GotoPos(editor, CodeView_GetLength(editor));
  };
  // Puts back the text from before the typing and moves the caret to the empty last line, so the
  // next attempt starts from the same place.
  auto restore = [&] {
    if (editor) CodeView_LoadText(editor, saved);
    toEnd();
  };
  auto type = [&](std::u16string_view text) {
    SimTextInput(host, text);
    PumpEventsFor(host, 40);
  };
  auto shown = [&] { return CompletionPopup_IsVisible(&popup); };
  auto count = [&] { return static_cast<int64_t>(CompletionPopup_GetCount(&popup)); };
  auto selected = [&] { return Utf8FromUtf16(CompletionPopup_GetSelectedText(&popup)); };
  auto prefix = [&] { return editor ? Utf8FromUtf16(CodeView_GetLinePrefix(editor)) : std::string(); };
  // One scaled pixel, the width of the popup's border in the size checks below.
  const int32_t b = vxHost_Scale(host, 1);
  toEnd();
  // The space before '>' makes this a comparison. Without it, "pt->" is member access and has to
  // open the list, as the next case shows.
  type(u"pt >");
  check(!shown(), "a comparison's '>' lists nothing");
  restore();
  type(u"pt->");
  check(shown() && count() == 2, "'pt->' lists Point's two members (" + N(count()) + ")");
  // Closed by hand before the reload, so that a list left over from "pt->" can't pass for the one
  // "pt." has to open.
  CompletionPopup_Close(&popup);
  restore();
  type(u"pt.");
  check(shown() && count() == 2, "'pt.' lists Point's two members (" + N(count()) + ")");
  check(selected() == "x", "x first: " + selected());
  {
    const CompletionItem row0 = count() > 0 ? CompletionPopup_GetRow(&popup, 0) : CompletionItem{};
    check(count() > 0 && row0.Kind == 6 && row0.Detail == u"long",
          "a field, its type the detail: " + Utf8FromUtf16(row0.Detail));
  }
  check(editor && !CodeView_IsAutoCompleteActive(editor), "Scintilla's own list is not used");
  {
    VXRECT R{0, 0, 0, 0};
    if (editor) vxWidget_WindowRect(CodeView_GetEditor(editor), &R);
    int32_t px = 0, py = 0;
    // The anchor's point is relative to the editor, so the editor's own corner is added to get
    // window coordinates. T is then the top of the line with the word, and W the x where the word
    // starts.
    if (editor) CodeView_PointFromPosition(editor, popup.Anchor, &px, &py);
    const int32_t T = R.top + py, H = editor ? CodeView_GetTextHeight(editor) : 0, W = R.left + px;
    // Either place is accepted: directly below the line, or directly above it with the popup's
    // bottom edge on the line's top.
    check(popup.Y == T + H || popup.Y + popup.Height == T,
          "under the line: popup y " + N(popup.Y) + " line " + N(T) + ".." + N(T + H));
    // A row's text starts one border plus 22 scaled pixels into the popup, so the popup sits that
    // far left of the word and the names line up with what is being typed.
    check(popup.X + b + vxHost_Scale(host, 22) == W,
          "the names start at the word: popup x " + N(popup.X) + " word x " + N(W));
    const int32_t rowH = CompletionPopup_RowHeight(&popup);
    // Two rows and two borders, top and bottom. Rows and borders match in number only because
    // there are two members; the one-row check further down adds 2 * b separately.
    check(popup.Height == 2 * (rowH + b), "two rows tall: " + N(popup.Height));
    check(vxHost_Scale(host, 220) <= popup.Width && popup.Width <= vxHost_Scale(host, 560),
          "width " + N(popup.Width) + " within the limits");
  }
  // The keys are sent to the main window, where the caret is, and still have to move the selection
  // in the popup instead of the caret.
  press(SDLK_DOWN, 0, SDL_SCANCODE_DOWN);
  check(selected() == "y", "Down: y");
  press(SDLK_HOME, 0, SDL_SCANCODE_HOME);
  check(selected() == "x", "Home: x");
  press(SDLK_END, 0, SDL_SCANCODE_END);
  check(selected() == "y", "End: y");
  press(SDLK_UP, 0, SDL_SCANCODE_UP);
  check(selected() == "x", "Up: x");
  // The text is now "pt.Y". The capital letter matches the field y and filters x out.
  type(u"Y");
  check(shown() && count() == 1 && selected() == "y",
        "typing 'Y' filters, case-blind: " + N(count()) + " row(s), " + selected());
  check(popup.Height == CompletionPopup_RowHeight(&popup) + 2 * b, "and the popup is one row tall");
  press(SDLK_BACKSPACE, 0, SDL_SCANCODE_BACKSPACE);
  check(shown() && count() == 2 && prefix().ends_with("pt."),
        "Backspace went on to the editor: both again (" + N(count()) + ")");
  press(SDLK_DOWN, 0, SDL_SCANCODE_DOWN);
  // Counted before Enter, because Enter must be used up by the popup: y replaces the empty word
  // after the dot and the line count stays the same.
  const int64_t lines = editor ? CodeView_GetLineCount(editor) : -1;
  press(SDLK_RETURN, 0, SDL_SCANCODE_RETURN);
  check(!shown() && prefix().ends_with("pt.y") && editor && CodeView_GetLineCount(editor) == lines,
        "Enter committed y, and no new line: " + prefix());

  // Function completion and call tips.
  auto typeF = [&](std::u16string_view text, int32_t ms) {
    SimTextInput(host, text);
    PumpEventsFor(host, ms);
  };
  auto callTip = [&] { return editor && CodeView_IsCallTipActive(editor); };
  auto row0 = [&] { return count() > 0 ? CompletionPopup_GetRow(&popup, 0) : CompletionItem{}; };
  auto ctrlSpace = [&] { press(SDLK_SPACE, kCtrl, SDL_SCANCODE_SPACE); };
  // Theme colours are ARGB, while Scintilla's have blue in the high byte, so red and blue change
  // places and alpha is dropped: 0xFF102030 becomes 0x302010.
  auto bgr = [](uint32_t argb) { return ((argb & 0xFF) << 16) | (argb & 0xFF00) | ((argb >> 16) & 0xFF); };
  // Three letters are enough to open the list unasked. The two letters of "Sh" further down are
  // not and need Ctrl+Space.
  typeF(u" = Twi", 40);
  check(shown() && selected() == "Twice", "'Twi' offers Twice: " + selected());
  check(row0().Kind == 2 && row0().Detail == u"long" && row0().Callable,
        "a function: its result the detail, it takes parameters");
  // The c narrows the list to Twice, and '(' then commits it because Twice takes parameters. The
  // bracket itself is still typed, which is what brings up the calltip.
  typeF(u"c(", 40);
  check(!shown() && prefix().ends_with("Twice("),
        "'(' committed Twice (it takes parameters) and went on: " + prefix());
  check(callTip(), "'Twice(' shows the calltip");
  // Kept for the LongSignature check near the end. It stays 0 if no calltip window is found, and
  // that check then fails instead of comparing with nothing.
  int32_t oneLineTipHeight = 0;
  {
    VX_WIDGET* control = editor ? CodeView_GetEditor(editor) : nullptr;
    const uint32_t back = control ? static_cast<uint32_t>(vxCodeEdit_Send(control, 2482, 38)) & 0xFFFFFF : 0;
    const uint32_t fore = control ? static_cast<uint32_t>(vxCodeEdit_Send(control, 2481, 38)) & 0xFFFFFF : 0;
    const VXTHEME_COLORS& theme = vxApp_ThemeColors();
    check(control && back == bgr(theme.Popup) && fore == bgr(theme.PopupText),
          "the calltip's style is the theme's popup: back &h" + Hex(back) + " fore &h" + Hex(fore));
    uint32_t pixel = 0;
    VX_HOST* tip = vxCodeEdit_GetCallTipWindow();
    if (tip) {
      PumpEventsFor(host, 30);
      // Asked for again because the events pumped in between may have closed or replaced the
      // calltip window, leaving the first handle stale.
      tip = vxCodeEdit_GetCallTipWindow();
    }
    if (tip) {
      // Rendered at once so the pixel read next comes from the finished calltip and not from an
      // earlier or empty frame.
      vxHost_Render(tip, false);
      pixel = ReadPixelAt(tip, 2, 2) & 0xFFFFFF;
      if (VX_WIDGET* root = vxHost_Root(tip)) oneLineTipHeight = root->height;
    }
    check(tip && pixel == (theme.Popup & 0xFFFFFF), "and it is drawn so: &h" + Hex(pixel));
  }
  typeF(u"1)", 40);
  check(!callTip(), "')' closes it");
  typeF(u" + Sh", 40);
  check(!shown(), "two letters list nothing");
  ctrlSpace();
  check(shown() && selected() == "Show", "Ctrl+Space does: " + selected());
  press(SDLK_ESCAPE, 0, SDL_SCANCODE_ESCAPE);
  check(!shown() && prefix().ends_with("Sh"), "Esc closed it, the text as typed");
  ctrlSpace();
  // Taken with the list open. The caret check then shows that Left closed the list and was also
  // passed on to the editor, one position back.
  const int64_t P = editor ? CodeView_GetCaretPos(editor) : -1;
  press(SDLK_LEFT, 0, SDL_SCANCODE_LEFT);
  check(!shown() && editor && P == CodeView_GetCaretPos(editor) + 1, "Left closed it and still moved the caret");
  // Brings the caret back behind "Sh". Otherwise the next Ctrl+Space would complete the word from
  // its middle.
  press(SDLK_RIGHT, 0, SDL_SCANCODE_RIGHT);
  ctrlSpace();
  if (shown()) {
    VXRECT R{0, 0, 0, 0};
    if (editor) vxWidget_WindowRect(CodeView_GetEditor(editor), &R);
    SimClick(host, static_cast<float>(R.left + (R.right - R.left) / 2), static_cast<float>(R.top + vxHost_Scale(host, 10)),
             1, 1);
    PumpEventsFor(host, 40);
  }
  check(!shown() && caretLine() == 1, "a click outside closed it, and moved the caret (line " + N(caretLine()) + ")");
  toEnd();
  typeF(u" + Hel", 40);
  check(shown() && selected() == "Helper" && !row0().Callable, "'Hel' offers Helper, which takes none");
  // Helper has no parameters, so '(' is taken as plain text and "Hel(" stays as typed, unlike
  // "Twic(" above.
  typeF(u"(", 40);
  check(!shown() && prefix().ends_with("Hel("), "so '(' does not commit it: " + prefix());

  // Keyword and type completion.
  auto enter = [&] { press(SDLK_RETURN, 0, SDL_SCANCODE_RETURN); };
  // Needed before enter() whenever a list may be open: with the list up, Enter commits the
  // selected row instead of starting a new line.
  auto close = [&] { CompletionPopup_Close(&popup); };
  typeF(u")", 40);
  enter();
  typeF(u"dec", 60);
  // Kinds below zero are the language's own words: -1 for a keyword, and -2 for a built-in type
  // further down.
  check(shown() && selected() == "declare" && row0().Kind == -1, "'dec' offers the keyword declare: " + selected());
  close();
  enter();
  // A word that is already complete opens nothing by itself, so Enter after "dim" isn't caught by
  // a list. Ctrl+Space still lists it.
  typeF(u"dim", 60);
  check(!shown(), "'dim' typed in full lists nothing");
  ctrlSpace();
  check(shown() && selected() == "dim", "Ctrl+Space after it lists dim: " + selected());
  close();
  enter();
  typeF(u"dim q as ", 60);
  // The list opens on the space, before any letter. The bound is loose, so adding a type to the
  // language doesn't break the test.
  check(shown() && count() > 20, "the space after 'dim q as' lists the types (" + N(count()) + ")");
  {
    int32_t kind = 0;
    bool found = false;
    for (int32_t i = 0; i < count(); ++i) {
      const CompletionItem row = CompletionPopup_GetRow(&popup, i);
      if (row.Text == u"long") {
        found = true;
        kind = row.Kind;
      }
    }
    check(found && kind == -2, "long among them, as vexa's own type");
  }
  // Two letters are enough here because the list is already open and they only filter it.
  typeF(u"Po", 60);
  check(shown() && count() == 1 && selected() == "Point", "the scan's own type Point is among them: " + selected());
  if (shown() && popup.PopupHost) {
    // Checks the painted result: one pixel from the kind glyph of row 0, and one at the same
    // height near the right edge, beyond the text, for the row's background. Point is the only
    // row, so it is the selected one.
    int32_t gx = 0, gy = 0;
    CompletionPopup_RowPoint(&popup, 0, &gx, &gy);
    PumpEventsFor(host, 30);
    vxHost_Render(popup.PopupHost, false);
    const uint32_t pixel = ReadPixelAt(popup.PopupHost, gx, gy) & 0xFFFFFF;
    const uint32_t want = CompletionPopup_KindColor(4, popup.Config) & 0xFFFFFF;
    check(pixel == want, "the type's glyph is Keyword3: &h" + Hex(pixel) + " want &h" + Hex(want));
    const uint32_t row = ReadPixelAt(popup.PopupHost, popup.Width - vxHost_Scale(host, 3), gy) & 0xFFFFFF;
    check(row == (static_cast<uint32_t>(w.Config.EditorTheme.selection) & 0xFFFFFF),
          "the selected row in the selection colour");
  }
  close();
  enter();
  typeF(u"dim r as lon", 60);
  check(shown() && selected() == "long", "and vexa's: 'as lon' offers long: " + selected());
  press(SDLK_TAB, 0, SDL_SCANCODE_TAB);
  check(!shown() && prefix().ends_with(" as long"), "Tab commits: " + prefix());
  enter();
  // "has " ends in the letters "as ", so this shows that the whole word is compared and not just
  // the end of the text.
  typeF(u"x = has ", 60);
  check(!shown(), "'has ' lists nothing");
  enter();
  typeF(u"dim ga as Array( of ", 60);
  check(prefix().ends_with("Array( of "), "typed: " + prefix());
  check(shown() && count() > 20, "the space after '( of' lists the types (" + N(count()) + ")");
  typeF(u"lon", 60);
  check(shown() && selected() == "long", "'( of lon' offers long: " + selected());
  close();
  enter();
  // After "of string, " another type is due, so the comma and space open the list. The "Fn( 1, "
  // case below has the same comma in a plain call and must stay quiet.
  typeF(u"dim gm as Map( of string, ", 60);
  check(shown() && count() > 20, "the space after an 'of' list's comma lists the types");
  close();
  enter();
  typeF(u"x = Fn( 1, ", 60);
  check(!shown(), "a call's comma lists nothing");
  // The vexa lexer's keyword styles.
  VX_WIDGET* control = editor ? CodeView_GetEditor(editor) : nullptr;
  // The typed text is kept aside while the lexer samples replace it.
  const std::u16string beforeStyles = editor ? CodeView_GetText(editor) : u"";
  // Loads the sample and has it styled from 0 to its end at once, because the checks read styles
  // straight away, with no paint in between.
  auto styleText = [&](std::u16string_view text) {
    if (!editor || !control) return;
    CodeView_LoadText(editor, text);
    vxCodeEdit_Send(control, 4003, 0, -1);
  };
  auto style = [&](int64_t position) { return control ? vxCodeEdit_Send(control, 2010, static_cast<uint64_t>(position)) : -1; };
  // "set" is a keyword by position only. Counting from 0, the four words checked start at 0, 13,
  // 32 and 40: alone on a line, as a type name, after End, and as a value.
  styleText(u"set\ndim s as Set( of long )\nEnd Set\nx = set  ' set\n");
  check(style(0) == 3, "set alone on its line is a keyword");
  check(style(13) != 3, "Set( of long ) is not");
  check(style(32) == 3, "End Set is");
  check(style(40) != 3, "x = set is not");
  const std::u16string second =
      u"property P as long get, set\nproperty Q as long get, private set\nproperty R as long get, init\n"
      u"dim u as ustring\nf( a, set )\ndim s as slice\ndim v as uslice\ndim w as wslice\n";
  styleText(second);
  // 1-based position of the first occurrence plus an offset, as a 0-based position.
  auto at = [&](std::u16string_view part, int64_t offset) {
    const size_t found = second.find(part);
    return found == std::u16string::npos ? int64_t(-1000) : static_cast<int64_t>(found) + 1 + offset;
  };
  check(style(at(u"get, set", 4)) == 3, "get, set is");
  check(style(at(u"private set", 7)) == 3, "get, private set is");
  check(style(at(u"init", -1)) == 3, "get, init is");
  check(style(at(u"ustring", -1)) == 3, "ustring is");
  check(style(at(u"as slice", 2)) == 3, "slice is");
  check(style(at(u"uslice", -1)) == 3, "uslice is");
  check(style(at(u"wslice", -1)) == 3, "wslice is");
  check(style(at(u"a, set", 2)) != 3, "f( a, set ) is not");
  if (editor && control) {
    // The typed text comes back, since the steps below carry on typing at its end.
    CodeView_LoadText(editor, beforeStyles);
    vxCodeEdit_Send(control, 2318);
  }

  // A long signature's call tip: a line per parameter.
  enter();
  typeF(u"LongSignature(", 60);
  close();
  int32_t longTipHeight = 0;
  // The window is looked up again after pumping, for the same reason as above. The height is read
  // from the root widget, which is the size of the whole calltip.
  if (vxCodeEdit_GetCallTipWindow()) {
    PumpEventsFor(host, 30);
    if (VX_HOST* tip = vxCodeEdit_GetCallTipWindow())
      if (VX_WIDGET* root = vxHost_Root(tip)) longTipHeight = root->height;
  }
  // LongSignature has three parameters, so its calltip must be at least three times as tall as the
  // one for Twice. The test for a height above 0 matters: without it, two missing calltips would
  // compare as 0 >= 0 and pass.
  check(callTip() && oneLineTipHeight > 0 && longTipHeight >= 3 * oneLineTipHeight,
        "LongSignature's calltip, a line per parameter: " + N(longTipHeight) + " px tall, one line " +
            N(oneLineTipHeight));
  if (editor) {
    CodeView_CancelCallTip(editor);
    CodeView_SetSavePoint(editor);
  }

  // A plain-text file.
  const std::string notes = JoinPath(dir, "notes.txt");
  WriteTestFile(notes, "");
  OpenFile(w, Utf16FromUtf8(notes));
  // The active view is now notes.txt, so it is fetched separately; editor still refers to
  // main.vexa. The text typed here is the kind that opened lists there.
  CodeView* notesView = GetActiveEditor(w);
  type(u"pt.");
  type(u" Twi");
  ctrlSpace();
  check(!shown() && SamePath(GetActivePath(w), notes) && notesView && !CodeView_IsCallTipActive(notesView),
        "notes.txt: no completion list, typed or asked for");
  MarkAllSaved(w);
  EndTestWindow(tw);

  // A window without code intelligence: the outline of the open files.
  TestWindow tw2;
  // Has to be set before the window is opened, as it decides how the window is created.
  tw2.codeIntelOff = true;
  if (!OpenTestWindow(tw2, c, scale, "outline: a window without vexaParser", MakeTestConfigDir(true), true, 0)) return;
  MainWindow& w2 = tw2.record;
  VX_HOST* host2 = tw2.host;
  OpenFile(w2, Utf16FromUtf8(utilFile));
  OpenFile(w2, Utf16FromUtf8(mainFile));
  check(!(w2.Intel.CodeIntel && w2.Intel.CodeIntel->bridge.loaded), "outline: no scanner");
  PressDebugKey(host2, SDLK_P, kCtrlShift, SDL_SCANCODE_P);
  {
    PickerPopup& picker2 = WindowPicker(w2);
    const int64_t n2 = GetPickerCount(&picker2);
    // The functions list's key is Ctrl+Shift+P; the label names the key sent.
    check(IsPickerOpen(&picker2) && n2 == 2, "outline: Ctrl+Shift+P lists two (" + N(n2) + ")");
  }
  // The list has to be gone before F12, which is meant for the editor.
  PressPickerKey(w2, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0);
  // Row 15 counted from 0 is "Show( pt )", and column 2 is inside the name.
  if (CodeView* v = GetActiveEditor(w2)) CodeView_GotoLine(v, 15, 2, 0);
  PressDebugKey(host2, SDLK_F12, 0, SDL_SCANCODE_F12);
  {
    CodeView* v = GetActiveEditor(w2);
    const int32_t line = v ? CodeView_GetCaretLine(v) : -1;
    check(line == 10, "outline: F12 found Show, line " + N(line));
  }
  MarkAllSaved(w2);
  EndTestWindow(tw2);
}

}  // namespace vx::selftest
