#include "mainwin/project_dialogs.h"

#include "base/text.h"
#include "core/buildrun/target.h"
#include "core/i18n/i18n.h"
#include "core/project/project.h"
#include "core/textcase/textcase.h"
#include "core/tomledit/tomledit.h"
#include "dialogs/app_icon.h"
#include "dialogs/new_project_dialog.h"
#include "dialogs/project_options_dialog.h"
#include "documents/documents.h"
#include "mainwin/buffer_save.h"
#include "mainwin/buffers.h"
#include "mainwin/designer_common.h"
#include "mainwin/hooks.h"
#include "mainwin/layout.h"
#include "mainwin/main_window.h"
#include "mainwin/projects.h"
#include "mainwin/settings_apply.h"
#include "platform/fs.h"
#include "platform/os.h"
#include "platform/path.h"

namespace vx {
namespace {

constexpr char kResourceFile[] = "resource.rc";
constexpr char kManifestFile[] = "manifest.xml";

// The window whose dialog is open, for the browse hook (set on each opening).
MainWindow* gProjectDialogOwner = nullptr;

void Report(MainWindow& window, const std::u16string& text) {
  window.StatusMessage = text;
  RefreshWindowState(window);
}

std::u16string CouldNotWrite(const std::string& path) {
  return FormatText(Translate(u"message.could_not_write", u"could not write {}"), {U16(path)});
}

std::string ReadTextOrEmpty(const std::string& path) {
  auto bytes = ReadRegularFile(path, SIZE_MAX);
  return bytes ? bytes.Value() : std::string();
}

bool BelongsToForm(const MainWindow& window, const EditBuffer* b) {
  if (!b || b->Path.empty() || b == window.Docs.BlankStartBuffer) return false;
  if (IsFormFile(b->Path)) return true;
  const size_t dot = b->Path.rfind(u'.');
  const size_t slash = b->Path.find_last_of(u"/\\");
  if (dot == std::u16string::npos || (slash != std::u16string::npos && dot < slash)) return false;
  return IsRegularFile(U8(b->Path.substr(0, dot) + u".vxform"));
}

bool ActiveDocumentBelongsToForm(const MainWindow& window) { return BelongsToForm(window, GetActiveBuffer(window)); }

// A file New Project may propose as the main file: a vexa source of the
// user's own. A text, a report or a settings file open in front would
// make a project whose build compiles that file.
bool CouldBeMainFile(const MainWindow& window, const EditBuffer* b) {
  return b && b != window.Docs.BlankStartBuffer && !b->Path.empty() && IsSourceFileName(b->Path) &&
         !IsGeneratedSourceFile(b->Path) && !BelongsToForm(window, b);
}

// The document New Project takes its defaults from: the active source,
// else the source used last.
const EditBuffer* DefaultsDocument(const MainWindow& window) {
  const EditBuffer* active = GetActiveBuffer(window);
  if (CouldBeMainFile(window, active)) return active;
  for (const EditBuffer* b : window.Docs.RecentOrder)
    if (CouldBeMainFile(window, b)) return b;
  return nullptr;
}

// An answer inside `folder` (letter case ignored), made relative to it.
std::u16string RelativeToFolder(const std::u16string& answer, const std::u16string& folder) {
  if (folder.empty() || answer.size() <= folder.size() + 1) return answer;
  if (LowerText(answer.substr(0, folder.size())) != LowerText(folder)) return answer;
  const char16_t sep = answer[folder.size()];
  if (sep != u'/' && sep != u'\\') return answer;
  return answer.substr(folder.size() + 1);
}

// Whether the edited text reads back as the target the dialog showed, with
// the dialog's values in it. A table name the line edits spell another way
// ([target."my.app"] edited as target.my.app) would put them into a new
// table of their own that parses, while the target kept its old values.
bool HoldsTargetEdits(const build::ProjectTarget& now, const build::ProjectTarget& read,
                      const build::ProjectTarget& edited, bool resourceEdited) {
  return now.name == read.name && TrimSpaces(now.output) == TrimSpaces(edited.output) &&
         SplitCommandLine(now.options) == SplitCommandLine(edited.options) &&
         build::SplitSemicolonList(now.copyTo) == build::SplitSemicolonList(edited.copyTo) &&
         now.commandLine == edited.commandLine && (!resourceEdited || now.hasResourceFile == edited.hasResourceFile);
}

// Writes the file unless something is there already; true when it exists afterwards.
bool WriteUnlessPresent(const std::string& path, const std::u16string& text) {
  if (!PathExists(path)) (void)WriteAtomic(path, U8(text));
  return PathExists(path);
}

}  // namespace

std::u16string ProjectRelativeBrowse(VX_FORM* form, int32_t kind, const std::u16string& current) {
  MainWindow* w = gProjectDialogOwner;
  if (!w || !w->FileDialogHook) return u"";
  VX_FORM* over = form ? form : w->MainForm;
  // The New Project folder: "~/..." as the dialog itself reads it.
  if (kind == 2) return w->FileDialogHook(over, kFileDialogSave, U16(ExpandHomeFolder(U8(current))));
  const std::u16string folder = w->ProjectOpen ? U16(ProjectDir(w->CurrentProject.path)) : u"";
  std::u16string start = current;
  if (!start.empty() && !folder.empty() && !IsAbsolutePath(U8(start))) start = U16(JoinPath(U8(folder), U8(start)));
  const std::u16string answer = w->FileDialogHook(over, kind == 3 ? kFileDialogSave : kFileDialogOpen, start);
  return answer.empty() ? answer : RelativeToFolder(answer, folder);
}

void ProjectOptionsCommand(MainWindow& window) {
  if (!window.ProjectOpen) {
    if (ActiveDocumentBelongsToForm(window)) {
      MakeProject(window);
      return;
    }
    if (!NewProjectCommand(window)) return;
  }
  OpenProjectOptions(window);
  if (!window.ProjectOptionsDialog) return;
  // Files handed over by a later launch wait for the dialog, as for any
  // modal dialog of the window, and so do the checks of files on disk.
  ++window.ModalDepth;
  const bool ok = RunProjectOptions(*window.ProjectOptionsDialog);
  --window.ModalDepth;
  FinishProjectOptions(window, ok);
}

bool NewProjectCommand(MainWindow& window) {
  OpenNewProjectDialog(window);
  if (!window.NewProjectDialog) return false;
  ++window.ModalDepth;
  const bool ok = RunNewProject(*window.NewProjectDialog);
  --window.ModalDepth;
  return FinishNewProjectDialog(window, ok);
}

void OpenProjectOptions(MainWindow& window) {
  if (!window.ProjectOpen || window.ProjectOptionsDialog) return;
  const std::string path = window.CurrentProject.path;
  const std::u16string fileName = U16(LastName(path));
  if (RefuseWhileConfigUnsaved(window, path)) return;
  // A project file gone or unreadable since it was opened is reported as
  // such, not as a file that names no program.
  auto bytes = ReadRegularFile(path, SIZE_MAX);
  if (!bytes) {
    Report(window, U16(bytes.Failure()));  // names the file itself
    return;
  }
  // Not UTF-8 (saved in a code page by another editor), the text written
  // back would have its letters replaced: the file opens with the reason.
  if (const std::u16string problem = ProjectBytesProblem(path, bytes.Value()); !problem.empty()) {
    OpenDocument(window, U16(path));
    Report(window, problem);
    return;
  }
  const std::u16string text = U16(bytes.Value());
  auto target = build::ReadProjectTarget(text);
  if (!target) {
    OpenDocument(window, U16(path));
    Report(window, fileName + u": " + target.Failure());
    return;
  }
  gProjectDialogOwner = &window;
  auto* d = new ::ProjectOptionsDialog();
  d->browseHook = ProjectRelativeBrowse;
  window.ProjectOptionsDialog = d;
  ShowProjectOptionsDialog(*d, window.MainForm, text, target.Value(),
                           FormatText(Translate(u"proj.options_title", u"Project Options - {}"), {fileName}));
  if (!d->form) {
    window.ProjectOptionsDialog = nullptr;
    delete d;
  }
}

void FinishProjectOptions(MainWindow& window, bool ok) {
  ::ProjectOptionsDialog* d = window.ProjectOptionsDialog;
  if (!d) return;
  window.ProjectOptionsDialog = nullptr;
  const std::u16string opened = d->projectText;
  const build::ProjectTarget read = d->read, edited = d->edited;
  DestroyProjectOptions(*d);
  delete d;
  if (!ok) {
    FocusActiveView(window);
    return;
  }
  const std::string path = window.CurrentProject.path;
  const std::string folder = ProjectDir(path);
  std::u16string text = build::ApplyTargetChanges(opened, read, edited);
  bool resourceEdited = false;
  if (edited.hasResourceFile != read.hasResourceFile)
    text = SetWindowsResource(text, read.name, U16(kResourceFile), edited.hasResourceFile, resourceEdited);
  // The edits work line by line on the user's own spelling of the file; a
  // result that no longer reads as this project with these values (a target
  // table spelt in a way the line edits cannot follow) is not written over
  // a good file.
  auto check = build::ReadProjectTarget(text);
  if (!check || !HoldsTargetEdits(check.Value(), read, edited, resourceEdited)) {
    Report(window, ProjectNotEditedMessage(path));
    return;
  }
  if (edited.hasResourceFile && !read.hasResourceFile) {
    const std::string resource = JoinPath(folder, kResourceFile), manifest = JoinPath(folder, kManifestFile);
    const std::u16string manifestName = window.CurrentProject.name.empty() ? read.name : window.CurrentProject.name;
    const bool haveResource = WriteUnlessPresent(resource, build::ResourceFileText());
    const bool haveManifest = WriteUnlessPresent(manifest, build::ManifestText(manifestName));
    // What was written stands in the project's folder, the explorer shows it.
    RefreshExplorerPanel(window);
    if (!haveResource || !haveManifest) {
      Report(window, CouldNotWrite(haveResource ? manifest : resource));
      return;
    }
  }
  if (text == opened) {
    FocusActiveView(window);
    return;
  }
  if (U16(ReadTextOrEmpty(path)) != opened) {
    Report(window, FormatText(Translate(u"message.project_changed",
                                        u"{} changed on disk while the dialog was open: nothing written"),
                              {U16(LastName(path))}));
    return;
  }
  if (!WriteAtomic(path, U8(text))) {
    Report(window, CouldNotWrite(path));
    return;
  }
  ReloadOpenConfigBuffer(window, path);
  ReloadProjectFile(window);
  FocusActiveView(window);
}

void OpenNewProjectDialog(MainWindow& window) {
  if (window.NewProjectDialog) return;
  std::u16string folder, name, mainFile = u"main.vexa";
  if (const EditBuffer* b = DefaultsDocument(window)) {
    const std::string dir = ParentDir(U8(b->Path));
    folder = U16(dir);
    name = U16(LastName(dir));
    mainFile = U16(LastName(U8(b->Path)));
  }
  gProjectDialogOwner = &window;
  auto* d = new ::NewProjectDialog();
  d->browseHook = ProjectRelativeBrowse;
  window.NewProjectDialog = d;
  ShowNewProjectDialog(*d, window.MainForm, folder, name, mainFile);
  if (!d->form) {
    window.NewProjectDialog = nullptr;
    delete d;
  }
}

bool FinishNewProjectDialog(MainWindow& window, bool ok) {
  ::NewProjectDialog* d = window.NewProjectDialog;
  if (!d) return false;
  window.NewProjectDialog = nullptr;
  // "src\app.vexa" typed from a Windows habit names the subfolder src, as
  // the project's main file is read: the file made, the target's name and
  // the compiler all see the same path.
  const std::string folder = U8(d->folder), mainName = NativeSeparators(U8(d->mainFile)),
                    existing = U8(d->existingProject);
  const std::u16string name = d->name;
  const int32_t kind = d->kind;
  DestroyNewProject(*d);
  delete d;
  if (!ok) return false;
  if (!existing.empty()) return OpenProject(window, existing);
  const std::string mainPath = JoinPath(folder, mainName);
  // A main file that names a folder ("src" that is one, "app.vexa/") can be
  // neither written nor built: nothing is made, not even the folder.
  if (mainPath.back() == '/' || (PathExists(mainPath) && !IsRegularFile(mainPath))) {
    Report(window, CouldNotWrite(mainPath));
    return false;
  }
  (void)CreateDirAll(folder);
  if (!PathExists(mainPath)) {
    (void)CreateDirAll(ParentDir(mainPath));
    const int32_t templateKind = kind == kNewDll || kind == kNewLibrary ? 4 : 1;
    if (!WriteAtomic(mainPath, U8(NewFileTemplate(templateKind)))) {
      Report(window, CouldNotWrite(mainPath));
      return false;
    }
  }
  const std::string lastName = LastName(mainName);
  const size_t dot = lastName.rfind('.');
  const std::u16string kindKey = kind == kNewDll ? u"dll" : kind == kNewLibrary ? u"lib" : u"";
  std::u16string text = NewProjectToml(name, U16(dot == std::string::npos || dot == 0 ? lastName : lastName.substr(0, dot)),
                                       U16(mainName), kindKey);
  if (auto target = build::ReadProjectTarget(text)) {
    const std::u16string table = u"target." + target.Value().name;
    if (kind == kNewGuiProgram) text = SetTomlValue(text, table, u"subsystem", u"'gui'");
    else if (!kindKey.empty()) text = SetTomlValue(text, table, u"kind", u"'" + kindKey + u"'");
  }
  const std::string projectPath = JoinPath(folder, "project.toml");
  // The dialog offers Open for a folder that holds a project; one that
  // appeared since, or anything else of that name, is not replaced unasked.
  if (PathExists(projectPath)) {
    const std::u16string question = FormatText(
        Translate(u"ask.replace_project", u"{} exists already: replace it with a new project?"), {U16(projectPath)});
    ++window.ModalDepth;
    const int32_t answer = window.AskHook ? window.AskHook(window.MainForm, question, kAskYesNoDefaultNo) : 0;
    --window.ModalDepth;
    if (answer != kIdYes) return false;
  }
  if (!WriteAtomic(projectPath, U8(text))) {
    Report(window, CouldNotWrite(projectPath));
    return false;
  }
  return OpenProject(window, projectPath);
}

}  // namespace vx
