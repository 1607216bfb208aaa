// The buffers self-test: the blank start buffer giving way to the first
// file, encodings and line endings in the status line, the caption, an
// already open file, an ANSI file, the recently-shown order and the recent
// files, two files from the open dialog, the buffer list (cue, colours,
// rows, filtering, placement, Enter, a click) and Ctrl+Tab with wrap-around;
// then the status line's panels (tooltips, the encoding, line-ending and
// build choosers and what they save, the buffer panel), split panes (their
// geometry, focus, caption and independence), an untitled buffer saved and
// closed with Cancel and Don't Save, files changed on disk, the recent-files
// chooser with a deleted file, and a dropped file.
#include <SDL3/SDL.h>

#include <cmath>
#include <sstream>

#include "base/text.h"
#include "core/commands/commands.h"
#include "core/recent/recent.h"
#include "core/settings/settings.h"
#include "documents/documents.h"
#include "mainwin/buffer_save.h"
#include "mainwin/buffers.h"
#include "mainwin/commands.h"
#include "mainwin/layout.h"
#include "mainwin/picker.h"
#include "mainwin/settings_apply.h"
#include "mainwin/status.h"
#include "panels/picker_popup.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "platform/platform.h"
#include "tests/selftest/selftest.h"
#include "tests/selftest/test_input.h"
#include "tests/selftest/tests.h"
#include "tests/selftest/waits.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"
#include "vxControls/vxStatusBar/vxStatusBar.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace vx::selftest {
namespace {

// Drives a main window through one scripted session of simulated keys, clicks, typed text and a
// file drop, and reports what it finds through SelfTestCheck. The phases share that window, its
// buffers, its settings and a folder of test files, so a later phase starts from what the earlier
// ones left. Dialogs are answered in advance: QueuedPath supplies file names and QueueAskAnswer
// supplies button choices, and both have to be set before the key that brings the dialog up.
// PumpEventsFor then lets the window work through its events before the state is read.
constexpr uint16_t kCtrl = 0x00C0, kCtrlShift = 0x00C3;

// One channel a quarter of the way from `from` toward `to`, ties to even.
uint32_t Toward(uint32_t from, uint32_t to, int shift) {
  // The shift isolates one channel and puts the result back in its place, so three calls can be
  // joined with OR. Ties matter: 100 toward 50 gives 87.5 and becomes 88, while 90 toward 76 gives
  // 86.5 and becomes 86.
  const double a = (from >> shift) & 0xFF, b = (to >> shift) & 0xFF;
  return static_cast<uint32_t>(std::nearbyint(a + (b - a) * 0.25)) << shift;
}

}  // namespace

// A failed check does not stop the run, which is why pointers are tested again before use even
// after a check on them. The one early return is for a main window that did not open. Adding,
// dropping or moving a step shifts the buffer and recent-file counts expected further down.
void TestBuffers(SelfTestCounters& c, float scale) {
  auto check = [&](bool ok, std::string_view text) { return SelfTestCheck(c, scale, ok, text); };
  // Answers or a path left by an earlier test would otherwise be used up by the dialogs of this
  // one.
  AskQueue = {};
  QueuedPath.clear();
  TestWindow tw;
  if (!OpenTestWindow(tw, c, scale, "buffers: main window created", MakeTestConfigDir(true), true, 150)) return;
  MainWindow& w = tw.record;
  VX_HOST* host = tw.host;
  const std::string F = MakeTestFilesDir();
  const std::string a = JoinPath(F, "a.vexa"), b = JoinPath(F, "b.vexa"), cFile = JoinPath(F, "c.txt");
  const std::string e = JoinPath(F, "e.vexa"), f = JoinPath(F, "f.vexa");
  // The three files differ where the status line has to tell them apart: a.vexa ends its line with
  // LF, b.vexa with CRLF, and c.txt holds a lone E9 byte, which is not valid UTF-8 and so has to
  // be read as ANSI.
  WriteTestFile(a, "dim a as long\n");
  WriteTestFile(b, "dim b as long\r\n");
  WriteTestFile(cFile, "caf\xE9\n");
  check(w.Docs.Buffers.size() == 1, "one untitled buffer at the start");

  // These helpers read the window afresh on each call, because the buffers, the path, the picker
  // and the focus change between one check and the next.
  auto panel = [&](int32_t n) { return Utf8FromUtf16(GetStatusText(w, n)); };
  auto path = [&] { return Utf8FromUtf16(GetActivePath(w)); };
  auto isPath = [&](const std::string& p) { return SamePath(GetActivePath(w), p); };
  auto buffers = [&] { return static_cast<int64_t>(w.Docs.Buffers.size()); };
  auto bufferOf = [&](const std::string& p) { return FindOpenBuffer(w, Utf16FromUtf8(p)); };
  auto pickerOpen = [&] { return w.Picker && IsPickerOpen(w.Picker.get()); };
  auto viewHasFocus = [&] {
    CodeView* v = GetActiveEditor(w);
    return v && vxHost_Focus(host) == CodeView_GetEditor(v);
  };

  // Phase 2: opening files.
  check(OpenFile(w, Utf16FromUtf8(a)), "open a.vexa");
  check(buffers() == 1, "the empty untitled buffer gave way (" + std::to_string(buffers()) + " buffers)");
  check(panel(0) == "a.vexa", "buffer panel: " + panel(0));
  check(panel(8) == "LF", "a.vexa is LF");
  {
    const char* title = host->window ? SDL_GetWindowTitle(host->window) : nullptr;
    const std::string t = title ? title : "";
    check(t == "vxEdit - " + a, "title: " + t);
  }
  OpenFile(w, Utf16FromUtf8(b));
  check(panel(8) == "CRLF", "b.vexa is CRLF");
  OpenFile(w, Utf16FromUtf8(a));
  check(buffers() == 2 && isPath(a), "opening a.vexa again shows its buffer");
  OpenFile(w, Utf16FromUtf8(cFile));
  check(panel(7) == "ANSI", "c.txt is ANSI: " + panel(7));
  {
    CodeView* v = GetActiveEditor(w);
    check(v && CodeView_GetText(v) == u"caf\u00E9\n", "and decoded");
    EditBuffer* bufA = bufferOf(a);
    CodeView* viewA = bufA ? &bufA->View : nullptr;
    check(v && !CodeView_HasLexer(v) && viewA && CodeView_HasLexer(viewA), "c.txt plain, a.vexa coloured");
  }
  // Four opens have been made, a.vexa twice, yet both this order and the recent files hold three
  // entries: showing a file again must not add it a second time.
  check(w.Docs.RecentOrder.size() == 3 && At(w.Docs.RecentOrder, 0) == GetActiveBuffer(w), "the most recent first");
  const int32_t recent = RecentCount(w.Docs.RecentFiles);
  check(recent == 3, "three recent files (" + std::to_string(recent) + ")");

  // Phase 3: two files from the open dialog.
  WriteTestFile(e, "dim e as long\n");
  WriteTestFile(f, "dim f as long\n");
  // Two paths joined by a line break are the dialog's answer for a multiple selection.
  QueuedPath = Utf16FromUtf8(e + "\n" + f);
  PressKey(host, 111, kCtrl, 18);
  PumpEventsFor(host, 30);
  check(buffers() == 5 && bufferOf(e) && bufferOf(f),
        "Ctrl+O opened both picked files (" + std::to_string(buffers()) + " buffers)");
  // Closing f and e and showing c.txt brings back three buffers, with c.txt shown last. The row
  // counts and the order in the next phase rest on this; the recent files keep both names.
  if (EditBuffer* bf = bufferOf(f)) CloseBuffer(w, bf);
  if (EditBuffer* be = bufferOf(e)) CloseBuffer(w, be);
  if (EditBuffer* bc = bufferOf(cFile)) ShowBuffer(w, bc);
  PumpEventsFor(host, 30);

  // Whether the picker's window stands centred at the top of the main
  // window; `where` gets its "x,y wxh".
  auto pickerCentred = [&](std::string& where) {
    VX_HOST* p = w.Picker ? w.Picker->Popup : nullptr;
    int x = 0, y = 0, pw = 0, ph = 0;
    if (p && p->window) {
      SDL_GetWindowPosition(p->window, &x, &y);
      SDL_GetWindowSize(p->window, &pw, &ph);
    }
    where = N(x) + "," + N(y) + " " + N(pw) + "x" + N(ph);
    // SDL reports position and size in window units while the root's width is in pixels, hence the
    // factor. At a density of 2, a popup 400 wide in a root of 1600 pixels has to stand at x =
    // 200: 200 * 2 equals (1600 - 800) / 2. Two pixels of slack allow for rounding.
    const double s = host->density;
    const double rootW = vxHost_Root(host) ? vxHost_Root(host)->width : 0;
    return p && p->window && std::fabs(x * s - (rootW - pw * s) / 2) <= 2 &&
           std::fabs(y * s - (MenuBarHeight(w) + vxForm_Scale(w.MainForm, 32))) <= 2;
  };

  // Phase 4: the buffer list.
  PressKey(host, 101, kCtrl, 8);
  PumpEventsFor(host, 40);
  check(pickerOpen() && w.OpenPickerKind == 1, "Ctrl+E opened the buffer list");
  PickerPopup* picker = w.Picker.get();
  VX_WIDGET* query = picker ? picker->FilterBox : nullptr;
  check(query && vxTextBox_GetCueBannerText(query) == u"Select edit buffer" && vxTextBox_IsCueBannerShown(query),
        "its query box's cue: Select edit buffer");
  {
    const VXTHEME_COLORS theme = vxApp_ThemeColors();
    const uint32_t q = query ? vxTextBox_GetCueBannerColor(query) : 0;
    // The expected status text colour is worked out here from the theme, the dim text moved a
    // quarter of the way toward the popup's background, with full alpha added.
    const uint32_t t = 0xFF000000u | Toward(theme.TextDim, theme.Popup, 16) | Toward(theme.TextDim, theme.Popup, 8) |
                       Toward(theme.TextDim, theme.Popup, 0);
    // Green alone serves as the measure of brightness. Dimmer means nearer to the background, so
    // the cue has to be lower than the status text in a dark theme and higher in a light one.
    const uint32_t qg = (q >> 8) & 0xFF, tg = (t >> 8) & 0xFF;
    check(query && (theme.IsDark ? qg < tg : qg > tg), "the cue (&h" + Hex(q & 0xFFFFFF) +
                                                             ") is dimmer than the status text (&h" +
                                                             Hex(t & 0xFFFFFF) + ")");
  }
  const int32_t rows = picker ? GetPickerCount(picker) : -1;
  check(rows == 3, "three rows (" + std::to_string(rows) + ")");
  VX_HOST* popup = picker ? picker->Popup : nullptr;
  VX_WIDGET* list = picker ? picker->List : nullptr;
  check(ListShowsContent(popup, list), "and draws them");
  if (popup && list) {
    VXRECT r{0, 0, 0, 0};
    vxWidget_WindowRect(list, &r);
    const int32_t k = static_cast<int32_t>(vxListTree_GetRowHeightPx(list));
    // The popup is drawn first so that the pixels read next belong to its present state.
    vxHost_Render(popup, false);
    // Three pixels in and two down lies in the corner of a row, where its background is expected.
    // The first row is the selected one and has the menu's hot colour; the second sample is one
    // row height lower and has the plain one. The masks drop alpha, which is not compared.
    const uint32_t p1 = ReadPixelAt(popup, r.left + 3, r.top + 2) & 0xFFFFFF;
    const uint32_t p2 = ReadPixelAt(popup, r.left + 3, r.top + k + 2) & 0xFFFFFF;
    const VXTHEME_COLORS theme = vxApp_ThemeColors();
    const VXPOPUPMENU_COLORS menu = vxPopupMenu_ColorsFromTheme(&theme);
    check(p1 == (menu.HotBack & 0xFFFFFF) && p2 == (menu.Back & 0xFFFFFF),
          "rows in the menu's colours (&h" + Hex(p1) + " &h" + Hex(p2) + ")");
    std::string where;
    const bool centred = pickerCentred(where);
    check(centred, "Ctrl+E: centred at the top, like Search Symbol: " + where);
  } else {
    // Without a picker window nothing can be measured, so both checks are entered as failures;
    // skipping them would let a missing popup go unnoticed.
    check(false, "rows in the menu's colours (no picker window)");
    check(false, "Ctrl+E: centred at the top, like Search Symbol (no picker window)");
  }
  if (popup) {
    SimTextInput(popup, u"b.v");
    PumpEventsFor(host, 40);
  }
  const int32_t filtered = picker ? GetPickerCount(picker) : -1;
  check(filtered == 1, "'b.v' leaves one row (" + std::to_string(filtered) + ")");
  if (popup) {
    PressKey(popup, 13, 0, 40);
    PumpEventsFor(host, 40);
  }
  check(!pickerOpen() && isPath(b), "Enter showed b.vexa: " + path());
  check(viewHasFocus(), "and the view has the focus");
  PressKey(host, 101, kCtrl, 8);
  PumpEventsFor(host, 40);
  popup = picker ? picker->Popup : nullptr;
  list = picker ? picker->List : nullptr;
  if (popup && list && pickerOpen()) {
    VXRECT r{0, 0, 0, 0};
    vxWidget_WindowRect(list, &r);
    const int32_t k = static_cast<int32_t>(vxListTree_GetRowHeightPx(list));
    // The click lands in the middle of the third row: with rows 24 high that is 60 below the
    // list's top, between 48 and 72. The list runs from the most recently shown buffer, and after
    // Enter on b.vexa that is b, c, a, so the third row is a.vexa.
    SimClick(popup, float(r.left + (r.right - r.left) / 2), float(r.top + 2 * k + k / 2), 1, 1);
    PumpEventsFor(host, 60);
  }
  check(!pickerOpen() && isPath(a), "one click on the third row showed a.vexa: " + path());

  // Phase 5: next and previous buffer, in opening order, wrapping around.
  if (EditBuffer* bb = bufferOf(b)) ShowBuffer(w, bb);
  PressKey(host, 9, kCtrl, 43);
  check(!pickerOpen() && isPath(cFile), "Ctrl+Tab showed c: " + path());
  check(viewHasFocus(), "and the view has the focus");
  PressKey(host, 9, kCtrl, 43);
  check(isPath(a), "Ctrl+Tab on the last wrapped to a: " + path());
  PressKey(host, 9, kCtrlShift, 43);
  check(isPath(cFile), "Ctrl+Shift+Tab on the first wrapped to c: " + path());
  PressKey(host, 9, kCtrlShift, 43);
  check(isPath(b), "Ctrl+Shift+Tab: b: " + path());
  PressKey(host, 9, kCtrlShift, 43);
  check(!pickerOpen() && isPath(a), "Ctrl+Shift+Tab: a: " + path());

  // Phase 6: tooltips of the status line.
  const std::u16string primary = PrimaryModifierName();
  {
    const std::u16string t0 = GetStatusTooltip(w, kCellName, false);
    check(SamePath(t0, a), "the buffer panel's tooltip: " + Utf8FromUtf16(t0));
    check(GetStatusTooltip(w, kCellEncoding, false).empty(), "no tooltip on the others");
    const std::u16string t5 = GetStatusTooltip(w, kCellSettings, false), t6 = GetStatusTooltip(w, kCellKeys, false);
    check(t5 == primary + u"+Comma" && t6 == primary + u"+K",
          "Settings' and Keys' tooltips: their keys: " + Utf8FromUtf16(t5) + " / " + Utf8FromUtf16(t6));
  }

  // Phase 7: encoding and line ending of a.vexa, saved.
  auto kind = [&] { return w.OpenPickerKind; };
  // The -1 given when there is no picker matches none of the values or row counts expected below,
  // so a chooser that did not open fails its check and is not dereferenced.
  auto tag = [&] { return w.Picker ? GetPickerSelectedValue(w.Picker.get()) : -1; };
  auto rowsNow = [&] { return w.Picker ? GetPickerCount(w.Picker.get()) : -1; };
  // A click in the middle of a panel of a status line.
  auto clickPanel = [&](VX_WIDGET* bar, int32_t n) {
    VXRECT r{0, 0, 0, 0};
    if (!bar || !vxStatusBar_GetPanelRect(bar, n, &r)) return;
    // The panel's rectangle is relative to its status line, so the line's own place in the window
    // is added: a panel from 100 to 160 in a line that starts at 605 is clicked at 735. If the
    // panel has no rectangle no click is made, and the check after the call reports it.
    VXRECT at{0, 0, 0, 0};
    vxWidget_WindowRect(bar, &at);
    SimClick(host, float((r.left + r.right) / 2 + at.left), float((r.top + r.bottom) / 2 + at.top), 1, 1);
    PumpEventsFor(host, 60);
  };
  auto pickerKey = [&](uint32_t key, uint32_t scancode) { PressPickerKey(w, key, scancode, 0); };
  // SDL's code for a key without a character is its scancode with bit 30 set: 0x51 is the 81 and
  // 0x52 the 82 passed along with these below.
  constexpr uint32_t kDown = 0x40000051, kUp = 0x40000052;
  clickPanel(w.StatusBar1, kCellEncoding);
  check(pickerOpen() && kind() == 3, "the encoding panel opens a chooser");
  check(tag() == 1, "on the current encoding, UTF-8");
  {
    VX_WIDGET* box = w.Picker ? w.Picker->FilterBox : nullptr;
    check(box && vxTextBox_GetCueBannerText(box) == u"Select file encoding",
          "a query box with its cue: Select file encoding");
  }
  // One arrow key is enough because the chooser opens on the current value, as just checked. One
  // row down from UTF-8 is UTF-8 (BOM); further on, one row up from LF is CRLF.
  pickerKey(kDown, 81);
  pickerKey(13, 40);
  check(panel(kCellEncoding) == "UTF-8 (BOM)", "UTF-8 (BOM) chosen: " + panel(kCellEncoding));
  clickPanel(w.StatusBar1, kCellLineEnds);
  check(pickerOpen() && kind() == 4, "the line-ending panel opens a chooser");
  check(tag() == 2, "on the current line ending, LF");
  pickerKey(kUp, 82);
  pickerKey(13, 40);
  check(panel(kCellLineEnds) == "CRLF", "converted to CRLF");
  {
    CodeView* v = GetActiveEditor(w);
    // Choosing a line ending rewrites the breaks in the text at once, before any save.
    check(v && CodeView_GetText(v) == u"dim a as long\r\n", "the line break converted in the text");
  }
  PressKey(host, 115, kCtrl, 22);
  // The literal is split after the BOM because a hex escape runs on over any hex digits that
  // follow, and the d of dim is one.
  check(ReadTestFile(a) == "\xEF\xBB\xBF"
                           "dim a as long\r\n",
        "saved with a BOM and CRLF");

  // Phase 8: the build configuration, kept in settings.toml.
  const std::string settingsFile = SettingsFilePath(w);
  clickPanel(w.StatusBar1, kCellBuild);
  check(pickerOpen() && kind() == 5, "the build panel opens a chooser");
  pickerKey(kDown, 81);
  pickerKey(13, 40);
  check(panel(kCellBuild) == "Release", "the build panel picked Release");
  // The expected text takes in the comment above the key and the blank after the value, so a
  // rewrite of the file that lost its comments or layout would fail here. The second half makes
  // sure the settings in memory agree with the file.
  check(HasText(ReadTestFile(settingsFile),
                "[build]\n# a file built WITHOUT a project; with one, the project file says all of this\n"
                "default = 'Release' ") &&
            ActiveBuildName(w.Config.Settings) == u"Release",
        "and made it settings.toml's default");
  // With settings.toml open in an editor, the next choice changes the file under its own buffer.
  // The buffer has to take over the new text and count as unmodified; otherwise saving the old
  // text later would undo the choice.
  RunCommand(w, kCmdSettingsFile);
  RunCommand(w, kCmdBuildConfig);
  PumpEventsFor(host, 30);
  check(tag() == 1, "the build list opens on the current one, Release");
  pickerKey(kUp, 82);
  pickerKey(13, 40);
  {
    CodeView* v = GetActiveEditor(w);
    check(v && HasText(Utf8FromUtf16(CodeView_GetText(v)), "\ndefault = 'Debug' ") && !CodeView_IsModified(v),
          "Debug picked: the open settings.toml reloaded with it");
  }
  // Closing settings.toml returns the count to three buffers with a.vexa in front, which the next
  // phase needs for its rows and for the "+2 more" in the panel.
  RunCommand(w, kCmdFileClose);
  RunCommand(w, kCmdBuildConfig);
  PumpEventsFor(host, 30);
  pickerKey(kDown, 81);
  pickerKey(13, 40);
  check(isPath(a), "back on a.vexa, Release again: " + path());

  // Phase 9: the buffer panel.
  clickPanel(w.StatusBar1, kCellName);
  check(pickerOpen() && kind() == 1 && rowsNow() == 3,
        "the buffer panel lists the open files (" + N(rowsNow()) + ")");
  {
    std::string where;
    const bool centred = pickerCentred(where);
    check(centred, "and opens centred at the top, like Ctrl+E: " + where);
  }
  check(panel(kCellName) == "a.vexa (+2 more)", "the panel counts the other buffers: " + panel(kCellName));
  pickerKey(27, 41);
  check(!pickerOpen(), "Esc closes it");

  // Phase 10: split panes.
  EditBuffer* A = bufferOf(a);
  EditBuffer* B = bufferOf(b);
  VX_WIDGET* root = vxHost_Root(host);
  const int32_t W = root ? root->width : 0, H = root ? root->height : 0;
  const int32_t SB = StatusBarHeight(w), top = MenuBarHeight(w) + TabStripHeight(w);
  // The height left for editors is the window less one status line, the menu bar and the tab
  // strip: 800 - 24 - 60 gives 716.
  const int32_t EA = H - SB - top;
  auto S = [&](int32_t n) { return vxForm_Scale(w.MainForm, n); };
  // Rounding goes to even on a tie, so the halves may differ by a pixel. With a width of 1200 and
  // a bar of 5, 597.5 becomes 598; pane 2 then starts at 603 and takes the remaining 597. Its
  // width is therefore checked as the rest, not as a second half.
  const int32_t half = static_cast<int32_t>(std::nearbyint((W - S(5)) * 0.5));
  struct Box {
    int32_t x = 0, y = 0, w = 0, h = 0;
  };
  auto boxOf = [](VX_WIDGET* widget) {
    // A null widget gives a box of zeros, which could pass for a real one at x = 0. The checks
    // below therefore also test the pointers of the bars they measure.
    VXRECT r{0, 0, 0, 0};
    if (widget) vxWidget_WindowRect(widget, &r);
    return Box{r.left, r.top, r.right - r.left, r.bottom - r.top};
  };
  // An editor with the vertical scroll bar that flanks it and the
  // horizontal one under it.
  struct Pane {
    VX_WIDGET* editor = nullptr;
    Box at;
    int32_t fullW = 0, fullH = 0;
  };
  auto paneOf = [&](EditBuffer* buffer) {
    Pane p;
    p.editor = buffer ? CodeView_GetEditor(&buffer->View) : nullptr;
    p.at = boxOf(p.editor);
    p.fullW = p.at.w;
    for (VX_WIDGET* bar : w.PaneVScroll) {
      const Box v = boxOf(bar);
      // The pane's scroll bar is recognised by its place, touching the editor's right edge at the
      // same top, and not by its index. Without a match the full width stays that of the editor
      // alone.
      if (bar && vxWidget_IsVisible(bar) && v.x == p.at.x + p.at.w && v.y == p.at.y) {
        p.fullW += v.w;
        break;
      }
    }
    // The strip under the editor is added as a fixed scaled 12 without measuring the horizontal
    // bar, so the heights compared later depend on the layout keeping exactly that much for it.
    p.fullH = p.at.h + S(12);
    return p;
  };
  auto title = [&] {
    const char* t = host->window ? SDL_GetWindowTitle(host->window) : nullptr;
    return std::string(t ? t : "");
  };
  auto focusIs = [&](VX_WIDGET* widget) { return widget && vxHost_Focus(host) == widget; };
  auto split = [&] { return static_cast<int64_t>(w.Docs.SplitMode); };
  check(A && A == w.Docs.Pane1Buffer, "a.vexa before the split: " + path());
  PressKey(host, 92, kCtrl, 49);
  check(split() == 1 && w.Docs.Pane2Buffer && w.Docs.Pane2Buffer != w.Docs.Pane1Buffer,
        "Ctrl+\\ split left/right with another buffer in pane 2");
  // The rest of the test, up to the dropped file, is inside this block. If the split yields no
  // second pane, the later phases are skipped with it and the window is still closed at the end.
  if (w.Docs.Pane2Buffer) {
    Pane p1 = paneOf(w.Docs.Pane1Buffer), p2 = paneOf(w.Docs.Pane2Buffer);
    check(p1.at.x == 0 && p1.fullW == half && p1.fullH == EA,
          "pane 1 at " + N(p1.at.x) + " " + N(p1.fullW) + "x" + N(p1.fullH));
    check(p2.at.x == half + S(5) && p2.fullW == W - (half + S(5)) && p2.fullH == EA && vxWidget_IsVisible(p2.editor),
          "pane 2 at " + N(p2.at.x) + " " + N(p2.fullW) + "x" + N(p2.fullH));
    const Box bar = boxOf(w.SplitBar), sep = boxOf(w.StatusSplitBar);
    check(w.SplitBar && bar.x == half && bar.w == S(5), "the bar between them");
    // The height from top to H is the editors' height plus one status line, so the bar also parts
    // the two status lines. StatusSplitBar covers that lowest stretch at the same x.
    check(w.SplitBar && bar.y == top && bar.h == H - top && w.StatusSplitBar && sep.x == half && sep.y == H - SB,
          "the bar runs to the bottom: " + N(bar.y) + " " + N(bar.h) + "h");
    const Box s1 = boxOf(w.StatusBar1), s2 = boxOf(w.StatusBar2);
    check(w.StatusBar1 && s1.x == 0 && s1.y == H - SB && s1.w == half && w.StatusBar2 &&
              vxWidget_IsVisible(w.StatusBar2) && s2.x == half + S(5) && s2.y == H - SB &&
              s2.w == W - (half + S(5)),
          "a status line under each: " + N(s1.x) + " " + N(s1.w) + "w / " + N(s2.x) + " " + N(s2.w) + "w");
    // The count leaves out just the pane's own buffer. With three open, both lines say "+2 more",
    // although one of those two is visible in the other pane.
    const std::u16string more = u" (+" + Utf16FromUtf8(N(buffers() - 1)) + u" more)";
    const std::u16string name2 = w.StatusBar2 ? vxStatusBar_GetPanelText(w.StatusBar2, kCellName) : u"";
    check(w.StatusBar1 && vxStatusBar_GetPanelText(w.StatusBar1, kCellName) == u"a.vexa" + more &&
              name2 == GetBufferName(*w.Docs.Pane2Buffer) + more,
          "each names its pane's buffer: " + Utf8FromUtf16(name2));
    check(w.Docs.SecondPaneFocused && focusIs(p2.editor), "the new pane has the focus");
    {
      EditBuffer* p2b = w.Docs.Pane2Buffer;
      // An untitled buffer has no path to show, so its name is expected in the caption instead.
      const std::string expected = "vxEdit - " + Utf8FromUtf16(IsUntitled(*p2b) ? GetBufferName(*p2b) : p2b->Path);
      check(title() == expected, "the caption names pane 2's, its full path: " + title());
    }
    PressKey(host, 96, kCtrl, 53);
    check(!w.Docs.SecondPaneFocused && focusIs(p1.editor) && title() == "vxEdit - " + a,
          "Ctrl+Tilde moved the focus to pane 1, the caption with it: " + title());
    PressKey(host, 96, kCtrl, 53);
    check(w.Docs.SecondPaneFocused && focusIs(p2.editor), "and back to pane 2");
    // ShowBuffer works on the pane that has the focus, which is why the focus was brought back to
    // pane 2 first.
    if (B) ShowBuffer(w, B);
    PumpEventsFor(host, 30);
    check(B && w.Docs.Pane2Buffer == B && w.Docs.Pane1Buffer == A && focusIs(CodeView_GetEditor(&B->View)),
          "b.vexa in pane 2, a.vexa still in pane 1");
    check(title() == "vxEdit - " + b, "the caption follows the buffer: " + title());
    SimTextInput(host, u"zz");
    PumpEventsFor(host, 40);
    auto textOf = [](EditBuffer* x) { return x ? CodeView_GetText(&x->View) : std::u16string(); };
    check(textOf(B).starts_with(u"zz") && !textOf(A).starts_with(u"zz"),
          "typing in pane 2 edits its own buffer only");
    // A buffer already visible in the other pane is not shown twice: asking for a.vexa from pane 2
    // moves the focus to pane 1 and leaves both panes with the buffers they had.
    if (A) ShowBuffer(w, A);
    PumpEventsFor(host, 30);
    check(!w.Docs.SecondPaneFocused && w.Docs.Pane2Buffer == B && w.Docs.Pane1Buffer == A,
          "showing pane 1's buffer from pane 2 moves the focus there");
    clickPanel(w.StatusBar2, kCellName);
    check(w.Docs.SecondPaneFocused && pickerOpen(), "a click on pane 2's status line focuses pane 2");
    pickerKey(27, 41);
    // From the last buffer the next one wraps round to pane 1's, which is
    // passed over: pane 2 goes on to b.vexa.
    EditBuffer* C = bufferOf(cFile);
    if (C) ShowBuffer(w, C);
    PumpEventsFor(host, 30);
    PressKey(host, 9, kCtrl, 43);
    check(C && w.Docs.Pane2Buffer == B && w.Docs.Pane1Buffer == A, "Ctrl+Tab in pane 2 passes over pane 1's buffer");
    if (B) ShowBuffer(w, B);
    PressKey(host, 92, kCtrlShift, 49);
    {
      // Stacked panes have a status line each. EA already leaves out the lower one, so the upper
      // one and the bar come off here before halving: (716 - 29) / 2 is 343.5, which becomes 344,
      // and the lower pane gets 343. C is a height in this block and hides the buffer of the same
      // name.
      const int32_t C = static_cast<int32_t>(std::nearbyint((EA - (SB + S(5))) * 0.5));
      p1 = paneOf(w.Docs.Pane1Buffer);
      p2 = paneOf(w.Docs.Pane2Buffer);
      const Box s1b = boxOf(w.StatusBar1), s2b = boxOf(w.StatusBar2);
      check(split() == 2 && p1.at.y == top && p1.fullH == C && p1.fullW == W && s1b.y == top + C && s1b.w == W &&
                w.Docs.Pane2Buffer && p2.at.y == top + C + SB + S(5) && p2.fullH == EA - (SB + S(5)) - C &&
                s2b.y == H - SB && s2b.w == W,
            "Ctrl+Shift+\\ switched to top/bottom: " + N(p1.at.y) + " " + N(p1.fullH) + " / status " + N(s1b.y) +
                " / " + N(p2.at.y) + " " + N(p2.fullH) + " / status " + N(s2b.y));
    }
    PressKey(host, 92, kCtrlShift, 49);
    check(split() == 0 && !w.Docs.Pane2Buffer && !(w.StatusBar2 && vxWidget_IsVisible(w.StatusBar2)),
          "the same key again unsplit");
    {
      const Pane one = paneOf(GetActiveBuffer(w));
      const Box s1c = boxOf(w.StatusBar1);
      check(one.editor && one.at.x == 0 && one.at.y == top && one.fullW == W && one.fullH == EA && s1c.w == W &&
                s1c.y == H - SB,
            "one pane and one status line fill the window again");
    }
    check(isPath(b), "keeping the buffer that had the focus: " + path());

    // Phase 11: an untitled buffer saved under a name, then closed.
    const std::string d = JoinPath(F, "d.vexa");
    PressKey(host, 110, kCtrl, 17);
    // This Enter does not end up in the buffer: it accepts what Ctrl+N brought up. The file saved
    // below is exactly "print 1", with no line break before it.
    PressKey(host, 13, 0, 40);
    {
      EditBuffer* active = GetActiveBuffer(w);
      check(buffers() == 4 && active && IsUntitled(*active), "Ctrl+N: an untitled buffer");
    }
    SimTextInput(host, u"print 1");
    PumpEventsFor(host, 30);
    // A buffer without a path makes Ctrl+S ask for one, so the answer has to be waiting. The save
    // also puts d.vexa among the recent files.
    QueuedPath = Utf16FromUtf8(d);
    PressKey(host, 115, kCtrl, 22);
    check(isPath(d) && ReadTestFile(d) == "print 1", "Ctrl+S on an untitled buffer saved it as d.vexa");
    SimTextInput(host, u"!");
    PumpEventsFor(host, 30);
    // The counter is set back so that it counts the question of this one Ctrl+W, and Cancel is
    // queued before the key because the answer has to be there when the question comes.
    AskCallCount = 0;
    QueueAskAnswer(kIdCancel);
    PressKey(host, 119, kCtrl, 26);
    check(AskCallCount == 1 && bufferOf(d), "Ctrl+W on a modified buffer asked; Cancel kept it");
    QueueAskAnswer(kIdDontSave);
    PressKey(host, 119, kCtrl, 26);
    check(!bufferOf(d) && ReadTestFile(d) == "print 1", "Don't Save closed it, the file untouched");
    check(buffers() == 3, "three buffers again (" + N(buffers()) + ")");

    // Phase 12: files changed on disk. b.vexa still holds the unsaved "zz":
    // the window asks before it drops unsaved edits, and the answer is Yes.
    WriteTestFile(b, "dim changed as long\r\n\r\n");
    // A write this soon after loading may carry a time that cannot be told from the old one.
    // Zeroing both remembered times makes the file differ from what the buffer knows, whatever the
    // file system's resolution.
    if (B) B->DiskLoaded.ModifiedTime = B->DiskSeen.ModifiedTime = 0;
    AskQueue = {};
    QueueAskAnswer(kIdYes);
    CheckFilesOnDisk(w);
    check(textOf(B) == u"dim changed as long\r\n\r\n", "the unmodified buffer reloaded");
    AskQueue = {};
    WriteTestFile(a, "new a\n");
    // Nothing was typed into a.vexa since it was saved, so its new text has to come in without a
    // question. The answer queue was emptied and the counter zeroed to make a stray question
    // visible.
    if (A) A->DiskLoaded.ModifiedTime = A->DiskSeen.ModifiedTime = 0;
    AskCallCount = 0;
    CheckFilesOnDisk(w);
    check(AskCallCount == 0 && textOf(A) == u"new a\n" && A && !IsBufferModified(*A),
          "the modified buffer reloaded, nothing asked: " + Utf8FromUtf16(textOf(A).substr(0, 8)));

    // Phase 13: recent files, one of them deleted.
    PressKey(host, 111, kCtrlShift, 18);
    // The seven are a, b, c, e, f, settings.toml and d.vexa. Closing a buffer does not take its
    // file off the list.
    check(pickerOpen() && kind() == 2 && rowsNow() == 7, "Ctrl+Shift+O lists the recent files (" + N(rowsNow()) + ")");
    {
      VX_WIDGET* box = w.Picker ? w.Picker->FilterBox : nullptr;
      check(box && vxTextBox_GetCueBannerText(box) == u"Open recent file", "cue: Open recent file");
      std::string where;
      const bool centred = pickerCentred(where);
      check(centred, "centred at the top, like Search Symbol: " + where);
    }
    pickerKey(27, 41);
    (void)RemoveFile(e);
    PressKey(host, 111, kCtrlShift, 18);
    {
      bool offered = false;
      if (PickerPopup* p = w.Picker.get()) {
        // Display holds the indexes into Items of the rows being shown, so going through it finds
        // what is on offer and not everything the picker holds. The second cell is the one
        // compared with the file name.
        for (int32_t i : p->Display) {
          const PickerItem* item = i >= 0 && size_t(i) < p->Items.size() ? &p->Items[size_t(i)] : nullptr;
          offered = offered || (item && item->Cells.size() > 1 && item->Cells[1] == u"e.vexa");
        }
      }
      const int32_t listed = RecentCount(w.Docs.RecentFiles);
      // The deleted file is left out when the chooser is filled but is not removed from the stored
      // list: six rows are shown while seven entries remain.
      check(pickerOpen() && rowsNow() == 6 && !offered && listed == 7,
            "e.vexa, deleted, is not offered (" + N(rowsNow()) + " shown, " + N(listed) + " in the list)");
    }
    pickerKey(27, 41);

    // Phase 14: a dropped file.
    const std::string dropped = JoinPath(F, "dropped.vexa");
    WriteTestFile(dropped, "dim dropped as long\n");
    SimDrop(host, dropped, 40, 40, false);
    PumpEventsFor(host, 100);
    check(isPath(dropped), "a dropped file opens: " + path());
  }

  EndTestWindow(tw);
}

}  // namespace vx::selftest
