#include "mainwin/commands.h"

#include "base/text.h"
#include "core/commands/commands.h"
#include "core/i18n/i18n.h"
#include "documents/documents.h"
#include "core/project/project.h"
#include "dialogs/about_dialog.h"
#include "mainwin/buffer_save.h"
#include "mainwin/build_cmds.h"
#include "mainwin/buffers.h"
#include "mainwin/construct.h"
#include "mainwin/designer_codehalf.h"
#include "mainwin/designer_files.h"
#include "mainwin/designer_languages.h"
#include "mainwin/designer_resources.h"
#include "mainwin/designer_reports.h"
#include "mainwin/designer_surface.h"
#include "mainwin/designer_themes.h"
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
#include "vxControls/vxForms/vxForms.h"

namespace vx {
namespace {

bool ShownInDesigner(const EditBuffer* b) { return b && (b->FormDesigner || b->ReportDesigner); }

bool InRange(int32_t id, int32_t first, int32_t last) { return id >= first && id <= last; }

// Paused: a debug session has stopped and shows it. The debug client arrives
// with the debugger; until then a session never runs.
bool DebugPaused(const MainWindow& w) { return w.Debug.DebugActive && w.Debug.DebugStopped; }
bool DebuggeeRunning(const MainWindow& w) { return w.Debug.DebugActive && !w.Debug.DebugStopped; }

// What the start page allows while it shows.
bool StartPageAllows(const MainWindow& w, int32_t id) {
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
    case kCmdStartDebugging: return w.ProjectOpen || w.Debug.DebugActive;
    case kCmdDeleteAllBreakpoints: return w.Debug.DebugActive || BreakpointCount(w) >= 1;
    default: return false;
  }
}

bool StartPageRule(const MainWindow& w, int32_t id) {
  return !IsStartPageShowing(w) || StartPageAllows(w, id);
}

// The selection as the find bar's text when it is one line.
void SeedFindTextFromSelection(MainWindow& w) {
  CodeView* view = GetActiveEditor(w);
  if (!view || !w.FindBar) return;
  const std::u16string sel = CodeView_GetSelectedText(view);
  if (sel.empty() || sel.find_first_of(u"\r\n") != std::u16string::npos) return;
  SetFindText(w.FindBar.get(), sel);
}

bool SameProjectFile(const MainWindow& w, const std::u16string& path) {
  return w.ProjectOpen && !w.CurrentProject.path.empty() && Utf16FromUtf8(w.CurrentProject.path) == path;
}

// Open asks for several files, starting in the active file's folder.
void OpenFilesFromDialog(MainWindow& w) {
  const std::u16string active = GetActivePath(w);
  std::u16string folder;
  if (!active.empty()) {
    const size_t slash = active.find_last_of(u'/');
    if (slash != std::u16string::npos) folder = active.substr(0, slash);
  }
  const std::u16string answer = AskFileDialog(w, kFileDialogOpenMany, folder);
  std::vector<std::u16string> paths;
  size_t start = 0;
  while (start <= answer.size()) {
    size_t end = answer.find(u'\n', start);
    if (end == std::u16string::npos) end = answer.size();
    if (end > start) paths.push_back(answer.substr(start, end - start));
    start = end + 1;
  }
  for (const std::u16string& p : paths)
    if (IsProjectFileName(Utf8FromUtf16(p))) OpenFile(w, p);
  for (const std::u16string& p : paths)
    if (!IsProjectFileName(Utf8FromUtf16(p))) OpenFile(w, p);
}

}  // namespace

bool IsValidCommandId(int64_t id) { return id >= 1 && id <= 128; }

bool IsCommandImplemented(const MainWindow& window, int32_t id) {
  const CommandCatalogue& catalogue = window.Config.KeyBindings.catalogue;
  const auto it = catalogue.byId.find(id);
  return IsValidCommandId(id) && it != catalogue.byId.end() && it->second < catalogue.commands.size() &&
         catalogue.commands[it->second].id == id && !catalogue.commands[it->second].name.empty();
}

int64_t CommandMenu(const MainWindow& window, int32_t id) {
  auto it = window.Config.KeyBindings.catalogue.byId.find(id);
  if (it == window.Config.KeyBindings.catalogue.byId.end()) return -1;
  return window.Config.KeyBindings.catalogue.commands[it->second].menu;
}

std::u16string CommandCaption(const MainWindow& window, int32_t id) {
  if (window.Config.KeyBindings.catalogue.commands.empty()) return u"";
  const CommandDef& def = CommandById(window.Config.KeyBindings.catalogue, id);
  return Translate(u"commands." + def.name, def.caption);
}

bool IsCommandApplicable(const MainWindow& window, int32_t id) {
  const int64_t menu = CommandMenu(window, id);
  EditBuffer* b = GetActiveBuffer(window);
  if (b && !IsStartPageShowing(window)) {
    if (b->ReportDesigner) return IsReportCommandApplicable(window, id);
    if (b->FormDesigner) {
      if (InRange(id, kCmdUndo, kCmdSelectAll) || id == kCmdSearchSymbol || id == kCmdFindInProject ||
          id == kCmdGoBack || id == kCmdGoForward)
        return true;
      if (InRange(id, kCmdZoomIn, kCmdFoldAll)) return false;
      return menu != 1 && menu != 2;
    }
  }
  if (id == kCmdFormToggleView) return b && !b->Path.empty();
  if (id == kCmdFormNewForm || id == kCmdFormTheme || id == kCmdFormResources || id == kCmdFormLanguages ||
      id == kCmdFormNewReport)
    return true;
  return menu != 6;
}

bool IsCommandEnabled(const MainWindow& window, int32_t id) {
  if (!IsValidCommandId(id)) return false;
  if (!IsCommandApplicable(window, id)) return false;
  EditBuffer* active = GetActiveBuffer(window);
  switch (id) {
    case kCmdFileCloseAll: return window.ProjectOpen || StartPageRule(window, id);
    case kCmdFileRename:
    case kCmdFileDuplicate:
      if (!active || active->Path.empty() || ShownInDesigner(active)) return false;
      return id == kCmdFileDuplicate || !SameProjectFile(window, active->Path);
    case kCmdFormTheme: case kCmdFormResources: case kCmdFormLanguages: case kCmdProjectFile:
      return window.ProjectOpen;
    case kCmdStartDebugging:
      if (!window.Debug.DebugActive) return StartPageRule(window, id);
      return DebugPaused(window) && StartPageRule(window, id);
    case kCmdDebugBreak: return DebuggeeRunning(window);
    case kCmdStopDebugging: return window.Debug.DebugActive;
    case kCmdStepInto: case kCmdStepOver: case kCmdStepOut: return DebugPaused(window);
    case kCmdRunToCursor: return DebugPaused(window) && StartPageRule(window, id);
    default: return StartPageRule(window, id);
  }
}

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
    window.StatusMessage =
        FormatText(Translate(u"message.not_available", u"{}: not available yet"), {CommandCaption(window, id)});
    UpdateMainWindow(window);
    return false;
  }
  if (!IsCommandEnabled(window, id)) return false;
  RefreshFocusedPane(window);
  if (RunDesignerCommand(window, id)) return true;
  EditBuffer* buffer = GetActiveBuffer(window);
  CodeView* ed = buffer ? &buffer->View : nullptr;
  switch (id) {
    case kCmdFileNew: ShowPicker(window, kPickerNewItems, true); break;
    case kCmdFormNewForm: NewForm(window, u""); break;
    case kCmdThemeFile: EditIdeTheme(window); break;
    case kCmdFormTheme: EditProjectTheme(window); break;
    case kCmdFormResources: { std::u16string none; OpenResourceCenter(window, u"", u"", none, nullptr); } break;
    case kCmdFormNewReport: NewReport(window, u""); break;
    case kCmdFormToggleView: ToggleFormCode(window); break;
    case kCmdFileOpen: OpenFilesFromDialog(window); break;
    case kCmdFileRecent: ShowPicker(window, kPickerRecentFiles, true); break;
    case kCmdFileClose: CloseBuffer(window, buffer); break;
    case kCmdFileCloseAll:
      if (window.ProjectOpen) CloseProject(window);
      else CloseAllBuffers(window);
      break;
    case kCmdFileSave: SaveBuffer(window, buffer, false); break;
    case kCmdFileSaveAs: SaveBuffer(window, buffer, true); break;
    case kCmdFileSaveAll: SaveAllBuffers(window); break;
    case kCmdFileRename: RenameBuffer(window); break;
    case kCmdFileDuplicate: DuplicateBuffer(window); break;
    case kCmdSettings: RunSettingsCommand(window, 0); break;
    case kCmdSettingsFile: OpenSettingsFile(window); break;
    case kCmdKeyboardShortcuts: RunKeysDialogCommand(window); break;
    case kCmdFind: ShowFindBar(window, kFindModeFind); break;
    case kCmdReplace: ShowFindBar(window, kFindModeReplace); break;
    case kCmdFindNext:
      SeedFindTextFromSelection(window);
      FindBarAction(window, kFindActionNext);
      break;
    case kCmdFindPrev:
      SeedFindTextFromSelection(window);
      FindBarAction(window, kFindActionPrevious);
      break;
    case kCmdReplaceOne:
      if (window.FindBar && window.FindBar->Visible && window.FindBar->Mode == kFindModeReplace)
        FindBarAction(window, kFindActionReplace);
      break;
    case kCmdFindInProject: ShowFindBar(window, kFindModeInFiles); break;
    case kCmdGoToLine: ShowFindBar(window, kFindModeGoToLine); break;
    case kCmdRunArguments: ShowFindBar(window, kFindModeArguments); break;
    case kCmdBookmarksList: ShowPicker(window, kPickerBookmarks, false); break;
    case kCmdShowMenu: SetShowMenu(window, !window.Config.Settings.show_menu); break;
    case kCmdShowExplorer: SetShowExplorer(window, !window.Config.Settings.explorer); break;
    case kCmdBufferList: ShowPicker(window, kPickerBuffers, true); break;
    case kCmdBufferNext: CycleBuffer(window, true); break;
    case kCmdBufferPrev: CycleBuffer(window, false); break;
    case kCmdOutputPane: ShowOutputPane(window, !window.Panes.OutputShown); break;
    case kCmdOutputFloat:
      FloatOutputPane(window, !window.Panes.OutputFloating);
      ShowOutputPane(window, true);
      break;
    case kCmdSplitLeftRight: SetSplitMode(window, PaneSplit::LeftRight); break;
    case kCmdSplitTopBottom: SetSplitMode(window, PaneSplit::TopBottom); break;
    case kCmdCycleFocus: CycleFocus(window); break;
    case kCmdProjectSaveAs: SaveProject(window); break;
    case kCmdProjectFile:
      if (window.ProjectOpen) OpenDocument(window, Utf16FromUtf8(window.CurrentProject.path));
      break;
    case kCmdBuildConfig: ShowStatusCellPicker(window, kCellBuild); break;
    case kCmdHelpKeyword: case kCmdHelpWebsite: case kCmdHelpWiki: RunHelpCommand(window, id); break;
    case kCmdFormLanguages: OpenLanguagesDialog(window, nullptr); break;
    case kCmdHelpAbout:
      OpenAboutDialog(window);
      if (window.AboutBox) {
        ++window.ModalDepth;
        RunAboutDialog(*window.AboutBox);
        --window.ModalDepth;
      }
      CloseAboutDialog(window);
      break;
    case kCmdAppExit:
      if (window.MainForm) vxForm_Close(window.MainForm);
      return true;  // the window may be gone now
    case kCmdUndo: CodeView_Undo(ed); break;
    case kCmdRedo: CodeView_Redo(ed); break;
    case kCmdCut: CodeView_Cut(ed); break;
    case kCmdCopy: CodeView_Copy(ed); break;
    case kCmdPaste: CodeView_Paste(ed); break;
    case kCmdSelectAll: CodeView_SelectAll(ed); break;
    case kCmdSelectLine: CodeView_SelectLine(ed); break;
    case kCmdDeleteLine: CodeView_LineDelete(ed); break;
    case kCmdDuplicateLine: CodeView_DuplicateLines(ed); break;
    case kCmdMoveLineUp: CodeView_MoveLinesUp(ed); break;
    case kCmdMoveLineDown: CodeView_MoveLinesDown(ed); break;
    case kCmdNewLineBelowCurrent: CodeView_OpenLineBelow(ed); break;
    case kCmdCommentBlock: CodeView_CommentLines(ed, true, window.Config.Settings.double_comment); break;
    case kCmdUncommentBlock: CodeView_CommentLines(ed, false, window.Config.Settings.double_comment); break;
    case kCmdIndentBlock: CodeView_Indent(ed); break;
    case kCmdUnindentBlock: CodeView_Unindent(ed); break;
    case kCmdToUpperCase: CodeView_UpperCase(ed); break;
    case kCmdToLowerCase: CodeView_LowerCase(ed); break;
    case kCmdToMixedCase: CodeView_MixedCase(ed); break;
    case kCmdBookmarkToggle:
      if (ed) CodeView_ToggleBookmark(ed, CodeView_GetCaretLine(ed) - 1);
      break;
    case kCmdBookmarkNext: CodeView_GotoNextBookmark(ed, true); break;
    case kCmdBookmarkPrev: CodeView_GotoNextBookmark(ed, false); break;
    case kCmdBookmarkClearAll: CodeView_ClearBookmarks(ed); break;
    case kCmdZoomIn: CodeView_ZoomIn(ed); break;
    case kCmdZoomOut: CodeView_ZoomOut(ed); break;
    case kCmdZoomReset: CodeView_ResetZoom(ed); break;
    case kCmdFoldToggle: CodeView_ToggleFoldAtCaret(ed, false); break;
    case kCmdFoldBelow: CodeView_ToggleFoldAtCaret(ed, true); break;
    case kCmdBuildExecute: StartBuild(window, 1, false); break;
    case kCmdCompile: StartBuild(window, 0, false); break;
    case kCmdRebuildAll: StartBuild(window, 0, true); break;
    case kCmdRunExe: RunLastProgram(window); break;
    case kCmdNextDiagnostic: GoToNextDiagnostic(window, true); break;
    case kCmdPrevDiagnostic: GoToNextDiagnostic(window, false); break;
    case kCmdStartDebugging: case kCmdDebugBreak: case kCmdStopDebugging: case kCmdStepInto: case kCmdStepOver:
    case kCmdStepOut: case kCmdRunToCursor:
      DebugCommand(window, id);
      break;
    case kCmdToggleBreakpoint:
      if (ed) ToggleBreakpoint(window, buffer, CodeView_GetCaretLine(ed) - 1);
      break;
    case kCmdDeleteAllBreakpoints: DeleteAllBreakpoints(window); break;
    case kCmdFoldAll: CodeView_FoldAll(ed, true); break;
    case kCmdUnfoldAll: CodeView_FoldAll(ed, false); break;
    default:
      if (IsIntelCommand(id)) RunIntelCommand(window, id);
      break;
  }
  UpdatePaneScrollBars(window);
  UpdateMainWindow(window);
  return true;
}

}  // namespace vx
