#include "mainwin/window_state.h"

#include "base/text.h"
#include "core/buildrun/cmdline.h"
#include "core/commands/commands.h"
#include "core/i18n/i18n.h"
#include "core/project/project.h"
#include "core/textcase/textcase.h"
#include "mainwin/main_window.h"
#include "platform/folder_trail.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "platform/platform.h"

namespace vx {

std::string CompilerPath(const MainWindow& window) {
  return CompilerInForce(window.Config.Settings, window.ProgramFolder.empty() ? ProgramDir() : window.ProgramFolder);
}

std::u16string GetShortcutText(const MainWindow& window, int32_t commandId) {
  const std::u16string stored = ShortcutOf(window.Config.KeyBindings, commandId);
  if (stored.empty()) return u"";
  auto parsed = ParseShortcut(KeyNamesOf(window.Config.KeyBindings), stored);
  return parsed ? DisplayShortcut(parsed.Value()) : std::u16string();
}

namespace {

void CollectSourcesBelow(const std::string& folder, std::vector<std::u16string>& list, int32_t depth,
                         FolderTrail& trail) {
  if (depth > kMaxSourceDepth || static_cast<int32_t>(list.size()) >= kMaxProjectSources) return;
  if (!EnterFolder(trail, folder)) return;
  auto entries = ListDirectory(folder);
  std::vector<std::string> folders;
  if (entries)
    for (const auto& e : entries.Value()) {
      if (e.isDirectory) {
        if (!e.name.empty() && e.name[0] != '.' && LowerText(U16(e.name)) != u"out") folders.push_back(e.name);
      } else if (e.isFile && HasSourceExtension(U16(e.name)) &&
                 static_cast<int32_t>(list.size()) < kMaxProjectSources) {
        list.push_back(U16(JoinPath(folder, e.name)));
      }
    }
  for (const auto& f : folders) CollectSourcesBelow(JoinPath(folder, f), list, depth + 1, trail);
  LeaveFolder(trail);
}

}  // namespace

void CollectSourceFiles(const std::string& folder, std::vector<std::u16string>& list, int32_t depth) {
  FolderTrail trail;
  CollectSourcesBelow(folder, list, depth, trail);
}

std::u16string ProjectBuildNameFor(const Settings& settings, const std::u16string& projectBuild) {
  const std::u16string want = LowerText(projectBuild);
  if (!want.empty())
    for (const auto& b : settings.builds)
      if (LowerText(b.name) == want) return b.name;
  return ActiveBuildName(settings);
}

std::u16string ProjectBuildName(const MainWindow& window) {
  if (!window.ProjectOpen) return u"";
  return ProjectBuildNameFor(window.Config.Settings, window.ProjectBuild);
}

const std::vector<std::u16string>& ProjectSourceFiles(MainWindow& window, bool refresh) {
  if (refresh) {
    window.ProjectSources.clear();
    if (window.ProjectOpen) CollectSourceFiles(ProjectDir(window.CurrentProject.path), window.ProjectSources, 0);
  }
  return window.ProjectSources;
}


int64_t CommandMenu(const MainWindow& window, int32_t id) {
  auto it = window.Config.KeyBindings.catalogue.byId.find(id);
  if (it == window.Config.KeyBindings.catalogue.byId.end()) return -1;
  return window.Config.KeyBindings.catalogue.commands[it->second].menu;
}

bool NeedsNoDesign(int32_t id) {
  return id == kCmdFormNewForm || id == kCmdFormTheme || id == kCmdFormResources || id == kCmdFormLanguages ||
         id == kCmdFormNewReport;
}

std::u16string CloseAllCaption(const MainWindow& window) {
  return window.ProjectOpen ? Translate(u"menubar.close_all_project", u"Close All and the Project")
                            : Translate(u"commands.FileCloseAll", u"Close All");
}

}  // namespace vx
