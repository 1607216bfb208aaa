#include "mainwin/construct.h"

#include <SDL3/SDL.h>
#include <SDL3_image/SDL_image.h>

#include <cctype>
#include <cmath>

#include "base/text.h"
#include "core/datafiles/datafiles.h"
#include "core/i18n/i18n.h"
#include "core/project/project.h"
#include "design/formdesigner/palettes.h"
#include "design/formdesigner/properties.h"
#include "design/reportdesigner/reportpalettes.h"
#include "documents/documents.h"
#include "mainwin/buffer_save.h"
#include "mainwin/buffers.h"
#include "mainwin/intel_window.h"
#include "mainwin/build_cmds.h"
#include "mainwin/command_calls.h"
#include "mainwin/commands.h"
#include "mainwin/designer_reports.h"
#include "mainwin/designer_code.h"
#include "mainwin/designer_codehalf.h"
#include "mainwin/designer_surface.h"
#include "mainwin/designer_languages.h"
#include "mainwin/editing.h"
#include "mainwin/find_in_files.h"
#include "mainwin/findbar.h"
#include "mainwin/hooks.h"
#include "mainwin/keys.h"
#include "mainwin/layout.h"
#include "mainwin/output_window.h"
#include "mainwin/menus.h"
#include "mainwin/projects.h"
#include "mainwin/session.h"
#include "mainwin/settings_apply.h"
#include "mainwin/startup_config.h"
#include "mainwin/status.h"
#include "mainwin/themes.h"
#include "panels/explorer.h"
#include "panels/find_bar.h"
#include "panels/output_pane.h"
#include "panels/picker_popup.h"
#include "panels/start_page.h"
#include "vxControls/vxKeys/vxKeys.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxMenuBar/vxMenuBar.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"
#include "platform/fs.h"
#include "platform/platform.h"
#include "platform/version.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxHost/vxResource.h"
#include "vxControls/vxKeys/vxKeys.h"
#include "vxControls/vxSplitter/vxSplitter.h"
#include "vxControls/vxStatusBar/vxStatusBar.h"
#include "vxControls/vxTabBar/vxTabBar.h"
#include "vxControls/vxToolbar/vxToolbar.h"

namespace vx {
namespace {

void OnMainWindowDestroyed(VX_FORM* form);

void OnSecondTimer(int32_t, void* data) {
  auto* window = static_cast<MainWindow*>(data);
  if (!window || !window->MainForm || window->ModalDepth > 0) return;
  CheckFilesOnDisk(*window);
}

void OnTabSelected(VX_WIDGET* strip, int32_t, int32_t index) {
  MainWindow* w = WindowOfWidget(strip);
  if (!w || index < 0 || index >= static_cast<int32_t>(w->Docs.Buffers.size())) return;
  EditBuffer* b = reinterpret_cast<EditBuffer*>(vxTabBar_GetTabData(strip, index));
  if (BufferIndex(*w, b) < 0) return;
  ShowBuffer(*w, b);
  SyncTabStrip(*w);
}

void OnTabCloseClicked(VX_WIDGET* strip, int32_t index) {
  MainWindow* w = WindowOfWidget(strip);
  if (!w) return;
  EditBuffer* b = reinterpret_cast<EditBuffer*>(vxTabBar_GetTabData(strip, index));
  if (BufferIndex(*w, b) < 0) return;
  // so that closing its report or form asks about it
  CommitReportPropertyTyping(*w);
  CommitFormPropertyTyping(*w);
  CloseBuffer(*w, b);
  UpdateMainWindow(*w);
}

void OnTabsReordered(VX_WIDGET* strip, int32_t, int32_t) {
  if (MainWindow* w = WindowOfWidget(strip)) ReorderBuffersFromTabs(*w);
}

std::u16string TabTooltip(VX_WIDGET* strip, int32_t index) {
  MainWindow* w = WindowOfWidget(strip);
  if (!w) return u"";
  EditBuffer* b = reinterpret_cast<EditBuffer*>(vxTabBar_GetTabData(strip, index));
  if (BufferIndex(*w, b) < 0) return u"";
  return b->Path.empty() ? GetBufferName(*b) : b->Path;
}

bool OnTabStripMouse(VXTABBAR_MESSAGEINFO* info) {
  MainWindow* w = info ? WindowOfWidget(info->hTabBar) : nullptr;
  if (!w) return false;
  if (info->kind == VX_EV_WHEEL && info->wheel != 0) {
    ScrollTabStrip(*w, info->wheel > 0 ? -1 : 1);
    return true;
  }
  if (info->kind == VX_EV_RBUTTONDOWN) {
    const int32_t tab = vxTabBar_HitTest(info->hTabBar, static_cast<int32_t>(info->x), static_cast<int32_t>(info->y));
    VXRECT r{};
    vxWidget_WindowRect(info->hTabBar, &r);
    ShowTabMenu(*w, tab, r.left + static_cast<int32_t>(std::lround(info->x)),
                r.top + static_cast<int32_t>(std::lround(info->y)));
    return true;
  }
  return false;
}

void OnTabScrollButton(VX_WIDGET* toolbar, int32_t, int32_t id) {
  if (MainWindow* w = WindowOfWidget(toolbar)) ScrollTabStrip(*w, id == 1 ? -1 : 1);
}

void OnExplorerOpenFile(MainWindow* owner, const std::u16string& path) {
  if (owner) OpenDocument(*owner, path);
}

void OnExplorerShowBuffer(MainWindow* owner, EditBuffer* buffer, const ExplorerEntry*) {
  if (owner && BufferIndex(*owner, buffer) >= 0) ShowBuffer(*owner, buffer);
}

void OnStartPageActivate(MainWindow* owner, int32_t id) {
  if (owner) OnStartPageAction(*owner, id);
}

// A Search row jumps to its match; result rows (diagnostics) come with the build.
void OnOutputRowActivated(MainWindow* owner, int32_t kind, uint64_t rowData) {
  if (owner && kind == kOutputRowSearch) GoToSearchHit(*owner, rowData);
  if (owner && kind == kOutputRowResult) GoToDiagnostic(*owner, static_cast<int32_t>(static_cast<int64_t>(rowData)));
}

void OnOutputToolbarClick(MainWindow* owner) {
  if (owner) ToggleOutputFloatLater(*owner);
}

void OnMainWindowResized(VX_FORM* form, int32_t, int32_t) {
  MainWindow* w = WindowOfForm(form);
  if (!w) return;
  RememberNormalGeometry(*w);
  LayoutMainWindow(*w);
}

void OnMainWindowScaleChanged(VX_FORM* form, float, float) {
  MainWindow* w = WindowOfForm(form);
  if (!w) return;
  ApplyEditorStyle(*w);
  LayoutMainWindow(*w);
}

void OnMainWindowThemeChanged(VX_FORM* form) {
  MainWindow* w = WindowOfForm(form);
  if (!w || w->Config.ApplyingTheme) return;
  if (vxApp_ThemeColors().IsDark != w->Config.EditorTheme.IsDark) ApplyTheme(*w, true);
}

// The form designer's palettes reach the window through these.
void OnPalettesLayoutChanged(void* data) {
  if (data) LayoutMainWindow(*static_cast<MainWindow*>(data));
}

void OnPalettesMessage(void* data, std::u16string_view text) {
  if (!data) return;
  auto* w = static_cast<MainWindow*>(data);
  w->StatusMessage = std::u16string(text);
  UpdateMainWindow(*w);
}

bool OnPaletteWindowClose(VX_FORM* form) {
  MainWindow* w = WindowOfForm(form);
  return w ? OnPaletteFormClose(w->FormPalettes, form) : true;
}

void OnPaletteWindowResized(VX_FORM* form, int32_t, int32_t) {
  if (MainWindow* w = WindowOfForm(form)) OnPaletteFormResize(w->FormPalettes, form);
}

void OnPaletteWindowDestroyed(VX_FORM* form) {
  if (MainWindow* w = WindowOfForm(form)) OnPaletteFormDestroyed(w->FormPalettes, form);
  ClearMainWindowForm(form);
}

// A designer's floating palette window joins the main window's forms: keys
// pressed in it reach the window's shortcuts, and the palettes hear of its
// close box, its size and its end.
void AdoptPaletteWindow(void* data, VX_FORM* form, VXFORM_CLOSE_PROC close, VXFORM_RESIZE_PROC resized,
                        VXFORM_PROC destroyed) {
  if (!data || !form) return;
  SetMainWindowForm(*static_cast<MainWindow*>(data), form);
  if (VX_HOST* host = vxForm_Host(form)) host->onKey = OnMainWindowKey;
  vxForm_OnClose(form, close);
  vxForm_OnResize(form, resized);
  vxForm_OnDestroy(form, destroyed);
}

void OnPalettesFormCreated(void* data, VX_FORM* form) {
  AdoptPaletteWindow(data, form, OnPaletteWindowClose, OnPaletteWindowResized, OnPaletteWindowDestroyed);
}

// The report designer's floating palette windows: the close box docks the side.
bool OnReportPaletteWindowClose(VX_FORM* form) {
  MainWindow* w = WindowOfForm(form);
  return w ? FloatWindowClosing(&w->ReportPalettes, form) : true;
}

void OnReportPaletteWindowResized(VX_FORM* form, int32_t, int32_t) {
  if (MainWindow* w = WindowOfForm(form)) FloatWindowResized(&w->ReportPalettes, form);
}

void OnReportPaletteWindowDestroyed(VX_FORM* form) {
  if (MainWindow* w = WindowOfForm(form)) FloatWindowDestroyed(&w->ReportPalettes, form);
  ClearMainWindowForm(form);
}

void OnReportPaletteFormCreated(void* data, VX_FORM* form) {
  AdoptPaletteWindow(data, form, OnReportPaletteWindowClose, OnReportPaletteWindowResized,
                     OnReportPaletteWindowDestroyed);
}

void FollowDocumentInFront(MainWindow& window) {
  SyncReportPalettes(window);
  UpdateDesignMenuLabels(window);
}

}  // namespace

bool CreateMainWindow(MainWindow& window, float scale) {
  // 1. Hooks the caller left empty get their defaults, and the lower layers
  // their calls into the ones above (the editor's menu, what follows the
  // document in front, a project or design opened, a design saved, a
  // command run).
  FillDefaultHooks(window);
  EditorHooks().ContextMenu = ShowEditorMenu;
  EditorHooks().TextEdited = FollowEditInFindRange;
  DocumentInFrontHook() = FollowDocumentInFront;
  EditorInFrontHook() = FollowActiveEditorInFindBar;
  BufferOpenHooks() = {OpenProject, InstallSurfaceHooks, InstallReportHooks, FinishStartupConfigWritesBefore,
                       MarkBuildDiagnostics};
  DesignSaveHooks() = {SyncFormWithCodeHalf, AfterDesignFileSaved, TakeBackTableRenames, TakeBackTableRenamesOf};
  CommandCalls() = {RunCommand, IsCommandEnabled, BuildMenuBar, RelabelContextMenus};
  // 2. Data folder: the first resource folder holding "fonts", else the program's.
  if (Optional<std::string> dirs = ResourceDirs(); dirs.HasValue()) window.ProgramFolder = dirs.Value();
  else window.ProgramFolder = ProgramDir();
  // 3. Configuration folder, unless the caller chose one.
  if (window.ConfigDir.empty()) {
    Result<std::string> dir = AppConfigDir();
    window.ConfigDir = dir.Ok() ? dir.Value() : window.ProgramFolder + "/config";
  }
  // 4.-7. Word lists, default settings and theme (the files are read later).
  window.Config.KeywordLists = LoadKeywordLists(window);
  window.Config.Settings = DefaultSettings();
  window.Config.EditorTheme = DefaultEditorTheme(true);
  // 8. Per-project session files of older versions, and those of projects that are gone.
  MigrateOldProjectSessions(window.ConfigDir);
  PruneProjectSessions(window.ConfigDir);
  // 9. The form; every handler finds the record through its Tag.
  window.MainForm = vxForm_Create(WindowTitle(u""), 960, 640, nullptr, scale);
  if (!window.MainForm) return false;
  SetMainWindowForm(window, window.MainForm);
  VX_HOST* host = vxForm_Host(window.MainForm);
  VX_WIDGET* client = vxForm_Widget(window.MainForm);
  // 10. The message-box icon font, then the Chinese fallbacks of the interface fonts.
  window.MessageIconFont = vxHost_OpenFont(host, u"mem:QmIcons.ttf", 32.0f);
  AddCjkFallbackFonts(window);
  // 11. Window icon; a missing or undecodable one is no error.
  SetMainWindowIcon(window);
  // 12. Status bars (the second hidden), then the panes' scroll bars.
  window.StatusBar1 = CreateStatusBar(client, kIdStatusBar, OnStatusBarClick);
  window.StatusBar2 = CreateStatusBar(client, kIdStatusBar2, OnStatusBarClick);
  for (VX_WIDGET* bar : {window.StatusBar1, window.StatusBar2})
    if (bar) vxStatusBar_SetFont(bar, vxForm_Font(window.MainForm, VXFONT_UI));
  if (window.StatusBar2) vxWidget_SetVisible(window.StatusBar2, false);
  CreatePaneScrollBars(window, client);
  // 13. Menu bar, hidden until the layout shows it.
  window.Menus.MenuBar = vxMenuBar_Create(client, kIdMenuBar);
  if (window.Menus.MenuBar) {
    vxMenuBar_SetFont(window.Menus.MenuBar, vxForm_Font(window.MainForm, VXFONT_UI));
    vxWidget_SetVisible(window.Menus.MenuBar, false);
  }
  // 14. Tab strip and its scroll arrows.
  window.TabStrip = vxTabBar_Create(client, kIdTabStrip);
  if (window.TabStrip) {
    vxTabBar_SetFonts(window.TabStrip, vxForm_Font(window.MainForm, VXFONT_UI),
                      vxForm_Font(window.MainForm, VXFONT_GLYPH));
    vxTabBar_SetSelChangeCallback(window.TabStrip, OnTabSelected);
    vxTabBar_SetCloseCallback(window.TabStrip, OnTabCloseClicked);
    vxTabBar_SetReorderCallback(window.TabStrip, OnTabsReordered);
    vxTabBar_SetTooltipCallback(window.TabStrip, TabTooltip);
    vxTabBar_SetMessageCallback(window.TabStrip, OnTabStripMouse);
    vxWidget_SetVisible(window.TabStrip, false);
  }
  window.TabScrollButtons = vxToolbar_Create(client, kIdTabScroll);
  if (window.TabScrollButtons) {
    vxToolbar_SetGlyphFont(window.TabScrollButtons, vxForm_Font(window.MainForm, VXFONT_GLYPH));
    vxToolbar_AddItem(window.TabScrollButtons, 0, u"\uF2AA", u"", 1, 0);
    vxToolbar_AddItem(window.TabScrollButtons, 0, u"\uF2B0", u"", 2, 0);
    vxToolbar_SetClickCallback(window.TabScrollButtons, OnTabScrollButton);
    vxWidget_SetVisible(window.TabScrollButtons, false);
  }
  // 15. The context menus (and the menu bar's handlers).
  CreateContextMenus(window);
  // 16. Output pane, its divider, explorer, its divider, find bar, start page.
  window.OutputPane = MakeOwned(new OutputPane());
  CreateOutputPane(window.OutputPane.get(), client, kIdOutputPane, &window);
  window.OutputPane->OnToolbarClick = OnOutputToolbarClick;
  window.OutputPane->OnRowActivated = OnOutputRowActivated;
  ConnectDebugPanel(window);
  window.Panes.OutputSplitter = vxSplitter_Create(client, kIdOutputSplitter, 1);
  if (window.Panes.OutputSplitter) {
    vxSplitter_SetPosChangedCallback(window.Panes.OutputSplitter, OnOutputSplitterMoved);
    vxWidget_SetVisible(window.Panes.OutputSplitter, false);
  }
  window.ExplorerPanel = MakeOwned(new ExplorerPanel());
  CreateExplorer(window.ExplorerPanel.get(), client, kIdExplorer, &window);
  window.ExplorerPanel->OnOpenFile = OnExplorerOpenFile;
  window.ExplorerPanel->OnShowBuffer = OnExplorerShowBuffer;
  window.Panes.ExplorerSplitter = vxSplitter_Create(client, kIdExplorerSplitter, 0);
  if (window.Panes.ExplorerSplitter) {
    vxSplitter_SetPosChangedCallback(window.Panes.ExplorerSplitter, OnExplorerSplitterMoved);
    vxWidget_SetVisible(window.Panes.ExplorerSplitter, false);
  }
  window.FindBar = MakeOwned(new FindBar());
  CreateFindBar(window.FindBar.get(), client, kIdFindBar, &window);
  window.FindBar->Action = OnFindBarAction;
  window.StartPage = MakeOwned(new StartPage());
  CreateStartPage(window.StartPage.get(), client, kIdStartPage, &window);
  window.StartPage->GlyphFont = vxHost_OpenFont(host, u"mem:QmIcons.ttf", 14.0f);
  window.StartPage->OnActivate = OnStartPageActivate;
  window.OutputPaneWidget = window.OutputPane->Node;
  window.ExplorerWidget = window.ExplorerPanel->Panel;
  window.FindBarWidget = window.FindBar->Node;
  window.StartPageWidget = window.StartPage->Node;
  // 17. Configuration: settings and key bindings read, both files completed.
  // What either reader had to say is kept for the status bar and the Log
  // tab: a settings file that does not parse or a shortcut that is not
  // understood must not leave the user guessing why the defaults apply.
  // The start may have read both files (and completed them) while the
  // toolkit started; they are applied in the same order either way.
  std::u16string log;
  StartupConfig* early = window.Config.Startup;
  const bool readEarly = TakeStartupConfig(early, window.ConfigDir);
  const std::vector<std::u16string> settingsLog =
      readEarly ? ApplyLoadedSettings(window, early->Settings) : ReloadSettings(window);
  for (const std::u16string& note : settingsLog) log += note + u"\n";
  const std::u16string settingsNote = window.StatusMessage;
  if (!readEarly) CompleteSettingsFile(window.ConfigDir);
  std::vector<std::u16string> keysLog;
  if (readEarly) {
    window.Config.KeyBindings = std::move(early->Keys);
    keysLog = ApplyReadKeyBindings(window, early->KeysRead);
  } else {
    keysLog = ReloadKeyBindings(window);
  }
  for (const std::u16string& note : keysLog) log += note + u"\n";
  const std::u16string keysNote = window.StatusMessage;
  if (!readEarly) CompleteKeyBindingsFile(window.ConfigDir);
  if (!settingsNote.empty() || !keysNote.empty()) {
    const char16_t* gap = settingsNote.empty() || keysNote.empty() ? u"" : u"; ";
    window.StatusMessage = settingsNote + gap + keysNote;
    SetLogText(window.OutputPane.get(), log);
  }
  window.CurrentBuild = ActiveBuildName(window.Config.Settings);
  BuildMenuBar(window);
  InstallEditingHooks();
  // 18. Code intelligence starts with its own module.
  // 19. The first buffer: the blank one the start page covers.
  if (!window.Docs.ReleaseBuffers) window.Docs.ReleaseBuffers = ReleaseAllBuffers;
  EditBuffer* first = NewUntitledBuffer(window);
  if (!first) return false;
  window.Docs.Pane1Buffer = first;
  window.Docs.BlankStartBuffer = first;
  MoveToRecentFront(window, first);
  // 20. The form designer's palettes: built when the first form is shown.
  InitFormPalettes(window.FormPalettes, window.MainForm, &window);
  window.FormPalettes.OnLayoutChanged = OnPalettesLayoutChanged;
  window.FormPalettes.OnMessage = OnPalettesMessage;
  window.FormPalettes.OnPaletteFormCreated = OnPalettesFormCreated;
  // The report designer's palettes: their sides are built when the first report is shown.
  InitReportPalettes(&window.ReportPalettes, window.MainForm, &window);
  window.ReportPalettes.status = OnPalettesMessage;
  window.ReportPalettes.dialog = OnReportDialogRequest;
  window.ReportPalettes.float_window = OnReportPaletteFormCreated;
  window.ReportPalettes.relayout = OnPalettesLayoutChanged;
  window.ReportPalettes.context_menu = ShowReportPaletteMenu;
  // 21. Form callbacks and host hooks.
  vxForm_OnResize(window.MainForm, OnMainWindowResized);
  vxForm_OnScaleChanged(window.MainForm, OnMainWindowScaleChanged);
  vxForm_OnThemeChanged(window.MainForm, OnMainWindowThemeChanged);
  vxForm_OnClose(window.MainForm, OnMainWindowClose);
  vxForm_OnDestroy(window.MainForm, OnMainWindowDestroyed);
  if (host) {
    host->onKey = OnMainWindowKey;
    host->onDrop = OnMainWindowDrop;
  }
  // 22. The one-second timer.
  window.SecondTimer = vxApp_SetTimer(1000, OnSecondTimer, &window);
  // Code intelligence: the scanner bridge and its collection timer.
  InstallIntelHooks();
  if (!window.Intel.CodeIntelOff) StartCodeIntelligence(window);
  // 23. First layout and texts.
  LayoutMainWindow(window);
  UpdateWindowTitle(window);
  UpdateMainWindow(window);
  return true;
}

namespace {

// What the window owns beside its widgets, released while the form still
// stands: the buffers' editors and the search view are widgets of the form.
void TearDownWindowParts(MainWindow& window) {
  for (int32_t* timer : {&window.SecondTimer, &window.Session.InboxTimer, &window.Build.CompilerCheckTimer, &window.Build.BuildTimer,
                         &window.Debug.DebugPollTimer, &window.Intel.CodeIntelTimer}) {
    if (*timer) vxApp_KillTimer(*timer);
    *timer = 0;
  }
  if (window.Picker) ClosePicker(window.Picker.get());
  if (window.Completion.PopupHost) CompletionPopup_Destroy(&window.Completion);
  ReleaseFormPalettes(window.FormPalettes);
  ReleaseReportPalettes(&window.ReportPalettes);
  ReleaseWindowBuffers(window);
  if (window.Find.SearchScratchView) CodeView_Destroy(window.Find.SearchScratchView);
  DestroyContextMenus(window);
}

// The form is going, by DestroyMainWindow or by a close the user confirmed.
void OnMainWindowDestroyed(VX_FORM* form) {
  auto* window = static_cast<MainWindow*>(form->Tag);
  if (!window) return;
  StopBuildAndDebug(*window);
  TearDownWindowParts(*window);
  ClearMainWindowForm(form);
  window->MainForm = nullptr;
}

}  // namespace

void DestroyMainWindow(MainWindow& window) {
  if (VX_FORM* form = window.MainForm) {
    DockOutputPane(window);
    ReleaseFormPalettes(window.FormPalettes);
    ReleaseReportPalettes(&window.ReportPalettes);
    form->onClose = nullptr;
    vxForm_Destroy(form);  // OnMainWindowDestroyed releases the parts first
    vxHost_DestroyClosed();
  }
  window.MainForm = nullptr;
  FreeMainWindowRecord(window);
}

bool CloseAllBuffersForExit(MainWindow& window) {
  // Every modified buffer is asked about, from the last one back: also the
  // ones opened quietly and never shown, and those before the blank start
  // buffer in the list. A cancel keeps the window with what is left open.
  const std::vector<EditBuffer*> snapshot = window.Docs.Buffers;
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
    EditBuffer* b = *it;
    if (BufferIndex(window, b) < 0 || !IsBufferModified(*b)) continue;
    if (!CloseBufferInView(window, b)) {
      LayoutMainWindow(window);
      UpdateMainWindow(window);
      return false;
    }
  }
  return true;
}

namespace {

// A row being renamed in place (a watch being typed) takes Escape for
// itself: it gives the row back its old text, where hiding the pane would
// take the edit box away and keep what was typed.
bool IsEditingInPlace(VX_WIDGET* focus) {
  for (VX_WIDGET* n = focus; n; n = n->parent)
    if (vxListTree_IsEditing(n)) return true;
  return false;
}

}  // namespace

bool OnMainWindowKey(VX_HOST* host, VX_EVENT* event) {
  MainWindow* window = WindowOfHost(host);
  if (!window || !window->KeyMap || !event) return false;
  // A message lasts until the next key unless it is sticky.
  if (!window->StatusMessage.empty() && window->StatusMessage != window->StickyStatusMessage) {
    window->StatusMessage.clear();
    UpdateMainWindow(*window);
  }
  VX_WIDGET* focus = vxHost_Focus(host);
  EditBuffer* owner = FindBufferOfWidget(*window, focus);
  const bool findBarShown = window->FindBar && window->FindBar->Visible;
  if (event->key == SDLK_ESCAPE && (findBarShown || window->Panes.OutputShown)) {
    if (IsEditingInPlace(focus)) return false;
    if (owner) {
      if (CompletionPopup_IsVisible(&window->Completion)) return false;
      if (CodeView_IsCallTipActive(&owner->View)) return false;
    }
    if (findBarShown) RunFindBarClose(*window);
    if (window->Panes.OutputShown) ShowOutputPane(*window, false);
    return true;
  }
  const VX_KEYPRESS press{event->key, event->modifiers, event->scancode};
  const int32_t id = vxKeys_MapLookupEvent(window->KeyMap, &press);
  if (id == 0) return false;
  // Tab and Shift+Tab stay with the focused widget (the editor indents with
  // them itself), except over a selection in a document's editor: there they
  // shift the selected lines as Indent and Unindent do, undone with the
  // selection they had. Indent and Unindent bound to a chord of their own run.
  const bool plainTab =
      event->key == SDLK_TAB && (vxKeys_ModsFromSDL(event->modifiers) & (vxKeys_PrimaryMod() | VX_MOD_ALT)) == 0;
  if ((id == kCmdIndentBlock || id == kCmdUnindentBlock) && plainTab &&
      !(owner && focus == CodeView_GetEditor(&owner->View) && CodeView_GetSelectionLength(&owner->View) != 0))
    return false;
  if (owner) {
    if (!IsCommandApplicable(*window, id)) return false;
    RunCommand(*window, id);
    return true;
  }
  // Undo in the report or form palettes takes back the last change of the
  // document, as Edit > Undo does, unless a property box has typing to take
  // back.
  if ((id == kCmdUndo || id == kCmdRedo) && (ReportPalettesPassUndo(&window->ReportPalettes, focus) ||
                                             FormPalettesPassEditKey(window->FormPalettes, focus, true))) {
    if (IsCommandApplicable(*window, id)) RunCommand(*window, id);
    return true;
  }
  // Off a property box, the clipboard keys and Select All in the form
  // palettes (the object tree, a check box) act on the form's controls.
  if (id >= kCmdCut && id <= kCmdSelectAll && FormPalettesPassEditKey(window->FormPalettes, focus, false)) {
    if (IsCommandApplicable(*window, id)) RunCommand(*window, id);
    return true;
  }
  // Text boxes of the bars and panels keep the Edit menu's keys for themselves.
  if (CommandMenu(*window, id) == 1) return false;
  RunCommand(*window, id);
  return true;
}

bool OnMainWindowClose(VX_FORM* form) {
  MainWindow* window = WindowOfForm(form);
  if (!window) return true;
  // A report or form property being typed is part of what the close asks about.
  CommitReportPropertyTyping(*window);
  CommitFormPropertyTyping(*window);
  // The session lists the open files, so it is written before any closes.
  SaveWindowSession(*window);
  if (window->ProjectOpen) SaveProjectSession(*window);
  const std::vector<std::u16string> asked = ModifiedFilePaths(*window);
  if (!CloseAllBuffersForExit(*window)) return false;
  KeepClosedMarkers(*window, asked);
  DockOutputPane(*window);  // the pane belongs to the main form, not to the window it floats in
  return true;
}

void OnMainWindowDrop(VX_HOST* host, VX_EVENT* event) {
  MainWindow* window = WindowOfHost(host);
  if (!window || !event || event->kind != VX_EV_DROPFILES || !event->text) return;
  for (const std::string& piece : SplitDroppedFiles(event->text)) {
    if (IsRegularFile(piece)) OpenFile(*window, Utf16FromUtf8(piece));
  }
}

std::vector<std::string> SplitDroppedFiles(std::string_view text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view piece = text.substr(start, end - start);
    // Some sources end each name with " \r"; strip it from both ends as often as it occurs.
    bool stripped = true;
    while (stripped) {
      stripped = false;
      if (piece.size() >= 2 && piece.substr(0, 2) == " \r") {
        piece.remove_prefix(2);
        stripped = true;
      }
      if (piece.size() >= 2 && piece.substr(piece.size() - 2) == " \r") {
        piece.remove_suffix(2);
        stripped = true;
      }
    }
    if (!piece.empty()) out.emplace_back(piece);
    start = end + 1;
  }
  return out;
}

void OnStartPageAction(MainWindow& window, int32_t id) {
  if (id != kCmdFileRecent) {
    RunCommand(window, id);
    return;
  }
  if (IsCommandApplicable(window, id) && (!IsStartPageShowing(window) || RecentCount(window.Docs.RecentFiles) > 0)) {
    RunCommand(window, id);
    return;
  }
  window.StatusMessage = Translate(u"message.nothing_to_choose", u"nothing to choose from");
  UpdateMainWindow(window);
}

int32_t OutputHeightForDivider(const MainWindow& window, int32_t position) {
  if (!window.MainForm) return 80;
  VX_WIDGET* client = vxForm_Widget(window.MainForm);
  const int32_t find = window.FindBar ? FindBarHeight(window.FindBar.get()) : 0;
  const double pixels =
      static_cast<double>(client->height) - position - ScaleUnits(window, 24) - find;
  const double scale = vxForm_Host(window.MainForm)->scale;
  const double units = std::nearbyint(pixels / (scale > 0 ? scale : 1.0));
  if (!(units > 80) || units > 2147483647.0) return 80;
  return static_cast<int32_t>(units);
}

void OnOutputSplitterMoved(VX_WIDGET* divider, int32_t position, int32_t) {
  MainWindow* w = WindowOfWidget(divider);
  if (!w) return;
  w->Panes.OutputPaneHeight = OutputHeightForDivider(*w, position);
  LayoutMainWindow(*w);
}

void OnExplorerSplitterMoved(VX_WIDGET* divider, int32_t position, int32_t) {
  MainWindow* w = WindowOfWidget(divider);
  if (!w || !w->MainForm) return;
  VX_WIDGET* client = vxForm_Widget(w->MainForm);
  const int32_t pixels = w->Config.Settings.explorer_side ? client->width - position - divider->width : position;
  const double scale = vxForm_Host(w->MainForm)->scale;
  w->Panes.ExplorerWidth = static_cast<int32_t>(std::nearbyint(pixels / (scale > 0 ? scale : 1.0)));
  LayoutMainWindow(*w);
}

void SetMainWindowIcon(MainWindow& window) {
  std::string_view bytes;
  if (!FindDataFile("icons/vxedit.png", &bytes)) return;
  SDL_IOStream* io = SDL_IOFromConstMem(bytes.data(), bytes.size());
  if (!io) return;
  SDL_Surface* icon = IMG_Load_IO(io, true);
  if (!icon) return;
  VX_HOST* host = vxForm_Host(window.MainForm);
  if (host && host->window) window.IconSet = SDL_SetWindowIcon(host->window, icon);
  SDL_DestroySurface(icon);
}

std::u16string NormalizeWordList(const std::string& path) {
  Result<std::u16string> text = ReadAllText(path);
  if (!text.Ok()) return u"";
  std::u16string out;
  bool pendingBlank = false;
  for (char16_t c : text.Value()) {
    if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n') {
      pendingBlank = !out.empty();
      continue;
    }
    if (pendingBlank) out += u' ';
    pendingBlank = false;
    out += (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
  }
  return out;
}

KeywordLists LoadKeywordLists(const MainWindow& window) {
  KeywordLists lists;
  const std::string vexa = LocateDataFile("keywords/vexa.txt", window.ConfigDir);
  if (!vexa.empty()) lists.Keywords = NormalizeWordList(vexa);
  const std::string extra = LocateDataFile("keywords/extra.txt", window.ConfigDir);
  if (!extra.empty()) lists.Extra = NormalizeWordList(extra);
  return lists;
}

}  // namespace vx
