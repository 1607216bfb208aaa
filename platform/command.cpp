/*
 * Runs a child process, gathers its output until that ends or the time is up, then reaps the child
 * and reports how it went.
 */
#include "platform/command.h"

#include "platform/os.h"
#include "platform/process_posix.h"

namespace vx {

CommandOutput RunCommandCaptured(const std::string& program, const std::vector<std::string>& arguments,
                                 int timeoutMs) {
  CommandOutput r;
  ChildOptions o;
  o.program = program;
  o.arguments = arguments;
  auto started = StartChild(o);
  if (!started) {
    r.failure = started.Failure();
    return r;
  }
  ChildProcess child = started.Value();
  const int64_t deadline = MonotonicMs() + timeoutMs;
  char buf[4096];
  for (;;) {
    // Worked out again on each pass, so a tool that keeps printing can't stretch the limit.
    const int64_t left = deadline - MonotonicMs();
    if (left <= 0) {
      r.timedOut = true;
      break;
    }
    const long n = ReadWithTimeout(child.outputFd, buf, sizeof buf, static_cast<int>(left));
    if (n > 0) {
      r.output.append(buf, static_cast<size_t>(n));
      continue;
    }
    if (n == -2) continue;
    break;
  }
  CloseDescriptor(child.outputFd);
  if (r.timedOut) KillChild(child, true);
  ChildExit exit;
  // After a normal end of output the wait has its own limit of 5000, whatever is left of
  // timeoutMs, so a call may outlast timeoutMs.
  if (!WaitChild(child, r.timedOut ? -1 : 5000, exit)) {
    // It closed its output but does not end: it is not finished in time either.
    r.timedOut = true;
    KillChild(child, true);
    WaitChild(child, -1, exit);
  }
  ReleaseChild(child);
  if (!exit.signalled && !r.timedOut) r.exitCode = exit.code;
  return r;
}

}  // namespace vx
