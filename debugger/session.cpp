#include "debugger/session.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>

#include "base/text.h"
#include "core/project/project.h"
#include "debugger/console.h"
#include "debugger/dap.h"
#include "debugger/target_check.h"
#include "platform/fs.h"
#include "platform/host.h"
#include "platform/os.h"
#include "platform/path.h"
#include "platform/process_posix.h"

extern char** environ;

namespace vx {
namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// The runtime calls this after it has reported an error that ends the
// program (runtime/README.md): the session's breakpoint on it stops there.
constexpr const char* kErrorReportedFunction = "vxh_ErrorReported";

std::string LowerAscii(std::string t) {
  for (auto& c : t)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return t;
}

void Post(int32_t kind, int32_t value) {
  DebugSession& s = TheDebugSession();
  if (s.StatusChannel)
    s.StatusChannel->TrySend((static_cast<int64_t>(kind) << 32) | static_cast<uint32_t>(value));
}

void ResetStopCaches(DebugSession& s) {
  Lock lock(s.Tables);
  s.Rows.clear();
  s.ChildList.clear();
  s.GlobalsRead = false;
  s.GlobalsStart = s.GlobalsCount = 0;
  s.ExtraGlobalsStart = s.ExtraGlobalsCount = 0;
  std::fill(std::begin(s.LocalsRead), std::end(s.LocalsRead), false);
  std::fill(std::begin(s.LocalsStart), std::end(s.LocalsStart), 0);
  std::fill(std::begin(s.LocalsCount), std::end(s.LocalsCount), 0);
  std::fill(std::begin(s.FileGlobalsRead), std::end(s.FileGlobalsRead), false);
  std::fill(std::begin(s.FileGlobalsStart), std::end(s.FileGlobalsStart), 0);
  std::fill(std::begin(s.FileGlobalsCount), std::end(s.FileGlobalsCount), 0);
}

// Runs one of LLDB's own commands through the adapter's console; what it
// printed ("" when the adapter did not answer).
std::string LldbText(const std::string& command, int timeoutMs) {
  JsonDocument doc;
  if (!DapRequest("evaluate", "{\"expression\":" + JsonQuote("`" + command) + ",\"context\":\"repl\"}", doc, timeoutMs))
    return {};
  return JsonMemberText(doc, JsonMember(doc, 0, "body"), "result");
}

// Runs LLDB's own commands through the adapter's console, in order.
void RunLldbCommands(std::initializer_list<std::string> commands, int timeoutMs) {
  for (const std::string& command : commands) LldbText(command, timeoutMs);
}

// Drops the steps LLDB still holds for the stopped thread (every plan above
// its base one). LLDB's commands act on its selected thread, which an
// evaluation's frame does not set, so the current thread is selected first.
void DropPendingStep(DebugSession& s) {
  RunLldbCommands({"thread select -t " + std::to_string(s.CurrentThread), "thread plan discard 1"}, 5000);
}

// The program's id, as the adapter reports it while the program exists.
void NoteDebuggee(DebugSession& s, int32_t pid) {
  std::lock_guard lock(s.DebuggeeLock);
  ReleaseHold(s.Debuggee.Hold);
  s.Debuggee.ProcessId = pid;
  s.Debuggee.Hold = HoldProcess(pid);
}

void KillDebuggee(DebugSession& s) {
  std::lock_guard lock(s.DebuggeeLock);
  KillHeldProcess(s.Debuggee.Hold, s.Debuggee.ProcessId);
}

// The program has ended: nothing that has its id is signalled any more.
void ForgetDebuggee(DebugSession& s) {
  std::lock_guard lock(s.DebuggeeLock);
  ReleaseHold(s.Debuggee.Hold);
  s.Debuggee.Hold = kProcessGone;
}

void FailSession(const std::string& text) {
  DebugSession& s = TheDebugSession();
  // Stop Debugging during the launch ends the adapter's part in it (the
  // adapter goes with its disconnect): what fails after that is the stop
  // the user asked for, not a program the debugger could not start.
  if (s.DisconnectRequested) {
    KillDebuggee(s);
    DapFinishSession();
    return;
  }
  s.ErrorText = text;
  s.Active = false;
  s.Running = false;
  Post(kStatusFailed, 0);
}

std::string JsonList(const std::vector<std::string>& items) {
  std::string r = "[";
  for (size_t i = 0; i < items.size(); ++i) r += (i ? "," : "") + JsonQuote(items[i]);
  return r + "]";
}

// The LLDB commands that show the language's types in its own terms, and
// make Step Into step over the runtime library's procedures (their names
// start with vx_, vxh_, vxa_, vxart_): the runtime is built with line tables, and
// its C sources are not the program the user steps through.
//
// LLDB is kept from looking for the system libraries' separate debug files
// (/usr/lib/debug): reading the C library's and the loader's costs about a
// second before the first stop and the first globals listing, and shows
// nothing of the program, which must carry its own debug information to be
// started at all.
std::string InitCommandsJson() {
  const char* commands[] = {
      "settings set symbols.enable-external-lookup false",
      "settings set target.process.thread.step-avoid-regexp ^(std::|vxh?_|vxa_|vxart_)",
      "settings set target.process.thread.step-in-avoid-nodebug true",
      "type format add -f u -p ubyte",
      "type format add -f d -p byte",
      "type summary add -s \"${var.data%s}\" string",
      "type summary add -s \"${var.data%s}\" ustring",
      "type summary add -s \"${var%s}\" -x \"^zstring \\* [0-9]+$\"",
      "type summary add -s \"${var%S}\" -x \"^wstring \\* [0-9]+$\"",
  };
  return JsonList(std::vector<std::string>(std::begin(commands), std::end(commands)));
}

std::string LaunchArguments(const DebugSession& s, const DebugConsole& console) {
  std::string cwd = s.WorkingFolder;
  if (cwd.empty()) {
    const size_t slash = s.ProgramPath.find_last_of("/\\");
    cwd = slash == std::string::npos ? CurrentDirectory() : s.ProgramPath.substr(0, slash + 1);
  }
  std::string args = "[";
  for (size_t i = 0; i < s.Arguments.size(); ++i) args += (i ? "," : "") + JsonQuote(U8(s.Arguments[i]));
  args += "]";
  std::string json = "{\"program\":" + JsonQuote(s.ProgramPath) + ",\"args\":" + args + ",\"cwd\":" + JsonQuote(cwd);
  // The terminal's TERM comes first, so that the user's own variables win.
  std::vector<std::u16string> overrides;
  if (!console.Term.empty()) overrides.push_back(u"TERM=" + U16(console.Term));
  if (!s.ErrorReportPath.empty()) overrides.push_back(u"VXRT_REPORT_FILE=" + U16(s.ErrorReportPath));
  overrides.insert(overrides.end(), s.Environment.begin(), s.Environment.end());
  if (!overrides.empty()) {
    std::vector<std::string> current;
    for (char** e = environ; e && *e; ++e) current.emplace_back(*e);
    json += ",\"env\":" + JsonList(MergeEnvironment(current, overrides));
  }
  json += ",\"stopOnEntry\":false,\"initCommands\":" + InitCommandsJson();
  // The console's device (checked to be a plain path below /dev/) becomes
  // the program's three standard streams; the target exists by the time
  // these run, and LLDB takes them into its launch.
  // A program without a terminal reads an empty input, as it does when it
  // runs without the debugger: LLDB would give it a terminal of its own that
  // nobody types into, and its first INPUT would wait for ever. Its output
  // still reaches the adapter.
  const std::vector<std::string> streams =
      console.Device.empty() ? std::vector<std::string>{"settings set target.input-path /dev/null"}
                             : std::vector<std::string>{"settings set target.input-path " + console.Device,
                                                        "settings set target.output-path " + console.Device,
                                                        "settings set target.error-path " + console.Device};
  json += ",\"preRunCommands\":" + JsonList(streams);
  return json + "}";
}

// An adapter's request among the events; true when it was one.
// None is asked for (the console is the IDE's own), so each is refused.
bool HandleAdapterRequest(JsonDocument& doc) {
  if (JsonMemberText(doc, 0, "type") != "request") return false;
  DapSendResponse(static_cast<int32_t>(RoundJsonNumber(JsonMemberNumber(doc, 0, "seq"))),
                  JsonMemberText(doc, 0, "command"), false, "");
  return true;
}

bool ContainsId(JsonDocument& doc, int32_t ids, int32_t id) {
  for (int32_t i = 0, n = JsonCount(doc, ids); i < n; ++i)
    if (RoundJsonNumber(JsonNumber(doc, JsonItem(doc, ids, i))) == id) return true;
  return false;
}

// The runtime's report of the error a stop on ErrorBreakpointId follows,
// without the "file:line: " it starts with (the place is the stop's own):
// "runtime error 6 (...)" or "MAIN: assertion failed: n > 2"; "" when the
// program has no report file (a program without a terminal, whose report
// is in its output).
std::string ReportedErrorText(const DebugSession& s) {
  if (s.ErrorReportPath.empty()) return "";
  auto text = ReadRegularFile(s.ErrorReportPath, 64 * 1024);
  if (!text) return "";
  std::string line;
  for (size_t at = 0; at < text.Value().size();) {
    size_t end = text.Value().find('\n', at);
    if (end == std::string::npos) end = text.Value().size();
    std::string piece = text.Value().substr(at, end - at);
    if (!piece.empty() && piece.back() == '\r') piece.pop_back();
    if (!piece.empty()) line = piece;  // the last report is this error's
    at = end + 1;
  }
  for (size_t colon = line.find(':'); colon != std::string::npos; colon = line.find(':', colon + 1)) {
    size_t digits = colon + 1;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
    if (digits > colon + 1 && line.compare(digits, 2, ": ") == 0) return line.substr(digits + 2);
  }
  return line;
}

// The stop is ready for the window: the run-to-cursor breakpoint, which
// lives for one stop, goes, and the views drop what they read before.
void PostStop(DebugSession& s, int32_t kind) {
  bool resend = false;
  {
    Lock lock(s.Tables);
    if (s.CursorBreakpointSet) {
      s.CursorBreakpointSet = false;
      resend = true;
    }
  }
  if (resend) DapSetBreakpoints(s.CursorFile);
  ++s.StopGeneration;
  ResetStopCaches(s);
  s.Running = false;
  Post(kStatusStopped, kind);
}

bool StandsAtUserBreakpoint(DebugSession& s, int32_t thread);

// Instead of resuming every thread, shows the next thread the last stop
// found at a breakpoint of the user's, and still there (the user may have
// taken it away since), as a stop of its own; false when there is none.
bool ShowBreakpointThreadLeft(DebugSession& s) {
  for (;;) {
    int32_t thread;
    {
      Lock lock(s.Tables);
      if (s.BreakpointThreadsLeft.empty()) return false;
      thread = s.BreakpointThreadsLeft.front();
      s.BreakpointThreadsLeft.erase(s.BreakpointThreadsLeft.begin());
    }
    if (!StandsAtUserBreakpoint(s, thread)) continue;
    s.StepInFlight = false;
    s.StepFromProgram = false;
    s.FinishLineAfterStepOut = false;
    s.HiddenFrameAbove = -1;
    s.StoppedAtEntry = false;
    s.ExceptionText.clear();
    s.CurrentThread = thread;
    PostStop(s, kStopBreakpoint);
    return true;
  }
}

// A step from the program's lines that ended outside them: a thread's
// procedure, or one the runtime calls back, stepped past its end returns
// into the runtime's C lines, which are not what the user steps through. The step
// goes on out to the program's line below, as it does from a hidden frame
// (finishing that line), or, with no line of the program below (a thread
// that has ended its procedure), the program runs on. True when it goes on;
// the thread's frames are read either way.
bool StepOnOutOfTheRuntime(DebugSession& s, int32_t thread) {
  DapStackTrace(thread);
  int32_t below = -1;
  {
    Lock lock(s.Tables);
    if (s.Frames.empty() || IsProgramSourceFrame(s.Frames[0])) return false;
    auto it = std::find_if(s.Frames.begin(), s.Frames.end(), IsProgramSourceFrame);
    if (it != s.Frames.end()) below = static_cast<int32_t>(it - s.Frames.begin());
  }
  JsonDocument r;
  if (below < 0) {
    s.StepInFlight = false;
    if (!ShowBreakpointThreadLeft(s))
      DapRequest("continue", "{\"threadId\":" + std::to_string(thread) + "}", r, 10000);
    return true;
  }
  s.FinishLineAfterStepOut = true;
  RunLldbCommands(
      {"thread select -t " + std::to_string(thread), "frame select " + std::to_string(below - 1), "thread step-out"},
      10000);
  return true;
}

void HandleStop(JsonDocument& doc, int32_t body) {
  DebugSession& s = TheDebugSession();
  // Stop Debugging came before the program existed (the disconnect had
  // nothing to end): it ends now, and its exit ends the session.
  if (s.DisconnectRequested) {
    KillDebuggee(s);
    return;
  }
  const std::string reason = JsonMemberText(doc, body, "reason");
  const std::string d = LowerAscii(JsonMemberText(doc, body, "description"));
  const int32_t thread = static_cast<int32_t>(RoundJsonNumber(JsonMemberNumber(doc, body, "threadId")));
  const int32_t hits = JsonMember(doc, body, "hitBreakpointIds");
  if (s.FinishLineAfterStepOut.exchange(false) && reason == "step") {
    JsonDocument r;
    DapRequest("next", "{\"threadId\":" + std::to_string(thread) + ",\"granularity\":\"line\"}", r, 10000);
    return;
  }
  s.ExceptionText.clear();
  s.StoppedAtEntry = false;
  s.HiddenFrameAbove = -1;
  int32_t kind = 0;
  bool entryLike = false;
  bool errorStop = false, framesRead = false;
  if (reason == "exception" && s.PauseRequested && d.find("sigstop") != std::string::npos) {
    s.PauseRequested = false;
    kind = kStopPause;
  } else if (reason == "exception" && d.find("0x80000003") != std::string::npos) {
    if (!s.PauseRequested) {
      JsonDocument r;
      DapRequest("continue", "{\"threadId\":" + std::to_string(thread) + "}", r, 10000);
      return;
    }
    s.PauseRequested = false;
    kind = kStopPause;
  } else if (reason == "breakpoint" || reason == "function breakpoint") {
    const bool functionHit = (s.MainBreakpointId != 0 && ContainsId(doc, hits, s.MainBreakpointId)) ||
                             (s.ErrorBreakpointId != 0 && ContainsId(doc, hits, s.ErrorBreakpointId));
    if (functionHit) {
      DapStackTrace(thread);
      framesRead = true;
      Lock lock(s.Tables);
      errorStop = !s.Frames.empty() && s.Frames[0].Name == kErrorReportedFunction;
    }
    if (errorStop) {
      s.ExceptionText = ReportedErrorText(s);
      kind = kStopException;
    } else if (!s.MainReached && functionHit) {
      s.MainReached = true;
      s.StoppedAtEntry = true;
      entryLike = true;
    } else {
      kind = kStopBreakpoint;
      Lock lock(s.Tables);
      if (s.CursorBreakpointSet)
        for (size_t i = 0; i < s.AdapterBreakpointIds.size(); ++i)
          if (s.AdapterBreakpointFiles[i] == s.CursorFile && s.AdapterBreakpointLines[i] == s.CursorLine &&
              ContainsId(doc, hits, s.AdapterBreakpointIds[i]))
            kind = kStopRunToCursor;
    }
  } else if (reason == "pause" || (reason == "step" && s.PauseRequested && !s.StepInFlight)) {
    // A step stop that no step asked for is Break's: it came while LLDB
    // stepped the thread off a breakpoint to resume it.
    s.PauseRequested = false;
    kind = kStopPause;
  } else if (reason == "exception") {
    s.ExceptionText = JsonMemberText(doc, body, "description");
    kind = kStopException;
  } else {
    entryLike = true;
  }
  // Only a stop whose reason is the step itself ends it; a step that ends
  // on a breakpoint's line is reported as the breakpoint, and dropping an
  // ended step at the next resume does no harm.
  if (reason == "step" && s.StepFromProgram.exchange(false)) {
    if (StepOnOutOfTheRuntime(s, thread)) return;
    framesRead = true;
  }
  if (s.StepInFlight.exchange(false) && reason != "step") s.StepLeftPending = true;
  s.CurrentThread = thread;
  if (!framesRead) DapStackTrace(thread);
  if (entryLike) {
    kind = kStopOther;
    Lock lock(s.Tables);
    if (s.MainReached && !s.Frames.empty() && !s.Frames[0].Path.empty() &&
        HasUserBreakpoint(DapSourceIndex(s.Frames[0].Path), s.Frames[0].Line)) {
      kind = kStopBreakpoint;
      s.StoppedAtEntry = false;
    }
  } else {
    s.StoppedAtEntry = false;
    bool noSource;
    {
      Lock lock(s.Tables);
      noSource = s.Frames.empty() || !IsProgramSourceFrame(s.Frames[0]);
    }
    // An error stop is in the runtime's code, called from the failing
    // line, and so is a fault the runtime raises for the line (a division
    // by zero raises SIGFPE from the runtime, not at the division): the
    // stop shows that line, and a step goes on from there.
    if (kind == kStopException && noSource) {
      Lock lock(s.Tables);
      auto it = std::find_if(s.Frames.begin(), s.Frames.end(), IsProgramSourceFrame);
      if (it != s.Frames.end()) {
        s.HiddenFrameAbove = static_cast<int32_t>(it - s.Frames.begin()) - 1;
        s.Frames.erase(s.Frames.begin(), it);
      }
    }
    if (kind == kStopPause && noSource) {
      JsonDocument t;
      if (DapRequest("threads", "", t, 10000)) {
        const int32_t list = JsonMember(t, JsonMember(t, 0, "body"), "threads");
        for (int32_t i = 0, n = JsonCount(t, list); i < n; ++i) {
          const int32_t id = static_cast<int32_t>(RoundJsonNumber(JsonMemberNumber(t, JsonItem(t, list, i), "id")));
          DapStackTrace(id);
          Lock lock(s.Tables);
          auto it = std::find_if(s.Frames.begin(), s.Frames.end(), IsProgramSourceFrame);
          if (it != s.Frames.end()) {
            s.HiddenFrameAbove = static_cast<int32_t>(it - s.Frames.begin()) - 1;
            s.Frames.erase(s.Frames.begin(), it);
            s.CurrentThread = id;
            break;
          }
        }
      }
    }
  }
  s.AtErrorStop = errorStop;
  PostStop(s, kind);
}

// The program has ended: what its runtime reported went to the terminal,
// which is about to close, and to the report file.
void TakeErrorReport(DebugSession& s) {
  if (s.ErrorReportPath.empty()) return;
  auto text = ReadRegularFile(s.ErrorReportPath, 64 * 1024);
  if (!text || text.Value().empty()) return;
  Lock lock(s.Tables);
  s.ErrorReport = text.Value();
}

// Sends this run's one pause: Break on the UI thread and the adapter's
// "continued" on the session thread may both ask for it.
void SendPause(DebugSession& s) {
  if (s.PauseSent.exchange(true)) return;
  JsonDocument doc;
  DapRequest("pause", "{\"threadId\":" + std::to_string(s.CurrentThread) + "}", doc, 3000);
}

// How long a Break waits for the adapter to report the resume before the
// pause goes out anyway (an adapter need not report resumes it was asked for).
constexpr int64_t kUnconfirmedRunMs = 2000;

// The thread a "stopped" report is about; 0 when it is not one.
int32_t StoppedThread(const std::string& text) {
  JsonDocument doc;
  if (!ParseJsonDocument(doc, text) || JsonMemberText(doc, 0, "event") != "stopped") return 0;
  return static_cast<int32_t>(RoundJsonNumber(JsonMemberNumber(doc, JsonMember(doc, 0, "body"), "threadId")));
}

// The thread stands on a line with a breakpoint of the user's. (Its frames
// replace the session's: a stop shown reads its own.)
bool StandsAtUserBreakpoint(DebugSession& s, int32_t thread) {
  DapStackTrace(thread);
  std::string path;
  int64_t line = 0;
  {
    Lock lock(s.Tables);
    if (s.Frames.empty() || s.Frames[0].Path.empty()) return false;
    path = s.Frames[0].Path;
    line = s.Frames[0].Line;
  }
  return HasUserBreakpoint(DapSourceIndex(path), line);
}

// The report of a stop to handle, out of `first` and the reports of the
// same stop that follow it (one per thread with a reason to be stopped).
// Those reports are sent together, so once a request made after the first
// is answered they are in: they are taken from the events, and any other
// event that came among them is kept in `held` for the loop. A step's own
// thread is the one shown; otherwise the first report is. The other
// threads standing at a breakpoint of the user's (LLDB may report one that
// ran into it while another thread stepped as a bare SIGTRAP) are kept for
// the Continues that follow.
std::string OneReportOfTheStop(std::string first, std::deque<std::string>& held) {
  DebugSession& s = TheDebugSession();
  JsonDocument answer;
  DapRequest("threads", "", answer, 10000);
  std::vector<std::string> reports{std::move(first)};
  for (std::string text; DapNextEvent(text, 0);) {
    if (StoppedThread(text) != 0) reports.push_back(std::move(text));
    else held.push_back(std::move(text));
  }
  size_t shown = 0;
  if (s.StepInFlight || s.FinishLineAfterStepOut)
    for (size_t i = 0; i < reports.size(); ++i)
      if (StoppedThread(reports[i]) == s.CurrentThread) shown = i;
  std::vector<int32_t> left;
  for (size_t i = 0; i < reports.size(); ++i) {
    const int32_t thread = StoppedThread(reports[i]);
    if (i != shown && thread != StoppedThread(reports[shown]) &&
        std::find(left.begin(), left.end(), thread) == left.end() && StandsAtUserBreakpoint(s, thread))
      left.push_back(thread);
  }
  {
    Lock lock(s.Tables);
    s.BreakpointThreadsLeft = std::move(left);
  }
  return std::move(reports[shown]);
}

void EventLoop() {
  DebugSession& s = TheDebugSession();
  DapConnection& c = TheDapConnection();
  std::deque<std::string> held;
  // The adapter that ends before it reported the program's end leaves the
  // program running undebugged: it is ended too, and the end says so.
  bool exitReported = false;
  auto adapterGone = [&] {
    if (exitReported || s.DisconnectRequested) return;
    s.AdapterLost = true;
    KillDebuggee(s);
  };
  for (;;) {
    if (s.PauseRequested && !s.PauseSent && !s.RunConfirmed && MonotonicMs() - s.PauseAskedMs > kUnconfirmedRunMs)
      SendPause(s);
    std::string text;
    if (!held.empty()) {
      text = std::move(held.front());
      held.pop_front();
    } else if (!DapNextEvent(text, 250)) {
      if (!c.Alive) {
        adapterGone();
        DapFinishSession();
        break;
      }
      continue;
    }
    if (StoppedThread(text) != 0) text = OneReportOfTheStop(std::move(text), held);
    JsonDocument doc;
    if (!ParseJsonDocument(doc, text) || HandleAdapterRequest(doc)) continue;
    const std::string name = JsonMemberText(doc, 0, "event");
    const int32_t body = JsonMember(doc, 0, "body");
    if (name == "stopped") {
      s.RunConfirmed = false;
      s.PauseSent = false;
      HandleStop(doc, body);
    } else if (name == "continued") {
      s.RunConfirmed = true;
      if (s.PauseRequested) SendPause(s);
    } else if (name == "exited") {
      exitReported = true;
      ForgetDebuggee(s);
      s.ExitCode = static_cast<int32_t>(RoundJsonNumber(JsonMemberNumber(doc, body, "exitCode")));
      TakeErrorReport(s);
      DapFinishSession();
    } else if (name == "terminated" || name == "adapterExit") {
      if (name == "adapterExit") adapterGone();
      DapFinishSession();
      break;
    } else if (name == "process") {
      NoteDebuggee(s, static_cast<int32_t>(RoundJsonNumber(JsonMemberNumber(doc, body, "systemProcessId"))));
      if (s.DisconnectRequested) KillDebuggee(s);
    } else if (name == "output") {
      const std::string category = JsonMemberText(doc, body, "category");
      if (category == "stdout" || category == "stderr") {
        Lock lock(s.Tables);
        s.ProgramOutput.push_back(JsonMemberText(doc, body, "output"));
      }
    }
  }
}

// The reason in a response to "launch" that refuses it; "" when it succeeded.
std::string LaunchRefusal(const std::string& response) {
  JsonDocument r;
  ParseJsonDocument(r, response);
  if (JsonIsTrue(r, JsonMember(r, 0, "success"))) return "";
  std::string reason = JsonMemberText(r, JsonMember(r, JsonMember(r, 0, "body"), "error"), "format");
  if (reason.empty()) reason = JsonMemberText(r, 0, "message");
  if (reason.empty()) reason = "lldb-dap refused it";
  return reason;
}

void DapSessionThread() {
  DebugSession& s = TheDebugSession();
  DapConnection& c = TheDapConnection();
  const std::string adapter = FindDebugAdapter();
  if (adapter.empty()) {
    FailSession("lldb-dap was not found: install LLVM, or set [debug] adapter in settings.toml");
    return;
  }
  if (!StartDebugAdapter(adapter)) {
    FailSession(c.AdapterErrorText);
    return;
  }
  // The adapter takes a few hundred milliseconds to get going and a terminal
  // as long: both start before either is waited for, and only the launch
  // waits for the terminal's device. Every way out below ends the console.
  const int32_t initializeSeq = DapSendRequest(
      "initialize",
      R"({"clientID":"vxedit","adapterID":"lldb-dap","linesStartAt1":true,"columnsStartAt1":true,"pathFormat":"path"})");
  DebugConsole console;
  struct ConsoleEnd {
    DebugConsole& console;
    ~ConsoleEnd() { CloseDebugConsole(console); }
  } consoleEnd{console};
  if (s.ConsoleProgram) {
    if (auto opened = OpenDebugConsole(console, s.RunFolder); !opened) {
      StopDebugAdapter();
      FailSession(opened.Failure());
      return;
    }
    s.ErrorReportPath = JoinPath(console.Folder, "runtime-report");
  }
  JsonDocument doc;
  std::string initializeResponse;
  (void)DapAwaitResponse(initializeSeq, initializeResponse, 10000);
  if (s.ConsoleProgram) {
    if (auto ready = AwaitConsoleDevice(console, kConsoleReportMs, &s.DisconnectRequested); !ready) {
      StopDebugAdapter();
      if (s.DisconnectRequested) DapFinishSession();
      else FailSession(ready.Failure());
      return;
    }
  }
  if (s.DisconnectRequested) {  // Stop Debugging while the adapter started
    StopDebugAdapter();
    DapFinishSession();
    return;
  }
  // The adapter starts the program and holds it until configurationDone, so
  // no breakpoint sent before then can be missed.
  const int32_t launchSeq = DapSendRequest("launch", LaunchArguments(s, console));
  std::string reason;
  bool initialized = false;
  for (int round = 0; round < 200 && !initialized && reason.empty() && !s.DisconnectRequested; ++round) {
    std::string text;
    if (DapNextEvent(text, 100)) {
      JsonDocument e;
      ParseJsonDocument(e, text);
      HandleAdapterRequest(e);
      const std::string name = JsonMemberText(e, 0, "event");
      if (name == "initialized") initialized = true;
      else if (name == "adapterExit") reason = "lldb-dap exited";
      else if (name == "process")
        NoteDebuggee(s, static_cast<int32_t>(
                            RoundJsonNumber(JsonMemberNumber(e, JsonMember(e, 0, "body"), "systemProcessId"))));
    }
    std::string response;
    if (reason.empty() && DapPeekResponse(launchSeq, response)) reason = LaunchRefusal(response);
  }
  if (!initialized && reason.empty()) reason = "lldb-dap did not answer";
  if (s.DisconnectRequested) {  // the program, held before its first line, goes unseen
    KillDebuggee(s);
    if (c.Alive) DapRequest("disconnect", R"({"terminateDebuggee":true})", doc, 3000);
    StopDebugAdapter();
    DapFinishSession();
    return;
  }
  if (!reason.empty()) {
    KillDebuggee(s);
    StopDebugAdapter();
    FailSession("lldb-dap did not attach to it: " + reason);
    return;
  }
  size_t files;
  {
    Lock lock(s.Tables);
    files = s.SourceFiles.size();
  }
  int32_t placed = 0;
  for (size_t f = 0; f < files; ++f) placed += DapSetBreakpoints(static_cast<int32_t>(f));
  // Without breakpoints the program stops where main begins. With some it
  // runs to the first of them, so a stop at main would only cost a round
  // of requests before going on; breakpoints that have no place in this
  // program (on a line without code, in a file of another) count as none,
  // or it would run to its end unseen. Either way it stops on an error
  // that ends it, once the runtime has reported it.
  const bool userBreakpoints = placed > 0;
  s.BreakpointsPlaced = userBreakpoints;
  s.MainReached = userBreakpoints;
  DapRequest("setFunctionBreakpoints",
             std::string(R"({"breakpoints":[)") + (userBreakpoints ? "" : R"({"name":"main"},)") +
                 R"({"name":")" + kErrorReportedFunction + R"("}]})",
             doc, 10000);
  {
    const int32_t ids = JsonMember(doc, JsonMember(doc, 0, "body"), "breakpoints");
    auto idAt = [&](int32_t i) {
      const int32_t e = JsonItem(doc, ids, i);
      return e < 0 ? 0 : static_cast<int32_t>(RoundJsonNumber(JsonMemberNumber(doc, e, "id")));
    };
    // Which of two is which is not known here (see the record).
    s.MainBreakpointId = userBreakpoints ? 0 : idAt(1);
    s.ErrorBreakpointId = idAt(0);
  }
  // The adapter lets the program go as it answers configurationDone: only
  // from then on does Break reach a running program (a pause sent earlier
  // finds it held at its start, and the adapter drops it).
  DapRequest("configurationDone", "{}", doc, 10000);
  s.Running = true;
  // An adapter may hold its answer to "launch" until configurationDone and
  // only then refuse (lldb-dap does so when the system denies it control of
  // the process): the session ends there, with the adapter's reason.
  std::string launchResponse;
  if (DapAwaitResponse(launchSeq, launchResponse, 15000)) {
    const std::string refused = LaunchRefusal(launchResponse);
    if (!refused.empty()) {
      KillDebuggee(s);
      if (c.Alive) DapRequest("disconnect", R"({"terminateDebuggee":true})", doc, 3000);
      StopDebugAdapter();
      FailSession("lldb-dap could not start it: " + refused);
      return;
    }
  }
  EventLoop();
  s.EventsOver = true;
  if (c.Alive) DapRequest("disconnect", R"({"terminateDebuggee":true})", doc, 3000);
  StopDebugAdapter();
  DapFinishSession();
}

}  // namespace

DebugSession& TheDebugSession() {
  // Never destroyed, like the connection: the session thread may still use
  // it when the process exits.
  static DebugSession& session = *new DebugSession;
  return session;
}

std::vector<std::string> MergeEnvironment(const std::vector<std::string>& current,
                                          const std::vector<std::u16string>& overrides) {
  std::vector<std::string> env = current;
  for (const auto& o16 : overrides) {
    const std::string o = U8(o16);
    const size_t eq = o.find('=');
    if (eq == std::string::npos || eq == 0) continue;
    const std::string prefix = o.substr(0, eq + 1);
    auto it = std::find_if(env.begin(), env.end(), [&](const std::string& e) { return e.starts_with(prefix); });
    if (it != env.end()) *it = o;
    else env.push_back(o);
  }
  return env;
}

int32_t StartDebugSession(const std::string& programPath, const std::vector<std::u16string>& arguments,
                          const std::string& workingFolder, const std::vector<std::u16string>& environment) {
  DebugSession& s = TheDebugSession();
  if (s.Active) return -6;
  if (s.SessionThread.joinable()) {
    // The last session's thread only cleans up by now, and each of its waits
    // is bounded; still the UI thread must not hang on it.
    if (!AwaitEndedSession(1000)) {
      s.ErrorText = "the last debug session has not ended yet";
      return -6;
    }
    s.SessionThread.join();
  }
  if (!s.StatusChannel) s.StatusChannel = new Channel<int64_t>(256);  // kept for the life of the IDE
  s.StatusChannel->Clear();
  s.ProgramPath = programPath;
  s.Arguments = arguments;
  s.WorkingFolder = workingFolder;
  s.Environment = environment;
  s.ErrorText.clear();
  s.Active = true;
  s.Running = false;
  s.DisconnectRequested = false;
  s.PauseRequested = false;
  s.RunConfirmed = true;
  s.PauseSent = false;
  s.AtErrorStop = false;
  s.EndReported = false;
  s.AdapterLost = false;
  s.MainReached = false;
  s.StoppedAtEntry = false;
  s.MainBreakpointId = s.ErrorBreakpointId = 0;
  s.BreakpointsPlaced = false;
  s.StepInFlight = false;
  s.StepLeftPending = false;
  s.HiddenFrameAbove = -1;
  s.FinishLineAfterStepOut = false;
  {
    std::lock_guard lock(s.DebuggeeLock);
    ReleaseHold(s.Debuggee.Hold);
    s.Debuggee = DebuggeeInfo{};
  }
  s.ExitCode = 0;
  s.ErrorReportPath.clear();
  {
    Lock lock(s.Tables);
    s.RunToCursorPending = false;
    s.CursorBreakpointSet = false;
    s.Frames.clear();
    s.BreakpointThreadsLeft.clear();
    s.AdapterBreakpointIds.clear();
    s.AdapterBreakpointFiles.clear();
    s.AdapterBreakpointLines.clear();
    s.ProgramOutput.clear();
    s.ErrorReport.clear();
    s.GlobalNames.clear();
    s.GlobalNamesListed = false;
    s.GlobalDeclarations.clear();
  }
  ++s.StopGeneration;
  ResetStopCaches(s);
  s.SessionThreadDone = false;
  s.EventsOver = false;
  try {
    s.SessionThread = std::thread([] {
      DapSessionThread();
      TheDebugSession().EventsOver = true;
      TheDebugSession().SessionThreadDone = true;
    });
  } catch (...) {
    s.SessionThreadDone = true;
    s.EventsOver = true;
    s.Active = false;
    s.ErrorText = "cannot start the session thread";
    return -8;
  }
  return 0;
}

int32_t DapStep(int32_t kind) {
  DebugSession& s = TheDebugSession();
  if (!s.Active) return -7;
  if (s.Running) return 0;
  static const char* const commands[] = {"stepIn", "next", "stepOut", "continue", "continue"};
  if (kind < 0 || kind > 4) return -1;
  if (kind == 4) {
    bool arm = false;
    {
      Lock lock(s.Tables);
      if (s.RunToCursorPending) {
        s.RunToCursorPending = false;
        s.CursorBreakpointSet = true;
        arm = true;
      }
    }
    if (arm) DapSetBreakpoints(s.CursorFile);
  }
  // Another thread the stop found at a breakpoint is shown before all of
  // them run on (at an error's stop only the runtime's exit runs). That is
  // a stop like any other: a run to the cursor armed above ends with it.
  if ((kind == 3 || kind == 4) && !s.AtErrorStop && ShowBreakpointThreadLeft(s)) return 0;
  if (s.StepLeftPending.exchange(false)) DropPendingStep(s);
  const int32_t hiddenAbove = s.HiddenFrameAbove.exchange(-1);
  const bool fromErrorStop = s.AtErrorStop.exchange(false);
  // The stop being left has answered any Break pressed as it came.
  s.PauseRequested = false;
  s.Running = true;
  ++s.StopGeneration;
  if (fromErrorStop) {
    // Whatever is asked, the runtime's exit is all that runs from here. LLDB
    // resumes a program's threads one at a time, stopped thread first: when
    // that one has ended the program before the others are resumed, the
    // resume fails and LLDB reports the exit code as -1. With the stopped
    // thread resumed alone there is nothing left to fail; its exit ends the
    // others.
    s.StepInFlight = false;
    s.StepFromProgram = false;
    RunLldbCommands({"thread select -t " + std::to_string(s.CurrentThread), "thread continue"}, 10000);
    return 0;
  }
  s.StepInFlight = kind <= 2;
  {
    Lock lock(s.Tables);
    s.StepFromProgram = kind <= 2 && !s.Frames.empty() && IsProgramSourceFrame(s.Frames[0]);
  }
  if (hiddenAbove >= 0 && kind <= 2) {
    // The steps of the protocol act on the thread's real top frame, and an
    // evaluation's frame does not select it for a command; LLDB's own
    // step-out acts on the selected frame. Step and Step Over finish the
    // hidden calls and stop back in the shown line (then the rest of it is
    // stepped over); Step Out leaves the shown frame too.
    s.FinishLineAfterStepOut = kind != 2;
    const int32_t frame = kind == 2 ? hiddenAbove + 1 : hiddenAbove;
    RunLldbCommands({"thread select -t " + std::to_string(s.CurrentThread), "frame select " + std::to_string(frame),
                     "thread step-out"},
                    10000);
    return 0;
  }
  const std::string command = commands[kind];
  std::string args = "{\"threadId\":" + std::to_string(s.CurrentThread);
  if (command != "continue") args += ",\"granularity\":\"line\"";
  args += "}";
  JsonDocument doc;
  DapRequest(command, args, doc, 10000);
  return 0;
}

void DapPause() {
  DebugSession& s = TheDebugSession();
  if (!s.Active || !s.Running) return;
  s.PauseAskedMs = MonotonicMs();
  s.PauseRequested = true;
  // Break pressed again while the program still runs asks again: the
  // adapter may have dropped the last pause without a word.
  s.PauseSent = false;
  // Otherwise the adapter's "continued" sends it (see the record).
  if (s.RunConfirmed) SendPause(s);
}

void DapDisconnect() {
  DebugSession& s = TheDebugSession();
  if (!s.Active) return;
  s.DisconnectRequested = true;
  KillDebuggee(s);
  // Asked from the window, which must not hang on an adapter slow to shut
  // down: the answer is not needed, the end arrives as the session's events
  // (and the session thread bounds its own waits).
  if (TheDapConnection().Alive) DapSendRequest("disconnect", R"({"terminateDebuggee":true})");
}

bool AwaitEndedSession(int64_t ms) {
  const DebugSession& s = TheDebugSession();
  const int64_t start = MonotonicMs();
  while (s.SessionThread.joinable() && !s.SessionThreadDone && MonotonicMs() - start < ms) SleepMs(5);
  return !s.SessionThread.joinable() || s.SessionThreadDone;
}

void JoinDebugSession() {
  DebugSession& s = TheDebugSession();
  if (s.SessionThread.joinable()) s.SessionThread.join();
}

int32_t SetRunToCursor(int32_t fileIndex, int32_t line) {
  DebugSession& s = TheDebugSession();
  Lock lock(s.Tables);
  if (fileIndex < 0 || fileIndex >= static_cast<int32_t>(s.SourceFiles.size())) return -1;
  s.CursorFile = fileIndex;
  s.CursorLine = line;
  s.RunToCursorPending = true;
  return 0;
}

bool DapEvaluate(const std::string& expression, int32_t frameId, JsonDocument& doc) {
  return DapRequest("evaluate",
                    "{\"expression\":" + JsonQuote(expression) + ",\"frameId\":" + std::to_string(frameId) +
                        ",\"context\":\"variables\"}",
                    doc, 5000);
}

int64_t ParseLanguageInteger(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int base = 10;
  if (i + 1 < text.size() && text[i] == '&') {
    const char p = static_cast<char>(text[i + 1] | 0x20);
    base = p == 'h' ? 16 : p == 'o' ? 8 : p == 'b' ? 2 : 0;
    if (base == 0) return 0;
    i += 2;
  }
  uint64_t v = 0;
  for (; i < text.size(); ++i) {
    const char ch = static_cast<char>(text[i] | 0x20);
    int d = (ch >= '0' && ch <= '9') ? ch - '0' : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10 : 99;
    if (d >= base) break;
    v = v * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
  }
  const int64_t r = static_cast<int64_t>(v);
  return negative ? -r : r;
}

int64_t EvaluateInteger(const std::string& expression, int32_t frameId, bool& success) {
  JsonDocument doc;
  success = DapEvaluate(expression, frameId, doc);
  if (!success) return 0;
  return ParseLanguageInteger(JsonMemberText(doc, JsonMember(doc, 0, "body"), "result"));
}

int32_t DapSourceIndex(const std::string& path) {
  DebugSession& s = TheDebugSession();
  Lock lock(s.Tables);
  // Paths name one file by the platform's rules: here letter case tells
  // two files apart (Shout.vh and shout.vh), so each keeps its own lines.
  for (size_t i = 0; i < s.SourceFiles.size(); ++i)
    if (SamePath(s.SourceFiles[i], path)) return static_cast<int32_t>(i);
  s.SourceFiles.push_back(path);
  return static_cast<int32_t>(s.SourceFiles.size() - 1);
}

// The runtime's own C sources, when they are on the machine, carry line
// tables too; a Break that lands in them (a program waiting in Sleep or
// Input) shows the program's line that called them instead.
bool IsProgramSourceFrame(const StackFrame& frame) { return HasSourceExtension(U16(frame.Path)); }

bool HasUserBreakpoint(int32_t fileIndex, int64_t line) {
  DebugSession& s = TheDebugSession();
  Lock lock(s.Tables);
  for (size_t i = 0; i < s.BreakpointFiles.size(); ++i)
    if (s.BreakpointFiles[i] == fileIndex && s.BreakpointLines[i] == line) return true;
  return false;
}

int32_t DapAddBreakpoint(int32_t fileIndex, int32_t line) {
  DebugSession& s = TheDebugSession();
  {
    Lock lock(s.Tables);
    if (line < 1 || fileIndex < 0 || fileIndex >= static_cast<int32_t>(s.SourceFiles.size())) return -1;
    if (HasUserBreakpoint(fileIndex, line)) return 0;
    s.BreakpointFiles.push_back(fileIndex);
    s.BreakpointLines.push_back(line);
  }
  if (s.Active) DapSetBreakpoints(fileIndex);
  return 0;
}

int32_t DapRemoveBreakpoint(int32_t fileIndex, int32_t line) {
  DebugSession& s = TheDebugSession();
  {
    Lock lock(s.Tables);
    size_t i = 0;
    while (i < s.BreakpointFiles.size() && !(s.BreakpointFiles[i] == fileIndex && s.BreakpointLines[i] == line)) ++i;
    if (i == s.BreakpointFiles.size()) return -9;
    s.BreakpointFiles[i] = s.BreakpointFiles.back();
    s.BreakpointLines[i] = s.BreakpointLines.back();
    s.BreakpointFiles.pop_back();
    s.BreakpointLines.pop_back();
  }
  if (s.Active) DapSetBreakpoints(fileIndex);
  return 0;
}

void DapClearBreakpoints() {
  DebugSession& s = TheDebugSession();
  size_t files;
  {
    Lock lock(s.Tables);
    s.BreakpointFiles.clear();
    s.BreakpointLines.clear();
    files = s.SourceFiles.size();
  }
  if (s.Active)
    for (size_t f = 0; f < files; ++f) DapSetBreakpoints(static_cast<int32_t>(f));
}

int32_t DapReplaceFileBreakpoints(int32_t fileIndex, const std::vector<int32_t>& lines) {
  DebugSession& s = TheDebugSession();
  {
    Lock lock(s.Tables);
    if (fileIndex < 0 || fileIndex >= static_cast<int32_t>(s.SourceFiles.size())) return -1;
    for (int32_t line : lines)
      if (line < 1) return -1;
    std::vector<int32_t> was;
    for (size_t i = 0; i < s.BreakpointFiles.size(); ++i)
      if (s.BreakpointFiles[i] == fileIndex) was.push_back(s.BreakpointLines[i]);
    std::vector<int32_t> now = lines;
    std::sort(was.begin(), was.end());
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());
    if (was == now) return 0;
    size_t kept = 0;
    for (size_t i = 0; i < s.BreakpointFiles.size(); ++i)
      if (s.BreakpointFiles[i] != fileIndex) {
        s.BreakpointFiles[kept] = s.BreakpointFiles[i];
        s.BreakpointLines[kept] = s.BreakpointLines[i];
        ++kept;
      }
    s.BreakpointFiles.resize(kept);
    s.BreakpointLines.resize(kept);
    for (int32_t line : now) {
      s.BreakpointFiles.push_back(fileIndex);
      s.BreakpointLines.push_back(line);
    }
  }
  if (s.Active) DapSetBreakpoints(fileIndex);
  return 0;
}

int32_t DapSetBreakpoints(int32_t f) {
  DebugSession& s = TheDebugSession();
  if (!s.Active) return 0;
  std::vector<int32_t> lines;
  std::string path;
  {
    Lock lock(s.Tables);
    if (f < 0 || f >= static_cast<int32_t>(s.SourceFiles.size())) return 0;
    for (size_t i = 0; i < s.BreakpointFiles.size(); ++i)
      if (s.BreakpointFiles[i] == f) lines.push_back(s.BreakpointLines[i]);
    if (s.CursorBreakpointSet && s.CursorFile == f) lines.push_back(s.CursorLine);
    path = s.SourceFiles[static_cast<size_t>(f)];
  }
  // The adapter reads JSON, which is UTF-8: a file name that is not (a
  // Latin-1 one) cannot be named to it, and its bytes would end it.
  if (!IsValidUtf8(path)) return 0;
  std::string items;
  for (size_t i = 0; i < lines.size(); ++i) items += (i ? "," : "") + ("{\"line\":" + std::to_string(lines[i]) + "}");
  JsonDocument doc;
  const bool ok = DapRequest("setBreakpoints",
                             "{\"source\":{\"path\":" + JsonQuote(path) + "},\"breakpoints\":[" + items + "]}", doc, 10000);
  Lock lock(s.Tables);
  for (size_t i = s.AdapterBreakpointFiles.size(); i-- > 0;)
    if (s.AdapterBreakpointFiles[i] == f) {
      s.AdapterBreakpointIds.erase(s.AdapterBreakpointIds.begin() + static_cast<long>(i));
      s.AdapterBreakpointFiles.erase(s.AdapterBreakpointFiles.begin() + static_cast<long>(i));
      s.AdapterBreakpointLines.erase(s.AdapterBreakpointLines.begin() + static_cast<long>(i));
    }
  if (!ok) return 0;
  const int32_t list = JsonMember(doc, JsonMember(doc, 0, "body"), "breakpoints");
  int32_t placed = 0;
  for (size_t k = 0; k < lines.size(); ++k) {
    const int32_t e = JsonItem(doc, list, static_cast<int32_t>(k));
    if (e < 0) continue;
    s.AdapterBreakpointIds.push_back(static_cast<int32_t>(RoundJsonNumber(JsonMemberNumber(doc, e, "id"))));
    s.AdapterBreakpointFiles.push_back(f);
    s.AdapterBreakpointLines.push_back(lines[k]);
    if (JsonIsTrue(doc, JsonMember(doc, e, "verified"))) ++placed;
  }
  return placed;
}

namespace {

// A module's load address as the adapter writes it: decimal digits, or hex
// after "0x".
uint64_t ModuleStart(const std::string& text) {
  if (text.find("0x") != std::string::npos || text.find("0X") != std::string::npos) return HexAddressValue(text);
  uint64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    v = v * 10 + static_cast<uint64_t>(c - '0');
  }
  return v;
}

// Names the module of each frame: the loaded module with the highest load
// address at or below the frame's. The adapter's frames do not say it, and
// the call stack names the library a run of frames without source lies in.
void AssignFrameModules(std::vector<StackFrame>& frames) {
  JsonDocument doc;
  if (!DapRequest("modules", "{}", doc, 10000)) return;
  const int32_t list = JsonMember(doc, JsonMember(doc, 0, "body"), "modules");
  std::vector<std::pair<uint64_t, std::string>> starts;
  for (int32_t i = 0, n = JsonCount(doc, list); i < n; ++i) {
    const int32_t e = JsonItem(doc, list, i);
    const uint64_t start = ModuleStart(JsonMemberText(doc, e, "addressRange"));
    std::string name = JsonMemberText(doc, e, "name");
    if (start != 0 && !name.empty()) starts.emplace_back(start, std::move(name));
  }
  std::sort(starts.begin(), starts.end());
  for (StackFrame& f : frames) {
    if (f.Address == 0) continue;
    auto after = std::upper_bound(starts.begin(), starts.end(), f.Address,
                                  [](uint64_t a, const std::pair<uint64_t, std::string>& m) { return a < m.first; });
    if (after != starts.begin()) f.Module = std::prev(after)->second;
  }
}

// One row of LLDB's line table: the code in [Start, End) and its source.
// Line 0 is code of no line: a jump between blocks, or the registers the
// compiler reloads where a block begins.
struct LineRow {
  uint64_t Start = 0, End = 0;
  std::string Path;
  int64_t Line = 0;
};

// Digits ending `text` after a colon, taken off it; -1 when there are none.
int64_t TakeTrailingNumber(std::string& text) {
  size_t at = text.size();
  while (at > 0 && text[at - 1] >= '0' && text[at - 1] <= '9') --at;
  if (at == text.size() || at == 0 || text[at - 1] != ':' || text.size() - at > 9) return -1;
  const int64_t v = std::stoll(text.substr(at));
  text.erase(at - 1);
  return v;
}

std::string HexText(uint64_t v) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(v));
  return text;
}

// The row holding `address`, which LLDB writes as
// "[0x...-0x...): /dir/prog.vexa:5:1" (no line nor column for line 0).
bool LineRowAt(uint64_t address, LineRow& row) {
  const std::string out = LldbText("source info -a " + HexText(address), 5000);
  const size_t open = out.find("[0x"), dash = out.find("-0x", open), close = out.find("): ", dash);
  if (open == std::string::npos || dash == std::string::npos || close == std::string::npos) return false;
  row.Start = HexAddressValue(out.substr(open, dash - open));
  row.End = HexAddressValue(out.substr(dash, close - dash));
  size_t end = out.find('\n', close);
  if (end == std::string::npos) end = out.size();
  row.Path = out.substr(close + 3, end - close - 3);
  while (!row.Path.empty() && (row.Path.back() == '\r' || row.Path.back() == ' ')) row.Path.pop_back();
  const int64_t last = TakeTrailingNumber(row.Path);
  const int64_t before = last >= 0 ? TakeTrailingNumber(row.Path) : -1;
  row.Line = before >= 0 ? before : last > 0 ? last : 0;
  return row.Start <= address && address < row.End;
}

// True when `address` is not where a procedure begins: LLDB sums up an
// address inside one as "prog`name + offset".
bool InsideAProcedure(uint64_t address) {
  const std::string out = LldbText("image lookup -a " + HexText(address), 5000);
  const size_t summary = out.find("Summary: ");
  if (summary == std::string::npos) return false;
  const size_t lineEnd = out.find('\n', summary);
  return out.substr(summary, lineEnd == std::string::npos ? std::string::npos : lineEnd - summary).find(" + ") !=
         std::string::npos;
}

// A stop in code of no line inside the program's own procedure (Break
// while a loop jumps back, say) is shown at the nearest line of that
// procedure: the one about to run, or failing that the one just run. A
// bare address would tell the user nothing of where the program is.
void GiveTheFrameANearbyLine(StackFrame& f) {
  LineRow here;
  if (f.Address == 0 || !LineRowAt(f.Address, here) || here.Line > 0) return;
  if (!HasSourceExtension(U16(here.Path)) || here.Path.find('`') != std::string::npos || !IsRegularFile(here.Path))
    return;
  constexpr int kRowsLookedAt = 6;
  LineRow found;
  LineRow row = here;
  for (int i = 0; i < kRowsLookedAt && found.Line <= 0; ++i) {
    LineRow next;
    if (!LineRowAt(row.End, next) || next.Start != row.End || next.Path != here.Path || !InsideAProcedure(next.Start))
      break;
    if (next.Line > 0) found = next;
    row = next;
  }
  row = here;
  for (int i = 0; i < kRowsLookedAt && found.Line <= 0 && row.Start > 0; ++i) {
    LineRow prev;
    if (!LineRowAt(row.Start - 1, prev) || prev.End != row.Start || prev.Path != here.Path) break;
    if (prev.Line > 0) found = prev;
    row = prev;
  }
  if (found.Line <= 0) return;
  f.Path = here.Path;
  f.Line = found.Line;
}

}  // namespace

void DapStackTrace(int32_t threadId) {
  DebugSession& s = TheDebugSession();
  {
    Lock lock(s.Tables);
    s.Frames.clear();
  }
  JsonDocument doc;
  if (!DapRequest("stackTrace", "{\"threadId\":" + std::to_string(threadId) + ",\"levels\":64}", doc, 10000)) return;
  const int32_t list = JsonMember(doc, JsonMember(doc, 0, "body"), "stackFrames");
  std::vector<StackFrame> frames;
  for (int32_t i = 0, n = JsonCount(doc, list); i < n; ++i) {
    const int32_t e = JsonItem(doc, list, i);
    StackFrame f;
    f.Id = static_cast<int32_t>(RoundJsonNumber(JsonMemberNumber(doc, e, "id")));
    f.Name = JsonMemberText(doc, e, "name");
    // LLDB's stand-in for code without a symbol is no procedure's name.
    if (f.Name.rfind("___lldb_unnamed_symbol", 0) == 0) f.Name.clear();
    f.Path = JsonMemberText(doc, JsonMember(doc, e, "source"), "path");
    if (f.Path.find('`') != std::string::npos || !IsRegularFile(f.Path)) f.Path.clear();
    f.Line = f.Path.empty() ? 0 : RoundJsonNumber(JsonMemberNumber(doc, e, "line"));
    f.Address = HexAddressValue(JsonMemberText(doc, e, "instructionPointerReference"));
    // Only the innermost frame can be stopped in code of no line: the others
    // wait on a call, which is on its statement's line.
    if (i == 0 && f.Path.empty() && !f.Name.empty()) GiveTheFrameANearbyLine(f);
    frames.push_back(std::move(f));
  }
  AssignFrameModules(frames);
  Lock lock(s.Tables);
  s.Frames = std::move(frames);
}

uint64_t HexAddressValue(const std::string& text) {
  const std::string t = LowerAscii(text);
  const size_t at = t.find("0x");
  if (at == std::string::npos) return 0;
  uint64_t v = 0;
  for (size_t i = at + 2; i < t.size(); ++i) {
    const char c = t[i];
    int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
    if (d < 0) break;
    v = v * 16 + static_cast<uint64_t>(d);
  }
  return v;
}

bool DapPollStatus(int32_t& kind, int32_t& value) {
  DebugSession& s = TheDebugSession();
  if (!s.StatusChannel) return false;
  auto m = s.StatusChannel->TryReceive();
  if (!m) return false;
  kind = static_cast<int32_t>(*m >> 32);
  value = static_cast<int32_t>(static_cast<uint32_t>(*m & 0xFFFFFFFF));
  return true;
}

void DapFinishSession() {
  DebugSession& s = TheDebugSession();
  ForgetDebuggee(s);
  if (s.EndReported.exchange(true)) return;
  int32_t code = s.ExitCode;
  if (code == 0 && (s.DisconnectRequested || s.AdapterLost)) code = 1;
  s.Active = false;
  s.Running = false;
  Post(kStatusEnded, code);
}

}  // namespace vx
