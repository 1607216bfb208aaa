// The design surface of a form buffer as the main window holds it: the hooks
// through which the surface reaches the window's designer commands, the
// form's text kept in the buffer (so saving, undo and redo work on the file's
// text), the Edit and Format commands routed to the surface, its context
// menu, and the Test Form window.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct DesignSurface;

namespace vx {

struct MainWindow;
struct EditBuffer;
struct FormDoc;

// The form the buffer's design surface shows; none without a surface.
const FormDoc* SurfaceFormDoc(EditBuffer& buffer);
// Hands the changed form to the buffer's surface: "" or the problem it refuses it for.
std::u16string ApplySurfaceForm(MainWindow& window, EditBuffer& buffer, const FormDoc& changed, bool rebuild);
// The open buffer whose designer is the surface; none.
EditBuffer* BufferOfSurface(MainWindow& window, const DesignSurface* surface);

// Gives a buffer's new surface the window's hooks, the project's theme and
// folder, and the preview theme.
void InstallSurfaceHooks(MainWindow& window, EditBuffer& buffer);

// The project's theme file, "" without a project.
std::u16string ProjectThemePath(const MainWindow& window);
// Every open form designer (and the Test Form window) previews the
// project's theme file afresh, as it now is on disk.
void RefreshThemeOfSurfaces(MainWindow& window);

// What is typed in a form property row and not committed yet is applied to
// its form, as leaving the row would.
void CommitFormPropertyTyping(MainWindow& window);

// Edit and Format commands for the focused form designer: true when the
// designer took the command.
bool RunFormDesignerCommand(MainWindow& window, EditBuffer& buffer, int32_t id);
// The report canvas of a report's buffer: its edits become the buffer's text
// in one undo step, and its context menu is the window's report menu.
void InstallReportHooks(MainWindow& window, EditBuffer& buffer);
// A choice of the designer's context menu.
void RunFormMenuCommand(MainWindow& window, int32_t id);

// Asks whether the dragged control (or `count` controls) becomes a child of
// the container (on the page, when named).
bool ConfirmReparent(MainWindow& window, std::u16string_view control, int32_t count, std::u16string_view container,
                     std::u16string_view page);

// Runs the focused form in a window of its own with live controls; replaces
// an open one. Escape closes it.
void RunTestForm(MainWindow& window);

}  // namespace vx
