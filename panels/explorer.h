// The explorer: the main window's side panel. With a project open it shows
// the project folder's text files and subfolders as a tree (rescanned when
// the window regains the focus and after the IDE writes files); without one
// it lists the open buffers. A click on a file opens it, on a buffer shows
// it, on a folder folds or unfolds it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct VX_WIDGET;

namespace vx {

struct MainWindow;
struct EditBuffer;

inline constexpr int32_t kExplorerMaxEntries = 5000;
inline constexpr int32_t kExplorerMaxLevel = 12;

struct ExplorerEntry {
  std::u16string Path;  // the file or folder; in buffers mode the buffer's path
  std::u16string Name;  // row text
  int32_t Level = 0;    // 0 = top, at most 12
  bool IsFolder = false;
  EditBuffer* Buffer = nullptr;  // buffers mode only
};

using ExplorerOpenFileProc = void (*)(MainWindow* owner, const std::u16string& path);
using ExplorerShowBufferProc = void (*)(MainWindow* owner, EditBuffer* buffer, const ExplorerEntry* entry);

struct ExplorerPanel {
  MainWindow* Owner = nullptr;
  ExplorerOpenFileProc OnOpenFile = nullptr;
  ExplorerShowBufferProc OnShowBuffer = nullptr;
  VX_WIDGET* Panel = nullptr;  // its state is this record
  VX_WIDGET* Tree = nullptr;   // id 1, child of Panel
  std::u16string Caption;
  std::u16string Label;   // shown in brackets after the caption; empty shows nothing
  std::u16string Folder;  // non-empty: folder mode
  std::vector<ExplorerEntry> Entries;  // pre-order: row n of the tree is entry n
  int32_t Count = 0;
  std::u16string LastSelectedPath;
  EditBuffer* LastSelectedBuffer = nullptr;  // buffers mode: `current` of the last call
  bool HideGenerated = true;
  int32_t PressedRow = -1;
  int32_t PressSerial = -1;  // press serial of PressedRow's press
  // The row a click's release opened and the widget that had the keys
  // afterwards, for the second press of a double click; -1 and null else.
  int32_t ActivatedRow = -1;
  VX_WIDGET* ActivatedFocus = nullptr;
};

void CreateExplorer(ExplorerPanel* explorer, VX_WIDGET* parent, int32_t id, MainWindow* owner);
void ApplyExplorerCaption(ExplorerPanel* explorer);
void SetExplorerLabel(ExplorerPanel* explorer, const std::u16string& text);
std::u16string GetExplorerLabelText(ExplorerPanel* explorer);
// Enters folder mode on `path`; the same folder again does not rescan.
void SetExplorerFolder(ExplorerPanel* explorer, const std::u16string& path);
void ClearExplorerFolder(ExplorerPanel* explorer);
void RefreshExplorer(ExplorerPanel* explorer);
// Buffers mode: the rows are `entries`; the row of `current` is selected
// when the rows are new or `current` changed, so that a row reached with the
// keys stays chosen through calls with the same buffer.
void SetExplorerEntries(ExplorerPanel* explorer, const std::vector<ExplorerEntry>& entries, EditBuffer* current);
void SelectExplorerPath(ExplorerPanel* explorer, const std::u16string& path);
void ActivateExplorerRow(ExplorerPanel* explorer, int32_t row);

// The folder listing the tree shows: subfolders first (each followed by its
// contents), then files, names ordered ignoring case; at most 13 levels and
// 5000 entries.
void ScanProjectFolder(const std::u16string& folder, int32_t depth, bool hideGenerated,
                       std::vector<ExplorerEntry>& entries);
bool ExplorerEntriesEqual(const std::vector<ExplorerEntry>& a, const std::vector<ExplorerEntry>& b);
bool NameLessNoCase(const std::u16string& a, const std::u16string& b);

}  // namespace vx
