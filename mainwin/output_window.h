// The main window's side of the output pane: showing and hiding it, moving
// it between its docked place above the status bar and a floating window of
// its own (which keeps its last position and size), and the Next Pane walk.
#pragma once

namespace vx {

struct MainWindow;

// Shows or hides the docked output pane and lays the window out again.
void ShowOutputPane(MainWindow& window, bool shown);
void FloatOutputPane(MainWindow& window, bool floating);
// Makes the floating window when there is none, moves the pane into it and shows it.
void OpenOutputWindow(MainWindow& window);
// Moves the pane back into the main form and destroys the floating window.
void DockOutputPane(MainWindow& window);
// The pane is shown and holds the keyboard focus.
bool IsOutputPaneFocused(const MainWindow& window);
// Floats or docks the pane from the event loop, so that no widget of the pane
// moves to another window inside one of its own event handlers.
void ToggleOutputFloatLater(MainWindow& window);
// The Next Pane command.
void CycleFocus(MainWindow& window);

}  // namespace vx
