// The main window's build, run and debug commands: they check what can be
// built, hand the build to the build runner and show its results, run the
// built program, and drive the debug session from a 30 ms timer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/buildrun/runner.h"
#include "mainwin/breakpoints.h"
#include "mainwin/window_state.h"

namespace vx {

struct MainWindow;
struct EditBuffer;

// A GUI program the window started itself: it has no terminal, so what it
// prints is read into the Log tab until it ends.
struct ProgramRun {
  ProcessRunner process;
  std::u16string path;  // the program started, as RunProgram was given it
  std::u16string name;  // the program's file name, for the line that tells its end
  bool printed = false;  // some output of it has been shown
  std::u16string held;  // printed while a build writes the Log; shown after it
};

// The window's build runner and the programs it runs (held through
// MainWindow::BuildProcess).
struct BuildProcessState {
  BuildRunner runner;
  std::vector<std::unique_ptr<ProgramRun>> runs;  // still running or not yet polled to their end
  int32_t runTimer = 0;  // polls `runs`; 0 when none is armed
};

bool IsBuildRunning(const MainWindow& window);
// True when a compiler is known; otherwise tells the user once and lets them
// choose one, which is kept in settings.toml.
bool EnsureCompiler(MainWindow& window);
// Arms the one check of EnsureCompiler, 1 ms after the event loop starts.
void CheckCompilerOnce(MainWindow& window);
// then: 0 nothing, 1 run, 2 debug after a successful build.
bool StartBuild(MainWindow& window, int then, bool rebuild);
void PollBuild(MainWindow& window);
void ClearBuildResults(MainWindow& window);
// Marks the last build's errors and warnings in a buffer of their file: all
// open ones when the build ends, a file opened later as it opens.
void MarkBuildDiagnostics(MainWindow& window, EditBuffer& buffer);
void GoToDiagnostic(MainWindow& window, int32_t index);
void GoToNextDiagnostic(MainWindow& window, bool forward);
// Starts the program: a console program in a terminal, a GUI program on its
// own with its output shown in the Log tab (when the window's spawn hook is
// the default; a replaced hook is handed every start).
void RunProgram(MainWindow& window, const std::u16string& program);
// Takes the output of the running GUI programs into the Log tab and notes
// the end of each; the window's 40 ms run timer calls it.
void PollProgramRuns(MainWindow& window);
// The Run command: the last program, else the one the active file builds to.
void RunLastProgram(MainWindow& window);
// Ends a running compiler, the programs it runs and a debug session when
// the window closes.
void StopBuildAndDebug(MainWindow& window);

// Sets the callbacks of the output pane's debugger panel and the editors' dwell hook.
void ConnectDebugPanel(MainWindow& window);
// Asked while the last session's adapter still shuts down, the start waits
// for it (the status bar says so) and then goes ahead.
void StartDebugging(MainWindow& window, const std::u16string& program);
// Drops a start that waits for the last session to end.
void EndStartWait(MainWindow& window);
void PollDebugger(MainWindow& window);
// Commands 115 to 121.
void DebugCommand(MainWindow& window, int32_t id);
// The buffer Run to Cursor runs to: the active one when it is a named vexa
// source in an editor (a line the program can reach); none otherwise.
EditBuffer* RunToCursorBuffer(const MainWindow& window);
// -1 removes every breakpoint, n >= 0 the breakpoint of the panel's row n.
void RunDebugPanelAction(MainWindow& window, int32_t action);
// Shows the output pane on its Debug tab.
void ShowDebugTab(MainWindow& window);
// The editor's dwell start (show true) and end: a variable's value as a tip while stopped.
void ShowValueTip(MainWindow& window, EditBuffer* buffer, int64_t position, bool show);
bool IsDebugging(const MainWindow& window);
bool IsDebuggerStopped(const MainWindow& window);

}  // namespace vx
