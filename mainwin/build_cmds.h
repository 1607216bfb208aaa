// The main window's build, run and debug commands: they check what can be
// built, hand the build to the build runner and show its results, run the
// built program, and drive the debug session from a 30 ms timer.
#pragma once

#include <cstdint>
#include <string>

#include "core/buildrun/runner.h"

namespace vx {

struct MainWindow;
struct EditBuffer;

// The window's build runner (held through MainWindow::BuildProcess).
struct BuildProcessState {
  BuildRunner runner;
};

// The compiler in force: [compiler] vexa, else vexa on the PATH, else beside the IDE.
std::string CompilerPath(const MainWindow& window);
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
void GoToDiagnostic(MainWindow& window, int32_t index);
void GoToNextDiagnostic(MainWindow& window, bool forward);
void RunProgram(MainWindow& window, const std::u16string& program);
// The Run command: the last program, else the one the active file builds to.
void RunLastProgram(MainWindow& window);
// Ends a running compiler and debug session when the window closes.
void StopBuildAndDebug(MainWindow& window);

// Sets the callbacks of the output pane's debugger panel and the editors' dwell hook.
void ConnectDebugPanel(MainWindow& window);
// The panel's breakpoint rows from the editors' markers.
void RefreshBreakpointList(MainWindow& window);
void StartDebugging(MainWindow& window, const std::u16string& program);
void PollDebugger(MainWindow& window);
// Commands 115 to 121.
void DebugCommand(MainWindow& window, int32_t id);
// `line` is 0-based.
void ToggleBreakpoint(MainWindow& window, EditBuffer* buffer, int64_t line);
void DeleteAllBreakpoints(MainWindow& window);
int32_t BreakpointCount(const MainWindow& window);
// -1 removes every breakpoint, n >= 0 the breakpoint of the panel's row n.
void RunDebugPanelAction(MainWindow& window, int32_t action);
// Shows the output pane on its Debug tab.
void ShowDebugTab(MainWindow& window);
// The editor's dwell start (show true) and end: a variable's value as a tip while stopped.
void ShowValueTip(MainWindow& window, EditBuffer* buffer, int64_t position, bool show);
bool IsDebugging(const MainWindow& window);
bool IsDebuggerStopped(const MainWindow& window);

}  // namespace vx
