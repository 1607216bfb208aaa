// The first self-test: a fresh main window and what a user meets in its first
// minute: the window itself, the start page and its New picker, the layout of
// the editor pane and the status line, typing, the position cell's Go to
// Line, the find strip and Escape, and status messages.
#include <SDL3/SDL.h>

#include <sstream>

#include "base/text.h"
#include "mainwin/buffers.h"
#include "mainwin/layout.h"
#include "mainwin/picker.h"
#include "mainwin/startpage.h"
#include "mainwin/status.h"
#include "panels/find_bar.h"
#include "panels/picker_popup.h"
#include "panels/start_page.h"
#include "tests/selftest/selftest.h"
#include "tests/selftest/test_input.h"
#include "tests/selftest/tests.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"
#include "vxControls/vxTheme/vxTheme.h"
#include "vxControls/vxStatusBar/vxStatusBar.h"

namespace vx::selftest {
namespace {

// Takes one window through a single session, from the start panel to a blank buffer, typed text,
// the find strip, the output pane and the context menu. Each step works on the buffer, text and
// focus left by the step before, so the order matters. Expected sizes go through S, which applies
// the form's own scaling. The values top and wantH are worked out once and used again later to
// show that the editor returns to its full place after a strip or pane closes.
constexpr uint32_t kKeyEnter = 13, kScanEnter = 40;
constexpr uint32_t kKeyEscape = 27, kScanEscape = 41;
constexpr uint32_t kKeyF = 102, kScanF = 9;
// SDL's code for a key without a character is its scancode with bit 30 set: 79 is 0x4F, giving
// 0x4000004F.
constexpr uint32_t kKeyRight = 0x4000004F, kScanRight = 79;
// The left (0x40) and right (0x80) Ctrl bits together.
constexpr uint16_t kModCtrl = 0x00C0;

// The "{}" placeholders of a check text filled in order.
template <class... Args>
std::string Fmt(std::string_view pattern, const Args&... args) {
  // Fmt("{} of {}", 3, 12) gives "3 of 12". Values are placed from left to right, and any
  // placeholder beyond the last value stays in the text as "{}".
  std::ostringstream out;
  std::string_view rest = pattern;
  auto one = [&](const auto& value) {
    const size_t at = rest.find("{}");
    // A value with no placeholder left is dropped.
    if (at == std::string_view::npos) return;
    out << rest.substr(0, at) << value;
    rest = rest.substr(at + 2);
  };
  (one(args), ...);
  out << rest;
  return out.str();
}

// The length is compared first, since the subtraction would wrap around for a tail longer than the
// text.
bool EndsWith(std::u16string_view text, std::u16string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

std::string U8(const std::u16string& text) { return Utf8FromUtf16(text); }

std::u16string SdlTitle(VX_HOST* host) {
  // Asks SDL itself, so the checks see the title that reached the window and not just the one that
  // was computed.
  const char* title = host && host->window ? SDL_GetWindowTitle(host->window) : nullptr;
  return Utf16FromUtf8(title ? title : "");
}

bool FindStripShown(MainWindow& w) { return w.FindBar && w.FindBar->Visible; }
// -1 stands for no strip, because 0 is already a mode: Find is 0 and Go to Line is 2.
int64_t FindStripMode(MainWindow& w) { return w.FindBar ? w.FindBar->Mode : -1; }

}  // namespace

void TestMainWindow(SelfTestCounters& c, float scale) {
  auto check = [&](bool ok, std::string_view text) { return SelfTestCheck(c, scale, ok, text); };
  TestWindow tw;
  if (!OpenTestWindow(tw, c, scale, "main window created", MakeTestConfigDir(true), false, 200)) return;
  MainWindow& w = tw.record;
  VX_HOST* host = tw.host;
  auto S = [&](int32_t n) { return vxForm_Scale(w.MainForm, n); };
  auto cell = [&](int32_t n) { return GetStatusText(w, n); };
  auto press = [&](uint32_t key, uint16_t mod, uint32_t scancode) { PressKey(host, key, mod, scancode); };
  VX_WIDGET* root = vxHost_Root(host);

  // The window.
  check(host->scale == scale, "scale pinned");
  check(root && root->width == S(960) && root->height == S(640),
        Fmt("client {}x{}, want {}x{}", root ? root->width : -1, root ? root->height : -1, S(960), S(640)));
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::string_view(driver) != "wayland") check(w.IconSet, "the window icon is icons/vxedit.png");
  // The default passed is true, so a hint that was never set fails as well.
  check(!SDL_GetHintBoolean("SDL_QUIT_ON_LAST_WINDOW_CLOSE", true),
        "the close button queues no QUIT behind OnClose (a dirty buffer's question would lose to it)");
  check(EndsWith(vxForm_FontFile(w.MainForm, 0), u"Inter-Regular.ttf"), "UI font is Inter");
  check(EndsWith(vxForm_FontFile(w.MainForm, 6), u"JetBrainsMono-Regular.ttf"), "mono font is JetBrains Mono");
  const std::u16string glyphFont = vxApp_GetOptions().GlyphFontFile;
  check(EndsWith(glyphFont, u"QmIcons.ttf"), "glyph font is '" + U8(glyphFont) + "'");
  const std::u16string title0 = SdlTitle(host);
  // The fixed beginning is tested too, since the window and ComputeWindowTitle could agree on a
  // wrong title.
  check(title0 == ComputeWindowTitle(w) && title0.starts_with(u"vxEdit "),
        "no buffer: the title is '" + U8(title0) + "'");
  check(vxApp_ThemeColors().IsDark == vxTheme_SystemIsDark(), "the OS's variant of the theme reached the controls");

  // Start page and the New picker.
  check(IsStartPageShown(w) && vxWidget_IsVisible(w.StartPageWidget), "the start panel shows");
  if (w.StartPage && w.StartPageWidget) {
    // If the row has no rectangle nothing is clicked, and the check below reports that the picker
    // isn't open.
    if (Result<VXRECT> row = StartPageRowRect(w.StartPage.get(), 0); row.Ok()) {
      VXRECT at{0, 0, 0, 0};
      vxWidget_WindowRect(w.StartPageWidget, &at);
      const VXRECT r = row.Value();
      // The row's rectangle is relative to the start page, so the page's place in the window is
      // added.
      SimClick(host, float(at.left + (r.left + r.right) / 2), float(at.top + (r.top + r.bottom) / 2), 1, 1);
      PumpEventsFor(host, 60);
    }
  }
  // The start panel must stay up while the picker is open; choosing an item is what removes it.
  check(IsStartPageShown(w) && w.Picker && IsPickerOpen(w.Picker.get()) && w.OpenPickerKind == kPickerNewItems,
        "a click on New File opened the New picker");
  // Takes the row that is already selected, Blank File.
  press(kKeyEnter, 0, kScanEnter);
  check(!IsStartPageShown(w) && !vxWidget_IsVisible(w.StartPageWidget) && w.Docs.Buffers.size() == 1,
        "Blank File put the start panel away, one buffer");
  const std::u16string title1 = SdlTitle(host);
  check(title1 == ComputeWindowTitle(w) && EndsWith(title1, u"untitled1"), "title is '" + U8(title1) + "'");

  // Layout.
  CodeView* code = GetActiveEditor(w);
  VX_WIDGET* view = code ? CodeView_GetEditor(code) : nullptr;
  // Everything after this dereferences the view, so the test can't go on without it.
  if (!check(view != nullptr, "the blank buffer has an editing view")) {
    EndTestWindow(tw);
    return;
  }
  const int32_t top = MenuBarHeight(w) + TabStripHeight(w);
  // At scale 1.5 this is 1440 wide and 960 - 36 = 924 high, less the menu bar and tab strip.
  const int32_t wantW = S(960), wantH = (S(640) - S(24)) - top;
  check(StatusBarHeight(w) == S(24), Fmt("status row {} px", StatusBarHeight(w)));
  int32_t width = view->width;
  // The pane's width includes its scroll bar, but only one that is visible, touches the view's
  // right edge and starts at the same height.
  for (VX_WIDGET* bar : w.PaneVScroll) {
    if (bar && vxWidget_IsVisible(bar) && bar->x == view->x + view->width && bar->y == view->y) {
      width += bar->width;
      break;
    }
  }
  // The view itself ends 12 scaled pixels above the status line, hence the S(12) added to its
  // height here and below.
  check(view->x == 0 && view->y == top && width == wantW && view->height + S(12) == wantH,
        Fmt("pane at {},{} {}x{}, want 0,{} {}x{}", view->x, view->y, width, view->height + S(12), top,
                    wantW, wantH));
  VX_WIDGET* status = w.StatusBar1;
  check(status && status->x == 0 && status->y == S(640) - S(24) && status->width == wantW &&
            status->height == S(24),
        Fmt("status at {},{} {}x{}", status ? status->x : -1, status ? status->y : -1,
                    status ? status->width : -1, status ? status->height : -1));
  check(vxHost_Focus(host) == view, "the view has the focus");

  // Status cells.
  check(cell(0) == u"untitled1", "buffer panel: " + U8(cell(0)));
  check(cell(2) == u"Ln 1, Col 1", "position panel: " + U8(cell(2)));
  check(cell(7) == u"UTF-8", "encoding panel: " + U8(cell(7)));
  check(cell(3) == u"Debug", "build panel: " + U8(cell(3)));
  check(cell(1).empty(), "no message: '" + U8(cell(1)) + "'");
  check(cell(5) == u"Settings" && cell(6) == u"Keys", "Settings and Keys panels");
  VXRECT panel[9] = {};
  bool havePanels = status != nullptr;
  // Stops at the first panel without a rectangle. havePanels then fails the position checks and
  // turns clickPanel into a no-op, so zeroed rectangles are never used.
  for (int32_t i = 0; i < 9 && havePanels; ++i) havePanels = vxStatusBar_GetPanelRect(status, i, &panel[i]);
  check(havePanels && panel[5].left >= panel[2].right, "after Ln/Col");
  check(havePanels && panel[3].left >= panel[2].right && panel[4].left >= panel[3].right,
        Fmt("the build panel right after Ln, Col, before Project ({}..{}, {}..{}, {})", panel[2].left,
                    panel[2].right, panel[3].left, panel[3].right, panel[4].left));
  if (havePanels) {
    // Drawn first so that the pixel read below comes from the current state.
    vxHost_Render(host, false);
    const VXTHEME_COLORS theme = vxApp_ThemeColors();
    // The mask drops the top byte, leaving the 24 colour bits to compare.
    const uint32_t pixel = ReadPixelAt(host, panel[5].left + 2, status->y + 2) & 0xFFFFFF;
    const uint32_t menu = vxPopupMenu_ColorsFromTheme(&theme).Back & 0xFFFFFF;
    check(pixel == menu, Fmt("the status line in the menu's colour (&h{} vs &h{})", Hex(pixel), Hex(menu)));
  } else {
    check(false, "the status line in the menu's colour (no panels)");
  }
  check(cell(8) == u"CRLF" || cell(8) == u"LF", "line-ending panel: " + U8(cell(8)));

  // Typing.
  w.Config.Settings.codetips = false;
  SimTextInput(host, u"dim x as long");
  PumpEventsFor(host, 50);
  const std::u16string typed = CodeView_GetText(code);
  check(typed == u"dim x as long", "typed text: '" + U8(typed) + "'");
  // Thirteen characters were typed and columns count from 1, so the caret is at 14.
  check(cell(2) == u"Ln 1, Col 14", "position after typing: " + U8(cell(2)));
  press(kKeyEnter, 0, kScanEnter);
  check(CodeView_GetLineCount(code) == 2, Fmt("Enter made line 2 ({} lines)", CodeView_GetLineCount(code)));
  check(cell(2) == u"Ln 2, Col 1", "position after Enter: " + U8(cell(2)));
  check(CodeView_IsModified(code), "the buffer is modified");
  check(cell(0) == u"untitled1 *", "the buffer panel marks it: " + U8(cell(0)));

  // Go to Line and the find strip.
  auto clickPanel = [&](int32_t n) {
    // Panel rectangles are relative to the status bar, so its position is added before the click.
    if (!havePanels) return;
    SimClick(host, float(status->x + (panel[n].left + panel[n].right) / 2),
             float(status->y + (panel[n].top + panel[n].bottom) / 2), 1, 1);
    PumpEventsFor(host, 60);
  };
  clickPanel(2);
  check(FindStripShown(w) && FindStripMode(w) == 2, "the position panel opened Go to Line");
  check(w.FindBar && FindBarHasFocus(w.FindBar.get()), "with the focus in its box");
  // The cell is a toggle, and closing this way must also hand the focus back to the view.
  clickPanel(2);
  check(!FindStripShown(w), "a second click closed it");
  check(vxHost_Focus(host) == view, "and the view has the focus");
  clickPanel(2);
  check(FindStripShown(w) && FindStripMode(w) == 2, "a third opened it again");
  press(kKeyEscape, 0, kScanEscape);
  check(!FindStripShown(w), "Esc in the box closed it");
  press(kKeyF, kModCtrl, kScanF);
  check(FindStripShown(w) && FindStripMode(w) == 0, "Ctrl+F opened Find");
  // Moves the focus without closing the strip, so the next Escape arrives through the view. The
  // one before went to the strip's own box.
  CodeView_Focus(code);
  PumpEventsFor(host, 30);
  check(vxHost_Focus(host) == view && FindStripShown(w), "the view has the focus, the strip still open");
  press(kKeyEscape, 0, kScanEscape);
  check(!FindStripShown(w), "Esc in the view closed it");
  // Catches a strip that is hidden but still takes up room.
  check(view->y == top && view->height + S(12) == wantH,
        Fmt("the view is back: y {} h {}", view->y, view->height + S(12)));
  // Uses the buffer's own line ending, so both CRLF and LF pass. Any character left by an Escape
  // would break the match.
  check(CodeView_GetText(code) == u"dim x as long" + CodeView_GetEOLText(code), "Esc typed nothing");

  // Status messages.
  SetStatusMessage(w, u"a note");
  // An arrow key counts as a key press but leaves the text alone.
  press(kKeyRight, 0, kScanRight);
  check(w.StatusMessage.empty() && cell(1).empty(), "the next key cleared a message: " + U8(w.StatusMessage));
  SetStickyStatusMessage(w, u"Build OK");
  press(kKeyRight, 0, kScanRight);
  check(w.StatusMessage == u"Build OK", "and kept a build's: " + U8(w.StatusMessage));
  // A sticky message outlives key presses, so it has to be cleared by hand.
  SetStatusMessage(w, u"");
  // A live resize is followed through the host's event watch on Windows
  // only; elsewhere the window system resizes between events, so it is left out.

  // The output pane through the message cell.
  clickPanel(1);
  check(w.Panes.OutputShown && vxWidget_IsVisible(w.OutputPaneWidget), "the message panel showed the output pane");
  clickPanel(1);
  check(!w.Panes.OutputShown && view->height + S(12) == wantH, "and hid it");
  // Opens the pane a third time, so that Escape has something to close.
  clickPanel(1);
  CodeView_Focus(code);
  press(kKeyEscape, 0, kScanEscape);
  check(!w.Panes.OutputShown && view->height + S(12) == wantH, "Esc, the focus in the view, hid it too");

  // The context menu.
  SimClick(host, float(view->x + view->width / 2), float(view->y + view->height / 2), 3, 1);
  PumpEventsFor(host, 60);
  VX_MENU* menu = w.Menus.EditorMenu;
  check(menu && vxPopupMenu_IsOpen(menu), "a right click opened the menu");
  const int32_t rows = menu ? vxPopupMenu_GetCount(menu) : -1;
  check(rows == 14, Fmt("ten commands, four separators ({})", rows));
  // There is typing to undo, nothing has been undone yet and nothing is selected.
  check(menu && vxPopupMenu_IsItemEnabled(menu, 16) && !vxPopupMenu_IsItemEnabled(menu, 18) &&
            !vxPopupMenu_IsItemEnabled(menu, 17),
        "Undo on; Redo, and Cut with no selection, greyed");
  VXRECT last{0, 0, 0, 0};
  VX_HOST* menuWindow = menu ? vxPopupMenu_GetWindow(menu) : nullptr;
  // Index 13 is the last row only when there are 14, so any other count skips the click instead of
  // picking another command.
  if (menuWindow && rows == 14 && vxPopupMenu_GetItemRect(menu, 13, &last)) {
    // The menu has a window of its own, and the row's rectangle is used in that window's
    // coordinates.
    SimClick(menuWindow, float((last.left + last.right) / 2), float((last.top + last.bottom) / 2), 1, 1);
    PumpEventsFor(host, 60);
  }
  check(menu && !vxPopupMenu_IsOpen(menu), "a pick closed it");
  // The last row is Select All, so the selection must cover the whole buffer, line ending
  // included.
  check(CodeView_GetSelectionLength(code) == CodeView_GetLength(code),
        Fmt("Select All selected {} of {}", CodeView_GetSelectionLength(code), CodeView_GetLength(code)));
  check(CodeView_HasLexer(code), "an untitled buffer is coloured");

  EndTestWindow(tw);
}

}  // namespace vx::selftest
