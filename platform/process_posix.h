// Child processes whose standard streams the IDE holds: the compiler with
// its output on one pipe, the debug adapter with pipes on both ends.
// Arguments are passed to the program as they are, never through a shell.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/result.h"
#include "platform/process.h"

namespace vx {

struct ChildOptions {
  std::string program;  // a path, or a name looked up on PATH
  std::vector<std::string> arguments;
  std::string workingDir;     // "" keeps this process's
  bool pipeInput = false;     // else standard input is /dev/null
  bool joinStderr = true;     // else standard error is inherited
  bool ownProcessGroup = true;  // so that stopping it reaches its children too
  // Variables set on top of this process's environment (name, value).
  std::vector<std::pair<std::string, std::string>> environment;
};

// How a child ended.
struct ChildExit {
  bool signalled = false;
  int code = -1;    // the exit status, when not signalled
  int signal = 0;   // the signal that ended it, when signalled
};

// Starts the child; it ends when the thread that started it ends (parent
// death signal), so nothing it runs outlives the IDE. The failure text names
// the program and the system's error.
Result<ChildProcess, std::string> StartChild(const ChildOptions& options);
// Waits up to `timeoutMs` (negative: without limit) for the child to end and
// reaps it; true with `exit` filled when it has ended.
bool WaitChild(ChildProcess& child, int timeoutMs, ChildExit& exit);
// SIGKILL to the child, or to its whole process group. Through its hold, the
// group is still reached once the child has been reaped, while what it left
// in it runs; without one, only while the child is not reaped.
void KillChild(const ChildProcess& child, bool wholeGroup);
// Closes the child's hold, once nothing is to signal it any more.
void ReleaseChild(ChildProcess& child);
// From now on, what the children of this process start and leave behind
// (a command run in the background, whose shell has ended) is given to this
// process when its parent ends, rather than to init: it stays among this
// process's descendants, where KillChildTree still finds it.
void AdoptOrphans();
// SIGKILL to the child and to everything it started, reaped, with `exit`
// filled as WaitChild fills it. Every other descendant of this process
// counts as one it started: for a process that runs this one child alone
// (with AdoptOrphans called before it started).
void KillChildTree(ChildProcess& child, ChildExit& exit);
// Reads up to `size` bytes, waiting at most `timeoutMs`: the count read, 0 at
// the end of the stream, -1 on an error, -2 when nothing came in time.
long ReadWithTimeout(int fd, char* buffer, size_t size, int timeoutMs);
// Writes all bytes; false on an error (a closed pipe included).
bool WriteAllBytes(int fd, std::string_view bytes);
void CloseDescriptor(int& fd);
// "SIGSEGV (Segmentation fault)" and the like.
std::string SignalText(int signal);
// A hold on a process, taken while it is known to exist (a pidfd): what is
// signalled through it reaches that process or nothing, even once its id
// has been given to another. kNoHold where the system has none, so that the
// id is all there is; kProcessGone when no process has the id.
constexpr int kNoHold = -1;
constexpr int kProcessGone = -2;
int HoldProcess(int pid);
// SIGKILL to a held process (a debugged program, which this IDE did not
// start itself); with kNoHold, to the id; with kProcessGone, to none.
void KillHeldProcess(int hold, int pid);
// Closes a hold; `hold` is kNoHold after.
void ReleaseHold(int& hold);

// This process's environment with `extra` set on top, as "NAME=value"
// texts. Made before a fork: the child of a threaded process may call
// nothing that allocates (setenv does).
std::vector<std::string> MergedEnvironment(const std::vector<std::pair<std::string, std::string>>& extra);

}  // namespace vx
