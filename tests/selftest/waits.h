// Waits and probes that the build, debug and code-intelligence self-tests
// share: bounded polls for outside work (a build, a debug session's state,
// the scanner's results) and the tooltip probe of a tab.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "mainwin/main_window.h"
#include "mainwin/selftest_runner.h"

struct VX_HOST;
struct VX_WIDGET;

namespace vx::selftest {

// Limits of the polls, in milliseconds.
inline constexpr int32_t kBuildWaitMs = 240000;
inline constexpr int32_t kSessionWaitMs = 60000;

// Polls in rounds of vxApp_DoEvents and a 20 ms sleep until `done` holds or
// `timeoutMs` passed; whether it holds.
bool PollUntil(const std::function<bool()>& done, int32_t timeoutMs);
// The label of a check that waited: as it is when the wait ended in time,
// else with ": timed out after <limit> ms waiting for <what>" after it.
std::string Waited(std::string label, bool inTime, std::string_view what, int32_t limitMs);

// Hovers tab `index` of a tab bar (3 px left of its centre, then its centre
// for 900 ms) and tells whether the bar's tooltip showed; the pointer then
// goes to (2, 2).
bool TabShowsTooltip(VX_HOST* host, VX_WIDGET* tabBar, int32_t index);

// The centre of tab `index` of a tab bar in window pixels; false when the
// bar has no such tab.
bool TabCenter(VX_WIDGET* tabBar, int32_t index, float* x, float* y);

// Writes the fake terminal "faketerm" into `configDir` (it runs the
// program's command line under `script` in the background, windowless),
// makes it executable and points TERMINAL at it for the rest of the run.
// Its path.
std::string InstallFakeTerminal(const std::string& configDir);
// Runs "/bin/chmod +x" on the files and waits for it.
void MakeExecutable(const std::vector<std::string>& paths);

// Presses a key: down, and while the host is still open, up and 30 ms of pumping.
void PressDebugKey(VX_HOST* host, uint32_t key, uint16_t mod, uint32_t scancode);

// A key to the picker's own window (nothing when it has none), then 40 ms
// of pumping the main window.
void PressPickerKey(MainWindow& window, uint32_t key, uint32_t scancode, uint16_t mod);

// Runs a program without arguments, its standard output into `outFile`;
// whether it ended with code 0. `output` gets what it printed.
bool RunAndCapture(const std::string& program, const std::string& outFile, std::string& output);

// A list row's cell as UTF-8; "" when the list or the row does not exist.
std::string ListCell(VX_WIDGET* list, int64_t row, int64_t column);

// Marks every open buffer saved, so closing the window asks nothing.
void MarkAllSaved(MainWindow& window);

}  // namespace vx::selftest
