// The breakpoints of the open buffers: markers in the editors' margin, the
// rows of the debugger panel's list that follow them, and, while a debug
// session runs, the debugger told of each change. Buffers and editing set
// and clear them, so they stand below the build and run commands that start
// the session.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

struct MainWindow;
struct EditBuffer;
struct DebugPanel;

// The output pane's debugger panel once it is made; none before.
DebugPanel* ShownDebugPanel(MainWindow& window);
// The panel's breakpoint rows from the editors' markers.
void RefreshBreakpointList(MainWindow& window);
// `line` is 0-based.
void ToggleBreakpoint(MainWindow& window, EditBuffer* buffer, int64_t line);
// The debugger's breakpoints of the file of `buffer` follow its markers to
// the statements they now stand on, by those statements' lines in the
// program being debugged, so F9 on a moved marker takes its breakpoint
// away, and a marker on a line the program does not have asks for none.
void FollowBreakpointMarkers(MainWindow& window, EditBuffer* buffer);
// The 1-based lines of the program that the breakpoint markers of
// `buffer` stand on, by the lines noted for the program (RecordBuiltLines);
// markers on lines it does not have are left out.
std::vector<int32_t> BreakpointLinesAsBuilt(MainWindow& window, EditBuffer* buffer);
// An edit added or removed lines of `buffer` during a session: its
// breakpoints follow at the next FollowMovedLines, so a run of keys costs
// one pairing of the lines, not one each.
void NoteLinesMoved(MainWindow& window, EditBuffer* buffer);
// Follows the markers of the buffers noted since the last call, and shows
// the call stack of a stop at the lines its statements now stand on.
void FollowMovedLines(MainWindow& window);
// Notes the open sources as the program just built for a session has them:
// as the build read them, when they were edited while it ran.
void RecordBuiltLines(MainWindow& window);
// A source or a form opened during a session: noted as the program has it,
// when the file is not newer than the program, and so also among the files
// whose edits ask to build again before the program goes on.
void NoteOpenedSource(MainWindow& window, EditBuffer& buffer);
// Notes a source, or a form, as the program just built for a session has
// it, to tell later whether the program still matches it.
void NoteBuiltSource(MainWindow& window, EditBuffer& buffer);
// The lines of a text without their ends, split where the editor splits
// them (CR LF, LF or CR); views into the text.
std::vector<std::string_view> LinesOfText(std::string_view text);
// For each line of `now`, the line of `built` it is (0-based), -1 for one
// added since: lines kept alike pair up in order; between two such pairs,
// as many lines on each side are the same lines edited.
std::vector<int32_t> MatchBuiltLines(const std::vector<std::string_view>& built,
                                     const std::vector<std::string_view>& now);
// Where the text that `match` (MatchBuiltLines) pairs with an earlier one
// shows that text's 0-based line now (a line since removed: where it was).
int32_t MatchedLineNow(const std::vector<int32_t>& match, int32_t builtLine);
// A 0-based line of the buffer as the debugged program numbers it, -1 when
// the program has no such line; without a session or a record of the
// buffer, the line itself.
int32_t ProgramLineOf(MainWindow& window, EditBuffer* buffer, int32_t line);
// The other way: where the buffer shows the program's 0-based line (a line
// since removed: where it was).
int32_t EditorLineOf(MainWindow& window, EditBuffer* buffer, int32_t programLine);
void DeleteAllBreakpoints(MainWindow& window);
int32_t BreakpointCount(const MainWindow& window);

}  // namespace vx
