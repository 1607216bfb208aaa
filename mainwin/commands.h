// The one place where a command id becomes an action: RunCommand, the
// enabled and applicable rules the menus and the key hook share with it, and
// the first refusal a focused designer gets. Handlers live with the parts
// that own them; each row of the route table only calls one. The same table
// tells which ids are implemented, so a command without a handler shows.
#pragma once

#include <cstdint>
#include <span>

#include "core/commands/commands.h"
#include "mainwin/main_window.h"
#include "mainwin/window_state.h"

struct CodeView;
struct VX_WIDGET;

namespace vx {

// What a handler works on: the active buffer and its editor (either may be
// null) as they are when the command runs.
struct CommandCall {
  MainWindow& window;
  EditBuffer* buffer;
  CodeView* editor;
  int32_t id;
};
using CommandHandler = void (*)(const CommandCall& call);
// One row of the dispatch table.
struct CommandRoute {
  int32_t id;
  CommandHandler run;
  bool mayCloseWindow = false;  // nothing of the window is touched after it ran
};

// The main window's routes, one per command id, in id order.
std::span<const CommandRoute> CommandRoutes();
// The row of `id` when it has a handler, else null.
const CommandRoute* FindCommandRoute(std::span<const CommandRoute> routes, int32_t id);
// Whether the catalogue defines `id` and the routes hold a handler for it.
bool IsCommandImplementedBy(const CommandCatalogue& catalogue, std::span<const CommandRoute> routes, int32_t id);

// True when the command ran or a designer took it; false for an id outside
// the catalogue (with a status message) or a command not enabled now.
bool RunCommand(MainWindow& window, int32_t id);
bool IsCommandEnabled(const MainWindow& window, int32_t id);
// Whether the command concerns the kind of document that has the focus.
bool IsCommandApplicable(const MainWindow& window, int32_t id);
// Offers the command to a focused form or report designer; true when taken.
bool RunDesignerCommand(MainWindow& window, int32_t id);
bool IsValidCommandId(int64_t id);
// Whether the id is a command this window's catalogue defines and the
// dispatcher has a handler for, which every id of 1 to 128 is; the
// configuration self-test counts the ones that fail.
bool IsCommandImplemented(const MainWindow& window, int32_t id);
// The translated caption of a command ("commands.<Name>", English fallback).
std::u16string CommandCaption(const MainWindow& window, int32_t id);

// Closes the find bar (its close action) and lays the window out again.
void RunFindBarClose(MainWindow& window);
// The status bar's Project cell: project options, or a new project without one.
void RunProjectOptionsCommand(MainWindow& window);
// A click on a cell of a status bar: the command or picker of the cell, once
// the bar's pane has the focus.
void OnStatusBarClick(VX_WIDGET* bar, int32_t cell, int32_t clicks);

}  // namespace vx
