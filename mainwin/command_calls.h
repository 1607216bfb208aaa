// The procedures of the command layer (the dispatcher and the menus) that
// the layers below it call: a debugger button, the form designer's context
// menu and the report menu's other rows run a command or ask whether it is
// enabled now, and new texts or shortcuts rebuild the menus. The window's
// construction puts the procedures here before anything runs; none at
// first, and a call then does nothing (false for a question).
#pragma once

#include <cstdint>

namespace vx {

struct MainWindow;

struct CommandLayerCalls {
  bool (*Run)(MainWindow& window, int32_t id) = nullptr;
  bool (*IsEnabled)(const MainWindow& window, int32_t id) = nullptr;
  // The menu bar generated again (captions, shortcut texts).
  void (*RebuildMenuBar)(MainWindow& window) = nullptr;
  // The four context menus' rows translated again.
  void (*RelabelContextMenus)(MainWindow& window) = nullptr;
};
CommandLayerCalls& CommandCalls();

// Through CommandCalls: false when the layer is not there.
bool CallCommand(MainWindow& window, int32_t id);
bool CallIsCommandEnabled(const MainWindow& window, int32_t id);

}  // namespace vx
