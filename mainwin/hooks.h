// The window's three replaceable hooks and their defaults: the question box,
// the file dialog with the IDE's filters and the detached process start; and
// the short texts that new files begin with. IDE code never opens a box or
// a dialog, or starts a user's program, other than through these hooks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mainwin/main_window.h"

struct TTF_Font;
struct VX_WIDGET;
struct VX_FORM;

namespace vx {

// A message window over the parent's window with the buttons of the set, not
// yet shown; null when it cannot be made.
VX_WIDGET* CreateMessageBox(VX_WIDGET* parent, const std::u16string& text, int32_t buttons, TTF_Font* iconFont);
// Runs the box modally; the pressed button's id (0 when no box could be shown).
int32_t DefaultAsk(VX_FORM* form, const std::u16string& text, int32_t buttons);
// The filter text of a file-dialog kind.
std::u16string FileDialogFilter(int32_t kind);
// The same for a dialog that proposes `initialPath`: a save dialog for a
// form or a report offers that kind of file instead of the sources.
std::u16string FileDialogFilter(int32_t kind, std::u16string_view initialPath);
// The chosen path, several joined by line feeds, or "".
std::u16string ShowFileDialog(VX_FORM* form, int32_t kind, const std::u16string& initialPath);
std::u16string DefaultFileDialog(VX_FORM* form, int32_t kind, const std::u16string& initialPath);
// Starts the program detached; true when it started.
bool DefaultSpawn(const std::vector<std::u16string>& arguments, const std::u16string& workingDir,
                  const std::vector<std::u16string>& environment);
// "NAME=value" entries as (name, value) pairs; entries without "=" or
// beginning with it are skipped.
std::vector<std::pair<std::u16string, std::u16string>> SplitEnvironment(const std::vector<std::u16string>& entries);
// The text a new file of a kind starts with: 1 console program, 2 module,
// 3 header, 4 the main file of a library project, anything else empty.
std::u16string NewFileTemplate(int32_t kind);

// Fills each hook that is still empty with its default.
void FillDefaultHooks(MainWindow& window);
// Convenience wrappers that call the window's hooks with its main form.
int32_t Ask(MainWindow& window, const std::u16string& text, int32_t buttons);
std::u16string AskFileDialog(MainWindow& window, int32_t kind, const std::u16string& initialPath);
bool Spawn(MainWindow& window, const std::vector<std::u16string>& arguments, const std::u16string& workingDir,
           const std::vector<std::u16string>& environment);
// Whether the window's spawn hook is still DefaultSpawn: the window may then
// start a program in a way of its own (a GUI program with its output read),
// which a replaced hook (a recorder) is not bypassed for.
bool HasDefaultSpawnHook(const MainWindow& window);

}  // namespace vx
