#include "mainwin/designer_themes.h"

#include <SDL3/SDL.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "core/datafiles/datafiles.h"
#include "core/edtheme/edtheme.h"
#include "core/i18n/i18n.h"
#include "core/project/project.h"
#include "core/tomledit/tomledit.h"
#include "core/textcase/textcase.h"
#include "design/formgen/source_hash.h"
#include "design/formtree/formtree.h"
#include "design/mainpatch/mainpatch.h"
#include "design/surface/surface.h"
#include "design/theme/theme.h"
#include "design/theme/themegen.h"
#include "dialogs/theme_center.h"
#include "documents/documents.h"
#include "mainwin/buffer_save.h"
#include "mainwin/buffers.h"
#include "mainwin/designer_common.h"
#include "mainwin/designer_resources.h"
#include "mainwin/designer_surface.h"
#include "mainwin/intel_window.h"
#include "mainwin/main_window.h"
#include "mainwin/settings_apply.h"
#include "mainwin/status.h"
#include "mainwin/themes.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"

namespace vx {
namespace {

MainWindow* OwnerOf(ThemeCenter* record) { return record ? static_cast<MainWindow*>(record->owner) : nullptr; }

void Say(MainWindow& w, const std::u16string& text) {
  w.StatusMessage = text;
  UpdateMainWindow(w);
}

std::u16string SavedText(const std::u16string& path) {
  return FormatText(Translate(u"designer.theme_saved", u"{} saved"), {path});
}

std::u16string ThemesFolder(const MainWindow& w) { return U16(JoinPath(w.ConfigDir, "themes")); }

void OnEditorSave(ThemeCenter* record) {
  if (MainWindow* w = OwnerOf(record)) record->saved = SaveThemeFromEditor(*w, *record);
}

void OnEditorClosed(ThemeCenter* record) {
  if (MainWindow* w = OwnerOf(record)) CloseThemeEditor(*w);
}

bool OnEditorAsk(ThemeCenter* record, const std::u16string& question) {
  MainWindow* w = OwnerOf(record);
  if (!w || !w->AskHook) return false;
  // Over the dialog while it has a window, so the box is not hidden behind it.
  VX_FORM* over = record->form ? record->form : w->MainForm;
  ++w->ModalDepth;
  const int32_t answer = w->AskHook(over, question, kAskYesNo);
  --w->ModalDepth;
  return answer == kIdYes;
}

// A font file for a font box: a font resource of the project, picked in the
// Resource Center over the dialog.
bool OnEditorPickFont(ThemeCenter* record, const std::u16string& current, std::u16string& chosen) {
  MainWindow* w = OwnerOf(record);
  return w && OpenResourceCenter(*w, u"font", current, chosen, record->form);
}

// The text a save writes through: the open tab of the file, or the file.
bool WriteThemeText(MainWindow& w, const std::u16string& path, const std::u16string& text) {
  (void)CreateDirAll(ParentDir(U8(path)));
  EditBuffer* tab = nullptr;
  for (EditBuffer* b : w.Docs.Buffers)
    if (b && !b->Path.empty() && SamePath(U8(b->Path), U8(path))) tab = b;
  if (tab) {
    ReplaceBufferText(*tab, text);
    return SaveBuffer(w, tab, false);
  }
  if (WriteAtomic(U8(path), U8(text))) return true;
  Say(w, FileNameOf(path) + u": " + Translate(u"message.cannot_create", u"can't be created"));
  return false;
}

// The text a save replaces: the open tab's of the destination, else the
// destination's on disk, else that of `from` (the file a renamed library
// theme leaves); "" when there is none.
std::u16string CurrentThemeText(MainWindow& w, const std::u16string& from, const std::u16string& destination) {
  for (const std::u16string& path : {destination, from}) {
    if (EditBuffer* tab = FindOpenBuffer(w, path)) return RemoveCarriageReturns(GetBufferText(*tab));
    if (auto text = ReadAllText(U8(path))) return RemoveCarriageReturns(text.Value());
  }
  return {};
}

}  // namespace

bool RegenerateThemeCode(MainWindow& w, const std::u16string& themePath, const std::u16string& text) {
  const std::string path = U8(themePath);
  ThemeDoc doc;
  std::u16string failure;
  std::vector<std::u16string> problems;
  if (!ReadThemeToml(text, doc, failure)) problems.push_back(failure);
  else CheckTheme(doc, problems);
  if (problems.empty() && doc.embed)
    CopyThemeFonts(doc, ParentDir(path), U8(FindPackageFolder(w)), problems);
  if (!problems.empty()) {
    // A slip of the file's own is named with its line, for the user to find.
    Say(w, doc.messages.empty() ? FileNameOf(themePath) + u": " + problems.front()
                                : ThemeMessageText(doc, 0, FileNameOf(themePath)));
    return false;
  }
  const std::string name = LastName(path);
  const size_t dot = name.rfind('.');
  const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
  const std::u16string code = GenerateAppTheme(doc, U16(stem), U16(name), text);
  const std::string target = GeneratedFilePath(path);
  if (IsGeneratedFileCurrent(target, code)) return true;
  auto written = WriteGeneratedFile(target, code);
  if (written) return true;
  Say(w, CannotCreateMessage(FileNameOf(U16(target)), written.Failure()));
  return false;
}

void EditProjectTheme(MainWindow& w) {
  const std::u16string path = ProjectThemePath(w);
  if (!path.empty()) OpenThemeEditor(w, path, false);
}

void EditIdeTheme(MainWindow& w) {
  const std::string path = UserThemeFile(w);
  if (!path.empty()) OpenThemeEditor(w, U16(path), true);
}

void OpenThemeEditor(MainWindow& w, const std::u16string& path, bool ideMode) {
  if (w.ThemeEditor) {
    if (w.ThemeEditor->form) vxForm_Show(w.ThemeEditor->form);
    return;
  }
  auto* record = new ThemeCenter;
  w.ThemeEditor = record;
  record->owner = &w;
  record->editorMode = ideMode;
  record->dark = true;
  record->OnSave = OnEditorSave;
  record->OnClose = OnEditorClosed;
  record->OnAsk = OnEditorAsk;
  if (!ideMode) record->OnPickFont = OnEditorPickFont;
  // Save writes through the file's open tab, so the dialog starts from what
  // that tab shows: edits typed there and not yet saved are not lost.
  if (EditBuffer* tab = FindOpenBuffer(w, path); tab && IsBufferModified(*tab))
    record->openText = RemoveCarriageReturns(GetBufferText(*tab));
  const std::u16string title =
      ideMode ? Translate(u"designer.theme_editor_title", u"vxEdit Theme") : std::u16string();
  OpenThemeCenter(*record, w.MainForm, path, ThemesFolder(w), title);
  if (ideMode) {
    SetThemeVariant(*record, vxApp_ThemeColors().IsDark);
    ShowOpeningNotes(*record);
  }
  if (!record->form) {
    // Nothing was shown: the window holds no editor.
    w.ThemeEditor = nullptr;
    delete record;
    return;
  }
  if (VX_HOST* host = vxForm_Host(record->form); host && host->window) SDL_SetWindowModal(host->window, true);
}

void CloseThemeEditor(MainWindow& w) {
  ThemeCenter* record = w.ThemeEditor;
  if (!record) return;
  w.ThemeEditor = nullptr;
  if (record->form)
    if (VX_HOST* host = vxForm_Host(record->form); host && host->window) SDL_SetWindowModal(host->window, false);
  if (VX_HOST* main = w.MainForm ? vxForm_Host(w.MainForm) : nullptr; main && main->window) {
    if (SDL_GetWindowFlags(main->window) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(main->window);
    SDL_RaiseWindow(main->window);
  }
  CloseThemeCenterForm(*record);
  const bool ideMode = record->editorMode;
  delete record;
  if (ideMode) {
    std::u16string variant = w.Config.Settings.theme_mode;
    const std::u16string name = ResolveThemeName(w.Config.Settings.theme, variant);
    if (FindThemeFile(name, w.ConfigDir, "").empty()) SaveThemeChoice(w, u"Default", variant);
  }
}

bool SaveThemeFromEditor(MainWindow& w, ThemeCenter& r) {
  const std::vector<std::u16string> problems = ThemeProblems(r);
  if (!problems.empty()) {
    Say(w, FileNameOf(r.destPath) + u": " + problems.front());
    return false;
  }
  std::u16string old;
  if (r.editorMode && !r.libraryWrite) {
    const std::u16string target = LibraryPathFor(r);
    // A new name must not take the file of another theme: renaming "Mine"
    // to a name whose file holds a theme of another name would replace it.
    if (LibraryFileTaken(r, target)) {
      const std::u16string text =
          FormatText(Translate(u"designer.theme_name_taken",
                               u"There is already a theme named '{}': give this one another name"),
                     {TrimSpaces(r.doc.name)});
      SetThemeStatus(r, text);
      Say(w, FileNameOf(target) + u": " + text);
      return false;
    }
    r.destPath = target;
    if (!r.entryPath.empty() && SamePath(ParentDir(U8(r.entryPath)), U8(r.libraryFolder)) &&
        !SamePath(U8(r.entryPath), U8(target)))
      old = r.entryPath;
  }
  // The file's comments stay where the keys they stand by are still written.
  const std::u16string text = KeepTomlComments(CurrentThemeText(w, old.empty() ? r.destPath : old, r.destPath),
                                               WriteThemeToml(r.doc));
  if (!WriteThemeText(w, r.destPath, text)) return false;
  if (r.libraryWrite) {
    Say(w, SavedText(r.destPath));
    return true;
  }
  if (!old.empty()) (void)RemoveFile(U8(old));
  if (r.editorMode) {
    r.entryPath = r.destPath;
    r.entryName = r.doc.name;
    const bool kept = SaveThemeChoice(w, FileStem(r.destPath), r.dark ? u"dark" : u"light");
    // The saved theme is worn at once, from the user's file just written,
    // not only after the next start.
    ApplyTheme(w, false);
    if (kept) Say(w, SavedText(r.destPath));
    return true;
  }
  if (!RegenerateThemeCode(w, r.destPath, text)) {
    // The theme file is written: the dialog closes as saved, the designers
    // preview it, and the status bar keeps the reason the module was not
    // made (a font to build in that can't be had), which the next save
    // after the fix mends.
    RefreshThemeOfSurfaces(w);
    return true;
  }
  const std::u16string mainProblem = MainPatchProblem(PatchProjectMain(w, PatchMainForTheme), kThemeByHand);
  const bool patched = mainProblem.empty();
  if (!patched) Say(w, mainProblem);
  RefreshThemeOfSurfaces(w);
  if (patched) Say(w, SavedText(r.destPath));
  return true;
}

}  // namespace vx
