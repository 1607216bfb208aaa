#include "mainwin/projects.h"

#include "base/text.h"
#include "core/i18n/i18n.h"
#include "core/project/project.h"
#include "core/recent/recent.h"
#include "core/session/session.h"
#include "core/textcase/textcase.h"
#include "core/tomledit/tomledit.h"
#include "base/toml/tomlget.h"
#include "mainwin/buffers.h"
#include "mainwin/designer_common.h"
#include "mainwin/designer_files.h"
#include "mainwin/designer_resources.h"
#include "mainwin/main_window.h"
#include "mainwin/session.h"
#include "mainwin/settings_apply.h"
#include "panels/output_pane.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "vxControls/vxListTree/vxListTree.h"

namespace vx {

namespace {

std::u16string FolderName(const std::string& projectFile) { return U16(ProjectFolderName(projectFile)); }

std::u16string ProjectSessionMessage(const std::u16string& failure) {
  return FormatText(Translate(u"message.project_session", u"the project's session: {}"), {failure});
}

std::string ResolveFrom(const std::string& folder, const std::u16string& path) {
  const std::string p = U8(path);
  return IsAbsolutePath(p) || folder.empty() ? NormalisePath(p) : NormalisePath(JoinPath(folder, p));
}

// Opens the project made of (or found beside) a source file and puts the
// user back where they were in that file: closing and reopening it for the
// project would otherwise leave its caret, view and marks at line 1.
bool OpenProjectKeepingFile(MainWindow& window, const std::string& projectFile, const std::u16string& source) {
  OpenBufferState kept;
  for (const OpenBufferState& state : OpenBufferStates(window))
    if (state.path == source) kept = state;
  if (!OpenProject(window, projectFile)) return false;
  EditBuffer* reopened = kept.path.empty() ? nullptr : FindOpenBuffer(window, source);
  if (!reopened) return true;
  ShowBuffer(window, reopened);
  RestoreFocusedBufferState(window, kept);
  return true;
}

}  // namespace

std::u16string ProjectFirstTarget(const MainWindow& window) {
  if (!window.ProjectOpen || window.CurrentProject.targets.empty()) return u"";
  return window.CurrentProject.targets.front().name;
}

namespace {
// CloseProject; when the project's session could not be written, the
// reason also goes to `sessionNote` (when given).
bool CloseProjectTelling(MainWindow& window, std::u16string* sessionNote);
}  // namespace

bool OpenProject(MainWindow& window, const std::string& projectFile) {
  auto read = LoadProject(projectFile);
  if (!read) {
    window.StatusMessage = read.Failure();
    RefreshWindowState(window);
    return false;
  }
  // Why the project left behind keeps no session of its open files: said
  // beside the new project's name, which would otherwise cover it.
  std::u16string leftNote;
  if (!window.ProjectOpen) {
    SaveWindowSession(window);
    const std::vector<std::u16string> asked = ModifiedFilePaths(window);
    if (!CloseBuffersDownToStart(window)) return false;
    KeepClosedMarkers(window, asked);
  } else if (!CloseProjectTelling(window, &leftNote)) {
    return false;
  }
  window.CurrentProject = std::move(read).Value();
  window.CurrentProject.path = NormalisePath(IsAbsolutePath(projectFile) ? projectFile : AbsolutePathOf(projectFile));
  window.ProjectOpen = true;
  window.ProjectBuild.clear();
  window.ProjectTarget.clear();
  ProjectSourceFiles(window, true);
  // Before the session's forms open, so their previews show the resources.
  RegisterProjectResources(window);

  const std::string path = window.CurrentProject.path;
  auto session = LoadSession(ProjectSessionPath(window.ConfigDir, path));
  std::u16string sessionNote;
  if (!session)
    sessionNote = ProjectSessionMessage(session.Failure());
  if (session) {
    ApplySessionFiles(window, session.Value(), PathFromNative(ProjectDir(path)));
    window.ProjectBuild = session.Value().build;
    window.ProjectTarget = session.Value().target;
  }
  if (OnlyUntitledBufferOpen(window) && !window.CurrentProject.targets.empty()) {
    const std::string main = TargetMainFile(window.CurrentProject, window.CurrentProject.targets.front().name);
    if (!main.empty() && IsRegularFile(main)) OpenDocumentInWindow(window, PathFromNative(main));
  }
  AddRecent(window.Docs.RecentFiles, PathFromNative(path));
  window.Build.LastProgram.clear();
  window.StatusMessage = FormatText(Translate(u"message.project", u"project {}"), {FolderName(path)});
  // Its files are not reopened: the user learns why.
  if (!sessionNote.empty()) window.StatusMessage += u"; " + sessionNote;
  if (!leftNote.empty()) window.StatusMessage += u"; " + leftNote;
  RefreshWindowState(window);
  return true;
}

bool CloseProject(MainWindow& window) { return CloseProjectTelling(window, nullptr); }

namespace {

bool CloseProjectTelling(MainWindow& window, std::u16string* sessionNote) {
  if (!window.ProjectOpen) return true;
  if (!SaveProjectSession(window) && sessionNote) *sessionNote = window.StatusMessage;
  const std::vector<std::u16string> asked = ModifiedFilePaths(window);
  if (!CloseBuffersDownToStart(window)) return false;
  KeepClosedMarkers(window, asked);
  window.ProjectOpen = false;
  window.CurrentProject = Project();
  window.ProjectBuild.clear();
  window.ProjectTarget.clear();
  window.Build.LastProgram.clear();
  window.ProjectSources.clear();
  window.Build.Diagnostics.clear();
  window.Build.BuiltTexts.clear();
  window.Build.AtTextEnd.clear();
  window.Build.CurrentDiagnostic = -1;
  // Its rows name the closed project's files (their tabs are closed above,
  // marks and all).
  if (window.OutputPane && window.OutputPane->ResultsList) vxListTree_Clear(window.OutputPane->ResultsList);
  // A note that tells how to build a file alone, by closing the project,
  // is wrong once the project is closed; a build still running would put
  // it back beside its summary.
  const std::u16string note = window.Build.ProjectNote;
  window.Build.ProjectNote.clear();
  if (window.Build.BuildNote == note) window.Build.BuildNote.clear();
  if (!note.empty() && window.StickyStatusMessage.find(note) != std::u16string::npos) {
    window.StickyStatusMessage.clear();
    window.StatusMessage.clear();
  }
  RegisterProjectResources(window);
  RefreshWindowState(window);
  return true;
}

}  // namespace

bool SaveProjectSession(MainWindow& window) {
  if (!window.ProjectOpen) {
    window.StatusMessage = Translate(u"message.no_project", u"no project is open");
    RefreshWindowState(window);
    return false;
  }
  const std::string path = window.CurrentProject.path;
  Session session;
  GatherSessionFiles(window, session, PathFromNative(ProjectDir(path)));
  session.project = PathFromNative(path);
  session.build = ProjectBuildName(window);
  session.target = ProjectFirstTarget(window);
  auto saved = SaveSession(ProjectSessionPath(window.ConfigDir, path), session);
  if (!saved) {
    window.StatusMessage = ProjectSessionMessage(saved.Failure());
    RefreshWindowState(window);
    return false;
  }
  return true;
}

bool SaveProject(MainWindow& window) {
  if (!window.ProjectOpen) {
    // A form builds only as part of a project: one is made around it.
    const std::u16string form = CurrentFormFile(window);
    if (!form.empty()) return MakeProjectForForm(window, form);
    return MakeProject(window);
  }
  if (!SaveProjectSession(window)) return false;
  window.StatusMessage = FormatText(Translate(u"message.project_saved", u"project {} saved"),
                                    {FolderName(window.CurrentProject.path)});
  RefreshWindowState(window);
  return true;
}

bool MakeProject(MainWindow& window) {
  std::u16string source;
  if (!ProjectSourcePath(window, source)) {
    window.StatusMessage = Translate(u"message.no_project_source", u"no source file to make a project of");
    RefreshWindowState(window);
    return false;
  }
  if (source.empty()) return false;  // an untitled source that was not saved
  const std::string file = U8(source);
  const std::string folder = ParentDir(file);
  const std::string existing = FindProjectFile(folder);
  if (!existing.empty()) return OpenProjectKeepingFile(window, existing, source);
  const std::string target = JoinPath(folder, "project.toml");
  const std::string name = LastName(file);
  const size_t dot = name.rfind('.');
  const std::u16string text = NewProjectToml(U16(LastName(folder)), U16(dot == std::string::npos ? name : name.substr(0, dot)),
                                             U16(name));
  if (!WriteAtomic(target, U8(text))) {
    window.StatusMessage = FormatText(Translate(u"message.could_not_write", u"could not write {}"), {U16(target)});
    RefreshWindowState(window);
    return false;
  }
  return OpenProjectKeepingFile(window, target, source);
}

void ReloadProjectFile(MainWindow& window) {
  if (!window.ProjectOpen) return;
  auto read = LoadProject(window.CurrentProject.path);
  if (read) {
    const std::string path = window.CurrentProject.path;
    window.CurrentProject = std::move(read).Value();
    window.CurrentProject.path = path;
  } else {
    window.StatusMessage = read.Failure();
  }
  RefreshWindowState(window);
}

std::u16string ProgramArguments(const MainWindow& window) {
  return window.ProjectOpen ? window.CurrentProject.command_line : window.Config.Settings.command_line;
}

bool SetProgramArguments(MainWindow& window, const std::u16string& text) {
  if (window.ProjectOpen) {
    const std::string path = window.CurrentProject.path;
    if (RefuseWhileConfigUnsaved(window, path)) return false;
    const std::u16string couldNot =
        FormatText(Translate(u"message.could_not_write", u"could not write {}"), {U16(path)});
    auto bytes = ReadRegularFile(path, SIZE_MAX);
    if (!bytes) {
      window.StatusMessage = couldNot;
      RefreshWindowState(window);
      return false;
    }
    // The file may have been changed by hand or by a checkout since it was
    // opened. One that no longer reads (a merge left its markers, a comment
    // saved in another encoding) is not written: the edit would report
    // arguments that no build can take, and text that is not UTF-8 would
    // come back with its letters replaced. The reader says what to mend.
    if (const std::u16string problem = ProjectBytesProblem(path, bytes.Value()); !problem.empty()) {
      window.StatusMessage = problem;
      RefreshWindowState(window);
      return false;
    }
    const std::u16string edited = SetTomlValue(U16(bytes.Value()), u"run", u"command_line", TomlString(text));
    // The edit works line by line on the user's spelling of the file; a
    // [run] table written in a way it cannot follow (a quoted name) would
    // get a second one, and the project would no longer read at all.
    auto check = ParseProject(edited, path);
    if (!check || check.Value().command_line != text) {
      window.StatusMessage = ProjectNotEditedMessage(path);
      RefreshWindowState(window);
      return false;
    }
    if (!WriteAtomic(path, U8(edited))) {
      window.StatusMessage = couldNot;
      RefreshWindowState(window);
      return false;
    }
    window.CurrentProject.command_line = text;
    ReloadOpenConfigBuffer(window, path);
    return true;
  }
  window.Config.Settings.command_line = text;
  return SaveOneSetting(
      window, [&](Settings& s) { s.command_line = text; },
      FormatText(Translate(u"message.args_not_saved", u"{} does not parse: the command line is used but not saved"),
                 {u"settings.toml"}));
}

std::u16string ProgramWorkingDir(const MainWindow& window, const std::u16string& programPath) {
  const std::string programDir = ParentDir(U8(programPath));
  if (window.ProjectOpen || window.Config.Settings.working_dir.empty()) return U16(programDir);
  const std::string dir = U8(window.Config.Settings.working_dir);
  if (IsAbsolutePath(dir)) return U16(NormalisePath(dir));
  const std::string base = window.Build.BuildMainSource.empty() ? programDir : ParentDir(U8(window.Build.BuildMainSource));
  return U16(ResolveFrom(base, window.Config.Settings.working_dir));
}

std::vector<std::u16string> ProgramEnvironment(const MainWindow& window) {
  std::vector<std::u16string> out;
  if (window.ProjectOpen) return out;
  for (const auto& e : window.Config.Settings.env)
    if (!e.key.empty()) out.push_back(e.key + u"=" + e.text);
  return out;
}

}  // namespace vx
