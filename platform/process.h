// Child processes the caller waits for: started from an argument vector
// (never through a shell), reaped for their exit code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vx {

// A started child process. Only the IDE's piped children (process_posix.h)
// use the process group and the pipe ends; the others leave them at -1.
struct ChildProcess {
  int pid = -1;       // -1 when none, or once it has been reaped
  int group = -1;     // its process group, when it has one of its own
  int inputFd = -1;   // write end of the child's standard input, when piped
  int outputFd = -1;  // read end of the child's standard output
  // A hold on the child (HoldProcess) that outlives its reaping, until
  // ReleaseChild: what is signalled through it is never a process that took
  // its id since.
  int hold = -1;
};

// How the child's output streams go.
enum class ChildOutput {
  Inherit,  // the parent's own streams
  Discard,  // the null device
};

// Starts arguments[0] (a path, or a name found on PATH) with the rest as its
// arguments. False, with the system's reason, when it could not be executed.
// The signals in `defaultSignals` start at their default dispositions in
// the child, whatever this process does with them (it may be ignoring them
// while it waits: InterruptsGoToChild).
bool StartChild(const std::vector<std::string>& arguments, ChildOutput output, ChildProcess& child,
                std::string* failure = nullptr, const std::vector<int>& defaultSignals = {});
// Waits for the child and releases it: its exit status, 128 + the signal
// number when a signal ended it, -1 for no child or when the status cannot
// be read.
int32_t WaitChild(ChildProcess& child);
// StartChild then WaitChild; -1 when it could not start.
int32_t RunChild(const std::vector<std::string>& arguments, ChildOutput output = ChildOutput::Inherit,
                 std::string* failure = nullptr);
// Whether a file is an executable regular file.
bool IsExecutableFile(const std::string& path);
// Creates `path` only when no file has that name yet (an exclusive create),
// empty and readable by the user; false when it exists or cannot be made,
// with the system's error number in `error` when asked for.
bool CreateFileExclusive(const std::string& path, int* error = nullptr);

}  // namespace vx

namespace vx {

// Waits at most `milliseconds` for the child; on a timeout the child is
// killed, reaped, and `timedOut` set. The exit code as WaitChild gives it.
int32_t WaitChildFor(ChildProcess& child, int64_t milliseconds, bool& timedOut);

}  // namespace vx
