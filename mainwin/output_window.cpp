/*
 * Moves the output pane between the main form and a floating window by reparenting the same widget
 * tree. OutputShown and OutputFloating record the wanted state, while OutputFloatWindow holds the
 * actual window, which can be missing while a floating pane is hidden. Closing the floating window
 * docks the pane through a posted toggle, so the form is not destroyed inside its own close
 * callback. CycleFocus steps the keyboard between the code, the designer and this pane.
 */
#include "mainwin/output_window.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>

#include "core/i18n/i18n.h"
#include "mainwin/buffers.h"
#include "mainwin/designer_codehalf.h"
#include "mainwin/layout.h"
#include "mainwin/main_window.h"
#include "mainwin/session.h"
#include "panels/output_pane.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"

namespace vx {
namespace {

VX_WIDGET* PaneRoot(const MainWindow& w) { return w.OutputPane ? w.OutputPane->Node : nullptr; }

VX_HOST* FloatHost(const MainWindow& w) {
  return w.Panes.OutputFloatWindow ? vxForm_Host(w.Panes.OutputFloatWindow) : nullptr;
}

bool PaneInFloatWindow(const MainWindow& w) {
  VX_WIDGET* root = PaneRoot(w);
  VX_HOST* host = FloatHost(w);
  return root && host && root->host == host;
}

void FillFloatWindow(MainWindow& w) {
  // Position 0, 0 is meant for the floating window's client area, so nothing is done while the
  // pane sits elsewhere.
  if (!PaneInFloatWindow(w)) return;
  VX_WIDGET* client = vxForm_Widget(w.Panes.OutputFloatWindow);
  vxWidget_SetBounds(PaneRoot(w), 0, 0, client->width, client->height);
}

bool OnOutputWindowClose(VX_FORM* form) {
  // A quit asks every window; the main window's own question decides it,
  // and a quit the user cancels leaves the pane floating as it was.
  if (vxHost_QuitAsking()) return false;
  // The pane is never lost with the window: it docks instead, from the event loop.
  if (MainWindow* w = static_cast<MainWindow*>(form->Tag)) ToggleOutputFloatLater(*w);
  return false;
}

void OnOutputWindowResized(VX_FORM* form, int32_t, int32_t) {
  if (MainWindow* w = static_cast<MainWindow*>(form->Tag))
    if (w->Panes.OutputFloatWindow == form) FillFloatWindow(*w);
}

// The window goes with its owner, the main form, before the pane could dock.
void OnOutputWindowDestroyed(VX_FORM* form) {
  // DockOutputPane nulls the pointer before destroying the form, so this test succeeds only when
  // the window goes some other way.
  if (MainWindow* w = static_cast<MainWindow*>(form->Tag))
    if (w->Panes.OutputFloatWindow == form) w->Panes.OutputFloatWindow = nullptr;
  ClearMainWindowForm(form);
}

void FocusPaneTab(MainWindow& w) {
  if (VX_HOST* host = FloatHost(w))
    if (host->window) SDL_RaiseWindow(host->window);
  if (w.OutputPane) FocusOutputTab(w.OutputPane.get());
}

}  // namespace

bool IsOutputPaneFocused(const MainWindow& w) {
  VX_WIDGET* root = PaneRoot(w);
  if (!w.Panes.OutputShown || !root || !root->host) return false;
  // vxHost_Focus answers for one host, so with a second window the SDL keyboard focus has to agree
  // as well.
  if (w.Panes.OutputFloatWindow) {
    SDL_Window* focused = SDL_GetKeyboardFocus();
    if (!focused || focused != root->host->window) return false;
  }
  VX_WIDGET* focus = vxHost_Focus(root->host);
  return focus && (focus == root || vxWidget_Contains(root, focus));
}

void ShowOutputPane(MainWindow& w, bool show) {
  if (w.Panes.OutputShown == show) return;
  w.Panes.OutputShown = show;
  if (w.Panes.OutputFloating && show) {
    OpenOutputWindow(w);
    LayoutMainWindow(w);
  } else if (w.Panes.OutputFloating) {
    if (VX_HOST* host = FloatHost(w)) {
      StoreOutputFloatGeometry(w);
      // The window is hidden, not destroyed, so OpenOutputWindow can show it again with the pane
      // still inside.
      vxHost_Hide(host);
    }
    LayoutMainWindow(w);
    FocusActiveView(w);
  } else {
    LayoutMainWindow(w);
    if (!show) FocusActiveView(w);
  }
}

void OpenOutputWindow(MainWindow& w) {
  if (!w.MainForm || !PaneRoot(w)) return;
  if (!w.Panes.OutputFloatWindow) {
    VX_WIDGET* client = vxForm_Widget(w.MainForm);
    const int32_t explorer = ComputeExplorerWidth(w);
    const int32_t pixels = std::max(0, client->width - (explorer > 0 ? explorer + ScaleUnits(w, 5) : 0));
    const double scale = vxForm_Host(w.MainForm)->scale;
    // Pixels are divided by the scale because the form receives the scale separately: 1500 pixels
    // at 1.5 give 1000, while 300 pixels give 200, raised to the minimum of 300.
    const int32_t width = std::max(300, static_cast<int32_t>(std::lround(pixels / (scale > 0 ? scale : 1.0))));
    VX_FORM* form = vxForm_Create(Translate(u"commands.OutputPane", u"Output"), width, w.Panes.OutputPaneHeight,
                                  w.MainForm, static_cast<float>(scale));
    if (!form) {
      // Without a window the pane falls back to docked, and FloatOutputPane then passes this
      // corrected flag on.
      w.Panes.OutputFloating = false;
      SetOutputPaneFloating(w.OutputPane.get(), false);
      return;
    }
    w.Panes.OutputFloatWindow = form;
    // Keys pressed in the floating window reach the main window's key handling.
    SetMainWindowForm(w, form);
    if (VX_HOST* host = vxForm_Host(form)) host->onKey = vxForm_Host(w.MainForm)->onKey;
    vxForm_OnClose(form, OnOutputWindowClose);
    vxForm_OnResize(form, OnOutputWindowResized);
    vxForm_OnDestroy(form, OnOutputWindowDestroyed);
    const Rect4& g = w.Panes.OutputFloatGeometry;
    // A stored width of 0 keeps the size computed above. Otherwise the stored size is restored,
    // and the position only if it falls on some display.
    if (VX_HOST* host = vxForm_Host(form); host && host->window && g.Width > 0) {
      SDL_SetWindowSize(host->window, g.Width, g.Height);
      if (IsOnSomeDisplay(g.X, g.Y, g.Width)) SDL_SetWindowPosition(host->window, g.X, g.Y);
    }
  }
  if (!PaneInFloatWindow(w)) {
    vxWidget_SetParent(PaneRoot(w), vxForm_Widget(w.Panes.OutputFloatWindow));
    ApplyOutputPaneFonts(w.OutputPane.get());
  }
  vxWidget_SetEnabled(PaneRoot(w), true);
  vxWidget_SetVisible(PaneRoot(w), true);
  // A window shown takes the keys on most desktops, and what the user typed
  // next went into the output; they stay where they were, as with the pane
  // docked. FloatOutputPane hands them to the pane when they were in it.
  SDL_Window* keys = SDL_GetKeyboardFocus();
  vxForm_Show(w.Panes.OutputFloatWindow);
  if (VX_HOST* host = FloatHost(w); keys && host && keys != host->window) SDL_RaiseWindow(keys);
  FillFloatWindow(w);
}

void DockOutputPane(MainWindow& w) {
  VX_FORM* form = w.Panes.OutputFloatWindow;
  if (!form) return;
  StoreOutputFloatGeometry(w);
  // Clearing the pointer first makes this form's resize and destroy callbacks leave the pane state
  // alone. The pane itself is moved out before the form is destroyed.
  w.Panes.OutputFloatWindow = nullptr;
  if (w.MainForm && PaneRoot(w)) {
    vxWidget_SetParent(PaneRoot(w), vxForm_Widget(w.MainForm));
    if (w.Panes.OutputSplitter) vxWidget_PlaceAfter(PaneRoot(w), w.Panes.OutputSplitter);
    ApplyOutputPaneFonts(w.OutputPane.get());
  }
  vxForm_Destroy(form);
}

void FloatOutputPane(MainWindow& w, bool floating) {
  if (!w.MainForm) return;
  // Read before the pane changes windows, since the test depends on where the pane is now.
  const bool focused = IsOutputPaneFocused(w);
  if (floating) {
    w.Panes.OutputFloating = true;
    // A hidden pane just records the mode; ShowOutputPane opens the window later.
    if (w.Panes.OutputShown) OpenOutputWindow(w);
  } else {
    DockOutputPane(w);
    w.Panes.OutputFloating = false;
  }
  if (w.OutputPane) SetOutputPaneFloating(w.OutputPane.get(), w.Panes.OutputFloating);
  LayoutMainWindow(w);
  if (focused && w.Panes.OutputShown) FocusPaneTab(w);
}

void ToggleOutputFloatLater(MainWindow& w) {
  vxApp_Post(
      [](void* data) {
        auto* window = static_cast<MainWindow*>(data);
        // The mode is read when the call runs, not when it is posted, so two queued requests
        // cancel out. The window object must outlive the posted call.
        if (window->MainForm) FloatOutputPane(*window, !window->Panes.OutputFloating);
      },
      &w);
}

namespace {
bool ExplorerHasFocus(const MainWindow& w) {
  VX_WIDGET* root = w.ExplorerWidget;
  if (!root || !root->host) return false;
  VX_WIDGET* focus = vxHost_Focus(root->host);
  return focus && (focus == root || vxWidget_Contains(root, focus));
}
}  // namespace

// In a split without a form, the keys go from the first pane to the second, then to the output if
// shown, then back to the first. A buffer with a form companion toggles instead, unless the
// explorer or the output has the focus.
void CycleFocus(MainWindow& w) {
  if (IsOutputPaneFocused(w)) {
    FocusPane(w, false);
  } else if (!ExplorerHasFocus(w) && HasFormCompanion(w, GetActiveBuffer(w))) {
    // A form's designer and its code take turns.
    ToggleFormCode(w);
  } else if (IsSplit(w) && w.Docs.Pane2Buffer && !w.Docs.SecondPaneFocused) {
    FocusPane(w, true);
  } else if (w.Panes.OutputShown && w.OutputPane) {
    FocusPaneTab(w);
  } else {
    FocusPane(w, false);
  }
}

}  // namespace vx
