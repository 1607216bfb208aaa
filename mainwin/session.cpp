/*
 * Carries the main window's state to and from session files: open files with caret, view and
 * marks, the pane split, window geometry, palettes and the output pane. Saving fills a Session
 * from the live window; restoring applies the layout first and only then reopens a project or
 * loose files. While a project is open its files belong to the project's own session, and the
 * window session just names the project. File paths go through a base folder both ways, empty for
 * the window session, so gathering and applying must use the same base. Opening or closing a
 * project saves first, closes the buffers, then corrects the entries of files that had unsaved
 * edits.
 */
#include "mainwin/session.h"

#include <SDL3/SDL.h>

#include <map>

#include "base/text.h"
#include "core/i18n/i18n.h"
#include "core/project/project.h"
#include "core/recent/recent.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/main_window.h"
#include "mainwin/layout.h"
#include "mainwin/projects.h"
#include "mainwin/settings_apply.h"
#include "panels/output_pane.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"

namespace vx {

namespace {

// A pane still at its default size is not copied into the session being saved; the field then
// keeps the value a new Session has.
constexpr int32_t kDefaultOutputHeight = 170;
constexpr int32_t kDefaultExplorerWidth = 220;

// Null while there is no main form or no host; the callers then leave the window's geometry alone.
SDL_Window* SdlWindowOf(const MainWindow& window) {
  VX_HOST* host = window.MainForm ? vxForm_Host(window.MainForm) : nullptr;
  return host ? host->window : nullptr;
}

// The form designer's palettes as the session's [designer] table keeps them.
void StorePalettePlacement(MainWindow& window) {
  FormPalettes& p = window.FormPalettes;
  // Comes before the copies below, which read the float geometry from this same object.
  SavePaletteGeometry(p);
  FormDesignerPlacement& d = window.FormDesignerPlacement;
  // Index 0 is the toolbox and index 1 the properties palette, here and in ApplyPalettePlacement;
  // the two must agree or the palettes would swap places.
  const PaletteState& t = p.Palettes[0];
  const PaletteState& r = p.Palettes[1];
  d.toolbox_float = t.Floating != 0;
  d.toolbox_x = t.FloatX;
  d.toolbox_y = t.FloatY;
  d.toolbox_w = t.FloatW;
  d.toolbox_h = t.FloatH;
  d.properties_float = r.Floating != 0;
  d.properties_x = r.FloatX;
  d.properties_y = r.FloatY;
  d.properties_w = r.FloatW;
  d.properties_h = r.FloatH;
  d.toolbox_cx = p.ToolboxWidth;
  d.properties_cx = p.PropertiesWidth;
  d.toolbox_split = t.SplitRatio;
  d.properties_split = r.SplitRatio;
}

// A floating palette kept at a place no display shows any more (a monitor
// unplugged, a session file edited by hand) would open out of sight: it
// opens where and as large as a palette floated for the first time.
PalettePlacement Reachable(PalettePlacement placement) {
  // Only place and size are cleared: Floating stays, so the palette still floats. A width of 0 or
  // less means no kept place and passes through unchanged.
  if (placement.W > 0 && !IsOnSomeDisplay(placement.X, placement.Y, placement.W))
    placement.X = placement.Y = placement.W = placement.H = 0;
  return placement;
}

// Takes effect when the palettes are first built.
void ApplyPalettePlacement(MainWindow& window) {
  FormPalettes& p = window.FormPalettes;
  const FormDesignerPlacement& d = window.FormDesignerPlacement;
  RestorePalettePlacement(p, Reachable({d.toolbox_float, d.toolbox_x, d.toolbox_y, d.toolbox_w, d.toolbox_h}),
                          Reachable({d.properties_float, d.properties_x, d.properties_y, d.properties_w,
                                     d.properties_h}));
  p.ToolboxWidth = d.toolbox_cx;
  p.PropertiesWidth = d.properties_cx;
  p.Palettes[0].SplitRatio = d.toolbox_split;
  p.Palettes[1].SplitRatio = d.properties_split;
}

// The report designer's palettes as the session's [report_designer] table keeps them.
void StoreReportPalettePlacement(MainWindow& window) {
  ReportPalettes& p = window.ReportPalettes;
  SaveFloatGeometry(&p);
  ReportDesignerPlacement& d = window.ReportDesignerPlacement;
  const PaletteSide& t = p.sides[0];
  const PaletteSide& r = p.sides[1];
  // Reads the field that PlaceSide fills on restore, so both directions use the wanted state. Side
  // 0 is the toolbox, side 1 the tree.
  d.toolbox_float = t.floating_wanted;
  d.toolbox_x = t.float_x;
  d.toolbox_y = t.float_y;
  d.toolbox_w = t.float_width;
  d.toolbox_h = t.float_height;
  d.tree_float = r.floating_wanted;
  d.tree_x = r.float_x;
  d.tree_y = r.float_y;
  d.tree_w = r.float_width;
  d.tree_h = r.float_height;
  d.toolbox_cx = p.left_width;
  d.tree_cx = p.right_width;
  d.toolbox_split = t.split;
  d.tree_split = r.split;
}

// Copies without checking; the callers pass the placement through Reachable first.
void PlaceSide(PaletteSide& side, const PalettePlacement& placement) {
  side.floating_wanted = placement.Floating;
  side.float_x = placement.X;
  side.float_y = placement.Y;
  side.float_width = placement.W;
  side.float_height = placement.H;
}

// Floating takes effect when a side is first built.
void ApplyReportPalettePlacement(MainWindow& window) {
  ReportPalettes& p = window.ReportPalettes;
  const ReportDesignerPlacement& d = window.ReportDesignerPlacement;
  PaletteSide& t = p.sides[0];
  PaletteSide& r = p.sides[1];
  PlaceSide(t, Reachable({d.toolbox_float, d.toolbox_x, d.toolbox_y, d.toolbox_w, d.toolbox_h}));
  PlaceSide(r, Reachable({d.tree_float, d.tree_x, d.tree_y, d.tree_w, d.tree_h}));
  p.left_width = d.toolbox_cx;
  p.right_width = d.tree_cx;
  t.split = d.toolbox_split;
  r.split = d.tree_split;
}

}  // namespace

// Merges the open buffers into whatever entries the session already has. With entries a and b and
// buffers b and c, a stays but is marked not open, b is updated and c is appended. A file that is
// not open thus keeps its stored caret and marks.
void GatherFileEntries(Session& session, const std::u16string& base, const std::vector<OpenBufferState>& buffers) {
  for (auto& f : session.files) f.open = false;
  for (const auto& b : buffers) {
    // An untitled buffer has no path to reopen it by, so it leaves no entry.
    if (b.path.empty()) continue;
    const std::u16string rel = RelativeSessionPath(base, b.path);
    SessionFile* entry = nullptr;
    for (auto& f : session.files)
      if (f.path == rel) entry = &f;  // the last match
    if (!entry) {
      session.files.push_back(SessionFile{});
      // Taken after the push_back, which may move the vector's elements; the pointer is not kept
      // beyond this turn of the loop.
      entry = &session.files.back();
      entry->path = rel;
    }
    entry->open = true;
    entry->first_line = b.firstLine;
    entry->position = b.caret;
    entry->bookmarks = b.bookmarks;
    entry->breakpoints = b.breakpoints;
  }
}

// Tests one point, the middle of the top edge, where a window is usually dragged. With a display
// starting at 0, a window 800 wide at x = -300 gives point 100 and passes; at x = -500 it gives
// -100 and fails.
bool IsOnSomeDisplay(int32_t x, int32_t y, int32_t width) {
  // Added in 64 bits because x and width can come from a hand-edited file and their 32-bit sum
  // could overflow.
  const int64_t px = static_cast<int64_t>(x) + width / 2;
  int count = 0;
  SDL_DisplayID* displays = SDL_GetDisplays(&count);
  // Without a display list no place counts as visible, so callers fall back to a default place.
  if (!displays) return false;
  bool inside = false;
  for (int i = 0; i < count && !inside; ++i) {
    SDL_Rect r;
    if (!SDL_GetDisplayUsableBounds(displays[i], &r)) continue;
    // The right and bottom edges lie outside: a display at 0 that is 1920 wide holds 1919 but not
    // 1920.
    inside = r.x <= px && px < static_cast<int64_t>(r.x) + r.w && r.y <= y && y < static_cast<int64_t>(r.y) + r.h;
  }
  // The array from SDL_GetDisplays is the caller's to free, which is why the loop ends through its
  // condition and not by a return.
  SDL_free(displays);
  return inside;
}

void GatherSessionFiles(MainWindow& window, Session& session, const std::u16string& base) {
  GatherFileEntries(session, base, OpenBufferStates(window));
  // Cleared first so that a pane without a path, such as an untitled buffer, does not leave an
  // older name behind.
  session.active.clear();
  session.pane2.clear();
  const std::u16string pane1 = PanePath(window, 1), pane2 = PanePath(window, 2);
  if (!pane1.empty()) session.active = RelativeSessionPath(base, pane1);
  if (!pane2.empty()) session.pane2 = RelativeSessionPath(base, pane2);
  session.split = static_cast<int64_t>(window.Docs.SplitMode);
  session.split_ratio = window.Docs.SplitRatio;
  // This is the window's build; SaveProjectSession overwrites it afterwards with the project's.
  session.build = window.CurrentBuild;
}

void ApplySessionFiles(MainWindow& window, const Session& session, const std::u16string& base) {
  // An empty base marks the window's own session. A project's build is taken over by OpenProject
  // instead, and a name that is no longer among the settings' builds changes nothing.
  if (base.empty() && !session.build.empty())
    for (const auto& b : window.Config.Settings.builds)
      if (b.name == session.build) window.CurrentBuild = b.name;
  for (const auto& f : session.files) {
    const std::u16string path = ResolveSessionPath(base, f.path);
    // A file that was deleted or moved since the session was saved is passed over, and the rest
    // still open.
    if (!f.open || !IsRegularFile(U8(path))) continue;
    if (!OpenDocumentInWindow(window, path)) continue;
    OpenBufferState state;
    state.path = path;
    state.firstLine = f.first_line;
    state.caret = f.position;
    state.bookmarks = f.bookmarks;
    state.breakpoints = f.breakpoints;
    // Acts on the focused buffer, so it has to follow the opening of its file directly, before the
    // next file takes the focus.
    RestoreFocusedBufferState(window, state);
  }
  // Each file opened above took the focus in turn; this brings back the one that was active once
  // all are open.
  if (!session.active.empty()) ShowOpenBuffer(window, ResolveSessionPath(base, session.active));
  if (session.split != 0)
    ApplySessionSplit(window, session.split, session.split_ratio,
                      session.pane2.empty() ? std::u16string() : ResolveSessionPath(base, session.pane2));
}

// Keeps the last size and place the window had while neither maximized, minimized nor full screen.
// A window of 1000 by 700 that is then maximized keeps 1000 by 700 here, which is what it returns
// to in a later run.
void RememberNormalGeometry(MainWindow& window) {
  SDL_Window* w = SdlWindowOf(window);
  if (!w) return;
  const SDL_WindowFlags flags = SDL_GetWindowFlags(w);
  if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return;
  int x = 0, y = 0, width = 0, height = 0;
  SDL_GetWindowPosition(w, &x, &y);
  SDL_GetWindowSize(w, &width, &height);
  // A window this small is not worth remembering; the previous geometry stays.
  if (width < 200 || height < 150) return;
  window.Session.NormalGeometry = {x, y, width, height};
}

// Writes the session from a fresh Session, so a field not set here is not carried over from the
// old file. OpenProject calls this before it marks the project open, so the loose files are still
// recorded.
void SaveWindowSession(MainWindow& window) {
  Session s;
  if (window.ProjectOpen) s.project = PathFromNative(window.CurrentProject.path);
  else GatherSessionFiles(window, s, u"");
  // Set for both branches, since with a project open nothing was gathered.
  s.build = window.CurrentBuild;
  s.recent = window.Docs.RecentFiles.paths;
  // Must run before the copies below; when the window is maximized it changes nothing and the
  // earlier geometry is saved.
  RememberNormalGeometry(window);
  s.x = window.Session.NormalGeometry.X;
  s.y = window.Session.NormalGeometry.Y;
  s.width = window.Session.NormalGeometry.Width;
  s.height = window.Session.NormalGeometry.Height;
  // Read from the live window and stored beside the normal geometry, so both the maximized state
  // and the size underneath it come back.
  if (SDL_Window* w = SdlWindowOf(window)) s.maximized = (SDL_GetWindowFlags(w) & SDL_WINDOW_MAXIMIZED) != 0;
  if (window.Panes.OutputPaneHeight != kDefaultOutputHeight) s.output_height = window.Panes.OutputPaneHeight;
  if (window.Panes.ExplorerWidth != kDefaultExplorerWidth) s.explorer_width = window.Panes.ExplorerWidth;
  StoreOutputFloatGeometry(window);
  s.output_float = window.Panes.OutputFloating;
  s.output_x = window.Panes.OutputFloatGeometry.X;
  s.output_y = window.Panes.OutputFloatGeometry.Y;
  s.output_w = window.Panes.OutputFloatGeometry.Width;
  s.output_h = window.Panes.OutputFloatGeometry.Height;
  // The Store call fills the window's placement record, which the next line copies; in the other
  // order the session would get the previous placement.
  StorePalettePlacement(window);
  s.designer = window.FormDesignerPlacement;
  StoreReportPalettePlacement(window);
  s.report_designer = window.ReportDesignerPlacement;
  // Not kept when session.toml may not be written: one the user made
  // read-only keeps the session of their choosing.
  (void)SaveSession(SessionFilePath(window), s);
}

// Has to be called before the buffers are closed, as the paths can no longer be found once they
// are gone. Untitled buffers are left out.
std::vector<std::u16string> ModifiedFilePaths(MainWindow& window) {
  std::vector<std::u16string> paths;
  for (EditBuffer* b : window.Docs.Buffers)
    if (b && !b->Path.empty() && IsBufferModified(*b)) paths.push_back(b->Path);
  return paths;
}

// Corrects session entries written before the buffers closed, when carets and marks still referred
// to the edited text. `asked` is the list ModifiedFilePaths gave before closing.
// CloseProjectTelling calls this while ProjectOpen is still true, because that flag picks the
// session file and base folder.
void KeepClosedMarkers(MainWindow& window, const std::vector<std::u16string>& asked) {
  std::vector<std::u16string> closed = asked;
  // A path that is open again, or still open, is dropped: its live buffer is what counts.
  std::erase_if(closed, [&](const std::u16string& path) { return FindOpenBuffer(window, path) != nullptr; });
  if (closed.empty()) return;
  const std::string file = window.ProjectOpen ? ProjectSessionPath(window.ConfigDir, window.CurrentProject.path)
                                              : SessionFilePath(window);
  const std::u16string base = window.ProjectOpen ? U16(ProjectDir(window.CurrentProject.path)) : u"";
  auto loaded = LoadSession(file);
  // A session that does not read is left as it is on disk.
  if (!loaded) return;
  Session session = std::move(loaded).Value();
  const auto keptOf = [](const std::map<std::u16string, std::vector<int32_t>>& closedLines, const std::u16string& key) {
    const auto kept = closedLines.find(key);
    // No record for a file means it has no marks, so marks in its entry are removed. Caret and
    // first line differ: without a record they keep the entry's values.
    return kept == closedLines.end() ? std::vector<int32_t>() : kept->second;
  };
  bool changed = false;
  for (const std::u16string& path : closed) {
    const std::u16string rel = RelativeSessionPath(base, path);
    SessionFile* entry = nullptr;
    for (auto& f : session.files)
      if (f.path == rel) entry = &f;  // the last match, as the session was gathered
    if (!entry) continue;
    // The closed-file records are keyed by canonical path, while the session entry was found by
    // its path relative to the base.
    const std::u16string key = CanonicalPath(path);
    std::vector<int32_t> bookmarks = keptOf(window.Find.ClosedBookmarks, key);
    std::vector<int32_t> breakpoints = keptOf(window.Debug.ClosedBreakpoints, key);
    const auto place = window.Session.ClosedPlaces.find(key);
    const int64_t caret = place == window.Session.ClosedPlaces.end() ? entry->position : place->second.Caret;
    const int32_t firstLine = place == window.Session.ClosedPlaces.end() ? entry->first_line : place->second.FirstLine;
    // An entry that already agrees does not set `changed`, so the file is rewritten only when at
    // least one entry differs.
    if (bookmarks == entry->bookmarks && breakpoints == entry->breakpoints && caret == entry->position &&
        firstLine == entry->first_line)
      continue;
    entry->bookmarks = std::move(bookmarks);
    entry->breakpoints = std::move(breakpoints);
    entry->position = caret;
    entry->first_line = firstLine;
    changed = true;
  }
  if (changed) (void)SaveSession(file, session);
}

namespace {

// Why the start reopened less than the last run left open, told beside what
// the start had to say already (in the status line and the Log).
void AddStartNote(MainWindow& window, const std::u16string& note) {
  // A note "b" after a message "a" gives "a; b"; with no earlier message it stands alone.
  window.StatusMessage += (window.StatusMessage.empty() ? u"" : u"; ") + note;
  if (window.OutputPane) SetLogText(window.OutputPane.get(), GetLogText(window.OutputPane.get()) + note + u"\n");
}

}  // namespace

// Applies the saved layout, calls `placed` once before any file opens, and then reopens files if
// `reopen` is set. On a session that does not read, `placed` still runs, with false, so the caller
// can always finish showing the window.
void RestoreWindowSession(MainWindow& window, bool reopen, const std::function<void(bool positioned)>& placed) {
  auto loaded = LoadSession(SessionFilePath(window));
  if (!loaded) {
    if (placed) placed(false);
    // A session file that does not read (edited by hand, cut short, copied
    // from another machine) reopens nothing; the user is told why instead
    // of finding no files.
    AddStartNote(window, FormatText(u"{}: {}", {u"session.toml", loaded.Failure()}));
    RefreshWindowState(window);
    return;
  }
  const Session& s = loaded.Value();
  window.FormDesignerPlacement = s.designer;
  ApplyPalettePlacement(window);
  window.ReportDesignerPlacement = s.report_designer;
  ApplyReportPalettePlacement(window);
  bool positioned = false;
  // A width of 0 means no window geometry was kept, and the window stays as it was created.
  if (s.width > 0) {
    if (SDL_Window* w = SdlWindowOf(window)) {
      SDL_SetWindowSize(w, s.width, s.height);
      // The size is used even when the place is not; `positioned` then stays false and tells the
      // caller that the window still needs a place.
      positioned = IsOnSomeDisplay(s.x, s.y, s.width);
      if (positioned) SDL_SetWindowPosition(w, s.x, s.y);
      // Seeded from the file because RememberNormalGeometry records nothing while maximized: a run
      // that starts and ends maximized would otherwise lose the normal size.
      window.Session.NormalGeometry = {s.x, s.y, s.width, s.height};
      window.Session.StartMaximized = s.maximized;
    }
  }
  if (s.output_height > 0) window.Panes.OutputPaneHeight = s.output_height;
  window.Panes.OutputFloating = s.output_float;
  window.Panes.OutputFloatGeometry = {s.output_x, s.output_y, s.output_w, s.output_h};
  // Follows the two assignments above, so the flag and its geometry are both in place when it
  // takes effect.
  ApplyOutputFloatingFlag(window);
  if (s.explorer_width > 0) window.Panes.ExplorerWidth = s.explorer_width;
  // Runs after the pane sizes are set and before files are opened, which can take time.
  if (placed) placed(positioned);
  // Before anything is reopened: opening the project writes session.toml,
  // which must not lose the list.
  SetRecentList(window.Docs.RecentFiles, s.recent);
  // Messages of the reopening are dropped; one from before (the start-up's
  // note about a broken configuration file) stays.
  const std::u16string before = window.StatusMessage;
  std::u16string projectNote;
  if (reopen) {
    const std::string project = U8(s.project);
    if (!project.empty() && IsRegularFile(project) && IsProjectFileName(project)) {
      // A project file that no longer reads (edited by hand, a merge left
      // its markers) is not opened: the reader's text says why, where the
      // window came up without the project and without a word.
      if (!OpenProject(window, project)) projectNote = window.StatusMessage;
    } else {
      // Also reached when the named project file is gone. A session saved with a project open
      // holds no file entries, so nothing is opened then.
      ApplySessionFiles(window, s, u"");
    }
    // Opening files put them first; the list comes back as it was saved.
    SetRecentList(window.Docs.RecentFiles, s.recent);
  }
  // The reason a project failed to open was copied to projectNote above, so it survives this reset
  // and is added after the earlier message.
  window.StatusMessage = before;
  if (!projectNote.empty()) AddStartNote(window, projectNote);
  RefreshWindowState(window);
}

}  // namespace vx
