#include "mainwin/buffer_save.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <map>
#include <vector>

#include "base/text.h"
#include "core/docio/docio.h"
#include "core/i18n/i18n.h"
#include "core/recent/recent.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/editing.h"
#include "mainwin/breakpoints.h"
#include "mainwin/window_ids.h"
#include "mainwin/hooks.h"
#include "mainwin/intel_window.h"
#include "mainwin/layout.h"
#include "mainwin/status.h"
#include "panels/explorer.h"
#include "panels/find_bar.h"
#include "platform/fs.h"
#include "platform/host.h"
#include "platform/path.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"

namespace vx {

namespace {

// The 0-based line of `saved` that line `line` of the text now stands for:
// the line it pairs with, or for a line typed since, the one after the last
// line above it that the file has.
int32_t SavedLineOf(const std::vector<int32_t>& match, size_t savedCount, int32_t line) {
  for (int32_t i = std::min(line, static_cast<int32_t>(match.size()) - 1); i >= 0; --i) {
    const int32_t m = match[static_cast<size_t>(i)];
    if (m >= 0) return std::min(i == line ? m : m + 1, static_cast<int32_t>(savedCount) - 1);
  }
  return 0;
}

}  // namespace

SavedFileMarkers MarkersInSavedFile(EditBuffer* buffer) {
  SavedFileMarkers markers;
  if (!buffer || !CodeView_IsValid(&buffer->View)) return markers;
  markers.bookmarks = CodeView_GetBookmarkLines(&buffer->View);
  markers.breakpoints = CodeView_GetBreakpointLines(&buffer->View);
  markers.caret = CodeView_GetCaretPos(&buffer->View);
  markers.firstLine = static_cast<int32_t>(CodeView_GetTopDocLine(&buffer->View));
  if (buffer->Path.empty() || !IsBufferModified(*buffer)) return markers;
  // The file's text as the editor reads it, in whatever encoding it is saved.
  auto saved = ReadDocumentUtf8(U8(buffer->Path));
  if (!saved) return markers;  // no file to go back to: the lines stay as they are
  const std::string text = std::move(saved).Value().text;
  const std::string_view now = BufferTextInPlace(*buffer);
  const std::vector<std::string_view> savedLines = LinesOfText(text), nowLines = LinesOfText(now);
  const std::vector<int32_t> match = MatchBuiltLines(savedLines, nowLines);
  for (std::vector<int32_t>* lines : {&markers.bookmarks, &markers.breakpoints}) {
    std::vector<int32_t> kept;
    for (int32_t line : *lines)
      if (line >= 0 && static_cast<size_t>(line) < match.size() && match[static_cast<size_t>(line)] >= 0)
        kept.push_back(match[static_cast<size_t>(line)]);
    std::sort(kept.begin(), kept.end());
    kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
    *lines = std::move(kept);
  }
  // The caret's line as the file has it; its column only where that line
  // reads the same, else the line's start (a column of other text may fall
  // inside a character).
  const auto startOf = [](std::string_view whole, std::string_view line) {
    return static_cast<int64_t>(line.data() - whole.data());
  };
  const int64_t caret = markers.caret;
  size_t caretLine = 0;
  while (caretLine + 1 < nowLines.size() && startOf(now, nowLines[caretLine + 1]) <= caret) ++caretLine;
  const int32_t savedCaretLine = SavedLineOf(match, savedLines.size(), static_cast<int32_t>(caretLine));
  const std::string_view target = savedLines[static_cast<size_t>(savedCaretLine)];
  markers.caret = startOf(text, target);
  if (match[caretLine] == savedCaretLine && target == nowLines[caretLine])
    markers.caret += std::clamp<int64_t>(caret - startOf(now, nowLines[caretLine]), 0,
                                         static_cast<int64_t>(target.size()));
  markers.firstLine = SavedLineOf(match, savedLines.size(), markers.firstLine);
  return markers;
}

namespace {

// Command ids of the tab menu's rows.
constexpr int32_t kRowRename = 9;
constexpr int32_t kRowDuplicate = 10;

// {0} and {} are the name, {1} the second text, filled in one pass: a name
// may hold "{1}" itself, and is shown as it is.
std::u16string Fill(std::u16string_view text, const std::u16string& name, const std::u16string& second = {}) {
  return FormatText(text, {name, second});
}

std::u16string SaveLossyQuestion(EditBuffer& b) {
  // The loss asked about may be the file's own stray bytes rather than
  // characters of the text: the question says which.
  if ((b.OddByteDropped || b.BytesReplaced) && !EncodeDocumentText(GetBufferText(b), b.Encoding).lossy) {
    if (b.BytesReplaced)
      return Fill(Translate(u"ask.save_replaced_bytes",
                            u"{0} holds bytes that are not {1} text; saving it writes U+FFFD in their place. "
                            u"Save anyway?"),
                  GetBufferName(b), EncodingName(b.Encoding));
    return Fill(Translate(u"ask.save_odd_byte",
                          u"{0} ends in half a UTF-16 character; saving it leaves that last byte out. Save anyway?"),
                GetBufferName(b), u"");
  }
  return Fill(Translate(u"ask.save_lossy",
                        u"{0}: some characters cannot be written as {1} and will be replaced. Save anyway?"),
              GetBufferName(b), EncodingName(b.Encoding));
}

bool HasDesigner(const EditBuffer& b) { return b.FormDesigner || b.ReportDesigner; }

bool IsProjectFileOpen(const MainWindow& window, const EditBuffer& b) {
  return window.ProjectOpen && !window.CurrentProject.path.empty() &&
         CanonicalPath(U16(window.CurrentProject.path)) == CanonicalPath(b.Path);
}

bool WindowHasInputFocus(MainWindow& window) {
  VX_HOST* host = window.MainForm ? vxForm_Host(window.MainForm) : nullptr;
  return host && host->window && (SDL_GetWindowFlags(host->window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

bool g_checkingDisk = false;

// What a closed file keeps of one kind of marker, by canonical path.
void KeepClosedLines(std::map<std::u16string, std::vector<int32_t>>& closed, const std::u16string& key,
                     std::vector<int32_t> lines) {
  if (lines.empty()) closed.erase(key);
  else closed[key] = std::move(lines);
}

// Closes the buffer without a question: the panes show what comes next.
void RemoveBuffer(MainWindow& window, EditBuffer* buffer) {
  // The blank start buffer is given up only once the close is certain.
  if (window.Docs.BlankStartBuffer == buffer) window.Docs.BlankStartBuffer = nullptr;
  auto& order = window.Docs.RecentOrder;
  order.erase(std::remove(order.begin(), order.end(), buffer), order.end());
  window.Docs.Buffers.erase(std::remove(window.Docs.Buffers.begin(), window.Docs.Buffers.end(), buffer), window.Docs.Buffers.end());

  const bool split = window.Docs.SplitMode != PaneSplit::None && window.Docs.Pane2Buffer;
  EditBuffer* other = nullptr;
  if (split) other = buffer == window.Docs.Pane1Buffer ? window.Docs.Pane2Buffer : buffer == window.Docs.Pane2Buffer ? window.Docs.Pane1Buffer : nullptr;
  EditBuffer* replacement = nullptr;
  for (EditBuffer* b : order)
    if (b != other) {
      replacement = b;
      break;
    }
  if (replacement) {
    if (window.Docs.Pane1Buffer == buffer) window.Docs.Pane1Buffer = replacement;
    if (window.Docs.Pane2Buffer == buffer) window.Docs.Pane2Buffer = replacement;
  } else if (other) {
    window.Docs.Pane1Buffer = other;
    window.Docs.Pane2Buffer = nullptr;
    window.Docs.SplitMode = PaneSplit::None;
    window.Docs.SecondPaneFocused = false;
    RemoveSplitBars(window);
  } else if (window.Docs.Pane1Buffer == buffer) {
    EditBuffer* blank = NewUntitledBuffer(window);
    window.Docs.Pane1Buffer = blank;
    if (blank) {
      order.push_back(blank);
      window.Docs.BlankStartBuffer = blank;
    }
    if (window.FindBar && window.FindBar->Visible) HideFindBar(window.FindBar.get());
  }
  if (window.Docs.Pane2Buffer == buffer) window.Docs.Pane2Buffer = nullptr;
  if (window.Debug.DebugLineBuffer == buffer) window.Debug.DebugLineBuffer = nullptr;
  window.Debug.BuiltLines.erase(buffer);
  std::erase(window.Debug.LinesMoved, buffer);
  window.Find.BookmarkTargets.erase(std::remove_if(window.Find.BookmarkTargets.begin(), window.Find.BookmarkTargets.end(),
                                              [buffer](const BookmarkTarget& t) { return t.Buffer == buffer; }),
                               window.Find.BookmarkTargets.end());
  if (!buffer->Path.empty() && CodeView_IsValid(&buffer->View)) {
    SavedFileMarkers kept = MarkersInSavedFile(buffer);
    const std::u16string key = CanonicalPath(buffer->Path);
    KeepClosedLines(window.Debug.ClosedBreakpoints, key, std::move(kept.breakpoints));
    KeepClosedLines(window.Find.ClosedBookmarks, key, std::move(kept.bookmarks));
    window.Session.ClosedPlaces[key] = {kept.caret, kept.firstLine};
  }
  FreeBufferViews(*buffer);
  delete buffer;
  RefreshBreakpointList(window);  // its breakpoints leave the debugger's list
  LayoutMainWindow(window);
  FocusActiveView(window);
  UpdateWindowTitle(window);
  UpdateMainWindow(window);
}

// What became of a buffer whose file another program changed.
enum class DiskChange { Reloaded, Kept, Missing, Unreadable, Closed };

// Takes in the change on disk of a buffer for which HasChangedOnDisk holds,
// as the periodic check does: a file gone is reported, an unedited buffer is
// loaded again, and unsaved edits are replaced only when the user says so.
DiskChange TakeInDiskChange(MainWindow& window, EditBuffer* b) {
  const DiskStamp now = StatFile(b->Path);
  if (!now.Exists) {
    // The buffer now holds the only copy of the text: it counts as unsaved,
    // so closing it asks before the text is gone, and the user is told once.
    b->DiskSeen = now;
    if (!b->DiffersFromDisk) b->DiffersFromDisk = 2;
    window.StatusMessage = Fill(
        Translate(u"message.deleted_on_disk", u"{}: the file was deleted by another program"), GetBufferName(*b));
    return DiskChange::Missing;
  }
  // A file that comes back (a checkout deletes and writes anew) is taken
  // in as a change like any other when the buffer was not edited since.
  const bool onlyMissing = b->DiffersFromDisk == 2 && !CodeView_IsModified(&b->View);
  if (IsBufferModified(*b) && !onlyMissing) {
    // Unsaved edits are never thrown away without the user's word; kept,
    // the new state of the file counts as seen so it is asked about once.
    const std::u16string question =
        Fill(Translate(u"ask.reload_changed",
                       u"{}: the file was changed by another program. Reload it and lose your unsaved changes?"),
             GetBufferName(*b));
    if (Ask(window, question, kAskYesNoDefaultNo) != kIdYes) {
      if (BufferIndex(window, b) < 0) return DiskChange::Closed;
      b->DiskSeen = StatFile(b->Path);
      // The text now differs from the file whatever the undo history
      // says, until it is saved or loaded again.
      b->DiffersFromDisk = 1;
      UpdateWindowTitle(window);
      return DiskChange::Kept;
    }
    if (BufferIndex(window, b) < 0) return DiskChange::Closed;
    // The edits are given up as by Don't Save.
    if (DesignSaveHooks().DesignDiscarded) DesignSaveHooks().DesignDiscarded(window, *b);
  }
  const bool hadForm = b->FormDesigner != nullptr;
  const bool hadDesigner = HasDesigner(*b);
  std::u16string whyNoDesigner;
  const Result<void> reloaded = ReloadBuffer(*b, &whyNoDesigner);
  if (!reloaded) {
    // What is there now cannot be read (a folder in the file's place, no
    // permission): the text stays, counted as differing from the file, and
    // the user is told once instead of asked again at every tick.
    b->DiskSeen = StatFile(b->Path);
    b->DiffersFromDisk = 1;
    window.StatusMessage =
        Fill(Translate(u"message.reload_failed", u"{0}: the file changed on disk and could not be read again: {1}"),
             GetBufferName(*b), reloaded.Failure());
    UpdateWindowTitle(window);
    return DiskChange::Unreadable;
  }
  if (hadDesigner && !HasDesigner(*b)) {
    // The new text is no form (no report) its designer can show: the buffer
    // now shows it as text, and the user is told what in it to mend, as
    // when such a file is opened.
    window.StatusMessage =
        GetBufferName(*b) + u": " +
        (hadForm ? Translate(u"message.form_as_text", u"can't be shown as a form; opened as text")
                 : Translate(u"message.report_as_text", u"can't be shown as a report; opened as text")) +
        (whyNoDesigner.empty() ? u"" : u" (" + whyNoDesigner + u")");
    LayoutMainWindow(window);
  }
  // Loaded anew as when it was opened: its names, and those of the files
  // that include it, are the new text's, whichever tab is active.
  RequestScan(window, b);
  RescanIncludingBuffers(window, b->Path);
  return DiskChange::Reloaded;
}

// An untitled buffer is a vexa source: it is coloured as one and builds as
// one. Saved under a bare name ("grades") it would lose both, and its
// program would have nowhere to go but over the source itself, so a new
// name without an extension gets the sources' own, as a save dialog with a
// default extension gives it. A file of that bare name already there is
// the user's choice and is kept.
std::u16string WithSourceExtension(const std::u16string& path) {
  if (FileExtension(path) || FileNameOf(path).empty() || PathExists(Utf8FromUtf16(path))) return path;
  return path + u".vexa";
}

}  // namespace

void RefreshExplorerPanel(MainWindow& window) {
  if (window.ExplorerPanel) RefreshExplorer(window.ExplorerPanel.get());
}

BufferSavedProc& BufferSavedHook() {
  static BufferSavedProc hook = nullptr;
  return hook;
}

DesignSaveProcs& DesignSaveHooks() {
  static DesignSaveProcs hooks;
  return hooks;
}

bool SaveBuffer(MainWindow& window, EditBuffer* buffer, bool saveAs) {
  if (!buffer) return false;
  const std::u16string oldPath = buffer->Path;
  std::u16string path = buffer->Path;
  if (saveAs || path.empty()) {
    path = AskFileDialog(window, kFileDialogSave, buffer->Path.empty() ? buffer->UntitledName : buffer->Path);
    if (path.empty()) return false;
    if (oldPath.empty()) path = WithSourceExtension(path);
  }
  // Two buffers on one file would each overwrite the other's edits when
  // saved, so the tab that already shows the file goes, once the user agrees.
  EditBuffer* replaced = FindOpenBuffer(window, path);
  if (replaced == buffer) replaced = nullptr;
  if (replaced) {
    const std::u16string question =
        IsBufferModified(*replaced)
            ? Fill(Translate(u"ask.replace_modified_open_file",
                             u"{} is open in another tab with unsaved changes. Save over it and discard those changes?"),
                   FileNameOf(path))
            : Fill(Translate(u"ask.replace_open_file", u"{} is open in another tab. Save over it and close that tab?"),
                   FileNameOf(path));
    if (Ask(window, question, kAskOkCancel) != kIdOk) return false;
  }
  FinishTyping(window, *buffer);
  // Another program may have written the file since it was loaded or last
  // saved, too lately for the periodic check to have seen it, or so soon
  // that its stamp stayed: that change is taken in as the check would take
  // it in, before this text goes over it.
  if (!oldPath.empty() && path == oldPath && (HasChangedOnDisk(*buffer) || RewrittenUnseen(*buffer))) {
    switch (TakeInDiskChange(window, buffer)) {
      case DiskChange::Closed:
        return false;
      case DiskChange::Reloaded:
        // The buffer holds its file's text again, as a save leaves it.
        UpdateWindowTitle(window);
        UpdateMainWindow(window);
        return true;
      case DiskChange::Kept:
      case DiskChange::Missing:
      case DiskChange::Unreadable:
        break;
    }
  }
  // A designer's text is its own to write; a text the user edits loses
  // the blanks at its line ends when the setting asks for it.
  if (window.Config.Settings.trim_trailing && !HasDesigner(*buffer)) CodeView_TrimTrailingBlanks(&buffer->View);
  bool accept = false;
  if (WouldBeLossy(*buffer)) {
    if (Ask(window, SaveLossyQuestion(*buffer), kAskOkCancel) != kIdOk) return false;
    accept = true;
  }
  // A form is saved without the events whose sub the user deleted.
  if (IsFormFile(path) && DesignSaveHooks().BeforeFormWrite) DesignSaveHooks().BeforeFormWrite(window, *buffer);
  auto written = WriteBufferAs(*buffer, path, accept);
  if (!written) {
    window.StatusMessage = FileNameOf(path) + u": " + written.Failure();
    UpdateMainWindow(window);
    // A line in the status bar is easily missed while the edits are still
    // only in memory: say so in a box and offer another place to write them.
    const std::u16string question =
        Fill(Translate(u"ask.save_failed", u"{0} could not be saved: {1}. Save it under another name?"),
             FileNameOf(path), written.Failure());
    if (Ask(window, question, kAskYesNo) == kIdYes && BufferIndex(window, buffer) >= 0)
      return SaveBuffer(window, buffer, true);
    return false;
  }
  if (replaced && BufferIndex(window, replaced) >= 0) RemoveBuffer(window, replaced);
  // A form saved under another name leaves its old file with the names it
  // had, and the tables' keys go back to them; the new file's keys bear its
  // own name, which no rename has moved.
  if (!oldPath.empty() && FileStem(oldPath) != FileStem(path) && DesignSaveHooks().DesignLeftBehind)
    DesignSaveHooks().DesignLeftBehind(window, *buffer, oldPath);
  buffer->TableRenames.clear();  // the file now has the names the tables follow
  AddRecent(window.Docs.RecentFiles, path);
  RequestScan(window, buffer);
  RescanIncludingBuffers(window, path);
  // The file left behind keeps what it held before the edits went elsewhere.
  if (!oldPath.empty() && oldPath != path) RescanFromDisk(window, oldPath);
  window.StatusMessage = window.PendingSaveNote;
  window.PendingSaveNote.clear();
  // A design whose generated half was refused is not saved whole: the tab
  // stays modified, so the next save writes both again.
  const bool whole = !DesignSaveHooks().AfterDesignWritten || DesignSaveHooks().AfterDesignWritten(window, *buffer);
  if (!whole) buffer->DiffersFromDisk = 1;
  if (BufferSavedHook()) BufferSavedHook()(window, buffer);
  RefreshBreakpointList(window);  // the path may be new
  UpdateWindowTitle(window);
  UpdateMainWindow(window);
  return whole;
}

bool SaveAllBuffers(MainWindow& window) {
  const std::vector<EditBuffer*> buffers = window.Docs.Buffers;
  for (EditBuffer* b : buffers) {
    if (BufferIndex(window, b) < 0 || IsUntitled(*b) || !IsBufferModified(*b)) continue;
    if (!SaveBuffer(window, b, false)) return false;
  }
  return true;
}

bool CloseBuffer(MainWindow& window, EditBuffer* buffer) {
  if (!buffer) return true;
  if (IsBufferModified(*buffer)) {
    const int32_t answer =
        Ask(window, Fill(Translate(u"ask.save_changes", u"{}: save the changes?"), GetBufferName(*buffer)),
            kAskSaveDontSaveCancel);
    if (answer == kIdSave) {
      if (!SaveBuffer(window, buffer, false)) return false;
    } else if (answer != kIdDontSave) {
      return false;
    } else {
      if (DesignSaveHooks().DesignDiscarded) DesignSaveHooks().DesignDiscarded(window, *buffer);
      RescanFromDisk(window, buffer->Path);
    }
  }
  RemoveBuffer(window, buffer);
  return true;
}

bool CloseBufferInView(MainWindow& window, EditBuffer* buffer) {
  if (buffer && IsBufferModified(*buffer) && buffer != window.Docs.Pane1Buffer && buffer != window.Docs.Pane2Buffer) {
    // The question names the file; showing it lets the user see what would be lost.
    ShowBuffer(window, buffer);
  }
  return CloseBuffer(window, buffer);
}

bool CloseAllBuffers(MainWindow& window) {
  // Every buffer but the blank start buffer is asked about, wherever the
  // blank buffer stands in the tab order.
  for (;;) {
    EditBuffer* last = nullptr;
    for (auto it = window.Docs.Buffers.rbegin(); it != window.Docs.Buffers.rend(); ++it)
      if (*it != window.Docs.BlankStartBuffer) {
        last = *it;
        break;
      }
    if (!last) return true;
    if (!CloseBufferInView(window, last)) return false;
  }
}

void CloseOtherBuffers(MainWindow& window, int32_t which) {
  const int32_t at = BufferIndex(window, GetActiveBuffer(window));
  if (at < 0) return;
  std::vector<EditBuffer*> doomed;
  for (int32_t i = 0; i < static_cast<int32_t>(window.Docs.Buffers.size()); ++i) {
    const bool take = which == kMenuCloseOthers ? i != at : which == kMenuCloseLeft ? i < at
                                                        : which == kMenuCloseRight ? i > at : false;
    if (take) doomed.push_back(window.Docs.Buffers[static_cast<size_t>(i)]);
  }
  for (EditBuffer* b : doomed)
    if (BufferIndex(window, b) >= 0 && !CloseBuffer(window, b)) return;
}

void EnableTabMenuRows(MainWindow& window, int32_t tab) {
  VX_MENU* menu = window.Menus.TabMenu;
  if (!menu) return;
  const int32_t count = static_cast<int32_t>(window.Docs.Buffers.size());
  EditBuffer* active = GetActiveBuffer(window);
  const bool shownAsText = active && !IsUntitled(*active) && !HasDesigner(*active);
  vxPopupMenu_EnableItem(menu, kRowRename, shownAsText && !IsProjectFileOpen(window, *active));
  vxPopupMenu_EnableItem(menu, kRowDuplicate, shownAsText);
  vxPopupMenu_EnableItem(menu, kMenuCloseAll, count > 1);
  vxPopupMenu_EnableItem(menu, kMenuCloseOthers, count > 1);
  vxPopupMenu_EnableItem(menu, kMenuCloseLeft, tab > 0);
  vxPopupMenu_EnableItem(menu, kMenuCloseRight, tab < count - 1);
}

void ShowTabMenu(MainWindow& window, int32_t tab, int32_t x, int32_t y) {
  if (!window.Menus.TabMenu || tab < 0 || tab >= static_cast<int32_t>(window.Docs.Buffers.size())) return;
  ShowBuffer(window, window.Docs.Buffers[static_cast<size_t>(tab)]);
  EnableTabMenuRows(window, tab);
  window.Menus.MenuTabMenuBuffer = tab;
  vxPopupMenu_ShowAt(window.Menus.TabMenu, x, y);
}

namespace {

// The folder entry a path names: its folder resolved, its own name as written.
std::string EntryOf(const std::u16string& path) {
  const std::string p = U8(path);
  return JoinPath(ResolvedPath(ParentDir(p)), LastName(p));
}

// A symbolic link moved onto the file it leads to takes the file's place:
// the file's text is gone and the link then names itself.
bool MovesLinkOntoItsFile(const std::u16string& from, const std::u16string& to) {
  return QueryFile(U8(from), false).isSymlink && CanonicalPath(from) == CanonicalPath(to) &&
         EntryOf(from) != EntryOf(to);
}

// A name on another file system cannot be given by a rename: there the
// move is a copy and the removal of the old name, and a copy that cannot
// leave the old name is taken back, so the file stays in one place.
bool MoveFileTo(const std::u16string& from, const std::u16string& to) {
  FsError why;
  if (RenamePath(U8(from), U8(to), &why)) return true;
  const FileFacts source = QueryFile(U8(from), false), target = QueryFile(U8(to));
  if (why.kind != FsErrorKind::CrossDevice || !source.isRegular) return false;
  // The same file seen through a second mount of its folder: a copy would
  // land on the file itself, and removing the old name would then remove it.
  if (target.exists && target.device == source.device && target.inode == source.inode) return false;
  if (!CopyFile(U8(from), U8(to), CopyExisting::Replace)) return false;
  if (RemoveFile(U8(from))) return true;
  (void)RemoveFile(U8(to));
  return false;
}

}  // namespace

void RenameBuffer(MainWindow& window) {
  EditBuffer* b = GetActiveBuffer(window);
  if (!b || IsUntitled(*b)) return;
  const std::u16string oldPath = b->Path;
  const std::u16string newPath = AskFileDialog(window, kFileDialogSave, oldPath);
  if (newPath.empty() || newPath == oldPath) return;
  if (EditBuffer* open = FindOpenBuffer(window, newPath); open && open != b) {
    window.StatusMessage =
        Fill(Translate(u"message.already_open", u"{} is open: close it first"), FileNameOf(newPath));
    UpdateMainWindow(window);
    return;
  }
  // Another file of that name is replaced only when the user says so; the
  // same file under another spelling of its path is no other file.
  if (StatFile(newPath).Exists && CanonicalPath(newPath) != CanonicalPath(oldPath)) {
    const std::u16string question =
        Fill(Translate(u"ask.replace_file", u"{} already exists. Replace it?"), FileNameOf(newPath));
    if (Ask(window, question, kAskOkCancel) != kIdOk) return;
  }
  if (MovesLinkOntoItsFile(oldPath, newPath) || !MoveFileTo(oldPath, newPath)) {
    window.StatusMessage = Fill(Translate(u"message.could_not_rename", u"could not rename {}"), FileNameOf(oldPath));
    UpdateMainWindow(window);
    return;
  }
  b->Path = newPath;
  FollowBufferPath(*b);
  RefreshBreakpointList(window);
  UpdateHighlighting(*b);
  b->DiskLoaded = b->DiskSeen = StatFile(newPath);
  RemoveRecent(window.Docs.RecentFiles, oldPath);
  AddRecent(window.Docs.RecentFiles, newPath);
  DropScannedFile(window, oldPath);
  RequestScan(window, b);
  RescanIncludingBuffers(window, oldPath);
  RefreshExplorerPanel(window);
  // A refusal of an earlier try must not stand beside the file's new name.
  window.StatusMessage.clear();
  UpdateWindowTitle(window);
  UpdateMainWindow(window);
}

std::u16string DuplicatePath(std::u16string_view path) {
  const size_t cut = path.find_last_of(u"/\\");
  const size_t nameAt = cut == std::u16string_view::npos ? 0 : cut + 1;
  const std::u16string_view folder = path.substr(0, nameAt);
  const std::u16string_view name = path.substr(nameAt);
  const size_t dot = name.rfind(u'.');
  const bool hasExt = dot != std::u16string_view::npos && dot != 0;
  const std::u16string_view stem = hasExt ? name.substr(0, dot) : name;
  const std::u16string_view ext = hasExt ? name.substr(dot) : std::u16string_view();
  for (int n = 1;; ++n) {
    std::u16string candidate = std::u16string(folder) + std::u16string(stem) + u"-" + U16(std::to_string(n)) +
                               std::u16string(ext);
    if (!StatFile(candidate).Exists) return candidate;
  }
}

void DuplicateBuffer(MainWindow& window) {
  EditBuffer* b = GetActiveBuffer(window);
  if (!b || IsUntitled(*b)) return;
  const std::u16string target = DuplicatePath(b->Path);
  bool accept = false;
  if (WouldBeLossy(*b)) {
    if (Ask(window, SaveLossyQuestion(*b), kAskOkCancel) != kIdOk) return;
    accept = true;
  }
  auto written = WriteBuffer(*b, target, accept);
  if (!written) {
    window.StatusMessage = FileNameOf(target) + u": " + written.Failure();
    UpdateMainWindow(window);
    return;
  }
  OpenDocument(window, target);
  RefreshExplorerPanel(window);
}

void SetBufferEncoding(MainWindow& window, int64_t encoding) {
  EditBuffer* b = GetActiveBuffer(window);
  if (!b) return;
  TextFormat format;
  format.encoding = b->Encoding;
  format.lineEnding = b->LineEnding;
  format.lossAccepted = b->LossyAccepted != 0;
  if (CheckEncodingChange(format, encoding, GetBufferText(*b)) == 2) {
    const std::u16string question =
        Fill(Translate(u"ask.change_lossy", u"{0}: some characters cannot be written as {1}. Change anyway?"),
             GetBufferName(*b), EncodingName(encoding));
    if (Ask(window, question, kAskOkCancel) != kIdOk) return;
  }
  b->Encoding = encoding;
  b->LossyAccepted = 0;
  UpdateMainWindow(window);
}

void SetBufferLineEnding(MainWindow& window, int64_t mode) {
  EditBuffer* b = GetActiveBuffer(window);
  if (!b || mode < 0 || mode > 2) return;
  b->LineEnding = mode;
  CodeView_SetEOLMode(&b->View, static_cast<int32_t>(mode), true);
  UpdateMainWindow(window);
}

void OfferInterruptedSave(MainWindow& window, EditBuffer& buffer) {
  auto kept = InterruptedSaveBytes(U8(buffer.Path));
  if (!kept) return;
  auto previous = DecodeDocument(kept.Value());
  if (!previous) return;
  const std::u16string question =
      Fill(Translate(u"ask.interrupted_save", u"The last save of {0} did not end: the file may be incomplete. "
                                              u"Its previous text was kept. Open the previous text?"),
           FileNameOf(buffer.Path));
  if (Ask(window, question, kAskYesNo) == kIdYes) ReplaceBufferText(buffer, previous.Value().text);
}

namespace {

// A file that was gone and is back as it was loaded (its folder renamed away
// and back), with no edit made meanwhile: the stamp is the loaded one, so it
// is no change on disk, yet the buffer still counts the file as missing.
bool CameBackAsLoaded(EditBuffer& b) {
  if (b.DiffersFromDisk != 2 || CodeView_IsModified(&b.View)) return false;
  const DiskStamp now = StatFile(b.Path);
  return now.Exists && now == b.DiskLoaded;
}

}  // namespace

void CheckFilesOnDisk(MainWindow& window) {
  // A question asked below runs a nested loop in which this timer ticks again.
  if (g_checkingDisk || window.ModalDepth > 0) return;
  g_checkingDisk = true;
  const std::vector<EditBuffer*> buffers = window.Docs.Buffers;
  for (EditBuffer* b : buffers) {
    if (BufferIndex(window, b) < 0) continue;
    if (CameBackAsLoaded(*b)) {
      // Nothing to reload: the text is the file's again.
      b->DiskSeen = b->DiskLoaded;
      b->DiffersFromDisk = 0;
      UpdateWindowTitle(window);
      continue;
    }
    if (HasChangedOnDisk(*b)) TakeInDiskChange(window, b);
  }
  const bool focused = WindowHasInputFocus(window);
  if (focused && !window.WindowHadFocus) RefreshExplorerPanel(window);
  window.WindowHadFocus = focused;
  g_checkingDisk = false;
  UpdateMainWindow(window);
}

}  // namespace vx
