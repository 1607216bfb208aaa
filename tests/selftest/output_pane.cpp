// The output pane self-test: docked under the panes, floated with its own
// button, hidden and shown with Ctrl+F9, the Output command and Esc, kept
// floating in the session, docked again by closing its window, floated
// again by the Float Output command at its remembered size, and taken
// along when the main window goes.
#include <SDL3/SDL.h>

#include "base/text.h"
#include "core/session/session.h"
#include "mainwin/commands.h"
#include "mainwin/construct.h"
#include "mainwin/layout.h"
#include "mainwin/menus.h"
#include "mainwin/session.h"
#include "mainwin/settings_apply.h"
#include "panels/output_pane.h"
#include "tests/selftest/selftest.h"
#include "tests/selftest/test_input.h"
#include "tests/selftest/tests.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxToolbar/vxToolbar.h"

namespace vx::selftest {
namespace {

constexpr int32_t kCmdOutputPane = 60, kCmdOutputFloat = 61;
constexpr char16_t kGlyphFloat = 0xF582, kGlyphDock = 0xF373;

// A host or window that is gone counts as hidden, so a "hidden" result alone doesn't prove that
// the window still exists.
bool WindowHidden(VX_HOST* host) {
  return !host || !host->window || (SDL_GetWindowFlags(host->window) & SDL_WINDOW_HIDDEN) != 0;
}

}  // namespace

// The phases run in order on one pane: docked, floated by its button, hidden and shown, saved,
// docked by closing, floated by command. Each starts from the state the one before left, and the
// log text and the row put in at the start must survive every move between windows.
void TestOutputFloat(SelfTestCounters& c, float scale) {
  auto check = [&](bool ok, std::string_view text) {
    return SelfTestCheck(c, scale, ok, std::string("output float: ") + std::string(text));
  };
  AskQueue = {};
  // Like AskQueue, this is shared between tests, so what an earlier one left is dropped.
  QueuedPath.clear();
  TestWindow tw;
  if (!OpenTestWindow(tw, c, scale, "output float: main window created", MakeTestConfigDir(true), true, 150))
    return;
  MainWindow& w = tw.record;
  VX_HOST* host = tw.host;
  OutputPane* pane = w.OutputPane.get();
  VX_WIDGET* node = w.OutputPaneWidget;
  if (!check(pane && node && pane->Toolbar && pane->Tabs && pane->ResultsList, "the pane is there")) {
    EndTestWindow(tw);
    return;
  }
  auto glyph = [&] { return vxToolbar_GetButtonGlyph(pane->Toolbar, 0); };
  auto rows = [&] { return vxListTree_GetCount(pane->ResultsList); };
  auto shownBar = [&] { return w.Panes.OutputSplitter && vxWidget_IsVisible(w.Panes.OutputSplitter); };
  // Asked anew each time, since the floating window comes and goes. Null while the pane is docked.
  auto floatHost = [&] { return w.Panes.OutputFloatWindow ? vxForm_Host(w.Panes.OutputFloatWindow) : nullptr; };

  // Phase A: docked.
  RunCommand(w, kCmdOutputPane);
  PumpEventsFor(host, 60);
  SetLogText(pane, u"the log's text");
  // Together with the log text, a marker: after each move the same text and exactly one row must
  // still be there.
  vxListTree_AddString(pane->ResultsList, u"a result row", 0, 0);
  check(w.Panes.OutputShown && node->host == host && vxWidget_IsVisible(node), "shown docked");
  check(pane->Toolbar->x + pane->Toolbar->width <= node->width, "the float button inside the pane");
  check(pane->Tabs->width <= pane->Toolbar->x, "the tabs end before it");
  check(glyph() == std::u16string(1, kGlyphFloat), "it shows Float");
  // Kept for phase E, where the pane has to come back at this same height.
  const int32_t D = node->height;
  check(D > 0 && D == ComputeOutputHeight(w), "its docked height");

  // Phase B: the Float button.
  const int32_t forms = vxApp_FormCount();
  SimMouseMove(host, WidgetCenterX(pane->Toolbar), WidgetCenterY(pane->Toolbar));
  PumpEventsFor(host, 15);
  SimClick(host, WidgetCenterX(pane->Toolbar), WidgetCenterY(pane->Toolbar), 1, 1);
  PumpEventsFor(host, 60);
  // The host's events and the application's are both run before the result is checked, as the
  // click moves the pane, and the button just pressed, to another window.
  vxApp_DoEvents();
  PumpEventsFor(host, 60);
  check(w.Panes.OutputFloatWindow && w.Panes.OutputFloating, "the button floats it");
  // Everything in the next phases works on the floating window, so there is no point in going on
  // without it.
  if (!w.Panes.OutputFloatWindow) {
    EndTestWindow(tw);
    return;
  }
  VX_FORM* floating = w.Panes.OutputFloatWindow;
  VX_HOST* fh = floatHost();
  VX_WIDGET* fclient = vxForm_Widget(floating);
  check(vxApp_FormCount() == forms + 1, "one more window");
  check(node->host == fh, "the pane is on it");
  check(fclient && node->x == 0 && node->y == 0 && node->width == fclient->width && node->height == fclient->height,
        "and fills it");
  check(!WindowHidden(fh), "the window shows");
  check(GetLogText(pane) == u"the log's text" && rows() == 1, "its text and rows went with it");
  check(!shownBar(), "no resize bar on the main window");
  check(ComputeOutputHeight(w) == 0, "the panes take its room");
  check(glyph() == std::u16string(1, kGlyphDock), "the button shows Dock");
  // The button was pressed in the main window and then moved here; a capture left over would keep
  // drawing the mouse to one widget.
  check(vxHost_Capture(fh) == nullptr, "no stray capture on it");

  // Phase C: hiding and showing while floating.
  PressKey(fh, 0x40000042, 0x00C0, 66);
  PumpEventsFor(host, 30);
  check(!w.Panes.OutputShown && WindowHidden(fh), "Ctrl+F9 from it hides it");
  RunCommand(w, kCmdOutputPane);
  PumpEventsFor(host, 30);
  // The same window pointer as before: hiding keeps the floating window instead of closing it and
  // making another.
  check(w.Panes.OutputShown && w.Panes.OutputFloatWindow == floating && !WindowHidden(fh),
        "and Ctrl+F9 shows it floating again");
  PressKey(fh, 0x1B, 0, 41);
  PumpEventsFor(host, 30);
  check(!w.Panes.OutputShown, "Esc in it hides it");
  RunCommand(w, kCmdOutputPane);
  PumpEventsFor(host, 30);

  // Phase D: the session keeps the floating state.
  SaveWindowSession(w);
  {
    // Read back from the file, so both the writing and the reading are covered.
    Result<Session> read = LoadSession(SessionFilePath(w));
    check(read.Ok() && read.Value().output_float && read.Value().output_w > 0 && read.Value().output_h > 0,
          "session.toml keeps it floating, and its size");
  }

  // Phase E: closing the floating window docks the pane.
  SimWindowEvent(fh, SDL_EVENT_WINDOW_CLOSE_REQUESTED);
  PumpEventsFor(host, 60);
  vxApp_DoEvents();
  PumpEventsFor(host, 60);
  check(!w.Panes.OutputFloatWindow && !w.Panes.OutputFloating, "the close button docks it");
  check(vxApp_FormCount() == forms, "its window is gone");
  check(vxHost_IsOpen(host), "the main window isn't");
  check(node->host == host && vxWidget_IsVisible(node) && w.Panes.OutputShown, "the pane is back under the panes, shown");
  check(node->height == D && shownBar(), "at its height, with its bar");
  // Siblings paint from the oldest along `prev`: the bar must come right after the pane.
  check(node->prev && node->prev == w.Panes.OutputSplitter, "under its bar again (z-order)");
  check(GetLogText(pane) == u"the log's text" && rows() == 1, "its text and rows came back");
  check(glyph() == std::u16string(1, kGlyphFloat), "the button shows Float again");
  SaveWindowSession(w);
  // Also used in phase F, which compares the new floating window with the size saved here while
  // docked.
  Result<Session> second = LoadSession(SessionFilePath(w));
  check(second.Ok() && !second.Value().output_float && second.Value().output_w > 0,
        "docked kept, the window's size too");

  // Phase F: the Float Output command.
  ShowOutputPane(w, false);
  PumpEventsFor(host, 30);
  RunCommand(w, kCmdOutputFloat);
  PumpEventsFor(host, 60);
  vxApp_DoEvents();
  PumpEventsFor(host, 60);
  check(w.Panes.OutputShown && w.Panes.OutputFloatWindow && node->host == floatHost(), "Float Output floats and shows it");
  // Without a window or a session that loaded there is no size to compare.
  if (w.Panes.OutputFloatWindow && second.Ok()) {
    int width = 0, height = 0;
    if (VX_HOST* h = floatHost(); h && h->window) SDL_GetWindowSize(h->window, &width, &height);
    check(width == second.Value().output_w && height == second.Value().output_h, "at the size it had");
  }
  check(IsCommandEnabled(w, kCmdOutputFloat) && !IsCommandInMenuBar(kCmdOutputFloat), "a command, not a menu row");

  // Teardown: the main window takes the floating one along.
  EndTestWindow(tw);
  // If the main window was the only one at the start, forms is 1, floating made it 2, and 0 must
  // be left now.
  check(vxApp_FormCount() == forms - 1, "Destroy takes both windows");
}

}  // namespace vx::selftest
