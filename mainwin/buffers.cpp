/*
 * Keeps the window's list of open buffers and decides which one each pane shows. Opening a path
 * first looks for a buffer that already holds it; otherwise a fresh untitled buffer is made,
 * loaded, and passed to ShowBuffer, which puts it in the focused pane. Docs is the shared state:
 * Buffers owns the buffers, while RecentOrder and the pane pointers only refer to them. Changes to
 * panes or split end with layout, then focus, then a window update. Project and designer work is
 * reached through the function pointers of BufferOpenHooks.
 */
#include "mainwin/buffers.h"


#include <algorithm>

#include "base/text.h"
#include "core/i18n/i18n.h"
#include "core/project/project.h"
#include "core/recent/recent.h"
#include "documents/documents.h"
#include "documents/preload.h"
#include "mainwin/buffer_save.h"
#include "mainwin/breakpoints.h"
#include "mainwin/window_ids.h"
#include "mainwin/editing.h"
#include "mainwin/intel_window.h"
#include "mainwin/layout.h"
#include "mainwin/status.h"
#include "platform/fs.h"
#include "platform/os.h"
#include "platform/path.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxSplitter/vxSplitter.h"

namespace vx {

namespace {

// Unscaled thickness: OnSplitBarMoved passes it through ScaleUnits before subtracting it from
// widget sizes in pixels.
constexpr int32_t kSplitBarThickness = 5;

VX_WIDGET* ClientOf(MainWindow& w) { return w.MainForm ? vxForm_Widget(w.MainForm) : nullptr; }

// Settings values 0 to 3 are taken as they stand; any other value, such as 7 or -1, falls back to
// 1.
int64_t NewFileEncoding(const Settings& s) {
  switch (s.new_encoding) {
    case 0: case 1: case 2: case 3: return s.new_encoding;
    default: return 1;
  }
}

// Gives the LineEnding code that NewBufferWithText reads: 0 is CR LF, 1 is CR and 2 is LF. Only
// the setting 1 gives CR LF; every other value gives LF.
int64_t NewFileLineEnding(const Settings& s) {
  // "native" is LF on this platform.
  return s.new_eol == 1 ? 0 : 2;
}

// Removing the split destroys the divider, so it must not happen inside the
// divider's own release handler: the release posts it.
void UnsplitLater(void* data) {
  MainWindow* w = static_cast<MainWindow*>(data);
  // Passing the mode already in force is what makes SetSplitMode unsplit. The mode is read when
  // the posted call runs, since the split may have gone in the meantime.
  if (w && w->Docs.SplitMode != PaneSplit::None) SetSplitMode(*w, w->Docs.SplitMode);
}

// The press of a double click on a divider is taken (no drag starts) and
// remembered; the release that follows removes the split.
bool OnSplitterDoubleClick(VXSPLITTER_MESSAGEINFO* info) {
  MainWindow* w = info ? WindowOfWidget(info->hSplitter) : nullptr;
  if (!w) return false;
  if (info->kind == VX_EV_LBUTTONDOWN && info->clicks == 2) {
    w->SplitBarClickPending = true;
    return true;
  }
  // Only a release that follows a remembered double press is taken. An ordinary release returns
  // false, so the splitter can end its drag as usual.
  if (info->kind == VX_EV_LBUTTONUP && w->SplitBarClickPending) {
    w->SplitBarClickPending = false;
    vxApp_Post(UnsplitLater, w);
    return true;
  }
  return false;
}

VX_WIDGET* MakeSplitBar(MainWindow& w, int32_t id, int32_t orientation) {
  VX_WIDGET* client = ClientOf(w);
  if (!client) return nullptr;
  VX_WIDGET* bar = vxSplitter_Create(client, id, orientation);
  if (bar) {
    vxSplitter_SetPosChangedCallback(bar, OnSplitBarMoved);
    vxSplitter_SetMessageCallback(bar, OnSplitterDoubleClick);
  }
  return bar;
}

// Callers make sure the buffer isn't already in the other pane. The pane pointer is set first
// because the layout and the focus that follow work from it.
void PutInPane(MainWindow& w, EditBuffer* buffer, bool second) {
  (second ? w.Docs.Pane2Buffer : w.Docs.Pane1Buffer) = buffer;
  MoveToRecentFront(w, buffer);
  LayoutMainWindow(w);
  FocusActiveView(w);
  UpdateMainWindow(w);
}

}  // namespace

void RemoveSplitBars(MainWindow& w) {
  if (w.SplitBar) vxWidget_Destroy(w.SplitBar);
  if (w.StatusSplitBar) vxWidget_Destroy(w.StatusSplitBar);
  // Cleared so that a second call, or a later split, doesn't destroy the same widgets again.
  w.SplitBar = w.StatusSplitBar = nullptr;
}

int32_t BufferIndex(const MainWindow& window, const EditBuffer* buffer) {
  for (size_t i = 0; i < window.Docs.Buffers.size(); ++i)
    if (window.Docs.Buffers[i] == buffer) return static_cast<int32_t>(i);
  return -1;
}

// The buffer leaves both lists before it is freed, so neither holds a dangling pointer.
// Pane1Buffer, Pane2Buffer and BlankStartBuffer are not touched here: a caller whose buffer stands
// in one of them has to repoint it.
void ReleaseBuffer(MainWindow& window, EditBuffer* buffer) {
  if (!buffer) return;
  auto drop = [buffer](std::vector<EditBuffer*>& list) {
    list.erase(std::remove(list.begin(), list.end(), buffer), list.end());
  };
  drop(window.Docs.Buffers);
  drop(window.Docs.RecentOrder);
  FreeBufferViews(*buffer);
  delete buffer;
}

// RecentOrder refers to the same objects as Buffers, so it is only cleared; deleting through it as
// well would free each buffer twice.
void ReleaseAllBuffers(MainWindow* window) {
  if (!window) return;
  for (EditBuffer* b : window->Docs.Buffers) {
    FreeBufferViews(*b);
    delete b;
  }
  window->Docs.Buffers.clear();
  window->Docs.RecentOrder.clear();
  window->Docs.Pane1Buffer = window->Docs.Pane2Buffer = window->Docs.BlankStartBuffer = nullptr;
  // The scratch editor of find in files goes with the buffers' editors,
  // while the form that holds their widgets still exists.
  if (window->Find.SearchScratchView) {
    CodeView_Destroy(window->Find.SearchScratchView);
    delete window->Find.SearchScratchView;
    window->Find.SearchScratchView = nullptr;
  }
}

EditBuffer* NewUntitledBuffer(MainWindow& window) {
  // Registers the tear-down along with the first buffer, so the window can free its buffers
  // through this pointer. Setting it again for later buffers changes nothing.
  window.Docs.ReleaseBuffers = ReleaseAllBuffers;
  InstallEditingHooks();
  auto* b = new EditBuffer();
  if (!CreateBufferEditor(window, &b->View)) {
    delete b;
    return nullptr;
  }
  // Counted only once the editor exists, so a failed attempt uses up no number. OpenDocument takes
  // the count back, because a file has a name of its own.
  ++window.Docs.UntitledCounter;
  b->UntitledName = Translate(u"file.untitled", u"untitled") + U16(std::to_string(window.Docs.UntitledCounter));
  b->Encoding = NewFileEncoding(window.Config.Settings);
  b->LineEnding = NewFileLineEnding(window.Config.Settings);
  CodeView_SetEOLMode(&b->View, static_cast<int32_t>(b->LineEnding), false);
  window.Docs.Buffers.push_back(b);
  return b;
}

void NewFile(MainWindow& window) {
  // Clearing the mark is enough to turn the blank start buffer into an ordinary untitled one. It
  // already stands in pane 1, so no second empty buffer is made.
  if (window.Docs.BlankStartBuffer && window.Docs.BlankStartBuffer == window.Docs.Pane1Buffer) {
    window.Docs.BlankStartBuffer = nullptr;
    LayoutMainWindow(window);
    FocusActiveView(window);
    UpdateMainWindow(window);
    return;
  }
  if (EditBuffer* b = NewUntitledBuffer(window)) ShowBuffer(window, b);
}

void NewBufferWithText(MainWindow& window, std::u16string_view text) {
  NewFile(window);
  EditBuffer* b = GetActiveBuffer(window);
  // When NewFile could make no buffer, the earlier one is still active; this check keeps the
  // template from replacing the text of a named file.
  if (!b || !IsUntitled(*b)) return;
  const std::u16string eol = b->LineEnding == 0 ? u"\r\n" : b->LineEnding == 1 ? u"\r" : u"\n";
  std::u16string converted;
  converted.reserve(text.size());
  for (char16_t c : text) {
    // Only line feeds are converted, so the text is expected to use LF alone. With LineEnding 0,
    // "a\nb" becomes "a\r\nb"; a CR LF already in the text would come out as CR CR LF.
    if (c == u'\n') converted += eol;
    else converted += c;
  }
  CodeView_ReplaceAllText(&b->View, converted);
  UpdateMainWindow(window);
}

std::u16string CanonicalPath(std::u16string_view path) {
  if (path.empty()) return std::u16string(path);
  return U16(ResolvedPath(U8(path)));
}

// Both sides are resolved on each call, so a relative path or another spelling of the same file
// finds its buffer. The cost grows with the number of open files.
EditBuffer* FindOpenBuffer(const MainWindow& window, std::u16string_view path) {
  if (path.empty()) return nullptr;
  const std::u16string wanted = CanonicalPath(path);
  for (EditBuffer* b : window.Docs.Buffers) {
    if (b->Path.empty()) continue;
    // Paths name different files when they differ in letter case here.
    if (CanonicalPath(b->Path) == wanted) return b;
  }
  return nullptr;
}

bool OpenFile(MainWindow& window, std::u16string_view path) {
  if (!IsProjectFileName(U8(path))) return OpenDocument(window, path);
  const std::u16string absolute = PathFromNative(NormalisePath(JoinPath(CurrentDirectory(), U8(path))));
  // The project that is already open isn't opened a second time; its file is just shown as text.
  if (window.ProjectOpen && CanonicalPath(PathFromNative(window.CurrentProject.path)) == CanonicalPath(absolute))
    return OpenDocument(window, absolute);
  if (!OpenProjectFile(window, U8(absolute))) return false;
  return OpenDocument(window, absolute);
}

namespace {

// A file closed earlier in this run gets its breakpoints back, those on
// lines it still has; false when it had none to get back.
bool RestoreClosedBreakpoints(MainWindow& window, EditBuffer& b) {
  auto kept = window.Debug.ClosedBreakpoints.find(CanonicalPath(b.Path));
  if (kept == window.Debug.ClosedBreakpoints.end()) return false;
  std::vector<int32_t> lines = std::move(kept->second);
  // The entry is used up whether or not the lines can be set, so one closing gives its breakpoints
  // back at most once. The lines were moved out first because the erase destroys the entry.
  window.Debug.ClosedBreakpoints.erase(kept);
  if (!CodeView_IsValid(&b.View)) return false;
  const int64_t count = CodeView_GetLineCount(&b.View);
  // Lines count from 0: in a file that now has 10 lines, 9 is kept and 10 is dropped.
  lines.erase(std::remove_if(lines.begin(), lines.end(), [count](int32_t line) { return line < 0 || line >= count; }),
              lines.end());
  CodeView_SetBreakpointLines(&b.View, lines);
  RefreshBreakpointList(window);
  return true;
}

}  // namespace

void TakeInOpenedFile(MainWindow& window, EditBuffer& b) {
  NoteOpenedSource(window, b);
  // A file closed before the session began had its breakpoints kept by the
  // window alone: the program stops at them from now on, as the markers say.
  if (RestoreClosedBreakpoints(window, b)) FollowBreakpointMarkers(window, &b);
}

bool OpenDocument(MainWindow& window, std::u16string_view path) {
  if (EditBuffer* open = FindOpenBuffer(window, path)) {
    ShowBuffer(window, open);
    return true;
  }
  if (BufferOpenHooks().BeforeReading) BufferOpenHooks().BeforeReading(window, path);
  // Read before ShowBuffer changes the active buffer; it is needed below to decide whether an
  // empty untitled buffer can go.
  EditBuffer* previous = GetActiveBuffer(window);
  EditBuffer* b = NewUntitledBuffer(window);
  if (!b) return false;
  --window.Docs.UntitledCounter;
  PreloadedDocument preloaded = TakePreloaded(window.Docs.Preload, path);
  auto loaded = LoadBuffer(*b, path, &preloaded);
  CodeView_DropDocument(preloaded.Document);  // null once the buffer took it
  if (!loaded) {
    // NewUntitledBuffer appended this buffer last and did not enter it in RecentOrder, so removing
    // the last element undoes the registration completely.
    window.Docs.Buffers.pop_back();
    FreeBufferViews(*b);
    delete b;
    window.StatusMessage = FileNameOf(path) + u": " + loaded.Failure();
    UpdateMainWindow(window);
    return false;
  }
  AddRecent(window.Docs.RecentFiles, path);
  OfferInterruptedSave(window, *b);
  bool formFailed = false, reportFailed = false;
  std::u16string whyNoForm, whyNoReport;
  // The designer is made before ShowBuffer, so the first layout already finds it. If that fails,
  // the file still opens as text and the reason goes to the status bar at the end.
  if (IsFormFile(path)) {
    formFailed = !OpenFormDesigner(*b, ClientOf(window), 0, &whyNoForm);
    if (!formFailed && BufferOpenHooks().FormDesignerOpened) BufferOpenHooks().FormDesignerOpened(window, *b);
  }
  else if (IsReportFile(path)) {
    reportFailed = !OpenReportDesigner(*b, ClientOf(window), 0, &whyNoReport);
    if (!reportFailed && BufferOpenHooks().ReportDesignerOpened) BufferOpenHooks().ReportDesignerOpened(window, *b);
  }
  ShowBuffer(window, b);
  TakeInOpenedFile(window, *b);
  if (BufferOpenHooks().DocumentOpened) BufferOpenHooks().DocumentOpened(window, *b);
  RequestScan(window, b);
  // An untouched empty buffer is replaced by the opened file instead of staying behind as a tab.
  // It has to be untitled, unmodified, of zero length and in neither pane, which can only be
  // judged after ShowBuffer has changed the panes.
  if (previous && previous != b && IsUntitled(*previous) && !IsBufferModified(*previous) &&
      CodeView_GetLength(&previous->View) == 0 && previous != window.Docs.Pane1Buffer &&
      previous != window.Docs.Pane2Buffer)
    CloseBuffer(window, previous);
  window.StatusMessage.clear();
  // The reason names the table and key at fault, so the user can mend the
  // text that is now shown.
  if (formFailed)
    window.StatusMessage =
        FileNameOf(path) + u": " + Translate(u"message.form_as_text", u"can't be shown as a form; opened as text") +
        (whyNoForm.empty() ? u"" : u" (" + whyNoForm + u")");
  if (reportFailed)
    window.StatusMessage =
        FileNameOf(path) + u": " +
        Translate(u"message.report_as_text", u"can't be shown as a report; opened as text") +
        (whyNoReport.empty() ? u"" : u" (" + whyNoReport + u")");
  UpdateMainWindow(window);
  return true;
}

void ShowBuffer(MainWindow& window, EditBuffer* buffer) {
  if (!buffer) return;
  if (window.Docs.SplitMode != PaneSplit::None && window.Docs.Pane2Buffer) {
    const bool second = window.Docs.SecondPaneFocused;
    EditBuffer* other = second ? window.Docs.Pane1Buffer : window.Docs.Pane2Buffer;
    // A buffer already in the other pane is not shown twice: the focus moves there and both panes
    // keep their buffers.
    if (buffer == other) {
      window.Docs.SecondPaneFocused = !second;
      // The designer palettes sit in the focused pane and serve its document.
      if (!DesignerPanelsFollowFront(window)) LayoutMainWindow(window);
      FocusActiveView(window);
      MoveToRecentFront(window, GetActiveBuffer(window));
      UpdateWindowTitle(window);
      UpdateMainWindow(window);
      return;
    }
    PutInPane(window, buffer, second);
    return;
  }
  PutInPane(window, buffer, false);
}

void CycleBuffer(MainWindow& window, bool forward) {
  const int32_t count = static_cast<int32_t>(window.Docs.Buffers.size());
  if (count < 2) return;
  int32_t at = BufferIndex(window, GetActiveBuffer(window));
  // An active buffer that isn't in the list counts as index 0, so a forward step goes to index 1.
  if (at < 0) at = 0;
  EditBuffer* skip = nullptr;
  if (window.Docs.SplitMode != PaneSplit::None && window.Docs.Pane2Buffer)
    skip = window.Docs.SecondPaneFocused ? window.Docs.Pane1Buffer : window.Docs.Pane2Buffer;
  // Stepping back adds count - 1, which keeps the remainder from going negative: with 4 buffers,
  // from index 0, (0 + 3) % 4 is 3.
  const int32_t step = forward ? 1 : count - 1;
  // Up to count steps, so the walk can come back to its start. With two buffers, one in each pane,
  // the other is skipped and the active one is simply shown again.
  for (int32_t i = 0; i < count; ++i) {
    at = (at + step) % count;
    EditBuffer* b = window.Docs.Buffers[static_cast<size_t>(at)];
    if (b != skip) {
      ShowBuffer(window, b);
      return;
    }
  }
}

void SetSplitMode(MainWindow& window, PaneSplit mode) {
  if (mode == PaneSplit::None) return;
  if (mode == window.Docs.SplitMode) {
    // The focused pane's buffer is the one that stays on screen, so it moves to pane 1 before pane
    // 2 is emptied.
    if (window.Docs.SecondPaneFocused && window.Docs.Pane2Buffer) window.Docs.Pane1Buffer = window.Docs.Pane2Buffer;
    window.Docs.SplitMode = PaneSplit::None;
    window.Docs.SecondPaneFocused = false;
    window.Docs.Pane2Buffer = nullptr;
    RemoveSplitBars(window);
  } else {
    // Going from one split direction to the other skips this block, so both panes keep their
    // buffers and the focus stays where it was.
    if (window.Docs.SplitMode == PaneSplit::None) {
      EditBuffer* second = nullptr;
      for (EditBuffer* b : window.Docs.RecentOrder)
        if (b != window.Docs.Pane1Buffer) {
          second = b;
          break;
        }
      if (!second) {
        second = NewUntitledBuffer(window);
        // Nothing about the split has been changed yet, so a failure here leaves the window
        // unsplit and consistent.
        if (!second) return;
        window.Docs.RecentOrder.push_back(second);
      }
      window.Docs.Pane2Buffer = second;
      window.Docs.SecondPaneFocused = true;
    }
    window.Docs.SplitMode = mode;
    // A bar gets its orientation when it is created, so a change of direction needs new bars. Only
    // the left/right split has a second one, for the status bar.
    RemoveSplitBars(window);
    window.SplitBar = MakeSplitBar(window, kIdSplitBar, mode == PaneSplit::LeftRight ? 0 : 1);
    if (mode == PaneSplit::LeftRight) window.StatusSplitBar = MakeSplitBar(window, kIdStatusSplitBar, 0);
  }
  LayoutMainWindow(window);
  FocusActiveView(window);
  UpdateMainWindow(window);
}

void FocusPane(MainWindow& window, bool second) {
  // Asking for the second pane when there is none gives the focus to the first, so
  // SecondPaneFocused is never set here without a buffer in pane 2.
  window.Docs.SecondPaneFocused = second && window.Docs.SplitMode != PaneSplit::None && window.Docs.Pane2Buffer;
  if (!DesignerPanelsFollowFront(window)) LayoutMainWindow(window);
  FocusActiveView(window);
  MoveToRecentFront(window, GetActiveBuffer(window));
  UpdateWindowTitle(window);
  UpdateMainWindow(window);
}

void OnSplitBarMoved(VX_WIDGET* splitter, int32_t position, int32_t /*phase*/) {
  MainWindow* w = WindowOfWidget(splitter);
  if (!w) return;
  VX_WIDGET* client = ClientOf(*w);
  if (!client) return;
  const int32_t B = ScaleUnits(*w, kSplitBarThickness);
  const double p = position;
  if (w->Docs.SplitMode == PaneSplit::LeftRight) {
    int32_t W = client->width;
    const int32_t E = ComputeExplorerWidth(*w);
    // The explorer and its own bar take their share first. With a width of 1210, an explorer of
    // 200 on the left and bars of 5, W is 1005 and the offset 205; a bar at 455 gives (455 - 205)
    // / 1000 = 0.25.
    if (E > 0) W = std::max(0, W - E - B);
    if (W > B) {
      const int32_t offset = E > 0 && !w->Config.Settings.explorer_side ? E + B : 0;
      w->Docs.SplitRatio = (p - offset) / static_cast<double>(W - B);
    }
  } else if (w->Docs.SplitMode == PaneSplit::TopBottom) {
    const int32_t S = StatusBarHeight(*w);
    const int32_t M = MenuBarHeight(*w);
    const int32_t T = IsStartPageShowing(*w) ? 0 : TabStripHeight(*w);
    int32_t F = S;
    if (w->FindBarWidget && w->FindBarWidget->visible) F += w->FindBarWidget->height;
    // A is the height left for both panes and the bar, with one status bar and any visible find
    // bar already taken off. The second S belongs above the split bar. With height 700, M 20, T
    // 25, S 20, B 5 and no find bar or output, A is 635, and a bar at 370 gives 305 / 610 = 0.5.
    const int32_t A = client->height - M - T - F - ComputeOutputHeight(*w);
    if (A - (S + B) > 0) w->Docs.SplitRatio = (p - S - M - T) / static_cast<double>(A - S - B);
  }
  // A drag beyond either end would give a ratio outside 0 to 1, and with it a pane of negative
  // size. When the window is too small for the sums above, the old ratio stays.
  w->Docs.SplitRatio = std::clamp(w->Docs.SplitRatio, 0.0, 1.0);
  LayoutMainWindow(*w);
}

OpenFileHooks& BufferOpenHooks() {
  // One set for the whole process, made at the first call and shared by every window; each pointer
  // is null until set, so callers test it before use.
  static OpenFileHooks hooks;
  return hooks;
}

bool OpenProjectFile(MainWindow& window, const std::string& projectFile) {
  // With no OpenProject hook set this is false, and OpenFile then gives up without showing the
  // project file.
  return BufferOpenHooks().OpenProject && BufferOpenHooks().OpenProject(window, projectFile);
}

}  // namespace vx
