// The one debug session of the IDE: its record, the session thread that
// launches the program under lldb-dap and follows the adapter's events, the
// commands by which the UI thread steers it, the breakpoint tables, the call
// stack and the variables read lazily while the program is stopped.
//
// Threads: the session thread writes the stop state and posts a status
// message; the UI thread reads the state after taking that message. The
// breakpoint tables, the frames and the variables table are also touched by
// both threads, so they are kept under `Tables` (a recursive lock, as the
// session's operations call each other).
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/channel.h"
#include "debugger/json.h"

namespace vx {

struct StackFrame {
  int32_t Id = 0;
  std::string Name;
  std::string Path;  // "" without a usable source file
  int64_t Line = 0;
  uint64_t Address = 0;
  std::string Module;  // file name of the library or program holding Address; "" when unknown
};

// A global of the program's module and the file (as LLDB names it) that declares it.
struct GlobalDeclaration {
  std::string name;
  std::string file;
};

struct VariableRow {
  std::string Name;
  std::string EvaluateName;
  std::string DisplayType;
  std::string Type;
  std::string Value;
  int32_t VariablesReference = 0;
  int32_t Kind = 0;  // 0 plain, 1 fixed-size array, 2 dynamic array, 3 string
  int32_t Dimensions = 0;
  int64_t LowerBounds[8] = {};
  int64_t UpperBounds[8] = {};
  int64_t ElementCount = 0;
  int32_t FrameId = 0;
  bool IsPointer = false;
  bool ChildrenRead = false;
  int32_t ChildRunStart = 0;
  int32_t ChildRunCount = 0;
};

// The debugged program as the adapter reports it (it starts the program,
// and reaps it: its id may soon be another's). It is signalled through
// Hold (HoldProcess), taken when the id is reported, given up when it exits.
struct DebuggeeInfo {
  int32_t ProcessId = 0;
  int Hold = -1;
};

constexpr int kMaxFrameCaches = 65;

struct DebugSession {
  std::string AdapterSetting;
  // A console program runs in a terminal the session opens (debugger/console.h),
  // its script in a folder below RunFolder.
  bool ConsoleProgram = false;
  std::string RunFolder;
  std::string ProgramPath;
  std::vector<std::u16string> Arguments;
  std::string WorkingFolder;
  std::vector<std::u16string> Environment;
  std::string ErrorText;
  std::atomic<bool> Active{false};
  std::atomic<bool> Running{false};
  std::atomic<bool> DisconnectRequested{false};
  std::thread SessionThread;
  std::atomic<bool> SessionThreadDone{true};
  // The session thread takes no more of the adapter's events (it may still
  // be shutting the adapter down): what the session reports is complete.
  std::atomic<bool> EventsOver{true};
  DebuggeeInfo Debuggee;
  std::mutex DebuggeeLock;  // Debuggee's Hold: the window kills through it too
  Channel<int64_t>* StatusChannel = nullptr;
  // Break asked for and not yet met by a stop. lldb-dap answers a pause
  // that comes before LLDB counts the program as running (just after a
  // resume) with success and drops it, so after a stop the pause waits for
  // the adapter's "continued"; until the first stop the adapter sends none,
  // and RunConfirmed stays true (Running is set only once the adapter has
  // let the program go). PauseSent: it has gone out for this press.
  std::atomic<bool> PauseRequested{false};
  std::atomic<bool> RunConfirmed{true};
  std::atomic<bool> PauseSent{false};
  std::atomic<int64_t> PauseAskedMs{0};
  // The stop shown is the runtime's, after the report of an error that ends
  // the program: all that is left is its exit.
  std::atomic<bool> AtErrorStop{false};
  std::atomic<bool> EndReported{false};
  // The adapter ended before it reported the program's end (it crashed, or
  // was killed): the program, no longer debugged, was ended with it, and
  // its exit code is not known.
  std::atomic<bool> AdapterLost{false};
  bool MainReached = false;
  // Some user breakpoint had a place in the program when it started; when
  // none had, the session stops where main begins, as without breakpoints.
  bool BreakpointsPlaced = false;
  bool StoppedAtEntry = false;
  // The session's function breakpoints (0 for none): on main (only without
  // user breakpoints), and on the runtime's call after the report of an
  // error that ends the program, so that it stops at the failing line with
  // its variables. The adapter's answer need not keep the order asked, so a
  // stop on either is told apart by the procedure it stopped in.
  int32_t MainBreakpointId = 0;
  int32_t ErrorBreakpointId = 0;
  int32_t ExitCode = 0;
  int32_t CurrentThread = 0;
  std::string ExceptionText;
  std::atomic<int32_t> StopGeneration{0};
  // A step asked for and not yet ended, and a step that a breakpoint, a
  // fault or Break stopped before it ended. LLDB keeps such a step pending
  // and ends it at the next resume, so Continue would stop where the step
  // would have ended instead of running on; the next resume drops it first.
  std::atomic<bool> StepInFlight{false};
  std::atomic<bool> StepLeftPending{false};
  // A Break that stopped in code that is not the program's shows the first
  // program frame below; this is the index on its thread of the frame just
  // above it (-1 when the stop shows the real top). A step from there steps
  // out to the shown frame, as the user sees it, instead of stepping the
  // hidden code.
  std::atomic<int32_t> HiddenFrameAbove{-1};
  // Set by such a Step or Step Over: once back in the shown line, the rest
  // of it is stepped over as well, so the stop is on the next line.
  std::atomic<bool> FinishLineAfterStepOut{false};
  // The step under way began on a line of the program (not in C code that
  // the session debugs as well): one that ends outside the program's lines
  // goes on out of them.
  std::atomic<bool> StepFromProgram{false};
  // LLDB reports a stop once for each thread that has a reason to be
  // stopped: two threads on one breakpoint give two reports of one stop.
  // The stop shows one of them; the others that stand at a breakpoint are
  // kept here and shown, one by one, by the Continues that follow, before
  // the program runs on (a Continue resumes every thread, which would
  // step them off their breakpoints unseen).
  std::vector<int32_t> BreakpointThreadsLeft;

  std::recursive_mutex Tables;
  std::vector<std::string> SourceFiles;
  std::vector<int32_t> BreakpointFiles, BreakpointLines;
  std::vector<int32_t> AdapterBreakpointIds, AdapterBreakpointFiles, AdapterBreakpointLines;
  int32_t CursorFile = 0, CursorLine = 0;
  bool RunToCursorPending = false;
  bool CursorBreakpointSet = false;
  std::vector<StackFrame> Frames;

  std::vector<VariableRow> Rows;
  std::vector<int32_t> ChildList;
  bool LocalsRead[kMaxFrameCaches] = {};
  int32_t LocalsStart[kMaxFrameCaches] = {};
  int32_t LocalsCount[kMaxFrameCaches] = {};
  bool GlobalsRead = false;
  int32_t GlobalsStart = 0, GlobalsCount = 0;
  // Per frame, the run of its own "globals" scope: the variables of the
  // frame's source file, which may declare a name another module's frame 0
  // also has. Read for watches of a frame in another file than frame 0's.
  bool FileGlobalsRead[kMaxFrameCaches] = {};
  int32_t FileGlobalsStart[kMaxFrameCaches] = {};
  int32_t FileGlobalsCount[kMaxFrameCaches] = {};
  int32_t ExtraGlobalsStart = 0, ExtraGlobalsCount = 0;
  std::vector<std::string> GlobalNames;  // further globals, listed once per session
  bool GlobalNamesListed = false;
  // Every global of the program's module with the file that declares it
  // (LLDB's listing, read with GlobalNames): the Globals view keeps only
  // those of the program's own sources and shows them as spelled there.
  std::vector<GlobalDeclaration> GlobalDeclarations;
  std::string LibraryFolder;

  // What the program wrote, as the adapter's output events carry it.
  std::vector<std::string> ProgramOutput;
  // A console program's runtime reports (an error that ended it) are also
  // written to this file, since its terminal closes with it; read when it
  // has exited into ErrorReport (under Tables), "" when none.
  std::string ErrorReportPath;
  std::string ErrorReport;
};

DebugSession& TheDebugSession();

// Status message kinds and stop kinds.
enum : int32_t { kStatusStopped = 1, kStatusEnded = 2, kStatusFailed = 3 };
enum : int32_t {
  kStopOther = 2, kStopBreakpoint = 3, kStopRunToCursor = 4, kStopPause = 5, kStopException = 6
};

// 0 started; -6 a session is active (or the last one's thread is still
// ending); -8 no thread.
int32_t StartDebugSession(const std::string& programPath, const std::vector<std::u16string>& arguments,
                          const std::string& workingFolder, const std::vector<std::u16string>& environment);
// The program's environment: this process's variables with the entries of
// `overrides` (NAME=value) set on top. Names compare with case here, so Path
// and PATH are two variables; entries without a name are ignored.
std::vector<std::string> MergeEnvironment(const std::vector<std::string>& current,
                                          const std::vector<std::u16string>& overrides);

int32_t DapStep(int32_t kind);
void DapPause();
void DapDisconnect();
void JoinDebugSession();
// Waits up to `ms` for the thread of an ended session to finish shutting
// its adapter down; true when no such thread runs any more.
bool AwaitEndedSession(int64_t ms);
int32_t SetRunToCursor(int32_t fileIndex, int32_t line);
bool DapEvaluate(const std::string& expression, int32_t frameId, JsonDocument& doc);
// Whether the program has code of the source file at `path` (the full path
// its debug information names): 1 yes, 0 no, -1 when that cannot be told
// (not stopped, or no answer). Asks the adapter; only while stopped.
int32_t ProgramHasLinesOf(const std::string& path);
int64_t EvaluateInteger(const std::string& expression, int32_t frameId, bool& success);
// A number as the language writes it: decimal, or &H, &O and &B prefixed.
int64_t ParseLanguageInteger(const std::string& text);

int32_t DapSourceIndex(const std::string& path);
int32_t DapAddBreakpoint(int32_t fileIndex, int32_t line);
int32_t DapRemoveBreakpoint(int32_t fileIndex, int32_t line);
void DapClearBreakpoints();
// Makes `lines` the file's breakpoints, as its markers now stand after an
// edit moved them; sent only when they differ. -1 for a line below 1 or an
// unknown file.
int32_t DapReplaceFileBreakpoints(int32_t fileIndex, const std::vector<int32_t>& lines);
// Sends the file's breakpoints; the number of them the adapter could place
// (a line without code, or a file no part of the program, has no place).
int32_t DapSetBreakpoints(int32_t fileIndex);
void DapStackTrace(int32_t threadId);
uint64_t HexAddressValue(const std::string& text);
bool DapPollStatus(int32_t& kind, int32_t& value);
void DapFinishSession();
// The user has a breakpoint at this file index and line.
bool HasUserBreakpoint(int32_t fileIndex, int64_t line);
// The frame's source is a file of the language (a program's own code), not
// the runtime's or a library's C.
bool IsProgramSourceFrame(const StackFrame& frame);

// Variables (valid until the program runs again).
int32_t AddVariableRow();
int32_t MakeVariableRow(const std::string& name, const std::string& value, const std::string& type,
                        const std::string& evaluateName, int32_t reference, int32_t frameId);
std::string FormatArrayBounds(const VariableRow& row);
// The indices of an array row's element at a position (0-based, the last
// dimension varying fastest); false when the bounds split no position.
bool ElementIndices(const VariableRow& row, int64_t position, int64_t (&index)[8]);
// Those indices as a subscript writes them ("5", "1, 2"); "" when none.
std::string ElementIndexText(const VariableRow& row, int64_t position);
// The type as the language names it: "zstring ptr", "double()".
std::string DisplayTypeOf(const std::string& typeText);
// A text's value as the language writes the literal: lldb's C spelling
// ("say \"hi\"", u"cd", "a\\b") becomes "say ""hi""", "cd", "a\b"; its
// other escapes stay. Anything that is no quoted text is returned as it is.
std::string LanguageTextValue(const std::string& value);
// With `fields` set the parent is a structure, and a field's expression is
// built from the parent's own (see the definition).
int32_t DapReadVariables(int32_t reference, int32_t frameId, const std::string& parentEvaluateName, int32_t& count,
                         bool fields = false);
void DapReadScopes(int32_t frameIndex, bool globals);
int32_t LocalCount(int32_t frameIndex);
int32_t LocalRow(int32_t frameIndex, int32_t position);
int32_t GlobalCount();
int32_t GlobalRow(int32_t position);
int32_t ChildCount(int32_t row);
int32_t ChildRow(int32_t row, int32_t position);
int32_t FindChildByName(int32_t row, const std::string& name);
int32_t ResolveWatch(const std::string& expression, int32_t frameIndex);
// The name without the type sigil it may be written with (Count% or
// Name$ is the variable Count or Name): the debugger lists names bare.
std::string WithoutTypeSigil(std::string name);
// Whether the program declares a global of this name (letter case
// ignored) in the file of that name and in no other file.
bool GlobalDeclaredOnlyIn(const std::string& name, const std::string& fileName);
// A copy of the row, or a default row when the index is out of range (`found` false).
VariableRow RowAt(int32_t row, bool* found = nullptr);
bool RowHasChildren(int32_t row);
// Appends the lower-cased name of every file below `folder`, each followed by "|".
void ListLibraryFiles(const std::string& folder, std::string& text);
// The further globals' names from LLDB's `target variable` listing: those
// declared in the program's own file, not in a file of the package folder
// (the caller checks those through `source info`).
std::vector<GlobalDeclaration> ParseTargetVariables(const std::string& listing, const std::string& programFile);

}  // namespace vx
