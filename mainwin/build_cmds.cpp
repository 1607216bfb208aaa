#include "mainwin/build_cmds.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "base/text.h"
#include "core/buildrun/cmdline.h"
#include "core/buildrun/target.h"
#include "core/i18n/i18n.h"
#include "core/project/project.h"
#include "core/symboldb/symboldb.h"
#include "core/textcase/textcase.h"
#include "debugger/session.h"
#include "debugger/target_check.h"
#include "debugger/view_helpers.h"
#include "documents/documents.h"
#include "mainwin/buffer_save.h"
#include "mainwin/breakpoints.h"
#include "mainwin/buffers.h"
#include "core/commands/commands.h"
#include "core/docio/docio.h"
#include "mainwin/command_calls.h"
#include "mainwin/output_window.h"
#include "mainwin/designer_code.h"
#include "mainwin/designer_languages.h"
#include "mainwin/designer_resources.h"
#include "mainwin/editing.h"
#include "mainwin/hooks.h"
#include "mainwin/intel_window.h"
#include "mainwin/instance.h"
#include "mainwin/keys.h"
#include "mainwin/layout.h"
#include "mainwin/main_window.h"
#include "mainwin/projects.h"
#include "mainwin/settings_apply.h"
#include "mainwin/status.h"
#include "panels/debug_panel.h"
#include "panels/output_pane.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "platform/platform.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxCodeEdit/vxCodeEdit.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxListTree/vxListTree.h"

namespace vx {
namespace {

BuildRunner& Runner(MainWindow& w) {
  if (!w.Build.BuildProcess) w.Build.BuildProcess = MakeOwned(new BuildProcessState());
  return w.Build.BuildProcess->runner;
}

void Status(MainWindow& w, const std::u16string& text) { SetStickyStatusMessage(w, text); }

// The output pane's debugger panel, once the pane exists.
DebugPanel* Panel(MainWindow& w) { return ShownDebugPanel(w); }

std::u16string Msg(std::u16string_view key, std::u16string_view english, std::initializer_list<std::u16string_view> args = {}) {
  return FormatText(Translate(key, english), args);
}

// What Run says of a library that a build made.
std::u16string LibraryNotRun(const std::u16string& library) {
  return Msg(u"build.library_not_run", u"{} is a library: a program that uses it is what runs",
             {FileNameOf(library)});
}

// `dropped`: the characters KeepLogTail took from the front since the Log
// was last shown; what was added at the end is found by the pane.
void ShowLog(MainWindow& w, size_t dropped = 0) {
  if (w.OutputPane) SetLogText(w.OutputPane.get(), w.Build.BuildLog, dropped);
}

void ShowPaneOn(MainWindow& w, int32_t tab) {
  if (!w.Panes.OutputShown) ShowOutputPane(w, true);
  if (w.OutputPane) SelectOutputTab(w.OutputPane.get(), tab);
}

// The Log holds at most this many characters while programs print into it;
// the oldest lines go first, as in a terminal. Past the limit it is cut to
// three quarters of it at once: a program that prints on has the Log cut
// once per so many lines, not at every poll (each cut moves all the text).
constexpr size_t kLogLimit = 256 * 1024;
constexpr size_t kLogKeptAfterCut = kLogLimit / 4 * 3;
// What one poll takes of a program's output at most. What comes faster
// waits in the pipe, and the program with it, as it would for a terminal:
// each poll then lays out no more than this, however much is printed.
constexpr size_t kLogCharsPerPoll = 32 * 1024;

// The characters taken from the front, whole lines where a line starts near
// the cut. A line end far into the kept text is not waited for: with lines
// longer than the Log, each line end took nearly all of it away and left
// the pane blank.
size_t KeepLogTail(std::u16string& log) {
  if (log.size() <= kLogLimit) return 0;
  size_t cut = log.size() - kLogKeptAfterCut;
  const size_t lineEnd = log.find(u'\n', cut);
  if (lineEnd != std::u16string::npos && lineEnd - cut < kLogKeptAfterCut / 4) cut = lineEnd + 1;
  if (cut < log.size() && log[cut] >= 0xDC00 && log[cut] <= 0xDFFF) ++cut;  // not inside a surrogate pair
  log.erase(0, cut);
  return cut;
}

// What the program under the debugger printed (a program without a
// terminal) goes on at the end of the Log, as a run's output does: at most
// `most` bytes of it, as a poll takes of a run's output. What waits beyond
// what the Log keeps would only be cut from it: it goes at once, so that a
// program printing faster than the Log takes it holds no growing backlog.
void TakeDebugOutput(MainWindow& w, size_t most = kLogCharsPerPoll) {
  // While a build writes its Log, the program's lines wait (as much of them
  // as the Log would keep) and follow the build's messages once it is over.
  if (IsBuildRunning(w)) most = 0;
  std::vector<std::string> output;
  {
    DebugSession& s = TheDebugSession();
    std::lock_guard lock(s.Tables);
    std::vector<std::string>& waiting = s.ProgramOutput;
    size_t behind = 0, first = waiting.size();
    while (first > 0 && behind < kLogLimit) behind += waiting[--first].size();
    size_t taken = 0, end = first;
    while (end < waiting.size() && taken < most) taken += waiting[end++].size();
    output.assign(std::make_move_iterator(waiting.begin() + static_cast<std::ptrdiff_t>(first)),
                  std::make_move_iterator(waiting.begin() + static_cast<std::ptrdiff_t>(end)));
    waiting.erase(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(end));
  }
  if (output.empty()) return;
  BuildRunner& r = Runner(w);
  // The adapter hands on what a terminal would show, lines ending in CR LF;
  // the Log's lines end in LF alone. A CR of the program's own (a progress
  // report back at its line's start) stays, as in a run's output. A pair
  // may be split between two pieces, or two polls: the CR last added is
  // looked at again.
  size_t from = r.logText.size();
  if (from > 0 && r.logText[from - 1] == u'\r') --from;
  for (const std::string& text : output) r.logText += U16(text);
  size_t kept = from;
  for (size_t i = from; i < r.logText.size(); ++i)
    if (r.logText[i] != u'\r' || i + 1 >= r.logText.size() || r.logText[i + 1] != u'\n') r.logText[kept++] = r.logText[i];
  r.logText.resize(kept);
  const size_t dropped = KeepLogTail(r.logText);
  w.Build.BuildLog = r.logText;
  ShowLog(w, dropped);
}

bool IsFormPart(const std::u16string& path) {
  if (IsFormFile(path) || IsGeneratedSourceFile(path)) return true;
  const size_t dot = path.rfind(u'.');
  return dot != std::u16string::npos && PathExists(U8(path.substr(0, dot) + u".vxform"));
}

// With a project open F5 builds the project's target: a vexa source in
// front that is not part of the project is not what gets built, and the
// person is told how to build it alone. An untitled buffer with code in it
// is no part of any project either. "" otherwise.
std::u16string OutsideProjectNote(MainWindow& w) {
  EditBuffer* active = IsStartPageShowing(w) ? nullptr : GetActiveBuffer(w);
  if (!active || active == w.Docs.BlankStartBuffer || active->FormDesigner || active->ReportDesigner) return u"";
  std::u16string name;
  if (IsUntitled(*active)) {
    if (CodeView_GetLength(&active->View) == 0) return u"";
    name = active->UntitledName;
  } else {
    if (!IsSourceFileName(active->Path) || IsFormPart(active->Path)) return u"";
    if (IsBelowFolder(U8(active->Path), ProjectDir(w.CurrentProject.path))) return u"";
    name = FileNameOf(active->Path);
  }
  return Msg(u"build.outside_project", u"{0} is not in the project: close the project (File > {1}) to build it alone",
             {name, CloseAllCaption(w)});
}

// The buffer to build without a project: the active source buffer, else the
// first named source buffer.
EditBuffer* BufferToBuild(MainWindow& w) {
  EditBuffer* active = GetActiveBuffer(w);
  if (active == w.Docs.BlankStartBuffer) active = nullptr;
  if (active && !active->FormDesigner && !active->ReportDesigner && IsSourceFileName(active->Path)) return active;
  for (EditBuffer* b : w.Docs.Buffers)
    if (b && b != w.Docs.BlankStartBuffer && !b->Path.empty() && IsSourceFileName(b->Path)) return b;
  return nullptr;
}

std::u16string ActiveProfileOptions(const MainWindow& w) {
  const std::u16string wanted = w.ProjectOpen ? ProjectBuildName(w) : w.CurrentBuild;
  for (const BuildProfile& p : w.Config.Settings.builds)
    if (p.name == wanted) return p.options;
  return w.Config.Settings.builds.empty() ? u"" : w.Config.Settings.builds.front().options;
}

void OnBuildTimer(int32_t, void* data) { PollBuild(*static_cast<MainWindow*>(data)); }
void OnDebugTimer(int32_t, void* data) { PollDebugger(*static_cast<MainWindow*>(data)); }

namespace {

// The compiler counts a diagnostic's columns in characters (code points);
// the editor counts UTF-16 units, in which a character beyond the BMP (an
// emoji, say) takes two. Read against the line as the buffer holds it now,
// so the mark and the caret land on the character the compiler meant.
// The editor's column `characters` characters after editor column `from` of
// the line's text; past the line's end each character counts one unit.
int32_t ColumnAfter(const std::u16string& text, int32_t from, int32_t characters) {
  size_t unit = static_cast<size_t>(std::max(from, 1) - 1);
  int32_t counted = 0;
  for (; counted < characters && unit < text.size(); ++counted) {
    const bool pair = text[unit] >= 0xD800 && text[unit] <= 0xDBFF && unit + 1 < text.size() &&
                      text[unit + 1] >= 0xDC00 && text[unit + 1] <= 0xDFFF;
    unit += pair ? 2 : 1;
  }
  return static_cast<int32_t>(unit) + 1 + (characters - counted);
}

int32_t EditorColumn(CodeView* view, int32_t line, int32_t column) {
  if (line <= 0 || column <= 1) return column;
  return ColumnAfter(CodeView_GetLineText(view, line - 1), 1, column - 1);
}

BuildDiagnostic InEditorColumns(CodeView* view, BuildDiagnostic d) {
  d.column = EditorColumn(view, d.line, d.column);
  d.endColumn = EditorColumn(view, d.endLine, d.endColumn);
  return d;
}

bool AtSamePlace(const BuildDiagnostic& a, const BuildDiagnostic& b) {
  return a.line == b.line && a.column == b.column && a.path == b.path;
}

// The tag of the unseen mark that keeps the place of diagnostic `index`
// while the text is edited: one mark per place, that of the first
// diagnostic there (a note right after its error, say, shares it).
int32_t PlaceTag(const std::vector<BuildDiagnostic>& list, size_t index) {
  size_t first = index;
  while (first > 0 && AtSamePlace(list[first - 1], list[index])) --first;
  return static_cast<int32_t>(first) + 1;
}

// Diagnostic `index` in the editor's columns, moved to where its place
// stands now: lines added or removed above it since the build, or text
// typed before it on its line, would otherwise send the caret to what
// now stands at the old line and column.
BuildDiagnostic WhereItStandsNow(CodeView* view, const std::vector<BuildDiagnostic>& list, size_t index,
                                 bool atTextEnd) {
  const BuildDiagnostic& d = list[index];
  BuildDiagnostic e = InEditorColumns(view, d);
  int64_t line = 0;
  int32_t column = 0;
  bool found = CodeView_FindDiagnosticPlace(view, PlaceTag(list, index), &line, &column);
  // Another diagnostic at the same place, not next to it, may hold the mark.
  for (size_t i = 0; !found && i < list.size(); ++i)
    if (i != index && AtSamePlace(list[i], d)) found = CodeView_FindDiagnosticPlace(view, PlaceTag(list, i), &line, &column);
  if (!found) {
    // Only the text's very end carries no mark. Anywhere else the text the
    // message is about has been deleted since the build: the caret goes to
    // its old place, but what stands there now is not selected, so that
    // typing the fix does not replace correct code.
    const int64_t lines = CodeView_GetLineCount(view);
    const bool textEnd =
        e.line > lines ||
        (e.line == lines && e.column > static_cast<int32_t>(CodeView_GetLineText(view, e.line - 1).size()));
    if (!textEnd) e.endColumn = 0;
    // Lines added or taken away since have moved the text's end, where the
    // message stands (a block left open, say): the caret goes there.
    if (!textEnd && atTextEnd) {
      e.line = e.endLine = static_cast<int32_t>(lines);
      e.column = static_cast<int32_t>(CodeView_GetLineText(view, lines - 1).size()) + 1;
    }
    return e;
  }
  const int32_t shift = static_cast<int32_t>(line) - e.line;
  // The stretch keeps its characters, which an emoji in it counts as two
  // of the editor's units.
  if (e.endLine == e.line && e.endColumn > 0)
    e.endColumn = ColumnAfter(CodeView_GetLineText(view, line - 1), column, d.endColumn - d.column);
  if (e.endLine > 0) e.endLine += shift;
  e.line = static_cast<int32_t>(line);
  e.column = column;
  return e;
}

}  // namespace

void NoteBuiltTexts(MainWindow& w);

void ShowBuildResults(MainWindow& w, const BuildResult& result) {
  BuildRunner& r = Runner(w);
  w.Build.Diagnostics = r.diagnostics;
  NoteBuiltTexts(w);
  VX_WIDGET* list = w.OutputPane ? w.OutputPane->ResultsList : nullptr;
  if (list) {
    vxListTree_BeginUpdate(list);
    vxListTree_Clear(list);
    for (const ResultRow& row : DiagnosticRows(r.diagnostics, result.counts, result.exitCode)) {
      const uint64_t data = static_cast<uint64_t>(static_cast<int64_t>(row.data));
      if (row.group) vxListTree_AddGroup(list, row.text, data, 0);
      else vxListTree_AddString(list, row.text, data, 0);
    }
    vxListTree_EndUpdate(list);
  }
  for (EditBuffer* b : w.Docs.Buffers)
    if (b) MarkBuildDiagnostics(w, *b);
}

void FinishBuild(MainWindow& w) {
  BuildRunner& r = Runner(w);
  vxApp_KillTimer(w.Build.BuildTimer);
  w.Build.BuildTimer = 0;
  r.pollTimer = 0;
  BuildResult result;
  if (!FinishBuildRun(r, result)) {
    w.Build.BuildLog = r.logText;
    ShowLog(w);
    w.Build.BuildTimer = r.pollTimer = vxApp_SetTimer(40, OnBuildTimer, &w);
    return;
  }
  ShowBuildResults(w, result);
  // A build may end before the note was ever seen: it stays beside the summary.
  const std::u16string note = w.Build.BuildNote;
  w.Build.BuildNote.clear();
  w.Build.LastProgram = r.programPath;
  const std::u16string kind = BuildArtifactKind(r.transcript);
  w.Build.LastProgramIsLibrary = kind == u"dll" || kind == u"lib";
  w.Build.LastBuildOK = result.ok;
  if (result.ok) CopyBuildLanguages(w, w.Build.LastProgram);
  if (result.ok) CopyBuildResources(w, w.Build.LastProgram);
  // What the program under the debugger printed meanwhile, also when its
  // session has ended since.
  TakeDebugOutput(w, SIZE_MAX);
  w.Build.BuildLog = r.logText;
  ShowLog(w);
  Status(w, note.empty() ? result.status : result.status + u"; " + note);
  if (!result.ok) {
    ShowPaneOn(w, result.counts.showLog ? kOutputTabLog : kOutputTabResults);
    if (!result.counts.showLog && result.counts.firstError >= 0) GoToDiagnostic(w, result.counts.firstError);
  } else if (r.thenStep != 0 && w.Build.LastProgramIsLibrary) {
    // A library is loaded by a program; started on its own it would only
    // crash or be refused.
    Status(w, result.status + u"; " + LibraryNotRun(w.Build.LastProgram));
  } else if (r.thenStep == 1) {
    RunProgram(w, w.Build.LastProgram);
  } else if (r.thenStep == 2) {
    StartDebugging(w, w.Build.LastProgram);
  }
  // From here the marks carry the diagnostics' places through any edit,
  // and the session its own record of the lines.
  w.Build.SourcesAtStart.clear();
  UpdateMainWindow(w);
}

std::u16string SpaceWrapped(const std::u16string& t) {
  std::u16string r = u" " + t + u" ";
  for (auto& c : r)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  return r;
}

bool IsGuiBuild(const MainWindow& w) { return SpaceWrapped(w.Build.BuildOptions).find(u" -s gui ") != std::u16string::npos; }

// A program built as a GUI program: by the options of its build, or by the
// open project's target (its subsystem is not part of the options).
bool IsGuiProgram(const MainWindow& w) {
  if (IsGuiBuild(w)) return true;
  const Project& p = w.CurrentProject;
  return w.ProjectOpen && !p.targets.empty() && LowerText(p.targets[0].subsystem) == u"gui";
}

void ClearDebugLine(MainWindow& w) {
  if (w.Debug.DebugLineBuffer) CodeView_SetDebugLine(&w.Debug.DebugLineBuffer->View, -1);
  w.Debug.DebugLineBuffer = nullptr;
}

namespace {

// PATH's buffer shown (opened first when it is not) at the 0-based line
// LINE_OF gives for it, as a jump: Back returns to where the user was. The
// buffer, or null when the file cannot be opened.
template <class LineOf>
EditBuffer* JumpToLine(MainWindow& w, const std::u16string& path, LineOf lineOf) {
  return JumpToFile(w, path, [&](EditBuffer& b) { CodeView_GotoLine(&b.View, lineOf(&b), 0, 0); });
}

}  // namespace

// `line` is the program's (1-based); the buffer shows it where edits made
// since the build moved it. The line shown, 1-based.
int64_t ShowDebugLine(MainWindow& w, const std::string& file, int64_t line) {
  ClearDebugLine(w);
  int64_t shown = line - 1;
  EditBuffer* b = JumpToLine(w, U16(file), [&](EditBuffer* at) {
    shown = EditorLineOf(w, at, static_cast<int32_t>(line - 1));
    return shown;
  });
  if (!b) return line;
  CodeView_SetDebugLine(&b->View, shown);
  w.Debug.DebugLineBuffer = b;
  return shown + 1;
}

void OnDebugStopped(MainWindow& w, int32_t reason) {
  DebugSession& s = TheDebugSession();
  // (The session stops at main with breakpoints only when none of them has
  // a place in the program: then the stop is shown, as without any.)
  if (s.StoppedAtEntry && w.Debug.DebugHasBreakpoints && s.BreakpointsPlaced) {
    DapStep(3);
    return;
  }
  w.Debug.DebugStopped = true;
  // A watch being typed while the program ran is still being typed after
  // the stop: the stop shows its line, and the keys go back to the watch
  // instead of into the source.
  const WatchTyping typing = TakeWatchTyping(Panel(w));
  // The keys that follow (F10, F11) are for the IDE, not for the program's
  // terminal that had them while it ran.
  BringWindowToFront(w);
  StackFrame top;
  bool haveFrame = false;
  {
    std::lock_guard lock(s.Tables);
    if (!s.Frames.empty()) {
      top = s.Frames[0];
      haveFrame = true;
    }
  }
  std::u16string place;
  if (haveFrame && !top.Path.empty()) {
    const int64_t shown = ShowDebugLine(w, top.Path, top.Line);
    place = FileNameOf(U16(top.Path)) + u":" + U16(std::to_string(shown));
  } else if (haveFrame) {
    ClearDebugLine(w);
    place = CodeAddressText(top.Address);
  }
  std::u16string text;
  switch (reason) {
    case kStopBreakpoint: text = Msg(u"debug.stop_breakpoint", u"Stopped - breakpoint"); break;
    case kStopRunToCursor: text = Msg(u"debug.stop_cursor", u"Stopped - run to cursor"); break;
    case kStopPause: text = Msg(u"debug.stop_break", u"Stopped - break"); break;
    case kStopException: text = Msg(u"debug.stop_exception", u"Stopped - exception"); break;
    default: text = Msg(u"debug.stop_step", u"Stopped");
  }
  w.Debug.DebugStatus = text + u"  " + place;
  if (haveFrame && !top.Name.empty()) w.Debug.DebugStatus += u"  " + Msg(u"debug.in_proc", u"in {}", {U16(top.Name)});
  if (reason == kStopException && !s.ExceptionText.empty()) w.Debug.DebugStatus += u"  " + U16(s.ExceptionText);
  Status(w, w.Debug.DebugStatus);
  if (DebugPanel* p = Panel(w)) {
    ShowDebugStop(p);
    // The Globals list is filled at every stop, shown or not, but listing a
    // program's globals costs LLDB a second or more: the stop, its line and
    // the Locals are put on the screen first.
    if (VX_HOST* host = w.MainForm ? vxForm_Host(w.MainForm) : nullptr) {
      UpdateMainWindow(w);
      vxHost_Render(host, true);
    }
    FillGlobalsOnce(p);
  }
  ResumeWatchTyping(Panel(w), typing);
}

// What the runtime reported as the program ended (an error nobody handled)
// was shown in a terminal that closed with it: it goes into the Log, and its
// first line after the end's status text.
void ShowErrorReport(MainWindow& w) {
  std::string report;
  {
    DebugSession& s = TheDebugSession();
    std::lock_guard lock(s.Tables);
    report.swap(s.ErrorReport);
  }
  std::u16string text;
  for (char16_t c : U16(report))
    if (c != u'\r') text += c;
  const size_t first = text.find_first_not_of(u"\n");
  if (first == std::u16string::npos) return;
  text.erase(0, first);
  BuildRunner& r = Runner(w);
  if (!r.logText.empty() && r.logText.back() != u'\n') r.logText += u'\n';
  r.logText += text;
  if (text.back() != u'\n') r.logText += u'\n';
  const size_t dropped = KeepLogTail(r.logText);
  w.Build.BuildLog = r.logText;
  ShowLog(w, dropped);
  w.Debug.DebugStatus += u": " + text.substr(0, text.find(u'\n'));
}

void OnDebugEnded(MainWindow& w, bool failed, int32_t code) {
  vxApp_KillTimer(w.Debug.DebugPollTimer);
  w.Debug.DebugPollTimer = 0;
  w.Debug.DebugActive = false;
  w.Debug.DebugStopped = false;
  ClearDebugLine(w);
  // A thread still shutting the adapter down is joined by the next start,
  // or when the window closes.
  if (TheDebugSession().SessionThreadDone) JoinDebugSession();
  TakeDebugOutput(w, SIZE_MAX);  // the last lines, printed just before the end
  const std::string& error = TheDebugSession().ErrorText;
  if (failed) {
    w.Debug.DebugStatus = IsDebugPermissionError(error)
                        ? Msg(u"debug.mac_permission",
                              u"macOS did not let the debugger control the program: turn on Developer Mode (sudo "
                              u"DevToolsSecurity -enable), or allow it when macOS asks")
                        : Msg(u"debug.failed", u"the debugger could not start the program: {}", {U16(error)});
  } else if (w.Debug.DebugStopAsked) {
    w.Debug.DebugStatus = Msg(u"debug.stopped", u"Debug target stopped");
  } else if (TheDebugSession().AdapterLost) {
    // Its exit code is not known: none is shown.
    w.Debug.DebugStatus = Msg(u"debug.adapter_lost",
                              u"lldb-dap ended without reporting the program's end: the program was ended with it");
  } else if (code != 0) {
    w.Debug.DebugStatus = Msg(u"debug.exited_code", u"Debug target ended (exit code {})", {U16(std::to_string(code))});
  } else {
    w.Debug.DebugStatus = Msg(u"debug.exited_ok", u"Debug target exited normally");
  }
  if (!failed && !w.Debug.DebugStopAsked) ShowErrorReport(w);
  Status(w, w.Debug.DebugStatus);
  if (DebugPanel* p = Panel(w)) ClearDebugSession(p);
  if (w.Debug.DebugRestartWhenEnded) {
    w.Debug.DebugRestartWhenEnded = false;
    StartBuild(w, 2, false);
  }
}

void PanelCommand(MainWindow* w, int32_t id) {
  if (!w) return;
  CallCommand(*w, id);
  if (DebugPanel* p = Panel(*w)) RefreshDebugToolbar(p);
}
bool PanelCommandEnabled(MainWindow* w, int32_t id) { return w && CallIsCommandEnabled(*w, id); }
void PanelGoToLine(MainWindow* w, const std::u16string& path, int32_t line) {
  if (w) JumpToLine(*w, path, [&](EditBuffer*) { return line - 1; });
}
int64_t PanelShownLine(MainWindow* w, const std::string& path, int64_t line) {
  EditBuffer* b = w && line > 0 ? FindOpenBuffer(*w, U16(path)) : nullptr;
  return b ? EditorLineOf(*w, b, static_cast<int32_t>(line - 1)) + 1 : line;
}
std::u16string PanelShortcutText(MainWindow* w, int32_t id) { return w ? GetShortcutText(*w, id) : u""; }
void PanelRemoveBreakpoint(MainWindow* w, int32_t index) {
  if (w) RunDebugPanelAction(*w, index);
}

bool DebugStoppedNow(const MainWindow& w) {
  const DebugSession& s = TheDebugSession();
  return w.Debug.DebugActive && w.Debug.DebugStopped && s.Active && !s.Running;
}

// Keeps the text of every saved source open now, which is what the build
// about to start reads.
// The text of a file as the compiler reads it, when it is a plain file: a
// pipe would be read, and waited on, a second time.
Optional<std::string> DiskText(const std::u16string& path) {
  if (!IsRegularFile(U8(path))) return {};
  auto doc = ReadDocumentUtf8(U8(path));
  if (!doc) return {};
  return std::move(doc.Value().text);
}

// A source left modified is not what the build reads (saving before a build
// is turned off): the compiler reads the file, so its text is kept instead.
void NoteSourcesAtStart(MainWindow& w) {
  w.Build.SourcesAtStart.clear();
  for (EditBuffer* b : w.Docs.Buffers) {
    if (!b || b->Path.empty() || !IsSourceFileName(b->Path)) continue;
    if (!IsBufferModified(*b)) {
      w.Build.SourcesAtStart.push_back({b, b->Path, std::string(BufferTextInPlace(*b))});
    } else if (auto disk = DiskText(b->Path)) {
      w.Build.SourcesAtStart.push_back({b, b->Path, std::move(disk.Value())});
    }
  }
}

// Keeps the text the build read of every file its diagnostics name: that of
// the build's start for a source open then, else the file as it is now.
void NoteBuiltTexts(MainWindow& w) {
  w.Build.BuiltTexts.clear();
  const std::u16string* last = nullptr;
  for (const BuildDiagnostic& d : w.Build.Diagnostics) {
    if (d.path.empty() || d.line <= 0 || (last && *last == d.path)) continue;
    last = &d.path;
    const std::u16string path = CanonicalPath(d.path);
    bool kept = false;
    for (const auto& t : w.Build.BuiltTexts) kept = kept || t.first == path;
    if (kept) continue;
    for (const BuildRecord::SourceAtStart& s : w.Build.SourcesAtStart) {
      if (!kept && CanonicalPath(s.Path) == path) {
        w.Build.BuiltTexts.emplace_back(path, s.Text);
        kept = true;
      }
    }
    if (kept) continue;
    if (auto disk = DiskText(d.path)) w.Build.BuiltTexts.emplace_back(path, std::move(disk.Value()));
  }
}

// For each line of the buffer, the line it was when the last build read its
// file (MatchBuiltLines); empty when its text is as it was then or was not
// kept.
std::vector<int32_t> LinesSinceBuild(MainWindow& w, EditBuffer& buffer, const std::u16string& path) {
  for (const auto& [builtPath, text] : w.Build.BuiltTexts) {
    if (builtPath != path) continue;
    const std::string_view now = BufferTextInPlace(buffer);
    if (now == text) return {};
    return MatchBuiltLines(LinesOfText(text), LinesOfText(now));
  }
  return {};
}

// The diagnostic with its lines where the text now shows them.
BuildDiagnostic AtLineNow(BuildDiagnostic d, const std::vector<int32_t>& moved) {
  if (moved.empty() || d.line <= 0) return d;
  const int32_t shift = MatchedLineNow(moved, d.line - 1) + 1 - d.line;
  d.line += shift;
  if (d.endLine > 0) d.endLine += shift;
  return d;
}

}  // namespace

void MarkBuildDiagnostics(MainWindow& w, EditBuffer& buffer) {
  if (buffer.Path.empty() || w.Build.Diagnostics.empty()) return;
  const std::u16string path = CanonicalPath(buffer.Path);
  const std::vector<int32_t> moved = LinesSinceBuild(w, buffer, path);
  // The diagnostics come grouped by file: each new path is resolved once.
  const std::u16string* last = nullptr;
  bool same = false;
  const std::vector<BuildDiagnostic>& list = w.Build.Diagnostics;
  for (size_t i = 0; i < list.size(); ++i) {
    const BuildDiagnostic& d = list[i];
    if (!last || d.path != *last) same = !d.path.empty() && CanonicalPath(d.path) == path;
    last = &d.path;
    if (!same || d.line <= 0) continue;
    const BuildDiagnostic e = InEditorColumns(&buffer.View, AtLineNow(d, moved));
    const int32_t tag = PlaceTag(list, i);
    std::vector<int32_t>& ends = w.Build.AtTextEnd;
    const int32_t at = static_cast<int32_t>(i);
    if (tag == at + 1 && !CodeView_MarkDiagnosticPlace(&buffer.View, e.line, e.column, tag) &&
        std::find(ends.begin(), ends.end(), at) == ends.end())
      ends.push_back(at);
    if (d.kind == kDiagError || d.kind == kDiagWarning)
      CodeView_MarkDiagnostic(&buffer.View, e.line, e.column, e.endLine, e.endColumn, e.kind == kDiagError);
  }
}

bool IsBuildRunning(const MainWindow& window) {
  return window.Build.BuildTimer != 0 || (window.Build.BuildProcess && IsBuildRunning(window.Build.BuildProcess->runner));
}

bool EnsureCompiler(MainWindow& w) {
  if (!CompilerPath(w).empty()) return true;
  const std::u16string name = HostPlatformCode() == kPlatformWindows ? u"vexa.exe" : u"vexa";
  // A compiler set but not there (a path mistyped, a toolchain moved) is
  // named as such: "none is set" would send the user to the wrong mend.
  const std::u16string missing = U16(ConfiguredCompiler(w.Config.Settings));
  const std::u16string notFound =
      missing.empty()
          ? Msg(u"ask.no_compiler",
                u"No vexa compiler was found: none is set in {}, there is none on the PATH and no toolchain beside vxEdit.",
                {u"settings.toml"})
          : Msg(u"ask.compiler_missing",
                u"No vexa compiler was found: {0}, set in {1}, is not there, there is none on the PATH and no "
                u"toolchain beside vxEdit.",
                {missing, u"settings.toml"});
  Ask(w,
      notFound + u"\n\n" +
          Msg(u"ask.choose_compiler", u"Choose the compiler ({0}) next. vxEdit keeps it in {1}.", {name, u"settings.toml"}),
      kAskOk);
  const std::u16string chosen = AskFileDialog(w, kFileDialogCompiler, u"");
  if (!chosen.empty() && IsRegularFile(U8(chosen))) {
    // In force either way; a file that could not keep it has said so.
    if (SaveCompilerPath(w, chosen)) Status(w, Msg(u"message.compiler", u"the vexa compiler: {}", {chosen}));
    return true;
  }
  Status(w, missing.empty()
                ? Msg(u"message.no_compiler", u"no vexa compiler: set [compiler] vexa in {}", {u"settings.toml"})
                : Msg(u"message.compiler_missing", u"no vexa compiler: {0}, set in {1}, is not there",
                      {missing, u"settings.toml"}));
  return false;
}

namespace {
void OnCompilerCheckTimer(int32_t id, void* data) {
  auto* w = static_cast<MainWindow*>(data);
  vxApp_KillTimer(id);
  w->Build.CompilerCheckTimer = 0;
  EnsureCompiler(*w);
}
}  // namespace

void CheckCompilerOnce(MainWindow& w) { w.Build.CompilerCheckTimer = vxApp_SetTimer(1, OnCompilerCheckTimer, &w); }

bool StartBuild(MainWindow& w, int then, bool rebuild) {
  if (IsBuildRunning(w)) {
    Status(w, Msg(u"build.running", u"a build is running"));
    return false;
  }
  const std::string compiler = CompilerPath(w);
  if (compiler.empty()) {
    const std::u16string missing = U16(ConfiguredCompiler(w.Config.Settings));
    Status(w, missing.empty()
                  ? Msg(u"build.no_vexa", u"vexa not found: set [compiler] vexa in settings.toml, or put it on the PATH")
                  : Msg(u"build.vexa_missing", u"vexa not found: {0}, set in {1}, is not there",
                        {missing, u"settings.toml"}));
    return false;
  }
  // The program built is the one on screen: unsaved designs count. A failed
  // regeneration has put its reason in the status bar.
  if (!RegenerateDesignerCode(w)) return false;
  BuildPlan plan;
  plan.compiler = U16(compiler);
  plan.thenStep = then;
  plan.rebuild = rebuild;
  plan.platform = HostPlatformCode();
  plan.configDir = w.ConfigDir.empty() ? ConfigDirOrFallback() : w.ConfigDir;
  std::u16string startText = Msg(u"build.building", u"building...");
  std::u16string note;
  const std::u16string formMessage = u"{} is a form: it builds as part of a project (File > Save As Project)";
  if (w.ProjectOpen) {
    // The compiler reads the project file as it is on disk now, which another
    // program (a checkout, another editor) may have changed since it was read
    // here: the target asked for must be one it holds.
    ReloadProjectFile(w);
    const Project& p = w.CurrentProject;
    if (p.targets.empty()) {
      Status(w, Msg(u"build.no_target", u"{} has no [target.*] to build", {U16(LastName(p.path))}));
      return false;
    }
    const std::u16string main = U16(TargetMainFile(p, p.targets[0].name));
    if (IsFormPart(main)) {
      Status(w, Msg(u"build.form_needs_project", formMessage, {FileNameOf(main)}));
      return false;
    }
    plan.project = true;
    plan.targetName = p.targets[0].name;
    const std::u16string projectName = p.name.empty() ? U16(ProjectFolderName(p.path)) : p.name;
    startText = Msg(u"build.building_target", u"building target {0} of {1}", {plan.targetName, projectName});
    note = OutsideProjectNote(w);
    plan.projectFolder = U16(ProjectDir(p.path));
    plan.sourcePath = main;
  } else {
    EditBuffer* active = GetActiveBuffer(w);
    EditBuffer* source = BufferToBuild(w);
    std::u16string path = active ? active->Path : u"";
    if (source && !IsFormPart(path)) path = source->Path;
    if (!path.empty() && IsFormPart(path)) {
      Status(w, Msg(u"build.form_needs_project", formMessage, {FileNameOf(path)}));
      return false;
    }
    if (!source) {
      Status(w, Msg(u"build.nothing", u"nothing to build: no source file is open"));
      return false;
    }
    if (source->Path.empty() && !SaveBuffer(w, source, false)) return false;
    plan.file = source->Path;
    plan.sourcePath = source->Path;
    const Settings& st = w.Config.Settings;
    plan.extraSwitches = PathsAndDefinesSwitches(st.includes, st.libs, st.libpaths, st.defines, st.subsystem);
  }
  if (w.Config.Settings.save_before_build) {
    // Over a copy: saved under another name, a buffer closes the tab that
    // showed that file.
    const std::vector<EditBuffer*> buffers = w.Docs.Buffers;
    for (EditBuffer* b : buffers) {
      // A language's table is built in or copied beside the program as the
      // disk has it: a translation edited in its tab counts as a source.
      if (BufferIndex(w, b) < 0 || b->Path.empty() || !IsBufferModified(*b) ||
          !(IsSourceFileName(b->Path) || IsLanguageTablePath(w, b->Path)))
        continue;
      // A source left unsaved would be built as the disk still has it, and
      // the old program reported as built and run.
      if (!SaveBuffer(w, b, false)) {
        Status(w, Msg(u"build.not_saved", u"{} could not be saved: nothing was built", {GetBufferName(*b)}));
        return false;
      }
    }
  }
  plan.profileSwitches = ActiveProfileOptions(w);
  BuildRunner& r = Runner(w);
  ClearBuildResults(w);
  NoteSourcesAtStart(w);
  const Result<void> started = LaunchBuild(r, plan);
  w.Build.BuildOptions = r.switches;
  w.Build.BuildMainSource = r.sourcePath;
  w.Build.DiagnosticsPath = r.diagnosticsPath;
  w.Build.Then = static_cast<BuildThen>(then);
  // The note stays in the Log after the build, under its summary.
  if (started && !note.empty()) r.logText += note + u"\n";
  w.Build.BuildLog = r.logText;
  ShowLog(w);
  if (!started) {
    w.Build.SourcesAtStart.clear();
    Status(w, Msg(u"build.not_started", u"the build could not start: {}", {started.Failure()}));
    return false;
  }
  w.Build.BuildNote = w.Build.ProjectNote = note;
  Status(w, note.empty() ? startText : startText + u"; " + note);
  w.Build.BuildTimer = r.pollTimer = vxApp_SetTimer(40, OnBuildTimer, &w);
  return true;
}

void PollBuild(MainWindow& w) {
  BuildRunner& r = Runner(w);
  const BuildPoll poll = PollBuildOutput(r);
  // A note about what is built is worth more than the unit count.
  if (poll.progressChanged && w.Build.BuildNote.empty()) Status(w, poll.progressText);
  if (poll.linesArrived) {
    w.Build.BuildLog = r.logText;
    ShowLog(w);
  }
  if (poll.ended) FinishBuild(w);
}

void ClearBuildResults(MainWindow& w) {
  w.Build.Diagnostics.clear();
  w.Build.BuiltTexts.clear();
  w.Build.AtTextEnd.clear();
  w.Build.CurrentDiagnostic = -1;
  if (w.Build.BuildProcess) {
    w.Build.BuildProcess->runner.diagnostics.clear();
    w.Build.BuildProcess->runner.currentDiagnostic = -1;
  }
  for (EditBuffer* b : w.Docs.Buffers)
    if (b) CodeView_ClearDiagnostics(&b->View);
  if (w.OutputPane && w.OutputPane->ResultsList) vxListTree_Clear(w.OutputPane->ResultsList);
}

void GoToDiagnostic(MainWindow& w, int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(w.Build.Diagnostics.size())) return;
  const BuildDiagnostic& d = w.Build.Diagnostics[static_cast<size_t>(index)];
  if (d.path.empty() || d.line <= 0) return;
  w.Build.CurrentDiagnostic = index;
  // Back returns to where the user was before the error was gone to; a
  // file that no longer opens (renamed since the build) is no jump to undo.
  const bool shown = JumpToFile(w, d.path, [&](EditBuffer& b) {
    // The selection covers what the squiggle covers: the whole token at a
    // point, not the one character the compiler's range spans.
    const std::vector<int32_t>& ends = w.Build.AtTextEnd;
    const bool atEnd = std::find(ends.begin(), ends.end(), index) != ends.end();
    const BuildDiagnostic e = WhereItStandsNow(&b.View, w.Build.Diagnostics, static_cast<size_t>(index), atEnd);
    CodeView_GotoDiagnostic(&b.View, e.line, e.column, e.endLine, e.endColumn);
    FocusActiveView(w);
  });
  if (!shown) return;
  Status(w, DiagnosticText(d));
}

void GoToNextDiagnostic(MainWindow& w, bool forward) {
  if (w.Build.Diagnostics.empty()) {
    Status(w, Msg(u"build.no_diagnostics", u"no diagnostics"));
    return;
  }
  const int32_t next = NextDiagnosticIndex(w.Build.Diagnostics, w.Build.CurrentDiagnostic, forward);
  if (next >= 0) GoToDiagnostic(w, next);
}

namespace {

// A failed start of the program: shown until the next start, which takes it away.
void RunFailed(MainWindow& w, const std::u16string& text) {
  w.Build.RunFailure = text;
  Status(w, text);
}

void OnRunTimer(int32_t, void* data) { PollProgramRuns(*static_cast<MainWindow*>(data)); }

// Puts the end of a run on a line of its own, after a last line without its end.
void TellRunEnded(std::u16string& log, const ProgramRun& run) {
  if (!log.empty() && log.back() != u'\n') log += u'\n';
  const std::u16string code = U16(std::to_string(run.process.ExitCode));
  log += Msg(u"build.program_ended", u"{0} ended (exit code {1})", {run.name, code}) + u"\n";
}

// A copy of the program still running from an earlier start is ended
// before it starts again: two copies would print into the Log at once, their
// lines interleaved. What the copy printed up to its end stays in the Log,
// then its end and why it came.
void EndEarlierCopies(MainWindow& w, const std::u16string& program) {
  BuildRunner& r = Runner(w);
  auto& runs = w.Build.BuildProcess->runs;
  size_t dropped = 0;
  bool told = false;
  for (auto it = runs.begin(); it != runs.end();) {
    ProgramRun& run = **it;
    if (run.path != program) {
      ++it;
      continue;
    }
    r.logText += std::exchange(run.held, {});
    // A poll's share at most: a program printing without pause would keep
    // an unbounded take going; the rest comes with the stop.
    bool stopped = false;
    if (!PollProcessText(run.process, r.logText, kLogCharsPerPoll)) {
      stopped = !run.process.ExitCodeTaken;
      StopProcessText(run.process, r.logText);
    }
    TellRunEnded(r.logText, run);
    // Under the end it explains, above the new copy's output.
    if (stopped)
      r.logText += Msg(u"build.program_again", u"{} starts again: the copy still running was ended first",
                       {run.name}) + u"\n";
    dropped += KeepLogTail(r.logText);
    told = true;
    it = runs.erase(it);
  }
  if (!told) return;
  w.Build.BuildLog = r.logText;
  ShowLog(w, dropped);
}

// Starts a GUI program with its output on a pipe the run timer reads; the
// program ends with the window at the latest.
bool StartProgramRun(MainWindow& w, const std::vector<std::u16string>& command, const std::u16string& workDir,
                     const std::vector<std::u16string>& env) {
  Runner(w);
  BuildProcessState& state = *w.Build.BuildProcess;
  auto run = std::make_unique<ProgramRun>();
  run->path = command[0];
  run->name = FileNameOf(command[0]);
  const std::vector<std::u16string> args(command.begin() + 1, command.end());
  // A prompt or a progress report shows before its line ends, as in a terminal.
  run->process.HandsOverUnendedText = true;
  EndEarlierCopies(w, run->path);
  if (!StartProcess(run->process, command[0], args, workDir, SplitEnvironment(env))) return false;
  state.runs.push_back(std::move(run));
  if (!state.runTimer) state.runTimer = vxApp_SetTimer(40, OnRunTimer, &w);
  return true;
}

}  // namespace

void RunProgram(MainWindow& w, const std::u16string& program) {
  // What an earlier start left in the status bar no longer holds; anything
  // shown since (a build's summary, another message) stays.
  if (!w.Build.RunFailure.empty() && w.StatusMessage == w.Build.RunFailure) {
    if (w.StickyStatusMessage == w.Build.RunFailure) w.StickyStatusMessage.clear();
    SetStatusMessage(w, u"");
  }
  w.Build.RunFailure.clear();
  if (program.empty() || !IsRegularFile(U8(program))) {
    RunFailed(w, Msg(u"build.nothing_to_run", u"nothing to run: build it first ({})", {program}));
    return;
  }
  const std::vector<std::u16string> args = SplitCommandLine(ProgramArguments(w));
  const std::u16string workDir = ProgramWorkingDir(w, program);
  const std::vector<std::u16string> env = ProgramEnvironment(w);
  std::vector<std::u16string> command;
  // Only a console program gets a terminal: a GUI program has a window of
  // its own, and a terminal beside it would be an empty one.
  if (!IsGuiProgram(w)) {
    std::u16string note;
    if (IsGuiExecutable(U8(program)))
      note = Msg(u"build.gui_no_console",
                 u"{} is a GUI program (subsystem = 'gui'): its print output does not show in this window. Set "
                 u"subsystem = 'console' in the project file to see it.",
                 {FileNameOf(program)});
    std::vector<std::string> args8, env8;
    for (const auto& a : args) args8.push_back(U8(a));
    for (const auto& e : env) env8.push_back(U8(e));
    const std::string configDir = w.ConfigDir.empty() ? ConfigDirOrFallback() : w.ConfigDir;
    const std::string runDir = JoinPath(configDir, "run");
    (void)CreateDirAll(runDir);
    // The script quotes every argument and variable for sh: none of it runs as a command.
    for (const auto& part : WriteRunScript(U8(program), args8, U8(workDir), runDir, note, env8)) command.push_back(U16(part));
    if (command.empty()) {
      RunFailed(w, Msg(u"build.no_terminal", u"no terminal program was found to run it in: set $TERMINAL"));
      return;
    }
  } else {
    command.push_back(program);
    command.insert(command.end(), args.begin(), args.end());
    if (HasDefaultSpawnHook(w)) {
      if (!StartProgramRun(w, command, workDir, env))
        RunFailed(w, Msg(u"build.not_run", u"could not start {}", {FileNameOf(program)}));
      return;
    }
  }
  if (!Spawn(w, command, workDir, env))
    RunFailed(w, Msg(u"build.not_run", u"could not start {}", {FileNameOf(program)}));
}

void PollProgramRuns(MainWindow& w) {
  BuildRunner& r = Runner(w);
  auto& runs = w.Build.BuildProcess->runs;
  // While a build writes its Log, what the programs print waits beside it
  // and follows the build's messages once it is over, so that no program's
  // lines come between the compiler's. A run that ends meanwhile is told
  // after its output.
  const bool building = IsBuildRunning(w);
  bool changed = false, firstOutput = false;
  for (auto it = runs.begin(); it != runs.end();) {
    ProgramRun& run = **it;
    std::u16string text = building ? std::u16string() : std::exchange(run.held, {});
    const bool ended = PollProcessText(run.process, text, kLogCharsPerPoll);
    if (building) {
      run.held += text;
      KeepLogTail(run.held);
      ++it;
      continue;
    }
    r.logText += text;
    if (!text.empty() && !run.printed) firstOutput = run.printed = true;
    changed = changed || !text.empty() || ended;
    if (!ended) {
      ++it;
      continue;
    }
    TellRunEnded(r.logText, run);
    it = runs.erase(it);
  }
  if (runs.empty() && w.Build.BuildProcess->runTimer) {
    vxApp_KillTimer(w.Build.BuildProcess->runTimer);
    w.Build.BuildProcess->runTimer = 0;
  }
  if (!changed) return;
  const size_t dropped = KeepLogTail(r.logText);
  w.Build.BuildLog = r.logText;
  ShowLog(w, dropped);
  if (firstOutput) ShowPaneOn(w, kOutputTabLog);
}

namespace {

// Where a build of the open project puts its program: the first target's
// `output` (relative to the project's folder), else the compiler's own
// place for the target's name and kind. False when the file names no target.
bool ProjectProgram(const MainWindow& w, std::u16string& path, bool& library) {
  auto bytes = ReadRegularFile(w.CurrentProject.path, SIZE_MAX);
  if (!bytes) return false;
  auto target = build::ReadProjectTarget(U16(bytes.Value()));
  if (!target) return false;
  const build::ProjectTarget& t = target.Value();
  std::u16string output = TrimBlanks(t.output);
  if (output.empty()) output = DefaultProgramOutput(t.name, t.kind);
  // bin\app, written from a Windows habit, names the folder bin, as the compiler reads it.
  const std::string file = NativeSeparators(U8(output));
  path = U16(IsAbsolutePath(file) ? file : JoinPath(ProjectDir(w.CurrentProject.path), file));
  library = t.kind == u"dll" || t.kind == u"lib";
  return true;
}

}  // namespace

void RunLastProgram(MainWindow& w) {
  // Nothing built since the window started or the project opened: with a
  // project, its own program is the one F5 would build and run, not an
  // executable beside the active file (missing, or an old one).
  if (w.Build.LastProgram.empty() &&
      !(w.ProjectOpen && ProjectProgram(w, w.Build.LastProgram, w.Build.LastProgramIsLibrary))) {
    w.Build.LastProgram = OutputPathFromSwitches(GetActivePath(w), u"", HostPlatformCode());
    w.Build.LastProgramIsLibrary = false;
  }
  if (w.Build.LastProgramIsLibrary) {
    RunFailed(w, LibraryNotRun(w.Build.LastProgram));
    return;
  }
  RunProgram(w, w.Build.LastProgram);
}

void StopBuildAndDebug(MainWindow& w) {
  if (w.Build.BuildTimer) vxApp_KillTimer(w.Build.BuildTimer);
  w.Build.BuildTimer = 0;
  if (w.Build.BuildProcess) {
    BuildProcessState& state = *w.Build.BuildProcess;
    StopProcess(state.runner.process);
    if (state.runTimer) vxApp_KillTimer(state.runTimer);
    state.runTimer = 0;
    for (auto& run : state.runs) StopProcess(run->process);
    state.runs.clear();
  }
  if (w.Debug.DebugPollTimer) vxApp_KillTimer(w.Debug.DebugPollTimer);
  w.Debug.DebugPollTimer = 0;
  if (w.Debug.DebugActive) DapDisconnect();
  w.Debug.DebugActive = false;
  EndStartWait(w);
  JoinDebugSession();
}

namespace {

void OnStartWaitTimer(int32_t, void* data) {
  MainWindow& w = *static_cast<MainWindow*>(data);
  // The last session's thread bounds each of its waits: it ends within a
  // few seconds.
  constexpr int64_t kLongestWaitMs = 15000;
  const bool ending = !AwaitEndedSession(0);
  if (ending && MonotonicMs() - w.Debug.StartWaitSince < kLongestWaitMs) return;
  const std::u16string program = w.Debug.StartWhenEnded;
  EndStartWait(w);
  if (DebugPanel* p = Panel(w)) RefreshDebugToolbar(p);
  if (!ending) {
    StartDebugging(w, program);
  } else {
    Status(w, Msg(u"debug.not_started", u"the debugger could not start: {}",
                  {Translate(u"debug.last_not_ended", u"the last debug session did not end")}));
  }
  UpdateMainWindow(w);
}

}  // namespace

void EndStartWait(MainWindow& w) {
  if (w.Debug.StartWaitTimer) vxApp_KillTimer(w.Debug.StartWaitTimer);
  w.Debug.StartWaitTimer = 0;
  w.Debug.StartWhenEnded.clear();
}

void StartDebugging(MainWindow& w, const std::u16string& program) {
  if (w.Debug.DebugActive) return;
  if (program.empty() || !IsRegularFile(U8(program))) {
    Status(w, Msg(u"build.nothing_to_run", u"nothing to run: build it first ({})", {program}));
    return;
  }
  // The adapter is told the program's path in JSON, which is UTF-8: a
  // program whose path is not (a Latin-1 file name) cannot be named to it.
  if (!IsValidUtf8(U8(program))) {
    Status(w, Msg(u"debug.no_dwarf", u"{0} cannot be debugged: {1}",
                  {FileNameOf(program), Translate(u"debug.path_not_utf8", u"the debugger takes only paths in UTF-8")}));
    return;
  }
  DebugSession& s = TheDebugSession();
  s.AdapterSetting = U8(w.Config.Settings.adapter);
  if (FindDebugAdapter().empty()) {
    Status(w, Msg(u"debug.no_adapter", u"lldb-dap was not found: install LLVM, or set [debug] adapter in settings.toml"));
    return;
  }
  // Only LLDB's Windows build loads a Python library of its own.
  if (HostPlatformCode() == kPlatformWindows) {
    const std::string adapter = FindDebugAdapter();
    const std::string python = AdapterPythonDll(adapter);
    if (!python.empty() && !IsRegularFile(JoinPath(ParentDir(adapter), python)) && FindOnPath(python).empty()) {
      Status(w, Msg(u"debug.no_python", u"the debugger needs a 64-bit Python 3 on the PATH: lldb-dap loads its {}",
                    {U16(python)}));
      return;
    }
  }
  std::string reason;
  if (CheckDebugInfo(U8(program), reason) != 0) {
    Status(w, Msg(u"debug.no_dwarf", u"{0} cannot be debugged: {1}", {FileNameOf(program), U16(reason)}));
    return;
  }
  // A new session needs the last one's adapter gone, which takes a moment
  // after the end; past that the window does not hang on it: the start
  // goes ahead, on a timer, once the adapter has gone.
  if (!AwaitEndedSession(1000)) {
    w.Debug.StartWhenEnded = program;
    if (!w.Debug.StartWaitTimer) {
      w.Debug.StartWaitSince = MonotonicMs();
      w.Debug.StartWaitTimer = vxApp_SetTimer(30, OnStartWaitTimer, &w);
    }
    Status(w, Msg(u"debug.waiting_last", u"Waiting for the last debug session to end..."));
    if (DebugPanel* p = Panel(w)) RefreshDebugToolbar(p);  // Stop calls the wait off
    return;
  }
  EndStartWait(w);
  // Lines typed since the build read the sources do not move the
  // breakpoints off the statements their markers stand on.
  RecordBuiltLines(w);
  DapClearBreakpoints();
  w.Debug.DebugHasBreakpoints = false;
  for (EditBuffer* b : w.Docs.Buffers) {
    if (!b || b->Path.empty()) continue;
    const int32_t file = DapSourceIndex(U8(b->Path));
    for (int32_t line : BreakpointLinesAsBuilt(w, b))
      if (DapAddBreakpoint(file, line) == 0) w.Debug.DebugHasBreakpoints = true;
  }
  const std::vector<std::u16string> args = SplitCommandLine(ProgramArguments(w));
  // As for Run: only a console program gets a terminal; what a GUI program
  // prints arrives as the adapter's output and goes into the Log.
  s.ConsoleProgram = !IsGuiProgram(w);
  // The toolchain's package folder (<prefix>/pkg beside <prefix>/bin/vexa):
  // globals declared there are the library's, not the program's.
  const std::string toolchainPkg = JoinPath(ParentDir(ParentDir(CompilerPath(w))), "pkg");
  s.LibraryFolder = IsDirectory(toolchainPkg) ? toolchainPkg : "";
  const std::string configDir = w.ConfigDir.empty() ? ConfigDirOrFallback() : w.ConfigDir;
  s.RunFolder = JoinPath(configDir, "run");
  (void)CreateDirAll(s.RunFolder);
  EndEarlierCopies(w, program);
  if (StartDebugSession(U8(program), args, U8(ProgramWorkingDir(w, program)), ProgramEnvironment(w)) != 0) {
    Status(w, Msg(u"debug.not_started", u"the debugger could not start: {}", {U16(s.ErrorText)}));
    return;
  }
  w.Debug.DebugActive = true;
  w.Debug.DebugStopped = false;
  w.Debug.DebugEnd = {};
  w.Debug.DebugStopAsked = false;
  w.Debug.DebugStaleAsked = false;
  w.Debug.DebugRestartWhenEnded = false;
  // The build saved every source before it ran, and built each open form
  // from its designer's text: the program is what they say now.
  w.Debug.DebugBuiltSources.clear();
  w.Debug.DebugMainSource = w.Build.BuildMainSource;
  w.Debug.DebugSourceUse.clear();
  for (EditBuffer* b : w.Docs.Buffers)
    if (b && !b->Path.empty() && (IsSourceFileName(b->Path) || IsFormFile(b->Path)))
      NoteBuiltSource(w, *b);
  w.Debug.DebugStatus = Msg(u"debug.running", u"Running...");
  Status(w, w.Debug.DebugStatus);
  ShowDebugTab(w);
  w.Debug.DebugPollTimer = vxApp_SetTimer(30, OnDebugTimer, &w);
}

void PollDebugger(MainWindow& w) {
  TakeDebugOutput(w);
  FollowMovedLines(w);
  int32_t kind = 0, value = 0;
  DebugRecord::PendingEnd& end = w.Debug.DebugEnd;
  while (w.Debug.DebugActive && !end.Due && DapPollStatus(kind, value)) {
    // A stop that was on its way when the user asked to stop is over: the
    // program is being ended, and its place no longer holds.
    if (kind == kStatusStopped && !w.Debug.DebugStopAsked) OnDebugStopped(w, value);
    else if (kind == kStatusEnded || kind == kStatusFailed)
      end = {true, kind == kStatusFailed, kind == kStatusFailed ? 0 : value, MonotonicMs()};
  }
  // The window does not wait for the session thread; it waits on its
  // timer, bounded in case the adapter never says the session is over.
  constexpr int64_t kEndWaitMs = 3000;
  const DebugSession& session = TheDebugSession();
  if (end.Due && (session.EventsOver || MonotonicMs() - end.Since > kEndWaitMs)) {
    end.Due = false;
    OnDebugEnded(w, end.Failed, end.Code);
  }
  // The launch ends with the program running and no message of its own:
  // Break becomes usable then, and the panel's buttons say so.
  const bool running = w.Debug.DebugActive && session.Active && session.Running;
  if (running != w.Debug.DebugRunningShown) {
    w.Debug.DebugRunningShown = running;
    if (DebugPanel* p = Panel(w)) RefreshDebugToolbar(p);
  }
  UpdateMainWindow(w);
}

namespace {

// The text of the source at `path`: its open buffer's, else the file's.
std::string SourceText(MainWindow& w, const std::u16string& path) {
  if (EditBuffer* b = FindOpenBuffer(w, path)) return std::string(BufferTextInPlace(*b));
  auto bytes = ReadRegularFile(U8(path), SIZE_MAX);
  return bytes ? std::move(bytes).Value() : std::string();
}

// Whether the text has a `directive` line (letter case ignored) that holds
// `what`, lower-cased (any such line when it is empty).
bool HasDirectiveLine(std::string_view text, std::string_view directive, const std::string& what) {
  for (std::string_view line : LinesOfText(text)) {
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos || line[start] != '#') continue;
    const std::string lower = U8(LowerText(U16(line.substr(start))));
    if (lower.starts_with(directive) && lower.find(what) != std::string::npos) return true;
  }
  return false;
}

// Whether the debugged program may be built from the source at `path`:
// its main source, a file whose declarations the main source's scan reads
// (an include, an import), one the program has code of, one that an
// #include line of those names, or a module's file (the scan sees only
// what a module exports). A file open beside it, of another program or of
// none, is not; when that cannot be told, it may, and `decided` is false.
bool ProgramMayUseSource(MainWindow& w, const std::u16string& path, bool& decided) {
  const std::u16string& main = w.Debug.DebugMainSource;
  if (main.empty() || path == main) return true;
  const FileSymbols* scanned = nullptr;
  for (const FileSymbols& r : WindowCodeIntel(w).db.files)
    if (r.name == main) scanned = &r;
  if (!scanned) {
    decided = false;
    return true;
  }
  if (std::binary_search(scanned->declaringFiles.begin(), scanned->declaringFiles.end(), path)) return true;
  if (HasDirectiveLine(SourceText(w, path), "#module", "")) return true;
  const int32_t lines = ProgramHasLinesOf(U8(path));
  decided = lines >= 0;
  if (lines != 0) return true;
  // Statements alone, included at the program's top level, have no lines
  // of their own and declare nothing.
  const std::string name = U8(LowerText(FileNameOf(path)));
  std::vector<std::u16string> sources = scanned->declaringFiles;
  sources.push_back(main);
  for (const std::u16string& source : sources)
    if (HasDirectiveLine(SourceText(w, source), "#include", name)) return true;
  return false;
}

// ProgramMayUseSource, asked once a session for each file: the program a
// session debugs was built once, and asking again at every step would read
// the program's sources and ask the adapter each time.
bool ProgramMayUseSourceOnce(MainWindow& w, const std::u16string& path) {
  for (const auto& [known, may] : w.Debug.DebugSourceUse)
    if (known == path) return may;
  bool decided = true;
  const bool may = ProgramMayUseSource(w, path, decided);
  if (decided) w.Debug.DebugSourceUse.emplace_back(path, may);
  return may;
}

// The name of an open source of the debugged program that is no longer
// what it was built from (edited since, or saved since); "" when none.
std::u16string ChangedSinceBuild(MainWindow& w) {
  for (EditBuffer* b : w.Docs.Buffers) {
    if (!b || b->Path.empty()) continue;
    for (const DebugRecord::BuiltSource& built : w.Debug.DebugBuiltSources) {
      if (built.Path != b->Path) continue;
      SettleDiskSum(*b);
      const bool changed = built.Form ? GetBufferText(*b) != built.FormText
                                      : IsBufferModified(*b) || built.Size != b->DiskLoaded.Size ||
                                            built.ModifiedTime != b->DiskLoaded.ModifiedTime || built.Sum != b->DiskSum;
      if (changed && (built.Form || ProgramMayUseSourceOnce(w, b->Path))) return FileNameOf(b->Path);
    }
  }
  return u"";
}

// Going on from a stop after the source was edited would run the old code
// against the new text: the user is asked, once a session, whether to build
// again and start over. True when the session is being ended for that.
bool RestartForChangedSource(MainWindow& w) {
  if (w.Debug.DebugStaleAsked || !DebugStoppedNow(w)) return false;
  const std::u16string changed = ChangedSinceBuild(w);
  if (changed.empty()) return false;
  w.Debug.DebugStaleAsked = true;
  const std::u16string question =
      Msg(u"ask.debug_changed", u"{} has changed since the program was built. Build it again and restart debugging?",
          {changed});
  if (Ask(w, question, kAskYesNo) != kIdYes) return false;
  w.Debug.DebugRestartWhenEnded = true;
  w.Debug.DebugStopAsked = true;
  DapDisconnect();
  return true;
}

}  // namespace

void DebugCommand(MainWindow& w, int32_t id) {
  if (id < kCmdStartDebugging || id > kCmdRunToCursor) return;
  const DebugSession& s = TheDebugSession();
  bool resumed = false;
  const bool goesOn = id == kCmdStartDebugging || id >= kCmdStepInto;
  // Start again while the session that was stopped still winds down: the
  // key is for the next session, which starts once this one has ended.
  if (id == kCmdStartDebugging && w.Debug.DebugActive && w.Debug.DebugStopAsked) {
    w.Debug.DebugRestartWhenEnded = true;
    Status(w, Msg(u"debug.waiting_last", u"Waiting for the last debug session to end..."));
    return;
  }
  FollowMovedLines(w);  // the program goes on with the breakpoints the markers show
  // A watch typed and then F10 is taken as typed: it is shown at the next stop.
  if (goesOn && w.Debug.DebugActive)
    if (DebugPanel* p = Panel(w)) vxListTree_EndLabelEdit(p->Lists[kDebugListWatch], true);
  if (goesOn && w.Debug.DebugActive && RestartForChangedSource(w)) return;
  switch (id) {
    case kCmdStartDebugging:
      if (!w.Debug.DebugActive) {
        StartBuild(w, 2, false);
        return;
      }
      if (DebugStoppedNow(w)) resumed = DapStep(3) == 0;
      break;
    case kCmdDebugBreak:
      if (w.Debug.DebugActive && s.Running) DapPause();
      return;
    case kCmdStopDebugging:
      // Stop also calls off a start still waiting for the last session to
      // end, which would otherwise start the program after all.
      w.Debug.DebugRestartWhenEnded = false;
      if (w.Debug.StartWaitTimer && !w.Debug.DebugActive) {
        EndStartWait(w);
        Status(w, Msg(u"debug.stopped", u"Debug target stopped"));
        if (DebugPanel* p = Panel(w)) RefreshDebugToolbar(p);
      }
      if (w.Debug.DebugActive) {
        w.Debug.DebugStopAsked = true;
        DapDisconnect();
      }
      return;
    case kCmdStepInto: case kCmdStepOver: case kCmdStepOut:
      if (DebugStoppedNow(w)) resumed = DapStep(id - kCmdStepInto) == 0;
      break;
    case kCmdRunToCursor: {
      // Another file's caret is no place the program stops at: it would
      // run on to its end.
      EditBuffer* b = RunToCursorBuffer(w);
      // Nor is a line typed since the program was built; a later line of a
      // continued statement is the statement's.
      const int32_t line =
          b ? ProgramLineOf(w, b, static_cast<int32_t>(BreakpointLineFor(*b, CodeView_GetCaretLine(&b->View) - 1)))
            : -1;
      if (DebugStoppedNow(w) && b && line >= 0) {
        SetRunToCursor(DapSourceIndex(U8(b->Path)), line + 1);
        resumed = DapStep(4) == 0;
      }
      break;
    }
  }
  if (!resumed) return;
  // The values of a tip belong to the stop that is now left.
  if (!w.Debug.ValueTip.empty()) {
    for (EditBuffer* b : w.Docs.Buffers)
      if (b && CodeView_IsCallTipActive(&b->View)) CodeView_CancelCallTip(&b->View);
    w.Debug.ValueTip.clear();
  }
  w.Debug.DebugStopped = false;
  w.Debug.DebugStatus = Msg(u"debug.running", u"Running...");
  Status(w, w.Debug.DebugStatus);
  if (DebugPanel* p = Panel(w)) RefreshDebugToolbar(p);
}

EditBuffer* RunToCursorBuffer(const MainWindow& w) {
  if (IsStartPageShowing(w)) return nullptr;
  EditBuffer* b = GetActiveBuffer(w);
  if (!b || b->Path.empty() || b->FormDesigner || b->ReportDesigner || !IsSourceFileName(b->Path)) return nullptr;
  return b;
}

bool IsDebugging(const MainWindow& w) { return w.Debug.DebugActive; }
bool IsDebuggerStopped(const MainWindow& w) { return DebugStoppedNow(w); }

void ShowDebugTab(MainWindow& w) {
  if (!w.Panes.OutputShown) ShowOutputPane(w, true);
  if (!w.OutputPane) return;
  SelectOutputTab(w.OutputPane.get(), kOutputTabDebug);  // refreshes the panel's toolbar too
}

void RunDebugPanelAction(MainWindow& w, int32_t action) {
  if (action < 0) {
    DeleteAllBreakpoints(w);
    return;
  }
  DebugPanel* p = Panel(w);
  if (!p || action >= static_cast<int32_t>(p->Breakpoints.size())) return;
  const BreakpointRow row = p->Breakpoints[static_cast<size_t>(action)];
  EditBuffer* b = FindOpenBuffer(w, row.Path);
  if (b && CodeView_HasBreakpoint(&b->View, row.Line - 1)) ToggleBreakpoint(w, b, row.Line - 1);
}

namespace {

// A variable of an imported module is written after the import's alias
// (store.total), which is no variable of the program: the debugger lists
// the module's variable by its own name. The alias is known to be one
// from the file's scan; the name after it is taken only when it names one
// global and no local, so another variable of that name is never shown
// in its place.
int32_t ResolveThroughImportAlias(MainWindow& w, const std::u16string& path, int32_t line, const std::u16string& name,
                                  int32_t frame) {
  const size_t dot = name.find(u'.');
  if (dot == std::u16string::npos || dot == 0) return -1;
  const std::u16string alias = name.substr(0, dot), rest = name.substr(dot + 1);
  const SymbolDb& db = WindowCodeIntel(w).db;
  const SymbolEntry* e =
      SymbolDb_GetEntry(db, SymbolDb_Resolve(db, alias, path, line, u""));
  if (!e || e->kind != kSymNamespace) return -1;
  size_t end = rest.find_first_of(u".-([ ");
  const std::string first =
      WithoutTypeSigil(U8(LowerText(rest.substr(0, end == std::u16string::npos ? rest.size() : end))));
  if (first.empty()) return -1;
  for (int32_t i = 0, n = LocalCount(frame); i < n; ++i)
    if (U8(LowerText(U16(RowAt(LocalRow(frame, i)).Name))) == first) return -1;
  int32_t named = 0;
  for (int32_t i = 0, n = GlobalCount(); i < n; ++i)
    if (U8(LowerText(U16(RowAt(GlobalRow(i)).Name))) == first) ++named;
  // The view lists a name once however many files declare it.
  int32_t declared = 0;
  {
    DebugSession& session = TheDebugSession();
    std::lock_guard<std::recursive_mutex> lock(session.Tables);
    for (const GlobalDeclaration& g : session.GlobalDeclarations)
      if (U8(LowerText(U16(g.name))) == first) ++declared;
  }
  return named == 1 && declared == 1 ? ResolveWatch(U8(rest), frame) : -1;
}

// A watch is read where the frame stands: that file's imports name the
// aliases.
int32_t PanelResolveExpression(MainWindow* w, const std::string& expression, int32_t frame) {
  const int32_t id = ResolveWatch(expression, frame);
  if (id >= 0 || !w) return id;
  std::string path;
  int64_t line = 0;
  {
    DebugSession& session = TheDebugSession();
    std::lock_guard<std::recursive_mutex> lock(session.Tables);
    if (frame >= 0 && static_cast<size_t>(frame) < session.Frames.size()) {
      path = session.Frames[static_cast<size_t>(frame)].Path;
      line = session.Frames[static_cast<size_t>(frame)].Line;
    }
  }
  if (path.empty()) return -1;
  return ResolveThroughImportAlias(*w, U16(path), static_cast<int32_t>(line), TrimBlanks(U16(expression)), frame);
}

// The frame whose names a pointer over the text of `buffer` means: the
// frame shown when it stands in that file, else the innermost that does;
// -1 (the program's globals only) when none does, since another file's
// locals are not the names written there.
int32_t FrameInBuffer(const EditBuffer* buffer, int32_t shown) {
  std::vector<std::string> paths;
  {
    DebugSession& session = TheDebugSession();
    std::lock_guard<std::recursive_mutex> lock(session.Tables);
    for (const StackFrame& f : session.Frames) paths.push_back(f.Path);
  }
  // A deep recursion repeats one path: each is resolved once.
  const std::u16string wanted = CanonicalPath(buffer->Path);
  std::string last;
  bool lastIn = false;
  auto inBuffer = [&](int32_t k) {
    if (k < 0 || static_cast<size_t>(k) >= paths.size() || paths[static_cast<size_t>(k)].empty()) return false;
    const std::string& path = paths[static_cast<size_t>(k)];
    if (path != last) {
      last = path;
      lastIn = CanonicalPath(U16(path)) == wanted;
    }
    return lastIn;
  };
  if (inBuffer(shown)) return shown;
  for (int32_t k = 0; static_cast<size_t>(k) < paths.size(); ++k)
    if (inBuffer(k)) return k;
  return -1;
}

}  // namespace

void ShowValueTip(MainWindow& w, EditBuffer* buffer, int64_t position, bool show) {
  if (!buffer) return;
  CodeView* view = &buffer->View;
  if (!show) {
    if (!w.Debug.ValueTip.empty() && CodeView_IsCallTipActive(view)) CodeView_CancelCallTip(view);
    w.Debug.ValueTip.clear();
    return;
  }
  if (!DebugStoppedNow(w) || position < 0) return;
  VX_WIDGET* editor = CodeView_GetEditor(view);
  const int64_t line = CodeView_LineFromPosition(view, position);
  constexpr uint32_t kCountCharacters = 2633, kPositionFromLine = 2167;
  const int64_t lineStart = vxCodeEdit_Send(editor, kPositionFromLine, static_cast<uint64_t>(line));
  const int64_t column = vxCodeEdit_Send(editor, kCountCharacters, static_cast<uint64_t>(lineStart), position);
  // The editor counts characters, the line's text UTF-16 units: a
  // character of two units earlier on the line moved the pointer's name
  // one unit to the left.
  const std::u16string text = CodeView_GetLineText(view, line);
  size_t unit = 0;
  for (int64_t n = 0; n < column && unit < text.size(); ++n)
    unit += text[unit] >= 0xD800 && text[unit] <= 0xDBFF && unit + 1 < text.size() ? 2 : 1;
  const std::u16string name = ExpressionAtCaretInText(
      text, static_cast<int32_t>(unit + 1), [view](int64_t l) { return CodeView_GetLineText(view, l); }, line);
  if (name.empty()) return;
  const DebugPanel* p = Panel(w);
  const int32_t frame = FrameInBuffer(buffer, p ? p->CurrentFrame : 0);
  int32_t id = ResolveWatch(U8(name), frame);
  // With no frame standing in the file, a global is found by its name
  // alone: only one that no other file declares is surely this file's.
  if (id >= 0 && frame < 0) {
    const std::u16string first = name.substr(0, name.find_first_of(u".-([ "));
    if (!GlobalDeclaredOnlyIn(U8(first), U8(FileNameOf(buffer->Path)))) id = -1;
  }
  if (id < 0) id = ResolveThroughImportAlias(w, buffer->Path, static_cast<int32_t>(line) + 1, name, frame);
  if (id < 0) return;
  const VariableRow v = RowAt(id);
  w.Debug.ValueTip = name + u" = " + U16(v.Value);
  if (!v.DisplayType.empty()) w.Debug.ValueTip += u"   (" + U16(v.DisplayType) + u")";
  CodeView_ShowCallTipAt(view, position, w.Debug.ValueTip);
}

void ConnectDebugPanel(MainWindow& w) {
  DebugPanel* p = Panel(w);
  if (!p) return;
  p->OnCommand = PanelCommand;
  p->AskCommandEnabled = PanelCommandEnabled;
  p->AskShortcutText = PanelShortcutText;
  p->OnGoToLine = PanelGoToLine;
  p->AskShownLine = PanelShownLine;
  p->ResolveExpression = PanelResolveExpression;
  p->OnRemoveBreakpoint = PanelRemoveBreakpoint;
  SetDebugPanelTexts(p);
  RefreshDebugToolbar(p);
  EditorHooks().Dwell = ShowValueTip;
}

}  // namespace vx
