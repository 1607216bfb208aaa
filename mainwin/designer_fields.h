// The record fields a form's controls can bind to, as the form designer's
// field menus offer them: answered from the window's code intelligence.
#pragma once

struct DesignSurface;

namespace vx {

struct MainWindow;

// Gives the surface its field-list hook (the field paths of a record type,
// joined by ",").
void InstallFieldHooks(MainWindow& window, DesignSurface* surface);

}  // namespace vx
