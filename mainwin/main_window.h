// The record behind one IDE window: its folders and replaceable hooks, its
// settings and key bindings, the editor theme and style, the open buffers and
// the panes that show them, the status texts, the panels, the project, the
// build/run/debug and code-intelligence state, every widget and menu of the
// window, its timers and the dialogs it has open. Every part of the main
// window works on this one record; handlers reach it through the main form's
// Tag (the form's owner pointer).
//
// Ownership: widgets belong to the form's widget tree and die with it (the
// record only points at them). Panel and dialog records, whose types live in
// their own modules, are held through `Owned<T>`, which carries its own
// free procedure so this header needs only their forward declarations.
// Buffers are owned by the buffer module: it sets `ReleaseBuffers`, which the
// window's tear-down calls once.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/buildrun/events.h"
#include "core/edtheme/edtheme.h"
#include "core/history/history.h"
#include "core/keybind/keybind.h"
#include "core/project/project.h"
#include "core/recent/recent.h"
#include "core/session/session.h"
#include "core/settings/settings.h"
#include "design/formdesigner/palettes.h"
#include "design/reportdesigner/reportpalettes.h"
#include "vxControls/vxCodeEdit/vxCompletionPopup.h"
#include "vxControls/vxCodeEdit/vxEditorConfig.h"

struct VX_FORM;
struct VX_HOST;
struct VX_WIDGET;
struct VX_EVENT;
struct VX_KEYMAP;
struct VX_MENU;
struct DesignSurface;
struct ReportSurface;
struct ReportTableDialog;
struct ExpressionDialog;
struct NewReportWizard;
struct GlyphPicker;
struct TTF_Font;
// Dialog records (dialog modules).
struct KeysDialog;
struct SettingsDialog;
struct AboutDialog;
struct ProjectOptionsDialog;
struct NewProjectDialog;
struct LanguagesDialog;
struct ThemeCenter;
struct ResourceCenter;

namespace vx {

struct EditBuffer;       // one open document (buffer module)
struct DocumentPreload;  // files read at start (documents/preload.h)
struct StartupConfig;    // configuration read at start (mainwin/startup_config.h)
struct ItemsEditor;      // the designer's items editor (design/formdesigner)
struct ColorsDialog;     // the designer's Colors dialog (design/formdesigner)
struct OutputPane;       // output pane with its debug panel
struct StartPage;        // start page
struct PickerPopup;      // picker popup
struct FindBar;          // find bar
struct ExplorerPanel;    // explorer
struct BuildProcessState;  // the running build or clean (build runner)
struct CodeIntelState;     // scanner bridge and symbol database
struct InstanceLock;       // the main procedure's instance lock
struct GlyphFontsDoc;      // the project's glyph-font document (design/glyphs)
struct KeywordHelpTable;   // keyword -> wiki page (core/keywordhelp)
struct MainWindow;

// Frees a record through a procedure its maker chose, so holders need only
// a forward declaration of the record's type.
struct OwnedFree {
  void (*free)(void*) = nullptr;
  void operator()(void* p) const {
    if (free && p) free(p);
  }
};
template <class T>
using Owned = std::unique_ptr<T, OwnedFree>;
// Takes ownership of a record made with `new`.
template <class T>
Owned<T> MakeOwned(T* p) {
  return Owned<T>(p, OwnedFree{[](void* q) { delete static_cast<T*>(q); }});
}

// Button sets of the ask hook and the ids their buttons give.
enum : int32_t {
  kAskOk = 0,
  kAskOkCancel = 1,
  kAskYesNo = 2,
  kAskYesNoCancel = 3,
  kAskRetryCancel = 4,
  kAskSaveDontSaveCancel = 5,
  kAskYesNoDefaultNo = 6,  // Yes, No with No as the default: Enter keeps what the user has
};
enum : int32_t {
  kIdOk = 1,
  kIdCancel = 2,
  kIdRetry = 4,
  kIdYes = 6,
  kIdSave = 6,
  kIdNo = 7,
  kIdDontSave = 7,
};
// File-dialog kinds.
enum : int32_t {
  kFileDialogOpen = 0,
  kFileDialogSave = 1,
  kFileDialogOpenMany = 100,
  kFileDialogOpenResources = 101,
  kFileDialogCompiler = 102,
  kFileDialogFonts = 103,
};

// (main form, text, button set) -> the pressed button's id; 0 when no box could be shown.
using AskHookProc = std::function<int32_t(VX_FORM* form, const std::u16string& text, int32_t buttons)>;
// (main form, kind, initial path) -> the chosen path, several separated by
// line feeds, or "" when cancelled.
using FileDialogHookProc =
    std::function<std::u16string(VX_FORM* form, int32_t kind, const std::u16string& initialPath)>;
// (arguments with the program first, working folder or "", "NAME=value"
// entries) -> true when the process started.
using SpawnHookProc = std::function<bool(const std::vector<std::u16string>& arguments,
                                         const std::u16string& workingDir,
                                         const std::vector<std::u16string>& environment)>;
// Stands in for the Glyph Picker dialog (self-tests): given the picker with
// its font rows, sets the selected row and the chosen character; the pick
// counts as accepted.
using GlyphPickHookProc =
    std::function<void(MainWindow& window, ::GlyphPicker& picker, int32_t& selectedRow, std::u16string& chosen)>;

// The three word lists of the editor's highlighter (lower-case, one blank apart).
struct KeywordLists {
  std::u16string Keywords;
  std::u16string Second;
  std::u16string Extra;
};

// One entry of the code-tips table.
struct CodeTip {
  std::u16string Name;
  std::u16string Tip;
};

// A bookmark kept for the bookmark picker.
struct BookmarkTarget {
  EditBuffer* Buffer = nullptr;
  int32_t Line = 0;
};

// A place a picker or a search can jump to.
struct JumpTarget {
  std::u16string Kind;  // "file", "sub", "function", ... for the symbol and function pickers
  EditBuffer* Buffer = nullptr;  // the open buffer a procedure came from
  std::u16string Path;
  int32_t Line = 0;  // 0-based
  int32_t Column = 0;
  int32_t Length = 0;
  std::u16string Text;
};

// One match of find in files.
struct SearchHit {
  std::u16string Path;
  int32_t Line = 0;    // 0-based
  int32_t Column = 0;  // UTF-16 units from the line start
  int32_t Length = 0;
  std::u16string LineText;
};

// What runs after a successful build.
enum class BuildThen : int32_t {
  Nothing = 0,
  Run = 1,
  Debug = 2,
};

// How the editor area is split; the number is what the session file keeps.
enum class PaneSplit : int64_t {
  None = 0,
  LeftRight = 1,
  TopBottom = 2,
};

// A designer dialog while it runs: its record (made by the opener, freed by
// the finisher), the surface and the name of the control it edits.
template <class T>
struct DesignerDialog {
  T* Record = nullptr;
  ::DesignSurface* Surface = nullptr;
  std::u16string Control;
  // Hands the open dialog over to the finisher; the window holds none afterwards.
  DesignerDialog Take() {
    DesignerDialog taken = *this;
    *this = DesignerDialog{};
    return taken;
  }
};

struct Rect4 {
  int32_t X = 0, Y = 0, Width = 0, Height = 0;
};

// The sub-records below belong to the modules that use them (the build,
// the debugger, code intelligence, find); the window only holds them.

// The last build and the one being run.
struct BuildRecord {
  Owned<::vx::BuildProcessState> BuildProcess;
  int32_t BuildTimer = 0;
  int32_t CompilerCheckTimer = 0;
  std::vector<BuildDiagnostic> Diagnostics;
  int32_t CurrentDiagnostic = -1;
  BuildThen Then = BuildThen::Nothing;
  std::u16string BuildMainSource;
  std::u16string BuildOptions;
  std::u16string DiagnosticsPath;
  std::u16string BuildCompiler;
  std::u16string BuildWorkingDir;
  std::u16string BuildTranscript;
  int64_t BuildStartTicks = 0;
  std::u16string BuildLog;
  std::u16string LastProgram;
  bool LastProgramIsLibrary = false;  // the last build made a library (a DLL or an archive), nothing to run
  std::u16string RunFailure;  // the status message the last start of a program left, until the next start
  std::u16string BuildNote;   // a warning about what the running build builds; stays in the status bar until it ends
  std::u16string ProjectNote; // that warning while the status bar shows it; closing the project takes it away
  std::vector<std::u16string> PendingBuildArgs;
  bool PendingBuild = false;
  bool LastBuildOK = false;
  int32_t BuildUnitsDone = 0;
  int32_t BuildUnitsPlanned = 0;
  std::u16string BuildUnitName;
  // The open sources as the running build reads them: lines typed or taken
  // away while it runs move its diagnostics' places by as many lines. The
  // buffer is only compared, never followed: it may close meanwhile.
  struct SourceAtStart {
    const EditBuffer* Buffer = nullptr;
    std::u16string Path;
    std::string Text;
  };
  std::vector<SourceAtStart> SourcesAtStart;
  // Each file the last build's diagnostics name, as that build read it
  // (canonical path, text): a file opened later, perhaps after edits saved
  // and closed, is matched line by line against it, so that its marks go
  // where the text now has the lines the compiler numbered.
  std::vector<std::pair<std::u16string, std::string>> BuiltTexts;
  // The diagnostics (indices) whose place was the text's very end when
  // marked, which no mark can follow: the text's end is where they stay.
  std::vector<int32_t> AtTextEnd;
};

// A debugging session.
struct DebugRecord {
  int32_t DebugPollTimer = 0;
  bool DebugActive = false;
  bool DebugHasBreakpoints = false;
  bool DebugStopped = false;
  bool DebugStopAsked = false;  // Stop Debugging ended the program: its exit code is the kill's, not its own
  bool DebugRunningShown = false;  // the session's running state the commands were last enabled for
  // The session's end, taken from it while its thread may still read the
  // adapter's last events (the program's last output): shown once it has.
  struct PendingEnd {
    bool Due = false;
    bool Failed = false;
    int32_t Code = 0;
    int64_t Since = 0;  // monotonic ms
  } DebugEnd;
  // The sources as the debugged program was built from them (the files as
  // saved then), to tell when the program no longer matches them. A form
  // is built from its designer's text, saved or not: that text is kept.
  struct BuiltSource {
    std::u16string Path;
    int64_t Size = 0, ModifiedTime = 0;
    // The sum of the file's bytes (EditBuffer::DiskSum): a save within the
    // file system's time step of the build (a second on some) that keeps
    // the size leaves the stamp as it was.
    uint64_t Sum = 0;
    bool Form = false;
    std::u16string FormText;
  };
  std::vector<BuiltSource> DebugBuiltSources;
  // The main source of the build the session debugs ("" when not known).
  std::u16string DebugMainSource;
  // Whether the program may be built from a source, once told for that
  // path in this session (see RestartForChangedSource).
  std::vector<std::pair<std::u16string, bool>> DebugSourceUse;
  bool DebugStaleAsked = false;       // the user was asked about an edited source in this session
  bool DebugRestartWhenEnded = false;  // build and debug again once this session has ended
  EditBuffer* DebugLineBuffer = nullptr;
  std::u16string DebugStatus;
  std::u16string ValueTip;
  // The breakpoint lines of files closed during this run, by canonical
  // path: a file opened again gets them back.
  std::map<std::u16string, std::vector<int32_t>> ClosedBreakpoints;
  // The lines of each open source as the debugged program was built from
  // them: after an edit, a line of the text is told to the program by its
  // number there. Taken at each start and when a source opens during the
  // session; a buffer's entry goes when it closes.
  struct BuiltText {
    std::string Text;
    std::vector<std::string_view> Lines;  // into Text, which therefore never moves
    // The last pairing of the buffer's lines with these, while the text is
    // as it was then (EditCount, the buffer's length and its editor's
    // document unchanged).
    uint64_t MatchEdits = 0;
    int64_t MatchLength = -1;
    int64_t MatchDocument = 0;
    std::vector<int32_t> Match;
    BuiltText() = default;
    BuiltText(const BuiltText&) = delete;
    BuiltText& operator=(const BuiltText&) = delete;
  };
  std::map<const EditBuffer*, BuiltText> BuiltLines;
  uint64_t EditCount = 0;  // text changes of any buffer, counted
  // Buffers whose lines moved since their breakpoints were last sent: the
  // debugger follows their markers on the next turn of the session's timer,
  // once for a run of keys, not at each of them.
  std::vector<EditBuffer*> LinesMoved;
  // A start asked for while the last session's thread still shuts the
  // adapter down: the program to debug once it has, and since when (ms).
  std::u16string StartWhenEnded;
  int64_t StartWaitSince = 0;
  int32_t StartWaitTimer = 0;
};

// Code intelligence, the navigation history and symbol jumps.
struct IntelRecord {
  bool CodeIntelOff = false;
  Owned<::vx::CodeIntelState> CodeIntel;  // scanner bridge and symbol database
  std::vector<CodeTip> CodeTips;
  NavHistory History;
  int32_t CodeIntelTimer = 0;
  int32_t ScanRequestCount = 0;
  int32_t ScansCompleted = 0;
  // The paths of the buffers edited since their last scan, each once: each
  // is scanned again once the typing pauses, whichever tab is active then.
  std::vector<std::u16string> RescanPending;
  // Files opened before the window's first frame: scanned once it is on
  // the screen, so the scan does not compete with the start for the CPU's
  // memory and the kernel's page tables.
  std::vector<std::u16string> ScansAfterFirstFrame;
  int64_t LastEditTicks = 0;
  std::u16string LastScanError;
  bool FunctionsAllFiles = false;
  std::vector<JumpTarget> JumpTargets;
};

// The settings as read and applied, and what follows from them: the key
// bindings, the editor theme and style, the interface language.
struct SettingsRecord {
  ::vx::Settings Settings;
  ::vx::KeyBindings KeyBindings;
  ::vx::EditorTheme EditorTheme;
  bool ApplyingTheme = false;
  std::string LangFile;  // the interface language's file, "" for English
  ::vx::KeywordLists KeywordLists;
  EditorConfig EditorStyle;
  // Set by the start for the window's life: settings.toml and
  // keybindings.toml already read there, and the writes that complete them,
  // which whatever touches either file joins first.
  StartupConfig* Startup = nullptr;
};

// What the session and the single-instance hand-off keep: the window's
// normal geometry, whether it starts maximised, the instance lock and the
// inbox poll.
struct SessionRecord {
  // The caret (a byte of the text as saved) and the view's top line of
  // each file closed during this run, by canonical path: the session
  // written before it closed took them from the editor, edits let go and all.
  struct ClosedPlace {
    int64_t Caret = 0;
    int32_t FirstLine = 0;
  };
  std::map<std::u16string, ClosedPlace> ClosedPlaces;
  Rect4 NormalGeometry;
  bool StartMaximized = false;
  InstanceLock* InstanceLockRef = nullptr;
  int32_t InboxTimer = 0;
};

struct MainWindow;

// The open documents, the panes that show them and the recent-files list,
// kept by the buffer module.
struct DocumentsRecord {
  std::vector<EditBuffer*> Buffers;      // tab order
  std::vector<EditBuffer*> RecentOrder;  // most recently used first
  EditBuffer* Pane1Buffer = nullptr;
  EditBuffer* Pane2Buffer = nullptr;
  EditBuffer* BlankStartBuffer = nullptr;
  void (*ReleaseBuffers)(MainWindow* window) = nullptr;  // set by the buffer module
  PaneSplit SplitMode = PaneSplit::None;
  double SplitRatio = 0.5;
  bool SecondPaneFocused = false;
  ::vx::RecentFiles RecentFiles;
  int32_t UntitledCounter = 0;
  int32_t EditorIdCounter = 0;
  // The files named at start, read while the window was built; set by the
  // start while it opens them, null after.
  DocumentPreload* Preload = nullptr;
};

// Where the layout puts the output pane and the explorer.
struct PanesRecord {
  bool OutputShown = false;
  int32_t OutputPaneHeight = 170;  // design units
  VX_WIDGET* OutputSplitter = nullptr;
  VX_FORM* OutputFloatWindow = nullptr;
  bool OutputFloating = false;
  Rect4 OutputFloatGeometry;
  int32_t ExplorerWidth = 220;  // design units
  VX_WIDGET* ExplorerSplitter = nullptr;
};

// The menu bar and the context menus, as the menu module made them.
struct MenusRecord {
  VX_WIDGET* MenuBar = nullptr;
  VX_MENU* EditorMenu = nullptr;
  VX_MENU* TabMenu = nullptr;
  VX_MENU* FormDesignerMenu = nullptr;
  VX_MENU* ReportDesignerMenu = nullptr;
  int32_t MenuTabMenuBuffer = -1;  // the buffer index the tab menu was opened for
  int32_t DesignMenuMode = -1;
};

// The find bar's range, bookmarks and find-in-files.
struct FindRecord {
  int64_t FindRangeStart = 0;
  int64_t FindRangeEnd = 0;
  VX_WIDGET* FindRangeEditor = nullptr;  // the editor whose text the range is of; only compared
  VX_WIDGET* MarkedEditor = nullptr;     // the editor whose matches are marked; only compared
  VX_WIDGET* CountedEditor = nullptr;    // the editor the find bar's hint speaks of; only compared
  // Work the find bar leaves for later: the search of a text typed in the
  // box while more typed text waits, and counting again after an edit of
  // the counted editor. `FindLaterPosted`: one call is queued for both.
  bool SearchLater = false;
  bool CountLater = false;
  bool FindLaterPosted = false;
  std::vector<BookmarkTarget> BookmarkTargets;
  // The bookmark lines that files closed during this run keep in their text
  // as saved, by canonical path: the session written before they closed
  // took them from the editor, edits let go and all.
  std::map<std::u16string, std::vector<int32_t>> ClosedBookmarks;
  CodeView* SearchScratchView = nullptr;  // owned; destroyed with the window
  std::vector<SearchHit> SearchHits;
};

struct MainWindow {
  // 1. Folders and hooks.
  std::string ConfigDir;  // UTF-8; empty until CreateMainWindow fills it unless preset
  AskHookProc AskHook;
  FileDialogHookProc FileDialogHook;
  GlyphPickHookProc GlyphPickHook;

  // 2. Designer-command caches.
  std::vector<std::u16string> ProjectGlyphFonts;
  bool ProjectGlyphFontsCurrent = false;
  // The project's glyph fonts as the Glyph Picker last loaded them, and
  // whether the picker changed them since.
  Owned<::vx::GlyphFontsDoc> GlyphsDoc;
  bool GlyphsModified = false;
  std::vector<std::u16string> ProjectResources;  // the "res:" names registered with the host
  std::vector<std::u16string> DesignerTexts;

  // 3. Process start and program files.
  SpawnHookProc SpawnHook;
  std::string ProgramFolder;  // holds the program's data ("fonts" in it)
  bool IconSet = false;
  TTF_Font* CjkFallbackFont = nullptr;
  TTF_Font* MessageIconFont = nullptr;

  // 4.-5. Settings, key bindings, theme and editor style.
  SettingsRecord Config;

  // 6. Documents and panes.
  DocumentsRecord Docs;
  Owned<::vx::StartPage> StartPage;

  // 7. Status texts.
  std::u16string CurrentBuild;
  std::u16string StatusMessage;
  std::u16string StickyStatusMessage;

  // 8. Picker and completion.
  Owned<::vx::PickerPopup> Picker;
  CompletionPopup Completion;
  int64_t OpenPickerKind = 0;

  // 9. Find bar, bookmarks and searches.
  Owned<::vx::FindBar> FindBar;
  FindRecord Find;

  // 10. Project.
  Project CurrentProject;
  std::u16string ProjectBuild;
  std::u16string ProjectTarget;
  std::vector<std::u16string> ProjectSources;
  bool ProjectOpen = false;

  // 11. Output pane and explorer: their place in the layout.
  Owned<::vx::OutputPane> OutputPane;
  PanesRecord Panes;

  // 12. Explorer.
  Owned<::vx::ExplorerPanel> ExplorerPanel;
  bool WindowHadFocus = false;

  // 13. Build, run and debug.
  BuildRecord Build;
  DebugRecord Debug;

  // 14. Code intelligence and history.
  IntelRecord Intel;

  // 15. The window and its widgets.
  MenusRecord Menus;
  SessionRecord Session;
  VX_FORM* MainForm = nullptr;
  VX_WIDGET* StatusBar1 = nullptr;
  VX_WIDGET* StatusBar2 = nullptr;
  VX_WIDGET* TabStrip = nullptr;
  VX_WIDGET* TabScrollButtons = nullptr;
  std::u16string LastWindowTitle;
  VX_WIDGET* SplitBar = nullptr;
  VX_WIDGET* StatusSplitBar = nullptr;
  bool SplitBarClickPending = false;
  VX_WIDGET* PaneVScroll[2] = {nullptr, nullptr};
  VX_WIDGET* PaneHScroll[2] = {nullptr, nullptr};
  VX_WIDGET* PointerWidget = nullptr;  // the widget under the pointer, as last seen
  bool (*HScrollHandler)(VX_WIDGET*, VX_EVENT*) = nullptr;  // the horizontal bars' own handler
  // Panel widgets as their modules made them (the layout places them).
  VX_WIDGET* OutputPaneWidget = nullptr;
  VX_WIDGET* ExplorerWidget = nullptr;
  VX_WIDGET* FindBarWidget = nullptr;
  VX_WIDGET* StartPageWidget = nullptr;
  VX_KEYMAP* KeyMap = nullptr;  // owned
  int32_t SecondTimer = 0;
  int32_t ModalDepth = 0;
  int32_t TabScrollFirst = 0;  // the first tab shown when the strip is scrolled

  // 16. Test windows and dialogs.
  ::DesignSurface* TestFormSurface = nullptr;  // the Test Form window's surface, owned while it is open
  VX_FORM* TestFormWindow = nullptr;
  ::ReportSurface* ReportTestViewer = nullptr;  // the report test window's designer, owned while it is open
  VX_FORM* ReportTestWindow = nullptr;
  // The report dialogs while one runs (each is modal): made and freed by the
  // command that runs it.
  ::ReportTableDialog* ReportDialogState = nullptr;
  ::ExpressionDialog* ExpressionDialogState = nullptr;
  VX_HOST* PageSetupDialog = nullptr;
  ::NewReportWizard* ReportWizardState = nullptr;
  ::GlyphPicker* GlyphPickerDialog = nullptr;  // the form designer's Glyph Picker while it runs
  ::KeysDialog* KeysDialog = nullptr;  // open dialogs; none when closed
  ::SettingsDialog* SettingsDialog = nullptr;
  ::ProjectOptionsDialog* ProjectOptionsDialog = nullptr;
  ::NewProjectDialog* NewProjectDialog = nullptr;
  ::AboutDialog* AboutBox = nullptr;  // owned while the About dialog exists
  ::LanguagesDialog* LanguagesDialog = nullptr;  // the Languages dialog while it runs
  ::ThemeCenter* ThemeEditor = nullptr;  // the Theme Center while it is open (designer_themes)
  // Keyword help: the table, read on first use; the last address handed to
  // OpenUrl, and the switch that makes it only record addresses (self-test).
  Owned<::vx::KeywordHelpTable> WikiHelp;
  bool WikiHelpLoaded = false;
  std::u16string LastOpenedUrl;
  bool RecordUrlsOnly = false;
  std::u16string PendingSaveNote;
  // The designer's items editor and Colors dialog while one runs (it is
  // modal, so at most one each): made by the opener, freed by the finisher,
  // with the surface and the control it edits.
  DesignerDialog<::vx::ItemsEditor> ItemsEditor;
  DesignerDialog<::vx::ColorsDialog> ColorsDialog;
  // The Resource Center while it runs, and, while the form designer's picker
  // has it open, the designer that asked and the property being picked.
  ::ResourceCenter* ResourceCenterDialog = nullptr;
  ::DesignSurface* AskingDesigner = nullptr;
  std::u16string PickedProperty;

  // 17. Designer windows.
  ::vx::FormDesignerPlacement FormDesignerPlacement;
  ::vx::ReportDesignerPlacement ReportDesignerPlacement;
  // The form designer's Toolbox and Properties palettes, for the window's whole life.
  ::vx::FormPalettes FormPalettes;
  // The report designer's palette sides, for the window's whole life.
  ::ReportPalettes ReportPalettes;
};

// Every field to its defaults; makes no widget.
void InitMainWindowRecord(MainWindow& window);
// Releases what the record owns apart from the window's widgets (which die
// with the form). Safe on a record whose window was never created.
void FreeMainWindowRecord(MainWindow& window);
// Frees every buffer through the buffer module and empties the lists and panes.
// Runs before the form goes, since the buffers' editors are its widgets.
void ReleaseWindowBuffers(MainWindow& window);
// Makes the form the window's main form (its Tag the record), and undoes that.
void SetMainWindowForm(MainWindow& window, VX_FORM* form);
void ClearMainWindowForm(VX_FORM* form);
// The window record of a main window's form, or null for any other form.
MainWindow* WindowOfForm(VX_FORM* form);
MainWindow* WindowOfHost(VX_HOST* host);
MainWindow* WindowOfWidget(VX_WIDGET* widget);

}  // namespace vx
