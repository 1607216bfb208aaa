/*
 * Turns either a scan of the project folder or the caller's buffer list into a flat list of
 * entries, and mirrors that list row for row in a tree widget. New entries are first compared with
 * the current ones; a difference replaces them and rebuilds the tree, which also drops remembered
 * presses. Row numbers index straight into the entries, so replacing one without rebuilding the
 * other would open the wrong item. Clicks and the tree's activate callback end in the same
 * function, which folds a folder or calls back into the owner. CreateExplorer has to run before
 * the functions that fill or select rows.
 */
#include "panels/explorer.h"

#include <algorithm>

#include "base/text.h"
#include "core/docio/docio.h"
#include "core/i18n/i18n.h"
#include "platform/folder_trail.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "vxControls/vxFilter/vxFilter.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxTheme/vxTheme.h"

namespace vx {
namespace {

constexpr int32_t kHeaderHeight = 28;  // design units
constexpr int32_t kHeaderInset = 8;
// Used here only to locate the fold mark, so it has to equal the step by which the tree indents
// its levels.
constexpr int32_t kIndent = 16;

int32_t S(ExplorerPanel* ex, int32_t units) {
  return vxHost_Scale(ex->Panel ? ex->Panel->host : nullptr, units);
}

bool SamePathText(const std::u16string& a, const std::u16string& b) { return SamePath(U8(a), U8(b)); }

bool EndsWithNoCase(const std::u16string& text, std::u16string_view suffix) {
  if (text.size() < suffix.size()) return false;
  // The size check above keeps the subtraction from wrapping. For "Form1.Design.VEXA" and
  // ".design.vexa" the sizes are 17 and 12, so the text from index 5 on is folded and compared.
  return vxFilter_Fold(std::u16string_view(text).substr(text.size() - suffix.size())) == vxFilter_Fold(suffix);
}

// True when NODE is one of the widgets below ROOT. NODE itself is never
// read: it may have been destroyed since it was remembered.
bool IsWidgetUnder(VX_WIDGET* root, VX_WIDGET* node) {
  if (!root || !node) return false;
  if (root == node) return true;
  for (VX_WIDGET* child = root->firstChild; child; child = child->next)
    if (IsWidgetUnder(child, node)) return true;
  return false;
}

// The record hangs on the panel, not on the tree, so the tree has to stay a direct child of the
// panel. The result is null once the panel's destroy event has cleared its state.
ExplorerPanel* FromTree(VX_WIDGET* tree) {
  VX_WIDGET* panel = vxWidget_Parent(tree);
  return panel ? static_cast<ExplorerPanel*>(panel->state) : nullptr;
}

void PaintExplorerHeader(ExplorerPanel* ex, VX_PAINT* p) {
  VX_WIDGET* panel = ex->Panel;
  const VXTHEME_COLORS theme = vxTheme_Current();
  vxPaint_SetFillColor(p, theme.Surface);
  const VXRECT all{0, 0, panel->width, panel->height};
  vxPaint_FillRect(p, &all);
  VX_FORM* form = vxForm_FromWidget(panel);
  // Fonts come from the form; without one the panel is just its filled background.
  if (!form) return;
  TTF_Font* bold = vxForm_Font(form, VXFONT_UI_BOLD);
  VXRECT r{S(ex, kHeaderInset), 0, panel->width - S(ex, kHeaderInset), S(ex, kHeaderHeight)};
  vxPaint_SetFont(p, bold);
  vxPaint_SetTextColor(p, theme.TextStrong);
  vxPaint_DrawText(p, ex->Caption, &r, VX_TEXT_LEFT | VX_TEXT_ELLIPSIS);
  if (ex->Label.empty()) return;
  // Left inset, caption width, then one more inset as the gap: at scale 1 a caption 60 pixels wide
  // puts the label at 76. The width is measured in the bold font because the caption was drawn in
  // it.
  r.left = S(ex, kHeaderInset) + S(ex, kHeaderInset) + vxFont_UTextWidth(bold, ex->Caption);
  vxPaint_SetFont(p, vxForm_Font(form, VXFONT_UI));
  vxPaint_SetTextColor(p, theme.Text);
  vxPaint_DrawText(p, GetExplorerLabelText(ex), &r, VX_TEXT_LEFT | VX_TEXT_ELLIPSIS);
}

bool OnExplorerEvent(VX_WIDGET* node, VX_EVENT* e) {
  auto* ex = static_cast<ExplorerPanel*>(node->state);
  if (!ex) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      PaintExplorerHeader(ex, e->painter);
      return true;
    case VX_EV_RESIZED: {
      const int32_t h = S(ex, kHeaderHeight);
      // The same scaled height bounds the painted header, so the two meet without a gap. A panel
      // 20 pixels high under a 28 pixel header gives the tree height 0, not -8.
      vxWidget_SetBounds(ex->Tree, 0, h, node->width, std::max(0, node->height - h));
      return true;
    }
    case VX_EV_THEME:
      vxWidget_Invalidate(node);
      return false;
    case VX_EV_DESTROY:
      node->state = nullptr;  // the record belongs to the main window
      return false;
    default:
      return false;
  }
}

// A click is split in two: the press only arms a row, and the release acts if it falls on that row
// with the press serial unchanged. Pressing one row and letting go on another therefore opens
// nothing.
bool OnExplorerTreeMessage(VXLISTTREE_MESSAGEINFO* m) {
  ExplorerPanel* ex = FromTree(m->hList);
  if (!ex) return false;
  if (m->Msg == VX_EV_LBUTTONDOWN) {
    // Disarmed before anything else, so that each early return below leaves no row waiting for a
    // release.
    ex->PressedRow = -1;
    if (m->Clicks >= 2) {
      // A double click acts as one click. The tree took the keys at this
      // second press; they go back to where the first click's opening of
      // the file put them (its tab), unless that place is gone meanwhile.
      VX_HOST* host = m->hList->host;
      if (host && m->Row >= 0 && m->Row == ex->ActivatedRow && IsWidgetUnder(host->root, ex->ActivatedFocus))
        vxHost_SetFocus(host, ex->ActivatedFocus);
      ex->ActivatedRow = -1;
      ex->ActivatedFocus = nullptr;
      return true;
    }
    ex->ActivatedRow = -1;
    ex->ActivatedFocus = nullptr;
    if (m->Row < 0 || m->Row >= ex->Count) return false;
    const ExplorerEntry& entry = ex->Entries[static_cast<size_t>(m->Row)];
    // The tree's own fold mark takes a press on it; measured as the tree does.
    const int32_t indent = entry.Level * std::max(1, S(ex, kIndent));
    const int32_t x = static_cast<int32_t>(m->X);
    if (entry.IsFolder && x >= indent && x < indent + std::max(1, S(ex, kIndent))) return false;
    ex->PressedRow = static_cast<int32_t>(m->Row);
    ex->PressSerial = vxHost_PressSerial();
    return false;
  }
  if (m->Msg == VX_EV_LBUTTONUP) {
    // The tree reports no release on empty space; a later press disarms the
    // earlier one through its serial.
    const int32_t pressed = ex->PressSerial == vxHost_PressSerial() ? ex->PressedRow : -1;
    ex->PressedRow = -1;
    if (m->Row >= 0 && m->Row == pressed) {
      ActivateExplorerRow(ex, pressed);
      VX_HOST* host = ex->Panel ? ex->Panel->host : nullptr;
      VX_WIDGET* focus = host ? vxHost_Focus(host) : nullptr;
      // Recorded only after the activation, because a rebuild during it resets both fields. Focus
      // that stayed inside the panel, as when a folder was merely folded, is not kept: there is
      // nothing to hand back.
      if (focus && !vxWidget_Contains(ex->Panel, focus)) {
        ex->ActivatedRow = pressed;
        ex->ActivatedFocus = focus;
      }
      return true;
    }
  }
  return false;
}

void OnExplorerActivate(VX_WIDGET* tree, int64_t row) {
  // Bypasses the press tracking, so the fields kept for a double click are left as they were.
  if (ExplorerPanel* ex = FromTree(tree)) ActivateExplorerRow(ex, static_cast<int32_t>(row));
}

std::u16string OnExplorerTooltip(VX_WIDGET* tree, int64_t row, int64_t) {
  ExplorerPanel* ex = FromTree(tree);
  if (!ex || row < 0 || row >= ex->Count) return {};
  return ex->Entries[static_cast<size_t>(row)].Path;
}

// Reads fold states by row number, so it has to run while the tree still shows the current
// entries. It returns paths because row numbers shift when files come or go.
std::vector<std::u16string> CollectCollapsedFolders(ExplorerPanel* ex) {
  std::vector<std::u16string> paths;
  for (int32_t i = 0; i < ex->Count; ++i)
    if (ex->Entries[static_cast<size_t>(i)].IsFolder && vxListTree_IsCollapsed(ex->Tree, i))
      paths.push_back(ex->Entries[static_cast<size_t>(i)].Path);
  return paths;
}

// Expects Entries and Count to be replaced already. Rows are inserted in entry order, which is
// what makes row n stand for entry n.
void RebuildExplorerTree(ExplorerPanel* ex, const std::vector<std::u16string>& collapsed) {
  VX_WIDGET* tree = ex->Tree;
  // Read before the clear. The scroll position is kept as a row number, not as a path.
  const int64_t top = vxListTree_GetTopItem(tree);
  vxListTree_BeginUpdate(tree);
  vxListTree_Clear(tree);
  // Fold marks belong to folder mode, so Folder has to hold its new value before the rebuild.
  vxListTree_ShowTwisty(tree, !ex->Folder.empty());
  // Holds the latest row inserted at each level; in pre-order the parent is the latest row one
  // level up. For src (level 0), a.c (level 1), notes.txt (level 0) the parents are -1, the row of
  // src, and -1.
  int64_t lastAt[kExplorerMaxLevel + 1];
  std::fill(std::begin(lastAt), std::end(lastAt), -1);
  for (const ExplorerEntry& entry : ex->Entries) {
    // Keeps the index inside the 13 slots: a level of 15 is treated as 12 and hangs below the
    // latest row of level 11.
    const int32_t level = std::clamp(entry.Level, 0, kExplorerMaxLevel);
    const int64_t parent = level == 0 ? -1 : lastAt[level - 1];
    lastAt[level] = vxListTree_InsertChild(tree, parent, entry.Name, 0, 0);
  }
  // A second pass over the finished rows, matching by exact path; a folder that is new since the
  // last build is not in the list and is not folded here.
  for (int32_t i = 0; i < ex->Count; ++i) {
    const ExplorerEntry& entry = ex->Entries[static_cast<size_t>(i)];
    if (entry.IsFolder && std::find(collapsed.begin(), collapsed.end(), entry.Path) != collapsed.end())
      vxListTree_SetCollapsed(tree, i, true);
  }
  vxListTree_EndUpdate(tree);
  if (top >= 0) vxListTree_SetTopIndex(tree, top);
  // Without this, SelectExplorerPath would return early for an unchanged path and leave the new
  // rows without its selection.
  ex->LastSelectedPath.clear();
  // A press made on the old rows names another entry now (a file that came
  // meanwhile moves those below it down): its release opens nothing.
  ex->PressedRow = ex->ActivatedRow = -1;
  ex->ActivatedFocus = nullptr;
}

// Keeps Count equal to the size of Entries, which the bounds checks on row numbers rely on. Both
// callers rebuild the tree right afterwards.
void ReplaceEntries(ExplorerPanel* ex, const std::vector<ExplorerEntry>& entries) {
  ex->Entries = entries;
  ex->Count = static_cast<int32_t>(entries.size());
}

void ScanFolderBelow(const std::u16string& folder, int32_t depth, bool hideGenerated,
                     std::vector<ExplorerEntry>& entries, FolderTrail& trail) {
  // Depth 12 is still listed and 13 is not, so a folder on level 12 gets a row but no contents.
  if (depth > kExplorerMaxLevel || entries.size() >= static_cast<size_t>(kExplorerMaxEntries)) return;
  const std::string dir = U8(folder);
  // A link back to a folder above shows as a row of its own, but its
  // contents are those already shown above it.
  if (!EnterFolder(trail, dir)) return;
  // Leaves the folder on every way out, the early returns included, so the trail holds just the
  // chain from the root to the current folder. It is set up after EnterFolder succeeded, so a
  // refused folder is never left.
  struct Leave {
    FolderTrail& trail;
    ~Leave() { LeaveFolder(trail); }
  } leave{trail};
  auto listing = ListDirectory(dir);
  if (!listing) return;  // an unreadable folder is skipped silently
  std::vector<std::u16string> folders, files;
  for (const DirEntry& item : listing.Value()) {
    const std::u16string name = PathFromNative(item.name);
    if (item.isDirectory) {
      // Applies to folders at every depth, and "Out" or "OUT" is skipped too. Files whose names
      // start with a dot are not excluded by this test.
      if (!name.starts_with(u".") && vxFilter_Fold(name) != u"out") folders.push_back(name);
    } else if (item.isFile) {
      if ((!hideGenerated || !EndsWithNoCase(name, u".design.vexa")) && IsTextFile(JoinPath(dir, item.name)))
        files.push_back(name);
    }
  }
  // ExplorerEntriesEqual compares position by position, so the order must not depend on how the
  // directory happens to be listed.
  std::sort(folders.begin(), folders.end(), NameLessNoCase);
  std::sort(files.begin(), files.end(), NameLessNoCase);
  // Asked again before each row because the recursion fills the same vector. If a subfolder takes
  // entry 5000, its own scan returns at once and the files beside it get no rows.
  const auto full = [&] { return entries.size() >= static_cast<size_t>(kExplorerMaxEntries); };
  for (const std::u16string& name : folders) {
    if (full()) return;
    ExplorerEntry entry;
    entry.Path = PathFromNative(JoinPath(dir, U8(name)));
    entry.Name = name;
    entry.Level = depth;
    entry.IsFolder = true;
    entries.push_back(entry);
    // The path passed on belongs to the local entry, not to the copy in the vector, so it stays
    // valid when the recursion makes the vector grow.
    ScanFolderBelow(entry.Path, depth + 1, hideGenerated, entries, trail);
  }
  for (const std::u16string& name : files) {
    if (full()) return;
    ExplorerEntry entry;
    entry.Path = PathFromNative(JoinPath(dir, U8(name)));
    entry.Name = name;
    entry.Level = depth;
    entries.push_back(entry);
  }
}

}  // namespace

bool NameLessNoCase(const std::u16string& a, const std::u16string& b) { return vxFilter_Fold(a) < vxFilter_Fold(b); }

bool ExplorerEntriesEqual(const std::vector<ExplorerEntry>& a, const std::vector<ExplorerEntry>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const ExplorerEntry &x = a[i], &y = b[i];
    if (x.Buffer != y.Buffer || x.IsFolder != y.IsFolder || x.Level != y.Level || x.Name != y.Name || x.Path != y.Path)
      return false;
  }
  return true;
}

// Appends to the given vector without clearing it, and rows already there count towards the limit.
// The depth given becomes the level of the first rows.
void ScanProjectFolder(const std::u16string& folder, int32_t depth, bool hideGenerated,
                       std::vector<ExplorerEntry>& entries) {
  FolderTrail trail;
  ScanFolderBelow(folder, depth, hideGenerated, entries, trail);
}

void CreateExplorer(ExplorerPanel* explorer, VX_WIDGET* parent, int32_t id, MainWindow* owner) {
  if (!explorer || !parent) return;
  explorer->Owner = owner;
  explorer->PressedRow = -1;
  // The panel keeps a bare pointer to the record, which therefore has to outlive it.
  explorer->Panel = vxWidget_Create(parent, id, OnExplorerEvent, explorer);
  if (!explorer->Panel) return;
  explorer->Tree = vxListTree_Create(explorer->Panel, 1);
  vxListTree_SetTreeIndent(explorer->Tree, true);
  vxListTree_SetPaintCallback(explorer->Tree, vxListTree_PaintRowDefault);
  vxListTree_SetMessageCallback(explorer->Tree, OnExplorerTreeMessage);
  vxListTree_SetActivateCallback(explorer->Tree, OnExplorerActivate);
  vxListTree_SetTooltipCallback(explorer->Tree, OnExplorerTooltip);
  ApplyExplorerCaption(explorer);
  vxWidget_SetVisible(explorer->Panel, false);
}

void ApplyExplorerCaption(ExplorerPanel* explorer) {
  if (!explorer) return;
  // Translated anew on each call, so calling again after a language change updates the header.
  explorer->Caption = Translate(u"explorer.caption", u"Explorer");
  vxWidget_Invalidate(explorer->Panel);
}

void SetExplorerLabel(ExplorerPanel* explorer, const std::u16string& text) {
  if (!explorer || text == explorer->Label) return;
  explorer->Label = text;
  vxWidget_Invalidate(explorer->Panel);
}

std::u16string GetExplorerLabelText(ExplorerPanel* explorer) {
  return explorer ? u"[" + explorer->Label + u"]" : std::u16string(u"[]");
}

void SetExplorerFolder(ExplorerPanel* explorer, const std::u16string& path) {
  if (!explorer) return;
  // An empty Folder means buffers mode, so entering folder mode from there always scans.
  if (!explorer->Folder.empty() && SamePathText(explorer->Folder, path)) return;
  explorer->Folder = path;
  RefreshExplorer(explorer);
}

void ClearExplorerFolder(ExplorerPanel* explorer) {
  // The old rows stay in the tree until SetExplorerEntries or a new folder replaces them;
  // meanwhile RefreshExplorer does nothing.
  if (explorer) explorer->Folder.clear();
}

void RefreshExplorer(ExplorerPanel* explorer) {
  if (!explorer || explorer->Folder.empty()) return;
  std::vector<ExplorerEntry> scanned;
  ScanProjectFolder(explorer->Folder, 0, explorer->HideGenerated, scanned);
  // An unchanged folder ends here, which leaves selection, scrolling, folding and a press in
  // progress undisturbed.
  if (ExplorerEntriesEqual(scanned, explorer->Entries)) return;
  const std::vector<std::u16string> collapsed = CollectCollapsedFolders(explorer);
  ReplaceEntries(explorer, scanned);
  RebuildExplorerTree(explorer, collapsed);
}

void SetExplorerEntries(ExplorerPanel* explorer, const std::vector<ExplorerEntry>& entries, EditBuffer* current) {
  if (!explorer) return;
  bool rebuilt = false;
  // Leaving folder mode rebuilds even when the rows are equal, since the fold marks have to go.
  if (!explorer->Folder.empty() || !ExplorerEntriesEqual(entries, explorer->Entries)) {
    explorer->Folder.clear();
    ReplaceEntries(explorer, entries);
    RebuildExplorerTree(explorer, {});
    rebuilt = true;
  }
  // The window calls this on every refresh, its one-second timer's too: a
  // row the user moved to with the keys stays chosen until the rows or the
  // active buffer change.
  if (!rebuilt && current == explorer->LastSelectedBuffer) return;
  explorer->LastSelectedBuffer = current;
  // Stays -1 when there is no current buffer or no row shows it, and the tree is then given no row
  // to select.
  int32_t row = -1;
  for (int32_t i = 0; i < explorer->Count; ++i)
    if (current && explorer->Entries[static_cast<size_t>(i)].Buffer == current) row = i;
  if (vxListTree_GetCurSel(explorer->Tree) != row) vxListTree_SetCurSel(explorer->Tree, row);
}

void SelectExplorerPath(ExplorerPanel* explorer, const std::u16string& path) {
  if (!explorer || path == explorer->LastSelectedPath) return;
  // Remembered even if no row matches, so repeated calls stay cheap. A file not yet scanned is
  // looked up again once a rebuild has cleared this field.
  explorer->LastSelectedPath = path;
  int32_t row = -1;
  if (!path.empty()) {
    for (int32_t i = 0; i < explorer->Count; ++i) {
      const ExplorerEntry& entry = explorer->Entries[static_cast<size_t>(i)];
      if (!entry.IsFolder && SamePathText(entry.Path, path)) {
        row = i;
        break;
      }
    }
  }
  if (vxListTree_GetCurSel(explorer->Tree) != row) vxListTree_SetCurSel(explorer->Tree, row);
}

void ActivateExplorerRow(ExplorerPanel* explorer, int32_t row) {
  if (!explorer || row < 0 || row >= explorer->Count) return;
  const ExplorerEntry& entry = explorer->Entries[static_cast<size_t>(row)];
  // The order decides: a folder only folds, an entry with a buffer is never opened as a file even
  // if OnShowBuffer is null, and the rest go by path.
  if (entry.IsFolder) {
    vxListTree_ToggleCollapsed(explorer->Tree, row);
  } else if (entry.Buffer) {
    const ExplorerEntry shown = entry;  // the callback may rebuild the entries
    if (explorer->OnShowBuffer) explorer->OnShowBuffer(explorer->Owner, shown.Buffer, &shown);
  } else if (explorer->OnOpenFile) {
    const std::u16string path = entry.Path;  // the callback may rebuild the entries
    explorer->OnOpenFile(explorer->Owner, path);
  }
}

}  // namespace vx
