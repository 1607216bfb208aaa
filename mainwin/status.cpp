#include "mainwin/status.h"

#include <algorithm>

#include "base/text.h"
#include "core/i18n/i18n.h"
#include "core/docio/docio.h"
#include "core/keybind/keybind.h"
#include "core/project/project.h"
#include "documents/documents.h"
#include "mainwin/window_state.h"
#include "mainwin/layout.h"
#include "panels/explorer.h"
#include "panels/find_bar.h"
#include "platform/platform.h"
#include "platform/version.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxStatusBar/vxStatusBar.h"
#include "vxControls/vxTabBar/vxTabBar.h"
#include "vxControls/vxToolbar/vxToolbar.h"

namespace vx {

namespace {

std::u16string Num(int64_t n) { return Utf16FromUtf8(std::to_string(n)); }

EditBuffer* BarBuffer(const MainWindow& w, bool secondBar) { return secondBar ? w.Docs.Pane2Buffer : w.Docs.Pane1Buffer; }

// A project without a stored build shows the name it builds with.
std::u16string BuildName(const MainWindow& w) { return w.ProjectOpen ? ProjectBuildName(w) : w.CurrentBuild; }

// The buffer's name with its marks: read-only where the user may not write
// its file (keys typed into it change nothing), " *" when modified.
std::u16string MarkedName(EditBuffer& b) {
  std::u16string name = GetBufferName(b);
  if (b.Unwritable) name += u" " + Translate(u"status.read_only", u"(read-only)");
  if (IsBufferModified(b)) name += u" *";
  return name;
}

std::u16string OnStatusBarTooltip(VX_WIDGET* bar, int32_t cell) {
  MainWindow* w = WindowOfWidget(bar);
  if (!w) return u"";
  return GetStatusTooltip(*w, cell, bar == w->StatusBar2);
}


}  // namespace

std::u16string LineEndingName(int64_t mode) {
  switch (mode) {
    case 0: return u"CRLF";
    case 1: return u"CR";
    default: return u"LF";
  }
}

VX_WIDGET* CreateStatusBar(VX_WIDGET* parent, int32_t id, StatusClickProc onClick) {
  VX_WIDGET* bar = vxStatusBar_Create(parent, id);
  if (!bar) return nullptr;
  for (int32_t i = 0; i < kStatusCellCount; ++i) vxStatusBar_AddPanel(bar, u"", static_cast<uint64_t>(i));
  vxStatusBar_SetExpandPanel(bar, kCellMessage);
  vxStatusBar_SetClickCallback(bar, onClick);
  vxStatusBar_SetTooltipCallback(bar, OnStatusBarTooltip);
  return bar;
}

void UpdateStatusBar(MainWindow& window, VX_WIDGET* bar, EditBuffer* buffer, bool showsMessage) {
  if (!bar || !buffer) return;
  const bool startBuffer = buffer == window.Docs.BlankStartBuffer;
  std::u16string name = MarkedName(*buffer);
  const size_t open = window.Docs.Buffers.size();
  if (open > 1)
    name += u" " + FormatText(Translate(u"status.more", u"(+{} more)"), {Num(static_cast<int64_t>(open - 1))});
  vxStatusBar_SetPanelText(bar, kCellName, name);
  vxStatusBar_SetPanelText(bar, kCellMessage, showsMessage ? window.StatusMessage : u"");
  vxStatusBar_SetPanelText(bar, kCellPosition,
                           FormatText(Translate(u"status.position", u"Ln {0}, Col {1}"),
                                      {Num(CodeView_GetCaretLine(&buffer->View)),
                                       Num(CodeView_GetCaretColumn(&buffer->View))}));
  vxStatusBar_SetPanelText(bar, kCellProject, Translate(u"status.project", u"Project"));
  vxStatusBar_SetPanelText(bar, kCellSettings, Translate(u"status.settings", u"Settings"));
  vxStatusBar_SetPanelText(bar, kCellKeys, Translate(u"status.keys", u"Keys"));
  vxStatusBar_SetPanelText(bar, kCellBuild, BuildName(window));
  vxStatusBar_SetPanelText(bar, kCellEncoding, EncodingName(buffer->Encoding));
  vxStatusBar_SetPanelText(bar, kCellLineEnds,
                           LineEndingName(buffer->View.Editor ? CodeView_GetEOLMode(&buffer->View) : buffer->LineEnding));
  if (startBuffer) {
    for (int32_t cell : {kCellName, kCellPosition, kCellEncoding, kCellLineEnds}) vxStatusBar_SetPanelText(bar, cell, u"");
  }
  // A designer shows its surface, not the text: there is no caret to place.
  if (buffer->FormDesigner || buffer->ReportDesigner) vxStatusBar_SetPanelText(bar, kCellPosition, u"");
  FitStatusBarCells(window, bar);
}

namespace {

// Whether the bar is the one that shows the status message: the focused
// pane's in split view, else the first.
bool ShowsStatusMessage(const MainWindow& window, const VX_WIDGET* bar) {
  const bool split = window.Docs.SplitMode != PaneSplit::None && window.Docs.Pane2Buffer;
  return bar == (split && window.Docs.SecondPaneFocused ? window.StatusBar2 : window.StatusBar1);
}

// The first `n` units of the text and an ellipsis; a pair of surrogates is
// never cut in two.
std::u16string CutShort(const std::u16string& text, size_t n) {
  if (n > 0 && n < text.size() && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) --n;
  return text.substr(0, n) + u"\u2026";
}

}  // namespace

void FitStatusBarCells(MainWindow& window, VX_WIDGET* bar) {
  if (!bar || bar->width <= 0) return;
  // The cells the settings show, then, while the last cell would run off a
  // narrow bar (each pane's own in split view), the buttons go, Keys first,
  // then the build's name (F7 still picks it): the file's name, position,
  // encoding and line ends stay.
  const Settings& s = window.Config.Settings;
  const std::pair<int32_t, bool> optional[] = {{kCellKeys, s.show_keys},
                                               {kCellSettings, s.show_settings},
                                               {kCellProject, s.show_project},
                                               {kCellBuild, true}};
  for (const auto& [cell, shown] : optional)
    if (vxStatusBar_GetPanelVisible(bar, cell) != shown) vxStatusBar_SetPanelVisible(bar, cell, shown);
  auto fits = [bar] {
    VXRECT last{};
    return !vxStatusBar_GetPanelRect(bar, kCellLineEnds, &last) || last.right <= bar->width;
  };
  // The message takes the width the other cells leave: a long one is cut
  // short rather than pushing the Project, Settings and Keys buttons off.
  const std::u16string message = ShowsStatusMessage(window, bar) ? window.StatusMessage : u"";
  vxStatusBar_SetPanelText(bar, kCellMessage, u"");
  for (const auto& [cell, shown] : optional) {
    if (fits()) break;
    if (shown) vxStatusBar_SetPanelVisible(bar, cell, false);
  }
  vxStatusBar_SetPanelText(bar, kCellMessage, message);
  if (message.empty() || fits()) return;
  size_t lo = 0, hi = message.size() - 1;  // the longest start that fits with its ellipsis
  while (lo < hi) {
    const size_t mid = (lo + hi + 1) / 2;
    vxStatusBar_SetPanelText(bar, kCellMessage, CutShort(message, mid));
    if (fits()) lo = mid;
    else hi = mid - 1;
  }
  vxStatusBar_SetPanelText(bar, kCellMessage, CutShort(message, lo));
}

void UpdateMainWindow(MainWindow& window) {
  if (!window.StatusBar1) return;
  RefreshFocusedPane(window);
  if (!window.Docs.Pane1Buffer) return;
  if (window.Docs.SplitMode != PaneSplit::None && window.Docs.Pane2Buffer) {
    UpdateStatusBar(window, window.StatusBar1, window.Docs.Pane1Buffer, !window.Docs.SecondPaneFocused);
    UpdateStatusBar(window, window.StatusBar2, window.Docs.Pane2Buffer, window.Docs.SecondPaneFocused);
  } else {
    UpdateStatusBar(window, window.StatusBar1, window.Docs.Pane1Buffer, true);
  }
  UpdateWindowTitle(window);
  SyncTabStrip(window);
  UpdateExplorer(window);
  if (EditorInFrontHook()) EditorInFrontHook()(window);
}

EditorInFrontProc& EditorInFrontHook() {
  static EditorInFrontProc hook = nullptr;
  return hook;
}

std::u16string ComputeWindowTitle(const MainWindow& window) {
  std::u16string text;
  EditBuffer* b = GetActiveBuffer(window);
  if (b && b != window.Docs.BlankStartBuffer) {
    text = b->Path.empty() ? GetBufferName(*b) : b->Path;
    if (window.ProjectOpen && !window.CurrentProject.path.empty()) {
      const std::string& file = window.CurrentProject.path;
      const size_t slash = file.find_last_of('/');
      const std::string fileName = slash == std::string::npos ? file : file.substr(slash + 1);
      // The system's own separator, as in every other path the title shows.
      const std::u16string separator = IsPosixPlatform() ? u"/" : u"\\";
      text += u" [" + Utf16FromUtf8(ProjectFolderName(file)) + separator + Utf16FromUtf8(fileName) + u"]";
    }
  }
  return WindowTitle(text);
}

void UpdateWindowTitle(MainWindow& window) {
  if (!window.MainForm) return;
  const std::u16string title = ComputeWindowTitle(window);
  if (title == window.LastWindowTitle) return;
  window.LastWindowTitle = title;
  VX_HOST* host = vxForm_Host(window.MainForm);
  if (!host) return;
  vxHost_SetTitle(host, title);
}

void SetStatusMessage(MainWindow& window, const std::u16string& text) {
  window.StatusMessage = text;
  UpdateMainWindow(window);
}

void SetStickyStatusMessage(MainWindow& window, const std::u16string& text) {
  window.StickyStatusMessage = text;
  window.StatusMessage = text;
  UpdateMainWindow(window);
}

std::u16string GetStatusText(const MainWindow& window, int32_t cell) {
  if (!window.StatusBar1) return u"";
  return vxStatusBar_GetPanelText(window.StatusBar1, cell);
}

std::u16string GetStatusTooltip(const MainWindow& window, int32_t cell, bool secondBar) {
  switch (cell) {
    case kCellName: {
      EditBuffer* b = BarBuffer(window, secondBar);
      if (!b || b == window.Docs.BlankStartBuffer) return u"";
      return b->Path.empty() ? GetBufferName(*b) : b->Path;
    }
    case kCellProject:
      if (window.ProjectOpen)
        return FormatText(Translate(u"status.project_tip",
                                    u"{}: a click opens the Project dialog -- its programs, builds and [run]"),
                          {Utf16FromUtf8(window.CurrentProject.path)});
      return Translate(u"status.no_project", u"no project: a click makes one");
    case kCellSettings: return GetShortcutText(window, kCmdSettings);
    case kCellKeys: return GetShortcutText(window, kCmdKeyboardShortcuts);
    default: return u"";
  }
}

namespace {

// The arrows' enabled states for the strip as it now stands.
void PlaceTabStripArrows(MainWindow& window) {
  VX_WIDGET* arrows = window.TabScrollButtons;
  if (!arrows || !window.TabStrip) return;
  vxToolbar_EnableButton(arrows, 0, vxTabBar_CanScroll(window.TabStrip, -1));
  vxToolbar_EnableButton(arrows, 1, vxTabBar_CanScroll(window.TabStrip, 1));
}

}  // namespace

void SyncTabStrip(MainWindow& window) {
  VX_WIDGET* strip = window.TabStrip;
  if (!strip || !window.Config.Settings.tab_strip || IsStartPageShowing(window) || ScaleUnits(window, 28) == 0) return;
  bool changed = false;
  const int32_t count = static_cast<int32_t>(window.Docs.Buffers.size());
  bool rebuild = vxTabBar_GetCount(strip) != count;
  for (int32_t i = 0; !rebuild && i < count; ++i)
    rebuild = vxTabBar_GetTabData(strip, i) != reinterpret_cast<uint64_t>(window.Docs.Buffers[i]);
  // A rebuild keeps the strip scrolled where it was while the selected tab
  // stays the same: after a tab is closed, the pointer rests on the tab that
  // followed it, not on one the strip jumped back to.
  const int32_t wasFirst = rebuild ? vxTabBar_GetFirstVisible(strip) : 0;
  const uint64_t wasSelected = rebuild ? vxTabBar_GetTabData(strip, vxTabBar_GetCurSel(strip)) : 0;
  if (rebuild) {
    vxTabBar_Clear(strip);
    for (EditBuffer* b : window.Docs.Buffers) vxTabBar_AddTab(strip, MarkedName(*b), reinterpret_cast<uint64_t>(b));
    changed = true;
  } else {
    for (int32_t i = 0; i < count; ++i) {
      const std::u16string text = MarkedName(*window.Docs.Buffers[i]);
      if (vxTabBar_GetTabText(strip, i) != text) {
        vxTabBar_SetTabText(strip, i, text);
        changed = true;
      }
    }
  }
  EditBuffer* active = GetActiveBuffer(window);
  int32_t selected = -1;
  for (int32_t i = 0; i < count; ++i)
    if (window.Docs.Buffers[i] == active) selected = i;
  if (vxTabBar_GetCurSel(strip) != selected) {
    vxTabBar_SetCurSel(strip, selected);
    changed = true;
  }
  const bool keepScroll = rebuild && wasSelected != 0 && wasSelected == reinterpret_cast<uint64_t>(active);
  if (keepScroll) vxTabBar_SetFirstVisible(strip, wasFirst);
  if (changed) {
    PlaceTabStrip(window);
    // The tab bar brought the selection into view at the width it had
    // before the scroll arrows took their place; asked again at the final
    // width, the active tab and its close button never sit under the arrows.
    if (!keepScroll && selected >= 0 && window.TabScrollButtons && window.TabScrollButtons->visible) {
      vxTabBar_SetCurSel(strip, selected);
      PlaceTabStripArrows(window);
    }
  }
}

void PlaceTabStrip(MainWindow& window) {
  VX_WIDGET* strip = window.TabStrip;
  if (!strip) return;
  const int32_t height = TabStripHeight(window);
  const bool visible = height > 0;
  if ((strip->visible != 0) != visible) vxWidget_SetVisible(strip, visible);
  VX_WIDGET* arrows = window.TabScrollButtons;
  if (!visible) {
    if (arrows && arrows->visible) vxWidget_SetVisible(arrows, false);
    return;
  }
  VX_WIDGET* client = vxForm_Widget(window.MainForm);
  const int32_t e = ComputeExplorerWidth(window);
  const int32_t t5 = ScaleUnits(window, 5);
  const int32_t x = e > 0 && !window.Config.Settings.explorer_side ? e + t5 : 0;
  int32_t width = client->width - (e > 0 ? e + t5 : 0);
  if (width < 0) width = 0;
  const int32_t y = MenuBarHeight(window);
  const int32_t wasWidth = strip->width;
  // Where the tabs are scrolled to beside the buttons: asking at the full
  // width below whether they scroll at all lays them out there, which pulls
  // the first tab back as far as the wider row allows; a click on the right
  // button could then never bring the last tab wholly into view.
  const int32_t wasFirst = arrows && arrows->visible ? vxTabBar_GetFirstVisible(strip) : -1;
  vxWidget_SetBounds(strip, x, y, width, height);
  const bool canBack = vxTabBar_CanScroll(strip, -1), canOn = vxTabBar_CanScroll(strip, 1);
  if (arrows) {
    const bool scrolls = canBack || canOn;
    if ((arrows->visible != 0) != scrolls) vxWidget_SetVisible(arrows, scrolls);
    if (scrolls) {
      const int32_t aw = vxToolbar_GetIdealWidth(arrows);
      vxWidget_SetBounds(strip, x, y, std::max(0, width - aw), height);
      vxWidget_SetBounds(arrows, x + std::max(0, width - aw), y, aw, height);
      if (wasFirst >= 0) vxTabBar_SetFirstVisible(strip, wasFirst);
      PlaceTabStripArrows(window);
    }
  }
  // A narrower window must not push the tab of the document in use out of
  // sight; a strip the user scrolled himself stays as it is until then.
  const int32_t selected = vxTabBar_GetCurSel(strip);
  VXRECT tab{};
  if (strip->width != wasWidth && strip->width > 0 && selected >= 0 && vxTabBar_GetTabRect(strip, selected, &tab) &&
      (tab.right <= tab.left || tab.left < 0 || tab.right > strip->width)) {
    vxTabBar_SetCurSel(strip, selected);
    PlaceTabStripArrows(window);
  }
}

void ScrollTabStrip(MainWindow& window, int32_t direction) {
  if (!window.TabStrip) return;
  vxTabBar_Scroll(window.TabStrip, direction < 0 ? -1 : 1);
  PlaceTabStrip(window);
}

void ReorderBuffersFromTabs(MainWindow& window) {
  if (!window.TabStrip) return;
  const int32_t count = vxTabBar_GetCount(window.TabStrip);
  if (count != static_cast<int32_t>(window.Docs.Buffers.size())) return;
  std::vector<EditBuffer*> order;
  for (int32_t i = 0; i < count; ++i) {
    auto* b = reinterpret_cast<EditBuffer*>(vxTabBar_GetTabData(window.TabStrip, i));
    if (std::find(window.Docs.Buffers.begin(), window.Docs.Buffers.end(), b) == window.Docs.Buffers.end()) return;
    order.push_back(b);
  }
  window.Docs.Buffers = order;
}

void UpdateExplorer(MainWindow& window) {
  ExplorerPanel* explorer = window.ExplorerPanel.get();
  if (!explorer) return;
  if (ComputeExplorerWidth(window) == 0) {
    ClearExplorerFolder(explorer);
    return;
  }
  if (window.ProjectOpen) {
    const std::string dir = ProjectDir(window.CurrentProject.path);
    SetExplorerLabel(explorer, Utf16FromUtf8(ProjectFolderName(window.CurrentProject.path)));
    SetExplorerFolder(explorer, Utf16FromUtf8(dir));
    // An untitled tab or the start page in front has no row: none is chosen.
    SelectExplorerPath(explorer, GetActivePath(window));
    return;
  }
  SetExplorerLabel(explorer, u"");
  std::vector<ExplorerEntry> entries;
  for (EditBuffer* b : window.Docs.Buffers) {
    if (!b || b == window.Docs.BlankStartBuffer) continue;
    ExplorerEntry e;
    e.Path = b->Path;
    e.Name = MarkedName(*b);
    e.Buffer = b;
    entries.push_back(std::move(e));
  }
  SetExplorerEntries(explorer, entries, GetActiveBuffer(window));
}

}  // namespace vx
