// The buffers self-test: the blank start buffer giving way to the first
// file, encodings and line endings in the status line, the caption, an
// already open file, an ANSI file, the recently-shown order and the recent
// files, two files from the open dialog, the buffer list (cue, colours,
// rows, filtering, placement, Enter, a click) and Ctrl+Tab with wrap-around.
#include <SDL3/SDL.h>

#include <cmath>
#include <sstream>

#include "base/text.h"
#include "core/recent/recent.h"
#include "documents/documents.h"
#include "mainwin/buffer_save.h"
#include "mainwin/buffers.h"
#include "mainwin/layout.h"
#include "mainwin/picker.h"
#include "mainwin/status.h"
#include "panels/picker_popup.h"
#include "platform/path.h"
#include "tests/selftest/selftest.h"
#include "tests/selftest/test_input.h"
#include "tests/selftest/tests.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxForms/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace vx::selftest {
namespace {

constexpr uint16_t kCtrl = 0x00C0, kCtrlShift = 0x00C3;

// One channel a quarter of the way from `from` toward `to`, ties to even.
uint32_t Toward(uint32_t from, uint32_t to, int shift) {
  const double a = (from >> shift) & 0xFF, b = (to >> shift) & 0xFF;
  return static_cast<uint32_t>(std::nearbyint(a + (b - a) * 0.25)) << shift;
}

}  // namespace

void TestBuffers(SelfTestCounters& c, float scale) {
  auto check = [&](bool ok, std::string_view text) { return SelfTestCheck(c, scale, ok, text); };
  AskQueue = {};
  QueuedPath.clear();
  TestWindow tw;
  if (!OpenTestWindow(tw, c, scale, "buffers: main window created", MakeTestConfigDir(true), true, 150)) return;
  MainWindow& w = tw.record;
  VX_HOST* host = tw.host;
  const std::string F = MakeTestFilesDir();
  const std::string a = JoinPath(F, "a.vexa"), b = JoinPath(F, "b.vexa"), cFile = JoinPath(F, "c.txt");
  const std::string e = JoinPath(F, "e.vexa"), f = JoinPath(F, "f.vexa");
  WriteTestFile(a, "dim a as long\n");
  WriteTestFile(b, "dim b as long\r\n");
  WriteTestFile(cFile, "caf\xE9\n");
  check(w.Docs.Buffers.size() == 1, "one untitled buffer at the start");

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
  check(w.Docs.RecentOrder.size() == 3 && At(w.Docs.RecentOrder, 0) == GetActiveBuffer(w), "the most recent first");
  const int32_t recent = RecentCount(w.Docs.RecentFiles);
  check(recent == 3, "three recent files (" + std::to_string(recent) + ")");

  // Phase 3: two files from the open dialog.
  WriteTestFile(e, "dim e as long\n");
  WriteTestFile(f, "dim f as long\n");
  QueuedPath = Utf16FromUtf8(e + "\n" + f);
  PressKey(host, 111, kCtrl, 18);
  PumpEventsFor(host, 30);
  check(buffers() == 5 && bufferOf(e) && bufferOf(f),
        "Ctrl+O opened both picked files (" + std::to_string(buffers()) + " buffers)");
  if (EditBuffer* bf = bufferOf(f)) CloseBuffer(w, bf);
  if (EditBuffer* be = bufferOf(e)) CloseBuffer(w, be);
  if (EditBuffer* bc = bufferOf(cFile)) ShowBuffer(w, bc);
  PumpEventsFor(host, 30);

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
    const uint32_t t = 0xFF000000u | Toward(theme.TextDim, theme.Popup, 16) | Toward(theme.TextDim, theme.Popup, 8) |
                       Toward(theme.TextDim, theme.Popup, 0);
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
    vxHost_Render(popup, false);
    const uint32_t p1 = ReadPixelAt(popup, r.left + 3, r.top + 2) & 0xFFFFFF;
    const uint32_t p2 = ReadPixelAt(popup, r.left + 3, r.top + k + 2) & 0xFFFFFF;
    const VXTHEME_COLORS theme = vxApp_ThemeColors();
    const VXPOPUPMENU_COLORS menu = vxPopupMenu_ColorsFromTheme(&theme);
    check(p1 == (menu.HotBack & 0xFFFFFF) && p2 == (menu.Back & 0xFFFFFF),
          "rows in the menu's colours (&h" + Hex(p1) + " &h" + Hex(p2) + ")");
    int x = 0, y = 0, pw = 0, ph = 0;
    if (popup->window) {
      SDL_GetWindowPosition(popup->window, &x, &y);
      SDL_GetWindowSize(popup->window, &pw, &ph);
    }
    const double s = host->density;
    const double rootW = vxHost_Root(host) ? vxHost_Root(host)->width : 0;
    const bool centred = std::fabs(x * s - (rootW - pw * s) / 2) <= 2 &&
                         std::fabs(y * s - (MenuBarHeight(w) + vxForm_Scale(w.MainForm, 32))) <= 2;
    check(centred, "Ctrl+E: centred at the top, like Search Symbol: " + std::to_string(x) + "," + std::to_string(y) +
                       " " + std::to_string(pw) + "x" + std::to_string(ph));
  } else {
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

  EndTestWindow(tw);
}

}  // namespace vx::selftest
