// One external run on behalf of the UI thread: a reader thread reads the
// child's joined standard output and error, hands it over line by line and
// finally the exit code; the UI thread polls and never blocks on the child.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/result.h"
#include "base/channel.h"
#include "platform/process_posix.h"

namespace vx {

struct ProcessRunner {
  ProcessRunner() = default;
  ProcessRunner(const ProcessRunner&) = delete;
  ProcessRunner& operator=(const ProcessRunner&) = delete;
  // Ends a child still running (StopProcess), so that a window torn down
  // without its own stop (the display gone, the process exiting) neither
  // leaves the child behind nor its reader thread unjoined.
  ~ProcessRunner();
  // Set before StartProcess: text that has waited a moment for its line end
  // (a prompt, a progress report) is handed over without it.
  bool HandsOverUnendedText = false;
  // Pieces of the output; a line's ends in LF. Past 4096 pieces, or a
  // million characters, the reader waits and the child with it: a program
  // printing long lines without pause held half a gigabyte here otherwise.
  Channel<std::u16string> Lines{4096, size_t{1} << 20};
  Channel<int32_t> ExitCodes{1};
  ChildProcess Child;
  bool Running = false;
  bool Ended = false;
  int32_t ExitCode = -1;
  bool ExitCodeTaken = false;  // the code has come; lines sent before it may still wait
  std::thread Reader;
};

// Exit code reported for a child ended by signal s: 128 + s, as shells do;
// a line naming the signal comes before it. The `environment` variables
// (name, value) are set on top of this process's.
Result<void> StartProcess(ProcessRunner& runner, const std::u16string& program,
                          const std::vector<std::u16string>& arguments, const std::u16string& workingFolder,
                          const std::vector<std::pair<std::u16string, std::u16string>>& environment = {});
// Appends the lines received so far, as many as add up to `maxChars` (at
// least one line); true once the child has ended and all of its lines have
// been taken.
bool PollProcess(ProcessRunner& runner, std::vector<std::u16string>& lines, size_t maxChars = SIZE_MAX);
// The same with the output appended to `text` as it came: each line with
// its LF, a piece handed over before its line's end (HandsOverUnendedText,
// or a line longer than a reader holds) without one.
bool PollProcessText(ProcessRunner& runner, std::u16string& text, size_t maxChars = SIZE_MAX);
// Ends the child and everything it started (its process group). Output not
// taken yet is dropped, so a reader waiting to hand over a line can end.
void StopProcess(ProcessRunner& runner);
// Ends the child and its process group like StopProcess, but appends to
// `text` (as PollProcessText does) everything it printed before it ended:
// what the pipe still held when it was killed included.
void StopProcessText(ProcessRunner& runner, std::u16string& text);
bool IsProcessRunning(const ProcessRunner& runner);

}  // namespace vx
