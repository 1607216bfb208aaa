// Code intelligence in the main window: the scanner bridge started with the
// window, scans requested when documents open, save or change, finished
// scans collected on a timer into the symbol database, and what the user
// sees of it: go to definition and back, next and previous procedure, word,
// member and type completion, call tips, and the symbol and function pickers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/parserbridge/parser_bridge.h"
#include "core/symboldb/symboldb.h"
#include "mainwin/main_window.h"

namespace vx {

// Lines added to or taken from a file's text while scans were on their way.
struct PendingLineMove {
  int32_t afterRequest = 0;  // the last scan request queued before the edit
  std::u16string path;
  int32_t line = 0;  // SymbolDb_MoveLines's arguments
  int32_t delta = 0;
  bool fromLine = false;
};

struct CodeIntelState {
  ParserBridge bridge;
  SymbolDb db;
  CodeTipTable tips;
  // A scan reads the text as it was when queued: the edits made since then
  // move what it found when it is stored.
  std::vector<PendingLineMove> movesDuringScans;
};

// Starts the bridge and the 150 ms collection timer; false (with a line in
// the log) when the scanner cannot be used.
bool StartCodeIntelligence(MainWindow& window);
// The window's state, made on first use (the self-tests drive it directly).
CodeIntelState& WindowCodeIntel(MainWindow& window);
void RequestScan(MainWindow& window, EditBuffer* buffer);
// A file whose tab's changes did not reach it (closed without saving, or
// saved under another name): its symbols go back to what the file on the
// disk declares (none when the file is not there), so names typed in the
// tab are offered under its path no more.
void RescanFromDisk(MainWindow& window, const std::u16string& path);
// Scans again every other scanned file whose symbols hold declarations of
// the file at path (it includes that file), open or closed since: after the
// file is saved or renamed their records would keep its old names.
void RescanIncludingBuffers(MainWindow& window, std::u16string_view path);
// Forgets the symbols scanned from a file that is gone, renamed away, so
// that its old names are offered no more.
void DropScannedFile(MainWindow& window, std::u16string_view path);
// The form side of a scan's options: `hasForm` when a ".vxform" of the same
// base name lies beside a ".vexa" or ".design.vexa" source.
void AddFormOverlay(MainWindow& window, const std::u16string& sourcePath, ScanRequestOptions& options);
void CollectScanResults(MainWindow& window);
// The "pkg" folder beside the compiler in use or in its parent folder; "".
std::u16string FindPackageFolder(MainWindow& window);
// The procedures of a buffer: from the symbol database when it knows the
// file (with the subs and functions of the text that its scan left out),
// else from the buffer's text.
std::vector<JumpTarget> ListProcedures(MainWindow& window, EditBuffer* buffer);
// The subs and functions of a scanned buffer's text that the scan left
// out (a method its type does not declare yet); none for a file the
// symbol database does not know.
std::vector<JumpTarget> ProceduresOnlyTheTextHas(MainWindow& window, EditBuffer* buffer);
std::u16string CanonicalPathCase(MainWindow& window, const std::u16string& path);
void ShowCompletions(MainWindow& window, CodeView* view, EditBuffer* buffer, int32_t minimumPrefix);
void OnCodeViewChar(MainWindow& window, EditBuffer* buffer, int32_t character);
// CompleteWord, GoToDefinition, GoBack, GoForward, GoToNextFunction and
// GoToPrevFunction; true when the id is one of them.
bool RunIntelCommand(MainWindow& window, int32_t id);
bool IsIntelCommand(int32_t id);

// Whether a type name is expected after the text.
bool IsTypePosition(std::u16string_view text);
// Whether the word after the text is the name its line declares: the text
// is only declaring words ("Public Function ", "Dim Shared ", "Type ").
bool IsDeclaredNamePosition(std::u16string_view text);
// The identifier ending the text and the one written before a "." or "->"
// in front of it.
void SplitMemberAccess(std::u16string_view text, std::u16string& word, std::u16string& qualifier);

// The chosen row of the symbols-and-files (7) or functions (8) picker:
// the window goes to its place.
void RunIntelPickerChoice(MainWindow& window, int32_t tag);

// Around a jump within the buffer in front, which Back can undo: the place
// left enters the back/forward history before the jump, the place reached
// after it.
void RecordPlaceLeft(MainWindow& window);
void RecordPlaceReached(MainWindow& window);
// A jump to a file that Back can undo (to a definition, an error, a match,
// a stack frame): the file's buffer is shown, the file opened first when it
// is not open, `place` puts the caret in it, and the place left and the
// place reached enter the history. A file that does not open (gone since it
// was listed, unreadable) is no jump: Back and Forward stay as they were,
// and null comes back.
EditBuffer* JumpToFile(MainWindow& window, std::u16string_view path, const std::function<void(EditBuffer&)>& place);

// Lets the code views' character notifications reach the typing triggers.
void InstallIntelHooks();

}  // namespace vx
