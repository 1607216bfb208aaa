/*
 * Drives the editor's windows for self-tests: it feeds simulated keys and pointer moves to a host,
 * pumps events for a fixed time and then reads widget state. PollUntil covers work of unknown
 * length, and Waited turns its result into the text of a check. Child programs go through
 * RunChild, among them the chmod that the fake terminal's script needs before it can be started. A
 * key press may close the host that receives it, so the key helpers look at the host again before
 * they send the release.
 */
#include "tests/selftest/waits.h"

#include <SDL3/SDL.h>

#include "base/text.h"

#include "documents/documents.h"
#include "platform/os.h"
#include "platform/path.h"
#include "platform/process.h"
#include "tests/selftest/selftest.h"
#include "tests/selftest/test_input.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "panels/picker_popup.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxTabBar/vxTabBar.h"
#include "vxControls/vxTooltip/vxTooltip.h"

namespace vx::selftest {

bool PollUntil(const std::function<bool()>& done, int32_t timeoutMs) {
  const uint64_t start = SDL_GetTicks();
  while (!done()) {
    // The last look lets a condition count that came true just after the loop's own test.
    if (SDL_GetTicks() - start > static_cast<uint64_t>(timeoutMs)) return done();
    vxApp_DoEvents();
    SDL_Delay(20);
  }
  return true;
}

std::string Waited(std::string label, bool inTime, std::string_view what, int32_t limitMs) {
  if (!inTime) label += ": timed out after " + std::to_string(limitMs) + " ms waiting for " + std::string(what);
  return label;
}

bool TabCenter(VX_WIDGET* tabBar, int32_t index, float* x, float* y) {
  VXRECT tab{0, 0, 0, 0}, bar{0, 0, 0, 0};
  if (!tabBar || !vxTabBar_GetTabRect(tabBar, index, &tab)) return false;
  // The tab's rectangle is relative to the bar, so the bar's window position is added: a bar at
  // left 100 with a tab from 20 to 60 gives x = 140.
  vxWidget_WindowRect(tabBar, &bar);
  *x = static_cast<float>(bar.left) + (tab.left + tab.right) * 0.5f;
  *y = static_cast<float>(bar.top) + (tab.top + tab.bottom) * 0.5f;
  return true;
}

bool TabShowsTooltip(VX_HOST* host, VX_WIDGET* tabBar, int32_t index) {
  float x = 0, y = 0;
  if (!TabCenter(tabBar, index, &x, &y)) return false;
  SimMouseMove(host, x - 3, y);
  PumpEventsFor(host, 30);
  SimMouseMove(host, x, y);
  PumpEventsFor(host, 900);
  VX_TOOLTIP* tip = vxTabBar_GetTooltipPopup(tabBar);
  // Read before the pointer moves away, because leaving the tab may hide the tooltip.
  const bool shown = tip && tip->shown;
  SimMouseMove(host, 2, 2);
  PumpEventsFor(host, 30);
  return shown;
}

std::string InstallFakeTerminal(const std::string& configDir) {
  const std::string path = JoinPath(configDir, "faketerm");
  // script(1) hands its command to a shell: the one word after "-e" is quoted for it.
  WriteTestFile(path, R"(#!/bin/sh
shift
quoted=$(printf '%s' "$1" | sed "s/'/'\\\\''/g")
script -qfc "'$quoted'" /dev/null < /dev/null > /dev/null 2>&1 &
)");
  MakeExecutable({path});
  SetEnv("TERMINAL", path);
  return path;
}

void MakeExecutable(const std::vector<std::string>& paths) {
  std::vector<std::string> args = {"/bin/chmod", "+x"};
  args.insert(args.end(), paths.begin(), paths.end());
  (void)RunChild(args, ChildOutput::Discard);
}

void PressDebugKey(VX_HOST* host, uint32_t key, uint16_t mod, uint32_t scancode) {
  SimKey(host, key, mod, true, scancode);
  if (!vxHost_IsOpen(host)) return;
  SimKey(host, key, mod, false, scancode);
  PumpEventsFor(host, 30);
}

bool RunAndCapture(const std::string& program, const std::string& outFile, std::string& output) {
  // The paths travel as $0 and $1, so the shell does not parse their characters, and exec makes
  // the exit code the program's own.
  const int32_t code = RunChild({"/bin/sh", "-c", "exec \"$0\" > \"$1\"", program, outFile}, ChildOutput::Discard);
  auto bytes = ReadFileBytes(outFile);
  // An unreadable file gives empty output; the returned result depends on the exit code alone.
  output = bytes.Ok() ? bytes.Value() : std::string();
  return code == 0;
}

void PressPickerKey(MainWindow& w, uint32_t key, uint32_t scancode, uint16_t mod) {
  PickerPopup* p = w.Picker.get();
  if (!p || !p->Popup) return;
  // Kept in a local so that nothing is read through the picker after the key, which may have
  // closed it.
  VX_HOST* popup = p->Popup;
  SimKey(popup, key, mod, true, scancode);
  if (vxHost_IsOpen(popup)) {
    SimKey(popup, key, mod, false, scancode);
    PumpEventsFor(popup, 30);
  }
  PumpEventsFor(w.MainForm ? vxForm_Host(w.MainForm) : nullptr, 40);
}

std::string ListCell(VX_WIDGET* list, int64_t row, int64_t column) {
  if (!list || row < 0 || row >= vxListTree_GetCount(list)) return "";
  return Utf8FromUtf16(vxListTree_GetCellText(list, row, column));
}

void MarkAllSaved(MainWindow& window) {
  for (EditBuffer* b : window.Docs.Buffers)
    if (b) CodeView_SetSavePoint(&b->View);
}

}  // namespace vx::selftest
