// The main window's side of the report designer: which commands apply while
// a report is the active buffer and what they do to its canvas, the report
// dialogs the canvas and its context menu ask for, the report test window,
// the generated `<report>.design.vexa` half, new reports through the wizard,
// and the reports a form's ReportViewer can name.
//
// The modal dialogs run here are held in fields of the MainWindow while they
// run (and only then), so that the self-tests can find and operate them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct DesignSurface;
struct ReportSurface;
struct VX_FORM;
struct VX_HOST;
struct VX_MENU;

namespace vx {

struct MainWindow;
struct EditBuffer;

// Rows of the report designer's context menu that are not commands.
enum : int32_t {
  kReportMenuDelete = 9020,
  kReportMenuSources = 9021,
  kReportMenuGroups = 9022,
  kReportMenuPage = 9023,
};

// Whether the command concerns the active buffer's report designer (the
// buffer must have one): the dispatcher asks this for keys and menus.
bool IsReportCommandApplicable(const MainWindow& window, int32_t id);
// The command on the active buffer's report designer; true when it was
// handled here (the dispatcher then does nothing else with it).
bool RunReportCommand(MainWindow& window, int32_t id);
// A choice of the report designer's context menu (Delete and the three
// dialog rows; any other id runs as a command).
void RunReportMenuCommand(MainWindow& window, int32_t id);

// Opens the report dialog of a kind ("sources", "params", "groups", "rules",
// "calcs"), the expression editor ("expr" with a target "item:<id>" or
// "band:<id>" and a property) or the page setup ("page") for the active
// buffer's report; an accepted dialog's result goes to the designer.
void ShowReportDialog(MainWindow& window, std::u16string_view kind, std::u16string_view target,
                      std::u16string_view property);
// The report designer window's dialog request (owner: the MainWindow).
void OnReportDialogRequest(void* owner, std::u16string_view kind, std::u16string_view target,
                           std::u16string_view property);
// The report palettes' context menu: the Object Tree's row under the press
// is already selected on the canvas; x and y are in the window's pixels.
// Enables the rows of the report designer's context menu for what
// `surface` has selected and the clipboard holds.
void EnableReportMenuRows(VX_MENU* menu, ReportSurface* surface);
void ShowReportPaletteMenu(void* owner, VX_HOST* window, int32_t x, int32_t y);
// The report palettes follow the active buffer's report canvas; a form, a
// text, the start page or a report in preview hides them.
void SyncReportPalettes(MainWindow& window);
// What is typed in a report property box and not committed yet is applied
// to its report, as leaving the box would.
void CommitReportPropertyTyping(MainWindow& window);

// Trailing "." and "…" removed, then leading and trailing spaces.
std::u16string StripEllipsis(std::u16string_view text);

// FormTest on a report: the report, unsaved edits included, previewed in a
// window of its own (820 by 720); replaces an open one. Escape closes it.
void OpenReportTestWindow(MainWindow& window);
// Closes the report test window and frees its designer; none open: nothing.
void CloseReportTestWindow(MainWindow& window);

// Writes the report buffer's generated half from its designer's definition
// unless it already holds that code. True when there was nothing to do or
// the half is current; false with the problem in the status bar, and
// `refused` (when given) set when the half could not be written.
bool WriteReportDesignCode(MainWindow& window, EditBuffer* buffer, bool* refused = nullptr);

// FormNewReport: a report of its own name in a folder of that name, made by
// the report wizard and opened. An empty path asks for one.
bool NewReport(MainWindow& window, std::u16string_view path);

// The report module paths a form's ReportViewer can name, relative to the
// form's folder, sorted and joined with ","; "" for none or an untitled form.
std::u16string ReportChoices(MainWindow& window, const DesignSurface* surface);
// Appends the .vxreport files below the folder (down to 8 levels, skipping
// "out" and folders whose name starts with ".").
void CollectReportFiles(const std::u16string& folder, std::vector<std::u16string>& list, int32_t depth);

}  // namespace vx
