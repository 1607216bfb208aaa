// Files this process makes beside a build's output and would remove itself
// at the end: when an interrupt (Ctrl+C, a hang-up or a termination
// request) ends the process first, they are removed before it dies, so an
// interrupted build leaves only what a finished one would.
#pragma once

#include <string>

namespace vx {

// Every file whose name begins with the path's file name, in the path's
// folder, is removed when the process is interrupted; the names must be
// this process's own (its id in them), as nothing else is asked. The first
// call installs the handlers for the interrupts not ignored; each handler
// removes the files and then ends the process as the signal's previous
// disposition would. Paths too long for the fixed table, or past its room,
// are not watched.
void RemoveOnInterrupt(const std::string& path);
// A folder this process made: after the files, it is removed on an
// interrupt when it is empty, the folders watched last going first.
void RemoveEmptyFolderOnInterrupt(const std::string& folder);

// While a program this process started runs in the foreground, the
// interrupt keys (Ctrl+C, Ctrl+Backslash) are the program's to answer: the
// terminal sends them to both, and this process waits for the program to
// end (and says how it ended) rather than dying first and leaving it
// running. While one of these lives, SIGINT and SIGQUIT are ignored here;
// the dispositions before it come back when it ends. Made after the program
// has started, so that the program keeps those this process was started
// with.
class InterruptsGoToChild {
 public:
  InterruptsGoToChild();
  ~InterruptsGoToChild();
  InterruptsGoToChild(const InterruptsGoToChild&) = delete;
  InterruptsGoToChild& operator=(const InterruptsGoToChild&) = delete;

 private:
  struct Saved;
  Saved* saved_;
};

}  // namespace vx
