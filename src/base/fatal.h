// The compiler's two stops that do not go through the diagnostic catalogue:
// exhausted memory and an impossible target value. In the `vexa` command they
// end the process with status 4. A run inside a host process (the IDE's scan)
// must not take the host down, so there they abort only that run: the stop
// unwinds to `CompilerMain`, which turns it into the run's failure.
#pragma once

#include <string>

namespace vexa {

// Thrown by `FatalStop` when the current thread runs a hosted compilation.
// It never leaves the compiler: `CompilerMain` catches it.
struct CompilerStop {
  int status;
  std::string message;
};

// Whether fatal stops on this thread unwind instead of ending the process.
// `CompilerMain` sets it for in-process runs and restores it afterwards.
bool FatalStopsUnwind();
void SetFatalStopsUnwind(bool on);

// Writes `line` (which ends with a line feed) to standard output, or to
// standard error when `toStderr`, then ends the process with `status`, or
// unwinds with a `CompilerStop` on a hosted thread.
[[noreturn]] void FatalStop(int status, const std::string& line, bool toStderr);

}  // namespace vexa
