#include "mainwin/window_state.h"

#include <set>
#include <utility>

#include "base/text.h"
#include "core/buildrun/cmdline.h"
#include "core/commands/commands.h"
#include "core/i18n/i18n.h"
#include "core/project/project.h"
#include "core/textcase/textcase.h"
#include "mainwin/main_window.h"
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

// Folders already walked, by their identity on disk. A linked folder that
// leads back to one (a link to the project's own folder, or two folders
// linked to each other) would list the same files again under ever longer
// paths, down to the depth limit; two such links made the walk take time
// that doubles with every level. Unlike the Explorer's tree (FolderTrail),
// which shows a folder under each link to it, a list of sources names each
// file once: a search or a scan would otherwise take it twice.
using WalkedFolders = std::set<std::pair<uint64_t, uint64_t>>;

void CollectFrom(const std::string& folder, std::vector<std::u16string>& list, int32_t depth, WalkedFolders& walked) {
  if (depth > kMaxSourceDepth || static_cast<int32_t>(list.size()) >= kMaxProjectSources) return;
  const FileFacts facts = QueryFile(folder);
  if (facts.exists && !walked.insert({facts.device, facts.inode}).second) return;
  auto entries = ListDirectory(folder);
  if (!entries) return;
  std::vector<std::string> folders;
  for (const auto& e : entries.Value()) {
    if (e.isDirectory) {
      if (!e.name.empty() && e.name[0] != '.' && LowerText(U16(e.name)) != u"out") folders.push_back(e.name);
    } else if (e.isFile && HasSourceExtension(U16(e.name)) && static_cast<int32_t>(list.size()) < kMaxProjectSources) {
      list.push_back(U16(JoinPath(folder, e.name)));
    }
  }
  for (const auto& f : folders) CollectFrom(JoinPath(folder, f), list, depth + 1, walked);
}

}  // namespace

void CollectSourceFiles(const std::string& folder, std::vector<std::u16string>& list, int32_t depth) {
  WalkedFolders walked;
  CollectFrom(folder, list, depth, walked);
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
