/*
 * Keeps the one shared table in a function-local static, so it exists from first use, and tests
 * each pointer before calling it.
 */
#include "mainwin/command_calls.h"

namespace vx {

CommandLayerCalls& CommandCalls() {
  static CommandLayerCalls calls;
  return calls;
}

bool CallCommand(MainWindow& window, int32_t id) { return CommandCalls().Run && CommandCalls().Run(window, id); }

bool CallIsCommandEnabled(const MainWindow& window, int32_t id) {
  return CommandCalls().IsEnabled && CommandCalls().IsEnabled(window, id);
}

}  // namespace vx
