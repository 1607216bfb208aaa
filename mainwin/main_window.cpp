#include "mainwin/main_window.h"

#include <algorithm>
#include <vector>

#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxKeys/vxKeys.h"

namespace vx {

void InitMainWindowRecord(MainWindow& window) {
  // Assigning a fresh record resets every field to its declared default; the
  // defaults that need code follow.
  window = MainWindow{};
  window.Config.Settings = DefaultSettings();
  InitKeyBindings(window.Config.KeyBindings);
  window.Config.EditorTheme = ::vx::EditorTheme{};
  window.Config.EditorTheme.IsDark = true;  // a dark theme whose colour slots are unset
  InitRecentFiles(window.Docs.RecentFiles, 10);
  window.Docs.SplitRatio = 0.5;
  window.Panes.OutputPaneHeight = 170;
  window.Panes.ExplorerWidth = 220;
  window.Build.CurrentDiagnostic = -1;
  window.Menus.DesignMenuMode = -1;
  window.Intel.History = NavHistory{};
}

void ReleaseWindowBuffers(MainWindow& window) {
  if (window.Docs.ReleaseBuffers) {
    auto release = window.Docs.ReleaseBuffers;
    window.Docs.ReleaseBuffers = nullptr;
    release(&window);
  }
  window.Docs.Buffers.clear();
  window.Docs.RecentOrder.clear();
  window.Docs.Pane1Buffer = window.Docs.Pane2Buffer = window.Docs.BlankStartBuffer = nullptr;
}

void FreeMainWindowRecord(MainWindow& window) {
  ReleaseWindowBuffers(window);
  window.Debug.DebugLineBuffer = nullptr;
  window.Find.BookmarkTargets.clear();
  if (window.KeyMap) {
    vxKeys_MapFree(window.KeyMap);
    window.KeyMap = nullptr;
  }
  // Its editor was a widget of the form and went with it.
  delete window.Find.SearchScratchView;
  window.Find.SearchScratchView = nullptr;
  window.StartPage.reset();
  window.Picker.reset();
  window.FindBar.reset();
  window.OutputPane.reset();
  window.ExplorerPanel.reset();
  window.Build.BuildProcess.reset();
  window.Intel.CodeIntel.reset();
  window.Build.Diagnostics.clear();
  window.Find.SearchHits.clear();
  window.Intel.JumpTargets.clear();
  window.Intel.CodeTips.clear();
  window.Config.Settings = ::vx::Settings{};
  window.Config.KeyBindings = ::vx::KeyBindings{};
}

namespace {

// The forms that are main windows. Dialogs keep their own records in their
// forms' Tag, so a form's Tag is a window record only for these; the
// program-wide event filters see the events of every form.
std::vector<VX_FORM*>& MainWindowForms() {
  static std::vector<VX_FORM*> forms;
  return forms;
}

}  // namespace

void SetMainWindowForm(MainWindow& window, VX_FORM* form) {
  form->Tag = &window;
  MainWindowForms().push_back(form);
}

void ClearMainWindowForm(VX_FORM* form) {
  auto& forms = MainWindowForms();
  forms.erase(std::remove(forms.begin(), forms.end(), form), forms.end());
  form->Tag = nullptr;
}

MainWindow* WindowOfForm(VX_FORM* form) {
  if (!form || form->Destroying) return nullptr;
  const auto& forms = MainWindowForms();
  if (std::find(forms.begin(), forms.end(), form) == forms.end()) return nullptr;
  return static_cast<MainWindow*>(form->Tag);
}

MainWindow* WindowOfHost(VX_HOST* host) { return WindowOfForm(vxForm_FromHost(host)); }

MainWindow* WindowOfWidget(VX_WIDGET* widget) { return WindowOfForm(vxForm_FromWidget(widget)); }

}  // namespace vx
