// Files this process makes beside a build's output and would remove itself
// at the end: when an interrupt (Ctrl+C, a hang-up or a termination
// request) ends the process first, they are removed before it dies, so an
// interrupted build leaves only what a finished one would.
#pragma once

#include <signal.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vx {

// Every file whose name begins with the path's file name, in the path's
// folder, is removed when the process is interrupted, and so is the file
// "<stem>-<8 hex>.o.tmp" that clang writes an object "<stem>.o" under; the
// names must be this process's own (its id in them), as nothing else is
// asked. The first call installs the handlers for the interrupts not
// ignored; each handler removes the files and then ends the process as the
// signal's previous disposition would. Paths too long for the fixed table,
// or past its room, are not watched.
void RemoveOnInterrupt(const std::string& path);
// A folder this process made: after the files, it is removed on an
// interrupt when it is empty, the folders watched last going first.
void RemoveEmptyFolderOnInterrupt(const std::string& folder);

// While a step runs that first takes away the file at `output` (a link),
// `kept` is a second name of that file: an interrupt gives it its name
// back, once the step's processes have ended, unless the step has put a
// new file there by then. One at a time; ForgetPutBackOnInterrupt ends it.
void PutBackOnInterrupt(const std::string& kept, const std::string& output);
void ForgetPutBackOnInterrupt();

// A child this process started and will wait for (StartChild notes each
// one, its waits forget it). An interrupt sent to this process alone
// (`kill -INT`, a termination request to its id) would leave a clang job
// compiling on and writing its object after the build is gone: so the
// handler passes the signal on to every child still running and reaps
// them, killing one that outlives a short grace, before it removes the
// files. A terminal's Ctrl+C reaches them already; they are reaped alike.
// A pid that is no longer an unreaped child of this process is left
// alone, so a slot not yet forgotten never signals a stranger.
void NoteChildStarted(int pid);
void NoteChildEnded(int pid);
// Brackets one step that an interrupt must see whole or not at all: the
// start of a child up to its NoteChildStarted, or the making of a file or
// folder up to its RemoveOnInterrupt (and the making of a file named after
// one watched). An interrupt that came in between would otherwise leave
// that child compiling on, or that file behind: so the interrupts wait in
// the calling thread until the guard ends (a child gets `saved`, the mask
// from before, as its own), and a handler running in another thread
// meanwhile waits for the step to end. Once a handler has begun to stop the
// build, no other thread takes such a step: `refused` says so, and the
// caller makes nothing (WaitWhileInterruptStops, then try again, or give up).
struct InterruptGuard {
  InterruptGuard();
  ~InterruptGuard();
  InterruptGuard(const InterruptGuard&) = delete;
  InterruptGuard& operator=(const InterruptGuard&) = delete;
  sigset_t saved;
  bool refused = false;
};
// For a step refused: returns once the handler is done, which ends the
// process unless a host's own handler lets it go on.
void WaitWhileInterruptStops();
// Runs `step` (the making of a file or folder and its watch) under an
// InterruptGuard; while a handler stops the build, it waits for that first.
template <class Step>
auto AsOneInterruptStep(Step&& step) {
  for (;;) {
    InterruptGuard guard;
    if (!guard.refused) return step();
    WaitWhileInterruptStops();
  }
}
// Installs the handlers (RemoveOnInterrupt does on its first call) for a
// process that starts children before it has a file of its own to watch,
// as a build does that gives its units to parallel jobs.
void StopChildrenOnInterrupt();

// A limit on file sizes (`ulimit -f`) ends a process that writes past it
// (SIGXFSZ) with its file half written and nothing said. Called at the
// start of a program, this makes such a write fail instead ("too large"),
// so the caller's own error path says so and takes the partial file away;
// the tools it starts inherit that. A program it runs for the user gets
// the signal back as it was (FileSizeSignalTaken, ChildDefaults).
void FailWritesPastFileSizeLimit();
// Whether FailWritesPastFileSizeLimit took the signal from its default.
bool FileSizeSignalTaken();

// Whether an exit code as WaitChild gives it (128 + the signal's number)
// says that an interrupt key ended the program.
bool EndedByInterruptKey(int32_t code);
// Whether a shell leaves unsaid that this signal ended a program it ran:
// the interrupt keys' signals and a closed pipe's (`prog | head`).
bool SignalLeftUnsaid(int signal);

// While a program this process starts runs in the foreground, the
// interrupt keys (Ctrl+C, Ctrl+Backslash) are the program's to answer: the
// terminal sends them to both, and this process waits for the program to
// end (and says how it ended) rather than dying first and leaving it
// running. While one of these lives, SIGINT and SIGQUIT are ignored here;
// the dispositions before it come back when it ends. Made before the
// program starts, so that no key pressed as it starts ends this process;
// the program is started with ChildDefaults() (StartChild), so that it
// gets the keys as this process would have, unless this process was
// started to ignore them (a background job of a shell).
class InterruptsGoToChild {
 public:
  InterruptsGoToChild();
  ~InterruptsGoToChild();
  InterruptsGoToChild(const InterruptsGoToChild&) = delete;
  InterruptsGoToChild& operator=(const InterruptsGoToChild&) = delete;
  // The signals the program is to start at their defaults.
  std::vector<int> ChildDefaults() const;

 private:
  struct Saved;
  Saved* saved_;
};

}  // namespace vx
