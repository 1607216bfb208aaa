// The one place where a command id becomes an action: RunCommand, the
// enabled and applicable rules the menus and the key hook share with it, and
// the first refusal a focused designer gets. Handlers live with the parts
// that own them; each case here only calls one.
#pragma once

#include <cstdint>

#include "core/commands/commands.h"
#include "mainwin/main_window.h"

namespace vx {

// True when the command ran or a designer took it; false for an id outside
// the catalogue (with a status message) or a command not enabled now.
bool RunCommand(MainWindow& window, int32_t id);
bool IsCommandEnabled(const MainWindow& window, int32_t id);
// Whether the command concerns the kind of document that has the focus.
bool IsCommandApplicable(const MainWindow& window, int32_t id);
// Offers the command to a focused form or report designer; true when taken.
bool RunDesignerCommand(MainWindow& window, int32_t id);
bool IsValidCommandId(int64_t id);
// Whether the id is a command this window's catalogue defines, which every
// id of 1 to 128 is; the configuration self-test counts the ones that fail.
bool IsCommandImplemented(const MainWindow& window, int32_t id);
// The catalogue's menu of a command (0 File .. 7 Help), -1 for an unknown id.
int64_t CommandMenu(const MainWindow& window, int32_t id);
// The translated caption of a command ("commands.<Name>", English fallback).
std::u16string CommandCaption(const MainWindow& window, int32_t id);

// Closes the find bar (its close action) and lays the window out again.
void RunFindBarClose(MainWindow& window);
// The status bar's Project cell: project options, or a new project without one.
void RunProjectOptionsCommand(MainWindow& window);

}  // namespace vx
