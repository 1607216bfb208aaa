/*
 * Turns a command id into an action and decides whether that action is open to the user at the
 * moment. A constant table pairs ids with functions; RunCommand checks the id, applies half-typed
 * property values, asks IsCommandEnabled, offers the command to the active designer and goes to
 * the table only when the designer declines. Whether a command is enabled depends on the active
 * buffer, the start page, the open project and the debug flags, which are read from the window
 * (and the debug session) at each call, so nothing here has to be invalidated. Status bar clicks
 * first move the focus to the clicked pane and then run commands along the same path.
 */
#include "mainwin/commands.h"

#include <iterator>

#include "base/text.h"
#include "core/commands/commands.h"
#include "core/i18n/i18n.h"
#include "documents/documents.h"
#include "core/project/project.h"
#include "debugger/session.h"
#include "dialogs/about_dialog.h"
#include "mainwin/buffer_save.h"
#include "mainwin/build_cmds.h"
#include "mainwin/buffers.h"
#include "mainwin/designer_codehalf.h"
#include "mainwin/designer_files.h"
#include "mainwin/designer_languages.h"
#include "mainwin/designer_resources.h"
#include "mainwin/designer_reports.h"
#include "mainwin/designer_surface.h"
#include "mainwin/designer_themes.h"
#include "mainwin/editing.h"
#include "mainwin/findbar.h"
#include "mainwin/help.h"
#include "mainwin/hooks.h"
#include "mainwin/intel_window.h"
#include "mainwin/keys.h"
#include "mainwin/layout.h"
#include "mainwin/output_window.h"
#include "mainwin/picker.h"
#include "mainwin/project_dialogs.h"
#include "mainwin/projects.h"
#include "mainwin/settings_apply.h"
#include "mainwin/status.h"
#include "panels/find_bar.h"
#include "panels/output_pane.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxApp/vxForms.h"

namespace vx {
namespace {

bool ShownInDesigner(const EditBuffer* b) { return b && (b->FormDesigner || b->ReportDesigner); }

// Both ends count as inside, so a range of commands is named by its first and last id and takes in
// whatever ids lie between them.
bool InRange(int32_t id, int32_t first, int32_t last) { return id >= first && id <= last; }

// Paused: a debug session has stopped and shows it.
bool DebugPaused(const MainWindow& w) { return w.Debug.DebugActive && w.Debug.DebugStopped; }
// The program runs under the session. While the session still launches it
// there is nothing to pause, so Break waits for this.
bool DebuggeeRunning(const MainWindow& w) {
  const DebugSession& s = TheDebugSession();
  return w.Debug.DebugActive && s.Active && s.Running;
}

// What the start page allows while it shows.
bool StartPageAllows(const MainWindow& w, int32_t id) {
  // This is a list of what is let through: an id without a case here falls to the default and is
  // refused while the start page shows. A new command that should work there needs its own case.
  switch (id) {
    case kCmdFileNew: case kCmdFileOpen: case kCmdSettings: case kCmdSettingsFile: case kCmdKeyboardShortcuts:
    case kCmdThemeFile: case kCmdAppExit: case kCmdShowMenu: case kCmdShowExplorer: case kCmdOutputPane:
    case kCmdOutputFloat: case kCmdFormNewForm: case kCmdBuildConfig: case kCmdFormNewReport:
    case kCmdHelpKeyword: case kCmdHelpWebsite: case kCmdHelpWiki: case kCmdHelpAbout:
      return true;
    case kCmdFileRecent: return RecentCount(w.Docs.RecentFiles) > 0;
    case kCmdSearchSymbol: case kCmdFindInProject: case kCmdFormTheme: case kCmdFormResources:
    case kCmdFormLanguages: case kCmdProjectSaveAs: case kCmdProjectFile: case kCmdBuildExecute: case kCmdCompile:
    case kCmdRebuildAll: case kCmdRunArguments:
      return w.ProjectOpen;
    case kCmdGoBack: return CanGoBack(w.Intel.History);
    case kCmdGoForward: return CanGoForward(w.Intel.History);
    case kCmdCycleFocus: return w.Panes.OutputShown;
    case kCmdRunExe: return !w.Build.LastProgram.empty();
    case kCmdNextDiagnostic: case kCmdPrevDiagnostic: return !w.Build.Diagnostics.empty();
    // An active session lets this through even without a project, because the same command id also
    // serves a paused session; IsCommandEnabled adds the test for the pause.
    case kCmdStartDebugging: return w.ProjectOpen || w.Debug.DebugActive;
    case kCmdDeleteAllBreakpoints: return w.Debug.DebugActive || BreakpointCount(w) >= 1;
    default: return false;
  }
}

// With the start page hidden this is true for any id, so it restricts nothing then; callers must
// check the id and its applicability themselves.
bool StartPageRule(const MainWindow& w, int32_t id) {
  return !IsStartPageShowing(w) || StartPageAllows(w, id);
}

// The selection as the find bar's text when it is one line.
void SeedFindTextFromSelection(MainWindow& w) {
  CodeView* view = GetActiveEditor(w);
  if (!view || !w.FindBar) return;
  const std::u16string sel = CodeView_GetSelectedText(view);
  // An empty selection leaves the earlier search text in place, so repeated Find Next keeps
  // looking for it. A selection over several lines is passed over in the same way.
  if (sel.empty() || SpansLines(sel)) return;
  FindBar* bar = w.FindBar.get();
  // A line number or arguments being typed in the shown bar stay; once the
  // bar is hidden the box takes the selection as a search text.
  const bool noSearchText = !FindBarHoldsSearchText(bar);
  if (noSearchText && bar->Visible) return;
  // A selection that is the current match of the search stays found by it:
  // its own text would replace a regular expression (or a text in another
  // case) by the one string it matched, and F3 would find that alone.
  const SearchOptions options = FindSearchOptions(w);
  if (!noSearchText && CodeView_MatchOrdinal(view, GetFindText(bar), options) > 0) return;
  SetFindText(bar, sel);
  // The mode changes only after the text is set, and only when the hidden bar held something other
  // than a search text; otherwise the selection would be left in a bar that is still in its old
  // mode.
  if (noSearchText) bar->Mode = kFindModeFind;
}

bool SameProjectFile(const MainWindow& w, const std::u16string& path) {
  // The project keeps its path in UTF-8 and buffers keep theirs in UTF-16, hence the conversion.
  // The comparison is exact, so two spellings of one file count as different files.
  return w.ProjectOpen && !w.CurrentProject.path.empty() && Utf16FromUtf8(w.CurrentProject.path) == path;
}

// Open asks for several files, starting in the active file's folder.
void OpenFilesFromDialog(MainWindow& w) {
  const std::u16string active = GetActivePath(w);
  std::u16string folder;
  if (!active.empty()) {
    // The folder stays empty when there is no active path or the path has no slash. A file
    // directly under the root, such as /a, also gives an empty folder, since the slash is at 0.
    const size_t slash = active.find_last_of(u'/');
    if (slash != std::u16string::npos) folder = active.substr(0, slash);
  }
  const std::u16string answer = AskFileDialog(w, kFileDialogOpenMany, folder);
  std::vector<std::u16string> paths;
  size_t start = 0;
  // The answer holds one path per line. For "a\n\nb" (size 4) the passes cover 0 to 1, 2 to 2 and
  // 3 to 4: the empty middle piece is dropped, and start becomes 5, which ends the loop. An empty
  // answer makes one pass and adds nothing.
  while (start <= answer.size()) {
    size_t end = answer.find(u'\n', start);
    if (end == std::u16string::npos) end = answer.size();
    if (end > start) paths.push_back(answer.substr(start, end - start));
    start = end + 1;
  }
  // Two passes over the same list open the project files first and the rest after them, whatever
  // order the dialog returned; within each group that order is kept.
  for (const std::u16string& p : paths)
    if (IsProjectFileName(Utf8FromUtf16(p))) OpenFile(w, p);
  for (const std::u16string& p : paths)
    if (!IsProjectFileName(Utf8FromUtf16(p))) OpenFile(w, p);
}


// The designer-only commands act through RunDesignerCommand, which takes
// them first; here they do nothing.
void DesignerOnly(const CommandCall&) {}
// The id goes along because several rows of the table share this function; RunIntelCommand tells
// them apart by it. Debug and Help below work the same way.
void Intel(const CommandCall& c) { RunIntelCommand(c.window, c.id); }
void SymbolPicker(const CommandCall& c) { ShowPicker(c.window, kPickerSymbols, true); }
void FunctionPicker(const CommandCall& c) {
  // Cleared before the picker is shown, so a value left by an earlier use does not carry over into
  // this list.
  c.window.Intel.FunctionsAllFiles = false;
  ShowPicker(c.window, kPickerFunctions, true);
}
void Debug(const CommandCall& c) { DebugCommand(c.window, c.id); }
void Help(const CommandCall& c) { RunHelpCommand(c.window, c.id); }

void RunAbout(const CommandCall& c) {
  MainWindow& window = c.window;
  OpenAboutDialog(window);
  // The box may not exist after the open call, and then the modal loop is skipped. ModalDepth is a
  // counter, not a flag, so a dialog run inside another one restores the outer depth; the raise
  // and the drop must stay paired around the loop. The close call runs in both cases.
  if (window.AboutBox) {
    ++window.ModalDepth;
    RunAboutDialog(*window.AboutBox);
    --window.ModalDepth;
  }
  CloseAboutDialog(window);
}

// One row per command id, in id order.
constexpr CommandRoute kCommandRoutes[] = {
    {kCmdFileNew, [](const CommandCall& c) { ShowPicker(c.window, kPickerNewItems, true); }},
    {kCmdFileOpen, [](const CommandCall& c) { OpenFilesFromDialog(c.window); }},
    {kCmdFileRecent, [](const CommandCall& c) { ShowPicker(c.window, kPickerRecentFiles, true); }},
    {kCmdFileClose, [](const CommandCall& c) { CloseBuffer(c.window, c.buffer); }},
    {kCmdFileCloseAll,
     [](const CommandCall& c) {
       // With a project open the whole project is closed instead of just its buffers, which is
       // also why IsCommandEnabled allows this command on the start page when a project is open.
       if (c.window.ProjectOpen) CloseProject(c.window);
       else CloseAllBuffers(c.window);
     }},
    {kCmdFileSave, [](const CommandCall& c) { SaveBuffer(c.window, c.buffer, false); }},
    {kCmdFileSaveAs, [](const CommandCall& c) { SaveBuffer(c.window, c.buffer, true); }},
    {kCmdFileSaveAll, [](const CommandCall& c) { SaveAllBuffers(c.window); }},
    {kCmdFileRename, [](const CommandCall& c) { RenameBuffer(c.window); }},
    {kCmdFileDuplicate, [](const CommandCall& c) { DuplicateBuffer(c.window); }},
    {kCmdSettings, [](const CommandCall& c) { RunSettingsCommand(c.window, 0); }},
    {kCmdSettingsFile, [](const CommandCall& c) { OpenSettingsFile(c.window); }},
    {kCmdKeyboardShortcuts, [](const CommandCall& c) { RunKeysDialogCommand(c.window); }},
    {kCmdThemeFile, [](const CommandCall& c) { EditIdeTheme(c.window); }},
    {kCmdAppExit,
     [](const CommandCall& c) {
       // The true after this function is the route's mayCloseWindow: RunCommand then returns
       // without touching the window again. Any other route whose function can destroy the window
       // needs the same mark.
       if (c.window.MainForm) vxForm_Close(c.window.MainForm);
     },
     true},
    {kCmdUndo, [](const CommandCall& c) { CodeView_Undo(c.editor); }},
    {kCmdRedo,
     [](const CommandCall& c) {
       CodeView_Redo(c.editor);
       // The route receives only the view, so the buffer that owns it is found by comparing
       // addresses: each buffer holds its view as a member. NoteRedo comes after the redo itself.
       for (EditBuffer* b : c.window.Docs.Buffers)
         if (&b->View == c.editor) NoteRedo(*b);
     }},
    {kCmdCut, [](const CommandCall& c) { CodeView_Cut(c.editor); }},
    {kCmdCopy, [](const CommandCall& c) { CodeView_Copy(c.editor); }},
    {kCmdPaste, [](const CommandCall& c) { CodeView_Paste(c.editor); }},
    {kCmdSelectAll, [](const CommandCall& c) { CodeView_SelectAll(c.editor); }},
    {kCmdSelectLine, [](const CommandCall& c) { CodeView_SelectLine(c.editor); }},
    {kCmdDeleteLine, [](const CommandCall& c) { CodeView_LineDelete(c.editor); }},
    {kCmdDuplicateLine, [](const CommandCall& c) { CodeView_DuplicateLines(c.editor); }},
    {kCmdMoveLineUp, [](const CommandCall& c) { CodeView_MoveLinesUp(c.editor); }},
    {kCmdMoveLineDown, [](const CommandCall& c) { CodeView_MoveLinesDown(c.editor); }},
    {kCmdNewLineBelowCurrent, [](const CommandCall& c) { CodeView_OpenLineBelow(c.editor); }},
    {kCmdCommentBlock,
     [](const CommandCall& c) { CodeView_CommentLines(c.editor, true, c.window.Config.Settings.double_comment); }},
    {kCmdUncommentBlock,
     [](const CommandCall& c) { CodeView_CommentLines(c.editor, false, c.window.Config.Settings.double_comment); }},
    {kCmdIndentBlock, [](const CommandCall& c) { CodeView_Indent(c.editor); }},
    {kCmdUnindentBlock, [](const CommandCall& c) { CodeView_Unindent(c.editor); }},
    {kCmdToUpperCase, [](const CommandCall& c) { CodeView_UpperCase(c.editor); }},
    {kCmdToLowerCase, [](const CommandCall& c) { CodeView_LowerCase(c.editor); }},
    {kCmdToMixedCase, [](const CommandCall& c) { CodeView_MixedCase(c.editor); }},
    {kCmdCompleteWord, Intel},
    {kCmdSearchSymbol, SymbolPicker},
    {kCmdFind, [](const CommandCall& c) { ShowFindBar(c.window, kFindModeFind); }},
    {kCmdReplace, [](const CommandCall& c) { ShowFindBar(c.window, kFindModeReplace); }},
    {kCmdFindNext,
     [](const CommandCall& c) {
       // The seeding has to come first, since the search that follows works with the text it
       // leaves in the bar.
       SeedFindTextFromSelection(c.window);
       FindBarAction(c.window, kFindActionNext);
     }},
    {kCmdFindPrev,
     [](const CommandCall& c) {
       SeedFindTextFromSelection(c.window);
       FindBarAction(c.window, kFindActionPrevious);
     }},
    {kCmdReplaceOne,
     [](const CommandCall& c) {
       const MainWindow& w = c.window;
       // Replacing needs the bar visible and in replace mode. Otherwise the command changes
       // nothing here, though RunCommand still reports it as run.
       if (w.FindBar && w.FindBar->Visible && w.FindBar->Mode == kFindModeReplace)
         FindBarAction(c.window, kFindActionReplace);
     }},
    {kCmdFindInProject, [](const CommandCall& c) { ShowFindBar(c.window, kFindModeInFiles); }},
    {kCmdGoToLine, [](const CommandCall& c) { ShowFindBar(c.window, kFindModeGoToLine); }},
    {kCmdGoToDefinition, Intel},
    {kCmdGoBack, Intel},
    {kCmdGoForward, Intel},
    {kCmdGoToNextFunction, Intel},
    {kCmdGoToPrevFunction, Intel},
    {kCmdBookmarkToggle,
     [](const CommandCall& c) {
       if (c.editor) CodeView_ToggleBookmark(c.editor, CodeView_GetCaretLine(c.editor) - 1);
     }},
    {kCmdBookmarkNext, [](const CommandCall& c) { CodeView_GotoNextBookmark(c.editor, true); }},
    {kCmdBookmarkPrev, [](const CommandCall& c) { CodeView_GotoNextBookmark(c.editor, false); }},
    {kCmdBookmarkClearAll, [](const CommandCall& c) { CodeView_ClearBookmarks(c.editor); }},
    {kCmdBookmarksList, [](const CommandCall& c) { ShowPicker(c.window, kPickerBookmarks, false); }},
    {kCmdShowMenu, [](const CommandCall& c) { SetShowMenu(c.window, !c.window.Config.Settings.show_menu); }},
    {kCmdShowExplorer, [](const CommandCall& c) { SetShowExplorer(c.window, !c.window.Config.Settings.explorer); }},
    {kCmdFunctionList, FunctionPicker},
    {kCmdBufferList, [](const CommandCall& c) { ShowPicker(c.window, kPickerBuffers, true); }},
    {kCmdBufferNext, [](const CommandCall& c) { CycleBuffer(c.window, true); }},
    {kCmdBufferPrev, [](const CommandCall& c) { CycleBuffer(c.window, false); }},
    {kCmdOutputPane, [](const CommandCall& c) { ShowOutputPane(c.window, !c.window.Panes.OutputShown); }},
    {kCmdOutputFloat,
     [](const CommandCall& c) {
       // The float state flips, but the pane is shown either way, so the command also brings up a
       // pane that was hidden.
       FloatOutputPane(c.window, !c.window.Panes.OutputFloating);
       ShowOutputPane(c.window, true);
     }},
    {kCmdSplitLeftRight, [](const CommandCall& c) { SetSplitMode(c.window, PaneSplit::LeftRight); }},
    {kCmdSplitTopBottom, [](const CommandCall& c) { SetSplitMode(c.window, PaneSplit::TopBottom); }},
    {kCmdCycleFocus, [](const CommandCall& c) { CycleFocus(c.window); }},
    {kCmdZoomIn, [](const CommandCall& c) { CodeView_ZoomIn(c.editor); }},
    {kCmdZoomOut, [](const CommandCall& c) { CodeView_ZoomOut(c.editor); }},
    {kCmdZoomReset, [](const CommandCall& c) { CodeView_ResetZoom(c.editor); }},
    {kCmdFoldToggle, [](const CommandCall& c) { CodeView_ToggleFoldAtCaret(c.editor, false); }},
    {kCmdFoldBelow, [](const CommandCall& c) { CodeView_ToggleFoldAtCaret(c.editor, true); }},
    {kCmdFoldAll, [](const CommandCall& c) { CodeView_FoldAll(c.editor, true); }},
    {kCmdFormAlignLefts, DesignerOnly},
    {kCmdFormAlignCenters, DesignerOnly},
    {kCmdFormAlignRights, DesignerOnly},
    {kCmdFormAlignTops, DesignerOnly},
    {kCmdFormAlignMiddles, DesignerOnly},
    {kCmdFormAlignBottoms, DesignerOnly},
    {kCmdFormSameWidth, DesignerOnly},
    {kCmdFormSameHeight, DesignerOnly},
    {kCmdFormSameSize, DesignerOnly},
    {kCmdFormBringToFront, DesignerOnly},
    {kCmdFormSendToBack, DesignerOnly},
    {kCmdFormSnapToGrid, DesignerOnly},
    {kCmdFormFloatToolbox, DesignerOnly},
    {kCmdFormFloatProperties, DesignerOnly},
    {kCmdFormToggleView, [](const CommandCall& c) { ToggleFormCode(c.window); }},
    {kCmdFormTest, DesignerOnly},
    {kCmdFormNewForm, [](const CommandCall& c) { NewForm(c.window, u""); }},
    {kCmdFormTheme, [](const CommandCall& c) { EditProjectTheme(c.window); }},
    {kCmdFormResources,
     [](const CommandCall& c) {
       std::u16string none;
       OpenResourceCenter(c.window, u"", u"", none, nullptr);
     }},
    {kCmdFormLanguages, [](const CommandCall& c) { OpenLanguagesDialog(c.window, nullptr); }},
    {kCmdFormPreviewVariant, DesignerOnly},
    {kCmdFormHSpaceEqual, DesignerOnly},
    {kCmdFormHSpaceIncrease, DesignerOnly},
    {kCmdFormHSpaceDecrease, DesignerOnly},
    {kCmdFormHSpaceRemove, DesignerOnly},
    {kCmdFormVSpaceEqual, DesignerOnly},
    {kCmdFormVSpaceIncrease, DesignerOnly},
    {kCmdFormVSpaceDecrease, DesignerOnly},
    {kCmdFormVSpaceRemove, DesignerOnly},
    {kCmdFormCenterHorz, DesignerOnly},
    {kCmdFormCenterVert, DesignerOnly},
    {kCmdFormLockControls, DesignerOnly},
    {kCmdFormTabOrder, DesignerOnly},
    {kCmdUnfoldAll, [](const CommandCall& c) { CodeView_FoldAll(c.editor, false); }},
    {kCmdProjectSaveAs, [](const CommandCall& c) { SaveProject(c.window); }},
    {kCmdProjectFile,
     [](const CommandCall& c) {
       if (c.window.ProjectOpen) OpenDocument(c.window, Utf16FromUtf8(c.window.CurrentProject.path));
     }},
    {kCmdBuildExecute, [](const CommandCall& c) { StartBuild(c.window, 1, false); }},
    {kCmdCompile, [](const CommandCall& c) { StartBuild(c.window, 0, false); }},
    {kCmdRebuildAll, [](const CommandCall& c) { StartBuild(c.window, 0, true); }},
    {kCmdRunExe, [](const CommandCall& c) { RunLastProgram(c.window); }},
    {kCmdRunArguments, [](const CommandCall& c) { ShowFindBar(c.window, kFindModeArguments); }},
    {kCmdBuildConfig, [](const CommandCall& c) { ShowStatusCellPicker(c.window, kCellBuild); }},
    {kCmdNextDiagnostic, [](const CommandCall& c) { GoToNextDiagnostic(c.window, true); }},
    {kCmdPrevDiagnostic, [](const CommandCall& c) { GoToNextDiagnostic(c.window, false); }},
    {kCmdStartDebugging, Debug},
    {kCmdDebugBreak, Debug},
    {kCmdStopDebugging, Debug},
    {kCmdStepInto, Debug},
    {kCmdStepOver, Debug},
    {kCmdStepOut, Debug},
    {kCmdRunToCursor, Debug},
    {kCmdToggleBreakpoint,
     [](const CommandCall& c) {
       // The caret line is made zero-based, as for bookmarks, and BreakpointLineFor then picks the
       // line that gets the breakpoint, which need not be the caret's own. Both pointers are
       // tested because a call without an active buffer carries null for each.
       if (c.editor && c.buffer)
         ToggleBreakpoint(c.window, c.buffer, BreakpointLineFor(*c.buffer, CodeView_GetCaretLine(c.editor) - 1));
     }},
    {kCmdDeleteAllBreakpoints, [](const CommandCall& c) { DeleteAllBreakpoints(c.window); }},
    {kCmdFormNewReport, [](const CommandCall& c) { NewReport(c.window, u""); }},
    {kCmdHelpKeyword, Help},
    {kCmdHelpWebsite, Help},
    {kCmdHelpWiki, Help},
    {kCmdHelpAbout, RunAbout},
};

// In id order, each id once: what a reader compares with the catalogue.
constexpr bool InIdOrder() {
  // Comparing neighbours is enough, because each id must be strictly greater than the one before.
  // Ids 5, 7, 7 fail at the last pair, since 7 <= 7, so duplicates are caught along with wrong
  // order.
  for (size_t i = 1; i < std::size(kCommandRoutes); ++i)
    if (kCommandRoutes[i].id <= kCommandRoutes[i - 1].id) return false;
  return true;
}
// Evaluated while compiling, so a row added in the wrong place or twice stops the build and never
// reaches a lookup.
static_assert(InIdOrder(), "the command routes go by id, each id once");

}  // namespace

// The span refers to the constant table itself, which lives as long as the program, so callers may
// keep it and pointers to its rows.
std::span<const CommandRoute> CommandRoutes() { return kCommandRoutes; }

// Goes through the rows from the start and stops at the first with this id. A row without a
// function counts as no route, so a caller may call run on any non-null result. The result points
// into the caller's rows and is valid only as long as they are.
const CommandRoute* FindCommandRoute(std::span<const CommandRoute> routes, int32_t id) {
  for (const CommandRoute& r : routes)
    if (r.id == id) return r.run ? &r : nullptr;
  return nullptr;
}

bool IsCommandImplementedBy(const CommandCatalogue& catalogue, std::span<const CommandRoute> routes, int32_t id) {
  const auto it = catalogue.byId.find(id);
  // The order of these tests matters: the iterator is checked before it is read, and the index it
  // holds before it is used on the command list. The entry found must also carry the same id and a
  // name, so an index that points to another command is turned down, and finally there must be a
  // route with a function.
  return IsValidCommandId(id) && it != catalogue.byId.end() && it->second < catalogue.commands.size() &&
         catalogue.commands[it->second].id == id && !catalogue.commands[it->second].name.empty() &&
         FindCommandRoute(routes, id) != nullptr;
}

// The 64-bit parameter lets a wide number be tested before it is cut: 4294967297 fails here,
// though cut to 32 bits it would pass as 1. A command added beyond the upper end needs this limit
// raised, or RunCommand refuses it.
bool IsValidCommandId(int64_t id) { return id >= 1 && id <= 128; }

bool IsCommandImplemented(const MainWindow& window, int32_t id) {
  return IsCommandImplementedBy(window.Config.KeyBindings.catalogue, CommandRoutes(), id);
}

std::u16string CommandCaption(const MainWindow& window, int32_t id) {
  // Without a loaded catalogue there is nothing to look up, and the caption is empty. Otherwise
  // the command's name forms the translation key, and the catalogue's own caption is handed over
  // with it.
  if (window.Config.KeyBindings.catalogue.commands.empty()) return u"";
  const CommandDef& def = CommandById(window.Config.KeyBindings.catalogue, id);
  return Translate(u"commands." + def.name, def.caption);
}

// Answers whether a command makes sense for what the active buffer shows, apart from whether it
// can run right now. A report designer decides by its own rule, a form designer by the ids and
// menus below, and the last three lines serve code views and the start page.
bool IsCommandApplicable(const MainWindow& window, int32_t id) {
  const int64_t menu = CommandMenu(window, id);
  EditBuffer* b = GetActiveBuffer(window);
  if (b && !IsStartPageShowing(window)) {
    if (b->ReportDesigner) return IsReportCommandApplicable(window, id);
    if (b->FormDesigner) {
      // These are accepted before the menu test further down, so they stay available in a form
      // designer even when they belong to a menu that the test turns away.
      if (InRange(id, kCmdUndo, kCmdSelectAll) || id == kCmdSearchSymbol || id == kCmdFindInProject ||
          id == kCmdGoBack || id == kCmdGoForward)
        return true;
      // The range follows the ids, not the menus. Unfold All has a later id, behind the form
      // commands, so it is not covered here and goes by the menu test.
      if (InRange(id, kCmdZoomIn, kCmdFoldAll)) return false;
      return menu != 1 && menu != 2;
    }
  }
  // Reached when no designer shows. Switching to the form needs a buffer with a path, so a buffer
  // that was never saved is refused.
  if (id == kCmdFormToggleView) return b && !b->Path.empty();
  // Has to come before the menu test, which would otherwise refuse these commands along with those
  // that need a design.
  if (NeedsNoDesign(id)) return true;
  return menu != 6;
}

bool IsCommandEnabled(const MainWindow& window, int32_t id) {
  if (!IsValidCommandId(id)) return false;
  if (!IsCommandApplicable(window, id)) return false;
  EditBuffer* active = GetActiveBuffer(window);
  // A case that returns without StartPageRule is not held back by the start page; its own
  // condition decides alone. Ids without a case depend on the start page only, once they have
  // passed the two tests above.
  switch (id) {
    case kCmdFileCloseAll: return window.ProjectOpen || StartPageRule(window, id);
    case kCmdFileRename:
    case kCmdFileDuplicate:
      // A buffer shown in a designer or without a file can be neither renamed nor duplicated. The
      // next line then refuses only the renaming of the open project's own file; duplicating it
      // stays possible.
      if (!active || active->Path.empty() || ShownInDesigner(active)) return false;
      return id == kCmdFileDuplicate || !SameProjectFile(window, active->Path);
    case kCmdFormTheme: case kCmdFormResources: case kCmdFormLanguages: case kCmdProjectFile:
      return window.ProjectOpen;
    case kCmdStartDebugging:
      // With no session, or one already asked to stop, the command is a new start. With a live
      // session it is open only while the program is paused, so it is disabled while the program
      // runs.
      if (!window.Debug.DebugActive || window.Debug.DebugStopAsked) return StartPageRule(window, id);
      return DebugPaused(window) && StartPageRule(window, id);
    case kCmdDebugBreak: return DebuggeeRunning(window);
    // A start that waits for the last session to end can be called off too.
    case kCmdStopDebugging: return window.Debug.DebugActive || window.Debug.StartWaitTimer != 0;
    case kCmdStepInto: case kCmdStepOver: case kCmdStepOut: return DebugPaused(window);
    case kCmdRunToCursor: return DebugPaused(window) && RunToCursorBuffer(window);
    default: return StartPageRule(window, id);
  }
}

// Gives the active designer the first go at a command. False means it was not taken, and
// RunCommand goes on to the table; that is how a form designer can leave a general command such as
// Save to its usual route. While the start page shows, a designer behind it gets nothing.
bool RunDesignerCommand(MainWindow& window, int32_t id) {
  EditBuffer* b = GetActiveBuffer(window);
  if (!b || IsStartPageShowing(window)) return false;
  if (b->FormDesigner) return RunFormDesignerCommand(window, *b, id);
  if (b->ReportDesigner) return RunReportCommand(window, id);
  return false;
}

void RunFindBarClose(MainWindow& window) { FindBarAction(window, kFindActionClose); }

void RunProjectOptionsCommand(MainWindow& window) { ProjectOptionsCommand(window); }

bool RunCommand(MainWindow& window, int32_t id) {
  if (!IsValidCommandId(id)) {
    // An id out of range is reported in the status text, and the window is updated at once so that
    // the text appears. A command that is merely disabled returns false below without a message.
    window.StatusMessage =
        FormatText(Translate(u"message.not_available", u"{}: not available yet"), {CommandCaption(window, id)});
    UpdateMainWindow(window);
    return false;
  }
  // A report or form property being typed takes effect first, as leaving
  // its box would: a Save, a build or a close works on the value typed.
  CommitReportPropertyTyping(window);
  CommitFormPropertyTyping(window);
  // Asked after the typed values are committed, since the commit can change the state that this
  // answer depends on. Menus may have been drawn earlier, so their answer is not relied on here.
  if (!IsCommandEnabled(window, id)) return false;
  // Comes before the active buffer is looked up, both in RunDesignerCommand and below, so that
  // both act on the pane state this call leaves.
  RefreshFocusedPane(window);
  if (RunDesignerCommand(window, id)) return true;
  const CommandRoute* route = FindCommandRoute(CommandRoutes(), id);
  if (!route) return false;
  EditBuffer* buffer = GetActiveBuffer(window);
  // The buffer is fetched only now, after the designer has declined. Without an active buffer both
  // the buffer and the editor are null, so a route that reads them itself must test them first.
  route->run({window, buffer, buffer ? &buffer->View : nullptr, id});
  if (route->mayCloseWindow) return true;  // the window may be gone now
  UpdatePaneScrollBars(window);
  UpdateMainWindow(window);
  return true;
}

void OnStatusBarClick(VX_WIDGET* bar, int32_t cell, int32_t) {
  MainWindow* w = WindowOfWidget(bar);
  if (!w) return;
  const bool second = bar == w->StatusBar2;
  // A click on the other pane's bar moves the focus there before the cell is handled, so the
  // commands below act on the pane whose bar was clicked. The flag is set first because the calls
  // after it work on the active view and buffer.
  if (second != w->Docs.SecondPaneFocused) {
    // Without a split the flag is forced to false, so the focus never rests on a second pane that
    // is not there.
    w->Docs.SecondPaneFocused = second && IsSplit(*w);
    FocusActiveView(*w);
    MoveToRecentFront(*w, GetActiveBuffer(*w));
    UpdateWindowTitle(*w);
    UpdateMainWindow(*w);
  }
  // Read after the focus change, so it describes the clicked pane. The name, position, encoding
  // and line end cells do nothing for the blank start buffer.
  const bool start = GetActiveBuffer(*w) == w->Docs.BlankStartBuffer;
  switch (cell) {
    case kCellName:
      if (!start) RunCommand(*w, kCmdBufferList);
      break;
    case kCellMessage: RunCommand(*w, kCmdOutputPane); break;
    case kCellPosition:
      if (start) break;
      // The cell works as a switch: a second click closes the bar if it is still visible in this
      // mode, and in any other case the command opens it.
      if (w->FindBar && w->FindBar->Visible && w->FindBar->Mode == 2) RunFindBarClose(*w);
      else RunCommand(*w, kCmdGoToLine);
      break;
    // The build and project cells call their functions directly, so RunCommand's enabled check and
    // its commit of typed property values do not apply to them.
    case kCellBuild: ShowStatusCellPicker(*w, cell); break;
    case kCellProject: RunProjectOptionsCommand(*w); break;
    case kCellSettings: RunCommand(*w, kCmdSettings); break;
    case kCellKeys: RunCommand(*w, kCmdKeyboardShortcuts); break;
    case kCellEncoding:
    case kCellLineEnds:
      if (!start) ShowStatusCellPicker(*w, cell);
      break;
    default: break;
  }
}

}  // namespace vx
