// The terminal a console program runs in under the debugger. The session
// opens it itself while the adapter starts: a small script run in the
// terminal reports the terminal's device and TERM through a file, then waits
// for the session's end; the adapter launches the program directly with that
// device as its standard input, output and error. The terminal closes when
// the session ends, as a console window of the program's own would.
//
// The files live in a private folder of their own below the run folder:
//   console.sh   the script the terminal runs
//   report       "<device>\n<TERM>\n", the output of `tty` and $TERM, renamed into place whole
//   end          written (empty) by the IDE when the session is over
// The script removes the folder once it has read `end`, or when the folder
// or the IDE's process is gone.
#pragma once

#include <atomic>
#include <string>
#include <string_view>

#include "base/result.h"

namespace vx {

struct DebugConsole {
  std::string Folder;  // "" until opened
  std::string Terminal;
  std::string Device;  // e.g. /dev/pts/3, once reported
  std::string Term;    // "" when the terminal reported none fit to pass on
};

// How long a terminal may take to start and run the script.
constexpr int kConsoleReportMs = 15000;

// Writes the script into a new folder below `runFolder` and starts the
// terminal with it; it returns at once, before the terminal reports.
Result<void, std::string> OpenDebugConsole(DebugConsole& console, const std::string& runFolder);
// Waits at most `timeoutMs` for the terminal's report and checks it; gives
// up early once `*stop` is set.
Result<void, std::string> AwaitConsoleDevice(DebugConsole& console, int timeoutMs,
                                             const std::atomic<bool>* stop = nullptr);
// Ends the console: the script closes its window at once. A console whose
// terminal never reported just loses its folder. Safe to call on a console
// never opened, and twice.
void CloseDebugConsole(DebugConsole& console);

// Reads a report into device and TERM; the failure text says what was wrong.
// Only a plain path below /dev/ is taken as a device, since it goes into
// the adapter's commands; a TERM of other than letters, digits and ._+- is
// dropped rather than passed on.
Result<void, std::string> ParseConsoleReport(std::string_view report, std::string& device, std::string& term);
bool IsPlainDevicePath(std::string_view path);

}  // namespace vx
