/*
 * Runs a terminal as the console of a debugged program and talks to the shell script inside it
 * only through files in a fresh folder. Opening writes the script and starts the terminal,
 * awaiting polls for the script's report and turns it into Device and Term, and closing leaves the
 * file that ends the script. The calls go in that order on one DebugConsole, whose non-empty
 * Folder marks it as open.
 */
#include "debugger/console.h"

#include <cstdint>

#include "platform/fs.h"
#include "platform/os.h"
#include "platform/path.h"
#include "platform/platform.h"
#include "platform/spawn.h"

namespace vx {
namespace {

// Each console's folder is "<pid>-<ms>-<n>-vxEdit-console".
constexpr std::string_view kConsoleSuffix = "vxEdit-console";

// Length and alphabet are both bounded: "xterm-256color" passes, while an empty text, one over 64
// bytes or one with a space or quote fails.
bool IsPlainTerm(std::string_view term) {
  if (term.empty() || term.size() > 64) return false;
  for (char c : term)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
          c == '+' || c == '-'))
      return false;
  return true;
}

// The script never reads the terminal before the end, so the program alone
// takes what is typed. Ctrl+C and Ctrl+\ reach only the terminal's own
// process group (the script), which ignores them so that the window stays
// while the program runs; the program is stopped through the IDE.
std::string ConsoleScript(const std::string& folder) {
  // The path is quoted once, here; the later lines use it as "$dir", so a folder name with spaces
  // or quotes stays one shell word.
  const std::string dir = ShellQuote(folder);
  std::string text = "#!/bin/sh\n";
  text += "trap '' INT QUIT\n";
  text += "dir=" + dir + "\n";
  text += "trap 'rm -rf \"$dir\"; exit 1' HUP TERM\n";  // the window closed early
  // AwaitConsoleDevice takes the mere existence of `report` as the sign that it is complete, so
  // both lines are gathered under another name first.
  text += "{ tty; printf '%s\\n' \"$TERM\"; } > \"$dir/report.part\" 2>/dev/null && mv -f \"$dir/report.part\" "
          "\"$dir/report\"\n";
  // `kill -0` sends no signal and only tests that the IDE's process still exists, so the script
  // does not outlive a crashed IDE.
  text += "while [ ! -e \"$dir/end\" ] && [ -d \"$dir\" ] && kill -0 " + std::to_string(ProcessId()) +
          " 2>/dev/null; do sleep 0.1; done\n";
  text += "rm -rf \"$dir\"\n";
  return text;
}

}  // namespace

bool IsPlainDevicePath(std::string_view path) {
  // Size 5 is "/dev/" alone. "/dev/pts/3" passes; "/dev/pts/../x" fails here on the dots and
  // "/dev/pts/" at the end on its closing slash.
  if (!path.starts_with("/dev/") || path.size() == 5 || path.find("..") != std::string_view::npos) return false;
  for (char c : path)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '.' ||
          c == '_' || c == '+' || c == '-'))
      return false;
  return path.back() != '/';
}

Result<void, std::string> ParseConsoleReport(std::string_view report, std::string& device, std::string& term) {
  const size_t end = report.find('\n');
  std::string_view first = report.substr(0, end);
  // Without a line break the whole report is the device line and the TERM line is empty; the next
  // cut drops whatever follows the second line.
  std::string_view second = end == std::string_view::npos ? std::string_view() : report.substr(end + 1);
  second = second.substr(0, second.find('\n'));
  if (first.ends_with('\r')) first.remove_suffix(1);
  if (second.ends_with('\r')) second.remove_suffix(1);
  if (!IsPlainDevicePath(first)) {
    // The text comes from outside, so at most 80 bytes of it are shown, with control characters
    // masked to keep the message on one line.
    std::string shown(first.substr(0, 80));
    for (char& c : shown)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return Failed{"the terminal did not report a device to run it on (it said \"" + shown + "\")"};
  }
  // Both outputs are written only once the device has passed; a bad TERM alone is no failure.
  device = first;
  term = IsPlainTerm(second) ? std::string(second) : std::string();
  return {};
}

Result<void, std::string> OpenDebugConsole(DebugConsole& console, const std::string& runFolder) {
  // This forgets the folder of an earlier console, so one that is still open has to be closed
  // first.
  console = DebugConsole{};
  const std::string terminal = TerminalProgram();
  if (terminal.empty()) return Failed{std::string("no terminal program was found to run it in: set $TERMINAL")};
  (void)CreateDirAll(runFolder);
  // The counter keeps apart two consoles opened within the same millisecond.
  static std::atomic<uint32_t> counter{0};
  const std::string folder =
      JoinPath(runFolder, std::to_string(ProcessId()) + "-" + std::to_string(UnixTimeMs()) + "-" +
                              std::to_string(counter.fetch_add(1)) + "-" + std::string(kConsoleSuffix));
  if (auto made = CreateNewPrivateDir(folder); !made)
    return Failed{"cannot make the console's folder " + folder + ": " + made.Failure()};
  const std::string script = JoinPath(folder, "console.sh");
  if (auto written = WriteNewFile(script, ConsoleScript(folder), 0700); !written) {
    (void)RemoveTree(folder);
    return Failed{"cannot write " + script + ": " + written.Failure()};
  }
  if (!SpawnDetached({terminal, "-e", script}, "", {})) {
    (void)RemoveTree(folder);
    return Failed{"could not start the terminal " + terminal};
  }
  // Set only after the terminal has started: on every failure above, Folder stays empty and
  // CloseDebugConsole has nothing to do.
  console.Folder = folder;
  console.Terminal = terminal;
  return {};
}

Result<void, std::string> AwaitConsoleDevice(DebugConsole& console, int timeoutMs, const std::atomic<bool>* stop) {
  if (console.Folder.empty()) return Failed{std::string("the console is not open")};
  const std::string report = JoinPath(console.Folder, "report");
  const int64_t start = MonotonicMs();
  while (!IsRegularFile(report)) {
    if (stop && *stop) return Failed{std::string("stopped before the terminal reported")};
    // The report is looked for before the clock, so one already there is accepted even with a
    // timeout of 0. The message rounds up to whole seconds: 1500 ms gives (1500 + 999) / 1000 = 2.
    // A failure leaves the folder in place for CloseDebugConsole.
    if (MonotonicMs() - start > timeoutMs)
      return Failed{"the terminal " + console.Terminal + " did not run the console within " +
                    std::to_string((timeoutMs + 999) / 1000) + " s"};
    SleepMs(5);
  }
  auto text = ReadRegularFile(report, 4096);
  if (!text) return Failed{"cannot read " + report + ": " + text.Failure()};
  return ParseConsoleReport(text.Value(), console.Device, console.Term);
}

void CloseDebugConsole(DebugConsole& console) {
  if (console.Folder.empty()) return;
  // A script that never reported may still start later: without its folder
  // it ends at once. The script acts on `end` as soon as it exists, so it is
  // renamed into place whole.
  const std::string part = JoinPath(console.Folder, "end.part");
  // The tests run left to right: with no device known nothing is written, and if writing or
  // renaming fails, removing the folder ends the script's loop through its `-d` test instead.
  if (console.Device.empty() || !WriteNewFile(part, "", 0600) ||
      !RenamePath(part, JoinPath(console.Folder, "end")))
    (void)RemoveTree(console.Folder);
  console.Folder.clear();
}

}  // namespace vx
